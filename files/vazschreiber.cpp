/*
 * Turns the drawing into the text records of a VAZ file: a head with sheet, pens, layers and
 * dimension style, then one run of records per object. mbaschreiben walks the object store by
 * index, writes colour, layer, pen and style only where they differ from the last ones written,
 * and hands each object to the writer for its kind. Those writers load geometry into shared global
 * buffers, move it so that the sheet corner is the origin, and emit it. The emitter's "last
 * written" values and the output pointer are globals too, so they must be reset and set before the
 * first record. mbaspeichern runs this into memory and then stores the bytes under the save
 * dialog's name.
 */
#include "files/vazschreiber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/clipping.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "files/vazemitter.h"
#include "core/projektdaten.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/renderer.h"
#include "render/fuellung.h"
#include "render/renderer_dienste.h"
#include "core/sichtbarkeit.h"
#include "core/trigonometrie.h"

namespace kv::files {

using namespace kv::global;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the search text is
// not replaced again. alt must not be empty: an empty string is found at every position and the
// loop would not end.
void ersetzen(std::string& t, const std::string& alt, const std::string& neu) {
  for (size_t p = t.find(alt); p != std::string::npos; p = t.find(alt, p + neu.size())) t.replace(p, alt.size(), neu);
}

// Format code of a format character and back ("0".."9", then from "A" on).
int32_t formatcode(char c) {
  // Unsigned, so that bytes above 127 do not become negative codes.
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= '0' && u <= '9') return u - '0';
  // 'A' is 65 and gives 10, 'G' gives 16. Characters between '9' and 'A' would land on 3 to 9 and
  // clash with the digits, so they count as 0, as do results above 128.
  const int32_t w = int32_t(u) - 55;
  return (w < 10 || w > 128) ? 0 : w;
}
char formatzeichen(int32_t w) { return w <= 9 ? char('0' + w) : char(w + 55); }

// Counts UTF-8 characters, not bytes, by skipping continuation bytes: "ä" has two bytes and counts
// once. Format strings hold one character per text character, so lengths and positions must be
// compared in this unit.
size_t zeichenzahl(const std::string& t) {
  size_t n = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The scale of a layer (the drawing's where the layer has none).
double ebenenmassstab(uint8_t ebene) {
  const double m = Planteilmassstab[ebene];
  return m == 0 ? Massstab : m;
}

std::string massstabtext(double m) { return "M 1:" + core::zahlallgemein(m); }

// Writer state besides the emitter state.
struct Schreibstand {
  Vazschreiber* aus = nullptr;
  double ox = 0, oy = 0;  // sheet corner
  // Indexed by the drawing's own layer number from 1. Filled only when Nurplanteil is 0; otherwise
  // it stays all zero and is not consulted.
  std::array<uint8_t, 251> ebenebenutzt{};
  // A vector puts the 251 by 251 table on the heap; as a plain array it would load the stack, and
  // foliennummer even four times as much.
  std::vector<std::array<uint8_t, 251>> foliebenutzt = std::vector<std::array<uint8_t, 251>>(251);
  std::array<int32_t, 251> ebenennummer{};                      // number in the file
  std::vector<std::array<int32_t, 251>> foliennummer = std::vector<std::array<int32_t, 251>>(251);
  // Numbers of the last E and H records. Starting at 0 means that an object whose file number is 0
  // writes no such record.
  int32_t letzteebene = 0, letztefolie = 0;
};

void satz(Vazschreiber& a, char b) { a.rohzeile(std::string_view(&b, 1)); }

void punkt6(Vazschreiber& a, double x, double y) {
  a.rohzeile(mbazahl6(x));
  a.rohzeile(mbazahl6(y));
}

// Writes a colour record only on a change. MBAletztefarbe is shared with the emitter, so a colour
// sent through here is also known to later objects.
void farbeschreiben(Vazschreiber& a, int32_t farbe) {
  if (farbe != MBAletztefarbe) {
    satz(a, 'C');
    a.ganzzahl(farbe);
    MBAletztefarbe = farbe;
  }
}
// The remembered style is 8 bits wide, so the comparison narrows stil first, while the record
// carries the full value.
void stilschreiben(Vazschreiber& a, int16_t stil) {
  if (static_cast<int8_t>(stil) != MBAletzterstil) {
    satz(a, 'S');
    a.ganzzahl(stil);
    MBAletzterstil = static_cast<int8_t>(stil);
  }
}

// ------------------------------------------------------------ layer block

void ebenenblock(Schreibstand& st) {
  Vazschreiber& a = *st.aus;
  a.rohzeile(VAZplanteile);
  a.ganzzahl(Anzeigemodus);
  // Head of one layer in fixed order: name, switched on or off, scale, sub-layer mode, number of
  // its current sub-layer.
  auto ebenenkopf = [&](uint8_t e, const std::string& name, int32_t folie) {
    a.zeile(name);
    a.boolwert(Planteilauswahl[e] != 0);
    a.zahl(ebenenmassstab(e));
    a.ganzzahl(Folienmodus[e]);
    a.ganzzahl(folie);
  };
  // Whole drawing: only layers and sub-layers that hold objects are listed, with converted names.
  // The loops stop at the first empty name, so names must run without gaps from 1.
  if (Nurplanteil == 0 && Nurfolie == 0) {
    for (int e = 1; e <= VAZmaxplanteile && !Planteilname[e].empty(); ++e) {
      // A skipped layer takes no place in the list, which is why mbaschreiben renumbers: with
      // layers 1 and 3 in use, layer 3 is the second entry and has number 2.
      if (!st.ebenebenutzt[e]) continue;
      ebenenkopf(uint8_t(e), vazebenenname(Planteilname[e]), 1);
      for (int f = 1; f <= VAZmaxfolien && !Folienname[e][f].empty(); ++f) {
        if (!st.foliebenutzt[e][f]) continue;
        a.zeile(vazebenenname(Folienname[e][f]));
        a.boolwert(Folienauswahl[e][f] != 0);
      }
      // The empty line ends this layer's sub-layer list; the one after the branches ends the list
      // of layers.
      a.rohzeile("");
    }
  } else {
    // Restricted export: just the active layer, with its name unconverted.
    const uint8_t e = aktuellesPlanteil;
    ebenenkopf(e, Planteilname[e], Planteilfolie[e]);
    if (Nurfolie == 1 && Nurplanteil == 0) {
      a.zeile(Folienname[e][aktuelleFolie]);
      a.boolwert(Folienauswahl[e][aktuelleFolie] != 0);
    } else {
      // All named sub-layers are listed, even empty ones, because the objects then carry their
      // original sub-layer numbers; leaving one out would shift those behind it.
      for (int f = 1; f <= VAZmaxfolien && !Folienname[e][f].empty(); ++f) {
        a.zeile(Folienname[e][f]);
        a.boolwert(Folienauswahl[e][f] != 0);
      }
    }
    a.rohzeile("");
  }
  a.rohzeile("");
  a.rohzeile("1");
  a.rohzeile("1");
}

// ------------------------------------------------------------ objects

void linieschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  const core::tliniendaten& s = core::liniensatz(i);
  const uint8_t art = core::Objektart[i];
  // The stored object keeps its coordinates; only these copies are moved to the sheet corner.
  double x1 = s.x1 - st.ox, y1 = s.y1 - st.oy, x2 = s.x2 - st.ox, y2 = s.y2 - st.oy;
  if (art == core::artLinie) {
    const int16_t stil = core::holelinienart(i);
    // Styles 50 to 70 go out only when DXFHilfslinien is set. The colour, layer, pen and style
    // records before this call have been written by then and simply apply to what follows.
    if (stil >= 50 && stil <= 70 && DXFHilfslinien == 0) return;
    // Styles 60 to 69 are extended to the sheet's edges. The rectangle starts at 0,0 because the
    // points have already been moved to the sheet corner.
    if (stil >= 60 && stil <= 69) core::geradeverlaengern(x1, y1, 0, 0, Blattbreite, Blatthoehe, x2, y2);
    satz(a, 'L');
  } else {
    satz(a, art == core::artWandumriss ? 'W' : 'O');
  }
  punkt6(a, x1, y1);
  punkt6(a, x2, y2);
  if (art == core::artLinie) {
    Objektattribut1 = s.attribut1;
    Objektattribut2 = s.attribut2;
    Objektstift = s.stift;
    // The ends follow their line record and use the same, possibly extended, points.
    if (s.attribut1 != 0 || s.attribut2 != 0) mbalinienendenschreiben(s.attribut1, s.attribut2, x1, y1, x2, y2);
  }
}

// Fill properties of one shape. The defaults mean no hatch, border or transparency; arcs and
// curves with a style of 0 or more keep them, as only a negative style marks a filled shape.
struct Flaeche {
  std::string schraffur;
  uint8_t rand = 0, transparenz = 0;
  int32_t randfarbe = 0;
  float drehung = 0;
};
Flaeche flaechelesen(int32_t i) {
  Flaeche f;
  core::holeschraffur(i, f.schraffur);
  core::holerand(i, f.rand);
  core::holerandfarbe(i, f.randfarbe);
  core::holetransparenz(i, f.transparenz);
  core::holeschraffurdrehung(i, f.drehung);
  return f;
}

void bogenschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  const int16_t stil = core::holelinienart(i);
  if (stil >= 50 && stil <= 70 && DXFHilfslinien == 0) return;
  double mx, my, rx, ry;
  float sw, ew, dr;
  core::holebogen(i, mx, my, rx, ry, sw, ew, dr);
  mx -= st.ox;
  my -= st.oy;
  Flaeche f;
  if (stil < 0) f = flaechelesen(i);
  double s = sw, e = ew, d = dr;
  // Moves an arc that lies wholly at or below zero up by one turn: -90 to 0 becomes 270 to 360. An
  // arc across zero, such as -30 to 30, stays as it is.
  if (s < 0 && e <= 0) {
    s += 360;
    e += 360;
  }
  // An end at 0 means a full turn, so 270 to 0 becomes 270 to 360, and 0 to 0 a whole circle.
  if (e == 0) e = 360;
  // Turning a whole circle changes nothing, so the rotation is dropped and the simple record below
  // remains possible.
  if (s == 0 && e == 360 && std::fabs(rx - ry) < 0.00001) d = 0;
  // With equal radii a rotation is just a shift of both angles: 300 to 350 turned by 90 gives 390
  // to 440, then 30 to 80.
  if (d != 0 && rx == ry) {
    s += d;
    e += d;
    d = 0;
    if (s > 360) {
      s -= 360;
      e -= 360;
    }
  }
  const bool gefuellt = stil < 0;
  // Ellipses and whatever still has a rotation go through the emitter, and so do hatched circles
  // when DXFSchraffur is set. The rest become a B record, in which the rotation is therefore 0.
  if (d != 0 || std::fabs(rx - ry) >= 0.00001) {
    mbabogenschreiben(static_cast<int8_t>(stil), static_cast<uint8_t>(core::holeobjektstift(i)), mx, my, rx, ry, s,
                      e, float(d), gefuellt ? 1 : 0, f.schraffur, Zeichenfarbe, gefuellt ? 1 : 0);
  } else if (gefuellt && !f.schraffur.empty() && DXFSchraffur != 0) {
    mbabogenschreiben(static_cast<int8_t>(stil), static_cast<uint8_t>(core::holeobjektstift(i)), mx, my, rx, ry, s,
                      e, float(d), 1, f.schraffur, Zeichenfarbe, 1);
  } else {
    satz(a, 'B');
    punkt6(a, mx, my);
    a.rohzeile(mbazahl6(rx));
    a.rohzeile(mbazahl6(ry));
    a.rohzeile(mbazahl6(s));
    a.rohzeile(mbazahl6(e));
    a.rohzeile(mbazahl6(d));
  }
}

// Points 1..n of the point buffer, moved to the sheet corner.
void punkteverschieben(Schreibstand& st, int32_t n) {
  // Works in place on the shared point buffer, which counts from 1. Call it exactly once after
  // each load; a second call would move the points twice.
  for (int32_t k = 1; k <= n; ++k) {
    core::Punktx[size_t(k)] -= st.ox;
    core::Punkty[size_t(k)] -= st.oy;
  }
}

void punktlisteschreiben(Vazschreiber& a, int32_t n) {
  a.ganzzahl(n);
  for (int32_t k = 1; k <= n; ++k) punkt6(a, core::Punktx[size_t(k)], core::Punkty[size_t(k)]);
}

// Writes n points as n - 1 separate lines; fewer than two points give none. With enden set, the
// globals Objektattribut1 and Objektattribut2 must hold this object's line ends.
void segmenteschreiben(Vazschreiber& a, int32_t n, bool enden) {
  // Copied first, so that nothing called in the loop can change which ends are written.
  const uint8_t a1 = Objektattribut1, a2 = Objektattribut2;
  for (int32_t k = 1; k < n; ++k) {
    const double x1 = core::Punktx[size_t(k)], y1 = core::Punkty[size_t(k)];
    const double x2 = core::Punktx[size_t(k + 1)], y2 = core::Punkty[size_t(k + 1)];
    satz(a, 'L');
    punkt6(a, x1, y1);
    punkt6(a, x2, y2);
    // The first end belongs to the first segment and the second to the last; with two points both
    // fall on the same line.
    if (enden && k == 1 && a1 != 0) mbalinienendenschreiben(a1, 0, x1, y1, x2, y2);
    if (enden && k == n - 1 && a2 != 0) mbalinienendenschreiben(0, a2, x1, y1, x2, y2);
  }
}

// The outline is not passed: points 1 to n must already be in the point buffer, moved to the sheet
// corner. The 1 by 1 picture only gives the renderer something to draw on; what counts are the
// strokes it sends to the installed output.
void schraffurstriche(const Flaeche& f, int32_t n, int32_t stift) {
  static platform::Image bild(1, 1);
  static platform::RasterCanvas leinwand(bild);
  schraffurausgabeinstallieren();
  // the stroke pattern turns with the shape's hatch rotation
  const float alt = Schraffurdrehung;
  Schraffurdrehung = f.drehung;
  render::flaecheschraffieren(leinwand, uint16_t(n), int16_t(stift), -1, Zeichenfarbe, f.schraffur, 0, 0, 0);
  Schraffurdrehung = alt;
}

void polygonschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  const int32_t n = core::holepolygonpunkte(i);
  punkteverschieben(st, n);
  const int16_t stil = core::holelinienart(i);
  const Flaeche f = flaechelesen(i);
  const bool dwg = DWGexportmodus == 1;
  // An unfilled polygon is written as single lines and is then finished; everything below is for
  // filled ones.
  if (stil >= 0) {
    if (dwg) {
      farbeschreiben(a, f.randfarbe);
      stilschreiben(a, int16_t(std::abs(stil)));
    }
    segmenteschreiben(a, n, true);
    return;
  }
  if (f.rand == 1) farbeschreiben(a, f.randfarbe);
  const bool hatschraffur = !f.schraffur.empty();
  // The F record is left out only for a hatched shape that has no border or is written in DWG
  // mode; there the strokes stand alone. Without a hatch it is always written.
  if (!(hatschraffur && (dwg || f.rand == 0))) {
    if (Zeichenfarbe != MBAletztefarbe) farbeschreiben(a, Zeichenfarbe);
    // DWG mode fills with style -1 and draws the border separately: style -3 gives a fill with -1,
    // then outline segments with 3.
    stilschreiben(a, dwg ? int16_t(-1) : stil);
    satz(a, 'F');
    punktlisteschreiben(a, n);
    if (dwg && f.rand == 1) {
      farbeschreiben(a, f.randfarbe);
      stilschreiben(a, int16_t(std::abs(stil)));
      segmenteschreiben(a, n, false);
    }
  }
  if (hatschraffur && DXFSchraffur != 0) {
    // Written without the change test, so the strokes get the object's colour whatever colour the
    // border or fill used before.
    satz(a, 'C');
    a.ganzzahl(Zeichenfarbe);
    schraffurstriche(f, n, core::holeobjektstift(i));
  }
}

// Writes a spline or Bezier curve in one of two ways: with DXFSplinemodus set, as the computed
// polyline in an F record, otherwise as its defining points in a curve record.
void kurveschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  const bool bezier = core::Objektart[i] == core::artBezier;
  const int16_t stil = core::holelinienart(i);
  const bool gefuellt = stil < 0;
  Flaeche f;
  if (gefuellt) f = flaechelesen(i);
  const bool schraffurschreiben = gefuellt && !f.schraffur.empty() && DXFSchraffur != 0;

  int32_t n = 0;
  if (bezier) {
    double x[4], y[4];
    core::holebezier(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    // Puts the four Bezier points where a spline's points lie, so that both kinds share the steps
    // below.
    for (int k = 0; k < 4; ++k) {
      core::Punktx[size_t(k + 1)] = x[k];
      core::Punkty[size_t(k + 1)] = y[k];
    }
    n = 4;
  } else {
    n = core::holepunkteundfarbe(i);
  }
  punkteverschieben(st, n);

  if (DXFSplinemodus != 0) {
    static platform::Image bild(1, 1);
    static platform::RasterCanvas leinwand(bild);
    // The hit-test mode is switched on for the calculation alone and must be put back, because it
    // is a global of the renderer.
    const uint8_t test = Treffertestmodus;
    Treffertestmodus = 1;
    // only the curve's polyline is computed (Polygonx/Polygony)
    render::kurvezeichnen(leinwand, n, 3, core::holeobjektstift(i), stil, Zeichenfarbe, "", 0, 0, 0,
                          bezier ? 0 : core::holesplinedefinition(i));
    Treffertestmodus = test;
    // The lower bound keeps an empty polyline at 0 points instead of -1.
    const int32_t m = std::max(0, Polygonpunktanzahl - 1);
    // The point list and the hatching read the point buffer, so the polyline has to be copied
    // there; it replaces the curve's defining points.
    for (int32_t k = 1; k <= m; ++k) {
      core::Punktx[size_t(k)] = Polygonx[size_t(k)];
      core::Punkty[size_t(k)] = Polygony[size_t(k)];
    }
    n = m;
    if (gefuellt && f.rand == 1) farbeschreiben(a, f.randfarbe);
    if (!(gefuellt && f.rand == 0 && schraffurschreiben)) {
      satz(a, 'F');
      punktlisteschreiben(a, n);
    }
    if (schraffurschreiben) {
      // Hatching gets a closed outline: if the ends differ, the first point is appended, so 5
      // points become 6. The test n > 0 keeps an empty curve from reading point 0.
      if (n > 0 && (core::Punktx[1] != core::Punktx[size_t(n)] || core::Punkty[1] != core::Punkty[size_t(n)])) {
        ++n;
        core::Punktx[size_t(n)] = core::Punktx[1];
        core::Punkty[size_t(n)] = core::Punkty[1];
      }
      satz(a, 'C');
      a.ganzzahl(Zeichenfarbe);
      schraffurstriche(f, n, core::holeobjektstift(i));
    }
    return;
  }

  // A filled curve without hatch, border or transparency has nothing to add and takes the plain
  // record; its negative style already marks the fill.
  const bool flaeche = gefuellt && (!f.schraffur.empty() || f.rand != 0 || f.transparenz != 0);
  // The hatch rotation travels as a special colour code in whole degrees, so 22.6 is sent as 23.
  // The second C record restores the real colour, which the code would otherwise replace for
  // everything after it. The unrounded angle is remembered, so equal neighbours send it once.
  if (flaeche && !f.schraffur.empty() && f.drehung != MBAletzteschraffurdrehung) {
    const int32_t d = int32_t(std::nearbyint(f.drehung));
    satz(a, 'C');
    a.ganzzahl(vazschraffurcode(d));
    satz(a, 'C');
    a.ganzzahl(MBAletztefarbe);
    MBAletzteschraffurdrehung = f.drehung;
  }
  // The small letters announce three more lines after the points: hatch or transparency, border
  // flag and border colour. A Bezier has no point count, as it always has four points.
  satz(a, bezier ? (flaeche ? 'k' : 'K') : (flaeche ? 'a' : 'A'));
  if (bezier) {
    for (int k = 1; k <= 4; ++k) punkt6(a, core::Punktx[size_t(k)], core::Punkty[size_t(k)]);
  } else {
    punktlisteschreiben(a, n);
  }
  if (flaeche) {
    // Hatch and transparency share one line, and transparency wins when both are set.
    if (f.transparenz != 0)
      a.rohzeile(vazalphatext(f.transparenz));
    else
      a.zeile(f.schraffur);
    a.boolwert(f.rand != 0);
    a.ganzzahl(f.randfarbe);
  }
}

void bemassungschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  uint8_t art = 0;
  core::holebemassung(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
  x1 -= st.ox, x2 -= st.ox, x3 -= st.ox, y1 -= st.oy, y2 -= st.oy, y3 -= st.oy;
  if (art != core::bemWinkel) x4 -= st.ox;  // the angle keeps its leg length in x4
  y4 -= st.oy;
  // A text position of 0,0 means none was set. It must stay 0,0, since moving it would turn it
  // into a real position.
  if (Masstextpositionx != 0 || Masstextpositiony != 0) {
    Masstextpositionx -= st.ox;
    Masstextpositiony -= st.oy;
  }
  const double massstab = Massstab;
  Massstab = ebenenmassstab(core::holeebene(i));
  // Massstab holds the layer's scale only while this dimension is written. The destructor puts the
  // drawing's scale back on each way out, including the early return and an exception.
  struct Zurueck {
    double m;
    ~Zurueck() { Massstab = m; }
  } zurueck{massstab};

  const core::tmessdaten& s = core::bemassungssatz(i);
  Objektstift = static_cast<int8_t>(s.massstift);
  Objektfarbe = Zeichenfarbe;
  // DWG export leaves the dimension to the emitter, so the scale, pen and colour globals have to
  // be set before this point.
  if (DWGexportaktiv == 1) {
    mbabemassungschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, s.massstift, Objektfarbe);
    return;
  }
  // The M record has no field names, only a fixed order: four points, kind, text position, text,
  // then the style values. A line added or dropped would shift all that follow.
  satz(a, 'M');
  punkt6(a, x1, y1);
  punkt6(a, x2, y2);
  punkt6(a, x3, y3);
  punkt6(a, x4, y4);
  a.ganzzahl(art);
  punkt6(a, Masstextpositionx, Masstextpositiony);
  // The text as the dimension holds it: the getter has emptied or reworked
  // Eingabetext for showing it, and the reader stores this line back as is.
  a.zeile(s.masstext);
  a.ganzzahl(Masspfeilart2);
  a.ganzzahl(Masszahlposition2);
  a.zeile(Massschriftart2);
  a.rohzeile(mbazahl6(Masstexthoehe2));
  a.ganzzahl(s.nachkommastellen);
  a.rohzeile(mbazahl6(Pfeilgroesse2));
  a.ganzzahl(Masslinienstil2);
  a.rohzeile(mbazahl6(Massueberstand2));
  a.rohzeile(mbazahl6(Hilfsueberstand2));
  a.rohzeile(mbazahl6(Hilfslaenge2));
}

std::string zweistellig(int v) {
  std::string t;
  if (v < 10) t += '0';
  t += std::to_string(v);
  return t;
}

// The title-block value of a placeholder line; false when the line is none.
bool platzhalterersetzen(int32_t i, double x, double y, std::string& zeile, int32_t& zeilen) {
  int zeilennummer = -1;
  // A text is a placeholder when its first line equals the first column of a table row. Empty
  // cells are passed over so that an empty line does not match, and the first matching row wins.
  for (int r = 0; r < core::Projektdatenzeilen; ++r)
    if (!core::Projektdaten.Zellen[r][0].empty() && core::Projektdaten.Zellen[r][0] == zeile) {
      zeilennummer = r;
      break;
    }
  if (zeilennummer < 0) return false;
  const uint8_t e = core::holeebene(i), f = core::holeunterebene(i);
  switch (zeilennummer) {
    case 34: {
      const std::time_t jetzt = std::time(nullptr);
      std::tm t{};
      localtime_r(&jetzt, &t);
      zeile = zweistellig(t.tm_mday) + "." + zweistellig(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900);
      break;
    }
    case 28: {
      // Only the part behind the last slash or backslash is shown; a name without either is taken
      // whole.
      const std::string& n = core::SaveDialog1.FileName;
      const size_t p = n.find_last_of("/\\");
      zeile = p == std::string::npos ? n : n.substr(p + 1);
      break;
    }
    // Rows 29, 30 and 54 describe the active layer, rows 55 to 57 the layer on which the text
    // itself lies.
    case 29: zeile = Planteilname[aktuellesPlanteil]; break;
    case 30: zeile = massstabtext(ebenenmassstab(aktuellesPlanteil)); break;
    case 52:
      // The limits keep the index inside 0 to 128. A sheet without a name gets its number counted
      // from 1, so sheet 0 shows "Blatt 1".
      zeile = Blattname[size_t(std::clamp(aktuellesBlatt, 0, 128))];
      if (zeile.empty()) zeile = "Blatt " + std::to_string(aktuellesBlatt + 1);
      break;
    case 53: zeile = massstabtext(Massstab); break;
    case 54: zeile = Folienname[aktuellesPlanteil][aktuelleFolie]; break;
    case 55: zeile = Planteilname[e]; break;
    case 56: zeile = Folienname[e][f]; break;
    case 57: zeile = massstabtext(ebenenmassstab(e)); break;
    case 49:
    case 50:
    case 51: {
      // position in the user's coordinate system
      double ux = x + Blattx - Bezugspunktx, uy = y + Blatty - Bezugspunkty;
      // Turns the point into the user's axes. With an angle of 90, the point 10,0 becomes 0,10;
      // the sign change of y comes afterwards, so the order matters.
      if (Koordinatenwinkel != 0) {
        const double w = -double(Koordinatenwinkel) * 3.14159265358979323846 / 180;
        const double rx = ux * std::cos(w) + uy * std::sin(w);
        const double ry = -ux * std::sin(w) + uy * std::cos(w);
        ux = rx, uy = ry;
      }
      // From sheet length to real length: 20 on the sheet at scale 50 with a unit factor of 0.001
      // gives 1.
      const double k = ebenenmassstab(aktuellesPlanteil) * Einheitenfaktor;
      ux *= k;
      uy = -uy * k;
      auto laenge = [](double v) {
        // Units from 5 on are shown as fractions unless decimals are chosen; the value is passed
        // as whole ten-thousandths.
        if (Masseinheit >= 5 && Dezimalanzeige == 0) {
          std::string t;
          core::laengebruchtext(t, int64_t(std::nearbyint(v * 10000)));
          return t;
        }
        // A setting of 4 decimals shows 2; other settings show their own number, but at most 3.
        return core::zahlfest(v, 15, Nachkommastellen == 4 ? 2 : std::min<int>(Nachkommastellen, 3));
      };
      if (zeilennummer == 49) {
        zeile = "x " + laenge(ux);
      } else if (zeilennummer == 50) {
        zeile = "y " + laenge(uy);
      } else {
        zeile = "x " + laenge(ux);
        // Row 51 needs two lines, so it fills the second line of the shared text buffer, copies
        // the first line's format and raises the line count for textschreiben.
        Textzeilen[2] = "y " + laenge(uy);
        Textformate[2] = Textformate[1];
        zeilen = 2;
      }
      break;
    }
    default: zeile = core::Projektdaten.Zellen[zeilennummer][1]; break;
  }
  return true;
}

void textschreiben(Schreibstand& st, int32_t i) {
  Vazschreiber& a = *st.aus;
  double x, y;
  int32_t n = 0;
  core::holetextzeilen(i, x, y, n);
  // A text with no lines, or with a single empty one, leaves no record.
  if (n <= 0 || (n == 1 && Textzeilen[1].empty())) return;
  x -= st.ox;
  y -= st.oy;
  std::string schrift;
  float hoehe = 0, rahmen = 0, winkel = 0;
  uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, benutzer = 0, abstand = 0;
  core::holetextformat(i, schrift, hoehe, rahmen, winkel, ausrichtung, stil1, stil2, benutzer, abstand);
  double w = winkel;
  if (DWGexportaktiv == 1 && DWGexportmodus == 0) {
    // Brings the angle into 0 to 360 by one turn, so -30 becomes 330. The corrected angle is also
    // the one written to the record.
    if (w > 360)
      w -= 360;
    else if (w < 0)
      w += 360;
    // Moves the insertion point according to the text's angle. At 90 degrees x grows by one text
    // height and y drops by one; at 180 only y drops, by two; at 45, y drops by about 0.53
    // heights. At 0 nothing moves.
    x += core::sinusgrad(float(w)) * hoehe;
    if (w == 90 || w == 270) {
      y -= hoehe;
    } else if (w == 180) {
      y -= 2 * hoehe;
    } else if (w != 0 && w != 360) {
      const double s = core::sinusgrad(float(w / 2));
      y -= hoehe * (1 + s) * s;
    }
  }
  if (platzhalterersetzen(i, x, y, Textzeilen[1], n)) {
    std::string& fm = Textformate[1];
    // Read before the loop lengthens the formats; it serves lines whose own format is empty.
    const char erstes = fm.empty() ? '0' : fm[0];
    for (int32_t k = 1; k <= n; ++k) {
      std::string& f = Textformate[size_t(k)];
      // The replaced text may be longer than the placeholder, so its format is filled up with its
      // first character until each text character has one: "M 1:50" needs six.
      const char c = f.empty() ? erstes : f[0];
      while (zeichenzahl(f) < zeichenzahl(Textzeilen[size_t(k)])) f += c;
    }
  }
  satz(a, 'D');
  punkt6(a, x, y);
  a.rohzeile(mbazahl6(hoehe));
  a.rohzeile(mbazahl6(1000));
  a.rohzeile(mbazahl6(w));
  a.zeile(schrift);
  a.ganzzahl(ausrichtung);
  a.ganzzahl(n);
  for (int32_t k = 1; k <= n; ++k) {
    std::string zeile = Textzeilen[size_t(k)];
    std::string format = Textformate[size_t(k)];
    // Clears the bits 8, 16, 32 and 64 of each character's format and keeps the others: 'B' is 11
    // and becomes '3'. Unknown characters become '0'.
    for (char& c : format) c = formatzeichen(formatcode(c) & ~(8 | 16 | 32 | 64));
    // A line that is just "G" gets a blank, so that it does not stand alone in the file, and a
    // format character to match.
    if (zeile == "G") {
      zeile = "G ";
      format += "0";
    }
    // A carriage return would break the record's line, so the first one is removed together with
    // its format character. The position is counted in characters: in "ä\rb" it is byte 2 but
    // character 1.
    if (const size_t p = zeile.find('\r'); p != std::string::npos) {
      const size_t k2 = zeichenzahl(zeile.substr(0, p));
      zeile.erase(p, 1);
      if (k2 < format.size()) format.erase(k2, 1);
    }
    a.zeile(zeile);
    a.zeile(format);
  }
}

const char* fehlertext(uint8_t art) {
  switch (art) {
    case core::artLinie:
    case core::artWandlinie:
    case core::artWandumriss: return "Fehler beim Exportieren von Linien aufgetreten!";
    case core::artBogen: return "Fehler beim Exportieren von Bögen aufgetreten!";
    case core::artPolygon: return "Fehler beim Exportieren von Polygonen aufgetreten!";
    case core::artSpline: return "Fehler beim Exportieren von Splines aufgetreten!";
    case core::artBezier: return "Fehler beim Exportieren von Bezier-Splines aufgetreten!";
    case core::artBemassung: return "Fehler beim Exportieren von Vermaßungen aufgetreten!";
    case core::artText: return "Fehler beim Exportieren von FliesText aufgetreten!";
    // Kinds without a text of their own give a null pointer, and the caller then shows no message.
    default: return nullptr;
  }
}

void objektschreiben(Schreibstand& st, int32_t i, uint8_t art) {
  switch (art) {
    case core::artLinie:
    case core::artWandlinie:
    case core::artWandumriss: linieschreiben(st, i); break;
    case core::artBogen: bogenschreiben(st, i); break;
    case core::artPolygon: polygonschreiben(st, i); break;
    case core::artSpline:
    case core::artBezier: kurveschreiben(st, i); break;
    case core::artBemassung: bemassungschreiben(st, i); break;
    case core::artText: textschreiben(st, i); break;
    default: break;  // groups: members go out one by one; pictures, gradients, comments are left out
  }
}

void fortschritt(int32_t prozent, bool sichtbar, const std::string& status) {
  render::Fortschrittsanzeige2.Position = prozent;
  render::Fortschrittsanzeige2.Visible = sichtbar;
  render::statusanzeige = status;
  if (render::fortschrittgeaendert) render::fortschrittgeaendert();
}

}  // namespace

// Works on its own copy and makes names plain: "Tür/Süd" becomes "Tuer-Sued". Letters that are not
// in the table stay unchanged.
std::string vazebenenname(std::string name) {
  static const char* const paare[][2] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"ß", "ss"},
                                         {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"/", "-"}};
  for (const auto& p : paare) ersetzen(name, p[0], p[1]);
  return name;
}

// Writes the complete file content to aus. The steps build on each other: the layer block and the
// objects' layer numbers both need the count of used layers, and the object writers need the
// globals set here.
void mbaschreiben(Vazschreiber& aus) {
  Schreibstand st;
  st.aus = &aus;
  st.ox = Blattx;
  st.oy = Blatty;
  Vazschreiber* vorher = Vazausgabe;
  Vazausgabe = &aus;
  const uint8_t dateivorgang = Dateivorgang;
  const uint8_t markierung = Markierungaktiv;
  const int32_t zeichenfarbe = Zeichenfarbe;
  const uint8_t unterdrueckt = Markierungunterdrueckt;
  // Restores the changed globals and hides the progress display when the function ends, also when
  // an exception leaves it.
  struct Aufraeumen {
    Vazschreiber* vorher;
    uint8_t dateivorgang, markierung, unterdrueckt;
    int32_t zeichenfarbe;
    ~Aufraeumen() {
      Markierungunterdrueckt = unterdrueckt;
      Vazausgabe = vorher;
      Dateivorgang = dateivorgang;
      Markierungaktiv = markierung;
      Zeichenfarbe = zeichenfarbe;
      fortschritt(0, false, "");
    }
  } aufraeumen{vorher, dateivorgang, markierung, unterdrueckt, zeichenfarbe};
  // marked objects keep their own colours in the file
  Markierungunterdrueckt = 1;

  // 1. state
  MBAletzteschraffurdrehung = 0;
  Dateivorgang = 1;
  // Without this reset the change tests would compare with the last values of an earlier export
  // and could leave out records this file needs.
  mbazustandzuruecksetzen();

  // 2. header and pens
  aus.rohzeile(VAZkennung);
  aus.rohzeile(VAZversion);
  aus.rohzeile(VAZblattformat);
  aus.ganzzahl(Blattbreite);
  aus.ganzzahl(Blatthoehe);
  aus.rohzeile(VAZstifte);
  aus.ganzzahl(VAZstiftanzahl);
  for (int s = 1; s <= VAZstiftanzahl; ++s) aus.zahl(Stiftbreite[size_t(s)]);

  // 3. which layers and sub-layers hold objects
  const int32_t anzahl = std::min<int32_t>(core::Objektanzahl, int32_t(core::Objektart.size()) - 1);
  if (Nurplanteil == 0) {
    for (int32_t i = 1; i <= anzahl; ++i) {
      // Group ends draw nothing themselves and must not make a layer count as used.
      if (!core::imzeichnungsstand(i) || core::Objektart[i] == core::artGruppenende) continue;
      const uint8_t e = core::holeebene(i), f = core::holeunterebene(i);
      st.ebenebenutzt[e] = 1;
      st.foliebenutzt[e][f] = 1;
    }
  }
  // Closes the gaps left by unused layers: with 1, 3 and 4 in use they become 1, 2 and 3.
  // Sub-layers are numbered the same way within each layer. Unused entries also get a number, but
  // no object asks for it.
  for (int e = 1, leer = 0; e <= 250; ++e) {
    if (!st.ebenebenutzt[e]) ++leer;
    st.ebenennummer[e] = e - leer;
    for (int f = 1, fleer = 0; f <= 250; ++f) {
      if (!st.foliebenutzt[e][f]) ++fleer;
      st.foliennummer[e][f] = f - fleer;
    }
  }

  // 4. layers, 5. dimension style
  ebenenblock(st);
  aus.rohzeile(VAZbemassung);
  aus.ganzzahl(Masseinheit);
  aus.zahl(Einheitenfaktor);
  aus.boolwert(Toleranzplusminus != 0);
  aus.boolwert(Toleranznichthoch != 0);
  aus.boolwert(Zeichentilde != 0);
  aus.zahl(Massstab);
  aus.boolwert(Einheitanzeigen != 0);
  aus.boolwert(Dezimalanzeige != 0);
  aus.boolwert(ZeichenR != 0);
  aus.boolwert(ZeichenD != 0);
  aus.boolwert(ZeichenDurchmesser != 0);
  aus.boolwert(Gradzeichen != 0);
  aus.rohzeile(VAZdaten);

  // 6. progress
  fortschritt(0, true, core::Exportfortschritt);

  // 7. objects
  core::Gruppentiefe = 0;
  core::Gruppesichtbar = 0;
  int32_t prozent = 0;
  // Kept outside the loop because a group end does not set them and goes on with the layer of the
  // object before it.
  uint8_t ebene = 0, folie = 0;
  for (int32_t i = 1; i <= anzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    const uint8_t art = core::Objektart[i];
    // 8. visibility and scope
    Markierungaktiv = 0;
    // Visibility is asked with marking switched off, so that the current selection does not
    // influence it, and marking is put back directly afterwards. The call is also made for group
    // ends, although their result is not used.
    uint8_t sichtebene = 0;
    const bool sichtbar = core::objektsichtbar(i, core::Leinwandrolle::Zeichenflaeche, sichtebene) != 0;
    Markierungaktiv = markierung;
    if (art != core::artGruppenende) {
      folie = core::holeunterebene(i);
      ebene = core::holeebene(i);
      if (DXFunsichtbar == 0 && !sichtbar) continue;
      if (Nurplanteil == 1 && ebene != aktuellesPlanteil) continue;
      if (Nurfolie == 1 && (ebene != aktuellesPlanteil || folie != aktuelleFolie)) continue;
    }
    // 9. progress
    const int32_t p = int32_t(std::nearbyint(double(i) / double(anzahl) * 100));
    // The display is refreshed only when the whole percent changes: with 2000 objects, about every
    // 20th.
    if (p != prozent) {
      prozent = p;
      fortschritt(p, true, render::statusanzeige);
    }
    // 10. colour
    core::holezeichenfarbe(i, Zeichenfarbe);
    // The object's colour stays in the global Zeichenfarbe, where the writers of the kinds look
    // for it.
    farbeschreiben(aus, Zeichenfarbe);
    // 11. sub-layer and layer
    int32_t nf = 0, ne = 0;
    // The numbers must fit the list in ebenenblock: renumbered for the whole drawing, the original
    // sub-layer for a single layer. For a single sub-layer both stay 0, and neither an E nor an H
    // record is written.
    if (Nurplanteil == 0 && Nurfolie == 0) {
      nf = st.foliennummer[ebene][folie];
      ne = st.ebenennummer[ebene];
    } else if (Nurplanteil == 1) {
      nf = folie;
    }
    if (nf != st.letztefolie) {
      satz(aus, 'E');
      aus.ganzzahl(nf);
      st.letztefolie = nf;
    }
    if (ne != st.letzteebene) {
      satz(aus, 'H');
      aus.ganzzahl(ne);
      st.letzteebene = ne;
    }
    // 12. pen
    const int8_t stift = core::holeobjektstift(i);
    if (stift != MBAletzterstift) {
      satz(aus, 'P');
      aus.ganzzahl(stift);
      MBAletzterstift = stift;
    }
    // 13. line style, mapped for the converters
    const int16_t stil = core::holelinienart(i);
    // The original style is remembered, not the mapped code. Style 51 after style 1 therefore
    // writes a second record with 1, and a change between the two is still noticed.
    if (static_cast<int8_t>(stil) != MBAletzterstil) {
      int32_t code = stil;
      switch (stil) {
        case 51: case 61: code = 1; break;
        case 52: case 62: code = 2; break;
        case 53: case 63: code = 3; break;
        case 54: case 64: code = 7; break;
        case 55: case 65: code = 9; break;
        default: break;
      }
      satz(aus, 'S');
      aus.ganzzahl(code);
      MBAletzterstil = static_cast<int8_t>(stil);
    }
    // 14. the records of the kind, each under its own guard
    try {
      // An exception ends only this object: the user gets the message for its kind and the loop
      // goes on with the next.
      objektschreiben(st, i, art);
    } catch (const std::exception&) {
      if (const char* t = fehlertext(art)) platform::messageBox(t, platform::MsgIcon::Error, platform::MsgButtons::OK);
    }
  }

  // 15. end
  aus.satz(Vazsatz::Ende);
}

// The content is built completely in memory first, so an exception while building it leaves the
// target file untouched. If storing it fails, the caller gets an exception with the file name and
// the reason.
void mbaspeichern() {
  Vazschreiber aus;
  mbaschreiben(aus);
  std::string fehler;
  if (!platform::dateisicherschreiben(core::SaveDialog1.FileName, aus.bytes(), &fehler))
    throw std::runtime_error("Die Datei \"" + core::SaveDialog1.FileName + "\" kann nicht geschrieben werden. " +
                             fehler);
}

}  // namespace kv::files
