// Tolerance frames: an MText laid out in frame mode.
#include "cad/entities/kinds/kxtolerance.h"

#include <cmath>

#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxproperties.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFTolerance, TkxDXFMText)

TkxDXFTolerance::TkxDXFTolerance() = default;

TkxDXFTolerance::~TkxDXFTolerance() = default;

void TkxDXFTolerance::SetOptionalValue(double V) {
  if (std::fabs(V) < 1e-6) OptionalValue.reset();
  else OptionalValue = std::make_unique<double>(V);
}

bool TkxDXFTolerance::BeginStyleOverrides(TkxCADExtendedData& Data) {
  Data.AddString(1001, "ACAD", 1000);
  Data.AddString(1000, "DSTYLE", 1000);
  Data.AddString(1002, "{", 1000);
  return true;
}

void TkxDXFTolerance::EndStyleOverrides(TkxCADExtendedData& Data) { Data.AddString(1002, "}", 1000); }

// Inside the braces each setting is a pair: a 1070 entry with the number of the setting, then its
// value under the group code of its type. Here 176 goes with the frame colour, 340 with the text
// style's handle, 40 with the scale and 140 with the text height.
bool TkxDXFTolerance::GetStyleOverrides(TkxCADExtendedData& Data) const {
  auto* self = const_cast<TkxDXFTolerance*>(this);
  self->BeginStyleOverrides(Data);
  Data.AddInt16(1070, 176, 1070);
  Data.AddInt16(1070, int16_t(ColorCADToIndex(DimLineColor, false, nullptr)), 1070);
  // The style is written as a reference by handle, so a style without a handle is left out
  // together with its 340 entry; a lone half would shift the pairs that follow.
  if (Style && int64_t(Style->GetHandle()) > 0) {
    Data.AddInt16(1070, 340, 1070);
    Data.AddInt64(1005, Style->GetHandle(), 1005);
  }
  Data.AddInt16(1070, 40, 1070);
  Data.AddDouble(1040, DimScale, 1040);
  Data.AddInt16(1070, 140, 1070);
  // This is the unscaled height, as DimScale is written on its own above.
  Data.AddDouble(1040, TextHeight, 1040);
  self->EndStyleOverrides(Data);
  return Data.GetCount() > 0;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFTolerance::CreatePropertyList() const {
  auto l = TkxDXFMText::CreatePropertyList();
  // Runs from the end, so that an extraction does not move the items still to be checked.
  for (int32_t i = l->GetCount(); i-- > 0;)
    if (kx_cast<TkxAngle>(l->GetItem(i)) || kx_cast<TkxWidth>(l->GetItem(i))) l->Extract(i);
  l->Add(std::make_unique<TkxDimScaleOverall>(double(DimScale)));
  return l;
}

bool TkxDXFTolerance::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFMText::ApplyProperty(Prop)) return true;
  if (auto* s = kx_cast<TkxDimScaleOverall>(&Prop)) {
    DimScale = float(s->Value);
    return true;
  }
  return false;
}

void TkxDXFTolerance::Loaded(TkxDXFConverter* AConverter) {
  // The dimension style is settled first, because the text style and the height below fall back on
  // it. Values found this way stay in the entity after the load.
  if (!DimStyle && AConverter) DimStyle = AConverter->DimStyleByName("STANDARD");
  if (!Style) {
    if (DimStyle) Style = DimStyle->GetTextStyle();
    if (!Style && AConverter) Style = AConverter->StyleByName("STANDARD");
  }
  if (TextHeight == 0 && DimStyle) TextHeight = DimStyle->GetTextHeight();

  // The build works with the scaled height, the frame's top on the point.
  struct Restore {
    TkxDXFTolerance& T;
    TFPoint Point;
    double Height;
    // Runs on a throw from the base load too, so the scaled values cannot stay behind and be
    // scaled again by the next load.
    ~Restore() {
      T.Point = Point;
      T.TextHeight = Height;
    }
  } restore{*this, Point, TextHeight};
  // With DimScale 2, TextHeight 2.5 and Point.Y 10 the build sees height 5 and Y 15; afterwards
  // 2.5 and 10 are back. The point moves by the scaled height, so the height has to be set first.
  TextHeight = double(DimScale) * TextHeight;
  Point.Y += TextHeight;
  TkxDXFMText::Loaded(AConverter);
}

bool TkxDXFTolerance::ParseContents(TkxDXFConverter* AConverter, std::vector<TkxDXFEntity*>* FrameList,
                                    double FrameGap, const TkxColorCAD& FrameColor) {
  // A caller with its own list collects the frame lines itself, so nothing is added to the block
  // here.
  if (FrameList) return TkxDXFMText::ParseContents(AConverter, FrameList, FrameGap, FrameColor);
  std::vector<TkxDXFEntity*> frames;
  // Drawings of R13/R14 are laid out like 2000 drawings.
  struct VersionGuard {
    TkxDXFConverter* C;
    bool Changed = false;
    // Changed is set only after C was found non-null, so a null converter is not touched here.
    ~VersionGuard() {
      if (Changed) C->GetHeadVarStruct().Version = 5;
    }
  } guard{AConverter};
  if (AConverter && AConverter->GetHeadVarStruct().Version == 5) {
    AConverter->GetHeadVarStruct().Version = 6;
    guard.Changed = true;
  }
  bool any = false;
  try {
    any = TkxDXFMText::ParseContents(AConverter, &frames, 2 * TextHeight, DimLineColor);
  } catch (...) {
    // The frame lines belong to this method until the block takes them, so a failed parse must
    // delete those already made.
    for (TkxDXFEntity* e : frames) delete e;
    throw;
  }
  // Each line ends with one owner: the block takes it, or it is deleted when there is no block or
  // AddEntity returns a negative result.
  TkxDXFEntity* own = GetBlock();
  for (TkxDXFEntity* e : frames)
    if (!own || own->AddEntity(e) < 0) delete e;
  return any;
}

void TkxDXFTolerance::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFMText::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFTolerance>(Source);
  // For a self-assignment the reset below would destroy the value about to be copied.
  if (!s || s == this) return;
  DimLineColor = s->DimLineColor;
  DimScale = s->DimScale;
  DimStyle = s->DimStyle;
  OptionalValue.reset();
  if (s->OptionalValue) OptionalValue = std::make_unique<double>(*s->OptionalValue);
}

}  // namespace kv::cad
