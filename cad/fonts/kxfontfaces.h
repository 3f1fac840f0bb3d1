#pragma once
// The font files behind the CAD fonts: a font description is resolved to an
// installed face (with the window system's face names mapped to their
// metric-compatible families, and a standard family in place of a missing
// one) and the face is opened once with FreeType. Values are in font units;
// Scale turns them into pixels of a font whose cell height is the given
// height, the way the window system sizes a font of positive height.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/fontprovider.h"
#include "platform/logfont.h"

namespace kv::cad::fontfaces {

struct TkxFaceInfo {
  bool Valid = false;
  double UnitsPerEm = 2048;
  int32_t WinAscent = 0, WinDescent = 0;      // cell above and below the base line
  int32_t TypoAscent = 0, TypoDescent = 0;    // outline metrics (descent negative)
  std::array<uint8_t, 10> Panose{};
  std::string Family;
  std::string Path;
  int32_t FaceIndex = 0;
};

// Opens the face of a description (nullptr-like: Valid false when no font at all).
// Each call names the face by an id valid for the process.
int32_t FaceFor(const platform::LogFont& Font);
TkxFaceInfo FaceInfo(int32_t Face);
// Scale of font units into pixels of a font of the given cell height.
double CellScale(int32_t Face, double Height);
// True when the face maps the character to a glyph of its own.
bool HasCharacter(int32_t Face, uint32_t Code);
// The character's outline in font units, Y up (Move/Line/Quad/Cubic/Close ops)
// and its advance; false when the face has no glyph for it (the advance of
// the missing glyph is still given).
// Average character width of the face per unit of cell height (the window
// system's average width of a font of that height); 0 without a face.
double AverageWidthRatio(const platform::LogFont& Font);
bool CharacterOutline(int32_t Face, uint32_t Code, platform::GlyphOutline& Out, double& Advance);

}  // namespace kv::cad::fontfaces
