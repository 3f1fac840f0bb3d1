#pragma once
// The drawable base of the entity kinds in this folder: line-type scale,
// line type, base point, optional extrusion, line weight and thickness.
// Kept small: only the base point is stored in the entity; the other values
// mostly keep their defaults and live in one block on the heap that exists
// only when one of them differs (a line is 120 bytes). No line type of its
// own means BYLAYER.

#include <memory>

#include "cad/entities/model/kxentity.h"

namespace kv::cad {

class TkxKindsPenLine : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxKindsPenLine)
  TkxKindsPenLine() = default;
  ~TkxKindsPenLine() override;

  double GetLineTypeScale() const override { return Extras ? Extras->LineTypeScale : 1.0; }
  void SetLineTypeScale(double V) override {
    if (Extras || V != 1.0) extras().LineTypeScale = V;
  }
  // The entity's own line type, else the drawing's BYLAYER entry.
  TkxDXFLineType* GetLineType() const override;
  void SetLineType(TkxDXFLineType* L) override;
  TkxLines* GetLines() const override;
  double GetLineWeight() const override { return Extras ? Extras->LineWeight : lwByLayer; }
  double GetDrawLineWeight() const override { return GetLineWeight(); }
  void SetLineWeight(double V) override {
    if (Extras || V != lwByLayer) extras().LineWeight = V;
  }
  void InitLineWeight(int32_t HundredthsOfMM) override;
  TFPoint GetExtrusion() const override { return HasExtrusion() ? Extras->Extrusion : DefaultExtrusion; }
  // (0, 0, 1) within 1e-9 per coordinate drops the stored vector.
  void SetExtrusion(const TFPoint& P) override;
  virtual bool HasExtrusion() const { return Extras && Extras->HasExtrusion; }
  void GetBox(TFRect& Box) const override { Box = {Point.X, Point.Y, Point.Z, Point.X, Point.Y, Point.Z}; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // Curves built from lists of points offer no base point.
  virtual bool OffersBasePoint() const { return true; }
  // Converter attached, layer "0" when none.
  void Loaded(TkxDXFConverter* AConverter) override;

  const TFPoint& GetPoint() const { return Point; }
  void SetPoint(const TFPoint& P) { Point = P; }
  double GetThickness() const { return Extras ? Extras->Thickness : 0; }
  void SetThickness(double V) {
    if (Extras || V != 0) extras().Thickness = V;
  }
  double GetElevation() const { return Point.Z; }
  void SetElevation(double Z) { Point.Z = Z; }

 protected:
  void ensureLayer(TkxDXFConverter* AConverter);
  struct TExtras {
    TkxDXFLineType* LineType = nullptr;
    TFPoint Extrusion{0, 0, 1};
    bool HasExtrusion = false;
    double LineWeight = lwByLayer;
    double LineTypeScale = 1.0;
    double Thickness = 0;
  };
  TExtras& extras() {
    if (!Extras) Extras = std::make_unique<TExtras>();
    return *Extras;
  }
  TFPoint Point{0, 0, 0};
  std::unique_ptr<TExtras> Extras;
};

}  // namespace kv::cad
