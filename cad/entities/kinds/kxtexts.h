#pragma once
// The single-line text entity (TEXT): its data, accessors, font selection and
// the rules by which its string becomes the characters to draw (special
// codes, escapes). It is also the base of attribute definitions, attributes
// and shapes and the class of the pieces of multi-line texts. The load step
// that places a text and builds its box and the outline builder are in
// kxtextplace.cpp.
//
// Text is UTF-8: Text holds the text as read, UnicodeText the characters
// decoded from its "\U+", "\M+" and "%%nnn" escapes.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxmtextparser.h"
#include "cad/entities/kinds/kxtextfonts.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/fonts/kxmvfont.h"

namespace kv::cad {

class TkxDXFStyle;

// The layout record of an MText piece: eleven metric values in world units,
// then the parser's layout data.
struct TkxTextPieceInfo {
  std::array<double, 11> Metrics{};
  TkxMTextPieceRecord Layout;
};

// Mirror signs of a text: xs mirrors the writing direction, ys turns the
// text upside down, zs is the sign of the horizontal alignment offsets.
struct TkxTextMirror {
  double XS = 1, YS = 1, ZS = -1;
};

class TkxDXFText;

// Makes the MText that stands in for a text with underline or overline
// codes (and, while converting, with a diameter sign): given the text, its
// insertion point already in world coordinates, and the MText contents,
// returns a new, unloaded entity; set by the MText classes. The MText takes
// the text's visibility, style, insertion point, extrusion, rotation,
// colour, height (as its text height), layer and line weight, attachment 10,
// and the scale (width factor, 1, 1) when the width factor differs from the
// style's. The text registers and loads it and takes its box. While the hook
// is not set, such texts are drawn without their underline and overline.
inline std::function<TkxDXFEntity*(const TkxDXFText& Text, const std::string& Contents)> MakeTextProxy;

// The angle in degrees of a text running along (DX, DY): atan2 where both
// are non-zero, 90 or 270 straight up or down, else 0.
float TextAngleOfDirection(double DX, double DY);

// Lets complex line types draw their embedded texts and shapes: fills
// LinesHooks.ElementOutlines (set up with the entity model).
void InstallLineTypeTextHooks();

class TkxDXFText : public TkxDXFCustomVertex {
  KX_CLASS_DECL(TkxDXFText)
  TkxDXFText();
  ~TkxDXFText() override;

  // ---- accessors ----
  double GetHeight() const { return Height; }
  void SetHeight(double H) { Height = H; }
  TFPoint GetPoint1() const { return Point1; }
  void SetPoint1(const TFPoint& P) { Point1 = P; }
  // Neither x nor y of Point1 is the unset marker.
  bool HasPoint1() const { return Point1.X != UnsetCoordinate && Point1.Y != UnsetCoordinate; }
  TkxDXFStyle* GetStyle() const { return Style; }
  // Null is ignored.
  void SetStyle(TkxDXFStyle* S) {
    if (S) Style = S;
  }
  void ApplyStyle(TkxDXFStyle* S);
  void TakeStyleFactors(TkxDXFStyle* S);
  // Stored as a - 180 * floor(a / 180); exactly 90 is stored as 0.
  void SetObliqueAngle(double A);
  float GetObliqueAngle() const { return ObliqueAngle; }
  float GetWidthFactorSingle() const { return float(WidthFactor); }
  double GetWidthFactor() const { return WidthFactor; }
  void SetWidthFactor(double W) { WidthFactor = W; }
  float GetRotation() const { return Rotation; }
  void SetRotation(float R) { Rotation = R; }
  // Stores the text with the drawing-wide replacements and the special codes
  // "%%d", "%%p" and "%%c" applied (ReplaceSpecialTextCodes).
  void SetText(std::string_view S);
  const std::string& GetText() const { return Text; }
  const std::string& GetUnicodeText() const { return UnicodeText; }
  const std::string& GetDrawText() const { return DrawText; }
  const std::string& GetDrawTextW() const { return DrawTextW; }
  uint8_t GetGenerationFlags() const { return GenerationFlags; }
  void SetGenerationFlags(uint8_t F) { GenerationFlags = F; }
  bool GetBackward() const { return GenerationFlags & 2; }
  void SetBackward(bool B) { GenerationFlags = uint8_t(B ? GenerationFlags | 2 : GenerationFlags & ~2); }
  // The style's upside-down bit counts as well.
  bool GetUpsideDown() const;
  void SetUpsideDown(bool B) { GenerationFlags = uint8_t(B ? GenerationFlags | 4 : GenerationFlags & ~4); }
  uint8_t GetHAlign() const { return HAlign; }
  void SetHAlign(uint8_t A) { HAlign = A; }
  uint8_t GetVAlign() const { return VAlign; }
  void SetVAlign(uint8_t A) { VAlign = A; }

  // Options: bit 0 TrueType, 1 MText piece, 2 font substituted, 3 font
  // override. Bit numbers above 7 change nothing.
  void SetOption(int32_t Bit, bool Flag);
  bool IsTrueType() const { return Options & 1; }
  void SetTrueType(bool F) { SetOption(0, F); }
  bool IsMTextPiece() const { return Options & 2; }
  void SetMTextPiece(bool F) { SetOption(1, F); }
  bool GetFontSubstituted() const { return Options & 4; }
  void SetFontSubstituted(bool F) { SetOption(2, F); }
  bool UsesStyleFont() const { return !(Options & 8); }
  uint32_t GetOptions() const { return Options; }

  // The font's name without a style or for an MText piece, else the style's
  // font file name.
  std::string GetFontName() const;
  const std::string& GetOwnFontName() const { return FontName; }
  // The window-system font: face name, style bits, charset and colour.
  const TmvExtFont& GetFont() const { return Font; }
  TmvExtFont& GetFont() { return Font; }
  // Forces a font (an empty name only lifts the override).
  void SetFontOverride(std::string_view N);
  void SetShapeFontFile(std::string_view N);
  void SetTrueTypeFace(std::string_view N, int32_t Kind);
  const TFMatrix& GetMatrix() const { return Matrix; }
  const TFPoint& GetOrigin() const { return Origin; }
  // Along the letters' run from the origin, in drawing units (width factor
  // applied): where the ink starts and ends and where the run's advance
  // ends. Known for texts drawn with a shape font; false otherwise.
  bool GetInkRun(double& Start, double& End, double& Advance) const {
    Start = InkStart, End = InkEnd, Advance = RunAdvance;
    return HasInkRun;
  }
  TkxTextPieceInfo* GetPieceInfo() const { return PieceInfo.get(); }
  TkxTextPieceInfo& CreatePieceInfo();
  TkxDXFEntity* GetMTextProxy() const { return MTextProxy.get(); }

  // ---- entity operations ----
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  void GetBox(TFRect& B) const override { B = Box; }
  uint8_t GetEntType() const override { return ceText; }
  double GetLineWeight() const override { return LineWeight; }
  double GetDrawLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = V; }
  void InitLineWeight(int32_t HundredthsOfMM) override {
    if (LineWeight == 0) LineWeight = HundredthsOfMM / 100.0;
  }
  void Loaded(TkxDXFConverter* AConverter) override;
  // A text that became an MText is walked as that MText.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void SetColorCAD(const TkxColorCAD& C) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetEntName() const override;
  bool IsSolidLine() const override;

  // ---- for derived classes ----
  // The string to measure and outline.
  virtual std::string GetDrawString(const std::string& S, int32_t CodePage) const { return S; }
  // FontName with ".shx" for a shape-font text; empty otherwise.
  virtual std::string GetShapeFontFile() const;
  // Text and UnicodeText are both blank.
  virtual bool IsBlank() const;
  // Base point and offset of a text of width W and height H placed by its
  // alignment codes.
  virtual void GetAlignmentOffset(double W, double H, TFPoint& Base, TFPoint& Offset);

  // ---- placement (kxtextplace.cpp) ----
  // Builds outline polylines of a shape-font text: in float mode (Counts
  // null) each polyline becomes a new list appended to Polylines; in integer
  // mode rounded x, y pairs go to Points and each polyline's point count to
  // Counts. Extra, when given, is applied last.
  void GetOutlines(std::vector<std::vector<TFPoint>>* Polylines, int32_t CodePage, std::vector<int32_t>* Counts,
                   std::vector<TPoint>* Points, const TFMatrix* Extra);
  // Turns a backward and upside-down TrueType text by 180 degrees.
  void FixMirroredRotation();
  // Mirror signs, the glyph matrix into Matrix and the middle reference of
  // the current box.
  TkxTextMirror BuildGlyphMatrix(double& MiddleRef);
  // The alignment: Origin from the base point and the offsets.
  void ComputeOrigin(const TkxTextMirror& Signs, double A, double B, double C);
  // Decodes the escapes of Text into UnicodeText.
  void DecodeEscapes();

  // The fields, readable by the walkers and the import.
  uint8_t HAlign = 0;  // 0 left, 1 center, 2 right, 3 aligned, 4 middle, 5 fit
  uint8_t VAlign = 0;  // 0 baseline, 1 bottom, 2 middle, 3 top (4, 5 for MText pieces)

 protected:
  bool measureShapeText(TkxDXFConverter& C, int32_t CodePage, TkxShapeMetrics& Metrics);
  bool getShapeOutlines(TkxDXFConverter& C, int32_t CodePage, TkxShapeMetrics& Metrics,
                        std::vector<TkxOutlinePoint>& Points);
  TkxShapeTextQuery shapeQuery(int32_t CodePage) const;
  char32_t decodeMultiByteChar(int Digit, unsigned char Lead, unsigned char Trail) const;
  bool loadAsProxy(TkxDXFConverter& C);
  void loadShapeRoute(TkxDXFConverter& C);
  void loadWindowRoute(TkxDXFConverter& C);
  bool isSymbolEmptySet() const;

  TFRect Box = EmptyFRect;
  TmvExtFont Font;
  std::string FontName;
  double Height = 0;
  uint32_t Options = 0;
  std::unique_ptr<TkxDXFEntity> MTextProxy;
  float ObliqueAngle = 0;
  std::unique_ptr<TkxTextPieceInfo> PieceInfo;
  TFPoint Point1 = UnsetFPoint;
  float Rotation = 0;
  double WidthFactor = 1.0;
  TFPoint Origin{0, 0, 0};
  double InkStart = 0, InkEnd = 0, RunAdvance = 0;
  bool HasInkRun = false;
  std::string DrawText;
  TFMatrix Matrix = IdentityMatrix;
  std::string DrawTextW;
  TkxDXFStyle* Style = nullptr;
  std::string Text;
  uint8_t GenerationFlags = 0;
  double LineWeight = 0;
  std::string UnicodeText;
};

}  // namespace kv::cad
