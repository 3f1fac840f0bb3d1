// Placed pictures: bitmaps, fills and turned metafiles on any canvas.
#include "render/bitmaprenderer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "core/attribute.h"
#include "core/clipping.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/region.h"
#include "render/zielclip.h"

namespace kv::render {

using namespace kv::global;
using platform::Canvas;
using platform::CanvasRole;
using platform::Color;
using platform::Image;
using platform::Point;
using platform::Rect;

const char* const Drehspeichermeldung =
    "Der von Windows zur Verfügung gestellte Speicher reicht zum Drucken gedrehter Bitmaps nicht aus."
    "\n\r\n\rFür einen vollständigen Ausdruck können Sie entweder die gewählte Druckerauflösung (DPI) reduzieren"
    "\n\r\n\roder im Menü unter Optionen/Drucken die Druckmethode \"Rastern in Kartevo\" wählen.";

namespace {

// Halves to even, as every pixel coordinate of the renderer.
int32_t rund(double v) {
  double r = std::nearbyint(v);
  if (r > 2147483647.0) return 2147483647;
  if (r < -2147483648.0) return -2147483647 - 1;
  return int32_t(r);
}

bool istmetafile(const Canvas& c) { return &c == Metafilezeichenflaeche || c.role() == CanvasRole::Metafile; }

// The target's pixels by its role; a raster canvas follows its image (and
// a band of a page covers the page's rows from the band's first row).
Rect zielbereich(const Canvas& c) {
  if (istmetafile(c)) return {0, 0, 2, 2};
  return zielpixel(c);
}

bool bitmap64(const Canvas& c) { return !druckerbitmap64 || druckerbitmap64(c); }

// Source index of destination index i when `quelle` pixels are stretched
// over `ziel` pixels (nearest pixel, as the canvases do).
int32_t naechster(int64_t i, int64_t ziel, int64_t quelle) {
  int64_t k = ((2 * i + 1) * quelle) / (2 * ziel);
  return int32_t(std::clamp<int64_t>(k, 0, quelle - 1));
}

// The part (vx, vy, w, h) of `bild` stretched to vollbreite x vollhoehe
// pixels, as a new bitmap of w x h; only that part is ever made, so a picture
// zoomed far beyond the target costs no more than the target.
Image ausschnittstrecken(const Image& bild, int64_t vollbreite, int64_t vollhoehe, int64_t vx, int64_t vy,
                         int32_t w, int32_t h) {
  Image neu(w, h);
  if (bild.empty() || vollbreite <= 0 || vollhoehe <= 0) return neu;
  std::vector<int32_t> spalte(static_cast<size_t>(w));
  for (int32_t c = 0; c < w; ++c) spalte[size_t(c)] = naechster(vx + c, vollbreite, bild.width());
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* q = bild.scanLine(naechster(vy + r, vollhoehe, bild.height()));
    uint8_t* z = neu.scanLine(r);
    for (int32_t c = 0; c < w; ++c, z += 3) {
      const uint8_t* p = q + size_t(spalte[size_t(c)]) * 3;
      z[0] = p[0];
      z[1] = p[1];
      z[2] = p[2];
    }
  }
  return neu;
}

// Columns x0..x1-1 and rows y0..y1-1 of `bild` as a new bitmap.
Image teilbild(const Image& bild, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Image neu(x1 - x0, y1 - y0);
  for (int32_t r = y0; r < y1; ++r)
    std::copy_n(bild.scanLine(r) + size_t(x0) * 3, size_t(x1 - x0) * 3, neu.scanLine(r - y0));
  return neu;
}

void fuellen(Image& bild, Color farbe) {
  for (int32_t y = 0; y < bild.height(); ++y) {
    uint8_t* p = bild.scanLine(y);
    for (int32_t x = 0; x < bild.width(); ++x, p += 3) {
      p[0] = uint8_t(farbe >> 16);
      p[1] = uint8_t(farbe >> 8);
      p[2] = uint8_t(farbe);
    }
  }
}

// Marked bitmaps in the marking colour, bitmaps of inactive layers grey
// (screen canvases only).
void einfaerben(int32_t i, Image& bild) {
  if (core::Markiert[size_t(i)] == 1) {
    bool umwandeln = graustufenumwandlungaktiv && graustufenumwandlungaktiv();
    if (Markierungaktiv == 1 && !umwandeln && Markierfarbmodus < 3) bitmapeinfarbig(bild, Markierfarbmodus);
    return;
  }
  if (Graustufenebenen != 1 && Graustufenfolien != 1) return;
  uint8_t ebene = core::holeebene(i);
  uint8_t folie = core::holeunterebene(i);
  bool fremdeebene = ebene != aktuellesPlanteil;
  bool grau = fremdeebene && Graustufenebenen == 1;
  if (!grau && !Folienname[ebene][1].empty() && Graustufenfolien == 1)
    grau = fremdeebene || folie != aktuelleFolie;
  if (grau) bitmapgrau(bild);
}

// The image rectangle of an unrotated placement cut to the target: the part
// left of or above the target becomes a source offset.
struct Ausschnitt {
  int32_t links = 0, oben = 0, breite = 0, hoehe = 0;
  int64_t versatzx = 0, versatzy = 0, vollbreite = 0, vollhoehe = 0;
};

// The cut part is drawn from column links - 1, the masked one from links
// when that is beyond column 1; the width reaches the target's last column.
Ausschnitt ausschneiden(double x1, double y1, double x2, double y3, const Rect& ziel, bool maskiert) {
  Ausschnitt a;
  int64_t l = rund(x1), t = rund(y1), r = rund(x2), b = rund(y3);
  a.vollbreite = r - l;
  a.vollhoehe = b - t;
  if (l < 0) {
    a.versatzx = -l;
    l = 0;
  }
  if (t < ziel.top) {
    a.versatzy = ziel.top - t;
    t = ziel.top;
  }
  int64_t w = r - l, h = b - t;
  int64_t start = maskiert && l > 1 ? l : l - 1;
  if (r > ziel.right) w = std::min<int64_t>(w, ziel.right - start);
  if (b > ziel.bottom) h = ziel.bottom - t;
  a.links = int32_t(l);
  a.oben = int32_t(t);
  a.breite = int32_t(std::max<int64_t>(w, 0));
  a.hoehe = int32_t(std::max<int64_t>(h, 0));
  return a;
}

// Unrotated, with the alpha mask of the entry.
void ungedrehtmitmaske(Canvas& leinwand, int32_t i, double x1, double y1, double x2, double y3, const Image& bild) {
  Ausschnitt a = ausschneiden(x1, y1, x2, y3, zielbereich(leinwand), true);
  if (a.breite <= 0 || a.hoehe <= 0 || a.vollbreite <= 0 || a.vollhoehe <= 0) return;
  Image maske = core::holebitmapmaske(i);
  if (maske.empty()) return;
  Image m = ausschnittstrecken(maske, a.vollbreite, a.vollhoehe, a.versatzx, a.versatzy, a.breite, a.hoehe);
  Image b = ausschnittstrecken(bild, a.vollbreite, a.vollhoehe, a.versatzx, a.versatzy, a.breite, a.hoehe);
  bitmaptransparentzeichnen(leinwand, a.links - 1, m, b, a.oben);
}

// Unrotated otherwise; with the mask flag the image's transparent colour
// (its bottom-left pixel) stays out.
void ungedreht(Canvas& leinwand, double x1, double y1, double x2, double y3, const Image& bild, uint8_t maskeaktiv) {
  Ausschnitt a = ausschneiden(x1, y1, x2, y3, zielbereich(leinwand), false);
  if (a.breite <= 0 || a.hoehe <= 0 || a.vollbreite <= 0 || a.vollhoehe <= 0) return;
  Image b = ausschnittstrecken(bild, a.vollbreite, a.vollhoehe, a.versatzx, a.versatzy, a.breite, a.hoehe);
  if (maskeaktiv == 1)
    leinwand.drawTransparent(a.links - 1, a.oben, b, Color(bild.pixel(0, bild.height() - 1)));
  else
    leinwand.draw(a.links - 1, a.oben, b);
}

// Prints `bild` into the rectangle, whole or in tiles of at most 128 x 128
// source pixels, each at its share of the rectangle.
void gekacheltdrucken(Canvas& drucker, const Image& bild, double x1, double y1, double x2, double y3) {
  if (bitmap64(drucker)) {
    bitmapdrucken(drucker, bild, rund(x1), rund(y1), rund(x2), rund(y3));
    return;
  }
  double sx = (x2 - x1) / bild.width(), sy = (y3 - y1) / bild.height();
  for (int32_t r = 0; r < bild.height(); r += Druckkachel)
    for (int32_t s = 0; s < bild.width(); s += Druckkachel) {
      int32_t w = std::min(Druckkachel, bild.width() - s), h = std::min(Druckkachel, bild.height() - r);
      Image kachel = teilbild(bild, s, r, s + w, r + h);
      bitmapdrucken(drucker, kachel, rund(x1 + s * sx), rund(y1 + r * sy), rund(x1 + (s + w) * sx),
                    rund(y1 + (r + h) * sy));
    }
}

// ------------------------------------------------------------ turned bitmaps

struct Ecke {
  double x, y;
};

// Parameters (u, v) in image pixels of a target point, for the picture
// P1 + u / w (P2 - P1) + v / h (P3 - P1).
struct Bildabbildung {
  Ecke p1, e1, e2;
  double w, h, det;
  bool umkehrbar() const { return std::fabs(det) > 1e-12; }
  Ecke punkt(double u, double v) const { return {p1.x + u / w * e1.x + v / h * e2.x, p1.y + u / w * e1.y + v / h * e2.y}; }
  void parameter(double x, double y, double& u, double& v) const {
    double px = x - p1.x, py = y - p1.y;
    u = (px * e2.y - py * e2.x) / det * w;
    v = (e1.x * py - e1.y * px) / det * h;
  }
};

// Crop: a side of the image whose edge lies wholly outside the target moves
// inward in steps of 1 % of the image (at most 98), as long as the target
// still lies wholly beyond the line through the new edge, so no visible
// pixel is cut. [cx0, cx1) x [cy0, cy1) is the part of the image kept.
void zuschneiden(const Bildabbildung& a, const Rect& ziel, int32_t& cx0, int32_t& cy0, int32_t& cx1,
                 int32_t& cy1) {
  if (!a.umkehrbar()) return;
  double umin = 1e300, umax = -1e300, vmin = 1e300, vmax = -1e300;
  const double links = ziel.left, oben = ziel.top, rechts = ziel.right, unten = ziel.bottom;
  for (Ecke z : {Ecke{links, oben}, Ecke{rechts, oben}, Ecke{links, unten}, Ecke{rechts, unten}}) {
    double u = 0, v = 0;
    a.parameter(z.x, z.y, u, v);
    umin = std::min(umin, u);
    umax = std::max(umax, u);
    vmin = std::min(vmin, v);
    vmax = std::max(vmax, v);
  }
  auto ausserhalb = [&](Ecke p, Ecke q) {
    return !core::streckeclippen(p.x, p.y, links, oben, rechts, unten, q.x, q.y);
  };
  // how many of `laenge` pixels to cut when `frei` pixels lie before the target
  auto schnitt = [](double frei, int32_t laenge) {
    if (!(frei > 0) || laenge <= 1) return 0;
    int32_t prozent = int32_t(std::min(98.0, std::floor(frei / laenge * 100)));
    return int32_t(int64_t(prozent) * laenge / 100);
  };
  if (ausserhalb(a.punkt(cx0, cy0), a.punkt(cx1, cy0))) cy0 += schnitt(vmin - cy0, cy1 - cy0);
  if (ausserhalb(a.punkt(cx0, cy1), a.punkt(cx1, cy1))) cy1 -= schnitt(cy1 - vmax, cy1 - cy0);
  if (ausserhalb(a.punkt(cx0, cy0), a.punkt(cx0, cy1))) cx0 += schnitt(umin - cx0, cx1 - cx0);
  if (ausserhalb(a.punkt(cx1, cy0), a.punkt(cx1, cy1))) cx1 -= schnitt(cx1 - umax, cx1 - cx0);
}

// The visible part `sicht` (target pixels) of a work bitmap that covers the
// box from `ursprung` at `s` target pixels per work pixel.
Image zurueckstrecken(const Image& arbeit, double s, Point ursprung, const Rect& sicht) {
  Image neu(sicht.width(), sicht.height());
  std::vector<int32_t> spalte(static_cast<size_t>(sicht.width()));
  for (int32_t c = 0; c < sicht.width(); ++c)
    spalte[size_t(c)] = std::clamp(int32_t((sicht.left + c - ursprung.x + 0.5) / s), 0, arbeit.width() - 1);
  for (int32_t r = 0; r < sicht.height(); ++r) {
    int32_t q = std::clamp(int32_t((sicht.top + r - ursprung.y + 0.5) / s), 0, arbeit.height() - 1);
    const uint8_t* zeile = arbeit.scanLine(q);
    uint8_t* z = neu.scanLine(r);
    for (int32_t c = 0; c < sicht.width(); ++c, z += 3) std::copy_n(zeile + size_t(spalte[size_t(c)]) * 3, 3, z);
  }
  return neu;
}

void gedreht(Canvas& leinwand, int32_t i, double x1, double y1, double x2, double y2, double x3, double y3,
             const Image& bild, uint8_t maskeaktiv) {
  const bool drucker = leinwand.role() == CanvasRole::Printer;
  const Rect ziel = zielbereich(leinwand);
  // A band of a page cuts the picture and makes its work bitmap as the
  // whole page does, and shows the band's part of it: every band maps the
  // picture's pixels alike.
  const Rect seite = Bandseite.empty() ? ziel : Bandseite;
  Image maske;
  bool mitmaske = false;
  if (core::bitmaphatmaske(i) && Transparenz == 1 && maskeaktiv == 1) {
    maske = core::holebitmapmaske(i);
    if (!maske.empty() && (maske.width() != bild.width() || maske.height() != bild.height()))
      maske = ausschnittstrecken(maske, bild.width(), bild.height(), 0, 0, bild.width(), bild.height());
    mitmaske = !maske.empty();
  }
  Color schluessel = drucker ? platform::clWhite : Drehschluesselfarbe;
  if (maskeaktiv == 1) schluessel = Color(bild.pixel(0, bild.height() - 1));

  std::optional<platform::Region> altclip;
  if (drucker) {
    altclip = leinwand.state().clip;
    Point p[5] = {{rund(x1), rund(y1)},
                  {rund(x2), rund(y2)},
                  {rund(x2 + x3 - x1), rund(y2 + y3 - y1)},
                  {rund(x3), rund(y3)},
                  {rund(x1), rund(y1)}};
    platform::Region r = platform::Region::fromPolygon(p, 5, platform::FillMode::Alternate);
    leinwand.selectClipRegion(&r);
  }

  Image arbeit, maskenarbeit;
  double s = 1.0;
  Rect box;
  try {
    // crop the sides that lie wholly outside the target
    Bildabbildung a{{x1, y1}, {x2 - x1, y2 - y1}, {x3 - x1, y3 - y1}, double(bild.width()), double(bild.height()), 0};
    a.det = a.e1.x * a.e2.y - a.e1.y * a.e2.x;
    int32_t cx0 = 0, cy0 = 0, cx1 = bild.width(), cy1 = bild.height();
    zuschneiden(a, seite, cx0, cy0, cx1, cy1);
    Ecke q1 = a.punkt(cx0, cy0), q2 = a.punkt(cx1, cy0), q3 = a.punkt(cx0, cy1);
    Image teil = cx0 == 0 && cy0 == 0 && cx1 == bild.width() && cy1 == bild.height()
                     ? Image()
                     : teilbild(bild, cx0, cy0, cx1, cy1);
    const Image& quelle = teil.empty() ? bild : teil;
    if (mitmaske && !teil.empty()) maske = teilbild(maske, cx0, cy0, cx1, cy1);

    // the corners' box, cut to the target (nothing beyond it is ever seen)
    // and scaled down to the memory budget
    int64_t ex[4] = {rund(q1.x), rund(q2.x), rund(q3.x), 0}, ey[4] = {rund(q1.y), rund(q2.y), rund(q3.y), 0};
    ex[3] = ex[1] + ex[2] - ex[0];
    ey[3] = ey[1] + ey[2] - ey[0];
    int64_t bx0 = std::max<int64_t>(*std::min_element(ex, ex + 4), seite.left);
    int64_t by0 = std::max<int64_t>(*std::min_element(ey, ey + 4), seite.top);
    int64_t bx1 = std::min<int64_t>(*std::max_element(ex, ex + 4) + 1, seite.right);
    int64_t by1 = std::min<int64_t>(*std::max_element(ey, ey + 4) + 1, seite.bottom);
    if (bx1 > bx0 && by1 > by0) {
      box = Rect{int32_t(bx0), int32_t(by0), int32_t(bx1), int32_t(by1)};
      s = drehmassstab(double(bx1 - bx0), double(by1 - by0));
      int32_t ww = std::max(1, int32_t(std::ceil((bx1 - bx0) / s))), wh = std::max(1, int32_t(std::ceil((by1 - by0) / s)));
      try {
        arbeit.resize(ww, wh);
        if (mitmaske) maskenarbeit.resize(ww, wh);
      } catch (const std::bad_alloc&) {
        arbeit = Image();
        maskenarbeit = Image();
        if (leinwand.role() == CanvasRole::BackBuffer)
          platform::messageBox(Drehspeichermeldung, platform::MsgIcon::Warning, platform::MsgButtons::OK);
      }
    }
    if (!arbeit.empty()) {
      fuellen(arbeit, schluessel);
      Point ecken[3];
      for (int k = 0; k < 3; ++k) {
        double x = (ex[k] - box.left) / s, y = (ey[k] - box.top) / s;
        ecken[k] = {rund(std::clamp(x, -1e9, 1e9)), rund(std::clamp(y, -1e9, 1e9))};
      }
      platform::RasterCanvas ac(arbeit);
      ac.plgBlt(ecken, quelle, 0, 0, quelle.width(), quelle.height(), nullptr, 0, 0);
      if (mitmaske) {
        platform::RasterCanvas mc(maskenarbeit);
        mc.plgBlt(ecken, maske, 0, 0, maske.width(), maske.height(), nullptr, 0, 0);
      }
    }
  } catch (...) {
    // drawn with whatever the work bitmap holds
  }

  if (!arbeit.empty()) {
    if (drucker) {
      double x = box.left, y = box.top;
      gekacheltdrucken(leinwand, arbeit, x, y, x + arbeit.width() * s, y + arbeit.height() * s);
    } else if (const Rect sicht = platform::intersect(box, ziel); !sicht.empty()) {
      if (arbeit.width() != sicht.width() || arbeit.height() != sicht.height()) {
        arbeit = zurueckstrecken(arbeit, s, {box.left, box.top}, sicht);
        if (!maskenarbeit.empty()) maskenarbeit = zurueckstrecken(maskenarbeit, s, {box.left, box.top}, sicht);
      }
      if (!maskenarbeit.empty())
        bitmaptransparentzeichnen(leinwand, sicht.left, maskenarbeit, arbeit, sicht.top);
      else
        leinwand.drawTransparent(sicht.left, sicht.top, arbeit, schluessel);
    }
  }
  if (drucker) leinwand.selectClipRegion(altclip ? &*altclip : nullptr);
}

}  // namespace

// ------------------------------------------------------------ entry points

double drehmassstab(double breite, double hoehe) {
  auto passt = [&](double s) { return (breite / s) * (hoehe / s) * 3 <= double(Drehbitmapbudget); };
  int64_t n = 0;
  double noetig = std::sqrt(std::max(0.0, breite * hoehe * 3 / double(Drehbitmapbudget)));
  if (noetig > 1.2) n = int64_t((noetig - 1) * 10) - 1;
  while (n > 0 && passt(1 + (n - 1) / 10.0)) --n;
  while (!passt(1 + n / 10.0)) ++n;
  return 1 + n / 10.0;
}


bool bildaussen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1, double x2,
                double y2, double x3, double y3, double x4, double y4) {
  return (x1 < links && x2 < links && x3 < links && x4 < links) ||
         (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) ||
         (y1 < oben && y2 < oben && y3 < oben && y4 < oben) || (y1 > unten && y2 > unten && y3 > unten && y4 > unten);
}

void bitmapplatzieren(Canvas& leinwand, int32_t i, double x1, double y1, double x2, double y2, double x3, double y3,
                      Image& bild, uint8_t maskeaktiv, int32_t) {
  if (bild.empty()) return;
  const bool ungedrehtlage = rund(x1) == rund(x3) && rund(y1) == rund(y2) && x1 <= x2 && y1 <= y3;
  if (leinwand.role() == CanvasRole::Printer && ungedrehtlage && maskeaktiv == 0) {
    gekacheltdrucken(leinwand, bild, x1, y1, x2, y3);
    return;
  }
  if (istmetafile(leinwand)) {
    Point p[3] = {{rund(x1), rund(y1)}, {rund(x2), rund(y2)}, {rund(x3), rund(y3)}};
    leinwand.plgBlt(p, bild, 0, 0, bild.width(), bild.height(), nullptr, 0, 0);
    return;
  }
  if (bildschirmleinwand(leinwand)) einfaerben(i, bild);
  if (ungedrehtlage) {
    if (core::bitmaphatmaske(i) && Transparenz == 1 && maskeaktiv == 1)
      ungedrehtmitmaske(leinwand, i, x1, y1, x2, y3, bild);
    else
      ungedreht(leinwand, x1, y1, x2, y3, bild, maskeaktiv);
    return;
  }
  gedreht(leinwand, i, x1, y1, x2, y2, x3, y3, bild, maskeaktiv);
}

void bitmapgrau(Image& bild) {
  for (int32_t y = 0; y < bild.height(); ++y) {
    uint8_t* p = bild.scanLine(y);
    for (int32_t x = 0; x < bild.width(); ++x, p += 3) {
      uint8_t l = uint8_t((77 * p[2] + 151 * p[1] + 28 * p[0]) / 256 / 2 + 127);
      p[0] = p[1] = p[2] = l;
    }
  }
}

void bitmaptransparentzeichnen(Canvas& leinwand, int32_t x, const Image& maske, const Image& bild, int32_t y) {
  const int32_t w = std::min(bild.width(), maske.width()), h = std::min(bild.height(), maske.height());
  auto mischen = [](uint8_t a, uint8_t g, uint8_t d) {
    return uint8_t(std::nearbyint((double(a) * g + double(255 - a) * d) / 256));
  };
  Image* ziel = nullptr;
  switch (leinwand.role()) {
    case CanvasRole::BackBuffer:
    case CanvasRole::Overview:
    case CanvasRole::PrintBand:
      Bitmapvorschauaktiv = 0;
      ziel = leinwand.image();
      break;
    default:
      if (Bitmapvorschauaktiv == 1) ziel = Bitmapinfovorschau;
      break;
  }
  if (ziel) {
    const int32_t versatz = x > 0 ? x + 1 : x;
    // the image's first row is row `oben` of the canvas (a band of a page)
    const bool imziel = ziel == leinwand.image();
    const int32_t oben = imziel ? zielpixel(leinwand).top : 0;
    // in the target the blend keeps to its clip; the preview takes it whole
    std::optional<Zielclip> clip;
    if (imziel) clip.emplace(leinwand);
    const int64_t links = std::max<int64_t>(versatz, 0);
    const int64_t rechts = std::min<int64_t>(int64_t(versatz) + w, ziel->width());
    if (links >= rechts) return;
    for (int32_t r = 0; r < h; ++r) {
      int32_t ty = int32_t(int64_t(y) + r - oben);
      if (ty < 0 || ty >= ziel->height()) continue;
      const uint8_t* m = maske.scanLine(r);
      const uint8_t* g = bild.scanLine(r);
      uint8_t* d = ziel->scanLine(ty);
      const auto spanne = [&](int32_t von, int32_t bis) {
        for (int32_t tx = von; tx < bis; ++tx) {
          const int32_t c = tx - versatz;
          uint8_t a = m[c * 3 + 2];
          for (int k = 0; k < 3; ++k) d[tx * 3 + k] = mischen(a, g[c * 3 + k], d[tx * 3 + k]);
        }
      };
      if (clip)
        clip->zeile(ty + oben, int32_t(links), int32_t(rechts), spanne);
      else
        spanne(int32_t(links), int32_t(rechts));
    }
    // written past the canvas: it is told, so that a listener shows the change
    auto* raster = imziel ? dynamic_cast<platform::RasterCanvas*>(&leinwand) : nullptr;
    const int64_t von = std::max<int64_t>(y, oben);
    const int64_t bis = std::min<int64_t>(int64_t(y) + h, int64_t(oben) + ziel->height());
    if (raster && von < bis) raster->imageChanged(Rect{int32_t(links), int32_t(von), int32_t(rechts), int32_t(bis)});
    return;
  }
  // pixel by pixel through the canvas; an unreadable pixel (a printer's) counts as white paper
  const Rect bereich = zielbereich(leinwand);
  for (int32_t r = 0; r < h; ++r) {
    int32_t ty = y + r;
    if (ty < bereich.top || ty >= bereich.bottom) continue;
    for (int32_t c = 0; c < w; ++c) {
      int32_t tx = x + c;
      if (tx < bereich.left || tx >= bereich.right) continue;
      uint8_t a = maske.scanLine(r)[c * 3 + 2];
      if (a == 0) continue;
      Color alt = leinwand.pixel(tx, ty);
      if (alt == platform::CLR_INVALID) alt = platform::clWhite;
      Color g = bild.pixel(c, r);
      Color neu = Color(mischen(a, uint8_t(g), uint8_t(alt))) | (Color(mischen(a, uint8_t(g >> 8), uint8_t(alt >> 8))) << 8) |
                  (Color(mischen(a, uint8_t(g >> 16), uint8_t(alt >> 16))) << 16);
      leinwand.setPixel(tx, ty, neu);
    }
  }
}

void bitmapdrucken(Canvas& drucker, const Image& bild, int32_t links, int32_t oben, int32_t rechts, int32_t unten) {
  if (bild.empty()) return;
  if ((Rasterdruck == 0 && Stretchdruck0 == 1) || (Rasterdruck == 1 && Stretchdruck1 == 1)) {
    drucker.stretchDraw(Rect{links, oben, rechts, unten}, bild);
    return;
  }
  drucker.stretchDIBits(links, oben, rechts - links, unten - oben, 0, 0, bild.width(), bild.height(), bild,
                        platform::SRCCOPY);
}

}  // namespace kv::render
