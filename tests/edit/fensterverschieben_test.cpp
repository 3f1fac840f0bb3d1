// Moving a window selection over scattered entries: the undo copy spreads the
// store into many runs (the whole copy) or keeps the old end points of the
// plain lines (the move's own copy), the move reads records spread over the
// memory and the frame takes a short way for plain lines. Each is checked
// against the rule worked out here entry by entry, at every shared view,
// through two moves, two undos and two redos, across the undo limit and
// with other commands' steps after the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"
#include "edit/loeschen.h"
#include "edit/verschieben.h"
#include "testansichten.h"
#include "testwuerfel.h"
#include "testzeichnung.h"
#include "transformzeichnung.h"

using namespace kv::core;
using namespace kv::global;
namespace edit = kv::edit;

namespace {
namespace fensterschieben {

using Zufallszahlen = kv::test::Wuerfel;

// Line styles a user's plan holds: plain, dashed, filled outlines (negative),
// guide lines (55), construction lines (65), and styles the object editing
// maps (75, -75).
constexpr int16_t Stile[] = {1, 1, 1, 3, -1, 55, 65, 75, -75};
constexpr Objektarten Linienarten[] = {artLinie, artLinie, artLinie, artWandlinie, artWandumriss};

// About 700 entries in the world area the view shows in 800 x 600 pixels:
// short lines of every line kind and style, arcs, polygons and two groups.
void zeichnunganlegen(const kv::test::Testansicht& a, uint64_t saat) {
  Zufallszahlen z{saat};
  auto wx = [&](double px) { return a.weltx(px); };
  auto wy = [&](double py) { return a.welty(py); };
  for (int k = 0; k < 700; ++k) {
    const double px = 20 + z.naechste() * 760, py = 20 + z.naechste() * 560;
    const double w = z.naechste() * 6.283185307179586, l = 2 + z.naechste() * 30;
    const double r = z.naechste();
    if (k == 300 || k == 500) {  // a group of three lines
      auto& g = kv::test::eintrag(Gruppenliste, gruppentabelleerweitern, artGruppenanfang);
      g.x1 = wx(px), g.y1 = wy(py), g.x2 = wx(px + 30), g.y2 = wy(py + 20);
      g.name = "Gruppe";
      for (int m = 0; m < 3; ++m) kv::test::testlinie(wx(px + m * 10), wy(py), wx(px + m * 10 + 5), wy(py + 20));
      const int32_t i = eintragplatzieren();
      Objektart[i] = artGruppenende;
      Objektindex[i] = 0;
      Erstellstufe[i] = Undoschritt;
    } else if (r < 0.8) {
      auto& s = kv::test::eintrag(Linienliste, linientabelleerweitern,
                                  Linienarten[int(z.naechste() * 5)], uint8_t(1 + int(z.naechste() * 3)));
      s.x1 = wx(px), s.y1 = wy(py);
      s.x2 = wx(px + l * std::cos(w)), s.y2 = wy(py + l * std::sin(w));
      s.linienart = Stile[int(z.naechste() * 9)];
      s.stift = 1;
      s.farbe = int32_t(z.naechste() * 0xFFFFFF);
      s.attribut1 = uint8_t(z.naechste() * 30);
      s.attribut2 = uint8_t(z.naechste() * 4);
    } else if (r < 0.9) {
      kv::test::testbogen(wx(px), wy(py), l * a.zoom, l * a.zoom * 0.5, 10, 300, float(w * 57.29577951308232))
          .linienart = z.naechste() < 0.2 ? 55 : 1;
    } else {
      kv::test::testpunktliste(artPolygon, {{wx(px), wy(py)}, {wx(px + l), wy(py)}, {wx(px + l), wy(py + l)}});
    }
    // a few entries are fixed (their file byte set): the window leaves them
    if (k % 17 == 5) setzedateimerker(Objektanzahl, uint8_t(1 + k % 200));
  }
  for (int32_t i = 1; i <= Objektanzahl; ++i) Erstellstufe[i] = Undoschritt;
}

// Two drawings as text, compared line by line: names the first difference.
::testing::AssertionResult gleicherstand(const std::string& ist, const std::string& soll) {
  if (ist == soll) return ::testing::AssertionSuccess();
  size_t a = 0, zeile = 1;
  while (a < ist.size() && a < soll.size() && ist[a] == soll[a]) {
    if (ist[a] == '\n') ++zeile;
    ++a;
  }
  auto zeilevon = [a](const std::string& t) {
    const size_t b = t.rfind('\n', a == 0 ? 0 : a - 1);
    const size_t von = b == std::string::npos || a == 0 ? 0 : b + 1;
    return t.substr(von, t.find('\n', von) - von);
  };
  return ::testing::AssertionFailure() << "live entry " << zeile << " differs: is \"" << zeilevon(ist)
                                       << "\", should be \"" << zeilevon(soll) << "\" (" << ist.size() << " / "
                                       << soll.size() << " characters)";
}

// The live drawing with every entry's file byte (the fixing): what a saved file holds.
std::string stand() {
  std::string t;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    t += kv::test::eintragsabbild(i) + "#" + std::to_string(int(Eintragsbyte[i]));
    if (Objektart[i] == artLinie || Objektart[i] == artWandlinie || Objektart[i] == artWandumriss) {
      const tliniendaten& l = liniensatz(i);
      t += " " + std::to_string(int(l.attribut1)) + "/" + std::to_string(int(l.attribut2)) + "/" +
           std::to_string(int(l.stift));
    }
    t += "\n";
  }
  return t;
}

bool liniensorte(uint8_t art) { return art == artLinie || art == artWandlinie || art == artWandumriss; }

// The drawing as the move must leave it, worked out entry by entry before
// the move: marked entries shift by (dx, dy), guide lines and guide arcs
// (styles 50..69) stay while they are fixed.
std::string erwartetverschoben(double dx, double dy) {
  std::string t;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    const bool bewegt = Markiert[i] == 1;
    const uint8_t art = Objektart[i];
    if (bewegt && liniensorte(art)) {
      tliniendaten& l = liniensatz(i);
      const tliniendaten alt = l;
      if (l.linienart < 50 || l.linienart > 69) l.x1 += dx, l.y1 += dy, l.x2 += dx, l.y2 += dy;
      t += kv::test::eintragsabbild(i);
      l = alt;
    } else if (bewegt && art == artBogen) {
      tbogendaten& b = *Bogenliste[Objektindex[i]];
      const double mx = b.mx, my = b.my;
      if (b.linienart < 50 || b.linienart > 69) b.mx += dx, b.my += dy;
      t += kv::test::eintragsabbild(i);
      b.mx = mx, b.my = my;
    } else if (bewegt && art == artPolygon) {
      Tpolygondaten& p = *Polygonliste[Objektindex[i]];
      const Tpolygondaten alt = p;
      for (double& x : p.punktex) x += dx;
      for (double& y : p.punktey) y += dy;
      t += kv::test::eintragsabbild(i);
      p = alt;
    } else if (bewegt && art == artGruppenanfang) {
      tgruppendaten& g = *Gruppenliste[Objektindex[i]];
      const tgruppendaten alt = g;
      g.x1 += dx, g.y1 += dy, g.x2 += dx, g.y2 += dy;
      t += kv::test::eintragsabbild(i);
      g = alt;
    } else {
      t += kv::test::eintragsabbild(i);
    }
    t += "#" + std::to_string(int(Eintragsbyte[i]));
    if (liniensorte(art)) {
      const tliniendaten& l = liniensatz(i);
      t += " " + std::to_string(int(l.attribut1)) + "/" + std::to_string(int(l.attribut2)) + "/" +
           std::to_string(int(l.stift));
    }
    t += "\n";
  }
  return t;
}

struct Rahmen {
  double l = 1e9, u = 1e9, r = -1e9, o = -1e9;
  bool operator==(const Rahmen&) const = default;
};
Rahmen sammlung;
void sammeln(double x, double y) {
  if (!(std::fabs(x) < 1e10) || !(std::fabs(y) < 1e10)) return;
  sammlung.l = std::min(sammlung.l, x), sammlung.r = std::max(sammlung.r, x);
  sammlung.u = std::min(sammlung.u, y), sammlung.o = std::max(sammlung.o, y);
}
std::ostream& operator<<(std::ostream& s, const Rahmen& r) {
  return s << r.l << " " << r.u << " " << r.r << " " << r.o;
}

// What the frame evaluation must give: the marked entries' points by the
// general rule of each kind (marked guide lines add none; a plain line its
// two ends), the partly marked entries' points into the second frame, and
// the state the last entry read leaves behind.
struct Auswertung {
  Rahmen haupt, zweit;
  uint8_t hilfslinie, hilfsgerade, attribut1, attribut2;
};
Auswertung erwarteterrahmen() {
  Auswertung a{};
  Rahmen haupt, zweit;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    if (Markiert[i] != 1) {
      if (Rahmenmarkiert[i] != 1) continue;
      sammlung = zweit;
      edit::auswertungspunkte(i, true, &sammeln);
      zweit = sammlung;
      continue;
    }
    const uint8_t art = Objektart[i];
    if (art == artGruppenanfang || art == artGruppenende) continue;
    sammlung = haupt;
    if (liniensorte(art)) {
      edit::auswertungspunkte(i, false, [](double, double) {});  // the state it leaves
      const tliniendaten& l = liniensatz(i);
      // a guide line (style 50 on, as the object editing leaves it) adds no points
      int16_t s = l.linienart;
      if (Objektbearbeitung == 1 && Bildaufbauaktiv == 0 && ((s >= 70 && s <= 99) || s >= 170)) s = int16_t(s - 39);
      if (s < 50) sammeln(l.x1, l.y1), sammeln(l.x2, l.y2);
    } else {
      edit::auswertungspunkte(i, false, &sammeln);
    }
    haupt = sammlung;
  }
  a.haupt = haupt, a.zweit = zweit;
  a.hilfslinie = Hilfslinie, a.hilfsgerade = Hilfsgerade;
  a.attribut1 = Objektattribut1, a.attribut2 = Objektattribut2;
  return a;
}

// The two undo copies a move may take: the whole copy of every marked entry,
// and the move's own, which keeps only the places of plain lines.
using Undokopie = void (*)();
struct Kopieart {
  const char* name;
  Undokopie kopie;
};
const Kopieart Kopiearten[] = {{"whole copy", static_cast<Undokopie>(&undokopieanlegen)},
                               {"places only", &undolagekopieanlegen}};

class FensterVerschieben : public ::testing::TestWithParam<kv::test::Testansicht> {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::transformgrundzustand();
    kv::test::zeigerauswahleinstellungen();
    Anzeigemodus = 1;
    Auswahlplanteile = Auswahlfolien = Auswahlaktivefolie = 1;
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    Kreuzendaktiv = 0;
    Strgtaste = 0;
    edit::auswahldienste() = {};
  }
  void TearDown() override {
    Auswahlplanteile = Auswahlfolien = Auswahlaktivefolie = 0;
    edit::auswahldienste() = {};
    kv::test::leerezeichnung();
  }

  // A window over the drawing area, the move, the frame; checked against
  // the rules above.
  void fensterundschieben(double px1, double py1, double px2, double py2, double dx, double dy,
                          Undokopie kopie = &undolagekopieanlegen) {
    edit::fenstermarkieren(px1, py1, px2, py2);
    int32_t markiert = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) markiert += Markiert[i] == 1;
    ASSERT_GT(markiert, 50);
    const std::string erwartet = erwartetverschoben(dx, dy);
    kopie();
    edit::objekteverschieben(dx, dy);
    EXPECT_TRUE(gleicherstand(stand(), erwartet));
    Hilfslinie = Hilfsgerade = Objektattribut1 = Objektattribut2 = 99;
    edit::markierungsgrenzenberechnen();
    const Rahmen haupt{Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
    const Rahmen zweit{Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben};
    const uint8_t hl = Hilfslinie, hg = Hilfsgerade, a1 = Objektattribut1, a2 = Objektattribut2;
    Hilfslinie = Hilfsgerade = Objektattribut1 = Objektattribut2 = 99;
    const Auswertung e = erwarteterrahmen();
    EXPECT_EQ(haupt, e.haupt);
    EXPECT_EQ(zweit, e.zweit);
    EXPECT_EQ(hl, e.hilfslinie);
    EXPECT_EQ(hg, e.hilfsgerade);
    EXPECT_EQ(a1, e.attribut1);
    EXPECT_EQ(a2, e.attribut2);
  }
};

TEST_P(FensterVerschieben, TwoMovesUndoAndRedoGiveBackEachDrawing) {
  const kv::test::Testansicht& a = GetParam();
  for (const auto& [name, kopie] : Kopiearten)
  for (uint64_t saat : {1ull, 77ull}) {
    SCOPED_TRACE(name);
    SCOPED_TRACE(saat);
    SetUp();
    const kv::test::Ansichtsetzen sicht(a);
    zeichnunganlegen(a, saat);
    undoschrittanlegen();
    const std::string anfang = stand();
    Zufallszahlen z{saat * 31};
    const double x0 = 50 + z.naechste() * 200, y0 = 20 + z.naechste() * 100;
    fensterundschieben(x0, y0, x0 + 400, y0 + 400, 7.25 * a.zoom, -3.5 * a.zoom, kopie);
    const std::string eins = stand();
    // a second window over the moved entries and their copies
    fensterundschieben(800, 600, 250, 150, -12 * a.zoom, 20.5 * a.zoom, kopie);
    const std::string zwei = stand();
    undoausfuehren();
    EXPECT_TRUE(gleicherstand(stand(), eins));
    undoausfuehren();
    EXPECT_TRUE(gleicherstand(stand(), anfang));
    redoausfuehren();
    EXPECT_TRUE(gleicherstand(stand(), eins));
    redoausfuehren();
    EXPECT_TRUE(gleicherstand(stand(), zwei));
    // after an undo, a new move drops the redo step and copies anew
    undoausfuehren();
    fensterundschieben(0, 0, 500, 600, 1 * a.zoom, 1 * a.zoom, kopie);
    undoausfuehren();
    EXPECT_TRUE(gleicherstand(stand(), eins));
    EXPECT_EQ(Eintraganzahl, Objektanzahl);
  }
}


// Other commands' steps on the marked entries after a move: their undo
// copies split the moved lines, their deletes retire or remove them.
void farbeaendern() {
  undokopieanlegen();
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] != 1) continue;
    if (liniensorte(Objektart[i])) liniensatz(i).farbe ^= 0x5A5A5A;
    if (Objektart[i] == artBogen) Bogenliste[Objektindex[i]]->farbe ^= 0x5A5A5A;
  }
}
void loeschenmitundo() { markierteloeschenundo(); }
void kontextloeschen() {  // the context menu's delete: the whole copy, then the entries go
  undokopieanlegen();
  Markierungaktiv = 1;
  edit::markierteloeschen();
}
// a second move in the same step: its places after the first
void nochmalverschieben() {
  Kopierenohneundoschritt = 1;
  undolagekopieanlegen();
  edit::objekteverschieben(3.5, -1.25);
  Kopierenohneundoschritt = 0;
}
// a whole copy in the same step, then a move (as a command that copies first)
void ganzkopieimschritt() {
  Kopierenohneundoschritt = 1;
  undokopieanlegen();
  edit::objekteverschieben(-2, 4);
  Kopierenohneundoschritt = 0;
}
struct Folgebefehl {
  const char* name;
  void (*ausfuehren)();
  bool eigenerschritt;
};
const Folgebefehl Folgebefehle[] = {{"colour with a whole copy", &farbeaendern, true},
                                    {"delete with undo", &loeschenmitundo, true},
                                    {"context delete", &kontextloeschen, true},
                                    {"second move in the step", &nochmalverschieben, false},
                                    {"whole copy in the step", &ganzkopieimschritt, false}};

TEST_P(FensterVerschieben, AnotherCommandAfterTheMoveKeepsBothSteps) {
  const kv::test::Testansicht& a = GetParam();
  for (const Folgebefehl& f : Folgebefehle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const kv::test::Ansichtsetzen sicht(a);
    zeichnunganlegen(a, 5);
    undoschrittanlegen();
    const std::string anfang = stand();
    fensterundschieben(100, 60, 520, 480, 4.5 * a.zoom, 2.25 * a.zoom);
    const std::string verschoben = stand();
    f.ausfuehren();  // on the same marks
    const std::string danach = stand();
    EXPECT_NE(danach, verschoben);
    for (int runde = 0; runde < 2; ++runde) {  // the second round after a redo
      undoausfuehren();
      if (f.eigenerschritt) {
        EXPECT_TRUE(gleicherstand(stand(), verschoben));
        undoausfuehren();
      }
      EXPECT_TRUE(gleicherstand(stand(), anfang));
      redoausfuehren();
      if (f.eigenerschritt) {
        EXPECT_TRUE(gleicherstand(stand(), verschoben));
        redoausfuehren();
      }
      EXPECT_TRUE(gleicherstand(stand(), danach));
    }
  }
}

// Moves (and now and then another command's whole copy) past the undo limit:
// the steps that fall below it go into the base step; every step still held
// gives back its drawing on undo and redo.
TEST_P(FensterVerschieben, MovesPastTheUndoLimitGiveBackEveryStepStillHeld) {
  const kv::test::Testansicht& a = GetParam();
  const kv::test::Ansichtsetzen sicht(a);
  zeichnunganlegen(a, 9);
  Undotiefe = 10;
  undoschrittanlegen();
  std::vector<std::string> staende{stand()};
  Zufallszahlen z{99};
  for (int k = 0; k < 27; ++k) {
    const double x0 = z.naechste() * 300, y0 = z.naechste() * 200;
    if (k % 4 == 3) {
      edit::fenstermarkieren(x0, y0, x0 + 450, y0 + 380);
      farbeaendern();
    } else {
      fensterundschieben(x0, y0, x0 + 450, y0 + 380, (z.naechste() - 0.5) * 20 * a.zoom, 3 * a.zoom);
    }
    staende.push_back(stand());
  }
  size_t zurueck = 0;
  while (Undo1.Enabled && zurueck + 1 < staende.size()) {
    undoausfuehren();
    ++zurueck;
    EXPECT_TRUE(gleicherstand(stand(), staende[staende.size() - 1 - zurueck])) << zurueck << " steps back";
  }
  EXPECT_GE(zurueck, 10u);
  EXPECT_LT(zurueck + 1, staende.size());  // the first steps went into the base
  while (Redo1.Enabled && zurueck > 0) {
    redoausfuehren();
    --zurueck;
    EXPECT_TRUE(gleicherstand(stand(), staende[staende.size() - 1 - zurueck])) << zurueck << " steps back";
  }
  EXPECT_EQ(zurueck, 0u);
  EXPECT_FALSE(Redo1.Enabled);
}

// Plain lines removed for good after the move (as a layer deleted for good
// takes them) and new lines in their records' slots: undo and redo move the
// remaining lines alone and leave the new ones where they are.
TEST_P(FensterVerschieben, LinesRemovedForGoodLeaveTheOthersTheirPlaces) {
  const kv::test::Testansicht& a = GetParam();
  const kv::test::Ansichtsetzen sicht(a);
  zeichnunganlegen(a, 3);
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Objektart[i] == artLinie) liniensatz(i).farbe = 0x100 + i;  // each plain line by its colour
  undoschrittanlegen();
  auto linienbild = [] {
    std::map<int32_t, std::string> m;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (imzeichnungsstand(i) && Objektart[i] == artLinie) m[liniensatz(i).farbe] = kv::test::eintragsabbild(i);
    return m;
  };
  const auto vorher = linienbild();
  fensterundschieben(40, 40, 600, 560, -6.5 * a.zoom, 8 * a.zoom);
  const auto nachher = linienbild();
  std::set<int32_t> weg;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] == 1 && Objektart[i] == artLinie && i % 3 == 0)
      weg.insert(liniensatz(i).farbe);
    else
      Markiert[i] = 0;
  }
  ASSERT_GT(weg.size(), 20u);
  Markierungaktiv = 1;
  edit::markierteloeschen();
  for (int k = 0; k < 60; ++k)
    kv::test::testlinie(a.weltx(10 + k * 12), a.welty(30), a.weltx(15 + k * 12), a.welty(90)).farbe = 0x1000000 + k;
  const auto neu = linienbild();
  auto pruefen = [&](const std::map<int32_t, std::string>& alt) {
    size_t alte = 0;
    for (const auto& [farbe, bild] : linienbild()) {
      if (farbe >= 0x1000000) {
        EXPECT_EQ(bild, neu.at(farbe));
        continue;
      }
      ++alte;
      EXPECT_EQ(weg.count(farbe), 0u) << farbe;
      ASSERT_TRUE(alt.count(farbe)) << farbe;
      EXPECT_EQ(bild, alt.at(farbe));
    }
    EXPECT_EQ(alte, alt.size() - weg.size());
  };
  undoausfuehren();
  pruefen(vorher);
  redoausfuehren();
  pruefen(nachher);
  undoausfuehren();
  pruefen(vorher);

  // Again, and at once a move of the new lines in the freed slots within the
  // same step: their places are taken anew, not struck out with the removed
  // lines' ones.
  redoausfuehren();
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    const bool alt = imzeichnungsstand(i) && Objektart[i] == artLinie && liniensatz(i).farbe < 0x1000000;
    Markiert[i] = alt && vorher.at(liniensatz(i).farbe) != nachher.at(liniensatz(i).farbe);
  }
  Markierungaktiv = 1;
  edit::markierteloeschen();
  for (int k = 0; k < 60; ++k)
    kv::test::testlinie(a.weltx(20 + k * 11), a.welty(200), a.weltx(24 + k * 11), a.welty(260)).farbe = 0x2000000 + k;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    Markiert[i] = imzeichnungsstand(i) && Objektart[i] == artLinie && liniensatz(i).farbe >= 0x2000000;
  const auto davor = linienbild();
  Kopierenohneundoschritt = 1;  // into the move's step, which opens no new one
  undolagekopieanlegen();
  Kopierenohneundoschritt = 0;
  edit::objekteverschieben(2 * a.zoom, -1.5 * a.zoom);
  const auto danach = linienbild();
  EXPECT_NE(danach, davor);
  undoausfuehren();
  EXPECT_EQ(linienbild(), davor);
  redoausfuehren();
  EXPECT_EQ(linienbild(), danach);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, FensterVerschieben, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<kv::test::Testansicht>>);

}  // namespace fensterschieben
}  // namespace
