// The macro editor's logic: source slots, saving and autosave, search,
// help, the variable search and the colouring timer.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/fenster_dienste.h"
#include "core/global/werkzeug.h"
#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "ordnertest.h"
#include "tests/globalsicherung.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

namespace kv::macro {
namespace m2editor {

namespace fs = std::filesystem;

// Binary mode keeps the stored line ends, so the tests can tell CR LF from LF. A file that can't
// be opened gives an empty string, the same as an empty file, so absence is checked with
// fs::exists instead.
std::string dateiinhalt(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// The fixture is itself the dialog handler, so the file dialogs of the editor end in fileDialog
// below. SetUp replaces the global handler and the macro folder, and TearDown puts both back,
// because they outlive the single test.
class M2Editor : public testhilfe::Ordnertest, public platform::DialogHandler {
 protected:
  M2Editor() : Ordnertest("kv_m2editor") {}
  void SetUp() override {
    Ordnertest::SetUp();
    vorher_ = platform::setDialogHandler(this);
    makropfad_ = global::Makropfad;
    // The trailing slash is part of the value: the tests compare Makropfad with folder paths that
    // end in one, such as pfad("quellen/").
    global::Makropfad = ordner_.string() + "/";
    // The clock reads the member anew on each call, so a test lets time pass by raising jetzt
    // instead of waiting.
    e.uhr = [this] { return jetzt; };
    e.inidatei = [this] { return (ordner_ / "kartevo.ini").string(); };
    // Records the index of a coloured line and drops the colours. Lines count from 0 here, while
    // the status line counts from 1.
    e.ansicht.zeileeinfaerben = [this](int32_t z, const std::vector<Einfaerbung>&) { gefaerbt.push_back(z); };
  }
  void TearDown() override {
    platform::setDialogHandler(vorher_);
    global::Makropfad = makropfad_;
    Ordnertest::TearDown();
  }
  // Notes the proposed name before it answers, so cancelled dialogs are recorded too. Answers are
  // handed out in the order they were queued, and an empty queue means the user cancels.
  bool fileDialog(platform::FileDialog& d) override {
    vorschlaege.push_back(d.FileName);
    if (antworten.empty()) return false;
    d.FileName = antworten.front().first;
    d.FilterIndex = antworten.front().second;
    antworten.pop_front();
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }

  // A new source with a text, as the user types it.
  void neu(const std::string& text) {
    // The slot has to exist first, because the text goes to whichever source is active.
    e.spbNewClick();
    e.QuelltextChange(text);
  }
  std::string pfad(const std::string& name) const { return (ordner_ / name).string(); }

  Makroeditor e;
  uint32_t jetzt = 1000;
  std::vector<int32_t> gefaerbt;
  // File name and filter index of the coming dialogs. When saving, filter 1 stands for the source
  // and filter 2 for the compiled macro.
  std::deque<std::pair<std::string, int32_t>> antworten;
  std::vector<std::string> vorschlaege;
  platform::MessageBoxRecorder meldungen;

 private:
  platform::DialogHandler* vorher_ = nullptr;
  std::string makropfad_;
};

TEST_F(M2Editor, HoechstensZehnQuelltexte) {
  EXPECT_FALSE(e.Button1Enabled);
  for (int i = 1; i <= 10; ++i) {
    // Checked before each of the ten, so the button has to stay enabled with nine sources open and
    // go off with the tenth.
    EXPECT_TRUE(e.spbNewEnabled);
    neu("Text " + std::to_string(i));
  }
  EXPECT_EQ(e.Quelltextanzahl, 10);
  EXPECT_FALSE(e.spbNewEnabled);
  EXPECT_FALSE(e.spbOpenEnabled);
  // The handlers are called directly, past the disabled buttons, so they have to keep the limit
  // themselves.
  e.spbNewClick();
  e.spbOpenClick();
  EXPECT_EQ(e.Quelltextanzahl, 10);
  EXPECT_TRUE(vorschlaege.empty());  // no open dialog
  EXPECT_EQ(e.Quelltext, "Text 10");
  e.spbcloseClick();
  EXPECT_TRUE(e.spbNewEnabled);
  EXPECT_TRUE(e.spbOpenEnabled);
}

TEST_F(M2Editor, SchliessenRuecktDieFolgendenPlaetzeVor) {
  const std::string o1 = pfad("eins/"), o2 = pfad("zwei/"), o3 = pfad("drei/");
  neu("erster");
  // The folder is set after the source was opened and so belongs to that source. The next neu()
  // stores it with slot 1 while leaving that slot, which is why Platz[1].ordner is o1 further
  // down.
  global::Makropfad = o1;
  e.Platz[1].titel = "Source 1";
  neu("zweiter");
  global::Makropfad = o2;
  neu("dritter");
  global::Makropfad = o3;
  // Changing the page puts away the text and folder of slot 3 and brings back those of slot 2.
  e.PageControl1Change(2);
  EXPECT_EQ(e.Quelltext, "zweiter");
  EXPECT_EQ(global::Makropfad, o2);

  // Closing slot 2 of three moves slot 3 down into its place. The active number stays 2, but text
  // and folder are now those of the former third source; slot 1 keeps its contents.
  e.spbcloseClick();
  EXPECT_EQ(e.Quelltextanzahl, 2);
  EXPECT_EQ(e.Aktiverplatz, 2);
  EXPECT_EQ(e.Quelltext, "dritter");
  EXPECT_EQ(global::Makropfad, o3);
  EXPECT_EQ(e.Platz[1].titel, "Source 1");
  EXPECT_EQ(e.Platz[1].text, "erster");
  EXPECT_EQ(e.Platz[1].ordner, o1);
  EXPECT_EQ(e.Platz[2].titel, "Neuer Quelltext");
  EXPECT_FALSE(e.Platz[3].sichtbar);

  e.PageControl1Change(1);
  EXPECT_EQ(e.Quelltext, "erster");
  EXPECT_EQ(global::Makropfad, o1);
  // The first close removes "erster" and leaves one source, the second removes that one too. With
  // no source left the field is hidden and the buttons for closing and running go off.
  e.spbcloseClick();
  e.spbcloseClick();
  EXPECT_FALSE(e.Quelltextsichtbar);
  EXPECT_FALSE(e.spbcloseEnabled);
  EXPECT_FALSE(e.Button1Enabled);
}

TEST_F(M2Editor, SpeichernAlsQuelltextUndAlsMakro) {
  neu("10 20 ADD\n(Hallo Welt) ALERT");
  // The name comes without an extension, and filter 1 makes it Test.PSQ.
  antworten.push_back({pfad("Test"), 1});
  e.spbSaveClick();
  ASSERT_EQ(vorschlaege.size(), 1u);
  EXPECT_EQ(vorschlaege[0], "");  // a new source proposes no name
  EXPECT_EQ(e.Platz[1].titel, "Test.PSQ");
  // The saved source has CR LF line ends and a closing one after the last line, although the text
  // in the editor has neither.
  EXPECT_EQ(dateiinhalt(ordner_ / "Test.PSQ"), "10 20 ADD\r\n(Hallo Welt) ALERT\r\n");

  antworten.push_back({pfad("Test.MAK"), 2});
  e.spbSaveClick();
  // The proposal is the title without its extension, so that either filter can add its own.
  EXPECT_EQ(vorschlaege[1], "Test");
  // The compiled form holds one item per line. The string loses its parentheses and gets a marker
  // in front instead, whose last character is the single byte A7, and two "#" lines close the
  // program.
  EXPECT_EQ(dateiinhalt(ordner_ / "Test.MAK"), "10\r\n20\r\nADD\r\n$@\xA7Hallo Welt\r\nALERT\r\n#\r\n#\r\n");
  // Saving the compiled macro does not rename the slot, which still stands for its source file.
  EXPECT_EQ(e.Platz[1].titel, "Test.PSQ");

  // A compiled macro chosen under the source's name goes beside it, never over it.
  antworten.push_back({pfad("Test.psq"), 2});
  e.spbSaveClick();
  EXPECT_EQ(dateiinhalt(ordner_ / "Test.PSQ"), "10 20 ADD\r\n(Hallo Welt) ALERT\r\n");
  EXPECT_TRUE(fs::exists(ordner_ / "Test.MAK"));
  // Holds on a file system that distinguishes upper and lower case, where Test.psq would be a
  // second file beside Test.PSQ.
  EXPECT_FALSE(fs::exists(ordner_ / "Test.psq"));

  // Cancelled: nothing is written.
  e.spbSaveClick();
  // The answer queue is empty, so the dialog reports a cancel. A .PSB is the former text of a
  // replaced source, as the autosave test shows, so none may appear here.
  EXPECT_FALSE(fs::exists(ordner_ / "Test.PSB"));
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(M2Editor, OeffnenLaedtInEinenNeuenPlatz) {
  fs::create_directory(ordner_ / "quellen");
  // The byte DF is the "ß" of the single-byte Windows character set. The editor has to turn it
  // into UTF-8 when loading.
  std::ofstream(ordner_ / "quellen" / "Tuer.PSQ", std::ios::binary) << "/b 5 DEF\r\nb (Ma\xDF) ALERT\r\n";
  // The length is given because the zero byte in the middle would otherwise end the string after
  // one character.
  std::ofstream(ordner_ / "Schrott.PSQ", std::ios::binary) << std::string("\x01\0\x02", 3);
  neu("vorher");
  antworten.push_back({pfad("quellen/Tuer.PSQ"), 1});
  e.spbOpenClick();
  EXPECT_EQ(e.Quelltextanzahl, 2);
  EXPECT_EQ(e.Platz[2].titel, "Tuer.PSQ");
  // Loading turns CR LF into LF and drops the final line end, the reverse of what saving does.
  EXPECT_EQ(e.Quelltext, "/b 5 DEF\nb (Maß) ALERT");
  // The folder of the opened file becomes the macro folder, and slot 1 keeps its own text.
  EXPECT_EQ(global::Makropfad, pfad("quellen/"));
  EXPECT_EQ(e.Platz[1].text, "vorher");
  EXPECT_TRUE(e.CheckBox2);
  EXPECT_EQ(gefaerbt, (std::vector<int32_t>{0, 1}));  // coloured afresh

  antworten.push_back({pfad("Schrott.PSQ"), 1});
  e.spbOpenClick();
  // The refused file takes no slot: the count stays at 2 and a single message names the reason.
  EXPECT_EQ(e.Quelltextanzahl, 2);
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("Binärdaten"), std::string::npos);
}

TEST_F(M2Editor, AutosaveSchreibtNurEingeschaltetUndMehrzeiligeQuelltexte) {
  neu("1 2 ADD\nPOP");
  neu("einzeilig");
  neu("a\nb\nc");
  e.autosave();
  // With CheckBox3 off, autosave leaves the folder empty even though two of the sources have
  // several lines.
  EXPECT_TRUE(fs::is_empty(ordner_));

  e.CheckBox3 = true;
  e.autosave();
  EXPECT_EQ(dateiinhalt(ordner_ / "Source_1_autosave.psq"), "1 2 ADD\r\nPOP\r\n");
  // A source of one line is skipped. The number in the file name is that of the slot, so the third
  // source is still Source_3 although it's the second file written.
  EXPECT_FALSE(fs::exists(ordner_ / "Source_2_autosave.psq"));
  EXPECT_EQ(dateiinhalt(ordner_ / "Source_3_autosave.psq"), "a\r\nb\r\nc\r\n");
  // Autosave also writes sources that are not active, yet the active slot and its text must be the
  // same afterwards.
  EXPECT_EQ(e.Aktiverplatz, 3);
  EXPECT_EQ(e.Quelltext, "a\nb\nc");

  e.QuelltextChange("a\nb\nd");
  e.autosave();
  EXPECT_EQ(dateiinhalt(ordner_ / "Source_3_autosave.psq"), "a\r\nb\r\nd\r\n");
  // Before the new text is written, the previous state is kept as .PSB: "c" stands in the backup
  // and "d" in the .psq.
  EXPECT_EQ(dateiinhalt(ordner_ / "Source_3_autosave.PSB"), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(e.Statuspanel, " Zeile 1");
}

TEST_F(M2Editor, AutosaveEinstellungInDerIniDatei) {
  e.FormShow();
  EXPECT_FALSE(e.CheckBox3);
  e.CheckBox3 = true;
  e.FormClose();
  // The second editor shares nothing with the first but the path of the ini file, so the setting
  // can only reach it through that file. FormClose writes it and FormShow reads it.
  Makroeditor anderer;
  anderer.inidatei = e.inidatei;
  anderer.FormShow();
  EXPECT_TRUE(anderer.CheckBox3);
  EXPECT_NE(dateiinhalt(ordner_ / "kartevo.ini").find("[Quelltexte]\r\nAutosave=1"), std::string::npos);
}

TEST_F(M2Editor, SucheFindetDasNaechsteVorkommen) {
  neu("1 2 add\nx\n(Größe) 3 ADD\nGRÖSSE");
  e.Edit1 = "ADD";
  e.Button4Click();
  // Offsets count from 0: "1 2 " takes 0 to 3, so "add" starts at 4. The search ignores case.
  EXPECT_EQ(e.Selstart, 4u);
  EXPECT_EQ(e.Sellength, 3u);
  EXPECT_EQ(e.Statuspanel, " Zeile 1");
  e.Button4Click();
  EXPECT_EQ(e.Quelltext.substr(e.Selstart, e.Sellength), "ADD");
  EXPECT_EQ(e.Statuspanel, " Zeile 3");
  const size_t zweites = e.Selstart;
  e.Button4Click();  // no further hit: nothing changes
  EXPECT_EQ(e.Selstart, zweites);

  // Puts the cursor back to the start, since the search doesn't wrap round at the end.
  e.QuelltextSelectionChange(0, 0);
  e.Edit1 = "grösse";
  e.Button4Click();
  EXPECT_EQ(e.Quelltext.substr(e.Selstart, e.Sellength), "GRÖSSE");

  // The second view searches its own copy, not the status line.
  e.Button12Click();
  EXPECT_TRUE(e.Memo4sichtbar);
  EXPECT_EQ(e.Memo4, e.Quelltext);
  e.Statuspanel.clear();
  e.Edit1 = "add";
  e.Button14Click();
  e.Button14Click();
  EXPECT_EQ(e.Memo4.substr(e.Memo4Selstart, e.Memo4Sellength), "ADD");
  EXPECT_GT(e.Memo4Selstart, 8u);
  EXPECT_TRUE(e.Statuspanel.empty());
  e.Button13Click();
  EXPECT_FALSE(e.Memo4sichtbar);
}

TEST_F(M2Editor, HilfeZuBefehlswortenUndVariablensuche) {
  const struct {
    const char* wort;
    int32_t thema;
  } faelle[] = {{"!", 20000}, {"ADD", 20006}, {"add", 20006}, {"BEGINFRAME", 20193}, {"SETMULTICOLOR", 20226},
                {"UNDO", -1}};
  for (const auto& f : faelle) EXPECT_EQ(befehlshilfethema(f.wort), f.thema) << f.wort;
  // Each listed word needs a help topic. UNDO has none and so cannot be in this list, though the
  // checker colours it as a command.
  for (const std::string& w : befehlsliste()) EXPECT_GE(befehlshilfethema(w), 20000) << w;

  std::vector<int32_t> gezeigt;
  auto& d = core::fensterdienste();
  // The hook set next refers to the local vector gezeigt, so the former one has to be back before
  // the test ends.
  auto vorher = d.hilfezeigen;
  d.hilfezeigen = [&](int32_t t) { gezeigt.push_back(t); };
  e.Befehlauswahl = "ADD";
  e.Button2Click();
  e.Befehlauswahl.clear();
  e.Button2Click();
  d.hilfezeigen = vorher;
  // Two clicks but one topic: an empty selection opens no help.
  EXPECT_EQ(gezeigt, std::vector<int32_t>{20006});

  // Emptied first so that workb lands in row 0 and Workh in row 1. The table is global, hence the
  // second call at the end.
  variablenleeren();
  variablesetzen("workb", "420");
  variablesetzen("Workh", "297");
  e.Edit2 = "WORKH";
  e.Button9Click();
  EXPECT_EQ(e.Variablenzeile, 1);
  e.Edit2 = "workb";
  e.Button9Click();
  EXPECT_EQ(e.Variablenzeile, 0);
  variablenleeren();
}

TEST_F(M2Editor, FaerbenErstEineHalbeSekundeNachDerLetztenAenderung) {
  neu("a\nb");
  // A first colouring before the change, so that afterwards just the edited line is left to do.
  e.CheckBox2Click();
  gefaerbt.clear();
  e.QuelltextChange("a\nb ADD");
  EXPECT_TRUE(e.Timer1Enabled);
  // Exactly 500 ms is still too early: the tick does nothing and leaves the timer running. One
  // more millisecond lets it colour line index 1 and stop.
  jetzt += 500;
  e.Timer1Timer();
  EXPECT_TRUE(gefaerbt.empty());
  EXPECT_TRUE(e.Timer1Enabled);
  jetzt += 1;
  e.Timer1Timer();
  EXPECT_EQ(gefaerbt, std::vector<int32_t>{1});
  EXPECT_FALSE(e.Timer1Enabled);

  // Switched off: the timer stops without colouring.
  gefaerbt.clear();
  e.CheckBox2 = false;
  e.CheckBox2Click();
  e.QuelltextChange("a\nb ADD\nc");
  jetzt += 1000;
  e.Timer1Timer();
  EXPECT_TRUE(gefaerbt.empty());
  EXPECT_FALSE(e.Timer1Enabled);
}

// After a run-time error of a run from the editor the failing item stands
// selected in the program list and its source line is selected in the
// source and named in the status line; the next good run clears the place.
TEST(M2Editorlauf, LaufzeitfehlerZeigtEintragUndZeile) {
  // This is the shared editor of the program, not one owned by a fixture, so hooks and error
  // globals have to be restored and the slot closed at the end.
  Makroeditor& e = makroeditor();
  std::vector<std::string> boxen;
  // the hooks below point into this test: a failed assertion may not leave them behind
  test::Globalsicherung stand;
  stand.sichern(e.ansicht, Fehlerbox, Letzterfehlercode);
  Fehlerbox = [&](const std::string& m) { boxen.push_back(m); };
  int auswahl = 0, stelle = 0;
  e.ansicht.auswahlanzeigen = [&] { ++auswahl; };
  e.ansicht.fehlerstelleanzeigen = [&] { ++stelle; };
  e.spbNewClick();
  const struct {
    std::string quelle;
    int32_t zeile;
    std::string zeilentext;
  } faelle[] = {
      {"1 2 ADD\n% nur ein Hinweis\n\n(a) POP 5 0 DIV\n7\n", 4, "(a) POP 5 0 DIV"},
      {"5 0 DIV", 1, "5 0 DIV"},
      {"1\r\n2 ADD\r\n3 0 MOD\r\n", 3, "3 0 MOD"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.quelle);
    boxen.clear();
    e.QuelltextChange(f.quelle);
    e.Button1Click();
    ASSERT_EQ(boxen.size(), 1u);
    // Both bounds must hold before Fehlerposition is used as an index into Programm.
    ASSERT_GE(Fehlerposition, 0);
    ASSERT_LT(size_t(Fehlerposition), Programm.size());
    EXPECT_TRUE(Programm[size_t(Fehlerposition)] == "DIV" || Programm[size_t(Fehlerposition)] == "MOD");
    EXPECT_EQ(e.Fehlerzeile, f.zeile);
    EXPECT_EQ(e.Statuspanel, " Fehler in Zeile " + std::to_string(f.zeile));
    EXPECT_EQ(e.Quelltext.substr(e.Selstart, e.Sellength), f.zeilentext);
  }
  // At least one call per case; a run may refresh the display more often.
  EXPECT_GE(auswahl, 3);
  EXPECT_GE(stelle, 3);

  boxen.clear();
  e.QuelltextChange("1 2 ADD\n");
  e.Button1Click();
  EXPECT_TRUE(boxen.empty());
  // -1 means no failing item because 0 is a valid index; for source lines, which start at 1, 0 can
  // serve as none.
  EXPECT_EQ(Fehlerposition, -1);
  EXPECT_EQ(e.Fehlerzeile, 0);

  e.spbcloseClick();
}

}  // namespace m2editor
}  // namespace kv::macro

namespace kv::macro {
namespace m2editor {

TEST_F(M2Editor, FortsetzenStartetDenWiederaufnahmeTimerNurWennDasMakroWartet) {
  int gestartet = 0;
  e.ansicht.timer2starten = [&] { ++gestartet; };
  // Kept in a local and put back before the last expectations, as the function code is global.
  const uint16_t code = global::Funktionscode;
  e.Timer2Enabled = false;
  e.CheckBox1 = true;
  global::Funktionscode = 39;  // a click answer is waiting
  e.fortsetzen();
  EXPECT_EQ(gestartet, 1);
  EXPECT_TRUE(e.Timer2Enabled);
  EXPECT_FALSE(e.Panel4sichtbar);

  // With no answer waiting, fortsetzen() brings the editor back instead: the panel shows, the
  // colouring timer runs and the run button is enabled, for which a source has to be open.
  global::Funktionscode = 0;
  e.Timer2Enabled = false;
  neu("x");
  e.fortsetzen();
  global::Funktionscode = code;
  EXPECT_EQ(gestartet, 1);
  EXPECT_FALSE(e.Timer2Enabled);
  EXPECT_TRUE(e.Panel4sichtbar);
  EXPECT_TRUE(e.Timer1Enabled);
  EXPECT_TRUE(e.Button1Enabled);
}

}  // namespace m2editor
}  // namespace kv::macro
