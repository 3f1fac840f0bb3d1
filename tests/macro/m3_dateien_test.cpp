// The two file channels of macros: round trips in the macro folder, the
// line reader, the file errors, refused names and the dialog path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/global.h"
#include "macro/ausfuehren.h"
#include "macro/makrodateikanaele.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "tests/ordnertest.h"

namespace kv::macro {
namespace m3_dateien {

namespace fs = std::filesystem;

std::string dateiinhalt(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Binary mode writes the line ends as given. The stream closes on return, so the content is in the
// file before a macro word opens it.
void dateischreiben(const fs::path& p, const std::string& inhalt) {
  std::ofstream aus(p, std::ios::binary);
  aus << inhalt;
}

// The channels, the stack and the error codes are global to the macro machine, so SetUp resets
// them and closes channels left open elsewhere. The fixture answers the file dialogs itself.
class Dateikanaele : public testhilfe::Ordnertest, public platform::DialogHandler {
 protected:
  Dateikanaele() : Ordnertest("kv_m3_dateien_") {}
  void SetUp() override {
    Ordnertest::SetUp();
    makrodateienschliessen();
    // The macro folder lies one level below the test folder, so that names with ".." still end
    // inside the test's own area.
    makros_ = ordner_ / "makros";
    fs::create_directories(makros_);
    altpfad_ = global::Makropfad;
    global::Makropfad = makros_.string() + "/";
    Stackzeiger = 0;
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    vorher_ = platform::setDialogHandler(this);
  }
  void TearDown() override {
    // Closing comes first because it can still write a file to its final place, for which the
    // folder has to exist.
    makrodateienschliessen();
    platform::setDialogHandler(vorher_);
    global::Makropfad = altpfad_;
    Ordnertest::TearDown();
  }
  // Keeps the dialog as the word set it up, before the answer overwrites the file name. An empty
  // antwort_ means cancelled; otherwise the same answer holds until a test changes it.
  bool fileDialog(platform::FileDialog& d) override {
    gezeigt_ = d;
    if (antwort_.empty()) return false;
    d.FileName = antwort_;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }

  // Runs a word on the given operands and returns the whole stack.
  std::vector<std::string> wort(const std::string& w, const std::vector<std::string>& operanden = {}) {
    // Pushed in order, so the last operand lies on top. The stack is emptied after the copy, and
    // the next word starts without leftovers. When a word fails, the result shows which operands
    // it left.
    for (const auto& o : operanden) push(o);
    ausfuehren(w);
    std::vector<std::string> s(Stack.begin(), Stack.begin() + Stackzeiger);
    Stackzeiger = 0;
    return s;
  }
  std::vector<std::string> oeffnen(const std::string& name, const std::string& mode, const std::string& aufforderung = "") {
    // FILEOPEN expects the mode on top, below it the prompt and then the name. An empty prompt
    // opens the name directly, without a dialog.
    return wort("FILEOPEN", {name, aufforderung, mode});
  }

  fs::path makros_;
  std::string altpfad_;
  platform::DialogHandler* vorher_ = nullptr;
  platform::MessageBoxRecorder boxen_;
  platform::FileDialog gezeigt_{platform::FileDialog::Kind::Open};
  std::string antwort_;
};

TEST_F(Dateikanaele, SchreibenUndLesenImMakroordner) {
  const std::string name = global::Makropfad + "daten.txt";
  // On success the full path is left on the stack, not the name that was passed in.
  EXPECT_EQ(oeffnen("daten.txt", "1"), std::vector<std::string>{name});
  for (const char* zeile : {"Zeile ä €", "  x", "", "   ", "ende"}) EXPECT_TRUE(wort("FILEWRITE", {zeile}).empty());
  wort("FILECLOSE", {"1"});
  EXPECT_EQ(Letzterfehlercode, 0);
  // Written in the Windows character set: "ä" is E4 and "€" is 80. Leading blanks and empty lines
  // are kept, and each line ends with CR LF.
  EXPECT_EQ(dateiinhalt(makros_ / "daten.txt"), "Zeile \xE4 \x80\r\n  x\r\n\r\n   \r\nende\r\n");

  // A prompt of one blank counts as none. A dialog would be cancelled here, since antwort_ is
  // empty, and would leave no name.
  EXPECT_EQ(oeffnen("daten.txt", "0", " "), std::vector<std::string>{name});
  std::vector<std::string> gelesen;
  for (int i = 0; i < 5; ++i) gelesen.push_back(wort("FILEREAD").at(0));
  // Reading gives back less than was written: the empty and the blank line are skipped and "  x"
  // loses its leading blanks. At the end the text "EOF" comes, and again on a further read.
  EXPECT_EQ(gelesen, (std::vector<std::string>{"Zeile ä €", "x", "ende", "EOF", "EOF"}));
  wort("FILECLOSE", {"0"});
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_FALSE(lesekanaloffen());
}

TEST_F(Dateikanaele, BeideKanaeleZugleichUndErsetzenErstBeimSchliessen) {
  dateischreiben(makros_ / "ein.txt", "eins\nzwei\n");
  dateischreiben(makros_ / "aus.txt", "alt\r\n");
  oeffnen("ein.txt", "0");
  oeffnen("aus.txt", "1");
  ASSERT_TRUE(lesekanaloffen() && schreibkanaloffen());
  // The inner call leaves the line that was read as its result, which becomes the operand of
  // FILEWRITE.
  wort("FILEWRITE", wort("FILEREAD"));
  wort("FILEWRITE", wort("FILEREAD"));
  // Until the channel closes the old file stays as it was.
  EXPECT_EQ(dateiinhalt(makros_ / "aus.txt"), "alt\r\n");
  makrodateienschliessen();
  EXPECT_FALSE(lesekanaloffen() || schreibkanaloffen());
  EXPECT_EQ(dateiinhalt(makros_ / "aus.txt"), "eins\r\nzwei\r\n");
  // Just the two files remain, so replacing aus.txt left no helper file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(makros_), fs::directory_iterator()), 2);
}

TEST_F(Dateikanaele, ZeilenlesenUeberspringtLeerraum) {
  struct Fall {
    std::string eingabe;
    std::vector<std::string> zeilen;
  } faelle[] = {
      {"", {}},
      {"\r\n\r\n \t\r\n", {}},
      {"a\r\nb", {"a", "b"}},
      {"  x\n\n\ty z \r\n\r\n", {"x", "y z "}},
      {"a\rb\n", {"a", "b"}},
      {std::string("\xE4\x00z\n", 4), {std::string("\xE4\x00z", 3)}},
  };
  // Blanks and line ends before a line are skipped, blanks at its end stay, as in "y z ". A lone
  // CR ends a line too. The last case has a zero byte, which must not cut the line, and a raw E4,
  // which is not converted at this level.
  for (const auto& f : faelle) {
    std::istringstream ein(f.eingabe);
    std::vector<std::string> zeilen;
    std::string z;
    while (dateizeilelesen(ein, z)) zeilen.push_back(z);
    EXPECT_EQ(zeilen, f.zeilen) << ::testing::PrintToString(f.eingabe);
  }
}

TEST_F(Dateikanaele, DateifehlerMitCodes) {
  struct Fall {
    std::string wort;
    std::vector<std::string> operanden, rest;
    int32_t fehler;
  } ungeoeffnet[] = {
      {"FILEREAD", {}, {}, 29},
      {"FILEWRITE", {"text"}, {"text"}, 30},
      {"FILEWRITE", {}, {}, 1},
      {"FILECLOSE", {"0"}, {}, 29},
      {"FILECLOSE", {"1"}, {}, 30},
      {"FILECLOSE", {}, {}, 13},
      {"FILECLOSE", {"x"}, {"x"}, 13},
      {"FILEOPEN", {"a", ""}, {"a", ""}, 1},
  };
  // With no channel open, reading gives 29 and writing 30. Too few operands are noticed before
  // that: FILEWRITE on an empty stack gives 1. FILEWRITE keeps its text on failure, whereas
  // FILECLOSE uses up a valid channel number and keeps an "x".
  for (const auto& f : ungeoeffnet) {
    Letzterfehlercode = 0;
    EXPECT_EQ(wort(f.wort, f.operanden), f.rest) << f.wort;
    EXPECT_EQ(Letzterfehlercode, f.fehler) << f.wort;
  }
  // Belongs to the last case, where FILEOPEN found two operands instead of three.
  EXPECT_EQ(Letztefehlermeldung, "Zuwenig Parameter für FILEOPEN");

  dateischreiben(makros_ / "a.txt", "x\n");
  oeffnen("a.txt", "0");
  Letzterfehlercode = 0;
  // A second open for reading gives 28. Name, prompt and mode are used up and nothing is pushed.
  EXPECT_TRUE(oeffnen("a.txt", "0").empty());
  EXPECT_EQ(Letzterfehlercode, 28);
  oeffnen("b.txt", "1");
  Letzterfehlercode = 0;
  // The write channel is taken by b.txt, so this fails with 27. No c.txt is created, but
  // Letzterdateiname already holds the refused name.
  EXPECT_TRUE(oeffnen("c.txt", "2").empty());
  EXPECT_EQ(Letzterfehlercode, 27);
  EXPECT_EQ(Letzterdateiname, global::Makropfad + "c.txt");
  EXPECT_FALSE(fs::exists(makros_ / "c.txt"));
}

TEST_F(Dateikanaele, FehlendeDateiUndFehlenderOrdnerGebenError) {
  // A missing file is reported by a box and the text "Error" on the stack; the error code stays 0,
  // as checked at the end.
  EXPECT_EQ(oeffnen("fehlt.txt", "0"), std::vector<std::string>{"Error"});
  ASSERT_EQ(boxen_.shown.size(), 1u);
  EXPECT_EQ(boxen_.shown[0].text, "Datei " + global::Makropfad + "fehlt.txt nicht gefunden");
  EXPECT_EQ(boxen_.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_FALSE(lesekanaloffen());

  // The missing subfolder is not created for the file.
  EXPECT_EQ(oeffnen("kein/ordner.txt", "1"), std::vector<std::string>{"Error"});
  // No name at all names the folder itself, which is no file.
  EXPECT_EQ(oeffnen("", "1"), std::vector<std::string>{"Error"});
  EXPECT_EQ(oeffnen("", "0"), std::vector<std::string>{"Error"});
  EXPECT_EQ(boxen_.shown.back().text, "Datei " + global::Makropfad + " nicht gefunden");
  EXPECT_FALSE(schreibkanaloffen());
  EXPECT_EQ(Letzterfehlercode, 0);
}

TEST_F(Dateikanaele, NamenAusserhalbDesMakroordnersWerdenAbgewiesen) {
  const fs::path draussen = ordner_ / "draussen";
  fs::create_directories(draussen);
  dateischreiben(draussen / "geheim.txt", "geheim\n");
  // Both links lie in the macro folder but lead out of it, so a comparison of the path text alone
  // would let them pass.
  fs::create_directory_symlink(draussen, makros_ / "verweis");
  fs::create_symlink(draussen / "geheim.txt", makros_ / "geheim.txt");
  // Backslashes count as separators here. "sub/../../x.txt" would come out directly above the
  // macro folder, where "../eltern.txt" is allowed in the next test, yet this spelling is refused.
  // An absolute path is refused when it points outside.
  for (const std::string& name :
       {std::string("../../x.txt"), std::string("..\\..\\x.txt"), std::string("sub/../../x.txt"),
        (draussen / "geheim.txt").string(), std::string("verweis/geheim.txt"), std::string("geheim.txt"),
        std::string("../draussen/geheim.txt"), std::string("/etc/passwd")}) {
    // Both modes, because a refused write must not create or change a file either, as the checks
    // after the loop show.
    for (const char* mode : {"0", "1"}) {
      boxen_.shown.clear();
      EXPECT_EQ(oeffnen(name, mode), std::vector<std::string>{"Error"}) << name << " " << mode;
      ASSERT_EQ(boxen_.shown.size(), 1u) << name;
      EXPECT_NE(boxen_.shown[0].text.find("außerhalb des Makroordners"), std::string::npos) << name;
    }
  }
  EXPECT_FALSE(lesekanaloffen() || schreibkanaloffen());
  EXPECT_EQ(dateiinhalt(draussen / "geheim.txt"), "geheim\n");
  EXPECT_FALSE(fs::exists(ordner_ / "x.txt"));
}

TEST_F(Dateikanaele, UnterordnerUndDieDateiDarueberSindErlaubt) {
  fs::create_directories(makros_ / "sub");
  // The backslash is turned into a slash before the path is pushed.
  EXPECT_EQ(oeffnen("sub\\x.txt", "1"), std::vector<std::string>{global::Makropfad + "sub/x.txt"});
  wort("FILEWRITE", {"u"});
  wort("FILECLOSE", {"1"});
  EXPECT_EQ(dateiinhalt(makros_ / "sub" / "x.txt"), "u\r\n");

  // A file directly in the folder above is allowed. The pushed path keeps its ".." rather than
  // being shortened.
  EXPECT_EQ(oeffnen("..\\eltern.txt", "1"), std::vector<std::string>{global::Makropfad + "../eltern.txt"});
  wort("FILECLOSE", {"1"});
  EXPECT_TRUE(fs::exists(ordner_ / "eltern.txt"));

  const std::string innen = (makros_ / "abs.txt").string();
  // An absolute name is allowed inside the macro folder and is not put behind Makropfad.
  EXPECT_EQ(oeffnen(innen, "1"), std::vector<std::string>{innen});
  wort("FILECLOSE", {"1"});
  EXPECT_TRUE(fs::exists(makros_ / "abs.txt"));
}

TEST_F(Dateikanaele, DialogMitAufforderung) {
  // Cancelled: nothing is pushed, the entry below stays on top.
  EXPECT_EQ(wort("FILEOPEN", {"unten", "liste.csv", "Liste wählen", "0"}), std::vector<std::string>{"unten"});
  EXPECT_EQ(gezeigt_.kind(), platform::FileDialog::Kind::Open);
  EXPECT_EQ(gezeigt_.Title, "Liste wählen");
  EXPECT_EQ(gezeigt_.FileName, "liste.csv");
  // The filter and the default extension come from the proposed name: liste.csv gives *.csv and
  // "csv".
  EXPECT_EQ(gezeigt_.Filter, ".csv-Dateien|*.csv");
  EXPECT_EQ(gezeigt_.DefaultExt, "csv");

  oeffnen("*.*", "1", "Speichern unter");
  EXPECT_EQ(gezeigt_.kind(), platform::FileDialog::Kind::Save);
  EXPECT_EQ(gezeigt_.Filter, "Alle Dateien|*.*");

  // A chosen file anywhere is the user's choice.
  antwort_ = (ordner_ / "gewaehlt.txt").string();
  EXPECT_TRUE(oeffnen("x.txt", "0", "Laden").empty());  // does not exist: nothing
  // The chosen file doesn't exist yet, so reading opens no channel; the write that follows creates
  // it.
  EXPECT_FALSE(lesekanaloffen());
  EXPECT_EQ(oeffnen("x.txt", "1", "Speichern"), std::vector<std::string>{antwort_});
  wort("FILEWRITE", {"d"});
  wort("FILECLOSE", {"1"});
  EXPECT_EQ(oeffnen("x.txt", "0", "Laden"), std::vector<std::string>{antwort_});
  EXPECT_EQ(wort("FILEREAD"), std::vector<std::string>{"d"});

  antwort_ = ordner_.string();  // a folder cannot be written
  EXPECT_EQ(oeffnen("x.txt", "1", "Speichern"), std::vector<std::string>{"Error"});
  ASSERT_FALSE(boxen_.shown.empty());
  // The file name was chosen in the dialog, but the open still fails and the message gives the
  // system's reason.
  EXPECT_EQ(boxen_.shown.back().text,
            "Datei: " + antwort_ + " konnte nicht geöffnet werden. \"" + antwort_ + "\" ist ein Ordner und keine Datei.");
}

}  // namespace m3_dateien
}  // namespace kv::macro
