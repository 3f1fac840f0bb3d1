#include "commands/befehle.h"

namespace kv::commands {

void makrobefehleinstallieren() {}

}  // namespace kv::commands
