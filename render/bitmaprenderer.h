#pragma once
// Placed pictures: bitmaps, bitmap fills and turned metafiles mapped onto the
// parallelogram P1 (top left), P2 (end of the first row), P3 (start of the
// last row) of target pixels, on screens, bitmaps, metafiles and printers.
// bildaussen and bitmapplatzieren are declared in render/renderer.h.
#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "platform/image.h"
#include "render/drucken.h"  // Rasterdruck
#include "render/renderer.h"

namespace kv::render {

// Key colour of turned bitmaps on screens and bitmaps (RGB 137, 129, 253).
constexpr platform::Color Drehschluesselfarbe = 0x00FD8189;
// Most bytes the work bitmap of a turned bitmap may take (3 bytes a pixel).
constexpr int64_t Drehbitmapbudget = 7168000;
// Printers that cannot take bitmaps beyond 64 KB get tiles of this size.
constexpr int32_t Druckkachel = 128;

// Warning when the work bitmap of a turned bitmap cannot be made.
extern const char* const Drehspeichermeldung;

// Whether the printer behind a canvas takes bitmaps beyond 64 KB in one
// piece (raster capability RC_BITMAP64). Null: it does.
inline std::function<bool(const platform::Canvas&)> druckerbitmap64;
// Whether the main window's menu item "Umwandeln in Graustufen" is enabled
// (bitmap editing is possible). Null: disabled.
inline std::function<bool()> graustufenumwandlungaktiv;
// The preview image of the bitmap information dialog while it is shown
// (Bitmapvorschauaktiv); null otherwise.
inline platform::Image* Bitmapinfovorschau = nullptr;

// Greys a 24-bit bitmap in place: luminance (77 R + 151 G + 28 B) / 256,
// halved, plus 127 in every channel.
void bitmapgrau(platform::Image& bild);

// Scale s = 1.0, 1.1, 1.2 ... of the work bitmap of a turned bitmap whose
// corners' box is breite x hoehe pixels: the first at which
// (breite / s) x (hoehe / s) x 3 bytes fit Drehbitmapbudget.
double drehmassstab(double breite, double hoehe);

// Blends `bild` into the target with the alpha values of the red channel of
// `maske` (0 transparent .. 255 opaque); image row r goes to target row y + r.
// On the back buffer, the overview buffer and the print band (and the bitmap
// information preview) the rows are written directly, column x + c + 1 when
// x > 0 and x + c otherwise; on other canvases pixel by pixel at x + c.
void bitmaptransparentzeichnen(platform::Canvas& leinwand, int32_t x, const platform::Image& maske,
                               const platform::Image& bild, int32_t y);

// Prints `bild` stretched into (links, oben)-(rechts, unten) of the printer's
// canvas: stretched drawing when the print settings ask for it
// (Stretchdruck0 without, Stretchdruck1 with Rasterdruck), otherwise a
// device-independent transfer with source copy.
void bitmapdrucken(platform::Canvas& drucker, const platform::Image& bild, int32_t links, int32_t oben, int32_t rechts,
                   int32_t unten);

}  // namespace kv::render
