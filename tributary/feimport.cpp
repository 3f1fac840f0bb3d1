/*
 * Rebuilds a finite-element input file as a new system on the sheet. feeingabeimportieren parses
 * the file, sums element lengths into grid lines, clears the old system through systemloeschen and
 * then draws slab, grid, openings and supports, setting layer and pen globals before the groups
 * that need them. Feimport maps file units to sheet positions, so its box must be final before the
 * first entry is drawn. At the end the slab frame and the tables are refreshed from the new
 * entries.
 */
#include "tributary/feimport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/stiftsuche.h"
#include "macro/maschine.h"
#include "structural/fe_datei.h"
#include "tributary/eingabe.h"
#include "tributary/lesystem.h"
#include "tributary/tabellen.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

// Marks the entries of the system's layer and deletes them in one go, then resets the state except
// for folder, file name, slab colour and the two angles.
void systemloeschen() {
  const uint8_t e = lesystemebene();
  if (e != 0) {
    // An existing selection has to go first, or it would be deleted together with the system.
    core::markierungzuruecksetzen();
    bool etwas = false;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (imzeichnungsstand(i) && holeebene(i) == e) setzemarkierung(i, 1), etwas = true;
    if (etwas) markierteloeschenundo();
    core::markierungzuruecksetzen();
    Planteilname[e].clear();
    for (auto& f : Folienname[e]) f.clear();
  }
  auto& z = lezustand();
  const std::string ordner = z.LEDateiordner, name = z.LEDateiname;
  const int32_t farbe = z.LEPlattenfarbe;
  const double ww = z.LEWandwinkel, sw = z.LEStuetzenwinkel;
  // Resets the whole state at once, so a setting that is to survive must be copied out above and
  // written back below.
  z = {};
  z.LEDateiordner = ordner;
  z.LEDateiname = name;
  z.LEPlattenfarbe = farbe;
  z.LEWandwinkel = ww;
  z.LEStuetzenwinkel = sw;
  z.LEUndostart = int8_t(Undoschritt + 1);
  LEPlanteil = 0;
}

namespace {

// Ten sheet units per file unit, with y flipped. With the sheet corner at 0, minx 0 and maxy 5,
// the file point (0, 0) lands at (20, 70) and (2, 5) at (40, 20).
struct Feimport {
  double minx = 0, maxy = 0;
  double wx(double v) const { return Blattx + 20 + 10 * (v - minx); }
  double wy(double v) const { return Blatty + 20 + 10 * (maxy - v); }
};

// Ties the entry to the current undo step, so undoschrittanlegen has to run before the import
// draws anything.
void stempeln(int32_t i) {
  setzeerstellstempel(i, Undoschritt);
  setzesicherungsstempel(i, 0);
}

// Works in two passes: pixel positions create the entry, then sheet positions replace its points.
// The pen globals are put back before the early return, so both ways out leave them as they were.
void polygon(const Feimport& f, const std::vector<std::array<double, 2>>& punkte, int32_t farbe) {
  const int8_t stift = Zeichenstift;
  const int16_t stil = Zeichenlinienstil;
  const uint8_t fuell = Fuellart;
  Zeichenstift = 0;
  Zeichenlinienstil = -1;
  Fuellart = 1;
  int32_t n = 0;
  for (const auto& p : punkte) {
    ++n;
    Punktx[n] = core::pixelx(f.wx(p[0]));
    Punkty[n] = core::pixely(f.wy(p[1]));
  }
  Punktanzahl = uint16_t(n);
  const int32_t vorher = Objektanzahl;
  polygonanlegen(farbe, 0);
  Zeichenstift = stift;
  Zeichenlinienstil = stil;
  Fuellart = fuell;
  // Without a new entry the last index belongs to an older object, which the lines below would
  // overwrite.
  if (Objektanzahl == vorher) return;
  const int32_t i = Objektanzahl;
  // the world points exactly
  n = 0;
  for (const auto& p : punkte) ++n, Punktx[n] = f.wx(p[0]), Punkty[n] = f.wy(p[1]);
  // The first corner is repeated to close the outline, so a rectangle is stored with 5 points.
  ++n, Punktx[n] = Punktx[1], Punkty[n] = Punkty[1];
  setzepolygonpunkte(i, n);
  setzerand(i, 0);
  setzerandfarbe(i, 0);
  setzetextur(i, 0, 0, 0);
  setzetransparenz(i, 0);
  stempeln(i);
}

// Creates the line with zero coordinates and sets the geometry afterwards. Pen and line style are
// left as the caller has set them.
void linie(const Feimport& f, double x1, double y1, double x2, double y2, int32_t farbe) {
  linieanlegen(farbe, 0, 0, 0, 0, 0, 0);
  const int32_t i = Objektanzahl;
  setzelinie(i, f.wx(x1), f.wy(y1), f.wx(x2), f.wy(y2));
  setzemarker(i, 0, 0);
  stempeln(i);
}

}  // namespace

std::string feeingabeimportieren(const std::string& datei) {
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return "Die Datei " + datei + " kann nicht gelesen werden.";
  const std::string bytes((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  structural::FEDatei fe;
  std::string fehler;
  if (!structural::fedateilesen(bytes, fe, fehler)) return fehler;

  // the division grid: X[1] = 0, then every field of every row
  std::vector<double> X{0}, Y{0};
  constexpr size_t grenze = 1000;
  for (auto [teilung, achse] : {std::pair{&fe.xteilung, &X}, std::pair{&fe.yteilung, &Y}})
    for (const auto& t : *teilung)
      for (int32_t k = 0; k < t.anzahl && achse->size() < grenze; ++k) achse->push_back(achse->back() + t.elementlaenge);
  auto wert = [](const std::vector<double>& a, int32_t i) {  // 1-based; beyond the grid 0
    return i >= 1 && size_t(i) <= a.size() ? a[size_t(i - 1)] : 0.0;
  };
  // An index outside 1 to 1000 makes the caller skip the record; one within it but beyond the grid
  // reads as 0.
  auto gueltig = [&](int32_t i) { return i >= 1 && size_t(i) <= grenze; };

  systemloeschen();
  macro::systemvariablesetzen(65, "1");
  macro::systemvariablesetzen(67, "");
  // systemloeschen keeps the file name, so it is cleared here; the next save then asks for a name
  // instead of writing over the previous file.
  lezustand().LEDateiname.clear();
  macro::systemvariablesetzen(93, "1");

  // what the import adds, in file units, for its box
  Feimport f;
  f.minx = 0;
  f.maxy = fe.ly;
  struct Stab {
    double x1, y1, x2, y2;
    int16_t art;
  };
  std::vector<Stab> lager;
  for (const auto& s : fe.lager) {
    // With d = 1 the support runs along x on row a from column b to c, otherwise along y on column
    // a. In the grid above, a record 1, 2, 1, 4 lies at y = 0.5 from x = 0 to 1.5 if both axes are
    // divided alike.
    const int16_t d = s[0], a = s[1], b = s[2], c = s[3], art = s[4];
    if (!gueltig(a) || !gueltig(b) || !gueltig(c)) continue;
    if (d == 1)
      lager.push_back({wert(X, b), wert(Y, a), wert(X, c), wert(Y, a), art});
    else
      lager.push_back({wert(X, a), wert(Y, b), wert(X, a), wert(Y, c), art});
  }
  // Supports may reach beyond the slab. One at y = 6 over a slab of height 5 raises maxy to 6 and
  // moves the whole drawing 10 units down.
  for (const auto& s : lager) {
    f.minx = std::min({f.minx, s.x1, s.x2});
    f.maxy = std::max({f.maxy, s.y1, s.y2});
  }

  undoschrittanlegen();
  setlayer(LESystemname);
  setsublayer(LEPlattename);
  polygon(f, {{0, 0}, {fe.lx, 0}, {fe.lx, fe.ly}, {0, fe.ly}}, lezustand().LEPlattenfarbe);
  geaendertmelden();
  for (size_t k = 1; k < X.size(); ++k) linie(f, X[k], 0, X[k], fe.ly, rgb(224, 255, 224));
  for (size_t k = 1; k < Y.size(); ++k) linie(f, 0, Y[k], fe.lx, Y[k], rgb(224, 255, 224));

  if (!fe.aussparungen.empty()) {
    setlayer(LESystemname);
    setsublayer(LEAussparungsname);
    for (const auto& o : fe.aussparungen) {
      const int16_t i1 = o[0], i2 = o[1], j1 = o[2], j2 = o[3], art = o[4];
      if (!gueltig(i1) || !gueltig(i2 + 1) || !gueltig(j1) || !gueltig(j2 + 1)) continue;
      const double xa = wert(X, i1), xb = wert(X, i2 + 1), ya = wert(Y, j1), yb = wert(Y, j2 + 1);
      std::vector<std::array<double, 2>> p;
      // Kind 1 is the full rectangle; 2 to 5 are triangles lacking, in this order, the lower
      // right, lower left, upper left and upper right corner, with y upwards as in the file.
      switch (art) {
        case 1: p = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}}; break;
        case 2: p = {{xa, ya}, {xb, yb}, {xa, yb}}; break;
        case 3: p = {{xa, yb}, {xb, yb}, {xb, ya}}; break;
        case 4: p = {{xa, ya}, {xb, yb}, {xb, ya}}; break;
        case 5: p = {{xa, ya}, {xb, ya}, {xa, yb}}; break;
        default: continue;
      }
      polygon(f, p, LEAussparungsfarbe);
    }
  }
  if (!lager.empty()) {
    setlayer(LESystemname);
    setsublayer(LELagername);
    const int8_t stift = Zeichenstift;
    const int16_t stil = Zeichenlinienstil;
    Zeichenstift = int8_t(files::naechsterstift(0.7));
    // Kinds 1 and 2 become lines, 5 and 3 filled circles at the first point, in each pair strong
    // before weak. Other kinds draw nothing, though they have counted for the box.
    for (const auto& s : lager) {
      if (s.art == 1 || s.art == 2) {
        Zeichenlinienstil = 1;
        linie(f, s.x1, s.y1, s.x2, s.y2, s.art == 1 ? LEStarkfarbe : LESchwachfarbe);
      } else if (s.art == 3 || s.art == 5) {
        Zeichenlinienstil = -1;
        const uint8_t fuell = Fuellart;
        Fuellart = 1;
        bogenanlegen(s.art == 5 ? LEStarkfarbe : LESchwachfarbe, 0, 0, 0, 1, 1, 0, 360, 0, 0);
        Fuellart = fuell;
        const int32_t i = Objektanzahl;
        setzebogen(i, f.wx(s.x1), f.wy(s.y1), 1.2, 1.2, 0, 360, 0);
        setzerand(i, 0);
        setzerandfarbe(i, 0);
        setzetransparenz(i, 0);
        setzetextur(i, 0, 0, 0);
        stempeln(i);
      }
    }
    Zeichenstift = stift;
    Zeichenlinienstil = stil;
  }
  setsublayer(LEPlattename);
  // the slab test and the tables from the new system
  const auto platten = systemeintraege(LEPlattename, artPolygon);
  if (!platten.empty()) {
    // holepolygonpunkte loads the slab's corners into the point buffer that refreshdeckenrahmen
    // then reads.
    refreshdeckenrahmen(platten.front(), holepolygonpunkte(platten.front()));
    auto& z = lezustand();
    z.deckeeingabe = false;
    z.aussparungseingabe = true;
  }
  refreshtabellen();
  return {};
}

}  // namespace kv::tributary
