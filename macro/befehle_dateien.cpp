#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void dateibefehleinstallieren() {}

}  // namespace kv::macro
