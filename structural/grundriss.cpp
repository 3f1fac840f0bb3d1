/*
 * Turns a drawn polygon into a base figure, converts drawing points to local metres, tests wall
 * ends and writes the partner file's text. geumriss comes first, because the conversions, the
 * sizes and the wall-end test read the extremes or points it stores. The metre texts made here
 * fill the dialog's tables, and gedateitext takes those texts back as cells. Nothing is kept
 * between calls; the caller holds the GEUmriss.
 */
#include "structural/grundriss.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/zahlformat.h"
#include "platform/codepage.h"

namespace kv::structural {

// The extremes come from the unrounded coordinates, while the stored points are rounded to whole
// units for the hit tests.
GEUmriss geumriss(const std::vector<GEPunkt>& punkte, double massstab) {
  GEUmriss u;
  u.massstab = massstab;
  // Without this return an empty list would leave infinite extremes, and the width and height
  // would be infinite too.
  if (punkte.empty()) return u;
  u.links = u.oben = std::numeric_limits<double>::infinity();
  u.rechts = u.unten = -std::numeric_limits<double>::infinity();
  for (const GEPunkt& p : punkte) {
    u.punkte.push_back({int32_t(std::nearbyint(p.x)), int32_t(std::nearbyint(p.y))});
    u.links = std::min(u.links, p.x);
    u.rechts = std::max(u.rechts, p.x);
    u.oben = std::min(u.oben, p.y);
    u.unten = std::max(u.unten, p.y);
  }
  // Compared after rounding, so ends that fall on the same whole unit count as closed; a single
  // point is kept.
  if (u.punkte.size() > 1 && u.punkte.front() == u.punkte.back()) u.punkte.pop_back();
  return u;
}

// With links 20, unten 90 and scale 100, the point (70, 40) gives x = 7 - 2 = 5 m and y = 9 - 4 =
// 5 m.
GEPunkt gelokal(const GEUmriss& u, double x, double y) {
  return {x * 0.001 * u.massstab - u.ursprungx(), u.ursprungy() - y * 0.001 * u.massstab};
}

std::string gemetertext(double meter) {
  const double r = std::nearbyint(meter * 1000.0) / 1000.0;
  // A tiny negative such as -0.0004 rounds to minus zero; this turns it into plain 0 so that no
  // sign can show.
  return core::zahlallgemein(r == 0 ? 0.0 : r);
}

double gebreite(const GEUmriss& u) { return (u.rechts - u.links) * 0.001 * u.massstab; }
double gehoehe(const GEUmriss& u) { return (u.unten - u.oben) * 0.001 * u.massstab; }

bool gelinientest(int32_t px, int32_t py, double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return std::hypot(px - x1, py - y1) <= 2;
  double fx, fy;
  if (std::fabs(x1 - x2) < 1e-7) {
    fx = x1;
    fy = py;
  } else if (std::fabs(y1 - y2) < 1e-7) {
    fx = px;
    fy = y1;
  } else {
    const double dx = x2 - x1, dy = y2 - y1;
    // Position of the perpendicular's foot along the edge, 0 at the start and 1 at the end; it is
    // not clamped, so the box check below limits it.
    const double t = ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy);
    fx = x1 + t * dx;
    fy = y1 + t * dy;
  }
  // The foot may overshoot the edge's box by 1 unit. For the edge (0,0)-(10,0) the point (11,1)
  // still hits, while (12,0) misses although it is only 2 away from the end.
  if (fx < std::min(x1, x2) - 1 || fx > std::max(x1, x2) + 1 || fy < std::min(y1, y2) - 1 ||
      fy > std::max(y1, y2) + 1)
    return false;
  return std::hypot(px - fx, py - fy) <= 2;
}

bool gepolygontest(const GEUmriss& u, int32_t px, int32_t py) {
  const size_t n = u.punkte.size();
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = u.punkte[i];
    // The modulo joins the last point to the first, since geumriss dropped the closing point.
    const auto& b = u.punkte[(i + 1) % n];
    if (gelinientest(px, py, a[0], a[1], b[0], b[1])) return true;
  }
  bool innen = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const double xi = u.punkte[i][0], yi = u.punkte[i][1], xj = u.punkte[j][0], yj = u.punkte[j][1];
    // The first condition also rules out yi == yj, so the division is never by zero, and a corner
    // exactly at height py is not counted twice.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) innen = !innen;
  }
  return innen;
}

bool gewandende(GEModus modus, const GEUmriss& u, double x, double y, double zoomfaktor, double ursprungx,
                double ursprungy) {
  const double wx = x * zoomfaktor + ursprungx, wy = y * zoomfaktor + ursprungy;
  if (modus == GEModus::HLast) {
    const double rx = std::nearbyint(wx), ry = std::nearbyint(wy);
    // The range check must precede the cast, because a double beyond the int32_t range has no
    // defined conversion.
    if (std::fabs(rx) > 2e9 || std::fabs(ry) > 2e9) return false;
    return gepolygontest(u, int32_t(rx), int32_t(ry));
  }
  return wx >= u.links - 0.2 && wx <= u.rechts + 0.2 && wy >= u.oben - 0.2 && wy <= u.unten + 0.2;
}

const char* geendung(GEModus modus) { return modus == GEModus::HLast ? ".a03" : ".h17"; }

namespace {

struct GEZeilen {
  std::string text;
  void zeile(std::string_view s) {
    text.append(s);
    text.append("\r\n");
  }
  void oft(std::string_view s, size_t n) {
    for (size_t i = 0; i < n; ++i) zeile(s);
  }
  void liste(std::initializer_list<const char*> l) {
    for (const char* s : l) zeile(s);
  }
  void projektzeilen(const FEProjektangaben& p) {
    zeile("\"" + platform::fromUtf8(p.projekt) + "\",\"" + platform::fromUtf8(p.position) + "\",\"" +
          platform::fromUtf8(p.datum) + "\"");
    oft("\"\"", 3);
    zeile("\"" + platform::fromUtf8(p.bemerkung) + "\"");
  }
};

}  // namespace

// bx and by are parsed before any line is built, in both modes, although the horizontal-load file
// does not contain them. On failure bytes stays untouched.
bool gedateitext(const GEDateieingabe& e, std::string& bytes, std::string& fehler) {
  double bx = 0, by = 0;
  try {
    bx = core::standardzahl(e.bx);
    by = core::standardzahl(e.by);
  } catch (const core::Konvertierungsfehler&) {
    fehler = "Die Abmessungen bx und by des Grundrisses sind keine gültigen Zahlen.";
    return false;
  }
  const size_t n = e.waende.size();
  GEZeilen z;
  if (e.modus == GEModus::HLast) {
    const size_t m = e.umriss.size();
    // Four corners and three walls give "4,3,1", then 3 x 11 wall lines and 8 outline lines; the
    // counts must match the rows that follow.
    z.zeile(std::to_string(m) + "," + std::to_string(n) + ",1");
    for (const auto& w : e.waende) {
      for (const auto& zelle : w) z.zeile(fekommapunkt(zelle));
      z.liste({"1", "0.2", "1"});
      z.oft("0", 4);
    }
    for (const auto& p : e.umriss)
      for (const auto& zelle : p) z.zeile(fekommapunkt(zelle));
    z.projektzeilen(e.projekt);
    z.liste({"0", "12,10,2", "\"Beton C20/25\"", "30000", "53", "10375", "25", "0,#FALSE#", ".5,.32", "1,1,", "8",
             "300", "\"\"", "3,3,0,0,#TRUE#,#TRUE#,10,#FALSE#", "#TRUE#,12,10,#FALSE#,2,10,1000", "0", "2"});
    // One line per wall; the blocks of three further down also repeat n times, so a new wall
    // lengthens the file in several places.
    z.oft("0", n);
    z.liste({"#FALSE#,#FALSE#", "1,2,1,#TRUE#", "1.5,5,.2,#FALSE#", "2,1,1"});
    for (int i = 0; i < 2; ++i) z.liste({"3", "0", "0", ".6", "1"});
    z.liste({"4,#TRUE#,#FALSE#,.5,.5,#FALSE#", "#FALSE#,#FALSE#,20.33333,#FALSE#", "0",
             "1,.4,#FALSE#,#FALSE#,#FALSE#,3,#FALSE#", "2,1"});
    z.oft("0", 6);
    z.liste({"#FALSE#,#TRUE#,#FALSE#,3,#FALSE#", "#FALSE#,3,#FALSE#"});
    z.oft("0", 10);
    for (size_t i = 0; i < n; ++i) z.liste({"1", "0", "0"});
    z.zeile(std::to_string(e.projekt.projektnummer));
    for (size_t i = 0; i < n; ++i) z.liste({"0", "0", "0"});
    z.zeile("#FALSE#,#FALSE#,1,50,50,1.5,2,#FALSE#,0");
  } else {
    const std::string tbx = fezahltext(bx), tby = fezahltext(by);
    z.zeile(std::to_string(n) + "," + tbx + "," + tby);
    for (const auto& w : e.waende) {
      for (const auto& zelle : w) z.zeile(fekommapunkt(zelle));
      z.liste({"1", "0.2", "0", "1.7", "1.2", "3.85", "2.6"});
    }
    // The plate's corners as x, y pairs: (0,0), (bx,0), (bx,by), (0,by).
    for (const std::string& s : {std::string("0"), std::string("0"), tbx, std::string("0"), tbx, tby,
                                 std::string("0"), tby})
      z.zeile(s);
    z.projektzeilen(e.projekt);
    z.liste({"0", "625,100,100,100,200,200,200", "2,1,1,#TRUE#", "#FALSE#,#FALSE#,15,15,2500,2500", "1,1,1",
             "60,60,2.7,2.7,50,50,600,600,1,1", "1,1,6.1,6.1,25,25", "#FALSE#,#FALSE#,#FALSE#,#FALSE#,4,4",
             "6,#FALSE#", "#FALSE#,#FALSE#,30,1", "#FALSE#,#FALSE#", ".5,.32", "1,1,", "8", "300", "\"\"\"\"",
             "3,3,0,0,10", "0,0,0,0", "0", "1250,1250,#TRUE#,#FALSE#,1", "0,0,1", "0,0,#FALSE#,1,1,1,1", "1",
             "#FALSE#,#FALSE#,3,#FALSE#"});
    z.oft("0", 100);
    z.liste({"0,0,1.3", "100,200,2,2", "1"});
    z.zeile(std::to_string(e.projekt.projektnummer));
  }
  bytes = std::move(z.text);
  return true;
}

}  // namespace kv::structural
