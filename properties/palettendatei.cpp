#include "properties/palettendatei.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/systemtexte.h"
#include "platform/sicherdatei.h"

namespace kv::properties {

namespace {

constexpr char Kennung[] = "KWPAL";
constexpr size_t Kopflaenge = 8;
// More than any palette file can need; a larger file is not a palette.
constexpr std::streamoff Hoechstgroesse = 1 << 20;

std::string fehlertext() {
  return core::Palettenfehlertext.empty() ? std::string("Die gewählte Datei ist keine gültige Farbpalette.")
                                          : core::Palettenfehlertext;
}

int32_t le32(std::string_view b, size_t o) {
  return int32_t(uint32_t(uint8_t(b[o])) | uint32_t(uint8_t(b[o + 1])) << 8 | uint32_t(uint8_t(b[o + 2])) << 16 |
                 uint32_t(uint8_t(b[o + 3])) << 24);
}

}  // namespace

Palette standardpalette() {
  static constexpr uint8_t farben[Palettenzellen][3] = {
      {0, 0, 0},       {64, 64, 64},    {128, 128, 128}, {192, 192, 192}, {255, 255, 255}, {255, 192, 192},
      {255, 128, 128}, {255, 64, 64},   {255, 0, 0},     {192, 0, 0},     {128, 0, 0},     {128, 64, 0},
      {192, 128, 0},   {255, 128, 0},   {255, 192, 0},   {255, 255, 0},   {255, 255, 128}, {255, 255, 192},
      {192, 255, 192}, {128, 255, 128}, {64, 255, 64},   {0, 255, 0},     {0, 192, 0},     {0, 128, 0},
      {0, 128, 64},    {0, 192, 128},   {0, 255, 192},   {0, 255, 255},   {128, 255, 255}, {192, 255, 255},
      {192, 192, 255}, {128, 128, 255}, {64, 64, 255},   {0, 0, 255},     {0, 0, 192},     {0, 0, 128},
      {64, 0, 128},    {128, 0, 192},   {192, 0, 255},   {255, 0, 255},   {255, 64, 255},  {255, 128, 255},
      {255, 192, 255}, {255, 0, 192},   {255, 0, 128}};
  Palette p{};
  for (size_t i = 0; i < size_t(Palettenzellen); ++i)
    p[i + 1] = int32_t(farben[i][0]) | int32_t(farben[i][1]) << 8 | int32_t(farben[i][2]) << 16;
  return p;
}

std::string palettenbytes(const Palette& palette) {
  std::string b;
  b.reserve(Kopflaenge + 1 + 4 * Palettenzellen);
  b.push_back(char(5));
  b.append(Kennung, 5);
  b.append(2, '\0');
  b.push_back(char(Palettenzellen));
  for (int32_t i = 1; i <= Palettenzellen; ++i) {
    const uint32_t c = uint32_t(palette[size_t(i)]);
    for (int k = 0; k < 4; ++k) b.push_back(char((c >> (8 * k)) & 0xFF));
  }
  return b;
}

Palettenergebnis palettelesen(std::string_view bytes, Palette& palette) {
  Palettenergebnis e;
  if (bytes.size() < Kopflaenge + 1 || uint8_t(bytes[0]) != 5 || bytes.substr(1, 5) != Kennung) {
    e.fehler = fehlertext();
    return e;
  }
  const size_t n = std::min<size_t>(uint8_t(bytes[Kopflaenge]), size_t(Palettenzellen));
  if (bytes.size() < Kopflaenge + 1 + 4 * n) {
    e.fehler = fehlertext();
    return e;
  }
  for (size_t i = 0; i < n; ++i) palette[i + 1] = le32(bytes, Kopflaenge + 1 + 4 * i);
  e.gelesen = true;
  e.farben = int32_t(n);
  return e;
}

Palettenergebnis paletteladen(const std::string& datei, Palette& palette) {
  std::ifstream in(datei, std::ios::binary);
  std::string bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff groesse = in.tellg();
    in.seekg(0);
    if (groesse >= 0 && groesse <= Hoechstgroesse) {
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad()) bytes.clear();
    }
  }
  return palettelesen(bytes, palette);
}

bool palettespeichern(const std::string& datei, const Palette& palette, std::string* fehler) {
  return platform::dateisicherschreiben(datei, palettenbytes(palette), fehler);
}

}  // namespace kv::properties
