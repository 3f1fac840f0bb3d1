#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void pfadbefehleinstallieren() {}

}  // namespace kv::macro
