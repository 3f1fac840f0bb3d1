#pragma once
// Colour palette files (".kxp"): the 45 colours of the colour bar.
//
// Layout, little-endian: an 8-byte header holding a length-prefixed string
// (length byte 5, "KWPAL", two filler bytes written as 0 and ignored when
// read), one count byte n, then n 32-bit colour values for cells 1..n. The
// writer always writes 45 colours.
//
// A file is taken whole or not at all: a foreign header or a file shorter
// than its count says leaves the palette exactly as it was.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::properties {

constexpr int32_t Palettenzellen = 45;
// Cells [1..45]; index 0 is not used (the layout of Palettenfarben).
using Palette = std::array<int32_t, 46>;

// The colour bar of a new installation: greys, reds, browns and yellows,
// greens, cyans, blues and violets.
Palette standardpalette();

// The bytes of a palette file for cells 1..45.
std::string palettenbytes(const Palette& palette);

struct Palettenergebnis {
  bool gelesen = false;   // the file was taken into the palette
  int32_t farben = 0;     // cells changed (min(count, 45))
  std::string fehler;     // German message for the user; empty when sound
};

// Reads palette bytes into cells 1..min(count, 45); cells above keep their
// colours, bytes after them are ignored. On any fault the palette is unchanged.
Palettenergebnis palettelesen(std::string_view bytes, Palette& palette);

// The same for a file on disk; an unreadable file is a fault as well.
Palettenergebnis paletteladen(const std::string& datei, Palette& palette);
// Writes the file through the safe writer; false on any error, with the
// German message in `fehler`.
bool palettespeichern(const std::string& datei, const Palette& palette, std::string* fehler = nullptr);

}  // namespace kv::properties
