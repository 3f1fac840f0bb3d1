#include "commands/ansicht_befehle.h"
#include "commands/befehle.h"
#include "commands/fangen_befehle.h"

namespace kv::commands {

void ansichtsbefehleinstallieren() {
  ansichtsbefehleregistrieren();
  fangbefehleregistrieren();
}

}  // namespace kv::commands
