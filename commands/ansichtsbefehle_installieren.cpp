#include "commands/befehle.h"

namespace kv::commands {

void ansichtsbefehleinstallieren() {}

}  // namespace kv::commands
