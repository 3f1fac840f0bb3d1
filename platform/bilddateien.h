#pragma once
// Picture files read into 24-bit images: BMP and PNG through Qt's readers,
// JPEG through libjpeg, GIF through giflib, TIFF through libtiff and PSD,
// PCD and PCX through ImageMagick. Every reader looks at the picture's
// stated size before it allocates anything and refuses pictures above
// Bildpixelgrenze; damaged or truncated bytes give a German message, never a
// crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::platform {

enum class Bildart : uint8_t { unbekannt, BMP, GIF, JPEG, PCD, PCX, PNG, PSD, TIFF };

// Limits of a picture read from a file: at most this many pixels and at most
// Bildseitengrenze pixels along either side.
constexpr int64_t Bildpixelgrenze = 100'000'000;
constexpr int32_t Bildseitengrenze = 65535;

// The messages of the readers.
inline constexpr const char* Bildzugross = "Das Bild ist zu groß für den verfügbaren Speicher.";
inline constexpr const char* Bildbeschaedigt = "Die Bilddatei ist beschädigt oder unvollständig.";
inline constexpr const char* Bildformatunbekannt = "Das Bildformat wird nicht unterstützt.";
inline constexpr const char* Bildnichtlesbar = "Die Bilddatei kann nicht gelesen werden.";
inline constexpr const char* Bildformatfehlt = "Für dieses Bildformat ist in dieser Installation kein Leseprogramm vorhanden.";

struct Bilddatei {
  Image bild;
  // Opacity of each pixel (255 opaque, 0 fully transparent), rows top first,
  // width × height bytes; empty when the file carries no alpha channel.
  std::vector<uint8_t> alpha;
  // Horizontal resolution in pixels per metre as a BMP file states it in its
  // header; 0 when the file gives none (the other formats always give 0).
  int32_t pixelprometer = 0;
};

// The kind of a file by its extension (case does not matter): ".bmp", ".gif",
// ".jpg", ".jpeg", ".pcd", ".pcx", ".png", ".psd", ".tif", ".tiff".
Bildart bildartausname(const std::string& datei);

// Whether pictures of that kind can be read here (PSD, PCD and PCX need the
// matching reader of the installed ImageMagick).
bool bildartlesbar(Bildart art);

// Decodes the bytes as a picture of that kind into `ergebnis`; false with a
// German message in `fehler` (ergebnis is then empty).
bool bilddekodieren(Bildart art, const uint8_t* daten, size_t groesse, Bilddatei& ergebnis, std::string& fehler);

// Reads the file and decodes it by its extension.
bool bilddateilesen(const std::string& datei, Bilddatei& ergebnis, std::string& fehler);

// The alpha channel as a grey picture of the same size (grey value = opacity);
// a fully opaque (white) picture when the file has no alpha channel.
Image maskenbild(const Bilddatei& datei);

}  // namespace kv::platform
