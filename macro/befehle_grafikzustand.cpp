#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void grafikzustandbefehleinstallieren() {}

}  // namespace kv::macro
