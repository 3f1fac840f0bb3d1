#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "c9_dxfpaare.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxpens.h"
#include "cad/readers/dxf/dxfreader.h"
#include "cad/readers/kxcadstart.h"

namespace c4_linetypetext {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

// A drawing with one complex line type: dash 1, gap 0.5, the text "ZZ" of
// height 0.4 embedded 0.1 above the line, gap 0.5; the text's style comes
// from the STYLE table by handle.
std::string drawing(const char* StyleFont, const char* TrueTypeFace) {
  Pairs p = {
      {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {0, "ENDSEC"},
      {0, "SECTION"}, {2, "TABLES"},
      {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
      {0, "STYLE"}, {5, "11"}, {2, "Schrift"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, StyleFont},
  };
  if (TrueTypeFace && *TrueTypeFace)
    p.insert(p.end(), {{1001, "ACAD"}, {1000, TrueTypeFace}, {1071, "34"}});
  p.insert(p.end(), {
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "LTYPE"}, {70, "1"},
      {0, "LTYPE"}, {5, "15"}, {2, "MITTEXT"}, {70, "0"}, {3, "__ ZZ __"}, {72, "65"}, {73, "3"},
      {40, "2.0"}, {49, "1.0"}, {74, "0"}, {49, "-0.5"}, {74, "2"}, {75, "0"}, {340, "11"}, {46, "0.4"},
      {50, "0"}, {44, "0"}, {45, "0.1"}, {9, "ZZ"}, {49, "-0.5"}, {74, "0"},
      {0, "ENDTAB"},
      {0, "TABLE"}, {2, "LAYER"}, {70, "1"},
      {0, "LAYER"}, {2, "0"}, {70, "0"}, {62, "7"}, {6, "MITTEXT"},
      {0, "ENDTAB"},
      {0, "ENDSEC"},
      {0, "SECTION"}, {2, "ENTITIES"},
      {0, "LINE"}, {8, "0"}, {6, "MITTEXT"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "20"}, {21, "0"}, {31, "0"},
      {0, "ENDSEC"},
      {0, "EOF"},
  });
  return c9_dxfpaare::dxfPairsText(p);
}

// Dashing a line with the drawing's line type gives, besides the dashes on
// the line, the strokes of the embedded text above it.
TEST(CadLineTypeText, EmbeddedTextOfAReadLineTypeIsDrawn) {
  const bool gestartet = StartCADLibrary();
  struct Fall {
    const char* font;
    const char* face;
  };
  for (const Fall& f : {Fall{"DejaVuSans.ttf", "DejaVu Sans"}, Fall{"txt", ""}}) {
    TkxDXFConverter c;
    LoadDXFFromText(c, drawing(f.font, f.face));
    TkxDXFLineType* lt = nullptr;
    for (int32_t i = 0; i < c.GetCount(skLType); ++i)
      if (c.GetLineType(i)->GetName() == "MITTEXT") lt = c.GetLineType(i);
    ASSERT_NE(lt, nullptr) << f.font;
    TkxLines& lines = *lt->GetLines();
    bool text = false;
    for (const auto& r : lines.GetPrepared()) text = text || (r.Kind & 3) != 0;
    ASSERT_TRUE(text) << f.font << ": the embedded text has outlines";

    TFPointList out;
    lines.GetDashedLine({0, 0, 0}, {20, 0, 0}, out);
    int32_t oben = 0;
    double hoechst = 0;
    for (int32_t i = 0; i < out.GetCount(); ++i) {
      const TFPoint q = out.GetItem(i);
      if (q.Y > 1e-9) ++oben;
      hoechst = std::max(hoechst, q.Y);
    }
    // The strokes lie above the line, within the text's offset and height.
    EXPECT_GT(oben, 6) << f.font;
    EXPECT_GT(hoechst, 0.2) << f.font;
    EXPECT_LT(hoechst, 0.1 + 0.4 * 1.5) << f.font;
  }
  if (gestartet) StopCADLibrary();
}

}  // namespace c4_linetypetext
