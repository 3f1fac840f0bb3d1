#pragma once
// Inserts: a block placed by an insertion point, scale, rotation and
// extrusion (the placement matrix), owning the block's attribute values;
// clipped inserts and multiple inserts (rows and columns). The walk enters
// an insert's block with the placement multiplied into the walk state.

#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxselten.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxlayouts.h"

namespace kv::cad {

// The insertion base point of an external reference's loaded drawing; set
// by the external-reference classes.
inline TFPoint (*XrefInsBaseHook)(TkxDXFEntity& Xref) = nullptr;

class TkxDXFInsert : public TkxDXFCustomVertex, public IkxBlockReferrer {
  KX_CLASS_DECL(TkxDXFInsert)
  TkxDXFInsert();
  ~TkxDXFInsert() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;
  // Its children are attributes.
  uint8_t GetChildKind() const override { return 3; }
  bool ApplyProperty(TkxObject& Prop) override;
  void GetBox(TFRect& ABox) const override;
  int32_t GetEntityCount() const override { return int32_t(Attributes.size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  uint8_t GetEntType() const override { return ceInsert; }
  TFPoint GetExtrusion() const override { return Extrusion; }
  // A zero vector is stored as (0, 0, 1).
  void SetExtrusion(const TFPoint& P) override;
  bool HasExtrusion() const override { return IsNonDefaultExtrusion(Extrusion); }
  std::string GetName() const override;
  std::string GetEntName() const override;
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Replaces an attribute (the old one is freed).
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  // Takes only attributes (type code 20).
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  bool IsInsert() const override { return true; }
  const IkxBlockReferrer* AsBlockReferrer() const override { return this; }
  bool IsSolidLine() const override { return false; }
  // Moves the attributes along.
  void SetPoint(const TFPoint& P) override;
  void BlockDestroyed(TkxDXFBlock* ABlock) override;
  TkxDXFBlock* GetReferredBlock() const override { return Block; }
  bool IsBoxPending() const override { return BoxConverter != nullptr; }
  bool ResolveBlock(TkxDXFConverter& AConverter) override;

  // It places something: a block, or entities it holds (HoldsEntities):
  // the walk enters those as it enters a block, under the insert's matrix,
  // and its box is theirs.
  bool PlacesEntities() const { return Block || HoldsEntities(); }

  virtual void AssignAttribute(TkxDXFEntity* NewAttribute, const TkxDXFEntity* Source);
  virtual float GetAngle() const { return Angle; }
  // The block's base point (for a loaded external drawing, plus its
  // insertion base point).
  virtual TFPoint GetBlockBasePoint() const;
  virtual void ResetMatrix() { Matrix = IdentityMatrix; }
  // Turns the attributes about the insertion point by the change.
  virtual void SetAngle(float A);
  // Scales the attributes' heights, widths and distances by the change.
  virtual void SetScale(const TFPoint& S);

  TkxDXFBlock* GetBlock() const { return Block; }
  void SetBlock(TkxDXFBlock* ABlock);
  const TFMatrix& GetMatrix() const { return Matrix; }
  const TFPoint& GetScale() const { return Scale; }
  void RebuildMatrix();
  bool HasDrawableBlock();
  // The block of that name in the drawing; remembers the name while the
  // block is not there yet.
  TkxDXFBlock* FindBlockByName(TkxDXFConverter* AConverter, std::string_view AName);
  void UpdateBox();
  void MoveAttributes(const TFPoint& Delta);
  // The entity's layer, or (for layer "0") the layer of the enclosing insert.
  static TkxDXFLayer* GetEffectiveLayer(const TkxDXFEntity* Entity);
  // The walk state entered for this insert: its colour and dash pattern.
  void EnterInsertState(TkxIterateState& State) const;
  const std::vector<TkxDXFEntity*>& GetAttributes() const { return Attributes.vector(); }

  // The insert whose block is walked when the walk reaches this one.
  TkxDXFInsert* OwnerInsert = nullptr;
  // During a walk: the enclosing walk state; null outside a walk.
  TkxIterateState* WalkLink = nullptr;
  // A block not found yet by its name.
  TkxSeltenerText BlockName;
  // The drawing with which the box is still to be computed.
  TkxDXFConverter* BoxConverter = nullptr;

 protected:
  // Few inserts have attributes.
  TkxSelteneListe<TkxDXFEntity*> Attributes;
  TkxDXFBlock* Block = nullptr;
  TFPoint Extrusion{0, 0, 1};
  float Angle = 0;
  TFRect Box = EmptyFRect;
  TFMatrix Matrix = IdentityMatrix;
  TFPoint Scale{1, 1, 1};
  // Walks the block and the attributes with the current matrix.
  int32_t iterateOnce(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc);
  // Steps inside the insert: block and attributes, with the walk state,
  // the insert path and the drawing's matrix put back afterwards.
  void walkInside(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc,
                  int32_t R);
  friend class TkxCADMInsert;
};

// An insert whose box is clipped to a rectangle in its own coordinates.
class TkxCADClipInsert : public TkxDXFInsert {
  KX_CLASS_DECL(TkxCADClipInsert)
  void GetBox(TFRect& ABox) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void SetPoint(const TFPoint& P) override;
  const TFRect& GetClipBox() const { return ClipBox; }
  void SetClipBox(const TFRect& R) { ClipBox = R; }

 private:
  TFRect ClipBox = EmptyFRect;
};

// The most copies of its block one MINSERT walks: rows and columns may each
// go up to 65535, and a damaged or hostile file that asks for all of them
// would keep a walk busy for hours. Copies beyond it, row by row, are left out.
constexpr int64_t MaxMInsertCopies = int64_t(1) << 20;

// MINSERT: the block repeated in rows and columns.
class TkxCADMInsert : public TkxDXFInsert {
  KX_CLASS_DECL(TkxCADMInsert)
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  void GetBox(TFRect& ABox) const override;
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  uint16_t GetColumnCount() const { return ColumnCount; }
  uint16_t GetRowCount() const { return RowCount; }
  double GetColumnSpacing() const { return ColumnSpacing; }
  double GetRowSpacing() const { return RowSpacing; }
  // Values outside 1..65535 are ignored.
  void SetColumnCount(int32_t V) {
    if (V >= 1 && V <= 65535) ColumnCount = uint16_t(V);
  }
  void SetRowCount(int32_t V) {
    if (V >= 1 && V <= 65535) RowCount = uint16_t(V);
  }
  void SetColumnSpacing(double V) { ColumnSpacing = V; }
  void SetRowSpacing(double V) { RowSpacing = V; }

 private:
  uint16_t ColumnCount = 1;
  uint16_t RowCount = 1;
  // The offset of the copy in that column and row from the insertion point
  // (in the insert's own plane), turned with the insert.
  TFPoint CopyOffset(int32_t Column, int32_t Row) const;
  double ColumnSpacing = 0;
  double RowSpacing = 0;
};

// The blocks of the drawing that insert themselves, directly or through
// other blocks (every block on such a circle), in the order of the BLOCKS
// section. The walk does not enter a block a second time on its way down,
// so these inserts draw nothing there.
std::vector<TkxDXFBlock*> FindSelfInsertingBlocks(TkxDXFConverter& Drawing);

// How many entities a walk of the container's entities reaches when every
// insert is expanded: each copy of a multiple insert (up to the walk's
// limit of copies) with its block's entities and its attributes; a block
// already on the way down counts nothing, as the walk does not enter it.
// At most Limit: a caller learns before a walk, in time linear in the
// drawing, whether the expansion goes beyond what it can take.
int64_t CountExpandedEntities(const TkxDXFEntity& Container, int64_t Limit);

}  // namespace kv::cad
