// Path and figure commands: the current point, lines, markers, polygons,
// splines, boxes, circles, arcs, ellipses, curves, circular sections and
// rings, each added in the run's undo step and drawn at once.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrofehler.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"

namespace kv::macro {

using namespace kv::global;

namespace {

constexpr double Grad = M_PI / 180.0;

struct Punkt {
  double x = 0, y = 0;
};

Punkt aktuell() { return {makrozustand().aktuellx, makrozustand().aktuelly}; }
void aktuellsetzen(Punkt p) {
  makrozustand().aktuellx = p.x;
  makrozustand().aktuelly = p.y;
}

// Operand pair i, i+1 of n as a world point (absolute) or as the current
// point plus the turned displacement (relative); it becomes the target point.
Punkt punktoperand(int32_t n, int32_t i, bool relativ) {
  const double x = zahloperand(n, i), y = zahloperand(n, i + 1);
  Punkt p;
  if (relativ) {
    double dx, dy;
    makroversatzzuwelt(x, y, dx, dy);
    p = {aktuell().x + dx, aktuell().y + dy};
  } else {
    makrozuwelt(x, y, p.x, p.y);
  }
  makrozustand().zielx = p.x;
  makrozustand().ziely = p.y;
  return p;
}

// Attributes of a closed figure after its adder ran.
struct Flaeche {
  bool schraffur = false;   // the hatch name of the drawing state, else none
  bool randfarbe = true;    // the border colour setting, else black
};

template <class Satz>
void flaechesetzen(Satz& s, Flaeche f) {
  const auto& z = makrozustand();
  s.schraffur = f.schraffur ? z.schraffur : std::string();
  s.mitrand = z.mitrand ? 1 : 0;
  s.farbe2 = f.randfarbe ? z.randfarbe : 0;
  s.textur = 0;
  s.texturskalierung = 0;
  s.texturdrehung = 0;
  s.transparenz = z.transparenz;
}

// Runs an adder of the fill set: the negated macro line style marks the
// filled form; afterwards the current line style is the macro line style.
template <class F>
void gefuellt(F anlegen) {
  const int16_t stil = makrozustand().makrolinienstil;
  Zeichenlinienstil = int16_t(-stil);
  anlegen();
  Zeichenlinienstil = stil;
}

uint8_t zweifarbig() { return makrozustand().zweifarbig ? 1 : 0; }

// Point buffer from world points.
void pufferfuellen(const std::vector<Punkt>& punkte) {
  for (size_t k = 0; k < punkte.size(); ++k) {
    core::Punktx[k + 1] = pixelx(punkte[k].x);
    core::Punkty[k + 1] = pixely(punkte[k].y);
  }
  core::Punktanzahl = uint16_t(punkte.size());
}

enum class Punktliste { Polygon, Linienzug, Spline, Fuellspline };

// Adds a polygon or spline of the given family from world points.
void punktlisteanlegen(Punktliste art, const std::vector<Punkt>& punkte) {
  makroundoschritt();
  const int32_t vorher = core::Objektanzahl;
  pufferfuellen(punkte);
  switch (art) {
    case Punktliste::Polygon:
      gefuellt([] { core::polygonanlegen(Zweitfarbe, 0); });
      break;
    case Punktliste::Linienzug:
      core::polygonanlegen(Zeichenfarbe, zweifarbig());
      break;
    case Punktliste::Spline:
      core::splineanlegen(Zeichenfarbe, zweifarbig());
      break;
    case Punktliste::Fuellspline:
      gefuellt([] { core::splineanlegen(Zeichenfarbe, 0); });
      break;
  }
  core::Punktanzahl = 0;
  if (core::Objektanzahl == vorher) return;
  const bool schraffur = art == Punktliste::Polygon || art == Punktliste::Fuellspline;
  flaechesetzen(core::polygonsatz(core::Objektanzahl), {schraffur, true});
  makroneueobjekte(vorher);
}

// AREA, POLYLINE, SPLINE, FSPLINE and the relative forms: x1 y1 ... xn yn n,
// the pair pushed last is point 1.
void punktlistenbefehl(Punktliste art, bool relativ) {
  if (!genugoperanden(1)) return;
  const int32_t n = ganzzahloperand(1, 0);
  nimm(1);
  if (n > core::Punktlistenmaximum) {
    psfehler(5, laufenderBefehl);
    return;
  }
  std::vector<Punkt> punkte;
  punkte.reserve(size_t(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) {
    if (!genugoperanden(2)) return;
    Punkt p = punktoperand(2, 0, relativ);
    nimm(2);
    if (relativ) aktuellsetzen(p);
    punkte.push_back(p);
  }
  punktlisteanlegen(art, punkte);
}

// An arc, circle or ellipse record with the exact world values (the adder
// gets a placeholder radius so that a radius of 0 is kept as well).
int32_t boganlegen(int32_t farbe, int32_t farbe2, Punkt m, double rx, double ry, float start, float ende,
                   float drehung, uint8_t zweifarbig) {
  const int32_t vorher = core::Objektanzahl;
  core::bogenanlegen(farbe, farbe2, 0, 0, 1, 1, start, ende, drehung, zweifarbig);
  if (core::Objektanzahl == vorher) return 0;
  const int32_t i = core::Objektanzahl;
  core::setzebogen(i, m.x, m.y, rx, ry, start, ende, drehung);
  return i;
}

// Corners A and B of the box from C to T, its sides along the turned axes.
void boxecken(Punkt c, Punkt t, Punkt& a, Punkt& b) {
  if (Koordinatenwinkel == 0) {
    a = {t.x, c.y};
    b = {c.x, t.y};
    return;
  }
  const double w = double(Koordinatenwinkel) * Grad;
  const double dx = std::cos(w), dy = -std::sin(w);
  const double ta = (t.x - c.x) * dx + (t.y - c.y) * dy;
  a = {c.x + ta * dx, c.y + ta * dy};
  const double tb = (c.x - t.x) * dx + (c.y - t.y) * dy;
  b = {t.x + tb * dx, t.y + tb * dy};
}

// The circle through C, P2 and P1 (world, y downward) and the arc from C
// counterclockwise (on the screen) to P1; false for points on one line.
struct Kreisbogen {
  Punkt m;
  double r = 0;
  double start = 0, ende = 0;  // degrees, ende > start
};

double bildwinkel(Punkt m, Punkt p) {
  double a = std::atan2(-(p.y - m.y), p.x - m.x) / Grad;
  if (a < 0) a += 360;
  return a;
}

bool kreisdurchdrei(Punkt c, Punkt p2, Punkt p1, Kreisbogen& k) {
  const double ax = c.x, ay = c.y, bx = p2.x, by = p2.y, cx = p1.x, cy = p1.y;
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (d == 0 || !std::isfinite(d)) return false;
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  k.m = {(a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d, (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d};
  k.r = std::hypot(ax - k.m.x, ay - k.m.y);
  if (!std::isfinite(k.r)) return false;
  k.start = bildwinkel(k.m, c);
  k.ende = bildwinkel(k.m, p1);
  if (k.ende <= k.start) k.ende += 360;
  return true;
}

Punkt aufkreis(Punkt m, double r, double a) { return {m.x + r * std::cos(a * Grad), m.y - r * std::sin(a * Grad)}; }

// Points of an arc from `von` to `bis` in steps of one degree (either way),
// then the point at `bis`.
void bogenpunkte(std::vector<Punkt>& punkte, Punkt m, double r, double von, double bis) {
  if (bis >= von)
    for (double a = von; a < bis; a += 1) punkte.push_back(aufkreis(m, r, a));
  else
    for (double a = von; a > bis; a -= 1) punkte.push_back(aufkreis(m, r, a));
  punkte.push_back(aufkreis(m, r, bis));
}

// ---- path and point commands ----

void MOVETO(const std::string&) {
  if (!genugoperanden(2)) return;
  const double x = zahloperand(2, 0), y = zahloperand(2, 1);
  nimm(2);
  makromoveto(x, y);
}

void LINETO(const std::string&) {
  if (!genugoperanden(2)) return;
  const double x = zahloperand(2, 0), y = zahloperand(2, 1);
  nimm(2);
  makrolineto(x, y);
}

void RMOVETO(const std::string&) {
  if (!genugoperanden(2)) return;
  const Punkt p = punktoperand(2, 0, true);
  nimm(2);
  aktuellsetzen(p);
  makrozustand().pfadanfangx = p.x;
  makrozustand().pfadanfangy = p.y;
}

void RLINETO(const std::string&) {
  if (!genugoperanden(2)) return;
  const Punkt c = aktuell();
  const Punkt p = punktoperand(2, 0, true);
  nimm(2);
  makrolinie(c.x, c.y, p.x, p.y);
  aktuellsetzen(p);
}

void CLOSEPATH(const std::string&) {
  const Punkt c = aktuell();
  const Punkt s{makrozustand().pfadanfangx, makrozustand().pfadanfangy};
  makrolinie(c.x, c.y, s.x, s.y);
  aktuellsetzen(s);
}

void punktbefehl(bool relativ) {
  if (!genugoperanden(2)) return;
  const Punkt p = punktoperand(2, 0, relativ);
  nimm(2);
  const auto& z = makrozustand();
  makrolinie(p.x, p.y, p.x, p.y, uint8_t(z.punktgroesse + 23), uint8_t(z.punktsymbol + 21));
  aktuellsetzen(p);
}
void POINT(const std::string&) { punktbefehl(false); }
void RPOINT(const std::string&) { punktbefehl(true); }

void SETPOINT(const std::string&) {
  if (!genugoperanden(2)) return;
  auto& z = makrozustand();
  int32_t symbol = 0, groesse = 0;
  bool symbolgut = true, groessegut = true;
  try {
    symbol = std::clamp(ganzzahloperand(2, 0), 0, 14);
  } catch (const std::exception&) {
    symbolgut = false;
  }
  try {
    groesse = std::clamp(ganzzahloperand(2, 1), -2, 2);
  } catch (const std::exception&) {
    groessegut = false;
  }
  nimm(2);
  z.punktsymbol = int8_t(symbol);
  z.punktgroesse = int8_t(groesse);
  if (!symbolgut || !groessegut) psfehler(5, laufenderBefehl);
}

void SETZEROPOINT(const std::string&) {
  if (!genugoperanden(2)) return;
  const Punkt p = punktoperand(2, 0, false);
  nimm(2);
  Bezugspunktx = p.x;
  Bezugspunkty = p.y;
  papiervariablensetzen(false);
  aktuellsetzen(p);
}

// ---- polygon and spline families ----

void AREA(const std::string&) { punktlistenbefehl(Punktliste::Polygon, false); }
void RAREA(const std::string&) { punktlistenbefehl(Punktliste::Polygon, true); }
void POLYLINE(const std::string&) { punktlistenbefehl(Punktliste::Linienzug, false); }
void RPOLYLINE(const std::string&) { punktlistenbefehl(Punktliste::Linienzug, true); }
void SPLINE(const std::string&) { punktlistenbefehl(Punktliste::Spline, false); }
void RSPLINE(const std::string&) { punktlistenbefehl(Punktliste::Spline, true); }
void FSPLINE(const std::string&) { punktlistenbefehl(Punktliste::Fuellspline, false); }
void RFSPLINE(const std::string&) { punktlistenbefehl(Punktliste::Fuellspline, true); }

// ---- boxes ----

void boxbefehl(bool relativ) {
  if (!genugoperanden(2)) return;
  const Punkt c = aktuell();
  const Punkt t = punktoperand(2, 0, relativ);
  nimm(2);
  Punkt a, b;
  boxecken(c, t, a, b);
  makrolinie(c.x, c.y, a.x, a.y);
  makrolinie(a.x, a.y, t.x, t.y);
  makrolinie(t.x, t.y, b.x, b.y);
  makrolinie(b.x, b.y, c.x, c.y);
  aktuellsetzen(t);
}
void BOX(const std::string&) { boxbefehl(false); }
void RBOX(const std::string&) { boxbefehl(true); }

void fboxbefehl(bool relativ) {
  if (!genugoperanden(2)) return;
  const Punkt c = aktuell();
  const Punkt t = punktoperand(2, 0, relativ);
  nimm(2);
  Punkt a, b;
  boxecken(c, t, a, b);
  makroundoschritt();
  const int32_t vorher = core::Objektanzahl;
  pufferfuellen({c, a, t, b});
  gefuellt([] { core::polygonanlegen(Zweitfarbe, 0); });
  core::Punktanzahl = 0;
  if (core::Objektanzahl == vorher) return;
  flaechesetzen(core::polygonsatz(core::Objektanzahl), {true, relativ});
  makroneueobjekte(vorher);
  if (relativ) aktuellsetzen(t);
}
void FBOX(const std::string&) { fboxbefehl(false); }
void RFBOX(const std::string&) { fboxbefehl(true); }

// ---- circles, arcs and ellipses ----

void CIRCLE(const std::string&) {
  if (!genugoperanden(1)) return;
  const double r = makrolaengezuwelt(zahloperand(1, 0));
  nimm(1);
  makroundoschritt();
  const int32_t i = boganlegen(Zeichenfarbe, 0, aktuell(), r, r, 0, 360, 0, zweifarbig());
  if (i == 0) return;
  auto& s = core::bogensatz(i);
  flaechesetzen(s, {false, false});
  s.mitrand = 0;
  makroobjektfertig(i);
}

void FCIRCLE(const std::string&) {
  if (!genugoperanden(1)) return;
  const double r = makrolaengezuwelt(zahloperand(1, 0));
  nimm(1);
  makroundoschritt();
  int32_t i = 0;
  gefuellt([&] { i = boganlegen(Zweitfarbe, 0, aktuell(), r, r, 0, 360, 0, 0); });
  if (i == 0) return;
  flaechesetzen(core::bogensatz(i), {true, true});
  makroobjektfertig(i);
}

enum class Bogenart { Bogen, Gegenbogen, Sektor };

void bogenbefehl(Bogenart art) {
  if (!genugoperanden(5)) return;
  const Punkt m = punktoperand(5, 0, false);
  const double r = makrolaengezuwelt(zahloperand(5, 2));
  const double w = Koordinatenwinkel;
  Winkel1 = float(zahloperand(5, 3) + w);
  Winkel2 = float(zahloperand(5, 4) + w);
  nimm(5);
  makroundoschritt();
  const auto& z = makrozustand();
  int32_t i = 0;
  switch (art) {
    case Bogenart::Bogen:
      i = boganlegen(Zeichenfarbe, z.zweitlinienfarbe, m, r, r, Winkel1, Winkel2, 0, zweifarbig());
      break;
    case Bogenart::Gegenbogen:
      i = boganlegen(Zeichenfarbe, z.zweitlinienfarbe, m, r, r, Winkel2, Winkel1, 0, zweifarbig());
      break;
    case Bogenart::Sektor:
      Zeichenlinienstil = int16_t(-Zeichenlinienstil);
      i = boganlegen(Zweitfarbe, 0, m, r, r, Winkel1, Winkel2, 0, 0);
      Zeichenlinienstil = int16_t(-Zeichenlinienstil);
      if (i != 0) flaechesetzen(core::bogensatz(i), {true, true});
      break;
  }
  if (i != 0) makroobjektfertig(i);
}
void ARC(const std::string&) { bogenbefehl(Bogenart::Bogen); }
void ARCN(const std::string&) { bogenbefehl(Bogenart::Gegenbogen); }
void PIE(const std::string&) { bogenbefehl(Bogenart::Sektor); }

void ellipsenbefehl(bool gefuellteellipse) {
  if (!genugoperanden(2)) return;
  const double rx = makrolaengezuwelt(zahloperand(2, 0));
  const double ry = makrolaengezuwelt(zahloperand(2, 1));
  nimm(2);
  makroundoschritt();
  const float w = Koordinatenwinkel;
  int32_t i = 0;
  if (gefuellteellipse) {
    gefuellt([&] { i = boganlegen(Zweitfarbe, 0, aktuell(), rx, ry, 0, 360, w, 0); });
  } else {
    i = boganlegen(Zeichenfarbe, 0, aktuell(), rx, ry, 0, 360, w, zweifarbig());
  }
  if (i == 0) return;
  flaechesetzen(core::bogensatz(i), {gefuellteellipse, gefuellteellipse});
  makroobjektfertig(i);
}
void ELLIPSE(const std::string&) { ellipsenbefehl(false); }
void FELLIPSE(const std::string&) { ellipsenbefehl(true); }

// ---- curves, sections and rings ----

// P1 and P2 of the four operands (relative: P1 = C + d1, P2 = P1 + d2).
void zweipunkte(int32_t n, bool relativ, Punkt& p1, Punkt& p2) {
  p1 = punktoperand(n, 0, relativ);
  if (relativ) {
    const Punkt c = aktuell();
    aktuellsetzen(p1);
    p2 = punktoperand(n, 2, true);
    aktuellsetzen(c);
  } else {
    p2 = punktoperand(n, 2, false);
  }
}

void kurvenbefehl(bool relativ, bool fuellen) {
  if (!genugoperanden(4)) return;
  Punkt p1, p2;
  zweipunkte(4, relativ, p1, p2);
  nimm(4);
  makroundoschritt();
  const int32_t vorher = core::Objektanzahl;
  pufferfuellen({aktuell(), p1, p2});
  if (fuellen)
    gefuellt([] { core::splineanlegen(Zeichenfarbe, 0); });
  else
    core::splineanlegen(Zeichenfarbe, zweifarbig());
  core::Punktanzahl = 0;
  if (core::Objektanzahl != vorher) {
    flaechesetzen(core::polygonsatz(core::Objektanzahl), {fuellen, false});
    makroneueobjekte(vorher);
  }
  aktuellsetzen(p2);
}
void CURVETO(const std::string&) { kurvenbefehl(false, false); }
void FCURVETO(const std::string&) { kurvenbefehl(false, true); }
void RCURVETO(const std::string&) { kurvenbefehl(true, false); }
void RFCURVETO(const std::string&) { kurvenbefehl(true, true); }

// The filled outline of a polygon command from world points (black border).
void umrissanlegen(const std::vector<Punkt>& punkte) {
  makroundoschritt();
  const int32_t vorher = core::Objektanzahl;
  pufferfuellen(punkte);
  gefuellt([] { core::polygonanlegen(Zweitfarbe, 0); });
  core::Punktanzahl = 0;
  if (core::Objektanzahl == vorher) return;
  flaechesetzen(core::polygonsatz(core::Objektanzahl), {true, false});
  makroneueobjekte(vorher);
}

void abschnittbefehl(bool relativ, bool fuellen) {
  if (!genugoperanden(4)) return;
  Punkt p1, p2;
  zweipunkte(4, relativ, p1, p2);
  nimm(4);
  const Punkt c = aktuell();
  Kreisbogen k;
  if (kreisdurchdrei(c, p2, p1, k)) {
    if (fuellen) {
      std::vector<Punkt> punkte;
      bogenpunkte(punkte, k.m, k.r, k.start, k.ende);
      punkte.push_back(c);
      umrissanlegen(punkte);
    } else {
      makroundoschritt();
      const int32_t i = boganlegen(Zeichenfarbe, 0, k.m, k.r, k.r, float(k.start), float(k.ende), 0, zweifarbig());
      if (i != 0) {
        flaechesetzen(core::bogensatz(i), {false, false});
        makroobjektfertig(i);
      }
    }
  }
  aktuellsetzen(p1);
}
void SECTION(const std::string&) { abschnittbefehl(false, false); }
void FSECTION(const std::string&) { abschnittbefehl(false, true); }
void RSECTION(const std::string&) { abschnittbefehl(true, false); }
void RFSECTION(const std::string&) { abschnittbefehl(true, true); }

void ringteilbefehl(bool relativ) {
  if (!genugoperanden(5)) return;
  Punkt p1, p2;
  zweipunkte(5, relativ, p1, p2);
  const double breite = makrolaengezuwelt(zahloperand(5, 4));
  nimm(5);
  const Punkt c = aktuell();
  Kreisbogen k;
  if (kreisdurchdrei(c, p2, p1, k)) {
    std::vector<Punkt> punkte;
    bogenpunkte(punkte, k.m, k.r, k.start, k.ende);
    bogenpunkte(punkte, k.m, k.r + breite, k.ende, k.start);
    punkte.push_back(c);
    umrissanlegen(punkte);
  }
  aktuellsetzen(p1);
}
void RINGPART(const std::string&) { ringteilbefehl(false); }
void RRINGPART(const std::string&) { ringteilbefehl(true); }

void RING(const std::string&) {
  if (!genugoperanden(2)) return;
  const double r = makrolaengezuwelt(zahloperand(2, 0));
  const double breite = makrolaengezuwelt(zahloperand(2, 1));
  nimm(2);
  const Punkt m = aktuell();
  std::vector<Punkt> punkte;
  bogenpunkte(punkte, m, r, 0, 360);
  bogenpunkte(punkte, m, r + breite, 360, 0);
  punkte.push_back(punkte.front());
  umrissanlegen(punkte);
}

}  // namespace

void pfadbefehleinstallieren() {
  befehlregistrieren("MOVETO", MOVETO);
  befehlregistrieren("RMOVETO", RMOVETO);
  befehlregistrieren("LINETO", LINETO);
  befehlregistrieren("RLINETO", RLINETO);
  befehlregistrieren("CLOSEPATH", CLOSEPATH);
  befehlregistrieren("POINT", POINT);
  befehlregistrieren("RPOINT", RPOINT);
  befehlregistrieren("SETPOINT", SETPOINT);
  befehlregistrieren("SETZEROPOINT", SETZEROPOINT);
  befehlregistrieren("AREA", AREA);
  befehlregistrieren("RAREA", RAREA);
  befehlregistrieren("POLYLINE", POLYLINE);
  befehlregistrieren("RPOLYLINE", RPOLYLINE);
  befehlregistrieren("SPLINE", SPLINE);
  befehlregistrieren("RSPLINE", RSPLINE);
  befehlregistrieren("FSPLINE", FSPLINE);
  befehlregistrieren("RFSPLINE", RFSPLINE);
  befehlregistrieren("BOX", BOX);
  befehlregistrieren("RBOX", RBOX);
  befehlregistrieren("FBOX", FBOX);
  befehlregistrieren("RFBOX", RFBOX);
  befehlregistrieren("CIRCLE", CIRCLE);
  befehlregistrieren("FCIRCLE", FCIRCLE);
  befehlregistrieren("ARC", ARC);
  befehlregistrieren("ARCN", ARCN);
  befehlregistrieren("PIE", PIE);
  befehlregistrieren("ELLIPSE", ELLIPSE);
  befehlregistrieren("FELLIPSE", FELLIPSE);
  befehlregistrieren("CURVETO", CURVETO);
  befehlregistrieren("FCURVETO", FCURVETO);
  befehlregistrieren("RCURVETO", RCURVETO);
  befehlregistrieren("RFCURVETO", RFCURVETO);
  befehlregistrieren("SECTION", SECTION);
  befehlregistrieren("FSECTION", FSECTION);
  befehlregistrieren("RSECTION", RSECTION);
  befehlregistrieren("RFSECTION", RFSECTION);
  befehlregistrieren("RINGPART", RINGPART);
  befehlregistrieren("RRINGPART", RRINGPART);
  befehlregistrieren("RING", RING);
}

}  // namespace kv::macro
