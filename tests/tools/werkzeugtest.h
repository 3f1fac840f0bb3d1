#pragma once
// Shared set-up of the tool tests: an empty drawing in undo step 1 in the
// standard view of the tests, a raster canvas standing in for the drawing
// area (so that rubber bands can be checked pixel by pixel), and the main
// window's drawing of finished objects recorded instead of painted. What it
// sets is put back when it goes: the drawing's globals as they were, the tool
// state as at program start.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/global_lebensdauer.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "testzeichnung.h"

namespace kv::test {

// What an undo leaves for the next tool: entry `eintrag` changed in a step of
// its own and that step undone. Opening the next step drops the changed
// version for good, so every entry behind it moves down by one.
inline void geaendertundzurueckgenommen(int32_t eintrag) {
  const uint16_t code = kv::global::Funktionscode;
  kv::global::Funktionscode = 0;
  kv::core::setzemarkierung(eintrag, 1);
  kv::core::undokopieanlegen();
  kv::core::setzemarkierung(eintrag, 0);
  kv::core::setzefarbe(eintrag, 0x13579B);
  kv::core::undoausfuehren();
  kv::global::Funktionscode = code;
}

struct Werkzeugumgebung {
  // first member: kept before the drawing is emptied, put back last
  Zeichnungsgrundstand grundstand;
  platform::Image bild;
  std::unique_ptr<platform::RasterCanvas> leinwand;
  // The entries the tools had drawn, with their `kreuz` flag.
  std::vector<std::pair<int32_t, uint8_t>> gezeichnet;
  int cursorfreigaben = 0;

  explicit Werkzeugumgebung(int32_t breite = 400, int32_t hoehe = 300) : bild(breite, hoehe) {
    using namespace kv::global;
    grundstand.sichern(Massstab);
    leerezeichnungimschritt1();
    leinwand = std::make_unique<platform::RasterCanvas>(bild, platform::CanvasRole::DrawingArea);
    auto& h = kv::core::hauptfenster();
    h.zeichenflaeche = [this]() -> platform::Canvas* { return leinwand.get(); };
    h.zeichenflaechengroesse = [this](int32_t& b, int32_t& ho) {
      b = bild.width();
      ho = bild.height();
      return true;
    };
    h.objektzeichnen = [this](int32_t i, uint8_t kreuz) { gezeichnet.emplace_back(i, kreuz); };
    h.cursorclip = [this](uint8_t wert) {
      if (wert == 0) ++cursorfreigaben;
    };
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Ankerx = Ankery = -1;
    Tastaturklick = 0;
    Punktfixiert = 0;
    Massstab = 1;
  }
  ~Werkzeugumgebung() {
    auto& h = kv::core::hauptfenster();
    h.zeichenflaeche = nullptr;
    h.zeichenflaechengroesse = nullptr;
    h.objektzeichnen = nullptr;
    h.cursorclip = nullptr;
    kv::global::werkzeugzustandzuruecksetzen();
  }
  Werkzeugumgebung(const Werkzeugumgebung&) = delete;
  Werkzeugumgebung& operator=(const Werkzeugumgebung&) = delete;

  // The view the tool tests had before they started in the standard view:
  // zoom 1 at origin 0,0 (a pixel is a world unit), millimetres, every layer
  // at the drawing's scale. Kept only for the tests whose figures are still
  // written as if pixels were world units.
  static void beizoom1() {
    using namespace kv::global;
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
    Einheitenfaktor = 1;
    Masseinheit = 1;
    Einheitentext = "mm";
    Planteilmassstab.fill(0);
  }

  // The number of pixels that are not black (what rubber bands left).
  int64_t gesetztepixel() const {
    int64_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x)
        if ((bild.pixel(x, y) & 0xFFFFFF) != 0) ++n;
    return n;
  }
};

}  // namespace kv::test
