#pragma once
// Dimension styles (entries of the DIMSTYLE table) and the overrides of one
// dimension or leader. A style holds the dimension variables that shape a
// dimension's geometry: arrowheads, sizes, gaps, colours, line weights, text
// placement and number format. An overrides object holds the variables set
// on one entity; every other variable comes from its parent style.
//
// Every getter asks GetPropertyOwner for the object that holds the value;
// every setter asks with the mark flag, so that an overrides object records
// the variable as its own.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

// Fills a new arrow block with the standard geometry of the arrow kind;
// set by the arrow-block generator. Without it the block stays empty.
inline std::function<void(TkxDXFBlock& Block, int32_t Kind, TkxDXFConverter& Converter)> ArrowBlockGeometry;

// A style is listed among the references of each block its arrow slots hold.
class TkxDXFDimensionStyle : public TkxDXFPenTableItem, public IkxBlockReferrer {
  KX_CLASS_DECL(TkxDXFDimensionStyle)
  // Named "STANDARD", with the built-in defaults.
  TkxDXFDimensionStyle();
  ~TkxDXFDimensionStyle() override;
  const IkxBlockReferrer* AsBlockReferrer() const override { return this; }

  // The object that holds variable N: the style itself here. With Mark an
  // overrides object records N as its own.
  virtual TkxDXFDimensionStyle* GetPropertyOwner(int32_t N, bool Mark);
  // Nothing in a plain style.
  virtual void SetParentStyle(TkxDXFDimensionStyle* Style) {}

  // Without a converter nothing else happens; with one, every arrow slot
  // without a block gets the standard block of its arrow kind.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  // Copies the dimension part of the header values (the built-in ones for
  // null) and drops the text style.
  TkxDXFDimensionStyle* InitFromHeadVars(const TkxHeadVarStruct* HeadVars);

  // ---- getters ----
  double GetArrowSize();
  TkxColorCAD GetDimLineColor();
  TkxColorCAD GetExtLineColor();
  TkxColorCAD GetTextColor();
  int32_t GetDecimalPlaces();
  bool GetSeparateArrows();
  bool GetSuppressDimLine1();
  bool GetSuppressDimLine2();
  bool GetSuppressExtLine1();
  bool GetSuppressExtLine2();
  bool GetTextInsideHorizontal();
  bool GetTextOutsideHorizontal();
  double GetCenterMarkSize();
  double GetExtLineExtension();
  double GetExtLineOffset();
  double GetLinearScale();
  double GetDimLineWeight();
  double GetExtLineWeight();
  double GetScale();
  double GetTextHeight();
  double GetTextGap();
  uint8_t GetTextAbove();
  TkxDXFStyle* GetTextStyle();
  int32_t GetTextInside();
  // Slot 1's block, read from this object itself.
  TkxDXFBlock* GetArrowBlock1() const { return ArrowBlocks[0]; }
  // The slot's block through the owner, or slot 1's block when none.
  TkxDXFBlock* GetArrowBlock2() { return arrowBlockOr1(2); }
  TkxDXFBlock* GetArrowBlock3() { return arrowBlockOr1(3); }
  TkxDXFBlock* GetArrowBlock4() { return arrowBlockOr1(4); }
  // Slot 1's kind byte of this object itself, 1 when it is 0.
  uint8_t GetArrowType1() const;
  // The slot's kind byte of this object itself, or GetArrowType1 when 0.
  uint8_t GetArrowType2() const { return arrowTypeOr1(2); }
  uint8_t GetArrowType3() const { return arrowTypeOr1(3); }
  uint8_t GetArrowType4() const { return arrowTypeOr1(4); }
  // Slot 2's (first) or slot 3's (second) kind with separate arrows, else
  // slot 1's.
  uint8_t GetFirstArrowType();
  uint8_t GetSecondArrowType();
  // 0 with text inside horizontal, else 2 with text outside horizontal, else 1.
  uint8_t GetTextAlignment();
  // 1 for none, else the kind the block's name stands for (20 for a name
  // that is no standard arrow).
  static uint8_t GetArrowTypeOfBlock(const TkxDXFBlock* Block);

  // ---- setters ----
  void SetArrowSize(double V);
  void SetDimLineColor(const TkxColorCAD& V);
  void SetExtLineColor(const TkxColorCAD& V);
  void SetTextColor(const TkxColorCAD& V);
  void SetDecimalPlaces(int32_t V);
  void SetSeparateArrows(bool V);
  void SetSuppressDimLine1(bool V);
  void SetSuppressDimLine2(bool V);
  void SetSuppressExtLine1(bool V);
  void SetSuppressExtLine2(bool V);
  void SetTextInsideHorizontal(bool V);
  void SetTextOutsideHorizontal(bool V);
  void SetExtLineExtension(double V);
  void SetExtLineOffset(double V);
  void SetLinearScale(double V);
  void SetDimLineWeight(double V);
  void SetExtLineWeight(double V);
  void SetScale(double V);
  void SetCenterMarkSize(double V);
  void SetTextHeight(double V);
  void SetTextGap(double V);
  void SetTextAbove(uint8_t V);
  void SetTextStyle(TkxDXFStyle* V);
  void SetTextInside(int32_t V);
  // Slot 1..4; the slot's kind becomes the kind of the new block, which is
  // returned.
  uint8_t SetArrowBlock(int32_t Slot, TkxDXFBlock* Block);
  uint8_t SetArrowBlock1(TkxDXFBlock* B) { return SetArrowBlock(1, B); }
  uint8_t SetArrowBlock2(TkxDXFBlock* B) { return SetArrowBlock(2, B); }
  uint8_t SetArrowBlock3(TkxDXFBlock* B) { return SetArrowBlock(3, B); }
  uint8_t SetArrowBlock4(TkxDXFBlock* B) { return SetArrowBlock(4, B); }
  // Kinds 0 and 20 are stored as they are; any other kind takes the
  // standard block of that kind (found or made).
  void SetArrowType(int32_t Slot, int32_t Kind);
  void SetArrowType1(int32_t K) { SetArrowType(1, K); }
  void SetArrowType2(int32_t K) { SetArrowType(2, K); }
  void SetArrowType3(int32_t K) { SetArrowType(3, K); }
  void SetArrowType4(int32_t K) { SetArrowType(4, K); }
  // Attaches the converter and takes the block of that name, made when the
  // drawing has none.
  void SetArrowBlockByName(int32_t Slot, std::string_view Name, TkxDXFConverter* AConverter);
  // The block of that name (an empty name with a kind: the kind's standard
  // block) from BLOCKS, made and filled with the arrow's geometry when
  // absent, goes into the slot. Nothing without a converter or a name.
  void FindOrCreateArrowBlock(std::string_view Name, int32_t Slot, int32_t Kind);
  // Every slot that holds Block gets NewBlock; true when any did. A block
  // that goes away calls it with null.
  bool ReplaceArrowBlock(TkxDXFBlock* Block, TkxDXFBlock* NewBlock);
  // The block goes away: every slot that holds it lets go.
  void BlockDestroyed(TkxDXFBlock* Block) override { ReplaceArrowBlock(Block, nullptr); }

  // The whole record of this object (not through the owners).
  const TkxDimStyle& GetValues() const { return Values; }

 protected:
  // A style's own slot block (slot 1..4).
  TkxDXFBlock*& slotBlock(int32_t Slot) { return ArrowBlocks[std::size_t(Slot - 1)]; }

  std::array<TkxDXFBlock*, 4> ArrowBlocks{};
  TkxDimStyle Values;
  TkxDXFStyle* TextStyle = nullptr;

 private:
  TkxDXFBlock* arrowBlockOr1(int32_t Slot);
  uint8_t arrowTypeOr1(int32_t Slot) const;
};

// The overrides of one dimension or leader: a variable set here is its own
// (its bit in SetMask), every other one is read from ParentStyle.
class TkxDXFDimensionProperties : public TkxDXFDimensionStyle {
  KX_CLASS_DECL(TkxDXFDimensionProperties)
  TkxDXFDimensionProperties() = default;
  ~TkxDXFDimensionProperties() override;

  TkxDXFDimensionStyle* GetPropertyOwner(int32_t N, bool Mark) override;
  // Starts over as a copy of the style with no variable marked.
  void SetParentStyle(TkxDXFDimensionStyle* Style) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The marked variables as ACAD extended data, framed by the owner's start
  // and end of style overrides (Data is the frame's writer). False when
  // nothing is marked.
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;

  TkxDXFDimensionStyle* GetParentStyle() const { return ParentStyle; }
  uint32_t GetSetMask() const { return SetMask; }
  bool IsOverridden(int32_t N) const { return N >= 0 && N < 32 && (SetMask >> N) & 1u; }

 private:
  TkxDXFDimensionStyle* ParentStyle = nullptr;
  uint32_t SetMask = 0;
};

}  // namespace kv::cad
