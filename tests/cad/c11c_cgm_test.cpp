// Computer Graphics Metafiles read into the entity model from small
// hand-written element streams, binary and clear text: the graphical state
// and colours, precisions, long-form partitions, pictures and their inserts,
// clipping, primitives and fills, texts, cell arrays and damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/cgm/cgmfax.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/cgm/cgmreader.h"
#include "platform/jpeg.h"
#include "platform/rastercanvas.h"
#include "platform/png.h"

namespace c11c_cgm {
using namespace kv::cad;

// ---- binary element streams ----

struct C11cBin {
  // The stream built so far. Every call of el leaves it at an even length, so the next element
  // header starts on an even offset, which is where the reader looks for it.
  std::string S;
  // One element; long form (partitions of at most Part bytes) when the
  // parameters are 31 bytes or more, or when Part is given.
  C11cBin& el(int Cls, int Id, const std::string& P, std::size_t Part = 0) {
    // Lengths 0 to 30 fit the five length bits of the header. The value 31 there marks the long
    // form, so 31 parameter bytes already need it.
    const std::size_t n = P.size();
    const bool longForm = n >= 31 || Part > 0;
    // The class sits in the top four bits, the id in the next seven, the length in the lowest
    // five. Class 4, id 1 with 4 bytes gives 0x4000 | 0x20 | 4 = 0x4024, written high byte first.
    const uint16_t h = uint16_t(Cls << 12 | Id << 5 | (longForm ? 31 : int(n)));
    S += char(h >> 8);
    S += char(h & 255);
    if (!longForm) {
      S += P;
      if (n & 1) S += '\0';
      return *this;
    }
    // A partition length has 15 bits, as bit 15 says that more follows. Part must therefore stay
    // below 0x8000, which the default does.
    if (Part == 0) Part = 32000;
    std::size_t at = 0;
    // The loop runs at least once, so empty parameters with Part given still get a length word, of
    // zero. 16 bytes with Part = 5 give the words 0x8005, 0x8005, 0x8005 and 0x0001.
    do {
      const std::size_t k = std::min(Part, n - at);
      const bool more = at + k < n;
      const uint16_t w = uint16_t((more ? 0x8000 : 0) | k);
      S += char(w >> 8);
      S += char(w & 255);
      S += P.substr(at, k);
      at += k;
    } while (at < n);
    // Padding comes once, after the last partition. Between odd partitions there is none, so a
    // following length word may start on an odd offset.
    if (S.size() & 1) S += '\0';
    return *this;
  }
};
// The low 16 bits of v, high byte first, in two's complement: -4 becomes FF FC. Values above 32767
// have to be passed as their negative counterpart or they read back the same bit pattern anyway:
// -25536 and 40000 are both 9C 40.
std::string i16(int v) { return {char((v >> 8) & 255), char(v & 255)}; }
// One length byte, then the text. This holds for up to 254 characters; a length byte of 255
// announces the chunked form that the TypedReads test writes by hand.
std::string str(const std::string& s) { return char(s.size()) + s; }

// ---- loading and walking ----

struct C11cLoaded {
  // The entities handed out by All and Of belong to the model reached through this image, so a
  // test keeps its C11cLoaded in scope as long as it uses their pointers.
  TkxCGMImage Image;
  // The stream is local to the constructor: loading has to be finished when LoadFromStream
  // returns, since nothing can be read from it later.
  explicit C11cLoaded(const std::string& Bytes) {
    std::istringstream in(Bytes);
    Image.LoadFromStream(in);
  }
  TkxDXFConverter& C() { return *Image.Converter(); }
  // Every entity of the layout, through inserts, in drawing order.
  std::vector<TkxDXFEntity*> All(int32_t Layout = 0) {
    // Inserts are listed themselves, followed by what their blocks hold. An outer insert thus
    // comes before the inserts nested in it, an order ClipRectangleEndsClipping counts on.
    std::vector<TkxDXFEntity*> out;
    walk(C().GetLayoutBlock(C().GetLayout(Layout)), out, 0);
    return out;
  }
  template <class T>
  std::vector<T*> Of(int32_t Layout = 0) {
    std::vector<T*> out;
    // The comparison of class records keeps exact matches and drops derived classes, which kx_cast
    // alone would let through. A count for one class therefore does not change when a subclass
    // appears in the drawing.
    for (TkxDXFEntity* e : All(Layout))
      if (auto* t = kx_cast<T>(e); t && &t->GetClass() == &T::ClassInfo) out.push_back(t);
    return out;
  }

 private:
  // Goes depth first and takes a null group as empty. The depth limit of 8 ends the walk if a
  // block should insert itself. A block used by two inserts is listed twice.
  void walk(TkxDXFEntity* G, std::vector<TkxDXFEntity*>& Out, int Depth) {
    for (int32_t i = 0; G && Depth < 8 && i < G->GetEntityCount(); ++i) {
      TkxDXFEntity* e = G->GetEntity(i);
      Out.push_back(e);
      if (auto* ins = kx_cast<TkxDXFInsert>(e); ins && ins->GetEntType() == ceInsert) walk(ins->GetBlock(), Out, Depth + 1);
    }
  }
};

// Body starts after BEGPICBODY, so picture settings such as LINEWIDTHMODE cannot be passed here;
// tests that need them write the whole file. The last element of Body must bring its own
// semicolon, because ENDPIC follows directly.
std::string c11cClear(const std::string& Body) {
  return "BEGMF 'test'; MFVERSION 1; BEGPIC 'p'; VDCEXT (0,0) (1000,1000); BEGPICBODY;" + Body + " ENDPIC; ENDMF;";
}

// ---- state and colours ----

TEST(C11cState, ColoursByTableExtentAndModel) {
  // The state object is tested alone, without a reader. The steps build on each other, so their
  // order matters: the later checks use the precision, the extent and the table left by the
  // earlier ones.
  TkxCGMState s;
  TkxCGMColour c;
  c.V = {5, 0, 0, 0};
  EXPECT_EQ(s.ConvertColour(c), 0) << "past the table: the inverted white background";
  // The precision must be set before the model: SetColourModel derives the upper extent from it,
  // here 2^16 - 1 = 65535.
  s.ColourPrec = 16;
  s.SetColourModel(1);
  EXPECT_EQ(s.ExtentMax[0], 65535u);
  s.ExtentMin = {0, 0, 0, 0};
  s.ExtentMax = {1023, 1023, 1023, 1023};
  TkxCGMColour d;
  // Kind 0 is a colour given by its components. The colour c above kept its default kind and was
  // looked up as a table index.
  d.Kind = 0;
  d.V = {1023, 0, 512, 0};
  // Components are scaled from the extent to 0 .. 255 and cut, not rounded: 512 x 255 / 1023 =
  // 127.6 gives 127. Red lies in the lowest byte.
  EXPECT_EQ(s.ConvertColour(d), 255 | 0 << 8 | 127 << 16);
  // Writing entry 10 into a table of two makes it grow to eleven entries. The gap from 2 to 9 must
  // be filled with black, not left with chance values.
  s.Table.assign(2, 0xFFFFFF);
  s.SetTableEntry(10, 0x123456);
  ASSERT_EQ(s.Table.size(), 11u);
  for (int i = 2; i < 10; ++i) EXPECT_EQ(s.Table[std::size_t(i)], 0);
  // Changing the coordinate type also resets the values that depend on it: the extent now ends at
  // 1 and the line width is a ten-thousandth of that.
  s.SetVdcType(1);
  EXPECT_DOUBLE_EQ(s.VdcMax.X, 1);
  EXPECT_DOUBLE_EQ(s.Line.Width, 0.0001);
  s.SetVdcType(7);
  EXPECT_EQ(s.VdcType, 1) << "unknown types leave it";
}

TEST(C11cState, CharacterSetListKeepsCodePages) {
  // Designation and code page in file order. Code page 0 marks a set without a known page; its
  // entry stays in the list, so that the positions still match the file.
  const TkxCGMCharacterSets want = {{"B", 20127}, {"A", 28591}, {"L", 28595}, {"@", 1200},
                                    {"x", 0},     {"I", 50222}, {"Z", 0},     {"G", 28596}};
  // Clear text: keywords; binary: the type as an enumeration.
  TkxCGMImage clear;
  std::istringstream in("BEGMF 'm'; MFVERSION 1; CHARSETLIST STD94 'B' STD96 'A' STD96 'L' STD94 '@' COMPLETECODE 'x'"
                        " STD94 'I' STD96 'Z' STD96 'G'; BEGPIC 'p'; BEGPICBODY; ENDPIC; ENDMF;");
  clear.LoadFromStream(in);
  EXPECT_EQ(clear.CharacterSets, want);
  C11cBin b;
  std::string list;
  // The same set types as the keywords above, in the same order: 0 for STD94, 1 for STD96, 4 for
  // COMPLETECODE.
  const int types[] = {0, 1, 1, 0, 4, 0, 1, 1};
  for (std::size_t i = 0; i < want.size(); ++i) list += i16(types[i]) + str(want[i].first);
  // The usual frame of the binary tests: 0/1 begins the metafile, 0/3 the picture, 0/4 its body;
  // 0/5 ends the picture and 0/2 the metafile. The list here takes 8 x 4 = 32 bytes and so goes
  // out in the long form.
  b.el(0, 1, str("m")).el(1, 14, list).el(0, 3, str("P")).el(0, 4, "").el(0, 5, "").el(0, 2, "");
  TkxCGMImage binary;
  std::istringstream bin(b.S);
  binary.LoadFromStream(bin);
  EXPECT_EQ(binary.CharacterSets, want);
}

TEST(C11cState, CapsJoinsAndWidthsReachTheEntities) {
  C11cLoaded cgm(c11cClear("LINECAP 'PROJECTING SQUARE' BUTT; LINEJOIN MITRE; LINEWIDTH 600; LINE (0,0) (10,0); LINECAP ROUND UNSPECIFIED;"
                           "LINEJOIN BEVEL; LINEWIDTH 3; LINE (0,0) (0,10);"));
  auto lines = cgm.Of<TkxDXFLWPolyline>();
  // The two lines share one picture, so the second also shows that cap, join and width are taken
  // at the time a line is read and do not change the line before it.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->GetFlagsNibble2(), 0x100) << "projecting square";
  EXPECT_EQ(lines[0]->GetFlagsNibble3(), 0x2000) << "mitre";
  // The default is counted from an extent of 32767, giving 3.2767, and not from the 1000 units of
  // this picture, which would give 0.1.
  EXPECT_NEAR(lines[0]->GetLineWeight(), 0.0001 * 32767, 1e-9) << "600 is above the limit: default width";
  EXPECT_EQ(lines[1]->GetFlagsNibble2(), 0) << "round";
  EXPECT_EQ(lines[1]->GetFlagsNibble3(), 0x1000) << "bevel";
  EXPECT_DOUBLE_EQ(lines[1]->GetLineWeight(), 3);
}

// ---- binary encoding ----

TEST(C11cBinary, PartitionsPrecisionsAndStrings) {
  // The same polyline and text, once whole and once in partitions of 5
  // bytes that cut values and the string.
  std::string pts;
  // Four corners of a square, 16 bytes. In parts of 5 the cuts at bytes 5 and 15 go through the
  // middle of a value.
  for (int v : {0, 0, 100, 0, 100, 100, 0, 100}) pts += i16(v);
  // Position (10, 20), the flag for a final text, then the string: 17 bytes. The cut at byte 5
  // splits the flag, those at 10 and 15 split the string.
  const std::string text = i16(10) + i16(20) + i16(1) + str("Hallo Welt");
  for (std::size_t part : {std::size_t(0), std::size_t(5)}) {
    SCOPED_TRACE(part);
    C11cBin b;
    // With part 0 both elements stay below 31 bytes and take the short form, so the two rounds
    // compare the short with the partitioned form.
    b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "").el(4, 1, pts, part).el(4, 4, text, part).el(0, 5, "").el(0, 2, "");
    C11cLoaded cgm(b.S);
    auto polys = cgm.Of<TkxDXFLWPolyline>();
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->GetVertexCount(), 4);
    // A partition word mistaken for data would shift all values behind it, so a vertex beyond the
    // first cuts is looked at.
    EXPECT_DOUBLE_EQ(polys[0]->GetVertex(2)->Point.Y, 100);
    auto texts = cgm.Of<TkxDXFText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetText(), "Hallo Welt");
    EXPECT_DOUBLE_EQ(texts[0]->GetPoint().Y, 20);
  }
}

TEST(C11cBinary, TypedReads) {
  // Hands back a reader whose element header is already consumed, so the next typed read starts at
  // the first byte of Params.
  auto reader = [](const std::string& Params) {
    auto r = std::make_unique<TkxCGMReaderBin>();
    C11cBin b;
    b.el(4, 1, Params);
    r->Load(b.S);
    r->ReadElementHeader();
    return r;
  };
  {
    auto r = reader(std::string("\xFF\x01\x02\x03", 4));
    // Precision 1 takes one signed byte, 0xFF = -1. Precision 5 then goes on behind it with three
    // bytes, high byte first. The state can be changed between two reads and counts from the next
    // one.
    r->State.IntegerPrec = 1;
    EXPECT_EQ(r->ReadInteger(), -1);
    r->State.IntegerPrec = 5;
    EXPECT_EQ(r->ReadInteger(), 0x010203);
  }
  {
    // The explicit length keeps the zero byte, which would otherwise end the literal. Type 3 is
    // fixed point: a signed whole part 0xFFFF = -1 and a fraction 0x8000 / 65536 = 0.5 add up to
    // -0.5.
    auto r = reader(std::string("\xFF\xFF\x80\x00", 4));
    EXPECT_DOUBLE_EQ(r->ReadRealOfType(3), -0.5);
  }
  {
    // 300 characters in two chunks.
    std::string s = "\xFF";
    // After the 0xFF each chunk has a 16-bit word in front: bit 15 says that another chunk
    // follows, the rest is the length. So 0x80C8 means 200 characters and more to come, 0x0064 the
    // last 100.
    s += char(0x80 | 0), s += char(200), s += std::string(200, 'a');
    s += char(0), s += char(100), s += std::string(100, 'b');
    auto r = reader(s);
    const std::string got = r->ReadString();
    EXPECT_EQ(got.size(), 300u);
    EXPECT_EQ(got.back(), 'b');
  }
  {
    // An odd short element is followed by its next header after a padding byte.
    C11cBin b;
    b.el(4, 1, std::string(3, '\0')).el(4, 7, "");
    TkxCGMReaderBin r;
    r.Load(b.S);
    EXPECT_EQ(r.ReadElementHeader(), CGMIndex("LINE"));
    // None of the three parameter bytes has been read. The move has to pass them and the padding:
    // 2 + 3 + 1 = 6 is the offset of the next header.
    r.MoveToElementEnd();
    EXPECT_EQ(r.ReadElementHeader(), CGMIndex("POLYGON"));
  }
}

TEST(C11cBinary, EncodingDetection) {
  C11cBin withNoOps;
  // No-op elements are two zero bytes each and may stand before the begin of the metafile. The
  // detection has to look past them.
  withNoOps.el(0, 0, "").el(0, 0, "").el(0, 1, str("m")).el(0, 2, "");
  EXPECT_TRUE(CreateCGMReader(withNoOps.S)->IsBinary());
  C11cBin noBegin;
  // A valid binary element, but not a begin of metafile: the data then go to the clear text
  // reader, as does empty input.
  noBegin.el(4, 1, i16(0) + i16(0));
  EXPECT_FALSE(CreateCGMReader(noBegin.S)->IsBinary());
  EXPECT_FALSE(CreateCGMReader("")->IsBinary());
  C11cLoaded empty("");
  EXPECT_TRUE(empty.All().empty());
}

TEST(C11cBinary, DamagedFilesKeepWhatWasComplete) {
  std::string pts;
  for (int v : {0, 0, 100, 0}) pts += i16(v);
  C11cBin b;
  // The second line has 24 parameter bytes, still a short element. Neither the picture nor the
  // metafile is ended, so reading also has to finish without the closing elements.
  b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "").el(4, 1, pts).el(4, 1, pts + pts + pts);
  // The last element cut short, then one that claims partitions beyond the end.
  const std::string cut = b.S.substr(0, b.S.size() - 5);
  // 19 of the last element's 24 bytes are left, four whole points and a part of the fifth. The
  // test leaves open whether that line is kept; the complete one before it must be there.
  C11cLoaded a(cut);
  EXPECT_GE(a.Of<TkxDXFLWPolyline>().size(), 1u);
  C11cBin lying = b;
  // 0x403F is a line element in the long form, 0xFFFF a partition of 32767 bytes with more to
  // follow, and then the data end. Both lines before it must survive, and no third may come of it.
  lying.S += std::string("\x40\x3F\xFF\xFF", 4);
  C11cLoaded l(lying.S);
  EXPECT_EQ(l.Of<TkxDXFLWPolyline>().size(), 2u);
  // Colour indexes past the table.
  C11cBin c;
  // Element 5/4 sets the line colour, here to index 200. As in ColoursByTableExtentAndModel, the
  // lookup must yield 0 and not read behind the table.
  c.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "").el(5, 4, std::string(1, char(200))).el(4, 1, pts);
  C11cLoaded k(c.S);
  auto polys = k.Of<TkxDXFLWPolyline>();
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->GetColorRGB(), 0);
}

// ---- clear text ----

TEST(C11cClearText, TokensAndPrecisions) {
  // Blanks, commas and brackets part the tokens, a comment between percent signs parts them too,
  // and the closing semicolon is not a token itself.
  struct Case {
    const char* Text;
    std::vector<std::string> Tokens;
  } cases[] = {
      {"LINE 0,0 10,0 (10,10);", {"LINE", "0", "0", "10", "0", "10", "10"}},
      {"TEXT 'it''s';", {"TEXT", "it", "s"}},
      {"LINE 1 %comment% 2;", {"LINE", "1", "2"}},
      {"LINEWIDTH 5/ 6;", {"LINEWIDTH", "5/", "6"}},
  };
  for (const Case& c : cases) {
    TkxCGMReaderStr r;
    r.Load(c.Text);
    r.ReadElementHeader();
    EXPECT_EQ(r.GetTokens(), c.Tokens) << c.Text;
  }
  TkxCGMReaderStr r;
  // The tokenizer leaves the slash on the number, so the integer read has to stop at it.
  r.Load("X 5/;");
  r.ReadElementHeader();
  EXPECT_EQ(r.ReadIntegerOfType(3), 5);
  struct Prec {
    const char* Text;
    // The colour precision in bits and the precision type expected from the range. Both bounds
    // count for the type: -32766 .. 32767 gives 3, -32768 .. 32767 gives 0.
    int Colour, Integer;
  } precs[] = {{"COLRPREC 255; INTEGERPREC -32766 32767;", 8, 3},
               {"COLRPREC 1000; INTEGERPREC -32768 32767;", 8, 0},
               {"COLRPREC 65535; INTEGERPREC -128 127;", 16, 1}};
  for (const Prec& p : precs) {
    TkxCGMReaderStr s;
    s.Load(p.Text);
    // The starting value for the first two cases: a range end of 1000 must leave 8 bits, while
    // 65535 raises them to 16.
    s.State.ColourPrec = 8;
    s.ReadElementHeader();
    // A result of 0 means no usable precision, and the state keeps what it had.
    if (int b = s.ReadColourPrecisionBits()) s.State.ColourPrec = b;
    s.ReadElementHeader();
    EXPECT_EQ(s.ReadPrecisionType(), p.Integer) << p.Text;
    EXPECT_EQ(s.State.ColourPrec, p.Colour) << p.Text;
  }
}

TEST(C11cClearText, DecimalColoursAndDirectMode) {
  // COLRTABLE names its first index and then the components from there on. After COLRMODE DIRECT
  // the same LINECOLR keyword takes three components instead of one index.
  C11cLoaded cgm(c11cClear("COLRTABLE 12 255 0 0; LINECOLR 12; LINE (0,0) (1,1); COLRMODE DIRECT;"
                           "LINECOLR 0 0 255; LINE (0,0) (2,2);"));
  auto lines = cgm.Of<TkxDXFLWPolyline>();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->GetColorRGB(), 0x0000FF) << "index 12 read as twelve";
  EXPECT_EQ(lines[1]->GetColorRGB(), 0xFF0000);
}

// ---- pictures, inserts, clipping ----

TEST(C11cPictures, LayoutsAndInserts) {
  // All three pictures have the same name, so the layouts must be told apart. The third has an
  // extent whose Y runs from 100 down to 0.
  C11cLoaded cgm("BEGMF; BEGPIC 'P'; BEGPICBODY; LINE 0 0 1 1; ENDPIC; BEGPIC 'P'; BEGPICBODY; LINE 0 0 1 1; ENDPIC;"
                 "BEGPIC 'P'; VDCEXT 0 100 100 0; BEGPICBODY; LINE 0 0 1 1; ENDPIC; ENDMF;");
  TkxDXFConverter& c = cgm.C();
  ASSERT_GE(c.GetLayoutsCount(), 3);
  // The pictures' layouts are counted from the end, since the paper layout stands among them.
  const int32_t n = c.GetLayoutsCount();
  EXPECT_EQ(c.GetLayout(n - 2)->GetName(), "P");
  // Named when three layouts existed: the reused first, the paper layout,
  // the second picture's.
  EXPECT_EQ(c.GetLayout(n - 1)->GetName(), "P(3)");
  TkxDXFBlock* lb = c.GetLayoutBlock(c.GetLayout(n - 1));
  ASSERT_TRUE(lb && lb->GetEntityCount() == 1);
  auto* ins = kx_cast<TkxCADClipInsert>(lb->GetEntity(0));
  ASSERT_TRUE(ins);
  // The Y axis of the extent runs downwards and is turned by a negative scale of the insert; the X
  // axis runs upwards and keeps its scale of 1.
  EXPECT_DOUBLE_EQ(ins->GetScale().Y, -1);
  EXPECT_DOUBLE_EQ(ins->GetScale().X, 1);
  // The picture block starts with the background solid.
  ASSERT_TRUE(ins->GetBlock() && ins->GetBlock()->GetEntityCount() >= 2);
  // Being first in the block, the background is drawn before the lines and lies beneath them.
  EXPECT_EQ(ins->GetBlock()->GetEntity(0)->GetEntType(), ceSolid);
}

TEST(C11cPictures, ClipRectangleEndsClipping) {
  // Clipping is on when the second rectangle arrives. That closes the running clip insert, and the
  // line after it goes to the picture without a new one.
  C11cLoaded cgm(c11cClear("CLIPRECT (0,0) (10,10); CLIP ON; LINE 0 0 5 5; CLIPRECT (0,0) (20,20); LINE 0 0 6 6;"));
  auto inserts = cgm.Of<TkxCADClipInsert>();
  ASSERT_EQ(inserts.size(), 2u) << "the picture and one clip";
  // The list has the picture's insert first, as walk enters a block after listing its insert;
  // index 1 is the clip.
  EXPECT_EQ(inserts[1]->GetBlock()->GetEntityCount(), 1) << "only the first line is clipped";
}

// ---- primitives and fills ----

TEST(C11cPrimitives, ClosedShapesAndFills) {
  {
    // Without INTSTYLE the interior stays hollow, so the polygon leaves its outline and no fill.
    C11cLoaded hollow(c11cClear("POLYGON (0,0) (10,0) (10,10);"));
    EXPECT_EQ(hollow.Of<TkxDXFLWPolyline>().size(), 1u);
    EXPECT_TRUE(hollow.Of<TkxCADCurvePolygon>().empty());
  }
  {
    C11cLoaded solid(c11cClear("INTSTYLE SOLID; FILLCOLR 2; POLYGON (0,0) (10,0) (10,10);"));
    auto fills = solid.Of<TkxCADCurvePolygon>();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->GetBoundaryCount(), 1);
  }
  {
    // The polygons between BEGFIGURE and ENDFIGURE are gathered into one fill with a path for
    // each, rather than two separate fills.
    C11cLoaded fig(c11cClear("INTSTYLE SOLID; BEGFIGURE; POLYGON (0,0) (1,0) (1,1); POLYGON (5,5) (6,5) (6,6); ENDFIGURE;"));
    auto fills = fig.Of<TkxCADCurvePolygon>();
    ASSERT_EQ(fills.size(), 1u);
    int paths = 0;
    // Boundaries holds general objects; those of another type and empty lists are passed over, so
    // that the count covers paths with curves.
    for (TkxObject* o : fills[0]->Boundaries)
      if (auto* b = dynamic_cast<Tkx2DBoundaryList*>(o); b && b->GetCount() > 0) ++paths;
    EXPECT_EQ(paths, 2);
  }
  {
    // Each CLOSEVIS ends one polygon of the set, so six points make two outlines of three corners.
    C11cLoaded set(c11cClear("POLYGONSET (0,0) VIS (10,0) VIS (10,10) CLOSEVIS (20,20) VIS (30,20) VIS (30,30) CLOSEVIS;"));
    auto polys = set.Of<TkxDXFLWPolyline>();
    ASSERT_EQ(polys.size(), 2u);
    for (auto* p : polys) {
      // Three corners and the first one repeated at the end to close the outline.
      ASSERT_EQ(p->GetVertexCount(), 4);
      EXPECT_DOUBLE_EQ(p->GetVertex(3)->Point.X, p->GetVertex(0)->Point.X);
    }
  }
}

TEST(C11cPrimitives, FillsAreBoundedByTrueCurves) {
  struct Case {
    const char* Text;
    uint8_t Edge;   // edge type of the path's first curve
    double Radius;  // radius, or the ratio of an ellipse
    double Start, End;
  } cases[] = {
      {"CIRCLE (50,50) 10;", etArc, 10, 0, 360},
      {"ARCCTRCLOSE (50,50) (10,0) (0,10) 10 PIE;", etArc, 10, 0, 90},
      {"ELLIPSE (50,50) (70,50) (50,60);", etEllipse, 0.5, 0, 360},
  };
  for (const Case& c : cases) {
    // A solid interior is needed here, because the boundary paths are looked up in the fill and a
    // hollow shape makes none.
    C11cLoaded cgm(c11cClear(std::string("INTSTYLE SOLID; ") + c.Text));
    auto fills = cgm.Of<TkxCADCurvePolygon>();
    ASSERT_EQ(fills.size(), 1u) << c.Text;
    Tkx2DBoundaryList* path = nullptr;
    for (TkxObject* o : fills[0]->Boundaries)
      if (auto* b = dynamic_cast<Tkx2DBoundaryList*>(o); b && b->GetCount() > 0) path = b;
    ASSERT_TRUE(path) << c.Text;
    // The ellipse passes this cast as well. Its Radius holds the ratio of the axes: the half axes
    // are 70 - 50 = 20 and 60 - 50 = 10, hence 0.5.
    auto* arc = dynamic_cast<Tkx2DArc*>(path->GetCurve(0));
    ASSERT_TRUE(arc) << c.Text;
    EXPECT_EQ(arc->GetEdgeType(), c.Edge) << c.Text;
    EXPECT_TRUE(arc->IsCounterClockWise()) << c.Text;
    EXPECT_NEAR(arc->Center.X, 50, 1e-9) << c.Text;
    EXPECT_NEAR(arc->Radius, c.Radius, 1e-9) << c.Text;
    EXPECT_NEAR(arc->StartParam, c.Start, 1e-6) << c.Text;
    EXPECT_NEAR(arc->EndParam, c.End, 1e-6) << c.Text;
    if (auto* el = dynamic_cast<Tkx2DEllipse*>(arc)) {
      // MajorPoint is relative to the centre: (70, 50) - (50, 50) = (20, 0).
      EXPECT_NEAR(el->MajorPoint.X, 20, 1e-9) << "the major axis end from the centre";
      EXPECT_NEAR(el->MajorPoint.Y, 0, 1e-9);
    }
  }
}

TEST(C11cPrimitives, ArcsLineTypesAndMarkers) {
  // Arcs are kept counter-clockwise. The second one runs clockwise from (1, 0) through (0, -1) to
  // (-1, 0), so its ends change places: 180 to 360.
  struct Arc {
    const char* Text;
    double Start, End;
  } arcs[] = {{"ARC3PT (1,0) (0,1) (-1,0);", 0, 180}, {"ARC3PT (1,0) (0,-1) (-1,0);", 180, 360}};
  for (const Arc& a : arcs) {
    C11cLoaded cgm(c11cClear(a.Text));
    auto list = cgm.Of<TkxDXFArc>();
    ASSERT_EQ(list.size(), 1u) << a.Text;
    // Adding 360 before the remainder brings negative angles into 0 .. 360, so that -180 and 180,
    // or 0 and 360, count as the same start.
    EXPECT_NEAR(std::fmod(list[0]->GetStartAngle() + 360, 360), std::fmod(a.Start, 360), 1e-6) << a.Text;
    // An end of 0 is taken as 360 here, since the lower half circle ends at a full turn and the
    // remainder alone would make 0 of it.
    EXPECT_NEAR(std::fmod(list[0]->GetEndAngle() + 360, 360) == 0 ? 360 : std::fmod(list[0]->GetEndAngle() + 360, 360),
                a.End, 1e-6)
        << a.Text;
  }
  // Three points on one line have no circle through them, and a negative radius gives none either.
  // Both elements are dropped without an entity.
  C11cLoaded collinear(c11cClear("ARC3PT (0,0) (1,1) (2,2); CIRCLE (5,5) -1;"));
  EXPECT_TRUE(collinear.Of<TkxDXFArc>().empty());
  EXPECT_TRUE(collinear.Of<TkxDXFCircle>().empty());
  // The type number is negative, the name of the made line type carries it without the sign. The
  // lengths 8 and 4 become its two pattern entries.
  C11cLoaded lt(c11cClear("LINEEDGETYPEDEF -3 1 8 4; LINETYPE -3; LINE (0,0) (10,0);"));
  TkxDXFLineType* type = lt.C().LineTypeByName("CGM Line Type 3");
  ASSERT_TRUE(type);
  ASSERT_EQ(type->GetLines()->GetCount(), 2);
  auto lines = lt.Of<TkxDXFLWPolyline>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->GetLineType(), type);
  C11cLoaded mk(c11cClear("MARKERSIZEMODE MM; MARKERTYPE 2; MARKER (10,10);"));
  auto marks = mk.Of<TkxDXFLine>();
  // Marker type 2 is drawn as two crossing lines. Each reaches 1.25 to both sides of the point, so
  // the first runs from 11.25 to 8.75 in X.
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_DOUBLE_EQ(marks[0]->Point.X, 11.25);
  EXPECT_DOUBLE_EQ(marks[0]->Point1.X, 8.75);
  EXPECT_DOUBLE_EQ(marks[1]->Point.Y, 11.25);
}

// ---- text ----

TEST(C11cText, FontListFindsInstalledFonts) {
  // Font indexes count from 1. The expected files take it that Liberation Sans Bold and DejaVu
  // Sans are installed where the test runs; the bold flag 1 is set for the substituted face too.
  C11cLoaded cgm(c11cClear("FONTLIST 'Liberation Sans Bold', 'Helvetica Bold', 'DejaVu Sans';"
                           "TEXTFONTINDEX 1; TEXT (0,0) FINAL 'a'; TEXTFONTINDEX 2; TEXT (0,0) FINAL 'b';"
                           "TEXTFONTINDEX 3; TEXT (0,0) FINAL 'c'; TEXTFONTINDEX 9; TEXT (0,0) FINAL 'd';"));
  auto texts = cgm.Of<TkxDXFText>();
  ASSERT_EQ(texts.size(), 4u);
  struct Want {
    const char* File;
    uint8_t Flags;
  } want[] = {{"LiberationSans-Bold.ttf", 1}, {"Arial.ttf", 1}, {"DejaVuSans.ttf", 0}, {"DejaVuSans.ttf", 0}};
  for (std::size_t i = 0; i < 4; ++i) {
    auto* st = kx_cast<TkxDXFStyle>(texts[i]->GetStyle());
    ASSERT_TRUE(st) << i;
    EXPECT_EQ(st->PrimaryFont, want[i].File) << texts[i]->GetText() << ": installed face, else Arial; past the list the last";
    EXPECT_EQ(st->FontStyle, want[i].Flags) << texts[i]->GetText();
  }
}

TEST(C11cText, FinalAppendedPathsAndOrientation) {
  {
    // A text stays open until a part comes with FINAL. The three parts then end up in one MText
    // instead of three texts.
    C11cLoaded cgm(c11cClear("TEXT (0,0) NOTFINAL 'a'; APNDTEXT NOTFINAL 'b'; APNDTEXT FINAL 'c';"));
    auto m = cgm.Of<TkxDXFMText>();
    ASSERT_EQ(m.size(), 1u);
    const std::string& s = m[0]->GetContents();
    int codes = 0;
    // Each part brings its own font code. The step of one behind a match is enough to find the
    // next code and not the same one again.
    for (std::size_t p = 0; (p = s.find("\\f", p)) != std::string::npos; ++p) ++codes;
    EXPECT_EQ(codes, 3);
    // The semicolon closes the font code, so ";a" and ";b" mark where the letters of the first two
    // parts begin.
    EXPECT_LT(s.find(";a"), s.find(";b"));
    EXPECT_EQ(s.back(), 'c');
  }
  // CHARORI gives the up vector and then the base vector. Up (0, -1) with base (1, 0) is a mirror
  // image that no turning can reach, so the text gets flag 4; up (-1, 0) with base (0, 1) is a
  // plain turn by 90 degrees.
  struct Case {
    const char* Body;
    const char* Text;
    bool UpsideDown;
    double Rotation;
  } cases[] = {
      {"TEXT (0,0) FINAL 'a\tb';", "a b", false, 0},
      {"TEXTPATH LEFT; TEXT (0,0) FINAL 'ABC';", "CBA", false, 0},
      {"CHARORI 0 -1 1 0; TEXT (0,0) FINAL 'x';", "x", true, 0},
      {"CHARORI -1 0 0 1; TEXT (0,0) FINAL 'x';", "x", false, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    C11cLoaded cgm(c11cClear(c.Body));
    auto t = cgm.Of<TkxDXFText>();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->GetText(), c.Text);
    EXPECT_EQ(bool(t[0]->GetGenerationFlags() & 4), c.UpsideDown);
    EXPECT_NEAR(t[0]->GetRotation(), c.Rotation, 1e-4);
  }
  C11cLoaded r(c11cClear("TEXTALIGN CTR HALF 0 0; RESTRTEXT 100 20 (200,200) FINAL 'x';"));
  auto t = r.Of<TkxDXFText>();
  ASSERT_EQ(t.size(), 1u);
  // The box of 100 x 20 is aligned by its middle to (200, 200). The expected point lies half the
  // width to the left, 200 - 50, and half the height up, 200 + 10.
  EXPECT_DOUBLE_EQ(t[0]->GetPoint1().X, 150);
  EXPECT_DOUBLE_EQ(t[0]->GetPoint1().Y, 210);
  // The data end while the text is still open. It must be written out at the end of the file; with
  // a single part it becomes a plain text, not an MText.
  C11cLoaded pending("BEGMF; BEGPIC; BEGPICBODY; TEXT (0,0) NOTFINAL 'left open';");
  EXPECT_EQ(pending.Of<TkxDXFText>().size(), 1u);
}

// ---- cell arrays ----

TEST(C11cCells, PackedRunLengthAndTooLarge) {
  // 2 x 2 indexed cells at 8 bits, packed, in binary.
  const std::string corners = i16(0) + i16(0) + i16(20) + i16(20) + i16(20) + i16(0);
  // The first byte is the start index 0, then three bytes per colour: 0 white, 1 red, 2 green, 3
  // blue.
  const std::string table = std::string(1, '\0') + std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
  C11cBin b;
  b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "").el(5, 34, table);
  // After the three corners come 2 x 2 cells, 8 bits per index and mode 1, packed. The first row
  // holds the indexes 1 and 2, the second 3 and 0.
  b.el(4, 9, corners + i16(2) + i16(2) + i16(8) + i16(1) + std::string("\x01\x02", 2) + std::string("\x03\x00", 2));
  C11cLoaded cgm(b.S);
  auto images = cgm.Of<TkxDXFImageEnt>();
  ASSERT_EQ(images.size(), 1u);
  ASSERT_TRUE(images[0]->GetPicture() && images[0]->GetPicture()->HasGraphic());
  EXPECT_EQ(images[0]->GetPicture()->GetWidth(), 2);
  int32_t corner = 0;
  ASSERT_TRUE(images[0]->GetPicture()->GetGraphic()->CornerColor(corner));
  // The mask leaves the three colour bytes and ignores whatever stands in the highest one.
  EXPECT_EQ(corner & 0xFFFFFF, 0x0000FF) << "entry 1 red";
  // Run-length: five cells of one colour.
  C11cBin rl;
  rl.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
  // Mode 0 is run-length: the count 5, then the index 2. The zero behind it fills the row up to an
  // even number of bytes.
  rl.el(4, 9, corners + i16(5) + i16(1) + i16(8) + i16(0) + i16(5) + std::string("\x02\x00", 2));
  C11cLoaded run(rl.S);
  ASSERT_EQ(run.Of<TkxDXFImageEnt>().size(), 1u);
  C11cBin big;
  big.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
  // The count is the bit pattern 9C 40, negative as a signed number and 40000 without a sign. With
  // two bytes of cells behind it, no image may come out.
  big.el(4, 9, corners + i16(-25536) + i16(1) + i16(8) + i16(1) + std::string("\x01\x02", 2));
  C11cLoaded huge(big.S);
  EXPECT_TRUE(huge.Of<TkxDXFImageEnt>().empty());
}

// The cells of all arrays of a file count together: with the total lowered
// to ten cells, two arrays of 2 x 2 are kept, the third is left out, and
// the load report says so once.
TEST(C11cCells, CellsOfTheWholeFileStayWithinTheTotal) {
  // The limit is a global variable. The destructor puts the old value back even when an ASSERT
  // leaves the test early, so later tests do not run with ten cells.
  struct Grenze {
    int64_t Vorher = CGMMaxFileCells;
    Grenze() { CGMMaxFileCells = 10; }
    ~Grenze() { CGMMaxFileCells = Vorher; }
  } grenze;
  const std::string corners = i16(0) + i16(0) + i16(20) + i16(20) + i16(20) + i16(0);
  const std::string array = corners + i16(2) + i16(2) + i16(8) + i16(1) + std::string("\x01\x02\x03\x00", 4);
  C11cBin b;
  b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
  // Four cells each: the total stands at 4, then 8; the third array would bring it to 12 and is
  // left out as a whole.
  for (int i = 0; i < 3; ++i) b.el(4, 9, array);
  C11cLoaded cgm(b.S);
  EXPECT_EQ(cgm.Of<TkxDXFImageEnt>().size(), 2u);
  ASSERT_EQ(cgm.C().LoadReport.PictureMessages.size(), 1u);
  EXPECT_NE(cgm.C().LoadReport.PictureMessages[0].find("ausgelassen"), std::string::npos);
  // A new file starts with the whole total again.
  C11cBin one;
  // The limit of ten still holds here. Had the 8 cells of the first file been carried over, this
  // array would be left out too.
  one.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "").el(4, 9, array);
  C11cLoaded again(one.S);
  EXPECT_EQ(again.Of<TkxDXFImageEnt>().size(), 1u);
  EXPECT_TRUE(again.C().LoadReport.PictureMessages.empty());
}

TEST(C11cCells, BitonalTilesFillTheirPlaceInTheArray) {
  // The bytes of an IEEE single, highest first: 1.0 becomes 3F 80 00 00. Copying with memcpy reads
  // the bits without breaking the aliasing rules.
  auto f32 = [](float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return std::string{char(u >> 24), char(u >> 16 & 255), char(u >> 8 & 255), char(u & 255)};
  };
  C11cBin b;
  b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
  b.el(5, 34, std::string(1, char(1)) + std::string("\xFF\x00\x00\x00\x00\xFF", 6));  // 1 red, 2 blue
  // The tile array: position (0, 100), two directions, 2 x 2 tiles of 8 x 8 cells, cells of size 1
  // by 1, no offset, and 16 x 16 cells in all.
  b.el(0, 19, i16(0) + i16(100) + i16(0) + i16(0) + i16(2) + i16(2) + i16(8) + i16(8) + f32(1) + f32(1) + i16(0) +
                  i16(0) + i16(16) + i16(16));
  // Eight rows of one byte each. Tiles 0 and 2 are all ones, tiles 1 and 3 all zeros, so the left
  // half turns out in the foreground colour and the right half in the background colour.
  for (int t = 0; t < 4; ++t)
    b.el(4, 28, i16(5) + i16(0) + std::string{char(1), char(2), char(0)} + std::string(8, char(t % 2 ? 0 : 0xFF)));
  // Element 0/20 ends the tile array. The four tiles must come out as one image, not as four.
  b.el(0, 20, "");
  C11cLoaded cgm(b.S);
  auto images = cgm.Of<TkxDXFImageEnt>();
  ASSERT_EQ(images.size(), 1u);
  const TkxRasterGraphic* g = images[0]->GetPicture() ? images[0]->GetPicture()->GetGraphic() : nullptr;
  ASSERT_TRUE(g && g->GetPixels());
  ASSERT_EQ(g->Width, 16);
  ASSERT_EQ(g->Height, 16);
  const kv::platform::Image& px = *g->GetPixels();
  EXPECT_EQ(px.pixel(0, 0), 0xFF0000u) << "bit 1: the foreground, blue";
  EXPECT_EQ(px.pixel(8, 0), 0x0000FFu) << "bit 0: the background, red";
  EXPECT_EQ(px.pixel(0, 8), 0xFF0000u) << "the third tile starts the second row of tiles";
  EXPECT_EQ(px.pixel(15, 15), 0x0000FFu);
}


// ---- fax-coded, JPEG and PNG tiles ----

// "0"/"1" digits packed into bytes, most significant bit first.
std::string c11cBits(const std::string& Digits) {
  // The length is rounded up to whole bytes and the bits left over stay zero: "111" becomes the
  // single byte 0xE0.
  std::string out((Digits.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < Digits.size(); ++i)
    if (Digits[i] == '1') out[i / 8] = char(uint8_t(out[i / 8]) | (0x80 >> (i % 8)));
  return out;
}
// Cells lie row by row, W to a row; a value other than zero is black.
std::string c11cRow(const std::vector<uint8_t>& Cells, int W, int Y) {
  std::string r;
  for (int x = 0; x < W; ++x) r += Cells[std::size_t(Y * W + x)] ? 'B' : 'W';
  return r;
}

TEST(C11cFax, ModesRunsAndUncompressedCells) {
  struct Case {
    const char* What;
    std::string Bits;
    int W, Rows;
    std::vector<std::string> Expect;
    bool Ok;
  };
  // In front of the white row above the first one: 001 opens the horizontal mode, 1000 is a white
  // run of 3, 11 a black run of 2, and the last V0 carries white to the row's end. The result is
  // WWWBBWWW.
  const std::string h3w2b = "001" "1000" "11" "1";  // horizontal: 3 white, 2 black; V0 to the end
  // Traced for VR1/VL1: the row above changes at 3 and 5. 011 puts the first change at 3 + 1 = 4,
  // V0 the second at 5, 010 the third at 8 - 1 = 7, and V0 ends the row: WWWWBWWB. The black run
  // of 70 is a white run of 0, then make-up 64 and 6.
  const std::vector<Case> cases = {
      {"one V0 per row copies the white reference row", "111", 8, 3, {"WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}, true},
      {"horizontal, then vertical copies of the row above", h3w2b + "111", 8, 2, {"WWWBBWWW", "WWWBBWWW"}, true},
      {"VR1 moves the change one cell right, VL1 one left", h3w2b + "011" "1" "010" "1", 8, 2,
       {"WWWBBWWW", "WWWWBWWB"}, true},
      {"VR2/VL2 and VR3/VL3", h3w2b + "000011" "1" + "0000010" "000010" "1" + "0000011" "1" "1", 8, 4,
       {"WWWBBWWW", "WWWWWBBB", "WWBBBBWW", "WWWWWBWW"}, true},
      {"pass mode skips the reference run", h3w2b + "0001" "1", 8, 2, {"WWWBBWWW", "WWWWWWWW"}, true},
      {"uncompressed cells run across the row end, exit with a white run",
       "0000001111" "01" "1" "000001" "0000001" "0" "111", 8, 2, {"WBBWWWWW", "WBBWWWWW"}, true},
      {"uncompressed exit after white cells, black next", "0000001111" "00001" "000000001" "1" "1" "1", 8, 1,
       {"WWWWBWWB"}, true},
      {"make-up and terminating codes of both colours",
       "001" "00110101" "0000001111" "0010" "1", 100, 1,
       {std::string(70, 'B') + std::string(30, 'W')}, true},
      {"the white make-up code of 64", "001" "11011" "00110101" "11" "1", 68, 1,
       {std::string(64, 'W') + "BBWW"}, true},
      {"an end-of-line code ends the block", "1" "000000000001" "1", 8, 2, {"WWWWWWWW", "WWWWWWWW"}, false},
      {"an unknown code ends decoding", "0000000000000001", 8, 1, {"WWWWWWWW"}, false},
      {"a change left of a0 is refused", h3w2b + "011" "0000010", 8, 2, {"WWWBBWWW", "WWWWWWWW"}, false},
  };
  for (const Case& c : cases) {
    const std::string data = c11cBits(c.Bits);
    std::vector<uint8_t> cells;
    const TkxFaxResult r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>(data.data()), data.size(), c.W, c.Rows,
                                           cells);
    // A fault sets Ok to false but keeps the rows decoded so far. The rows behind it stay white,
    // and the cells have the full size in either case.
    EXPECT_EQ(r.Ok, c.Ok) << c.What;
    ASSERT_EQ(cells.size(), std::size_t(c.W * c.Rows)) << c.What;
    for (int y = 0; y < c.Rows; ++y) EXPECT_EQ(c11cRow(cells, c.W, y), c.Expect[std::size_t(y)]) << c.What << " row " << y;
  }
}

TEST(C11cFax, DamagedStreamsStayBounded) {
  std::vector<uint8_t> cells;
  // A horizontal run far past the row is cut at the width.
  const std::string longRun = c11cBits("001" + std::string("000000011111", 1) + std::string(60, '0'));
  TkxFaxResult r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>(longRun.data()), longRun.size(), 8, 4, cells);
  EXPECT_LE(r.Rows, 4);
  // Endless make-up codes end as a broken run.
  std::string makeups;
  // Each of these codes adds 2560 to the white run without ending it, over ten million cells in
  // all. No terminating code follows, so not even the first row is completed.
  for (int i = 0; i < 4000; ++i) makeups += "000000011111";
  const std::string endless = c11cBits("001" + makeups);
  r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>(endless.data()), endless.size(), 16, 2, cells);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Rows, 0);
  // Uncompressed cells past the last row are dropped, not written.
  const std::string past = c11cBits("0000001111" "00001" "00001" "00001");
  // Each 00001 stands for four white cells and a black one, 15 cells for an image of a single one.
  r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>(past.data()), past.size(), 1, 1, cells);
  EXPECT_EQ(r.Rows, 1);
  EXPECT_EQ(cells.size(), 1u);
  r = CgmDecodeGroup4(nullptr, 0, 8, 2, cells);
  EXPECT_EQ(r.Rows, 0) << "no data: nothing decoded";
  // A width of zero is refused before any decoding, although there are data.
  r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>("\xFF"), 1, 0, 2, cells);
  EXPECT_EQ(r.Rows, 0);
}

// Builds a file with one row of tiles. The constructor opens the array, tile and bitonal add the
// tiles from left to right, and the test itself has to append element 0/20 to close it.
struct C11cTiles {
  static std::string f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return std::string{char(u >> 24), char(u >> 16 & 255), char(u >> 8 & 255), char(u & 255)};
  }
  C11cBin B;
  // An array of Across × 1 tiles of 8 × 8 cells.
  explicit C11cTiles(int Across) {
    B.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
    B.el(5, 34, std::string(1, char(1)) + std::string("\xFF\x00\x00\x00\x00\xFF", 6));  // 1 red, 2 blue
    B.el(0, 19, i16(0) + i16(100) + i16(0) + i16(0) + i16(Across) + i16(1) + i16(8) + i16(8) + f32(1) + f32(1) +
                    i16(0) + i16(0) + i16(8 * Across) + i16(8));
  }
  void tile(int Type, const std::string& Preload, const std::string& Data, int Length = -1) {
    // The byte before Preload gives its length. Length replaces it when the record should announce
    // another size than it has, as the PNG case does with 30 for 31 bytes.
    B.el(4, 29, i16(Type) + i16(0) + i16(1) + char(Length < 0 ? int(Preload.size()) : Length) + Preload + Data);
  }
  void bitonal(int Type, const std::string& Data) {
    B.el(4, 28, i16(Type) + i16(0) + std::string{char(1), char(2), char(0)} + Data);
  }
};

TEST(C11cCells, FaxTilesDecodeIntoTheirPlace) {
  C11cTiles t(2);
  // 3 white, 2 black; each following row copies it with three V0 codes
  const std::string rows = c11cBits("001" "1000" "11" "1" + std::string(21, '1'));
  // The same data go once into a colour tile, which shows plain white and black, and once into a
  // bitonal tile, which shows the two table colours.
  t.tile(2, "", rows);
  t.bitonal(2, rows);
  t.B.el(0, 20, "");
  C11cLoaded cgm(t.B.S);
  auto images = cgm.Of<TkxDXFImageEnt>();
  ASSERT_EQ(images.size(), 1u);
  const TkxRasterGraphic* g = images[0]->GetPicture() ? images[0]->GetPicture()->GetGraphic() : nullptr;
  ASSERT_TRUE(g && g->GetPixels());
  const kv::platform::Image& px = *g->GetPixels();
  ASSERT_EQ(px.width(), 16);
  // The last row is checked as well, because a miscounted code in between would show there.
  for (int y : {0, 7}) {
    EXPECT_EQ(px.pixel(2, y), 0xFFFFFFu) << "white cell, row " << y;
    EXPECT_EQ(px.pixel(3, y), 0u) << "black cell, row " << y;
    EXPECT_EQ(px.pixel(8 + 2, y), 0x0000FFu) << "bitonal tile: white is the background, red";
    EXPECT_EQ(px.pixel(8 + 4, y), 0xFF0000u) << "bitonal tile: black is the foreground, blue";
  }
}

TEST(C11cCells, JpegAndPngTilesDecodeIntoTheirPlace) {
  // A single colour keeps the loss of the JPEG coding small, so the comparison can do with a
  // tolerance of 6 per component.
  kv::platform::Image solid{8, 8};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) solid.setPixel(x, y, 0x2050C0);
  const std::string jpeg = kv::platform::jpegEncode(solid, 95);
  ASSERT_FALSE(jpeg.empty());
  kv::platform::Image pattern{8, 8};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, uint32_t(x * 30 | y * 30 << 8 | 0x40 << 16));
  // The pattern differs in every pixel, so swapped axes or shifted rows would be noticed. PNG is
  // free of loss and is compared exactly.
  const std::vector<uint8_t> pngv = kv::platform::pngEncode(pattern, 6);
  const std::string png(pngv.begin(), pngv.end());
  // The cuts below at 8, 34 and 40 need that many bytes; substr would throw for a start behind the
  // end.
  ASSERT_GT(png.size(), 40u);
  // The header record: four bytes, the header chunk and the next byte, one
  // byte; the data go on after it.
  const std::string header = std::string(4, '\x7F') + png.substr(8, 26) + std::string(1, '\x7F');
  struct Case {
    const char* What;
    int Type;
    std::string Preload, Data;
    int Length;
    bool Exact;
  };
  const std::vector<Case> cases = {
      {"JPEG", 7, "", jpeg, -1, false},
      {"PNG whole in the data", 9, "", png, -1, true},
      {"PNG with its header in the record", 9, header, png.substr(34), 30, true},
  };
  for (const Case& c : cases) {
    C11cTiles t(2);
    // An uncompressed tile comes first, so that the tile under test must land 8 cells further
    // right.
    t.tile(5, "", std::string(16, '\0'));
    t.tile(c.Type, c.Preload, c.Data, c.Length);
    t.B.el(0, 20, "");
    C11cLoaded cgm(t.B.S);
    auto images = cgm.Of<TkxDXFImageEnt>();
    ASSERT_EQ(images.size(), 1u) << c.What;
    const TkxRasterGraphic* g = images[0]->GetPicture() ? images[0]->GetPicture()->GetGraphic() : nullptr;
    ASSERT_TRUE(g && g->GetPixels()) << c.What;
    const kv::platform::Image& px = *g->GetPixels();
    EXPECT_EQ(px.pixel(7, 7), 0xFFFFFFu) << c.What << ": the first tile stays as decoded";
    for (int y : {0, 5})
      for (int x : {0, 3, 7}) {
        const uint32_t want = c.Exact ? pattern.pixel(x, y) : 0x2050C0u, got = px.pixel(8 + x, y);
        // Red, green and blue are compared one by one; a tolerance on the whole number would say
        // nothing about the lower components.
        for (int k = 0; k < 24; k += 8)
          EXPECT_NEAR(int(got >> k & 255), int(want >> k & 255), c.Exact ? 0 : 6) << c.What << " at " << x << "," << y;
      }
  }
  // Damaged pictures leave the tile as allocated.
  for (int type : {7, 9}) {
    C11cTiles t(1);
    // 20 bytes of the JPEG, and of the PNG its signature, the header chunk and 7 bytes more: the
    // size is known, but there are no pixels. The tile keeps its white.
    t.tile(type, "", type == 7 ? jpeg.substr(0, 20) : png.substr(0, 40));
    t.B.el(0, 20, "");
    C11cLoaded cgm(t.B.S);
    auto images = cgm.Of<TkxDXFImageEnt>();
    ASSERT_EQ(images.size(), 1u);
    const TkxRasterGraphic* g = images[0]->GetPicture()->GetGraphic();
    ASSERT_TRUE(g && g->GetPixels());
    EXPECT_EQ(g->GetPixels()->pixel(4, 4), 0xFFFFFFu) << "type " << type;
  }
}


// ---- seismic traces ----

// A trace layout: origin (100, 50), samples 3 apart (1.5 x 2), traces 40
// apart (2 x 20), sample values drawn as they are (32767 x 1 / 32767),
// levels -50 and 50, density bars from 0 to 32.767 right of the trace.
std::string c11cSeismicHeader(int Mode, int Type, int Count) {
  return "GDP -4 (100,50) (0,2) (32767,0) (20,0) 0 1.5 1 2 0 50 -50 " + std::to_string(Mode) + " " +
         std::to_string(Type) + " " + std::to_string(Count) + " 0 0.001 0 0 0;";
}

TEST(C11cSeismic, WiggleLinesOnePartPerTrace) {
  // One header serves all traces after it, and each GDP -5 moves on by one trace step. The three
  // traces share one entity with a part for each.
  C11cLoaded cgm(c11cClear(c11cSeismicHeader(1, 0, 4) + "GDP -5 0 10 20 30; GDP -5 0 10 20 30; GDP -5 0 40 100 -100;"));
  auto wiggles = cgm.Of<TkxFlatPoly>();
  ASSERT_EQ(wiggles.size(), 1u);
  const TkxFlatPoly& w = *wiggles[0];
  ASSERT_EQ(w.GetParts().GetCount(), 3);
  // Inside the band each sample gives its own point: three of four samples.
  EXPECT_EQ(w.GetParts().GetItem(0), 3);
  EXPECT_EQ(w.GetParts().GetItem(1), 3);
  const double first[][2] = {{100, 50}, {110, 53}, {120, 56}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(w.GetPoint(i).X, first[i][0], 1e-4) << i;
    EXPECT_NEAR(w.GetPoint(i).Y, first[i][1], 1e-4) << i;
    EXPECT_NEAR(w.GetPoint(3 + i).X, first[i][0] + 40, 1e-4) << "the second trace lies one trace step right";
    EXPECT_NEAR(w.GetPoint(3 + i).Y, first[i][1], 1e-4);
  }
  // Third trace: 0, 40 inside; 40 to 100 leaves the band at 50 (a sixth of
  // the way); 100 to -100 falls through it, crossing 50 and -50.
  ASSERT_EQ(w.GetParts().GetItem(2), 5);
  // From 40 to 100 the level 50 is reached after 10 / 60 of the way, 3 / 6 = 0.5 further up. From
  // 100 to -100 the levels 50 and -50 come after a quarter and three quarters: 0.75 and 2.25. In X
  // they lie at 180 + 50 and 180 - 50.
  const double third[][2] = {{180, 50}, {220, 53}, {230, 53 + 0.5}, {230, 56 + 0.75}, {130, 56 + 2.25}};
  for (int i = 0; i < 5; ++i) {
    // The points of all parts lie in one row; the third part starts behind the 3 + 3 points of the
    // first two.
    EXPECT_NEAR(w.GetPoint(6 + i).X, third[i][0], 1e-4) << i;
    EXPECT_NEAR(w.GetPoint(6 + i).Y, third[i][1], 1e-4) << i;
  }
}

TEST(C11cSeismic, DisplayModesDrawTheirRenderings) {
  // Samples 0, 10, 20 inside the band: two variable-area polygons per
  // rendering, three density bars, one wiggle part.
  const struct {
    // The mode is a sum of bits, each with a rendering of its own: 9 = 8 + 1 gives three bars and
    // the wiggle line, 6 = 4 + 2 gives two polygons twice, 24 = 16 + 8 three bars twice.
    int Mode;
    size_t Hatches, Wiggles;
  } faelle[] = {{1, 0, 1}, {9, 3, 1}, {6, 4, 0}, {4, 2, 0}, {24, 6, 0}, {128, 2, 0}};
  for (const auto& f : faelle) {
    C11cLoaded cgm(c11cClear(c11cSeismicHeader(f.Mode, 0, 3) + "GDP -5 0 10 20;"));
    EXPECT_EQ(cgm.Of<TkxFlatHatch>().size(), f.Hatches) << f.Mode;
    EXPECT_EQ(cgm.Of<TkxFlatPoly>().size(), f.Wiggles) << f.Mode;
  }
  // Variable area: from the base level -50 to the trace, sample by sample.
  C11cLoaded area(c11cClear(c11cSeismicHeader(4, 0, 3) + "GDP -5 0 10 20;"));
  auto polygons = area.Of<TkxFlatHatch>();
  ASSERT_EQ(polygons.size(), 2u);
  // The polygon between the samples 0 and 10: the trace is at 100 and 110, the base level at 100 -
  // 50 = 50.
  const double corners[][2] = {{50, 50}, {100, 50}, {110, 53}, {50, 53}};
  ASSERT_EQ(polygons[0]->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(polygons[0]->GetPoint(i).X, corners[i][0], 1e-4) << i;
    EXPECT_NEAR(polygons[0]->GetPoint(i).Y, corners[i][1], 1e-4) << i;
  }
}

TEST(C11cSeismic, DensityBarsTakeTheSampleColours) {
  // Unsigned bytes, each followed by a colour index: 1 red, 2 blue.
  C11cLoaded cgm(c11cClear("COLRTABLE 1 255 0 0 0 0 255;" + c11cSeismicHeader(8, 5, 2) + "GDP -5 10 1 20 2;"));
  auto bars = cgm.Of<TkxFlatHatch>();
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->GetColorRGB() & 0xFFFFFF, 0x0000FF);
  EXPECT_EQ(bars[1]->GetColorRGB() & 0xFFFFFF, 0xFF0000);
  TFRect b;
  bars[1]->GetBox(b);
  // The bar's width comes from the density range, 32767 x 0.001, not from the sample value 20. In
  // Y the second bar covers one sample step, 50 + 3 to 50 + 6.
  EXPECT_NEAR(b.Left, 100, 1e-4);
  EXPECT_NEAR(b.Right, 100 + 32.767, 1e-3);
  EXPECT_NEAR(b.Bottom, 53, 1e-4);
  EXPECT_NEAR(b.Top, 56, 1e-4);
}

TEST(C11cSeismic, DamagedTracesStayBounded) {
  // A trace without a header, a header asking for a billion samples, and a
  // trace shorter than its header says: nothing hangs, what is given is drawn.
  C11cLoaded none(c11cClear("GDP -5 1 2 3;"));
  EXPECT_TRUE(none.Of<TkxFlatPoly>().empty());
  C11cLoaded huge(c11cClear(c11cSeismicHeader(1, 0, 1000000000) + "GDP -5 1 2 3;"));
  EXPECT_TRUE(huge.Of<TkxFlatPoly>().empty());
  // Samples of an unknown type would take no bytes: such a trace draws nothing.
  std::string many = c11cSeismicHeader(31, 9, 1000000);
  // If the header's count were trusted, 200 empty traces would mean 200 million samples to go
  // through.
  for (int i = 0; i < 200; ++i) many += "GDP -5;";
  C11cLoaded unknown(c11cClear(many));
  EXPECT_TRUE(unknown.Of<TkxFlatHatch>().empty());
  EXPECT_TRUE(unknown.Of<TkxFlatPoly>().empty());
  C11cLoaded shortTrace(c11cClear(c11cSeismicHeader(9, 0, 5) + "GDP -5 1 2;"));
  EXPECT_EQ(shortTrace.Of<TkxFlatHatch>().size(), 2u) << "two samples, two bars";
  // Binary: the same layout at the file's precisions.
  C11cBin b;
  b.el(0, 1, str("m")).el(0, 3, str("P")).el(0, 4, "");
  b.el(4, 10, i16(-4) + i16(0) + i16(0) + i16(0) + i16(2) + i16(32767) + i16(0) + i16(20) + i16(0) + i16(0));
  C11cLoaded partial(b.S);
  EXPECT_TRUE(partial.Of<TkxFlatPoly>().empty()) << "a header cut short draws nothing";
}

// ---- drawing ----

// The picture drawn white-backed onto Size x Size pixels.
kv::platform::Image c11cDrawn(TkxCGMImage& Image, int32_t Size) {
  // The canvas is filled with white first, so that the tests can take every other colour as drawn.
  // Line weights are switched on, as the cap test measures a wide line.
  kv::platform::Image bits{Size, Size};
  kv::platform::RasterCanvas canvas{bits};
  canvas.fillRect(kv::platform::Rect{0, 0, Size, Size}, kv::platform::Brush{0xFFFFFF, kv::platform::BrushStyle::Solid});
  Image.SetLineWeightsShown(true);
  Image.Draw(canvas, kv::platform::Rect{0, 0, Size, Size});
  return bits;
}

TEST(C11cDrawing, CurvedFillsAreFilled) {
  // Fills bounded by a circle and an ellipse are drawn filled inside their
  // curves and not beyond.
  for (const char* shape : {"CIRCLE (500,500) 300;", "ELLIPSE (500,500) (800,500) (500,650);"}) {
    TkxCGMImage image;
    // The diagonal spreads the drawing over the full 1000 units, so a pixel stands for 5. Both
    // shapes are 600 units wide, about 120 pixels, between the bounds 90 and 130. Pixel 80 lies
    // inside the shape and off the diagonal.
    std::istringstream in(c11cClear(std::string("COLRTABLE 12 255 0 0; INTSTYLE SOLID; FILLCOLR 12; ") + shape +
                                    " LINE (0,0) (1000,1000);"));
    image.LoadFromStream(in);
    const kv::platform::Image px = c11cDrawn(image, 200);
    int32_t red = 0;
    for (int32_t x = 0; x < 200; ++x) red += px.pixel(x, 100) == 0x0000FF;
    EXPECT_EQ(px.pixel(80, 100), 0x0000FFu) << shape;
    EXPECT_GT(red, 90) << shape << ": the middle row is filled across the shape";
    EXPECT_LT(red, 130) << shape;
  }
}

TEST(C11cDrawing, WidePensTakeTheLineCap) {
  // A line 60 units wide (12 pixels) from x = 100: the first painted column
  // on its axis and 4 pixels off it, per cap.
  struct Start {
    int32_t Axis, Edge;
  };
  auto start = [](const char* Cap) {
    TkxCGMImage image;
    // The file is written out in full because LINEWIDTHMODE must stand before BEGPICBODY, where
    // c11cClear has no place for it.
    std::istringstream in(std::string("BEGMF 'test'; MFVERSION 1; BEGPIC 'p'; LINEWIDTHMODE ABS; VDCEXT (0,0) (1000,1000);"
                                      "BEGPICBODY; LINECAP ") + Cap + " BUTT; LINEWIDTH 60; LINE (100,500) (900,500);"
                                      " LINE (0,0) (1000,1000); ENDPIC; ENDMF;");
    image.LoadFromStream(in);
    const kv::platform::Image px = c11cDrawn(image, 200);
    // Searches the left half of a row and returns -1 when nothing is painted. The diagonal crosses
    // these rows near the middle, well to the right of the line's start at pixel 20.
    auto first = [&](int32_t Y) {
      for (int32_t x = 0; x < 100; ++x)
        if (px.pixel(x, Y) != 0xFFFFFF) return x;
      return -1;
    };
    return Start{first(100), first(96)};
  };
  const Start butt = start("BUTT"), square = start("'PROJECTING SQUARE'"), round = start("ROUND");
  // Also rules out the -1 of an empty row, with which the comparisons below would mean nothing.
  ASSERT_GT(butt.Axis, 10);
  EXPECT_EQ(butt.Edge, butt.Axis) << "flat end";
  EXPECT_LE(square.Axis, butt.Axis - 4) << "the square end reaches half the width beyond the end point";
  EXPECT_EQ(square.Edge, square.Axis);
  EXPECT_LE(round.Axis, butt.Axis - 4);
  // The half circle has a radius of 6 pixels. At 4 pixels off the axis it reaches about 4.5 beyond
  // the end point, against 6 on the axis.
  EXPECT_GT(round.Edge, round.Axis) << "the round end narrows away from the axis";
}


TEST(C11cDrawing, SmallColourCellArraysKeepSharpCells) {
  // Cell arrays of at most 32 x 32 colour cells are stretched colour on
  // colour, whatever the canvas was set to: no pixel mixes two cells. A
  // larger array is stretched as the canvas says. The canvas's mode comes
  // back after drawing.
  const std::string table = std::string(1, '\0') + std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
  struct Fall {
    int32_t Nx;
    bool Scharf;
  } faelle[] = {{2, true}, {32, true}, {33, false}};
  for (const Fall& f : faelle) {
    std::string cells;
    for (int32_t y = 0; y < 2; ++y) {
      // Neighbouring cells get different colours out of red, green and blue. White does not occur
      // among them, so a white pixel can be counted as background.
      for (int32_t x = 0; x < f.Nx; ++x) cells += char(1 + (x + y) % 3);
      // Packed rows are filled up to an even number of bytes, which concerns the array of 33
      // cells.
      if (f.Nx & 1) cells += '\0';
    }
    C11cBin b;
    b.el(0, 1, str("m")).el(0, 3, str("P")).el(2, 6, i16(0) + i16(0) + i16(20) + i16(20)).el(0, 4, "").el(5, 34, table);
    // The corners start at the top left, (0, 20), so the first row of cells lies at the top; the
    // array covers the whole extent set by element 2/6.
    b.el(4, 9, i16(0) + i16(20) + i16(20) + i16(0) + i16(20) + i16(20) + i16(f.Nx) + i16(2) + i16(8) + i16(1) + cells);
    // Neither size is a multiple of the cell counts, so cell borders fall inside pixels, where a
    // smoothing stretch has to mix colours.
    for (const int32_t size : {101, 203}) {
      C11cLoaded cgm(b.S);
      ASSERT_EQ(cgm.Of<TkxDXFImageEnt>().size(), 1u);
      kv::platform::Image bits{size, size};
      kv::platform::RasterCanvas canvas{bits};
      canvas.fillRect(kv::platform::Rect{0, 0, size, size},
                      kv::platform::Brush{0xFFFFFF, kv::platform::BrushStyle::Solid});
      // Set before drawing to the mode that mixes, so that sharp cells can come only from the
      // drawing itself.
      canvas.setStretchBltMode(kv::platform::StretchMode::Halftone);
      cgm.Image.Draw(canvas, kv::platform::Rect{0, 0, size, size});
      EXPECT_EQ(canvas.stretchBltMode(), kv::platform::StretchMode::Halftone) << f.Nx;
      int32_t gemischt = 0, zellen = 0;
      for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
          const uint32_t p = bits.pixel(x, y) & 0xFFFFFF;
          if (p == 0xFFFFFF) continue;
          ++zellen;
          if (p != 0x0000FF && p != 0x00FF00 && p != 0xFF0000) ++gemischt;
        }
      // Makes sure that the array was drawn at all; without it an empty picture would pass as free
      // of mixed pixels.
      EXPECT_GT(zellen, size * size / 4) << f.Nx << " " << size;
      if (f.Scharf)
        EXPECT_EQ(gemischt, 0) << f.Nx << " " << size;
      else
        EXPECT_GT(gemischt, 0) << f.Nx << " " << size;
    }
  }
}

}  // namespace c11c_cgm
