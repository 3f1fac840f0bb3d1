#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/stroeme.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "tests/pdf/pdfausgabe.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
using Pt = TKPGenericPSDevice::Pt;

namespace {

// An open content device at 72 dpi (one logical unit is one point); the page
// flip is in the matrix, so y is written as -y.
struct Operatoren : ::testing::Test {
  kv::testhilfe::Pdfausgabe ausgabe;
  TKPPDFStream strom{&ausgabe, kpStreamContent};
  TKPGenericPSDevice d;
  void SetUp() override {
    d.Stack.SetResolution(72, 72);
    ASSERT_TRUE(d.StartOutput(&strom));
  }
  void stift(uint32_t style, int32_t width, TColor color) {
    d.SelectObject(d.CreatePen(style, width, color));
  }
  void pinsel(uint32_t style, TColor color) { d.SelectObject(d.CreateBrush(style, color, 0)); }
  // What one piece of drawing appends to the content.
  std::string neu(const std::function<void()>& f) {
    const size_t vorher = d.BufferText().size();
    f();
    return d.BufferText().substr(vorher);
  }
  // Black pen of width 1 and a white brush, already written.
  void vorbereiten() {
    stift(0, 1, 0);
    pinsel(0, 0xFFFFFF);
    d.BeginPathOutput(false);
    d.SelectFigureState(true, true);
  }
};

TEST_F(Operatoren, MoveToAndFourLineTosDrawFourStrokedSegments) {
  stift(0, 2, 0x0000FF);
  const std::string ops = neu([&] {
    d.MoveTo(10, 10, nullptr);
    d.LineTo(110, 10);
    d.LineTo(110, 60);
    d.LineTo(10, 60);
    d.LineTo(10, 10);
  });
  EXPECT_EQ(ops,
            "0 g 1 0 0 RG 2 w 1 J 1 j [] 0 d "
            "10 -10 m 110 -10 l S 110 -10 m 110 -60 l S "
            "110 -60 m 10 -60 l S 10 -60 m 10 -10 l S ");
  // the same pen again: no state at all; MoveTo reports the old point
  Pt alt;
  EXPECT_EQ(neu([&] {
              d.MoveTo(0, 0, &alt);
              d.LineTo(5, 5);
            }),
            "0 0 m 5 -5 l S ");
  EXPECT_EQ(alt.x, 10);
  EXPECT_EQ(alt.y, 10);
  // a line before any MoveTo starts at the current point, never with a bare "l"
  TKPGenericPSDevice e;
  TKPPDFStream s2{&ausgabe, kpStreamContent};
  e.StartOutput(&s2);
  e.LineTo(3, 4);
  EXPECT_NE(e.BufferText().find("0 0 m 3 -4 l S "), std::string::npos) << e.BufferText();
}

// The figures one by one, with pen and brush already written.
TEST_F(Operatoren, FiguresWriteTheirOperators) {
  const Pt drei[3] = {{1, 2}, {3, 4}, {5, 6}};
  const Pt sechs[6] = {{1, 1}, {2, 3}, {3, 3}, {4, 1}, {5, 5}, {6, 6}};
  struct Fall {
    const char* name;
    std::function<void(TKPGenericPSDevice&)> zeichnen;
    const char* ops;
  } faelle[] = {
      {"polyline", [&](auto& g) { g.Polyline(drei, 3, false, true, true); },
       "1 -2 m 3 -4 l 5 -6 l S "},
      {"polylineto",
       [&](auto& g) {
         g.MoveTo(7, 8, nullptr);
         g.Polyline(drei, 3, true, true, true);
       },
       "7 -8 m 1 -2 l 3 -4 l 5 -6 l S "},
      {"polygon", [&](auto& g) { g.Polygon(drei, 3); }, "1 -2 m 3 -4 l 5 -6 l  h b* "},
      {"polygon winding",
       [&](auto& g) {
         g.SetPolyFillMode(2);
         g.Polygon(drei, 2);
       },
       "1 -2 m 3 -4 l  h b "},
      {"polybezier 6 points: one segment", [&](auto& g) { g.PolyBezier(sechs, 6, false); },
       "1 -1 m 2 -3 3 -3 4 -1 c S "},
      {"polybezier 3 points: nothing", [&](auto& g) { g.PolyBezier(sechs, 3, false); }, ""},
      {"polybezierto 2 points: nothing", [&](auto& g) { g.PolyBezier(sechs, 2, true); }, ""},
      {"polybezierto",
       [&](auto& g) {
         g.MoveTo(0, 0, nullptr);
         g.PolyBezier(sechs, 6, true);
       },
       "0 0 m 1 -1 2 -3 3 -3 c 4 -1 5 -5 6 -6 c S "},
      {"setpixel: a dot of the pen, not of the record's colour",
       [&](auto& g) { g.SetPixel(4, 5, 0x0000FF); }, "4 -5 m 4 -5 l S "},
      {"rectangle", [&](auto& g) { g.Rectangle(10, 20, 30, 50); }, "10 -20 20 -30 re b* "},
      {"rectangle at the ends of the range",
       [&](auto& g) { g.Rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX); },
       "-2147483648 2147483647 2147483647 -2147483648 re b* "},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    TKPGenericPSDevice g;
    TKPPDFStream s{&ausgabe, kpStreamContent};
    g.Stack.SetResolution(72, 72);
    ASSERT_TRUE(g.StartOutput(&s));
    g.SelectObject(g.CreatePen(0, 1, 0));
    g.SelectObject(g.CreateBrush(0, 0xFFFFFF, 0));
    g.BeginPathOutput(false);
    g.SelectFigureState(true, true);
    const size_t vorher = g.BufferText().size();
    f.zeichnen(g);
    EXPECT_EQ(g.BufferText().substr(vorher), f.ops);
  }
  // y axis up (metric mapping): heights keep their sign
  {
    TKPGenericPSDevice g;
    TKPPDFStream s{&ausgabe, kpStreamContent};
    g.Stack.SetResolution(72, 72);
    ASSERT_TRUE(g.StartOutput(&s));
    g.SetMapMode(2);
    g.Rectangle(10, 50, 30, 20);
    const std::string t = g.BufferText();
    EXPECT_EQ(t.substr(t.size() - 20), " 10 50 20 -30 re b* ") << t;
    const size_t v = g.BufferText().size();
    g.IntersectClipRect(10, 20, 30, 50);
    EXPECT_EQ(g.BufferText().substr(v), "10 20 20 30 re \nW\nn ");
  }
  // the pen-to-current figures move the current point, the others do not
  vorbereiten();
  d.MoveTo(7, 8, nullptr);
  d.Polyline(drei, 3, true, true, true);
  EXPECT_EQ(d.CurrentX, 5);
  EXPECT_TRUE(d.CurrentPointKnown);
  d.Polyline(drei, 3, false, true, true);
  EXPECT_EQ(d.CurrentX, 5);
  EXPECT_FALSE(d.CurrentPointKnown);
}

TEST_F(Operatoren, TwoLineTosInARowRestartAtTheEndPoint) {
  vorbereiten();
  EXPECT_EQ(neu([&] {
              d.MoveTo(10, 10, nullptr);
              d.LineTo(20, 10);
              d.LineTo(20, 30);
            }),
            "10 -10 m 20 -10 l S 20 -10 m 20 -30 l S ");
}

TEST_F(Operatoren, PathBracketsPaintOnceWhenTheyClose) {
  vorbereiten();
  const Pt a[3] = {{0, 0}, {10, 0}, {10, 10}}, b[3] = {{2, 2}, {4, 2}, {4, 4}};
  // poly-polygon: both rings closed by a line to their first point, one paint
  EXPECT_EQ(neu([&] {
              d.BeginPath(2);
              d.Polygon(a, 3);
              d.Polygon(b, 3);
              d.EndPath();
              d.PaintPath(true, true);
            }),
            "0 0 m 10 0 l 10 -10 l 0 0 l 2 -2 m 4 -2 l 4 -4 l 2 -2 l b* ");
  // an application path: no pen or brush state inside, even for a new pen
  EXPECT_EQ(neu([&] {
              d.BeginPath(3);
              stift(0, 3, 0x0000FF);
              d.MoveTo(1, 1, nullptr);
              d.LineTo(5, 1);
              d.LineTo(5, 5);
              d.CloseFigure();
              d.Polygon(b, 3);
              d.EndPath();
            }),
            "1 -1 m 5 -1 l 5 -5 l  h 2 -2 m 4 -2 l 4 -4 l 2 -2 l ");
  EXPECT_EQ(d.CurrentX, 1);  // CloseFigure went back to the figure start
  EXPECT_EQ(neu([&] { d.PaintPath(false, true); }), "f* ");
  // the next figure writes the new pen before its path
  const std::string danach = neu([&] { d.Rectangle(0, 0, 1, 1); });
  EXPECT_EQ(danach.rfind("1 0 0 RG 3 w ", 0), 0u) << danach;
  // dashed pen: the dash goes before the path, never between its operators
  stift(1, 1, 0);
  const std::string gestrichelt = neu([&] {
    d.BeginPath(3);
    d.MoveTo(1, 1, nullptr);
    d.LineTo(5, 1);
    d.LineTo(5, 5);
    d.EndPath();
    d.PaintPath(true, false);
  });
  const size_t m = gestrichelt.find(" m ");
  ASSERT_NE(m, std::string::npos);
  EXPECT_EQ(gestrichelt.find(" d ", m), std::string::npos) << gestrichelt;
  EXPECT_EQ(gestrichelt.substr(gestrichelt.size() - 2), "S ");
}

TEST_F(Operatoren, ClipRectanglesAndClipPaths) {
  vorbereiten();
  // without clip support nothing is written
  d.SetModes(0);
  EXPECT_EQ(neu([&] { d.IntersectClipRect(10, 20, 30, 50); }), "");
  const int32_t zwei[8] = {0, 0, 5, 5, 10, 10, 20, 20};
  EXPECT_EQ(neu([&] { d.SetClipRects(2, 0, 0, 20, 20, 5, zwei); }), "");
  d.Rectangle(1, 1, 2, 2);
  EXPECT_EQ(neu([&] {
              d.BeginPath(3);
              d.Rectangle(10, 20, 30, 50);
              d.EndPath();
              d.SelectClipPath(5);
            }),
            "10 -20 20 -30 re n ");

  d.SetModes(modeBit(kpClipRectSupport));
  EXPECT_EQ(neu([&] { d.IntersectClipRect(30, 50, 10, 20); }), "10 -20 20 -30 re \nW\nn ");
  EXPECT_EQ(neu([&] { d.SetClipRects(2, 0, 0, 20, 20, 5, zwei); }),
            "0 0 5 -5 re 10 -10 10 -10 re \nW\nn ");
  EXPECT_EQ(neu([&] { d.SetClipRects(2, 0, 0, 20, 20, 0, zwei); }), "");  // no mode
  // recorded in page units, corners as given
  const TKPWriterStackVar& w = d.CurrentWriterState();
  ASSERT_EQ(w.ClipCount, 3);
  EXPECT_FLOAT_EQ(w.Clips[0].Left, 30);
  EXPECT_FLOAT_EQ(w.Clips[0].Top, 50);
  EXPECT_FLOAT_EQ(w.Clips[0].Right, 10);
  EXPECT_FLOAT_EQ(w.Clips[0].Bottom, 20);
  EXPECT_FLOAT_EQ(w.Clips[2].Right, 20);
  // an eleventh rectangle is written, not recorded
  std::vector<int32_t> viele;
  for (int32_t i = 0; i < 9; ++i) viele.insert(viele.end(), {i, i, i + 1, i + 1});
  const std::string ops = neu([&] { d.SetClipRects(9, 0, 0, 9, 9, 1, viele.data()); });
  size_t re = 0;
  for (size_t p = ops.find(" re "); p != std::string::npos; p = ops.find(" re ", p + 1)) ++re;
  EXPECT_EQ(re, 9u);
  EXPECT_EQ(d.CurrentWriterState().ClipCount, 10);

  EXPECT_EQ(neu([&] {
              d.BeginPath(3);
              d.Rectangle(10, 20, 30, 50);
              d.EndPath();
              d.SelectClipPath(5);
            }),
            "10 -20 20 -30 re W* n ");
  d.SetPolyFillMode(2);
  const std::string aussen = neu([&] {
    d.BeginPath(3);
    d.Rectangle(10, 20, 30, 50);
    d.EndPath();
    d.SelectClipPath(4);  // the outside of the path
  });
  EXPECT_EQ(aussen, "10 -20 20 -30 re -10000 -10000 20000 20000 re W* n ");
  EXPECT_FALSE(d.InvertedClip);  // for that one clip only
}

TEST_F(Operatoren, SaveAndRestoreKeepQInStep) {
  vorbereiten();
  EXPECT_EQ(neu([&] { d.SaveDC(); }), "q ");
  EXPECT_EQ(d.WriterDepth(), 2);
  EXPECT_EQ(neu([&] { d.RestoreDC(-1); }), "Q ");
  EXPECT_EQ(d.WriterDepth(), 1);
  // a restore of two levels closes both
  EXPECT_EQ(neu([&] {
              d.SaveDC();
              d.SaveDC();
              d.RestoreDC(-2);
            }),
            "q q Q Q ");
  EXPECT_EQ(d.Stack.Depth(), 1);
  // nothing saved: the output's own level stays
  EXPECT_EQ(neu([&] { d.RestoreDC(-1); }), "");
  d.SaveDC();
  d.EndOutput();
  EXPECT_EQ(strom.Data->substr(strom.Data->size() - 4), "Q Q ");
}

TEST(OperatorenOhneAusgabe, DrawingNeedsAnOpenOutput) {
  const Pt p[4] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  const std::vector<std::function<void(TKPGenericPSDevice&)>> ops = {
      [](auto& g) { g.LineTo(1, 1); },
      [&](auto& g) { g.Polyline(p, 4, false, true, true); },
      [&](auto& g) { g.Polygon(p, 4); },
      [&](auto& g) { g.PolyBezier(p, 4, false); },
      [](auto& g) { g.SetPixel(1, 1, 0); },
      [](auto& g) { g.Rectangle(0, 0, 1, 1); },
      [](auto& g) { g.BeginPath(3); },
  };
  for (size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE(i);
    TKPGenericPSDevice g;
    try {
      ops[i](g);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Output is not open!");
    }
  }
  TKPGenericPSDevice g;
  g.MoveTo(1, 2, nullptr);  // writes nothing, needs no output
  EXPECT_EQ(g.CurrentY, 2);
}

// A picture recorded like the export's sheet border, played through the walk.
TEST_F(Operatoren, RecordedMetafileBecomesContentOperators) {
  kv::platform::Metafile mf;
  {
    kv::platform::MetafileCanvas c(mf, 400, 300);
    kv::platform::Pen pen;
    pen.color = kv::platform::clBlack;
    pen.width = 2;
    c.setPen(pen);
    c.moveTo(10, 10);
    c.lineTo(390, 10);
    c.lineTo(390, 290);
    c.lineTo(10, 290);
    c.lineTo(10, 10);
    const kv::platform::Point zack[3] = {{20, 20}, {40, 60}, {60, 20}};
    c.polyline(zack, 3);
    kv::platform::Brush rot;
    rot.color = kv::platform::rgb(255, 0, 0);
    c.setBrush(rot);
    c.polygon(zack, 3);
    c.rectangle(100, 100, 200, 150);
  }
  ASSERT_FALSE(mf.empty());
  const size_t vorher = d.BufferText().size();
  d.PlayEMF(mf.bytes().data(), uint32_t(mf.bytes().size()), 0, 0, 0, 0, false, 0, 0);
  const std::string ops = d.BufferText().substr(vorher);
  auto y = [&](int32_t v) { return std::to_string(d.VerticalOrigin - v); };
  const std::vector<std::string> folge = {
      "0 G 2 w ",
      "10 " + y(10) + " m 390 " + y(10) + " l S ",
      "390 " + y(10) + " m 390 " + y(290) + " l S ",
      "390 " + y(290) + " m 10 " + y(290) + " l S ",
      "10 " + y(290) + " m 10 " + y(10) + " l S ",
      "20 " + y(20) + " m 40 " + y(60) + " l 60 " + y(20) + " l S ",
      "1 0 0 rg 20 " + y(20) + " m 40 " + y(60) + " l 60 " + y(20) + " l  h b",
      "100 " + y(100) + " 100 -50 re b",
  };
  size_t at = 0;
  for (const std::string& s : folge) {
    const size_t p = ops.find(s, at);
    ASSERT_NE(p, std::string::npos) << "'" << s << "' in " << ops;
    at = p + s.size();
  }
  // the pen is written once
  EXPECT_EQ(ops.find(" G ", ops.find(" G ") + 1), std::string::npos) << ops;
  d.EndOutput();
  // q and Q balance
  size_t q = 0, Q = 0;
  for (size_t i = 0; i + 1 < strom.Data->size(); ++i) {
    if ((i == 0 || (*strom.Data)[i - 1] == ' ') && (*strom.Data)[i + 1] == ' ') {
      q += (*strom.Data)[i] == 'q';
      Q += (*strom.Data)[i] == 'Q';
    }
  }
  EXPECT_EQ(q, Q) << *strom.Data;
}

// A frame and a poly-polygon with a hole, written as a whole file: qpdf
// accepts it and the page renders the lines and the even-odd fill.
TEST(OperatorenDatei, FrameAndPolyPolygonRender) {
  namespace fs = std::filesystem;
  if (!kv::pdftest::befehl("qpdf --version").ok || !kv::pdftest::befehl("pdftoppm -v").ok)
    GTEST_SKIP() << "qpdf/poppler missing";
  kv::platform::Metafile mf;
  {
    kv::platform::MetafileCanvas c(mf, 400, 300);
    kv::platform::Pen pen;
    pen.width = 4;
    c.setPen(pen);
    c.moveTo(10, 10);
    c.lineTo(390, 10);
    c.lineTo(390, 290);
    c.lineTo(10, 290);
    c.lineTo(10, 10);
    kv::platform::Pen ohne;
    ohne.style = kv::platform::PenStyle::Clear;
    c.setPen(ohne);
    kv::platform::Brush rot;
    rot.color = kv::platform::rgb(255, 0, 0);
    c.setBrush(rot);
    c.setPolyFillMode(kv::platform::FillMode::Alternate);
    const kv::platform::Point ringe[8] = {{100, 100}, {300, 100}, {300, 250}, {100, 250},
                                          {150, 150}, {250, 150}, {250, 200}, {150, 200}};
    const int32_t anzahl[2] = {4, 4};
    c.polyPolygon(ringe, anzahl, 2);
    c.finish();
  }
  const fs::path dir = kv::pdftest::tempOrdner("kvinhalt");
  ASSERT_FALSE(dir.empty());
  const std::string pfad = (dir / "inhalt.pdf").string();
  ASSERT_TRUE(kv::pdftest::metafileseite(pfad, mf.bytes(), 595, 842));
  const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
  EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
  std::string fehler;
  // 96 dpi pictures at 72 dpi: one reference pixel is 0.75 points
  const kv::platform::Image b = kv::pdftest::seiterendern(pfad, 1, 72, &fehler);
  ASSERT_GE(b.width(), 595) << fehler;
  auto nahe = [&](int32_t x, int32_t y, uint32_t farbe, int tol) {
    return kv::pdftest::farbeNahe(b.pixel(x, y), farbe, tol);
  };
  EXPECT_TRUE(nahe(150, 7, 0, 80));        // top edge
  EXPECT_TRUE(nahe(292, 100, 0, 80));      // right edge
  EXPECT_TRUE(nahe(150, 217, 0, 80));      // bottom edge
  EXPECT_TRUE(nahe(7, 100, 0, 80));        // left edge
  EXPECT_TRUE(nahe(90, 90, 0x0000FF, 60));   // the ring
  EXPECT_TRUE(nahe(200, 170, 0x0000FF, 60));
  EXPECT_TRUE(nahe(150, 130, 0xFFFFFF, 8));  // the hole
  EXPECT_TRUE(nahe(250, 130, 0xFFFFFF, 8));  // outside the rings
  EXPECT_TRUE(nahe(400, 400, 0xFFFFFF, 8));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
