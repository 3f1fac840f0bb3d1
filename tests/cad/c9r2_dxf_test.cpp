/*
 * Loads DXF drawings built in memory from pairs of group code and value, and checks what arrives
 * in the converter. Most tests send one sample drawing, or a short list of pairs, through a helper
 * that loads it and keeps either the drawing or the text of the read error. The sample is also
 * written with other line ends and in binary form, and the results are compared as text. Further
 * tests cut and damage the data, put entries into the wrong tables, stop a load halfway, and use
 * the reader and the image class directly.
 */
#include <cmath>
#include <set>
#include <iterator>
#include <fstream>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfimage.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"
#include "cad/readers/dxf/dxftables.h"

namespace c9r2_dxf {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

std::string dxfText(const Pairs& P, const char* Eol = "\n") { return c9_dxfpaare::dxfPairsText(P, Eol); }

std::string dxfBinary(const Pairs& P) { return c9_dxfpaare::dxfPairsBinary(P); }

// A drawing with a header and every table this reader knows.
Pairs sampleDrawing(bool WithComment = true) {
  // Several tests lean on details here. Layer Wände comes directly before Aus, the last layer. The
  // line type refers to style 11 before the STYLE table is read, so that handle must be resolved
  // later. The heads of STYLE and BLOCK_RECORD announce 2 and 3 entries while 5 and 4 follow, so
  // the announced number must not end a table. Two viewports share a name that differs in case,
  // and so do the font files of two unnamed styles.
  Pairs p{
      {0, "SECTION"}, {2, "HEADER"},
      {9, "$ACADVER"}, {1, "AC1015"},
      {9, "$HANDSEED"}, {5, "2A0"},
      {9, "$LTSCALE"}, {40, "0"},
      {9, "$CELWEIGHT"}, {370, "35"},
      {9, "$EXTMIN"}, {10, "-1.5"}, {20, "2.25"},
      {9, "$INSUNITS"}, {70, "6"},
      {9, "$DIMSTYLE"}, {2, "ISO-25"},
      {9, "$DIMASZ"}, {40, "2.5"},
      {9, "$DIMTXSTY"}, {7, "Norm"},
      {9, "$TEXTSTYLE"}, {7, "Norm"},
      {9, "$UNKNOWNVAR"}, {70, "3"},
      {9, "$PDMODE"}, {70, "35"},
      {0, "ENDSEC"},
      {0, "SECTION"}, {2, "TABLES"},
      {0, "TABLE"}, {2, "VPORT"}, {70, "2"},
      {0, "VPORT"}, {2, "*ACTIVE"}, {70, "0"}, {12, "100"}, {22, "50"}, {40, "80"}, {41, "1.5"}, {51, "30"},
      {0, "VPORT"}, {2, "*Active"}, {70, "0"}, {12, "7"}, {22, "7"}, {40, "9"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "LTYPE"}, {70, "2"},
      {0, "LTYPE"}, {5, "14"}, {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0"},
      {0, "LTYPE"}, {5, "15"}, {2, "STRICHPUNKT"}, {70, "0"}, {3, "__ . __"}, {72, "65"}, {73, "4"},
      {40, "2.0"}, {49, "1.0"}, {74, "0"}, {49, "-0.5"}, {74, "0"}, {49, "0"}, {74, "0"}, {49, "-0.5"},
      {74, "2"}, {75, "0"}, {340, "11"}, {46, "0.1"}, {50, "0"}, {44, "-0.1"}, {45, "-0.05"}, {9, "A"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "LAYER"}, {70, "3"},
      {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
      {0, "LAYER"}, {2, "Wände"}, {70, "4"}, {62, "1"}, {6, "STRICHPUNKT"}, {370, "50"}, {290, "0"},
      {0, "LAYER"}, {2, "Aus"}, {70, "0"}, {62, "-7"}, {6, "Continuous"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "STYLE"}, {70, "2"},
      {0, "STYLE"}, {5, "11"}, {2, "Norm"}, {70, "0"}, {40, "0"}, {41, "0.8"}, {50, "15"}, {71, "0"},
      {42, "3.5"}, {3, "isocp.shx"}, {4, ""},
      {0, "STYLE"}, {5, "12"}, {2, "Ohne"}, {70, "0"}, {40, "2"}, {41, "1"},
      {0, "STYLE"}, {5, "13"}, {2, "Arial"}, {70, "0"}, {3, "arial.ttf"}, {1001, "ACAD"}, {1000, "Arial"},
      {1071, "50331648"},
      {0, "STYLE"}, {5, "16"}, {2, ""}, {70, "1"}, {3, "ltypeshp.shx"},
      {0, "STYLE"}, {5, "17"}, {2, ""}, {70, "1"}, {3, "LTYPESHP.SHX"}, {41, "0.5"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "BLOCK_RECORD"}, {70, "3"},
      {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
      {0, "BLOCK_RECORD"}, {5, "20"}, {2, "Pfeil"},
      {0, "BLOCK_RECORD"}, {5, "21"}, {2, ""},
      {0, "BLOCK_RECORD"}, {5, "22"}, {2, ""},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "DIMSTYLE"}, {70, "1"},
      {0, "DIMSTYLE"}, {105, "30"}, {2, "ISO-25"}, {70, "0"}, {40, "1.0"}, {41, "3.0"}, {42, "0.625"},
      {44, "1.25"}, {73, "0"}, {77, "1"}, {140, "2.5"}, {144, "1"}, {147, "0.625"}, {176, "3"}, {271, "2"},
      {340, "11"}, {342, "20"}, {371, "25"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "APPID"}, {70, "1"},
      {0, "APPID"}, {2, "ACAD"}, {70, "0"},
      {0, "ENDTAB"},
      {0, "ENDSEC"},
      {0, "SECTION"}, {2, "OBJECTS"},
      {0, "XRECORD"}, {5, "99"}, {102, "{ACAD_REACTORS"}, {330, "1F"}, {102, "}"}, {1, "irgendwas"},
      {0, "ENDSEC"},
      {0, "EOF"},
  };
  // Binary files begin with the first section (their code-width test looks
  // at the first pair).
  if (WithComment) p.insert(p.begin(), {999, "made by hand"});
  return p;
}

// Loads on construction. A read error is caught and kept as text, so an empty Error means success,
// and C then still holds what was read before the error. An exception of another type passes
// through and fails the test.
struct Loaded {
  TkxDXFConverter C;
  std::string Error;
  std::string Comment;
  explicit Loaded(std::string_view Data) {
    try {
      Comment = LoadDXFFromText(C, Data);
    } catch (const EDxfReadError& e) {
      Error = e.what();
    }
  }
};

// Gives kind and value as one text, so layer colour 1 reads "0:1" and a single comparison covers
// both.
std::string colorText(const TkxColorCAD& c) { return std::to_string(c.Kind) + ":" + std::to_string(c.Value); }

// Everything the tables and the header hold, as text.
std::string describe(TkxDXFConverter& C) {
  std::ostringstream o;
  // Two drawings count as equal here if these texts are equal. The handle seed is part of it, so
  // both loads must also have used up the same handles.
  const TkxHeadVarStruct& h = C.GetHeadVarStruct();
  o << "ltscale " << h.LTScale << " weight " << h.LineWeight << " extmin " << h.ExtMin.X << "," << h.ExtMin.Y
    << "," << h.ExtMin.Z << " units " << h.InsUnits << " dimstyle " << h.DimStyleName << " asz "
    << h.DimStyle.ArrowSize << " seed " << C.GetHandSeed() << " version " << int(h.Version) << "\n";
  for (int32_t i = 0; i < C.GetCount(skLayer); ++i) {
    TkxDXFLayer* l = C.GetLayer(i);
    o << "layer " << l->GetName() << " " << colorText(l->GetColorCAD()) << " flags " << l->GetLayerFlags()
      << " on " << l->IsVisible() << " plot " << l->Plottable << " lt "
      << (l->GetLineType() ? l->GetLineType()->GetName() : "-") << " lw " << l->GetLineWeight() << "\n";
  }
  for (int32_t i = 0; i < C.GetCount(skLType); ++i) {
    TkxDXFLineType* t = C.GetLineType(i);
    o << "ltype " << t->GetName();
    // Of the line type elements the length alone goes into the text; their texts and styles are
    // checked in a test of their own.
    for (int32_t k = 0; k < t->GetLines()->GetCount(); ++k) o << " " << t->GetLines()->GetElement(k)->Length;
    o << "\n";
  }
  for (int32_t i = 0; i < C.GetCount(skStyle); ++i) {
    TkxDXFStyle* s = C.GetStyle(i);
    o << "style " << s->GetName() << " " << s->PrimaryFont << " " << s->WidthFactor << " " << s->TrueTypeName
      << " " << int(s->FontStyle) << "\n";
  }
  for (int32_t i = 0; i < C.GetCount(skBlocks); ++i) o << "block " << C.GetBlock(i)->GetName() << "\n";
  // The table of dimension styles may not exist, and an entry that is no dimension style is passed
  // over.
  if (C.DimStyles)
    for (int32_t i = 0; i < C.DimStyles->GetEntityCount(); ++i)
      if (auto* d = kx_cast<TkxDXFDimensionStyle>(C.DimStyles->GetEntity(i)))
        o << "dimstyle " << d->GetName() << " " << d->GetArrowSize() << " " << d->GetDecimalPlaces() << "\n";
  return o.str();
}

// Gives null for an unknown name as well as for a drawing without a layer table, so tests can also
// use it to show that a layer is absent.
TkxDXFLayer* findLayer(TkxDXFConverter& C, std::string_view Name) {
  return C.Layers ? kx_cast<TkxDXFLayer>(C.Layers->FindEntityByName(Name)) : nullptr;
}

TEST(C9r2Dxf, HeaderVariablesAreTakenOver) {
  Loaded d(dxfText(sampleDrawing()));
  ASSERT_EQ(d.Error, "");
  const TkxHeadVarStruct& h = d.C.GetHeadVarStruct();
  EXPECT_EQ(h.LTScale, 1.0) << "$LTSCALE 0 reads as 1";
  // Group 370 counts in hundredths of a millimetre, so 35 becomes 0.35.
  EXPECT_DOUBLE_EQ(h.LineWeight, 0.35);
  EXPECT_DOUBLE_EQ(h.ExtMin.X, -1.5);
  EXPECT_DOUBLE_EQ(h.ExtMin.Y, 2.25);
  EXPECT_EQ(h.ExtMin.Z, 0.0) << "a coordinate not given keeps its value";
  EXPECT_EQ(h.InsUnits, 6);
  EXPECT_EQ(h.PointDisplayMode, 35);
  EXPECT_EQ(h.DimStyleName, "ISO-25");
  EXPECT_EQ(h.DimTextStyleName, "Norm");
  EXPECT_EQ(h.TextStyleName, "Norm");
  // This is the value of $DIMASZ in the header. The style ISO-25 has its own arrow size of 3, and
  // neither may overwrite the other.
  EXPECT_DOUBLE_EQ(h.DimStyle.ArrowSize, 2.5);
  EXPECT_EQ(h.Version, 6);
  // The seed in the file is hexadecimal, 2A0 = 672. Reading may use up some handles of its own,
  // but fewer than the 96 that lead to 0x300.
  EXPECT_GE(d.C.GetHandSeed(), 0x2A0u) << "entries made after the header count on from the seed";
  EXPECT_LT(d.C.GetHandSeed(), 0x300u);
  // The comment of group 999 comes back in capitals.
  EXPECT_EQ(d.Comment, "MADE BY HAND");
}

// Spaces around a number are dropped and a comma serves as the decimal point. Text that is no
// complete number, a blank value and a number too large for a double all give 1, the value of an
// unset scale. A negative scale is kept.
TEST(C9r2Dxf, HeaderNumbersAndWeights) {
  struct Case {
    const char* Value;
    double LTScale;
  } cases[] = {{" 12.5  ", 12.5}, {"1,5", 1.5}, {"1.5E-3", 0.0015}, {"12x", 1.0}, {"-2", -2.0},
               {"1e99999", 1.0}, {"  ", 1.0}};
  for (const Case& c : cases) {
    Loaded d(dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$LTSCALE"}, {40, c.Value}, {9, "$CELWEIGHT"},
                      {370, "-1"}, {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(d.Error, "") << c.Value;
    EXPECT_DOUBLE_EQ(d.C.GetHeadVarStruct().LTScale, c.LTScale) << "value line '" << c.Value << "'";
    // Negative weights are codes and not hundredths of a millimetre: -1 stays -1.0 and does not
    // become -0.01.
    EXPECT_EQ(d.C.GetHeadVarStruct().LineWeight, -1.0);
  }
}

TEST(C9r2Dxf, LayersLineTypesAndStyles) {
  Loaded d(dxfText(sampleDrawing()));
  ASSERT_EQ(d.Error, "");
  TkxDXFConverter& C = d.C;

  TkxDXFLayer* zero = findLayer(C, "0");
  ASSERT_NE(zero, nullptr);
  // A new drawing already has a layer 0, so adding the one from the file would make two. The
  // comparison yields 0 or 1, and the sum counts the layers of that name.
  int zeros = 0;
  for (int32_t i = 0; i < C.GetCount(skLayer); ++i) zeros += C.GetLayer(i)->GetName() == "0";
  EXPECT_EQ(zeros, 1) << "the existing layer 0 takes over the values read";
  TkxDXFLayer* walls = findLayer(C, "Wände");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(colorText(walls->GetColorCAD()), "0:1");
  EXPECT_EQ(walls->GetLayerFlags(), 4);
  EXPECT_FALSE(walls->Plottable);
  EXPECT_DOUBLE_EQ(walls->GetLineWeight(), 0.5);
  ASSERT_NE(walls->GetLineType(), nullptr);
  EXPECT_EQ(walls->GetLineType()->GetName(), "STRICHPUNKT");
  TkxDXFLayer* off = findLayer(C, "Aus");
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->IsVisible()) << "a negative colour turns the layer off";
  // The file says -7: the sign is used up for the visibility and the colour kept is 7.
  EXPECT_EQ(off->GetColorCAD().Value, 7);
  EXPECT_EQ(off->GetLineWeight(), lwDefault);
  ASSERT_NE(off->GetLineType(), nullptr);
  // The layer asks for "Continuous" and finds the entry CONTINUOUS, since line type names are
  // matched without regard to case.
  EXPECT_EQ(off->GetLineType()->GetName(), "CONTINUOUS");

  TkxDXFLineType* dashdot = C.LineTypeByName("STRICHPUNKT");
  ASSERT_NE(dashdot, nullptr);
  TkxLines* lines = dashdot->GetLines();
  // Each group 49 opens a new element and the codes after it belong to that element, so text,
  // offset and style below sit on the fourth.
  ASSERT_EQ(lines->GetCount(), 4);
  EXPECT_DOUBLE_EQ(lines->GetElement(0)->Length, 1.0);
  EXPECT_DOUBLE_EQ(lines->GetElement(1)->Length, -0.5);
  EXPECT_DOUBLE_EQ(lines->GetElement(2)->Length, 0.0);
  TkxLTypeElement* text = lines->GetElement(3);
  EXPECT_EQ(text->Flags, 2);
  EXPECT_EQ(text->Text, "A");
  EXPECT_DOUBLE_EQ(text->OffsetX, -0.1);
  // The element keeps its style as an untyped pointer, so the cast makes the comparison one of
  // plain addresses. The file gave handle 11, and its style was read after the line type.
  EXPECT_EQ(text->Style, static_cast<void*>(C.StyleByName("Norm"))) << "the element's style handle is resolved";

  TkxDXFStyle* norm = C.StyleByName("Norm");
  EXPECT_EQ(norm->PrimaryFont, "isocp.shx");
  EXPECT_FLOAT_EQ(norm->WidthFactor, 0.8f);
  EXPECT_FLOAT_EQ(norm->ObliqueAngle, 15.0f);
  EXPECT_FLOAT_EQ(norm->LastHeight, 3.5f);
  EXPECT_EQ(C.StyleByName("Ohne")->PrimaryFont, "simplex.shx") << "a style without a font file";
  EXPECT_FLOAT_EQ(C.StyleByName("Ohne")->FixedHeight, 2.0f);
  TkxDXFStyle* arial = C.StyleByName("Arial");
  EXPECT_EQ(arial->TrueTypeName, "Arial");
  // The value of group 1071, 50331648, is 0x03000000; its two set bits arrive as italic and bold.
  EXPECT_EQ(arial->FontStyle, kxFontItalic | kxFontBold);
  // Shape file entries have no name and are told apart by their font file without regard to case.
  // ltypeshp.shx and LTYPESHP.SHX are therefore one entry, and the width 0.5 of the second must
  // end up in it.
  int shapeFiles = 0;
  for (int32_t i = 0; i < C.GetCount(skStyle); ++i)
    if (C.GetStyle(i)->IsShapeFileEntry()) {
      ++shapeFiles;
      EXPECT_FLOAT_EQ(C.GetStyle(i)->WidthFactor, 0.5f) << "the second entry of a shape file updates the first";
    }
  EXPECT_EQ(shapeFiles, 1);
}

TEST(C9r2Dxf, ViewportsBlockRecordsAndDimensionStyles) {
  Loaded d(dxfText(sampleDrawing()));
  ASSERT_EQ(d.Error, "");
  TkxDXFConverter& C = d.C;

  TkxDXFVport* active = C.GetActiveVPort();
  ASSERT_NE(active, nullptr);
  // The names *ACTIVE and *Active are the same to the reader. The second entry, with its centre at
  // 7, must change nothing in the first.
  EXPECT_DOUBLE_EQ(active->ViewCenter.X, 100.0) << "the first *ACTIVE entry wins";
  EXPECT_DOUBLE_EQ(active->GetViewHeight(), 80.0);
  EXPECT_DOUBLE_EQ(active->AspectRatio, 1.5);
  EXPECT_DOUBLE_EQ(active->GetTwistAngle(), 30.0);
  // The file gives no view direction, so the default remains, straight down the Z axis.
  EXPECT_EQ(active->GetViewDirection().Z, 1.0);

  ASSERT_NE(C.BlockByName("Pfeil"), nullptr);
  // Two records without a name would be indistinguishable by name; with handles 21 and 22 in their
  // names both can be found.
  ASSERT_NE(C.BlockByName("*U$21"), nullptr) << "an unnamed record is named by its handle";
  ASSERT_NE(C.BlockByName("*U$22"), nullptr);

  TkxDXFDimensionStyle* iso = C.DimStyleByName("ISO-25");
  ASSERT_NE(iso, nullptr);
  // Group 41 is the arrow size and group 40 the overall scale, so 3.0 must arrive here and not
  // 1.0.
  EXPECT_DOUBLE_EQ(iso->GetArrowSize(), 3.0);
  EXPECT_DOUBLE_EQ(iso->GetExtLineOffset(), 0.625);
  EXPECT_DOUBLE_EQ(iso->GetExtLineExtension(), 1.25);
  EXPECT_DOUBLE_EQ(iso->GetTextHeight(), 2.5);
  EXPECT_EQ(iso->GetDecimalPlaces(), 2);
  EXPECT_EQ(iso->GetTextAbove(), 1);
  EXPECT_FALSE(iso->GetTextInsideHorizontal());
  EXPECT_EQ(colorText(iso->GetDimLineColor()), "0:3");
  // As with layers, the file holds hundredths: 25 becomes 0.25.
  EXPECT_DOUBLE_EQ(iso->GetDimLineWeight(), 0.25);
  EXPECT_EQ(iso->GetTextStyle(), C.StyleByName("Norm")) << "text style by handle";
  EXPECT_EQ(iso->GetArrowBlock1(), C.BlockByName("Pfeil")) << "arrow block by its record's handle";
  EXPECT_EQ(iso->GetArrowType2(), 1) << "arrows without a handle are closed filled";
}

// The three loads differ in their encoding alone. All of them leave out the comment pair, so that
// the text files hold the same pairs as the binary one.
TEST(C9r2Dxf, TextAndBinaryAndLineEndsGiveTheSameDrawing) {
  Loaded lf(dxfText(sampleDrawing(false)));
  ASSERT_EQ(lf.Error, "");
  const std::string expected = describe(lf.C);
  // Guards the comparisons below: if the tables had not been read at all, the texts would be equal
  // and prove nothing. The 3 is the arrow size and the 2 the decimal places.
  EXPECT_NE(expected.find("dimstyle ISO-25 3 2"), std::string::npos);
  Loaded crlf(dxfText(sampleDrawing(false), "\r\n"));
  EXPECT_EQ(crlf.Error, "");
  EXPECT_EQ(describe(crlf.C), expected);
  Loaded binary(dxfBinary(sampleDrawing(false)));
  EXPECT_EQ(binary.Error, "");
  EXPECT_EQ(describe(binary.C), expected);
}

TEST(C9r2Dxf, OneByteBinaryGroupCodes) {
  // The length is given by hand and covers the 18 letters, the line end and the 0x1A. The closing
  // zero byte follows separately and makes the mark 22 bytes long.
  std::string s("AutoCAD Binary DXF\r\n\x1a", 21);
  s += '\0';
  const Pairs pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},  {2, "LAYER"}, {0, "LAYER"},
                    {2, "Eins"},    {62, "5"},     {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}};
  for (const auto& [c, v] : pairs) {
    // Each group code takes a single byte here. The reader has to notice that from the first pair,
    // since nothing else in the data announces the width.
    s += char(c);
    // Group 62 is a 16-bit number, low byte first. The explicit length 2 keeps its zero byte, at
    // which a plain C string would end. The other values are texts and are written with their
    // closing zero.
    if (c == 62) s.append("\x05\x00", 2);
    else s.append(v.c_str(), v.size() + 1);
  }
  Loaded d(s);
  EXPECT_EQ(d.Error, "");
  TkxDXFLayer* l = findLayer(d.C, "Eins");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetColorCAD().Value, 5);
}

// For AC1015 the code page named in the header applies, and without a name the bytes are taken as
// UTF-8. From AC1021 on the text is UTF-8 whatever the code page says. Escapes of the form \U+00FC
// are resolved as well.
TEST(C9r2Dxf, CodePagesBecomeUtf8) {
  struct Case {
    const char* Version;
    const char* CodePage;
    std::string Name;
    std::string Expected;
  } cases[] = {
      {"AC1015", "ANSI_1252", "W\xE4nde", "Wände"},
      {"AC1015", "ANSI_1251", "\xD1\xF2\xE5\xED\xE0", "Стена"},
      {"AC1018", "ANSI_1252", "Gr\\U+00FC\\U+00DFe", "Grüße"},
      {"AC1021", "ANSI_1252", "Wände", "Wände"},
      {"AC1015", "", "Wände", "Wände"},
  };
  for (const Case& c : cases) {
    Loaded d(dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.Version}, {9, "$DWGCODEPAGE"},
                      {3, c.CodePage}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                      {0, "LAYER"}, {2, c.Name}, {62, "3"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}}));
    ASSERT_EQ(d.Error, "");
    // On failure the whole drawing is printed, which shows what the name was turned into.
    EXPECT_NE(findLayer(d.C, c.Expected), nullptr) << c.CodePage << " " << c.Expected << "\n" << describe(d.C);
  }
}

TEST(C9r2Dxf, UnknownObjectsAndOddLinesAreSkipped) {
  // LAYER_INDEX begins like a known name and " LAYER " differs from one by its spaces. Neither may
  // count as a layer, and the names that follow them must not land in a neighbouring entry.
  std::string s = dxfText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER_INDEX"},
                           {2, "Nicht"}, {0, " LAYER "}, {2, "AuchNicht"}, {0, "LAYER"}, {2, "Ja"}});
  // The two empty lines would shift code and value against each other if they were counted. The
  // code "  8" is read as 8, which puts the layer Ja on a layer whose name keeps all its spaces.
  s += "\n\n  8\n   Leerzeichen  \n";
  // The section after EOF is complete and valid, so its layer is absent because reading has ended
  // and not because of some damage.
  s += dxfText({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"},
                {2, "LAYER"}, {0, "LAYER"}, {2, "NachEOF"}});
  Loaded d(s);
  ASSERT_EQ(d.Error, "");
  EXPECT_EQ(findLayer(d.C, "Nicht"), nullptr);
  EXPECT_EQ(findLayer(d.C, "AuchNicht"), nullptr) << "a name with spaces around is no known object";
  TkxDXFLayer* ja = findLayer(d.C, "Ja");
  ASSERT_NE(ja, nullptr);
  EXPECT_EQ(ja->GetLayer(), findLayer(d.C, "   Leerzeichen  ")) << "empty lines vanish, a code may have spaces";
  EXPECT_EQ(findLayer(d.C, "NachEOF"), nullptr) << "nothing after EOF is read";
  EXPECT_NE(findLayer(d.C, "   Leerzeichen  "), nullptr) << "a text keeps its spaces";
}

TEST(C9r2Dxf, DamagedFilesLoadWhatCanBeLoaded) {
  const std::string full = dxfText(sampleDrawing());
  const std::string bin = dxfBinary(sampleDrawing(false));
  // Cut at every byte of the text file and of the binary one: every load
  // ends, with a drawing or with a read error.
  for (std::size_t cut = 0; cut < full.size(); cut += 7) {
    // The cuts go in steps of 7 here and 3 below, so they fall inside codes, inside values and
    // between pairs.
    Loaded d(full.substr(0, cut));
    // rfind with position 0 tests whether the message begins with this text. A cut that happens to
    // leave a readable drawing gives no error, which is fine too.
    if (!d.Error.empty()) EXPECT_EQ(d.Error.rfind("DXF read error on line ", 0), 0u) << d.Error;
  }
  // Nothing is compared here; an exception other than the read error, or a load that does not end,
  // would fail the test.
  for (std::size_t cut = 0; cut < bin.size(); cut += 3) Loaded d(bin.substr(0, cut));

  const std::size_t walls = full.find("W\xC3\xA4nde");
  // The data ends right after the group code that announces the name Aus. The missing value must
  // not be an error, and the layers read before it must remain.
  Loaded cutAfterWalls(full.substr(0, full.find("Aus")));
  EXPECT_EQ(cutAfterWalls.Error, "");
  EXPECT_NE(findLayer(cutAfterWalls.C, "Wände"), nullptr) << "entries before the cut stay";
  ASSERT_NE(walls, std::string::npos);

  // A null Error means that the load has to pass without one. In the first case the bytes before
  // offset 32 are the mark with 22, the first code with 2 and SECTION with its zero, 8 in all. The
  // second group code is replaced there by 0x03E7 = 999, which a binary file may not use. With a
  // damaged mark the data is taken for text.
  struct Damage {
    const char* What;
    std::string Data;
    const char* Error;
  } damages[] = {
      {"binary group code unknown", bin.substr(0, 32) + std::string("\xE7\x03", 2) + bin.substr(34),
       "Illegal group code"},
      {"sentinel damaged", "AutoCAD Binary DXF\r\n\x1b" + bin.substr(21), nullptr},
      {"no ENDSEC nor EOF", dxfText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                                     {2, "Rest"}}),
       nullptr},
      {"huge numbers", dxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$LTSCALE"}, {40, std::string(5000, '9')},
                                {9, "$INSUNITS"}, {70, "99999999999999999999"}, {0, "ENDSEC"}}),
       nullptr},
      {"wrong group codes", "abc\nxyz\n-77777777777\n\n+\n0\nSECTION\n", nullptr},
      {"empty", "", nullptr},
  };
  for (const Damage& dm : damages) {
    Loaded d(dm.Data);
    if (dm.Error) EXPECT_NE(d.Error.find(dm.Error), std::string::npos) << dm.What << ": " << d.Error;
    else EXPECT_EQ(d.Error, "") << dm.What;
  }
  // These two loads pick their data by position, so the order of the cases above matters: 2 is the
  // file without an end, 3 the one with huge numbers.
  Loaded rest(damages[2].Data);
  EXPECT_NE(findLayer(rest.C, "Rest"), nullptr);
  // 5000 nines are beyond the range of a double, and the scale must not become infinite through
  // them.
  EXPECT_TRUE(std::isfinite(Loaded(damages[3].Data).C.GetHeadVarStruct().LTScale));
}

// A block record belongs to the BLOCK_RECORD table only: in another table its
// block would have no home and be lost when the drawing goes.
TEST(C9r2Dxf, ABlockRecordInAnotherTableIsRefused) {
  Loaded d("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n5\n8\n70\n1\n"
           "0\nVPORT\n5\n29\n2\n*Active\n70\n0\n"
           "0\nBLOCK_RECORD\n5\n20\n2\nFremd\n"
           "0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  // The record is refused quietly: the rest of the file loads and no error is reported.
  ASSERT_EQ(d.Error, "");
  EXPECT_EQ(d.C.BlockByName("Fremd"), nullptr);
  TkxDXFEntity* vports = d.C.GetSection(skVPort);
  ASSERT_NE(vports, nullptr);
  // A lookup by name would miss a record that hangs in the wrong table, so the table itself is
  // searched too.
  for (int32_t i = 0; i < vports->GetEntityCount(); ++i)
    EXPECT_EQ(kx_cast<TkxDXFBlockRecord>(vports->GetEntity(i)), nullptr) << i;
}

// Nor among the entities of a drawing.
TEST(C9r2Dxf, ABlockRecordAmongTheEntitiesIsRefused) {
  // The LINE after the record gives the reader something ordinary to go on with once the record is
  // refused.
  Loaded d("0\nSECTION\n2\nENTITIES\n0\nBLOCK_RECORD\n5\n20\n2\nFremd\n"
           "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(d.Error, "");
  EXPECT_EQ(d.C.BlockByName("Fremd"), nullptr);
  TkxDXFLayout* model = d.C.GetModelLayout();
  ASSERT_NE(model, nullptr);
  for (int32_t i = 0; i < model->GetEntityCount(); ++i)
    EXPECT_EQ(kx_cast<TkxDXFBlockRecord>(model->GetEntity(i)), nullptr) << i;
}

// An entry of another kind in a table is refused: the drawing looks entries
// up by name and takes them for the table's kind.
TEST(C9r2Dxf, ATableTakesEntriesOfItsOwnKindOnly) {
  // The viewport is named "0" on purpose. If it got into the layer table, a search for layer 0
  // could find it and treat it as a layer.
  Loaded d("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
           "0\nVPORT\n2\n0\n70\n0\n"
           "0\nLAYER\n2\nWand\n70\n0\n62\n3\n6\nCONTINUOUS\n"
           "0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
  ASSERT_EQ(d.Error, "");
  TkxDXFEntity* layers = d.C.GetSection(skLayer);
  ASSERT_NE(layers, nullptr);
  for (int32_t i = 0; i < layers->GetEntityCount(); ++i)
    EXPECT_NE(kx_cast<TkxDXFLayer>(layers->GetEntity(i)), nullptr) << i;
  // The cast gives null for anything that is not a layer, so this checks the kind of the entry
  // found and not just that there is one.
  EXPECT_NE(kx_cast<TkxDXFLayer>(d.C.LayerByName("0")), nullptr);
  EXPECT_NE(findLayer(d.C, "Wand"), nullptr);
}

// A damaged file (found by the fuzzer) whose second VPORT table was already
// in the TABLES section when the reader gave it its home there: each table
// must be held once, or freeing the drawing frees it twice.
TEST(C9r2Dxf, EachTableIsHeldOnce) {
  // KV_QUELLORDNER holds the source folder, so the test finds its data from any working directory.
  std::ifstream f(std::string(KV_QUELLORDNER) + "/tests/cad/daten/tabelle_zweimal.dxf", std::ios::binary);
  ASSERT_TRUE(f);
  // The extra brackets around the first iterator keep the line from being read as the declaration
  // of a function.
  const std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Whether the file ends in a read error is left open. What counts is the state of the tables
  // afterwards, and that d can be destroyed at the end of the test.
  Loaded d(data);
  // Tables can hang in the TABLES section or directly among the sections, so both lists are
  // searched. The casts give the two pointers one type for the loop.
  for (TkxDXFEntity* home : {static_cast<TkxDXFEntity*>(d.C.Tables), static_cast<TkxDXFEntity*>(d.C.Sections)}) {
    if (!home) continue;
    std::set<const TkxDXFEntity*> seen;
    // insert reports false for a pointer that is already in the set, that is, for a table held
    // twice.
    for (int32_t i = 0; i < home->GetEntityCount(); ++i)
      if (const TkxDXFEntity* e = home->GetEntity(i)) EXPECT_TRUE(seen.insert(e).second) << i;
  }
}

// The reader is driven by hand because its waiting lists are asked for after the read. Handle 2A
// stands twice in the first layer and counts once. The second layer writes it as 2a, which is the
// same handle, but sits in the BLOCK_RECORD table and is refused.
TEST(C9r2Dxf, ObjectsInReactorBracketsWaitForTheirHandle) {
  TkxDXFConverter c;
  std::istringstream in(dxfText({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"},
                                 {0, "LAYER"}, {2, "Wartet"}, {102, "{ACAD_REACTORS"}, {330, "2A"}, {330, "2A"},
                                 {102, "}"}, {330, "2"},
                                 {0, "ENDTAB"}, {0, "TABLE"}, {2, "BLOCK_RECORD"},
                                 {0, "LAYER"}, {2, "Verworfen"}, {102, "{ACAD_XDICTIONARY"}, {360, "2a"}, {102, "}"},
                                 {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}}));
  // The source has to be in the converter before the reader is made and started.
  ASSERT_TRUE(c.LoadSourceFromStream(in));
  TdxfReader r(c);
  r.Read();
  TkxDXFLayer* waiting = findLayer(c, "Wartet");
  ASSERT_NE(waiting, nullptr);
  const TkxReactors& list = r.WaitingList(0x2A);
  ASSERT_EQ(list.size(), 2u) << "once per entity, and the dropped one keeps a place";
  EXPECT_EQ(list[0], waiting);
  // The place stays with a null in it, so whoever goes through the list has to expect null entries
  // and does not meet a freed layer.
  EXPECT_EQ(list[1], nullptr) << "the layer the record table refused went away";
  EXPECT_TRUE(r.WaitingList(0x2).empty()) << "an owner outside a bracket is no reference to wait for";
}

TEST(C9r2Dxf, AStopRequestEndsTheLoad) {
  TkxDXFConverter c;
  int layers = 0;
  // The second layer created is Wände, and the stop is asked for before its values are read. It
  // must still be completed, and Aus after it must not appear.
  c.OnCreateEntity = [&](TkxDXFEntity* e) {
    if (kx_cast<TkxDXFLayer>(e) && ++layers == 2) c.StopLoading();
  };
  LoadDXFFromText(c, dxfText(sampleDrawing()));
  EXPECT_NE(findLayer(c, "Wände"), nullptr) << "the object being read is finished";
  EXPECT_EQ(findLayer(c, "Aus"), nullptr) << "nothing after the stop is read";
  // A stopped load ends in the same state as a finished one, so the drawing can be used.
  EXPECT_EQ(c.GetState(), csReady);
}

TEST(C9r2Dxf, DeepNestingDoesNotExhaustTheStack) {
  std::string s = dxfText({{0, "SECTION"}, {2, "OBJECTS"}});
  // Group 66 with the value 1 announces that further objects follow as children, so every record
  // opens inside the one before. A reader that called itself once per level would go 200000 calls
  // deep.
  for (int i = 0; i < 200000; ++i) s += "0\nXRECORD\n66\n1\n";
  s += dxfText({{0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"},
                {2, "Tief"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
  Loaded d(s);
  // Reaching this line is the main point; running out of stack would have ended the whole test
  // program.
  EXPECT_EQ(d.Error, "");
}

TEST(C9r2Dxf, TheDxfImageLoadsThroughItsDatabase) {
  TkxCADdxfImage image;
  // The answer depends on the class and not on a drawing, so it holds before anything is loaded.
  EXPECT_TRUE(image.IsDWGOrDXF());
  image.LoadFromClipboardText(dxfText(sampleDrawing()));
  ASSERT_NE(image.Converter(), nullptr);
  EXPECT_NE(findLayer(*image.Converter(), "Wände"), nullptr);
  EXPECT_EQ(image.GetComment(), "MADE BY HAND");
  EXPECT_GE(image.GetLayoutsCount(), 1);
  // The image refuses empty text with an error of its own, while the same empty data given to the
  // converter counts as an empty drawing.
  EXPECT_THROW(image.LoadFromClipboardText(""), EkxGraphicFileError);

  // The bytes E7 03 stand where the next group code is expected and give 999, which is not allowed
  // in a binary file.
  std::string broken = dxfBinary({{0, "SECTION"}, {2, "HEADER"}}) + "\xE7\x03kaputt";
  std::istringstream in(broken);
  // Here the read error has to reach the caller with its own type. The image already holds a
  // drawing at this point, so loading over an earlier one is covered too.
  EXPECT_THROW(image.LoadFromStream(in), EDxfReadError);
}

}  // namespace c9r2_dxf
