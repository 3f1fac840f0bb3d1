// The texts every CAD import makes stand on the file's baseline when the
// drawing is drawn: a line of the file runs along a text's baseline, and
// after the import the letters drawn by the program sit on that line as the
// picture of the same file ("DXF/DWG als Bild") shows them. Multi-line texts
// stand where their attachment puts their baseline. Every shared test view:
// the file is laid out in pixels of the view, so that each view draws the
// same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cad/image/kximage.h"
#include "cad/image/kxmetafile.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/trigonometrie.h"
#include "import/cadimport.h"
#include "platform/freetypefonts.h"
#include "platform/rastercanvas.h"
#include "render/durchgangszustand.h"
#include "render/renderer.h"
#include "render/textrenderer.h"
#include "cad/c9s_shxbuilder.h"
#include "cadbildpunkte.h"
#include "importcore_dxf.h"
#include "r12datei.h"
#include "testansichten.h"

namespace importcore_grundlinie {

using namespace kv;
using namespace importcore_hilfe;

// The picture the program draws and the one made of the file.
constexpr int32_t Breite = 680, Hoehe = 280;
// Where the file's line runs and the texts start, in pixels of the view.
constexpr double Linienzeile = 180, Textzeile = 130, Hilfszeile = 40;

std::string zahl(double v) { return std::to_string(v); }

// Where a picture shows the line (green) and the letters (red), in rows
// and columns.
struct Lage {
  double linie = 0;  // middle of the line
  double links = 0, rechts = 0;  // its ends
  double unten = 0;  // lower edge of the letters
  // The letters' ink: its first and last column (the edges), its top row,
  // and the lower edge of its first column, the first letter's stem: the
  // baseline of a text that starts with a capital.
  double tintelinks = 0, tinterechts = 0, tinteoben = 0, grund = 0;
  // A second line (cyan) along row Hilfszeile, when the file has one: it
  // gives the picture's scale upwards, which its framing may make another.
  double hilfslinie = 0;
  bool mithilfslinie = false;
  bool gefunden = false;
  // Every pixel of the letters' ink, by column and row.
  std::vector<std::pair<int32_t, int32_t>> rot;
  // How far the letters end below the line, in pixels of the picture.
  double abstand() const { return unten - linie; }
  // Pixels of the picture per pixel of the view: the file's line is as
  // long as the view's width less 20 pixels.
  double massstab() const { return (rechts - links) / (Breite - 20); }
  // A column and a row of the picture in pixels of the view, by the file's
  // line, which runs in the view from column 10 along row Linienzeile.
  double spalte(double x) const { return 10 + (x - links) / massstab(); }
  double zeile(double y) const {
    const double senkrecht = mithilfslinie ? (linie - hilfslinie) / (Linienzeile - Hilfszeile) : massstab();
    return Linienzeile + (y - linie) / senkrecht;
  }
  // The same Lage in pixels of the view.
  Lage inansicht() const {
    Lage l = *this;
    l.tintelinks = spalte(tintelinks), l.tinterechts = spalte(tinterechts);
    l.tinteoben = zeile(tinteoben), l.grund = zeile(grund), l.unten = zeile(unten);
    l.links = 10, l.rechts = Breite - 10, l.linie = Linienzeile, l.hilfslinie = Hilfszeile;
    return l;
  }
  // The column at a share of the ink's run: 0 its start, 1/2 its middle, 1 its end.
  double tinte(double anteil) const { return tintelinks + anteil * (tinterechts - tintelinks); }
  // How far the ink reaches from a point of the view along a line through
  // it at an angle (degrees counter-clockwise), and across it (upwards of
  // the line, to its left), in pixels of the view.
  struct Spanne {
    double von = 1e300, bis = -1e300;
    // 0 its start, 1 its end
    double ende(double anteil) const { return anteil < 0.5 ? von : bis; }
  };
  std::pair<Spanne, Spanne> spannen(double winkel, double x0, double y0) const {
    const double c = std::cos(winkel * std::numbers::pi / 180), s = std::sin(winkel * std::numbers::pi / 180);
    Spanne laengs, quer;
    for (const auto& [x, y] : rot) {
      const double dx = spalte(x + 0.5) - x0, dy = zeile(y + 0.5) - y0;
      const double l = dx * c - dy * s, q = -dx * s - dy * c;
      laengs.von = std::min(laengs.von, l), laengs.bis = std::max(laengs.bis, l);
      quer.von = std::min(quer.von, q), quer.bis = std::max(quer.bis, q);
    }
    return {laengs, quer};
  }
};

Lage messen(const std::vector<uint32_t>& p, int32_t b, int32_t h) {
  // plain loops over the rows: the test programs are built without
  // optimisation, and a reference picture has millions of pixels
  Lage l;
  double summe = 0, hilfssumme = 0;
  int64_t gruen = 0, hilfe = 0;
  int32_t letzte = -1, erste = -1, links = b, rechts = -1, tl = b, tr = -1;
  const auto istrot = [&](int32_t x, int32_t y) {
    const uint32_t c = p[size_t(y) * size_t(b) + size_t(x)];
    const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), bl = int((c >> 16) & 0xFF);
    return std::max(r, bl) - g > 120;
  };
  for (int32_t y = 0; y < h; ++y) {
    int32_t rot = 0;
    const uint32_t* zeile = p.data() + size_t(y) * size_t(b);
    for (int32_t x = 0; x < b; ++x) {
      const uint32_t c = zeile[x];
      const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), bl = int((c >> 16) & 0xFF);
      const int rb = r > bl ? r : bl;
      if (g - rb > 60) {
        summe += y;
        ++gruen;
        if (x < links) links = x;
        if (x + 1 > rechts) rechts = x + 1;
      } else if ((g < bl ? g : bl) - r > 120) {
        hilfssumme += y;
        ++hilfe;
      } else if (rb - g > 120) {  // red
        ++rot;
        l.rot.push_back({x, y});
        if (x < tl) tl = x;
        if (x + 1 > tr) tr = x + 1;
      }
    }
    // a row the letters cover: more than a pixel or two of their edges
    if (rot >= 3) {
      letzte = y;
      if (erste < 0) erste = y;
    }
  }
  if (gruen == 0 || letzte < 0) return l;
  l.linie = summe / double(gruen) + 0.5;
  l.links = links;
  l.rechts = rechts;
  l.unten = letzte + 1;
  l.tintelinks = tl;
  l.tinterechts = tr;
  l.tinteoben = erste;
  if (hilfe > 0) l.hilfslinie = hilfssumme / double(hilfe) + 0.5, l.mithilfslinie = true;
  // the stem: the first columns of ink, their lowest red pixel
  int32_t stamm = -1;
  for (int32_t x = tl; x < std::min(tr, tl + 2); ++x)
    for (int32_t y = h; y-- > 0;)
      if (istrot(x, y)) {
        stamm = std::max(stamm, y);
        break;
      }
  l.grund = stamm + 1;
  l.gefunden = true;
  return l;
}

// ---------------------------------------------------------------- files

// A DXF drawing laid out in pixels of a view of zoom z: y upwards, so a
// row r lies at -r z.
std::string dxflinie(double z) {
  return dxftext({{0, "LINE"}, {8, "0"}, {62, "3"}, {10, zahl(10 * z)}, {20, zahl(-Linienzeile * z)}, {30, "0"},
                  {11, zahl((Breite - 10) * z)}, {21, zahl(-Linienzeile * z)}, {31, "0"}});
}

// The line, and a cyan one along row Hilfszeile.
std::string dxflinien(double z) {
  return dxflinie(z) + dxftext({{0, "LINE"}, {8, "0"}, {62, "4"}, {10, zahl(10 * z)}, {20, zahl(-Hilfszeile * z)},
                                {30, "0"}, {11, zahl((Breite - 10) * z)}, {21, zahl(-Hilfszeile * z)}, {31, "0"}});
}

std::string dxfmitte(const std::string& entitaeten, const std::string& bloecke = {}, const std::string& stile = {}) {
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
  if (!stile.empty()) s += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n" + stile + "0\nENDTAB\n0\nENDSEC\n";
  if (!bloecke.empty()) s += "0\nSECTION\n2\nBLOCKS\n" + bloecke + "0\nENDSEC\n";
  return s + "0\nSECTION\n2\nENTITIES\n" + entitaeten + "0\nENDSEC\n0\nEOF\n";
}

std::string dxftextdatei(double z) {
  return dxfmitte(dxflinie(z) + dxftext({{0, "TEXT"}, {8, "0"}, {62, "1"}, {10, zahl(40 * z)},
                                         {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(50 * z)},
                                         {1, "HHHH HHHH"}}));
}

// A text aligned in the middle of the baseline: its second point is the
// one on the line.
std::string dxfmittigdatei(double z) {
  return dxfmitte(dxflinie(z) + dxftext({{0, "TEXT"}, {8, "0"}, {62, "1"}, {10, zahl(40 * z)},
                                         {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(50 * z)},
                                         {1, "HHHH"}, {72, "1"}, {11, zahl(300 * z)},
                                         {21, zahl(-Linienzeile * z)}, {31, "0"}}));
}

std::string dxfattributdatei(double z) {
  const std::string block = dxftext({{0, "BLOCK"}, {8, "0"}, {2, "Schild"}, {70, "2"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {3, "Schild"}, {0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {40, zahl(50 * z)}, {1, "HHHH"}, {3, "Name"}, {2, "NAME"},
                                     {70, "0"}, {0, "ENDBLK"}, {8, "0"}});
  const std::string einfuegung =
      dxftext({{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "Schild"}, {10, zahl(40 * z)}, {20, zahl(-Linienzeile * z)},
               {30, "0"}, {0, "ATTRIB"}, {8, "0"}, {62, "1"}, {10, zahl(40 * z)}, {20, zahl(-Linienzeile * z)},
               {30, "0"}, {40, zahl(50 * z)}, {1, "HHHH HHHH"}, {2, "NAME"}, {70, "0"}, {0, "SEQEND"}, {8, "0"}});
  return dxfmitte(dxflinie(z) + einfuegung, block);
}

// A multi-line text of one line at an attachment (1 top left .. 9 bottom
// right), its point in the middle of the picture above the line.
std::function<std::string(double)> mtextdatei(int anbindung) {
  return [anbindung](double z) {
    return dxfmitte(dxflinie(z) + dxftext({{0, "MTEXT"}, {8, "0"}, {62, "1"}, {10, zahl(340 * z)},
                                           {20, zahl(-Textzeile * z)}, {30, "0"}, {40, zahl(40 * z)},
                                           {41, zahl(600 * z)}, {71, std::to_string(anbindung)},
                                           {1, "HHHH"}}));
  };
}

// An R12 DWG drawing of a green line and a red text on it (records of type
// 1 and 7, with a colour).
std::string dwgdatei(double z) {
  R12Datei d("AC1009", "0", 7);
  // the line: 2D points (flag 4), colour (flag 1)
  d.b.push_back(1), d.b.push_back(5), d.rs(41), d.rs(0), d.rs(0), d.b.push_back(3);
  d.rd(10 * z), d.rd(-Linienzeile * z), d.rd((Breite - 10) * z), d.rd(-Linienzeile * z);
  // the text: colour, point, height, value
  const std::string wert = "HHHH HHHH";
  d.b.push_back(7), d.b.push_back(1), d.rs(int(9 + 24 + 2 + wert.size())), d.rs(0), d.rs(0), d.b.push_back(1);
  d.rd(40 * z), d.rd(-Linienzeile * z), d.rd(50 * z), d.rs(int(wert.size()));
  d.b.insert(d.b.end(), wert.begin(), wert.end());
  return d.fertig();
}

// SVG: y downwards, a row r at r z.
std::string svgdatei(double z) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + zahl(Breite * z) + "' height='" + zahl(Hoehe * z) +
         "'><line x1='" + zahl(10 * z) + "' y1='" + zahl(Linienzeile * z) + "' x2='" + zahl((Breite - 10) * z) +
         "' y2='" + zahl(Linienzeile * z) + "' stroke='#00ff00' stroke-width='" + zahl(z) + "'/><text x='" +
         zahl(40 * z) + "' y='" + zahl(Linienzeile * z) + "' font-size='" + zahl(70 * z) +
         "' fill='#ff0000'>HHHH HHHH</text></svg>";
}

// A plot file: plotter units of 0.025 mm, y upwards; pen 3 green, pen 2
// red; a label of characters 4.5 mm high (SI in centimetres).
std::string plotdatei(double z) {
  auto e = [&](double px) { return std::to_string(std::lround(px * z * 40)); };
  return "IN;SP3;PU" + e(10) + "," + e(-Linienzeile) + ";PD" + e(Breite - 10) + "," + e(-Linienzeile) + ";SP2;PU" +
         e(40) + "," + e(-Linienzeile) + ";SI" + zahl(2.5 * z) + "," + zahl(4.5 * z) + ";LBHHHH HHHH\x03;PU;";
}

// A clear-text metafile: real VDC, y upwards, colours given directly.
std::string cgmdatei(double z) {
  return "BEGMF 'm'; VDCTYPE REAL; BEGPIC 'p'; COLRMODE DIRECT; VDCEXT 0 " + zahl(-Hoehe * z) + " " +
         zahl(Breite * z) + " 0; BEGPICBODY; LINECOLR 0 255 0; LINE " + zahl(10 * z) + " " +
         zahl(-Linienzeile * z) + " " + zahl((Breite - 10) * z) + " " + zahl(-Linienzeile * z) +
         "; TEXTCOLR 255 0 0; CHARHEIGHT " + zahl(50 * z) + "; TEXT " + zahl(40 * z) + " " +
         zahl(-Linienzeile * z) + " FINAL 'HHHH HHHH'; ENDPIC; ENDMF;";
}

struct Fall {
  const char* name;
  const char* datei;
  std::function<std::string(double)> inhalt;
  // The row of the view where the file puts the text's baseline: on the
  // line, or for a multi-line text of height 40 below, beside or above its
  // point, as its attachment says.
  double grundlinie;
};

const Fall Faelle[] = {
    {"DXF-Text", "text.dxf", dxftextdatei, Linienzeile},
    {"DXF-Text mittig", "mittig.dxf", dxfmittigdatei, Linienzeile},
    {"DXF-Attribut", "attribut.dxf", dxfattributdatei, Linienzeile},
    {"DWG-Text", "text.dwg", dwgdatei, Linienzeile},
    {"SVG-Text", "text.svg", svgdatei, Linienzeile},
    {"Plotbeschriftung", "text.plt", plotdatei, Linienzeile},
    {"CGM-Text", "text.cgm", cgmdatei, Linienzeile},
    {"Absatztext oben links", "mtext1.dxf", mtextdatei(1), Textzeile + 40},
    {"Absatztext oben mittig", "mtext2.dxf", mtextdatei(2), Textzeile + 40},
    {"Absatztext oben rechts", "mtext3.dxf", mtextdatei(3), Textzeile + 40},
    {"Absatztext Mitte links", "mtext4.dxf", mtextdatei(4), Textzeile + 20},
    {"Absatztext Mitte", "mtext5.dxf", mtextdatei(5), Textzeile + 20},
    {"Absatztext Mitte rechts", "mtext6.dxf", mtextdatei(6), Textzeile + 20},
    {"Absatztext unten links", "mtext7.dxf", mtextdatei(7), Textzeile},
    {"Absatztext unten mittig", "mtext8.dxf", mtextdatei(8), Textzeile},
    {"Absatztext unten rechts", "mtext9.dxf", mtextdatei(9), Textzeile},
};

// The picture "DXF/DWG als Bild" makes of the file, its sides in the
// proportion of the drawing.
Lage bildlage(const std::string& pfad) {
  std::unique_ptr<cad::TkxCADImage> bild = import::cadbildfuer(import::formatvon(pfad));
  if (!bild) return {};
  bild->LoadFromFile(pfad);
  cad::TkxMetafilePicture p(std::move(bild));
  if (!(p.Width() > 0) || !(p.Height() > 0)) return {};
  const int32_t b = 2000, h = std::clamp(int32_t(std::lround(2000 * p.Height() / p.Width())), 50, 2000);
  const std::vector<uint32_t> punkte = cadbildpunkte::bildpunkte(p, b * 1000, h * 1000);
  if (punkte.empty()) return {};
  return messen(punkte, b, h);
}

class ImportGrundlinie : public ImportcoreDXF, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    // the program's own fonts, as it draws with them
    platform::installFreeTypeFonts();
    leeren();
  }
  void TearDown() override { platform::setFontProvider(nullptr); }

  // An empty drawing that shows everything it holds.
  void leeren() {
    test::durchgangvorbereiten();
    ImportcoreDXF::SetUp();
  }

  // The drawing as the view shows it.
  static Lage gezeichnet(const test::Testansicht& a) {
    platform::Image bild(Breite, Hoehe);
    platform::RasterCanvas leinwand(bild);
    leinwand.fillRect({0, 0, Breite, Hoehe}, platform::Brush{platform::Color(0xFFFFFF)});
    render::objektbereichzeichnen(leinwand, 0, core::Objektanzahl, a.ursprungx, a.ursprungy, Breite, Hoehe, 0, 0,
                                  Breite, Hoehe, a.zoom, 1);
    return messen(cadbildpunkte::rgbpunkte(bild), Breite, Hoehe);
  }
};

TEST_P(ImportGrundlinie, ImportierteTexteStehenAufDerGrundlinieDerDatei) {
  const test::Testansicht& a = GetParam();
  for (const Fall& f : Faelle) {
    SCOPED_TRACE(f.name);
    leeren();
    const test::Ansichtsetzen sicht(a);
    boxen.shown.clear();
    const std::string inhalt = f.inhalt(a.zoom);
    const auto e = importiere(f.datei, inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    const Lage gemalt = gezeichnet(a);
    ASSERT_TRUE(gemalt.gefunden);
    const auto texte = eintraege(core::artText);
    ASSERT_FALSE(texte.empty());
    // the text's height in pixels of the view; big enough to be drawn as
    // letters, not as a stroke
    const double hoehe = core::textsatz(texte[0]).texthoehe / a.zoom;
    ASSERT_GT(hoehe, 20);
    // below the line by so many pixels of the view (the line drawn in the
    // row of its coordinate, the letters ending at the edge of a row)
    const double importiert = gemalt.abstand();
    EXPECT_NEAR(importiert, f.grundlinie - Linienzeile, 0.03 * hoehe)
        << "the letters end in row " << gemalt.unten << ", the line is drawn in " << gemalt.linie;
    if (f.grundlinie != Linienzeile) continue;
    // The picture of the same file shows the letters on the line too.
    const Lage vorbild = bildlage(schreiben(f.datei, inhalt));
    ASSERT_TRUE(vorbild.gefunden);
    ASSERT_GT(vorbild.massstab(), 0.2);
    const double bild = vorbild.abstand() / vorbild.massstab();
    EXPECT_NEAR(bild, 0, 0.03 * hoehe) << "the picture's letters end in row " << vorbild.unten << ", its line "
                                       << vorbild.linie;
    EXPECT_NEAR(importiert, bild, 0.03 * hoehe);
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, ImportGrundlinie, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

// ------------------------------------------- along the line: alignments

// Where the texts' points lie, in pixels of the view: on the line, in the
// middle of the picture; aligned and fitted texts run from column 200 to 480.
constexpr double Punktspalte = 340, Spanneanfang = 200, Spannenende = 480, Texthoehe = 40;

// A TrueType style, one of a shape font beside the drawing, and one whose
// shape font is not at hand (the drawing's substitute draws it, in the
// picture as in the import).
std::string dxfstile() {
  return dxftext({{0, "STYLE"}, {2, "TT"}, {70, "0"}, {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"}, {42, "2.5"},
                  {3, "arial.ttf"}, {4, ""}, {1001, "ACAD"}, {1000, "Arial"}, {0, "STYLE"}, {2, "SHX"},
                  {70, "0"}, {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"}, {42, "2.5"}, {3, "kvlinien.shx"}, {4, ""},
                  {0, "STYLE"}, {2, "SHXFEHLT"}, {70, "0"}, {40, "0"}, {41, "1"}, {50, "0"}, {71, "0"},
                  {42, "2.5"}, {3, "fehlt.shx"}, {4, ""}});
}

// The shape font of style "SHX", written beside the drawings: capitals 10
// units high, small letters 5, descenders 2 below, the umlaut's dots and
// ß's top above the capitals.
void shapeschriftschreiben() {
  using c9s_shxbuilder::Shape;
  const std::vector<Shape> zeichen = {
      {0, "KVLINIEN", {10, 2, 0, 0}},
      {'H', "", {1, 0xA4, 2, 0x5C, 1, 0x60, 2, 0x54, 1, 0xAC, 2, 0x20, 0}},
      {'x', "", {1, 0x52, 2, 0x58, 1, 0x5E, 2, 0x20, 0}},
      {'g', "", {1, 0x54, 0x50, 0x7C, 0x58, 2, 0x24, 1, 0x50, 2, 0x20, 0}},
      {'p', "", {2, 0x2C, 1, 0x74, 0x50, 0x5C, 0x58, 2, 0x70, 0}},
      {0xC4, "", {1, 0xA4, 0x60, 0xAC, 0x68, 2, 0xC4, 0x10, 1, 0x14, 2, 0x40, 1, 0x1C, 2, 0xCC, 0x30, 0}},
      {0xDF, "", {1, 0xB4, 0x40, 0x5C, 0x6C, 0x48, 2, 0x60, 0}},
  };
  c9s_shxbuilder::WriteFile(schreiben("kvlinien.shx", ""), c9s_shxbuilder::ShapesFont(zeichen));
}

// Seen from below: the extrusion (0, 0, -1) mirrors the plane of an
// entity in x, and the file gives a point of that plane with x negated.
const Paare vonunten{{210, "0"}, {220, "0"}, {230, "-1"}};

// A TEXT of height 40 at an alignment (72, 73) and width factor, its point
// on the line; aligned and fitted ones (72 = 3, 5) from one end of the span
// to the other. Written backward and seen from below, it reads as written.
std::function<std::string(double, const std::string&, const std::string&)> dxfausgerichtet(
    int h72, int v73, double breite = 1, bool rueckwaertsvonunten = false) {
  return [=](double z, const std::string& stil, const std::string& wert) {
    const bool spanne = h72 == 3 || h72 == 5;
    const double x = rueckwaertsvonunten ? -z : z;
    Paare p{{0, "TEXT"}, {8, "0"}, {62, "1"}, {7, stil}, {10, zahl((spanne ? Spanneanfang : Punktspalte) * x)},
            {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(Texthoehe * z)}, {41, zahl(breite)}, {1, wert}};
    if (h72 != 0 || v73 != 0)
      p = p + Paare{{72, std::to_string(h72)}, {73, std::to_string(v73)},
                    {11, zahl((spanne ? Spannenende : Punktspalte) * x)}, {21, zahl(-Linienzeile * z)}, {31, "0"}};
    if (rueckwaertsvonunten) p = p + Paare{{71, "2"}} + vonunten;
    return dxfmitte(dxflinien(z) + dxftext(p), {}, dxfstile());
  };
}

// A one-line MTEXT at an attachment (1 top left .. 9 bottom right), its
// point on the line.
std::function<std::string(double, const std::string&, const std::string&)> dxfabsatz(int anbindung) {
  return [=](double z, const std::string& stil, const std::string& wert) {
    return dxfmitte(dxflinien(z) + dxftext({{0, "MTEXT"}, {8, "0"}, {62, "1"}, {7, stil},
                                           {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)}, {30, "0"},
                                           {40, zahl(Texthoehe * z)}, {71, std::to_string(anbindung)}, {1, wert}}),
                    {}, dxfstile());
  };
}

// A right-aligned attribute of an insert.
std::string dxfrechtesattribut(double z, const std::string& stil, const std::string& wert) {
  const std::string block = dxftext({{0, "BLOCK"}, {8, "0"}, {2, "Schild"}, {70, "2"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {3, "Schild"}, {0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HHHH"}, {3, "Name"}, {2, "NAME"},
                                     {70, "0"}, {0, "ENDBLK"}, {8, "0"}});
  const std::string einfuegung = dxftext(
      {{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "Schild"}, {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)},
       {30, "0"}, {0, "ATTRIB"}, {8, "0"}, {62, "1"}, {7, stil}, {10, zahl(Punktspalte * z)},
       {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(Texthoehe * z)}, {1, wert}, {2, "NAME"}, {70, "0"},
       {72, "2"}, {11, zahl(Punktspalte * z)}, {21, zahl(-Linienzeile * z)}, {31, "0"}, {0, "SEQEND"}, {8, "0"}});
  return dxfmitte(dxflinien(z) + einfuegung, block, dxfstile());
}

// A dimension whose block holds its text, centred on the point.
std::string dxfmasstext(double z, const std::string& stil, const std::string& wert) {
  const std::string block =
      dxftext({{0, "BLOCK"}, {8, "0"}, {2, "*D1"}, {70, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, "*D1"},
               {0, "MTEXT"}, {8, "0"}, {62, "1"}, {7, stil}, {10, zahl(Punktspalte * z)},
               {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(Texthoehe * z)}, {71, "5"}, {1, wert},
               {0, "ENDBLK"}, {8, "0"}});
  const std::string bemassung = dxftext(
      {{0, "DIMENSION"}, {8, "0"}, {2, "*D1"}, {10, zahl(Spannenende * z)}, {20, zahl(-(Linienzeile + 60) * z)},
       {30, "0"}, {11, zahl(Punktspalte * z)}, {21, zahl(-Linienzeile * z)}, {31, "0"}, {70, "33"}, {1, wert},
       {13, zahl(Spanneanfang * z)}, {23, zahl(-(Linienzeile + 60) * z)}, {33, "0"}, {14, zahl(Spannenende * z)},
       {24, zahl(-(Linienzeile + 60) * z)}, {34, "0"}});
  return dxfmitte(dxflinien(z) + bemassung, block, dxfstile());
}

struct Ausrichtungsfall {
  const char* name;
  std::function<std::string(double, const std::string&, const std::string&)> inhalt;
  // Where the file's point lies along the ink: 0 at its start, 1/2 in its
  // middle, 1 at its end; an aligned text spans both ends (-1).
  double anteil;
};

const Ausrichtungsfall Ausrichtungsfaelle[] = {
    {"links", dxfausgerichtet(0, 0), 0},
    {"links unten", dxfausgerichtet(0, 1), 0},
    {"links Mitte", dxfausgerichtet(0, 2), 0},
    {"links oben", dxfausgerichtet(0, 3), 0},
    {"zentriert", dxfausgerichtet(1, 0), 0.5},
    {"zentriert unten", dxfausgerichtet(1, 1), 0.5},
    {"zentriert Mitte", dxfausgerichtet(1, 2), 0.5},
    {"zentriert oben", dxfausgerichtet(1, 3), 0.5},
    {"rechts", dxfausgerichtet(2, 0), 1},
    {"rechts unten", dxfausgerichtet(2, 1), 1},
    {"rechts Mitte", dxfausgerichtet(2, 2), 1},
    {"rechts oben", dxfausgerichtet(2, 3), 1},
    {"Mitte", dxfausgerichtet(4, 0), 0.5},
    {"ausgerichtet", dxfausgerichtet(3, 0), -1},
    {"eingepasst", dxfausgerichtet(5, 0), 0.5},
    {"Breitenfaktor 0,5 links", dxfausgerichtet(0, 0, 0.5), 0},
    {"Breitenfaktor 0,5 rechts", dxfausgerichtet(2, 0, 0.5), 1},
    {"Breitenfaktor 2 rechts", dxfausgerichtet(2, 0, 2), 1},
    {"Breitenfaktor 2 zentriert", dxfausgerichtet(1, 0, 2), 0.5},
    {"rückwärts von unten links", dxfausgerichtet(0, 0, 1, true), 0},
    {"rückwärts von unten rechts", dxfausgerichtet(2, 0, 1, true), 1},
    {"Absatztext oben links", dxfabsatz(1), 0},
    {"Absatztext oben mittig", dxfabsatz(2), 0.5},
    {"Absatztext oben rechts", dxfabsatz(3), 1},
    {"Absatztext Mitte links", dxfabsatz(4), 0},
    {"Absatztext Mitte", dxfabsatz(5), 0.5},
    {"Absatztext Mitte rechts", dxfabsatz(6), 1},
    {"Absatztext unten links", dxfabsatz(7), 0},
    {"Absatztext unten mittig", dxfabsatz(8), 0.5},
    {"Absatztext unten rechts", dxfabsatz(9), 1},
    {"Attribut rechts", dxfrechtesattribut, 1},
    {"Maßtext", dxfmasstext, 0.5},
};

// Capitals only, with letters below the baseline, with an umlaut and ß;
// each starts with a capital, whose stem shows the baseline.
const char* const Zeichenketten[] = {"HHHH", "HxgpH", "H\\U+00C4\\U+00DFH"};

class ImportAusrichtung : public ImportGrundlinie {
 protected:
  // The program measures text lines with the fonts it draws with, as it
  // does from its start.
  void SetUp() override {
    ImportGrundlinie::SetUp();
    render::textmessungankanvasbinden();
    shapeschriftschreiben();
  }
  void TearDown() override {
    core::textmessungzuruecksetzen();
    ImportGrundlinie::TearDown();
  }
};

TEST_P(ImportAusrichtung, ImportierteTexteStehenAmPunktDerDatei) {
  const test::Testansicht& a = GetParam();
  for (const Ausrichtungsfall& f : Ausrichtungsfaelle)
    for (const char* stil : {"TT", "SHX", "SHXFEHLT"}) {
      SCOPED_TRACE(std::string(f.name) + ", Stil " + stil);
      std::vector<double> grundlinien, bildgrundlinien;
      for (const char* wert : Zeichenketten) {
        SCOPED_TRACE(wert);
        leeren();
        const test::Ansichtsetzen sicht(a);
        boxen.shown.clear();
        const std::string inhalt = f.inhalt(a.zoom, stil, wert);
        const auto e = importiere("ausrichtung.dxf", inhalt);
        ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
        const Lage gemalt = gezeichnet(a);
        ASSERT_TRUE(gemalt.gefunden);
        const Lage vorbild = bildlage(schreiben("ausrichtung.dxf", inhalt));
        ASSERT_TRUE(vorbild.gefunden);
        ASSERT_GT(vorbild.massstab(), 0.2);
        const Lage bild = vorbild.inansicht();
        const double toleranz = 0.08 * Texthoehe;
        if (f.anteil < 0) {
          EXPECT_NEAR(gemalt.tintelinks, bild.tintelinks, toleranz);
          EXPECT_NEAR(gemalt.tinterechts, bild.tinterechts, toleranz);
        } else {
          EXPECT_NEAR(gemalt.tinte(f.anteil), bild.tinte(f.anteil), toleranz)
              << "the letters run from column " << gemalt.tintelinks << " to " << gemalt.tinterechts
              << ", in the picture from " << bild.tintelinks << " to " << bild.tinterechts;
        }
        EXPECT_NEAR(gemalt.grund, bild.grund, 0.05 * Texthoehe);
        grundlinien.push_back(gemalt.grund);
        bildgrundlinien.push_back(bild.grund);
      }
      // one baseline whatever the letters, in the import and in the picture
      const auto [k, g] = std::minmax_element(grundlinien.begin(), grundlinien.end());
      EXPECT_LE(*g - *k, 0.05 * Texthoehe) << "imported baselines from row " << *k << " to " << *g;
      const auto [bk, bg] = std::minmax_element(bildgrundlinien.begin(), bildgrundlinien.end());
      EXPECT_LE(*bg - *bk, 0.05 * Texthoehe) << "the picture's baselines from row " << *bk << " to " << *bg;
    }
}

// ------------------------------------------- mirrored texts

// "HxgH" of height 40 in a block, inserted at the point with X scale -1
// and turned by an angle.
std::function<std::string(double)> dxfspiegelung(double drehung) {
  return [=](double z) {
    const std::string block = dxftext({{0, "BLOCK"}, {8, "0"}, {2, "Spiegel"}, {70, "0"}, {10, "0"}, {20, "0"},
                                       {30, "0"}, {3, "Spiegel"}, {0, "TEXT"}, {8, "0"}, {62, "1"}, {7, "TT"},
                                       {10, "0"}, {20, "0"}, {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HxgH"},
                                       {0, "ENDBLK"}, {8, "0"}});
    const std::string einfuegung =
        dxftext({{0, "INSERT"}, {8, "0"}, {2, "Spiegel"}, {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)},
                 {30, "0"}, {41, "-1"}, {42, "1"}, {43, "1"}, {50, zahl(drehung)}});
    return dxfmitte(dxflinien(z) + einfuegung, block, dxfstile());
  };
}

// The attribute "HxgH" of an insert mirrored in X, at the point, as the
// file keeps it: in the drawing's coordinates, reading from the point on.
std::string dxfgespiegeltesattribut(double z) {
  const std::string block = dxftext({{0, "BLOCK"}, {8, "0"}, {2, "Schild"}, {70, "2"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {3, "Schild"}, {0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"},
                                     {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HHHH"}, {3, "Name"}, {2, "NAME"},
                                     {70, "0"}, {0, "ENDBLK"}, {8, "0"}});
  const std::string einfuegung = dxftext(
      {{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "Schild"}, {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)},
       {30, "0"}, {41, "-1"}, {42, "1"}, {43, "1"}, {0, "ATTRIB"}, {8, "0"}, {62, "1"}, {7, "TT"},
       {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(Texthoehe * z)},
       {1, "HxgH"}, {2, "NAME"}, {70, "0"}, {0, "SEQEND"}, {8, "0"}});
  return dxfmitte(dxflinien(z) + einfuegung, block, dxfstile());
}

// "HxgH" at the point, written backward (2) or upside down (4).
std::function<std::string(double)> dxfgekippt(int erzeugung) {
  return [=](double z) {
    return dxfmitte(dxflinien(z) + dxftext({{0, "TEXT"}, {8, "0"}, {62, "1"}, {7, "TT"},
                                            {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)}, {30, "0"},
                                            {40, zahl(Texthoehe * z)}, {71, std::to_string(erzeugung)},
                                            {1, "HxgH"}}),
                    {}, dxfstile());
  };
}

// "HxgH" seen from below at the point, left-aligned or right-aligned (72 = 2).
std::function<std::string(double)> dxfvonunten(int h72) {
  return [=](double z) {
    Paare p{{0, "TEXT"}, {8, "0"}, {62, "1"}, {7, "TT"}, {10, zahl(-Punktspalte * z)}, {20, zahl(-Linienzeile * z)},
            {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HxgH"}};
    if (h72 != 0)
      p = p + Paare{{72, std::to_string(h72)}, {11, zahl(-Punktspalte * z)}, {21, zahl(-Linienzeile * z)},
                    {31, "0"}};
    return dxfmitte(dxflinien(z) + dxftext(p + vonunten), {}, dxfstile());
  };
}

// A one-line MTEXT "HxgH" seen from below, attached bottom left at the
// point (which the file gives in the drawing's coordinates).
std::string dxfabsatzvonunten(double z) {
  return dxfmitte(dxflinien(z) + dxftext(Paare{{0, "MTEXT"}, {8, "0"}, {62, "1"}, {7, "TT"},
                                                {10, zahl(Punktspalte * z)}, {20, zahl(-Linienzeile * z)},
                                                {30, "0"}, {40, zahl(Texthoehe * z)}, {71, "7"}, {1, "HxgH"}} +
                                          vonunten),
                  {}, dxfstile());
}

// The attribute "HxgH" of an insert at the point with scales (sx, sy),
// turned by an angle, as common writers keep it: seen from below, turned
// in its plane so that it shows as the insert shows its definition.
std::function<std::string(double)> dxfattributvonunten(double sx, double sy, double drehung, double eigene) {
  return [=](double z) {
    const std::string block = dxftext({{0, "BLOCK"}, {8, "0"}, {2, "Schild"}, {70, "2"}, {10, "0"}, {20, "0"},
                                       {30, "0"}, {3, "Schild"}, {0, "ATTDEF"}, {8, "0"}, {10, "0"}, {20, "0"},
                                       {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HHHH"}, {3, "Name"}, {2, "NAME"},
                                       {70, "0"}, {0, "ENDBLK"}, {8, "0"}});
    const std::string einfuegung = dxftext(
        Paare{{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "Schild"}, {10, zahl(Punktspalte * z)},
              {20, zahl(-Linienzeile * z)}, {30, "0"}, {41, zahl(sx)}, {42, zahl(sy)}, {43, "1"}, {50, zahl(drehung)},
              {0, "ATTRIB"}, {8, "0"}, {62, "1"}, {7, "TT"}, {10, zahl(-Punktspalte * z)},
              {20, zahl(-Linienzeile * z)}, {30, "0"}, {40, zahl(Texthoehe * z)}, {1, "HxgH"}, {50, zahl(eigene)},
              {2, "NAME"}, {70, "0"}} +
        vonunten + Paare{{0, "SEQEND"}, {8, "0"}});
    return dxfmitte(dxflinien(z) + einfuegung, block, dxfstile());
  };
}

struct Spiegelfall {
  const char* name;
  std::function<std::string(double)> inhalt;
  // the angle of the readable text along the file's line
  double winkel;
  // the end of the ink at the file's point: 0 its start along the line
  // (its left), 1 its end
  double anker;
  // where the file's letters stand: on the side of the line the readable
  // text stands on (1) or across it (-1)
  int seite = 1;
};

const Spiegelfall Spiegelfaelle[] = {
    {"gespiegelte Einfügung", dxfspiegelung(0), 0, 1},
    {"gespiegelte, gedrehte Einfügung", dxfspiegelung(45), 45, 1},
    {"rückwärts", dxfgekippt(2), 0, 1},
    {"kopfüber", dxfgekippt(4), 0, 0},
    {"Attribut einer gespiegelten Einfügung", dxfgespiegeltesattribut, 0, 0},
    {"von unten", dxfvonunten(0), 0, 1},
    {"von unten, rechtsbündig", dxfvonunten(2), 0, 0},
    {"Absatztext von unten", dxfabsatzvonunten, 0, 1},
    {"Attribut von unten einer gespiegelten Einfügung", dxfattributvonunten(-1, 1, 0, 0), 0, 1},
    {"Attribut von unten einer in y gespiegelten, gedrehten Einfügung", dxfattributvonunten(1, -1, 45, 135), 45, 0,
     -1},
};

// A text the file shows mirrored becomes an upright, readable text on the
// file's baseline, over the stretch of line the file's letters cover.
TEST_P(ImportAusrichtung, GespiegelteTexteStehenLesbarAufIhrerStrecke) {
  const test::Testansicht& a = GetParam();
  for (const Spiegelfall& f : Spiegelfaelle) {
    SCOPED_TRACE(f.name);
    leeren();
    const test::Ansichtsetzen sicht(a);
    boxen.shown.clear();
    const std::string inhalt = f.inhalt(a.zoom);
    const auto e = importiere("spiegel.dxf", inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    const auto texte = eintraege(core::artText);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_NEAR(std::remainder(double(core::textsatz(texte[0]).winkel) - f.winkel, 360.0), 0, 0.5);
    const Lage gemalt = gezeichnet(a);
    ASSERT_TRUE(gemalt.gefunden);
    const Lage vorbild = bildlage(schreiben("spiegel.dxf", inhalt));
    ASSERT_TRUE(vorbild.gefunden);
    const Lage bild = vorbild.inansicht();
    const double toleranz = 0.08 * Texthoehe;
    if (f.winkel == 0) {
      // on the line, from the file's point to where the file's letters
      // end, as far as the program's font, a little narrower or wider
      // than the file's, reaches
      EXPECT_NEAR(gemalt.grund, gemalt.linie, 0.05 * Texthoehe);
      EXPECT_NEAR(gemalt.tinte(f.anker), bild.tinte(f.anker), toleranz);
      EXPECT_NEAR(gemalt.tinte(1 - f.anker), bild.tinte(1 - f.anker),
                  0.08 * (bild.tinterechts - bild.tintelinks));
    } else {
      // turned: along the line from the file's point the ink covers the
      // stretch the file's letters cover, and across it the letters stand
      // on the line above it as the file's stand on their side, as far as
      // the program's font, a little smaller or larger than the file's,
      // reaches
      const auto [laengs, quer] = gemalt.spannen(f.winkel, Punktspalte, Linienzeile);
      const auto [bildlaengs, bildquer] = vorbild.spannen(f.winkel, Punktspalte, Linienzeile);
      EXPECT_NEAR(laengs.ende(f.anker), bildlaengs.ende(f.anker), toleranz)
          << "along the line the letters run from " << laengs.von << " to " << laengs.bis << ", in the picture from "
          << bildlaengs.von << " to " << bildlaengs.bis;
      EXPECT_NEAR(laengs.ende(1 - f.anker), bildlaengs.ende(1 - f.anker), 0.08 * (bildlaengs.bis - bildlaengs.von));
      EXPECT_NEAR(quer.von, f.seite > 0 ? bildquer.von : -bildquer.bis, toleranz)
          << "across the line the letters reach from " << quer.von << " to " << quer.bis << ", in the picture from "
          << bildquer.von << " to " << bildquer.bis;
      EXPECT_NEAR(quer.bis, f.seite > 0 ? bildquer.bis : -bildquer.von, 0.15 * Texthoehe);
      if (f.seite > 0) {
        // the end at the point, where the letters stand highest and
        // furthest right, lies where the file's do
        EXPECT_NEAR(gemalt.tinterechts, bild.tinterechts, toleranz);
        EXPECT_NEAR(gemalt.tinteoben, bild.tinteoben, toleranz);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, ImportAusrichtung,
                         ::testing::Values(test::Testansichten[0], test::Testansichten[2]),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace importcore_grundlinie
