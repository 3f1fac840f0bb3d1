#include "core/textzuzahl.h"

#include "core/zahlformat.h"

namespace kv::core {

double textzuzahl(const std::string& text) {
  // The user's separator as the general format writes it.
  const std::string probe = core::zahlallgemein(9.9, 15, 0);
  const char trenner = probe.find(',') != std::string::npos ? ',' : '.';
  const char fremd = trenner == ',' ? '.' : ',';
  std::string t = text;
  if (auto p = t.find(fremd); p != std::string::npos) t[p] = trenner;
  if (t.empty()) return 0;
  return core::standardzahl(t);
}

}  // namespace kv::core
