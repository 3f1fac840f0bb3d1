// Stand-in until area measuring and adding dimensions are built.
#include "tools/messfunktionen.h"

namespace kv::tools {

void flaechenmessen_klick(int, int32_t, int32_t) {}
void flaechenmessen_bewegung(int, int32_t, int32_t) {}
void flaechenmessen_gummiband(int) {}
void masseaddieren_klick(int, int32_t, int32_t) {}
void masseaddieren_bewegung(int, int32_t, int32_t) {}
void masseaddieren_gummiband(int) {}

}  // namespace kv::tools
