#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/clipping.h"
#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/verlauf.h"
#include "platform/fontprovider.h"
#include "platform/grossspeicher.h"
#include "platform/rastercanvas.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "render/bemassungsrenderer.h"
#include "render/freihand.h"
#include "render/linienrenderer.h"
#include "render/renderer_dienste.h"
#include "core/sichtbarkeit_dienste.h"

namespace kv::render {

using namespace kv::global;
using core::Punktx;
using core::Punkty;
using platform::Canvas;
using platform::CanvasRole;

namespace {

// Round to the nearest integer, halves to even; values beyond any pixel
// range (or not numbers) are held to it, so no conversion overflows.
int32_t pixelbegrenzt(double v) {
  if (!(v == v)) return 0;
  if (v > 1.0e9) return 1000000000;
  if (v < -1.0e9) return -1000000000;
  return int32_t(std::nearbyint(v));
}

bool strukturmoduleigen() {
  return core::FEDialog.Visible || HLSystemaktiv == 1 || DSSystemaktiv == 1 || AKSystemaktiv == 1 ||
         DQSystemaktiv == 1 || SWSystemaktiv == 1 || FKSystemaktiv == 1 || BQSystemaktiv == 1;
}

bool istmetafileleinwand(const Canvas& c) {
  return &c == Metafilezeichenflaeche || c.role() == CanvasRole::Metafile;
}

// Shown in the marking colour (marked, or inside the kept selection frame).
bool inmarkierfarbe(int32_t i) {
  if (Markierfarbmodus == 3) return false;
  return core::Markiert[i] == 1 || (core::Rahmenmarkiert[i] == 1 && Rahmenanzeige == 1);
}

// Plain lines of consecutive entries, gathered while the pen width stays the
// same and drawn together: the raster canvas draws a batch of one colour in an
// order that suits its memory, a batch of several colours (thin pens only) in
// the order given, each with the same pixels as line by line. Drawn out before
// anything else is drawn or shown; the pen then has the last line's colour,
// as when the lines were drawn one by one.
class Linienstapel {
 public:
  // The points' memory (taken whole at the first line) comes back from the
  // large-array allocator for the next pass, already touched.
  explicit Linienstapel(platform::RasterCanvas& leinwand) : leinwand_(leinwand) {}
  Linienstapel(const Linienstapel&) = delete;
  Linienstapel& operator=(const Linienstapel&) = delete;

  // A line in `farbe`; a line of no length (a one-pixel pen's: it draws
  // nothing) only sets the pen's colour.
  void hinzufuegen(platform::Point a, platform::Point b, platform::Color farbe) {
    stiftfarbe_ = farbe;
    farbeoffen_ = true;
    if (a == b) return;
    if (punkte_.capacity() == 0) {
      punkte_.reserve(size_t(2 * Grenze));
      farben_.reserve(size_t(Grenze));
    }
    if (farben_.size() >= size_t(Grenze)) zeichnen();
    if (!farben_.empty() && farbe != farben_.front()) gemischt_ = true;
    punkte_.push_back(a);
    punkte_.push_back(b);
    farben_.push_back(farbe);
  }
  // The colour of the waiting lines when they share one.
  bool einfarbig(platform::Color farbe) const { return farben_.empty() || (!gemischt_ && farben_.front() == farbe); }
  void zeichnen() {
    struct Leeren {  // drawn once, even when the canvas throws
      Linienstapel& s;
      ~Leeren() {
        s.punkte_.clear();
        s.farben_.clear();
        s.gemischt_ = false;
      }
    } leeren{*this};
    if (!farben_.empty()) {
      if (gemischt_) {
        leinwand_.coloredSegments(punkte_.data(), farben_.data(), int32_t(farben_.size()));
      } else {
        static const std::vector<int32_t> zweier(size_t(Grenze), 2);
        if (leinwand_.pen().color != farben_.front()) leinwand_.setPenColor(farben_.front());
        leinwand_.polyPolyline(punkte_.data(), zweier.data(), int32_t(farben_.size()));
      }
    }
    if (farbeoffen_ && leinwand_.pen().color != stiftfarbe_) leinwand_.setPenColor(stiftfarbe_);
    farbeoffen_ = false;
  }

 private:
  static constexpr int32_t Grenze = 1 << 16;  // 1 MB of points: a larger batch draws no faster
  platform::RasterCanvas& leinwand_;
  platform::Grossfeld<platform::Point> punkte_;
  platform::Grossfeld<platform::Color> farben_;
  bool gemischt_ = false;
  platform::Color stiftfarbe_ = 0;  // the colour of the last line, for the pen after the batch
  bool farbeoffen_ = false;
};

// Everything one pass hands from entry to entry.
struct Durchgang {
  Canvas& leinwand;
  int32_t ursprungx, ursprungy, clipbreite, cliphoehe;
  int32_t links, oben, rechts, unten;
  double zoom, planmassstab;
  bool bildschirm, drucker, metafile;
  core::Leinwandrolle rolle;
  Linienstapel* stapel = nullptr;  // plain lines waiting to be drawn, on a raster canvas

  // Draws the waiting lines (before anything else is drawn or shown).
  void stapelzeichnen() const {
    if (stapel) stapel->zeichnen();
  }

  // World coordinates beyond which a point lies outside the window in
  // pixels (left of links, above oben, right of rechts, below unten), found
  // with the arithmetic of px and py: as that arithmetic never reverses the
  // order of two values, a line with both ends beyond one of them is culled
  // unconverted, as boxsichtbar culls it converted. Unbounded until
  // vorbereiten.
  double weltlinks = -HUGE_VAL, weltoben = -HUGE_VAL, weltrechts = HUGE_VAL, weltunten = HUGE_VAL;
  // Made once, when the pass has set the fields above: the origin as the
  // conversions take it and the window in world coordinates.
  void vorbereiten() {
    ursprungxd = ursprungx;
    ursprungyd = ursprungy;
    // from a guess a pixel beyond the edge, outwards in growing steps until
    // the converted value lies beyond the edge (no bound when none is found)
    auto grenze = [this](double ursprung, int32_t kante, double richtung) {
      double w = ursprung + (double(kante) + richtung) * zoom;
      double schritt = zoom;
      for (int k = 0; k < 80 && std::isfinite(w); ++k) {
        const double p = (w - ursprung) / zoom;
        if (richtung < 0 ? p < kante : p > kante) return w;
        w += richtung * std::max(schritt, std::fabs(w) * 1e-15);
        schritt *= 2;
      }
      return richtung * HUGE_VAL;
    };
    for (int32_t p = 0; p < 256; ++p) stiftreichweite[size_t(p)] = linienpixelbreite(int8_t(p), 1) / 2.0 + 2;
    weltlinks = grenze(ursprungx, links, -1);
    weltrechts = grenze(ursprungx, rechts, 1);
    weltoben = grenze(ursprungy, oben, -1);
    weltunten = grenze(ursprungy, unten, 1);
  }
  // With `reichweite` > 0 the window grows by that many pixels and one more,
  // so that the test never culls what pixelaussen keeps.
  bool weltaussen(double x1, double y1, double x2, double y2, double reichweite = 0) const {
    const double r = reichweite > 0 ? (reichweite + 1) * zoom : 0;
    const double l = weltlinks - r, re = weltrechts + r, o = weltoben - r, u = weltunten + r;
    return (x1 < l && x2 < l) || (x1 > re && x2 > re) || (y1 < o && y2 < o) || (y1 > u && y2 > u);
  }
  // Whether the box of the two points (pixels), grown by `reichweite`
  // pixels all round, misses the window; with 0 the rule of boxsichtbar.
  bool pixelaussen(double x1, double y1, double x2, double y2, double reichweite) const {
    const double l = links - reichweite, re = rechts + reichweite, o = oben - reichweite, u = unten + reichweite;
    return (x1 < l && x2 < l) || (x1 > re && x2 > re) || (y1 < o && y2 < o) || (y1 > u && y2 > u);
  }

  // How far a plain line of each pen reaches beyond its ends (half its
  // width and the rounding), made by vorbereiten.
  std::array<double, 256> stiftreichweite{};

  // The origin as the conversions subtract it (set by vorbereiten, not converted per point).
  double ursprungxd = 0, ursprungyd = 0;

  double px(double x) const { return (x - ursprungxd) / zoom; }
  double py(double y) const { return (y - ursprungyd) / zoom; }
  // Converts the points (x, y) given in pairs to pixels, in place: each
  // pair in one vector subtraction and division, with the same results as
  // px and py one by one.
  template <class... Weitere>
  void zupixeln(double& x, double& y, Weitere&... weitere) const {
    using Paar = double __attribute__((vector_size(16)));
    const Paar p = (Paar{x, y} - Paar{ursprungxd, ursprungyd}) / Paar{zoom, zoom};
    x = p[0];
    y = p[1];
    if constexpr (sizeof...(weitere) > 0) zupixeln(weitere...);
  }
  void punktezupixeln(int32_t n) const {
    n = std::min(n, core::Punktpuffergroesse);
    for (int32_t k = 1; k <= n; ++k) zupixeln(Punktx[k], Punkty[k]);
  }
  // The n points just read into the buffer, in pixels; returns n held to the buffer.
  int32_t gelesenepunkte(int32_t n) const {
    n = std::min(n, core::Punktpuffergroesse);
    punktezupixeln(n);
    return n;
  }
  // Transparency of entry i; none on the screen when it is switched off or the
  // entry is marked in the marking colour, none in metafiles.
  uint8_t transparenz(int32_t i) const {
    uint8_t t = 0;
    core::holetransparenz(i, t);
    if (bildschirm && (Transparenz == 0 || (core::Markiert[i] == 1 && Markierfarbmodus < 3))) t = 0;
    if (metafile) t = 0;
    return t;
  }
  // The two colours of a gradient or text (the screen ones on the screen).
  void verlaufsfarben(int32_t i, int32_t& f1, int32_t& f2) const {
    if (bildschirm)
      core::holeverlaufszeichenfarben(i, f1, f2);
    else
      core::holeverlaufsfarben(i, f1, f2);
  }
  int32_t farbe(int32_t i) const {
    int32_t f = 0;
    if (bildschirm)
      core::holezeichenfarbe(i, f);
    else
      core::holefarbe(i, f);
    return f;
  }
  int16_t linienart(int32_t i) const {
    return bildschirm ? core::holelinienartreduziert(i) : core::holelinienart(i);
  }
};

// Fill attributes of a closed shape.
struct Flaechenattribute {
  std::string schraffur;
  uint8_t mitrand = 0;
  int32_t randfarbe = 0;
  uint8_t transparenz = 0;
};

Flaechenattribute flaechenattributelesen(const Durchgang& d, int32_t i, int16_t stil) {
  Flaechenattribute a;
  if (stil < 0) {
    core::holeschraffur(i, a.schraffur);
    float drehung = 0;
    core::holeschraffurdrehung(i, drehung);
    Schraffurdrehung = drehung;
    core::holerand(i, a.mitrand);
    core::holerandzeichenfarbe(i, a.randfarbe);
    if (inmarkierfarbe(i) && Markierungunterdrueckt == 0 && DWGexportaktiv == 0 && DWGexportmodus == 0 &&
        Symbolvorschauaktiv == 0) {
      Texturnummer = 0;
    } else if (Texturanzeige == 1) {
      int16_t nummer = 0;
      core::holetextur(i, nummer, Texturdrehung, Texturskalierung);
      Texturnummer = uint16_t(std::max<int16_t>(nummer, 0));
    } else {
      Texturnummer = 0;
    }
  } else {
    Texturnummer = 0;
  }
  a.transparenz = d.transparenz(i);
  return a;
}

// Draws a closed shape by the rules of fill and border: `zeichnen` gets the
// style, colour and attributes of one call; `neulesen` restores the shape's
// points between the fill and the separate outline.
template <class Zeichnen, class Neulesen>
void geschlossenzeichnen(int16_t stil, int32_t farbe, const Flaechenattribute& a, Zeichnen zeichnen,
                         Neulesen neulesen) {
  uint8_t b = a.mitrand;
  if ((stil == -1 || stil == -101 || stil >= 0) && b == 0) {
    if (core::fuellungsichtbar(stil, a.schraffur)) zeichnen(stil, farbe, a.schraffur, uint8_t(0), a.randfarbe);
    return;
  }
  bool gefuellt = false;
  if (core::fuellungsichtbar(stil, a.schraffur)) {
    zeichnen(stil, farbe, a.schraffur, uint8_t(0), a.randfarbe);
    gefuellt = true;
  }
  if (b == 1) {
    if (gefuellt) neulesen();
    zeichnen(int16_t(-stil), a.randfarbe, std::string(), uint8_t(0), a.randfarbe);
  }
}

// Entry i as a closed shape with its own style, colour, pen and fill
// attributes; `zeichnen` also gets the pen and the transparency.
template <class Zeichnen, class Neulesen>
void flaechezeichnen(const Durchgang& d, int32_t i, Zeichnen zeichnen, Neulesen neulesen) {
  int16_t stil = d.linienart(i);
  int32_t farbe = d.farbe(i);
  int16_t stift = core::holeobjektstift(i);
  Flaechenattribute a = flaechenattributelesen(d, i, stil);
  geschlossenzeichnen(
      stil, farbe, a,
      [&](int16_t s, int32_t f, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe) {
        zeichnen(stift, s, f, schraffur, mitrand, randfarbe, a.transparenz);
      },
      neulesen);
}

// ------------------------------------------------------------ reach
//
// A window test culls an object by what it draws: the box of its path,
// grown by how far its strokes reach beyond that path. The same rule holds
// for every canvas that shows a part of a page (a print band, a strip or band
// of the PDF export, the part of the screen repainted), so that an object
// just outside a part still draws what reaches into it.

bool freihandstil(int16_t stil) { return stil == 10 || stil == 41 || stil == 42; }

// How far (pixels) a stroke of pen `stift` and style `stil` reaches beyond the
// path it follows: half its width, a symbol line's elements, a pattern line's
// dots, a freehand stroke's swing about a path of `laenge` pixels (a line's
// length, an arc's mean radius) and, with `ueberstand`, its overhang past the
// ends.
double strichreichweite(int8_t stift, int16_t stil, double laenge, bool ueberstand) {
  const int32_t k = linienpixelbreite(stift, stil);
  double r = k / 2.0 + 2;  // half the pen and the rounding of both ends
  if (freihandstil(stil)) {
    const double zr = core::Bildaufbauzoom != 0.0 ? core::Bildaufbauzoom : Zoomfaktor;
    const double faktor = stil == 41 ? 3.0 : stil == 42 ? 7.0 : freihand_form.auslenkungsfaktor();
    double schwung = std::fabs(faktor) * laenge / 100.0 + 1;
    const double o = ueberstand ? freihandueberstand(stil, laenge, zr) : 0;
    if (!std::isfinite(schwung)) schwung = 0;
    // the curve keeps within the hull of its points: the ends moved by the
    // overhang and a swing, the others by a swing
    r += std::fabs(o) + 2 * schwung + 2;
  } else if (stil == 11) {
    r = std::max(k, 2) + 2.0;
  } else if ((stil >= 12 && stil <= 31) || (stil >= 91 && stil <= 124)) {
    float q;
    if (!(stil <= 31 && symbolfestehalbgroesse(stil, q))) q = stift == 99 && !(stil >= 91 && stil <= 94) ? 5.0f * k : 2.0f * k;
    if (q == 0 || !(q == q)) q = 1;
    if (q < 0.5f) q = 0.5f;
    r = std::max(r, 3.0 * std::fabs(q) + k + 2);
  }
  return r;
}

// How far the decorations at a path's ends (line ends, marker points) reach
// from the end points, for the attribute bytes a1 and a2.
double endenreichweite(int8_t stift, int16_t stil, uint8_t a1, uint8_t a2) {
  if (a1 >= 21 && a1 <= 29) {
    const int32_t k = linienpixelbreite(stift, stil);
    const double q = 4.0 * std::max(2 * k, 2) + 1;  // the largest marker
    return 4 * q + k + 2;
  }
  if ((a1 == 0 && a2 == 0) || (a1 >= 20 && a1 <= 30)) return 0;
  const int32_t pixelbreite = Stiftpixelbreite[uint8_t(stift)];
  const double s = std::max(2.0 * pixelbreite, 2.0) * 2.0;  // the largest size class
  return 4.2 * s + std::max(pixelbreite, 1) + 2;             // a tip 4 sizes along and 1 across
}

// The box of points 1..n of the point buffer (pixels); points that are no
// number are left out, so that a buffer of none gives an empty box.
struct Kasten {
  double links = HUGE_VAL, oben = HUGE_VAL, rechts = -HUGE_VAL, unten = -HUGE_VAL;
  void dazu(double x, double y) {
    links = std::min(x, links), rechts = std::max(x, rechts);
    oben = std::min(y, oben), unten = std::max(y, unten);
  }
  double diagonale() const { return rechts >= links ? std::hypot(rechts - links, unten - oben) : 0; }
};

Kasten punktkasten(int32_t n) {
  Kasten k;
  for (int32_t j = 1; j <= n; ++j) k.dazu(Punktx[j], Punkty[j]);
  return k;
}

// Whether a shape of the box `k` whose strokes reach `reichweite` beyond it
// misses the window.
bool kastenaussen(const Durchgang& d, const Kasten& k, double reichweite) {
  if (!(k.rechts >= k.links)) return true;
  return d.pixelaussen(k.links, k.oben, k.rechts, k.unten, reichweite);
}

// How far the strokes of a closed shape or polyline of entry i reach beyond
// its points: its outline (the border of a filled shape takes the style's
// magnitude) and, on an open shape, the line ends; `laenge` bounds the
// length of one piece of its path.
double umrissreichweite(int16_t stil, int8_t stift, double laenge, bool enden) {
  const int16_t umriss = int16_t(std::abs(int32_t(stil)));
  double r = strichreichweite(stift, umriss, laenge, true);
  if (enden && stil >= 0) r += endenreichweite(stift, umriss, Objektattribut1, Objektattribut2);
  return r;
}

// How far ahead the pass asks for line records.
constexpr int32_t Vorauseintraege = 8;

bool linienendennoetig() {
  return (Objektattribut1 != 0 || Objektattribut2 != 0) && !(Objektattribut1 >= 20 && Objektattribut1 <= 30);
}

// ------------------------------------------------------------ lines

// Line entry i (kinds 1, 11, 12) from its record `s`, read once for every attribute.
void liniezeichnen(const Durchgang& d, int32_t i, const core::tliniendaten& s) {
  Objektattribut1 = s.attribut1;
  Objektattribut2 = s.attribut2;
  const int16_t stil = d.bildschirm ? core::linienartreduziertwert(s.linienart) : core::linienartwert(s.linienart);
  bool hilfslinie = stil >= 60 && stil <= 69;
  const bool pruefen = !d.drucker && !hilfslinie;
  double reichweite = 0;
  if (pruefen) {
    const int8_t st = core::stiftwert(s.stift);
    if (stil == 1 && s.attribut1 == 0 && s.attribut2 == 0) {
      reichweite = d.stiftreichweite[uint8_t(st)];  // the common plain line, from the pass's table
    } else {
      const double laenge = freihandstil(stil) ? std::hypot(s.x2 - s.x1, s.y2 - s.y1) / d.zoom : 0;
      reichweite = strichreichweite(st, stil, laenge, true) + endenreichweite(st, stil, s.attribut1, s.attribut2);
    }
    if (d.weltaussen(s.x1, s.y1, s.x2, s.y2, reichweite)) return;
  }
  double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
  d.zupixeln(x1, y1, x2, y2);
  if (pruefen && d.pixelaussen(x1, y1, x2, y2, reichweite)) return;
  int32_t farbe = 0;
  if (d.bildschirm)
    core::linienzeichenfarbe(i, s, farbe);
  else
    core::linienfarbe(i, s, farbe);
  if (d.bildschirm && Blinkphase == 1) farbe = 0xFFFFFF;
  if (hilfslinie) {
    d.stapelzeichnen();
    // to the page's edges, where a band's guide line meets the one of the band above
    const Seitenflaeche seite = seitenflaeche();
    core::geradeverlaengern(x1, y1, seite.links, seite.oben, seite.rechts, seite.unten, x2, y2);
    linienzeichnen(d.leinwand, 0, x1, y1, x2, y2, stil, farbe);
    return;
  }
  const int8_t stift = core::stiftwert(s.stift);
  if (d.stapel && stil == 1 && stift <= 100 && !linienendennoetig() && !d.leinwand.pathOpen()) {
    // A plain segment, as linienzeichnen draws it, into the batch. Pen colour
    // or width changing: the waiting lines first.
    const platform::Point p1{pixelrunden(x1), pixelrunden(y1)};
    const platform::Point p2{pixelrunden(x2), pixelrunden(y2)};
    const int32_t k = linienpixelbreite(stift, stil);
    // A line of no length leaves a marker, or the round dot of a wide pen:
    // the general path draws those.
    if (!(p1 == p2 && (k > 1 || (Objektattribut1 >= 21 && Objektattribut1 <= 29)))) {
      // Pen width changing, or the colour of a wide pen: the waiting lines first.
      const platform::Color c = platform::Color(uint32_t(farbe));
      if (d.leinwand.pen().width != k) {
        d.stapelzeichnen();
        d.leinwand.setPenWidth(k);
      } else if (k > 1 && !d.stapel->einfarbig(c)) {
        d.stapelzeichnen();
      }
      d.stapel->hinzufuegen(p1, p2, c);
      return;
    }
  }
  d.stapelzeichnen();
  linienzeichnen(d.leinwand, stift, x1, y1, x2, y2, stil, farbe);
  if (linienendennoetig())
    linienendenzeichnen(d.leinwand, stift, x1, y1, x2, y2, Objektattribut1, Objektattribut2, farbe);
}

// ------------------------------------------------------------ arcs

void eintragbogenzeichnen(const Durchgang& d, int32_t i) {
  double mx = 0, my = 0;
  float w1 = 0, w2 = 0, w3 = 0;
  core::holebogen(i, mx, my, Deltax, Deltay, w1, w2, w3);
  Winkel1 = w1;
  Winkel2 = w2;
  Winkel3 = w3;
  mx = d.px(mx);
  my = d.py(my);
  double rx = Deltax / d.zoom, ry = Deltay / d.zoom;
  double r = std::max(std::fabs(rx), std::fabs(ry));
  if (std::isfinite(r)) {
    const double mittel = (std::fabs(rx) + std::fabs(ry)) / 2;
    r += strichreichweite(core::holeobjektstift(i), int16_t(std::abs(int32_t(d.linienart(i)))), mittel, false);
  }
  if (!core::kreissichtbar(d.links, d.oben, mx, my, r, r, d.rechts, d.unten)) return;
  flaechezeichnen(
      d, i,
      [&](int16_t stift, int16_t s, int32_t f, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
          uint8_t transparenz) {
        render::bogenzeichnen(d.leinwand, stift, mx, my, rx, ry, w1, w2, w3, s, f, schraffur, mitrand, randfarbe,
                              transparenz);
      },
      [] {});
}

// ------------------------------------------------------------ dimensions

struct Einheitensicherung {
  uint8_t masseinheit = Masseinheit;
  std::string einheitentext = Einheitentext;
  double einheitenfaktor = Einheitenfaktor;
  uint8_t masszahlformat = Masszahlformat;
  uint8_t einheitanzeigen = Einheitanzeigen;
  ~Einheitensicherung() {
    Masseinheit = masseinheit;
    Einheitentext = einheitentext;
    Einheitenfaktor = einheitenfaktor;
    Masszahlformat = masszahlformat;
    Einheitanzeigen = einheitanzeigen;
    Planteileinheitaktiv = 0;
  }
};

}  // namespace

void planteileinheitanwenden(uint8_t u) {
  Planteileinheitaktiv = 0;
  if (u == 0) return;
  Planteileinheitaktiv = 1;
  if (u > 128) {
    Einheitanzeigen = 1;
    u -= 128;
  } else {
    Einheitanzeigen = 0;
  }
  if (u > 64) {
    Masszahlformat = 3;
    u -= 64;
  } else if (u > 32) {
    Masszahlformat = 2;
    u -= 32;
  } else if (u > 16) {
    Masszahlformat = 1;
    u -= 16;
  } else {
    Masszahlformat = 0;
  }
  u -= 1;
  struct Einheit {
    uint8_t code;
    double faktor;
    const char* text;
  };
  static const Einheit einheiten[] = {{1, 1.0, "mm"},      {2, 0.1, "cm"},          {3, 0.001, "m"},
                                      {4, 0.000001, "km"}, {5, 0.03937, "Inch"},    {7, 0.001094, "Yard"},
                                      {6, 0.0032786, "Feet"}, {8, 0.0000005399568, "Miles"}};
  if (u < 8) {
    Masseinheit = einheiten[u].code;
    Einheitenfaktor = einheiten[u].faktor;
    Einheitentext = einheiten[u].text;
  }
}

namespace {

// Whether a dimension (points in pixels, its settings read) misses the
// window: the box of its points and of its text's place, grown by how far
// its arrows, overhangs, symbols, pens and value text reach from them. An
// arc length and the second angle kind, whose arcs may swing far from
// their points, are always drawn.
bool bemassungaussen(const Durchgang& d, uint8_t art, double x1, double y1, double x2, double y2, double x3,
                     double y3, double x4, double y4, uint8_t stift) {
  if (art == 11 || art == 14) return false;
  Kasten k;
  k.dazu(x1, y1), k.dazu(x2, y2), k.dazu(x3, y3);
  double r = 0;
  if (art == 10) {  // the vertex at the text's place, legs as long as the fourth point's x
    k.dazu(Masstextpositionx, Masstextpositiony);
    r = std::fabs(x4);
  } else {
    k.dazu(x4, y4);
    if (Masstextpositionx != 0 || Masstextpositiony != 0) k.dazu(Masstextpositionx, Masstextpositiony);
  }
  const double z = d.zoom;
  // the value text with its additions, no character wider than the font is high
  const size_t zeichen = 16 + Vortext2.size() + Nachtext2.size() + Eingabetext.size() + Masswerttext.size() +
                         Toleranzoben.size() + Toleranzunten.size() + Einheitentext.size();
  r += double(schriftpixelhoehe(std::max(Masstexthoehe2, Toleranztexthoehe2), z)) * double(zeichen + 2);
  r += (4 * std::fabs(double(Pfeilgroesse2)) + std::fabs(double(Massueberstand2)) +
        std::fabs(double(Hilfsueberstand2)) + std::max(double(Hilfslaenge2), 0.0) +
        4 * (Massymbolgroesse == 0 ? 3.0 : std::fabs(Massymbolgroesse))) /
       z;
  r += std::max({Stiftpixelbreite[stift], Stiftpixelbreite[Massstift2], Stiftpixelbreite[Hilfsstift2],
                 Stiftpixelbreite[Pfeilstift2], 1}) +
       2;
  if (!std::isfinite(r)) return false;
  return kastenaussen(d, k, r);
}

void bemassungzeichnen(const Durchgang& d, int32_t i, uint8_t ebene) {
  Einheitensicherung sicherung;
  try {
    planteileinheitanwenden(Planteileinheit[ebene]);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    uint8_t art = 0;
    core::holebemassung(i, d.ursprungx, d.ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
    int32_t hintergrund = Masshintergrundfarbe;
    core::holemesstextfarbe(i, hintergrund);
    Masshintergrundfarbe = hintergrund;
    Planteileinheitaktiv = 0;
    Bemassungsmassstab = Planteilmassstab[ebene] == 0.0 ? d.planmassstab : Planteilmassstab[ebene];
    uint8_t stift = uint8_t(core::holeobjektstift(i));
    Massstrichstaerke = Stiftbreite[stift];
    int32_t farbe = d.farbe(i);
    d.zupixeln(x1, y1, x2, y2, x3, y3);
    if (art == 10) {
      x4 /= d.zoom;
      y4 /= d.zoom;
    } else {
      d.zupixeln(x4, y4);
    }
    Masstextpositionx /= d.zoom;
    Masstextpositiony /= d.zoom;
    Punkt3x = x3;
    Punkt3y = y3;
    Punkt4x = x4;
    Punkt4y = y4;
    if (!d.drucker && Makrozeichenblock != 1 && bemassungaussen(d, art, x1, y1, x2, y2, x3, y3, x4, y4, stift))
      return;
    double m = Bemassungsmassstab, z = d.zoom;
    Canvas& c = d.leinwand;
    switch (art) {
      case 1: case 2: case 3: case 4: case 5: case 6:
        render::bemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, m, z);
        break;
      case 7: case 8: case 9:
        masspfeilzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, m, z);
        break;
      case 10:
        winkelbemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, z);
        break;
      case 11:
        bogenlaengenbemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, m, z);
        break;
      case 12: case 13: {
        uint8_t modus = 0;
        core::holebezugsgroessenmodus(i, modus);
        Bezugsgroessenmodus = modus;
        kotenbemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, m, z);
        break;
      }
      case 14:
        winkelbemassungzeichnen2(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, z);
        break;
      default: break;
    }
  } catch (...) {
    // the settings are restored by `sicherung`; the entry stays unfinished
  }
}

// ------------------------------------------------------------ polygons

// Marks the segments j (1..n-1, from point j to j+1) that another segment runs
// along in the opposite direction (exact comparison).
std::vector<uint8_t> ankerlinienfinden(int32_t n) {
  std::vector<uint8_t> anker(size_t(std::max(n, 1)), 0);
  int32_t s = n - 1;
  if (s < 2) return anker;
  if (s <= 24) {
    for (int32_t j = 1; j <= s; ++j)
      for (int32_t k = 1; k <= s && !anker[j]; ++k)
        if (k != j && Punktx[j] == Punktx[k + 1] && Punkty[j] == Punkty[k + 1] && Punktx[j + 1] == Punktx[k] &&
            Punkty[j + 1] == Punkty[k])
          anker[j] = 1;
    return anker;
  }
  // Sorted segments; a point that is no number equals nothing (and would
  // break the order), -0 and +0 are one value.
  using Strecke = std::tuple<double, double, double, double, int32_t>;
  auto zahl = [](int32_t k) { return !std::isnan(Punktx[k]) && !std::isnan(Punkty[k]); };
  std::vector<Strecke> strecken;
  strecken.reserve(size_t(s));
  for (int32_t k = 1; k <= s; ++k)
    if (zahl(k) && zahl(k + 1))
      strecken.emplace_back(Punktx[k] + 0.0, Punkty[k] + 0.0, Punktx[k + 1] + 0.0, Punkty[k + 1] + 0.0, k);
  std::sort(strecken.begin(), strecken.end());
  for (int32_t j = 1; j <= s; ++j) {
    if (!zahl(j) || !zahl(j + 1)) continue;
    Strecke umgekehrt{Punktx[j + 1] + 0.0, Punkty[j + 1] + 0.0, Punktx[j] + 0.0, Punkty[j] + 0.0, 0};
    auto it = std::lower_bound(strecken.begin(), strecken.end(), umgekehrt);
    for (; it != strecken.end() && std::get<0>(*it) == std::get<0>(umgekehrt) &&
           std::get<1>(*it) == std::get<1>(umgekehrt) && std::get<2>(*it) == std::get<2>(umgekehrt) &&
           std::get<3>(*it) == std::get<3>(umgekehrt);
         ++it)
      if (std::get<4>(*it) != j) {
        anker[j] = 1;
        break;
      }
  }
  return anker;
}

bool ankerlinienschalter144() { return Funktionscode == 144 && Ankerlinienanzeigen; }

void polygonzeichnen(const Durchgang& d, int32_t i) {
  auto lesen = [&] { return d.gelesenepunkte(core::holepolygonpunkte(i)); };
  int32_t n = lesen();
  int16_t stil = d.linienart(i);
  int8_t stift = core::holeobjektstift(i);
  if (Makrozeichenblock != 1) {
    const Kasten k = punktkasten(n);
    if (kastenaussen(d, k, umrissreichweite(stil, stift, k.diagonale(), true))) return;
  }
  int32_t farbe = d.farbe(i);
  Flaechenattribute a = flaechenattributelesen(d, i, stil);
  if (ankerlinienschalter144()) a.mitrand = 1;

  if (stil >= 0) {
    bool ankerzeigen = (FKDialog.Visible && FKDialog.Ankerlinienanzeigen) || ankerlinienschalter144();
    std::vector<uint8_t> anker;
    if (!ankerzeigen) anker = ankerlinienfinden(n);
    for (int32_t j = 1; j < n; ++j) {
      if (!ankerzeigen && anker[j]) continue;
      uint8_t schalter = fuellschalter;
      linienzeichnen(d.leinwand, stift, Punktx[j], Punkty[j], Punktx[j + 1], Punkty[j + 1], stil, farbe);
      fuellschalter = schalter;
    }
    if (linienendennoetig() && n >= 2) {
      linienendenzeichnen(d.leinwand, stift, Punktx[1], Punkty[1], Punktx[2], Punkty[2], Objektattribut1, 0, farbe);
      linienendenzeichnen(d.leinwand, stift, Punktx[n - 1], Punkty[n - 1], Punktx[n], Punkty[n], 0, Objektattribut2,
                          farbe);
    }
    fuellschalter = 0;
    return;
  }

  geschlossenzeichnen(
      stil, farbe, a,
      [&](int16_t s, int32_t f, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe) {
        if (s < 0) {
          core::Punktanzahl = uint16_t(std::min(n, 65535));
          flaecheschraffieren(d.leinwand, uint16_t(std::min(n, 65535)), stift, s, f, schraffur, mitrand, randfarbe,
                              a.transparenz);
          return;
        }
        // the border, edge by edge, without anchor edges unless shown
        bool ankerzeigen = ankerlinienschalter144();
        std::vector<uint8_t> anker;
        if (!ankerzeigen) anker = ankerlinienfinden(n);
        for (int32_t j = 1; j < n; ++j)
          if (ankerzeigen || !anker[j])
            linienzeichnen(d.leinwand, stift, Punktx[j], Punkty[j], Punktx[j + 1], Punkty[j + 1], s, f);
      },
      // the fill may have left its clipped polygon in the buffer
      [&] { n = lesen(); });
}

// ------------------------------------------------------------ placed pictures

// The transparent colour of a bitmap in automatic mode: its bottom-left pixel.
int32_t automatischetransparenzfarbe(const platform::Image& bild) {
  if (bild.empty()) return 0;
  return int32_t(bild.pixel(0, bild.height() - 1));
}

// The three corners of a placed picture in pixels, the fourth in Punkt4x/y;
// false when the picture lies outside the window.
bool bildeckenzupixeln(const Durchgang& d, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  d.zupixeln(x1, y1, x2, y2, x3, y3);
  Punkt4x = x3 + (x2 - x1);
  Punkt4y = y3 + (y2 - y1);
  return !bildaussen(d.links, d.oben, d.rechts, d.unten, x1, y1, x2, y2, x3, y3, Punkt4x, Punkt4y);
}

void bitmapzeichnen(const Durchgang& d, int32_t i) {
  if (Bitmapsausblenden == 1) return;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
  if (!bildeckenzupixeln(d, x1, y1, x2, y2, x3, y3)) return;
  try {
    platform::Image bild;
    uint8_t maske = 0;
    core::holebitmapbild(i, bild, maske);
    bitmapplatzieren(d.leinwand, i, x1, y1, x2, y2, x3, y3, bild, maske, automatischetransparenzfarbe(bild));
  } catch (...) {
  }
}

void metafilezeichnen(const Durchgang& d, int32_t i) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  platform::Metafile mf;
  core::holemetafile(i, x1, y1, x2, y2, x3, y3, mf);
  if (!bildeckenzupixeln(d, x1, y1, x2, y2, x3, y3)) return;
  if (pixelbegrenzt(y1) == pixelbegrenzt(y2) && pixelbegrenzt(x1) == pixelbegrenzt(x3)) {
    platform::Rect r{pixelbegrenzt(x1), pixelbegrenzt(y1), pixelbegrenzt(x2), pixelbegrenzt(y3)};
    if (d.bildschirm && core::Markiert[i] == 1) {
      int32_t w = std::max(d.leinwand.width(), 1), h = std::max(d.leinwand.height(), 1);
      platform::Image bild(w, h);
      platform::RasterCanvas bc(bild);
      bc.fillRect({0, 0, w, h}, platform::Brush{});
      platform::playMetafile(bc, mf, r);
      if (Markierfarbmodus < 3) bitmapeinfarbig(bild, Markierfarbmodus);
      d.leinwand.drawTransparent(0, 0, bild, platform::Color(automatischetransparenzfarbe(bild)));
    } else {
      platform::playMetafile(d.leinwand, mf, r);
    }
    return;
  }
  int32_t seite = std::clamp(pixelbegrenzt(std::fabs(x2 - x1)), 1, 3200);
  platform::Image bild(seite, seite);
  platform::RasterCanvas bc(bild);
  bc.fillRect({0, 0, seite, seite}, platform::Brush{});
  platform::playMetafile(bc, mf, {0, 0, seite, seite});
  bitmapplatzieren(d.leinwand, i, x1, y1, x2, y2, x3, y3, bild, 1, int32_t(platform::clWhite));
}

// ------------------------------------------------------------ gradients and curves

// Whether a gradient of kind `art` over points 1..n misses the window: its
// bands move between its points and so keep within their box, but for a
// linear one, whose bands fill the parallelogram on its first three points;
// each band's outline is a line of pen 0 between rounded corners.
bool verlaufaussen(const Durchgang& d, int32_t n, uint8_t art) {
  Kasten k = punktkasten(n);
  if (art == 1 && n >= 3) k.dazu(Punktx[1] + Punktx[3] - Punktx[2], Punkty[1] + Punkty[3] - Punkty[2]);
  return kastenaussen(d, k, strichreichweite(0, 1, 0, false));
}

void verlaufzeichnen(const Durchgang& d, int32_t i) {
  int32_t n = d.gelesenepunkte(core::holepolygonpunkte(i));
  uint8_t art = 0, flag2 = 0, flag1 = 0;
  core::holeverlaufsart(i, art, flag2, flag1);
  if (verlaufaussen(d, n, art)) return;
  Verlaufsflag2 = flag2;
  Verlaufsflag1 = flag1;
  int32_t f1 = 0, f2 = 0;
  d.verlaufsfarben(i, f1, f2);
  uint8_t t = d.transparenz(i);
  uint16_t nn = uint16_t(std::min(n, 65535));
  core::Punktanzahl = nn;
  uint16_t p = art == 7 ? core::holezweitepunktanzahl(i) : 0;
  core::Punktanzahl2 = p;
  Canvas& c = d.leinwand;
  if (t == 0) {
    switch (art) {
      case 1: verlauflinear(c, nn, f1, f2); break;
      case 2: verlaufrechteck(c, nn, f1, f2); break;
      case 3:
      case 5: verlaufpolygon(c, nn, f1, f2); break;
      case 4: verlaufspline(c, nn, f1, f2); break;
      case 6: verlaufradial(c, nn, f1, f2); break;
      case 7: verlaufzweipolygone(c, nn, p, f1, f2); break;
      default: break;
    }
    return;
  }
  verlauftransparentzeichnen(c, art, nn, p, f1, f2, t);
}

void splinezeichnen(const Durchgang& d, int32_t i) {
  auto lesen = [&] { return d.gelesenepunkte(core::holepunkteundfarbe(i)); };
  int32_t n = lesen();
  Splinedefinition = core::holesplinedefinition(i);
  {
    const Kasten k = punktkasten(n);
    double r = umrissreichweite(d.linienart(i), core::holeobjektstift(i), k.diagonale(), false);
    // a B-spline keeps within the hull of its points, an interpolating one may swing out
    if (Splinedefinition != 0) r += k.diagonale();
    if (kastenaussen(d, k, r)) return;
  }
  flaechezeichnen(
      d, i,
      [&](int16_t stift, int16_t s, int32_t f, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
          uint8_t transparenz) {
        core::Punktanzahl = uint16_t(std::min(n, 65535));
        render::splinezeichnen(d.leinwand, n, 3, stift, s, f, schraffur, mitrand, randfarbe, transparenz,
                               Splinedefinition);
      },
      [&] { n = lesen(); });
}

void bezierzeichnen(const Durchgang& d, int32_t i) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  core::holebezier(i, x1, y1, x2, y2, x3, y3, x4, y4);
  d.zupixeln(x1, y1, x2, y2, x3, y3, x4, y4);
  {
    // the curve keeps within the hull of its control points
    Kasten k;
    k.dazu(x1, y1), k.dazu(x2, y2), k.dazu(x3, y3), k.dazu(x4, y4);
    if (kastenaussen(d, k, umrissreichweite(d.linienart(i), core::holeobjektstift(i), k.diagonale(), false))) return;
  }
  flaechezeichnen(
      d, i,
      [&](int16_t stift, int16_t s, int32_t f, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
          uint8_t transparenz) {
        render::bezierzeichnen(d.leinwand, stift, x1, y1, x2, y2, x3, y3, x4, y4, s, f, schraffur, mitrand,
                               randfarbe, transparenz);
      },
      [] {});
}

// ------------------------------------------------------------ texts

// How far the lines of text entry i may reach past its frame (pixels), from
// its record alone: each character twice as wide as the font's widest (at
// the height the renderer takes), the lines a cell apart, a shadow, a
// glyph's reach past its cell; no bound while its first line may be a
// title-block placeholder, which stands for another text.
double textreichweite(int32_t i, double zoom) {
  const core::Tfliestextdaten& t = core::textsatz(i);
  const std::string& erste = t.zeilen[1];
  if (!erste.empty() && erste[0] == '$') return HUGE_VAL;
  size_t zeichen = 0;  // bytes: at least as many as characters
  for (size_t n = 1; n <= t.zeilenanzahl; ++n) zeichen = std::max(zeichen, t.zeilen[n].size());
  const double zelle = 1.38 * std::fabs(double(t.texthoehe)) / zoom;
  const int32_t schrifthoehe = zelle > 6.0 ? pixelbegrenzt(zelle) : 20;
  platform::LogFont schrift;
  schrift.lfHeight = schrifthoehe;
  schrift.lfFaceName = t.schriftart;
  const double breitestes = platform::fontProvider().metrics(schrift).maxCharWidth;
  const double zeichenbreite = std::max(2 * breitestes / std::max(schrifthoehe, 1), 1.0) * zelle;
  const double abstand = t.zeilenabstand == 0 ? 100.0 : double(t.zeilenabstand);
  const double r = double(zeichen + 1) * zeichenbreite + double(t.zeilenanzahl) * 1.1 * zelle * abstand / 100.0 +
                   std::max(2.0, zelle / 1.38 / 100.0 * t.benutzer) + 2 * zelle + 4;
  return std::isfinite(r) ? r : HUGE_VAL;
}

void textzeichnen(const Durchgang& d, int32_t i, uint8_t ebene) {
  // The frame corners into points 1..4.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  core::holetextrahmen(i, x1, y1, x2, y2, x3, y3, x4, y4);
  Punktx[1] = d.px(x1);
  Punkty[1] = d.py(y1);
  Punktx[2] = d.px(x2);
  Punkty[2] = d.py(y2);
  Punktx[3] = d.px(x3);
  Punkty[3] = d.py(y3);
  Punktx[4] = d.px(x4);
  Punkty[4] = d.py(y4);
  // A text whose frame misses the window is laid out to see whether its
  // lines reach into it (a frame may be shorter than its lines: a wider font
  // in place of the one named, a title-block placeholder's estimated width).
  const bool auslegen =
      !d.drucker && Makrozeichenblock != 1 && !core::polygonsichtbar(4, d.links, d.oben, d.rechts, d.unten);
  if (auslegen) {
    // far from the window whatever the font measures: left out unread
    Kasten k = punktkasten(4);
    const double r = textreichweite(i, d.zoom);
    if (r < HUGE_VAL && kastenaussen(d, k, r)) return;
  }
  const Fensterkasten fenster{double(d.links), double(d.oben), double(d.rechts), double(d.unten)};
  const double ecken[8] = {Punktx[1], Punkty[1], Punktx[2], Punkty[2], Punktx[3], Punkty[3], Punktx[4], Punkty[4]};

  Textplanteil = ebene;
  Textfolie = core::holeunterebene(i);
  int32_t textfarbe = 0, hintergrund = 0;
  d.verlaufsfarben(i, textfarbe, hintergrund);
  std::string schrift;
  float hoehe = 0, rahmenbreite = 0, winkel = 0;
  uint8_t ausrichtung = 0;
  core::holetextformat(i, schrift, hoehe, rahmenbreite, winkel, ausrichtung, Textattribut1, Textattribut2,
                       Textattribut3, Textprozent);
  double x = 0, y = 0;
  int32_t zeilen = 0;
  core::holetextzeilen(i, x, y, zeilen);
  Textpositionx = x;
  Textpositiony = y;
  render::textzeichnen(d.leinwand, uint8_t(std::clamp(zeilen, 0, 255)), d.px(x), d.py(y), ecken[0], ecken[1],
                       ecken[2], ecken[3], ecken[4], ecken[5], ecken[6], ecken[7], rahmenbreite / d.zoom,
                       ausrichtung, schrift, float(hoehe / d.zoom), winkel, textfarbe, hintergrund, Textattribut1,
                       auslegen ? &fenster : nullptr);
}

void eintragzeichnen(const Durchgang& d, int32_t i, uint8_t ebene) {
  const uint8_t art = core::Objektart[i];
  if (art != core::artLinie && art != core::artWandumriss) d.stapelzeichnen();
  switch (art) {
    case core::artLinie:
    case core::artWandumriss:
      if (const core::tliniendaten* s = core::Linienliste[core::Objektindex[i]]) liniezeichnen(d, i, *s);
      break;
    case core::artBogen: eintragbogenzeichnen(d, i); break;
    case core::artBemassung: bemassungzeichnen(d, i, ebene); break;
    case core::artPolygon: polygonzeichnen(d, i); break;
    case core::artBitmap:
    case core::artFuellung: bitmapzeichnen(d, i); break;
    case core::artMetafile: metafilezeichnen(d, i); break;
    case core::artVerlauf: verlaufzeichnen(d, i); break;
    case core::artSpline: splinezeichnen(d, i); break;
    case core::artBezier: bezierzeichnen(d, i); break;
    case core::artText:
    case core::artKommentar: textzeichnen(d, i, ebene); break;
    default: break;  // group brackets and wall lines draw nothing
  }
}

}  // namespace

// ------------------------------------------------------------ pass set-up

core::Leinwandrolle leinwandrolle(const Canvas& leinwand) {
  switch (leinwand.role()) {
    case CanvasRole::BackBuffer: return core::Leinwandrolle::Zeichenpuffer;
    case CanvasRole::DrawingArea: return core::Leinwandrolle::Zeichenflaeche;
    case CanvasRole::Printer: return core::Leinwandrolle::Drucker;
    case CanvasRole::PrintBand: return core::Leinwandrolle::Druckband;
    case CanvasRole::SymbolPreview: return core::Leinwandrolle::Symbolvorschau;
    default: return core::Leinwandrolle::sonstige;
  }
}

bool bildschirmleinwand(const Canvas& leinwand) {
  return leinwand.role() == CanvasRole::BackBuffer || leinwand.role() == CanvasRole::DrawingArea;
}

platform::Size arbeitsbitmapgroesse(const Canvas& leinwand) {
  if (istmetafileleinwand(leinwand)) return {2, 2};
  switch (leinwand.role()) {
    case CanvasRole::Printer: return {2, 2};
    case CanvasRole::BackBuffer:
    case CanvasRole::DrawingArea:
    case CanvasRole::Preview:
    case CanvasRole::SymbolPreview:
    case CanvasRole::PrintBand:
    case CanvasRole::Overview: return {std::max(leinwand.width(), 1), std::max(leinwand.height(), 1)};
    default: return {1, 1};
  }
}

platform::Rect zielpixel(const Canvas& leinwand) {
  const int32_t oben = leinwand.device().originY;
  if (const platform::Image* b = leinwand.image()) return {0, oben, b->width(), oben + b->height()};
  return {0, oben, leinwand.width(), oben + leinwand.height()};
}

Seitenflaeche seitenflaeche() {
  if (Seitenband.hoehe > 0)
    return {0, -Seitenband.oben, double(Seitenband.breite), Seitenband.hoehe - Seitenband.oben};
  return {0, 0, double(core::Bildaufbaubreite), double(core::Bildaufbauhoehe)};
}

Seitenzeichnung::Seitenzeichnung() { Freihandseitenwert = freihandseitenstartwert(); }

Seitenzeichnung::~Seitenzeichnung() {
  Freihandseitenwert.reset();
  Seitenband = {};
}

std::shared_ptr<const platform::Image> seitenkachel(std::shared_ptr<const platform::Image> kachel) {
  if (Seitenband.hoehe <= 0 || !kachel || kachel->empty()) return kachel;
  const int32_t h = kachel->height();
  const int32_t versatz = ((Seitenband.zeile % h) + h) % h;
  if (versatz == 0) return kachel;
  auto gedreht = std::make_shared<platform::Image>(kachel->width(), h);
  const size_t zeilenbytes = size_t(kachel->width()) * 3;
  for (int32_t r = 0; r < h; ++r)
    std::copy_n(kachel->scanLine((r + versatz) % h), zeilenbytes, gedreht->scanLine(r));
  return gedreht;
}

Arbeitsbitmap* arbeitsbitmapholen(int32_t breite, int32_t hoehe) {
  const platform::Size g = Arbeitsbitmapgrenze;
  if (g.cx <= 0 || g.cy <= 0) return Transparenzbitmap.get();  // outside a pass: one set by hand, if any
  const int32_t oben = Arbeitsbitmapoben;
  breite = std::clamp(breite, 1, g.cx);
  hoehe = int32_t(std::clamp<int64_t>(int64_t(hoehe) - oben, 1, g.cy));
  Arbeitsbitmap* a = Transparenzbitmap.get();
  if (a && a->bild.width() >= breite && a->bild.height() >= hoehe) return a;
  if (a) {
    breite = std::max(breite, a->bild.width());
    hoehe = std::max(hoehe, a->bild.height());
  }
  Transparenzbitmap.reset();  // the old one goes before the larger one is made
  Transparenzbitmap = std::make_unique<Arbeitsbitmap>(breite, hoehe);
  Transparenzbitmap->leinwand.setPenStyle(platform::PenStyle::Solid);
  Transparenzbitmap->leinwand.setFirstRow(oben);
  platform::Region r = platform::Region::fromRect(0, oben, breite, oben + hoehe);
  Transparenzbitmap->leinwand.selectClipRegion(&r);
  return Transparenzbitmap.get();
}

void stiftpixelbreitenfuellen(double zoom) {
  Stiftpixelbreite[0] = Mindeststiftbreite != 0 ? 3 : 1;
  auto setzen = [](int p, double pixel) {
    int32_t w = pixelbegrenzt(pixel);
    if (Mindeststiftbreite != 0 && w < 3) w = 3;
    Stiftpixelbreite[size_t(p)] = w;
  };
  for (int p = 1; p <= 24; ++p) setzen(p, Stiftbreite[size_t(p)] / zoom);
  for (int p = 101; p <= 199; ++p) setzen(p, Stiftbreite[size_t(p)] / Massstab / zoom);
}

void objektbereichzeichnen(Canvas& leinwand, int32_t erster, int32_t letzter, int32_t ursprungx, int32_t ursprungy,
                           int32_t clipbreite, int32_t cliphoehe, int32_t links, int32_t oben, int32_t rechts,
                           int32_t unten, double zoom, double planmassstab) {
  if (leinwand.role() == CanvasRole::BackBuffer && strukturmoduleigen()) return;
  // A view scale that is no positive number maps nothing to pixels.
  if (!(zoom > 0) || !std::isfinite(zoom)) return;

  Ausgabezoom = zoom;
  Bildaufbauaktiv = 1;
  if (Makrozeichenstart > 1) erster = Makrozeichenstart;
  // Entries beyond the store are not there to draw.
  if (erster < 0) erster = 0;
  int32_t ende = std::min(letzter, int32_t(core::Objektart.size()) - 1);
  ende = std::min(ende, std::max(core::Objektanzahl, core::Eintraganzahl));

  bool arbeitsbitmap = true;
  if (erster == letzter && erster >= 1 && erster <= ende) {
    uint8_t t = 0;
    core::holetransparenz(erster, t);
    arbeitsbitmap = t != 0;
  }
  // The work bitmap itself is made by the first transparent object.
  Transparenzbitmap.reset();
  Arbeitsbitmapgrenze = platform::Size{0, 0};
  Arbeitsbitmapoben = 0;
  if (arbeitsbitmap) {
    if (leinwand.role() == CanvasRole::Printer) Transparenzvorhanden = 0;
    Arbeitsbitmapgrenze = arbeitsbitmapgroesse(leinwand);
    Arbeitsbitmapoben = zielpixel(leinwand).top;
  }
  const platform::Rect ziel = zielpixel(leinwand);
  Bandseite = leinwand.image() && (ziel.top != 0 || ziel.bottom < cliphoehe) ? platform::Rect{0, 0, clipbreite, cliphoehe}
                                                                             : platform::Rect{};

  stiftpixelbreitenfuellen(zoom);
  core::Bildaufbauzoom = zoom;
  core::Bildaufbaubreite = clipbreite;
  core::Bildaufbauhoehe = cliphoehe;
  core::Gruppentiefe = 0;
  core::Gruppesichtbar = 0;
  Treffertestmodus = 0;
  int32_t blitschritt = pixelbegrenzt((letzter - erster) / 5.0);

  Durchgang d{leinwand, ursprungx, ursprungy, clipbreite, cliphoehe, links, oben, rechts, unten, zoom, planmassstab,
              bildschirmleinwand(leinwand), leinwand.role() == CanvasRole::Printer, istmetafileleinwand(leinwand),
              leinwandrolle(leinwand)};
  d.vorbereiten();
  // Lines are gathered on a plain raster canvas only (derived canvases may
  // watch each call).
  std::optional<Linienstapel> stapel;
  if (!d.metafile && typeid(leinwand) == typeid(platform::RasterCanvas))
    d.stapel = &stapel.emplace(static_cast<platform::RasterCanvas&>(leinwand));
  bool bereich = erster != letzter;
  bool fortschritt = bereich && Makrozeichenblock == 0 && letzter != 0;
  bool fortschrittsichtbar = false;
  int32_t letzterwert = 0;
  int32_t seitblit = 0;
  // The shown value p = Round(i / letzter * 100) rises with i; below the
  // entry where i / letzter * 100 reaches letzterwert + 0.5 it cannot change,
  // so it is computed again only from there (one entry early, for safety).
  int32_t naechstepruefung = 0;
  // The visibility rules of the pass, made again before the next line
  // whenever anything may have run that changes them.
  core::Sichtregeln regeln;
  bool regelnfrisch = false;

  for (int32_t i = std::max(erster, 1); i <= ende; ++i) {
    Freihandeintrag = i;
    Freihandstriche = 0;
    try {
      if (fortschritt && i >= naechstepruefung) {
        int32_t p = pixelbegrenzt(double(i) / letzter * 100);
        naechstepruefung = int32_t(std::ceil((p + 0.5) * letzter / 100.0)) - 1;
        if (p != letzterwert) {
          if (!fortschrittsichtbar) {
            fortschrittsichtbar = true;
            Fortschrittsanzeige2.Visible = true;
            Fortschrittsanzeige2.Position = 0;
          }
          Fortschrittsanzeige2.Position = p;
          letzterwert = p;
          regelnfrisch = false;
          core::dienstaufrufen(fortschrittgeaendert);
        }
      }
      // the record of a line some entries ahead is asked for while this one is drawn
      if (i + Vorauseintraege <= ende) {
        const uint8_t voraus = core::Objektart[i + Vorauseintraege];
        if (voraus == core::artLinie || voraus == core::artWandlinie || voraus == core::artWandumriss)
          __builtin_prefetch(core::Linienliste[core::Objektindex[i + Vorauseintraege]]);
      }
      uint8_t ebene = 0;
      const uint8_t art = core::Objektart[i];
      // Kinds 1 and 12 draw as lines, kind 11 draws nothing; their records
      // are read once. An entry of theirs that lost its record is passed over.
      const bool linienart = art == core::artLinie || art == core::artWandlinie || art == core::artWandumriss;
      const core::tliniendaten* satz = linienart ? core::Linienliste[core::Objektindex[i]] : nullptr;
      if (linienart && !satz) continue;
      if (satz) {
        if (!regelnfrisch) {
          core::sichtregelnfestlegen(regeln, d.rolle);
          regelnfrisch = true;
        }
        if (!(regeln.linienweg ? core::liniesichtbar(i, *satz, regeln, ebene) : objektsichtbar(i, d.rolle, ebene)))
          continue;
        ++seitblit;
        if (d.bildschirm) core::setzezeichenmerker(i, 1);
        if (art == core::artWandlinie)
          d.stapelzeichnen();  // as any entry that draws no line
        else
          liniezeichnen(d, i, *satz);
      } else {
        if (!objektsichtbar(i, d.rolle, ebene)) continue;
        ++seitblit;
        if (d.bildschirm) core::setzezeichenmerker(i, 1);
        // what another kind draws may call out of the pass
        regelnfrisch = false;
        eintragzeichnen(d, i, ebene);
      }
      if (bereich && seitblit > blitschritt) {
        if (leinwand.role() == CanvasRole::BackBuffer) {
          d.stapelzeichnen();
          regelnfrisch = false;
          core::dienstaufrufen(zeichenpufferzeigen);
        }
        seitblit = 0;
      }
    } catch (...) {
      // the entry stays unfinished; the pass goes on
    }
  }
  try {
    d.stapelzeichnen();
  } catch (...) {
  }

  Transparenzbitmap.reset();
  Arbeitsbitmapgrenze = platform::Size{0, 0};
  Arbeitsbitmapoben = 0;
  Bandseite = platform::Rect{};
  if (leinwand.role() == CanvasRole::BackBuffer) {
    leinwand.setPen(platform::Pen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    platform::Brush klar;
    klar.style = platform::BrushStyle::Clear;
    leinwand.setBrush(klar);
    leinwand.rectangle(0, 0, leinwand.width(), leinwand.height());
  }
  if (bereich) {
    statusanzeige.clear();
    Fortschrittsanzeige2.Visible = false;
    Fortschrittsanzeige2.Position = 0;
    core::dienstaufrufen(fortschrittgeaendert);
  }
  Bildaufbauaktiv = 0;
  Ausgabezoom = 0.0;
}

// Bitmaps in the marking colour.
void bitmapeinfarbig(platform::Image& bild, uint8_t modus) {
  for (int32_t y = 0; y < bild.height(); ++y) {
    uint8_t* p = bild.scanLine(y);
    for (int32_t x = 0; x < bild.width(); ++x, p += 3) {
      uint8_t l = uint8_t((77 * p[2] + 151 * p[1] + 28 * p[0]) / 256);
      uint8_t r = 0, g = 0, b = 0;
      switch (modus) {
        case 0: r = l; break;
        case 1: g = l; break;
        case 2: b = l; break;
        default: r = g = b = l; break;
      }
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

}  // namespace kv::render
