/*
 * Runs help as a viewer process of its own. The main program builds the command line with
 * HelpViewerArguments and starts it with StartHelpViewer. In the new process, RunHelpViewerIfAsked
 * first offers the topic to a viewer already listening on the per-user local socket. Only when
 * none answers "ok" does it read the file with ReadHelpFile, place a HelpViewerWindow with
 * HelpWindowPlace and start listening itself. The window keeps the current topic and a back
 * history, both maintained by Show.
 */
#include "ui/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "reports/help_documents.h"

namespace wayglow {

namespace {

constexpr const char* kHelpOption = "--help-topic";
constexpr const char* kNearOption = "--near=";
constexpr const char* kActiveOption = "--active=";

// The rectangle of an `option`x,y,w,h argument after the first three;
// invalid when there is none.
QRect RectArgument(const QStringList& arguments, const char* option) {
  // Only the first argument with the prefix counts: a malformed one (not four comma-separated
  // integers) gives an invalid rectangle, and no later one is tried.
  for (qsizetype i = 3; i < arguments.size(); ++i) {
    if (!arguments[i].startsWith(QLatin1String(option))) continue;
    const QStringList parts = arguments[i].mid(static_cast<int>(strlen(option))).split(QLatin1Char(','));
    if (parts.size() != 4) return {};
    int values[4];
    for (int k = 0; k < 4; ++k) {
      bool ok = false;
      values[k] = parts[k].toInt(&ok);
      if (!ok) return {};
    }
    return QRect(values[0], values[1], values[2], values[3]);
  }
  return {};
}

// The inverse of RectArgument: RectText("--near=", QRect(10, 20, 300, 200)) gives
// "--near=10,20,300,200", which parses back to the same rectangle.
QString RectText(const char* option, const QRect& rect) {
  return QStringLiteral("%1%2,%3,%4,%5")
      .arg(QLatin1String(option))
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

// The narrowest the help window is made to keep a window's centre in view.
constexpr int kLeastHelpWidth = 360;

// Room for a window manager's caption bar and borders around the window.
const QSize kFrameAllowance(12, 36);

// One viewer per user: a second request hands its topic to the open viewer.
QString ServerName() { return QStringLiteral("wayglow-help-") + qEnvironmentVariable("USER", "user"); }

}  // namespace

std::optional<QMap<int, HelpTopic>> ReadHelpFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString text = QString::fromUtf8(file.readAll());
  // Compiled once for all calls. The lazy body with dot-matches-everything makes each match stop
  // at the first closing tag while letting bodies span lines. A readable file without matches
  // gives an empty map, not std::nullopt.
  static const QRegularExpression section(
      QString::fromLatin1(R"re(<section\s+id="topic-(\d+)"\s+title="([^"]*)"\s*>(.*?)</section>)re"),
      QRegularExpression::DotMatchesEverythingOption);
  QMap<int, HelpTopic> topics;
  for (auto it = section.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    topics.insert(m.captured(1).toInt(), HelpTopic{m.captured(2), m.captured(3)});
  }
  return topics;
}

// Invalid rectangles are left off, so the list holds three to five entries, the count
// RunHelpViewerIfAsked accepts.
QStringList HelpViewerArguments(const QString& helpFile, int topic, const QRect& near, const QRect& active) {
  QStringList arguments = {QString::fromLatin1(kHelpOption), QString::number(topic), helpFile};
  if (near.isValid()) arguments << RectText(kNearOption, near);
  if (active.isValid()) arguments << RectText(kActiveOption, active);
  return arguments;
}

bool StartHelpViewer(const QString& program, const QString& helpFile, int topic, const QRect& near,
                     const QRect& active) {
  return QProcess::startDetached(program, HelpViewerArguments(helpFile, topic, near, active));
}

// Example: screen 1920 by 1080 at the origin, size 620 by 560, active = QRect(100, 100, 800, 600).
// roomRight is 1919 - 899 = 1020, so the window goes to (900, 100), which the final clamps (left
// 0..1300, top 0..520) leave unchanged.
QRect HelpWindowPlace(const QRect& near, const QSize& size, const QRect& screen, const QRect& active) {
  // Bounding the size to the screen keeps every clamp below with its lower bound not above its
  // upper one.
  QRect place(QPoint(0, 0), size.boundedTo(screen.size()));
  const QRect beside = active.isValid() ? active : near;
  if (!beside.isValid()) {
    place.moveCenter(screen.center());
    return place;
  }
  const int roomRight = screen.right() - beside.right(), roomLeft = beside.left() - screen.left();
  if (roomRight >= place.width()) {
    place.moveTopLeft(QPoint(beside.right() + 1, beside.top()));
  } else if (roomLeft >= place.width()) {
    place.moveTopRight(QPoint(beside.left() - 1, beside.top()));
  } else {
    // Against the screen's edge on the roomier side, narrowed (down to a
    // width still worth reading) so that the window's centre stays in view.
    const bool right = roomRight >= roomLeft;
    // clear counts the pixels between the other window's centre and the chosen screen edge.
    // Example: screen 0..1919, a 1200-wide window, beside = QRect(300, 0, 1400, 800): roomRight
    // 220, roomLeft 300, so left; centre x 999 gives width 999, covering 0..998 and leaving the
    // centre uncovered.
    const int clear = right ? screen.right() - beside.center().x() : beside.center().x() - screen.left();
    place.setWidth(std::clamp(clear, std::min(kLeastHelpWidth, place.width()), place.width()));
    if (right) {
      place.moveTopRight(QPoint(screen.right(), beside.top()));
    } else {
      place.moveTopLeft(QPoint(screen.left(), beside.top()));
    }
  }
  // Whole on the screen.
  place.moveLeft(std::clamp(place.left(), screen.left(), screen.right() - place.width() + 1));
  place.moveTop(std::clamp(place.top(), screen.top(), screen.bottom() - place.height() + 1));
  return place;
}

HelpViewerWindow::HelpViewerWindow(QString helpFile, QMap<int, HelpTopic> topics, QWidget* parent)
    : QWidget(parent), helpFile_(std::move(helpFile)), topics_(std::move(topics)) {
  auto* contents = new QPushButton(tr("&Contents"), this);
  back_ = new QPushButton(tr("&Back"), this);
  auto* close = new QPushButton(tr("C&lose"), this);
  browser_ = new QTextBrowser(this);
  // The browser never navigates itself: the anchorClicked handler below turns "#topic-N" links
  // into ShowTopic calls and ignores all others.
  browser_->setOpenLinks(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back_);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(kHelpContentsTopic); });
  connect(back_, &QPushButton::clicked, this, [this] {
    if (history_.isEmpty()) return;
    Show(history_.takeLast(), false);
  });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    const QString fragment = url.fragment();
    // mid(6) drops "topic-"; a number that does not parse asks for topic 0, which shows the
    // contents with the note unless topic 0 exists.
    if (fragment.startsWith(QLatin1String("topic-"))) ShowTopic(fragment.mid(6).toInt());
  });
  resize(620, 560);
}

void HelpViewerWindow::ShowTopic(int topic) { Show(topic, true); }

void HelpViewerWindow::Show(int topic, bool remember) {
  // Pushes only once something was shown (current_ is 0 before the first call) and only for a
  // different topic, so repeating a topic adds nothing.
  if (remember && current_ != 0 && current_ != topic) history_.append(current_);
  QString html;
  int shown = topic;
  if (!topics_.contains(topic)) {
    shown = kHelpContentsTopic;
    html = tr("<p><i>There is no help topic %1 in %2; the contents follow.</i></p>")
               .arg(topic)
               .arg(helpFile_.toHtmlEscaped());
  }
  const HelpTopic entry = topics_.value(shown, HelpTopic{tr("Help"), QString()});
  browser_->setHtml(html + entry.Html);
  setWindowTitle(tr("Wayglow Help - %1").arg(entry.Title));
  current_ = topic;
  back_->setEnabled(!history_.isEmpty());
}

QString HelpViewerWindow::CurrentText() const { return browser_->toPlainText(); }

void HelpViewerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

std::optional<int> RunHelpViewerIfAsked(const QStringList& arguments) {
  if (arguments.size() < 3 || arguments.size() > 5 || arguments[0] != QLatin1String(kHelpOption)) return std::nullopt;
  bool ok = false;
  const int topic = arguments[1].toInt(&ok);
  // Made absolute so that both processes compare the same string for the same file, whatever their
  // working directories.
  const QString helpFile = QFileInfo(arguments[2]).absoluteFilePath();
  if (!ok) return 2;

  // A viewer of the same help file already open takes the topic over.
  QLocalSocket socket;
  socket.connectToServer(ServerName());
  // Waits at most half a second to connect. Only a reply starting with "ok" ends this process with
  // status 0; no server, a timeout or "other" falls through to a viewer of its own.
  if (socket.waitForConnected(500)) {
    socket.write((QString::number(topic) + QLatin1Char('\n') + helpFile + QLatin1Char('\n')).toUtf8());
    socket.waitForBytesWritten(500);
    socket.waitForReadyRead(1000);
    if (socket.readAll().startsWith("ok")) return 0;
  }

  auto topics = ReadHelpFile(helpFile);
  if (!topics) {
    QMessageBox::critical(nullptr, QObject::tr("Wayglow Help"),
                          QObject::tr("The help file %1 cannot be opened.").arg(helpFile));
    return 1;
  }
  HelpViewerWindow window(helpFile, *topics);
  window.ShowTopic(topic);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect near = RectArgument(arguments, kNearOption);
    const QScreen* shown = near.isValid() ? QGuiApplication::screenAt(near.center()) : nullptr;
    const QRect area = (shown ? shown : screen)->availableGeometry();
    // The frame's caption and borders lie outside the window's own rectangle.
    const QRect place =
        HelpWindowPlace(near, window.size() + kFrameAllowance, area, RectArgument(arguments, kActiveOption));
    // HelpWindowPlace worked on the framed size, so the allowance comes off before the window's
    // own size is set.
    window.resize(place.size() - kFrameAllowance);
    window.move(place.topLeft());
  }
  window.show();

  QLocalServer server;
  // A leftover socket of this name is removed so listen can take it; if listening still fails, the
  // window runs without taking later requests.
  QLocalServer::removeServer(ServerName());
  if (server.listen(ServerName())) {
    QObject::connect(&server, &QLocalServer::newConnection, &window, [&server, &window, helpFile] {
      QLocalSocket* client = server.nextPendingConnection();
      if (!client) return;
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, &window, [client, &window, helpFile] {
        if (!client->canReadLine()) return;
        const int asked = QString::fromUtf8(client->readLine()).trimmed().toInt();
        // The file line may arrive separately: waits in steps of up to 500 ms until a whole line
        // is there or no more data comes.
        while (!client->canReadLine() && client->waitForReadyRead(500)) {
        }
        const QString file = QString::fromUtf8(client->readLine()).trimmed();
        // Another help file is shown by a viewer of its own.
        if (file != helpFile) {
          client->write("other\n");
          client->flush();
          return;
        }
        // The topic is shown before the reply, and the window is restored, raised and activated
        // even when minimised.
        window.ShowTopic(asked);
        window.showNormal();
        window.raise();
        window.activateWindow();
        client->write("ok\n");
        client->flush();
      });
    });
  }
  return QApplication::exec();
}

}  // namespace wayglow
