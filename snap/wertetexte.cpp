/*
 * Turns measured lengths, angles and arc lengths into display text and measures how much room such
 * a text takes. The three text builders compute a value, scale it by 10000 into an integer through
 * festrunden and let dezimalform write it, adding prefixes and units themselves. Scale, units and
 * switches come from globals. textausdehnungmessen reads Eingabetext, so that has to be set before
 * it is called.
 */
#include "snap/wertetexte.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "core/bemassung.h"
#include "core/bemassungstext.h"  // Zeichenflaechenleinwand
#include "core/geometrie.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/canvas.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;

namespace {

bool imperial() { return Masseinheit >= 5 && Dezimalanzeige != 1; }

}  // namespace

int64_t festrunden(double wert) {
  // NaN is tested first since it fails both comparisons below and would reach the cast, which is
  // undefined for it. The limits lie just inside the 64-bit range and also catch the infinities.
  if (std::isnan(wert)) return 0;
  if (wert >= 9.2e18) return INT64_MAX;
  if (wert <= -9.2e18) return INT64_MIN;
  return int64_t(std::nearbyint(wert));  // the default rounding: ties to even
}

std::string dezimalform(int64_t wert, bool nurdezimal) {
  if (!nurdezimal && imperial()) {
    std::string text;
    core::laengebruchtext(text, wert);
    return text;
  }
  if (Masszahlformat <= 3) {
    const double teiler = std::pow(10.0, 4 - Masszahlformat);  // 10000 / 10^n
    // Rounds in fixed point by dividing, rounding and multiplying back. With format 2 the divisor
    // is 100, so 12345 (1.2345) becomes 123 and then 12300, shown as 1.23; the tie 12250 goes to
    // the even 122 and shows 1.22.
    wert = festrunden(double(festrunden(double(wert) / teiler)) * teiler);
  }
  return core::zahlallgemein((long double)wert / 10000.0L, 15);
}

void streckentextbilden(std::string& text, uint8_t art, double x1, double y1, double x2, double y2) {
  const double laenge = std::hypot(x2 - x1, y2 - y1) * Einheitenfaktor * Massstab;
  // the signs in front, outermost first, then the number
  text.clear();
  if (Zeichentilde != 0) text += '~';
  if (ZeichenM == 1) text += 'M';
  if ((art == 5 || art == 9) && ZeichenDurchmesser == 1) text += "Ø";
  if ((art == 5 || art == 9) && ZeichenD == 1) text += 'D';
  if ((art == 6 || art == 8) && ZeichenR == 1) text += 'R';
  text += dezimalform(festrunden(laenge * 10000.0));
  if (Einheitanzeigen == 1) {
    text += ' ';
    text += Einheitentext;
  }
}

void winkeltextbilden(std::string& text, double sx, double sy, double ax, double ay, double cx, double cy) {
  core::winkelberechnen(sx, sy, ax, ay, Messwinkel1);
  core::winkelberechnen(sx, sy, cx, cy, Messwinkel2);
  // Makes the second direction follow the first across zero: 350 and 10 become 350 and 370, which
  // gives an angle of 20 and a middle direction of 360. Messwinkel2 and Messwinkel3 can therefore
  // reach 360 or more.
  if (Messwinkel2 < Messwinkel1) Messwinkel2 += 360;
  Messwinkel3 = (Messwinkel1 + Messwinkel2) / 2;
  text.clear();
  if (Zeichentilde != 0) text += '~';
  // The true keeps the angle decimal in imperial units too, as it is not a length.
  text += dezimalform(festrunden((double(Messwinkel2) - double(Messwinkel1)) * 10000.0), true);
  if (Gradzeichen == 1) text += "º";
}

void bogenlaengetextbilden(std::string& text, double ax, double ay, double bx, double by, double cx, double cy,
                           double dx, double dy) {
  double mx = 0, my = 0;
  core::schnittpunktberechnen(ax, ay, bx, by, cx, cy, dx, dy, mx, my);
  float w1 = 0, w2 = 0;
  core::winkelberechnen(mx, my, ax, ay, w1);
  core::winkelberechnen(mx, my, cx, cy, w2);
  if (w2 < w1) w2 += 360;
  const double r = std::hypot(ax - mx, ay - my);
  Abstand = r;
  // The circumference is already in fixed point, so v needs no further factor of 10000. Radius 1
  // gives 62832, and a quarter turn with both scale factors at 1 gives 15708, shown as 1.5708 when
  // four decimals are kept.
  const double umfang = double(festrunden(r * 2 * std::numbers::pi * 10000.0));
  const int64_t v = festrunden((double(w2) - double(w1)) * umfang / 360.0 * Einheitenfaktor * Massstab);
  text.clear();
  if (Zeichentilde != 0) text += '~';
  text += dezimalform(v);
  if (Einheitanzeigen == 1) text += Einheitentext;
}

void textausdehnungmessen() {
  double h = std::nearbyint(core::pixellaenge(double(Masstexthoehe) * 1.57));
  // A height that is not finite has to go before the clamp, which lets NaN through to the integer
  // cast.
  if (!std::isfinite(h)) h = 0;
  platform::LogFont schrift;
  schrift.lfHeight = int16_t(std::clamp(h, -32768.0, 32767.0));
  schrift.lfFaceName = Massschriftart;
  platform::Canvas* leinwand = Zeichenflaechenleinwand;
  Textbreite = core::textmessung().breite(leinwand, schrift, Eingabetext);
  if (leinwand) {
    const platform::FontHandle neu = platform::createFontIndirect(schrift);
    const platform::FontHandle alt = leinwand->selectFont(neu);
    if (core::textmessung().textfarbe) core::textmessung().textfarbe(leinwand, Objektfarbe);
    Texthoehe = leinwand->textHeight(Eingabetext);
    // The previous font is selected back before the new one is deleted, so the canvas never holds
    // a deleted font.
    leinwand->selectFont(alt);
    platform::deleteFont(neu);
  } else {
    Texthoehe = schrift.lfHeight;
  }
  Letztetextbreite = Textbreite;
  Letztetexthoehe = Texthoehe;
}

}  // namespace kv::snap
