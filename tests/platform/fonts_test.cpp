/*
 * Checks font lookup and measurement against values fetched independently: installedFile asks
 * fontconfig which file a family has, and Design reads raw units from a font file through
 * FreeType. The tests pass a LogFont to a FreeTypeFontProvider and compare files, metrics,
 * advances and outlines with what these two report, scaled to pixels. Tests or single cases whose
 * font is not installed are skipped. The installed provider is shared by the whole process, so
 * ProviderReset puts the default back, and the case without fonts runs in a process of its own.
 */
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/freetypefonts.h"
#include "tempordner.h"
#include "tests/eigenerprozess.h"

using namespace kv::platform;
using kv::testhilfe::Tempordner;

namespace {

// The file fontconfig has for a family and style, asked directly; empty when
// the family is not installed.
std::string installedFile(const std::string& family, bool bold = false, bool italic = false) {
  // Loaded on the first call and kept for the rest of the process, so the environment at that
  // moment decides which fonts later calls see. If loading fails, every call returns an empty name
  // and the tests relying on it skip.
  static FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcDefaultSubstitute(p);
  FcResult r;
  // fontconfig returns the closest font it has, even when the family asked for is absent. A match
  // alone proves nothing, so the family name of the result is compared below, without regard to
  // case.
  FcPattern* m = FcFontMatch(config, p, &r);
  FcPatternDestroy(p);
  if (!m) return {};
  std::string file;
  FcChar8* s = nullptr;
  if (FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch &&
      strcasecmp(reinterpret_cast<const char*>(s), family.c_str()) == 0 &&
      FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch)
    file = reinterpret_cast<const char*>(s);
  FcPatternDestroy(m);
  return file;
}

// Design values of a font file, read straight through FreeType.
class Design {
 public:
  explicit Design(const std::string& file) {
    FT_Init_FreeType(&lib_);
    if (FT_New_Face(lib_, file.c_str(), 0, &face_) != 0) face_ = nullptr;
  }
  ~Design() {
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  bool ok() const { return face_ != nullptr; }
  double upem() const { return face_->units_per_EM; }
  int winAscent() const { return os2()->usWinAscent; }
  int winDescent() const { return os2()->usWinDescent; }
  unsigned glyphIndex(char32_t c) const { return FT_Get_Char_Index(face_, c); }
  long advance(char32_t c) const {
    FT_Fixed a = 0;
    // FT_LOAD_NO_SCALE yields font units and needs no size set on the face. For a character the
    // font lacks, the index is 0 and the advance is that of the missing glyph.
    FT_Get_Advance(face_, glyphIndex(c), FT_LOAD_NO_SCALE, &a);
    return long(a);
  }

 private:
  const TT_OS2* os2() const { return static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2)); }
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// The sign of height chooses its meaning: negative gives the em size in pixels, positive the
// height of the whole cell, ascent plus descent. The pitch value 2 means variable pitch with no
// family named, so it gives an unknown face no hint of a serif or monospaced font.
LogFont logFont(const std::string& face, int32_t height, int32_t weight = FW_NORMAL,
                bool italic = false) {
  LogFont f;
  f.lfFaceName = face;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfItalic = italic ? 1 : 0;
  f.lfPitchAndFamily = 2;
  return f;
}

double textWidth(FontProvider& p, const LogFont& f, const std::u32string& text) {
  double w = 0;
  for (char32_t c : text) w += p.advance(f, c);
  return w;
}

// Skips the test when the Liberation Sans files are not installed.
#define REQUIRE_LIBERATION_SANS()                                                      \
  std::string sansFile = installedFile("Liberation Sans");                             \
  if (sansFile.empty()) GTEST_SKIP() << "Liberation Sans ist nicht installiert";       \
  static_cast<void>(sansFile)

// Sets or clears an environment variable for the lifetime of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // unset variable leaves old_ without a value, and the destructor then removes the variable
    // instead of setting it to an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Puts the deterministic provider back at the end of a test.
struct ProviderReset {
  ~ProviderReset() { setFontProvider(nullptr); }
};

}  // namespace

// The lookup ignores case and surrounding blanks but wants the full name: "Arial Black" gets no
// family although it starts with "Arial". An empty result means there is no mapping.
TEST(FontMapping, WindowsFaceNamesMapToMetricCompatibleFamilies) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {
      {"Arial", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {" ARIAL ", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Verdana", "DejaVu Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Arial Black", ""},
      {"Gibt es nicht", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mappedFamily(c.face), c.family) << c.face;
}

TEST(FreeTypeFonts, NamesResolveToTheInstalledFamiliesAndStyles) {
  // The macro declares sansFile and may leave the function through GTEST_SKIP, so it has to stand
  // directly in the test body.
  REQUIRE_LIBERATION_SANS();
  FreeTypeFontProvider p;
  ASSERT_TRUE(p.available());
  // The border for bold lies between 599 and 600: the first must still give the regular file, the
  // second already the bold one.
  struct Case {
    const char* face;
    int32_t weight;
    bool italic;
    const char* family;
    bool bold;
  } cases[] = {
      {"Arial", 400, false, "Liberation Sans", false},
      {"Arial", 700, false, "Liberation Sans", true},
      {"Arial", 600, false, "Liberation Sans", true},
      {"Arial", 599, false, "Liberation Sans", false},
      {"Arial", 400, true, "Liberation Sans", false},
      {"Arial", 700, true, "Liberation Sans", true},
      {"Arial Narrow", 400, false, "Liberation Sans Narrow", false},
      {"Times New Roman", 400, false, "Liberation Serif", false},
      {"Courier New", 700, false, "Liberation Mono", true},
      {"Verdana", 400, false, "DejaVu Sans", false},
      {"MS Sans Serif", 400, false, "Liberation Sans", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.weight) + (c.italic ? " kursiv" : ""));
    std::string file = installedFile(c.family, c.bold, c.italic);
    if (file.empty()) continue;  // that family is not installed here
    std::optional<ResolvedFont> r = p.resolve(logFont(c.face, -12, c.weight, c.italic));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->family, c.family);
    EXPECT_EQ(r->path, file);
    EXPECT_EQ(r->bold, c.bold);
    EXPECT_EQ(r->italic, c.italic);
  }
}

TEST(FreeTypeFonts, ArialMeasuresWithTheDesignMetricsOfLiberationSans) {
  REQUIRE_LIBERATION_SANS();
  Design d(sansFile);
  ASSERT_TRUE(d.ok());
  // Metric compatibility with Arial: 2048 units, "H" 1479 units wide.
  ASSERT_EQ(d.upem(), 2048);
  ASSERT_EQ(d.advance(U'H'), 1479);

  FreeTypeFontProvider p;
  // Arial, 16 pixels em: the values the window system reports for it.
  FontMetrics m16 = p.metrics(logFont("Arial", -16));
  EXPECT_EQ(m16.ascent, 14);
  EXPECT_EQ(m16.descent, 3);
  EXPECT_EQ(m16.height, 17);
  EXPECT_EQ(m16.internalLeading, 1);
  EXPECT_EQ(m16.aveCharWidth, 7);  // 904 units
  EXPECT_EQ(m16.weight, 400);

  struct Case {
    int32_t height, width;
  } cases[] = {{-20, 0}, {-13, 0}, {-1, 0}, {23, 0}, {12, 0}, {-20, 10}, {30, 5}};
  const double cell = d.winAscent() + d.winDescent();
  for (const Case& c : cases) {
    SCOPED_TRACE("lfHeight " + std::to_string(c.height) + " lfWidth " + std::to_string(c.width));
    LogFont f = logFont("Arial", c.height);
    f.lfWidth = c.width;
    // Vertical pixels per design unit, taken from the em or from the cell. Height -20 gives 20 /
    // 2048, so "H" advances 1479 * 20 / 2048 = 14.44 pixels; advances keep their fraction, while
    // the metrics are rounded.
    double sy = c.height < 0 ? -c.height / d.upem() : c.height / cell;
    // A width sets the horizontal scale on its own, measured against the average width of 904
    // units: width 10 makes "H" 1479 * 10 / 904 = 16.36 pixels wide. Zero keeps the proportions of
    // the font.
    double sx = c.width ? c.width / 904.0 : sy;
    for (char32_t ch : std::u32string(U"HWiä1 ")) EXPECT_DOUBLE_EQ(p.advance(f, ch), d.advance(ch) * sx);
    FontMetrics m = p.metrics(f);
    EXPECT_EQ(m.ascent, std::lround(d.winAscent() * sy));
    // Rounding ascent and descent separately could miss the requested cell by a pixel. For a
    // positive height the cell is kept and the descent is what the rounded ascent leaves, so only
    // a negative height has its descent checked against the design value.
    if (c.height > 0) {
      EXPECT_EQ(m.height, c.height);  // a positive height is the cell height
    } else {
      EXPECT_EQ(m.descent, std::lround(d.winDescent() * sy));
    }
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_EQ(m.internalLeading, m.height - std::lround(d.upem() * sy));
    if (c.width) EXPECT_EQ(m.aveCharWidth, c.width);
  }
  // Control characters take no room.
  EXPECT_EQ(p.advance(logFont("Arial", -20), U'\t'), 0);
}

TEST(FreeTypeFonts, MeasuringTheSameTextGivesTheSameWidth) {
  REQUIRE_LIBERATION_SANS();
  const std::u32string text = U"Maßstab 1:100 – Wände, Öffnungen €";
  FreeTypeFontProvider a, b;
  for (LogFont f : {logFont("Arial", -17), logFont("Times New Roman", 25, FW_BOLD), logFont("Verdana", -12)}) {
    SCOPED_TRACE(f.lfFaceName);
    double first = textWidth(a, f, text);
    EXPECT_GT(first, 0);
    textWidth(a, logFont("Courier New", -40), text);  // in between another font
    EXPECT_EQ(textWidth(a, f, text), first);
    EXPECT_EQ(textWidth(b, f, text), first);  // a fresh provider measures the same
    EXPECT_EQ(a.metrics(f), b.metrics(f));
  }
}

TEST(FreeTypeFonts, BoldIsWiderThanRegular) {
  REQUIRE_LIBERATION_SANS();
  FreeTypeFontProvider p;
  const std::u32string text = U"Hello World";
  for (const char* face : {"Arial", "Times New Roman", "Courier New", "Verdana"}) {
    SCOPED_TRACE(face);
    LogFont regular = logFont(face, -20), bold = logFont(face, -20, FW_BOLD);
    if (std::string(face) == "Courier New") {
      // monospaced: bold has the same advances
      EXPECT_EQ(textWidth(p, bold, text), textWidth(p, regular, text));
    } else {
      EXPECT_GT(textWidth(p, bold, text), textWidth(p, regular, text));
    }
    EXPECT_EQ(p.metrics(bold).weight, 700);
    EXPECT_EQ(p.metrics(regular).weight, 400);
  }
}

TEST(FreeTypeFonts, GlyphOutlinesAreClosedContoursInPixels) {
  REQUIRE_LIBERATION_SANS();
  FreeTypeFontProvider p;
  LogFont f = logFont("Arial", -100);
  FontMetrics m = p.metrics(f);
  GlyphOutline g;
  ASSERT_TRUE(p.glyphOutline(f, U'O', g));
  // Two contours (outer and inner ring), each Move ... Close, ending where it began.
  size_t pi = 0, contours = 0;
  PointF start, cur;
  bool open = false;
  double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
  for (OutlineOp op : g.ops) {
    // Number of points each operation takes from g.points: a Quad has one control point and its
    // end, a Cubic two and its end, Close none. The end comes last, so cur holds the current
    // position after the inner loop. Move, Quad, Close thus uses 1 + 2 + 0 = 3 points.
    size_t n = op == OutlineOp::Move || op == OutlineOp::Line ? 1 : op == OutlineOp::Quad ? 2 : op == OutlineOp::Cubic ? 3 : 0;
    if (op == OutlineOp::Move) {
      ASSERT_FALSE(open);
      open = true;
      start = g.points[pi];
    } else if (op == OutlineOp::Close) {
      ASSERT_TRUE(open);
      EXPECT_EQ(cur, start);
      open = false;
      ++contours;
    } else {
      ASSERT_TRUE(open);
    }
    for (size_t k = 0; k < n; ++k, ++pi) {
      ASSERT_LT(pi, g.points.size());
      cur = g.points[pi];
      minX = std::min(minX, cur.x), maxX = std::max(maxX, cur.x);
      minY = std::min(minY, cur.y), maxY = std::max(maxY, cur.y);
    }
  }
  EXPECT_FALSE(open);
  EXPECT_EQ(pi, g.points.size());
  EXPECT_EQ(contours, 2u);
  // Above the base line (y grows downwards), within the cell and the advance.
  EXPECT_LT(minY, -0.6 * 100);
  EXPECT_GT(minY, -m.ascent);
  EXPECT_LE(maxY, 2);
  EXPECT_GT(minX, 0);
  EXPECT_LT(maxX, p.advance(f, U'O'));

  // A blank has a glyph without contours; a character the font lacks has
  // none, but still its advance.
  EXPECT_TRUE(p.glyphOutline(f, U' ', g));
  EXPECT_TRUE(g.ops.empty());
  Design d(sansFile);
  // Index 0 is the missing glyph; this makes sure the character really is absent before the
  // refusal is tested.
  ASSERT_EQ(d.glyphIndex(U'中'), 0u);
  EXPECT_FALSE(p.glyphOutline(f, U'中', g));
  EXPECT_TRUE(g.ops.empty() && g.points.empty());
  EXPECT_GT(p.advance(f, U'中'), 0);
}

TEST(FreeTypeFonts, FontFileBytesAreTheWholeFontFile) {
  REQUIRE_LIBERATION_SANS();
  FreeTypeFontProvider p;
  for (int32_t weight : {FW_NORMAL, FW_BOLD}) {
    LogFont f = logFont("Arial", -12, weight);
    std::vector<uint8_t> bytes = p.fontFileBytes(f);
    ASSERT_GE(bytes.size(), 12u);
    std::string tag(bytes.begin(), bytes.begin() + 4);
    // The first tag contains zero bytes, so its length is given; built from the bare literal the
    // string would be empty.
    EXPECT_TRUE(tag == std::string("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf");
    std::optional<ResolvedFont> r = p.resolve(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(bytes.size(), std::filesystem::file_size(r->path));
    EXPECT_EQ(r->path, installedFile("Liberation Sans", weight == FW_BOLD));
  }
}

TEST(FreeTypeFonts, UnknownFacesFallBackByPitchAndFamily) {
  REQUIRE_LIBERATION_SANS();
  FreeTypeFontProvider p;
  // The high four bits name the family, the low two the pitch. 0x30 reaches the monospaced font
  // through the family alone, with no pitch bit set, and 0x12 is roman with variable pitch.
  struct Case {
    const char* face;
    uint8_t pitchAndFamily;
    const char* family;
  } cases[] = {
      {"Gibt es nicht", 2, "Liberation Sans"},
      {"", 0, "Liberation Sans"},
      {"Arial Unicode MS", 0, "Liberation Sans"},
      {"Gibt es nicht", 0x12, "Liberation Serif"},  // FF_ROMAN
      {"Gibt es nicht", 0x01, "Liberation Mono"},   // FIXED_PITCH
      {"Gibt es nicht", 0x30, "Liberation Mono"},   // FF_MODERN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.face + "\" " + std::to_string(c.pitchAndFamily));
    if (installedFile(c.family).empty()) continue;
    LogFont f = logFont(c.face, -20);
    f.lfPitchAndFamily = c.pitchAndFamily;
    std::optional<ResolvedFont> r = p.resolve(f);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->family, c.family);
    EXPECT_GT(p.advance(f, U'A'), 0);
    GlyphOutline g;
    EXPECT_TRUE(p.glyphOutline(f, U'A', g));
    EXPECT_FALSE(g.ops.empty());
  }
}

TEST(FreeTypeFonts, InstallSelectsTheProviderWhenFontsAreFound) {
  REQUIRE_LIBERATION_SANS();
  ProviderReset reset;
  EXPECT_TRUE(installFreeTypeFonts());
  auto* installed = dynamic_cast<FreeTypeFontProvider*>(&fontProvider());
  ASSERT_NE(installed, nullptr);
  // With an em of 2048 pixels one design unit is one pixel, so the advance equals the 1479 units
  // of "H".
  EXPECT_DOUBLE_EQ(fontProvider().advance(logFont("Arial", -2048), U'H'), 1479);
}

// The system's font configuration is read once in a process: a process of
// its own reads one that names no fonts.
static void ohneSchriften() {
  ProviderReset reset;
  Tempordner dir;
  std::string conf = dir.datei("fonts.conf");
  kv::testhilfe::dateischreiben(conf, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  // Has to be set before the provider below is created, ahead of the first reading of the
  // configuration. Locals are destroyed in reverse order, so the variable is restored before dir
  // goes.
  EnvVar env("FONTCONFIG_FILE", conf.c_str());

  FreeTypeFontProvider p;
  EXPECT_FALSE(p.available());
  FallbackFontProvider fallback;
  for (LogFont f : {logFont("Arial", -20), logFont("Gibt es nicht", 15, FW_BOLD)}) {
    EXPECT_EQ(p.metrics(f), fallback.metrics(f));
    EXPECT_EQ(p.advance(f, U'x'), fallback.advance(f, U'x'));
    GlyphOutline a, b;
    EXPECT_EQ(p.glyphOutline(f, U'x', a), fallback.glyphOutline(f, U'x', b));
    EXPECT_EQ(a.points, b.points);
    EXPECT_FALSE(p.resolve(f));
    EXPECT_TRUE(p.fontFileBytes(f).empty());
  }
  EXPECT_FALSE(installFreeTypeFonts());
  EXPECT_NE(dynamic_cast<FallbackFontProvider*>(&fontProvider()), nullptr);
}

TEST(FreeTypeFonts, WithoutFontsTheDeterministicProviderAnswers) { kv::testhilfe::ineigenemprozess(ohneSchriften); }
