#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/undo.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "platform/messagebox.h"
#include "globalsicherung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::MsgButtons;
using kv::platform::MsgIcon;

namespace {

const std::string Gruppenmeldung =
    "Die Gruppenstruktur der Zeichnung ist defekt! Die Zeichnung wird unter /plaene/Notsicherung.kxz gespeichert "
    "und das Programm beendet";
const std::string Lesemeldung =
    "Schwerer Fehler in der Datenstruktur! Der Plan wird unter /plaene/Notsicherung.kxz gespeichert und das "
    "Programm beendet";
const std::string Systemmeldung =
    "Schwerwiegender Systemfehler! Der Plan wird unter /plaene/Notsicherung.kxz gespeichert und das Programm "
    "beendet!";

class Strukturpruefungtest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gesichert_) {  // SetUp runs again for each case of a table
      laufstand_.sichern(Notsicherungerfolgt, Strukturfehlergemeldet, Beschaeftigt, Dateizugriff, Geaendert,
                         Abbruchwunsch, Eckpanel, SaveDialog1.FileName, Notsicherungsdatei,
                         Loeschenohneundoschritt, Kopierenohneundoschritt);
      gesichert_ = true;
    }
    kv::core::zeichnungleeren();
    objektspeicherzuruecksetzen();
    undozuruecksetzen();
    Undoschritt = Redoschritt = 1;
    Notsicherungerfolgt = 0;
    Strukturfehlergemeldet = 0;
    Beschaeftigt = 0;
    Dateizugriff = 0;
    Geaendert = 1;
    Abbruchwunsch = 0;
    Loeschenohneundoschritt = 0;  // the emergency copy takes back one whole step
    Kopierenohneundoschritt = 0;
    Eckpanel = {};
    SaveDialog1.FileName = "/plaene/haus.kxz";
    zeichnungspeichern = [this] {
      geschrieben.push_back(SaveDialog1.FileName);
      waehrendpruefung = Strukturpruefung;
    };
    hauptfensterschliessen = [this] { ++geschlossen; };
  }
  void TearDown() override {
    zeichnungspeichern = nullptr;
    hauptfensterschliessen = nullptr;
  }

  // Builds the drawing from tokens: "(" group start, ")" group end, "l" line;
  // a leading "-" retires the entry.
  void aufbauen(const std::vector<std::string>& folge) {
    for (const std::string& t : folge) {
      bool ausgemustert = t[0] == '-';
      char c = t.back();
      if (c == '(') kv::core::gruppenanfanganfuegen();
      else if (c == ')') kv::core::gruppenendeanfuegen();
      else leerelinieanlegen();
      setzeerstellstempel(Objektanzahl, ausgemustert ? -1 : 1);
    }
  }

  kv::test::Globalsicherung laufstand_;
  bool gesichert_ = false;
  std::vector<std::string> geschrieben;
  int geschlossen = 0;
  uint8_t waehrendpruefung = 0;
};

}  // namespace

TEST_F(Strukturpruefungtest, GroupBracketsMustBalance) {
  struct Fall {
    std::vector<std::string> folge;
    bool defekt;
  };
  const std::vector<Fall> faelle = {
      {{"(", "l", ")", ")"}, true},        // depth below 0 at the last entry
      {{"(", "l"}, true},                  // group end missing
      {{")", "("}, true},                  // below 0 first, balanced at the end
      {{"(", "l", ")", "-)"}, true},       // a retired end without a retired start
      {{"-(", "l", "-)"}, false},          // retired brackets count like live ones
      {{"(", "l", "-)"}, false},
      {{"l", "-("}, true},
      {{"-(", "l", ")", "(", "(", ")", ")"}, false},
      {{"l", "l"}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.folge));
    SetUp();
    geschrieben.clear();
    geschlossen = 0;
    aufbauen(f.folge);
    kv::platform::MessageBoxRecorder boxen;
    datenstrukturpruefen();
    EXPECT_EQ(Strukturpruefung, 0);
    EXPECT_EQ(Notsicherungsdatei, "/plaene/Notsicherung.kxz");
    if (!f.defekt) {
      EXPECT_TRUE(boxen.shown.empty());
      EXPECT_TRUE(geschrieben.empty());
      EXPECT_EQ(Strukturfehlergemeldet, 0);
      EXPECT_EQ(Eckpanel.Color, 0);
      continue;
    }
    ASSERT_EQ(boxen.shown.size(), 1u);  // the emergency save adds no box of its own
    EXPECT_EQ(boxen.shown[0].text, Gruppenmeldung);
    EXPECT_EQ(boxen.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(boxen.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(geschrieben, std::vector<std::string>{"/plaene/Notsicherung.kxz"});
    EXPECT_EQ(waehrendpruefung, 1);
    EXPECT_GE(geschlossen, 1);
    EXPECT_EQ(Eckpanel.Hint, "Störung: Gruppenstruktur defekt");
    EXPECT_EQ(Eckpanel.Color, 255);
    EXPECT_EQ(Strukturfehlergemeldet, 1);
    EXPECT_EQ(Geaendert, 0);
  }
}

// A bracket whose partner was retired without it (as a deletion that took
// only the group start once left it) is mended without a message: it leaves
// with its partner, and undo brings the two back together.
TEST_F(Strukturpruefungtest, HalfRetiredGroupIsMended) {
  struct Fall {
    std::vector<std::string> folge;  // "(" ")" "l", a leading "-" retires in step 2
    std::vector<bool> lebendnachher;
  };
  const std::vector<Fall> faelle = {
      {{"-(", "l", ")"}, {false, true, false}},
      {{"(", "l", "-)"}, {false, true, false}},
      {{"(", "-(", "l", ")", "l", ")"}, {true, false, true, false, true, true}},
      {{"-(", "(", "l", ")", "-l", ")"}, {false, true, true, true, false, false}},
      {{"(", "l", ")", "-(", "-l", "-)"}, {true, true, true, false, false, false}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.folge));
    SetUp();
    geschrieben.clear();
    Undoschritt = Redoschritt = 2;
    for (const std::string& t : f.folge) {
      const char c = t.back();
      if (c == '(') kv::core::gruppenanfanganfuegen();
      else if (c == ')') kv::core::gruppenendeanfuegen();
      else leerelinieanlegen();
      setzeerstellstempel(Objektanzahl, t[0] == '-' ? -2 : 1);
      setzesicherungsstempel(Objektanzahl, t[0] == '-' ? 1 : 0);
    }
    kv::platform::MessageBoxRecorder boxen;
    datenstrukturpruefen();
    EXPECT_TRUE(boxen.shown.empty());
    EXPECT_TRUE(geschrieben.empty());
    EXPECT_EQ(Strukturfehlergemeldet, 0);
    std::vector<bool> lebend;
    for (int32_t i = 1; i <= Objektanzahl; ++i) lebend.push_back(imzeichnungsstand(i));
    EXPECT_EQ(lebend, f.lebendnachher);
    // the renderer's count over the live brackets never falls below 0 and ends at 0
    int32_t tiefe = 0, tiefstes = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i) {
      if (!imzeichnungsstand(i)) continue;
      if (Objektart[i] == artGruppenanfang) ++tiefe;
      if (Objektart[i] == artGruppenende) tiefstes = std::min(tiefstes, --tiefe);
    }
    EXPECT_EQ(tiefe, 0);
    EXPECT_EQ(tiefstes, 0);
    // undo of step 2 brings every entry back, the mended brackets with their partners
    undoausfuehren();
    for (int32_t i = 1; i <= Objektanzahl; ++i) EXPECT_TRUE(imzeichnungsstand(i)) << i;
    datenstrukturpruefen();
    EXPECT_TRUE(boxen.shown.empty());
  }
}

// The brackets pair among the live entries: undo copies that cross a group's
// brackets leave it alone when a half group elsewhere is mended. A member of
// the group changed alone puts its copy inside the group; moving the whole
// group then copies it in two runs, so the copy of the group start lies
// inside the group and the copy of its end behind it.
TEST_F(Strukturpruefungtest, MendingAHalfGroupLeavesGroupsWithCrossingUndoCopies) {
  gruppenanfanganfuegen();
  leerelinieanlegen();
  const int32_t a = Objektanzahl;
  leerelinieanlegen();
  gruppenendeanfuegen();
  gruppenanfanganfuegen();
  leerelinieanlegen();
  gruppenendeanfuegen();
  for (int32_t i = 1; i <= Objektanzahl; ++i) setzeerstellstempel(i, 1), setzesicherungsstempel(i, 0);
  setzemarkierung(a, 1);
  undokopieanlegen();  // step 2: the member alone
  markierungaufheben();
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && i <= 5) setzemarkierung(i, 1);
  undokopieanlegen();  // step 3: the whole group, in the runs before and behind the member's copy
  markierungaufheben();
  const std::vector<uint8_t> arten = {artGruppenanfang, artLinie, artGruppenanfang, artLinie, artLinie, artLinie,
                                      artGruppenende,   artLinie, artGruppenende,   artGruppenanfang, artLinie,
                                      artGruppenende};
  std::vector<uint8_t> folge;
  for (int32_t i = 1; i <= Objektanzahl; ++i) folge.push_back(Objektart[i]);
  ASSERT_EQ(folge, arten);
  ASSERT_FALSE(imzeichnungsstand(3));  // the copy of the group start, inside the group
  ASSERT_FALSE(imzeichnungsstand(9));  // the copy of its end, behind it
  // The second group's end retired without its start, as a deletion once left it.
  setzesicherungsstempel(12, Erstellstufe[12]);
  setzeerstellstempel(12, int8_t(-Undoschritt));
  kv::platform::MessageBoxRecorder boxen;
  datenstrukturpruefen();
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_TRUE(geschrieben.empty());
  EXPECT_TRUE(imzeichnungsstand(1));
  EXPECT_TRUE(imzeichnungsstand(7));
  EXPECT_FALSE(imzeichnungsstand(10));
  EXPECT_EQ(Erstellstufe[10], Erstellstufe[12]);
  EXPECT_EQ(Sicherungsstufe[10], Sicherungsstufe[12]);
  // undo of the move brings the second group back whole, next to the first group's copy
  undoausfuehren();
  std::vector<int32_t> lebend;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i)) lebend.push_back(i);
  EXPECT_EQ(lebend, (std::vector<int32_t>{3, 4, 8, 9, 10, 11, 12}));
  datenstrukturpruefen();
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_EQ(Strukturfehlergemeldet, 0);
}

TEST_F(Strukturpruefungtest, UnreadableEntryEndsInTheEmergencySave) {
  struct Fall {
    const char* name;
    void (*beschaedigen)(int32_t i);
  };
  const Fall faelle[] = {
      {"Datensatz fehlt", [](int32_t i) { delete Linienliste.entnehmen(Objektindex[i]); }},
      {"Slot ausserhalb", [](int32_t i) { Objektindex[i] = Linienliste.kapazitaet() + 1; }},
      {"unbekannte Art", [](int32_t i) { Objektart[i] = 10; }},
      {"Gruppenanfang ohne Satz", [](int32_t i) { Objektart[i] = artGruppenanfang; }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    geschrieben.clear();
    aufbauen({"l", "l", "l"});
    const int32_t slot = Objektindex[2];
    f.beschaedigen(2);
    kv::platform::MessageBoxRecorder boxen;
    datenstrukturpruefen();
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_EQ(boxen.shown[0].text, Lesemeldung);
    EXPECT_EQ(boxen.shown[0].icon, MsgIcon::Warning);
    EXPECT_EQ(Eckpanel.Hint, "Störung: schwerer Fehler in der Datenstruktur");
    EXPECT_EQ(Eckpanel.Color, 255);
    EXPECT_EQ(geschrieben, std::vector<std::string>{"/plaene/Notsicherung.kxz"});
    Objektart[2] = artLinie;  // the record (if any) is freed with the drawing
    Objektindex[2] = slot;
  }
}

TEST_F(Strukturpruefungtest, SecondFaultShowsNoBoxButKeepsThePanelRed) {
  aufbauen({"(", "l"});
  kv::platform::MessageBoxRecorder boxen;
  int panelmeldungen = 0;
  eckpanelgeaendert = [&] { ++panelmeldungen; };
  datenstrukturpruefen();
  Eckpanel.Color = 0;
  datenstrukturpruefen();
  eckpanelgeaendert = nullptr;
  EXPECT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(Eckpanel.Color, 255);
  EXPECT_EQ(Eckpanel.Hint, "Störung: Gruppenstruktur defekt");
  EXPECT_GE(panelmeldungen, 2);
  EXPECT_EQ(geschrieben.size(), 1u);  // the emergency save runs once per program run

  // A run without fault clears the flag and the hint.
  aufbauen({")"});
  datenstrukturpruefen();
  EXPECT_EQ(Strukturfehlergemeldet, 0);
  EXPECT_EQ(Eckpanel.Hint, "");
}

TEST_F(Strukturpruefungtest, NoWalkWhileBusyReadingOrEmpty) {
  aufbauen({"(", "l"});
  kv::platform::MessageBoxRecorder boxen;
  Beschaeftigt = 1;
  datenstrukturpruefen();
  Beschaeftigt = 0;
  Dateizugriff = 1;
  datenstrukturpruefen();
  Dateizugriff = 0;
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_TRUE(geschrieben.empty());
  SetUp();
  datenstrukturpruefen();
  EXPECT_TRUE(boxen.shown.empty());
}

TEST(Notsicherungsdatei, LiesInTheFolderOfTheDrawing) {
  struct Fall {
    std::string datei, erwartet;
  };
  const Fall faelle[] = {
      {"/plaene/haus.kxz", "/plaene/Notsicherung.kxz"},
      {"C:\\Pläne\\Haus 2\\haus.kxz", "C:\\Pläne\\Haus 2\\Notsicherung.kxz"},
      {"haus.kxz", "Notsicherung.kxz"},
      {"", "Notsicherung.kxz"},
  };
  for (const Fall& f : faelle) {
    SaveDialog1.FileName = f.datei;
    EXPECT_EQ(notsicherungsdateiname(), f.erwartet) << f.datei;
  }
  SaveDialog1.FileName.clear();
}

TEST_F(Strukturpruefungtest, EmergencySaveRunsOnceAndClosesTheWindow) {
  kv::platform::MessageBoxRecorder boxen;
  Undoschritt = 5;
  notsicherung();
  EXPECT_EQ(Undoschritt, 4);
  EXPECT_EQ(Notsicherungerfolgt, 1);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, Systemmeldung);
  EXPECT_EQ(boxen.shown[0].icon, MsgIcon::Warning);
  EXPECT_EQ(boxen.shown[0].buttons, MsgButtons::OK);
  EXPECT_EQ(SaveDialog1.FileName, "/plaene/Notsicherung.kxz");
  EXPECT_EQ(geschrieben, std::vector<std::string>{"/plaene/Notsicherung.kxz"});
  EXPECT_EQ(Geaendert, 0);
  EXPECT_EQ(Abbruchwunsch, 1);
  EXPECT_EQ(geschlossen, 1);

  // Every further call changes nothing.
  for (int n = 0; n < 300; ++n) notsicherung();
  EXPECT_EQ(Undoschritt, 4);
  EXPECT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(geschrieben.size(), 1u);
  EXPECT_EQ(geschlossen, 1);
}

namespace {

// What the emergency copy holds: the live lines at the moment of writing,
// by their first x.
std::vector<double> notkopielinien() {
  std::vector<double> v;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[i] == artLinie) v.push_back(liniensatz(i).x1);
  return v;
}

}  // namespace

// A fault the structure check finds lies between changes: the copy holds
// every finished step, the last one too.
TEST_F(Strukturpruefungtest, EmergencyCopyAfterAStructureFaultKeepsEveryFinishedStep) {
  kv::platform::MessageBoxRecorder boxen;
  std::vector<double> imsave;
  zeichnungspeichern = [&] { imsave = notkopielinien(); };
  undozuruecksetzen();
  for (int s = 1; s <= 3; ++s) {
    undoschrittanlegen();
    leerelinieanlegen();
    liniensatz(Objektanzahl).x1 = s;
    setzeerstellstempel(Objektanzahl, Undoschritt);
  }
  kv::core::gruppenanfanganfuegen();  // a group that never ends
  setzeerstellstempel(Objektanzahl, Undoschritt);
  datenstrukturpruefen();
  EXPECT_EQ(imsave, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(Undoschritt, 3);
}

// A failure in the middle of a change (the allocation of a copy, say) takes
// back that unfinished step as a whole: the copy shows the object as it was
// before the change, not both versions hidden.
TEST_F(Strukturpruefungtest, EmergencyCopyInTheMiddleOfAChangeShowsTheStateBeforeIt) {
  kv::platform::MessageBoxRecorder boxen;
  std::vector<double> imsave;
  zeichnungspeichern = [&] { imsave = notkopielinien(); };
  undozuruecksetzen();
  undoschrittanlegen();
  leerelinieanlegen();
  liniensatz(Objektanzahl).x1 = 1;
  setzeerstellstempel(Objektanzahl, Undoschritt);
  leerelinieanlegen();
  liniensatz(Objektanzahl).x1 = 2;
  setzeerstellstempel(Objektanzahl, Undoschritt);
  setzemarkierung(1, 1);
  undokopieanlegen();  // step 2: entry 1 changes in place, its copy keeps x = 1
  liniensatz(1).x1 = 101;
  notsicherung();
  EXPECT_EQ(imsave, (std::vector<double>{1, 2}));
  EXPECT_EQ(Undoschritt, 1);
}

TEST_F(Strukturpruefungtest, EmergencySaveWithoutHooksDoesNotFail) {
  zeichnungspeichern = nullptr;
  hauptfensterschliessen = nullptr;
  kv::platform::MessageBoxRecorder boxen;
  EXPECT_NO_THROW(notsicherung());
  EXPECT_EQ(boxen.shown.size(), 1u);
}
