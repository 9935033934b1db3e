#pragma once
// Design Report...: from the viewer of a spacing table, the designer picks
// the heights and widths whose grid heat maps go into the document and the
// PDF file to write; the document then holds the luminaire, the criteria, the
// spacing table and the pictures of that run, and the designs chosen from
// the table (kept in the job), each checked at its own spacing.
#include <QDialog>
#include <vector>

#include "reports/design_report.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace wayglow {

struct AppState;
class Host;

class FrmDesignReport : public QDialog {
  Q_OBJECT

 public:
  FrmDesignReport(AppState& state, Host& host, QWidget* parent);

  QLineEdit* Designs;      // the designs chosen from the table, "H:W:S, ..."
  QListWidget* Grids;      // checkable: the heat maps in the document
  QPushButton* DefaultsButton;
  QPushButton* ClearButton;
  QLineEdit* FileName;
  QPushButton* BrowseButton;
  QPushButton* WriteButton;
  QPushButton* CancelButton;

  // The heat maps checked.
  std::vector<GridPick> Picks() const;
  // Writes the document to the file named; true when written (the window
  // then closes), otherwise the reason was shown and the window stays.
  bool WriteDocument();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CheckDefaults(bool defaults);

  AppState& state_;
  Host& host_;
  std::vector<GridChoice> choices_;
};

// The window, modal, over the viewer.
void RunDesignReport(AppState& state, Host& host, QWidget* parent);

}  // namespace wayglow
