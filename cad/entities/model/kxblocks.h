#pragma once
// Blocks: named, reusable groups of entities with a base point, held by the
// BLOCKS section (the model space and the paper spaces live in blocks too);
// their records, and the BLOCK_RECORD table, which is a view of the BLOCKS
// section through the records of its blocks.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cad/entities/base/kxzellen.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

// The block's half of what an insert or another referrer needs: the block
// lets every referrer go when it is destroyed.
class IkxBlockReferrer {
 public:
  virtual ~IkxBlockReferrer() = default;
  // The block is going away: forget it.
  virtual void BlockDestroyed(TkxDXFBlock* Block) = 0;
  // The block referred to (for an insert, its block).
  virtual TkxDXFBlock* GetReferredBlock() const { return nullptr; }
  // An insert read before its block: its box is still to be computed.
  virtual bool IsBoxPending() const { return false; }
  // Without a block: binds the block of the stored name; true when it has a
  // block afterwards, false at once when it already had one.
  virtual bool ResolveBlock(TkxDXFConverter& Converter) { return false; }
  // A referrer may hold the few entities it places itself instead of
  // referring to a block (each shape of an imported SVG drawing, which
  // would otherwise need a block of its own). True for such a referrer also
  // while it holds none; it then has no block.
  virtual bool HoldsEntities() const { return false; }
  virtual int32_t GetHeldCount() const { return 0; }
  virtual TkxDXFEntity* GetHeld(int32_t Index) const { return nullptr; }
};

// A draw-order object that reorders the children of a group.
class IkxGroupOrder {
 public:
  virtual ~IkxGroupOrder() = default;
  // False when the target is not a group.
  virtual bool ApplyToGroup(TkxDXFEntity* Group) const = 0;
};

// What an insert and its walk need of attribute definitions (type code 19)
// and attributes (type code 20); the text classes implement it.
class IkxInsertAttribute {
 public:
  virtual ~IkxInsertAttribute() = default;
  virtual std::string GetTag() const = 0;
  virtual bool IsConstant() const = 0;
  virtual bool IsInvisible() const = 0;
  // The attribute flags (group 70) and the value text.
  virtual int32_t GetAttribFlags() const { return 0; }
  virtual std::string GetValue() const { return {}; }
  // A definition learns (during a walk) that an attribute carries its value.
  virtual void SetHasValue(bool V) {}
  // The second alignment point, when the text has one.
  virtual bool HasPoint1() const { return false; }
  virtual TFPoint GetPoint1() const { return {}; }
  virtual void SetPoint1(const TFPoint& P) {}
  // Degrees.
  virtual double GetRotation() const { return 0; }
  virtual void SetRotation(double V) {}
  virtual double GetHeight() const { return 0; }
  virtual void SetHeight(double V) {}
  virtual double GetWidthFactor() const { return 1; }
  virtual void SetWidthFactor(double V) {}
};


// The record of a block in the BLOCK_RECORD table. It is made only together
// with its block (its class cannot be made from the class reference alone).
class TkxDXFBlockRecord : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFBlockRecord)
  ~TkxDXFBlockRecord() override;
  // The block's name; empty without a block.
  std::string GetName() const override;
  // Renames the block; nothing without one.
  void SetName(std::string_view N) override;
  std::string GetEntName() const override;
  TkxDXFBlock* GetBlock() const { return Block; }

 private:
  friend class TkxDXFBlock;
  TkxDXFBlockRecord() = default;
  TkxDXFBlock* Block = nullptr;
};

class TkxDXFBlock : public TkxDXFGroup {
  KX_CLASS_DECL(TkxDXFBlock)
  TkxDXFBlock();
  ~TkxDXFBlock() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool IsTableOrBlock() const override { return true; }
  std::string GetName() const override { return Name; }
  std::string GetEntName() const override;
  // Keeps the BLOCKS section's name index in step; "*MODEL_SPACE" and
  // "*PAPER_SPACE" (also after a leading "$") mark a layout block.
  void SetName(std::string_view N) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  void Clear(bool FreeChildren) override;
  // Refuses children once loaded, and SEQEND markers; keeps the attribute flag.
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  void GetBox(TFRect& ABox) const override { ABox = Box; }
  // Box of the visible children; stops at a child insert whose box waits.
  virtual void UpdateBox();

  TkxDXFBlockRecord* GetBlockRecord() const { return BlockRecord; }
  bool IsLoaded() const { return LoadFlags & 1; }
  void SetLoaded(bool V) { LoadFlags = uint8_t(V ? LoadFlags | 1 : LoadFlags & ~1); }
  bool IsLayoutBlock() const { return LoadFlags & 2; }
  void SetIsLayoutBlock(bool V) { LoadFlags = uint8_t(V ? LoadFlags | 2 : LoadFlags & ~2); }
  bool IsAnonymous() const { return (BlockFlags & 1) || (!Name.empty() && Name[0] == '*'); }
  bool IsXrefBlock() const { return BlockFlags & 0x24; }
  // An anonymous block of a table: "*T" followed by a digit, or "*TkxTbl...".
  bool IsTableBlock() const;
  bool IsModelLayoutBlock() const;
  // The referrers: inserts and dimension styles, sorted, no duplicates.
  // Read only: change it through AddReference and RemoveReference.
  std::vector<TkxDXFEntity*>& GetReferences();
  bool HasReferences() const { return SoleReference || (References && !References->List.empty()); }
  void AddReference(TkxDXFEntity* Referrer);
  void RemoveReference(TkxDXFEntity* Referrer);
  // Bit 1 of the block flags: a variable attribute definition and no
  // constant one before it.
  void UpdateAttribFlag();
  // Loads the external drawing of XrefPath into a new Xref child.
  bool LoadXref();
  // Every referrer lets go of the block.
  void DetachReferences();

  // Block-type flags (group 70): 1 anonymous, 2 has attribute definitions,
  // 4 external reference, 8 overlay, 32 resolved external reference.
  uint8_t BlockFlags = 0;
  // Bit 0 loaded, bit 1 layout block.
  uint8_t LoadFlags = 0;
  int32_t PendingIndex = -1;
  std::string Name;
  // The BLOCKS section has put it into its name index (kxtables.cpp).
  bool IndexedByName = false;
  TFPoint BasePoint{0, 0, 0};
  TkxDXFEntity* Xref = nullptr;
  std::string XrefPath;
  TFRect Box = EmptyFRect;

  // Set while the block is walked or finished: a block met again on its own
  // path (one inserting itself) is not entered a second time.
  bool Busy = false;

 private:
  // Removes and frees the loaded reference entity, if any.
  void dropXref();
  friend class TkxDXFBlockRecord;
  TkxDXFBlockRecord* BlockRecord = nullptr;
  // The referrers in the order they came, sorted on request; past a few
  // the index gives each one's place, so that adding and removing take
  // constant time however many inserts a block has. Most blocks (the own
  // block of each imported shape) have one referrer: it lies in
  // SoleReference, without a list, until a second one comes or the list is
  // asked for.
  struct TReferences {
    static void* operator new(std::size_t Size) { return ZelleHolen(Size); }
    static void operator delete(void* P, std::size_t Size) noexcept { ZelleFreigeben(P, Size); }
    std::vector<TkxDXFEntity*> List;
    std::unordered_map<TkxDXFEntity*, std::size_t> Place;
    bool Sorted = true;
    bool Indexed = false;  // Place holds every referrer
    std::size_t find(TkxDXFEntity* E) const;
    void setPlace(std::size_t I);
  };
  std::unique_ptr<TReferences> References;
  TkxDXFEntity* SoleReference = nullptr;
  // The list, with the sole referrer moved into it.
  TReferences& referenceList();
};

// Hooks of the entity kinds the block needs without knowing their classes.
// Loads an external drawing for a block; returns the new xref entity or null.
inline TkxDXFEntity* (*LoadXrefHook)(TkxDXFBlock& Block, TkxDXFConverter& Converter) = nullptr;

// The BLOCK_RECORD table: a view of the converter's BLOCKS section through
// the records of its blocks. Without a converter it is empty and refuses.
class TkxDXFBlockRecords : public TkxDXFTable {
  KX_CLASS_DECL(TkxDXFBlockRecords)
  TkxDXFBlockRecords() { Name = "BLOCK_RECORD"; }
  int32_t GetEntityCount() const override;
  TkxDXFEntity* GetEntity(int32_t Index) const override;
  int32_t AddEntity(TkxDXFEntity* Entity) override;
  bool InsertEntity(int32_t Index, TkxDXFEntity* Entity) override;
  void SetEntity(int32_t Index, TkxDXFEntity* Entity) override;
  TkxDXFEntity* ExtractEntity(int32_t Index) override;
  int32_t IndexOfEntity(const TkxDXFEntity* Entity) const override;
  int32_t IndexOfName(std::string_view N) const override;
  TkxDXFEntity* FindEntityByName(std::string_view N) const override;
  void Clear(bool FreeChildren) override {}
  void GetBox(TFRect& B) const override { SetBadRect(B); }
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;

 private:
  TkxDXFSection* blocks() const;
};

}  // namespace kv::cad
