/*
 * Provides a modal editor for JobDetails: one line edit for each entry of DetailFields, filled
 * through that entry's member pointer, plus a four-column table of revision history. Typed reads
 * both back, trimmed, and drops rows left empty. Accept checks the result with JobDetailsProblem,
 * and on a problem shows it and keeps the dialog open. RunJobDetails copies the typed details back
 * to the caller only after OK.
 */
#include "ui/frm_job_details.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/host.h"
#include "base/text_util.h"

namespace wayglow {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

FrmJobDetails::FrmJobDetails(const JobDetails& details, Host& host, const std::string& title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      host_(host),
      title_(title) {
  setObjectName("FrmJobDetails");
  setWindowTitle(tr("Job Details"));
  setSizeGripEnabled(true);
  auto* form = new QFormLayout;
  for (const DetailField& field : DetailFields()) {
    // field.Member points to a string member of JobDetails, so one loop fills every edit.
    auto* edit = new QLineEdit(Q(details.*field.Member), this);
    // Typing stops at kMaxDetailChars.
    edit->setMaxLength(static_cast<int>(kMaxDetailChars));
    form->addRow(tr(field.Label) + QStringLiteral(":"), edit);
    Fields.push_back(edit);
  }
  History = new QTableWidget(static_cast<int>(details.History.size()), 4, this);
  History->setHorizontalHeaderLabels({tr("Revision"), tr("Date"), tr("Description"), tr("By")});
  History->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  for (int r = 0; r < History->rowCount(); ++r) {
    const RevisionEntry& e = details.History[static_cast<size_t>(r)];
    int c = 0;
    // The column order Revision, Date, Description, By is the order Typed reads back with cell(0)
    // to cell(3).
    for (const std::string* text : {&e.Revision, &e.Date, &e.Description, &e.By}) {
      History->setItem(r, c++, new QTableWidgetItem(Q(*text)));
    }
  }
  AddButton = new QPushButton(tr("&Add Revision"), this);
  RemoveButton = new QPushButton(tr("&Remove Revision"), this);
  OkButton = new QPushButton(tr("OK"), this);
  CancelButton = new QPushButton(tr("Cancel"), this);
  for (QPushButton* b : {AddButton, RemoveButton, CancelButton}) b->setAutoDefault(false);
  OkButton->setDefault(true);

  auto* historyButtons = new QHBoxLayout;
  historyButtons->addWidget(AddButton);
  historyButtons->addWidget(RemoveButton);
  historyButtons->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(tr("Revision history (oldest first):"), this));
  layout->addWidget(History, 1);
  layout->addLayout(historyButtons);
  layout->addLayout(buttons);

  connect(AddButton, &QPushButton::clicked, this, [this] {
    const int row = History->rowCount();
    // The new row goes at the end and its first cell is opened for typing; its cells hold no items
    // until typed into.
    History->insertRow(row);
    History->setCurrentCell(row, 0);
    History->editItem(History->item(row, 0));
  });
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    // currentRow is -1 when no row is chosen, and then nothing is removed.
    if (History->currentRow() >= 0) History->removeRow(History->currentRow());
  });
  connect(OkButton, &QPushButton::clicked, this, [this] {
    if (Accept()) accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  resize(560, 520);
}

JobDetails FrmJobDetails::Typed() const {
  JobDetails d;
  // Fields were filled in DetailFields order, so index i names the same member on the way out.
  for (size_t i = 0; i < Fields.size(); ++i) d.*DetailFields()[i].Member = Trim(Fields[i]->text().toStdString());
  for (int r = 0; r < History->rowCount(); ++r) {
    const auto cell = [&](int c) {
      const QTableWidgetItem* item = History->item(r, c);
      // A cell never typed into has no item and reads as an empty string.
      return item ? Trim(item->text().toStdString()) : std::string();
    };
    RevisionEntry e{cell(0), cell(1), cell(2), cell(3)};
    // A row that is all blanks trims to a default RevisionEntry and is dropped.
    if (e != RevisionEntry{}) d.History.push_back(e);
  }
  return d;
}

bool FrmJobDetails::Accept() {
  const std::string problem = JobDetailsProblem(Typed());
  if (problem.empty()) return true;
  // The problem text gets a closing full stop and the title passed by the caller.
  host_.ShowMessage(MsgIcon::Error, title_, problem + ".");
  return false;
}

bool RunJobDetails(JobDetails& details, Host& host, const std::string& title, QWidget* parent) {
  FrmJobDetails window(details, host, title, parent);
  if (window.exec() != QDialog::Accepted) return false;
  // Cancel or the close button leaves `details` as it was.
  details = window.Typed();
  return true;
}

}  // namespace wayglow
