#pragma once
// Entities drawn as a list of points (the base polyline) and POLYLINE with
// its variants LWPOLYLINE and the DWG polyline: 2D polylines with bulges and
// widths, 3D polylines, polygon meshes and polyface meshes.

#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/kinds/kxvertex.h"

namespace kv::cad {

class TkxCADBasePolyline : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxCADBasePolyline)
  // The points lie in the cells of list items, not on the general heap:
  // a drawing holds many such lists, and the cells' memory is filled in
  // huge pages, where the heap takes a page fault per 4 KB.
  TkxCADBasePolyline() { Points.ItemsInZellen(); }
  ~TkxCADBasePolyline() override;

  enum : uint32_t {
    pfClosed = 1, pfRational = 4, pf3D = 8, pfMesh = 16, pfClosedN = 32, pfPolyface = 64, pfContinuous = 128,
    pfFlag9 = 512, pfDashed = 1024,
  };

  int32_t GetPointCount() const { return Points.GetCount(); }
  using TkxDXFPenLine::GetPoint;
  void GetPoint(int32_t Index, TFPoint& P) const { P = Points.GetPoint(Index); }
  const TFPointList& GetPoints() const { return Points; }
  bool HasThickness() const { return GetThickness() != 0; }
  uint32_t GetFlags32() const { return PolyFlags; }
  void SetFlags32(uint32_t V) { PolyFlags = V; }
  bool GetClosedN() const { return PolyFlags & pfClosedN; }
  bool GetContinuousLineType() const { return PolyFlags & pfContinuous; }
  bool GetFlag9() const { return PolyFlags & pfFlag9; }
  bool IsNotDashed() const { return !(PolyFlags & pfDashed); }
  bool GetRational() const { return PolyFlags & pfRational; }

  virtual bool GetClosed() const { return PolyFlags & pfClosed; }
  virtual bool IsPolygonMesh() const { return false; }
  virtual void SetClosed(bool V) { setFlag(pfClosed, V); }
  virtual void SetContinuousLineType(bool V) { setFlag(pfContinuous, V); }
  virtual void UpdateBox();
  virtual void BuildPoints() { Points.Clear(); }
  virtual bool HasWidths() const { return false; }
  bool OffersBasePoint() const override { return false; }

  void GetBox(TFRect& B) const override { B = Box; }
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;

  void AddThicknessPoints();
  void ApplyLineTypeDashes(const TkxIntegerList* Parts);
  void MapPointsToWCS();

 protected:
  void setFlag(uint32_t Bit, bool V) { PolyFlags = V ? PolyFlags | Bit : PolyFlags & ~Bit; }
  TFPointList Points;
  uint32_t PolyFlags = 0;
  TFRect Box = EmptyFRect;
};

class TkxDXFPolyline : public TkxCADBasePolyline {
  KX_CLASS_DECL(TkxDXFPolyline)
  TkxDXFPolyline() = default;
  ~TkxDXFPolyline() override;

  uint8_t GetEntType() const override { return cePolyline; }
  TkxDXFVertex* GetVertex(int32_t Index) const { return static_cast<TkxDXFVertex*>(Vertices[Index]); }
  int32_t GetVertexCount() const { return int32_t(Vertices.size()); }
  // Room for N vertices, for a reader that knows how many follow.
  void ReserveVertices(std::size_t N) { Vertices.reserve(N); }

  int32_t GetEntityCount() const override { return int32_t(GetCurrentEntityList().size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  void Clear(bool FreeChildren) override;

  void SetIs3D(bool V) { setFlag(pf3D, V); }
  bool Is3D() const { return PolyFlags & pf3D; }
  bool IsPolygonMeshFlag() const { return PolyFlags & pfMesh; }
  bool HasExtrusion() const override;
  bool IsPolygonMesh() const override;
  bool IsPolyFaceMesh() const;
  bool HasWidths() const override;
  void UpdateBox() override;
  void BuildPoints() override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void BuildWidthOutline();

  const TFPointList* GetWidthOutline() const { return WidthOutline.get(); }
  TFPointList& EnsureWidthOutline();
  const TkxIntegerList& GetPartList() const { return PartList; }
  const std::vector<int32_t>* GetFaceList() const { return FaceList.get(); }
  const std::vector<TkxDXFEntity*>* GetSegments() const { return Segments.get(); }

  TkxLines* DashPattern = nullptr;
  int32_t MCount = 0;
  int32_t NCount = 0;
  double StartWidth = 0;
  double EndWidth = 0;
  double ConstantWidth = 0;

 protected:
  const std::vector<TkxDXFEntity*>& GetCurrentEntityList() const;
  void FillPoints();
  void AddFace(const TkxDXFVertex* V);
  void AddBulgeArc(const TFPoint& P, const TFPoint& Q, double Bulge, int32_t N, bool Ext, const TFPoint& E);
  void AddLineSegmentEntity(const TFPoint& P, const TFPoint& Q);
  void addSegment(TkxDXFEntity* Segment);
  void freeSegments();

  std::unique_ptr<TFPointList> WidthOutline;
  std::vector<TkxDXFEntity*> Vertices;
  std::unique_ptr<std::vector<int32_t>> FaceList;
  std::unique_ptr<std::vector<TkxDXFEntity*>> Segments;
  TkxIntegerList PartList;
};

class TkxDXFLWPolyline : public TkxDXFPolyline {
  KX_CLASS_DECL(TkxDXFLWPolyline)
  uint8_t GetEntType() const override { return ceLWPolyline; }
};

// A polyline of straight pieces that holds its points itself, without a
// vertex entity for each: no bulges, widths, faces or thickness, and no part
// list (each point is a part of its own, as vertices without bulges give).
// Drawn and imported as the lightweight polyline with the same points;
// readers that make millions of plain outlines build these.
class TkxCADPointPolyline : public TkxDXFLWPolyline {
  KX_CLASS_DECL(TkxCADPointPolyline)
  // The points live as long as the polyline: they lie in the list slabs.
  TkxCADPointPolyline();
  // Points that all lie at Z 0 are kept as 2D items (a flat point list).
  void SetPoints(const std::vector<TFPoint>& P) { SetPoints(P.data(), int32_t(P.size())); }
  void SetPoints(const TFPoint* P, int32_t N);
  // Points in the plane (Z 0).
  void SetPoints(const TF2DPoint* P, int32_t N);
  void BuildPoints() override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Vertex entities are refused: the points are the polyline's own.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override { return false; }
  // The line weight lies in the polyline itself: outlines nearly always
  // have one of their own, which would cost each the pen's record of rare
  // values.
  double GetLineWeight() const override { return OwnLineWeight; }
  void SetLineWeight(double V) override { OwnLineWeight = V; }

 private:
  // Moves a weight from the pen's record into the polyline.
  void takeLineWeight();
  double OwnLineWeight = lwByLayer;
};

class TkxDWGPolyline : public TkxDXFPolyline {
  KX_CLASS_DECL(TkxDWGPolyline)
  // A vertex at Z 0 takes the polyline's elevation.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
};

// Points further apart than 1e-9 in some coordinate.
bool KindsPointsDiffer(const TFPoint& A, const TFPoint& B);

}  // namespace kv::cad
