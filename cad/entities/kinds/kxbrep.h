#pragma once
// Boundary-representation entities: groups whose children are the drawable
// pieces (polylines, lines and the like) made from a solid's ACIS data. One
// pen line carries colour and line settings of the whole solid. Index faces
// hold the pieces of one face; B-rep groups drive the mesh builder with a
// context of their own; TkxStackObject is the converter's stack of open
// groups.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxacisservices.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

class TkxDXFACISEntity;

class TkxBrepEntity : public TkxDXFGroup {
  KX_CLASS_DECL(TkxBrepEntity)
  TkxBrepEntity();
  ~TkxBrepEntity() override;

  TkxColorCAD GetColorCAD() const override { return PenLine->GetColorCAD(); }
  TFPoint GetExtrusion() const override { return PenLine->GetExtrusion(); }
  bool HasDrawGroup() const override { return true; }
  TkxLines* GetLines() const override { return PenLine->GetLines(); }
  TkxDXFLineType* GetLineType() const override { return PenLine->GetLineType(); }
  double GetLineTypeScale() const override { return PenLine->GetLineTypeScale(); }
  // The pen line's colour, then every child's.
  void SetColorCAD(const TkxColorCAD& Color) override;
  void SetLineType(TkxDXFLineType* L) override { PenLine->SetLineType(L); }
  void SetLineTypeScale(double V) override {
    if (PenLine) PenLine->SetLineTypeScale(V);
  }
  void AssignEntity(const TkxDXFEntity* Source) override;

  // The callback for the entity itself (the walk's filter does not apply to
  // it), then the children through the walk, so the filter applies to them,
  // then, also when that raises, the finish callback with the entity. The
  // result is that of the children, -1 without children.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  // Here: the entity's colour applied to all children again.
  virtual void BuildFromParams(const TkxBrepContextRecord& Context, const TkxBrepConverterParams& Params);
  // With the mesh builder available: the context record made from the
  // converter parameters and the two values, then BuildFromParams. Without
  // it nothing happens.
  void RunMeshBuilder(const TkxBrepConverterParams& Params, uintptr_t Value1, uintptr_t Value2);

  TkxDXFPenLine& GetPenLine() const { return *PenLine; }

 protected:
  std::unique_ptr<TkxDXFPenLine> PenLine;
};

class TkxBrepGroup : public TkxBrepEntity {
  KX_CLASS_DECL(TkxBrepGroup)
  TkxBrepGroup() = default;
  // Frees the mesh context when it was initialised.
  ~TkxBrepGroup() override;

  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetName() const override { return Name.empty() ? GetEntName() : Name; }
  void SetName(std::string_view N) override { Name = N; }
  // Initialises the context when needed, hands the context record to the
  // parser and the converter parameters to the vector-file call.
  void BuildFromParams(const TkxBrepContextRecord& Context, const TkxBrepConverterParams& Params) override;
  // The own context; a child answers its parent's (null without one).
  virtual TkxMeshContext* GetMeshContext() { return &MeshContext; }

  std::string Name;

 protected:
  TkxMeshContext MeshContext;
};

class TkxBrepGroupChild : public TkxBrepGroup {
  KX_CLASS_DECL(TkxBrepGroupChild)
  void AssignEntity(const TkxDXFEntity* Source) override;
  TkxMeshContext* GetMeshContext() override { return Parent ? Parent->GetMeshContext() : nullptr; }

  TkxBrepGroup* Parent = nullptr;  // not owned
};

class TkxBrepIndexFace : public TkxBrepGroupChild {
  KX_CLASS_DECL(TkxBrepIndexFace)
  uint8_t GetEntType() const override { return ceBrepIndexFace; }
  void AssignEntity(const TkxDXFEntity* Source) override;

  int32_t Index = 0;
};

class TkxDXFACISIndexFace : public TkxBrepEntity {
  KX_CLASS_DECL(TkxDXFACISIndexFace)
  uint8_t GetEntType() const override { return ce3dSolid; }
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxDXFACISEntity* Owner = nullptr;  // not owned
  int32_t Index = 0;
};

// A stack of objects that it owns.
class TkxStackObject {
 public:
  TkxStackObject() = default;
  TkxStackObject(const TkxStackObject&) = delete;
  TkxStackObject& operator=(const TkxStackObject&) = delete;
  ~TkxStackObject() { Clear(); }

  void Push(std::unique_ptr<TkxObject> Item) { Items.push_back(std::move(Item)); }
  // The last item handed to the caller; null when empty.
  std::unique_ptr<TkxObject> Pop();
  TkxObject* Top() const { return Items.empty() ? nullptr : Items.back().get(); }
  void Clear() { Items.clear(); }
  int32_t GetCount() const { return int32_t(Items.size()); }

 private:
  std::vector<std::unique_ptr<TkxObject>> Items;
};

}  // namespace kv::cad
