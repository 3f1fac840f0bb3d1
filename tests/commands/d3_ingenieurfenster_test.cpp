// The engineering panel's FE slab and floor-plan buttons open their real
// windows: the plate, outline and walls clicked into the control graphic
// with mouse events at several sheet positions and scales, the window's
// fields, buttons and tables following, the system left on its layer and
// the main window's state given back when the window closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "commands/befehle.h"
#include "commands/ingenieurpanel.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/sichtbarkeit_dienste.h"
#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "structural/fe_dialog.h"
#include "structural/fe_system.h"
#include "structural/grundrissdialog.h"
#include "structural/systemdialog_form.h"
#include "tests/commands/befehlstest.h"
#include "tests/globalsicherung.h"
#include "tests/platform/qtanwendung.h"

namespace d3_ingenieurfenster_test {

using namespace kv;

struct Lage {
  int32_t x, y;     // the sheet's corner
  double massstab;  // 1 : massstab
};

class Ingenieurfenstertest : public testhilfe::Befehlstest, public ::testing::WithParamInterface<Lage> {
 protected:
  void SetUp() override {
    testhilfe::qtAnwendung();
    Befehlstest::SetUp();
    // the modules as the program installs them (other tests leave the panel's
    // hooks empty)
    commands::ingenieurmoduleinstallieren();
    using namespace kv::global;
    for (auto& n : Planteilname) n.clear();
    for (auto& e : Folienname)
      for (auto& n : e) n.clear();
    Planteilname[1] = "Ebene 1";
    Folienname[1][1] = "Unterebene 1";
    Planteilfolie.fill(0);
    Planteilfolie[1] = 1;
    Planteilmassstab.fill(0);
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Blattx = GetParam().x;
    Blatty = GetParam().y;
    Blattbreite = 420;
    Blatthoehe = 297;
    Blattanzahl = 1;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    Massstab = GetParam().massstab;
    Bildursprungx = -123;
    Bildursprungy = 77;
    Zoomfaktor = 3.5;
    // end points only: the clicks lie a few pixels from the outline's edges
    stand_.sichern(Fangendpunkte, Fangmittelpunkte, Fangquadrantenpunkte, Fangschnittlinielinie,
                   Fangschnittliniekreis, Fangschnittkreiskreis, Fangschnittliniepolygon, Fangschnittpolygonpolygon,
                   Fangkanten, Fangradius, Fangenaktiv, Funktionscode, Bezugspunktx, Bezugspunkty, Eingabepunktx,
                   Eingabepunkty);
    Fangendpunkte = 1;
    Fangmittelpunkte = Fangquadrantenpunkte = Fangschnittlinielinie = Fangschnittliniekreis = 0;
    Fangschnittkreiskreis = Fangschnittliniepolygon = Fangschnittpolygonpolygon = Fangkanten = 0;
    Fangradius = 5;
    Fangenaktiv = 1;
    Funktionscode = 100;
    // the view's fixed snap points where a new drawing has them, away from
    // the clicks: the reference point near the sheet's lower left corner,
    // the last entered point at the plane's origin
    Bezugspunktx = Blattx + 20;
    Bezugspunkty = Blatty + Blatthoehe - 20;
    Eingabepunktx = Eingabepunkty = 0;
  }

  void TearDown() override {
    commands::ingenieurdienste() = {};
    Befehlstest::TearDown();
  }

  kv::test::Globalsicherung stand_;

  // Runs the button; `im` drives its window once it is shown, then closes it.
  void mitfenster(const std::string& knopf, const std::function<void(structural::TSystemdialogForm&)>& im) {
    struct Zustand {
      bool gefahren = false, vorbei = false;
      int versuche = 0;
      std::function<void()> fahren;
    };
    auto z = std::make_shared<Zustand>();
    // waits until the window runs modally, then drives it; a window that
    // does not appear within a second ends the waiting (and fails below)
    z->fahren = [z, im] {
      if (z->vorbei) return;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<structural::TSystemdialogForm*>(w);
            f && f->isVisible() && f->testAttribute(Qt::WA_ShowModal)) {
          z->gefahren = true;
          im(*f);
          f->close();
          return;
        }
      if (++z->versuche < 200) {
        QTimer::singleShot(5, [z] {
          if (z->fahren) z->fahren();
        });
        return;
      }
      // never modal: closed undriven, so the run ends
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<structural::TSystemdialogForm*>(w); f && f->isVisible()) f->close();
    };
    QTimer::singleShot(0, [z] {
      if (z->fahren) z->fahren();
    });
    ausfuehren(knopf);
    z->vorbei = true;
    const bool gefahren = z->gefahren;
    z->fahren = nullptr;  // breaks the cycle
    EXPECT_TRUE(gefahren) << knopf;
  }

  template <class W>
  static W* finden(QWidget& f, const char* text) {
    for (W* w : f.findChildren<W*>())
      if (w->text() == QString::fromUtf8(text) && w->isVisible()) return w;
    return nullptr;
  }
  // A number text (either separator) within a pixel of the structure's
  // length that `einheiten` drawing units give at the drawing scale: the
  // window's zoom follows its width, so a click lands on the nearest pixel.
  static bool nahe(const QString& text, double einheiten) {
    bool zahl = false;
    const double wert = QString(text).replace(',', '.').toDouble(&zahl);
    const double pixel = global::Zoomfaktor * GetParam().massstab / 1000;
    return zahl && std::fabs(wert - einheiten * GetParam().massstab / 1000) <= 1.01 * pixel;
  }
  static bool hatfeld(QWidget& f, double einheiten) {
    for (QLineEdit* e : f.findChildren<QLineEdit*>())
      if (e->isVisible() && e->isReadOnly() && nahe(e->text(), einheiten)) return true;
    return false;
  }
  // A left click (or right) at a point in drawing units from the sheet's
  // top-left corner, after a move there.
  static void klick(structural::TSystemdialogForm& f, double x, double y, Qt::MouseButton taste = Qt::LeftButton) {
    using namespace kv::global;
    const QPointF p(std::lround((Blattx + x - Bildursprungx) / Zoomfaktor),
                    std::lround((Blatty + y - Bildursprungy) / Zoomfaktor));
    QWidget* box = f.PaintBox1();
    QMouseEvent bewegen(QEvent::MouseMove, p, box->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &bewegen);
    QMouseEvent druecken(QEvent::MouseButtonPress, p, box->mapToGlobal(p), taste, taste, Qt::NoModifier);
    QApplication::sendEvent(box, &druecken);
  }
};

TEST_P(Ingenieurfenstertest, FEPlatteMitNetzImFenster) {
  mitfenster("SpeedButton106", [](structural::TSystemdialogForm& f) {
    EXPECT_TRUE(core::FEDialog.Visible);
    EXPECT_EQ(global::Funktionscode, 1);
    // The zoom field remembers its value when it gets the focus.
    for (QLineEdit* e : f.findChildren<QLineEdit*>())
      if (e->toolTip() == QString::fromUtf8("Zoom")) {
        for (const auto& [text, erwartet] : {std::pair<const char*, int32_t>{"175", 175}, {"viel", 100}}) {
          e->setText(QString::fromUtf8(text));
          QFocusEvent fokus(QEvent::FocusIn);
          QApplication::sendEvent(e, &fokus);
          EXPECT_EQ(structural::FEDialog().Zoomvorher, erwartet) << text;
        }
        e->setText(QString::fromStdString(structural::FEDialog().Zoomtext));
      }
    EXPECT_EQ(global::Bildursprungx, global::Blattx);
    QPushButton* netz = finden<QPushButton>(f, "Netz generieren");
    ASSERT_NE(netz, nullptr);
    EXPECT_FALSE(netz->isEnabled());
    QToolButton* lager = finden<QToolButton>(f, "Punktlager gelenkig");
    ASSERT_NE(lager, nullptr);
    EXPECT_FALSE(lager->isEnabled());
    finden<QToolButton>(f, "Platte definieren")->click();
    klick(f, 20, 30);
    klick(f, 80, 30);
    klick(f, 80, 70);
    klick(f, 50, 70, Qt::RightButton);
    EXPECT_TRUE(hatfeld(f, 60));
    EXPECT_TRUE(hatfeld(f, 40));
    // the plate is defined once: its button gives way to "System löschen"
    EXPECT_EQ(finden<QToolButton>(f, "Platte definieren"), nullptr);
    EXPECT_NE(finden<QToolButton>(f, "System löschen"), nullptr);
    EXPECT_TRUE(lager->isEnabled());
    lager->click();
    klick(f, 50, 50);
    ASSERT_TRUE(netz->isEnabled());
    QPushButton* datei = finden<QPushButton>(f, "Speichern als FE-Eingabedatei (*.s15)");
    ASSERT_NE(datei, nullptr);
    EXPECT_FALSE(datei->isEnabled());
    netz->click();
    EXPECT_TRUE(datei->isEnabled()) << structural::FEDialog().Netz.fehler;
    // the x division grid shows the generator's rows
    bool zeilen = false;
    for (QTableWidget* t : f.findChildren<QTableWidget*>())
      if (t->isVisible() && t->columnCount() == 6 && t->item(0, 1)) zeilen = true;
    EXPECT_TRUE(zeilen);
  });
  EXPECT_FALSE(core::FEDialog.Visible);
  EXPECT_EQ(global::Funktionscode, 100);
  EXPECT_EQ(global::Bildursprungx, -123);
  EXPECT_EQ(global::aktuellesPlanteil, 1);
  const uint8_t ebene = structural::fesystemebene();
  ASSERT_NE(ebene, 0);
  int32_t platten = 0;
  for (const structural::FEObjekt& o : structural::fesystemobjekte(ebene))
    if (o.folie == structural::FEFolie::Platte) ++platten;
  EXPECT_EQ(platten, 1);
}

TEST_P(Ingenieurfenstertest, GrundrissInBeidenArten) {
  // timber diaphragm: a plate from two corners, then a wall along its lower edge
  mitfenster("SpeedButton108", [](structural::TSystemdialogForm& f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Grundrisseingabe Deckenscheibe-Holz"));
    EXPECT_EQ(global::DSSystemaktiv, 1);
    EXPECT_EQ(finden<QToolButton>(f, "Koordinaten für Gebäudegrundriss eingeben"), nullptr);
    ASSERT_NE(finden<QPushButton>(f, "Speichern als Datei Deckenscheibe Holz (*.h17)"), nullptr);
    QToolButton* scheibe = finden<QToolButton>(f, "Scheibe definieren");
    ASSERT_NE(scheibe, nullptr);
    scheibe->click();
    klick(f, 10, 20);
    klick(f, 110, 70);
    EXPECT_TRUE(hatfeld(f, 100));
    EXPECT_TRUE(hatfeld(f, 50));
    EXPECT_FALSE(scheibe->isEnabled());
    QToolButton* waende = finden<QToolButton>(f, "Wände definieren");
    ASSERT_NE(waende, nullptr);
    ASSERT_TRUE(waende->isEnabled());
    waende->click();
    klick(f, 10, 70);
    klick(f, 110, 70);
    QTableWidget* tabelle = nullptr;
    for (QTableWidget* t : f.findChildren<QTableWidget*>())
      if (t->isVisible()) tabelle = t;
    ASSERT_NE(tabelle, nullptr);
    ASSERT_NE(tabelle->item(0, 3), nullptr);
    EXPECT_TRUE(nahe(tabelle->item(0, 3)->text(), 100)) << tabelle->item(0, 3)->text().toStdString();
    EXPECT_EQ(tabelle->item(0, 2)->text().toStdString(), "0");
  });
  EXPECT_EQ(global::DSSystemaktiv, 0);
  EXPECT_NE(structural::Systemrahmen::ebenesuchen("DS-System"), 0);

  // horizontal loads: the same window with the outline's buttons
  mitfenster("SpeedButton107", [](structural::TSystemdialogForm& f) {
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Grundrisseingabe H-Last-Programm"));
    EXPECT_EQ(global::HLSystemaktiv, 1);
    EXPECT_EQ(finden<QToolButton>(f, "Scheibe definieren"), nullptr);
    QToolButton* umriss = finden<QToolButton>(f, "Koordinaten für Gebäudegrundriss eingeben");
    ASSERT_NE(umriss, nullptr);
    umriss->click();
    klick(f, 0, 0);
    klick(f, 100, 0);
    klick(f, 100, 50);
    klick(f, 0, 50, Qt::RightButton);
    EXPECT_TRUE(hatfeld(f, 100));
    EXPECT_TRUE(hatfeld(f, 50));
    EXPECT_EQ(structural::GEDialog().Umrisszeilen, 4);
    ASSERT_NE(finden<QPushButton>(f, "Speichern als Datei H-Lastverteilung (*.a03)"), nullptr);
  });
  EXPECT_EQ(global::HLSystemaktiv, 0);
  EXPECT_NE(structural::Systemrahmen::ebenesuchen("HL-System"), 0);
}

// The point entered last in the main view, which the snap search offers,
// keeps its place in the drawing under the window's own zoom: held as world
// coordinate / zoom, it would otherwise show up where nothing is and pull a
// click next to it. The main view gets it back as it was.
TEST_P(Ingenieurfenstertest, TheMainViewsEnteredPointKeepsItsPlaceInTheWindow) {
  const auto originalgroesse = [](structural::TSystemdialogForm& f) {
    for (QToolButton* k : f.findChildren<QToolButton*>())
      if (k->toolTip() == QString::fromUtf8("Originalgröße") || k->text() == QString::fromUtf8("Originalgröße")) {
        k->click();
        return;
      }
    ADD_FAILURE() << "no button Originalgröße";
  };
  // the window's zoom at its original size, from a first opening
  double fensterzoom = 0;
  mitfenster("SpeedButton107", [&](structural::TSystemdialogForm& f) {
    originalgroesse(f);
    fensterzoom = global::Zoomfaktor;
  });
  ASSERT_GT(fensterzoom, 0);
  ASSERT_NE(fensterzoom, global::Zoomfaktor);
  // A point entered in the main view whose value, read at the window's zoom,
  // would lie three pixels right of and below the outline's last corner.
  using namespace kv::global;
  const double ex = Blattx / fensterzoom + 3, ey = Blatty / fensterzoom + std::lround(50 / fensterzoom) + 3;
  Eingabepunktx = ex;
  Eingabepunkty = ey;
  mitfenster("SpeedButton107", [&](structural::TSystemdialogForm& f) {
    originalgroesse(f);
    finden<QToolButton>(f, "Koordinaten für Gebäudegrundriss eingeben")->click();
    klick(f, 0, 0);
    klick(f, 100, 0);
    klick(f, 100, 50);
    klick(f, 0, 50, Qt::RightButton);
    EXPECT_EQ(structural::GEDialog().Umrisszeilen, 4);
    EXPECT_TRUE(hatfeld(f, 100)) << "the outline's width, its last corner where it was clicked";
    EXPECT_TRUE(hatfeld(f, 50)) << "its height";
  });
  EXPECT_EQ(Eingabepunktx, ex);
  EXPECT_EQ(Eingabepunkty, ey);
}

INSTANTIATE_TEST_SUITE_P(Blattlagen, Ingenieurfenstertest,
                         ::testing::Values(Lage{0, 0, 100}, Lage{-300, 150, 50}, Lage{1000, -500, 200}));

}  // namespace d3_ingenieurfenster_test
