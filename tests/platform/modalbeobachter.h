#pragma once
// Watching for the modal dialog a call opens, for the tests of Qt windows.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace kv::testhilfe {

// Runs `aktion` on the modal dialog as soon as it is open (polled from the
// event loop of its exec); a dialog still open afterwards (a failed check) is
// cancelled, so that the test goes on.
class Modalbeobachter {
 public:
  explicit Modalbeobachter(std::function<void(QWidget*)> aktion) : aktion_(std::move(aktion)) {
    QObject::connect(&takt_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        takt_.stop();
        QPointer<QDialog> d = qobject_cast<QDialog*>(w);
        aktion_(w);
        if (d && d->isVisible()) d->reject();
      }
    });
    takt_.start(5);
  }
  void beenden() { takt_.stop(); }

 private:
  std::function<void(QWidget*)> aktion_;
  QTimer takt_;
};

}  // namespace kv::testhilfe
