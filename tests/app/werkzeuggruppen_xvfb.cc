// The menus and the tool-group bar of the real main window under an X
// server: every visible top-level menu is opened by a click on the menu bar
// and closed with Esc, every group button of the bar at the left edge is
// clicked; each time a picture is taken, the group's tool bar must be the
// only tool panel shown, and no message box may appear. Run by
// bildschirmfoto_pruefen --ausfuehren, which starts a virtual X server;
// without a display the test is skipped (77).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/kommandozeile.h"
#include "app/menues_form.h"
#include "app/programm.h"
#include "app/werkzeuggruppen.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;

int meldungen = 0;
QString bildordner;

using test::bald;

// A picture of the widget; it must not be of one colour.
void aufnehmen(QWidget* w, const std::string& name) {
  const QImage bild = w->grab().toImage();
  bool bunt = false;
  for (int y = 0; y < bild.height() && !bunt; y += 3)
    for (int x = 0; x < bild.width() && !bunt; x += 3) bunt = bild.pixel(x, y) != bild.pixel(0, 0);
  pruefen(!bild.isNull() && bunt, "leeres Bild: " + name);
  if (!bildordner.isEmpty()) bild.save(bildordner + "/" + QString::fromUtf8(name) + ".png", "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("Menü- und Gruppentest übersprungen: kein X-Server.\n");
    return 77;
  }
  if (const char* foto = std::getenv("KARTEVO_BILDSCHIRMFOTO")) bildordner = QFileInfo(QString::fromUtf8(foto)).absolutePath();
  app::kommandozeilesetzen(argc, argv);
  platform::installFreeTypeFonts();
  render::textmessungankanvasbinden();
  render::linienmustercodesvorbelegen();
  core::systemtexteladen();
  app::einheiteninstallieren();
  app::werkzeuggruppeninstallieren();

  int anzahl = argc;
  QApplication anwendung(anzahl, argv);
  platform::installInputFilter();
  // a message box is a failure; it is closed so that the run goes on
  test::Meldungswaechter waechter(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.starten(1200, 900)) return 1;
  app::TFenster& f = echt.f;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    (void)bald(test::ruhig);  // the start's repaints are done
    global::Bereit = 1;
    pruefen(fenster.minimumWidth() == app::Mindestbreite && fenster.minimumHeight() == app::Mindesthoehe,
            "die kleinste Fenstergröße fehlt");

    // Each visible top-level menu opens on a click and closes with Esc.
    QMenuBar* leiste = fenster.menuBar();
    int menues = 0;
    for (QAction* a : leiste->actions()) {
      if (!a->isVisible() || !a->menu()) continue;
      const std::string name = a->objectName().toStdString();
      QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, leiste->actionGeometry(a).center());
      QMenu* m = a->menu();
      pruefen(bald([&] { return m->isVisible(); }), "das Menü öffnet nicht: " + name);
      if (m->isVisible()) {
        aufnehmen(m, "menue_" + name);
        QTest::keyClick(m, Qt::Key_Escape);
        pruefen(bald([&] { return !m->isVisible(); }), "das Menü schließt nicht mit Esc: " + name);
      }
      ++menues;
    }
    pruefen(menues >= 8, "zu wenige Menüs");

    // Each group button shows its own tool panel only.
    std::set<std::string> panelleisten;
    for (const app::Leistenelement& e : app::leistenelemente())
      if (!app::leistenpanel(e.leiste).empty()) panelleisten.insert(e.leiste);
    int gruppen = 0;
    for (const app::Werkzeuggruppenknopf& g : app::werkzeuggruppen()) {
      auto* k = fenster.findChild<QToolButton*>(g.name);
      pruefen(k != nullptr, std::string("kein Gruppenknopf ") + g.name);
      if (!k || !k->isVisible()) continue;
      QTest::mouseClick(k, Qt::LeftButton);
      // the group's state and its bars, as checked below
      (void)bald([&] {
        if (!k->isChecked() || app::aktivewerkzeuggruppe() != g.name) return false;
        for (const std::string& l : panelleisten)
          if (auto* balken = fenster.findChild<QToolBar*>(QString::fromStdString(l));
              balken && balken->isVisible() != (app::leistenpanel(l) == g.panel))
            return false;
        return true;
      });
      ++gruppen;
      pruefen(k->isChecked(), std::string("der Gruppenknopf bleibt nicht gedrückt: ") + g.name);
      pruefen(app::aktivewerkzeuggruppe() == g.name, std::string("die Gruppe wird nicht aktiv: ") + g.name);
      for (const std::string& l : panelleisten) {
        auto* balken = fenster.findChild<QToolBar*>(QString::fromStdString(l));
        if (!balken) continue;
        const bool eigene = app::leistenpanel(l) == g.panel;
        pruefen(balken->isVisible() == eigene,
                std::string(g.name) + ": die Leiste " + l + (eigene ? " fehlt" : " ist zu sehen"));
      }
      aufnehmen(&fenster, std::string("gruppe_") + g.name);
    }
    pruefen(gruppen >= 13, "zu wenige Gruppenknöpfe");
    {
      auto* architektur = fenster.findChild<QToolButton*>("Toolbutton76");
      pruefen(architektur && architektur->isVisible(), "der Gruppenknopf \"Architekturfunktionen\" fehlt");
    }
    QTest::qWait(200);
    pruefen(meldungen == 0, "es erschienen Meldungen");
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  if (fehler == 0) std::printf("Menü- und Gruppentest bestanden\n");
  return fehler == 0 ? 0 : 1;
}
