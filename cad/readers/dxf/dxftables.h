#pragma once
// Readers of the DXF structure: SECTION and TABLE, the HEADER section's
// variables, and the entries of the LAYER, LTYPE, STYLE, DIMSTYLE, VPORT and
// BLOCK_RECORD tables.

#include <array>
#include <string>
#include <string_view>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

struct TkxLTypeElement;

// The header variables the reader takes over, in index order.
extern const std::array<std::string_view, 56> DXFHeaderVariableNames;

// The kind code of a section or table name (upper case), -1 for none.
int32_t DXFSectionKind(std::string_view Name);

// Enters the readers of this file into the object table (once).
void RegisterDXFTableReaders();

class TdxfTable : public TdxfEntity {
 public:
  TdxfTable() { ReadsChildren = true; }
  // The name the section or table was read under (its first group 2), so
  // that the entity found by it is the one its kind stands for.
  std::string GetName() const override { return NameSet ? Name : std::string(); }
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  bool AddChild(TdxfReader& R, TdxfObject& Child) override;
  // Header variables after an ENDSEC written too early are read on.
  void ReadAfterEndMark(TdxfReader& R) override {
    if (Header) readHeaderGroup(R);
  }
  void EndAfterEndMark(TdxfReader& R) override {
    if (Header) applyVariable(R);
  }
  bool HoldsDrawingEntities() const override { return Target != nullptr; }

  // The database while the ENTITIES section is read.
  TkxDXFConverter* Target = nullptr;
  std::string Name;
  bool NameSet = false;
  bool Header = false;
  // The lists of the model space took memory ahead.
  bool Reserved = false;

 private:
  void reserveModelSpace(TdxfReader& R, TkxDXFLayout& Model);
  // The values of the current header variable.
  struct TVariable {
    std::string Name;
    std::string Texts[10];
    double Float = 0;
    int32_t Int = 0;
    uint64_t Handle = 0;
    TFPoint Point{0, 0, 0};
    uint8_t PointMask = 0;
    bool Seen = false;
  } Variable;
  void readHeaderGroup(TdxfReader& R);
  void applyVariable(TdxfReader& R);
  bool isAncestorEntity(const TkxDXFEntity* E) const;
};

class TdxfPenTableItem : public TdxfEntity {
 public:
  std::string GetName() const override { return TrimmedName(); }
  void Apply(TdxfReader& R) override;
};

class TdxfLayer : public TdxfPenTableItem {
 public:
  TdxfLayer() { LineWeight = -3.0; }
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  bool Plot = true;
};

class TdxfLType : public TdxfPenTableItem {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Loaded(TdxfReader&, TkxDXFEntity*) override {}

 private:
  TkxLTypeElement* Element = nullptr;
};

class TdxfStyle : public TdxfPenTableItem {
 public:
  TdxfStyle();
  TkxDXFEntity* FindExisting(TdxfReader& R) override;
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
};

class TdxfDimStyle : public TdxfPenTableItem {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

 private:
  uint64_t ArrowHandles[4] = {0, 0, 0, 0};
  bool HasArrows = false;
};

class TdxfVport : public TdxfEntity {
 public:
  TdxfVport() { Points[6] = TFPoint{0, 0, 1}; }
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  TFPoint UCSOrigin{0, 0, 0};
  TFPoint UCSXAxis{1, 0, 0};
  TFPoint UCSYAxis{0, 1, 0};
  int32_t UCSVP = 0;
};

class TdxfBlockRecord : public TdxfEntity {
 public:
  void Apply(TdxfReader& R) override;
};

}  // namespace kv::cad
