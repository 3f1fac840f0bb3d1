#pragma once
// Whether an entry is drawn on a canvas at all, and the coarse window tests
// that skip objects lying wholly outside the clip window.
#include <array>
#include <cstdint>
#include <string>

namespace kv::core {

struct tliniendaten;

// What a canvas is, as far as the visibility test cares. The caller names the
// canvas it draws on.
enum class Leinwandrolle : uint8_t {
  sonstige,        // paint boxes, previews, metafiles and every other canvas
  Zeichenflaeche,  // the drawing area's own canvas
  Zeichenpuffer,   // the drawing area's off-screen bitmap (back buffer)
  Symbolvorschau,  // the bitmap of the symbol preview image
  Drucker,         // the printer's canvas
  Druckband,       // the bitmap into which print-outs are rendered as bands
};

// The visibility bar's fifteen buttons, in the order their states are kept
// in the settings ("SichtbarButtons", "Button0" .. "Button14"): rulers, grid,
// guide lines, fills, hatches, texts, dimensions, pictures, pen widths and
// colours, gradients, textures, symbol details, edited dimensions, marker
// points, line styles. A button without a stored state is down.
inline constexpr size_t Sichtbarknopfzahl = 15;
using Sichtbarknoepfe = std::array<uint8_t, Sichtbarknopfzahl>;
inline constexpr Sichtbarknoepfe Sichtbarknoepfevorgabe = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The display switches as the start-up sets them from the visibility bar's
// buttons (1 down): lines always drawn, every other switch from its button;
// symbol details and edited dimensions keep what the settings reader gave
// them. The main window's start and every drawing without it (the fuzz
// targets) take the switches from here.
void anzeigeschalternachknoepfen(const Sichtbarknoepfe& knoepfe);

// The drawing modes the start-up sets whatever the settings hold: Bézier
// curves and splines shown (`Polygonanzeige`), curves drawn in their whole
// segments (`Kurvensegmentmodus` 1; a freehand stroke switches to the faster
// mode while it draws and back). The settings reader at start-up and every
// drawing without it (the fuzz targets) take them from here.
void zeichenmodivorgeben();

// State of the render pass, set by objektbereichzeichnen at its start.
inline double Bildaufbauzoom = 0;     // drawing units per target pixel
inline int32_t Bildaufbaubreite = 0;  // size of the render target in pixels
inline int32_t Bildaufbauhoehe = 0;
inline int32_t Gruppentiefe = 0;      // group brackets met so far in the pass
inline uint8_t Gruppesichtbar = 0;    // the outermost group being passed is drawn

// 1 when entry i is drawn on the canvas, else 0. Writes the entry's layer to
// `ebene` whenever it reads it; Objektfolie and Objektlinienstil receive the
// sub-layer and line style when those are read. Keeps the group state of the
// pass (Gruppentiefe, Gruppesichtbar) up to date at group brackets.
uint8_t objektsichtbar(int32_t i, Leinwandrolle leinwand, uint8_t& ebene);

// What objektsichtbar decides alike for every entry of a render pass, fixed
// by sichtregelnfestlegen at the pass's start and again whenever something
// outside the pass may have run (the settings may have changed meanwhile).
struct Sichtregeln {
  Leinwandrolle leinwand = Leinwandrolle::sonstige;
  // No mode decides by marks alone, by the layer of a metafile export or by
  // a running structural module: liniesichtbar may be taken.
  bool linienweg = false;
  bool hilfslinienfrei = false;  // a guide line passes the layer stage
  std::array<uint8_t, 256> ebene{};  // the layer stage of an entry that is no guide line
};
void sichtregelnfestlegen(Sichtregeln& regeln, Leinwandrolle leinwand);

// objektsichtbar of a line entry (kinds 1, 11, 12) whose record `satz` the
// caller has read, under rules with linienweg set: the same result, the
// same globals written.
uint8_t liniesichtbar(int32_t i, const tliniendaten& satz, const Sichtregeln& regeln, uint8_t& ebene);

// Window tests in target pixels against the clip rectangle L, T, R, B. They
// may report an object that misses the window as visible, never the reverse;
// an object touching an edge counts as visible.
inline bool boxsichtbar(int32_t l, int32_t t, double x1, double y1, double x2, double y2, int32_t r, int32_t b) {
  if (x1 < l && x2 < l) return false;
  if (x1 > r && x2 > r) return false;
  if (y1 < t && y2 < t) return false;
  if (y1 > b && y2 > b) return false;
  return true;
}
bool gruppenboxsichtbar(int32_t l, int32_t t, double x1, double y1, double x2, double y2, int32_t r, int32_t b);
bool kreissichtbar(int32_t l, int32_t t, double cx, double cy, double rx, double ry, int32_t r, int32_t b);
// Over points 1..n of the point buffer Punktx/Punkty (already in pixels).
bool polygonsichtbar(int32_t n, int32_t l, int32_t t, int32_t r, int32_t b);
bool bezierboxsichtbar(int32_t l, int32_t t, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, int32_t r, int32_t b);

// Whether the fill of a closed shape with this line style and hatch name is drawn.
bool fuellungsichtbar(int16_t linienart, const std::string& schraffur);

}  // namespace kv::core
