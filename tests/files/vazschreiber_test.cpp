/*
 * Checks the VAZ text export of a drawing by comparing the written lines with expected ones. A
 * test builds a few objects in the program's global state, and schreiben() runs the export into
 * memory. zerlegen() then cuts the bytes into UTF-8 lines, and daten() leaves out the header where
 * only object records matter. Layer, sub-layer and export switches are globals too, so they must
 * be set before an object is added or the export runs. Two tests also read the written bytes back,
 * and one goes through a real file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/zahlformat.h"
#include "core/objektdaten.h"
#include "files/ladeabbruch.h"
#include "files/vazemitter.h"
#include "files/vazleser.h"
#include "files/vazschreiber.h"
#include "platform/codepage.h"
#include "platform/messagebox.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::files;
using namespace kv::global;

namespace {

using Zeilen = std::vector<std::string>;

// Each piece is converted from the file's code page, so expected lines can be written as UTF-8. An
// empty line stays as an empty entry: "A", CR LF, CR LF gives {"A", ""}.
Zeilen zerlegen(const std::string& b) {
  Zeilen z;
  size_t a = 0;
  for (size_t p = b.find("\r\n"); p != std::string::npos; p = b.find("\r\n", a)) {
    z.push_back(kv::platform::toUtf8(b.substr(a, p - a)));
    a = p + 2;
  }
  // Bytes behind the last line end are not in the result; they leave a smaller than the size and
  // show up only here.
  EXPECT_EQ(a, b.size()) << "every line ends with CR LF";
  return z;
}

// The lines of teil must stand in one unbroken run: {"A", "C"} is not found in A, B, C.
bool enthaelt(const Zeilen& z, const Zeilen& teil) {
  return std::search(z.begin(), z.end(), teil.begin(), teil.end()) != z.end();
}
// Compares whole lines, which finds a record by its tag because the tag stands on a line of its
// own.
size_t anzahl(const Zeilen& z, const std::string& s) { return size_t(std::count(z.begin(), z.end(), s)); }

// The lines after "***Daten***".
Zeilen daten(const Zeilen& z) {
  const auto d = std::find(z.begin(), z.end(), "***Daten***");
  // Without the marker the result is empty; d + 1 would otherwise step past the end.
  return d == z.end() ? Zeilen{} : Zeilen(d + 1, z.end());
}

class Vazschreibertest : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung(1, 1, 2, 1);
    // Matches the stamp 1 that the tests put into Erstellstufe for each object they add.
    Undoschritt = 1;
    // The old separator must be fetched before the point is set, as TearDown puts it back.
    // Expected numbers such as "0.25" rely on the point.
    alttrenner_ = dezimaltrennzeichen();
    setzedezimaltrennzeichen('.');
    // With the sheet's corner at 0, world coordinates and file coordinates are the same.
    Blattx = Blatty = 0;
    Blattbreite = 210;
    Blatthoehe = 297;
    Zeichnungsbreite = 10000;
    Zeichnungshoehe = 8000;
    for (int s = 0; s < 256; ++s) Stiftbreite[size_t(s)] = 0.25;
    for (int i = 1; i <= 250; ++i) {
      Planteilname[i].clear();
      // 0 means no scale of its own: such a layer is expected in the file with 100, the value
      // Massstab has here.
      Planteilmassstab[i] = 0;
      Planteilauswahl[i] = 0;
      Folienmodus[i] = 0;
      Planteilfolie[i] = 1;
      for (int j = 1; j <= 250; ++j) {
        Folienname[i][j].clear();
        Folienauswahl[i][j] = 0;
      }
    }
    Anzeigemodus = 1;
    Masseinheit = 1;
    Einheitenfaktor = 1;
    Massstab = 100;
    Toleranzplusminus = Toleranznichthoch = Zeichentilde = Einheitanzeigen = Dezimalanzeige = 0;
    ZeichenR = ZeichenD = ZeichenDurchmesser = Gradzeichen = 0;
    DWGexportaktiv = DWGexportmodus = 0;
    Nurplanteil = Nurfolie = 0;
    DXFunsichtbar = 1;
    DXFHilfslinien = 1;
    DXFSchraffur = 0;
    DXFSplinemodus = 0;
    Stiftanzeige = 1;  // objects in their own colours
    Zeichnensperre = 0;
    Zeichenfarbe = 255;
    // Fixes the answer to "not pressed", so a run does not depend on the keyboard.
    escgedrueckt = [] { return false; };
  }
  void TearDown() override {
    kv::core::zeichnungleeren();
    for (int i = 1; i <= 250; ++i) {
      Planteilname[i].clear();
      Planteilmassstab[i] = 0;
      for (int j = 1; j <= 250; ++j) Folienname[i][j].clear();
    }
    Blattx = Blatty = 0;
    Nurplanteil = Nurfolie = 0;
    DWGexportaktiv = DWGexportmodus = 0;
    // Null brings back the platform's key table.
    escgedrueckt = nullptr;
    setzedezimaltrennzeichen(alttrenner_);
  }

  // A new writer for each call keeps two exports in one test apart. The bytes are still in the
  // file's code page, as the reader takes them.
  std::string schreiben() {
    Vazschreiber aus;
    mbaschreiben(aus);
    return aus.bytes();
  }

  // Leaves the given layer and sub-layer active, so objects added later land there too unless the
  // test changes them.
  void linie(uint8_t ebene, uint8_t folie, double x1, double y1, double x2, double y2, int32_t farbe = 255) {
    aktuellesPlanteil = ebene;
    aktuelleFolie = folie;
    linieanlegen(farbe, 0, pixelx(x1), pixely(y1), pixelx(x2), pixely(y2), 0);  // world figures
    // The newest object is the last one, so the stamp can only be set after the adding has raised
    // Objektanzahl.
    Erstellstufe[Objektanzahl] = 1;
  }

  // The point buffer from world points, in pixels of the view as the adders take it.
  static void punkte(std::initializer_list<std::pair<double, double>> liste) {
    // The count is raised before each store, so the points fill the slots from 1 on, not from 0.
    Punktanzahl = 0;
    for (auto [x, y] : liste) {
      ++Punktanzahl;
      Punktx[Punktanzahl] = pixelx(x);
      Punkty[Punktanzahl] = pixely(y);
    }
  }

  // Layers 1 and 3 with objects, layer 2 without.
  void dreiebenen() {
    Planteilname[1] = "Ebene 1";
    Planteilname[2] = "Ebene 2";
    // Umlauts, a sharp s and a slash in one name: the full export turns it into "Aeussere-Ue", the
    // export of a single layer keeps it.
    Planteilname[3] = "Äußere/Ü";
    Planteilauswahl[1] = 1;
    Planteilmassstab[3] = 50;
    Planteilfolie[3] = 2;
    Folienname[1][1] = "Unterebene 1";
    Folienname[2][1] = "Unterebene 1";
    Folienname[3][1] = "U1";
    Folienname[3][2] = "U/2";
    Folienauswahl[3][2] = 1;
    linie(1, 1, 0, 0, 10, 0);
    linie(1, 1, 0, 5, 10, 5);
    linie(3, 2, 1, 2, 3, 4);
  }

  char alttrenner_ = '.';
  kv::platform::MessageBoxRecorder meldungen_;
};

TEST_F(Vazschreibertest, LeereZeichnung) {
  // Without objects there is no layer entry: the empty line after "Planteile", "1" already ends
  // the list, and the data part is only "Z".
  Zeilen erwartet{"MB", "V 2.00", "Blattformat", "210", "297", "Stifte", "24"};
  for (int s = 1; s <= 24; ++s) erwartet.push_back("0.25");
  for (const char* z : {"Planteile", "1", "", "1", "1",                                               //
                        "Bemassung", "1", "1", "0", "0", "0", "100", "0", "0", "0", "0", "0", "0",  //
                        "***Daten***", "Z"})
    erwartet.push_back(z);
  EXPECT_EQ(zerlegen(schreiben()), erwartet);
  EXPECT_EQ(Dateivorgang, 0);
}

TEST_F(Vazschreibertest, NurBenutzteEbenenMitUmschrift) {
  dreiebenen();
  const Zeilen z = zerlegen(schreiben());
  // A layer's sub-layers follow as name and selection up to an empty line; one more empty line
  // ends the layer list. A selection of 1 is written as -1.
  EXPECT_TRUE(enthaelt(z, {"Planteile", "1",                                                //
                           "Ebene 1", "-1", "100", "0", "1", "Unterebene 1", "0", "",      //
                           "Aeussere-Ue", "0", "50", "0", "1", "U-2", "-1", "",            //
                           "", "1", "1", "Bemassung"}));
  // attributes once for the two lines of layer 1; layer 3 is the file's layer 2, its
  // sub-layer 2 the file's sub-layer 1
  EXPECT_EQ(daten(z), (Zeilen{"C", "255", "E", "1", "H", "1", "P", "2", "S", "1", "L", "0", "0", "10", "0",  //
                              "L", "0", "5", "10", "5",                                                    //
                              "H", "2", "L", "1", "2", "3", "4", "Z"}));
}

TEST_F(Vazschreibertest, NurAktuelleEbeneOderUnterebene) {
  dreiebenen();
  aktuellesPlanteil = 3;
  aktuelleFolie = 2;
  Nurplanteil = 1;
  Zeilen z = zerlegen(schreiben());
  // the active layer with its names unchanged and all its sub-layers
  EXPECT_TRUE(enthaelt(z, {"Planteile", "1", "Äußere/Ü", "0", "50", "0", "2", "U1", "0", "U/2", "-1", "", "", "1",
                           "1", "Bemassung"}));
  // With one layer there is no "H" record, and "E" keeps the sub-layer's own number 2 instead of
  // being renumbered to 1.
  EXPECT_EQ(daten(z), (Zeilen{"C", "255", "E", "2", "P", "2", "S", "1", "L", "1", "2", "3", "4", "Z"}));

  // Cleared so that the second export is limited by the sub-layer switch alone.
  Nurplanteil = 0;
  Nurfolie = 1;
  z = zerlegen(schreiben());
  EXPECT_TRUE(enthaelt(z, {"Planteile", "1", "Äußere/Ü", "0", "50", "0", "2", "U/2", "-1", "", "", "1", "1",
                           "Bemassung"}));
  // With a single sub-layer the "E" record goes as well.
  EXPECT_EQ(daten(z), (Zeilen{"C", "255", "P", "2", "S", "1", "L", "1", "2", "3", "4", "Z"}));
}

TEST_F(Vazschreibertest, SatzKoordinatenRelativZumBlatt) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  Blattx = 100;
  Blatty = -50;
  // The sheet's corner is subtracted: 100.1234567 - 100 is written rounded as 0.123457, and -40 -
  // (-50) as 10.
  linie(1, 1, 100.1234567, -40, 110, -50);
  const Zeilen z = daten(zerlegen(schreiben()));
  EXPECT_TRUE(enthaelt(z, {"L", "0.123457", "10", "10", "0"}));
  // the drawing itself is not moved
  EXPECT_DOUBLE_EQ(liniensatz(1).x1, 100.1234567);
}

TEST_F(Vazschreibertest, TexteUndBemassungen) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  aktuellesPlanteil = aktuelleFolie = 1;
  // Textformate holds one character for each character of the text. The file gets a trailing blank
  // with its own format character, hence "G " and "00".
  Textzeilen[1] = "G";
  Textformate[1] = "0";
  textanlegen("Arial", 1, pixelx(10), pixely(20), 10, 2, 0, 0, 255, 0, 0, 0, 0, 0);
  Erstellstufe[Objektanzahl] = 1;
  Textzeilen[1] = "";
  Textformate[1] = "";
  textanlegen("Arial", 1, pixelx(10), pixely(20), 10, 2, 0, 0, 255, 0, 0, 0, 0, 0);  // an empty text is left out
  Erstellstufe[Objektanzahl] = 1;
  bemassunganlegen(3, 255, pixelx(0), pixely(10), pixelx(50), pixely(10), pixelx(0), pixely(0), pixelx(50), pixely(0), 0, 0);
  Erstellstufe[Objektanzahl] = 1;

  Zeilen z = daten(zerlegen(schreiben()));
  EXPECT_TRUE(enthaelt(z, {"D", "10", "20", "2", "1000", "0", "Arial", "0", "1", "G ", "00"}));
  EXPECT_EQ(anzahl(z, "D"), 1u);
  // a plain VAZ export keeps the dimension as one "M" record
  EXPECT_EQ(anzahl(z, "M"), 1u);
  // The eight coordinates come in the order bemassunganlegen takes them, followed by its first
  // argument, 3.
  EXPECT_TRUE(enthaelt(z, {"M", "0", "10", "50", "10", "0", "0", "50", "0", "3", "0", "0"}));

  // for the converters it becomes lines and a text
  DWGexportaktiv = 1;
  DWGexportmodus = 1;
  z = daten(zerlegen(schreiben()));
  EXPECT_EQ(anzahl(z, "M"), 0u);
  // One "D" is the text "G", the other the dimension's own text.
  EXPECT_EQ(anzahl(z, "D"), 2u);
  EXPECT_GE(anzahl(z, "L"), 3u);
}

// The "M" record carries the dimension's text as the dimension holds it,
// whether edited dimensions are shown or not, and reading gives it back.
TEST_F(Vazschreibertest, BemassungstextImMSatz) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  aktuellesPlanteil = aktuelleFolie = 1;
  // SetUp does not set this global, so the test keeps the value and puts it back at the end.
  const uint8_t editiertvorher = Editiertebemassung;
  struct Fall {
    std::string text;
    uint8_t editiert;
  };
  const Fall faelle[] = {{"2,50", 0}, {"2,50", 1}, {"ca. 3", 0}, {"", 0}, {"", 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text + " " + std::to_string(f.editiert));
    kv::core::zeichnungleeren();
    kv::test::leerezeichnung(1, 1, 2, 1);
    Undoschritt = 1;
    // bemassunganlegen takes the dimension's text from here, so it is set before the call and
    // cleared afterwards.
    Eingabetext = f.text;
    bemassunganlegen(3, 255, pixelx(0), pixely(10), pixelx(50), pixely(10), pixelx(0), pixely(0), pixelx(50), pixely(0), 0, 0);
    Erstellstufe[Objektanzahl] = 1;
    Eingabetext.clear();
    Editiertebemassung = f.editiert;
    const std::string datei = schreiben();
    const Zeilen z = daten(zerlegen(datei));
    const auto m = std::find(z.begin(), z.end(), "M");
    ASSERT_GE(z.end() - m, 13);
    EXPECT_EQ(*(m + 12), f.text);

    Editiertebemassung = 0;
    mbaladenausdaten(datei);
    ASSERT_EQ(Ladefehler, 0);
    // Objects count from 1, so 0 can stand for "none found".
    int32_t gelesen = 0;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Objektart[size_t(i)] == artBemassung) gelesen = i;
    ASSERT_NE(gelesen, 0);
    EXPECT_EQ(bemassungssatz(gelesen).masstext, f.text);
  }
  Editiertebemassung = editiertvorher;
}

TEST_F(Vazschreibertest, SchraffurdrehungDerFlaechensplines) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  Zeichenlinienstil = -1;
  for (float drehung : {0.0f, 30.0f, 0.0f}) {
    Punktanzahl = 3;
    punkte({{0, 0}, {10, 0}, {10, 10}});
    splineanlegenerweitert(255, 0, 1, 9, -1, 0, 0, "Beton", drehung, 0, 0);
    Erstellstufe[Objektanzahl] = 1;
  }
  // the second gets its rotation pair, the third the pair of rotation 0
  const Zeilen punkte{"3", "0", "0", "10", "0", "10", "10", "Beton", "-1", "9"};
  Zeilen erwartet{"C", "255", "E", "1", "H", "1", "P", "2", "S", "-1", "a"};
  erwartet.insert(erwartet.end(), punkte.begin(), punkte.end());
  // A hatch rotation travels as a colour record with negative degrees: 30 becomes -30, and going
  // back to 0 becomes -360, since 0 has no negative form. The second "C" then restores the real
  // colour 255. The first spline needs no pair because its rotation is 0 from the start.
  for (const char* code : {"-30", "-360"}) {
    for (const char* z : {"C", code, "C", "255", "a"}) erwartet.push_back(z);
    erwartet.insert(erwartet.end(), punkte.begin(), punkte.end());
  }
  erwartet.push_back("Z");
  EXPECT_EQ(daten(zerlegen(schreiben())), erwartet);
}

TEST_F(Vazschreibertest, LinienstileUndHilfslinien) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  struct Fall {
    int16_t stil;
    uint8_t hilfslinien;
    Zeilen erwartet;
  };
  // Style 3 keeps its number, 52 is written as 2 and 64 as 7. The level line of style 64 from x 1
  // to 3 is stretched over the sheet's width, 0 to 210.
  const Fall faelle[] = {
      {3, 1, {"C", "255", "E", "1", "H", "1", "P", "2", "S", "3", "L", "1", "2", "3", "4", "Z"}},
      {52, 1, {"C", "255", "E", "1", "H", "1", "P", "2", "S", "2", "L", "1", "2", "3", "4", "Z"}},
      {64, 1, {"C", "255", "E", "1", "H", "1", "P", "2", "S", "7", "L", "0", "2", "210", "2", "Z"}},
      // a guide line without guide-line export: its attributes only
      {52, 0, {"C", "255", "E", "1", "H", "1", "P", "2", "S", "2", "Z"}},
  };
  for (const Fall& f : faelle) {
    kv::core::zeichnungleeren();
    kv::test::leerezeichnung(1, 1, 2, 1);
    Undoschritt = 1;
    // For style 64 both ends lie at y = 2, which makes the line level; the other styles run from y
    // = 2 to 4.
    linie(1, 1, 1, 2, 3, 2 + (f.stil == 64 ? 0 : 2));
    liniensatz(1).linienart = f.stil;
    DXFHilfslinien = f.hilfslinien;
    EXPECT_EQ(daten(zerlegen(schreiben())), f.erwartet) << f.stil;
  }
}

TEST_F(Vazschreibertest, LinienendenFolgenDerLinie) {
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  linie(1, 1, 0, 0, 100, 0);
  liniensatz(1).attribut1 = 1;
  // The end mark at the start point becomes two strokes meeting in 0, 0. They share the line's
  // attributes, so no further attribute records appear.
  EXPECT_EQ(daten(zerlegen(schreiben())),
            (Zeilen{"C", "255", "E", "1", "H", "1", "P", "2", "S", "1", "L", "0", "0", "100", "0",  //
                    "L", "0.5", "-0.5", "0", "0", "L", "0", "0", "0.5", "0.5", "Z"}));
}

TEST_F(Vazschreibertest, SpeichernUeberDenSpeicherdialog) {
  const auto ordner = std::filesystem::temp_directory_path() / "kv_vazschreiber_test";
  std::filesystem::create_directories(ordner);
  const std::string alt = SaveDialog1.FileName;
  SaveDialog1.FileName = (ordner / "TMPDXF00.VAZ").string();
  dreiebenen();
  mbaspeichern();
  // Binary mode keeps each CR LF as it is in the file, so the bytes can be compared directly.
  std::ifstream datei(SaveDialog1.FileName, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inhalt, schreiben());
  // a folder that does not exist raises the error to the caller
  SaveDialog1.FileName = (ordner / "fehlt" / "x.vaz").string();
  EXPECT_THROW(mbaspeichern(), std::runtime_error);
  SaveDialog1.FileName = alt;
  std::filesystem::remove_all(ordner);
}

TEST_F(Vazschreibertest, SchreibenLesenSchreiben) {
  dreiebenen();
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  bogenanlegen(255, 0, pixelx(50), pixely(60), pixellaenge(5), pixellaenge(5), 0, 90, 0, 0);
  Erstellstufe[Objektanzahl] = 1;
  Punktanzahl = 3;
  punkte({{0, 0}, {10, 0}, {10, 10}});
  polygonanlegen(0x00FF00, 0);
  Erstellstufe[Objektanzahl] = 1;
  Textzeilen[1] = "Maße";
  Textformate[1] = "0000";
  textanlegen("Arial", 1, pixelx(10), pixely(20), 10, 2.5, 30, 1, 255, 0, 0, 0, 0, 0);
  Erstellstufe[Objektanzahl] = 1;

  // The first export already drops the unused layer 2 and rewrites the names. The second one
  // starts from that reduced drawing and must change nothing more.
  const std::string erst = schreiben();
  mbaladenausdaten(erst);
  ASSERT_EQ(Ladefehler, 0);
  ASSERT_TRUE(meldungen_.shown.empty());
  // The same active layer and sub-layer as at the first export, so a difference can only come from
  // the reading.
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  const std::string zweit = schreiben();
  EXPECT_EQ(zerlegen(zweit), zerlegen(erst));
  // Also catches differences that splitting and converting the lines would hide.
  EXPECT_EQ(zweit, erst);
}

}  // namespace
