#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"

namespace kv::macro {

void textausgabebefehleinstallieren() {}

}  // namespace kv::macro
