#include "commands/befehle.h"
#include "commands/datei_befehle.h"
#include "commands/hilfe_befehle.h"
#include "commands/info_form.h"

namespace kv::commands {

void dateibefehleinstallieren() {
  dateibefehleregistrieren();
  hilfebefehleregistrieren();
  infoformulareinstallieren();
}

}  // namespace kv::commands
