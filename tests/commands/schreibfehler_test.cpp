// Every file a user's command writes, on a full and on a read-only disk: the
// older file keeps its bytes, nothing half-written stays beside it, and the
// user reads one German message that names the file and the reason, also
// under the C locale, whose system texts are English.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/benutzermenues.h"
#include "commands/farben.h"
#include "core/global.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodateikanaele.h"
#include "macro/makroeditor.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/benutzerdaten.h"
#include "platform/messagebox.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/palettendatei.h"
#include "properties/pens/schnellzugriff.h"
#include "snap/bemassungsprofil.h"
#include "snap/vermassung.h"
#include "structural/partnerdatei.h"
#include "tests/dateiwahl.h"
#include "tests/ordnertest.h"
#include "tests/vollerdatentraeger.h"

using namespace kv;
namespace fs = std::filesystem;
using testhilfe::Datentraeger;

namespace {

// A table of writers is run against each pairing of disk state and older file. An entry joins a
// function that names the target file with a command that writes it, and the two must agree on the
// path. The test hands both to the disk helper, which returns an exit code and a report. Text
// returned by the command, recorded message boxes and signs of trouble all end up in that one
// report string, and the checks are plain searches in it.
struct Schreiber {
  const char* name;
  // the file the command writes, in `ordner` or where the program puts it
  std::function<fs::path(const fs::path& ordner)> ziel;
  // runs the command; what it told the user beyond the message boxes
  std::function<std::string(const fs::path& datei)> befehl;
};

class Schreibfehler : public testhilfe::Ordnertest {
 protected:
  Schreibfehler() : Ordnertest("kv_schreibfehler_") {}
};

fs::path benutzerdatei(const std::string& name) {
  return fs::path(platform::userData().userFolder()) / name;
}

// Built once on the first call and then reused for all combinations, so an entry must set up
// whatever its command needs each time it runs.
const std::vector<Schreiber>& schreiber() {
  static const std::vector<Schreiber> liste = {
      {"Farbpalette speichern", [](const fs::path& o) { return o / "farben.kxp"; },
       [](const fs::path& d) {
         // Supplies the path in place of the file dialog and has to stay alive until the command
         // has finished.
         test::Dateiwahl wahl;
         wahl.antwort = d.string();
         commands::SpeedButton2Click();
         return std::string();
       }},
      {"Linienstile OK (Linien2.dat)", [](const fs::path&) { return benutzerdatei("Linien2.dat"); },
       [](const fs::path&) {
         // The path argument is ignored because this command chooses its own place; the target
         // function therefore has to name the same file in the user folder.
         properties::Tlinien_form dialog;
         dialog.ok_buttonClick(true);
         return std::string();
       }},
      {"Linienmuster speichern", [](const fs::path& o) { return o / "muster.klm"; },
       [](const fs::path& d) {
         properties::Tlinien_form dialog;
         // This dialog has its own hook for the file choice: it fills in the path, and true means
         // the user confirmed.
         dialog.speicherndialog = [d](std::string& datei) {
           datei = d.string();
           return true;
         };
         dialog.Button4Click();
         return std::string();
       }},
      {"Schnellzugriff beim Schließen (standard.ksm)", [](const fs::path&) { return benutzerdatei("standard.ksm"); },
       [](const fs::path&) {
         properties::stiftmakrosbeimschliessenmelden();
         return std::string();
       }},
      {"Bemaßungsprofil speichern", [](const fs::path&) { return benutzerdatei("Profil.kxb"); },
       [](const fs::path&) {
         std::vector<std::string> liste{"Profil"};
         std::string fehler;
         // A negative position means failure, and the error text becomes the report. A success
         // would give something like "Position 0", which contains no reason and so fails the test.
         const int pos = snap::bemassungsprofilsichern("Profil", snap::Bemassungsprofil{}, liste, &fehler);
         return pos < 0 ? fehler : "Position " + std::to_string(pos);
       }},
      {"Makroeditor speichern", [](const fs::path& o) { return o / "Quelle.PSQ"; },
       [](const fs::path& d) {
         test::Dateiwahl wahl;
         wahl.antwort = d.string();
         macro::Makroeditor e;
         e.spbNewClick();
         e.QuelltextChange("10 20 ADD");
         e.spbSaveClick();
         return std::string();
       }},
      {"Makro FILEOPEN/FILEWRITE/FILECLOSE", [](const fs::path& o) { return o / "liste.txt"; },
       [](const fs::path& d) {
         // The macro is given only the bare name "liste.txt", so the macro path must point at the
         // target's folder, with the closing slash.
         global::Makropfad = d.parent_path().string() + "/";
         // the run's errors reach the user as the program shows them
         macro::Fehlerbox = [](const std::string& m) {
           platform::messageBox(m, platform::MsgIcon::Error, platform::MsgButtons::OK);
         };
         // The stack is emptied first so that FILEOPEN finds exactly the three arguments pushed
         // here.
         macro::Stackzeiger = 0;
         macro::push("liste.txt");
         macro::push("");
         macro::push("1");
         macro::ausfuehren("FILEOPEN");
         // Up to 3000 pieces of 100 characters, 300000 in all, are written, so the full disk is
         // reached even if the first pieces are buffered. The loop ends at the first error or when
         // the channel is no longer open, which keeps one failure from being reported repeatedly.
         for (int i = 0; i < 3000 && macro::schreibkanaloffen() && macro::Letzterfehlercode == 0; ++i) {
           macro::push(std::string(100, 'z'));
           macro::ausfuehren("FILEWRITE");
         }
         // Closing is tried only after an error-free run: buffered data may fail at this point,
         // while a close after an earlier error could add a second message.
         if (macro::schreibkanaloffen() && macro::Letzterfehlercode == 0) {
           macro::push("1");
           macro::ausfuehren("FILECLOSE");
         }
         macro::makrodateienschliessen();
         macro::Stackzeiger = 0;
         return std::string();
       }},
      {"Statik-Partnerdatei", [](const fs::path& o) { return o / "pos-1.a01"; },
       [](const fs::path& d) {
         std::string fehler;
         // An unexpected success reports "geschrieben", which lacks both reason and file name and
         // so fails the checks.
         return structural::partnertextschreiben(d.string(), std::string(70000, 'x'), fehler) ? "geschrieben"
                                                                                               : fehler;
       }},
      {"Benutzermenüs speichern", [](const fs::path& o) { return o / "standard.kxm"; },
       [](const fs::path& d) {
         global::Programmpfad = d.parent_path().string() + "/";
         // Marks the menus as changed before the save command runs; the flag is put back to 0
         // afterwards whatever the outcome.
         global::Benutzermenuegeaendert = 1;
         commands::Menspeichern1Click();
         global::Benutzermenuegeaendert = 0;
         return std::string();
       }},
  };
  return liste;
}

}  // namespace

// Each writer on a full disk (with and without an older file) and on a
// read-only one: older bytes kept, no temporary file left, one German
// message with the reason and the file's name.
TEST_F(Schreibfehler, JederSchreiberAufVollerUndSchreibgeschuetzterPlatte) {
  // Some writers redirect these global paths, so they are kept here and put back after the loops.
  const std::string makropfad = global::Makropfad, programmpfad = global::Programmpfad;
  struct Platte {
    Datentraeger art;
    const char* grund;
  };
  for (const Platte platte : {Platte{Datentraeger::voll, "Der Datenträger ist voll"},
                              Platte{Datentraeger::schreibgeschuetzt, "schreibgeschützt"}}) {
    for (const Schreiber& s : schreiber()) {
      // The empty string stands for a target that does not exist beforehand.
      for (const std::string alt : {std::string("ältere Fassung\r\n"), std::string()}) {
        const fs::path datei = s.ziel(ordner_ / "platte");
        SCOPED_TRACE(std::string(s.name) + (platte.art == Datentraeger::voll ? ", voll" : ", schreibgeschützt") +
                     (alt.empty() ? ", ohne ältere Datei" : ", mit älterer Datei"));
        const auto [code, bericht] = testhilfe::aufdatentraeger(datei, alt, platte.art, [&] {
          // Set inside the callback, so it is in force when the command asks for system texts; an
          // untranslated one would then show up in English.
          std::setlocale(LC_ALL, "C");
          // A recorder for this one command, so its count holds no messages of earlier
          // combinations.
          platform::MessageBoxRecorder meldungen;
          std::string b = s.befehl(datei);
          for (const auto& m : meldungen.shown) b += "|Meldung: " + m.text;
          // Boxes and returned text together must make exactly one message. A report starting with
          // "|" has no returned text: one box and no text gives 1 + 0, an error text without a box
          // gives 0 + 1, and both together give 2 and add the mark.
          if (meldungen.shown.size() + (b.empty() || b[0] == '|' ? 0 : 1) != 1) b += "|nicht eine Meldung";
          return b;
        });
        // The exit code 77 means the disk could not be provided, so the whole test is skipped
        // rather than failed.
        if (code == 77) GTEST_SKIP() << "no memory file system here";
        ASSERT_EQ(code, 0) << bericht;
        EXPECT_NE(bericht.find(platte.grund), std::string::npos) << bericht;
        EXPECT_NE(bericht.find(datei.filename().string()), std::string::npos) << bericht;
        // None of these may occur: the marks for a wrong message count, leftovers or changed
        // files, and pieces of the English system texts for the two disk states.
        for (const char* fremd : {"nicht eine Meldung", "übrig", "|verändert", "|angelegt", "No space", "Read-only"})
          EXPECT_EQ(bericht.find(fremd), std::string::npos) << bericht;
      }
    }
  }
  global::Makropfad = makropfad;
  global::Programmpfad = programmpfad;
}
