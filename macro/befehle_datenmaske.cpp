#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void datenmaskenbefehleinstallieren() {}

}  // namespace kv::macro
