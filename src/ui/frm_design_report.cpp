/*
 * A modal dialog that collects the designs typed as H:W:S, the heat-map grids ticked and a PDF
 * path, then writes the design report. The constructor turns `state.LastSpacingSummaries` into
 * `choices_` and adds one checkable row per choice in the same order. `CheckDefaults` and `Picks`
 * rely on row i of `Grids` being `choices_[i]`. Write runs `WriteDocument`, which checks the
 * designs, the file name and any overwrite before building and writing the report, and closes the
 * dialog only on success.
 */
#include "ui/frm_design_report.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "render/design_report_pdf.h"
#include "reports/help_documents.h"
#include "ui/save_dialog_folder.h"

namespace wayglow {

FrmDesignReport::FrmDesignReport(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host),
      choices_(GridChoices(state.LastSpacingSummaries)) {
  setObjectName("FrmDesignReport");
  setWindowTitle(tr("Design Report"));
  setSizeGripEnabled(true);

  Designs = new QLineEdit(this);
  Designs->setText(QString::fromStdString(ChosenDesignsShown(state)));
  Designs->setPlaceholderText(tr("none: the table alone (for example 7:16:45, 7.5:12:40)"));
  Designs->setToolTip(tr("Mounting height:width:spacing in metres; commas between designs. "
                         "Each is checked at its own spacing on the first page and kept in the job."));
  Grids = new QListWidget(this);
  // Rows are added in `choices_` order and never sorted or removed, so a row's index is its index
  // into `choices_`; inserting or reordering rows here would make ticks pick the wrong grids.
  for (const GridChoice& choice : choices_) {
    auto* item = new QListWidgetItem(QString::fromStdString(choice.Text), Grids);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  }
  // This runs after the list is filled, since with no rows yet it would tick nothing.
  CheckDefaults(true);
  DefaultsButton = new QPushButton(tr("&Defaults"), this);
  ClearButton = new QPushButton(tr("C&lear"), this);
  FileName = new QLineEdit(this);
  FileName->setText(SaveDialogSuggestion(state, QString::fromLatin1(kDesignReportSuggestedName)));
  BrowseButton = new QPushButton(tr("&Browse..."), this);
  WriteButton = new QPushButton(tr("&Write"), this);
  CancelButton = new QPushButton(tr("&Cancel"), this);
  // Only Write is the default button, so Enter in either line edit writes; the others never take
  // the default role when focused.
  for (QPushButton* b : {DefaultsButton, ClearButton, BrowseButton, CancelButton}) b->setAutoDefault(false);
  WriteButton->setDefault(true);

  auto* pickButtons = new QHBoxLayout;
  pickButtons->addWidget(DefaultsButton);
  pickButtons->addWidget(ClearButton);
  pickButtons->addStretch();
  auto* file = new QHBoxLayout;
  file->addWidget(new QLabel(tr("PDF file:"), this));
  file->addWidget(FileName, 1);
  file->addWidget(BrowseButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(WriteButton);
  buttons->addWidget(CancelButton);
  auto* intro = new QLabel(tr("The document holds the luminaire, the criteria, the spacing table, the polar curves "
                              "and the plan view at each mounting height. Tick the grid heat maps it shows:"),
                           this);
  intro->setWordWrap(true);
  auto* designs = new QHBoxLayout;
  auto* designsLabel = new QLabel(tr("Chosen &designs (H:W:S):"), this);
  designsLabel->setBuddy(Designs);
  designs->addWidget(designsLabel);
  designs->addWidget(Designs, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(designs);
  layout->addWidget(intro);
  layout->addWidget(Grids, 1);
  layout->addLayout(pickButtons);
  layout->addLayout(file);
  layout->addLayout(buttons);

  connect(DefaultsButton, &QPushButton::clicked, this, [this] { CheckDefaults(true); });
  connect(ClearButton, &QPushButton::clicked, this, [this] { CheckDefaults(false); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] {
    const QString name = QFileDialog::getSaveFileName(this, tr("Design Report"), FileName->text(), tr("PDF (*.pdf)"));
    // This is called before the empty check, so it also sees the empty name of a cancelled file
    // dialog.
    RememberSaveDialogChoice(state_, name);
    if (!name.isEmpty()) FileName->setText(name);
  });
  connect(WriteButton, &QPushButton::clicked, this, [this] {
    // On false, `WriteDocument` has already shown its reason, and the dialog stays open with the
    // entries kept.
    if (WriteDocument()) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  resize(520, 460);
}

// With true, each row is ticked only if its choice is marked `Default` (the Defaults button); with
// false, every row is unticked (Clear).
void FrmDesignReport::CheckDefaults(bool defaults) {
  for (int i = 0; i < Grids->count(); ++i) {
    Grids->item(i)->setCheckState(defaults && choices_[static_cast<size_t>(i)].Default ? Qt::Checked : Qt::Unchecked);
  }
}

// The picks come back in list order, skipping unticked rows, so ticking nothing gives an empty
// vector.
std::vector<GridPick> FrmDesignReport::Picks() const {
  std::vector<GridPick> picks;
  for (int i = 0; i < Grids->count(); ++i) {
    if (Grids->item(i)->checkState() == Qt::Checked) picks.push_back(choices_[static_cast<size_t>(i)].Pick);
  }
  return picks;
}

bool FrmDesignReport::WriteDocument() {
  std::string designError;
  // The designs are checked before the file name, so a bad design is reported and focused even
  // when the path is also missing.
  if (!AcceptChosenDesigns(state_, Designs->text().toStdString(), designError)) {
    host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, "Chosen designs: " + designError + ".");
    Designs->setFocus();
    return false;
  }
  const std::string path = DesignReportFileName(FileName->text().toStdString());
  // An empty result from `DesignReportFileName` means no usable name was typed.
  if (path.empty()) {
    host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, "Name the PDF file of the design report.");
    FileName->setFocus();
    return false;
  }
  // Only a Yes answer goes on; No leaves the dialog open so another name can be typed.
  if (FileExists(path) &&
      host_.ShowMessage(MsgIcon::Warning, state_.ProductTitle,
                        "File " + path + " already exists.  Do you want to replace the file?",
                        MsgButtons::YesNo) != MsgResult::Yes) {
    return false;
  }
  // The wait cursor covers both building and writing the report, and it is restored before any
  // message box is shown.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string error =
      WriteDesignReportPdf(path, MakeDesignReport(state_, state_.LastSpacingSummaries, state_.LastSpacingGrids, Picks(),
                                             ViewedBatchFiles(state_)));
  QApplication::restoreOverrideCursor();
  // An empty error string means the PDF was written.
  if (!error.empty()) {
    host_.ShowMessage(MsgIcon::Error, state_.ProductTitle, error + ".");
    return false;
  }
  host_.ShowMessage(MsgIcon::Information, state_.ProductTitle, "The design report has been written to the file " + path + ".");
  return true;
}

void FrmDesignReport::keyPressEvent(QKeyEvent* event) {
  // F1 opens the design-report help topic and is consumed; other keys, Escape included, go to
  // `QDialog` as usual.
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp(state_.HelpFilePath, kHelpDesignReportTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

void RunDesignReport(AppState& state, Host& host, QWidget* parent) {
  // The dialog lives on the stack and is destroyed once `exec` returns, whether Write succeeded or
  // Cancel was pressed.
  FrmDesignReport window(state, host, parent);
  window.exec();
}

}  // namespace wayglow
