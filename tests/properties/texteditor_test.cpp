/*
 * Tests the text editor's logic without its window, then the step that edits a text object of the
 * drawing through it. SetLine and SetStyle fill two parallel lists, ShowText turns them into
 * paragraphs and runs in inhalt, and StoreText writes inhalt back into the lists. The calls
 * anzeigen, ok and abbrechen are the dialog's way in and out, and exchange further settings
 * through the globals. In the second half textbearbeiten hands a stored text to the editor, runs a
 * callback in place of the user and takes the result back into the drawing.
 */
#include "properties/texts/texteditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/global.h"
#include "core/projektdaten.h"
#include "properties/texts/textzeilen.h"

namespace {

using namespace kv::properties;
namespace g = kv::global;

// The editor is new for each test, but the globals and the table of cells outlive it, so SetUp
// puts them back to known values first.
class Texteditor : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    g::Textverlauf = 0;
    g::Texteffekt = 0;
    g::Textausrichtung = 0;
    g::VerlaufHLS = 0;
    g::VerlaufGegenuhrzeigersinn = 0;
    g::Editorzoom = 5;
    for (auto& zeile : kv::core::Projektdaten.Zellen) zeile = {};
  }
  // the lines and codes after a round through the control
  std::pair<std::vector<std::string>, std::vector<std::string>> ergebnis() {
    // Lines and codes are counted separately, so lists of different length show up as a difference
    // instead of being cut to match.
    std::vector<std::string> z, f;
    for (int i = 0; i < ed.LineCount(); ++i) z.push_back(ed.Line(i));
    for (int i = 0; i < ed.StyleCount(); ++i) f.push_back(ed.Style(i));
    return {z, f};
  }
  Texteditorlogik ed;
};

// One code character belongs to one text character, not to one byte: "Größe x²" has 8 characters
// in 11 bytes of UTF-8 and takes 8 codes. The paragraph mark that StoreText appends gets a code of
// its own, "0", so the stored code string has 9.
TEST_F(Texteditor, ZeilenUndCodesKommenUnveraendertZurueck) {
  ed.TextFarbe = 0x112233;
  ed.SetLine(0, "Größe x²");
  ed.SetStyle(0, "0123456x");
  ed.SetLine(1, "");
  ed.SetLine(2, "Ka\rnte\r");  // a stray mark inside goes with its code
  // Codes in order: K, a, the mark, n, t, e, the last mark. Dropping both marks with their codes
  // "1" and "0" leaves "KKK00" for "Kante".
  ed.SetStyle(2, "KK1K000");
  ed.ShowText();
  EXPECT_TRUE(ed.Connected);
  ed.StoreText();
  EXPECT_FALSE(ed.Connected);
  const auto [z, f] = ergebnis();
  // every line but the last ends a paragraph
  EXPECT_EQ(z, (std::vector<std::string>{"Größe x²\r", "\r", "Kante"}));
  EXPECT_EQ(f, (std::vector<std::string>{"0123456x0", "0", "KKK00"}));
}

// The background colour depends on the text colour, so that text in the background grey still
// stands out: it gets red behind it, black text gets grey. Both are stored as the same code "G",
// and the colour itself is not part of the code.
TEST_F(Texteditor, HintergrundGrauOderRot) {
  for (int32_t farbe : {0x000000, Hintergrundgrau}) {
    ed.TextFarbe = farbe;
    ed.clear();
    ed.SetLine(0, "ab");
    ed.SetStyle(0, "G0");
    ed.ShowText();
    const Textlauf& l = ed.inhalt.absaetze.at(0).laeufe.at(0);
    EXPECT_EQ(l.hintergrundfarbe, farbe == Hintergrundgrau ? Hintergrundrot : Hintergrundgrau);
    ed.StoreText();
    EXPECT_EQ(ed.Style(0), "G0");
  }
  // another background colour (from a loaded file) is no background bit
  Textlauf gelb;
  // The run has the background bit set in its code, yet laufcode drops it because the colour is
  // neither the grey nor the red; bold remains.
  gelb.text = "x";
  gelb.code = Attributhintergrund | Attributfett;
  gelb.hintergrundfarbe = 0x00FFFF;
  EXPECT_EQ(laufcode(gelb), Attributfett);
}

// The button fields hold the wanted state, and formatanwenden applies them to a half-open range of
// positions in the whole text. A paragraph break takes one position: "abcdef" is 0 to 5, the break
// 6, "g" 7 and "h" 8.
TEST_F(Texteditor, KnoepfeFormatierenDieAuswahl) {
  ed.SetLine(0, "abcdef");
  ed.SetLine(1, "gh");
  ed.ShowText();
  ed.fett = true;
  ed.tiefgestellt = true;
  ed.formatanwenden(1, 3);  // "bc"
  ed.fett = false;
  ed.tiefgestellt = false;
  ed.unterstrichen = true;
  ed.hintergrundknopf = true;
  ed.formatanwenden(5, 8);  // "f", the break, "g"
  ed.StoreText();
  // bold and lowered is 65 ("x"), underlined with background 20 ("K")
  EXPECT_EQ(ed.Style(0), "0xx00K0");
  // The break at position 6 lay inside the selection but keeps code "0"; "f" and "g" on either
  // side become "K".
  EXPECT_EQ(ed.Style(1), "K0");
  // The other way round: the buttons take their state from the text at position 2, between "b" and
  // "c", which are both bold and lowered.
  ed.knoepfeaus(2);
  EXPECT_TRUE(ed.fett && ed.tiefgestellt && !ed.hochgestellt && !ed.hintergrundknopf);
}

TEST_F(Texteditor, ZeilenumbruchLiefertAnzeigezeilen) {
  ed.SetLine(0, "eins zwei drei");
  ed.SetStyle(0, "11111000002222");
  ed.SetLine(1, "vier");
  ed.SetStyle(1, "4444");
  ed.ShowText();
  // a control that wraps after 5 characters
  const Umbruchfunktion umbruch = [](size_t, const Textabsatz& a) {
    // The function returns the characters per display line, and they add up to the paragraph's
    // length: 14 gives 5, 5, 4, and "vier" gives a single 4. An empty paragraph would still give
    // one line of length 0.
    size_t n = textzeichenanzahl(a.klartext());
    std::vector<size_t> z;
    while (n > 5) {
      z.push_back(5);
      n -= 5;
    }
    z.push_back(n);
    return z;
  };
  ed.StoreText(umbruch);
  const auto [z, f] = ergebnis();
  // Lines made by wrapping carry no mark; the mark shows where a real paragraph ends, here after
  // "drei".
  EXPECT_EQ(z, (std::vector<std::string>{"eins ", "zwei ", "drei\r", "vier"}));
  EXPECT_EQ(f, (std::vector<std::string>{"11111", "00000", "22220", "4444"}));
  // the line limit counts display lines
  ed.MaxLines = 2;
  // Four display lines come from two paragraphs, so the cut to 2 falls inside the first paragraph,
  // after "zwei ".
  EXPECT_TRUE(ed.LimitLines(umbruch));
  ed.StoreText(umbruch);
  EXPECT_EQ(ergebnis().first, (std::vector<std::string>{"eins ", "zwei "}));
}

TEST_F(Texteditor, ZeilengrenzeBeimTippenUndLaden) {
  const auto datei = std::filesystem::temp_directory_path() / "kv_texteditor_300.txt";
  {
    // The stream lives in its own block so that it is closed, and all 300 lines are on disk,
    // before the file is loaded.
    std::ofstream aus(datei, std::ios::binary);
    for (int i = 1; i <= 300; ++i) aus << "Zeile\t" << i << "\r\n";
  }
  std::string meldung;
  ASSERT_TRUE(ed.LoadFromFile(datei.string(), &meldung));
  std::filesystem::remove(datei);
  // Reaching the limit is reported, but loading still returns true and keeps the first 255 lines.
  EXPECT_EQ(meldung, "Achtung: Es werden nur bis zu 255 Zeilen unterstützt.");
  ASSERT_EQ(ed.inhalt.absaetze.size(), 255u);
  EXPECT_EQ(ed.inhalt.absaetze[254].klartext(), "Zeile255");  // tabs removed

  // typing beyond the limit cuts at once; not while Busy
  ed.inhalt.absaetze.resize(257);
  ed.Busy = true;
  EXPECT_FALSE(ed.LimitLines());
  ed.Busy = false;
  EXPECT_TRUE(ed.LimitLines());
  EXPECT_EQ(ed.inhalt.absaetze.size(), 255u);

  // a missing file is no fault and changes nothing
  EXPECT_TRUE(ed.LoadFromFile("/gibt/es/nicht.txt"));
  EXPECT_EQ(ed.inhalt.absaetze.size(), 255u);
}

TEST_F(Texteditor, SpeichernUndLadenAlsRtfUndText) {
  ed.TextName = "Arial";
  ed.SetLine(0, "Ä fett");
  ed.SetStyle(0, "001111");
  ed.SetLine(1, "hoch€");
  ed.SetStyle(1, "WWWWW");  // 32 raised
  ed.ShowText();
  const auto ordner = std::filesystem::temp_directory_path();
  for (const char* name : {"kv_editor.RTF", "kv_editor.txt"}) {
    const std::string datei = (ordner / name).string();
    ASSERT_TRUE(ed.SaveToFile(datei));
    EXPECT_FALSE(std::filesystem::exists(datei + ".tmp"));
    Texteditorlogik zweiter;
    ASSERT_TRUE(zweiter.LoadFromFile(datei));
    std::filesystem::remove(datei);
    zweiter.StoreText();
    EXPECT_EQ(zweiter.Line(0), "Ä fett\r");
    EXPECT_EQ(zweiter.Line(1), "hoch€");
    const bool rtf = std::string(name).ends_with(".RTF");
    // RTF keeps the codes, and its ending is recognised in capitals too. Plain text brings back
    // the characters with every code "0", the one for the paragraph mark included.
    EXPECT_EQ(zweiter.Style(0), rtf ? "0011110" : "0000000");
    EXPECT_EQ(zweiter.Style(1), rtf ? "WWWWW" : "00000");
  }
  // a plain text in Windows-1252 is read as such
  const std::string datei = (ordner / "kv_editor_ansi.txt").string();
  // The literal is split because "e" is a hex digit and would otherwise be read as part of the
  // escape before it.
  std::ofstream(datei, std::ios::binary) << "Gr\xF6\xDF" "e";
  ASSERT_TRUE(ed.LoadFromFile(datei));
  std::filesystem::remove(datei);
  EXPECT_EQ(ed.inhalt.klartext(), "Größe");
}

TEST_F(Texteditor, Platzhalter) {
  auto& tabelle = kv::core::Projektdaten.Zellen;
  // The first field is the variable name stored in the text, the third the caption the editor
  // shows between dollar signs.
  tabelle[3] = {"$Datum", "", "Datum"};
  tabelle[50] = {"$Spaet", "", "Späte Zeile"};
  // line 1 holds the variable name of row 3: placeholder mode
  ed.SetLine(0, "$Datum");
  ed.anzeigen();
  EXPECT_TRUE(ed.platzhaltermodus);
  EXPECT_EQ(ed.platzhalterzeile, 3);
  EXPECT_EQ(ed.inhalt.klartext(), "$Datum$");
  // Leaving with OK puts the variable name back in place of the displayed caption.
  ed.ok();
  EXPECT_EQ(ed.Line(0), "$Datum");
  EXPECT_EQ(g::Texteditorabbruch, 0);

  // switching to the placeholder and back empties the text
  ed.clear();
  ed.SetLine(0, "gewöhnlich");
  ed.anzeigen();
  EXPECT_FALSE(ed.platzhaltermodus);
  EXPECT_EQ(ed.inhalt.klartext(), "gewöhnlich");
  ed.platzhalterwaehlen(50);
  EXPECT_EQ(ed.inhalt.klartext(), "$Späte Zeile$");
  ed.normalertext();
  EXPECT_EQ(ed.inhalt.klartext(), "");

  // rows from 47 on open as ordinary text with the bare name
  ed.clear();
  ed.SetLine(0, "$Spaet");
  ed.anzeigen();
  EXPECT_FALSE(ed.platzhaltermodus);
  EXPECT_EQ(ed.inhalt.klartext(), "$Spaet");
  EXPECT_EQ(ed.platzhalterliste().size(), 58u);
}

TEST_F(Texteditor, EffekteUndErgebnisse) {
  struct Fall {
    uint8_t verlauf;
    int32_t modell, richtung;
  };
  // Textverlauf packs two choices as 50 times the colour model plus the direction: 51 is model 1,
  // direction 1, and 102 is model 2, direction 2. ok must pack them back to the same number.
  for (const Fall& f : {Fall{0, 0, 0}, Fall{1, 0, 1}, Fall{2, 0, 2}, Fall{51, 1, 1}, Fall{102, 2, 2}}) {
    g::Textverlauf = f.verlauf;
    ed.anzeigen();
    EXPECT_EQ(ed.farbmodell, f.modell) << int(f.verlauf);
    EXPECT_EQ(ed.verlauf, f.richtung) << int(f.verlauf);
    ed.ok();
    EXPECT_EQ(g::Textverlauf, f.verlauf);
  }
  // a gradient shuts out the 3D effect until "Ohne" again
  ed.verlaufwaehlen(1);
  ed.effektwaehlen(3);
  EXPECT_EQ(ed.effekt3d, 0);
  EXPECT_FALSE(ed.hintergrundknopfsichtbar());
  ed.verlaufwaehlen(0);
  ed.effektwaehlen(3);
  EXPECT_EQ(ed.effekt3d, 3);
  EXPECT_TRUE(ed.tiefesichtbar());
  ed.ok();
  EXPECT_EQ(g::Texteffekt, 3);

  // cancelling leaves the colour model and the colours as they were
  g::Textverlauf = 51;
  g::VerlaufHLS = 1;
  g::Zeichenfarbe = 7;
  ed.anzeigen();
  ed.farbmodellwaehlen(0);
  ed.primaerfarbesetzen(0x123456);
  // The colour model reaches the global as soon as it is chosen, so abbrechen has to restore it.
  EXPECT_EQ(g::VerlaufHLS, 0);
  ed.abbrechen();
  EXPECT_EQ(g::Texteditorabbruch, 1);
  EXPECT_EQ(g::VerlaufHLS, 1);
  EXPECT_EQ(g::Zeichenfarbe, 7);
  EXPECT_EQ(g::Textverlauf, 51);
}

TEST_F(Texteditor, HoehenfeldUndEigenschaften) {
  ed.setTextHoehe(3.456f);
  EXPECT_FLOAT_EQ(ed.TextHoehe(), 3.46f);
  // The return value is the text the field is to show. Comma and point are both accepted and kept
  // as typed, "abc" brings back the last valid entry, and 5000 is held to 1000.
  EXPECT_EQ(ed.hoeheaendern("2,5"), "2,5");
  EXPECT_FLOAT_EQ(ed.TextHoehe(), 2.5f);
  EXPECT_EQ(ed.hoeheaendern("abc"), "2,5");
  EXPECT_FLOAT_EQ(ed.TextHoehe(), 2.5f);
  EXPECT_EQ(ed.hoeheaendern("7.5"), "7.5");
  EXPECT_EQ(ed.hoeheaendern("5000"), "1000");
  EXPECT_FLOAT_EQ(ed.TextHoehe(), 1000.0f);

  ed.setTextFormat(2);
  ed.wortumbruch = true;
  EXPECT_EQ(ed.TextFormat(), 2.0f);
  ed.wortumbruch = false;
  EXPECT_EQ(ed.TextFormat(), 4.0f);
  ed.setTextFormat(7);
  ed.wortumbruch = true;
  EXPECT_EQ(ed.TextFormat(), 0.0f);

  EXPECT_EQ(ed.Line(5), "");
  ed.SetLine(3, "x");
  EXPECT_EQ(ed.LineCount(), 4);
  ed.clear();
  EXPECT_EQ(ed.LineCount(), 0);
}

}  // namespace

#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/texte.h"
#include "core/undo.h"
#include "properties/texts/textbearbeiten.h"
#include "testansichten.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

namespace {

using namespace kv::properties;
namespace g = kv::global;

// Puts one text of two lines into an empty drawing, with an undo step opened before it.
class Textbearbeitung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung();
    kv::core::undozuruecksetzen();
    g::Zoomfaktor = 2;
    g::Textzeilen[1] = "alt";
    g::Textformate[1] = "000";
    g::Textzeilen[2] = "zwei";
    g::Textformate[2] = "1111";
    kv::core::undoschrittanlegen();
    kv::core::textanlegen("Arial", 2, kv::core::pixelx(20), kv::core::pixely(40), 50, 3.5f, 0, 0, 0x112233, 0x445566,
                          1, 0, 10, 120);
    text = kv::core::Objektanzahl;
    kv::core::setzeerstellstempel(text, 1);
    ASSERT_TRUE(kv::core::imzeichnungsstand(text));
    // Set after the text is made, so that these differ from its own colour and gradient; a test
    // can then tell whether editing puts them back.
    g::Textfarbe1 = 7;
    g::Textverlauf = 0;
  }
  int32_t text = 0;
  Texteditorlogik ed;
};

TEST_F(Textbearbeitung, EditorInhaltWirdZurueckgeschrieben) {
  const bool geaendert = textbearbeiten(text, ed, [&] {
    // what the editor got
    EXPECT_EQ(ed.Line(0), "alt");
    EXPECT_EQ(ed.Style(1), "1111");
    EXPECT_EQ(ed.TextFarbe, 0x112233);
    EXPECT_EQ(ed.SpinEdit1, 120);
    EXPECT_EQ(ed.SpinEdit3, 50);
    EXPECT_EQ(g::Textverlauf, 1);
    ed.anzeigen();
    ed.inhalt.absaetze.at(0).laeufe.at(0).text = "neu";
    ed.ok();
    return true;
  });
  EXPECT_TRUE(geaendert);
  const auto& satz = kv::core::textsatz(text);
  EXPECT_EQ(satz.zeilen[1], "neu\r");
  EXPECT_EQ(satz.zeilen[2], "zwei");
  EXPECT_EQ(satz.formate[2], "1111");
  EXPECT_DOUBLE_EQ(satz.x, 20);  // the position stays
  EXPECT_DOUBLE_EQ(satz.y, 40);
  EXPECT_EQ(satz.farbe, 0x112233);
  EXPECT_EQ(satz.zeilenabstand, 120);
  // the settings for new texts are as before
  EXPECT_EQ(g::Textfarbe1, 7);
  EXPECT_EQ(g::Textverlauf, 0);
  // undo brings the old text back
  kv::core::undoausfuehren();
  bool alt = false;
  // Searches the whole drawing for the text that is live after undo instead of relying on the old
  // index.
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::imzeichnungsstand(i) && kv::core::Objektart[i] == kv::core::artText)
      alt = kv::core::textsatz(i).zeilen[1] == "alt";
  EXPECT_TRUE(alt);
}

// A callback returning false leaves the text alone. An emptied text counts as a change and takes
// the object out of the drawing, and index 0 gives false even though the callback returns true.
TEST_F(Textbearbeitung, AbbrechenAendertNichtsLeererTextWirdGeloescht) {
  EXPECT_FALSE(textbearbeiten(text, ed, [&] {
    ed.abbrechen();
    return false;
  }));
  EXPECT_EQ(kv::core::textsatz(text).zeilen[1], "alt");

  EXPECT_TRUE(textbearbeiten(text, ed, [&] {
    ed.anzeigen();
    ed.inhalt.absaetze.assign(1, Textabsatz{});
    ed.ok();
    return true;
  }));
  EXPECT_FALSE(kv::core::imzeichnungsstand(text));
  EXPECT_FALSE(textbearbeiten(0, ed, [] { return true; }));
}

// An edited text stays where it was, to the last bit, whatever the view: its
// world position is not divided by the zoom and multiplied back.
TEST_F(Textbearbeitung, DiePositionBleibtInJederAnsichtBitgenau) {
  // The fixed seed makes a failing run repeatable.
  std::mt19937_64 zufall(72);
  std::uniform_real_distribution<double> welt(-5000.0, 5000.0);
  for (const kv::test::Testansicht& ansicht : kv::test::Testansichten) {
    SCOPED_TRACE(ansicht.name);
    kv::test::Ansichtsetzen sicht(ansicht);
    for (int lauf = 0; lauf < 40; ++lauf) {
      const double x = welt(zufall), y = welt(zufall);
      kv::core::textsatz(text).x = x;
      kv::core::textsatz(text).y = y;
      ASSERT_TRUE(textbearbeiten(text, ed, [&] {
        ed.anzeigen();
        // Even runs store "alt", odd ones "neu", so the wording changes from run to run.
        ed.inhalt.absaetze.at(0).laeufe.at(0).text = lauf % 2 ? "neu" : "alt";
        ed.ok();
        return true;
      }));
      ASSERT_TRUE(kv::core::imzeichnungsstand(text));
      // EXPECT_EQ demands identical doubles; EXPECT_DOUBLE_EQ would let a few last-place units of
      // rounding pass.
      EXPECT_EQ(kv::core::textsatz(text).x, x) << lauf;
      EXPECT_EQ(kv::core::textsatz(text).y, y) << lauf;
    }
  }
}

}  // namespace
