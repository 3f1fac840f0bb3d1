#include "commands/befehle.h"
#include "commands/farben.h"
#include "commands/verlauf.h"

namespace kv::commands {

void eigenschaftsbefehleinstallieren() {
  farbbefehleinstallieren();
  verlaufsbefehleinstallieren();
}

}  // namespace kv::commands
