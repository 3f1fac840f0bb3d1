#pragma once
// Pen entities: what table entries and drawable entities share of the pen
// (line-type scale), the table entry with its name and flags, and the
// drawable entity with a line type and the base point, extrusion, line
// weight and thickness of most geometric entities.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cad/entities/model/kxentity.h"

namespace kv::cad {

// The name of the block an external-reference insert shows; filled by the
// insert classes (empty when unknown).
inline std::function<std::string(const TkxDXFEntity*)> XrefBlockNameOf;

// The line-type scale, and of pen lines the extrusion and thickness, are
// mostly at their defaults: they live in a record of their own that exists
// only while one of them differs, which keeps a line entity small.
class TkxDXFPenEntity : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFPenEntity)
  double GetLineTypeScale() const override { return Extra ? Extra->LineTypeScale : 1.0; }
  void SetLineTypeScale(double V) override;
  // Solid unless the dash pattern has at least two elements.
  bool IsSolidLine() const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

 protected:
  struct TkxPenExtra {
    double LineTypeScale = 1.0;
    TFPoint Extrusion{0, 0, 1};
    bool OwnExtrusion = false;
    double Thickness = 0;
  };
  TkxPenExtra& extra();
  void dropExtraWhenDefault();
  std::unique_ptr<TkxPenExtra> Extra;
};

// An entry of a symbol table: a name and the standard entry flags.
class TkxDXFPenTableItem : public TkxDXFPenEntity {
  KX_CLASS_DECL(TkxDXFPenTableItem)
  std::string GetName() const override { return Name.empty() ? GetEntName() : Name; }
  std::string GetValueAsString() const override { return Name; }
  void SetName(std::string_view N) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  const std::string& GetRawName() const { return Name; }
  uint32_t GetTableFlags() const { return TableFlags; }
  void SetTableFlags(uint32_t F) { TableFlags = F; }

 protected:
  uint32_t TableFlags = 0;
  std::string Name;
};

// A drawable entity with its own line type (BYLAYER unless set).
class TkxDXFObjectEntityLineType : public TkxDXFPenEntity {
  KX_CLASS_DECL(TkxDXFObjectEntityLineType)
  TkxDXFLineType* GetLineType() const override { return LineType; }
  void SetLineType(TkxDXFLineType* L) override { LineType = L; }
  // The pattern to draw with: the own line type's, else the layer's, else
  // the continuous one.
  TkxLines* GetLines() const override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;

 protected:
  TkxDXFLineType* LineType = nullptr;
};

class TkxDXFPenLine : public TkxDXFObjectEntityLineType {
  KX_CLASS_DECL(TkxDXFPenLine)
  TkxDXFPenLine() = default;
  TFPoint GetExtrusion() const override { return HasExtrusion() ? Extra->Extrusion : DefaultExtrusion; }
  // A vector equal to (0, 0, 1) within 1e-9 per coordinate is the default.
  void SetExtrusion(const TFPoint& P) override;
  virtual bool HasExtrusion() const { return Extra && Extra->OwnExtrusion; }
  const TFPoint& GetPoint() const { return Point; }
  // Both corners at the base point.
  void GetBox(TFRect& Box) const override { Box = {Point.X, Point.Y, Point.Z, Point.X, Point.Y, Point.Z}; }
  double GetDrawLineWeight() const override { return LineWeight; }
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  double GetThickness() const { return Extra ? Extra->Thickness : 0.0; }
  void SetThickness(double T);
  double GetLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = V; }
  // Hundredths of a millimetre; only over the global default weight.
  void InitLineWeight(int32_t HundredthsOfMM) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TFPoint Point{0, 0, 0};

 protected:
  double LineWeight = DefaultLineWeight;
};

}  // namespace kv::cad
