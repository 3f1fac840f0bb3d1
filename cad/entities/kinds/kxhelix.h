#pragma once
// HELIX: a spiral about an axis parallel to Z through the base point, turned
// into fit points of the spline part when it is loaded; and SURFACE, kept as
// the child entities a reader builds from the entity's graphics.

#include <memory>
#include <vector>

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
class TkxDXFSurface : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFSurface)
  TkxDXFSurface() = default;
  ~TkxDXFSurface() override;
  uint8_t GetEntType() const override { return ceSurface; }
  int32_t GetEntityCount() const override { return int32_t(Children.size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  void Clear(bool FreeChildren) override;
  // Loads the children; the box is theirs.
  void Loaded(TkxDXFConverter* AConverter) override;
  void GetBox(TFRect& B) const override { B = Box; }
  // The surface passes the filter, then its children are walked.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

 private:
  std::vector<TkxDXFEntity*> Children;
  TFRect Box = EmptyFRect;
};

}  // namespace kv::cad
