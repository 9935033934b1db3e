#include "ui/covering_dialog.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include "app/app_state.h"
#include "ui/twips.h"

namespace wayglow {

namespace {

// The page of a frame of 9700 by 8500 twips, less its caption and menu bar.
constexpr int kDefaultPageWidth = 9700 - 120, kDefaultPageHeight = 8500 - 900;

}  // namespace

void ApplyFormColours(QWidget* widget, const AppState& state) {
  QPalette palette = widget->palette();
  const Rgb& back = state.FormBackColour;
  const Rgb& fore = state.FormForeColour;
  palette.setColor(QPalette::Window, QColor(back.Red, back.Green, back.Blue));
  palette.setColor(QPalette::WindowText, QColor(fore.Red, fore.Green, fore.Blue));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

CoveringDialog::CoveringDialog(const AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(true);
  ApplyFormColours(this, state);
}

QRect CoveringDialog::CoveredArea() const {
  QRect area;
  QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  if (auto* main = qobject_cast<QMainWindow*>(owner); main && main->centralWidget()) {
    QWidget* page = main->centralWidget();
    area = QRect(page->mapToGlobal(QPoint(0, 0)), page->size());
  } else if (qobject_cast<CoveringDialog*>(owner)) {
    area = owner->geometry();
  } else {
    area = QRect(0, 0, TwipsToPixels(kDefaultPageWidth), TwipsToPixels(kDefaultPageHeight));
    if (owner) area.moveCenter(owner->geometry().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
      area.moveCenter(screen->availableGeometry().center());
  }
  return area.united(QRect(area.topLeft(), minimumSizeHint()));
}

void CoveringDialog::showEvent(QShowEvent* event) {
  setGeometry(CoveredArea());
  if (parentWidget()) parentWidget()->window()->installEventFilter(this);
  QDialog::showEvent(event);
}

bool CoveringDialog::event(QEvent* event) {
  // Some window managers (openbox among them) report a frameless window at
  // the top-left corner of the screen while they take it over, and Qt keeps
  // that place for the window although the dialog stands where it was put:
  // drop-down lists and the dialogs opened from it then open at the corner.
  // By the time the dialog is activated the window manager is done with it.
  if (event->type() == QEvent::WindowActivate && windowHandle() && windowHandle()->geometry() != geometry())
    windowHandle()->setGeometry(geometry());
  return QDialog::event(event);
}

bool CoveringDialog::eventFilter(QObject* watched, QEvent* event) {
  if (isVisible() && parentWidget() && watched == parentWidget()->window() &&
      (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    setGeometry(CoveredArea());
  return QDialog::eventFilter(watched, event);
}

void CoveringDialog::SetCentredPanel(QLayout* panel) {
  auto* centre = new QHBoxLayout;
  centre->addStretch();
  centre->addLayout(panel);
  centre->addStretch();
  auto* page = new QVBoxLayout(this);
  page->addStretch(1);
  page->addLayout(centre);
  page->addStretch(2);
}

}  // namespace wayglow
