// The real main window after the program's own start-up, on the offscreen
// platform:
// - every hook of the lower folders' tables is filled after the start (or
//   listed as empty on purpose), every visible button and menu entry reaches
//   a handler;
// - every control name that the window logic reads or writes (collected from
//   the sources now, not from a list) exists in the window as a widget or a
//   menu action, or is a pure container listed below with its reason;
// - every tool button shows a picture of the image list, and a mode button's
//   picture follows its mode item and a cycling button's its state;
// - the pointer panel's sub-tools (property transfer, pixel fill, parallel
//   rotation) start from their buttons and change the drawing at a zoom and
//   view origin of the program's own making;
// - the text panel's font and height go to the next new text;
// - each tool panel, opened by its group button, is photographed and compared
//   with the kept picture of this scale (a tolerant pixel comparison).
//
//   leisten_offscreen <source folder> <kept pictures folder> <output folder>
//
// The scale comes from QT_SCALE_FACTOR (1 or 2). A kept picture that is
// missing is written to the output folder and reported.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/cadbibliothek.h"
#include "app/einstellungen_bemassung.h"
#include "app/kommandozeile.h"
#include "app/knopfbilder.h"
#include "app/menues_form.h"
#include "app/programm.h"
#include "app/verdrahtung.h"
#include "app/werkzeuggruppen.h"
#include "commands/bearbeiten.h"
#include "commands/befehle.h"
#include "commands/symbolkatalog.h"
#include "core/attribute.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "import/importoptionen_form.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"
#include "tools/transformvorschau.h"

namespace {

using namespace kv;

int fehler = 0;

void pruefen(bool ok, const std::string& was) {
  if (ok) return;
  std::fprintf(stderr, "FEHLER: %s\n", was.c_str());
  ++fehler;
}

std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- the control names of the logic -------------------------------------------

// Names the logic reaches through the control model: el("…"), element("…"),
// finden("…"), the field helpers, and the name lists of the visibility and
// enable helpers. A string followed by "+" is a prefix and no name.
std::set<std::string> steuerelementnamen(const QString& quelle) {
  std::set<std::string> namen;
  static const QRegularExpression aufruf(
      R"re(\b(?:el|element|finden|feldfarbe|feldfarbesetzen|feldsetzen|feldzahl|fokussieren)\(\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*[,)])re");
  static const QRegularExpression liste(R"re(\b(?:sichtbar|aktiv)\(\s*el\s*,\s*\{([^}]*)\})re");
  static const QRegularExpression name(R"re("([A-Za-z_][A-Za-z0-9_]*)")re");
  for (const char* ordner : {"app", "commands", "tools"}) {
    QDirIterator it(quelle + "/" + ordner, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile datei(it.next());
      if (!datei.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(datei.readAll());
      for (auto m = aufruf.globalMatch(text); m.hasNext();) namen.insert(m.next().captured(1).toStdString());
      for (auto m = liste.globalMatch(text); m.hasNext();) {
        const QString inhalt = m.next().captured(1);
        for (auto n = name.globalMatch(inhalt); n.hasNext();) namen.insert(n.next().captured(1).toStdString());
      }
    }
  }
  return namen;
}

// Names that are no control of their own: containers whose controls stand on
// a tool bar, the window itself, and the like.
const std::map<std::string, const char*>& behaelter() {
  static const std::map<std::string, const char*> t = {
      // the tool panels: each is one tool bar of the window
      {"pfeilpanel", "Werkzeugpanel, als Leiste \"Zeiger\""},
      {"lupenpanel", "Werkzeugpanel, als Leiste der Zoomfunktionen"},
      {"nullpunktpanel", "Werkzeugpanel, als Leiste der Nullpunktfunktionen"},
      {"linienpanel", "Werkzeugpanel, als Leiste der Zeichenfunktionen"},
      {"flaechen1panel", "Werkzeugpanel, als Leiste der Flächenfunktionen"},
      {"konstruieren1panel", "Werkzeugpanel, als Leiste der Konstruktionsfunktionen"},
      {"werkzeug1panel", "Werkzeugpanel, als Leiste der Werkzeugfunktionen"},
      {"verlaufpanel", "Werkzeugpanel, als Leiste der Farbverläufe"},
      {"bitmappanel", "Werkzeugpanel, als Leiste der Bitmapfunktionen"},
      {"textpanel", "Werkzeugpanel, als Leiste der Textfunktionen"},
      {"messen1panel", "Werkzeugpanel, als Leiste der Bemaßung"},
      {"makro1panel", "Werkzeugpanel der laufenden Makros (Makropanel)"},
      // groups of option controls on a tool bar: their controls show and hide with them
      {"eckenpanel1", "Gruppe: Ecken der Linien"},
      {"eckenpanel2", "Gruppe: Ecken der Flächen"},
      {"eckenpanel3", "Gruppe: Ecken der Verläufe"},
      {"radiuspanel", "Gruppe: Radius des Kreises"},
      {"fradiuspanel", "Gruppe: Radius des Vollkreises"},
      {"kdrehpanel", "Gruppe: Koordinatenwinkel"},
      {"winkelpanel", "Gruppe: Winkel der Hilfslinie"},
      {"abstandpanel", "Gruppe: Abstand der Hilfslinie"},
      {"teilerpanel", "Gruppe: Teilung der Hilfslinie"},
      {"anzahlpanel", "Gruppe: Anzahl der Hilfslinien"},
      {"winkelpanel2", "Gruppe: Winkel der Konstruktion"},
      {"abstandpanel2", "Gruppe: Abstand der Konstruktion"},
      {"teilerpanel2", "Gruppe: Teilung der Konstruktion"},
      {"anzahlpanel2", "Gruppe: Anzahl der Konstruktion"},
      {"fasenpanel", "Gruppe: Fasenlänge"},
      {"abrundenpanel", "Gruppe: Radius des Abrundens"},
      {"teilerpanel3", "Gruppe: Teilstücke"},
      {"panel28", "Gruppe: Schnellzugriff und \"2farbig\""},
      {"drehpanel", "Gruppe: Drehen (Leiste \"Transformieren\")"},
      {"verschiebenpanel", "Gruppe: Verschieben (Leiste \"Transformieren\")"},
      {"skalierenpanel", "Gruppe: Skalieren (Leiste \"Transformieren\")"},
      {"spiegelnpanel", "Gruppe: Spiegeln (Leiste \"Transformieren\")"},
      {"transparenzpanel", "Gruppe: Transparenz der Flächen"},
      {"parameterpanel", "Gruppe: Stift und Linienstil der markierten Objekte"},
      {"pfeiltransparenzpanel", "Gruppe: Transparenz der markierten Objekte"},
      {"panel25", "Gruppe: Hinweislinie des Hinweistexts"},
      {"panel30", "Gruppe: Fläche und Umfang der Flächenmessung"},
      {"panel3", "die Hauptleiste"},
      {"panel21", "die Gruppenleiste"},
      {"hauptmenue", "die linke Randleiste"},
      {"fangenpanel", "Halter der Fangleiste"},
      {"lineallinkspanel", "Halter des linken Lineals \"Lineallinks\" (die Zeichenfläche reiht es selbst)"},
      {"blattpanel", "Gruppe: Blattleiste (Blatt zurück, Nummer, Anzahl, Blatt vor)"},
      {"maskenpanel1", "Gruppe: Alpharegler der Bitmapleiste"},
      {"panel26", "rechter Teil der Flächenleiste, nur Maß der Anordnung: die Leiste reiht ihre Elemente selbst"},
      {"panel22", "Gruppe der Zeigerleiste, gezeigt bei Werkzeug 100; die Leiste selbst zeigt sich nur dort"},
  };
  return t;
}

// Controls the logic names that the window does not offer yet; each is still
// to be built. A name that shows up in the window must leave this list.
const std::map<std::string, const char*>& nochnichtgebaut() {
  static const std::map<std::string, const char*> t = {};
  return t;
}

// Every name the window offers: widgets, menu actions, tool bars.
std::set<std::string> fensternamen(app::Hauptfenster& fenster) {
  std::set<std::string> namen;
  for (QObject* o : fenster.findChildren<QObject*>())
    if (!o->objectName().isEmpty()) namen.insert(klein(o->objectName().toStdString()));
  return namen;
}

void probe(app::Hauptfenster& fenster, const QString& quelle) {
  const std::set<std::string> logik = steuerelementnamen(quelle);
  pruefen(logik.size() > 150, "zu wenige Steuerelementnamen im Quelltext gefunden: " + std::to_string(logik.size()));
  const std::set<std::string> da = fensternamen(fenster);
  std::set<std::string> fehlend;
  for (const std::string& n : logik) {
    const std::string k = klein(n);
    if (da.count(k) || behaelter().count(k)) continue;
    if (nochnichtgebaut().count(k)) continue;
    fehlend.insert(n);
  }
  for (const std::string& n : fehlend) pruefen(false, "kein Element im Fenster: " + n);
  for (const auto& [n, was] : nochnichtgebaut())
    pruefen(!da.count(n), "steht im Fenster, aber noch in der Liste des nicht Gebauten: " + n);
  // a container of the list names something the logic uses
  for (const auto& [n, was] : behaelter()) pruefen(!da.count(n) || n == "panel3" || n == "panel21", "Behälter ist ein Element: " + n);
}

// ---- pictures ----------------------------------------------------------------

// Buttons that show a text or a colour by design: the angle presets, the
// colour swatches, the colour models, the degree/percent switch.
bool textknopf(const std::string& n) {
  static const std::set<std::string> t = {
      "vrgb",          "vhls",          "speedbutton8",  "speedbutton5",  "speedbutton6",  "speedbutton7",
      "speedbutton13", "speedbutton9",  "speedbutton10", "speedbutton11", "speedbutton12", "primaerfarbe",
      "sekundaerfarbe", "hlfarbenpanel", "hfpanel",      "hfpanel2",      "label40",       "speedbutton14",
      "speedbutton15", "speedbutton16", "speedbutton17", "speedbutton18", "speedbutton19", "speedbutton20",
      "speedbutton21", "speedbutton22"};
  return t.count(klein(n)) != 0;
}
void bilder(app::Hauptfenster& fenster) {
  int mitbild = 0;
  for (QToolBar* leiste : fenster.findChildren<QToolBar*>()) {
    for (QToolButton* k : leiste->findChildren<QToolButton*>()) {
      const std::string n = k->objectName().toStdString();
      if (n.empty() || n.rfind("qt_", 0) == 0) continue;  // the bar's own extension button
      if (textknopf(n)) continue;
      const bool bild = !k->icon().isNull() && !k->icon().pixmap(24, 24).isNull();
      pruefen(bild, "Knopf ohne Bild: " + n);
      pruefen(k->toolButtonStyle() == Qt::ToolButtonIconOnly, "Knopf zeigt Text statt Bild: " + n);
      pruefen(!k->toolTip().isEmpty(), "Knopf ohne Hinweis: " + n);
      // legible at 24 pixels: the picture is not empty
      const QImage b = k->icon().pixmap(24, 24).toImage();
      int deckend = 0;
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) deckend += qAlpha(b.pixel(x, y)) > 128;
      pruefen(deckend > 20, "Bild fast leer: " + n);
      mitbild += bild;
    }
  }
  pruefen(mitbild > 200, "zu wenige Knöpfe mit Bild: " + std::to_string(mitbild));
}

QToolButton* knopf(app::Hauptfenster& fenster, const char* name) {
  auto* k = fenster.findChild<QToolButton*>(name);
  pruefen(k != nullptr, std::string("kein Knopf ") + name);
  return k;
}

void klick(app::Hauptfenster& fenster, const char* name, Qt::MouseButton taste = Qt::LeftButton) {
  QToolButton* k = knopf(fenster, name);
  if (!k) return;
  pruefen(k->isVisible() && k->isEnabled(), std::string("Knopf nicht bedienbar: ") + name);
  if (taste == Qt::RightButton) {
    // what the window system sends on a right click
    const QPoint p(4, 4);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, k->mapToGlobal(p));
    QApplication::sendEvent(k, &ereignis);
  } else {
    QTest::mouseClick(k, taste);
  }
  QTest::qWait(50);
}

std::string bildvon(app::Hauptfenster& fenster, const char* name) {
  QToolButton* k = fenster.findChild<QToolButton*>(name);
  return k ? k->property("bild").toString().toStdString() : std::string();
}

// A mode button's picture follows its item; the marker button's its shape.
void bildwechsel(app::Hauptfenster& fenster) {
  klick(fenster, "Toolbutton161");
  struct Fall {
    const char* knopf;
    std::vector<const char*> bilder;  // one right click each, from the start
  };
  const Fall faelle[] = {
      {"ToolButton28", {"kreis_durchmesser", "kreis_3punkte", "kreis_radius", "kreis_mitte"}},
      {"ToolButton119", {"linie_achsen", "linie_mitte", "linie"}},
      {"ToolButton37", {"marker_kreuz", "marker_plus", "marker_kreis"}},
  };
  for (const Fall& f : faelle)
    for (const char* erwartet : f.bilder) {
      klick(fenster, f.knopf, Qt::RightButton);
      QTest::qWait(30);
      pruefen(bildvon(fenster, f.knopf) == erwartet,
              std::string(f.knopf) + " zeigt " + bildvon(fenster, f.knopf) + " statt " + erwartet);
    }
}

// The stretch switch of the Edit menu turns the pointer button red and back.
void teilverschiebung(app::Hauptfenster& fenster) {
  QAction* schalter = fenster.aktion("VerschiebenteilmarkierterObjekte1");
  pruefen(schalter != nullptr, "kein Menüschalter \"Verschieben teilmarkierter Objekte\"");
  if (!schalter) return;
  pruefen(bildvon(fenster, "Toolbutton9") == "pfeilblau", "der Zeiger ist nicht blau");
  schalter->trigger();
  QTest::qWait(50);
  pruefen(bildvon(fenster, "Toolbutton9") == "pfeilrot", "der Zeiger wird beim Teilverschieben nicht rot");
  schalter->trigger();
  QTest::qWait(50);
  pruefen(bildvon(fenster, "Toolbutton9") == "pfeilblau", "der Zeiger wird nicht wieder blau");
}

// ---- the drawing -------------------------------------------------------------

QPoint pixel(double x, double y) {
  return QPoint(int(std::lround((x - global::Bildursprungx) / global::Zoomfaktor)),
                int(std::lround((y - global::Bildursprungy) / global::Zoomfaktor)));
}

void flaechenklick(QWidget* flaeche, QPoint p) {
  QTest::mouseMove(flaeche, p);
  QTest::qWait(20);
  QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, p);
  QTest::qWait(20);
  QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, p);
  QTest::qWait(60);
}

// A line between two world points, with its own pen and colour, as one undo
// step of its own (as the tools store what they draw).
int32_t linie(double x1, double y1, double x2, double y2, int8_t stift, int32_t farbe) {
  const QPoint a = pixel(x1, y1), b = pixel(x2, y2);
  core::undoschrittanlegen();
  core::linieanlegen(farbe, 0, a.x(), a.y(), b.x(), b.y(), 0);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  core::setzelinie(i, x1, y1, x2, y2);
  core::setzeobjektstift(i, stift);
  core::setzefarbe(i, farbe);
  core::setzelinienart(i, 1);  // solid, whatever the panels chose before
  return i;
}

double winkel(int32_t i) {
  double x1, y1, x2, y2;
  core::holelinie(i, x1, y1, x2, y2);
  double w = std::atan2(y2 - y1, x2 - x1) * 180 / M_PI;
  while (w < 0) w += 180;
  while (w >= 180) w -= 180;
  return w;
}

// A zoom and view origin of the program's own making: "Vergrößern" clicked
// off the middle of the drawing area.
void ansichtwechseln(app::Hauptfenster& fenster, QWidget* flaeche) {
  const double vorher = global::Zoomfaktor;
  klick(fenster, "Toolbutton23");
  klick(fenster, "ToolButton91");
  flaechenklick(flaeche, QPoint(flaeche->width() / 3, flaeche->height() / 3));
  pruefen(global::Zoomfaktor < vorher * 0.9, "\"Vergrößern\" ändert den Zoom nicht");
  pruefen(std::fabs(global::Bildursprungx) > 1 && std::fabs(global::Bildursprungy) > 1,
          "der Bildursprung bleibt bei null");
}

void zeigerwerkzeuge(app::Hauptfenster& fenster, QWidget* flaeche) {
  ansichtwechseln(fenster, flaeche);
  klick(fenster, "Toolbutton158");
  // world points inside the view: a third and two thirds across
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  auto wx = [&](double px) { return px * z + ox; };
  auto wy = [&](double py) { return py * z + oy; };

  // Property transfer: pen and colour of the source go to the target.
  {
    const int32_t quelle = linie(wx(100), wy(100), wx(300), wy(100), 7, 0x0000C0);
    const int32_t ziel = linie(wx(100), wy(200), wx(300), wy(200), 2, 0x00A000);
    klick(fenster, "SpeedButton45");
    pruefen(global::Funktionscode == 140, "\"Eigenschaften übertragen\" startet Werkzeug 140 nicht");
    pruefen(bildvon(fenster, "SpeedButton45") == "pipette_leer", "die leere Pipette fehlt");
    flaechenklick(flaeche, pixel(wx(200), wy(100)));
    pruefen(bildvon(fenster, "SpeedButton45") == "pipette_voll", "die Pipette füllt sich nicht an der Quelle");
    flaechenklick(flaeche, pixel(wx(200), wy(200)));
    int32_t farbe = 0;
    core::holefarbe(ziel, farbe);
    pruefen(core::holeobjektstift(ziel) == 7, "der Stift wird nicht übertragen: " + std::to_string(core::holeobjektstift(ziel)));
    pruefen(farbe == 0x0000C0, "die Farbe wird nicht übertragen");
    core::holefarbe(quelle, farbe);
    pruefen(farbe == 0x0000C0 && core::holeobjektstift(quelle) == 7, "die Quelle ändert sich");
  }
  // Parallel rotation: the marked line turns parallel to the reference line.
  {
    klick(fenster, "Toolbutton9");
    const int32_t dreh = linie(wx(400), wy(300), wx(600), wy(380), 1, 0);
    const int32_t ref = linie(wx(380), wy(500), wx(640), wy(430), 1, 0);
    const double sollwinkel = winkel(ref);
    // the line to turn is marked by a click of the pointer tool
    flaechenklick(flaeche, pixel(wx(450), wy(320)));
    pruefen(core::holemarkierung(dreh) != 0, "der Zeiger markiert die Linie nicht");
    klick(fenster, "SpeedButton61");
    pruefen(global::Funktionscode == 142, "\"Paralleldrehen zu Referenzlinie\" startet Werkzeug 142 nicht");
    flaechenklick(flaeche, pixel(wx(500), wy(340)));
    flaechenklick(flaeche, pixel(wx(510), wy(500 - 70.0 * 130 / 260)));
    pruefen(std::fabs(winkel(dreh) - sollwinkel) < 0.01,
            "die Linie dreht sich nicht parallel: " + std::to_string(winkel(dreh)) + " statt " + std::to_string(sollwinkel));
  }
  // Pixel fill: a click inside a closed frame of lines makes a filled area there.
  {
    klick(fenster, "Toolbutton9");
    const double l = wx(700), r = wx(900), o = wy(120), u = wy(260);
    linie(l, o, r, o, 1, 0);
    linie(r, o, r, u, 1, 0);
    linie(r, u, l, u, 1, 0);
    linie(l, u, l, o, 1, 0);
    QTest::qWait(100);
    klick(fenster, "SpeedButton58");
    pruefen(global::Funktionscode == 141, "\"Flächen füllen (pixelbasiert)\" startet Werkzeug 141 nicht");
    auto* genau = fenster.findChild<QCheckBox*>("CheckBox16");
    pruefen(genau && genau->isVisible(), "\"Füllen mit doppelter Genauigkeit\" fehlt beim Füllen");
    const int32_t vorher = core::Objektanzahl;
    flaechenklick(flaeche, pixel((l + r) / 2, (o + u) / 2));
    QTest::qWait(300);
    pruefen(core::Objektanzahl > vorher, "das Füllen legt kein Objekt an");
    if (core::Objektanzahl > vorher) {
      double x1, y1, x2, y2, x3, y3;
      core::holebitmaplage(core::Objektanzahl, x1, y1, x2, y2, x3, y3);
      const double minx = std::min({x1, x2, x3}), maxx = std::max({x1, x2, x3});
      const double miny = std::min({y1, y2, y3}), maxy = std::max({y1, y2, y3});
      const double tol = 6 * z;
      pruefen(std::fabs(minx - l) < tol && std::fabs(maxx - r) < tol && std::fabs(miny - o) < tol &&
                  std::fabs(maxy - u) < tol,
              "die Füllung liegt nicht im Rahmen: " + std::to_string(minx) + " " + std::to_string(miny) + " " +
                  std::to_string(maxx) + " " + std::to_string(maxy) + " statt " + std::to_string(l) + " " +
                  std::to_string(o) + " " + std::to_string(r) + " " + std::to_string(u));
    }
    klick(fenster, "Toolbutton9");
    pruefen(genau && !genau->isVisible(), "\"Füllen mit doppelter Genauigkeit\" bleibt nach dem Füllen");
  }
}

// A pick in one of the panel's lists, as the user makes it.
void waehlen(app::Hauptfenster& fenster, const char* name, int index) {
  auto* c = fenster.findChild<QComboBox*>(name);
  pruefen(c && c->isVisible() && c->isEnabled(), std::string("Liste nicht bedienbar: ") + name);
  if (!c) return;
  pruefen(c->count() > index, std::string("zu wenige Einträge in ") + name);
  c->setCurrentIndex(index);
  emit c->activated(index);
  QTest::qWait(20);
}
void schieben(app::Hauptfenster& fenster, const char* name, int wert) {
  QWidget* halter = fenster.findChild<QWidget*>(name);
  auto* r = halter ? halter->findChild<QSlider*>() : nullptr;
  pruefen(r && r->isVisible(), std::string("Regler nicht bedienbar: ") + name);
  if (r) r->setValue(wert);
  QTest::qWait(20);
}
std::string hinweis(app::Hauptfenster& fenster, const char* name) {
  QWidget* halter = fenster.findChild<QWidget*>(name);
  return halter ? halter->toolTip().toStdString() : std::string();
}

// The pen, style and size controls of the panels write what new objects take.
void panellisten(app::Hauptfenster& fenster) {
  struct Stiftfall {
    const char* gruppe;
    const char* liste;
    int index;
  };
  for (const Stiftfall& f : {Stiftfall{"Toolbutton163", "ComboBox3", 5}, Stiftfall{"Toolbutton165", "ComboBox4", 6},
                             Stiftfall{"Toolbutton166", "ComboBox10", 7}}) {
    klick(fenster, f.gruppe);
    // the modify panel's pen and style show with the tools that draw (fillet, chamfer)
    if (std::string(f.liste) == "ComboBox10") klick(fenster, "ToolButton95");
    if (std::string(f.liste) == "ComboBox3") {
      // the area panel's pen shows with the border
      auto* rand = fenster.findChild<QCheckBox*>("Randcheckbox");
      if (rand && !rand->isChecked()) rand->click();
      QTest::qWait(30);
    }
    waehlen(fenster, f.liste, f.index);
    pruefen(global::Zeichenstift == f.index, std::string(f.liste) + " setzt den Zeichenstift nicht");
  }
  // the line-style lists of the area, construction and modify panels agree
  klick(fenster, "Toolbutton165");
  waehlen(fenster, "ComboBox7", 2);
  const int16_t stil2 = global::Zeichenlinienstil;
  klick(fenster, "Toolbutton166");
  klick(fenster, "ToolButton95");
  waehlen(fenster, "ComboBox11", 0);
  pruefen(global::Zeichenlinienstil != stil2, "ComboBox11 ändert den Linienstil nicht");
  klick(fenster, "Toolbutton163");
  waehlen(fenster, "ComboBox20", 2);
  pruefen(global::Zeichenlinienstil == stil2, "ComboBox20 wählt einen anderen Linienstil als ComboBox7");

  // guide lines: style and "verschiebbare Hilfslinien"
  klick(fenster, "Toolbutton160");
  klick(fenster, "ToolButton39");
  waehlen(fenster, "ComboBox2", 3);
  pruefen(global::Hilfslinienstil == 4, "ComboBox2 setzt den Hilfslinienstil nicht");
  auto* verschiebbar = fenster.findChild<QCheckBox*>("Hilfsliniencheckbox");
  pruefen(verschiebbar && verschiebbar->isVisible(), "\"verschiebbare Hilfslinien\" fehlt");
  if (verschiebbar) {
    const bool vorher = global::Hilfslinienverschiebbar != 0;
    verschiebbar->click();
    QTest::qWait(20);
    pruefen((global::Hilfslinienverschiebbar != 0) != vorher, "\"verschiebbare Hilfslinien\" schaltet nicht");
  }

  // the size of the line ends on the lines panel
  klick(fenster, "Toolbutton161");
  klick(fenster, "ToolButton119");
  waehlen(fenster, "ComboBox27", 2);
  schieben(fenster, "TrackBar5", 0);
  const auto anfang0 = global::Linienanfang;
  schieben(fenster, "TrackBar5", 2);
  pruefen(global::Linienanfang != anfang0, "die Größe der Linienenden ändert den Linienanfang nicht");
  pruefen(hinweis(fenster, "TrackBar5") == "Größe der Linienenden 200%",
          "der Hinweis der Linienenden-Größe: " + hinweis(fenster, "TrackBar5"));

  // the note's leader line on the text panel
  klick(fenster, "Toolbutton162");
  klick(fenster, "ToolButton199");
  waehlen(fenster, "ComboBox29", 4);
  pruefen(global::Hinweisstift == 4, "ComboBox29 setzt den Stift der Hinweislinie nicht");
  waehlen(fenster, "ComboBox31", 2);
  schieben(fenster, "TrackBar6", 0);
  const auto hinweis0 = global::Hinweispfeil;
  schieben(fenster, "TrackBar6", 1);
  pruefen(global::Hinweispfeil != hinweis0, "TrackBar6 ändert den Anfang der Hinweislinie nicht");
  pruefen(hinweis(fenster, "TrackBar6") == "Größe des Endsymbols 150%",
          "der Hinweis des Endsymbols: " + hinweis(fenster, "TrackBar6"));
  // the leader's line styles are shown as pictures
  auto* stil30 = fenster.findChild<QComboBox*>("ComboBox30");
  pruefen(stil30 && stil30->count() > 1 && !stil30->itemIcon(1).isNull(), "die Linienstile der Hinweislinie ohne Bild");
  klick(fenster, "ToolButton27");
  auto* stift29 = fenster.findChild<QComboBox*>("ComboBox29");
  pruefen(stift29 && !stift29->isVisible(), "die Hinweislinie bleibt beim Fließtext sichtbar");
}

// The line-end lists show each end on a short line: the start list at its
// left end, the end list at its right end; the guide-line styles show their
// dash patterns.
void listenbilder(app::Hauptfenster& fenster) {
  auto bildvonliste = [](QComboBox* c, int i) {
    return c->itemIcon(i).pixmap(c->iconSize(), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // dark pixels of b where a has none, left and right of the middle
  auto mehr = [](const QImage& a, const QImage& b, int& links, int& rechts) {
    links = rechts = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
      for (int x = 0; x < std::min(a.width(), b.width()); ++x)
        if (qGray(b.pixel(x, y)) < 128 && qGray(a.pixel(x, y)) >= 128) ++(x < a.width() / 2 ? links : rechts);
  };
  klick(fenster, "Toolbutton161");
  klick(fenster, "ToolButton119");
  for (const auto& [name, amanfang] : {std::pair{"ComboBox27", true}, std::pair{"ComboBox28", false}}) {
    auto* c = fenster.findChild<QComboBox*>(name);
    pruefen(c && c->count() >= 20, std::string("zu wenige Linienenden in ") + name);
    if (!c || c->count() < 20) continue;
    const QImage glatt = bildvonliste(c, 0);
    int mitende = 0, richtig = 0;
    for (int i = 1; i < c->count(); ++i) {
      int links = 0, rechts = 0;
      mehr(glatt, bildvonliste(c, i), links, rechts);
      mitende += links + rechts > 0;
      richtig += amanfang ? links > rechts : rechts > links;
    }
    pruefen(mitende >= c->count() - 2, std::string(name) + ": die Linienenden zeigen kein Bild");
    pruefen(richtig >= mitende - 1, std::string(name) + ": die Linienenden sitzen am falschen Ende");
  }
  klick(fenster, "Toolbutton160");
  klick(fenster, "ToolButton39");
  auto* stil = fenster.findChild<QComboBox*>("ComboBox2");
  pruefen(stil && stil->count() == 5, "die Hilfslinienstile fehlen");
  if (stil && stil->count() == 5) {
    std::set<QByteArray> muster;
    for (int i = 0; i < 5; ++i) {
      const QImage b = bildvonliste(stil, i);
      QByteArray zeile;
      for (int x = 0; x < b.width(); ++x) zeile.append(qGray(b.pixel(x, 7)) < 200 ? '#' : '.');
      muster.insert(zeile);
    }
    pruefen(muster.size() == 5, "die Hilfslinienstile zeigen nicht fünf verschiedene Strichmuster");
  }
}

int lebendelinien() {
  int n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    n += core::Objektart[i] == core::artLinie && core::imzeichnungsstand(i);
  return n;
}

// "Löschen" of the pointer panel and the pickers of the Edit menu.
void zeigerbefehle(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton158");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  auto wx = [&](double px) { return px * z + ox; };
  auto wy = [&](double py) { return py * z + oy; };
  {
    klick(fenster, "Toolbutton9");
    const int32_t weg = linie(wx(100), wy(420), wx(300), wy(420), 1, 0);
    const int vorher = lebendelinien();
    flaechenklick(flaeche, pixel(wx(200), wy(420)));
    pruefen(core::holemarkierung(weg) != 0, "der Zeiger markiert die Linie zum Löschen nicht");
    klick(fenster, "Toolbutton144");
    pruefen(lebendelinien() == vorher - 1, "\"Löschen\" des Zeigerpanels löscht die markierte Linie nicht");
  }
  // "Neue Transparenz zuweisen": a filled rectangle drawn with the area
  // tool, marked by a click inside, gets the panel's transparency
  {
    klick(fenster, "Toolbutton163");
    klick(fenster, "ToolButton63");
    const int32_t vorher = core::Objektanzahl;
    flaechenklick(flaeche, pixel(wx(500), wy(150)));
    flaechenklick(flaeche, pixel(wx(650), wy(260)));
    pruefen(core::Objektanzahl == vorher + 1, "das Rechteck der Flächen fehlt");
    const int32_t flaeche1 = core::Objektanzahl;
    klick(fenster, "Toolbutton158");
    klick(fenster, "Toolbutton9");
    flaechenklick(flaeche, pixel(wx(575), wy(205)));
    pruefen(core::holemarkierung(flaeche1) != 0, "der Zeiger markiert die Fläche nicht");
    QTest::qWait(50);
    auto* prozent = fenster.findChild<QDoubleSpinBox*>("SpinEdit3");
    pruefen(prozent && prozent->isVisible(), "das Transparenzfeld fehlt bei markierter Fläche");
    if (prozent) prozent->setValue(50);
    klick(fenster, "SpeedButton39");
    uint8_t transparenz = 0;
    core::holetransparenz(flaeche1, transparenz);
    pruefen(transparenz >= 127 && transparenz <= 129,
            "\"Neue Transparenz zuweisen\" gibt 50 % nicht: " + std::to_string(transparenz));
    flaechenklick(flaeche, pixel(wx(900), wy(550)));  // unmark on empty space
  }
  {
    QAction* farbe = fenster.aktion("Farbesuchen1");
    pruefen(farbe && farbe->isEnabled(), "kein Menüeintrag \"Farbe aus&wählen\"");
    if (farbe) farbe->trigger();
    QTest::qWait(20);
    pruefen(global::Funktionscode == 130, "\"Farbe aus&wählen\" startet Werkzeug 130 nicht");
    QAction* eigenschaften = fenster.aktion("Eigenschaftenauswhlen1");
    pruefen(eigenschaften && eigenschaften->isEnabled(), "kein Menüeintrag \"&Eigenschaften auswählen \"");
    if (eigenschaften) eigenschaften->trigger();
    QTest::qWait(20);
    pruefen(global::Funktionscode == 131, "\"&Eigenschaften auswählen \" startet Werkzeug 131 nicht");
    linie(wx(100), wy(460), wx(300), wy(460), 9, 0x3060A0);
    global::Zeichenstift = 1;
    flaechenklick(flaeche, pixel(wx(200), wy(460)));
    pruefen(global::Zeichenstift == 9, "das Auswählen der Eigenschaften nimmt den Stift nicht");
    pruefen(global::Zeichenfarbe == 0x3060A0, "das Auswählen der Eigenschaften nimmt die Farbe nicht");
  }
  klick(fenster, "Toolbutton9");
}

// "In Vorder- oder Hintergrund legen" on the area panel: while it is down a
// new area goes behind every object, else in front.
void flaecheimhintergrund(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton163");
  for (bool hinten : {true, false}) {
    QToolButton* k = knopf(fenster, "SpeedButton62");
    if (!k) return;
    if (k->isChecked() != hinten) klick(fenster, "SpeedButton62");
    pruefen(k->isChecked() == hinten, "\"In Vorder- oder Hintergrund legen\" schaltet nicht");
    klick(fenster, "ToolButton63");
    pruefen(global::Funktionscode == 16, "das Rechteck der Flächen ist nicht gewählt: " + std::to_string(global::Funktionscode));
    const int32_t vorher = core::Objektanzahl;
    // a free part of the view, away from what the tests drew before (and
    // within the offscreen screen at 200 %)
    flaechenklick(flaeche, QPoint(700, 300));
    flaechenklick(flaeche, QPoint(850, 400));
    pruefen(core::Objektanzahl == vorher + 1, "das Rechteck fehlt");
    const int32_t neu = hinten ? 1 : core::Objektanzahl;
    pruefen(core::Objektart[neu] == core::artPolygon && core::imzeichnungsstand(neu),
            hinten ? "die neue Fläche liegt nicht hinter allen Objekten" : "die neue Fläche liegt nicht vorn");
  }
  klick(fenster, "Toolbutton158");
}

// The architecture panel's width factor takes a typed number.
void breitenfaktor(app::Hauptfenster& fenster) {
  klick(fenster, "Toolbutton76");
  auto* faktor = fenster.findChild<QComboBox*>("ComboBox22");
  pruefen(faktor && faktor->isVisible() && faktor->isEditable(), "der Breitenfaktor fehlt");
  if (!faktor) return;
  faktor->lineEdit()->setText("1,5");
  emit faktor->lineEdit()->editingFinished();
  QTest::qWait(30);
  pruefen(global::Breitenfaktor == 1.5, "der getippte Breitenfaktor gilt nicht: " + std::to_string(global::Breitenfaktor));
  klick(fenster, "Toolbutton158");
}

// The text panel's font and height are those of the next text.
void textvorgaben(app::Hauptfenster& fenster) {
  klick(fenster, "Toolbutton162");
  auto* schrift = fenster.findChild<QComboBox*>("FontlistCL");
  auto* hoehe = fenster.findChild<QComboBox*>("TexthoeheCL");
  pruefen(schrift && schrift->isVisible() && schrift->count() > 0, "die Schriftliste fehlt");
  pruefen(hoehe && hoehe->isVisible() && hoehe->isEditable(), "die Texthöhe fehlt");
  if (!schrift || !hoehe || schrift->count() < 2) return;
  const int index = schrift->count() - 1;
  schrift->setCurrentIndex(index);
  emit schrift->activated(index);
  hoehe->lineEdit()->setText("7,25");
  emit hoehe->lineEdit()->editingFinished();
  QTest::qWait(50);
  const app::Fensteroptionsfelder& o = app::fensteroptionsfelder;
  pruefen(o.DefFontName == schrift->itemText(index).toStdString(), "die gewählte Schrift gilt nicht für neue Texte");
  pruefen(o.DefTextHeigth == "7,25", "die getippte Höhe gilt nicht für neue Texte: " + o.DefTextHeigth);
}

// ---- sheets, rulers, hatch rotation, symbol catalogue ----------------------------

bool zusehen(app::Hauptfenster& fenster, const char* name) {
  auto* w = fenster.findChild<QWidget*>(name);
  return w && w->isVisible();
}

void menue(app::Hauptfenster& fenster, const char* name) {
  QAction* a = fenster.aktion(name);
  pruefen(a && a->isEnabled(), std::string("kein bedienbarer Menüeintrag ") + name);
  if (a) a->trigger();
  QTest::qWait(60);
}

// The sheet bar shows with a second sheet; its buttons step through the sheets.
void blattleiste(app::Hauptfenster& fenster) {
  pruefen(!zusehen(fenster, "SpeedButton63") && !zusehen(fenster, "Edit2"),
          "die Blattleiste zeigt sich bei einem Blatt");
  auto& dialog = commands::bearbeitungsdialoge().blattoptionen;
  const auto bisher = dialog;
  dialog = [](std::string&) { return true; };  // the sheet dialog confirmed as it stands
  menue(fenster, "NeuesBlatt1");
  pruefen(global::Blattanzahl == 2 && global::aktuellesBlatt == 2, "\"&Neues Blatt...\" legt kein zweites Blatt an");
  for (const char* n : {"SpeedButton63", "Edit2", "Label74", "SpeedButton64"})
    pruefen(zusehen(fenster, n), std::string("die Blattleiste zeigt nicht ") + n);
  auto* anzahl = fenster.findChild<QLabel*>("Label74");
  pruefen(anzahl && anzahl->text() == "/ 2", "die Blattanzahl steht nicht in der Blattleiste");
  klick(fenster, "SpeedButton63");
  pruefen(global::aktuellesBlatt == 1, "\"Blatt zurück\" wechselt nicht auf Blatt 1");
  klick(fenster, "SpeedButton64");
  pruefen(global::aktuellesBlatt == 2, "\"Blatt vor\" wechselt nicht auf Blatt 2");
  menue(fenster, "AktuellesBlattlschen1");
  pruefen(global::Blattanzahl == 1, "das zweite Blatt bleibt");
  pruefen(!zusehen(fenster, "SpeedButton63"), "die Blattleiste bleibt nach dem Löschen des zweiten Blatts");
  dialog = bisher;
}

// "&Lineal" shows and hides the left ruler with its panel.
void lineale(app::Hauptfenster& fenster) {
  for (int runde = 0; runde < 2; ++runde) {
    const bool an = global::Linealanzeige == 1;
    pruefen(zusehen(fenster, "Lineallinks") == an && zusehen(fenster, "linealobenpanel") == an,
            "die Lineale folgen der Linealanzeige nicht");
    menue(fenster, "Lineal1");
    pruefen((global::Linealanzeige == 1) != an, "\"&Lineal\" schaltet die Lineale nicht");
    pruefen(zusehen(fenster, "Lineallinks") != an, "das linke Lineal folgt \"&Lineal\" nicht");
  }
}

// The hatch panel's rotation goes to the hatch of the next area.
void schraffurdrehung(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton163");
  waehlen(fenster, "ComboBox1", 1);  // "mit Schraffur"
  auto* drehen = fenster.findChild<QDoubleSpinBox*>("SpinEdit4");
  pruefen(drehen && drehen->isVisible(), "\"Drehen:\" fehlt in der Schraffurleiste");
  if (drehen) drehen->setValue(30);
  klick(fenster, "ToolButton63");
  const int32_t vorher = core::Objektanzahl;
  flaechenklick(flaeche, QPoint(120, 300));
  flaechenklick(flaeche, QPoint(260, 380));
  pruefen(core::Objektanzahl == vorher + 1, "das schraffierte Rechteck fehlt");
  if (core::Objektanzahl == vorher + 1) {
    std::string name;
    float winkel = 0;
    core::holeschraffur(core::Objektanzahl, name);
    core::holeschraffurdrehung(core::Objektanzahl, winkel);
    pruefen(!name.empty(), "das neue Rechteck ist nicht schraffiert");
    pruefen(winkel == 30, "die Schraffur ist nicht um 30° gedreht: " + std::to_string(winkel));
  }
  waehlen(fenster, "ComboBox1", 0);
  pruefen(drehen && !drehen->isVisible(), "die Schraffurleiste bleibt beim einfarbigen Füllen");
  klick(fenster, "Toolbutton158");
}

// "&Katalog..." shows the symbol catalogue; "Anpassen" is what loaded symbols take.
void symbolkatalog(app::Hauptfenster& fenster) {
  pruefen(!zusehen(fenster, "Symbollistbox"), "der Symbolkatalog zeigt sich beim Start");
  menue(fenster, "Symbolmanager1");
  pruefen(zusehen(fenster, "Symbollistbox") && zusehen(fenster, "Detailpanel"),
          "\"&Katalog...\" zeigt den Katalog nicht");
  auto* anpassen = fenster.findChild<QCheckBox*>("CheckBox2");
  pruefen(anpassen && anpassen->isVisible(), "\"Anpassen\" fehlt im Katalog");
  if (anpassen) {
    const bool vorher = global::Symbolanpassen != 0;
    anpassen->click();
    QTest::qWait(20);
    pruefen((global::Symbolanpassen != 0) != vorher, "\"Anpassen\" schaltet das Anpassen der Symbole nicht");
    anpassen->click();
  }
  menue(fenster, "Symbolmanager1");
  pruefen(!zusehen(fenster, "Symbollistbox"), "\"&Katalog...\" schließt den Katalog nicht");
}

// The rotate panel's pivot picker: a click on one of its points chooses the
// pivot of the marked objects and the picture shows that point in red.
void drehpunktbild(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  auto wx = [&](double px) { return px * z + ox; };
  auto wy = [&](double py) { return py * z + oy; };
  const double l = wx(300), o = wy(500), r = wx(520), u = wy(590);
  const int32_t strich = linie(l, o, r, u, 1, 0);
  flaechenklick(flaeche, pixel((l + r) / 2, (o + u) / 2));
  pruefen(core::holemarkierung(strich) != 0, "der Zeiger markiert die Linie zum Drehen nicht");
  klick(fenster, "Toolbutton77");
  auto* bild = fenster.findChild<QWidget*>("Image15");
  pruefen(bild && bild->isVisible(), "das Drehpunktbild fehlt beim Drehen");
  if (!bild) return;
  const qreal massstab = bild->devicePixelRatioF();
  struct Fall {
    QPoint punkt;  // in the picture
    int modus;
    double x, y;  // the pivot in the drawing
  };
  const Fall faelle[] = {{{4, 4}, 1, l, o},
                         {{23, 23}, 5, r, u},
                         {{14, 4}, 3, (l + r) / 2, o},
                         {{14, 14}, 0, (l + r) / 2, (o + u) / 2}};
  for (const Fall& f : faelle) {
    QTest::mouseClick(bild, Qt::LeftButton, Qt::NoModifier, f.punkt);
    QTest::qWait(80);
    const std::string was = "Drehpunkt (" + std::to_string(f.punkt.x()) + ", " + std::to_string(f.punkt.y()) + ")";
    pruefen(global::Drehpunktx == f.x && global::Drehpunkty == f.y, was + " liegt nicht am gewählten Punkt");
    const QImage b = bild->grab().toImage();
    auto rot = [&](QPoint p) {
      const QRgb c = b.pixel(int(p.x() * massstab + massstab / 2), int(p.y() * massstab + massstab / 2));
      return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
    };
    pruefen(rot(f.punkt), was + ": das Bild zeigt den gewählten Punkt nicht rot");
    for (const Fall& g : faelle)
      if (g.modus != f.modus) pruefen(!rot(g.punkt), was + ": das Bild zeigt einen anderen Punkt rot");
  }
  // the hint names what a click at the mouse chooses
  for (const auto& [punkt, text] : {std::pair{QPoint(10, 10), "Drehpunkt festlegen"},
                                    std::pair{QPoint(34, 6), "Drehen um den Nullpunkt"},
                                    std::pair{QPoint(34, 20), "Drehen um den Referenzpunkt"}}) {
    QTest::mouseMove(bild, punkt);
    QTest::qWait(30);
    pruefen(bild->toolTip() == QString::fromUtf8(text),
            "der Hinweis des Drehpunktbilds: " + bild->toolTip().toStdString() + " statt " + text);
  }
  klick(fenster, "Toolbutton77");
  klick(fenster, "Toolbutton9");
  flaechenklick(flaeche, QPoint(flaeche->width() - 20, flaeche->height() - 20));  // unmark on empty space
}

// The layer manager's header buttons show pictures.
void ebenenmanagerbilder(app::Hauptfenster& fenster) {
  menue(fenster, "Ebenenmanager1");
  QWidget* manager = nullptr;
  for (QWidget* w : fenster.findChildren<QWidget*>())
    if (w->isWindow() && w->isVisible() && w->findChild<QToolButton*>("SpeedButton10")) manager = w;
  pruefen(manager != nullptr, "\"&Ebenenmanager...\" zeigt den Ebenenmanager nicht");
  if (!manager) return;
  for (int n = 1; n <= 13; ++n) {
    if (n == 7) continue;
    auto* k = manager->findChild<QToolButton*>(QString("SpeedButton%1").arg(n));
    const std::string was = "Ebenenmanager SpeedButton" + std::to_string(n);
    pruefen(k != nullptr, was + " fehlt");
    if (!k) continue;
    pruefen(!k->icon().isNull() && k->toolButtonStyle() == Qt::ToolButtonIconOnly, was + " ohne Bild");
    pruefen(!k->toolTip().isEmpty(), was + " ohne Hinweis");
  }
  menue(fenster, "Ebenenmanager1");
  pruefen(!manager->isVisible(), "der Ebenenmanager schließt nicht");
}

// ---- pictures of the panels ----------------------------------------------------

// Share of pixels that differ by more than a little in one channel.
double abweichung(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  int64_t anders = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
          std::abs(qBlue(p) - qBlue(q)) > 48)
        ++anders;
    }
  return double(anders) / double(std::max<int64_t>(1, int64_t(a.width()) * a.height()));
}

void panelbilder(app::Hauptfenster& fenster, const QString& bewahrt, const QString& ausgabe) {
  const qreal massstab = fenster.devicePixelRatioF();
  const QString unterordner = QString("massstab%1").arg(qRound(massstab * 100));
  QDir().mkpath(ausgabe + "/" + unterordner);
  for (const app::Werkzeuggruppenknopf& g : app::werkzeuggruppen()) {
    klick(fenster, g.name);
    QTest::qWait(150);
    // the upper part of the window: the bars with the open panel
    const QImage ganz = fenster.grab().toImage();
    const int hoehe = std::min(ganz.height(), int(std::lround(200 * massstab)));
    const QImage bild = ganz.copy(0, 0, ganz.width(), hoehe);
    const QString datei = QString("/%1/%2.png").arg(unterordner, g.name);
    bild.save(ausgabe + datei, "PNG");
    QImage alt;
    if (!alt.load(bewahrt + datei)) {
      pruefen(false, "kein bewahrtes Bild " + (bewahrt + datei).toStdString() + " (neu geschrieben nach " +
                         (ausgabe + datei).toStdString() + ")");
      continue;
    }
    const double a = abweichung(alt.convertToFormat(QImage::Format_RGB32), bild.convertToFormat(QImage::Format_RGB32));
    pruefen(a < 0.02, "das Panel sieht anders aus: " + std::string(g.name) + " (" + std::to_string(a * 100) + " %)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "Aufruf: leisten_offscreen <Quellordner> <bewahrte Bilder> <Ausgabeordner>\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString quelle = QString::fromLocal8Bit(argv[1]);
  const QString bewahrt = QString::fromLocal8Bit(argv[2]);
  const QString ausgabe = QString::fromLocal8Bit(argv[3]);
  int einsargc = 1;
  app::kommandozeilesetzen(einsargc, argv);
  platform::installFreeTypeFonts();
  render::textmessungankanvasbinden();
  render::linienmustercodesvorbelegen();
  core::systemtexteladen();
  // the program's own start-up, as its main routine runs it
  app::cadbibliothekstarten();
  app::einheiteninstallieren();
  commands::befehleinstallieren();
  import::importformulareinstallieren();

  QApplication anwendung(einsargc, argv);
  platform::installInputFilter();
  int meldungen = 0;
  test::Meldungswaechter waechter(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.starten(1500, 900)) return 1;
  app::TFenster& f = echt.f;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    QTest::qWait(300);
    global::Bereit = 1;
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    pruefen(flaeche != nullptr, "keine Zeichenfläche");
    if (!flaeche) return 1;

    // after the start every hook is filled or listed as empty on purpose, and
    // every visible button and menu entry reaches a handler
    for (const std::string& z : app::verdrahtungsfehler(app::allehaken())) pruefen(false, "Verdrahtung: " + z);
    for (const std::string& k : app::knopffehler(fenster.ohnebefehl())) pruefen(false, "Verdrahtung: " + k);

    probe(fenster, quelle);
    bilder(fenster);
    panelbilder(fenster, bewahrt, ausgabe);
    bildwechsel(fenster);
    teilverschiebung(fenster);
    textvorgaben(fenster);
    panellisten(fenster);
    listenbilder(fenster);
    breitenfaktor(fenster);
    zeigerwerkzeuge(fenster, flaeche);
    zeigerbefehle(fenster, flaeche);
    flaecheimhintergrund(fenster, flaeche);
    blattleiste(fenster);
    lineale(fenster);
    schraffurdrehung(fenster, flaeche);
    symbolkatalog(fenster);
    drehpunktbild(fenster, flaeche);
    ebenenmanagerbilder(fenster);
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Leisten, Bilder und Zeigerwerkzeuge in Ordnung\n");
  return fehler == 0 ? 0 : 1;
}
