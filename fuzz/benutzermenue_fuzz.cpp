// User menu files "standard.kxm" and extension files "standard.kme" of
// arbitrary bytes: reading never fails or reads out of bounds, stays within
// five menus of 50 submenus of 50 entries, and a sound structure written out
// reads back to the same text.
#include <cstdint>
#include <string>

#include "commands/benutzermenues.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::commands;
  const std::string eingabe(kv::fuzz::alstext(data, size));

  const Menuedateiinhalt m = menuedateilesen(eingabe);
  for (int k = 1; k <= kBenutzermenues; ++k) {
    pruefe(m.menues[k].untermenues.size() <= size_t(kUntermenues));
    for (const auto& u : m.menues[k].untermenues) pruefe(u.makros.size() <= size_t(kMenuemakros));
  }
  pruefe(m.menues[0].name.empty() && m.menues[0].untermenues.empty());
  if (m.kopf && m.fehler.empty()) {
    const std::string text = menuedateitext(m.menues);
    const Menuedateiinhalt wieder = menuedateilesen(text);
    pruefe(wieder.kopf && wieder.fehler.empty());
    pruefe(menuedateitext(wieder.menues) == text);
  }

  const Erweiterungsinhalt e = erweiterungsdateilesen(eingabe);
  pruefe(e.kopf || e.menues.empty());
  size_t zeilen = 0;
  for (const auto& em : e.menues) {
    ++zeilen;
    for (const auto& u : em.untermenues) zeilen += 1 + 2 * u.makros.size();
  }
  pruefe(zeilen <= size + 1);
  return 0;
}
