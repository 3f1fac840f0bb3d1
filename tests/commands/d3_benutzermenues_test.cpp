// The user menus: "standard.kxm" written, read and written again, damaged
// files, the one-time merge of "standard.kme", the Macros menu's handlers and
// the autostart macro.
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/einstellungen_ordner.h"
#include "app/fenster_start.h"
#include "app/menues_form.h"
#include "commands/benutzermenues.h"
#include "core/global/dateien.h"
#include "core/global/fenster.h"
#include "core/global/werkzeug.h"
#include "macro/maschine.h"
#include "platform/codepage.h"
#include "platform/filedialog.h"
#include "tests/commands/befehlstest.h"

namespace d3_benutzermenues_test {

using namespace kv;
using namespace kv::commands;
using global::Benutzermenueanzahl;
using global::Benutzermenuegeaendert;
using global::Benutzermenues;
using platform::MsgResult;
namespace fs = std::filesystem;

// Binary mode keeps CR LF and code page bytes as they lie on disk, so tests can compare whole
// files byte for byte. A file that cannot be opened gives an empty string.
std::string menuedateiinhalt(const fs::path& datei) {
  std::ifstream f(datei, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Creates the folder first, so a test may name one that does not exist yet, and replaces an
// existing file. The stream is a temporary, so the file is closed before the next statement reads
// it.
void menuedateischreiben(const fs::path& datei, const std::string& text) {
  fs::create_directories(datei.parent_path());
  std::ofstream(datei, std::ios::binary) << text;
}

// The open dialog answers with the next file of its queue, or cancels.
class Makrodialoge : public platform::DialogHandler {
 public:
  // Takes over as the dialog handler for the object's lifetime. The previous handler is kept and
  // put back by the destructor.
  Makrodialoge() { vorher_ = platform::setDialogHandler(this); }
  ~Makrodialoge() override { platform::setDialogHandler(vorher_); }
  bool fileDialog(platform::FileDialog& d) override {
    // Folder and suggested name are recorded before the answer is chosen, so cancelled dialogs
    // leave an entry too. The autostart test relies on this when it looks at back() after a
    // cancel.
    startordner.push_back(d.InitialDir);
    vorschlaege.push_back(d.FileName);
    // Both an empty queue and an empty entry cancel, but an empty entry is used up. With {"", a,
    // b} the first dialog cancels, the second returns a and the third b.
    if (antworten.empty() || antworten.front().empty()) {
      if (!antworten.empty()) antworten.pop_front();
      return false;
    }
    // The path is handed over without looking at the disk, which lets a test choose a file that
    // does not exist.
    d.FileName = antworten.front();
    antworten.pop_front();
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
  std::deque<std::string> antworten;
  std::vector<std::string> startordner, vorschlaege;

 private:
  platform::DialogHandler* vorher_;
};

// What the run entry saw of the state at the moment of the call.
struct Laufaufruf {
  // Copies, not references: the run entry changes these globals for the run, so a test reading
  // them afterwards could see other values. makropfad is the folder in force during the run,
  // gesichert the one set aside for it.
  std::string makrodatei, makropfad, gesichert;
  uint8_t still;
  bool panel;
  std::vector<std::string> backup;
};

// Drives the menu commands through their control names while hooks replace the macro run, the
// clock and the name prompt. Names and file choices wait in queues that a test fills before the
// command; questions and runs collect in vectors it checks afterwards.
class Benutzermenuetest : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    benutzermenuesinstallieren();  // the window's services were emptied for this test
    // Must end in a slash, because relative macro names are appended to it directly.
    global::Programmpfad = ordner_.string() + "/";
    global::Benutzermenuedatei = "standard.kxm";
    global::Menueerweiterungsdatei = "standard.kme";
    global::Makropfad = ordner_.string() + "/Makros/";
    global::gesicherterMakropfad.clear();
    global::Autostartmakro.clear();
    macro::Makrodatei.clear();
    // Not empty on purpose: the run test compares the backup with this program, and two empty
    // lists would match even if nothing had been copied.
    macro::Programm = {"10", "20", "#"};
    macro::Programmbackup.clear();
    global::stilleAusfuehrung = 0;
    // The menus live in globals, so those of an earlier test have to go before this one counts its
    // own.
    benutzermenueszuruecksetzen();
    f.el("Makropanel").Visible = false;
    // Stands in for the real run and only notes the state. It captures this, so TearDown has to
    // empty the hooks before the fixture is destroyed.
    benutzermenuehaken().makrolauf = [this] {
      laeufe.push_back({macro::Makrodatei, global::Makropfad, global::gesicherterMakropfad,
                        global::stilleAusfuehrung, f.el("Makropanel").Visible, macro::Programmbackup});
    };
    // A fixed clock makes the name of the merged file predictable. tm_mon counts from 0 and
    // tm_year from 1900, so 5, 2 and 126 become 5, 3 and 2026, and the name begins with 532026.
    benutzermenuehaken().jetzt = [] {
      std::tm t{};
      t.tm_mday = 5;
      t.tm_mon = 2;
      t.tm_year = 126;
      t.tm_hour = 14;
      t.tm_min = 7;
      return t;
    };
    // Answers the name prompt from the queue. With the queue empty the answer is empty, which the
    // commands treat like a cancel.
    dateibefehlshaken().dateneingabe = [this](TDateneingabe& d) {
      fragen.push_back(d.Caption + "|" + d.Frage);
      d.Antwort = namen.empty() ? "" : namen.front();
      if (!namen.empty()) namen.pop_front();
    };
    // These files must really exist, since entries whose file is missing are dropped on reading.
    // Makros/Fehlt.mak is left out so that tests can use it as the missing one.
    for (const char* m : {"Makros/Tuer.mak", "Makros/Fenster.mak", "Makros/Treppe.mak", "Andere/Neu.mak"})
      menuedateischreiben(ordner_ / m, "10 20\n");
  }
  void TearDown() override {
    // First of all, because the hooks point into this fixture.
    benutzermenuehaken() = {};
    benutzermenueszuruecksetzen();
    global::Programmpfad.clear();
    global::Makropfad.clear();
    global::gesicherterMakropfad.clear();
    global::Autostartmakro.clear();
    macro::Makrodatei.clear();
    macro::Programm.clear();
    macro::Programmbackup.clear();
    Befehlstest::TearDown();
  }
  std::string makro(const char* name) const { return (ordner_ / name).string(); }
  fs::path kxm() const { return ordner_ / "standard.kxm"; }

  // A menu with a submenu and entries, built as the user does it.
  void menuebauen(const std::string& menue, const std::string& unter, const std::vector<std::string>& dateien) {
    // The name has to be queued before the command, which asks for it while it runs.
    namen.push_back(menue);
    ausfuehren("NeuesMenerstellen1");
    // Menus count from 1 and a new one goes to the end, so the count after the command is also the
    // new menu's number.
    const int k = Benutzermenueanzahl;
    namen.push_back(unter);
    ausfuehren("NeueGruppeerstellen" + std::to_string(k));
    // Read after the submenu was added: its number, counted from 1, equals the new size, while its
    // vector index is one less.
    const int j = static_cast<int>(Benutzermenues[k].untermenues.size());
    for (const auto& d : dateien) {
      // The entry takes its name from the file, so Makros/Tuer.mak becomes "Tuer". Name and file
      // come from separate queues, so it does not matter which the command asks for first.
      namen.push_back(fs::path(d).stem().string());
      dialoge.antworten.push_back(d);
      // Index 0 is the item that adds a macro; the entries themselves start at 1.
      ausfuehren(makroeintragname(k, j, 0));
    }
  }

  Makrodialoge dialoge;
  std::deque<std::string> namen;
  std::vector<std::string> fragen;
  std::vector<Laufaufruf> laeufe;
};

TEST_F(Benutzermenuetest, WrittenStructureReadsBackAndWritesTheSameBytes) {
  menuebauen("Werkzeuge", "Türen", {makro("Makros/Tuer.mak"), makro("Makros/Fenster.mak")});
  // a macro in a folder with an umlaut: its path goes into the file in the code page too
  menuedateischreiben(ordner_ / "Pläne/Treppe.mak", "10 20\n");
  menuebauen("Treppen", "Gerade", {makro("Pläne/Treppe.mak")});
  namen.push_back("Leer");
  ausfuehren("NeueGruppeerstellen2");
  // Building menus must set this flag, as saving does nothing without it.
  ASSERT_EQ(Benutzermenuegeaendert, 1);
  EXPECT_EQ(fragen.front(), "Neues Menü für Makros erstellen|Bitte geben Sie den Namen für das neue Menü ein");
  EXPECT_EQ(dialoge.startordner.front(), global::Makropfad);

  ausfuehren("Menspeichern1");
  const std::string erst = menuedateiinhalt(kxm());
  // umlauts in the system code page, CR LF, a closing line per submenu and menu, empty slots 3..5
  const std::string ordner = platform::fromUtf8(ordner_.string());
  // Each submenu is its name, then a name line and a path line per macro, then an empty line;
  // another empty line closes the menu. The five empty lines after "Leer" are therefore its own
  // end, the end of "Treppen" and the unused slots 3 to 5.
  const std::string erwartet = "KXM\r\nWerkzeuge\r\nT\xFCren\r\nTuer\r\n" + ordner + "/Makros/Tuer.mak" +
                               "\r\nFenster\r\n" + ordner + "/Makros/Fenster.mak" +
                               "\r\n\r\n\r\nTreppen\r\nGerade\r\nTreppe\r\n" + ordner + "/Pl\xE4ne/Treppe.mak" +
                               "\r\n\r\nLeer\r\n\r\n\r\n\r\n\r\n\r\n";
  EXPECT_EQ(erst, erwartet);

  // Empties the memory, so that everything checked below can only come from the file.
  benutzermenueszuruecksetzen();
  ausfuehren("Menstrukturladen1");
  ASSERT_EQ(Benutzermenueanzahl, 2);
  EXPECT_EQ(Benutzermenues[1].untermenues[0].caption, "Türen");
  ASSERT_EQ(Benutzermenues[1].untermenues[0].makros.size(), 2u);
  // "Leer" has no macros but must survive the round trip.
  EXPECT_EQ(Benutzermenues[2].untermenues.size(), 2u);
  ASSERT_EQ(Benutzermenues[2].untermenues[0].makros.size(), 1u);
  EXPECT_EQ(Benutzermenues[2].untermenues[0].makros[0].datei, makro("Pläne/Treppe.mak"));
  // the window shows the read menus under their names
  EXPECT_TRUE(f.el("M21").Visible);
  EXPECT_EQ(f.el("M21").Caption, "Treppen");
  EXPECT_FALSE(f.el("M31").Visible);
  EXPECT_EQ(f.el(makroeintragname(1, 1, 2)).Caption, "Fenster");
  ASSERT_NE(app::menueeintrag(makroeintragname(1, 1, 2)), nullptr);
  EXPECT_EQ(app::menueeintrag(makroeintragname(1, 1, 2))->eltern, untermenuename(1, 1));

  // Set by hand, because a structure that was only read would not be written again.
  Benutzermenuegeaendert = 1;
  ausfuehren("Menspeichern1");
  EXPECT_EQ(menuedateiinhalt(kxm()), erst);
  // The second save moves the previous file to the backup; as both saves write the same bytes,
  // file and backup are equal.
  EXPECT_EQ(menuedateiinhalt(ordner_ / "standard.KXMBAK"), erst);
}

// A macro whose folder the menu file's code page cannot hold ("Łódź") is not
// taken into the menu (it would come back as another file); the user is told.
TEST_F(Benutzermenuetest, MacroOutsideTheCodePageIsRefused) {
  menuedateischreiben(ordner_ / "Łódź/Treppe.mak", "10 20\n");
  menuebauen("Treppen", "Gerade", {makro("Łódź/Treppe.mak")});
  // Only the entry is refused; the menu and submenu made before it stay.
  ASSERT_EQ(Benutzermenueanzahl, 1);
  EXPECT_TRUE(Benutzermenues[1].untermenues[0].makros.empty());
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("Łódź/Treppe.mak"), std::string::npos);
  EXPECT_NE(meldungen.shown[0].text.find("nicht speichern"), std::string::npos);
  ausfuehren("Menspeichern1");
  const std::string geschrieben = menuedateiinhalt(kxm());
  // rfind with position 0 tests for a prefix. The empty line straight after "Gerade" shows that
  // the submenu was written without entries.
  EXPECT_EQ(geschrieben.rfind("KXM\r\nTreppen\r\nGerade\r\n\r\n", 0), 0u);
  EXPECT_EQ(geschrieben.find("Treppe.mak"), std::string::npos);
}

TEST_F(Benutzermenuetest, SavingWithoutAChangeWritesNothing) {
  // The header and five empty lines, one per menu slot: a valid file without menus.
  menuedateischreiben(kxm(), "KXM\r\n\r\n\r\n\r\n\r\n\r\n");
  ausfuehren("Menspeichern1");
  EXPECT_FALSE(fs::exists(ordner_ / "standard.KXMBAK"));
  // a save after a change writes once; the second save keeps that backup
  menuebauen("A", "U", {});
  ausfuehren("Menspeichern1");
  // The first save has cleared the change flag. If this one wrote again, the backup would be
  // replaced by the new structure and the original lost.
  ausfuehren("Menspeichern1");
  EXPECT_EQ(menuedateiinhalt(ordner_ / "standard.KXMBAK"), "KXM\r\n\r\n\r\n\r\n\r\n\r\n");
  // No file of this temporary name may remain after a save.
  EXPECT_FALSE(fs::exists(ordner_ / "standard.kxm.tmp"));
}

TEST_F(Benutzermenuetest, MarkedMenuIsGoneAfterTheNextStartAndTheOthersMoveUp) {
  menuebauen("Eins", "U1", {makro("Makros/Tuer.mak")});
  menuebauen("Zwei", "U2", {makro("Makros/Fenster.mak")});
  menuebauen("Drei", "U3", {makro("Makros/Treppe.mak")});
  // Marking is a toggle and takes nothing away yet; the caption shows which way the next click
  // goes.
  ausfuehren("DiesesMenentfernen2");
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Dieses Menü ist zum Löschen markiert und wird beim nächsten Neustart entfernt.");
  EXPECT_EQ(f.el("DiesesMenentfernen2").Caption, "Dieses Menü nicht entfernen");
  // unmarked and marked again: still marked once
  ausfuehren("DiesesMenentfernen2");
  EXPECT_EQ(f.el("DiesesMenentfernen2").Caption, "Dieses Menü entfernen");
  ausfuehren("DiesesMenentfernen2");
  ausfuehren("Menspeichern1");

  // Stands for a restart: the menus are cleared and read back, so the removal has to be settled by
  // the file.
  benutzermenueszuruecksetzen();
  ausfuehren("Menstrukturladen1");
  ASSERT_EQ(Benutzermenueanzahl, 2);
  EXPECT_EQ(Benutzermenues[1].name, "Eins");
  // "Drei" moves from slot 3 to slot 2 and, as checked below, brings its submenu and macro along.
  EXPECT_EQ(Benutzermenues[2].name, "Drei");
  ASSERT_EQ(Benutzermenues[2].untermenues.size(), 1u);
  EXPECT_EQ(Benutzermenues[2].untermenues[0].makros.at(0).datei, makro("Makros/Treppe.mak"));
}

TEST_F(Benutzermenuetest, ReadingPrefixesRelativeNamesAndDropsMissingFiles) {
  // One entry points to an existing file, the other to a missing one, both relative and with
  // backslashes. The six empty lines at the end close the submenu, the menu and slots 2 to 5.
  menuedateischreiben(kxm(), "KXM\r\nM\r\nU\r\nT\xFCr\r\nMakros\\Tuer.mak\r\nWeg\r\nMakros\\Fehlt.mak\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  ausfuehren("Menstrukturladen1");
  ASSERT_EQ(Benutzermenueanzahl, 1);
  const auto& makros = Benutzermenues[1].untermenues.at(0).makros;
  ASSERT_EQ(makros.size(), 1u);
  EXPECT_EQ(makros[0].caption, "Tür");
  // The program folder is put in front and the backslash becomes a slash.
  EXPECT_EQ(makros[0].datei, global::Programmpfad + "Makros/Tuer.mak");
  // A missing macro file is no damage: its entry goes without a message.
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Benutzermenuetest, DamagedFileIsReportedAndKeepsTheLoadedMenus) {
  // A menu already in memory shows whether a failed read leaves the loaded structure alone.
  menuebauen("Vorhanden", "U", {makro("Makros/Tuer.mak")});
  // Each submenu is closed properly and so is the menu, which leaves the count of 51 as the one
  // thing wrong. Plain LF line ends are accepted as well.
  std::string zuviele = "KXM\nA\n";
  for (int j = 0; j < 51; ++j) zuviele += "U" + std::to_string(j) + "\n\n";
  zuviele += "\n\n";
  struct Fall {
    const char* name;
    std::string text;
  };
  // The NUL case passes its length of 12, as the string would otherwise end at the NUL. It and the
  // over-long line close their menu correctly, so the content of the line alone must cause the
  // report.
  const Fall faelle[] = {
      {"ends inside a submenu", "KXM\r\nA\r\nU\r\nT\r\nMakros\\Tuer.mak\r\n"},
      {"entry without a file line", "KXM\r\nA\r\nU\r\nT"},
      {"menu without its closing line", "KXM\r\nA\r\n"},
      {"51 submenus", zuviele},
      {"NUL byte", std::string("KXM\r\nA\0B\r\n\r\n", 12)},
      {"over-long line", "KXM\r\n" + std::string(10000, 'x') + "\r\n\r\n"},
  };
  for (const Fall& fall : faelle) {
    // Cleared per case, so the count of one below belongs to this file alone.
    meldungen.shown.clear();
    menuedateischreiben(kxm(), fall.text);
    ausfuehren("Menstrukturladen1");
    ASSERT_EQ(meldungen.shown.size(), 1u) << fall.name;
    EXPECT_NE(meldungen.shown[0].text.find("beschädigt"), std::string::npos) << fall.name;
    EXPECT_EQ(Benutzermenueanzahl, 1) << fall.name;
    EXPECT_EQ(Benutzermenues[1].name, "Vorhanden") << fall.name;
    EXPECT_EQ(Benutzermenues[1].untermenues.at(0).makros.size(), 1u) << fall.name;
  }
  // a wrong header or no file: no menus, no message
  meldungen.shown.clear();
  menuedateischreiben(kxm(), "KXN\r\nA\r\n\r\n");
  ausfuehren("Menstrukturladen1");
  fs::remove(kxm());
  ausfuehren("Menstrukturladen1");
  EXPECT_TRUE(meldungen.shown.empty());
  // The menu from the start is still there: neither a foreign header nor a missing file clears
  // what is loaded.
  EXPECT_EQ(Benutzermenueanzahl, 1);
}

TEST_F(Benutzermenuetest, ExactlyFiftyItemsReadWithTheirClosingLines) {
  std::string text = "KXM\r\nA\r\n";
  for (int j = 1; j <= 50; ++j) {
    text += "U" + std::to_string(j) + "\r\n";
    // One full submenu is enough for the entry limit. All its entries name the same existing file,
    // because missing ones would be dropped and the count would fall short.
    if (j == 1)
      for (int i = 1; i <= 50; ++i) text += "T" + std::to_string(i) + "\r\nMakros\\Tuer.mak\r\n";
    text += "\r\n";
  }
  // Closes "A", then adds a second menu. If the reader stopped at the 50th item without taking the
  // closing line, that line would be read as something else and "B" would miss slot 2.
  text += "\r\nB\r\nV\r\n\r\n\r\n\r\n\r\n\r\n";
  menuedateischreiben(kxm(), text);
  ausfuehren("Menstrukturladen1");
  ASSERT_EQ(Benutzermenueanzahl, 2);
  EXPECT_EQ(Benutzermenues[1].untermenues.size(), 50u);
  EXPECT_EQ(Benutzermenues[1].untermenues[0].makros.size(), 50u);
  EXPECT_EQ(Benutzermenues[2].name, "B");
  EXPECT_EQ(Benutzermenues[2].untermenues.at(0).caption, "V");
  // the 51st submenu and entry are refused with a message
  ausfuehren("NeueGruppeerstellen1");
  ausfuehren(makroeintragname(1, 1, 0));
  ASSERT_EQ(meldungen.shown.size(), 2u);
  EXPECT_EQ(meldungen.shown[0].text, "Ein Menü kann höchstens 50 Untermenüs enthalten.");
  EXPECT_EQ(meldungen.shown[1].text, "Ein Untermenü kann höchstens 50 Makros enthalten.");
  // The limit is checked before the name is asked for, so no prompt appeared.
  EXPECT_TRUE(fragen.empty());
}

TEST_F(Benutzermenuetest, FifthMenuDisablesNewMenusAndAFurtherReadIsRefused) {
  for (int k = 1; k <= 5; ++k) {
    namen.push_back("Menü " + std::to_string(k));
    ausfuehren("NeuesMenerstellen1");
  }
  EXPECT_EQ(Benutzermenueanzahl, 5);
  EXPECT_FALSE(f.el("NeuesMenerstellen1").Enabled);
  EXPECT_TRUE(f.el("M51").Visible);
  // A valid file with one menu, so the refusal below comes from the full table and not from
  // damage.
  menuedateischreiben(kxm(), "KXM\r\nX\r\n\r\n\r\n\r\n\r\n\r\n");
  ausfuehren("Menstrukturladen1");
  EXPECT_EQ(Benutzermenueanzahl, 5);
  EXPECT_EQ(meldungen.shown.size(), 1u);
  // a cancelled or empty name changes nothing
  benutzermenueszuruecksetzen();
  namen.push_back("");
  ausfuehren("NeuesMenerstellen1");
  EXPECT_EQ(Benutzermenueanzahl, 0);
  // The five menus above had set the flag; the reset cleared it and the empty name must not set it
  // again.
  EXPECT_EQ(Benutzermenuegeaendert, 0);
}

// With the clock the start leaves (local time), the merged extension file is
// renamed after the minute in which it was merged.
TEST_F(Benutzermenuetest, ExtensionFileIsRenamedAfterTheProgramsLocalTime) {
  // Without the hook the program's own clock is used.
  benutzermenuehaken().jetzt = nullptr;
  menuebauen("Werkzeuge", "&Fenster", {makro("Makros/Fenster.mak")});
  Benutzermenuegeaendert = 0;
  // Header and end mark only: there is nothing to merge, yet the file still has to be renamed.
  menuedateischreiben(ordner_ / "standard.kme", "KME\r\n&&&\r\n");
  auto ortszeit = [] {
    const std::time_t t = std::time(nullptr);
    std::tm z{};
    localtime_r(&t, &z);
    return erweiterungsablagename(z);
  };
  // The minute may change while the merge runs, so the name is worked out before and after it and
  // either one is accepted.
  const std::string vorher = ortszeit();
  menustrukturergaenzen();
  const std::string nachher = ortszeit();
  EXPECT_FALSE(fs::exists(ordner_ / "standard.kme"));
  EXPECT_TRUE(fs::exists(vorher) || fs::exists(nachher)) << vorher;
}

TEST_F(Benutzermenuetest, ExtensionFileIsMergedOnceAndRenamed) {
  menuebauen("Werkzeuge", "&Fenster", {makro("Makros/Fenster.mak")});
  namen.push_back("FENSTER");
  ausfuehren("NeueGruppeerstellen1");  // a second one that the file must not add to
  Benutzermenuegeaendert = 0;
  // Menus and submenus are found without regard to case, and an "&" in the existing caption is
  // skipped: "Fenster" finds "&Fenster". The "&" of the file's own name counts, so its "&Fenster"
  // finds none. The three 0xA7 bytes close a submenu, "$$$" a menu and "&&&" the file.
  menuedateischreiben(ordner_ / "standard.kme",
            "KME\r\n"
            "werkzeuge\r\n"
            "Fenster\r\n"                               // finds "&Fenster"
            "fenster\r\nAndere\\Neu.mak\r\n"            // found entry: new file
            "Tuer\r\nMakros\\Tuer.mak\r\n"               // appended
            "Weg\r\nMakros\\Fehlt.mak\r\n"               // missing file: skipped
            "\xA7\xA7\xA7\r\n"
            "&Fenster\r\n"                              // no match: a new submenu
            "\xA7\xA7\xA7\r\n"
            "$$$\r\n"
            "Neu\r\n$$$\r\n"                            // a new menu
            "&&&\r\n");
  menustrukturergaenzen();
  ASSERT_EQ(Benutzermenueanzahl, 2);
  const auto& u = Benutzermenues[1].untermenues;
  // The two submenus from before and the one that found no match.
  ASSERT_EQ(u.size(), 3u);
  EXPECT_EQ(u[2].caption, "&Fenster");
  ASSERT_EQ(u[0].makros.size(), 2u);
  // The entry keeps its place and its caption "Fenster"; only its file is replaced.
  EXPECT_EQ(u[0].makros[0].datei, global::Programmpfad + "Andere/Neu.mak");
  EXPECT_EQ(u[0].makros[1].caption, "Tuer");
  // "FENSTER" would match too, but the first match takes the entries.
  EXPECT_TRUE(u[1].makros.empty());
  EXPECT_EQ(Benutzermenues[2].name, "Neu");
  // renamed after the date and time, the structure written, nothing left to save
  EXPECT_FALSE(fs::exists(ordner_ / "standard.kme"));
  EXPECT_TRUE(fs::exists(ordner_ / "532026_14_7.kme"));
  // The merge saves by itself, which clears the flag again.
  EXPECT_EQ(Benutzermenuegeaendert, 0);
  const std::string geschrieben = menuedateiinhalt(kxm());
  EXPECT_EQ(geschrieben.rfind("KXM\r\nWerkzeuge\r\n&Fenster\r\nFenster\r\n" + platform::fromUtf8(global::Programmpfad) +
                                 "Andere/Neu.mak\r\n",
                             0),
            0u);
  // once: without the file a second start adds nothing
  menustrukturergaenzen();
  EXPECT_EQ(Benutzermenueanzahl, 2);
  EXPECT_EQ(Benutzermenues[1].untermenues.size(), 3u);
  EXPECT_TRUE(meldungen.shown.empty());
}

TEST_F(Benutzermenuetest, DamagedExtensionFileChangesNoMenu) {
  menuebauen("A", "U", {});
  // The file breaks off after an entry, before submenu "V" is closed.
  menuedateischreiben(ordner_ / "standard.kme", "KME\r\nA\r\nV\r\nT\r\nMakros\\Tuer.mak\r\n");
  menustrukturergaenzen();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("beschädigt"), std::string::npos);
  // "V" must not show up in part: the file is checked to its end before any menu changes.
  EXPECT_EQ(Benutzermenues[1].untermenues.size(), 1u);
  // The damaged file gives up its name too, so a further merge does not find it again.
  EXPECT_FALSE(fs::exists(ordner_ / "standard.kme"));
}

TEST_F(Benutzermenuetest, RunsFromMenuEntryAndFromMacrosMenu) {
  menuebauen("A", "U", {makro("Andere/Neu.mak")});
  const std::string alt = global::Makropfad;
  ausfuehren(makroeintragname(1, 1, 1));
  ASSERT_EQ(laeufe.size(), 1u);
  EXPECT_EQ(laeufe[0].makrodatei, makro("Andere/Neu.mak"));
  // For the run the macro folder becomes that of the chosen file, and the old folder is set aside.
  EXPECT_EQ(laeufe[0].makropfad, ordner_.string() + "/Andere/");
  EXPECT_EQ(laeufe[0].gesichert, alt);
  EXPECT_TRUE(laeufe[0].panel);
  // The program in memory was copied before the run entry was called.
  EXPECT_EQ(laeufe[0].backup, macro::Programm);

  // "Makro ausführen...": no panel; a cancelled dialog or a missing file runs nothing
  f.el("Makropanel").Visible = false;
  // One answer per call below: a cancel, a missing file and an existing one. Only the third may
  // add a run.
  dialoge.antworten = {"", makro("Makros/Fehlt.mak"), makro("Makros/Tuer.mak")};
  ausfuehren("Makroausfhren1");
  ausfuehren("Makroausfhren1");
  EXPECT_EQ(laeufe.size(), 1u);
  ausfuehren("Makroausfhren1");
  ASSERT_EQ(laeufe.size(), 2u);
  EXPECT_EQ(laeufe[1].makrodatei, makro("Makros/Tuer.mak"));
  EXPECT_FALSE(laeufe[1].panel);

  // while a macro runs (or waits for a click) neither starts a second run
  global::Makrolaeuft = 1;
  // A usable answer is waiting, so an unchanged run count can only come from the running flag.
  dialoge.antworten = {makro("Makros/Tuer.mak")};
  ausfuehren(makroeintragname(1, 1, 1));
  ausfuehren("Makroausfhren1");
  global::Makrolaeuft = 0;
  EXPECT_EQ(laeufe.size(), 2u);

  // help mode shows the topic and runs nothing
  hilfemodus = true;
  ausfuehren(makroeintragname(1, 1, 1));
  EXPECT_EQ(laeufe.size(), 2u);
  // Comparing the whole list also proves that exactly one topic was shown.
  EXPECT_EQ(themen, std::vector<int32_t>{19997});
}

TEST_F(Benutzermenuetest, AutostartIsChosenRemovedAndRunByTheNewDrawing) {
  const std::string alt = global::Makropfad;
  dialoge.antworten = {makro("Andere/Neu.mak")};
  ausfuehren("AutostartMakros1");
  EXPECT_EQ(global::Autostartmakro, makro("Andere/Neu.mak"));
  EXPECT_TRUE(f.el("Autostartmakroentfernen1").Enabled);
  // Choosing an autostart macro must not move the folder used for the other macros.
  EXPECT_EQ(global::Makropfad, alt);
  // the next choice starts in the autostart macro's folder with its name
  dialoge.antworten = {""};
  ausfuehren("AutostartMakros1");
  EXPECT_EQ(dialoge.startordner.back(), ordner_.string() + "/Andere/");
  EXPECT_EQ(dialoge.vorschlaege.back(), "Neu.mak");
  EXPECT_TRUE(global::Autostartmakro.empty());  // cancel clears it
  EXPECT_EQ(global::Makropfad, alt);

  global::Autostartmakro = makro("Makros/Tuer.mak");
  // Answers for the two clicks below: "No" keeps the macro, "Yes" removes it and disables the
  // command.
  meldungen.answers = {MsgResult::No, MsgResult::Yes};
  ausfuehren("Autostartmakroentfernen1");
  EXPECT_FALSE(global::Autostartmakro.empty());
  ausfuehren("Autostartmakroentfernen1");
  EXPECT_TRUE(global::Autostartmakro.empty());
  EXPECT_FALSE(f.el("Autostartmakroentfernen1").Enabled);
  EXPECT_EQ(meldungen.shown.at(0).text, "Soll das Autostartmakro entfernt werden?");

  // the new-drawing command starts it through the window's service
  ASSERT_TRUE(core::fensterdienste().makrostarten);
  core::fensterdienste().makrostarten(makro("Makros/Tuer.mak"));
  ASSERT_EQ(laeufe.size(), 1u);
  // The service ends in the same run hook as the menu entries.
  EXPECT_EQ(laeufe[0].makrodatei, makro("Makros/Tuer.mak"));
}

TEST_F(Benutzermenuetest, AbortStopsTheRunAndCancelsAWaitingPick) {
  macro::Makroabbruch = 0;
  // The code in force before the click; it must be the same afterwards, while the abort flag is
  // set.
  global::Funktionscode = 100;
  ausfuehren("MakroAbbruchbutton");
  EXPECT_EQ(macro::Makroabbruch, 1);
  EXPECT_EQ(global::Funktionscode, 100);
  // Global, and not reset by this fixture, so it is cleared here for the tests that follow.
  macro::Makroabbruch = 0;
}

// Needs no window: the parser returns its result by value, and the path and name functions depend
// only on the program folder.
TEST(D3Menuedatei, ParserKeepsSlotsAndReportsWhereTheFileEnds) {
  global::Programmpfad = "/p/";
  // "A" and the empty line after it fill slot 1, the next empty line is slot 2, and "B" with
  // submenu "U" and two closing lines is slot 3. The text ends there, and missing lines for slots
  // 4 and 5 are no error.
  const auto m = menuedateilesen("KXM\nA\n\n\nB\nU\n\n\n");
  EXPECT_TRUE(m.kopf);
  EXPECT_TRUE(m.fehler.empty());
  EXPECT_EQ(m.menues[1].name, "A");
  EXPECT_TRUE(m.menues[2].name.empty());
  EXPECT_EQ(m.menues[3].name, "B");
  EXPECT_EQ(m.menues[3].untermenues.at(0).caption, "U");
  EXPECT_EQ(menuemakropfad("Makros\\Tuer.mak"), "/p/Makros/Tuer.mak");
  // A drive letter or a leading slash marks a full path, which gets no prefix; only the
  // backslashes are turned.
  EXPECT_EQ(menuemakropfad("C:\\M\\a.mak"), "C:/M/a.mak");
  EXPECT_EQ(menuemakropfad("/abs/a.mak"), "/abs/a.mak");
  // Month 11 becomes 12 and year 125 becomes 2025. Hour and minute are not padded, so midnight is
  // written as "0".
  std::tm t{};
  t.tm_mday = 31;
  t.tm_mon = 11;
  t.tm_year = 125;
  t.tm_hour = 0;
  t.tm_min = 59;
  EXPECT_EQ(erweiterungsablagename(t), "/p/31122025_0_59.kme");
  global::Programmpfad.clear();
}

}  // namespace d3_benutzermenues_test
