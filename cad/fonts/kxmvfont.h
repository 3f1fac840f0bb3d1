#pragma once
// The window-system font of CAD texts. `TmvFont` widens the style set
// (condensed, upward, downward) and builds its font description itself;
// `TmvExtFont` carries width, weight, escapement and orientation inside its
// name, so that the four values travel wherever the name goes and two fonts
// with different values never count as the same font.
//
// Name layout of an extended font: at most 22 characters of face name,
// padded with character 0 to 31 characters; the last 8 characters are four
// 16-bit little-endian words: width, weight, escapement, orientation
// (0 = not set, the plain font's own value applies).

#include <cstdint>
#include <string>

#include "platform/logfont.h"

namespace kv::cad {

enum TmvFontStyle : uint8_t { fmBold, fmItalic, fmUnderline, fmStrikeOut, fmCondensed, fmUpward, fmDownward };
// A set of TmvFontStyle, bit n for style n.
using TmvFontStyles = uint8_t;
inline constexpr TmvFontStyles fsBold = 1 << fmBold;
inline constexpr TmvFontStyles fsItalic = 1 << fmItalic;
inline constexpr TmvFontStyles fsUnderline = 1 << fmUnderline;
inline constexpr TmvFontStyles fsStrikeOut = 1 << fmStrikeOut;
inline constexpr TmvFontStyles fsCondensed = 1 << fmCondensed;
inline constexpr TmvFontStyles fsUpward = 1 << fmUpward;
inline constexpr TmvFontStyles fsDownward = 1 << fmDownward;

enum class TmvFontPitch : uint8_t { Default, Variable, Fixed };

class TmvFont {
 public:
  TmvFont() = default;
  virtual ~TmvFont() = default;
  TmvFont(const TmvFont&) = default;
  TmvFont& operator=(const TmvFont&) = default;
  void Assign(const TmvFont& Source) { *this = Source; }

  // The stored name as it is (for the extended font with its padding and words).
  const std::string& GetRawName() const { return RawName; }
  void SetRawName(const std::string& Name) { RawName = Name; }
  virtual std::string GetName() const { return RawName; }
  virtual void SetName(const std::string& Name) { RawName = Name; }

  // Window-system height: negative the em height, positive the cell height.
  int32_t GetHeight() const { return Height; }
  void SetHeight(int32_t Value) { Height = Value; }
  uint8_t GetCharset() const { return Charset; }
  void SetCharset(uint8_t Value) { Charset = Value; }
  uint32_t GetColor() const { return Color; }
  void SetColor(uint32_t Value) { Color = Value; }
  TmvFontPitch GetPitch() const { return Pitch; }
  void SetPitch(TmvFontPitch Value) { Pitch = Value; }

  TmvFontStyles GetStyle() const { return Style; }
  // fsUpward and fsDownward exclude each other: given both, the one already
  // set is dropped (both when neither was set).
  void SetStyle(TmvFontStyles Value);

  virtual platform::LogFont GetLogFont() const;
  // Two thirds of the face's natural average character width at this
  // height, rounded; 0 when the face cannot be measured.
  int32_t GetCondensedWidth() const;
  // The rounding of the condensed width: the face's widths W and heights H
  // summed over its sizes, for a font of the given height.
  static int32_t CondensedWidthOf(int32_t Height, int64_t W, int64_t H);

 protected:
  platform::LogFont baseLogFont(bool Condensed) const;

 private:
  std::string RawName;
  int32_t Height = -13;
  uint8_t Charset = 1;
  uint32_t Color = 0;
  TmvFontPitch Pitch = TmvFontPitch::Default;
  TmvFontStyles Style = 0;
};

class TmvExtFont : public TmvFont {
 public:
  static constexpr size_t MaxFaceLength = 22;
  static constexpr size_t NameLength = 31;

  // The face name up to its first character 0.
  std::string GetName() const override;
  // Ignores an empty name; cuts to 22 characters and pads with 0 to 31, so
  // the four words read 0 again.
  void SetName(const std::string& Name) override;

  uint16_t GetWidth() const { return word(0); }
  uint16_t GetWeight() const { return word(1); }
  int16_t GetEscapement() const { return int16_t(word(2)); }
  int16_t GetOrientation() const { return int16_t(word(3)); }
  void SetWidth(uint16_t Value);
  void SetWeight(uint16_t Value);
  // Angles in tenths of a degree, reduced modulo 3600 with the sign kept.
  // Setting the escapement moves the orientation along while they are equal.
  void SetEscapement(int32_t Value);
  void SetOrientation(int32_t Value);

  platform::LogFont GetLogFont() const override;

 private:
  uint16_t word(int Index) const;
  void setWord(int Index, uint16_t Value);
};

}  // namespace kv::cad
