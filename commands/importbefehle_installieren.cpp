#include "commands/befehle.h"

namespace kv::commands {

void importbefehleinstallieren() {}

}  // namespace kv::commands
