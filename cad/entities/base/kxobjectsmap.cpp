/*
 * Keeps heap-allocated handle entries in one list and their set counters at the same indexes of
 * another, so adding, sorting and deleting have to change both lists together. Sorting and lookup
 * share one signed handle order. Separately, a last-in, first-out stack owns clip regions and
 * passes ownership back when one is popped.
 */
#include "cad/entities/base/kxobjectsmap.h"

#include <algorithm>
#include <cstring>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace kxobjectsmap {
int32_t compareStored(const void*, const void* Item1, const void* Item2) {
  return TkxObjectsMap::CompareEntries(Item1, Item2);
}
}  // namespace kxobjectsmap

TkxObjectsMap::TkxObjectsMap() {
  Entries.SetDuplicates(TkxBaseList::dupAccept);
  Entries.SetCapacity(1024);
  Entries.SetCompareProc(&kxobjectsmap::compareStored, this);
  Marks.SetCapacity(1024);
}

TkxObjectsMap::~TkxObjectsMap() {
  // The map owns its entries but not the objects they point to.
  for (int32_t i = 0; i < Entries.GetCount(); ++i) delete entry(i);
}

int32_t TkxObjectsMap::CompareEntries(const void* Item1, const void* Item2) {
  const auto* a = static_cast<const TkxObjectsMapEntry*>(Item1);
  const auto* b = static_cast<const TkxObjectsMapEntry*>(Item2);
  // A handle with the top bit set counts as negative, so 0xFFFFFFFFFFFFFFFF comes before 0. Sort
  // must use the same order, or a binary search would miss entries.
  return CompareInt64(int64_t(a->Handle), int64_t(b->Handle));
}

int32_t TkxObjectsMap::AddEntry(uint64_t Handle, TkxObject* Object) {
  auto* e = new TkxObjectsMapEntry{Handle, Object};
  // A sorted list places the entry in handle order; its
  // counter goes to the same index.
  const int32_t index = Entries.Add(e);
  // The counter starts at -1 even when Object is given; only SetObject counts an entry as set.
  Marks.Insert(index, -1);
  return index;
}

void TkxObjectsMap::Sort() {
  if (Entries.GetSorted()) return;
  const int32_t n = Entries.GetCount();
  // The handles are copied next to their entries and counters, so that the
  // sort does not chase the entry pointers.
  struct Item {
    int64_t Handle;
    TkxObjectsMapEntry* Entry;
    int32_t Mark;
  };
  std::vector<Item> items;
  items.reserve(std::size_t(n));
  for (int32_t i = 0; i < n; ++i) items.push_back({int64_t(entry(i)->Handle), entry(i), Marks.GetItem(i)});
  // Stable, so that entries of equal handles keep the order they were added in.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Handle < b.Handle; });
  for (int32_t i = 0; i < n; ++i) {
    Entries.SetItem(i, items[std::size_t(i)].Entry);
    Marks.SetItem(i, items[std::size_t(i)].Mark);
  }
  Entries.MarkSorted();
}

bool TkxObjectsMap::SetObject(int32_t Index, TkxObject* Object) {
  if (!IndexInRange(Index) || Index >= Entries.GetCount()) return false;
  entry(Index)->Object = Object;
  const int32_t mark = Marks.GetItem(Index);
  // Two calls for one entry take its mark from -1 to 1 to 2 but raise SetCount once. A null Object
  // counts as well.
  if (mark < 0) {
    ++SetCount;
    Marks.SetItem(Index, 1);
  } else {
    Marks.SetItem(Index, mark + 1);
  }
  return true;
}

bool TkxObjectsMap::GetEntry(int32_t Index, TkxObjectsMapEntry& Entry) const {
  if (Index < 0 || Index >= Entries.GetCount()) return false;
  Entry = *entry(Index);
  return true;
}

int32_t TkxObjectsMap::IndexOf(uint64_t Handle) const {
  // Only the handle takes part in the comparison, so the key needs no object.
  TkxObjectsMapEntry key{Handle, nullptr};
  return Entries.IndexOf(&key);
}

bool TkxObjectsMap::DeleteEntry(int32_t Index) {
  if (Index < 0 || Index >= Entries.GetCount()) return false;
  delete entry(Index);
  const bool sorted = Entries.GetSorted();
  Entries.Delete(Index);
  // Removing one entry leaves the rest in order, so the earlier sorted state is restored without
  // another sort.
  if (sorted) Entries.MarkSorted();
  if (IndexInRange(Index)) {
    // The mark has to be read before it is deleted, to keep SetCount in step.
    if (Marks.GetItem(Index) >= 0) --SetCount;
    Marks.Delete(Index);
  }
  return true;
}

int32_t TkxStackRegions::Push(std::unique_ptr<platform::Region> Region) {
  Items.push_back(std::move(Region));
  return int32_t(Items.size()) - 1;
}

std::unique_ptr<platform::Region> TkxStackRegions::Pop() {
  // Null can also be a region that was pushed as null; GetCount tells the two cases apart.
  if (Items.empty()) return nullptr;
  std::unique_ptr<platform::Region> r = std::move(Items.back());
  Items.pop_back();
  return r;
}

}  // namespace kv::cad
