#include "ui/help_viewer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>

#include "reports/help_documents.h"
#include "support/temp_folder.h"
#include "ui/qt_app.h"

namespace wayglow {
namespace {

const QString kHelpFile = QStringLiteral(WAYGLOW_SOURCE_DIR "/resources/Quillon.hlp");

TEST(HelpFile, HasEveryTopicTheProgramOpensAndNoDeadLinks) {
  const auto topics = ReadHelpFile(kHelpFile);
  ASSERT_TRUE(topics.has_value());
  // Contents, brief tour, about; the reports; the fields of the set-up form.
  for (int topic : {99, 70, 66, 21, 29, 30, 31, 32, 61, 62, 3100, 40, 41, 42, 46, 51, 52, 53, 54, int{kHelpConvertTopic},
                    int{kHelpLuminairePicturesTopic}, int{kHelpGridPicturesTopic}, int{kHelpDesignReportTopic},
                    int{kHelpDesignJobsTopic}}) {
    ASSERT_TRUE(topics->contains(topic)) << topic;
    EXPECT_FALSE(topics->value(topic).Title.isEmpty()) << topic;
    EXPECT_GT(topics->value(topic).Html.size(), 200) << topic;
  }
  static const QRegularExpression link(QStringLiteral("href=\"#topic-(\\d+)\""));
  for (auto it = topics->cbegin(); it != topics->cend(); ++it)
    for (auto m = link.globalMatch(it.value().Html); m.hasNext();) {
      const int target = m.next().captured(1).toInt();
      EXPECT_TRUE(topics->contains(target)) << "topic " << it.key() << " links to missing topic " << target;
    }
  // Every topic can be reached from the contents.
  const QString contents = topics->value(99).Html;
  for (int topic : topics->keys())
    if (topic != 99) { EXPECT_TRUE(contents.contains(QStringLiteral("#topic-%1\"").arg(topic))) << topic; }
}

TEST(HelpFile, MissingFileIsReported) {
  EXPECT_FALSE(ReadHelpFile(QStringLiteral("/nonexistent-folder/Quillon.hlp")).has_value());
}

TEST(HelpViewer, ShowsTopicsFollowsLinksAndGoesBack) {
  testing::EnsureQApplication();
  testing::TempFolder dir;
  const std::string path = dir.Write(
      "Help.hlp",
      "<html><body>\n"
      "<section id=\"topic-99\" title=\"Contents\"><p>All topics: <a href=\"#topic-70\">tour</a></p></section>\n"
      "<section id=\"topic-70\" title=\"Brief Tour\"><p>Open an I-table first.</p></section>\n"
      "</body></html>\n");
  const auto topics = ReadHelpFile(QString::fromStdString(path));
  ASSERT_TRUE(topics.has_value());
  ASSERT_EQ(topics->size(), 2);
  HelpViewerWindow viewer(QString::fromStdString(path), *topics);

  viewer.ShowTopic(70);
  EXPECT_EQ(viewer.windowTitle(), "Wayglow Help - Brief Tour");
  EXPECT_TRUE(viewer.CurrentText().contains("Open an I-table first."));

  // An unknown topic shows the contents with a note.
  viewer.ShowTopic(12345);
  EXPECT_TRUE(viewer.CurrentText().contains("There is no help topic 12345"));
  EXPECT_TRUE(viewer.CurrentText().contains("All topics"));

  viewer.ShowTopic(99);
  auto* browser = viewer.findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  emit browser->anchorClicked(QUrl(QStringLiteral("#topic-70")));
  EXPECT_EQ(viewer.CurrentTopic(), 70);

  // Escape closes it, from the text as from anywhere in the window.
  viewer.show();
  ASSERT_TRUE(viewer.isVisible());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(browser, &escape);
  EXPECT_FALSE(viewer.isVisible());
}

// Help stands beside the window it was asked from (the dialog, else the
// program), on the side with room; without room, against the roomier side's
// screen edge, narrowed to leave that window's centre uncovered; always whole
// on the screen.
TEST(HelpViewer, OpensBesideTheActiveWindowAndWholeOnTheScreen) {
  const QRect screen(0, 0, 1280, 800);
  struct Case {
    const char* Name;
    QRect program;
    QRect dialog;  // the active dialog, if any
    QSize help;
    QRect place;
  };
  const QSize help(640, 600), wideHelp(800, 600);
  const QRect wide(200, 100, 900, 650);  // no room beside it on either side
  const Case cases[] = {
      {"room right", QRect(100, 50, 500, 400), {}, help, QRect(600, 50, 640, 600)},
      {"no room right: left", QRect(700, 100, 500, 400), {}, help, QRect(60, 100, 640, 600)},
      {"beside the dialog, not the program", wide, QRect(250, 200, 300, 200), help, QRect(550, 200, 640, 600)},
      {"left of the dialog", wide, QRect(750, 200, 300, 200), help, QRect(110, 200, 640, 600)},
      {"dialog without room: its right part covered, not its centre", QRect(100, 50, 500, 400),
       QRect(400, 80, 300, 200), help, QRect(640, 80, 640, 600)},
      {"no room: the roomier left side", wide, {}, help, QRect(0, 100, 640, 600)},
      {"no room: narrowed to the centre", wide, {}, wideHelp, QRect(0, 100, 649, 600)},
      {"a window half off the screen", QRect(-400, 700, 500, 400), {}, help, QRect(100, 200, 640, 600)},
      {"no window: centred", QRect(), {}, help, QRect(320, 100, 640, 600)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(HelpWindowPlace(c.program, c.help, screen, c.dialog), c.place);
  }
  // A small screen: the window shrinks to it and leaves the program's centre in view, but is
  // never made narrower than is worth reading.
  EXPECT_EQ(HelpWindowPlace(QRect(0, 0, 600, 400), QSize(900, 700), QRect(0, 0, 800, 600)), QRect(300, 0, 500, 600));
  EXPECT_EQ(HelpWindowPlace(QRect(0, 0, 600, 400), QSize(900, 700), QRect(0, 0, 640, 480)),
            QRect(280, 0, 360, 480));
}

TEST(HelpViewer, CommandLine) {
  EXPECT_EQ(HelpViewerArguments("/app/Quillon.hlp", 70), QStringList({"--help-topic", "70", "/app/Quillon.hlp"}));
  EXPECT_EQ(HelpViewerArguments("/app/Quillon.hlp", 70, QRect(-5, 20, 800, 600)),
            QStringList({"--help-topic", "70", "/app/Quillon.hlp", "--near=-5,20,800,600"}));
  EXPECT_EQ(HelpViewerArguments("/app/Quillon.hlp", 70, QRect(-5, 20, 800, 600), QRect(300, 40, 200, 100)),
            QStringList({"--help-topic", "70", "/app/Quillon.hlp", "--near=-5,20,800,600", "--active=300,40,200,100"}));
  // Anything else is not the help viewer's business.
  EXPECT_FALSE(RunHelpViewerIfAsked({}).has_value());
  EXPECT_FALSE(RunHelpViewerIfAsked({"--other", "1", "x"}).has_value());
  EXPECT_EQ(RunHelpViewerIfAsked({"--help-topic", "seventy", "x"}), 2);
}

}  // namespace
}  // namespace wayglow
