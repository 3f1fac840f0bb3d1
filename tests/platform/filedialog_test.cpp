#include "platform/filedialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

#include "qtanwendung.h"
#include "tempordner.h"

using namespace kv::platform;
using kv::testhilfe::dateischreiben;
using kv::testhilfe::Tempordner;

namespace {

using Masken = std::vector<std::string>;

}  // namespace

TEST(Dateifilter, ZerlegungInAuswahlen) {
  const struct {
    const char* filter;
    std::vector<FileFilter> erwartet;
  } faelle[] = {
      {"Zeichnung (*.kxz)|*.kxz|Alle Dateien (*.*)|*.*",
       {{"Zeichnung (*.kxz)", {"*.kxz"}}, {"Alle Dateien (*.*)", {"*.*"}}}},
      // several masks, a trailing ";", a description with two blanks inside
      {"Kartevo Zeichnungen (*.KXZ)|*.kxz;*.zei|FVG-Dateien  (*.FVG)|*.fvg|Alle geeigneten Dateien|*.kxz;*.zei;*.bak;",
       {{"Kartevo Zeichnungen (*.KXZ)", {"*.kxz", "*.zei"}},
        {"FVG-Dateien  (*.FVG)", {"*.fvg"}},
        {"Alle geeigneten Dateien", {"*.kxz", "*.zei", "*.bak"}}}},
      {"CAD-Dateien (*.DXF,*.DWG)|*.DWG;*.DXF", {{"CAD-Dateien (*.DXF,*.DWG)", {"*.DWG", "*.DXF"}}}},
      // a description without masks is no choice, nor is one with only ";"
      {"Makros (*.mak)|*.mak|Rest", {{"Makros (*.mak)", {"*.mak"}}}},
      {"Leer|;|PDF-Dateien (*.pdf)|*.pdf", {{"PDF-Dateien (*.pdf)", {"*.pdf"}}}},
      {"", {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.filter);
    const auto ist = parseFilter(f.filter);
    ASSERT_EQ(ist.size(), f.erwartet.size());
    for (size_t i = 0; i < ist.size(); ++i) {
      EXPECT_EQ(ist[i].description, f.erwartet[i].description);
      EXPECT_EQ(ist[i].masks, f.erwartet[i].masks);
    }
  }
}

// Cases for the mask match: file name, mask, taken
struct Maskenfall {
  const char* name;
  const char* maske;
  bool passt;
};
const Maskenfall maskenfaelle[] = {
    {"Haus.kxz", "*.kxz", true},      {"HAUS.KXZ", "*.kxz", true},    {"haus.kxz", "*.KXZ", true},
    {"Haus.Kxz", "*.kXZ", true},      {"haus.kxz.bak", "*.kxz", false}, {"haus.kxzz", "*.kxz", false},
    {"hauskxz", "*.kxz", false},      {"README", "*.*", true},        {"README", "*", true},
    {".versteckt", "*.*", true},      {"a.b", "?.b", true},           {"ab.b", "?.b", false},
    {"plan.S15", "*.s15", true},      {"Mauer_01.ksc", "Mauer_??.KSC", true}, {"MASK_Tür.ini", "mask_*.ini", true},
    {"", "*.kxz", false},
};

TEST(Dateifilter, MaskenOhneGrossKleinschreibung) {
  for (const auto& f : maskenfaelle) {
    SCOPED_TRACE(std::string(f.name) + " ~ " + f.maske);
    EXPECT_EQ(maskMatches(f.name, f.maske), f.passt);
  }
  // letters beyond ASCII, and "?" takes one character, not one byte
  EXPECT_TRUE(maskMatches("Türen.dxf", "TÜREN.*"));
  EXPECT_TRUE(maskMatches("Ä.kxz", "?.KXZ"));
  EXPECT_FALSE(maskMatches("Äb.kxz", "?.kxz"));
  // "name.*" also takes the name without extension
  EXPECT_TRUE(maskMatches("plan", "plan.*"));
  EXPECT_FALSE(maskMatches("planung", "plan.*"));
}

TEST(Dateifilter, AuswahlPruefenMitOrdner) {
  const auto filter = parseFilter("Andere Symbole (*.SYM;*.DET)|*.sym;*.sy2;*.det");
  ASSERT_EQ(filter.size(), 1u);
  EXPECT_TRUE(filterMatches("/home/a/Symbole/Tuer.DET", filter[0]));
  EXPECT_TRUE(filterMatches("C:\\Symbole\\Fenster.Sy2", filter[0]));
  EXPECT_FALSE(filterMatches("/home/a/Symbole.det/Tuer.kxs", filter[0]));  // the folder does not count
}

TEST(Dateifilter, NamensfilterDesDialogs) {
  EXPECT_EQ(nameFilters("Zeichnung (*.kxz)|*.kxz|Alle Dateien (*.*)|*.*"),
            (Masken{"Zeichnung (*.kxz) (*.[kK][xX][zZ])", "Alle Dateien (*.*) (*)"}));
  EXPECT_EQ(nameFilters("CAD-Dateien (*.DXF,*.DWG)|*.DWG;*.DXF"),
            (Masken{"CAD-Dateien (*.DXF,*.DWG) (*.[dD][wW][gG] *.[dD][xX][fF])"}));
  EXPECT_EQ(nameFilters("FE-Eingabedatei (*.S15)|*.S15"), (Masken{"FE-Eingabedatei (*.S15) (*.[sS]15)"}));
  // without a description the masks stand in for it
  EXPECT_EQ(nameFilters(" |*.a01"), (Masken{"*.a01 (*.[aA]01)"}));
}

TEST(Dateifilter, QtVerstehtDieMaskenWieWir) {
  // The dialog matches its masks with case; the case-blind masks must take the
  // same names as the Windows match does.
  for (const auto& f : maskenfaelle) {
    if (std::string(f.name).empty()) continue;
    SCOPED_TRACE(std::string(f.name) + " ~ " + f.maske);
    const QRegularExpression re(
        QRegularExpression::wildcardToRegularExpression(QString::fromStdString(caseBlindMask(f.maske))));
    ASSERT_TRUE(re.isValid());
    EXPECT_EQ(re.match(QString::fromStdString(f.name)).hasMatch(), f.passt);
  }
}

TEST(Dateidialog, QtDialogNimmtFilterUndVorgaben) {
  kv::testhilfe::qtAnwendung();
  Tempordner t;
  dateischreiben(t.datei("Haus.KXZ"), "x");
  dateischreiben(t.datei("garage.kxz"), "x");
  dateischreiben(t.datei("Notiz.txt"), "x");

  SaveDialog d;
  d.Title = "Zeichnung speichern";
  d.Filter = "Zeichnung (*.kxz)|*.kxz|Alle Dateien (*.*)|*.*";
  d.FilterIndex = 1;
  d.DefaultExt = "kxz";
  d.FileName = t.str() + "Neu";
  QStringList gezeigt, namensfilter;
  QString titel;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    titel = dlg->windowTitle();
    namensfilter = dlg->nameFilters();
    dlg->selectNameFilter(namensfilter.value(1));
    dlg->selectFile("Plan");
    static_cast<QDialog*>(dlg)->accept();
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(titel, "Zeichnung speichern");
  EXPECT_EQ(namensfilter.size(), 2);
  EXPECT_EQ(d.FileName, t.str() + "Plan.kxz");  // the default extension is added
  EXPECT_EQ(d.Files, (std::vector<std::string>{d.FileName}));
  EXPECT_EQ(d.FilterIndex, 2);

  // cancelled: the fields stay as they were
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) qobject_cast<QDialog*>(w)->reject();
  });
  OpenDialog o;
  o.Filter = d.Filter;
  o.FileName = "bleibt";
  EXPECT_FALSE(o.Execute());
  EXPECT_EQ(o.FileName, "bleibt");
}

// Where the open and save dialogs start: not in the folder the program runs
// in (the checkout or the build folder), but in the folder last used for the
// same kind of file, else in the user's home folder; a folder the caller
// gives stays the start.
TEST(Dateidialog, StartetImZuletztGenutztenOrdnerSonstImHeimordner) {
  kv::testhilfe::qtAnwendung();
  Tempordner t;
  const QByteArray heimvorher = qgetenv("HOME");
  const std::filesystem::path heim = std::filesystem::path(t.str()) / "heim";
  const std::filesystem::path projekte = std::filesystem::path(t.str()) / "projekte";
  std::filesystem::create_directories(heim);
  std::filesystem::create_directories(projekte);
  dateischreiben((projekte / "rahmen.a01").string(), "x");
  qputenv("HOME", QByteArray::fromStdString(heim.string()));
  auto kanonisch = [](const std::filesystem::path& p) { return std::filesystem::canonical(p).string(); };
  // the folder the real dialog shows first; `waehlen` is then chosen, or the dialog cancelled
  auto startordner = [&](FileDialog& d, const std::string& waehlen) {
    std::string start;
    QTimer::singleShot(0, [&] {
      auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dlg) return;
      start = kanonisch(dlg->directory().absolutePath().toStdString());
      if (waehlen.empty()) {
        dlg->reject();
      } else {
        dlg->selectFile(QString::fromStdString(waehlen));
        static_cast<QDialog*>(dlg)->accept();
      }
    });
    d.Execute();
    return start;
  };
  const std::string arbeitsordner = std::filesystem::current_path().string();

  OpenDialog stabwerk;
  stabwerk.Title = "Stabwerk öffnen";
  stabwerk.Filter = "Stabwerke (*.A01)|*.a01";
  stabwerk.InitialDir = arbeitsordner;
  EXPECT_EQ(startordner(stabwerk, (projekte / "rahmen.a01").string()), kanonisch(heim));
  EXPECT_EQ(stabwerk.InitialDir, arbeitsordner);  // the caller's field stays
  EXPECT_EQ(startordner(stabwerk, ""), kanonisch(projekte));  // the folder last used for this kind

  SaveDialog zeichnung;
  zeichnung.Title = "Zeichnung speichern";
  zeichnung.Filter = "Zeichnung (*.kxz)|*.kxz";
  zeichnung.FileName = "Neue Zeichnung.kxz";
  EXPECT_EQ(startordner(zeichnung, ""), kanonisch(heim));  // another kind: home
  zeichnung.InitialDir = projekte.string();
  EXPECT_EQ(startordner(zeichnung, ""), kanonisch(projekte));  // the caller's folder

  qputenv("HOME", heimvorher);
}
