#pragma once
// Drives modal dialogs from a test: an action runs on the next modal dialog of
// a type once its exec() shows it. A watchdog ends any modal dialog still open
// after a while, so a failing test cannot hang the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "ui/qt_app.h"

namespace wayglow::testing {

inline constexpr int kModalPollMs = 5;
inline constexpr int kModalGiveUpMs = 10000;

// Runs `act` on the next shown modal dialog of type T, from inside its event loop.
template <class T>
void WhenShown(std::function<void(T&)> act) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
      if ((*waited += kModalPollMs) < kModalGiveUpMs) return;
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " was shown";
      return;
    }
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start(kModalPollMs);
}

// Ends every modal dialog left open once `ms` have passed, and says so.
class ModalWatchdog {
 public:
  explicit ModalWatchdog(int ms = kModalGiveUpMs) : timer_(new QTimer(&EnsureQApplication())) {
    QObject::connect(timer_, &QTimer::timeout, [] {
      while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "modal " << dialog->metaObject()->className() << " left open";
        dialog->done(QDialog::Rejected);
        QApplication::processEvents();
      }
    });
    timer_->setSingleShot(true);
    timer_->start(ms);
  }
  ~ModalWatchdog() { delete timer_; }
  ModalWatchdog(const ModalWatchdog&) = delete;
  ModalWatchdog& operator=(const ModalWatchdog&) = delete;

 private:
  QTimer* timer_;
};

}  // namespace wayglow::testing
