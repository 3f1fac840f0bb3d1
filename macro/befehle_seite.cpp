#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void seitenbefehleinstallieren() {}

}  // namespace kv::macro
