#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void rechenbefehleinstallieren() {}

}  // namespace kv::macro
