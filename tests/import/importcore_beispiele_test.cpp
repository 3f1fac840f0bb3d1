// Drawings that other programs wrote (the shared sample folders, when they
// are present): each imports or is refused with a German message naming the
// file, and the import's report of what it left out agrees with counts taken
// here from the entity model by a walk of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dxf/dxfimage.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "import/importbericht.h"
#include "importcore_dxf.h"

namespace importcore_beispiele {

using namespace kv;
using namespace importcore_hilfe;
namespace fs = std::filesystem;

// The sample folders: KV_BEISPIELORDNER or the shared folder beside the
// source tree.
std::vector<std::string> beispieldateien() {
  const char* wurzel = std::getenv("KV_BEISPIELORDNER");
  fs::path basis = wurzel ? fs::path(wurzel) : fs::path(KV_QUELLORDNER) / ".." / "shared" / "samples";
  std::error_code f;
  if (!wurzel && !fs::is_directory(basis, f)) basis = fs::path(KV_QUELLORDNER) / ".." / ".." / "shared" / "samples";
  std::vector<std::string> r;
  for (const fs::path& ordner : {basis / "dxf", basis / "dwg"}) {
    if (!fs::is_directory(ordner, f)) continue;
    for (auto it = fs::recursive_directory_iterator(ordner, f); it != fs::recursive_directory_iterator(); ++it) {
      std::string endung = it->path().extension().string();
      std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (it->is_regular_file() && (endung == ".dxf" || endung == ".dwg")) r.push_back(it->path().string());
    }
  }
  std::sort(r.begin(), r.end());
  return r;
}

// The kinds the import says it leaves out, as a reader of the report names them.
const std::map<uint8_t, std::string> ausgelasseneArten{
    {cad::ceTrace, "Bänder (TRACE)"},     {cad::ceHelix, "Helixkurven"},
    {cad::ceInsert, "Blockreferenzen ohne Block"}, {cad::ceDimension, "Bemaßungen ohne Block"},
    {cad::ceTolerance, "Toleranzrahmen"}, {cad::ceMText, "Absatztexte ohne Aufbereitung"},
    {cad::ceShape, "Formen (SHAPE)"},     {cad::ceImageEnt, "Bilder"},
    {cad::ceRegion, "Regionen"},          {cad::ceBody, "Körper"},
    {cad::ce3dSolid, "Volumenkörper"},    {cad::ceOle2Frame, "OLE-Objekte"},
    {cad::cePolyPolygon, "Mehrfachpolygone"}, {cad::ceGradientPolygon, "Farbverläufe"},
    {cad::ceCurvePolygon, "Füllflächen"}, {cad::ceHatch, "Schraffuren"},
    {cad::ceFlatHatch, "Schraffuren"},    {cad::ceAcadTable, "Tabellen"},
    {cad::ceWipeout, "Abdeckungen (WIPEOUT)"},
    {cad::ceMLine, "Multilinien"},        {cad::ceMPolygon, "Mehrfachpolygone"},
    {cad::ceSurface, "Oberflächen"},      {cad::ceBrepIndexFace, "Flächen von Volumenkörpern"},
};

// The kinds the reader passes over, by their names in the file.
const std::map<std::string, std::string> uebergangeneArten{
    {"RAY", "Strahlen"}, {"XLINE", "Konstruktionslinien"}, {"PDFUNDERLAY", "Unterlagen"},
    {"DWFUNDERLAY", "Unterlagen"}, {"DGNUNDERLAY", "Unterlagen"}, {"MULTILEADER", "Multi-Führungslinien"},
    {"MLEADER", "Multi-Führungslinien"}, {"LIGHT", "Lichtquellen"}, {"MESH", "Netze"},
    // records of R12 drawings the reader could not read
    {"LINE", "Linien"}, {"3DLINE", "3D-Linien"}, {"SHAPE", "Formen (SHAPE)"}, {"ATTDEF", "Attributdefinitionen"},
    {"DIMENSION", "Bemaßungen"}, {"REPEAT", "Wiederholungen (REPEAT)"},
    {"ENDREP", "Enden von Wiederholungen (ENDREP)"}};

// Whether two heights differ, as the import compares them (in drawing
// units of the screen).
bool hoeheanders(double a, double b) { return a / global::Zoomfaktor != b / global::Zoomfaktor; }

// What a walk of the first layout hands over, by kind, counted as the
// import walks it (inserts expanded); a proxy counts when it has no
// graphics of its own, what the file hides as hidden; the kinds the reader
// passed over by their count in its report; points, lines and polylines
// rising in height as the options (both off) leave them out.
std::map<std::string, int64_t> selbstgezaehlt(const std::string& datei) {
  std::map<std::string, int64_t> r;
  std::unique_ptr<cad::TkxCADImage> bild = import::cadbildfuer(import::formatvon(datei));
  bild->LoadFromFile(datei);
  cad::TkxDXFConverter* k = bild->Converter();
  if (!k || bild->GetLayoutsCount() == 0) return r;
  for (const auto& [name, n] : k->LoadReport.EntitiesPassedOver) {
    const auto it = uebergangeneArten.find(name);
    r[it != uebergangeneArten.end()     ? it->second
      : name.rfind("DWG-Satzart ", 0) == 0 ? "Objekte unbekannter Art (" + name + ")"
                                           : "Objekte \"" + name + "\""] += n;
  }
  bild->SelectLayout(bild->LayoutAt(0));
  k->ConversionMode = 1;
  k->ExpandInserts = true;
  cad::TkxIterateState zustand;
  cad::TkxIterateStateScope lauf(k, &zustand);
  cad::WalkLayoutEntities(
      bild->GetCurrentLayout(), k,
      [&](cad::TkxDXFEntity* e) {
        const uint8_t art = e->GetEntType() & 0x7F;
        if (!e->GetVisible() && art != cad::ceViewport) {
          ++r[import::auslassungausgeblendet];
        } else if (art == cad::cePoint) {
          ++r[import::auslassungpunkte];
        } else if (auto* l = art == cad::ceLine ? dynamic_cast<cad::TkxDXFLine*>(e) : nullptr) {
          const cad::TFPoint a = cad::TransformPointByMatrix(l->GetPoint(), zustand.Matrix),
                             b = cad::TransformPointByMatrix(l->Point1, zustand.Matrix);
          if (hoeheanders(a.Z, b.Z)) ++r[import::auslassunglinien3d];
        } else if (auto* p = dynamic_cast<cad::TkxDXFPolyline*>(e)) {
          std::vector<const cad::TkxDXFVertex*> ecken;
          for (int32_t i = 0; i < p->GetVertexCount(); ++i)
            if (const cad::TkxDXFVertex* v = p->GetVertex(i); v && (v->Flags & 0xC0) != 0x80) ecken.push_back(v);
          for (std::size_t i = 1; i < ecken.size(); ++i)
            if (ecken[i - 1]->Bulge == 0 &&
                hoeheanders(cad::TransformPointByMatrix(ecken[i]->Point, zustand.Matrix).Z,
                            cad::TransformPointByMatrix(ecken[i - 1]->Point, zustand.Matrix).Z)) {
              ++r[import::auslassungpolylinien3d];
              break;
            }
        } else if (art == cad::ceProxy) {
          if (e->GetEntityCount() == 0) ++r["Proxy-Objekte"];
        } else if (auto it = ausgelasseneArten.find(art); it != ausgelasseneArten.end()) {
          ++r[it->second];
        }
        return 0;
      },
      nullptr);
  return r;
}

using ImportcoreBeispiele = ImportcoreDXF;

TEST_F(ImportcoreBeispiele, ForeignFilesImportOrAreRefusedAndReportWhatTheyLeaveOut) {
  const auto dateien = beispieldateien();
  if (dateien.empty()) GTEST_SKIP() << "no sample folders on this machine";
  for (const auto& datei : dateien) {
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 0;
    const auto e = import::DWG2007Importdialog().importieren(datei);
    const std::string name = fs::path(datei).filename().string();
    if (e.Status != import::Importstatus::importiert) {
      EXPECT_NE(e.Fehlermeldung.find("\"" + name + "\""), std::string::npos) << datei << ": " << e.Fehlermeldung;
      ASSERT_EQ(boxen.shown.size(), 1u) << datei;
      continue;
    }
    EXPECT_EQ(e.Objekte, core::Objektanzahl) << datei;
    EXPECT_EQ(e.Bericht.ausgelassen, selbstgezaehlt(datei)) << datei;
    // Something left out is said in a message; a clean import asks nothing.
    EXPECT_EQ(boxen.shown.size(), e.Bericht.leer() ? 0u : 1u) << datei;
  }
  import::DWG2007Importdialog().Importbild.reset();
}

}  // namespace importcore_beispiele
