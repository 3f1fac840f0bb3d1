// Plot files (HP-GL/2 with PCL and RTL raster data) read into the entity
// model from small hand-written instruction streams: parameters, plotting,
// scaling and rotation, pens, pages, arcs, rectangles, polygon mode, encoded
// polylines, Bézier curves, labels, raster rows in every compression, the
// job framing (PJL, spooler headers, UTF-16, gzip, ZIP) and hostile input.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "cad/readers/hpgl/hpglreader.h"
#include "cad/readers/hpgl/pclreader.h"
#include "cadbildpunkte.h"
#include "platform/rastercanvas.h"

namespace c11p_plotfiles {
using namespace kv::cad;

// Results are compared in millimetres. One plotter unit is 0.025 mm (40 units to the millimetre),
// so this tolerance is 1/250 of a unit: it absorbs rounding but not a point that is one unit off.
constexpr double c11pEps = 1e-4;

// What a page holds, in the order of its layout.
struct C11pPage {
  std::string Name;
  std::vector<std::vector<TFPoint>> Lines;  // the parts of the flat polys
  // One list per flat hatch, copied raw. The expected values read as the number of loops, the
  // point count of each loop, then the sum of those counts: {2, 5, 5, 10} is two loops of five
  // points. A hatch that collects several fills repeats that pattern once per fill.
  std::vector<std::vector<int32_t>> HatchParts;
  // These pointers, like those in Images, come from the layout inside the plot's converter. They
  // outlive the page object, so a temporary Page(0) is fine, but they must not be used after the
  // C11pPlot is gone.
  std::vector<TkxDXFText*> Texts;
  std::vector<TkxDXFImageEnt*> Images;
  // Runs parallel to Lines: a poly's colour is pushed once for each of its parts, so index i means
  // the same stroke in both.
  std::vector<int32_t> LineColors;
  // One entry for each entity of the layout in drawing order, including kinds that none of the
  // other lists takes, such as a dashed polyline. Tests about what lies beneath what look here.
  std::vector<uint8_t> Kinds;
};

// Reads an instruction stream in the constructor and keeps converter and reader for inspection.
// The member order matters: the reader is given a reference to C and a pointer into Bytes, so both
// are declared before it and destroyed after it. Bytes must not be changed once the reader exists.
struct C11pPlot {
  TkxHPGLConverter C;
  std::string Bytes;
  std::unique_ptr<TkxHPGLReader> R;
  explicit C11pPlot(std::string Text) : Bytes(std::move(Text)) {
    R = std::make_unique<TkxHPGLReader>(C, reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
    // The reader needs the converter's line types before Read, because the entities are made while
    // reading. The 17 slots fit the HP-GL/2 types -8 to 8 shifted by 8, which is why LT2 is looked
    // up in slot 10 further down.
    for (int i = 0; i < 17; ++i) R->LineTypes[std::size_t(i)] = C.PlotLineTypes[std::size_t(i)];
    R->Read();
  }
  // Sorts the entities of one layout into the lists of a C11pPage. An index without a layout gives
  // an empty page with an empty name, so a test that expects nothing also passes when no page was
  // made.
  C11pPage Page(int32_t Index) const {
    C11pPage p;
    TkxDXFLayout* l = C.GetLayout(Index);
    if (!l) return p;
    p.Name = l->GetName();
    for (int32_t i = 0; i < l->GetEntityCount(); ++i) {
      TkxDXFEntity* e = l->GetEntity(i);
      p.Kinds.push_back(e->GetEntType());
      if (auto* f = kx_cast<TkxFlatPoly>(e)) {
        // The points of all parts lie in one run, and GetParts holds only the counts, so this
        // index must go on from part to part. With parts of 2 and 3 points the first takes points
        // 0 and 1, the second points 2 to 4.
        int32_t at = 0;
        for (int32_t k = 0; k < f->GetParts().GetCount(); ++k) {
          std::vector<TFPoint> part;
          for (int32_t j = 0; j < f->GetParts().GetItem(k); ++j) part.push_back(f->GetPoint(at++));
          p.Lines.push_back(part);
          p.LineColors.push_back(f->GetColorRGB());
        }
      } else if (auto* h = kx_cast<TkxFlatHatch>(e)) {
        std::vector<int32_t> parts;
        for (int32_t k = 0; k < h->GetParts().GetCount(); ++k) parts.push_back(h->GetParts().GetItem(k));
        p.HatchParts.push_back(parts);
      } else if (auto* t = kx_cast<TkxDXFText>(e)) {
        p.Texts.push_back(t);
      } else if (auto* im = kx_cast<TkxDXFImageEnt>(e)) {
        p.Images.push_back(im);
      }
    }
    return p;
  }
};

// The size check must come first, since the loop indexes Got by the length of Want. A failed
// ASSERT leaves only this helper, so the calling test goes on with its next check.
void c11pExpectPoints(const std::vector<TFPoint>& Got, const std::vector<std::pair<double, double>>& Want) {
  ASSERT_EQ(Got.size(), Want.size());
  for (std::size_t i = 0; i < Want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Got[i].X, Want[i].first, c11pEps);
    EXPECT_NEAR(Got[i].Y, Want[i].second, c11pEps);
  }
}

// ---- parameters, plotting, scaling, rotation ----

TEST(C11pPlotting, VectorsReachMillimetresThroughScaleRotationAndRelativeMode) {
  // Texts are in plotter or user units, the expected points in millimetres. PD100,0 gives 100 *
  // 0.025 = 2.5. With IP1000,1000,2000,2000 and SC0,10,0,10, user 0 lies at unit 1000 (25 mm) and
  // user 10 at unit 2000 (50 mm). Under RO90 the point (40,80) becomes (-80,40), which is (-2,1).
  struct Case {
    const char* Text;
    std::vector<std::vector<std::pair<double, double>>> Parts;
  } cases[] = {
      {"IN;PU0,0;PD100,0;", {{{0, 0}, {2.5, 0}}}},
      // Empty tokens, blanks and line ends between numbers.
      {"IN;PU0,0;PD40,,80;", {{{0, 0}, {1, 2}}}},
      {"IN;PU0,0;PD40 80\r\n,120,0;", {{{0, 0}, {1, 2}, {3, 0}}}},
      // Relative plotting.
      {"IN;PU40,40;PR;PD40,0,0,40;", {{{1, 1}, {2, 1}, {2, 2}}}},
      // The pen moves without drawing while it is up; PD alone draws nothing.
      {"IN;PU400,0;PD;PU0,0;PD0,40;", {{{0, 0}, {0, 1}}}},
      // User units 0..100 fill the default P1..P2 (8128 x 10160 plotter units).
      {"IN;SC0,100,0,100;PU0,0;PD100,100;", {{{0, 0}, {203.2, 254.0}}}},
      // P1 moved by IP; scaling follows it.
      {"IN;IP1000,1000,2000,2000;SC0,10,0,10;PU0,0;PD10,10;", {{{25, 25}, {50, 50}}}},
      // Point-factor scaling with factors 1 only moves P1.
      {"IN;SC0,1,0,1,2;PU0,0;PD40,0;", {{{0, 0}, {1, 0}}}},
      // A quarter turn: (x, y) lands at (-y, x).
      {"IN;RO90;PU40,0;PD40,80;", {{{0, 1}, {-2, 1}}}},
      {"IN;RO180;PU40,80;PD0,0;", {{{-1, -2}, {0, 0}}}},
      // Exponents are no part of numbers; the rest of the command is dropped.
      {"IN;PU0,0;PD4#0,40;PD40,0;", {{{0, 0}, {1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    C11pPlot plot(c.Text);
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), c.Parts.size());
    for (std::size_t i = 0; i < c.Parts.size(); ++i) c11pExpectPoints(p.Lines[i], c.Parts[i]);
  }
}

// Equal scale ends or equal P1 and P2 leave a range of zero to divide by, and the tiny range gives
// about 8128 / 1e-7 = 8e10 units per user unit, multiplied again by nearly 1e8. Only finiteness is
// asserted: where the points land, or whether there are any, is left open.
TEST(C11pPlotting, ScalingWithZeroRangesOrHugeFactorsStaysFinite) {
  for (const char* text : {"IN;SC0,0,0,0;PU0,0;PD40,40;", "IN;SC5,5,0,100;PD10,10;",
                           "IN;SC0,0.0000001,0,0.0000001;PU0,0;PD99999999,99999999;PD1,1;",
                           "IN;IP0,0,0,0;SC0,1,0,1;PD1,1;"}) {
    SCOPED_TRACE(text);
    C11pPlot plot(text);
    for (const auto& part : plot.Page(0).Lines)
      for (const TFPoint& q : part) {
        EXPECT_TRUE(std::isfinite(q.X));
        EXPECT_TRUE(std::isfinite(q.Y));
      }
  }
}

// ---- pens and line types ----

TEST(C11pPens, SelectionColoursAndWidths) {
  // A pen number beyond the table leaves the selection at pen 1. The highest index used below is
  // 256, so 300 would lie outside.
  C11pPlot a("SP300;");
  EXPECT_EQ(a.R->CurrentPen, 1);
  C11pPlot b("PC3,255,0,0;");
  // Colours are stored as 0x00BBGGRR, so full red is 0x0000FF, while the PC command names red
  // first. Without colour values, PC3 puts the pen back to its default, as the next check shows.
  EXPECT_EQ(b.R->Pens[3].Color, 0x0000FF);
  C11pPlot c("PC3,255,0,0;PC3;");
  EXPECT_EQ(c.R->Pens[3].Color, 0x008000) << "green again";
  C11pPlot d("PC9,0,0,0;");
  EXPECT_EQ(d.R->Pens[9].Color, clForegroundCAD) << "black is the foreground";
  C11pPlot e("PW0.5;");
  // PW without a pen number sets the width of the whole table; the first, an inner and the last
  // index stand for it. With a number, as in the next case, only that pen changes and pen 1 keeps
  // its default of 0.35 mm.
  for (int pen : {0, 2, 256}) EXPECT_DOUBLE_EQ(e.R->Pens[std::size_t(pen)].Width, 0.5);
  C11pPlot f("PW0.5,2;");
  EXPECT_DOUBLE_EQ(f.R->Pens[2].Width, 0.5);
  EXPECT_DOUBLE_EQ(f.R->Pens[1].Width, 0.35);
}

// Returning to pen 2 after pen 5 must give a third stroke and not extend the first: the colours
// have to come out as red, blue, red in the order drawn. The layer takes the pen's colour as well
// as its number.
TEST(C11pPens, EachPenDrawsOnItsLayerInItsColour) {
  C11pPlot plot("IN;SP2;PU0,0;PD40,0;SP5;PD40,40;SP2;PD0,40;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Lines.size(), 3u);
  EXPECT_EQ(p.LineColors, (std::vector<int32_t>{0x0000FF, 0xFF0000, 0x0000FF}));
  TkxDXFLayer* red = plot.C.LayerByName("Pen 2");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->GetColorRGB(), 0x0000FF);
  EXPECT_TRUE(plot.C.LayerByName("Pen 5"));
}

// Pen 0 is no pen: it draws in the paper's colour. Two panels, the second
// blanked by a fill in pen 0 (as plotting programs clear a panel before
// drawing its graph) and crossed by a stroke in pen 0, then framed in pen 1:
// the picture "DXF/DWG als Bild" makes of it is the one of the two panels
// without the strokes of pen 0, pixel for pixel.
TEST(C11pPens, PenZeroDrawsInThePapersColour) {
  // A square of 4000 units (100 mm) with its diagonal. The second panel starts at x = 5000, so the
  // fill over 5000 to 9000 cannot touch this one, and any difference between the two pictures
  // comes from the strokes and the fill of pen 0.
  const std::string rahmen = "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU0,0;PD4000,4000;";
  const std::string zweiter = "SP1;PU5000,0;PD9000,0,9000,4000,5000,4000,5000,0;";
  // The order counts: the fill in pen 0 and its stroke come before the second frame, so the frame
  // is drawn on top of the blanked area and keeps its full line width.
  const std::string geleert = rahmen + "SP0;PU5000,0;RA9000,4000;PU5500,2000;PD8500,2000;" + zweiter;
  C11pPlot gelesen(geleert);
  EXPECT_EQ(gelesen.R->Pens[0].Color, 0xFFFFFF);
  ASSERT_NE(gelesen.C.LayerByName("Pen 0"), nullptr);
  EXPECT_EQ(gelesen.C.LayerByName("Pen 0")->GetColorRGB(), 0xFFFFFF);
  std::vector<uint32_t> bilder[2];
  for (int k = 0; k < 2; ++k) {
    const std::filesystem::path datei = std::filesystem::temp_directory_path() / "c11p_plotfiles_stift0.plt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it. Both rounds use the same name, which works because the file is
    // removed after each load.
    std::ofstream(datei, std::ios::binary) << (k == 0 ? geleert : rahmen + zweiter);
    std::unique_ptr<TkxMetafilePicture> bild = LoadMetafilePicture(&CreateCADImage<TkxHPGLImage>, datei.string());
    std::filesystem::remove(datei);
    ASSERT_NE(bild, nullptr);
    // The drawing measures 9000 by 4000 units, the same 9:4 shape as the 900 by 400 pixels asked
    // for.
    bilder[k] = cadbildpunkte::bildpunkte(*bild, 900000, 400000);
    ASSERT_EQ(bilder[k].size(), 900u * 400u);
  }
  // Two blank pictures would also be equal, so the reference picture must first prove that it
  // holds a good number of drawn pixels.
  EXPECT_GT(std::count_if(bilder[1].begin(), bilder[1].end(), [](uint32_t p) { return p != 0xFFFFFF; }), 1000);
  EXPECT_TRUE(bilder[0] == bilder[1]);
}

// LT2 switches to a dashed type and LT without a parameter goes back to solid. The dashed stroke
// stays an entity of its own because it has to carry its line type, while the solid one goes into
// a flat poly, the only kind that Page counts in Lines.
TEST(C11pPens, DashedLineTypesKeepTheirPolylines) {
  C11pPlot plot("IN;LT2;PU0,0;PD400,0;LT;PD400,400;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Lines.size(), 1u) << "only the solid line is packed";
  int polylines = 0;
  for (uint8_t k : p.Kinds) polylines += k == ceLWPolyline;
  EXPECT_EQ(polylines, 1);
  TkxDXFLayout* l = plot.C.GetLayout(0);
  for (int32_t i = 0; i < l->GetEntityCount(); ++i)
    if (l->GetEntity(i)->GetEntType() == ceLWPolyline) {
      EXPECT_EQ(l->GetEntity(i)->GetLineType(), plot.C.PlotLineTypes[10]);
    }
}

// ---- pages ----

TEST(C11pPages, FormFeedsAndPageCommandsMakeLayouts) {
  // In the first case the leading form feed does nothing, the second closes the drawn page and
  // opens Page02, and the third finds that page still empty. A repeated PG is swallowed in the
  // same way, and NR starts a page just as PG does.
  struct Case {
    const char* Text;
    std::vector<std::string> Names;
    std::vector<std::size_t> Lines;
  } cases[] = {
      // A form feed on an empty page adds none; after a drawn page it begins
      // the next one.
      {"\fIN;PD40,0;\f\f", {"Page01", "Page02"}, {1, 0}},
      {"IN;PD40,0;\fPD0,40;", {"Page01", "Page02"}, {1, 1}},
      {"IN;PD40,0;PG;PG;PD0,40;NR;PD40,40;", {"Page01", "Page02", "Page03"}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    C11pPlot plot(c.Text);
    EXPECT_EQ(plot.R->PageCount, int32_t(c.Names.size()));
    for (std::size_t i = 0; i < c.Names.size(); ++i) {
      const C11pPage p = plot.Page(int32_t(i));
      EXPECT_EQ(p.Name, c.Names[i]);
      EXPECT_EQ(p.Lines.size(), c.Lines[i]);
    }
  }
}

// ---- arcs, circles, rectangles ----

TEST(C11pShapes, ArcsMoveThePenToTheirEnds) {
  {
    C11pPlot plot("IN;PU400,0;PD;AA0,0,0;");
    EXPECT_TRUE(plot.Page(0).Lines.empty()) << "a zero sweep draws nothing";
    EXPECT_DOUBLE_EQ(plot.R->Current.X, 400);
  }
  {
    // The centre is given relative to the pen: 400 - 400 = 0, so the arc runs about the origin
    // with a radius of 10 mm. The sweep of -90 degrees goes clockwise to (0,-400), yet the line is
    // stored counter-clockwise. The pen therefore ends at the line's first point, and its last
    // point is where the pen started.
    C11pPlot plot("IN;PU400,0;PD;AR-400,0,-90;");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    EXPECT_NEAR(p.Lines[0].front().X, 0, 1e-6);
    EXPECT_NEAR(p.Lines[0].front().Y, -10, 1e-6) << "from -90 degrees";
    EXPECT_NEAR(p.Lines[0].back().X, 10, 1e-6);
    // Current is in plotter units, unlike the points of the page in millimetres, hence -400 here
    // against -10 above.
    EXPECT_NEAR(plot.R->Current.X, 0, 1e-3);
    EXPECT_NEAR(plot.R->Current.Y, -400, 1e-3) << "at the arc's first point";
  }
  {
    C11pPlot plot("IN;PU0,0;PD;AT40,40,80,80;");
    EXPECT_TRUE(plot.Page(0).Lines.empty()) << "collinear points";
  }
  {
    C11pPlot plot("IN;SC0,1,0,1,2;PU40,0;PD;AT-40,0,0,-40;");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    // 270 degrees counter-clockwise from (1, 0) mm through (-1, 0) to (0, -1).
    EXPECT_NEAR(p.Lines[0].front().X, 1, 1e-6);
    EXPECT_NEAR(p.Lines[0].back().X, 0, 1e-6);
    EXPECT_NEAR(p.Lines[0].back().Y, -1, 1e-6);
    bool passesLeft = false;
    // The two ends alone would also fit the short quarter circle on the other side. Only the long
    // way round passes x = -1 mm, so this check proves that the arc goes through the middle point
    // of AT.
    for (const TFPoint& q : p.Lines[0]) passesLeft |= q.X < -0.99;
    EXPECT_TRUE(passesLeft);
  }
  {
    // CI draws about the pen position: a radius of 200 units is 5 mm around (10, 10). Although PD
    // came before it, the pen is expected to be up afterwards.
    C11pPlot plot("IN;PU400,400;PD;CI200;");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    for (const TFPoint& q : p.Lines[0]) EXPECT_NEAR(std::hypot(q.X - 10, q.Y - 10), 5, 1e-6);
    EXPECT_FALSE(plot.R->PenDown);
  }
}

TEST(C11pShapes, RectanglesEdgedAndFilled) {
  // All four commands start from the same corner (40,40), because none of them moves the pen. EA
  // and RA take the opposite corner as an absolute position, ER and RR as an offset, so ER40,40
  // ends at (80,80), which is (2,2) mm.
  C11pPlot plot("IN;PU40,40;EA80,120;ER40,40;RA0,0;RR40,40;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Lines.size(), 2u);
  c11pExpectPoints(p.Lines[0], {{1, 1}, {2, 1}, {2, 3}, {1, 3}, {1, 1}});
  c11pExpectPoints(p.Lines[1], {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}});
  ASSERT_EQ(p.HatchParts.size(), 1u) << "both fills in one flat hatch";
  EXPECT_EQ(p.HatchParts[0], (std::vector<int32_t>{1, 5, 5, 1, 5, 5})) << "loops closed";
  EXPECT_DOUBLE_EQ(plot.R->Current.X, 40) << "rectangles do not move the pen";
  ASSERT_FALSE(p.Kinds.empty());
  EXPECT_EQ(p.Kinds.front(), ceFlatHatch) << "fills lie beneath the lines";
}

TEST(C11pShapes, WedgesEdgedAndFilled) {
  // The default step of 5 degrees cuts the quarter into 18 pieces with 19 points, and the centre
  // stands at both ends of the line, so indices 1 and 19 are the ends of the arc. The filled wedge
  // asks for steps of 45 degrees: 3 arc points plus the centre twice make 5.
  C11pPlot plot("IN;PU400,400;EW200,0,90;WG200,0,90,45;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Lines.size(), 1u);
  // The centre, the arc from 0 to 90 degrees in steps of at most 5, closed.
  EXPECT_EQ(p.Lines[0].size(), 1u + 19u + 1u);
  EXPECT_NEAR(p.Lines[0][1].X, 15, 1e-6);
  EXPECT_NEAR(p.Lines[0][19].Y, 15, 1e-6);
  ASSERT_EQ(p.HatchParts.size(), 1u);
  EXPECT_EQ(p.HatchParts[0], (std::vector<int32_t>{1, 5, 5})) << "centre, three arc points, closed";
  EXPECT_DOUBLE_EQ(plot.R->Current.X, 400);
}

TEST(C11pShapes, CommentsEndAtTheirQuoteOrSemicolon) {
  // The quoted comment holds a semicolon and a PD of its own; if it ended at that semicolon, the
  // remainder would be read as commands. Without quotes the first semicolon ends the comment.
  // Either way the one real stroke must remain.
  for (const char* text : {"IN;CO\"a comment; PD\";PU0,0;PD40,0;", "IN;CO an old comment;PU0,0;PD40,0;"}) {
    C11pPlot plot(text);
    EXPECT_EQ(plot.Page(0).Lines.size(), 1u) << text;
  }
}

// ---- polygon mode ----

TEST(C11pPolygons, BufferIsFilledAndEdged) {
  // PM0 takes the pen position as the first point, PD adds three more, and PM2 closes the loop,
  // which makes five. Nothing reaches the page until FP or EP, and FP must leave the buffer intact
  // because EP edges the same polygon afterwards.
  C11pPlot plot("IN;PU0,0;PM0;PD400,0,400,400,0,400;PM2;FP;EP;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.HatchParts.size(), 1u);
  EXPECT_EQ(p.HatchParts[0], (std::vector<int32_t>{1, 5, 5}));
  ASSERT_EQ(p.Lines.size(), 1u);
  c11pExpectPoints(p.Lines[0], {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  EXPECT_FALSE(plot.R->PolygonMode);
}

TEST(C11pPolygons, SubPolygonsBecomeLoopsOfOneFill) {
  // PM1 closes the current loop but stays in polygon mode, and the PU move after it begins the
  // next loop. The leading 2 shows one fill made of two loops, unlike two separate fills, which
  // would each begin with a 1.
  C11pPlot plot("IN;PU0,0;PM0;PD400,0,400,400,0,400;PM1;PU100,100;PD200,100,200,200,100,100;PM2;FP;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.HatchParts.size(), 1u);
  EXPECT_EQ(p.HatchParts[0], (std::vector<int32_t>{2, 5, 5, 10})) << "two closed loops";
  EXPECT_TRUE(p.Lines.empty()) << "FP draws no edges";
}

// Without PM2 and FP the rectangle stays in the buffer, so the page must not get a fill from RR,
// which outside polygon mode would draw one at once.
TEST(C11pPolygons, RectangleInPolygonModeGoesToTheBuffer) {
  C11pPlot plot("IN;PU0,0;PM0;RR40,40;");
  EXPECT_TRUE(plot.Page(0).HatchParts.empty());
}

// ---- encoded polylines ----

// One number of an encoded polyline in base 64 (threshold 191).
std::string c11pPE(long V) {
  // The sign goes into the lowest bit and the magnitude above it: 2 becomes 4 and -1 becomes 3.
  unsigned long v = V < 0 ? (unsigned long)(-V) * 2 + 1 : (unsigned long)V * 2;
  std::string s;
  // Digits carry six bits each, the lowest first, and the last one is marked by its higher range.
  // 40 becomes 80: the first digit is 63 + 16 = 79, then 1 is left and ends the number as 192. A
  // value from 32 to 63 gets a closing digit of zero, which does not change the number.
  while (v >= 32) {
    s += char(63 + (v & 63));
    v >>= 6;
  }
  s += char(191 + v);
  return s;
}

TEST(C11pEncoded, NumbersDecodeWithTheirSign) {
  // 63 then 191: zero; 3 means -1 and 4 means 2.
  C11pPlot plot("IN;PU0,0;PD;PE\x3F\xBF\xBF\xC2\xC3;");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Lines.size(), 1u);
  // PE moves are relative. 0xC2 is 191 + 3, which means -1, and 0xC3 is 191 + 4, which means 2, so
  // the second move goes by (-1, 2) units, that is (-0.025, 0.05) mm. The zero move before it
  // still counts as a point.
  c11pExpectPoints(p.Lines[0], {{0, 0}, {0, 0}, {-0.025, 0.05}});
}

TEST(C11pEncoded, PenUpAbsoluteAndSevenBitForms) {
  {
    // Pen up to (40, 0), then two drawn moves.
    C11pPlot plot("IN;PE<" + c11pPE(40) + c11pPE(0) + c11pPE(40) + c11pPE(0) + c11pPE(0) + c11pPE(40) + ";");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    // The pen-up mark holds for one coordinate pair only: the next two pairs draw again without
    // any further command.
    c11pExpectPoints(p.Lines[0], {{1, 0}, {2, 0}, {2, 1}});
  }
  {
    // The equals sign makes the next pair absolute: the line runs from (10,10) to (1,1) mm, where
    // a relative move would end at (11,11). PE draws here even though the pen was raised by the PU
    // before it.
    C11pPlot plot("IN;PU400,400;PE=" + c11pPE(40) + c11pPE(40) + ";");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    c11pExpectPoints(p.Lines[0], {{10, 10}, {1, 1}});
  }
  {
    // Seven-bit digits: 5 bits each, terminators from 95.
    std::string n;
    // c11pPE writes six-bit digits, so the number is built by hand here. 80 gives the digit 63 +
    // 16 = 79, leaves 2 and ends as 95 + 2 = 97. The single character 95 in the stream is a Y of
    // zero.
    unsigned long v = 80;  // 40 times two
    while (v >= 32) {
      n += char(63 + (v & 31));
      v >>= 5;
    }
    n += char(95 + v);
    C11pPlot plot("IN;PE7" + n + char(95) + ";");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Lines.size(), 1u);
    c11pExpectPoints(p.Lines[0], {{0, 0}, {1, 0}});
  }
}

TEST(C11pEncoded, StreamsWithoutEndOrWithBadDigitsStayBounded) {
  std::string endless = "IN;PE";
  // 20000 small relative moves follow without a closing semicolon. The points are summed over all
  // parts, so the check does not depend on how the reader splits them up.
  for (int i = 0; i < 20000; ++i) endless += c11pPE(i % 7 - 3) + c11pPE(1);
  C11pPlot a(endless);
  std::size_t n = 0;
  for (const auto& part : a.Page(0).Lines) n += part.size();
  EXPECT_GT(n, 1000u);
  C11pPlot b("IN;PE\x40\x41\x05\xC2\xC2;PD40,0;");
  EXPECT_EQ(b.Page(0).Lines.size(), 1u) << "a bad digit drops the PE polyline only";
  // None of these characters lies in the terminating range, so not even the first number is
  // completed and there is nothing to draw.
  C11pPlot c("IN;PE\x41\x42\x43");
  EXPECT_TRUE(c.Page(0).Lines.empty());
}

// ---- Bézier curves ----

TEST(C11pBezier, OneSegmentPerThreeControlPoints) {
  // Six numbers are two control points and the end point. Eight numbers leave a rest, and then the
  // whole command is dropped, including the segment that was complete. In BR the points are
  // offsets from the pen, so the end lies at 40 + 400 = 440 units, or 11 mm.
  C11pPlot six("IN;PU0,0;PD;BZ0,400,400,400,400,0;");
  ASSERT_EQ(six.Page(0).Lines.size(), 1u);
  EXPECT_NEAR(six.Page(0).Lines[0].back().X, 10, 1e-4);
  EXPECT_DOUBLE_EQ(six.R->Current.X, 400);
  C11pPlot eight("IN;PU0,0;PD;BZ0,400,400,400,400,0,1,1;");
  EXPECT_TRUE(eight.Page(0).Lines.empty());
  C11pPlot rel("IN;PU40,0;PD;BR0,400,400,400,400,0;");
  ASSERT_EQ(rel.Page(0).Lines.size(), 1u);
  EXPECT_NEAR(rel.Page(0).Lines[0].back().X, 11, 1e-4);
}

// ---- labels ----

TEST(C11pLabels, TextsLinesSizesAndDirections) {
  {
    C11pPlot plot("IN;PU400,400;LBAB\x03;");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Texts.size(), 1u);
    EXPECT_EQ(p.Texts[0]->GetText(), "AB");
    EXPECT_NEAR(p.Texts[0]->GetPoint().X, 10, 1e-9);
    EXPECT_NEAR(p.Texts[0]->GetHeight(), 4.057, 1e-9);
  }
  {
    // The carriage return goes back to the X where the label began and the line feed goes one line
    // down. Each line becomes a text entity of its own.
    C11pPlot plot("IN;PU400,400;LBONE\r\nTWO\x03;");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Texts.size(), 2u);
    EXPECT_EQ(p.Texts[1]->GetText(), "TWO");
    EXPECT_NEAR(p.Texts[1]->GetPoint().X, 10, 1e-9) << "back to the carriage-return X";
  }
  {
    // DT replaces the label terminator, which is character 3 by default, with #. SI gives the size
    // in centimetres: 0.375 is 3.75 mm, and the expected height is 1.05 times that. The width
    // factor is 0.285 / 0.375 = 0.76 times 1.6. LO5 centres the text, LO2 below starts it at the
    // pen.
    C11pPlot plot("IN;DT#;SI0.285,0.375;LO5;PU0,0;LBX#");
    const C11pPage p = plot.Page(0);
    ASSERT_EQ(p.Texts.size(), 1u);
    EXPECT_NEAR(p.Texts[0]->GetHeight(), 3.9375, 1e-9);
    EXPECT_NEAR(p.Texts[0]->GetWidthFactor(), 1.216, 1e-6);
    EXPECT_EQ(p.Texts[0]->GetHAlign(), 1);
  }
  {
    C11pPlot plot("IN;SI;LO2;LBX\x03");
    ASSERT_EQ(plot.Page(0).Texts.size(), 1u);
    EXPECT_DOUBLE_EQ(plot.Page(0).Texts[0]->GetWidthFactor(), 1);
    EXPECT_EQ(plot.Page(0).Texts[0]->GetHAlign(), 0);
  }
  {
    // SR without parameters takes its default height of 1.5 percent of the distance from P1 to P2:
    // 150 of 10000 units, which is 3.75 mm.
    C11pPlot plot("IN;IP0,0,10000,10000;SR;LBX\x03");
    ASSERT_EQ(plot.Page(0).Texts.size(), 1u);
    EXPECT_NEAR(plot.Page(0).Texts[0]->GetHeight(), 3.75, 1e-9);
  }
  // The label's direction and the rotation of the coordinate system add up: 90 degrees from DI
  // alone, 180 together with RO90.
  for (auto [text, rot] : {std::pair<const char*, double>{"IN;DI0,1;LBX\x03", 90}, {"IN;RO90;DI0,1;LBX\x03", 180}}) {
    C11pPlot plot(text);
    ASSERT_EQ(plot.Page(0).Texts.size(), 1u);
    EXPECT_NEAR(plot.Page(0).Texts[0]->GetRotation(), rot, 1e-4);
  }
}

TEST(C11pLabels, CharacterPlotMovesByCells) {
  // Only the direction of the move is checked, since the cell size follows the character size. CP
  // without parameters acts as carriage return and line feed: back to the X where the label began
  // and one line lower.
  C11pPlot plot("IN;PU400,400;CP2,0;");
  EXPECT_GT(plot.R->Current.X, 400);
  EXPECT_DOUBLE_EQ(plot.R->Current.Y, 400);
  C11pPlot down("IN;PU400,400;LBA\x03;CP;");
  EXPECT_LT(down.R->Current.Y, 400);
  EXPECT_DOUBLE_EQ(down.R->Current.X, 400);
}

// ---- PCL and RTL raster ----

TEST(C11pRaster, RowsDecodeInEveryCompression) {
  struct Case {
    int32_t Mode;
    // Seed is the row above, which modes 3 and 9 change in place. In mode 3 the top three bits of
    // 0x22 ask for 1 + 1 = 2 bytes and the low five bits skip 2, so the third and fourth bytes are
    // replaced. In mode 2, 0xFE repeats the next byte 257 - 254 = 3 times and 0x80 does nothing; a
    // literal run longer than its data adds no bytes.
    std::vector<uint8_t> Seed, Data, Want;
  } cases[] = {
      {0, {}, {1, 2, 3}, {1, 2, 3}},
      {1, {}, {2, 0xAA, 0, 0x55, 9}, {0xAA, 0xAA, 0xAA, 0x55}},
      {2, {}, {0xFE, 0xAA}, {0xAA, 0xAA, 0xAA}},
      {2, {}, {1, 7, 8, 0x80, 0xFF, 9}, {7, 8, 9, 9}},
      {2, {}, {5, 1}, {}},
      {3, {1, 2, 3, 4}, {0x22, 0x11, 0x22}, {1, 2, 0x11, 0x22}},
      {3, {1, 2, 3, 4}, {0x01, 9, 0x00, 8}, {1, 9, 8, 4}},
      {9, {1, 2, 3, 4}, {0x08, 0x77}, {1, 0x77, 3, 4}},
      {9, {1, 2, 3, 4}, {0xA0, 2, 0xEE}, {1, 0xEE, 0xEE, 0xEE}},
      {10, {}, {0x00, 0x7F, 0xFF, 0xFE}, {0xFF, 0xFF, 0xFD}},
      {10, {}, {0x82, 0x00, 0x01, 0x02}, {0, 2, 4, 0, 2, 4, 0, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    std::vector<uint8_t> row = c.Seed;
    ASSERT_TRUE(PCLDecodeRow(c.Mode, c.Data.data(), c.Data.size(), row));
    EXPECT_EQ(row, c.Want);
  }
  std::vector<uint8_t> row;
  // An unknown mode is reported by the return value, whereas damaged data in a known mode still
  // returns true with whatever could be decoded.
  EXPECT_FALSE(PCLDecodeRow(7, nullptr, 0, row));
}

TEST(C11pRaster, RasterBlocksBecomePictures) {
  // The escape character is kept in a string of its own because a hex escape in C++ takes in all
  // hex digits that follow: written in one literal, the E of the reset command would become part
  // of the number.
  const std::string esc = "\x1b";
  // Two rows of 16 pixels, the second in delta-row form.
  C11pPlot plot(esc + "E" + esc + "*r16S" + esc + "*r1A" + esc + "*b0M" + esc + "*b2W\xF0\x0F" + esc + "*b3M" + esc +
                "*b2W\x20\xFF" + esc + "*rB");
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Images.size(), 1u);
  const TkxPicture* pic = p.Images[0]->GetPicture();
  ASSERT_TRUE(pic && pic->HasGraphic());
  EXPECT_EQ(pic->GetWidth(), 16);
  EXPECT_EQ(pic->GetHeight(), 2);
  EXPECT_TRUE(p.Images[0]->IsMonochrome());
  // Width 0 and no rows: no picture.
  C11pPlot none(esc + "*r0S" + esc + "*r1A" + esc + "*rB");
  EXPECT_TRUE(none.Page(0).Images.empty());
}

TEST(C11pRaster, LyingDimensionsAndEndlessRowsStayBounded) {
  const std::string esc = "\x1b";
  std::string text = esc + "*r65000S" + esc + "*r65000T" + esc + "*r1A" + esc + "*b5M";
  // Mode 5: a row, then a command to repeat it 65535 times.
  std::string block = std::string("\x00\x00\x04", 3) + "\xAA\xBB\xCC\xDD" + std::string("\x05\xFF\xFF", 3);
  // The length is taken from the built string: 3 + 4 + 3 = 10 bytes. Its parts with zero bytes
  // carry an explicit length, or they would be cut at the first zero. After it comes an order for
  // a billion blank rows, which only the row limit can stop.
  text += esc + "*b" + std::to_string(block.size()) + "W" + block + esc + "*b1000000000Y" + esc + "*rB";
  C11pPlot plot(text);
  const C11pPage p = plot.Page(0);
  ASSERT_EQ(p.Images.size(), 1u);
  const TkxPicture* pic = p.Images[0]->GetPicture();
  ASSERT_TRUE(pic);
  // The four data bytes hold 32 pixels; the declared width of 65000 must not decide how much is
  // allocated.
  EXPECT_LE(pic->GetWidth(), 32);
  EXPECT_LE(pic->GetHeight(), int32_t(PCLMaxRows));
  // Raster data that claims more bytes than the file holds.
  C11pPlot cut(esc + "*r1A" + esc + "*b99999999W\x01\x02");
  EXPECT_EQ(cut.Page(0).Images.size(), 1u);
}

// A raster ends at the page (the larger of the page and an A0 sheet at the
// resolution) and all rasters of a file share one pixel budget: one row
// unpacked to 32,768 bytes and 65,534 blank rows, in three blocks, with the
// budget lowered. The load report says once that rasters were cut.
TEST(C11pRaster, RastersEndAtThePageAndAtTheFileBudget) {
  const std::string esc = "\x1b";
  // PackBits: 128 times "repeat 0x55 128 times".
  std::string packed;
  for (int i = 0; i < 128; ++i) packed += std::string("\x81\x55", 2);
  const std::string block = esc + "*r1A" + esc + "*b2M" + esc + "*b" + std::to_string(packed.size()) + "W" + packed +
                            esc + "*b65534Y" + esc + "*rB";
  {
    C11pPlot one(esc + "*t75R" + block);
    const C11pPage p = one.Page(0);
    ASSERT_EQ(p.Images.size(), 1u);
    // 1189 mm at 75 dpi: 3512 pixels.
    const int32_t page = int32_t(std::ceil(PCLLargestSheetMm / 25.4 * 75));
    EXPECT_EQ(p.Images[0]->GetPicture()->GetWidth(), page);
    EXPECT_EQ(p.Images[0]->GetPicture()->GetHeight(), page);
    // Width and height are both cut here, yet the report gets a single message; further down three
    // blocks share a single one as well.
    EXPECT_EQ(one.C.LoadReport.PictureMessages.size(), 1u);
  }
  // The budget is a global, so a guard sets it and puts it back when the scope ends, also when an
  // ASSERT leaves the test early. Otherwise every later raster test in this process would run with
  // the small limit. The reduced budget equals 1500 rows of 3512 pixels, which is the height
  // expected of the only picture below.
  struct Budget {
    std::size_t Before = PCLMaxFilePixels;
    Budget() { PCLMaxFilePixels = 3512 * 1000 + 3512 * 500; }
    ~Budget() { PCLMaxFilePixels = Before; }
  } budget;
  C11pPlot three(esc + "*t75R" + block + block + block);
  const C11pPage p = three.Page(0);
  ASSERT_EQ(p.Images.size(), 1u);
  EXPECT_EQ(p.Images[0]->GetPicture()->GetHeight(), 1500);
  EXPECT_EQ(three.C.LoadReport.PictureMessages.size(), 1u);
}

TEST(C11pRaster, PalettesAndEscapeContexts) {
  const std::string esc = "\x1b";
  C11pPlot simple(esc + "*r1U");
  EXPECT_EQ(simple.R->Pens[0].Color, 0xFFFFFF);
  EXPECT_EQ(simple.R->Pens[1].Color, 0);
  // The palette entry defined before the push comes back with the pop: a
  // picture shows it.
  C11pPlot pic(esc + "*v255a0b0c1I" + esc + "*p0P" + esc + "*v0a255b0c1I" + esc + "*p1P" + esc + "*r8S" + esc +
               "*r1A" + esc + "*b1W\xFF" + esc + "*rB");
  // Entry 1 is red when the palette is pushed and is then redefined as green. The row 0xFF sets
  // all eight pixels to entry 1, so the corner colour tells which of the two palettes was in
  // force.
  ASSERT_EQ(pic.Page(0).Images.size(), 1u);
  const TkxRasterGraphic* g = pic.Page(0).Images[0]->GetPicture()->GetGraphic();
  ASSERT_TRUE(g && g->GetPixels());
  int32_t corner = 0;
  ASSERT_TRUE(g->CornerColor(corner));
  EXPECT_EQ(corner & 0xFFFFFF, 0x0000FF) << "red (0x00BBGGRR)";
  // HP-GL/2 inside PCL: ESC%0B keeps the pen, ESC%1B takes the raster cursor.
  C11pPlot keep("PU400,400;" + esc + "%0BPD800,400;");
  ASSERT_EQ(keep.Page(0).Lines.size(), 1u);
  EXPECT_NEAR(keep.Page(0).Lines[0].front().X, 10, 1e-9);
}

// ---- job framing ----

std::string c11pLoad(TkxHPGLImage& Image, const std::string& Bytes) {
  std::istringstream in(Bytes);
  Image.LoadFromStream(in);
  return Image.GetCurrentLayout() ? Image.GetCurrentLayout()->GetName() : std::string();
}

// Counts the parts of the flat polys and not the entities, because strokes are packed together. A
// missing first layout counts as zero.
int c11pLines(TkxHPGLImage& Image) {
  int n = 0;
  TkxDXFLayout* l = Image.Converter()->GetLayout(0);
  for (int32_t i = 0; l && i < l->GetEntityCount(); ++i)
    if (auto* f = kx_cast<TkxFlatPoly>(l->GetEntity(i))) n += f->GetParts().GetCount();
  return n;
}

// Bits is zlib's window setting and selects the wrapper: 31 (15 + 16) writes a gzip file, -15
// writes bare deflate data as ZIP members need it. The buffer is sized for the worst case
// beforehand, so a single call with Z_FINISH completes the stream.
std::string c11pDeflate(const std::string& data, int Bits) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, Bits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, uLong(data.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = uInt(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

// A ZIP archive of (name, content) members, deflated.
std::string c11pZip(const std::vector<std::pair<std::string, std::string>>& Members) {
  // Members go to z as local header and data, while their central directory records gather in dir
  // and are appended at the end. The two must agree on checksum, sizes and name.
  std::string z, dir;
  auto u16 = [](std::string& s, uint32_t v) {
    s += char(v & 255);
    s += char(v >> 8 & 255);
  };
  auto u32 = [&](std::string& s, uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  for (const auto& [name, data] : Members) {
    const std::string packed = c11pDeflate(data, -15);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
    // Taken before the local header is written, since the directory record has to point at the
    // start of that header.
    const uint32_t offset = uint32_t(z.size());
    u32(z, 0x04034b50);
    u16(z, 20), u16(z, 0), u16(z, 8), u16(z, 0), u16(z, 0);
    u32(z, crc), u32(z, uint32_t(packed.size())), u32(z, uint32_t(data.size()));
    u16(z, uint32_t(name.size())), u16(z, 0);
    z += name + packed;
    u32(dir, 0x02014b50);
    u16(dir, 20), u16(dir, 20), u16(dir, 0), u16(dir, 8), u16(dir, 0), u16(dir, 0);
    u32(dir, crc), u32(dir, uint32_t(packed.size())), u32(dir, uint32_t(data.size()));
    u16(dir, uint32_t(name.size())), u16(dir, 0), u16(dir, 0), u16(dir, 0), u16(dir, 0);
    // The value 16 is the DOS directory attribute, set for names that end in a slash. Names must
    // not be empty because of back().
    u32(dir, name.back() == '/' ? 16 : 0), u32(dir, offset);
    dir += name;
  }
  const uint32_t at = uint32_t(z.size());
  z += dir;
  u32(z, 0x06054b50);
  u16(z, 0), u16(z, 0), u16(z, uint32_t(Members.size())), u16(z, uint32_t(Members.size()));
  u32(z, uint32_t(dir.size())), u32(z, at), u16(z, 0);
  return z;
}

TEST(C11pFraming, WrappedPlotFilesLoad) {
  const std::string plot = "IN;PU0,0;PD400,0;PD400,400;PU;PA0,400;PD0,800;";
  std::string utf16;
  // Low byte first and without a byte order mark, so the encoding has to be recognised from the
  // zero bytes alone.
  for (char c : plot) utf16 += std::string{c, '\0'};
  struct Case {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"plain", plot},
      {"UTF-16", utf16},
      {"spooler header", "##HDI START\nPD9999,9999;##HDI END\n" + plot},
      {"metafile header", "BEGMF junk PD1,1; ENDMF" + plot},
      {"gzip", c11pDeflate(plot, 31)},
      {"ZIP with a folder first", c11pZip({{"plots/", ""}, {"plots/a.plt", plot}})},
      {"PJL job", "\x1b%-12345X@PJL JOB\r\n@PJL SET PAPERLENGTH=15840\r\n@PJL ENTER LANGUAGE=HPGL2\r\n" + plot +
                      "\x1b%-12345X@PJL EOJ\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TkxHPGLImage image;
    EXPECT_EQ(c11pLoad(image, c.Bytes), "Page01");
    // The three PD commands of the plot give three parts. Two of the headers contain PD commands
    // of their own, so a header read as plot data would show up as a wrong count.
    EXPECT_EQ(c11pLines(image), 3);
  }
  TkxHPGLImage pjl;
  c11pLoad(pjl, "@PJL SET PAPERLENGTH=15840\r\n@PJL SET PAPERWIDTH=12240\r\n@PJL SET ORIENTATION=LANDSCAPE\r\n"
                "PD40,0;");
  // PJL gives paper sizes in 1/720 inch: 15840 is 22 inches. The factors are rounded, 1.411 to
  // plotter units and 0.035 to millimetres, giving 554.4 mm instead of 558.8. With these
  // tolerances a more exact factor in the reader would fail here.
  EXPECT_NEAR(pjl.PlotSize.Y, 15840 * 1.411, 1e-6);
  const TkxDXFPlotSettings* settings = pjl.Converter()->GetLayout(0)->GetPlotSettings();
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->GetData()->PlotRotation, 0) << "landscape";
  EXPECT_EQ(settings->GetData()->PlotType, 4);
  EXPECT_NEAR(settings->GetData()->PaperWidth, 12240 * 0.035, 1e-9);
  EXPECT_NEAR(settings->GetData()->PaperHeight, 15840 * 0.035, 1e-9);
  EXPECT_EQ(pjl.GetUnits(), 2);
}

TEST(C11pFraming, RegisteredExtensionsAndShortFiles) {
  for (const char* ext : {"plt", "HPGL", "gl2", "prn", "spl", "rtl", "pcl"}) EXPECT_TRUE(IsHPGLFileExtension(ext)) << ext;
  EXPECT_FALSE(IsHPGLFileExtension("dxf"));
  TkxHPGLImage image;
  // A lone X without its Y makes no point, so the file loads without a line.
  c11pLoad(image, "PD1;");
  EXPECT_EQ(c11pLines(image), 0);
}

// ---- hostile input ----

TEST(C11pHostile, TruncatedAndUnterminatedCommandsEndTheRead) {
  // Most streams break off inside a number, a quoted string, a label, an escape sequence or a PJL
  // line; the others are complete but have missing parameters or row data that reaches past its
  // end. The read happens in the constructor of C11pPlot, so a command that fails to advance would
  // hang the test there.
  for (std::string text :
       {std::string("IN;PD40,"), std::string("IN;BP\"never closed"), std::string("IN;CO\"a comment"),
        std::string("IN;LBno terminator"), std::string("IN;PD4"), std::string("IN;P"), std::string("\x1b*b9"),
        std::string("\x1b%-12345"), std::string("@PJL SET RESOLUTION="), std::string("IN;DT"),
        std::string("IN;IW0,0,400,400;PD400,400;IW;"), std::string("IN;SC;IP;IP1;RO45;PD40,40;"),
        std::string("\x1b*p5X\x1b*r1A\x1b*b3M\x1b*b3W\xFF\xFF\xFF")}) {
    SCOPED_TRACE(text);
    C11pPlot plot(text);
    EXPECT_TRUE(plot.R->AtEnd());
  }
}


// ---- the image ----

// Dark pixels of the picture's middle column: the thickness of the square's
// top and bottom edges together.
int32_t c11pDarkInColumn(TkxHPGLImage& Image, int32_t Size) {
  // The canvas is painted white first so that only strokes can be dark. The middle column crosses
  // just the horizontal edges of the square, and a pixel counts only if all three channels are
  // below 100, which leaves out faint pixels along the edges.
  kv::platform::Image bits{Size, Size};
  kv::platform::RasterCanvas canvas{bits};
  canvas.fillRect(kv::platform::Rect{0, 0, Size, Size}, kv::platform::Brush{0xFFFFFF, kv::platform::BrushStyle::Solid});
  Image.Draw(canvas, kv::platform::Rect{0, 0, Size, Size});
  int32_t dark = 0;
  for (int32_t y = 0; y < Size; ++y) {
    const uint32_t p = bits.pixel(Size / 2, y);
    dark += (p & 255) < 100 && (p >> 8 & 255) < 100 && (p >> 16 & 255) < 100;
  }
  return dark;
}

TEST(C11pImage, PenWidthsFollowTheViewScale) {
  // A square of 100 mm drawn with pens of 2 and 12 mm at two picture sizes:
  // the width grows with the picture and is not cut at a few millimetres.
  auto dark = [](int32_t Pen, int32_t Size) {
    // The square of 4000 units is 100 mm, so a picture of 200 pixels has about 2 pixels per
    // millimetre: a 2 mm pen gives about 4 pixels per edge and 8 for both. At 400 pixels that
    // becomes about 16, and with the 12 mm pen about 96. Line widths are switched on before
    // drawing because they are what is measured.
    TkxHPGLImage image;
    std::istringstream in("IN;SP1;PW" + std::to_string(Pen) + ";PU0,0;PD4000,0,4000,4000,0,4000,0,0;");
    image.LoadFromStream(in);
    image.SetLineWeightsShown(true);
    return c11pDarkInColumn(image, Size);
  };
  const int32_t small = dark(2, 200), large = dark(2, 400), wide = dark(12, 400);
  EXPECT_GE(small, 6) << "two edges of about 4 pixels at 2 pixels per millimetre";
  EXPECT_NEAR(large, 2 * small, 4) << "twice the picture, twice the width";
  EXPECT_NEAR(wide, 6 * large, large) << "12 mm pens are six times as wide as 2 mm pens";
}


TEST(C11pImage, ASecondLoadStopsTheFirstWhichThenShowsIt) {
  // The first file reports its progress; at its first report a second one
  // is opened in the same thread. Every question for the time is a new
  // quarter second, so that every report passes, however fast or busy the
  // machine is: the first comes as the reading starts, one more as it ends;
  // a first load that went on would report every 64 KiB between.
  uint32_t uhr = 0;
  // This hook is global and refers to the local counter. The guard below is declared after the
  // counter and so is destroyed before it, which takes the hook away while the counter still
  // exists.
  ImageTickCount = [&] { return uhr += 0x100; };
  struct Uhrzurueck {
    ~Uhrzurueck() { ImageTickCount = nullptr; }
  } uhrzurueck;
  std::string first = "IN;SP1;";
  // Each round adds 16 bytes, about 320,000 in all, so a load that ran to the end would pass
  // several 64 KiB marks and report more than twice.
  for (int i = 0; i < 20000; ++i) first += "PU0,0;PD100,100;";
  TkxHPGLImage a, b;
  int32_t reports = 0;
  a.OnProgress = [&](TkxGraphic&, TkxProgressStage Stage, uint8_t, const std::string&) {
    // The stage is tested first, so other stages do not raise the counter. Only the first running
    // report opens the second file; later ones just count, otherwise each would start another
    // load.
    if (Stage != TkxProgressStage::Running || reports++ > 0) return;
    std::istringstream second("IN;SP1;PU0,0;PD4000,0;");
    b.LoadFromStream(second);
  };
  std::istringstream in(first);
  a.LoadFromStream(in);
  ASSERT_EQ(reports, 2) << "the first load stopped after its first report";
  ASSERT_TRUE(a.Converter() && b.Converter());
  // Both images end up with the same converter object, so the comparisons of entity count and
  // extents below check that the first image no longer holds values of its own from the abandoned
  // load.
  EXPECT_EQ(a.Converter(), b.Converter()) << "the first image shows the second one's drawing";
  TkxDXFLayout* model = a.Converter()->GetLayout(0);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->GetEntityCount(), b.Converter()->GetLayout(0)->GetEntityCount());
  const TFRect box = a.GetExtentsBox(), second = b.GetExtentsBox();
  EXPECT_DOUBLE_EQ(box.Left, second.Left) << "the extents are the second file's";
  EXPECT_DOUBLE_EQ(box.Right, second.Right);
  EXPECT_DOUBLE_EQ(box.Top, second.Top);
  // A plain second load afterwards is not affected.
  std::istringstream again("IN;SP1;PU0,0;PD0,2000;");
  TkxHPGLImage c;
  c.LoadFromStream(again);
  EXPECT_NE(c.Converter(), b.Converter());
  const TFRect own = c.GetExtentsBox();
  // The line is 2000 units (50 mm) high and has no extent in X, and Top is the larger Y. Extents
  // left over from the earlier horizontal line would be wider than high.
  EXPECT_GT(own.Top - own.Bottom, own.Right - own.Left) << "its own upright line";
}

}  // namespace c11p_plotfiles
