// End-to-end imports of small DXF files into an empty drawing.
#include "importcore_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/readers/svg/svgentities.h"
#include "cad/readers/cgm/cgmimage.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "import/cadimport.h"
#include "platform/messagebox.h"
#include "svgabdruecke.h"
#include "testzeichnung.h"

namespace importcore_dxf {

using namespace kv;
using namespace importcore_hilfe;

TEST_F(ImportcoreDXF, LinesLandOnSubLayersOfANewLayerWithColoursAndStyles) {
  global::Bildursprungx = 100;
  global::Bildursprungy = 50;
  global::Zoomfaktor = 2;
  const auto inhalt =
      dxfdatei(linie("Wand", 0, 0, 0, 10, 5, 0, 1, "Gestrichelt") +
                   linie("T\xC3\xBCr", 10, 5, 0, 20, 5, 0, 256, "DASHED") + linie("Wand", 20, 5, 0, 20, 15, 0, 3),
               {"Wand", "T\xC3\xBCr"});
  const auto e = importiere("plan.dxf", inhalt);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_TRUE(boxen.shown.empty());
  EXPECT_EQ(e.Objekte, 3);
  EXPECT_EQ(global::Importplanteil, 2);
  EXPECT_EQ(global::Planteilname[2], "plan.dxf");
  EXPECT_EQ(global::Folienname[2][1], "Wand");
  EXPECT_EQ(global::Folienname[2][2], "T\xC3\xBCr");
  EXPECT_EQ(global::Zeichenfarbe, 0x123456) << "the current colour comes back";

  const auto linien = eintraege(core::artLinie);
  ASSERT_EQ(linien.size(), 3u);
  struct Erwartet {
    double x1, y1, x2, y2;
    uint8_t folie;
    int16_t stil;
    int32_t farbe;
  };
  // world = file x + origin, -file y + origin; layer colour 7 draws black.
  const Erwartet soll[] = {
      {100, 50, 110, 45, 1, 2, 0x0000FF}, {110, 45, 120, 45, 2, 1, 0}, {120, 45, 120, 35, 1, 1, 0x00FF00}};
  for (size_t k = 0; k < 3; ++k) {
    const auto& s = core::liniensatz(linien[k]);
    EXPECT_NEAR(s.x1, soll[k].x1, 1e-9) << k;
    EXPECT_NEAR(s.y1, soll[k].y1, 1e-9) << k;
    EXPECT_NEAR(s.x2, soll[k].x2, 1e-9) << k;
    EXPECT_NEAR(s.y2, soll[k].y2, 1e-9) << k;
    EXPECT_EQ(s.planteil, 2) << k;
    EXPECT_EQ(s.folie, soll[k].folie) << k;
    EXPECT_EQ(s.linienart, soll[k].stil) << k;
    EXPECT_EQ(s.farbe, soll[k].farbe) << k;
    EXPECT_EQ(core::Erstellstufe[linien[k]], core::Undoschritt) << k;
  }
}

TEST_F(ImportcoreDXF, LinesWithoutALineTypeOfTheirOwnTakeTheLayers) {
  const auto inhalt =
      dxfdatei(linie("Achse", 0, 0, 0, 10, 0, 0) + linie("Achse", 0, 1, 0, 10, 1, 0, 256, "CONTINUOUS") +
                   linie("Kante", 0, 2, 0, 10, 2, 0),
               {"Achse|Gestrichelt", "Kante"});
  ASSERT_EQ(importiere("achsen.dxf", inhalt).Status, import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(core::liniensatz(l[0]).linienart, 2);
  EXPECT_EQ(core::liniensatz(l[1]).linienart, 1);
  EXPECT_EQ(core::liniensatz(l[2]).linienart, 1);
}

TEST_F(ImportcoreDXF, ThePenIsTheOneNearestToTheLineWeight) {
  const auto gesichert = global::Stiftbreite;
  for (int s = 1; s <= 24; ++s) global::Stiftbreite[s] = 0.1 * s;  // pen 5 is 0.5 mm
  Paare dick = linie("0", 0, 0, 0, 1, 0, 0);
  dick.push_back({370, "50"});
  Paare duenn = linie("0", 0, 1, 0, 1, 1, 0);
  duenn.push_back({370, "30"});
  ASSERT_EQ(importiere("stifte.dxf", dxfdatei(dick + duenn + linie("0", 0, 2, 0, 1, 2, 0))).Status,
            import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(core::liniensatz(l[0]).stift, 5);
  EXPECT_EQ(core::liniensatz(l[1]).stift, 3);
  // Without a weight of its own or of its layer: the thinnest pen.
  EXPECT_EQ(core::liniensatz(l[2]).stift, 1);
  global::Stiftbreite = gesichert;
}

TEST_F(ImportcoreDXF, UndoRemovesTheWholeImportAndASecondImportGetsItsOwnLayer) {
  const auto inhalt = dxfdatei(linie("A", 0, 0, 0, 1, 1, 0) + linie("B", 1, 1, 0, 2, 0, 0), {"A", "B"});
  const int8_t vorher = core::Undoschritt;
  ASSERT_EQ(importiere("zweimal.dxf", inhalt).Status, import::Importstatus::importiert);
  EXPECT_EQ(core::Undoschritt, vorher + 1);
  EXPECT_EQ(eintraege(core::artLinie).size(), 2u);
  core::undoausfuehren();
  EXPECT_TRUE(eintraege(core::artLinie).empty());
  core::redoausfuehren();
  EXPECT_EQ(eintraege(core::artLinie).size(), 2u);

  ASSERT_EQ(importiere("zweimal.dxf", inhalt).Status, import::Importstatus::importiert);
  EXPECT_EQ(global::Planteilname[2], "zweimal.dxf");
  EXPECT_EQ(global::Planteilname[3], "zweimal.dxf");
  const auto linien = eintraege(core::artLinie);
  ASSERT_EQ(linien.size(), 4u);
  EXPECT_EQ(core::liniensatz(linien[3]).planteil, 3);
  core::undoausfuehren();
  EXPECT_EQ(eintraege(core::artLinie).size(), 2u);
}

TEST_F(ImportcoreDXF, TheFirstFreeLayerSlotIsTaken) {
  global::Planteilname[2] = "Schnitt";
  global::Planteilname[4] = "Ansicht";
  ASSERT_EQ(importiere("luecke.dxf", dxfdatei(linie("0", 0, 0, 0, 1, 0, 0))).Status, import::Importstatus::importiert);
  EXPECT_EQ(global::Importplanteil, 3);
  EXPECT_EQ(global::Planteilname[3], "luecke.dxf");
}

TEST_F(ImportcoreDXF, AFileThatCannotBeReadChangesNothing) {
  struct Fall {
    const char* name;
    std::string inhalt;
    import::Importstatus status;
  };
  const Fall faelle[] = {
      {"kaputt.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0\x02\0HEADER\0", 41) + "\xE7\x03kaputt",
       import::Importstatus::nichtlesbar},
      // any text reads as a drawing, but one without objects is no import
      {"brief.dxf", "Sehr geehrte Damen und Herren,\n", import::Importstatus::nichtlesbar},
      {"plan.dwg", "AC1021 und Daten", import::Importstatus::nichtlesbar},
      {"plan2000.dwg", "AC1015 und Daten", import::Importstatus::nichtlesbar},
      // plot files and metafiles that draw nothing
      {"plan.plt", "IN;PU0,0;PU100,100;", import::Importstatus::nichtlesbar},
      // an SVG drawing without a single shape is no import either
      {"bild.svg", "<svg/>", import::Importstatus::nichtlesbar},
      {"kaputt.svg", "<svg><rect fill='#12345z' width='1' height='1'/></svg>", import::Importstatus::nichtlesbar},
      {"plan.cgm", "BEGMF;", import::Importstatus::nichtlesbar},
      {"text.txt", "nichts", import::Importstatus::unbekannt},
  };
  for (const auto& f : faelle) {
    boxen.shown.clear();
    const int32_t anzahl = core::Objektanzahl;
    const int8_t schritt = core::Undoschritt;
    const auto e = importiere(f.name, f.inhalt);
    EXPECT_EQ(e.Status, f.status) << f.name;
    EXPECT_EQ(core::Objektanzahl, anzahl) << f.name;
    EXPECT_EQ(core::Undoschritt, schritt) << f.name;
    EXPECT_EQ(global::Planteilname[2], "") << f.name;
    if (f.status == import::Importstatus::unbekannt) {
      EXPECT_TRUE(boxen.shown.empty());
    } else {
      ASSERT_EQ(boxen.shown.size(), 1u) << f.name;
      EXPECT_EQ(boxen.shown[0].text, e.Fehlermeldung);
      EXPECT_FALSE(e.Fehlermeldung.empty());
    }
  }
  EXPECT_EQ(importiere("kaputt.dxf", faelle[0].inhalt)
                .Fehlermeldung.rfind("Die Datei \"kaputt.dxf\" kann nicht importiert werden", 0),
            0u);
  EXPECT_NE(importiere("brief.dxf", faelle[1].inhalt).Fehlermeldung.find("keine Zeichnungsobjekte"), std::string::npos);
  EXPECT_NE(importiere("plan.dwg", "x").Fehlermeldung.find("DWG"), std::string::npos);
  EXPECT_NE(importiere("plan.hpgl", "x").Fehlermeldung.find("keine Zeichnungsobjekte"), std::string::npos);
}

// A metafile with a cell array beyond the file's total of cells (lowered
// here): the array is left out, and the one message of the import says so.
TEST_F(ImportcoreDXF, ACellArrayBeyondTheTotalIsNamed) {
  struct Grenze {
    int64_t Vorher = cad::CGMMaxFileCells;
    Grenze() { cad::CGMMaxFileCells = 3; }
    ~Grenze() { cad::CGMMaxFileCells = Vorher; }
  } grenze;
  importiere("zellen.cgm",
             "BEGMF 'm'; BEGPIC 'p'; VDCEXT 0 0 100 100; BEGPICBODY; "
             "CELLARRAY 0 0 20 20 20 0 2 2 8 1 2 3 4; ENDPIC; ENDMF;");
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("Rasterbilder über die zulässige Gesamtgröße"), std::string::npos)
      << boxen.shown[0].text;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) EXPECT_NE(core::Objektart[i], core::artBitmap);
  import::DWG2007Importdialog().Importbild.reset();
}

TEST_F(ImportcoreDXF, PlotFilesAndMetafilesBecomeDrawingObjects) {
  struct Fall {
    const char* name;
    std::string inhalt;
  } faelle[] = {
      {"plan.plt", "IN;SP2;PU0,0;PD400,0,400,400;SP3;PU0,0;PD0,400;"},
      {"plan.hpgl2", std::string("\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\r\n") + "IN;PU0,0;PD400,400;"},
      {"plan.cgm", "BEGMF 'm'; BEGPIC 'p'; VDCEXT 0 0 100 100; BEGPICBODY; LINE 0 0 50 0 50 50; ENDPIC; ENDMF;"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    boxen.shown.clear();
    const auto e = importiere(f.name, f.inhalt);
    EXPECT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_TRUE(boxen.shown.empty());
    EXPECT_GT(e.Objekte, 0);
  }
}

// Pen 0 of a plot file is no pen: what it draws comes in in the paper's
// colour. The second of two panels is blanked by a fill in pen 0 (fills are
// not imported and are named) and crossed by a stroke in pen 0; inside its
// frame nothing but white comes in. 1 mm is 40 plotter units, world y runs
// downwards.
TEST_F(ImportcoreDXF, PenZeroOfAPlotFileLeavesItsPanelBlank) {
  const auto e = importiere("zwei.plt",
                            "IN;SP1;PU0,0;PD4000,0,4000,4000,0,4000,0,0;PU0,0;PD4000,4000;"
                            "SP0;PU5000,0;RA9000,4000;PU5500,2000;PD8500,2000;"
                            "SP1;PU5000,0;PD9000,0,9000,4000,5000,4000,5000,0;");
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(e.Bericht.ausgelassen.at("Schraffuren"), 1);
  int innen = 0, schwarz = 0;
  for (int32_t i : eintraege(core::artLinie)) {
    const auto& l = core::liniensatz(i);
    const bool imzweiten = std::min(l.x1, l.x2) > 125 && std::max(l.x1, l.x2) < 225 && std::min(l.y1, l.y2) > -100 &&
                           std::max(l.y1, l.y2) < 0;
    if (imzweiten) {
      ++innen;
      EXPECT_EQ(l.farbe, 0xFFFFFF) << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2;
    } else {
      schwarz += l.farbe == 0;
    }
  }
  EXPECT_EQ(innen, 1) << "the stroke of pen 0";
  EXPECT_EQ(schwarz, 9) << "both frames and the diagonal in pen 1";
}

TEST_F(ImportcoreDXF, SvgDrawingsImportOntoANewLayer) {
  const std::string inhalt =
      "<svg xmlns='http://www.w3.org/2000/svg'><g stroke='red' fill='none'>"
      "<path d='M0 0 L10 0 L10 20'/><circle cx='50' cy='50' r='5'/></g></svg>";
  const auto e = importiere("plan.svg", inhalt);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_GT(e.Objekte, 0);
  EXPECT_EQ(global::Planteilname[2], "plan.svg");
  EXPECT_TRUE(boxen.shown.empty());
}

TEST_F(ImportcoreDXF, SvgDrawingsPastTheReadersBoundsAreRefusedOrNamed) {
  struct Grenze {
    int64_t alt = cad::SvgPointLimit;
    Grenze() { cad::SvgPointLimit = 20000; }
    ~Grenze() { cad::SvgPointLimit = alt; }
  } grenze;
  const std::string kopf = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";
  // Ten levels of two uses of a path of 200 points: 1024 copies.
  std::string d = "M0 0";
  for (int i = 1; i < 200; ++i) d += " L" + std::to_string(i % 50) + " " + std::to_string(i / 50);
  std::string faecher = kopf + "<defs><path id='p0' stroke='black' fill='none' d='" + d + "'/>";
  for (int k = 1; k <= 10; ++k) {
    const std::string unten = k == 1 ? "p0" : "g" + std::to_string(k - 1);
    faecher += "<g id='g" + std::to_string(k) + "'><use xlink:href='#" + unten + "'/><use xlink:href='#" + unten +
               "' x='1'/></g>";
  }
  faecher += "</defs><use xlink:href='#g10'/></svg>";
  const int32_t anzahl = core::Objektanzahl;
  auto e = importiere("faecher.svg", faecher);
  EXPECT_EQ(e.Status, import::Importstatus::zugross);
  EXPECT_EQ(core::Objektanzahl, anzahl);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("zu umfangreich"), std::string::npos) << boxen.shown[0].text;
  EXPECT_EQ(boxen.shown[0].text.find("beschädigt"), std::string::npos) << boxen.shown[0].text;

  // Groups nested deep inside the XML reader's limit keep their content.
  boxen.shown.clear();
  std::string tief = kopf;
  for (int i = 0; i < 240; ++i) tief += "<g>";
  tief += "<path stroke='red' fill='none' d='M0 0 L10 0 L10 10'/>";
  for (int i = 0; i < 240; ++i) tief += "</g>";
  e = importiere("tief.svg", tief + "</svg>");
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_GT(e.Objekte, 0);
  EXPECT_TRUE(boxen.shown.empty());

  // Copies past the reader's bounds: the drawing comes in, and the report
  // names what was left out.
  boxen.shown.clear();
  std::string kette = kopf + "<defs><g id='u0'><path stroke='red' d='M0 0 L5 5'/></g>";
  for (int i = 1; i <= 30; ++i)
    kette += "<g id='u" + std::to_string(i) + "'><use xlink:href='#u" + std::to_string(i - 1) + "'/></g>";
  kette += "</defs><use xlink:href='#u30'/><path stroke='blue' d='M0 0 L9 0'/></svg>";
  global::Planteilname[2].clear();
  global::Planteilname[3].clear();
  e = importiere("kette.svg", kette);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("use-Elemente"), std::string::npos) << boxen.shown[0].text;
}

// A text comes in upright, its top above its baseline, also where the
// drawing's extents are no more than the box of its glyphs: alone, with
// small letters only, or beside a shape at its height. An SVG text is drawn
// backward at -180 degrees through the drawing's flip, a DXF text backward
// and upside down at 180 degrees: both read normally. Its top is the drawn
// font's ascent above the baseline; world y runs downwards. The DXF text
// keeps its height 8; an SVG text (12 points) comes in at the height at
// which the program draws the file's letters as wide, one height for every
// text of that size.
TEST_F(ImportcoreDXF, TextsComeInUprightWhereverTheClipFrameEndsAtTheirGlyphs) {
  const std::string kopf = "<svg xmlns='http://www.w3.org/2000/svg' width='500' height='500'>";
  const struct {
    const char* name;
    std::string inhalt;
    const char* text;
    double x, y;  // the baseline's start
  } faelle[] = {
      {"allein.svg", kopf + "<text x='100' y='250'>Hello</text></svg>", "Hello", 100, 250},
      {"klein.svg", kopf + "<text x='100' y='250'>ace</text></svg>", "ace", 100, 250},
      {"punkte.svg", kopf + "<text x='100' y='250'>...</text></svg>", "...", 100, 250},
      {"daneben.svg",
       kopf + "<rect x='10' y='245' width='5' height='5' stroke='black' fill='none'/>"
              "<text x='100' y='250'>Hello</text></svg>",
       "Hello", 100, 250},
      {"gekippt.dxf",
       dxfdatei({{0, "TEXT"}, {8, "0"}, {10, "100"}, {20, "250"}, {30, "0"}, {40, "8"}, {50, "180"}, {71, "6"},
                 {1, "ace"}}),
       "ace", 100, -250},
  };
  float svghoehe = 0;
  for (const auto& f : faelle)
    for (const uint8_t ignorieren : {0, 1}) {
      SCOPED_TRACE(std::string(f.name) + (ignorieren ? " ohne Cliprahmen" : " im Cliprahmen"));
      SetUp();
      boxen.shown.clear();
      global::Cliprahmenignorieren = ignorieren;
      const auto e = importiere(f.name, f.inhalt);
      ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
      EXPECT_TRUE(boxen.shown.empty()) << boxen.shown[0].text;
      const auto texte = eintraege(core::artText);
      ASSERT_EQ(texte.size(), 1u);
      const auto& t = core::textsatz(texte[0]);
      EXPECT_EQ(t.zeilen[1], f.text);
      EXPECT_EQ(t.winkel, 0.0f);
      const bool svg = std::string(f.name).ends_with(".svg");
      if (svg && svghoehe == 0) svghoehe = t.texthoehe;
      EXPECT_NEAR(t.texthoehe, svg ? svghoehe : 8.0f, 1e-6);
      EXPECT_GT(t.texthoehe, 0);
      EXPECT_NEAR(t.x, f.x, 1e-6);
      EXPECT_NEAR(t.y, f.y - oberlaenge(t.schriftart, t.texthoehe), 1e-4);
    }
}

// What an SVG drawing shows comes in, what it hides does not: spans and
// groups nested with visibility, display and a link import as the same
// letters and lines in flat spans do.
TEST_F(ImportcoreDXF, SvgSpansNestedImportWhatTheyShowAsFlatSpansDo) {
  const std::string verschachtelt = svgabdruecke::verschachtelteSpannen(), flach = svgabdruecke::flacheSpannen();
  // The objects made, each as its kind, place and content, in order.
  const auto objekte = [this]() {
    std::vector<std::string> r;
    char b[160];
    for (int32_t i : eintraege(core::artText)) {
      const auto& t = core::textsatz(i);
      std::snprintf(b, sizeof b, "Text %s %.6f %.6f %.3f", t.zeilen[1].c_str(), t.x, t.y, double(t.texthoehe));
      r.push_back(b);
    }
    for (int32_t i : eintraege(core::artLinie)) {
      const auto& l = core::liniensatz(i);
      std::snprintf(b, sizeof b, "Linie %.6f %.6f %.6f %.6f %06x", l.x1, l.y1, l.x2, l.y2, unsigned(l.farbe));
      r.push_back(b);
    }
    return r;
  };
  std::vector<std::string> gezeigt[2];
  for (int k = 0; k < 2; ++k) {
    SetUp();
    boxen.shown.clear();
    const auto e = importiere(k == 0 ? "verschachtelt.svg" : "flach.svg", k == 0 ? verschachtelt : flach);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    gezeigt[k] = objekte();
    std::string buchstaben;
    for (int32_t i : eintraege(core::artText)) buchstaben += core::textsatz(i).zeilen[1];
    EXPECT_EQ(buchstaben, "ACDEH");
    EXPECT_EQ(eintraege(core::artLinie).size(), 5u) << "the frame and the blue line";
  }
  EXPECT_EQ(gezeigt[0], gezeigt[1]);
}

// Each word of a text that starts in a span, nested or not, in a tref or a
// link comes in where the document places it: the import moves it as it
// moves a plain text of the same size beside it, so its position lies as far
// from that text's as its baseline start lies from the plain text's in the
// document. A word that continues after the one before lies on its own
// baseline, to the right of that word.
TEST_F(ImportcoreDXF, SvgWordsStartWhereTheirSpansPlaceThem) {
  for (const auto& f : svgabdruecke::Wortanfangsfaelle()) {
    SCOPED_TRACE(f.Name);
    SetUp();
    boxen.shown.clear();
    const auto e =
        importiere("woerter.svg", svgabdruecke::wortanfangsdokument(f.Inhalt + "<text x='250' y='190'>ref</text>"));
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    const auto satz = [&](const std::string& text) -> const core::Tfliestextdaten* {
      for (int32_t i : eintraege(core::artText))
        if (core::textsatz(i).zeilen[1] == text) return &core::textsatz(i);
      return nullptr;
    };
    const core::Tfliestextdaten* bezug = satz("ref");
    ASSERT_NE(bezug, nullptr);
    EXPECT_EQ(eintraege(core::artText).size(), f.Woerter.size() + 1);
    const core::Tfliestextdaten* vorher = nullptr;
    for (const auto& w : f.Woerter) {
      SCOPED_TRACE(w.Text);
      const core::Tfliestextdaten* t = satz(w.Text);
      ASSERT_NE(t, nullptr);
      EXPECT_NEAR(t->texthoehe, bezug->texthoehe, 1e-6);
      EXPECT_NEAR(t->y - bezug->y, w.Y - 190, 1e-6);
      if (!std::isnan(w.X)) {
        EXPECT_NEAR(t->x - bezug->x, w.X - 250, 1e-6);
      } else {
        ASSERT_NE(vorher, nullptr);
        EXPECT_GT(t->x, vorher->x + t->texthoehe);
        EXPECT_LT(t->x, vorher->x + 4 * t->texthoehe);
      }
      vorher = t;
    }
  }
}

// A text anchored at its end or middle whose letters run through spans
// comes in where the same letters without spans come in: the anchor moves
// each chunk of text, from one absolute position to the next, as a whole.
// Beside each chunk the document holds its letters as one text at the same
// anchor; the chunk's first word starts where that text starts, the others
// follow it to the right on the same baseline.
TEST_F(ImportcoreDXF, SvgAnchorsMoveWholeChunksOfSpans) {
  for (const auto& f : svgabdruecke::Ankerfaelle()) {
    SCOPED_TRACE(f.Name);
    SetUp();
    boxen.shown.clear();
    std::string ganz;
    for (const auto& k : f.Ketten) {
      std::string zusammen;
      for (const auto& w : k.Woerter) zusammen += w.first;
      char b[200];
      std::snprintf(b, sizeof b, "<text x='%g' y='%g' text-anchor='%s'>%s</text>", k.X, k.Y,
                    k.Anker == 's' ? "start" : k.Anker == 'm' ? "middle" : "end", zusammen.c_str());
      ganz += b;
    }
    const auto e = importiere("anker.svg", svgabdruecke::wortanfangsdokument(f.Inhalt + ganz));
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    // The texts of that content in the document's order: a word of a
    // chunk of one word, then its letters as one text.
    const auto saetze = [&](const std::string& text) {
      std::vector<const core::Tfliestextdaten*> r;
      for (int32_t i : eintraege(core::artText))
        if (core::textsatz(i).zeilen[1] == text) r.push_back(&core::textsatz(i));
      return r;
    };
    for (const auto& k : f.Ketten) {
      SCOPED_TRACE(k.Woerter[0].first);
      std::string zusammen;
      for (const auto& w : k.Woerter) zusammen += w.first;
      const auto alle = saetze(zusammen);
      ASSERT_EQ(alle.size(), k.Woerter.size() == 1 ? 2u : 1u);
      const core::Tfliestextdaten* bezug = alle.back();
      const core::Tfliestextdaten* vorher = nullptr;
      for (const auto& w : k.Woerter) {
        SCOPED_TRACE(w.first);
        const auto woerter = saetze(w.first);
        ASSERT_FALSE(woerter.empty());
        const core::Tfliestextdaten* t = woerter.front();
        EXPECT_NEAR(t->y, bezug->y, 1e-6);
        if (!vorher) {
          EXPECT_NEAR(t->x, bezug->x, 0.05 * t->texthoehe);
        } else {
          EXPECT_GT(t->x, vorher->x + 0.5 * t->texthoehe);
          EXPECT_LT(t->x, vorher->x + 5 * t->texthoehe);
        }
        vorher = t;
      }
    }
  }
}

TEST_F(ImportcoreDXF, ZFilterAndAxisExchangeDecideWhichLinesAreMade) {
  struct Fall {
    double z1, z2;
    uint8_t filteraus, tauschen;
    int linien, dreid;
  };
  const Fall faelle[] = {
      {5, 5, 0, 0, 1, 0},  // same height: a 2D line
      {0, 5, 0, 0, 0, 0},  // different heights: dropped
      {0, 5, 1, 0, 1, 1},  // filter off: a 3D line
      {0, 0, 1, 0, 1, 0},
  };
  for (const auto& f : faelle) {
    SetUp();
    global::Zfilteraus = f.filteraus;
    ASSERT_EQ(importiere("z.dxf", dxfdatei(linie("0", 0, 0, f.z1, 10, 0, f.z2))).Status,
              import::Importstatus::importiert);
    const auto l = eintraege(core::artLinie);
    ASSERT_EQ(int(l.size()), f.linien) << f.z1 << " " << f.z2;
    if (!l.empty()) {
      const auto& s = core::liniensatz(l[0]);
      EXPECT_EQ(s.z1 != 0 || s.z2 != 0, f.dreid == 1);
    }
  }
  // Y and Z exchanged: a line along z stands upright in the drawing.
  SetUp();
  global::YZtauschen = 1;
  global::Zfilteraus = 1;
  global::Cliprahmenignorieren = 1;
  ASSERT_EQ(importiere("yz.dxf", dxfdatei(linie("0", 0, 0, 0, 0, 0, 10))).Status, import::Importstatus::importiert);
  const auto l = eintraege(core::artLinie);
  ASSERT_EQ(l.size(), 1u);
  const auto& s = core::liniensatz(l[0]);
  EXPECT_NEAR(std::hypot(s.x2 - s.x1, s.y2 - s.y1), 10, 1e-9);
  EXPECT_NEAR(s.x1, s.x2, 1e-9);
}

TEST_F(ImportcoreDXF, SeveralLayoutsAreOfferedWithTheFirstChosen) {
  std::vector<std::string> angeboten;
  int gewaehlt = 0;
  import::importdienste().blattwahl = [&](const std::vector<std::string>& namen) { angeboten = namen;
  return gewaehlt;
};
// The model with two lines and the paper layout "Blatt 1" with one.
Paare p{{0, "SECTION"}, {2, "HEADER"},       {9, "$ACADVER"},     {1, "AC1018"},       {0, "ENDSEC"},
        {0, "SECTION"}, {2, "TABLES"},       {0, "TABLE"},        {2, "BLOCK_RECORD"}, {0, "BLOCK_RECORD"},
        {5, "1F"},      {2, "*Model_Space"}, {0, "BLOCK_RECORD"}, {5, "1B"},           {2, "*Paper_Space"},
        {0, "ENDTAB"},  {0, "ENDSEC"},       {0, "SECTION"},      {2, "OBJECTS"},      {0, "LAYOUT"},
        {5, "1E"},      {330, "1B"},         {100, "AcDbLayout"}, {1, "Blatt 1"},      {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"}};
p = p + linie("M", 0, 0, 0, 1, 0, 0) + linie("M", 1, 0, 0, 2, 0, 0) +
    Paare{{0, "LINE"}, {8, "P"}, {67, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "5"}, {21, "5"}, {31, "0"}} +
    Paare{{0, "ENDSEC"}, {0, "EOF"}};
const std::string mitpapier = dxftext(p);
ASSERT_EQ(importiere("blaetter.dxf", mitpapier).Status, import::Importstatus::importiert);
const auto blaetter = import::DWG2007Importdialog().Blaetter();
ASSERT_GE(blaetter.size(), 2u);
EXPECT_EQ(angeboten, blaetter);
EXPECT_EQ(eintraege(core::artLinie).size(), 2u) << "the first layout, the model, is imported";

angeboten.clear();
gewaehlt = 1;
SetUp();
ASSERT_EQ(importiere("blaetter.dxf", mitpapier).Status, import::Importstatus::importiert);
const auto l = eintraege(core::artLinie);
ASSERT_EQ(l.size(), 1u) << "the paper layout chosen";
EXPECT_EQ(global::Folienname[2][1], "P");

// One layout: no choice is offered.
angeboten.clear();
SetUp();
ASSERT_EQ(importiere("eins.dxf", dxfdatei(linie("M", 0, 0, 0, 1, 0, 0), {"M"})).Status,
          import::Importstatus::importiert);
if (import::DWG2007Importdialog().Blaetter().size() == 1) EXPECT_TRUE(angeboten.empty());
import::importdienste().blattwahl = nullptr;
}  // namespace importcore_dxf

TEST_F(ImportcoreDXF, ProgressIsShownPerThousandObjectsAndHiddenAtTheEnd) {
  std::vector<std::string> texte;
  int pausen = 0;
  import::importdienste().fortschritt = [&](const std::string& t) { texte.push_back(t);
};
import::importdienste().pause = [&] { ++pausen;
}
;
Paare p;
for (int i = 0; i < 2100; ++i) p = std::move(p) + linie("0", i, 0, 0, i, 1, 0);
ASSERT_EQ(importiere("gross.dxf", dxfdatei(p)).Status, import::Importstatus::importiert);
import::importdienste().fortschritt = nullptr;
import::importdienste().pause = nullptr;
EXPECT_EQ(texte, (std::vector<std::string>{"1001 Objekte importiert", "2002 Objekte importiert", ""}));
EXPECT_EQ(pausen, 2);
}

TEST_F(ImportcoreDXF, ThePreviewCommandsLoadAndConvertThePreviewedFile) {
  auto& dialog = import::DWG2007Importdialog();
  EXPECT_FALSE(dialog.Button1Click(schreiben("vorschau.dwg", "AC1015")));
  EXPECT_EQ(dialog.Vorschaubild, nullptr);
  EXPECT_FALSE(dialog.btnSaveAsTxtClick("")) << "nothing previewed";
  EXPECT_EQ(global::Planteilname[2], "");

  // A file imported before, far from the previewed one: its frame does not
  // cut the previewed drawing.
  ASSERT_EQ(importiere("fern.dxf", dxfdatei(linie("A", 1000, 1000, 0, 1003, 1000, 0), {"A"})).Status,
            import::Importstatus::importiert);
  SetUp();
  const auto datei = schreiben("vorschau.dxf", dxfdatei(linie("A", 0, 0, 0, 3, 0, 0), {"A"}));
  ASSERT_TRUE(dialog.Button1Click(datei));
  EXPECT_EQ(dialog.Blattwahl, 0);
  EXPECT_EQ(core::Objektanzahl, 0) << "loading the preview makes nothing";
  const auto ziel = (std::filesystem::temp_directory_path() / "kv_importcore" / "protokoll.txt").string();
  std::filesystem::remove(ziel);
  const int8_t schritt = core::Undoschritt;
  ASSERT_TRUE(dialog.btnSaveAsTxtClick(ziel));
  EXPECT_TRUE(std::filesystem::exists(ziel));
  EXPECT_EQ(global::Planteilname[2], "vorschau.dxf");
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(eintraege(core::artLinie).size(), 1u);
  EXPECT_EQ(global::Zeichnensperre, 0);
}

}  // namespace importcore_dxf
