// Dimensions as a drawing reader hands them over: any kind byte, any
// definition points (infinite and undefined ones included) and any values
// of the overrides that shape the generated block. Generation must end,
// and a generated block holds its four lines, one text and its arrows.
#include <cstdint>
#include <cstring>

#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace cadbemassung_fuzz {

struct TLeser {
  const uint8_t* Data;
  size_t Size;
  size_t Pos = 0;
  uint8_t byte() { return Pos < Size ? Data[Pos++] : 0; }
  double zahl() {
    double v = 0;
    if (Size - Pos >= sizeof v) {
      std::memcpy(&v, Data + Pos, sizeof v);
      Pos += sizeof v;
    } else {
      Pos = Size;
    }
    return v;
  }
  kv::cad::TFPoint punkt() {
    double x = zahl();
    double y = zahl();
    return {x, y, 0};
  }
};

}  // namespace cadbemassung_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  cadbemassung_fuzz::TLeser in{data, size};
  TkxDXFConverter c;
  auto* d = new TkxDXFDimension();
  c.GetCurrentLayoutBlock()->AddEntity(d);
  d->DimType = in.byte();
  const uint8_t schalter = in.byte();
  d->SetStyle(c.DimStyleByName("STANDARD"));
  d->SetDefPoint3(in.punkt());
  d->SetDefPoint4(in.punkt());
  d->SetDefPoint(in.punkt());
  d->TextMidPoint = in.punkt();
  if (schalter & 1) d->SetArrowSize(in.zahl());
  if (schalter & 2) d->GetProperties()->SetTextGap(in.zahl());
  if (schalter & 4) d->GetProperties()->SetExtLineExtension(in.zahl());
  if (schalter & 8) d->GetProperties()->SetExtLineOffset(in.zahl());
  if (schalter & 16) d->SetTextHeight(in.zahl());
  if (schalter & 32) d->SetTextRotation(in.zahl());
  if (schalter & 64) {
    d->SetTextAbove(in.byte() % 4);
    d->SetDecimalPlaces(int8_t(in.byte()));
    d->GetProperties()->SetTextInsideHorizontal(in.byte() & 1);
    d->SetArrowType1(in.byte() % 24);
  }
  c.Loads(d);
  if (TkxDXFBlock* b = d->GetBlock()) {
    int texte = 0, linien = 0, einfuegungen = 0;
    for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
      const uint8_t t = b->GetEntity(i)->GetEntType();
      texte += t == ceText;
      linien += t == ceLine;
      einfuegungen += t == ceInsert;
    }
    pruefe(texte == 1);
    pruefe(linien >= 4 && linien <= 6);
    pruefe(einfuegungen == 2 || einfuegungen == 4);
  }
  return 0;
}
