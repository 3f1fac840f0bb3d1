#pragma once
// The About box "Info": its labels, and the backup, restore and reset of the
// program's configuration (the per-user settings file). The backup is a
// plain copy of the settings file under the same name with ".DAT" in place
// of its last four characters, in the same folder.
#include <functional>
#include <string>

namespace kv::commands {

// The backup's name for a settings file name; empty for an empty name.
std::string konfigurationssicherungsname(const std::string& inidatei);

class Tinfo {
 public:
  // Labels filled when the box is shown.
  std::string Caption = "Info";
  std::string version;     // the main window's "Versionsnummer"
  std::string Label4;      // the main window's build label
  std::string subversion;  // product name and version
  bool Wiederherstellenaktiv = false;  // "Konfiguration wiederherstellen"
  std::string Panel1 = " ";            // the address of the link under the mouse

  void FormShow();
  void FormClose();
  // " Konfiguration sichern": copies the settings file to the backup.
  void Button3Click();
  // "Konfiguration wiederherstellen": after the confirmation, the restart,
  // which puts the backup over the settings file once the program closes.
  void Button4Click();
  // "Grundeinstellung ": after the confirmation, the restart, which deletes
  // the settings file once the program closes.
  void Button5Click();
  // "&Hilfe".
  void Button2Click();
};

// The restart the restore and reset end with (the "Reset" command's), with
// `wechsel`, the change of the settings file, run only once the restart's
// close goes on; true when it changed the file.
void konfigurationneustart(std::function<bool()> wechsel);

}  // namespace kv::commands
