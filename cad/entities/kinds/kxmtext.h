#pragma once
// The multi-line text entity (MTEXT): it owns a block of its own, which each
// load fills with the laid-out pieces of its contents, and is drawn and
// walked as an insert of that block, placed by its attachment point,
// rotation and direction.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxmtextlayout.h"

namespace kv::cad {

class TkxDXFStyle;

class TkxDXFMText : public TkxDXFInsert {
  KX_CLASS_DECL(TkxDXFMText)
  TkxDXFMText();
  ~TkxDXFMText() override;

  float GetRectWidth() const { return RectWidth; }
  void SetRectWidth(float W) { RectWidth = W; }
  uint8_t GetTableCellText() const { return TableCellText; }
  void SetTableCellText(uint8_t V) { TableCellText = V; }
  TkxDXFStyle* GetStyle() const { return Style; }
  void SetStyle(TkxDXFStyle* S) { Style = S; }
  uint8_t GetAttachment() const { return Attachment; }
  void SetAttachment(uint8_t A) { Attachment = A; }
  uint8_t GetLineSpacingStyle() const { return LineSpacingStyle; }
  void SetLineSpacingStyle(uint8_t V) { LineSpacingStyle = V; }
  float GetLineSpacingFactor() const { return LineSpacingFactor; }
  void SetLineSpacingFactor(float V) { LineSpacingFactor = V; }
  double GetTextHeight() const { return TextHeight; }
  void SetTextHeight(double H) { TextHeight = H; }
  const TFPoint& GetDirection() const { return Direction; }
  void SetDirection(const TFPoint& D) { Direction = D; }
  const std::string& GetContents() const { return Contents; }
  void SetContents(std::string_view S) { Contents = S; }
  // Neither x nor y of Direction is the unset marker.
  bool HasDirection() const { return Direction.X != UnsetCoordinate && Direction.Y != UnsetCoordinate; }
  // The point of the block that lands on the insertion point.
  const TFPoint& GetBlockBase() const { return BlockBase; }

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  uint8_t GetEntType() const override { return ceMText; }
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetEntName() const override;
  double GetDrawLineWeight() const override { return GetLineWeight(); }
  void InitLineWeight(int32_t HundredthsOfMM) override {
    if (GetLineWeight() == 0) SetLineWeight(HundredthsOfMM / 100.0);
  }
  // The rotation governs from now on: a stored direction is dropped.
  void SetAngle(float A) override;

  // Lays the contents out into the own block; frame mode when FrameList is
  // given. True when at least one piece is not blank.
  virtual bool ParseContents(TkxDXFConverter* AConverter, std::vector<TkxDXFEntity*>* FrameList, double FrameGap,
                             const TkxColorCAD& FrameColor);

  // 1 to 9: top/middle/bottom by left/centre/right; 10 the baseline-left
  // point of a converted TEXT.
  uint8_t Attachment = 1;
  double TextHeight = 0;
  uint8_t TableCellText = 0;
  float LineSpacingFactor = 1.0f;
  uint8_t LineSpacingStyle = 1;  // 2 exact spacing
  TFPoint Direction = UnsetFPoint;
  float RectWidth = 0;
  TkxDXFStyle* Style = nullptr;
  std::string Contents;

 private:
  std::unique_ptr<TkxDXFBlock> OwnBlock;
  TFPoint BlockBase{0, 0, 0};
  void rebindOwnBlock();
  double lineBlockHeight(const TkxDXFConverter* AConverter, const TFRect& BlockBox) const;
};

// Sets the hook through which texts with underline or overline codes become
// MTexts; also done when the program starts.
void InstallMTextHooks();

}  // namespace kv::cad
