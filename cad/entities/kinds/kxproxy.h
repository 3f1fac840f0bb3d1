#pragma once
// Geometry the drawing does not describe with ordinary entity data:
// TkxDXFProxy, an entity of an unknown application shown by the children the
// DWG reader builds from its proxy graphics; the flat entities, compact
// pre-flattened polylines (TkxFlatPoly) and filled polygons (TkxFlatHatch) in
// single precision that expand into ordinary entities only in their draw
// group; and TkxDXFOle2Frame, an embedded OLE object kept as its compound
// document bytes.
//
// There are no OLE services on this platform: an OLE frame keeps its data and
// its corners but never gets an OLE object, so it draws nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {

class TkxCADBasePolyline;
class TkxCADPolyPolygon;

class TkxDXFProxy : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxDXFProxy)
  TkxDXFProxy() = default;
  ~TkxDXFProxy() override;

  void GetBox(TFRect& B) const override { B = Box; }
  uint8_t GetEntType() const override { return ceProxy; }
  int32_t GetEntityCount() const override { return int32_t(Children.size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  bool HasDrawGroup() const override { return true; }
  // The entity callback for the proxy (not filtered), every child's own
  // step, then the finish callback for the proxy, also when a step throws.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  // The pen line's end of load, then the box of the visible children.
  void Loaded(TkxDXFConverter* AConverter) override;
  // Replaces child Index; the child replaced is the caller's again.
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  // Frees the children when asked, else only forgets them.
  void Clear(bool FreeChildren) override;

  // The reader's block for one child; the proxy owns it from now on.
  int32_t AddChildData(std::vector<uint8_t> Block);
  int32_t GetChildDataCount() const { return int32_t(ChildData.size()); }
  const std::vector<uint8_t>& GetChildData(int32_t Index) const { return ChildData[std::size_t(Index)]; }

  TFRect Box = EmptyFRect;

 private:
  std::vector<TkxDXFEntity*> Children;
  std::vector<std::vector<uint8_t>> ChildData;
};

// Coordinates as pairs of Singles, parts as counts; no per-element objects.
class TkxFlatEntity : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxFlatEntity)
  TkxFlatEntity() = default;
  ~TkxFlatEntity() override;

  void GetBox(TFRect& B) const override { B = Box; }
  bool HasDrawGroup() const override { return true; }
  bool DrawGroupOwnsEntities() const override { return true; }
  // Flat entities keep no handle.
  void SetHandle(uint64_t) override {}
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool FillDrawGroup(TkxDXFConverter* AConverter) override { return false; }

  int32_t GetPointCount() const { return Coords.GetCount() / 2; }
  // (X, Y, 0) of point Index.
  TFPoint GetPoint(int32_t Index) const;
  void SetBox(const TFRect& B) { Box = B; }
  const TkxSingleList& GetCoords() const { return Coords; }
  const TkxIntegerList& GetParts() const { return Parts; }

 protected:
  void appendPoint(double X, double Y);

  TFRect Box = EmptyFRect;
  TkxSingleList Coords;
  TkxIntegerList Parts;
};

// One part per polyline: its point count, a closed polyline's first point
// repeated at its end.
class TkxFlatPoly : public TkxFlatEntity {
  KX_CLASS_DECL(TkxFlatPoly)
  static constexpr int32_t MaxPoints = 16384;

  uint8_t GetEntType() const override { return ceFlatPoly; }
  double GetLineWeight() const override { return LineWeight; }
  double GetDrawLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = V; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Two points a line, more an open LW polyline, fewer nothing.
  bool FillDrawGroup(TkxDXFConverter* AConverter) override;

  bool CanAppend(const TkxCADBasePolyline& Polyline) const;
  void AppendPolyline(const TkxCADBasePolyline& Polyline);
  // One part of straight segments through the points (the first repeated at
  // the end when Closed), as AppendPolyline would take a polyline of them.
  void AppendPoints(const std::vector<TFPoint>& Points, bool Closed);

  double LineWeight = lwByLayer;
};

// Per polygon: the number B of its non-empty loops, the B point counts, then
// the polygon's total point count.
class TkxFlatHatch : public TkxFlatEntity {
  KX_CLASS_DECL(TkxFlatHatch)
  static constexpr int32_t MaxPartItems = 4096;

  uint8_t GetEntType() const override { return ceFlatHatch; }
  // One solid MPOLYGON per polygon.
  bool FillDrawGroup(TkxDXFConverter* AConverter) override;

  // Within the part limit, and of the same colour unless still empty.
  bool CanAppend(const TkxCADPolyPolygon& Polygon) const;
  void AppendPolygon(const TkxCADPolyPolygon& Polygon);
};

// The platform's OLE object as far as this library asks it: its extent in
// 0.01 mm for a drawing aspect, and drawing itself into a 24-bit image. No
// platform here provides one.
class TkxOleObject {
 public:
  virtual ~TkxOleObject() = default;
  virtual bool GetExtent(uint32_t Aspect, int32_t& Width, int32_t& Height) const = 0;
  virtual bool Draw(uint32_t Aspect, platform::Image& Target) = 0;
};
// The storage interfaces behind an OLE object; opaque here.
struct TkxOleInterface;

class TkxDXFOle2Frame : public TkxDXFCustomVertex {
  KX_CLASS_DECL(TkxDXFOle2Frame)
  enum : uint8_t { otLink = 1, otEmbedded = 2, otStatic = 3 };
  // The side limits of the bitmap an OLE object draws into.
  static constexpr int64_t MaxBitmapPixels = 16777216;

  TkxDXFOle2Frame() = default;
  ~TkxDXFOle2Frame() override;

  uint8_t GetEntType() const override { return ceOle2Frame; }
  // The empty box grown by both corners.
  void GetBox(TFRect& B) const override;
  // Releases the interfaces, then tries to load the object from the data;
  // without OLE services the frame stays without an object.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TFPoint GetPoint1() const { return Point1; }
  void SetPoint1(const TFPoint& P) { Point1 = P; }
  void ReleaseOle();
  bool HasOleObject() const { return OleObject != nullptr; }
  TkxOleObject* GetOleObject() const { return OleObject.get(); }
  // For a platform that loads OLE objects: the frame owns it from now on.
  void AttachOleObject(std::unique_ptr<TkxOleObject> Object) { OleObject = std::move(Object); }
  // Whether the data starts with the compound document signature.
  bool HasCompoundSignature() const;

  // The size of the bitmap the object draws into: its own extent (in pixels)
  // when it gives one below the limit, else the device rectangle's size, cut
  // to 4096 along the longer of A and B when A x B exceeds the limit.
  static void BitmapSize(int32_t RectWidth, int32_t RectHeight, double A, double B, bool HasExtent,
                         int32_t ExtentWidth, int32_t ExtentHeight, int32_t& Width, int32_t& Height);
  // Lets the object draw itself into a 24-bit image of that size filled
  // with the window colour; false (image untouched) without an object.
  bool DrawToBitmap(int32_t RectWidth, int32_t RectHeight, platform::Image& Bitmap, double A, double B);

  std::string OleData;
  TFPoint Point1{0, 0, 0};
  uint8_t ObjectType = otEmbedded;
  uint8_t DrawAspect = 1;
  int32_t TileMode = 0;

 private:
  std::unique_ptr<TkxOleObject> OleObject;
  TkxOleInterface* LockBytes = nullptr;
  TkxOleInterface* Storage = nullptr;
};

}  // namespace kv::cad
