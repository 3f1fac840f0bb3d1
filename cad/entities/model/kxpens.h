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

// The line-type scale, and of pen lines the own line type, line weight,
// extrusion and thickness, are mostly at their defaults: they live in a
// record of their own that exists only while one of them differs, which
// keeps a line entity small.
class TkxDXFPenEntity : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFPenEntity)
  double GetLineTypeScale() const override { return Extra ? Extra->LineTypeScale : 1.0; }
  void SetLineTypeScale(double V) override;
  // Solid unless the dash pattern has at least two elements.
  bool IsSolidLine() const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // Whether the record of rarely set values exists.
  bool HasPenExtra() const { return Extra != nullptr; }

 protected:
  struct TkxPenExtra {
    // Cut from the entities' slabs, as the entity itself.
    static void* operator new(std::size_t Size) { return ZelleHolen(Size); }
    static void operator delete(void* P, std::size_t Size) noexcept { ZelleFreigeben(P, Size); }
    double LineTypeScale = 1.0;
    TFPoint Extrusion{0, 0, 1};
    bool OwnExtrusion = false;
    double Thickness = 0;
    // Null for BYLAYER.
    TkxDXFLineType* LineType = nullptr;
    double LineWeight = lwByLayer;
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
  // A table has put it into its name index (kxtables.cpp).
  bool IndexedByName = false;

 protected:
  uint32_t TableFlags = 0;
  std::string Name;
};

// A drawable entity with its own line type (BYLAYER unless set). BYLAYER is
// not stored: an entity without a line type of its own answers the
// drawing's BYLAYER entry (null while there is none).
class TkxDXFObjectEntityLineType : public TkxDXFPenEntity {
  KX_CLASS_DECL(TkxDXFObjectEntityLineType)
  TkxDXFLineType* GetLineType() const override;
  void SetLineType(TkxDXFLineType* L) override;
  // The line type set on the entity, null for BYLAYER.
  TkxDXFLineType* GetOwnLineType() const { return Extra ? Extra->LineType : nullptr; }
  // The pattern to draw with: the own line type's, else the layer's, else
  // the continuous one.
  TkxLines* GetLines() const override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
};

class TkxDXFPenLine : public TkxDXFObjectEntityLineType {
  KX_CLASS_DECL(TkxDXFPenLine)
  TkxDXFPenLine();
  TFPoint GetExtrusion() const override { return HasExtrusion() ? Extra->Extrusion : DefaultExtrusion; }
  // A vector equal to (0, 0, 1) within 1e-9 per coordinate is the default.
  void SetExtrusion(const TFPoint& P) override;
  virtual bool HasExtrusion() const { return Extra && Extra->OwnExtrusion; }
  const TFPoint& GetPoint() const { return Point; }
  void SetPoint(const TFPoint& P) { Point = P; }
  double GetElevation() const { return Point.Z; }
  void SetElevation(double Z) { Point.Z = Z; }
  // Curves built from lists of points offer no base point.
  virtual bool OffersBasePoint() const { return true; }
  // Both corners at the base point.
  void GetBox(TFRect& Box) const override { Box = {Point.X, Point.Y, Point.Z, Point.X, Point.Y, Point.Z}; }
  double GetDrawLineWeight() const override { return GetLineWeight(); }
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  double GetThickness() const { return Extra ? Extra->Thickness : 0.0; }
  void SetThickness(double T);
  double GetLineWeight() const override { return Extra ? Extra->LineWeight : lwByLayer; }
  void SetLineWeight(double V) override;
  // Hundredths of a millimetre; only over the global default weight.
  void InitLineWeight(int32_t HundredthsOfMM) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TFPoint Point{0, 0, 0};

 protected:
  // Layer "0" for an entity loaded without a layer.
  void ensureLayer(TkxDXFConverter* AConverter);
  // The end of load of kinds whose base point is not in the object
  // coordinate system: the line-type entity's step, then layer "0" when
  // there is no layer; the point is left as it is.
  void loadedWithoutOCS(TkxDXFConverter* AConverter);
};

}  // namespace kv::cad
