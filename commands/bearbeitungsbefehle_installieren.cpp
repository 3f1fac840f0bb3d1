#include "commands/befehle.h"

namespace kv::commands {

void bearbeitungsbefehleinstallieren() {}

}  // namespace kv::commands
