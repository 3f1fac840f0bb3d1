#include "core/undo.h"
#include "core/eintragsbloecke.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/notsicherung.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"

namespace kv::core {

using namespace kv::global;

namespace {

void undoschalter(bool an) {
  ToolButton21.Enabled = an;
  Undo1.Enabled = an;
}

void redoschalter(bool an) {
  ToolButton22.Enabled = an;
  Redo1.Enabled = an;
}

// Sets the busy flag for the lifetime of the object and gives it its former
// value back afterwards (a caller may hold it already).
class Beschaeftigung {
 public:
  Beschaeftigung() : vorher_(Beschaeftigt) { Beschaeftigt = 1; }
  ~Beschaeftigung() { Beschaeftigt = vorher_; }
  Beschaeftigung(const Beschaeftigung&) = delete;
  Beschaeftigung& operator=(const Beschaeftigung&) = delete;

 private:
  uint8_t vorher_;
};

// The undo depth as the step counter may use it: 10, 50 or 100 are set; a
// value out of that range must neither let the signed byte run over nor make
// the shift merge the new step into the base step (which the purge would empty).
int32_t undotiefe() { return std::clamp<int32_t>(Undotiefe, 10, 100); }

// The numbers that callers keep across a renumbering (Eintragsfolge).
std::vector<int32_t*>& gefolgte() {
  static std::vector<int32_t*> v;
  return v;
}

// The followed numbers with their values before a renumbering, by value.
struct Gefolgt {
  int32_t alt;
  int32_t* nummer;
};
std::vector<Gefolgt> gefolgtevorher() {
  std::vector<Gefolgt> v;
  for (int32_t* n : gefolgte())
    if (*n > 0) v.push_back({*n, n});
  std::sort(v.begin(), v.end(), [](const Gefolgt& a, const Gefolgt& b) { return a.alt < b.alt; });
  return v;
}

// The counts that callers keep across a renumbering (Anzahlfolge).
std::vector<int32_t*>& gezaehlte() {
  static std::vector<int32_t*> v;
  return v;
}

// Disposes of every entry 1..Eintraganzahl for which `weg` holds and closes up
// the rest in one pass. The current-object numbers and the followed numbers
// follow their entries (0 when their entry is gone); a followed count becomes
// the number of the entries it counted that stay.
template <class Weg>
void eintraegeentfernen(Weg weg) {
  const int32_t n = Eintraganzahl;
  int32_t* const nummern[] = {&aktuellesObjekt, &zweitesObjekt, &Textobjekt, &Bitmapobjekt};
  int32_t alt[4];
  for (int k = 0; k < 4; ++k) alt[k] = *nummern[k];
  const std::vector<Gefolgt> gefolgt = gefolgtevorher();
  std::vector<Gefolgt> gezaehlt;
  for (int32_t* a : gezaehlte())
    if (*a > 0) gezaehlt.push_back({*a, a});
  std::sort(gezaehlt.begin(), gezaehlt.end(), [](const Gefolgt& a, const Gefolgt& b) { return a.alt < b.alt; });
  size_t g = 0, z = 0;
  int32_t ziel = 0;
  int32_t entferntimbild = 0;
  for (int32_t i = 1; i <= n; ++i) {
    bool entfernen = weg(i);
    if (entfernen) {
      core::objektdatenfreigeben(i);
      if (i <= Objektanzahl) ++entferntimbild;
    } else {
      ++ziel;
      if (ziel != i) eintragumziehen(i, ziel);
    }
    for (int k = 0; k < 4; ++k)
      if (alt[k] == i) *nummern[k] = entfernen ? 0 : ziel;
    for (; g < gefolgt.size() && gefolgt[g].alt == i; ++g) *gefolgt[g].nummer = entfernen ? 0 : ziel;
    for (; z < gezaehlt.size() && gezaehlt[z].alt == i; ++z) *gezaehlt[z].nummer = ziel;
  }
  // Counts beyond the store lose what was removed before them.
  for (; z < gezaehlt.size(); ++z) *gezaehlt[z].nummer -= n - ziel;
  if (ziel == n) return;
  for (int32_t i = ziel + 1; i <= n; ++i) {
    Markiert[i] = 0;
    Rahmenmarkiert[i] = 0;
  }
  Objektanzahl -= entferntimbild;
  Eintraganzahl = ziel;
}

// Swaps the two stamps of every entry that has `stempel` in either of them.
void stempeltauschen(int8_t stempel) {
  int8_t* e = Erstellstufe.data();
  int8_t* s = Sicherungsstufe.data();
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    if (e[i] == stempel || s[i] == stempel) std::swap(e[i], s[i]);
  }
}

// Stamps a[1..n] ten steps down: 1..10 to 1, -1..-10 to -1. Without
// branches, so that the compiler shifts many stamps at once.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
void zehnschritteschieben(int8_t* a, int32_t n) {
  for (int32_t i = 1; i <= n; ++i) {
    const int8_t v = a[i];
    const int8_t positiv = v > 10 ? int8_t(v - 10) : int8_t(1);
    const int8_t negativ = v < -10 ? int8_t(v + 10) : int8_t(-1);
    a[i] = v > 0 ? positiv : (v < 0 ? negativ : int8_t(0));
  }
}

#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
bool baldausgemustert(const int8_t* e, int32_t n) {
  uint8_t ja = 0;
  for (int32_t i = 1; i <= n; ++i) ja |= uint8_t(e[i] < -1) & uint8_t(e[i] >= -11);
  return ja != 0;
}

void lagenzehnschritteschieben();

// True when an entry of 1..n is retired in the base step or was created in a
// dropped redo step (stamp >= redo): the purge has something to remove.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize")))
#endif
bool bereinigbar(const int8_t* e, int32_t n, int8_t redo) {
  uint8_t ja = 0;
  for (int32_t i = 1; i <= n; ++i) ja |= uint8_t(e[i] == -1) | uint8_t(e[i] >= redo);
  return ja != 0;
}

// Steps 1..10 merge into step 1. True when entries retired in those steps
// now belong to the base step (-1) and can go. The shift runs over the whole
// store every ten steps.
bool stempelverschieben() {
  const bool ausgemustert = baldausgemustert(Erstellstufe.data(), Eintraganzahl);
  zehnschritteschieben(Erstellstufe.data(), Eintraganzahl);
  zehnschritteschieben(Sicherungsstufe.data(), Eintraganzahl);
  lagenzehnschritteschieben();
  Undoschritt = int8_t(Undoschritt - 10);
  Redoschritt = int8_t(Redoschritt - 10);
  return ausgemustert;
}

// Retires entry i in step s.
void ausmustern(int32_t i, int8_t s) {
  Sicherungsstufe[i] = Erstellstufe[i];
  Erstellstufe[i] = int8_t(-s);
  Markiert[i] = 0;
}

// Retires every live group whose start is followed by its end with no live
// entry between them (also a group that holds only such empty groups).
void leeregruppenausmustern(int8_t s) {
  struct Offen {
    int32_t anfang;
    bool inhalt;
  };
  std::vector<Offen> offen;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    uint8_t art = Objektart[i];
    if (art == artGruppenanfang) {
      offen.push_back({i, false});
    } else if (art == artGruppenende) {
      if (offen.empty()) continue;
      Offen g = offen.back();
      offen.pop_back();
      if (!g.inhalt) {
        ausmustern(g.anfang, s);
        ausmustern(i, s);
      } else if (!offen.empty()) {
        offen.back().inhalt = true;
      }
    } else if (!offen.empty()) {
      offen.back().inhalt = true;
    }
  }
}

// --- Position lists ----------------------------------------------------------
// A step that only moves plain lines keeps, per line, its record's slot and
// the four end coordinates before the step; undo and redo of the step swap
// them with the record's, so that the record always holds its state in the
// current step. The slot names the line across every renumbering of the
// entries. Where a later copy on write splits the line into two entries, the
// lists follow the copy, which holds the line's earlier state; where the
// record is disposed of, the lists forget its slot before the slot is named
// anew.

struct Lageliste {
  int8_t schritt = 0;
  size_t anzahl = 0;  // places held
  size_t platz = 0;   // places the arrays have room for
  std::unique_ptr<int32_t[]> slots;
  std::unique_ptr<double[]> lagen;  // x1 y1 x2 y2 per place
};

struct Lagebuch {
  std::vector<Lageliste> listen;  // in the order they were taken
  std::vector<int32_t> verwaist;  // slots disposed of while named, not yet struck out
};

Lagebuch& lagebuch() {
  static Lagebuch b;
  return b;
}

using undointern::Lagevermerke;

void vermerkloesen(int32_t slot) {
  if (size_t(slot) >= Lagevermerke.size()) return;
  uint8_t& v = Lagevermerke[size_t(slot)];
  if (v != 0 && v < 255) --v;
}

// Strikes the slots disposed of out of every list. Runs before any list is
// read, taken or followed, so that a slot named anew is never taken for the
// line that had it before.
void verwaisteausstreichen() {
  Lagebuch& b = lagebuch();
  if (b.verwaist.empty()) return;
  std::sort(b.verwaist.begin(), b.verwaist.end());
  b.verwaist.erase(std::unique(b.verwaist.begin(), b.verwaist.end()), b.verwaist.end());
  for (Lageliste& l : b.listen) {
    size_t ziel = 0;
    for (size_t k = 0; k < l.anzahl; ++k) {
      if (std::binary_search(b.verwaist.begin(), b.verwaist.end(), l.slots[k])) continue;
      if (ziel != k) {
        l.slots[ziel] = l.slots[k];
        std::copy_n(&l.lagen[4 * k], 4, &l.lagen[4 * ziel]);
      }
      ++ziel;
    }
    l.anzahl = ziel;
  }
  b.listen.erase(std::remove_if(b.listen.begin(), b.listen.end(), [](const Lageliste& l) { return l.anzahl == 0; }),
                 b.listen.end());
  b.verwaist.clear();
}

// Drops the lists of the steps for which `weg` holds.
template <class Weg>
void lagenverwerfen(Weg weg) {
  Lagebuch& b = lagebuch();
  if (b.listen.empty()) return;
  verwaisteausstreichen();
  for (const Lageliste& l : b.listen)
    if (weg(l.schritt))
      for (size_t k = 0; k < l.anzahl; ++k) vermerkloesen(l.slots[k]);
  b.listen.erase(std::remove_if(b.listen.begin(), b.listen.end(), [&](const Lageliste& l) { return weg(l.schritt); }),
                 b.listen.end());
  if (b.listen.empty()) {
    std::vector<Lageliste>().swap(b.listen);
    std::vector<uint8_t>().swap(Lagevermerke);
  }
}

// Steps 1..11 become the base, which is not undone: their lists go, the
// others follow their steps ten down.
void lagenzehnschritteschieben() {
  lagenverwerfen([](int8_t schritt) { return schritt <= 11; });
  for (Lageliste& l : lagebuch().listen) l.schritt = int8_t(l.schritt - 10);
}

// Undo (`rueckwaerts`) or redo of step s: the lines of its lists swap their
// end points with the list's. Undo walks the lists backwards, so that a line
// moved twice in one step gets its first place back.
void lagentauschen(int8_t s, bool rueckwaerts) {
  Lagebuch& b = lagebuch();
  if (b.listen.empty()) return;
  verwaisteausstreichen();
  const int32_t kapazitaet = Linienliste.kapazitaet();
  auto tauschen = [&](Lageliste& l, size_t k) {
    const int32_t slot = l.slots[k];
    if (slot < 1 || slot > kapazitaet) return;
    tliniendaten* r = Linienliste[slot];
    if (r == nullptr) return;
    double* p = &l.lagen[4 * k];
    std::swap(r->x1, p[0]);
    std::swap(r->y1, p[1]);
    std::swap(r->x2, p[2]);
    std::swap(r->y2, p[3]);
  };
  auto voraus = [&](const Lageliste& l, size_t k) {
    const int32_t slot = l.slots[k];
    if (slot >= 1 && slot <= kapazitaet) __builtin_prefetch(Linienliste[slot], 1);
  };
  constexpr size_t Voraus = 8;
  const size_t n = b.listen.size();
  for (size_t j = 0; j < n; ++j) {
    Lageliste& l = b.listen[rueckwaerts ? n - 1 - j : j];
    if (l.schritt != s) continue;
    const size_t m = l.anzahl;
    for (size_t k = 0; k < m; ++k) {
      const size_t i = rueckwaerts ? m - 1 - k : k;
      if (k + Voraus < m) voraus(l, rueckwaerts ? m - 1 - k - Voraus : k + Voraus);
      tauschen(l, i);
    }
  }
}

// The copy on write of step t took entry k's line into a new record, which
// holds the line's state before t from now on: the lists that named k's slot
// name the new one. `umzug` holds (old slot, new slot) pairs.
void lagenumleiten(std::vector<std::pair<int32_t, int32_t>>& umzug) {
  if (umzug.empty()) return;
  std::sort(umzug.begin(), umzug.end());
  for (Lageliste& l : lagebuch().listen)
    for (size_t k = 0; k < l.anzahl; ++k) {
      int32_t& slot = l.slots[k];
      auto it = std::lower_bound(umzug.begin(), umzug.end(), std::pair<int32_t, int32_t>{slot, INT32_MIN});
      if (it != umzug.end() && it->first == slot) slot = it->second;
    }
  umzug.clear();
}

// Kinds whose records the undo copy duplicates, as a table for the passes
// over every entry.
struct Kopierbartafel {
  bool art[256] = {};
  constexpr Kopierbartafel() {
    for (uint8_t a : {artLinie, artWandlinie, artWandumriss, artBogen, artPolygon, artSpline, artVerlauf, artBezier,
                      artGruppenanfang, artGruppenende, artBitmap, artFuellung, artText, artKommentar, artMetafile,
                      artBemassung})
      art[a] = true;
  }
};
constexpr Kopierbartafel kopierbartafel{};

// One pass over the marks before the position list: a marked entry that is
// not part of the drawing is unmarked (copying it would bring it back).
// Gives the marked plain lines and the marked entries of other kinds that
// take a whole copy.
struct Markenzahl {
  size_t linien = 0, andere = 0;
};
Markenzahl markenzaehlen() {
  Markenzahl z;
  const int32_t n = Objektanzahl;
  uint8_t* m = Markiert.data();
  const uint8_t* art = Objektart.data();
  const int8_t* e = Erstellstufe.data();
  const int8_t schritt = Undoschritt;
  for (int32_t i = 1; i <= n; ++i) {
    const bool lebt = e[i] > 0 && e[i] <= schritt;
    const bool markiert = m[i] != 0 && lebt;
    m[i] = lebt ? m[i] : uint8_t(0);
    const bool linie = art[i] == artLinie;
    z.linien += markiert & linie;
    z.andere += markiert & !linie & kopierbartafel.art[art[i]];
  }
  return z;
}

// Takes the position list of step s: every marked plain line of the drawing
// (`anzahl` of them, all part of the drawing) with its end points now.
void lagelisteanlegen(int8_t s, size_t anzahl) {
  verwaisteausstreichen();
  if (anzahl == 0) return;
  const int32_t n = Objektanzahl;
  const int32_t kapazitaet = Linienliste.kapazitaet();
  if (kapazitaet < 1) throw std::runtime_error("Eintrag ohne Datensatz");
  // (a count of 255 stays: no slot is named by as many lists)
  if (Lagevermerke.size() < size_t(kapazitaet) + 1) Lagevermerke.resize(size_t(kapazitaet) + 1, 0);
  Lageliste l;
  l.schritt = s;
  l.platz = anzahl + 1;  // one more: every entry is written, the marked ones kept
  l.slots.reset(new int32_t[l.platz]);
  l.lagen.reset(new double[4 * l.platz]);
  int32_t* slots = l.slots.get();
  double* lagen = l.lagen.get();
  uint8_t* const vermerke = Lagevermerke.data();
  const uint8_t* markiert = Markiert.data();
  const uint8_t* art = Objektart.data();
  const int32_t* index = Objektindex.data();
  // One pass without a branch on the marks, which lie at random: every entry
  // reads a record (a marked line its own, any other a stand-in), every
  // entry is written at the list's end, and the end moves on for a marked
  // line. The records lie spread over the memory: those a few entries ahead
  // are asked for early.
  const tliniendaten ersatz{};
  constexpr int32_t Voraus = 16;
  size_t k = 0;
  bool fehlt = false;
  for (int32_t i = 1; i <= n; ++i) {
    if (const int32_t v = i + Voraus; v <= n) __builtin_prefetch(Linienliste[std::clamp(index[v], 0, kapazitaet)]);
    const bool nimm = (markiert[i] != 0) & (art[i] == artLinie);
    const int32_t roh = index[i];
    const bool gueltig = roh >= 1 && roh <= kapazitaet;
    const int32_t slot = nimm && gueltig ? roh : 0;
    const tliniendaten* r = Linienliste[slot];
    fehlt |= nimm & (!gueltig | (r == nullptr));
    r = nimm && r != nullptr ? r : &ersatz;
    slots[k] = slot;
    double* p = lagen + 4 * k;
    p[0] = r->x1, p[1] = r->y1, p[2] = r->x2, p[3] = r->y2;
    k += nimm;
  }
  if (fehlt || k != anzahl) throw std::runtime_error("Eintrag ohne Datensatz");
  for (size_t j = 0; j < k; ++j) {
    uint8_t& v = vermerke[slots[j]];
    v = uint8_t(v + (v < 255));
  }
  l.anzahl = k;
  lagebuch().listen.push_back(std::move(l));
}

// --- Copy on write ---------------------------------------------------------

// Kinds whose records the undo copy duplicates.
bool kopierbar(uint8_t art) {
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
    case artBogen:
    case artPolygon:
    case artSpline:
    case artVerlauf:  // a gradient is a point-list record
    case artBezier:
    case artGruppenanfang:
    case artGruppenende:
    case artBitmap:
    case artFuellung:
    case artText:
    case artKommentar:
    case artMetafile:
    case artBemassung:
      return true;
    default:
      return false;
  }
}

// Where the search for a free record slot goes on, per table: the copies are
// placed in order, so a search never walks the slots it has just filled.
struct Suchstarts {
  int32_t linie = 1, bogen = 1, polygon = 1, bezier = 1, gruppe = 1, text = 1, bitmap = 1, metafile = 1;
};

// Places `satz` (a new duplicate) as entry Objektanzahl+1 of kind `art`.
template <class T>
bool satzeintragen(Satztabelle<T>& tabelle, void (*erweitern)(), int32_t& start, uint8_t art, T* satz) {
  int32_t slot = eintraganlegen(tabelle, erweitern, start, art, satz);
  if (slot == 0) return false;
  start = slot + 1;
  return true;
}

template <class T>
T* duplikat(const Satztabelle<T>& tabelle, int32_t slot) {
  return new T(*tabelle[slot]);  // the records own their arrays and strings by value
}

// Appends a complete, independent duplicate of entry k with k's kind.
bool kopieanlegen(int32_t k, Suchstarts& st) {
  uint8_t art = Objektart[k];
  int32_t slot = Objektindex[k];
  switch (art) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      return satzeintragen(Linienliste, &linientabelleerweitern, st.linie, art, duplikat(Linienliste, slot));
    case artBogen:
      return satzeintragen(Bogenliste, &boegentabelleerweitern, st.bogen, art, duplikat(Bogenliste, slot));
    case artPolygon:
    case artSpline:
    case artVerlauf:
      return satzeintragen(Polygonliste, &punktlistentabelleerweitern, st.polygon, art, duplikat(Polygonliste, slot));
    case artBezier:
      return satzeintragen(Bezierliste, &beziertabelleerweitern, st.bezier, art, duplikat(Bezierliste, slot));
    case artGruppenanfang:
      return satzeintragen(Gruppenliste, &gruppentabelleerweitern, st.gruppe, art, duplikat(Gruppenliste, slot));
    case artText:
    case artKommentar:
      return satzeintragen(Textliste, &textetabelleerweitern, st.text, art, duplikat(Textliste, slot));
    case artBitmap:
    case artFuellung:
      return satzeintragen(Bitmapliste, &bitmaptabelleerweitern, st.bitmap, art, duplikat(Bitmapliste, slot));
    case artMetafile:
      // A deep copy of the record: the copy holds the state before the
      // change, so it keeps its layer, sub-layer and exact corners.
      return satzeintragen(Metafileliste, &metafiletabelleerweitern, st.metafile, art, duplikat(Metafileliste, slot));
    case artBemassung:
      // A placeholder dimension whose record is then overwritten with k's.
      return bemassungkopieren(k);
    case artGruppenende: {
      int32_t vorher = Objektanzahl;
      core::gruppenendeanfuegen();
      return Objektanzahl != vorher;
    }
    default:
      throw std::logic_error("Objektart ohne Kopie");
  }
}

struct Lauf {
  int32_t anfang;
  int32_t laenge;
};

// A cursor over the marked entries of the runs at their places after the
// runs were spread apart (each run behind the copies of the runs before it).
struct Vorausblick {
  const std::vector<Lauf>& laeufe;
  size_t lauf = 0;
  int32_t stelle = 0, davor = 0;
  // The entry under the cursor, 0 behind the last run.
  int32_t eintrag() const { return lauf < laeufe.size() ? laeufe[lauf].anfang + davor + stelle : 0; }
  void weiter() {
    if (lauf >= laeufe.size()) return;
    if (++stelle < laeufe[lauf].laenge) return;
    davor += laeufe[lauf].laenge;
    ++lauf;
    stelle = 0;
  }
};

// Takes the copies of the marked entries into step s; with `ohnelinien` the
// marked plain lines are left to the position list.
void kopienanlegen(int8_t s, bool ohnelinien = false) {
  verwaisteausstreichen();
  const int32_t n = Objektanzahl;
  const int32_t e = Eintraganzahl;

  // The runs of marked entries. A marked entry that is not part of the
  // drawing (hidden by undo or redo) is unmarked: copying it would bring it
  // back. A damaged entry stops everything before the store is touched.
  // The list keeps its memory for the next copy: a window over scattered
  // lines gives runs by the hundred thousand, and fresh memory is slow to touch.
  static std::vector<Lauf> laeufe;
  laeufe.clear();
  int32_t anzahl = 0;
  int32_t anfang = 0;
  for (int32_t i = 1; i <= n + 1; ++i) {
    bool imlauf = false;
    if (i <= n && Markiert[i] != 0) {
      if (!imzeichnungsstand(i)) {
        Markiert[i] = 0;
      } else if (kopierbar(Objektart[i]) && !(ohnelinien && Objektart[i] == artLinie)) {
        if (!eintraglesbar(i)) throw std::runtime_error("Eintrag ohne Datensatz");
        imlauf = true;
      }
    }
    if (imlauf) {
      if (anfang == 0) anfang = i;
    } else if (anfang != 0) {
      laeufe.push_back({anfang, i - anfang});
      anzahl += i - anfang;
      anfang = 0;
    }
  }
  if (anzahl == 0) return;

  // Room for all copies at once; the adders then only append.
  while (Eintragkapazitaet <= e + anzahl + 1) {
    int32_t vorher = Eintragkapazitaet;
    objektlisteerweitern();
    if (Eintragkapazitaet == vorher) return;  // the emergency save has run
  }

  // Every entry moves up by the copies of the runs before it (a run's own
  // entries stay in front of their copies), walking down from the end.
  // The entries after run j up to the end of run j + 1 (or of the store)
  // move as one block, by the copies of runs 0 to j; the last block first.
  {
    int32_t verschiebung = anzahl;
    int32_t ende = e;  // the last entry of the block
    for (size_t j = laeufe.size(); j-- > 0 && verschiebung > 0;) {
      const int32_t laufende = laeufe[j].anfang + laeufe[j].laenge - 1;
      eintraegeumziehen(laufende + 1, ende - laufende, laufende + 1 + verschiebung);
      ende = laufende;
      verschiebung -= laeufe[j].laenge;
    }
  }
  // The followed numbers move with their entries: by the copies of the runs
  // that end before them.
  for (int32_t* nummer : gefolgte()) {
    const int32_t alt = *nummer;
    if (alt < 1 || alt > e) continue;
    int32_t hoch = 0;
    for (const Lauf& l : laeufe)
      if (l.anfang + l.laenge - 1 < alt) hoch += l.laenge;
    *nummer = alt + hoch;
  }
  // A followed count takes in the copies of the runs that end within it.
  for (int32_t* anzahl : gezaehlte()) {
    const int32_t alt = *anzahl;
    if (alt < 1) continue;
    int32_t hoch = 0;
    for (const Lauf& l : laeufe)
      if (l.anfang + l.laenge - 1 <= alt) hoch += l.laenge;
    *anzahl = alt + hoch;
  }
  int32_t davor = 0;
  for (const Lauf& l : laeufe) {
    eintraegeleeren(l.anfang + davor + l.laenge, l.laenge);
    davor += l.laenge;
  }

  // The counts end up at the old ones plus the copies, also when an
  // allocation fails half way.
  struct Zaehler {
    int32_t objekte, eintraege;
    ~Zaehler() {
      Objektanzahl = objekte;
      Eintraganzahl = eintraege;
    }
  } zaehler{n + anzahl, e + anzahl};
  // The lines a position list names move to their copies (also when an
  // allocation fails half way).
  static std::vector<std::pair<int32_t, int32_t>> umzug;
  struct Umleitung {
    ~Umleitung() { lagenumleiten(umzug); }
  } umleitung;
  const bool vermerkt = !Lagevermerke.empty();

  Suchstarts starts;
  // The records to copy lie spread over the memory: the line record a few
  // copies ahead is asked for early.
  const int32_t linienkapazitaet = Linienliste.kapazitaet();
  Vorausblick voraus{laeufe};
  for (int k = 0; k < 8; ++k) voraus.weiter();
  davor = 0;
  for (const Lauf& l : laeufe) {
    int32_t beginn = l.anfang + davor;
    for (int32_t k = beginn; k < beginn + l.laenge; ++k) {
      if (const int32_t v = voraus.eintrag(); v > 0) {
        const uint8_t art = Objektart[v];
        const int32_t slot = Objektindex[v];
        if ((art == artLinie || art == artWandlinie || art == artWandumriss) && slot >= 1 && slot <= linienkapazitaet)
          __builtin_prefetch(Linienliste[slot]);
      }
      voraus.weiter();
      int32_t q = k + l.laenge;
      Objektanzahl = q - 1;
      Eintraganzahl = q - 1;
      if (!kopieanlegen(k, starts)) return;
      Sicherungsstufe[q] = Erstellstufe[k];
      Erstellstufe[q] = int8_t(-s);
      Erstellstufe[k] = s;
      Sicherungsstufe[k] = int8_t(-s);
      Markiert[q] = 0;
      Markiertkopie[q] = 0;
      Rahmenmarkiert[q] = 0;
      Eintragsbyte[q] = Eintragsbyte[k];  // an undone change keeps the entry's file byte (fixing)
      if (vermerkt && (Objektart[k] == artLinie || Objektart[k] == artWandlinie || Objektart[k] == artWandumriss)) {
        const int32_t alt = Objektindex[k], neu = Objektindex[q];
        if (size_t(alt) < Lagevermerke.size() && Lagevermerke[size_t(alt)] != 0) {
          if (Lagevermerke.size() <= size_t(neu)) Lagevermerke.resize(size_t(Linienliste.kapazitaet()) + 1, 0);
          Lagevermerke[size_t(neu)] = Lagevermerke[size_t(alt)];
          Lagevermerke[size_t(alt)] = 0;
          umzug.push_back({alt, neu});
        }
      }
    }
    davor += l.laenge;
  }
}

// The current-object numbers name the first marked entries again.
void aktuelleobjekteumsetzen() {
  if (aktuellesObjekt == 0 && zweitesObjekt == 0 && Bitmapobjekt == 0 && Textobjekt == 0) return;
  int32_t erstes = 0, zweites = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] == 0) continue;
    if (erstes == 0) {
      erstes = i;
    } else {
      zweites = i;
      break;
    }
  }
  if (aktuellesObjekt != 0 || zweitesObjekt != 0) {
    if (aktuellesObjekt < zweitesObjekt || zweitesObjekt == 0) {
      aktuellesObjekt = erstes;
      zweitesObjekt = zweites;
    } else {
      aktuellesObjekt = zweites;
      zweitesObjekt = erstes;
    }
  }
  if (Bitmapobjekt != 0) Bitmapobjekt = erstes;
  if (Textobjekt != 0) Textobjekt = erstes;
}

}  // namespace

void undozuruecksetzen() {
  std::fill(Erstellstufe.begin(), Erstellstufe.end(), int8_t(0));
  std::fill(Sicherungsstufe.begin(), Sicherungsstufe.end(), int8_t(0));
  Undoschritt = 0;
  Redoschritt = 0;
  undolagenleeren();
  undoschalter(false);
  redoschalter(false);
  dienstaufrufen(undoschaltergeaendert);
}

void undoschrittanlegen() {
  // Entries to remove exist only after the base step (its retired entries
  // carry -1), after dropped redo steps and after the stamps were shifted;
  // every other new step leaves the store as it is, so that opening a step
  // does not cost a pass over the whole drawing.
  bool bereinigen = Undoschritt <= 1;
  Undoschritt = int8_t(Undoschritt + 1);
  if (Undoschritt <= Redoschritt) {
    redoschritteverwerfen();
    bereinigen = true;
  }
  Redoschritt = Undoschritt;
  if (Undoschritt > undotiefe() + 10 && stempelverschieben()) bereinigen = true;
  // Once a later step exists, step 1 is the base and its position lists go.
  if (Undoschritt >= 2) lagenverwerfen([](int8_t schritt) { return schritt <= 1; });
  if (bereinigen) undoeintraegebereinigen();
  undoschalter(true);
  redoschalter(false);
  dienstaufrufen(undoschaltergeaendert);
}

void undoausfuehren() {
  try {
    if (Undoschritt > 0) {
      int8_t s = Undoschritt;
      Undoschritt = int8_t(s - 1);
      stempeltauschen(int8_t(-s));
      lagentauschen(s, true);
    }
    // Step 1 is the base and is not undone once a later step exists.
    if (Undoschritt == 0 || (Undoschritt == 1 && Redoschritt > 1)) undoschalter(false);
    redoschalter(true);
    dienstaufrufen(undoschaltergeaendert);
  } catch (...) {
    notsicherung();
  }
}

void redoausfuehren() {
  try {
    if (Undoschritt < Redoschritt) {
      int8_t s = int8_t(Undoschritt + 1);
      Undoschritt = s;
      stempeltauschen(int8_t(-s));
      lagentauschen(s, false);
      undoschalter(true);
    }
    if (Undoschritt == Redoschritt) redoschalter(false);
    dienstaufrufen(undoschaltergeaendert);
  } catch (...) {
    notsicherung();
  }
}

void markierteloeschenundo() {
  try {
    if (Loeschenohneundoschritt != 1) undoschrittanlegen();
    const int8_t s = Undoschritt;
    klammermarkenangleichen();
    bool markegeaendert = false;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      if (Markiert[i] == 0) continue;
      // An entry outside the drawing keeps its stamps: retiring it again would lose them.
      if (imzeichnungsstand(i)) ausmustern(i, s);
      Markiert[i] = 0;
      markegeaendert = true;
    }
    leeregruppenausmustern(s);
    if (markegeaendert) Undowerkzeugcode = -1;
    Geaendert = 1;
  } catch (...) {
    notsicherung();
  }
}

namespace {

// Takes the undo copy of a command under the wait cursor: opens the step
// (unless the command shares the last one), lets `kopieren` copy what the
// command will change, and restores the drawing settings as they were, the
// line style with all its bits. A failure saves the drawing for emergencies.
template <class Kopieren>
void kopieunterwartecursor(Kopieren kopieren) {
  struct Wartecursor {
    Wartecursor() { dienstaufrufen(wartecursor, uint8_t(1)); }
    ~Wartecursor() { dienstaufrufen(wartecursor, uint8_t(0)); }
  } cursor;
  try {
    if (Objektanzahl > 0) {
      const int32_t farbe = Zeichenfarbe;
      const int16_t linienstil = Zeichenlinienstil;
      const int8_t stift = Zeichenstift;
      if (Kopierenohneundoschritt != 1) undoschrittanlegen();
      kopieren();
      Zeichenfarbe = farbe;
      Zeichenlinienstil = linienstil;
      Zeichenstift = stift;
    }
    aktuelleobjekteumsetzen();
  } catch (...) {
    notsicherung();
  }
}

}  // namespace

void undokopieanlegen() {
  // A drag with the pointer tool: the copy taken when the drag began covers it.
  bool ziehen = Undowerkzeugcode == int32_t(Funktionscode) && Funktionscode == 119 && Strgtaste == 0;
  if (!ziehen) kopieunterwartecursor([] { kopienanlegen(Undoschritt); });
  Undowerkzeugcode = Funktionscode;
  Geaendert = 1;
}

void undolagekopieanlegen() {
  // A drag with the pointer tool: the whole copy taken when the drag began covers it.
  if (Undowerkzeugcode == int32_t(Funktionscode) && Funktionscode == 119 && Strgtaste == 0) {
    undokopieanlegen();
    return;
  }
  kopieunterwartecursor([] {
    const Markenzahl z = markenzaehlen();
    if (z.andere > 0) kopienanlegen(Undoschritt, true);
    lagelisteanlegen(Undoschritt, z.linien);
  });
  // A later drag may not take this copy for its own: it covers the places only.
  Undowerkzeugcode = Funktionscode == 119 ? -1 : int32_t(Funktionscode);
  Geaendert = 1;
}

int64_t undolagenanzahl() {
  verwaisteausstreichen();
  int64_t n = 0;
  for (const Lageliste& l : lagebuch().listen) n += int64_t(l.anzahl);
  return n;
}

int64_t undolagenbytes() {
  const Lagebuch& b = lagebuch();
  int64_t n = int64_t(b.listen.capacity() * sizeof(Lageliste) + b.verwaist.capacity() * sizeof(int32_t) +
                      Lagevermerke.capacity());
  for (const Lageliste& l : b.listen)
    n += int64_t(l.platz * (sizeof(int32_t) + 4 * sizeof(double)));
  return n;
}

void undolagenleeren() {
  Lagebuch& b = lagebuch();
  std::vector<Lageliste>().swap(b.listen);
  std::vector<int32_t>().swap(b.verwaist);
  std::vector<uint8_t>().swap(Lagevermerke);
}

void undointern::lagesatzverwaist(int32_t slot) {
  Lagevermerke[size_t(slot)] = 0;
  lagebuch().verwaist.push_back(slot);
}

Eintragsfolge::Eintragsfolge(std::initializer_list<int32_t*> nummern) : anzahl_(nummern.size()) {
  for (int32_t* n : nummern) gefolgte().push_back(n);
}

Eintragsfolge::Eintragsfolge(std::vector<int32_t>& nummern) : anzahl_(nummern.size()) {
  for (int32_t& n : nummern) gefolgte().push_back(&n);
}

Eintragsfolge::~Eintragsfolge() { gefolgte().resize(gefolgte().size() - anzahl_); }

Anzahlfolge::Anzahlfolge(std::initializer_list<int32_t*> anzahlen) : anzahl_(anzahlen.size()) {
  for (int32_t* a : anzahlen) gezaehlte().push_back(a);
}

Anzahlfolge::~Anzahlfolge() { gezaehlte().resize(gezaehlte().size() - anzahl_); }

int32_t undokopieanlegen(int32_t i, bool markiertlassen) {
  if (i < 1 || i > Objektanzahl) return 0;
  Eintragsfolge folge{&i};
  setzemarkierung(i, 1);
  undokopieanlegen();
  if (i > 0 && !markiertlassen) setzemarkierung(i, 0);
  return i;
}

void undoeintraegebereinigen() {
  if (Eintraganzahl <= 1) return;
  Beschaeftigung busy;
  const int8_t redo = Redoschritt;
  // Most steps leave nothing to remove: one quick look spares the pass that closes up.
  if (!bereinigbar(Erstellstufe.data(), Eintraganzahl, redo)) return;
  eintraegeentfernen([redo](int32_t i) {
    int8_t e = Erstellstufe[i];
    return e == -1 || e >= redo;
  });
}

void redoschritteverwerfen() {
  const int8_t s = Undoschritt;
  if (s < 1) return;  // no step above the base to drop
  const int8_t alterredo = Redoschritt;
  Beschaeftigung busy;
  lagenverwerfen([s](int8_t schritt) { return schritt >= s; });
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    if (Sicherungsstufe[i] <= -s) Sicherungsstufe[i] = 0;
  }
  eintraegeentfernen([s](int32_t i) { return Sicherungsstufe[i] >= s; });
  // The purge does not look at a single entry: it goes here when a dropped
  // step created it (else the undone entry came back with the new step).
  if (Eintraganzahl == 1 && (alterredo == 1 || Erstellstufe[1] >= s))
    eintraegeentfernen([](int32_t) { return true; });
}

}  // namespace kv::core
