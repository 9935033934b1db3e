#include "ui/frm_viewer.h"

#include <QDir>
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
#include "app/file_util.h"
#include "app/host.h"
#include "pictures/grid_picture.h"
#include "reports/viewer_logic.h"
#include "ui/frm_pictures.h"

namespace wayglow {

namespace {

const QColor kListBackground(255, 255, 192);  // light yellow

QColor ColourOf(const Rgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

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
  PicturesButton->setVisible(ViewerOffersGridPictures(state));
  for (QPushButton* button : {Command3, Command1, Command2, PicturesButton}) button->setAutoDefault(false);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Label1);
  bottom->addStretch();
  bottom->addWidget(PicturesButton);
  bottom->addWidget(Command3);
  bottom->addWidget(Command1);
  bottom->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List1, 1);
  layout->addLayout(bottom);

  connect(Command1, &QPushButton::clicked, this, &FrmViewer::OnPrint);
  connect(Command3, &QPushButton::clicked, this, &FrmViewer::OnSaveAs);
  connect(PicturesButton, &QPushButton::clicked, this, [this] {
    SetBusy(true);
    RunGridPictures(state_.LastSpacingGrids, host_, this, {state_.HelpFilePath, state_.Files.WindowsFile});
    SetBusy(false);
  });
  connect(Command2, &QPushButton::clicked, this, [this] {
    List1->clear();
    accept();
  });

  // Over the main window at almost its size.
  if (parent) {
    const QRect frame = parent->window()->geometry();
    setGeometry(frame.adjusted(12, 24, -12, -12));
  } else {
    resize(900, 640);
  }
  Fill();
}

void FrmViewer::Fill() {
  List1->clear();
  const ViewerListing listing = ListReport(state_.ViewerReportPath);
  available_ = listing.Available;
  for (const std::string& line : listing.Lines) List1->addItem(QString::fromStdString(line));
  Label1->setText(QString::fromStdString(PageEstimateText(listing)));
  SetBusy(false);
}

void FrmViewer::SetBusy(bool busy) {
  busy_ = busy;
  Command1->setEnabled(!busy && available_);
  Command3->setEnabled(!busy && available_);
  Command2->setEnabled(!busy);
  PicturesButton->setEnabled(!busy);
  if (!busy) {
    Command2->setDefault(true);
    Command2->setFocus();
  }
}

void FrmViewer::reject() {
  if (busy_) return;
  List1->clear();
  QDialog::reject();
}

void FrmViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    host_.ShowHelp(state_.HelpFilePath, state_.ReportHelpTopic);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmViewer::OnPrint() {
  SetBusy(true);
  QPrinter printer(QPrinter::HighResolution);
  printer.setCopyCount(1);
  QPrintDialog dialog(&printer, this);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() == QDialog::Accepted) {
    // Printing to a file is named by the program's own dialog, not by the
    // print dialog's file field.
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
      const QString name = ChoosePrintFile();
      if (!name.isEmpty()) PrintToFile(printer, name);
    } else {
      PrintOn(printer);
    }
  }
  SetBusy(false);
}

QString FrmViewer::ChoosePrintFile() {
  const std::string& folder = state_.WorkFolder.empty() ? state_.AppFolder : state_.WorkFolder;
  QFileDialog dialog(this, QString::fromLatin1(kPrintToFileTitle), QString::fromStdString(folder));
  QStringList filters;
  for (const char* filter : kPrintToFileFilters) filters << QString::fromLatin1(filter);
  dialog.setNameFilters(filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectFile(QString::fromLatin1(kPrintToFileSuggestedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

void FrmViewer::PrintOn(QPrinter& printer) {
  const std::string device = printer.printerName().toStdString();
  const auto lines = ReadTextLines(state_.ViewerReportPath);
  if (!lines || !PrintReportPages(printer, state_.Output, *lines)) {
    ShowPrintFailure(state_, host_, device);
    return;
  }
  WarnIfDefaultPrinterChanged(state_, host_, device);
}

void FrmViewer::PrintToFile(QPrinter& printer, const QString& chosenName) {
  const std::string name = chosenName.toStdString();
  if (!PrintsPdf(name)) {
    PrintReportToFile(state_, host_, name, std::max(printer.copyCount(), 1));
    return;
  }
  const std::string path = PrintFileName(name);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  const auto lines = ReadTextLines(state_.ViewerReportPath);
  if (!lines || !PrintReportPages(printer, state_.Output, *lines)) {
    ShowPrintFailure(state_, host_, path);
    return;
  }
  ShowPrintedToFile(state_, host_, path);
}

void FrmViewer::SaveAs(const QString& chosenName) { SaveReportAs(state_, host_, chosenName.toStdString()); }

void FrmViewer::OnSaveAs() {
  SetBusy(true);
  const std::string& folder = state_.WorkFolder.empty() ? state_.AppFolder : state_.WorkFolder;
  const QString suggested = QDir(QString::fromStdString(folder)).filePath(QString::fromLatin1(kSaveAsSuggestedName));
  // Our own replace / append / cancel question follows, so the dialog asks none.
  const QString name = QFileDialog::getSaveFileName(
      this, QString::fromLatin1(kSaveAsTitle), suggested,
      tr("Text Files (*.txt);;Data Files (*.dat);;All Files (*)"), nullptr, QFileDialog::DontConfirmOverwrite);
  if (!name.isEmpty()) SaveAs(name);
  SetBusy(false);
}

bool PrintReportPages(QPrinter& printer, const OutputSettings& output, const std::vector<std::string>& reportLines) {
  printer.setPageOrientation(QPageLayout::Portrait);
  QFont font(QString::fromStdString(output.FontName));
  font.setPointSize(std::max<int>(output.FontSize, 1));  // the file's values are taken unchecked
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QFontMetricsF metrics(font, &printer);
  const double lineHeight = std::max(metrics.lineSpacing(), 1.0);
  const double columnWidth = metrics.averageCharWidth();
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  const int linesPerSheet = static_cast<int>(area.height() / lineHeight);

  bool first = true;
  for (const PrintPage& sheet : FitToSheets(PlanPrint(reportLines, output.Margin), linesPerSheet)) {
    if (!first && !printer.newPage()) break;
    first = false;
    double baseline = metrics.ascent();
    for (const PrintLine& line : sheet.Lines) {
      QFont styled = font;
      styled.setBold(line.Bold);
      styled.setItalic(line.Italic);
      painter.setFont(styled);
      painter.drawText(QPointF(line.Indent * columnWidth, baseline), QString::fromStdString(line.Text));
      baseline += lineHeight;
    }
  }
  return painter.end();
}

void RunViewer(AppState& state, Host& host, QWidget* parent) {
  FrmViewer viewer(state, host, parent);
  viewer.exec();
}

}  // namespace wayglow
