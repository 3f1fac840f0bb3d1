/*
 * Checks the drawing state behind a PDF device context: a table of object handles, a stack of
 * saved levels, the coordinate transform and the font matrix. A test usually sets state through
 * the context, then reads it back from the current level, from the stack's shared fields or from
 * the object a handle names. The matrix M is current only after UpdateTransform, which also clears
 * the level's StateChanged mark, so tests call it before reading M or before checking that a call
 * changed nothing. A small subclass records the calls the context makes to its overridable hooks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "pdf/device/geraetekontext.h"

using namespace kv::pdf;

namespace {

// Records the hooks the content device would get.
struct Probe : TKPDeviceContext {
  int fontSelected = 0;
  // Each row holds the hook's arguments in the order Count, Left, Top, Right, Bottom, Mode. The
  // last pointer is dropped, so no test can check it.
  std::vector<std::vector<int32_t>> clips;
  int pathsOpen = 0;
  void FontSelected() override { ++fontSelected; }
  void SetClipRects(int32_t Count, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                    int32_t Mode, const void*) override {
    clips.push_back({Count, Left, Top, Right, Bottom, Mode});
  }
  // The decrement happens on the failing call too, so the counter ends at -1 once a caller has
  // seen false.
  bool EndPath() override { return pathsOpen-- > 0; }
};

// Where a logical point lands on the PDF page: x written unchanged and y
// flipped, under the content stream's matrix (content divisor 1).
std::pair<double, double> pagePoint(TKPDeviceContext& d, double x, double y) {
  // Must come first: the setters leave M stale, and the update also sets PageFlipOffset and
  // VerticalOrigin, which belong to the flipping of y.
  d.Stack.UpdateTransform();
  const TKPMatrix& M = d.Stack.M;
  const double fy = d.FlipYFloat(y);
  // The flipped y runs against the logical y, so the off-diagonal factors change sign and dy is
  // subtracted below. PageOriginX is not part of M and has to be added separately.
  const double a = M.m11, b = -M.m12, c = -M.m21, e = M.m22;
  return {a * x + c * fy + d.Stack.PageOriginX + M.dx, b * x + e * fy - M.dy};
}

// Copies at most 16 units and stops at a zero, so a longer name fills the field without a
// terminator. Fields not set here keep the defaults of TKPLogFont.
TKPLogFont font(int32_t escapement, const char16_t* face) {
  TKPLogFont f;
  f.lfHeight = -12;
  f.lfEscapement = escapement;
  for (int i = 0; i < 16 && face[i]; ++i) f.lfFaceName[i] = face[i];
  return f;
}

}  // namespace

TEST(Geraetekontext, StockObjects) {
  TKPGenericDeviceObjects t;
  EXPECT_EQ(t.StockCount(), 11);
  struct Case {
    int number;
    uint8_t kind;
    TColor color;
    uint8_t style;
  } cases[] = {{0, gdiBrush, 0xFFFFFF, 0}, {1, gdiBrush, 0xC0C0C0, 0}, {2, gdiBrush, 0x808080, 0},
               {3, gdiBrush, 0x808080, 0}, {4, gdiBrush, 0x000000, 0}, {5, gdiBrush, 0xFFFFFF, 1},
               {6, gdiPen, 0xFFFFFF, 0},   {7, gdiPen, 0x000000, 0},   {8, gdiPen, 0xFFFFFF, 5}};
  for (const auto& c : cases) {
    auto* o = t.GetObject(t.StockObject(c.number));
    ASSERT_NE(o, nullptr) << c.number;
    // The kind has to be asserted before the static_cast below, which would be undefined on an
    // object of another type.
    ASSERT_EQ(o->Kind, c.kind) << c.number;
    if (c.kind == gdiBrush) {
      auto* b = static_cast<TKPDvBrush*>(o);
      EXPECT_EQ(b->Color, c.color) << c.number;
      EXPECT_EQ(b->Style, c.style) << c.number;
    } else {
      auto* p = static_cast<TKPDvPen*>(o);
      EXPECT_EQ(p->Color, c.color) << c.number;
      EXPECT_EQ(p->Style, c.style) << c.number;
      EXPECT_EQ(p->Width, 1);
    }
  }
  // dynamic_cast gives null for a missing object as well as for one of another type, so one
  // assertion covers both.
  for (int n : {9, 10, 11, 12, 13, 15, 16}) {
    auto* f = dynamic_cast<TKPDvFont*>(t.GetObject(t.StockObject(n)));
    ASSERT_NE(f, nullptr) << n;
    EXPECT_EQ(f->FaceName, "Arial");
    EXPECT_EQ(f->LogFont.lfHeight, -10);
  }
  // Handle 0 means "nothing". It is the answer for numbers outside the range and also for 14 and
  // 17, which lie between or next to numbers that do have an object.
  for (int n : {14, 17, 18, -1}) EXPECT_EQ(t.StockObject(n), 0) << n;
  // Handle 0 still names a real entry of kind gdiNone that can be dereferenced. Only handles
  // outside 0 to Count() - 1 give null here.
  EXPECT_EQ(t.GetObject(0)->Kind, gdiNone);
  EXPECT_EQ(t.GetObject(-1), nullptr);
  EXPECT_EQ(t.GetObject(t.Count()), nullptr);

  EXPECT_EQ(t.GetObject(t.StockObject(2))->Describe(), "TKPDvBrush[3] style:0 hatch:0 color:clGray");
  EXPECT_EQ(t.GetObject(t.StockObject(7))->Describe(), "TKPDvPen[8] style:0 color:clBlack width:1");
  EXPECT_EQ(t.GetObject(t.StockObject(9))->Describe(), "TKPDvFont[10] Arial height:-10");
  EXPECT_THROW(t.NewObject(5), std::logic_error);
  // EXPECT_THROW compares only the type of the exception, so the message is checked separately
  // with another unknown kind.
  try {
    t.NewObject(9);
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Object was not created");
  }
}

// SelectObject returns the handle of the same kind that was selected before. A result of 0 can
// mean that there was none or that the handle was refused, which is why the level's PenHandle is
// checked at the end.
TEST(Geraetekontext, StockSelectionAndNothingHandles) {
  Probe d;
  const int32_t pen = d.Objects.StockObject(8);
  EXPECT_EQ(d.SelectObject(pen), 0);
  EXPECT_EQ(d.Stack.Current().PenStyle, 5);
  for (int n : {14, 17}) EXPECT_EQ(d.SelectObject(d.Objects.StockObject(n)), 0);
  EXPECT_EQ(d.SelectObject(-3), 0);
  EXPECT_EQ(d.SelectObject(99999), 0);
  EXPECT_EQ(d.Stack.Current().PenHandle, pen);  // unchanged by the nothing handles
}

TEST(Geraetekontext, PensBrushesFonts) {
  Probe d;
  // The line style survives only without higher bits: 2 stays 2, but 0x1202 gives style 0 with cap
  // 2 and join 2. Cap bits 0x300 give 1, the same as 0x100, while 0x200 gives 2.
  struct PenCase {
    uint32_t style;
    uint8_t outStyle;
    int32_t cap, join;
  } pens[] = {{0, 0, 0, 0},          {2, 2, 0, 0},          {6, 6, 0, 0},
              {7, 0, 0, 0},          {0x101, 0, 1, 0},      {0x1202, 0, 2, 2},
              {0x2300, 0, 1, 1},     {0x10000 | 0x3, 0, 0, 0}};
  for (const auto& c : pens) {
    auto* p = static_cast<TKPDvPen*>(d.Objects.GetObject(d.CreatePen(c.style, 3, 0x123456)));
    EXPECT_EQ(p->Style, c.outStyle) << std::hex << c.style;
    EXPECT_EQ(p->EndCap, c.cap) << std::hex << c.style;
    EXPECT_EQ(p->Join, c.join) << std::hex << c.style;
    EXPECT_EQ(p->Width, 3);
  }

  auto brush = [&](int32_t h) { return static_cast<TKPDvBrush*>(d.Objects.GetObject(h)); };
  // Style 4 is not stored as passed: it becomes style 2 with hatch 2, whatever the hatch argument
  // of 0 said. Style 4 in the table comes from CreatePatternBrush.
  auto* b = brush(d.CreateBrush(4, 0xFF, 0));
  EXPECT_EQ(b->Style, 2);
  EXPECT_EQ(b->Hatch, 2u);
  b = brush(d.CreateBrush(2, 0xFF, 3));
  EXPECT_EQ(b->Style, 2);
  // The switch acts when the brush is created. Style, hatch and colour all become 0, so the 0xFF
  // passed in is lost. Pattern brushes keep their values while it is on.
  d.HatchBrushIsSolid = true;
  b = brush(d.CreateBrush(2, 0xFF, 3));
  EXPECT_EQ(b->Style, 0);
  EXPECT_EQ(b->Hatch, 0u);
  EXPECT_EQ(b->Color, 0u);
  b = brush(d.CreatePatternBrush(7, 0xABCDEF));
  EXPECT_EQ(b->Style, 4);
  EXPECT_EQ(b->Hatch, 7u);

  // Escapements are tenths of a degree and are brought into 0 to 3599 on creation: -900 + 3600 =
  // 2700, and 7300 - 2 * 3600 = 100. A full turn in either direction becomes 0.
  struct FontCase {
    int32_t in, out;
  } esc[] = {{-900, 2700}, {3600, 0}, {7300, 100}, {450, 450}, {-7200, 0}};
  for (const auto& c : esc) {
    auto* f = static_cast<TKPDvFont*>(d.Objects.GetObject(d.CreateFont(font(c.in, u"Arial"))));
    EXPECT_EQ(f->LogFont.lfEscapement, c.out) << c.in;
  }
  // Face name from the low bytes, up to the first 0, never past the field.
  auto* f = static_cast<TKPDvFont*>(d.Objects.GetObject(d.CreateFont(font(0, u"\u0154imes"))));
  // U+0154 keeps only its low byte 0x54, which is the letter T.
  EXPECT_EQ(f->FaceName, "Times");
  f = static_cast<TKPDvFont*>(d.Objects.GetObject(d.CreateFont(font(0, u"ABCDEFGHIJKLMNOPQRST"))));
  // P is the 16th letter. The field is full and holds no zero, so reading has to stop at its
  // length.
  EXPECT_EQ(f->FaceName, "ABCDEFGHIJKLMNOP");
}

TEST(Geraetekontext, SelectObjectCopiesIntoLevel) {
  Probe d;
  const int32_t pen1 = d.CreatePen(1, 4, 0x0000FF);
  const int32_t pen2 = d.CreatePen(0, 2, 0x00FF00);
  d.OpenPolyline = true;
  EXPECT_EQ(d.SelectObject(pen1), 0);
  EXPECT_EQ(d.SelectObject(pen2), pen1);
  // A reference into the current level, so the selections below show through it without fetching
  // it again.
  auto& v = d.Stack.Current();
  EXPECT_EQ(v.PenWidth, 2);
  EXPECT_EQ(v.PenColor, 0x00FF00u);
  // Selecting a pen clears the OpenPolyline flag that was set by hand above and raises
  // WriterPenChanged.
  EXPECT_FALSE(d.OpenPolyline);
  EXPECT_TRUE(d.WriterPenChanged);

  const int32_t br = d.CreateBrush(2, 0x112233, 5);
  EXPECT_EQ(d.SelectObject(br), 0);
  EXPECT_EQ(v.BrushStyle, 2);
  EXPECT_EQ(v.BrushHatch, 5u);
  EXPECT_EQ(v.PenHandle, pen2);  // other kinds stay

  const int32_t empty = d.CreateFont(font(900, u""));
  // The flag is lowered by hand before each selection so that each one shows its own effect. The
  // first font with escapement 900 raises it; Courier, also at 900, does not, although the face
  // changes.
  d.TextStateDirty = false;
  EXPECT_EQ(d.SelectObject(empty), 0);
  EXPECT_EQ(v.FaceName, "Arial");
  EXPECT_EQ(v.Font.lfEscapement, 900);
  EXPECT_EQ(v.Font.lfHeight, -12);
  EXPECT_TRUE(d.TextStateDirty);
  EXPECT_EQ(d.fontSelected, 1);
  const int32_t courier = d.CreateFont(font(900, u"Courier"));
  d.TextStateDirty = false;
  EXPECT_EQ(d.SelectObject(courier), empty);
  EXPECT_EQ(v.FaceName, "Courier");
  EXPECT_FALSE(d.TextStateDirty);  // same escapement

  const uint32_t entries[] = {1, 2, 3};
  const int32_t pal = d.CreatePalette(3, entries);
  EXPECT_EQ(static_cast<TKPDvPalette*>(d.Objects.GetObject(pal))->Entries.size(), 3u);
  EXPECT_EQ(d.SelectPalette(br), 0);  // not a palette: nothing changes
  EXPECT_EQ(v.PaletteHandle, 0);
  EXPECT_EQ(d.SelectPalette(pal), 0);
  // Selecting the palette already in use still returns its handle, not 0.
  EXPECT_EQ(d.SelectPalette(pal), pal);
}

TEST(Geraetekontext, DeleteAndClearObjects) {
  TKPGenericDeviceObjects t;
  // Stock handles fill 0 to StockCount() - 1 and cannot be deleted; user handles start right after
  // them.
  for (int32_t h = 0; h < t.StockCount(); ++h) EXPECT_FALSE(t.DeleteObject(h)) << h;
  const int32_t a = t.NewObject(gdiPen);
  const int32_t b = t.NewObject(gdiBrush);
  EXPECT_EQ(a, t.StockCount());
  EXPECT_TRUE(t.DeleteObject(a));
  EXPECT_FALSE(t.DeleteObject(a));  // twice
  EXPECT_EQ(t.GetObject(a), nullptr);
  const int32_t c = t.NewObject(gdiFont);
  // A freed handle is reused before the table grows, so a handle kept after deletion may name an
  // object of another kind: this one was a pen and is now a font.
  EXPECT_EQ(c, a);  // freed handle taken again
  EXPECT_EQ(t.GetObject(c)->Kind, gdiFont);
  // Serials follow the order of creation, not the handles: c was made right after b, yet has the
  // lower handle.
  EXPECT_EQ(t.GetObject(b)->Serial, t.GetObject(c)->Serial - 1);
  // Clearing also forgets the reuse of single handles: numbering starts again at StockCount(), and
  // the stock objects stay.
  t.ClearUserObjects();
  EXPECT_EQ(t.Count(), t.StockCount());
  EXPECT_EQ(t.NewObject(gdiPen), t.StockCount());
  EXPECT_EQ(t.GetObject(t.StockObject(0))->Kind, gdiBrush);
}

TEST(Geraetekontext, SaveAndRestoreLevels) {
  Probe d;
  d.SetTextColor(0x11);
  d.Stack.Current().TraitsValid = 1;
  // SaveDC returns the new depth, so the first save on a fresh context gives 2.
  EXPECT_EQ(d.SaveDC(), 2);
  // The test sets SaveCount by hand to match its saves; RestoreDC then lowers it.
  d.SaveCount = 1;
  EXPECT_EQ(d.Stack.Current().TextColor, 0x11u);  // copied
  // Unlike the colour, this validity mark is not inherited by the new level.
  EXPECT_EQ(d.Stack.Current().TraitsValid, 0);
  d.SetTextColor(0x22);
  d.SetMapMode(2);
  EXPECT_EQ(d.SaveDC(), 3);
  d.SaveCount = 2;
  d.SetTextColor(0x33);

  // Drops two levels, from depth 3 to 1. AxisUp belongs to the stack and not to a level, so the
  // restored mapping mode has to be applied again, or the upward axis of mode 2 would stay in
  // force.
  d.RestoreDC(-2);
  EXPECT_EQ(d.Stack.Depth(), 1);
  EXPECT_EQ(d.SaveCount, 0);
  EXPECT_EQ(d.Stack.Current().TextColor, 0x11u);
  EXPECT_EQ(d.Stack.Current().MapMode, 1);
  EXPECT_FALSE(d.Stack.AxisUp);

  // A positive count restores nothing but applies the mapping mode again.
  d.SetMapMode(3);
  d.Stack.UpdateTransform();
  d.TransformDirty = d.TextStateDirty = false;
  d.RestoreDC(2);
  EXPECT_EQ(d.Stack.Depth(), 1);
  EXPECT_EQ(d.Stack.Current().MapMode, 3);
  EXPECT_TRUE(d.Stack.AxisUp);
  EXPECT_EQ(d.Stack.Current().StateChanged, 1);
  EXPECT_TRUE(d.TransformDirty && d.TextStateDirty);

  // More restores than saves keep the state in use.
  d.SetTextColor(0x44);
  d.SaveDC();
  d.SaveCount = 1;
  d.RestoreDC(-5);
  EXPECT_EQ(d.Stack.Depth(), 1);
  EXPECT_EQ(d.SaveCount, 0);
  EXPECT_EQ(d.Stack.Current().TextColor, 0x44u);
  // With nothing saved, SaveCount has to stay at 0 and not fall to -1.
  d.RestoreDC(-1);
  EXPECT_EQ(d.Stack.Current().TextColor, 0x44u);
  EXPECT_EQ(d.SaveCount, 0);
}

TEST(Geraetekontext, DeepNestingIsBounded) {
  Probe d;
  int32_t last = 0;
  // The stack starts at depth 1, so MaxDepth - 1 saves succeed. The other 1001 return 0 and add no
  // level.
  for (int i = 0; i < TKPDCStack::MaxDepth + 1000; ++i) last = d.SaveDC();
  EXPECT_EQ(last, 0);
  EXPECT_EQ(d.Stack.Depth(), TKPDCStack::MaxDepth);
  // INT32_MIN has no positive counterpart in 32 bits, so a plain negation of the count would
  // overflow. The bottom level has to survive any count.
  d.RestoreDC(INT32_MIN);
  EXPECT_EQ(d.Stack.Depth(), 1);
  EXPECT_EQ(d.SaveDC(), 2);
}

TEST(Geraetekontext, StackClearAndPop) {
  TKPDCStack s;
  s.Current().Clockwise = 1;
  s.Push();
  s.Push();
  s.B = TKPMatrix{2, 0, 0, 2, 0, 0};
  s.AxisUp = true;
  // The level that comes back is marked changed, because M still belongs to the level just
  // dropped.
  s.Pop(1);
  EXPECT_EQ(s.Depth(), 2);
  EXPECT_EQ(s.Current().StateChanged, 1);
  // Clearing resets the contents of the bottom level, here Clockwise, as well as the stack's
  // shared B and AxisUp.
  s.Clear();
  EXPECT_EQ(s.Depth(), 1);
  EXPECT_EQ(s.B, TKPMatrix{});
  EXPECT_FALSE(s.AxisUp);
  EXPECT_EQ(s.LogResX, 96);
  EXPECT_EQ(s.Current().Clockwise, 0);
  EXPECT_EQ(s.Current().FaceName, "Arial");
  EXPECT_EQ(s.Current().Font.lfHeight, 10);
  EXPECT_FLOAT_EQ(s.Current().MiterLimit, 10.0f);
  EXPECT_EQ(s.Current().BkColor, 0xFFFFFFu);
}

TEST(Geraetekontext, MappingModes) {
  Probe d;
  d.Stack.DevResX = 300;
  d.Stack.DevResY = 200;
  // res is in logical units per inch, and B scales them to points, for example 72 / 254 in mode 2.
  // Mode 1 takes the device resolution instead, so its 0 is unused. LogRes and B are right
  // straight after SetMapMode, without an update.
  struct Case {
    int32_t mode, res;
    bool up;
  } cases[] = {{2, 254, true}, {3, 2540, true}, {4, 100, true}, {5, 1000, true},
               {6, 1440, true}, {7, 1440, false}, {8, 1440, false}, {1, 0, false}};
  int32_t prev = 1;
  for (const auto& c : cases) {
    EXPECT_EQ(d.SetMapMode(c.mode), prev);
    prev = c.mode;
    const int32_t rx = c.mode == 1 ? 300 : c.res, ry = c.mode == 1 ? 200 : c.res;
    EXPECT_EQ(d.Stack.LogResX, rx) << c.mode;
    EXPECT_EQ(d.Stack.LogResY, ry) << c.mode;
    EXPECT_EQ(d.Stack.AxisUp, c.up) << c.mode;
    EXPECT_FLOAT_EQ(d.Stack.B.m11, 72.0f / rx) << c.mode;
    EXPECT_FLOAT_EQ(d.Stack.B.m22, 72.0f / ry) << c.mode;
  }
  d.Stack.UpdateTransform();
  EXPECT_EQ(d.SetMapMode(1), 1);  // same mode: nothing changes
  EXPECT_EQ(d.Stack.Current().StateChanged, 0);
}

TEST(Geraetekontext, WindowAndViewportScaling) {
  // a and b are window extent divided by viewport extent: 1000 / 100 = 10 and 500 / 100 = 5. Mode
  // 7 uses the larger for both axes. A zero extent gives factor 1, and so does the pair flagged as
  // reduced, although its plain quotients are about 10.
  struct Case {
    int32_t mode, wx, wy, vx, vy;
    double a, b;
    bool reduced;
  } cases[] = {
      {7, 1000, 500, 100, 100, 10, 10, false},
      {8, 1000, 500, 100, 100, 10, 5, false},
      {8, 33600, 47504, 3360, 4750, 1, 1, true},
      {7, 33600, 47503, 3360, 4750, 47503 / 4750.0, 47503 / 4750.0, false},  // isotropic: the larger
      {8, 0, 500, 100, 0, 1, 1, false},
      {1, 1000, 500, 100, 100, 1, 1, false},  // extents count only in modes 7 and 8
  };
  for (const auto& c : cases) {
    Probe d;
    d.Stack.SetResolution(96, 96);
    d.SetMapMode(c.mode);
    d.SetWindowExt(c.wx, c.wy);
    d.SetViewportExt(c.vx, c.vy);
    d.Stack.UpdateTransform();
    EXPECT_NEAR(d.Stack.M.m11, d.Stack.B.m11 / c.a, 1e-6) << c.wx << "x" << c.wy;
    EXPECT_NEAR(d.Stack.M.m22, d.Stack.B.m22 / (c.mode == 7 ? c.a : c.b), 1e-6) << c.wx;
    EXPECT_EQ(d.Stack.ReducedWindow, c.reduced) << c.wx;
  }
}

TEST(Geraetekontext, LogicalPointsLandOnThePage) {
  Probe d;
  d.Stack.SetResolution(96, 96);
  d.Stack.PageHeight = 842;
  d.Stack.PageOriginX = 5;
  d.SetWindowOrg(10, 20);
  d.SetViewportOrg(96, 0);
  // 96 device units at 96 per inch are 72 points, and PageOriginX adds 5.
  auto p = pagePoint(d, 10, 20);  // window origin at the viewport origin: 1 inch right, top
  EXPECT_NEAR(p.first, 72 + 5, 1e-3);
  EXPECT_NEAR(p.second, 842, 1e-3);
  p = pagePoint(d, 10 + 96, 20 + 96);
  EXPECT_NEAR(p.first, 144 + 5, 1e-3);
  EXPECT_NEAR(p.second, 842 - 72, 1e-3);
  // Either PageFlipOffset or VerticalOrigin carries the page height and the other is 0; with both
  // set, the height would count twice.
  EXPECT_EQ(d.PageFlipOffset, 842);
  EXPECT_EQ(d.VerticalOrigin, 0);

  // Metric mode: the y axis points up.
  d.SetWindowOrg(0, 0);
  d.SetViewportOrg(0, 0);
  d.SetMapMode(2);  // 0.1 mm
  // 254 units make one inch, so -254 lies 72 points below the top edge.
  p = pagePoint(d, 254, -254);
  EXPECT_NEAR(p.first, 72 + 5, 1e-3);
  EXPECT_NEAR(p.second, 842 - 72, 1e-3);

  // In a form the vertical origin takes the page height instead.
  Probe f;
  f.Stack.SetResolution(72, 72);
  f.Stack.PageHeight = 100;
  f.InForm = true;
  f.Stack.UpdateTransform();
  EXPECT_EQ(f.VerticalOrigin, 100);
  EXPECT_EQ(f.PageFlipOffset, 0);
  EXPECT_FLOAT_EQ(f.Stack.M.dy, 0);
}

TEST(Geraetekontext, WorldTransform) {
  Probe d;
  d.Stack.SetResolution(72, 72);
  d.Stack.PageHeight = 800;
  d.SetWorldTransform(2, 0, 0, 2, 100, 40);
  d.Stack.UpdateTransform();
  EXPECT_FLOAT_EQ(d.Stack.M.m11, 2);
  EXPECT_FLOAT_EQ(d.Stack.M.dx, 100);
  // The page height is folded into dy: 40 - 800 = -760. For the point below, y = 10 is flipped to
  // -10, and 2 * -10 + 760 = 740, which is 800 - 60.
  EXPECT_FLOAT_EQ(d.Stack.M.dy, 40 - 800);
  auto p = pagePoint(d, 10, 10);
  EXPECT_NEAR(p.first, 120, 1e-3);
  EXPECT_NEAR(p.second, 800 - 60, 1e-3);

  // Offsets of 496000 or more after the content divisor are refused.
  struct Case {
    int32_t divisor;
    float dx, dy;
    bool taken;
  } cases[] = {{1, 496000, 0, false}, {1, 0, -496000, false}, {1, 495999, 0, true},
               {10, 4959000, 0, true}, {10, 4960000, 0, false}, {1, NAN, 0, false}};
  for (const auto& c : cases) {
    Probe e;
    e.ContentDivisor = c.divisor;
    e.SetWorldTransform(1, 0, 0, 1, c.dx, c.dy);
    EXPECT_EQ(e.Stack.Current().WorldInUse, c.taken) << c.dx << " / " << c.divisor;
  }
  // Factors that are no numbers are refused as well, by both ways of setting them.
  for (float bad : {float(NAN), float(INFINITY)}) {
    Probe e;
    e.SetWorldTransform(bad, 0, 0, 1, 0, 0);
    EXPECT_EQ(e.Stack.Current().WorldInUse, 0);
    e.ModifyWorldTransform(TKPMatrix{1, bad, 0, 1, 0, 0}, 2);
    EXPECT_EQ(e.Stack.Current().WorldInUse, 0);
  }
  // A matrix that maps far outside 32 bits gives the nearest representable units.
  Probe w;
  w.SetWorldTransform(1e-4f, 0, 0, 1e-4f, 0, 0);
  w.Stack.UpdateTransform();
  // Dividing 2000000000 by 0.0001 gives about 2e13. Converting such a value straight to a 32-bit
  // integer is undefined, so it has to be limited first.
  int32_t fx = 2000000000, fy = -2000000000;
  w.Stack.DeviceToLogical(fx, fy);
  EXPECT_EQ(fx, INT32_MAX);
  EXPECT_EQ(fy, INT32_MIN);

  // A collapsed transform keeps a tiny scale instead of a singular matrix.
  Probe z;
  z.SetWorldTransform(0, 0, 0, 0, 0, 0);
  z.Stack.UpdateTransform();
  EXPECT_FLOAT_EQ(z.Stack.M.m11, 0.001f);
  EXPECT_FLOAT_EQ(z.Stack.M.m22, 0.001f);
  int32_t x = 7, y = 9;
  // M shows a scale of 0.001, yet the point comes back as it was and is not multiplied by 1000.
  z.Stack.DeviceToLogical(x, y);  // singular: unchanged
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);

  // Frozen: no recomputation.
  Probe fr;
  fr.Stack.UpdateTransform();
  const TKPMatrix before = fr.Stack.M;
  // Setters still work while frozen; it is UpdateTransform that leaves M alone.
  fr.Stack.Frozen = true;
  fr.SetWindowOrg(100, 100);
  fr.Stack.UpdateTransform();
  EXPECT_EQ(fr.Stack.M, before);
}

TEST(Geraetekontext, ModifyWorldTransformOrder) {
  Probe d;
  d.SetWorldTransform(1, 0, 0, 1, 10, 0);
  const TKPMatrix scale2{2, 0, 0, 2, 0, 0};
  // Mode 2 puts the new matrix before the old one, so dx stays 10. Mode 3 puts it after, so the
  // translation is scaled too: 10 * 2 = 20, and the factor becomes 2 * 2 = 4.
  d.ModifyWorldTransform(scale2, 2);  // scale first, then the old translation
  EXPECT_FLOAT_EQ(d.Stack.Current().World.dx, 10);
  EXPECT_FLOAT_EQ(d.Stack.Current().World.m11, 2);
  d.ModifyWorldTransform(scale2, 3);  // then scale again
  EXPECT_FLOAT_EQ(d.Stack.Current().World.dx, 20);
  EXPECT_FLOAT_EQ(d.Stack.Current().World.m11, 4);
  d.Stack.UpdateTransform();
  d.ModifyWorldTransform(scale2, 9);  // unknown mode
  EXPECT_EQ(d.Stack.Current().StateChanged, 0);
  // Mode 1 ignores the matrix passed in and goes back to the identity.
  d.ModifyWorldTransform(scale2, 1);
  EXPECT_EQ(d.Stack.Current().World, TKPMatrix{});
  EXPECT_EQ(d.Stack.Current().WorldInUse, 0);
  EXPECT_EQ(d.Stack.Current().StateChanged, 1);

  const TKPMatrix rot{0, 1, -1, 0, 0, 0};  // 90 degrees
  const TKPMatrix move{1, 0, 0, 1, 5, 0};
  // The first operand acts first. Rotating and then moving leaves the offset at (5, 0); moving
  // first lets the rotation turn (5, 0) into (0, 5).
  EXPECT_EQ(MultiplyTransform(rot, move), (TKPMatrix{0, 1, -1, 0, 5, 0}));
  EXPECT_EQ(MultiplyTransform(move, rot), (TKPMatrix{0, 1, -1, 0, 0, 5}));
}

TEST(Geraetekontext, ExtentsOriginsAndScaling) {
  Probe d;
  d.Stack.UpdateTransform();
  TKPDeviceContext::Pt old;
  // The extents start at 0, so this sets what is already there and must not raise the mark.
  d.SetWindowExt(0, 0, &old);  // equal: no change
  EXPECT_EQ(d.Stack.Current().StateChanged, 0);
  d.SetViewportExt(100, 200, &old);
  EXPECT_EQ(d.Stack.Current().ViewportExtSet, 1);
  EXPECT_EQ(d.Stack.Current().StateChanged, 1);
  EXPECT_TRUE(d.TransformDirty);
  // The arguments are a numerator and a denominator for x, then the same for y: 100 * 1 / 3 = 33
  // and 200 * -1 / 2 = -100. old receives the extents from before the call.
  d.ScaleViewportExt(1, 3, -1, 2, &old);
  EXPECT_EQ(old.x, 100);
  EXPECT_EQ(old.y, 200);
  EXPECT_EQ(d.Stack.Current().ViewportExtX, 33);
  EXPECT_EQ(d.Stack.Current().ViewportExtY, -100);
  d.ScaleViewportExt(-1, 2, 1, 1);
  EXPECT_EQ(d.Stack.Current().ViewportExtX, -16);  // truncated towards zero
  EXPECT_THROW(d.ScaleWindowExt(1, 0, 1, 1), std::domain_error);
  EXPECT_THROW(d.ScaleViewportExt(1, 1, 1, 0), std::domain_error);
  EXPECT_EQ(MulDivInt(INT32_MAX, INT32_MAX, INT32_MAX), INT32_MAX);  // 64-bit product
}

TEST(Geraetekontext, DeviceToLogical) {
  Probe d;
  d.SetMapMode(8);
  d.SetWindowExt(1000, 500);
  d.SetViewportExt(100, 100);
  d.SetWindowOrg(50, 60);
  d.SetViewportOrg(5, 5);
  d.Stack.UpdateTransform();
  int32_t x = 10, y = 10;
  // Viewport origin off, scale, window origin on: (10 - 5) * 10 + 50 = 100 and (10 - 5) * 5 + 60 =
  // 85.
  d.Stack.DeviceToLogical(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 85);
  x = 10, y = 10;
  // A vector is only scaled, with no origins: 10 * 10 = 100 and 10 * 5 = 50.
  d.Stack.DeviceToLogicalVector(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST(Geraetekontext, FontMatrix) {
  Probe d;
  d.SelectObject(d.CreateFont(font(900, u"Arial")));
  // FontMatrix also writes RotationActive and TextAngle on the context, so a font without
  // escapement has to set both back, as checked further down.
  TKPMatrix r = d.Stack.FontMatrix();
  EXPECT_NEAR(r.m11, 0, 1e-6);
  EXPECT_NEAR(r.m12, 1, 1e-6);
  EXPECT_NEAR(r.m21, -1, 1e-6);
  EXPECT_TRUE(d.RotationActive);
  EXPECT_NEAR(d.TextAngle, M_PI / 2, 1e-9);

  d.SelectObject(d.CreateFont(font(0, u"Arial")));
  r = d.Stack.FontMatrix();
  EXPECT_EQ(r, TKPMatrix{});
  EXPECT_FALSE(d.RotationActive);
  EXPECT_EQ(d.TextAngle, 0);

  // Window extent turned upside down: flipped, and the sine goes into m21 unchanged.
  Probe f;
  f.SetMapMode(8);
  f.SetWindowExt(100, -100);
  f.SetViewportExt(100, 100);
  f.SelectObject(f.CreateFont(font(900, u"Arial")));
  r = f.Stack.FontMatrix();
  EXPECT_TRUE(f.Stack.Flipped && f.Stack.Mirrored);
  EXPECT_NEAR(r.m21, 1, 1e-6);

  // Mirrored by the world transform only: a rotation even without escapement.
  Probe m;
  // A mirroring world transform sets Mirrored but not Flipped; the negative window extent above
  // set both.
  m.SetWorldTransform(1, 0, 0, -1, 0, 0);
  r = m.Stack.FontMatrix();
  EXPECT_TRUE(m.Stack.Mirrored);
  EXPECT_FALSE(m.Stack.Flipped);
  EXPECT_TRUE(m.RotationActive);
  EXPECT_NEAR(r.m11, 1, 1e-6);
  // cached until something changes
  m.RotationActive = false;
  // The flag was lowered by hand: a recomputation would raise it again, so false proves that the
  // cached matrix was used.
  m.Stack.FontMatrix();
  EXPECT_FALSE(m.RotationActive);
}

TEST(Geraetekontext, SmallAttributes) {
  Probe d;
  // The flags are matched as groups and not bit by bit: 8 gives 2 but 24 gives 1, and 2 gives 0x10
  // but 6 gives 4. Separate groups combine, so 1 | 6 | 24 gives 0x20 | 4 | 1 = 0x25.
  struct Align {
    uint32_t flags;
    uint8_t bits;
  } aligns[] = {{0, 0}, {1, 0x20}, {6, 4}, {2, 0x10}, {24, 1}, {8, 2}, {1 | 6 | 24, 0x25}};
  uint32_t prev = 0;
  for (const auto& a : aligns) {
    EXPECT_EQ(d.SetTextAlign(a.flags), prev);
    prev = a.flags;
    EXPECT_EQ(d.Stack.Current().AlignBits, a.bits) << a.flags;
  }
  EXPECT_EQ(d.SetBkMode(2), 0);
  EXPECT_EQ(d.SetBkMode(1), 2);
  EXPECT_EQ(d.SetPolyFillMode(2), 0);
  EXPECT_EQ(d.SetPolyFillMode(1), 2);
  EXPECT_EQ(d.SetBkColor(0x10), 0xFFFFFFu);
  EXPECT_EQ(d.SetROP2(13), 0);
  d.SetMiterLimit(0.5f);
  EXPECT_FLOAT_EQ(d.Stack.Current().MiterLimit, 1.0f);
  d.SetArcDirection(2);
  EXPECT_EQ(d.Stack.Current().Clockwise, 1);

  // This rectangle, starting at (-1, 0), never reaches the hook, so clips[0] is the second call.
  // The third, at (-1, 1), does get through, so a left edge of -1 alone is not what drops it.
  d.IntersectClipRect(-1, 0, 100, 100);
  d.IntersectClipRect(0, -1, 100, 100);
  d.IntersectClipRect(-1, 1, 100, 100);
  ASSERT_EQ(d.clips.size(), 2u);
  EXPECT_EQ(d.clips[0], (std::vector<int32_t>{1, 0, -1, 100, 100, 0}));

  d.pathsOpen = 3;
  // Calls EndPath until it returns false: three times true, then once false, which takes the
  // counter from 3 to -1.
  d.AbortPath();
  EXPECT_EQ(d.pathsOpen, -1);

  d.VerticalOrigin = 100;
  EXPECT_EQ(d.FlipY(30), 70);
  EXPECT_EQ(d.RelativeY(d.FlipY(30)), 30);
  d.SetMapMode(2);
  // With the axis pointing up, y is added to the origin: 100 + 30 = 130, where mode 1 gave 100 -
  // 30 = 70. RelativeY has to follow the same direction to undo it.
  EXPECT_EQ(d.FlipY(30), 130);
  EXPECT_EQ(d.RelativeY(d.FlipY(30)), 30);
}
