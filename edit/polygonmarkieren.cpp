#include "edit/polygonmarkieren.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "edit/auswahlfilter.h"
#include "edit/fenstermarkieren.h"
#include "edit/objektpunkte.h"
#include "platform/region.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

int32_t eckenpixel(double v) {
  if (!std::isfinite(v)) return INT32_MIN / 2;
  return int32_t(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9)));
}

struct Zaun {
  platform::Region bereich;
  bool innen(double x, double y) const {
    return bereich.contains(eckenpixel(core::pixelx(x)), eckenpixel(core::pixely(y)));
  }
};

// Whether every defining point of entry i lies inside the fence.
bool ganzinnen(const Zaun& z, int32_t i) {
  bool alle = true;
  auto pruefen = [&](double x, double y) {
    if (alle && !z.innen(x, y)) alle = false;
  };
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: {
      double x1, y1, x2, y2;
      sichtbarelinie(i, x1, y1, x2, y2);
      return z.innen(x1, y1) && z.innen(x2, y2);
    }
    case artBitmap:
    case artFuellung:
    case artMetafile: {
      double x1, y1, x2, y2, x3, y3;
      bildlage(i, x1, y1, x2, y2, x3, y3);
      return z.innen(x1, y1) && z.innen(x2, y2) && z.innen(x3, y3) && z.innen(x2 - x1 + x3, y2 - y1 + y3);
    }
    case artText:
    case artKommentar: {
      double p[8];
      holetextrahmen(i, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      for (int k = 0; k < 4; ++k)
        if (!z.innen(p[2 * k], p[2 * k + 1])) return false;
      return true;
    }
    case artBemassung: {
      double x[4], y[4];
      uint8_t art = 0;
      holebemassung(i, Bildursprungx, Bildursprungy, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art);
      bemassungsausdehnung(art, x, y, false, pruefen);
      return alle;
    }
    case artPolygon:
    case artVerlauf: {
      const int32_t n = std::min(holepolygonpunkte(i), Punktpuffergroesse);
      if (n < 1) return false;
      for (int32_t k = 1; k <= n; ++k)
        if (!z.innen(Punktx[size_t(k)], Punkty[size_t(k)])) return false;
      return true;
    }
    case artBezier:
    case artSpline: {
      const int32_t c = kurveberechnen(i);
      if (c < 1) return false;
      for (int32_t k = 1; k <= c; ++k)
        if (!z.innen(Polygonx[size_t(k)], Polygony[size_t(k)])) return false;
      return true;
    }
    case artBogen:
      bogenabtasten(i, true, true, pruefen);
      return alle;
    default: return false;  // group brackets and other kinds are passed over
  }
}

}  // namespace

void polygonmarkieren(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/) {
  aktuellesObjekt = 0;
  // The fence, read before any getter overwrites the point buffer.
  const int32_t m = std::min<int32_t>(Punktanzahl, Punktpuffergroesse - 1);
  std::vector<platform::Point> ecken;
  ecken.reserve(size_t(m) + 1);
  for (int32_t k = 1; k <= m; ++k) ecken.push_back({eckenpixel(Punktx[size_t(k)]), eckenpixel(Punkty[size_t(k)])});
  const int32_t n = std::min(Objektanzahl, Eintraganzahl);
  if (ecken.size() < 3 || n < 1) return;
  if (!(ecken.back() == ecken.front())) ecken.push_back(ecken.front());
  Zaun zaun{platform::Region::fromPolygon(ecken.data(), int32_t(ecken.size()), platform::FillMode::Alternate)};

  Nurberechnen = 1;
  try {
    for (int32_t i = 1; i <= n; ++i)
      if (objektwaehlbar(i, 0) && ganzinnen(zaun, i)) Markiert[i] = 1;
  } catch (...) {
    Nurberechnen = 0;
    datenstrukturpruefen();
  }
  Nurberechnen = 1;

  // Groups: whole or not at all.
  try {
    int32_t i = 1;
    while (i <= n) {
      if (Objektart[i] != artGruppenanfang || !objektwaehlbar(i, 0) || waehlbaresmitglied(i) == 0) {
        ++i;
        continue;
      }
      int32_t ende = 0;
      bool vollstaendig = true;
      try {
        int32_t tiefe = 0;
        for (int32_t k = i; k <= n; ++k) {
          const uint8_t art = Objektart[k];
          const bool lebt = imzeichnungsstand(k);
          if (art == artGruppenanfang) {
            if (lebt) ++tiefe;
          } else if (art == artGruppenende) {
            if (lebt && --tiefe == 0) {
              ende = k;
              break;
            }
          } else if (lebt && Markiert[k] != 1) {
            vollstaendig = false;
          }
        }
      } catch (...) {
        ++i;  // this group is given up
        continue;
      }
      const int32_t bis = ende > 0 ? ende : n;
      if (vollstaendig) {
        Markiert[i] = 1;
        if (ende > 0) Markiert[ende] = 1;
      } else {
        for (int32_t k = i; k <= bis; ++k) Markiert[k] = 0;
      }
      i = bis + 1;
    }
  } catch (...) {
  }
  Nurberechnen = 0;
}

}  // namespace kv::edit
