#pragma once
// Two small containers of the CAD library: the handle map through which a
// reader finds the object it read for a 64-bit handle, and the stack of clip
// regions a renderer pushes while it draws nested clipped inserts and
// viewports.

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/entities/base/kxlists.h"
#include "platform/region.h"

namespace kv::cad {

class TkxObject;

// One entry of the handle map: the handle and the object read for it.
struct TkxObjectsMapEntry {
  uint64_t Handle = 0;
  TkxObject* Object = nullptr;
};

// Entries are kept in a pointer list (duplicates accepted); once the map is
// sorted they stay in ascending handle order, compared as signed 64-bit
// numbers, and later additions are placed in order. Each entry has a counter
// in Marks at the same index: -1 while its object is not set, then the number
// of times it was set. The counters travel with their entries when the map is
// sorted or an entry is added in the middle or removed.
class TkxObjectsMap {
 public:
  TkxObjectsMap();
  TkxObjectsMap(const TkxObjectsMap&) = delete;
  TkxObjectsMap& operator=(const TkxObjectsMap&) = delete;
  ~TkxObjectsMap();

  // Compares two entries by handle (signed); the list's compare method.
  static int32_t CompareEntries(const void* Item1, const void* Item2);

  // Adds an entry without an object; returns its index.
  int32_t AddEntry(uint64_t Handle, TkxObject* Object = nullptr);
  // Sorts the entries by handle unless they are sorted already.
  void Sort();
  bool IsSorted() const { return Entries.GetSorted(); }
  // Stores the object of entry Index and counts it as set; false for an
  // index out of range.
  bool SetObject(int32_t Index, TkxObject* Object);
  // Copies entry Index; false (Entry untouched) for an index out of range.
  bool GetEntry(int32_t Index, TkxObjectsMapEntry& Entry) const;
  // Index of an entry with that handle, or -1 (binary search once sorted).
  int32_t IndexOf(uint64_t Handle) const;
  // Removes entry Index with its counter; false for an index out of range.
  bool DeleteEntry(int32_t Index);
  // Index of the last entry, -1 when empty.
  int32_t GetHigh() const { return Entries.GetCount() - 1; }
  int32_t GetCount() const { return Entries.GetCount(); }
  // True when 0 <= Index < the number of counters.
  bool IndexInRange(int32_t Index) const { return Index >= 0 && Index < Marks.GetCount(); }
  int32_t GetMark(int32_t Index) const { return IndexInRange(Index) ? Marks.GetItem(Index) : -1; }
  // Entries whose object has been set.
  int32_t GetSetCount() const { return SetCount; }

 private:
  // A pointer list whose sorted flag can be set after an outside sort.
  class TEntryList : public TkxList {
   public:
    void MarkSorted() { Sorted = true; }
  };
  TkxObjectsMapEntry* entry(int32_t Index) const {
    return static_cast<TkxObjectsMapEntry*>(Entries.GetItem(Index));
  }

  TEntryList Entries;
  TkxIntegerList Marks;
  int32_t SetCount = 0;
};

// A stack of clip regions, owned by the stack.
class TkxStackRegions {
 public:
  TkxStackRegions() = default;
  TkxStackRegions(const TkxStackRegions&) = delete;
  TkxStackRegions& operator=(const TkxStackRegions&) = delete;
  ~TkxStackRegions() { Clear(); }

  // Appends the region (null allowed); returns its index.
  int32_t Push(std::unique_ptr<platform::Region> Region);
  // Takes the last region off and hands it to the caller; null when empty.
  std::unique_ptr<platform::Region> Pop();
  // Frees every region and empties the stack.
  void Clear() { Items.clear(); }
  int32_t GetCount() const { return int32_t(Items.size()); }
  const platform::Region* Top() const { return Items.empty() ? nullptr : Items.back().get(); }

 private:
  std::vector<std::unique_ptr<platform::Region>> Items;
};

}  // namespace kv::cad
