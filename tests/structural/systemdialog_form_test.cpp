// The window over the dialog logic: the bracing core's form shown offscreen,
// a wall chain entered with mouse events on its paint box, the table and the
// export buttons following, "Schritt zurück" taking the last wall back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/global.h"
#include "modulumgebung.h"
#include "platform/paintbox.h"
#include "render/renderer_dienste.h"
#include "structural/aussteifungskern.h"
#include "structural/betonquerschnitt.h"
#include "structural/fe_dialog.h"
#include "structural/flaechenkennwerte.h"
#include "structural/systemdialog_form.h"
#include "tests/platform/qtanwendung.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "zahlfeldtippen.h"

namespace kv::test {
namespace {

class Formtest : public Modultest {
 protected:
  void SetUp() override {
    testhilfe::qtAnwendung();
    Modultest::SetUp();
    for (structural::Systemrahmen* d : std::initializer_list<structural::Systemrahmen*>{
             &structural::AKDialog(), &structural::DQDialog(), &structural::BQDialog(), &structural::FKDialog()})
      dialogsichern(*d);
    sicherung_.sichern(structural::AKDialog().Edit1, structural::DQDialog().Edit1);
  }
  template <class W>
  static W* finden(QWidget& f, const QString& text) {
    for (W* w : f.findChildren<W*>())
      if (w->text() == text) return w;
    return nullptr;
  }
  static void maus(QWidget* ziel, QEvent::Type art, QPoint p, Qt::MouseButton taste) {
    QMouseEvent e(art, QPointF(p), ziel->mapToGlobal(QPointF(p)), taste,
                  art == QEvent::MouseMove ? Qt::NoButton : taste, Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
  }
};

TEST_F(Formtest, WandzugMitDerMaus) {
  blatt({1000, 500, 100, 860});
  global::AKSystemaktiv = 1;
  auto& logik = structural::AKDialog();
  logik.FormCreate();
  logik.Edit1 = "36,5";
  {
    structural::TSystemdialogForm form(logik);
    form.resize(1300, 850);
    form.show();
    QApplication::processEvents();
    ASSERT_GT(global::Zoomfaktor, 0);
    EXPECT_EQ(global::Bildursprungx, 1000);
    auto* tabelle = form.findChild<QTableWidget*>();
    ASSERT_NE(tabelle, nullptr);
    auto* export1 = finden<QPushButton>(form, QString::fromUtf8("Speichern als Datei für Aussteifungskern (*.s23)"));
    ASSERT_NE(export1, nullptr);
    EXPECT_FALSE(export1->isEnabled());
    auto* zug = finden<QToolButton>(form, QString::fromUtf8("Wandzug definieren"));
    ASSERT_NE(zug, nullptr);
    zug->click();
    EXPECT_EQ(logik.Eingabemodus, 4);
    // a zoom step first, as a user would
    finden<QToolButton>(form, QString::fromUtf8("Vergrößern"))->click();
    QWidget* box = form.PaintBox1();
    for (auto q : {std::array<double, 2>{1, 1}, {5, 1}, {5, 4}}) {
      const auto px = pixel(q[0], q[1], 1000);
      maus(box, QEvent::MouseMove, {px[0], px[1]}, Qt::NoButton);
      maus(box, QEvent::MouseButtonPress, {px[0], px[1]}, Qt::LeftButton);
    }
    maus(box, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton);
    EXPECT_EQ(logik.Tabellenzeilen, 2);
    EXPECT_EQ(tabelle->rowCount(), 2);
    EXPECT_EQ(tabelle->item(1, 5)->text(), QStringLiteral("36,5"));
    EXPECT_TRUE(export1->isEnabled());
    EXPECT_EQ(tabelle->horizontalHeaderItem(1)->text(), QStringLiteral("ya [m]"));
    auto* zurueck = finden<QToolButton>(form, QString::fromUtf8("Schritt zurück"));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_TRUE(zurueck->isVisible());
    zurueck->click();
    EXPECT_EQ(tabelle->rowCount(), 1);
    form.close();
  }
  EXPECT_EQ(global::Bildursprungx, -123);
}

// The "?" beside the concrete cross-section's and the area module's input
// shows the explanatory picture in its own window, sized per module, with
// the drawing rendered (the picture is built into the program); "Zurück"
// closes it. The area module's box "Ankerlinien anzeigen" reaches the renderer.
TEST_F(Formtest, ErklaerungsbildUndAnkerlinien) {
  blatt({1000, 500, 100, 860});
  struct Fall {
    structural::Systemrahmen* logik;
    uint8_t* flagge;
    int breite, hoehe;
  };
  const Fall faelle[] = {{&structural::BQDialog(), &global::BQSystemaktiv, 412, 503},
                         {&structural::FKDialog(), &global::FKSystemaktiv, 403, 512}};
  for (const Fall& fall : faelle) {
    *fall.flagge = 1;
    fall.logik->FormCreate();
    structural::TSystemdialogForm form(*fall.logik);
    form.resize(1300, 850);
    form.show();
    QApplication::processEvents();
    auto* knopf = form.findChild<QToolButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(knopf, nullptr);
    QString titel;
    QSize bildgroesse;
    int grau = 0;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("Quendainfo") && w->isVisible()) {
          titel = w->windowTitle();
          if (auto* bild = w->findChild<QLabel*>(QStringLiteral("Image1"))) {
            bildgroesse = bild->size();
            const QImage i = bild->pixmap().toImage();
            for (int y = 0; y < i.height(); y += 4)
              for (int x = 0; x < i.width(); x += 4)
                if (qGray(i.pixel(x, y)) > 150 && qGray(i.pixel(x, y)) < 220) ++grau;
          }
          if (auto* zurueck = w->findChild<QPushButton*>(QStringLiteral("Button1"))) zurueck->click();
        }
    });
    knopf->click();
    EXPECT_EQ(titel, QString::fromUtf8("Querschnitteingabe für Betonpolygon"));
    EXPECT_EQ(bildgroesse, QSize(fall.breite, fall.hoehe));
    // the grey cross-section fills a good part of the picture
    EXPECT_GT(grau, 1000);
    if (fall.flagge == &global::FKSystemaktiv) {
      EXPECT_TRUE(render::FKDialog.Visible);
      auto* anker = finden<QCheckBox>(form, QString::fromUtf8("Ankerlinien anzeigen"));
      ASSERT_NE(anker, nullptr);
      anker->click();
      EXPECT_TRUE(render::FKDialog.Ankerlinienanzeigen);
      anker->click();
      EXPECT_FALSE(render::FKDialog.Ankerlinienanzeigen);
    }
    form.close();
    *fall.flagge = 0;
  }
  EXPECT_FALSE(render::FKDialog.Visible);
}

// The wall thickness and the export offsets typed with either separator, on
// a system of either decimal separator (Qt's locale the C one): the core
// reads the same number, its texts keep the system's separator, and the
// fields show the decimal comma.
TEST_F(Formtest, ZahlfelderLesenKommaUndPunktGleichUndZeigenDasKomma) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  blatt({1000, 500, 100, 860});
  global::AKSystemaktiv = 1;
  const struct {
    const char* feld;
    const char* getippt;
    double wert;
    const char* gezeigt;
  } faelle[] = {
      {"Dicke", "36,5", 36.5, "36,5"}, {"Dicke", "36.5", 36.5, "36,5"},
      {"Offset1", "1,5", 1.5, "1,5"},  {"Offset1", "-2.25", -2.25, "-2,25"},
      {"Offset2", "0.75", 0.75, "0,75"},
  };
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.feld) + " " + f.getippt + " mit " + trenner);
      auto& logik = structural::AKDialog();
      logik.FormCreate();
      structural::TSystemdialogForm form(logik);
      form.resize(1300, 850);
      form.show();
      QApplication::processEvents();
      auto* zeile = form.findChild<QLineEdit*>(QString::fromUtf8(f.feld));
      ASSERT_NE(zeile, nullptr);
      EXPECT_FALSE(zeile->text().contains(u'.')) << zeile->text().toStdString();
      test::zeiletippen(zeile, f.getippt);
      const std::string& gelesen = std::string(f.feld) == "Dicke" ? logik.Edit1
                                   : std::string(f.feld) == "Offset1" ? logik.Offset1
                                                                      : logik.Offset2;
      EXPECT_DOUBLE_EQ(core::textzuzahl(gelesen), f.wert);
      EXPECT_EQ(gelesen.find(trenner == '.' ? ',' : '.'), std::string::npos) << gelesen;
      EXPECT_EQ(zeile->text().toStdString(), f.gezeigt);
      form.close();
    }
  }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

// The FE slab's division grids show their column headers whole, each
// column as wide as its header needs, within the width the grid has, at the
// window sizes a user gives it; the filled rows fit as well.
TEST_F(Formtest, FETeilungsgitterZeigenIhreKoepfeGanz) {
  blatt({1000, 500, 100, 860});
  auto& logik = structural::FEDialog();
  dialogsichern(logik);
  logik.FormCreate();
  const struct {
    QSize groesse;
    bool x;  // the x division grid shows, else the y one
  } faelle[] = {{{1300, 850}, true}, {{1300, 850}, false}, {{1024, 700}, true}, {{1600, 1000}, false}};
  for (const auto& [groesse, x] : faelle) {
    SCOPED_TRACE(std::to_string(groesse.width()) + " x " + std::to_string(groesse.height()) + (x ? " x" : " y"));
    structural::TSystemdialogForm form(logik);
    form.resize(groesse);
    form.show();
    QApplication::processEvents();
    // the rows a generated mesh gives
    logik.xtabelle = {{"2,5", "5", "5", "0,5", "0"}, {"3,625", "5", "10", "0,725", "0"}};
    logik.ytabelle = {{"4", "8", "8", "0,5", "0"}};
    logik.XRichtung = x;
    form.abgleichen();
    QApplication::processEvents();
    int gitter = 0;
    for (QTableWidget* t : form.findChildren<QTableWidget*>()) {
      if (t->columnCount() != 6 || !t->isVisible()) continue;
      ++gitter;
      QHeaderView* kopf = t->horizontalHeader();
      int summe = 0;
      for (int c = 0; c < 6; ++c) {
        const QString text = t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString();
        EXPECT_GE(t->columnWidth(c), kopf->sectionSizeHint(c)) << text.toStdString();
        for (int r = 0; r < t->rowCount(); ++r)
          if (const QTableWidgetItem* z = t->item(r, c))
            EXPECT_GT(t->columnWidth(c), t->fontMetrics().horizontalAdvance(z->text())) << z->text().toStdString();
        summe += t->columnWidth(c);
      }
      EXPECT_LE(summe, t->viewport()->width());
    }
    EXPECT_EQ(gitter, 1);
    form.close();
  }
}

}  // namespace
}  // namespace kv::test
