// SVG texts whose letters run through spans, imported into the drawing and
// drawn by the program: the spans of a chunk follow each other as the
// letters of a word do, a chunk anchored at its end or middle ends at or is
// centred on its anchor, and a bold or italic span is drawn bold or italic
// and kept so in the text's attributes. The picture rsvg-convert (run as a
// program) makes of the same document is the yardstick; each span in a
// colour of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "import/cadimport.h"
#include "platform/bilddateien.h"
#include "platform/freetypefonts.h"
#include "platform/rastercanvas.h"
#include "render/durchgangszustand.h"
#include "render/renderer.h"
#include "render/textrenderer.h"
#include "importcore_dxf.h"
#include "testansichten.h"
#include "shellwort.h"

namespace svgimport_spannen {

using namespace kv;
using namespace importcore_hilfe;

// The document: 300 x 200 units framed in black, Arial at 40 units; drawn
// at Pixel pixels a unit.
constexpr int32_t Breite = 300, Hoehe = 200, Pixel = 3;
constexpr double Schriftgroesse = 40;

struct Spanne {
  const char* Text;
  uint32_t Farbe;     // 0xRRGGBB
  bool Fett = false;  // drawn bold
  bool Kursiv = false;
};
struct Fall {
  const char* Name;
  std::string Inhalt;        // the text element
  std::vector<Spanne> Kette;  // the spans of its one chunk, in order
  char Anker;                 // 's', 'm' or 'e'
  double X;                   // the anchor's column, in units of the document
};

const std::vector<Fall>& Faelle() {
  static const std::vector<Fall> f = {
      {"Spannen am Ende verankert",
       "<text x='280' y='120' text-anchor='end'><tspan fill='red'>Grund</tspan><tspan fill='blue'>riß</tspan></text>",
       {{"Grund", 0xFF0000}, {"riß", 0x0000FF}},
       'e',
       280},
      {"fette Spanne nach Text",
       "<text x='20' y='120' fill='red'>Ende<tspan font-weight='bold' fill='blue'>fett</tspan></text>",
       {{"Ende", 0xFF0000}, {"fett", 0x0000FF, true}},
       's',
       20},
      {"fette Spanne am Ende verankert",
       "<text x='285' y='120' text-anchor='end' fill='red'>Wand<tspan font-weight='bold' fill='blue'>dicke</tspan>"
       "</text>",
       {{"Wand", 0xFF0000}, {"dicke", 0x0000FF, true}},
       'e',
       285},
      {"kursive Spanne in der Mitte verankert",
       "<text x='150' y='120' text-anchor='middle' fill='lime'>Mit<tspan font-style='italic' fill='fuchsia'>tel"
       "</tspan><tspan fill='teal' font-weight='bold' font-style='italic'>punkt</tspan></text>",
       {{"Mit", 0x00FF00}, {"tel", 0xFF00FF, false, true}, {"punkt", 0x008080, true, true}},
       'm',
       150},
  };
  return f;
}

// The document at a scale: z units of the file for each unit of the
// document, so that the import lays one unit on z drawing units.
std::string dokument(const std::string& Inhalt, double z) {
  char kopf[256];
  std::snprintf(kopf, sizeof kopf, "width='%g' height='%g'", Breite * z, Hoehe * z);
  char g[96];
  std::snprintf(g, sizeof g, "<g transform='scale(%g)'>", z);
  return "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' " + std::string(kopf) +
         " font-family='Arial' font-size='40'>" + g +
         "<rect x='0.5' y='0.5' width='299' height='199' fill='none' stroke='black'/>" + Inhalt + "</g></svg>\n";
}

// A picture as rows of 0x00BBGGRR.
struct Bild {
  int32_t B = 0, H = 0;
  std::vector<uint32_t> P;
  uint32_t at(int32_t x, int32_t y) const { return P[size_t(y) * size_t(B) + size_t(x)]; }
};

// Whether a pixel belongs to the ink of a colour over white: it darkens the
// way the colour does, as its smoothed edges do.
bool tinte(uint32_t p, uint32_t Farbe) {
  const double f[3] = {255.0 - (Farbe >> 16 & 0xFF), 255.0 - (Farbe >> 8 & 0xFF), 255.0 - (Farbe & 0xFF)};
  const double d[3] = {255.0 - (p & 0xFF), 255.0 - (p >> 8 & 0xFF), 255.0 - (p >> 16 & 0xFF)};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  const double dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  return dl >= 100 && d[0] * f[0] + d[1] * f[1] + d[2] * f[2] >= 0.97 * dl * fl;
}

// Where a span's ink lies, in units of the document by the black frame: its
// left and right end, and how much of its box it covers; its columns with
// ink, for the gaps between its letters.
struct Lage {
  double L = 0, R = 0;
  double Deckung = 0;
  double Luecke = 0;  // the widest run of columns without ink inside it
  bool Gefunden = false;
};
Lage lage(const Bild& b, uint32_t Farbe) {
  int32_t rl = b.B, rr = -1;
  for (int32_t y = 0; y < b.H; ++y)
    for (int32_t x = 0; x < b.B; ++x)
      if (tinte(b.at(x, y), 0x000000)) rl = std::min(rl, x), rr = std::max(rr, x);
  Lage l;
  if (rr <= rl) return l;
  int32_t kl = b.B, kr = -1, ko = b.H, ku = -1;
  int64_t n = 0;
  std::vector<uint8_t> spalten(size_t(b.B), 0);
  for (int32_t y = 0; y < b.H; ++y)
    for (int32_t x = 0; x < b.B; ++x)
      if (tinte(b.at(x, y), Farbe)) {
        kl = std::min(kl, x), kr = std::max(kr, x), ko = std::min(ko, y), ku = std::max(ku, y);
        spalten[size_t(x)] = 1;
        ++n;
      }
  if (kr < kl) return l;
  const double s = double(Breite) / (rr - rl + 1);
  l.L = (kl - rl) * s;
  l.R = (kr + 1 - rl) * s;
  l.Deckung = double(n) / (double(kr - kl + 1) * double(ku - ko + 1));
  int32_t lauf = 0, breiteste = 0;
  for (int32_t x = kl; x <= kr; ++x) {
    lauf = spalten[size_t(x)] ? 0 : lauf + 1;
    breiteste = std::max(breiteste, lauf);
  }
  l.Luecke = breiteste * s;
  l.Gefunden = true;
  return l;
}

class SvgImportSpannen : public ImportcoreDXF, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    // the program's own fonts, as it draws and measures with them
    platform::installFreeTypeFonts();
    render::textmessungankanvasbinden();
    leeren();
  }
  void TearDown() override {
    core::textmessungzuruecksetzen();
    platform::setFontProvider(nullptr);
  }
  void leeren() {
    test::durchgangvorbereiten();
    ImportcoreDXF::SetUp();
  }

  // The drawing as the view shows it, the document's units at Pixel pixels.
  static Bild gezeichnet(const test::Testansicht& a) {
    Bild b{Breite * Pixel + 40, Hoehe * Pixel + 40, {}};
    platform::Image bild(b.B, b.H);
    platform::RasterCanvas leinwand(bild);
    leinwand.fillRect({0, 0, b.B, b.H}, platform::Brush{platform::Color(0xFFFFFF)});
    render::objektbereichzeichnen(leinwand, 0, core::Objektanzahl, a.ursprungx, a.ursprungy, b.B, b.H, 0, 0, b.B,
                                  b.H, a.zoom, 1);
    for (int32_t y = 0; y < b.H; ++y)
      for (int32_t x = 0; x < b.B; ++x) b.P.push_back(bild.pixel(x, y) & 0xFFFFFF);
    return b;
  }

  // rsvg-convert's picture of the document `inhalt` at Pixel pixels a unit,
  // drawn through the files <stamm>.svg and <stamm>.png.
  static void vorbildmalen(const std::filesystem::path& stamm, const std::string& inhalt, Bild& b) {
    const std::filesystem::path svg = stamm.string() + ".svg", png = stamm.string() + ".png";
    std::ofstream(svg, std::ios::binary) << dokument(inhalt, Pixel);
    const std::string aufruf = "rsvg-convert -b white '" + svg.string() + "' -o '" + png.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(aufruf.c_str()), 0);
    platform::Bilddatei ref;
    std::string fehler;
    ASSERT_TRUE(platform::bilddateilesen(png.string(), ref, fehler)) << fehler;
    b.B = ref.bild.width(), b.H = ref.bild.height();
    for (int32_t y = 0; y < b.H; ++y)
      for (int32_t x = 0; x < b.B; ++x) b.P.push_back(ref.bild.pixel(x, y) & 0xFFFFFF);
  }
};

TEST_P(SvgImportSpannen, SpannenFolgenAufeinanderWieBeiRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const test::Testansicht& a = GetParam();
  const std::filesystem::path ziel = std::filesystem::temp_directory_path() / "svgimport_spannen";
  std::filesystem::create_directories(ziel);
  int nr = 0;
  for (const Fall& f : Faelle()) {
    SCOPED_TRACE(f.Name);
    ++nr;
    // rsvg-convert's picture of the document at Pixel pixels a unit
    Bild vorbild;
    ASSERT_NO_FATAL_FAILURE(vorbildmalen(ziel / ("fall" + std::to_string(nr)), f.Inhalt, vorbild));
    // the import, the view showing a unit of the document at Pixel pixels
    leeren();
    const test::Ansichtsetzen sicht(a);
    const auto e = importiere("spannen.svg", dokument(f.Inhalt, a.zoom * Pixel));
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    const Bild gemalt = gezeichnet(a);

    std::vector<Lage> s, i;
    for (const Spanne& sp : f.Kette) {
      s.push_back(lage(vorbild, sp.Farbe));
      i.push_back(lage(gemalt, sp.Farbe));
      ASSERT_TRUE(s.back().Gefunden) << sp.Text;
      ASSERT_TRUE(i.back().Gefunden) << sp.Text;
    }
    const double fs = Schriftgroesse;
    // the letters' own gaps: the widest inside a span
    double luecke = 0;
    for (const Lage& l : i) luecke = std::max(luecke, l.Luecke);
    for (size_t k = 1; k < f.Kette.size(); ++k) {
      SCOPED_TRACE(f.Kette[k].Text);
      const double grenze = i[k].L - i[k - 1].R, vorgabe = s[k].L - s[k - 1].R;
      EXPECT_LE(grenze, luecke + 0.05 * fs) << "rsvg-convert: " << vorgabe;
      EXPECT_NEAR(grenze, vorgabe, 0.06 * fs);
    }
    const auto anker = [&](const std::vector<Lage>& l) {
      return f.Anker == 's' ? l.front().L : f.Anker == 'm' ? (l.front().L + l.back().R) / 2 : l.back().R;
    };
    EXPECT_NEAR(anker(s), f.X, 0.12 * fs);
    EXPECT_NEAR(anker(i), f.X, 0.12 * fs);
    // bold and italic spans: drawn so (a bold one covers about as much of
    // its box as rsvg-convert's) and kept as the text's attributes
    for (size_t k = 0; k < f.Kette.size(); ++k) {
      const Spanne& sp = f.Kette[k];
      SCOPED_TRACE(sp.Text);
      EXPECT_NEAR(i[k].Deckung, s[k].Deckung, 0.15 * s[k].Deckung);
      int32_t objekt = 0;
      for (int32_t t : eintraege(core::artText))
        if (core::textsatz(t).zeilen[1] == sp.Text) objekt = t;
      ASSERT_NE(objekt, 0);
      const auto& t = core::textsatz(objekt);
      const int32_t bits = (sp.Fett ? 1 : 0) | (sp.Kursiv ? 2 : 0);
      for (size_t z = 0; z < core::zeichenanzahl(sp.Text); ++z) EXPECT_EQ(core::formatcodelesen(t.formate[1], z), bits);
    }
  }
}

// The family fontconfig's own tool matches for a name; empty without the tool.
// A line in a font the file names by a family of several words, as a
// value, quoted, in a style attribute, before a generic family; by a
// generic family alone or after families that are not installed; by a
// Bitstream Vera family: the import draws it in the font rsvg-convert takes
// and as wide as rsvg-convert does (its ink within 3 %), and the program's
// text carries the family (for a generic family the installed one that
// fontconfig matches).
TEST_P(SvgImportSpannen, SchriftfamilieWieBeiRsvgConvert) {
  if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert fehlt";
  const test::Testansicht& a = GetParam();
  const std::filesystem::path ziel = std::filesystem::temp_directory_path() / "svgimport_schriften";
  std::filesystem::create_directories(ziel);
  const struct {
    const char* Familie;  // as the program's text carries it
    std::string Schrift;  // the text element's attribute
  } faelle[] = {
      {"DejaVu Sans", "font-family='DejaVu Sans'"},
      {"Arial", "font-family='Arial'"},
      {"DejaVu Sans", "style='font-family:\"DejaVu Sans\", sans-serif'"},
      {"Liberation Serif", "font-family=\"'Liberation Serif', serif\""},
      {"Liberation Serif", "style='fill:blue;font-family: Liberation Serif ;font-size:30px'"},
      {"fc:serif", "font-family='serif'"},
      {"fc:sans-serif", "font-family='sans-serif'"},
      {"fc:monospace", "font-family='monospace'"},
      {"fc:serif", "font-family='Gibt es nicht, serif'"},
      {"fc:monospace", "style=\"font-family:'Gibt es nicht', monospace\""},
      {"Bitstream Vera Sans", "font-family='Bitstream Vera Sans'"},
      {"Bitstream Vera Serif", "font-family=\"'Bitstream Vera Serif', serif\""},
      {"DejaVu Sans Mono", "font-family='Bitstream Vera Sans Mono'"},
  };
  int nr = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Schrift);
    ++nr;
    const std::string inhalt =
        "<text x='20' y='120' font-size='30' fill='blue' " + f.Schrift + ">Wandhöhe 2,75 m</text>";
    Bild vorbild;
    ASSERT_NO_FATAL_FAILURE(vorbildmalen(ziel / ("schrift" + std::to_string(nr)), inhalt, vorbild));
    leeren();
    const test::Ansichtsetzen sicht(a);
    const auto e = importiere("schrift.svg", dokument(inhalt, a.zoom * Pixel));
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    const Lage s = lage(vorbild, 0x0000FF), i = lage(gezeichnet(a), 0x0000FF);
    ASSERT_TRUE(s.Gefunden);
    ASSERT_TRUE(i.Gefunden);
    EXPECT_NEAR((i.R - i.L) / (s.R - s.L), 1.0, 0.03) << "rsvg-convert: " << s.R - s.L << ", importiert: " << i.R - i.L;
    EXPECT_NEAR(i.L, s.L, 0.06 * 30);
    const std::vector<int32_t> texte = eintraege(core::artText);
    ASSERT_EQ(texte.size(), 1u);
    const std::string familie = std::strncmp(f.Familie, "fc:", 3) == 0 ? kv::testhilfe::fcfamilie(f.Familie + 3) : f.Familie;
    if (!familie.empty()) EXPECT_EQ(core::textsatz(texte[0]).schriftart, familie);
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, SvgImportSpannen, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace svgimport_spannen
