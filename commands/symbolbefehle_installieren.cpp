#include "commands/befehle.h"

namespace kv::commands {

void symbolbefehleinstallieren() {}

}  // namespace kv::commands
