#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void steuerbefehleinstallieren() {}

}  // namespace kv::macro
