/*
 * Gives lines and four-cornered solids their boxes, points, properties and copies, and reorders a
 * group's entities by a table of sort handles. A solid adds two corners to the line's two points;
 * with an extrusion, Loaded keeps the converted corners in Outline, which GetCorners, GetBox and
 * EnumPoints then prefer to the stored points. A point changed later shows there only after
 * another Loaded. In the sort table, SortEntities picks one of two methods by the range of the
 * handles, and ApplyToGroup writes the result back.
 */
#include "cad/entities/kinds/kxlinesolid.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxtables.h"

#include <algorithm>
#include <unordered_map>

namespace kv::cad {

KX_CLASS_DEF(TkxDXFLine, TkxDXFPenLine)
KX_CLASS_DEF(TkxDXFSolid, TkxDXFLine)
KX_CLASS_DEF(TkxDXFTrace, TkxDXFSolid)
KX_CLASS_DEF_NAMED(TkxDXF3dFace, TkxDXFSolid, "3DFACE")

namespace {
TFPoint raisedZ(const TFPoint& P, double T) { return {P.X, P.Y, P.Z + T}; }
}  // namespace

void TkxDXFLine::AddThicknessToBox(TFRect& Box) const {
  if (GetThickness() == 0) return;
  ExpandFRect(Box, raisedZ(Point, GetThickness()));
  ExpandFRect(Box, raisedZ(Point1, GetThickness()));
}

void TkxDXFLine::GetBox(TFRect& Box) const {
  SetBadRect(Box);
  ExpandFRect(Box, Point);
  ExpandFRect(Box, Point1);
  AddThicknessToBox(Box);
}

bool TkxDXFLine::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  // Two end points do not describe a line with thickness, so the base class enumerates that case.
  if (GetThickness() != 0) return TkxDXFPenLine::EnumPoints(AllCorners, Proc);
  Proc(Point);
  Proc(Point1);
  return true;
}

void TkxDXFLine::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFLine*>(Source)) Point1 = s->Point1;
}

double TkxDXFLine::GetLength() const {
  const double d = DistanceFPointSqr(Point, Point1);
  // The limit applies to the squared distance, so lengths up to about 0.00003 count as 0.
  return d <= 1e-9 ? 0 : std::sqrt(d);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFLine::CreatePropertyList() const {
  auto l = TkxDXFPenLine::CreatePropertyList();
  l->Add(std::make_unique<TkxPoint1>(Point1));
  l->Add(std::make_unique<TkxLength>(GetLength()));
  return l;
}

bool TkxDXFLine::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxPoint1>(&Prop)) {
    p->MergeInto(Point1, Point1);
    return true;
  }
  return TkxDXFPenLine::ApplyProperty(Prop);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFSolid::CreatePropertyList() const {
  auto l = TkxDXFLine::CreatePropertyList();
  l->Add(std::make_unique<TkxPoint2>(Point2));
  l->Add(std::make_unique<TkxPoint3>(Point3));
  return l;
}

bool TkxDXFSolid::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxPoint2>(&Prop)) {
    p->MergeInto(Point2, Point2);
    return true;
  }
  if (auto* p = kx_cast<TkxPoint3>(&Prop)) {
    p->MergeInto(Point3, Point3);
    return true;
  }
  return TkxDXFLine::ApplyProperty(Prop);
}

TkxDXFSolid::~TkxDXFSolid() = default;

// Corners come in order round the outline, with Point3 before Point2, because the stored order
// runs crosswise. Stored (0,0), (1,0), (0,1), (1,1) becomes (0,0), (1,0), (1,1), (0,1), a square
// instead of a bow tie.
void TkxDXFSolid::GetCorners(std::array<TFPoint, 4>& C) const {
  if (Outline)
    C = *Outline;
  else
    C = {Point, Point1, Point3, Point2};
}

void TkxDXFSolid::GetBox(TFRect& Box) const {
  if (!Outline) {
    TkxDXFLine::GetBox(Box);
    ExpandFRect(Box, Point2);
    ExpandFRect(Box, Point3);
    if (GetThickness() != 0) {
      ExpandFRect(Box, raisedZ(Point2, GetThickness()));
      ExpandFRect(Box, raisedZ(Point3, GetThickness()));
    }
    return;
  }
  SetBadRect(Box);
  for (const auto& p : *Outline) {
    ExpandFRect(Box, p);
    if (GetThickness() != 0) ExpandFRect(Box, raisedZ(p, GetThickness()));
  }
}

bool TkxDXFSolid::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  if (Outline) {
    for (const auto& p : *Outline) Proc(p);
    return true;
  }
  const bool r = TkxDXFLine::EnumPoints(AllCorners, Proc);
  // Continues round the outline after the line's Point and Point1, in the order GetCorners uses.
  Proc(Point3);
  Proc(Point2);
  return r;
}

void TkxDXFSolid::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFSolid*>(Source)) {
    Point2 = s->Point2;
    Point3 = s->Point3;
  }
  // The old outline belongs to the former points; until the next Loaded the stored points are
  // used.
  Outline.reset();
}

void TkxDXFLine::Loaded(TkxDXFConverter* AConverter) { loadedWithoutOCS(AConverter); }

void TkxDXFSolid::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFLine::Loaded(AConverter);
  if (!HasExtrusion()) {
    Outline.reset();
    return;
  }
  // The stored points stay unconverted, so a repeated load starts from them again and does not
  // convert twice.
  if (!Outline) Outline = std::make_unique<std::array<TFPoint, 4>>();
  const TFPoint n = GetExtrusion();
  const TFPoint src[4] = {Point, Point1, Point3, Point2};
  for (int i = 0; i < 4; ++i) CopyPointOCSToWCS(src[i], n, (*Outline)[i]);
}

KX_CLASS_DEF(TkxDXFSortEntsTable, TkxDXFObjectEntity)

bool TkxDXFSortEntsTable::ApplyToGroup(TkxDXFEntity* Group) const {
  auto* g = kx_cast<TkxDXFGroup>(Group);
  if (!g) return false;
  std::vector<TkxDXFEntity*> list;
  for (int32_t i = 0; i < g->GetEntityCount(); ++i) list.push_back(g->GetEntity(i));
  std::vector<TkxDXFEntity*> before = list;
  SortEntities(list);
  // Only a reordering of the same entities is written back: a list that
  // lost or doubled one (a table naming an entity twice) would free it
  // twice or never.
  std::vector<TkxDXFEntity*> after = list;
  // Sorted by address, the two lists differ only in their members: A, B, C matches B, A, C but not
  // A, A, C. The result is true even when nothing is written back; false means only that Group is
  // not a group.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  if (before != after) return true;
  for (int32_t i = 0; i < int32_t(list.size()); ++i) g->SetEntity(i, list[i]);
  return true;
}

// Covers the table's handles as well as those of the list, because SortByBuckets subtracts Min
// from both and uses the results as indexes. A 0 in the table pulls Min down to 0 and so widens
// the range.
void TkxDXFSortEntsTable::GetHandleRange(const std::vector<TkxDXFEntity*>& List, uint64_t& Min,
                                         uint64_t& Max) const {
  Min = UINT64_MAX;
  Max = 0;
  auto take = [&](uint64_t h) {
    Min = std::min(Min, h);
    Max = std::max(Max, h);
  };
  for (int32_t i = 0; i < EntityHandles.GetCount(); ++i) take(uint64_t(EntityHandles.GetItem(i)));
  for (int32_t i = 0; i < SortHandles.GetCount(); ++i) take(uint64_t(SortHandles.GetItem(i)));
  for (auto* e : List) take(e->GetHandle());
}

void TkxDXFSortEntsTable::SortEntities(std::vector<TkxDXFEntity*>& List) const {
  const int32_t entries = std::min(EntityHandles.GetCount(), SortHandles.GetCount());
  if (List.size() < 2 || entries == 0) return;
  uint64_t mn, mx;
  GetHandleRange(List, mn, mx);
  const uint64_t range = mx - mn;
  // The limit keeps the slot arrays at 5,000,000 entries or fewer. SortByBuckets gives up before
  // it touches List, so the second method still finds it whole.
  if (!(range > 0 && range <= 4999999 && SortByBuckets(List, mn, mx))) SortBySwappedHandles(List);
}

// Each entity starts in the slot of its own handle, and each table entry moves one to the slot of
// its sort handle. With A, B, C at 10, 11, 12 and entries 10 to 12 and 12 to 10, A joins C in slot
// 12, C then leaves for slot 10, and the slots read C, B, A. Two entities with one handle cannot
// share a slot, hence false.
bool TkxDXFSortEntsTable::SortByBuckets(std::vector<TkxDXFEntity*>& List, uint64_t Min, uint64_t Max) const {
  const size_t slots = size_t(Max - Min + 1);
  std::vector<TkxDXFEntity*> byHandle(slots, nullptr);
  for (auto* e : List) {
    TkxDXFEntity*& slot = byHandle[size_t(e->GetHandle() - Min)];
    if (slot) return false;
    slot = e;
  }
  std::vector<TkxDXFEntity*> out = byHandle;
  std::unordered_map<size_t, std::vector<TkxDXFEntity*>> buckets;
  const int32_t entries = std::min(EntityHandles.GetCount(), SortHandles.GetCount());
  for (int32_t j = 0; j < entries; ++j) {
    const uint64_t eh = uint64_t(EntityHandles.GetItem(j));
    if (eh == 0) continue;
    const size_t from = size_t(eh - Min);
    TkxDXFEntity* e = byHandle[from];
    if (!e) continue;
    const size_t s = size_t(uint64_t(SortHandles.GetItem(j)) - Min);
    auto b = buckets.find(s);
    if (b == buckets.end() && out[s] == e) continue;
    if (b != buckets.end()) {
      b->second.push_back(e);
    } else if (out[s]) {
      // A slot becomes a bucket once a second entity arrives; the one already there stays in
      // front.
      buckets[s] = {out[s], e};
      out[s] = nullptr;
    } else {
      out[s] = e;
    }
    auto f = buckets.find(from);
    if (f != buckets.end()) {
      // The entity leaves its own slot. In a bucket its place is only emptied, and the read-out
      // below skips it.
      if (!f->second.empty() && f->second.front() == e) f->second.front() = nullptr;
    } else if (out[from] == e) {
      out[from] = nullptr;
    }
  }
  List.clear();
  for (size_t s = 0; s < slots; ++s) {
    auto b = buckets.find(s);
    if (b != buckets.end()) {
      for (auto* e : b->second)
        if (e) List.push_back(e);
    } else if (out[s]) {
      List.push_back(out[s]);
    }
  }
  return true;
}

// Gives each entity its sort handle as key, or its own handle when the table does not name it, and
// sorts by key. It needs no slots, so wide ranges and repeated handles are fine, and each entity
// comes out exactly once.
void TkxDXFSortEntsTable::SortBySwappedHandles(std::vector<TkxDXFEntity*>& List) const {
  const int32_t entries = std::min(EntityHandles.GetCount(), SortHandles.GetCount());
  std::vector<std::pair<uint64_t, uint64_t>> pairs;
  for (int32_t j = 0; j < entries; ++j)
    pairs.emplace_back(uint64_t(EntityHandles.GetItem(j)), uint64_t(SortHandles.GetItem(j)));
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<uint64_t, TkxDXFEntity*>> keyed;
  for (auto* e : List) {
    const uint64_t h = e->GetHandle();
    // Finds the first pair for the handle; as the pairs were sorted stably, the earliest entry
    // wins when the table names an entity twice.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), h, [](const auto& p, uint64_t v) { return p.first < v; });
    keyed.emplace_back(it != pairs.end() && it->first == h ? it->second : h, e);
  }
  // Stable, so entities with equal keys keep their order in List.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) List[i] = keyed[i].second;
}

}  // namespace kv::cad
