#pragma once
// Inside of closed shapes: plain fill, texture tile, transparent fill blended
// into the target, or hatch, each with an optional border.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/image.h"
#include "render/schraffur.h"

namespace kv::global {
// The hatch definitions were edited: the fill reloads its hatch once.
inline uint8_t Schraffuraenderung = 0;
}  // namespace kv::global

namespace kv::render {

// Marks the pixels of the work bitmap that a transparent fill leaves alone.
constexpr int32_t Transparenzmarkierfarbe = 0xFD02FE;  // RGB(254, 2, 253)

// The loaded texture pictures; texture k (from 1) is element k - 1.
inline std::vector<std::shared_ptr<const platform::Image>> Texturliste;

// The fill's own hatch definition, created on first use.
TMBSchraffur& schraffurobjekt();

// Paints the closed polygon Punktx/Punkty 1..n (pixels, last point = first):
// style > 0 outline only; style <= 0 filled (texture Texturnummer, plain or
// transparent), style < 0 with a hatch name hatched; mitrand 1 adds the
// border in randfarbe. transparenz: 0 and 255 opaque, else the weight of the
// colour out of 255. The point buffer may be left clipped to the target.
void flaecheschraffieren(platform::Canvas& leinwand, uint16_t n, int16_t stift, int16_t linienart, int32_t farbe,
                         const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz);

// Turns a picture by 90 degrees clockwise: pixel (x, y) goes to (height - 1 - y, x).
void bitmapdrehen90(platform::Image& bild);

}  // namespace kv::render
