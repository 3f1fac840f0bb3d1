#pragma once
// Tables of the single-byte code pages other than Windows-1252.

namespace kv::platform::detail {

extern const char32_t oben437[128];
extern const char32_t oben850[128];
extern const char32_t oben852[128];
extern const char32_t oben866[128];
extern const char32_t oben1250[128];
extern const char32_t oben1251[128];
extern const char32_t oben1253[128];
extern const char32_t oben1254[128];
extern const char32_t oben1255[128];
extern const char32_t oben1256[128];
extern const char32_t oben1257[128];
extern const char32_t oben1258[128];

}  // namespace kv::platform::detail
