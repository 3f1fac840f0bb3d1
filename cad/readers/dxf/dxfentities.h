#pragma once
// Readers of the simple graphical DXF entities: LINE and 3DLINE, POINT,
// SOLID, TRACE, 3DFACE, CIRCLE, ARC, ELLIPSE, POLYLINE with its VERTEX
// children, LWPOLYLINE, SPLINE and HELIX.

#include <cstdint>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

// Enters the readers of the graphical entities, texts, blocks and inserts
// into the object table (once).
void RegisterDXFEntityReaders();

// A double as single precision, kept within the range a float can hold.
float DXFSingle(double V);

class TdxfPenLine : public TdxfEntity {};

class TdxfLine : public TdxfPenLine {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfSolid : public TdxfLine {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfTrace : public TdxfSolid {};

class TdxfFace : public TdxfSolid {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfPoint : public TdxfEntity {
 public:
  void Apply(TdxfReader& R) override;
};

// The common part of the entities drawn as a list of points.
class TdxfBasePolyLine : public TdxfEntity {
 public:
  void Apply(TdxfReader& R) override;
  // The last step of the Apply of polylines and splines.
  virtual void ApplyFinish(TdxfReader&) {}
};

class TdxfCircle : public TdxfBasePolyLine {
 public:
  TdxfCircle() { Floats[51 - 40] = 360.0; }
  void Apply(TdxfReader& R) override;
};

class TdxfArc : public TdxfCircle {
 public:
  void Apply(TdxfReader& R) override;
};

class TdxfEllipse : public TdxfArc {
 public:
  TdxfEllipse() { Floats[42 - 40] = 6.283185307179586; }
  void Apply(TdxfReader& R) override;
};

class TdxfPolyLine : public TdxfBasePolyLine {
 public:
  void Apply(TdxfReader& R) override;
  void ApplyFinish(TdxfReader& R) override;
};

class TdxfLWPline : public TdxfPolyLine {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  void ApplyFinish(TdxfReader& R) override;

  uint8_t VertexPending = 0;

 private:
  void addVertex();
};

class TdxfSpline : public TdxfBasePolyLine {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  void ApplyFinish(TdxfReader& R) override;

  uint8_t ControlPointPending = 0;
  uint8_t FitPointPending = 0;

 protected:
  void addPendingPoints();
};

class TdxfHelix : public TdxfSpline {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  uint8_t InHelixPart = 0;
};

class TdxfVertex : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
};

}  // namespace kv::cad
