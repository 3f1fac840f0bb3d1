#include "cad/entities/base/reflist.h"

#include <algorithm>

namespace kv::cad {

// The pointer list a reference list wraps: items in one array, optionally
// kept sorted by a compare procedure.
class TkxPointerItems {
 public:
  TkxPointerItems() { Items.reserve(4); }

  int Compare(void* a, void* b) const {
    if (CompareProc) return CompareProc(a, b);
    auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  }

  // Sorted: binary search, Index the first of equal items under "accept" or
  // where the item would go. Unsorted: the first equal item.
  bool Find(void* item, int& index) const {
    if (!Sorted) {
      for (std::size_t i = 0; i < Items.size(); ++i)
        if (Compare(Items[i], item) == 0) {
          index = int(i);
          return true;
        }
      index = int(Items.size());
      return false;
    }
    int l = 0, h = int(Items.size()) - 1;
    bool gefunden = false;
    while (l <= h) {
      int m = int(unsigned(l + h) >> 1);
      int c = Compare(Items[std::size_t(m)], item);
      if (c < 0) {
        l = m + 1;
      } else {
        h = m - 1;
        if (c == 0) {
          gefunden = true;
          if (Duplicates != kxDupAccept) l = m;
        }
      }
    }
    index = l;
    return gefunden;
  }

  int Add(void* item) {
    int index = 0;
    if (Sorted) {
      if (Find(item, index) && Duplicates != kxDupAccept) return index;
      Items.insert(Items.begin() + index, item);
      return index;
    }
    if (Duplicates == kxDupIgnore && Find(item, index)) return index;
    Items.push_back(item);
    return int(Items.size()) - 1;
  }

  void SetSorted(bool value) {
    if (value && !Sorted)
      std::stable_sort(Items.begin(), Items.end(), [this](void* a, void* b) { return Compare(a, b) < 0; });
    Sorted = value;
  }

  bool gueltig(int index) const { return index >= 0 && std::size_t(index) < Items.size(); }

  std::vector<void*> Items;
  bool Sorted = false;
  uint8_t Duplicates = kxDupAccept;
  TkxRefCompareProc CompareProc;
  TkxRefPointProc PointProc;
};

// --- TkxReferenceBase ---------------------------------------------------------

TkxReferenceBase::TkxReferenceBase() = default;
TkxReferenceBase::~TkxReferenceBase() = default;

int TkxReferenceBase::GetCount() const { return List ? int(List->Items.size()) : 0; }

void TkxReferenceBase::Delete(int Index) {
  // An index outside the list changes nothing.
  if (List && List->gueltig(Index)) List->Items.erase(List->Items.begin() + Index);
}

// --- TkxReferenceSort ---------------------------------------------------------

uint8_t TkxReferenceSort::GetDuplicates() const { return List->Duplicates; }
void TkxReferenceSort::SetDuplicates(uint8_t Value) { List->Duplicates = Value <= kxDupError ? Value : kxDupAccept; }
bool TkxReferenceSort::GetSorted() const { return List->Sorted; }
void TkxReferenceSort::SetSorted(bool Value) { List->SetSorted(Value); }
void TkxReferenceSort::SetCompareProc(TkxRefCompareProc Proc) { List->CompareProc = std::move(Proc); }

// --- TkxReferenceList ---------------------------------------------------------

TkxReferenceList::TkxReferenceList() { List = std::make_unique<TkxPointerItems>(); }

std::shared_ptr<IkxCollectionPointer> TkxReferenceList::Create() {
  return std::shared_ptr<TkxReferenceList>(new TkxReferenceList());
}

std::shared_ptr<IkxRefFPointArray> TkxReferenceList::FPointArray(const std::shared_ptr<IkxCollectionPointer>& List) {
  auto* liste = dynamic_cast<TkxReferenceList*>(List.get());
  if (!liste) return nullptr;
  return std::shared_ptr<IkxRefFPointArray>(List, &liste->PointView);
}

int TkxReferenceList::Add(void* Item) { return List->Add(Item); }

int TkxReferenceList::IndexOf(void* Item) const {
  int index = 0;
  return List->Find(Item, index) ? index : -1;
}

void* TkxReferenceList::GetItem(int Index) const {
  return List->gueltig(Index) ? List->Items[std::size_t(Index)] : nullptr;
}

void TkxReferenceList::SetItem(int Index, void* Item) {
  if (!List->gueltig(Index)) return;
  List->Sorted = false;
  List->Items[std::size_t(Index)] = Item;
}

TkxRefPointProc TkxReferenceList::GetProc() const { return List->PointProc; }
void TkxReferenceList::SetProc(TkxRefPointProc Proc) { List->PointProc = std::move(Proc); }

int TkxReferenceList::Remove(void* Item) {
  int index = 0;
  if (!List->Find(Item, index)) return -1;
  List->Items.erase(List->Items.begin() + index);
  return index;
}

TkxRefFPoint TkxReferenceList::Points::GetFPoint(int Index) const {
  const TkxPointerItems& l = *owner_.List;
  if (!l.PointProc || !l.gueltig(Index)) return {};
  return l.PointProc(l.Items[std::size_t(Index)]);
}

int TkxReferenceList::Points::GetCount() const {
  const TkxPointerItems& l = *owner_.List;
  return l.PointProc ? int(l.Items.size()) : 0;
}

}  // namespace kv::cad
