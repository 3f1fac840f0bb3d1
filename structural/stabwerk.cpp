/*
 * Turns clicks in the control graphics into bars and supports of a plane frame and writes them as
 * the text of an ".a01" file. The drawing's line objects are the data; the table is a copy of the
 * bars as texts, rebuilt by refreshtabelle after a new bar, a split or an undo step. A second
 * click stores the bar, splits bars at T-junctions and rebuilds the table, in this order, as a
 * split changes the rows. A support is accepted where the table shows a bar end, and the export
 * reads bars from the table but supports from the drawing.
 */
#include "structural/stabwerk.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "platform/canvas.h"
#include "platform/messagebox.h"
#include "structural/partnerdatei.h"
#include "structural/statikdaten.h"
#include "core/sichttransformation.h"

namespace kv::structural {

using namespace kv::global;

namespace {

Modulbeschreibung swbeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "SW";
  m.caption = "Dateneingabe  Ebenes Stabwerk";
  // The layer and sub-layer names are repeated as literals where bars and supports are stored and
  // collected; changed here alone, the collectors would no longer look where the module draws.
  m.systemebene = "SW-System";
  m.folien = {"SW-Stäbe", "SW-Auflager"};
  m.flagge = &SWSystemaktiv;
  m.vorherebene = &SWPlanteil;
  m.endung = "a01";
  m.filter = "Dateien für Ebenes Stabwerk (*.a01)|*.a01";
  m.titel = "Speichern als Datei Ebenes Stabvwerk";
  m.exporttitel = "Stabwerk-System exportieren";
  m.nurmitflagge = true;
  m.escabbrechen = false;
  return m;
}

// A snapshot of one stored line: eintrag is its object number, and the coordinates stay as they
// were when the line itself is shortened later.
struct Stab {
  int32_t eintrag;
  double x1, y1, x2, y2;
};

std::vector<Stab> staebesammeln() {
  std::vector<Stab> s;
  const uint8_t e = Systemrahmen::ebenesuchen("SW-System");
  const uint8_t f = Systemrahmen::foliesuchen(e, "SW-Stäbe");
  // A 0 from either lookup counts as "not there", which gives an empty list and no error.
  if (e == 0 || f == 0) return s;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    // The type is tested before liniensatz is asked, so that a line record is read just for
    // objects that are lines.
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artLinie) continue;
    const auto& l = core::liniensatz(i);
    if (l.planteil != e || l.folie != f) continue;
    s.push_back({i, l.x1, l.y1, l.x2, l.y2});
  }
  return s;
}

// In the units of the stored line coordinates; a bar that ends up to this far from another one
// still meets it.
constexpr double Toleranz = 0.1;

// Differs from auf only at a distance of exactly Toleranz, which is near here but not "on" there.
bool nahe(double px, double py, double x, double y) {
  return std::fabs(px - x) <= Toleranz && std::fabs(py - y) <= Toleranz;
}
bool auf(double px, double py, double x, double y) {
  return std::fabs(px - x) < Toleranz && std::fabs(py - y) < Toleranz;
}
// The widening matters for horizontal and vertical bars, whose box would otherwise have no height
// or no width.
bool inbox(double px, double py, const Stab& s) {
  return px >= std::min(s.x1, s.x2) - Toleranz && px <= std::max(s.x1, s.x2) + Toleranz &&
         py >= std::min(s.y1, s.y2) - Toleranz && py <= std::max(s.y1, s.y2) + Toleranz;
}

// A T-junction of a and b: the point and which of them is to be split.
bool tstoss(const Stab& a, const Stab& b, double& px, double& py, bool& teilea) {
  // Parallel bars meet nowhere inside: tested on the directions, so that
  // junctions anywhere in the plane count, also left of or above the origin.
  const double dax = a.x2 - a.x1, day = a.y2 - a.y1, dbx = b.x2 - b.x1, dby = b.y2 - b.y1;
  const double kreuz = dax * dby - day * dbx;
  const double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
  // The cross product is la * lb times the sine of the angle between the bars, so the bound limits
  // the angle whatever their lengths. A zero-length bar has no direction and leaves here too.
  if (la == 0 || lb == 0 || std::fabs(kreuz) <= 1e-12 * la * lb) return false;
  core::schnittpunktberechnen(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1, b.x2, b.y2, px, py);
  // The crossing may lie on the extension of a bar; the boxes keep just those within the extents
  // of both.
  if (!inbox(px, py, a) || !inbox(px, py, b)) return false;
  const bool anahe = nahe(px, py, a.x1, a.y1) || nahe(px, py, a.x2, a.y2);
  const bool bnahe = nahe(px, py, b.x1, b.y1) || nahe(px, py, b.x2, b.y2);
  const bool aauf = auf(px, py, a.x1, a.y1) || auf(px, py, a.x2, a.y2);
  const bool bauf = auf(px, py, b.x1, b.y1) || auf(px, py, b.x2, b.y2);
  // One bar must have the point away from both its ends while the other has an end there. A plain
  // crossing of two insides is therefore no junction, nor is a corner where two ends meet.
  if (!((!anahe && bauf) || (!bnahe && aauf))) return false;
  // A vertical bar is judged by y alone and a horizontal one by x alone, because the other
  // coordinate is the same along the whole bar and would look like an end. With a from (0,0) to
  // (10,0) and b from (5,0) to (5,8) the point is (5,0): a is horizontal, 5 is away from 0 and
  // from 10, so a is split.
  if (std::fabs(a.x1 - a.x2) < Toleranz && std::fabs(py - a.y1) > Toleranz && std::fabs(py - a.y2) > Toleranz)
    teilea = true;
  else if (std::fabs(a.y1 - a.y2) < Toleranz && std::fabs(px - a.x1) > Toleranz && std::fabs(px - a.x2) > Toleranz)
    teilea = true;
  else if (std::fabs(px - a.x1) > Toleranz && std::fabs(py - a.y1) > Toleranz && std::fabs(px - a.x2) > Toleranz &&
           std::fabs(py - a.y2) > Toleranz)
    teilea = true;
  else
    teilea = false;
  return true;
}

// The first T-junction in entry order of the pair (a before b), found with a
// sweep over the bars' x extents so that a large frame is not compared pair
// by pair.
bool ersterstoss(const std::vector<Stab>& s, size_t& ia, size_t& ib, double& px, double& py, bool& teilea) {
  std::vector<size_t> ordnung(s.size());
  std::iota(ordnung.begin(), ordnung.end(), size_t(0));
  // Both extents are widened by the tolerance, as in inbox, so that the sweep does not pass over a
  // pair that tstoss would accept.
  auto links = [&](size_t k) { return std::min(s[k].x1, s[k].x2) - Toleranz; };
  auto rechts = [&](size_t k) { return std::max(s[k].x1, s[k].x2) + Toleranz; };
  std::sort(ordnung.begin(), ordnung.end(), [&](size_t a, size_t b) { return links(a) < links(b); });
  bool gefunden = false;
  for (size_t u = 0; u < ordnung.size(); ++u) {
    const size_t k = ordnung[u];
    const double r = rechts(k);
    // The bars are sorted by their left edge, so the first one starting right of r ends the search
    // for this bar: those after it start no further left.
    for (size_t v = u + 1; v < ordnung.size() && links(ordnung[v]) <= r; ++v) {
      size_t a = k, b = ordnung[v];
      // Back to entry order, since teilea speaks of the first bar of the pair.
      if (a > b) std::swap(a, b);
      // Skips pairs that come no earlier than the best one so far. After (2,5) is found, (2,3) is
      // still tested, while (3,4) and (2,6) are not; the result does not depend on the sweep
      // order.
      if (gefunden && (a > ia || (a == ia && b >= ib))) continue;
      double x, y;
      bool t;
      if (tstoss(s[a], s[b], x, y, t)) {
        gefunden = true;
        ia = a;
        ib = b;
        px = x;
        py = y;
        teilea = t;
      }
    }
  }
  return gefunden;
}

}  // namespace

// The base part is complete when this body runs, so virtual calls reach this class's overrides,
// such as tabellenkopf.
TSWDialog::TSWDialog() : Systemrahmen(swbeschreibung()) { tabelleleeren(); }

// One instance, made at the first call; the form and the drawing handlers share its state.
TSWDialog& SWDialog() {
  static TSWDialog d;
  return d;
}

void TSWDialog::FormCreate() {
  Systemrahmen::FormCreate();
  SWSystemfarbe = 0x404040;
}

void TSWDialog::FormShow() {
  Systemrahmen::FormShow();
  Auflagersichtbar = Exportaktiv;
}

// Starts the chosen mode at its first click: a bar begun but not finished is dropped. Erstpunkt 1
// waits for the first point, Gummiband 1 for the second, and an anchor of -1/-1 means that there
// is no old cursor position to erase.
void TSWDialog::modus(int32_t m) {
  Eingabemodus = m;
  Erstpunkt = 1;
  Gummiband = 0;
  Ankerx = Ankery = -1;
  Punkte.clear();
}

void TSWDialog::Shape1MouseDown(bool gewaehlt, int32_t farbe) {
  if (gewaehlt) SWSystemfarbe = farbe;
}

void TSWDialog::PaintBox1MouseMove(int32_t X, int32_t Y) {
  if (Erstpunkt == 1) MausbewegenPunkt1(X, Y);
  if (Gummiband == 1 && Eingabemodus == 1) MausbewegenPunkt2(X, Y);
}

void TSWDialog::refreshtabelle() {
  tabelleleeren();
  Tabellenzeilen = 0;
  for (const Stab& s : staebesammeln()) {
    std::vector<std::string> z(5);
    // Numbers are given afresh at each rebuild, so a bar's number is no lasting identity.
    z[0] = std::to_string(Tabellenzeilen + 1);
    core::koordinatenzutext(s.x1, s.y1, z[1], z[2]);
    core::koordinatenzutext(s.x2, s.y2, z[3], z[4]);
    zeileanhaengen(std::move(z));
  }
}

void TSWDialog::stabhinzufuegen() {
  gliedbeginnen("SW-Stäbe");
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  // Pen and line style are global drawing settings; they are changed for this one line and put
  // back below.
  Zeichenlinienstil = 1;
  Zeichenstift = 6;
  core::linieanlegen(SWSystemfarbe, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
  // The new line is the last object, so nothing may add another one between linieanlegen and this
  // line.
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzerandfarbe(n, 0);
  core::setzemarker(n, 0, 0);
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  Schrittzuruecksichtbar = true;
  systemzustand(true);
  Auflagersichtbar = true;
  std::vector<std::string> z(5);
  z[0] = std::to_string(Tabellenzeilen + 1);
  double x1, y1, x2, y2;
  // The ends are read back from the stored line, so that the row shows what the drawing holds and
  // not the clicked positions.
  core::holelinie(n, x1, y1, x2, y2);
  core::koordinatenzutext(x1, y1, z[1], z[2]);
  core::koordinatenzutext(x2, y2, z[3], z[4]);
  zeileanhaengen(std::move(z));
}

int32_t TSWDialog::sucheschnittpunkte() {
  // The loop below overwrites these settings with those of the bar being split. They are put back
  // after the outer try, so an exception does not leave them changed.
  const int32_t farbe = Zeichenfarbe;
  const int8_t stift = Zeichenstift;
  const int16_t linienstil = Zeichenlinienstil;
  const uint8_t ohne = Kopierenohneundoschritt;
  Kopierenohneundoschritt = 1;
  int32_t teilungen = 0;
  try {
    // Each split shortens one bar and adds its second piece; the search
    // starts again over the changed set until no junction is left.
    for (int32_t runde = 0; runde < 100000; ++runde) {
      // Collected anew because the last split changed the set. The search comes to an end because
      // a split point is an end of both pieces: (0,0)-(10,0) split at (5,0) gives (0,0)-(5,0) and
      // (5,0)-(10,0), and neither has that point inside any more.
      const std::vector<Stab> s = staebesammeln();
      size_t ia = 0, ib = 0;
      double px = 0, py = 0;
      bool teilea = false;
      if (!ersterstoss(s, ia, ib, px, py, teilea)) break;
      const Stab& t = s[teilea ? ia : ib];
      try {
        int32_t i = t.eintrag;
        // pen, line style and colour of the bar as stored (a line style
        // above 127 or a pen above 127 stays itself)
        Zeichenstift = core::liniensatz(i).stift;
        Zeichenlinienstil = core::liniensatz(i).linienart;
        Zeichenfarbe = core::liniensatz(i).farbe;
        // From here on the returned number is used in place of t.eintrag; 0 ends the search and
        // keeps the splits made so far.
        i = core::undokopieanlegen(i);
        if (i == 0) break;
        core::setzelinie(i, t.x1, t.y1, px, py);
        core::linieanlegen(Zeichenfarbe, 0, 0, 0, 0, 0, 0);
        const int32_t n = core::Objektanzahl;
        // t is the snapshot, so its second end is still the old one although the stored bar now
        // stops at px, py.
        core::setzelinie(n, px, py, t.x2, t.y2);
        // the piece goes where its bar is, whatever layer is active
        core::liniensatz(n).planteil = core::liniensatz(i).planteil;
        core::liniensatz(n).folie = core::liniensatz(i).folie;
        core::setzeerstellstempel(n, core::Undoschritt);
        core::setzesicherungsstempel(n, 0);
        ++teilungen;
      } catch (...) {
        break;
      }
    }
  } catch (...) {
  }
  Kopierenohneundoschritt = ohne;
  Zeichenfarbe = farbe;
  Zeichenstift = stift;
  Zeichenlinienstil = linienstil;
  return teilungen;
}

// The point is compared with the table as text, so it must agree with a bar end in the digits
// shown. A click elsewhere does nothing and gives no message.
void TSWDialog::auflagersetzen(int32_t m) {
  std::string x, z;
  core::koordinatenzutext(core::weltx(Punkt1x), core::welty(Punkt1y), x, z);
  bool stabende = false;
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r) {
    const auto& zeile = Tabelle[size_t(r)];
    if ((zeile[1] == x && zeile[2] == z) || (zeile[3] == x && zeile[4] == z)) stabende = true;
  }
  if (!stabende) return;
  gliedbeginnen("SW-Auflager");
  core::linieanlegen(SWSystemfarbe, 0, Punkt1x, Punkt1y, Punkt1x, Punkt1y, 0);
  const int32_t n = core::Objektanzahl;
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  // Size -2..2 is stored as 21..25 and mode 2..7 as 30..35. Mode 4, for example, gives 32, and
  // auflagersammeln gets the kind back as 32 - 29 = 3.
  core::setzemarker(n, uint8_t(TrackBar1 + 23), uint8_t(28 + m));
  Schrittzuruecksichtbar = true;
  neuzeichnen();
}

void TSWDialog::PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links) return;
  if (Erstpunkt == 1) {
    if (Ankerx != -1 || Ankery != -1) altepositionloeschen1();
    if (Eingabemodus == 1) {
      Gummiband = 1;
      Erstpunkt = 0;
    } else if (Eingabemodus >= 2 && Eingabemodus <= 7) {
      auflagersetzen(Eingabemodus);
    }
  } else if (Gummiband == 1 && Eingabemodus == 1) {
    if (Ankerx != -1 || Ankery != -1) altepositionloeschen2();
    // Two clicks on the same position add no bar, but the entry still returns to its first click
    // below.
    if (Punkt1x != Punkt2x || Punkt1y != Punkt2y) stabhinzufuegen();
    // Tests the row that stabhinzufuegen has just appended as well: a junction needs two bars.
    if (Tabellenzeilen > 1) sucheschnittpunkte();
    refreshtabelle();
    neuzeichnen();
    Ankerx = Ankery = -1;
    Erstpunkt = 1;
    Gummiband = 0;
    Punkt1x = Punkt1y = 0;
    Punkte.clear();
    // The callback may be unset or give no canvas; the start parameters are then left alone.
    if (platform::Canvas* l = leinwand ? leinwand() : nullptr) startparameter(*l);
  }
}

// Acts between the two clicks of a bar; at other times a right click changes nothing.
void TSWDialog::abbrechen() {
  if (Eingabemodus != 1 || Gummiband != 1) return;
  if (Ankerx != -1 || Ankery != -1) altepositionloeschen2();
  Ankerx = Ankery = -1;
  Gummiband = 0;
  Erstpunkt = 1;
}

void TSWDialog::SpeedButton7Click() {
  Systemrahmen::SpeedButton7Click();
  Auflagersichtbar = false;
}

void TSWDialog::SpeedButton25Click() {
  // Undogrenze is the floor: steps up to it cannot be taken back from this dialog, and the button
  // disappears once it is reached.
  if (Undogrenze >= core::Undoschritt) return;
  core::undoausfuehren();
  refreshtabelle();
  neuzeichnen();
  if (core::Undoschritt == Undogrenze) Schrittzuruecksichtbar = false;
}

std::vector<Auflagerzeile> TSWDialog::auflagersammeln() const {
  std::vector<Auflagerzeile> a;
  const uint8_t e = ebenesuchen("SW-System");
  const uint8_t f = foliesuchen(e, "SW-Auflager");
  if (e == 0 || f == 0) return a;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artLinie) continue;
    const auto& l = core::liniensatz(i);
    // Keeps the marker values 30..35 that auflagersetzen writes, which give the kinds 1..6.
    if (l.planteil != e || l.folie != f || l.attribut2 <= 29 || l.attribut2 >= 36) continue;
    Auflagerzeile z;
    core::koordinatenzutext(l.x1, l.y1, z.x, z.z);
    z.art = l.attribut2 - 29;
    a.push_back(std::move(z));
  }
  return a;
}

std::vector<Stabzeile> TSWDialog::tabellenstaebe() const {
  std::vector<Stabzeile> s;
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r) {
    const auto& z = Tabelle[size_t(r)];
    s.push_back({z[1], z[2], z[3], z[4]});
  }
  return s;
}

namespace {

// Two bar ends are one node when their numbers are exactly equal; no tolerance is applied here.
struct Knotenschl {
  double x, z;
  bool operator==(const Knotenschl& o) const { return x == o.x && z == o.z; }
};
struct Knotenhash2 {
  size_t operator()(const Knotenschl& k) const {
    // 0.0 and -0.0 compare equal and so must hash alike, hence both are hashed as 0.0.
    return std::hash<double>()(k.x == 0 ? 0.0 : k.x) * 31 ^ std::hash<double>()(k.z == 0 ? 0.0 : k.z);
  }
};

}  // namespace

// Nodes are numbered from 1 in the order in which the bar ends first name them, and the bars then
// refer to these numbers. Bars (0,0)-(5,0) and (5,0)-(5,3) give K = 3 nodes, M = 2 bars and the
// pairs 1 2 and 2 3. A support whose point is no bar end is not written.
std::string a01text(const std::vector<Stabzeile>& staebe, const std::vector<Auflagerzeile>& auflager,
                    bool verschieben, const std::string& offsetx, const std::string& offsetz) {
  // Supports by the texts of their point; the last one collected counts.
  std::map<std::pair<std::string, std::string>, int32_t> lagerart;
  for (const auto& a : auflager) lagerart[{a.x, a.z}] = a.art;
  struct Knoten {
    double x, z;
    int32_t art;
  };
  std::vector<Knoten> knoten;
  std::unordered_map<Knotenschl, int32_t, Knotenhash2> nummer;
  std::vector<std::array<int32_t, 2>> enden;
  double minx = std::numeric_limits<double>::infinity(), minz = minx;
  for (const auto& s : staebe) {
    std::array<int32_t, 2> e{};
    for (int k = 0; k < 2; ++k) {
      const std::string& tx = s[size_t(2 * k)];
      const std::string& tz = s[size_t(2 * k + 1)];
      const double x = core::textzuzahl(tx), z = core::textzuzahl(tz);
      minx = std::min(minx, x);
      minz = std::min(minz, z);
      auto [it, neu] = nummer.try_emplace(Knotenschl{x, z}, int32_t(knoten.size() + 1));
      if (neu) {
        auto l = lagerart.find({tx, tz});
        knoten.push_back({x, z, l == lagerart.end() ? 0 : l->second});
      }
      e[size_t(k)] = it->second;
    }
    enden.push_back(e);
  }
  // Without bars the minima are still infinite and would make the shift useless.
  if (knoten.empty()) minx = minz = 0;
  double sx = 0, sz = 0;
  exportverschiebung(verschieben, minx, minz, offsetx, offsetz, sx, sz);
  const int64_t K = int64_t(knoten.size()), M = int64_t(staebe.size());
  auto zahl = [](double v) { return kommapunkt(anzeigezahl(v)); };

  Partnerdatei d;
  // The values are told apart by position, and many blocks repeat K or M times, so a line added or
  // left out shifts what follows.
  d.zeile("1");
  d.ganzzahl(K);
  d.ganzzahl(M);
  d.zeile("0");
  d.zeile("\"Nadelholz C24\"");
  for (const char* z : {"1100", "200", "6666.666", "1666.67", "666.666", "666.666", "200", "11", "1", "", "10", "20"})
    d.zeile(z);
  d.wiederholen("", 4);
  for (const char* z : {"5.77350240322112", "2.88675423269803", "4", "4", "2"}) d.zeile(z);
  d.wiederholen("", 37);
  d.zeile("0");
  // Row by support kind, row 0 for a node without one. Read with the button hints of the dialog,
  // the columns are x, z and rotation, 0 for held and 1 for free: kind 2, fixed in z and hinged,
  // is 1 0 1.
  static const char* lager[7][3] = {{"1", "1", "1"}, {"0", "0", "1"}, {"1", "0", "1"}, {"0", "1", "1"},
                                    {"0", "0", "0"}, {"1", "0", "0"}, {"0", "1", "0"}};
  for (const auto& k : knoten) {
    d.zeile(zahl(k.x - sx));
    d.zeile(zahl(k.z - sz));
    const int a = k.art >= 1 && k.art <= 6 ? k.art : 0;
    for (int j = 0; j < 3; ++j) d.zeile(lager[a][j]);
  }
  for (const auto& e : enden) {
    d.ganzzahl(e[0]);
    d.ganzzahl(e[1]);
    d.zeile("1");
    d.wiederholen("0", 6);
  }
  d.zeile("0");
  d.zeile(inanfuehrung(Statikprojekt) + "," + inanfuehrung(Statikposition) + "," + inanfuehrung(Statikdatum));
  d.zeile(inanfuehrung(Statikbemerkung));
  d.wiederholen("\"\"", 3);
  d.wiederholen("0", 17);
  d.zeile("1,0");
  d.zeile("1");
  d.wiederholen("0", M);
  d.wiederholen("0", 3 * K);
  d.zeile("1");
  d.wiederholen("#False#", M);
  d.wiederholen("0", 2 * M);
  d.wiederholen("0", 2 * M);
  d.zeile(",2.5,2.5,#TRUE#,#FALSE#,1");
  d.zeile("#TRUE#,#TRUE#,#TRUE#,1,1.1,30");
  d.zeile(",1,1,0,0,1.2");
  d.wiederholen("1", M);
  d.zeile("1.3,1.25,1,#TRUE#,#TRUE#,#TRUE#,#TRUE#,");
  d.wiederholen("1", M);
  d.wiederholen("0", K);
  d.zeile("100");
  d.wiederholen("0", M);
  d.wiederholen("1", M);
  d.zeile("#FALSE#");
  for (const char* z : {".6", ".7", ".8", ".9", "1.1", ".6", ".7", ".8", ".9", "1.1", ".5", ".55", ".65", ".7", ".8"})
    d.zeile(z);
  d.zeile("50,50,#FALSE#");
  d.wiederholen("#False#", M);
  d.zeile("#TRUE#,#FALSE#,#FALSE#");
  d.wiederholen("0", 2 * M);
  return d.inhalt();
}

bool TSWDialog::Button1Click() {
  const std::vector<Auflagerzeile> auflager = auflagersammeln();
  const std::vector<Stabzeile> staebe = tabellenstaebe();
  try {
    // the cells are checked before the dialogs are shown
    (void)a01text(staebe, {}, false, "0", "0");
  } catch (const core::Konvertierungsfehler& e) {
    platform::messageBox(std::string("Die Stabtabelle enthält einen ungültigen Zahlenwert: ") + e.what(),
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  // The shift settings are read when the text is built, not when the button is pressed.
  return partnerexport([&] { return a01text(staebe, auflager, Ursprungverschieben, Offset1, Offset2); });
}

}  // namespace kv::structural
