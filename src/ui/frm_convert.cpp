/*
 * A window over a ConversionForm, which holds the conversion logic. The constructor builds the
 * widgets and then opens the source through the form; if that fails, IsOpen is false and the
 * callers skip exec(). Changing the lamp set or the quarter turn updates the form, and ShowForm
 * then redraws the facts, the preview and Convert's enabled state from it. Convert copies the
 * typed target into the form and closes only when the form's Convert succeeds. RunConversion and
 * ConvertPhotometricFile are the two ways in; the second chooses the file first and then asks
 * whether to open the result.
 */
#include "ui/frm_convert.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "reports/help_documents.h"
#include "ui/picture_view.h"
#include "ui/remembered_window.h"

namespace wayglow {
namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

FrmConvert::FrmConvert(AppState& state, Host& host, const std::string& sourcePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      form_(state, host),
      host_(host),
      helpFile_(state.HelpFilePath),
      memoryFile_(state.Files.WindowsFile) {
  setObjectName("FrmConvert");
  setWindowTitle(tr(kConversionTitle));
  setModal(true);

  Facts = new QPlainTextEdit(this);
  Facts->setObjectName("Facts");
  Facts->setReadOnly(true);
  Facts->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Facts->setMinimumWidth(Facts->fontMetrics().averageCharWidth() * 64);
  Facts->setMinimumHeight(Facts->fontMetrics().lineSpacing() * 18);

  auto* turns = new QGroupBox(tr("Street side (the luminaire's front, towards the road)"), this);
  auto* turnLayout = new QVBoxLayout(turns);
  // Button q stands for q quarter turns, named Turn0, Turn90, Turn180 and Turn270. Only the button
  // being switched on reacts, so one change of choice calls OnTurn once, not again for the button
  // switched off.
  for (int q = 0; q < 4; ++q) {
    Turns[q] = new QRadioButton(turns);
    Turns[q]->setObjectName(QString("Turn%1").arg(q * 90));
    turnLayout->addWidget(Turns[q]);
    connect(Turns[q], &QRadioButton::toggled, this, [this, q](bool on) {
      if (on) OnTurn(q);
    });
  }

  // EULUMDAT sets of lamps are alternatives: which one the luminaire has.
  LampSet = new QComboBox(this);
  LampSet->setObjectName("LampSet");
  LampSetLabel = new QLabel(tr("&Lamp set:"), this);
  LampSetLabel->setBuddy(LampSet);
  auto* lampSetRow = new QHBoxLayout;
  lampSetRow->addWidget(LampSetLabel);
  lampSetRow->addWidget(LampSet, 1);

  Target = new QLineEdit(this);
  Target->setObjectName("Target");
  BrowseButton = new QPushButton(tr("B&rowse..."), this);
  auto* targetRow = new QHBoxLayout;
  targetRow->addWidget(new QLabel(tr("I-table file to write:"), this));
  targetRow->addWidget(Target, 1);
  targetRow->addWidget(BrowseButton);

  ConvertButton = new QPushButton(tr("Con&vert"), this);
  CancelButton = new QPushButton(tr("&Cancel"), this);
  ConvertButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ConvertButton);
  buttons->addWidget(CancelButton);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Photometric file: %1").arg(ToQt(sourcePath)), this));
  left->addWidget(Facts, 1);
  left->addLayout(lampSetRow);
  left->addWidget(turns);
  left->addLayout(targetRow);
  left->addLayout(buttons);

  Preview = new PictureView(this);
  Preview->setObjectName("Preview");
  Preview->SetTitle(tr("Light on the ground at %1 m, lux per 1000 lm").arg(double(kPreviewHeight)));
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 3);
  layout->addWidget(Preview, 2);

  connect(BrowseButton, &QPushButton::clicked, this, &FrmConvert::OnBrowse);
  connect(ConvertButton, &QPushButton::clicked, this, &FrmConvert::OnConvert);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  setSizeGripEnabled(true);
  // Restored before the file is opened, so the size is in place whether or not the open succeeds.
  if (!memoryFile_.empty()) RestoreWindowGeometry(*this, ReadWindowMemory(memoryFile_), "Convert.Geometry");

  open_ = form_.Open(sourcePath);
  // On a refused file the constructor stops here: the turn buttons stay without text, no lamp set
  // is listed and the preview stays empty.
  if (!open_) return;
  Target->setText(ToQt(form_.TargetPath));
  for (int q = 0; q < 4; ++q) Turns[q]->setText(ToQt(form_.TurnText(q)));
  // Checking Turn0 fires its toggled handler, so OnTurn(0) runs and the form is shown once
  // already, before the lamp sets are listed.
  Turns[0]->setChecked(true);
  for (const std::string& choice : form_.LampSetChoices()) LampSet->addItem(ToQt(choice));
  LampSet->setCurrentIndex(form_.LampSetChoice());
  LampSet->setVisible(form_.OffersLampSets());
  LampSetLabel->setVisible(form_.OffersLampSets());
  // Connected only after the items and the current index are set, so filling the combo does not
  // reach the form.
  connect(LampSet, &QComboBox::currentIndexChanged, this, [this](int position) {
    form_.SetLampSetChoice(position);
    ShowForm();
  });
  ShowForm();
}

void FrmConvert::done(int result) {
  if (!memoryFile_.empty()) RememberInWindowMemory(memoryFile_, {{"Convert.Geometry", GeometryText(*this)}});
  QDialog::done(result);
}

void FrmConvert::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (!helpFile_.empty()) host_.ShowHelp(helpFile_, kHelpConvertTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmConvert::ShowForm() {
  QString facts;
  for (const std::string& fact : form_.Facts()) facts += ToQt(fact) + "\n";
  // A quarter turn changes a few lines: the designer keeps their place.
  const int scrolled = Facts->verticalScrollBar()->value();
  Facts->setPlainText(facts);
  Facts->verticalScrollBar()->setValue(scrolled);
  Preview->ShowPlan(form_.Preview());
  // Convert stays disabled while the form has no I-table to write.
  ConvertButton->setEnabled(form_.Table().has_value());
}

void FrmConvert::OnTurn(int quarterTurns) {
  form_.SetTurn(quarterTurns);
  ShowForm();
}

void FrmConvert::OnBrowse() {
  QFileDialog dialog(this, tr("I-Table File to Write"));
  dialog.setNameFilters({tr("CIE Files (*.cie)"), tr("All Files (*.*)")});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("cie");
  // The dialog opens on the folder and file name of whatever the target box holds now.
  dialog.setDirectory(ToQt(FolderOf(Target->text().toStdString())));
  dialog.selectFile(ToQt(NameOf(Target->text().toStdString())));
  // The conversion asks itself before replacing a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    Target->setText(dialog.selectedFiles().constFirst());
  }
}

void FrmConvert::OnConvert() {
  // The typed path is taken as it stands. On failure the dialog stays open and focus goes back to
  // the target box so the path can be corrected.
  form_.TargetPath = Target->text().toStdString();
  if (form_.Convert()) {
    accept();
    return;
  }
  Target->setFocus(Qt::OtherFocusReason);
}

std::optional<std::string> RunConversion(AppState& state, Host& host, const std::string& sourcePath, QWidget* parent) {
  FrmConvert dialog(state, host, sourcePath, parent);
  // A refused file returns nullopt without the dialog being shown; a cancel returns nullopt too.
  if (!dialog.IsOpen() || dialog.exec() != QDialog::Accepted) return std::nullopt;
  // A design job of the I-table loaded from this file records where it came from.
  state.LastConversion = dialog.Form().Origin();
  state.LastConversionTarget = dialog.Form().TargetPath;
  return dialog.Form().TargetPath;
}

// File > Convert: choose a photometric file, convert it in a dialog, then report what was written.
// The result is the I-table path only when the form offers to open it and the answer is Yes.
std::optional<std::string> ConvertPhotometricFile(AppState& state, Host& host, QWidget* parent) {
  QFileDialog files(parent, QObject::tr("Select Photometric File"));
  files.setNameFilters({QObject::tr(kPhotometricFilter), QObject::tr("All Files (*.*)")});
  files.setAcceptMode(QFileDialog::AcceptOpen);
  files.setFileMode(QFileDialog::ExistingFile);
  // The file chooser starts in the open I-table's folder when there is one.
  if (!state.ItablePath.empty()) files.setDirectory(ToQt(FolderOf(state.ItablePath)));
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
  const std::string chosen = files.selectedFiles().constFirst().toStdString();
  FrmConvert dialog(state, host, chosen, parent);
  if (!dialog.IsOpen() || dialog.exec() != QDialog::Accepted) return std::nullopt;
  const ConversionForm& form = dialog.Form();
  const std::string title = state.ProductTitle + " - " + kConversionTitle;
  // When the form does not offer to open the file, its written text is shown as information and
  // nothing is opened. Otherwise the same text becomes a Yes/No question.
  if (!form.OffersToOpen()) {
    host.ShowMessage(MsgIcon::Information, title, form.WrittenText());
    return std::nullopt;
  }
  if (host.ShowMessage(MsgIcon::Question, title, form.WrittenText(), MsgButtons::YesNo) != MsgResult::Yes) {
    return std::nullopt;
  }
  return form.TargetPath;
}

}  // namespace wayglow
