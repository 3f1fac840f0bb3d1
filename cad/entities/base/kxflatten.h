#pragma once
// The shape-edge generator: turns curved edges into points. Quadratic and
// cubic Bézier curves, elliptical arcs, arcs given by a bulge, cubic
// B-splines with parameter steps and NURBS curves of degree up to 9. The
// points go to one output: a callback, or a point list of the kind handed
// over. One generator may be shared between threads: every operation holds
// its lock while it runs.

#include <cstdint>
#include <mutex>
#include <vector>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

class TkxGeneratorShapeEdge {
 public:
  // Mode 1 outputs: a procedure given the output data and the point, or a
  // function whose result is appended to the output list (a std::vector<void*>).
  using TOutputProc = void (*)(void* Data, const TFPoint& P);
  using TOutputFunc = void* (*)(double X, double Y, double Z);

  enum : uint8_t { modeNone = 0, modeCallback = 1, modeFPoints = 2, modeF2DPoints = 3, modeDoubles = 4 };

  TkxGeneratorShapeEdge();
  TkxGeneratorShapeEdge(const TkxGeneratorShapeEdge&) = delete;
  TkxGeneratorShapeEdge& operator=(const TkxGeneratorShapeEdge&) = delete;

  static int32_t ClampParts(int32_t N) { return N > 255 ? 255 : N < 3 ? 3 : N; }
  void SetNumberOfPartsInCircle(int32_t N) { NumberOfPartsInCircle = ClampParts(N); }
  void SetNumberOfPartsInSpline(int32_t N) { NumberOfPartsInSpline = ClampParts(N); }
  int32_t GetNumberOfPartsInCircle() const { return NumberOfPartsInCircle; }
  int32_t GetNumberOfPartsInSpline() const { return NumberOfPartsInSpline; }
  // Level 0..6 picks the accuracy of the quadratic subdivision (1 coarsest).
  void SetLevel(uint32_t L);
  uint32_t GetLevel() const { return Level; }
  double GetDistanceTolerance() const { return DistanceTolerance; }
  double GetManhattanTolerance() const { return ManhattanTolerance; }
  uint8_t GetMode() const { return Mode; }

  // Mode 1 when Data is given, else no output.
  void SetOutput(void* Data, TOutputProc Proc, TOutputFunc Func);
  // Mode from the list's item type: TFPointList 2, TF2DPointList 3,
  // TkxDoubleList 4 (three doubles per point); any other list gives no output.
  void SetOutputList(TkxBaseList* List);
  bool IsActive() const;

  void Lock() { CriticalSection.lock(); }
  void Unlock() { CriticalSection.unlock(); }

  void AddPoint(const TFPoint& P);
  // Emits the inner points only; the caller emits P0 and P2. Z is 0.
  void AddQuadraticCurve(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2);
  // P0 twice, the parameter steps, then P3.
  void AddCubicCurve(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, const TFPoint& P3);
  // Start and End are parametric angles in degrees; N + 1 points.
  void AddEllipse(const TFPoint& C, const TFPoint& Major, double Ratio, double Start, double End);
  // The same points in the plane (X and Y) for Parts segments (clamped as
  // the setting is) written to Out, which has room for ClampParts(Parts) + 1
  // points; no output and no lock involved.
  static void EllipsePoints(const TFPoint& C, const TFPoint& Major, double Ratio, double Start, double End,
                            int32_t Parts, TF2DPoint* Out);
  // Fills Arc (not normalised) and, with an output, emits P1, N - 1 arc
  // points and P2.
  void AddBulgeArc(const TFPoint& P1, const TFPoint& P2, TkxArc& Arc, double Bulge);
  // A cubic B-spline; Knots shorter than Controls + 4 is padded in place with
  // its last value. Factor is the parameter step as a share of a knot span.
  // With Weights (one per control point; missing ones count as 1) the curve
  // is rational: each point is the weighted sum divided by the weights' sum.
  void AddBSpline(const TFPointList& Controls, TkxSingleList& Knots, double Factor,
                  const TkxSingleList* Weights = nullptr);
  // Degrees 0..9 except 3 go to AddNURBS; other degrees emit nothing.
  void AddSpline(const TFPointList& Controls, const TkxSingleList& Knots, int32_t Degree,
                 const TkxSingleList* Weights);
  void AddNURBS(const TFPointList& Controls, const TkxSingleList& Knots, int32_t Degree,
                const TkxSingleList* Weights);
  static bool IsGeneralDegree(int32_t D) { return D == 1 || D == 2 || (D >= 4 && D <= 9); }

  // The point of a NURBS curve of degree P at T; false when a control point
  // the span needs is missing.
  bool EvaluateNURBS(const TFPointList& Controls, const TkxSingleList& Knots, TFPoint& Point, double T,
                     int32_t P, const TkxSingleList* Weights) const;

 private:
  void subdivideQuadratic(const TFPoint& P0, const TFPoint& P1, int32_t Depth, const TFPoint& P2);
  void emit(const TFPoint& P);

  TOutputProc OutputProc = nullptr;
  TOutputFunc OutputFunc = nullptr;
  double ManhattanTolerance = 4;
  double DistanceTolerance = 0.5;
  void* Output = nullptr;
  uint8_t Mode = modeNone;
  std::recursive_mutex CriticalSection;
  int32_t NumberOfPartsInCircle = 48;
  int32_t NumberOfPartsInSpline = 24;
  uint32_t Level = 0;
  uint8_t RecursionLimit = 16;
};

// The Cox-de Boor basis function N(I, P) over Knots at T; 0/0 counts as 0.
// Degree 0 is 1 on Knots[I] <= T < Knots[I + 1].
double BasisFunction(const double* Knots, int32_t KnotCount, int32_t I, int32_t P, double T);

}  // namespace kv::cad
