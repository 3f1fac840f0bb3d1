// The drawing database: a new drawing, tables found or made by name, the
// load steps in their order, handles given out, queued and looked up, the
// source text, clearing and the reference count.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {
class TkxDXFC5Line : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFC5Line)
  uint8_t GetEntType() const override { return ceLine; }
};
KX_CLASS_DEF(TkxDXFC5Line, TkxDXFObjectEntityColor)
class TkxDXFC5Flat : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFC5Flat)
  void GetBox(TFRect& B) const override { B = {0, 1, Z, 1, 0, Z}; }
  double Z = 0;
};
KX_CLASS_DEF(TkxDXFC5Flat, TkxDXFObjectEntityColor)
}  // namespace kv::cad

namespace c5_datenbank {
using namespace kv::cad;

// Adds a line to the model space and finishes it as a reader does.
TkxDXFC5Line* c5AddLine(TkxDXFConverter& C, uint64_t Handle = 0) {
  auto* l = new TkxDXFC5Line();
  l->SetHandle(Handle);
  C.GetLayoutBlock(C.GetModelLayout())->AddEntity(l);
  C.Loads(l);
  return l;
}

TEST(C5Datenbank, NewDrawing) {
  TkxDXFConverter c;
  ASSERT_EQ(c.GetLayoutsCount(), 2);
  EXPECT_EQ(c.GetLayout(0)->GetName(), "Model");
  EXPECT_EQ(c.GetLayout(1)->GetName(), "Layout1");
  EXPECT_EQ(c.GetLayout(2), nullptr);
  EXPECT_EQ(c.GetLayout(-1), nullptr);
  EXPECT_EQ(c.GetCount(skBlocks), 0);
  for (int k = skLType; k <= skVPort; ++k) {
    EXPECT_EQ(c.GetSection(k), nullptr) << k;
    EXPECT_EQ(c.GetCount(k), 0) << k;
  }
  EXPECT_EQ(c.GetSection(13), nullptr);
  EXPECT_EQ(c.GetSection(-1), nullptr);
  EXPECT_EQ(c.GetRefCount(), 1);
  EXPECT_EQ(c.GetTypeName(), "Drawing");
  EXPECT_EQ(c.CreateChildList()->size(), 13u);
  // The entities section is the model layout's block, made when asked for.
  TkxDXFEntity* entities = c.GetSection(skEntities);
  ASSERT_NE(entities, nullptr);
  EXPECT_EQ(entities->GetName(), "*MODEL_SPACE");
  EXPECT_EQ(c.GetCount(skBlocks), 1);
  EXPECT_EQ(c.GetSection(skEntities), entities);
}

TEST(C5Datenbank, TablesFoundOrMadeByName) {
  TkxDXFConverter c;
  TkxDXFLayer* a = c.LayerByName("Wände");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(c.LayerByName("WÄNDE"), a);
  EXPECT_EQ(c.GetCount(skLayer), 1);
  EXPECT_EQ(c.GetSection(skLayer)->GetName(), "LAYER");
  EXPECT_NE(a->GetHandle(), 0u);

  TkxDXFStyle* s = c.StyleByName("");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetName(), "STANDARD");
  EXPECT_EQ(c.StyleByName("standard"), s);
  EXPECT_EQ(c.LineTypeByName("CONTINUOUS"), nullptr);  // only found, never made

  try {
    c.BlockRecordByName("*U1");
    ADD_FAILURE() << "block records are made with their blocks";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cannot create TkxDXFBlockRecord directly");
  }
  EXPECT_THROW(c.SetSection(skLayer, c.GetSection(skLayouts)), std::bad_cast);
  EXPECT_THROW(c.SetSection(skBlocks, c.GetSection(skLayer)), std::bad_cast);
  EXPECT_EQ(c.GetSection(skLayer)->GetName(), "LAYER");

  TkxDXFBlock* block = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "Tür"));
  EXPECT_EQ(c.BlockByName("TÜR"), block);
  EXPECT_EQ(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "tür"), block);
  block->SetName("Tor");  // found under its new name only
  EXPECT_EQ(c.BlockByName("Tür"), nullptr);
  EXPECT_EQ(c.BlockByName("TOR"), block);
  EXPECT_TRUE(c.DeleteBlock(block, true));
  EXPECT_EQ(c.BlockByName("Tür"), nullptr);
  EXPECT_FALSE(c.DeleteBlock(nullptr, true));
}

// A reader asks for one layer entity after entity, and the drawing keeps the
// one found last. Whatever happened to the table in between, the answer is
// the table's own: an entry of that name in the table, the one its index
// finds.
TEST(C5Datenbank, LayerFoundLastOnlyWhileItHolds) {
  const struct {
    const char* Was;
    std::function<void(TkxDXFConverter&, TkxDXFLayer*)> Aendern;
    bool Derselbe;  // the first layer is the answer still
  } faelle[] = {
      {"nothing changed", [](TkxDXFConverter&, TkxDXFLayer*) {}, true},
      {"another layer made", [](TkxDXFConverter& C, TkxDXFLayer*) { C.LayerByName("Fenster"); }, true},
      {"renamed in capitals", [](TkxDXFConverter&, TkxDXFLayer* L) { L->SetName("MAUER"); }, true},
      {"renamed", [](TkxDXFConverter&, TkxDXFLayer* L) { L->SetName("Wand"); }, false},
      {"removed and freed",
       [](TkxDXFConverter& C, TkxDXFLayer* L) {
         C.GetSection(skLayer)->RemoveEntity(L);
         delete L;
       },
       false},
      {"table emptied", [](TkxDXFConverter& C, TkxDXFLayer*) { C.GetSection(skLayer)->Clear(true); }, false},
      {"drawing cleared", [](TkxDXFConverter& C, TkxDXFLayer*) { C.ClearDrawing(); }, false},
      {"an earlier entry renamed to it",
       [](TkxDXFConverter& C, TkxDXFLayer*) {
         TkxDXFEntity* t = C.GetSection(skLayer);
         auto* l = static_cast<TkxDXFLayer*>(C.CreateEntry(nullptr, TkxDXFLayer::ClassInfo, "Vorne"));
         t->InsertEntity(0, l);
         l->SetName("Mauer");
       },
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Was);
    TkxDXFConverter c;
    c.LayerByName("0");
    TkxDXFLayer* erster = c.LayerByName("Mauer");
    ASSERT_NE(erster, nullptr);
    ASSERT_EQ(c.LayerByName("Mauer"), erster);
    f.Aendern(c, erster);
    TkxDXFLayer* l = c.LayerByName("Mauer");
    ASSERT_NE(l, nullptr);
    TkxDXFEntity* tabelle = c.GetSection(skLayer);
    EXPECT_GE(tabelle->IndexOfEntity(l), 0);
    EXPECT_EQ(l, tabelle->FindEntityByName("Mauer"));
    EXPECT_EQ(UpperCase(l->GetName()), "MAUER");
    if (f.Derselbe) EXPECT_EQ(l, erster);
    EXPECT_EQ(c.LayerByName("Mauer"), l);
  }
}

TEST(C5Datenbank, LoadStepsFixTheDrawingUp) {
  TkxConverterParams p;
  p.UseHandles = true;
  TkxDXFConverter c(p);
  c.SetLoading(true);
  EXPECT_EQ(c.GetState(), csLoading);
  TkxDXFLayer* layer = c.LayerByName("0");
  c.SetLoading(false);
  EXPECT_EQ(c.GetState(), csReady);
  for (const char* n : {"BYLAYER", "BYBLOCK", "CONTINUOUS"}) EXPECT_NE(c.LineTypeByName(n), nullptr) << n;
  EXPECT_EQ(c.GetCount(skLType), 3);
  EXPECT_NE(c.GetSection(skStyle)->FindEntityByName("STANDARD"), nullptr);
  auto* dim = static_cast<TkxDXFDimensionStyle*>(c.GetSection(skDimStyle)->FindEntityByName("STANDARD"));
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->GetTextStyle(), c.StyleByName("STANDARD"));
  for (int k = skLType; k <= skVPort; ++k) EXPECT_NE(c.GetSection(k), nullptr) << k;
  EXPECT_EQ(c.GetLayoutsCount(), 1) << "the empty paper layout is dropped";
  EXPECT_EQ(layer->GetLineType(), c.LineTypeByName("CONTINUOUS"));
  EXPECT_FALSE(c.HasPendingHandles());
  // Every table and entry was numbered, each number once.
  std::vector<uint64_t> seen;
  for (int k = skLType; k <= skVPort; ++k) {
    TkxDXFEntity* t = c.GetSection(k);
    seen.push_back(t->GetHandle());
    for (int i = 0; i < t->GetEntityCount(); ++i) seen.push_back(t->GetEntity(i)->GetHandle());
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_NE(seen.front(), 0u);
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(C5Datenbank, HandlesFromTheCounter) {
  struct Case {
    uint64_t Seed, Loaded, CounterAfter, Next;
  } cases[] = {
      {0, 0x1F, 0x1F, 0x20},
      {0x40, 0x1F, 0x40, 0x41},  // a smaller handle leaves the counter alone
      {100, 0, 101, 102},
      {~0ull - 1, 0, ~0ull, 1},  // the last number; 0 (no handle) is never given out
  };
  for (const Case& t : cases) {
    TkxDXFConverter c;
    c.GetSection(skEntities);
    c.SetHandSeed(t.Seed);
    TkxDXFC5Line* first = c5AddLine(c, t.Loaded);
    EXPECT_EQ(c.GetHandSeed(), t.CounterAfter) << t.Seed;
    EXPECT_EQ(first->GetHandle(), t.Loaded ? t.Loaded : t.CounterAfter);
    EXPECT_EQ(c5AddLine(c)->GetHandle(), t.Next) << t.Seed;
  }
}

TEST(C5Datenbank, LookupByHandle) {
  TkxDXFConverter c;
  std::vector<TkxDXFC5Line*> lines;
  for (uint64_t h : {0x500ull, 0x20ull, 0x21ull, 0x7ull}) lines.push_back(c5AddLine(c, h));
  for (int i = 0; i < 3; ++i) lines.push_back(c5AddLine(c));  // 0x501 ..
  for (TkxDXFC5Line* l : lines) EXPECT_EQ(c.EntityByHandle(l->GetHandle()), l);
  EXPECT_EQ(lines[4]->GetHandle(), 0x501u);
  EXPECT_EQ(c.EntityByHandle(0x8), nullptr);
  EXPECT_EQ(c.EntityByHandle(0), nullptr);

  lines[1]->SetHandle(0x900);
  EXPECT_EQ(c.EntityByHandle(0x20), nullptr);
  EXPECT_EQ(c.EntityByHandle(0x900), lines[1]);

  TkxDXFEntity* gone = lines[2];
  c.GetModelLayout()->GetBlock()->RemoveEntity(gone);
  delete gone;
  EXPECT_EQ(c.EntityByHandle(0x21), nullptr);
  EXPECT_EQ(c.EntityByHandle(0x7), lines[3]);

  // An entity moved to another drawing is found there only.
  TkxDXFConverter other;
  c.GetModelLayout()->GetBlock()->RemoveEntity(lines[3]);
  other.GetLayoutBlock(other.GetModelLayout())->AddEntity(lines[3]);
  other.Loads(lines[3]);
  EXPECT_EQ(c.EntityByHandle(0x7), nullptr);
  EXPECT_EQ(other.EntityByHandle(0x7), lines[3]);
}

// Entities going one by one from the front (as the pieces of a text are
// made anew in order), from the middle, from the end, while others come and
// handles change: every handle still finds its entity, and one that went is
// found no more.
TEST(C5Datenbank, LookupByHandleWhileManyGo) {
  TkxDXFConverter c;
  c.SetHandSeed(0x100);
  std::map<uint64_t, TkxDXFC5Line*> lebend;
  std::vector<uint64_t> vergeben;
  std::vector<TkxDXFC5Line*> reihe;
  auto neu = [&](int Anzahl) {
    for (int i = 0; i < Anzahl; ++i) {
      TkxDXFC5Line* l = c5AddLine(c);
      lebend[l->GetHandle()] = l;
      vergeben.push_back(l->GetHandle());
      reihe.push_back(l);
    }
  };
  auto weg = [&](size_t Stelle) {
    TkxDXFC5Line* l = reihe[Stelle];
    reihe.erase(reihe.begin() + std::ptrdiff_t(Stelle));
    lebend.erase(l->GetHandle());
    c.GetModelLayout()->GetBlock()->RemoveEntity(l);
    delete l;
  };
  auto pruefen = [&](const char* Schritt) {
    SCOPED_TRACE(Schritt);
    for (uint64_t h : vergeben) {
      auto it = lebend.find(h);
      ASSERT_EQ(c.EntityByHandle(h), it == lebend.end() ? nullptr : it->second) << std::hex << h;
    }
  };
  neu(2000);
  for (int i = 0; i < 300; ++i) weg(0);
  pruefen("vorne");
  for (size_t i = 100; i < reihe.size(); i += 2) weg(i);
  pruefen("mitten");
  for (int i = 0; i < 40; ++i) weg(reihe.size() - 1);
  for (size_t i = reihe.size() - 30; i < reihe.size(); ++i) weg(i);
  weg(reihe.size() - 1);
  pruefen("hinten");
  neu(500);
  pruefen("dazu");
  // A handle that went is given again, below the last: the index is out of
  // handle order until the next look-up.
  TkxDXFC5Line* umbenannt = reihe[reihe.size() / 2];
  lebend.erase(umbenannt->GetHandle());
  umbenannt->SetHandle(vergeben[0]);
  lebend[vergeben[0]] = umbenannt;
  for (int i = 0; i < 20; ++i) weg(size_t(i) * 7);
  pruefen("umbenannt");
  while (!reihe.empty()) weg(reihe.size() / 3);
  pruefen("leer");
}

TEST(C5Datenbank, HandlesQueuedDuringTheFirstLoad) {
  TkxConverterParams p;
  p.UseHandles = true;
  TkxDXFConverter c(p);
  c.SetHandSeed(0x30);
  c.SetLoading(true);
  TkxDXFC5Line* kept = c5AddLine(c);
  TkxDXFC5Line* dropped = c5AddLine(c);
  TkxDXFC5Line* loaded = c5AddLine(c, 0x10);
  EXPECT_EQ(kept->GetHandle(), 0u);
  EXPECT_EQ(loaded->GetHandle(), 0x10u);
  c.GetModelLayout()->GetBlock()->RemoveEntity(dropped);
  delete dropped;  // leaves the queue with it
  c.SetLoading(false);
  EXPECT_GT(kept->GetHandle(), 0x30u);
  EXPECT_EQ(c.EntityByHandle(kept->GetHandle()), kept);
  // Numbered after the entries the fix-up made.
  EXPECT_GT(kept->GetHandle(), c.LineTypeByName("CONTINUOUS")->GetHandle());
  EXPECT_FALSE(c.HasPendingHandles());
  // After the first load every entity is numbered at once.
  c.SetLoading(true);
  uint64_t next = c5AddLine(c)->GetHandle();
  EXPECT_EQ(next, c.GetHandSeed());
  EXPECT_NE(next, 0u);
  c.SetLoading(false);
}

// A file's entities bring their handles: they are indexed at once and do not
// wait in the queue (a million lines would fill it and be sorted for
// nothing). One whose handle is taken during the load still gets a new one.
TEST(C5Datenbank, EntitiesWithHandlesSkipTheQueue) {
  TkxConverterParams p;
  p.UseHandles = true;
  TkxDXFConverter c(p);
  c.SetHandSeed(0x30);
  c.SetLoading(true);
  // the first line brings the model space's block, which waits for a handle
  std::vector<TkxDXFC5Line*> loaded{c5AddLine(c, 0x100)};
  const int32_t before = c.GetPendingCount();
  for (uint64_t h = 0x101; h < 0x140; ++h) loaded.push_back(c5AddLine(c, h));
  EXPECT_EQ(c.GetPendingCount(), before);
  for (TkxDXFC5Line* l : loaded) EXPECT_EQ(c.EntityByHandle(l->GetHandle()), l);
  TkxDXFC5Line* taken = loaded[5];
  taken->SetHandle(0);
  EXPECT_EQ(c.GetPendingCount(), before + 1);
  EXPECT_EQ(c.EntityByHandle(0x105), nullptr);
  TkxDXFC5Line* fresh = c5AddLine(c);
  c.SetLoading(false);
  EXPECT_FALSE(c.HasPendingHandles());
  EXPECT_GT(taken->GetHandle(), 0x13Fu);
  EXPECT_GT(fresh->GetHandle(), 0x13Fu);
  EXPECT_NE(taken->GetHandle(), fresh->GetHandle());
  EXPECT_EQ(c.EntityByHandle(taken->GetHandle()), taken);
  EXPECT_EQ(c.EntityByHandle(fresh->GetHandle()), fresh);
  for (TkxDXFC5Line* l : loaded)
    if (l != taken) EXPECT_EQ(c.EntityByHandle(l->GetHandle()), l);
}

TEST(C5Datenbank, ChildrenRegisteredInBulk) {
  TkxConverterParams p;
  p.UseHandles = true;
  TkxDXFConverter c(p);
  c.SetLoading(true);
  auto* group = new TkxDXFGroup();
  for (int i = 0; i < 5; ++i) group->AddEntity(new TkxDXFC5Line());
  group->AddEntity(group->GetEntity(0));  // listed twice
  c.GetLayoutBlock(c.GetModelLayout())->AddEntity(group);
  c.Loads(group);
  c.LoadChildren(group);
  EXPECT_EQ(c.GetLoadedCount(), 1 + 6 + 1);  // the model block counts too
  group->ExtractEntity(5);
  c.SetLoading(false);
  std::vector<uint64_t> h;
  for (int i = 0; i < group->GetEntityCount(); ++i) h.push_back(group->GetEntity(i)->GetHandle());
  std::sort(h.begin(), h.end());
  EXPECT_NE(h.front(), 0u);
  EXPECT_EQ(std::adjacent_find(h.begin(), h.end()), h.end());
}

TEST(C5Datenbank, SourceText) {
  TkxDXFConverter c;
  std::istringstream empty("abc");
  empty.seekg(0, std::ios::end);
  ASSERT_TRUE(c.LoadSourceFromStream(empty));
  ASSERT_NE(c.GetSourceStart(), nullptr);
  EXPECT_EQ(c.SourceEnd, c.GetSourceStart());
  EXPECT_EQ(std::string(c.SourceEnd, 4), std::string("\r\n\0\0", 4));

  std::istringstream text("0\nSECTION");
  text.get();
  ASSERT_TRUE(c.LoadSourceFromStream(text));
  EXPECT_EQ(std::string(c.GetSourceStart(), c.SourceEnd), "\nSECTION");
  c.SetLoading(true, 2);
  EXPECT_EQ(c.GetSourcePosition(), 3u);
  EXPECT_EQ(c.GetProgressTotal(), 8);
  c.SetLoading(true, 1000);  // never beyond the end marker
  EXPECT_LE(c.GetSourcePosition(), 12u);
  c.SetLoading(false);
  c.SetOwnsSource(false);
  EXPECT_EQ(c.GetSourceStart(), nullptr);
  EXPECT_EQ(c.GetSourcePosition(), 0u);
}

TEST(C5Datenbank, ClearingFreesTheDrawing) {
  TkxDXFConverter c;
  c.CreateTables();
  c.LayerByName("A");
  TkxDXFC5Line* l = c5AddLine(c, 0x99);
  (void)l;
  c.AddLayout(new TkxDXFLayout());
  c.GetObjectsSection();
  c.ClearDrawing();
  EXPECT_EQ(c.EntityByHandle(0x99), nullptr);
  EXPECT_EQ(c.GetLayoutsCount(), 2);
  EXPECT_EQ(c.GetCount(skBlocks), 0);
  EXPECT_EQ(c.GetSection(skLayer), nullptr);
  EXPECT_EQ(c.GetState(), csReady);
  EXPECT_EQ(c.GetLoadedCount(), 0);
  // The drawing can be filled again.
  c5AddLine(c, 0x99);
  EXPECT_NE(c.EntityByHandle(0x99), nullptr);
  EXPECT_NE(c.LayerByName("A"), nullptr);

  c.SetLoading(true);
  c.ClearDrawing();
  EXPECT_EQ(c.GetState(), csLoading);
  c.SetLoading(false);
}

TEST(C5Datenbank, ReferenceCount) {
  auto* c = new TkxDXFConverter();
  c->AddRef();
  c->Release();
  EXPECT_EQ(c->GetRefCount(), 1);
  c->SetLoading(true);
  c->Release();  // stops the load instead of destroying
  EXPECT_EQ(c->GetState(), csReady);
  c->Release();  // now it goes
}

TEST(C5Datenbank, ExternalReferencesShareTheConverterList) {
  TkxDXFConverter main;
  auto* x = new TkxDXFConverter();
  EXPECT_NE(x->ConverterList, main.ConverterList);
  TkxDXFObjectEntity xref;
  main.AttachXrefConverter(x, &xref);
  EXPECT_TRUE(x->IsXref);
  EXPECT_EQ(x->OwnerConverter, &main);
  EXPECT_EQ(x->OwnerXref, &xref);
  EXPECT_EQ(x->ConverterList, main.ConverterList);
  EXPECT_EQ(main.ConverterList->GetCount(), 2);
  main.SetMatrix({{{2, 0, 0}, {0, 2, 0}, {0, 0, 1}, {10, 0, 0}}});
  x->SetMatrix({{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}}});
  TFMatrix m;
  x->AccumulateOwnerMatrices(m);
  EXPECT_EQ(m.M[3][0], 11);  // the owner's matrix first, then the reference's
  EXPECT_EQ(m.M[3][1], 1);
  delete x;
  EXPECT_EQ(main.ConverterList->GetCount(), 1);
  main.AttachXrefConverter(nullptr, nullptr);
}

TEST(C5Datenbank, DrawOrderByElevation) {
  struct Case {
    std::vector<double> Z;
    std::vector<int> Order;
  } cases[] = {
      {{0, 5e-7, -5e-7}, {0, 1, 2}},   // within 1e-6 of the first: nothing moves
      {{3, 1, 2, 1}, {1, 3, 2, 0}},    // sorted, equal ones keep their order
      {{1}, {0}},
  };
  for (const Case& t : cases) {
    TkxDXFConverter c;
    TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
    std::vector<TkxDXFEntity*> made;
    for (double z : t.Z) {
      auto* e = new TkxDXFC5Flat();
      e->Z = z;
      model->AddEntity(e);
      made.push_back(e);
    }
    c.ApplySortEntsTables();
    for (std::size_t i = 0; i < t.Order.size(); ++i) EXPECT_EQ(model->GetEntity(int(i)), made[t.Order[i]]) << i;
  }
}

TEST(C5Datenbank, DrawOrderTablesReachTheirBlocks) {
  TkxDXFConverter c;
  c.CreateTables();
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  model->GetBlockRecord()->SetHandle(0x1F);  // the model block's own record
  c.SortEntsTableCount = 2;
  c.SortEntsTableOwner = [](TkxDXFConverter&, int32_t t, uint64_t& h) { h = t == 0 ? 0x1F : 0x99; };
  std::vector<TkxDXFGroup*> reached;
  c.SortEntsTable = [&](TkxDXFConverter&, int32_t, TkxDXFGroup& b) { reached.push_back(&b); };
  c.ApplySortEntsTables();
  ASSERT_EQ(reached.size(), 1u);  // the second names no block record
  EXPECT_EQ(reached[0], model);
}

TEST(C5Datenbank, LayoutsPlacedByTheirBlocks) {
  TkxDXFConverter c;
  TkxDXFBlock* oldModel = c.GetLayoutBlock(c.GetModelLayout());
  c5AddLine(c, 0x40);
  uint64_t oldHandle = oldModel->GetHandle();

  auto* model = new TkxDXFLayout();
  auto* ownBlock = static_cast<TkxDXFBlock*>(c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "*Model_Space_Neu"));
  ownBlock->SetName("*MODEL_SPACE");
  ownBlock->SetHandle(0x77);
  model->SetBlock(ownBlock);
  c.PlaceLayout(model);
  EXPECT_EQ(c.GetModelLayout(), model);
  EXPECT_EQ(model->GetBlock(), oldModel);
  EXPECT_EQ(oldModel->GetHandle(), 0x77u);
  EXPECT_EQ(c.EntityByHandle(oldHandle), nullptr);
  EXPECT_EQ(c.EntityByHandle(0x40), model->GetEntity(0));
  EXPECT_EQ(c.GetCount(skBlocks), 1);

  auto* sheet = new TkxDXFLayout();
  sheet->SetName("Blatt");
  c.PlaceLayout(sheet);
  EXPECT_EQ(c.GetLayoutsCount(), 3);
  EXPECT_EQ(sheet->LayoutKind, 2);
  auto* again = new TkxDXFLayout();
  again->SetName("BLATT");
  c.PlaceLayout(again);
  EXPECT_EQ(c.GetLayoutsCount(), 3);
  EXPECT_EQ(c.LayoutByName("blatt"), again);
  auto* layout1 = new TkxDXFLayout();
  layout1->SetName("Layout1");
  c.PlaceLayout(layout1);  // the first paper layout is replaced only by its block
  EXPECT_EQ(c.GetLayoutsCount(), 4);
}

TEST(C5Datenbank, ClearingBlocksKeepsTheLayouts) {
  TkxDXFConverter c;
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  c5AddLine(c, 0x50);
  c.CreateEntry(c.Blocks, TkxDXFBlock::ClassInfo, "Tür");
  c.ClearBlocksKeepLayouts();
  EXPECT_EQ(c.GetCount(skBlocks), 1);
  EXPECT_EQ(c.GetModelLayout()->GetBlock(), model);
  EXPECT_EQ(model->GetEntityCount(), 0);
  EXPECT_EQ(c.EntityByHandle(0x50), nullptr);
  EXPECT_EQ(c.BlockByName("Tür"), nullptr);
  EXPECT_EQ(c.BlockByName("*Model_Space"), model);
}

TEST(C5Datenbank, FontsAndShapeFontFolders) {
  struct Case {
    std::vector<std::string> Support;
    bool Search;
    const char* Path;
    const char* Expected;
  } cases[] = {
      {{}, false, "", ""},
      {{"/a", "/b"}, true, ";;/c;;;/d", "/a;/b;/c;/d;"},
      {{"/a"}, false, "/c", "/c;"},
      {{}, true, ";/c;", "/c;"},
  };
  for (const Case& t : cases)
    EXPECT_EQ(JoinShapeFontPath(t.Search ? &t.Support : nullptr, t.Path), t.Expected) << t.Path;

  TkxDXFConverter c;
  EXPECT_EQ(c.SubstituteFont(nullptr, true, nullptr), "Arial Unicode MS");
  c.FontSubstitution = [](TkxDXFEntity*, TkxDXFConverter&, bool u, std::string& n, void*) {
    if (!u) n = "DejaVu Sans";
  };
  EXPECT_EQ(c.SubstituteFont(nullptr, false, nullptr), "DejaVu Sans");
  EXPECT_EQ(c.SubstituteFont(nullptr, true, nullptr), "Arial Unicode MS");
}

TEST(C5Datenbank, ActiveView) {
  TkxDXFConverter c;
  TkxDXFVport* v = c.GetActiveVPort();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetName(), "*ACTIVE");
  EXPECT_EQ(c.GetActiveVPort(), v);
  EXPECT_FALSE(c.IsActiveView3D());
  v->ViewDirection = {1, 1, 1};
  EXPECT_TRUE(c.IsActiveView3D());
  v->ViewHeight = 10;
  EXPECT_FALSE(c.CheckActiveViewHeight(5));
  EXPECT_TRUE(c.CheckActiveViewHeight(1e-12));
  v->ViewHeight = 0;
  c.SetActiveVPort(v);
  EXPECT_TRUE(c.CheckActiveViewHeight(5));  // dropped: the next request finds the entry again
  EXPECT_EQ(c.GetViewMatrix().M[0][0], 1);
  c.NoMirror = false;
  c.SetActiveVPort(nullptr);
  EXPECT_EQ(c.GetViewMatrix().M[1][1], -1);
  c.ClearDrawing();
  TkxDXFVport* fresh = c.GetActiveVPort();  // the old entry went with the drawing
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->ViewDirection.X, 0);
}

}  // namespace c5_datenbank
