#pragma once
// The report viewer: a modal window over the main window that lists the report
// named by `state.ViewerReportPath`, estimates its pages, prints it (on a
// printer, into a PDF file, or as printed output into a text file) and saves a
// copy. RunViewer returns when the user closes it.
#include <QDialog>
#include <QPageLayout>
#include <string>
#include <vector>

#include "reports/viewer_logic.h"

class QLabel;
class QListWidget;
class QPrinter;
class QPushButton;
class QWidget;

namespace wayglow {

struct AppState;
struct OutputSettings;
class Host;

void RunViewer(AppState& state, Host& host, QWidget* parent);

class FrmViewer : public QDialog {
  Q_OBJECT

 public:
  FrmViewer(AppState& state, Host& host, QWidget* parent);

  // After the print dialog chose a printer: the printed pages, then the
  // default-printer check.
  void PrintOn(QPrinter& printer);
  // After the print dialog chose printing to a file and the "Print Display To
  // File" dialog named it: a name ending in ".pdf" gets the printed pages as
  // a PDF, any other the printed-output text (as many copies as the print
  // dialog asked for); either way the user is told which file was written.
  void PrintToFile(QPrinter& printer, const QString& chosenName);
  // The printed pages as a PDF document at `path`, on the printer's paper
  // (the print dialog's PDF printer with its file name comes here at once).
  void PrintPdf(const QPrinter& printer, const QString& path);
  // After the save dialog: copies the report to `chosenName`, or writes its
  // printed pages as a PDF when the PDF filter was chosen or the name ends in ".pdf".
  void SaveAs(const QString& chosenName, bool pdfFilterChosen = false);
  void reject() override;  // Escape and the close box; refused while busy

  QListWidget* List1;
  QLabel* Label1;
  QPushButton* Command1;  // Print
  QPushButton* Command2;  // Close
  QPushButton* Command3;  // Save As
  QPushButton* PicturesButton;  // the heat maps of a spacing table
  QPushButton* DesignReportButton;  // the design report of a spacing table
  QPushButton* ExplorerButton;      // the design explorer over a spacing table's set-up
  QPushButton* EnergyButton;  // the energy at compliance of a spacing table

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();
  void OnPrint();
  QString ChoosePrintFile();
  void OnSaveAs();
  void SetBusy(bool busy);
  void ExploreLastTable();
  PdfMaker PdfMakerFor(const QPageLayout& layout) const;

  AppState& state_;
  Host& host_;
  bool available_ = false;
  bool busy_ = false;
};

// Draws the printed pages of a report on `printer` in the output settings'
// font, portrait; false when the printer could not be started.
bool PrintReportPages(QPrinter& printer, const OutputSettings& output, const std::vector<std::string>& reportLines);

}  // namespace wayglow
