// The windows of the layer manager, the views manager, the sub-layer dialogs
// and the drawing options hand the user's clicks to their logic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/ansichten.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "layers/drawing/zeichnungsoptionen.h"
#include "layers/drawing/zeichnungsoptionen_form.h"
#include "layers/ebenenmanager_form.h"
#include "layers/unterebenendialoge_form.h"
#include "layers/views/ansichtsmanager_form.h"
#include "layers/views/ansichtsplaetze.h"
#include "globalsicherung.h"
#include "ordnertest.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "zahlfeldtippen.h"

using namespace kv;
using namespace kv::global;

namespace {

using testhilfe::Modalbeobachter;

template <class T = QAbstractButton>
T* knopfodertipp(QWidget* w, const char* text) {
  for (T* k : w->findChildren<T*>())
    if (k->text() == QString::fromUtf8(text) || k->toolTip() == QString::fromUtf8(text)) return k;
  ADD_FAILURE() << text;
  return nullptr;
}

class Ebenenfenster : public testhilfe::Ordnertest {
 protected:
  // An A4 landscape sheet at 1:100 in millimetres, as the drawing options
  // find it.
  static void a4querinmillimetern() {
    Blattbreite = 297;
    Blatthoehe = 210;
    Massstab = 100;
    Masseinheit = 1;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Blattoptionenmodus = 0;
    Zeichnungsbreite = Zeichnungshoehe = 10000;
  }
  Ebenenfenster() : Ordnertest("kv_ebenenfenster") {
    stand_.sichern(Blattbreite, Blatthoehe, Massstab, Masseinheit, Einheitenfaktor, Einheitentext,
                   Blattoptionenmodus, Zeichnungsbreite, Zeichnungshoehe, core::Folienpraefix, Planteilname,
                   Folienname, Planteileingeklappt, core::Ansichten, core::Ansichtsnamen, aktuellesPlanteil,
                   aktuelleFolie);
  }
  test::Globalsicherung stand_;  // what the tests and the windows set
  void SetUp() override {
    Ordnertest::SetUp();
    testhilfe::qtAnwendung();
    leeren();
    core::Folienpraefix = "Unterebene ";
    Planteilname[1] = "Grundriss";
    Folienname[1][1] = "Wände";
    Folienname[1][2] = "Möbel";
    Planteilname[2] = "Dach";
    Folienname[2][1] = "Sparren";
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
  }
  void TearDown() override {
    leeren();
    Ordnertest::TearDown();
  }
  static void leeren() {
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      for (auto& n : Folienname[l]) n.clear();
    }
    Planteileingeklappt.fill(0);
    for (auto& a : core::Ansichten) a.clear();
    for (auto& n : core::Ansichtsnamen) n.clear();
  }
};

TEST_F(Ebenenfenster, NewSubLayerWindowCreatesTheTypedName) {
  layers::Tfolieneu logik;
  logik.Edit1 = "Unterebene 3";
  layers::TfolieneuForm form(logik);
  Modalbeobachter b([](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Neue Unterebene erstellen");
    auto* name = w->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Unterebene 3");
    name->setText(QString::fromUtf8("Türen"));
    knopfodertipp<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Folienname[1][3], "Türen");
  EXPECT_EQ(aktuelleFolie, 3);
}

TEST_F(Ebenenfenster, DrawingOptionsWindowSetsFormatAndCancelRestores) {
  a4querinmillimetern();
  layers::TProjektoptionen logik;
  layers::TProjektoptionenForm form(logik);
  Modalbeobachter b([](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Zeichnungsoptionen");
    EXPECT_TRUE(knopfodertipp<QRadioButton>(w, "A4 Querformat")->isChecked());
    knopfodertipp(w, "A3 Querformat")->click();
    knopfodertipp(w, "Maßstab 1:100")->click();
    knopfodertipp<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Blattbreite, 420);
  EXPECT_EQ(Blatthoehe, 297);

  layers::TProjektoptionen zweite;
  layers::TProjektoptionenForm abbruch(zweite);
  Modalbeobachter c([](QWidget* w) {
    knopfodertipp(w, "Feet")->click();
    knopfodertipp(w, "A5 Hochformat")->click();
    knopfodertipp<QPushButton>(w, "A&bbrechen")->click();
  });
  EXPECT_FALSE(abbruch.zeigen());
  EXPECT_EQ(Masseinheit, 1);
  EXPECT_EQ(Blattbreite, 420);
}

// The sheet size and the scale typed as a user types them, on a system whose
// decimal separator is the point and on one of the comma (Qt's locale the C
// one): "12,5" and "12.5" give the same scale, the sizes show the decimal
// comma in the unit chosen.
TEST_F(Ebenenfenster, DrawingOptionsFieldsReadCommaAndPointAlikeAndShowTheComma) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  const struct {
    const char* massstab;
    const char* hoehe;
  } faelle[] = {{"12,5", "14,8"}, {"12.5", "14.8"}};
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.massstab) + " mit " + trenner);
      a4querinmillimetern();
      layers::TProjektoptionen logik;
      layers::TProjektoptionenForm form(logik);
      std::string breite, massstab, hoehe;
      Modalbeobachter b([&](QWidget* w) {
        knopfodertipp(w, "cm")->click();
        knopfodertipp(w, "beliebiges Format")->click();
        knopfodertipp(w, "beliebiger Maßstab")->click();
        breite = w->findChild<QLineEdit*>("Breite")->text().toStdString();
        test::zeiletippen(w->findChild<QLineEdit*>("Massstab"), f.massstab);
        test::zeiletippen(w->findChild<QLineEdit*>("Hoehe"), f.hoehe);
        massstab = w->findChild<QLineEdit*>("Massstab")->text().toStdString();
        hoehe = w->findChild<QLineEdit*>("Hoehe")->text().toStdString();
        knopfodertipp<QPushButton>(w, "&OK")->click();
      });
      EXPECT_TRUE(form.zeigen());
      b.beenden();
      EXPECT_EQ(breite, "29,7");
      EXPECT_EQ(massstab, "12,5");
      EXPECT_EQ(hoehe, "14,8");
      EXPECT_DOUBLE_EQ(Massstab, 12.5);
      EXPECT_EQ(Blatthoehe, 148);
    }
  }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

TEST_F(Ebenenfenster, LayerManagerWindowPassesGridClicks) {
  layers::TEbenenmanager logik;
  logik.Registrydatei = (ordner_ / "registry.ini").string();
  layers::TEbenenmanagerForm form(logik);
  form.zeigen();
  auto* gitter = form.findChild<QTableWidget*>();
  ASSERT_NE(gitter, nullptr);
  EXPECT_EQ(gitter->rowCount(), 1 + 1 + 2 + 1);  // header, Grundriss with 2 sub-layers, Dach
  emit gitter->cellClicked(1, 2);                // collapse "Grundriss"
  EXPECT_EQ(Planteileingeklappt[1], 1);
  EXPECT_EQ(gitter->rowCount(), 3);
  bool zu = false;
  form.geschlossen = [&] { zu = true; };
  form.close();
  EXPECT_TRUE(zu);
}

// Every character a button shows is one its font has: a missing one shows
// as an empty box where the picture belongs.
void knoepfelesbar(QWidget* w) {
  int knoepfe = 0;
  for (QToolButton* k : w->findChildren<QToolButton*>()) {
    if (k->text().isEmpty()) continue;
    ++knoepfe;
    const QFontMetrics m(k->font());
    for (const uint c : k->text().toUcs4())
      EXPECT_TRUE(m.inFontUcs4(c)) << k->toolTip().toStdString() << ": U+" << std::hex << c;
  }
  EXPECT_GE(knoepfe, 8);
}

// The layer manager shows the names of the layers and sub-layers in a column
// wide enough for them, at the width it opens with and after a resize.
TEST_F(Ebenenfenster, LayerManagerShowsTheNameColumn) {
  a4querinmillimetern();  // a drawing always has a scale; the toolbar shows it
  layers::TEbenenmanager logik;
  logik.Registrydatei = (ordner_ / "registry.ini").string();
  layers::TEbenenmanagerForm form(logik);
  form.zeigen();
  QApplication::processEvents();
  auto* gitter = form.findChild<QTableWidget*>();
  ASSERT_NE(gitter, nullptr);
  knoepfelesbar(&form);
  for (int breite : {0, 380, 450, 700}) {
    SCOPED_TRACE(breite);
    if (breite) form.resize(breite, form.height());
    QApplication::processEvents();
    int namensspalte = -1;
    for (int s = 0; s < gitter->columnCount(); ++s)
      if (logik.Zellen.size() > 2 && logik.Zellen[1][size_t(s)] == "Grundriss") namensspalte = s;
    ASSERT_GE(namensspalte, 0);
    EXPECT_FALSE(gitter->isColumnHidden(namensspalte));
    EXPECT_GE(gitter->columnWidth(namensspalte), gitter->fontMetrics().horizontalAdvance("Grundriss"));
    // the columns stay within the grid
    int summe = 0;
    for (int s = 0; s < gitter->columnCount(); ++s)
      if (!gitter->isColumnHidden(s)) summe += gitter->columnWidth(s);
    EXPECT_LE(summe, gitter->viewport()->width() + 1);
  }
  form.close();
}

// The drawing's scale, chosen in the drawing options, shows in the layer
// manager's bar, and a short label leaves the window narrower: at every
// scale the columns as the grid shows them (it widens the narrow ones) fit
// the grid, and the names keep their room, at the width the window opens
// with and after a resize.
TEST_F(Ebenenfenster, LayerManagerColumnsFitTheGridAtEveryScale) {
  struct Fall {
    const char* knopf;
    const char* getippt;  // typed for "beliebiger Maßstab"
  };
  std::vector<Fall> faelle;
  for (const auto& k : layers::Zeichnungsmassstaebe)
    if (k.wert > 0) faelle.push_back({k.caption, nullptr});
  faelle.push_back({"beliebiger Maßstab", "2,5"});
  int nummer = 0;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.knopf) + (fall.getippt ? std::string(" ") + fall.getippt : ""));
    a4querinmillimetern();
    layers::TProjektoptionen optionen;
    layers::TProjektoptionenForm optionsfenster(optionen);
    Modalbeobachter b([&](QWidget* w) {
      knopfodertipp(w, fall.knopf)->click();
      if (fall.getippt) test::zeiletippen(w->findChild<QLineEdit*>("Massstab"), fall.getippt);
      knopfodertipp<QPushButton>(w, "&OK")->click();
    });
    ASSERT_TRUE(optionsfenster.zeigen());
    b.beenden();

    // a window opened for the first time, at its own width
    layers::TEbenenmanager logik;
    logik.Registrydatei = (ordner_ / ("registry" + std::to_string(++nummer) + ".ini")).string();
    layers::TEbenenmanagerForm form(logik);
    form.zeigen();
    QApplication::processEvents();
    EXPECT_EQ(logik.Label3, "M 1:" + core::zahlallgemein(Massstab));
    auto* gitter = form.findChild<QTableWidget*>();
    ASSERT_NE(gitter, nullptr);
    for (int breite : {0, 380, 450, 560, 700}) {
      SCOPED_TRACE(breite);
      if (breite) form.resize(breite, form.height());
      QApplication::processEvents();
      int summe = 0;
      for (int s = 0; s < gitter->columnCount(); ++s)
        if (!gitter->isColumnHidden(s)) {
          summe += gitter->columnWidth(s);
          EXPECT_GE(gitter->columnWidth(s), logik.Spaltenbreiten[size_t(s)]) << "column " << s;
        }
      EXPECT_LE(summe, gitter->viewport()->width());
      EXPECT_FALSE(gitter->isColumnHidden(5));
      EXPECT_GE(gitter->columnWidth(5), gitter->fontMetrics().horizontalAdvance("Grundriss"));
    }
    form.close();
  }
}

// The buttons of the layer manager's bar that are shown: where one covers
// another or reaches past the window, a text naming them.
std::string knoepfeueberdeckt(QWidget& form) {
  std::vector<QAbstractButton*> knoepfe;
  for (QAbstractButton* k : form.findChildren<QAbstractButton*>())
    if (k->isVisibleTo(&form) && k->parentWidget() == &form) knoepfe.push_back(k);
  auto name = [](QAbstractButton* k) { return (k->text().isEmpty() ? k->toolTip() : k->text()).toStdString(); };
  for (size_t i = 0; i < knoepfe.size(); ++i) {
    const QRect a = knoepfe[i]->geometry();
    if (!form.rect().contains(a)) return name(knoepfe[i]) + " reicht über das Fenster";
    for (size_t j = i + 1; j < knoepfe.size(); ++j)
      if (a.intersects(knoepfe[j]->geometry())) return name(knoepfe[j]) + " überdeckt " + name(knoepfe[i]);
  }
  return knoepfe.size() >= 8 ? "" : "nur " + std::to_string(knoepfe.size()) + " Knöpfe";
}

// The layer manager keeps any width the user gives it from its least up, in
// either mode; at its least no button covers another, and the width it
// opens with at a first start is not below it. A window made anew from the
// stored values (as at the next start) comes back at the width it had.
TEST_F(Ebenenfenster, LayerManagerKeepsEveryWidthFromItsLeast) {
  a4querinmillimetern();
  const std::string registry = (ordner_ / "registry.ini").string();
  int kleinst = 0;
  {
    layers::TEbenenmanager logik;
    logik.Registrydatei = registry;
    layers::TEbenenmanagerForm form(logik);
    form.zeigen();
    QApplication::processEvents();
    auto* modus = knopfodertipp<QPushButton>(&form, "<");
    ASSERT_NE(modus, nullptr);
    const QFont schrift = form.font();
    // in the desktop's font, then in a larger one; normal and reduced mode
    for (const char* wie : {"normal", "reduziert", "wieder normal", "größere Schrift, normal", "größere Schrift, reduziert"}) {
      SCOPED_TRACE(wie);
      const std::string w = wie;
      if (w == "größere Schrift, normal") {
        QFont f = schrift;
        f.setPointSizeF(schrift.pointSizeF() + 3);
        form.setFont(f);
      }
      if (w != "normal" && w != "größere Schrift, normal") {
        modus->click();
        QApplication::processEvents();
      }
      // asked for less, the window takes its least width
      form.resize(100, form.height());
      QApplication::processEvents();
      const int least = form.width();
      if (w == "normal") kleinst = least;
      EXPECT_EQ(knoepfeueberdeckt(form), "") << "at the least width " << least;
      if (w == "normal") EXPECT_LE(least, 450) << "the first start's width is below the least";
      for (int breite : {least, least + 1, 450, 500, 556, 600, 617, 664, 700, 710, 790}) {
        SCOPED_TRACE(breite);
        if (breite < least) continue;
        form.resize(breite, form.height());
        QApplication::processEvents();
        EXPECT_EQ(form.width(), breite);
        EXPECT_EQ(knoepfeueberdeckt(form), "");
      }
    }
    form.setFont(schrift);
    if (modus->text() == ">") modus->click();  // stored in normal mode
    QApplication::processEvents();
    form.close();
  }
  for (int breite : {kleinst, 500, 600, 700}) {
    SCOPED_TRACE(breite);
    {
      layers::TEbenenmanager logik;
      logik.Registrydatei = registry;
      layers::TEbenenmanagerForm form(logik);
      form.zeigen();
      QApplication::processEvents();
      form.resize(breite, form.height());
      QApplication::processEvents();
      form.close();
    }
    layers::TEbenenmanager logik;
    logik.Registrydatei = registry;
    layers::TEbenenmanagerForm form(logik);
    form.zeigen();
    QApplication::processEvents();
    EXPECT_EQ(form.width(), breite) << "stored and read back";
    EXPECT_EQ(knoepfeueberdeckt(form), "");
    form.close();
  }
}

// The views manager fits on the screen; its 60 rows scroll, the last one
// can be reached.
TEST_F(Ebenenfenster, ViewsManagerFitsOnTheScreen) {
  layers::TProjektmanager logik;
  logik.Registrydatei = (ordner_ / "registry.ini").string();
  layers::TProjektmanagerForm form(logik);
  form.zeigen();
  QApplication::processEvents();
  const QRect frei = form.screen()->availableGeometry();
  EXPECT_LE(form.frameGeometry().height(), frei.height());
  EXPECT_TRUE(frei.contains(form.geometry().bottomLeft()));
  knoepfelesbar(&form);
  auto* liste = form.findChild<QScrollArea*>("Ansichtsliste");
  ASSERT_NE(liste, nullptr);
  const auto felder = liste->findChildren<QLineEdit*>();
  ASSERT_EQ(felder.size(), 60);
  liste->ensureWidgetVisible(felder.back());
  QApplication::processEvents();
  const QRect sichtbar(liste->viewport()->mapToGlobal(QPoint(0, 0)), liste->viewport()->size());
  EXPECT_TRUE(sichtbar.contains(felder.back()->mapToGlobal(felder.back()->rect().center())));
  form.close();
}

TEST_F(Ebenenfenster, ViewsManagerWindowDefinesTheSelectedRow) {
  layers::TProjektmanager logik;
  logik.Registrydatei = (ordner_ / "registry.ini").string();
  layers::TProjektmanagerForm form(logik);
  form.zeigen();
  Zoomfaktor = 2;
  knopfodertipp(&form, "3")->click();
  knopfodertipp(&form, "Ansicht definieren")->click();
  EXPECT_EQ(core::Ansichtsnamen[3], "Ansicht 3");
  EXPECT_EQ(layers::ansichtszoom(3), 2);
  form.close();
}

}  // namespace
