// Single-line texts as a drawing brings them: special codes, escapes cut
// short or out of range, underline codes, any alignment and mirroring, then
// loaded and measured in an installed face. Loading must end, keep the
// decoded text valid UTF-8 and leave the box either empty or finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {
bool gueltigesUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    // No surrogate halves, nothing beyond U+10FFFF.
    if (b == 0xED && static_cast<unsigned char>(s[i + 1]) >= 0xA0) return false;
    if (b > 0xF4) return false;
    i += n;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 2) return 0;
  const uint8_t f = data[0], g = data[1];
  const std::string_view eingabe = kv::fuzz::alstext(data + 2, size - 2);
  static TkxDXFConverter* c = [] {
    auto* k = new TkxDXFConverter();
    k->StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
    return k;
  }();
  c->ConversionMode = (f & 0x80) ? 1 : 0;
  TkxDXFText t;
  t.SetText(eingabe);
  t.SetHeight(1 + (g & 0x0F));
  t.SetPoint({1, 2, 0});
  if (f & 0x40) t.SetPoint1({double(g), -double(g & 7), 0});
  t.HAlign = f % 6;
  t.VAlign = (f / 6) % 4;
  t.SetBackward(g & 0x10);
  t.SetUpsideDown(g & 0x20);
  t.SetObliqueAngle(double(g) * 7);
  t.SetWidthFactor((g & 0x40) ? 0 : 1.5);
  t.SetRotation(float(f) * 3);
  const bool utf8 = gueltigesUtf8(eingabe);
  t.Loaded(c);
  if (utf8 && !(f & 0x80)) pruefe(gueltigesUtf8(t.GetUnicodeText()));
  TFRect b;
  t.GetBox(b);
  if (!IsBadRect(b)) pruefe(std::isfinite(b.Left) && std::isfinite(b.Right) && std::isfinite(b.Top));
  return 0;
}
