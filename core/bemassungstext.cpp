#include "core/bemassungstext.h"

#include <algorithm>
#include <cmath>

#include "core/bemassung.h"
#include "core/benutzereinheiten.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/zahlformat.h"
#include "core/markierung.h"
#include "core/sichttransformation.h"
#include "platform/canvas.h"
#include "core/schrift.h"
#include "core/trigonometrie.h"

namespace kv::core {

using namespace kv::global;

namespace {

// Drawing-area pixels (no origin subtracted).
struct Punkt {
  double x = 0, y = 0;
};
Punkt operator+(Punkt a, Punkt b) { return {a.x + b.x, a.y + b.y}; }
Punkt operator-(Punkt a, Punkt b) { return {a.x - b.x, a.y - b.y}; }
Punkt operator*(Punkt a, double k) { return {a.x * k, a.y * k}; }

Punkt pixel(double x, double y) { return {std::nearbyint(pixellaenge(x)), std::nearbyint(pixellaenge(y))}; }

// The unit vector of a direction on the screen (y downwards).
Punkt richtung(double winkel) {
  return {core::cosinusgrad(float(winkel)), -core::sinusgrad(float(winkel))};
}

double laenge(Punkt a, Punkt b) { return std::hypot(b.x - a.x, b.y - a.y); }

double winkelvon(Punkt a, Punkt b) {
  float w = 0;
  winkelberechnen(a.x, a.y, b.x, b.y, w);
  return w;
}

void erweitern(Punkt p) { core::grenzenerweitern(weltlaenge(p.x), weltlaenge(p.y)); }

// The decimal separator of the number in `text` becomes the user's.
void trennzeichenanpassen(std::string& text) {
  const char trenner = dezimaltrennzeichen();
  const char anderes = trenner == ',' ? '.' : ',';
  if (auto p = text.find(anderes); p != std::string::npos) text[p] = trenner;
}

// Pixel height of a dimension font: millimetres * 1.38 / zoom, at least 1.
int32_t schrifthoehe(float mm) {
  double h = std::nearbyint(pixellaenge(double(mm) * 1.38));
  if (!(h >= 1)) h = 1;
  return int32_t(std::min(h, 1e6));
}

struct Textmass {
  double breite = 0, hoehe = 0;
};

// Width and height of `text` in the dimension font of the given pixel height
// and direction, measured on the drawing area's canvas; without a canvas the
// height is the font's character height.
Textmass textmessen(const std::string& text, int32_t hoehe, double winkel) {
  const uint8_t stil = Masstextstil;
  const uint8_t beschaeftigt = Beschaeftigt;  // the font description clears it; a running job keeps it
  core::logfontfuellen(hoehe, 0, int32_t(std::nearbyint(winkel * 10)), (stil & 1) ? 1 : 0, (stil & 2) ? 1 : 0,
                         (stil & 4) ? 1 : 0, 0, Massschriftart2);
  Beschaeftigt = beschaeftigt;
  const platform::LogFont schrift = Schriftdaten;
  platform::Canvas* leinwand = Zeichenflaechenleinwand;
  Textmass m;
  m.breite = core::textmessung().breite(leinwand, schrift, text);
  if (leinwand) {
    const platform::FontHandle neu = platform::createFontIndirect(schrift);
    const platform::FontHandle alt = leinwand->selectFont(neu);
    m.hoehe = leinwand->textHeight(text);
    leinwand->selectFont(alt);
    platform::deleteFont(neu);
  } else {
    m.hoehe = hoehe;
  }
  return m;
}

// A manual text position in pixels, when there is one.
bool manuellertext(Punkt& p) {
  if (Masstextpositionx == 0 && Masstextpositiony == 0) return false;
  p = {pixellaenge(Masstextpositionx + Bildursprungx), pixellaenge(Masstextpositiony + Bildursprungy)};
  return true;
}

// A text box from its corner c in reading direction u (n: towards its top).
struct Box {
  Punkt ecke[4];
};
Box textbox(Punkt c, Punkt u, Punkt n, const Textmass& m) {
  Box b;
  b.ecke[0] = c;
  b.ecke[1] = c + u * (1.1 * m.breite);
  b.ecke[2] = b.ecke[1] - n * (1.1 * m.hoehe);
  b.ecke[3] = c - n * (1.1 * m.hoehe);
  return b;
}

// Fixed-point count (value * 10000) of a length, held inside the 64-bit range.
int64_t festkomma(double wert) {
  if (!std::isfinite(wert)) return 0;
  return int64_t(std::nearbyint(std::clamp(wert, -9e14, 9e14) * 10000));
}

// The decimal number text of a fixed-point count for `stellen` decimals (0..3;
// other values keep four): shortest form or, with `festestellen`, exactly that
// many decimals.
std::string dezimaltext(int64_t n, uint8_t stellen, bool festestellen) {
  long double wert = (long double)n;
  if (stellen <= 3) {
    const long double schritt = std::pow(10.0L, 4 - stellen);
    wert = std::nearbyint(wert / schritt) * schritt;
  }
  wert /= 10000;
  if (festestellen && stellen <= 3) return zahlfest(wert, 15, stellen);
  return zahlallgemein(wert);
}

bool metrisch() { return Masseinheit < 5 || Dezimalanzeige == 1; }

// Text box of a linear dimension (types 1 to 6, 14).
struct Linearbox {
  Box box;
  Punkt ecke;            // the text corner
  bool daneben = false;  // the text stands beside the line (no room)
  double r = 0;          // terminator size in pixels
};

Linearbox lineartextbox(uint8_t art, double x1, double y1, double x2, double y2) {
  const Punkt p1 = pixel(x1, y1), p2 = pixel(x2, y2);
  const std::string text = bemassungsmesstext(art, x1, y1, x2, y2);
  const int32_t h0 = schrifthoehe(Masstexthoehe2);
  const double a0 = winkelvon(p1, p2);
  const bool gedreht = a0 > 90 && a0 < 271;  // never upside down
  double a = gedreht ? a0 + 180 : a0;
  if (a >= 360) a -= 360;
  const Textmass m = textmessen(text, h0, a);
  const Punkt u = richtung(a), n = richtung(a + 90);
  const Punkt mitte = (p1 + p2) * 0.5;
  const double D = laenge(p1, p2);

  Linearbox l;
  l.r = pixellaenge(double(Pfeilgroesse2));
  const double r = l.r;
  const double verschiebung = std::nearbyint(Massversatz);
  const bool pfeile = Masspfeilart2 == 0;
  const bool passtnicht = pfeile ? m.breite >= D - 3 * r : m.breite >= D - 1.5 * r;
  l.daneben = Platzmangelrechts2 && verschiebung == 0 && passtnicht;
  Punkt s;
  if (!l.daneben)
    s = mitte - u * (m.breite / 2 - verschiebung);
  else if (art == bemRadius && gedreht)
    s = mitte - u * ((D + 2 * r + 2 * m.breite) / 2);
  else if (Masszahlposition2 == 1)
    s = mitte + u * ((pfeile ? D + 4 * r + 3 : D + 2 * r + 3) / 2);
  else
    s = mitte + u * ((D + 3) / 2);

  Punkt c;
  if (!manuellertext(c)) {
    if (Masszahlposition2 == 1)
      c = s + n * (0.5 * m.hoehe);
    else if (Masszahlposition2 == 2)
      c = s - n * (0.1 * m.hoehe);
    else
      c = s + n * (1.1 * m.hoehe);
  }
  l.ecke = c;
  l.box = textbox(c, u, n, m);
  return l;
}

// Level mark: its point F, the corners of the triangle (or of the triangle
// a cross-hair of the same size would have) and the text box.
struct Kotenbox {
  Punkt f, k1, k2;
  double rho = 0;  // cross-hair radius in pixels
  Box box;
};

Kotenbox kotentextbox(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  Kotenbox k;
  const Punkt p3 = pixel(x3, y3), p4 = pixel(x4, y4);
  k.f = {p4.x, p3.y};
  const double sigma = winkelvon(k.f, p4) <= 180 ? 90 : 270;
  const bool fadenkreuz = Kotendarstellung == 1;
  double p = Massymbolgroesse / 2;
  if (Massymbolgroesse == 0) p = fadenkreuz ? 3 : 2;
  if (fadenkreuz) p = p * 2 / 3;
  p = pixellaenge(p);
  k.rho = p;
  const Punkt basis = k.f + richtung(sigma) * (std::sqrt(3.0) * p);
  k.k1 = basis + richtung(sigma + 90) * p;
  k.k2 = basis + richtung(sigma - 90) * p;

  std::string nachtext;
  const std::string text = kotenmesstext(x1, y1, x2, y2, nachtext);
  const int32_t h0 = schrifthoehe(Masstexthoehe2);
  Textmass m = textmessen(text, h0, 0);
  m.breite += textmessen(nachtext, h0, 0).breite;

  Punkt c;
  if (!manuellertext(c)) {
    if (p4.y > p3.y)
      c = fadenkreuz ? Punkt{k.f.x, k.f.y + 0.1 * m.hoehe} : Punkt{k.k2.x, k.k2.y + 0.1 * m.hoehe};
    else
      c = {k.k1.x, k.k1.y - 1.1 * m.hoehe};
  }
  k.box = textbox(c, {1, 0}, {0, -1}, m);
  return k;
}

void boxerweitern(const Box& b) {
  for (const Punkt& p : b.ecke) erweitern(p);
}

// Points of an arc about c every degree from a1 to a2 (a2 raised above a1).
void bogenerweitern(Punkt c, double radius, double a1, double a2) {
  if (!std::isfinite(radius) || !std::isfinite(a1) || !std::isfinite(a2)) return;
  if (a2 < a1) a2 += 360;
  for (double a = a1; a < a2; a += 1) erweitern(c + richtung(a) * radius);
  erweitern(c + richtung(a2) * radius);
}

}  // namespace

std::string bemassungsmesstext(uint8_t art, double x1, double y1, double x2, double y2) {
  std::string text;
  if (!Eingabetext.empty()) {
    text = Eingabetext;
  } else {
    const int64_t n = festkomma(std::hypot(x2 - x1, y2 - y1) * Einheitenfaktor * Massstab);
    if (metrisch())
      text = dezimaltext(n, Masszahlformat, false);
    else
      laengebruchtext(text, n);
    const bool radius = art == bemRadius || art == bemPfeilRadius;
    const bool durchmesser = art == bemDurchmesser || art == bemPfeilDurchmesser;
    if (radius && ZeichenR) text = "R" + text;
    if (durchmesser && ZeichenD) text = "D" + text;
    if (durchmesser && ZeichenDurchmesser) text = "Ø" + text;
    if (ZeichenM) text = "M" + text;
    if (Zeichentilde) text = "~" + text;
  }
  if (Einheitanzeigen) text += " " + Einheitentext;
  text += Toleranzoben;
  return text;
}

std::string kotenmesstext(double x1, double y1, double x2, double y2, std::string& nachtext) {
  const bool architekt = Masszahlformat == 4;
  if (Masszahlformat > 4) {  // centimetres
    Masszahlformat = uint8_t(Masszahlformat - 5);
    Einheitenfaktor = 0.1;
    Masseinheit = 2;
  }
  const uint8_t stellen = Masszahlformat;
  const bool editiert = !Eingabetext.empty();

  std::string zahl;
  double wert = 0;
  bool hatwert = true;
  if (editiert) {
    zahl = Eingabetext;
    if (zahl[0] == '+' || zahl[0] == '-') zahl.erase(0, 1);
    try {
      wert = zahlauslesen(zahl);
    } catch (const Konvertierungsfehler&) {
      hatwert = false;  // measured as it stands
    }
  } else {
    wert = std::hypot(x2 - x1, y2 - y1) * Einheitenfaktor * Massstab;
  }
  if (hatwert && stellen <= 3) {
    const int64_t n = festkomma(wert);
    if (metrisch())
      zahl = dezimaltext(n, stellen, Keinenullen2 == 0);
    else
      laengebruchtext(zahl, n);
  } else if (hatwert && !editiert) {
    zahl = zahlallgemein(wert);
  }

  std::string text;
  if (y2 > y1) {
    text = "-" + zahl;
  } else if (y2 < y1) {
    text = "+" + zahl;
  } else if (editiert && stellen <= 3 && !architekt) {
    static const char* const null[4] = {"±0", "±0.0", "±0.00", "±0.000"};
    text = null[stellen];
  } else {
    text = "±0.00";
  }
  trennzeichenanpassen(text);
  if (!Vortext2.empty()) text = Vortext2 + " " + text;

  nachtext.clear();
  if (Einheitanzeigen && !architekt) nachtext = " " + Einheitentext;
  nachtext += " " + Nachtext2;
  return text;
}

std::string winkelmesstext(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!Eingabetext.empty()) return Eingabetext;
  float w1 = 0, w2 = 0;
  winkelberechnen(x1, y1, x2, y2, w1);
  winkelberechnen(x1, y1, x3, y3, w2);
  double a1 = w1, a2 = w2;
  double d = std::nearbyint(std::fabs(a2 - a1) * 10000) / 10000;
  if (d > 180 && a2 < a1) {
    a2 += 360;
    d = std::nearbyint((a2 - a1) * 10000) / 10000;
  }
  std::string text = " " + dezimaltext(festkomma(d), Masszahlformat <= 3 ? Masszahlformat : 2, false) + " ";
  if (Gradzeichen) text += "º";
  if (Zeichentilde) text = "~" + text;
  return text;
}

void bemassunggrenzenerweitern(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4) {
  if (!zoomgueltig()) return;
  const Punkt p1 = pixel(x1, y1), p2 = pixel(x2, y2), p3 = pixel(x3, y3), p4 = pixel(x4, y4);
  const Linearbox l = lineartextbox(art, x1, y1, x2, y2);

  if (art == bemRadius) {
    erweitern(p1);
    erweitern(p2);
  }
  const double d = laenge(p1, p2);
  const Punkt v = d > 0 ? (p2 - p1) * (1 / d) : Punkt{1, 0};
  const double ueberstand = pixellaenge(double(Massueberstand2));
  if (art == bemRadius && l.daneben) {
    erweitern(p1);
    erweitern(p2 + v * (2 * l.r));
    erweitern(l.ecke);
  } else if (ueberstand > 0) {
    erweitern(p1 - v * ueberstand);
    erweitern(p2 + v * ueberstand);
  } else {
    erweitern(p1);
    erweitern(p2);
  }
  boxerweitern(l.box);

  // Extension lines, from beyond the dimension line towards the measured points.
  const double hue = pixellaenge(double(Hilfsueberstand2));
  const double hl = pixellaenge(double(Hilfslaenge2));
  for (auto [e, q] : {std::pair{p1, p3}, std::pair{p2, p4}}) {
    if (e.x == q.x && e.y == q.y) continue;
    const Punkt richtungweg = (e - q) * (1 / laenge(q, e));
    erweitern(e + richtungweg * hue);
    erweitern(hl >= 0 ? e - richtungweg * hl : q);
  }
}

void kotenbemassunggrenzenerweitern(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4) {
  (void)art;  // both level types cover the same area
  if (!zoomgueltig()) return;
  // The centimetre formats change the unit settings for the text; they are
  // given back afterwards.
  const uint8_t format = Masszahlformat, einheit = Masseinheit;
  const double faktor = Einheitenfaktor;
  const Kotenbox k = kotentextbox(x1, y1, x2, y2, x3, y3, x4, y4);
  Masszahlformat = format;
  Masseinheit = einheit;
  Einheitenfaktor = faktor;

  if (Kotendarstellung == 1) {
    const double arm = 1.5 * k.rho;
    erweitern({k.f.x - arm, k.f.y});
    erweitern({k.f.x + arm, k.f.y});
    erweitern({k.f.x, k.f.y - arm});
    erweitern({k.f.x, k.f.y + arm});
  } else {
    erweitern(pixel(x3, y3));  // reference line
    erweitern(k.f);
    erweitern(k.k1);
    erweitern(k.k2);
  }
  boxerweitern(k.box);
}

void winkelbemassunggrenzenerweitern(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4) {
  (void)y4;
  if (!zoomgueltig()) return;
  const Punkt p1 = pixel(x1, y1), p2 = pixel(x2, y2), p3 = pixel(x3, y3);
  Punkt v;  // the vertex is the stored text position
  if (!manuellertext(v)) v = p1;
  const double R = pixellaenge(x4);  // leg length
  if (!std::isfinite(R)) return;
  double a1 = winkelvon(p1, p2), a2 = winkelvon(p1, p3);
  if (a2 < a1) a2 += 360;

  erweitern(v);
  erweitern(v + richtung(a1) * R);
  erweitern(v + richtung(a2) * R);
  bogenerweitern(v, R / 2, a1, a2);

  // The text along the first leg, or along the second when that one is
  // horizontal and "waagerechte Maßzahl wenn möglich" is on.
  if (Waagerechtemasszahl == 1 && (a2 == 0 || a2 == 180 || a2 == 360 || a2 == 540) && a1 != 0 && a1 != 180)
    std::swap(a1, a2);
  const bool gedreht = (a1 >= 90 && a1 <= 270) || a1 >= 450;
  const double textwinkel = gedreht ? a1 + 180 : a1;
  const Textmass m = textmessen(winkelmesstext(x1, y1, x2, y2, x3, y3), schrifthoehe(Masstexthoehe2),
                                std::fmod(textwinkel, 360.0));
  Punkt k = v + richtung(a1) * std::nearbyint(0.6 * R);
  Punkt s;
  if (gedreht) {
    if (a2 < a1) k = k + richtung(a1 - 90) * m.hoehe;
    s = k + richtung(a1) * m.breite;
  } else {
    s = a2 > a1 ? k + richtung(a1 + 90) * m.hoehe : k;
  }
  boxerweitern(textbox(s, richtung(textwinkel), richtung(textwinkel + 90), m));
}

void bemassungstextrahmen(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4) {
  if (!zoomgueltig()) return;
  Box b;
  if (art == bemKote || art == bemKote2) {
    const uint8_t format = Masszahlformat, einheit = Masseinheit;
    const double faktor = Einheitenfaktor;
    b = kotentextbox(x1, y1, x2, y2, x3, y3, x4, y4).box;
    Masszahlformat = format;
    Masseinheit = einheit;
    Einheitenfaktor = faktor;
  } else {
    b = lineartextbox(art, x1, y1, x2, y2).box;
  }
  for (int k = 0; k < 5; ++k) {
    Punktx[k + 1] = weltlaenge(b.ecke[k % 4].x);
    Punkty[k + 1] = weltlaenge(b.ecke[k % 4].y);
  }
  Punktanzahl = 5;
}

void bemassungsgrenzenerweitern(int32_t i) {
  const int32_t slot = Objektindex[i];
  if (slot < 1 || slot > Massliste.kapazitaet() || Massliste[slot] == nullptr) return;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  uint8_t art;
  holebemassung(i, Bildursprungx, Bildursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
  auto punkt = [](double x, double y) { core::grenzenerweitern(x, y); };
  switch (art) {
    case bemPfeilStrecke:
      punkt((x1 + x2) / 2, (y1 + y2) / 2);
      punkt(x3, y3);
      punkt(x4, y4);
      break;
    case bemPfeilRadius:
    case bemPfeilDurchmesser:
      punkt(x2, y2);
      punkt(x3, y3);
      punkt(x4, y4);
      break;
    case bemKote:
    case bemKote2:
      punkt(x1, y1);
      kotenbemassunggrenzenerweitern(art, x1, y1, x2, y2, x3, y3, x4, y4);
      break;
    case bemWinkel:
      winkelbemassunggrenzenerweitern(x1, y1, x2, y2, x3, y3, x4, y4);
      break;
    case bemBogenlaenge: {
      double cx = 0, cy = 0;
      schnittpunktberechnen(x1, y1, x2, y2, x3, y3, x4, y4, cx, cy);
      if (cx == 0 && cy == 0) {  // parallel radial lines: the renderer's centre
        cx = (x1 + x3) / 2;
        cy = (y1 + y3) / 2;
      }
      float a1 = 0, a2 = 0;
      winkelberechnen(cx, cy, x1, y1, a1);
      winkelberechnen(cx, cy, x3, y3, a2);
      const double r = std::hypot(x4 - cx, y4 - cy);
      if (zoomgueltig()) bogenerweitern(Punkt{pixellaenge(cx), pixellaenge(cy)}, pixellaenge(r), a1, a2);
      punkt(x1, y1);
      punkt(x2, y2);
      punkt(x3, y3);
      punkt(x4, y4);
      break;
    }
    case bemWinkel2: {
      float a1 = 0, a2 = 0;
      winkelberechnen(x1, y1, x2, y2, a1);
      winkelberechnen(x1, y1, x3, y3, a2);
      const double r = std::hypot(x4 - x1, y4 - y1);
      if (zoomgueltig()) bogenerweitern(Punkt{pixellaenge(x1), pixellaenge(y1)}, pixellaenge(r), a1, a2);
      punkt(x1, y1);
      break;
    }
    default:
      bemassunggrenzenerweitern(art, x1, y1, x2, y2, x3, y3, x4, y4);
      break;
  }
}

}  // namespace kv::core
