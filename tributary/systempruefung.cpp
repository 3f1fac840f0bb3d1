// The outlines of the system checked before a calculation: a broken outline
// would give areas without meaning, so nothing is computed from it.
#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "tributary/berechnung.h"
#include "tributary/lesystem.h"
#include "tributary/praedikate.h"

namespace kv::tributary {

using namespace kv::global;
using namespace kv::core;

namespace {

// Twice the signed area of the triangle a, b, c: positive with c to the left of a-b when y points
// up, 0 with all three on one line. For (0,0), (4,0), (1,2) it is 8. Callers compare it with 0
// exactly, without a tolerance.
double kreuzprodukt(const Punkt& a, const Punkt& b, const Punkt& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

int vorzeichen(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Only a test against the box of a-b, so it is meaningful just for a p already known to lie on the
// line through a and b.
bool aufstrecke(const Punkt& a, const Punkt& b, const Punkt& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// The closed segments a-b and c-d share a point.
bool beruehren(const Punkt& a, const Punkt& b, const Punkt& c, const Punkt& d) {
  // d1 and d2 tell on which side of c-d the points a and b lie, d3 and d4 the reverse. Opposite
  // signs in both pairs mean a true crossing; a zero is an end on the other's line and needs the
  // box test below.
  const int d1 = vorzeichen(kreuzprodukt(c, d, a)), d2 = vorzeichen(kreuzprodukt(c, d, b));
  const int d3 = vorzeichen(kreuzprodukt(a, b, c)), d4 = vorzeichen(kreuzprodukt(a, b, d));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && aufstrecke(c, d, a)) || (d2 == 0 && aufstrecke(c, d, b)) || (d3 == 0 && aufstrecke(a, b, c)) ||
         (d4 == 0 && aufstrecke(a, b, d));
}

// The segments cross each other in a point inside both.
bool kreuzen(const Punkt& a, const Punkt& b, const Punkt& c, const Punkt& d) {
  // An end lying on the other line makes its sign 0 and the product 0, so touching and shared
  // edges do not count here.
  const int d1 = vorzeichen(kreuzprodukt(c, d, a)), d2 = vorzeichen(kreuzprodukt(c, d, b));
  const int d3 = vorzeichen(kreuzprodukt(a, b, c)), d4 = vorzeichen(kreuzprodukt(a, b, d));
  return d1 * d2 < 0 && d3 * d4 < 0;
}

// Only an outline with geschlossen set has at least three corners that are not all on one line;
// the other checks expect this.
struct Umriss {
  std::vector<Punkt> ecken;  // without the closing point and without repeated points
  bool geschlossen = false;
  double flaeche = 0;  // twice the signed area
};

// Copies the corners out of the shared point buffer, so reading the next polygon cannot disturb
// them.
Umriss umrisslesen(int32_t i) {
  Umriss u;
  const int32_t n = holepolygonpunkte(i);
  for (int32_t j = 1; j <= n; ++j) {
    const Punkt p{Punktx[j], Punkty[j]};
    if (!u.ecken.empty() && u.ecken.back().x == p.x && u.ecken.back().y == p.y) continue;
    u.ecken.push_back(p);
  }
  // Judged on the raw points, because the closing point is removed next: a square stored with five
  // points keeps four corners and counts as closed.
  u.geschlossen = n >= 2 && Punktx[n] == Punktx[1] && Punkty[n] == Punkty[1];
  if (u.ecken.size() > 1 && u.ecken.back().x == u.ecken.front().x && u.ecken.back().y == u.ecken.front().y)
    u.ecken.pop_back();
  double flaeche = 0;
  for (size_t k = 0; k < u.ecken.size(); ++k) {
    const Punkt& a = u.ecken[k];
    const Punkt& b = u.ecken[(k + 1) % u.ecken.size()];
    flaeche += a.x * b.y - b.x * a.y;
  }
  bool gerade = true;  // all corners on one line: no outline at all
  // The first two corners differ, as repeated points were skipped, so they define the line to test
  // against.
  for (size_t k = 2; k < u.ecken.size(); ++k)
    if (kreuzprodukt(u.ecken[0], u.ecken[1], u.ecken[k]) != 0) gerade = false;
  // Degenerate outlines are reported as not closed, which spares the callers a separate case.
  if (u.ecken.size() < 3 || gerade) u.geschlossen = false;
  u.flaeche = flaeche;
  return u;
}

// Compares each pair of edges once, so the effort grows with the square of the corner count.
// Expects a closed outline from umrisslesen.
bool selbstschnitt(const Umriss& u) {
  const size_t n = u.ecken.size();
  for (size_t i = 0; i < n; ++i) {
    const Punkt& a = u.ecken[i];
    const Punkt& b = u.ecken[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      const Punkt& c = u.ecken[j];
      const Punkt& d = u.ecken[(j + 1) % n];
      // The last edge and the first one are neighbours too, with corner a in common.
      const bool nachbarn = j == i + 1 || (i == 0 && j == n - 1);
      if (!nachbarn) {
        if (beruehren(a, b, c, d)) return true;
        continue;
      }
      // neighbouring edges meet in their common corner only: one folding
      // back over the other makes a spike
      const Punkt& gemeinsam = j == i + 1 ? b : a;
      const Punkt& p = j == i + 1 ? a : b;
      const Punkt& q = j == i + 1 ? d : c;
      // On one line, a positive dot product means that q lies on the same side of the common
      // corner as p. With p (0,0) and corner (10,0), q (4,0) gives 60, a spike; q (15,0) gives
      // -50, a straight continuation that is allowed.
      if (kreuzprodukt(p, gemeinsam, q) == 0 &&
          (q.x - gemeinsam.x) * (p.x - gemeinsam.x) + (q.y - gemeinsam.y) * (p.y - gemeinsam.y) > 0)
        return true;
    }
  }
  return false;
}

// Strictly inside: points on an edge are sorted out exactly before the general test is asked.
bool innen(const Umriss& u, const Punkt& p) {
  const size_t n = u.ecken.size();
  for (size_t k = 0; k < n; ++k)
    if (vorzeichen(kreuzprodukt(u.ecken[k], u.ecken[(k + 1) % n], p)) == 0 &&
        aufstrecke(u.ecken[k], u.ecken[(k + 1) % n], p))
      return false;  // on the boundary
  return punktinpolygon(u.ecken, p.x, p.y);
}

// The insides of two openings share a part; common edges are allowed.
bool ueberlappen(const Umriss& a, const Umriss& b) {
  const size_t na = a.ecken.size(), nb = b.ecken.size();
  for (size_t i = 0; i < na; ++i)
    for (size_t j = 0; j < nb; ++j)
      if (kreuzen(a.ecken[i], a.ecken[(i + 1) % na], b.ecken[j], b.ecken[(j + 1) % nb])) return true;
  // Finds overlaps without crossing edges, such as one opening within another. The midpoints
  // matter when all corners lie on the other's edge: a diamond (5,0), (10,5), (5,10), (0,5) in a
  // square of side 10 is found through (7.5,2.5).
  auto teilinnen = [](const Umriss& u, const Umriss& v) {
    const size_t n = u.ecken.size();
    for (size_t i = 0; i < n; ++i) {
      const Punkt& p = u.ecken[i];
      const Punkt& q = u.ecken[(i + 1) % n];
      if (innen(v, p) || innen(v, {(p.x + q.x) / 2, (p.y + q.y) / 2})) return true;
    }
    return false;
  };
  return teilinnen(a, b) || teilinnen(b, a);
}

}  // namespace

// Checks the slab, each opening, the openings against each other and then the supports, and
// returns the first message; an empty text lets the calculation go on.
std::string systempruefen() {
  const uint8_t e = lesystemebene();
  const uint8_t fp = unterebenesuchen(e, LEPlattename);
  const uint8_t fa = unterebenesuchen(e, LEAussparungsname);
  const uint8_t fl = unterebenesuchen(e, LELagername);
  int32_t platte = 0;
  // Runs downwards without stopping, so the slab polygon with the lowest number is the one kept.
  for (int32_t i = Objektanzahl; i >= 1; --i)
    if (Objektart[i] == artPolygon && imsystem(i, e, fp)) platte = i;
  if (platte == 0) return {};  // the calculation says that there is no slab

  const Umriss decke = umrisslesen(platte);
  if (!decke.geschlossen) return "Der Umriss der Decke ist nicht geschlossen, Berechnung nicht möglich";
  // Comes before the area test because the halves of a crossed outline can cancel: (0,0), (10,10),
  // (10,0), (0,10) has area 0 and would be reported as not closed.
  if (selbstschnitt(decke)) return "Der Umriss der Decke überschneidet sich selbst, Berechnung nicht möglich";
  if (decke.flaeche == 0) return "Der Umriss der Decke ist nicht geschlossen, Berechnung nicht möglich";

  std::vector<Umriss> loecher;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Objektart[i] != artPolygon || !imsystem(i, e, fa)) continue;
    Umriss u = umrisslesen(i);
    const std::string nummer = std::to_string(loecher.size() + 1);
    if (!u.geschlossen) return "Die Aussparung " + nummer + " ist nicht geschlossen, Berechnung nicht möglich";
    if (selbstschnitt(u)) return "Die Aussparung " + nummer + " überschneidet sich selbst, Berechnung nicht möglich";
    if (u.flaeche == 0) return "Die Aussparung " + nummer + " ist nicht geschlossen, Berechnung nicht möglich";
    loecher.push_back(std::move(u));
  }
  for (size_t a = 0; a < loecher.size(); ++a)
    for (size_t b = a + 1; b < loecher.size(); ++b)
      if (ueberlappen(loecher[a], loecher[b]))
        return "Die Aussparungen " + std::to_string(a + 1) + " und " + std::to_string(b + 1) +
               " überschneiden sich, Berechnung nicht möglich";

  // supports: inside the slab or on its edge, as the input accepts them
  std::vector<std::array<int32_t, 2>> polygon;
  // Corners and supports are rounded to whole units alike, since polygontest works on integers.
  for (const Punkt& p : decke.ecken) polygon.push_back({int32_t(std::nearbyint(p.x)), int32_t(std::nearbyint(p.y))});
  auto aufplatte = [&](double x, double y) {
    return polygontest(polygon, int32_t(std::nearbyint(x)), int32_t(std::nearbyint(y)));
  };
  // Walls and columns are counted separately in object order, as refreshtabellen does, so the
  // number in a message is also the table row.
  int32_t waende = 0, stuetzen = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imsystem(i, e, fl)) continue;
    if (Objektart[i] == artBogen) {
      ++stuetzen;
      double mx, my, rx, ry;
      float w1, w2, w3;
      holebogen(i, mx, my, rx, ry, w1, w2, w3);
      if (!aufplatte(mx, my))
        return "Die Stütze " + std::to_string(stuetzen) + " liegt außerhalb der Decke, Berechnung nicht möglich";
    } else if (Objektart[i] == artLinie) {
      ++waende;
      double x1, y1, x2, y2;
      holelinie(i, x1, y1, x2, y2);
      if (!aufplatte(x1, y1) || !aufplatte(x2, y2))
        return "Die Wand " + std::to_string(waende) + " liegt außerhalb der Decke, Berechnung nicht möglich";
    }
  }
  return {};
}

}  // namespace kv::tributary
