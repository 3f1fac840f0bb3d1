// Proxy entities with their children and walk, flat polylines and polygons
// with their limits and draw groups, and OLE frames without OLE services.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfimages.h"
#include "platform/image.h"

namespace c9p_proxy {
using namespace kv::cad;

// The caller owns the line until it hands it to a proxy or layout. It is not loaded yet, so tests
// that need its box pass it to Loads first.
TkxDXFLine* c9pLine(double X0, double Y0, double X1, double Y1) {
  auto* l = new TkxDXFLine();
  l->Point = {X0, Y0, 0};
  l->Point1 = {X1, Y1, 0};
  return l;
}

// An LW polyline through the points, loaded so that its point list exists.
std::unique_ptr<TkxDXFLWPolyline> c9pPolyline(TkxDXFConverter& Conv, const std::vector<TFPoint>& Points,
                                              bool Closed, int32_t Color = 1, double Weight = 0.25) {
  // Points, closed flag, colour and weight are all set before Loads, because loading builds the
  // point list from them: a closed polyline of three points ends up with four. The vertices go to
  // the polyline with AddEntity and are not freed here.
  auto p = std::make_unique<TkxDXFLWPolyline>();
  for (const TFPoint& q : Points) {
    auto* v = new TkxDXFVertex();
    v->Point = q;
    p->AddEntity(v);
  }
  p->SetClosed(Closed);
  p->SetColorCAD(MakeColorCAD(0, Color));
  p->SetLineWeight(Weight);
  Conv.Loads(p.get());
  return p;
}

TEST(C9pProxy, ChildrenGiveTheBoxAndBelongToTheProxy) {
  TkxDXFConverter conv;
  TkxDXFProxy proxy;
  EXPECT_EQ(proxy.GetEntType(), ceProxy);
  EXPECT_TRUE(proxy.HasDrawGroup());
  TkxDXFLine* a = c9pLine(0, 0, 2, 1);
  // Far larger than the other two lines, so that it would show in every side of the box if it were
  // counted.
  TkxDXFLine* hidden = c9pLine(-50, -50, 50, 50);
  hidden->SetVisible(false);
  TkxDXFLine* b = c9pLine(5, -3, 6, 0);
  EXPECT_EQ(proxy.AddEntity(a), 0);
  EXPECT_EQ(proxy.AddEntity(hidden), 1);
  // Inserting at 0 moves the others up: b is 0, a is 1 and hidden is 2. The next call, with an
  // index past the end, is refused and must not take b a second time.
  EXPECT_TRUE(proxy.InsertEntity(0, b));
  EXPECT_FALSE(proxy.InsertEntity(7, b));
  EXPECT_EQ(proxy.GetEntity(0), b);
  EXPECT_EQ(proxy.GetEntity(3), nullptr);
  EXPECT_EQ(proxy.IndexOfEntity(hidden), 2);
  proxy.AddChildData({1, 2, 3});
  // An empty block is kept as well, so the count below is 2 and the blocks keep their positions.
  proxy.AddChildData({});
  // Children first, then the proxy: its box is put together from theirs while it loads.
  for (int32_t i = 0; i < proxy.GetEntityCount(); ++i) conv.Loads(proxy.GetEntity(i));
  conv.Loads(&proxy);
  TFRect box;
  proxy.GetBox(box);
  // The hidden child does not count.
  EXPECT_EQ(box.Left, 0);
  // The line a spans (0, 0) to (2, 1) and b spans (5, -3) to (6, 0); their union runs from (0, -3)
  // to (6, 1).
  EXPECT_EQ(box.Bottom, -3);
  EXPECT_EQ(box.Right, 6);
  EXPECT_EQ(box.Top, 1);
  ASSERT_EQ(proxy.GetChildDataCount(), 2);
  EXPECT_EQ(proxy.GetChildData(0), (std::vector<uint8_t>{1, 2, 3}));

  // All children hidden: the empty box stays.
  a->SetVisible(false);
  b->SetVisible(false);
  // Hiding a child does not change the stored box by itself; the proxy has to be loaded again to
  // work it out anew.
  proxy.Loaded(&conv);
  proxy.GetBox(box);
  EXPECT_TRUE(IsBadRect(box));

  // Clearing without freeing hands the children back.
  TkxDXFEntity* kept = proxy.GetEntity(1);
  // After Clear(false) the test owns the three lines again and has to delete them. Deleting them
  // first would leave the proxy with pointers to freed lines.
  proxy.Clear(false);
  EXPECT_EQ(proxy.GetEntityCount(), 0);
  delete a;
  delete b;
  delete hidden;
  (void)kept;
}

// The near line lies at (0, 0) to (2, 1) and the walk matrix moves it to (100, 10) to (102, 11).
// The clip box 99..103 by 9..12 therefore holds it, while the box around its own coordinates does
// not. Without conversion the clip box is ignored and even the far line is visited. The finish
// callback is expected for the proxy and not for the plain lines.
TEST(C9pProxy, WalkVisitsTheProxyThenItsChildrenUnderTheWalkMatrix) {
  struct Case {
    std::string Name;
    bool Convert;
    TFRect Clip;
    std::vector<std::string> Seen;
  } cases[] = {
      {"drawing", false, MakeFRect(0, 1, 0, 1, 0, 0), {"PROXY", "near", "far", "finish PROXY"}},
      // The children are tested against the clip box through the walk's
      // matrix (shift 100, 10); the proxy itself is not tested.
      {"converting, clip around the shifted near child", true, MakeFRect(99, 12, 0, 103, 9, 0),
       {"PROXY", "near", "finish PROXY"}},
      {"converting, clip around the unshifted near child", true, MakeFRect(-1, 2, 0, 3, -1, 0),
       {"PROXY", "finish PROXY"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    // Made with new because the layout takes the proxy over, just as the proxy takes over its two
    // lines.
    auto* proxy = new TkxDXFProxy();
    TkxDXFLine* near = c9pLine(0, 0, 2, 1);
    TkxDXFLine* far = c9pLine(500, 500, 501, 501);
    proxy->AddEntity(near);
    proxy->AddEntity(far);
    // The lines need their boxes before the walk can test them against the clip box.
    conv.Loads(near);
    conv.Loads(far);
    conv.GetModelLayout()->AddEntity(proxy);
    conv.Loads(proxy);
    conv.ConversionMode = c.Convert ? 1 : 0;
    conv.ClipByBox = true;
    conv.ClipBox = c.Clip;
    TkxIterateState state;
    state.Matrix = MakeTranslateMatrixXYZ(100, 10, 0);
    // Puts the state, and with it the matrix, in force on the converter for as long as the scope
    // lives. It is declared after state so that it ends first and the converter is not left with a
    // pointer to a dead state.
    TkxIterateStateScope scope(&conv, &state);
    std::vector<std::string> seen;
    auto name = [&](TkxDXFEntity* e) { return e == near ? std::string("near") : e == far ? "far" : e->GetEntName(); };
    WalkLayoutEntities(conv.GetModelLayout(), &conv, [&](TkxDXFEntity* e) {
      seen.push_back(name(e));
      // The result 1 lets the walk go on from the proxy to its children.
      return 1;
    }, [&](TkxDXFEntity* e) {
      seen.push_back("finish " + name(e));
      return 0;
    });
    EXPECT_EQ(seen, c.Seen);
  }
}

// A caller may set something up in the first callback and undo it in the finish callback, so the
// second one must run even when a child ends the walk early. The exception itself still has to
// reach the caller.
TEST(C9pProxy, FinishCallbackRunsWhenAChildThrows) {
  TkxDXFProxy proxy;
  TkxDXFLine* child = c9pLine(0, 0, 1, 1);
  proxy.AddEntity(child);
  std::vector<TkxDXFEntity*> finished;
  EXPECT_THROW(proxy.Iterate(nullptr, [&](TkxDXFEntity* e) -> int32_t {
    if (e == child) throw std::runtime_error("stop");
    return 1;
  }, [&](TkxDXFEntity* e) {
    finished.push_back(e);
    return 0;
  }), std::runtime_error);
  // The child threw during its visit and is not reported as finished; the proxy had been entered
  // and is.
  EXPECT_EQ(finished, std::vector<TkxDXFEntity*>{&proxy});
}

// The point total must stay below 16384: 16000 + 384 is refused and 16000 + 383 = 16383 is taken.
// Once the flat poly holds points, colour and weight must match as well; the present points use
// the defaults of c9pPolyline, colour 1 and weight 0.25.
TEST(C9pProxy, FlatPolyAppendLimits) {
  TkxDXFConverter conv;
  struct Case {
    std::string Name;
    int32_t Present;  // points already in the flat poly
    int32_t Added;
    int32_t Color;
    double Weight;
    bool Expected;
  } cases[] = {
      {"empty takes anything", 0, 5, 3, 0.7, true},
      {"16000 + 384 reaches the limit", 16000, 384, 1, 0.25, false},
      {"16000 + 383 stays below it", 16000, 383, 1, 0.25, true},
      {"other colour", 10, 2, 2, 0.25, false},
      {"other weight", 10, 2, 1, 0.3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxFlatPoly flat;
    if (c.Present > 0) {
      std::vector<TFPoint> pts(static_cast<std::size_t>(c.Present));
      for (int32_t i = 0; i < c.Present; ++i) pts[std::size_t(i)] = {double(i), 0, 0};
      // The polyline is a temporary that dies with this statement, so the flat poly has to copy
      // the points, the colour and the weight.
      flat.AppendPolyline(*c9pPolyline(conv, pts, false));
      ASSERT_EQ(flat.GetPointCount(), c.Present);
    }
    std::vector<TFPoint> more(static_cast<std::size_t>(c.Added), TFPoint{1, 1, 0});
    EXPECT_EQ(flat.CanAppend(*c9pPolyline(conv, more, false, c.Color, c.Weight)), c.Expected);
  }
}

TEST(C9pProxy, FlatPolyStoresPartsAndExpandsIntoLinesAndPolylines) {
  TkxDXFConverter conv;
  TkxDXFLayer* layer = conv.LayerByName("Umriss");
  TkxFlatPoly flat;
  EXPECT_EQ(flat.GetEntType(), ceFlatPoly);
  // Closed, so loading adds the first point once more and this part stores four points instead of
  // three.
  auto tri = c9pPolyline(conv, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, true, 5, 0.5);
  tri->SetLayer(layer);
  flat.AppendPolyline(*tri);
  flat.AppendPolyline(*c9pPolyline(conv, {{7, 7, 0}}, false, 5, 0.5));
  flat.AppendPolyline(*c9pPolyline(conv, {{1.25, 2, 0}, {-1, 8, 0}}, false, 5, 0.5));
  // The parts list holds the number of points of each polyline, while the points themselves lie
  // one after another: indices 0 to 3 are the triangle, 4 is the single point, and 5 and 6 are the
  // last polyline.
  ASSERT_EQ(flat.GetParts().GetCount(), 3);
  EXPECT_EQ(flat.GetParts().GetItem(0), 4);
  EXPECT_EQ(flat.GetParts().GetItem(1), 1);
  EXPECT_EQ(flat.GetParts().GetItem(2), 2);
  EXPECT_EQ(flat.GetPointCount(), 7);
  EXPECT_EQ(flat.GetPoint(3).X, 0);  // the closing point
  EXPECT_EQ(flat.GetPoint(5).X, 1.25);
  // An index past the end gives a zero point instead of reading beyond the list.
  EXPECT_EQ(flat.GetPoint(99).X, 0);
  EXPECT_EQ(flat.GetLayer(), layer);
  EXPECT_EQ(flat.GetLineWeight(), 0.5);
  TFRect box;
  flat.GetBox(box);
  // Both values come from the point (-1, 8) of the last part, so the box must have grown with each
  // append.
  EXPECT_EQ(box.Left, -1);
  EXPECT_EQ(box.Top, 8);
  // Flat entities keep no handle.
  flat.SetHandle(77);
  EXPECT_EQ(flat.GetHandle(), 0u);

  // Turns the parts back into ordinary entities: two points become a line, more become a polyline,
  // and each gets the colour, layer and weight of the flat poly.
  ASSERT_TRUE(flat.MakeDrawGroup(&conv));
  TkxDXFGroup* g = flat.GetDrawGroup();
  ASSERT_EQ(g->GetEntityCount(), 2);  // the one-point part gives nothing
  auto* poly = kx_cast<TkxDXFLWPolyline>(g->GetEntity(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->GetEntityCount(), 4);
  // The closing point is already stored as the fourth vertex; a set closed flag would add the
  // closing edge a second time.
  EXPECT_FALSE(poly->GetClosed());
  EXPECT_EQ(poly->GetColorCAD().Value, 5);
  EXPECT_EQ(poly->GetLayer(), layer);
  EXPECT_EQ(poly->GetLineWeight(), 0.5);
  auto* line = kx_cast<TkxDXFLine>(g->GetEntity(1));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Point.X, 1.25);
  EXPECT_EQ(line->Point1.Y, 8);
  EXPECT_EQ(line->GetLineWeight(), 0.5);

  // A copy takes the geometry and the weight.
  TkxFlatPoly copy;
  copy.AssignEntity(&flat);
  EXPECT_EQ(copy.GetPointCount(), 7);
  EXPECT_EQ(copy.GetParts().GetItem(2), 2);
  EXPECT_EQ(copy.GetLineWeight(), 0.5);
}

TEST(C9pProxy, FlatHatchStoresLoopsAndExpandsIntoSolidMPolygons) {
  TkxDXFConverter conv;
  TkxCADPolyPolygon square;
  square.SetColorCAD(MakeColorCAD(1, 0x00FF00));
  auto* l = square.AddPolygon();
  for (TF2DPoint p : {TF2DPoint{0, 0}, TF2DPoint{2, 0}, TF2DPoint{2, 2}, TF2DPoint{0, 2}}) l->Add(p);
  square.AddPolygon();  // empty
  conv.Loads(&square);  // closes the loop: 5 points
  TkxFlatHatch flat;
  EXPECT_TRUE(flat.CanAppend(square));
  flat.AppendPolygon(square);
  // The empty loop leaves no entry: the record says one loop although the polygon has two, and
  // both fives stand for the five points of the square.
  ASSERT_EQ(flat.GetParts().GetCount(), 3);
  EXPECT_EQ(flat.GetParts().GetItem(0), 1);
  EXPECT_EQ(flat.GetParts().GetItem(1), 5);
  EXPECT_EQ(flat.GetParts().GetItem(2), 5);
  EXPECT_EQ(flat.GetColorRGB(), 0x00FF00);

  TkxCADPolyPolygon red;
  red.SetColorCAD(MakeColorCAD(1, 0x0000FF));
  red.AddPolygon()->Add({1, 1});
  EXPECT_FALSE(flat.CanAppend(red));
  TkxFlatHatch fresh;
  EXPECT_TRUE(fresh.CanAppend(red));  // an empty flat hatch takes any colour
  // Part items stay within 4096.
  TkxCADPolyPolygon many;
  many.SetColorCAD(MakeColorCAD(1, 0x00FF00));
  // The loops are empty and still count towards the limit. The flat hatch has 3 items, so 4093
  // loops make 4096 and fit, while one more makes 4097 and does not.
  for (int32_t i = 0; i < 4093; ++i) many.AddPolygon();
  EXPECT_TRUE(flat.CanAppend(many));  // 3 + 4093 items stay below 4097
  many.AddPolygon();
  EXPECT_FALSE(flat.CanAppend(many));

  // A polygon without points leaves no record that would end the list.
  TkxCADPolyPolygon nothing;
  nothing.SetColorCAD(MakeColorCAD(1, 0x00FF00));
  nothing.AddPolygon();
  flat.AppendPolygon(nothing);
  EXPECT_EQ(flat.GetParts().GetCount(), 3);
  // This polygon is not passed to Loads, so its three points are stored without a closing one. It
  // becomes the second record and thus the second entity of the draw group.
  TkxCADPolyPolygon dot;
  dot.SetColorCAD(MakeColorCAD(1, 0x00FF00));
  auto* d = dot.AddPolygon();
  for (TF2DPoint p : {TF2DPoint{5, 5}, TF2DPoint{6, 5}, TF2DPoint{6, 6}}) d->Add(p);
  flat.AppendPolygon(dot);

  ASSERT_TRUE(flat.MakeDrawGroup(&conv));
  ASSERT_EQ(flat.GetDrawGroup()->GetEntityCount(), 2);
  auto* m = kx_cast<TkxCADMPolygon>(flat.GetDrawGroup()->GetEntity(0));
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->GetSolidFill());
  EXPECT_EQ(ColorCADToInt(m->GetFillColor()), 0x00FF00);
  ASSERT_EQ(m->GetBoundaryCount(), 1);
  auto* path = m->GetLastBoundary();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Flags, 1);
  // Five stored points give five edges, the last one from the repeated first point back to the
  // first point, with no length.
  ASSERT_EQ(path->GetCount(), 5);
  EXPECT_EQ(path->GetCurve(1)->GetStartPoint().X, 2);
  EXPECT_EQ(path->GetCurve(4)->GetEndPoint().X, 0);  // closing edge back to the first point
  TFRect box;
  m->GetBox(box);
  EXPECT_EQ(box.Right, 2);
  EXPECT_EQ(box.Top, 2);
}

// The part list is what steers the expansion, so a count in it must be checked against the points
// that are really there.
TEST(C9pProxy, FlatHatchWithDamagedPartsExpandsNoFurtherThanItsPoints) {
  TkxDXFConverter conv;
  TkxFlatHatch flat;
  TkxCADPolyPolygon square;
  auto* l = square.AddPolygon();
  for (TF2DPoint p : {TF2DPoint{0, 0}, TF2DPoint{2, 0}, TF2DPoint{2, 2}}) l->Add(p);
  flat.AppendPolygon(square);
  // A copy whose part list claims more than there is.
  TkxFlatHatch damaged;
  damaged.AssignEntity(&flat);
  // The object itself is not const, so writing through the cast is defined. The two items start a
  // second record of one loop with a million points, of which none exist; only the first record
  // may become an entity.
  const_cast<TkxIntegerList&>(damaged.GetParts()).Add(1);
  const_cast<TkxIntegerList&>(damaged.GetParts()).Add(1000000);
  ASSERT_TRUE(damaged.MakeDrawGroup(&conv));
  EXPECT_EQ(damaged.GetDrawGroup()->GetEntityCount(), 1);
}

// Counts its draws and sets one pixel, which needs a bitmap that the frame has already given a
// size.
struct C9pFakeOle : TkxOleObject {
  bool Extent = true;
  int32_t W = 2540, H = 1270;
  int32_t Draws = 0;
  bool GetExtent(uint32_t, int32_t& Width, int32_t& Height) const override {
    Width = W;
    Height = H;
    return Extent;
  }
  bool Draw(uint32_t, kv::platform::Image& Target) override {
    ++Draws;
    Target.setPixel(0, 0, 0);
    return true;
  }
};

TEST(C9pProxy, OleFrameKeepsItsDataAndDrawsOnlyWithAnObject) {
  TkxDXFConverter conv;
  TkxDXFOle2Frame frame;
  EXPECT_EQ(frame.GetEntType(), ceOle2Frame);
  EXPECT_EQ(frame.ObjectType, TkxDXFOle2Frame::otEmbedded);
  EXPECT_EQ(frame.DrawAspect, 1);
  frame.SetPoint({1, 5, 0});
  frame.SetPoint1({4, 2, 0});
  // The length is given so that the string takes exactly these eight bytes; they are all that
  // HasCompoundSignature gets to see here.
  frame.OleData = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  frame.ObjectType = TkxDXFOle2Frame::otStatic;
  conv.Loads(&frame);
  EXPECT_TRUE(frame.HasCompoundSignature());
  EXPECT_FALSE(frame.HasOleObject());  // no OLE services here
  TFRect box;
  frame.GetBox(box);
  EXPECT_EQ(box.Left, 1);
  EXPECT_EQ(box.Right, 4);
  EXPECT_EQ(box.Bottom, 2);
  EXPECT_EQ(box.Top, 5);
  kv::platform::Image bitmap;
  // Without an object the call reports failure and leaves the bitmap as empty as it was.
  EXPECT_FALSE(frame.DrawToBitmap(100, 50, bitmap, 100, 50));
  EXPECT_TRUE(bitmap.empty());

  auto ole = std::make_unique<C9pFakeOle>();
  // The frame takes the object over, so this pointer serves for reading the counter and is valid
  // until the frame is loaded again below.
  C9pFakeOle* raw = ole.get();
  frame.AttachOleObject(std::move(ole));
  ASSERT_TRUE(frame.DrawToBitmap(100, 50, bitmap, 100, 50));
  EXPECT_EQ(raw->Draws, 1);
  // The size follows the extent of the object and not the 100 x 50 passed in: 2540 hundredths of a
  // millimetre are 96 pixels, 1270 are 48.
  EXPECT_EQ(bitmap.width(), 96);  // 25.4 mm at 96 pixels per inch
  EXPECT_EQ(bitmap.height(), 48);

  // A copy has the data but no object until it is loaded again.
  TkxDXFOle2Frame copy;
  copy.AssignEntity(&frame);
  EXPECT_EQ(copy.OleData, frame.OleData);
  EXPECT_EQ(copy.ObjectType, TkxDXFOle2Frame::otStatic);
  EXPECT_EQ(copy.GetPoint1().X, 4);
  EXPECT_FALSE(copy.HasOleObject());
  // Loading releases the object it had.
  frame.Loaded(&conv);
  EXPECT_FALSE(frame.HasOleObject());

  TkxDXFOle2Frame empty;
  conv.Loads(&empty);
  EXPECT_FALSE(empty.HasCompoundSignature());
}

// The extent of the object is used if it is reasonable: 300 x 200 is taken as it is, 5000 x 5000
// is refused in favour of the device size 640 x 480.
TEST(C9pProxy, OleBitmapSizes) {
  struct Case {
    std::string Name;
    bool Extent;
    int32_t EW, EH;
    double A, B;
    int32_t W, H;
  } cases[] = {
      {"own extent", true, 300, 200, 10, 10, 300, 200},
      {"extent too large: device rectangle", true, 5000, 5000, 10, 10, 640, 480},
      {"no extent", false, 0, 0, 640, 480, 640, 480},
      {"huge and wide", false, 0, 0, 8000, 4000, 2048, 4096},
      {"huge and tall", false, 0, 0, 4000, 8000, 4096, 2048},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    int32_t w = 0, h = 0;
    TkxDXFOle2Frame::BitmapSize(640, 480, c.A, c.B, c.Extent, c.EW, c.EH, w, h);
    EXPECT_EQ(w, c.W);
    EXPECT_EQ(h, c.H);
  }
}

// The data of an OLE frame or a proxy's graphics comes a line at a time:
// the buffer grows by a part of its size, so that a document of thousands
// of lines moves a few dozen times, not once a line, and never past the
// limit of what is taken.
TEST(C9pProxy, EmbeddedDataGrowsGeometricallyLineByLineUpToItsLimit) {
  const std::string zeile(254, '7');  // 127 bytes of 0x77
  // A line is taken whole or not at all. With a limit of 1000, seven lines make 889 bytes and the
  // eighth would make 1016, so it is dropped. In the last case 50 lines reach the limit exactly,
  // which is still allowed.
  const struct {
    std::size_t grenze;
    std::size_t zeilen;
    std::size_t bytes;  // taken in all
  } faelle[] = {{SIZE_MAX, 20000, 20000 * 127}, {1000, 100, 7 * 127}, {127 * 50, 100, 50 * 127}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.grenze);
    std::vector<uint8_t> bytes;
    int umzuege = 0;
    const uint8_t* vorher = nullptr;
    for (std::size_t i = 0; i < f.zeilen; ++i) {
      AppendDXFHexBytes(zeile, bytes, f.grenze);
      // A changed address means that the buffer has moved; the first allocation counts too, since
      // the address before it is null. Both assignments hang on the if through the comma.
      if (bytes.data() != vorher) ++umzuege, vorher = bytes.data();
    }
    EXPECT_EQ(bytes.size(), f.bytes);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), uint8_t(0x77)), std::ptrdiff_t(f.bytes));
    // Growth has to be held at the limit as well: plain doubling from 127 would go over 254 and
    // 508 to 1016 and pass the limit of 1000.
    EXPECT_LE(bytes.capacity(), f.grenze);
    // Growing by half each time takes about 25 steps from one line to 20000 lines, and doubling
    // about 15. Growing to the exact size could move the buffer up to 20000 times.
    EXPECT_LE(umzuege, 40);
  }
}

}  // namespace c9p_proxy
