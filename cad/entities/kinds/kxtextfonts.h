#pragma once
// What text styles and texts ask of the font side: the installed-font table,
// TrueType glyph measures and the shape fonts. The entity model reaches the
// fonts only through this interface; by default the font library answers it
// (installed fonts through fontconfig and FreeType, shape fonts from the
// drawing's shape-font list), and tests may install their own (UseTextFonts).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/fonts/kxfonttable.h"

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFStyle;
struct TkxTextStyle;  // a shape-font text style record, kept by the font side

// One point of a shape-font outline: a pen-down point with a bulge (0 for a
// straight step) or a pen-up move.
struct TkxOutlinePoint {
  double X = 0, Y = 0;
  double Bulge = 0;
  bool PenDown = false;
};

// The metrics of a shape-font text: [0] reference height (0: nothing could be
// measured), [2] advance, [4] left, [5] bottom, [6] right, [7] top of the ink
// box, all in glyph units; [1], [3] and [8] travel on to MText pieces.
using TkxShapeMetrics = std::array<double, 11>;

// How a shape-font text is asked for: by the style's shape-font record, by a
// font file, or by the style's name (the first one given wins).
struct TkxShapeTextQuery {
  const TkxTextStyle* TextStyle = nullptr;
  std::string FontFile;
  std::string StyleName;
  std::string Text;      // UTF-8, drawn through the font's single-byte codes
  std::string WideText;  // UTF-8, drawn by code point; taken when not empty
  uint8_t FontStyle = 0;
  bool Backward = false;
  int32_t CodePage = 0;
};

// A TrueType text measured at the glyph cache's reference height (5472 font
// units): the size factor of the face and the ink box of the string in those
// units (Y up), empty when the string has no glyphs.
struct TkxGlyphMeasure {
  double SizeFactor = 1;
  TFRect Box = EmptyFRect;
  // The face's ascent and descent in the same units (0 when unknown).
  double Ascent = 0, Descent = 0;
};

inline constexpr double kxGlyphReferenceHeight = 5472;

class IkxTextFonts {
 public:
  virtual ~IkxTextFonts() = default;

  // ---- installed-font table ----
  // The face name of an installed font file ("" when unknown); may carry a
  // " Bold"/" Italic" suffix.
  virtual std::string FaceOfFile(std::string_view FileName) = 0;
  // The file of a face ("" when the face is not installed).
  virtual std::string FileOfFace(std::string_view FaceName) = 0;
  // 1 a TrueType face, -1 not listed, 0 listed but of another kind.
  virtual int32_t IsInstalledTrueTypeFace(std::string_view FaceName) = 0;
  // True unless the face is one of the installed TrueType kinds.
  virtual bool NeedsFontSubstitute(std::string_view FaceName) = 0;
  virtual bool HasGlyph(std::string_view FaceName, uint8_t Style, char32_t C) = 0;

  // ---- TrueType glyphs ----
  // False when the face cannot be measured at all.
  virtual bool MeasureGlyphs(std::string_view FaceName, uint8_t Style, std::string_view Text,
                             TkxGlyphMeasure& Result) = 0;

  // ---- shape fonts (through the drawing's shape-font list) ----
  virtual const TkxTextStyle* CreateShapeTextStyle(TkxDXFConverter& Converter, std::string_view StyleName,
                                                   std::string_view PrimaryFont, double WidthFactor,
                                                   double ObliqueAngle, bool Backward, bool UpsideDown,
                                                   bool Vertical, std::string_view BigFont) = 0;
  virtual bool IsUnicodeShapeFont(TkxDXFConverter& Converter, const TkxTextStyle* Style,
                                  std::string_view FontFile) = 0;
  // Fills Metrics; false (Metrics[0] = 0) when nothing could be measured.
  virtual bool MeasureShapeText(TkxDXFConverter& Converter, const TkxShapeTextQuery& Query,
                                TkxShapeMetrics& Metrics) = 0;
  // Appends the outline points and fills Metrics.
  virtual bool GetShapeOutlines(TkxDXFConverter& Converter, const TkxShapeTextQuery& Query,
                                TkxShapeMetrics& Metrics, std::vector<TkxOutlinePoint>& Points) = 0;
};

// The service in use: the installed one, else the font library's. Not owned.
IkxTextFonts* TextFonts();
// Installs a service (null goes back to the font library's); returns the
// previously installed one.
IkxTextFonts* UseTextFonts(IkxTextFonts* Service);

// Font file kinds, face style bits and bare face names come from the font
// library: GetFontFileType, GetFontStyleFromName, StripFontStyleSuffix.

}  // namespace kv::cad
