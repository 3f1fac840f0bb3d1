#include "platform/inifile.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/codepage.h"
#include "tempordner.h"

using namespace kv::platform;
using kv::testhilfe::dateiinhalt;
using kv::testhilfe::dateischreiben;
using kv::testhilfe::Tempordner;
namespace fs = std::filesystem;

using Werte = std::vector<std::pair<std::string, std::string>>;

namespace {

::testing::AssertionResult beginntMit(const std::string& text, const std::string& anfang) {
  if (text.compare(0, anfang.size(), anfang) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "begins with \"" << text.substr(0, anfang.size() + 10) << "\"";
}

}  // namespace

TEST(IniFile, DateiinhaltByteGenau) {
  Tempordner t;
  const std::string datei = t.datei("kartevo_maier.ini");
  IniFile ini(datei);
  EXPECT_TRUE(ini.WriteString("Druckereinstellungen", "Aktiver Drucker)", "HP LaserJet (Büro)"));
  EXPECT_TRUE(ini.WriteString("Vermassung", "Überstand:", "2,5"));
  EXPECT_TRUE(ini.WriteString("Vermassung", "MaßlinienStift:", "3"));
  EXPECT_TRUE(ini.WriteString("Linien", "Abstand", "1;1;2;3;4;5;"));
  // another spelling of the same names replaces the value and keeps the spelling
  EXPECT_TRUE(ini.WriteString("druckereinstellungen", "AKTIVER DRUCKER)", "PDF €"));
  EXPECT_TRUE(ini.WriteInteger("Vermassung", "überstand:", -12));

  const std::string erwartet =
      "[Druckereinstellungen]\r\n"
      "Aktiver Drucker)=PDF \x80\r\n"
      "\r\n"
      "[Vermassung]\r\n"
      "\xDC" "berstand:=-12\r\n"
      "Ma\xDF" "linienStift:=3\r\n"
      "\r\n"
      "[Linien]\r\n"
      "Abstand=1;1;2;3;4;5;\r\n";
  EXPECT_EQ(dateiinhalt(datei), erwartet);
  // a key added later goes to the end of its section, not of the file
  EXPECT_TRUE(ini.WriteBool("Druckereinstellungen", "Farbe", true));
  EXPECT_TRUE(beginntMit(dateiinhalt(datei),
                         "[Druckereinstellungen]\r\nAktiver Drucker)=PDF \x80\r\nFarbe=1\r\n\r\n[Vermassung]\r\n"));
}

TEST(IniFile, NamenOhneGrossKleinschreibung) {
  Tempordner t;
  IniFile ini(t.datei("a.ini"));
  ASSERT_TRUE(ini.WriteString("Druckereinstellungen", "Aktiver Drucker)", "Laser"));
  ASSERT_TRUE(ini.WriteString("Zeichenhilfen", "Größenangaben", "1"));
  ASSERT_TRUE(ini.WriteString("Architektur", "Tür", "101"));
  const struct {
    const char *abschnitt, *schluessel, *wert;
  } faelle[] = {
      {"Druckereinstellungen", "Aktiver Drucker)", "Laser"},
      {"DRUCKEREINSTELLUNGEN", "aktiver drucker)", "Laser"},
      {" Druckereinstellungen ", " Aktiver Drucker) ", "Laser"},  // names are trimmed
      {"zeichenhilfen", "GRÖSSENANGABEN", nullptr},                // ß has no capital here
      {"ZEICHENHILFEN", "GRÖßENANGABEN", "1"},
      {"architektur", "TÜR", "101"},
      {"Architektur", "Tuer", nullptr},
      {"Druckereinstellungen", "Aktiver Drucker", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.abschnitt) + "/" + f.schluessel);
    EXPECT_EQ(ini.ReadString(f.abschnitt, f.schluessel, "fehlt"), f.wert ? f.wert : "fehlt");
    EXPECT_EQ(ini.ValueExists(f.abschnitt, f.schluessel), f.wert != nullptr);
  }
  EXPECT_TRUE(ini.SectionExists("ARCHITEKTUR"));
  EXPECT_FALSE(ini.SectionExists("Architekt"));
  EXPECT_EQ(ini.ReadSection("zeichenHILFEN"), std::vector<std::string>{"Größenangaben"});
}

TEST(IniFile, ZahlenUndSchalter) {
  Tempordner t;
  const std::string datei = t.datei("z.ini");
  dateischreiben(datei,
                 "[Z]\r\na=12\r\nb= -7 \r\nc=x\r\nd=\r\ne=99999999999\r\nf=12abc\r\ng=+5\r\n"
                 "h=2,5\r\ni=3.5\r\nj=1E3\r\nk=1,5,5\r\nl=-1\r\nm=true\r\nn=FALSE\r\no=ja\r\np=0\r\nq=nan\r\n");
  IniFile ini(datei);
  const struct {
    const char* key;
    int32_t ganz;  // with default 42
    double zahl;   // with default 0.25
    int schalter;  // -1: default
  } faelle[] = {
      {"a", 12, 12, 1},     {"b", -7, -7, 1},      {"c", 42, 0.25, -1},  {"d", 42, 0.25, -1},
      {"e", 42, 99999999999.0, -1},  {"f", 42, 0.25, -1}, {"g", 5, 5, 1}, {"h", 42, 2.5, -1},
      {"i", 42, 3.5, -1},   {"j", 42, 1000, -1},   {"k", 42, 0.25, -1},  {"l", -1, -1, 1},
      {"m", 42, 0.25, 1},   {"n", 42, 0.25, 0},    {"o", 42, 0.25, -1},  {"p", 0, 0, 0},
      {"q", 42, 0.25, -1},  {"fehlt", 42, 0.25, -1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.key);
    EXPECT_EQ(ini.ReadInteger("Z", f.key, 42), f.ganz);
    EXPECT_EQ(ini.ReadFloat("z", f.key, 0.25), f.zahl);
    if (f.schalter < 0) {
      EXPECT_TRUE(ini.ReadBool("Z", f.key, true));
      EXPECT_FALSE(ini.ReadBool("Z", f.key, false));
    } else {
      EXPECT_EQ(ini.ReadBool("Z", f.key, f.schalter == 0), f.schalter == 1);
    }
  }
  EXPECT_TRUE(ini.WriteBool("Z", "s", false));
  EXPECT_TRUE(ini.WriteFloat("Z", "w", 36.5));
  EXPECT_TRUE(ini.WriteFloat("Z", "x", 36.5, '.'));
  EXPECT_EQ(ini.ReadString("Z", "s", ""), "0");
  EXPECT_EQ(ini.ReadString("Z", "w", ""), "36,5");
  EXPECT_EQ(ini.ReadString("Z", "x", ""), "36.5");
  EXPECT_EQ(ini.ReadFloat("Z", "w", 0), 36.5);
}

TEST(IniFile, AllgemeinesZahlenformat) {
  const struct {
    double wert;
    const char* text;
  } faelle[] = {
      {0, "0"},
      {2.5, "2,5"},
      {-0.25, "-0,25"},
      {365, "365"},
      {0.1, "0,1"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.00001, "0,00001"},
      {0.000015, "0,000015"},
      {0.0000099, "9,9E-6"},
      {1.5e-7, "1,5E-7"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {1e20, "1E20"},
      {-1.25e100, "-1,25E100"},
      {100000.5, "100000,5"},
  };
  for (const auto& f : faelle) EXPECT_EQ(formatFloat(f.wert, ','), f.text) << f.wert;
  EXPECT_EQ(formatFloat(1.5e-7, '.'), "1.5E-7");
}

TEST(IniFile, ListenwerteSindTexte) {
  Tempordner t;
  IniFile ini(t.datei("l.ini"));
  const std::string listen[] = {"1;1;2;3;4;5;", "1,50;2,00;", ";;", "5;3;0;"};
  for (const auto& l : listen) {
    ASSERT_TRUE(ini.WriteString("Stifte", "Liste", l));
    EXPECT_EQ(ini.ReadString("Stifte", "Liste", ""), l);
  }
}

TEST(IniFile, SchreibenIstSofortFuerAndereSichtbar) {
  Tempordner t;
  const std::string datei = t.datei("s.ini");
  IniFile a(datei), b(datei);
  EXPECT_EQ(b.ReadInteger("S", "k", -1), -1);
  // rapid writes of values of equal length: each must be seen by the other instance
  for (int i = 0; i < 50; ++i) {
    IniFile& schreiber = i % 2 ? a : b;
    IniFile& leser = i % 2 ? b : a;
    ASSERT_TRUE(schreiber.WriteInteger("S", "k", 10 + i));
    ASSERT_EQ(leser.ReadInteger("S", "k", -1), 10 + i) << i;
  }
  // neither overwrites the keys of the other
  ASSERT_TRUE(a.WriteString("S", "von a", "1"));
  ASSERT_TRUE(b.WriteString("S", "von b", "2"));
  ASSERT_TRUE(a.WriteString("T", "von a", "3"));
  EXPECT_EQ(b.ReadSectionValues("S"), (Werte{{"k", "59"}, {"von a", "1"}, {"von b", "2"}}));
  EXPECT_EQ(b.ReadString("T", "von a", ""), "3");
  // a change by another program is seen as well
  dateischreiben(datei, "[S]\r\nk=77\r\n");
  EXPECT_EQ(a.ReadInteger("S", "k", -1), 77);
  EXPECT_FALSE(a.ValueExists("T", "von a"));
}

TEST(IniFile, AbschnitteUndSchluesselEntfernen) {
  Tempordner t;
  const std::string datei = t.datei("e.ini");
  dateischreiben(datei,
                 "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nx=3\r\n\r\n[a]\r\nX=4\r\nz=5\r\n[Leer]\r\n");
  IniFile ini(datei);
  EXPECT_EQ(ini.ReadSection("A"), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(ini.ReadSectionValues("a"), (Werte{{"x", "1"}, {"y", "2"}, {"z", "5"}}));
  EXPECT_FALSE(ini.SectionExists("Leer"));  // a section counts by its keys
  EXPECT_TRUE(ini.ReadSection("Leer").empty());

  // deleting a repeated key removes every copy: no older value shows again
  EXPECT_TRUE(ini.DeleteKey("A", "X"));
  EXPECT_EQ(ini.ReadString("A", "x", "weg"), "weg");
  EXPECT_EQ(ini.ReadString("B", "x", ""), "3");
  EXPECT_EQ(dateiinhalt(datei), "[A]\r\ny=2\r\n\r\n[B]\r\nx=3\r\n\r\n[a]\r\nz=5\r\n[Leer]\r\n");

  EXPECT_TRUE(ini.EraseSection("a"));
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(dateiinhalt(datei), "[B]\r\nx=3\r\n\r\n[Leer]\r\n");
  EXPECT_TRUE(ini.EraseSection("Leer"));
  EXPECT_TRUE(ini.EraseSection("B"));
  EXPECT_EQ(dateiinhalt(datei), "");
}

TEST(IniFile, FehlendeDatei) {
  Tempordner t;
  const std::string datei = t.datei("neu.ini");
  IniFile ini(datei);
  EXPECT_EQ(ini.ReadString("A", "b", "vorgabe"), "vorgabe");
  EXPECT_EQ(ini.ReadInteger("A", "b", 600000), 600000);
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_TRUE(ini.ReadSectionValues("A").empty());
  // removing from nothing creates no file
  EXPECT_TRUE(ini.DeleteKey("A", "b"));
  EXPECT_TRUE(ini.EraseSection("A"));
  EXPECT_TRUE(ini.UpdateFile());
  EXPECT_FALSE(fs::exists(datei));
  EXPECT_TRUE(ini.WriteString("A", "b", "c"));
  EXPECT_EQ(dateiinhalt(datei), "[A]\r\nb=c\r\n");

  IniFile ohneOrdner(t.str() + "gibtsnicht/x.ini");
  EXPECT_FALSE(ohneOrdner.WriteString("A", "b", "c"));
  EXPECT_EQ(ohneOrdner.ReadString("A", "b", "-"), "-");
}

TEST(IniFile, SchreibfehlerUndDateirechte) {
  Tempordner t;
  const std::string datei = t.datei("r.ini");
  IniFile ini(datei);
  ASSERT_TRUE(ini.WriteString("A", "b", "1"));
  chmod(datei.c_str(), 0640);
  ASSERT_TRUE(ini.WriteString("A", "b", "2"));
  struct stat st{};
  ASSERT_EQ(stat(datei.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // the temporary file is gone: only the INI file is left
  EXPECT_EQ(std::distance(fs::directory_iterator(t.str()), fs::directory_iterator()), 1);

  // through a link the file it points to is written, the link stays
  fs::create_symlink(datei, t.datei("link.ini"));
  IniFile ueberLink(t.datei("link.ini"));
  ASSERT_TRUE(ueberLink.WriteString("A", "c", "3"));
  EXPECT_TRUE(fs::is_symlink(t.datei("link.ini")));
  EXPECT_EQ(ini.ReadString("A", "c", ""), "3");

  // a folder where the file should be: nothing to read, nothing written
  fs::create_directory(t.datei("ordner.ini"));
  IniFile ordner(t.datei("ordner.ini"));
  EXPECT_EQ(ordner.ReadString("A", "b", "-"), "-");
  EXPECT_FALSE(ordner.WriteString("A", "b", "c"));
  EXPECT_TRUE(fs::is_directory(t.datei("ordner.ini")));

  if (geteuid() != 0) {  // root may read and write anywhere
    chmod(t.str().c_str(), 0555);
    EXPECT_FALSE(ini.WriteString("A", "b", "4"));
    EXPECT_EQ(ini.ReadString("A", "b", ""), "2");  // the failed value is not shown
    chmod(t.str().c_str(), 0755);
    // a file that cannot be read is not replaced by one holding only the new key
    chmod(datei.c_str(), 0200);
    EXPECT_EQ(ini.ReadString("A", "b", "-"), "-");
    EXPECT_FALSE(ini.WriteString("A", "neu", "1"));
    chmod(datei.c_str(), 0640);
    EXPECT_EQ(dateiinhalt(datei), "[A]\r\nb=2\r\nc=3\r\n");
  }
}

TEST(IniFile, UngueltigeNamenWerdenNichtGeschrieben) {
  Tempordner t;
  const std::string datei = t.datei("n.ini");
  IniFile ini(datei);
  const struct {
    const char *abschnitt, *schluessel;
  } faelle[] = {
      {"", "k"}, {"S", ""}, {"  ", "k"}, {"a]b", "k"}, {"S", "a=b"}, {"S", "[k"}, {"S", ";k"}, {"S\n", "k"}, {"S", "k\r"},
  };
  for (const auto& f : faelle) {
    EXPECT_FALSE(ini.WriteString(f.abschnitt, f.schluessel, "v")) << f.abschnitt << "/" << f.schluessel;
    EXPECT_FALSE(fs::exists(datei));
  }
  // line breaks in a value would split the line
  ASSERT_TRUE(ini.WriteString("S", "k", "a\r\nb\nc"));
  EXPECT_EQ(ini.ReadString("S", "k", ""), "a  b c");
  // a character that Windows-1252 lacks survives: the file is then UTF-8 with a byte order mark
  ASSERT_TRUE(ini.WriteString("S", "Winkel", "45° Ω"));
  EXPECT_EQ(ini.ReadString("S", "Winkel", ""), "45° Ω");
  EXPECT_EQ(dateiinhalt(datei), "\xEF\xBB\xBF[S]\r\nk=a  b c\r\nWinkel=45\xC2\xB0 \xCE\xA9\r\n");
}

TEST(IniFile, BeschaedigteDateiWirdTolerantGelesen) {
  Tempordner t;
  const std::string datei = t.datei("kaputt.ini");
  const std::string lang(1 << 20, 'a');
  const std::string muell("\x00\x01\xFF\xFE M\xFCll", 9);
  dateischreiben(datei, "x=vor dem ersten Abschnitt\n"
                        "[Allgemein]\n"
                        "Wert=1\n"
                        "Zeile ohne Gleichheitszeichen\r" +
                            muell + "\r\n"
                            "=ohne Namen\r\n"
                            "; Kommentar=7\r\n"
                            "wert=2\r\n"
                            "[Allgemein]\r\n"
                            "Wert=3\r\n"
                            "Neu=4\r\n"
                            "[offen\r\n"
                            "lang=" + lang + "\r\n"
                            "[Andere]\n"
                            "  Wert = 5 \n"
                            "Leer=");
  IniFile ini(datei);
  EXPECT_EQ(ini.ReadString("Allgemein", "Wert", ""), "1");  // the first one counts
  EXPECT_EQ(ini.ReadString("Allgemein", "Neu", ""), "4");
  EXPECT_EQ(ini.ReadString("Allgemein", "lang", "").size(), lang.size());
  EXPECT_EQ(ini.ReadSection("Allgemein"), (std::vector<std::string>{"Wert", "Neu", "lang"}));
  EXPECT_EQ(ini.ReadString("Allgemein", "; Kommentar", "-"), "-");
  EXPECT_EQ(ini.ReadSectionValues("Andere"), (Werte{{"Wert", "5"}, {"Leer", ""}}));
  EXPECT_EQ(ini.ReadString("", "x", "-"), "-");

  // writing keeps every other line as it was, with its bytes and line end,
  // and drops the copies of the key
  ASSERT_TRUE(ini.WriteString("Allgemein", "Wert", "9"));
  EXPECT_EQ(ini.ReadString("Allgemein", "Wert", ""), "9");
  const std::string inhalt = dateiinhalt(datei);
  EXPECT_TRUE(beginntMit(
      inhalt, "x=vor dem ersten Abschnitt\n[Allgemein]\nWert=9\nZeile ohne Gleichheitszeichen\r" + muell + "\r\n"));
  EXPECT_NE(inhalt.find("\r\n=ohne Namen\r\n; Kommentar=7\r\n[Allgemein]\r\nNeu=4\r\n[offen\r\nlang=aaa"),
            std::string::npos);
  EXPECT_EQ(inhalt.find("wert=2"), std::string::npos);
  EXPECT_EQ(inhalt.find("Wert=3"), std::string::npos);
  EXPECT_TRUE(inhalt.ends_with("[Andere]\n  Wert = 5 \nLeer="));

  // pure binary data: nothing to read, but a write works and reads back
  std::mt19937 rng(5);
  std::string zufall(65536, '\0');
  for (char& c : zufall) c = char(rng());
  dateischreiben(datei, zufall);
  IniFile ini2(datei);
  ini2.ReadSection("Allgemein");
  ASSERT_TRUE(ini2.WriteString("Neu", "Schlüssel", "Wert"));
  EXPECT_EQ(ini2.ReadString("neu", "schlüssel", ""), "Wert");
}

TEST(IniFile, Utf8MitBomUndUpdateFile) {
  Tempordner t;
  const std::string datei = t.datei("bom.ini");
  dateischreiben(datei, "\xEF\xBB\xBF[Größe]\nHöhe=ä\n");
  IniFile ini(datei);
  EXPECT_EQ(ini.ReadString("GRÖSSE", "höhe", "-"), "-");
  EXPECT_EQ(ini.ReadString("größe", "HÖHE", "-"), "ä");
  // written back in the file's own form: lines not changed keep their bytes
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(dateiinhalt(datei), "\xEF\xBB\xBF[Größe]\nHöhe=ä\n");
  // a line changed or added is UTF-8 there, ended as the file's lines are
  ASSERT_TRUE(ini.WriteString("Größe", "Breite", "½"));
  EXPECT_EQ(dateiinhalt(datei), "\xEF\xBB\xBF[Größe]\nHöhe=ä\nBreite=½\n");
  ini.Reload();
  EXPECT_EQ(ini.ReadString("Größe", "Höhe", "-"), "ä");
}

TEST(IniDocument, TextHinUndZurueck) {
  // the lines read keep their line ends; a new one takes that of the first
  IniDocument doc("[A]\nk=v\n\n[B]\rx=1");
  EXPECT_EQ(doc.fileBytes(), "[A]\nk=v\n\n[B]\rx=1");
  std::string v;
  ASSERT_TRUE(doc.value("b", "X", v));
  EXPECT_EQ(v, "1");
  ASSERT_TRUE(doc.setValue("B", "y", "2"));
  EXPECT_EQ(doc.fileBytes(), "[A]\nk=v\n\n[B]\rx=1\ny=2\n");
  EXPECT_EQ(IniDocument("").fileBytes(), "");
}

// One content saved as editors save it: UTF-8 without and with a byte order
// mark, Windows-1252; LF or CR LF. Each reads the same names and values.
TEST(IniDocument, KodierungenBeimLesen) {
  const std::string text =
      "[Vermassung]\n"
      "MaßlinienÜberstand:=2,25\n"
      "Font:=Äöü Sans\n"
      "[Dateien]\n"
      "Datei0=/home/ä/Plan €/½ Maß.kxz\n"
      "[Größe]\n"
      "Höhe=ß\n";
  const std::string bom = "\xEF\xBB\xBF";
  auto crlf = [](const std::string& t) {
    std::string r;
    for (char c : t) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return r;
  };
  const struct {
    const char* wie;
    std::string bytes;
  } faelle[] = {
      {"UTF-8, LF", text},
      {"UTF-8, CR LF", crlf(text)},
      {"UTF-8 mit Marke, LF", bom + text},
      {"UTF-8 mit Marke, CR LF", bom + crlf(text)},
      {"Windows-1252, LF", fromUtf8(text)},
      {"Windows-1252, CR LF", fromUtf8(crlf(text))},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wie);
    const IniDocument doc(f.bytes);
    std::string v;
    EXPECT_TRUE(doc.value("vermassung", "maßlinienüberstand:", v) && v == "2,25") << v;
    EXPECT_TRUE(doc.value("Vermassung", "Font:", v) && v == "Äöü Sans") << v;
    EXPECT_TRUE(doc.value("Dateien", "Datei0", v) && v == "/home/ä/Plan €/½ Maß.kxz") << v;
    EXPECT_TRUE(doc.value("GRÖßE", "HÖHE", v) && v == "ß") << v;
    EXPECT_EQ(doc.keys("Vermassung"), (std::vector<std::string>{"MaßlinienÜberstand:", "Font:"}));
    // written back as read
    EXPECT_EQ(doc.fileBytes(), f.bytes);
  }
  // a stray byte that is no UTF-8 in a file with the mark: taken as Windows-1252
  std::string v;
  EXPECT_TRUE(IniDocument(bom + "[S]\nk=Ma\xDF und Maß\n").value("S", "k", v) && v == "Maß und Maß") << v;
}

// The form a file is written in: Windows-1252 while every character fits,
// UTF-8 with a byte order mark once one does not (or when the Windows-1252
// bytes would read back as UTF-8); each reads back as written, and names
// match without regard to case beyond Windows-1252 too.
TEST(IniFile, KodierungBeimSchreiben) {
  Tempordner t;
  const std::string datei = t.datei("kartevo_test.ini");
  const struct {
    const char* abschnitt;
    const char* wert;
    bool utf8;
  } faelle[] = {
      {"Dateien", "C:/Plan/plan.kxz", false},
      {"Dateien", "/home/ä/Maß ½ €/plan.kxz", false},
      {"Größe", "/home/Łódź Plan/plan.kxz", true},
      {"Dateien", "Ω", true},
      {"Dateien", "Ã¤", true},  // in Windows-1252 the bytes of UTF-8 "ä"
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    fs::remove(datei);
    IniFile ini(datei);
    ASSERT_TRUE(ini.WriteString(f.abschnitt, "Datei0", f.wert));
    const std::string inhalt = dateiinhalt(datei);
    const std::string erwartet = "[" + std::string(f.abschnitt) + "]\r\nDatei0=" + f.wert + "\r\n";
    EXPECT_EQ(inhalt, f.utf8 ? "\xEF\xBB\xBF" + erwartet : fromUtf8(erwartet));
    // another reader of the file, as at the next start
    EXPECT_EQ(IniFile(datei).ReadString(f.abschnitt, "DATEI0", ""), f.wert);
  }
  // a file whose Windows-1252 bytes would begin as a byte order mark
  const std::string marke = "\xEF\xBB\xBF" "\xC3\xAF\xC2\xBB\xC2\xBF x\r\n[S]\r\nk=\xC3\x9F\r\n";
  EXPECT_EQ(IniDocument(marke).fileBytes(), marke);
  // a file with the mark keeps it once every character fits again: its
  // lines keep their bytes
  fs::remove(datei);
  IniFile ini(datei);
  ASSERT_TRUE(ini.WriteString("Größe", "Höhe", "Łódź"));
  EXPECT_EQ(dateiinhalt(datei).compare(0, 3, "\xEF\xBB\xBF"), 0);
  ASSERT_TRUE(ini.WriteString("S", "Datei0", "Ã¤"));
  ASSERT_TRUE(ini.WriteString("Größe", "Höhe", "Lodz"));
  EXPECT_EQ(dateiinhalt(datei), "\xEF\xBB\xBF[Größe]\r\nHöhe=Lodz\r\n\r\n[S]\r\nDatei0=Ã¤\r\n");
  EXPECT_EQ(IniFile(datei).ReadString("S", "Datei0", ""), "Ã¤");
  ASSERT_TRUE(ini.WriteString("S", "Datei0", "Maß"));
  EXPECT_EQ(dateiinhalt(datei), "\xEF\xBB\xBF[Größe]\r\nHöhe=Lodz\r\n\r\n[S]\r\nDatei0=Maß\r\n");
  // names without regard to case beyond Windows-1252
  ASSERT_TRUE(ini.WriteString("Łódź", "Śląsk", "1"));
  EXPECT_EQ(IniFile(datei).ReadString("łÓDŹ", "śLĄSK", ""), "1");
  EXPECT_EQ(IniFile(datei).ReadSection("ŁÓDŹ"), (std::vector<std::string>{"Śląsk"}));
  EXPECT_EQ(IniFile(datei).ReadString("GRÖSSE", "Höhe", "-"), "-");
  EXPECT_EQ(IniFile(datei).ReadString("größe", "HÖHE", "-"), "Lodz");
}

// A file in one encoding with a line another editor added in the other: each
// line is read in its own encoding, so every key of the file is found, the
// foreign line included, and a write keeps the user's lines and values.
TEST(IniFile, FremdeZeileKostetNurSichSelbst) {
  Tempordner t;
  const std::string datei = t.datei("gemischt.ini");
  const std::string utf8 =
      "[Architektur]\n"
      "Tür=88,5\n"
      "Wand=24\n"
      "[Werkzeugeinstellungen]\n"
      "Fasenlänge:=1,5\n"
      "[Größe]\n"
      "Höhe=ß\n";
  const std::string fremd = "; Maße geändert\n";  // the other encoding's line
  const struct {
    const char* wie;
    std::string bytes;
    std::string kommentar;  // the foreign line as read
  } faelle[] = {
      {"UTF-8 mit einer Zeile in Windows-1252", utf8 + fromUtf8(fremd), "; Maße geändert"},
      {"UTF-8, die Zeile vorne", fromUtf8(fremd) + utf8, "; Maße geändert"},
      {"Windows-1252 mit einer Zeile in UTF-8", fromUtf8(utf8) + fremd, "; Maße geändert"},
      {"Windows-1252, die Zeile mittendrin",
       fromUtf8("[Architektur]\nTür=88,5\nWand=24\n") + "[Werkzeugeinstellungen]\nFasenlänge:=1,5\n" +
           fromUtf8("[Größe]\nHöhe=ß\n"),
       ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wie);
    dateischreiben(datei, f.bytes);
    IniFile ini(datei);
    EXPECT_EQ(ini.ReadString("Architektur", "Tür", "-"), "88,5");
    EXPECT_EQ(ini.ReadFloat("Werkzeugeinstellungen", "Fasenlänge:", 5), 1.5);
    EXPECT_EQ(ini.ReadString("GRÖSSE", "Höhe", "-"), "-");
    EXPECT_EQ(ini.ReadString("größe", "HÖHE", "-"), "ß");
    // a write leaves the user's values and adds no second "Tür"
    ASSERT_TRUE(ini.WriteString("Architektur", "Wand", "36,5"));
    ASSERT_TRUE(ini.WriteString("Architektur", "Tür", "88,5"));
    const std::string inhalt = dateiinhalt(datei);
    const std::string text = IniDocument(inhalt).text();
    EXPECT_EQ(text.find("Tür="), text.rfind("Tür=")) << text;
    EXPECT_NE(text.find("Fasenlänge:=1,5\n"), std::string::npos) << text;
    if (!f.kommentar.empty()) EXPECT_NE(text.find(f.kommentar + "\n"), std::string::npos) << text;
    // the lines not changed keep their bytes, each in its own encoding
    size_t zeilen = 0;
    for (size_t a = 0; a < f.bytes.size(); ++zeilen) {
      const size_t e = f.bytes.find('\n', a) + 1;
      const std::string zeile = f.bytes.substr(a, e - a);
      a = e;
      if (zeile.starts_with("Wand=")) continue;
      EXPECT_NE(inhalt.find(zeile), std::string::npos) << zeile;
    }
    EXPECT_GE(zeilen, 7u);
    IniFile danach(datei);
    EXPECT_EQ(danach.ReadString("Architektur", "Wand", "-"), "36,5");
    EXPECT_EQ(danach.ReadString("Werkzeugeinstellungen", "Fasenlänge:", "-"), "1,5");
  }
}

// UTF-16 with its byte order mark, little and big endian: read as UTF-16 and
// written back so, line ends not doubled and no key added in another form.
TEST(IniFile, Utf16MitMarke) {
  Tempordner t;
  const std::string datei = t.datei("utf16.ini");
  auto utf16 = [](const std::u16string& s, bool le) {
    std::string r = le ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : s) {
      const char hoch = char(c >> 8), tief = char(c & 0xFF);
      r += le ? tief : hoch;
      r += le ? hoch : tief;
    }
    return r;
  };
  const std::u16string text = u"[Architektur]\r\nTür=88,5\r\n[Dateien]\r\nDatei0=/home/Łódź/\U0001F600.kxz\r\n";
  for (const bool le : {true, false}) {
    SCOPED_TRACE(le ? "UTF-16 LE" : "UTF-16 BE");
    dateischreiben(datei, utf16(text, le));
    IniFile ini(datei);
    EXPECT_EQ(ini.ReadString("ARCHITEKTUR", "tür", "-"), "88,5");
    EXPECT_EQ(ini.ReadString("Dateien", "Datei0", "-"), "/home/Łódź/\U0001F600.kxz");
    ASSERT_TRUE(ini.WriteString("Architektur", "Wand", "24"));
    EXPECT_EQ(dateiinhalt(datei),
              utf16(u"[Architektur]\r\nTür=88,5\r\nWand=24\r\n[Dateien]\r\nDatei0=/home/Łódź/\U0001F600.kxz\r\n", le));
    EXPECT_EQ(IniFile(datei).ReadString("architektur", "WAND", "-"), "24");
  }
  // an odd last byte and a lone surrogate cost only themselves
  dateischreiben(datei, std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x00\xD8v\0\n\0x", 21));
  EXPECT_EQ(IniFile(datei).ReadString("S", "k", "-"), "\uFFFDv");
}

// Files in forms an editor may give: what can be read is read, a value set
// as it stands rewrites nothing, a new key leaves every other line's bytes
// and the file's form, and a form not known here (UTF-32 with its mark or
// without, data with many NULs) is neither read nor ever written over.
TEST(IniFile, FormenUndUnveraenderteZeilen) {
  Tempordner t;
  const std::string datei = t.datei("formen.ini");
  auto breit = [](const std::u32string& s, int bytes, bool le, bool marke) {
    std::string r;
    auto einheit = [&](uint32_t c) {
      for (int k = 0; k < bytes; ++k) r += char(c >> (8 * (le ? k : bytes - 1 - k)));
    };
    if (marke) einheit(0xFEFF);
    for (char32_t c : s) {
      if (bytes == 2 && c >= 0x10000) {
        einheit(0xD800 + ((c - 0x10000) >> 10));
        einheit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        einheit(c);
      }
    }
    return r;
  };
  const std::u32string text = U"[Vermassung]\r\nVortext=Ø½\r\nTür=88,5\r\n[Dateien]\r\nDatei0=/home/Łódź/plan.kxz\r\n";
  const std::string cp1252 = fromUtf8("[Vermassung]\nMaßlinienÜberstand:=2,25\n") + "Vortext=\xD8\xBD\n" +
                             fromUtf8("Tür=88,5\n[Dateien]\nDatei0=/home/Plan ½/plan.kxz\n");
  const struct Fall {
    const char* wie;
    std::string bytes;
    bool lesbar;
    std::string tuer, vortext;  // as read
    std::string anfang;         // the written file begins so
  } faelle[] = {
      {"UTF-16 LE ohne Marke", breit(text, 2, true, false), true, "88,5", "Ø½", std::string("[\0", 2)},
      {"UTF-16 BE ohne Marke", breit(text, 2, false, false), true, "88,5", "Ø½", std::string("\0[", 2)},
      {"UTF-16 LE mit Marke", breit(text, 2, true, true), true, "88,5", "Ø½", "\xFF\xFE"},
      {"UTF-32 LE mit Marke", breit(text, 4, true, true), false, "-", "-", ""},
      {"UTF-32 BE mit Marke", breit(text, 4, false, true), false, "-", "-", ""},
      {"UTF-32 LE ohne Marke", breit(text, 4, true, false), false, "-", "-", ""},
      {"UTF-32 BE ohne Marke", breit(text, 4, false, false), false, "-", "-", ""},
      {"Daten mit vielen NULs", std::string("[Vermassung]\0\0\0\0\0\0\0\0Tür=1\n", 26), false, "-", "-", ""},
      // "Ø½" in Windows-1252 is well-formed UTF-8 (Arabic): the file's other
      // lines are Windows-1252, so is it
      {"Windows-1252 mit einer Zeile, die auch UTF-8 ist", cp1252, true, "88,5", "Ø½", "[Vermassung]\nMa\xDF"},
      // a UTF-8 file whose text begins with "ÿþ": never the bytes FF FE
      {"UTF-8, der Text beginnt mit ÿþ", "ÿþ\n[Vermassung]\nTür=88,5\nVortext=Ø½\n", true, "88,5", "Ø½",
       "\xC3\xBF\xC3\xBE\n"},
      {"UTF-8, der Text beginnt mit þÿ", "þÿ=1\n[Vermassung]\nTür=88,5\nVortext=Ø½\n", true, "88,5", "Ø½",
       "\xC3\xBE\xC3\xBF=1\n"},
      // Windows-1252 whose text begins with "ÿþ" or "þÿ": the bytes FF FE or
      // FE FF, but as UTF-16 no line end; one of an odd length
      {"Windows-1252, der Text beginnt mit ÿþ", fromUtf8("ÿþ\n[Vermassung]\nTür=88,5\n") + "Vortext=\xD8\xBD\n", true,
       "88,5", "Ø½", "\xFF\xFE\n[Vermassung]\nT\xFCr="},
      {"Windows-1252, der Text beginnt mit þÿ, ungerade lang",
       fromUtf8("þÿ=1\r\n[Vermassung]\r\nTür=88,5\r\n") + "Vortext=\xD8\xBD", true, "88,5", "Ø½", "\xFE\xFF=1\r\n"},
      // UTF-8 with one line in Windows-1252 and one of another script: as
      // many lines are UTF-8 as Windows-1252, and the line is UTF-8
      {"UTF-8 mit einer Zeile in Windows-1252 und einer kyrillischen",
       "[Vermassung]\nVortext=Ø Проект\n" + fromUtf8("Tür=88,5\n") + "[Dateien]\nDatei0=/home/plan.kxz\n", true, "88,5",
       "Ø Проект", "[Vermassung]\nVortext=\xC3\x98 \xD0\x9F"},
      {"UTF-8 mit einer Zeile in Windows-1252 und einem Emoji",
       "[Vermassung]\r\nVortext=Ø \U0001F600\r\n" + fromUtf8("Tür=88,5\r\n"), true, "88,5", "Ø \U0001F600",
       "[Vermassung]\r\nVortext=\xC3\x98 \xF0\x9F"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wie);
    dateischreiben(datei, f.bytes);
    IniFile ini(datei);
    EXPECT_EQ(ini.kodierungerkannt(), f.lesbar);
    EXPECT_EQ(ini.ReadString("vermassung", "TÜR", "-"), f.tuer);
    EXPECT_EQ(ini.ReadString("Vermassung", "Vortext", "-"), f.vortext);
    // the values as read, written back: nothing changes
    if (f.lesbar) {
      EXPECT_TRUE(ini.WriteString("Vermassung", "Vortext", f.vortext));
      EXPECT_TRUE(ini.WriteString("Vermassung", "Tür", "88,5"));
      EXPECT_EQ(dateiinhalt(datei), f.bytes);
    }
    // a new key and a changed one: the other lines keep their bytes
    EXPECT_EQ(ini.WriteString("Vermassung", "Neu", "Größe ½"), f.lesbar);
    EXPECT_EQ(ini.WriteString("Vermassung", "Tür", "101"), f.lesbar);
    EXPECT_EQ(ini.EraseSection("Dateien"), f.lesbar);
    const std::string inhalt = dateiinhalt(datei);
    if (!f.lesbar) {
      EXPECT_EQ(inhalt, f.bytes);
      EXPECT_FALSE(ini.UpdateFile());
      EXPECT_EQ(dateiinhalt(datei), f.bytes);
      continue;
    }
    EXPECT_TRUE(beginntMit(inhalt, f.anfang));
    IniFile wieder(datei);
    EXPECT_TRUE(wieder.kodierungerkannt());
    EXPECT_EQ(wieder.ReadString("Vermassung", "Vortext", "-"), f.vortext);
    EXPECT_EQ(wieder.ReadString("Vermassung", "Neu", "-"), "Größe ½");
    EXPECT_EQ(wieder.ReadString("Vermassung", "Tür", "-"), "101");
    EXPECT_FALSE(wieder.SectionExists("Dateien"));
    EXPECT_EQ(IniDocument(inhalt).fileBytes(), inhalt);
    if (f.bytes == cp1252) {
      EXPECT_NE(inhalt.find("\nVortext=\xD8\xBD\n"), std::string::npos);
      EXPECT_NE(inhalt.find("\nMa\xDFlinien\xDC" "berstand:=2,25\n"), std::string::npos);
    }
  }
}

// A write broken off by a kill leaves a temporary file of the safe writer's
// own form ("<name>.kartevo-<process>-<12 letters and digits>.tmp"); the
// removal at start takes those of processes that are gone and that no write
// holds, and nothing else: a user's file named as older versions named
// theirs ("<name>.tmp<process>_<n>") stays, through writes and starts.
TEST(IniFile, LiegengebliebeneTempdateienToterSchreiber) {
  Tempordner t;
  const std::string datei = t.datei("kartevo_root.ini");
  dateischreiben(datei, "[S]\r\nk=1\r\n");
  const std::string eigen = std::to_string(::getpid());
  const struct {
    std::string name;
    bool gesperrt;
    bool bleibt;
  } faelle[] = {
      {"kartevo_root.ini.kartevo-99999999-Ab3dE6gH9jK0.tmp", false, false},  // no such process
      {"kartevo_root.ini.kartevo-99999999-xY7zQ2wE5rT8.tmp", true, true},   // a write that holds it
      {"kartevo_root.ini.kartevo-1-Ab3dE6gH9jK0.tmp", false, true},         // a process that runs
      {"kartevo_root.ini.kartevo-" + eigen + "-Ab3dE6gH9jK0.tmp", false, true},  // this program's own
      {"kartevo_root.ini.kartevo-99999999-Ab3dE6gH9jK.tmp", false, true},   // not the writer's form
      {"kartevo_root.ini.tmp99999999_1", false, true},   // names older versions gave: a user's
      {"kartevo_root.ini.tmp99999999_27", true, true},
      {"kartevo_root.ini.tmp99999999", false, true},
      {"kartevo_root.ini.tmp-Ab3dE6gH9jK0", false, true},
      {"kartevo_root.ini.tmp_1", false, true},
      {"registry.ini.kartevo-99999999-Ab3dE6gH9jK0.tmp", false, true},  // another file's
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    dateischreiben(t.datei(f.name), "Benutzer");
    int sperre = -1;
    if (f.gesperrt) {
      sperre = ::open(t.datei(f.name).c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(sperre, 0);
      ASSERT_EQ(::flock(sperre, LOCK_EX | LOCK_NB), 0);
    }
    // a write of the file, then the start
    IniFile ini(datei);
    ASSERT_TRUE(ini.WriteString("S", "k", "2"));
    ASSERT_TRUE(ini.WriteString("S", "k", "1"));
    initempresteentfernen(datei);
    EXPECT_EQ(fs::exists(t.datei(f.name)), f.bleibt);
    if (f.bleibt) EXPECT_EQ(dateiinhalt(t.datei(f.name)), "Benutzer");
    if (sperre >= 0) ::close(sperre);
    fs::remove(t.datei(f.name));
  }
  // the writes left nothing of their own beside the file
  size_t dateien = 0;
  for (const auto& e : fs::directory_iterator(t.str())) dateien += e.path().filename().string().starts_with("kartevo_root");
  EXPECT_EQ(dateien, 1u);
  EXPECT_EQ(dateiinhalt(datei), "[S]\r\nk=1\r\n");
}
