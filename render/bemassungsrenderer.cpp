/*
 * Draws the ends of dimension lines and supplies the geometry, pixel sizes, value texts and text
 * fonts that dimension drawing is put together from. Points are worked out as doubles in Vektor
 * and become whole pixels only through runden. A value passes through festkomma as a count of
 * ten-thousandths, which zahltext formats and praefixe can then extend. Settings are read from
 * kv::global at each call, so they must be loaded first; zentimeterumstellen and toleranzregel
 * also change them. A Masstextgruppe keeps its font selected in the canvas for as long as it
 * lives.
 */
#include "render/bemassungsrenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "render/renderer.h"
#include "core/schrift.h"
#include "core/trigonometrie.h"

namespace kv::render {

using namespace kv::global;
using platform::Point;

void massbegrenzungzeichnen(platform::Canvas& leinwand, uint8_t art, uint8_t gefuellt, float groesse, float winkel,
                            int32_t x, int32_t y) {
  using namespace mass;
  const Vektor p{double(x), double(y)};
  const double a = groesse;
  switch (art) {
    case 0: {  // arrow: tip at the point, body in direction `winkel`
      // A negative size puts the body on the other side of the tip. With size 12, angle 0 and the
      // tip at (100, 50) the base is (112, 50) and the corners are (112, 47) and (112, 53).
      const Point basis = punkt(p + a * richtung(winkel));
      const Point d1 = punkt(a / 4 * richtung(double(winkel) + 90));
      const Point d2 = punkt(a / 4 * richtung(double(winkel) - 90));
      const Point e1{basis.x + d1.x, basis.y + d1.y};
      const Point e2{basis.x + d2.x, basis.y + d2.y};
      const Point spitze{x, y};
      if (gefuellt == 1) {
        leinwand.setBrushStyle(platform::BrushStyle::Solid);
        const Point ecken[3] = {e1, spitze, e2};
        leinwand.polygon(ecken, 3);
      } else {
        // The first corner comes again at the end because a polyline joins only the points it is
        // given.
        const Point umriss[4] = {e1, spitze, e2, e1};
        leinwand.polyline(umriss, 4);
      }
      break;
    }
    case 1: {  // slash at 45 degrees to the line
      // For angle 0 and size 10 at (100, 50) the stroke runs from (96, 54) up to (104, 46).
      const Vektor d = a / 2 * richtung(double(winkel) - 135);
      strich(leinwand, punkt(p + d), punkt(p - d));
      break;
    }
    case 2:  // circle
      leinwand.setBrushStyle(gefuellt == 1 ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
      leinwand.ellipse(runden(x - a / 2), runden(y - a / 2), runden(x + a / 2), runden(y + a / 2));
      break;
    default:
      break;
  }
}

}  // namespace kv::render

namespace kv::render::mass {

using namespace kv::global;
using platform::Point;

int32_t runden(double wert) {
  // NaN is unequal to itself. It has to be caught first, since it would pass both range tests and
  // its conversion to an integer is undefined.
  if (!(wert == wert)) return 0;
  // Held well inside the 32-bit range so that sums of pixel values stay valid.
  constexpr double grenze = 1e9;
  if (wert >= grenze) return int32_t(grenze);
  if (wert <= -grenze) return -int32_t(grenze);
  return static_cast<int32_t>(std::nearbyint(wert));
}

// Pixel rows grow downwards, hence the negated sine: 90 degrees gives (0, -1), a step up the
// screen.
Vektor richtung(double winkel) { return {core::cosinusgrad(float(winkel)), -core::sinusgrad(float(winkel))}; }

double richtungswinkel(Vektor a, Vektor b) {
  if (a.x == b.x && a.y == b.y) return 0;
  const float dx = float(std::fabs(b.x - a.x));
  const float dy = float(std::fabs(b.y - a.y));
  float w;
  // A vertical line is settled here because the quotient below would divide by zero.
  if (dx == 0)
    w = b.y < a.y ? 90.0f : 270.0f;
  else
    w = float(std::atan(double(dy) / double(dx)) * (180.0 / std::numbers::pi));
  // The arc tangent of the absolute differences gives only the angle within a quadrant; the signs
  // place it. From (0, 0) to (-10, 10) it is 45 and becomes 225, down to the left.
  if (b.x < a.x && b.y < a.y)
    w = 180.0f - w;
  else if (b.x < a.x && b.y > a.y)
    w = w + 180.0f;
  else if (b.x > a.x && b.y > a.y)
    w = 360.0f - w;
  // A horizontal line matches none of the quadrant cases, so one running left would otherwise keep
  // the 0 of one running right.
  if (dy == 0 && b.x < a.x) w = 180.0f;
  if (!std::isfinite(w)) return 0;
  return w;
}

double abstand(Vektor a, Vektor b) { return std::hypot(b.x - a.x, b.y - a.y); }

int32_t blinkfarbe(int32_t farbe) { return Blinkphase == 1 ? 0xFFFFFF : farbe; }

namespace {

int32_t stiftpixel(uint8_t stift) { return Stiftanzeige == 1 ? Stiftpixelbreite[stift] : 1; }

}  // namespace

// Lengths are divided by zoom, so 3 at zoom 0.25 becomes 12 pixels; zoom must not be 0. The pen
// widths come from a table of pixel widths and are not divided.
Masspixel masspixel(uint8_t stift, double zoom) {
  Masspixel m;
  m.A = float(Pfeilgroesse2 / zoom);
  m.UM = float(Massueberstand2 / zoom);
  m.UH = float(Hilfsueberstand2 / zoom);
  m.LH = float(Hilfslaenge2 / zoom);
  m.wM = stiftpixel(stift);
  m.wH = stiftpixel(Hilfsstift2);
  m.wB = stiftpixel(Pfeilstift2);
  return m;
}

int32_t stiftbreitegerundet(uint8_t stift, double zoom) {
  if (Stiftanzeige != 1) return 1;
  // A width of half a pixel or less comes back as 0; no lower limit is applied here.
  return runden(Stiftbreite[stift] / zoom);
}

// In the blink phase the pen colour is left alone, so a white pen set by the caller stays white.
void begrenzungsstiftsetzen(platform::Canvas& leinwand, int32_t farbe, int32_t wB) {
  if (Stiftanzeige == 1) {
    leinwand.setPenWidth(wB);
  } else if (Blinkphase != 1 && Pfeilstift2 < Stiftfarbe.size()) {  // pens beyond the table keep the colour
    leinwand.setPenColor(platform::Color(Stiftfarbe[Pfeilstift2]));
  }
  leinwand.setBrushColor(platform::Color(farbe));
}

void strich(platform::Canvas& leinwand, Point a, Point b) {
  leinwand.moveTo(a.x, a.y);
  leinwand.lineTo(b.x, b.y);
}

void masslinie(platform::Canvas& leinwand, uint8_t stift, Point a, Point b, int32_t farbe) {
  // stift and farbe matter only for the styled line; the plain stroke uses the pen already set in
  // the canvas.
  if (Masslinienstil2 > 1)
    linienzeichnen(leinwand, int8_t(stift), a.x, a.y, b.x, b.y, Masslinienstil2, farbe);
  else
    strich(leinwand, a, b);
}

// ------------------------------------------------------------------ texts

int64_t festkomma(double wert) {
  if (!std::isfinite(wert)) return 0;
  // Clamping before scaling keeps the product at 9e18 at most, just inside 64 bits. 12.34567
  // becomes 123457.
  return int64_t(std::nearbyint(std::clamp(wert, -9e14, 9e14) * 10000));
}

std::string zahltext(int64_t n, uint8_t stellen, bool bruch) {
  if (bruch && !(Masseinheit < 5 || Dezimalanzeige == 1)) {
    std::string text;
    core::laengebruchtext(text, n);
    return text;
  }
  if (Keinenullen2 == 1) {
    long double wert = (long double)n;
    // The count is rounded to the wanted decimals first, as the general format would show all
    // four. With 2 decimals the step is 100: 123456 becomes 123500 and prints as 12.35.
    if (stellen <= 3) {
      const long double schritt = std::pow(10.0L, 4 - stellen);
      wert = std::nearbyint(wert / schritt) * schritt;
    }
    return core::zahlallgemein(wert / 10000);
  }
  if (stellen > 3) return {};  // format 4 arrives with a prepared text
  return core::zahlfest((long double)n / 10000, 15, stellen, '.');
}

double zahlaustext(const std::string& text) {
  long double wert = 0;
  if (core::zahlversuchen(text, wert) || core::zahlversuchen(text, wert, '.')) {
    // A number too large for double turns infinite here and is refused like unreadable text.
    if (std::isfinite(double(wert))) return double(wert);
  }
  throw core::Konvertierungsfehler("\"" + text + "\" ist keine gültige Gleitkommazahl");
}

void trennzeichenanpassen(std::string& text) {
  // The separator is found by formatting a sample number. Only the first foreign separator in the
  // text is replaced.
  const bool komma = core::zahlallgemein(9.9L).find('.') == std::string::npos;
  const char alt = komma ? '.' : ',';
  if (auto p = text.find(alt); p != std::string::npos) text[p] = komma ? ',' : '.';
}

// Format 7 becomes 2, for example. zahltext reads Masseinheit, so the number must be formatted
// after this call.
void zentimeterumstellen() {
  if (Masszahlformat > 4) {
    Masszahlformat = uint8_t(Masszahlformat - 5);
    Masseinheit = 2;
    Einheitenfaktor = 0.1;
  }
}

// The signs are independent of each other and can appear together: "50" with Vortext2 "ca.",
// ZeichenD and Zeichentilde gives "ca. D~50".
std::string praefixe(const std::string& text, bool radius, bool durchmesser, bool mitm) {
  // the text before the number, outermost first
  std::string t;
  if (!Vortext2.empty()) {
    t += Vortext2;
    t += ' ';
  }
  if (mitm && ZeichenM == 1) t += 'M';
  if (durchmesser && ZeichenDurchmesser == 1) t += "Ø";
  if (durchmesser && ZeichenD == 1) t += 'D';
  if (radius && ZeichenR == 1) t += 'R';
  if (Zeichentilde == 1) t += '~';
  t += text;
  return t;
}

std::string winkelzusatz(std::string text) {
  if (Gradzeichen == 1) text += "º";
  return text + " " + Nachtext2;
}

std::string nachtextbilden() {
  std::string t;
  if (Einheitanzeigen == 1 && Masszahlformat != 4) t = " " + Einheitentext;
  // With neither unit nor Nachtext2 a lone blank remains, which nachtextzeigen then suppresses.
  return t + " " + Nachtext2;
}

// The changed text still meets the condition, so a second call would add another "±"; call it once
// for each loaded dimension.
void toleranzregel() {
  if (Toleranzunten.empty() && Toleranzplusminus == 1 && !Toleranzoben.empty()) Toleranzoben = "±" + Toleranzoben;
}

bool toleranzhochgestellt() { return !Toleranzunten.empty() || Toleranznichthoch != 1; }

int32_t masstextfarbe(const platform::Canvas& leinwand, int32_t farbe, bool linear, uint8_t art) {
  const auto rolle = leinwand.role();
  const bool druck = rolle == platform::CanvasRole::Printer || rolle == platform::CanvasRole::PrintBand;
  // White as Editfarbe counts as no edit colour, and highlighting takes precedence over it.
  bool edit = Masstexteditiert == 1 && Editfarbe != 0xFFFFFF && Farbehervorgehoben == 0 &&
              (Editfarbedrucken == 1 || !druck);
  if (linear) edit = edit && Farbeausgegraut == 0 && !(art == core::bemStrecke && Kotendarstellung == 1);
  return edit ? Editfarbe : farbe;
}

int32_t schriftpixelhoehe(float mm, double zoom) {
  const double h = std::nearbyint(double(mm) * 1.38 / zoom);
  // The negated comparison also catches NaN. 2.5 mm at zoom 0.25 gives 13.8, thus 14 pixels.
  if (!(h >= 1)) return 1;
  // The cap comes before the conversion, so that an infinite height from zoom 0 stays convertible.
  return int32_t(std::min(h, 100000.0));
}

Masstextgruppe::Masstextgruppe(platform::Canvas& leinwand, float hoehemm, double zoom, double winkel)
    : leinwand_(leinwand), pixelhoehe_(schriftpixelhoehe(hoehemm, zoom)) {
  const uint8_t stil = Masstextstil;
  // The angle is passed in tenths of a degree, 30 degrees as 300. Nothing may change Schriftdaten
  // between this call and the font's creation below.
  core::logfontfuellen(pixelhoehe_, 0, runden(winkel * 10), (stil & 1) ? 1 : 0, (stil & 2) ? 1 : 0, (stil & 4) ? 1 : 0, 0,
                 Massschriftart2);
  schrift_ = platform::createFontIndirect(Schriftdaten);
  // The global handles are copies only; the destructor uses the members, so another group
  // overwriting the globals does not disturb its clean-up.
  Schrifthandle = schrift_;
  alt_ = leinwand_.selectFont(schrift_);
  Altschrifthandle = alt_;
  if (stil & 16) {
    leinwand_.setBrushStyle(platform::BrushStyle::Solid);
    leinwand_.setBrushColor(platform::Color(Masshintergrundfarbe));
    leinwand_.setBkColor(platform::Color(Masshintergrundfarbe));
    leinwand_.setBkMode(platform::BkMode::Opaque);
  } else {
    leinwand_.setBrushStyle(platform::BrushStyle::Clear);
    leinwand_.setBkMode(platform::BkMode::Transparent);
  }
}

Masstextgruppe::~Masstextgruppe() {
  // The previous font goes back first, because a font must not be deleted while it is selected.
  // Background mode and colours stay as the group set them.
  leinwand_.selectFont(alt_);
  platform::deleteFont(schrift_);
  leinwand_.setBrushStyle(platform::BrushStyle::Solid);
}

// Measured with whatever font is selected in the canvas, so it holds for this group only while its
// own font is the selected one.
int32_t Masstextgruppe::breite(const std::string& text) const { return leinwand_.textWidth(text); }

int32_t Masstextgruppe::hoehe(const std::string& text) const { return leinwand_.textHeight(text); }

void Masstextgruppe::ausgeben(Point p, const std::string& text, int32_t farbe) {
  leinwand_.setTextColor(platform::Color(farbe));
  leinwand_.textOut(p.x, p.y, text);
}

}  // namespace kv::render::mass
