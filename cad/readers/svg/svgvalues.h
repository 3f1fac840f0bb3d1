#pragma once
// The small routines with which the SVG reader reads values: colours with
// the named-colour table, attribute codes, XML entities, value lists,
// numbers, lengths with their units and transform lists.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// Colour markers of the SVG reader.
inline constexpr int32_t svgColorNone = 0x1FFFFFFF;
inline constexpr int32_t svgColorByBlock = 0x3FFFFFFF;
// A fill or stroke of "currentColor": the element's "color" property,
// taken where the element is drawn.
inline constexpr int32_t svgColorCurrent = 0x2FFFFFFF;

// Attribute codes of the attribute-name table (0: no attribute).
enum : int {
  saCX = 1, saCY, saR, saRX, saRY, saStyle, saX1, saY1, saX2, saY2, saX, saY, saDX, saDY, saPoints, saWidth,
  saHeight, saD, saPathLength, saId, saHref, saTransform, saViewBox, saPreserveAspectRatio, saClass, saClipPath,
  saStroke, saStrokeWidth, saStrokeLineCap, saStrokeLineJoin, saStrokeMiterLimit, saStrokeDashArray,
  saStrokeDashOffset, saStrokeOpacity, saVectorEffect, saFill, saFillOpacity, saFillRule, saGradientUnits,
  saGradientTransform, saSpreadMethod, saFX, saFY, saStopColor, saStopOpacity, saOffset, saPatternUnits,
  saPatternContentUnits, saFont, saFontFamily, saFontStyle, saFontWeight, saFontSize, saFontVariant,
  saFontStretch, saTextAnchor, saTextDecoration, saDisplay, saVisibility, saOpacity, saColor,
};

// A hexadecimal colour that is not one ("#12345z"): ends the load.
class EsvgConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The Windows colour value (red in the low byte) of an SVG colour; 0 (black)
// when the text gives none, 0x1FFFFFFF for "none".
int32_t ParseSVGColor(std::string_view Text);
// 0xRRGGBB of a colour name (a leading "cl" is dropped); 0 when unknown.
int32_t SVGColorByName(std::string_view Name);
// "#rgb" widened to "#rrggbb", then HexStrToInt.
int32_t HexColorToInt(std::string_view Text);
// 0 below two characters; raises EsvgConvertError for a text that is not
// hexadecimal.
int32_t HexStrToInt(std::string_view Text);
// rgb(r, g, b) as 0xRRGGBB, each component kept in 8 bits.
int32_t RGBFunctionToColor(std::string_view Text);

// The code of an attribute name, any case; 0 when unknown.
int GetSVGAttribCode(std::string_view Name);
// The lower-case name of a code; empty outside 1..60.
std::string_view SVGAttribName(int Code);

// Entities to characters (Decode) or back, pair by pair in table order.
std::string ReplaceXMLEntities(std::string_view Text, bool Decode);

// Splits at the separator when the text holds it; else at spaces when the
// separator is a comma or the text has no comma, else at commas. Pieces of a
// split at spaces are trimmed and empty ones dropped.
std::vector<std::string> SplitSVGList(std::string_view Text, char Separator);

// One family of a font-family value.
struct TsvgFamilyName {
  std::string Name;
  bool Generic = false;  // serif, sans-serif, monospace, cursive or fantasy
};

// The families of a font-family value in their order: its entities
// replaced, split at the commas outside quotes, each trimmed and without the
// quotes around it; empty ones dropped. A name of several words stays whole.
std::vector<TsvgFamilyName> SVGFontFamilies(std::string_view Value);

// The text without leading and trailing blanks and control characters.
std::string_view SvgTrimmed(std::string_view S);
std::string SvgTrim(std::string_view S);
std::string SvgLower(std::string_view S);

// The leading numeric part of a value (digits, one sign, one point and an
// exponent); 0 when there is none.
double SVGNumber(std::string_view Value);

// Unit codes: 0 none, 1 per cent, 2 px, 3 mm, 4 cm, 5 m, 6 in, 7 pt, 8 pc, 9 em.
int SVGUnitOf(std::string_view Value);

// What a length is measured against: the viewport for per cent and the
// inherited font size for em.
struct TsvgLengthContext {
  double ViewportWidth = 1024;
  double ViewportHeight = 768;
  double FontSize = 12;
};
// Axis 0 width, 1 height, any other the diagonal.
double SVGUnitFactor(int Unit, int Axis, const TsvgLengthContext& Context);
double ConvertLength(std::string_view Value, int Axis, const TsvgLengthContext& Context);

// The matrix of a transform list (right to left as SVG applies it); items
// that are unknown or have the wrong number of values are skipped.
TFMatrix ParseTransformList(std::string_view Text);
bool IsIdentityMatrix(const TFMatrix& M);
// A applied first, then B.
TFMatrix SvgMultiply(const TFMatrix& A, const TFMatrix& B);
TFPoint SvgTransform(const TFPoint& P, const TFMatrix& M);

// The definition id of a url(#id) reference; empty when there is none.
std::string SVGUrlId(std::string_view Value);

}  // namespace kv::cad
