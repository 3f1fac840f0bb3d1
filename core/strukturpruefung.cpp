#include "core/notsicherung.h"

namespace kv::core {

void notsicherung() {}

}  // namespace kv::core
