// The main window's colour column, gradient preview, transform panels and
// fill side lists: the widgets exist by name and their clicks reach the
// colour, gradient, pointer-panel and fill handlers.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QDropEvent>
#include <QSlider>
#include <QToolButton>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/farbleiste.h"
#include "textfang.h"
#include "app/hauptfenster_form.h"
#include "core/sichttransformation.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "platform/graphics.h"
#include "platform/paintbox.h"
#include "platform/qtanwendung.h"
#include "properties/palettendatei.h"
#include "commands/zeiger.h"
#include "tests/commands/befehlstest.h"
#include "tools/transformvorschau.h"

using namespace kv;
using namespace kv::global;

namespace {

class Farbleiste : public testhilfe::Befehlstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Globalsicherung stand_;            // and the colours, palette and pointer state set here
  void SetUp() override {
    stand_.sichern(Palettenfarben, Farbfeldzustand, Zeichenfarbe, Zweitfarbe, VerlaufHLS, Massstab, Koordinatenwinkel,
                   Drehpunktmodus, Markierungaktiv, Panelmodus);
    // what markiertelinie's pointer settings change
    stand_.sichern(Funktionscode, Fangradius, Anzeigemodus, Auswahlaktivefolie, Linienanzeige, Planteilfolie,
                   Folienmodus, Markierfarbmodus);
    Befehlstest::SetUp();
    test::leerezeichnungimschritt1();
    testhilfe::qtAnwendung();
    w = std::make_unique<app::Hauptfenster>(f);
    w->ziele.malen = [] {};
    w->ziele.anzeigen = [] {};
    w->ziele.formularaktiv = [](bool) {};
    w->ziele.anwendungaktiv = [](bool) {};
    Palettenfarben = properties::standardpalette();
    Farbfeldzustand[1] = {1, 1, 0, 0};  // both swatches enabled
  }
  void TearDown() override {
    w.reset();
    Markierungaktiv = 0;
    Panelmodus = 0;
    Befehlstest::TearDown();
  }
  void zeigen() {
    f.el("pfeilpanel").Visible = true;  // the pointer tools' bar, as at start
    w->resize(1800, 900);
    w->show();
    QCoreApplication::processEvents();
  }
  // lets the bars lay out their widgets
  void warten() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  QToolButton* knopf(const char* name) { return qobject_cast<QToolButton*>(w->element(name)); }
  void druecken(QWidget* ziel, Qt::MouseButton taste, int x, int y) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), ziel->mapToGlobal(QPointF(x, y)), taste, taste,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &e);
  }
  // One marked line from (100, 50) to (200, 50).
  void markiertelinie() {
    test::zeigerauswahleinstellungen();
    Massstab = 1;
    Planteilmassstab.fill(0);
    Einheitenfaktor = 1;
    Koordinatenwinkel = 0;
    Drehpunktmodus = 0;
    core::linieanlegen(0xFF, 0, core::pixelx(100), core::pixely(50), core::pixelx(200), core::pixely(50), 0);  // world figures
    core::Erstellstufe[1] = 1;
    core::setzemarkierung(1, 1);
    Markierungaktiv = 1;
    edit::markierungauswerten();
    Funktionscode = 100;
  }
  std::array<double, 4> linie() {
    for (int32_t i = core::Objektanzahl; i >= 1; --i)
      if (core::imzeichnungsstand(i) && core::Objektart[size_t(i)] == core::artLinie) {
        std::array<double, 4> p{};
        core::holelinie(i, p[0], p[1], p[2], p[3]);
        for (double& v : p) v = std::round(v * 1e6) / 1e6 + 0.0;
        return p;
      }
    return {};
  }
  std::unique_ptr<app::Hauptfenster> w;
};

TEST_F(Farbleiste, WidgetsStehenUnterIhrenNamen) {
  for (const char* name :
       {"Primaerfarbe", "Sekundaerfarbe", "SpeedButton3", "SpeedButton1", "SpeedButton2", "CheckBox31", "PaintBox2",
        "verlaufpaintbox", "hlfarbenpanel", "HFpanel", "Toolbutton77", "Toolbutton36", "Toolbutton72",
        "Toolbutton146", "FSpinEdit11", "TrackBar4", "Label40", "SpeedButton14", "SpeedButton22", "CheckBox12", "CheckBox19",
        "SpeedButton23", "SpeedButton24", "SpeedButton93", "FSpinEdit12", "FSpinEdit13", "SpeedButton25",
        "SpeedButton26", "SpeedButton73", "FSpinEdit14", "FSpinEdit15", "RadioButton3", "RadioButton4",
        "SpeedButton31", "SpeedButton27", "SpeedButton28", "SpeedButton94", "CheckBox8", "SpeedButton29",
        "SpeedButton30", "Image15", "Image16", "Image17", "ComboBox1", "Randcheckbox", "TrackBar1",
        "schraffurlistbox", "texturListBox", "SpeedButton4", "SpinEdit2", "FSpinEdit18"})
    EXPECT_NE(w->element(name), nullptr) << name;
}

// Left column picks the line colour, right column the area colour, a click
// below a row's lower third takes the next row; the swatches show the pick.
TEST_F(Farbleiste, PaletteKlickSetztDieFarben) {
  QWidget* box = w->element("PaintBox2");
  ASSERT_NE(box, nullptr);
  druecken(box, Qt::LeftButton, 10, 13 * 8);  // row 9: (255, 0, 0)
  EXPECT_EQ(Zeichenfarbe, Palettenfarben[9]);
  druecken(box, Qt::LeftButton, 40, 13 * 33 + 7);  // lower third of row 34: row 35 (0, 0, 192)
  EXPECT_EQ(Zweitfarbe, Palettenfarben[35]);
  EXPECT_EQ(int32_t(f.el("Primaerfarbe").Color), Palettenfarben[9]);
  w->abgleichen();
  EXPECT_TRUE(knopf("Primaerfarbe")->styleSheet().contains("#ff0000"));
  EXPECT_TRUE(knopf("Sekundaerfarbe")->styleSheet().contains("#0000c0"));
  // with the area swatch disabled the right column picks nothing
  Farbfeldzustand[1][1] = 0;
  druecken(box, Qt::LeftButton, 40, 0);
  EXPECT_EQ(Zweitfarbe, Palettenfarben[35]);
}

TEST_F(Farbleiste, TauschknopfUndZweifarbig) {
  Zeichenfarbe = 0x0000FF;
  Zweitfarbe = 0xFF0000;
  f.el("Primaerfarbe").Color = platform::Color(0x0000FFu);
  f.el("Sekundaerfarbe").Color = platform::Color(0xFF0000u);
  w->abgleichen();
  knopf("SpeedButton3")->click();
  EXPECT_EQ(Zeichenfarbe, 0xFF0000);
  EXPECT_EQ(Zweitfarbe, 0x0000FF);
  auto* zweifarbig = qobject_cast<QAbstractButton*>(w->element("CheckBox31"));
  ASSERT_NE(zweifarbig, nullptr);
  zweifarbig->click();
  EXPECT_EQ(Zeichenzweifarbig, 1);
}

// The rotate panel's fields show only while it is open; a typed angle and
// "Drehung ausführen" turn the marked line in one undo step.
TEST_F(Farbleiste, DrehpanelDrehtDieMarkierteLinie) {
  markiertelinie();
  zeigen();
  w->abgleichen();
  EXPECT_FALSE(w->element("FSpinEdit11")->isVisibleTo(w.get()));
  knopf("Toolbutton77")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(Funktionscode, 600);
  EXPECT_TRUE(w->element("FSpinEdit11")->isVisibleTo(w.get()));
  EXPECT_TRUE(w->element("Image15")->isVisibleTo(w.get()));
  // the slider follows the field and sets it
  auto* regler = qobject_cast<QSlider*>(w->element("TrackBar4"));
  ASSERT_NE(regler, nullptr);
  EXPECT_TRUE(regler->isVisibleTo(w.get()));
  regler->setValue(45);
  EXPECT_EQ(f.el("FSpinEdit11").Text, "45");
  EXPECT_FLOAT_EQ(Drehwinkel, -45);
  qobject_cast<QDoubleSpinBox*>(w->element("FSpinEdit11"))->setValue(90);
  EXPECT_EQ(regler->value(), 90);
  knopf("SpeedButton23")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(Panelmodus, 0);
  const auto l = linie();
  EXPECT_TRUE((l == std::array<double, 4>{150, 100, 150, 0}) || (l == std::array<double, 4>{150, 0, 150, 100}))
      << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
  EXPECT_FALSE(w->element("FSpinEdit11")->isVisibleTo(w.get()));
}

// "° " switches the rotate panel to percent input: the button and the presets
// show the new captions, "-30" and "30" leave the bar.
TEST_F(Farbleiste, DrehpanelProzentUmschaltung) {
  markiertelinie();
  zeigen();
  knopf("Toolbutton77")->click();
  warten();
  knopf("Label40")->click();
  warten();
  EXPECT_EQ(knopf("Label40")->text(), "% ");
  EXPECT_EQ(knopf("SpeedButton14")->text(), "-200");
  EXPECT_FALSE(knopf("SpeedButton17")->isVisibleTo(w.get()));
  knopf("SpeedButton14")->click();
  EXPECT_EQ(f.el("FSpinEdit11").Text, "-200");
  EXPECT_NEAR(Drehwinkel, std::atan(2.0) * 180 / M_PI, 1e-3);
}

TEST_F(Farbleiste, SpiegelachseAmBildGewaehlt) {
  markiertelinie();
  zeigen();
  knopf("Toolbutton146")->click();
  EXPECT_EQ(Funktionscode, 610);
  druecken(w->element("Image17"), Qt::LeftButton, 2, 14);  // left edge
  knopf("SpeedButton29")->click();
  const auto l = linie();
  EXPECT_TRUE((l == std::array<double, 4>{100, 50, 0, 50}) || (l == std::array<double, 4>{0, 50, 100, 50}))
      << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
}

TEST_F(Farbleiste, SkalierenRelativUndAbsolutSchliessenEinander) {
  markiertelinie();
  knopf("Toolbutton72")->click();
  qobject_cast<QAbstractButton*>(w->element("RadioButton4"))->click();
  EXPECT_TRUE(f.el("RadioButton4").Checked);
  EXPECT_FALSE(f.el("RadioButton3").Checked);
  EXPECT_EQ(f.el("Label46").Caption, Einheitentext);
  qobject_cast<QAbstractButton*>(w->element("RadioButton3"))->click();
  EXPECT_TRUE(f.el("RadioButton3").Checked);
  EXPECT_FALSE(f.el("RadioButton4").Checked);
  EXPECT_EQ(f.el("Label46").Caption, "%");
}

// The fill mode opens the texture side panel; a tile chosen in its list
// reaches the list's handler.
TEST_F(Farbleiste, FuellmodusUndTexturliste) {
  zeigen();
  auto* modus = qobject_cast<QComboBox*>(w->element("ComboBox1"));
  ASSERT_NE(modus, nullptr);
  w->abgleichen();
  ASSERT_EQ(modus->count(), 4);
  emit modus->activated(2);
  EXPECT_EQ(Fuellmodus, 2);
  EXPECT_EQ(Fuellart, 5);
  f.el("texturListBox").Items = {"Holz", "Stein"};
  f.el("texturListBox").ItemIndex = -1;
  w->abgleichen();
  auto* liste = qobject_cast<QListWidget*>(w->element("texturListBox"));
  ASSERT_NE(liste, nullptr);
  EXPECT_TRUE(liste->isVisibleTo(w.get()));
  ASSERT_EQ(liste->count(), 2);
  EXPECT_EQ(liste->visualItemRect(liste->item(0)).height(), 90);
  liste->setCurrentRow(1);
  EXPECT_EQ(f.el("texturListBox").ItemIndex, 1);
  EXPECT_EQ(f.el("Label9").Caption, "Stein");
  emit modus->activated(0);
  w->abgleichen();
  EXPECT_FALSE(liste->isVisibleTo(w.get()));
}

// A hatch tile dragged onto the drawing area is taken there (ahead of the
// window's text drops) and handed on with its kind and drop point.
TEST_F(Farbleiste, SchraffurkachelAufDieZeichnungGezogen) {
  zeigen();
  f.el("Schraffurpanel").Visible = true;
  f.el("schraffurlistbox").Items = {"Beton", "Kies"};
  f.el("schraffurlistbox").ItemIndex = -1;
  w->abgleichen();
  auto* liste = qobject_cast<QListWidget*>(w->element("schraffurlistbox"));
  ASSERT_NE(liste, nullptr);
  liste->setCurrentRow(1);
  EXPECT_EQ(f.el("schraffurlistbox").ItemIndex, 1);
  std::vector<std::tuple<bool, int32_t, int32_t>> abgelegt;
  const auto vorher = app::farbleistendienste().kachelablegen;
  app::farbleistendienste().kachelablegen = [&](bool s, int32_t x, int32_t y) { abgelegt.emplace_back(s, x, y); };
  QMimeData* daten = liste->model()->mimeData({liste->currentIndex()});
  ASSERT_NE(daten, nullptr);
  QWidget* flaeche = w->element("Zeichenflaeche");
  QDragEnterEvent hinein(QPoint(40, 30), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(flaeche, &hinein);
  EXPECT_TRUE(hinein.isAccepted());
  QDropEvent ab(QPointF(40, 30), Qt::CopyAction, daten, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(flaeche, &ab);
  app::farbleistendienste().kachelablegen = vorher;
  delete daten;
  ASSERT_EQ(abgelegt.size(), 1u);
  EXPECT_EQ(abgelegt[0], std::make_tuple(true, 40, 30));
}

// The preview box of the gradient panel runs from the line colour to the area colour.
TEST_F(Farbleiste, VerlaufsvorschauImFenster) {
  zeigen();
  f.el("pfeilpanel").Visible = false;  // one tool panel at a time
  f.el("Verlaufpanel").Visible = true;
  w->abgleichen();
  warten();
  auto* box = dynamic_cast<platform::PaintBox*>(w->element("verlaufpaintbox"));
  ASSERT_NE(box, nullptr);
  // the box gets its picture once its bar is laid out
  for (int i = 0; i < 200 && box->front().width() != 127; ++i) QCoreApplication::processEvents();
  ASSERT_EQ(box->front().width(), 127);
  Zeichenfarbe = 0x0000FF;
  Zweitfarbe = 0xFF0000;
  VerlaufHLS = 0;
  ASSERT_TRUE(app::farbleistendienste().verlaufzeichnen);
  app::farbleistendienste().verlaufzeichnen();
  const uint32_t links = uint32_t(box->front().pixel(0, 12)) & 0xFFFFFF;
  const uint32_t rechts = uint32_t(box->front().pixel(126, 12)) & 0xFFFFFF;
  EXPECT_EQ(links, uint32_t(platform::colorToRGB(platform::Color(0x0000FFu))) & 0xFFFFFF);
  EXPECT_NE(links, rechts);
}

// A hatch tile shows the hatch's whole name inside its tile, a long one too
// (it was shortened to its first six and last five letters).
TEST_F(Farbleiste, SchraffurkachelZeigtDenGanzenNamen) {
  zeigen();
  f.el("Schraffurpanel").Visible = true;
  const std::vector<std::string> namen = {"Beton", "Kreuzschraffur", "Ölfläche_größer", "Dämmung_weich_zweilagig"};
  f.el("schraffurlistbox").Items = namen;
  f.el("schraffurlistbox").ItemIndex = -1;
  w->abgleichen();
  auto* liste = qobject_cast<QListWidget*>(w->element("schraffurlistbox"));
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->count(), int(namen.size()));
  for (int r = 0; r < liste->count(); ++r) {
    const QModelIndex i = liste->model()->index(r, 0);
    QStyleOptionViewItem o;
    o.initFrom(liste->viewport());
    o.rect = liste->visualRect(i);
    o.widget = liste;
    test::Textfang fang(liste->viewport()->size());
    {
      QPainter p(&fang);
      liste->itemDelegateForIndex(i)->paint(&p, o, i);
    }
    QString gezeigt;
    for (const test::Gemaltertext& t : fang.texte()) {
      EXPECT_TRUE(test::textganz(t, o.rect)) << namen[size_t(r)] << ": \"" << t.text.toStdString() << "\" ragt aus der Kachel";
      gezeigt += t.text;
    }
    EXPECT_EQ(gezeigt.remove(QLatin1Char(' ')).toStdString(), namen[size_t(r)]);
  }
}

}  // namespace
