#include "commands/befehle.h"

namespace kv::commands {

void dateibefehleinstallieren() {}

}  // namespace kv::commands
