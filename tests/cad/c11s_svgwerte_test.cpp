// The value routines of the SVG reader: colours, attribute codes, entities,
// lists, lengths with their units and transform lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/readers/svg/svgvalues.h"

namespace c11s_svgwerte {

using namespace kv::cad;

TEST(SvgFarben, SchreibweisenGebenDenWindowsWert) {
  const struct {
    const char* Text;
    int32_t Wert;
  } faelle[] = {
      {"#f00", 0x0000FF},           {"#ff0000", 0x0000FF},       {"red", 0x0000FF},
      {"  blue  ", 0xFF0000},       {"rgb(0, 128, 255)", 0xFF8000}, {"RGB(0,128,255)", 0xFF8000},
      {"rgb(100%, 0%, 0%)", 0x000064}, {"rgb(300,0,0)", 44},     {"cyan", 0},
      {"grey", 0},                  {"none", 0x1FFFFFFF},        {"", 0},
      {"#123456", 0x563412},        {"clRed", 0x0000FF},         {"yellowgreen", 0x32CD9A},
      {"currentColor", 0},
      // Capitals and separators around a name, a bare prefix, and a run
      // longer than the short ones.
      {"NAVY", 0x800000},           {" ;Lime,", 0x00FF00},      {"cl", 0},
      {"#0000000000000000000000000000000000ff0000", 0x0000FF},
      // The first, the shortest and the longest name, and near misses.
      {"aliceblue", 0xFFF8F0},      {"Tan", 0x8CB4D2},           {"lightgoldenrodyellow", 0xD2FAFA},
      {"whitesmoke", 0xF5F5F5},     {"re", 0},                   {"redd", 0},
      {"navyblue", 0},              {"lightgoldenrodyellowx", 0},
      // Hexadecimal forms in capitals, with a space, and of other lengths.
      {"#ABC", 0xCCBBAA},           {"#1F77b4", 0xB4771F},       {" #f00", 0x0000FF},
      {"#f0", 0xF00000},            {"#00000f0", 0xF00000},
      // Components with a fraction, and one too long for a whole number.
      {"rgb(254.6,0,0)", 0x0000FF}, {"rgb(0,0,1000000000000000001)", 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(ParseSVGColor(f.Text), f.Wert) << f.Text;
}

TEST(SvgFarben, FalscheHexzifferBrichtAb) {
  EXPECT_THROW(ParseSVGColor("#12345z"), EsvgConvertError);
  EXPECT_EQ(HexStrToInt("#"), 0);
  EXPECT_EQ(HexColorToInt("#abc"), 0xAABBCC);
}

TEST(SvgAttribute, CodesOhneRuecksichtAufGrossschreibung) {
  EXPECT_EQ(GetSVGAttribCode("viewBox"), saViewBox);
  EXPECT_EQ(GetSVGAttribCode("VIEWBOX"), saViewBox);
  EXPECT_EQ(GetSVGAttribCode("stroke-dasharray"), saStrokeDashArray);
  EXPECT_EQ(GetSVGAttribCode("opacity"), 60);
  EXPECT_EQ(GetSVGAttribCode("color"), saColor);
  EXPECT_EQ(GetSVGAttribCode("Color"), saColor);
  EXPECT_EQ(SVGAttribName(saHref), "href");
}

TEST(SvgEntitaeten, EinDurchgangJePaarInTabellenfolge) {
  EXPECT_EQ(ReplaceXMLEntities("&amp;lt;", true), "&lt;");
  EXPECT_EQ(ReplaceXMLEntities("&amp;quot;", true), "\"");
  EXPECT_EQ(ReplaceXMLEntities("5&deg; &copy;", true), "5\xC2\xB0 \xC2\xA9");
  EXPECT_EQ(ReplaceXMLEntities("a<b", false), "a&lt;b");
  // Encoding takes the ampersand first: the entities put in stay whole.
  EXPECT_EQ(ReplaceXMLEntities("a&<b\"", false), "a&amp;&lt;b&quot;");
}

TEST(SvgListen, TrennzeichenWieGefunden) {
  EXPECT_EQ(SplitSVGList("1, 2,3", ','), (std::vector<std::string>{"1", " 2", "3"}));
  EXPECT_EQ(SplitSVGList("  1  2\t3 ", ','), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(SplitSVGList("a;b", ';'), (std::vector<std::string>{"a", "b"}));
}

TEST(SvgLaengen, EinheitenUndProzente) {
  TsvgLengthContext k;
  k.ViewportWidth = 400;
  k.ViewportHeight = 300;
  k.FontSize = 10;
  const struct {
    const char* Wert;
    int Achse;
    double Ergebnis;
  } faelle[] = {
      {"10", 0, 10},        {"10px", 0, 10},        {"210mm", 0, 793.7007874015748},
      {"1in", 0, 96},       {"1cm", 1, 37.79527559055118}, {"12pt", 0, 16},
      {"2pc", 0, 32},       {"1m", 0, 3779.527559055118},  {"50%", 0, 200},
      {"50%", 1, 150},      {"10%", 2, 35.35533905932738}, {"1.5em", 0, 15},
      {"0mm", 0, 0},        {"abc", 0, 0},          {"1e2px", 0, 100},
      // Whole numbers with spaces and signs, one too long for the short
      // reading, and a unit after a space.
      {" -7 ", 0, -7},      {"-", 0, 0},            {"1234567890123456", 0, 1234567890123456.0},
      {"12 mm", 0, 45.35433070866142},
  };
  for (const auto& f : faelle) EXPECT_NEAR(ConvertLength(f.Wert, f.Achse, k), f.Ergebnis, 1e-9) << f.Wert;
}

TFPoint abbilden(const char* Liste, TFPoint P) { return SvgTransform(P, ParseTransformList(Liste)); }

TEST(SvgTransformationen, ListenWirkenVonRechtsNachLinks) {
  const struct {
    const char* Liste;
    TFPoint Von, Nach;
  } faelle[] = {
      {"translate(10) scale(2)", {1, 1, 0}, {12, 2, 0}},
      {"rotate(90, 10, 10)", {20, 10, 0}, {10, 20, 0}},
      {"rotate(90 10 10)", {20, 10, 0}, {10, 20, 0}},
      {"matrix(1 2 3)", {5, 6, 0}, {5, 6, 0}},
      {"matrix(1,0,0,1,7,8)", {1, 1, 0}, {8, 9, 0}},
      {"scale(2,3)", {1, 1, 0}, {2, 3, 0}},
      {"skewX(45)", {0, 1, 0}, {1, 1, 0}},
      {"skewY(45)", {1, 0, 0}, {1, 1, 0}},
      {"translate(5 6) unbekannt(3) translate(1,1)", {0, 0, 0}, {6, 7, 0}},
      {"scale(2) translate(3, 0)", {0, 0, 0}, {6, 0, 0}},
      {"rotate(1 2)", {3, 4, 0}, {3, 4, 0}},
  };
  for (const auto& f : faelle) {
    const TFPoint q = abbilden(f.Liste, f.Von);
    EXPECT_NEAR(q.X, f.Nach.X, 1e-9) << f.Liste;
    EXPECT_NEAR(q.Y, f.Nach.Y, 1e-9) << f.Liste;
  }
  EXPECT_TRUE(IsIdentityMatrix(ParseTransformList("matrix(1 2 3)")));
}

TEST(SvgVerweise, UrlMitUndOhneRaute) {
  EXPECT_EQ(SVGUrlId("url(#verlauf)"), "verlauf");
  EXPECT_EQ(SVGUrlId(" url( a ) "), "a");
  EXPECT_EQ(SVGUrlId("red"), "");
  EXPECT_EQ(SVGUrlId("url(#offen"), "");
}

}  // namespace c11s_svgwerte
