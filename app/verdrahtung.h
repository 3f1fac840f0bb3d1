#pragma once
// The wiring check: after the program's start-up every hook that a lower
// folder owns is filled, or listed here as deliberately empty with the
// reason. A test runs the check after the real start-up; a start of the
// program with KARTEVO_VERDRAHTUNG=1 prints it.
#include <functional>
#include <string>
#include <vector>

namespace kv::app {

struct Haken {
  const char* tabelle;  // the table's type, or the header of a single hook
  const char* name;
  bool gefuellt;
};

// Every hook with its state now. The list reaches into every folder, so it
// lives at the top (commands/verdrahtung_liste.cpp, made by
// scripts/verdrahtungsliste), which installs it here at start-up.
inline std::function<std::vector<Haken>()> hakenlesen;
inline std::vector<Haken> allehaken() { return hakenlesen ? hakenlesen() : std::vector<Haken>{}; }

struct Leererhaken {
  const char* tabelle;
  const char* name;
  const char* grund;
};

// The hooks left empty on purpose after start-up.
const std::vector<Leererhaken>& absichtlichleerehaken();

// The hooks whose filling is still to be built: the check names them but
// lets them pass, so that a new gap shows and an old one is not forgotten.
const std::vector<Leererhaken>& offenehaken();
// The same for buttons and menu entries ("Knopf Name", "Menü Name").
const std::vector<std::string>& offeneknoepfe();

// One line per fault: a hook still empty and not listed, a listed hook that
// is filled after all, a listed hook that no longer exists.
std::vector<std::string> verdrahtungsfehler(const std::vector<Haken>& haken);
// One line per visible button or menu entry without a handler that is not
// listed as open, and per listed one that has a handler now.
std::vector<std::string> knopffehler(const std::vector<std::string>& ohnebefehl);

}  // namespace kv::app
