/*
 * Edits the company name and the printed-output settings (left margin, font name, font size) in
 * four length-limited text boxes. The boxes are filled from OpenOptionsForm and read back as an
 * OptionsForm. Ok, Cancel and the Fonts picker each pass that form to functions outside this file,
 * which check it, store it or fill it in. A failed check comes back as an OptionsField, and that
 * box receives focus with its text selected. How the dialog was left is kept in outcome_, and
 * RunOptionsDialog ends the process at once on Quit.
 */
#include "ui/frm_options.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.h"
#include "base/text_util.h"
#include "ui/text_box.h"

namespace wayglow {

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

// Each box receives its typing limit here, once, when it is created.
QLineEdit* Box(QWidget* parent, int maxLength) {
  auto* box = new QLineEdit(parent);
  SetTypingLimit(box, maxLength);
  return box;
}

}  // namespace

// Lists every installed family, then adds the typed name only when it is not a family itself but
// QFont resolves it to an installed family other than the fallback. So a name that QFont maps to
// some other installed family passes, while a name that merely falls back is not added.
std::vector<std::string> PrinterFontNames(const QString& typedName) {
  const QStringList families = QFontDatabase::families();
  std::vector<std::string> names;
  for (const QString& family : families) names.push_back(family.toStdString());
  const QString name = typedName.trimmed();
  // A configured alias resolves to an installed family other than the one an
  // unknown name falls back to. (QFont reads a comma as a list of families.)
  if (name.isEmpty() || name.contains(QLatin1Char(',')) || families.contains(name, Qt::CaseInsensitive))
    return names;
  const QString resolved = QFontInfo(QFont(name)).family();
  // A family name not expected to be installed; its resolution tells which family an unknown name
  // falls back to.
  const QString fallback = QFontInfo(QFont(QStringLiteral("Wayglow No Such Font Family"))).family();
  if (resolved.compare(fallback, Qt::CaseInsensitive) != 0 && families.contains(resolved, Qt::CaseInsensitive))
    names.push_back(name.toStdString());
  return names;
}

FrmOptions::FrmOptions(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host) {
  setWindowTitle(tr("Options"));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(state.FormBackColour.Red, state.FormBackColour.Green,
                                            state.FormBackColour.Blue));
  palette.setColor(QPalette::WindowText, QColor(state.FormForeColour.Red, state.FormForeColour.Green,
                                                state.FormForeColour.Blue));
  setPalette(palette);
  // Without autoFillBackground, the Window colour set above would not be painted behind the group
  // boxes.
  setAutoFillBackground(true);

  auto* frameCompany = new QGroupBox(tr("Company Name: "), this);
  TxtCompany = Box(frameCompany, kCompanyBoxLength);
  TxtCompany->setMinimumWidth(TxtCompany->fontMetrics().averageCharWidth() * 48);
  (new QVBoxLayout(frameCompany))->addWidget(TxtCompany);

  auto* framePrinted = new QGroupBox(tr("Printed Output: "), this);
  TxtLeftMargin = Box(framePrinted, kNumberBoxLength);
  TxtFontName = Box(framePrinted, kFontNameBoxLength);
  TxtFontSize = Box(framePrinted, kNumberBoxLength);
  // Both number boxes get the same fixed width of 9 average characters.
  const int numberWidth = TxtLeftMargin->fontMetrics().averageCharWidth() * 9;
  TxtLeftMargin->setFixedWidth(numberWidth);
  TxtFontSize->setFixedWidth(numberWidth);
  CmdFonts = new QPushButton(tr("&Fonts..."), framePrinted);
  auto* label1 = new QLabel(tr("Left Margin Width:"), framePrinted);
  auto* label2 = new QLabel(tr("Font Name:"), framePrinted);
  auto* label3 = new QLabel(tr("Font Size:"), framePrinted);
  label1->setBuddy(TxtLeftMargin);
  label2->setBuddy(TxtFontName);
  label3->setBuddy(TxtFontSize);
  auto* grid = new QGridLayout(framePrinted);
  grid->addWidget(label1, 0, 0);
  grid->addWidget(TxtLeftMargin, 0, 1);
  grid->addWidget(new QLabel(tr("(No. of space characters)"), framePrinted), 0, 2, 1, 2);
  grid->addWidget(label2, 1, 0);
  grid->addWidget(TxtFontName, 1, 1, 1, 2);
  grid->addWidget(CmdFonts, 1, 3);
  grid->addWidget(label3, 2, 0);
  grid->addWidget(TxtFontSize, 2, 1);
  grid->addWidget(new QLabel(tr("(Pts)"), framePrinted), 2, 2, 1, 2);
  // Column 2 takes any extra width, so the number boxes keep their fixed size.
  grid->setColumnStretch(2, 1);

  CmdOk = new QPushButton(tr("&Ok"), this);
  CmdCancel = new QPushButton(tr("&Cancel"), this);
  CmdQuit = new QPushButton(tr("&Quit"), this);
  CmdOk->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CmdOk);
  buttons->addWidget(CmdCancel);
  buttons->addWidget(CmdQuit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frameCompany);
  layout->addWidget(framePrinted);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Through the filter, each box selects its text on gaining focus and has its text rewritten on
  // losing it.
  for (QLineEdit* box : {TxtCompany, TxtLeftMargin, TxtFontName, TxtFontSize}) box->installEventFilter(this);
  // The explicit order puts the Fonts button between the font name and the size, as the grid shows
  // them, and then runs through the buttons.
  setTabOrder(TxtCompany, TxtLeftMargin);
  setTabOrder(TxtLeftMargin, TxtFontName);
  setTabOrder(TxtFontName, CmdFonts);
  setTabOrder(CmdFonts, TxtFontSize);
  setTabOrder(TxtFontSize, CmdOk);
  setTabOrder(CmdOk, CmdCancel);
  setTabOrder(CmdCancel, CmdQuit);

  connect(CmdOk, &QPushButton::clicked, this, &FrmOptions::OnOk);
  connect(CmdCancel, &QPushButton::clicked, this, &FrmOptions::OnCancel);
  connect(CmdQuit, &QPushButton::clicked, this, &FrmOptions::OnQuit);
  connect(CmdFonts, &QPushButton::clicked, this, &FrmOptions::OnFonts);

  ShowForm(OpenOptionsForm(state));
}

// The text is taken as typed, with no trimming; the outside functions judge it.
OptionsForm FrmOptions::FormFromBoxes() const {
  return OptionsForm{TxtCompany->text().toStdString(), TxtLeftMargin->text().toStdString(),
                     TxtFontName->text().toStdString(), TxtFontSize->text().toStdString()};
}

void FrmOptions::ShowForm(const OptionsForm& form) {
  ShowBoxText(TxtCompany, form.TxtCompany);
  ShowBoxText(TxtLeftMargin, form.TxtLeftMargin);
  ShowBoxText(TxtFontName, form.TxtFontName);
  ShowBoxText(TxtFontSize, form.TxtFontSize);
}

// The None case returns early, so box always holds one of the four boxes by the time it is
// focused.
void FrmOptions::FocusBox(OptionsField field) {
  QLineEdit* box = nullptr;
  switch (field) {
    case OptionsField::TxtCompany: box = TxtCompany; break;
    case OptionsField::TxtLeftMargin: box = TxtLeftMargin; break;
    case OptionsField::TxtFontName: box = TxtFontName; break;
    case OptionsField::TxtFontSize: box = TxtFontSize; break;
    case OptionsField::None: return;
  }
  box->setFocus();
  box->selectAll();
}

// On FocusIn, selection waits on a zero-delay timer, because the click that gave the focus would
// otherwise place the cursor and undo it. On FocusOut, the box is shown again through LeftBoxText
// of its own text. The event is always passed on to QDialog and never consumed.
bool FrmOptions::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, box, &QLineEdit::selectAll);
  } else if (box && event->type() == QEvent::FocusOut) {
    ShowBoxText(box, LeftBoxText(box->text().toStdString()));
  }
  return QDialog::eventFilter(watched, event);
}

// The font list is built from the typed name, so an alias typed in the box can pass the check. A
// failed field keeps the dialog open with that box selected; only success sets outcome_ to
// Accepted.
void FrmOptions::OnOk() {
  const OptionsForm form = FormFromBoxes();
  const auto fonts = PrinterFontNames(ToQt(form.TxtFontName));
  const OptionsField failed = AcceptOptionsForm(state_, host_, form, fonts);
  if (failed != OptionsField::None) {
    FocusBox(failed);
    return;
  }
  outcome_ = OptionsOutcome::Accepted;
  QDialog::accept();
}

// CancelOptionsForm can refuse, and then the dialog stays open with the company box selected.
void FrmOptions::OnCancel() {
  if (!CancelOptionsForm(state_, host_, FormFromBoxes())) {
    FocusBox(OptionsField::TxtCompany);
    return;
  }
  outcome_ = OptionsOutcome::Cancelled;
  QDialog::reject();
}

// Escape and the close box take the same path as Cancel, so they can be refused too.
void FrmOptions::reject() { OnCancel(); }

// Quit skips CancelOptionsForm and rejects directly; the caller acts on outcome_.
void FrmOptions::OnQuit() {
  outcome_ = OptionsOutcome::Quit;
  QDialog::reject();
}

// The font dialog starts from the typed name, and from the typed size only when its leading number
// is above 0; otherwise QFont's default size is used. Only scalable fonts are offered. A picked
// font is written into a local form and shown in the boxes, and the state is not touched until Ok.
void FrmOptions::OnFonts() {
  OptionsForm form = FormFromBoxes();
  QFont initial(ToQt(Trim(form.TxtFontName)));
  const double size = LeadingNumber(form.TxtFontSize);
  if (size > 0) initial.setPointSizeF(size);
  bool picked = false;
  const QFont font = QFontDialog::getFont(&picked, initial, this, tr("Font"), QFontDialog::ScalableFonts);
  if (!picked) return;
  ApplyFontChoice(form, font.family().toStdString(), static_cast<float>(font.pointSizeF()));
  ShowForm(form);
}

// Outcome reads outcome_, which starts as Cancelled and is set by each button's handler before the
// dialog closes.
OptionsOutcome RunOptions(AppState& state, Host& host, QWidget* parent) {
  FrmOptions dialog(state, host, parent);
  dialog.exec();
  return dialog.Outcome();
}

// quick_exit runs no static destructors or atexit handlers and does not flush C streams, so
// fflush(nullptr) first writes out every open C output stream.
bool RunOptionsDialog(AppState& state, Host& host, QWidget* parent) {
  const OptionsOutcome outcome = RunOptions(state, host, parent);
  if (outcome == OptionsOutcome::Quit) {
    // At once and without the shut-down steps; every file is already closed.
    std::fflush(nullptr);
    std::quick_exit(EXIT_SUCCESS);
  }
  return outcome == OptionsOutcome::Accepted;
}

}  // namespace wayglow
