#include "edit/ebenenwechsel.h"

#include <string_view>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"

namespace kv::edit {

using namespace kv::global;
using core::Eintraganzahl;
using core::Markiert;
using core::Objektanzahl;
using core::Objektart;

namespace {

bool hatebenenbytes(int32_t i) { return Objektart[i] != core::artGruppenende; }

bool istlinie(int32_t i) {
  const uint8_t art = Objektart[i];
  return art == core::artLinie || art == core::artWandlinie || art == core::artWandumriss;
}

// Lower case of ASCII letters and of the German capitals with umlaut (UTF-8).
std::string kleinschreibung(std::string_view s) {
  std::string r(s);
  for (size_t k = 0; k < r.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(r[k]);
    if (c >= 'A' && c <= 'Z') {
      r[k] = char(c + 32);
    } else if (c == 0xC3 && k + 1 < r.size()) {
      const unsigned char d = static_cast<unsigned char>(r[k + 1]);
      if (d == 0x84 || d == 0x96 || d == 0x9C) r[k + 1] = char(d + 0x20);  // Ä Ö Ü
      ++k;
    }
  }
  return r;
}

bool namengleich(const std::string& a, const std::string& b, bool ohnegrossklein) {
  if (!ohnegrossklein) return a == b;
  return a.size() == b.size() && kleinschreibung(a) == kleinschreibung(b);
}

// The sub-layer of the active layer `ziel` that takes an entry from sub-layer
// `folie` of layer `quelle`: same number when the names agree, else the first
// of the same name, else a new one of that name, else 250.
uint8_t gleichnamigeunterebene(uint8_t quelle, uint8_t folie, uint8_t ziel, bool ohnegrossklein) {
  const std::string& alt = Folienname[quelle][folie];
  if (Folienname[ziel][folie] == alt) return folie;
  for (int i = 1; i <= 250; ++i) {
    if (namengleich(Folienname[ziel][size_t(i)], alt, ohnegrossklein)) return uint8_t(i);
    if (i == 250) break;
    if (Folienname[ziel][size_t(i + 1)].empty()) {
      Folienname[ziel][size_t(i + 1)] = alt;
      return uint8_t(i + 1);
    }
  }
  return 250;
}

}  // namespace

void aufunterebeneverschieben() {
  if (Objektanzahl == 0) return;
  if (Objektbearbeitung != 1) core::undokopieanlegen();
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] == 1 && hatebenenbytes(i)) core::setzeunterebene(i, aktuelleFolie);
}

void aufebeneuebertragen(uint8_t modus) {
  if (modus > 1) return;
  const uint8_t ziel = aktuellesPlanteil;
  // Mode 1: the answer for a source layer and sub-layer is the same for every
  // entry (the table only grows behind the names already compared), so it is
  // worked out once per pair and kind of comparison.
  std::vector<uint8_t> merker(modus == 1 ? 251 * 251 * 2 : 0, 0);
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] != 1 || !hatebenenbytes(i)) continue;
    if (modus == 0) {
      core::setzeebene(i, ziel);
      core::setzeunterebene(i, aktuelleFolie);
      continue;
    }
    const uint8_t quelle = core::holeebene(i);
    const uint8_t folie = core::holeunterebene(i);
    const bool linie = istlinie(i);
    core::setzeebene(i, ziel);
    uint8_t& f = merker[(size_t(quelle) * 251 + folie) * 2 + (linie ? 1 : 0)];
    if (f == 0) f = gleichnamigeunterebene(quelle, folie, ziel, linie);
    core::setzeunterebene(i, f);
  }
}

void ebenennummernnachruecken(uint8_t a) {
  if (Objektanzahl == 0) return;
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    if (!hatebenenbytes(i)) continue;
    const uint8_t e = core::holeebene(i);
    if (e > a) core::setzeebene(i, uint8_t(e - 1));
  }
}

void unterebenennummernnachruecken(uint8_t a) {
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!hatebenenbytes(i) || core::holeebene(i) != aktuellesPlanteil) continue;
    const uint8_t f = core::holeunterebene(i);
    if (f > a) core::setzeunterebene(i, uint8_t(f - 1));
  }
}

void TEbenendialog::FormShow() {
  Caption = "Unterebene selektieren";
  Items.clear();
  const uint8_t c = aktuellesPlanteil;
  if (c != 0)
    for (int s = 1; s <= 250 && !Folienname[c][size_t(s)].empty(); ++s) Items.push_back(Folienname[c][size_t(s)]);
  ItemIndex = aktuelleFolie >= 1 && aktuelleFolie <= Items.size() ? aktuelleFolie - 1 : (Items.empty() ? -1 : 0);
}

void TEbenendialog::Button2Click() {
  if (ItemIndex >= 0 && ItemIndex < 250) gewaehlteUnterebene = uint8_t(ItemIndex + 1);
  FormClose();
}

void TEbenendialog::FormClose() { Bewegungssperre = 1; }

}  // namespace kv::edit
