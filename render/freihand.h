#pragma once
// The special strokes handed over by the line and arc renderers: freehand
// strokes (styles 10, 41, 42), slightly wavy as if drawn by hand, and rows of
// round dots filled with a small pattern bitmap (style 11).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/canvas.h"
#include "platform/image.h"

namespace kv::render {

// The settings of the freehand options form. The form installs its accessors
// when it is created; until then the form's defaults apply (deflection 3 %,
// 8 deflections, overhang 3 mm absolute).
struct Tfreihand_form {
  std::function<double()> auslenkungsfaktorabfrage;
  std::function<double()> auslenkungenabfrage;
  std::function<double()> ueberstandabfrage;
  std::function<uint8_t()> ueberstandrelativabfrage;

  double auslenkungsfaktor() const { return auslenkungsfaktorabfrage ? auslenkungsfaktorabfrage() : 3.0; }
  double auslenkungen() const { return auslenkungenabfrage ? auslenkungenabfrage() : 8.0; }
  double ueberstand() const { return ueberstandabfrage ? ueberstandabfrage() : 3.0; }
  uint8_t ueberstandrelativ() const { return ueberstandrelativabfrage ? ueberstandrelativabfrage() : 0; }
};
inline Tfreihand_form freihand_form;

// Seed of the random generator of each freehand stroke; unset: from the clock,
// so that every drawing of a stroke differs.
inline std::function<uint32_t()> freihandstartwert;

// The seed of a page drawn in several strips or bands (the PDF export and
// printing in bands set it for each page and clear it after): while set, each stroke takes its
// generator from it, from the entry being drawn and from how many freehand
// strokes that entry drew before, so that every strip and band of the page
// draws the stroke alike, as the page drawn at once. Unset: each stroke
// from freihandstartwert or the clock.
inline std::optional<uint32_t> Freihandseitenwert;
// The entry the render pass draws and the freehand strokes it drew so far;
// the pass sets the entry (and clears the count) before each entry.
inline int32_t Freihandeintrag = 0;
inline int32_t Freihandstriche = 0;
// A seed for a page: from freihandstartwert when set, else from the clock.
uint32_t freihandseitenstartwert();

// Freehand segment P1-P2 (pixels) in `farbe` with the pen, through the curve renderer.
// Leaves the first 32 points of the point buffer and Punktanzahl as it found them.
void freihandliniezeichnen(platform::Canvas& leinwand, int16_t stift, double x1, double y1, double x2, double y2,
                           int16_t linienart, int32_t farbe);

// How far (pixels) a freehand segment of `laenge` pixels runs past each of
// its ends: 5 or 10 mm for the styles 41 and 42, else the freehand settings'
// overhang (a share of the length or millimetres); 0 where that is no number.
// zr: drawing units per pixel.
double freihandueberstand(int16_t linienart, double laenge, double zr);

// The points of a freehand segment into Punktx/Punkty from 1; returns their
// count. zr: drawing units per pixel (for the overhang in mm).
int32_t freihandlinienpunkte(double x1, double y1, double x2, double y2, int16_t linienart, double zr);

// Freehand arc of the ellipse (rx, ry) about (mx, my) turned by `drehung`,
// from `startwinkel` to `endwinkel` (parameter angles, degrees). Leaves its
// points in the point buffer (Punktanzahl).
void freihandbogenzeichnen(platform::Canvas& leinwand, int16_t stift, int32_t farbe, int16_t linienart,
                           float drehung, float endwinkel, float startwinkel, double ry, double rx, double mx,
                           double my);

// Row of pattern dots of diameter `punktgroesse` (at least 2) from P1 to P2,
// each overlapping the one before by half.
void musterpunktliniezeichnen(platform::Canvas& leinwand, int32_t punktgroesse, double x1, double y1, double x2,
                              double y2);

// Pattern dots of size `punktgroesse` along the ellipse arc (as freihandbogenzeichnen).
void musterpunktbogenzeichnen(platform::Canvas& leinwand, int32_t punktgroesse, int16_t linienart, float drehung,
                              float endwinkel, float startwinkel, double ry, double rx, double mx, double my);

// The 8 x 8 pattern bitmap of the dots.
std::shared_ptr<const platform::Image> musterpunktbitmap();

}  // namespace kv::render
