/*
 * Keeps the four input tables and the drawing objects behind them in step. refreshtabellen fills
 * the tables from the objects; zelleauswaehlen remembers a cell and its object, and zelleaendern
 * and the functions that insert or delete rows work on what was remembered, so a selection has to
 * come first. Row 0 holds the headings, so data rows count from 1 like the points in the shared
 * buffer. Polygon edits go through that buffer: it is loaded or rebuilt from the rows, then
 * stored, and any other polygon read in between would overwrite it.
 */
#include "tributary/tabellen.h"

#include <cmath>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "tributary/eingabe.h"
#include "tributary/lesystem.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

LETabellen& letabellen() {
  static LETabellen t;
  return t;
}

LETabelle& tabelle(Tabellenart art) {
  auto& t = letabellen();
  switch (art) {
    case Tabellenart::Decke: return t.Ptabelle;
    case Tabellenart::Aussparungen: return t.Atabelle;
    case Tabellenart::Waende: return t.wtabelle;
    case Tabellenart::Stuetzen: return t.stabelle;
  }
  // Reached only by a value outside the enumerators; the caller still gets a valid table.
  return t.Ptabelle;
}

namespace {

// The heading row stays as the only row, which keeps the data rows at index 1 and up.
void leeren(LETabelle& t, std::vector<std::string> koepfe) { t.zeilen = {std::move(koepfe)}; }

std::vector<std::string> punktzeile(int32_t n, double x, double y) {
  std::string tx, ty;
  koordinatenzutext(x, y, tx, ty);
  return {std::to_string(n), tx, ty};
}

// The angle has no field of its own; it is decoded from the object's colour, where zelleaendern
// also stores it.
std::string winkeltext(int32_t i) {
  int32_t farbe = 0;
  holefarbe(i, farbe);
  return std::to_string(lasteinzugaus(farbe).winkel);
}

// A number text of a cell; "0" for an empty text or one that is no number.
std::string zahlzelle(const std::string& text) {
  // The conversion serves only as a test: valid input stays in the cell as typed, not as a
  // reformatted number.
  try {
    const double v = textzuzahl(text);
    if (text.empty() || !std::isfinite(v)) return "0";
  } catch (...) {
    return "0";
  }
  return text;
}

double zellenzahl(const std::string& text) {
  try {
    return textzuzahl(text);
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Rebuilds everything from the objects, so "!" marks in the first column are lost and rows are
// numbered afresh. The remembered object is left alone; whoever deletes it has to reset it.
void refreshtabellen() {
  auto& t = letabellen();
  auto& z = lezustand();
  leeren(t.Ptabelle, {"", "x-Koordinate [cm]", "y-Koordinate [cm]"});
  leeren(t.Atabelle, {"", "x-Koordinate [cm]", "y-Koordinate [cm]"});
  leeren(t.wtabelle, {"", "x1 [cm]", "y1 [cm]", "x2 [cm]", "y2 [cm]", "LE [°]", "A", "E"});
  leeren(t.stabelle, {"", "x-Koordinate [cm]", "y-Koordinate [cm]", "LE [°]"});
  z.LEAussparungsanzahl = 0;
  z.LEAussparungspunkte.clear();
  const uint8_t e = lesystemebene();
  const uint8_t fp = unterebenesuchen(e, LEPlattename), fl = unterebenesuchen(e, LELagername),
                fa = unterebenesuchen(e, LEAussparungsname);
  for (int32_t i = Objektanzahl; i >= 1; --i) {
    if (Objektart[i] != artPolygon || !imsystem(i, e, fp)) continue;
    const int32_t n = holepolygonpunkte(i);
    // Numbered by the rows already present, so a second slab polygon would continue the count
    // instead of starting at 1.
    for (int32_t k = 1; k <= n; ++k) t.Ptabelle.zeilen.push_back(punktzeile(t.Ptabelle.datenzeilen() + 1, Punktx[k], Punkty[k]));
  }
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Objektart[i] != artPolygon || !imsystem(i, e, fa)) continue;
    ++z.LEAussparungsanzahl;
    const int32_t n = holepolygonpunkte(i);
    std::vector<std::array<double, 2>> punkte;
    // Emptied for each opening, so the table ends up showing the last one, which also becomes the
    // current one. With three openings the table holds the third, while LEAussparungspunkte keeps
    // the points of all three.
    leeren(t.Atabelle, {"", "x-Koordinate [cm]", "y-Koordinate [cm]"});
    for (int32_t k = 1; k <= n; ++k) {
      punkte.push_back({Punktx[k], Punkty[k]});
      t.Atabelle.zeilen.push_back(punktzeile(k, Punktx[k], Punkty[k]));
    }
    z.LEAussparungspunkte.push_back(std::move(punkte));
    z.LEaktuelleAussparung = z.LEAussparungsanzahl;
  }
  int32_t waende = 0, stuetzen = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imsystem(i, e, fl)) continue;
    if (Objektart[i] == artBogen) {
      double mx, my, rx, ry;
      float a, b, c;
      holebogen(i, mx, my, rx, ry, a, b, c);
      auto zeile = punktzeile(++stuetzen, mx, my);
      zeile.push_back(winkeltext(i));
      t.stabelle.zeilen.push_back(zeile);
    } else if (Objektart[i] == artLinie) {
      double x1, y1, x2, y2;
      holelinie(i, x1, y1, x2, y2);
      // holelinie delivers the attributes in globals; they are copied at once, before reading the
      // colour could change them.
      const uint8_t a1 = Objektattribut1, a2 = Objektattribut2;
      std::string tx1, ty1, tx2, ty2;
      koordinatenzutext(x1, y1, tx1, ty1);
      koordinatenzutext(x2, y2, tx2, ty2);
      t.wtabelle.zeilen.push_back({std::to_string(++waende), tx1, ty1, tx2, ty2, winkeltext(i), a1 == 31 ? "1" : "0",
                                   a2 == 31 ? "1" : "0"});
    }
  }
  z.LELageranzahl = waende + stuetzen;
  // Means that one more support may be added: with a limit of 45, 44 still allow it and 45 do not.
  // Without slab rows there is nothing to place supports on.
  z.lagereingabe = z.LELageranzahl <= LEMaxlager - 1 && t.Ptabelle.datenzeilen() > 0;
  // An input mode that needs supports to be allowed is ended here, so it cannot go on past the
  // limit.
  if (!z.lagereingabe && (z.LEEingabemodus == 2 || z.LEEingabemodus == 3)) z.LEEingabemodus = 0;
}

void zelleauswaehlen(Tabellenart art, int32_t zeile, int32_t spalte) {
  auto& t = letabellen();
  t.LETabellenzeile = zeile;
  t.LETabellenspalte = spalte;
  core::markierungzuruecksetzen();
  // Cleared first, so a row without an object leaves nothing selected and later edits find no
  // target.
  t.objekt = 0;
  const auto& z = lezustand();
  std::vector<int32_t> kandidaten;
  switch (art) {
    case Tabellenart::Decke: kandidaten = systemeintraege(LEPlattename, artPolygon); break;
    case Tabellenart::Aussparungen: kandidaten = systemeintraege(LEAussparungsname, artPolygon); break;
    case Tabellenart::Waende: kandidaten = systemeintraege(LELagername, artLinie); break;
    case Tabellenart::Stuetzen: kandidaten = systemeintraege(LELagername, artBogen); break;
  }
  int32_t platz = 0;  // 1-based
  // The polygon tables show one object, so the row plays no part: the last slab polygon or the
  // current opening is taken. For walls and columns row n is the nth entry, which relies on
  // systemeintraege keeping the object order of refreshtabellen.
  if (art == Tabellenart::Decke)
    platz = int32_t(kandidaten.size());
  else if (art == Tabellenart::Aussparungen)
    platz = z.LEaktuelleAussparung;
  else
    platz = zeile;
  if (platz >= 1 && platz <= int32_t(kandidaten.size())) {
    t.objekt = kandidaten[size_t(platz - 1)];
    setzemarkierung(t.objekt, 1);
  }
}

void zelleaendern(Tabellenart art, const std::string& text) {
  auto& t = letabellen();
  LETabelle& tab = tabelle(art);
  const int32_t zeile = t.LETabellenzeile, spalte = t.LETabellenspalte;
  // Row 0 and column 0 are headings and row marks and cannot be edited.
  if (zeile < 1 || spalte < 1 || zeile > tab.datenzeilen() || size_t(spalte) >= tab.zeilen[size_t(zeile)].size())
    return;
  std::string& zelle = tab.zeilen[size_t(zeile)][size_t(spalte)];
  zelle = zahlzelle(text);
  const int32_t i = t.objekt;
  // Without a selected object the new text stays in the table only.
  if (i <= 0) return;
  // The first cell shows the row number, or an exclamation mark once a point of the row is off the
  // slab. The value is stored either way.
  auto flagge = [&](bool innen) { tab.zeilen[size_t(zeile)][0] = innen ? std::to_string(zeile) : "  !  "; };
  auto innen = [](double x, double y) {
    return checkplatte(core::pixelx(x), core::pixely(y)) == 1;
  };
  // The cell is rewritten with the angle that lasteinzugauswinkel returns, so table and object
  // agree even if the typed value was adjusted.
  auto winkelspalte = [&] {
    const Lasteinzug l = lasteinzugauswinkel(zellenzahl(zelle));
    zelle = std::to_string(l.winkel);
    setzefarbe(i, lasteinzugfarbe(l.art, l.winkel));
    geaendertmelden();
  };
  switch (art) {
    case Tabellenart::Decke:
    case Tabellenart::Aussparungen: {
      // Loads all points first, so that storing them again changes just the one coordinate.
      const int32_t n = holepolygonpunkte(i);
      if (zeile > n || spalte > 2) break;
      if (spalte == 1) Punktx[zeile] = textzuxkoordinate(zelle);
      if (spalte == 2) Punkty[zeile] = textzuykoordinate(zelle);
      setzepolygonpunkte(i, n);
      // Read back after storing, so the frame, the copy and the slab test work with what the
      // object now holds.
      const int32_t m = holepolygonpunkte(i);
      if (art == Tabellenart::Decke) {
        refreshdeckenrahmen(i, m);
      } else {
        auto& z = lezustand();
        const int32_t o = z.LEaktuelleAussparung;
        // LEAussparungspunkte is a second copy of the corners and has to follow the edit; the
        // bounds are tested because both indexes come from remembered state.
        if (o >= 1 && o <= int32_t(z.LEAussparungspunkte.size()) && zeile <= int32_t(z.LEAussparungspunkte[size_t(o - 1)].size()))
          z.LEAussparungspunkte[size_t(o - 1)][size_t(zeile - 1)] = {Punktx[zeile], Punkty[zeile]};
        flagge(innen(Punktx[zeile], Punkty[zeile]));
      }
      break;
    }
    case Tabellenart::Waende: {
      double x1, y1, x2, y2;
      holelinie(i, x1, y1, x2, y2);
      if (spalte <= 4) {
        if (spalte == 1) x1 = textzuxkoordinate(zelle);
        if (spalte == 2) y1 = textzuykoordinate(zelle);
        if (spalte == 3) x2 = textzuxkoordinate(zelle);
        if (spalte == 4) y2 = textzuykoordinate(zelle);
        setzelinie(i, x1, y1, x2, y2);
        // A wall is marked as soon as one of its ends is off the slab.
        flagge(innen(x1, y1) && innen(x2, y2));
      } else if (spalte == 5) {
        winkelspalte();
      }
      break;
    }
    case Tabellenart::Stuetzen: {
      double mx, my, rx, ry;
      float a, b, c;
      // Radii and the three further values are read only to be passed back unchanged.
      holebogen(i, mx, my, rx, ry, a, b, c);
      if (spalte <= 2) {
        if (spalte == 1) mx = textzuxkoordinate(zelle);
        if (spalte == 2) my = textzuykoordinate(zelle);
        setzebogen(i, mx, my, rx, ry, a, b, c);
        flagge(innen(mx, my));
      } else if (spalte == 3) {
        winkelspalte();
      }
      break;
    }
  }
  // Any result was computed from the old system, so it is discarded before the redraw. Both hooks
  // are optional.
  if (eingabedienste().ergebnisverwerfen) eingabedienste().ergebnisverwerfen();
  if (eingabedienste().neuzeichnen) eingabedienste().neuzeichnen();
}

namespace {

// Bad text counts as "0", but still passes through the coordinate conversion like typed input.
std::array<double, 2> tabellenpunkt(const std::string& x, const std::string& y) {
  return {textzuxkoordinate(zahlzelle(x)), textzuykoordinate(zahlzelle(y))};
}

// The polygon behind the table rebuilt from the rows' texts.
void polygonaustabelle(int32_t i, const LETabelle& t) {
  int32_t n = 0;
  for (int32_t r = 1; r <= t.datenzeilen(); ++r) {
    const auto p = tabellenpunkt(t.zeilen[size_t(r)][1], t.zeilen[size_t(r)][2]);
    ++n;
    Punktx[n] = p[0];
    Punkty[n] = p[1];
  }
  setzepolygonpunkte(i, n);
}

// The deletion works on marks, so all others are cleared first. The remembered number is reset
// because it no longer stands for this object.
void markiertesloeschen(int32_t i) {
  core::markierungzuruecksetzen();
  setzemarkierung(i, 1);
  markierteloeschenundo();
  core::markierungzuruecksetzen();
  letabellen().objekt = 0;
}

}  // namespace

void tabelleneu(Tabellenart art) {
  auto& t = letabellen();
  if (art == Tabellenart::Waende || art == Tabellenart::Stuetzen) {
    auto& z = lezustand();
    // At the limit nothing is added, and the table stays as it is.
    if (z.LELageranzahl >= LEMaxlager) return;
    const auto p = tabellenpunkt("0", "0");
    // A new wall starts with zero length at the coordinates 0, 0; its cells are then filled in by
    // editing.
    t.objekt = art == Tabellenart::Waende ? wandanlegen(p[0], p[1], p[0], p[1], Lasteinzugsart::stark)
                                          : stuetzeanlegen(p[0], p[1], Lasteinzugsart::stark);
    refreshtabellen();
    return;
  }
  if (t.objekt <= 0) return;
  LETabelle& tab = tabelle(art);
  const int32_t zeile = std::clamp(t.LETabellenzeile, 1, std::max(1, tab.datenzeilen()));
  // The headings take index 0, so this places the new row right after the selected one: with row 2
  // selected it becomes row 3.
  tab.zeilen.insert(tab.zeilen.begin() + zeile + 1, {std::to_string(zeile + 1), "0", "0"});
  // Rows marked as off the slab keep their mark; the others are renumbered to close the sequence.
  for (int32_t r = 1; r <= tab.datenzeilen(); ++r)
    if (tab.zeilen[size_t(r)][0] != "  !  ") tab.zeilen[size_t(r)][0] = std::to_string(r);
  if (art == Tabellenart::Aussparungen) tab.zeilen[size_t(zeile + 1)][0] = "  !";
  polygonaustabelle(t.objekt, tab);
  const int32_t n = holepolygonpunkte(t.objekt);
  if (art == Tabellenart::Decke) refreshdeckenrahmen(t.objekt, n);
  auto& z = lezustand();
  if (art == Tabellenart::Aussparungen && z.LEaktuelleAussparung >= 1 &&
      z.LEaktuelleAussparung <= int32_t(z.LEAussparungspunkte.size())) {
    auto& kopie = z.LEAussparungspunkte[size_t(z.LEaktuelleAussparung - 1)];
    // Filled from the points read back above, so the copy has the same count as the stored
    // polygon.
    kopie.clear();
    for (int32_t k = 1; k <= n; ++k) kopie.push_back({Punktx[k], Punkty[k]});
  }
  geaendertmelden();
}

void tabelleloeschen(Tabellenart art) {
  auto& t = letabellen();
  if (t.objekt <= 0) return;
  if (art == Tabellenart::Waende || art == Tabellenart::Stuetzen) {
    markiertesloeschen(t.objekt);
    refreshtabellen();
    return;
  }
  LETabelle& tab = tabelle(art);
  // Removing the only row would leave a polygon without points, so the whole object is deleted
  // instead.
  if (tab.datenzeilen() < 2) {
    markiertesloeschen(t.objekt);
    refreshtabellen();
    return;
  }
  const int32_t zeile = std::clamp(t.LETabellenzeile, 1, tab.datenzeilen());
  // The headings at index 0 make the row number the index to erase.
  tab.zeilen.erase(tab.zeilen.begin() + zeile);
  for (int32_t r = 1; r <= tab.datenzeilen(); ++r) tab.zeilen[size_t(r)][0] = std::to_string(r);
  polygonaustabelle(t.objekt, tab);
  if (art == Tabellenart::Decke) refreshdeckenrahmen(t.objekt, holepolygonpunkte(t.objekt));
  const int32_t i = t.objekt;
  refreshtabellen();
  t.objekt = i;
  // The old row may be gone after the deletion, so the selection returns to the first.
  t.LETabellenzeile = 1;
}

void aussparungloeschen() {
  auto& t = letabellen();
  if (t.objekt <= 0) return;
  markiertesloeschen(t.objekt);
  refreshtabellen();
}

// Creates a square to be adjusted in the table: for the slab 0 to 1000, for an opening 100 to 200,
// read as table input in both directions.
void tabellepolygonneu(Tabellenart art) {
  auto& t = letabellen();
  std::vector<std::array<double, 2>> punkte;
  const std::vector<std::array<const char*, 2>> ecken =
      art == Tabellenart::Decke ? std::vector<std::array<const char*, 2>>{{"0", "0"}, {"1000", "0"}, {"1000", "1000"}, {"0", "1000"}}
                                : std::vector<std::array<const char*, 2>>{{"100", "100"}, {"200", "100"}, {"200", "200"}, {"100", "200"}};
  for (const auto& e : ecken) punkte.push_back(tabellenpunkt(e[0], e[1]));
  if (art == Tabellenart::Decke) {
    // Refused unless slab input is open; creating the slab closes it and opens the input of
    // openings, so a second call does nothing.
    if (!lezustand().deckeeingabe) return;
    const int32_t i = deckeanlegen(punkte);
    if (i <= 0) return;
    refreshdeckenrahmen(i, holepolygonpunkte(i));
    auto& z = lezustand();
    z.deckeeingabe = false;
    z.aussparungseingabe = true;
    refreshtabellen();
    t.objekt = 0;
    return;
  }
  t.objekt = aussparunganlegen(punkte);
  refreshtabellen();
  // the new opening is the one shown
  auto& z = lezustand();
  z.LEaktuelleAussparung = z.LEAussparungsanzahl;
  LETabelle& a = t.Atabelle;
  // refreshtabellen numbers rows without testing them, so the corners are compared with the slab
  // here and those outside are marked.
  for (int32_t r = 1; r <= a.datenzeilen(); ++r) {
    const auto p = tabellenpunkt(a.zeilen[size_t(r)][1], a.zeilen[size_t(r)][2]);
    if (checkplatte(core::pixelx(p[0]), core::pixely(p[1])) != 1)
      a.zeilen[size_t(r)][0] = "  !  ";
  }
}

}  // namespace kv::tributary
