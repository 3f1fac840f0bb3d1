#include "commands/befehle.h"

namespace kv::commands {

void bitmapbefehleinstallieren() {}

}  // namespace kv::commands
