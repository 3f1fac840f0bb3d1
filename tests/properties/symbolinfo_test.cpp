// Symbol attributes and input masks: the files, their defaults, damaged
// files, and the dialog's handlers as the user and the macro language use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/global.h"
#include "platform/codepage.h"
#include "platform/inifile.h"
#include "properties/symbols/symbolattribute.h"
#include "properties/symbols/symbolinfo.h"
#include "tests/ordnertest.h"

namespace kv::properties {
namespace {

namespace g = kv::global;

class Symbolinfotest : public testhilfe::Ordnertest {
 protected:
  Symbolinfotest() : Ordnertest("kv_symbolinfo") {}
  void SetUp() override {
    Ordnertest::SetUp();
    pfad = ordner_.string() + "/";
    dialog = Symbolinfologik{};
    dialog.ordner = pfad;
    g::Maskenzuweisung = 0;
  }
  // A file as Windows writes it (Windows-1252).
  void schreiben(const std::string& name, const std::string& inhalt) const { roh(name, platform::fromUtf8(inhalt)); }
  void roh(const std::string& name, const std::string& bytes) const {
    std::ofstream(ordner_ / name, std::ios::binary) << bytes;
  }
  std::string lesen(const std::string& datei, const std::string& abschnitt, const std::string& schluessel) const {
    return platform::IniFile(pfad + datei).ReadString(abschnitt, schluessel, "<fehlt>");
  }
  std::string pfad;
  Symbolinfologik dialog;
};

TEST_F(Symbolinfotest, AttributnameIstDerLetzteTeilMitEndung) {
  EXPECT_EQ(symbolattributname("C:\\Symbole\\Tisch.kxs"), "Tisch.kxs");
  EXPECT_EQ(symbolattributname("/home/a/Symbole/Tisch.kxs"), "Tisch.kxs");
  EXPECT_EQ(symbolattributname("TISCH.KXS"), "TISCH.KXS");

  // the symbol file and the group the symbol writer made share one file
  schreiben("TISCH.KXS.ini", "[TISCH.KXS]\r\ne1=Eiche\r\n");
  g::Symbolinfoname = "C:\\Symbole\\Tisch.kxs";
  dialog.FormShow();
  EXPECT_EQ(dialog.Edit[0], "Eiche");
  EXPECT_EQ(dialog.Panel1, "C:\\Symbole\\Tisch.kxs");
  g::Symbolinfoname = "Tisch";
  dialog.FormShow();
  EXPECT_EQ(dialog.Edit[0], "");
}

TEST_F(Symbolinfotest, OhneDateiDieVorgabenUndOkLegtSieAn) {
  schreiben("MASK_Standard.ini", "[Eingabemaske]\r\nl1=Bezeichnung\r\n");
  g::Symbolinfoname = "Stuhl.kxs";
  dialog.FormShow();
  EXPECT_EQ(dialog.Label, standardbeschriftungen());
  EXPECT_TRUE(dialog.meldung.empty());
  for (int n = 0; n < Symbolfelder; ++n) {
    EXPECT_EQ(dialog.Edit[size_t(n)], "");
    EXPECT_EQ(dialog.Editsichtbar[size_t(n)], n < 5);
  }
  ASSERT_EQ(dialog.Maskenwahl, 0);
  dialog.Editaendern(3, "12 kg");
  EXPECT_TRUE(dialog.Button1Click());
  EXPECT_EQ(lesen("Stuhl.kxs.ini", "Stuhl.kxs", "l3"), "Material");
  EXPECT_EQ(lesen("Stuhl.kxs.ini", "Stuhl.kxs", "l10"), "");
  EXPECT_EQ(lesen("Stuhl.kxs.ini", "Stuhl.kxs", "e4"), "12 kg");
  EXPECT_EQ(lesen("Stuhl.kxs.ini", "Stuhl.kxs", "e10"), "");
  EXPECT_EQ(lesen("Stuhl.kxs.ini", "Stuhl.kxs", "Mask"), "Standard");

  // without a mask file no mask is selected, and OK writes no "Mask"
  std::filesystem::remove(ordner_ / "MASK_Standard.ini");
  g::Symbolinfoname = "Bank";
  dialog.FormShow();
  EXPECT_EQ(dialog.Maskenwahl, -1);
  EXPECT_FALSE(dialog.Button1Click());
  EXPECT_EQ(lesen("Bank.ini", "Bank", "l1"), "Bezeichnung");
  EXPECT_EQ(lesen("Bank.ini", "Bank", "Mask"), "<fehlt>");
}

TEST_F(Symbolinfotest, AlteSchluesselAlsVorgabeDerWerte) {
  schreiben("Tür.ini", "[Tür]\r\nN=Drehflügeltür\r\nB=einflügelig\r\n");
  g::Symbolinfoname = "Tür";
  dialog.FormShow();
  EXPECT_EQ(dialog.Edit[0], "Drehflügeltür");
  EXPECT_EQ(dialog.Edit[1], "einflügelig");
  EXPECT_EQ(dialog.Edit[2], "");
  dialog.Button1Click();
  EXPECT_EQ(lesen("Tür.ini", "Tür", "e1"), "Drehflügeltür");
  EXPECT_EQ(lesen("Tür.ini", "Tür", "e2"), "einflügelig");
  EXPECT_EQ(lesen("Tür.ini", "Tür", "N"), "Drehflügeltür");
  EXPECT_EQ(lesen("Tür.ini", "Tür", "B"), "einflügelig");
}

TEST_F(Symbolinfotest, BeschaedigteDateienGebenVorgabenUndMeldung) {
  const std::string kaputt[] = {
      std::string("[Tisch]\r\ne1=Eiche\0\r\n", 19),  // a NUL byte
      "[Tisch]\r\ne1=Eiche\r\nkein Schlüssel hier\r\n",  // a line that is neither key nor section
      "\x89PNG\r\n\x1a\n\x00\x00",                       // some other file
      "[Tisch\r\ne1=Eiche\r\n",                           // an unclosed section
  };
  for (const std::string& bytes : kaputt) {
    SCOPED_TRACE(bytes);
    roh("Tisch.ini", bytes);
    g::Symbolinfoname = "Tisch";
    dialog.FormShow();
    EXPECT_EQ(dialog.Label, standardbeschriftungen());
    EXPECT_EQ(dialog.Edit[0], "");
    EXPECT_NE(dialog.meldung.find("beschädigt"), std::string::npos);
    EXPECT_NE(dialog.meldung.find("Tisch.ini"), std::string::npos);
  }
  // a damaged mask: empty labels and a message
  roh("MASK_Kaputt.ini", std::string("[Eingabemaske]\r\nl1=A\x01\r\n"));
  std::string meldung;
  EXPECT_EQ(maskelesen(pfad, "Kaputt", &meldung), Feldtexte{});
  EXPECT_NE(meldung.find("beschädigt"), std::string::npos);
  // comments, blank lines and a byte order mark are fine
  std::string ok;
  EXPECT_EQ(symbolattributeauslesen("\xEF\xBB\xBF; Kommentar\r\n\r\n[T]\r\n e1 = x \r\n", "T", &ok).werte[0], "x");
  EXPECT_TRUE(ok.empty());
}

// Attribute and mask files in every form an editor may save them: what can
// be read is read (UTF-16 with its mark or without, a Windows-1252 line that
// is well-formed UTF-8 too); "OK" with nothing changed rewrites nothing, a
// change leaves every other line's bytes and the file's form; a form not
// known (UTF-32) gives the defaults and a message, and neither "OK" nor
// "Maske speichern" writes over it.
TEST_F(Symbolinfotest, KodierungenDerAttributUndMaskendateien) {
  // the text in code units of `bytes` bytes, with a byte order mark or not
  auto breit = [](int bytes, bool le, bool marke) {
    return [=](const std::u32string& text) {
      std::string r;
      auto einheit = [&](uint32_t c) {
        for (int k = 0; k < bytes; ++k) r += char(c >> (8 * (le ? k : bytes - 1 - k)));
      };
      if (marke) einheit(0xFEFF);
      for (char32_t c : text) einheit(c);
      return r;
    };
  };
  // Windows-1252: "Ø½" (D8 BD) is well-formed UTF-8 as well
  auto einzelbyte = [](const std::u32string& text) {
    std::string r;
    for (char32_t c : text) {
      unsigned char b = '?';
      platform::byteOf(c, b);
      r += char(b);
    }
    return r;
  };
  // every key "OK" and "Maske speichern" write, so that an unchanged "OK" has nothing to change
  auto attribute = [](const std::u32string& e3) {
    return U"[Tür]\r\nl1=Bezeichnung\r\nl2=Beschreibung\r\nl3=Material\r\nl4=Gewicht\r\nl5=Preis\r\nl6=\r\nl7=\r\n"
           U"l8=\r\nl9=\r\nl10=\r\ne1=Drehflügeltür\r\ne2=Ø½\r\ne3=" +
           e3 + U"\r\ne4=\r\ne5=\r\ne6=\r\ne7=\r\ne8=\r\ne9=\r\ne10=\r\nMask=Anschlag\r\n";
  };
  auto maske = [](const std::u32string& l3) {
    return U"[Eingabemaske]\r\nl1=Art\r\nl2=Maß\r\nl3=" + l3 + U"\r\nl4=\r\nl5=\r\nl6=\r\nl7=\r\nl8=\r\nl9=\r\nl10=\r\n";
  };
  const struct Fall {
    const char* wie;
    std::function<std::string(const std::u32string&)> form;
    bool lesbar;
  } faelle[] = {
      {"UTF-16 LE mit Marke", breit(2, true, true), true},
      {"UTF-16 BE mit Marke", breit(2, false, true), true},
      {"UTF-16 LE ohne Marke", breit(2, true, false), true},
      {"Windows-1252 mit einer Zeile, die auch UTF-8 ist", einzelbyte, true},
      {"UTF-32 LE mit Marke", breit(4, true, true), false},
      {"UTF-32 BE ohne Marke", breit(4, false, false), false},
  };
  auto inhalt = [&](const std::string& name) {
    std::ifstream ein(ordner_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wie);
    const std::string tuer = f.form(attribute(U"")), anschlag = f.form(maske(U""));
    roh("Tür.ini", tuer);
    roh("MASK_Anschlag.ini", anschlag);
    dialog = Symbolinfologik{};
    dialog.ordner = pfad;
    g::Symbolinfoname = "C:\\Symbole\\Tür";
    dialog.FormShow();
    ASSERT_EQ(dialog.Masken, std::vector<std::string>{"Anschlag"});
    if (!f.lesbar) {
      // the defaults and a message; "OK" writes no empty values over the file
      EXPECT_NE(dialog.meldung.find("beschädigt oder nicht lesbar"), std::string::npos) << dialog.meldung;
      EXPECT_EQ(dialog.Edit[0], "");
      dialog.meldung.clear();
      dialog.Editaendern(2, "Eiche");
      EXPECT_FALSE(dialog.Button1Click());
      EXPECT_TRUE(dialog.schreibfehler);
      EXPECT_NE(dialog.meldung.find("nicht gespeichert"), std::string::npos) << dialog.meldung;
      EXPECT_EQ(inhalt("Tür.ini"), tuer);
      // a mask that cannot be read leaves the labels, and is not saved over
      dialog.meldung.clear();
      const Feldtexte vorher = dialog.Label;
      dialog.Maskenwahl = 0;
      EXPECT_FALSE(dialog.ComboBox3Change());
      EXPECT_FALSE(dialog.meldung.empty());
      EXPECT_EQ(dialog.Label, vorher);
      ASSERT_TRUE(dialog.Button3Click());
      dialog.Labeleditoraendern(2, "Farbe");
      EXPECT_FALSE(dialog.Button5Click());
      EXPECT_EQ(inhalt("MASK_Anschlag.ini"), anschlag);
      continue;
    }
    EXPECT_TRUE(dialog.meldung.empty()) << dialog.meldung;
    EXPECT_EQ(dialog.Label[0], "Bezeichnung");
    EXPECT_EQ(dialog.Edit[0], "Drehflügeltür");
    EXPECT_EQ(dialog.Edit[1], "Ø½");
    EXPECT_EQ(dialog.Maskenwahl, 0);
    // "OK" with nothing changed: the file as it was
    EXPECT_TRUE(dialog.Button1Click());
    EXPECT_FALSE(dialog.schreibfehler);
    EXPECT_EQ(inhalt("Tür.ini"), tuer);
    // a value changed: only its line changes, in the file's form
    dialog.Editaendern(2, "Eiche");
    EXPECT_TRUE(dialog.Button1Click());
    EXPECT_EQ(inhalt("Tür.ini"), f.form(attribute(U"Eiche")));
    EXPECT_EQ(lesen("Tür.ini", "Tür", "e2"), "Ø½");
    // the mask: its labels read, and saved in its own form
    EXPECT_TRUE(dialog.ComboBox3Change());
    EXPECT_EQ(dialog.Label[1], "Maß");
    ASSERT_TRUE(dialog.Button3Click());
    dialog.Labeleditoraendern(2, "Farbe");
    ASSERT_TRUE(dialog.Button5Click());
    EXPECT_EQ(inhalt("MASK_Anschlag.ini"), f.form(maske(U"Farbe")));
  }
}

// "OK" on a file that cannot be written (read-only): the dialog says why, in
// German, and the file stays whole with its values.
TEST_F(Symbolinfotest, OkDasNichtSchreibenKannSagtWarum) {
  schreiben("Tür.ini", "[Tür]\r\ne1=Drehflügeltür\r\ne2=einflügelig\r\n");
  const std::string vorher = platform::fromUtf8("[Tür]\r\ne1=Drehflügeltür\r\ne2=einflügelig\r\n");
  std::filesystem::permissions(ordner_ / "Tür.ini", std::filesystem::perms::owner_read);
  g::Symbolinfoname = "Tür";
  dialog.FormShow();
  dialog.Editaendern(0, "Schiebetür");
  EXPECT_FALSE(dialog.Button1Click());
  EXPECT_TRUE(dialog.schreibfehler);
  EXPECT_NE(dialog.meldung.find("Die Symbolattribute wurden nicht gespeichert."), std::string::npos) << dialog.meldung;
  EXPECT_NE(dialog.meldung.find("schreibgeschützt"), std::string::npos) << dialog.meldung;
  std::filesystem::permissions(ordner_ / "Tür.ini", std::filesystem::perms::owner_all);
  std::ifstream ein(ordner_ / "Tür.ini", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()), vorher);
}

TEST_F(Symbolinfotest, MaskenListeWahlUndSpeichern) {
  schreiben("MASK_Tür.ini", "[Eingabemaske]\r\nl1=Breite\r\nl3=Höhe\r\n");
  schreiben("Mask_Fenster.ini", "[Eingabemaske]\r\nl2=Glas\r\n");
  schreiben("mask_x.txt", "");
  schreiben("Tisch.ini", "[Tisch]\r\ne1=eins\r\ne2=zwei\r\ne3=drei\r\nMask=Tür\r\n");
  g::Symbolinfoname = "Tisch";
  dialog.FormShow();
  EXPECT_EQ(dialog.Masken, (std::vector<std::string>{"Fenster", "Tür"}));
  EXPECT_EQ(dialog.Maskenwahl, 1);

  // choosing a mask changes the labels, not the values
  dialog.Maskenwahl = 0;
  dialog.ComboBox3Change();
  EXPECT_EQ(dialog.Label[0], "");
  EXPECT_EQ(dialog.Label[1], "Glas");
  EXPECT_EQ(dialog.Edit[0], "eins");
  EXPECT_EQ(dialog.Editsichtbar, (std::array<bool, 10>{false, true}));

  // editing: clearing a label hides its value box at once; closing is refused
  ASSERT_TRUE(dialog.Button3Click());
  EXPECT_EQ(dialog.Edit21, "Fenster");
  EXPECT_FALSE(dialog.schliessenerlaubt());
  dialog.Labeleditoraendern(1, "");
  dialog.Labeleditoraendern(2, "Rahmen");
  EXPECT_FALSE(dialog.Editsichtbar[1]);
  EXPECT_TRUE(dialog.Editsichtbar[2]);
  dialog.Edit21aendern("");
  EXPECT_FALSE(dialog.Button5Enabled);
  dialog.Edit21aendern("Anbau");
  EXPECT_TRUE(dialog.Button5Enabled);
  ASSERT_TRUE(dialog.Button5Click());
  EXPECT_TRUE(dialog.schliessenerlaubt());
  EXPECT_EQ(dialog.Masken, (std::vector<std::string>{"Anbau", "Fenster", "Tür"}));
  EXPECT_EQ(dialog.Maskenwahl, 0);
  EXPECT_EQ(lesen("MASK_Anbau.ini", "Eingabemaske", "l3"), "Rahmen");
  EXPECT_EQ(lesen("MASK_Anbau.ini", "Eingabemaske", "l2"), "");
  // the symbol's own file is not touched by saving a mask
  EXPECT_EQ(lesen("Tisch.ini", "Tisch", "Mask"), "Tür");
  // OK writes the hidden value too
  dialog.Button1Click();
  EXPECT_EQ(lesen("Tisch.ini", "Tisch", "e2"), "zwei");
  EXPECT_EQ(lesen("Tisch.ini", "Tisch", "l2"), "");
  EXPECT_EQ(lesen("Tisch.ini", "Tisch", "Mask"), "Anbau");

  // saving under an existing name (any case of the prefix) overwrites it
  dialog.Button3Click();
  dialog.Labeleditoraendern(0, "Scheibe");
  dialog.Edit21aendern("Fenster");
  ASSERT_TRUE(dialog.Button5Click());
  EXPECT_EQ(dialog.Masken.size(), 3u);
  EXPECT_EQ(dialog.Maskenwahl, 1);
  EXPECT_EQ(lesen("Mask_Fenster.ini", "Eingabemaske", "l1"), "Scheibe");
}

TEST_F(Symbolinfotest, MaskennamenDieDenOrdnerVerlassenWerdenAbgewiesen) {
  g::Symbolinfoname = "Tisch";
  dialog.FormShow();
  dialog.Button3Click();
  for (const char* name : {"../ausserhalb", "a/b", "..", "a\\b"}) {
    SCOPED_TRACE(name);
    dialog.Edit21aendern(name);
    EXPECT_FALSE(dialog.Button5Click());
    EXPECT_FALSE(dialog.meldung.empty());
    dialog.Button3Click();
  }
  EXPECT_FALSE(std::filesystem::exists(ordner_.parent_path() / "MASK_../ausserhalb.ini"));
  EXPECT_TRUE(maskenliste(pfad).empty());
  EXPECT_FALSE(symbolattributeschreiben(pfad, "..", standardbeschriftungen(), nullptr, nullptr));
}

TEST_F(Symbolinfotest, LinksNurFuerAdressen) {
  struct Fall {
    const char* wert;
    bool link;
  };
  for (const Fall& f : {Fall{"http://example.org", true}, Fall{"HTTPS://x.de", true}, Fall{"hTtP", true},
                        Fall{"www.x.de", false}, Fall{"siehe http://x.de", false}, Fall{"htt", false},
                        Fall{"", false}}) {
    SCOPED_TRACE(f.wert);
    dialog.Editaendern(4, f.wert);
    EXPECT_EQ(dialog.Linksichtbar[4], f.link);
    std::vector<std::string> geoeffnet;
    dialog.Linkoeffnen(4, [&](const std::string& u) { geoeffnet.push_back(u); });
    EXPECT_EQ(geoeffnet.size(), f.link ? 1u : 0u);
  }
}

TEST_F(Symbolinfotest, MakrosprachenAblaeufe) {
  symbolinfo() = Symbolinfologik{};
  symbolinfo().ordner = pfad;
  schreiben("Stuhl.ini", "[Stuhl]\r\ne1=Holz\r\ne2=rot\r\nl1=Alt\r\n");
  g::Symbolinfoname = "Stuhl";
  ASSERT_TRUE(maskeanlegen("Möbel", {"Material", "Farbe"}));
  EXPECT_EQ(lesen("MASK_Möbel.ini", "Eingabemaske", "l2"), "Farbe");
  EXPECT_EQ(lesen("MASK_Möbel.ini", "Eingabemaske", "l3"), "");

  // assigning: labels and mask name, the values stay
  EXPECT_FALSE(maskezuweisen("Fehlt", "Stuhl"));
  ASSERT_TRUE(maskezuweisen("möbel", "Stuhl"));
  EXPECT_EQ(g::Maskenzuweisung, 0);
  EXPECT_EQ(lesen("Stuhl.ini", "Stuhl", "l1"), "Material");
  EXPECT_EQ(lesen("Stuhl.ini", "Stuhl", "e1"), "Holz");
  EXPECT_EQ(lesen("Stuhl.ini", "Stuhl", "Mask"), "Möbel");

  // reading and setting a field by its label
  Symbolinfologik& s = symbolinfo();
  g::Symbolinfoname = "Stuhl";
  s.FormShow();
  EXPECT_EQ(s.feldwert("FARBE"), "rot");
  EXPECT_EQ(s.feldwert("Gewicht"), "-");
  s.feldsetzen("farbe", "blau");
  s.Button1Click();
  s.FormShow();
  EXPECT_EQ(s.feldwert("Farbe"), "blau");
  symbolinfo() = Symbolinfologik{};
}

}  // namespace
}  // namespace kv::properties
