#include "app/lineal.h"

#include <algorithm>
#include <cmath>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "core/trigonometrie.h"
#include "platform/rastercanvas.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using platform::Canvas;

namespace {

// Rounded to whole pixels at the drawing call, halves to even.
int32_t linealpixel(double v) {
  if (!(v > -1e9 && v < 1e9)) return v < 0 ? -1000000000 : 1000000000;
  return int32_t(std::nearbyint(v));
}

double dezimalrunden(double wert, int stellen) {
  const double f = std::pow(10.0, stellen);
  return std::nearbyint(wert * f) / f;
}

// Decimals that a step of the ruler needs (0.001 needs 3).
int stellenvon(double schritt) {
  if (!(schritt > 0) || schritt >= 1) return 0;
  return std::min(15, int(std::ceil(-std::log10(schritt) - 1e-6)));
}

// Length of the unit in millimetres (the imperial codes).
double einheitinmm(uint8_t einheit) {
  switch (einheit) {
    case 6:
      return 305;
    case 7:
      return 914;
    case 8:
      return 1609000;
    case 9:
      return 1852000;
    default:
      return 25.4;
  }
}

bool metrisch() { return Masseinheit < 5; }

constexpr int Hoechstschritte = 400;  // the scale loops stop at any rate

// The ticks of one spacing along a ruler: positions null + k * abstand from
// the first at or after pixel 0 up to `laenge`; `zeichnen` gets k and the position.
template <class F>
void teilung(double null, double abstand, double laenge, F zeichnen) {
  if (!(abstand > 0) || !std::isfinite(null)) return;
  const double erstes = std::ceil(-null / abstand);
  const double letztes = std::floor((laenge - null) / abstand);
  if (!(letztes >= erstes) || letztes - erstes > 1e6) return;
  for (double k = erstes; k <= letztes; ++k) {
    double pos = null + k * abstand;
    if (pos < 0) continue;
    zeichnen(k, pos);
  }
}

// The pixel of the zero of a ruler (the reference point); the ticks are
// counted from it both ways.
double nullposition(double versatz, int32_t ursprung, double bezug, double zoom) {
  return versatz - ursprung / zoom + bezug / zoom;
}

struct Schrift {
  Canvas& leinwand;
  platform::FontHandle neu, alt;
  Schrift(Canvas& c, const platform::LogFont& f) : leinwand(c), neu(platform::createFontIndirect(f)) {
    alt = leinwand.selectFont(neu);
  }
  ~Schrift() {
    leinwand.selectFont(alt);
    platform::deleteFont(neu);
  }
};

void linealgrund(Canvas& c, int32_t breite, int32_t hoehe) {
  platform::Pen stift;
  stift.color = platform::clBtnFace;
  c.setPen(stift);
  c.setBrush(platform::Brush{platform::rgb(238, 255, 255), platform::BrushStyle::Solid, nullptr});
  c.rectangle(0, 0, breite, hoehe);
  c.setPenColor(platform::clBlack);
}

void waagerechteslineal(Canvas& c, int32_t breite, int32_t hoehe, double versatz, const Linealskala& s) {
  linealgrund(c, breite, hoehe);
  const double null = nullposition(versatz, Bildursprungx, Bezugspunktx, Zoomfaktor);
  const int32_t unten = hoehe - 1;
  auto strich = [&](double pos, int32_t laenge) {
    const int32_t x = linealpixel(pos);
    c.moveTo(x, unten);
    c.lineTo(x, unten - laenge);
  };
  if (s.fein > 3) teilung(null, s.fein, breite, [&](double, double pos) { strich(pos, 4); });
  teilung(null, s.mittel, breite, [&](double, double pos) { strich(pos, 8); });
  platform::LogFont f;
  f.lfHeight = 14;
  f.lfWeight = platform::FW_NORMAL;
  f.lfFaceName = "Arial";
  Schrift schrift(c, f);
  teilung(null, s.haupt, breite, [&](double k, double pos) {
    strich(pos, 12);
    c.textOut(linealpixel(pos), hoehe - 23, linealbeschriftung(k * s.schritt, s.schritt, false));
  });
}

// A label of the vertical ruler: the text turned by 90 degrees, reading
// upwards from (x, y), its top towards the left, as a font with escapement
// 900 writes it. The small font is drawn four times as large and reduced,
// so that strokes thinner than a pixel (the foot of a "2") are not lost
// between the pixel centres; the cell is filled first when the background
// is opaque.
void senkrechtebeschriftung(Canvas& c, int32_t x, int32_t y, const platform::LogFont& f, const std::string& text) {
  constexpr int32_t Faktor = 4;
  const platform::Size klein = c.textExtent(text);
  if (klein.cx <= 0 || klein.cy <= 0 || klein.cx > 2000 || klein.cy > 200) return;
  platform::LogFont gross = f;
  gross.lfHeight = f.lfHeight * Faktor;
  gross.lfEscapement = gross.lfOrientation = 0;
  platform::Image bild(klein.cx * Faktor, klein.cy * Faktor);  // black; the text in white
  {
    platform::RasterCanvas leinwand(bild);
    leinwand.setBkMode(platform::BkMode::Transparent);
    leinwand.setTextColor(platform::clWhite);
    Schrift schrift(leinwand, gross);
    leinwand.textOut(0, 0, text);
  }
  const bool deckend = c.bkMode() == platform::BkMode::Opaque;
  const platform::Color tinte = c.textColor(), grund = c.bkColor();
  for (int32_t u = 0; u < klein.cx; ++u) {    // along the text
    for (int32_t v = 0; v < klein.cy; ++v) {  // across it, from its top
      int32_t gedeckt = 0;
      for (int32_t j = 0; j < Faktor; ++j)
        for (int32_t i = 0; i < Faktor; ++i) gedeckt += bild.pixel(u * Faktor + i, v * Faktor + j) != 0;
      // three eighths of the pixel covered make it ink
      if (gedeckt * 8 >= 3 * Faktor * Faktor)
        c.setPixel(x + v, y - 1 - u, tinte);
      else if (deckend)
        c.setPixel(x + v, y - 1 - u, grund);
    }
  }
}

void senkrechteslineal(Canvas& c, int32_t breite, int32_t hoehe, double versatz, const Linealskala& s) {
  linealgrund(c, breite, hoehe);
  const double null = nullposition(versatz, Bildursprungy, Bezugspunkty, Zoomfaktor);
  const int32_t rechts = breite - 1;
  auto strich = [&](double pos, int32_t laenge) {
    const int32_t y = linealpixel(pos);
    c.moveTo(rechts, y);
    c.lineTo(rechts - laenge, y);
  };
  if (s.fein > 3) teilung(null, s.fein, hoehe, [&](double, double pos) { strich(pos, 4); });
  teilung(null, s.mittel, hoehe, [&](double, double pos) { strich(pos, 8); });
  platform::LogFont klein = c.font();
  klein.lfHeight = 8;
  c.setFont(klein);
  platform::LogFont f;
  f.lfHeight = 12;
  f.lfWeight = platform::FW_NORMAL;
  f.lfEscapement = 900;
  f.lfOrientation = 900;
  f.lfFaceName = "Arial";
  Schrift schrift(c, f);
  teilung(null, s.haupt, hoehe, [&](double k, double pos) {
    strich(pos, 12);
    // the drawing's y axis points down, the ruler counts upwards
    senkrechtebeschriftung(c, breite - 23, linealpixel(pos), f, linealbeschriftung(-(k * s.schritt), s.schritt, true));
  });
}

}  // namespace

Linealskala linealskalaberechnen() {
  Linealskala s;
  double m = Linealmassstab == 1 ? Massstab : 1;
  if (!(m > 0) || !std::isfinite(m)) m = 1;
  if (!core::zoomgueltig()) return s;
  int n = 0;
  if (metrisch()) {
    s.fein = core::pixellaenge(0.0001) / m;
    s.schritt = Einheitenfaktor * 0.001;
    if (!(s.fein > 0) || !std::isfinite(s.fein)) return s;
    while (s.fein < 4 && n++ < Hoechstschritte) {
      s.fein *= 10;
      s.schritt *= 10;
    }
    s.haupt = 10 * s.fein;
    s.mittel = 5 * s.fein;
  } else if (Dezimalanzeige == 1) {
    s.haupt = core::pixellaenge(einheitinmm(Masseinheit)) / m / 10000;
    s.schritt = 0.0001;
    s.fein = s.haupt / 10;
    s.mittel = s.haupt / 2;
    if (!(s.fein > 0) || !std::isfinite(s.haupt)) return s;
    while (s.fein < 2 && n++ < Hoechstschritte) {
      s.haupt *= 10;
      s.schritt *= 10;
      s.fein *= 10;
      s.mittel *= 10;
    }
  } else {
    s.haupt = core::pixellaenge(einheitinmm(Masseinheit)) / m / 2048;
    s.schritt = 1.0 / 2048;
    s.fein = s.haupt / 16;
    s.mittel = s.haupt / 2;
    if (!(s.fein > 0) || !std::isfinite(s.haupt)) return s;
    const bool meilen = Masseinheit == 8 || Masseinheit == 9;
    while (s.haupt < 36 && n++ < Hoechstschritte) {
      const double f = meilen && s.schritt >= 1 ? 10 : 2;
      s.haupt *= f;
      s.schritt *= f;
      s.fein *= f;
      s.mittel *= f;
    }
  }
  s.gueltig = std::isfinite(s.haupt) && s.haupt > 0 && std::isfinite(s.schritt);
  return s;
}

std::string linealbeschriftung(double wert, double schritt, bool senkrecht) {
  if (std::fabs(wert) < 1e-7) wert = 0;
  if (metrisch()) {
    if (!senkrecht && schritt >= 1) return core::zahlallgemein(wert);
    // at least 2 (vertical 3) decimals, more when the step is finer
    const int stellen = std::max(senkrecht ? 3 : 2, stellenvon(schritt));
    return core::zahlallgemein(dezimalrunden(wert, stellen));
  }
  if (Dezimalanzeige == 1) return core::zahlallgemein(dezimalrunden(wert, std::max(3, stellenvon(schritt))));
  std::string text;
  const double fest = std::nearbyint(wert * 10000);
  core::laengebruchtext(text, int64_t(std::clamp(fest, -9e15, 9e15)));
  return text;
}

void linealausgabe(const Lineale& lineale) {
  if (Beschaeftigt != 0) return;
  try {
    const Linealskala s = linealskalaberechnen();
    if (!s.gueltig) return;
    Linealfeinteilung = s.fein;
    Linealmittelteilung = s.mittel;
    Linealhauptteilung = s.haupt;
    if (lineale.oben)
      waagerechteslineal(*lineale.oben, lineale.obenbreite, lineale.obenhoehe, lineale.obenversatz, s);
    if (lineale.links)
      senkrechteslineal(*lineale.links, lineale.linksbreite, lineale.linkshoehe, lineale.linksversatz, s);
  } catch (...) {
    // a ruler that cannot be drawn stays as it is
  }
}

void rasterausgabe(Canvas& ziel, int32_t breite, int32_t hoehe) {
  const double sx = core::pixellaenge(Rasterabstandx);
  const double sy = core::pixellaenge(Rasterabstandy);
  if (!(sx > 5) || !(sy > 5) || !std::isfinite(sx) || !std::isfinite(sy)) return;
  if (breite <= 0 || hoehe <= 0) return;
  // for the drawing only: the angle into -90..90
  float winkel = Rasterwinkel;
  if (!std::isfinite(winkel)) winkel = 0;
  if (winkel > 90) {
    winkel = std::fmod(winkel, 90.0f);
    if (winkel == 0) winkel = 90;
  } else if (winkel < -90) {
    winkel = std::fmod(winkel, 90.0f);
    if (winkel == 0) winkel = -90;
  }
  const double ox = core::pixelx(Bezugspunktvorgabex);
  const double oy = core::pixely(Bezugspunktvorgabey);
  if (!(std::fabs(ox) < 1e9 && std::fabs(oy) < 1e9)) return;
  ziel.setPenMode(platform::PenMode::Black);
  const platform::Color schwarz = platform::clBlack;
  if (winkel == 0) {
    // every dot strictly inside the area
    const double j0 = std::floor(-ox / sx) + 1, j1 = std::ceil((breite - ox) / sx) - 1;
    const double k0 = std::floor(-oy / sy) + 1, k1 = std::ceil((hoehe - oy) / sy) - 1;
    for (double k = k0; k <= k1; ++k) {
      const double y = oy + k * sy;
      if (!(y > 0 && y < hoehe)) continue;
      const int32_t py = linealpixel(y);
      for (double j = j0; j <= j1; ++j) {
        const double x = ox + j * sx;
        if (x > 0 && x < breite) ziel.setPixel(linealpixel(x), py, schwarz);
      }
    }
    return;
  }
  const double sn = core::sinusgrad(winkel), cs = core::cosinusgrad(winkel);
  // rows from below -height to 2 * height, columns from below -width; a row
  // ends at 2 * width or once the turned x has passed the width
  const double k0 = std::floor((-double(hoehe) - oy) / sy), k1 = std::floor((2.0 * hoehe - oy) / sy);
  const double j0 = std::floor((-double(breite) - ox) / sx), j1 = std::floor((2.0 * breite - ox) / sx);
  for (double k = k0; k <= k1; ++k) {
    const double dy = k * sy;  // y - oy
    for (double j = j0; j <= j1; ++j) {
      const double dx = j * sx;  // x - ox
      const double x = ox + dy * sn + dx * cs;
      const double y = oy + dy * cs - dx * sn;
      if (x > breite) break;
      const int32_t px = linealpixel(x), py = linealpixel(y);
      if (px >= 0 && px < breite && py >= 0 && py < hoehe) ziel.setPixel(px, py, schwarz);
    }
  }
}

// ---------------------------------------------------------------------------
// Grid dialog

namespace {

double rund4(double v) { return dezimalrunden(v, 4); }

// Drawing units to real-world lengths in the display unit.
double weltfaktor() {
  const double f = Einheitenfaktor * Massstab;
  return f > 0 && std::isfinite(f) ? f : 1;
}

}  // namespace

TRasterdialog::TRasterdialog() {
  Abstandx.Einstellung = {0.0001f, 1000000.0f, 4};
  Abstandy.Einstellung = {0.01f, 1000000.0f, 4};
  Winkel.Einstellung = {-180.0f, 180.0f, 2};
  Winkelschritt.Einstellung = {0.0f, 90.0f, 2};
}

void TRasterdialog::FormShow() {
  gesperrt_ = true;
  Geschlossen = false;
  OKfokus = true;
  Einheitx = Einheity = Einheitentext;
  Drehen = Rasterwinkel != 0;
  Winkel.setValue(Rasterwinkel);
  Winkel.Enabled = Drehen;
  Winkel.Color = Drehen ? platform::clWindow : platform::clBtnFace;
  if (Rasterfest == 1) {
    Abstandx.setValue(Rasterabstandx);
    Abstandy.setValue(Rasterabstandy);
    Massstababhaengig = false;
    Einheitx = Einheity = "mm";
  } else {
    Abstandx.setValue(Rasterabstandx * weltfaktor());
    Abstandy.setValue(Rasterabstandy * weltfaktor());
    Massstababhaengig = true;
  }
  Quadratisch = Rasterabstandx == Rasterabstandy;
  Abstandy.Enabled = !Quadratisch;
  Winkelraster = Winkelrasteraktiv == 1;
  Winkelschritt.setValue(Winkelrasterschritt);
  Winkelrasterimmer = global::Winkelrasterimmer == 1;
  Laengenraster = global::Laengenraster == 1;
  Winkelschritt.Enabled = WinkelrasterimmerEnabled = LaengenrasterEnabled = Winkelraster;
  gesperrt_ = false;
}

void TRasterdialog::MassstababhaengigClick() {
  if (gesperrt_) return;
  const double f = Massstababhaengig ? weltfaktor() : 1 / weltfaktor();
  if (!Quadratisch) Abstandy.setValue(rund4(Abstandy.Value() * f));
  Abstandx.setValue(rund4(Abstandx.Value() * f));
  AbstandxChange();
  Einheitx = Einheity = Massstababhaengig ? Einheitentext : std::string("mm");
}

void TRasterdialog::QuadratischClick() {
  if (gesperrt_) return;
  Abstandy.Enabled = !Quadratisch;
  if (Quadratisch) Abstandy.Text = Abstandx.Text;
}

void TRasterdialog::DrehenClick() {
  if (gesperrt_) return;
  Winkel.Enabled = Drehen;
  Winkel.Color = Drehen ? platform::clWindow : platform::clBtnFace;
  if (!Drehen) Winkel.Text = '0';
}

void TRasterdialog::WinkelrasterClick() {
  if (gesperrt_) return;
  Winkelschritt.Enabled = WinkelrasterimmerEnabled = LaengenrasterEnabled = Winkelraster;
}

void TRasterdialog::AbstandxChange() {
  if (gesperrt_) return;
  if (Quadratisch) Abstandy.Text = Abstandx.Text;
}

void TRasterdialog::feldpruefen(Rasterfeld& feld, double unten, double oben) {
  const core::Zahlfeldergebnis e = spineingabepruefen(feld.Text, feld.Einstellung, unten, oben);
  if (e.schreiben) feld.Text = e.text;
}

void TRasterdialog::WinkelExit() { feldpruefen(Winkel, -180, 180); }

void TRasterdialog::AbstandxExit() {
  feldpruefen(Abstandx, 0.00001, 1000000);
  AbstandxChange();
}

void TRasterdialog::AbstandyExit() { feldpruefen(Abstandy, 0.00001, 1000000); }

void TRasterdialog::Button1Click() {
  Rasterwinkel = Winkel.Value();
  const double f = Massstababhaengig ? weltfaktor() : 1;
  Rasterfest = Massstababhaengig ? 0 : 1;
  Rasterabstandx = Abstandx.Value() / f;
  Rasterabstandy = Quadratisch ? Rasterabstandx : Abstandy.Value() / f;
  if (Rasteranzeige == 1 && Figurzeichnen) Figurzeichnen();
  FormClose();
  Winkelrasteraktiv = Winkelraster ? 1 : 0;
  Winkelrasterschritt = Winkelschritt.Value();
  global::Winkelrasterimmer = Winkelrasterimmer ? 1 : 0;
  global::Laengenraster = Laengenraster ? 1 : 0;
  Winkelrasterorthogonal = 0;
  if (winkelrasterknopf) winkelrasterknopf(Winkelrasteraktiv == 1);
}

void TRasterdialog::FormClose() {
  Geschlossen = true;
  Bewegungssperre = 1;
}

}  // namespace kv::app
