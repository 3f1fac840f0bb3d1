#include "tools/zeichenfunktionen.h"

namespace kv::tools {

void zeichnen_klick1(int32_t, int32_t) {}
void zeichnen_klick2(int32_t, int32_t) {}
void zeichnen_klick3(int32_t, int32_t) {}
void zeichnen_klick4(int32_t, int32_t) {}
void zeichnen_bewegung1(int32_t, int32_t) {}
void zeichnen_abbruch() {}
void zeichnen_clr() {}
Einheiteneintraege zeichnen_eintraege() { return {}; }

}  // namespace kv::tools
