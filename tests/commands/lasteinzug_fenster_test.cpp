// The engineering panel's "Lasteinzugsflächen berechnen" through the real
// main window: the tributary-area dialog opens modally with the module's
// units, a slab drawn into it stays in the drawing, and the window's view,
// unit and layer come back when it closes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>
#include <memory>

#include "app/hauptfenster_form.h"
#include "commands/befehle.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "platform/paintbox.h"
#include "platform/qtanwendung.h"
#include "tests/commands/befehlstest.h"
#include "tests/platform/modalbeobachter.h"
#include "tributary/ledialog_form.h"
#include "tributary/lesystem.h"
#include "app/dateibefehle.h"
#include "core/linien.h"
#include "core/undo.h"
#include "files/zeichnungsdatei.h"
#include "tests/dateiwahl.h"

#include <filesystem>
#include <unistd.h>

namespace lasteinzug_fenster_test {

using namespace kv;
using namespace kv::global;

// The fixture builds a real main window on the form of its base class, and both tests click the
// panel button there, a click that does not return while the modal dialog is open. What happens
// inside the dialog is therefore written as a callback of the modal observer, which has to exist
// before the click. The callback draws with synthetic mouse events, keeps its findings in locals
// of the test and closes the dialog, after which the remaining checks run. Window and dialog share
// the global sheet, scale, view and unit variables, so the tests set these up beforehand.
class LEPaneltest : public testhilfe::Befehlstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    Befehlstest::SetUp();
    commands::ingenieurmoduleinstallieren();
    // Qt needs its application object before the first widget is constructed, so this call stays
    // ahead of the main window.
    testhilfe::qtAnwendung();
    w = std::make_unique<app::Hauptfenster>(f);
    w->ziele.malen = [] {};
    w->ziele.anzeigen = [] {};
    w->ziele.formularaktiv = [](bool) {};
    w->ziele.anwendungaktiv = [](bool) {};
  }
  void TearDown() override {
    // The window was built on f, so it is destroyed before the base class takes its own state
    // down.
    w.reset();
    Befehlstest::TearDown();
  }
  // Sends the event synchronously, so its effect is complete on return and the event can live on
  // the stack. A move reports no held button, while a press names the same button as both cause
  // and held state.
  static void maus(QWidget* ziel, QEvent::Type art, QPoint p, Qt::MouseButton taste) {
    QMouseEvent e(art, QPointF(p), ziel->mapToGlobal(QPointF(p)), taste, art == QEvent::MouseMove ? Qt::NoButton : taste,
                  Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
  }
  std::unique_ptr<app::Hauptfenster> w;
};

TEST_F(LEPaneltest, PanelknopfOeffnetDasModulUndGibtDieAnsichtZurueck) {
  struct Fall {
    int32_t blattx, blatty;
    double massstab, zoom;
    int32_t ursprungx, ursprungy;
  };
  // The second round moves the sheet off the origin and changes scale, zoom and view, so values
  // left over from the first round (an origin of -40 instead of 700, say) would fail the checks.
  for (const Fall& fall : {Fall{0, 0, 100, 0.8, -40, 25}, Fall{-3000, 1200, 50, 2.5, 700, -300}}) {
    tributary::lezustand() = {};
    Blattx = fall.blattx;
    Blatty = fall.blatty;
    Blattbreite = 420;
    Blatthoehe = 297;
    Blattanzahl = 1;
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    Massstab = fall.massstab;
    Zoomfaktor = fall.zoom;
    Bildursprungx = fall.ursprungx;
    Bildursprungy = fall.ursprungy;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Masseinheit = 0;
    // With snapping off, nearby geometry has no pull on the corners clicked below.
    Fangendpunkte = Fangmittelpunkte = Fangquadrantenpunkte = Fangkanten = 0;
    Fangschnittlinielinie = Fangschnittliniekreis = Fangschnittkreiskreis = 0;
    Fangschnittliniepolygon = Fangschnittpolygonpolygon = 0;
    const uint8_t ebene = aktuellesPlanteil, folie = aktuelleFolie;
    const int32_t vorher = core::Objektanzahl;
    // A fatal assertion inside the callback only leaves the callback, so this flag tells the test
    // body whether the expected dialog really appeared.
    bool gesehen = false;
    testhilfe::Modalbeobachter b([&](QWidget* fenster) {
      auto* d = dynamic_cast<tributary::TLEDialog*>(fenster);
      ASSERT_NE(d, nullptr) << fenster->windowTitle().toStdString();
      gesehen = true;
      EXPECT_EQ(LESystemaktiv, 1);
      EXPECT_EQ(Einheitentext, "m");
      // The dialog's view starts at the sheet: in the second round the origin must read -3000
      // here, not the 700 set before the click.
      EXPECT_EQ(Bildursprungx, Blattx);
      QToolButton* decke = nullptr;
      for (QToolButton* k : d->findChildren<QToolButton*>())
        if (k->text() == QString::fromUtf8("Decke definieren")) decke = k;
      ASSERT_NE(decke, nullptr);
      decke->click();
      // The corners are drawing distances, turned into pixels with the zoom in force inside the
      // dialog, not the one set before the click. At a zoom of 0.5 the corner 140, 40 would be
      // clicked at pixel 280, 80.
      for (auto p : {std::array<double, 2>{40, 40}, {140, 40}, {140, 100}, {40, 100}}) {
        const QPoint px(int(std::lround(p[0] / Zoomfaktor)), int(std::lround(p[1] / Zoomfaktor)));
        maus(d->PaintBox1(), QEvent::MouseMove, px, Qt::NoButton);
        maus(d->PaintBox1(), QEvent::MouseButtonPress, px, Qt::LeftButton);
      }
      // The right click ends the outline after its four corners; its position adds no corner of
      // its own.
      maus(d->PaintBox1(), QEvent::MouseButtonPress, {3, 3}, Qt::RightButton);
      d->close();
    });
    auto* knopf = qobject_cast<QAbstractButton*>(w->element("SpeedButton114"));
    ASSERT_NE(knopf, nullptr);
    // Returns only after the callback has closed the dialog, so the checks below see the state
    // after closing.
    knopf->click();
    b.beenden();
    ASSERT_TRUE(gesehen);
    for (const auto& m : meldungen.shown) EXPECT_EQ(m.text.find("nicht installiert"), std::string::npos) << m.text;
    EXPECT_EQ(LESystemaktiv, 0);
    EXPECT_EQ(Einheitentext, "mm");
    EXPECT_DOUBLE_EQ(Zoomfaktor, fall.zoom);
    EXPECT_EQ(Bildursprungx, fall.ursprungx);
    EXPECT_EQ(Bildursprungy, fall.ursprungy);
    EXPECT_EQ(aktuellesPlanteil, ebene);
    EXPECT_EQ(aktuelleFolie, folie);
    // the slab stays in the drawing, on its layer
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    EXPECT_EQ(core::Objektart[1], core::artPolygon);
    // 0 stands for "not found", since the layer slots searched run from 1 to 250, which also fits
    // the 8-bit number.
    uint8_t e = 0;
    for (int a = 1; a <= 250; ++a)
      if (Planteilname[size_t(a)] == "LE-System") e = uint8_t(a);
    ASSERT_NE(e, 0);
    EXPECT_EQ(core::holeebene(1), e);
    // the next round starts from an empty drawing
    test::leerezeichnungimschritt1();
    // Without clearing the names, the "LE-System" layer of the first round would still be found in
    // the second, and the layer check would prove nothing about that round.
    for (auto& n : Planteilname) n.clear();
    Planteilname[1] = "Ebene 1";
  }
}

// "Vorlage importieren" in the dialog's tool panel: the chosen floor plan
// replaces the drawing through the main window's open command, after the
// save question when the system was changed, and the dialog starts again
// without a system, ready for a slab drawn over the plan.
TEST_F(LEPaneltest, VorlageErsetztDieZeichnungNachDerFrage) {
  app::dateibefehleinstallieren();
  // The process number in the folder name keeps test processes running at the same time out of
  // each other's files.
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_vorlage_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::string vorlage = (ordner / "Grundriss EG.kxz").string();
  Blattx = 0, Blatty = 0, Blattbreite = 420, Blatthoehe = 297, Blattanzahl = 1;
  Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
  Massstab = 100;
  core::linieanlegen(0x0000FF, 0, 10, 20, 110, 20, 0);
  core::Erstellstufe[1] = 1;
  core::linieanlegen(0x0000FF, 0, 110, 20, 110, 90, 0);
  core::Erstellstufe[2] = 1;
  // The save call takes no path; the target is handed over through the dialog's file name and must
  // be set first.
  core::SaveDialog1.FileName = vorlage;
  files::zeichnungspeichern();
  ASSERT_TRUE(std::filesystem::exists(vorlage));
  // The drawing is emptied after saving, so the two lines counted later can only come from reading
  // the file.
  test::leerezeichnungimschritt1();

  struct Fall {
    int antwort;          // to the save question: Yes, No, Cancel
    bool ersetzt;         // the template was read
  };
  // 2 is answered as Cancel and 1 as No. The Cancel round must leave the slab alone, the No round
  // must drop it without saving.
  for (const Fall fall : {Fall{2, false}, Fall{1, true}}) {
    SCOPED_TRACE(fall.antwort);
    test::leerezeichnungimschritt1();
    for (auto& n : Planteilname) n.clear();
    Planteilname[1] = "Ebene 1";
    tributary::lezustand() = {};
    // Answers the file dialog with the template and counts how often it is asked. A count of 0
    // after Cancel shows that the save question comes before the file choice.
    test::Dateiwahl wahl;
    wahl.antwort = vorlage;
    meldungen.answers = {fall.antwort == 1 ? platform::MsgResult::No : platform::MsgResult::Cancel};
    // The value -1 survives if the callback never reaches its count, so neither expected number
    // can match by accident.
    int32_t linien = -1, eintraege = -1;
    bool deckefrei = false;
    testhilfe::Modalbeobachter b([&](QWidget* fenster) {
      auto* d = dynamic_cast<tributary::TLEDialog*>(fenster);
      ASSERT_NE(d, nullptr);
      auto knopf = [&](const char* text) -> QToolButton* {
        for (QToolButton* k : d->findChildren<QToolButton*>())
          if (k->text() == QString::fromUtf8(text)) return k;
        return nullptr;
      };
      // a slab entered: the system is changed
      knopf("Decke definieren")->click();
      for (auto p : {std::array<double, 2>{40, 40}, {140, 40}, {140, 100}}) {
        const QPoint px(int(std::lround(p[0] / Zoomfaktor)), int(std::lround(p[1] / Zoomfaktor)));
        maus(d->PaintBox1(), QEvent::MouseMove, px, Qt::NoButton);
        maus(d->PaintBox1(), QEvent::MouseButtonPress, px, Qt::LeftButton);
      }
      maus(d->PaintBox1(), QEvent::MouseButtonPress, {3, 3}, Qt::RightButton);
      // The button is locked while a slab exists, which makes its state after the import a sign of
      // whether the system was emptied.
      ASSERT_FALSE(knopf("Decke definieren")->isEnabled());
      ASSERT_NE(knopf("Vorlage importieren"), nullptr);
      knopf("Vorlage importieren")->click();
      linien = 0, eintraege = 0;
      // Entries outside the current drawing state are passed over, so the storage size alone is
      // not taken as the count. Both additions belong to the if through the comma operator; the
      // comparison adds 1 for a line and 0 otherwise.
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        if (core::imzeichnungsstand(i)) ++eintraege, linien += core::Objektart[size_t(i)] == core::artLinie;
      deckefrei = knopf("Decke definieren")->isEnabled();
      d->close();
    });
    qobject_cast<QAbstractButton*>(w->element("SpeedButton114"))->click();
    b.beenden();
    ASSERT_EQ(meldungen.shown.size(), 1u);
    EXPECT_EQ(meldungen.shown[0].text, "Soll die geöffnete Datei gesichert werden?");
    if (fall.ersetzt) {
      EXPECT_EQ(wahl.aufrufe, 1);
      EXPECT_EQ(eintraege, 2);  // the plan's two lines, the slab is gone
      EXPECT_EQ(linien, 2);
      EXPECT_TRUE(deckefrei);   // a new system can be entered over the plan
      EXPECT_NE(f.Caption.find("Grundriss EG.kxz"), std::string::npos) << f.Caption;
    } else {
      EXPECT_EQ(wahl.aufrufe, 0);
      EXPECT_EQ(eintraege, 1);  // the slab stays
      EXPECT_FALSE(deckefrei);
    }
    // The next round again expects exactly one message, so the recorded ones must go.
    meldungen.shown.clear();
  }
  std::filesystem::remove_all(ordner);
}

}  // namespace lasteinzug_fenster_test
