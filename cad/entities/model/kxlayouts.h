#pragma once
// Layouts (the model space and the paper-space sheets, each drawn from a
// layout block) and the walk through a drawing: every entity of a layout,
// inserts expanded into their blocks, handed to a callback together with the
// walk state (accumulated matrix, the insert being expanded, the values
// inherited from it).

#include <memory>
#include <string>
#include <string_view>

#include "cad/entities/model/kxplotsettings.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

class TkxDXFInsert;

// The walk state. The walker owns it and stores its address in the
// converter's IterateState; inserts and viewports multiply into it.
struct TkxIterateState {
  // Entity coordinates to the walker's output coordinates.
  TFMatrix Matrix = IdentityMatrix;
  // The same without the insert placements (viewports only).
  TFMatrix SpaceMatrix = IdentityMatrix;
  // The insert whose block is being walked; null at the top level.
  TkxDXFInsert* CurrentInsert = nullptr;
  // The placements of the enclosing inserts, outermost applied last.
  TFMatrix InsertMatrix = IdentityMatrix;
  // What BYBLOCK colours resolve to: BYLAYER at the top level, the current
  // insert's colour inside an insert.
  int32_t InheritedColor = 0x2FFFFFFF;
  // Scale and rotation of Matrix, computed on first use; 0 = not yet.
  float XScale = 0;
  float YScale = 0;
  float Rotation = 0;
  // Matrix has a non-zero off-diagonal term in its 3x3 part.
  int32_t IsRotated = 0;
  // The dash pattern BYBLOCK line types resolve to.
  TkxLines* Lines = nullptr;
};

// Whether M has a non-zero off-diagonal term in its 3x3 part.
bool IsRotatedMatrix(const TFMatrix& M);

// A layout: model space or a paper space, drawn from its block.
class TkxDXFLayout : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFLayout)
  TkxDXFLayout();
  ~TkxDXFLayout() override;

  void GetBox(TFRect& ABox) const override { ABox = Box; }
  int32_t GetEntityCount() const override;
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  int32_t AddEntity(TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  int32_t IndexOfName(std::string_view N) const override;
  // Forwarded to the layout block, made when absent.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  // Forwarded only when the block exists.
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  void Clear(bool FreeChildren) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetName() const override { return Name; }
  std::string GetEntName() const override { return Name.empty() ? TkxDXFObjectEntity::GetEntName() : Name; }
  void SetName(std::string_view N) override { Name = N; }
  void Loaded(TkxDXFConverter* AConverter) override;

  // The layout block; made in the BLOCKS section ("*[" + name + "]") on first
  // use when the layout has a converter.
  TkxDXFBlock* GetPaperSpaceBlock();
  // The previous block loses its layout-block mark, the new one gets it.
  void SetPaperSpaceBlock(TkxDXFBlock* B);
  std::string GetDefaultBlockName() const { return "*[" + Name + "]"; }
  // The block as it is, without making one.
  TkxDXFBlock* GetBlock() const { return Block; }
  void SetBlock(TkxDXFBlock* B) { Block = B; }
  void SetPlotSettings(const TkxDXFPlotSettings* S);
  TkxDXFPlotSettings* GetPlotSettings() const { return PlotSettings.get(); }
  const TFMatrix& GetMatrix() const { return Matrix; }
  void SetMatrix(const TFMatrix& M) { Matrix = M; }
  bool IsModel() const;
  bool IsEmpty() const { return GetEntityCount() == 0; }
  // Box of the drawable entities; the block accepts entities again.
  void UpdateBox();

  TFRect Box = EmptyFRect;
  // 1 model space, 2 paper space.
  uint8_t LayoutKind = 1;

 private:
  std::string Name;
  TkxDXFBlock* Block = nullptr;  // belongs to the BLOCKS section
  std::unique_ptr<TkxDXFPlotSettings> PlotSettings;
  TFMatrix Matrix = IdentityMatrix;
};

// Walks one layout: resets the inherited part of the converter's walk state
// (a converter without one walks with a state of its own, identity
// matrices) and walks the layout block. The last entity's result; -1 for an
// empty block, 0 when there is nothing to walk.
int32_t WalkLayoutEntities(TkxDXFLayout* Layout, TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                           const TkxIterateProc& FinishProc);

// Sets the converter's walk state for the lifetime of the object and puts
// the previous one back afterwards (also when a walk throws).
class TkxIterateStateScope {
 public:
  TkxIterateStateScope(TkxDXFConverter* Converter, TkxIterateState* State);
  ~TkxIterateStateScope();
  TkxIterateStateScope(const TkxIterateStateScope&) = delete;
  TkxIterateStateScope& operator=(const TkxIterateStateScope&) = delete;

 private:
  TkxDXFConverter* Converter;
  TkxIterateState* Previous;
};

}  // namespace kv::cad
