#pragma once
// The one Qt application of a test program, made on first use; offscreen
// unless the environment names another platform.
#include <QApplication>

namespace kv::testhilfe {

inline QApplication& qtAnwendung() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);  // lives until the program ends
  }();
  return *app;
}

}  // namespace kv::testhilfe
