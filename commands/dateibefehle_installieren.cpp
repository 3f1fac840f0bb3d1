#include "commands/befehle.h"
#include "commands/datei_befehle.h"
#include "commands/hilfe_befehle.h"

namespace kv::commands {

void dateibefehleinstallieren() {
  dateibefehleregistrieren();
  hilfebefehleregistrieren();
}

}  // namespace kv::commands
