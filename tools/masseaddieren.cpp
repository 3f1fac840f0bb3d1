// Adding dimensions (code 316, "Maße addieren"): dimensions picked one by one
// or caught by a frame are marked and their values summed in the measuring
// panel's read-out "Gesamtmaß:". Nothing is created.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/zahlformat.h"
#include "edit/anwaehlen.h"
#include "edit/fenstermarkieren.h"
#include "edit/markieren.h"
#include "platform/canvas.h"
#include "snap/fangen.h"
#include "snap/wertetexte.h"
#include "tools/messflaechen.h"
#include "tools/messgemeinsam.h"

namespace kv::tools {

using namespace kv::global;

namespace {

void objektneuzeichnen(int32_t i) {
  const auto& f = core::hauptfenster().objektzeichnen;
  if (f) f(i, 0);
}

// The second stage's figure for the anchor: the cross-hair and, while a frame
// may be dragged, the rectangle from P1 to the anchor.
void zweitestufezeichnen() {
  // a world anchor may lie left of or above the origin
  if (!ankergesetzt()) return;
  // The anchor is kept in world units and turned into pixels at each call, so the second, erasing
  // call hits the same pixels only while the view is unchanged.
  const double ax = messen::pixelx(Ankerx), ay = messen::pixely(Ankery);
  if (const auto& f = core::hauptfenster().fadenkreuzzeichnen) f(ax, ay);
  // Summenrahmen is 1 only after a first click that hit nothing; otherwise the figure is the
  // cross-hair alone.
  if (Summenrahmen != 1) return;
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  const int32_t x1 = messen::ganz(messen::pixelx(Messpunktx)), y1 = messen::ganz(messen::pixely(Messpunkty)), x2 = messen::ganz(ax), y2 = messen::ganz(ay);
  const platform::Point p[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  c->polyline(p, 5);
}

// The read-out text is the only store of the running total: summelesen parses back what this
// wrote, so both must agree on the number format.
std::string summentext(double wert) { return core::zahlallgemein((long double)wert); }

// The total as the read-out shows it; 0 for a text that is no number.
double summelesen() {
  long double w = 0;
  if (!core::zahlversuchen(summenanzeige(), w) || !std::isfinite(double(w))) return 0;
  return double(w);
}

// Rounds to the given number of decimals: 12.3456 with 2 becomes 1234.56, then 1235, then 12.35. A
// result that is not finite gives the input back.
double zahlrunden(double wert, int stellen) {
  const double f = std::pow(10.0, stellen);
  const double r = double(snap::festrunden(wert * f)) / f;
  return std::isfinite(r) ? r : wert;
}

}  // namespace

// Returns a reference, so assigning to it changes the read-out itself; without a main window a
// static string takes its place.
std::string& summenanzeige() {
  static std::string ohnefenster = "0";
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return ohnefenster;
  return (*el)("Masanzeige").Text;
}

// Gets the value one dimension adds to the total. False means it must not be counted: index out of
// range, another object type, an angle, a kind from bemKote up, or a result that is not finite.
bool bemassungswert(int32_t i, double& wert) {
  wert = 0;
  if (i < 1 || i > core::Objektanzahl || core::holeobjektart(i) != core::artBemassung) return false;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  uint8_t art = 0;
  core::holebemassung(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
  if (art == 0 || art == core::bemWinkel || art >= core::bemKote) return false;

  const uint8_t ebene = core::holeebene(i);
  // The scale of the object's layer applies; a layer beyond the table or an entry of 0 falls back
  // to Massstab.
  double s = ebene < Planteilmassstab.size() ? Planteilmassstab[ebene] : 0;
  if (s == 0) s = Massstab;

  double g = 0;
  // The comparisons rely on the numeric order of the kinds: up to bemRadius points 3 and 4 span
  // the length, up to bemPfeilDurchmesser points 1 and 2 do.
  if (art <= core::bemRadius) {
    g = std::hypot(x4 - x3, y4 - y3);
  } else if (art <= core::bemPfeilDurchmesser) {
    g = std::hypot(x2 - x1, y2 - y1);
  } else {  // arc length
    double cx = 0, cy = 0;
    core::schnittpunktberechnen(x1, y1, x2, y2, x3, y3, x4, y4, cx, cy);
    // A centre of exactly 0,0 is taken as no intersection; the midpoint of points 1 and 3 then
    // serves, which is the centre of a half circle.
    if (cx == 0 && cy == 0) {
      cx = (x1 + x3) / 2;
      cy = (y1 + y3) / 2;
    }
    float a1 = 0, a2 = 0;
    core::winkelberechnen(cx, cy, x1, y1, a1);
    core::winkelberechnen(cx, cy, x3, y3, a2);
    double w1 = a1, w2 = a2;
    // Keeps the sweep positive across 0 degrees: from 350 to 20 gives 380 - 350 = 30 degrees, at
    // radius 1000 a length of about 523.6.
    if (w2 < w1) w2 += 360;
    g = (w2 - w1) * 2 * std::numbers::pi * std::hypot(x1 - cx, y1 - cy) / 360;
  }

  // A finite number in Eingabetext takes precedence over the length measured from the points.
  long double text = 0;
  if (!Eingabetext.empty() && core::zahlversuchen(Eingabetext, text) && std::isfinite(double(text))) {
    wert = double(text);
    if (Masszahlformat == 4) {
      // The measured length tells the text's unit: at 2.5 m a text of 250 exceeds 2.5 * 50 = 125
      // and becomes 2.5, while 2.51 stays.
      const double meter = art == core::bemBogenlaenge ? g * Einheitenfaktor * s : s * g / 1000;
      if (meter * 50 < wert) wert /= 100;  // the text was in centimetres
      if (Toleranzoben == "5") wert += 0.005;
    }
  } else {
    // no value text, or one that is no number: the measured length counts
    wert = g * Einheitenfaktor * s;
    // Up to 3 the format is also the number of decimals; higher formats leave the measured value
    // unrounded.
    if (Masszahlformat <= 3) wert = zahlrunden(wert, Masszahlformat);
  }
  return std::isfinite(wert);
}

// Takes the frame's corners in pixels. Marked dimensions without a usable value are redrawn but
// not counted in gezaehlt.
double bemassungenimrahmensummieren(double x1, double y1, double x2, double y2, int32_t& gezaehlt) {
  edit::bemassungenimfenstermarkieren(x1, y1, x2, y2);
  double summe = 0;
  gezaehlt = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (core::holemarkierung(i) != 1 || core::holeobjektart(i) != core::artBemassung) continue;
    aktuellesObjekt = i;
    double wert = 0;
    if (bemassungswert(i, wert)) {
      summe += wert;
      ++gezaehlt;
    }
    objektneuzeichnen(i);
  }
  return summe;
}

void masseaddieren_beenden() {
  core::markierungaufheben();
  Rahmensichtbar = 0;
  if (const auto& f = core::hauptfenster().figurzeichnen) f();
}

void masseaddieren_klick(int stufe, int32_t X, int32_t Y) {
  switch (stufe) {
    case 1: {
      core::markierungaufheben();
      if (edit::rahmenloeschen) edit::rahmenloeschen();
      int32_t i = 0;
      edit::objektanwaehlen(X, Y, i);
      aktuellesObjekt = i;
      if (i == 0) {
        Summenrahmen = 1;  // stage 2: a frame may follow
        return;
      }
      double wert = 0;
      if (core::holeobjektart(i) == core::artBemassung && bemassungswert(i, wert)) {
        summenanzeige() = summentext(wert);
        core::setzemarkierung(i, 1);
        objektneuzeichnen(i);
      } else {
        // A hit that yields no value starts no sum: the stages are reset and the object loses its
        // mark.
        stufenzuruecksetzen();
        core::setzemarkierung(i, 0);
        objektneuzeichnen(i);
      }
      return;
    }
    case 2: {
      // the cross-hair goes before the picked entry is drawn over it
      zweitestufezeichnen();
      ankerloeschen();
      int32_t i = 0;
      edit::objektanwaehlen(X, Y, i);
      if (i == 0) return;
      aktuellesObjekt = i;
      double wert = 0;
      if (core::holeobjektart(i) != core::artBemassung || !bemassungswert(i, wert)) return;
      const double summe = summelesen();
      // The mark as it stands after the pick sets the sign: with a total of 12.5 and a value of
      // 2.5, marked gives 15, unmarked 10.
      summenanzeige() = summentext(core::holemarkierung(i) == 1 ? summe + wert : summe - wert);
      objektneuzeichnen(i);
      return;
    }
    case 3: {
      // Must run before the anchor is cleared and Summenrahmen drops to 0, since the figure is
      // drawn from both and would otherwise stay on screen.
      zweitestufezeichnen();
      stufenzuruecksetzen();
      ankerloeschen();
      if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
      int32_t gezaehlt = 0;
      const double summe = bemassungenimrahmensummieren(messen::pixelx(Messpunktx), messen::pixely(Messpunkty), messen::pixelx(Anfangspunktx),
                                                        messen::pixely(Anfangspunkty), gezaehlt);
      summenanzeige() = summentext(gezaehlt > 0 ? summe : 0);
      // A positive sum leads back to stage 2, where single picks can still add or subtract.
      if (gezaehlt > 0 && summe > 0) {
        Klick1 = 0;
        Klick2 = 1;
      }
      Summenrahmen = 0;
      return;
    }
    default:
      return;
  }
}

void masseaddieren_bewegung(int stufe, int32_t X, int32_t Y) {
  // Moving before the first click sets the total back to 0, so each new sum starts empty.
  if (stufe == 1) {
    Summenrahmen = 0;
    std::string& anzeige = summenanzeige();
    if (anzeige != "0") anzeige = '0';
  } else if (stufe == 2) {
    Mausbewegt = 1;
    if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Anfangspunktx, Anfangspunkty);
    Anfangspunktx = weltx(Anfangspunktx);
    Anfangspunkty = welty(Anfangspunkty);
    // Erases the figure at the old anchor; the call after ankersetzen draws it at the new one.
    zweitestufezeichnen();
    ankersetzen(Anfangspunktx, Anfangspunkty);
    zweitestufezeichnen();
    if (const auto& f = core::hauptfenster().koordinaten) f();
  }
}

void masseaddieren_gummiband(int stufe) {
  if (stufe == 2) zweitestufezeichnen();
}

}  // namespace kv::tools
