// The rubber bands of the wall tools: a cross-hair before the first click,
// then the outline of the wall, room, opening, door or window under the
// pointer, in XOR on the drawing area (drawn once to show, once more to
// erase). The side commands redraw a wall's band on its new side.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "platform/canvas.h"
#include "walls/architektur_unit.h"
#include "walls/wandvorschau.h"
#include "core/sichttransformation.h"

namespace kv::walls {

using namespace kv::global;

namespace {

struct P {
  double x, y;
};

int32_t px(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -1e8, 1e8)));
}

void pfad(platform::Canvas* c, std::initializer_list<P> punkte) {
  if (!c || punkte.size() < 2) return;
  std::vector<platform::Point> p;
  for (const P& q : punkte) p.push_back({px(q.x), px(q.y)});
  c->polyline(p.data(), int32_t(p.size()));
}

// World to drawing-area pixels.
P pixel(double wx, double wy) {
  return {core::pixelx(wx), core::pixely(wy)};
}

void fadenkreuz(double x, double y) { core::dienstaufrufen(core::hauptfenster().fadenkreuzzeichnen, x, y); }

// The cursor on or beyond the border of the drawing area; an unknown
// position counts as inside.
bool cursorausserhalb() {
  const auto& h = core::hauptfenster();
  int32_t x = 0, y = 0;
  if (!h.cursorposition || !h.cursorposition(x, y)) return false;
  const auto& r = Cursorrahmen;
  if (r[2] <= r[0] || r[3] <= r[1]) return false;
  return !(x > r[0] && x < r[2] - 1 && y > r[1] && y < r[3] - 1);
}

// The opening of width L (world) placed on face A for a pointer at (wx, wy):
// its start S, e the unit vector along the face.
void oeffnungsanfang(double wx, double wy, double l, double& sx, double& sy) {
  const Wandzustand& z = wandzustand();
  double fx = 0, fy = 0;
  core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, wx, wy, fx, fy);
  oeffnungplatzieren(fx, fy, l, sx, sy);
}

// The figure of the running code with (x, y) as point 2 (pixels).
void figur(double x, double y) {
  platform::Canvas* c = tools::gummibandleinwand();
  if (!c) return;
  const Wandzustand& z = wandzustand();
  const P p1{Punkt1x, Punkt1y};
  switch (Funktionscode) {
    case 701:
    case 702: {
      Wandseiten w{};
      if (!wandseitenberechnen(p1.x, p1.y, x, y, z.h, Mauerseite, w)) return;
      pfad(c, {{w.a1x, w.a1y}, {w.a2x, w.a2y}, {w.b2x, w.b2y}, {w.b1x, w.b1y}, {w.a1x, w.a1y}});
      break;
    }
    case 700: {
      const Raumrechtecke r = raumrechteckeberechnen(p1.x, p1.y, x, y, z.h, Mauerseite);
      for (const auto& q : {std::array<double, 4>{r.ix1, r.iy1, r.ix2, r.iy2}, std::array<double, 4>{r.ox1, r.oy1, r.ox2, r.oy2}})
        pfad(c, {{q[0], q[1]}, {q[2], q[1]}, {q[2], q[3]}, {q[0], q[3]}, {q[0], q[1]}});
      break;
    }
    case 706: pfad(c, {p1, {x, y}}); break;
    case 703: {
      double f1x, f1y, f2x, f2y;
      const double w1x = tools::weltx(p1.x), w1y = tools::welty(p1.y);
      const double w2x = tools::weltx(x), w2y = tools::welty(y);
      core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, w1x, w1y, f1x, f1y);
      core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, w2x, w2y, f2x, f2y);
      const double t = std::min(std::hypot(w2x - f2x, w2y - f2y), z.dicke);
      pfad(c, {pixel(f2x, f2y), pixel(f1x, f1y), pixel(f1x - t * z.cx, f1y - t * z.cy),
               pixel(f2x - t * z.cx, f2y - t * z.cy), pixel(f2x, f2y)});
      break;
    }
    case 704:
    case 705: {
      const bool tuer = Funktionscode == 704;
      const double l = core::weltlaenge(tuer ? z.tuerbreite : z.fensterbreite);
      double sx = 0, sy = 0;
      oeffnungsanfang(tools::weltx(x), tools::welty(y), l, sx, sy);
      const double ex = sx - z.cy * l, ey = sy + z.cx * l;  // S + L·e, e = (−c_y, c_x)
      const double t = z.dicke;
      if (tuer) {
        pfad(c, {pixel(sx, sy), pixel(ex, ey), pixel(ex - t * z.cx, ey - t * z.cy), pixel(sx - t * z.cx, sy - t * z.cy),
                 pixel(sx + l * z.cx, sy + l * z.cy)});
      } else {
        pfad(c, {pixel(sx, sy), pixel(ex, ey), pixel(ex - t * z.cx, ey - t * z.cy), pixel(sx - t * z.cx, sy - t * z.cy),
                 pixel(sx, sy)});
        pfad(c, {pixel(ex - t / 2 * z.cx, ey - t / 2 * z.cy), pixel(sx - t / 2 * z.cx, sy - t / 2 * z.cy)});
      }
      break;
    }
    default: break;
  }
}

// The door opens to the face the pointer is nearer to (world point).
void tuerseitewaehlen(double wx, double wy) {
  Wandzustand& z = wandzustand();
  double fax = 0, fay = 0, fbx = 0, fby = 0;
  core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, wx, wy, fax, fay);
  core::lotfusspunkt(z.b1x, z.b1y, z.b2x, z.b2y, wx, wy, fbx, fby);
  if (!(std::hypot(wx - fax, wy - fay) > std::hypot(wx - fbx, wy - fby))) return;
  std::swap(z.a1x, z.b1x), std::swap(z.a1y, z.b1y);
  std::swap(z.a2x, z.b2x), std::swap(z.a2y, z.b2y);
  double fx = 0, fy = 0;
  core::lotfusspunkt(z.a1x, z.a1y, z.a2x, z.a2y, z.b1x, z.b1y, fx, fy);
  const double t = std::hypot(fx - z.b1x, fy - z.b1y);
  if (!(t > 0) || !std::isfinite(t)) return;
  z.dicke = t;
  z.cx = (fx - z.b1x) / t;
  z.cy = (fy - z.b1y) / t;
}

}  // namespace

void oeffnungplatzieren(double fx, double fy, double l, double& sx, double& sy) {
  const Wandzustand& z = wandzustand();
  sx = fx;
  sy = fy;
  const double ux = z.a2x - z.a1x, uy = z.a2y - z.a1y;
  const double laenge = std::hypot(ux, uy);
  if (!(laenge > 0) || !std::isfinite(laenge)) return;
  // positions along A1 → A2
  const double ex = -z.cy, ey = z.cx;
  const double t0 = ((fx - z.a1x) * ux + (fy - z.a1y) * uy) / laenge;
  const double t1 = t0 + l * (ex * ux + ey * uy) / laenge;
  double verschiebung = 0;
  const double lo = std::min(t0, t1), hi = std::max(t0, t1);
  if (lo < 0) verschiebung = -lo;
  if (hi + verschiebung > laenge) verschiebung = laenge - hi;
  sx = fx + verschiebung * ux / laenge;
  sy = fy + verschiebung * uy / laenge;
}

void wand_bewegung1(int32_t X, int32_t Y) {
  const auto& h = core::hauptfenster();
  if (Punktfixiert != 1) {
    Punkt1x = X;
    Punkt1y = Y;
    if (const auto& fangen = core::fensterdienste().fangpunktsuchen) fangen(X, Y, Punkt1x, Punkt1y);
  }
  // the status line shows the point of this move, the one just snapped
  core::dienstaufrufen(h.koordinaten);
  if (tools::ankergesetzt()) wand_gummiband1();
  if (Cursorbegrenzung == 0) core::dienstaufrufen(h.cursorclip, uint8_t(1));
  if (!cursorausserhalb()) {
    fadenkreuz(Punkt1x, Punkt1y);
    tools::ankersetzen(Punkt1x, Punkt1y);
  } else {
    tools::ankerloeschen();
    core::dienstaufrufen(h.cursorclip, uint8_t(0));
  }
}

void wand_gummiband1() {
  if (tools::ankersichtbar()) fadenkreuz(Ankerx, Ankery);
}

void wand_bewegung2(int32_t X, int32_t Y) {
  Wandzustand& z = wandzustand();
  const uint16_t code = Funktionscode;
  if (Punktfixiert != 1) {
    Punkt2x = X;
    Punkt2y = Y;
    if (const auto& fangen = core::fensterdienste().fangpunktsuchen) fangen(X, Y, Punkt2x, Punkt2y);
  }
  if ((code == 701 || code == 702) && Umschalttaste == 1) {
    if (std::fabs(X - Punkt1x) > std::fabs(Y - Punkt1y))
      Punkt2y = Punkt1y;
    else
      Punkt2x = Punkt1x;
  }
  wand_gummiband2();
  tools::massstabberechnen();
  if (code == 701 || code == 702) z.h = mminpixel(wandstaerkelesen()) / 2;
  if (code == 704) {
    z.tuerbreite = mminpixel(tuerbreitelesen());
    tuerseitewaehlen(tools::weltx(Punkt2x), tools::welty(Punkt2y));
  }
  if (code == 705) z.fensterbreite = mminpixel(fensterbreitelesen());
  fadenkreuz(Punkt2x, Punkt2y);
  figur(Punkt2x, Punkt2y);
  core::dienstaufrufen(core::hauptfenster().koordinaten);
  tools::ankersetzen(Punkt2x, Punkt2y);
}

void wand_gummiband2() {
  if (!tools::ankersichtbar()) return;
  fadenkreuz(Ankerx, Ankery);
  figur(Ankerx, Ankery);
}

bool mauerseitesetzen(uint8_t seite) {
  if (Funktionscode != 701 && Funktionscode != 702) return false;
  const bool stufe2 = Klick2 == 1;
  if (stufe2) wand_gummiband2();
  Mauerseite = uint8_t(seite % 3);
  if (stufe2) {
    tools::ankerloeschen();
    wand_bewegung2(int32_t(std::lround(Punkt2x)), int32_t(std::lround(Punkt2y)));
  }
  return true;
}

}  // namespace kv::walls
