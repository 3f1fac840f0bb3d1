/*
 * Runs the transforming edit commands on the marked entries. Each command first evaluates the
 * marks and stops when there are none, then takes its undo state, changes the entries and
 * evaluates again; skalierenum leaves marks and undo to its caller. Duplicating onto layers first
 * collects its targets and checks the room for all copies, then makes one copy run per target. The
 * copying routines receive their target through globals, which are put back afterwards.
 */
#include "edit/auswerten.h"
#include "edit/transformbefehle.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/ausrichten.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "platform/messagebox.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// Evaluates before asking, so that Markierungaktiv reflects the present marks and not an earlier
// state.
bool etwasmarkiert() {
  markierungauswerten();
  return Markierungaktiv == 1;
}

}  // namespace

void duplizierenbefehl() {
  if (!etwasmarkiert()) return;
  undoschrittanlegen();
  markierteduplizieren();
  markierungauswerten();
}

void ausrichtenbefehl(uint8_t art) {
  // The range is tested first, so an unknown command number does not even evaluate the marks.
  if (art < 1 || art > 7 || !etwasmarkiert()) return;
  undokopieanlegen();
  // Taking the undo copy can insert entries and move others on, so the selection is evaluated
  // again before aligning.
  markierungauswerten();
  if (art == 7) {
    objekteausrichten(ausrichtenhorizontal);
    // The second alignment has to start from the positions the first one produced.
    markierungauswerten();
    objekteausrichten(ausrichtenvertikal);
  } else {
    objekteausrichten(art);
  }
  markierungauswerten();
}

void drehenbefehl(double winkel) {
  if (!etwasmarkiert()) return;
  // The centre is fixed before anything changes and serves as the pivot for the whole turn.
  const double cx = (Rahmenlinks + Rahmenrechts) / 2, cy = (Rahmenunten + Rahmenoben) / 2;
  undokopieanlegen();
  objektedrehen(1, cx, cy, winkel);
  markierungauswerten();
}

void spiegelnbefehl(bool senkrecht) {
  if (!etwasmarkiert()) return;
  const double cx = (Rahmenlinks + Rahmenrechts) / 2, cy = (Rahmenunten + Rahmenoben) / 2;
  undokopieanlegen();
  // The mirror line is given by two points: for a centre of (4, 3) the vertical one runs through
  // (4, 2) and (4, 4).
  if (senkrecht)
    objektespiegeln(cx, cy - 1, cx, cy + 1);
  else
    objektespiegeln(cx - 1, cy, cx + 1, cy);
  markierungauswerten();
}

bool skalierenum(double fx, double fy, double px, double py) {
  // All four numbers are checked before the first shift, so a refusal leaves the entries where
  // they were.
  if (!skalierfaktorgueltig(fx) || !skalierfaktorgueltig(fy) || !std::isfinite(px) || !std::isfinite(py)) {
    platform::messageBox("Ungültiger Skalierungsfaktor.", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  // Only the marked entries, not a whole layer; marked guide lines go the
  // whole way too, or they would be scaled about the world origin.
  const uint8_t block = Bereichsfunktionen, hilfslinien = Hilfslinienverschiebbar;
  Bereichsfunktionen = 0;
  Hilfslinienverschiebbar = 1;
  // objekteskalieren works about the origin, so the point is moved there and back: with px = 10
  // and fx = 2, x = 14 goes to 4, 8 and 18. The order of the three calls matters.
  objekteverschieben(-px, -py);
  objekteskalieren(fx, fy);
  objekteverschieben(px, py);
  Bereichsfunktionen = block;
  Hilfslinienverschiebbar = hilfslinien;
  return true;
}

int32_t duplizierenaufebenen(uint8_t ziel) {
  if (ziel > aufunterebenenaller || !etwasmarkiert()) return 0;
  const uint8_t ebene = aktuellesPlanteil, folie = aktuelleFolie;
  constexpr int32_t Ebenen = 250;
  // The targets as (layer, sub-layer).
  std::vector<std::pair<uint8_t, uint8_t>> ziele;
  if (ziel == aufalleebenen) {
    // one undo step for all copies, opened below
    const std::string name = ebene <= Ebenen && folie <= Ebenen ? Folienname[ebene][folie] : std::string();
    for (int32_t l = 1; l <= Ebenen; ++l) {
      if (Planteilname[size_t(l)].empty() || l == ebene) continue;
      // The search stops at the first sub-layer of the same name; until then it remembers the
      // first unnamed slot as a fallback.
      int32_t treffer = 0, frei = 0;
      for (int32_t u = 1; u <= Ebenen && treffer == 0; ++u) {
        const std::string& n = Folienname[size_t(l)][size_t(u)];
        if (n == name && !n.empty()) treffer = u;
        else if (n.empty() && frei == 0) frei = u;
      }
      if (treffer == 0 && frei != 0) {
        Folienname[size_t(l)][size_t(frei)] = name;
        treffer = frei;
      }
      if (treffer != 0) ziele.push_back({uint8_t(l), uint8_t(treffer)});
    }
  } else {
    for (int32_t l = 1; l <= Ebenen; ++l) {
      if (Planteilname[size_t(l)].empty()) continue;
      if (ziel == aufunterebenenderaktiven && l != ebene) continue;
      if (ziel == aufunterebenendersichtbaren) {
        const bool sichtbar = l == ebene || Allesichtbarmodus == 1 || Anzeigemodus == 1 ||
                              (Anzeigemodus == 2 && Planteilauswahl[size_t(l)] == 1);
        if (!sichtbar) continue;
      }
      for (int32_t u = 1; u <= Ebenen; ++u) {
        if (Folienname[size_t(l)][size_t(u)].empty() || (l == ebene && u == folie)) continue;
        ziele.push_back({uint8_t(l), uint8_t(u)});
      }
    }
  }
  if (ziele.empty()) return 0;
  int64_t markiert = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) markiert += Markiert[i] == 1;
  // Counted in 64 bits, since 62500 targets times 40000 marked entries is 2.5 billion and would
  // overflow 32 bits. The test comes before the undo step, so a refused run opens none.
  if (int64_t(Eintraganzahl) + int64_t(ziele.size()) * markiert > Eintragsgrenze) {
    platform::messageBox(Speichermeldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
    return 0;
  }
  undoschrittanlegen();
  // Copies are appended behind this number, which lets a failed run remove exactly what it added.
  const int32_t anfang = Objektanzahl;
  markierungsichern();
  Duplizierenaufebene = 1;
  bool fehler = false;
  for (auto [l, u] : ziele) {
    // Layer and sub-layer of the copies travel through these globals, which are valid for one
    // target at a time.
    aktuellesPlanteil = l;
    Duplikatunterebene = u;
    if (markiertedupliziereneinmal() < 0) {
      fehler = true;
      break;
    }
  }
  // Flag, layer and sub-layer are reset before the outcome is looked at, so success and failure
  // leave the same state.
  Duplizierenaufebene = 0;
  aktuellesPlanteil = ebene;
  aktuelleFolie = folie;
  if (fehler) {
    // One failed target undoes the copies of the earlier ones too; the marks saved before the run
    // come back.
    angehaengteentfernen(anfang);
    markierungwiederherstellen();
    platform::messageBox(Speichermeldung, platform::MsgIcon::Error, platform::MsgButtons::OK);
    markierungauswerten();
    return 0;
  }
  markierungauswerten();
  return int32_t(ziele.size());
}

}  // namespace kv::edit
