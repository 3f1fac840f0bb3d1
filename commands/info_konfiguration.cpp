// About box and configuration backup.
#include "commands/info_konfiguration.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <utility>

#include "app/einstellungsdatei.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "commands/fangen_befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"

namespace kv::commands {

namespace fs = std::filesystem;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

constexpr const char* Neustartfrage =
    "Nach der Wiederherstellung der Grundeinstellung wird das Programm neu gestartet.";

// Binary mode keeps the bytes as they are, which an exact backup needs. An empty file counts as
// read; after a false result inhalt may hold part of the file.
bool lesen(const std::string& datei, std::string& inhalt) {
  std::ifstream f(datei, std::ios::binary);
  if (!f) return false;
  inhalt.assign(std::istreambuf_iterator<char>(f), {});
  return !f.bad();
}

// The error_code overload reports failure as false instead of throwing; a folder of that name does
// not count either.
bool vorhanden(const std::string& datei) {
  std::error_code ec;
  return !datei.empty() && fs::is_regular_file(datei, ec);
}

// Empty when there is no main window or it has no element of that name, so FormShow also works
// without a window.
std::string beschriftung(const char* name) {
  const auto* e = app::Fenster ? app::Fenster->el.finden(name) : nullptr;
  return e ? e->Caption : std::string();
}

}  // namespace

// Cuts four characters without checking that they are an extension: "kartevo.ini" becomes
// "kartevo.DAT". A name of fewer than four characters gives an empty result, which vorhanden then
// rejects.
std::string konfigurationssicherungsname(const std::string& inidatei) {
  if (inidatei.size() < 4) return {};
  return inidatei.substr(0, inidatei.size() - 4) + ".DAT";
}

// Looks for the backup on disk at this moment, so restore is offered according to what exists when
// the box opens. subversion is built from version and must follow it.
void Tinfo::FormShow() {
  version = beschriftung("Versionsnummer");
  Label4 = beschriftung("Label91");
  subversion = "Kartevo " + version;
  Wiederherstellenaktiv = vorhanden(konfigurationssicherungsname(app::inidateiname()));
  Panel1 = " ";
}

void Tinfo::FormClose() { global::Bewegungssperre = 1; }

void Tinfo::Button2Click() { core::dienstaufrufen(core::fensterdienste().hilfezeigen, 10904); }

// Without a settings file name it ends with no message. An unreadable settings file puts its text
// into fehler and skips the write, so an existing backup is left alone. The success branch sets
// Wiederherstellenaktiv, from which the box enables its restore button afterwards.
void Tinfo::Button3Click() {
  const std::string ini = app::inidateiname();
  std::string inhalt;
  if (ini.empty()) return;
  std::string fehler;
  if (!lesen(ini, inhalt))
    fehler = "Die Datei \"" + ini + "\" kann nicht gelesen werden.";
  else
    platform::dateisicherschreiben(konfigurationssicherungsname(ini), inhalt, &fehler);
  if (fehler.empty()) {
    Wiederherstellenaktiv = true;
    platform::messageBox("Konfiguration erfolgreiche gesichert.", MsgIcon::Information, MsgButtons::OK);
  } else {
    platform::messageBox("Sicherung der Konfiguration gescheitert. " + fehler, MsgIcon::Warning, MsgButtons::OK);
  }
}

// Restore and reset change the settings file only when the restart goes on:
// the restart first saves a changed drawing and closes the program, and a
// save or close that is cancelled keeps program, drawing and settings file
// as they were (the exit then writes the settings as always).
void Tinfo::Button4Click() {
  if (platform::messageBox(Neustartfrage, MsgIcon::Confirmation, MsgButtons::OKCancel) != MsgResult::OK) return;
  try {
    const std::string ini = app::inidateiname();
    const std::string sicherung = konfigurationssicherungsname(ini);
    std::string inhalt;
    // The backup is read in full before the restart begins, so a missing or unreadable one stops
    // here with the program still running.
    if (!vorhanden(sicherung) || !lesen(sicherung, inhalt)) return;
    // Name and content are captured by value: the function runs from within the restart and must
    // not depend on these locals.
    konfigurationneustart([ini, inhalt] {
      std::string fehler;
      if (platform::dateisicherschreiben(ini, inhalt, &fehler)) return true;
      platform::messageBox("Die Grundeinstellung kann nicht wiederhergestellt werden. " + fehler, MsgIcon::Warning,
                           MsgButtons::OK);
      return false;
    });
  } catch (...) {
  }
}

void Tinfo::Button5Click() {
  if (platform::messageBox(Neustartfrage, MsgIcon::Confirmation, MsgButtons::OKCancel) != MsgResult::OK) return;
  try {
    const std::string ini = app::inidateiname();
    if (ini.empty()) return;
    konfigurationneustart([ini] {
      // gone, or never there: the next start takes the defaults
      std::error_code ec;
      // For a missing file remove returns false but leaves ec clear, so success is judged by ec
      // and not by the return value.
      fs::remove(ini, ec);
      return !ec;
    });
  } catch (...) {
  }
}

// Moved, because the restore's function carries the whole file content and a copy would duplicate
// it.
void konfigurationneustart(std::function<bool()> wechsel) { neustart(std::move(wechsel)); }

}  // namespace kv::commands
