/*
 * Loads drawings whose OBJECTS section holds dictionaries, a sort table or multiline styles, and
 * checks the object tree and links the reader makes of them. Handles tie the records together, and
 * a record may be named before or after it is read, so several tests vary that order. Dictionaries
 * are searched from the root with objectsChild; multilines are checked together with the style
 * table they refer to. One test drives TdxfReader by hand, the others use LoadDXFFromText.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e2_dxfobjects {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

std::string objectsText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

// The line type STRICH is there for the multiline style, which refers to it by name. OBJECTS comes
// after ENTITIES, so a multiline is read before its style unless a test inserts another section.
Pairs objectsDrawing(const Pairs& Entities, const Pairs& Objects) {
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"},
          {0, "LTYPE"}, {5, "14"}, {2, "STRICH"}, {70, "0"}, {3, "__ __"}, {72, "65"}, {73, "2"}, {40, "1.5"},
          {49, "1.0"}, {74, "0"}, {49, "-0.5"}, {74, "0"},
          {0, "ENDTAB"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}};
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}});
  p.insert(p.end(), Objects.begin(), Objects.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

// Looks at direct children only, compares names exactly and returns the first match. A null E
// gives null, so a failed lookup can be passed straight in.
TkxDXFEntity* objectsChild(TkxDXFEntity* E, std::string_view Name) {
  for (int32_t i = 0; E && i < E->GetEntityCount(); ++i)
    if (TkxDXFEntity* c = E->GetEntity(i); c && c->GetName() == Name) return c;
  return nullptr;
}

TEST(C9e2DxfObjects, RootDictionaryAndItsChildren) {
  // The root C names D and 1A, which follow as objects of their own; 2B is named by no dictionary
  // and just gives 1A as its owner. In the sort table the first 330 lies inside the reactors group
  // and must be skipped, so 1F and not 41 is the block record. After its subclass marker, group 5
  // is a sort handle and no longer the table's own.
  const Pairs objects{
      {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {3, "ACAD_GROUP"}, {350, "D"}, {3, "ACAD_LAYOUT"}, {350, "1A"},
      {0, "DICTIONARY"}, {5, "D"}, {330, "C"},
      {0, "DICTIONARY"}, {5, "1A"}, {330, "C"}, {3, "Layout1"}, {350, "1E"}, {3, "Model"}, {350, "22"},
      {0, "DICTIONARY"}, {5, "2B"}, {330, "1A"}, {3, "Eintrag"}, {360, "2C"},
      {0, "DICTIONARYVAR"}, {5, "2C"}, {330, "2B"}, {280, "0"}, {1, "Wert 7"},
      {0, "SORTENTSTABLE"}, {5, "40"}, {102, "{ACAD_REACTORS"}, {330, "41"}, {102, "}"}, {330, "1F"},
      {100, "AcDbSortentsTable"}, {331, "50"}, {5, "60"}, {331, "51"}, {5, "61"}};
  TkxDXFConverter c;
  // The reader is created directly because RootDictionary is read from it after the load. The
  // source has to be in the converter before Read is called.
  TdxfReader r(c);
  std::string text = objectsText(objectsDrawing({}, objects));
  std::istringstream in(text);
  ASSERT_TRUE(c.LoadSourceFromStream(in));
  r.Read();

  auto* root = kx_cast<TkxDXFDictionary>(r.RootDictionary);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "DICTIONARY");
  EXPECT_EQ(root->GetHandle(), 0xCu);
  EXPECT_GE(c.GetObjectsSection()->IndexOfEntity(root), 0) << "the root stays in the OBJECTS section";
  // Two children are the root's own entries, the third is dictionary 2B, which was added to it.
  ASSERT_EQ(root->GetEntityCount(), 3);

  auto* group = kx_cast<TkxDXFDictionary>(objectsChild(root, "ACAD_GROUP"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetHandle(), 0xDu);
  EXPECT_EQ(group->GetEntityCount(), 0);

  auto* layouts = kx_cast<TkxDXFDictionary>(objectsChild(root, "ACAD_LAYOUT"));
  ASSERT_NE(layouts, nullptr);
  EXPECT_EQ(layouts->GetHandle(), 0x1Au);
  ASSERT_EQ(layouts->GetEntityCount(), 2) << "the later object with the child's handle filled it";
  // Entries keep the order of the file: Layout1 is 0, Model is 1.
  auto* item = kx_cast<TkxDXFDictionaryItem>(layouts->GetEntity(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetName(), "Model");
  EXPECT_EQ(item->GetHandle(), 0x22u);
  EXPECT_EQ(item->GetOwner(), layouts);

  // A dictionary without an entry in the root gets a name made of "$" and its handle.
  auto* other = kx_cast<TkxDXFDictionary>(objectsChild(root, "$2B"));
  ASSERT_NE(other, nullptr) << "a dictionary the root does not name";
  // It is listed among the root's children although its Parent is another dictionary, so the list
  // and the parent link need not agree.
  EXPECT_EQ(other->Parent, layouts) << "owned by the root's child of its owner handle";
  ASSERT_EQ(other->GetEntityCount(), 1);
  EXPECT_EQ(other->GetEntity(0)->GetName(), "Eintrag");
  // The entry holds the handle given by group 360, the same one the DICTIONARYVAR below has for
  // itself.
  EXPECT_EQ(other->GetEntity(0)->GetHandle(), 0x2Cu);

  TkxDXFSection* sec = c.GetObjectsSection();
  TkxDXFDictionaryVar* var = nullptr;
  for (int32_t i = 0; i < sec->GetEntityCount(); ++i)
    if (auto* v = kx_cast<TkxDXFDictionaryVar>(sec->GetEntity(i))) var = v;
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->Value, "Wert 7");
  EXPECT_EQ(var->GetHandle(), 0x2Cu);

  ASSERT_EQ(c.SortEntsTables.size(), 1u);
  auto* sort = kx_cast<TkxDXFSortEntsTable>(c.SortEntsTables[0].Table);
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sort->GetHandle(), 0x40u);
  EXPECT_EQ(c.SortEntsTables[0].BlockRecordHandle, 0x1Fu);
  ASSERT_EQ(sort->EntityHandles.GetCount(), 2);
  ASSERT_EQ(sort->SortHandles.GetCount(), 2);
  // Entity and sort handles are parallel lists: index 1 pairs 51 with 61.
  EXPECT_EQ(sort->EntityHandles.GetItem(1), 0x51);
  EXPECT_EQ(sort->SortHandles.GetItem(1), 0x61);
}

TEST(C9e2DxfObjects, DictionaryWithoutEntriesBeforeTheRootStays) {
  // The root is the first dictionary that has entries, so 9 is passed over and C is taken. C then
  // comes a second time, and D has one name followed by two handles.
  const Pairs objects{{0, "DICTIONARY"}, {5, "9"},
                      {0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_GROUP"}, {350, "D"},
                      {0, "DICTIONARY"}, {5, "C"}, {3, "Doppelt"}, {350, "E"},
                      {0, "DICTIONARY"}, {5, "D"}, {3, "Ohne Name"}, {350, "0"}, {350, "F"}};
  TkxDXFConverter c;
  LoadDXFFromText(c, objectsText(objectsDrawing({}, objects)));
  TkxDXFSection* sec = c.GetObjectsSection();
  std::vector<TkxDXFDictionary*> top;
  for (int32_t i = 0; i < sec->GetEntityCount(); ++i)
    if (auto* d = kx_cast<TkxDXFDictionary>(sec->GetEntity(i))) top.push_back(d);
  // Just 9 and the first C stand in the section; D and the repeated C went below the root.
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->GetHandle(), 9u);
  EXPECT_EQ(top[1]->GetName(), "DICTIONARY");
  auto* group = objectsChild(top[1], "ACAD_GROUP");
  ASSERT_NE(group, nullptr);
  // Trace: "Ohne Name" takes handle 0 and still makes an entry, then F arrives with no name left
  // and makes the second.
  EXPECT_EQ(group->GetEntityCount(), 2) << "names missing before a handle become empty names";
  EXPECT_NE(objectsChild(top[1], "$C"), nullptr) << "the root's handle again is a dictionary of its own";
}

// Two vertices of a two-element multiline.
Pairs objectsMLine(const char* Style) {
  // Each vertex has position 11, direction 12 and miter 13, then for each element a count in 74
  // followed by that many values in 41. The first vertex gives just one value for its second
  // element, which is the case the padding check needs.
  return {{0, "MLINE"}, {5, "30"}, {2, Style}, {40, "2"}, {70, "1"}, {71, "2"}, {72, "2"}, {73, "2"},
          {10, "1"}, {20, "2"}, {30, "0"},
          {11, "1"}, {21, "2"}, {31, "0"}, {12, "1"}, {22, "0"}, {32, "0"}, {13, "0"}, {23, "1"}, {33, "0"},
          {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"}, {74, "1"}, {41, "-0.5"}, {75, "0"},
          {11, "11"}, {21, "2"}, {31, "0"}, {12, "1"}, {22, "0"}, {32, "0"}, {13, "0"}, {23, "1"}, {33, "0"},
          {74, "2"}, {41, "0.5"}, {41, "0"}, {75, "0"}, {74, "2"}, {41, "-0.5"}, {41, "0"}, {75, "0"}};
}

// The meaning of group 62 depends on its place: before the first 49 it is the fill colour, after a
// 49 it is the colour of that element. Each 49 starts a new element.
Pairs objectsMLStyle(const char* Name) {
  return {{0, "MLINESTYLE"}, {5, "18"}, {2, Name}, {70, "1"}, {3, ""}, {62, "4"}, {51, "90"}, {52, "90"},
          {71, "3"}, {49, "0.5"}, {62, "1"}, {6, "STRICH"}, {49, "0"}, {420, "255"}, {6, "BYLAYER"},
          {49, "-0.5"}, {62, "256"}};
}

TEST(C9e2DxfObjects, MultilineGetsItsStyleReadLater) {
  for (const char* order : {"style last", "style first"}) {
    SCOPED_TRACE(order);
    // Index 6 is the first letter after "style ", so 'l' stands for last and 'f' for first.
    const bool last = order[6] == 'l';
    Pairs objects = objectsMLStyle("Doppel");
    Pairs drawing = last ? objectsDrawing(objectsMLine("Doppel"), objects) : objectsDrawing(objectsMLine("Doppel"), {});
    if (!last) {
      // The style in a section between the tables and the entities.
      Pairs front{{0, "SECTION"}, {2, "OBJECTS"}};
      front.insert(front.end(), objects.begin(), objects.end());
      front.push_back({0, "ENDSEC"});
      auto at = std::find(drawing.begin(), drawing.end(), std::pair<int, std::string>{2, "ENTITIES"});
      // The match is the section's name, and the pair before it is its SECTION start. Inserting at
      // the name itself would split the two and put the new section inside the old one's head.
      drawing.insert(at - 1, front.begin(), front.end());
    }
    TkxDXFConverter c;
    LoadDXFFromText(c, objectsText(drawing));
    TkxDXFEntity* table = c.GetSection(skMLineStyles);
    ASSERT_NE(table, nullptr);
    // The same count is expected in both orders: a style read later takes the placeholder's place
    // instead of standing beside it.
    ASSERT_EQ(table->GetEntityCount(), 1) << "the placeholder went";
    auto* style = kx_cast<TkxMLineStyle>(table->GetEntity(0));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->GetName(), "Doppel");
    EXPECT_EQ(style->Flags, 1);
    EXPECT_EQ(style->GetColorCAD().Value, 4) << "the fill colour";
    ASSERT_EQ(style->GetEntityCount(), 3);
    EXPECT_EQ(style->GetEntry(0)->Offset, 0.5);
    EXPECT_EQ(style->GetEntry(0)->Colour.Value, 1);
    ASSERT_NE(style->GetEntry(0)->LineType, nullptr);
    EXPECT_EQ(style->GetEntry(0)->LineType->GetName(), "STRICH");
    EXPECT_EQ(style->GetEntry(1)->Colour.Kind, 1) << "a true colour";
    // Group 420 has red in the high byte and the stored value has it in the low one, so 255, which
    // is 0x0000FF, becomes 0xFF0000.
    EXPECT_EQ(style->GetEntry(1)->Colour.Value, 0xFF0000);
    EXPECT_EQ(style->GetEntry(2)->Colour.Value, 256);
    EXPECT_EQ(style->GetEntry(2)->Offset, -0.5);

    TkxDXFLayout* model = c.GetLayout(0);
    ASSERT_EQ(model->GetEntityCount(), 1);
    auto* m = kx_cast<TkxCADMLine>(model->GetEntity(0));
    ASSERT_NE(m, nullptr);
    // Identity with the table's style matters when the style comes last, as the multiline had just
    // a name to go by when it was read.
    EXPECT_EQ(m->GetStyle(), style);
    EXPECT_EQ(m->GetMLineScale(), 2);
    EXPECT_EQ(m->GetJustification(), 1);
    EXPECT_EQ(m->Flags, 2);
    EXPECT_EQ(m->StartPoint.X, 1);
    ASSERT_EQ(m->GetVertexCount(), 2);
    TkxMVertex* v = m->GetVertex(1);
    EXPECT_EQ(v->Position.X, 11);
    EXPECT_EQ(v->Miter.Y, 1);
    ASSERT_EQ(v->GetParamListCount(), 2);
    // The element comes first, the value second: this is the first value of the second element.
    EXPECT_FLOAT_EQ(v->GetParam(1, 0), -0.5f);
    EXPECT_EQ(m->GetVertex(0)->GetParamCount(1), 2) << "padded to two values";
    // The multiline was built with its style: one polyline per element.
    ASSERT_NE(m->GetOwnBlock(), nullptr);
    // Three is the number of elements in the style; the multiline's own groups list two.
    EXPECT_GE(m->GetOwnBlock()->GetEntityCount(), 3);
  }
}

TEST(C9e2DxfObjects, MultilineWithoutStyleKeepsAPlaceholder) {
  TkxDXFConverter c;
  EXPECT_NO_THROW(LoadDXFFromText(c, objectsText(objectsDrawing(objectsMLine("Fehlt"), {}))));
  TkxDXFEntity* table = c.GetSection(skMLineStyles);
  ASSERT_NE(table, nullptr);
  auto* placeholder = kx_cast<TkxMLineStyle>(table->FindEntityByName("Fehlt"));
  ASSERT_NE(placeholder, nullptr);
  // Equality means that the placeholder mark is the only flag set.
  EXPECT_EQ(placeholder->Flags, TkxMLineStyle::msPlaceholder);
  auto* m = kx_cast<TkxCADMLine>(c.GetLayout(0)->GetEntity(0));
  ASSERT_NE(m, nullptr);
  // The placeholder stays in the table but is not handed out as a style, so users of GetStyle must
  // expect null even after a complete load. The vertices are kept regardless.
  EXPECT_EQ(m->GetStyle(), nullptr);
  EXPECT_EQ(m->GetVertexCount(), 2);
}

}  // namespace c9e2_dxfobjects
