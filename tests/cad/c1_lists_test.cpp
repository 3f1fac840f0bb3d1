/*
 * Checks the typed lists, which keep items of a fixed size in one block that grows, and the
 * comparers that sorting and searching rely on. Turning Sorted on sorts the items and makes Add
 * insert in order; it also changes what setters, Insert and AppendList do. The later tests cover
 * TFPointList, which can hold points flat as 2D items and moves to 3D items once a point needs its
 * Z. They apply the same random edits to a flat list, a 3D list and a plain vector, and compare
 * all three after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "cad/entities/base/kxlists.h"

namespace c1_lists {
using namespace kv::cad;

std::vector<double> werte(const TkxDoubleList& l) {
  std::vector<double> r;
  for (int32_t i = 0; i < l.GetCount(); ++i) r.push_back(l.GetItem(i));
  return r;
}
std::vector<int32_t> werte(const TkxIntegerList& l) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < l.GetCount(); ++i) r.push_back(l.GetItem(i));
  return r;
}
void fuelle(TkxIntegerList& l, std::initializer_list<int32_t> w) {
  for (int32_t v : w) l.Add(v);
}

TEST(CadTypedLists, GrowthRuleAndZeroedSlots) {
  struct Fall {
    int32_t anzahl, kapazitaet;
  };
  // The spare room depends on the count: 4 up to 8 items (8 -> 12), 16 up to 64 (9 -> 25), and
  // above that a quarter in whole numbers (65 -> 65+16 = 81, 100 -> 125).
  for (const Fall& f : {Fall{1, 5}, Fall{8, 12}, Fall{9, 25}, Fall{64, 80}, Fall{65, 81}, Fall{100, 125}}) {
    TkxDoubleList l;
    l.SetCount(f.anzahl);
    EXPECT_EQ(l.GetCapacity(), f.kapazitaet) << f.anzahl;
    for (int32_t i = 0; i < f.anzahl; ++i) ASSERT_EQ(l.GetItem(i), 0.0);
  }
  // shrinking keeps the block; growing within the capacity keeps old bytes
  TkxIntegerList l;
  fuelle(l, {1, 2, 3});
  l.SetCount(1);
  EXPECT_EQ(l.GetCapacity(), 5);
  // Slots regained this way are not cleared, so the old 2 and 3 return. Zeroed items can be relied
  // on only in a fresh block.
  l.SetCount(3);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{1, 2, 3}));
  // Passing true also gives the block back, unlike shrinking the count.
  l.Clear(true);
  EXPECT_EQ(l.GetCapacity(), 0);
  EXPECT_EQ(l.GetList(), nullptr);
}

TEST(CadTypedLists, SortedSearchWithDuplicatesAndTolerance) {
  TkxDoubleList l;
  l.SetSorted(true);
  for (double v : {3.0, 2.0, 1.0, 2.0, 2.0}) l.Add(v);
  EXPECT_EQ(werte(l), (std::vector<double>{1, 2, 2, 2, 3}));
  EXPECT_EQ(l.IndexOf(2.0), 1) << "the first of the equal items";
  EXPECT_EQ(l.IndexOf(2.5), -1);
  int32_t stelle = -1;
  const double schluessel = 2.5;
  // On a miss Find still sets the position: 2.5 belongs before the 3, behind 1, 2, 2, 2.
  EXPECT_FALSE(l.Find(&schluessel, stelle));
  EXPECT_EQ(stelle, 4) << "where the key would be inserted";
  l.SetDuplicates(TkxBaseList::dupIgnore);
  // Duplicates already present stay in the list. With dupIgnore the search need not walk back to
  // the first equal item, so any index from 1 to 3 is right.
  const int32_t i = l.IndexOf(2.0);
  EXPECT_GE(i, 1);
  EXPECT_LE(i, 3);

  // values closer than 1e-9 are equal: the second one is not added
  TkxDoubleList t;
  t.SetSorted(true);
  t.SetDuplicates(TkxBaseList::dupIgnore);
  EXPECT_EQ(t.Add(1.0), 0);
  // Add returns the index of the equal item that was already there.
  EXPECT_EQ(t.Add(1.0 + 5e-10), 0);
  EXPECT_EQ(t.GetCount(), 1);
  EXPECT_EQ(t.Add(0.5), 0);
  // The 0.5 pushed 1.0 to index 1; this value is 2e-9 away from it, beyond the tolerance, and goes
  // behind it.
  EXPECT_EQ(t.Add(1.0 + 2e-9), 2);
}

TEST(CadTypedLists, UnsortedDuplicatesInsertAndSetters) {
  struct Fall {
    uint8_t duplikate;
    int32_t index, anzahl;
  };
  // In an unsorted list only dupIgnore looks for an equal item and returns its index; dupError
  // appends just as dupAccept does.
  for (const Fall& f : {Fall{TkxBaseList::dupIgnore, 1, 3}, Fall{TkxBaseList::dupAccept, 3, 4},
                        Fall{TkxBaseList::dupError, 3, 4}}) {
    TkxIntegerList l;
    l.SetDuplicates(f.duplikate);
    fuelle(l, {5, 7, 9});
    EXPECT_EQ(l.Add(7), f.index) << int(f.duplikate);
    EXPECT_EQ(l.GetCount(), f.anzahl) << int(f.duplikate);
  }
  // inserting clears Sorted, a following Add appends
  TkxIntegerList l;
  fuelle(l, {3, 1, 2});
  l.SetSorted(true);
  l.SetItem(0, 99);
  l.SetFirst(99);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{1, 2, 3})) << "setters are ignored while sorted";
  l.Insert(0, 10);
  EXPECT_FALSE(l.GetSorted());
  // The list is no longer sorted, so 0 goes to the end at index 4 instead of to the front.
  EXPECT_EQ(l.Add(0), 4);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{10, 1, 2, 3, 0}));

  TkxPointerList p;
  int a, b, c;
  p.Add(&a);
  p.Add(&b);
  p.SetSorted(true);
  // Pointers are sorted by address, and the order of a and b in memory is not fixed, so the test
  // reads back which one came first.
  void* erstes = p.GetItem(0);
  void* zweites = p.GetItem(1);
  // Unlike the integer list above, a pointer list accepts the setter while sorted and gives up
  // Sorted for it.
  p.SetItem(0, &c);
  EXPECT_FALSE(p.GetSorted());
  EXPECT_EQ(p.GetItem(0), &c);
  EXPECT_EQ(p.IndexOf(erstes), -1);
  EXPECT_EQ(p.Remove(zweites), 1);
  EXPECT_EQ(p.GetCount(), 1);
}

TEST(CadTypedLists, SortingMatchesOrderedReferenceAcrossSizes) {
  // below, at and above the selection-sort cut-off; with many equal keys
  std::mt19937 zufall(7);
  for (int32_t n : {0, 1, 2, 12, 13, 14, 100, 2000}) {
    // A span of 3 leaves just the values -1, 0 and 1, so partitioning meets long runs of equal
    // keys.
    for (int32_t spanne : {3, 1000000}) {
      TkxIntegerList l;
      std::vector<int32_t> erwartet;
      for (int32_t i = 0; i < n; ++i) {
        int32_t v = int32_t(zufall() % spanne) - spanne / 2;
        l.Add(v);
        erwartet.push_back(v);
      }
      std::sort(erwartet.begin(), erwartet.end());
      l.SetSorted(true);
      EXPECT_EQ(werte(l), erwartet) << n << " items, span " << spanne;
    }
  }
  // already sorted and reversed input of a large list
  TkxDoubleList l;
  // The items go in as 5000 down to 1, an order that makes a quicksort with an end item as pivot
  // quadratic.
  for (int i = 0; i < 5000; ++i) l.Add(5000 - i);
  l.SetSorted(true);
  EXPECT_TRUE(std::is_sorted(l.GetList(), l.GetList() + l.GetCount()));
}

TEST(CadTypedLists, PointListsCompareAxisByAxis) {
  TFPointList l;
  l.SetSorted(true);
  const TFPoint punkte[] = {{1, 2, 3}, {1, 1, 9}, {0, 5, 5}, {1, 2, 1}};
  for (const auto& p : punkte) l.Add(p);
  // X decides first, then Y, then Z: (1,1,9) comes before (1,2,1) despite its larger Z.
  const TFPoint erwartet[] = {{0, 5, 5}, {1, 1, 9}, {1, 2, 1}, {1, 2, 3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(l.GetPoint(i).X, erwartet[i].X);
    EXPECT_EQ(l.GetPoint(i).Y, erwartet[i].Y);
    EXPECT_EQ(l.GetPoint(i).Z, erwartet[i].Z);
  }
  // The search compares with the same tolerance as the sort, so a Z off by 1e-10 is still found.
  EXPECT_EQ(l.IndexOf(TFPoint{1, 2, 1 + 1e-10}), 2);

  TF2DPointList z;
  // The first parameter carries the context pointer, here null and unused. Comparing Y before X
  // gives (2,1), (3,1), (1,2).
  z.SetCompareProc([](const void*, const void* a, const void* b) { return TkxTypeComparer::CmpF2DPointYX(a, b); },
                   nullptr);
  z.Add({3, 1});
  z.Add({1, 2});
  z.Add({2, 1});
  z.SetSorted(true);
  EXPECT_EQ(z.GetPoint(0).X, 2);
  EXPECT_EQ(z.GetPoint(2).Y, 2);
  EXPECT_EQ(z.GetFPoint(1).Z, 0);
}

TEST(CadTypedLists, RotateReverseDeleteAndAppend) {
  struct Fall {
    bool rechts;
    int32_t n;
    std::vector<int32_t> ergebnis;
  };
  // The step is taken modulo the count, so 4 turns three items once and 3 leaves them as they
  // were. Zero and negative steps do nothing; -1 does not turn the other way.
  const Fall faelle[] = {{true, 1, {3, 1, 2}},  {false, 1, {2, 3, 1}}, {true, 4, {3, 1, 2}},
                         {true, 0, {1, 2, 3}},  {true, -1, {1, 2, 3}}, {false, 4, {2, 3, 1}},
                         {false, 3, {1, 2, 3}}};
  for (const auto& f : faelle) {
    TkxIntegerList l;
    fuelle(l, {1, 2, 3});
    f.rechts ? l.RotateRight(f.n) : l.RotateLeft(f.n);
    EXPECT_EQ(werte(l), f.ergebnis) << (f.rechts ? "right " : "left ") << f.n;
  }
  TkxIntegerList leer;
  // An empty list must return before the modulo, which would divide by zero.
  leer.RotateRight(3);
  ReverseList(leer);
  EXPECT_EQ(leer.GetCount(), 0);

  TkxIntegerList l;
  fuelle(l, {1, 2, 3, 4, 5});
  ReverseList(l);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{5, 4, 3, 2, 1}));
  // The range is cut at the end of the list: only the two items from index 3 on go.
  l.DeleteRange(3, 10);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{5, 4, 3}));
  // A start beyond the end deletes nothing.
  l.DeleteRange(5, 1);
  l.Delete(0);
  EXPECT_EQ(werte(l), (std::vector<int32_t>{4, 3}));

  // appending a list to itself and adding one of its own items while the
  // block has to move
  for (int i = 0; i < 3; ++i) l.AppendList(l);
  // Each pass doubles the list, 2, 4, 8, 16. The source is the list's own block, so its address
  // must not be used after the block has moved.
  EXPECT_EQ(l.GetCount(), 16);
  EXPECT_EQ(l.GetItem(15), 3);
  TkxIntegerList k;
  fuelle(k, {1, 2, 3, 4});
  while (k.GetCount() < 200) k.TkxBaseList::Add(k.GetItemPtr(k.GetCount() - 4));
  // Each new item copies the one four places before it, so index i holds i % 4 + 1: 199 gives 4
  // and 196 gives 1.
  EXPECT_EQ(k.GetItem(199), 4);
  EXPECT_EQ(k.GetItem(196), 1);

  TkxIntegerList sortiert;
  fuelle(sortiert, {2, 1});
  sortiert.SetSorted(true);
  sortiert.AppendList(k);
  EXPECT_EQ(sortiert.GetCount(), 2) << "appending is ignored while sorted";
}

TEST(CadTypedLists, AssignEqualityAndPointerArrays) {
  TkxDoubleList a, b;
  TkxIntegerList c;
  // Equality needs the same item type as well as the same contents; even two empty lists of
  // different types are unequal.
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_FALSE(a.IsEqual(&c));
  EXPECT_FALSE(a.IsEqual(nullptr));
  a.Add(1.5);
  a.Add(-2);
  a.SetSorted(true);
  // Assign takes over the Sorted flag together with the items.
  b.Assign(a);
  EXPECT_TRUE(b.GetSorted());
  EXPECT_TRUE(a.IsEqual(&b));
  b.Assign(c);  // another item type changes nothing
  EXPECT_EQ(b.GetCount(), 2);
  auto d = TkxBaseList::CreateCopy<TkxDoubleList>(a);
  EXPECT_TRUE(d->IsEqual(&a));

  auto sized = TkxBaseList::CreateSized<TkxIntegerList>(3, 10);
  EXPECT_EQ(sized->GetCount(), 3);
  EXPECT_EQ(sized->GetCapacity(), 10);
  // The same arguments give a TkxInt64List one zero item, so the first one is not a count for each
  // list type.
  auto handles = TkxBaseList::CreateSized<TkxInt64List>(3, 10);
  EXPECT_EQ(handles->GetCount(), 1);
  EXPECT_EQ(handles->GetFirst(), 0);

  int x, y, z;
  std::vector<void*> quelle{&x, &y};
  TkxList p;
  EXPECT_TRUE(p.CopyFromArray(quelle, 0));
  // Mode 0 replaces and mode 1 appends, hence 2 + 2 = 4.
  EXPECT_TRUE(p.CopyFromArray(quelle, 1));
  EXPECT_EQ(p.GetCount(), 4);
  // An empty source returns false, yet in mode 0 it still empties the list; false does not mean
  // unchanged.
  EXPECT_FALSE(p.CopyFromArray({}, 0));
  EXPECT_EQ(p.GetCount(), 0);
  EXPECT_FALSE(c.CopyFromArray(quelle, 0)) << "not a list of pointers";
  p.Add(&z);
  p.Add(&x);
  std::vector<void*> ziel{&y};
  EXPECT_TRUE(p.CopyToTList(ziel, 1));
  EXPECT_EQ(ziel, (std::vector<void*>{&y, &z, &x}));
  EXPECT_EQ(p.IndexOf(&x), 1);
}

TEST(CadTypedLists, PointerListReadsPointsThroughItsCallback) {
  TFPoint punkte[2] = {{1, 2, 3}, {4, 5, 6}};
  TkxPointerList l;
  l.Add(&punkte[0]);
  l.Add(&punkte[1]);
  EXPECT_EQ(l.GetFPointCount(), 0) << "without a callback there are no points";
  // The callback fills r, a copy, so the point behind item keeps its Z. Its data is the address of
  // the second point's X, which is 4, so the first point reads Z 3 + 4 = 7. That address must stay
  // valid for as long as the list may call back.
  l.SetProc({[](const void* data, void* item, TFPoint& r) {
               r = *static_cast<TFPoint*>(item);
               r.Z += *static_cast<const double*>(data);
             },
             &punkte[1].X});
  ASSERT_EQ(l.GetFPointCount(), 2);
  EXPECT_EQ(l.GetFPoint(1).Y, 5);
  EXPECT_EQ(l.GetFPoint(0).Z, 7);

  struct Tot : TkxInterfacedObject {
    int* zaehler;
    explicit Tot(int* z) : zaehler(z) {}
    ~Tot() override { ++*zaehler; }
  };
  int tot = 0;
  TkxPointerList o;
  o.Add(new Tot(&tot));
  o.Add(new Tot(&tot));
  // With these arguments the helper destroys the objects as well as emptying the list, so they
  // must come from new and not be deleted elsewhere.
  ClearPointerList(o, 2, true);
  EXPECT_EQ(tot, 2);
  EXPECT_EQ(o.GetCount(), 0);
}

TEST(CadComparers, ValuesAndAddresses) {
  EXPECT_EQ(TkxTypeComparer::CmpDouble(1.0, 1.0 + 5e-10), 0);
  EXPECT_EQ(TkxTypeComparer::CmpDouble(1.0, 1.0 + 5e-9), -1);
  double a[2] = {1.0, 2.0}, b[2] = {1.0 + 1e-12, 1.0};
  EXPECT_EQ(TkxTypeComparer::CmpDoubleExact(a, b), -1);
  // YX looks at Y first, 2 against 1. The plain comparer below finds X equal within the tolerance
  // and moves on to Y; an exact comparison would stop at X with -1.
  EXPECT_EQ(TkxTypeComparer::CmpF2DPointYX(a, b), 1);
  EXPECT_EQ(TkxTypeComparer::CmpF2DPoint(a, b), 1);
  // Subtracting would wrap round to +1 here and report the wrong order.
  EXPECT_EQ(TkxTypeComparer::CmpInt64(INT64_MIN, INT64_MAX), -1);
  // Read as signed, 0xFFFFFFFF would be -1 and sort before 1.
  EXPECT_EQ(TkxTypeComparer::CmpCardinal(0xFFFFFFFFu, 1), 1);
  EXPECT_EQ(TkxTypeComparer::CmpString("Straße", "STRAßE", false), 0);
  EXPECT_NE(TkxTypeComparer::CmpString("Straße", "STRAßE", true), 0);
  EXPECT_LT(TkxTypeComparer::CmpString("abc", "ABD", false), 0);
  EXPECT_EQ(SignEps(-2e-9), -1);
  // The tolerance itself still counts as zero.
  EXPECT_EQ(SignEps(1e-9), 0);
}


namespace flach {

std::vector<TFPoint> punkte(const TFPointList& l) {
  std::vector<TFPoint> r;
  for (int32_t i = 0; i < l.GetCount(); ++i) r.push_back(l.GetPoint(i));
  return r;
}

// The sign bit of Z is compared separately because -0.0 == 0.0, while a flat item has no place for
// that sign and would lose it.
bool gleich(const std::vector<TFPoint>& a, const std::vector<TFPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Z != b[i].Z || std::signbit(a[i].Z) != std::signbit(b[i].Z))
      return false;
  return true;
}

}  // namespace flach

// A point list kept flat (2D items) and one of 3D items, both driven by the
// same random edits, read the same points as a plain array of them after
// every step; the flat one stays flat while every Z is 0 and turns 3D at the
// first point with another Z (-0 included), its points kept.
TEST(CadTypedLists, FlatPointListReadsAsTheSamePointsThroughEveryEdit) {
  std::mt19937 r(77);
  std::uniform_real_distribution<double> ort(-1e3, 1e3);
  for (int runde = 0; runde < 60; ++runde) {
    const bool zellen = runde % 2 == 0;
    // Some rounds bring a point off the plane, most keep to it.
    const int hoehenab = runde % 3 == 0 ? 40 : 1000;
    auto punkt = [&] {
      // A w of at least hoehenab gives Z 0; below that an odd w gives a random height and an even
      // one -0.0, which must also end the flat form.
      const int w = int(r() % 1000);
      const double z = w >= hoehenab ? 0 : (w % 2 ? ort(r) : -0.0);
      return TFPoint{ort(r), ort(r), z};
    };
    std::vector<TFPoint> modell(size_t(r() % 20), TFPoint{0, 0, 0});
    for (auto& p : modell) p = {ort(r), ort(r), 0};
    TFPointList f, d;
    if (zellen) f.ItemsInZellen();
    f.AssignPointsFlat(modell.data(), int32_t(modell.size()));
    d.AppendPoints(modell);
    // Assigning no points leaves the list in 3D form, so rounds that start empty run both lists as
    // 3D.
    ASSERT_EQ(f.IsFlat(), !modell.empty());
    ASSERT_FALSE(d.IsFlat());
    for (int schritt = 0; schritt < 80; ++schritt) {
      const int n = int(modell.size());
      const TFPoint p = punkt();
      TFPointList andere;
      std::vector<TFPoint> neu(size_t(r() % 5));
      for (auto& q : neu) q = punkt();
      switch (r() % 11) {
        case 0:
          f.Add(p), d.Add(p), modell.push_back(p);
          break;
        case 1: {
          // The index n is allowed and inserts at the end.
          const int i = int(r() % uint32_t(n + 1));
          f.Insert(i, p), d.Insert(i, p), modell.insert(modell.begin() + i, p);
          break;
        }
        case 2:
          if (n > 0) {
            const int i = int(r() % uint32_t(n));
            f.SetPoint(i, p), d.SetPoint(i, p), modell[size_t(i)] = p;
          }
          break;
        case 3:
          if (n > 0) f.SetLast(p), d.SetLast(p), modell.back() = p;
          break;
        case 4:
          if (n > 0) {
            // Up to three items may reach past the end; std::min gives the vector the same cut
            // that DeleteRange makes.
            const int i = int(r() % uint32_t(n)), k = 1 + int(r() % 3);
            f.DeleteRange(i, k), d.DeleteRange(i, k);
            modell.erase(modell.begin() + i, modell.begin() + std::min(n, i + k));
          }
          break;
        case 5:
          f.AppendPoints(neu), d.AppendPoints(neu), modell.insert(modell.end(), neu.begin(), neu.end());
          break;
        case 6:
          // Another list of either form appended to both.
          if (r() % 2)
            andere.AssignPointsFlat(neu.data(), int32_t(neu.size()));
          else
            andere.AppendPoints(neu);
          // A flat list may receive 3D items and a 3D list flat ones, so appending has to convert
          // either way.
          f.AppendList(andere), d.AppendList(andere), modell.insert(modell.end(), neu.begin(), neu.end());
          break;
        case 7:
          if (n > 0) {
            const int k = int(r() % uint32_t(n));
            f.RotateRight(k), d.RotateRight(k);
            // Rotating the reversed range to the left by k is a turn to the right by k in normal
            // order.
            std::rotate(modell.rbegin(), modell.rbegin() + k, modell.rend());
          }
          break;
        case 8:
          ReverseList(f), ReverseList(d), std::reverse(modell.begin(), modell.end());
          break;
        case 9: {
          // A copy of each takes its form and its points.
          auto kf = TkxBaseList::CreateCopy<TFPointList>(f);
          auto kd = TkxBaseList::CreateCopy<TFPointList>(d);
          EXPECT_EQ(kf->IsFlat(), f.IsFlat());
          EXPECT_TRUE(flach::gleich(flach::punkte(*kf), modell));
          EXPECT_TRUE(flach::gleich(flach::punkte(*kd), modell));
          break;
        }
        default:
          if (n > 0) {
            const TFPoint q = modell[size_t(r() % uint32_t(n))];
            // IndexOf compares with a tolerance and may find an earlier equal point, so the test
            // checks the X found there and that both lists agree, not the drawn index.
            const int32_t i = f.IndexOf(q);
            ASSERT_GE(i, 0);
            EXPECT_EQ(f.GetPoint(i).X, q.X);
            EXPECT_EQ(d.IndexOf(q), i);
          }
          break;
      }
      // ASSERT ends the test at the first difference; later steps would only repeat it.
      ASSERT_TRUE(flach::gleich(flach::punkte(f), modell)) << "Runde " << runde << " Schritt " << schritt;
      ASSERT_TRUE(flach::gleich(flach::punkte(d), modell)) << "Runde " << runde << " Schritt " << schritt;
      const bool eben = std::all_of(modell.begin(), modell.end(),
                                    [](const TFPoint& q) { return q.Z == 0 && !std::signbit(q.Z); });
      // Flat only while every point lies at Z 0; once 3D it stays so.
      if (f.IsFlat()) ASSERT_TRUE(eben);
      // Get3DList returns null while the items are flat, so callers must test it or use
      // Make3DList, which converts first.
      if (f.GetCount() > 0) EXPECT_EQ(f.Get3DList() == nullptr, f.IsFlat());
      if (f.GetCount() > 0) {
        EXPECT_EQ(f.GetFPointCount(), f.GetCount());
        const TFPoint a = f.GetFPoint(f.GetCount() - 1), b = f.GetLast();
        EXPECT_TRUE(flach::gleich({a, f.GetFirst()}, {b, modell.front()}));
      }
    }
    // Written in place through the 3D block: the same points, no longer flat.
    const TFPoint* p = f.Make3DList();
    EXPECT_FALSE(f.IsFlat());
    EXPECT_TRUE(flach::gleich(std::vector<TFPoint>(p, p + f.GetCount()), modell));
    f.Clear(true);
    EXPECT_FALSE(f.IsFlat());
  }
}

// The flat form holds a point in 16 bytes; a sorted list or one with a point
// off the plane is kept as 3D items.
TEST(CadTypedLists, FlatPointListOnlyWhereEveryPointLiesInThePlane) {
  // The test for the plane is exact, not within 1e-9: a Z of 1e-300, -0.0 or NaN already keeps the
  // list in 3D, because a flat item could not give it back.
  const struct {
    std::vector<TFPoint> Punkte;
    bool Sortiert, Flach;
  } faelle[] = {
      {{{1, 2, 0}, {3, 4, 0}}, false, true},
      {{{1, 2, 0}, {3, 4, 1e-300}}, false, false},
      {{{1, 2, -0.0}, {3, 4, 0}}, false, false},
      {{{1, 2, std::nan("")}}, false, false},
      {{{1, 2, 0}, {3, 4, 0}}, true, false},
      {{}, false, false},
  };
  for (const auto& f : faelle) {
    TFPointList l;
    l.ItemsInZellen();
    if (f.Sortiert) l.SetSorted(true);
    l.AssignPointsFlat(f.Punkte.data(), int32_t(f.Punkte.size()));
    EXPECT_EQ(l.IsFlat(), f.Flach) << f.Punkte.size();
    // Two doubles take 16 bytes, three take 24.
    EXPECT_EQ(l.GetItemSize(), f.Flach ? 16 : 24);
    if (f.Sortiert) continue;
    ASSERT_EQ(l.GetCount(), int32_t(f.Punkte.size()));
    for (size_t i = 0; i < f.Punkte.size(); ++i) {
      const TFPoint p = l.GetPoint(int32_t(i));
      EXPECT_EQ(p.X, f.Punkte[i].X);
      // Only the sign of Z is compared, because a NaN is not equal to itself and would fail the
      // check.
      EXPECT_EQ(std::signbit(p.Z), std::signbit(f.Punkte[i].Z));
    }
  }
}

}  // namespace c1_lists
