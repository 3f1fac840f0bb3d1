#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void textbefehleinstallieren() {}

}  // namespace kv::macro
