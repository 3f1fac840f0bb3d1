#include "commands/befehle.h"

namespace kv::commands {

void eigenschaftsbefehleinstallieren() {}

}  // namespace kv::commands
