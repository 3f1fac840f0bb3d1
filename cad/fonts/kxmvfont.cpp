/*
 * Turns a font's properties into the description the window system takes. The plain font derives
 * it from its style set, height and pitch; the extended font starts from that result and overrides
 * it with the non-zero words packed into its raw name. Its setters rewrite the raw name, so the
 * name is the store of those four values and giving the font a new face name clears them.
 */
#include "cad/fonts/kxmvfont.h"

#include <cmath>
#include <cstdlib>

#include "cad/fonts/kxfontfaces.h"

namespace kv::cad {

void TmvFont::SetStyle(TmvFontStyles Value) {
  if ((Value & fsUpward) && (Value & fsDownward)) {
    // The direction already set gives way, so the newly added one wins: with fsUpward set, a value
    // holding both leaves fsDownward.
    if (Style & fsUpward) Value &= TmvFontStyles(~fsUpward);
    else if (Style & fsDownward) Value &= TmvFontStyles(~fsDownward);
    if ((Value & fsUpward) && (Value & fsDownward)) Value &= TmvFontStyles(~(fsUpward | fsDownward));
  }
  if (Value != Style) Style = Value;
}

platform::LogFont TmvFont::baseLogFont(bool Condensed) const {
  platform::LogFont f;
  f.lfHeight = Height;
  // GetCondensedWidth calls back with Condensed false, which keeps the two methods from calling
  // each other without end.
  f.lfWidth = Condensed && (Style & fsCondensed) ? GetCondensedWidth() : 0;
  f.lfEscapement = (Style & fsUpward) ? 900 : (Style & fsDownward) ? 2700 : 0;
  f.lfOrientation = f.lfEscapement;
  f.lfWeight = (Style & fsBold) ? platform::FW_BOLD : platform::FW_NORMAL;
  f.lfItalic = (Style & fsItalic) ? 1 : 0;
  f.lfUnderline = (Style & fsUnderline) ? 1 : 0;
  f.lfStrikeOut = (Style & fsStrikeOut) ? 1 : 0;
  f.lfCharSet = Charset;
  f.lfPitchAndFamily = Pitch == TmvFontPitch::Variable ? 2 : Pitch == TmvFontPitch::Fixed ? 1 : 0;
  f.lfFaceName = GetName().substr(0, 30);
  return f;
}

platform::LogFont TmvFont::GetLogFont() const { return baseLogFont(true); }

int32_t TmvFont::GetCondensedWidth() const {
  platform::LogFont probe = baseLogFont(false);
  double ratio = fontfaces::AverageWidthRatio(probe);
  // The face's natural width W at the cell height H, both in whole units as
  // the window system lists them.
  const int64_t h = 1000;
  const int64_t w = std::llround(ratio * double(h));
  if (w <= 0) return 0;
  return CondensedWidthOf(Height, w, h);
}

int32_t TmvFont::CondensedWidthOf(int32_t Height, int64_t W, int64_t H) {
  if (H == 0) return 0;
  // Adding half the divisor rounds to the nearest: height -13 with W 500 and H 1000 gives (13000 +
  // 1500) / 3000 = 4.
  return int32_t((std::abs(int64_t(Height)) * W * 2 + (3 * H) / 2) / (3 * H));
}

std::string TmvExtFont::GetName() const {
  const std::string& raw = GetRawName();
  size_t zero = raw.find('\0');
  return zero == std::string::npos ? raw : raw.substr(0, zero);
}

void TmvExtFont::SetName(const std::string& Name) {
  if (Name.empty()) return;
  std::string n = Name.substr(0, MaxFaceLength);
  n.resize(NameLength, '\0');
  SetRawName(n);
}

uint16_t TmvExtFont::word(int Index) const {
  const std::string& raw = GetRawName();
  if (raw.size() < 8) return 0;
  size_t at = raw.size() - 8 + size_t(Index) * 2;
  return uint16_t(uint8_t(raw[at]) | (uint16_t(uint8_t(raw[at + 1])) << 8));
}

void TmvExtFont::setWord(int Index, uint16_t Value) {
  std::string raw = GetRawName();
  if (raw.empty()) return;
  if (raw.size() < NameLength) raw.resize(NameLength, '\0');
  // In a name of 31 characters the words start at 23, so after SetName character 22 is 0 and ends
  // the longest face name.
  size_t at = raw.size() - 8 + size_t(Index) * 2;
  raw[at] = char(Value & 0xFF);
  raw[at + 1] = char(Value >> 8);
  SetRawName(raw);
}

namespace {
int32_t reducedAngle(int32_t Value) { return std::abs(Value) >= 3600 ? Value % 3600 : Value; }
}  // namespace

void TmvExtFont::SetWidth(uint16_t Value) {
  if (word(0) != Value) setWord(0, Value);
}

void TmvExtFont::SetWeight(uint16_t Value) {
  if (word(1) != Value) setWord(1, Value);
}

void TmvExtFont::SetEscapement(int32_t Value) {
  uint16_t v = uint16_t(int16_t(reducedAngle(Value)));
  uint16_t old = word(2);
  if (old == v) return;
  // Compared with the old escapement before that is overwritten; an orientation set apart from it
  // keeps its own value.
  if (word(3) == old) setWord(3, v);
  setWord(2, v);
}

void TmvExtFont::SetOrientation(int32_t Value) {
  uint16_t v = uint16_t(int16_t(reducedAngle(Value)));
  if (word(3) != v) setWord(3, v);
}

platform::LogFont TmvExtFont::GetLogFont() const {
  uint16_t width = word(0), weight = word(1);
  int32_t escapement = int16_t(word(2)), orientation = int16_t(word(3));
  platform::LogFont f = baseLogFont(width == 0);
  if (width != 0) f.lfWidth = width;
  if (weight != 0) f.lfWeight = weight;
  // Stored angles may be negative: -900 becomes 2700 here. A stored 0 leaves the angle from the
  // style in place.
  if (escapement != 0) f.lfEscapement = escapement < 0 ? escapement + 3600 : escapement;
  if (orientation != 0) f.lfOrientation = orientation < 0 ? orientation + 3600 : orientation;
  return f;
}

}  // namespace kv::cad
