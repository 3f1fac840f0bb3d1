#pragma once
// What dimension styles, dimensions, leaders and the arrow-block generator
// share: the arrow kinds with the names of their standard blocks, the record
// of dimension variables (a drawing keeps its defaults in its header values)
// and the numbers by which an overrides object marks a variable as its own.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

// Arrow kinds; each but "none" and the user arrow stands for a standard
// block named in ArrowBlockNames.
enum TkxArrowKind : uint8_t {
  akNone = 0,
  akClosedFilled = 1,
  akClosedBlank = 2,
  akClosed = 3,
  akDot = 4,
  akArchTick = 5,
  akOblique = 6,
  akOpen = 7,
  akOrigin = 8,
  akOrigin2 = 9,
  akOpen90 = 10,
  akOpen30 = 11,
  akDotSmall = 12,
  akDotBlank = 13,
  akSmall = 14,
  akBoxBlank = 15,
  akBoxFilled = 16,
  akDatumBlank = 17,
  akDatumFilled = 18,
  akIntegral = 19,
  akUserArrow = 20,  // a block of any other name
  akNoArrow = 21,    // the block "_NONE"
};
inline constexpr int32_t ArrowKindCount = 22;

// "_CLOSEDFILLED" for kind 1 and so on; empty for kind 0 and for a number
// that is no arrow kind.
inline std::string_view StandardArrowBlockName(int32_t Kind) {
  return Kind >= 0 && Kind < ArrowKindCount ? ArrowBlockNames[std::size_t(Kind)] : std::string_view();
}

// The dimension variables of a style (DXF group codes of the DIMSTYLE entry
// in brackets). Copied as a whole, strings included.
struct TkxDimStyle {
  double Spare1 = 0.0;
  double Spare2 = 1.0;
  std::string SpareText1;
  double ArrowSize = 0.18;                        // DIMASZ (41)
  uint8_t SeparateArrows = 0;                     // DIMSAH (173)
  std::array<uint8_t, 4> ArrowTypes{1, 1, 1, 1};  // arrow kinds of the slots 1..4
  double CenterMarkSize = 0.09;                   // DIMCEN (141)
  TkxColorCAD DimLineColor{0, 0};                 // DIMCLRD (176)
  TkxColorCAD ExtLineColor{0, 0};                 // DIMCLRE (177)
  TkxColorCAD TextColor{0, 0};                    // DIMCLRT (178)
  uint8_t SuppressDimLine1 = 0;                   // DIMSD1 (281)
  uint8_t SuppressDimLine2 = 0;                   // DIMSD2 (282)
  uint8_t SuppressExtLine1 = 0;                   // DIMSE1 (75)
  uint8_t SuppressExtLine2 = 0;                   // DIMSE2 (76)
  int32_t DecimalPlaces = 4;                      // DIMDEC (271)
  double ExtLineExtension = 0.18;                 // DIMEXE (44)
  double ExtLineOffset = 0.0625;                  // DIMEXO (42)
  double TextGap = 0.0625;                        // DIMGAP (147)
  double LinearScale = 1.0;                       // DIMLFAC (144)
  double DimLineWeight = -1.0;                    // DIMLWD (371), millimetres
  double ExtLineWeight = -1.0;                    // DIMLWE (372), millimetres
  std::string SpareText2;
  double Scale = 1.0;                             // DIMSCALE (40)
  int32_t TextAbove = 0;                          // DIMTAD (77)
  uint8_t TextInsideHorizontal = 1;               // DIMTIH (73)
  int32_t TextInside = 0;                         // DIMTIX (174)
  uint8_t TextOutsideHorizontal = 1;              // DIMTOH (74)
  double TextHeight = 0.18;                       // DIMTXT (140)
};

// The numbers of the dimension variables: an overrides object sets bit n of
// its mask for each variable it holds itself. An arrow slot's number covers
// both its block and its arrow kind. 27 and 28 stand for no variable.
enum : int32_t {
  dvArrowSize = 0,          // DIMASZ
  dvArrowSlot1 = 1,         // DIMBLK
  dvArrowSlot2 = 2,         // DIMBLK1
  dvArrowSlot3 = 3,         // DIMBLK2
  dvArrowSlot4 = 4,         // DIMLDRBLK
  dvSuppressDimLine1 = 5,   // DIMSD1
  dvSuppressDimLine2 = 6,   // DIMSD2
  dvSuppressExtLine1 = 7,   // DIMSE1
  dvSuppressExtLine2 = 8,   // DIMSE2
  dvDimLineColor = 9,       // DIMCLRD
  dvExtLineColor = 10,      // DIMCLRE
  dvTextColor = 11,         // DIMCLRT
  dvDimLineWeight = 12,     // DIMLWD
  dvExtLineWeight = 13,     // DIMLWE
  dvTextInside = 14,        // DIMTIX
  dvLinearScale = 15,       // DIMLFAC
  dvDecimalPlaces = 16,     // DIMDEC
  dvTextHeight = 17,        // DIMTXT
  dvTextAbove = 18,         // DIMTAD
  dvCenterMarkSize = 19,    // DIMCEN
  dvTextStyle = 20,         // DIMTXSTY
  dvTextGap = 21,           // DIMGAP
  dvExtLineExtension = 22,  // DIMEXE
  dvExtLineOffset = 23,     // DIMEXO
  dvTextInsideHorizontal = 24,   // DIMTIH
  dvTextOutsideHorizontal = 25,  // DIMTOH
  dvScale = 26,             // DIMSCALE
  dvSeparateArrows = 29,    // DIMSAH
};

}  // namespace kv::cad
