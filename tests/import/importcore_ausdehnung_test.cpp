// Blocks inserting each other many times: a fan-out of a million lines is
// imported, Esc stops a long import after the user confirms, and the count
// taken before the walk knows the expansion, the kinds left out and the
// blocks that insert themselves.
#include <gtest/gtest.h>

#include <string>

#include "cad/readers/dxf/dxfimage.h"
#include "cad/entities/model/kxlayouts.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "import/ausdehnung.h"
#include "importcore_dxf.h"
#include "platform/ereignisse.h"

namespace importcore_ausdehnung {

using namespace kv;
using namespace importcore_hilfe;

// `stufen` blocks, each inserting the next `je` times side by side; the last
// one holds a line. The model space inserts the first: je^(stufen-1) lines.
std::string faecherdatei(int stufen, int je, const Paare& unten = {}) {
  Paare b;
  for (int s = 0; s < stufen; ++s) {
    Paare inhalt;
    if (s + 1 < stufen) {
      for (int k = 0; k < je; ++k)
        inhalt = inhalt + Paare{{0, "INSERT"}, {8, "0"}, {2, "F" + std::to_string(s + 1)}, {10, std::to_string(k)},
                                {20, "0"},     {30, "0"}};
    } else {
      inhalt = linie("0", 0, 0, 0, 1, 0, 0) + unten;
    }
    b = b + Paare{{0, "BLOCK"}, {8, "0"}, {2, "F" + std::to_string(s)}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}} +
        inhalt + Paare{{0, "ENDBLK"}, {8, "0"}};
  }
  return dxfdatei({{0, "INSERT"}, {8, "0"}, {2, "F0"}, {10, "0"}, {20, "0"}, {30, "0"}}, {}, b);
}

class ImportcoreAusdehnung : public ImportcoreDXF {
 protected:
  void TearDown() override { platform::keyStates().releaseAll(); }
};

TEST_F(ImportcoreAusdehnung, AFanOutOfAMillionLinesIsImported) {
  const auto e = importiere("faecher.dxf", faecherdatei(11, 4));
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(e.Objekte, 1 << 20);
  EXPECT_TRUE(boxen.shown.empty());
  import::DWG2007Importdialog().Importbild.reset();
}

TEST_F(ImportcoreAusdehnung, EscStopsTheImportOnlyWhenTheUserConfirms) {
  const int alle = 1 << 12;
  struct Fall {
    platform::MsgResult antwort;
    import::Importstatus status;
  };
  for (const Fall& f : {Fall{platform::MsgResult::Yes, import::Importstatus::abgebrochen},
                        Fall{platform::MsgResult::No, import::Importstatus::importiert}}) {
    SetUp();
    boxen.shown.clear();
    boxen.answers = {f.antwort};
    // Held down during the whole import: after No the question does not come back.
    platform::keyStates().press(platform::vk::ESCAPE);
    const auto e = importiere("faecher.dxf", faecherdatei(7, 4));
    platform::keyStates().releaseAll();
    ASSERT_EQ(e.Status, f.status) << e.Fehlermeldung;
    ASSERT_GE(boxen.shown.size(), 1u);
    EXPECT_EQ(boxen.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_NE(boxen.shown[0].text.find("Import abgebrochen"), std::string::npos) << boxen.shown[0].text;
    if (f.status == import::Importstatus::importiert) {
      EXPECT_EQ(boxen.shown.size(), 1u);
      EXPECT_EQ(e.Objekte, alle);
      continue;
    }
    // What was made stays as one undo step and the user is told so.
    EXPECT_GT(e.Objekte, 0);
    EXPECT_LT(e.Objekte, alle);
    ASSERT_EQ(boxen.shown.size(), 2u);
    EXPECT_NE(boxen.shown[1].text.find(std::to_string(e.Objekte) + " Objekte bleiben"), std::string::npos)
        << boxen.shown[1].text;
    EXPECT_EQ(global::Planteilname[2], "faecher.dxf");
    core::undoausfuehren();
    int32_t uebrig = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) uebrig += core::imzeichnungsstand(i) ? 1 : 0;
    EXPECT_EQ(uebrig, 0) << "one undo removes the stopped import";
  }
}

TEST_F(ImportcoreAusdehnung, TheCountBeforeTheWalkKnowsExpansionKindsAndSelfInserts) {
  struct Fall {
    const char* was;
    std::string datei;
    uint64_t entitaeten, umsetzbar;
    std::map<uint8_t, uint64_t> ausgelassen;
    std::vector<std::string> selbst;
  };
  const Paare band{{0, "TRACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"},
                   {12, "0"},    {22, "1"}, {32, "0"}, {13, "1"}, {23, "1"}, {33, "0"}};
  const Paare selbst{{0, "BLOCK"}, {8, "0"}, {2, "A"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                     {0, "LINE"},  {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"},
                     {31, "0"},    {0, "INSERT"}, {8, "0"}, {2, "A"}, {10, "2"}, {20, "0"}, {30, "0"},
                     {0, "ENDBLK"}, {8, "0"}};
  const Fall faelle[] = {
      {"every level multiplies", faecherdatei(4, 3, band), 54, 27, {{cad::ceTrace, 27}}, {}},
      {"past every measure the count saturates", faecherdatei(40, 9), UINT64_MAX, UINT64_MAX, {}, {}},
      {"a block met inside itself adds nothing and is named",
       dxfdatei({{0, "INSERT"}, {8, "0"}, {2, "A"}, {10, "0"}, {20, "0"}, {30, "0"}}, {}, selbst), 1, 1, {}, {"A"}},
  };
  for (const Fall& f : faelle) {
    cad::TkxCADdxfImage bild;
    bild.LoadFromFile(schreiben("zaehlen.dxf", f.datei));
    ASSERT_GT(bild.GetLayoutsCount(), 0) << f.was;
    bild.SelectLayout(bild.LayoutAt(0));
    const auto a = import::ausdehnungzaehlen(bild.GetCurrentLayout()->GetPaperSpaceBlock());
    EXPECT_EQ(a.entitaeten, f.entitaeten) << f.was;
    EXPECT_EQ(a.umsetzbar, f.umsetzbar) << f.was;
    EXPECT_EQ(a.ausgelassen, f.ausgelassen) << f.was;
    EXPECT_EQ(a.selbsteinfuegend, f.selbst) << f.was;
  }
}


// A text nested one level inside an insert or a polyline (which draw
// nothing of their children) makes no object: the import says so and names
// the objects read instead of a silent success with nothing. A text inside
// a block makes its object without a word.
TEST_F(ImportcoreAusdehnung, ANestedTextThatMakesNothingIsNamed) {
  const Paare text{{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "2.5"}, {1, "Hallo"}};
  const Paare ende{{0, "SEQEND"}, {8, "0"}};
  const Paare leererblock{{0, "BLOCK"}, {8, "0"}, {2, "X"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"},
                          {0, "ENDBLK"}, {8, "0"}};
  struct Fall {
    const char* name;
    Paare entitaeten, bloecke;
    int32_t objekte;
    const char* gelesen;  // part of the one message, or null for none
  } faelle[] = {
      {"a text inside an insert", Paare{{0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "X"}, {10, "0"}, {20, "0"}, {30, "0"}} + text + ende,
       leererblock, 0, "TEXT: 1"},
      {"a text inside a polyline", Paare{{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}} + text + ende,
       {}, 0, "TEXT: 1"},
      {"a text inside a block", Paare{{0, "INSERT"}, {8, "0"}, {2, "T"}, {10, "0"}, {20, "0"}, {30, "0"}},
       Paare{{0, "BLOCK"}, {8, "0"}, {2, "T"}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}} + text +
           Paare{{0, "ENDBLK"}, {8, "0"}},
       1, nullptr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    boxen.shown.clear();
    const auto e = importiere("text.dxf", dxfdatei(f.entitaeten, {}, f.bloecke));
    EXPECT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, f.objekte);
    if (!f.gelesen) {
      EXPECT_TRUE(boxen.shown.empty());
    } else {
      ASSERT_EQ(boxen.shown.size(), 1u);
      EXPECT_NE(boxen.shown[0].text.find("0 Objekte importiert"), std::string::npos) << boxen.shown[0].text;
      EXPECT_NE(boxen.shown[0].text.find(f.gelesen), std::string::npos) << boxen.shown[0].text;
    }
    import::DWG2007Importdialog().Importbild.reset();
  }
}

}  // namespace importcore_ausdehnung
