// Stand-in until dragging and handle scaling are built.
#include "tools/pfeilziehen.h"

namespace kv::tools {

void ziehenbewegung(int32_t, int32_t) {}
void ziehenklick(int32_t, int32_t) {}
void ziehengummiband() {}

}  // namespace kv::tools
