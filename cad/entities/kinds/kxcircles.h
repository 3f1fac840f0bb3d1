/*
 * Declares a chain of three curve classes in which each one refines the one before. They differ
 * mainly in GetArcParams, which the shared loading code calls to learn the shape. After changing a
 * radius, angle or axis, call Loaded to bring the points up to date.
 */
#pragma once
// CIRCLE, ARC and ELLIPSE: flattened at load into the base polyline's points.

#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

class TkxDXFCircle : public TkxCADBasePolyline {
  KX_CLASS_DECL(TkxDXFCircle)
  uint8_t GetEntType() const override { return ceCircle; }
  double GetRadius() const { return Radius; }
  // Radii of 1e-9 and less are ignored.
  void SetRadius(double R) {
    // NaN fails this comparison as well, so it leaves the radius unchanged.
    if (R > 1e-9) Radius = R;
  }
  // Radius X and Y, cosine and sine of the rotation, end and start angle (degrees).
  virtual void GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const;
  bool GetClosed() const override { return true; }
  // Does nothing, since closure is answered by GetClosed and not stored; the calls made in Loaded
  // have no effect on these classes.
  void SetClosed(bool) override {}
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void BuildPoints() override;
  bool OffersBasePoint() const override { return true; }
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

 protected:
  // In an ellipse this is the length of the major axis, recomputed at each Loaded, so a value set
  // by hand lasts only until then.
  double Radius = 0;
};

class TkxDXFArc : public TkxDXFCircle {
  KX_CLASS_DECL(TkxDXFArc)
  uint8_t GetEntType() const override { return ceArc; }
  double GetStartAngle() const { return StartAngle; }
  void SetStartAngle(double A) { StartAngle = A; }
  double GetEndAngle() const { return EndAngle; }
  void SetEndAngle(double A) { EndAngle = A; }
  TFPoint GetPointAtAngle(double Degrees) const;
  TFPoint GetStartPoint() const;
  TFPoint GetEndPoint() const;
  void GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const override;
  virtual double GetArcHeight() const;
  // Sweep times radius; the sweep counts 360 more when negative.
  double GetArcLength() const;
  // True when the angles differ by a whole number of turns, such as 0 and 360, and also when they
  // are equal.
  bool GetClosed() const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

 protected:
  double EndAngle = 360;
  double StartAngle = 0;
};

class TkxDXFEllipse : public TkxDXFArc {
  KX_CLASS_DECL(TkxDXFEllipse)
  uint8_t GetEntType() const override { return ceEllipse; }
  TFPoint GetMajorAxis() const { return MajorAxis; }
  void SetMajorAxis(const TFPoint& P) { MajorAxis = P; }
  double GetRatio() const { return Ratio; }
  void SetRatio(double R) { Ratio = R; }
  double GetRotation() const { return Rotation; }
  void GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

 protected:
  // In radians, unlike the arc angles. It is derived from MajorAxis in Loaded, so it lags behind
  // SetMajorAxis until the next load.
  double Rotation = 0;
  TFPoint MajorAxis{0, 0, 0};
  // Minor radius divided by major radius; at the initial 0 the ellipse collapses to a line.
  double Ratio = 0;
  // Stays true until Loaded has mapped the centre and axis through an extrusion.
  bool InWorldCoordinates = true;
};

}  // namespace kv::cad
