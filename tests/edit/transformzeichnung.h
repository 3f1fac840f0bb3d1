#pragma once
// A small drawing with one entry of every kind, and a text picture of the
// drawing's live entries, for the transform tests and benchmarks.
#include <cstdio>
#include <string>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/texte.h"
#include "core/undo.h"
#include "testzeichnung.h"

namespace kv::test {

// An empty drawing in undo step 1 with a depth of 50, no tool, nothing marked,
// no range function, construction lines fixed and the coordinate system
// unrotated: where every transform test starts.
inline void transformgrundzustand() {
  leerezeichnungimschritt1();
  global::Undotiefe = 50;
  global::Funktionscode = 0;
  global::Markierungaktiv = 0;
  global::Bereichsfunktionen = 0;
  global::Hilfslinienverschiebbar = 0;
  global::Koordinatenwinkel = 0;
}

inline core::tliniendaten& testlinie(double x1, double y1, double x2, double y2, int16_t stil = 1,
                                     uint8_t ebene = 1, uint8_t folie = 1) {
  auto& l = eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie, ebene, folie);
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.linienart = stil;
  l.stift = 1;
  l.farbe = 0x112233;
  return l;
}

inline core::tbogendaten& testbogen(double mx, double my, double rx, double ry, float s, float e, float d) {
  auto& b = eintrag(core::Bogenliste, core::boegentabelleerweitern, core::artBogen);
  b.mx = mx, b.my = my, b.rx = rx, b.ry = ry;
  b.startwinkel = s, b.endwinkel = e, b.drehung = d;
  b.linienart = 1;
  b.farbe = 0x445566;
  return b;
}

inline core::Tpolygondaten& testpunktliste(core::Objektarten art, std::initializer_list<std::pair<double, double>> p) {
  auto& s = eintrag(core::Polygonliste, core::punktlistentabelleerweitern, art);
  for (auto [x, y] : p) s.punktex.push_back(x), s.punktey.push_back(y);
  s.anzahl = uint16_t(p.size());
  s.punktex.push_back(s.punktex.back());
  s.punktey.push_back(s.punktey.back());
  s.linienart = 1;
  return s;
}

inline core::Tfliestextdaten& testtext(double x, double y, float winkel = 0) {
  auto& t = eintrag(core::Textliste, core::textetabelleerweitern, core::artText);
  t.x = x, t.y = y;
  t.zeilen[1] = "Maßstab";
  t.formate[1] = "0000000";
  t.zeilenanzahl = 1;
  t.rahmenbreite = 40;
  t.texthoehe = 5;
  t.breite2 = 40;
  t.winkel = winkel;
  t.schriftart = "Arial";
  return t;
}

inline core::tmessdaten& testbemassung(uint8_t art, double x1, double y1, double x2, double y2) {
  auto& m = eintrag(core::Massliste, core::bemassungentabelleerweitern, core::artBemassung);
  m.art = art;
  m.x1 = x1, m.y1 = y1, m.x2 = x2, m.y2 = y2;
  m.x3 = x1, m.y3 = y1 - 10, m.x4 = x2, m.y4 = y2 - 10;
  m.texthoehe = 3.5f;
  m.toleranzhoehe = 2.5f;
  m.pfeilgroesse = 2;
  m.massueberstand = 1;
  m.hilfsueberstand = 1;
  m.hilfslaenge = -1;
  return m;
}

// A bitmap of w × h pixels whose pixel (x, y) has the colour x + 256·y,
// placed axis-aligned with its top-left corner at (x, y) and 1 mm per pixel.
inline int32_t testbitmap(double x, double y, int32_t w, int32_t h, bool maske = false) {
  platform::Image bild(w, h);
  for (int32_t py = 0; py < h; ++py)
    for (int32_t px = 0; px < w; ++px) bild.setPixel(px, py, uint32_t(px + 256 * py));
  // the corners go in as pixels counted from the world origin, as the picture tools hand them
  core::bitmapanlegen(0, bild, core::pixellaenge(x), core::pixellaenge(y), core::pixellaenge(x + w), core::pixellaenge(y),
                      core::pixellaenge(x), core::pixellaenge(y + h), 0);
  const int32_t i = core::Objektanzahl;
  core::Erstellstufe[i] = 1;
  if (maske) {
    platform::Image m(w, h);
    for (int32_t px = 0; px < w; ++px) m.setPixel(px, 0, 0xFFFFFF);  // the top row only
    core::setzebitmapmaske(i, &m);
  }
  return i;
}

inline core::tmetafiledaten& testmetafile(double x, double y) {
  auto& m = eintrag(core::Metafileliste, core::metafiletabelleerweitern, core::artMetafile);
  m.x1 = x, m.y1 = y, m.x2 = x + 30, m.y2 = y, m.x3 = x, m.y3 = y + 20;
  m.metafilestrom = {1, 2, 3};
  return m;
}

// One entry of every kind: line, arc (a rotated ellipse arc), polygon,
// Bézier curve, spline, gradient, dimension, text, bitmap, metafile, and a
// group (start, a line, end). Returns nothing; entries 1..14.
inline void jedeart() {
  testlinie(10, 10, 50, 20);
  testbogen(100, 100, 20, 10, 10, 200, 30);
  testpunktliste(core::artPolygon, {{0, 0}, {10, 0}, {10, 10}}).schraffur = "Beton";
  auto& b = eintrag(core::Bezierliste, core::beziertabelleerweitern, core::artBezier);
  b.x1 = 1, b.y1 = 2, b.x2 = 3, b.y2 = 8, b.x3 = 6, b.y3 = 9, b.x4 = 9, b.y4 = 1;
  b.linienart = 1;
  testpunktliste(core::artSpline, {{20, 20}, {30, 25}, {40, 20}, {50, 30}});
  auto& v = testpunktliste(core::artVerlauf, {{60, 0}, {80, 0}, {80, 20}, {60, 20}});
  v.verlaufart = 1;
  testbemassung(core::bemStrecke, 0, 50, 40, 50).masstext = "2,5";
  testtext(5, 70, 0);
  testbitmap(100, 10, 3, 2);
  testmetafile(150, 10);
  auto& g = eintrag(core::Gruppenliste, core::gruppentabelleerweitern, core::artGruppenanfang);
  g.x1 = 200, g.y1 = 200, g.x2 = 210, g.y2 = 205;
  g.name = "unbenannte Gruppe";
  testlinie(200, 200, 210, 205);
  {
    const int32_t i = core::eintragplatzieren();
    core::Objektart[i] = core::artGruppenende;
    core::Objektindex[i] = 0;
    core::Erstellstufe[i] = 1;
  }
}

inline std::string zahl(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.12g", v);
  return b;
}

// The record of entry i as text: its kind, coordinates and the attributes
// the transforms may touch.
inline std::string eintragsabbild(int32_t i) {
  using namespace core;
  std::string t = std::to_string(int(Objektart[i])) + ":";
  auto z = [&t](double v) { t += zahl(v) + " "; };
  const int32_t slot = Objektindex[i];
  switch (Objektart[i]) {
    case artLinie: case artWandlinie: case artWandumriss: {
      const auto& s = *Linienliste[slot];
      for (double v : {s.x1, s.y1, s.z1, s.x2, s.y2, s.z2}) z(v);
      z(s.farbe), z(s.linienart), z(s.planteil), z(s.folie);
      break;
    }
    case artBogen: {
      const auto& s = *Bogenliste[slot];
      for (double v : {s.mx, s.my, s.rx, s.ry, double(s.startwinkel), double(s.endwinkel), double(s.drehung)}) z(v);
      z(s.schraffurdrehung), z(s.linienart);
      break;
    }
    case artPolygon: case artSpline: case artVerlauf: {
      const auto& s = *Polygonliste[slot];
      for (size_t k = 0; k < s.punktex.size(); ++k) z(s.punktex[k]), z(s.punktey[k]);
      z(s.anzahl), z(s.linienart), z(s.schraffurdrehung);
      t += s.schraffur;
      break;
    }
    case artBezier: {
      const auto& s = *Bezierliste[slot];
      for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}) z(v);
      break;
    }
    case artBemassung: {
      const auto& s = *Massliste[slot];
      for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4, s.textx, s.texty}) z(v);
      z(s.texthoehe);
      t += s.masstext;
      break;
    }
    case artText: case artKommentar: {
      const auto& s = *Textliste[slot];
      for (double v : {s.x, s.y, double(s.winkel), double(s.texthoehe), double(s.rahmenbreite)}) z(v);
      t += s.zeilen[1];
      break;
    }
    case artBitmap: case artFuellung: {
      const auto& s = *Bitmapliste[slot];
      for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}) z(v);
      z(double(s.bildstrom.size()));
      for (uint8_t c : s.bildstrom) t += char('a' + c % 26);
      break;
    }
    case artMetafile: {
      const auto& s = *Metafileliste[slot];
      for (double v : {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}) z(v);
      break;
    }
    case artGruppenanfang: {
      const auto& s = *Gruppenliste[slot];
      for (double v : {s.x1, s.y1, s.x2, s.y2}) z(v);
      break;
    }
    default:
      break;
  }
  return t;
}

// The live entries of the drawing in order.
inline std::string zeichnungsabbild() {
  std::string t;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) t += eintragsabbild(i) + "\n";
  return t;
}

}  // namespace kv::test
