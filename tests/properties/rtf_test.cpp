#include "properties/texts/rtf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "properties/texts/textzeilen.h"
#include "shellwort.h"

namespace {

using namespace kv::properties;

Textlauf lauf(const std::string& text, uint8_t code = 0, int32_t farbe = Automatischefarbe,
              const std::string& schrift = "Arial", int32_t halbpunkte = 24) {
  Textlauf l;
  l.text = text;
  l.code = code;
  l.farbe = farbe;
  l.schrift = schrift;
  l.halbpunkte = halbpunkte;
  return l;
}

Textdokument beispiel() {
  Textdokument d;
  Textabsatz a;
  a.laeufe = {lauf("Größe "), lauf("fett", Attributfett | Attributtiefgestellt, 0x0000FF),
              lauf(" {x}\\ €", Attributkursiv | Attributunterstrichen, Automatischefarbe, "Times New Roman", 20)};
  Textlauf h = lauf("Ω – 😀", Attributdurchgestrichen | Attributhintergrund | Attributhochgestellt, 0xC0C0C0);
  h.hintergrundfarbe = 0x0000FF;
  a.laeufe.push_back(h);
  Textabsatz b;
  b.ausrichtung = 2;
  Textabsatz c;
  c.ausrichtung = 1;
  c.laeufe = {lauf("Mitte", 0, 0x123456, "Courier New", 48)};
  d.absaetze = {a, b, c};
  return d;
}

TEST(Rtf, SchreibenLesenSchreibenGibtDieselbenBytes) {
  const Textdokument d = beispiel();
  const std::string rtf = rtfschreiben(d);
  Textdokument gelesen;
  ASSERT_TRUE(rtflesen(rtf, gelesen));
  EXPECT_EQ(gelesen, d);
  EXPECT_EQ(rtfschreiben(gelesen), rtf);
  // the text outside ASCII is escaped, the file stays 7-bit
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80);
  EXPECT_NE(rtf.find("Gr\\'f6\\'dfe"), std::string::npos);
  EXPECT_NE(rtf.find("\\u937?"), std::string::npos);
}

TEST(Rtf, LeeresDokumentUndLeereAbsaetze) {
  for (size_t n : {0u, 1u, 3u}) {
    Textdokument d;
    d.absaetze.resize(n);
    Textdokument gelesen;
    ASSERT_TRUE(rtflesen(rtfschreiben(d), gelesen));
    EXPECT_EQ(gelesen.absaetze.size(), n);
  }
}

TEST(Rtf, UeblicheDateienWerdenGelesen) {
  // as a word processor writes it: font table with charset, colour table,
  // ignorable destinations, \'hh, \uN with fallback, groups for formats
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\froman\\fcharset238{\\*\\panose 02020603050405020304}Times New Roman CE;}}\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
      "{\\*\\generator Riched20 10.0;}{\\info{\\title Titel}}\\viewkind4\\uc1\n"
      "\\pard\\qc\\f0\\fs20 Hallo {\\b fett}\\b0  {\\i\\cf1 rot} \\'e4\\u8364\\'80 x\\par\n"
      "\\pard\\f1 \\'b9\\ul unter\\ulnone {\\super 2}{\\sub i}{\\highlight2 gelb}\\par\n"
      "}\n";
  Textdokument d;
  ASSERT_TRUE(rtflesen(rtf, d));
  ASSERT_EQ(d.absaetze.size(), 2u);
  EXPECT_EQ(d.absaetze[0].ausrichtung, 1);
  EXPECT_EQ(d.absaetze[0].klartext(), "Hallo fett rot ä€ x");
  EXPECT_EQ(d.absaetze[1].klartext(), "ąunter2igelb");  // 0xb9 in Windows-1250
  const auto& l0 = d.absaetze[0].laeufe;
  ASSERT_GE(l0.size(), 4u);
  EXPECT_EQ(l0[0].schrift, "Arial");
  EXPECT_EQ(l0[0].halbpunkte, 20);
  EXPECT_EQ(l0[1].text, "fett");
  EXPECT_EQ(l0[1].code, Attributfett);
  EXPECT_EQ(l0[3].text, "rot");
  EXPECT_EQ(l0[3].code, Attributkursiv);
  EXPECT_EQ(l0[3].farbe, 0x0000FF);
  const auto& l1 = d.absaetze[1].laeufe;
  EXPECT_EQ(l1[0].schrift, "Times New Roman CE");
  EXPECT_EQ(l1[1].code, Attributunterstrichen);
  EXPECT_EQ(l1[2].code, Attributhochgestellt);
  EXPECT_EQ(l1[3].code, Attributtiefgestellt);
  EXPECT_EQ(l1[4].code, Attributhintergrund);
  EXPECT_EQ(l1[4].hintergrundfarbe, 0xFF0000);
}

TEST(Rtf, BeschaedigteDateien) {
  Textdokument d;
  std::string fehler;
  EXPECT_FALSE(rtflesen("Hallo", d, &fehler));
  EXPECT_EQ(fehler, "Die Datei ist keine RTF-Datei.");

  struct Fall {
    std::string rtf, text;
  };
  const std::string tief = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "y}";
  for (const Fall& f : {
           Fall{"{\\rtf1 abc", "abc"},                               // cut off
           Fall{"{\\rtf1 a}}}}b", "ab"},                              // braces too many
           Fall{"{\\rtf1 a\\'4", "a"},                                // cut-off escape
           Fall{"{\\rtf1 a\\'zzb", "azzb"},                           // no hex digits
           Fall{"{\\rtf1 a\\", "a"},                                  // lone backslash
           Fall{"{\\rtf1 \\fs99999999999999999999 a\\u99999999999 ?b}", "a\xEF\xBF\xBD" "b"},
           Fall{"{\\rtf1 \\u-10179?\\u-8704?}", "😀"},                 // surrogate pair
           Fall{"{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},              // lone high surrogate
           Fall{tief, "xy"},
           Fall{"{\\rtf1 a{\\*\\x{\\bin3 }}}}}b}", "ab"},              // binary data holds braces
           Fall{"{\\rtf1 a{\\pict\\bin5 {{{{{}b", "ab"},
           Fall{"{\\rtf1 \\bin999999999", ""},
           Fall{"{\\rtf1 a{\\v versteckt}b\\v c\\v0 d}", "abd"},    // hidden text
           Fall{"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}}}", "Link"},
           Fall{"{\\rtf1 a\\cell b\\row c}", "a b\nc"},
       }) {
    ASSERT_TRUE(rtflesen(f.rtf, d));
    EXPECT_EQ(d.klartext(), f.text) << f.rtf.substr(0, 60);
  }
}

// The font names of the runs, one run a paragraph.
std::vector<std::string> schriftnamen(const Textdokument& d) {
  std::vector<std::string> namen;
  for (const Textabsatz& a : d.absaetze)
    for (const Textlauf& l : a.laeufe) namen.push_back(l.schrift);
  return namen;
}

// What is written reads back to the same document, whatever the font names
// hold that the font table cannot carry: two names alike as read back are
// one entry, a name is trimmed of what the reader drops before its blanks
// are, and characters beyond 16 bits stay whole. And names read from a font
// table are such that writing them reads back alike.
TEST(Rtf, SchriftnamenKommenWieGeschriebenZurueck) {
  struct Fall {
    const char* name;
    std::vector<std::string> namen, gelesen;
  };
  const std::string lang(300, 'x');
  const Fall faelle[] = {
      {"an empty name and one of a DEL only", {"", "\x7f", "Arial"}, {"", "", "Arial"}},
      {"a blank behind a DEL", {"\x7f Arial", "Arial"}, {"Arial", "Arial"}},
      {"a character beyond 16 bits", {"Symbol \U0001F600"}, {"Symbol \U0001F600"}},
      {"control characters, a tab and a semicolon", {"A\tB;C\x01", "ABC"}, {"ABC", "ABC"}},
      {"a name longer than the reader takes", {lang, "x"}, {lang.substr(0, 256), "x"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Textdokument d;
    for (const std::string& n : f.namen) {
      Textabsatz a;
      a.laeufe = {lauf("t", 0, Automatischefarbe, n)};
      d.absaetze.push_back(a);
    }
    const std::string rtf = rtfschreiben(d);
    Textdokument gelesen;
    ASSERT_TRUE(rtflesen(rtf, gelesen));
    EXPECT_EQ(schriftnamen(gelesen), f.gelesen) << rtf;
    EXPECT_EQ(rtfschreiben(gelesen), rtf);
  }

  struct Tabelle {
    const char* rtf;
    std::string name;
  };
  const Tabelle tabellen[] = {
      {"{\\rtf1{\\fonttbl{\\f0 A\\u59?B\\u127?;}}\\f0 t}", "AB"},
      {"{\\rtf1{\\fonttbl{\\f0 \\u-10179?\\u-8704?;}}\\f0 t}", "\U0001F600"},
      {"{\\rtf1{\\fonttbl{\\f0 \\u-10179?x;}}\\f0 t}", "\xEF\xBF\xBDx"},  // a lone high surrogate
      {"{\\rtf1{\\fonttbl{\\f0 \\u-10179?;}}\\f0 t}", "\xEF\xBF\xBD"},
  };
  for (const Tabelle& t : tabellen) {
    SCOPED_TRACE(t.rtf);
    Textdokument d;
    ASSERT_TRUE(rtflesen(t.rtf, d));
    ASSERT_EQ(schriftnamen(d).size(), 1u);
    EXPECT_EQ(schriftnamen(d)[0], t.name);
    const std::string rtf = rtfschreiben(d);
    Textdokument wieder;
    ASSERT_TRUE(rtflesen(rtf, wieder));
    EXPECT_EQ(wieder, d);
    EXPECT_EQ(rtfschreiben(wieder), rtf);
  }
}

TEST(Rtf, UnrtfLiestDasGeschriebene) {
  if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "unrtf fehlt";
  const auto datei = std::filesystem::temp_directory_path() / "kv_rtf_test.rtf";
  {
    std::ofstream aus(datei, std::ios::binary);
    aus << rtfschreiben(beispiel());
  }
  const std::string befehl = "unrtf --text " + kv::testhilfe::shellwort(datei.string()) + " 2>/dev/null";
  FILE* p = popen(befehl.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string ausgabe;
  char puffer[512];
  while (size_t n = fread(puffer, 1, sizeof puffer, p)) ausgabe.append(puffer, n);
  EXPECT_EQ(pclose(p), 0);
  std::filesystem::remove(datei);
  // unrtf writes Latin-1
  EXPECT_NE(ausgabe.find("Gr\xF6\xDF" "e fett {x}\\ "), std::string::npos) << ausgabe;
  EXPECT_NE(ausgabe.find("Mitte"), std::string::npos) << ausgabe;
}

}  // namespace
