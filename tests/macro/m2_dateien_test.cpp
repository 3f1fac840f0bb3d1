// Macro files: compiled macros, sources with their backups, damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "macro/makrodateien.h"
#include "macro/maschine.h"
#include "macro/quelltext.h"
#include "ordnertest.h"

namespace kv::macro {
namespace m2dateien {

namespace fs = std::filesystem;

// Reads the raw bytes, so line ends and encoding can be compared exactly. A file that cannot be
// opened gives an empty string, which then fails the comparison.
std::string inhalt(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Binary, so the bytes given are the bytes on disk, with no line end conversion.
void schreiben(const fs::path& p, const std::string& bytes) {
  std::ofstream aus(p, std::ios::binary);
  aus << bytes;
}

class M2Dateien : public testhilfe::Ordnertest {
 protected:
  M2Dateien() : Ordnertest("kv_m2dateien") {}
  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }
};

// Text that fits Windows-1252 is written in it, one byte per character: § as A7, ß as DF, ä as E4.
// Every line ends with "\r\n", also the last. Reading and writing again must give the same bytes,
// so a macro does not change by being opened and saved.
TEST_F(M2Dateien, MakrodateiSchreibenLesenSchreibenGleich) {
  const std::vector<std::string> programm = {"/titel", "$@§Maß (ä) 1,5", "ALERT", "sub1#", "#", "#"};
  std::string fehler;
  ASSERT_TRUE(makrodateischreiben(pfad("a.MAK"), programm, fehler)) << fehler;
  const std::string bytes = inhalt(pfad("a.MAK"));
  EXPECT_EQ(bytes, "/titel\r\n$@\xA7Ma\xDF (\xE4) 1,5\r\nALERT\r\nsub1#\r\n#\r\n#\r\n");

  std::vector<std::string> gelesen;
  ASSERT_TRUE(makrodateilesen(pfad("a.MAK"), gelesen, fehler)) << fehler;
  EXPECT_EQ(gelesen, programm);
  ASSERT_TRUE(makrodateischreiben(pfad("b.MAK"), gelesen, fehler));
  EXPECT_EQ(inhalt(pfad("b.MAK")), bytes);
}

// Such programs are stored as UTF-8 with the mark EF BB BF in front. The second text needs it for
// another reason: in Windows-1252 it would be the bytes C3 A4, which are also valid UTF-8 for "ä"
// and would come back as that.
TEST_F(M2Dateien, ZeichenAusserhalbVonWindows1252GehenNichtVerloren) {
  // Characters Windows-1252 lacks, and Windows-1252 bytes that would read as UTF-8.
  for (const std::string text : {"$@§Pfeil → Łódź", "Ã¤"}) {
    const std::vector<std::string> programm = {text, "#", "#"};
    std::string fehler;
    ASSERT_TRUE(makrodateischreiben(pfad("u.MAK"), programm, fehler));
    EXPECT_EQ(inhalt(pfad("u.MAK")).substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> gelesen;
    ASSERT_TRUE(makrodateilesen(pfad("u.MAK"), gelesen, fehler)) << fehler;
    EXPECT_EQ(gelesen, programm);
  }
}

TEST_F(M2Dateien, BeschaedigteMakrodateienWerdenAbgewiesen) {
  struct Fall {
    std::string bytes;
    std::string meldungsteil;
  };
  const Fall faelle[] = {
      {std::string("10\r\n\0\x01\x02\r\n#\r\n", 11), "Binärdaten"},
      {"10\r\n20\r\nADD\r\n", "Endemarke \"#\" fehlt"},
      {"", "Endemarke \"#\" fehlt"},
      {"\xEF\xBB\xBF" "10\r\n\xC3(\r\n#\r\n", "Zeile 2 der Datei"},
      {std::string(Makrozeilenhoechstlaenge + 1, 'x') + "\r\n#\r\n", "ist zu lang"},
  };
  for (const Fall& f : faelle) {
    // Filled beforehand to show that a refused text leaves the caller's program as it was; the
    // reader may replace it only after the whole text has passed.
    std::vector<std::string> programm = {"bleibt"};
    std::string fehler;
    EXPECT_FALSE(makrotextlesen(f.bytes, "x.MAK", programm, fehler));
    EXPECT_NE(fehler.find(f.meldungsteil), std::string::npos) << fehler;
    EXPECT_NE(fehler.find("\"x.MAK\""), std::string::npos) << fehler;
    EXPECT_EQ(programm, std::vector<std::string>{"bleibt"});
  }
  std::vector<std::string> programm;
  std::string fehler;
  EXPECT_FALSE(makrodateilesen(pfad("fehlt.MAK"), programm, fehler));
  EXPECT_EQ(fehler, "Die Makrodatei \"" + pfad("fehlt.MAK") + "\" konnte nicht gelesen werden.");
}

// "\r\n", "\n" and "\r" each end a line. Empty lines in between are kept, a last line without an
// end counts, and a final line end adds no empty one.
TEST_F(M2Dateien, ZeilenendenUndKodierungenBeimLesen) {
  struct Fall {
    std::string bytes;
    std::vector<std::string> zeilen;
  };
  // Without a mark the bytes decide: DF followed by a line end is not valid UTF-8 and is read as
  // Windows-1252, while C3 9F is valid and gives the same ß.
  const Fall faelle[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"Ma\xDF\r\n", {"Maß"}},                     // Windows-1252
      {"Ma\xC3\x9F\r\n", {"Maß"}},                 // UTF-8 without mark
      {"\xEF\xBB\xBFMa\xC3\x9F", {"Maß"}},         // UTF-8 with mark
  };
  for (const Fall& f : faelle) {
    std::vector<std::string> zeilen;
    std::string fehler;
    EXPECT_TRUE(textzeilenlesen(f.bytes, "q.PSQ", zeilen, fehler)) << fehler;
    EXPECT_EQ(zeilen, f.zeilen);
  }
}

// The first save has nothing to back up. Each later one moves the previous text to the PSB, so
// after three saves the PSB holds "zwei" and "eins" is gone. Saving ends the last line with
// "\r\n", and reading takes that off again.
TEST_F(M2Dateien, SpeichernBehaeltDieVorigeFassungAlsPSB) {
  std::string fehler;
  ASSERT_TRUE(quelltextspeichern(pfad("Plan.PSQ"), "eins\n1 2 ADD", fehler)) << fehler;
  EXPECT_FALSE(fs::exists(pfad("Plan.PSB")));
  ASSERT_TRUE(quelltextspeichern(pfad("Plan.PSQ"), "zwei", fehler)) << fehler;
  ASSERT_TRUE(quelltextspeichern(pfad("Plan.PSQ"), "drei", fehler)) << fehler;
  EXPECT_EQ(inhalt(pfad("Plan.PSQ")), "drei\r\n");
  EXPECT_EQ(inhalt(pfad("Plan.PSB")), "zwei\r\n");
  std::string text;
  ASSERT_TRUE(quelltextlesen(pfad("Plan.PSB"), text, fehler));
  EXPECT_EQ(text, "zwei");
  // Only the two files; no temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()), 2);
}

// A folder already has the backup's name, so the save has to stop before it touches the PSQ. If
// the new text were put in place first, the old one would be lost without a copy.
TEST_F(M2Dateien, MisslungenesSpeichernLaesstDieDateienStehen) {
  std::string fehler;
  ASSERT_TRUE(quelltextspeichern(pfad("Plan.PSQ"), "alt", fehler));
  fs::create_directory(pfad("Plan.PSB"));  // the backup cannot be made
  EXPECT_FALSE(quelltextspeichern(pfad("Plan.PSQ"), "neu", fehler));
  EXPECT_EQ(fehler, "Die Sicherungskopie \"" + pfad("Plan.PSB") + "\" kann nicht angelegt werden. \"" +
                        pfad("Plan.PSB") + "\" ist ein Ordner und keine Datei.");
  EXPECT_EQ(inhalt(pfad("Plan.PSQ")), "alt\r\n");
  EXPECT_TRUE(fs::is_directory(pfad("Plan.PSB")));
  // nothing beside them: the new text's temporary file is gone
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner_), fs::directory_iterator()), 2);
  // A missing folder is not created; the save simply fails.
  EXPECT_FALSE(quelltextspeichern(pfad("gibtsnicht/Plan.PSQ"), "neu", fehler));
}

// Only a dot in the last part of the path starts an extension, so the one in the folder b.x stays.
// The new extension is in capitals even if the old one was not.
TEST_F(M2Dateien, NamenDerSicherungenUndAutosaveDateien) {
  EXPECT_EQ(sicherungsname("/a/b/Plan.PSQ"), "/a/b/Plan.PSB");
  EXPECT_EQ(sicherungsname("/a/b.x/Plan"), "/a/b.x/Plan.PSB");
  EXPECT_EQ(sicherungsname("/m/Source_3_autosave.psq"), "/m/Source_3_autosave.PSB");
  EXPECT_EQ(autosavename("/m/", 10), "/m/Source_10_autosave.psq");
}

// Formatting and the font table are dropped, \par becomes a line break and \'df is the byte DF, ß.
TEST_F(M2Dateien, RichTextQuelleGibtIhrenKlartext) {
  schreiben(ordner_ / "r.PSQ", "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0 10 20 {\\b ADD}\\par (Ma\\'df) ALERT\\par}");
  std::string text, fehler;
  ASSERT_TRUE(quelltextlesen(pfad("r.PSQ"), text, fehler)) << fehler;
  // rfind with position 0 tests only the beginning, so what follows the last \par is left open.
  EXPECT_EQ(text.rfind("10 20 ADD\n(Maß) ALERT", 0), 0u) << text;
}

class M2Makrodatei : public M2Dateien {
 protected:
  // Makrodatei is global; left set, it would switch later runs to the macro file form of loading
  // and of error messages.
  void TearDown() override {
    Makrodatei.clear();
    M2Dateien::TearDown();
  }
};

// With Makrodatei set, checksource fills Programm straight from the file. Programmlaenge is then 5
// and includes the two end marks. A file that cannot be read raises an exception, so a caller must
// be ready to catch Makrodateifehler.
TEST_F(M2Makrodatei, LaufVonAussenLaedtDieDateiStattZuUebersetzen) {
  schreiben(ordner_ / "t.MAK", "1\r\n2\r\nADD\r\n#\r\n#\r\n");
  Makrodatei = pfad("t.MAK");
  checksource(true, false);
  EXPECT_EQ(Programm, (std::vector<std::string>{"1", "2", "ADD", "#", "#"}));
  EXPECT_EQ(Programmlaenge, 5);

  Makrodatei = pfad("fehlt.MAK");
  EXPECT_THROW(checksource(true, false), Makrodateifehler);
}

}  // namespace m2dateien
}  // namespace kv::macro
