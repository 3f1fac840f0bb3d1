#include "tributary/berechnung.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/attribute.h"
#include "core/clipping.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/trigonometrie.h"
#include "tributary/lesystem.h"
#include "tributary/pruefungen.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

Genauigkeit genauigkeit(int32_t stufe) {
  switch (stufe) {
    case 0: return {360, 1.0, 1.0, 3.0};
    case 2: return {1080, 0.5, 0.5, 1.5};
    case 3: return {1440, 0.5, 0.5, 1.0};
    case 4: return {1440, 0.1, 0.5, 0.0};
    default: return {720, 1.0, 1.0, 2.0};
  }
}

namespace {

constexpr double Grad = 3.14159265358979323846 / 180.0;

// Unit vector of a direction angle: y grows down the screen.
Punkt einheit(double a) { return {core::cosinusgrad(float(a)), -core::sinusgrad(float(a))}; }

Punkt rechen(double wx, double wy) { return {(wx - Bildursprungx) * 10, (wy - Bildursprungy) * 10}; }

// Take-up factor of a support's colour. A given angle g maps onto the two
// fixed kinds as the tables and the angle cells show them: 60° is a strong
// support (factor 1.0), 45° a weak one (tan 30°), and the angles between
// lie between them, tan(g − 15°). Typing 60 or 45 into an angle cell turns
// the support into the strong or weak kind, so the given angle must meet
// them at both ends: tan(90° − g) would run the other way (45° strong, 60°
// weak) and jump at both ends of the range. Against a weak neighbour the
// dividing line then leaves the support at about the angle g (60° for a
// strong support, 45° between equals).
double aufnahmefaktor(int32_t farbe, bool wand) {
  if (farbe == LEStarkfarbe) return 1.0;
  if (wand && farbe == rgb(255, 0, 0)) return 0.1;
  if (rotanteil(farbe) == 255 && blauanteil(farbe) == 128) {
    const int g = std::clamp(gruenanteil(farbe), 45, 60);
    return std::tan((g - 15) * Grad);
  }
  return std::tan(30 * Grad);
}

// Twice the signed area of a ring (closing point optional).
double doppelflaeche(const std::vector<Punkt>& p) {
  double a = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Punkt& u = p[k];
    const Punkt& v = p[(k + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

// The part of `ring` inside the triangle a-b-c (counter-clockwise in the
// sense of the signed area), by clipping against its three sides.
std::vector<Punkt> dreieckclippen(std::vector<Punkt> ring, const std::array<Punkt, 3>& d) {
  for (int k = 0; k < 3 && !ring.empty(); ++k) {
    const Punkt& a = d[size_t(k)];
    const Punkt& b = d[size_t((k + 1) % 3)];
    const auto seite = [&](const Punkt& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    std::vector<Punkt> aus;
    for (size_t i = 0; i < ring.size(); ++i) {
      const Punkt& p = ring[i];
      const Punkt& q = ring[(i + 1) % ring.size()];
      const double sp = seite(p), sq = seite(q);
      if (sp >= 0) aus.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        const double t = sp / (sp - sq);
        aus.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    ring = std::move(aus);
  }
  return ring;
}

// The area of the part of a simple polygon `oeffnung` that lies on the
// simple polygon `platte` (both without closing point, calculation units²):
// the opening is cut into triangles by ear clipping and the slab clipped by
// each of them.
double flaecheaufplatte(const std::vector<Punkt>& platte, std::vector<Punkt> oeffnung) {
  if (oeffnung.size() < 3 || platte.size() < 3) return 0;
  if (doppelflaeche(oeffnung) < 0) std::reverse(oeffnung.begin(), oeffnung.end());
  const auto kreuz = [](const Punkt& a, const Punkt& b, const Punkt& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  double summe = 0;
  const auto dreieck = [&](const Punkt& a, const Punkt& b, const Punkt& c) {
    if (kreuz(a, b, c) <= 0) return;
    summe += std::fabs(doppelflaeche(dreieckclippen(platte, {a, b, c}))) / 2;
  };
  std::vector<Punkt> rest = std::move(oeffnung);
  while (rest.size() > 3) {
    const size_t n = rest.size();
    bool abgeschnitten = false;
    for (size_t i = 0; i < n && !abgeschnitten; ++i) {
      const Punkt& a = rest[(i + n - 1) % n];
      const Punkt& b = rest[i];
      const Punkt& c = rest[(i + 1) % n];
      const double k = kreuz(a, b, c);
      if (k < 0) continue;  // a reflex corner is no ear
      bool leer = true;
      for (size_t j = 0; j < n && leer && k > 0; ++j) {
        const Punkt& p = rest[j];
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (kreuz(a, b, p) >= 0 && kreuz(b, c, p) >= 0 && kreuz(c, a, p) >= 0) leer = false;
      }
      if (!leer) continue;
      dreieck(a, b, c);  // a straight corner (k == 0) adds nothing and just goes
      rest.erase(rest.begin() + std::ptrdiff_t(i));
      abgeschnitten = true;
    }
    if (!abgeschnitten) break;  // no ear left (a broken outline): take the rest as a fan
  }
  for (size_t i = 1; i + 1 < rest.size(); ++i) dreieck(rest[0], rest[i], rest[i + 1]);
  return summe;
}

// A support's name in messages: "Stütze 2", "Wand 1".
std::string lagername(int32_t lagernummer) {
  return lagernummer > 100 ? "Stütze " + std::to_string(lagernummer - 100) : "Wand " + std::to_string(lagernummer);
}

Front wandfront(Punkt p1, Punkt p2, float winkel, double faktor, int32_t nummer) {
  Front f;
  f.p1 = p1;
  f.p2 = p2;
  f.winkel = winkel;
  f.wand = true;
  f.faktorlaengs = f.faktorquer = faktor;
  f.lagernummer = nummer;
  return f;
}

}  // namespace

std::string systemlesen(Rechensystem& s, const Genauigkeit& g, double kopflaenge_cm) {
  s = {};
  const uint8_t e = lesystemebene();
  const uint8_t fp = unterebenesuchen(e, LEPlattename);
  const uint8_t fl = unterebenesuchen(e, LELagername);
  const uint8_t fa = unterebenesuchen(e, LEAussparungsname);
  s.plattenfolie = fp;

  // the slab: of several, the one with the lowest entry number
  int32_t platte = 0;
  for (int32_t i = Objektanzahl; i >= 1; --i)
    if (Objektart[i] == artPolygon && imsystem(i, e, fp)) platte = i;
  if (platte == 0) return "Keine Platte vorhanden, Berechnung nicht möglich";
  {
    const int32_t n = holepolygonpunkte(platte);
    for (int32_t j = 1; j <= n; ++j) s.platte.push_back(rechen(Punktx[j], Punkty[j]));
    s.plattenflaeche = polygonflaeche(platte, n);
  }
  if (s.platte.size() >= 1 &&
      (s.platte.back().x != s.platte.front().x || s.platte.back().y != s.platte.front().y))
    s.platte.push_back(s.platte.front());

  // the openings, the highest entry first
  Kasten plattenkasten{1e300, 1e300, -1e300, -1e300};
  for (const Punkt& p : s.platte) {
    plattenkasten.minx = std::min(plattenkasten.minx, p.x);
    plattenkasten.maxx = std::max(plattenkasten.maxx, p.x);
    plattenkasten.miny = std::min(plattenkasten.miny, p.y);
    plattenkasten.maxy = std::max(plattenkasten.maxy, p.y);
  }
  for (int32_t i = Objektanzahl; i >= 1; --i) {
    if (Objektart[i] != artPolygon || !imsystem(i, e, fa)) continue;
    const int32_t n = holepolygonpunkte(i);
    if (n < 1) continue;
    std::vector<Punkt> o;
    for (int32_t j = 1; j <= n; ++j) o.push_back(rechen(Punktx[j], Punkty[j]));
    double a = polygonflaeche(i, n);
    {
      // an opening reaching past the slab's edge takes off only its part on the slab
      std::vector<Punkt> ring = o, decke = s.platte;
      if (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y) ring.pop_back();
      if (decke.size() > 1) decke.pop_back();
      const double ganz = std::fabs(doppelflaeche(ring)) / 2;
      const double teil = flaecheaufplatte(decke, ring);
      if (ganz > 0 && teil < ganz * (1 - 1e-9)) a = std::nearbyint(a * teil / ganz * 100) / 100;
    }
    const Kasten box = polygonkasten(i);
    Seiten rand, nachbar;
    pruefeplatte(i, e, fp, box, rand);
    for (Punkt& p : o) {
      if (rand.links && p.x == box.minx) p.x -= 1.0;
      if (rand.rechts && p.x == box.maxx) p.x += 1.0;
      if (rand.unten && p.y == box.miny) p.y -= 1.0;
      if (rand.oben && p.y == box.maxy) p.y += 1.0;
    }
    pruefenachbarn(i, e, fa, box, nachbar);
    for (Punkt& p : o) {
      if (p.x < box.minx + 1.0 && !nachbar.links) p.x += 0.5;
      if (p.x > box.maxx - 1.0 && !nachbar.rechts) p.x -= 0.5;
      if (p.y < box.miny + 1.0 && !nachbar.unten) p.y += 0.5;
      if (p.y > box.maxy - 1.0 && !nachbar.oben) p.y -= 0.5;
    }
    if (o.back().x != o.front().x || o.back().y != o.front().y) o.push_back(o.front());
    s.aussparungen.push_back(o);
    const int32_t nummer = int32_t(s.aussparungen.size());
    for (size_t j = 0; j + 1 < o.size(); ++j) s.ecken.push_back({o[j], nummer, false});
    s.plattenflaeche -= a;
  }
  lezustand().LEDeckenflaeche = s.plattenflaeche;

  // the supports, in display-list order
  const double h0 = kopflaenge_cm * 10 / (Massstab != 0 ? Massstab : 1);
  int32_t waende = 0, stuetzen = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imsystem(i, e, fl)) continue;
    int32_t farbe = 0;
    if (Objektart[i] == artBogen) {
      double mx, my, rx, ry;
      float w1, w2, w3;
      holebogen(i, mx, my, rx, ry, w1, w2, w3);
      holefarbe(i, farbe);
      Front f;
      f.p1 = f.p2 = rechen(mx, my);
      f.winkel = w3;
      f.faktorlaengs = f.faktorquer = aufnahmefaktor(farbe, false);
      f.lagernummer = 100 + ++stuetzen;
      s.fronten.push_back(std::move(f));
    } else if (Objektart[i] == artLinie) {
      double x1, y1, x2, y2;
      holelinie(i, x1, y1, x2, y2);
      const bool kopfa = Objektattribut1 == 31, kopfe = Objektattribut2 == 31;
      holefarbe(i, farbe);
      if (checkloecher(x1, y1, x2, y2)) {
        s.fronten.clear();
        return "Es liegen Wände in Aussparungen, Berechnung nicht möglich";
      }
      const int32_t w = ++waende;
      const double faktor = aufnahmefaktor(farbe, true);
      float richtung = 0;
      winkelberechnengedreht(x1, y1, x2, y2, richtung);
      liniekuerzen(true, true, x1, y1, x2, y2);
      if (!kopfa && !kopfe) {
        s.fronten.push_back(wandfront(rechen(x1, y1), rechen(x2, y2), richtung, faktor, w));
        continue;
      }
      float t = 0;
      winkelberechnen(x1, y1, x2, y2, t);
      const double l = std::hypot(x2 - x1, y2 - y1);
      double h = h0 > 0.5 ? h0 - 0.5 : h0;
      if (h < 0.1) h = 0.1;
      bool mitte = true;
      if (kopfa && kopfe) {
        if (l / 2 <= h) h = l / 2, mitte = false;
      } else if (h >= l) {
        h = l;
        mitte = false;
      }
      const Punkt u = einheit(t);
      const Punkt q1 = kopfa ? Punkt{x1 + h * u.x, y1 + h * u.y} : Punkt{x1, y1};
      const Punkt q2 = kopfe ? Punkt{x2 - h * u.x, y2 - h * u.y} : Punkt{x2, y2};
      if (kopfa) s.fronten.push_back(wandfront(rechen(x1, y1), rechen(q1.x, q1.y), richtung, faktor, w));
      if (kopfe) s.fronten.push_back(wandfront(rechen(q2.x, q2.y), rechen(x2, y2), richtung, faktor, w));
      if (mitte) s.fronten.push_back(wandfront(rechen(q1.x, q1.y), rechen(q2.x, q2.y), richtung, faktor, w));
    }
  }

  // slab vertices that no front starts on
  for (size_t j = 0; j + 1 < s.platte.size(); ++j) {
    const Punkt& p = s.platte[j];
    bool belegt = false;
    for (const Front& f : s.fronten)
      if (f.p1.x == p.x && f.p1.y == p.y) belegt = true;
    if (!belegt) s.ecken.push_back({p, 0, false});
  }
  if (s.fronten.empty()) return "Keine Lagervorhanden, Berechnung nicht möglich";

  // the initial rings
  const int32_t q = g.richtungen / 4;
  for (Front& f : s.fronten) {
    if (f.p1.x != f.p2.x || f.p1.y != f.p2.y) {
      f.wand = true;
      const double l = std::hypot(f.p2.x - f.p1.x, f.p2.y - f.p1.y);
      f.n = std::clamp(int32_t(std::nearbyint(l / g.teilung)), 1, 1500);
      const size_t platz = size_t(4 * q + 3 + 2 * f.n);
      f.b.clear();
      f.b.reserve(platz);
      const Punkt d{(f.p2.x - f.p1.x) / f.n, (f.p2.y - f.p1.y) / f.n};
      for (int32_t k = 0; k <= q; ++k) f.b.push_back(f.p2);
      for (int32_t j = 1; j <= f.n; ++j) f.b.push_back({f.p2.x - j * d.x, f.p2.y - j * d.y});
      for (int32_t k = 0; k <= 2 * q; ++k) f.b.push_back(f.p1);
      for (int32_t j = 1; j <= f.n; ++j) f.b.push_back({f.p1.x + j * d.x, f.p1.y + j * d.y});
      for (int32_t k = 0; k <= q; ++k) f.b.push_back(f.p2);
    } else {
      f.wand = false;
      f.b.assign(size_t(g.richtungen), f.p1);
    }
    f.c = f.b;
    f.aktiv.assign(f.b.size(), 1);
    f.m = int32_t(f.b.size());
    f.faktorlaengs *= g.schritt;
    f.faktorquer *= g.schritt;
    f.r1 = f.r2 = 0;
    f.wurzel = 0;
  }
  return {};
}

namespace {

// Bands of a ring's edges by y, so that a crossing test reads only the edges
// that can cross its height. The answer is that of the full test.
struct Kantenbaender {
  double ymin = 0, ymax = 0, inv = 0;
  int32_t baender = 0;
  std::vector<int32_t> anfang, kanten, pos;
  // the smallest and largest x of the edges of each band: a point beside
  // all of them is outside, as the crossings of a closed ring at one height
  // are even in number
  std::vector<double> bandminx, bandmaxx;
  std::vector<std::array<int32_t, 2>> kantenband;
  bool gueltig = false;

  int32_t band(double y) const {
    const double k = std::floor((y - ymin) * inv);
    return int32_t(std::clamp(k, 0.0, double(baender - 1)));
  }

  void bauen(const std::vector<Punkt>& c, int32_t m) {
    gueltig = true;
    if (m <= 0) {
      baender = 0;
      return;
    }
    ymin = ymax = c[0].y;
    for (int32_t i = 1; i < m; ++i) ymin = std::min(ymin, c[size_t(i)].y), ymax = std::max(ymax, c[size_t(i)].y);
    baender = std::clamp(m / 16, 1, 64);
    inv = ymax > ymin ? baender / (ymax - ymin) : 0;
    anfang.assign(size_t(baender) + 1, 0);
    bandminx.assign(size_t(baender), 1e300);
    bandmaxx.assign(size_t(baender), -1e300);
    // each edge's first and last band, worked out once (-1: level edge)
    kantenband.resize(size_t(m));
    for (int32_t i = 0, j = m - 1; i < m; j = i++) {
      const Punkt& a = c[size_t(i)];
      const Punkt& b = c[size_t(j)];
      if (a.y == b.y) {
        kantenband[size_t(i)] = {-1, -1};
        continue;
      }
      const int32_t von = band(std::min(a.y, b.y)), bis = band(std::max(a.y, b.y));
      kantenband[size_t(i)] = {von, bis};
      const double xl = std::min(a.x, b.x), xr = std::max(a.x, b.x);
      for (int32_t k = von; k <= bis; ++k) {
        ++anfang[size_t(k) + 1];
        bandminx[size_t(k)] = std::min(bandminx[size_t(k)], xl);
        bandmaxx[size_t(k)] = std::max(bandmaxx[size_t(k)], xr);
      }
    }
    for (int32_t k = 0; k < baender; ++k) anfang[size_t(k) + 1] += anfang[size_t(k)];
    kanten.resize(size_t(anfang[size_t(baender)]));
    pos.assign(anfang.begin(), anfang.end() - 1);
    for (int32_t i = 0; i < m; ++i)
      for (int32_t k = kantenband[size_t(i)][0], bis = kantenband[size_t(i)][1]; k <= bis && k >= 0; ++k)
        kanten[size_t(pos[size_t(k)]++)] = i;
  }

  // Tests against a ring whose bands are not built: the first few go over
  // every edge (a ring that only a point or two reach is not worth its
  // bands). Every edge that crosses the point's height lies in its band, so
  // both ways count the same crossings.
  int32_t ohnebaender = 0;
  // The edge a–b crosses the ray from (x, y) to the right (the even-odd rule).
  static bool kreuzt(const Punkt& a, const Punkt& b, double x, double y) {
    return ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) && b.y - a.y != 0 &&
           x < a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
  }
  static bool volltest(const std::vector<Punkt>& c, int32_t m, double x, double y) {
    bool r = false;
    for (int32_t i = 0; i < m; ++i) {
      const int32_t j = i == 0 ? m - 1 : i - 1;
      const Punkt& a = c[size_t(i)];
      const Punkt& b = c[size_t(j)];
      if (kreuzt(a, b, x, y)) r = !r;
    }
    return r;
  }
  bool test(const std::vector<Punkt>& c, int32_t m, double x, double y) {
    if (!gueltig) {
      if (ohnebaender < 2) {
        ++ohnebaender;
        return volltest(c, m, x, y);
      }
      bauen(c, m);
    }
    return drin(c, m, x, y);
  }
  void verwerfen() {
    gueltig = false;
    ohnebaender = 0;
  }

  bool drin(const std::vector<Punkt>& c, int32_t m, double x, double y) const {
    if (baender == 0 || y < ymin || y >= ymax) return false;
    const int32_t k = band(y);
    // a crossing is computed between the edge's ends up to a rounding
    // error far below this margin
    const double rand = 1e-7 * (1 + std::fabs(x));
    if (x < bandminx[size_t(k)] - rand || x > bandmaxx[size_t(k)] + rand) return false;
    bool r = false;
    for (int32_t t = anfang[size_t(k)]; t < anfang[size_t(k) + 1]; ++t) {
      const int32_t i = kanten[size_t(t)];
      const int32_t j = i == 0 ? m - 1 : i - 1;
      const Punkt& a = c[size_t(i)];
      const Punkt& b = c[size_t(j)];
      if (kreuzt(a, b, x, y)) r = !r;
    }
    return r;
  }
};

// The slab's point test, asked for every moving place at every step. The
// slab is cut into bands by y; where a band holds just two edges that span
// it, a point between them is inside and a point beside both outside, with
// a margin far above the rounding of a crossing; every other point goes
// through the full crossing test. The answers are the full test's.
struct Plattenbaender {
  const Punkt* p = nullptr;
  int32_t n = 0;
  double ymin = 0, ymax = 0, inv = 0;
  int32_t baender = 0;
  struct Band {
    int32_t links = -1, rechts = -1;  // edge indices (edge i runs from point i to point i - 1); -1: no fast answer
    double innenvon = 0, innenbis = 0;  // between: inside
    double aussenvon = 0, aussenbis = 0;  // beyond: outside
  };
  std::vector<Band> band;

  int32_t bandnr(double y) const {
    const double k = std::floor((y - ymin) * inv);
    return int32_t(std::clamp(k, 0.0, double(baender - 1)));
  }
  void bauen(const std::vector<Punkt>& platte) {
    p = platte.data();
    n = int32_t(platte.size());
    if (n <= 0) return;
    ymin = ymax = p[0].y;
    for (int32_t i = 1; i < n; ++i) ymin = std::min(ymin, p[i].y), ymax = std::max(ymax, p[i].y);
    baender = ymax > ymin ? std::clamp(2 * n, 1, 1024) : 0;
    if (baender == 0) return;
    inv = baender / (ymax - ymin);
    std::vector<std::vector<int32_t>> kanten;
    kanten.resize(size_t(baender));
    for (int32_t i = 0, j = n - 1; i < n; j = i++) {
      if (p[i].y == p[j].y) continue;
      for (int32_t k = bandnr(std::min(p[i].y, p[j].y)), bis = bandnr(std::max(p[i].y, p[j].y)); k <= bis; ++k)
        kanten[size_t(k)].push_back(i);
    }
    band.assign(size_t(baender), Band{});
    for (int32_t k = 0; k < baender; ++k) {
      if (kanten[size_t(k)].size() != 2) continue;
      int32_t e1 = kanten[size_t(k)][0], e2 = kanten[size_t(k)][1];
      auto xmin = [&](int32_t i) { return std::min(p[i].x, p[i == 0 ? n - 1 : i - 1].x); };
      auto xmax = [&](int32_t i) { return std::max(p[i].x, p[i == 0 ? n - 1 : i - 1].x); };
      if (xmax(e1) > xmax(e2)) std::swap(e1, e2);
      if (!(xmax(e1) < xmin(e2))) continue;
      Band& b = band[size_t(k)];
      b.links = e1, b.rechts = e2;
      const double rand = 1e-7 * (1 + std::max(std::fabs(xmin(e1)), std::fabs(xmax(e2))));
      b.innenvon = xmax(e1) + rand, b.innenbis = xmin(e2) - rand;
      b.aussenvon = xmin(e1) - rand, b.aussenbis = xmax(e2) + rand;
    }
  }
  // the edge runs across the height y (the half-open rule of the full test)
  bool quer(int32_t i, double y) const {
    const Punkt& a = p[i];
    const Punkt& b = p[i == 0 ? n - 1 : i - 1];
    return (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
  }
  bool drin(double x, double y) const {
    if (baender > 0 && y >= ymin && y < ymax) {
      const Band& b = band[size_t(bandnr(y))];
      if (b.links >= 0 && quer(b.links, y) && quer(b.rechts, y)) {
        if (x > b.innenvon && x < b.innenbis) return true;
        if (x < b.aussenvon || x > b.aussenbis) return false;
      }
    }
    return punktinpolygon(p, n, x, y);
  }
};

struct Lauf {
  Rechensystem& s;
  const Genauigkeit& g;
  Rechenrueckmeldung& r;
  LEZustand& z;
  int32_t D, q;
  float delta;
  int32_t e0 = 1;
  std::vector<Kantenbaender> baender;
  // per front the places that were active at its last meeting test
  std::vector<std::vector<int32_t>> aktivlisten;
  std::vector<int32_t> aktivlistem;  // the ring size the list was made for (-1: none)
  // per front: its box of the recorded ring is final (the front finished)
  std::vector<uint8_t> kastenfest;
  // The box of each front's current ring. A point inside the ring lies in
  // it, so for a point front it is a tighter filter than the centre ± radius,
  // with the same answers.
  std::vector<Kasten> ringkaesten;

  static void erweitern(Kasten& k, const Punkt& p) {
    k.minx = std::min(k.minx, p.x), k.maxx = std::max(k.maxx, p.x);
    k.miny = std::min(k.miny, p.y), k.maxy = std::max(k.maxy, p.y);
  }
  // A place that stopped keeps its current point, and its recorded point
  // too (but for the last place, which follows the first): the boxes of the
  // stopped places are kept, and only the moving ones are measured anew.
  std::vector<Kasten> festerring, festeraufzeichnung;
  bool listeda(size_t fi) const { return aktivlistem[fi] == s.fronten[fi].m; }

  void ringkasten(size_t fi) {
    const Front& f = s.fronten[fi];
    Kasten k{1e300, 1e300, -1e300, -1e300};
    if (listeda(fi)) {
      k = festerring[fi];
      for (int32_t v : aktivlisten[fi]) erweitern(k, f.c[size_t(v)]);
    } else {
      for (int32_t v = 0; v < f.m; ++v) erweitern(k, f.c[size_t(v)]);
    }
    ringkaesten[fi] = k;
  }
  std::vector<Kasten> kaesten;
  std::vector<Kasten> aussparungskaesten;
  int64_t letztenachricht = 0;

  // cos t and sin t of the ring places: the point ring from 0°, the wall
  // ring's fans from 0°, 90° and 270°, each angle advanced by Δ in single
  // precision as the ring is walked
  struct Winkeltafel {
    std::vector<double> c, s;
    void fuellen(float start, float delta, int32_t n) {
      c.resize(size_t(n));
      s.resize(size_t(n));
      float t = start;
      for (int32_t k = 0; k < n; ++k, t += delta) c[size_t(k)] = core::cosinusgrad(t), s[size_t(k)] = core::sinusgrad(t);
    }
  };
  Winkeltafel punktring, faecher1, faecher2, faecher3;
  Plattenbaender plattenbaender;

  Lauf(Rechensystem& s_, const Genauigkeit& g_, Rechenrueckmeldung& r_)
      : s(s_), g(g_), r(r_), z(lezustand()), D(g_.richtungen), q(g_.richtungen / 4), delta(360.0f / float(g_.richtungen)) {
    punktring.fuellen(0, delta, D);
    faecher1.fuellen(0, delta, q + 1);
    faecher2.fuellen(90, delta, 2 * q + 1);
    faecher3.fuellen(270, delta, q + 1);
    plattenbaender.bauen(s.platte);
  }

  int64_t jetzt() {
    if (r.uhr) return r.uhr();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void warten(int32_t ms) {
    if (r.pause) r.pause(ms);
    letztenachricht = jetzt();
  }
  // Lets window messages run when 50 ms of work passed without them.
  void nachrichten() {
    if (jetzt() - letztenachricht >= 50) warten(0);
  }
  bool abgebrochen() const { return z.LEAbbruch == 1; }

  void kasten(size_t fi) {
    const Front& f = s.fronten[fi];
    // a finished front's recorded ring no longer changes
    if (kastenfest[fi]) return;
    if (f.fertig) kastenfest[fi] = 1;
    Kasten k;
    if (f.wand) {
      k = {1e300, 1e300, -1e300, -1e300};
      if (listeda(fi) && f.m > 0) {
        k = festeraufzeichnung[fi];
        for (int32_t v : aktivlisten[fi]) erweitern(k, f.b[size_t(v)]);
        erweitern(k, f.b[0]);
        erweitern(k, f.b[size_t(f.m - 1)]);
      } else {
        for (int32_t v = 0; v < f.m; ++v) erweitern(k, f.b[size_t(v)]);
      }
    } else {
      const double rr = std::max(f.r1, f.r2);
      k = {f.p1.x - rr, f.p1.y - rr, f.p1.x + rr, f.p1.y + rr};
    }
    kaesten[fi] = k;
  }

  // Per front and place: how many more steps the place stays in the slab
  // for sure. A place moves by at most the larger growth of its front per
  // step; a point whose distance from every slab edge is larger than the
  // steps to come stays on the same side of all of them, and so inside.
  std::vector<std::vector<int32_t>> plattenfrei;
  int32_t freieschritte(const Front& f, const Punkt& c) const {
    const double schritt = std::max(f.faktorlaengs, f.faktorquer);
    if (!(schritt > 0)) return 0;
    double d = 1e300;
    for (size_t i = 0; i + 1 < s.platte.size(); ++i) {
      const Punkt& a = s.platte[i];
      const Punkt& b = s.platte[i + 1];
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      double t = l2 > 0 ? ((c.x - a.x) * dx + (c.y - a.y) * dy) / l2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      d = std::min(d, std::hypot(c.x - (a.x + t * dx), c.y - (a.y + t * dy)));
    }
    // a margin far above any rounding of the crossing test
    const double k = std::floor((d - 1e-3) / schritt) - 1;
    return k > 0 ? int32_t(std::min(k, 1e6)) : 0;
  }

  void plattentest(Front& f, int32_t v, Punkt ursprung, bool innenfaecher) {
    if (!(f.r1 > 1.0 && f.r2 > 1.0)) return;
    std::vector<int32_t>& frei = plattenfrei[size_t(&f - s.fronten.data())];
    if (frei.size() < f.c.size()) frei.resize(f.c.size(), 0);
    if (frei[size_t(v)] > 0) {
      --frei[size_t(v)];
      return;
    }
    const Punkt c = f.c[size_t(v)];
    const int32_t n = int32_t(s.platte.size());
    if (plattenbaender.drin(c.x, c.y)) {
      frei[size_t(v)] = freieschritte(f, c);
      return;
    }
    if (plattenbaender.drin(c.x - 0.001, c.y - 0.001)) return;
    f.aktiv[size_t(v)] = 0;
    const double grenze = innenfaecher ? 1.0 : 10000.0;
    double best = grenze;
    Punkt treffer{};
    bool gefunden = false;
    for (int32_t i = 0; i + 1 < n; ++i) {
      const Punkt& a = s.platte[size_t(i)];
      const Punkt& b = s.platte[size_t(i + 1)];
      double x = 0, y = 0;
      schnittpunktberechnen(ursprung.x, ursprung.y, c.x, c.y, a.x, a.y, b.x, b.y, x, y);
      // within the edge's box; the crossing of a horizontal or vertical edge
      // is computed with a rounding error that must not push it off the edge
      const double eps = 1e-7 * (1 + std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y));
      if (x < std::min(a.x, b.x) - eps || x > std::max(a.x, b.x) + eps || y < std::min(a.y, b.y) - eps ||
          y > std::max(a.y, b.y) + eps)
        continue;
      const double d = std::hypot(x - c.x, y - c.y);
      if (d < best) best = d, treffer = {x, y}, gefunden = true;
    }
    if (gefunden && treffer.x != 0 && treffer.y != 0) f.b[size_t(v)] = treffer;
  }

  void fan(Front& f, int32_t v, Punkt mitte, const Winkeltafel& w, int32_t k, const Punkt& ua, const Punkt& ub,
           bool innenfaecher) {
    const double ct = w.c[size_t(k)], st = w.s[size_t(k)];
    f.c[size_t(v)] = {mitte.x + f.r1 * ct * ua.x + f.r2 * st * ub.x, mitte.y + f.r1 * ct * ua.y + f.r2 * st * ub.y};
    plattentest(f, v, mitte, innenfaecher);
  }

  Punkt seite(const Front& f, bool erste) const {
    const float a = f.winkel;
    const double r2 = f.r2;
    if (a == 0) return erste ? Punkt{0, -r2} : Punkt{0, r2};
    if (a == 90) return erste ? Punkt{-r2, 0} : Punkt{r2, 0};
    if (a == 180) return erste ? Punkt{0, r2} : Punkt{0, -r2};
    if (a == 270) return erste ? Punkt{r2, 0} : Punkt{-r2, 0};
    const Punkt u = einheit(double(a) + (erste ? 90.0 : 270.0));
    return {r2 * u.x, r2 * u.y};
  }

  void wachsen(Front& f) {
    f.r1 += f.faktorlaengs;
    f.r2 += f.faktorquer;
    const Punkt ua = einheit(f.winkel), ub = einheit(double(f.winkel) + 90.0);
    if (!f.wand) {
      f.m = D;
      if (f.fertig) return;
      for (int32_t v = 0; v < D; ++v)
        if (f.aktiv[size_t(v)]) fan(f, v, f.p1, punktring, v, ua, ub, false);
      return;
    }
    f.m = D + 2 * f.n;
    if (f.fertig) return;
    int32_t v = 0;
    for (int32_t k = 0; k <= q; ++k, ++v)
      if (f.aktiv[size_t(v)]) fan(f, v, f.p2, faecher1, k, ua, ub, false);
    const Punkt d{(f.p2.x - f.p1.x) / f.n, (f.p2.y - f.p1.y) / f.n};
    const Punkt o1 = seite(f, true), o2 = seite(f, false);
    for (int32_t j = 1; j <= f.n; ++j, ++v)
      if (f.aktiv[size_t(v)]) {
        const Punkt b{f.p2.x - j * d.x, f.p2.y - j * d.y};
        f.c[size_t(v)] = {b.x + o1.x, b.y + o1.y};
        plattentest(f, v, b, false);
      }
    for (int32_t k = 0; k <= 2 * q; ++k, ++v)
      if (f.aktiv[size_t(v)]) fan(f, v, f.p1, faecher2, k, ua, ub, true);
    for (int32_t j = 1; j <= f.n; ++j, ++v)
      if (f.aktiv[size_t(v)]) {
        const Punkt b{f.p1.x + j * d.x, f.p1.y + j * d.y};
        f.c[size_t(v)] = {b.x + o2.x, b.y + o2.y};
        plattentest(f, v, b, false);
      }
    for (int32_t k = 0; k <= q; ++k, ++v)
      if (f.aktiv[size_t(v)]) fan(f, v, f.p2, faecher3, k, ua, ub, false);
    f.m = v;
  }

  void aussparungen(Front& f) {
    if (!(f.r1 > 1.0 && f.r2 > 1.0)) return;
    for (size_t o = 0; o < s.aussparungen.size(); ++o) {
      const Kasten& k = aussparungskaesten[o];
      const auto& poly = s.aussparungen[o];
      for (int32_t v = 0; v < f.m; ++v) {
        if (!f.aktiv[size_t(v)]) continue;
        const Punkt& c = f.c[size_t(v)];
        if (c.x < k.minx - 1.0 || c.x > k.maxx + 1.0 || c.y < k.miny - 1.0 || c.y > k.maxy + 1.0) continue;
        if (punktinpolygon(poly, c.x, c.y)) f.aktiv[size_t(v)] = 0;
      }
    }
  }

  // Returns the number of virtual fronts this front made.
  int32_t ecken(size_t fi) {
    Front& f = s.fronten[fi];
    if (!(f.r1 > 1.0 && f.r2 > 1.0)) return 0;
    kasten(fi);
    const Kasten fk = kaesten[fi];
    int32_t gemacht = 0;
    auto abstand = [&](int32_t a, int32_t b) {
      return std::hypot(f.b[size_t(a)].x - f.b[size_t(b)].x, f.b[size_t(a)].y - f.b[size_t(b)].y);
    };
    for (Ecke& ecke : s.ecken) {
      if (ecke.gefangen) continue;
      const double sc = g.eckbox;
      if (fk.maxx < ecke.p.x - sc || ecke.p.x + sc < fk.minx || fk.maxy < ecke.p.y - sc || ecke.p.y + sc < fk.miny)
        continue;
      const int32_t m = f.m;
      for (int32_t v = 0; v < m && !ecke.gefangen; ++v) {
        if (!f.aktiv[size_t(v)] || m < 3) continue;
        double sp;
        if (v == 0)
          sp = std::min(abstand(0, 1), abstand(1, 2));
        else if (v == m - 1)
          sp = std::min(abstand(m - 1, m - 2), abstand(m - 2, m - 3));
        else
          sp = std::min(abstand(v, v - 1), abstand(v, v + 1));
        const Punkt& c = f.c[size_t(v)];
        if (std::hypot(ecke.p.x - c.x, ecke.p.y - c.y) >= sp + 1.0) continue;
        ecke.gefangen = true;
        float a = 0;
        winkelberechnen(f.b[size_t(v)].x, f.b[size_t(v)].y, c.x, c.y, a);
        const double rr = 5 * f.faktorquer;
        const Punkt ua = einheit(a), un = einheit(double(a) - 90.0);
        const Punkt pp{ecke.p.x - rr * ua.x + rr * un.x, ecke.p.y - rr * ua.y + rr * un.y};
        const Punkt pm{ecke.p.x - rr * ua.x - rr * un.x, ecke.p.y - rr * ua.y - rr * un.y};
        const Punkt qp{ecke.p.x + 4 * rr * ua.x + 0.5 * rr * un.x, ecke.p.y + 4 * rr * ua.y + 0.5 * rr * un.y};
        const Punkt qm{ecke.p.x + 4 * rr * ua.x - 0.5 * rr * un.x, ecke.p.y + 4 * rr * ua.y - 0.5 * rr * un.y};
        int hinten = 0, vorne = 0;
        if (ecke.besitzer == 0) {
          auto in = [&](const Punkt& p) { return punktinpolygon(s.platte, p.x, p.y) ? 1 : 0; };
          hinten = in(pp) + in(pm);
          vorne = in(qp) + in(qm);
        } else {
          const auto& poly = s.aussparungen[size_t(ecke.besitzer - 1)];
          auto aus = [&](const Punkt& p) { return punktinpolygon(poly, p.x, p.y) ? 0 : 1; };
          hinten = aus(pp) + aus(pm);
          vorne = aus(qp) + aus(qm);
        }
        const bool virtuell = vorne > hinten || vorne == 2;
        if (r.eckezeichnen) r.eckezeichnen(ecke, virtuell);
        warten(10);
        if (!virtuell) continue;
        ++gemacht;
        Front nf;
        nf.wurzel = f.wurzel != 0 ? f.wurzel : int32_t(fi) + 1;
        nf.p1 = nf.p2 = ecke.p;
        nf.winkel = 0;
        nf.faktorlaengs = f.faktorlaengs;
        nf.faktorquer = f.faktorquer;
        nf.wand = false;
        nf.b.assign(size_t(std::max(D, 2440)), ecke.p);
        nf.c = nf.b;
        nf.aktiv.assign(nf.b.size(), 1);
        nf.m = D;
        nf.warten = 1;
        nf.r1 = nf.r2 = 0.5 * f.faktorlaengs;
        nf.lagernummer = f.lagernummer;
        s.fronten.push_back(std::move(nf));
      }
    }
    return gemacht;
  }

  // The current ring of a point front whose radii grow alike is star-shaped
  // about its support: place k lies on the ray of the k-th direction, at the
  // radius it had when it stopped, and the rays go round in order. Whether a
  // point lies inside then needs only the two rays around it and the edge
  // between them, with no bands to rebuild as the ring grows.
  bool sternring(const Front& o) const {
    return !o.wand && o.m == D && o.r1 == o.r2 && o.faktorlaengs == o.faktorquer && o.r1 > 0;
  }
  // 1 inside, 0 outside, -1 when the point lies so near a ray or the edge
  // that rounding could decide: then the full crossing test answers, so that
  // the answer is always the full test's.
  int32_t sterntest(const Front& o, double x, double y) const {
    // y mirrored: the directions (cos t, −sin t) then turn the usual way round
    const Punkt& p = o.p1;
    const double qx = x - p.x, qy = p.y - y;
    const double ql = std::fabs(qx) + std::fabs(qy);
    if (ql == 0) return -1;
    // beyond the largest radius (that of the places still moving): outside
    const double rmax = o.r1 * (1 + 1e-9) + 1e-9;
    if (qx * qx + qy * qy > rmax * rmax * (1 + 1e-9)) return 0;
    double t = std::atan2(qy, qx) * (180.0 / 3.14159265358979323846);
    if (t < 0) t += 360;
    int32_t k = int32_t(t / double(delta));
    if (k >= D) k = D - 1;
    if (k < 0) k = 0;
    auto kreuz = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
    for (int32_t versuch = 0; versuch < 3; ++versuch) {
      const Punkt& a = o.c[size_t(k)];
      const Punkt& b = o.c[size_t(k + 1 == D ? 0 : k + 1)];
      const double ax = a.x - p.x, ay = p.y - a.y, bx = b.x - p.x, by = p.y - b.y;
      const double al = std::fabs(ax) + std::fabs(ay), bl = std::fabs(bx) + std::fabs(by);
      if (al == 0 || bl == 0) return -1;
      const double sa = kreuz(ax, ay, qx, qy), sb = kreuz(bx, by, qx, qy);
      if (std::fabs(sa) <= 1e-9 * al * ql || std::fabs(sb) <= 1e-9 * bl * ql) return -1;
      if (sa < 0) {
        k = k == 0 ? D - 1 : k - 1;
        continue;
      }
      if (sb > 0) {
        k = k + 1 == D ? 0 : k + 1;
        continue;
      }
      // between the rays of a and b: inside when on the support's side of the edge
      const double ex = bx - ax, ey = by - ay;
      const double el = std::fabs(ex) + std::fabs(ey);
      const double sq = kreuz(ex, ey, qx - ax, qy - ay), sp = kreuz(ex, ey, -ax, -ay);
      const double ml = std::fabs(qx - ax) + std::fabs(qy - ay);
      if (el == 0 || std::fabs(sq) <= 1e-9 * el * ml || std::fabs(sp) <= 1e-9 * el * al) return -1;
      return (sq > 0) == (sp > 0) ? 1 : 0;
    }
    return -1;
  }

  bool treffen(size_t fi, int32_t e) {
    Front& f = s.fronten[fi];
    bool allefertig = true;
    if (!f.fertig) {
      // the places still moving, in order: a place that stopped never moves again
      std::vector<int32_t>& aktivliste = aktivlisten[fi];
      Kasten& festc = festerring[fi];
      Kasten& festb = festeraufzeichnung[fi];
      if (aktivlistem[fi] != f.m) {
        aktivliste.clear();
        festc = festb = Kasten{1e300, 1e300, -1e300, -1e300};
        for (int32_t v = 0; v < f.m; ++v)
          if (f.aktiv[size_t(v)]) {
            aktivliste.push_back(v);
          } else {
            erweitern(festc, f.c[size_t(v)]);
            if (v != f.m - 1) erweitern(festb, f.b[size_t(v)]);
          }
        aktivlistem[fi] = f.m;
      } else {
        size_t n = 0;
        for (int32_t v : aktivliste)
          if (f.aktiv[size_t(v)]) {
            aktivliste[n++] = v;
          } else {
            erweitern(festc, f.c[size_t(v)]);
            if (v != f.m - 1) erweitern(festb, f.b[size_t(v)]);
          }
        aktivliste.resize(n);
      }
      if (f.r1 > 1.0 && f.r2 > 1.0) {
        kasten(fi);
        Kasten aktivkasten{1e300, 1e300, -1e300, -1e300};
        for (int32_t v : aktivliste) {
          const Punkt& p = f.c[size_t(v)];
          aktivkasten.minx = std::min(aktivkasten.minx, p.x), aktivkasten.maxx = std::max(aktivkasten.maxx, p.x);
          aktivkasten.miny = std::min(aktivkasten.miny, p.y), aktivkasten.maxy = std::max(aktivkasten.maxy, p.y);
        }
        // only active points are tested: the box of f's own ring is cut
        // down to theirs, widened by the 1.0 of the point test
        const Kasten fk{aktivkasten.minx - 1.0, aktivkasten.miny - 1.0, aktivkasten.maxx + 1.0, aktivkasten.maxy + 1.0};
        for (int32_t gi = 0; gi < e; ++gi) {
          if (size_t(gi) == fi) continue;
          Front& o = s.fronten[size_t(gi)];
          if (o.warten != 0) continue;
          const Kasten& gk = o.wand ? kaesten[size_t(gi)] : ringkaesten[size_t(gi)];
          if (fk.maxx < gk.minx || gk.maxx < fk.minx || fk.maxy < gk.miny || gk.maxy < fk.miny) continue;
          Kantenbaender& kb = baender[size_t(gi)];
          if (aktivliste.empty()) continue;
          const bool stern = sternring(o);
          for (int32_t v : aktivliste) {
            if (!f.aktiv[size_t(v)]) continue;
            const Punkt& c = f.c[size_t(v)];
            if (c.x < gk.minx - 1.0 || c.x > gk.maxx + 1.0 || c.y < gk.miny - 1.0 || c.y > gk.maxy + 1.0) continue;
            int32_t drin = stern ? sterntest(o, c.x, c.y) : -1;
            if (drin < 0) drin = kb.test(o.c, o.m, c.x, c.y) ? 1 : 0;
            if (drin == 1) f.aktiv[size_t(v)] = 0;
          }
        }
      }
      // isolated points
      const int32_t m = f.m;
      if (m >= 5) {
        uint8_t* a = f.aktiv.data();
        auto aus = [&](int32_t k) { return a[size_t((k % m + m) % m)] == 0; };
        // in order, as a point switched off here counts for the next ones
        for (int32_t v : aktivliste) {
          if (!a[v]) continue;
          if (v >= 2 && v + 2 < m) {
            if (!a[v - 2] && !a[v - 1] && !a[v + 1] && !a[v + 2]) a[v] = 0;
          } else if (aus(v - 2) && aus(v - 1) && aus(v + 1) && aus(v + 2)) {
            a[v] = 0;
          }
        }
      }
      f.fertig = true;
      for (int32_t v : aktivliste)
        if (f.aktiv[size_t(v)]) {
          f.b[size_t(v)] = f.c[size_t(v)];
          allefertig = false;
          f.fertig = false;
        }
      if (m > 0) {
        if (f.b[size_t(m - 1)].x != f.b[0].x) f.b[size_t(m - 1)].x = f.b[0].x;
        if (f.b[size_t(m - 1)].y != f.b[0].y) f.b[size_t(m - 1)].y = f.b[0].y;
      }
      kasten(fi);
    }
    if (r.animation && r.ringzeichnen) {
      const int32_t st = (f.wurzel != 0 ? f.wurzel : int32_t(fi) + 1) - 1;
      const int32_t k = e0 < 1 ? 1 : int32_t(std::nearbyint(128.0 / e0)) - 1;
      r.ringzeichnen(f, rgb(0, (st * k + 128) & 0xFF, (128 - st * k) & 0xFF));
    }
    return allefertig;
  }
};

}  // namespace

std::string lageraufeinanderpruefen(const Rechensystem& s) {
  // the float noise of typed coordinates, far below anything the growth resolves
  constexpr double gleich = 1e-6;
  for (size_t a = 0; a < s.fronten.size(); ++a)
    for (size_t b = a + 1; b < s.fronten.size(); ++b) {
      const Front& f = s.fronten[a];
      const Front& h = s.fronten[b];
      if (f.lagernummer == h.lagernummer) continue;  // the parts of one wall
      const bool stuetzef = f.lagernummer > 100, stuetzeh = h.lagernummer > 100;
      bool aufeinander = false;
      if (stuetzef && stuetzeh) {
        aufeinander = std::hypot(f.p1.x - h.p1.x, f.p1.y - h.p1.y) <= gleich;
      } else if (!stuetzef && !stuetzeh) {
        // on one line, and sharing more than a point of it
        const double lx = f.p2.x - f.p1.x, ly = f.p2.y - f.p1.y, l = std::hypot(lx, ly);
        if (l > gleich) {
          const auto abstand = [&](const Punkt& p) { return std::fabs(lx * (p.y - f.p1.y) - ly * (p.x - f.p1.x)) / l; };
          const auto lage = [&](const Punkt& p) { return (lx * (p.x - f.p1.x) + ly * (p.y - f.p1.y)) / l; };
          if (abstand(h.p1) <= gleich && abstand(h.p2) <= gleich) {
            const double u = std::min(lage(h.p1), lage(h.p2)), v = std::max(lage(h.p1), lage(h.p2));
            aufeinander = std::min(v, l) - std::max(u, 0.0) > gleich;
          }
        }
      }
      if (!aufeinander) continue;
      // columns are named before walls, each kind by its number
      const bool tauschen = stuetzef != stuetzeh ? stuetzeh : h.lagernummer < f.lagernummer;
      return lagername(tauschen ? h.lagernummer : f.lagernummer) + " und " +
             lagername(tauschen ? f.lagernummer : h.lagernummer) + " liegen aufeinander, Berechnung nicht möglich";
    }
  return {};
}

std::vector<Stuetzeaufwand> stuetzenaufwaenden(const Rechensystem& s) {
  // the drawn column's radius, 1.2 drawing units, in calculation units
  constexpr double radius = 12;
  std::vector<Stuetzeaufwand> paare;
  for (const Front& c : s.fronten) {
    if (c.lagernummer <= 100) continue;
    for (const Front& w : s.fronten) {
      if (w.lagernummer > 100) continue;
      const double lx = w.p2.x - w.p1.x, ly = w.p2.y - w.p1.y, l2 = lx * lx + ly * ly;
      const double t = l2 > 0 ? std::clamp(((c.p1.x - w.p1.x) * lx + (c.p1.y - w.p1.y) * ly) / l2, 0.0, 1.0) : 0.0;
      if (std::hypot(c.p1.x - w.p1.x - t * lx, c.p1.y - w.p1.y - t * ly) > radius) continue;
      paare.push_back({c.lagernummer, w.lagernummer});
      break;
    }
  }
  return paare;
}

std::string stuetzeaufwandtext(const Stuetzeaufwand& p) {
  return lagername(p.stuetze) + " und " + lagername(p.wand) + " liegen aufeinander, " + lagername(p.stuetze) +
         " erhält keine Lasteinzugsfläche";
}

int32_t fronten_wachsen(Rechensystem& s, const Genauigkeit& g, Rechenrueckmeldung& r) {
  Lauf l(s, g, r);
  auto& z = l.z;
  l.e0 = int32_t(s.fronten.size());
  // Every corner starts at most one virtual front: the table never moves.
  s.fronten.reserve(s.fronten.size() + s.ecken.size());
  // A front that cannot grow keeps its outline on its support.
  for (Front& f : s.fronten)
    if (!(f.faktorlaengs > 0 && f.faktorquer > 0)) f.fertig = true;
  for (const auto& o : s.aussparungen) {
    Kasten k{1e300, 1e300, -1e300, -1e300};
    for (const Punkt& p : o)
      k.minx = std::min(k.minx, p.x), k.maxx = std::max(k.maxx, p.x), k.miny = std::min(k.miny, p.y),
      k.maxy = std::max(k.maxy, p.y);
    l.aussparungskaesten.push_back(k);
  }
  // A bound on the iterations: every moving point leaves the slab's box
  // after its diagonal divided by the slowest growth, and with it the slab.
  double langsam = 1e300;
  for (const Front& f : s.fronten)
    if (!f.fertig) langsam = std::min(langsam, std::min(f.faktorlaengs, f.faktorquer));
  double bx0 = 1e300, bx1 = -1e300, by0 = 1e300, by1 = -1e300;
  for (const Punkt& p : s.platte)
    bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x), by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
  const double diagonale = std::hypot(bx1 - bx0, by1 - by0);
  const int64_t grenze = langsam < 1e300 ? int64_t(std::min(2e7, 2 * diagonale / langsam + 1000)) : int64_t(1);
  l.letztenachricht = l.jetzt();
  int64_t sekundenbezug = l.letztenachricht;
  int32_t sekunden = 0;
  int32_t iteration = 0;
  bool fertig = false;
  while (!fertig) {
    ++iteration;
    bool allefertig = true;
    const int32_t e = int32_t(s.fronten.size());
    l.kaesten.resize(size_t(e));
    l.kastenfest.resize(size_t(e), 0);
    l.aktivlisten.resize(size_t(e));
    l.aktivlistem.resize(size_t(e), -1);
    l.plattenfrei.resize(size_t(e));
    l.festerring.resize(size_t(e), Kasten{1e300, 1e300, -1e300, -1e300});
    l.festeraufzeichnung.resize(size_t(e), Kasten{1e300, 1e300, -1e300, -1e300});
    l.baender.resize(size_t(e));
    l.ringkaesten.resize(size_t(e), Kasten{1e300, 1e300, -1e300, -1e300});
    // A: growth
    for (int32_t fi = 0; fi < e; ++fi) {
      l.nachrichten();
      if (z.LEPause == 1 || l.abgebrochen()) continue;
      Front& f = s.fronten[size_t(fi)];
      if (f.warten > 0) --f.warten;
      // a finished front keeps its current ring, and with it its bands
      if (!f.fertig) l.baender[size_t(fi)].verwerfen();
      if (f.warten == 0) {
        const bool bewegt = !f.fertig;
        l.wachsen(f);
        if (bewegt) l.ringkasten(size_t(fi));
      }
    }
    // B: openings
    if (!s.aussparungen.empty())
      for (int32_t fi = 0; fi < e; ++fi) {
        Front& f = s.fronten[size_t(fi)];
        if (z.LEPause == 1 || l.abgebrochen() || f.warten != 0 || f.fertig) continue;
        l.aussparungen(f);
      }
    // C: corners
    if (!s.ecken.empty())
      for (int32_t fi = 0; fi < e; ++fi) {
        Front& f = s.fronten[size_t(fi)];
        if (z.LEPause == 1 || l.abgebrochen() || f.warten != 0 || f.fertig) continue;
        l.ecken(size_t(fi));
      }
    // D: meeting, recording, drawing
    for (int32_t fi = 0; fi < e; ++fi) l.kasten(size_t(fi));
    for (int32_t fi = 0; fi < e; ++fi) {
      l.nachrichten();
      if (z.LEPause == 1 || l.abgebrochen()) continue;
      if (s.fronten[size_t(fi)].warten != 0) continue;
      if (!l.treffen(size_t(fi), e)) allefertig = false;
    }
    // E: end of the iteration
    if (z.LEPause == 1) allefertig = false;
    if (int32_t(s.fronten.size()) > e) allefertig = false;  // new virtual fronts still have to grow
    if (r.bildzeigen) r.bildzeigen();
    if (r.animation) {
      if (r.geschwindigkeit == 0)
        l.warten(100);
      else if (r.geschwindigkeit == 1)
        l.warten(1);
    } else if (l.jetzt() - sekundenbezug > 1000) {
      ++sekunden;
      if (r.sekundenzeigen) r.sekundenzeigen(sekunden);
      l.warten(1);
      sekundenbezug = l.jetzt();
    }
    if (iteration % 21 == 0) l.warten(1);
    fertig = (allefertig && z.LEPause != 1) || l.abgebrochen();
    // The step limit counts only running iterations.
    if (z.LEPause != 1 && iteration >= grenze) fertig = true;
    if (z.LEPause == 1) --iteration;
  }
  return iteration;
}

double ringflaeche(const Front& f) {
  double summe = 0;
  const int32_t m = f.m;
  for (int32_t v = 0; v < m; ++v) {
    const Punkt& a = f.b[size_t(v)];
    const Punkt& b = f.b[size_t((v + 1) % m)];
    summe += a.x * b.y - b.x * a.y;
  }
  return std::fabs(summe) / 2;
}

}  // namespace kv::tributary
