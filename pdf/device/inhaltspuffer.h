#pragma once
// Work buffer of a content stream: operators are appended here in place and
// written to the stream object when the output ends. Also the writer's number
// format, the colour operators and the escaping of PDF strings.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace kv::pdf {

using TColor = platform::Color;

// What the buffer reads of its owner device when it writes colours.
struct TKPBufferOwner {
  int32_t TintPercentage = 0;        // lighten (>0) or darken (<0) every colour
  bool ConvertColorsToCMYK = false;  // kpConvertColorsToCMYK
  bool ConvertColorsToGray = false;  // kpConvertColorsToGray
  bool OverrideColorOn = false;      // every colour written is OverrideColor
  TColor OverrideColor = 0;
};

// One colour as the content device keeps it (text, stroke, fill).
struct TKPColorRecord {
  int32_t Kind = 0;  // 0 plain, 1 RGB, 2 CMYK, 3 grey, -2 CMYK from colour, -3 grey from colour
  float C[4] = {0, 0, 0, 0};
};

struct TKPPDFDeviceWorkBufferBasis {
  int32_t GlyphBox[4] = {0, 0, 0, 0};
};

class TKPPDFDeviceWorkBuffer : public TKPPDFDeviceWorkBufferBasis {
 public:
  explicit TKPPDFDeviceWorkBuffer(int32_t Size = 2000, const TKPBufferOwner* Owner = nullptr);

  void Ensure(int32_t N);
  void Write(std::string_view Text);
  void WriteInt(int64_t Value, bool TrailingSpace);
  void WriteFloat(int32_t Decimals, bool NoSpace, double Value);
  void WriteCoord(float Value);
  void WriteIntCoord(int32_t Value);
  void WriteNumbers(const long double* Values, int32_t LastIndex, int32_t Decimals);
  void WriteEscaped(std::string_view Text);
  // Kind 0 stroking operator, 1 non-stroking, other values none.
  void WriteColor(TColor Color, TKPColorRecord& Record, std::string_view Operator, int32_t Kind);
  void Truncate(int32_t Position);
  std::string GetText() const;
  // Hands the bytes to the stream's writer (nothing when empty).
  void WriteTo(const std::function<void(const char*, size_t)>& Stream) const;
  void Clear();

  int32_t Length() const { return length_; }
  int32_t Capacity() const { return capacity_; }
  int32_t GrowthStep() const { return growthStep_; }
  const char* Data() const { return block_.data(); }

  int32_t Divisor = 0;  // content divisor of the owner; 0 or 1 = none
  const TKPBufferOwner* Owner = nullptr;
  uint32_t Word = 0;
  uint8_t HoldMode = 0;
  int32_t HoldMark = 0;
  std::string HeldText;

 private:
  std::vector<char> block_;
  int32_t capacity_ = 0;
  int32_t length_ = 0;
  int32_t position_ = 0;
  int32_t growthStep_ = 1024;
};

// Number text as the writer puts it into content: fixed notation with
// `Decimals` decimals and at most 15 significant digits, trailing zeros and
// then a trailing "." removed, "." whatever the locale.
std::string FormatFixed(double Value, int32_t Decimals);

TColor TintColor(TColor Color, int32_t Percent);
bool IsGray(TColor Color);
std::string FormatRGB(TColor Color);

std::string EscapeText(const char* Chars, size_t Count);
// EscapeString(Text) of a whole text is in pdf/objects/objekte.h.
std::string EscapeCString(const char* Characters);
std::string SwapBytes16(std::string_view Text, size_t ByteCount);
std::string EscapeBytes(const char* Bytes, size_t Count);
std::string EscapeWideBytes(std::u16string_view Text);

int32_t CharsetToCodePage(int32_t Charset);

// Face used in place of a font that is not found.
inline const std::string DefaultSubstituteFace = "Microsoft Sans Serif";

}  // namespace kv::pdf
