#pragma once
// Extended entity data: an ordered list of items, each a group code with a
// typed value. The format readers fill one per entity; entities write their
// style overrides into one and take data back from one; the readers also use
// it as a plain code/value list.
//
// Getters take an index, or a code when the find-by-code flag is set. An item
// that is not there (an index outside the list included) reads as a zero
// value, an empty string or a null block.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// Value kinds of the items.
enum : uint8_t {
  xdByte = 1,
  xdInt16 = 2,
  xdInteger = 3,
  xdInt64 = 4,
  xdSingle = 5,
  xdDouble = 6,
  xdString = 7,
  xdPoint2D = 8,
  xdPoint = 9,
  xdBinary = 10,
  xdLongInt = 11,
};

inline constexpr std::size_t MaxExtendedString = 250;

class TkxCADExtendedData {
 public:
  struct Item {
    uint8_t Type;
    int16_t Code;
    uint16_t ValueGroup;
    // The value block: strings as a 32-bit length and the characters, binary
    // chunks as a length byte and the bytes; null for an empty string.
    std::unique_ptr<uint8_t[]> Value;
  };

  TkxCADExtendedData() = default;
  TkxCADExtendedData(const TkxCADExtendedData&) = delete;
  TkxCADExtendedData& operator=(const TkxCADExtendedData&) = delete;
  virtual ~TkxCADExtendedData() { Clear(); }

  virtual bool GetFindByCode() const { return Flags & 1; }
  virtual void SetSortedByCode(uint8_t Value);
  virtual void SetFindByCode(bool Value) { Flags = uint8_t((Flags & ~1) | (Value ? 1 : 0)); }
  virtual void Assign(const TkxCADExtendedData& Source);
  bool GetSortedByCode() const { return Flags & 2; }

  // Adding: each appends one item (a sorted list inserts it by code) and
  // returns its index.
  int32_t AddItem(int16_t Code, uint8_t Type, uint16_t ValueGroup, std::unique_ptr<uint8_t[]> Value);
  int32_t AddByte(int16_t Code, uint8_t Value, uint16_t ValueGroup);
  int32_t AddInt16(int16_t Code, int16_t Value, uint16_t ValueGroup);
  int32_t AddInteger(int16_t Code, int32_t Value, uint16_t ValueGroup);
  int32_t AddLongInt(int16_t Code, int32_t Value, uint16_t ValueGroup);
  int32_t AddInt64(int16_t Code, uint64_t Value, uint16_t ValueGroup);
  int32_t AddSingle(int16_t Code, float Value, uint16_t ValueGroup);
  int32_t AddDouble(int16_t Code, double Value, uint16_t ValueGroup);
  // Cut to 250 characters (bytes); an empty string stores no block.
  int32_t AddString(int16_t Code, std::string_view Value, uint16_t ValueGroup);
  int32_t AddPoint2D(int16_t Code, const TF2DPoint& Value, uint16_t ValueGroup);
  int32_t AddPoint(int16_t Code, const TFPoint& Value, uint16_t ValueGroup);
  // Length bytes of Source, or zeros for a null Source.
  int32_t AddBinaryData(int16_t Code, uint8_t Length, uint16_t ValueGroup, const void* Source);
  // A count item (value group 1071), then one item per point (value group
  // 1010); the index of the count item, -1 and nothing added for no points.
  int32_t AddPointList(int16_t CountCode, int16_t PointCode, const std::vector<TFPoint>* Points);
  int32_t AddPoint2DList(int16_t CountCode, int16_t PointCode, const std::vector<TF2DPoint>* Points);

  int32_t GetCount() const { return int32_t(Items.size()); }
  uint8_t GetDataType(int32_t IndexOrCode) const;
  // By index only; 0xFFFF when there are no items.
  int32_t GetDataCode(int32_t Index) const;
  uint16_t GetDataGroupCode(int32_t IndexOrCode) const;
  const uint8_t* GetData(int32_t IndexOrCode) const;
  uint8_t GetDataByte(int32_t IndexOrCode) const;
  int16_t GetDataInt16(int32_t IndexOrCode) const;
  int32_t GetDataInteger(int32_t IndexOrCode) const;
  int32_t GetDataLongInt(int32_t IndexOrCode) const;
  uint64_t GetDataInt64(int32_t IndexOrCode) const;
  float GetDataSingle(int32_t IndexOrCode) const;
  double GetDataDouble(int32_t IndexOrCode) const;
  std::string GetDataString(int32_t IndexOrCode) const;
  TF2DPoint GetDataPoint2D(int32_t IndexOrCode) const;
  TFPoint GetDataPoint(int32_t IndexOrCode) const;
  const Item* GetItem(int32_t IndexOrCode) const;

  // The first item of that code (binary search in a sorted list); -1 when none.
  int32_t IndexOfCode(int16_t Code) const;
  bool FindCode(int16_t Code, int32_t* Index = nullptr) const;

  void SetDataString(int32_t IndexOrCode, std::string_view Value);
  void SetDataPoint(int32_t IndexOrCode, const TFPoint& Value);
  void SetDataPoint2D(int32_t IndexOrCode, const TF2DPoint& Value);
  // A new, empty block of the other kind when the kind differs.
  void ChangeType(int32_t Index, uint8_t Type);
  void Clear();

 private:
  Item* itemAt(int32_t IndexOrCode) const;
  template <class T>
  T read(int32_t IndexOrCode, uint8_t Kind) const;

  std::vector<std::unique_ptr<Item>> Items;
  uint8_t Flags = 0;  // bit 0 find by code, bit 1 sorted by code
};

}  // namespace kv::cad
