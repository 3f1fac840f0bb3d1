// The real main window after the program's own start-up, on the offscreen
// platform, driven by its keys, buttons and the coordinate-entry panel (F2)
// as a new user drives it (one part a run, named on the command line):
// - relativ: a rectangle typed with "relativ" ticked (as the panel starts):
//   before any point was given the first corner counts from the coordinate
//   origin, as an absolute one does; the second from the first; the next
//   figure's first corner from the last point given. At the start's scale,
//   at 1:20, zoomed in, with the view moved, and after "Neu";
// - doppelklick: a line drawn with the line tool, double-clicked with the
//   pointer tool, opens its information dialog, at two zooms;
// - einzelobjekt: a saved line opened from the list of the last drawings in
//   the file menu and clicked with the pointer tool (its handles shown): the
//   drawing opened again from the list, and "Neue Zeichnung", ask nothing
//   and leave no single object behind;
// - statuszeile: the wall tool over the grid: each move of the pointer onto a
//   grid point shows that point in the status line, the first move after the
//   tool was chosen too.
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/fspinedit_widget.h"
#include "app/hauptfenster_form.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "dateiwahl.h"
#include "fehlerzaehler.h"
#include "render/renderer_dienste.h"
#include "zahlfeldtippen.h"

namespace {

using namespace kv;

using test::abarbeiten;
using test::fehler;
using test::pruefen;
using test::taste;

bool bald(const std::function<bool()>& zustand) { return test::bald(zustand); }

std::string zahl(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.4f", v);
  return t;
}

// The bounds of the points of entries `ab` and later: lines and polygons.
struct Grenzen {
  double links = 1e300, oben = 1e300, rechts = -1e300, unten = -1e300;
  int punkte = 0;
  void erweitern(double x, double y) {
    links = std::min(links, x), rechts = std::max(rechts, x);
    oben = std::min(oben, y), unten = std::max(unten, y);
    ++punkte;
  }
};
Grenzen neue(int32_t ab) {
  Grenzen g;
  for (int32_t i = std::max(ab, 1); i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    const uint8_t art = core::holeobjektart(i);
    if (art == core::artLinie) {
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      g.erweitern(x1, y1);
      g.erweitern(x2, y2);
    } else if (art == core::artPolygon) {
      const int32_t n = core::holepolygonpunkte(i);
      for (int32_t k = 1; k <= n; ++k) g.erweitern(core::Punktx[size_t(k)], core::Punkty[size_t(k)]);
    }
  }
  return g;
}

// A value typed into a field of the panel: clicked, its text replaced key by key.
void feldtippen(app::Hauptfenster& fenster, const char* name, const char* wert) {
  auto* feld = fenster.findChild<QLineEdit*>(name);
  pruefen(feld && feld->isVisible() && feld->isEnabled(), std::string("das Feld ") + name + " ist nicht bedienbar");
  if (!feld) return;
  QTest::mouseClick(feld, Qt::LeftButton);
  abarbeiten();
  feld->selectAll();
  test::tippen(feld, QString::fromLatin1(wert));
  abarbeiten();
}

// One point typed into the panel's group `n` and taken with Return.
void punkttippen(app::Hauptfenster& fenster, int n, const char* x, const char* y) {
  const std::string xn = "x" + std::to_string(n) + "eingabe", yn = "y" + std::to_string(n) + "eingabe";
  feldtippen(fenster, xn.c_str(), x);
  feldtippen(fenster, yn.c_str(), y);
  taste(fenster, Qt::Key_Return);
}

// The view moved by the window's scroll bars, a page right and a page down.
void ansichtverschieben(app::Hauptfenster& fenster) {
  const double x = global::Bildursprungx, y = global::Bildursprungy;
  for (QScrollBar* b : fenster.findChildren<QScrollBar*>())
    if (b->isVisible() && b->maximum() > b->minimum()) b->triggerAction(QAbstractSlider::SliderPageStepAdd);
  abarbeiten();
  pruefen(bald([&] { return global::Bildursprungx != x || global::Bildursprungy != y; }),
          "die Bildlaufleisten verschieben die Ansicht nicht");
}

void relativ(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  struct Fall {
    const char* name;
    int massstab;  // the scale chosen first (0: as the start set it)
    int zoom;      // Strg+Plus before typing
    bool schieben;  // the view moved before typing
  };
  const Fall faelle[] = {
      {"wie gestartet", 0, 0, false},
      {"vergrößert und verschoben", 0, 2, true},
      {"Maßstab 1:20", 20, 0, false},
      {"Maßstab 1:20, vergrößert", 20, 1, true},
  };
  std::printf("Start: Maßstab 1:%g, %g Anzeigeeinheiten je Millimeter (%s)\n", global::Massstab,
              global::Einheitenfaktor, global::Einheitentext.c_str());
  bool erster = true;
  for (const Fall& fall : faelle) {
    const std::string wo = fall.name;
    if (!erster) {
      global::Geaendert = 0;
      pruefen(test::menuewaehlen(fenster, "Neu1"), wo + ": \"Neu\" ist nicht bedienbar");
      (void)bald(test::ruhig);
    }
    erster = false;
    if (fall.massstab) test::massstabwaehlen(fenster, waechter, fall.massstab, wo);
    for (int k = 0; k < fall.zoom; ++k) {
      const double zoom = global::Zoomfaktor;
      taste(fenster, Qt::Key_Plus, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor < zoom; }), wo + ": Strg+Plus vergrößert nicht");
    }
    if (fall.schieben) ansichtverschieben(fenster);
    // typed lengths are display units at the drawing's scale
    const double je = 1 / global::Einheitenfaktor / global::Massstab;
    const double bx = global::Bezugspunktx, by = global::Bezugspunkty;
    test::knopfbedienen(fenster, "Toolbutton161");
    test::knopfbedienen(fenster, "ToolButton125");
    pruefen(bald([] { return global::Funktionscode == 3; }), wo + ": der Knopf \"Rechteck\" wählt es nicht");
    auto* panel = fenster.findChild<QWidget*>("Koordinateneingabe");
    if (!panel || !panel->isVisible()) taste(fenster, Qt::Key_F2);
    pruefen(panel && bald([panel] { return panel->isVisible(); }), wo + ": F2 öffnet die Koordinateneingabe nicht");
    for (const char* box : {"CheckBox1", "CheckBox4"}) {
      auto* c = fenster.findChild<QCheckBox*>(box);
      pruefen(c && c->isChecked(), wo + ": \"relativ\" ist nicht angekreuzt: " + box);
    }

    // The first rectangle: "100"/"100", then "30"/"50".
    int32_t vorher = core::Objektanzahl;
    punkttippen(fenster, 1, "100", "100");
    punkttippen(fenster, 2, "30", "50");
    pruefen(bald([&] { return neue(vorher + 1).punkte >= 4; }), wo + ": das getippte Rechteck fehlt");
    Grenzen g = neue(vorher + 1);
    const double toleranz = 1e-6 * std::max(1.0, std::abs(bx) + std::abs(by));
    auto pruefenrechteck = [&](const Grenzen& r, double l, double o, double re, double u, const std::string& was) {
      pruefen(std::abs(r.links - l) <= toleranz && std::abs(r.oben - o) <= toleranz &&
                  std::abs(r.rechts - re) <= toleranz && std::abs(r.unten - u) <= toleranz,
              wo + ", " + was + ": das Rechteck liegt bei x " + zahl(r.links) + " – " + zahl(r.rechts) + ", y " +
                  zahl(r.oben) + " – " + zahl(r.unten) + " statt x " + zahl(l) + " – " + zahl(re) + ", y " +
                  zahl(o) + " – " + zahl(u) + " (Nullpunkt " + zahl(bx) + ", " + zahl(by) + ")");
    };
    // from the coordinate origin, y upwards on the screen
    const double x1 = bx + 100 * je, y1 = by - 100 * je;
    const double x2 = x1 + 30 * je, y2 = y1 - 50 * je;
    pruefenrechteck(g, x1, y2, x2, y1, "das erste Rechteck");

    // The next rectangle starts at the last point given: the first one's
    // second corner.
    vorher = core::Objektanzahl;
    punkttippen(fenster, 1, "10", "0");
    punkttippen(fenster, 2, "20", "-20");
    pruefen(bald([&] { return neue(vorher + 1).punkte >= 4; }), wo + ": das zweite Rechteck fehlt");
    g = neue(vorher + 1);
    pruefenrechteck(g, x2 + 10 * je, y2, x2 + 30 * je, y2 + 20 * je, "das zweite Rechteck");
    taste(fenster, Qt::Key_Escape);
    taste(fenster, Qt::Key_Escape);
  }
  global::Geaendert = 0;
}

// The pointer tool chosen with its buttons: the pointer group, then its pointer.
void zeigerwaehlen(app::Hauptfenster& fenster, const std::string& wo) {
  test::knopfbedienen(fenster, "Toolbutton158");
  test::knopfbedienen(fenster, "Toolbutton9");
  pruefen(bald([] { return global::Funktionscode == 100; }), wo + ": der Zeigerknopf wählt nicht den Zeiger");
}

// The mouse moved to the middle of the line `strich`: that point in pixels.
QPoint zurlinienmitte(QWidget* flaeche, int32_t strich, const std::string& wo) {
  double x1, y1, x2, y2;
  core::holelinie(strich, x1, y1, x2, y2);
  const QPoint mitte(int(std::lround(core::pixelx((x1 + x2) / 2))), int(std::lround(core::pixely((y1 + y2) / 2))));
  pruefen(test::zeigerbewegen(flaeche, mitte), wo + ": der Zeiger kommt nicht zur Linie");
  return mitte;
}

// A line drawn with the line tool by two clicks at a zoom of `zoom` steps
// (Strg+Plus) in a new drawing, then double-clicked with the pointer tool at
// its middle: its information dialog opens (and is closed again).
void doppelklick(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  pruefen(flaeche != nullptr, "keine Zeichenfläche");
  if (!flaeche) return;
  for (const int zoom : {0, 2}) {
    const std::string wo = "Zoomstufe " + std::to_string(zoom);
    global::Geaendert = 0;
    pruefen(test::menuewaehlen(fenster, "Neu1"), wo + ": \"Neu\" ist nicht bedienbar");
    (void)bald(test::ruhig);
    for (int k = 0; k < zoom; ++k) {
      const double z = global::Zoomfaktor;
      taste(fenster, Qt::Key_Plus, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor < z; }), wo + ": Strg+Plus vergrößert nicht");
    }
    test::knopfbedienen(fenster, "Toolbutton161");  // the line group, then its line
    test::knopfbedienen(fenster, "ToolButton119");
    pruefen(bald([] { return global::Funktionscode == 1; }), wo + ": der Linienknopf wählt nicht die Linie");
    const int32_t vorher = core::Objektanzahl;
    const int w = flaeche->width(), h = flaeche->height();
    test::mausklick(flaeche, QPoint(w * 3 / 10, h * 4 / 10));
    test::mausklick(flaeche, QPoint(w * 6 / 10, h * 4 / 10));
    int32_t strich = 0;
    pruefen(bald([&] {
              for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i)
                if (core::holeobjektart(i) == core::artLinie && core::imzeichnungsstand(i)) strich = i;
              return strich != 0;
            }),
            wo + ": die Linie fehlt im Speicher");
    if (strich == 0) continue;
    taste(fenster, Qt::Key_Escape);
    zeigerwaehlen(fenster, wo);
    const QPoint mitte = zurlinienmitte(flaeche, strich, wo);
    waechter.aussetzen(true);  // the dialog is modal by design
    {
      int falsch = 0;
      test::Modalantwort antwort(
          wo + ", Doppelklick auf die Linie",
          [](QWidget* d) { return qobject_cast<QDialog*>(d) && d->windowTitle() == QStringLiteral("Linieninformation"); },
          [](QWidget* d) { static_cast<QDialog*>(d)->reject(); }, &falsch);
      // as the window system delivers a double click to a widget: press,
      // release, the second press as a double click, release
      QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, mitte);
      abarbeiten();
      QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, mitte);
      abarbeiten();
      QTest::mouseDClick(flaeche, Qt::LeftButton, Qt::NoModifier, mitte);
      abarbeiten();
      QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, mitte);
      pruefen(bald([&] { return antwort.beantwortet(); }),
              wo + ": ein Doppelklick mit dem Zeiger öffnet die Linieninformation nicht");
      abarbeiten();
      pruefen(falsch == 0, wo + ": beim Doppelklick erschien ein anderes Fenster");
    }
    waechter.aussetzen(false);
    pruefen(bald([] { return QApplication::activeModalWidget() == nullptr; }),
            wo + ": die Linieninformation bleibt offen");
    pruefen(global::Funktionscode == 100, wo + ": nach dem Doppelklick ist der Zeiger nicht mehr gewählt");
  }
}


// The drawing's lines (entries in the drawing).
int32_t linien() {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) ++n;
  return n;
}

// A line of the drawing clicked at its middle with the pointer tool: it is
// the single object, with its handles shown.
void linieanklicken(app::Hauptfenster& fenster, QWidget* flaeche, const std::string& wo) {
  zeigerwaehlen(fenster, wo);
  int32_t strich = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) strich = i;
  if (strich == 0) return pruefen(false, wo + ": keine Linie zum Anklicken");
  const QPoint mitte = zurlinienmitte(flaeche, strich, wo);
  test::mausklick(flaeche, mitte);
  pruefen(bald([] { return global::Einzelobjektaktiv == 1 && global::Punktmarkensichtbar == 1; }),
          wo + ": die angeklickte Linie zeigt ihre Griffe nicht");
}

// A line drawn and saved; opened from the list of the last drawings and
// clicked, then the list's drawing opened again, and "Neue Zeichnung": no
// window comes (the question "Ebene aktivieren" to move the clicked object
// to the activated layer), and the single object is gone with its drawing.
void einzelobjekt(app::Hauptfenster& fenster, const int& meldungen) {
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  if (!flaeche) return pruefen(false, "keine Zeichenfläche");
  const std::filesystem::path datei = std::filesystem::temp_directory_path() / "einzeln.kxz";
  global::Geaendert = 0;
  pruefen(test::menuewaehlen(fenster, "Neu1"), "\"Neu\" ist nicht bedienbar");
  (void)bald(test::ruhig);
  test::knopfbedienen(fenster, "Toolbutton161");  // the line group, then its line
  test::knopfbedienen(fenster, "ToolButton119");
  pruefen(bald([] { return global::Funktionscode == 1; }), "der Linienknopf wählt nicht die Linie");
  const int w = flaeche->width(), h = flaeche->height();
  test::mausklick(flaeche, QPoint(w * 3 / 10, h * 4 / 10));
  test::mausklick(flaeche, QPoint(w * 6 / 10, h * 5 / 10));
  pruefen(bald([] { return linien() == 1; }), "die Linie fehlt im Speicher");
  taste(fenster, Qt::Key_Escape);
  {
    test::Dateiwahl wahl;
    wahl.antwort = datei.string();
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(std::filesystem::exists(datei) && global::Geaendert == 0, "Strg+S speichert die Linie nicht");
  }
  pruefen(test::menuewaehlen(fenster, "Neu1"), "\"Neu\" ist nicht bedienbar");
  (void)bald(test::ruhig);

  auto ausderliste = [&](const std::string& wo) {
    QAction* eintrag = fenster.aktion("Datei11");
    pruefen(eintrag && eintrag->isVisible() && eintrag->text().contains(QStringLiteral("einzeln")),
            wo + ": die gespeicherte Zeichnung steht nicht zuoberst in der Liste im Dateimenü");
    pruefen(test::menuewaehlen(fenster, "Datei11"), wo + ": der Eintrag der Liste ist nicht bedienbar");
    pruefen(bald([] { return linien() == 1 && test::ruhig(); }), wo + ": die Zeichnung öffnet sich nicht");
  };
  const struct {
    const char* wie;
    bool oeffnen;  // the drawing from the list; else "Neue Zeichnung"
  } faelle[] = {{"aus der Liste geöffnet", true}, {"Neue Zeichnung", false}};
  for (const auto& f : faelle) {
    const std::string wo = std::string("Linie angeklickt, dann ") + f.wie;
    ausderliste(wo);
    const uint8_t ebene = global::aktuellesPlanteil;
    linieanklicken(fenster, flaeche, wo);
    const int vorher = meldungen;
    if (f.oeffnen) {
      ausderliste(wo);
    } else {
      pruefen(test::menuewaehlen(fenster, "Neu1"), wo + ": \"Neu\" ist nicht bedienbar");
      pruefen(bald([] { return linien() == 0 && test::ruhig(); }), wo + ": die Zeichnung bleibt");
    }
    pruefen(meldungen == vorher, wo + ": ein Fenster fragt (siehe oben)");
    pruefen(global::Einzelobjektaktiv == 0 && global::aktuellesObjekt == 0 && global::objektpunktanzahl == 0 &&
                global::Punktmarkensichtbar == 0,
            wo + ": das angeklickte Objekt bleibt mit seinen Griffen ausgewählt");
    pruefen(global::aktuellesPlanteil == ebene, wo + ": die aktive Ebene wechselt");
  }
  global::Geaendert = 0;
}

// The numbers after "X: " and "Y: " in the status line.
bool statuskoordinaten(double& x, double& y) {
  static const QRegularExpression muster(QStringLiteral("X: (-?[0-9]+(?:[.,][0-9]+)?).*Y: (-?[0-9]+(?:[.,][0-9]+)?)"));
  const QRegularExpressionMatch m = muster.match(QString::fromStdString(render::statusanzeige));
  if (!m.hasMatch()) return false;
  x = m.captured(1).replace(',', '.').toDouble();
  y = m.captured(2).replace(',', '.').toDouble();
  return true;
}

// The grid set in "Optionen > Raster..." to `abstand` display units at the
// drawing's scale, and switched on (Strg+R).
void rastersetzen(app::Hauptfenster& fenster, test::Meldungswaechter& waechter, double abstand) {
  int falsch = 0;
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        "Rastereinstellungen", [](QWidget* w) { return w->windowTitle() == QStringLiteral("Rastereinstellungen"); },
        [&](QWidget* w) {
          auto* massstab = w->findChild<QCheckBox*>("Massstababhaengig");
          if (massstab && !massstab->isChecked()) massstab->click();
          auto* feld = w->findChild<app::TFSpinEdit*>("Abstandx");
          if (feld) test::zeiletippen(feld, QString::number(abstand, 'f', 4).replace('.', ',').toLatin1().constData());
          for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == QStringLiteral("&OK")) k->click();
        },
        &falsch);
    pruefen(test::menuewaehlen(fenster, "Raster2"), "\"Optionen > Raster...\" ist nicht bedienbar");
    pruefen(bald([&] { return antwort.beantwortet(); }), "die Rastereinstellungen erscheinen nicht");
  }
  waechter.aussetzen(false);
  pruefen(falsch == 0, "bei den Rastereinstellungen erschien ein anderes Fenster");
  if (global::Rasteraktiv != 1) taste(fenster, Qt::Key_R, Qt::ControlModifier);
  pruefen(bald([] { return global::Rasteraktiv == 1; }), "Strg+R schaltet das Raster nicht ein");
}

// The wall tool over the grid: the pointer moved onto grid points (a pixel
// or two beside them, where the grid catches it), the first move after the
// tool was chosen and each next one: the status line shows the coordinates
// of the point the move went to, not those of the move before.
void statuszeile(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  if (!flaeche) return pruefen(false, "keine Zeichenfläche");
  global::Geaendert = 0;
  pruefen(test::menuewaehlen(fenster, "Neu1"), "\"Neu\" ist nicht bedienbar");
  (void)bald(test::ruhig);
  // display units of a pixel; the grid a round spacing of at least 25 pixels
  const double je = global::Massstab * global::Einheitenfaktor;
  const double einheitjepixel = core::weltlaenge(1) * je;
  const double abstand = std::pow(10.0, std::ceil(std::log10(25 * einheitjepixel)));
  std::printf("Maßstab 1:%g, Einheit %s, Raster %g %s (%.1f Pixel)\n", global::Massstab,
              global::Einheitentext.c_str(), abstand, global::Einheitentext.c_str(), abstand / einheitjepixel);
  rastersetzen(fenster, waechter, abstand);
  // the pixel of the point (x, y) of the status line's coordinates
  auto pixel = [&](double x, double y) {
    return QPoint(int(std::lround(core::pixelx(global::Bezugspunktx + x / je))),
                  int(std::lround(core::pixely(global::Bezugspunkty - y / je))));
  };
  test::knopfbedienen(fenster, "Toolbutton76");  // the architecture group, then its single wall
  test::knopfbedienen(fenster, "ToolButton135");
  pruefen(bald([] { return global::Funktionscode == 701; }), "der Knopf \"Einzelne Wand\" wählt nicht die Wand");
  // the dialog's close holds the next moves back for a moment
  pruefen(bald([] { return global::Bewegungssperre == 0; }), "die Mausbewegungen bleiben gesperrt");
  const struct {
    double x, y;     // the grid point, in grid spacings
    int dx, dy;      // where the pointer goes beside it, in pixels
  } punkte[] = {{5, 6, 2, -1}, {10, 0, -1, 2}, {10, 1, 1, 1}, {3, 4, -2, -2}};
  for (const auto& p : punkte) {
    const double x = p.x * abstand, y = p.y * abstand;
    const std::string wo = "die Wand, der Zeiger am Rasterpunkt " + QString::number(x).toStdString() + " / " +
                           QString::number(y).toStdString();
    const QPoint ziel = pixel(x, y) + QPoint(p.dx, p.dy);
    pruefen(flaeche->rect().contains(ziel), wo + ": liegt nicht in der Zeichenfläche");
    pruefen(test::zeigerbewegen(flaeche, ziel), wo + ": der Zeiger kommt nicht dorthin");
    double sx = 0, sy = 0;
    const bool gelesen = statuskoordinaten(sx, sy);
    pruefen(gelesen && std::abs(sx - x) < abstand / 100 && std::abs(sy - y) < abstand / 100,
            wo + ": die Statuszeile zeigt \"" + render::statusanzeige + "\"");
  }
  taste(fenster, Qt::Key_Escape);
  taste(fenster, Qt::Key_Escape);
  global::Geaendert = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  if (teil != "relativ" && teil != "doppelklick" && teil != "einzelobjekt" && teil != "statuszeile") {
    std::fprintf(stderr, "Aufruf: eingabe_offscreen relativ|doppelklick|einzelobjekt|statuszeile\n");
    return 2;
  }
  test::eigenesheim();
  test::Echteanwendung anwendung(argv);
  int meldungen = 0;
  test::Meldungswaechter waechter(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.bereitstarten(1600, 1000)) return 1;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    if (teil == "relativ") relativ(fenster, waechter);
    if (teil == "doppelklick") doppelklick(fenster, waechter);
    if (teil == "einzelobjekt") einzelobjekt(fenster, meldungen);
    if (teil == "statuszeile") statuszeile(fenster, waechter);
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Eingabe (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
