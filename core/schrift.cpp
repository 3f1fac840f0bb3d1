#include "core/schrift.h"

#include "core/global.h"

namespace kv::core {

namespace {

// The face name field holds 31 characters and the terminating zero; a longer
// name is cut (at a character boundary).
std::string schriftnamekuerzen(const std::string& name) {
  constexpr size_t Hoechstlaenge = 31;
  if (name.size() <= Hoechstlaenge) return name;
  size_t ende = Hoechstlaenge;
  while (ende > 0 && (static_cast<unsigned char>(name[ende]) & 0xC0) == 0x80) --ende;
  return name.substr(0, ende);
}

}  // namespace

void logfontfuellen(int32_t hoehe, int32_t breite, int32_t escapement, uint8_t fett, uint8_t kursiv,
                    uint8_t unterstrichen, uint8_t durchgestrichen, const std::string& schriftname) {
  platform::LogFont& s = global::Schriftdaten;
  s = platform::LogFont{};
  s.lfHeight = -hoehe;
  s.lfWidth = breite;
  s.lfWeight = fett == 1 ? platform::FW_BOLD : platform::FW_NORMAL;
  if (kursiv == 1) s.lfItalic = 1;
  if (unterstrichen == 1) s.lfUnderline = 1;
  if (durchgestrichen == 1) s.lfStrikeOut = 1;
  s.lfOutPrecision = 0;
  s.lfClipPrecision = 2;
  s.lfQuality = 2;
  s.lfPitchAndFamily = 2;
  s.lfCharSet = 0;
  s.lfFaceName = schriftnamekuerzen(schriftname);
  s.lfEscapement = escapement;
  s.lfOrientation = escapement;
  global::Beschaeftigt = 0;
}

}  // namespace kv::core
