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
    files::dateibefehlsdienste() = {};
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
  files::dateibefehlsdienste().zeichnungladen = [&](const std::string&) {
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

TEST_F(ImportoptsBefehle, ClipboardFormatIsKeptInTheSettingsFile) {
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
}

}  // namespace importopts_befehle
}  // namespace kv::commands
