#include "edit/drehen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/fuellattribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/trigonometrie.h"
#include "edit/satzzugriff.h"
#include "platform/image.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// The angle brought into -360..360 as repeated steps of 360 would, without
// looping (a huge angle would never get there by steps).
double winkelnormieren(double w) {
  if (w > 360) {
    double r = std::fmod(w, 360.0);
    return r == 0 ? 360 : r;
  }
  if (w < -360) {
    double r = std::fmod(w, 360.0);
    return r == 0 ? -360 : r;
  }
  return w;
}

// Adds `winkel` to the angle w and brings it back to 360 or below by whole turns.
void weiterdrehen(float& w, double winkel) {
  w = float(w + winkel);
  while (w > 360) w -= 360;
}

// The angle w mirrored about an axis at angle `achse`, brought into 0..360 by one turn.
float winkelanachse(double achse, double w) {
  double r = 2 * achse - w;
  if (r < 0) r += 360;
  else if (r > 360) r -= 360;
  return float(r);
}

struct Drehung {
  double cx, cy, s, c;
  void operator()(double& x, double& y) const {
    const double dx = x - cx, dy = y - cy;
    x = cx + dx * c + dy * s;
    y = cy + dy * c - dx * s;
  }
};

bool achsparallel(const tbitmapdaten& b) { return b.y1 == b.y2 && b.x1 == b.x3; }

// The image turned by a quarter, half or three-quarter turn counterclockwise.
platform::Image bildgedreht(const platform::Image& q, int viertel) {
  const int32_t w = q.width(), h = q.height();
  platform::Image z = viertel % 2 == 0 ? platform::Image(w, h) : platform::Image(h, w);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t p = q.pixel(x, y);
      switch (viertel) {
        case 1: z.setPixel(y, w - 1 - x, p); break;
        case 2: z.setPixel(w - 1 - x, h - 1 - y, p); break;
        case 3: z.setPixel(h - 1 - y, x, p); break;
        default: z.setPixel(x, y, p); break;
      }
    }
  return z;
}

platform::Image bildgespiegelt(const platform::Image& q, bool waagerecht) {
  const int32_t w = q.width(), h = q.height();
  platform::Image z(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      z.setPixel(waagerecht ? w - 1 - x : x, waagerecht ? y : h - 1 - y, q.pixel(x, y));
  return z;
}

// Quarter turns of an exact right angle, -1 for any other angle.
int vierteldrehungen(double w) {
  if (w == 0 || w == 360) return 0;
  if (w == 90) return 1;
  if (w == 180 || w == -180) return 2;
  if (w == 270 || w == -90) return 3;
  return -1;
}

// Rebuilds the pixels of bitmap entry i (and its mask) through `umformen`;
// false when the image cannot be decoded, which leaves it as it was.
template <class Umformung>
bool bitmappixelumformen(int32_t i, Umformung umformen) {
  try {
    double x1, y1, x2, y2, x3, y3;
    uint8_t maskeaktiv;
    platform::Image bild;
    holebitmap(i, x1, y1, x2, y2, x3, y3, maskeaktiv, bild);
    platform::Image maske;
    const bool mitmaske = bitmaphatmaske(i);
    if (mitmaske) maske = holebitmapmaske(i);
    setzebitmap(i, umformen(bild));
    if (mitmaske && !maske.empty()) {
      platform::Image m = umformen(maske);
      setzebitmapmaske(i, &m);
    }
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool bitmappixeldrehen(int32_t i, int viertel) {
  return bitmappixelumformen(i, [viertel](const platform::Image& q) { return bildgedreht(q, viertel); });
}

bool bitmappixelspiegeln(int32_t i, bool waagerecht) {
  return bitmappixelumformen(i, [waagerecht](const platform::Image& q) { return bildgespiegelt(q, waagerecht); });
}

// Recomputes the box of the group ending at entry i; the selection bounds,
// which the recomputation uses as its accumulator, are kept.
void gruppenboxerneuern(int32_t i) {
  const double l = Rahmenlinks, u = Rahmenunten, r = Rahmenrechts, o = Rahmenoben;
  gruppengrenzenvomende(i);
  Rahmenlinks = l, Rahmenunten = u, Rahmenrechts = r, Rahmenoben = o;
}

void bitmapdrehen(int32_t i, tbitmapdaten& b, const Drehung& d, double winkel) {
  const int viertel = vierteldrehungen(winkel);
  const bool achse = achsparallel(b);
  dreieckepunkte(b, d);
  if (viertel < 0 || !achse) return;
  if (viertel != 0 && !bitmappixeldrehen(i, viertel)) return;
  // setzebitmap may have replaced nothing of the placement; read it afresh.
  tbitmapdaten& s = *satzvon(Bitmapliste, i);
  const double minx = std::min({s.x1, s.x2, s.x3}), maxx = std::max({s.x1, s.x2, s.x3});
  const double miny = std::min({s.y1, s.y2, s.y3}), maxy = std::max({s.y1, s.y2, s.y3});
  s.x1 = minx, s.y1 = miny;
  s.x2 = maxx, s.y2 = miny;
  s.x3 = minx, s.y3 = maxy;
}

void bemassungdrehen(tmessdaten& m, const Drehung& d) {
  d(m.x1, m.y1);
  d(m.x2, m.y2);
  if (m.art >= 7 && m.art <= 9) {
    const double versatz = m.x4 - m.x3;
    d(m.x3, m.y3);
    m.x4 = m.x3 + versatz;
    m.y4 = m.y3;  // the leader of the value text stays horizontal
  } else {
    d(m.x3, m.y3);
    if (m.art != bemWinkel) d(m.x4, m.y4);
  }
  if (m.textx != 0 || m.texty != 0) {
    if (m.art >= 1 && m.art <= 6) {
      m.textx = 0, m.texty = 0;  // back to the automatic place
    } else {
      d(m.textx, m.texty);
    }
  }
}

}  // namespace

void objektedrehenbereich(int32_t von, int32_t bis, uint8_t schraffurmitdrehen, double cx, double cy,
                          double winkel) {
  if (!std::isfinite(winkel) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  winkel = winkelnormieren(winkel);
  Drehung d{cx, cy, 0, 1};
  core::sinuskosinusgrad(float(winkel), d.s, d.c);
  if (von < 1) von = 1;
  if (bis > Objektanzahl) bis = Objektanzahl;
  for (int32_t i = von; i <= bis; ++i) {
    if (Markiert[i] != 1) continue;
    if (schraffurmitdrehen == 1) {
      float h = 0;
      holeschraffurdrehung(i, h);
      h = float(h + winkel);
      if (h > 360) h -= 360;
      if (h < 0) h += 360;
      setzeschraffurdrehung(i, h);
    }
    switch (Objektart[i]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (auto* s = satzvon(Linienliste, i)) d(s->x1, s->y1), d(s->x2, s->y2);
        break;
      case artBitmap:
      case artFuellung:
        if (auto* s = satzvon(Bitmapliste, i)) bitmapdrehen(i, *s, d, winkel);
        break;
      case artMetafile:
        if (auto* s = satzvon(Metafileliste, i)) dreieckepunkte(*s, d);
        break;
      case artText:
      case artKommentar:
        if (auto* s = satzvon(Textliste, i)) {
          d(s->x, s->y);
          weiterdrehen(s->winkel, winkel);
        }
        break;
      case artBezier:
        if (auto* s = satzvon(Bezierliste, i)) bezierpunkte(*s, d);
        break;
      case artBogen:
        if (auto* s = satzvon(Bogenliste, i)) {
          d(s->mx, s->my);
          weiterdrehen(s->drehung, winkel);
        }
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        if (auto* s = satzvon(Polygonliste, i)) punktlistepunkte(*s, d);
        break;
      case artBemassung:
        if (auto* s = satzvon(Massliste, i)) bemassungdrehen(*s, d);
        break;
      case artGruppenende:
        gruppenboxerneuern(i);
        break;
      default:
        break;
    }
  }
}

void objektedrehen(uint8_t schraffurmitdrehen, double cx, double cy, double winkel) {
  if (!std::isfinite(winkel) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  objektedrehenbereich(1, Objektanzahl, schraffurmitdrehen, cx, cy, winkel);
  winkel = winkelnormieren(winkel);
  Drehung d{cx, cy, 0, 1};
  core::sinuskosinusgrad(float(winkel), d.s, d.c);
  if (Punktmarkensichtbar == 1 && Funktionscode != 604 && Funktionscode != 605 && objektpunktanzahl > 0 &&
      core::zoomgueltig()) {
    const Drehung m{core::pixellaenge(cx), core::pixellaenge(cy), d.s, d.c};
    const int32_t n = std::min<int32_t>(objektpunktanzahl, Punktpuffergroesse);
    for (int32_t k = 1; k <= n; ++k) m(objektpunkteX[size_t(k)], objektpunkteY[size_t(k)]);
  }
}

void punktspiegeln(double& x, double& y, double x1, double y1, double x2, double y2) {
  double fx, fy;
  if (x1 == x2) {
    fx = x1, fy = y;
  } else if (y1 == y2) {
    fx = x, fy = y1;
  } else {
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double n = -1 / m;
    const double c = y - n * x;
    fx = (b - c) / (n - m);
    fy = m * fx + b;
  }
  // The point the same distance beyond the foot of the perpendicular.
  x = 2 * fx - x;
  y = 2 * fy - y;
}

void bogenwinkelgespiegelt(float& start, float& ende) {
  const bool ganz = core::ganzeumdrehung(start, ende);
  float s = 360 - ende, e = 360 - start;
  if (s < 0 || e < 0) s += 360, e += 360;
  if (s > 720 || e > 720) s -= 360, e -= 360;
  if (ganz) core::umdrehunghalten(s, e);  // a whole turn stays one however the steps round
  start = s;
  ende = e;
}

void objektespiegeln(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  float achse = 0;
  winkelberechnengedreht(x1, y1, x2, y2, achse);
  const double A = achse;
  auto sp = [=](double& x, double& y) { punktspiegeln(x, y, x1, y1, x2, y2); };
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] != 1) continue;
    switch (Objektart[i]) {
      case artLinie:
      case artWandlinie:
      case artWandumriss:
        if (auto* s = satzvon(Linienliste, i)) sp(s->x1, s->y1), sp(s->x2, s->y2);
        break;
      case artBezier:
        if (auto* s = satzvon(Bezierliste, i)) bezierpunkte(*s, sp);
        break;
      case artBitmap:
      case artFuellung:
        if (auto* s = satzvon(Bitmapliste, i)) {
          const bool achse_parallel = achsparallel(*s);
          double ax1 = s->x1, ay1 = s->y1, ax2 = s->x2, ay2 = s->y2, ax3 = s->x3, ay3 = s->y3;
          sp(ax1, ay1), sp(ax2, ay2), sp(ax3, ay3);
          if (achse_parallel && x1 == x2 && bitmappixelspiegeln(i, true)) {
            tbitmapdaten& b = *satzvon(Bitmapliste, i);
            b.x1 = ax2, b.y1 = ay1;
            b.x2 = ax1, b.y2 = ay2;
            b.x3 = ax2, b.y3 = ay3;
          } else if (achse_parallel && y1 == y2 && x1 != x2 && bitmappixelspiegeln(i, false)) {
            tbitmapdaten& b = *satzvon(Bitmapliste, i);
            b.x1 = ax1, b.y1 = ay3;
            b.x2 = ax2, b.y2 = ay3;
            b.x3 = ax3, b.y3 = ay1;
          } else {
            s->x1 = ax1, s->y1 = ay1, s->x2 = ax2, s->y2 = ay2, s->x3 = ax3, s->y3 = ay3;
          }
        }
        break;
      case artMetafile:
        if (auto* s = satzvon(Metafileliste, i)) dreieckepunkte(*s, sp);
        break;
      case artBogen:
        if (auto* s = satzvon(Bogenliste, i)) {
          sp(s->mx, s->my);
          s->drehung = winkelanachse(A, s->drehung);
          bogenwinkelgespiegelt(s->startwinkel, s->endwinkel);
        }
        break;
      case artPolygon:
      case artSpline:
      case artVerlauf:
        if (auto* s = satzvon(Polygonliste, i)) punktlistepunkte(*s, sp);
        break;
      case artBemassung:
        if (auto* s = satzvon(Massliste, i)) {
          double p[4][2] = {{s->x1, s->y1}, {s->x2, s->y2}, {s->x3, s->y3}, {s->x4, s->y4}};
          const int paare = s->art == bemWinkel ? 3 : 4;
          for (int k = 0; k < paare; ++k) sp(p[k][0], p[k][1]);
          int folge[4] = {0, 1, 2, 3};
          if (s->art == bemBogenlaenge) folge[0] = 2, folge[1] = 3, folge[2] = 0, folge[3] = 1;
          else if (s->art == bemWinkel2) folge[1] = 2, folge[2] = 1;
          s->x1 = p[folge[0]][0], s->y1 = p[folge[0]][1];
          s->x2 = p[folge[1]][0], s->y2 = p[folge[1]][1];
          s->x3 = p[folge[2]][0], s->y3 = p[folge[2]][1];
          s->x4 = p[folge[3]][0], s->y4 = p[folge[3]][1];
          if (s->textx != 0 || s->texty != 0) sp(s->textx, s->texty);
        }
        break;
      case artText:
      case artKommentar:
        if (auto* s = satzvon(Textliste, i)) {
          double px1, py1, px2, py2, px3, py3, px4, py4;
          holetextrahmen(i, px1, py1, px2, py2, px3, py3, px4, py4);
          const double a = s->winkel;
          auto nahe = [](double w, double um) { return w > um - 1 && w < um + 1; };
          const bool textwaagerecht = nahe(a, 0) || nahe(a, 180);
          const bool textsenkrecht = nahe(a, 90) || nahe(a, 270);
          const bool achsesenkrecht = nahe(A, 90) || nahe(A, 270);
          const bool achsewaagerecht = nahe(A, 0) || nahe(A, 180);
          bool p2 = false;
          bool winkelbleibt = true;
          if (textwaagerecht && achsesenkrecht) p2 = true;
          else if (textwaagerecht && achsewaagerecht) p2 = false;
          else if (textsenkrecht && achsesenkrecht) p2 = false;
          else if (textsenkrecht && achsewaagerecht) p2 = true;
          else winkelbleibt = false;
          double nx = p2 ? px2 : px4, ny = p2 ? py2 : py4;
          sp(nx, ny);
          s->x = nx, s->y = ny;
          if (!winkelbleibt) {
            s->winkel = winkelanachse(A, a);
          }
        }
        break;
      case artGruppenende:
        gruppenboxerneuern(i);
        break;
      default:
        break;
    }
  }
}

}  // namespace kv::edit
