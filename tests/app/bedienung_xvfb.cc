// A small plan drawn as a new user would, in the real main window under an X
// server, with keys and clicks going through the window system: the keys
// still reach the window after a zoom by keyboard, the coordinate panel
// takes its relative first point from the last mouse position over the
// drawing, clicks draw while the panel is open and the strip it leaves is
// repainted; the engineering group's tributary-area module, offered without
// the partner program, opens over the whole screen. Run by
// bildschirmfoto_pruefen --ausfuehren, which starts a virtual X server;
// without a display the test is skipped (77).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/kommandozeile.h"
#include "app/menues_form.h"
#include "app/programm.h"
#include "app/werkzeuggruppen.h"
#include "commands/befehle.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/undo.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;

using test::abarbeiten;
using test::bald;

// The drawing area's picture once it stays the same for a tenth of a second
// (a repaint of a large drawing shows in stages), ten seconds at most.
QImage ruhigesbild(QWidget* flaeche) {
  QImage bild = flaeche->grab().toImage();
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < 10000) {
    QTest::qWait(100);
    QImage neu = flaeche->grab().toImage();
    if (neu == bild) break;
    bild = std::move(neu);
  }
  return bild;
}

// A key as the window system delivers it: to the window that has the focus.
void taste(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWindow* w = QGuiApplication::focusWindow();
  if (!w) w = QGuiApplication::topLevelWindows().value(0);
  QTest::keyClick(w, k, mods);
  abarbeiten();
}

void tippen(const char* text) {
  for (const char* c = text; *c; ++c) {
    QWindow* w = QGuiApplication::focusWindow();
    QTest::keyClick(w, *c);
  }
  abarbeiten();
}

// A move and a click of the left button on the drawing area, through the
// window system.
void bewegen(QWidget* flaeche, QPoint p) {
  // The server's own pointer goes there too: QTest's events move no real
  // pointer, and a cursor change of the drawing area replays the pointer's
  // place as a move. The server's move is waited for, so that it does not
  // come after the next click.
  pruefen(test::zeigerbewegen(flaeche, p), "die Bewegung des Zeigers kommt nicht an");
  QWindow* w = flaeche->window()->windowHandle();
  QTest::mouseMove(w, flaeche->mapTo(flaeche->window(), p));
  abarbeiten();
}

void klicken(QWidget* flaeche, QPoint p) {
  bewegen(flaeche, p - QPoint(2, 1));
  bewegen(flaeche, p);
  QWindow* w = flaeche->window()->windowHandle();
  const QPoint q = flaeche->mapTo(flaeche->window(), p);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, q);
  abarbeiten();
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, q);
  abarbeiten();
}

bool knopf(QWidget& fenster, const char* name) {
  auto* k = fenster.findChild<QToolButton*>(name);
  if (!k || !bald([k] { return k->isVisible(); })) return false;
  QTest::mouseClick(k, Qt::LeftButton);
  abarbeiten();
  return true;
}

// The world point of a drawing-area pixel.
std::pair<double, double> welt(QPoint p) {
  return {p.x() * global::Zoomfaktor + global::Bildursprungx, p.y() * global::Zoomfaktor + global::Bildursprungy};
}

bool ebenenmanageroffen() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ebenenmanager")) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("Bedienungstest übersprungen: kein X-Server.\n");
    return 77;
  }
  app::kommandozeilesetzen(argc, argv);
  platform::installFreeTypeFonts();
  render::textmessungankanvasbinden();
  render::linienmustercodesvorbelegen();
  core::systemtexteladen();
  app::einheiteninstallieren();
  commands::befehleinstallieren();  // as the program starts

  // The window's own picture run quits the event loops once the window is
  // shown, and every modal dialog after it would end at once; this test
  // takes its picture itself.
  const char* fotovariable = std::getenv("KARTEVO_BILDSCHIRMFOTO");
  const std::string foto = fotovariable ? fotovariable : "";
  unsetenv("KARTEVO_BILDSCHIRMFOTO");

  int anzahl = argc;
  QApplication anwendung(anzahl, argv);
  platform::installInputFilter();
  test::Meldungswaechter waechter(nullptr, 500);

  test::Echtesfenster echt;
  if (!echt.starten(1200, 900)) return 1;
  app::TFenster& f = echt.f;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    fenster.activateWindow();
    pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Fenster wird nicht aktiv");
    (void)bald(test::ruhig);  // the start's repaints are done
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    if (!flaeche) {
      std::fprintf(stderr, "FEHLER: keine Zeichenfläche\n");
      return 1;
    }
    global::Bereit = 1;

    // A large drawing: 100,000 short lines over the sheet.
    core::undoschrittanlegen();
    for (int32_t k = 0; k < 100000; ++k) {
      const double x = 40 + (k * 37) % 1000, y = 40 + (k * 53) % 700;
      core::linieanlegen(0, 0, x, y, x + 8, y + 3, 0);
    }
    f.Figurzeichnen();
    (void)ruhigesbild(flaeche);  // the drawing is on the screen

    // 1. After a zoom by keyboard the keys still reach the window: F10
    //    opens the layer manager at once.
    for (const Qt::Key zoomtaste : {Qt::Key_Plus, Qt::Key_Minus}) {
      klicken(flaeche, QPoint(500, 400));
      const double vorher = global::Zoomfaktor;
      taste(zoomtaste, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor != vorher; }), "Strg+/Strg- zoomt nicht");
      taste(Qt::Key_F10);
      pruefen(bald(ebenenmanageroffen), "F10 öffnet den Ebenenmanager nach dem Zoomen nicht");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ebenenmanager")) w->close();
      fenster.activateWindow();
      pruefen(QTest::qWaitForWindowActive(&fenster, 2000), "das Fenster wird nicht wieder aktiv");
      QTest::qWait(100);
    }

    // 2. The line tool, the mouse last over the drawing at P, the coordinate
    //    panel opened with F2: a relative first point of (0, 0) is the
    //    previous input point (the click of 1.), not the mouse's place, also
    //    when the mouse went over the panel before the keys were typed.
    pruefen(knopf(fenster, "Toolbutton161"), "kein Gruppenknopf \"Zeichenfunktionen\"");
    pruefen(knopf(fenster, "ToolButton119"), "kein Knopf \"Linie\"");
    const QPoint P(420, 330);
    bewegen(flaeche, P - QPoint(5, 5));
    bewegen(flaeche, P);
    const std::string xvorher = global::Koordinatentextx, yvorher = global::Koordinatentexty;
    const double eingabex = global::Eingabepunktx * global::Zoomfaktor;
    const double eingabey = global::Eingabepunkty * global::Zoomfaktor;
    pruefen(global::Eingabepunktx != 0 && global::Eingabepunkty != 0, "der Klick gibt keinen Eingabepunkt");
    taste(Qt::Key_F2);
    QWidget* panel = fenster.findChild<QWidget*>("Koordinateneingabe");
    pruefen(panel && bald([panel] { return panel->isVisible(); }), "F2 öffnet die Koordinateneingabe nicht");
    if (panel && panel->isVisible()) {
      // the mouse crosses the panel
      QWindow* w = fenster.windowHandle();
      QTest::mouseMove(w, panel->mapTo(&fenster, QPoint(60, 30)));
      QTest::qWait(100);
      QTest::mouseMove(w, panel->mapTo(&fenster, QPoint(200, 40)));
      QTest::qWait(200);
      pruefen(global::Koordinatentextx == xvorher && global::Koordinatentexty == yvorher,
              "die Statuszeile zeigt andere Koordinaten, während die Maus über dem Panel steht: " +
                  global::Koordinatentextx + " " + global::Koordinatentexty);
      auto* x1 = fenster.findChild<QLineEdit*>("x1eingabe");
      auto* y1 = fenster.findChild<QLineEdit*>("y1eingabe");
      if (x1 && y1) {
        QTest::mouseClick(x1, Qt::LeftButton);
        x1->selectAll();
        tippen("0");
        QTest::mouseClick(y1, Qt::LeftButton);
        y1->selectAll();
        tippen("0");
        taste(Qt::Key_Return);
        auto* x2 = fenster.findChild<QLineEdit*>("x2eingabe");
        auto* y2 = fenster.findChild<QLineEdit*>("y2eingabe");
        const int32_t vorlinie = core::Objektanzahl;
        if (x2 && y2) {
          QTest::mouseClick(x2, Qt::LeftButton);
          x2->selectAll();
          tippen("1000");
          QTest::mouseClick(y2, Qt::LeftButton);
          y2->selectAll();
          tippen("0");
          taste(Qt::Key_Return);
        }
        pruefen(bald([&] { return core::Objektanzahl == vorlinie + 1; }), "die getippte Linie fehlt");
        if (core::Objektanzahl == vorlinie + 1) {
          double ax = 0, ay = 0, bx = 0, by = 0;
          core::holelinie(core::Objektanzahl, ax, ay, bx, by);
          const double px = eingabex, py = eingabey;
          const double toleranz = 1e-6 * (std::abs(px) + std::abs(py));
          pruefen(std::abs(ax - px) < toleranz && std::abs(ay - py) < toleranz,
                  "der relative erste Punkt liegt nicht am vorigen Eingabepunkt (" +
                      std::to_string(ax) + ", " + std::to_string(ay) + ") statt (" + std::to_string(px) + ", " +
                      std::to_string(py) + ")");
        }
      }

      // 3. With the panel open a click draws.
      const int32_t vorklick = core::Objektanzahl;
      klicken(flaeche, QPoint(300, 200));
      klicken(flaeche, QPoint(600, 250));
      pruefen(bald([&] { return core::Objektanzahl == vorklick + 1; }),
              "bei offener Koordinateneingabe zeichnen Klicks nicht");

      // 4. Closed again: the strip it covered shows the drawing, as a full
      //    repaint does.
      const QRect streifen(flaeche->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->size());
      taste(Qt::Key_F2);
      pruefen(bald([panel] { return !panel->isVisible(); }), "F2 schließt die Koordinateneingabe nicht");
      const QImage jetzt = ruhigesbild(flaeche);
      f.Figurzeichnen();
      const QImage frisch = ruhigesbild(flaeche);
      const QRect r = streifen.intersected(flaeche->rect());
      int anders = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (jetzt.pixel(x, y) != frisch.pixel(x, y)) ++anders;
      pruefen(!r.isEmpty(), "der Streifen des Panels liegt nicht auf der Zeichenfläche");
      pruefen(anders == 0, "der Streifen des Panels zeigt ein altes Bild (" + std::to_string(anders) + " Punkte)");
      if (!foto.empty()) jetzt.save(QString::fromStdString(foto), "PNG");
    }
    // 6. On the sheet, zoomed in and out again, by keys and by the wheel:
    //    zooming out keeps the point zooming in kept (the middle of the area,
    //    the point under the mouse), the drawing stays in sight.
    {
      if (QAction* blatt = fenster.aktion("GesamtesBlatt1")) blatt->trigger();
      (void)ruhigesbild(flaeche);
      const QPoint mitte(flaeche->width() / 2, flaeche->height() / 2);
      auto nahe = [](std::pair<double, double> a, std::pair<double, double> b, double toleranz) {
        return std::abs(a.first - b.first) <= toleranz && std::abs(a.second - b.second) <= toleranz;
      };
      auto text = [](std::pair<double, double> p) {
        return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")";
      };
      klicken(flaeche, mitte);
      const auto vorher = welt(mitte);
      const double zoom = global::Zoomfaktor;
      taste(Qt::Key_Plus, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor < zoom; }), "Strg+ vergrößert nicht");
      taste(Qt::Key_Minus, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor >= zoom * 0.999; }), "Strg- verkleinert nicht");
      pruefen(bald([&] { return nahe(welt(mitte), vorher, 2 * global::Zoomfaktor); }),
              "Strg+ und Strg- lassen die Mitte nicht, wo sie war: " + text(welt(mitte)) + " statt " + text(vorher));
      // the wheel over a point off the middle
      const QPoint p(flaeche->width() / 3, flaeche->height() / 3);
      bewegen(flaeche, p);
      QTest::qWait(30);
      const auto unter = welt(p);
      auto rad = [&](int schritt) {
        // As the window system delivers it: to the window, at the pointer
        // (which a wheel zoom moves to the middle of the area).
        QWindow* fensterhandle = flaeche->window()->windowHandle();
        const QPoint ort = QCursor::pos();
        const QPoint lokal = flaeche->window()->mapFromGlobal(ort);
        QWheelEvent e(lokal, ort, QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(fensterhandle, &e);
        QTest::qWait(400);
      };
      const double radzoom = global::Zoomfaktor;
      rad(120);
      pruefen(bald([&] { return global::Zoomfaktor < radzoom; }), "das Mausrad vergrößert nicht");
      const QPoint maus = flaeche->mapFromGlobal(QCursor::pos());
      const auto gehalten = welt(maus);
      pruefen(nahe(gehalten, unter, 3 * radzoom),
              "das Mausrad hält den Punkt unter der Maus nicht: " + text(gehalten) + " statt " + text(unter));
      rad(-120);
      pruefen(bald([&] { return global::Zoomfaktor >= radzoom * 0.999; }), "das Mausrad verkleinert nicht");
      const auto zurueck = welt(flaeche->mapFromGlobal(QCursor::pos()));
      pruefen(nahe(zurueck, unter, 3 * global::Zoomfaktor),
              "nach dem Mausrad hinein und heraus liegt der Punkt unter der Maus woanders: " + text(zurueck) +
                  " statt " + text(unter));
      pruefen(global::Bildursprungx > 0 && global::Bildursprungy > 0, "die Ansicht springt zum Ursprung");
    }

    // 5. An import's file dialog closed (here by the watch, as Esc would):
    //    the keys are with the drawing area again without a click into it,
    //    F10 opens the layer manager. The window system hands the keyboard
    //    over in its own time.
    if (QAction* svg = fenster.aktion("SVG1")) {
      const auto hauptfensteraktiv = [&] { return QGuiApplication::focusWindow() == fenster.windowHandle(); };
      klicken(flaeche, QPoint(500, 400));
      svg->trigger();  // the dialog runs until the watch closes it
      pruefen(bald(hauptfensteraktiv), "nach dem Dialog des Imports ist das Hauptfenster nicht aktiv");
      QWidget* fokus = QApplication::focusWidget();
      pruefen(fokus && fokus->objectName() == "dummy",
              "nach dem Dialog des Imports hat die Zeichenfläche die Tastatur nicht (" +
                  (fokus ? fokus->objectName().toStdString() : std::string("niemand")) + ")");
      taste(Qt::Key_F10);
      pruefen(bald(ebenenmanageroffen), "F10 erreicht nach dem Dialog des Imports das Fenster nicht");
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ebenenmanager")) w->close();
      pruefen(bald(hauptfensteraktiv), "nach dem Ebenenmanager ist das Hauptfenster nicht aktiv");
    } else {
      pruefen(false, "kein Menüeintrag \"SVG...\"");
    }

    // 7. The engineering group offers "Lasteinzugsflächen berechnen" and the
    //    beam import without the partner program, and the first opens the
    //    tributary-area module over the screen's whole free area (there is no
    //    window manager here to maximise it), its snap and zoom buttons
    //    showing pictures and no caption cut.
    waechter.aussetzen(true);
    pruefen(knopf(fenster, "SpeedButton96"), "kein Gruppenknopf \"Ingenieur-Funktionen\"");
    for (const char* name : {"SpeedButton114", "SpeedButton115"}) {
      auto* k = fenster.findChild<QToolButton*>(name);
      pruefen(k && k->isVisible() && k->isEnabled(), std::string(name) + " wird ohne Partnerprogramm nicht angeboten");
    }
    struct {
      bool gesehen = false;
      QRect rahmen, frei;
      int fangbilder = 0, zoombilder = 0;
      std::string meldung, gekuerzt;
    } befund;
    QTimer suche;
    QElapsedTimer seit;
    seit.start();
    QObject::connect(&suche, &QTimer::timeout, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* m = qobject_cast<QMessageBox*>(w)) {
        befund.meldung = m->text().toStdString();
        m->close();
        return;
      }
      if (!w || w->objectName() != QStringLiteral("LEDialog")) {
        if (seit.elapsed() > 10000 && w) w->close();
        return;
      }
      if (!befund.gesehen) {
        befund.gesehen = true;
        seit.restart();
        return;
      }
      // the layout settles: the module's frame is waited for until it fills the
      // free area (what is checked below), five seconds at most
      if (seit.elapsed() < 500 || (w->frameGeometry() != w->screen()->availableGeometry() && seit.elapsed() < 5000))
        return;
      befund.rahmen = w->frameGeometry();
      befund.frei = w->screen()->availableGeometry();
      for (QWidget* k : w->findChildren<QWidget*>())
        if (k->isVisible() && (qobject_cast<QLabel*>(k) || qobject_cast<QComboBox*>(k)) &&
            k->width() < k->minimumSizeHint().width() && !k->property("text").toString().isEmpty())
          befund.gekuerzt += " \"" + k->property("text").toString().toStdString() + "\"";
      for (QWidget* k : w->findChildren<QComboBox*>())
        if (k->isVisible() && k->width() < k->minimumSizeHint().width()) befund.gekuerzt += " " + k->toolTip().toStdString();
      for (QToolButton* k : w->findChildren<QToolButton*>()) {
        if (!k->isVisible() || k->icon().isNull() || k->toolButtonStyle() != Qt::ToolButtonIconOnly) continue;
        if (k->toolTip().startsWith(QStringLiteral("Fangen"))) ++befund.fangbilder;
        for (const char* z : {"Verkleinern", "Vergrößern", "Originalgröße", "Angepaßte Breite", "Alles zeigen"})
          if (k->text() == QString::fromUtf8(z)) ++befund.zoombilder;
      }
      w->close();
    });
    suche.start(50);
    const int32_t lager = global::LESystemaktiv;
    pruefen(knopf(fenster, "SpeedButton114"), "\"Lasteinzugsflächen berechnen\" lässt sich nicht klicken");
    suche.stop();
    pruefen(befund.meldung.empty(), "Meldung statt des Moduls: " + befund.meldung);
    pruefen(befund.gesehen, "das Lasteinzugsmodul öffnet sich nicht");
    if (befund.gesehen) {
      pruefen(befund.rahmen == befund.frei,
              "das Lasteinzugsmodul füllt den Bildschirm nicht: " + std::to_string(befund.rahmen.width()) + " × " +
                  std::to_string(befund.rahmen.height()) + " statt " + std::to_string(befund.frei.width()) + " × " +
                  std::to_string(befund.frei.height()));
      pruefen(befund.gekuerzt.empty(), "gekürzte Beschriftungen im Lasteinzugsmodul:" + befund.gekuerzt);
      pruefen(befund.fangbilder == 9, "Fangknöpfe mit Bild: " + std::to_string(befund.fangbilder) + " statt 9");
      pruefen(befund.zoombilder == 5, "Zoomknöpfe mit Bild: " + std::to_string(befund.zoombilder) + " statt 5");
    }
    pruefen(global::LESystemaktiv == lager, "das Modul bleibt nach dem Schließen aktiv");
    waechter.aussetzen(false);
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  if (fehler == 0) std::printf("Bedienungstest bestanden\n");
  return fehler == 0 ? 0 : 1;
}
