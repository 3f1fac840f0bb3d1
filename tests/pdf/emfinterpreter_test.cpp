/*
 * Plays EMF bytes through the interpreter and compares the device calls that come out, in order,
 * with expected text lines. The bytes are either recorded with MetafileCanvas or put together
 * record by record with Builder, and some tests then falsify single fields through recordOffset()
 * and put32(). play() hands them to PlayEMF on a Log, a device that notes calls instead of
 * drawing. The notes begin with the call that opens the metafile and end with a flush and the
 * closing call; drawn() removes these three kinds so that a test sees only what the records
 * caused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/device/emfinterpreter.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"

using namespace kv::pdf;
using kv::platform::EmfWriter;
using kv::platform::Metafile;
using kv::platform::MetafileCanvas;
using kv::platform::Point;

namespace {

// Writes every drawing call as one line, in order.
struct Log : TKPGenericDevice {
  std::vector<std::string> calls;
  std::vector<std::string> debug;
  // Restores are counted apart from calls, so saving and restoring does not show up in the
  // expected drawing lists.
  int restores = 0;
  bool abortAfterFirst = false;

  static std::string pts(const Pt* p, int32_t n) {
    std::string s;
    for (int32_t k = 0; k < n; ++k) s += " " + std::to_string(p[k].x) + "," + std::to_string(p[k].y);
    return s;
  }
  // With abortAfterFirst the flag is raised by whichever call comes first, and that includes the
  // opening of the metafile.
  void add(std::string s) {
    calls.push_back(std::move(s));
    if (abortAfterFirst) Abort = true;
  }
  bool BeginMetafile(int32_t W, int32_t H, int32_t, int32_t) override {
    add("Meta " + std::to_string(W) + "x" + std::to_string(H));
    return true;
  }
  // Bypasses add(), so the closing call is noted without touching Abort.
  void EndMetafile(bool s) override { calls.push_back(s ? "End 1" : "End 0"); }
  void FlushPending() override { calls.push_back("Flush"); }
  void PolyBezier(const Pt* p, int32_t n, bool c) override { add("PolyBezier" + pts(p, n) + (c ? " cur" : "")); }
  void Polygon(const Pt* p, int32_t n) override { add("Polygon" + pts(p, n)); }
  void Polyline(const Pt* p, int32_t n, bool c, bool, bool) override {
    add("Polyline" + pts(p, n) + (c ? " cur" : ""));
  }
  void SetPixel(int32_t x, int32_t y, TColor) override { add("SetPixel " + std::to_string(x) + "," + std::to_string(y)); }
  void MoveTo(int32_t x, int32_t y, Pt*) override { add("MoveTo " + std::to_string(x) + "," + std::to_string(y)); }
  void PopClipState() override { add("Pop"); }
  void PushClipState() override { add("Push"); }
  void AngleArc(int32_t, int32_t, uint32_t, float, float) override { add("AngleArc"); }
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b, bool f) override {
    add("Ellipse " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
        std::to_string(b) + (f ? " filled" : " open"));
  }
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
    add("Rectangle " + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b));
  }
  void FillRectColor(int32_t x, int32_t y, int32_t w, int32_t h, TColor c) override {
    char buf[80];
    std::snprintf(buf, sizeof buf, "FillRect %d,%d,%d,%d %06X", x, y, w, h, c);
    add(buf);
  }
  void RoundRect(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { add("RoundRect"); }
  void Arc(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool a) override {
    add(a ? "ArcTo" : "Arc");
  }
  void Chord(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { add("Chord"); }
  void Pie(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { add("Pie"); }
  void LineTo(int32_t x, int32_t y) override { add("LineTo " + std::to_string(x) + "," + std::to_string(y)); }
  void PolyDraw(const Pt* p, const uint8_t*, int32_t n) override { add("PolyDraw" + pts(p, n)); }
  void BeginPath(uint8_t k) override {
    // The base version has to run too: PathDepth belongs to the base class, and PaintPath below
    // prints it.
    TKPGenericDevice::BeginPath(k);
    add("BeginPath " + std::to_string(k));
  }
  void PaintPath(bool s, bool f) override {
    add(std::string("PaintPath") + (s ? " stroke" : "") + (f ? " fill" : "") + " depth " +
        std::to_string(PathDepth));
  }
  void SelectClipPath(int32_t) override { add("SelectClipPath"); }
  void SetClipRects(int32_t n, int32_t, int32_t, int32_t, int32_t, int32_t, const void*) override {
    add("Clip " + std::to_string(n));
  }
  void Comment(uint32_t n, const uint8_t*) override { add("Comment " + std::to_string(n)); }
  void PatBlt(int32_t, int32_t, int32_t, int32_t, uint32_t) override { add("PatBlt"); }
  void StretchDIBits(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t w, int32_t h,
                     const uint8_t*, const uint8_t*, uint32_t, uint32_t, bool) override {
    add("StretchDIBits " + std::to_string(w) + "x" + std::to_string(h));
  }
  void ExtTextOut(int32_t x, int32_t y, uint32_t, const TKPRect*, const char16_t* w, const char* a,
                  int32_t n, const int32_t* dx) override {
    std::string s;
    // Wide characters are cut to one byte, which is enough for the plain ASCII texts used here.
    if (w) for (int32_t k = 0; k < n; ++k) s += char(w[k]);
    if (a) s.assign(a, size_t(n));
    // " dx" tells that character distances were passed, without listing them.
    add("Text " + std::to_string(x) + "," + std::to_string(y) + " '" + s + "'" + (dx ? " dx" : ""));
  }
  void RestoreDC(int32_t rel) override {
    ++restores;
    // Passing the call on lets the base class take the saved level off its stack; the recorder
    // test checks the depth afterwards.
    TKPGenericDevice::RestoreDC(rel);
  }
  void DebugOutput(const std::string& line) override { debug.push_back(line); }

  // The drawing calls between Begin and Flush.
  std::vector<std::string> drawn() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("Meta", 0) != 0 && c != "Flush" && c.rfind("End", 0) != 0) out.push_back(c);
    return out;
  }
};

bool play(Log& d, const std::vector<uint8_t>& b) {
  // The zeros leave target size and resolution unset; only the scaling test passes its own values.
  return d.PlayEMF(b.data(), uint32_t(b.size()), 0, 0, 0, 0, false, 0, 0);
}

// A metafile of hand-written records.
struct Builder {
  EmfWriter w;
  // The fields follow the 8 bytes of type and size, so field 0 lies at offset 8 of the record.
  // Returning the builder allows records to be chained.
  Builder& rec(uint32_t type, std::vector<int32_t> fields) {
    w.begin(type);
    for (int32_t f : fields) w.i32(f);
    w.end();
    return *this;
  }
  // The frame is given in hundredths of a millimetre, so 2540 is one inch on each side.
  std::vector<uint8_t> bytes() { return w.finish({0, 0, 2540, 2540}).bytes(); }
};

// Offset of the record with this index (0 = header) inside EMF bytes.
size_t recordOffset(const std::vector<uint8_t>& b, int index) {
  size_t off = 0;
  // Each record carries its own length at offset 4, so the walk adds lengths until the wanted one
  // is reached. It must run before a size is falsified.
  for (int k = 0; k < index; ++k) off += kv::platform::leU32(&b[off + 4]);
  return off;
}
// memcpy writes at any byte position, aligned or not.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

TEST(EmfInterpreter, RecorderDrawingDispatchesInOrder) {
  Metafile mf;
  {
    // The inner block ends the canvas before mf.bytes() is read below.
    MetafileCanvas c(mf, 200, 100);
    c.moveTo(10, 20);
    c.lineTo(30, 40);
    const Point tri[3] = {{0, 0}, {50, 0}, {25, 40}};
    c.saveDC();
    c.setBrushColor(kv::platform::rgb(255, 0, 0));
    c.polygon(tri, 3);
    c.restoreDC(-1);
    c.extTextOut(5, 6, 0, nullptr, "Hi", nullptr);
    c.rectangle(1, 2, 3, 4);
  }
  Log d;
  EXPECT_TRUE(play(d, mf.bytes()));
  std::vector<std::string> want = {"MoveTo 10,20", "LineTo 30,40", "Polygon 0,0 50,0 25,40",
                                   "Text 5,6 'Hi'", "Rectangle 1,2,3,4"};
  std::vector<std::string> got;
  // Text lines are cut behind the second quote, so "Text 5,6 'Hi' dx" and "Text 5,6 'Hi'" compare
  // equal. Whether the recorder stores distances is not the point here.
  for (const auto& c : d.drawn())
    if (c.rfind("Text", 0) == 0) got.push_back(c.substr(0, c.find('\'', c.find('\'') + 1) + 1));
    else got.push_back(c);
  EXPECT_EQ(got, want);
  EXPECT_EQ(d.restores, 1);
  EXPECT_EQ(d.calls.front().rfind("Meta", 0), 0u);
  EXPECT_EQ(d.calls[d.calls.size() - 2], "Flush");
  EXPECT_EQ(d.calls.back(), "End 1");
  EXPECT_FALSE(d.EMFError);
  // The saved level is gone again; the walk restored the device resolution.
  EXPECT_EQ(d.Stack.Depth(), 1);
  EXPECT_EQ(d.DeviceResX, 72);
}

TEST(EmfInterpreter, HeaderAndEofOnlyDrawsNothing) {
  Builder b;
  Log d;
  play(d, b.bytes());
  // The three are the opening call, the flush and the closing call.
  EXPECT_EQ(d.calls.size(), 3u);
  EXPECT_TRUE(d.drawn().empty());
}

TEST(EmfInterpreter, NotAnEmfThrows) {
  std::vector<uint8_t> good = Builder().bytes();
  // Not a header first, wrong signature, too short for a header, header size past the data.
  std::vector<std::vector<uint8_t>> bad = {good, good, std::vector<uint8_t>(4, 0),
                                           std::vector<uint8_t>(good.begin(), good.begin() + 60), good};
  // Offset 0 holds the record type, which is 1 for a header; offset 40 holds the signature. The
  // last change makes the header claim four bytes more than there are.
  put32(bad[0], 0, 2);
  put32(bad[1], 40, 0x12345678);
  put32(bad[4], 4, uint32_t(good.size() + 4));
  for (size_t k = 0; k < bad.size(); ++k) {
    Log d;
    try {
      play(d, bad[k]);
      ADD_FAILURE() << "case " << k;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "This is not a valid EMF-File");
    }
    // The check comes before the metafile is opened, so a refused file leaves no half-finished
    // output on the device.
    EXPECT_TRUE(d.calls.empty()) << k;
  }
}

TEST(EmfInterpreter, LyingSizesStopAtTheRecord) {
  // Record 2 of each case lies; record 1 stays drawn, the rest is skipped.
  struct Case {
    const char* name;
    uint32_t size;
  };
  for (Case c : {Case{"past the end", 0x7FFFFFF0u}, Case{"zero", 0}, Case{"below 8", 4},
                 Case{"one word past", 0}}) {
    Builder b;
    // Type 54 is a line to a point. With the header as record 0, the falsified one is the line to
    // 3,4.
    b.rec(54, {1, 2}).rec(54, {3, 4}).rec(54, {5, 6});
    std::vector<uint8_t> bytes = b.bytes();
    const size_t at = recordOffset(bytes, 2);
    // Takes what is left from this record to the end and adds 4, the smallest overrun on a 4-byte
    // grid. The 0 in the case table is not used for it.
    const uint32_t size = std::string(c.name) == "one word past" ? uint32_t(bytes.size() - at + 4) : c.size;
    put32(bytes, at + 4, size);
    Log d;
    play(d, bytes);
    // Once a length is wrong, the start of the next record is unknown, so the line to 5,6 is lost
    // as well although its bytes are intact.
    EXPECT_EQ(d.drawn(), std::vector<std::string>{"LineTo 1,2"}) << c.name;
    EXPECT_TRUE(d.EMFError) << c.name;
    ASSERT_EQ(d.debug.size(), 1u) << c.name;
    EXPECT_EQ(d.debug[0].rfind("PDF engine detected problem in EMF data [rec 2] ", 0), 0u) << d.debug[0];
    // The damage ends the walk, not the page: the metafile is still closed in the normal way.
    EXPECT_EQ(d.calls.back(), "End 1") << c.name;
  }
}

TEST(EmfInterpreter, CountsPastTheRecordDrawNothing) {
  // Each record claims more than it holds; the walk goes on with the next one.
  Builder b;
  // Here the record lengths are right and only counts inside them are wrong. At four bytes per
  // 16-bit point, 0x40000000 points make 2 to the power of 32 bytes, which becomes 0 in 32-bit
  // arithmetic and would then seem to fit. In the next record the parts 2 and 1 add up to 3, but
  // only 2 points are declared.
  b.rec(4, {0, 0, 0, 0, 1000, 1, 2})                      // polyline of 1000 points, one given
      .rec(87, {0, 0, 0, 0, 0x40000000, 0})                // 16-bit polyline, huge count
      .rec(7, {0, 0, 0, 0, 2, 2, 2, 1, 5, 5, 6, 6})        // parts add up to more than the points
      .rec(84, {0, 0, 0, 0, 1, 0, 0, 7, 9, 500, 76, 0, 0, 0, 0, 0, 0})  // text beyond the record
      .rec(70, {1000})                                     // comment longer than the record
      .rec(81, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 40, 300, 4, 0, 0, 0, 0, 0, 0})  // bitmap outside
      .rec(56, {0, 0, 0, 0, 3, 1, 1, 2, 2, 3, 3})          // poly-draw without its types
      .rec(54, {7, 8});
  Log d;
  play(d, b.bytes());
  // The text call still comes, with its position but no characters, and the final line shows that
  // the walk went on.
  EXPECT_EQ(d.drawn(), (std::vector<std::string>{"Text 7,9 ''", "LineTo 7,8"}));
  // A wrong count costs one record; the error flag is kept for lengths that break the chain.
  EXPECT_FALSE(d.EMFError);
}

TEST(EmfInterpreter, BitmapsOnlyWhenTheirRowsFit) {
  // EMR_STRETCHDIBITS of a 2 x 2 24-bit bitmap (rows of 8 bytes): header at 80, bits at 120.
  auto stretch = [](uint32_t cbBits, int32_t height) {
    Builder b;
    // 8 bytes of type and size plus 18 fields of 4 bytes give 80, where the bitmap header starts;
    // its 40 bytes lead to 120.
    b.w.begin(81);
    for (int32_t f : {0, 0, 10, 10, 1, 2, 0, 0, 2, 2, 80, 40, 120, int32_t(cbBits), 0, 0xCC0020, 20, 20})
      b.w.i32(f);
    for (int32_t f : {40, 2, height}) b.w.i32(f);
    b.w.u16(1);
    b.w.u16(24);
    // The six remaining header fields; a zero in the first means uncompressed rows.
    for (int k = 0; k < 6; ++k) b.w.i32(0);
    for (uint32_t k = 0; k < cbBits; ++k) b.w.u8(uint8_t(k));
    b.w.end();
    return b.bytes();
  };
  struct Case {
    uint32_t cbBits;
    int32_t height;
    bool drawn;
  };
  // Two pixels of three bytes make 6, padded to 8 per row. Two rows need 16 bytes, so 8 is too
  // few, and three rows would need 24. A negative height means rows from top to bottom and counts
  // by its absolute value.
  for (Case c : {Case{16, 2, true}, Case{16, -2, true}, Case{8, 2, false}, Case{16, 3, false},
                 Case{0, 2, false}}) {
    Log d;
    play(d, stretch(c.cbBits, c.height));
    EXPECT_EQ(d.drawn().size(), c.drawn ? 1u : 0u) << c.cbBits << " " << c.height;
  }
}

TEST(EmfInterpreter, PolyPolygonsAndPaths) {
  // Four bounds, then 2 parts with 4 points in total, the part sizes 2 and 2, and the points
  // themselves.
  const std::vector<int32_t> twoParts = {0, 0, 0, 0, 2, 4, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4};
  {
    // Alone: own bracket, painted with stroke and fill; null pen gives kind 3.
    Builder b;
    // Creates a pen of style 5, the null pen, under index 1, selects it, and draws a poly-polygon.
    b.rec(38, {1, 5, 0, 0, 0}).rec(37, {1}).rec(8, twoParts);
    Log d;
    play(d, b.bytes());
    EXPECT_EQ(d.drawn(), (std::vector<std::string>{"BeginPath 3", "Polygon 1,1 2,2", "Polygon 3,3 4,4",
                                                   "PaintPath stroke fill depth 0"}));
  }
  {
    // Inside an open path: added without painting; STROKEPATH paints the whole.
    Builder b;
    // Opens a path, adds a poly-polyline, closes the path and strokes it. The inner bracket shows
    // up as kind 1 and has no PaintPath of its own, otherwise the parts would be stroked twice.
    b.rec(59, {}).rec(7, twoParts).rec(60, {}).rec(64, {});
    Log d;
    play(d, b.bytes());
    EXPECT_EQ(d.drawn(), (std::vector<std::string>{"BeginPath 3", "BeginPath 1", "Polyline 1,1 2,2",
                                                   "Polyline 3,3 4,4", "PaintPath stroke depth 0"}));
  }
  {
    // ABORTPATH inside nested brackets ends all of them.
    Builder b;
    // Two openings and a single abort: the depth must fall to 0, not to 1, or later shapes would
    // still count as path parts.
    b.rec(59, {}).rec(59, {}).rec(68, {});
    Log d;
    play(d, b.bytes());
    EXPECT_EQ(d.PathDepth, 0);
  }
}

TEST(EmfInterpreter, RecordTableCases) {
  Builder b;
  // The last four numbers are the two radial points. When they coincide there is no start or end
  // angle, so the whole outline is drawn.
  b.rec(45, {1, 2, 3, 4, 0, 0, 0, 0})          // arc with no radials: open full ellipse
      .rec(45, {1, 2, 3, 4, 1, 0, 0, 1})
      .rec(55, {1, 2, 3, 4, 1, 0, 0, 1})
      .rec(118, {0, 0, 0, 0, 2, 1, 0, 10, 20, 0xFF00, 0, 30, 50, 0, 0, 0, 1})
      .rec(118, {0, 0, 0, 0, 3, 1, 0, 10, 20, 0, 0, 30, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
      .rec(37, {12345})                                // index outside the map selects nothing
      .rec(999, {1, 2, 3})                             // unknown
      .rec(15, {9, 8, 0});
  Log d;
  play(d, b.bytes());
  // The first gradient runs from full red to black between 10,20 and 30,50, giving a box 20 wide
  // and 30 high. It is painted in one colour halfway between, 0x80 of red, which sits in the low
  // byte. The second gradient, with three vertices, leaves no call.
  EXPECT_EQ(d.drawn(), (std::vector<std::string>{"Ellipse 1,2,3,4 open", "Arc", "ArcTo",
                                                 "FillRect 10,20,20,30 000080", "SetPixel 9,8"}));
}

TEST(EmfInterpreter, ClipLookAheadPushesOnceAndPopsAtReplacement) {
  Builder b;
  // Cuts the clip to a rectangle, then replaces it by a region in mode 5, copy. The 48 bytes of
  // region data are a 32-byte header and one rectangle of 16.
  b.rec(30, {0, 0, 10, 10})
      .rec(75, {48, 5, 32, 1, 1, 16, 0, 0, 5, 5, 0, 0, 5, 5});
  Log d;
  play(d, b.bytes());
  // A PDF clip can only shrink, so replacing it means going back to the state saved by Push.
  // Without the Pop the second clip would be intersected with the first.
  EXPECT_EQ(d.drawn(), (std::vector<std::string>{"Push", "Clip 1", "Pop", "Clip 1"}));
}

TEST(EmfInterpreter, AbortFlagStopsBeforeNextRecord) {
  Builder b;
  b.rec(54, {1, 1}).rec(54, {2, 2});
  Log d;
  d.abortAfterFirst = true;
  play(d, b.bytes());
  // Begin already sets the flag: no record is drawn, the walk still ends.
  EXPECT_TRUE(d.drawn().empty());
  // An abort skips records but not the closing call.
  EXPECT_EQ(d.calls.back(), "End 1");
}

TEST(EmfInterpreter, FrameScalesToRequestedSize) {
  // 2540 x 2540 hundredths at 96 dpi, asked for 144 x 144 points.
  std::vector<uint8_t> bytes = Builder().rec(54, {1, 1}).bytes();
  // Offsets 8 to 20 hold the bounds. Both edges belong to the picture, so 0 to 95 is 96 units, one
  // inch at 96 dpi.
  put32(bytes, 8, 0);
  put32(bytes, 12, 0);
  put32(bytes, 16, 95);
  put32(bytes, 20, 95);
  struct Probe : Log {
    TKPMatrix base;
    int32_t w = 0;
    bool BeginMetafile(int32_t W, int32_t, int32_t, int32_t) override {
      // The matrix has to be copied while the metafile is being opened, since PlayEMF puts the old
      // one back before it returns.
      base = Stack.B;
      w = W;
      return true;
    }
  } d;
  d.PlayEMF(bytes.data(), uint32_t(bytes.size()), 0, 0, 144, 144, false, 96, 96);
  // 96 logical units (one inch of the frame) become 144 points.
  EXPECT_NEAR(96 * d.base.m11, 144.0, 1e-3);
  EXPECT_NEAR(96 * d.base.m22, 144.0, 1e-3);
  // 144 points are two inches, which is 192 pixels at the 96 dpi passed in.
  EXPECT_EQ(d.w, 192);
  EXPECT_EQ(d.Stack.B, TKPMatrix{});  // restored after the walk
}

}  // namespace
