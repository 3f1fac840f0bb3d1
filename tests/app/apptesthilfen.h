#pragma once
// Small helpers several window tests share.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "app/knopfbefehle.h"
#include "app/programm.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "tests/globalsicherung.h"

namespace kv::test {

// Runs `aktion` on the modal dialog as soon as it is open; one still open
// afterwards is cancelled.
inline void ammodalendialog(std::function<void(QWidget*)> aktion, QTimer& takt) {
  QObject::connect(&takt, &QTimer::timeout, [&takt, aktion] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      takt.stop();
      QPointer<QDialog> d = qobject_cast<QDialog*>(w);
      aktion(w);
      if (d && d->isVisible()) d->reject();
    }
  });
  takt.start(5);
}

// The tables the units register into at start-up (the handlers of buttons by
// name, the start forms), kept when made and put back when gone: a fixture
// that installs units holds one, and so does one that needs a table as it
// was, so that no handler a test installed reaches the next.
struct Registrierungsstand : Globalsicherung {
  Registrierungsstand() { sichern(app::knopfbefehle(), app::startformularerzeuger()); }
};

// Every pixel of the picture in one colour.
inline void fuellen(platform::Image& bild, uint32_t farbe) {
  for (int32_t y = 0; y < bild.height(); ++y)
    for (int32_t x = 0; x < bild.width(); ++x) bild.setPixel(x, y, farbe);
}

// The live entry of kind `art` (the first one), 0 without one.
inline int32_t lebend(uint8_t art) {
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == art) return i;
  return 0;
}

}  // namespace kv::test
