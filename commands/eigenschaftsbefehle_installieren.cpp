#include "commands/befehle.h"
#include "commands/farben.h"
#include "commands/verlauf.h"
#include "commands/zeiger.h"
#include "commands/zwischenablage.h"

namespace kv::commands {

void eigenschaftsbefehleinstallieren() {
  farbbefehleinstallieren();
  verlaufsbefehleinstallieren();
  zwischenablagebefehleinstallieren();
  zeigerbefehleinstallieren();
}

}  // namespace kv::commands
