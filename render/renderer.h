#pragma once
// The renderer: draws a range of store entries onto any canvas. The state of
// the render pass below is set by objektbereichzeichnen and read by the
// element renderers. Every element renderer is declared here under its own
// name; each is implemented in its own file (linienrenderer.cpp,
// bogenrenderer.cpp, kurvenrenderer.cpp, fuellung.cpp, verlaufrenderer.cpp,
// textrenderer.cpp, bemassungsrenderer.cpp ...). Their own headers may
// repeat these declarations, but with exactly these parameter types.
//
// Coordinates handed to element renderers are target pixels:
// pixel = (world - origin) / zoom, not rounded; lengths are divided by zoom.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "core/sichtbarkeit.h"

namespace kv::render {

// ---------------------------------------------------------------- pass state
// (Bildaufbauzoom, Bildaufbaubreite, Bildaufbauhoehe, Gruppentiefe and
// Gruppesichtbar are in sichtbarkeit.h, which the visibility test reads.)

// Pen widths in pixels of the last render, by pen number 0..255: 0 the guide
// line pen, 1..24 the pens, 101..199 the band pens (scaled by Massstab).
// Other entries keep their values.
inline std::array<int32_t, 256> Stiftpixelbreite{};

// The work bitmap of the pass (a 24-bit bitmap sized by the target, see
// arbeitsbitmapgroesse) with a canvas on it; the fill renderer draws
// transparent fills through it. Null when the pass made none.
struct Arbeitsbitmap {
  platform::Image bild;
  platform::RasterCanvas leinwand{bild};
  Arbeitsbitmap(int32_t breite, int32_t hoehe) : bild(breite, hoehe) {}
};
inline std::unique_ptr<Arbeitsbitmap> Transparenzbitmap;
// The largest work bitmap the running pass may make (see
// arbeitsbitmapgroesse); 0 x 0 outside a pass and in a pass that makes none.
inline platform::Size Arbeitsbitmapgrenze{0, 0};
// The first row of the running pass's target (a band of a page holds the
// page's rows from there on); the work bitmap holds the same rows.
inline int32_t Arbeitsbitmapoben = 0;
// The page the running pass's target holds a band of (a raster canvas with
// fewer rows than the pass's clip height, or rows from below the page's
// top): its pixels from (0, 0) to the clip size. Empty when the target is
// no band, and outside a pass.
inline platform::Rect Bandseite{};
// A band of a page drawn as a target of its own, from an origin of its own
// (the bands of the PDF export and of printing): set by the caller around the band's
// objektbereichzeichnen. The page's top lies `oben` pixels above the
// target's first row (not rounded), the target's first row is placed at the
// page's row `zeile`, and the page is `breite` x `hoehe` pixels. Hatches
// are laid out from the page's corner and cut to outlines clipped to the
// page, pattern tiles (textures, pattern dots) and guide lines run from the
// page's corner and edges, so that each band continues the band above as
// the page drawn at once would. hoehe 0: the target is the page (or holds
// the page's rows, see Bandseite).
struct Seitenbandlage {
  double oben = 0;
  int32_t zeile = 0;
  int32_t breite = 0, hoehe = 0;
};
inline Seitenbandlage Seitenband{};
// A pattern brush's tile as the page lays it: in a band of Seitenband the
// tile's rows turned so that the band's first row continues the page's
// tiling at its row; the tile itself otherwise.
std::shared_ptr<const platform::Image> seitenkachel(std::shared_ptr<const platform::Image> kachel);
// The page of the running pass in target pixels: the band's page when
// Seitenband is set, else the target (0, 0) to (Bildaufbaubreite,
// Bildaufbauhoehe).
struct Seitenflaeche {
  double links, oben, rechts, unten;
};
Seitenflaeche seitenflaeche();
// One page drawn in several strips or bands, for as long as it lives: the
// page's freehand strokes take their wobble from one seed (Freihandseitenwert),
// alike in every strip and band; at its end the seed and Seitenband are
// cleared.
struct Seitenzeichnung {
  Seitenzeichnung();
  ~Seitenzeichnung();
  Seitenzeichnung(const Seitenzeichnung&) = delete;
  Seitenzeichnung& operator=(const Seitenzeichnung&) = delete;
};
// The pass's work bitmap, made on the first transparent object and sized to
// what it needs: at least breite x hoehe pixels, but never beyond
// Arbeitsbitmapgrenze; a later object that needs more gets a larger one (its
// contents are not kept). breite and hoehe count from the target's top left
// corner: the bitmap's canvas draws in the target's coordinates, its first
// row at Arbeitsbitmapoben. Outside a pass: Transparenzbitmap as it is.
Arbeitsbitmap* arbeitsbitmapholen(int32_t breite, int32_t hoehe);

// Per entry, set by the dispatch before it calls the element renderer:
inline uint16_t Texturnummer = 0;    // texture of the closed shape (0 none); with
                                     // global::Texturdrehung and global::Texturskalierung
inline uint8_t Textplanteil = 0;     // layer of the text being drawn
inline uint8_t Textfolie = 0;        // its sub-layer
inline double Textpositionx = 0;     // its world position
inline double Textpositiony = 0;

// Macro paint block: when greater than 1 it replaces the first entry of a
// render (set by the macro command BEGINPAINT, cleared by ENDPAINT).
inline int32_t Makrozeichenstart = 0;

// ---------------------------------------------------------------- entry

// Draws entries erster..letzter in ascending order onto `leinwand`, world
// (ursprungx, ursprungy) at pixel (0, 0), `zoom` drawing units per pixel.
// clipbreite/cliphoehe: size of the target; links..unten: the visible window
// for culling; planmassstab: scale for layers without a scale of their own.
// Each entry draws inside its own guard: an entry that throws is skipped.
void objektbereichzeichnen(platform::Canvas& leinwand, int32_t erster, int32_t letzter, int32_t ursprungx,
                           int32_t ursprungy, int32_t clipbreite, int32_t cliphoehe, int32_t links, int32_t oben,
                           int32_t rechts, int32_t unten, double zoom, double planmassstab);

// Pieces of the pass, also used on their own:
// Fills Stiftpixelbreite for `zoom` (pens 0, 1..24 and 101..199).
void stiftpixelbreitenfuellen(double zoom);
// The visibility role of a canvas.
core::Leinwandrolle leinwandrolle(const platform::Canvas& leinwand);
// The target is the back buffer or the drawing area.
bool bildschirmleinwand(const platform::Canvas& leinwand);
// Size of the work bitmap for this target.
platform::Size arbeitsbitmapgroesse(const platform::Canvas& leinwand);
// The target's pixels in the coordinates it is drawn in: a raster canvas
// holding a band of a page covers the page's rows from the band's first row.
platform::Rect zielpixel(const platform::Canvas& leinwand);
// Applies a layer's unit byte (Planteileinheit) to the display-unit settings
// of dimensions (Masseinheit, Einheitenfaktor, Einheitentext, Masszahlformat,
// Einheitanzeigen) and sets Planteileinheitaktiv; 0 changes nothing.
void planteileinheitanwenden(uint8_t einheitbyte);

// ---------------------------------------------------------------- element renderers
// All coordinates in target pixels (f64, not rounded).

// Lines (line renderer).
void linienzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                    int16_t linienart, int32_t farbe);
// Line ends and marker glyphs.
void linienendenzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                         uint8_t anfangsbyte, uint8_t endbyte, int32_t farbe);

// Arcs, circles, ellipses: centre, radii, start and end angle (end > start;
// 0..360 full), rotation in degrees.
void bogenzeichnen(platform::Canvas& leinwand, int16_t stift, double mx, double my, double rx, double ry,
                   float startwinkel, float endwinkel, float drehung, int16_t linienart, int32_t farbe,
                   const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz);

// Curves over the point buffer Punktx/Punkty 1..n (core/kurven.h).
void kurvezeichnen(platform::Canvas& leinwand, int32_t n, int32_t ordnung, int16_t stift, int16_t linienart,
                   int32_t farbe, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
                   uint8_t transparenz, uint8_t kurvenart);
void splinezeichnen(platform::Canvas& leinwand, int32_t n, int32_t ordnung, int16_t stift, int16_t linienart,
                    int32_t farbe, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
                    uint8_t transparenz, uint8_t kurvenart);
void bezierzeichnen(platform::Canvas& leinwand, int16_t stift, double x1, double y1, double x2, double y2,
                    double x3, double y3, double x4, double y4, int16_t linienart, int32_t farbe,
                    const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz);

// Fill, hatch, texture and transparency of the closed polygon Punktx/Punkty 1..n.
void flaecheschraffieren(platform::Canvas& leinwand, uint16_t n, int16_t stift, int16_t linienart, int32_t farbe,
                         const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz);

// Gradients over the point buffer (n points; p points of the second polygon).
void verlauflinear(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
void verlaufrechteck(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
void verlaufpolygon(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
void verlaufspline(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
void verlaufradial(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
void verlaufzweipolygone(platform::Canvas& leinwand, uint16_t n, uint16_t p, int32_t farbe1, int32_t farbe2);
void verlauftransparentzeichnen(platform::Canvas& leinwand, uint8_t art, uint16_t n, uint16_t p, int32_t farbe1,
                                int32_t farbe2, uint8_t transparenz);

// Texts: lines in global::Textzeilen/Textformate; frame corners 1..4.
void textzeichnen(platform::Canvas& leinwand, uint8_t zeilenanzahl, double posx, double posy, double x1, double y1,
                  double x2, double y2, double x3, double y3, double x4, double y4, double breite,
                  uint8_t ausrichtung, const std::string& schriftname, float hoehe, float winkel,
                  int32_t textfarbe, int32_t hintergrundfarbe, uint8_t verlaufsbyte);
// A window of the canvas in pixels (left, top, right, bottom).
struct Fensterkasten {
  double links = 0, oben = 0, rechts = 0, unten = 0;
};
// The same, drawn only when what its lines draw (laid out as drawn, after a
// title-block placeholder is put in) reaches into `fenster`; the canvas is
// not touched otherwise. With nullptr always drawn.
void textzeichnen(platform::Canvas& leinwand, uint8_t zeilenanzahl, double posx, double posy, double x1, double y1,
                  double x2, double y2, double x3, double y3, double x4, double y4, double breite,
                  uint8_t ausrichtung, const std::string& schriftname, float hoehe, float winkel,
                  int32_t textfarbe, int32_t hintergrundfarbe, uint8_t verlaufsbyte, const Fensterkasten* fenster);

// Dimensions (points P1..P4 in pixels; for type 10 P4 is a length in pixels).
void bemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                       double zoom);
void masspfeilzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                       double zoom);
void winkelbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                             double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                             double zoom);
void bogenlaengenbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2,
                                   double y2, double x3, double y3, double x4, double y4, uint8_t stift,
                                   int32_t farbe, double massstab, double zoom);
void kotenbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                            double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                            double massstab, double zoom);
void winkelbemassungzeichnen2(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                              double zoom);

// Placed pictures (bitmaps, fills, rotated metafiles).
// True when the parallelogram P1..P4 lies wholly left, right, above or below
// the window (strict comparisons).
bool bildaussen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1, double x2,
                double y2, double x3, double y3, double x4, double y4);
// Maps `bild` onto the parallelogram P1 (top left), P2 (top right), P3
// (bottom left) of entry i; `maskeaktiv` 1: pixels of `transparentfarbe`
// stay out.
void bitmapplatzieren(platform::Canvas& leinwand, int32_t i, double x1, double y1, double x2, double y2, double x3,
                      double y3, platform::Image& bild, uint8_t maskeaktiv, int32_t transparentfarbe);
// Recolours a bitmap in place as a one-colour ramp of its luminance
// (77 R + 151 G + 28 B) / 256: modus 0 red, 1 green, 2 blue, 3 grey.
void bitmapeinfarbig(platform::Image& bild, uint8_t modus);

}  // namespace kv::render
