// The window of the tributary-area module shown offscreen: the system drawn
// with mouse events into its control graphic at several sheets, scales,
// zooms and display units, the tables and their buttons following, the
// head boxes over the wall table, the calculation from its button with the
// preview, "System löschen", and the dialog's commands of the tool panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "lesystemtest.h"
#include "files/export.h"
#include "macro/maschine.h"
#include "tests/dateiwahl.h"
#include "tests/eigenerprozess.h"
#include "platform/drucker.h"
#include "platform/messagebox.h"
#include "platform/paintbox.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "structural/projektdaten.h"
#include "tributary/bericht.h"
#include "tributary/berichtsdruck_form.h"
#include "tributary/ledateien.h"
#include "tributary/ledialog.h"
#include "tributary/ledialog_form.h"
#include "tributary/tabellen.h"
#include "core/zahlformat.h"
#include "zahlfeldtippen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

struct Sicht {
  int32_t blattx, blatty;  // the sheet's corner (world mm)
  double massstab;         // drawing scale
  int zoomschritte;        // "Vergrößern" (> 0) or "Verkleinern" (< 0) clicks after opening
  double einheitenfaktor;  // the display unit before the dialog opens
  const char* einheitentext;
  uint8_t masseinheit;
};

const Sicht Sichten[] = {{1000, 500, 100, 0, 1.0, "mm", 0},
                         {-2500, 3200, 50, 2, 0.1, "cm", 2},
                         {40, -700, 200, -1, 1.0, "mm", 0}};

class LEFormtest : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::qtAnwendung();
    test::lesystemleeren();
    leformeninstallieren();
    Fangendpunkte = Fangmittelpunkte = Fangquadrantenpunkte = Fangschnittlinielinie = Fangschnittliniekreis = 0;
    Fangschnittkreiskreis = Fangschnittliniepolygon = Fangschnittpolygonpolygon = Fangkanten = 0;
    Rasteraktiv = 0;
    Fangradius = 5;
  }
  void TearDown() override { eingabedienste() = {}; }

  void sicht(const Sicht& s) {
    Blattx = s.blattx;
    Blatty = s.blatty;
    Blattbreite = 420;
    Blatthoehe = 297;
    Blattanzahl = 1;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    Massstab = s.massstab;
    Bezugspunktx = Blattx + 20;
    Bezugspunkty = Blatty + 200;
    Bildursprungx = -123;
    Bildursprungy = 77;
    Einheitenfaktor = s.einheitenfaktor;
    Einheitentext = s.einheitentext;
    Masseinheit = s.masseinheit;
  }

  template <class W>
  static W* finden(QWidget& f, const QString& text) {
    for (W* w : f.findChildren<W*>())
      if (w->text() == text) return w;
    return nullptr;
  }
  static QToolButton* knopf(QWidget& f, const char* text) {
    QToolButton* k = finden<QToolButton>(f, QString::fromUtf8(text));
    EXPECT_NE(k, nullptr) << text;
    return k;
  }
  static void maus(QWidget* ziel, QEvent::Type art, QPoint p, Qt::MouseButton taste) {
    QMouseEvent e(art, QPointF(p), ziel->mapToGlobal(QPointF(p)), taste, art == QEvent::MouseMove ? Qt::NoButton : taste,
                  Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
  }
  // The pixel of a world point at the graphic's present zoom.
  static QPoint pixel(double wx, double wy) {
    return {int(std::lround((wx - Bildursprungx) / Zoomfaktor)), int(std::lround((wy - Bildursprungy) / Zoomfaktor))};
  }
  static void klick(TLEDialog& f, double wx, double wy, Qt::MouseButton taste = Qt::LeftButton) {
    const QPoint p = pixel(wx, wy);
    maus(f.PaintBox1(), QEvent::MouseMove, p, Qt::NoButton);
    maus(f.PaintBox1(), QEvent::MouseButtonPress, p, taste);
  }
  // A coordinate text of the tables back to world units (cm of the structure).
  // a cell's number as shown, with the decimal comma
  static double zahl(const QString& t) { return QString(t).replace(u',', u'.').toDouble(); }
  static double weltx(const QString& t) { return zahl(t) / (0.1 * Massstab) + Bezugspunktx; }
  static double welty(const QString& t) { return -zahl(t) / (0.1 * Massstab) + Bezugspunkty; }

  // A slab on a strong and a weak column, drawn in view `s`, with the report
  // variables as a fresh macro run leaves them; `ordner` is the program folder.
  void berichtsystem(const Sicht& s, const std::string& ordner) {
    test::lesystemleeren();
    leformeninstallieren();
    sicht(s);
    Programmpfad = ordner + "/";
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    macro::frischerlauf();
    for (const char* n : {"qs_seitenkopf", "qs_ppinkopf", "qs_grafikdruck", "qs_fett1", "qs_fett2", "qs_kursiv1",
                          "qs_kursiv2", "qs_unterstrichen1", "qs_unterstrichen2", "qs_fusszeile"})
      macro::variablesetzen(n, "0");
    macro::variablesetzen("qs_schriftgroesse1", "10");
    macro::variablesetzen("qs_schriftgroesse2", "10");
    // the view switches as the main window sets them up
    Linienanzeige = Textanzeige = Flaechenanzeige = Polygonanzeige = 1;
    deckeanlegen({{Blattx + 20.0, Blatty + 20.0}, {Blattx + 140.0, Blatty + 20.0}, {Blattx + 140.0, Blatty + 90.0},
                  {Blattx + 20.0, Blatty + 90.0}});
    stuetzeanlegen(Blattx + 50.0, Blatty + 55.0, Lasteinzugsart::stark);
    stuetzeanlegen(Blattx + 110.0, Blatty + 55.0, Lasteinzugsart::schwach);
  }
  // The module's window shown and its calculation started from the button.
  static void berechnen(TLEDialog& form) {
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    finden<QPushButton>(form, QStringLiteral("Berechnung starten"))->click();
  }

  platform::MessageBoxRecorder meldungen;
};

// The loads and the wall angle typed with either separator,
// on a system of either decimal separator (Qt's locale the C one), ended
// with Tab or with Return (the field keeps the focus): the calculation reads
// the same value, the field shows it with the decimal comma.
TEST_F(LEFormtest, ZahlfelderLesenKommaUndPunktGleich) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  const struct {
    const char* feld;
    const char *komma, *punkt;
    std::function<double()> gelesen;
    double wert;
    const char* gezeigt;  // with the comma as the user's separator
  } faelle[] = {
      {"Edit4", "1,5", "1.5", [] { return LELastg(); }, 1.5, "1,5"},
      {"Edit6", "2,75", "2.75", [] { return LELastq(); }, 2.75, "2,75"},
      {"Edit2", "47,6", "47.6", [] { return lezustand().LEWandwinkel; }, 47.6, "48"},
  };
  for (const char trenner : {',', '.'}) {
    for (const auto& f : faelle) {
      for (const char* getippt : {f.komma, f.punkt})
      for (const Qt::Key ende : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(std::string(f.feld) + ": " + getippt + " mit " + trenner +
                     (ende == Qt::Key_Return ? ", Return" : ", Tab"));
        test::lesystemleeren();
        leformeninstallieren();
        core::setzedezimaltrennzeichen(trenner);  // the user's system
        TLEDialog form(LEDialoglogik());
        form.resize(1400, 900);
        form.show();
        QApplication::processEvents();
        auto* zeile = form.findChild<QLineEdit*>(QString::fromUtf8(f.feld));
        ASSERT_NE(zeile, nullptr);
        test::zeiletippen(zeile, getippt, ende);
        EXPECT_DOUBLE_EQ(f.gelesen(), f.wert);
        EXPECT_EQ(zeile->text().toStdString(), f.gezeigt);
        form.close();
      }
    }
  }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

TEST_F(LEFormtest, SystemMitDerMausBeiVerschiedenenAnsichten) {
  for (const Sicht& s : Sichten) {
    SCOPED_TRACE(s.massstab);
    test::lesystemleeren();
    leformeninstallieren();
    sicht(s);
    const double x0 = Blattx + 20, y0 = Blatty + 20, x1 = Blattx + 120, y1 = Blatty + 80;
    {
      TLEDialog form(LEDialoglogik());
      form.resize(1400, 900);
      form.show();
      QApplication::processEvents();
      ASSERT_GT(Zoomfaktor, 0);
      EXPECT_EQ(Bildursprungx, Blattx);
      EXPECT_EQ(Einheitentext, "m");
      for (int i = 0; i < std::abs(s.zoomschritte); ++i) knopf(form, s.zoomschritte > 0 ? "Vergrößern" : "Verkleinern")->click();
      const double tol = Zoomfaktor;  // a click lands on a whole pixel
      // without a slab only "Decke definieren" can be used
      EXPECT_FALSE(knopf(form, "Stütze mit starkem Lasteinzug")->isEnabled());
      knopf(form, "Decke definieren")->click();
      EXPECT_TRUE(knopf(form, "Decke definieren")->isChecked());
      for (auto p : {std::array<double, 2>{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) klick(form, p[0], p[1]);
      klick(form, Blattx + 300, Blatty + 250, Qt::RightButton);
      auto* ptabelle = form.findChild<QTableWidget*>(QStringLiteral("Ptabelle"));
      ASSERT_NE(ptabelle, nullptr);
      ASSERT_EQ(ptabelle->rowCount(), 5);  // closed: the first corner again
      EXPECT_NEAR(weltx(ptabelle->item(2, 1)->text()), x1, tol + 0.1);
      EXPECT_NEAR(welty(ptabelle->item(2, 2)->text()), y1, tol + 0.1);
      const double m2 = (x1 - x0) * (y1 - y0) * test::quadratmeter(s.massstab);
      EXPECT_NEAR(lezustand().LEDeckenflaeche, m2, m2 * 0.05);
      EXPECT_FALSE(knopf(form, "Decke definieren")->isEnabled());
      EXPECT_TRUE(knopf(form, "System löschen")->isVisible());

      // a column inside, one outside (ignored)
      knopf(form, "Stütze mit starkem Lasteinzug")->click();
      klick(form, x0 + 30, y0 + 30);
      klick(form, x1 + 40, y0 + 30);
      auto* stabelle = form.findChild<QTableWidget*>(QStringLiteral("stabelle"));
      ASSERT_EQ(stabelle->rowCount(), 1);
      EXPECT_NEAR(weltx(stabelle->item(0, 1)->text()), x0 + 30, tol + 0.1);
      EXPECT_NEAR(welty(stabelle->item(0, 2)->text()), y0 + 30, tol + 0.1);
      EXPECT_EQ(stabelle->item(0, 3)->text(), QStringLiteral("60"));
      EXPECT_TRUE(finden<QRadioButton>(form, QString::fromUtf8("Stützen"))->isChecked());

      // a weak wall: its second click outside the slab is ignored, the next one inside completes it
      knopf(form, "Wand mit schwachem Lasteinzug")->click();
      klick(form, x0 + 10, y0 + 10);
      klick(form, x0 + 10, y1 + 30);
      klick(form, x0 + 10, y1 - 10);
      auto* wtabelle = form.findChild<QTableWidget*>(QStringLiteral("wtabelle"));
      ASSERT_EQ(wtabelle->rowCount(), 1);
      EXPECT_NEAR(welty(wtabelle->item(0, 4)->text()), y1 - 10, tol + 0.1);
      EXPECT_EQ(wtabelle->item(0, 5)->text(), QStringLiteral("45"));
      // the end-head box over the cell "E"
      QTableWidgetItem* e = wtabelle->item(0, 7);
      ASSERT_TRUE(e->flags() & Qt::ItemIsUserCheckable);
      EXPECT_EQ(e->checkState(), Qt::Unchecked);
      e->setCheckState(Qt::Checked);
      const auto waende = systemeintraege(LELagername, core::artLinie);
      ASSERT_EQ(waende.size(), 1u);
      double a, b, c, d;
      core::holelinie(waende[0], a, b, c, d);
      EXPECT_EQ(Objektattribut1, 0);
      EXPECT_EQ(Objektattribut2, 31);
      EXPECT_EQ(letabellen().wtabelle.zeilen[1][7], "1");
      // rebuilt from the drawing while open (as after opening a file): the tables stay, and
      // closing still gives back the window's unit and view
      ASSERT_TRUE(ledateidienste().dialogneuaufbauen);
      ledateidienste().dialogneuaufbauen();
      EXPECT_EQ(wtabelle->rowCount(), 1);
      EXPECT_EQ(wtabelle->item(0, 7)->checkState(), Qt::Checked);
      form.close();
    }
    // the display unit and the view are given back
    EXPECT_EQ(Einheitentext, s.einheitentext);
    EXPECT_DOUBLE_EQ(Einheitenfaktor, s.einheitenfaktor);
    EXPECT_EQ(Masseinheit, s.masseinheit);
    EXPECT_EQ(Bildursprungx, -123);
    EXPECT_EQ(Bildursprungy, 77);
  }
}

TEST_F(LEFormtest, ZoomenWaehrendDerEingabeHaeltDiePunkte) {
  for (int schritte : {2, -1}) {
    test::lesystemleeren();
    leformeninstallieren();
    sicht(Sichten[1]);
    TLEDialog form(LEDialoglogik());
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    const std::array<std::array<double, 2>, 4> ecken = {
        {{Blattx + 30.0, Blatty + 40.0}, {Blattx + 150.0, Blatty + 40.0}, {Blattx + 150.0, Blatty + 110.0}, {Blattx + 30.0, Blatty + 110.0}}};
    const double vorher = Zoomfaktor;
    knopf(form, "Decke definieren")->click();
    klick(form, ecken[0][0], ecken[0][1]);
    klick(form, ecken[1][0], ecken[1][1]);
    for (int i = 0; i < std::abs(schritte); ++i) knopf(form, schritte > 0 ? "Vergrößern" : "Verkleinern")->click();
    ASSERT_NE(Zoomfaktor, vorher);
    klick(form, ecken[2][0], ecken[2][1]);
    klick(form, ecken[3][0], ecken[3][1]);
    klick(form, ecken[3][0], ecken[3][1]);  // the same point twice is taken once
    klick(form, 1, 1, Qt::RightButton);
    const auto platten = systemeintraege(LEPlattename, core::artPolygon);
    ASSERT_EQ(platten.size(), 1u);
    ASSERT_EQ(core::holepolygonpunkte(platten[0]), 5);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(core::Punktx[k + 1], ecken[size_t(k)][0], std::max(vorher, Zoomfaktor)) << k;
      EXPECT_NEAR(core::Punkty[k + 1], ecken[size_t(k)][1], std::max(vorher, Zoomfaktor)) << k;
    }
    form.close();
  }
}

// A column set right after "Schritt zurück" (of one column or of several)
// comes into the table and brings the columns' table into view like any
// other: its step removes the columns taken back, and the count of entries
// may end where it was before the click.
TEST_F(LEFormtest, StuetzeNachSchrittZurueckKommtInDieTabelle) {
  struct Fall {
    int vorher, zurueck;
  };
  const Fall faelle[] = {{1, 0}, {2, 1}, {3, 2}, {3, 1}};
  size_t nummer = 0;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::to_string(fall.vorher) + " Stützen, " + std::to_string(fall.zurueck) + " zurück");
    test::lesystemleeren();
    leformeninstallieren();
    sicht(Sichten[nummer++ % std::size(Sichten)]);
    TLEDialog form(LEDialoglogik());
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    const double x0 = Blattx + 20, y0 = Blatty + 20, x1 = Blattx + 160, y1 = Blatty + 100;
    knopf(form, "Decke definieren")->click();
    for (auto p : {std::array<double, 2>{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) klick(form, p[0], p[1]);
    klick(form, Blattx + 300, Blatty + 250, Qt::RightButton);
    knopf(form, "Stütze mit starkem Lasteinzug")->click();
    for (int k = 0; k < fall.vorher; ++k) klick(form, x0 + 20 + 30 * k, y0 + 30);
    for (int k = 0; k < fall.zurueck; ++k) knopf(form, "Schritt zurück")->click();
    auto* stabelle = form.findChild<QTableWidget*>(QStringLiteral("stabelle"));
    ASSERT_NE(stabelle, nullptr);
    const int bleiben = fall.vorher - fall.zurueck;
    ASSERT_EQ(stabelle->rowCount(), bleiben);
    knopf(form, "Stütze mit starkem Lasteinzug")->click();
    // the slab's table in view: the new column brings the columns' table
    finden<QRadioButton>(form, QStringLiteral("Decke"))->click();
    ASSERT_FALSE(finden<QRadioButton>(form, QString::fromUtf8("Stützen"))->isChecked());
    klick(form, x0 + 40, y1 - 20);
    ASSERT_EQ(stabelle->rowCount(), bleiben + 1);
    const double tol = Zoomfaktor + 0.1;
    EXPECT_NEAR(weltx(stabelle->item(bleiben, 1)->text()), x0 + 40, tol);
    EXPECT_NEAR(welty(stabelle->item(bleiben, 2)->text()), y1 - 20, tol);
    EXPECT_TRUE(finden<QRadioButton>(form, QString::fromUtf8("Stützen"))->isChecked());
    form.close();
  }
}

// The reference point of the table coordinates is drawn into the control
// graphic where the paint box shows it: at every sheet, scale and zoom, turned
// by the coordinate angle, and at the slab's corner after the origin button.
TEST_F(LEFormtest, BezugspunktInDerKontrollgrafik) {
  const auto schwarz = [](TLEDialog& f, double x, double y) {
    const platform::Image& bild = f.PaintBox1()->front();
    const int32_t px = int32_t(std::lround(x)), py = int32_t(std::lround(y));
    EXPECT_TRUE(px >= 0 && py >= 0 && px < bild.width() && py < bild.height()) << px << "/" << py;
    if (!(px >= 0 && py >= 0 && px < bild.width() && py < bild.height())) return false;
    return bild.pixel(px, py) == 0;
  };
  // the symbol at the reference point's pixel: its cross, the arrow of the x
  // axis along the angle, and nothing on the opposite side
  const auto symbolda = [&](TLEDialog& f, float winkel) {
    const double px = (Bezugspunktx - Bildursprungx) / Zoomfaktor, py = (Bezugspunkty - Bildursprungy) / Zoomfaktor;
    const double w = winkel * 3.14159265358979 / 180;
    return schwarz(f, px, py - 8) && schwarz(f, px + 25 * std::cos(w), py - 25 * std::sin(w)) &&
           !schwarz(f, px - 25 * std::cos(w), py + 25 * std::sin(w)) &&
           !schwarz(f, px + 25 * std::cos(w + 0.6), py - 25 * std::sin(w + 0.6));
  };
  for (const Sicht& s : Sichten)
    for (float winkel : {0.0f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << s.massstab << " " << winkel);
      test::lesystemleeren();
      leformeninstallieren();
      sicht(s);
      Bezugspunktx = Blattx + 150;
      Bezugspunkty = Blatty + 120;
      Koordinatenwinkel = winkel;
      TLEDialog form(LEDialoglogik());
      form.resize(1400, 900);
      form.show();
      QApplication::processEvents();
      for (int i = 0; i < std::abs(s.zoomschritte); ++i) knopf(form, s.zoomschritte > 0 ? "Vergrößern" : "Verkleinern")->click();
      form.PaintBox1()->repaintNow();
      EXPECT_TRUE(symbolda(form, winkel));

      // the origin button puts the reference point on the slab's corner
      const double x0 = Blattx + 20, y0 = Blatty + 20, x1 = Blattx + 120, y1 = Blatty + 80;
      knopf(form, "Decke definieren")->click();
      for (auto p : {std::array<double, 2>{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) klick(form, p[0], p[1]);
      klick(form, Blattx + 300, Blatty + 250, Qt::RightButton);
      const double altx = (Bezugspunktx - Bildursprungx) / Zoomfaktor, alty = (Bezugspunkty - Bildursprungy) / Zoomfaktor;
      knopf(form, "Nullpunkt an die untere linke Ecke der Decke verschieben")->click();
      form.PaintBox1()->repaintNow();
      EXPECT_NEAR(Bezugspunktx, x0, Zoomfaktor + 0.1);
      EXPECT_NEAR(Bezugspunkty, y1, Zoomfaktor + 0.1);
      EXPECT_TRUE(symbolda(form, winkel));
      EXPECT_FALSE(schwarz(form, altx, alty - 8));  // gone from its old place
      form.close();
      Koordinatenwinkel = 0;
    }
}

TEST_F(LEFormtest, TabellenKnoepfeUndZellen) {
  sicht(Sichten[0]);
  deckeanlegen({{1020, 520}, {1120, 520}, {1120, 580}, {1020, 580}});
  stuetzeanlegen(1050, 550, Lasteinzugsart::stark);
  wandanlegen(1030, 530, 1030, 570, Lasteinzugsart::stark);
  wandanlegen(1100, 530, 1100, 570, Lasteinzugsart::stark, 50, true, false);
  TLEDialog form(LEDialoglogik());
  form.resize(1400, 900);
  form.show();
  QApplication::processEvents();
  // an existing system: its tables are filled and its input buttons usable
  EXPECT_TRUE(knopf(form, "Wand mit starkem Lasteinzug")->isEnabled());
  EXPECT_FALSE(knopf(form, "Decke definieren")->isEnabled());
  auto* wtabelle = form.findChild<QTableWidget*>(QStringLiteral("wtabelle"));
  ASSERT_EQ(wtabelle->rowCount(), 2);
  EXPECT_EQ(wtabelle->item(1, 6)->checkState(), Qt::Checked);
  EXPECT_EQ(wtabelle->item(1, 7)->checkState(), Qt::Unchecked);

  // "Wände" shown without a selection: only "Neue Wand anlegen"
  finden<QRadioButton>(form, QString::fromUtf8("Wände"))->click();
  QToolButton* neu = knopf(form, "Neue Wand anlegen");
  QToolButton* weg = knopf(form, "Wand löschen");
  EXPECT_TRUE(neu->isEnabled());
  EXPECT_FALSE(weg->isEnabled());
  // a click into the number column selects the wall; then all table buttons work
  emit wtabelle->cellClicked(1, 0);
  EXPECT_GT(letabellen().objekt, 0);
  EXPECT_TRUE(weg->isEnabled());
  weg->click();
  EXPECT_EQ(wtabelle->rowCount(), 1);
  EXPECT_EQ(systemeintraege(LELagername, core::artLinie).size(), 1u);

  // editing a column's cell moves the column; an angle typed in sets the kind
  finden<QRadioButton>(form, QString::fromUtf8("Stützen"))->click();
  auto* stabelle = form.findChild<QTableWidget*>(QStringLiteral("stabelle"));
  ASSERT_EQ(stabelle->rowCount(), 1);
  emit stabelle->cellClicked(0, 1);
  stabelle->item(0, 1)->setText(QStringLiteral("250"));
  stabelle->item(0, 3)->setText(QStringLiteral("52.7"));
  const auto stuetzen = systemeintraege(LELagername, core::artBogen);
  ASSERT_EQ(stuetzen.size(), 1u);
  double mx, my, rx, ry;
  float w1, w2, w3;
  core::holebogen(stuetzen[0], mx, my, rx, ry, w1, w2, w3);
  EXPECT_NEAR(mx, Bezugspunktx + 250 / (0.1 * Massstab), 1e-6);
  EXPECT_EQ(stabelle->item(0, 3)->text(), QStringLiteral("52"));
  // a coordinate typed with either separator, on a system of either, moves
  // the column alike; the cell shows the decimal comma
  const char trennervorher = core::dezimaltrennzeichen();
  for (const char trenner : {'.', ','})
    for (const char* getippt : {"250,5", "250.5"}) {
      core::setzedezimaltrennzeichen(trenner);
      emit stabelle->cellClicked(0, 1);
      stabelle->item(0, 1)->setText(QString::fromUtf8(getippt));
      core::holebogen(stuetzen[0], mx, my, rx, ry, w1, w2, w3);
      EXPECT_NEAR(mx, Bezugspunktx + 250.5 / (0.1 * Massstab), 1e-6) << getippt << " mit " << trenner;
      EXPECT_EQ(stabelle->item(0, 1)->text().toStdString(), "250,5") << getippt << " mit " << trenner;
    }
  core::setzedezimaltrennzeichen(trennervorher);
  finden<QRadioButton>(form, QStringLiteral("Decke"))->click();  // drops the selection (a marked support reads red)
  int32_t farbe = 0;
  core::holefarbe(stuetzen[0], farbe);
  EXPECT_EQ(farbe, rgb(255, 52, 128));
  form.close();
}

TEST_F(LEFormtest, BerechnungVomKnopfMitVorschauUndSystemloeschen) {
  sicht(Sichten[0]);
  deckeanlegen({{1020, 520}, {1120, 520}, {1120, 580}, {1020, 580}});
  stuetzeanlegen(1045, 550, Lasteinzugsart::stark);
  stuetzeanlegen(1095, 550, Lasteinzugsart::stark);
  TLEDialog form(LEDialoglogik());
  form.resize(1400, 900);
  form.show();
  QApplication::processEvents();
  auto* starten = finden<QPushButton>(form, QStringLiteral("Berechnung starten"));
  ASSERT_NE(starten, nullptr);
  ASSERT_TRUE(starten->isEnabled());
  starten->click();
  ASSERT_TRUE(LEDialoglogik().Meldung.empty()) << LEDialoglogik().Meldung;
  ASSERT_EQ(leergebnisse().LEFlaechenanzahl, 2);
  // two equal halves of 100 × 60 mm at 1:100 (60 m²)
  EXPECT_NEAR(leergebnisse().LEFlaechen[1].flaeche, 30, 0.6);
  EXPECT_NEAR(leergebnisse().LEFlaechen[2].flaeche, 30, 0.6);
  // the page "Berechnung" shows the areas and the preview
  auto* seiten = form.findChild<QTabWidget*>();
  ASSERT_NE(seiten, nullptr);
  seiten->setCurrentIndex(1);
  EXPECT_EQ(Folienauswahl[lesystemebene()][lezustand().LELasteinzugfolie], 1);
  std::vector<QString> vorschau;
  for (QLabel* l : form.findChildren<QLabel*>())
    if (l->isVisibleTo(&form) && l->text().endsWith(QString::fromUtf8(" m²"))) vorschau.push_back(l->text());
  ASSERT_EQ(vorschau.size(), 2u);
  EXPECT_TRUE(vorschau[0].startsWith(QStringLiteral("1   ")));

  // the numbers went into the drawing; "Ergebnis löschen" takes them away
  EXPECT_EQ(systemeintraege(LETextname, core::artText).size(), 2u);
  finden<QPushButton>(form, QString::fromUtf8("Ergebnis löschen"))->click();
  EXPECT_EQ(systemeintraege(LETextname, core::artText).size(), 0u);
  EXPECT_EQ(test::eintraegeauf(LELasteinzugname), 0);
  EXPECT_TRUE(LEDialoglogik().Vorschau.empty());

  // "Pause" toggles, "Abbrechen" resets it
  auto* pause = finden<QPushButton>(form, QStringLiteral("Pause"));
  pause->click();
  EXPECT_EQ(pause->text(), QStringLiteral("Weiter"));
  finden<QPushButton>(form, QStringLiteral("Abbrechen"))->click();
  EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
  EXPECT_EQ(lezustand().LEAbbruch, 1);

  // "System löschen" asks, then the layer is gone and only a new slab can be entered
  meldungen.answers = {platform::MsgResult::Yes};
  knopf(form, "System löschen")->click();
  ASSERT_FALSE(meldungen.shown.empty());
  EXPECT_EQ(lesystemebene(), 0);
  EXPECT_TRUE(knopf(form, "Decke definieren")->isEnabled());
  EXPECT_FALSE(knopf(form, "Aussparung definieren")->isEnabled());
  EXPECT_FALSE(knopf(form, "System löschen")->isVisible());
  EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("Ptabelle"))->rowCount(), 0);
  EXPECT_FALSE(starten->isEnabled());
  form.close();
}

// "Speichern als Datei für Lasteinzugsflächen (*.a11)" takes the project
// data first: their folder is where the save dialog starts, position and
// remark make the proposed name, and the file is written with ".a11".
TEST_F(LEFormtest, A11SpeichernSchlaegtDenNamenDerProjektdatenVor) {
  sicht(Sichten[1]);
  deckeanlegen({{Blattx + 20.0, Blatty + 20.0}, {Blattx + 120.0, Blatty + 20.0}, {Blattx + 120.0, Blatty + 80.0}});
  stuetzeanlegen(Blattx + 60.0, Blatty + 40.0, Lasteinzugsart::stark);
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_a11_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  auto& q = structural::Quendadaten();
  const structural::TQuendadaten vorher = q;
  q.Edit1 = ordner.string();
  q.Edit2 = "4.2";
  q.Edit3 = "Decke über EG";
  test::Dateiwahl wahl;
  wahl.antwort = (ordner / "Position 4.2.txt").string();
  TLEDialog form(LEDialoglogik());
  form.resize(1400, 900);
  form.show();
  QApplication::processEvents();
  auto* knopf6 = finden<QPushButton>(form, QString::fromUtf8("Speichern als Datei für Lasteinzugsflächen (*.a11)"));
  ASSERT_NE(knopf6, nullptr);
  knopf6->click();
  EXPECT_EQ(wahl.aufrufe, 1);
  EXPECT_EQ(wahl.vorschlag, (ordner / "4.2-Decke über EG.a11").string());
  const std::string geschrieben = (ordner / "Position 4.2.a11").string();
  EXPECT_TRUE(std::filesystem::exists(geschrieben));
  EXPECT_EQ(lezustand().LEDateiname, geschrieben);
  form.close();
  q = vorher;
  std::filesystem::remove_all(ordner);
}

TEST_F(LEFormtest, SystemexportSchreibtNurDieSystemebene) {
  sicht(Sichten[2]);
  // a drawing of the building on its own layer, then the system
  core::linieanlegen(0, 0, Blattx + 5.0, Blatty + 5.0, Blattx + 300.0, Blatty + 5.0, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  deckeanlegen({{Blattx + 20.0, Blatty + 20.0}, {Blattx + 120.0, Blatty + 20.0}, {Blattx + 120.0, Blatty + 80.0}});
  stuetzeanlegen(Blattx + 80.0, Blatty + 40.0, Lasteinzugsart::schwach);
  const uint8_t system = lesystemebene();
  ASSERT_NE(system, 0);
  aktuellesPlanteil = 1;  // the user left the system layer
  test::Dateiwahl wahl;
  wahl.antwort = (std::filesystem::temp_directory_path() / "kv_le_export.kxz").string();
  TLEDialog form(LEDialoglogik());
  form.resize(1400, 900);
  form.show();
  QApplication::processEvents();
  auto* knopf2 = finden<QPushButton>(form, QStringLiteral("Speichern als CAD-Datei (*.kxz)"));
  ASSERT_NE(knopf2, nullptr);
  ASSERT_TRUE(knopf2->isEnabled());
  // the drawing writer behind the export (the main window's) sees what it would write
  int32_t nurebene = -1, ebene = -1;
  files::exportdienste().zeichnungsichern = [&] {
    nurebene = Nurplanteil;
    ebene = aktuellesPlanteil;
  };
  knopf2->click();
  files::exportdienste().zeichnungsichern = nullptr;
  EXPECT_EQ(wahl.titel, "LE-System exportieren");
  EXPECT_EQ(nurebene, 1);       // only the active layer
  EXPECT_EQ(ebene, system);     // which is the system's
  EXPECT_EQ(Nurplanteil, 0);    // and the switches are back
  EXPECT_EQ(Systemexportaktiv, 0);
  form.close();
}

// The report's print dialog opened by "Ausdruck": the preview shows every
// sheet of the report with its contents one below the other, the zoom
// buttons scale it, the paper list warns while a sheet is larger than the
// paper, "Nur PDF erzeugen" writes the sheets with their page numbers into a
// PDF file, "OK" prints them on the current printer and marks the report as
// printed; afterwards the drawing is as it was.
TEST_F(LEFormtest, DruckdialogMitVorschauPapierlisteUndPdf) {
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_druck_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const auto seiten = [](const std::string& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    const std::string t = inhalt.str();
    const std::regex seite("/Type\\s*/Page(?!s)");
    return int32_t(std::distance(std::sregex_iterator(t.begin(), t.end(), seite), std::sregex_iterator()));
  };
  for (int runde = 0; runde < 2; ++runde) {
    SCOPED_TRACE(runde);
    berichtsystem(Sichten[size_t(runde)], ordner.string());
    TLEDialog form(LEDialoglogik());
    berechnen(form);
    ASSERT_EQ(leergebnisse().LEFlaechenanzahl, 2);
    const int32_t eintraege = core::Objektanzahl;
    const std::string pdf = (ordner / ("bericht" + std::to_string(runde) + ".pdf")).string();
    const std::string druck = (ordner / "drucker.pdf").string();
    std::filesystem::remove(pdf);
    std::filesystem::remove(druck);
    if (runde == 1) platform::pdfdruckerwaehlen(druck, 72, 210, 297, 0);
    test::Dateiwahl wahl;
    wahl.antwort = pdf;
    int32_t blaetter = 0;
    bool gesehen = false;
    testhilfe::Modalbeobachter b([&](QWidget* w) {
      auto* d = dynamic_cast<TQuendadruck*>(w);
      ASSERT_NE(d, nullptr) << w->windowTitle().toStdString();
      gesehen = true;
      blaetter = Blattanzahl;
      ASSERT_GE(blaetter, 2);
      Berichtsdruck& l = d->logik();
      const platform::Image& bild = d->Vorschau()->front();
      ASSERT_EQ(bild.width(), l.breite());
      const uint32_t grau = 0xA0A0A0;
      EXPECT_EQ(bild.pixel(2, 2), grau);
      const double z = l.zoom();
      for (int32_t k = 1; k <= blaetter; ++k) {
        SCOPED_TRACE(k);
        const int32_t x0 = l.seitenlinks(k), y0 = l.seitenoben(k);
        const int32_t x1 = x0 + int32_t(Blattdaten[size_t(k)][2] / z), y1 = y0 + int32_t(Blattdaten[size_t(k)][3] / z);
        ASSERT_LT(y1, bild.height());
        // the sheets follow each other downwards, 20 mm apart, grey between
        if (k > 1) {
          EXPECT_NEAR(y0 - l.seitenoben(k - 1), (Blattdaten[size_t(k - 1)][3] + 20) / z, 1.0);
          EXPECT_EQ(bild.pixel((x0 + x1) / 2, y0 - int32_t(10 / z)), grau);
        }
        // white paper with the report drawn on it
        int32_t weiss = 0, dunkel = 0;
        for (int32_t y = y0 + 2; y < y1 - 1; ++y)
          for (int32_t x = x0 + 2; x < x1 - 1; ++x) {
            const uint32_t p = bild.pixel(x, y);
            if (p == 0xFFFFFF) ++weiss;
            else if (p != grau && (p & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128) ++dunkel;
          }
        EXPECT_GT(weiss, (x1 - x0) * (y1 - y0) / 2);
        EXPECT_GT(dunkel, 50);
      }
      // zoom: 50 % to 75 %, the preview grows along
      auto* zoomfeld = d->findChildren<QLineEdit*>().front();
      EXPECT_EQ(zoomfeld->text(), QStringLiteral("50"));
      const int32_t breit = l.breite();
      finden<QToolButton>(*d, QString::fromUtf8("Vergrößern"))->click();
      EXPECT_EQ(zoomfeld->text(), QStringLiteral("75"));
      EXPECT_NEAR(d->Vorschau()->width(), (breit - 20) * 1.5 + 20, 2);
      // the paper list: A4 sheets do not fit on A5
      auto* papier = d->findChild<QComboBox*>();
      ASSERT_NE(papier, nullptr);
      EXPECT_EQ(papier->currentText(), QStringLiteral("A4 hoch"));
      auto* warnung = finden<QLabel>(*d, QStringLiteral("Zeichnung passt nicht aufs Blatt!"));
      ASSERT_NE(warnung, nullptr);
      EXPECT_FALSE(warnung->isVisibleTo(d));
      Q_EMIT papier->activated(0);
      EXPECT_TRUE(warnung->isVisibleTo(d));
      Q_EMIT papier->activated(3);
      EXPECT_TRUE(warnung->isVisibleTo(d));  // A4 portrait sheets on A4 landscape paper
      Q_EMIT papier->activated(2);
      EXPECT_FALSE(warnung->isVisibleTo(d));
      if (runde == 0) {
        // page numbers from 5 with the suffix "a", only a PDF
        finden<QCheckBox>(*d, QStringLiteral("Seitenzahl drucken"))->setChecked(true);
        auto felder = d->findChildren<QLineEdit*>();
        felder[1]->setText(QStringLiteral("5"));
        felder[2]->setText(QStringLiteral("a"));
        finden<QPushButton>(*d, QStringLiteral("Nur PDF erzeugen"))->click();
        EXPECT_FALSE(d->isVisible());
        int32_t nummern = 0;
        for (int32_t i = 1; i <= core::Objektanzahl; ++i)
          if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artText) {
            const std::string t = core::textsatz(i).zeilen[1];
            for (int32_t k = 1; k <= blaetter; ++k) nummern += t == "Seite " + std::to_string(4 + k) + "a";
          }
        EXPECT_EQ(nummern, blaetter);
      } else {
        finden<QPushButton>(*d, QStringLiteral("OK"))->click();
        EXPECT_FALSE(d->isVisible());
      }
    });
    knopf(form, "Ausdruck")->click();
    b.beenden();
    ASSERT_TRUE(gesehen);
    if (runde == 0) {
      EXPECT_EQ(seiten(pdf), blaetter);
      EXPECT_FALSE(std::filesystem::exists(druck));
      EXPECT_EQ(macro::Variablen[97].wert, "0");
    } else {
      EXPECT_EQ(seiten(druck), blaetter);
      EXPECT_FALSE(std::filesystem::exists(pdf));
      EXPECT_EQ(macro::Variablen[97].wert, "1");
      platform::keindruckerwaehlen();
    }
    // the drawing is back as it was
    EXPECT_EQ(core::Objektanzahl, eintraege);
    EXPECT_EQ(Blattanzahl, 1);
    form.close();
  }
  Programmpfad.clear();
  Linienanzeige = Textanzeige = Flaechenanzeige = Polygonanzeige = 0;
  std::filesystem::remove_all(ordner);
}

// "Nur PDF erzeugen" of the report's print dialog where the file cannot be
// written: a full disk (a small memory file system, filled) and a read-only
// folder (a read-only mount there, or a folder without write permission for
// a user who is not root), each with an older file of that name and without
// one. The older file keeps its bytes, nothing of the new one is left, one
// German message names the reason, and the dialog stays open: the PDF was
// not made. Each case runs in a process of its own, whose mounts stay its
// own (started afresh: a forked copy of a process that has painted waits
// for the painting threads it does not have).
TEST_F(LEFormtest, BerichtspdfNichtGeschriebenBleibtDieAlteDateiUndSagtWarum) {
  namespace fs = std::filesystem;
  const bool root = ::geteuid() == 0;
  const auto eigenerordner = [] {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  };
  const fs::path ordner = fs::temp_directory_path() / "kv_le_pdfablage";
  const fs::path ablage = ordner / "ablage";
  const fs::path datei = ablage / "bericht.pdf";
  fs::create_directories(ablage);
  // where no memory file system can be mounted, there is no full disk to try
  const auto [probe, nichts] = testhilfe::imkindprozess([&](int& ende) {
    if (!eigenerordner() || ::mount("tmpfs", ablage.c_str(), "tmpfs", 0, "size=64k") != 0) ende = 77;
    return std::string();
  });
  if (probe != 0) GTEST_SKIP() << "no memory file system here";
  const std::string voll = "Der Datenträger ist voll: Die Datei \"" + datei.string() + "\" konnte nicht gespeichert werden.";
  const std::string schreibgeschuetzt = "Der Ordner \"" + ablage.string() + "\" ist schreibgeschützt: Die Datei \"" +
                                        datei.string() + "\" kann dort nicht gespeichert werden.";
  const struct {
    const char* name;
    bool voll;  // a full disk, else a read-only folder
    bool alt;   // an older file lies there
  } faelle[] = {{"voller Datenträger mit älterer Datei", true, true},
                {"voller Datenträger ohne Datei", true, false},
                {"schreibgeschützter Ordner mit älterer Datei", false, true},
                {"schreibgeschützter Ordner ohne Datei", false, false}};
  const std::string alt = "%PDF-1.4\n% der ältere Bericht\n" + std::string(3000, 'a') + "\n%%EOF\n";
  const auto lesen = [](const fs::path& d) {
    std::ifstream ein(d, std::ios::binary);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    fs::remove_all(ordner);
    fs::create_directories(ablage);
    testhilfe::ineigenemprozess([&] {
      if (fall.voll) ASSERT_TRUE(eigenerordner() && ::mount("tmpfs", ablage.c_str(), "tmpfs", 0, "size=64k") == 0);
      if (fall.alt) {
        std::ofstream aus(datei, std::ios::binary);
        aus << alt;
        ASSERT_TRUE(aus.flush());
      }
      if (fall.voll) {
        // the rest of the disk taken
        const int fd = ::open((ablage / "fueller").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
      } else if (root) {
        ASSERT_TRUE(eigenerordner() && ::mount(ablage.c_str(), ablage.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    ::mount(nullptr, ablage.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0);
      } else {
        ASSERT_EQ(::chmod(ablage.c_str(), 0555), 0);
      }
      berichtsystem(Sichten[1], ordner.string());
      TLEDialog form(LEDialoglogik());
      berechnen(form);
      ASSERT_EQ(leergebnisse().LEFlaechenanzahl, 2);
      test::Dateiwahl wahl;
      wahl.antwort = datei.string();
      bool gesehen = false;
      testhilfe::Modalbeobachter beobachter([&](QWidget* w) {
        auto* d = dynamic_cast<TQuendadruck*>(w);
        ASSERT_NE(d, nullptr) << w->windowTitle().toStdString();
        gesehen = true;
        platform::MessageBoxRecorder gezeigt;
        finden<QPushButton>(*d, QStringLiteral("Nur PDF erzeugen"))->click();
        // the reason, once (where the folder takes no new file, the writer adds what the system said)
        ASSERT_EQ(gezeigt.shown.size(), 1u);
        EXPECT_EQ(gezeigt.shown[0].text.rfind(fall.voll ? voll : schreibgeschuetzt, 0), 0u) << gezeigt.shown[0].text;
        EXPECT_TRUE(d->isVisible());  // no success: the dialog stays
      });
      knopf(form, "Ausdruck")->click();
      beobachter.beenden();
      EXPECT_TRUE(gesehen);
      EXPECT_EQ(wahl.aufrufe, 1);
      for (const auto& e : fs::directory_iterator(ablage))  // nothing of the new file
        EXPECT_TRUE(e.path().filename() == "fueller" || e.path().filename() == "bericht.pdf") << e.path();
      if (fall.alt)
        EXPECT_TRUE(lesen(datei) == alt) << "the older file changed";
      else
        EXPECT_FALSE(fs::exists(datei));
      if (!fall.voll && !root) (void)::chmod(ablage.c_str(), 0755);
      form.close();
    });
  }
  fs::remove_all(ordner);
}

TEST_F(LEFormtest, BemerkungenDruckerundProjektmanager) {
  // the remarks dialog: three preliminary lines at most
  macro::systemvariablesetzen(85, "alt");
  testhilfe::Modalbeobachter b([](QWidget* w) {
    auto memos = w->findChildren<QPlainTextEdit*>();
    ASSERT_EQ(memos.size(), 2);
    EXPECT_EQ(memos[1]->toPlainText(), QStringLiteral("alt"));
    memos[0]->setPlainText(QStringLiteral("eins\nzwei\ndrei\nvier"));
    memos[1]->setPlainText(QString::fromUtf8("Schluss ä"));
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == QString::fromUtf8("Übernehmen und zurück")) k->click();
  });
  EXPECT_TRUE(Bemerkungenzeigen(nullptr));
  b.beenden();
  const auto z = LEDialog::Bemerkungen();
  EXPECT_EQ(z[0], "eins");
  EXPECT_EQ(z[2], "drei");
  EXPECT_EQ(z[3], "Schluss ä");
  EXPECT_EQ(z[4], "");

  // "Drucker einrichten": the printer's page less 2 mm wide, 6 mm higher; A4 without a printer
  struct Fall {
    bool drucker;
    double b, h;
    int32_t breite, hoehe;
  };
  Zeichnungsbreite = 100000;
  Zeichnungshoehe = 60000;
  for (const Fall& f : {Fall{true, 203.2, 266.7, 201, 273}, Fall{false, 0, 0, 210, 297}, Fall{true, NAN, 10, 210, 297}}) {
    LEDruckerformat() = 0;
    LEDialoglogik().Druckereinrichten(f.drucker, f.b, f.h);
    EXPECT_EQ(Blattbreite, f.breite);
    EXPECT_EQ(Blatthoehe, f.hoehe);
    EXPECT_EQ(Blattx, int32_t(std::lround(50000 - f.breite / 2.0)));
    EXPECT_EQ(LEDruckerformat(), 1);
  }

  // the partner's project manager is not installed here
  const auto ordner = std::filesystem::temp_directory_path() / "kv_lepm";
  std::filesystem::create_directories(ordner);
  std::filesystem::remove(ordner / "vud.exe");
  Programmpfad = ordner.string() + "/";
  std::string gestartet;
  auto& d = LEDialoglogik();
  d.hinweis = [](const std::string& t) { platform::messageBox(t, platform::MsgIcon::Error, platform::MsgButtons::OK); };
  meldungen.shown.clear();
  EXPECT_FALSE(d.Projektmanager([&](const std::string& p) { return gestartet = p, true; }));
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Programm nicht gefunden");
  EXPECT_TRUE(gestartet.empty());
  std::ofstream(ordner / "vud.exe") << "x";
  EXPECT_TRUE(d.Projektmanager([&](const std::string& p) { return gestartet = p, true; }));
  EXPECT_EQ(gestartet, Programmpfad + "vud.exe");
  d.hinweis = nullptr;
  std::filesystem::remove_all(ordner);

  // the status line
  d.Timer1Timer("14.12.26", "10:42:07");
  EXPECT_EQ(d.Statuspanels, (std::array<std::string, 4>{"Lasteinzugsfläche", berichtsdienste().version, "14.12.26", "10:42"}));
}

}  // namespace
}  // namespace kv::tributary
