#pragma once
// Set-up of the measuring tool tests: the tool environment with snapping off
// (the clicked pixel is the point), a cursor cross that really draws in XOR,
// the dimension style of the tests, and clicks and moves routed by stage the
// way the main window routes them.
#include <cstdint>
#include <string>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/global/wertetexte.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/canvas.h"
#include "snap/wertetexte.h"
#include "tools/messfunktionen.h"
#include "werkzeugtest.h"

namespace kv::test {

struct Messumgebung : Werkzeugumgebung {
  tools::Einheiteneintraege e = tools::messen_eintraege();
  int kreuze = 0;

  explicit Messumgebung(uint16_t code = 301) {
    using namespace kv::global;
    zeigerauswahleinstellungen();
    Fangenaktiv = 0;
    Fangradius = 5;
    Rasteraktiv = 0;
    Winkelraster = 0;
    Laengenraster = 0;
    Strgtaste = 0;
    Funktionscode = code;
    Messfunktionscode = code;
    Messfunktionsfarbe = 0x123456;
    Massfarbe = 0x0000FF;
    Masszahlmanuell = 0;
    Masszahlformat = 2;
    Masseinheit = 1;
    Masszusatzflag = 0;
    Masslinienueberstand = 2;
    Masshilfslinienueberstand = 2;
    Masshilfslinienlaenge = 6;
    Mehrfachmassabstand = 10;
    Mehrfachmasszaehler = 0;
    Winkelsymbolgroesse = 20;
    Kettehorizontal = Kettevertikal = 0;
    Vortextaktiv = Nachtextaktiv = 0;
    Vortext = "ca. ";
    Nachtext = " mm";
    Masstexthoehe = 3.5;
    Massschriftart = "Arial";
    Textbreite = Texthoehe = 0;
    Objektfarbe = 0xFFFFFF;
    Bezugslinie = {};
    core::hauptfenster().fadenkreuzzeichnen = [this](double x, double y) {
      ++kreuze;
      platform::Canvas* c = tools::gummibandleinwand();
      const int32_t px = int32_t(x), py = int32_t(y);
      c->moveTo(px - 4, py);
      c->lineTo(px + 5, py);
      c->moveTo(px, py - 4);
      c->lineTo(px, py + 5);
    };
  }
  ~Messumgebung() { core::hauptfenster().fadenkreuzzeichnen = nullptr; }

  // The variable the dispatcher snaps into at stage s.
  static void stufenpunkt(int s, double x, double y) {
    using namespace kv::global;
    double* p[6][2] = {{nullptr, nullptr},       {&Messpunktx, &Messpunkty}, {&Anfangspunktx, &Anfangspunkty},
                       {&Messpunkt3x, &Messpunkt3y}, {&Messpunkt4x, &Messpunkt4y}, {&Messpunkt5x, &Messpunkt5y}};
    *p[s][0] = x;
    *p[s][1] = y;
  }

  void bewegen(int32_t x, int32_t y) {
    const int s = tools::aktuellestufe();
    if (s >= 1) e.bewegung[size_t(s - 1)](x, y);
  }
  // A move to the point, then the click there.
  void klicken(int32_t x, int32_t y) {
    bewegen(x, y);
    const int s = tools::aktuellestufe();
    if (s < 1) return;
    stufenpunkt(s, x, y);
    e.klick[size_t(s - 1)](x, y);
  }

  // The last entry's dimension record.
  static const core::tmessdaten& letzte() { return core::bemassungssatz(core::Objektanzahl); }
};

// World coordinate of a pixel at the current view.
inline double wx(double px) { return px * global::Zoomfaktor + global::Bildursprungx; }
inline double wy(double py) { return py * global::Zoomfaktor + global::Bildursprungy; }

// A line between two pixel points, part of the drawing.
inline int32_t linieanlegen(double x1, double y1, double x2, double y2) {
  core::linieanlegen(1, 0, x1, y1, x2, y2, 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

// A circle (or an arc from `start` to `ende` degrees) about a pixel point.
inline int32_t kreisanlegen(double mx, double my, double r, float start = 0, float ende = 360, double r2 = 0) {
  core::bogenanlegen(1, 0, mx, my, r, r2 > 0 ? r2 : r, start, ende, 0, 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

// The extent Textbreite of `text` as a value text at the current zoom.
inline int32_t textbreitevon(const std::string& text) {
  const std::string alt = global::Eingabetext;
  global::Eingabetext = text;
  snap::textausdehnungmessen();
  global::Eingabetext = alt;
  return global::Textbreite;
}

}  // namespace kv::test
