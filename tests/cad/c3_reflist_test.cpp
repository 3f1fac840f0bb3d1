/*
 * Exercises a list of raw pointers that can be sorted, can refuse duplicates and can be seen as a
 * list of points. Sorting and equality go by address until a compare procedure is set, and that
 * procedure then also decides what IndexOf finds. The list never owns its items, but the point
 * view shares ownership of the list. Points exist in that view only once a procedure turns an item
 * into a point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cad/entities/base/reflist.h"

namespace c3_reflist_test {

using namespace kv::cad;

TEST(KxReferenceList, RegistryKeepsEachPointerOnceInAddressOrder) {
  // Elements of one array have rising addresses, so the address order expected below equals the
  // index order.
  int objekte[4] = {};
  auto registry = TkxReferenceList::Create();
  registry->SetDuplicates(kxDupIgnore);
  registry->SetSorted(true);
  const int erstes = registry->Add(&objekte[2]);
  registry->Add(&objekte[0]);
  registry->Add(&objekte[3]);
  EXPECT_EQ(registry->Add(&objekte[2]), registry->IndexOf(&objekte[2]));
  // An index is only valid until the next insertion: the item entered at 0 and moved to 1 when
  // objekte[0] was added.
  EXPECT_EQ(erstes, 0);
  ASSERT_EQ(registry->GetCount(), 3);
  EXPECT_EQ(registry->GetItem(0), &objekte[0]);
  EXPECT_EQ(registry->GetItem(1), &objekte[2]);
  EXPECT_EQ(registry->GetItem(2), &objekte[3]);
  EXPECT_EQ(registry->IndexOf(&objekte[1]), -1);
  // Remove returns the index the item had, or -1 if it was not there.
  EXPECT_EQ(registry->Remove(&objekte[2]), 1);
  EXPECT_EQ(registry->Remove(&objekte[2]), -1);
  EXPECT_EQ(registry->GetCount(), 2);
}

TEST(KxReferenceList, NewListAcceptsDuplicatesUnsorted) {
  int a = 0, b = 0;
  auto l = TkxReferenceList::Create();
  EXPECT_FALSE(l->GetSorted());
  EXPECT_EQ(l->GetDuplicates(), kxDupAccept);
  EXPECT_EQ(l->Add(&b), 0);
  EXPECT_EQ(l->Add(&a), 1);
  EXPECT_EQ(l->Add(&b), 2);
  EXPECT_EQ(l->IndexOf(&b), 0);
  l->SetDuplicates(kxDupIgnore);
  EXPECT_EQ(l->Add(&a), 1);  // unsorted, ignored: the index of the one there
  // The second &b stays: the new setting acts on later additions and does not clean the list.
  EXPECT_EQ(l->GetCount(), 3);
  l->SetSorted(true);
  // A direct write can break the order, so the list gives up its sorted state.
  l->SetItem(0, &a);
  EXPECT_FALSE(l->GetSorted());
  // Indices outside the list change and read nothing.
  l->Delete(7);
  l->SetItem(-1, &a);
  EXPECT_EQ(l->GetItem(3), nullptr);
  EXPECT_EQ(l->GetCount(), 3);
}

TEST(KxReferenceList, CompareProcedureDecidesOrderAndEquality) {
  int werte[] = {30, 10, 20, 10};
  auto l = TkxReferenceList::Create();
  l->SetCompareProc([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  for (int& w : werte) l->Add(&w);
  l->SetSorted(true);
  std::vector<int> folge;
  for (int i = 0; i < l->GetCount(); ++i) folge.push_back(*static_cast<int*>(l->GetItem(i)));
  EXPECT_EQ(folge, (std::vector<int>{10, 10, 20, 30}));
  // This variable is not in the list, so only a comparison by value can find it.
  int suche = 10;
  EXPECT_EQ(l->IndexOf(&suche), 0);  // equal by value, the first of them
  l->SetCompareProc(nullptr);        // back to addresses
  EXPECT_EQ(l->IndexOf(&suche), -1);
}

TEST(KxReferenceList, LastHolderFreesTheListButNotTheItems) {
  auto objekt = std::make_shared<int>(5);
  std::weak_ptr<IkxCollectionPointer> beobachter;
  {
    auto l = TkxReferenceList::Create();
    beobachter = l;
    l->Add(objekt.get());
    auto punkte = TkxReferenceList::FPointArray(l);
    l.reset();
    EXPECT_FALSE(beobachter.expired());  // the point view still holds it
    // The item is there, but without a procedure the view reports no points.
    EXPECT_EQ(punkte->GetFPointCount(), 0);
  }
  EXPECT_TRUE(beobachter.expired());
  EXPECT_EQ(*objekt, 5);
  // The list kept a plain pointer and took no share in the object.
  EXPECT_EQ(objekt.use_count(), 1);
}

TEST(KxReferenceList, PointViewCountsOnlyWithAProcedure) {
  double p[2][3] = {{1, 2, 3}, {4, 5, 6}};
  auto l = TkxReferenceList::Create();
  l->Add(p[0]);
  l->Add(p[1]);
  auto punkte = TkxReferenceList::FPointArray(l);
  EXPECT_EQ(l->GetCount(), 2);
  EXPECT_EQ(punkte->GetFPointCount(), 0);
  l->SetProc([](void* item) {
    auto* d = static_cast<double*>(item);
    return TFPoint{d[0], d[1], d[2]};
  });
  EXPECT_TRUE(l->GetProc());
  ASSERT_EQ(punkte->GetFPointCount(), 2);
  EXPECT_EQ(punkte->GetFPoint(1).Y, 5);
  EXPECT_EQ(punkte->GetFPoint(2).X, 0);  // outside: the zero point
}

}  // namespace c3_reflist_test
