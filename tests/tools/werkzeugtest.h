#pragma once
// Shared set-up of the tool tests: an empty drawing in undo step 1 in the
// standard view of the tests, a raster canvas standing in for the drawing
// area (so that rubber bands can be checked pixel by pixel), the main
// window's drawing of finished objects recorded instead of painted, and the
// main window's mouse dispatch with the tool units and the snap search
// installed as at start-up, so that tests click as the user clicks. What it
// sets is put back when it goes: the drawing's globals and the hook tables as
// they were, the tool state as at program start.
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "app/fenster.h"
#include "app/einstellungenladen.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "core/fenster_dienste.h"
#include "core/geometrie.h"
#include "edit/auswahl_dienste.h"
#include "snap/fangen.h"
#include "properties/hatches/texturendialog.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/pfeilfunktionen.h"
#include "tools/text_unit.h"
#include "tools/werkzeugfunktionen.h"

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

// The shared view at zoom 1, origin 0,0, scale 1, millimetres, where a pixel
// is a millimetre: named by the tests whose figures are whole pixels read as
// millimetres (fillet radii, dimension texts, frames of given size). Every
// other tool test runs in the standard view or in each of the shared views.
inline const Testansicht& Millimeterpixelansicht() {
  for (const Testansicht& a : Testansichten)
    if (a.zoom == 1 && a.ursprungx == 0 && a.ursprungy == 0 && a.massstab == 1 && a.einheit == 1) return a;
  return Testansichten[std::size(Testansichten) - 1];
}

// Puts that view into the globals, every layer at the drawing's scale
// (Massstab) as in a new drawing; the tool environment's
// Zeichnungsgrundstand puts back what was there.
inline void millimeterpixelansichtsetzen() {
  ansichtanwenden(Millimeterpixelansicht());
  global::Planteilmassstab.fill(0);
}

struct Werkzeugumgebung {
  // first member: kept before the drawing is emptied, put back last
  Zeichnungsgrundstand grundstand;
  platform::Image bild;
  std::unique_ptr<platform::RasterCanvas> leinwand;
  // The main window without a window: its drawing area is `leinwand`.
  std::unique_ptr<app::TFenster> fenster;
  // The entries the tools had drawn, with their `kreuz` flag.
  std::vector<std::pair<int32_t, uint8_t>> gezeichnet;
  int cursorfreigaben = 0;

  explicit Werkzeugumgebung(int32_t breite = 400, int32_t hoehe = 300) : bild(breite, hoehe) {
    using namespace kv::global;
    grundstand.sichern(Funktionscode, Massstab, Klickpunktanzeige, Schutznichtzeichnen, Fangsuche, Zahlfeldaktiv,
                       Eingabepunktx, Eingabepunkty, Klick1, Klick2, Klick3, Klick4, Klick5, Ankerx, Ankery, Bereit,
                       Beschaeftigt, Punktfixiert, Tastaturklick, Bewegungssperre, Druckjobaktiv, Makrobefehlaktiv,
                       Dateizugriff, Freihandaktiv, Panaktiv, Kontextmenuklick, Uebersichtklick, Markierungaktiv,
                       Einzelobjektaktiv, aktuellesObjekt, Umschalttaste, Strgtaste, Alttaste, Planteilschutz,
                       Folienschutz);
    grundstand.sichern(core::hauptfenster(), core::fensterdienste(), app::mausdienste(), app::Fenster,
                       app::Zeichenflaechencursorstand, tools::werkzeugdienste(), tools::konstruktionsdienste(),
                       tools::pfeildienste(), tools::textdienste(), properties::texturdialogdienste(),
                       edit::auswahldienste(),
                       core::gummibandellipse, core::gummibandbogen, core::gummibandpolylinie);
    for (int e = 0; e < app::Werkzeugeinheitenanzahl; ++e)
      grundstand.sichern(app::werkzeugeintraege(app::Werkzeugeinheit(e)));
    leerezeichnungimschritt1();
    leinwand = std::make_unique<platform::RasterCanvas>(bild, platform::CanvasRole::DrawingArea);
    mausanschliessen();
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
    klickbereit();
    Schutznichtzeichnen = 0;
    Klickpunktanzeige = 0;
    Fangsuche = 1;
    Zahlfeldaktiv = 0;
    Massstab = 1;
  }
  ~Werkzeugumgebung() {
    fenster.reset();
    kv::global::werkzeugzustandzuruecksetzen();
  }
  Werkzeugumgebung(const Werkzeugumgebung&) = delete;
  Werkzeugumgebung& operator=(const Werkzeugumgebung&) = delete;

  // The main window's mouse dispatch, as start-up installs it: the tool units
  // behind the routing table and the snap search. The window's own hooks
  // below the main window stay the test's (set after this), so that what the
  // tools draw and show is recorded as before. A clock that moves 10 ms a
  // reading and a button that is up at every look: a press is never part of
  // a double click.
  void mausanschliessen() {
    const core::Hauptfensterdienste hooks = core::hauptfenster();
    fenster = std::make_unique<app::TFenster>();
    core::hauptfenster() = hooks;
    app::Fenster = fenster.get();
    fenster->zeichenflaecheanbinden(leinwand.get(), bild.width(), bild.height());
    app::werkzeugeinheiteninstallieren();
    snap::fangeninstallieren();
    app::mausdienste().tickzahl = [uhr = uint32_t(0)]() mutable { return uhr += 10; };
    app::mausdienste().tastenzustand = [](int) -> int16_t { return 0; };
    app::mausdienste().cursorauffrischen = [] {};
  }

  // The mouse over the drawing area, at pixels of the view, through the
  // handlers the window calls.
  void bewegen(int32_t x, int32_t y, app::Shiftzustand s = 0) { fenster->ZeichenflaecheMouseMove(s, x, y); }
  // Without a shift state of its own the press reports the button and the
  // keys the test holds (Umschalttaste, Strgtaste, Alttaste).
  void druecken(int32_t x, int32_t y, app::Maustaste b = app::Maustaste::mbLeft, app::Shiftzustand s = 0) {
    if (s == 0) s = tastenbeim(b);
    fenster->ZeichenflaecheMouseDown(b, s, x, y);
  }
  static app::Shiftzustand tastenbeim(app::Maustaste b) {
    using namespace kv::global;
    const app::Shiftzustand knopf = b == app::Maustaste::mbLeft    ? app::ssLeft
                                    : b == app::Maustaste::mbRight ? app::ssRight
                                                                   : app::ssMiddle;
    return app::Shiftzustand(knopf | (Umschalttaste ? app::ssShift : 0) | (Strgtaste ? app::ssCtrl : 0) |
                             (Alttaste ? app::ssAlt : 0));
  }
  void loslassen(int32_t x, int32_t y, app::Maustaste b = app::Maustaste::mbLeft) {
    fenster->ZeichenflaecheMouseUp(b, 0, x, y);
  }
  // A click where the mouse comes to rest: the move there, the press, the release.
  void klicken(int32_t x, int32_t y, app::Maustaste b = app::Maustaste::mbLeft, app::Shiftzustand s = 0) {
    bewegen(x, y);
    druecken(x, y, b, s);
    loslassen(x, y, b);
  }
  void rechtsklicken(int32_t x, int32_t y) { klicken(x, y, app::Maustaste::mbRight); }
  // Press, a move with the button held, release.
  void ziehen(int32_t x1, int32_t y1, int32_t x2, int32_t y2, app::Shiftzustand s = 0) {
    bewegen(x1, y1);
    druecken(x1, y1, app::Maustaste::mbLeft, s);
    bewegen(x2, y2, app::ssLeft);
    loslassen(x2, y2);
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
