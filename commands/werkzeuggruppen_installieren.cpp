#include "commands/befehle.h"

namespace kv::commands {

void werkzeuggruppeninstallieren() {}

}  // namespace kv::commands
