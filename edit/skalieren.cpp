/*
 * Multiplies the stored coordinates and sizes of marked drawing entries by one factor per axis
 * about the origin. Two loops hand each marked entry to eintragskalieren, which picks the
 * treatment by the kind of entry; the loops differ in the table that says which parts of a
 * dimension grow, and the layer scale loop also shifts each entry to the origin and back. An arc
 * may change its kind to a spline while keeping its entry number. Texts scaled unequally get new
 * line breaks through the global line buffer, which needs a valid zoom.
 */
#include "edit/skalieren.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/zahlformat.h"
#include "edit/drehen.h"
#include "edit/satzzugriff.h"
#include "edit/verschieben.h"
#include "core/texte.h"
#include "properties/texts/textzeilen.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// Which parts of a dimension a scaling multiplies.
struct Bemassungsteile {
  // textposition moves a hand-placed text, textpositionimmer moves the text even when its position
  // is 0/0. hoehen and stillaengen take effect only while the two global switches tested in
  // bemassungskalieren are both 1.
  bool punkte = false, textposition = false, textpositionimmer = false, festtext = false, hoehen = false,
       stillaengen = false;
};

// The parts objekteskalieren multiplies, by dimension type.
Bemassungsteile teilebeimskalieren(uint8_t art) {
  Bemassungsteile t;
  if ((art >= 1 && art <= 6) || art == bemBogenlaenge || art == bemWinkel2) {
    t.punkte = t.textposition = t.festtext = t.hoehen = t.stillaengen = true;
  } else if ((art >= 7 && art <= 9) || art == bemKote || art == bemKote2) {
    t.punkte = t.textposition = t.festtext = t.hoehen = true;
  } else if (art == bemWinkel) {
    // The points stay as they are for this type, whose x4 holds the size of the angle symbol and
    // not a coordinate.
    t.textpositionimmer = t.hoehen = true;
  }
  return t;
}

// The parts ebeneskalieren multiplies, by dimension type.
Bemassungsteile teilebeimmassstab(uint8_t art) {
  Bemassungsteile t;
  if (art >= 1 && art <= 6) {
    t.punkte = t.textposition = t.festtext = t.hoehen = t.stillaengen = true;
  } else if (art == bemKote || art == bemKote2) {
    // Unlike in teilebeimskalieren, the heights of levels stay as they are when the layer scale
    // changes.
    t.punkte = t.textposition = t.festtext = true;
  } else if (art == bemWinkel) {
    t.textpositionimmer = t.hoehen = true;
  }
  return t;
}

void bemassungskalieren(tmessdaten& s, double fx, double fy, const Bemassungsteile& t) {
  if (t.punkte) {
    s.x1 *= fx, s.x2 *= fx, s.x3 *= fx, s.x4 *= fx;
    s.y1 *= fy, s.y2 *= fy, s.y3 *= fy, s.y4 *= fy;
  }
  // A text position of 0/0 stands for automatic placement.
  const bool manuell = s.textx != 0 || s.texty != 0;
  if (t.textpositionimmer || (t.textposition && manuell)) {
    s.textx *= fx;
    s.texty *= fy;
  }
  // The fixed text does not follow from the points, so it is multiplied itself: "12" at factor 0.5
  // becomes 6. Unequal factors offer no single number to multiply by, so the text then stays.
  if (t.festtext && !s.masstext.empty() && fx == fy) s.masstext = zahlallgemein(zahlauslesen(s.masstext) * fx, 15);
  if (Massstabwechsel == 1 && Texthoehenmassstabsabhaengig == 1) {
    // Sizes follow the y factor alone and without its sign: factors of 3 and -2 double the
    // heights, and mirroring never makes them negative.
    const float f = float(std::fabs(fy));
    if (t.hoehen) {
      s.texthoehe *= f;
      s.toleranzhoehe *= f;
    }
    if (t.stillaengen) {
      s.pfeilgroesse *= f;
      s.massueberstand *= f;
      s.hilfsueberstand *= f;
      if (s.hilfslaenge > 0) s.hilfslaenge *= f;  // -1 means "down to the measured point"
    }
  }
}

// Corrects by one turn at most, so -90 gives 270, while 360 itself stays 360.
float einschritt360(float w) {
  if (w < 0) return w + 360;
  if (w > 360) return w - 360;
  return w;
}

// Turns a rotated arc of entry i into an eleven-point spline through the
// scaled ellipse; false when the store could not take the new record.
bool bogenzuspline(int32_t i, tbogendaten& b, double fx, double fy) {
  float s = b.startwinkel, e = b.endwinkel;
  if (e <= s) e += 360;  // an arc across 0 degrees
  // Ten equal steps between eleven points: an arc from 350 to 20 runs to 380 and gets steps of 3
  // degrees.
  const double d = std::fabs(double(e) - double(s)) / 10;
  auto* p = new Tpolygondaten;
  p->anzahl = 11;
  p->punktex.assign(12, 0.0);
  p->punktey.assign(12, 0.0);
  double sr, cr;
  core::sinuskosinusgrad(b.drehung, sr, cr);
  for (int k = 0; k <= 10; ++k) {
    // The last point takes the end angle itself, so rounding in s + k * d cannot move the end of
    // the arc.
    const float t = k < 10 ? float(s + k * d) : e;
    double st, ct;
    core::sinuskosinusgrad(t, st, ct);
    // The point is computed on the unscaled rotated ellipse and multiplied afterwards. The y part
    // is subtracted because angles grow towards negative y.
    const double x = b.mx + b.rx * ct * cr - b.ry * st * sr;
    const double y = b.my - b.ry * st * cr - b.rx * ct * sr;
    p->punktex[size_t(k)] = x * fx;
    p->punktey[size_t(k)] = y * fy;
  }
  // The twelfth slot repeats the last point and is not counted in anzahl.
  p->punktex[11] = p->punktex[10];
  p->punktey[11] = p->punktey[10];
  p->farbe = b.farbe;
  p->stift = b.stift;
  p->linienart = b.linienart;
  p->folie = b.folie;
  p->planteil = b.planteil;
  p->schraffur = b.schraffur;
  p->schraffurdrehung = b.schraffurdrehung;
  p->mitrand = b.mitrand;
  p->farbe2 = b.farbe2;
  p->textur = b.textur;
  p->texturskalierung = b.texturskalierung;
  p->texturdrehung = b.texturdrehung;
  p->transparenz = b.transparenz;
  p->zweifarbig = b.zweifarbig;
  int32_t slot = Polygonliste.freiersuchen(1);
  // Slot 0 means the table is full. It is enlarged until a slot turns up; if the capacity no
  // longer grows, the new record is released and the entry is still an arc.
  while (slot == 0) {
    const int32_t vorher = Polygonliste.kapazitaet();
    punktlistentabelleerweitern();
    if (Polygonliste.kapazitaet() == vorher) {
      delete p;
      return false;
    }
    slot = Polygonliste.freiersuchen(1);
  }
  Polygonliste.belegen(slot, p);
  // The arc record goes only after the spline has its slot. The parameter b refers to that record
  // and must not be used from here on.
  delete Bogenliste.entnehmen(Objektindex[i]);
  // Kind and index have to change together, since the kind decides which table the index points
  // into.
  Objektart[i] = artSpline;
  Objektindex[i] = slot;
  return true;
}

void bogenskalieren(int32_t i, tbogendaten& b, double fx, double fy) {
  // A quarter-turned ellipse becomes an unrotated one with exchanged radii.
  const bool vollellipse = b.startwinkel == 0 && b.endwinkel == 360;
  // a whole turn from another start stays one, however its angles round below
  const bool ganz = core::ganzeumdrehung(b.startwinkel, b.endwinkel);
  if ((b.drehung == 90 || b.drehung == -270) && b.rx != b.ry) {
    if (!vollellipse) {
      // An arc from 300 to 350 turned by 90 with radii 5 and 2 becomes 390 to 440, then 30 to 80,
      // with radii 2 and 5. Both angles shift together, so the sweep is kept.
      b.startwinkel += 90, b.endwinkel += 90;
      while (b.startwinkel > 360) b.startwinkel -= 360, b.endwinkel -= 360;
    }
    b.drehung = 0;
    std::swap(b.rx, b.ry);
  } else if ((b.drehung == 270 || b.drehung == -90) && b.rx != b.ry) {
    if (!vollellipse) {
      b.startwinkel -= 90, b.endwinkel -= 90;
      while (b.startwinkel < 0) b.startwinkel += 360, b.endwinkel += 360;
    }
    b.drehung = 0;
    std::swap(b.rx, b.ry);
  }
  const float r = b.drehung;
  // These cases remain arcs: the axes lie along x and y, the factors are equal, or the radii are
  // equal and the rotation can move into the angles.
  if (r == 0 || r == 180 || r == 360 || fx == fy || b.rx == b.ry) {
    if (r != 0 && fx != fy) {
      // A circle arc from 10 to 50 with rotation 30 becomes 40 to 80 with rotation 0, so that
      // unequal factors act on axes along x and y.
      b.startwinkel += r, b.endwinkel += r;
      while (b.startwinkel < 0) b.startwinkel += 360, b.endwinkel += 360;
      while (b.startwinkel > 360) b.startwinkel -= 360, b.endwinkel -= 360;
      b.drehung = 0;
    }
    b.mx *= fx, b.my *= fy;
    b.rx *= fx, b.ry *= fy;
    // Two negative factors amount to a half turn, so the direction of the arc stays and the angles
    // need no mirroring.
    if (fx < 0 && fy < 0) {
      b.rx = -b.rx, b.ry = -b.ry;
      b.drehung += 180;
    } else if (fx < 0) {
      b.rx = -b.rx;
      // A single negative factor means the factors differ, so the rotation is already 0 here and
      // this yields 180.
      b.drehung = einschritt360(180 - b.drehung);
      bogenwinkelgespiegelt(b.startwinkel, b.endwinkel);
    } else if (fy < 0) {
      b.ry = -b.ry;
      b.drehung = einschritt360(-b.drehung);
      bogenwinkelgespiegelt(b.startwinkel, b.endwinkel);
    }
    if (ganz) core::umdrehunghalten(b.startwinkel, b.endwinkel);
    return;
  }
  // This call may delete the record behind b, so nothing may read b after it.
  bogenzuspline(i, b, fx, fy);
}

void textskalieren(int32_t i, Tfliestextdaten& t, double fx, double fy) {
  double x1, y1, x2, y2, x3, y3, x4, y4;
  // The frame has to be read before the text's position and size change, as the new width and
  // angle come from its first two corners.
  holetextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
  t.x *= fx;
  t.y *= fy;
  x1 *= fx, y1 *= fy, x2 *= fx, y2 *= fy;
  const bool gleich = fx == fy;
  if (gleich) t.texthoehe = float(t.texthoehe * std::fabs(fx));  // a mirrored text keeps a positive height
  // Measured between the scaled corners, so a slanted text gets the right mix of both factors: an
  // edge of (3, 4) at factors 2 and 1 becomes (6, 4), about 7.21 long.
  float breite = float(std::hypot(x2 - x1, y2 - y1));
  if (breite == 0) breite = 1;
  if (!gleich) {
    float winkel = 0;
    winkelberechnengedreht(x1, y1, x2, y2, winkel);
    t.winkel = winkel;
  }
  t.rahmenbreite = breite;
  // Width and angle are already stored here, because the new line breaks are computed from the
  // stored width. With equal factors height and width grow alike and the breaks are kept.
  if (!gleich) {
    if (textneuumbrechen)
      textneuumbrechen(i);
    else
      textneuumbrechenstandard(i);
  } else {
    t.breite2 = float(t.breite2 * std::fabs(fx));
  }
}

template <class S>
void boxordnen(S& s) {
  if (s.x1 > s.x2) std::swap(s.x1, s.x2);
  if (s.y1 > s.y2) std::swap(s.y1, s.y2);
}

// Scales entry i by (fx, fy) about the origin; `teile` chooses the dimension rule.
void eintragskalieren(int32_t i, double fx, double fy, Bemassungsteile (*teile)(uint8_t)) {
  auto mal = [fx, fy](double& x, double& y) {
    x *= fx;
    y *= fy;
  };
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      if (auto* s = satzvon(Linienliste, i)) {
        mal(s->x1, s->y1);
        mal(s->x2, s->y2);
        // There is no factor for z, so heights follow only when x and y agree on one.
        if (fx == fy) s->z1 *= fx, s->z2 *= fx;
      }
      break;
    case artBitmap:
    case artFuellung:
      if (auto* s = satzvon(Bitmapliste, i)) dreieckepunkte(*s, mal);
      break;
    case artMetafile:
      if (auto* s = satzvon(Metafileliste, i)) dreieckepunkte(*s, mal);
      break;
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i)) bezierpunkte(*s, mal);
      break;
    case artPolygon:
    case artSpline:
    case artVerlauf:
      if (auto* s = satzvon(Polygonliste, i)) punktlistepunkte(*s, mal);
      break;
    case artGruppenanfang:
      if (auto* s = satzvon(Gruppenliste, i)) {
        mal(s->x1, s->y1);
        mal(s->x2, s->y2);
        boxordnen(*s);  // a negative factor would turn the box inside out
      }
      break;
    case artText:
    case artKommentar:
      if (auto* s = satzvon(Textliste, i)) textskalieren(i, *s, fx, fy);
      break;
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i)) bogenskalieren(i, *s, fx, fy);
      break;
    case artBemassung:
      if (auto* s = satzvon(Massliste, i)) bemassungskalieren(*s, fx, fy, teile(s->art));
      break;
    default:
      break;
  }
}

}  // namespace

bool skalierfaktorgueltig(double f) { return std::isfinite(f) && f != 0; }

void objekteskalieren(double fx, double fy) {
  if (!skalierfaktorgueltig(fx) || !skalierfaktorgueltig(fy)) return;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (Markiert[i] == 1) eintragskalieren(i, fx, fy, &teilebeimskalieren);
}

void ebeneskalieren(double neuermassstab) {
  if (!std::isfinite(neuermassstab) || neuermassstab <= 0) return;
  const double bx = Blattx, by = Blatty;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] != 1) continue;
    const uint8_t ebene = holeebene(i);
    const double eigener = ebene < Planteilmassstab.size() ? Planteilmassstab[ebene] : 0.0;
    // A layer scale of 0 stands for the general scale, as does a layer number beyond the table.
    const double s = eigener != 0 ? eigener : Massstab;
    // Going from scale 100 to 50 gives factor 2.
    const double f = s == neuermassstab ? 1.0 : s / neuermassstab;
    if (!skalierfaktorgueltig(f) || f < 0) continue;
    // Shifting the sheet corner to the origin makes the scaling act about it: with the corner at
    // 10 and factor 2, x = 14 goes to 4, 8 and then 18.
    eintragverschieben(i, -bx, -by, false);
    eintragskalieren(i, f, f, &teilebeimmassstab);
    // The arc kept its kind (equal factors), so the shift back finds the same record kind.
    eintragverschieben(i, bx, by, false);
  }
}

void textneuumbrechenstandard(int32_t i) {
  if (!core::zoomgueltig()) return;
  core::Tfliestextdaten& t = core::textsatz(i);
  const int32_t n = std::min<int32_t>(t.zeilenanzahl, 255);
  for (int32_t z = 1; z <= 255; ++z) {
    // Lines past the end are emptied so that the buffer keeps nothing of an earlier text.
    global::Textzeilen[z] = z <= n ? t.zeilen[z] : std::string();
    global::Textformate[z] = z <= n ? t.formate[z] : std::string();
  }
  global::Textzeilenanzahl = uint8_t(n);
  global::Textgroesse = int32_t(std::nearbyint(core::pixellaenge(t.rahmenbreite)));
  // Lines, count and width must be in the globals before this call; the new lines and count are
  // read from them after it.
  properties::texteditschriftsetzen(int32_t(std::nearbyint(core::pixellaenge(t.texthoehe * 1.38))), t.schriftart);
  const int32_t m = std::clamp<int32_t>(global::Textzeilenanzahl, 1, 255);
  for (int32_t z = 1; z <= m; ++z) {
    t.zeilen[z] = global::Textzeilen[z];
    t.formate[z] = global::Textformate[z];
  }
  for (int32_t z = m + 1; z <= n; ++z) {
    t.zeilen[z].clear();
    t.formate[z].clear();
  }
  t.zeilenanzahl = uint8_t(m);
}

}  // namespace kv::edit
