#pragma once
// LINE, SOLID, TRACE and 3DFACE.

#include <array>
#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"

#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

class TkxDXFLine : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxDXFLine)
  uint8_t GetEntType() const override { return ceLine; }
  void GetBox(TFRect& Box) const override;
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Layer "0" when none; the points stay as they are (world coordinates).
  void Loaded(TkxDXFConverter* AConverter) override;
  double GetLength() const;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  void AddThicknessToBox(TFRect& Box) const;

  TFPoint Point1{0, 0, 0};
};

class TkxDXFSolid : public TkxDXFLine {
  KX_CLASS_DECL(TkxDXFSolid)
  TkxDXFSolid() = default;
  ~TkxDXFSolid() override;
  uint8_t GetEntType() const override { return ceSolid; }
  void GetBox(TFRect& Box) const override;
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;

  TFPoint GetPoint2() const { return Point2; }
  TFPoint GetPoint3() const { return Point3; }
  void SetPoint2(const TFPoint& P) { Point2 = P; }
  void SetPoint3(const TFPoint& P) { Point3 = P; }
  // The drawing order: first, second, fourth, third corner.
  void GetCorners(std::array<TFPoint, 4>& Corners) const;
  bool HasOutline() const { return Outline != nullptr; }
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

  TFPoint Point2{0, 0, 0};
  TFPoint Point3{0, 0, 0};

 private:
  std::unique_ptr<std::array<TFPoint, 4>> Outline;
};

class TkxDXFTrace : public TkxDXFSolid {
  KX_CLASS_DECL(TkxDXFTrace)
  uint8_t GetEntType() const override { return ceTrace; }
};

class TkxDXF3dFace : public TkxDXFSolid {
  KX_CLASS_DECL(TkxDXF3dFace)
  uint8_t GetEntType() const override { return ce3dFace; }
  int32_t InvisibleEdges = 0;
};

class TkxDXFGroup;

// SORTENTSTABLE: entry i draws the entity with handle EntityHandles[i] at
// the place of the sort handle SortHandles[i].
class TkxDXFSortEntsTable : public TkxDXFObjectEntity, public IkxGroupOrder {
  KX_CLASS_DECL(TkxDXFSortEntsTable)
  // False when the target is not a group.
  bool ApplyToGroup(TkxDXFEntity* Group) const override;
  void SortEntities(std::vector<TkxDXFEntity*>& List) const;
  void GetHandleRange(const std::vector<TkxDXFEntity*>& List, uint64_t& Min, uint64_t& Max) const;

  TkxInt64List EntityHandles;
  TkxInt64List SortHandles;

 private:
  // False (the list untouched) when two listed entities share a handle: a
  // slot holds one entity only.
  bool SortByBuckets(std::vector<TkxDXFEntity*>& List, uint64_t Min, uint64_t Max) const;
  void SortBySwappedHandles(std::vector<TkxDXFEntity*>& List) const;
};

}  // namespace kv::cad
