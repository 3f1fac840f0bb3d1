// Text output and measuring on the raster canvas, font handles and providers.
#include <gtest/gtest.h>

#include "canvas_testbild.h"
#include "platform/fontprovider.h"
#include "platform/rastercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

LogFont font(int32_t height, int32_t escapement = 0, int32_t weight = FW_NORMAL) {
  LogFont f;
  f.lfHeight = height;
  f.lfEscapement = escapement;
  f.lfOrientation = escapement;
  f.lfWeight = weight;
  f.lfFaceName = "Arial";
  return f;
}

TEST(CanvasText, FallbackMeasuresEveryMachineAlike) {
  Image img(10, 10);
  RasterCanvas cv(img);
  struct C {
    LogFont f;
    std::string text;
    Size extent;
  } cases[] = {
      {font(-20), "Wand", {40, 23}},             // 4 x 10, cell round(20 * 1.15)
      {font(-20, 900), "Wand", {40, 23}},        // turned fonts measure along their base line
      {font(-20, 0, FW_BOLD), "Wand", {48, 23}}, // bold: 0.6 em
      {font(30), "ab", {26, 30}},                // positive height is the cell; em = 30 / 1.15
      {font(-20), "", {0, 23}},
      {font(-20), "Größe", {50, 23}},            // code points, not bytes
      {font(-1000000000), "Wände", {2147483647, 1150000000}},  // a giant font: held at the range's end
  };
  for (const auto& c : cases) {
    cv.setFont(c.f);
    EXPECT_EQ(cv.textExtent(c.text), c.extent) << c.text;
  }
  cv.setFont(font(-20));
  EXPECT_EQ(cv.textWidth("ab"), 20);
  EXPECT_EQ(cv.textHeight("ab"), 23);
  EXPECT_EQ(cv.charAdvances("a b"), (std::vector<int32_t>{10, 10, 10}));
  FontMetrics m = cv.textMetrics();
  EXPECT_EQ(m.height, 23);
  EXPECT_EQ(m.ascent + m.descent, m.height);
  EXPECT_EQ(m.internalLeading, 3);
}

TEST(CanvasText, AlignmentPlacesTheCell) {
  struct C {
    uint32_t align;
    Box cell;  // pixels of the opaque cell, inclusive
  } cases[] = {
      {TA_LEFT | TA_TOP, {50, 40, 69, 62}},
      {TA_RIGHT | TA_TOP, {30, 40, 49, 62}},
      {TA_CENTER | TA_TOP, {40, 40, 59, 62}},
      {TA_LEFT | TA_BASELINE, {50, 22, 69, 44}},   // ascent 18 above the base line
      {TA_LEFT | TA_BOTTOM, {50, 17, 69, 39}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    Image img = filled(120, 100, clWhite);
    RasterCanvas cv(img);
    cv.setFont(font(-20));
    cv.setBkMode(BkMode::Opaque);
    cv.setBkColor(clYellow);
    cv.setTextAlign(c.align);
    cv.textOut(50, 40, "ab");
    Pixels cell = differing(filled(120, 100, clWhite), img);
    EXPECT_EQ(bounds(cell), c.cell);
    EXPECT_FALSE(ofColor(img, clBlack).empty());
  }
}

// A damaged text height: the advances of a giant font pass 32 bits, and the
// cell still ends (right) or starts (left) at the reference point.
TEST(CanvasText, GiantFontKeepsTheCellAtItsPoint) {
  for (const uint32_t align : {uint32_t(TA_RIGHT | TA_TOP), uint32_t(TA_LEFT | TA_TOP)}) {
    SCOPED_TRACE(align);
    Image img = filled(100, 20, clWhite);
    RasterCanvas cv(img);
    cv.setFont(font(-1000000000));
    cv.setBkMode(BkMode::Opaque);
    cv.setBkColor(clYellow);
    cv.setTextAlign(align);
    cv.textOut(50, 0, "Wände");
    const bool rechts = (align & TA_RIGHT) == TA_RIGHT;
    EXPECT_NE(img.pixel(rechts ? 10 : 90, 10), clWhite);
    EXPECT_EQ(img.pixel(rechts ? 90 : 10, 10), clWhite);
  }
}

TEST(CanvasText, TransparentBackgroundLeavesTheCell) {
  Image img = filled(60, 40, clWhite);
  RasterCanvas cv(img);
  cv.setFont(font(-20));
  cv.setBkMode(BkMode::Transparent);
  cv.setTextColor(clRed);
  cv.textOut(5, 5, "x");
  Pixels d = differing(filled(60, 40, clWhite), img);
  EXPECT_FALSE(d.empty());
  EXPECT_EQ(ofColor(img, clRed), d);  // nothing but the glyph
}

TEST(CanvasText, EscapementTurnsTheBaseLine) {
  // 90 degrees: the text runs upwards from the reference point, the cell lies to its right
  Image img = filled(100, 100, clWhite);
  RasterCanvas cv(img);
  cv.setFont(font(-20, 900));
  cv.setBkColor(clYellow);
  cv.setBkMode(BkMode::Opaque);
  cv.textOut(40, 80, "abc");
  Box b = bounds(differing(filled(100, 100, clWhite), img));
  EXPECT_EQ(b, (Box{40, 50, 62, 79}));
  // 180 degrees: to the left, upside down
  Image img2 = filled(100, 100, clWhite);
  RasterCanvas cv2(img2);
  cv2.setFont(font(-20, 1800));
  cv2.setBkMode(BkMode::Opaque);
  cv2.setBkColor(clYellow);
  cv2.textOut(80, 60, "abc");
  EXPECT_EQ(bounds(differing(filled(100, 100, clWhite), img2)), (Box{50, 37, 79, 59}));
}

TEST(CanvasText, CharacterAdvancesPlaceEachGlyph) {
  Image a = filled(120, 40, clWhite), b = a;
  RasterCanvas ca(a), cb(b);
  for (RasterCanvas* c : {&ca, &cb}) {
    c->setFont(font(-20));
    c->setBkMode(BkMode::Transparent);
  }
  const int32_t dx[] = {30, 30};
  ca.extTextOut(5, 5, 0, nullptr, "ab", dx);
  cb.textOut(5, 5, "a");
  cb.textOut(35, 5, "b");
  EXPECT_EQ(a, b);
}

TEST(CanvasText, OpaqueRectangleAndClippingOfExtTextOut) {
  Image img = filled(80, 40, clWhite);
  RasterCanvas cv(img);
  cv.setFont(font(-20));
  cv.setBkMode(BkMode::Transparent);
  cv.setBkColor(clYellow);
  Rect r{0, 0, 12, 30};
  cv.extTextOut(5, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "abc", nullptr);
  Pixels d = differing(filled(80, 40, clWhite), img);
  EXPECT_EQ(bounds(d), (Box{0, 0, 11, 29}));
  EXPECT_FALSE(ofColor(img, clBlack).empty());
}

TEST(CanvasText, TextIgnoresThePenMode) {
  Image a = filled(60, 40, clWhite), b = a;
  RasterCanvas ca(a), cb(b);
  cb.setPenMode(PenMode::Xor);
  for (RasterCanvas* c : {&ca, &cb}) {
    c->setFont(font(-20));
    c->textOut(5, 5, "k");
  }
  EXPECT_EQ(a, b);
}

TEST(CanvasText, UnderlineAndStrikeOutAddBars) {
  Image plain = filled(60, 40, clWhite), deco = plain;
  RasterCanvas cp(plain), cd(deco);
  cp.setBkMode(BkMode::Transparent);
  cd.setBkMode(BkMode::Transparent);
  cp.setFont(font(-20));
  LogFont f = font(-20);
  f.lfUnderline = 1;
  f.lfStrikeOut = 1;
  cd.setFont(f);
  cp.textOut(5, 5, "  ");  // blanks have no glyphs
  cd.textOut(5, 5, "  ");
  EXPECT_TRUE(ofColor(plain, clBlack).empty());
  Pixels bars = ofColor(deco, clBlack);
  EXPECT_EQ(bounds(bars).left, 5);
  EXPECT_EQ(bounds(bars).right, 24);
}

TEST(CanvasText, FontHandlesSelectAndDelete) {
  Image img(4, 4);
  RasterCanvas cv(img);
  EXPECT_EQ(cv.font().lfFaceName, "MS Sans Serif");
  FontHandle h = createFontIndirect(font(-30, 450));
  FontHandle old = cv.selectFont(h);
  EXPECT_EQ(old, stockFont());
  EXPECT_EQ(cv.font().lfHeight, -30);
  EXPECT_EQ(cv.font().lfEscapement, 450);
  EXPECT_EQ(cv.selectFont(old), h);
  EXPECT_TRUE(deleteFont(h));
  EXPECT_FALSE(deleteFont(h));
  EXPECT_FALSE(deleteFont(stockFont()));
  EXPECT_EQ(cv.selectFont(h), 0u);  // deleted: nothing selected
  EXPECT_EQ(cv.font().lfFaceName, "MS Sans Serif");
}

// A provider plugged in later serves every canvas.
class WideProvider : public FallbackFontProvider {
 public:
  double advance(const LogFont&, char32_t) override { return 7.4; }
};

TEST(CanvasText, InstalledProviderServesMeasuringAndDrawing) {
  setFontProvider(std::make_shared<WideProvider>());
  Image img(4, 4);
  RasterCanvas cv(img);
  EXPECT_EQ(cv.textWidth("abc"), 21);  // each advance rounded
  setFontProvider(nullptr);
  EXPECT_EQ(cv.textWidth("abc"), 18);  // the stock font, em 11: round(5.5) each
}

TEST(CanvasText, Utf8DecodingKeepsInvalidBytes) {
  EXPECT_EQ(utf8ToCodePoints("a\xC3\xA4z"), (std::u32string{U'a', U'ä', U'z'}));
  EXPECT_EQ(utf8ToCodePoints("\xE4x"), (std::u32string{0xE4, U'x'}));
  EXPECT_EQ(utf8ToCodePoints("\xF0\x9F\x98\x80"), (std::u32string{0x1F600}));
  EXPECT_EQ(utf8ToCodePoints("\xC0\x80").size(), 2u);  // overlong: two bytes kept
}

}  // namespace
