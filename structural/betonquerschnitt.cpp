/*
 * Handles the input of a polygonal concrete section and the reinforcement points inside it, and
 * writes both to a text file. The outline comes first: clicks collect corners in the shared list
 * core::Punktx/Punkty, and a right click closes it through abbrechen and umrissanlegen. After that
 * punktsetzen accepts points that pass checkplatte, which tests against Umrisspunkte, the rounded
 * copy of the stored outline. Drawing entries are the lasting data, from which tabelleaufbauen
 * refills both tables, and Button1Click exports the table texts. Code that fills the shared corner
 * list has to reset Punktanzahl afterwards.
 */
#include "structural/betonquerschnitt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/gruppebilden.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "structural/partnerdatei.h"
#include "structural/statikdaten.h"
#include "structural/zeichnungswerte.h"
#include "tools/flaechenfuellung.h"
#include "core/sichttransformation.h"

namespace kv::structural {

using namespace kv::global;

// Index g-1 is the colour of group g. The drawing keeps a point's group as this colour alone, so
// the five must stay distinct, and changing one would stop tabelleaufbauen from recognising the
// points already drawn with it.
const std::array<int32_t, 5> Gruppenfarben = {0xFF0000, 0x800080, 0xFFFF00, 0x00FF00, 0x808000};

namespace {

Modulbeschreibung bqbeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "BQ";
  m.caption = "Dateineingabe polygonale Betonquerschnitte";
  m.systemebene = "BQ-System";
  m.folien = {"BQ-Querschnitt", "BQ-Bewehrungspunkte"};
  m.flagge = &BQSystemaktiv;
  m.vorherebene = &BQPlanteil;
  m.endung = "s24";
  m.filter = "Dateien für Betonquerschnitte (*.s24)|*.s24";
  m.titel = "Speichern als Datei für Betonquerschnitte";
  m.exporttitel = "BQ-System exportieren";
  m.nurmitflagge = true;
  m.escabbrechen = false;
  m.ebeneaktivieren = false;
  return m;
}

int32_t bqrunde(double v) { return int32_t(std::lround(v)); }

}  // namespace

// Throws for an unreadable outline coordinate, but an unreadable or empty reinforcement row is
// written as three zeros. The minima for the shift come from the outline alone, and the same shift
// is applied to the points, which keeps their position within the section.
std::string s24text(const std::vector<std::array<std::string, 2>>& umriss,
                    const std::vector<std::array<std::string, 3>>& bewehrung, bool verschieben,
                    const std::string& offsety, const std::string& offsetz) {
  std::vector<std::array<double, 2>> u;
  double miny = std::numeric_limits<double>::infinity(), minz = miny;
  for (const auto& z : umriss) {
    u.push_back({core::textzuzahl(z[0]), core::textzuzahl(z[1])});
    miny = std::min(miny, u.back()[0]);
    minz = std::min(minz, u.back()[1]);
  }
  // Keeps the infinite start values out of the shift when there is no outline.
  if (u.empty()) miny = minz = 0;
  double sy = 0, sz = 0;
  exportverschiebung(verschieben, miny, minz, offsety, offsetz, sy, sz);
  Partnerdatei d;
  d.wiederholen("\"\"", 3);
  d.zeile(inanfuehrung(Statikprojekt) + "," + inanfuehrung(Statikposition) + "," + inanfuehrung(Statikdatum));
  d.zeile(inanfuehrung(Statikbemerkung));
  for (const char* z : {"0", "3", "1", "1500", "100,20", "1,5,#FALSE#"}) d.zeile(z);
  // a table without points still has its one empty row
  const size_t nb = std::max<size_t>(bewehrung.size(), 1);
  d.zeile(std::to_string(u.size()) + "," + std::to_string(nb));
  for (const auto& p : u) {
    // Centimetres of the table become metres: 250 with a shift of 50 is written as 2.
    d.zahl((p[0] - sy) / 100);
    d.zahl((p[1] - sz) / 100);
  }
  for (size_t r = 0; r < nb; ++r) {
    if (r >= bewehrung.size()) {
      d.wiederholen("0", 3);
      continue;
    }
    const auto& b = bewehrung[r];
    try {
      if (b[0].empty() || b[1].empty()) throw core::Konvertierungsfehler("leer");
      // Both coordinates are converted before anything is written. If the second one fails, the
      // row still yields exactly three values, and what follows keeps its place.
      const double y = core::textzuzahl(b[0]), z = core::textzuzahl(b[1]);
      d.zahl((y - sy) / 100);
      d.zahl((z - sz) / 100);
      d.zeile(b[2]);
    } catch (const core::Konvertierungsfehler&) {
      d.wiederholen("0", 3);
    }
  }
  for (int g = 1; g <= 5; ++g) d.zahl(bqGruppenfaktor(g));
  d.wiederholen("1", 115);
  d.ganzzahl(Statikprojektnummer);
  return d.inhalt();
}

TBQDialog::TBQDialog() : Systemrahmen(bqbeschreibung()) {
  tabelleleeren();
  ptabelleleeren();
}

TBQDialog& BQDialog() {
  static TBQDialog d;
  return d;
}

// Leaves the header and one blank row while the counter says 0. The counter, not the table size,
// tells how many corners there are, and the first corner goes into the blank row.
void TBQDialog::ptabelleleeren() {
  Ptabelle.assign(2, std::vector<std::string>(3));
  Ptabelle[0] = {"", "y-Koordinate [cm]", "z-Koordinate [cm]"};
  Umrisszeilen = 0;
}

void TBQDialog::FormCreate() {
  Systemrahmen::FormCreate();
  BQSystemfarbe = 0xC0FFFF;  // red 255, green 255, blue 192
}

void TBQDialog::modus(int32_t m) {
  Eingabemodus = m;
  Erstpunkt = 1;
  Gummiband = 0;
  Ankerx = Ankery = -1;
  core::Punktanzahl = 0;
}

void TBQDialog::FormShow() {
  for (int g = 0; g < 5; ++g) Faktortexte[size_t(g)] = anzeigezahl(bqGruppenfaktor(g + 1));
  // Emptied ahead of the base call, so that an outline read during that call is kept.
  ptabelleleeren();
  Umrisspunkte.clear();
  Systemrahmen::FormShow();
  // The two buttons exclude each other: either an outline can be drawn, or one exists and points
  // can be placed.
  Umrissknopfaktiv = !Exportaktiv;
  Bewehrungsknopfsichtbar = Exportaktiv;
}

// Replaces the outline held so far with that of the given entry. The corners arrive in the shared
// list, counted from 1; the rounded values serve the hit test, while the table gets the unrounded
// ones.
void TBQDialog::umrisslesen(int32_t eintrag) {
  const int32_t n = core::holepolygonpunkte(eintrag);
  Umrisspunkte.clear();
  ptabelleleeren();
  for (int32_t k = 1; k <= n; ++k) {
    const double x = core::Punktx[size_t(k)], y = core::Punkty[size_t(k)];
    Umrisspunkte.push_back({bqrunde(x), bqrunde(y)});
    std::vector<std::string> z(3);
    ++Umrisszeilen;
    z[0] = std::to_string(Umrisszeilen);
    core::koordinatenzutext(x, y, z[1], z[2]);
    if (Umrisszeilen > 1)
      Ptabelle.push_back(std::move(z));
    else
      Ptabelle[1] = std::move(z);
  }
  // Gives the shared list back empty, so the corners are not taken for an outline being drawn.
  core::Punktanzahl = 0;
}

void TBQDialog::tabelleaufbauen(uint8_t ebene, uint8_t folie) {
  // Runs backwards because a later read replaces an earlier one: the polygon with the lowest index
  // remains, and that is where umrissanlegen puts its outline.
  for (int32_t i = core::Objektanzahl; i >= 1; --i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artPolygon && core::holeebene(i) == ebene &&
        core::holeunterebene(i) == folie)
      umrisslesen(i);
  const uint8_t punkte = foliesuchen(ebene, "BQ-Bewehrungspunkte");
  tabelleleeren();
  Tabellenzeilen = 0;
  std::string gruppe = "0";
  // Without a sublayer for the points the search gives 0, and the loop does not run.
  for (int32_t i = 1; i <= core::Objektanzahl && punkte != 0; ++i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artBogen) continue;
    if (core::holeebene(i) != ebene || core::holeunterebene(i) != punkte) continue;
    double mx, my, rx, ry;
    float w1, w2, phi;
    core::holebogen(i, mx, my, rx, ry, w1, w2, phi);
    int32_t farbe = 0;
    core::holefarbe(i, farbe);
    for (int g = 0; g < 5; ++g)
      if (Gruppenfarben[size_t(g)] == farbe) gruppe = std::to_string(g + 1);
    std::vector<std::string> z(4);
    z[0] = std::to_string(Tabellenzeilen + 1);
    core::koordinatenzutext(mx, my, z[1], z[2]);
    z[3] = gruppe;
    zeileanhaengen(std::move(z));
  }
}

void TBQDialog::gummibandzeichnen(platform::Canvas& l, double x, double y) {
  // Outside outline input, or before the first corner, a single line is enough; otherwise the
  // whole open outline is redrawn up to the cursor.
  if (Eingabemodus != 1 || core::Punktanzahl == 0) {
    l.moveTo(bqrunde(Punkt1x), bqrunde(Punkt1y));
    l.lineTo(bqrunde(x), bqrunde(y));
    return;
  }
  l.moveTo(bqrunde(core::Punktx[1]), bqrunde(core::Punkty[1]));
  for (int32_t k = 2; k <= core::Punktanzahl; ++k) l.lineTo(bqrunde(core::Punktx[size_t(k)]), bqrunde(core::Punkty[size_t(k)]));
  l.lineTo(bqrunde(x), bqrunde(y));
}

// Takes y before x. Fewer than two corners are refused, which also keeps size() - 1 from wrapping
// on an empty list. The position is converted and rounded to whole numbers like the corners it is
// compared with.
bool TBQDialog::checkplatte(double y, double x) const {
  if (!flaggegesetzt() || Umrisspunkte.size() < 2) return false;
  const double wx = core::weltx(x), wy = core::welty(y);
  return polygontest(std::round(wx), std::round(wy), 0, Umrisspunkte.size() - 1);
}

// Expects the corners in the shared list. The undo step is opened first, because the new entry is
// stamped with its number further down.
void TBQDialog::umrissanlegen() {
  core::undoschrittanlegen();
  setlayer("BQ-System");
  setsublayer("BQ-Querschnitt");
  const int8_t stift = Zeichenstift;
  const int16_t linienstil = Zeichenlinienstil;
  const uint8_t fuellart = Fuellart;
  Zeichenstift = 0;
  Zeichenlinienstil = -1;
  Fuellart = 1;
  core::polygonanlegen(BQSystemfarbe, 0);
  Fuellart = fuellart;
  Zeichenstift = stift;
  Zeichenlinienstil = linienstil;
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzerandfarbe(n, 0);
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  // Beneath everything else: the outline moves to the front of the drawing
  // order, the other entries behind it keep theirs and nothing is
  // overwritten; what the user had marked stays marked.
  std::vector<int32_t> markiert;
  // nachhintenbringen works on the marked entries, so the user's marks are taken off and
  // remembered, leaving the outline as the sole one marked.
  for (int32_t i = 1; i < n; ++i)
    if (core::Markiert[i] == 1) {
      markiert.push_back(i);
      core::setzemarkierung(i, 0);
    }
  core::setzemarkierung(n, 1);
  edit::nachhintenbringen();
  core::setzemarkierung(1, 0);
  // The outline now has index 1 and the entries that stood before it have moved up by one: a mark
  // remembered for entry 3 goes to entry 4.
  for (int32_t i : markiert) core::setzemarkierung(i + 1, 1);
  // Reads the stored outline back into the table and Umrisspunkte, which checkplatte needs before
  // a point can be placed; it also empties the corner list.
  umrisslesen(1);
  systemzustand(true);
  Bewehrungsknopfsichtbar = true;
  Umrissknopfaktiv = false;
}

void TBQDialog::punktsetzen() {
  // A click outside the outline is dropped before any undo step, entry or table row is made.
  if (!checkplatte(Punkt1y, Punkt1x)) return;
  gliedbeginnen("BQ-Bewehrungspunkte");
  const int8_t stift = Zeichenstift;
  const int16_t linienstil = Zeichenlinienstil;
  const uint8_t fuellart = Fuellart;
  Zeichenstift = 1;
  Zeichenlinienstil = -1;
  Fuellart = 1;
  // A group outside the range is drawn in the nearest valid one, so 0 counts as 1 and 9 as 5. The
  // table row below uses the same value, which keeps it in step with the colour.
  const int32_t g = std::clamp(Gruppe, 1, 5);
  const double r = core::pixellaenge(1.2);
  core::bogenanlegen(Gruppenfarben[size_t(g - 1)], 0, Punkt1x, Punkt1y, r, r, 0, 360, 0, 0);
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzerandfarbe(n, 0);
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  double mx, my, rx, ry;
  float w1, w2, phi;
  core::holebogen(n, mx, my, rx, ry, w1, w2, phi);
  try {
    // A failure here is swallowed on purpose: the point is already stored, and the globals still
    // have to be restored and its row added.
    tools::texturzuweisen(n);
  } catch (...) {
  }
  Schrittzuruecksichtbar = true;
  Fuellart = fuellart;
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  neuzeichnen();
  std::vector<std::string> z(4);
  z[0] = std::to_string(Tabellenzeilen + 1);
  core::koordinatenzutext(mx, my, z[1], z[2]);
  z[3] = std::to_string(g);
  zeileanhaengen(std::move(z));
}

void TBQDialog::PaintBox1MouseDown(Maustaste taste, int32_t, int32_t) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links) return;
  if (Eingabemodus == 1) {
    if (Erstpunkt == 1) {
      core::Punktanzahl = 1;
      core::Punktx[1] = Punkt1x;
      core::Punkty[1] = Punkt1y;
      Gummiband = 1;
      Erstpunkt = 0;
    } else if (Gummiband == 1) {
      const int32_t n = core::Punktanzahl;
      // Two places are held back at the end of the list, because abbrechen may append one more
      // corner. A click on the previous corner adds nothing, which avoids an edge without length.
      if (n < core::Punktlistenmaximum - 2 &&
          (n == 0 || Punkt2x != core::Punktx[size_t(n)] || Punkt2y != core::Punkty[size_t(n)])) {
        ++core::Punktanzahl;
        core::Punktx[core::Punktanzahl] = Punkt2x;
        core::Punkty[core::Punktanzahl] = Punkt2y;
        // The latest corner becomes the start of the next edge.
        Punkt1x = Punkt2x;
        Punkt1y = Punkt2y;
      }
      Ankerx = Ankery = -1;
      neuzeichnen();
    }
  } else if (Eingabemodus == 2 && Erstpunkt == 1) {
    // each click places one point; the next click places the next one
    punktsetzen();
    Ankerx = Ankery = -1;
    Punkt1x = Punkt1y = 0;
  }
}

// Serves as both finish and cancel. While an outline is open, the cursor position becomes its last
// corner unless the outline already ends on its first corner or the cursor is still on the last
// one. Clicks at A and B and a right click at C give the triangle A-B-C; a single click at A
// followed by a right click gives nothing.
void TBQDialog::abbrechen() {
  if (Eingabemodus == 1 && Gummiband == 1) {
    const int32_t n = core::Punktanzahl;
    if (n >= 1 && (core::Punktx[size_t(n)] != core::Punktx[1] || core::Punkty[size_t(n)] != core::Punkty[1]) &&
        (Punkt2x != core::Punktx[size_t(n)] || Punkt2y != core::Punkty[size_t(n)])) {
      ++core::Punktanzahl;
      core::Punktx[core::Punktanzahl] = Punkt2x;
      core::Punkty[core::Punktanzahl] = Punkt2y;
    }
    // an outline needs three corners; fewer are dropped like a started input
    if (core::Punktanzahl >= 3) {
      umrissanlegen();
      // Outline input ends once one has been stored; after a dropped attempt the mode stays, and
      // the next click starts a new first corner.
      Eingabemodus = 0;
    }
  }
  neuzeichnen();
  Ankerx = Ankery = -1;
  Erstpunkt = 1;
  Gummiband = 0;
  Punkt1x = Punkt1y = 0;
  core::Punktanzahl = 0;
}

// Returns to the state without an outline: its button is enabled again, and the points button
// stays hidden until a new outline is stored.
void TBQDialog::SpeedButton7Click() {
  Systemrahmen::SpeedButton7Click();
  Umrissknopfaktiv = true;
  Bewehrungsknopfsichtbar = false;
  ptabelleleeren();
  Umrisspunkte.clear();
  Eingabemodus = 0;
}

// Brings field and stored factor into agreement: text that is no number sets both to 1. The range
// check protects the array index, as groups count from 1.
void TBQDialog::Faktorverlassen(int32_t gruppe) {
  if (gruppe < 1 || gruppe > 5) return;
  std::string& t = Faktortexte[size_t(gruppe - 1)];
  try {
    bqGruppenfaktorsetzen(gruppe, core::textzuzahl(t));
  } catch (const core::Konvertierungsfehler&) {
    bqGruppenfaktorsetzen(gruppe, 1.0);
    t = "1";
  }
}

void TBQDialog::Shape6MouseDown(bool gewaehlt, int32_t farbe) {
  if (gewaehlt) BQSystemfarbe = farbe;
}

bool TBQDialog::Button1Click() {
  std::vector<std::array<std::string, 2>> umriss;
  for (int32_t r = 1; r <= Umrisszeilen && size_t(r) < Ptabelle.size(); ++r)
    umriss.push_back({Ptabelle[size_t(r)][1], Ptabelle[size_t(r)][2]});
  std::vector<std::array<std::string, 3>> bewehrung;
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r)
    bewehrung.push_back({Tabelle[size_t(r)][1], Tabelle[size_t(r)][2], Tabelle[size_t(r)][3]});
  // Takes over all five factor fields first, so a value typed but not yet left is exported too.
  for (int g = 1; g <= 5; ++g) Faktorverlassen(g);
  // A trial run whose text is thrown away. It finds an unreadable outline number and reports it
  // before partnerexport is called; the shift is left out as it has no bearing on reading the
  // table.
  try {
    (void)s24text(umriss, bewehrung, false, "0", "0");
  } catch (const core::Konvertierungsfehler& e) {
    platform::messageBox(std::string("Die Polygontabelle enthält einen ungültigen Zahlenwert: ") + e.what(),
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  return partnerexport([&] { return s24text(umriss, bewehrung, Ursprungverschieben, Offset1, Offset2); });
}

}  // namespace kv::structural
