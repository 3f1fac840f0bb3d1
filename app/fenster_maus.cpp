// Main window: the drawing area's mouse input. The handlers route clicks and
// moves by tool code and click stage to the tool units
// (app/werkzeugeinheiten.h); freehand tracing and middle-button panning are
// done here.
#include "app/fenster_maus.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/fadenkreuz.h"
#include "app/fenster.h"
#include "app/einstellungenladen.h"
#include "core/fenster_dienste.h"
#include "app/werkzeugeinheiten.h"
#include "app/zoom.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "core/objektdaten.h"
#include "platform/ereignisse.h"
#include "platform/system.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using core::Punktanzahl;
using core::Punktx;
using core::Punkty;

Mausdienste& mausdienste() {
  static Mausdienste d;
  return d;
}

bool freihandknick(double x1, double y1, double x2, double y2, double x3, double y3) {
  float a = 0, b = 0;
  core::winkelberechnen(x1, y1, x2, y2, a);
  core::winkelberechnen(x2, y2, x3, y3, b);
  double d = std::fabs(double(a) - double(b));
  d = std::fmod(d, 360.0);
  if (d > 180) d = 360 - d;  // 359 and 1 degrees differ by 2
  return d > 3;
}

bool blattrandband(int32_t x, int32_t y, int32_t L, int32_t T, int32_t R, int32_t B) {
  const auto nahe = [](int32_t v, int32_t kante) { return v > kante - 2 && v < kante + 2; };
  if (nahe(x, L) && y > T - 2 && y < B + 2) return true;
  if (nahe(x, R) && y > T && y < B) return true;
  if ((nahe(y, T) || nahe(y, B)) && x > L && x < R) return true;
  return false;
}

namespace {

int32_t runden(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}

int32_t betragticks() {
  const uint32_t t = mausdienste().tickzahl ? mausdienste().tickzahl() : platform::tickCount();
  return int32_t(std::llabs(int64_t(int32_t(t))));
}

// Between two looks at the button while waiting for a double click: on the
// real clock the wait sleeps a millisecond instead of spinning a processor
// (the button's state cannot change faster than the window's events come).
void tastewarten() {
  if (!mausdienste().tickzahl) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool linketastegedrueckt() {
  const int16_t s = mausdienste().tastenzustand ? mausdienste().tastenzustand(platform::vk::LBUTTON)
                                                : platform::asyncKeyState(platform::vk::LBUTTON);
  return (uint16_t(s) & 0x8000) != 0;
}

// A control counts as shown only once it exists and is visible.
bool sichtbar(const core::Steuerelemente& el, const std::string& name) {
  const core::Steuerelement* e = el.finden(name);
  return e && e->Visible;
}

// The active layer or its active sub-layer is protected and protected layers take no input.
bool geschuetzt() {
  if (Schutznichtzeichnen != 1) return false;
  return Planteilschutz[aktuellesPlanteil] != 0 || Folienschutz[aktuellesPlanteil][aktuelleFolie] != 0;
}

// Stage = the first of Klick1 .. Klick5 that is set; 0 for none.
int aktuellestufe() {
  if (Klick1 == 1) return 1;
  if (Klick2 == 1) return 2;
  if (Klick3 == 1) return 3;
  if (Klick4 == 1) return 4;
  if (Klick5 == 1) return 5;
  return 0;
}

bool messcode(uint16_t code) { return code >= 300 && code <= 399; }

// The stage's exchange point (codes outside 300-399) or measuring point.
void stufenpunkt(int stufe, uint16_t code, double*& px, double*& py) {
  if (messcode(code)) {
    switch (stufe) {
      case 1: px = &Messpunktx; py = &Messpunkty; return;
      case 2: px = &Anfangspunktx; py = &Anfangspunkty; return;
      case 3: px = &Messpunkt3x; py = &Messpunkt3y; return;
      case 4: px = &Messpunkt4x; py = &Messpunkt4y; return;
      default: px = &Messpunkt5x; py = &Messpunkt5y; return;
    }
  }
  switch (stufe) {
    case 1: px = &Punkt1x; py = &Punkt1y; return;
    case 2: px = &Punkt2x; py = &Punkt2y; return;
    case 3: px = &Punkt3x; py = &Punkt3y; return;
    case 4: px = &Punkt4x; py = &Punkt4y; return;
    default: px = py = nullptr; return;  // stage 5 belongs to the measuring tools only
  }
}

void xorstift(platform::Canvas& c) {
  c.setPenMode(platform::PenMode::Xor);
  c.setPenWidth(1);
  c.setBrushStyle(platform::BrushStyle::Clear);
}

// Freehand pen: round(width of the drawing pen / Zoomfaktor) pixels, copy mode.
void freihandstift(platform::Canvas& c, platform::Color farbe) {
  const int stift = std::clamp<int>(Zeichenstift, 0, int(Stiftbreite.size()) - 1);
  const int32_t breite = core::zoomgueltig() ? runden(core::pixellaenge(Stiftbreite[size_t(stift)])) : 1;
  c.setPenColor(farbe);
  c.setPenWidth(std::max<int32_t>(breite, 1));
  c.setPenMode(platform::PenMode::Copy);
}

platform::Point punkt(int32_t k) { return {runden(Punktx[size_t(k)]), runden(Punkty[size_t(k)])}; }

}  // namespace

// The focus moves to the option field in use (committing a pending edit),
// then to the form.
static void optionsfokus(TFenster& f) {
  if (sichtbar(f.el, "Linienpanel") && sichtbar(f.el, "ComboBox6"))
    f.fokussieren("ComboBox6");
  else if (!sichtbar(f.el, "Messen1panel") && sichtbar(f.el, "Textpanel"))
    f.fokussieren("FontlistCL");
}

// Input is refused during long operations, before the application settled
// and while a typed point is fixed.
static bool eingabeabgewiesen(const TFenster& f) {
  return sichtbar(f.el, "Fortschrittsanzeige") || Punktfixiert == 1 || Beschaeftigt == 1 || Bereit != 1;
}

void TFenster::ZeichenflaecheMouseDown(Maustaste Button, Shiftzustand Shift, int32_t X, int32_t Y) {
  try {
    Tastensperre = 0;
    const uint16_t code = Funktionscode;

    // Freehand start; not on a protected layer nor while input is refused,
    // or the stroke would become an object there.
    if ((code == 40 || code == 41) && Button == Maustaste::mbLeft && !geschuetzt() &&
        !sichtbar(el, "Fortschrittsanzeige") && Beschaeftigt == 0 && Bereit == 1) {
      platform::Canvas& c = zeichenflaeche();
      freihandstift(c, platform::Color(0x8000));
      Punktanzahl = 1;
      Punktx[1] = X;
      Punkty[1] = Y;
      Freihandaktiv = 1;
      c.moveTo(X, Y);
    }

    Gruppeneinzelwahl = 0;
    Timer6.setEnabled(true);
    Befehlsstatusfaellig = 1;

    if (geschuetzt()) return;

    Umschalttaste = 0;
    Strgtaste = 0;
    Alttaste = 0;
    // the keys held, whether or not the press is the second of a double click
    const Shiftzustand tasten = Shiftzustand(Shift & ~ssDouble);
    if (tasten == (ssShift | ssLeft)) Umschalttaste = 1;
    if (tasten == (ssCtrl | ssLeft)) Strgtaste = 1;
    if (tasten == (ssAlt | ssLeft) || tasten == (ssAlt | ssCtrl | ssLeft)) Alttaste = 1;
    Trefferanzahl = 1;

    optionsfokus(*this);
    setdummyfocus();

    if (Button == Maustaste::mbMiddle) {
      Panaktiv = 1;
      pantimer.setEnabled(true);
      Panstartx = X;
      Panstarty = Y;
      Pandruckx = X;
      Pandrucky = Y;
    }

    Zeichnensperre = 0;
    if (aktuellesPlanteil == 0) return;

    // Refused input never reaches the double-click path either.
    if (eingabeabgewiesen(*this)) return;

    // Double click of the pointer tool: a press the window system reports as
    // the second of a double click; otherwise the left button comes up within
    // 150 ms and goes down again within 250 ms.
    if (code == 100 && Dateizugriff == 0 && Button == Maustaste::mbLeft) {
      bool doppelklick = (Shift & ssDouble) != 0;
      const int32_t t0 = betragticks();
      bool oben = false;
      while (!doppelklick && betragticks() - t0 < 150) {
        if (!linketastegedrueckt()) {
          oben = true;
          break;
        }
        tastewarten();
      }
      if (oben) {
        const int32_t t1 = betragticks();
        while (betragticks() - t1 < 250) {
          if (linketastegedrueckt()) {
            doppelklick = true;
            break;
          }
          tastewarten();
        }
      }
      if (doppelklick) {
        clr();
        if (Markierungaktiv == 1) {
          rahmenloeschen();
          core::markierungaufheben();
        }
        if (Einzelobjektaktiv == 1) {
          core::dienstaufrufen(core::fensterdienste().objektgrenzenberechnen);
          Markierungaktiv = 1;
          core::markierungaufheben();
        }
        Ankerx = -1;
        Ankery = -1;
        Funktionscode = 120;
        Bereichsfunktionen = 0;
        if (Umschalttaste == 1) Gruppeneinzelwahl = 1;
        // The pick runs with code 120; whatever happens, the pointer tool comes back.
        struct Zurueck {
          ~Zurueck() {
            Gruppeneinzelwahl = 0;
            if (Funktionscode == 120) Funktionscode = 100;
          }
        } zurueck;
        werkzeugklick(1, 120, X, Y);
        return;
      }
    }

    if (Button != Maustaste::mbLeft && Button != Maustaste::mbRight) return;
    if (code == 600 || code == 608 || code == 609 || code == 610) return;

    if (Button == Maustaste::mbRight) {
      if (Klick1 != 1) {
        werkzeugabbruch(code);
        return;
      }
      platform::Canvas& c = zeichenflaeche();
      struct Stiftzurueck {
        platform::Canvas& c;
        ~Stiftzurueck() { xorstift(c); }
      } stiftzurueck{c};
      clr();
      Ankerx = -1;
      Ankery = -1;
      if (Punktmarkensichtbar == 1) {
        core::dienstaufrufen(core::fensterdienste().objektgrenzenberechnen);
        if (core::zoomgueltig()) {
          Auswahlrahmen = {runden(core::pixellaenge(Rahmenlinks)) - 10, runden(core::pixellaenge(Rahmenunten)) - 10,
                           runden(core::pixellaenge(Rahmenrechts)) + 10, runden(core::pixellaenge(Rahmenoben)) + 10};
          Rahmensichtbar = 1;
        }
      }
      if (code == 132 || code == 134) {
        auto e = werkzeugeintraege(Werkzeugeinheit::pfeil).abbruch;
        if (e) e();
      } else if (code == 39) {
        auto e = werkzeugeintraege(Werkzeugeinheit::zeichnen).abbruch;
        if (e) e();
      } else if (code == 101 && Werkzeugauswahlanzahl > 0) {
        // the right button completes the multiple pick
        auto e = werkzeugeintraege(Werkzeugeinheit::werkzeug).klick[1];
        if (e) e(X, Y);
      } else {
        toolboxcursor();
        if (Markierungaktiv != 1 && Punktmarkensichtbar != 1) {
          core::markierungaufheben();
          aktuellesObjekt = core::fensterdienste().objektanwaehlen ? core::fensterdienste().objektanwaehlen(X, Y) : 0;
          const bool gueltig = aktuellesObjekt > 0 && aktuellesObjekt <= core::Eintraganzahl;
          if (gueltig) core::setzemarkierung(aktuellesObjekt, 1);
          const uint8_t art = gueltig ? core::holeobjektart(aktuellesObjekt) : 0;
          if (art == core::artGruppenanfang) {
            core::dienstaufrufen(core::fensterdienste().umgebendegruppemarkieren, aktuellesObjekt + 1);
            Figurzeichnen();
          }
          if (art == 1 || art == 3 || art == 4 || art == 5 || art == 7 || art == 16 || art == 38) {
            core::dienstaufrufen(core::fensterdienste().einzelobjektgriffe);
            Markierungaktiv = 0;
            Punktmarkensichtbar = 1;
            core::dienstaufrufen(core::fensterdienste().ToolButton158Click);
            pfeilaktiv();
          } else {
            edit::markierungauswerten();
            rahmenzeichnen();
          }
        }
        const bool mitobjekt = (aktuellesObjekt != 0 || Markierungaktiv == 1) && Teilverschieben == 0;
        Punkt1x = X;
        Punkt1y = Y;
        if (mitobjekt) kontextmenuanpassen();
        Kontextmenuklick = 1;
        const bool fadenkreuz = Fadenkreuzan == 1;
        if (fadenkreuz) cursorclip(0);
        const auto ursprung = zeichenflaechenursprung();
        if (ansicht.kontextmenu)
          ansicht.kontextmenu(mitobjekt ? "Kontextmenu" : "Kontextmenu2", ursprung[0] + X, ursprung[1] + Y);
        if (fadenkreuz) cursorclip(1);
      }
      return;
    }

    // Left button: the click that closed a context menu or left the overview is consumed.
    if (Kontextmenuklick == 1) {
      Kontextmenuklick = 0;
      return;
    }
    if (Uebersichtklick == 1) {
      Uebersichtklick = 0;
      return;
    }

    const int stufe = aktuellestufe();
    if (stufe == 0) return;

    double* px = nullptr;
    double* py = nullptr;
    stufenpunkt(stufe, code, px, py);
    // Snap search, unless one runs already (a nested mouse-down) or it is switched off.
    if (px && Fangsuche == 1) {
      struct Fangzurueck {
        ~Fangzurueck() { Fangsuche = 1; }
      } fangzurueck;
      Fangsuche = 0;
      // The measuring tools keep their points of stages 2 to 4 in world units
      // after a move; the search starts from the mouse there.
      const bool maus = messcode(code) && stufe >= 2 && stufe <= 4;
      const int32_t sx = maus ? X : runden(*px), sy = maus ? Y : runden(*py);
      if (core::fensterdienste().fangpunktsuchen) core::fensterdienste().fangpunktsuchen(sx, sy, *px, *py);
    }

    // The click-point cross: erase the old one, move the input point, draw it.
    klickpunktzeichnen(bereich);
    const double ox = core::ursprungpixelx();
    const double oy = core::ursprungpixely();
    bool zeichnen = true;
    if (stufe == 1 && (code == 130 || code == 140 || code == 141)) {
      zeichnen = code != 130;  // the old input point stays
    } else if (px) {
      Eingabepunktx = *px + ox;
      Eingabepunkty = *py + oy;
    }
    if (zeichnen) klickpunktzeichnen(bereich);

    werkzeugklick(stufe, code, X, Y);
    // An open coordinate panel follows the stage the click led to; a
    // relative input starts at the clicked point.
    if (Tastaturklick == 0 && sichtbar(el, "Koordinateneingabe"))
      core::dienstaufrufen(core::fensterdienste().koordinateneingabeeinrichten);
  } catch (...) {
    // A fault of a tool ends the click without a word; a change it left
    // half done must not damage the drawing unnoticed.
    core::datenstrukturpruefen();
  }
}

void TFenster::ZeichenflaecheMouseMove(Shiftzustand Shift, int32_t X, int32_t Y) {
  try {
    const uint16_t code = Funktionscode;

    // Freehand trace: a new vertex where the stroke turns, else the last point slides.
    if ((code == 40 || code == 41) && Freihandaktiv == 1 && Punktanzahl >= 1) {
      int32_t n = Punktanzahl;
      if (X != Punktx[size_t(n)] || Y != Punkty[size_t(n)]) {
        if ((n < 2 || freihandknick(Punktx[size_t(n - 1)], Punkty[size_t(n - 1)], Punktx[size_t(n)],
                                    Punkty[size_t(n)], X, Y)) &&
            n < core::Punktlistenmaximum)
          ++n;
        Punktanzahl = uint16_t(n);
        Punktx[size_t(n)] = X;
        Punkty[size_t(n)] = Y;
        platform::Canvas& c = zeichenflaeche();
        const platform::Color farbe = platform::Color(code == 40 ? Zeichenfarbe : Zweitfarbe);
        freihandstift(c, farbe);
        c.lineTo(X, Y);
        if (code == 41 && n > 1) {
          c.setBrush(platform::Brush{platform::Color(Zweitfarbe), platform::BrushStyle::Solid, nullptr});
          const platform::Point dreieck[3] = {punkt(n - 1), punkt(n), punkt(1)};
          c.polygon(dreieck, 3);
        }
        c.moveTo(X, Y);
      }
    }

    if (Befehlsstatusfaellig == 0) Timer6.setEnabled(false);

    // Middle-button panning: the bars follow the mouse.
    if (Panaktiv == 1) {
      Panletztx = X;
      Panletzty = Y;
      if (X == Panstartx && Y == Panstarty) return;
      hscrollbarsetzen(zoom, zoom.hscrollbar.Position - runden(core::weltlaenge(X - Panstartx)));
      vscrollbarsetzen(zoom, zoom.vscrollbar.Position - runden(core::weltlaenge(Y - Panstarty)));
      Bewegungssperre = 1;
      Panstartx = X;
      Panstarty = Y;
      return;
    }

    if (code == 608 || code == 609 || code == 610) return;
    if (X < 1 || X > ClientWidth() - 1 || Y < 1 || Y > ClientHeight() - 1) return;

    // A symbol chosen in the symbol list is dragged onto the drawing.
    if (!Symbolziehen.empty()) {
      if ((Shift & (ssLeft | ssRight)) != 0) {
        Ziehundoschritt = core::Undoschritt;
        Ziehredoschritt = core::Redoschritt;
        clr();
        Ablagemodus = 1;
        symbolziehenstarten();
        Klick1 = 0;
        Klick2 = 1;
        Ankerx = -1;
        Ankery = -1;
        Funktionscode = 119;
        Symbolziehenaktiv = 1;
        optionsfokus(*this);
      }
      optionsfokus(*this);
      Symbolziehen.clear();
      setdummyfocus();
      return;
    }

    // Cursor of the drawing area.
    platform::CursorId cursor = platform::crArrow;
    const platform::CursorId formular = ansicht.formularcursor ? ansicht.formularcursor() : platform::crDefault;
    if (formular == platform::crHelp || formular == platform::crHourGlass) {
      cursor = formular;
    } else if (Punktfixiert == 1) {
      cursor = platform::crNo;
    } else if (code == 107) {
      cursor = Zoomfenstercursor;
    } else if (Layoutansicht == 1 && code == 100 && core::zoomgueltig()) {
      const int32_t L = runden(core::pixelx(Blattx));
      const int32_t T = runden(core::pixely(Blatty));
      const int32_t R = runden(core::pixelx(double(Blattx) + Blattbreite));
      const int32_t B = runden(core::pixely(double(Blatty) + Blatthoehe));
      if (blattrandband(X, Y, L, T, R, B)) {
        cursor = Blattrandcursor;
      } else if (Blattrandmodus == 1) {
        Blattrandmodus = 0;
        pfeilaktiv();
      }
    }
    if (cursor != Zeichenflaechencursorstand) {
      Zeichenflaechencursorstand = cursor;
      if (ansicht.zeichenflaechencursor) ansicht.zeichenflaechencursor(cursor);
      if (mausdienste().cursorauffrischen) {
        mausdienste().cursorauffrischen();
      } else {
        const auto p = platform::cursorPos();
        platform::setCursorPos(p[0], p[1]);
      }
    }

    if (aktuellesPlanteil == 0) return;
    const bool punktfest = std::any_of(Punktfest.begin(), Punktfest.end(), [](uint8_t v) { return v != 0; });
    if (Bereit == 1 && !punktfest && Zahlfeldaktiv == 0) setdummyfocus();
    Mausx = X;
    Mausy = Y;

    if (geschuetzt() || sichtbar(el, "Fortschrittsanzeige") || Druckjobaktiv == 1 || Bewegungssperre == 1 ||
        Punktfixiert == 1 || Beschaeftigt == 1 || Bereit != 1 || Makrobefehlaktiv == 1)
      return;

    const int stufe = aktuellestufe();
    if (stufe == 0) return;
    if (stufe == 1) {
      const bool behalten = code == 100 || code == 107 || code == 109 || code == 132 || code == 134 ||
                            code == 142 || (code >= 600 && code <= 602) || code == 604 || code == 605;
      if (Markierungaktiv == 1 && !behalten && Makrorahmenmodus == 0 &&
          !(code == 139 && Polygonauswahlerweitern == 1)) {
        core::markierungaufheben();
        rahmenloeschen();
        Ankerx = -1;
        Ankery = -1;
      }
      if (!werkzeugbewegung(1, code, X, Y)) {
        Punkt1x = X;
        Punkt1y = Y;
        koordinaten();
      }
      return;
    }
    werkzeugbewegung(stufe, code, X, Y);
  } catch (...) {
    // A fault of a tool ends the move without a word; the structure check
    // catches a change it left half done.
    core::datenstrukturpruefen();
  }
}

static void mausloslassen(TFenster& f, Maustaste Button, int32_t X, int32_t Y);

void TFenster::ZeichenflaecheMouseUp(Maustaste Button, Shiftzustand /*Shift*/, int32_t X, int32_t Y) {
  try {
    mausloslassen(*this, Button, X, Y);
  } catch (...) {
    // a fault of a tool ends the release; panning ends in any case
    Panaktiv = 0;
    pantimer.setEnabled(false);
  }
}

// The release proper (the handler guards it).
static void mausloslassen(TFenster& f, Maustaste Button, int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;

  // Freehand end: the traced points become a polygon or a spline.
  if ((code == 40 || code == 41) && Freihandaktiv == 1) {
    struct Ende {
      ~Ende() { Freihandaktiv = 0; }
    } ende;
    int32_t n = Punktanzahl;
    if (n >= 1 && (X != Punktx[size_t(n)] || Y != Punkty[size_t(n)]) && n < core::Punktlistenmaximum) {
      ++n;
      Punktanzahl = uint16_t(n);
      Punktx[size_t(n)] = X;
      Punkty[size_t(n)] = Y;
      platform::Canvas& c = f.zeichenflaeche();
      freihandstift(c, platform::Color(code == 40 ? Zeichenfarbe : Zweitfarbe));
      c.lineTo(X, Y);
    }
    if (n > 1) {
      const int16_t stil = Zeichenlinienstil;
      const int8_t stift = Zeichenstift;
      struct Stilzurueck {
        int16_t stil;
        int8_t stift;
        ~Stilzurueck() {
          Zeichenlinienstil = stil;
          Zeichenstift = stift;
        }
      } stilzurueck{stil, stift};
      Zeichenlinienstil = code == 40 ? 1 : -1;
      core::undoschrittanlegen();
      const int32_t vorher = core::Objektanzahl;
      const int32_t farbe = code == 40 ? Zeichenfarbe : Zweitfarbe;
      const bool glaetten = f.el(code == 40 ? "CheckBox32" : "CheckBox33").Checked;
      if (glaetten)
        core::splineanlegen(farbe, 0);
      else
        core::polygonanlegen(farbe, 0);
      const int32_t neu = core::Objektanzahl;
      if (neu > vorher) {
        if (code == 41) {
          if (Fuellart == 2 || Fuellart == 3) {
            core::setzeschraffur(neu, mausdienste().aktuelleschraffur ? mausdienste().aktuelleschraffur() : "");
            float drehung = 0;
            try {
              std::string t = f.el("SpinEdit4").Text;
              std::replace(t.begin(), t.end(), ',', '.');
              size_t gelesen = 0;
              drehung = std::stof(t, &gelesen);
              if (gelesen != t.size() || !std::isfinite(drehung)) drehung = 0;
            } catch (...) {
              drehung = 0;
            }
            core::setzeschraffurdrehung(neu, drehung);
          }
          core::setzerand(neu, (Fuellart == 2 || Fuellart == 4 || Fuellart == 6) ? 1 : 0);
          uint8_t transparenz = 0;
          if (Fuellartmodus == 3)
            transparenz = uint8_t(std::clamp(runden(256 - f.el("TrackBar1").Position * 12.75), 0, 255));
          core::setzetransparenz(neu, transparenz);
          core::dienstaufrufen(core::fensterdienste().texturzuweisen);
          core::setzerandfarbe(neu, Zeichenfarbe);
        }
        core::setzemarkierung(neu, 0);
        core::setzemarkierung2(neu, 0);
        core::setzeerstellstempel(neu, core::Undoschritt);
        core::setzesicherungsstempel(neu, 0);
        f.objektzeichnen(neu, 1);
      }
    }
  }

  Panaktiv = 0;
  f.pantimer.setEnabled(false);

  // Middle click while a macro waits: it resumes (a click that moved pans instead).
  if (code == 39 && Button == Maustaste::mbMiddle && std::abs(X - Pandruckx) < 2 && std::abs(Y - Pandrucky) < 2) {
    Klick1 = 1;
    Mausknopfwert = 3;
    Cursorergebnis = 3;
    if (mausdienste().makropickmodus && mausdienste().makropickmodus()) aktuellesObjekt = 0;
    if (Makrolaeuft == 1)
      core::dienstaufrufen(core::fensterdienste().makrofortsetzen);
    else
      core::dienstaufrufen(core::fensterdienste().makroeditorzeigen);
    Klick2 = 0;
  }

  // Drags of the second stage end with the release; not inside a long operation.
  if (aktuellesPlanteil != 0 && Klick2 == 1 && Beschaeftigt == 0 && !sichtbar(f.el, "Fortschrittsanzeige")) {
    const uint16_t c = Funktionscode;
    Werkzeugeintraege& pfeil = werkzeugeintraege(Werkzeugeinheit::pfeil);
    if (c == 100 || c == 606 || c == 107) {
      auto e = pfeil.klick[1];
      if (e) e(X, Y);
    } else if (c == 316 && Messziehen == 1) {
      Werkzeugeintraege& messen = werkzeugeintraege(Werkzeugeinheit::messen);
      if (Nachklickbewegt == 1) {
        auto e = messen.klick[2];
        if (e) e(X, Y);
      } else {
        auto e = messen.abbruch;
        if (e) e();
      }
    } else if (c >= 110 && c <= 119) {
      if (Nachklickbewegt == 1) {
        klickpunktzeichnen(f.bereich);
        Eingabepunktx = Punkt2x + core::ursprungpixelx();
        Eingabepunkty = Punkt2y + core::ursprungpixely();
        klickpunktzeichnen(f.bereich);
        auto e = pfeil.klick[1];
        if (e) e(X, Y);
      } else {
        auto e = pfeil.abbruch;
        if (e) e();
      }
    }
  }
}

void TFenster::FormMouseMove() {}

void TFenster::clr() {
  if (Textobjekt != 0) return;  // a text is being edited in place
  try {
    Blinkstopp = 1;
    werkzeugclr(Funktionscode);
    Punktfest.fill(0);
    Ankerx = -1;
    Ankery = -1;
    if (Bereichsfunktionen == 1 && Tastaturklick == 0) {
      if (Auswahlbehalten == 0) {
        rahmenloeschen();
        core::markierungaufheben();
      }
      Bereichsfunktionen = 0;
      Markierungunterdrueckt = 0;
    }
  } catch (...) {
    core::datenstrukturpruefen();
  }
}

}  // namespace kv::app
