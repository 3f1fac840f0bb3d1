#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void abfragebefehleinstallieren() {}

}  // namespace kv::macro
