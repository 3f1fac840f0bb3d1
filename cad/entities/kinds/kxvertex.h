#pragma once
// Vertices of POLYLINE entities, the base of entities placed by one point,
// and the POINT entity with the figure of the drawing's point style.

#include <array>
#include <memory>
#include <vector>

#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {

class TkxDXFVertex : public TkxDXFEntity {
  KX_CLASS_DECL(TkxDXFVertex)
  TkxDXFVertex() = default;
  ~TkxDXFVertex() override;

  uint64_t GetHandle() const override { return Handle; }
  void SetHandle(uint64_t H) override { Handle = H; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

  int32_t GetFaceIndex1() const { return faceIndex(0); }
  int32_t GetFaceIndex2() const { return faceIndex(1); }
  int32_t GetFaceIndex3() const { return faceIndex(2); }
  int32_t GetFaceIndex4() const { return faceIndex(3); }
  void SetFaceIndex1(int32_t V) { EnsureFaceRecord()[0] = V; }
  void SetFaceIndex2(int32_t V) { EnsureFaceRecord()[1] = V; }
  void SetFaceIndex3(int32_t V) { EnsureFaceRecord()[2] = V; }
  void SetFaceIndex4(int32_t V) { EnsureFaceRecord()[3] = V; }
  bool HasFaceRecord() const { return Face != nullptr; }
  std::array<int32_t, 4>& EnsureFaceRecord();

  uint64_t Handle = 0;
  TFPoint Point{0, 0, 0};
  double Bulge = 0;
  double EndWidth = 0;
  uint8_t Flags = 0;
  double StartWidth = 0;

 private:
  int32_t faceIndex(int I) const { return Face ? (*Face)[I] : 0; }
  std::unique_ptr<std::array<int32_t, 4>> Face;
};

// An entity placed by one point of its own (points, inserts, texts).
class TkxDXFCustomVertex : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxDXFCustomVertex)
  virtual TFPoint GetPoint() const { return Point; }
  virtual void SetPoint(const TFPoint& P) { Point = P; }
  void GetBox(TFRect& Box) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The line-type entity's end of load, and layer "0" when none.
  void Loaded(TkxDXFConverter* AConverter) override;
};

// The figure of a point: two box corners, then open runs of points.
struct TkxPointFigure {
  TFRect Box = EmptyFRect;
  std::vector<int32_t> RunCounts;
  std::vector<TFPoint> Points;
};

class TkxDXFPoint : public TkxDXFCustomVertex {
  KX_CLASS_DECL(TkxDXFPoint)
  TkxDXFPoint() = default;
  ~TkxDXFPoint() override;

  uint8_t GetEntType() const override { return cePoint; }
  TFPoint GetExtrusion() const override { return Extrusion; }
  void SetExtrusion(const TFPoint& P) override { Extrusion = P; }
  bool HasExtrusion() const override { return IsNonDefaultExtrusion(Extrusion); }
  void GetBox(TFRect& Box) const override;
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;

  // Null when the point is drawn as a plain dot.
  const TkxPointFigure* GetFigure() const { return Figure.get(); }
  void AddShapePoint(double X, double Y, std::vector<TFPoint>& Run);

  TFPoint Extrusion{0, 0, 1};

 private:
  std::unique_ptr<TkxPointFigure> Figure;
};

}  // namespace kv::cad
