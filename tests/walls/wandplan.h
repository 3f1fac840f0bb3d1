#pragma once
// Wall plans for the tests and benchmarks: wall groups appended the way the
// wall tool makes them (in pixels of the view, or in world units), and the
// outline of a wall read back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "edit/auswerten.h"
#include "edit/gruppebilden.h"

namespace kv::test {

// Appends the wall from (x1, y1) to (x2, y2) with the clicked line as its
// axis ("Mitte"), marked and grouped as "Mauerlinien", in the current undo
// step on the active layer; points and thickness in pixels of the view when
// `inwelt` is false, in world units when it is true. Returns its group start.
inline int32_t wandanlegenin(bool inwelt, double x1, double y1, double x2, double y2, double dicke, int16_t stil) {
  using namespace kv::core;
  using namespace kv::global;
  if (inwelt) {
    x1 = pixelx(x1), y1 = pixely(y1), x2 = pixelx(x2), y2 = pixely(y2);
    dicke = pixellaenge(dicke);
  }
  const double l = std::hypot(x2 - x1, y2 - y1);
  const double dx = (x2 - x1) / l, dy = (y2 - y1) / l;
  const double nx = -dy * dicke / 2, ny = dx * dicke / 2;
  const double a1x = x1 + nx, a1y = y1 + ny, a2x = x2 + nx, a2y = y2 + ny;
  const double b1x = x1 - nx, b1y = y1 - ny, b2x = x2 - nx, b2y = y2 - ny;
  const int16_t stil0 = Zeichenlinienstil;
  Zeichenlinienstil = stil;
  core::markierungzuruecksetzen();
  const int32_t n0 = Objektanzahl;
  auto fertig = [] {
    setzeerstellstempel(Objektanzahl, Undoschritt);
    setzesicherungsstempel(Objektanzahl, 0);
    setzemarkierung(Objektanzahl, 1);
  };
  wandlinie11anlegen(Zeichenfarbe, a1x, a1y, a2x, a2y), fertig();
  wandlinie11anlegen(Zeichenfarbe, b1x, b1y, b2x, b2y), fertig();
  wandlinie11anlegen(Zeichenfarbe, x1, y1, x2, y2), fertig();
  const double px[6] = {a1x, a2x, (a2x + b2x) / 2, b2x, b1x, (b1x + a1x) / 2};
  const double py[6] = {a1y, a2y, (a2y + b2y) / 2, b2y, b1y, (b1y + a1y) / 2};
  for (int k = 0; k < 6; ++k) Punktx[size_t(k + 1)] = px[k], Punkty[size_t(k + 1)] = py[k];
  Punktanzahl = 6;
  Zeichenlinienstil = int16_t(-stil);
  polygonanlegen(Zweitfarbe, 0), fertig();
  Zeichenlinienstil = stil;
  wandlinie12anlegen(Zeichenfarbe, a1x, a1y, a2x, a2y), fertig();
  wandlinie12anlegen(Zeichenfarbe, a2x, a2y, b2x, b2y), fertig();
  wandlinie12anlegen(Zeichenfarbe, b1x, b1y, b2x, b2y), fertig();
  wandlinie12anlegen(Zeichenfarbe, b1x, b1y, a1x, a1y), fertig();
  edit::markierungauswerten();
  Importmarkieren = 1;
  neuerGruppenname = "Mauerlinien";
  edit::gruppebilden();
  core::markierungzuruecksetzen();
  Zeichenlinienstil = stil0;
  return n0 + 1;
}
// In pixels of the view.
inline int32_t wandanlegen(double x1, double y1, double x2, double y2, double dicke, int16_t stil = 1) {
  return wandanlegenin(false, x1, y1, x2, y2, dicke, stil);
}
// In world units, whatever the view.
inline int32_t weltwandanlegen(double x1, double y1, double x2, double y2, double dicke, int16_t stil = 1) {
  return wandanlegenin(true, x1, y1, x2, y2, dicke, stil);
}

struct Strecke {
  double x1, y1, x2, y2;
};

// The outline lines (kind 12) of the group starting at c, in their order.
inline std::vector<Strecke> umrissvon(int32_t c) {
  using namespace kv::core;
  std::vector<Strecke> r;
  int32_t tiefe = 0;
  for (int32_t i = c; i <= Eintraganzahl; ++i) {
    if (Objektart[i] == artGruppenanfang) ++tiefe;
    if (Objektart[i] == artGruppenende && --tiefe == 0) break;
    if (Objektart[i] != artWandumriss || !imzeichnungsstand(i)) continue;
    Strecke s{};
    holelinie(i, s.x1, s.y1, s.x2, s.y2);
    r.push_back(s);
  }
  return r;
}

// Every present outline line of the drawing as sorted text "x1,y1-x2,y2"
// (ends ordered, rounded to 0.01), for comparing whole plans.
inline std::vector<std::string> umrisstexte() {
  using namespace kv::core;
  std::vector<std::string> r;
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    if (Objektart[i] != artWandumriss || !imzeichnungsstand(i)) continue;
    double x1, y1, x2, y2;
    holelinie(i, x1, y1, x2, y2);
    auto z = [](double v) {
      const double g = std::round(v * 100) / 100;
      char b[32];
      std::snprintf(b, sizeof b, "%g", g == 0 ? 0.0 : g);
      return std::string(b);
    };
    if (std::make_pair(std::round(x2 * 100), std::round(y2 * 100)) <
        std::make_pair(std::round(x1 * 100), std::round(y1 * 100)))
      std::swap(x1, x2), std::swap(y1, y2);
    r.push_back(z(x1) + "," + z(y1) + "-" + z(x2) + "," + z(y2));
  }
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace kv::test
