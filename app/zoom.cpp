#include "app/zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "edit/markieren.h"
#include "edit/auswerten.h"
#include "core/objektdaten.h"
#include "core/sichttransformation.h"
#include "tools/pfeilfunktionen.h"

namespace kv::app {

using namespace kv::global;
using core::dienstaufrufen;

namespace {

constexpr double Zoomschritt = 1.414;

// Rounded to whole units (halves to even), held inside the i32 range.
int32_t zoomrunden(double v) {
  if (std::isnan(v)) return 0;
  v = std::nearbyint(v);
  if (v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

// The area's size for dividing by it: a hidden area counts as one pixel.
double flaechebreite(const Zoomzustand& z) { return std::max(z.Breite, 1); }
double flaechehoehe(const Zoomzustand& z) { return std::max(z.Hoehe, 1); }

bool gueltigerzoom(double zoom) { return zoom > 0 && std::isfinite(zoom); }

// A new scale that would break the pixel conversions keeps the old one.
void zoomsetzen(double neu, double alt) {
  if (gueltigerzoom(neu))
    Zoomfaktor = neu;
  else if (!gueltigerzoom(alt))
    Zoomfaktor = 1;
}

// The running tool's state in world units, taken with the view of the moment
// and put back with the view of the moment.
struct Werkzeugsicherung {
  bool punkteroh = false, abstandroh = false, abstand2roh = false, winkel = false;
  std::array<double, 8> punkte{};
  double deltax = 0, deltay = 0, abstand = 0, abstand2 = 0;
  float winkel1 = 0, winkel2 = 0;
  bool bitmappuffer = false;
  uint16_t anzahl = 0;
  std::vector<double> x, y;
};

std::array<double*, 8> austauschpunkte() {
  return {&Punkt1x, &Punkt1y, &Punkt2x, &Punkt2y, &Punkt3x, &Punkt3y, &Punkt4x, &Punkt4y};
}

Werkzeugsicherung werkzeugsichern(bool abstandroh, bool abstand2roh, bool winkel) {
  Werkzeugsicherung s;
  // tool 310 keeps its exchange values as they are
  s.punkteroh = Funktionscode == 310;
  s.abstandroh = abstandroh || Funktionscode == 310 || Funktionscode == 311 || Funktionscode == 312;
  s.abstand2roh = abstand2roh;
  s.winkel = winkel || Funktionscode == 310;
  const auto p = austauschpunkte();
  for (size_t k = 0; k < 8; ++k)
    s.punkte[k] = s.punkteroh ? *p[k] : k % 2 == 0 ? core::weltx(*p[k]) : core::welty(*p[k]);
  s.deltax = core::weltlaenge(Deltax);
  s.deltay = core::weltlaenge(Deltay);
  s.abstand = s.abstandroh ? Abstand : core::weltlaenge(Abstand);
  s.abstand2 = s.abstand2roh ? Abstand2 : core::weltlaenge(Abstand2);
  s.winkel1 = Winkel1;
  s.winkel2 = Winkel2;
  s.bitmappuffer = Funktionscode == 455 || Funktionscode == 456;
  const auto& px = s.bitmappuffer ? core::Bitmapwerkzeugpunktx : core::Punktx;
  const auto& py = s.bitmappuffer ? core::Bitmapwerkzeugpunkty : core::Punkty;
  s.anzahl = uint16_t(std::min<int32_t>(core::Punktanzahl, core::Punktpuffergroesse));
  s.x.resize(s.anzahl + 1);
  s.y.resize(s.anzahl + 1);
  for (size_t k = 1; k <= s.anzahl; ++k) {
    s.x[k] = core::weltx(px[k]);
    s.y[k] = core::welty(py[k]);
  }
  return s;
}

void werkzeugzurueckholen(const Werkzeugsicherung& s) {
  const auto p = austauschpunkte();
  for (size_t k = 0; k < 8; ++k)
    *p[k] = s.punkteroh ? s.punkte[k] : k % 2 == 0 ? core::pixelx(s.punkte[k]) : core::pixely(s.punkte[k]);
  Deltax = core::pixellaenge(s.deltax);
  Deltay = core::pixellaenge(s.deltay);
  Abstand = s.abstandroh ? s.abstand : core::pixellaenge(s.abstand);
  Abstand2 = s.abstand2roh ? s.abstand2 : core::pixellaenge(s.abstand2);
  if (s.winkel) {
    Winkel1 = s.winkel1;
    Winkel2 = s.winkel2;
  }
  auto& px = s.bitmappuffer ? core::Bitmapwerkzeugpunktx : core::Punktx;
  auto& py = s.bitmappuffer ? core::Bitmapwerkzeugpunkty : core::Punkty;
  for (size_t k = 1; k <= s.anzahl; ++k) {
    px[k] = core::pixelx(s.x[k]);
    py[k] = core::pixely(s.y[k]);
  }
}

// The values held as world coordinate / Zoomfaktor follow the scale; the
// ratio old / new is held in single precision.
float verhaeltnisanwenden(double alt, double neu, bool maus) {
  const float r = float(alt / neu);
  Eingabepunktx *= r;
  Eingabepunkty *= r;
  if (maus) {
    Mausx = zoomrunden(Mausx * double(r));
    Mausy = zoomrunden(Mausy * double(r));
  }
  if (Einzelobjektaktiv == 1) objektpunkteskalieren(r);
  return r;
}

// The view is no stored one any more.
void freieansichtsetzen(Zoomzustand& z, bool manager) {
  z.Ansichtentab = 0;
  if (manager) dienstaufrufen(z.freieansicht);
  dienstaufrufen(z.spiegeln);
}

// The views a zoom in started from, latest last: zooming out again goes back
// to their scale and, where such a view reached beyond the drawing plane
// ("Alles zeigen" or a zoom window over a drawing larger than the plane), is
// not held to the plane either. Without this, zooming out stops at the
// plane's size and the centring pulls the view onto the plane, towards the
// world origin, and the point zooming in kept goes out of sight.
struct Hineinzoom {
  double zoom;
  bool frei;  // the view reached beyond the plane
};
std::vector<Hineinzoom>& hineinzooms() {
  static std::vector<Hineinzoom> v;
  return v;
}
// The view the last zoom left; any other change of the view (scrolling, the
// sheet, a zoom window) ends the chain of zooms to go back along.
struct Zoomansicht {
  double zoom = 0;
  int32_t x = 0, y = 0;
};
Zoomansicht& nachletztemzoom() {
  static Zoomansicht a;
  return a;
}
void zoomende() { nachletztemzoom() = {Zoomfaktor, Bildursprungx, Bildursprungy}; }

// The view reaches beyond the drawing plane, or is larger than the plane
// allows to zoom out to.
bool ueberdieebene(const Zoomzustand& z) {
  const double sichtx = core::weltlaenge(z.Breite), sichty = core::weltlaenge(z.Hoehe);
  return Bildursprungx < 0 || Bildursprungy < 0 || Bildursprungx + sichtx > Zeichnungsbreite + 0.5 ||
         Bildursprungy + sichty > Zeichnungshoehe + 0.5 || Zoomfaktor > zoomgrenzeaus(z) * 1.0001;
}

// The scale a zoom in or out goes to, and whether the view it centres may
// leave the plane; a zoom in remembers where it started.
double zoomziel(const Zoomzustand& z, double faktor, bool hinein, bool& frei) {
  std::vector<Hineinzoom>& verlauf = hineinzooms();
  const Zoomansicht& letzte = nachletztemzoom();
  if (letzte.zoom != Zoomfaktor || letzte.x != Bildursprungx || letzte.y != Bildursprungy) verlauf.clear();
  frei = ueberdieebene(z);
  if (hinein) {
    if (verlauf.size() >= 64) verlauf.erase(verlauf.begin());
    verlauf.push_back({Zoomfaktor, frei});
    return std::max(Zoomfaktor / faktor, zoomgrenzeein());
  }
  double grenze = zoomgrenzeaus(z);
  // a step back to where a zoom in started goes as far as that view did
  if (!verlauf.empty() && Zoomfaktor < verlauf.back().zoom) {
    grenze = std::max(grenze, verlauf.back().zoom);
    frei = frei || verlauf.back().frei;
  }
  const double neu = std::min(Zoomfaktor * faktor, grenze);
  while (!verlauf.empty() && neu >= verlauf.back().zoom * 0.999) verlauf.pop_back();
  return neu;
}

// Centres the view on (x, y): held to the plane as zentriere does, or, when
// the view may leave it, exactly there.
void zoomzentrieren(Zoomzustand& z, double x, double y, bool frei) {
  if (!frei) {
    zentriere(z, x, y);
    return;
  }
  Bildursprungx = zoomrunden(x - core::weltlaenge(z.Breite) / 2);
  Bildursprungy = zoomrunden(y - core::weltlaenge(z.Hoehe) / 2);
  scrollbalkenabgleichen(z);
}

void vorherigeansichtmerken(const Zoomzustand& z, bool hinein) {
  vorherigerZoomfaktor = Zoomfaktor;
  vorherigerUrsprungx = hinein ? Bildursprungx : z.hscrollbar.Position;
  vorherigerUrsprungy = hinein ? Bildursprungy : z.vscrollbar.Position;
}

void stufenzoom(Zoomzustand& z, bool hinein) {
  const auto werkzeug = werkzeugsichern(false, false, true);
  const double alt = Zoomfaktor;
  const double mittex = core::weltx(flaechebreite(z) / 2);
  const double mittey = core::welty(flaechehoehe(z) / 2);
  vorherigeansichtmerken(z, hinein);
  bool frei = false;
  zoomsetzen(zoomziel(z, Zoomschritt, hinein, frei), alt);
  freieansichtsetzen(z, true);
  verhaeltnisanwenden(alt, Zoomfaktor, true);
  if (!hinein) Rahmensichtbar = 0;
  if (hinein || Zoomfaktor != vorherigerZoomfaktor) zoomzentrieren(z, mittex, mittey, frei);
  zoomende();
  werkzeugzurueckholen(werkzeug);
}

void mauszoom(Zoomzustand& z, double faktor, bool hinein) {
  int32_t mx = Mausx, my = Mausy;
  // only a position over the drawing area: the mouse may stand on a bar
  if (z.mausposition && z.mausposition(mx, my) && mx >= 0 && my >= 0 && mx < z.Breite && my < z.Hoehe) {
    Mausx = mx;
    Mausy = my;
  }
  const auto werkzeug = werkzeugsichern(false, false, true);
  const double alt = Zoomfaktor;
  // the world point under the mouse, with the old view
  const double wx = core::weltx(Mausx);
  const double wy = core::welty(Mausy);
  vorherigeansichtmerken(z, hinein);
  bool frei = false;
  zoomsetzen(zoomziel(z, faktor, hinein, frei), alt);
  freieansichtsetzen(z, true);
  verhaeltnisanwenden(alt, Zoomfaktor, false);
  Rahmensichtbar = 0;
  if (hinein || Zoomfaktor != vorherigerZoomfaktor) zoomzentrieren(z, wx, wy, frei);
  zoomende();
  werkzeugzurueckholen(werkzeug);
  Mausx = zoomrunden(core::pixelx(wx));
  Mausy = zoomrunden(core::pixely(wy));
  dienstaufrufen(z.mausversetzen, zoomrunden(z.Breite / 2.0), zoomrunden(z.Hoehe / 2.0));
}

// Bounds of the marks that describe something (markierungauswerten leaves
// values of 1e10 when the marked entries have no extent).
bool rahmenbrauchbar() {
  constexpr double Grenze = 10000000;
  return Rahmenlinks < Grenze && Rahmenunten < Grenze && Rahmenrechts > -Grenze && Rahmenoben > -Grenze &&
         Rahmenlinks <= Rahmenrechts && Rahmenunten <= Rahmenoben;
}

int32_t balkenposition(const Scrollbalken& b, int32_t position) {
  return std::clamp(position, b.Min, std::max(b.Min, b.Max));
}

// Change of one bar: the origin along its axis follows the position; the
// tool's pixel points along that axis keep their world positions.
// After a scroll from origin `alt` to `neu` along one axis: the picture is
// moved by the whole pixels the origin moved, and only the strip that came
// into view is drawn (Auswahlrahmen in absolute pixels, Rahmensichtbar 1).
// Where a moved picture could be wrong (the origin moved by no whole number
// of pixels, hatches, transparency), or nothing can move it, the whole area
// is drawn; no move draws nothing.
void neuzeichnennachrollen(Zoomzustand& z, bool waagerecht, double alt, double neu) {
  if (!core::zoomgueltig()) {
    Rahmensichtbar = 0;
    dienstaufrufen(z.Figurzeichnen);
    return;
  }
  const int32_t d = zoomrunden(core::pixellaenge(alt)), n = zoomrunden(core::pixellaenge(neu));
  const int32_t k = n - d;
  const int32_t breite = z.Breite, hoehe = z.Hoehe;
  const int32_t laenge = waagerecht ? breite : hoehe;
  // The objects move by the origin's move in pixels: a picture moved by
  // whole pixels is theirs only when that move is whole, else every object
  // and the strip drawn beside it lie a fraction of a pixel apart.
  const bool ganzzahlig = std::fabs(core::pixellaenge(neu) - core::pixellaenge(alt) - k) < 1e-6;
  const bool ganz = !z.bildverschieben || !ganzzahlig || (z.ganzneuzeichnen && z.ganzneuzeichnen());
  if (ganz || std::abs(int64_t(k)) >= laenge) {
    Rahmensichtbar = 0;
    dienstaufrufen(z.Figurzeichnen);
    return;
  }
  if (k == 0) return;
  if (waagerecht)
    z.bildverschieben(-k, 0);
  else
    z.bildverschieben(0, -k);
  // the strip that came into view, in area pixels
  const int32_t von = k > 0 ? laenge - k : 0, bis = k > 0 ? laenge : -k;
  const int32_t ux = zoomrunden(core::ursprungpixelx()), uy = zoomrunden(core::ursprungpixely());
  if (waagerecht)
    Auswahlrahmen = {von + ux, uy, bis + ux, hoehe + uy};
  else
    Auswahlrahmen = {ux, von + uy, breite + ux, bis + uy};
  Rahmensichtbar = 1;
  dienstaufrufen(z.Figurzeichnen);
}

void rollen(Zoomzustand& z, bool waagerecht) {
  const float w1 = Winkel1, w2 = Winkel2;
  const uint16_t anzahl = core::Punktanzahl;
  const bool roh = Funktionscode == 310;
  int32_t& ursprung = waagerecht ? Bildursprungx : Bildursprungy;
  const double alt = ursprung;
  const int32_t position = waagerecht ? z.hscrollbar.Position : z.vscrollbar.Position;
  const double ebene = waagerecht ? Zeichnungsbreite : Zeichnungshoehe;
  const double sicht = core::weltlaenge(waagerecht ? flaechebreite(z) : flaechehoehe(z));
  int32_t neu = position;
  if (neu > ebene - sicht) neu = zoomrunden(ebene - sicht);
  ursprung = neu;
  // pixel -> world with the old origin, back with the new one
  if (double(neu) != alt && core::zoomgueltig()) {
    const double verschiebung = core::pixellaenge(alt - neu);
    if (!roh)
      for (double* p : waagerecht ? std::array<double*, 4>{&Punkt1x, &Punkt2x, &Punkt3x, &Punkt4x}
                                  : std::array<double*, 4>{&Punkt1y, &Punkt2y, &Punkt3y, &Punkt4y})
        *p += verschiebung;
    const bool bitmap = Funktionscode == 455 || Funktionscode == 456;
    auto& puffer = waagerecht ? (bitmap ? core::Bitmapwerkzeugpunktx : core::Punktx)
                              : (bitmap ? core::Bitmapwerkzeugpunkty : core::Punkty);
    const int32_t n = std::min<int32_t>(anzahl, core::Punktpuffergroesse);
    for (int32_t k = 1; k <= n; ++k) puffer[size_t(k)] += verschiebung;
  }
  freieansichtsetzen(z, waagerecht || Ansichtenmanagergezeigt == 1);
  neuzeichnennachrollen(z, waagerecht, alt, neu);
  core::Punktanzahl = anzahl;
  Winkel1 = w1;
  Winkel2 = w2;
}

void balkensetzen(Zoomzustand& z, bool waagerecht, int32_t position) {
  Scrollbalken& b = waagerecht ? z.hscrollbar : z.vscrollbar;
  const int32_t neu = balkenposition(b, position);
  if (neu == b.Position) return;
  b.Position = neu;
  if (waagerecht)
    hScrollBarChange(z);
  else
    vScrollBarChange(z);
}

}  // namespace

double zoomgrenzeein() {
  return std::max(double(Zeichnungsbreite), double(Zeichnungshoehe)) / Bildausschnittgrenze;
}

double zoomgrenzeaus(const Zoomzustand& z) {
  return std::min(Zeichnungsbreite / flaechebreite(z), Zeichnungshoehe / flaechehoehe(z));
}

void objektpunkteskalieren(float faktor) { tools::griffpunkteskalieren(faktor); }

void scrollbalkenabgleichen(Zoomzustand& z) {
  z.Scrollabgleich = 1;
  for (bool waagerecht : {true, false}) {
    Scrollbalken& b = waagerecht ? z.hscrollbar : z.vscrollbar;
    const double groesse = waagerecht ? z.Breite : z.Hoehe;
    b.PageSize = zoomrunden(core::weltlaenge(groesse));
    b.LargeChange = zoomrunden(b.PageSize / 4.0);
    b.SmallChange = zoomrunden(b.LargeChange / 8.0 + 1);
    b.Position = balkenposition(b, waagerecht ? Bildursprungx : Bildursprungy);
  }
  dienstaufrufen(z.spiegeln);
  if (Ansichtwirdgesetzt == 0) {
    Rahmensichtbar = 0;
    dienstaufrufen(z.Figurzeichnen);
  }
  z.Scrollabgleich = 0;
}

void zentriere(Zoomzustand& z, double x, double y) {
  const double sichtx = core::weltlaenge(z.Breite);
  const double sichty = core::weltlaenge(z.Hoehe);
  int32_t ox = zoomrunden(x - sichtx / 2);
  if (ox > Zeichnungsbreite - sichtx) ox = zoomrunden(Zeichnungsbreite - sichtx);
  if (ox < 0) ox = 0;
  int32_t oy = zoomrunden(y - sichty / 2);
  if (oy > Zeichnungshoehe - sichty) oy = zoomrunden(Zeichnungshoehe - sichty);
  if (oy < 0) oy = 0;
  Bildursprungx = ox;
  Bildursprungy = oy;
  scrollbalkenabgleichen(z);
}

void ausschnittzoomen(Zoomzustand& z, double x1, double y1, double x2, double y2) {
  const auto werkzeug = werkzeugsichern(true, true, false);
  const double alt = Zoomfaktor;
  if (std::fabs(x2 - x1) > 2 && std::fabs(y2 - y1) > 2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const double w = x2 - x1, h = y2 - y1;
    const double breite = flaechebreite(z), hoehe = flaechehoehe(z);
    const double zx = w / breite, zy = h / hoehe;
    const double grenze = zoomgrenzeein();
    if (zx < zy) {
      zoomsetzen(std::max(zy, grenze), alt);
      Bildursprungx = zoomrunden(x1 - core::weltlaenge((breite - core::pixellaenge(w)) / 2));
      Bildursprungy = zoomrunden(y1);
    } else {
      zoomsetzen(std::max(zx, grenze), alt);
      Bildursprungx = zoomrunden(x1);
      Bildursprungy = zoomrunden(y1 - core::weltlaenge((hoehe - core::pixellaenge(h)) / 2));
    }
  }
  verhaeltnisanwenden(alt, Zoomfaktor, false);
  scrollbalkenabgleichen(z);
  werkzeugzurueckholen(werkzeug);
  freieansichtsetzen(z, Ansichtenmanagergezeigt == 1);
}

void blattzoomen(Zoomzustand& z) {
  ausschnittzoomen(z, double(Blattx) - 15, double(Blatty) - 10, double(Blattx) + Blattbreite + 15,
                   double(Blatty) + Blatthoehe + 10);
}

void ansichtvergroessern(Zoomzustand& z) { stufenzoom(z, true); }
void ansichtverkleinern(Zoomzustand& z) { stufenzoom(z, false); }
void hineinzoomen(Zoomzustand& z, double faktor) { mauszoom(z, faktor, true); }
void herauszoomen(Zoomzustand& z, double faktor) { mauszoom(z, faktor, false); }

void alleszeigen(Zoomzustand& z, bool aktuelleebene) {
  const auto werkzeug = werkzeugsichern(false, true, true);
  const uint8_t einzelobjekt = Einzelobjektaktiv;
  const uint8_t punktmarken = Punktmarkensichtbar;
  const int32_t punktanzahl = objektpunktanzahl;
  const int32_t objekt = aktuellesObjekt;
  // the sheet with 10 units on every side, unless marks give the bounds
  double x1 = double(Blattx) - 10, y1 = double(Blatty) - 10;
  double x2 = double(Blattx) + Blattbreite + 10, y2 = double(Blatty) + Blatthoehe + 10;
  if (core::Objektanzahl > 0) {
    core::markierungsichern();
    if (aktuelleebene) {
      // marking a layer adds to the marks: what is marked elsewhere must not count
      for (int32_t i = 1; i <= core::Eintraganzahl; ++i) core::Markiert[i] = 0;
      edit::ebenemarkieren(aktuellesPlanteil, 0);
    } else {
      edit::allesmarkieren();
    }
    Alleszeigenmodus = 1;
    edit::markierungauswerten();
    Alleszeigenmodus = 0;
    if (Markierungaktiv == 1 && rahmenbrauchbar()) {
      x1 = Rahmenlinks - 10;
      y1 = Rahmenunten - 10;
      x2 = Rahmenrechts + 10;
      y2 = Rahmenoben + 10;
    }
    core::markierungwiederherstellen();
    if (punktmarken != 1) {
      edit::markierungauswerten();
      if (Markierungaktiv == 1)
        dienstaufrufen(z.bereichsfunktionen_aktiv);
      else
        dienstaufrufen(z.bereichsfunktionen_inaktiv);
    }
    Einzelobjektaktiv = einzelobjekt;
    Punktmarkensichtbar = punktmarken;
    objektpunktanzahl = punktanzahl;
    aktuellesObjekt = objekt;
  }
  ausschnittzoomen(z, x1, y1, x2, y2);
  werkzeugzurueckholen(werkzeug);
}

void hscrollbarsetzen(Zoomzustand& z, int32_t position) { balkensetzen(z, true, position); }
void vscrollbarsetzen(Zoomzustand& z, int32_t position) { balkensetzen(z, false, position); }

void hScrollBarChange(Zoomzustand& z) {
  if (z.Scrollabgleich == 0) rollen(z, true);
}

void vScrollBarChange(Zoomzustand& z) {
  if (z.Scrollabgleich == 0) rollen(z, false);
}

}  // namespace kv::app
