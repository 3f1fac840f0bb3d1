#pragma once
// An entry of the VPORT table: a saved view of model space. The entry named
// "*ACTIVE" is the drawing's active view; the database takes its view
// direction, twist and height for the model view (SetActiveVPort).

#include <string>
#include <string_view>

#include "cad/entities/model/kxtables.h"

namespace kv::cad {

class TkxDXFVport : public TkxDXFNamedEntity {
  KX_CLASS_DECL(TkxDXFVport)
  // The entry's name; the class name while it has none.
  std::string GetEntName() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  // A zero vector is stored as (0, 0, 1).
  void SetViewDirection(const TFPoint& P);
  TFPoint GetViewDirection() const { return ViewDirection; }
  void SetViewHeight(double V) { ViewHeight = V; }
  double GetViewHeight() const { return ViewHeight; }
  // Degrees.
  void SetTwistAngle(double V) { TwistAngle = V; }
  double GetTwistAngle() const { return TwistAngle; }

  int32_t CircleZoom = 100;
  double AspectRatio = 1.0;
  TFPoint ViewCenter{0, 0, 0};
  TFPoint ViewDirection{0, 0, 1};
  double ViewHeight = 0;
  TFPoint ViewTarget{0, 0, 0};
  double TwistAngle = 0;
  TFPoint UCSOrigin{0, 0, 1};
  TFPoint UCSYAxis{0, 1, 0};
  TFPoint UCSXAxis{1, 0, 0};
  // 1 when the entry keeps a UCS of its own.
  uint8_t UCSPerViewport = 0;
};

}  // namespace kv::cad
