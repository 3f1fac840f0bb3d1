#include "properties/texts/texteditorinhalt.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qtanwendung.h"

#include "properties/texts/textzeilen.h"

namespace {

using namespace kv::properties;

QApplication& anwendung() { return kv::testhilfe::qtAnwendung(); }

TEST(Texteditorinhalt, ZeilenUndCodesUeberDasSteuerelement) {
  anwendung();
  Texteditorlogik ed;
  ed.TextFarbe = 0x102030;
  ed.SetLine(0, "Größe x²");
  ed.SetStyle(0, "0123456x");
  ed.SetLine(1, "😀 hoch tief");
  ed.SetStyle(1, "G0WWWW0wwww");
  ed.setTextFormat(1);
  ed.ShowText();
  kv::platform::RichTextDocument dok;
  inhaltsetzen(dok, ed.inhalt);
  const Textdokument zurueck = inhaltlesen(dok);
  EXPECT_EQ(zurueck, ed.inhalt);
  ed.inhalt = zurueck;
  ed.StoreText(umbruchvon(dok, 0));
  EXPECT_EQ(ed.Line(0), "Größe x²\r");
  EXPECT_EQ(ed.Style(0), "0123456x0");
  EXPECT_EQ(ed.Line(1), "😀 hoch tief");
  EXPECT_EQ(ed.Style(1), "G0WWWW0wwww");  // one code per character, the emoji too
  EXPECT_EQ(zurueck.absaetze[0].ausrichtung, 1);
}

TEST(Texteditorinhalt, GetippterTextMitUmbruchKommtAlsAnzeigezeilen) {
  anwendung();
  Texteditorlogik ed;
  ed.SetLine(0, "eins zwei drei vier fünf sechs sieben acht neun zehn");
  ed.SetStyle(0, std::string(52, '1'));
  ed.SetLine(1, "Ende");
  ed.ShowText();
  kv::platform::RichTextDocument dok;
  inhaltsetzen(dok, ed.inhalt);
  const auto breiten = dok.lineLengths(0);
  ASSERT_EQ(breiten.size(), 2u);
  EXPECT_EQ(breiten[0], std::vector<size_t>{52});
  // narrow enough that the first paragraph wraps
  ed.StoreText(umbruchvon(dok, 60));
  ASSERT_GT(ed.LineCount(), 2);
  std::string zusammen;
  for (int i = 0; i + 1 < ed.LineCount(); ++i) {
    EXPECT_EQ(textzeichenanzahl(ed.Line(i)), ed.Style(i).size()) << i;
    zusammen += ed.Line(i);
  }
  EXPECT_EQ(zusammen, "eins zwei drei vier fünf sechs sieben acht neun zehn\r");
  EXPECT_EQ(ed.Line(ed.LineCount() - 1), "Ende");
}

}  // namespace
