#include "macro/quelltext.h"

namespace kv::macro {

void checksource(bool, bool) {}
void autosave() {}

}  // namespace kv::macro
