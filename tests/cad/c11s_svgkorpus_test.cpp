// Real SVG files nobody here wrote: the test documents of Debian's package
// librsvg2-tests (a W3C test subset among them), read when the package is
// installed. Each file loads and draws, or is refused with a German
// message; none crashes or takes long.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/readers/svg/svgimage.h"
#include "cad/readers/svg/svgreader.h"
#include "platform/bilddateien.h"
#include "platform/rastercanvas.h"
#include "svgabdruecke.h"

namespace c11s_svgkorpus {

using namespace kv::cad;
namespace fs = std::filesystem;

const char* const Ordner = "/usr/libexec/installed-tests/RSVG";

TEST(SvgKorpus, JedeDateiLaedtOderWirdAbgelehnt) {
  std::error_code ec;
  if (!fs::is_directory(Ordner, ec)) GTEST_SKIP() << "librsvg2-tests ist nicht installiert";
  std::vector<fs::path> dateien;
  for (const auto& e : fs::recursive_directory_iterator(Ordner, ec)) {
    const std::string x = e.path().extension().string();
    if (e.is_regular_file() && (x == ".svg" || x == ".svgz")) dateien.push_back(e.path());
  }
  ASSERT_GT(dateien.size(), 100u);
  int geladen = 0, abgelehnt = 0;
  for (const fs::path& p : dateien) {
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    try {
      bild.LoadFromFile(p.string());
      kv::platform::Image ziel(64, 64);
      kv::platform::RasterCanvas c(ziel);
      bild.Draw(c, kv::platform::Rect{0, 0, 64, 64});
      ++geladen;
    } catch (const EsvgParsedError& e) {
      EXPECT_NE(std::string(e.what()).find("SVG"), std::string::npos) << p;
      ++abgelehnt;
    } catch (const EsvgLoadError& e) {
      EXPECT_NE(std::string(e.what()).find("SVG"), std::string::npos) << p;
      ++abgelehnt;
    }
  }
  EXPECT_GT(geladen, int(dateien.size()) * 9 / 10) << abgelehnt << " abgelehnt";
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// Ink (not near white) of a picture, cut to its box and scaled into a
// Seite x Seite square, the proportion kept. The rows are read through their
// bytes: the test is built without optimisation.
std::vector<uint8_t> tinte(const kv::platform::Image& B, int Seite) {
  int l = B.width(), r = -1, o = B.height(), u = -1;
  const auto dunkel = [](const uint8_t* p) { return p[0] + p[1] + p[2] < 3 * 235; };
  for (int y = 0; y < B.height(); ++y) {
    const uint8_t* zeile = B.scanLine(y);
    for (int x = 0, w = B.width(); x < w; ++x, zeile += 3)
      if (zeile[0] + zeile[1] + zeile[2] < 3 * 235) {
        l = std::min(l, x);
        r = std::max(r, x);
        o = std::min(o, y);
        u = std::max(u, y);
      }
  }
  std::vector<uint8_t> m(size_t(Seite * Seite), 0);
  if (r < l) return m;
  const double s = double(Seite - 1) / std::max(r - l + 1, u - o + 1);
  for (int y = o; y <= u; ++y) {
    const uint8_t* zeile = B.scanLine(y) + 3 * l;
    for (int x = l; x <= r; ++x, zeile += 3)
      if (dunkel(zeile)) m[size_t(int((y - o) * s) * Seite + int((x - l) * s))] = 1;
  }
  return m;
}

// Shared ink over all ink, each mask widened by a pixel.
double ueberdeckung(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B, int Seite) {
  auto breiter = [&](const std::vector<uint8_t>& m) {
    std::vector<uint8_t> w(m.size(), 0);
    for (int y = 0; y < Seite; ++y)
      for (int x = 0; x < Seite; ++x)
        if (m[size_t(y * Seite + x)])
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int xx = x + dx, yy = y + dy;
              if (xx >= 0 && yy >= 0 && xx < Seite && yy < Seite) w[size_t(yy * Seite + xx)] = 1;
            }
    return w;
  };
  const auto a = breiter(A), b = breiter(B);
  size_t schnitt = 0, vereinigung = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    schnitt += a[i] && b[i];
    vereinigung += a[i] || b[i];
  }
  return vereinigung ? double(schnitt) / double(vereinigung) : 1.0;
}

// The drawn picture of chosen W3C documents against the picture that
// rsvg-convert (Debian's librsvg2-bin, run as a program) makes of them: the
// overlap of the ink after scaling both to one box. What the reader leaves
// out (filters, masks, fonts of their own) is not compared.
TEST(SvgKorpus, GewaehlteDokumenteGleichenRsvgConvert) {
  const fs::path ordner = fs::path(Ordner) / "fixtures/reftests";
  std::error_code ec;
  if (!fs::is_directory(ordner / "svg1.1", ec)) GTEST_SKIP() << "librsvg2-tests ist nicht installiert";
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_svgvergleich";
  fs::create_directories(ziel, ec);
  const struct {
    const char* Name;
    double Mindestens;
    const char* Unterordner = "svg1.1";
  } faelle[] = {
      {"paths-data-01-t", 0.85},   {"paths-data-02-t", 0.85},  {"paths-data-04-t", 0.8},
      {"paths-data-06-t", 0.85},   {"shapes-intro-01-t", 0.85}, {"coords-trans-01-b", 0.9},
      {"coords-trans-02-t", 0.75}, {"painting-stroke-01-t", 0.85}, {"painting-stroke-02-t", 0.8},
      {"pservers-grad-01-b", 0.85}, {"pservers-grad-02-b", 0.85}, {"masking-path-01-b", 0.55},
      {"masking-path-02-b", 0.55}, {"struct-use-01-t", 0.75},   {"struct-use-03-t", 0.85},
      {"struct-group-03-t", 0.85}, {"text-text-08-b", 0.7},     {"coords-viewattr-01-b", 0.8},
      {"642-nested-tspan-dx-dy", 0.6, "bugs"},    {"pservers-pattern-04-f", 0.85},
      {"pservers-pattern-05-f", 0.82},
      // A page in per cent: the view box's shape.
      {"777155-zero-sized-pattern", 0.75, "../render-crash"},
  };
  const int Seite = 96;
  for (const auto& f : faelle) {
    const fs::path svg = ordner / f.Unterordner / (std::string(f.Name) + ".svg");
    const fs::path png = ziel / (std::string(f.Name) + ".png");
    if (!fs::exists(svg)) continue;
    const std::string aufruf = "rsvg-convert -w 480 -h 360 -b white '" + svg.string() + "' -o '" + png.string() + "' 2>/dev/null";
    kv::platform::Bilddatei ref;
    std::string fehler;
    if (std::system(aufruf.c_str()) != 0 || !kv::platform::bilddateilesen(png.string(), ref, fehler)) continue;
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    double wert = 0;
    try {
      bild.LoadFromFile(svg.string());
      kv::platform::Image bits(480, 360);
      for (int y = 0; y < 360; ++y) std::memset(bits.scanLine(y), 0xFF, 480 * 3);  // white
      kv::platform::RasterCanvas c(bits);
      bild.Draw(c, kv::platform::Rect{0, 0, 480, 360});
      wert = ueberdeckung(tinte(bits, Seite), tinte(ref.bild, Seite), Seite);
    } catch (const std::exception& e) {
      ADD_FAILURE() << f.Name << ": " << e.what();
    }
    std::printf("Überdeckung %-22s %5.2f\n", f.Name, wert);
    EXPECT_GE(wert, f.Mindestens) << f.Name;
  }
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// The box of the ink in one colour (0xRRGGBB) over white: the pixels whose
// darkening points the way the colour's does, as its smoothed edges do.
struct Kasten {
  int L = 1 << 20, O = 1 << 20, R = -1, U = -1;
};
Kasten farbkasten(const kv::platform::Image& B, uint32_t Farbe) {
  const double f[3] = {255.0 - (Farbe >> 16 & 0xFF), 255.0 - (Farbe >> 8 & 0xFF), 255.0 - (Farbe & 0xFF)};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  Kasten k;
  for (int y = 0; y < B.height(); ++y)
    for (int x = 0; x < B.width(); ++x) {
      const uint32_t p = B.pixel(x, y);  // 0x00BBGGRR
      const double d[3] = {255.0 - (p & 0xFF), 255.0 - (p >> 8 & 0xFF), 255.0 - (p >> 16 & 0xFF)};
      const double dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      if (dl < 60 || (d[0] * f[0] + d[1] * f[1] + d[2] * f[2]) < 0.97 * dl * fl) continue;
      k.L = std::min(k.L, x);
      k.R = std::max(k.R, x);
      k.O = std::min(k.O, y);
      k.U = std::max(k.U, y);
    }
  return k;
}

// The document `dokument` (case `nr`) written into a file of `ziel` and
// drawn twice over white: by rsvg-convert (run as a program, at its own
// size) into `ref` and by the SVG image on all of `bits`.
void beidebilder(const fs::path& ziel, int nr, const std::string& dokument, kv::platform::Bilddatei& ref,
                 kv::platform::Image& bits) {
  const fs::path svg = ziel / ("fall" + std::to_string(nr) + ".svg");
  const fs::path png = ziel / ("fall" + std::to_string(nr) + ".png");
  std::ofstream(svg, std::ios::binary) << dokument;
  const std::string aufruf = "rsvg-convert -b white '" + svg.string() + "' -o '" + png.string() + "' 2>/dev/null";
  std::string fehler;
  ASSERT_EQ(std::system(aufruf.c_str()), 0);
  ASSERT_TRUE(kv::platform::bilddateilesen(png.string(), ref, fehler)) << fehler;
  TkxSVGImage bild;
  bild.ProgressEnabled = false;
  bild.LoadFromFile(svg.string());
  const int w = bits.width(), h = bits.height();
  for (int y = 0; y < h; ++y) std::memset(bits.scanLine(y), 0xFF, size_t(w) * 3);  // white
  kv::platform::RasterCanvas c(bits);
  bild.Draw(c, kv::platform::Rect{0, 0, w, h});
}

// The box (left, top, right, bottom) of the ink in one colour in the units
// of a document W × H units large, by the black frame around the drawing.
std::array<double, 4> formkasten(const kv::platform::Image& B, uint32_t Farbe, double W, double H) {
  const Kasten r = farbkasten(B, 0x000000), k = farbkasten(B, Farbe);
  EXPECT_GT(r.R - r.L, 100);
  EXPECT_GE(k.R, k.L);
  const double sx = W / (r.R - r.L + 1), sy = H / (r.U - r.O + 1);
  return std::array<double, 4>{(k.L - r.L) * sx, (k.O - r.O) * sy, (k.R + 1 - r.L) * sx, (k.U + 1 - r.O) * sy};
}

// The ink of one colour: rsvg-convert (`ref`) fills the box `soll` (left,
// top, right, bottom in the document's units, W × H of them), the SVG image
// (`bits`) the box rsvg-convert fills.
void formvergleichen(const kv::platform::Image& ref, const kv::platform::Image& bits, uint32_t Farbe,
                     const std::array<double, 4>& soll, double W, double H) {
  const auto s = formkasten(ref, Farbe, W, H), i = formkasten(bits, Farbe, W, H);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(s[k], soll[k], 2) << k;
    EXPECT_NEAR(i[k], s[k], 2.5) << k;
  }
}

// Texts whose words start in spans, nested or not, in a tref or a link: the
// SVG image draws each word where rsvg-convert (run as a program) draws it,
// and rsvg-convert where the case says. A word's place is the left end and
// the foot of its ink, in the document's units by the black frame around the
// drawing (the image leaves a margin); within a few units, as the fonts
// differ a little.
TEST(SvgKorpus, WortanfaengeWieBeiRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_wortanfaenge";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  // The left end and foot of the ink in a colour, in the document's units.
  const auto stelle = [](const kv::platform::Image& B, uint32_t Farbe) {
    const Kasten r = farbkasten(B, 0x000000), k = farbkasten(B, Farbe);
    EXPECT_GT(r.R - r.L, 100);
    EXPECT_GE(k.R, k.L);
    return std::pair<double, double>{(k.L - r.L) * 300.0 / (r.R - r.L + 1), (k.U + 1 - r.O) * 200.0 / (r.U - r.O + 1)};
  };
  int nr = 0;
  for (const auto& f : svgabdruecke::Wortanfangsfaelle()) {
    SCOPED_TRACE(f.Name);
    kv::platform::Bilddatei ref;
    kv::platform::Image bits(300, 200);
    ASSERT_NO_FATAL_FAILURE(beidebilder(ziel, ++nr, svgabdruecke::wortanfangsdokument(f.Inhalt), ref, bits));
    for (const auto& w : f.Woerter) {
      SCOPED_TRACE(w.Text);
      const auto [sx, sy] = stelle(ref.bild, w.Farbe);
      const auto [ix, iy] = stelle(bits, w.Farbe);
      if (!std::isnan(w.X)) EXPECT_NEAR(sx, w.X, 2);
      EXPECT_NEAR(sy, w.Y, 2);
      EXPECT_NEAR(ix, sx, 3);
      EXPECT_NEAR(iy, sy, 3);
    }
  }
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// Texts anchored at their end or middle whose letters run through spans,
// nested or not, in chunks broken by an absolute position in a span, the
// anchor on the text or on a span: the SVG image draws each chunk where
// rsvg-convert (run as a program) draws it, and rsvg-convert ends it at,
// centres it on or starts it at its anchor. A chunk's place is the box of
// the ink of its words' colours, in the document's units by the black frame
// around the drawing; within a few units, as the fonts differ a little.
TEST(SvgKorpus, AnkerUeberSpannenWieBeiRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_anker";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  // Left and right end and foot of the ink in the chunk's colours.
  struct Lage {
    double L, R, U;
  };
  const auto lage = [](const kv::platform::Image& B, const svgabdruecke::Kette& K) {
    const Kasten r = farbkasten(B, 0x000000);
    EXPECT_GT(r.R - r.L, 100);
    Kasten k;
    for (const auto& [text, farbe] : K.Woerter) {
      const Kasten w = farbkasten(B, farbe);
      EXPECT_GE(w.R, w.L) << text;
      k.L = std::min(k.L, w.L);
      k.R = std::max(k.R, w.R);
      k.U = std::max(k.U, w.U);
    }
    const double s = 300.0 / (r.R - r.L + 1);
    return Lage{(k.L - r.L) * s, (k.R + 1 - r.L) * s, (k.U + 1 - r.O) * 200.0 / (r.U - r.O + 1)};
  };
  // Where the anchor sits on the ink: its start, middle or end.
  const auto anker = [](const Lage& L, char A) { return A == 's' ? L.L : A == 'm' ? (L.L + L.R) / 2 : L.R; };
  int nr = 0;
  for (const auto& f : svgabdruecke::Ankerfaelle()) {
    SCOPED_TRACE(f.Name);
    kv::platform::Bilddatei ref;
    kv::platform::Image bits(300, 200);
    ASSERT_NO_FATAL_FAILURE(beidebilder(ziel, ++nr, svgabdruecke::wortanfangsdokument(f.Inhalt), ref, bits));
    for (const auto& k : f.Ketten) {
      SCOPED_TRACE(k.Woerter[0].first);
      const Lage s = lage(ref.bild, k), i = lage(bits, k);
      EXPECT_NEAR(anker(s, k.Anker), k.X, 2.5);
      EXPECT_NEAR(s.U, k.Y, 2);
      EXPECT_NEAR(anker(i, k.Anker), anker(s, k.Anker), 3);
      EXPECT_NEAR(i.R - i.L, s.R - s.L, 0.06 * (s.R - s.L) + 2);
      EXPECT_NEAR(i.U, s.U, 3);
    }
  }
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// Nested svg elements clip at their viewport (x, y, width, height), however
// their aspect ratio fits the view box into it: "slice" cuts away what the
// view box holds beyond the viewport, "meet" shows what lies beside the
// view box within it, also inside a group with a transform. Each viewport
// is filled in a colour of its own by a shape at least as large; the SVG
// image fills the box rsvg-convert (run as a program) fills, and
// rsvg-convert the viewport, in the document's units by the black frame.
TEST(SvgKorpus, VerschachteltesSvgSchneidetAmViewportWieRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_viewport";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  const struct {
    const char* Name;
    uint32_t Farbe;
    double L, O, R, U;  // the viewport in the document
  } faelle[] = {
      {"slice, Mitte", 0xFF0000, 20, 20, 120, 70},
      {"meet, Mitte", 0x0000FF, 160, 20, 260, 70},
      {"slice, oben links", 0x00FF00, 20, 100, 70, 180},
      {"meet, rechts, in einer Gruppe", 0xFF00FF, 160, 100, 260, 180},
  };
  const std::string inhalt =
      "<svg x='20' y='20' width='100' height='50' viewBox='0 0 10 10' preserveAspectRatio='xMidYMid slice'>"
      "<rect width='10' height='10' fill='red'/></svg>"
      "<svg x='160' y='20' width='100' height='50' viewBox='0 0 10 10'>"
      "<rect x='-10' width='30' height='10' fill='blue'/></svg>"
      "<svg x='20' y='100' width='50' height='80' viewBox='0 0 10 10' preserveAspectRatio='xMinYMin slice'>"
      "<rect width='10' height='10' fill='lime'/></svg>"
      "<g transform='translate(160 100) scale(2)'>"
      "<svg width='50' height='40' viewBox='0 0 10 10' preserveAspectRatio='xMaxYMid meet'>"
      "<rect x='-20' y='-20' width='50' height='50' fill='fuchsia'/></svg></g>";
  kv::platform::Bilddatei ref;
  kv::platform::Image bits(300, 200);
  ASSERT_NO_FATAL_FAILURE(beidebilder(ziel, 1, svgabdruecke::wortanfangsdokument(inhalt), ref, bits));
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    formvergleichen(ref.bild, bits, f.Farbe, {f.L, f.O, f.R, f.U}, 300, 200);
  }
}

// The colours the pattern documents paint with, white the paper.
constexpr uint32_t Musterfarben[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x008000};

// The colour of Musterfarben a pixel (0x00BBGGRR) is nearest to; -1 where
// none is near (smoothed edges, mixed colours).
int musterfarbe(uint32_t p) {
  int beste = -1;
  double abstand = 60.0 * 60.0;
  for (int i = 0; i < int(std::size(Musterfarben)); ++i) {
    const uint32_t f = Musterfarben[i];
    const double d[3] = {double(p & 0xFF) - (f >> 16 & 0xFF), double(p >> 8 & 0xFF) - (f >> 8 & 0xFF),
                         double(p >> 16 & 0xFF) - (f & 0xFF)};
    const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (a < abstand) {
      abstand = a;
      beste = i;
    }
  }
  return beste;
}

// Patterns that take their size, units, view box and content from the
// pattern their reference names, one and two steps deep, and ones that give
// some of these themselves, drawn over a red underlay that the lime dots of
// a right pattern hide; patterns whose content lies off the tile's middle
// (also in an area turned half round), without a view box, with tiles of
// a fractional size, with content in the area's box units: the SVG image
// paints the area as rsvg-convert (run as a program) does, and no black
// area. Compared in the document's units
// by the fuchsia frame around it, cell by cell of 2 × 2 units: the painted
// cells of either picture that have a cell of their colour in the other
// within two cells (the tiles of the image lie on whole pixels).
TEST(SvgKorpus, GeerbteMusterWieBeiRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_geerbtemuster";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  // The first pattern: 50 units square in the user space, its view box
  // 10 units, a red dot in its middle.
  const std::string rot =
      "<pattern id='p1' patternUnits='userSpaceOnUse' width='50' height='50' viewBox='0 0 10 10'>"
      "<circle cx='5' cy='5' r='2' fill='red'/></pattern>";
  const auto flaeche = [](const char* Muster, const char* Groesse = "width='200' height='150'") {
    return std::string("<rect x='20' y='20' ") + Groesse + " fill='url(#" + Muster + ")'/>";
  };
  const struct {
    const char* Name;
    std::string Inhalt;
  } faelle[] = {
      {"eigener Inhalt, Größe und Sicht geerbt",
       "<defs>" + rot + "<pattern id='p2' xlink:href='#p1'><circle cx='5' cy='5' r='3' fill='lime'/></pattern></defs>" +
           flaeche("p1") + flaeche("p2")},
      {"über zwei Stufen",
       "<defs><pattern id='q1' patternUnits='userSpaceOnUse' width='50' height='50' viewBox='0 0 10 10'/>"
       "<pattern id='q2' xlink:href='#q1'/>"
       "<pattern id='q3' xlink:href='#q2'><circle cx='5' cy='5' r='3' fill='lime'/></pattern></defs>"
       "<rect x='20' y='20' width='200' height='150' fill='url(#q1)'/>" + flaeche("q3")},
      {"Inhalt geerbt, Lage eigen",
       "<defs>" + rot + "<pattern id='p2' xlink:href='#p1' x='25' y='25'/></defs>" + flaeche("p2")},
      {"Inhalt über zwei Stufen geerbt, Größe eigen",
       "<defs><pattern id='p0' patternUnits='userSpaceOnUse' width='50' height='50' viewBox='0 0 10 10'>"
       "<circle cx='5' cy='5' r='3' fill='lime'/></pattern>"
       "<pattern id='p1' xlink:href='#p0'/><pattern id='p2' xlink:href='#p1' width='100' height='100'/></defs>" +
           flaeche("p2")},
      {"Sicht eigen",
       "<defs>" + rot + "<pattern id='p2' xlink:href='#p1' viewBox='0 0 20 20'>"
       "<circle cx='10' cy='10' r='4' fill='lime'/></pattern></defs>" + flaeche("p1") + flaeche("p2")},
      {"Einheiten eigen",
       "<defs>" + rot + "<pattern id='p2' xlink:href='#p1' patternUnits='objectBoundingBox' width='0.25' height='0.25'>"
       "<circle cx='5' cy='5' r='3' fill='lime'/></pattern></defs>" +
           flaeche("p2", "width='160' height='160'")},
      // Content off the tile's middle: a mirrored tile puts it on the
      // other side.
      {"Inhalt oben links in der Kachel, Sicht geerbt",
       "<defs>" + rot + "<pattern id='p2' xlink:href='#p1' y='30'><circle cx='3' cy='2' r='2' fill='lime'/>"
       "<rect x='6' y='7' width='3' height='2' fill='blue'/></pattern></defs>" + flaeche("p2")},
      {"Inhalt oben links, Fläche um 180° gedreht",
       "<defs><pattern id='g' patternUnits='userSpaceOnUse' width='40' height='40' viewBox='0 0 10 10'>"
       "<circle cx='3' cy='2' r='2' fill='lime'/><rect x='6' y='7' width='3' height='2' fill='blue'/></pattern></defs>"
       "<g transform='rotate(180 150 100)'><rect x='30' y='30' width='210' height='130' fill='url(#g)'/></g>"},
      // Without a view box the content keeps the user space's units.
      {"ohne Sicht",
       "<defs><pattern id='o' patternUnits='userSpaceOnUse' width='60' height='50'>"
       "<circle cx='12' cy='10' r='7' fill='lime'/><rect x='35' y='30' width='10' height='6' fill='blue'/>"
       "</pattern></defs>" + flaeche("o")},
      {"ohne Sicht, geerbt, Lage eigen",
       "<defs><pattern id='o' patternUnits='userSpaceOnUse' width='60' height='50'>"
       "<circle cx='12' cy='10' r='7' fill='lime'/></pattern>"
       "<pattern id='o2' xlink:href='#o' x='17' y='9'/></defs>" + flaeche("o2")},
      // Tiles of a fractional size, a dozen in a row, their content far
      // apart (a drift by a whole tile would hide): rounding must not add
      // up from tile to tile.
      {"Kacheln von 20,3 × 15,3 Einheiten",
       "<defs><pattern id='k' patternUnits='userSpaceOnUse' width='20.3' height='15.3'>"
       "<rect width='4' height='4' fill='lime'/></pattern></defs>" + flaeche("k", "width='240' height='160'")},
      {"Kacheln von 0,047 der Fläche",
       "<defs><pattern id='k' width='0.047' height='0.1'>"
       "<rect width='4' height='5' fill='blue'/></pattern></defs>" + flaeche("k", "width='250' height='150'")},
      // Content in the area's box units: a fraction of the box, filled and
      // without outline.
      {"Inhalt in Einheiten der Fläche",
       "<defs><pattern id='e' width='0.25' height='0.5' patternContentUnits='objectBoundingBox'>"
       "<circle cx='0.08' cy='0.1' r='0.05' fill='lime'/><rect x='0.15' y='0.3' width='0.08' height='0.1' fill='blue'/>"
       "</pattern></defs>" + flaeche("e", "width='240' height='150'")},
      {"Inhalt in Einheiten der Fläche, Kachel im Nutzerraum",
       "<defs><pattern id='e' patternUnits='userSpaceOnUse' width='40' height='30' patternContentUnits='objectBoundingBox'>"
       "<rect x='0.02' y='0.02' width='0.05' height='0.05' fill='lime'/></pattern></defs>" +
           flaeche("e", "width='240' height='150'")},
  };
  // 300 × 200 units in a fuchsia frame, which a black area cannot hide.
  const auto rahmen = [](const std::string& Inhalt) {
    return svgabdruecke::svg("<rect x='0.5' y='0.5' width='299' height='199' fill='none' stroke='fuchsia'/>" + Inhalt,
                             "width='300' height='200'");
  };
  constexpr int Spalten = 147, Zeilen = 97;
  int nr = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    kv::platform::Bilddatei ref;
    kv::platform::Image bits(300, 200);
    ASSERT_NO_FATAL_FAILURE(beidebilder(ziel, ++nr, rahmen(f.Inhalt), ref, bits));
    // Each cell's colour, in the document's units by the frame.
    const auto zellen = [](const kv::platform::Image& B) {
      const Kasten r = farbkasten(B, 0xFF00FF);
      EXPECT_GT(r.R - r.L, 100);
      std::vector<int> z;
      for (int v = 0; v < Zeilen; ++v)
        for (int u = 0; u < Spalten; ++u)
          z.push_back(musterfarbe(
              B.pixel(r.L + (3 + 2 * u) * (r.R - r.L + 1) / 300, r.O + (3 + 2 * v) * (r.U - r.O + 1) / 200)));
      return z;
    };
    const std::vector<int> s = zellen(ref.bild), i = zellen(bits);
    // The painted cells of A with a cell of their colour in B nearby.
    const auto getroffen = [](const std::vector<int>& A, const std::vector<int>& B, int& Gemalt) {
      int n = 0;
      for (int v = 0; v < Zeilen; ++v)
        for (int u = 0; u < Spalten; ++u) {
          const int c = A[size_t(v * Spalten + u)];
          if (c <= 0) continue;
          ++Gemalt;
          bool da = false;
          for (int dv = -2; dv <= 2 && !da; ++dv)
            for (int du = -2; du <= 2 && !da; ++du) {
              const int uu = u + du, vv = v + dv;
              da = uu >= 0 && vv >= 0 && uu < Spalten && vv < Zeilen && B[size_t(vv * Spalten + uu)] == c;
            }
          n += da;
        }
      return n;
    };
    int gemalt = 0;
    const int treffer = getroffen(s, i, gemalt) + getroffen(i, s, gemalt);
    const double wert = gemalt ? double(treffer) / gemalt : 0;
    std::printf("Muster %-45s %5.2f\n", f.Name, wert);
    EXPECT_GE(wert, 0.9);
    EXPECT_EQ(std::count(i.begin(), i.end(), 1), 0);
    EXPECT_GT(std::count_if(s.begin(), s.end(), [](int c) { return c >= 2; }), 300);  // rsvg-convert paints
  }
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// An outermost svg whose width or height is given in per cent (of no
// window: the reader's default viewport is 4:3) takes its view box's shape
// as its page, as rsvg-convert (run as a program) sizes it: wide and tall
// view boxes, per cent on one side only, and a file of librsvg's tests.
// Each document's view box is filled blue, with red beyond it on every
// side: the page's proportion is rsvg-convert's, and the picture drawn on
// a canvas of rsvg-convert's size shows the view box alone, blue from edge
// to edge, no red beyond it and no white band beside it.
TEST(SvgKorpus, SeiteInProzentHatDieFormDesBlickfelds) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_prozentseite";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  const auto dokument = [](const std::string& Kopf, double W, double H) {
    char b[320];
    std::snprintf(b, sizeof b,
                  "<svg xmlns='http://www.w3.org/2000/svg' %s viewBox='10 20 %g %g'>"
                  "<rect x='-990' y='-980' width='3000' height='3000' fill='red'/>"
                  "<rect x='10' y='20' width='%g' height='%g' fill='blue'/></svg>",
                  Kopf.c_str(), W, H, W, H);
    return std::string(b);
  };
  const struct {
    const char* Name;
    std::string Svg;  // the document, or empty: the file of librsvg's tests
  } faelle[] = {
      {"breit", dokument("width='100%' height='100%'", 300, 100)},
      {"hoch", dokument("width='100%' height='100%'", 100, 300)},
      {"sehr breit, halbe Prozent", dokument("width='50%' height='50%'", 400, 40)},
      {"nur die Breite in Prozent", dokument("width='100%'", 100, 250)},
      {"feste Breite, Höhe in Prozent", dokument("width='200' height='100%'", 300, 100)},
      {"777155-zero-sized-pattern", ""},
  };
  int nr = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    fs::path svg = fs::path(Ordner) / "fixtures/render-crash/777155-zero-sized-pattern.svg";
    if (f.Svg.empty()) {
      if (!fs::exists(svg, ec)) continue;
    } else {
      svg = ziel / ("fall" + std::to_string(++nr) + ".svg");
      std::ofstream(svg, std::ios::binary) << f.Svg;
    }
    const fs::path png = ziel / "seite.png";
    const std::string aufruf = "rsvg-convert -b white '" + svg.string() + "' -o '" + png.string() + "' 2>/dev/null";
    kv::platform::Bilddatei ref;
    std::string fehler;
    ASSERT_EQ(std::system(aufruf.c_str()), 0);
    ASSERT_TRUE(kv::platform::bilddateilesen(png.string(), ref, fehler)) << fehler;
    TkxSVGImage bild;
    bild.ProgressEnabled = false;
    bild.LoadFromFile(svg.string());
    const double soll = double(ref.bild.width()) / ref.bild.height();
    EXPECT_NEAR(double(bild.GetWidth()) / bild.GetHeight() / soll, 1, 0.03)
        << bild.GetWidth() << " x " << bild.GetHeight() << " gegen " << ref.bild.width() << " x " << ref.bild.height();
    if (f.Svg.empty()) continue;  // its content is compared with the chosen documents
    // Drawn on rsvg-convert's size (the longer side 300 pixels).
    const double k = 300.0 / std::max(ref.bild.width(), ref.bild.height());
    const int w = std::max(1, int(std::lround(ref.bild.width() * k))), h = std::max(1, int(std::lround(ref.bild.height() * k)));
    kv::platform::Image bits(w, h);
    for (int y = 0; y < h; ++y) std::memset(bits.scanLine(y), 0xFF, size_t(w) * 3);  // white
    kv::platform::RasterCanvas c(bits);
    bild.Draw(c, kv::platform::Rect{0, 0, w, h});
    // The image leaves a margin: the page is the box of its ink.
    const Kasten seite = farbkasten(bits, 0x0000FF);
    if (seite.R < seite.L) {
      ADD_FAILURE() << "nichts Blaues gezeichnet";
      continue;
    }
    const int kw = seite.R - seite.L + 1, kh = seite.U - seite.O + 1;
    EXPECT_NEAR(double(kw) / kh / soll, 1, 0.05) << kw << " x " << kh;
    int blau = 0, rot = 0, weiss = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t p = bits.pixel(x, y);  // 0x00BBGGRR
        const bool innen = x >= seite.L && x <= seite.R && y >= seite.O && y <= seite.U;
        blau += innen && p == 0xFF0000;
        weiss += innen && p == 0xFFFFFF;
        rot += (p & 0xFF) > 128 && (p >> 16 & 0xFF) < 128;
      }
    EXPECT_EQ(rot, 0);
    EXPECT_EQ(weiss, 0);
    EXPECT_GE(blau, int(0.97 * kw * kh)) << kw << " x " << kh;
  }
}

}  // namespace c11s_svgkorpus

namespace c11s_svgkorpus {

// Per-cent lengths measure against the nearest viewport, as rsvg-convert
// (run as a program) draws them: in a page sized in per cent or in units
// whose view box has another size, against the view box (x, y, width and
// height, the centre of a circle, its radius against the normalised
// diagonal, the size of a nested svg element); inside a nested svg element
// against its own size or view box; inside a symbol against its view box.
// A nested svg element sized on one side only takes all of the viewport
// around it on the other, and one without a size all of it on both, its
// view box fitted into that. Each shape has a colour of its own; the SVG
// image fills the box rsvg-convert fills, and rsvg-convert the box the case
// names, in the view box's units by the black frame around it.
TEST(SvgKorpus, ProzentlaengenGegenDasNaechsteBlickfeld) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const fs::path ziel = fs::temp_directory_path() / "c11s_prozentlaengen";
  std::error_code ec;
  fs::create_directories(ziel, ec);
  struct Form {
    uint32_t Farbe;
    double L, O, R, U;  // its box in the view box's units
  };
  // A page of W x H view box units in a black frame over its content.
  const auto seite = [](const std::string& Kopf, double W, double H, const std::string& Inhalt) {
    char rahmen[160];
    std::snprintf(rahmen, sizeof rahmen,
                  "<rect x='0.5' y='0.5' width='%g' height='%g' fill='none' stroke='black'/>", W - 1, H - 1);
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + Kopf + ">" +
           Inhalt + rahmen + "</svg>";
  };
  // In a view box of 400 x 100: a nested svg of 20 % x 50 % at 5 %, 10 %
  // whose rectangle fills it by per cent, a circle in the middle of radius
  // 10 % (of 291.5), a line across at half the height over them.
  const std::string breit =
      "<svg x='5%' y='10%' width='20%' height='50%'><rect width='100%' height='100%' fill='red'/></svg>"
      "<circle cx='50%' cy='50%' r='10%' fill='blue'/>"
      "<line x1='10%' y1='50%' x2='90%' y2='50%' stroke='lime' stroke-width='4'/>";
  const std::vector<Form> breitformen = {{0xFF0000, 20, 10, 100, 60},
                                         {0x0000FF, 170.85, 20.85, 229.15, 79.15},
                                         {0x00FF00, 40, 48, 360, 52}};
  // In a view box of 400 x 300: nested svg elements with a view box, sized
  // on one side only (the other all of the page: the view box fitted and
  // centred on it), without a size inside one of a size (all of it), and a
  // symbol whose rectangle is half its view box.
  const std::string verschachtelt =
      "<svg x='20' width='100' viewBox='0 0 10 10'><rect width='10' height='10' fill='blue'/></svg>"
      "<svg y='200' height='80' viewBox='0 0 20 10'><rect width='20' height='10' fill='red'/></svg>"
      "<svg x='250' y='10' width='150' height='100'><svg viewBox='0 0 10 10'>"
      "<rect x='10%' width='80%' height='100%' fill='lime'/></svg></svg>"
      "<defs><symbol id='s' viewBox='0 0 20 10'><rect width='50%' height='50%' fill='fuchsia'/></symbol></defs>"
      "<use xlink:href='#s' x='150' y='20' width='100' height='50'/>";
  const std::vector<Form> verschachteltformen = {{0x0000FF, 20, 100, 120, 200},
                                                 {0xFF0000, 120, 200, 280, 280},
                                                 {0x00FF00, 285, 10, 365, 110},
                                                 {0xFF00FF, 150, 20, 200, 45}};
  // In the user space a gradient's ends and a pattern's tile in per cent
  // of the view box (400 x 100): yellow to the gradient's middle (50 %),
  // aqua beyond; a fuchsia square in the corner of each tile of 40 x 20,
  // one tile wide in the area.
  const std::string nutzerraum =
      "<defs><linearGradient id='v' gradientUnits='userSpaceOnUse' x1='25%' y1='0' x2='75%' y2='0'>"
      "<stop offset='0.5' stop-color='yellow'/><stop offset='0.5' stop-color='aqua'/></linearGradient>"
      "<pattern id='m' patternUnits='userSpaceOnUse' width='10%' height='20%'>"
      "<rect width='10' height='10' fill='fuchsia'/></pattern></defs>"
      "<rect width='400' height='40' fill='url(#v)'/><rect y='50' width='35' height='35' fill='url(#m)'/>";
  const std::vector<Form> nutzerraumformen = {
      {0xFFFF00, 0, 0, 200, 40}, {0x00FFFF, 200, 0, 400, 40}, {0xFF00FF, 0, 60, 10, 85}};
  const struct {
    const char* Name;
    std::string Svg;
    double W, H;  // the view box
    std::vector<Form> Formen;
  } faelle[] = {
      {"Seite in Prozent", seite("width='100%' height='100%' viewBox='0 0 400 100'", 400, 100, breit), 400, 100,
       breitformen},
      {"Seite in Einheiten, Blickfeld anderer Größe", seite("width='800' height='200' viewBox='0 0 400 100'", 400, 100, breit),
       400, 100, breitformen},
      {"Seite zur Hälfte in Prozent", seite("width='50%' height='50%' viewBox='0 0 400 100'", 400, 100, breit), 400,
       100, breitformen},
      {"verschachtelt, auf einer Seite bemessen",
       seite("width='400' height='300' viewBox='0 0 400 300'", 400, 300, verschachtelt), 400, 300,
       verschachteltformen},
      {"verschachtelt, Seite in Prozent",
       seite("width='100%' height='100%' viewBox='0 0 400 300'", 400, 300, verschachtelt), 400, 300,
       verschachteltformen},
      {"Verlauf und Muster im Nutzerraum",
       seite("width='800' height='200' viewBox='0 0 400 100'", 400, 100, nutzerraum), 400, 100, nutzerraumformen},
  };
  int nr = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    kv::platform::Bilddatei ref;
    // Drawn at about rsvg-convert's size of the view box (400 pixels wide).
    kv::platform::Image bits(440, int(std::lround(440 * f.H / f.W)));
    ASSERT_NO_FATAL_FAILURE(beidebilder(ziel, ++nr, f.Svg, ref, bits));
    for (const Form& g : f.Formen) {
      char farbe[8];
      std::snprintf(farbe, sizeof farbe, "%06X", unsigned(g.Farbe));
      SCOPED_TRACE(farbe);
      formvergleichen(ref.bild, bits, g.Farbe, {g.L, g.O, g.R, g.U}, f.W, f.H);
    }
  }
}

}  // namespace c11s_svgkorpus
