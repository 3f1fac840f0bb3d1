/*
 * Creates, opens and saves the system's drawing file and keeps a list of the four files used last.
 * Commands that replace the drawing first pass sicherungsfrage and afterwards have the dialog
 * rebuilt. Dialogs and questions are reached through the hooks in ledateidienste(), which are
 * tested before use. LEDateiname in lezustand() links the commands: opening sets it, a new file
 * clears it, and dateisichern turns to speichernalsa11 when it is empty.
 */
#include "tributary/ledateien.h"

#include <filesystem>
#include <system_error>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "macro/maschine.h"
#include "platform/inifile.h"
#include "tributary/lesystem.h"

namespace kv::tributary {

using namespace kv::global;

namespace {

constexpr const char* Sicherungsfrage = "Soll die geöffnete Datei gesichert werden?";
constexpr int32_t Dateizeile_qs_position = 65, Dateizeile_qs_postext = 67, Dateizeile_qs_neu = 93, Dateizeile_qs_ende = 94;

// Folds A to Z and leaves other bytes alone, so names that differ in the case of an umlaut count
// as different.
std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The error code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool vorhanden(const std::string& datei) {
  std::error_code f;
  return !datei.empty() && std::filesystem::is_regular_file(datei, f);
}

// The save question; true when the command may go on.
bool sicherungsfrage() {
  if (!geaendert()) return true;
  // A negative answer cancels the command, 0 goes on without saving and a positive one saves
  // first. Without a hook the answer is 0.
  const int32_t antwort = ledateidienste().frage ? ledateidienste().frage(Sicherungsfrage) : 0;
  if (antwort < 0) return false;
  if (antwort > 0) dateisichern();
  return true;
}

void neuaufbauen() {
  if (ledateidienste().dialogneuaufbauen) ledateidienste().dialogneuaufbauen();
}

}  // namespace

LEDateidienste& ledateidienste() {
  static LEDateidienste d;
  return d;
}

std::array<std::string, 4>& LEDateiliste() {
  static std::array<std::string, 4> l;
  return l;
}

// Moves the name to the front and closes the gap it leaves: with A, B, C, D, using C gives C, A,
// B, D, while a new E gives E, A, B, C. A name already in front changes nothing, but the hook is
// still called.
void ringspeicher(const std::string& datei) {
  auto& l = LEDateiliste();
  const std::string f = klein(datei);
  if (f == klein(l[1])) {
    l[1] = l[0];
    l[0] = datei;
  } else if (f == klein(l[2])) {
    l[2] = l[1];
    l[1] = l[0];
    l[0] = datei;
  } else if (f == klein(l[3])) {
    l[3] = l[2];
    l[2] = l[1];
    l[1] = l[0];
    l[0] = datei;
  } else if (f != klein(l[0])) {
    l[3] = l[2];
    l[2] = l[1];
    l[1] = l[0];
    l[0] = datei;
  }
  if (ledateidienste().listegeaendert) ledateidienste().listegeaendert();
}

// False means that no ini file is named. Errors while reading are swallowed, and the names taken
// over before them stay in the list.
bool readhistory() {
  const std::string ini = ledateidienste().inidatei ? ledateidienste().inidatei() : std::string();
  if (ini.empty()) return false;
  try {
    platform::IniFile datei(ini);
    // Counts down because ringspeicher puts each name in front, so Datei1 comes last and ends up
    // first. Files that no longer exist are dropped.
    for (int k = 4; k >= 1; --k) {
      const std::string name = datei.ReadString("QSDateien", "Datei" + std::to_string(k), "");
      if (vorhanden(name)) ringspeicher(name);
    }
  } catch (...) {
  }
  return true;
}

bool writehistory() {
  const std::string ini = ledateidienste().inidatei ? ledateidienste().inidatei() : std::string();
  if (ini.empty()) return false;
  try {
    platform::IniFile datei(ini);
    // Empty places are written as well, so that names from an earlier, longer list do not remain.
    for (int k = 1; k <= 4; ++k) datei.WriteString("QSDateien", "Datei" + std::to_string(k), LEDateiliste()[size_t(k - 1)]);
    datei.UpdateFile();
  } catch (...) {
  }
  return true;
}

// The comparison is case-sensitive and an extension is replaced, not extended: "plan" and
// "plan.v2" both become "plan.a11", and so does "plan.A11".
std::string a11name(const std::string& datei) {
  const std::filesystem::path p(datei);
  if (p.extension() == ".a11") return datei;
  std::filesystem::path q = p;
  q.replace_extension(".a11");
  return q.string();
}

bool lesystemspeichern(const std::string& datei) {
  const std::string gemerkt = core::SaveDialog1.FileName;
  core::SaveDialog1.FileName = datei;
  Nurplanteil = 1;
  bool gut = true;
  try {
    files::zeichnungspeichern();
  } catch (...) {
    gut = false;
  }
  Nurplanteil = 0;
  core::SaveDialog1.FileName = gemerkt;
  return gut && vorhanden(datei);
}

bool lesystemladen(const std::string& datei) {
  // Checked before the drawing is cleared, so an unsuitable file leaves the present drawing in
  // place.
  if (!vorhanden(datei) || !files::zeichnungsdateigueltig(datei)) return false;
  core::zeichnungleeren();
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  // Reset before the read, since the return value depends on it and an earlier error would
  // otherwise count against this file.
  global::Ladefehler = 0;
  files::zeichnungladen(datei);
  // The user stopped the read: what came in must not go over the whole
  // file unasked, so saving asks for a name.
  if (files::ladebericht().abgebrochen) lezustand().LEDateiname.clear();
  return global::Ladefehler == 0;
}

void neuedatei() {
  if (!sicherungsfrage()) return;
  macro::systemvariablesetzen(Dateizeile_qs_position, "1");
  macro::systemvariablesetzen(Dateizeile_qs_postext, "");
  if (ledateidienste().projektdaten) ledateidienste().projektdaten();
  lezustand().LEDateiname.clear();
  macro::systemvariablesetzen(macro::Zeile_qs_aenderung, "0");
  macro::systemvariablesetzen(Dateizeile_qs_neu, "1");
  core::zeichnungleeren();
  Blattanzahl = 1;
  aktuellesBlatt = 1;
  neuaufbauen();
}

void dateioeffnen() {
  if (!sicherungsfrage()) return;
  auto& z = lezustand();
  const std::string name = ledateidienste().oeffnen ? ledateidienste().oeffnen(z.LEDateiordner, z.LEDateiname) : "";
  // A cancelled dialog or a missing hook gives an empty name, which ends the command here with the
  // drawing untouched.
  if (!vorhanden(name)) return;
  macro::systemvariablesetzen(macro::Zeile_qloadname, name);
  // Must be set before lesystemladen, which clears it again when the user stops the read.
  z.LEDateiname = name;
  ringspeicher(name);
  macro::systemvariablesetzen(macro::Zeile_qs_aenderung, "0");
  lesystemladen(name);
  neuaufbauen();
}

void dateisichern() {
  if (ledateidienste().projektdaten) ledateidienste().projektdaten();
  auto& z = lezustand();
  if (z.LEDateiname.empty()) {
    // Passes false because the project data have already been shown above.
    speichernalsa11(false);
    return;
  }
  macro::systemvariablesetzen(macro::Zeile_qsavename, z.LEDateiname);
  ringspeicher(z.LEDateiname);
  // The change mark is cleared just after a successful save; after a failed one it stays as it
  // was.
  if (lesystemspeichern(z.LEDateiname)) macro::systemvariablesetzen(macro::Zeile_qs_aenderung, "0");
}

void speichernalsa11(bool projektdatenzeigen) {
  if (projektdatenzeigen && ledateidienste().projektdaten) ledateidienste().projektdaten();
  auto& z = lezustand();
  std::error_code f;
  // Falls back to the program folder when the remembered folder is empty or no longer exists.
  const std::string ordner =
      !z.LEDateiordner.empty() && std::filesystem::is_directory(z.LEDateiordner, f) ? z.LEDateiordner : Programmpfad;
  const std::string vorschlag =
      (std::filesystem::path(ordner) / (ledateidienste().vorschlag + ".a11")).string();
  std::string name = ledateidienste().speichernunter ? ledateidienste().speichernunter(ordner, vorschlag) : "";
  if (name.empty()) return;
  // The extension is settled first, so that the list, LEDateiname and the written file share the
  // same name.
  name = a11name(name);
  ringspeicher(name);
  z.LEDateiname = name;
  lesystemspeichern(name);
}

void zuletztgeoeffnet(int32_t platz) {
  if (platz < 1 || platz > 4) return;
  // A copy is needed: ringspeicher takes a reference and shifts the list, so a reference into the
  // list would change its text halfway through.
  const std::string name = LEDateiliste()[size_t(platz - 1)];
  if (name.empty()) return;
  if (!sicherungsfrage()) return;
  macro::systemvariablesetzen(macro::Zeile_qloadname, name);
  lezustand().LEDateiname = name;
  ringspeicher(name);
  macro::systemvariablesetzen(macro::Zeile_qs_aenderung, "0");
  lesystemladen(name);
  neuaufbauen();
}

// True lets the program close at once, when nothing has changed or the answer is 0. A negative
// answer returns false; a positive one saves, sets Dateizeile_qs_ende to "1" and returns false as
// well.
bool programmbeenden() {
  if (!geaendert()) return true;
  const int32_t antwort = ledateidienste().frage ? ledateidienste().frage(Sicherungsfrage) : 0;
  if (antwort < 0) return false;
  if (antwort == 0) return true;
  dateisichern();
  macro::systemvariablesetzen(Dateizeile_qs_ende, "1");
  return false;
}

void vorlageimportieren() {
  // the template replaces the drawing: an entered system is not lost unasked
  if (!sicherungsfrage()) return;
  const auto& oeffnen = core::fensterdienste().zeichnungoeffnen;
  if (oeffnen) oeffnen();
  // Runs whether or not a template was opened, as the hook's outcome is not looked at here.
  neuaufbauen();
}

}  // namespace kv::tributary
