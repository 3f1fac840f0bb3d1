#pragma once
// The edges of hatch, MPOLYGON and curve-polygon boundaries in the entity's
// 2D object coordinates: lines, circular and elliptic arcs, polylines with
// bulges and splines, each able to flatten itself into a point list, and the
// boundary path that holds them in order.

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxproperties.h"

namespace kv::cad {

// Edge type codes.
enum : uint8_t { etPolyline = 0, etLine = 1, etArc = 2, etEllipse = 3, etSpline = 4, etNone = 255 };

class Tkx2DCurve : public TkxListObject {
  KX_CLASS_DECL(Tkx2DCurve)
  Tkx2DCurve() = default;
  Tkx2DCurve(const Tkx2DCurve&) = delete;
  Tkx2DCurve& operator=(const Tkx2DCurve&) = delete;
  ~Tkx2DCurve() override = default;

  virtual void AssignCurve(const Tkx2DCurve* Source) {}
  virtual void ClearPoints() {}
  virtual int32_t GetPointCount() const { return 0; }
  virtual TF2DPoint GetEndPoint() const { return ZeroF2DPoint; }
  virtual uint8_t GetEdgeType() const { return etNone; }
  virtual TF2DPoint GetPoint(int32_t Index) const { return ZeroF2DPoint; }
  virtual TF2DPoint GetStartPoint() const { return ZeroF2DPoint; }
  virtual void BuildPoints() {}
  virtual void Reverse(bool Rebuild) {}
  virtual bool IsSameCurve(const Tkx2DCurve* Other) const { return Other && Other->GetEdgeType() == GetEdgeType(); }
};

class Tkx2DLine : public Tkx2DCurve {
  KX_CLASS_DECL(Tkx2DLine)
  void AssignCurve(const Tkx2DCurve* Source) override;
  int32_t GetPointCount() const override { return 2; }
  TF2DPoint GetEndPoint() const override { return EndPoint; }
  uint8_t GetEdgeType() const override { return etLine; }
  TF2DPoint GetPoint(int32_t Index) const override { return Index == 0 ? StartPoint : EndPoint; }
  TF2DPoint GetStartPoint() const override { return StartPoint; }
  void Reverse(bool Rebuild) override;
  bool IsSameCurve(const Tkx2DCurve* Other) const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

  void SetStartPoint(const TF2DPoint& P) { StartPoint = P; }
  void SetEndPoint(const TF2DPoint& P) { EndPoint = P; }

  TF2DPoint EndPoint{0, 0};
  TF2DPoint StartPoint{0, 0};
};

// The kinds that are flattened into a point list of their own.
class Tkx2DPoints : public Tkx2DCurve {
  KX_CLASS_DECL(Tkx2DPoints)
  void AssignCurve(const Tkx2DCurve* Source) override;
  void ClearPoints() override { Points.reset(); }
  int32_t GetPointCount() const override { return Points ? Points->GetCount() : 0; }
  TF2DPoint GetEndPoint() const override;
  TF2DPoint GetPoint(int32_t Index) const override;
  TF2DPoint GetStartPoint() const override;
  void BuildPoints() override;

  const TF2DPointList* GetPoints() const { return Points.get(); }

 protected:
  std::unique_ptr<TF2DPointList> Points;
};

class Tkx2DArc : public Tkx2DPoints {
  KX_CLASS_DECL(Tkx2DArc)
  enum : uint8_t { afCounterClockWise = 1, afGeometricAngles = 2 };

  void AssignCurve(const Tkx2DCurve* Source) override;
  int32_t GetPointCount() const override;
  uint8_t GetEdgeType() const override { return etArc; }
  void BuildPoints() override;
  void Reverse(bool Rebuild) override;
  bool IsSameCurve(const Tkx2DCurve* Other) const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  virtual double AngleToParameter(double Angle) const { return Angle; }
  virtual void GetAxes(double& Major, double& Minor, double& Cos, double& Sin) const;

  void SetCounterClockWise(bool V) { setFlag(afCounterClockWise, V); }
  bool IsCounterClockWise() const { return Flags & afCounterClockWise; }
  void SetGeometricAngles(bool V) { setFlag(afGeometricAngles, V); }

  TF2DPoint Center{0, 0};
  double EndParam = 0;
  uint8_t Flags = 0;
  double Radius = 0;
  double StartParam = 0;

 protected:
  void setFlag(uint8_t Bit, bool V) { Flags = uint8_t(V ? Flags | Bit : Flags & ~Bit); }
};

// Radius holds the ratio of the minor to the major axis; MajorPoint is the
// end of the major axis relative to the centre.
class Tkx2DEllipse : public Tkx2DArc {
  KX_CLASS_DECL(Tkx2DEllipse)
  Tkx2DEllipse() { Flags = afGeometricAngles; }
  void AssignCurve(const Tkx2DCurve* Source) override;
  uint8_t GetEdgeType() const override { return etEllipse; }
  void Reverse(bool Rebuild) override {}
  bool IsSameCurve(const Tkx2DCurve* Other) const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  double AngleToParameter(double Angle) const override;
  void GetAxes(double& Major, double& Minor, double& Cos, double& Sin) const override;

  bool HasGeometricAngles() const { return Flags & afGeometricAngles; }

  TF2DPoint MajorPoint{0, 0};
};

// Bulge i belongs to the segment that starts at vertex i.
class Tkx2DPolyline : public Tkx2DPoints {
  KX_CLASS_DECL(Tkx2DPolyline)
  void AssignCurve(const Tkx2DCurve* Source) override;
  TF2DPoint GetEndPoint() const override;
  uint8_t GetEdgeType() const override { return etPolyline; }
  void BuildPoints() override;
  bool IsSameCurve(const Tkx2DCurve* Other) const override;

  int32_t AddVertex(const TF2DPoint& P) { return Vertexes.Add(P); }
  void AddBulge(double B);
  double GetBulge(int32_t Index) const;
  void SetClosed(bool V) { Flags = uint8_t(V ? Flags | 1 : Flags & ~1); }
  bool IsClosed() const { return Flags & 1; }
  // The last vertex; null when there is none.
  TF2DPoint* GetLastVertex();
  const TkxSingleList* GetBulges() const { return Bulges.get(); }
  const TF2DPointList& GetVertexes() const { return Vertexes; }

  uint8_t Flags = 0;

 protected:
  void AddBulgeArc(const TF2DPoint& P1, const TF2DPoint& P2, double Bulge);

  std::unique_ptr<TkxSingleList> Bulges;
  TF2DPointList Vertexes;
};

class Tkx2DSpline : public Tkx2DPoints {
  KX_CLASS_DECL(Tkx2DSpline)
  enum : int32_t { sfRational = 0x100, sfPeriodic = 0x200 };

  void AssignCurve(const Tkx2DCurve* Source) override;
  uint8_t GetEdgeType() const override { return etSpline; }
  void BuildPoints() override;
  bool IsSameCurve(const Tkx2DCurve* Other) const override;

  int32_t AddControlPoint(const TF2DPoint& P) { return ControlPoints.Add(P); }
  int32_t AddKnot(double K) { return Knots.Add(float(K)); }
  int32_t AddWeight(double W);
  TF2DPoint* GetLastControlPoint();
  void SetDegree(int32_t D) { Flags = (Flags & ~0xFF) | (D & 0xFF); }
  int32_t GetDegree() const { return Flags & 0xFF; }
  void SetRational(bool V) { Flags = V ? Flags | sfRational : Flags & ~sfRational; }
  bool IsRational() const { return Flags & sfRational; }
  void SetPeriodic(bool V) { Flags = V ? Flags | sfPeriodic : Flags & ~sfPeriodic; }
  const TF2DPointList& GetControlPoints() const { return ControlPoints; }
  const TkxSingleList& GetKnots() const { return Knots; }
  const TkxSingleList* GetWeights() const { return Weights.get(); }

  int32_t Flags = 0;

 protected:
  TF2DPointList ControlPoints;
  TkxSingleList Knots;
  std::unique_ptr<TkxSingleList> Weights;
};

// A plain list of edges, as a reader may hand it over instead of a path; it
// owns its edges. The curve polygon turns it into a path when it loads.
class Tkx2DCurveList : public TkxListObject {
  KX_CLASS_DECL(Tkx2DCurveList)
  Tkx2DCurveList() = default;
  Tkx2DCurveList(const Tkx2DCurveList&) = delete;
  Tkx2DCurveList& operator=(const Tkx2DCurveList&) = delete;
  ~Tkx2DCurveList() override;
  std::vector<Tkx2DCurve*> Curves;
};

// One boundary path. Flags are the path type flags: 1 external, 2 polyline,
// 4 derived, 8 text box, 16 outermost.
class Tkx2DBoundaryList : public TkxListObject {
  KX_CLASS_DECL(Tkx2DBoundaryList)
  Tkx2DBoundaryList() = default;
  explicit Tkx2DBoundaryList(int32_t AFlags) : Flags(AFlags) {}
  Tkx2DBoundaryList(const Tkx2DBoundaryList&) = delete;
  Tkx2DBoundaryList& operator=(const Tkx2DBoundaryList&) = delete;
  ~Tkx2DBoundaryList() override { ClearCurves(); }

  // The path owns the edge from now on.
  int32_t AddCurve(Tkx2DCurve* C) {
    Curves.push_back(C);
    return int32_t(Curves.size()) - 1;
  }
  void InsertCurve(int32_t Index, Tkx2DCurve* C) { Curves.insert(Curves.begin() + Index, C); }
  // Takes the edge out without freeing it.
  void DeleteCurve(int32_t Index) { Curves.erase(Curves.begin() + Index); }
  Tkx2DCurve* GetCurve(int32_t Index) const { return Curves[std::size_t(Index)]; }
  void SetCurve(int32_t Index, Tkx2DCurve* C) { Curves[std::size_t(Index)] = C; }
  int32_t GetCount() const { return int32_t(Curves.size()); }
  // Shortening does not free the edges cut off; growing adds null entries.
  void SetCount(int32_t N) { Curves.resize(std::size_t(N < 0 ? 0 : N), nullptr); }
  void ClearCurves();
  // The edges from Index on, count of them, shared with Source (not copied).
  void CopyCurveRange(const Tkx2DBoundaryList& Source, int32_t Index, int32_t Count);
  // Frees the own edges and copies every source edge into a new one.
  void Assign(const Tkx2DBoundaryList& Source);
  // From a plain list of edges: the flags become 0.
  void Assign(const std::vector<Tkx2DCurve*>& Source);
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;

  int32_t Flags = 1;
  std::vector<Tkx2DCurve*> Curves;
};

// A new edge of the same class as Source, filled from it.
Tkx2DCurve* CopyCurve(const Tkx2DCurve& Source);

}  // namespace kv::cad
