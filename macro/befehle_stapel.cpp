#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void stapelbefehleinstallieren() {}

}  // namespace kv::macro
