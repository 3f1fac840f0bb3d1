#pragma once
// Readers of BLOCK and INSERT: blocks tied to their BLOCK_RECORD entries,
// inserts that find their block while the file is read, and the extended
// data through which registered custom entities come back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

class TkxCADExtendedData;

void RegisterDXFBlockReaders();

class TdxfBlock : public TdxfEntity {
 public:
  TdxfBlock() { ReadsChildren = true; }
  TkxDXFEntity* FindExisting(TdxfReader& R) override;
  std::string GetName() const override { return TrimmedName(); }
  bool AddChild(TdxfReader& R, TdxfObject& Child) override;
  void Apply(TdxfReader& R) override;
  void Loaded(TdxfReader& R, TkxDXFEntity* E) override;
  void ReadProperty(TdxfReader& R) override;
  // The blocks of the model space and the paper-space layouts hold what the
  // drawing shows.
  bool HoldsDrawingEntities() const override;

 private:
  // The block of the BLOCK_RECORD entry of the last owner handle, unless a
  // reader object around this one builds it.
  TkxDXFBlock* recordBlock(TdxfReader& R) const;
};

class TdxfInsert : public TdxfEntity {
 public:
  TdxfInsert();
  ~TdxfInsert() override;
  void Apply(TdxfReader& R) override;
  void Loaded(TdxfReader& R, TkxDXFEntity* E) override;
  void ReadProperty(TdxfReader& R) override;

  int32_t Key = 0;
  std::string RecordName;
  int32_t RecordType = 0;
  std::unique_ptr<TkxCADExtendedData> ExtData;
  std::string AppName;

 protected:
  // Only the reader of plain INSERTs makes MINSERTs.
  virtual bool IsPlainInsert() const { return true; }

 private:
  // Extended data items in file order until they go into ExtData.
  struct TItem {
    int16_t Key;
    uint8_t Kind;  // 0 text, 1 byte, 2 single, 3 double, 4 integer, 5 2D point, 6 3D point
    std::string Text;
    double Value = 0;
    TFPoint Point{0, 0, 0};
  };
  std::vector<TItem> Items;
  void buildExtendedData();
};

}  // namespace kv::cad
