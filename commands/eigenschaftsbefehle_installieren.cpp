#include "commands/befehle.h"
#include "commands/farben.h"
#include "commands/farbleiste.h"
#include "commands/fuellung.h"
#include "commands/stifte.h"
#include "commands/verlauf.h"
#include "commands/zeiger.h"
#include "commands/zwischenablage.h"

namespace kv::commands {

void eigenschaftsbefehleinstallieren() {
  farbbefehleinstallieren();
  verlaufsbefehleinstallieren();
  zwischenablagebefehleinstallieren();
  zeigerbefehleinstallieren();
  stiftbefehleinstallieren();
  fuellungsbefehleinstallieren();
  farbleisteinstallieren();
}

}  // namespace kv::commands
