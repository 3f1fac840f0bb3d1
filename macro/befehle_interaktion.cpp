#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void interaktionsbefehleinstallieren() {}

}  // namespace kv::macro
