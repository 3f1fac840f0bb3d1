/*
 * Paints the small list pictures, each on a fresh white image of fixed size. A shared helper fills
 * the ground and hands back a one-pixel pen, which the caller must set on the canvas itself before
 * it draws its line.
 */
#include "properties/linestyles/linienendenbild.h"

#include <algorithm>

#include "platform/rastercanvas.h"
#include "render/linienenden.h"

namespace kv::properties {

namespace {

// A white picture with a pen of one pixel in the colour, drawn over it.
platform::Pen weissgrund(platform::RasterCanvas& leinwand, int32_t breite, int32_t hoehe, int32_t farbe) {
  // The fill takes the brush, so style and colour are set first; the pen is only returned, which
  // lets hilfsstilbild change its dash style before use.
  leinwand.setBrushStyle(platform::BrushStyle::Solid);
  leinwand.setBrushColor(platform::clWhite);
  leinwand.fillRect(platform::Rect{0, 0, breite, hoehe});
  platform::Pen stift = leinwand.pen();
  stift.color = platform::Color(uint32_t(farbe));
  stift.width = 1;
  stift.mode = platform::PenMode::Copy;
  stift.style = platform::PenStyle::Solid;
  return stift;
}

}  // namespace

platform::Image linienendenbild(int32_t eintrag, bool anfang) {
  const int32_t breite = Linienendenbildbreite, hoehe = Linienendenbildhoehe;
  platform::Image bild(breite, hoehe);
  platform::RasterCanvas leinwand(bild);
  leinwand.setPen(weissgrund(leinwand, breite, hoehe, 0));
  const int32_t links = 10, rechts = breite - 10, mitte = hoehe / 2;
  leinwand.moveTo(links, mitte);
  leinwand.lineTo(rechts, mitte);
  // at twice the normal size (size class 128), legible in the list
  const uint8_t art = uint8_t(std::clamp(eintrag, 0, 19) + 128);
  // Entry 3 gives 3 + 128 = 131 at the chosen end and 0 at the other; an entry of 25 is held at
  // 19.
  if (eintrag > 0)
    render::linienendenzeichnen(leinwand, 0, links, mitte, rechts, mitte, anfang ? art : 0, anfang ? 0 : art, 0);
  return bild;
}

platform::Image hilfsstilbild(int32_t eintrag, int32_t farbe) {
  const int32_t breite = Hilfsstilbildbreite, hoehe = Linienendenbildhoehe;
  platform::Image bild(breite, hoehe);
  platform::RasterCanvas leinwand(bild);
  platform::Pen stift = weissgrund(leinwand, breite, hoehe, farbe);
  // The clamp keeps the cast within styles 0 to 4.
  stift.style = platform::PenStyle(std::clamp(eintrag, 0, 4));
  leinwand.setPen(stift);
  leinwand.moveTo(5, 7);
  leinwand.lineTo(70, 7);
  return bild;
}

}  // namespace kv::properties
