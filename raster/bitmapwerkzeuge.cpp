#include "raster/bitmapwerkzeuge.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/anwaehlen.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "platform/rastercanvas.h"
#include "raster/bitmaprahmen.h"
#include "snap/fangen.h"
#include "core/sichttransformation.h"

namespace kv::raster {

using namespace kv::global;

namespace {

// The placement of the picked object, world values: P0 the first pixel's
// corner, P1 the end of the first row, P2 the end of the first column.
struct Lage {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Lage lage;

// The polygon's bounding box in pixels.
double boxlinks = 1e9, boxoben = 1e9, boxrechts = -1e9, boxunten = -1e9;

using core::weltx;
using core::welty;

const core::Hauptfensterdienste& fenster() { return core::hauptfenster(); }

void cursorclip(uint8_t wert) {
  if (const auto& f = fenster().cursorclip) f(wert);
}
void neuzeichnen() {
  if (const auto& f = fenster().figurzeichnen) f();
}
void koordinatenzeigen() {
  if (const auto& f = fenster().koordinaten) f();
}
void kreuz(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (const auto& f = fenster().fadenkreuzzeichnen) f(std::nearbyint(x), std::nearbyint(y));
}

// ---- drawing in XOR on the drawing area ----

int32_t bildschirm(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -1e6, 1e6)));
}

void linie(double x1, double y1, double x2, double y2) {
  platform::Canvas* c = tools::gummibandleinwand();
  if (!c) return;
  c->moveTo(bildschirm(x1), bildschirm(y1));
  c->lineTo(bildschirm(x2), bildschirm(y2));
}

void ellipse(double l, double o, double r, double u) {
  platform::Canvas* c = tools::gummibandleinwand();
  if (!c) return;
  c->ellipse(bildschirm(l), bildschirm(o), bildschirm(r), bildschirm(u));
}

// A reference point: a cross of ±10 pixels and a small circle.
void marke(double x, double y) {
  linie(x - 10, y, x + 10, y);
  linie(x, y - 10, x, y + 10);
  ellipse(x - 7, y - 7, x + 8, y + 8);
}

void polygonzug(double x, double y) {
  const size_t n = std::min<size_t>(core::Punktanzahl, Punktx5.size());
  if (n == 0) return;
  for (size_t k = 1; k < n; ++k) linie(Punktx5[k - 1], Punkty5[k - 1], Punktx5[k], Punkty5[k]);
  linie(Punktx5[n - 1], Punkty5[n - 1], x, y);
}

// The crop rectangle's two further corners: b on the row line of (ax, ay) at
// the column of (cx, cy), d on the column line of (ax, ay) at the row of (cx, cy).
void parallelogrammecken(double ax, double ay, double cx, double cy, double& bx, double& by, double& dx,
                         double& dy) {
  const double zx = lage.x1 - lage.x0, zy = lage.y1 - lage.y0;  // along a row
  const double sx = lage.x2 - lage.x0, sy = lage.y2 - lage.y0;  // along a column
  bx = by = dx = dy = 0;
  core::schnittpunktberechnen(ax, ay, ax + zx, ay + zy, cx, cy, cx + sx, cy + sy, bx, by);
  core::schnittpunktberechnen(ax, ay, ax + sx, ay + sy, cx, cy, cx + zx, cy + zy, dx, dy);
}

double ellmx = 0, ellmy = 0, ellrx = 0, ellry = 0;

void ellipsenmass(double x, double y) {
  ellmx = (Punkt1x + x) / 2;
  ellmy = (Punkt1y + y) / 2;
  ellrx = std::fabs(x - Punkt1x) / 2;
  ellry = std::fabs(y - Punkt1y) / 2;
}

void band1(double x, double y) {
  switch (Funktionscode) {
    case 455:
    case 456: polygonzug(x, y); break;
    case 454: linie(Punkt1x, Punkt1y, x, y); break;
    case 450: marke(Punkt1x, Punkt1y); break;
    case 451: {
      double bx, by, dx, dy;
      parallelogrammecken(Punkt1x, Punkt1y, x, y, bx, by, dx, dy);
      linie(Punkt1x, Punkt1y, bx, by);
      linie(bx, by, x, y);
      linie(x, y, dx, dy);
      linie(dx, dy, Punkt1x, Punkt1y);
      break;
    }
    case 457:
      ellipsenmass(x, y);
      ellipse(ellmx - ellrx, ellmy - ellry, ellmx + ellrx, ellmy + ellry);
      break;
    default: break;
  }
}

void band2(double x, double y) {
  marke(Punkt1x, Punkt1y);
  marke(Punkt2x, Punkt2y);
  linie(Punkt1x, Punkt1y, x, y);
}

void band3(double x, double y) {
  marke(Punkt1x, Punkt1y);
  marke(Punkt2x, Punkt2y);
  marke(Punkt3x, Punkt3y);
  linie(Punkt1x, Punkt1y, Punkt3x, Punkt3y);
  linie(Punkt2x, Punkt2y, x, y);
}

// ---- the picked object ----

bool bitmapgueltig(int32_t i) {
  return i >= 1 && i <= core::Objektanzahl && core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artBitmap;
}
bool metafilegueltig(int32_t i) {
  return i >= 1 && i <= core::Objektanzahl && core::imzeichnungsstand(i) &&
         core::holeobjektart(i) == core::artMetafile;
}

// The object's four corners into the first point buffer (world values).
void eckenschreiben() {
  core::Punktx[1] = lage.x0;
  core::Punkty[1] = lage.y0;
  core::Punktx[2] = lage.x1;
  core::Punkty[2] = lage.y1;
  core::Punktx[3] = lage.x1 + lage.x2 - lage.x0;
  core::Punkty[3] = lage.y1 + lage.y2 - lage.y0;
  core::Punktx[4] = lage.x2;
  core::Punkty[4] = lage.y2;
}

// A world point in picture coordinates (column, row): its distances to the
// picture's first column and first row edge in pixel sizes, negative on the
// far side of the edge.
struct Bildpunkt {
  double spalte = 0, zeile = 0;
};

double kantenabstand(double ax, double ay, double bx, double by, double innenx, double inneny, double px,
                     double py) {
  double fx = px, fy = py;
  core::lotfusspunkt(ax, ay, bx, by, px, py, fx, fy);
  const double d = std::hypot(px - fx, py - fy);
  // the side of the edge the picture lies on
  return (px - fx) * innenx + (py - fy) * inneny < 0 ? -d : d;
}

Bildpunkt bildkoordinaten(double wx, double wy, int32_t breite, int32_t hoehe) {
  Bildpunkt p;
  const double zx = lage.x1 - lage.x0, zy = lage.y1 - lage.y0;
  const double sx = lage.x2 - lage.x0, sy = lage.y2 - lage.y0;
  const double pixelbreite = breite > 0 ? std::hypot(zx, zy) / breite : 0;
  const double pixelhoehe = hoehe > 0 ? std::hypot(sx, sy) / hoehe : 0;
  if (pixelbreite > 0) p.spalte = kantenabstand(lage.x0, lage.y0, lage.x2, lage.y2, zx, zy, wx, wy) / pixelbreite;
  if (pixelhoehe > 0) p.zeile = kantenabstand(lage.x0, lage.y0, lage.x1, lage.y1, sx, sy, wx, wy) / pixelhoehe;
  return p;
}

platform::Point bildpixel(double px, double py, int32_t breite, int32_t hoehe) {
  const Bildpunkt b = bildkoordinaten(weltx(px), welty(py), breite, hoehe);
  return {naechste(b.spalte), naechste(b.zeile)};
}

platform::Image bilddekodieren(int32_t i) {
  double x1, y1, x2, y2, x3, y3;
  uint8_t aktiv = 0;
  platform::Image bild;
  core::holebitmap(i, x1, y1, x2, y2, x3, y3, aktiv, bild);
  return bild;
}

// The record carries a mask (also while masks are switched off in the view).
bool maskevorhanden(int32_t i) {
  const core::tbitmapdaten& s = core::bitmapsatz(i);
  return s.hatmaske == 1 && !s.maskenstrom.empty();
}

uint32_t grau(uint8_t g) { return uint32_t(g) | (uint32_t(g) << 8) | (uint32_t(g) << 16); }

void polygonmalen(platform::Image& maske, const std::vector<platform::Point>& punkte, uint8_t g) {
  if (punkte.empty() || maske.empty()) return;
  platform::RasterCanvas c(maske);
  c.setPenColor(grau(g));
  c.setPenWidth(1);
  c.setBrushColor(grau(g));
  c.setBrushStyle(platform::BrushStyle::Solid);
  c.polygon(punkte.data(), int32_t(punkte.size()));
}

// The mask after cropping to the polygon: transparent outside, the former
// transparency (or opaque, without a mask) inside.
platform::Image ausschnittmaske(int32_t i, const platform::Image& bild, const std::vector<platform::Point>& punkte) {
  const bool alt = maskevorhanden(i);
  const platform::Image kopie = alt ? core::holebitmapmaske(i) : platform::Image();
  platform::Image maske = alt && !kopie.empty() ? platform::Image(kopie.width(), kopie.height())
                                                 : platform::Image(bild.width(), bild.height());
  polygonmalen(maske, punkte, 255);
  if (alt && !kopie.empty()) {
    for (int32_t y = 0; y < maske.height(); ++y)
      for (int32_t x = 0; x < maske.width(); ++x)
        if (maske.pixel(x, y) != 0) maske.setPixel(x, y, kopie.pixel(x, y));
  }
  return maske;
}

// One undo step holding the state of entry `eintrag` before the change. Only
// that entry is copied: other marked entries would take their own copies and
// shift the entry's number. They are marked again afterwards.
void undoschritt(int32_t& eintrag) {
  std::vector<int32_t> andere;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::Markiert[size_t(i)] != 0 && i != eintrag) {
      andere.push_back(i);
      core::Markiert[size_t(i)] = 0;
    }
  // opening the step may renumber the entries: the numbers follow them
  const core::Eintragsfolge folge(andere);
  eintrag = core::undokopieanlegen(eintrag);
  for (int32_t i : andere)
    if (i > 0) core::setzemarkierung(i, 1);
}

void stufe1() {
  tools::stufenzuruecksetzen();
  tools::ankerloeschen();
}

void ecke(double x, double y) {
  boxlinks = std::min(boxlinks, x);
  boxoben = std::min(boxoben, y);
  boxrechts = std::max(boxrechts, x);
  boxunten = std::max(boxunten, y);
}

void eckpunktanhaengen(double x, double y) {
  if (core::Punktanzahl >= core::Punktlistenmaximum) return;
  Punktx5.resize(core::Punktanzahl);
  Punkty5.resize(core::Punktanzahl);
  Punktx5.push_back(x);
  Punkty5.push_back(y);
  ++core::Punktanzahl;
  ecke(x, y);
}

// ---- the operations ----

void spiegeln(bool horizontal) {
  int32_t& e = markierteBitmap;
  const platform::Image bild = bildspiegeln(bilddekodieren(e), horizontal);
  const bool mitmaske = maskevorhanden(e);
  const platform::Image maske = mitmaske ? bildspiegeln(core::holebitmapmaske(e), horizontal) : platform::Image();
  undoschritt(e);
  core::setzebitmap(e, bild);
  if (mitmaske) core::setzebitmapmaske(e, &maske);
}

void drehen() {
  float a = 0;
  core::winkelberechnengedreht(Punkt1x, Punkt1y, Punkt2x, Punkt2y, a);
  const double t = drehungfuer(a);
  if (t == 0) return;
  int32_t& e = markierteBitmap;
  const platform::Image bild = bilddrehen(bilddekodieren(e), t);
  const bool mitmaske = maskevorhanden(e);
  const platform::Image maske = mitmaske ? bilddrehen(core::holebitmapmaske(e), t) : platform::Image();
  undoschritt(e);
  core::setzebitmap(e, bild);
  if (mitmaske) core::setzebitmapmaske(e, &maske);
  neuzeichnen();
}

platform::Image ausschneiden(const platform::Image& alt, int32_t s0, int32_t z0, int32_t breite, int32_t hoehe) {
  platform::Image neu(breite, hoehe);
  for (int32_t y = 0; y < hoehe; ++y)
    for (int32_t x = 0; x < breite; ++x) {
      const int32_t ax = x + s0, ay = y + z0;
      if (ax >= 0 && ay >= 0 && ax < alt.width() && ay < alt.height()) neu.setPixel(x, y, alt.pixel(ax, ay));
    }
  return neu;
}

void beschneiden() {
  int32_t& e = markierteBitmap;
  const platform::Image bild = bilddekodieren(e);
  const int32_t w = bild.width(), h = bild.height();
  double bx, by, dx, dy;
  parallelogrammecken(Punkt1x, Punkt1y, Punkt2x, Punkt2y, bx, by, dx, dy);
  // world corners: a (first click), b, c (second click), d
  const double ax = weltx(Punkt1x), ay = welty(Punkt1y), cx = weltx(Punkt2x), cy = welty(Punkt2y);
  const double wbx = weltx(bx), wby = welty(by), wdx = weltx(dx), wdy = welty(dy);
  const Bildpunkt pa = bildkoordinaten(ax, ay, w, h), pc = bildkoordinaten(cx, cy, w, h);
  const int32_t sa = naechste(pa.spalte), za = naechste(pa.zeile);
  const int32_t sc = naechste(pc.spalte), zc = naechste(pc.zeile);
  const int32_t s0 = std::min(sa, sc), s1 = std::max(sa, sc), z0 = std::min(za, zc), z1 = std::max(za, zc);
  // nothing to keep, or a rectangle reaching beyond the picture
  if (s1 <= s0 || z1 <= z0 || s0 < 0 || z0 < 0 || s1 > w || z1 > h) return;
  // the world corner at the column of a or c and the row of a or c
  auto eckex = [&](bool spaltea, bool zeilea) { return spaltea ? (zeilea ? ax : wdx) : (zeilea ? wbx : cx); };
  auto eckey = [&](bool spaltea, bool zeilea) { return spaltea ? (zeilea ? ay : wdy) : (zeilea ? wby : cy); };
  const bool links = sa <= sc, oben = za <= zc;  // a lies at the smaller column / row
  const double n0x = eckex(links, oben), n0y = eckey(links, oben);
  const double n1x = eckex(!links, oben), n1y = eckey(!links, oben);
  const double n2x = eckex(links, !oben), n2y = eckey(links, !oben);
  const platform::Image neu = ausschneiden(bild, s0, z0, s1 - s0, z1 - z0);
  const bool mitmaske = maskevorhanden(e);
  const platform::Image maske =
      mitmaske ? ausschneiden(core::holebitmapmaske(e), s0, z0, s1 - s0, z1 - z0) : platform::Image();
  undoschritt(e);
  core::setzebitmap(e, neu);
  core::setzebitmaplage(e, n0x, n0y, n1x, n1y, n2x, n2y);
  if (mitmaske) core::setzebitmapmaske(e, &maske);
  neuzeichnen();
}

void rundbeschneiden() {
  int32_t& e = markierteBitmap;
  const platform::Image bild = bilddekodieren(e);
  ellipsenmass(Punkt2x, Punkt2y);
  Punktx5.assign(360, 0);
  Punkty5.assign(360, 0);
  std::vector<platform::Point> punkte;
  punkte.reserve(360);
  for (int32_t i = 0; i < 360; ++i) {
    const double a = i * std::numbers::pi / 180;
    Punktx5[size_t(i)] = ellmx + ellrx * std::cos(a);
    Punkty5[size_t(i)] = ellmy - ellry * std::sin(a);
    punkte.push_back(bildpixel(Punktx5[size_t(i)], Punkty5[size_t(i)], bild.width(), bild.height()));
  }
  core::Punktanzahl = 360;
  const platform::Image maske = ausschnittmaske(e, bild, punkte);
  undoschritt(e);
  core::setzebitmapmaske(e, &maske);
  core::Punktanzahl = 0;
  neuzeichnen();
}

void polygonabschliessen() {
  int32_t& e = markierteBitmap;
  const platform::Image bild = bilddekodieren(e);
  const size_t n = std::min<size_t>(core::Punktanzahl, Punktx5.size());
  std::vector<platform::Point> punkte;
  punkte.reserve(n);
  for (size_t k = 0; k < n; ++k) punkte.push_back(bildpixel(Punktx5[k], Punkty5[k], bild.width(), bild.height()));
  platform::Image maske;
  if (Funktionscode == 455) {
    if (maskevorhanden(e)) maske = core::holebitmapmaske(e);
    if (maske.empty()) {
      maske = platform::Image(bild.width(), bild.height());
      for (int32_t y = 0; y < maske.height(); ++y)
        for (int32_t x = 0; x < maske.width(); ++x) maske.setPixel(x, y, grau(255));
    }
    polygonmalen(maske, punkte, maskenwertfuer(Alphatrackbarposition));
  } else {
    maske = ausschnittmaske(e, bild, punkte);
  }
  undoschritt(e);
  core::setzebitmapmaske(e, &maske);
  neuzeichnen();
}

void einpassen() {
  const double ax = Punkt1x, ay = Punkt1y, bx = Punkt2x, by = Punkt2y;
  const double zax = Punkt3x, zay = Punkt3y, zbx = Punkt4x, zby = Punkt4y;
  double fx = 1, fy = 1;
  if (bx - ax != 0 && zbx - zax != 0) fx = std::fabs(bx - ax) / std::fabs(zbx - zax);
  if (by - ay != 0 && zby - zay != 0) fy = std::fabs(by - ay) / std::fabs(zby - zay);
  if (fx == 1 && zax == bx && fy != 1)
    fx = fy;
  else if (fx != 1 && fy == 1 && zay == by)
    fy = fx;
  Lage l = lage;
  l.x1 = l.x0 + (l.x1 - l.x0) / fx;
  l.y1 = l.y0 + (l.y1 - l.y0) / fy;
  l.x2 = l.x0 + (l.x2 - l.x0) / fx;
  l.y2 = l.y0 + (l.y2 - l.y0) / fy;
  const double awx = l.x0 + (weltx(ax) - l.x0) / fx, awy = l.y0 + (welty(ay) - l.y0) / fy;
  const double vx = weltx(zax) - awx, vy = welty(zay) - awy;
  l.x0 += vx;
  l.y0 += vy;
  l.x1 += vx;
  l.y1 += vy;
  l.x2 += vx;
  l.y2 += vy;
  if (!std::isfinite(l.x0 + l.y0 + l.x1 + l.y1 + l.x2 + l.y2)) return;
  if (bitmapgueltig(markierteBitmap)) {
    undoschritt(markierteBitmap);
    core::setzebitmaplage(markierteBitmap, l.x0, l.y0, l.x1, l.y1, l.x2, l.y2);
  } else if (metafilegueltig(markiertesMetafile)) {
    undoschritt(markiertesMetafile);
    core::setzemetafilelage(markiertesMetafile, l.x0, l.y0, l.x1, l.y1, l.x2, l.y2);
  } else {
    return;
  }
  lage = l;
  neuzeichnen();
}

// Runs an operation on the picked bitmap; a damaged image ends it without
// a change.
template <class F>
void geschuetzt(F f) {
  try {
    f();
  } catch (...) {
  }
}

void bandloeschen(int stufe) {
  switch (stufe) {
    case 1:
      if (tools::ankersichtbar()) kreuz(Ankerx, Ankery);
      break;
    case 2: bitmapwerkzeug_band1(); break;
    case 3: bitmapwerkzeug_band2(); break;
    case 4: bitmapwerkzeug_band3(); break;
    default: break;
  }
}

}  // namespace

// ---- arithmetic ----

double drehungfuer(double a) {
  if (a > 180) a -= 180;
  if (a > 0 && a <= 45) return -a;
  if (a > 45 && a < 90) return 90 - a;
  if (a > 90 && a <= 135) return -(a - 90);
  if (a > 135 && a < 180) return 180 - a;
  return 0;
}

uint8_t maskenwertfuer(int32_t position) {
  const int32_t g = naechste(256 - std::clamp(position, 0, 20) * 12.75);
  return uint8_t(std::clamp(g, 0, 255));
}

platform::Image bilddrehen(const platform::Image& bild, double grad) {
  const int32_t w = bild.width(), h = bild.height();
  platform::Image neu(w, h);
  if (bild.empty()) return neu;
  const double cx = w / 2.0, cy = h / 2.0;
  const double r = grad * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  // counter-clockwise on the screen, whose y grows downwards
  auto gedreht = [&](double x, double y) {
    const double dx = x - cx, dy = y - cy;
    return platform::Point{naechste(cx + dx * c + dy * s), naechste(cy - dx * s + dy * c)};
  };
  const platform::Point ziel[3] = {gedreht(0, 0), gedreht(w, 0), gedreht(0, h)};
  platform::RasterCanvas leinwand(neu);
  leinwand.plgBlt(ziel, bild, 0, 0, w, h, nullptr, 0, 0);
  return neu;
}

platform::Image bildspiegeln(const platform::Image& bild, bool horizontal) {
  const int32_t w = bild.width(), h = bild.height();
  platform::Image neu(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      neu.setPixel(x, y, horizontal ? bild.pixel(w - 1 - x, y) : bild.pixel(x, h - 1 - y));
  return neu;
}

// ---- bands ----

void bitmapwerkzeug_band1() {
  if (!tools::ankersichtbar()) return;
  kreuz(Ankerx, Ankery);
  band1(Ankerx, Ankery);
}

void bitmapwerkzeug_band2() {
  if (tools::ankersichtbar()) band2(Ankerx, Ankery);
}

void bitmapwerkzeug_band3() {
  if (tools::ankersichtbar()) band3(Ankerx, Ankery);
}

// ---- entries ----

void bitmapwerkzeug_bewegung1(int32_t X, int32_t Y) {
  const auto& h = fenster();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  if (tools::ankergesetzt()) bandloeschen(1);
  if (Cursorbegrenzung == 0) cursorclip(1);
  int32_t cx = 0, cy = 0;
  if (h.cursorposition && h.cursorposition(cx, cy) &&
      (cx <= Cursorrahmen[0] || cy <= Cursorrahmen[1] || cx >= Cursorrahmen[2] - 1 || cy >= Cursorrahmen[3] - 1)) {
    tools::ankerloeschen();
    cursorclip(0);
  } else {
    kreuz(Punkt1x, Punkt1y);
    tools::ankersetzen(Punkt1x, Punkt1y);
  }
  koordinatenzeigen();
}

void bitmapwerkzeug_klick1(int32_t, int32_t) {
  boxlinks = boxoben = 1e9;
  boxrechts = boxunten = -1e9;
  if (tools::ankergesetzt()) bandloeschen(1);
  tools::stufeweiter(1);
  markiertesMetafile = 0;
  const uint16_t code = Funktionscode;
  const int32_t x = naechste(Punkt1x), y = naechste(Punkt1y);
  int32_t gefunden = 0;
  edit::bitmapsuchen(x, y, gefunden);
  markierteBitmap = bitmapgueltig(gefunden) ? gefunden : 0;
  if (markierteBitmap != 0) {
    core::holebitmaplage(markierteBitmap, lage.x0, lage.y0, lage.x1, lage.y1, lage.x2, lage.y2);
    if (code == 452 || code == 453) {
      geschuetzt([&] { spiegeln(code == 452); });
      neuzeichnen();
      stufe1();
    } else if (code == 454 || code == 455 || code == 456) {
      Punktx5.clear();
      Punkty5.clear();
      core::Punktanzahl = 0;
      eckpunktanhaengen(Punkt1x, Punkt1y);
    }
  } else {
    int32_t metafile = 0;
    if (code == 450) edit::metafilesuchen(x, y, metafile);
    if (metafilegueltig(metafile)) {
      markiertesMetafile = metafile;
      core::holemetafilelage(metafile, lage.x0, lage.y0, lage.x1, lage.y1, lage.x2, lage.y2);
    } else {
      stufe1();
      return;
    }
  }
  tools::ankerloeschen();
  tools::gummibandleinwand();
  cursorclip(1);
}

void bitmapwerkzeug_bewegung2(int32_t X, int32_t Y) {
  double x = Punkt2x, y = Punkt2y;
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, x, y);
  if (tools::ankergesetzt()) bitmapwerkzeug_band1();
  // the second point never leaves the picture
  eckenschreiben();
  if (edit::punktinpolygon(4, naechste(x), naechste(y))) {
    Punkt2x = x;
    Punkt2y = y;
  }
  kreuz(Punkt2x, Punkt2y);
  band1(Punkt2x, Punkt2y);
  tools::ankersetzen(Punkt2x, Punkt2y);
  koordinatenzeigen();
}

void bitmapwerkzeug_klick2(int32_t, int32_t) {
  if (tools::ankergesetzt()) bitmapwerkzeug_band1();
  tools::stufeweiter(2);
  const uint16_t code = Funktionscode;
  switch (code) {
    case 455:
    case 456:
      eckpunktanhaengen(Punkt2x, Punkt2y);
      eckenschreiben();
      // every further left click adds a vertex
      Klick2 = 1;
      Klick3 = 0;
      return;
    case 454:
      if (bitmapgueltig(markierteBitmap)) geschuetzt(drehen);
      stufe1();
      return;
    case 451:
      if (bitmapgueltig(markierteBitmap)) geschuetzt(beschneiden);
      stufe1();
      return;
    case 457:
      if (bitmapgueltig(markierteBitmap)) geschuetzt(rundbeschneiden);
      stufe1();
      return;
    default: return;  // the fit goes on with the third click
  }
}

void bitmapwerkzeug_bewegung3(int32_t X, int32_t Y) {
  if (tools::ankergesetzt()) bitmapwerkzeug_band2();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt3x, Punkt3y);
  band2(Punkt3x, Punkt3y);
  tools::ankersetzen(Punkt3x, Punkt3y);
}

void bitmapwerkzeug_klick3(int32_t, int32_t) {
  if (tools::ankergesetzt()) bitmapwerkzeug_band2();
  tools::stufeweiter(3);
}

void bitmapwerkzeug_bewegung4(int32_t X, int32_t Y) {
  if (tools::ankergesetzt()) bitmapwerkzeug_band3();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt4x, Punkt4y);
  band3(Punkt4x, Punkt4y);
  tools::ankersetzen(Punkt4x, Punkt4y);
}

void bitmapwerkzeug_klick4(int32_t, int32_t) {
  if (tools::ankergesetzt()) bitmapwerkzeug_band3();
  stufe1();
  if (platform::Canvas* c = tools::gummibandleinwand()) c->setPenMode(platform::PenMode::Copy);
  geschuetzt(einpassen);
}

void bitmapwerkzeug_abbruch() {
  const uint16_t code = Funktionscode;
  const int stufe = tools::aktuellestufe();
  // A right click closes the mask's outline; a cancel from outside (an undo,
  // a dialog) drops it.
  if ((code == 455 || code == 456) && stufe == 2 && global::Abbruchlaeuft != 1) {
    if (tools::ankergesetzt()) bitmapwerkzeug_band1();
    // fewer than three vertices enclose nothing
    if (bitmapgueltig(markierteBitmap) && core::Punktanzahl >= 3) geschuetzt(polygonabschliessen);
    stufe1();
    core::Punktanzahl = 0;
    return;
  }
  if (tools::ankergesetzt()) bandloeschen(stufe);
  stufe1();
  cursorclip(0);
  core::Punktanzahl = 0;
}

tools::Einheiteneintraege bitmapwerkzeug_eintraege() {
  tools::Einheiteneintraege e;
  e.klick[0] = bitmapwerkzeug_klick1;
  e.klick[1] = bitmapwerkzeug_klick2;
  e.klick[2] = bitmapwerkzeug_klick3;
  e.klick[3] = bitmapwerkzeug_klick4;
  e.bewegung[0] = bitmapwerkzeug_bewegung1;
  e.bewegung[1] = bitmapwerkzeug_bewegung2;
  e.bewegung[2] = bitmapwerkzeug_bewegung3;
  e.bewegung[3] = bitmapwerkzeug_bewegung4;
  e.abbruch = bitmapwerkzeug_abbruch;
  return e;
}

}  // namespace kv::raster
