#include "macro/makrolauf.h"

namespace kv::macro {

void makrolaufstarten(Startquelle) {}
void interpreter() {}

}  // namespace kv::macro
