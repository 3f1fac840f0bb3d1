// The import of DWG files: drawings up to R12 become drawing objects like
// their DXF twins; releases without a reader and damaged files are refused
// with a German message that names the file and the reason, and change
// nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "import/cadimport.h"
#include "importcore_dxf.h"
#include "r12datei.h"
#include "tests/cad/c12_dwgbau.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/model/kxlayouts.h"

namespace importcore_dwg {

using namespace kv;
using namespace importcore_hilfe;

// An R12 drawing with two lines on layer "Wand" (entity records of type 1,
// flag 4: 2D points).
std::string r12ZweiLinien(const char* Version = "AC1009") {
  R12Datei d(Version, "Wand", 1);
  for (int i = 0; i < 2; ++i) {
    d.b.push_back(1), d.b.push_back(4), d.rs(40), d.rs(0), d.rs(0);
    d.rd(0), d.rd(10.0 * i), d.rd(100), d.rd(10.0 * i);
  }
  return d.fertig();
}

using ImportcoreDWG = ImportcoreDXF;

TEST_F(ImportcoreDWG, R12DrawingsImportLikeDxf) {
  for (const char* datei : {"plan.dwg", "vorlage.DWT"}) {
    SetUp();
    boxen.shown.clear();
    const auto e = importiere(datei, r12ZweiLinien());
    EXPECT_EQ(e.Status, import::Importstatus::importiert) << datei << ": " << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, 2) << datei;
    EXPECT_EQ(core::Objektanzahl, 2) << datei;
    EXPECT_TRUE(boxen.shown.empty()) << datei;
  }
  EXPECT_EQ(import::formatvon("x.dwt"), import::CADFormat::DWG);
  EXPECT_NE(import::cadbildfuer(import::CADFormat::DWG), nullptr);
}

TEST_F(ImportcoreDWG, UnreadableReleasesAndDamagedFilesAreRefusedInGerman) {
  struct Fall {
    const char* name;
    std::string inhalt;
    import::Importstatus status;
    const char* text;
  };
  std::string abgeschnitten = r12ZweiLinien().substr(0, 40);
  // An R2004 drawing whose security flags say it is encrypted by a password.
  std::string geschuetzt = r12ZweiLinien("AC1018");
  geschuetzt[24] = 1;
  // R2007 bytes that hold no R2007 container (no security flags set).
  std::string r2007 = r12ZweiLinien("AC1021");
  r2007[24] = 0;
  const Fall faelle[] = {
      {"neu.dwg", r12ZweiLinien("AC1032"), import::Importstatus::keinLeser, "AutoCAD 2018 oder neuer"},
      {"r2007.dwg", r2007, import::Importstatus::nichtlesbar, "keine lesbare DWG-Datei"},
      {"r2000.dwg", r12ZweiLinien("AC1015"), import::Importstatus::nichtlesbar, "keine lesbare DWG-Datei"},
      {"fremd.dwg", r12ZweiLinien("XY1015"), import::Importstatus::nichtlesbar, "keine lesbare DWG-Datei"},
      {"kurz.dwg", abgeschnitten, import::Importstatus::nichtlesbar, "keine lesbare DWG-Datei"},
      {"geschuetzt.dwg", geschuetzt, import::Importstatus::nichtlesbar, "mit einem Kennwort verschlüsselt"},
      // Releases before R2.10: older than the reader reads, not damaged.
      {"r14.dwg", r12ZweiLinien("AC1.40"), import::Importstatus::keinLeser, "älteren Version als AutoCAD 2.10"},
      {"r205.dwg", r12ZweiLinien("AC1.50"), import::Importstatus::keinLeser, "älteren Version als AutoCAD 2.10"},
  };
  for (const auto& f : faelle) {
    SetUp();
    boxen.shown.clear();
    const int32_t anzahl = core::Objektanzahl;
    const auto e = importiere(f.name, f.inhalt);
    EXPECT_EQ(e.Status, f.status) << f.name;
    EXPECT_EQ(core::Objektanzahl, anzahl) << f.name;
    EXPECT_NE(e.Fehlermeldung.find(std::string("\"") + f.name + "\""), std::string::npos) << e.Fehlermeldung;
    EXPECT_NE(e.Fehlermeldung.find(f.text), std::string::npos) << e.Fehlermeldung;
    ASSERT_EQ(boxen.shown.size(), 1u) << f.name;
    // German only: the reader's English words stay out, and a release too
    // old is not called damaged.
    for (const char* englisch : {"DWG version", "corrupted", "Unsupported", "header", "Encrypted"})
      EXPECT_EQ(e.Fehlermeldung.find(englisch), std::string::npos) << e.Fehlermeldung;
    if (f.status == import::Importstatus::keinLeser)
      EXPECT_EQ(e.Fehlermeldung.find("beschädigt"), std::string::npos) << e.Fehlermeldung;
  }
}

}  // namespace importcore_dwg

namespace importcore_dwg {

// An R2000 drawing (the door plan of the reader's tests) whose model-space
// entities are replaced by rays and construction lines as given: 'S' a
// ray, 'K' a construction line, '-' the entity kept.
std::string planMit(const std::string& Ersatz) {
  c12_dwgbau::TZeichnung z = c12_dwgbau::plan();
  const uint64_t handles[] = {0x40, 0x41, 0x42};
  for (std::size_t i = 0; i < Ersatz.size() && i < 3; ++i) {
    if (Ersatz[i] == '-') continue;
    for (c12_dwgbau::TObjekt& o : z.Objekte)
      if (o.Handle == handles[i]) {
        o = c12_dwgbau::entity(handles[i], Ersatz[i] == 'S' ? 40 : 41, c12_dwgbau::hModel);
        o.Daten.pt3(10.0 * double(i), 0, 0).pt3(1, 1, 0);
      }
  }
  const std::vector<uint8_t> b = z.bytes();
  return std::string(b.begin(), b.end());
}

// Rays and construction lines of a DWG file are named with their counts:
// beside other objects in the message after the import, alone in the
// message that refuses the file (never "keine Zeichnungsobjekte").
TEST_F(ImportcoreDWG, RaysAndConstructionLinesAreNamedWithTheirCounts) {
  global::Cliprahmenignorieren = 1;
  const auto mit = importiere("strahlen.dwg", planMit("SK-"));
  ASSERT_EQ(mit.Status, import::Importstatus::importiert) << mit.Fehlermeldung;
  EXPECT_EQ(mit.Bericht.ausgelassen,
            (std::map<std::string, int64_t>{{"Strahlen", 1}, {"Konstruktionslinien", 1}}));
  EXPECT_EQ(eintraege(core::artLinie).size(), 2u) << "the door's two lines";
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("Konstruktionslinien: 1, Strahlen: 1"), std::string::npos) << boxen.shown[0].text;

  SetUp();
  boxen.shown.clear();
  global::Cliprahmenignorieren = 1;
  const auto nur = importiere("nurstrahlen.dwg", planMit("SSK"));
  ASSERT_EQ(nur.Status, import::Importstatus::nurausgelassenes) << nur.Fehlermeldung;
  EXPECT_NE(nur.Fehlermeldung.find("Konstruktionslinien: 1, Strahlen: 2"), std::string::npos) << nur.Fehlermeldung;
  EXPECT_EQ(nur.Fehlermeldung.find("keine Zeichnungsobjekte"), std::string::npos) << nur.Fehlermeldung;
}

// A record of an R12 drawing the reader cannot read is named in the
// import's report by its kind (by its type code where no release gives the
// type one), beside the line that is taken.
TEST_F(ImportcoreDWG, R12RecordsLeftOutAreNamedByTheirKind) {
  const struct {
    uint8_t typ;
    const char* art;
  } faelle[] = {{21, "3D-Linien"}, {4, "Formen (SHAPE)"}, {30, "Objekte unbekannter Art (DWG-Satzart 30)"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.art);
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 1;
    std::string datei = r12ZweiLinien();
    // The first of the two line records becomes one of that type.
    const std::size_t ent = std::size_t(uint8_t(datei[0x14])) | std::size_t(uint8_t(datei[0x15])) << 8;
    ASSERT_EQ(datei[ent], 1);
    datei[ent] = char(f.typ);
    const auto e = importiere("satzart.dwg", datei);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, 1);
    EXPECT_EQ(e.Bericht.ausgelassen, (std::map<std::string, int64_t>{{f.art, 1}}));
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find(std::string(f.art) + ": 1"), std::string::npos) << boxen.shown[0].text;
  }
}

// An erased record (its type byte with the high bit set: an erased line,
// an erased attribute definition, an erased end of a block) stays in the
// file but is no part of the drawing: the import takes the line after it
// and names nothing as left out.
TEST_F(ImportcoreDWG, R12ErasedRecordsAreNoPartOfTheDrawing) {
  for (const uint8_t typ : {0x81, 0x8F, 0x8D}) {
    SCOPED_TRACE(int(typ));
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 1;
    std::string datei = r12ZweiLinien();
    const std::size_t ent = std::size_t(uint8_t(datei[0x14])) | std::size_t(uint8_t(datei[0x15])) << 8;
    ASSERT_EQ(datei[ent], 1);
    datei[ent] = char(typ);
    const auto e = importiere("geloescht.dwg", datei);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Objekte, 1);
    EXPECT_TRUE(e.Bericht.ausgelassen.empty()) << e.Bericht.auslassungen();
    EXPECT_TRUE(e.Bericht.hinweise.empty()) << e.Bericht.statuszeile(e.Objekte);
    for (const auto& b : boxen.shown) EXPECT_EQ(b.text.find("nicht übertragen"), std::string::npos) << b.text;
  }
}

// A record of a kind the import converts whose fields run past its length
// (damaged, or in a form the reader does not know) is not a kind "not
// brought over": the report says that it could not be read, by its kind,
// and the drawing keeps the record after it.
TEST_F(ImportcoreDWG, R12RecordsThatCannotBeReadAreSaidToBeUnreadable) {
  global::Cliprahmenignorieren = 1;
  std::string datei = r12ZweiLinien();
  const std::size_t ent = std::size_t(uint8_t(datei[0x14])) | std::size_t(uint8_t(datei[0x15])) << 8;
  ASSERT_EQ(datei[ent], 1);
  // The first record becomes a text (without an elevation) whose options
  // ask for more fields than its 40 bytes hold.
  datei[ent] = 7;
  datei[ent + 1] = 0;
  datei[ent + 6] = datei[ent + 7] = char(0xFF);
  const auto e = importiere("unlesbar.dwg", datei);
  ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
  EXPECT_EQ(e.Objekte, 1);
  EXPECT_TRUE(e.Bericht.ausgelassen.empty()) << e.Bericht.auslassungen();
  ASSERT_EQ(e.Bericht.hinweise.size(), 1u) << e.Bericht.statuszeile(e.Objekte);
  const std::string& hinweis = e.Bericht.hinweise[0];
  EXPECT_NE(hinweis.find("Nicht gelesen werden konnten"), std::string::npos) << hinweis;
  EXPECT_NE(hinweis.find("beschädigt"), std::string::npos) << hinweis;
  EXPECT_NE(hinweis.find("Texte: 1"), std::string::npos) << hinweis;
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text.find("nicht übertragen"), std::string::npos) << boxen.shown[0].text;
  EXPECT_NE(boxen.shown[0].text.find("Texte: 1"), std::string::npos) << boxen.shown[0].text;
}

// An underlay (of whichever class stands for one) and a helix of a DWG
// file are named as the import of their DXF twin names them, and left out
// as there; the helix is read as one, of its own values.
TEST_F(ImportcoreDWG, UnderlaysAndHelicesAreNamedAsInTheirDxfTwin) {
  // A cubic spline of four control points, then the helix's part: release
  // numbers, axis base point, start point, axis, radius 2, 1.5 turns of
  // height 3, turning right.
  c12_dwgbau::TObjBits helix;
  helix.bs(1).bs(3).b(false).b(false).b(false).bd(0).bd(0).bl(8).bl(4).b(false);
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) helix.bd(k);
  helix.pt3(2, 0, 0).pt3(0, 2, 1).pt3(-2, 0, 2).pt3(0, -2, 3);
  helix.bl(29).bl(63).pt3(100, 100, 0).pt3(102, 100, 0).pt3(0, 0, 1).bd(2).bd(1.5).bd(3).b(true).rc(1);
  const struct {
    const char* klasse;
    c12_dwgbau::TObjBits daten;
    const char* art;
  } faelle[] = {{"PDFUNDERLAY", {}, "Unterlagen"},
                {"DWFUNDERLAY", {}, "Unterlagen"},
                {"DGNUNDERLAY", {}, "Unterlagen"},
                {"HELIX", helix, "Helixkurven"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.klasse);
    SetUp();
    boxen.shown.clear();
    global::Cliprahmenignorieren = 1;
    // The plan's circle becomes an entity of that class.
    c12_dwgbau::TZeichnung z = c12_dwgbau::plan();
    for (c12_dwgbau::TObjekt& o : z.Objekte)
      if (o.Handle == 0x41) {
        o = c12_dwgbau::entity(0x41, 501, c12_dwgbau::hModel);
        o.Daten = f.daten;
      }
    const std::vector<uint8_t> b = c12_dwgbau::mitKlassen(z.bytes(), {{501, f.klasse}});
    const auto e = importiere("klasse.dwg", std::string(b.begin(), b.end()));
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    EXPECT_EQ(e.Bericht.ausgelassen, (std::map<std::string, int64_t>{{f.art, 1}}));
    EXPECT_EQ(eintraege(core::artBogen).size(), 0u) << "the circle it replaced";
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_NE(boxen.shown[0].text.find(std::string(f.art) + ": 1"), std::string::npos) << boxen.shown[0].text;
    if (std::string(f.klasse) != "HELIX") continue;
    ASSERT_NE(import::DWG2007Importdialog().Importbild, nullptr);
    cad::TkxDXFLayout* modell = import::DWG2007Importdialog().Importbild->Converter()->GetModelLayout();
    cad::TkxCADHelix* h = nullptr;
    for (int32_t i = 0; i < modell->GetEntityCount(); ++i)
      if (auto* k = cad::kx_cast<cad::TkxCADHelix>(modell->GetEntity(i))) h = k;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Radius, 2);
    EXPECT_EQ(h->Turns, 1.5);
    EXPECT_EQ(h->TurnHeight, 3);
    EXPECT_EQ(h->GetFitPointCount(), 25) << "16 points a turn and the last";
  }
  import::DWG2007Importdialog().Importbild.reset();
}

}  // namespace importcore_dwg
