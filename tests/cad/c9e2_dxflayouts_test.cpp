/*
 * Loads drawings with a LAYOUT object and paper-space viewports and checks how the layout finds
 * its block and plot settings and where a viewport takes its view from. Both tests go through
 * layoutsDrawing, whose paper block record has handle 1B; the LAYOUT objects name that handle as
 * owner, and this ties them to layout index 1. The first test follows dictionary entries to a plot
 * settings object, the second compares two viewports that differ in handle and application name.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e2_dxflayouts {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

std::string layoutsText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

// The objects come before the entities, so that the paper layout is there
// for the paper-space entities (an empty paper layout is dropped at the end
// of the load).
Pairs layoutsDrawing(const Pairs& Entities, const Pairs& Objects) {
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"},
          {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
          {0, "BLOCK_RECORD"}, {5, "1B"}, {2, "*Paper_Space"},
          {0, "ENDTAB"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "OBJECTS"}};
  p.insert(p.end(), Objects.begin(), Objects.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

// Smallest layout that claims the paper block: its group 330 has to match the handle of
// *Paper_Space in layoutsDrawing.
const Pairs layoutsPaperLayout{{0, "LAYOUT"}, {5, "1E"}, {330, "1B"}, {100, "AcDbLayout"}, {1, "Blatt 1"}};

TEST(C9e2DxfLayouts, LayoutWithPlotSettingsGetsItsBlock) {
  // Groups 1 and 70 occur twice in the LAYOUT. Those after AcDbPlotSettings belong to the plot
  // settings, those after AcDbLayout to the layout, so "Seite A" becomes the page setup and "Blatt
  // 1" the layout name. Dictionary 19 names handle 80 before that PLOTSETTINGS object is read, so
  // the entry can only be linked afterwards.
  const Pairs objects{
      {0, "DICTIONARY"}, {5, "C"}, {3, "ACAD_PLOTSETTINGS"}, {350, "19"},
      {0, "DICTIONARY"}, {5, "19"}, {330, "C"}, {3, "A3 quer"}, {350, "80"},
      {0, "LAYOUT"}, {5, "1E"}, {330, "1B"}, {100, "AcDbPlotSettings"}, {1, "Seite A"}, {2, "Drucker"},
      {4, "ISO_A3"}, {40, "5"}, {41, "6"}, {44, "420"}, {45, "297"}, {70, "688"}, {72, "1"}, {73, "7"},
      {142, "1"}, {143, "50"}, {100, "AcDbLayout"}, {1, "Blatt 1"}, {70, "1"}, {71, "1"},
      {0, "PLOTSETTINGS"}, {5, "80"}, {100, "AcDbPlotSettings"}, {1, "A3 quer"}, {44, "420"}, {73, "1"}};
  TkxDXFConverter c;
  // The viewport gives the paper layout an entity, which keeps it through the load; no expectation
  // looks at it.
  LoadDXFFromText(c, layoutsText(layoutsDrawing({{0, "VIEWPORT"}, {67, "1"}, {40, "10"}}, objects)));
  TkxDXFLayout* l = c.LayoutByName("Blatt 1");
  ASSERT_NE(l, nullptr) << "group 1 after the next subclass marker names the layout";
  EXPECT_EQ(c.GetLayout(1), l) << "the *PAPER_SPACE layout";
  ASSERT_NE(l->GetPlotSettings(), nullptr);
  const TkxPlotSettingsData& d = *l->GetPlotSettings()->GetData();
  EXPECT_EQ(d.PageSetupName, "Seite A");
  EXPECT_EQ(d.PrinterName, "Drucker");
  EXPECT_EQ(d.PaperSizeName, "ISO_A3");
  EXPECT_EQ(d.LeftMargin, 5);
  EXPECT_EQ(d.BottomMargin, 6);
  EXPECT_EQ(d.PaperWidth, 420);
  // The layout has 73 set to 7, out of range. The separate PLOTSETTINGS object has 1, which is
  // kept as it is.
  EXPECT_EQ(d.PlotRotation, 0) << "rotations above 3 count as 0";
  EXPECT_EQ(d.DenominatorOfCustomScale, 50);
  ASSERT_NE(l->GetBlock(), nullptr);
  EXPECT_EQ(l->GetBlock()->GetName(), "*Paper_Space");

  TkxDXFSection* sec = c.GetObjectsSection();
  TkxDXFPlotSettings* ps = nullptr;
  TkxDXFDictionary* root = nullptr;
  // The last match of each kind wins. The lookup below needs dictionary C here, so it also shows
  // that dictionary 19 did not stay in the section as a second one.
  for (int32_t i = 0; i < sec->GetEntityCount(); ++i) {
    if (auto* p = kx_cast<TkxDXFPlotSettings>(sec->GetEntity(i))) ps = p;
    if (auto* r = kx_cast<TkxDXFDictionary>(sec->GetEntity(i))) root = r;
  }
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->GetData()->PlotRotation, 1);
  ASSERT_NE(root, nullptr);
  // Two steps: the root's entry leads to dictionary 19, whose entry "A3 quer" is an item of its
  // own. Its owner is the plot settings object with handle 80, not the dictionary that lists it.
  TkxDXFEntity* list = root->FindEntityByName("ACAD_PLOTSETTINGS");
  ASSERT_NE(list, nullptr);
  auto* item = kx_cast<TkxDXFOwneredItem>(list->FindEntityByName("A3 quer"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetOwner(), ps);
}

TEST(C9e2DxfLayouts, ViewportsTakeTheirViewFromAcadExtendedData) {
  // In the extended data the position counts, since codes repeat: the first point is the view
  // target, the second the view direction, and the four reals after them are twist angle, view
  // height and the two centre coordinates. The name in 1003 is a frozen layer. Groups 12 and 22
  // give a different centre, (1, 1), so the result shows which source was used.
  auto viewport = [](const char* Handle, const char* App) {
    return Pairs{{0, "VIEWPORT"}, {5, Handle}, {67, "1"}, {10, "100"}, {20, "80"}, {30, "0"}, {40, "200"},
                 {41, "150"}, {68, "2"}, {69, "3"}, {12, "1"}, {22, "1"}, {43, "0.5"}, {44, "-0.5"},
                 {1001, App}, {1000, "MVIEW"}, {1002, "{"}, {1070, "16"}, {1010, "1"}, {1020, "2"}, {1030, "3"},
                 {1010, "0"}, {1020, "-1"}, {1030, "1"}, {1040, "30"}, {1040, "40"}, {1040, "7"}, {1040, "8"},
                 {1040, "99"}, {1003, "Eingefroren"}, {1002, "}"}};
  };
  Pairs ents = viewport("90", "ACAD");
  Pairs other = viewport("91", "ANDERS");
  ents.insert(ents.end(), other.begin(), other.end());
  TkxDXFConverter c;
  LoadDXFFromText(c, layoutsText(layoutsDrawing(ents, layoutsPaperLayout)));
  TkxDXFLayout* paper = c.GetLayout(1);
  ASSERT_NE(paper, nullptr);
  std::vector<TkxDXFViewport*> vps;
  // Other kinds of entity are skipped, so the indexes below count viewports and not entities of
  // the layout.
  for (int32_t i = 0; i < paper->GetEntityCount(); ++i)
    if (auto* v = kx_cast<TkxDXFViewport>(paper->GetEntity(i))) vps.push_back(v);
  ASSERT_EQ(vps.size(), 2u);

  TkxDXFViewport* v = vps[0];
  EXPECT_EQ(v->PSpaceCenter.X, 100);
  EXPECT_EQ(v->PSpaceWidth, 200);
  EXPECT_EQ(v->PSpaceHeight, 150);
  EXPECT_EQ(v->Status, 2);
  EXPECT_EQ(v->ViewportID, 3);
  EXPECT_FLOAT_EQ(v->GetFrontClip(), 0.5f);
  EXPECT_EQ(v->GetViewTarget().Z, 3);
  EXPECT_EQ(v->GetViewDirection().Y, -1);
  EXPECT_FLOAT_EQ(float(v->GetTwistAngle()), 30);
  EXPECT_EQ(v->ViewHeight, 40);
  // The extended data wins over the plain groups 12 and 22.
  EXPECT_EQ(v->GetMSpaceCenter().X, 7);
  EXPECT_EQ(v->GetMSpaceCenter().Y, 8);
  // The drawing has no LAYER table, yet the name counts as one frozen layer.
  EXPECT_EQ(v->FrozenLayers.GetCount(), 1);
  // Handles are hexadecimal text, so "90" is found as 0x90, which is 144.
  EXPECT_EQ(c.EntityByHandle(0x90), v);

  TkxDXFViewport* w = vps[1];
  EXPECT_EQ(w->GetViewTarget().Z, 0) << "another application's groups are ignored";
  // Without usable extended data the view looks along Z and the height stays 0, while the centre
  // falls back to the 1 of group 12.
  EXPECT_EQ(w->GetViewDirection().Z, 1);
  EXPECT_EQ(w->ViewHeight, 0);
  EXPECT_EQ(w->GetMSpaceCenter().X, 1);
  EXPECT_EQ(w->FrozenLayers.GetCount(), 0);
}

}  // namespace c9e2_dxflayouts
