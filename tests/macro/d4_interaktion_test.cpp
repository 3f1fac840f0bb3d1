// Interaction commands of a running macro: the point picks prepare the wait,
// function keys, message boxes, input, the picture window, the hint line and
// the clock, each answered by a script in place of the user.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "tests/globalsicherung.h"
#include "macro/interaktion.h"
#include "macro/makrodialog.h"
#include "macro/makrodienste.h"
#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "platform/messagebox.h"

namespace kv::macro::d4interaktion {
namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Each test runs single macro words through push and ausfuehren against the interpreter's global
// state and then reads the stack, the pick globals and the error code. The user is played by hooks
// in interaktionsdienste() and makrodienste() and by the answers queued in meldungen_. SetUp
// records the globals first and then brings them to a known start, so a test states just the
// values it depends on.
class D4Interaktion : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace kv::global;
    // Has to run before the assignments below, so that what is recorded is the state from before
    // the test and not the test's own start values.
    stand_.sichern(Stackzeiger, Makroabbruch, Letzterfehlercode, Letztefehlermeldung, Fehlerbox, Einheitenfaktor,
                   Massstab, Planteilmassstab, Funktionscode, Makrofunktionscode, Makrowartet, Makrodatei,
                   Makrolinienmodus, Makroboxmodus, Makrorechteckmodus, Makrorahmenmodus, Makrorechteck,
                   makroeditor().Timer1Enabled);
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    befehlsfamilieninstallieren();
    Stackzeiger = 0;
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    Letztefehlermeldung.clear();
    Fehlerbox = nullptr;
    variablenleeren();
    makrodialogzuruecksetzen();
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Funktionscode = 7;
    Makrowartet = 0;
    Makrodatei.clear();
    Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 0;
    Makrorechteck = {};
    interaktionsdienste() = {};
    // Copied before a test installs its hooks, so TearDown can put back exactly the services found
    // here.
    dienste_ = makrodienste();
  }
  void TearDown() override {
    // The hooks of the tests capture locals by reference. They are dropped here because those
    // locals are gone once the test body has returned.
    interaktionsdienste() = {};
    makrodienste() = dienste_;
    makrodialogzuruecksetzen();
    Makrodatei.clear();
    global::Makrowartet = 0;
    core::setzedezimaltrennzeichen(trenner_);
  }

  // Stack keeps its storage beyond the top, so only the first Stackzeiger entries count. The
  // result lists the bottom entry first.
  static std::vector<std::string> stapel() { return {Stack.begin(), Stack.begin() + Stackzeiger}; }
  static std::string fkey() { return Variablen[size_t(Zeile_fkey)].wert; }

  test::Globalsicherung stand_;  // the run, pick and unit state set here and by the picks
  platform::MessageBoxRecorder meldungen_;
  Makrodienste dienste_;
  char trenner_ = '.';
};

// A pick does not wait inside the command. It selects at most one of the three drawing modes,
// keeps the current tool in Makrofunktionscode, switches to tool 39 and sets Makrowartet. With
// tool 7 active before, the result is 39 in Funktionscode and 7 in Makrofunktionscode.
TEST_F(D4Interaktion, PunktwahlSetztDenModusUndWartetMitWerkzeug39) {
  using namespace kv::global;
  struct Fall {
    std::vector<std::string> items;
    uint8_t linie, box, rechteck;
  };
  const Fall faelle[] = {
      {{"GETCURSOR"}, 0, 0, 0},
      {{"GETCURSORPLUS"}, 1, 0, 0},
      {{"GETCURSORBOX"}, 0, 1, 0},
      {{"1", "2", "3", "4", "GETCURSORMOVE"}, 0, 0, 1},
  };
  int geschlossen = 0;
  // Makrodatei is still empty from SetUp, which is the case of a run started in the editor.
  makrodienste().editorschliessen = [&] { ++geschlossen; };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.items.back());
    // a mode left from an earlier pick never stays on
    Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 1;
    Funktionscode = 7;
    Makrowartet = 0;
    Stackzeiger = 0;
    // The last item is the command and is executed, the ones before it are pushed as operands. The
    // test for "last" compares text, so an operand must not be spelled like its command.
    for (const auto& i : f.items) i == f.items.back() ? ausfuehren(i) : push(i);
    EXPECT_EQ(Letzterfehlercode, 0);
    EXPECT_EQ(Stackzeiger, 0);
    EXPECT_EQ(Makrolinienmodus, f.linie);
    EXPECT_EQ(Makroboxmodus, f.box);
    EXPECT_EQ(Makrorechteckmodus, f.rechteck);
    EXPECT_EQ(Makrorahmenmodus, 0);
    EXPECT_EQ(Funktionscode, 39);
    EXPECT_EQ(Makrofunktionscode, 7);
    EXPECT_EQ(Makrowartet, 1);
  }
  // started in the editor: the editor closes for every pick
  EXPECT_EQ(geschlossen, 4);
}

// The operands are pushed as x1, y1, x2, y2, but Makrorechteck holds x1, x2, y1, y2. Each value is
// divided by Einheitenfaktor times Massstab, here 2 * 5 = 10, so -10, 20, 30, -40 is stored as -1,
// 3, 2, -4.
TEST_F(D4Interaktion, VerschiebewahlRechnetDieVersaetzeInZeichnungseinheiten) {
  using namespace kv::global;
  Einheitenfaktor = 2;  // user units are half millimetres
  Massstab = 5;
  Makrodatei = "lauf.kxs";
  // Switched on beforehand, otherwise the check that the pick stops the timer would hold without
  // the pick doing anything.
  makroeditor().Timer1Enabled = true;
  bool geschlossen = false;
  makrodienste().editorschliessen = [&] { geschlossen = true; };
  for (const char* o : {"-10", "20", "30", "-40"}) push(o);
  ausfuehren("GETCURSORMOVE");
  ASSERT_EQ(Letzterfehlercode, 0);
  // x1 and x2 first, then y1 and y2
  EXPECT_DOUBLE_EQ(Makrorechteck[0], -1);
  EXPECT_DOUBLE_EQ(Makrorechteck[1], 3);
  EXPECT_DOUBLE_EQ(Makrorechteck[2], 2);
  EXPECT_DOUBLE_EQ(Makrorechteck[3], -4);
  // a run from a file stops the editor's timer instead of closing it
  EXPECT_FALSE(makroeditor().Timer1Enabled);
  EXPECT_FALSE(geschlossen);
}

// A command whose operands fail must leave no trace of a wait: the tool stays 7, Makrowartet stays
// 0 and no box appears. Too few operands give error 1, an operand that is not a number gives error
// 13.
TEST_F(D4Interaktion, FehlerhafteOperandenWartenNicht) {
  struct Fall {
    std::vector<std::string> operanden;
    const char* wort;
    int32_t fehler;
  };
  const Fall faelle[] = {
      {{"1", "2", "3"}, "GETCURSORMOVE", 1},
      {{"1", "x", "3", "4"}, "GETCURSORMOVE", 13},
      {{"Titel"}, "INFOBOX", 1},
      {{}, "ALERT", 1},
      {{}, "INFO", 1},
      {{}, "QUESTION", 1},
      {{}, "INPUT", 1},
      {{}, "SHOWHINT", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wort);
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    global::Makrowartet = 0;
    global::Funktionscode = 7;
    for (const auto& o : f.operanden) push(o);
    ausfuehren(f.wort);
    EXPECT_EQ(Letzterfehlercode, f.fehler);
    EXPECT_EQ(global::Makrowartet, 0);
    EXPECT_EQ(global::Funktionscode, 7);
    EXPECT_TRUE(meldungen_.shown.empty());
  }
}

// The keys are asked in rising order from 2, and the first one held wins, so {5, 2} gives 2
// although 5 stands first in the list. Keys 1 and 13 held alone give "0", which marks 2 and 12 as
// the ends of the range.
TEST_F(D4Interaktion, FunktionstasteMeldetDieNiedrigsteGedrueckte) {
  struct Fall {
    std::vector<int32_t> unten;
    const char* erwartet;
  };
  const Fall faelle[] = {{{}, "0"}, {{5, 2}, "2"}, {{12}, "12"}, {{1}, "0"}, {{13}, "0"}};
  for (const auto& f : faelle) {
    // Fresh for each case, because the hook installed below captures it by reference and the check
    // on the first key asked must see this case's questions alone.
    std::vector<int32_t> gefragt;
    interaktionsdienste().funktionstaste = [&](int32_t n) {
      gefragt.push_back(n);
      return std::find(f.unten.begin(), f.unten.end(), n) != f.unten.end();
    };
    ausfuehren("GETFKEY");
    EXPECT_EQ(fkey(), f.erwartet);
    // The answer goes into the fkey variable, so the stack stays empty.
    EXPECT_EQ(Stackzeiger, 0);
    EXPECT_EQ(gefragt.front(), 2);
  }
}

TEST_F(D4Interaktion, MeldungenZeigenSymbolUndKnoepfe) {
  struct Fall {
    const char* wort;
    MsgIcon symbol;
    MsgButtons knoepfe;
  };
  const Fall faelle[] = {{"ALERT", MsgIcon::Warning, MsgButtons::OK},
                         {"INFO", MsgIcon::Information, MsgButtons::OK},
                         {"QUESTION", MsgIcon::Confirmation, MsgButtons::YesNo}};
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    meldungen_.shown.clear();
    // An entry below the text shows that the command takes only its own operand.
    push("unten");
    push("Hallo Welt");
    ausfuehren(f.wort);
    ASSERT_EQ(meldungen_.shown.size(), 1u) << f.wort;
    EXPECT_EQ(meldungen_.shown[0].text, "Hallo Welt");
    EXPECT_EQ(meldungen_.shown[0].icon, f.symbol);
    EXPECT_EQ(meldungen_.shown[0].buttons, f.knoepfe);
    // the text is taken; only the answer of a question comes back
    EXPECT_EQ(Stack[0], "unten");
    // ALERT and INFO leave just the lower entry. QUESTION puts its answer on top of it, which
    // makes two.
    EXPECT_EQ(Stackzeiger, std::string(f.wort) == "QUESTION" ? 2 : 1);
  }
}

TEST_F(D4Interaktion, FrageAntwortetJaNurAufJa) {
  const std::pair<MsgResult, const char*> faelle[] = {
      {MsgResult::Yes, "Ja"}, {MsgResult::No, "Nein"}, {MsgResult::Cancel, "Nein"}};  // Cancel: the close box
  for (const auto& [antwort, text] : faelle) {
    Stackzeiger = 0;
    // Queued before the command runs, since the box is shown and answered inside ausfuehren.
    meldungen_.answers.push_back(antwort);
    push("Weiter?");
    ausfuehren("QUESTION");
    EXPECT_EQ(stapel(), std::vector<std::string>{text});
  }
}

// While a live dialog is up, the box is bracketed by two calls: false before it, so that it is not
// covered, and true after it. The second half repeats the alert with Livedialog at 0 and the
// dialog model still present, so the flag decides and not the model.
TEST_F(D4Interaktion, MeldungNimmtDenLivedialogVomVordergrund) {
  std::vector<bool> oben;
  interaktionsdienste().dialogobenhalten = [&](bool o) { oben.push_back(o); };
  push("D");
  push("100");
  push("100");
  ausfuehren("BEGINDIALOG");
  // Set by hand instead of through SHOWLIVEDIALOG, so the test needs neither a window nor a loop.
  Livedialog = 1;
  push("Achtung");
  ausfuehren("ALERT");
  EXPECT_EQ(oben, (std::vector<bool>{false, true}));
  Livedialog = 0;
  oben.clear();
  push("Achtung");
  ausfuehren("ALERT");
  EXPECT_TRUE(oben.empty());
}

TEST_F(D4Interaktion, EingabeErsetztDieFrageDurchDieAntwort) {
  // An empty answer and one of blanks alone must come back unchanged. Neither is trimmed or
  // treated as a cancelled input.
  for (const char* antwort : {"", "Maße in mm", "  "}) {
    std::string gefragt;
    interaktionsdienste().dateneingabe = [&](const std::string& frage) {
      gefragt = frage;
      return std::string(antwort);
    };
    Stackzeiger = 0;
    push("Länge?");
    ausfuehren("INPUT");
    EXPECT_EQ(gefragt, "Länge?");
    EXPECT_EQ(stapel(), std::vector<std::string>{antwort});
  }
}

// A picture name that is empty or names no file is passed over: both operands are consumed, no
// window opens and the run goes on without an error. Only a file that exists but cannot be shown
// ends the run, with error 13.
TEST_F(D4Interaktion, BildfensterNurMitVorhandenemBild) {
  // The process number keeps test processes running at the same time out of each other's folder.
  const auto ordner = std::filesystem::temp_directory_path() / ("d4infobox" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  // The trailing slash is needed because the picture name is appended to Makropfad directly.
  global::Makropfad = ordner.string() + "/";
  std::ofstream(ordner / "logo.png") << "x";
  std::vector<std::pair<std::string, std::string>> gezeigt;
  // The answer of the window hook. The file's content plays no part, since the hook alone says
  // whether the picture could be read.
  bool lesbar = true;
  interaktionsdienste().bildfenster = [&](const std::string& t, const std::string& d) {
    gezeigt.emplace_back(t, d);
    return lesbar;
  };
  for (const char* bild : {"fehlt.png", ""}) {
    push("Über");
    push(bild);
    ausfuehren("INFOBOX");
  }
  EXPECT_TRUE(gezeigt.empty());
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_EQ(Stackzeiger, 0);

  push("Über");
  push("logo.png");
  ausfuehren("INFOBOX");
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(gezeigt[0].first, "Über");
  EXPECT_EQ(gezeigt[0].second, global::Makropfad + "logo.png");
  EXPECT_EQ(Letzterfehlercode, 0);

  lesbar = false;  // a damaged picture ends the run
  push("Über");
  push("logo.png");
  ausfuehren("INFOBOX");
  EXPECT_EQ(Letzterfehlercode, 13);
  // Makropfad is not among the globals recorded in SetUp, so the test has to clear it itself.
  global::Makropfad.clear();
  std::filesystem::remove_all(ordner);
}

TEST_F(D4Interaktion, HinweiszeileIst16PixelBreiterAlsIhrText) {
  std::vector<std::pair<std::string, int32_t>> gezeigt;
  std::vector<int32_t> pausen;
  int verborgen = 0;
  // Counts bytes, not letters. In UTF-8 "Punkt wählen" has 13 bytes because of the ä, so its line
  // is 13 * 6 + 16 = 94 wide, and the empty text still gets 0 * 6 + 16 = 16.
  interaktionsdienste().hinweistextbreite = [](const std::string& t) { return int32_t(t.size()) * 6; };
  interaktionsdienste().hinweiszeigen = [&](const std::string& t, int32_t b) { gezeigt.emplace_back(t, b); };
  makrodienste().pause = [&](int32_t ms) { pausen.push_back(ms); };
  makrodienste().hinweispanelverbergen = [&] { ++verborgen; };
  push("");
  ausfuehren("SHOWHINT");
  push("Punkt wählen");
  ausfuehren("SHOWHINT");
  ausfuehren("HIDEHINT");
  ASSERT_EQ(gezeigt.size(), 2u);
  EXPECT_EQ(gezeigt[0], std::make_pair(std::string(), 16));
  EXPECT_EQ(gezeigt[1].second, int32_t(std::string("Punkt wählen").size()) * 6 + 16);
  // One pause of 1 for each SHOWHINT, the empty text included. HIDEHINT adds none.
  EXPECT_EQ(pausen, (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(verborgen, 1);
  EXPECT_EQ(Stackzeiger, 0);
}

TEST_F(D4Interaktion, UhrLiefertZeitDatumUndTakt) {
  ausfuehren("TIMER");
  ausfuehren("GETDATE");
  ausfuehren("GETTIME");
  // The three results stay on the stack in the order of the calls, and the indices below rely on
  // that.
  ASSERT_EQ(Stackzeiger, 3);
  // The real clock answers here, so only the form is checked. The tens digit of the seconds may be
  // 6, which lets a leap second pass.
  EXPECT_TRUE(std::regex_match(Stack[0], std::regex("[0-9]+")));
  EXPECT_TRUE(std::regex_match(Stack[1], std::regex("[0-3][0-9]\\.[01][0-9]\\.[0-9]{4}"))) << Stack[1];
  EXPECT_TRUE(std::regex_match(Stack[2], std::regex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]"))) << Stack[2];
  // a tick count that ran over shows as its absolute value
  interaktionsdienste().millisekunden = [] { return int64_t(-1234); };
  ausfuehren("TIMER");
  // Index 3, because the three earlier results still lie below.
  EXPECT_EQ(Stack[3], "1234");
}

}  // namespace
}  // namespace kv::macro::d4interaktion
