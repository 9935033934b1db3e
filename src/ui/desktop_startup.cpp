/*
 * Desktop start-up pieces: a lock file that tells whether another instance runs, and a local
 * socket server through which a second launch hands its I-table path to the running instance and
 * reads back a one-word reply. It also parses the command line, turns termination signals into a
 * call in the event loop, and shows the main window with its start-up dialogs. Requests and
 * replies are single lines on both sides, and reply words are matched through kReplyWords in both
 * directions. InstanceServer expects its caller to hold the instance lock, because it removes any
 * socket already under its name.
 */
#include "ui/desktop_startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>

#include "app/app_state.h"
#include "app/startup.h"
#include "app/welcome.h"
#include "base/host.h"
#include "ui/frm_startup.h"
#include "ui/main_window.h"

namespace wayglow {

QString InstanceLockPath(const std::string& appFolder) {
  return QString::fromStdString(appFolder + "Quillon-Instance.lock");
}

// tryLock(0) returns at once. LockFailedError means another process holds the lock; any other
// failure, such as a folder that cannot be written, gives NoLock.
InstanceCheck AcquireInstanceLock(QLockFile& lock) {
  // A lock is never stale while its process runs, however old it is.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) return InstanceCheck::Alone;
  return lock.error() == QLockFile::LockFailedError ? InstanceCheck::AnotherRunning : InstanceCheck::NoLock;
}

// Arguments are checked in turn, and a later error overwrites an earlier one. Help stays set even
// when an error is also set. Example: "a.ltb b.ltb" sets Itable to the cleaned absolute path of
// a.ltb, and Error names b.ltb.
StartArguments ParseStartArguments(const QStringList& arguments) {
  StartArguments start;
  for (const QString& argument : arguments) {
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      start.Help = true;
    } else if (argument.startsWith(QLatin1Char('-'))) {
      start.Error = QStringLiteral("unknown option %1").arg(argument);
    } else if (start.Itable) {
      start.Error = QStringLiteral("one I-table at a time: %1 is one too many").arg(argument);
    } else {
      start.Itable = QDir::cleanPath(QFileInfo(argument).absoluteFilePath()).toStdString();
    }
  }
  return start;
}

QString StartUsage() {
  return QStringLiteral(
      "Usage: quillon [I-TABLE]\n\n"
      "Starts Wayglow, the design aid for pedestrian-area public lighting. Given an\n"
      "I-table file, Open I-Table starts with that file chosen; when Wayglow already\n"
      "runs for this user, the file is handed to it instead.\n\n"
      "The reports without the window: quillon-cli --help.\n");
}

namespace {

// One name per user and application folder.
QString InstanceServerName(const std::string& appFolder) {
  // Built from the user id and the first 16 hex digits of the SHA-1 of the folder path, so
  // different users or installs get different socket names.
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(appFolder), QCryptographicHash::Sha1);
  return QStringLiteral("wayglow-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.toHex().left(16)));
}

constexpr struct {
  HandOverReply Reply;
  const char* Word;
} kReplyWords[] = {
    {HandOverReply::Accepted, "accepted"},
    {HandOverReply::Busy, "busy"},
    {HandOverReply::MultiFileMode, "multi"},
};

}  // namespace

InstanceServer::InstanceServer(const std::string& appFolder, Taker take, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), take_(std::move(take)) {
  const QString name = InstanceServerName(appFolder);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // This instance holds the lock: a socket left behind is an ended instance's.
  QLocalServer::removeServer(name);
  server_->listen(name);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    // Takes every pending connection, not just one, since several may be queued by the time
    // newConnection is handled.
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        // A readyRead that comes before a full line returns and waits for a later one.
        if (!client->canReadLine()) return;
        const std::string path = QByteArray::fromPercentEncoding(client->readLine().trimmed()).toStdString();
        // Writes the word matching the taker's reply. A reply with no entry in kReplyWords writes
        // nothing, so the sender times out with NoAnswer.
        const HandOverReply reply = take_(path);
        for (const auto& entry : kReplyWords)
          if (entry.Reply == reply) client->write(QByteArray(entry.Word) + '\n');
        client->flush();
      });
    }
  });
}

bool InstanceServer::IsListening() const { return server_->isListening(); }

namespace {

// The signal handler only writes a byte; the notifier reads it in the event loop.
int signalPipe[2] = {-1, -1};

// Only write() is used here, as the handler may interrupt any code. The pipe is non-blocking, so a
// full pipe drops the byte instead of stalling the handler.
void NoteSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

}  // namespace

void OnTerminationSignal(std::function<void()> end) {
  // Installs only once: a second call, or a failed pipe2, returns without effect.
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [end = std::move(end)] {
    char byte;
    // Reads until the pipe is empty, so signals that arrive together lead to a single call of
    // `end`.
    while (read(signalPipe[0], &byte, 1) > 0) {
    }
    end();
  });
  struct sigaction action = {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // With SA_RESTART, system calls interrupted by one of these signals resume instead of failing.
  action.sa_flags = SA_RESTART;
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) sigaction(number, &action, nullptr);
}

HandOverReply HandOverItable(const std::string& appFolder, const std::string& path) {
  QLocalSocket socket;
  socket.connectToServer(InstanceServerName(appFolder));
  // Every wait is bounded: 2 s to connect, 2 s to write and 5 s per read. A silent server or an
  // unknown word gives NoAnswer.
  if (!socket.waitForConnected(2000)) return HandOverReply::NoAnswer;
  // Percent-encoded: a line break in the name cannot cut it short.
  socket.write(QByteArray::fromStdString(path).toPercentEncoding() + '\n');
  socket.waitForBytesWritten(2000);
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(5000)) return HandOverReply::NoAnswer;
  const QByteArray word = socket.readLine().trimmed();
  for (const auto& entry : kReplyWords)
    if (word == entry.Word) return entry.Reply;
  return HandOverReply::NoAnswer;
}

StartupDialogs DesktopDialogs(AppState& state, Host& host, MainWindow& frame) {
  StartupDialogs dialogs;
  // The lambdas capture by reference, so state, host and frame must outlive the returned dialogs.
  dialogs.Welcome = [&state, &host, &frame] {
    FrmStartup welcome(state, host, &frame);
    welcome.exec();
  };
  dialogs.Options = [&state, &host, &frame] { return RunOptions(state, host, &frame); };
  return dialogs;
}

// DoEvents lets the window show before any modal dialog opens. Returns false only when Options
// ends in Quit, or when the company name is still empty after Options.
bool ShowDesktop(AppState& state, Host& host, MainWindow& frame, const StartupDialogs& dialogs) {
  frame.PlaceAtStartup();
  frame.show();
  host.DoEvents();
  if (WelcomeWanted(state)) dialogs.Welcome();
  if (!state.CompanyName.empty()) return true;
  host.ShowMessage(MsgIcon::Error, state.ProductTitle, NoCompanyNameMessage());
  if (dialogs.Options() == OptionsOutcome::Quit) return false;
  return !state.CompanyName.empty();
}

}  // namespace wayglow
