#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void laufbefehleinstallieren() {}

}  // namespace kv::macro
