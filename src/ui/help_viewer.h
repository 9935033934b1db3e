#pragma once
// The help viewer: a window of its own process that shows one topic of the
// help file at a time. The help file is HTML in which every topic is a
// <section id="topic-N" title="..."> element; links between topics are
// written href="#topic-N".
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QTextBrowser;
class QKeyEvent;
class QPushButton;

namespace wayglow {

struct HelpTopic {
  QString Title;
  QString Html;
};

// The topics of a help file by number; std::nullopt when it cannot be read.
std::optional<QMap<int, HelpTopic>> ReadHelpFile(const QString& path);

// The command line that shows `topic` of `helpFile` with `program`; a valid
// `near` (the program's window on the screen) and a valid `active` (the
// dialog the help was asked from) are passed on, so that the viewer opens
// beside the dialog, or beside the program's window without one.
QStringList HelpViewerArguments(const QString& helpFile, int topic, const QRect& near = {},
                                const QRect& active = {});
// Starts the viewer as a separate process without waiting; false when it
// could not be started.
bool StartHelpViewer(const QString& program, const QString& helpFile, int topic, const QRect& near = {},
                     const QRect& active = {});

// Where a help window of `size` opens: beside the window help was asked
// from (`active`, else the program's window `near`), to its right when there
// is room, else to its left, level with its top. With room on neither side it
// stands against the screen's edge on the roomier side, narrowed where it
// can be (not below 360 pixels) so that it leaves that window's centre
// uncovered. Always whole on `screen` (shrunk to it when larger). Without a
// window: centred on the screen.
QRect HelpWindowPlace(const QRect& near, const QSize& size, const QRect& screen, const QRect& active = {});

// When `arguments` (without the program name) ask for the help viewer, runs
// it (the QApplication must exist) and returns the exit status; otherwise
// std::nullopt. A viewer already open for this user takes the topic over.
std::optional<int> RunHelpViewerIfAsked(const QStringList& arguments);

class HelpViewerWindow : public QWidget {
  Q_OBJECT
 public:
  HelpViewerWindow(QString helpFile, QMap<int, HelpTopic> topics, QWidget* parent = nullptr);
  // Shows a topic; an unknown number shows the contents with a note.
  void ShowTopic(int topic);
  int CurrentTopic() const { return current_; }
  QString CurrentText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // Escape closes the window

 private:
  void Show(int topic, bool remember);
  QString helpFile_;
  QMap<int, HelpTopic> topics_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* back_ = nullptr;
  QList<int> history_;
  int current_ = 0;
};

}  // namespace wayglow
