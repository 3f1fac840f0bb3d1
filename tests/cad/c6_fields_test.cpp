// Fields and dictionaries: the field code built from its parts and read
// back, renaming a listed dictionary, and taking a field with its subtree out
// of the field list.

#include <gtest/gtest.h>

#include "cad/entities/model/kxdictionaries.h"

namespace c6_fields {
using namespace kv::cad;

TEST(C6Fields, CodeBuiltAndReadBack) {
  const struct {
    const char* Evaluator;
    const char* Value;
    bool Flag;
    const char* Format;
    const char* Code;
    const char* ReadBack;  // value text derived from Code
  } cases[] = {
      {"AcExpr", "1+2", true, "%lu2", "\\AcExpr (1+2) \\f \"%lu2\"", "1+2"},
      {"AcExpr", "1+2", false, "", "\\AcExpr (1+2)", "1+2"},
      {"AcVar", "Date", false, "", "\\AcVar Date", "Date"},
      {"AcVar", "Date", true, "", "\\AcVar Date \\f", "Date"},
      {"Other", "abc", false, "%tc1", "abc \"%tc1\"", "abc"},
      {"", "(x)", false, "", "(x)", "x"},
  };
  for (const auto& k : cases) {
    TkxDXFField f;
    f.Evaluator = k.Evaluator;
    f.ValueText = k.Value;
    f.FormatFlag = k.Flag;
    f.Format = k.Format;
    f.Loaded(nullptr);  // empty code: built
    EXPECT_EQ(f.FieldCode, k.Code) << k.Evaluator << " " << k.Value;

    TkxDXFField r;
    r.Evaluator = k.Evaluator;
    r.Format = k.Format;
    r.FieldCode = k.Code;
    r.Loaded(nullptr);
    EXPECT_EQ(r.ValueText, k.ReadBack) << k.Code;
    EXPECT_EQ(r.FormatFlag, k.Flag) << k.Code;
  }
}

TEST(C6Fields, CodeReadWithoutParts) {
  const struct {
    const char* Code;
    const char* Value;
    bool Flag;
  } cases[] = {
      {"  plain text  ", "plain text", false},
      {"a \\f", "a", true},
      {"a \\fb", "a \\fb", false},  // the switch only counts at the end
      {"()", "", false},
      {"(", "(", false},
  };
  for (const auto& k : cases) {
    TkxDXFField f;
    f.FieldCode = k.Code;
    f.Loaded(nullptr);
    EXPECT_EQ(f.ValueText, k.Value) << k.Code;
    EXPECT_EQ(f.FormatFlag, k.Flag) << k.Code;
  }
  TkxDXFField f;
  f.FieldCode = "\\AcVar Date";
  EXPECT_EQ(f.GetEntName(), "FIELD \\AcVar Date");
}

TEST(C6Fields, RenamedDictionaryStaysOneChildOfItsParent) {
  TkxDXFDictionary root;
  root.SetName("DICTIONARY");
  auto* a = new TkxDXFDictionary();
  auto* b = new TkxDXFDictionary();
  a->Parent = &root;
  b->Parent = &root;
  // Naming lists them in their parent.
  a->SetName("ACAD_GROUP");
  b->SetName("ACAD_PLOTSETTINGS");
  ASSERT_EQ(root.GetEntityCount(), 2);
  EXPECT_EQ(root.IndexOfEntity(a), 0);
  a->SetName("ACAD_LAYOUT");
  ASSERT_EQ(root.GetEntityCount(), 2);
  EXPECT_EQ(root.IndexOfEntity(a), 1);
  EXPECT_EQ(root.FindEntityByName("acad_layout"), a);
  EXPECT_EQ(root.FindEntityByName("ACAD_GROUP"), nullptr);
  TkxDXFDictionary unnamed;
  EXPECT_EQ(unnamed.GetEntName(), "DICTIONARY");
}

// A field list with P (children C1, C2), C2 with child G, and Q that also
// lists C1 among its children.
struct C6FieldTree {
  TkxDXFFieldList List;
  TkxDXFField *P, *C1, *C2, *G, *Q;
  C6FieldTree() {
    List.SetName("FIELDLIST");
    P = add();
    C1 = add(P);
    C2 = add(P);
    G = add(C2);
    Q = add();
    Q->ChildFields.push_back(C1);
  }
  TkxDXFField* add(TkxDXFField* Parent = nullptr) {
    auto* f = new TkxDXFField();
    f->SetOwner(Parent ? static_cast<TkxDXFEntity*>(Parent) : &List);
    if (Parent) Parent->ChildFields.push_back(f);
    List.AddEntity(f);
    return f;
  }
};

TEST(C6Fields, ExtractingAFieldTakesItsSubtree) {
  C6FieldTree t;
  TkxDXFEntity* out = t.List.ExtractEntity(t.List.IndexOfEntity(t.P));
  EXPECT_EQ(out, t.P);
  ASSERT_EQ(t.List.GetEntityCount(), 1);
  EXPECT_EQ(t.List.GetEntity(0), t.Q);
  EXPECT_TRUE(t.Q->ChildFields.empty());
  // The taken fields belong to the caller now.
  for (TkxDXFField* f : {t.P, t.C1, t.C2, t.G}) delete f;
}

TEST(C6Fields, ExtractingALeafLeavesTheRest) {
  C6FieldTree t;
  EXPECT_EQ(t.List.ExtractEntity(t.List.IndexOfEntity(t.C1)), t.C1);
  EXPECT_EQ(t.List.GetEntityCount(), 4);
  EXPECT_EQ(t.P->ChildFields, std::vector<TkxDXFField*>{t.C2});
  EXPECT_TRUE(t.Q->ChildFields.empty());
  delete t.C1;
}

TEST(C6Fields, CyclicChildrenDoNotRecurseForever) {
  TkxDXFFieldList list;
  auto* a = new TkxDXFField();
  auto* b = new TkxDXFField();
  a->ChildFields.push_back(b);
  b->ChildFields.push_back(a);
  list.AddEntity(a);
  list.AddEntity(b);
  EXPECT_EQ(list.ExtractEntity(0), a);
  EXPECT_EQ(list.GetEntityCount(), 0);
  delete a;
  delete b;
}

TEST(C6Fields, CopyRebuildsChildren) {
  C6FieldTree t;
  t.P->Evaluator = "AcExpr";
  t.P->FieldCode = "\\AcExpr (1)";
  t.P->ReferencedObjects.push_back(t.Q);
  t.G->FieldCode = "g";
  TkxDXFField copy;
  copy.AssignEntity(t.P);
  EXPECT_EQ(copy.FieldCode, t.P->FieldCode);
  EXPECT_EQ(copy.ReferencedObjects, t.P->ReferencedObjects);
  EXPECT_EQ(copy.GetOwner(), &t.List);
  ASSERT_EQ(copy.ChildFields.size(), 2u);
  EXPECT_NE(copy.ChildFields[0], t.C1);
  // The copies of P's children went into P's owner, the field list.
  EXPECT_EQ(t.List.GetEntityCount(), 7);
  EXPECT_GE(t.List.IndexOfEntity(copy.ChildFields[1]), 0);
  // The grandchild copy has no list to go to (its source's owner is a
  // field) and lives with its parent copy.
  ASSERT_EQ(copy.ChildFields[1]->ChildFields.size(), 1u);
  EXPECT_EQ(copy.ChildFields[1]->ChildFields[0]->FieldCode, "g");
}

TEST(C6Fields, DictionaryVarAndItems) {
  TkxDXFDictionaryVar v;
  v.Value = "1";
  EXPECT_EQ(v.GetName(), "DICTIONARYVAR");
  EXPECT_EQ(v.GetEntName(), "DICTIONARYVAR");
  TkxDXFDictionaryVar w;
  w.AssignEntity(&v);
  EXPECT_EQ(w.Value, "1");

  TkxDXFDictionary d;
  auto* item = new TkxDXFDictionaryItem();
  item->SetName("Setup1");
  item->SetHandle(0x2A);
  item->SetOwner(&d);
  item->Tag = 9;
  d.AddEntity(item);
  EXPECT_EQ(d.FindEntityByName("SETUP1"), item);
  TkxDXFDictionaryItem copy;
  copy.AssignEntity(item);
  EXPECT_EQ(copy.GetOwner(), &d);
  EXPECT_EQ(copy.Tag, 9u);
  EXPECT_EQ(copy.GetName(), "Setup1");
}

}  // namespace c6_fields
