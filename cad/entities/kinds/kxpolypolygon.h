#pragma once
// Area entities: the poly-polygon (closed 2D point lists filled together by
// the even-odd rule), the gradient polygon that adds a two-colour gradient,
// and the wipeout, whose outline comes from a clip boundary in the pixel
// frame of an insertion point and two axis vectors.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

// One loop of a poly-polygon as it is read: the area's own 2D points, or a
// point list of another entity read in place (the outline the area fills,
// whose points it would otherwise hold a second time). A shared list is read
// as the own loops are made: a point that lies on the one before it (closer
// than 1e-9 in X and Y) is passed over, and the first point follows again
// when the last lies elsewhere. Read the points in order:
//   for (const TF2DPoint p : Area.GetLoop(k)) ...
class TkxLoopPoints {
 public:
  // Closer than 1e-9 in X and Y: a point the loop passes over.
  static bool samePlace(const TF2DPoint& A, const TF2DPoint& B) {
    return std::fabs(A.X - B.X) <= 1e-9 && std::fabs(A.Y - B.Y) <= 1e-9;
  }
  class Iterator {
   public:
    TF2DPoint operator*() const { return Current; }
    Iterator& operator++() {
      if (Left <= 0) return *this;
      if (--Left == 0) return *this;
      // A shared list of 2D items (the usual outline) is read in place.
      if (const TF2DPoint* f = Loop->Flat) {
        const int32_t n = Loop->FlatCount;
        while (Next < n && samePlace(f[Next], Current)) ++Next;
        // Past the list's end only the first point is left, closing the loop.
        Current = f[Next < n ? Next++ : 0];
        return *this;
      }
      return step();
    }
    bool operator!=(const Iterator& O) const { return Left != O.Left; }

   private:
    friend class TkxLoopPoints;
    Iterator& step();
    const TkxLoopPoints* Loop = nullptr;
    int32_t Next = 0;  // the list's index after the current point
    int32_t Left = 0;  // the points still to come, the current one included
    TF2DPoint Current{0, 0};
  };

  TkxLoopPoints() = default;
  explicit TkxLoopPoints(const TF2DPointList* AOwn) : Own(AOwn), Count(AOwn->GetCount()) {}
  explicit TkxLoopPoints(const TFPointList* AShared);
  int32_t GetCount() const { return Count; }
  // A shared list whose first point follows again at the end.
  bool ClosedByFirst() const { return Closing; }
  Iterator begin() const;
  Iterator end() const {
    Iterator e;
    e.Loop = this;
    return e;
  }
  // The area's own list; null for a shared one.
  const TF2DPointList* GetOwn() const { return Own; }

 private:
  TF2DPoint at(int32_t Index) const {
    if (Own) return Own->GetPoint(Index);
    const TFPoint p = Shared->GetPoint(Index);
    return {p.X, p.Y};
  }
  const TF2DPointList* Own = nullptr;
  const TFPointList* Shared = nullptr;
  // The items of a shared list held flat, and their number; null otherwise.
  const TF2DPoint* Flat = nullptr;
  int32_t FlatCount = 0;
  int32_t Count = 0;
  bool Closing = false;
};

class TkxCADPolyPolygon : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxCADPolyPolygon)
  TkxCADPolyPolygon() = default;
  ~TkxCADPolyPolygon() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  void GetBox(TFRect& B) const override { B = GetBoxForConverter(Converter, Box); }
  uint8_t GetEntType() const override { return cePolyPolygon; }
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool OffersBasePoint() const override { return false; }

  // Turn or scale the pattern by an angle difference in degrees or a factor;
  // true when something changed.
  virtual bool RotatePattern(double Delta) { return false; }
  virtual bool ScalePattern(double Factor) { return false; }
  virtual void UpdateMatrix() {}
  virtual void ClearBoundaries() {}
  // Closes every non-empty loop whose last point is not its first.
  virtual void ClosePolygons();
  virtual TFRect GetBoxForConverter(const TkxDXFConverter* AConverter, const TFRect& Stored) const { return Stored; }
  virtual std::string GetPatternName() const { return "SOLID"; }
  virtual bool GetSolidFill() const { return true; }
  virtual void BuildBoundaries(TkxDXFConverter* AConverter) {}
  virtual void BuildPatternLines() {}
  virtual void SetPatternName(std::string_view Name) {}
  virtual void SetSolidFill(bool V) {}

  // The loop takes ownership of the list; returns it.
  TF2DPointList* AddPolygon(std::unique_ptr<TF2DPointList> L);
  TF2DPointList* AddPolygon();
  // A loop that reads List in place (see TkxLoopPoints). The list
  // must live as long as the area and keep its points: an outline that
  // holds its points itself, lying in the same block as the area and freed
  // with it. A copy of the area holds the points itself.
  void AddSharedLoop(const TFPointList* List);
  int32_t GetPolygonCount() const { return int32_t(Polygons.size()); }
  // The area's own list of a loop; null for a shared loop, and may be null
  // otherwise.
  TF2DPointList* GetPolygon(int32_t Index) const { return Polygons[std::size_t(Index)].get(); }
  // Every loop, own or shared, as it is drawn.
  TkxLoopPoints GetLoop(int32_t Index) const {
    if (const TF2DPointList* l = Polygons[std::size_t(Index)].get()) return TkxLoopPoints(l);
    return Index < int32_t(Shared.size()) ? TkxLoopPoints(Shared[std::size_t(Index)]) : TkxLoopPoints();
  }
  void ClearPolygons() {
    Polygons.clear();
    Shared.clear();
  }
  // The stored 2D box (Z 0), untransformed.
  const TFRect& GetStoredBox() const { return Box; }

 protected:
  TFRect Box = EmptyFRect;
  std::vector<std::unique_ptr<TF2DPointList>> Polygons;
  // The shared loops' lists at their places in Polygons (which holds null
  // there); empty while the area has none.
  std::vector<const TFPointList*> Shared;
};

// Gradient kinds: 0 none, 1..9 the named kinds, 10 any other name.
class TkxCADGradientPolygon : public TkxCADPolyPolygon {
  KX_CLASS_DECL(TkxCADGradientPolygon)
  TkxCADGradientPolygon();
  ~TkxCADGradientPolygon() override;

  uint8_t GetEntType() const override { return ceGradientPolygon; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetPatternName() const override;

  double GetGradientAngle() const { return GradientAngle; }
  void SetGradientAngle(double Degrees) { GradientAngle = Degrees; }
  // Colour 0 or 1; the colour index 7 for any larger index.
  TkxColorCAD GetGradientColor(int32_t Index) const;
  int32_t GetGradientColorRGB(int32_t Index) const;
  void SetGradientColor(int32_t Index, const TkxColorCAD& C);
  // Trailing NULs dropped, compared in upper case with the named kinds.
  void SetGradientName(std::string_view Name);

  TkxColorCAD GradientColors[2];
  double GradientAngle = 0;
  bool GradientCentered = true;
  uint8_t GradientType = 0;
};

class TkxCADWipeout : public TkxCADBasePolyline {
  KX_CLASS_DECL(TkxCADWipeout)
  TkxCADWipeout();
  ~TkxCADWipeout() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  uint8_t GetEntType() const override { return ceWipeout; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool GetClosed() const override { return true; }
  void SetClosed(bool V) override {}
  void BuildPoints() override;

  int32_t AddClipPoint(double X, double Y);
  int32_t GetClipPointCount() const { return int32_t(ClipPoints.size()); }
  TF2DPoint GetClipPoint(int32_t Index) const { return ClipPoints[std::size_t(Index)]; }
  TFPoint GetUCorner() const;
  TFPoint GetVCorner() const;
  TFPoint GetOppositeCorner() const;
  double GetWidth() const;
  double GetHeight() const;
  void SetWidth(double W);
  void SetHeight(double H);
  void ScaleVectors(double F);
  // Insertion point + B * UVector + A * VVector.
  TFPoint FramePoint(double A, double B) const;
  // The display flags: the low byte of the polyline flags.
  uint8_t GetDisplayFlags() const { return uint8_t(PolyFlags & 0xFFu); }
  void SetDisplayFlags(uint8_t F) { PolyFlags = (PolyFlags & ~0xFFu) | F; }

  std::vector<TF2DPoint> ClipPoints;
  uint8_t ClipType = 0;
  uint8_t ClipEnabled = 0;
  TFPoint UVector{1, 0, 0};
  TFPoint VVector{0, 1, 0};
  TFPoint Size{1, 1, 1};
};

}  // namespace kv::cad
