#pragma once
// Multilines (MLINE): parallel element lines along a run of vertices, each at
// its own offset, colour and line type, optionally filled between the
// outermost elements. The style (an MLINESTYLE table entry) lists the
// elements; the entity is an insert of a private block into which its load
// step generates one polyline per element piece, and the fill.

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {

class TkxCADMLine;

// One element of a multiline style.
class TkxMLineEntry : public TkxDXFEntity {
  KX_CLASS_DECL(TkxMLineEntry)
  TkxColorCAD GetColorCAD() const override { return Colour; }
  void SetColorCAD(const TkxColorCAD& C) override { Colour = C; }
  TkxDXFLineType* GetLineType() const override { return LineType; }
  void SetLineType(TkxDXFLineType* L) override { LineType = L; }

  TkxColorCAD Colour;
  TkxDXFLineType* LineType = nullptr;  // not owned
  double Offset = 0;                   // from the multiline's axis
};

// A multiline style; its own colour is the fill colour.
class TkxMLineStyle : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxMLineStyle)
  TkxMLineStyle() = default;
  ~TkxMLineStyle() override;

  enum : int32_t { msFillOn = 1, msPlaceholder = -1 };

  int32_t GetEntityCount() const override { return int32_t(Elements.size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override { return GetEntry(Index); }
  TkxMLineEntry* GetEntry(int32_t Index) const;
  TkxMLineEntry* AddEntry(const TkxColorCAD& Colour, TkxDXFLineType* LineType, double Offset);
  // Takes only style elements.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool IsFillOn() const { return Flags & msFillOn; }

  int32_t Flags = 0;

 private:
  std::vector<std::unique_ptr<TkxMLineEntry>> Elements;
};

// One vertex of a multiline: its position, the direction of the segment
// that starts here, the miter direction, and per style element the list of
// that element's parameters here (first the offset along the miter, then
// pairs of distances along the direction that bound the drawn pieces).
class TkxMVertex : public TkxDXFEntity {
  KX_CLASS_DECL(TkxMVertex)
  TkxMVertex() = default;
  ~TkxMVertex() override;

  int32_t GetParamListCount() const { return int32_t(ParamLists.size()); }
  const std::vector<std::unique_ptr<TkxSingleList>>& GetParamLists() const { return ParamLists; }
  // 0 for an element without a list.
  int32_t GetParamCount(int32_t Element) const;
  // 0 outside the lists.
  float GetParam(int32_t Element, int32_t Index) const;
  // Appended to the last list (a first list is made when there is none).
  void AddParam(float V);
  // Pads the last list with zeros to at least two values.
  void CompleteParams();
  // Completes the last list and starts a new, empty one.
  void NewParamList();
  void AssignEntity(const TkxDXFEntity* Source) override;

  TFPoint Position{0, 0, 0};
  TFPoint Direction{0, 0, 0};
  TFPoint Miter{0, 0, 0};

 private:
  std::vector<std::unique_ptr<TkxSingleList>> ParamLists;
};

class TkxCADMLine : public TkxDXFInsert {
  KX_CLASS_DECL(TkxCADMLine)
  TkxCADMLine();
  ~TkxCADMLine() override;

  enum : uint16_t { mfClosed = 2 };

  uint8_t GetEntType() const override { return ceMLine; }
  int32_t GetVertexCount() const { return int32_t(Vertices.size()); }
  TkxMVertex* GetVertex(int32_t Index) const;
  // The vertices are its children.
  int32_t GetEntityCount() const override { return GetVertexCount(); }
  TkxDXFEntity* GetEntity(int32_t Index) const override { return GetVertex(Index); }
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;
  uint8_t GetChildKind() const override { return 2; }
  // Takes only multiline vertices.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  // Replaces a vertex (the old one is freed); only multiline vertices.
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  // The insertion point of a multiline stays (0, 0, 0).
  void SetPoint(const TFPoint& P) override {}
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // Regenerates the block: one polyline per element piece and the fill.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxMLineStyle* GetStyle() const { return Style; }
  void SetStyle(TkxMLineStyle* S) { Style = S; }
  using TkxDXFInsert::SetScale;
  void SetScale(double S) { MLineScale = S; }
  double GetMLineScale() const { return MLineScale; }
  uint8_t GetJustification() const { return Justification; }
  void SetJustification(uint8_t J) { Justification = J; }
  TkxDXFBlock* GetOwnBlock() const { return OwnBlock.get(); }
  // The fill outline of the last load (empty without fill).
  const TF2DPointList& GetFillRing() const { return FillRing; }

  uint16_t Flags = 0;
  TFPoint StartPoint{0, 0, 0};

 private:
  void buildFill(TkxDXFConverter* AConverter);

  uint8_t Justification = 0;  // 0 top, 1 zero, 2 bottom
  std::vector<std::unique_ptr<TkxMVertex>> Vertices;
  TkxMLineStyle* Style = nullptr;  // not owned
  double MLineScale = 1;
  std::unique_ptr<TkxDXFBlock> OwnBlock;
  TF2DPointList FillRing;
};

}  // namespace kv::cad
