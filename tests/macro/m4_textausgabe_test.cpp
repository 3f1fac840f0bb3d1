// Texts of macros: SHOW, SHOWBLOCK, the text style and TEXTWIDTH.
#include <cmath>

#include "macro/makrozeichnen.h"
#include "m4_umgebung.h"

namespace kv::macro::m4 {
namespace {

using namespace kv::global;

TEST_F(Makrozeichnung, ShowSetztEinenEinzeiligenText) {
  auto& z = makrozustand();
  z.schriftart = "Courier New";
  z.texthoehe = 3.5f;
  z.textwinkel = 15;
  z.randfarbe = 0x00FF00;
  Koordinatenwinkel = 10;
  makromoveto(10, 0);
  lauf({"Wand Süd"}, "SHOW");
  EXPECT_EQ(Stackzeiger, 0);
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::Objektart[1], core::artText);
  const auto& t = core::textsatz(1);
  EXPECT_EQ(t.zeilenanzahl, 1);
  EXPECT_EQ(t.zeilen[1], "Wand Süd");
  EXPECT_EQ(t.formate[1], "00000000");
  EXPECT_EQ(t.schriftart, "Courier New");
  EXPECT_FLOAT_EQ(t.texthoehe, 3.5f);
  EXPECT_FLOAT_EQ(t.winkel, 25);
  EXPECT_FLOAT_EQ(t.rahmenbreite, 18);  // round(8 * 3.5 * 0.65) = round(18.2)
  EXPECT_EQ(t.farbe, 0x112233);
  EXPECT_EQ(t.hintergrundfarbe, 0);
  EXPECT_EQ(t.ausrichtung, 4);
  EXPECT_NEAR(t.x, z.aktuellx, 1e-9);
  EXPECT_NEAR(t.y, z.aktuelly, 1e-9);
  EXPECT_EQ(t.planteil, 4);
  EXPECT_EQ(gezeichnet, std::vector<int32_t>{1});
  EXPECT_EQ(Undoschrittoffen, 1);
}

TEST_F(Makrozeichnung, TextstilGibtFormatzeichenUndZweitfarbe) {
  struct Fall {
    const char* stil;
    char zeichen;
    int32_t zweitfarbe;
  };
  const Fall faelle[] = {{"0", '0', 0}, {"9.8", '9', 0}, {"10", 'A', 0}, {"16", 'G', 0x0000FF}, {"127", char(182), 0x0000FF}};
  makrozustand().randfarbe = 0x0000FF;
  int32_t n = 0;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.stil);
    lauf({f.stil}, "SETTEXTSTYLE");
    lauf({"abc"}, "SHOW");
    ASSERT_EQ(neue(), ++n);
    EXPECT_EQ(core::textsatz(n).formate[1], std::string(3, f.zeichen));
    EXPECT_EQ(core::textsatz(n).hintergrundfarbe, f.zweitfarbe);
  }
  // Outside 0..127 the style stays; a text that is no number is a hard error.
  lauf({"128"}, "SETTEXTSTYLE");
  lauf({"-1"}, "SETTEXTSTYLE");
  EXPECT_EQ(makrozustand().textstil, 127);
  lauf({"fett"}, "SETTEXTSTYLE");
  EXPECT_EQ(Letzterfehlercode, 13);
}

TEST_F(Makrozeichnung, ShowMitLeeremTextUndZehnZeichen) {
  lauf({""}, "SHOW");
  lauf({"0123456789"}, "SHOW");
  ASSERT_EQ(neue(), 2);
  EXPECT_EQ(core::textsatz(1).zeilen[1], "");
  EXPECT_FLOAT_EQ(core::textsatz(1).rahmenbreite, 0);
  EXPECT_FLOAT_EQ(core::textsatz(2).rahmenbreite, 23);  // round(22.75)
}

TEST_F(Makrozeichnung, ShowblockBehaeltDieReihenfolgeDerZeilen) {
  makrozustand().textstil = 16;
  makrozustand().randfarbe = 0x0000FF;
  lauf({"x", "erste", "zweite Zeile", "dritte", "3"}, "SHOWBLOCK");
  EXPECT_EQ(stapel(), std::vector<std::string>{"x"});
  ASSERT_EQ(neue(), 1);
  const auto& t = core::textsatz(1);
  EXPECT_EQ(t.zeilenanzahl, 3);
  EXPECT_EQ(t.zeilen[1], "erste");
  EXPECT_EQ(t.zeilen[2], "zweite Zeile");
  EXPECT_EQ(t.zeilen[3], "dritte");
  EXPECT_EQ(t.formate[2], std::string(12, 'G'));
  EXPECT_FLOAT_EQ(t.rahmenbreite, 27);  // round(12 * 3.5 * 0.65) = round(27.3)
  EXPECT_EQ(t.hintergrundfarbe, 0);     // never the border colour
  lauf({"0"}, "SHOWBLOCK");
  ASSERT_EQ(neue(), 2);
  EXPECT_EQ(core::textsatz(2).zeilenanzahl, 0);
}

TEST_F(Makrozeichnung, ShowblockMitZuWenigZeilenOderZuVielen) {
  lauf({"a", "b", "3"}, "SHOWBLOCK");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(stapel(), (std::vector<std::string>{"a", "b"}));
  Letzterfehlercode = 0;
  lauf({"256"}, "SHOWBLOCK");
  EXPECT_EQ(Letzterfehlercode, 5);
  EXPECT_EQ(neue(), 0);
  Stackzeiger = 0;
  for (const char* wort : {"SHOW", "SHOWBLOCK", "SETTEXTSTYLE", "TEXTWIDTH"}) {
    SCOPED_TRACE(wort);
    Letzterfehlercode = 0;
    ausfuehren(wort);
    EXPECT_EQ(Letzterfehlercode, 1);
  }
}

TEST_F(Makrozeichnung, TextbreiteWaechstMitDerSchrifthoehe) {
  lauf({"Breite"}, "TEXTWIDTH");
  ASSERT_EQ(Stackzeiger, 1);
  const double einfach = std::stod(Stack[0]);
  EXPECT_GT(einfach, 0);
  lauf({"7"}, "SCALEFONT");
  Stackzeiger = 0;
  lauf({"Breite"}, "TEXTWIDTH");
  const double doppelt = std::stod(Stack[0]);
  EXPECT_NEAR(doppelt / einfach, 2.0, 0.05);
  // The display unit and the command scale count in.
  Stackzeiger = 0;
  Massstab = 10;
  lauf({"Breite"}, "TEXTWIDTH");
  EXPECT_NEAR(std::stod(Stack[0]) / doppelt, 10.0, 1e-9);
  EXPECT_EQ(neue(), 0);
}

}  // namespace
}  // namespace kv::macro::m4
