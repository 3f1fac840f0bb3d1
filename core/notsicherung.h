#pragma once
// The last resort after a failed allocation or a damaged store: saves the
// drawing as "Notsicherung.kxz" next to the current drawing and closes the program.

namespace kv::core {

void notsicherung();

}  // namespace kv::core
