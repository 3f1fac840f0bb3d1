// The clean-up of a layer's new outline: outline lines that run through
// another wall are cut open, the part of an outline line that a shorter one
// covers on the same line is removed. Both passes share one time budget.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "walls/waende.h"
#include "walls/wandverschnitt.h"
#include "walls/wandverschnitt_intern.h"
#include "core/sichttransformation.h"

namespace kv::walls {

using namespace kv::core;
using namespace kv::global;

namespace {

double laenge(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace

namespace intern {

Segmentschnitt segmentschnitt(double sx, double sy, double ex, double ey, double px, double py, double qx,
                              double qy) {
  Segmentschnitt r;
  r.x1 = sx, r.y1 = sy, r.x2 = ex, r.y2 = ey;
  auto gleich = [](double ax, double ay, double bx, double by) { return ax == bx && ay == by; };
  if ((gleich(px, py, sx, sy) && gleich(qx, qy, ex, ey)) || (gleich(px, py, ex, ey) && gleich(qx, qy, sx, sy)))
    return r;  // the part is the whole line
  r.geaendert = true;
  if (laenge(sx, sy, px, py) >= laenge(sx, sy, qx, qy)) {
    std::swap(px, qx);
    std::swap(py, qy);
  }
  // P is now the end of the cut nearer to the start
  if (gleich(px, py, sx, sy)) {
    r.x1 = qx, r.y1 = qy;
    return r;
  }
  r.x2 = px, r.y2 = py;
  if (!gleich(qx, qy, ex, ey)) {
    r.stueck = true;
    r.sx1 = qx, r.sy1 = qy, r.sx2 = ex, r.sy2 = ey;
  }
  return r;
}

}  // namespace intern

bool Ueberlappung(double g1x, double g1y, double g2x, double g2y, double h1x, double h1y, double h2x,
                  double h2y) {
  if (laenge(g1x, g1y, g2x, g2y) < 0.001 || laenge(h1x, h1y, h2x, h2y) < 0.001) return false;
  // H must lie in G's box in any case; tested first, as it costs least
  if (!Punktauflinie(h1x, h1y, g1x, g1y, g2x, g2y) || !Punktauflinie(h2x, h2y, g1x, g1y, g2x, g2y)) return false;
  const double d = std::fabs(double(intern::richtung(g1x, g1y, g2x, g2y)) - double(intern::richtung(h1x, h1y, h2x, h2y)));
  if (!(d < 0.2 || (d > 179.8 && d < 180.2) || (d > 359.8 && d < 360.2))) return false;
  // Both lines are cut with the perpendicular on G through a fixed point;
  // they are the same line when they meet it at the same point.
  double ox = 20, oy = 20;
  double fx = 0, fy = 0;
  lotfusspunkt(g1x, g1y, g2x, g2y, ox, oy, fx, fy);
  if (laenge(ox, oy, fx, fy) < 1e-6) {
    // G's line runs through the fixed point: take one beside it
    const double l = laenge(g1x, g1y, g2x, g2y);
    ox += (g2y - g1y) / l;
    oy -= (g2x - g1x) / l;
    lotfusspunkt(g1x, g1y, g2x, g2y, ox, oy, fx, fy);
  }
  double i1x, i1y, i2x, i2y;
  schnittpunktberechnen(g1x, g1y, g2x, g2y, ox, oy, fx, fy, i1x, i1y);
  schnittpunktberechnen(h1x, h1y, h2x, h2y, ox, oy, fx, fy, i2x, i2y);
  if (i1x == 0 || i1y == 0 || i2x == 0 || i2y == 0) return false;
  return laenge(i1x, i1y, i2x, i2y) < 0.001;
}

void Wandsegmentloeschen(int32_t i, double px, double py, double qx, double qy) {
  double sx, sy, ex, ey;
  holelinie(i, sx, sy, ex, ey);
  const intern::Segmentschnitt s = intern::segmentschnitt(sx, sy, ex, ey, px, py, qx, qy);
  if (!s.geaendert) return;
  setzelinie(i, s.x1, s.y1, s.x2, s.y2);
  if (!s.stueck) return;
  // the second piece directly behind line i, with its attributes and stamps
  const int32_t farbe0 = Zeichenfarbe;
  const int16_t stil0 = Zeichenlinienstil;
  const int8_t stift0 = Zeichenstift;
  const uint8_t folie0 = aktuelleFolie, ebene0 = aktuellesPlanteil;
  int32_t farbe = 0;
  holefarbe(i, farbe);
  Zeichenlinienstil = holelinienart(i);
  Zeichenstift = holeobjektstift(i);
  aktuelleFolie = holeunterebene(i);
  aktuellesPlanteil = holeebene(i);
  const int8_t erst = Erstellstufe[i], sich = Sicherungsstufe[i];
  const int32_t anzahl = Objektanzahl;
  Objektanzahl = i;
  wandlinie12anlegen(farbe, core::pixelx(s.sx1), core::pixely(s.sy1), core::pixelx(s.sx2),
                     core::pixely(s.sy2));
  const bool neu = Objektanzahl == i + 1;
  if (neu) {
    setzelinie(i + 1, s.sx1, s.sy1, s.sx2, s.sy2);
    setzeerstellstempel(i + 1, erst);
    setzesicherungsstempel(i + 1, sich);
  }
  Objektanzahl = anzahl + (neu ? 1 : 0);
  Zeichenfarbe = farbe0;
  Zeichenlinienstil = stil0;
  Zeichenstift = stift0;
  aktuelleFolie = folie0;
  aktuellesPlanteil = ebene0;
}

namespace intern {

namespace {

bool umrissvorhanden(const Umriss& u) { return u.erstellstufe > 0 && u.erstellstufe <= Undoschritt; }

// The outline lines in their order, with stable numbers for the grid and
// order keys that keep their relative order as pieces are inserted.
class Umrissliste {
 public:
  explicit Umrissliste(std::vector<Umriss>& linien) : linien_(linien) {
    reihe_.resize(linien.size());
    schluessel_.resize(linien.size());
    for (size_t k = 0; k < linien.size(); ++k) {
      reihe_[k] = int32_t(k);
      schluessel_[k] = uint64_t(k + 1) << 32;
    }
  }
  size_t groesse() const { return reihe_.size(); }
  int32_t an(size_t pos) const { return reihe_[pos]; }
  Umriss& linie(int32_t id) { return linien_[size_t(id)]; }
  uint64_t schluessel(int32_t id) const { return schluessel_[size_t(id)]; }
  // Inserts `u` behind the line at position pos; returns its number.
  int32_t einfuegen(size_t pos, const Umriss& u) {
    const int32_t id = int32_t(linien_.size());
    linien_.push_back(u);
    const uint64_t a = schluessel_[size_t(reihe_[pos])];
    const uint64_t b = pos + 1 < reihe_.size() ? schluessel_[size_t(reihe_[pos + 1])] : a + (uint64_t(1) << 33);
    reihe_.insert(reihe_.begin() + std::ptrdiff_t(pos) + 1, id);
    schluessel_.push_back(0);
    if (b - a < 2) {
      for (size_t k = 0; k < reihe_.size(); ++k) schluessel_[size_t(reihe_[k])] = uint64_t(k + 1) << 32;
    } else {
      schluessel_[size_t(id)] = a + (b - a) / 2;
    }
    return id;
  }
  // The final order written back into the vector of lines.
  void abschliessen() {
    std::vector<Umriss> r;
    r.reserve(reihe_.size());
    for (int32_t id : reihe_) r.push_back(linien_[size_t(id)]);
    linien_.swap(r);
  }

 private:
  std::vector<Umriss>& linien_;
  std::vector<int32_t> reihe_;
  std::vector<uint64_t> schluessel_;
};

// Cuts line `id` at position pos between P and Q; false when nothing changed.
bool schneiden(Umrissliste& liste, size_t pos, double px, double py, double qx, double qy,
               const std::function<void(int32_t)>& neu) {
  const int32_t id = liste.an(pos);
  Umriss u = liste.linie(id);
  const Segmentschnitt s = segmentschnitt(u.x1, u.y1, u.x2, u.y2, px, py, qx, qy);
  if (!s.geaendert) return false;
  Umriss& l = liste.linie(id);
  l.x1 = s.x1, l.y1 = s.y1, l.x2 = s.x2, l.y2 = s.y2;
  if (s.stueck) {
    Umriss st = u;
    st.x1 = s.sx1, st.y1 = s.sy1, st.x2 = s.sx2, st.y2 = s.sy2;
    neu(liste.einfuegen(pos, st));
  }
  return true;
}

template <class F>
void boxumfang(const F& f, double& x1, double& y1, double& x2, double& y2) {
  x1 = y1 = std::numeric_limits<double>::max();
  x2 = y2 = -std::numeric_limits<double>::max();
  f([&](double ax, double ay) {
    if (!std::isfinite(ax) || !std::isfinite(ay)) return;
    x1 = std::min(x1, ax), y1 = std::min(y1, ay), x2 = std::max(x2, ax), y2 = std::max(y2, ay);
  });
}

}  // namespace

namespace {

void bereinigen(Umrissliste& liste, std::vector<Umriss>& linien, const std::vector<Wandflaechen>& waende,
                const std::function<uint32_t()>& uhr, uint32_t start, uint32_t budget) {
  constexpr double e = 0.001;
  auto abgelaufen = [&] { return uint32_t(uhr() - start) > budget; };

  // Both grids span the walls and the lines; pieces lie inside their lines.
  double x1, y1, x2, y2;
  boxumfang(
      [&](const auto& p) {
        for (const Umriss& u : linien) p(u.x1, u.y1), p(u.x2, u.y2);
        for (const Wandflaechen& w : waende) p(w.ax1, w.ay1), p(w.ax2, w.ay2), p(w.bx1, w.by1), p(w.bx2, w.by2);
      },
      x1, y1, x2, y2);

  // ---- crossings: a line is cut where it runs through another wall ----
  Raster wandraster;
  wandraster.aufbauen(x1, y1, x2, y2, waende.size());
  for (size_t j = 0; j < waende.size(); ++j) {
    const Wandflaechen& w = waende[j];
    wandraster.eintragen(int32_t(j), std::min({w.ax1, w.ax2, w.bx1, w.bx2}) - e,
                         std::min({w.ay1, w.ay2, w.by1, w.by2}) - e, std::max({w.ax1, w.ax2, w.bx1, w.bx2}) + e,
                         std::max({w.ay1, w.ay2, w.by1, w.by2}) + e);
  }
  std::vector<int32_t> kandidaten;
  std::vector<uint32_t> gesehen(waende.size(), 0);
  uint32_t lauf = 0;
  auto wandkandidaten = [&](const Umriss& k) {
    kandidaten.clear();
    ++lauf;
    wandraster.abfragen(std::min(k.x1, k.x2) - e, std::min(k.y1, k.y2) - e, std::max(k.x1, k.x2) + e,
                        std::max(k.y1, k.y2) + e, [&](int32_t j) {
                          if (gesehen[size_t(j)] == lauf) return;
                          gesehen[size_t(j)] = lauf;
                          kandidaten.push_back(j);
                        });
    std::sort(kandidaten.begin(), kandidaten.end());
  };
  // Each pass examines at least its first line; the clock is read after
  // every examination.
  for (size_t pos = 0; pos < liste.groesse();) {
    const Umriss k = liste.linie(liste.an(pos));
    bool geschnitten = false;
    if (umrissvorhanden(k) && k.stil > 0) {
      wandkandidaten(k);
      for (int32_t j : kandidaten) {
        const Wandflaechen& w = waende[size_t(j)];
        double i1x, i1y, i2x, i2y;
        schnittpunktberechnen(k.x1, k.y1, k.x2, k.y2, w.ax1, w.ay1, w.ax2, w.ay2, i1x, i1y);
        schnittpunktberechnen(k.x1, k.y1, k.x2, k.y2, w.bx1, w.by1, w.bx2, w.by2, i2x, i2y);
        // a line along the wall's faces does not cross it
        if ((i1x == 0 && i1y == 0) || (i2x == 0 && i2y == 0)) continue;
        if (!Punktauflinie(i1x, i1y, k.x1, k.y1, k.x2, k.y2) || !Punktauflinie(i2x, i2y, k.x1, k.y1, k.x2, k.y2) ||
            !Punktauflinie(i1x, i1y, w.ax1, w.ay1, w.ax2, w.ay2) || !Punktauflinie(i2x, i2y, w.bx1, w.by1, w.bx2, w.by2))
          continue;
        if (punktgleich(i1x, i1y, k.x1, k.y1) || punktgleich(i2x, i2y, k.x2, k.y2) ||
            punktgleich(i1x, i1y, w.ax1, w.ay1) || punktgleich(i2x, i2y, w.bx1, w.by1) ||
            punktgleich(i1x, i1y, w.ax2, w.ay2) || punktgleich(i2x, i2y, w.bx2, w.by2))
          continue;
        // the piece inside the wall goes; a cut that would take the whole
        // line changes nothing, and the line is left as it is
        geschnitten = schneiden(liste, pos, i2x, i2y, i1x, i1y, [](int32_t) {});
        break;
      }
    }
    if (!geschnitten) ++pos;
    if (abgelaufen()) break;
  }

  // ---- overlaps: the part of a line that a shorter one covers goes ----
  Raster linienraster;
  linienraster.aufbauen(x1, y1, x2, y2, liste.groesse());
  auto eintragen = [&](int32_t id) {
    const Umriss& u = liste.linie(id);
    linienraster.eintragen(id, u.x1, u.y1, u.x2, u.y2);
  };
  for (size_t pos = 0; pos < liste.groesse(); ++pos) eintragen(liste.an(pos));
  std::vector<uint32_t> liniegesehen;
  for (size_t pos = 0; pos < liste.groesse();) {
    const int32_t c = liste.an(pos);
    const Umriss k1 = liste.linie(c);
    bool geschnitten = false;
    if (umrissvorhanden(k1)) {
      kandidaten.clear();
      liniegesehen.resize(linien.size(), 0);
      ++lauf;
      linienraster.abfragen(std::min(k1.x1, k1.x2) - e, std::min(k1.y1, k1.y2) - e, std::max(k1.x1, k1.x2) + e,
                            std::max(k1.y1, k1.y2) + e, [&](int32_t j) {
                              if (j == c || liniegesehen[size_t(j)] == lauf) return;
                              liniegesehen[size_t(j)] = lauf;
                              kandidaten.push_back(j);
                            });
      std::sort(kandidaten.begin(), kandidaten.end(),
                [&](int32_t a, int32_t b) { return liste.schluessel(a) < liste.schluessel(b); });
      const double l1 = laenge(k1.x1, k1.y1, k1.x2, k1.y2);
      for (int32_t j : kandidaten) {
        const Umriss& k2 = liste.linie(j);
        if (!umrissvorhanden(k2)) continue;
        if (!Ueberlappung(k1.x1, k1.y1, k1.x2, k1.y2, k2.x1, k2.y1, k2.x2, k2.y2)) continue;
        if (!(l1 > laenge(k2.x1, k2.y1, k2.x2, k2.y2))) continue;
        geschnitten = schneiden(liste, pos, k2.x1, k2.y1, k2.x2, k2.y2, eintragen);
        break;
      }
    }
    if (!geschnitten) ++pos;
    if (abgelaufen()) break;
  }
}

}  // namespace

void bereinigen(std::vector<Umriss>& linien, const std::vector<Wandflaechen>& waende,
                const std::function<uint32_t()>& uhr, uint32_t start, uint32_t budget) {
  Umrissliste liste(linien);
  try {
    bereinigen(liste, linien, waende, uhr, start, budget);
  } catch (...) {
    // the lines keep the order they have reached
    liste.abschliessen();
    throw;
  }
  liste.abschliessen();
}

}  // namespace intern

}  // namespace kv::walls
