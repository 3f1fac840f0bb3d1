#pragma once
// The ImageMagick reader behind bilddekodieren (PSD, PCD, PCX).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/bilddateien.h"

namespace kv::platform {

// False with a German message for damaged bytes, a picture over the limits or
// a kind other than PSD, PCD and PCX.
// Whether the installed library has a reader for that kind (builds of it may
// leave some out).
bool magicklesbar(Bildart art);
bool magickdekodieren(Bildart art, const uint8_t* daten, size_t groesse, Image& ergebnis, std::string& fehler);

}  // namespace kv::platform
