#pragma once
// Job Details...: the project, site, client, who designed, checked and
// approved, the document number, revision and revision history of the design
// job, for the design report's front page and footers.
#include <QDialog>
#include <vector>

#include "app/job_details.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace wayglow {

class Host;

class FrmJobDetails : public QDialog {
  Q_OBJECT

 public:
  FrmJobDetails(const JobDetails& details, Host& host, const std::string& title, QWidget* parent);

  std::vector<QLineEdit*> Fields;  // in the order of DetailFields()
  QTableWidget* History;           // revision, date, description, by
  QPushButton* AddButton;
  QPushButton* RemoveButton;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // The details as typed (rows of the history with no text left out).
  JobDetails Typed() const;
  // OK: the details when they can be kept, else the reason shown and std::nullopt.
  bool Accept();

 private:
  Host& host_;
  std::string title_;
};

// The window, modal; true when OK changed `details`.
bool RunJobDetails(JobDetails& details, Host& host, const std::string& title, QWidget* parent);

}  // namespace wayglow
