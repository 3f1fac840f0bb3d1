#pragma once
// Writing a file safely: into a temporary file beside it that goes to the
// disk and then takes its name, so that a failed write leaves the file that
// was there as it was, and says in German why it could not be written.
#include <string>
#include <string_view>

namespace kv::platform {

// Writes `daten` to `datei` safely: into a temporary file in the same folder
// that is written to the disk and then renamed over the target, so a failed
// save leaves the old file as it was. A symbolic link is followed (the file it
// names is replaced, the link stays); a read-only file is refused; the
// replaced file keeps its mode; temporary files of the same name that broken
// off saves left behind are removed. False (with `fehler` set to a German
// message, which names a full disk as such) on failure.
bool dateisicherschreiben(const std::string& datei, std::string_view daten, std::string* fehler = nullptr);

// The same written piece by piece: the temporary file is opened at once,
// takes the bytes as they come and replaces the target on `abschliessen`.
// Dropped unfinished, it leaves the target as it was and removes the
// temporary file. Each temporary file has a name of its own that marks it as
// the writer's ("<name>.kartevo-<process id>-", twelve random letters and
// digits, ".tmp"; created exclusively) and is locked while it is written, so
// that the removal of leftovers (at each open) takes only those of killed
// writers, never a user's file nor a running save's.
class Sicherdatei {
 public:
  explicit Sicherdatei(const std::string& datei);
  ~Sicherdatei();
  Sicherdatei(const Sicherdatei&) = delete;
  Sicherdatei& operator=(const Sicherdatei&) = delete;

  // False once something failed (the target refused, the disk full); the
  // German message says why. Later writes do nothing then.
  bool gut() const { return fehler_.empty(); }
  const std::string& fehler() const { return fehler_; }
  void schreiben(std::string_view daten);
  // Puts the data on the disk and renames the temporary file over the
  // target; false (with fehler()) when that failed.
  bool abschliessen();

 private:
  void abbrechen(int fehlernummer);
  std::string datei_;
  std::string ziel_;  // the file the name stands for (links followed)
  std::string ordner_;  // and its folder
  std::string temp_;
  std::string fehler_;
  int fd_ = -1;
  bool vorhanden_ = false;
  unsigned modus_ = 0;
};

// A new temporary file beside `ziel` (the file itself, links already
// followed) with a name of the safe writer's own form, created exclusively
// and locked, open for writing: its descriptor and, in `name`, its name; -1
// with errno set when none could be made. The lock goes with the last
// descriptor of the file, so a writer keeps one until its rename. For writers
// that replace a file as a whole but need not wait for the disk (the settings
// file, written key by key); their leftovers go by the same rule.
int tempdateianlegen(const std::string& ziel, std::string& name);

// Why the system refused (an errno value), as a German sentence whatever the
// system's locale.
std::string fehlergrund(int fehlernummer);

// The removal of leftovers on its own: the temporary files of saves of
// `datei` that were broken off (the program killed, the machine off): names
// of the writer's own form whose process is gone and that no save holds.
// Files of any other name stay, also those older versions named
// "<name>.tmp<number>" or "<name>.tmp-…" (a user may have named his so).
void liegengebliebenetempentfernen(const std::string& datei);

}  // namespace kv::platform
