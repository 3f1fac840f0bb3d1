// Stand-in until the previews of the open-figure unit are built.
#include "tools/zeichenfunktionen.h"

namespace kv::tools {

void zeichnen_bewegung2(int32_t, int32_t) {}
void zeichnen_bewegung3(int32_t, int32_t) {}
void zeichnen_bewegung4(int32_t, int32_t) {}
void zeichnen_gummiband1() {}
void zeichnen_gummiband2() {}
void zeichnen_gummiband3() {}
void zeichnen_gummiband4() {}

}  // namespace kv::tools
