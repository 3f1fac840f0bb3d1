#pragma once
// Shared set-up of the tests of the tools that work in click stages (the
// construction and the measuring tools): snapping off, so that the clicked
// pixel is the point; a cursor cross that really draws in XOR on the rubber
// band canvas; objects placed at pixel points; and the world coordinates of a
// pixel at the current view.
#include <cstdint>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/canvas.h"
#include "tools/werkzeugrahmen.h"
#include "testansichten.h"
#include "werkzeugtest.h"

namespace kv::test {

// Snapping, raster and angle steps off, no Ctrl key held, tool code `code`;
// the globals it sets are kept in `s` first.
inline void stufenwerkzeugsetzen(uint16_t code, Globalsicherung& s) {
  using namespace kv::global;
  s.sichern(Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Strgtaste);
  zeigerauswahleinstellungen(s);
  Fangenaktiv = 0;
  Fangradius = 5;
  Rasteraktiv = 0;
  Winkelraster = 0;
  Laengenraster = 0;
  Strgtaste = 0;
  Funktionscode = code;
}

// The cursor cross as the drawing area draws it: nine pixels each way, XOR.
inline void fadenkreuzxor(double x, double y) {
  platform::Canvas* c = tools::gummibandleinwand();
  const int32_t px = int32_t(x), py = int32_t(y);
  c->moveTo(px - 4, py);
  c->lineTo(px + 5, py);
  c->moveTo(px, py - 4);
  c->lineTo(px, py + 5);
}

// World coordinate of a pixel at the current view.
inline double wx(double px) { return px * global::Zoomfaktor + global::Bildursprungx; }
inline double wy(double py) { return py * global::Zoomfaktor + global::Bildursprungy; }

// A line between two pixel points, part of the drawing.
inline int32_t linieanlegen(double x1, double y1, double x2, double y2) {
  core::linieanlegen(1, 0, x1, y1, x2, y2, 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

// A circle (or an arc from `start` to `ende` degrees) about a pixel point,
// part of the drawing.
inline int32_t kreisanlegen(double mx, double my, double r, float start = 0, float ende = 360, double r2 = 0) {
  core::bogenanlegen(1, 0, mx, my, r, r2 > 0 ? r2 : r, start, ende, 0, 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

// An L-shaped polygon of the pixel points (100, 200), (300, 200) and
// (300, 50), part of the drawing: two edges at a right angle.
inline int32_t winkelpolygonanlegen() {
  core::Punktanzahl = 3;
  core::Punktx[1] = 100, core::Punkty[1] = 200;
  core::Punktx[2] = 300, core::Punkty[2] = 200;
  core::Punktx[3] = 300, core::Punkty[3] = 50;
  core::polygonanlegen(1, 0);
  core::Erstellstufe[core::Objektanzahl] = 1;
  return core::Objektanzahl;
}

// The views every stage tool is tried in.
using Ansicht = Testansicht;
inline constexpr auto& kAnsichten = Testansichten;

}  // namespace kv::test
