/*
 * Lets the user draw straight members with a thickness, lists them in a table and exports them as
 * numbered nodes and members. One dialog class serves two modules, which differ in their
 * Modulbeschreibung and Knotenmodulart. A click runs through klick to gliedhinzufuegen, which
 * stores a line and appends a table row; tabelleaufbauen recreates the rows from the stored lines.
 * The export reads the table text rather than the drawing. Thickness travels as a pen number whose
 * width in the shared Stiftbreite table is the value in millimetres, so those entries must not be
 * changed while lines use them.
 */
#include "structural/aussteifungskern.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "platform/messagebox.h"
#include "structural/partnerdatei.h"
#include "structural/statikdaten.h"

namespace kv::structural {

using namespace kv::global;

namespace {

Modulbeschreibung akbeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "AK";
  m.caption = "Dateneingabe Aussteiffungskern";
  m.systemebene = "AK-System";
  m.folien = {"AK-Waende"};
  m.flagge = &AKSystemaktiv;
  m.vorherebene = &AKPlanteil;
  m.endung = "s23";
  m.filter = "Dateien für Aussteifungskern (*.s23)|*.s23";
  m.titel = "Speichern als Datei Austeifungskern";
  m.exporttitel = "Aussteifungskern-System exportieren";
  return m;
}

Modulbeschreibung dqbeschreibung() {
  Modulbeschreibung m;
  m.kuerzel = "DQ";
  m.caption = "Dateneingabe Dünnwandige Querschnitte";
  m.systemebene = "DQ-System";
  m.folien = {"DQ-Bleche"};
  m.flagge = &DQSystemaktiv;
  m.vorherebene = &DQPlanteil;
  m.endung = "c13";
  m.filter = "Dateien für Querschnittswerte (*.c13)|*.c13";
  m.titel = "Speichern als Datei dünnwandige Querschnitte";
  m.exporttitel = "Querschnitte-System exportieren";
  m.nurmitflagge = true;
  return m;
}

// Exact equality of two coordinates, 0 and -0 alike.
struct Knotenschluessel {
  double a, b;
  bool operator==(const Knotenschluessel& o) const { return a == o.a && b == o.b; }
};
struct Knotenhash {
  size_t operator()(const Knotenschluessel& k) const {
    // The equality above treats 0 and -0 as the same, but their bit patterns differ. Both are
    // mapped to 0 before hashing, since equal keys must have equal hashes or the map would miss
    // the node.
    const double a = k.a == 0 ? 0.0 : k.a, b = k.b == 0 ? 0.0 : k.b;
    uint64_t x, y;
    std::memcpy(&x, &a, 8);
    std::memcpy(&y, &b, 8);
    return size_t(x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2)));
  }
};

// The distinct member ends in order of first appearance, and per member its
// two node numbers (1-based).
struct Knotenliste {
  std::vector<std::array<double, 2>> knoten;
  std::vector<std::array<int32_t, 2>> glieder;
};

// Members from (0,0) to (5,0) and from (5,0) to (5,3) give three nodes and the number pairs 1-2
// and 2-3. There is no tolerance: ends that differ in the last digit become separate nodes.
Knotenliste knotenbilden(const std::vector<Knotenglied>& glieder) {
  Knotenliste l;
  std::unordered_map<Knotenschluessel, int32_t, Knotenhash> nummern;
  nummern.reserve(glieder.size() * 2);
  auto knoten = [&](double a, double b) {
    // The number is the list size plus one before the push, so node n sits at index n-1. If the
    // key exists, the offered number is discarded and the old one returned.
    auto [it, neu] = nummern.try_emplace(Knotenschluessel{a, b}, int32_t(l.knoten.size() + 1));
    if (neu) l.knoten.push_back({a, b});
    return it->second;
  };
  l.glieder.reserve(glieder.size());
  for (const auto& g : glieder) {
    // The start is looked up before the end in separate statements, which fixes the numbering
    // order.
    const int32_t a = knoten(g.xa, g.ya);
    const int32_t e = knoten(g.xe, g.ye);
    l.glieder.push_back({a, e});
  }
  return l;
}

}  // namespace

Knotenmodulart akart() {
  return {10.0, "36,5", 1.0, "1", "36,5", "36,5", 100.0, 3, &AKSystemfarbe, 0,
          {"", "ya [m]", "za [m]", "ye [m]", "ze [m]", "Dicke [cm]"}};
}

// Thickness and coordinates are both in millimetres here, so both factors are 1.
Knotenmodulart dqart() {
  return {1.0, "1", 0.1, "0,1", "10", "10", 1.0, 1, &DQSystemfarbe, 0x404040,
          {"", "xa [mm]", "ya [mm]", "xe [mm]", "ye [mm]", "Dicke [mm]"}};
}

std::string knotendateitext(const std::vector<Knotenglied>& glieder, const Knotenmodulart& art, double verschiebung1,
                            double verschiebung2) {
  const Knotenliste l = knotenbilden(glieder);
  Partnerdatei d;
  d.zeile(inanfuehrung(Statikprojekt) + "," + inanfuehrung(Statikposition) + "," + inanfuehrung(Statikdatum));
  d.zeile(inanfuehrung(Statikbemerkung));
  d.zeile("\"\"");
  d.zeile(std::to_string(l.knoten.size()) + "," + std::to_string(glieder.size()));
  for (size_t k = 0; k < l.knoten.size(); ++k) {
    d.ganzzahl(int64_t(k + 1));
    d.zahl(l.knoten[k][0] - verschiebung1);
    d.zahl(l.knoten[k][1] - verschiebung2);
  }
  for (size_t i = 0; i < glieder.size(); ++i) {
    const auto& g = glieder[i];
    // Members count from 0 in the file, whereas the nodes above count from 1 and the two
    // references below use those node numbers.
    d.ganzzahl(int64_t(i));
    d.ganzzahl(l.glieder[i][0]);
    d.ganzzahl(l.glieder[i][1]);
    d.zeile(kommapunkt(g.dicke));
    // Taken from the unshifted coordinates, which gives the same length because both ends are
    // shifted alike.
    const double laenge = std::sqrt((g.xa - g.xe) * (g.xa - g.xe) + (g.ya - g.ye) * (g.ya - g.ye));
    d.zahl(laenge);
    d.zahl(core::textzuzahl(g.dicke) * laenge * art.flaechenfaktor);
  }
  d.wiederholen("0", 8);
  d.zeile(std::to_string(art.materialkennung) + ",360,\"\",235,1,#TRUE#,21000,81000,78.5,3");
  d.wiederholen("\"\"", 3);
  d.wiederholen("0", 2);
  d.wiederholen("0", 100);
  d.ganzzahl(Statikprojektnummer);
  return d.inhalt();
}

int32_t dickenstift(double dicke) {
  // Pens are handed out in ascending order, so the first free one ends the search. With 365 on pen
  // 101 and 102 free, a request for 365 returns 101, and one for 240 sets pen 102 to 240 and
  // returns it. Widths must match exactly.
  for (int32_t p = 101; p <= 199; ++p)
    if (Stiftbreite[size_t(p)] == dicke || Stiftbreite[size_t(p)] == 0) {
      if (Stiftbreite[size_t(p)] == 0) Stiftbreite[size_t(p)] = dicke;
      return p;
    }
  return 0;
}

// Pens above 127 do not fit a signed byte: 150 is put into Zeichenstift as -106, and the cast to
// uint8_t turns that back into 150.
int32_t linienstift(int32_t eintrag) { return uint8_t(core::liniensatz(eintrag).stift); }

// Edit1 is declared before art_ and so is initialised first; it copies its start text before art
// is moved from. Swapping the two declarations would leave it reading a moved-from object.
TKnotendialog::TKnotendialog(Modulbeschreibung beschreibung, Knotenmodulart art)
    : Systemrahmen(std::move(beschreibung)), Edit1(art.feldvorgabe), art_(std::move(art)) {
  tabelleleeren();
}

// The dialog is built on the first call, and later calls return the same object with its state.
TKnotendialog& AKDialog() {
  static TKnotendialog d(akbeschreibung(), akart());
  return d;
}

TKnotendialog& DQDialog() {
  static TKnotendialog d(dqbeschreibung(), dqart());
  return d;
}

void TKnotendialog::FormCreate() {
  Systemrahmen::FormCreate();
  *art_.farbe = art_.farbvorgabe;
}

// Drops a half-entered member, so the next left click sets a first point again.
void TKnotendialog::modus(int32_t m) {
  Eingabemodus = m;
  Erstpunkt = 1;
  Gummiband = 0;
  Ankerx = Ankery = -1;
  Punkte.clear();
}

// In the AK module "0,5" becomes "1", "2000" becomes "1000" and unreadable text becomes "36,5"; in
// the DQ module the lower limit is 0.1 and unreadable text becomes "10".
void TKnotendialog::Edit1Exit() {
  try {
    const double v = core::textzuzahl(Edit1);
    if (v < art_.dickemin)
      Edit1 = art_.mintext;
    else if (v > 1000)
      Edit1 = "1000";
  } catch (const core::Konvertierungsfehler&) {
    Edit1 = art_.unlesbartext;
  }
}

void TKnotendialog::Shape1MouseDown(bool gewaehlt, int32_t farbe) {
  if (gewaehlt) *art_.farbe = farbe;
}

void TKnotendialog::tabelleaufbauen(uint8_t ebene, uint8_t folie) {
  tabelleleeren();
  Tabellenzeilen = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::Objektart[i] != core::artLinie) continue;
    if (core::holeebene(i) != ebene || core::holeunterebene(i) != folie) continue;
    const int32_t stift = linienstift(i);
    // A line whose pen lies outside 101 to 199 carries no thickness and is not a member.
    if (stift <= 100 || stift > 199) continue;
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    std::vector<std::string> z(6);
    z[0] = std::to_string(Tabellenzeilen + 1);
    core::koordinatenzutext(x1, y1, z[1], z[2]);
    core::koordinatenzutext(x2, y2, z[3], z[4]);
    // Reverses the conversion made when the member was added: a pen width of 365 with factor 10
    // shows as 36.5.
    z[5] = anzeigezahl(Stiftbreite[size_t(stift)] / art_.dickenfaktor);
    zeileanhaengen(std::move(z));
  }
}

void TKnotendialog::gliedhinzufuegen() {
  // The thickness field is left when the paint box is clicked: its limits
  // hold for the member too.
  Edit1Exit();
  gliedbeginnen(modul_.folien.front());
  // The new line takes its style and pen from these globals, so the user's settings are saved here
  // and put back once the line exists.
  const int16_t linienstil = Zeichenlinienstil;
  const int8_t stift = Zeichenstift;
  Zeichenlinienstil = 1;
  double dicke;
  try {
    dicke = core::textzuzahl(Edit1) * art_.dickenfaktor;
  } catch (const core::Konvertierungsfehler&) {
    Edit1 = art_.addiervorgabe;
    dicke = core::textzuzahl(Edit1) * art_.dickenfaktor;
  }
  if (const int32_t p = dickenstift(dicke)) Zeichenstift = int8_t(p);
  core::linieanlegen(*art_.farbe, 0, Punkt1x, Punkt1y, Punkt2x, Punkt2y, 0);
  // The new line is the last entry, so the object count is its index for the attribute calls
  // below.
  const int32_t n = core::Objektanzahl;
  core::setzerand(n, 0);
  core::setzetransparenz(n, 0);
  core::setzerandfarbe(n, 0);
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
  Schrittzuruecksichtbar = true;
  systemzustand(true);
  Zeichenlinienstil = linienstil;
  Zeichenstift = stift;
  std::vector<std::string> z(6);
  z[0] = std::to_string(Tabellenzeilen + 1);
  double x1, y1, x2, y2;
  // The coordinates are read back from the store, so this row is filled from the same source as in
  // tabelleaufbauen.
  core::holelinie(n, x1, y1, x2, y2);
  core::koordinatenzutext(x1, y1, z[1], z[2]);
  core::koordinatenzutext(x2, y2, z[3], z[4]);
  z[5] = Edit1;
  zeileanhaengen(std::move(z));
}

// A first click starts the rubber band and a second one ends the member. In mode 2 the next click
// starts afresh; in mode 4 the band stays active and the end becomes the new start, so clicks at
// A, B and C give A-B and B-C. The points come from Punkt1 and Punkt2, not from X and Y.
void TKnotendialog::klick(Maustaste taste, int32_t X, int32_t Y) {
  if (taste == Maustaste::Rechts) {
    abbrechen();
    return;
  }
  if (taste != Maustaste::Links) return;
  platform::Canvas* l = leinwand ? leinwand() : nullptr;
  if (Erstpunkt == 1 && Eingabemodus > 0) {
    if (l) startparameter(*l);
    Gummiband = 1;
    Erstpunkt = 0;
  } else if (Gummiband == 1 && (Eingabemodus == 2 || Eingabemodus == 4)) {
    // Kept before the calls below, so a chain continues from the point clicked here.
    const double zweitx = Punkt2x, zweity = Punkt2y;
    // A second click on the first point would give a member without length, so none is stored.
    if (Punkt1x != Punkt2x || Punkt1y != Punkt2y) gliedhinzufuegen();
    neuzeichnen();
    Ankerx = Ankery = -1;
    if (Eingabemodus == 2) {
      Erstpunkt = 1;
      Gummiband = 0;
      Punkt1x = Punkt1y = 0;
    } else {
      Punkt1x = zweitx;
      Punkt1y = zweity;
    }
    Punkte.clear();
    if (l) startparameter(*l);
  }
}

void TKnotendialog::PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) {
  try {
    klick(taste, X, Y);
  } catch (...) {
    // a failing click has no further effect
  }
}

std::vector<Knotenglied> TKnotendialog::tabellenglieder() const {
  std::vector<Knotenglied> g;
  g.reserve(size_t(Tabellenzeilen));
  // Row 0 is the header. Both limits are needed because Tabellenzeilen is a separate counter and
  // the table may hold a different number of rows.
  for (int32_t r = 1; r <= Tabellenzeilen && size_t(r) < Tabelle.size(); ++r) {
    const auto& z = Tabelle[size_t(r)];
    Knotenglied k{core::textzuzahl(z[1]), core::textzuzahl(z[2]), core::textzuzahl(z[3]), core::textzuzahl(z[4]), z[5]};
    // The result is discarded; the call makes an unreadable thickness throw here, before an export
    // is begun.
    core::textzuzahl(k.dicke);
    g.push_back(std::move(k));
  }
  return g;
}

bool TKnotendialog::Button1Click() {
  std::vector<Knotenglied> g;
  try {
    g = tabellenglieder();
  } catch (const core::Konvertierungsfehler& e) {
    platform::messageBox(std::string("Die Tabelle enthält einen ungültigen Zahlenwert: ") + e.what(),
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  double min1 = std::numeric_limits<double>::infinity(), min2 = min1;
  for (const auto& k : g) {
    min1 = std::min({min1, k.xa, k.xe});
    min2 = std::min({min2, k.ya, k.ye});
  }
  // Without members the minima are still infinite and would make the shift unusable.
  if (g.empty()) min1 = min2 = 0;
  double s1 = 0, s2 = 0;
  exportverschiebung(Ursprungverschieben, min1, min2, Offset1, Offset2, s1, s2);
  return partnerexport([&] { return knotendateitext(g, art_, s1, s2); });
}

}  // namespace kv::structural
