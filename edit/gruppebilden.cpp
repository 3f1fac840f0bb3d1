// Grouping the marked entries.
#include "edit/gruppebilden.h"

#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/gruppieren.h"
#include "edit/auswerten.h"

namespace kv::edit {

using namespace kv::core;

namespace {

// Reorders entries 1..n of one per-entry array by `reihenfolge` (new position
// k takes the old entry reihenfolge[k]).
template <class T>
void umordnen(std::vector<T>& feld, const std::vector<int32_t>& reihenfolge, std::vector<T>& hilfe) {
  const size_t n = reihenfolge.size() - 1;
  if (feld.size() <= n) return;
  hilfe.assign(feld.begin(), feld.begin() + std::ptrdiff_t(n + 1));
  for (size_t k = 1; k <= n; ++k) feld[k] = hilfe[size_t(reihenfolge[k])];
}

bool zugruppe(int32_t i) { return Markiert[i] != 0 && imzeichnungsstand(i); }

}  // namespace

void gruppebilden() {
  int32_t markiert = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (zugruppe(i)) ++markiert;
  if (markiert == 0) return;

  markierungauswerten();
  Gruppierungaktiv = 1;
  const int32_t vorher = Objektanzahl;
  gruppenanfanganfuegen();
  if (Objektanzahl == vorher) {
    Gruppierungaktiv = 0;
    return;
  }
  const int32_t anfang = Objektanzahl;
  setzeerstellstempel(anfang, Undoschritt);
  setzesicherungsstempel(anfang, 0);
  if (global::Importmarkieren == 1)
    global::Importmarkieren = 0;
  else
    setzemarkierung(anfang, 1);

  // The other entries keep their order; the group start and the marked
  // entries follow them.
  std::vector<int32_t> reihenfolge(size_t(anfang) + 1, 0);
  int32_t k = 0;
  for (int32_t i = 1; i < anfang; ++i)
    if (!zugruppe(i)) reihenfolge[size_t(++k)] = i;
  reihenfolge[size_t(++k)] = anfang;
  for (int32_t i = 1; i < anfang; ++i)
    if (zugruppe(i)) reihenfolge[size_t(++k)] = i;
  {
    std::vector<uint8_t> b;
    std::vector<int8_t> s;
    std::vector<int32_t> z;
    umordnen(Objektart, reihenfolge, b);
    umordnen(Objektindex, reihenfolge, z);
    umordnen(Markiert, reihenfolge, b);
    umordnen(Erstellstufe, reihenfolge, s);
    umordnen(Sicherungsstufe, reihenfolge, s);
    umordnen(Markiertkopie, reihenfolge, b);
    umordnen(Rahmenmarkiert, reihenfolge, b);
    umordnen(Eintragsbyte, reihenfolge, b);
    umordnen(Zeichenbyte, reihenfolge, b);
    umordnen(Fangkandidat, reihenfolge, b);
    umordnen(Naehekandidat, reihenfolge, b);
    umordnen(Markiertkopie2, reihenfolge, b);
  }

  gruppenendeanfuegen();
  const int32_t ende = Objektanzahl;
  setzeerstellstempel(ende, Undoschritt);
  setzesicherungsstempel(ende, 0);
  setzemarkierung(ende, 1);
  Gruppierungaktiv = 0;
  global::Geaendert = 1;
}

}  // namespace kv::edit
