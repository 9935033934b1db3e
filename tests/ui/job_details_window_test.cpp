#include "ui/frm_job_details.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "support/recording_host.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

// The window shows the job's details, gives back what was typed (a revision
// row left empty is no revision) and refuses a text the job cannot keep.
TEST(JobDetailsWindow, ShowsTypesAndRefuses) {
  testing::EnsureQApplication();
  testing::RecordingHost host;
  JobDetails details;
  details.Project = "Smith Street upgrade";
  details.History = {{"A", "2026-11-02", "For comment", "J. Designer"}};
  FrmJobDetails window(details, host, "Wayglow", nullptr);
  ASSERT_EQ(window.Fields.size(), DetailFields().size());
  EXPECT_EQ(window.Fields[0]->text(), QStringLiteral("Smith Street upgrade"));
  EXPECT_EQ(window.History->rowCount(), 1);

  window.Fields[6]->setText(QStringLiteral(" LD-0042 "));
  window.AddButton->click();
  window.AddButton->click();
  window.History->setItem(1, 0, new QTableWidgetItem(QStringLiteral("B")));
  window.History->setItem(1, 2, new QTableWidgetItem(QStringLiteral("For approval")));
  const JobDetails typed = window.Typed();
  EXPECT_EQ(typed.DocumentNumber, "LD-0042");
  ASSERT_EQ(typed.History.size(), 2u);
  EXPECT_EQ(typed.History[1], (RevisionEntry{"B", "", "For approval", ""}));
  EXPECT_TRUE(window.Accept());

  window.History->setItem(2, 2, new QTableWidgetItem(QStringLiteral("two\nlines")));
  EXPECT_FALSE(window.Accept());
  EXPECT_EQ(host.Texts().back(), "Each revision's text must be one line of at most 200 characters.");
}

}  // namespace
}  // namespace wayglow
