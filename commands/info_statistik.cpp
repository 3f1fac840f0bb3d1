// Drawing statistics.
#include "commands/info_statistik.h"

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"

namespace kv::commands {

namespace {

// The row of an object kind; 0 for kinds that are not counted.
size_t zeilevon(uint8_t art) {
  switch (art) {
    case core::artBemassung: return 1;
    case core::artBezier: return 2;
    case core::artBitmap: return 3;
    case core::artBogen: return 4;
    case core::artFuellung: return 5;
    case core::artGruppenanfang:
    case core::artGruppenende: return 6;
    case core::artLinie: return 7;
    case core::artMetafile: return 8;
    case core::artPolygon: return 9;
    case core::artSpline: return 10;
    case core::artText: return 11;
    case core::artVerlauf: return 12;
    case core::artWandlinie:
    case core::artWandumriss: return 13;
    default: return 0;
  }
}

}  // namespace

void TZeichnungsstatistik::FormShow() {
  static const char* const beschriftungen[15] = {
      "",         "Bemaßungen", "Bézierkurven", "Bitmaps",     "Bögen",      "Füllungen", "Gruppenobjekte", "Linien",
      "Metafiles", "Polygone",  "Splines",      "Textobjekte", "Verläufe",   "Wandobjekte", "Gesamt"};
  std::array<std::array<int64_t, 2>, 15> zahl{};
  const int32_t schritt = core::Undoschritt;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    const size_t z = zeilevon(core::holeobjektart(i));
    if (z == 0) continue;
    const int32_t s = core::holeerstellstempel(i);
    ++zahl[z][s > 0 && s <= schritt ? 0 : 1];
  }
  // A moved plain line keeps its former place in a position list of undo,
  // not as an entry: it counts as the entry it stands for.
  zahl[zeilevon(core::artLinie)][1] += core::undolagenanzahl();
  for (size_t z = 1; z <= 13; ++z) {
    zahl[14][0] += zahl[z][0];
    zahl[14][1] += zahl[z][1];
  }
  for (size_t z = 0; z < 15; ++z) {
    anzeige[z][0] = beschriftungen[z];
    if (z == 0) continue;
    anzeige[z][1] = std::to_string(zahl[z][0]);
    anzeige[z][2] = std::to_string(zahl[z][1]);
    anzeige[z][3] = std::to_string(zahl[z][0] + zahl[z][1]);
  }
  anzeige[0][1] = "Zeichnung";
  anzeige[0][2] = "Undo-/Redospeicher";
  anzeige[0][3] = "Gesamt";
}

}  // namespace kv::commands
