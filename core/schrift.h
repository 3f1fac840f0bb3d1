#pragma once
// The shared font description for rotated texts.
#include <cstdint>
#include <string>

namespace kv::core {

// Fills global::Schriftdaten completely: height stored negated (character
// height), weight 700 when bold is 1 else 400, italic/underline/strike-out set
// only when their flag is 1, escapement and orientation in tenths of a degree
// counterclockwise. Clears global::Beschaeftigt.
void logfontfuellen(int32_t hoehe, int32_t breite, int32_t escapement, uint8_t fett, uint8_t kursiv,
                    uint8_t unterstrichen, uint8_t durchgestrichen, const std::string& schriftname);

}  // namespace kv::core
