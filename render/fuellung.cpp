/*
 * Fills the polygon held in the shared point buffer with a hatch, a texture, a plain colour or a
 * transparent colour, or draws only its outline. flaecheschraffieren guards the call and resets
 * the pen style; zeichnen cuts the outline inside the buffer, sets the pen width and chooses the
 * kind of fill from linienart, the hatch text, Texturnummer and the transparency. The hatch
 * definition lives in one object shared by all shapes and is changed only for the time of a
 * drawing. Transparent shapes are first painted on a work bitmap and then blended into the target.
 */
#include "render/fuellung.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/clipping.h"
#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "platform/region.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "render/zielclip.h"

namespace kv::render {

using platform::Canvas;
using platform::CanvasRole;
using platform::Color;
using platform::Image;
using platform::Point;

namespace {

// Either flag is enough. While it holds, shapes are neither cut to the picture nor dropped for
// being tiny.
bool dwgexport() { return global::DWGexportaktiv == 1 || global::DWGexportmodus == 1; }

// The integer points 1..n of the point buffer.
std::vector<Point> ganzzahlpunkte(uint16_t n) {
  // The buffer counts from 1, the vector from 0.
  std::vector<Point> punkte(n);
  for (uint16_t k = 1; k <= n; ++k) punkte[k - 1] = {pixelrunden(core::Punktx[k]), pixelrunden(core::Punkty[k])};
  return punkte;
}

// Corners are inclusive: maxx and maxy are the last column and row that belong to the box.
struct Kasten {
  int32_t minx, miny, maxx, maxy;
};

// Needs at least one point; zeichnen returns on an empty list before it gets here.
Kasten umgebung(const std::vector<Point>& punkte) {
  Kasten k{punkte[0].x, punkte[0].y, punkte[0].x, punkte[0].y};
  for (const Point& p : punkte) {
    k.minx = std::min(k.minx, p.x);
    k.miny = std::min(k.miny, p.y);
    k.maxx = std::max(k.maxx, p.x);
    k.maxy = std::max(k.maxy, p.y);
  }
  return k;
}

void stiftsetzen(Canvas& leinwand, int32_t farbe, int32_t breite, platform::PenStyle stil) {
  leinwand.setPenColor(static_cast<Color>(farbe));
  leinwand.setPenWidth(breite);
  leinwand.setPenStyle(stil);
}

void pinselsetzen(Canvas& leinwand, int32_t farbe) {
  leinwand.setBrush(platform::Brush{static_cast<Color>(farbe), platform::BrushStyle::Solid, nullptr});
}

// The targets whose pixel rows the transparent fill blends directly.
bool zeilenziel(const Canvas& leinwand) {
  // Targets not listed, and listed ones without an image, go through the slower pixel reads and
  // writes of the canvas.
  switch (leinwand.role()) {
    case CanvasRole::BackBuffer:
    case CanvasRole::Overview:
    case CanvasRole::PrintBand:
    case CanvasRole::Preview:
      return leinwand.image() != nullptr;
    default:
      return false;
  }
}

uint8_t mischen(uint8_t neu, uint8_t alt, uint32_t t) {
  // t is the weight of the new colour: t = 128 with 200 over 100 gives 38300 / 256, rounded to
  // 150. The weights add up to 255, so the result cannot leave the byte range.
  return static_cast<uint8_t>(std::nearbyint((t * neu + (255.0 - t) * alt) / 256.0));
}

// Blends the pixels of the box of `arbeit` (its first row at row `oben` of
// the target) that are not the marker colour into the target with weight t.
void transparentmischen(Canvas& leinwand, const Image& arbeit, int32_t oben, const Kasten& k, uint32_t t) {
  if (zeilenziel(leinwand)) {
    Image& ziel = *leinwand.image();
    // Rows are page rows. A strip's image starts at z0.top and the work bitmap at `oben`, so each
    // is subtracted for its own bitmap.
    const platform::Rect z0 = zielpixel(leinwand);
    const int32_t x1 = std::min(k.maxx, ziel.width() - 1), y1 = std::min(k.maxy, z0.bottom - 1);
    const Zielclip clip(leinwand);
    const int32_t y0 = std::max(k.miny, z0.top);
    for (int32_t y = y0; y <= y1; ++y) {
      const uint8_t* q = arbeit.scanLine(y - oben);
      uint8_t* z = ziel.scanLine(y - z0.top);
      // The clip hands back the runs of columns that may be painted, with `bis` exclusive. Rows
      // written directly bypass the canvas's own clipping, so it has to be applied here.
      clip.zeile(y, k.minx, x1 + 1, [&](int32_t von, int32_t bis) {
        for (int32_t x = von; x < bis; ++x) {
          const uint8_t* g = q + 3 * x;
          // These bytes must match what a fill with Transparenzmarkierfarbe leaves in a row;
          // otherwise the unpainted surroundings of the shape would be blended in. Change both
          // together.
          if (g[0] == 0xFD && g[1] == 0x02 && g[2] == 0xFE) continue;
          uint8_t* d = z + 3 * x;
          for (int c = 0; c < 3; ++c) d[c] = mischen(g[c], d[c], t);
        }
      });
    }
    // written past the canvas: it is told, so that a listener shows the change
    if (auto* raster = dynamic_cast<platform::RasterCanvas*>(&leinwand))
      raster->imageChanged(platform::Rect{k.minx, y0, x1 + 1, y1 + 1});
    return;
  }
  for (int32_t y = k.miny; y <= k.maxy; ++y)
    for (int32_t x = k.minx; x <= k.maxx; ++x) {
      const Color g = arbeit.pixel(x, y - oben);
      if (g == static_cast<Color>(Transparenzmarkierfarbe)) continue;
      const Color alt = leinwand.pixel(x, y);
      // The canvas has no readable pixel here, so there is nothing to blend with.
      if (alt == platform::CLR_INVALID) continue;
      const Color d = platform::colorToRGB(alt);
      leinwand.setPixel(x, y,
                        platform::rgb(mischen(platform::redOf(g), platform::redOf(d), t),
                                      mischen(platform::greenOf(g), platform::greenOf(d), t),
                                      mischen(platform::blueOf(g), platform::blueOf(d), t)));
    }
}

// The texture tile: the picture stretched to the tile size and turned.
std::shared_ptr<Image> texturkachel(const Image& bild, bool druckergrenze) {
  // Width by height. The caller has ruled out empty pictures, so the height is not 0.
  const double a = static_cast<double>(bild.width()) / bild.height();
  double s = std::nearbyint(64.0 / core::Bildaufbauzoom * global::Texturskalierung / 100.0);
  // Written as a negation so that NaN is caught as well, not only large values and infinity.
  if (!(s <= 4096)) s = 4096;
  // Limits the height by way of the width, keeping the proportions: a = 0.5 and s = 4096 would be
  // 8192 high, so s becomes 2048.
  if (s / a > 4096) s = 4096 * a;
  if (druckergrenze) {
    if (s > 147) s = 147;
    if (s / a > 147) s = 147 * a;
  }
  if (!(s >= 2)) s = 2;
  // A very wide picture can round to height 0: s = 2 with a = 8 gives 0.25, raised to 1.
  auto kachel = std::make_shared<Image>(std::max(1, pixelrunden(s)), std::max(1, pixelrunden(s / a)));
  {
    // The inner block ends this canvas before bitmapdrehen90 exchanges the contents of the image
    // it draws on.
    platform::RasterCanvas k(*kachel);
    k.stretchBlt(0, 0, kachel->width(), kachel->height(), bild, 0, 0, bild.width(), bild.height(),
                 platform::SRCCOPY);
  }
  // Negative quarter turns are turned into their positive counterparts, as the steps below only
  // count upwards.
  int32_t drehung = global::Texturdrehung;
  if (drehung == -90)
    drehung = 270;
  else if (drehung == -180)
    drehung = 180;
  else if (drehung == -270)
    drehung = 90;
  // Each test adds one clockwise quarter turn: 90 passes the first, 180 two, 270 all three.
  if (drehung > 0) bitmapdrehen90(*kachel);
  if (drehung > 90) bitmapdrehen90(*kachel);
  if (drehung > 180) bitmapdrehen90(*kachel);
  return kachel;
}

void texturfuellen(Canvas& leinwand, const std::vector<Point>& punkte, uint8_t mitrand, int32_t breite) {
  // Texturnummer counts from 1, and the caller has excluded 0. For a number past the list, or an
  // empty picture, neither fill nor edge is drawn.
  if (Texturnummer > Texturliste.size()) return;
  const auto& bild = Texturliste[Texturnummer - 1];
  if (!bild || bild->empty()) return;
  const bool druckergrenze = leinwand.role() == CanvasRole::Printer && global::Texturgrenze != 0;
  platform::Brush muster = leinwand.brush();
  muster.style = platform::BrushStyle::Pattern;
  muster.pattern = seitenkachel(texturkachel(*bild, druckergrenze));
  leinwand.setBrush(muster);
  const int32_t anzahl = static_cast<int32_t>(punkte.size());
  if (druckergrenze) {
    // Printers get the tile through a clip region over the box.
    const std::optional<platform::Region> alt = leinwand.state().clip;
    const platform::Region umriss =
        platform::Region::fromPolygon(punkte.data(), anzahl, platform::FillMode::Alternate);
    // Combined with the clip already set, so the texture cannot spill over a limit the caller has
    // chosen.
    leinwand.selectClipRegion(&umriss, platform::CombineMode::And);
    Kasten k = umgebung(punkte);
    // Widens only the rectangle; the clip region still holds the texture to the outline.
    const int32_t g = (mitrand == 1 && breite > 1) ? breite : 0;
    leinwand.fillRect(platform::Rect{k.minx - g, k.miny - g, k.maxx + g, k.maxy + g}, muster);
    // Puts the former clip back; null removes the clip if there was none.
    leinwand.selectClipRegion(alt ? &*alt : nullptr, platform::CombineMode::Copy);
  } else {
    leinwand.polygon(punkte.data(), anzahl);
  }
  // The canvas gets a solid brush of the same colour again and lets go of the tile.
  platform::Brush ohne = leinwand.brush();
  ohne.style = platform::BrushStyle::Solid;
  ohne.pattern.reset();
  leinwand.setBrush(ohne);
  // Comes after the fill so that the edge lies on top of the texture.
  if (mitrand == 1) leinwand.polyline(punkte.data(), anzahl);
}

void transparentfuellen(Canvas& leinwand, const std::vector<Point>& punkte, int32_t farbe, uint8_t mitrand,
                        int32_t breite, uint8_t transparenz) {
  // A wide pen paints beyond the points, so the box grows by the pen width to take in the whole
  // edge.
  Kasten k = umgebung(punkte);
  if (mitrand == 1 && breite > 1) {
    k.minx -= breite;
    k.miny -= breite;
    k.maxx += breite;
    k.maxy += breite;
  }
  std::unique_ptr<Arbeitsbitmap> eigene;
  // In a render pass: the pass's bitmap, large enough for the box and the
  // margin cleared around it.
  const int32_t zieloben = zielpixel(leinwand).top;
  // A box wholly left of or above the target needs no room, so the pass's bitmap is not enlarged
  // for it.
  Arbeitsbitmap* arbeit =
      k.maxx < 0 || k.maxy < zieloben ? Transparenzbitmap.get() : arbeitsbitmapholen(k.maxx + 12, k.maxy + 12);
  if (!arbeit && Arbeitsbitmapgrenze.cx > 0) return;  // the box lies left of or above the target
  if (!arbeit) {
    // Drawn outside a render pass: a work bitmap of the target's size and rows.
    if (leinwand.width() <= 0 || leinwand.height() <= 0) return;
    eigene = std::make_unique<Arbeitsbitmap>(leinwand.width(), leinwand.height());
    // Gives the work bitmap the same row numbering as the target, so the points can be used
    // unchanged on both.
    eigene->leinwand.setFirstRow(zieloben);
    arbeit = eigene.get();
  }
  const int32_t oben = arbeit->leinwand.firstRow();
  // From here the box lies within the work bitmap; transparentmischen reads its rows directly and
  // relies on that.
  k.minx = std::max(k.minx, 0);
  k.miny = std::max(k.miny, oben);
  k.maxx = std::min(k.maxx, arbeit->bild.width() - 1);
  k.maxy = std::min(k.maxy, oben + arbeit->bild.height() - 1);
  if (k.minx > k.maxx || k.miny > k.maxy) return;

  Canvas& w = arbeit->leinwand;
  // The bitmap is reused from shape to shape, so leftovers must be covered with the marker colour
  // before drawing.
  w.fillRect(platform::Rect{k.minx - 10, k.miny - 10, k.maxx + 11, k.maxy + 11},
             platform::Brush{static_cast<Color>(Transparenzmarkierfarbe), platform::BrushStyle::Solid, nullptr});
  // The edge is painted with the target's pen on the work bitmap and so is blended with the same
  // weight as the fill.
  platform::Pen stift = leinwand.pen();
  stift.mode = platform::PenMode::Copy;
  w.setPen(stift);
  pinselsetzen(w, farbe);
  w.polygon(punkte.data(), static_cast<int32_t>(punkte.size()));
  transparentmischen(leinwand, arbeit->bild, oben, k, transparenz);
}

void zeichnen(Canvas& leinwand, uint16_t n, int16_t stift, int16_t linienart, int32_t farbe,
              const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz) {
  using platform::PenStyle;
  // Keeps all later loops within the point buffer.
  if (n > core::Punktpuffergroesse) n = static_cast<uint16_t>(core::Punktpuffergroesse);
  const bool liste = &leinwand == Schraffurlistenleinwand;
  const bool vorschau = &leinwand == Schraffurvorschauleinwand;

  // Off-target parts go first (the hatch list and macro paint blocks keep theirs).
  if (!liste && global::Makrozeichenblock == 0 && !dwgexport() && n >= 2) {
    int32_t m = 0;
    // The hatch preview is cut to a fixed window instead of the current picture.
    if (vorschau) {
      core::punktlisteclippen(n, m, -50, -50, 250, 250);
    } else if (linienart < 0 && (!schraffur.empty() || Texturnummer != 0)) {
      // hatches and textures, laid out from the page's corner, are cut to the
      // outline as the page drawn at once cuts it
      const Seitenflaeche seite = seitenflaeche();
      core::punktlisteclippen(n, m, seite.links - 50, seite.oben - 50, seite.rechts + 50, seite.unten + 50);
    } else {
      // The margin of 50 pixels keeps the edges that arise from cutting outside the picture, where
      // their outline does not show.
      core::punktlisteclippen(n, m, -50, -50, core::Bildaufbaubreite + 50.0, core::Bildaufbauhoehe + 50.0);
    }
    n = static_cast<uint16_t>(m + 1);
  }

  int32_t breite = 1;
  if (global::Stiftanzeige == 1) {
    // A negative pen number uses the width of its absolute value: -3 reads entry 3. A number past
    // the table keeps width 1.
    const int32_t index = stift < 0 ? -stift : stift;
    if (index < static_cast<int32_t>(Stiftpixelbreite.size())) breite = Stiftpixelbreite[static_cast<size_t>(index)];
  }
  breite = std::max(breite, 1);
  if (global::Fuellvorlageaktiv != 0) breite = std::max(breite, 2);

  // A positive linienart draws the outline alone, in the fill colour and without regard to
  // mitrand.
  if (linienart > 0) {
    if (n < 1) return;
    const std::vector<Point> punkte = ganzzahlpunkte(n);
    stiftsetzen(leinwand, farbe, breite, PenStyle::Solid);
    leinwand.polyline(punkte.data(), n);
    return;
  }

  // A negative linienart without hatch text falls through to the fills at the end, as does
  // linienart 0.
  if (linienart < 0 && !schraffur.empty()) {
    if (n < 1) return;
    const std::vector<Point> punkte = ganzzahlpunkte(n);
    // The marking colour covers the whole area first; hatch and edge are drawn over it.
    if (global::Objektkennbyte == 1 && n >= 2) {
      stiftsetzen(leinwand, global::Objektkennwert, 1, PenStyle::Solid);
      pinselsetzen(leinwand, global::Objektkennwert);
      leinwand.polygon(punkte.data(), n);
    }
    // These targets get the hatch even when its display is switched off on screen.
    const bool besonderesziel = leinwand.role() == CanvasRole::Printer || leinwand.role() == CanvasRole::PrintBand ||
                                liste || global::Nurmarkierte != 0 || global::Metafileexportaktiv != 0;
    if (global::Schraffuranzeige == 0 && global::Randanzeige == 0 && !besonderesziel) return;
    stiftsetzen(leinwand, randfarbe, breite, PenStyle::Solid);
    if (n < 3) return;
    const Kasten k = umgebung(punkte);
    // At this size the shape is left out entirely, its edge included.
    if ((k.maxx - k.minx <= 2 || k.maxy - k.miny <= 2) && !dwgexport()) return;

    TMBSchraffur& muster = schraffurobjekt();
    // A hatch that cannot be read draws no lines: the definition the shape
    // before it left must not stand in for it.
    auto laden = [&muster, &schraffur] {
      if (!muster.laden(schraffur)) muster = TMBSchraffur();
    };
    if (global::Schraffuraenderung != 0) {
      // The flag works once: it forces a fresh load even under an unchanged name, then the usual
      // comparison applies again.
      global::Schraffuraenderung = 0;
      laden();
    } else if (schraffur != " " && schraffur != muster.bezeichnung) {
      // Consecutive shapes with the same hatch share one load. A single space stands for the
      // definition already in the object.
      laden();
    }
    if (global::Schraffuranzeige != 0 || besonderesziel || dwgexport()) {
      // The shape's rotation turns every family; the definition is restored afterwards.
      std::array<uint32_t, 7> richtungen{};
      // Families count from 1 to 6; slot 0 stays unused.
      for (int f = 1; f <= 6; ++f) richtungen[f] = muster.familien[f].richtung;
      const float drehung = global::Schraffurdrehung;
      if (drehung != 0 && !vorschau && !liste && std::isfinite(drehung)) {
        // Rounded to whole degrees, and reduced first so that a huge angle fits the integer: 370.4
        // becomes 10.
        const int64_t d = static_cast<int64_t>(std::nearbyint(std::fmod(static_cast<double>(drehung), 360.0)));
        for (int f = 1; f <= 6; ++f)
          muster.familien[f].richtung = static_cast<uint32_t>(((richtungen[f] % 360 + d) % 360 + 360) % 360);
      }
      try {
        // Receives the box and the number of points but not the points, so the buffer must still
        // hold the cut outline at this moment.
        schraffurzeichnen(leinwand, muster, k.minx, k.miny, k.maxx, k.maxy, n, farbe);
      } catch (...) {
        // The object outlives this shape. Left turned, it would be turned again by the next shape
        // with the same hatch, which does not reload it.
        for (int f = 1; f <= 6; ++f) muster.familien[f].richtung = richtungen[f];
        throw;
      }
      for (int f = 1; f <= 6; ++f) muster.familien[f].richtung = richtungen[f];
    }
    if (mitrand == 1) {
      // Set again because the hatch has been drawn on this canvas since the pen was chosen.
      stiftsetzen(leinwand, randfarbe, breite, PenStyle::Solid);
      leinwand.polyline(punkte.data(), n);
    }
    return;
  }

  // Plain, textured or transparent fill.
  if (n < 1) return;
  const std::vector<Point> punkte = ganzzahlpunkte(n);
  // Without an edge the pen takes the fill colour, so that it does not stand out; for a texture it
  // is clear, since a line in the fill colour would frame it.
  if (mitrand == 1)
    stiftsetzen(leinwand, randfarbe, breite, PenStyle::Solid);
  else
    stiftsetzen(leinwand, farbe, 1, Texturnummer != 0 ? PenStyle::Clear : PenStyle::Solid);

  // A texture takes precedence, and the transparency is then not used.
  if (Texturnummer != 0) {
    texturfuellen(leinwand, punkte, mitrand, breite);
  } else if (transparenz == 0 || transparenz == 255) {
    pinselsetzen(leinwand, farbe);
    leinwand.polygon(punkte.data(), n);
  } else {
    transparentfuellen(leinwand, punkte, farbe, mitrand, breite, transparenz);
  }
}

}  // namespace

// One object for the whole program, created on first use. It keeps the last loaded definition
// between shapes.
TMBSchraffur& schraffurobjekt() {
  static TMBSchraffur objekt;
  return objekt;
}

void flaecheschraffieren(Canvas& leinwand, uint16_t n, int16_t stift, int16_t linienart, int32_t farbe,
                         const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz) {
  try {
    zeichnen(leinwand, n, stift, linienart, farbe, schraffur, mitrand, randfarbe, transparenz);
  } catch (...) {
    // A shape that fails is left unfinished.
  }
  // Reached after a failure too; a textured shape without an edge would otherwise leave the clear
  // pen behind.
  leinwand.setPenStyle(platform::PenStyle::Solid);
}

// Turns clockwise: row y becomes column h - 1 - y. In a picture 3 wide and 2 high, pixel (0, 0)
// moves to (1, 0) and (2, 1) to (0, 2).
void bitmapdrehen90(Image& bild) {
  const int32_t b = bild.width(), h = bild.height();
  Image neu(h, b);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* q = bild.scanLine(y);
    for (int32_t x = 0; x < b; ++x) {
      uint8_t* z = neu.scanLine(x) + 3 * (h - 1 - y);
      z[0] = q[3 * x];
      z[1] = q[3 * x + 1];
      z[2] = q[3 * x + 2];
    }
  }
  // Width and height are now exchanged, and row pointers taken from the picture earlier must not
  // be used any more.
  bild = std::move(neu);
}

}  // namespace kv::render
