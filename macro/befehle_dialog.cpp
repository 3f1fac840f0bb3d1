#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void dialogbefehleinstallieren() {}

}  // namespace kv::macro
