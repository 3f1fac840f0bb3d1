#pragma once
// Shared set-up of the tributary-area tests: an empty drawing with the
// module running (LESystemaktiv 1), a drawing scale, a view with a zoom and
// an origin of its own, and the module's state cleared; a brute-force oracle
// for the areas.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "files/dokumentsaetze.h"
#include "macro/maschine.h"
#include "testzeichnung.h"
#include "tributary/eingabe.h"
#include "tributary/lesystem.h"
#include "tributary/rechnung.h"

namespace kv::test {

struct Ansicht {
  double zoom;
  int32_t ursprungx, ursprungy;
  double massstab;
};

inline void lesystemleeren(const Ansicht& a = {0.37, 123, -45, 100}) {
  using namespace kv::global;
  leerezeichnungimschritt1();
  for (auto& n : Planteilname) n.clear();
  for (auto& l : Folienname)
    for (auto& n : l) n.clear();
  Planteilfolie.fill(0);
  Folienmodus.fill(0);
  Zoomfaktor = a.zoom;
  Bildursprungx = a.ursprungx;
  Bildursprungy = a.ursprungy;
  Massstab = a.massstab;
  Planteilmassstab.fill(0);
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  Planteilname[1] = "Grundriss";
  Folienname[1][1] = "Unterebene 1";
  LESystemaktiv = 1;
  Einheitenfaktor = 0.001;
  Einheitentext = "m";
  Bezugspunktx = 0;
  Bezugspunkty = 0;
  Koordinatenwinkel = 0;
  Zeichenfarbe = 0;
  Objektbearbeitung = 0;
  kv::core::setzedezimaltrennzeichen('.');
  kv::tributary::lezustand() = {};
  kv::tributary::leergebnisse() = {};
  kv::tributary::eingabedienste() = {};
  kv::files::LEoptionen = {10, 0, 0};
  kv::macro::systemvariablesetzen(kv::macro::Zeile_qs_aenderung, "0");
}

// m² per world unit² at the drawing scale
inline double quadratmeter(double massstab) { return (massstab * 0.001) * (massstab * 0.001); }

struct Stuetzenorakel {
  double x, y, faktor;
};
struct Wandorakel {
  double x1, y1, x2, y2, faktor;
};

// Areas (world units²) of the supports in a rectangular slab without
// openings: each grid cell goes to the support it is nearest to, measured
// by distance divided by the support's take-up factor (distance to the wall
// segment for walls). Columns first, then walls.
inline std::vector<double> orakelflaechen(double x0, double y0, double x1, double y1,
                                          const std::vector<Stuetzenorakel>& stuetzen,
                                          const std::vector<Wandorakel>& waende, double raster) {
  std::vector<double> r(stuetzen.size() + waende.size(), 0.0);
  const int nx = int(std::lround((x1 - x0) / raster)), ny = int(std::lround((y1 - y0) / raster));
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const double px = x0 + (i + 0.5) * raster, py = y0 + (j + 0.5) * raster;
      double best = 1e300;
      size_t k = 0;
      for (size_t s = 0; s < stuetzen.size(); ++s) {
        const double d = std::hypot(px - stuetzen[s].x, py - stuetzen[s].y) / stuetzen[s].faktor;
        if (d < best) best = d, k = s;
      }
      for (size_t w = 0; w < waende.size(); ++w) {
        const auto& wd = waende[w];
        const double dx = wd.x2 - wd.x1, dy = wd.y2 - wd.y1;
        double t = ((px - wd.x1) * dx + (py - wd.y1) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        const double d = std::hypot(px - (wd.x1 + t * dx), py - (wd.y1 + t * dy)) / wd.faktor;
        if (d < best) best = d, k = stuetzen.size() + w;
      }
      r[k] += raster * raster;
    }
  return r;
}

// The area of the result record of a support (wall number, or 100 + column number).
inline double ergebnisflaeche(int32_t lagernummer) {
  const auto& e = kv::tributary::leergebnisse();
  double a = 0;
  for (int32_t r = 1; r <= e.LEFlaechenanzahl && r <= 45; ++r)
    if (int32_t(std::lround(e.LEFlaechen[size_t(r)].lagernummer)) == lagernummer) a += e.LEFlaechen[size_t(r)].flaeche;
  return a;
}

// Entries on the system sub-layer of that name.
inline int32_t eintraegeauf(const char* folie) {
  int32_t n = 0;
  const uint8_t e = kv::tributary::lesystemebene();
  const uint8_t f = kv::tributary::unterebenesuchen(e, folie);
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::tributary::imsystem(i, e, f)) ++n;
  return n;
}

// Both brackets of every group (paired over all entries, retired ones
// included) are live, or neither: what the renderer counts pairs up.
inline bool klammernpaarweise() {
  std::vector<int32_t> offen;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
    if (kv::core::Objektart[i] == kv::core::artGruppenanfang) offen.push_back(i);
    if (kv::core::Objektart[i] != kv::core::artGruppenende) continue;
    if (offen.empty()) return false;
    if (kv::core::imzeichnungsstand(offen.back()) != kv::core::imzeichnungsstand(i)) return false;
    offen.pop_back();
  }
  return offen.empty();
}

}  // namespace kv::test
