#include "snap/schnittpunkte.h"

#include <algorithm>
#include <unordered_map>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/trigonometrie.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "snap/kandidatenliste.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;

namespace {

// An arc is walked in steps of a tenth of a degree; a full turn gives 3601
// points. The walk stops there, whatever the stored angles say.
constexpr int32_t Bogenhoechstpunkte = 3602;

struct Box {
  double xmin, xmax, ymin, ymax;
  bool trifft(const Box& b) const { return xmin <= b.xmax && b.xmin <= xmax && ymin <= b.ymax && b.ymin <= ymax; }
  bool innerhalb(const Box& b) const { return xmin > b.xmin && xmax < b.xmax && ymin > b.ymin && ymax < b.ymax; }
  bool enthaelt(double x, double y, double rand = 0) const {
    return x >= xmin - rand && x <= xmax + rand && y >= ymin - rand && y <= ymax + rand;
  }
};

Box fangbox() { return {Fangbox[0], Fangbox[1], Fangbox[2], Fangbox[3]}; }

Box streckenbox(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

struct Bogen {
  double mx = 0, my = 0, rx = 0, ry = 0;
  float w1 = 0, w2 = 0, phi = 0;
  Box box() const {
    if (phi != 0) {
      const double h = std::max(rx, ry);
      return {mx - h, mx + h, my - h, my + h};
    }
    return {mx - rx, mx + rx, my - ry, my + ry};
  }
  bool kreis() const { return std::fabs(rx - ry) < 1e-6; }
};

Bogen bogenlesen(int32_t i) {
  Bogen b;
  core::holebogen(i, b.mx, b.my, b.rx, b.ry, b.w1, b.w2, b.phi);
  return b;
}

// An arc walked as a polyline: the start point, then a point every tenth of
// a degree until the angle has reached or passed the end angle; and which of
// its chords pass the box pre-test.
struct Bogenweg {
  std::vector<double> x, y;
  std::vector<int32_t> gut;  // chords k (point k to k + 1, from 0) that pass the pre-test
  int32_t sehnen() const { return int32_t(x.size()) - 1; }
};

void bogenablaufen(const Bogen& b, Bogenweg& w) {
  w.x.clear();
  w.y.clear();
  const double c = core::cosinusgrad(b.phi), s = core::sinusgrad(b.phi);
  auto punkt = [&](double a) {
    const double u = b.rx * core::cosinusgrad(float(a));
    const double v = -b.ry * core::sinusgrad(float(a));
    w.x.push_back(b.mx + u * c + v * s);
    w.y.push_back(b.my + v * c - u * s);
  };
  double a = b.w1;
  punkt(a);
  do {
    a += 0.1;
    punkt(a);
  } while (a < b.w2 && int32_t(w.x.size()) < Bogenhoechstpunkte);
  w.gut.clear();
}

// Acceptance of an intersection point (world).
struct Annahme {
  double cx, cy;
  double& Px;
  double& Py;
  void pruefen(double x, double y) {
    const double d = std::hypot(x - cx, y - cy);
    if (d < Fangabstand && d < Fangradiuswelt) {
      Fangabstand = d;
      Px = core::pixelx(x);
      Py = core::pixely(y);
    }
  }
};

void fangboxsetzen(double cx, double cy) {
  const double r = core::weltlaenge(Fangradius);
  Fangbox = {cx - r, cx + r, cy - r, cy + r};
}

bool istlinienart(uint8_t art) { return art == core::artLinie || art == core::artWandumriss; }

// The crossing of a line with an arc's chord lies on the line: for a
// horizontal or vertical line it takes the line's own y or x, since the value
// computed from the chord's slope may miss the line's flat box by a rounding.
void aufdielinie(double x1, double y1, double x2, double y2, double& sx, double& sy) {
  if (sx == 0 && sy == 0) return;  // parallel: no crossing
  if (y1 == y2) sy = y1;
  if (x1 == x2) sx = x1;
}

bool linielesen(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  if (liniegeclippt(i, x1, y1, x2, y2)) return true;
  x1 = y1 = x2 = y2 = 0;
  return false;
}

// True when one of the entries 1..Objektanzahl is of kind `art`, whatever its
// undo stage.
bool artvorhanden(uint8_t art) {
  const int64_t n = std::min<int64_t>(core::Objektanzahl, int64_t(core::Objektart.size()) - 1);
  return n > 0 && std::memchr(core::Objektart.data() + 1, art, size_t(n)) != nullptr;
}

// The entries whose candidate byte is 1, in entry order.
std::vector<int32_t> kandidaten() {
  if (fangkandidaten().gueltig) return fangkandidaten().eintraege;
  std::vector<int32_t> liste;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::holesnapkandidat(i) == 1) liste.push_back(i);
  return liste;
}


}  // namespace

Schnittabbruch::Schnittabbruch() { start_ = letzte_ = fangumgebung().uhr(); }

bool Schnittabbruch::uhrpruefen(uint32_t takt) {
  schritte_ = 0;
  const uint32_t t = fangumgebung().uhr();
  if (t - start_ > Schnittsuchehoechstdauer) return beendet_ = true;
  if (t - letzte_ <= takt) return false;
  Fangcursor = fangumgebung().maus();
  if (std::abs(Fangcursor[0] - Fangcursorstart[0]) > Fangradius ||
      std::abs(Fangcursor[1] - Fangcursorstart[1]) > Fangradius)
    return beendet_ = true;
  letzte_ = fangumgebung().uhr();
  return false;
}

bool punktnahebogen(double cx, double cy, double mx, double my, double rx, double ry) {
  const double gross = std::max(rx, ry), klein = std::min(rx, ry);
  if (!(core::pixellaenge(gross) >= 2)) return false;
  const double r = core::weltlaenge(Fangradius);
  const double d = std::hypot(cx - mx, cy - my);
  if (!std::isfinite(d)) return false;
  return klein - r <= d && d <= gross + r;
}

bool linieinfangbox(double ax, double ay, double bx, double by) {
  const double xmin = Fangbox[0], xmax = Fangbox[1], ymin = Fangbox[2], ymax = Fangbox[3];
  auto innen = [&](double x, double y) { return x > xmin && x < xmax && y > ymin && y < ymax; };
  if (innen(ax, ay) || innen(bx, by)) return true;
  if ((ax > xmax && bx > xmax) || (ax < xmin && bx < xmin) || (ay < ymin && by < ymin) || (ay > ymax && by > ymax))
    return false;
  if (ax == bx || ay == by) return true;
  const double m = (by - ay) / (bx - ax);
  const double c = ay - m * ax;
  if (m != 0) {
    const double x = (ymin - c) / m;
    if (x > xmin && x < xmax) return true;
  }
  const double y = m * (m < 0 ? xmax : xmin) + c;
  return y > ymin && y < ymax;
}

bool sehneinfangbox(double ax, double ay, double bx, double by) { return linieinfangbox(ax, ay, bx, by); }

void schnittpunktelinienkreise(double cx, double cy, double& Px, double& Py, Schnittabbruch& abbruch) {
  fangboxsetzen(cx, cy);
  const int32_t N = core::Objektanzahl;
  if (N < 2 || abbruch.beendet()) return;
  const bool ll = Fangschnittlinielinie == 1, lk = Fangschnittliniekreis == 1, kk = Fangschnittkreiskreis == 1;
  const Box fb = fangbox();
  // the mouse read every 5 ms; `arbeit` steps of work done since the last checkpoint
  auto halt = [&abbruch](uint64_t arbeit = 1) { return abbruch.pruefen(5, arbeit); };
  Annahme annahme{cx, cy, Px, Py};
  const std::vector<int32_t> liste = kandidaten();
  // The end points of the ordinary lines among them, read once (the pair
  // loop needs each of them once per partner), and whether they meet the
  // capture box; other lines are read where they are needed.
  struct Gelesen {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool schnell = false;
    bool imkasten = false;
  };
  std::vector<Gelesen> gelesen(liste.size());
  for (size_t a = 0; a < liste.size(); ++a) {
    if (halt()) return;
    Gelesen& g = gelesen[a];
    if (!istlinienart(core::holeobjektart(liste[a]))) continue;
    g.schnell = linieschnellgelesen(liste[a], g.x1, g.y1, g.x2, g.y2);
    if (g.schnell) g.imkasten = linieinfangbox(g.x1, g.y1, g.x2, g.y2);
  }
  // Each arc is walked once per search, however many pairs it is part of.
  std::unordered_map<int32_t, Bogenweg> wege;
  auto weg = [&](int32_t e, const Bogen& b) -> const Bogenweg& {
    auto [it, neu] = wege.try_emplace(e);
    if (neu) {
      bogenablaufen(b, it->second);
      const Bogenweg& w = it->second;
      for (int32_t k = 0; k < w.sehnen(); ++k)
        if (sehneinfangbox(w.x[k], w.y[k], w.x[k + 1], w.y[k + 1])) it->second.gut.push_back(k);
    }
    return it->second;
  };

  for (size_t a = 0; a < liste.size(); ++a) {
    const int32_t i = liste[a];
    if (i >= N || core::holesnapkandidat(i) != 1) continue;
    const uint8_t arti = core::holeobjektart(i);
    const bool ilinie = istlinienart(arti) && (ll || lk);
    const bool ibogen = arti == core::artBogen && (lk || kk);
    if (!ilinie && !ibogen) continue;
    if (halt()) return;

    double lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
    Bogen bi;
    Box boxi;
    int32_t sehneni = 0;
    const Bogenweg* wi = nullptr;
    if (ibogen) {
      bi = bogenlesen(i);
      if (halt()) return;
      if (!punktnahebogen(cx, cy, bi.mx, bi.my, bi.rx, bi.ry)) {
        core::setzesnapkandidat(i, 0);
        continue;
      }
      boxi = bi.box();
      wi = &weg(i, bi);
      sehneni = wi->sehnen();
      if (halt(uint64_t(sehneni))) return;
    } else {
      if (gelesen[a].schnell) {
        lx1 = gelesen[a].x1, ly1 = gelesen[a].y1, lx2 = gelesen[a].x2, ly2 = gelesen[a].y2;
      } else {
        linielesen(i, lx1, ly1, lx2, ly2);
      }
      boxi = streckenbox(lx1, ly1, lx2, ly2);
    }
    if (!boxi.trifft(fb)) continue;

    for (size_t b = a + 1; b < liste.size(); ++b) {
      const int32_t j = liste[b];
      if (core::holesnapkandidat(j) != 1) continue;
      // Many objects crossing the capture box: the bound holds inside the pair loop as well.
      if (halt()) return;
      const uint8_t artj = core::holeobjektart(j);
      if (!ibogen && istlinienart(artj) && ll) {
        double x1, y1, x2, y2;
        bool imkasten;
        if (gelesen[b].schnell) {
          x1 = gelesen[b].x1, y1 = gelesen[b].y1, x2 = gelesen[b].x2, y2 = gelesen[b].y2;
          imkasten = gelesen[b].imkasten;
        } else {
          linielesen(j, x1, y1, x2, y2);
          imkasten = linieinfangbox(x1, y1, x2, y2);
        }
        if (!imkasten) {
          core::setzesnapkandidat(j, 0);
          continue;
        }
        double sx = 0, sy = 0;
        core::schnittpunktberechnen(lx1, ly1, lx2, ly2, x1, y1, x2, y2, sx, sy);
        if (sx == 0 && sy == 0) continue;
        if (boxi.enthaelt(sx, sy, 1) && streckenbox(x1, y1, x2, y2).enthaelt(sx, sy, 1)) annahme.pruefen(sx, sy);
      } else if (!ibogen && artj == core::artBogen && lk) {
        const Bogen bj = bogenlesen(j);
        const Box boxj = bj.box();
        if (!boxj.trifft(fb) || !boxj.trifft(boxi)) continue;
        const Bogenweg& wj = weg(j, bj);
        for (int32_t k = 0; k < wj.sehnen(); ++k) {
          double sx = 0, sy = 0;
          core::schnittpunktberechnen(lx1, ly1, lx2, ly2, wj.x[k], wj.y[k], wj.x[k + 1], wj.y[k + 1], sx, sy);
          aufdielinie(lx1, ly1, lx2, ly2, sx, sy);
          if (boxi.enthaelt(sx, sy) && streckenbox(wj.x[k], wj.y[k], wj.x[k + 1], wj.y[k + 1]).enthaelt(sx, sy))
            annahme.pruefen(sx, sy);
        }
        if (halt(uint64_t(wj.sehnen()))) return;
      } else if (ibogen && sehneni >= 2 && istlinienart(artj) && lk) {
        double x1, y1, x2, y2;
        linielesen(j, x1, y1, x2, y2);
        const Box boxj = streckenbox(x1, y1, x2, y2);
        if (!boxj.trifft(fb) || !boxj.trifft(boxi)) continue;
        for (int32_t k : wi->gut) {
          const double ax = wi->x[k], ay = wi->y[k], bx = wi->x[k + 1], by = wi->y[k + 1];
          double sx = 0, sy = 0;
          core::schnittpunktberechnen(ax, ay, bx, by, x1, y1, x2, y2, sx, sy);
          aufdielinie(x1, y1, x2, y2, sx, sy);
          if (boxj.enthaelt(sx, sy) && streckenbox(ax, ay, bx, by).enthaelt(sx, sy)) annahme.pruefen(sx, sy);
        }
        if (halt(wi->gut.size())) return;
      } else if (ibogen && sehneni >= 2 && artj == core::artBogen && kk) {
        const Bogen bj = bogenlesen(j);
        if (!punktnahebogen(cx, cy, bj.mx, bj.my, bj.rx, bj.ry)) continue;
        const Box boxj = bj.box();
        if (!boxj.trifft(fb) || !boxj.trifft(boxi)) continue;
        if (bi.kreis() && bj.kreis() && std::fabs(bi.mx - bj.mx) < 1e-6 && std::fabs(bi.my - bj.my) < 1e-6) continue;
        if (bi.phi == 0 && bj.phi == 0 && (boxi.innerhalb(boxj) || boxj.innerhalb(boxi))) continue;
        const Bogenweg& wj = weg(j, bj);
        if (halt(uint64_t(wj.sehnen()))) return;
        // two small rings near the cursor: up to 3600 chords of each in the
        // box, millions of crossings for the pair, so the bound holds chord by chord
        for (int32_t k : wi->gut) {
          const double ax = wi->x[k], ay = wi->y[k], bx = wi->x[k + 1], by = wi->y[k + 1];
          const Box sk = streckenbox(ax, ay, bx, by);
          for (int32_t m : wj.gut) {
            const double cx2 = wj.x[m], cy2 = wj.y[m], dx = wj.x[m + 1], dy = wj.y[m + 1];
            double sx = 0, sy = 0;
            core::schnittpunktberechnen(ax, ay, bx, by, cx2, cy2, dx, dy, sx, sy);
            if (sk.enthaelt(sx, sy) && streckenbox(cx2, cy2, dx, dy).enthaelt(sx, sy)) annahme.pruefen(sx, sy);
          }
          if (halt(wj.gut.size())) return;
        }
      }
    }
  }
}

namespace {

// A polygon of the polygon search: its segments near the capture box, in
// their order (those far from it cannot give a point in reach), each with its
// two end points.
struct Polygonstrecken {
  struct Strecke {
    double ax, ay, bx, by;
  };
  std::vector<Strecke> strecken;
};

// Reads the polygon entry i; the number of its points.
int32_t polygonlesen(int32_t i, Polygonstrecken& p, const Box& naehe) {
  const int32_t n = core::holepolygonpunkte2(i);
  Fangpunktanzahl = uint16_t(n);
  p.strecken.clear();
  for (int32_t k = 1; k < n; ++k) {
    const double ax = core::Punktx2[k], ay = core::Punkty2[k], bx = core::Punktx2[k + 1], by = core::Punkty2[k + 1];
    if (streckenbox(ax, ay, bx, by).trifft(naehe)) p.strecken.push_back({ax, ay, bx, by});
  }
  return n;
}

// Line (x1, y1)-(x2, y2) against the polygon's segments.
void linieundpolygon(double x1, double y1, double x2, double y2, const Polygonstrecken& p, Annahme& annahme) {
  const Box lb = streckenbox(x1, y1, x2, y2);
  for (const auto& [ax, ay, bx, by] : p.strecken) {
    double sx = 0, sy = 0;
    core::schnittpunktberechnen(ax, ay, bx, by, x1, y1, x2, y2, sx, sy);
    if (!lb.enthaelt(sx, sy)) continue;
    if (ax == bx && std::fabs(sx - ax) < 1e-4) sx = ax;
    if (ay == by && std::fabs(sy - ay) < 1e-4) sy = ay;
    if (streckenbox(ax, ay, bx, by).enthaelt(sx, sy)) annahme.pruefen(sx, sy);
  }
}

// The segments of s against those of j; false when the search is to end
// (checked segment by segment of s: two large outlines near the cursor make
// millions of pairs).
template <class Halt>
bool polygonundpolygon(const Polygonstrecken& s, const Polygonstrecken& j, Annahme& annahme, Halt&& halt) {
  for (const auto& [ax, ay, bx, by] : s.strecken) {
    const Box sb = streckenbox(ax, ay, bx, by);
    for (const auto& [cx, cy, dx, dy] : j.strecken) {
      double sx = 0, sy = 0;
      core::schnittpunktberechnen(ax, ay, bx, by, cx, cy, dx, dy, sx, sy);
      if (!sb.enthaelt(sx, sy) || !streckenbox(cx, cy, dx, dy).enthaelt(sx, sy)) continue;
      core::schnittpunktberechnen(cx, cy, dx, dy, ax, ay, bx, by, sx, sy);
      annahme.pruefen(sx, sy);
    }
    if (halt(j.strecken.size())) return false;
  }
  return true;
}

}  // namespace

void schnittpunktepolygone(double cx, double cy, double& Px, double& Py, Schnittabbruch& abbruch) {
  fangboxsetzen(cx, cy);
  const Box fb = fangbox();
  // Segments are kept when their box meets the capture box widened a little,
  // so that rounding at the box's edge loses nothing.
  const double rand = std::max(1.0, Fangradiuswelt);
  const Box naehe{fb.xmin - rand, fb.xmax + rand, fb.ymin - rand, fb.ymax + rand};
  // the mouse read every 10 ms; `arbeit` steps of work done since the last checkpoint
  auto halt = [&abbruch](uint64_t arbeit = 1) { return abbruch.pruefen(10, arbeit); };
  Annahme annahme{cx, cy, Px, Py};

  // Only a polygon near the cursor gives points here: a drawing without
  // polygons (a plan of lines) skips the pass over the store.
  if (abbruch.beendet() || !artvorhanden(core::artPolygon)) return;

  // Class of an object: 0 line, 1 polygon drawn as lines, 2 filled polygon (edge chain).
  struct Nah {
    int32_t eintrag;
    int klasse;
  };
  std::vector<Nah> nahe;
  std::vector<size_t> polygonstellen;  // where the polygons stand in `nahe`
  Kandidatenpruefung pruefen;
  for (int32_t s = 1; s <= core::Objektanzahl; ++s) {
    if (halt()) return;
    core::Naehekandidat[s] = 0;
    const uint8_t art = core::holeobjektart(s);
    bool nah = false;
    // Near and passing the filter; the box test is the cheaper one and goes first.
    if (istlinienart(art)) {
      double x1, y1, x2, y2;
      nah = linielesen(s, x1, y1, x2, y2) && !(std::max(x1, x2) < fb.xmin || std::min(x1, x2) > fb.xmax || std::max(y1, y2) < fb.ymin ||
              std::min(y1, y2) > fb.ymax);
    } else if (art == core::artPolygon) {
      const int32_t index = core::Objektindex[s];
      const core::Tpolygondaten* p =
          index > 0 && index <= core::Polygonliste.kapazitaet() ? core::Polygonliste[index] : nullptr;
      if (p) {
        double xmin = 1e9, ymin = 1e9, xmax = -1e9, ymax = -1e9;
        for (int32_t k = 0; k < p->anzahl && size_t(k) < p->punktex.size() && size_t(k) < p->punktey.size(); ++k) {
          xmin = std::min(xmin, p->punktex[k]);
          xmax = std::max(xmax, p->punktex[k]);
          ymin = std::min(ymin, p->punktey[k]);
          ymax = std::max(ymax, p->punktey[k]);
        }
        nah = !(xmax < fb.xmin || xmin > fb.xmax || ymax < fb.ymin || ymin > fb.ymax);
        if (halt(p->anzahl)) return;
      }
    }
    if (nah && pruefen(s) != 1) nah = false;
    if (nah) {
      core::Naehekandidat[s] = 1;
      const int klasse = art == core::artPolygon ? (core::holelinienart(s) < 0 ? 2 : 1) : 0;
      if (klasse != 0) polygonstellen.push_back(nahe.size());
      nahe.push_back({s, klasse});
    }
  }
  if (polygonstellen.empty()) return;

  const bool ll = Fangschnittlinielinie == 1, lp = Fangschnittliniepolygon == 1, pp = Fangschnittpolygonpolygon == 1;
  auto untersucht = [&](int ks, int kj) {
    if (ks == 0 && kj == 0) return false;
    const bool linienklasse_s = ks != 2, linienklasse_j = kj != 2;
    if (linienklasse_s && linienklasse_j) return ll;
    if (linienklasse_s != linienklasse_j) return lp;
    return pp;
  };

  // Each near polygon is read once, when its first pair comes.
  std::vector<Polygonstrecken> polygone(nahe.size());
  std::vector<uint8_t> gelesen(nahe.size(), 0);
  auto polygon = [&](size_t b) -> const Polygonstrecken& {
    if (!gelesen[b]) {
      gelesen[b] = 1;
      halt(uint64_t(polygonlesen(nahe[b].eintrag, polygone[b], naehe)));
    }
    return polygone[b];
  };

  for (size_t a = 0; a < nahe.size(); ++a) {
    const int32_t s = nahe[a].eintrag;
    if (s >= core::Objektanzahl) break;
    if (halt()) return;
    const int ks = nahe[a].klasse;
    if (ks == 0 ? !(ll || lp) : !(ll || lp || pp)) continue;
    if (ks == 0) {
      // A line meets only the polygons after it: line pairs are the other search's.
      double x1, y1, x2, y2;
      linielesen(s, x1, y1, x2, y2);
      for (auto b = std::upper_bound(polygonstellen.begin(), polygonstellen.end(), a); b != polygonstellen.end(); ++b) {
        if (halt()) return;
        if (!untersucht(ks, nahe[*b].klasse)) continue;
        const Polygonstrecken& pj = polygon(*b);
        linieundpolygon(x1, y1, x2, y2, pj, annahme);
        if (halt(pj.strecken.size())) return;
      }
      continue;
    }
    const Polygonstrecken& ps = polygon(a);
    for (size_t b = a + 1; b < nahe.size(); ++b) {
      if (halt()) return;
      const int kj = nahe[b].klasse;
      if (!untersucht(ks, kj)) continue;
      if (kj == 0) {
        double x1, y1, x2, y2;
        linielesen(nahe[b].eintrag, x1, y1, x2, y2);
        linieundpolygon(x1, y1, x2, y2, ps, annahme);
        if (halt(ps.strecken.size())) return;
      } else if (!polygonundpolygon(ps, polygon(b), annahme, halt)) {
        return;
      }
    }
  }
}

}  // namespace kv::snap
