// Colour records, line weights, raster tiles, paper and plot scale.
#include <gtest/gtest.h>

#include "cad/entities/base/kxgraphics.h"
#include "platform/image.h"
#include "platform/metafile.h"

namespace c4_graphics {
using namespace kv::cad;

// Both converters must agree, so the inner loop runs one table through RGBToColorCAD and
// IntToColorCAD. Kind 0 holds an index, Kind 1 a true colour: 0x123457 is no palette entry and
// keeps its value, while the red of AciPalette[1] becomes index 1.
TEST(CadGraphics, ColourValuesBecomeRecords) {
  struct Fall {
    int32_t wert;
    uint8_t kind;
    int32_t value;
  };
  const int32_t rot = int32_t(AciPalette[1]);
  for (const Fall& f : {Fall{clByLayerCAD, 0, 256}, Fall{clByBlockCAD, 0, 0}, Fall{clForegroundCAD, 0, 7},
                        Fall{rot, 0, 1}, Fall{0x123457, 1, 0x123457}, Fall{int32_t(AciPalette[250]), 0, 250}})
    for (bool ueberRGB : {false, true}) {
      const TkxColorCAD c = ueberRGB ? RGBToColorCAD(f.wert) : IntToColorCAD(f.wert, nullptr);
      EXPECT_EQ(c.Kind, f.kind) << std::hex << f.wert;
      EXPECT_EQ(c.Value, f.value) << std::hex << f.wert;
    }
  // White is a palette entry, but an RGB white stays a true colour.
  EXPECT_EQ(RGBToColorCAD(0xFFFFFF).Kind, 1);
  EXPECT_EQ(RGBToColorCAD(0xFFFFFF).Value, 0xFFFFFF);

  struct Index {
    int32_t index, wert;
  };
  // Index 300 lies past 256 and falls back to BYLAYER, while -2 comes back unchanged. Index 7
  // gives the foreground marker and not a fixed palette colour.
  for (const Index& f : {Index{256, clByLayerCAD}, Index{300, clByLayerCAD}, Index{7, clForegroundCAD},
                         Index{0, clByBlockCAD}, Index{-2, -2}, Index{1, rot}, Index{255, int32_t(AciPalette[255])}})
    EXPECT_EQ(ColorIndexToValue(f.index, nullptr), f.wert) << f.index;

  // The nearest palette entry, the lowest index on ties; black may be skipped.
  EXPECT_EQ(ColorIndexOfRGB(0x0000FE, false, nullptr), 1);
  EXPECT_EQ(ColorIndexOfRGB(0, false, nullptr), 0);
  const int32_t ohneSchwarz = ColorIndexOfRGB(0, true, nullptr);
  EXPECT_NE(ohneSchwarz, 0);
  const uint32_t dunkel = AciPalette[size_t(ohneSchwarz)];
  // The limit of 192 is on the sum of the three channels, so the replacement for black must
  // average below 64 per channel.
  EXPECT_LT((dunkel & 0xFF) + ((dunkel >> 8) & 0xFF) + ((dunkel >> 16) & 0xFF), 3u * 64) << ohneSchwarz;
  TkxPalette eigene{};
  eigene.fill(0x808080);
  eigene[3] = 0x0000FF;
  EXPECT_EQ(ColorIndexOfRGB(0x0000F0, false, &eigene), 3);
  // Entry 0 differs by 112 in each channel, entry 3 by 239, 16 and 16. Plain sums (336 against
  // 271) would favour entry 3; squares (37632 against 57633) favour entry 0, as expected here.
  EXPECT_EQ(ColorIndexOfRGB(0x101010, false, &eigene), 0);

  const TkxColorCAD rotIndex = MakeColorCAD(0, 1), rotRGB = MakeColorCAD(1, rot);
  EXPECT_TRUE(IsEqualColorCAD(rotIndex, rotRGB, nullptr));
  EXPECT_TRUE(IsEqualColorCAD(rotRGB, rotIndex, nullptr));
  // IsEqualColorCAD compares the resulting colour, IsSameColorCAD the record itself, so palette
  // red and RGB red are equal but not the same.
  EXPECT_FALSE(IsSameColorCAD(rotIndex, rotRGB));
  EXPECT_FALSE(IsEqualColorCAD(MakeColorCAD(0, 256), MakeColorCAD(1, 0), nullptr));
  EXPECT_FALSE(IsEqualColorCAD(MakeColorCAD(0, 9999), rotRGB, nullptr));
  EXPECT_EQ(ColorCADToRGB(rotIndex, nullptr), rot);
  EXPECT_EQ(ColorCADToIndex(rotRGB, false, nullptr), 1);
}

TEST(CadGraphics, ColourRecordsAsText) {
  struct Fall {
    TkxColorCAD c;
    const char* text;
  };
  TkxColorCAD buch = MakeColorCAD(1, 0x00FF80);
  buch.SetBookName("RAL CLASSIC");
  // True colours are written in hex after a $ without leading zeros, so 0x00FF80 becomes $FF80;
  // indices are decimal. The second semicolon stays even when there is no book name.
  for (const Fall& f : {Fall{MakeColorCAD(1, 0xFF8000), "1;$FF8000;"}, Fall{MakeColorCAD(0, 42), "0;42;"},
                        Fall{buch, "1;$FF80;RAL CLASSIC"}}) {
    EXPECT_EQ(ColorCADToStr(f.c), f.text);
    const TkxColorCAD zurueck = StrToColorCAD(f.text);
    EXPECT_EQ(zurueck.Kind, f.c.Kind) << f.text;
    EXPECT_EQ(zurueck.Value, f.c.Value) << f.text;
    EXPECT_EQ(zurueck.GetBookName(), f.c.GetBookName()) << f.text;
  }
  // Kinds above 1 are limited; texts that are no colour give BYLAYER.
  EXPECT_EQ(StrToColorCAD("5;3").Kind, 1);
  // Trailing characters spoil the whole value: 1;12abc is not read as 12. A lone kind without a
  // semicolon fails too.
  for (const char* kaputt : {"", "1", "x;5", "1;$GG", "1;12abc", ";", "1;$"}) {
    const TkxColorCAD c = StrToColorCAD(kaputt);
    EXPECT_EQ(c.Kind, 0) << kaputt;
    EXPECT_EQ(c.Value, 256) << kaputt;
  }
}

TEST(CadGraphics, ChannelsAndGreys) {
  uint8_t r, g, b;
  // Red sits in the lowest byte, blue in the third.
  ColorToRGBBytes(0x00332211, r, g, b);
  EXPECT_EQ(r, 0x11);
  EXPECT_EQ(g, 0x22);
  EXPECT_EQ(b, 0x33);
  EXPECT_EQ(MakeRGBA(1, 2, 3, 4), 0x04030201u);
  // The top byte 0x7F is dropped, not carried over.
  EXPECT_EQ(SwapRedBlue(0x7F332211), 0x00112233);
  // Each channel is inverted, then lowered by the last argument and stopped at 0: 255-0-10 = 245,
  // 255-250-10 = -5 becomes 0, 255-100-10 = 145.
  EXPECT_EQ(InvertColorDarker(0, 250, 100, 10), (245) | (0 << 8) | (145 << 16));
  struct Grau {
    int32_t farbe, grau;
  };
  // Black turns into full white, while greys are dimmed to about 0.7: 100 becomes 70 and 255
  // becomes 178. Pure red gives 38, where a plain average of the channels would give about 59, so
  // the channels are weighted.
  for (const Grau& f : {Grau{0, 255}, Grau{0x646464, 70}, Grau{0x0000FF, 38}, Grau{0xFFFFFF, 178}})
    EXPECT_EQ(MakeGrayColor(f.farbe), f.grau | (f.grau << 8) | (f.grau << 16)) << std::hex << f.farbe;
}

TEST(CadGraphics, LineWeightsSnapToTheStandardSteps) {
  struct Fall {
    double mm;
    int32_t soll;
  };
  // The value is first rounded to hundredths of a millimetre, then taken down to a standard step:
  // 0.529 gives 53, but 2.1 gives 200 although 211 is closer, and 0.04 gives 0. Larger values stop
  // at 211; -1, -2 and -3 pass through.
  for (const Fall& f : {Fall{0.25, 25}, Fall{0.27, 25}, Fall{3.0, 211}, Fall{2.11, 211}, Fall{2.1, 200},
                        Fall{-1, -1}, Fall{-2, -2}, Fall{-3, -3}, Fall{0, 0}, Fall{0.04, 0}, Fall{0.05, 5},
                        Fall{1.58, 158}, Fall{0.529, 53}})
    EXPECT_EQ(MMToLineWeight(f.mm), f.soll) << f.mm;
}

TEST(CadGraphics, RasterPicturesAndScreen) {
  struct Bits {
    int32_t bits;
    TkxPixelFormatKind format;
  };
  for (const Bits& f : {Bits{1, pf1bit}, Bits{4, pf4bit}, Bits{8, pf8bit}, Bits{15, pf15bit}, Bits{16, pf16bit},
                        Bits{24, pf24bit}, Bits{32, pf32bit}, Bits{2, pfCustom}, Bits{0, pfCustom}})
    EXPECT_EQ(BitCountToPixelFormat(f.bits), f.format) << f.bits;

  struct Kacheln {
    int32_t w, h;
    TkxPixelFormatKind f;
    TPoint last, tile;
  };
  // The last field pair but one is the highest tile index, not a count. 4000 / 3 is cut to 1333,
  // three tiles cover 3999 pixels, and a fourth takes the final one, hence index 3.
  for (const Kacheln& k : {Kacheln{4000, 4000, pf24bit, {3, 3}, {1333, 1333}},
                           Kacheln{100, 100, pf32bit, {0, 0}, {100, 100}},
                           Kacheln{0, 0, pf24bit, {0, 0}, {0, 0}},
                           // More than 2^31 bits.
                           Kacheln{50000, 50000, pf32bit, {37, 37}, {1351, 1351}}}) {
    TPoint last{}, tile{};
    GetBitmapTiles(k.w, k.h, k.f, last, tile);
    EXPECT_EQ(last.X, k.last.X) << k.w;
    EXPECT_EQ(last.Y, k.last.Y) << k.w;
    EXPECT_EQ(tile.X, k.tile.X) << k.w;
    EXPECT_EQ(tile.Y, k.tile.Y) << k.w;
    // The tiles cover the picture, each within the limit.
    EXPECT_GE(int64_t(last.X + 1) * tile.X, k.w);
    EXPECT_LE(int64_t(tile.X) * tile.Y * PixelFormatBits(k.f) / 8, BitmapTileLimit);
  }

  struct Groesse {
    int32_t max, w, h, sollW, sollH;
  };
  // The longer side is set to max and the other follows in proportion, also when enlarging. A max
  // of 0 gives a long side of 100000, an empty picture becomes a square of max, and the sign of a
  // size is ignored.
  for (const Groesse& g : {Groesse{1000, 200, 100, 1000, 500}, Groesse{0, 100, 400, 25000, 100000},
                           Groesse{10, 0, 0, 10, 10}, Groesse{300, -200, 100, 300, 150}}) {
    int32_t w = 0, h = 0;
    FitImageSize(g.max, g.w, g.h, w, h);
    EXPECT_EQ(w, g.sollW) << g.w << "x" << g.h;
    EXPECT_EQ(h, g.sollH) << g.w << "x" << g.h;
  }

  kv::platform::Image bild(2, 2);
  bild.setPixel(0, 0, 0x123456);
  EXPECT_EQ(GetGraphicCornerColor(&bild, 7), 0x123456);
  // Null and a picture without pixels both give the passed default.
  EXPECT_EQ(GetGraphicCornerColor(nullptr, 7), 7);
  kv::platform::Image leer;
  EXPECT_EQ(GetGraphicCornerColor(&leer, 7), 7);

  kv::platform::MetafileHeader kopf;
  kopf.bytes = 7340031;
  EXPECT_TRUE(IsSmallMetafile(kopf));
  // The bound is exclusive: with this one extra byte the metafile no longer counts as small.
  kopf.bytes = 7340032;
  EXPECT_FALSE(IsSmallMetafile(kopf));
  const TPoint schirm = GetScreenSize();
  EXPECT_GT(schirm.X, 0);
  EXPECT_GT(schirm.Y, 0);
  EXPECT_EQ(GetScreenDeviceCaps(8), schirm.X);
  EXPECT_EQ(GetScreenDeviceCaps(10), schirm.Y);
  EXPECT_GT(GetScreenDeviceCaps(88), 0);
  EXPECT_EQ(GetScreenDeviceCaps(-1), 0);
}

TEST(CadGraphics, PaperAndPlotScale) {
  std::string name;
  TkxPaperMargins raender{};
  TF2DPoint groesse{};
  GetPaperFormat(EmptyFRect, name, raender, groesse);
  EXPECT_EQ(name, "A4");
  EXPECT_EQ(groesse.X, 210);
  EXPECT_EQ(groesse.Y, 297);
  for (double r : raender) EXPECT_EQ(r, 3.2);

  struct Fall {
    TFRect box;
    bool metrisch, gedreht;
    double d;
  };
  const TkxPaperMargins m{5, 10, 5, 10};  // printable 200 x 277
  // The axis that needs the greater reduction decides: 400/200 = 2 beats 100/277. Non-metric plots
  // measure the paper in inches, so the factor grows by 25.4. When rotated, the box width 554 is
  // set against the paper's 277. A box without extent gives 1 instead of 0.
  for (const Fall& f : {Fall{MakeFRect2D(0, 100, 400, 0), true, false, 2.0},
                        Fall{MakeFRect2D(0, 554, 100, 0), true, false, 2.0},
                        Fall{MakeFRect2D(0, 100, 400, 0), false, false, 2.0 * 25.4},
                        Fall{MakeFRect2D(0, 200, 554, 0), true, true, 2.0},
                        Fall{MakeFRect2D(5, 0, 5, 0), true, false, 1.0}}) {
    TF2DPoint s{};
    GetPlotScaleToFit(f.box, m, {210, 297}, f.metrisch, f.gedreht, s);
    EXPECT_EQ(s.X, 1.0);
    EXPECT_DOUBLE_EQ(s.Y, f.d) << f.box.Right << " " << f.gedreht;
  }
}

}  // namespace c4_graphics
