#pragma once
// The large drawing of the speed benchmarks, shaped like a user's plan:
// random short lines that cross each other on a sheet of A1 (841 x 594 mm),
// in seven colours on 20 layers, every layer shown, 0.25 mm pens, and the
// band the PDF export draws the sheet into at quality "Normal" (150 dpi).
#include <cmath>
#include <cstdint>
#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "pdf/export/pdfexport.h"
#include "platform/rastercanvas.h"
#include "tests/testzeichnung.h"

namespace kv::bench {

inline constexpr double A1breite = 841, A1hoehe = 594;
inline constexpr int A1ebenen = 20;
// Seven colours as a plan uses them (black, red, green, blue, brown, violet, grey).
inline constexpr int32_t A1farben[7] = {0x000000, 0x0000FF, 0x00A000, 0xFF0000, 0x004080, 0xC000C0, 0x808080};

struct Zufall {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  double naechste() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return double(s >> 11) / double(1ull << 53);
  }
};

// Every layer shown, hairline pens, one A1 sheet at the origin.
inline void ansichteinrichten() {
  using namespace kv::core;
  using namespace kv::global;
  Undoschritt = 1;
  Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
  // every layer shown with its active sub-layer; layer 1 is the active one
  Allesichtbarmodus = 0;
  Anzeigemodus = 1;
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  Planteilmassstab.fill(0);
  Linienanzeige = 1;
  Stiftanzeige = 0;
  Mindeststiftbreite = 0;
  Markierfarbmodus = 3;
  Massstab = 1;
  Stiftbreite.fill(0.25);
  Layoutansicht = Blattrandanzeige = 1;
  Blattname[1] = "Blatt 1";
  Blattdaten[1] = {0, 0, int32_t(A1breite), int32_t(A1hoehe)};
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  Blattx = Blatty = 0;
  Blattbreite = int32_t(A1breite);
  Blatthoehe = int32_t(A1hoehe);
  for (int e = 1; e <= A1ebenen; ++e) {
    Planteilname[e] = "Ebene " + std::to_string(e);
    Folienname[e][1] = "Unterebene 1";
  }
}

// n lines of up to 20 mm in random directions at random places of the sheet
// (a million of them: each crosses about 130 others), each in
// one of seven colours on one of 20 layers.
inline void linienanlegen(int32_t n) {
  using namespace kv::core;
  using namespace kv::global;
  kv::test::leerezeichnung();
  undozuruecksetzen();
  Undotiefe = 50;
  ansichteinrichten();
  Zufall z;
  for (int32_t k = 0; k < n; ++k) {
    const double x = 10 + z.naechste() * (A1breite - 20), y = 10 + z.naechste() * (A1hoehe - 20);
    const double w = z.naechste() * 6.283185307179586, l = z.naechste() * 20;
    const double f = z.naechste(), e = z.naechste();
    auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie, uint8_t(1 + int(e * A1ebenen)));
    s.x1 = x, s.y1 = y, s.x2 = x + l * std::cos(w), s.y2 = y + l * std::sin(w);
    s.linienart = 1, s.stift = 1;
    s.farbe = A1farben[int(f * 7)];
  }
}

// Clears the band to white, as every band pass of the export begins.
inline void bandweiss(platform::RasterCanvas& leinwand, const pdf::Seitenraster& s) {
  leinwand.setBrush(platform::Brush{});
  leinwand.setPen(platform::Pen{platform::clWhite});
  leinwand.rectangle(0, 0, s.breite + 1, s.hoehe + 1);
}

}  // namespace kv::bench
