/*
 * Paints a small-scale picture of the drawing with the main view's frame, sheet outlines and
 * rulers, and turns mouse drags on it into a new main view. A full paint picks the area, derives
 * the scale from the client size, renders the objects off screen and lays the frames on top. It
 * leaves scale and origin in the shared Uebersicht variables, which the rulers, the single-entry
 * drawing and the mouse handlers read, so it has to run before them. Fremdstand brackets both
 * drawing paths that call the renderer. The free functions at the end own the one open overview
 * and pass requests to its window.
 */
#include "layers/drawing/uebersicht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit.h"
#include "core/zahlformat.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"
#include "core/sichttransformation.h"

namespace kv::layers {

using namespace kv::global;
using platform::Canvas;

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
// value must fit into int32_t.
int32_t nearest(double v) { return int32_t(std::nearbyint(v)); }

// The drawing area's client size (0, 0 without a main window).
void zeichenflaeche(int32_t& breite, int32_t& hoehe) {
  breite = hoehe = 0;
  if (auto& h = core::hauptfenster(); h.zeichenflaechengroesse) h.zeichenflaechengroesse(breite, hoehe);
}

void werkzeugcursor() { core::dienstaufrufen(core::hauptfenster().werkzeugcursor); }

// Where a series of ticks through x0 with the given spacing meets [von, bis]:
// the first position and the number of spacings from x0 to it.
void reihenanfang(double x0, double abstand, double von, double& erste, int64_t& k) {
  // floor picks the tick at or before von, so the caller has to skip a first position outside the
  // range. With x0 = 50, abstand = 10 and von = 23, k is -3 and erste is 20. abstand must not be
  // zero.
  k = int64_t(std::floor((von - x0) / abstand));
  erste = x0 + double(k) * abstand;
}

// Copies of shared variables, put back as they were by zurueck().
template <class... T>
class Wertsicherung {
 public:
  explicit Wertsicherung(T&... v) : orte_(v...), werte_(v...) {}
  // Assigning to a tuple of references writes through them, so this one assignment puts the saved
  // copies back into the variables themselves.
  void zurueck() { orte_ = werte_; }

 private:
  std::tuple<T&...> orte_;
  std::tuple<T...> werte_;
};

// The shared values the overview's paint and the render pass it runs write:
// the main view's zoom, the tool's anchor, rubber band and clicked points,
// the values of the object just read, the dimension, text and fill state
// the element renderers set per entry, the unit a layer of its own sets for
// its entries, and the pass's flags.
auto geteiltewerte() {
  // The result holds references to the shared variables, not just copies. A variable that a render
  // pass newly writes has to be added here, or its overview value leaks into the main view.
  return Wertsicherung(Zoomfaktor, Ausgabezoom, Bildaufbauaktiv, Treffertestmodus, Ankerx, Ankery, Gummibandaktiv,
                       Deltax, Deltay, Fangpunktx, Fangpunkty, Punkt3x, Punkt3y, Punkt4x, Punkt4y, Winkel1, Winkel2,
                       Winkel3, Winkel4, Winkel5, Winkel6, Objektlinienstil, Objektfolie, Objektattribut1,
                       Objektattribut2, Objektfarbe, Objektkennbyte, Objektkennwert, Objektstift, Polygonx, Polygony,
                       Polygonpunktanzahl, Splinedefinition, Schraffurdrehung, Verlaufsflag1, Verlaufsflag2,
                       Transparenzvorhanden, fuellschalter, Fuellungschalter, Masstexthoehe2, Pfeilgroesse2,
                       Massstrichstaerke, Toleranztexthoehe2, Bemassungsmassstab, Hilfslaenge2, Hilfsueberstand2,
                       Masstextgespeichert, Massueberstand2, Masslinienstil2, Bezugsgroesse2, Bezugsgroessenmodus,
                       Hilfsstift2, Keinenullen2, Masspfeilart2, Massschriftart2, Massstift2, Masstexteditiert,
                       Masstextpositionx, Masstextpositiony, Masstextstil, Masstextvorhanden, Massversatz,
                       Masswerttext, Masszahlformat, Masszahlposition2, Mehrfachmasszaehler, Nachtext2, Vortext2,
                       Ohnemasslinie2, Pfeilstift2, Platzmangelrechts2, Toleranzoben, Toleranzunten, Kotendarstellung,
                       Textzeilen, Textformate, Textprozent, Schriftdaten, Schrifthandle, Altschrifthandle,
                       Planteileinheitaktiv, Masseinheit, Einheitenfaktor, Einheitentext, Einheitanzeigen,
                       Dezimalanzeige);
}

// What the overview's paint changes of the state the main window and a
// running tool read, saved when the paint begins and put back when it ends
// (an error that ends the paint included): the shared values above, the
// tool's point buffers (the main window's own repaint keeps them too), the
// state the render pass leaves behind (group state, target size and zoom,
// pen widths) and the status panel and progress gauge it writes to, which
// the main window is not told of. The
// main window, its rulers and a tool between its clicks thus see the same
// state whether the overview is open or not, and the overview repaints
// after every repaint of the main window.
class Fremdstand {
 public:
  Fremdstand()
      : werte_(geteiltewerte()),
        punktanzahl_(core::Punktanzahl),
        punktanzahl2_(core::Punktanzahl2),
        aufbauzoom_(core::Bildaufbauzoom),
        aufbaubreite_(core::Bildaufbaubreite),
        aufbauhoehe_(core::Bildaufbauhoehe),
        gruppentiefe_(core::Gruppentiefe),
        gruppesichtbar_(core::Gruppesichtbar),
        stiftbreiten_(render::Stiftpixelbreite),
        status_(render::statusanzeige),
        fortschritt_(render::Fortschrittsanzeige2),
        fortschrittgeaendert_(std::move(render::fortschrittgeaendert)) {
    // The counts were copied in the initializer list and decide how much of each buffer is kept.
    sichern(core::Punktx, core::Punkty, punktanzahl_, punkte_);
    sichern(core::Punktx2, core::Punkty2, punktanzahl2_, punkte2_);
    // The pass's progress is not the main window's: shown in its status bar,
    // the gauge appearing would lay the main window out anew and repaint it
    // in the middle of this paint.
    render::fortschrittgeaendert = nullptr;
  }
  // Runs on normal exit, early return and exception alike. Buffer elements beyond the saved part
  // keep whatever the paint wrote there.
  ~Fremdstand() {
    werte_.zurueck();
    core::Punktanzahl = punktanzahl_;
    core::Punktanzahl2 = punktanzahl2_;
    zurueck(core::Punktx, core::Punkty, punkte_);
    zurueck(core::Punktx2, core::Punkty2, punkte2_);
    core::Bildaufbauzoom = aufbauzoom_;
    core::Bildaufbaubreite = aufbaubreite_;
    core::Bildaufbauhoehe = aufbauhoehe_;
    core::Gruppentiefe = gruppentiefe_;
    core::Gruppesichtbar = gruppesichtbar_;
    render::Stiftpixelbreite = stiftbreiten_;
    render::statusanzeige = status_;
    render::Fortschrittsanzeige2 = fortschritt_;
    render::fortschrittgeaendert = std::move(fortschrittgeaendert_);
  }
  // A copy would put the state back a second time, possibly over newer values.
  Fremdstand(const Fremdstand&) = delete;
  Fremdstand& operator=(const Fremdstand&) = delete;

 private:
  // The points a tool holds (from 1) and the two after them, as the main
  // window's repaint keeps them.
  struct Punkte {
    std::vector<double> x, y;
  };
  static void sichern(const core::Punktpuffer& x, const core::Punktpuffer& y, uint16_t anzahl, Punkte& p) {
    // Index 0 is copied along although points count from 1: with anzahl 3, elements 0 to 4 are
    // kept. The limit comes from the length of x, so y must be at least as long.
    const size_t n = std::min<size_t>(size_t(anzahl) + 2, x.size());
    p.x.assign(x.begin(), x.begin() + std::ptrdiff_t(n));
    p.y.assign(y.begin(), y.begin() + std::ptrdiff_t(n));
  }
  static void zurueck(core::Punktpuffer& x, core::Punktpuffer& y, const Punkte& p) {
    std::copy(p.x.begin(), p.x.end(), x.begin());
    std::copy(p.y.begin(), p.y.end(), y.begin());
  }

  // Its type follows the list in geteiltewerte, so extending that list needs no change here.
  decltype(geteiltewerte()) werte_;
  uint16_t punktanzahl_, punktanzahl2_;
  Punkte punkte_, punkte2_;
  double aufbauzoom_;
  int32_t aufbaubreite_, aufbauhoehe_, gruppentiefe_;
  uint8_t gruppesichtbar_;
  std::array<int32_t, 256> stiftbreiten_;
  std::string status_;
  render::Fortschrittsbalken fortschritt_;
  std::function<void()> fortschrittgeaendert_;
};

struct Zeichenstift {
  Canvas& c;
  platform::Pen alt;
  explicit Zeichenstift(Canvas& c) : c(c), alt(c.pen()) {}
  ~Zeichenstift() { c.setPen(alt); }
};

}  // namespace

Uebersichtdienste& uebersichtdienste() {
  static Uebersichtdienste d;
  return d;
}

// The fixed squares share the middle (5000, 5000): choice 3 starts at 4000 and extends 2000.
// Choice 0 and unknown values fall to the current sheet.
Uebersichtsbereich uebersichtsbereich(int32_t wahl) {
  switch (wahl) {
    case 1: return {10000, 10000, 0, 0};
    case 2: return {5000, 5000, 2500, 2500};
    case 3: return {2000, 2000, 4000, 4000};
    case 4: return {1000, 1000, 4500, 4500};
    default: return {double(Blattbreite), double(Blatthoehe), double(Blattx), double(Blatty)};
  }
}

Uebersichtsmass uebersichtsmass(const Uebersichtsbereich& b, int32_t w, int32_t h, int32_t clientbreite,
                                int32_t clienthoehe) {
  Uebersichtsmass m;
  m.clientbreite = clientbreite;
  m.clienthoehe = clienthoehe;
  // A window without paint area or a sheet without extent leaves both scales at 0, which
  // PaintBox1Paint takes as nothing to paint, and the client size as it was.
  if (w <= 0 || h <= 0 || b.breite <= 0 || b.hoehe <= 0) return m;
  const double fx = b.breite / w, fy = b.hoehe / h;
  m.ganz = std::max(fx, fy);
  // For a 10000 square in 1013 × 525 pixels, fx is about 9.87 and fy about 19.05. The width is
  // kept and the client height becomes 1013 + 53 = 1066. At that size both quotients are equal, so
  // the next paint asks for no further change.
  if (fy > fx) {
    m.faktor = fx;
    m.clienthoehe = nearest(b.hoehe / fx) + 53;
  } else {
    m.faktor = fy;
    m.clientbreite = nearest(b.breite / fy) + 23;
  }
  return m;
}

Uebersichtsteilung uebersichtsteilung(double s, double m, uint8_t masseinheit, uint8_t dezimalanzeige,
                                      double einheitenfaktor) {
  Uebersichtsteilung t;
  // Written as negated comparisons so that NaN is rejected too; the result then has gueltig false.
  if (!(s > 0) || !(m > 0) || !std::isfinite(s) || !std::isfinite(m)) return t;
  if (masseinheit < 5) {
    double fein = 0.0001 / s / m;
    long double schritt = 0.001L * einheitenfaktor;
    // Spacing and label value grow together, so they stay in step. With s = 10, m = 1 and
    // einheitenfaktor = 1, fein climbs from 0.00001 to 10 in six rounds, and schritt from 0.001 to
    // 1000 for labels 100 pixels apart. The cap ends the loop if fein has underflowed to zero,
    // which no multiplication can lift.
    for (int n = 0; fein < 2 && n < 400; ++n) fein *= 10, schritt *= 10;
    t.fein = fein;
    t.beschriftung = fein * 10;
    t.mittel = fein * 5;
    t.schritt = schritt;
    t.gueltig = true;
    return t;
  }
  double u = 0;
  switch (masseinheit) {
    case 5: u = 25.4; break;
    case 6: u = 305; break;
    case 7: u = 914; break;
    case 8: u = 1.609e6; break;
    case 9: u = 1.852e6; break;
    default: return t;
  }
  // Decimal labels start at 0.0001 of the unit and grow tenfold until fine ticks are at least 2
  // pixels apart. For code 5 with s = m = 1, four rounds give fein 2.54, a label spacing of 25.4
  // and a step of 1.
  if (dezimalanzeige == 1) {
    t.beschriftung = u / s / m / 10000;
    t.schritt = 0.0001L;
    t.fein = t.beschriftung / 10;
    t.mittel = t.beschriftung / 2;
    for (int n = 0; t.fein < 2 && n < 400; ++n)
      t.beschriftung *= 10, t.schritt *= 10, t.fein *= 10, t.mittel *= 10;
  } else {
    // Fractional labels start at 1/2048 of the unit, with sixteen fine ticks between two labels.
    // For code 5 with s = m = 1, twelve doublings lead to labels 50.8 pixels apart with a step of
    // 2.
    t.beschriftung = u / s / m / 2048;
    t.schritt = 1.0L / 2048;
    t.fein = t.beschriftung / 16;
    t.mittel = t.beschriftung / 2;
    for (int n = 0; t.beschriftung < 36 && n < 400; ++n) {
      // For codes 8 and 9, once the step has reached a whole unit it goes on as 1, 10, 100 instead
      // of 1, 2, 4.
      const double f = (masseinheit >= 8 && t.schritt >= 1) ? 10 : 2;
      t.beschriftung *= f, t.schritt *= f, t.fein *= f, t.mittel *= f;
    }
  }
  t.gueltig = true;
  return t;
}

std::string uebersichtsbeschriftung(long double wert, uint8_t masseinheit, uint8_t dezimalanzeige) {
  // Removes rounding residue and the sign of a negative zero, which the left ruler produces at its
  // reference point by negating the step.
  if (std::fabs(double(wert)) < 1e-7) wert = 0;
  if (masseinheit < 5) return core::zahlallgemein(wert);
  if (dezimalanzeige == 1) return core::zahlallgemein(std::nearbyint(double(wert) * 1000) / 1000);
  std::string text;
  // The fraction formatter is handed whole ten-thousandths: 0.5 goes in as 5000.
  core::laengebruchtext(text, int64_t(std::nearbyint(double(wert) * 10000)));
  return text;
}

TUebersicht::TUebersicht() = default;

// Size and scale are settled first, then objects, frames and rulers follow, later ones on top of
// earlier ones. An exception ends the paint silently, and the state saved in stand is still put
// back.
void TUebersicht::PaintBox1Paint(Canvas& paintbox, Canvas* oben, Canvas* links) {
  const Fremdstand stand;
  // Taken before the render pass, which writes Zoomfaktor; the red frame below needs the main
  // view's value.
  const double z0 = Zoomfaktor;
  try {
    const int32_t w = paintboxbreite(), h = paintboxhoehe();
    const Uebersichtsbereich b = uebersichtsbereich(Bereich);
    const Uebersichtsmass m = uebersichtsmass(b, w, h, ClientWidth, ClientHeight);
    if (m.faktor <= 0) return;
    // w and h were read before this, so the present paint still uses the old size and the new one
    // counts from the next paint.
    ClientWidth = m.clientbreite;
    ClientHeight = m.clienthoehe;
    // the render pass is given the overview's scale; the main view keeps its zoom
    const double s = m.ganz;
    // Fremdstand leaves these three out on purpose of restoring: they must outlive the paint,
    // since mouse positions are converted with them later.
    Uebersichtfaktor = s;
    Uebersichtursprungx = b.x;
    Uebersichtursprungy = b.y;
    // The objects into the off-screen picture.
    Zweitbitmap.resize(w, h);
    {
      // The canvas lives just for this block, so drawing into the bitmap has ended before it is
      // copied to the paint box.
      platform::RasterCanvas c(Zweitbitmap, platform::CanvasRole::Overview);
      c.setPen(platform::Pen{});
      c.setPenColor(platform::clWhite);
      c.setPenMode(platform::PenMode::Copy);
      c.setPenWidth(1);
      c.setBrushColor(platform::clWhite);
      c.setBrushStyle(platform::BrushStyle::Solid);
      c.fillRect(platform::Rect{0, 0, w, h});
      c.setPenColor(platform::clBlack);
      // Keeps a tool's active rubber band out of the pass; stand restores the flag afterwards.
      Gummibandaktiv = 0;
      if (core::Objektanzahl > 0)
        render::objektbereichzeichnen(c, 0, core::Objektanzahl, nearest(b.x), nearest(b.y), w, h, -40, -40, w + 40,
                                      h + 40, s, Massstab);
    }
    paintbox.draw(0, 0, Zweitbitmap);
    // The main view in red.
    int32_t fb = 0, fh = 0;
    zeichenflaeche(fb, fh);
    paintbox.setPen(platform::Pen{});
    paintbox.setPenMode(platform::PenMode::Copy);
    paintbox.setPenWidth(1);
    // A clear brush leaves the objects inside the frames visible.
    paintbox.setBrushStyle(platform::BrushStyle::Clear);
    paintbox.setPenColor(platform::clRed);
    // World to overview pixels is (world - origin) / s. The frame's size goes from main view
    // pixels to world units by z0 first: 1000 pixels at z0 = 2 and s = 20 make 100 overview
    // pixels.
    const double lx = (Bildursprungx - b.x) / s, ly = (Bildursprungy - b.y) / s;
    paintbox.rectangle(nearest(lx), nearest(ly), nearest(lx + z0 * fb / s), nearest(ly + z0 * fh / s));
    if (CheckBox1) {
      // Sheets count from 1, and the second condition guards against a count larger than the
      // table.
      for (int32_t k = 1; k <= Blattanzahl && k < int32_t(Blattdaten.size()); ++k) {
        const auto& d = Blattdaten[size_t(k)];
        paintbox.setPenColor(k == aktuellesBlatt ? platform::clBlue : platform::Color(0x008000));
        const double x = (d[0] - b.x) / s, y = (d[1] - b.y) / s;
        paintbox.rectangle(nearest(x), nearest(y), nearest(x + d[2] / s), nearest(y + d[3] / s));
      }
    }
    if (oben && links) linealzeichnen(*oben, *links);
  } catch (...) {
  }
}

// Draws with the scale and origin of the last full paint, so one must have taken place. The range
// index to index limits the pass to a single entry.
void TUebersicht::objektzeichnen(Canvas& paintbox, int32_t index) {
  const Fremdstand stand;
  const int32_t w = paintboxbreite(), h = paintboxhoehe();
  paintbox.setPenColor(platform::clBlack);
  paintbox.setBrushColor(platform::clWhite);
  paintbox.setBrushStyle(platform::BrushStyle::Solid);
  paintbox.setPenWidth(1);
  // In blink phase 1 the entry is drawn in white, which wipes it from the white ground; in other
  // phases it appears normally.
  paintbox.setPenMode(Blinkphase == 1 ? platform::PenMode::White : platform::PenMode::Copy);
  render::objektbereichzeichnen(paintbox, index, index, nearest(Uebersichtursprungx), nearest(Uebersichtursprungy), w,
                                h, 0, 0, w, h, Uebersichtfaktor, Massstab);
  // PaintBox1MouseMove sets neither the Xor mode nor the clear brush itself and depends on finding
  // both on the paint box.
  paintbox.setPenMode(platform::PenMode::Xor);
  paintbox.setBrushStyle(platform::BrushStyle::Clear);
  paintbox.setPenWidth(1);
}

// Tick positions come from the reference point Bezugspunktx and Bezugspunkty, so zero lies there
// and not at the area's edge.
void TUebersicht::linealzeichnen(Canvas& oben, Canvas& links) {
  const double s = Uebersichtfaktor;
  const double m = Massstab;  // the rulers show real lengths
  // The spacings at the overview's scale, its own: the main window's rulers
  // and the snap to their ticks keep theirs.
  const Uebersichtsteilung t = uebersichtsteilung(s, m, Masseinheit, Dezimalanzeige, Einheitenfaktor);
  const double fein = t.fein, mittel = t.mittel, haupt = t.beschriftung;
  const long double schritt = t.schritt;
  // a unit the rulers know no ticks of: their ground and base lines alone
  const bool teilung = t.gueltig && fein > 0 && mittel > 0 && haupt > 0;
  // Positions are computed from k rather than summed up, so rounding errors don't build up along
  // the ruler. The cap on n bounds the work for extremely dense ticks.
  auto reihe = [teilung](Canvas&, double x0, double abstand, double von, double bis, auto&& zeichnen) {
    if (!teilung) return;
    double p = 0;
    int64_t k = 0;
    reihenanfang(x0, abstand, von, p, k);
    for (int n = 0; p <= bis && n < 100000; ++n, ++k, p = x0 + double(k) * abstand)
      if (p >= von) zeichnen(nearest(p), k);
  };
  // Top ruler.
  {
    const int32_t w = oben.width(), h = oben.height();
    oben.setPen(platform::Pen{});
    oben.setBrushColor(platform::clBtnFace);
    oben.setBrushStyle(platform::BrushStyle::Solid);
    oben.fillRect(platform::Rect{23, 0, w, h});
    oben.setPenColor(platform::clBlack);
    oben.moveTo(23, h - 1);
    oben.lineTo(w, h - 1);
    // The top ruler's canvas begins 23 pixels left of the paint box, above the left ruler, hence
    // the offset that the left ruler's y0 lacks.
    const double x0 = 23 + (Bezugspunktx - Uebersichtursprungx) / s;
    if (fein > 3)
      reihe(oben, x0, fein, 23, w, [&](int32_t x, int64_t) { oben.moveTo(x, h), oben.lineTo(x, h - 4); });
    reihe(oben, x0, mittel, 23, w, [&](int32_t x, int64_t) { oben.moveTo(x, h), oben.lineTo(x, h - 8); });
    platform::LogFont f;
    f.lfHeight = 14;
    f.lfWeight = 400;
    f.lfFaceName = "Arial";
    const auto schrift = platform::createFontIndirect(f);
    const auto alt = oben.selectFont(schrift);
    oben.setBkMode(platform::BkMode::Transparent);
    // k counts spacings from the reference point, so the label is k steps: with schritt 1000, the
    // tick k = 3 reads 3000 and ticks to the left are negative.
    reihe(oben, x0, haupt, 23, w, [&](int32_t x, int64_t k) {
      oben.moveTo(x, h), oben.lineTo(x, h - 12);
      oben.textOut(x, 0, uebersichtsbeschriftung(schritt * k, Masseinheit, Dezimalanzeige));
    });
    // The old font has to be selected again first, because a font must not be deleted while a
    // canvas still uses it.
    oben.selectFont(alt);
    platform::deleteFont(schrift);
  }
  // Left ruler.
  {
    const int32_t w = links.width(), h = links.height();
    links.setPen(platform::Pen{});
    links.setBrushColor(platform::clBtnFace);
    links.setBrushStyle(platform::BrushStyle::Solid);
    links.fillRect(platform::Rect{0, 0, w, h});
    links.setPenColor(platform::clBlack);
    links.moveTo(w - 1, 0);
    links.lineTo(w - 1, h);
    const double y0 = (Bezugspunkty - Uebersichtursprungy) / s;
    if (fein > 3)
      reihe(links, y0, fein, 0, h, [&](int32_t y, int64_t) { links.moveTo(w, y), links.lineTo(w - 4, y); });
    reihe(links, y0, mittel, 0, h, [&](int32_t y, int64_t) { links.moveTo(w, y), links.lineTo(w - 8, y); });
    platform::LogFont f;
    f.lfHeight = 12;
    f.lfWeight = 400;
    // Angles are in tenths of a degree: 900 turns the text by 90 degrees to read upwards.
    f.lfEscapement = 900;
    f.lfOrientation = 900;
    f.lfFaceName = "Arial";
    const auto schrift = platform::createFontIndirect(f);
    const auto alt = links.selectFont(schrift);
    links.setBkMode(platform::BkMode::Transparent);
    reihe(links, y0, haupt, 0, h, [&](int32_t y, int64_t k) {
      links.moveTo(w, y), links.lineTo(w - 12, y);
      // Pixel rows grow downwards while the labelled values grow upwards, hence the negated step.
      links.textOut(0, y, uebersichtsbeschriftung(-schritt * k, Masseinheit, Dezimalanzeige));
    });
    links.selectFont(alt);
    platform::deleteFont(schrift);
  }
}

void TUebersicht::ansichtsrechteck(Canvas& c, int32_t dx, int32_t dy) {
  // The same offsets round to the same pixels, so a second call in Xor mode erases exactly what
  // the first one drew.
  c.rectangle(nearest(links_ + dx), nearest(oben_ + dy), nearest(rechts_ + dx), nearest(unten_ + dy));
}

void TUebersicht::PaintBox1MouseDown(Canvas& paintbox, uint8_t zustand, int32_t x, int32_t y) {
  int32_t fb = 0, fh = 0;
  zeichenflaeche(fb, fh);
  // Before the first full paint the factor is 0; 1 avoids dividing by it.
  const double f = Uebersichtfaktor > 0 ? Uebersichtfaktor : 1;
  links_ = (Bildursprungx - Uebersichtursprungx) / f;
  rechts_ = links_ + core::weltlaenge(fb) / f;
  oben_ = (Bildursprungy - Uebersichtursprungy) / f;
  unten_ = oben_ + core::weltlaenge(fh) / f;
  paintbox.setPenMode(platform::PenMode::Xor);
  paintbox.setPenWidth(1);
  paintbox.setPenColor(platform::clAqua);
  paintbox.setBrushStyle(platform::BrushStyle::Clear);
  // -1 in both marks that no drag frame has been drawn yet, so the first move has nothing to
  // erase.
  letztx_ = letzty_ = -1;
  startx_ = x;
  starty_ = y;
  // The comparison is exact: ssRight together with ssShift (17) starts a zoom rectangle even
  // inside the frame, as does a press on its very edge.
  if (x > links_ && x < rechts_ && y > oben_ && y < unten_ && zustand == ssRight) {
    ziehen_ = true;
    rechteck_ = false;
    Cursor = 6;
  } else {
    ziehen_ = false;
    rechteck_ = true;
  }
}

void TUebersicht::PaintBox1MouseMove(Canvas& paintbox, int32_t x, int32_t y) {
  werkzeugcursor();
  if (!ziehen_ && !rechteck_) return;
  const platform::PenStyle alt = paintbox.pen().style;
  paintbox.setPenStyle(platform::PenStyle::Dot);
  if (ziehen_) {
    // Drawing the previous frame again in Xor mode removes it, provided pen colour and dotted
    // style are the same both times.
    if (letztx_ != -1 || letzty_ != -1) ansichtsrechteck(paintbox, letztx_ - startx_, letzty_ - starty_);
    ansichtsrechteck(paintbox, x - startx_, y - starty_);
  } else {
    if (letztx_ != -1 || letzty_ != -1) paintbox.rectangle(startx_, starty_, letztx_, letzty_);
    paintbox.rectangle(startx_, starty_, x, y);
  }
  letztx_ = x;
  letzty_ = y;
  paintbox.setPenStyle(alt);
}

bool TUebersicht::PaintBox1MouseUp(Canvas& paintbox, int32_t x, int32_t y) {
  Cursor = 0;
  core::dienstaufrufen(core::wartecursor, uint8_t(1));
  const double f = Uebersichtfaktor;
  if (ziehen_) {
    const bool bewegt = letztx_ != -1 || letzty_ != -1;
    if (bewegt) {
      const platform::PenStyle alt = paintbox.pen().style;
      paintbox.setPenStyle(platform::PenStyle::Dot);
      ansichtsrechteck(paintbox, letztx_ - startx_, letzty_ - starty_);
      paintbox.setPenStyle(alt);
    }
    // The shift is taken from the last move, the position of the frame just erased, and not from x
    // and y. A press without movement shifts by zero.
    const int32_t dx = bewegt ? letztx_ - startx_ : 0, dy = bewegt ? letzty_ - starty_ : 0;
    // Back to world units: with links_ = 100, dx = 20, a factor of 10 and origin 0, the main view
    // starts at 1200.
    Bildursprungx = nearest((links_ + dx) * f + Uebersichtursprungx);
    Bildursprungy = nearest((oben_ + dy) * f + Uebersichtursprungy);
    // Must follow the new origin, since the scroll bars are set from it.
    core::dienstaufrufen(uebersichtdienste().scrollbalkenabgleichen);
    ziehen_ = false;
  }
  core::dienstaufrufen(core::wartecursor, uint8_t(0));
  if (rechteck_) {
    // Less than 2 pixels in either direction counts as a click: nothing is zoomed and no full
    // paint is requested.
    if (std::abs(x - startx_) < 2 || std::abs(y - starty_) < 2) {
      rechteck_ = ziehen_ = false;
      return false;
    }
    core::dienstaufrufen(core::wartecursor, uint8_t(1));
    // The corners are passed in drag order, so the first can lie right of or below the second.
    core::dienstaufrufen(uebersichtdienste().ausschnittzoomen, Uebersichtursprungx + startx_ * f,
                         Uebersichtursprungy + starty_ * f, Uebersichtursprungx + x * f, Uebersichtursprungy + y * f);
    rechteck_ = ziehen_ = false;
    core::dienstaufrufen(core::wartecursor, uint8_t(0));
  }
  return true;
}

void TUebersicht::FormShow() {
  Uebersichtoffen = 1;
  // Makes the first activation after showing report false; FormDeactivate clears the flag, so a
  // later return to the window requests a full paint.
  geradegezeigt_ = true;
}

bool TUebersicht::FormActivate() {
  werkzeugcursor();
  return !geradegezeigt_;
}

void TUebersicht::FormDeactivate() {
  Uebersichtklick = 1;
  geradegezeigt_ = false;
}

void TUebersicht::FormClose() {
  if (auto* el = core::hauptfensterelemente()) {
    (*el)("GesamterPlan1").Checked = false;
    (*el)("ToolButton143").Down = false;
  }
  // Stops uebersichtnachziehen and the entry callback even while the object still exists.
  Uebersichtoffen = 0;
  Uebersichtklick = 0;
  Bewegungssperre = 1;
}

void TUebersicht::FormResize() { Bewegungssperre = 1; }

void TUebersicht::FormKeyDown(uint8_t zustand, int32_t mausx, int32_t mausy) {
  // Equality tests again: a combination such as ssShift with ssCtrl (5) sets none of the flags.
  // They are not cleared here.
  if (zustand == ssShift) Umschalttaste = 1;
  if (zustand == ssCtrl) Strgtaste = 1;
  if (zustand == ssAlt) Alttaste = 1;
  Fangbeibewegung = 0;
  Cursorposition = {mausx, mausy};
}

// ---- the open window

namespace {
std::unique_ptr<TUebersicht>& offen() {
  static std::unique_ptr<TUebersicht> u;
  return u;
}
}  // namespace

TUebersicht* uebersicht() { return offen().get(); }

Uebersichtfenster& uebersichtfenster() {
  static Uebersichtfenster f;
  return f;
}

// The object exists before the window is shown, because zeigen receives it. A second call while it
// is open does nothing.
void uebersichtoeffnen() {
  if (offen()) return;
  offen() = std::make_unique<TUebersicht>();
  // The callback stays installed after closing, so it checks at call time whether an overview is
  // open instead of capturing one.
  core::fensterdienste().uebersichtobjektzeichnen = [](int32_t index) {
    if (uebersicht() && Uebersichtoffen == 1) core::dienstaufrufen(uebersichtfenster().objektzeichnen, index);
  };
  if (auto* el = core::hauptfensterelemente()) {
    (*el)("GesamterPlan1").Checked = true;
    (*el)("ToolButton143").Down = true;
  }
  // Without a form, FormShow is called directly, so that Uebersichtoffen is set in that case too.
  if (uebersichtfenster().zeigen) uebersichtfenster().zeigen(*offen());
  else offen()->FormShow();
}

void uebersichtschliessen() {
  if (!offen()) return;
  // The window goes first, while the object it works with still exists; reset destroys the object
  // afterwards.
  if (uebersichtfenster().schliessen) uebersichtfenster().schliessen();
  else offen()->FormClose();
  offen().reset();
  // Holds even if the schliessen callback did not run FormClose.
  Uebersichtoffen = 0;
}

void uebersichtnachziehen() {
  if (uebersicht() && Uebersichtoffen == 1) core::dienstaufrufen(uebersichtfenster().nachziehen);
}

bool uebersichtumschalten() {
  if (uebersicht()) uebersichtschliessen();
  else uebersichtoeffnen();
  return uebersicht() != nullptr;
}

}  // namespace kv::layers
