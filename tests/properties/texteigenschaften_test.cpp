// The text properties of the marked texts: only what was touched changes,
// comments keep everything but the line spacing, and "&Übertragen" then
// "A&bbrechen" leaves the texts as before.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "properties/texts/texteigenschaften.h"
#include "properties/texts/textzeilen.h"
#include "testzeichnung.h"

namespace kv::properties {
namespace {

namespace g = kv::global;

class Texteigenschaftentest : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnungimschritt1();
    trenner = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    text1 = anlegen(core::artText, {"Hallo Welt", "zwei"}, {"0000000000", "1G00"}, 0);
    kommentar = anlegen(core::artKommentar, {"AB 13.12.2026"}, {"0000000000000"}, 0);
    text2 = anlegen(core::artText, {"nicht markiert"}, {"00000000000000"}, 0);
    for (int32_t i : {text1, kommentar}) core::setzemarkierung(i, 1);
    dialog.FormShow({"Verdana", "Arial", "Courier New"});
  }
  void TearDown() override {
    core::setzedezimaltrennzeichen(trenner);
    test::leerezeichnung();
  }
  int32_t anlegen(core::Objektarten art, const std::vector<std::string>& zeilen, const std::vector<std::string>& formate,
                  int) {
    for (size_t z = 0; z < zeilen.size(); ++z) {
      g::Textzeilen[z + 1] = zeilen[z];
      g::Textformate[z + 1] = formate[z];
    }
    const int32_t n = int32_t(zeilen.size());
    if (art == core::artText)
      core::textanlegen("Arial", n, 10, 10 + 20 * core::Objektanzahl, 30, 3.5f, 0, 4, 0, 0, 0, 0, 0, 100);
    else
      core::kommentaranlegen("Arial", n, 10, 10 + 20 * core::Objektanzahl, 30, 3.5f, 0, 4, 0, 0, 0, 0, 2, 100);
    core::setzeerstellstempel(core::Objektanzahl, 1);
    return core::Objektanzahl;
  }
  // The entry in the drawing whose first line is `zeile` (undo copies move entries).
  static int32_t finden(const std::string& zeile) {
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::textsatz(i).zeilen[1] == zeile) return i;
    return 0;
  }
  static std::string formate(int32_t i, int z = 1) { return core::textsatz(i).formate[size_t(z)]; }
  static uint8_t code(int32_t i, size_t p, int z = 1) { return codezeichenlesen(formate(i, z), p); }

  Texteigenschaftenlogik dialog;
  int32_t text1 = 0, kommentar = 0, text2 = 0;
  char trenner = ',';
};

TEST_F(Texteigenschaftentest, NurFettSetztBitEinsUeberall) {
  dialog.boxklick(0, true);
  ASSERT_TRUE(dialog.Button1Click());
  for (size_t p = 0; p < 10; ++p) EXPECT_EQ(code(text1, p), 1);
  EXPECT_EQ(code(text1, 1, 2), 16 + 1);  // other bits stay
  EXPECT_EQ(core::textsatz(text1).schriftart, "Arial");
  EXPECT_FLOAT_EQ(core::textsatz(text1).texthoehe, 3.5f);
  EXPECT_EQ(core::textsatz(text1).ausrichtung, 4);
  EXPECT_EQ(formate(kommentar), "0000000000000");  // comments keep their styles
  // unmarked texts are not touched (the undo copies have moved it)
  const int32_t unmarkiert = finden("nicht markiert");
  ASSERT_GT(unmarkiert, 0);
  EXPECT_EQ(formate(unmarkiert), "00000000000000");

  // clicked again (unchecked): bit 1 is cleared everywhere
  dialog.boxklick(0, false);
  dialog.Button1Click();
  EXPECT_EQ(code(text1, 0), 0);
  EXPECT_EQ(code(text1, 0, 2), 0);
  EXPECT_EQ(code(text1, 1, 2), 16);
}

TEST_F(Texteigenschaftentest, HochgestelltSchliesstTiefgestelltAus) {
  dialog.boxklick(5, true);
  dialog.boxklick(4, true);
  EXPECT_EQ(dialog.boxen[5], Haken::aus);
  EXPECT_TRUE(dialog.bitgeaendert[5]);
  EXPECT_EQ(g::Texthochgestellt, 1);
  EXPECT_EQ(g::Texttiefgestellt, 0);
  core::textsatz(text1).formate[1] = std::string(10, codezeichenbilden(64)[0]);
  dialog.anwenden();
  for (size_t p = 0; p < 10; ++p) EXPECT_EQ(code(text1, p), 32);
}

TEST_F(Texteigenschaftentest, SchriftMisstDenRahmenNeu) {
  const float vorher = core::textsatz(text1).rahmenbreite;
  dialog.schriftwaehlen(0);  // sorted: "Arial", "Courier New", "Verdana"
  dialog.schriftwaehlen(1);
  ASSERT_EQ(dialog.Fontlist[1], "Courier New");
  dialog.ausrichtungwaehlen(2);
  dialog.zeilenabstandaendern(150);
  dialog.anwenden();
  const auto& t = core::textsatz(text1);
  EXPECT_EQ(t.schriftart, "Courier New");
  EXPECT_EQ(t.ausrichtung, 2);
  EXPECT_EQ(t.zeilenabstand, 150);
  g::Messschrift = "Courier New";
  g::Textpixelhoehe = uint16_t(std::nearbyint(3.5 * 1.38 * 10));
  g::Textdrehung = 0;
  EXPECT_FLOAT_EQ(t.rahmenbreite, std::nearbyint(formatiertetextbreite("Hallo Welt", "0000000000") / 10.0));
  EXPECT_NE(t.rahmenbreite, vorher);
  // the comment only takes the line spacing
  const auto& k = core::textsatz(kommentar);
  EXPECT_EQ(k.schriftart, "Arial");
  EXPECT_EQ(k.ausrichtung, 4);
  EXPECT_EQ(k.zeilenabstand, 150);
}

TEST_F(Texteigenschaftentest, UebertragenDannAbbrechenNimmtAllesZurueck) {
  const int8_t schritt = core::Undoschritt;
  dialog.boxklick(2, true);
  dialog.Button1Click();
  dialog.hoeheaendern("7");
  dialog.Button1Click();
  EXPECT_EQ(core::Undoschritt, schritt + 1);  // one undo copy for both
  dialog.abbrechen();
  EXPECT_EQ(core::Undoschritt, schritt);
  std::vector<int32_t> texte;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[size_t(i)] == core::artText) texte.push_back(i);
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(core::textsatz(texte[0]).formate[1], "0000000000");
  EXPECT_FLOAT_EQ(core::textsatz(texte[0]).texthoehe, 3.5f);
}

TEST_F(Texteigenschaftentest, HoehenfeldUndLeereEingabe) {
  dialog.hoeheaendern("40");
  dialog.hoeheverlassen();
  EXPECT_EQ(dialog.Texthoehe, "25");
  dialog.hoeheaendern("12345");
  EXPECT_EQ(dialog.Texthoehe, "1234");
  dialog.OKButtonClick();
  EXPECT_FLOAT_EQ(core::textsatz(text1).texthoehe, 100);
  EXPECT_EQ(core::Markiert[size_t(text1)], 0);

  // an empty field applied: the field shows 0,5, the heights stay
  Texteigenschaftenlogik d2;
  d2.FormShow({});
  text2 = finden("nicht markiert");
  ASSERT_GT(text2, 0);
  core::setzemarkierung(text2, 1);
  EXPECT_TRUE(d2.Button1Click());
  EXPECT_EQ(d2.Texthoehe, "0,5");
  EXPECT_FLOAT_EQ(core::textsatz(finden("nicht markiert")).texthoehe, 3.5f);
}

TEST_F(Texteigenschaftentest, OhneMarkierteTexteAendertSichNichts) {
  core::markierungzuruecksetzen();
  const int32_t anzahl = core::Objektanzahl;
  const int8_t schritt = core::Undoschritt;
  dialog.boxklick(0, true);
  EXPECT_FALSE(dialog.Button1Click());
  EXPECT_EQ(core::Objektanzahl, anzahl);
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(g::Textundokopie, 0);
}

}  // namespace
}  // namespace kv::properties
