#pragma once
// The pixel operations of the bitmap menu and of "Farben bearbeiten". Each
// runs in the frame of raster/bitmaprahmen.h: the single-bitmap operations on
// markierteBitmap, the colour operations on every marked entry. One undo step
// covers a whole command; an abort in the progress window changes nothing.
//
// The display recolourings of marked bitmaps and of bitmaps on inactive layers
// (bitmapeinfarbig, bitmapgrau) belong to the renderer (render/).
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/image.h"

namespace kv::raster {

// Luminance (77 R + 151 G + 28 B) div 256.
inline uint8_t luminanz(uint8_t r, uint8_t g, uint8_t b) { return uint8_t((77 * r + 151 * g + 28 * b) >> 8); }

// ---- On markierteBitmap ----
void bitmapgraustufen();       // R, G, B := luminance
void bitmapinvertieren();      // each byte 255 - v
void bitmapstufenreduzieren(); // each byte to 0, 16, 32 ... 240, 255
void bitmapeinzelpixel();      // a pixel alone in a uniform surrounding takes its colour
void bitmapumrisse();          // the inside of one-coloured areas becomes white
// The mask's opacity changed by d (0..255 scale); fully transparent mask
// pixels stay so, no other pixel reaches 0. d = 255 makes all others opaque.
void bitmapalphatransparenz(double d);
// A transparent-to-opaque ramp of width n pixels along the mask's edge.
void bitmapweicherrand(int32_t n);
// The image resampled to n percent of its pixels (the placement stays).
void bitmapaufloesungreduzieren(int32_t n);

// ---- On every marked entry ----
// Hue (degrees), lightness and saturation (0..255 scale) deltas.
void bitmapfarbenhls(double dH, double dL, double dS);
// Contrast step x: k = 1 + x / 100 about the middle value 128.
void bitmapkontrast(double x);
// Red, green and blue deltas.
void bitmapfarbenrgb(double dR, double dG, double dB);

// ---- One colour value (RGB, red in the low byte), changed in place ----
void farbehlsaendern(int32_t& farbe, double dH, double dL, double dS);
void farbergbaendern(int32_t& farbe, double dR, double dG, double dB);

// ---- The arithmetic, on one image (the frame's row functions use these) ----
using Bytetabelle = std::array<uint8_t, 256>;
Bytetabelle stufentabelle();
Bytetabelle kontrasttabelle(double x);
// byte v := nearest(v + d), the sum first limited to 0..255
Bytetabelle verschiebungstabelle(double d);
void zeilegraustufen(uint8_t* zeile, int32_t breite);
void zeileinvertieren(uint8_t* zeile, int32_t breite);
void zeiletabelle(uint8_t* zeile, int32_t breite, const Bytetabelle& t);  // every byte
void zeilergb(uint8_t* zeile, int32_t breite, const Bytetabelle& rot, const Bytetabelle& gruen,
              const Bytetabelle& blau);
void zeilehls(uint8_t* zeile, int32_t breite, double dH, double dL, double dS);
// Mask row: every pixel but (0, 0, 0) gets nearest(v + d), the sum limited to 1..255.
void zeilealpha(uint8_t* zeile, int32_t breite, double d);
// Neighbourhood rows: read `bild`, write `kopie` (same size), 1 <= y <= h - 2.
void zeileeinzelpixel(const platform::Image& bild, platform::Image& kopie, int32_t y);
void zeileumrisse(const platform::Image& bild, platform::Image& kopie, int32_t y);
// The soft-edge rings drawn into the mask; false (mask unchanged) when the
// width comes out as 0.
bool weicherrandzeichnen(platform::Image& maske, int32_t n);
// Plain stretch copy (nearest pixel) to breite x hoehe.
platform::Image gestreckt(const platform::Image& bild, int32_t breite, int32_t hoehe);
// The reduced size: nearest(w / 100 n) x nearest(h / 100 n), at least 1 x 1.
void reduziertegroesse(int32_t w, int32_t h, int32_t n, int32_t& breite, int32_t& hoehe);

}  // namespace kv::raster
