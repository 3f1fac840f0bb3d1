// The beam file on arbitrary bytes: it reads or names the field that does
// not convert; what it reads either gives an outline of finite points with
// bounded arcs or is refused with a reason.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzpruefung.h"
#include "import/binder.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  import::Binderdaten d;
  std::string fehler;
  if (!import::binderdateilesen(kv::fuzz::alstext(data, size), d, fehler)) {
    pruefe(!fehler.empty());
    return 0;
  }
  import::Binderumriss u;
  if (!import::binderumriss(import::bindermasse(d), u, fehler)) {
    pruefe(!fehler.empty());
    pruefe(u.punkte.empty());
    return 0;
  }
  pruefe(u.punkte.size() >= 4 && u.punkte.size() < 2000);
  for (const auto& p : u.punkte) pruefe(std::isfinite(p.x) && std::isfinite(p.y));
  return 0;
}
