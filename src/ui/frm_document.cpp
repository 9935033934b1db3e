/*
 * Shows a PDF file in a separate top-level window owned by the frame, with a multi-page view
 * fitted to width, a hint label and an Exit button beneath it. ShowDisplayedDocument reloads the
 * path held in the shared state, sets the window title and calls FollowFrame. FollowFrame sizes
 * the window from the frame's outer size through the twip rules DocumentWindowRect and
 * LayoutDocumentControls, and moves it only the first time it is shown. PlaceControls converts
 * pixels to twips and back, and runs again on every resize. Closing the window clears the state's
 * displayed path and closes the document.
 */
#include "ui/frm_document.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>

#include "app/app_state.h"
#include "reports/help_documents.h"
#include "ui/twips.h"

namespace wayglow {

QRect DocumentWindowRect(int frameWidth, int frameHeight, int buttonHeight) {
  // Example: a frame of 10000 x 8000 twips with a 400-twip button gives a window at (200, 200),
  // 9450 twips wide and 8000 - 500 - 400 = 7100 high.
  return QRect(200, 200, frameWidth - 550, frameHeight - 500 - buttonHeight);
}

DocumentControls LayoutDocumentControls(int windowWidth, int windowHeight, QSize button, QSize label) {
  DocumentControls c;
  c.Browser = QRect(50, 50, windowWidth - 200, windowHeight - button.height() - 900);
  const int buttonTop = c.Browser.top() + c.Browser.height() + 220;
  // Example: a 9000 x 7000 window with a 1200 x 375 button gives a browser 8800 x 5725 at (50,
  // 50). Then buttonTop = 50 + 5725 + 220 = 5995, the button's left is 9000 - 500 - 1200 = 7300,
  // and the label width is capped at 7300 - 350 = 6950.
  c.ExitButton = QRect(windowWidth - 500 - button.width(), buttonTop, button.width(), button.height());
  // The hint keeps clear of the button when the window is narrow.
  const int labelWidth = std::max(0, std::min(label.width(), c.ExitButton.left() - 100 - 250));
  c.Label = QRect(250, buttonTop - 100, labelWidth, label.height());
  return c;
}

namespace {

// Each of the four values is converted on its own.
QRect ToPixels(const QRect& twips) {
  return QRect(TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
               TwipsToPixels(twips.height()));
}

QSize ToTwips(const QSize& pixels) { return QSize(PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height())); }

}  // namespace

// CustomizeWindowHint drops the platform's default buttons, so the caption keeps only its title
// and the close button.
FrmDocument::FrmDocument(AppState& state, QWidget* frame)
    : QWidget(frame, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      frame_(frame) {
  setObjectName("FrmDisplayPDF");
  document_ = new QPdfDocument(this);
  browser_ = new QPdfView(this);
  browser_->setObjectName("WebBrowser1");
  browser_->setDocument(document_);
  browser_->setPageMode(QPdfView::PageMode::MultiPage);
  browser_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  label1_ = new QLabel(tr("This window can be re-sized to enhance your viewing experience."), this);
  label1_->setObjectName("Label1");
  label1_->setAlignment(Qt::AlignCenter);
  QFont bold = label1_->font();
  bold.setBold(true);
  label1_->setFont(bold);
  exit_ = new QPushButton(tr("E&xit"), this);
  exit_->setObjectName("Command1");
  // Exit goes through close(), so closeEvent clears the shared state as it does for the caption's
  // close button.
  connect(exit_, &QPushButton::clicked, this, &QWidget::close);
  // Wide enough for the hint beside the button, high enough for a page.
  setMinimumSize(TwipsToPixels(250 + 100 + 500) + label1_->sizeHint().width() + std::max(exit_->sizeHint().width(), 90),
                 240);
}

bool FrmDocument::ShowDisplayedDocument() {
  // The old document is closed first, so after a failed load no earlier file is left showing under
  // the old title.
  document_->close();
  if (document_->load(QString::fromStdString(state_.DisplayedDocument)) != QPdfDocument::Error::None) return false;
  setWindowTitle(QString::fromStdString(DocumentCaption(state_)));
  const bool wasVisible = isVisible();
  // A window that is already open keeps its position and only takes a new size; the first showing
  // also places it over the frame.
  FollowFrame(!wasVisible);
  show();
  raise();
  activateWindow();
  return true;
}

QSize FrmDocument::Decorations() const {
  const QSize known = frameGeometry().size() - geometry().size();
  // frameGeometry equals geometry until the platform has framed the window, so a zero difference
  // means the size is not known yet.
  if (known.width() > 0 || known.height() > 0) return known;
  // Caption and borders, while the platform has not told their size.
  return QSize(TwipsToPixels(120), TwipsToPixels(435));
}

void FrmDocument::FollowFrame(bool move) {
  const QSize frameTwips = ToTwips(frame_->frameGeometry().size());
  const QRect window =
      ToPixels(DocumentWindowRect(frameTwips.width(), frameTwips.height(), PixelsToTwips(exit_->sizeHint().height())));
  // The rules give the outer size, and resize takes the client size, so the decorations are taken
  // off before the minimum size is applied.
  resize((window.size() - Decorations()).expandedTo(minimumSize()));
  if (move) {
    QPoint clientOrigin = frame_->mapToGlobal(QPoint(0, 0));
    // For a main window, the origin is the central widget's corner, below any menu or tool bars.
    if (const auto* main = qobject_cast<const QMainWindow*>(frame_); main && main->centralWidget())
      clientOrigin = main->centralWidget()->mapToGlobal(QPoint(0, 0));
    this->move(clientOrigin + window.topLeft());
  }
  // Called directly because a resize to the current size sends no resizeEvent.
  PlaceControls();
}

void FrmDocument::PlaceControls() {
  // The rules take the window's outer size (decorations included) and give
  // places within its client area.
  const QSize outer = ToTwips(size() + Decorations());
  // The 90-pixel floor matches the button width reserved by the minimum size.
  const QSize button(PixelsToTwips(std::max(exit_->sizeHint().width(), 90)), PixelsToTwips(exit_->sizeHint().height()));
  const DocumentControls c = LayoutDocumentControls(outer.width(), outer.height(), button, ToTwips(label1_->sizeHint()));
  browser_->setGeometry(ToPixels(c.Browser));
  exit_->setGeometry(ToPixels(c.ExitButton));
  label1_->setGeometry(ToPixels(c.Label));
}

void FrmDocument::closeEvent(QCloseEvent* event) {
  // An empty path records in the shared state that no document is on show.
  state_.DisplayedDocument = "";
  document_->close();
  QWidget::closeEvent(event);
}

void FrmDocument::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The base handler runs first, then the controls are laid out again for the new size.
  PlaceControls();
}

}  // namespace wayglow
