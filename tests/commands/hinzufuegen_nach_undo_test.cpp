// The commands that add objects, run as the menus run them, give the same
// count, report, marking and "Import anpassen" right after an undo (of one
// step or of several) or a redo as on a fresh drawing: opening their step
// then removes the undone entries, and what they added must still be told
// apart from what was there.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/dateibefehle.h"
#include "befehlstest.h"
#include "commands/cadbilddienste.h"
#include "commands/zwischenablage.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "files/oeffnendialog.h"
#include "files/symboldatei.h"
#include "files/zeichnungsdatei.h"
#include "files/zwischenablagekopie.h"
#include "import/importanpassung.h"
#include "import/importzustand.h"
#include "render/renderer_dienste.h"
#include "tests/dateiwahl.h"
#include "tests/import/vorgaenger_dateien.h"
#include "tests/platform/qtanwendung.h"
#include "tests/platform/tempordner.h"

namespace kv::commands {
namespace hinzufuegen_nach_undo {

using namespace kv::global;

// What one run of a command left behind.
struct Ausgang {
  int32_t neu = 0;                   // entries it brought into the drawing
  int32_t markiert = 0;              // entries marked afterwards
  int anpassungen = 0;               // "Import anpassen" shown
  int32_t markiertbeimanpassen = 0;  // entries marked while it was shown
  int32_t bericht = -1;              // the count the reader reports
  std::vector<std::string> meldungen;
  std::string status;
  bool operator==(const Ausgang&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Ausgang& a) {
  o << "neu " << a.neu << ", markiert " << a.markiert << ", Anpassungen " << a.anpassungen << " mit "
    << a.markiertbeimanpassen << " markiert, Bericht " << a.bericht << ", Status \"" << a.status << "\"";
  for (const std::string& m : a.meldungen) o << "\n  Meldung: " << m;
  return o;
}

int32_t lebend() {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
  return n;
}

int32_t markiert() {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::Markiert[size_t(i)] != 0 ? 1 : 0;
  return n;
}

void ablegen(const std::string& datei, const std::string& inhalt) {
  std::ofstream(datei, std::ios::binary) << inhalt;
}

// A DXF file of five lines and a circle.
std::string dxfplan() {
  std::string s = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 5; ++i)
    s += "0\nLINE\n8\n0\n10\n0\n20\n" + std::to_string(i * 10) + "\n11\n400\n21\n" + std::to_string(i * 10) + "\n";
  s += "0\nCIRCLE\n8\n0\n10\n200\n20\n50\n40\n40\n0\nENDSEC\n0\nEOF\n";
  return s;
}

class Hinzufuegennachundo : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    testhilfe::qtAnwendung();  // the clipboard
    app::dateibefehleinstallieren();
    files::zwischenablagedienste().zeichnungsichern = [] { files::zeichnungspeichern(); };
    Zwischenablagedatei = ordner.datei("kxclip.tmp");
    Fremdzwischenablagedatei = ordner.datei("KWclip.TMP");
    Tempzeichnung = ordner.datei("temp.kxz");
    // the PDF page as its dialog would give it
    cadbilddienste().pdfseite = [](const std::string&, platform::Image& bild) {
      bild = platform::Image(600, 300);
      return true;
    };
    import::importformatzeigen = [this] {
      ++anpassungen;
      markiertbeimanpassen = markiert();
      return true;
    };
  }
  void TearDown() override {
    import::importformatzeigen = nullptr;
    files::zwischenablagedienste().zeichnungsichern = nullptr;
    cadbilddienste().pdfseite = nullptr;
    app::dateibefehlsdienste() = {};
    for (size_t i = 2; i < Planteilname.size(); ++i) Planteilname[i].clear();
    Importplanteil = 0;
    Importfaktor = 1;
    Zwischenablageformat = 0;
    Markierungaktiv = Einzelobjektaktiv = 0;
    Befehlstest::TearDown();
  }

  // An empty drawing in step 1 on an A4 sheet, one named layer.
  void leer() {
    test::leerezeichnungimschritt1();
    Zoomfaktor = 1;
    Blattx = 10;
    Blatty = 20;
    Blattbreite = 297;
    Blatthoehe = 210;
    Planteilname[1] = "Grundriss";
    for (size_t i = 2; i < Planteilname.size(); ++i) Planteilname[i].clear();
    aktuellesPlanteil = 1;
    Markierungaktiv = Einzelobjektaktiv = 0;
    Eingabepunktx = Eingabepunkty = 0;
    Funktionscode = 100;
  }

  // Runs the command and says what it left.
  Ausgang lauf(const std::function<void()>& befehl, const std::function<int32_t()>& bericht) {
    const int32_t vorher = lebend();
    meldungen.shown.clear();
    render::statusanzeige.clear();
    anpassungen = 0;
    markiertbeimanpassen = 0;
    files::ladebericht() = {};
    befehl();
    Ausgang a;
    a.neu = lebend() - vorher;
    a.markiert = markiert();
    a.anpassungen = anpassungen;
    a.markiertbeimanpassen = markiertbeimanpassen;
    a.bericht = bericht ? bericht() : -1;
    for (const auto& m : meldungen.shown) a.meldungen.push_back(m.text);
    a.status = render::statusanzeige;
    // the store stays whole: every entry of the drawing has its record
    EXPECT_LE(core::Objektanzahl, core::Eintraganzahl);
    return a;
  }

  testhilfe::Tempordner ordner;
  test::Dateiwahl wahl;
  int anpassungen = 0;
  int32_t markiertbeimanpassen = 0;
};

TEST_F(Hinzufuegennachundo, GleicheZahlBerichtUndMarkierungWieAufFrischerZeichnung) {
  // The files, written once.
  ablegen(ordner.datei("plan.dxf"), dxfplan());
  ablegen(ordner.datei("plan.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='100'>"
            "<line x1='0' y1='0' x2='400' y2='0' stroke='black'/><line x1='0' y1='50' x2='400' y2='50' "
            "stroke='black'/><rect x='10' y='10' width='100' height='40' fill='none' stroke='red'/></svg>");
  ablegen(ordner.datei("plan.plt"), "IN;SP1;PU0,0;PD4000,0,4000,1000;PU;PU0,2000;PD4000,2000;PU;SP0;");
  ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(QString::fromStdString(ordner.datei("bild.bmp")), "BMP"));
  ablegen(ordner.datei("seite.pdf"), "%PDF-1.4\n");
  {
    using namespace vorgaenger_test;
    ablegen(ordner.datei("alt.fvg"),
              fvgkopf() + Fvg().tag('L').f64({10, 20, 30, 40}).tag('L').f64({0, 0, 50, 0}).tag('Z').daten());
    Zor z;
    for (int i = 0; i < 4; ++i) z.op('L').k(0).k(i * 1000).k(5000).k(i * 1000);
    const std::string zor = zorkopf() + z.d;
    ablegen(ordner.datei("abgebrochen.zor"), zor.substr(0, zor.size() - 5));  // cut inside the last line
    ablegen(ordner.datei("symbol.sym"), symbolkopf() + z.d);
  }
  // A drawing of three lines, the same as a symbol file and on the clipboard
  // as drawing and as symbols.
  leer();
  for (int i = 0; i < 3; ++i) {
    core::linieanlegen(0, 0, core::pixelx(20), core::pixely(30 + 10 * i), core::pixelx(120), core::pixely(30 + 10 * i),
                       0);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  }
  core::SaveDialog1.FileName = ordner.datei("teil.kxz");
  files::zeichnungspeichern();
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 1);
  Markierungaktiv = 1;
  ablegen(ordner.datei("teil.kxs"), files::symboldatenerzeugen());
  auto ablage = [&](uint8_t form) {
    leer();
    for (int i = 0; i < 3; ++i) {
      core::linieanlegen(0, 0, core::pixelx(20), core::pixely(30 + 10 * i), core::pixelx(120),
                         core::pixely(30 + 10 * i), 0);
      core::setzeerstellstempel(core::Objektanzahl, 1);
      core::setzemarkierung(core::Objektanzahl, 1);
    }
    Markierungaktiv = 1;
    Zwischenablageformat = form;
    ausfuehren("Kopieren1");
    Zwischenablageformat = 0;
  };
  const std::function<int32_t()> ladebericht = [] { return files::ladebericht().objekte; };

  struct Fall {
    const char* name;
    const char* datei;     // the file the dialog gives
    const char* knopf;     // the menu item
    std::function<void()> vorbereiten;  // once before each history
    std::function<int32_t()> bericht;
    int32_t neu;           // what a fresh drawing gets
  };
  const Fall faelle[] = {
      {"DXF", "plan.dxf", "DXFDWG1", nullptr, nullptr, 6},
      {"SVG", "plan.svg", "DXFDWG1", nullptr, nullptr, 6},
      {"HP-GL", "plan.plt", "DXFDWG1", nullptr, nullptr, 3},
      {"Bild", "bild.bmp", "DXFDateien1", nullptr, nullptr, 1},
      {"PDF-Seite", "seite.pdf", "DXFDateien1", nullptr, nullptr, 1},
      {"Zeichnung angehängt", "teil.kxz", "KartevoZeichnungen1", nullptr, ladebericht, 3},
      {"FVG angehängt", "alt.fvg", "KartevoZeichnungen1", nullptr, nullptr, 2},
      {"ZOR abgeschnitten angehängt", "abgebrochen.zor", "KartevoZeichnungen1", nullptr, nullptr, 3},
      {"Symbol", "teil.kxs", "Laden1", nullptr, nullptr, 5},
      {"Designsymbol", "symbol.sym", "Laden1", nullptr, nullptr, 4},
      {"Einfügen als Zeichnung", "", "Einfgen1", [&] { ablage(3); }, nullptr, 3},
      {"Einfügen als Symbole", "", "Einfgen1", [&] { ablage(0); }, nullptr, 3},
  };

  // What comes before the command: the same command run and undone, or redone.
  struct Vorgeschichte {
    const char* name;
    int laeufe, undos, redos;
  };
  const Vorgeschichte vorgeschichten[] = {
      {"nach einem Undo", 1, 1, 0},
      {"nach drei Undos", 3, 3, 0},
      {"nach zwei Undos und einem Redo", 2, 2, 1},
      {"nach einem Undo von dreien", 3, 1, 0},
  };

  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    auto befehl = [&] {
      wahl.antwort = *fall.datei ? ordner.datei(fall.datei) : std::string();
      ausfuehren(fall.knopf);
    };
    if (fall.vorbereiten) fall.vorbereiten();
    leer();
    const Ausgang frisch = lauf(befehl, fall.bericht);
    EXPECT_EQ(frisch.neu, fall.neu) << frisch;
    const int32_t nachfrisch = lebend();
    for (const Vorgeschichte& v : vorgeschichten) {
      SCOPED_TRACE(v.name);
      if (fall.vorbereiten) fall.vorbereiten();
      leer();
      for (int k = 0; k < v.laeufe; ++k) befehl();
      for (int k = 0; k < v.undos; ++k) ausfuehren("Undo1");
      for (int k = 0; k < v.redos; ++k) ausfuehren("Redo1");
      const int32_t vorher = lebend();
      EXPECT_EQ(vorher, (v.laeufe - v.undos + v.redos) * frisch.neu);
      EXPECT_EQ(lauf(befehl, fall.bericht), frisch);
      EXPECT_EQ(lebend(), vorher + nachfrisch);
      // one undo takes the whole command back, one redo brings it again
      ausfuehren("Undo1");
      EXPECT_EQ(lebend(), vorher);
      ausfuehren("Redo1");
      EXPECT_EQ(lebend(), vorher + nachfrisch);
    }
  }
}

}  // namespace hinzufuegen_nach_undo
}  // namespace kv::commands
