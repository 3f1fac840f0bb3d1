/*
 * Tests whether a point touches a segment or an area, brings number texts into a comma form,
 * collects files from a folder tree and draws random integers. The area test works in the shared
 * point buffer: it closes the polygon there, asks the segment test edge by edge and leaves only
 * the inside to a platform region. The file search splits its pattern into folder and name, then
 * recurses with one set of visited folders. Both random functions use one generator, so reseeding
 * changes what later draws return.
 */
#include "macro/unterstuetzung.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>

#include "core/geometrie.h"
#include "core/kurven.h"
#include "core/zahlformat.h"
#include "core/textzuzahl.h"
#include "platform/filedialog.h"
#include "platform/graphics.h"
#include "platform/region.h"

namespace kv::macro {

namespace fs = std::filesystem;

namespace {

// The bounds may come in either order and both belong to the range.
bool zwischen(double w, double a, double b) { return w >= std::min(a, b) && w <= std::max(a, b); }

// Rounds to the nearest integer, ties to even; false outside the 32-bit range.
bool ganzgerundet(double w, int32_t& ergebnis) {
  const double r = std::nearbyint(w);
  // NaN fails both comparisons, so the negated form refuses it as well; converting it to int32_t
  // would be undefined.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  ergebnis = int32_t(r);
  return true;
}

}  // namespace

bool linientest(double x, double y, double xa, double ya, double xb, double yb) {
  constexpr double eps = 0.00001;
  // One point gives no direction for a perpendicular, so the plain distance counts.
  if (xa == xb && ya == yb) return std::hypot(x - xa, y - ya) <= 0.2;
  // Axis-parallel segments are much stricter than slanted ones: for (0,0)-(0,10) a point at x =
  // 0.3 is refused.
  if (std::fabs(xa - xb) < eps) return std::fabs(xa - x) < eps && zwischen(y, ya, yb);
  if (std::fabs(ya - yb) < eps) return std::fabs(ya - y) < eps && zwischen(x, xa, xb);
  double lx = 0, ly = 0;
  core::lotfusspunkt(xa, ya, xb, yb, x, y, lx, ly);
  // Beyond an end the foot leaves the box, so such a point is refused even when it is close to the
  // end point.
  if (zwischen(lx, xa, xb) && zwischen(ly, ya, yb)) return std::hypot(x - lx, y - ly) <= 0.5;
  return false;
}

bool polygontest(double x, double y) {
  auto& px = core::Punktx;
  auto& py = core::Punkty;
  int32_t n = Makropunktanzahl;
  if (n < 1 || n >= core::Punktpuffergroesse) return false;
  // Three open points become four; a second call finds the polygon closed and appends nothing.
  if (px[size_t(n)] != px[1] || py[size_t(n)] != py[1]) {
    ++n;
    px[size_t(n)] = px[1];
    py[size_t(n)] = py[1];
    Makropunktanzahl = uint16_t(n);
  }
  // Checked after closing: 720 open points become 721 and give false, and the appended point stays
  // in the buffer.
  if (n > Flaechentestmaximum) return false;
  // The border is decided on the unrounded coordinates, since the region below sees whole numbers
  // only.
  for (int32_t i = 1; i < n; ++i)
    if (linientest(x, y, px[size_t(i)], py[size_t(i)], px[size_t(i + 1)], py[size_t(i + 1)])) return true;
  std::vector<platform::Point> punkte(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i)
    if (!ganzgerundet(px[size_t(i)], punkte[size_t(i - 1)].x) || !ganzgerundet(py[size_t(i)], punkte[size_t(i - 1)].y))
      return false;
  int32_t tx = 0, ty = 0;
  if (!ganzgerundet(x, tx) || !ganzgerundet(y, ty)) return false;
  // With the alternate rule, a part that a self-crossing outline encloses twice counts as outside.
  return platform::Region::fromPolygon(punkte.data(), n, platform::FillMode::Alternate).contains(tx, ty);
}

std::string formatiereZahl(const std::string& zahl, int32_t nachkomma) {
  const char trenner = core::zahlallgemein(9.9, 15, 0).find(',') != std::string::npos ? ',' : '.';
  std::string t = zahl;
  const char fremd = trenner == ',' ? '.' : ',';
  if (auto p = t.find(fremd); p != std::string::npos) t[p] = trenner;
  // Must follow the replacement above: with a comma as separator ".5" is first ",5", then "0,5".
  if (!t.empty() && t[0] == trenner) t = std::string(1, '0') + t;
  const double wert = t.empty() ? 0.0 : core::standardzahl(t);
  if (nachkomma < 0 || nachkomma > 3) return {};
  std::string s = core::zahlfest(wert, 15, nachkomma, '.');
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

namespace {

void dateiensuchen(const fs::path& ordner, const std::string& muster, std::vector<std::string>& liste,
                   std::set<fs::path>& besucht) {
  std::error_code fehler;
  // A folder reached twice through links is searched once.
  const fs::path echt = fs::canonical(ordner, fehler);
  // A failed insert means the folder was visited, which also ends link cycles; a folder that
  // cannot be resolved is skipped silently.
  if (fehler || !besucht.insert(echt).second) return;
  std::vector<std::string> dateien, unterordner;
  for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
    const std::string name = it->path().filename().string();
    // A separate error code keeps one unreadable entry from ending the loop, which stops on
    // `fehler`.
    std::error_code f2;
    if (it->is_directory(f2)) {
      if (!name.empty() && name[0] != '.') unterordner.push_back(name);
    } else if (it->is_regular_file(f2) && platform::maskMatches(name, muster)) {
      dateien.push_back(name);
    }
  }
  // The directory iterator promises no order; sorting makes the result repeatable.
  std::sort(dateien.begin(), dateien.end());
  std::sort(unterordner.begin(), unterordner.end());
  std::string vorne = ordner.string();
  if (vorne.empty() || vorne.back() != '/') vorne += '/';
  for (const auto& d : dateien) liste.push_back(vorne + d);
  for (const auto& u : unterordner) dateiensuchen(fs::path(vorne + u), muster, liste, besucht);
}

}  // namespace

void GetAllFiles(const std::string& muster, std::vector<std::string>& liste) {
  std::string pfad = muster;
  std::replace(pfad.begin(), pfad.end(), '\\', '/');
  const auto schnitt = pfad.rfind('/');
  // The slash stays with the folder, so "/abc*" searches "/" and not an empty path.
  const std::string ordner = schnitt == std::string::npos ? std::string(".") : pfad.substr(0, schnitt + 1);
  const std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
  std::set<fs::path> besucht;
  dateiensuchen(fs::path(ordner), name, liste, besucht);
}

bool IsValidInteger(const std::string& text) {
  // Signs and blanks fail, but length is not limited: a text that passes may still overflow an
  // integer.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

std::mt19937& zufallsgenerator() {
  // Seeded on first use, so draws work without a call of makrozufallstarten.
  static std::mt19937 g{std::random_device{}()};
  return g;
}

}  // namespace

void makrozufallstarten() { zufallsgenerator().seed(std::random_device{}()); }

int32_t makrozufall(int32_t grenze) {
  // The distribution needs its lower bound not above the upper one; 0 would ask for 0 to -1.
  if (grenze <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, grenze - 1)(zufallsgenerator());
}

}  // namespace kv::macro
