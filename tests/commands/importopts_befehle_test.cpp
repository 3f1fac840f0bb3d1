// The CAD import command around its driver: the imported objects scaled by
// the chosen factor and placed on the sheet, nothing of that for an import
// that added nothing, the refused format variant, a format without a reader;
// the drawing import's dialog; the options dialog's clipboard format kept in
// the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/dateibefehle.h"
#include "app/einstellungen_ordner.h"
#include "befehlstest.h"
#include "commands/farbenhilfe.h"
#include "commands/import.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/oeffnendialog.h"
#include "import/importanpassung.h"
#include "import/importoptionen.h"

namespace kv::commands {
namespace importopts_befehle {

using namespace kv::global;

struct Strecke {
  double x1, y1, x2, y2;
};

class ImportoptsBefehle : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    Blattx = 10;
    Blatty = 20;
    Blattbreite = 297;
    Blatthoehe = 210;
    Planteilname[1] = "Grundriss";
    // the import takes the first free layer: only layer 1 is named
    for (size_t i = 2; i < Planteilname.size(); ++i) Planteilname[i].clear();
    aktuellesPlanteil = 1;
    importdateiwahl = [this](platform::FileDialog& d) {
      titel = d.Title;
      if (auswahl.empty()) return false;
      d.FileName = auswahl;
      return true;
    };
    cadimporttreiber = [this](const std::string& datei) { return treiber(datei); };
    import::importformatzeigen = [this] {
      ++anpassungen;
      // What the dialog sees: the import marked, its box evaluated.
      markiertbeimdialog = Markierungaktiv;
      box = {Rahmenlinks, Rahmenunten, Rahmenrechts, Rahmenoben};
      Importfaktor = faktor;
      return true;
    };
  }
  void TearDown() override {
    importdateiwahl = nullptr;
    cadimporttreiber = nullptr;
    import::importformatzeigen = nullptr;
    import::dxfoptionenzeigen = nullptr;
    files::OpenDAZDialog1().anzeige = nullptr;
    app::dateibefehlsdienste() = {};
    for (size_t i = 2; i < Planteilname.size(); ++i) Planteilname[i].clear();
    Importplanteil = 0;
    Importfaktor = 1;
    Befehlstest::TearDown();
  }

  // The stand-in driver: a layer named after the file (the first free one)
  // and the lines, as one undo step, file y pointing up.
  import::Importergebnis treiber(const std::string& datei) {
    ++treiberaufrufe;
    import::Importergebnis e;
    e.Status = status;
    if (status != import::Importstatus::importiert) return e;
    uint8_t n = 1;
    while (!Planteilname[n].empty()) ++n;
    Planteilname[n] = std::filesystem::path(datei).filename().string();
    Importplanteil = n;
    aktuellesPlanteil = n;
    ox = Bildursprungx;
    oy = Bildursprungy;
    core::undoschrittanlegen();
    for (const Strecke& s : strecken) {
      core::linieanlegen(0, 0, s.x1 / Zoomfaktor, -s.y1 / Zoomfaktor, s.x2 / Zoomfaktor, -s.y2 / Zoomfaktor, 0);
      core::setzeerstellstempel(core::Objektanzahl, int8_t(core::Undoschritt));
      core::setzesicherungsstempel(core::Objektanzahl, 0);
    }
    e.Objekte = int32_t(strecken.size());
    aktuellesPlanteil = 1;  // the driver's layer is made current by the command
    return e;
  }

  std::string auswahl, titel;
  std::vector<Strecke> strecken;
  import::Importstatus status = import::Importstatus::importiert;
  int treiberaufrufe = 0, anpassungen = 0;
  double faktor = 1;
  double ox = 0, oy = 0;  // the view origin while the driver ran
  uint8_t markiertbeimdialog = 0;
  std::array<double, 4> box{};
};

std::string importoptsdatei(const std::string& name, const std::string& inhalt) {
  const auto pfad = std::filesystem::temp_directory_path() / ("kv_importopts_" + name);
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad.string();
}

TEST_F(ImportoptsBefehle, ImportIsScaledAndPlacedOnTheSheet) {
  // File coordinates: x 1000..11000, y 2000..7000 (world y 2000..7000 negated).
  strecken = {{1000, 2000, 11000, 7000}, {1000, 7000, 6000, 2000}};
  auswahl = importoptsdatei("plan.dxf", "  0\nSECTION\n  9\n$ACADVER\n  1\nAC1015\n");
  struct Fall {
    double faktor;
  };
  const Fall faelle[] = {{1}, {0.01}, {0}};
  for (const Fall& fall : faelle) {
    faktor = fall.faktor;
    const int32_t vorher = core::Objektanzahl;
    ausfuehren("DXFDWG1");
    EXPECT_EQ(titel, "DXF/DWG importieren");
    ASSERT_EQ(core::Objektanzahl, vorher + 2);
    EXPECT_EQ(markiertbeimdialog, 1);
    // The box of the whole import before scaling (the file's origin on the
    // view origin).
    EXPECT_DOUBLE_EQ(box[0], 1000 + ox);
    EXPECT_DOUBLE_EQ(box[1], -7000 + oy);
    EXPECT_DOUBLE_EQ(box[2], 11000 + ox);
    EXPECT_DOUBLE_EQ(box[3], -2000 + oy);
    // Factor 0 or 1 leaves the size; the left edge lies on the sheet's left
    // edge, the edge of largest y on the sheet's lower edge.
    const double s = (fall.faktor == 0 || fall.faktor == 1) ? 1 : fall.faktor;
    double x1, y1, x2, y2;
    core::holelinie(vorher + 1, x1, y1, x2, y2);
    EXPECT_NEAR(x1, Blattx, 1e-9) << fall.faktor;
    EXPECT_NEAR(y1, Blatty + Blatthoehe, 1e-9) << fall.faktor;
    EXPECT_NEAR(x2 - x1, 10000 * s, 1e-9) << fall.faktor;
    EXPECT_NEAR(y1 - y2, 5000 * s, 1e-9) << fall.faktor;
    EXPECT_NEAR(std::max(y1, y2), Blatty + Blatthoehe, 1e-9);
    // The import layer is current; nothing stays marked; the flags are down.
    EXPECT_EQ(aktuellesPlanteil, Importplanteil);
    EXPECT_EQ(Planteilname[Importplanteil], "kv_importopts_plan.dxf");
    EXPECT_EQ(Markierungaktiv, 0);
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::Markiert[i], 0) << i;
    EXPECT_EQ(Beschaeftigt, 0);
    EXPECT_EQ(Zeichnensperre, 0);
  }
  EXPECT_EQ(anpassungen, 3);
}

TEST_F(ImportoptsBefehle, LayersAfterTheImportLayerStayWhereTheyAre) {
  // The drawing has layer 3 "Decke"; layer 2 is free and takes the import.
  Planteilname[3] = "Decke";
  aktuellesPlanteil = 3;
  core::linieanlegen(0, 0, 5, 5, 50, 50, 0);
  const int32_t decke = core::Objektanzahl;
  double vx1, vy1, vx2, vy2;
  core::holelinie(decke, vx1, vy1, vx2, vy2);
  aktuellesPlanteil = 1;
  strecken = {{1000, 2000, 11000, 7000}};
  faktor = 10;
  auswahl = importoptsdatei("zwei.dxf", "AC1015");
  ausfuehren("DXFDWG1");
  ASSERT_EQ(Importplanteil, 2);
  ASSERT_EQ(core::Objektanzahl, decke + 1);
  double x1, y1, x2, y2;
  core::holelinie(decke, x1, y1, x2, y2);
  EXPECT_EQ(x1, vx1);
  EXPECT_EQ(y1, vy1);
  EXPECT_EQ(x2, vx2);
  EXPECT_EQ(y2, vy2);
  // Only the import's box was measured and placed.
  EXPECT_DOUBLE_EQ(box[2] - box[0], 10000);
  core::holelinie(decke + 1, x1, y1, x2, y2);
  EXPECT_NEAR(x1, Blattx, 1e-9);
  EXPECT_NEAR(x2 - x1, 100000, 1e-9);
}

TEST_F(ImportoptsBefehle, NothingAddedMeansNoDialogAndNoMove) {
  // A file without entities: the layer comes, the dialog does not.
  auswahl = importoptsdatei("leer.dxf", "AC1015");
  ausfuehren("DXFDWG1");
  EXPECT_EQ(treiberaufrufe, 1);
  EXPECT_EQ(anpassungen, 0);
  EXPECT_EQ(aktuellesPlanteil, Importplanteil);
  // A file the driver could not read: the active layer stays, no message.
  Importplanteil = 0;
  aktuellesPlanteil = 1;
  status = import::Importstatus::nichtlesbar;
  ausfuehren("DXFDWG1");
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_TRUE(meldungen.shown.empty());
  // No file chosen: the driver is not called.
  auswahl.clear();
  ausfuehren("DXF3");
  EXPECT_EQ(treiberaufrufe, 2);
  // A store file operation running: no dialog at all.
  titel.clear();
  Dateizugriff = 1;
  ausfuehren("DXFDWG1");
  Dateizugriff = 0;
  EXPECT_TRUE(titel.empty());
}

TEST_F(ImportoptsBefehle, RefusedVariantAndFormatsWithoutReader) {
  // An unknown format variant refused: the driver is not called.
  auswahl = importoptsdatei("alt.dwg", "AC1099");
  meldungen.answers.push_back(platform::MsgResult::No);
  const int32_t vorher = core::Objektanzahl;
  ausfuehren("DXFDWG1");
  EXPECT_EQ(treiberaufrufe, 0);
  EXPECT_EQ(Importabbruch, 1);
  EXPECT_EQ(core::Objektanzahl, vorher);
  // A format without a reader: the program's driver names it, once, and
  // nothing changes.
  cadimporttreiber = nullptr;
  meldungen.shown.clear();
  auswahl = importoptsdatei("neu.dwg", "AC1027");
  ausfuehren("DXFDWG1");
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("DWG"), std::string::npos);
  EXPECT_EQ(core::Objektanzahl, vorher);
  EXPECT_EQ(aktuellesPlanteil, 1);
  EXPECT_EQ(anpassungen, 0);
}

TEST_F(ImportoptsBefehle, DrawingImportAppendsThroughItsOwnDialog) {
  std::string gesehenertitel, gesehenerfilter;
  uint8_t einfuegenbeimlesen = 0;
  files::OpenDAZDialog1().anzeige = [&](files::TOpenDAZDialog& d) {
    gesehenertitel = d.Title;
    gesehenerfilter = d.Filter;
    d.FileName = "/tmp/teil.kxz";
    return true;
  };
  app::dateibefehlsdienste().zeichnungladen = [&](const std::string&) {
    einfuegenbeimlesen = Importmodus;
    Blattanzahl = 3;
    aktuellesBlatt = 1;
  };
  core::SaveDialog1.FileName = "/tmp/haus.kxz";
  ausfuehren("KartevoZeichnungen1");
  EXPECT_EQ(gesehenertitel, "Zeichnung importieren");
  EXPECT_EQ(gesehenerfilter, "Zeichnungen (*.KXZ)|*.KXZ");
  EXPECT_EQ(einfuegenbeimlesen, 1);
  // Afterwards the dialog is the open dialog again and the drawing keeps its name.
  EXPECT_EQ(files::OpenDAZDialog1().Title, "Öffnen");
  EXPECT_NE(files::OpenDAZDialog1().Filter.find("Alle geeigneten Dateien"), std::string::npos);
  EXPECT_EQ(Importmodus, 0);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(core::SaveDialog1.FileName, "/tmp/haus.kxz");
  EXPECT_EQ(element("Label74").Caption, "/ 3");
  EXPECT_TRUE(element("Blattpanel").Visible);
  Blattanzahl = 1;
}

TEST_F(ImportoptsBefehle, ConverterItemSaysWhenTheConverterIsMissing) {
  ausfuehren("Zeichnungenkonvertieren1");
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, Dateikonverterfehlt);
  int gezeigt = 0;
  dateikonverterzeigen = [&gezeigt] { ++gezeigt; };
  ausfuehren("Zeichnungenkonvertieren1");
  dateikonverterzeigen = nullptr;
  EXPECT_EQ(gezeigt, 1);
  EXPECT_EQ(meldungen.shown.size(), 1u);
}

TEST_F(ImportoptsBefehle, ClipboardFormatAndImportUnitAreKeptInTheSettingsFile) {
  import::dxfoptionenzeigen = [] {
    import::Tdxfoptionen d;
    d.FormShow();
    d.RadioGroup1.ItemIndex = 2;
    d.CheckBox6.Checked = true;
    d.Button1Click();
    return d.OK;
  };
  Zwischenablageformat = 0;
  ausfuehren("DXFDWGImport1");
  EXPECT_EQ(Zwischenablageformat, 2);
  EXPECT_EQ(Punkteimportieren, 1);
  Zwischenablageformat = 0;
  ASSERT_TRUE(app::zwischenablageoptionlesen());
  EXPECT_EQ(Zwischenablageformat, 2);
  Zwischenablageformat = 0;
  Punkteimportieren = 0;

  // The adjustment's OK keeps the chosen button and factor as the import-unit
  // default.
  Rahmenlinks = Rahmenunten = 0;
  Rahmenrechts = Rahmenoben = 100;
  const double massstab = Planteilmassstab[aktuellesPlanteil];
  import::Timportformat d;
  d.FormShow();
  d.RadioButtonClick(5);
  d.BitBtn1Click();
  Planteilmassstab[aktuellesPlanteil] = massstab;
  app::TImportEinheitOpt o;
  ASSERT_TRUE(app::importeinheitlesen(o));
  EXPECT_EQ(o.Index, 5);
  EXPECT_EQ(o.Faktor, 100);
  Importfaktor = 1;
}

// A DXF file with one line from (0, 0) to (100, 50) and one point on layer "Wand".
std::string importoptsdxf() {
  const char* paare[] = {"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC",
                         "0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER",
                         "2", "Wand", "70", "0", "62", "7", "6", "CONTINUOUS", "0", "ENDTAB", "0", "ENDSEC",
                         "0", "SECTION", "2", "ENTITIES",
                         "0", "LINE", "8", "Wand", "10", "0", "20", "0", "30", "0", "11", "100", "21", "50", "31", "0",
                         "0", "POINT", "8", "Wand", "10", "30", "20", "20", "30", "0",
                         "0", "ENDSEC", "0", "EOF"};
  std::string text;
  for (const char* p : paare) text += std::string(p) + "\n";
  return importoptsdatei("wand.dxf", text);
}

TEST_F(ImportoptsBefehle, OptionsAndAdjustmentActOnTheDriversResult) {
  cadimporttreiber = nullptr;  // the program's driver
  auswahl = importoptsdxf();
  // "Import anpassen" confirmed with the factor 10 and the scale 1:50.
  import::importformatzeigen = [this] {
    ++anpassungen;
    import::Timportformat d;
    d.FormShow();
    d.RadioButtonClick(4);
    d.Planmass.Text = "50";
    d.BitBtn1Click();
    return d.OK;
  };
  struct Fall {
    bool punkte;
    int32_t objekte;  // the line, and the point only with "Punkte importieren"
  };
  const Fall faelle[] = {{false, 1}, {true, 2}};
  for (const Fall& fall : faelle) {
    import::dxfoptionenzeigen = [&fall] {
      import::Tdxfoptionen d;
      d.FormShow();
      d.CheckBox6.Checked = fall.punkte;
      d.Button1Click();
      return d.OK;
    };
    ausfuehren("DXFDWGImport1");
    // The import of the round before was undone: its entries go when this
    // import opens its step, and the new ones are the last in the store.
    auto lebendzahl = [] {
      int32_t n = 0;
      for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
      return n;
    };
    const int32_t lebendvorher = lebendzahl();
    ausfuehren("DXFDWG1");
    ASSERT_EQ(lebendzahl() - lebendvorher, fall.objekte) << fall.punkte;
    // nothing of the undone import comes back with it
    EXPECT_EQ(core::Objektanzahl, lebendvorher + fall.objekte);
    const int32_t vorher = core::Objektanzahl - fall.objekte;
    EXPECT_EQ(aktuellesPlanteil, Importplanteil);
    EXPECT_EQ(Planteilmassstab[Importplanteil], 50);
    // The line ten times as long, its left end on the sheet's left edge and
    // its lower end (largest y) on the sheet's lower edge.
    double x1, y1, x2, y2;
    core::holelinie(vorher + 1, x1, y1, x2, y2);
    EXPECT_NEAR(x2 - x1, 1000, 1e-6);
    EXPECT_NEAR(y1 - y2, 500, 1e-6);
    EXPECT_NEAR(std::min(x1, x2), Blattx, 1e-6);
    EXPECT_NEAR(std::max(y1, y2), Blatty + Blatthoehe, 1e-6);
    // One undo removes the whole import.
    core::undoausfuehren();
    int32_t lebend = 0;
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) lebend += core::imzeichnungsstand(i) ? 1 : 0;
    EXPECT_EQ(lebend, 0);
  }
  EXPECT_EQ(anpassungen, 2);
  // The point left out while "Punkte importieren" is off is named, with the
  // option, once; the import with the option says nothing.
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_NE(meldungen.shown[0].text.find("Punkte (Option \"Punkte importieren\" ist aus): 1"), std::string::npos)
      << meldungen.shown[0].text;
  Punkteimportieren = 0;
}

}  // namespace importopts_befehle
}  // namespace kv::commands
