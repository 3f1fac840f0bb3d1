/*
 * Stores the dimension variables of styles and resolves them for entities that override some of
 * them. A read or write first asks GetPropertyOwner which object holds the variable: a plain style
 * answers with itself, an overrides object with itself for variables marked in SetMask and with
 * its parent for the rest. An arrowhead takes two pieces of state, a block pointer per slot and a
 * kind byte in Values, and SetArrowBlock updates both together with the block's reference list.
 * Standard arrow blocks are found or made through the converter, so one has to be attached first.
 * GetStyleOverrides writes marked variables out as extended data.
 */
#include "cad/entities/kinds/kxdimstyles.h"

#include <string>

#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxtextstyles.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFDimensionStyle, TkxDXFPenTableItem)
KX_CLASS_DEF(TkxDXFDimensionProperties, TkxDXFDimensionStyle)

const TkxClass& DimensionStyleClass() { return TkxDXFDimensionStyle::ClassInfo; }

// The test goes through the owner, so an overrides object whose parent already has a text style is
// left alone. If there is none, SetTextStyle marks the variable as the object's own.
void GiveDimStyleTextStyle(TkxDXFDimensionStyle& Style, TkxDXFConverter& Converter, std::string_view Name) {
  if (!Style.GetTextStyle()) Style.SetTextStyle(Converter.StyleByName(Name));
}

TkxDXFDimensionStyle* TkxDXFConverter::DimStyleByName(std::string_view N) {
  return kx_cast<TkxDXFDimensionStyle>(FindOrCreateTableEntry(N, skDimStyle));
}

namespace {

// True when the chain of parents from Style reaches Target (a parent that
// leads back to the overrides object would make the look-up circle).
bool leadsTo(TkxDXFDimensionStyle* Style, const TkxDXFDimensionStyle* Target) {
  // The depth limit ends the walk on a ring of parents that does not contain Target; the answer is
  // then false, as for a chain that simply ends.
  for (int32_t depth = 0; Style && depth < 1000000; ++depth) {
    if (Style == Target) return true;
    auto* p = kx_cast<TkxDXFDimensionProperties>(Style);
    Style = p ? p->GetParentStyle() : nullptr;
  }
  return false;
}

// Slot numbers double as variable numbers in GetPropertyOwner, so slots 1 to 4 use bits 1 to 4 of
// SetMask. Slot - 1 indexes the arrays, hence the check before any access.
bool validSlot(int32_t Slot) { return Slot >= 1 && Slot <= 4; }

// A null block is ignored, so callers can pass the content of an empty slot.
void noteUser(TkxDXFBlock* Block, TkxDXFEntity& Style, bool Uses) {
  if (!Block) return;
  if (Uses) Block->AddReference(&Style);
  else Block->RemoveReference(&Style);
}

}  // namespace

// ---- the style ----

TkxDXFDimensionStyle::TkxDXFDimensionStyle() { Name = "STANDARD"; }

TkxDXFDimensionStyle::~TkxDXFDimensionStyle() {
  TextStyle = nullptr;
  // Each block the slots hold forgets this style once.
  for (std::size_t i = 0; i < ArrowBlocks.size(); ++i) {
    // With slots {A, B, A, null} the first pass clears slots 1 and 3 and drops A's reference once;
    // the third pass then finds null and skips. The slots are emptied before the block is told, so
    // none still points to it by then.
    TkxDXFBlock* b = ArrowBlocks[i];
    if (!b) continue;
    for (std::size_t j = i; j < ArrowBlocks.size(); ++j)
      if (ArrowBlocks[j] == b) ArrowBlocks[j] = nullptr;
    noteUser(b, *this, false);
  }
  SetConverter(nullptr);
}

// Ends every look-up: the chain of parents stops at the first plain style.
TkxDXFDimensionStyle* TkxDXFDimensionStyle::GetPropertyOwner(int32_t, bool) { return this; }

TkxDXFDimensionStyle* TkxDXFDimensionStyle::InitFromHeadVars(const TkxHeadVarStruct* HeadVars) {
  Values = (HeadVars ? HeadVars : &DefaultHeadVarStruct)->DimStyle;
  TextStyle = nullptr;
  return this;
}

void TkxDXFDimensionStyle::Loaded(TkxDXFConverter* AConverter) {
  // The base call comes first because the test below reads the Converter member, not the argument.
  // Slots that already hold a block keep it, and kinds 0 and 20 stay without one, since
  // SetArrowType only stores those.
  TkxDXFPenTableItem::Loaded(AConverter);
  if (!Converter) return;
  for (int32_t slot = 1; slot <= 4; ++slot)
    if (!slotBlock(slot)) SetArrowType(slot, Values.ArrowTypes[std::size_t(slot - 1)]);
}

void TkxDXFDimensionStyle::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenTableItem::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFDimensionStyle>(Source);
  if (!s || s == this) return;
  // Blocks go first because SetArrowBlock derives each kind byte from the block, giving 1 for an
  // empty slot. Copying Values afterwards restores the source's own bytes, for instance a 0 or 20
  // without a block.
  for (int32_t slot = 1; slot <= 4; ++slot) SetArrowBlock(slot, s->ArrowBlocks[std::size_t(slot - 1)]);
  Values = s->Values;
  TextStyle = s->TextStyle;
}

// ---- getters ----

double TkxDXFDimensionStyle::GetArrowSize() { return GetPropertyOwner(dvArrowSize, false)->Values.ArrowSize; }
// Getters pass false for Mark, so reading a variable never turns it into an override.
TkxColorCAD TkxDXFDimensionStyle::GetDimLineColor() {
  return GetPropertyOwner(dvDimLineColor, false)->Values.DimLineColor;
}
TkxColorCAD TkxDXFDimensionStyle::GetExtLineColor() {
  return GetPropertyOwner(dvExtLineColor, false)->Values.ExtLineColor;
}
TkxColorCAD TkxDXFDimensionStyle::GetTextColor() { return GetPropertyOwner(dvTextColor, false)->Values.TextColor; }
int32_t TkxDXFDimensionStyle::GetDecimalPlaces() {
  return GetPropertyOwner(dvDecimalPlaces, false)->Values.DecimalPlaces;
}
bool TkxDXFDimensionStyle::GetSeparateArrows() {
  return GetPropertyOwner(dvSeparateArrows, false)->Values.SeparateArrows != 0;
}
bool TkxDXFDimensionStyle::GetSuppressDimLine1() {
  return GetPropertyOwner(dvSuppressDimLine1, false)->Values.SuppressDimLine1 != 0;
}
bool TkxDXFDimensionStyle::GetSuppressDimLine2() {
  return GetPropertyOwner(dvSuppressDimLine2, false)->Values.SuppressDimLine2 != 0;
}
bool TkxDXFDimensionStyle::GetSuppressExtLine1() {
  return GetPropertyOwner(dvSuppressExtLine1, false)->Values.SuppressExtLine1 != 0;
}
bool TkxDXFDimensionStyle::GetSuppressExtLine2() {
  return GetPropertyOwner(dvSuppressExtLine2, false)->Values.SuppressExtLine2 != 0;
}
bool TkxDXFDimensionStyle::GetTextInsideHorizontal() {
  return GetPropertyOwner(dvTextInsideHorizontal, false)->Values.TextInsideHorizontal != 0;
}
bool TkxDXFDimensionStyle::GetTextOutsideHorizontal() {
  return GetPropertyOwner(dvTextOutsideHorizontal, false)->Values.TextOutsideHorizontal != 0;
}
double TkxDXFDimensionStyle::GetCenterMarkSize() {
  return GetPropertyOwner(dvCenterMarkSize, false)->Values.CenterMarkSize;
}
double TkxDXFDimensionStyle::GetExtLineExtension() {
  return GetPropertyOwner(dvExtLineExtension, false)->Values.ExtLineExtension;
}
double TkxDXFDimensionStyle::GetExtLineOffset() {
  return GetPropertyOwner(dvExtLineOffset, false)->Values.ExtLineOffset;
}
double TkxDXFDimensionStyle::GetLinearScale() { return GetPropertyOwner(dvLinearScale, false)->Values.LinearScale; }
double TkxDXFDimensionStyle::GetDimLineWeight() {
  return GetPropertyOwner(dvDimLineWeight, false)->Values.DimLineWeight;
}
double TkxDXFDimensionStyle::GetExtLineWeight() {
  return GetPropertyOwner(dvExtLineWeight, false)->Values.ExtLineWeight;
}
double TkxDXFDimensionStyle::GetScale() { return GetPropertyOwner(dvScale, false)->Values.Scale; }
double TkxDXFDimensionStyle::GetTextHeight() { return GetPropertyOwner(dvTextHeight, false)->Values.TextHeight; }
double TkxDXFDimensionStyle::GetTextGap() { return GetPropertyOwner(dvTextGap, false)->Values.TextGap; }
uint8_t TkxDXFDimensionStyle::GetTextAbove() {
  return uint8_t(GetPropertyOwner(dvTextAbove, false)->Values.TextAbove);
}
TkxDXFStyle* TkxDXFDimensionStyle::GetTextStyle() { return GetPropertyOwner(dvTextStyle, false)->TextStyle; }
int32_t TkxDXFDimensionStyle::GetTextInside() { return GetPropertyOwner(dvTextInside, false)->Values.TextInside; }

// The slot itself is resolved through the owner, but the fallback is slot 1 of this very object;
// in an overrides object that is the block copied by SetParentStyle or set since.
TkxDXFBlock* TkxDXFDimensionStyle::arrowBlockOr1(int32_t Slot) {
  TkxDXFBlock* b = GetPropertyOwner(Slot, false)->slotBlock(Slot);
  return b ? b : GetArrowBlock1();
}

// A stored 0 means no kind was chosen and reads as closed filled; the byte itself stays 0.
uint8_t TkxDXFDimensionStyle::GetArrowType1() const {
  uint8_t k = Values.ArrowTypes[0];
  return k ? k : uint8_t(akClosedFilled);
}

// With kind bytes {0, 0, 3, 0}, slot 2 falls back to slot 1 and from there to closed filled (1),
// while slot 3 gives 3.
uint8_t TkxDXFDimensionStyle::arrowTypeOr1(int32_t Slot) const {
  uint8_t k = Values.ArrowTypes[std::size_t(Slot - 1)];
  return k ? k : GetArrowType1();
}

uint8_t TkxDXFDimensionStyle::GetFirstArrowType() { return GetSeparateArrows() ? GetArrowType2() : GetArrowType1(); }
uint8_t TkxDXFDimensionStyle::GetSecondArrowType() {
  return GetSeparateArrows() ? GetArrowType3() : GetArrowType1();
}

uint8_t TkxDXFDimensionStyle::GetTextAlignment() {
  if (GetTextInsideHorizontal()) return 0;
  return GetTextOutsideHorizontal() ? 2 : 1;
}

uint8_t TkxDXFDimensionStyle::GetArrowTypeOfBlock(const TkxDXFBlock* Block) {
  if (!Block) return akClosedFilled;
  return uint8_t(GetDimArrowType(Block->GetName(), akUserArrow));
}

// ---- setters ----

#define KX_DIMSET(Setter, Number, Field, Type, Store)                          \
  void TkxDXFDimensionStyle::Setter(Type V) { GetPropertyOwner(Number, true)->Values.Field = Store; }

// Asking with Mark set makes an overrides object the owner before the write, so a setter changes
// this object's record and not the shared parent's. Booleans are stored as 0 or 1.
KX_DIMSET(SetArrowSize, dvArrowSize, ArrowSize, double, V)
KX_DIMSET(SetDimLineColor, dvDimLineColor, DimLineColor, const TkxColorCAD&, V)
KX_DIMSET(SetExtLineColor, dvExtLineColor, ExtLineColor, const TkxColorCAD&, V)
KX_DIMSET(SetTextColor, dvTextColor, TextColor, const TkxColorCAD&, V)
KX_DIMSET(SetDecimalPlaces, dvDecimalPlaces, DecimalPlaces, int32_t, V)
KX_DIMSET(SetSeparateArrows, dvSeparateArrows, SeparateArrows, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetSuppressDimLine1, dvSuppressDimLine1, SuppressDimLine1, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetSuppressDimLine2, dvSuppressDimLine2, SuppressDimLine2, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetSuppressExtLine1, dvSuppressExtLine1, SuppressExtLine1, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetSuppressExtLine2, dvSuppressExtLine2, SuppressExtLine2, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetTextInsideHorizontal, dvTextInsideHorizontal, TextInsideHorizontal, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetTextOutsideHorizontal, dvTextOutsideHorizontal, TextOutsideHorizontal, bool, uint8_t(V ? 1 : 0))
KX_DIMSET(SetExtLineExtension, dvExtLineExtension, ExtLineExtension, double, V)
KX_DIMSET(SetExtLineOffset, dvExtLineOffset, ExtLineOffset, double, V)
KX_DIMSET(SetLinearScale, dvLinearScale, LinearScale, double, V)
KX_DIMSET(SetDimLineWeight, dvDimLineWeight, DimLineWeight, double, V)
KX_DIMSET(SetExtLineWeight, dvExtLineWeight, ExtLineWeight, double, V)
KX_DIMSET(SetScale, dvScale, Scale, double, V)
KX_DIMSET(SetCenterMarkSize, dvCenterMarkSize, CenterMarkSize, double, V)
KX_DIMSET(SetTextHeight, dvTextHeight, TextHeight, double, V)
KX_DIMSET(SetTextGap, dvTextGap, TextGap, double, V)
KX_DIMSET(SetTextAbove, dvTextAbove, TextAbove, uint8_t, int32_t(V))
KX_DIMSET(SetTextInside, dvTextInside, TextInside, int32_t, V)
#undef KX_DIMSET

void TkxDXFDimensionStyle::SetTextStyle(TkxDXFStyle* V) { GetPropertyOwner(dvTextStyle, true)->TextStyle = V; }

// The old block loses its reference only when no other slot of the owner still holds it: with
// slots {A, A, null, null}, putting B into slot 2 keeps A listed because of slot 1. An invalid
// slot changes nothing and returns 0.
uint8_t TkxDXFDimensionStyle::SetArrowBlock(int32_t Slot, TkxDXFBlock* Block) {
  if (!validSlot(Slot)) return 0;
  TkxDXFDimensionStyle* owner = GetPropertyOwner(Slot, true);
  // A reference into the owner's array, so the assignment below changes the slot itself, and the
  // scan for remaining users already sees the new content.
  TkxDXFBlock*& place = owner->slotBlock(Slot);
  TkxDXFBlock* old = place;
  if (Block != old) {
    place = Block;
    bool stillUsed = false;
    for (TkxDXFBlock* b : owner->ArrowBlocks) stillUsed = stillUsed || b == old;
    if (old && !stillUsed) noteUser(old, *owner, false);
    noteUser(Block, *owner, true);
  }
  // Recomputed even when the block is unchanged, which brings a kind byte that was stored
  // separately back in line with the block.
  uint8_t kind = GetArrowTypeOfBlock(place);
  owner->Values.ArrowTypes[std::size_t(Slot - 1)] = kind;
  return kind;
}

void TkxDXFDimensionStyle::SetArrowType(int32_t Slot, int32_t Kind) {
  if (!validSlot(Slot)) return;
  // These two kinds have no standard block to fetch, so only the byte is written and the slot's
  // block stays. Any other kind needs the converter; without one, neither the block nor the byte
  // changes.
  if (Kind == akNone || Kind == akUserArrow) {
    GetPropertyOwner(Slot, true)->Values.ArrowTypes[std::size_t(Slot - 1)] = uint8_t(Kind);
    return;
  }
  FindOrCreateArrowBlock(StandardArrowBlockName(Kind), Slot, Kind);
}

void TkxDXFDimensionStyle::SetArrowBlockByName(int32_t Slot, std::string_view BlockName,
                                               TkxDXFConverter* AConverter) {
  // Has to precede the look-up, which does nothing while no converter is attached. Kind 0 leaves
  // the arrow kind to be derived from the name.
  SetConverter(AConverter);
  FindOrCreateArrowBlock(BlockName, Slot, 0);
}

void TkxDXFDimensionStyle::FindOrCreateArrowBlock(std::string_view BlockName, int32_t Slot, int32_t Kind) {
  std::string n(BlockName);
  if (n.empty() && Kind != 0) n = StandardArrowBlockName(Kind);
  if (!Converter || n.empty() || !validSlot(Slot)) return;
  TkxDXFBlock* block = Converter->BlockByName(n);
  if (!block) {
    TkxDXFEntity* blocks = Converter->GetSection(skBlocks);
    if (!blocks) return;
    block = new TkxDXFBlock();
    block->SetName(n);
    // A negative result means BLOCKS did not take the block, so it is still owned here and must be
    // deleted. After a successful add it must not be.
    if (blocks->AddEntity(block) < 0) {
      delete block;
      return;
    }
    // A name that is no standard arrow is drawn as closed filled here, yet SetArrowBlock below
    // records it as a user arrow (20), because GetArrowTypeOfBlock uses a different fallback.
    int32_t kind = Kind == 0 ? GetDimArrowType(n, akClosedFilled) : Kind;
    if (ArrowBlockGeometry) ArrowBlockGeometry(*block, kind, *Converter);
    // Loaded only after the geometry is in, so that loading covers the new entities too.
    Converter->Loads(block);
  }
  SetArrowBlock(Slot, block);
}

// Works on this object's own slots without asking the owner, since the reference list names this
// object. References move once, however many slots changed.
bool TkxDXFDimensionStyle::ReplaceArrowBlock(TkxDXFBlock* Block, TkxDXFBlock* NewBlock) {
  if (!Block || Block == NewBlock) return false;
  bool any = false;
  for (TkxDXFBlock*& b : ArrowBlocks)
    if (b == Block) {
      b = NewBlock;
      any = true;
    }
  if (!any) return false;
  // A block that goes away empties its user list itself.
  if (NewBlock) {
    noteUser(Block, *this, false);
    noteUser(NewBlock, *this, true);
  }
  return true;
}

// ---- the overrides ----

TkxDXFDimensionProperties::~TkxDXFDimensionProperties() {
  // From here on every variable is this object's own, so the base clean-up
  // touches only its own slots.
  ParentStyle = nullptr;
  SetMask = 0;
}

// Marking comes before the ownership test, so a call with Mark set and N from 0 to 31 returns this
// object. Variable numbers must stay in that range: SetMask has 32 bits, and a higher number would
// resolve to the parent even for a setter. Parents are asked without Mark, so a look-up through a
// chain leaves their masks alone. Without a parent, unmarked variables come from this object's
// record.
TkxDXFDimensionStyle* TkxDXFDimensionProperties::GetPropertyOwner(int32_t N, bool Mark) {
  if (Mark && N >= 0 && N < 32) SetMask |= 1u << N;
  bool own = N >= 0 && N < 32 && ((SetMask >> N) & 1u);
  if (ParentStyle && !own) return ParentStyle->GetPropertyOwner(N, false);
  return this;
}

void TkxDXFDimensionProperties::SetParentStyle(TkxDXFDimensionStyle* Style) {
  SetMask = 0;
  ParentStyle = nullptr;
  if (!Style) return;
  // A style whose parents lead back here is refused; the object is then left without a parent and
  // keeps its present values.
  if (leadsTo(Style, this)) return;
  // AssignEntity resets the parent and may take over the mask of a source that is itself an
  // overrides object. The mask is therefore cleared again and the parent set only afterwards.
  AssignEntity(Style);
  SetMask = 0;
  ParentStyle = Style;
}

void TkxDXFDimensionProperties::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFDimensionStyle::AssignEntity(Source);
  // The base copy marks all four arrow slots through SetArrowBlock; those marks do not stand for
  // overrides and are dropped here.
  SetMask = 0;
  ParentStyle = nullptr;
  if (auto* s = kx_cast<TkxDXFDimensionProperties>(Source); s && s != this) {
    // Parent and mask are taken together or not at all. If the source's parents lead back to this
    // object, it stays a detached copy of the values.
    if (!leadsTo(s->ParentStyle, this)) {
      ParentStyle = s->ParentStyle;
      SetMask = s->SetMask;
    }
  }
}

bool TkxDXFDimensionProperties::GetStyleOverrides(TkxCADExtendedData& Data) const {
  // Returns before the frame is opened, so an object without overrides writes nothing at all.
  if (SetMask == 0) return false;
  auto* self = const_cast<TkxDXFDimensionProperties*>(this);
  self->BeginStyleOverrides(Data);
  // Closes the frame on every exit, including an exception thrown while the values are written.
  struct EndGuard {
    TkxDXFDimensionProperties* P;
    TkxCADExtendedData& D;
    ~EndGuard() { P->EndStyleOverrides(D); }
  } guard{self, Data};

  const TkxDimStyle& v = Values;
  // Each variable goes out as two items: its group code as a 1070 integer, then its value. An
  // arrow size of 2.5 becomes 1070 with 41, followed by 1040 with 2.5.
  auto key = [&](int16_t Code) { Data.AddInt16(1070, Code, 1070); };
  auto integer = [&](int32_t N, int16_t Code, int32_t Value) {
    if (!IsOverridden(N)) return;
    key(Code);
    Data.AddInt16(1070, int16_t(Value), 1070);
  };
  auto real = [&](int32_t N, int16_t Code, double Value) {
    if (!IsOverridden(N)) return;
    key(Code);
    Data.AddDouble(1040, Value, 1040);
  };
  auto handle = [&](int16_t Code, uint64_t H) {
    key(Code);
    Data.AddInt64(1005, H, 1005);
  };
  real(dvLinearScale, 144, v.LinearScale);
  integer(dvTextInsideHorizontal, 73, v.TextInsideHorizontal);
  integer(dvTextOutsideHorizontal, 74, v.TextOutsideHorizontal);
  integer(dvTextAbove, 77, v.TextAbove);
  integer(dvTextInside, 174, v.TextInside);
  integer(dvDimLineColor, 176, ColorCADToIndex(v.DimLineColor, false, nullptr));
  integer(dvExtLineColor, 177, ColorCADToIndex(v.ExtLineColor, false, nullptr));
  integer(dvTextColor, 178, ColorCADToIndex(v.TextColor, false, nullptr));
  integer(dvDecimalPlaces, 271, v.DecimalPlaces);
  real(dvArrowSize, 41, v.ArrowSize);
  real(dvTextHeight, 140, v.TextHeight);
  real(dvTextGap, 147, v.TextGap);
  integer(dvSeparateArrows, 173, v.SeparateArrows);
  // Handle 0 is written for an overridden but empty text style, so the override itself is not
  // lost.
  if (IsOverridden(dvTextStyle)) handle(340, TextStyle ? TextStyle->GetHandle() : 0);
  // Only the arrow slots depend on the converter; the other overrides are written without one.
  if (Converter) {
    auto recordOf = [&](int32_t Slot) -> uint64_t {
      const TkxDXFBlock* b = ArrowBlocks[std::size_t(Slot - 1)];
      if (!b) return 0;
      const TkxDXFEntity* r = b->GetBlockRecord();
      // A block without a record of its own is looked up by name in the record table; if that
      // fails too, the handle is 0.
      if (!r && Converter->BlockRecords) r = Converter->BlockRecords->FindEntityByName(b->GetName());
      return r ? r->GetHandle() : 0;
    };
    // DXF gives the leader arrow code 341 and the general, first and second arrows 342 to 344,
    // which is why slot 4 leads the table.
    static constexpr struct {
      int32_t Slot;
      int16_t Code;
    } kSlots[] = {{4, 341}, {1, 342}, {2, 343}, {3, 344}};
    for (const auto& s : kSlots)
      if (IsOverridden(s.Slot)) handle(s.Code, recordOf(s.Slot));
  }
  integer(dvDimLineWeight, 371, MMToLineWeight(v.DimLineWeight));
  integer(dvExtLineWeight, 372, MMToLineWeight(v.ExtLineWeight));
  return true;
}

}  // namespace kv::cad
