#include "app/zeigerauswahl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/auswahlrahmen.h"
#include "app/fenster.h"
#include "app/fadenkreuz.h"
#include "app/fenster_befehle.h"
#include "app/sysdebugger.h"
#include "app/werkzeugeinheiten.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "edit/anwaehlen.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswahlfilter.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"
#include "layers/ebenenschalten.h"
#include "edit/gruppenklammern.h"
#include "edit/markieren.h"
#include "edit/polygonmarkieren.h"
#include "platform/canvas.h"

namespace kv::app {

using namespace kv::global;

namespace {

// The drag or fence in progress.
struct Ziehen {
  int32_t startx = 0, starty = 0;  // press point
  int32_t letztex = 0, letztey = 0;
  bool gezeichnet = false;         // the rubber figure is on the screen
} ziehen;

void gummiband(int32_t x2, int32_t y2, bool rechteck) {
  if (!Fenster) return;
  platform::Canvas& c = Fenster->zeichenflaeche();
  c.setPenMode(platform::PenMode::Xor);
  c.setPenWidth(1);
  c.setPenColor(platform::Color(0xFFFFFF));
  c.setBrushStyle(platform::BrushStyle::Clear);
  if (rechteck) {
    c.rectangle(std::min(ziehen.startx, x2), std::min(ziehen.starty, y2), std::max(ziehen.startx, x2) + 1,
                std::max(ziehen.starty, y2) + 1);
  } else {
    c.moveTo(ziehen.startx, ziehen.starty);
    c.lineTo(x2, y2);
  }
}

void gummibandweg(bool rechteck) {
  if (ziehen.gezeichnet) gummiband(ziehen.letztex, ziehen.letztey, rechteck);
  ziehen.gezeichnet = false;
}

// After a change of the marks: evaluate, show the frame, repaint.
void auswahlzeigen() {
  edit::markierungauswerten();
  if (!Fenster) return;
  if (Markierungaktiv == 1 && Zoomfaktor > 0) {
    Auswahlrahmen = markierungspixelrahmen();
    Rahmensichtbar = 1;
  }
  Fenster->Figurzeichnen();
  if (Markierungaktiv == 1) Fenster->rahmenzeichnen();
}

void allesaufheben() {
  if (Fenster) Fenster->rahmenloeschen();
  edit::markierungaufheben();
}

}  // namespace

void rahmenauswahl(double x1, double y1, double x2, double y2) {
  if (Umschalttaste == 0) {
    std::fill(core::Markiert.begin(), core::Markiert.end(), uint8_t(0));
    std::fill(core::Rahmenmarkiert.begin(), core::Rahmenmarkiert.end(), uint8_t(0));
  }
  const double z = Zoomfaktor > 0 ? Zoomfaktor : 1;
  AufgezogenerRahmen = {std::min(x1, x2) * z + Bildursprungx, std::min(y1, y2) * z + Bildursprungy,
                        std::max(x1, x2) * z + Bildursprungx, std::max(y1, y2) * z + Bildursprungy};
  if (x2 > x1) {
    edit::fenstermarkieren(x1, y1, x2, y2);
  } else {
    struct Zurueck {
      ~Zurueck() { Kreuzendaktiv = 0; }
    } zurueck;
    Kreuzendaktiv = 1;
    edit::fenstermarkieren(x1, y1, x2, y2);
    edit::kreuzendmarkieren(x1, y1, x2, y2);
  }
  auswahlzeigen();
}

void zeigerklick(int32_t X, int32_t Y) {
  if (Umschalttaste == 0 && (Markierungaktiv == 1 || Einzelobjektaktiv == 1 || Bereichsfunktionen == 1))
    allesaufheben();
  Gruppeninnenauswahl = Umschalttaste;
  int32_t e = 0;
  edit::objektanwaehlen(X, Y, e);
  Gruppeninnenauswahl = 0;
  if (Bereichsfunktionen == 1) return;  // a dimension's value text was grabbed
  if (e > 0) {
    auswahlzeigen();
    return;
  }
  // Empty space: a frame may be dragged from here.
  ziehen = Ziehen{X, Y, X, Y, false};
  Nachklickbewegt = 0;
  Klick1 = 0;
  Klick2 = 1;
  if (Umschalttaste == 0 && Markierungaktiv == 0) allesaufheben();
}

void zeigerrahmenbewegung(int32_t X, int32_t Y) {
  if (Klick2 != 1) return;
  gummibandweg(true);
  if (std::abs(X - ziehen.startx) < 2 && std::abs(Y - ziehen.starty) < 2) return;
  Nachklickbewegt = 1;
  ziehen.letztex = X;
  ziehen.letztey = Y;
  gummiband(X, Y, true);
  ziehen.gezeichnet = true;
}

void zeigerloslassen(int32_t X, int32_t Y) {
  gummibandweg(true);
  Klick1 = 1;
  Klick2 = 0;
  if (Nachklickbewegt != 1) return;
  Nachklickbewegt = 0;
  rahmenauswahl(ziehen.startx, ziehen.starty, X, Y);
}

void zaunklick(int32_t X, int32_t Y) {
  const int32_t n = core::Punktanzahl;
  const bool geschlossen =
      n >= 3 && std::abs(X - core::Punktx[1]) <= Fangradius && std::abs(Y - core::Punkty[1]) <= Fangradius;
  gummibandweg(false);
  if (geschlossen) {
    zaunschliessen();
    return;
  }
  if (n >= core::Punktlistenmaximum) return;
  if (n > 0 && Fenster) {  // the finished edge stays on the screen
    ziehen.startx = int32_t(core::Punktx[size_t(n)]);
    ziehen.starty = int32_t(core::Punkty[size_t(n)]);
    gummiband(X, Y, false);
  }
  core::Punktanzahl = uint16_t(n + 1);
  core::Punktx[size_t(n + 1)] = X;
  core::Punkty[size_t(n + 1)] = Y;
  ziehen = Ziehen{X, Y, X, Y, false};
  Klick1 = 0;
  Klick2 = 1;
}

void polygonauswahlstarten(uint8_t erweitern) {
  gummibandweg(false);
  Polygonauswahlerweitern = erweitern;
  core::Punktanzahl = 0;
  Funktionscode = 139;
  Klick1 = 1;
  Klick2 = 0;
}

void zaunbewegung(int32_t X, int32_t Y) {
  if (core::Punktanzahl < 1) return;
  gummibandweg(false);
  ziehen.letztex = X;
  ziehen.letztey = Y;
  gummiband(X, Y, false);
  ziehen.gezeichnet = true;
}

void zaunschliessen() {
  gummibandweg(false);
  const int32_t n = core::Punktanzahl;
  if (n >= 3) {
    if (Umschalttaste == 0 && Polygonauswahlerweitern == 0) {
      std::fill(core::Markiert.begin(), core::Markiert.end(), uint8_t(0));
      std::fill(core::Rahmenmarkiert.begin(), core::Rahmenmarkiert.end(), uint8_t(0));
    }
    const double z = Zoomfaktor > 0 ? Zoomfaktor : 1;
    AufgezogenerRahmen = {core::Punktx[1] * z + Bildursprungx, core::Punkty[1] * z + Bildursprungy,
                          core::Punktx[2] * z + Bildursprungx, core::Punkty[2] * z + Bildursprungy};
    edit::polygonmarkieren(core::Punktx[1], core::Punkty[1], core::Punktx[2], core::Punkty[2]);
    core::Punktanzahl = 0;
    auswahlzeigen();
  }
  core::Punktanzahl = 0;
  Funktionscode = 100;
  Klick1 = 1;
  Klick2 = 0;
}

void auswahlinstallieren() {
  core::markierungauswertendienst = [] { edit::markierungauswerten(); };
  core::bereichsbefehledeaktivieren = [] {
    if (!Fenster) return;
    Fenster->bereichsfunktionen_inaktiv();
    Fenster->bitmapfunktionen_inaktiv();
  };
  core::punktmarkenloeschen = [] {
    if (Fenster) punktmarkenloeschen(Fenster->bereich);
  };
  edit::rahmenloeschen = [] {
    if (Fenster) Fenster->rahmenloeschen();
  };

  edit::Auswahldienste& a = edit::auswahldienste();
  a.bereichsfunktionen_aktiv = [] {
    if (Fenster) Fenster->bereichsfunktionen_aktiv();
  };
  a.bitmapfunktionen_inaktiv = [] {
    if (Fenster) Fenster->bitmapfunktionen_inaktiv();
  };
  a.objektzeichnen = [](int32_t i) {
    if (Fenster) Fenster->objektzeichnen(i, 0);
  };
  a.Figurzeichnen = [] {
    if (Fenster) Fenster->Figurzeichnen();
  };
  a.rahmenzeichnen = [] {
    if (Fenster) Fenster->rahmenzeichnen();
  };
  a.clr = [] {
    if (Fenster) Fenster->clr();
  };
  a.fadenkreuzzeichnen = [](double x, double y) {
    if (Fenster) fadenkreuzzeichnen(Fenster->bereich, x, y);
  };
  a.pfeilaktiv = [] {
    if (Fenster) Fenster->pfeilaktiv();
  };
  // a click on an object of another layer or sub-layer activates it
  a.Planteilaktivierenklick = [](uint8_t ebene) { layers::Planteilaktivierenklick(ebene); };
  a.folieaktivierenKlick = [](uint8_t folie) { layers::folieaktivierenKlick(folie); };

  Fensterdienste& f = fensterdienste();
  f.objektanwaehlen = [](int32_t X, int32_t Y) {
    int32_t e = 0;
    edit::objektanwaehlen(X, Y, e);
    return e;
  };
  f.umgebendegruppemarkieren = [](int32_t ab) {
    int32_t anfang = 0;
    edit::umgebendegruppemarkieren(ab, 1, anfang, 1);
  };
  f.objektgrenzenberechnen = [] { edit::objektgrenzenberechnen(); };
  f.markierungzuruecksetzen = [] { edit::markierungzuruecksetzen(); };
  sysdebuggerdienste().objektwaehlbar = [](int32_t i, int32_t tiefe) { return edit::objektwaehlbar(i, tiefe); };

  Werkzeugeintraege& p = werkzeugeintraege(Werkzeugeinheit::pfeil);
  p.klick[0] = [](int32_t X, int32_t Y) {
    if (Funktionscode == 100) zeigerklick(X, Y);
    else if (Funktionscode == 139) zaunklick(X, Y);
  };
  p.klick[1] = [](int32_t X, int32_t Y) {
    if (Funktionscode == 100) zeigerloslassen(X, Y);
    else if (Funktionscode == 139) zaunklick(X, Y);
  };
  p.bewegung[1] = [](int32_t X, int32_t Y) {
    if (Funktionscode == 100) zeigerrahmenbewegung(X, Y);
    else if (Funktionscode == 139) zaunbewegung(X, Y);
  };
  p.abbruch = [] {
    if (Funktionscode == 139) zaunschliessen();
  };
}

}  // namespace kv::app
