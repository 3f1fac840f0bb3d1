#pragma once
// A count with its noun as a message says it: "1 Objekt", "0 Objekte",
// "2 Objekte". A count of one takes the singular, any other the plural.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::platform {

inline bool einzahl(int64_t anzahl) { return anzahl == 1; }

inline std::string anzahltext(int64_t anzahl, std::string_view einzeln, std::string_view mehrere) {
  return std::to_string(anzahl) + " " + std::string(einzahl(anzahl) ? einzeln : mehrere);
}

}  // namespace kv::platform
