#pragma once
// The containers and table entries the drawing database is built of: groups
// (ordered child lists that own their children), tables and sections (groups
// with a name and an index of their children's names), blocks, layouts, and
// the entries of the symbol tables with what the database itself reads of
// them (names, layer state, a layer's line type).

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxstrings.h"
#include "platform/grossspeicher.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {

// Counts renamings (a name replaced by another, not the first name given) of
// entries a table has indexed, so that the name indices of the tables know
// when to be built again. An entry named before any table indexed it (as
// the reader names every new entry) changes no index and is not counted:
// counted, every entry read would make the next look-up build its table's
// index anew. The indices are keyed without letter case, so a name given
// again in other case (as a file that repeats its entries does) changes no
// index either.
inline uint64_t NameChangeCount = 0;
// Hands out the states of the tables (see TkxDXFTable::Generation).
inline uint64_t TableGenerations = 0;
inline void NoteRename(bool Indexed, const std::string& Old, std::string_view New) {
  if (Indexed && !Old.empty() && Old != New && UpperCase(Old) != UpperCase(New)) ++NameChangeCount;
}

// An ordered list of child entities, owned by the group.
class TkxDXFGroup : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFGroup)
  TkxDXFGroup() = default;
  ~TkxDXFGroup() override;

  int32_t GetEntityCount() const override { return int32_t(Entities.size()); }
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  int32_t IndexOfName(std::string_view Name) const override;
  void Clear(bool FreeChildren) override;
  void GetBox(TFRect& Box) const override;
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override {
    return std::make_unique<std::vector<TkxObject*>>(Entities.begin(), Entities.end());
  }
  // Its children are entities.
  uint8_t GetChildKind() const override { return 1; }
  // Walks every child in order; the last child's result, -1 when empty.
  virtual int32_t IterateEntities(TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                                  const TkxIterateProc& FinishProc);

  // Frees every child, leaving null places; ReleaseEntities then forgets them.
  void FreeEntities();
  void ReleaseEntities() {
    Entities.clear();
    Changed();
  }
  void Reserve(std::size_t N) { Entities.reserve(N); }
  // Gives a viewport the next number; number 0 always goes to the viewport
  // with the smallest handle, which becomes MainViewport. With SetOwner the
  // viewport's owner becomes this group.
  void NumberViewport(TkxDXFEntity* Viewport, bool SetOwner);
  TkxDXFEntity* GetMainViewport() const { return MainViewport; }
  // Appends a loaded copy of every child of Source (finished with AConverter,
  // or this group's converter when null).
  void AddCopiesOf(const TkxDXFEntity* Source, TkxDXFConverter* AConverter);
  // Orders the children by their handles, ascending.
  void SortByHandle();
  // Reorders the children (draw order).
  template <class Less>
  void SortEntities(Less L) {
    std::stable_sort(Entities.begin(), Entities.end(), L);
    Changed();
  }

 protected:
  virtual void Changed() {}
  // The model of a large drawing lists millions: the list grows in the
  // memory of large arrays, which gives a grown-out list back to the system.
  platform::Grossfeld<TkxDXFEntity*> Entities;
  TkxDXFEntity* MainViewport = nullptr;
  int32_t ViewportCounter = -1;
};

// What a group needs of a viewport to number it.
class IkxNumberedViewport {
 public:
  virtual ~IkxNumberedViewport() = default;
  virtual int32_t GetViewportNumber() const = 0;
  virtual void SetViewportNumber(int32_t N) = 0;
  virtual void SetViewportOwner(TkxDXFEntity* Owner) = 0;
};

// A group with a name.
class TkxDXFGroupName : public TkxDXFGroup {
  KX_CLASS_DECL(TkxDXFGroupName)
  std::string GetName() const override { return Name.empty() ? GetEntName() : Name; }
  void SetName(std::string_view N) override {
    NoteRename(IndexedByName, Name, N);
    Name = N;
  }
  void AssignEntity(const TkxDXFEntity* Source) override;
  // A table has put it into its name index (kxtables.cpp).
  bool IndexedByName = false;

 protected:
  std::string Name;
};

// A group with a name whose children are found by name, ignoring case.
// Sections that hold entities ("ENTITIES") or header values ("HEADER") and
// nameless tables keep no name index and search their children backwards.
class TkxDXFTable : public TkxDXFGroupName {
  KX_CLASS_DECL(TkxDXFTable)
  bool IsTableOrBlock() const override { return true; }
  int32_t IndexOfName(std::string_view N) const override;
  TkxDXFEntity* FindEntityByName(std::string_view N) const override;
  // Refuses SEQEND markers; numbers viewports.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The index is built again on the next look-up.
  void NamesChanged() {
    IndexValid = false;
    Generation = ++TableGenerations;
  }
  // A number no other state of any table has had: it changes whenever an
  // entry comes, goes or moves, and when the table is renamed, so that a
  // caller that remembers a look-up knows it still holds (renamed entries
  // count NameChangeCount).
  uint64_t GetGeneration() const { return Generation; }
  void SetName(std::string_view N) override {
    TkxDXFGroupName::SetName(N);
    Generation = ++TableGenerations;
  }
  bool HasNameIndex() const { return !(Name.empty() || Name == "ENTITIES" || Name == "HEADER"); }
  // How often the index was built from all entries (a table read from a
  // file builds it a few times, not once an entry).
  uint64_t IndexBuilds() const { return Builds; }

 protected:
  void Changed() override {
    IndexValid = false;
    Generation = ++TableGenerations;
  }

 private:
  void rebuildIndex() const;
  uint64_t Generation = ++TableGenerations;
  mutable std::unordered_map<std::string, TkxDXFEntity*> NameIndex;
  mutable bool IndexValid = true;
  mutable uint64_t IndexedAt = NameChangeCount;
  mutable uint64_t Builds = 0;
};

class TkxDXFSection : public TkxDXFTable {
  KX_CLASS_DECL(TkxDXFSection)
  bool IsTableOrBlock() const override { return false; }
  void AssignHandle(TkxDXFConverter*) override {}
  // Layouts belong to the LAYOUTS group: reported as taken, not stored.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
};

// The end marker of a run of vertices or attributes.
class TkxDXFSeqend : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFSeqend)
  uint8_t GetEntType() const override { return ceSeqend; }
};

// The raster display settings of a drawing.
class TkxCADRasterVariables : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxCADRasterVariables)
  std::string GetName() const override { return "RASTERVARIABLES"; }
  std::string GetEntName() const override { return "RASTERVARIABLES"; }
  int16_t ImageFrame = 1;        // 0 frames hidden, 1 shown, 2 shown but not plotted
  int16_t ImageQuality = 1;      // 0 draft, 1 high
  int16_t Units = 0;             // 0 none, 1 mm, 2 cm, 3 m, 4 km, 5 in, 6 ft, 7 yd, 8 mi
};

class TkxDXFBlock;

// A table entry or other object that carries a name.
class TkxDXFNamedEntity : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxDXFNamedEntity)
};

// A line-type entry; it owns its dash pattern.
class TkxDXFLineType : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxDXFLineType)
  // BYLAYER, BYBLOCK and CONTINUOUS are kept in capitals.
  void SetName(std::string_view N) override;
  void SetLineTypeScale(double V) override;
  TkxLines* GetLines() const override { return &Lines; }
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

 private:
  mutable TkxLines Lines;
};

class TkxDXFLayer : public TkxDXFPenTableItem {
  KX_CLASS_DECL(TkxDXFLayer)
  TkxDXFLayer() { Color = TkxColorCAD(0, 7); }
  // Bit 0 of the layer flags: frozen.
  bool IsFrozen() const { return TableFlags & 1; }
  bool GetFrozen() const { return IsFrozen(); }
  void SetFrozen(bool F) { TableFlags = F ? TableFlags | 1u : TableFlags & ~1u; }
  uint8_t GetLayerFlags() const { return uint8_t(TableFlags); }
  void SetLayerFlags(uint8_t F) { TableFlags = F; }
  // The on/off state.
  bool IsVisible() const override { return On; }
  void SetIsVisible(bool V) override { On = V; }
  TkxDXFLineType* GetLineType() const override { return LineType; }
  void SetLineType(TkxDXFLineType* L) override { LineType = L; }
  double GetLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = V; }
  TkxLines* GetLines() const override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // False for the layer DEFPOINTS and for layers that are not plotted.
  bool IsDrawable() const;
  // For a layer of an external drawing: the host drawing's layer it follows
  // (qualified with the xref block's name); null otherwise.
  TkxDXFLayer* GetHostLayer() const;

  bool Plottable = true;
  // Set by a viewport while it draws model space through itself.
  bool FrozenInViewport = false;

 private:
  TkxDXFLineType* LineType = nullptr;
  double LineWeight = lwDefault;
  bool On = true;
};

// Text styles live with the text entities (kinds/kxtextstyles.h); the
// database makes and finds them through these two, defined there.
class TkxDXFStyle;
const TkxClass& TextStyleClass();
TkxDXFStyle* AsTextStyle(TkxDXFEntity* Entity);

// Dimension styles are entity kinds (kinds/kxdimstyles.h); the database
// reaches them through these two.
class TkxDXFDimensionStyle;
const TkxClass& DimensionStyleClass();
// A style without a text style gets the one of that name.
void GiveDimStyleTextStyle(TkxDXFDimensionStyle& Style, TkxDXFConverter& Converter, std::string_view Name);
// The entry class of the TABLESTYLE table (kinds/kxacadtables.h).
const TkxClass& TableStyleClass();
// The entry class of the MLINESTYLE table (kinds/kxmlines.h).
const TkxClass& MLineStyleClass();

class TkxDXFBlockRecord;
class TkxDXFBlockRecords;
class TkxDXFLayout;

}  // namespace kv::cad

// Blocks, block records and layouts build on the containers above.
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxvport.h"
