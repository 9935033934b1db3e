#pragma once
// The QApplication the window tests need, made on first use. The tests run on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise (xvfb-run for
// screenshots).
#include <QApplication>
#include <cstdlib>

#include "base/text_util.h"

namespace wayglow::testing {

inline QApplication& EnsureQApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals may be gone by the time statics are.
  static QApplication* app = new QApplication(argc, argv);
  KeepNumbersInTheCLocale();  // as the program does
  // Closing a test's last window must not end the event loops of the next one.
  app->setQuitOnLastWindowClosed(false);
  return *app;
}

}  // namespace wayglow::testing
