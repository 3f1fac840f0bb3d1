#pragma once
// HELIX: a spiral about an axis parallel to Z through the base point, turned
// into fit points of the spline part when it is loaded; and SURFACE, kept as
// the child entities a reader builds from the entity's graphics.

#include <memory>
#include <vector>

#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxsplines.h"

namespace kv::cad {

// Points generated per full turn of a helix.
inline constexpr int32_t kxHelixPointsPerTurn = 16;

class TkxCADHelix : public TkxDXFSpline {
  KX_CLASS_DECL(TkxCADHelix)
  uint8_t GetEntType() const override { return ceHelix; }
  // Replaces the control points, fit points and knots by the fit points of
  // the spiral, then builds the curve as a spline does.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

  // Fills FitPoints from the base point and the helix values; nothing for
  // no turns (or a negative or non-finite count).
  void BuildFitPoints();

  TFPoint StartPoint{0, 0, 0};
  double Radius = 0;
  double Turns = 0;
  double TurnHeight = 0;
  uint8_t Clockwise = 0;
};

// A SURFACE entity: the entities that draw it, owned. A small holder of its
// own until the proxy entity exists to derive from.
class TkxDXFSurface : public TkxDXFProxy {
  KX_CLASS_DECL(TkxDXFSurface)
  uint8_t GetEntType() const override { return ceSurface; }
};

}  // namespace kv::cad
