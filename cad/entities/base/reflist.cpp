#include "cad/entities/base/reflist.h"

#include <cstdint>

namespace kv::cad {

namespace reflist {

int32_t callCompareProc(const void* Data, const void* Item1, const void* Item2) {
  const auto& proc = *static_cast<const TkxRefCompareProc*>(Data);
  return proc(const_cast<void*>(Item1), const_cast<void*>(Item2));
}

void callPointProc(const void* Data, void* Item, TFPoint& Result) {
  Result = (*static_cast<const TkxRefPointProc*>(Data))(Item);
}

}  // namespace reflist

// --- TkxReferenceBase ---------------------------------------------------------

TkxReferenceBase::TkxReferenceBase() = default;
TkxReferenceBase::~TkxReferenceBase() = default;

int TkxReferenceBase::GetCount() const { return List.GetCount(); }

void TkxReferenceBase::Delete(int Index) {
  // An index outside the list changes nothing.
  if (isIndex(Index)) List.Delete(Index);
}

// --- TkxReferenceSort ---------------------------------------------------------

uint8_t TkxReferenceSort::GetDuplicates() const { return List.GetDuplicates(); }
void TkxReferenceSort::SetDuplicates(uint8_t Value) { List.SetDuplicates(Value <= kxDupError ? Value : kxDupAccept); }
bool TkxReferenceSort::GetSorted() const { return List.GetSorted(); }
void TkxReferenceSort::SetSorted(bool Value) { List.SetSorted(Value); }

void TkxReferenceSort::SetCompareProc(TkxRefCompareProc Proc) {
  CompareProc = std::move(Proc);
  if (CompareProc)
    List.SetCompareProc(&reflist::callCompareProc, &CompareProc);
  else
    List.SetCompareProc(nullptr, nullptr);
}

// --- TkxReferenceList ---------------------------------------------------------

TkxReferenceList::TkxReferenceList() = default;

std::shared_ptr<IkxCollectionPointer> TkxReferenceList::Create() {
  return std::shared_ptr<TkxReferenceList>(new TkxReferenceList());
}

std::shared_ptr<IkxFPointArray> TkxReferenceList::FPointArray(const std::shared_ptr<IkxCollectionPointer>& List) {
  auto* liste = dynamic_cast<TkxReferenceList*>(List.get());
  if (!liste) return nullptr;
  return std::shared_ptr<IkxFPointArray>(List, &liste->PointView);
}

int TkxReferenceList::Add(void* Item) { return List.Add(Item); }

int TkxReferenceList::IndexOf(void* Item) const { return List.IndexOf(Item); }

void* TkxReferenceList::GetItem(int Index) const { return isIndex(Index) ? List.GetItem(Index) : nullptr; }

void TkxReferenceList::SetItem(int Index, void* Item) {
  if (isIndex(Index)) List.SetItem(Index, Item);
}

TkxRefPointProc TkxReferenceList::GetProc() const { return PointProc; }

void TkxReferenceList::SetProc(TkxRefPointProc Proc) {
  PointProc = std::move(Proc);
  if (PointProc)
    List.SetProc({&reflist::callPointProc, &PointProc});
  else
    List.SetProc({});
}

int TkxReferenceList::Remove(void* Item) { return List.Remove(Item); }

TFPoint TkxReferenceList::Points::GetFPoint(int32_t Index) const {
  if (!owner_.isIndex(Index)) return {0, 0, 0};
  return owner_.List.GetFPoint(Index);
}

int32_t TkxReferenceList::Points::GetFPointCount() const { return owner_.List.GetFPointCount(); }

}  // namespace kv::cad
