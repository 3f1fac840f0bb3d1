// Connections between entity kinds: B-rep groups walk their children through
// the walk (its clip filter applies to them), the raster image is a wipeout
// sharing its placement, and the walk of a referenced drawing uses that
// drawing's shape fonts.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxbrep.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/fonts/kxshxfonts.h"

namespace c9k_connect {
using namespace kv::cad;

TkxDXFLine* c9kLine(TkxDXFConverter& Conv, double X0, double Y0, double X1, double Y1) {
  auto* l = new TkxDXFLine();
  l->Point = {X0, Y0, 0};
  l->Point1 = {X1, Y1, 0};
  Conv.Loads(l);
  return l;
}

// ---- B-rep entities in the walk ----

TEST(C9kBrepWalk, ClipFilterAppliesToChildrenButNotToTheEntity) {
  struct Case {
    const char* Name;
    bool Convert;
    TFRect Clip;
    std::vector<std::string> Seen;
  } cases[] = {
      {"not converting: no filter", false, MakeFRect(400, 600, 0, 600, 400, 0),
       {"brep", "near", "face", "inner far", "finish face", "far", "finish brep"}},
      {"clip around the far lines", true, MakeFRect(400, 600, 0, 600, 400, 0),
       {"brep", "face", "inner far", "finish face", "far", "finish brep"}},
      {"clip around the near line", true, MakeFRect(-1, 2, 0, 3, -1, 0),
       {"brep", "near", "face", "finish face", "finish brep"}},
      {"clip meeting nothing", true, MakeFRect(-100, -90, 0, -90, -100, 0),
       {"brep", "face", "finish face", "finish brep"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    auto* brep = new TkxBrepGroup();
    TkxDXFLine* near = c9kLine(conv, 0, 0, 2, 1);
    auto* face = new TkxBrepIndexFace();
    TkxDXFLine* innerFar = c9kLine(conv, 520, 520, 530, 530);
    face->AddEntity(innerFar);
    TkxDXFLine* far = c9kLine(conv, 500, 500, 501, 501);
    brep->AddEntity(near);
    brep->AddEntity(face);
    brep->AddEntity(far);
    conv.GetModelLayout()->AddEntity(brep);
    conv.ConversionMode = c.Convert ? 1 : 0;
    conv.ClipByBox = true;
    conv.ClipBox = c.Clip;
    auto name = [&](TkxDXFEntity* e) -> std::string {
      if (e == brep) return "brep";
      if (e == face) return "face";
      if (e == near) return "near";
      if (e == far) return "far";
      if (e == innerFar) return "inner far";
      return e->GetEntName();
    };
    std::vector<std::string> seen;
    WalkLayoutEntities(conv.GetModelLayout(), &conv, [&](TkxDXFEntity* e) {
      seen.push_back(name(e));
      return 1;
    }, [&](TkxDXFEntity* e) {
      seen.push_back("finish " + name(e));
      return 0;
    });
    EXPECT_EQ(seen, c.Seen);
  }
}

TEST(C9kBrepWalk, ChildrenGoThroughTheirOwnWalkStep) {
  // A child with a walk step of its own (here a nested B-rep group) is
  // walked by that step; the last child's result comes back.
  TkxBrepEntity outer;
  auto* inner = new TkxBrepGroup();
  auto* leaf = new TkxDXFLine();
  inner->AddEntity(leaf);
  outer.AddEntity(inner);
  std::vector<TkxDXFEntity*> seen, finished;
  const int32_t r = outer.Iterate(
      nullptr, [&](TkxDXFEntity* e) { seen.push_back(e); return e == leaf ? 5 : 1; },
      [&](TkxDXFEntity* e) { finished.push_back(e); return 0; });
  EXPECT_EQ(seen, (std::vector<TkxDXFEntity*>{&outer, inner, leaf}));
  EXPECT_EQ(finished, (std::vector<TkxDXFEntity*>{inner, &outer}));
  EXPECT_EQ(r, 5);
  // Through the base class's walk step as well.
  seen.clear();
  TkxDXFEntity& asEntity = outer;
  asEntity.Iterate(nullptr, [&](TkxDXFEntity* e) { seen.push_back(e); return 1; }, nullptr);
  EXPECT_EQ(seen.size(), 3u);
}

// ---- the raster image is a wipeout ----

TEST(C9kImageWipeout, PlacementAndFlagsAreTheWipeouts) {
  TkxDXFConverter conv;
  TkxDXFImageEnt img;
  TkxCADWipeout* w = kx_cast<TkxCADWipeout>(&img);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(img.GetDisplayFlags(), 3);
  img.SetTransparency(true);
  EXPECT_EQ(img.GetDisplayFlags(), 3 | 8);
  img.SetTransparency(false);
  EXPECT_EQ(img.GetDisplayFlags(), 3);
  img.SetTransparency(true);

  // Set through the wipeout, the image's frame follows.
  w->SetPoint({10, 20, 0});
  w->UVector = {4, 0, 0};
  w->VVector = {0, 3, 0};
  w->Size = {1, 1, 1};
  w->ClipType = 1;
  w->AddClipPoint(-0.5, -0.5);
  w->AddClipPoint(0.5, 0.5);
  img.FinishLoading(&conv);
  ASSERT_EQ(img.GetPoints().GetCount(), 4);
  EXPECT_NEAR(img.GetPoints().GetPoint(0).Y, 23, 1e-9);
  EXPECT_NEAR(img.GetPoints().GetPoint(1).X, 14, 1e-9);
  EXPECT_TRUE(img.GetClosed());
  TFRect box;
  img.GetBox(box);
  EXPECT_DOUBLE_EQ(box.Right, 14);
  EXPECT_DOUBLE_EQ(box.Top, 23);

  // A plain wipeout copies the placement and flags of an image.
  TkxCADWipeout copy;
  copy.AssignEntity(&img);
  EXPECT_EQ(copy.GetDisplayFlags(), 3 | 8);
  EXPECT_EQ(copy.GetClipPointCount(), 2);
  EXPECT_DOUBLE_EQ(copy.UVector.X, 4);
  EXPECT_DOUBLE_EQ(copy.GetOppositeCorner().Y, 23);

  // An image copied from an image keeps transparency and placement.
  TkxDXFImageEnt img2;
  img2.AssignEntity(&img);
  EXPECT_TRUE(img2.GetTransparency());
  EXPECT_EQ(img2.ClipType, 1);
  EXPECT_DOUBLE_EQ(img2.GetWidth(), 4);
  EXPECT_DOUBLE_EQ(img2.GetHeight(), 3);
}

// ---- shape fonts during the walk of a referenced drawing ----

struct TC9kXrefSetup {
  TkxDXFConverter Walker;
  TkxDXFXref Xref;
  TkxDXFConverter* Drawing = new TkxDXFConverter();
  TkxDXFLine* Line = nullptr;
  std::shared_ptr<TkxSHXFontList> WalkerFonts = std::make_shared<TkxSHXFontList>("", "simplex.shx");
  std::shared_ptr<TkxSHXFontList> DrawingFonts = std::make_shared<TkxSHXFontList>("", "simplex.shx");

  TC9kXrefSetup() {
    Line = c9kLine(*Drawing, 0, 0, 1, 1);
    Drawing->GetModelLayout()->AddEntity(Line);
    Xref.Image = Drawing;  // the reference lets go of it
    Walker.SHXFonts = WalkerFonts;
    Drawing->SHXFonts = DrawingFonts;
  }
};

TEST(C9kXrefFonts, WalkUsesTheReferencedDrawingsShapeFonts) {
  TC9kXrefSetup s;
  std::vector<TkxSHXFontList*> during;
  TkxSHXFontList* atFinish = nullptr;
  s.Xref.Iterate(&s.Walker, [&](TkxDXFEntity* e) {
    if (e == s.Line) during.push_back(s.Walker.SHXFonts.get());
    return 1;
  }, [&](TkxDXFEntity*) {
    atFinish = s.Walker.SHXFonts.get();
    return 0;
  });
  EXPECT_EQ(during, std::vector<TkxSHXFontList*>{s.DrawingFonts.get()});
  EXPECT_EQ(atFinish, s.WalkerFonts.get());
  EXPECT_EQ(s.Walker.SHXFonts, s.WalkerFonts);
  EXPECT_EQ(s.Drawing->SHXFonts, s.DrawingFonts);

  // Restored also when the walk throws.
  EXPECT_THROW(s.Xref.Iterate(&s.Walker, [&](TkxDXFEntity* e) -> int32_t {
    if (e == s.Line) throw std::runtime_error("stop");
    return 1;
  }, nullptr), std::runtime_error);
  EXPECT_EQ(s.Walker.SHXFonts, s.WalkerFonts);

  // A referenced drawing without a list of its own walks without one; the
  // walker's comes back afterwards.
  s.Drawing->SHXFonts.reset();
  during.clear();
  s.Xref.Iterate(&s.Walker, [&](TkxDXFEntity* e) {
    if (e == s.Line) during.push_back(s.Walker.SHXFonts.get());
    return 1;
  }, nullptr);
  EXPECT_EQ(during, std::vector<TkxSHXFontList*>{nullptr});
  EXPECT_EQ(s.Walker.SHXFonts, s.WalkerFonts);
}

TEST(C9kXrefFonts, NoImageLeavesTheFontsAlone) {
  TkxDXFConverter walker;
  auto fonts = std::make_shared<TkxSHXFontList>("", "simplex.shx");
  walker.SHXFonts = fonts;
  TkxDXFXref x;
  int calls = 0;
  x.Iterate(&walker, [&](TkxDXFEntity*) { return ++calls; }, [&](TkxDXFEntity*) { return ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(walker.SHXFonts, fonts);
}

}  // namespace c9k_connect
