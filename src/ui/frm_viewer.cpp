/*
 * Implements the report viewer: a modal dialog listing the report file's lines in a fixed-pitch
 * font, with a page estimate and buttons to print, save and close, plus grid pictures, design
 * report, explorer and energy when the state offers them. Each action brackets its work with
 * SetBusy(true) and SetBusy(false), which disables the buttons and makes reject ignore Escape
 * while it runs. Printing goes to a printer, to a PDF named in the print dialog, or to a file
 * named in the program's own dialog; saving writes the report as text or, for a PDF choice, as A4
 * pages.
 */
#include "ui/frm_viewer.h"

#include <QFileDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/app_state.h"
#include "base/file_util.h"
#include "base/host.h"
#include "pictures/grid_picture.h"
#include "reports/viewer_logic.h"
#include "render/report_pages.h"
#include "reports/design_report.h"
#include "design/design_explorer.h"
#include "ui/frm_design_explorer.h"
#include "app/energy_form.h"
#include "ui/frm_design_report.h"
#include "ui/frm_energy.h"
#include "ui/frm_pictures.h"
#include "ui/save_dialog_folder.h"

namespace wayglow {

namespace {

const QColor kListBackground(255, 255, 192);  // light yellow

QColor ColourOf(const Rgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

// Fixed pitch keeps the report's columns aligned; the TypeWriter hint and fixed pitch let Qt pick
// another monospaced face when Courier New is absent.
QFont ListFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setPointSizeF(9.75);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

}  // namespace

FrmViewer::FrmViewer(AppState& state, Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      state_(state),
      host_(host) {
  setWindowTitle(QString::fromStdString(ViewerCaption(state)));
  setSizeGripEnabled(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ColourOf(state.FormBackColour));
  palette.setColor(QPalette::WindowText, ColourOf(state.FormForeColour));
  setPalette(palette);
  setAutoFillBackground(true);

  List1 = new QListWidget(this);
  List1->setFont(ListFont());
  // Uniform sizes let the list skip measuring each line, which keeps long reports quick to fill.
  List1->setUniformItemSizes(true);
  QPalette listPalette = List1->palette();
  listPalette.setColor(QPalette::Base, kListBackground);
  listPalette.setColor(QPalette::Text, Qt::black);
  List1->setPalette(listPalette);
  List1->setMinimumSize(100, 100);

  Label1 = new QLabel(this);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  Command3 = new QPushButton(tr("&Save As..."), this);
  Command1 = new QPushButton(tr("&Print"), this);
  Command2 = new QPushButton(tr("&Close"), this);
  PicturesButton = new QPushButton(tr("Pic&tures..."), this);
  // The extra buttons' visibility is decided once, here, from the state; when not offered they are
  // hidden rather than disabled.
  PicturesButton->setVisible(ViewerOffersGridPictures(state));
  DesignReportButton = new QPushButton(tr("&Design Report..."), this);
  // Shown for either a single or a batch design report.
  DesignReportButton->setVisible(ViewerOffersDesignReport(state) || ViewerOffersBatchDesignReport(state));
  // The explorer works over the one I-table in hand.
  ExplorerButton = new QPushButton(tr("E&xplore..."), this);
  ExplorerButton->setObjectName("ExplorerButton");
  ExplorerButton->setVisible(ViewerOffersDesignReport(state) && !state.MultiFileMode);
  EnergyButton = new QPushButton(tr("&Energy..."), this);
  EnergyButton->setVisible(ViewerOffersEnergy(state));
  // No button is auto-default, so Enter presses only the default button that SetBusy sets, which
  // is Close.
  for (QPushButton* button : {Command3, Command1, Command2, PicturesButton, DesignReportButton, ExplorerButton, EnergyButton}) {
    button->setAutoDefault(false);
  }

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1);
  bottom->addStretch();
  bottom->addWidget(PicturesButton);
  bottom->addWidget(DesignReportButton);
  bottom->addWidget(ExplorerButton);
  bottom->addWidget(EnergyButton);
  bottom->addWidget(Command3);
  bottom->addWidget(Command1);
  bottom->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List1, 1);
  layout->addLayout(bottom);

  connect(Command1, &QPushButton::clicked, this, &FrmViewer::OnPrint);
  connect(Command3, &QPushButton::clicked, this, &FrmViewer::OnSaveAs);
  // While the child window runs, SetBusy keeps every button disabled and makes reject ignore
  // Escape.
  connect(PicturesButton, &QPushButton::clicked, this, [this] {
    SetBusy(true);
    RunGridPictures(state_, host_, this);
    SetBusy(false);
  });
  connect(DesignReportButton, &QPushButton::clicked, this, [this] {
    SetBusy(true);
    RunDesignReport(state_, host_, this);
    SetBusy(false);
  });
  connect(ExplorerButton, &QPushButton::clicked, this, [this] {
    SetBusy(true);
    ExploreLastTable();
    SetBusy(false);
  });
  connect(EnergyButton, &QPushButton::clicked, this, [this] {
    SetBusy(true);
    RunEnergy(state_, host_, this);
    SetBusy(false);
  });
  // Close empties the list before accepting, as reject does.
  connect(Command2, &QPushButton::clicked, this, [this] {
    List1->clear();
    accept();
  });

  // Over the main window at almost its size.
  if (parent) {
    // For example, a main window at (0,0) sized 1000 by 700 gives a viewer at (12,24) sized 976 by
    // 664.
    const QRect frame = parent->window()->geometry();
    setGeometry(frame.adjusted(12, 24, -12, -12));
  } else {
    resize(900, 640);
  }
  // Fill ends with SetBusy(false), which sets the buttons' first enabled states.
  Fill();
}

// The explorer starts at the table's first cell with a compliant spacing
// (its first height and width when none has one), at that spacing as its
// control shows it.
void FrmViewer::ExploreLastTable() {
  // Without a summary no explorer opens; only the first summary is used.
  if (state_.LastSpacingSummaries.empty()) return;
  const SpacingRunSummary& s = state_.LastSpacingSummaries.front();
  // A height or width is 0 when its list is empty; the spacing stays 0 when no cell is compliant.
  float height = s.Heights.empty() ? 0.0f : s.Heights.front(), width = s.Widths.empty() ? 0.0f : s.Widths.front();
  float spacing = 0;
  // Both loops stop at the first positive spacing, scanning all widths of one height before the
  // next; if only cells (h1,w0) and (h1,w1) are positive, the explorer starts at h1, w0.
  for (size_t h = 0; h < s.Heights.size() && spacing <= 0.0f; ++h) {
    for (size_t w = 0; w < s.Widths.size() && spacing <= 0.0f; ++w) {
      if (s.SpacingAt(h, w) > 0.0f) {
        height = s.Heights[h];
        width = s.Widths[w];
        spacing = ExplorerStartSpacing(s.SpacingAt(h, w));
      }
    }
  }
  // Any mode other than Pathways opens the explorer in local roads mode.
  const int16_t mode = s.Mode == SpacingMode::Pathways ? kCalcModePathways : kCalcModeLocalRoads;
  FrmDesignExplorer window(state_, host_, mode, this, height, width, spacing);
  window.exec();
}

void FrmViewer::Fill() {
  List1->clear();
  const ViewerListing listing = ListReport(state_.ViewerReportPath);
  // available_ gates Print and Save As in SetBusy.
  available_ = listing.Available;
  for (const std::string& line : listing.Lines) List1->addItem(QString::fromStdString(line));
  Label1->setText(QString::fromStdString(PageEstimateText(listing)));
  SetBusy(false);
}

// Print and Save As need both an idle viewer and an available report; the other buttons need only
// an idle viewer. On becoming idle, Close becomes the default and takes the focus, so Enter closes
// the viewer.
void FrmViewer::SetBusy(bool busy) {
  busy_ = busy;
  Command1->setEnabled(!busy && available_);
  Command3->setEnabled(!busy && available_);
  Command2->setEnabled(!busy);
  PicturesButton->setEnabled(!busy);
  DesignReportButton->setEnabled(!busy);
  ExplorerButton->setEnabled(!busy);
  EnergyButton->setEnabled(!busy);
  if (!busy) {
    Command2->setDefault(true);
    Command2->setFocus();
  }
}

void FrmViewer::reject() {
  // While busy, Escape and closing the window do nothing, so the viewer cannot close during a
  // running action.
  if (busy_) return;
  List1->clear();
  QDialog::reject();
}

void FrmViewer::keyPressEvent(QKeyEvent* event) {
  // F1 opens the report's help topic and is consumed; other keys, Escape and Enter among them, go
  // to QDialog.
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp(state_.HelpFilePath, state_.ReportHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmViewer::OnPrint() {
  SetBusy(true);
  // The page painting below uses this printer's resolution.
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(1);
  QPrintDialog dialog(&printer, this);
  // Allows printing to a file and shows the page size choice.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() == QDialog::Accepted) {
    // Three routes follow: a PDF printer with a file name prints there; a PDF printer without one,
    // or any other printer given an output file, asks for a name through ChoosePrintFile; a plain
    // printer prints directly.
    const QString dialogFile = printer.outputFileName().trimmed();
    if (printer.outputFormat() == QPrinter::PdfFormat && !dialogFile.isEmpty()) {
      // The print dialog's PDF printer has named its file: the printed pages go there.
      PrintPdf(printer, dialogFile);
    } else if (printer.outputFormat() == QPrinter::PdfFormat || !dialogFile.isEmpty()) {
      // Any other printing to a file is named by the program's own dialog.
      const QString name = ChoosePrintFile();
      // A cancelled file dialog returns an empty name and nothing is printed.
      if (!name.isEmpty()) PrintToFile(printer, name);
    } else {
      PrintOn(printer);
    }
  }
  SetBusy(false);
}

QString FrmViewer::ChoosePrintFile() {
  // Opens in the folder SaveDialogFolder gives, with the print-to-file title, filters and
  // suggested name.
  QFileDialog dialog(this, QString::fromLatin1(kPrintToFileTitle), SaveDialogFolder(state_));
  QStringList filters;
  for (const char* filter : kPrintToFileFilters) filters << QString::fromLatin1(filter);
  dialog.setNameFilters(filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(QString::fromLatin1(kPrintToFileSuggestedName));
  // Cancelling or selecting nothing returns an empty name; an accepted choice is remembered for
  // the next save dialog's folder.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  RememberSaveDialogChoice(state_, dialog.selectedFiles().constFirst());
  return dialog.selectedFiles().constFirst();
}

void FrmViewer::PrintOn(QPrinter& printer) {
  const std::string device = printer.printerName().toStdString();
  // An unreadable report and a failed page paint show the same failure for this device; only a
  // successful print reaches the default-printer check.
  const auto lines = ReadTextLines(state_.ViewerReportPath);
  if (!lines || !PrintReportPages(printer, state_.Output, *lines)) {
    ShowPrintFailure(state_, host_, device);
    return;
  }
  WarnIfDefaultPrinterChanged(state_, host_, device);
}

void FrmViewer::PrintToFile(QPrinter& printer, const QString& chosenName) {
  const std::string name = chosenName.toStdString();
  // PrintsPdf decides by the name; a PDF goes to the name PrintFileName gives, with the print
  // dialog's page layout.
  if (PrintsPdf(name)) {
    PrintPdf(printer, QString::fromStdString(PrintFileName(name)));
  } else {
    // A copy count below 1 is raised to 1.
    PrintReportToFile(state_, host_, name, std::max(printer.copyCount(), 1));
  }
}

void FrmViewer::PrintPdf(const QPrinter& printer, const QString& path) {
  PrintReportToPdf(state_, host_, path.toStdString(), PdfMakerFor(printer.pageLayout()));
}

// The returned function turns report lines into PDF bytes with the captured layout, or nullopt
// when ReportPagesPdf fails. It captures this, so it must not be called after the viewer is gone.
PdfMaker FrmViewer::PdfMakerFor(const QPageLayout& layout) const {
  return [this, layout](const std::vector<std::string>& lines) -> std::optional<std::string> {
    const std::optional<QByteArray> pdf = ReportPagesPdf(lines, state_.Output, layout);
    if (!pdf) return std::nullopt;
    return pdf->toStdString();
  };
}

// A PDF saved here uses fixed A4 portrait pages with 12.7 mm margins, whatever the printer's
// settings; SavesPdf decides from the name and whether the PDF filter was chosen.
void FrmViewer::SaveAs(const QString& chosenName, bool pdfFilterChosen) {
  const std::string name = chosenName.toStdString();
  if (SavesPdf(name, pdfFilterChosen)) {
    SaveReportAsPdf(state_, host_, name, PdfMakerFor(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                                 QMarginsF(12.7, 12.7, 12.7, 12.7),
                                                                 QPageLayout::Millimeter)));
  } else {
    SaveReportAs(state_, host_, name);
  }
}

void FrmViewer::OnSaveAs() {
  SetBusy(true);
  const QString suggested = SaveDialogSuggestion(state_, QString::fromLatin1(kSaveAsSuggestedName));
  // Our own replace / append / cancel question follows, so the dialog asks none.
  QStringList filters;
  for (const char* filter : kSaveAsFilters) filters << QString::fromLatin1(filter);
  QString chosenFilter;
  const QString name =
      QFileDialog::getSaveFileName(this, QString::fromLatin1(kSaveAsTitle), suggested, filters.join(QStringLiteral(";;")),
                                   &chosenFilter, QFileDialog::DontConfirmOverwrite);
  RememberSaveDialogChoice(state_, name);
  // An empty name from a cancelled dialog saves nothing.
  if (!name.isEmpty()) SaveAs(name, chosenFilter == QLatin1String(kSaveAsPdfFilter));
  SetBusy(false);
}

bool PrintReportPages(QPrinter& printer, const OutputSettings& output, const std::vector<std::string>& reportLines) {
  // Report pages are always portrait, overriding the orientation chosen in the print dialog, and
  // are painted at the printer's resolution.
  printer.setPageOrientation(QPageLayout::Portrait);
  return PaintReportPages(printer, printer.resolution(), output, reportLines);
}

void RunViewer(AppState& state, Host& host, QWidget* parent) {
  // The viewer lives on the stack and this returns once it closes.
  FrmViewer viewer(state, host, parent);
  viewer.exec();
}

}  // namespace wayglow
