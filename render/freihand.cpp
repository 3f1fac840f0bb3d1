/*
 * Turns lines and elliptical arcs into slightly displaced curve points, or into rows of
 * pattern-filled dots. The freehand routines write their points into the shared buffer
 * Punktx/Punkty, counted from 1, and hand the count to kurvezeichnen; Kurvensegmentmodus is set
 * just before that call and put back to 1 after it, also on an exception. The line routine
 * restores the buffer for its caller, the arc routine leaves its points there. Each freehand
 * stroke takes one generator from zufallsgenerator, so its shape depends on the seed and on the
 * order of the draws. The dot routines leave the point buffer alone and change brush and pen
 * through Mustermodus.
 */
#include "render/freihand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "core/global.h"
#include "core/kurven.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"

namespace kv::render {

using platform::Point;
using namespace kv::global;
using core::Punktanzahl;
using core::Punktx;
using core::Punkty;

namespace {

// Point buffer: the freehand stroke never uses more points than the curve
// renderer draws.
constexpr int32_t Hoechstepunktzahl = 1000;

// A small uniform generator, seeded per stroke.
class Zufall {
 public:
  explicit Zufall(uint64_t startwert) : zustand_(startwert) {}
  // A whole number from 0 to r - 1 (0 for r below 1).
  int32_t zahl(int32_t r) {
    // A negative r would become a huge unsigned factor in the product below.
    if (r < 1) return 0;
    // Scales the 32-bit draw to the range by its upper half: with r = 10 a draw of 2^31 gives 5.
    // The result stays below r.
    return static_cast<int32_t>((uint64_t(naechste()) * uint64_t(r)) >> 32);
  }

 private:
  // Advances with each draw, so one more or one fewer call shifts all later numbers of the stroke.
  uint64_t zustand_;
  uint32_t naechste() {  // splitmix64
    uint64_t z = (zustand_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
  }
};

// The counter is mixed in so that two strokes begun within the same clock tick still get different
// seeds.
uint64_t uhrstartwert() {
  static uint64_t zaehler = 0;
  const uint64_t uhr = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return uhr ^ (++zaehler * 0xD1B54A32D192ED03ull);
}

// The page seed comes first, then freihandstartwert, then the clock. Call it exactly once per
// stroke: under a page seed each call advances Freihandstriche, and an extra call would change the
// later strokes of the entry.
Zufall zufallsgenerator() {
  if (Freihandseitenwert) {
    // the stroke's place in the drawing, the same in every strip and band
    const uint64_t eintrag = uint32_t(Freihandeintrag), strich = uint32_t(Freihandstriche++);
    // The page seed fills the upper 32 bits; entry and stroke number are spread by different odd
    // factors, so that entry 1, stroke 2 and entry 2, stroke 1 do not meet in the same seed.
    return Zufall((uint64_t(*Freihandseitenwert) << 32) ^ (eintrag * 0x9E3779B97F4A7C15ull) ^
                  (strich * 0xC2B2AE3D27D4EB4Full));
  }
  if (freihandstartwert) return Zufall(freihandstartwert());
  return Zufall(uhrstartwert());
}

// Point at parameter angle t of the ellipse (rx, ry) about (mx, my) turned by psi.
Point ellipsenpunkt(float t, float psi, double rx, double ry, double mx, double my) {
  // Pixel rows count downwards, hence the minus signs in y: t = 90 with psi = 0 gives (mx, my -
  // ry), the point above the centre.
  const double ct = core::cosinusgrad(t), st = core::sinusgrad(t), cp = core::cosinusgrad(psi), sp = core::sinusgrad(psi);
  return Point{pixelrunden(mx + rx * ct * cp - ry * st * sp), pixelrunden(my - ry * st * cp - rx * ct * sp)};
}

// Whoever calls this must set Kurvensegmentmodus back to 1 after drawing, on the exception path
// too.
void kurvenmodussetzen() { Kurvensegmentmodus = Beschleunigteanzeige == 1 ? 0 : 1; }

// Brush with the pattern bitmap, clear pen in copy mode; restored on leaving.
class Mustermodus {
 public:
  // The old brush, pen style and pen mode are copied before anything is changed. The pattern brush
  // keeps the old brush colour.
  explicit Mustermodus(platform::Canvas& leinwand)
      : leinwand_(leinwand), pinsel_(leinwand.brush()), stil_(leinwand.pen().style), modus_(leinwand.pen().mode) {
    platform::Brush muster;
    muster.color = pinsel_.color;
    muster.style = platform::BrushStyle::Pattern;
    muster.pattern = seitenkachel(musterpunktbitmap());
    leinwand_.setBrush(muster);
    leinwand_.setPenStyle(platform::PenStyle::Clear);
    leinwand_.setPenMode(platform::PenMode::Copy);
  }
  // Runs on early returns and exceptions as well, so the dot routines need no cleanup of their
  // own. The canvas must outlive this object.
  ~Mustermodus() {
    leinwand_.setPenStyle(stil_);
    leinwand_.setPenMode(modus_);
    leinwand_.setBrush(pinsel_);
  }
  // A copy would restore the canvas a second time, possibly over later settings.
  Mustermodus(const Mustermodus&) = delete;
  Mustermodus& operator=(const Mustermodus&) = delete;

 private:
  platform::Canvas& leinwand_;
  platform::Brush pinsel_;
  platform::PenStyle stil_;
  platform::PenMode modus_;
};

// A dot whose box has its top-left corner at (x, y); on a raster canvas dots
// wholly outside the image are left out.
void punktzeichnen(platform::Canvas& leinwand, int32_t x, int32_t y, int32_t groesse) {
  if (leinwand.image()) {
    const platform::Rect z = zielpixel(leinwand);
    // Columns start at 0, but rows at z.top, since a strip may begin further down the page. A dot
    // that just touches the border is kept: size 4 at x = -4 is drawn, at x = -5 not.
    if (x + groesse < 0 || y + groesse < z.top || x > z.right || y > z.bottom) return;
  }
  leinwand.ellipse(x, y, x + groesse, y + groesse);
}

}  // namespace

// ---------------------------------------------------------------- freehand

uint32_t freihandseitenstartwert() {
  if (freihandstartwert) return freihandstartwert();
  const uint64_t s = uhrstartwert();
  // Folds both halves together, so that the upper bits of the clock value count too.
  return uint32_t(s ^ (s >> 32));
}

// Millimetres divided by zr give pixels: style 41 with zr = 0.5 runs 10 pixels past the end. The
// relative setting is a divisor, so a larger value means a shorter overhang: length 200 with
// setting 10 gives 20 pixels.
double freihandueberstand(int16_t linienart, double laenge, double zr) {
  double o;
  if (linienart == 41)
    o = 5.0 / zr;
  else if (linienart == 42)
    o = 10.0 / zr;
  else if (freihand_form.ueberstandrelativ() != 0)
    o = laenge / freihand_form.ueberstand();
  else
    o = freihand_form.ueberstand() / zr;
  // A zero divisor ends here as infinity or NaN and becomes no overhang.
  return std::isfinite(o) ? o : 0;
}

// Points 1 and n + 4 are the overhanging ends; points 2 to n + 3 lie evenly spaced from P1 to P2,
// both included, each displaced at random. The default 8 deflections thus give 12 points, styles
// 41 and 42 give 14.
int32_t freihandlinienpunkte(double x1, double y1, double x2, double y2, int16_t linienart, double zr) {
  const float winkel = bildschirmwinkel(x1, y1, x2, y2);
  const double ux = core::cosinusgrad(winkel), uy = -core::sinusgrad(winkel);
  const int32_t l = pixelrunden(std::hypot(x2 - x1, y2 - y1));

  int32_t r;
  int32_t n;
  if (linienart == 41) {
    r = pixelrunden(3.0 * l / 100.0);
    n = 10;
  } else if (linienart == 42) {
    r = pixelrunden(7.0 * l / 100.0);
    n = 10;
  } else {
    r = pixelrunden(freihand_form.auslenkungsfaktor() * l / 100.0);
    // Room is left for the four extra points, so the count cannot pass Hoechstepunktzahl.
    n = std::clamp(pixelrunden(freihand_form.auslenkungen()), 0, Hoechstepunktzahl - 4);
  }
  // With r = 1 each draw is 0, so very short strokes get no random displacement.
  r = std::max(r, 1);
  const double schritt = l / (n + 1.0);

  // The draws below follow a fixed order: start, x and y of each inner point, end. Changing it
  // changes the look of strokes drawn from a given seed.
  Zufall zufall = zufallsgenerator();

  const double o = freihandueberstand(linienart, l, zr);

  // One draw serves both axes, so an end moves right and up by the same amount.
  int32_t rz = zufall.zahl(r);
  Punktx[1] = x1 - pixelrunden(o * ux) + rz;
  Punkty[1] = y1 - pixelrunden(o * uy) - rz;
  for (int32_t q = 0; q <= n + 1; ++q) {
    // Separate draws for x and y, centred roughly on the line: r = 6 displaces by -2 to 3 pixels.
    const int32_t zx = zufall.zahl(r);
    const int32_t zy = zufall.zahl(r);
    // summed as numbers, not in 32 bits: a stroke at the end of the pixel range
    Punktx[size_t(q + 2)] = double(pixelrunden(x1 + q * schritt * ux)) + pixelrunden(r / 2.0 - zx);
    Punkty[size_t(q + 2)] = double(pixelrunden(y1 + q * schritt * uy)) + pixelrunden(r / 2.0 - zy);
  }
  rz = zufall.zahl(r);
  Punktx[size_t(n + 4)] = x2 + pixelrunden(o * ux) + rz;
  Punkty[size_t(n + 4)] = y2 + pixelrunden(o * uy) - rz;
  return n + 4;
}

void freihandliniezeichnen(platform::Canvas& leinwand, int16_t stift, double x1, double y1, double x2, double y2,
                           int16_t linienart, int32_t farbe) {
  const double zr = core::Bildaufbauzoom != 0.0 ? core::Bildaufbauzoom : Zoomfaktor;

  // The caller may be walking the point buffer (polygon outlines): keep what
  // the stroke and the curve renderer overwrite, at least the first 32 points.
  static double gesichertx[Hoechstepunktzahl + 2], gesicherty[Hoechstepunktzahl + 2];
  const uint16_t anzahl = Punktanzahl;
  // wiederherstellen reads this by reference, so raising it further down also widens what is
  // restored.
  int32_t gesichert = std::min<int32_t>(anzahl, 32);
  const auto wiederherstellen = [&]() {
    for (int32_t i = 1; i <= gesichert; ++i) {
      Punktx[size_t(i)] = gesichertx[i];
      Punkty[size_t(i)] = gesicherty[i];
    }
    Punktanzahl = anzahl;
  };
  // The number of points the stroke will need is not known yet, so as much as the backup holds is
  // copied.
  const int32_t vorausgesichert = std::min<int32_t>(anzahl, Hoechstepunktzahl + 1);
  for (int32_t i = 1; i <= vorausgesichert; ++i) {
    gesichertx[i] = Punktx[size_t(i)];
    gesicherty[i] = Punkty[size_t(i)];
  }

  const int32_t m = freihandlinienpunkte(x1, y1, x2, y2, linienart, zr);
  // Covers the points written and one more, but no more than was saved: 500 points in the buffer
  // and m = 200 restore 201; with m = 14 it stays at 32.
  gesichert = std::max(gesichert, std::min(vorausgesichert, m + 1));
  try {
    kurvenmodussetzen();
    kurvezeichnen(leinwand, m, m, stift, 0, farbe, std::string(), 0, 0, 0, 0);
  } catch (...) {
    Kurvensegmentmodus = 1;
    wiederherstellen();
    throw;
  }
  Kurvensegmentmodus = 1;
  wiederherstellen();
}

void freihandbogenzeichnen(platform::Canvas& leinwand, int16_t stift, int32_t farbe, int16_t linienart,
                           float drehung, float endwinkel, float startwinkel, double ry, double rx, double mx,
                           double my) {
  Zufall zufall = zufallsgenerator();
  // One hundredth of the mean radius, so the factors below are percentages: radii 300 and 100 give
  // k = 2 and for style 41 a range of 6 pixels.
  const double k = ((ry + rx) / 2.0) / 100.0;
  int32_t r;
  if (linienart == 41)
    r = pixelrunden(3.0 * k);
  else if (linienart == 42)
    r = pixelrunden(7.0 * k);
  else
    r = pixelrunden(k * freihand_form.auslenkungsfaktor());
  const int32_t bereich = std::max(r, 1);

  int32_t m = 0;
  // Moves a point right and up by one common draw. Points skipped by the loop below take no draw.
  auto speichern = [&](Point p) {
    const int32_t rz = zufall.zahl(bereich);
    ++m;
    // summed as numbers, not in 32 bits: an arc at the end of the pixel range
    Punktx[size_t(m)] = double(p.x) + rz;
    Punkty[size_t(m)] = double(p.y) - rz;
  };
  Point vorher = ellipsenpunkt(startwinkel, drehung, rx, ry, mx, my);
  float t = startwinkel;
  // At most two turns, so that damaged angles cannot stall the repaint.
  for (int32_t schritte = 0; t < endwinkel - 9.0f && schritte < 80; ++schritte) {
    t += 9.0f;
    const Point p = ellipsenpunkt(t, drehung, rx, ry, mx, my);
    // On small ellipses neighbouring steps round to the same pixel; such repeats are not stored.
    if (p == vorher) continue;
    speichern(p);
    vorher = p;
  }
  // The end angle is stored exactly, whatever the last step was, so there is at least one point.
  // From 0 to 90 degrees the loop stores up to nine points, 9 to 81, and this adds the tenth.
  speichern(ellipsenpunkt(endwinkel, drehung, rx, ry, mx, my));
  Punktanzahl = uint16_t(m);

  kurvenmodussetzen();
  try {
    kurvezeichnen(leinwand, m, m - 1, stift, 0, farbe, std::string(), 0, 0, 0, 0);
  } catch (...) {
    Kurvensegmentmodus = 1;
    throw;
  }
  Kurvensegmentmodus = 1;
}

// ---------------------------------------------------------------- pattern dots

std::shared_ptr<const platform::Image> musterpunktbitmap() {
  // Built on the first call and shared by all later ones.
  static const std::shared_ptr<const platform::Image> bild = [] {
    const char* zeilen[8] = {"WOWOWWOW", "WBOOOOOW", "OOBOOOOO", "OKBoKOOW",
                             "WWOOOOKO", "OOWKKWOW", "WOKWOOWW", "WOWOWOWo"};
    auto image = std::make_shared<platform::Image>(8, 8);
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 8; ++x) {
        // Letters without a case of their own, here 'O', keep this colour.
        platform::Color c = platform::rgb(32, 32, 0);
        switch (zeilen[y][x]) {
          case 'W': c = platform::rgb(255, 255, 255); break;
          case 'o': c = platform::rgb(64, 64, 0); break;
          case 'K': c = platform::rgb(0, 0, 0); break;
          case 'B': c = platform::rgb(96, 96, 255); break;
          default: break;
        }
        image->setPixel(x, y, c);
      }
    return std::shared_ptr<const platform::Image>(std::move(image));
  }();
  return bild;
}

void musterpunktliniezeichnen(platform::Canvas& leinwand, int32_t punktgroesse, double x1, double y1, double x2,
                              double y2) {
  const int32_t a = std::max(punktgroesse, 2);
  Mustermodus modus(leinwand);
  const float winkel = bildschirmwinkel(x1, y1, x2, y2);
  const double ux = core::cosinusgrad(winkel), uy = -core::sinusgrad(winkel);
  // Twice the whole diameters that fit the length, as dots advance by half a diameter: length 25
  // with a = 10 gives 4, so dots at 0, 5, 10, 15 and 20 pixels.
  int32_t kmax = 2 * (pixelrunden(std::hypot(x2 - x1, y2 - y1)) / a);
  const double halb = a / 2.0;
  // Only the dots that can reach into the canvas, each where the whole line puts it.
  double von, bis;
  if (!strahlimfenster(sichtfenster(leinwand, a + 2.0), x1, y1, ux, uy, kmax * halb, von, bis)) return;
  // k counts from P1 even when the line starts outside the canvas, so neighbouring strips place
  // the dots alike. With halb = 5, von = 12 and bis = 18 give k = 2 to 4.
  const int32_t kmin = int32_t(std::floor(von / halb));
  kmax = std::min(kmax, int32_t(std::ceil(bis / halb)));
  for (int32_t k = kmin; k <= kmax; ++k)
    punktzeichnen(leinwand, pixelrunden(x1 + k * halb * ux - halb), pixelrunden(y1 + k * halb * uy - halb), a);
}

void musterpunktbogenzeichnen(platform::Canvas& leinwand, int32_t punktgroesse, int16_t linienart, float drehung,
                              float endwinkel, float startwinkel, double ry, double rx, double mx, double my) {
  (void)linienart;
  Mustermodus modus(leinwand);
  // Approximate circumference in pixels, exact for a circle, so that a step is about one pixel of
  // arc: radii of 20 give 126 and a step near 2.9 degrees.
  const double d = (std::abs(double(pixelrunden(rx))) + std::abs(double(pixelrunden(ry)))) * 3.14159265358979323846;
  float schritt = d < 1 ? 360.0f : static_cast<float>(360.0 / d);
  // Large arcs advance by at least 1 degree, tiny ones by at most 20.
  schritt = std::clamp(schritt, 1.0f, 20.0f);

  Point letzter = ellipsenpunkt(startwinkel, drehung, rx, ry, mx, my);
  float t = startwinkel;
  for (int32_t schritte = 0; t < endwinkel - schritt && schritte < 720; ++schritte) {  // two turns at most
    t += schritt;
    const Point p = ellipsenpunkt(t, drehung, rx, ry, mx, my);
    if (p == letzter) continue;
    punktzeichnen(leinwand, p.x, p.y, punktgroesse);
    letzter = p;
  }
  // Drawn in any case, so an arc shorter than one step still shows a dot.
  const Point ende = ellipsenpunkt(endwinkel, drehung, rx, ry, mx, my);
  punktzeichnen(leinwand, ende.x, ende.y, punktgroesse);
}

}  // namespace kv::render
