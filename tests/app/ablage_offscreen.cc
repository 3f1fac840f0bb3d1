// The real main window after the program's own start-up, on the offscreen
// platform, driven by its mouse, keys and menus (one part a run, named on the
// command line):
// - einfuegen: a line drawn by two clicks, Strg+A, Strg+C or Strg+X, Strg+V
//   (right after the copy, before the program's timers have had a turn):
//   the copy lands on the sheet with its top-left corner at the last clicked
//   point, also zoomed in, after a change of the drawing's scale (before the
//   drawing or between copy and paste), in another drawing and in the drawing
//   saved and opened again; a copy as a picture lands there too;
// - bemassung: a group of a line and a dimension, copied and pasted after a
//   change of zoom or scale, lands where a plain copy would; so do arcs,
//   ellipses and circles (angles over 0 degrees, turned, whole, whole from
//   any start as turns, scales and mirrors leave them), which keep start and
//   sweep, and their marked frame is their true extent; a gradient between
//   two outlines keeps its split;
// - blattziehen: a press on the sheet border in the layout view that ends
//   without its drag (a plain click, Esc, the right button) leaves nothing
//   behind: the next drag of marked objects moves the objects, not the sheet,
//   and Strg+Z takes it back.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/verlauf.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/drehen.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "dateiwahl.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

using test::abarbeiten;
using test::fehler;
using test::pruefen;
using test::taste;

bool bald(const std::function<bool()>& zustand) { return test::bald(zustand); }

std::string zahl(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", v);
  return t;
}

// Keys as the window system hands them over, with no turn of the event loop
// after them (as keys typed in a quick row): what a key needs must be ready
// when it comes, not a timer later. Strg held down, letters tapped while it
// is, Strg let go.
QWindow* tastenfenster(app::Hauptfenster& fenster) {
  return QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : fenster.windowHandle();
}
void strg(app::Hauptfenster& fenster, bool runter) {
  qt_handleKeyEvent(tastenfenster(fenster), runter ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                    runter ? Qt::ControlModifier : Qt::NoModifier);
}
void buchstabe(app::Hauptfenster& fenster, Qt::Key k) {
  const QString text(QChar(u'a' + (k - Qt::Key_A)));
  qt_handleKeyEvent(tastenfenster(fenster), QEvent::KeyPress, k, Qt::ControlModifier, text);
  qt_handleKeyEvent(tastenfenster(fenster), QEvent::KeyRelease, k, Qt::ControlModifier, text);
}

void menue(app::Hauptfenster& fenster, const char* name) {
  pruefen(test::menuewaehlen(fenster, name), std::string("kein bedienbarer Menüeintrag ") + name);
}

// A line as the store holds it, in world coordinates.
struct Linie {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double breite() const { return std::abs(x2 - x1); }
  double hoehe() const { return std::abs(y2 - y1); }
};

// The live lines of entries `ab` and later.
std::vector<Linie> linien(int32_t ab = 1) {
  std::vector<Linie> v;
  for (int32_t i = std::max(ab, 1); i <= core::Objektanzahl; ++i) {
    if (core::holeobjektart(i) != core::artLinie || !core::imzeichnungsstand(i)) continue;
    Linie l;
    core::holelinie(i, l.x1, l.y1, l.x2, l.y2);
    v.push_back(l);
  }
  return v;
}

// The part of the sheet the drawing area shows, in its pixels; the point at
// fractions (fx, fy) of it.
QPoint blattpunkt(QWidget* flaeche, double fx, double fy) {
  const double l = std::max(core::pixelx(global::Blattx), 0.0);
  const double o = std::max(core::pixely(global::Blatty), 0.0);
  const double r = std::min(core::pixelx(double(global::Blattx) + global::Blattbreite), double(flaeche->width() - 1));
  const double u = std::min(core::pixely(double(global::Blatty) + global::Blatthoehe), double(flaeche->height() - 1));
  return QPoint(int(std::lround(l + fx * (r - l))), int(std::lround(o + fy * (u - o))));
}

bool aufdemblatt(double x, double y) {
  return x >= global::Blattx && x <= double(global::Blattx) + global::Blattbreite && y >= global::Blatty &&
         y <= double(global::Blatty) + global::Blatthoehe;
}

// A line drawn with the line tool by two clicks; the line as stored.
bool liniezeichnen(app::Hauptfenster& fenster, QWidget* flaeche, QPoint a, QPoint b, Linie& linie,
                   const std::string& wo) {
  test::knopfbedienen(fenster, "Toolbutton161");  // the line group, then its line
  test::knopfbedienen(fenster, "ToolButton119");
  pruefen(bald([] { return global::Funktionscode == 1; }), wo + ": der Linienknopf wählt nicht die Linie");
  const int32_t vorher = core::Objektanzahl;
  test::mausklick(flaeche, a);
  test::mausklick(flaeche, b);
  const bool da = bald([&] { return linien(vorher + 1).size() == 1; });
  pruefen(da, wo + ": die Linie fehlt im Speicher");
  if (da) linie = linien(vorher + 1).front();
  return da;
}

// A new drawing without a question about the old one.
void neuezeichnung(app::Hauptfenster& fenster) {
  global::Geaendert = 0;
  menue(fenster, "Neu1");
  (void)bald(test::ruhig);  // the view of the new drawing is set
  pruefen(core::Objektanzahl == 0 || linien().empty(), "\"Neue Zeichnung\" lässt Linien stehen");
}

// "Datei > Zeichnungsoptionen...": the scale 1:`wert`, another than the
// drawing's, chosen and confirmed.
void massstabwechseln(app::Hauptfenster& fenster, test::Meldungswaechter& waechter, int wert, const std::string& wo) {
  pruefen(global::Massstab != wert, wo + ": der Maßstab ist schon 1:" + std::to_string(wert));
  test::massstabwaehlen(fenster, waechter, wert, wo);
}

// ---- paste ------------------------------------------------------------------

// How the line goes to the clipboard, and what comes between copy and paste.
enum class Ablage { kopieren, ausschneiden, bild };
enum class Dazwischen { nichts, neuezeichnung, wiederoeffnen };

struct Einfuegefall {
  const char* name;
  Ablage ablage;           // Strg+C, Strg+X or "Als Bild kopieren"
  int zoomstufen;          // Strg+Plus before drawing
  int massstabvorher;      // the scale chosen before drawing (0: as it is)
  int massstabdazwischen;  // the scale chosen between copy and paste (0: none)
  Dazwischen dazwischen;   // another drawing, or this one saved and opened again; then a click
};

// The bounds of what entries `ab` and later hold: lines and pictures.
struct Rahmen {
  double links = 1e300, oben = 1e300, rechts = -1e300, unten = -1e300;
  int anzahl = 0;
  void erweitern(double x, double y) {
    links = std::min(links, x), rechts = std::max(rechts, x);
    oben = std::min(oben, y), unten = std::max(unten, y);
  }
};
Rahmen eingefuegt(int32_t ab, uint8_t art) {
  Rahmen r;
  for (int32_t i = ab; i <= core::Objektanzahl; ++i) {
    if (core::holeobjektart(i) != art || !core::imzeichnungsstand(i)) continue;
    ++r.anzahl;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    if (art == core::artBitmap) {
      core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
      r.erweitern(x3 + x2 - x1, y3 + y2 - y1);
      r.erweitern(x3, y3);
    } else {
      core::holelinie(i, x1, y1, x2, y2);
    }
    r.erweitern(x1, y1);
    r.erweitern(x2, y2);
  }
  return r;
}

void einfuegen(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  const fs::path datei = fs::temp_directory_path() / "ablage" / "plan.kxz";
  fs::create_directories(datei.parent_path());
  using A = Ablage;
  using D = Dazwischen;
  const Einfuegefall faelle[] = {
      {"Strg+C", A::kopieren, 0, 0, 0, D::nichts},
      {"Strg+X", A::ausschneiden, 0, 0, 0, D::nichts},
      {"Strg+C vergrößert", A::kopieren, 2, 0, 0, D::nichts},
      {"Strg+C, dann Maßstab 1:50", A::kopieren, 0, 0, 50, D::nichts},
      {"Strg+X im Maßstab 1:20", A::ausschneiden, 1, 20, 0, D::nichts},
      {"Strg+C, in eine neue Zeichnung", A::kopieren, 1, 0, 0, D::neuezeichnung},
      {"Strg+C, gespeichert und wieder geöffnet", A::kopieren, 1, 0, 0, D::wiederoeffnen},
      {"als Bild kopiert", A::bild, 1, 0, 0, D::nichts},
  };
  for (const Einfuegefall& fall : faelle) {
    const std::string wo = fall.name;
    neuezeichnung(fenster);
    if (fall.massstabvorher) massstabwechseln(fenster, waechter, fall.massstabvorher, wo);
    for (int k = 0; k < fall.zoomstufen; ++k) {
      const double zoom = global::Zoomfaktor;
      taste(fenster, Qt::Key_Plus, Qt::ControlModifier);
      pruefen(bald([&] { return global::Zoomfaktor < zoom; }), wo + ": Strg+Plus vergrößert nicht");
    }
    Linie original;
    if (!liniezeichnen(fenster, flaeche, blattpunkt(flaeche, 0.3, 0.25), blattpunkt(flaeche, 0.45, 0.4), original, wo))
      continue;
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A markiert die Linie nicht");
    // where nothing comes between, Strg stays down from C or X to V, and V
    // comes before the program's timers have had a turn
    const bool sofort = fall.ablage != A::bild && !fall.massstabdazwischen && fall.dazwischen == D::nichts;
    const Qt::Key ablagetaste = fall.ablage == A::ausschneiden ? Qt::Key_X : Qt::Key_C;
    if (fall.ablage == A::bild)
      menue(fenster, "AlsBildKopieren1");
    else if (sofort)
      strg(fenster, true), buchstabe(fenster, ablagetaste);
    else
      taste(fenster, ablagetaste, Qt::ControlModifier);
    if (fall.ablage == A::ausschneiden) pruefen(linien().empty(), wo + ": Strg+X nimmt die Linie nicht weg");
    if (fall.massstabdazwischen) {
      massstabwechseln(fenster, waechter, fall.massstabdazwischen, wo);
      const std::vector<Linie> l = linien();
      pruefen(l.size() == 1, wo + ": die Linie ist nach dem Maßstabswechsel fort");
      if (l.size() == 1) original = l.front();  // scaled with the drawing
    }
    if (fall.dazwischen != D::nichts) {
      test::Dateiwahl wahl;
      wahl.antwort = datei.string();
      if (fall.dazwischen == D::wiederoeffnen) {
        taste(fenster, Qt::Key_S, Qt::ControlModifier);
        pruefen(fs::exists(datei) && global::Geaendert == 0, wo + ": Strg+S speichert nicht");
      }
      neuezeichnung(fenster);
      if (fall.dazwischen == D::wiederoeffnen) {
        // opened again from the list of the last drawings in the file menu
        QAction* zuletzt = fenster.aktion("Datei11");
        pruefen(zuletzt && zuletzt->isVisible() && zuletzt->text().contains(QStringLiteral("plan")),
                wo + ": die gespeicherte Zeichnung steht nicht im Dateimenü");
        menue(fenster, "Datei11");
        pruefen(bald([] { return linien().size() == 1; }), wo + ": die Zeichnung ist nicht wieder geöffnet");
      }
      // a click of the pointer tool in empty space
      test::knopfbedienen(fenster, "Toolbutton158");
      test::knopfbedienen(fenster, "Toolbutton9");
      test::mausklick(flaeche, blattpunkt(flaeche, 0.6, 0.3));
    }
    const int32_t vorher = core::Objektanzahl;
    const uint8_t art = fall.ablage == A::bild ? core::artBitmap : core::artLinie;
    if (sofort) {
      buchstabe(fenster, Qt::Key_V);
      strg(fenster, false);
      abarbeiten();
    } else {
      taste(fenster, Qt::Key_V, Qt::ControlModifier);
    }
    pruefen(bald([&] { return eingefuegt(vorher + 1, art).anzahl == 1; }), wo + ": Strg+V fügt nichts ein");
    const Rahmen kopie = eingefuegt(vorher + 1, art);
    if (kopie.anzahl != 1) continue;
    // The entry point is the last click, as snapped: in the drawing area.
    const double ex = core::weltlaenge(global::Eingabepunktx), ey = core::weltlaenge(global::Eingabepunkty);
    pruefen(global::Eingabepunktx != 0 && global::Eingabepunkty != 0 &&
                flaeche->rect().contains(QPoint(int(core::pixelx(ex)), int(core::pixely(ey)))),
            wo + ": der Eingabepunkt liegt nicht in der Zeichenfläche");
    const double toleranz = 1e-6 * std::max(1.0, std::abs(ex) + std::abs(ey));
    pruefen(std::abs(kopie.links - ex) <= toleranz && std::abs(kopie.oben - ey) <= toleranz,
            wo + ": die Kopie liegt mit ihrer linken oberen Ecke bei (" + zahl(kopie.links) + ", " +
                zahl(kopie.oben) + ") statt am Eingabepunkt (" + zahl(ex) + ", " + zahl(ey) + ")");
    pruefen(aufdemblatt(kopie.links, kopie.oben) && aufdemblatt(kopie.rechts, kopie.unten),
            wo + ": die Kopie liegt nicht auf dem Blatt (" + zahl(kopie.links) + ", " + zahl(kopie.oben) + ") – (" +
                zahl(kopie.rechts) + ", " + zahl(kopie.unten) + "), Blatt ab (" + zahl(global::Blattx) + ", " +
                zahl(global::Blatty) + ")");
    pruefen(flaeche->rect().contains(QPoint(int(core::pixelx(kopie.links)), int(core::pixely(kopie.oben)))),
            wo + ": die Kopie ist in der Zeichenfläche nicht zu sehen");
    if (fall.ablage == A::bild) continue;  // a picture has the size of its pixels
    const double massgenau = 1e-6 * std::max(1.0, original.breite() + original.hoehe());
    pruefen(std::abs(kopie.rechts - kopie.links - original.breite()) <= massgenau &&
                std::abs(kopie.unten - kopie.oben - original.hoehe()) <= massgenau,
            wo + ": die Kopie misst " + zahl(kopie.rechts - kopie.links) + " × " + zahl(kopie.unten - kopie.oben) +
                " statt " + zahl(original.breite()) + " × " + zahl(original.hoehe()));
  }
  global::Geaendert = 0;
}

// ---- a group with a dimension ---------------------------------------------------

// Zooms in (stufen > 0) or out by Strg+Plus and Strg+Minus.
void zoomen(app::Hauptfenster& fenster, int stufen, const std::string& wo) {
  for (int k = 0; k < std::abs(stufen); ++k) {
    const double zoom = global::Zoomfaktor;
    taste(fenster, stufen > 0 ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
    pruefen(bald([&] { return global::Zoomfaktor != zoom; }), wo + ": Strg+Plus/Minus zoomt nicht");
  }
}

// After a copy: zooms and changes the scale as a case asks, clicks an entry
// point with the pointer tool and pastes by Strg+V; gives the factor by which
// the copy grows (it takes the new scale) and the number of objects before
// the paste.
double anderswoeinfuegen(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter, int zoom,
                         int massstab, int32_t& vorher, const std::string& wo) {
  const double altermassstab = global::Massstab;
  zoomen(fenster, zoom, wo);
  if (massstab) massstabwechseln(fenster, waechter, massstab, wo);
  test::knopfbedienen(fenster, "Toolbutton158");
  test::knopfbedienen(fenster, "Toolbutton9");
  test::mausklick(flaeche, blattpunkt(flaeche, 0.6, 0.3));
  vorher = core::Objektanzahl;
  taste(fenster, Qt::Key_V, Qt::ControlModifier);
  return altermassstab / global::Massstab;
}

// A group of a line and a short dimension at the line's start, whose value
// text reaches beyond the line: marked, copied, the view or the scale
// changed, a click, pasted. The copy is the original moved from the corner
// of the frame the copy measured to the entry point (scaled about it by the
// change of scale), at every zoom, as a plain line's copy is: the frame of a
// dimension, measured again at another zoom or place, lies a pixel or two
// aside and must not move the copy.
void gruppemitbemassung(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  struct Fall {
    const char* name;
    int zoomvorher;       // Strg+Plus before drawing
    int zoomdazwischen;   // Strg+Plus (> 0) or Strg+Minus (< 0) between copy and paste
    int massstabvorher;   // the scale chosen before drawing (0: as it is)
    int massstabdazwischen;  // the scale chosen between copy and paste (0: none)
  };
  const Fall faelle[] = {
      {"gleiche Ansicht", 0, 0, 0, 0},
      {"dazwischen vergrößert", 0, 2, 0, 0},
      {"vergrößert, dazwischen verkleinert", 2, -1, 0, 0},
      {"im Maßstab 1:20, dazwischen vergrößert", 1, 1, 20, 0},
      {"dazwischen Maßstab 1:50", 1, 0, 0, 50},
  };
  for (const Fall& fall : faelle) {
    const std::string wo = std::string("Gruppe mit Bemaßung, ") + fall.name;
    neuezeichnung(fenster);
    if (fall.massstabvorher) massstabwechseln(fenster, waechter, fall.massstabvorher, wo);
    zoomen(fenster, fall.zoomvorher, wo);
    Linie original;
    if (!liniezeichnen(fenster, flaeche, blattpunkt(flaeche, 0.3, 0.25), blattpunkt(flaeche, 0.45, 0.4), original, wo))
      continue;
    // the dimension: 12 pixels measured from the line's start, its line
    // 10 pixels above
    const double k = core::weltlaenge(12), d = core::weltlaenge(10);
    core::undoschrittanlegen();
    core::bemassunganlegen(core::bemStrecke, 0, core::pixelx(original.x1), core::pixely(original.y1 - d),
                           core::pixelx(original.x1 + k), core::pixely(original.y1 - d), core::pixelx(original.x1),
                           core::pixely(original.y1), core::pixelx(original.x1 + k), core::pixely(original.y1), 0, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    global::Geaendert = 1;
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A markiert nichts");
    taste(fenster, Qt::Key_G, Qt::ControlModifier);
    pruefen(bald([] { return global::Markiertgruppen == 1; }), wo + ": Strg+G bildet keine Gruppe");
    taste(fenster, Qt::Key_A, Qt::ControlModifier);  // the group marked
    pruefen(bald([] { return global::Markierungaktiv == 1 && global::Markiertgruppen == 1; }),
            wo + ": Strg+A markiert die Gruppe nicht");
    taste(fenster, Qt::Key_C, Qt::ControlModifier);
    // the corner of the frame the copy measured: the copy is stored from it
    const double ecke_x = global::Rahmenlinks, ecke_y = global::Rahmenunten;
    int32_t vorher = 0;  // the objects before the paste
    const double f =
        anderswoeinfuegen(fenster, flaeche, waechter, fall.zoomdazwischen, fall.massstabdazwischen, vorher, wo);
    pruefen(bald([&] { return linien(vorher + 1).size() == 1; }), wo + ": Strg+V fügt die Linie nicht ein");
    const std::vector<Linie> kopie = linien(vorher + 1);
    if (kopie.size() != 1) continue;
    int bemassungen = 0;
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i)
      bemassungen += core::holeobjektart(i) == core::artBemassung && core::imzeichnungsstand(i);
    pruefen(bemassungen == 1, wo + ": die Bemaßung ist nicht mit eingefügt");
    const double ex = core::weltlaenge(global::Eingabepunktx), ey = core::weltlaenge(global::Eingabepunkty);
    pruefen(global::Eingabepunktx != 0 && global::Eingabepunkty != 0, wo + ": kein Eingabepunkt");
    const double sx = ex + (original.x1 - ecke_x) * f, sy = ey + (original.y1 - ecke_y) * f;
    const double toleranz = 1e-6 * std::max(1.0, std::abs(ex) + std::abs(ey));
    const Linie& l = kopie.front();
    pruefen(std::abs(l.x1 - sx) <= toleranz && std::abs(l.y1 - sy) <= toleranz,
            wo + ": die Linie der Kopie beginnt bei (" + zahl(l.x1) + ", " + zahl(l.y1) + ") statt bei (" + zahl(sx) +
                ", " + zahl(sy) + "), Eingabepunkt (" + zahl(ex) + ", " + zahl(ey) + "), " +
                zahl(global::Zoomfaktor) + " je Pixel");
    pruefen(std::abs((l.x2 - l.x1) - (original.x2 - original.x1) * f) <= toleranz &&
                std::abs((l.y2 - l.y1) - (original.y2 - original.y1) * f) <= toleranz,
            wo + ": die Linie der Kopie hat ihre Länge nicht");
  }
  global::Geaendert = 0;
}

// ---- arcs ---------------------------------------------------------------------

// The true extent of the arcs of entries `ab` and later, from their stored
// centre, radii, angles and rotation, walked in steps of a hundredth of a
// degree (oben: the least y, as the line cases count it).
Rahmen boegen(int32_t ab) {
  Rahmen r;
  for (int32_t i = ab; i <= core::Objektanzahl; ++i) {
    if (core::holeobjektart(i) != core::artBogen || !core::imzeichnungsstand(i)) continue;
    ++r.anzahl;
    double mx = 0, my = 0, rx = 0, ry = 0;
    float a1 = 0, a2 = 0, d = 0;
    core::holebogen(i, mx, my, rx, ry, a1, a2, d);
    const double c = std::cos(d * M_PI / 180), s = std::sin(d * M_PI / 180);
    const int schritte = int(std::ceil(std::abs(double(a2) - a1) * 100));
    for (int k = 0; k <= schritte; ++k) {
      const double a = (a1 + (double(a2) - a1) * k / schritte) * M_PI / 180;
      const double u = rx * std::cos(a), v = -ry * std::sin(a);
      r.erweitern(mx + c * u + s * v, my + c * v - s * u);
    }
  }
  return r;
}

// How the arc came to its angles before it is copied.
enum class Bogenherkunft {
  werkzeug,   // as the arc tools make it
  umgeformt,  // a whole circle turned by `drehung`, scaled unequally and mirrored by the program
  gespeichert,  // its angles stored as given, as a drawing of an older version holds them
};

// One arc, circle or ellipse, made as the arc tools make it (angles in
// degrees from the start on, radii in pixels of the view it is drawn in) or
// by turns, scales and mirrors of a circle, marked, copied, the view or the
// scale changed, a click, pasted: the copy lies with its frame's top-left
// corner on the entry point and is as large as the original (times the change
// of scale), whether its angles run over 0 degrees, it is turned or whole; it
// keeps start and sweep, and a whole one (its end start + 360, up to the
// float step that a turned, scaled and mirrored circle leaves) stays whole.
void bogenablage(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  using H = Bogenherkunft;
  struct Fall {
    const char* name;
    double rx, ry;        // pixels
    float von, bis, drehung;
    int zoomvorher;          // Strg+Plus before drawing
    int zoomdazwischen;      // Strg+Plus (> 0) or Strg+Minus (< 0) between copy and paste
    int massstabvorher;      // the scale chosen before drawing (0: as it is)
    int massstabdazwischen;  // the scale chosen between copy and paste (0: none)
    H herkunft = H::werkzeug;
    bool ganz = false;  // a whole turn
  };
  const Fall faelle[] = {
      {"Ellipsenbogen 200°–40°, um 70° gedreht", 90, 40, 200, 40, 70, 0, 0, 0, 0},
      {"Kreisbogen 300°–60°, dazwischen vergrößert", 60, 60, 300, 60, 0, 0, 2, 0, 0},
      {"Ellipsenbogen 350°–10°, um 135° gedreht, vergrößert", 80, 25, 350, 10, 135, 2, -1, 0, 0},
      {"Kreisbogen 100°–80°, im Maßstab 1:20", 50, 50, 100, 80, 0, 1, 0, 20, 0},
      {"Vollkreis, dazwischen Maßstab 1:50", 45, 45, 0, 360, 0, 0, 0, 0, 50, H::werkzeug, true},
      {"Ellipse, um 30° gedreht, verkleinert", 70, 30, 0, 360, 30, -1, 1, 0, 0, H::werkzeug, true},
      {"Vollkreis ab 200,5°", 40, 40, 200.5f, 560.5f, 0, 0, 0, 0, 0, H::werkzeug, true},
      // 331.162323° to 691.162354°: the end a float step beyond start + 360
      {"Kreis um 28,837677° gedreht, ungleich skaliert, gespiegelt", 45, 45, 0, 360, 28.837677f, 0, 0, 0, 0,
       H::umgeformt, true},
      {"Kreis um 151,17° gedreht, ungleich skaliert, gespiegelt, dazwischen vergrößert", 40, 40, 0, 360, 151.17f,
       1, 1, 0, 0, H::umgeformt, true},
      {"Kreis um 73,21° gedreht, ungleich skaliert, gespiegelt, dazwischen Maßstab 1:20", 40, 40, 0, 360, 73.21f,
       0, 0, 0, 20, H::umgeformt, true},
      {"Ellipse 331,162323°–691,162354° wie gespeichert, um 30° gedreht", 70, 30, 331.162323f, 691.162354f, 30,
       0, 0, 0, 0, H::gespeichert, true},
      {"Ellipse 28,837646°–388,837677° wie gespeichert, dazwischen verkleinert", 70, 30, 28.837646f, 388.837677f,
       0, 1, -1, 0, 0, H::gespeichert, true},
  };
  for (const Fall& fall : faelle) {
    const std::string wo = fall.name;
    neuezeichnung(fenster);
    if (fall.massstabvorher) massstabwechseln(fenster, waechter, fall.massstabvorher, wo);
    zoomen(fenster, fall.zoomvorher, wo);
    const QPoint mitte = blattpunkt(flaeche, 0.35, 0.35);
    core::undoschrittanlegen();
    core::bogenanlegen(0xFF, 0, mitte.x(), mitte.y(), fall.rx, fall.ry, fall.von, fall.bis,
                       fall.herkunft == H::umgeformt ? 0.0f : fall.drehung, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    if (fall.herkunft == H::gespeichert) core::setzebogenwinkel(core::Objektanzahl, fall.von, fall.bis, fall.drehung);
    if (fall.herkunft == H::umgeformt) {
      // the program's own turn, scale and mirror of the marked circle, about its centre
      double mx = 0, my = 0, rx = 0, ry = 0;
      float a1 = 0, a2 = 0, d = 0;
      core::holebogen(core::Objektanzahl, mx, my, rx, ry, a1, a2, d);
      core::setzemarkierung(core::Objektanzahl, 1);
      edit::objektedrehen(0, mx, my, fall.drehung);
      edit::objekteskalieren(1.5, 0.75);
      edit::objekteverschieben(mx - 1.5 * mx, my - 0.75 * my);
      edit::objektespiegeln(mx, my, mx, my - 10);
      core::setzemarkierung(core::Objektanzahl, 0);
      core::holebogen(core::Objektanzahl, mx, my, rx, ry, a1, a2, d);
      pruefen(core::holeobjektart(core::Objektanzahl) == core::artBogen && double(a2) - double(a1) == 360,
              wo + ": gedreht, skaliert und gespiegelt ist der Kreis kein ganzer mehr (" + zahl(a1) + "° – " +
                  zahl(a2) + "°)");
    }
    global::Geaendert = 1;
    const Rahmen original = boegen(1);
    double omx = 0, omy = 0, orx = 0, ory = 0;
    float ovon = 0, obis = 0, odreh = 0;
    core::holebogen(core::Objektanzahl, omx, omy, orx, ory, ovon, obis, odreh);
    pruefen(original.anzahl == 1, wo + ": der Bogen fehlt im Speicher");
    if (original.anzahl != 1) continue;
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A markiert den Bogen nicht");
    // the frame drawn and handled is the arc's
    const double genau = 1e-6 * std::max(1.0, original.rechts - original.links + original.unten - original.oben);
    pruefen(std::abs(global::Rahmenlinks - original.links) <= genau &&
                std::abs(global::Rahmenrechts - original.rechts) <= genau &&
                std::abs(global::Rahmenunten - original.oben) <= genau &&
                std::abs(global::Rahmenoben - original.unten) <= genau,
            wo + ": der Markierungsrahmen (" + zahl(global::Rahmenlinks) + ", " + zahl(global::Rahmenunten) +
                ") – (" + zahl(global::Rahmenrechts) + ", " + zahl(global::Rahmenoben) + ") ist nicht der des Bogens (" +
                zahl(original.links) + ", " + zahl(original.oben) + ") – (" + zahl(original.rechts) + ", " +
                zahl(original.unten) + ")");
    taste(fenster, Qt::Key_C, Qt::ControlModifier);
    int32_t vorher = 0;  // the objects before the paste
    const double f =
        anderswoeinfuegen(fenster, flaeche, waechter, fall.zoomdazwischen, fall.massstabdazwischen, vorher, wo);
    pruefen(bald([&] { return boegen(vorher + 1).anzahl == 1; }), wo + ": Strg+V fügt den Bogen nicht ein");
    const Rahmen kopie = boegen(vorher + 1);
    if (kopie.anzahl != 1) continue;
    const double ex = core::weltlaenge(global::Eingabepunktx), ey = core::weltlaenge(global::Eingabepunkty);
    pruefen(global::Eingabepunktx != 0 && global::Eingabepunkty != 0, wo + ": kein Eingabepunkt");
    const double toleranz = 1e-6 * std::max(1.0, std::abs(ex) + std::abs(ey));
    pruefen(std::abs(kopie.links - ex) <= toleranz && std::abs(kopie.oben - ey) <= toleranz,
            wo + ": die Kopie liegt mit ihrer linken oberen Ecke bei (" + zahl(kopie.links) + ", " +
                zahl(kopie.oben) + ") statt am Eingabepunkt (" + zahl(ex) + ", " + zahl(ey) + ")");
    const double b = (original.rechts - original.links) * f, h = (original.unten - original.oben) * f;
    pruefen(std::abs(kopie.rechts - kopie.links - b) <= genau * f && std::abs(kopie.unten - kopie.oben - h) <= genau * f,
            wo + ": die Kopie misst " + zahl(kopie.rechts - kopie.links) + " × " + zahl(kopie.unten - kopie.oben) +
                " statt " + zahl(b) + " × " + zahl(h));
    // start and sweep kept; a whole one whole to the last bit (its start
    // moves by less than a float step where the stored end lay a step off)
    double kmx = 0, kmy = 0, krx = 0, kry = 0;
    float kvon = 0, kbis = 0, kdreh = 0;
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i)
      if (core::holeobjektart(i) == core::artBogen && core::imzeichnungsstand(i))
        core::holebogen(i, kmx, kmy, krx, kry, kvon, kbis, kdreh);
    const double schritt = double(std::nextafter(std::abs(obis), INFINITY)) - std::abs(obis);
    const double bogen = double(kbis) - double(kvon), obogen = double(obis) - double(ovon);
    const bool start = fall.herkunft == H::gespeichert ? std::abs(double(kvon) - ovon) <= schritt : kvon == ovon;
    pruefen(start && (fall.ganz ? bogen == 360 : bogen == obogen) && kdreh == odreh,
            wo + ": die Kopie läuft von " + zahl(kvon) + "° über " + std::to_string(bogen) + "° (gedreht um " +
                zahl(kdreh) + "°) statt von " + zahl(ovon) + "° über " + std::to_string(fall.ganz ? 360 : obogen) +
                "° (gedreht um " + zahl(odreh) + "°)");
  }
  global::Geaendert = 0;
}

// A gradient between two outlines of 4 and 5 points in HLS the other way
// round (code 157), marked, copied, a click, pasted: the copy keeps the split.
void verlaufablage(app::Hauptfenster& fenster, QWidget* flaeche) {
  const std::string wo = "Verlauf 157";
  neuezeichnung(fenster);
  core::undoschrittanlegen();
  for (int k = 1; k <= 9; ++k) {
    const QPoint p = blattpunkt(flaeche, 0.2 + 0.03 * k, 0.3 + 0.02 * (k % 4));
    core::Punktx[size_t(k)] = p.x(), core::Punkty[size_t(k)] = p.y();
  }
  core::Punktanzahl = 4;
  core::Punktanzahl2 = 9;
  core::verlaufanlegen(7, 0x0000FF, 0x00FF00, 1, 1);
  core::Punktanzahl2 = 0;
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  global::Geaendert = 1;
  pruefen(core::polygonsatz(core::Objektanzahl).verlaufart == 157, wo + ": der Verlauf hat nicht den Code 157");
  taste(fenster, Qt::Key_A, Qt::ControlModifier);
  pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A markiert den Verlauf nicht");
  taste(fenster, Qt::Key_C, Qt::ControlModifier);
  test::knopfbedienen(fenster, "Toolbutton158");
  test::knopfbedienen(fenster, "Toolbutton9");
  test::mausklick(flaeche, blattpunkt(flaeche, 0.6, 0.3));
  const int32_t vorher = core::Objektanzahl;
  taste(fenster, Qt::Key_V, Qt::ControlModifier);
  auto kopie = [vorher]() -> const core::Tpolygondaten* {
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i)
      if (core::holeobjektart(i) == core::artVerlauf && core::imzeichnungsstand(i)) return &core::polygonsatz(i);
    return nullptr;
  };
  pruefen(bald([&] { return kopie() != nullptr; }), wo + ": Strg+V fügt den Verlauf nicht ein");
  if (const core::Tpolygondaten* p = kopie())
    pruefen(p->verlaufart == 157 && p->anzahl == 9 && p->anzahl2 == 4,
            wo + ": die Kopie hat " + std::to_string(p->anzahl2) + " + " + std::to_string(p->anzahl - p->anzahl2) +
                " Punkte (Code " + std::to_string(p->verlaufart) + ") statt 4 + 5");
  global::Geaendert = 0;
}

// ---- the sheet border -------------------------------------------------------

// What the press on the sheet border turns into before it is released.
enum class Randende { klick, esc, rechtetaste };

void blattziehen(app::Hauptfenster& fenster, QWidget* flaeche) {
  struct Fall {
    const char* name;
    Randende ende;
  };
  const Fall faelle[] = {
      {"ein Klick auf den Blattrand", Randende::klick},
      {"der Blattrand gezogen, Esc", Randende::esc},
      {"der Blattrand gezogen, rechte Maustaste", Randende::rechtetaste},
  };
  for (const Fall& fall : faelle) {
    const std::string wo = fall.name;
    neuezeichnung(fenster);
    if (global::Layoutansicht != 1) menue(fenster, "Layoutansicht1");
    pruefen(global::Layoutansicht == 1, wo + ": das Blatt ist nicht dargestellt");
    Linie linie;
    if (!liniezeichnen(fenster, flaeche, blattpunkt(flaeche, 0.3, 0.3), blattpunkt(flaeche, 0.5, 0.45), linie, wo))
      continue;
    test::knopfbedienen(fenster, "Toolbutton158");
    test::knopfbedienen(fenster, "Toolbutton9");
    pruefen(bald([] { return global::Funktionscode == 100; }), wo + ": der Pfeil ist nicht gewählt");

    // The sheet's left edge, halfway down, grabbed; its drag not finished.
    const QPoint rand(int(std::lround(core::pixelx(global::Blattx))),
                      int(std::lround((core::pixely(global::Blatty) +
                                       core::pixely(double(global::Blatty) + global::Blatthoehe)) / 2)));
    pruefen(flaeche->rect().contains(rand), wo + ": der Blattrand ist nicht zu sehen");
    if (fall.ende == Randende::klick) {
      test::mausklick(flaeche, rand);
    } else {
      QTest::mouseMove(flaeche, rand);
      abarbeiten();
      QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, rand);
      abarbeiten();
      for (int k = 1; k <= 3; ++k) {
        QTest::mouseMove(flaeche, rand + QPoint(15 * k, 10 * k));
        abarbeiten();
      }
      if (fall.ende == Randende::esc) {
        taste(fenster, Qt::Key_Escape);
      } else {
        QTest::mousePress(flaeche, Qt::RightButton, Qt::NoModifier, rand + QPoint(45, 30));
        abarbeiten();
        QTest::mouseRelease(flaeche, Qt::RightButton, Qt::NoModifier, rand + QPoint(45, 30));
        abarbeiten();
      }
      QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, rand + QPoint(45, 30));
      abarbeiten();
    }
    const int32_t blattx = global::Blattx, blatty = global::Blatty;
    {
      const std::vector<Linie> l = linien();
      pruefen(l.size() == 1 && l.front().x1 == linie.x1 && l.front().y1 == linie.y1,
              wo + ": die Zeichnung hat sich ohne Ziehen bewegt");
    }

    // Everything marked and grouped, then dragged by its line's middle.
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    taste(fenster, Qt::Key_G, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A und Strg+G lassen nichts markiert");
    const QPoint von(int(std::lround(core::pixelx((linie.x1 + linie.x2) / 2))),
                     int(std::lround(core::pixely((linie.y1 + linie.y2) / 2))));
    const QPoint weg(60, 40);
    test::ziehen(flaeche, von, weg);
    const std::vector<Linie> l = linien();
    pruefen(l.size() == 1, wo + ": nach dem Ziehen ist nicht genau eine Linie da");
    if (l.size() != 1) continue;
    // the way in world units, up to what the snap may change at either end
    const double wx = core::weltlaenge(weg.x()), wy = core::weltlaenge(weg.y());
    const double dx = l.front().x1 - linie.x1, dy = l.front().y1 - linie.y1;
    const double spiel = core::weltlaenge(20);  // far less than the way: a sheet drag moves it back
    pruefen(std::abs(dx - wx) <= spiel && std::abs(dy - wy) <= spiel,
            wo + ": die Linie ist um (" + zahl(dx) + ", " + zahl(dy) + ") statt um etwa (" + zahl(wx) + ", " +
                zahl(wy) + ") gezogen");
    pruefen(global::Blattx == blattx && global::Blatty == blatty, wo + ": das Blatt hat sich bewegt");
    taste(fenster, Qt::Key_Z, Qt::ControlModifier);
    const std::vector<Linie> zurueck = linien();
    pruefen(zurueck.size() == 1 && zurueck.front().x1 == linie.x1 && zurueck.front().y1 == linie.y1 &&
                zurueck.front().x2 == linie.x2 && zurueck.front().y2 == linie.y2,
            wo + ": Strg+Z bringt die Linie nicht an ihren Platz zurück");
  }
  global::Geaendert = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  if (teil != "einfuegen" && teil != "blattziehen" && teil != "bemassung") {
    std::fprintf(stderr, "Aufruf: ablage_offscreen einfuegen|blattziehen|bemassung\n");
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
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    pruefen(flaeche != nullptr, "keine Zeichenfläche");
    if (flaeche && teil == "einfuegen") einfuegen(fenster, flaeche, waechter);
    if (flaeche && teil == "blattziehen") blattziehen(fenster, flaeche);
    if (flaeche && teil == "bemassung") {
      gruppemitbemassung(fenster, flaeche, waechter);
      bogenablage(fenster, flaeche, waechter);
      verlaufablage(fenster, flaeche);
    }
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Einfügen und Blattrand (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
