#pragma once
// The real main window for the tests that drive it on a display: built after
// the program's own start-up as main() builds it, shown and exposed; and a
// watch that closes any modal message so that a run never hangs on one.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/programm.h"

namespace kv::test {

// Closes every modal message. With `zaehler` each one is a failure: it is
// counted and named as such; without, it is only named.
class Meldungswaechter {
 public:
  Meldungswaechter(int* zaehler, int intervall) {
    QObject::connect(&uhr_, &QTimer::timeout, [zaehler] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        QByteArray titel = w->windowTitle().toUtf8();
        if (auto* m = qobject_cast<QMessageBox*>(w)) titel += ": " + m->text().toUtf8();
        if (zaehler) {
          std::fprintf(stderr, "FEHLER: Meldung \"%s\"\n", titel.constData());
          ++*zaehler;
        } else {
          std::fprintf(stderr, "Meldung geschlossen: %s\n", titel.constData());
        }
        w->close();
      }
    });
    uhr_.start(intervall);
  }
  // Paused while a test works in a window that is modal by design.
  void aussetzen(bool aus) {
    if (aus)
      uhr_.stop();
    else
      uhr_.start();
  }

 private:
  QTimer uhr_;
};

// The program's window object and its main window; the main window goes
// before the object it shows.
struct Echtesfenster {
  app::TFenster f;
  std::unique_ptr<app::Hauptfenster> fenster;

  // Builds and shows the window at breite × hoehe and waits until it is
  // exposed; false, with the reason on stderr, when the program ended at its
  // start or the window does not appear.
  bool starten(int breite, int hoehe) {
    app::Fenster = &f;
    app::steuerelementevorbelegen(f.el);
    f.FormCreate();
    app::startformularenerzeugen();
    fenster = std::make_unique<app::Hauptfenster>(f);
    if (f.Beendet) {
      std::fprintf(stderr, "FEHLER: das Programm endete beim Start\n");
      return false;
    }
    fenster->resize(breite, hoehe);
    fenster->show();
    if (!QTest::qWaitForWindowExposed(fenster.get(), 10000)) {
      std::fprintf(stderr, "FEHLER: das Fenster erscheint nicht\n");
      return false;
    }
    return true;
  }

  // The main window goes first, then the program's window object ends.
  void beenden() {
    fenster.reset();
    f.FormDestroy();
    app::Fenster = nullptr;
  }
};

}  // namespace kv::test
