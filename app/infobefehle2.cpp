#include "app/infobefehle2.h"

#include "edit/ausrichten.h"
#include "edit/loeschen.h"
#include "properties/info/infodienste2.h"

namespace kv::app {

void infobearbeitung2installieren() {
  auto& b = properties::infobearbeitung2();
  b.polygoninlinienzerlegen = [](int32_t i) { edit::polygoninlinienzerlegen(i); };
  b.markierteloeschen = [] { edit::markierteloeschen(); };
}

}  // namespace kv::app
