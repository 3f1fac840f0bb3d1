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
#include <QCursor>
#include <QWheelEvent>
#include <QWindow>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <optional>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "core/fenster_dienste.h"
#include "einseitenpdf.h"
#include "testansichten.h"
#include "app/einstellungen_ordner.h"
#include "app/schraffurdienste.h"
#include "platform/benutzerdaten.h"
#include "raster/vektorisierer.h"
#include "raster/bitmapstatus_form.h"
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
#include "app/zoom.h"
#include "commands/bearbeiten.h"
#include "commands/befehle.h"
#include "commands/import.h"
#include "commands/scannen.h"
#include "commands/verlauf.h"
#include "commands/symbolkatalog.h"
#include "core/attribute.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "import/importoptionen_form.h"
#include "macro/makrodateien.h"
#include "macro/makrolauf.h"
#include "core/trigonometrie.h"
#include "core/dienste.h"
#include "core/sichttransformation.h"
#include "macro/makrodialog.h"
#include "macro/dialogbilder.h"
#include "app/fenster_leben.h"
#include "platform/filedialog.h"
#include "platform/paintbox.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/renderer_dienste.h"
#include "render/textrenderer.h"
#include "tools/transformvorschau.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;

using test::abarbeiten;
using test::bald;

// A folder of this run's own: runs side by side (at both scales, from other
// checkouts) do not touch each other's files.
QString eigenerordner(const char* name) {
  static QTemporaryDir basis(QDir::tempPath() + "/kv_leisten_XXXXXX");
  return basis.path() + "/" + name;
}

std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- the control names of the logic -------------------------------------------

// Names the logic reaches through the control model: el("…"), (*el)("…"),
// element("…"), finden("…"), the field helpers, the name lists of the visibility and
// enable helpers, and the names of a loop whose statement reaches the control
// by the loop's name (for (const char* n : {"…", …}) el(n)…). A string
// followed by "+" is a prefix and no name.
std::set<std::string> steuerelementnamen(const QString& quelle) {
  std::set<std::string> namen;
  static const QRegularExpression aufruf(
      R"re((?:\b(?:el|element|finden|feldfarbe|feldfarbesetzen|feldsetzen|feldzahl|fokussieren)|\(\*el\))\(\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*[,)])re");
  static const QRegularExpression liste(R"re(\b(?:sichtbar|aktiv)\(\s*el\s*,\s*\{([^}]*)\})re");
  static const QRegularExpression name(R"re("([A-Za-z_][A-Za-z0-9_]*)")re");
  static const QRegularExpression schleife(
      R"re(for \(const (?:char\*|auto&?|std::string&?) (\w+) : \{([^}]*)\}\)\s*([^;]*;))re");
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
      for (auto m = schleife.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch t = m.next();
        const QString var = t.captured(1);
        const QRegularExpression zugriff("(?:\\b(?:el|element|finden)|\\(\\*el\\))\\(\\s*" + var + "\\s*\\)");
        if (!t.captured(3).contains(zugriff)) continue;
        for (auto n = name.globalMatch(t.captured(2)); n.hasNext();) namen.insert(n.next().captured(1).toStdString());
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
      {"fenster", "das Hauptfenster selbst: sein Titel"},
      {"panel3", "die Hauptleiste"},
      {"toolbar1", "die Dateileiste vorn auf der Hauptleiste: ihre Knöpfe stehen dort und folgen ihrer Sperre"},
      {"hscrollpanel", "Halter der waagerechten Bildlaufleiste \"hscrollbar\""},
      {"vscrollpanel", "Halter der senkrechten Bildlaufleiste \"vscrollbar\""},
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

// Controls the logic fills that no panel of the window holds: named only
// where the start-up fills every line-style list, without a panel, caption
// or handler of their own. A name that shows up in the window must leave
// this list.
const std::map<std::string, const char*>& ohneplatz() {
  static const std::map<std::string, const char*> t = {
      {"combobox26", "Linienstilliste, nur beim Füllen aller Linienstillisten beim Start genannt"},
  };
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
    if (nochnichtgebaut().count(k) || ohneplatz().count(k)) continue;
    fehlend.insert(n);
  }
  for (const auto& [n, was] : ohneplatz()) {
    pruefen(!da.count(n), "steht im Fenster, aber noch in der Liste ohne Platz: " + n);
    bool genannt = false;
    for (const std::string& l : logik) genannt = genannt || klein(l) == n;
    pruefen(genannt, "die Logik nennt nicht mehr: " + n);
  }
  for (const std::string& n : fehlend) pruefen(false, "kein Element im Fenster: " + n);
  for (const auto& [n, was] : nochnichtgebaut())
    pruefen(!da.count(n), "steht im Fenster, aber noch in der Liste des nicht Gebauten: " + n);
  // a container of the list names something the logic uses
  for (const auto& [n, was] : behaelter()) pruefen(!da.count(n) || n == "panel3" || n == "panel21", "Behälter ist ein Element: " + n);
}

// The partner product's two import entries stand in "&Importieren", hidden
// after the start (the start hides the title-block entries), and do nothing.
void verborgeneimporte(app::Hauptfenster& fenster) {
  QAction* import = fenster.aktion("Importieren1");
  for (const char* n : {"QuarnVAZFormat1", "QuarnSchriftfeld1"}) {
    QAction* a = fenster.aktion(n);
    pruefen(a != nullptr, std::string("kein Menüeintrag ") + n);
    if (!a) continue;
    pruefen(!a->isVisible(), std::string("der Menüeintrag ist sichtbar: ") + n);
    pruefen(import && import->menu() && import->menu()->actions().contains(a),
            std::string("der Menüeintrag steht nicht unter \"&Importieren\": ") + n);
    const int32_t vorher = core::Objektanzahl;
    const int32_t code = global::Funktionscode;
    fenster.befehlausfuehren(n);
    pruefen(core::Objektanzahl == vorher && global::Funktionscode == code, std::string("der Eintrag tut etwas: ") + n);
  }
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
  // the bar the previous input opened may still be laid out by the window's timers
  pruefen(bald([k] { return k->isVisible() && k->isEnabled(); }), std::string("Knopf nicht bedienbar: ") + name);
  if (taste == Qt::RightButton) {
    // what the window system sends on a right click
    const QPoint p(4, 4);
    QContextMenuEvent ereignis(QContextMenuEvent::Mouse, p, k->mapToGlobal(p));
    QApplication::sendEvent(k, &ereignis);
  } else {
    QTest::mouseClick(k, taste);
  }
  abarbeiten();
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
      // the marker button starts with the shape the settings give, the cross
      {"ToolButton37", {"marker_plus", "marker_kreis", "marker_quadrat"}},
  };
  for (const Fall& f : faelle)
    for (const char* erwartet : f.bilder) {
      klick(fenster, f.knopf, Qt::RightButton);
      pruefen(bald([&] { return bildvon(fenster, f.knopf) == erwartet; }),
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
  pruefen(bald([&] { return bildvon(fenster, "Toolbutton9") == "pfeilrot"; }),
          "der Zeiger wird beim Teilverschieben nicht rot");
  schalter->trigger();
  pruefen(bald([&] { return bildvon(fenster, "Toolbutton9") == "pfeilblau"; }), "der Zeiger wird nicht wieder blau");
}

// Hidden guide lines show again when their tools start: the function start
// presses "Hilfslinien sichtbar" by its name, and the window runs the button.
void hilfslinienbeimstart(app::Hauptfenster& fenster) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  if (global::Hilfslinienanzeige == 1) klick(fenster, "ToolButton12");
  pruefen(global::Hilfslinienanzeige == 0, "\"Hilfslinien sichtbar\" blendet die Hilfslinien nicht aus");
  klick(fenster, "Toolbutton160");
  pruefen(global::Hilfslinienanzeige == 1, "die Hilfslinienfunktionen zeigen die ausgeblendeten Hilfslinien nicht");
  QToolButton* k = knopf(fenster, "ToolButton12");
  pruefen(k && k->isChecked(), "\"Hilfslinien sichtbar\" steht beim Start der Hilfslinienfunktionen nicht gedrückt");
  klick(fenster, "Toolbutton158");
}

// After the start the architecture panel's side list names the side the
// walls are drawn on ("Mitte"), and a wall drawn then has its axis on the clicks.
void mauerseitebeimstart(app::Hauptfenster& fenster) {
  klick(fenster, "Toolbutton76");
  auto* liste = fenster.findChild<QComboBox*>("RadioGroup1");
  pruefen(liste && liste->isVisible(), "keine Liste \"Bezugspunkt\"");
  if (liste)
    pruefen(liste->currentText() == QString::fromUtf8("Mitte") && global::Mauerseite == 0,
            "die Liste \"Bezugspunkt\" zeigt beim Start \"" + liste->currentText().toStdString() +
                "\", die Wände liegen mittig");
  klick(fenster, "Toolbutton158");
}

// While a bitmap operation runs, its progress window locks the file bar and
// the line bar: their buttons do nothing until it closes; the layer buttons
// of the main bar stay.
void bitmapsperre(app::Hauptfenster& fenster) {
  raster::TBitmapstatusForm status(&fenster);
  status.zeigen("Test");
  for (const char* n : {"ToolButton1", "ToolButton2", "ToolButton21", "ToolButton50", "ToolButton119"}) {
    QToolButton* k = fenster.findChild<QToolButton*>(n);
    pruefen(k && bald([&] { return !k->isEnabled(); }), std::string("während der Bitmapoperation bedienbar: ") + n);
  }
  QToolButton* ebene = fenster.findChild<QToolButton*>("SpeedButton74");
  pruefen(ebene && ebene->isEnabled(), "die Bitmapoperation sperrt die Ebenenknöpfe");
  status.schliessen();
  for (const char* n : {"ToolButton1", "ToolButton2", "ToolButton50", "ToolButton119"}) {
    QToolButton* k = fenster.findChild<QToolButton*>(n);
    pruefen(k && bald([&] { return k->isEnabled(); }), std::string("nach der Bitmapoperation gesperrt: ") + n);
  }
}

// The automatic save keeps input out of the main window while it writes and
// lets it in again afterwards.
void autosavesperre(app::Hauptfenster& fenster, app::TFenster& f) {
  auto& d = core::fensterdienste();
  const auto sichern = d.Sichern1Click;
  const bool frei = f.el("Sichern1").Enabled;
  const auto vorher = std::tuple(global::Autosaveaktiv, global::Autosavestart, global::Autosaveintervall,
                                 global::Geaendert, global::Klick1);
  bool aufgerufen = false, gesperrt = false;
  d.Sichern1Click = [&] {
    aufgerufen = true;
    gesperrt = !fenster.isEnabled();
  };
  f.el("Sichern1").Enabled = true;
  global::Autosaveaktiv = 1;
  global::Autosavestart = 0;
  global::Autosaveintervall = -1;
  global::Geaendert = 1;
  global::Klick1 = 1;
  f.autosave();
  pruefen(aufgerufen, "die automatische Sicherung speichert nicht");
  pruefen(gesperrt, "das Hauptfenster nimmt während der automatischen Sicherung Eingaben an");
  pruefen(fenster.isEnabled(), "das Hauptfenster bleibt nach der automatischen Sicherung gesperrt");
  d.Sichern1Click = sichern;
  f.el("Sichern1").Enabled = frei;
  std::tie(global::Autosaveaktiv, global::Autosavestart, global::Autosaveintervall, global::Geaendert,
           global::Klick1) = vorher;
}

// While objects are marked under the colour tools, the command-state update
// shows the colour swatches by their flags.
void farbfelder(app::Hauptfenster& fenster, app::TFenster& f) {
  const auto vorher = std::tuple(global::Funktionscode, global::Markierungaktiv);
  QWidget* linie = fenster.findChild<QWidget*>("Primaerfarbe");
  QWidget* flaeche = fenster.findChild<QWidget*>("Sekundaerfarbe");
  pruefen(linie && flaeche, "keine Farbfelder");
  if (!linie || !flaeche) return;
  global::Funktionscode = 9;
  global::Markierungaktiv = 1;
  global::Primaerfarbesichtbar = 0;
  f.Timer6Timer();
  pruefen(bald([&] { return !linie->isVisible() && flaeche->isVisible(); }),
          "das Linienfarbfeld folgt seinem Schalter nicht");
  global::Primaerfarbesichtbar = 1;
  f.Timer6Timer();
  pruefen(bald([&] { return linie->isVisible() && flaeche->isVisible(); }), "die Farbfelder kommen nicht wieder");
  std::tie(global::Funktionscode, global::Markierungaktiv) = vorher;
  f.Timer6Timer();
}

// ---- the drawing -------------------------------------------------------------

QPoint pixel(double x, double y) {
  return QPoint(int(std::lround((x - global::Bildursprungx) / global::Zoomfaktor)),
                int(std::lround((y - global::Bildursprungy) / global::Zoomfaktor)));
}

// A click into a window that another one left inactive activates it first.
void aktivieren(QWidget* flaeche) {
  if (QWidget* w = flaeche->window(); QApplication::activeWindow() != w) {
    w->activateWindow();
    // Waited for at most a second; the click follows either way.
    static_cast<void>(QTest::qWaitForWindowActive(w, 1000));
  }
}

void flaechenklick(QWidget* flaeche, QPoint p) {
  aktivieren(flaeche);
  test::mausklick(flaeche, p);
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
    abarbeiten();
    klick(fenster, "SpeedButton58");
    pruefen(global::Funktionscode == 141, "\"Flächen füllen (pixelbasiert)\" startet Werkzeug 141 nicht");
    auto* genau = fenster.findChild<QCheckBox*>("CheckBox16");
    pruefen(genau && genau->isVisible(), "\"Füllen mit doppelter Genauigkeit\" fehlt beim Füllen");
    const int32_t vorher = core::Objektanzahl;
    flaechenklick(flaeche, pixel((l + r) / 2, (o + u) / 2));
    pruefen(bald([&] { return core::Objektanzahl > vorher; }), "das Füllen legt kein Objekt an");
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
  abarbeiten();
}
void schieben(app::Hauptfenster& fenster, const char* name, int wert) {
  QWidget* halter = fenster.findChild<QWidget*>(name);
  auto* r = halter ? halter->findChild<QSlider*>() : nullptr;
  pruefen(r && r->isVisible(), std::string("Regler nicht bedienbar: ") + name);
  if (r) r->setValue(wert);
  abarbeiten();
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
      abarbeiten();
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
    pruefen(bald([&] { return (global::Hilfslinienverschiebbar != 0) != vorher; }), "\"verschiebbare Hilfslinien\" schaltet nicht");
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

// The pictures in the drawing: bitmaps and metafiles not deleted.
int lebendebilder() {
  int n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    n += (core::Objektart[i] == core::artBitmap || core::Objektart[i] == core::artMetafile) && core::imzeichnungsstand(i);
  return n;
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
    auto* prozent = fenster.findChild<QDoubleSpinBox*>("SpinEdit3");
    pruefen(prozent && bald([&] { return prozent->isVisible(); }), "das Transparenzfeld fehlt bei markierter Fläche");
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
    pruefen(bald([] { return global::Funktionscode == 130; }), "\"Farbe aus&wählen\" startet Werkzeug 130 nicht");
    QAction* eigenschaften = fenster.aktion("Eigenschaftenauswhlen1");
    pruefen(eigenschaften && eigenschaften->isEnabled(), "kein Menüeintrag \"&Eigenschaften auswählen \"");
    if (eigenschaften) eigenschaften->trigger();
    pruefen(bald([] { return global::Funktionscode == 131; }), "\"&Eigenschaften auswählen \" startet Werkzeug 131 nicht");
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
  pruefen(bald([] { return global::Breitenfaktor == 1.5; }), "der getippte Breitenfaktor gilt nicht: " + std::to_string(global::Breitenfaktor));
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
  const app::Fensteroptionsfelder& o = app::fensteroptionsfelder;
  pruefen(bald([&] { return o.DefFontName == schrift->itemText(index).toStdString(); }),
          "die gewählte Schrift gilt nicht für neue Texte");
  // the height in the system's own writing, shown with the decimal comma
  pruefen(o.DefTextHeigth == (core::dezimaltrennzeichen() == ',' ? "7,25" : "7.25"),
          "die getippte Höhe gilt nicht für neue Texte: " + o.DefTextHeigth);
  pruefen(hoehe->currentText() == QStringLiteral("7,25"), "die Höhe zeigt kein Dezimalkomma");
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
  abarbeiten();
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

// The snap bar's separators stand between its groups while the window is 800
// pixels high or more; a lower window hides them, and the snap buttons work
// on in either. The window is made lower and higher again as a user drags it.
void fangleistentrenner(app::Hauptfenster& fenster) {
  const QSize vorher = fenster.size();
  const auto links = [&](const char* n) {
    auto* w = fenster.findChild<QWidget*>(n);
    return w ? w->mapTo(&fenster, QPoint(0, 0)).x() : -1;
  };
  const int rand = fenster.frameGeometry().height() - fenster.height();
  for (const int hoehe : {760, 900, 650, 800, 799, 1000}) {
    fenster.resize(vorher.width(), hoehe - rand);
    (void)bald([&] { return fenster.frameGeometry().height() == hoehe; });
    const int ist = fenster.frameGeometry().height();
    pruefen(ist == hoehe, "das Fenster nimmt die Höhe " + std::to_string(hoehe) + " nicht an: " + std::to_string(ist));
    const bool zeigen = ist >= 800;
    // (the bar lays itself out again once the events of the change are handled)
    (void)bald([&] { return zusehen(fenster, "Panel4") == zeigen; });
    for (const char* t : {"Panel2", "Panel14", "Panel4"})
      pruefen(zusehen(fenster, t) == zeigen, std::string("der Trenner ") + t + (zeigen ? " fehlt" : " bleibt") +
                                                 " bei der Fensterhöhe " + std::to_string(ist));
    if (zeigen) {
      // end, middle and quadrant points | intersections ... polygon edges | numeric entry | angle grid
      const int folge[] = {links("ToolButton26"), links("Panel2"),  links("ToolButton44"), links("ToolButton195"),
                           links("Panel14"),      links("ToolButton83"), links("Panel4"),   links("ToolButton185")};
      pruefen(std::is_sorted(std::begin(folge), std::end(folge)) && folge[0] >= 0,
              "die Trenner stehen nicht zwischen den Gruppen der Fangleiste");
    }
    // a snap button still switches its mode
    const uint8_t bisher = global::Fangmittelpunkte;
    klick(fenster, "ToolButton25");
    pruefen(global::Fangmittelpunkte != bisher, "\"Fangen auf Mittelpunkten\" schaltet nicht bei der Höhe " +
                                                   std::to_string(ist));
    klick(fenster, "ToolButton25");
  }
  fenster.resize(vorher);
  (void)bald([&] { return fenster.size() == vorher; });
}

// The area panel's "Definition über" group of the regular polygon gives way
// when the window gets too narrow for the whole panel: the controls to its
// right (fill mode, border, pens) stay on the bar instead of going into the
// bar's overflow menu; with room again, and only for the polygon tool, it
// comes back.
void vieleckgruppe(app::Hauptfenster& fenster) {
  const QSize vorher = fenster.size();
  klick(fenster, "Toolbutton163");
  klick(fenster, "ToolButton112");
  pruefen(global::Funktionscode == 37, "\"Vieleck\" startet Werkzeug 37 nicht");
  auto* leiste = fenster.findChild<QToolBar*>("ToolBar7_flaechen");
  auto* gruppe = fenster.findChild<QWidget*>("RadioGroup4");
  pruefen(leiste && gruppe, "die Flächenleiste oder ihre Gruppe \"Definition über\" fehlt");
  if (!leiste || !gruppe) return;
  auto breite = [&](int b) {
    fenster.resize(b, vorher.height());
    abarbeiten();
  };
  auto gezeigt = [&] {
    abarbeiten();
    return gruppe->isVisible();
  };
  // controls of the bar that are meant to show but went into the overflow menu
  auto uebergelaufen = [&] {
    std::string namen;
    for (QAction* a : leiste->actions()) {
      QWidget* w = leiste->widgetForAction(a);
      if (a->isVisible() && w && w != gruppe && !w->isVisible()) namen += " " + w->objectName().toStdString();
    }
    return namen;
  };
  int schmal = 700, breit = 4000;
  breite(breit);
  pruefen(gezeigt(), "\"Definition über\" fehlt im breiten Fenster");
  pruefen(uebergelaufen().empty(), "im breiten Fenster laufen Elemente über:" + uebergelaufen());
  breite(schmal);
  pruefen(!gezeigt(), "\"Definition über\" bleibt im schmalen Fenster");
  // the narrowest window that shows the group
  while (breit - schmal > 1) {
    const int mitte = (breit + schmal) / 2;
    breite(mitte);
    (gezeigt() ? breit : schmal) = mitte;
  }
  breite(breit);
  pruefen(gezeigt() && uebergelaufen().empty(),
          "bei " + std::to_string(breit) + " Pixeln läuft die Flächenleiste neben der Gruppe über:" + uebergelaufen());
  const int gruppenbreite = gruppe->width();
  for (const int weniger : {1, gruppenbreite / 2}) {
    breite(breit - weniger);
    pruefen(!gezeigt(), "\"Definition über\" weicht bei " + std::to_string(breit - weniger) + " Pixeln nicht");
    pruefen(uebergelaufen().empty(), "die Gruppe weicht, und doch laufen bei " + std::to_string(breit - weniger) +
                                         " Pixeln Elemente über:" + uebergelaufen());
  }
  breite(breit + 40);
  pruefen(gezeigt(), "\"Definition über\" kommt mit Platz nicht wieder");
  // another tool of the panel: the group stays away, whatever the room
  klick(fenster, "ToolButton63");
  breite(4000);
  pruefen(!gezeigt(), "\"Definition über\" erscheint beim Rechteck");
  klick(fenster, "ToolButton112");
  pruefen(gezeigt(), "\"Definition über\" fehlt beim Vieleck im breiten Fenster");
  fenster.resize(vorher);
  (void)bald([&] { return fenster.size() == vorher; });
  klick(fenster, "Toolbutton158");
}

// The texture panel's five library buttons: a right click stores the folder
// shown, a click recalls it and the panel's list shows that folder's textures
// again; an empty library changes nothing.
void texturbibliotheken(app::Hauptfenster& fenster, app::TFenster& f) {
  auto& daten = platform::userData();
  const std::string a = "Texturen/Bibliothek_a/", b = "Texturen/Bibliothek_b/";
  QImage kachel(16, 16, QImage::Format_RGB32);
  kachel.fill(Qt::darkGreen);
  kachel.save(QString::fromStdString(daten.writeFolder(a) + "ziegel.png"));
  for (const char* n : {"holz.png", "stein.png"}) kachel.save(QString::fromStdString(daten.writeFolder(b) + n));
  klick(fenster, "Toolbutton163");
  waehlen(fenster, "ComboBox1", 2);  // "mit Textur"
  const char* knoepfe[] = {"SpeedButton36", "SpeedButton37", "SpeedButton38", "SpeedButton67", "SpeedButton68"};
  for (const char* n : knoepfe) pruefen(zusehen(fenster, n), std::string("die Texturleiste zeigt nicht ") + n);
  const auto texturen = [&] { return f.el("texturListBox").Items.size(); };
  const auto hinweis = [&](const char* n) {
    QToolButton* k = fenster.findChild<QToolButton*>(n);
    return k ? k->toolTip().toStdString() : std::string();
  };
  const std::string bisher = global::Texturpfad;
  global::Texturpfad = a;
  app::refreshtexturen();
  klick(fenster, "SpeedButton37", Qt::RightButton);
  pruefen(global::Texturbibliotheken[2] == a && hinweis("SpeedButton37") == a,
          "ein Rechtsklick auf die zweite Texturbibliothek merkt den Ordner nicht");
  global::Texturpfad = b;
  app::refreshtexturen();
  klick(fenster, "SpeedButton68", Qt::RightButton);
  klick(fenster, "SpeedButton37");
  pruefen(global::Texturpfad == a && texturen() == 1,
          "die zweite Texturbibliothek holt ihren Ordner nicht: " + global::Texturpfad + ", " +
              std::to_string(texturen()) + " Texturen");
  klick(fenster, "SpeedButton68");
  pruefen(global::Texturpfad == b && texturen() == 2 && hinweis("SpeedButton68") == b,
          "die fünfte Texturbibliothek holt ihren Ordner nicht: " + global::Texturpfad);
  klick(fenster, "SpeedButton36");  // nothing stored yet
  pruefen(global::Texturpfad == b && texturen() == 2, "eine leere Texturbibliothek ändert den Ordner");
  for (std::string& o : global::Texturbibliotheken) o.clear();
  global::Texturpfad = bisher;
  app::refreshtexturen();
  waehlen(fenster, "ComboBox1", 0);
}

// The length fields of the guide-line, construction and modify panels show
// their caption before them and their unit beside them, the unit of the
// drawing as it stands when the tool starts; the measuring panel's
// "Achsenparallel" and "Splittbemaßung" stay hidden with every measuring tool.
void laengeneinheiten(app::Hauptfenster& fenster) {
  struct Fall {
    const char* gruppe;
    const char* knopf;
    const char* feld;
    const char* einheit;
    const char* beschriftung;
    const char* text;
  } faelle[] = {
      {"Toolbutton160", "ToolButton42", "FSpinEdit3", "Label26", "Label_hilfslinienabstand", ""},  // parallel guide line
      {"Toolbutton165", "ToolButton55", "FSpinEdit5", "Label28", "Label_konstruktionsabstand", ""},  // parallel construction
      {"Toolbutton166", "ToolButton90", "FSpinEdit8", "Label36", "Label35", "Fasenlänge:"},  // chamfer
      {"Toolbutton166", "ToolButton95", "FSpinEdit9", "Label38", "Label37", "Radius:"},  // fillet
  };
  const std::string text = global::Einheitentext;
  const double faktor = global::Einheitenfaktor;
  for (const auto& [name, f] : {std::pair{"cm", 0.01}, std::pair{"Feet", 0.3048}, std::pair{"mm", 0.001}}) {
    global::Einheitentext = name;  // as a drawing of that unit sets it
    global::Einheitenfaktor = 1 / f;
    for (const Fall& fall : faelle) {
      klick(fenster, fall.gruppe);
      klick(fenster, fall.knopf);
      auto* l = fenster.findChild<QLabel*>(fall.einheit);
      pruefen(zusehen(fenster, fall.feld) && l && l->isVisible(),
              std::string("keine Einheit neben ") + fall.feld + " bei " + fall.knopf);
      pruefen(l && l->text().toStdString() == name,
              std::string(fall.einheit) + " zeigt " + (l ? l->text().toStdString() : "") + " statt " + name);
      // the caption before the field, left of it on the same bar
      auto* b = fenster.findChild<QLabel*>(fall.beschriftung);
      auto* feld = fenster.findChild<QWidget*>(fall.feld);
      const std::string text = b ? b->text().trimmed().toStdString() : "";
      pruefen(b && b->isVisible() && !text.empty() && (!*fall.text || text == fall.text) && feld &&
                  b->mapTo(&fenster, QPoint(0, 0)).x() < feld->mapTo(&fenster, QPoint(0, 0)).x(),
              std::string("keine Beschriftung vor ") + fall.feld + " bei " + fall.knopf + " (" + text + ")");
    }
  }
  global::Einheitentext = text;
  global::Einheitenfaktor = faktor;
  klick(fenster, "Toolbutton167");
  for (const char* k : {"ToolButton92", "ToolButton98", "ToolButton100", "ToolButton202"}) {
    klick(fenster, k);
    pruefen(fenster.findChild<QCheckBox*>("CheckBox27") && !zusehen(fenster, "CheckBox27") &&
                fenster.findChild<QCheckBox*>("CheckBox28") && !zusehen(fenster, "CheckBox28"),
            std::string("\"Achsenparallel\"/\"Splittbemaßung\" fehlen oder zeigen sich bei ") + k);
  }
  klick(fenster, "Toolbutton158");
}

// While the vectoriser works the status line shows beside its gauge what it
// counts, and hides both when it is done.
void vektorisiererstand(app::Hauptfenster& fenster) {
  auto& d = raster::vektorisiererdienste();
  pruefen(d.label16 && d.fortschrittsanzeige, "der Vektorisierer hat keine Anzeige im Hauptfenster");
  if (!d.label16 || !d.fortschrittsanzeige) return;
  auto* text = fenster.findChild<QLabel*>("Label16");
  auto* balken = fenster.findChild<QProgressBar*>("Fortschrittsanzeige");
  auto* statusbalken = fenster.findChild<QProgressBar*>("Fortschrittsanzeige2");
  for (const auto& [zahl, prozent] : {std::pair{"0 Objekte", 0}, std::pair{"120 Vektoren", 40}, std::pair{"300 Vektoren", 100}}) {
    d.label16(zahl, true);
    d.fortschrittsanzeige(prozent, true);
    pruefen(text && text->isVisible() && text->text() == zahl,
            std::string("die Statuszeile zeigt nicht \"") + zahl + "\" neben der Fortschrittsanzeige");
    pruefen(balken && balken->isVisible() && balken->value() == prozent,
            "die Fortschrittsanzeige des Vektorisierers steht nicht auf " + std::to_string(prozent));
    pruefen(statusbalken && !statusbalken->isVisible(), "zwei Fortschrittsanzeigen zugleich");
  }
  // the drawing takes no clicks while the gauge shows
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  const int32_t vorher = core::Objektanzahl;
  klick(fenster, "Toolbutton161");
  klick(fenster, "ToolButton119");  // "Linie "
  // (far right below, away from what the other checks draw)
  flaechenklick(flaeche, QPoint(900, 560));
  flaechenklick(flaeche, QPoint(1000, 600));
  pruefen(core::Objektanzahl == vorher, "die Zeichenfläche nimmt Klicks, während der Vektorisierer arbeitet");
  d.label16("", false);
  d.fortschrittsanzeige(0, false);
  pruefen(text && balken && bald([&] { return !text->isVisible() && !balken->isVisible(); }),
          "der Stand des Vektorisierers bleibt nach dem Ende stehen");
  // and afterwards the same clicks draw the line
  flaechenklick(flaeche, QPoint(900, 560));
  flaechenklick(flaeche, QPoint(1000, 600));
  pruefen(core::Objektanzahl == vorher + 1, "nach dem Vektorisieren zeichnen die Klicks keine Linie");
  klick(fenster, "Toolbutton158");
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
    pruefen(bald([&] { return (global::Symbolanpassen != 0) != vorher; }), "\"Anpassen\" schaltet das Anpassen der Symbole nicht");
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
    const std::string was = "Drehpunkt (" + std::to_string(f.punkt.x()) + ", " + std::to_string(f.punkt.y()) + ")";
    pruefen(bald([&] { return global::Drehpunktx == f.x && global::Drehpunkty == f.y; }),
            was + " liegt nicht am gewählten Punkt");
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
    pruefen(bald([&] { return bild->toolTip() == QString::fromUtf8(text); }),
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
// The rows are read as 32-bit pixels: the test is built without optimisation.
double abweichung(const QImage& bild1, const QImage& bild2) {
  if (bild1.size() != bild2.size()) return 1.0;
  const QImage a = bild1.convertToFormat(QImage::Format_RGB32), b = bild2.convertToFormat(QImage::Format_RGB32);
  int64_t anders = 0;
  const auto weit = [](uint32_t p, uint32_t q, int s) {
    const int d = int((p >> s) & 0xFF) - int((q >> s) & 0xFF);
    return d > 48 || d < -48;
  };
  for (int y = 0; y < a.height(); ++y) {
    const uint32_t* pa = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
    const uint32_t* pb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
    for (int x = 0, w = a.width(); x < w; ++x)
      if (pa[x] != pb[x] && (weit(pa[x], pb[x], 16) || weit(pa[x], pb[x], 8) || weit(pa[x], pb[x], 0))) ++anders;
  }
  return double(anders) / double(std::max<int64_t>(1, int64_t(a.width()) * a.height()));
}

void panelbilder(app::Hauptfenster& fenster, const QString& bewahrt, const QString& ausgabe) {
  const qreal massstab = fenster.devicePixelRatioF();
  const QString unterordner = QString("massstab%1").arg(qRound(massstab * 100));
  QDir().mkpath(ausgabe + "/" + unterordner);
  for (const app::Werkzeuggruppenknopf& g : app::werkzeuggruppen()) {
    klick(fenster, g.name);
    // the upper part of the window: the bars with the open panel
    auto aufnahme = [&] {
      const QImage ganz = fenster.grab().toImage();
      const int hoehe = std::min(ganz.height(), int(std::lround(200 * massstab)));
      return ganz.copy(0, 0, ganz.width(), hoehe);
    };
    const QString datei = QString("/%1/%2.png").arg(unterordner, g.name);
    QImage alt;
    if (!alt.load(bewahrt + datei)) {
      aufnahme().save(ausgabe + datei, "PNG");
      pruefen(false, "kein bewahrtes Bild " + (bewahrt + datei).toStdString() + " (neu geschrieben nach " +
                         (ausgabe + datei).toStdString() + ")");
      continue;
    }
    // the bars settle through the window's timers: the picture is taken
    // again until it matches, for two seconds at most
    alt = alt.convertToFormat(QImage::Format_RGB32);
    QImage bild;
    double a = 1;
    (void)bald([&] {
      bild = aufnahme();
      a = abweichung(alt, bild.convertToFormat(QImage::Format_RGB32));
      return a < 0.02;
    });
    bild.save(ausgabe + datei, "PNG");
    pruefen(a < 0.02, "das Panel sieht anders aus: " + std::string(g.name) + " (" + std::to_string(a * 100) + " %)");
  }
}

// ---- hooks filled at start-up ---------------------------------------------------

// A point typed into the coordinate entry while the rotate panel is open
// cancels the rotation: the panel closes, the pointer is back, the line stays.
void drehabbruch(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  auto wx = [&](double px) { return px * z + ox; };
  auto wy = [&](double py) { return py * z + oy; };
  // a free strip at the top of the view
  const double l = wx(120), o = wy(30), r = wx(320), u = wy(60);
  const int32_t strich = linie(l, o, r, u, 1, 0);
  flaechenklick(flaeche, pixel((l + r) / 2, (o + u) / 2));
  pruefen(core::holemarkierung(strich) != 0, "der Zeiger markiert die Linie zum Drehen nicht");
  klick(fenster, "ToolButton83");
  pruefen(zusehen(fenster, "Koordinateneingabe"), "\"Numerische Eingabe\" zeigt die Koordinateneingabe nicht");
  klick(fenster, "Toolbutton77");
  auto* winkelfeld = fenster.findChild<QDoubleSpinBox*>("FSpinEdit11");
  pruefen(global::Funktionscode == 600 && winkelfeld && winkelfeld->isVisible(),
          "\"Drehen\" öffnet die Drehleiste nicht");
  if (winkelfeld) winkelfeld->setValue(30);
  pruefen(bald([] { return global::Drehwinkel == -30; }), "der Drehwinkel gilt nicht: " + std::to_string(global::Drehwinkel));
  for (const char* n : {"x1eingabe", "y1eingabe"})
    if (auto* feld = fenster.findChild<QLineEdit*>(n)) {
      feld->setFocus();
      feld->selectAll();
      QTest::keyClicks(feld, "10");
    }
  if (auto* feld = fenster.findChild<QLineEdit*>("y1eingabe")) QTest::keyClick(feld, Qt::Key_Return);
  pruefen(bald([] { return global::Funktionscode == 100; }), "ein getippter Punkt bricht die Drehung nicht ab: Werkzeug " +
                                            std::to_string(global::Funktionscode));
  pruefen(winkelfeld && !winkelfeld->isVisible(), "die Drehleiste bleibt nach dem Abbruch");
  pruefen(global::Drehwinkel == 360, "der Drehwinkel bleibt nach dem Abbruch");
  double x1, y1, x2, y2;
  core::holelinie(strich, x1, y1, x2, y2);
  pruefen(x1 == l && y1 == o && x2 == r && y2 == u, "der Abbruch dreht die Linie");
  klick(fenster, "ToolButton83");
  flaechenklick(flaeche, QPoint(flaeche->width() - 20, flaeche->height() - 20));
}

// "&TWAIN...": the window takes no input while the scanner works, the picture
// lands at the sheet's corner at one pixel per screen pixel; a cancel leaves
// the drawing alone. Both give the window back.
void scannen(app::Hauptfenster& fenster) {
  commands::Scandienste& d = commands::scandienste();
  const commands::Scandienste bisher = d;
  struct Fall {
    platform::Scanergebnis ergebnis;
    int neu;  // objects added
  };
  for (const Fall& f : {Fall{platform::Scanergebnis::bild, 1}, Fall{platform::Scanergebnis::abgebrochen, 0}}) {
    bool gesperrt = false;
    d.laden = [] { return true; };
    d.quellen = [] { return std::vector<platform::Scanquelle>{{"test:0", "Firma", "Gerät", "Scanner"}}; };
    d.quellewaehlen = [](const std::vector<platform::Scanquelle>&) { return 0; };
    d.scannen = [&](const platform::Scanquelle&, platform::Image& bild, std::string&) {
      gesperrt = !fenster.isEnabled();
      bild = platform::Image(40, 30);
      return f.ergebnis;
    };
    const int32_t vorher = core::Objektanzahl;
    menue(fenster, "Scannen1");
    pruefen(gesperrt, "das Hauptfenster nimmt während des Scannens Eingaben an");
    pruefen(fenster.isEnabled(), "das Hauptfenster bleibt nach dem Scannen gesperrt");
    pruefen(core::Objektanzahl == vorher + f.neu, "das Scannen legt " + std::to_string(core::Objektanzahl - vorher) +
                                                      " statt " + std::to_string(f.neu) + " Objekte an");
    if (f.neu == 1 && core::Objektanzahl == vorher + 1) {
      double x1, y1, x2, y2, x3, y3;
      core::holebitmaplage(core::Objektanzahl, x1, y1, x2, y2, x3, y3);
      const double z = global::Zoomfaktor, tol = 1e-6 * std::max(1.0, std::fabs(global::Blattx) + 40 * z);
      pruefen(std::fabs(x1 - global::Blattx) < tol && std::fabs(y1 - global::Blatty) < tol,
              "das gescannte Bild liegt nicht an der Blattecke");
      pruefen(std::fabs(x2 - x1 - 40 * z) < tol && std::fabs(y3 - y1 - 30 * z) < tol,
              "das gescannte Bild hat nicht die Größe seiner Bildpunkte bei diesem Zoom");
    }
  }
  d = bisher;
}

// A long repaint into the back buffer shows the drawing growing in stages.
void zeichenpuffer(app::Hauptfenster& fenster) {
  struct Malzaehler : QObject {
    int malen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      malen += e->type() == QEvent::Paint;
      return false;
    }
  } zaehler;
  pruefen(app::Fenster && app::Fenster->bereich.schnellerrefresh == 1, "die Zeichenfläche zeichnet nicht über den Puffer");
  menue(fenster, "GesamtesBlatt1");
  // the sheet's repaint is done before the lines come
  (void)bald(test::ruhig);
  // many short lines over the sheet, all in sight
  const double bx = global::Blattx, by = global::Blatty, bb = global::Blattbreite, bh = global::Blatthoehe;
  for (int k = 0; k < 400; ++k) {
    const double x = bx + bb * (0.1 + 0.8 * (k % 20) / 20.0), y = by + bh * (0.1 + 0.8 * (k / 20) / 20.0);
    linie(x, y, x + bb * 0.02, y + bh * 0.02, 1, 0x000080);
  }
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  if (!flaeche) return;
  flaeche->installEventFilter(&zaehler);
  menue(fenster, "GesamtesBlatt1");
  (void)bald([&] { return zaehler.malen >= 4; });
  flaeche->removeEventFilter(&zaehler);
  pruefen(zaehler.malen >= 4, "der Bildaufbau zeigt sich nicht schrittweise: " + std::to_string(zaehler.malen) +
                                  " Mal gezeigt");
}

// The move bar used again and again on the marked objects, as users go
// about it: opened by its button (also while it is open, or while the
// rotate bar is), its fields typed into as a user types (the German decimal
// comma, X before Y and Y before X), an input cancelled, run by Return or by
// its button. Each time both fields take input and the objects move by what
// was typed, in X and in Y.
void verschiebenzweimal(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  menue(fenster, "Alles1");
  if (global::Markierungaktiv == 1) klick(fenster, "Toolbutton144");
  const double bx = global::Blattx + 50, by = global::Blatty + 50;
  linie(bx, by, bx + 30, by, 1, 0);
  menue(fenster, "Alles1");
  // the start of the line that is in the drawing now
  auto anfang = [] {
    for (int32_t k = core::Objektanzahl; k >= 1; --k)
      if (core::imzeichnungsstand(k) && core::Objektart[k] == core::artLinie) {
        double ax, ay, ex, ey;
        core::holelinie(k, ax, ay, ex, ey);
        return std::pair{ax, ay};
      }
    return std::pair{0.0, 0.0};
  };
  auto anfangx = [&] { return anfang().first; };
  auto* x = fenster.findChild<QDoubleSpinBox*>("FSpinEdit12");
  auto* y = fenster.findChild<QDoubleSpinBox*>("FSpinEdit13");
  pruefen(x && y, "keine Felder zum Verschieben");
  if (!x || !y) return;
  std::string wo;
  auto oeffnen = [&](const char* knopf) {
    klick(fenster, knopf);
    pruefen(bald([&] { return x->isVisible() && y->isVisible(); }), wo + ": keine Felder zum Verschieben");
  };
  auto tippen = [&](QDoubleSpinBox* feld, const char* text) {
    QLineEdit* zeile = feld->findChild<QLineEdit*>();
    const std::string name = feld == x ? "X" : "Y";
    pruefen(feld->isVisible() && feld->isEnabled() && !zeile->isReadOnly(), wo + ": das Feld " + name + " ist gesperrt");
    QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeile, text);
    abarbeiten();
    pruefen(zeile->text().startsWith(QString::fromUtf8(text)),
            wo + ": das Feld " + name + " nimmt \"" + text + "\" nicht an (zeigt \"" + zeile->text().toStdString() + "\")");
  };
  auto taste = [&](Qt::Key k) {
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &fenster;
    QTest::keyClick(ziel, k);
    abarbeiten();
  };
  const struct {
    const char* name;
    std::function<void()> schritte;
  } ablaeufe[] = {
      {"X, Y, Return", [&] { oeffnen("Toolbutton36"), tippen(x, "1,5"), tippen(y, "2"), taste(Qt::Key_Return); }},
      {"X, Y, Knopf", [&] { oeffnen("Toolbutton36"), tippen(x, "1,5"), tippen(y, "2"), klick(fenster, "SpeedButton25"); }},
      {"Y, X, Return", [&] { oeffnen("Toolbutton36"), tippen(y, "2"), tippen(x, "1,5"), taste(Qt::Key_Return); }},
      {"Y, Abbrechen, dann X, Y, Return",
       [&] {
         oeffnen("Toolbutton36"), tippen(y, "9"), klick(fenster, "SpeedButton26");
         oeffnen("Toolbutton36"), tippen(x, "1,5"), tippen(y, "2"), taste(Qt::Key_Return);
       }},
      {"zweimal geöffnet, X, Y, Knopf",
       [&] {
         oeffnen("Toolbutton36"), tippen(x, "4"), oeffnen("Toolbutton36");
         tippen(x, "1,5"), tippen(y, "2"), klick(fenster, "SpeedButton25");
       }},
      {"aus \"Drehen\" (Menü), X, Y, Return",
       [&] {
         menue(fenster, "Drehen1");
         oeffnen("Toolbutton36"), tippen(x, "1,5"), tippen(y, "2"), taste(Qt::Key_Return);
       }},
  };
  std::pair<double, double> erster{0, 0};
  for (const auto& a : ablaeufe) {
    wo = std::string("Verschieben (") + a.name + ")";
    const auto vorher = anfang();
    a.schritte();
    const auto nachher = anfang();
    const std::pair<double, double> weg{nachher.first - vorher.first, nachher.second - vorher.second};
    pruefen(!x->isVisible(), wo + ": die Leiste bleibt offen");
    if (erster.first == 0) erster = weg;
    // 1,5 in X and 2 in Y: the same way each time, Y by 2/1,5 of X
    pruefen(weg.first != 0 && std::abs(std::abs(weg.second) - std::abs(weg.first) * 2 / 1.5) < 1e-6 * std::abs(weg.first),
            wo + ": verschoben um " + std::to_string(weg.first) + " / " + std::to_string(weg.second) +
                " statt 1,5 / 2");
    pruefen(std::abs(weg.first - erster.first) < 1e-9 * (1 + std::abs(erster.first)) &&
                std::abs(weg.second - erster.second) < 1e-9 * (1 + std::abs(erster.second)),
            wo + ": anders verschoben als beim ersten Mal");
  }
  // "Spiegeln": on opening and on running it before an axis is chosen the bar
  // stays and the status line says what to click; with the axis through the
  // middle (a click on the picker's vertical bar) the line turns end for end
  klick(fenster, "Toolbutton146");
  pruefen(render::statusanzeige.find("Spiegelachse") != std::string::npos,
          "\"Spiegeln\" sagt beim Öffnen nicht, was zu klicken ist: \"" + render::statusanzeige + "\"");
  klick(fenster, "SpeedButton29");
  pruefen(zusehen(fenster, "SpeedButton29"), "\"Spiegeln\" ohne Achse schließt die Leiste ohne ein Wort");
  pruefen(render::statusanzeige.find("Spiegelachse") != std::string::npos,
          "\"Spiegeln\" ohne Achse sagt nicht, was zu klicken ist: \"" + render::statusanzeige + "\"");
  if (QWidget* achse = fenster.findChild<QWidget*>("Image17")) {
    const double vorher = anfangx();
    QTest::mouseClick(achse, Qt::LeftButton, Qt::NoModifier, QPoint(14, 10));
    abarbeiten();
    klick(fenster, "SpeedButton29");
    pruefen(!zusehen(fenster, "SpeedButton29"), "\"Spiegeln\" mit Achse schließt die Leiste nicht");
    pruefen(std::abs(anfangx() - vorher) > 1e-6, "\"Spiegeln\" um die Mittelachse ändert die Linie nicht");
  } else {
    pruefen(false, "keine Achsenwahl \"Spiegelachse festlegen\"");
  }
  (void)flaeche;
}

// ---- a steady layout -------------------------------------------------------------

// Where a widget stands in the window and how large it is.
QRect ortimfenster(app::Hauptfenster& fenster, QWidget* w) { return QRect(w->mapTo(&fenster, QPoint(0, 0)), w->size()); }

// The places of the visible tool buttons of a bar.
std::map<std::string, QRect> knopforte(app::Hauptfenster& fenster, const char* leiste) {
  std::map<std::string, QRect> orte;
  for (const app::Leistenelement& e : app::leistenelemente())
    // (the guide-line colour swatch opens the colour dialog; it is no tool)
    if (e.art == app::Leistenart::Knopf && std::string(e.leiste) == leiste && std::string(e.name) != "hlfarbenpanel")
      if (auto* k = fenster.findChild<QToolButton*>(e.name); k && k->isVisible())
        orte[e.name] = ortimfenster(fenster, k);
  return orte;
}

// The option controls of a bar that show now.
std::set<std::string> sichtbareoptionen(app::Hauptfenster& fenster, const char* leiste) {
  std::set<std::string> namen;
  if (auto* bar = fenster.findChild<QToolBar*>(leiste))
    for (QWidget* w : bar->findChildren<QWidget*>())
      if ((qobject_cast<QComboBox*>(w) || qobject_cast<QDoubleSpinBox*>(w)) && w->isVisible() &&
          !w->objectName().isEmpty())
        namen.insert(w->objectName().toStdString());
  return namen;
}

// Picking a tool moves no button under the mouse and takes no room from the
// drawing area: neither the definition lists and fields that show with one
// tool only nor the move, rotate, scale and mirror bars of the pointer tool.
void festeslayout(app::Hauptfenster& fenster, QWidget* flaeche) {
  const QRect flaechevorher = [&] {
    klick(fenster, "Toolbutton158");
    klick(fenster, "Toolbutton9");
    return ortimfenster(fenster, flaeche);
  }();
  const struct {
    const char* gruppe;
    const char* leiste;
  } gruppen[] = {{"Toolbutton161", "ToolBar3_Linien"},  {"Toolbutton163", "ToolBar7_flaechen"},
                 {"Toolbutton160", "Hilfslinienpanel"}, {"Toolbutton165", "ToolBar_konstruktion"},
                 {"Toolbutton166", "ToolBar9_werkzeug"}, {"Toolbutton167", "ToolBar10_messen"}};
  int optionswechsel = 0;
  for (const auto& g : gruppen) {
    klick(fenster, g.gruppe);
    const QRect flaechemitgruppe = ortimfenster(fenster, flaeche);
    pruefen(flaechemitgruppe == flaechevorher,
            std::string(g.gruppe) + ": die Werkzeugleiste nimmt der Zeichenfläche Platz");
    const std::map<std::string, QRect> anfang = knopforte(fenster, g.leiste);
    pruefen(anfang.size() > 3, std::string("zu wenige Knöpfe auf ") + g.leiste);
    for (const auto& [name, ort] : anfang) {
      const std::map<std::string, QRect> vorher = knopforte(fenster, g.leiste);
      const std::set<std::string> optionenvorher = sichtbareoptionen(fenster, g.leiste);
      klick(fenster, name.c_str());
      optionswechsel += sichtbareoptionen(fenster, g.leiste) != optionenvorher;
      const std::map<std::string, QRect> nachher = knopforte(fenster, g.leiste);
      for (const auto& [k, r] : vorher) {
        const auto it = nachher.find(k);
        if (it != nachher.end() && it->second != r)
          pruefen(false, name + " verschiebt den Knopf " + k + " um " + std::to_string(it->second.x() - r.x()) +
                             " Punkte");
      }
      pruefen(ortimfenster(fenster, flaeche) == flaechevorher, name + ": die Zeichenfläche ändert ihre Lage");
    }
  }
  pruefen(optionswechsel > 5, "kaum ein Werkzeug zeigt eigene Optionen: " + std::to_string(optionswechsel));

  // the transforms of the pointer tool, each opened and cancelled
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double bx = global::Blattx + 40, by = global::Blatty + 40;
  linie(bx, by, bx + 20, by + 10, 1, 0);
  menue(fenster, "Alles1");
  const struct {
    const char* knopf;
    const char* feld;  // a control of its bar
    const char* abbrechen;
  } transforme[] = {{"Toolbutton36", "FSpinEdit12", "SpeedButton26"},
                    {"Toolbutton77", "FSpinEdit11", "SpeedButton24"},
                    {"Toolbutton72", "FSpinEdit14", "SpeedButton28"},
                    {"Toolbutton146", "SpeedButton29", "SpeedButton30"}};
  const std::map<std::string, QRect> zeiger = knopforte(fenster, "Zeiger");
  for (const auto& t : transforme) {
    for (bool offen : {true, false}) {
      klick(fenster, offen ? t.knopf : t.abbrechen);
      const std::string wo = std::string(t.knopf) + (offen ? " geöffnet" : " abgebrochen");
      pruefen(bald([&] { return zusehen(fenster, t.feld) == offen; }),
              wo + ": die Leiste " + (offen ? "erscheint nicht" : "bleibt"));
      pruefen(ortimfenster(fenster, flaeche) == flaechevorher, wo + ": die Zeichenfläche ändert ihre Lage");
      for (const auto& [k, r] : knopforte(fenster, "Zeiger"))
        if (zeiger.count(k) && zeiger.at(k) != r) pruefen(false, wo + ": der Knopf " + k + " verschiebt sich");
    }
  }
  menue(fenster, "Alles1");
  if (global::Markierungaktiv == 1) klick(fenster, "Toolbutton144");
}

// ---- the keyboard after a dialog ---------------------------------------------

// A key as the window system delivers it: to the field with the keyboard
// focus, or to the active window when no field has it. True when the arrow
// key scrolled the drawing area's view.
bool pfeiltasterollt() {
  QWidget* ziel = QApplication::focusWidget();
  if (!ziel) ziel = QApplication::activeWindow();
  if (!ziel) return false;
  const double x = global::Bildursprungx, y = global::Bildursprungy;
  QTest::keyClick(ziel, Qt::Key_Right);
  abarbeiten();
  if (global::Bildursprungx != x || global::Bildursprungy != y) return true;
  QTest::keyClick(ziel, Qt::Key_Left);  // the view may stand at its right end
  abarbeiten();
  return global::Bildursprungx != x || global::Bildursprungy != y;
}

// What a file dialog showed when it opened: its folder and the name it proposed.
struct Dateidialogbefund {
  QString ordner, vorschlag;
  bool ordnerda = false;
};

// Answers a file dialog as a user does: the file type of the file chosen in
// the list of types, the whole path typed into the name field, "Öffnen".
std::function<void(QWidget*)> dateiimdialog(const QString& datei, Dateidialogbefund* befund = nullptr) {
  return [datei, befund](QWidget* w) {
    auto* dialog = static_cast<QFileDialog*>(w);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (befund) {
      befund->ordner = dialog->directory().absolutePath();
      befund->ordnerda = dialog->directory().exists();
      befund->vorschlag = name ? name->text() : QString();
    }
    auto* knoepfe = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* oeffnen = knoepfe ? knoepfe->button(QDialogButtonBox::Open) : nullptr;
    pruefen(name && oeffnen, "der Dateidialog hat kein Namensfeld oder keinen Knopf \"Öffnen\"");
    if (!name || !oeffnen) return;
    const QString maske = "*." + QFileInfo(datei).suffix().toLower();
    for (const QString& typ : dialog->nameFilters())
      if (typ.toLower().contains(maske)) {
        if (auto* typen = dialog->findChild<QComboBox*>("fileTypeCombo")) typen->setCurrentIndex(typen->findText(typ));
        dialog->selectNameFilter(typ);
        break;
      }
    name->setFocus();
    name->selectAll();
    test::tippen(name, datei);
    // the dialog reads the folder in the background and then lets "Öffnen" be clicked
    pruefen(bald([oeffnen] { return oeffnen->isEnabled(); }), "der Dateidialog sperrt \"Öffnen\" für " + datei.toStdString());
    oeffnen->click();
  };
}

// After an import through its file dialog and after a modal dialog of the
// menu, the drawing area has the keyboard again: an arrow key scrolls the
// view without a click into it. Before each, the caret stood in the drawing
// area (a click there) or in a number field of the bars (typed into).
void tastaturnachdialog(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  const QString ordner = eigenerordner("tastatur");
  QDir().mkpath(ordner);
  const QString svg = ordner + "/bild.svg";
  {
    QFile d(svg);
    if (d.open(QIODevice::WriteOnly))
      d.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\" viewBox=\"0 0 10 10\">"
              "<rect x=\"1\" y=\"1\" width=\"8\" height=\"8\" fill=\"#00ff00\"/></svg>");
  }
  auto dateidialog = [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; };
  const struct {
    const char* name;
    std::function<bool(QWidget*)> erwartet;
    std::function<void(QWidget*)> antwort;
    std::function<void()> oeffnen;
  } dialoge[] = {
      {"SVG-Import mit Dateidialog", dateidialog, dateiimdialog(svg),
       [&] {
         if (QAction* a = fenster.aktion("SVG1")) a->trigger();
       }},
      {"Dialog \"Raster...\" abgebrochen", [](QWidget* w) { return !qobject_cast<QMessageBox*>(w); },
       [](QWidget* w) {
         for (QAbstractButton* k : w->findChildren<QAbstractButton*>())
           if (k->text().remove('&') == "Abbrechen") {
             k->click();
             return;
           }
         w->close();
       },
       [&] { menue(fenster, "Raster2"); }},
  };
  const struct {
    const char* name;
    std::function<void()> setzen;
  } vorher[] = {
      {"nach einem Klick in die Zeichenfläche",
       [&] { flaechenklick(flaeche, QPoint(flaeche->width() / 2, flaeche->height() / 2)); }},
      {"nach einer Eingabe in das Feld der Ecken",
       [&] {
         klick(fenster, "Toolbutton161");
         klick(fenster, "ToolButton48");  // "Vieleck mit n Ecken"
         auto* feld = fenster.findChild<QDoubleSpinBox*>("FSpinEdit16");
         pruefen(feld && feld->isVisible(), "kein Feld der Ecken beim Vieleck");
         if (!feld) return;
         QLineEdit* zeile = feld->findChild<QLineEdit*>();
         QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
         QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(zeile, "7");
         abarbeiten();
       }},
  };
  menue(fenster, "GesamtesBlatt1");
  for (const auto& v : vorher) {
    for (const auto& d : dialoge) {
      const std::string wo = std::string(d.name) + " " + v.name;
      klick(fenster, "Toolbutton158");
      klick(fenster, "Toolbutton9");
      v.setzen();
      waechter.aussetzen(true);
      {
        test::Modalantwort antwort(wo, d.erwartet, d.antwort, &fehler);
        d.oeffnen();
        abarbeiten();
      }
      waechter.aussetzen(false);
      pruefen(!QApplication::activeModalWidget(), wo + ": der Dialog bleibt offen");
      pruefen(pfeiltasterollt(), wo + ": die Pfeiltaste erreicht die Zeichenfläche nicht");
    }
  }
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  QDir(ordner).removeRecursively();
}

// Two pictures one after the other through "SVG...", "HPGL-Plotdatei..."
// and "Bild > Importieren..." with their file dialogs, each from a folder of
// its own, the first folder still there or already removed when the second
// import starts: each import places its picture, its dialog starting in a
// folder there is and proposing no file that is gone.
void zweibildimporte(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  const QString basis = eigenerordner("zweibilder");
  auto schreiben = [](const QString& datei, const QByteArray& inhalt) {
    QFile d(datei);
    if (d.open(QIODevice::WriteOnly)) d.write(inhalt);
  };
  const struct {
    const char* menue;
    const char* endung;
    std::function<void(const QString&)> anlegen;
  } importe[] = {
      {"SVG1", ".svg",
       [&](const QString& datei) {
         schreiben(datei, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20mm\" height=\"10mm\" "
                          "viewBox=\"0 0 20 10\"><rect x=\"1\" y=\"1\" width=\"18\" height=\"8\" fill=\"#0000ff\"/></svg>");
       }},
      {"HPGLPlotdatei1", ".plt", [&](const QString& datei) { schreiben(datei, "IN;SP1;PU0,0;PD2000,0,2000,1000,0,0;PU;"); }},
      {"Bitmap2", ".bmp",
       [](const QString& datei) {
         QImage bild(40, 20, QImage::Format_RGB32);
         bild.fill(Qt::blue);
         bild.save(datei, "BMP");
       }},
  };
  const struct {
    const char* name;
    bool ersterweg;
  } faelle[] = {{"der erste Ordner besteht noch", false}, {"der erste Ordner ist entfernt", true}};
  for (const auto& import : importe) {
    for (const auto& fall : faelle) {
      QDir(basis).removeRecursively();
      for (int k = 1; k <= 2; ++k) {
        const QString ordner = basis + "/ordner" + QString::number(k);
        QDir().mkpath(ordner);
        const QString datei = ordner + "/bild" + QString::number(k) + import.endung;
        import.anlegen(datei);
        const std::string wo = std::string(import.menue) + ", " + fall.name + ", Import " + std::to_string(k);
        const int vorher = lebendebilder();
        Dateidialogbefund befund;
        waechter.aussetzen(true);
        {
          test::Modalantwort antwort(
              wo, [](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; }, dateiimdialog(datei, &befund),
              &fehler);
          QAction* a = fenster.aktion(import.menue);
          pruefen(a && a->isEnabled(), wo + ": der Menüeintrag ist gesperrt");
          if (a) a->trigger();
          abarbeiten();
        }
        waechter.aussetzen(false);
        pruefen(lebendebilder() == vorher + 1,
                wo + ": kein Bild eingefügt (Statuszeile \"" + render::statusanzeige + "\")");
        pruefen(befund.ordnerda, wo + ": der Dateidialog beginnt in einem Ordner, den es nicht gibt: " +
                                     befund.ordner.toStdString());
        pruefen(befund.vorschlag.isEmpty() || QFileInfo::exists(QDir(befund.ordner).filePath(befund.vorschlag)),
                wo + ": der Dateidialog schlägt eine Datei vor, die es nicht gibt: " + befund.vorschlag.toStdString());
        if (k == 1 && fall.ersterweg) QDir(ordner).removeRecursively();
      }
    }
  }
  QDir(basis).removeRecursively();
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
}

// The pixels in which two pictures of the drawing area differ (as
// QImage::pixel reads them), or -1 for pictures of different sizes. The rows
// are compared as 32-bit words, equal rows at once: the test is built without
// optimisation, and the pictures are millions of pixels at scale 2.
int64_t anderepunkte(const QImage& bild1, const QImage& bild2) {
  if (bild1.size() != bild2.size()) return -1;
  // a picture without alpha reads as opaque, whatever its unused byte holds
  const bool deckend = bild1.format() == QImage::Format_RGB32 && bild2.format() == QImage::Format_RGB32;
  const QImage a = deckend ? bild1 : bild1.convertToFormat(QImage::Format_ARGB32);
  const QImage b = deckend ? bild2 : bild2.convertToFormat(QImage::Format_ARGB32);
  const uint32_t maske = deckend ? 0xFF000000u : 0u;
  const size_t zeilenbytes = size_t(a.width()) * 4;
  int64_t anders = 0;
  for (int y = 0; y < a.height(); ++y) {
    const uint32_t* pa = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
    const uint32_t* pb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
    if (std::memcmp(pa, pb, zeilenbytes) == 0) continue;
    for (int x = 0, w = a.width(); x < w; ++x) anders += (pa[x] | maske) != (pb[x] | maske);
  }
  return anders;
}

// The whole drawing area is drawn through the back buffer: after the start
// (which fits the buffer to the area before the window takes its size of the
// last run) and after the window grew, the picture equals one drawn straight
// onto the screen, at the sheet and at each of the shared views.
void ganzeflaeche(app::Hauptfenster& fenster, QWidget* flaeche) {
  app::TFenster& f = *app::Fenster;
  auto vergleichen = [&](const std::string& wo) {
    f.Figurzeichnen();
    abarbeiten();
    const QImage gepuffert = flaeche->grab().toImage();
    const QImage direkt = test::direktesbild(flaeche);
    const int64_t anders = anderepunkte(gepuffert, direkt);
    pruefen(anders == 0, wo + ": die Zeichenfläche ist nicht ganz gezeichnet (" + std::to_string(anders) +
                             " Punkte anders als direkt gezeichnet)");
  };
  auto ansichten = [&](const std::string& wann) {
    menue(fenster, "GesamtesBlatt1");
    vergleichen(wann + ", ganzes Blatt");
    for (const test::Testansicht& a : test::Testansichten) {
      test::Ansichtsetzen sicht(a);
      app::scrollbalkenabgleichen(f.zoom);
      global::Bildursprungx = a.ursprungx;
      global::Bildursprungy = a.ursprungy;
      vergleichen(wann + ", " + a.name);
    }
    app::scrollbalkenabgleichen(f.zoom);
  };
  ansichten("nach dem Start");
  const QSize vorher = fenster.size();
  const int breite = flaeche->width();
  fenster.resize(vorher + QSize(300, 200));
  pruefen(bald([&] { return flaeche->width() > breite && f.ClientWidth() == flaeche->width(); }),
          "die Zeichenfläche wächst nicht mit dem Fenster");
  ansichten("nach dem Vergrößern des Fensters");
  fenster.resize(vorher);
  (void)bald([&] { return flaeche->width() == breite; });
  menue(fenster, "GesamtesBlatt1");
}

// ---- every change repaints ---------------------------------------------------

// The drawing area's picture, the events of the change handled, against a
// fresh redraw: the pixels that differ.
int vomneubildabweichend(QWidget* flaeche) {
  // the blink of the picked line ended, its last draw shown
  (void)bald([] { return app::Fenster && !app::Fenster->Timer5.Enabled() && !app::Fenster->repainttimer.Enabled(); });
  const QImage jetzt = flaeche->grab().toImage();
  app::Fenster->Figurzeichnen();
  abarbeiten();
  const QImage frisch = flaeche->grab().toImage();
  return int(anderepunkte(jetzt, frisch));
}


// "Trimmen" and "Abrunden" through their buttons and clicks into the drawing
// area, at each of the shared views, and the pictures the SVG, plot-file
// and CGM imports place: the drawing area shows the change at once, as a
// fresh redraw does.
void aenderungenzeigen(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  app::TFenster& f = *app::Fenster;
  // the mark of the last click is an overlay that each repaint toggles
  const uint8_t klickpunkt = global::Klickpunktanzeige;
  global::Klickpunktanzeige = 0;
  // the fillet's arc in red over black lines: where the two overlap, the
  // order they are drawn in shows
  const int32_t zeichenfarbe = global::Zeichenfarbe;
  global::Zeichenfarbe = 0x0000FF;
  klick(fenster, "Toolbutton166");  // "Werkzeugfunktionen"
  const double b = flaeche->width(), h = flaeche->height();
  for (const test::Testansicht& a : test::Testansichten) {
    test::Ansichtsetzen sicht(a);
    app::scrollbalkenabgleichen(f.zoom);
    global::Bildursprungx = a.ursprungx;  // as the table says, whatever the scroll bars allow
    global::Bildursprungy = a.ursprungy;
    // a horizontal line crossed by a vertical one, for each tool a pair of its own
    const struct {
      const char* knopf;
      const char* name;
      double y;
    } werkzeuge[] = {{"ToolButton88", "Trimmen", 0.3}, {"ToolButton96", "Abrunden", 0.7}};
    for (const auto& w : werkzeuge) {
      linie(a.weltx(b * 0.2), a.welty(h * w.y), a.weltx(b * 0.6), a.welty(h * w.y), 1, 0);
      linie(a.weltx(b * 0.5), a.welty(h * (w.y - 0.15)), a.weltx(b * 0.5), a.welty(h * (w.y + 0.15)), 1, 0);
      f.Figurzeichnen();
      abarbeiten();
      klick(fenster, w.knopf);
      // the fillet's radius: 20 pixels in the display unit at the layer's scale
      f.el("FSpinEdit9").Text = std::to_string(20 * a.zoom * a.massstab * a.faktor);
      const auto schritt = core::Undoschritt;
      flaechenklick(flaeche, QPoint(int(b * 0.3), int(h * w.y)));
      flaechenklick(flaeche, QPoint(int(b * 0.5), int(h * (w.y - 0.1))));
      const std::string wo = std::string(w.name) + " bei " + a.name;
      pruefen(core::Undoschritt != schritt,
              wo + ": die Zeichnung bleibt, wie sie war");
      const int anders = vomneubildabweichend(flaeche);
      pruefen(anders == 0, wo + ": die Zeichenfläche zeigt die Änderung nicht (" + std::to_string(anders) +
                               " Punkte anders als neu gezeichnet)");
    }
  }
  // the repaint of the last change done
  (void)vomneubildabweichend(flaeche);
  global::Zeichenfarbe = zeichenfarbe;
  f.pfeilaktiv();
  app::scrollbalkenabgleichen(f.zoom);

  // pictures of the SVG, plot-file, CGM and PDF imports, placed at the
  // sheet's corner, at each of the shared views; a PDF page chosen in its
  // dialog with "Weiter"
  const QString ordner = eigenerordner("import");
  QDir().mkpath(ordner);
  const struct {
    const char* menue;
    const char* datei;
    std::string inhalt;
    const char* seitenwahl = nullptr;  // the modal window that picks the page
  } importe[] = {
      {"SVG1", "bild.svg",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"60mm\" viewBox=\"0 0 100 60\">"
       "<rect x=\"10\" y=\"10\" width=\"80\" height=\"40\" fill=\"#ff0000\" stroke=\"#000000\"/></svg>"},
      {"HPGLPlotdatei1", "plan.plt", "IN;SP1;PU0,0;PD4000,0,4000,2400,0,2400,0,0;PU;PD4000,2400;PU;"},
      {"DXFDWGalsBild1", "plan.cgm",
       "BEGMF 'plan'; MFVERSION 1; BEGPIC 'p'; VDCEXT (0,0) (1000,600); BEGPICBODY;"
       " LINE (100,100) (900,100) (900,500) (100,500) (100,100); LINE (100,100) (900,500); ENDPIC; ENDMF;"},
      {"Bitmap2", "seite.pdf", kv::test::pdfeineseite("1 0 0 rg 20 20 100 40 re f 0 0 1 RG 4 w 10 10 m 134 62 l S"), "pdfimport"},
  };
  for (const auto& i : importe) {
    QFile d(ordner + "/" + i.datei);
    if (d.open(QIODevice::WriteOnly)) d.write(i.inhalt.data(), qint64(i.inhalt.size()));
  }
  for (const test::Testansicht& a : test::Testansichten) {
    test::Ansichtsetzen sicht(a);
    app::scrollbalkenabgleichen(f.zoom);
    // the sheet's corner, where the pictures go, a fifth into the area
    global::Bildursprungx = int32_t(std::floor(global::Blattx - 0.2 * b * a.zoom));
    global::Bildursprungy = int32_t(std::floor(global::Blatty - 0.2 * h * a.zoom));
    f.Figurzeichnen();
    abarbeiten();
    for (const auto& i : importe) {
      const QString datei = ordner + "/" + i.datei;
      const std::string wo = std::string(i.menue) + " mit " + i.datei + " bei " + a.name;
      const int vorher = lebendebilder();
      commands::importdateiwahl = [datei](platform::FileDialog& dialog) {
        dialog.FileName = datei.toStdString();
        return true;
      };
      QAction* aktion = fenster.aktion(i.menue);
      pruefen(aktion && aktion->isEnabled(), wo + ": der Menüeintrag ist gesperrt");
      waechter.aussetzen(i.seitenwahl != nullptr);
      {
        std::optional<test::Modalantwort> seite;
        if (i.seitenwahl)
          seite.emplace(
              wo, [&i](QWidget* w) { return w->objectName() == i.seitenwahl; },
              [](QWidget* w) {
                for (QPushButton* k : w->findChildren<QPushButton*>())
                  if (k->text() == "Weiter") k->click();
              },
              &fehler);
        if (aktion) aktion->trigger();  // also the entries the menu keeps hidden
        abarbeiten();
      }
      waechter.aussetzen(false);
      commands::importdateiwahl = nullptr;
      pruefen(bald([&] { return lebendebilder() > vorher; }),
              wo + ": kein Bild eingefügt (Statuszeile \"" + render::statusanzeige + "\")");
      const int anders = vomneubildabweichend(flaeche);
      pruefen(anders == 0, wo + ": die Zeichenfläche zeigt das Bild nicht (" + std::to_string(anders) +
                               " Punkte anders als neu gezeichnet)");
    }
  }
  f.pfeilaktiv();
  app::scrollbalkenabgleichen(f.zoom);
  QDir(ordner).removeRecursively();
  global::Klickpunktanzeige = klickpunkt;
}

// ---- zoom in and out again --------------------------------------------------

// On a drawing of 100,000 objects far from the world origin, from the view
// "Alles zeigen" gives and from each shared view moved onto the drawing:
// zooming in and out again by the menu keys (Strg++, Strg+-), by the number
// pad (+, -) and by the wheel keeps the point zooming in kept, the middle of
// the area or the point under the mouse, and the drawing in sight.
void zoomzurueck(app::Hauptfenster& fenster, QWidget* flaeche) {
  app::TFenster& f = *app::Fenster;
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double gx = global::Zeichnungsbreite * 0.7, gy = global::Zeichnungshoehe * 0.6;
  {
    // drawn at zoom 1 from the origin, where pixels are world units
    test::Ansichtsetzen welt({"", 1, 0, 0, 1, global::Masseinheit, global::Einheitenfaktor, "mm"});
    core::undoschrittanlegen();
    for (int32_t k = 0; k < 100000; ++k) {
      const double x = gx + (k * 37) % 6000, y = gy + (k * 53) % 4000;
      core::linieanlegen(0, 0, x, y, x + 8, y + 3, 0);
    }
  }
  using Punkt = std::pair<double, double>;
  auto weltpunkt = [](QPoint p) {
    return Punkt{p.x() * global::Zoomfaktor + global::Bildursprungx, p.y() * global::Zoomfaktor + global::Bildursprungy};
  };
  auto text = [](Punkt p) { return "(" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")"; };
  // within two pixels, or two units where the origin (whole units) is finer
  auto nahe = [](Punkt a, Punkt b) {
    const double t = std::max(2 * global::Zoomfaktor, 2.0);
    return std::abs(a.first - b.first) <= t && std::abs(a.second - b.second) <= t;
  };
  auto taste = [&](int k, Qt::KeyboardModifiers m) {
    QWidget* ziel = QApplication::focusWidget() ? QApplication::focusWidget() : &fenster;
    QTest::keyClick(ziel, Qt::Key(k), m);
    abarbeiten();
  };
  // as the window system delivers it: to the window, at the pointer
  auto rad = [&](int schritt) {
    QWindow* handle = fenster.windowHandle();
    const QPoint ort = QCursor::pos();
    QWheelEvent e(fenster.mapFromGlobal(ort), ort, QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(handle, &e);
    abarbeiten();
    QTest::qWait(300);  // the wheel takes notches that follow closely as one
    abarbeiten();
  };
  const QPoint mitte(flaeche->width() / 2, flaeche->height() / 2);
  std::vector<std::pair<std::string, std::function<void()>>> ansichten = {
      {"nach \"Alles zeigen\"", [&] { menue(fenster, "Alleszeigen2"); }}};
  for (const test::Testansicht& a : test::Testansichten)
    ansichten.emplace_back(std::string(a.name) + " auf der Zeichnung", [&f, &a, gx, gy] {
      global::Zoomfaktor = a.zoom;
      global::Bildursprungx = int32_t(gx) + a.ursprungx;
      global::Bildursprungy = int32_t(gy) + a.ursprungy;
      app::scrollbalkenabgleichen(f.zoom);
      f.Figurzeichnen();
    });
  const struct {
    const char* name;
    int hinein, heraus;
    Qt::KeyboardModifiers art;
  } tastenpaare[] = {{"Strg++ und Strg+-", Qt::Key_Plus, Qt::Key_Minus, Qt::ControlModifier},
                     {"+ und - des Ziffernblocks", Qt::Key_Plus, Qt::Key_Minus, Qt::KeypadModifier}};
  for (const auto& [ansicht, setzen] : ansichten) {
    for (const auto& t : tastenpaare) {
      setzen();
      flaechenklick(flaeche, mitte);
      const std::string wo = std::string(t.name) + " " + ansicht;
      const Punkt vorher = weltpunkt(mitte);
      const double zoom = global::Zoomfaktor;
      taste(t.hinein, t.art);
      pruefen(global::Zoomfaktor < zoom, wo + ": vergrößert nicht");
      taste(t.heraus, t.art);
      pruefen(global::Zoomfaktor > zoom * 0.999, wo + ": verkleinert nicht zurück");
      pruefen(nahe(weltpunkt(mitte), vorher),
              wo + ": die Mitte liegt bei " + text(weltpunkt(mitte)) + " statt " + text(vorher));
    }
    setzen();
    const QPoint p(flaeche->width() / 3, flaeche->height() / 3);
    flaechenklick(flaeche, p);
    QCursor::setPos(flaeche->mapToGlobal(p));
    const std::string wo = "das Mausrad " + ansicht;
    const Punkt unter = weltpunkt(p);
    const double zoom = global::Zoomfaktor;
    rad(120);
    pruefen(global::Zoomfaktor < zoom, wo + ": vergrößert nicht");
    rad(-120);
    pruefen(global::Zoomfaktor > zoom * 0.999, wo + ": verkleinert nicht zurück");
    const Punkt gehalten = weltpunkt(flaeche->mapFromGlobal(QCursor::pos()));
    pruefen(nahe(gehalten, unter), wo + ": der Punkt unter der Maus liegt bei " + text(gehalten) + " statt " + text(unter));
  }
}

// Closing the layer manager by its window unchecks "&Ebenenmanager...".
void ebenenmanagerschliessen(app::Hauptfenster& fenster) {
  menue(fenster, "Ebenenmanager1");
  QAction* eintrag = fenster.aktion("Ebenenmanager1");
  pruefen(eintrag && eintrag->isChecked(), "\"&Ebenenmanager...\" ist beim offenen Manager nicht abgehakt");
  QWidget* manager = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &fenster && w->isVisible() && w->windowTitle() == "Ebenenmanager") manager = w;
  pruefen(manager != nullptr, "der Ebenenmanager erscheint nicht");
  if (!manager) return;
  manager->close();
  pruefen(eintrag && bald([&] { return !eintrag->isChecked(); }), "\"&Ebenenmanager...\" bleibt nach dem Schließen abgehakt");
  pruefen(!app::Ebenenmanagerfenster.Visible, "der geschlossene Manager gilt als offen");
}

// Answers the file dialogs with one file.
struct Dateiantwort : platform::DialogHandler {
  std::string datei;
  bool fileDialog(platform::FileDialog& d) override {
    d.FileName = datei;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// "Makro ausführen..." with a macro file: a dialog the run leaves behind goes
// at its end (the drawing area follows the mouse again), and a paint section
// left open does not carry into the next run.
void makrodatei(app::Hauptfenster& fenster) {
  const std::string ordner = eigenerordner("makros").toStdString();
  QDir().mkpath(QString::fromStdString(ordner));
  auto schreiben = [&](const char* name, std::vector<std::string> items) {
    const std::string datei = ordner + "/" + name;
    std::string fehler;
    pruefen(macro::makrodateischreiben(datei, items, fehler), "die Makrodatei lässt sich nicht schreiben: " + fehler);
    return datei;
  };
  Dateiantwort antwort;
  platform::DialogHandler* bisher = platform::setDialogHandler(&antwort);
  antwort.datei = schreiben("dialog.mak", {"$@§Titel", "300", "200", "BEGINDIALOG", "#"});
  menue(fenster, "Makroausfhren1");
  pruefen(global::Makrolaeuft == 0, "das Makro läuft noch");
  pruefen(global::Makrodialogaktiv == 0 && !macro::Makrodialog,
          "der Dialog des beendeten Makros bleibt, die Zeichenfläche folgt der Maus nicht mehr");
  antwort.datei = schreiben("malen.mak", {"BEGINPAINT", "#"});
  menue(fenster, "Makroausfhren1");
  pruefen(macro::Malmodus == 1, "BEGINPAINT öffnet keinen Malbereich");
  const int32_t vorher = core::Objektanzahl;
  antwort.datei = schreiben("linie.mak", {"0", "0", "MOVETO", "10", "10", "LINETO", "#"});
  menue(fenster, "Makroausfhren1");
  pruefen(core::Objektanzahl == vorher + 1, "das zweite Makro zeichnet seine Linie nicht");
  pruefen(macro::Malmodus == 0, "der offene Malbereich des vorigen Laufs gilt noch");
  platform::setDialogHandler(bisher);
}

// The editor's run: the editor steps aside while the macro runs and comes
// back to its place; a macro that waits for a click closes the editor (it
// is modal), the click in the drawing area resumes the run through the
// editor's timer, and the line ends at the click.
void makroeditor(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  waechter.aussetzen(true);  // the editor is modal by design
  auto editor = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromUtf8("Makroeditor")) return w;
    return static_cast<QWidget*>(nullptr);
  };
  struct Lauf {
    int links = 0, danach = 0;  // the editor's left edge before the run and when the run returned
    bool offen = false;         // the editor still shown when the run returned
  };
  auto istEditor = [](QWidget* w) { return w->windowTitle() == QString::fromUtf8("Makroeditor"); };
  auto laufen = [&](const char* quelle) {
    Lauf l;
    // answered once the editor is there, however long it takes to open
    test::Modalantwort antwort(
        "\"&Editor...\"", istEditor,
        [&, quelle](QWidget* e) {
          if (auto* neu = e->findChild<QToolButton*>("spbNew")) QTest::mouseClick(neu, Qt::LeftButton);
          abarbeiten();
          auto* text = e->findChild<QPlainTextEdit*>("Quelltext");
          pruefen(text != nullptr, "kein Quelltextfeld im Makroeditor");
          if (text) text->setPlainText(QString::fromUtf8(quelle));
          abarbeiten();
          e->move(60, 40);  // where the user left it
          (void)bald([e] { return e->pos() == QPoint(60, 40); });
          l.links = e->x();
          auto* start = e->findChild<QAbstractButton*>("Button1");
          pruefen(start && start->isEnabled(), "\"Makro ausführen\" ist nicht bedienbar");
          if (start) start->click();
          l.danach = e->x();
          l.offen = e->isVisible();
          if (e->isVisible()) static_cast<QDialog*>(e)->reject();
        },
        &fehler);
    menue(fenster, "Editor1");
    return l;
  };
  // a run to its end: the editor is back at its place
  const int32_t vorher = core::Objektanzahl;
  const Lauf ganz = laufen("0 0 MOVETO 20 20 LINETO");
  pruefen(core::Objektanzahl == vorher + 1, "der Lauf aus dem Editor zeichnet nicht");
  pruefen(ganz.offen && ganz.danach == ganz.links,
          "der Makroeditor steht nach dem Lauf nicht wieder an seinem Platz: " + std::to_string(ganz.danach) +
              " statt " + std::to_string(ganz.links));
  // a run that waits for a click: the editor, stepped aside, closes
  const QPoint p(437, 171);  // free, and within the offscreen screen at 200 %
  const Lauf wartend = laufen("GETCURSOR\n0 0 MOVETO cursorx cursory LINETO");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  pruefen(global::Funktionscode == 39, "das Makro wartet nicht auf einen Klick");
  pruefen(!wartend.offen, "der Makroeditor bleibt offen, während das Makro auf einen Klick wartet");
  pruefen(wartend.danach < wartend.links - 4000, "der Makroeditor tritt während des Laufs nicht zur Seite: " +
                                                      std::to_string(wartend.links) + " -> " +
                                                      std::to_string(wartend.danach));
  const int32_t davor = core::Objektanzahl;
  // the click shows the editor again (modal); it is closed once the run went on
  aktivieren(flaeche);
  {
    test::Modalantwort wieder("der Klick, auf den das Makro wartet", istEditor,
                              [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, &fehler);
    flaechenklick(flaeche, p);
    pruefen(bald([&] { return core::Objektanzahl == davor + 1 && wieder.beantwortet(); }),
            "der Klick setzt das Makro nicht fort");
  }
  if (core::Objektanzahl == davor + 1) {
    double x1, y1, x2, y2;
    core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
    // the click snaps; the macro gets the snapped point, a few pixels from the click
    const double sx = global::Punkt1x * z + ox, sy = global::Punkt1y * z + oy;
    pruefen(std::hypot(global::Punkt1x - p.x(), global::Punkt1y - p.y()) < 25, "der Klick springt weit weg");
    pruefen(std::fabs(x2 - sx) <= 0.01 * z && std::fabs(y2 - sy) <= 0.01 * z,
            "die Linie endet nicht am Klick: " + std::to_string(x2) + " " + std::to_string(y2) + " statt " +
                std::to_string(sx) + " " + std::to_string(sy));
  }
  pruefen(global::Funktionscode != 39, "das Makro wartet noch");
  if (QWidget* w = editor()) pruefen(w->x() >= 0, "der Makroeditor bleibt außer Sicht");
  waechter.aussetzen(false);
}

// "Debugmodus" in the macro editor: a run of a program whose IF and ENDIF,
// /var and DEF, { and } do not pair up shows one warning box for each pair,
// in that order, and stops.
void makrobilanz(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  waechter.aussetzen(true);  // the editor is modal by design
  std::vector<std::string> boxen;
  bool editorda = false, fertig = false, imlauf = false;
  // the boxes come while the editor's answer runs the macro: a timer of
  // their own answers them
  QTimer boxuhr, uhr;
  QObject::connect(&boxuhr, &QTimer::timeout, [&] {
    if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxen.push_back(m->text().toStdString());
      m->accept();
    }
  });
  boxuhr.start(20);
  QObject::connect(&uhr, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || qobject_cast<QMessageBox*>(w)) return;
    if (editorda || imlauf || w->windowTitle() != QString::fromUtf8("Makroeditor")) return;
    editorda = imlauf = true;
    if (auto* neu = w->findChild<QToolButton*>("spbNew")) QTest::mouseClick(neu, Qt::LeftButton);
    abarbeiten();
    auto* text = w->findChild<QPlainTextEdit*>("Quelltext");
    pruefen(text != nullptr, "kein Quelltextfeld im Makroeditor");
    if (text) text->setPlainText(QStringLiteral("1 IF /x { 2"));
    QCheckBox* debug = nullptr;
    for (QCheckBox* c : w->findChildren<QCheckBox*>())
      if (c->text() == QString::fromUtf8("Debugmodus")) debug = c;
    pruefen(debug && debug->isEnabled(), "kein bedienbarer \"Debugmodus\" im Makroeditor");
    if (debug && !debug->isChecked()) QTest::mouseClick(debug, Qt::LeftButton);
    abarbeiten();
    auto* start = w->findChild<QAbstractButton*>("Button1");
    pruefen(start && start->isEnabled(), "\"Makro ausführen\" ist nicht bedienbar");
    if (start) start->click();
    abarbeiten();
    if (debug && debug->isChecked()) QTest::mouseClick(debug, Qt::LeftButton);
    if (w->isVisible()) static_cast<QDialog*>(w)->reject();
    imlauf = false;
    fertig = true;
  });
  uhr.start(20);
  menue(fenster, "Editor1");
  pruefen(bald([&] { return fertig; }), "der Makroeditor erscheint nicht");
  uhr.stop();
  boxuhr.stop();
  waechter.aussetzen(false);
  const std::vector<std::string> erwartet = {"Fehler: unterschiedliche Anzahl IF und ENDIF",
                                             "Fehler: unterschiedliche Anzahl /var und DEF",
                                             "Fehler: unterschiedliche Anzahl { und }"};
  std::string gezeigt;
  for (const std::string& b : boxen) gezeigt += " \"" + b + "\"";
  pruefen(boxen == erwartet, "die Bilanzprüfung im Debugmodus zeigt nicht ihre drei Warnungen, sondern:" +
                                 (gezeigt.empty() ? std::string(" keine") : gezeigt));
  pruefen(global::Makrolaeuft == 0, "das unausgeglichene Makro läuft noch");
  macro::Debugmodus = 0;
}

// MOVESYMBOL of a macro waits for the placing click: on its way over the
// drawing area the marked group follows the cross, drawn where the cross is.
void makroplatzierung(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  const std::string ordner = eigenerordner("makros").toStdString();
  QDir().mkpath(QString::fromStdString(ordner));
  const std::string datei = ordner + "/platzieren.mak";
  std::string schreibfehler;
  pruefen(macro::makrodateischreiben(datei,
                                     {"Tisch", "BEGINGROUP", "0", "0", "MOVETO", "4", "0", "LINETO", "4", "1",
                                      "LINETO", "ENDGROUP", "Tisch", "0", "0", "0", "MOVESYMBOL", "#"},
                                     schreibfehler),
          "die Makrodatei lässt sich nicht schreiben: " + schreibfehler);
  Dateiantwort antwort;
  antwort.datei = datei;
  platform::DialogHandler* bisher = platform::setDialogHandler(&antwort);
  menue(fenster, "Makroausfhren1");
  platform::setDialogHandler(bisher);
  pruefen(global::Funktionscode == 39 && global::Makrorahmenmodus == 1,
          "MOVESYMBOL wartet nicht mit der markierten Gruppe auf den Klick");
  // the group's size on the screen
  const double breite = (global::Rahmenrechts - global::Rahmenlinks) / global::Zoomfaktor;
  const double hoehe = std::fabs(global::Rahmenoben - global::Rahmenunten) / global::Zoomfaktor;
  pruefen(breite > 30 && breite < 600 && hoehe > 5,
          "die Gruppe ist auf der Zeichenfläche nicht zu sehen: " + std::to_string(breite) + " × " +
              std::to_string(hoehe) + " Pixel");
  aktivieren(flaeche);
  // two free places, far apart
  const QPoint p1(237, 371), p2(437, 171);
  // the cross follows the pointer (to the snapped point nearby)
  auto bewegen = [&](QPoint p, const char* wo) {
    QTest::mouseMove(flaeche, p);
    abarbeiten();
    pruefen(bald([p] { return std::hypot(global::Ankerx - p.x(), global::Ankery - p.y()) < 25; }),
            std::string("das Kreuz folgt dem Zeiger nicht zum ") + wo + " Ort");
  };
  bewegen(p1, "ersten");
  const QImage a = flaeche->grab().toImage();
  const QPoint ka(int(std::lround(global::Ankerx)), int(std::lround(global::Ankery)));
  bewegen(p2, "zweiten");
  const QImage b = flaeche->grab().toImage();
  // the cross stands at the snapped point (the anchor): the group's right
  // half follows it (its middle is the handle), right of the cross's
  // vertical arm and off its horizontal one (and off the arms of the cross
  // at the first place), where nothing else changes between the two
  const QPoint k(int(std::lround(global::Ankerx)), int(std::lround(global::Ankery)));
  const int rechts = k.x() + int(breite / 2);
  const double d = b.devicePixelRatio();  // the pictures' pixels to the area's
  int anders = 0;
  for (int y = k.y() - int(hoehe) - 4; y <= k.y() + int(hoehe) + 4; ++y)
    for (int x = k.x() + 8; x <= rechts + 4; ++x)
      if (std::abs(y - k.y()) > 2 && std::abs(y - ka.y()) > 2 && std::abs(x - ka.x()) > 2 &&
          a.valid(int(x * d), int(y * d)) && a.pixel(int(x * d), int(y * d)) != b.pixel(int(x * d), int(y * d)))
        ++anders;
  pruefen(anders >= int(hoehe) / 2,
          "die markierte Gruppe folgt dem Kreuz nicht: " + std::to_string(anders) + " Punkte neben dem Kreuz anders");
  // the click goes on with the run through the editor's resume timer (the
  // editor shows, modal); it is closed once the run went on
  waechter.aussetzen(true);  // the editor is modal by design
  {
    test::Modalantwort wieder(
        "der Klick, auf den MOVESYMBOL wartet",
        [](QWidget* w) { return w->windowTitle() == QString::fromUtf8("Makroeditor"); },
        [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, &fehler);
    flaechenklick(flaeche, p2);
    pruefen(bald([&] { return global::Funktionscode != 39 && global::Makrolaeuft == 0 && wieder.beantwortet(); }),
            "der Klick beendet das Platzieren nicht");
  }
  waechter.aussetzen(false);
}

// A marked bitmap that can be edited ("Umwandeln in Graustufen" enabled)
// shows its own colours, not the marking colour.
void bitmapbearbeiten(app::Hauptfenster& fenster, QWidget* flaeche) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double z = global::Zoomfaktor;
  const double ox = global::Bildursprungx / z, oy = global::Bildursprungy / z;
  constexpr int32_t farbe = 0x00C8A000;  // a blue-green, far from every marking colour
  platform::Image bild(40, 30);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x) bild.setPixel(x, y, platform::Color(uint32_t(farbe)));
  core::undoschrittanlegen();
  const int l = flaeche->width() / 2 + 40, o = flaeche->height() / 2 - 90, r = l + 160, u = o + 120;
  core::bitmapanlegen(0, bild, ox + l, oy + o, ox + r, oy + o, ox + l, oy + u, 0);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
  // marked objects in red ("Markierung" of the display options)
  const uint8_t farbmodus = global::Markierfarbmodus;
  global::Markierfarbmodus = 0;
  // marked by a window over free paper around it
  aktivieren(flaeche);
  test::ziehen(flaeche, QPoint(l - 20, o - 20), QPoint(r - l + 40, u - o + 40));
  (void)bald(test::ruhig);
  pruefen(core::holemarkierung(i) == 1, "der Zeiger markiert die Bitmap nicht");
  QAction* grau = fenster.aktion("UmwandelninGraustufen1");
  pruefen(grau && bald([grau] { return grau->isEnabled(); }), "\"Umwandeln in Graustufen\" wird nicht bedienbar");
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
  const QImage schirm = flaeche->grab().toImage();
  const double d = schirm.devicePixelRatio();  // the picture's pixels to the area's
  int eigen = 0, alle = 0;
  for (int y = o + 10; y < u - 10; y += 4)
    for (int x = l + 10; x < r - 10; x += 4) {
      const QColor c = schirm.pixelColor(int(x * d), int(y * d));
      ++alle;
      eigen += c.red() == 0 && c.green() == 0xA0 && c.blue() == 0xC8;
    }
  // the cross and the frame's handles may cover a few
  pruefen(alle > 0 && eigen >= alle * 9 / 10, "die markierte Bitmap, die bearbeitet werden kann, erscheint nicht in ihren "
                                     "Farben: " + std::to_string(eigen) + " von " + std::to_string(alle) + " Punkten");
  klick(fenster, "Toolbutton144");  // "Löschen"
  global::Markierfarbmodus = farbmodus;
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
}

// A fault of the text renderer while it draws a text shows "Fehler in
// Bereich 3" on the main window's label.
void textfehler(app::Hauptfenster& fenster) {
  core::Textmessung& m = core::textmessung();
  const auto breite = m.breite;
  m.breite = [](platform::Canvas*, const platform::LogFont&, const std::string&) -> int32_t {
    throw std::runtime_error("Messfehler");
  };
  core::undoschrittanlegen();
  const double texthoehe = core::weltlaenge(20);
  global::Textzeilen[1] = "Fehlertext";
  global::Textformate[1] = std::string(global::Textzeilen[1].size(), '0');
  core::textanlegen("Arial", 1, 300, 300, 0, float(texthoehe), 0, 2, 0x800000, 0xFFFFFF, 0, 0, 0, 100);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
  m.breite = breite;
  auto* label = fenster.findChild<QLabel*>("Label1");
  pruefen(label && bald([label] { return label->isVisible() && label->text() == QStringLiteral("Fehler in Bereich 3"); }),
          "der Fehler beim Zeichnen des Textes erscheint nicht im Hauptfenster: \"" +
              (label ? label->text().toStdString() : std::string("kein Label1")) + "\"");
  core::undoausfuehren();  // the text goes again
  render::Label1.Caption.clear();
  core::dienstaufrufen(render::label1geaendert);
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
}

// The text editor's gradient preview is painted by the window's preview
// routine: rows for "Vertikal", the colour model the editor chose.
void textverlauf(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  struct Farbantwort : platform::DialogHandler {
    std::vector<uint32_t> farben;
    bool fileDialog(platform::FileDialog&) override { return false; }
    bool colorDialog(uint32_t& farbe, const std::string&) override {
      if (farben.empty()) return false;
      farbe = farben.front();
      farben.erase(farben.begin());
      return true;
    }
    bool folderDialog(std::string&, const std::string&) override { return false; }
  } antwort;
  antwort.farben = {0x0000FF, 0xFF0000};  // red, then blue
  platform::DialogHandler* bisher = platform::setDialogHandler(&antwort);
  waechter.aussetzen(true);  // the editor is modal by design
  klick(fenster, "Toolbutton162");
  klick(fenster, "ToolButton27");
  bool gesehen = false;
  aktivieren(flaeche);
  const int32_t vorher = core::Objektanzahl;
  {
    // answered once the editor is there, however long it takes to open
    test::Modalantwort editor(
        "ein Klick mit \"Fließtext\" (Texteditor)", [](QWidget* w) { return w->objectName() == "fTextEditor"; },
        [&](QWidget* ed) {
          for (const char* n : {"primaerfarbe", "sekundaerfarbe"})
            if (auto* k = ed->findChild<QAbstractButton*>(n)) k->click();
          for (QAbstractButton* r : ed->findChildren<QAbstractButton*>())
            if (r->text() == "Vertikal" || r->text() == "HLS 1") r->click();
          auto* box = ed->findChild<platform::PaintBox*>("Verlaufsvorschau");
          pruefen(box && box->isVisible(), "die Verlaufsvorschau des Texteditors fehlt");
          if (box && box->width() > 40) {
            gesehen = true;
            const std::vector<int32_t> soll = commands::verlaufsspalten(0x0000FF, 0xFF0000, box->width(), 1, 0);
            const std::array<int, 3> zeilen = {3, box->height() / 2, box->height() - 8};
            auto zeigt = [&](int zeile) {
              return zeile < int(soll.size()) &&
                     box->front().pixel(box->width() / 3, zeile) == uint32_t(soll[size_t(zeile)]);
            };
            // the preview follows the choice on the editor's next turns
            (void)bald([&] { return std::all_of(zeilen.begin(), zeilen.end(), zeigt); });
            for (int zeile : zeilen)
              pruefen(zeigt(zeile),
                      "die Verlaufsvorschau zeigt in Zeile " + std::to_string(zeile) +
                          " nicht den HLS-Verlauf: " + std::to_string(box->front().pixel(box->width() / 3, zeile)));
          }
          static_cast<QDialog*>(ed)->reject();
        },
        &fehler);
    flaechenklick(flaeche, QPoint(flaeche->width() / 2, flaeche->height() / 3));
    pruefen(bald([&] { return gesehen; }), "die Verlaufsvorschau wurde nicht geprüft");
  }
  pruefen(core::Objektanzahl == vorher, "der abgebrochene Texteditor legt einen Text an");
  platform::setDialogHandler(bisher);
  waechter.aussetzen(false);
  klick(fenster, "Toolbutton158");
}

// The line dialog's lists show the pictures of the main window's lists: the
// line ends and the line styles.
void linieninfobilder(app::Hauptfenster& fenster, QWidget* flaeche, test::Meldungswaechter& waechter) {
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  const double l = 300 * z + ox, r = 520 * z + ox, y = 250 * z + oy;
  const int32_t strich = linie(l, y, r, y, 1, 0);
  core::setzemarker(strich, 3, 5);
  auto bildvon = [](QComboBox* c, int i) {
    return c->itemIcon(i).pixmap(c->iconSize(), 1.0).toImage().convertToFormat(QImage::Format_RGB32);
  };
  auto* anfang = fenster.findChild<QComboBox*>("ComboBox27");
  auto* ende = fenster.findChild<QComboBox*>("ComboBox28");
  pruefen(anfang && ende, "die Linienendenlisten fehlen im Hauptfenster");
  if (!anfang || !ende) return;
  waechter.aussetzen(true);  // the dialog is modal by design
  bool gesehen = false;
  flaechenklick(flaeche, pixel((l + r) / 2, y));
  pruefen(core::holemarkierung(strich) != 0, "der Zeiger markiert die Linie nicht");
  // answered once the dialog is there, however long it takes to open
  test::Modalantwort antwort(
      "\"Information...\" zur markierten Linie",
      [](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChildren<QComboBox*>().size() >= 3; },
      [&](QWidget* w) {
        auto* dialog = static_cast<QDialog*>(w);
        std::vector<QComboBox*> enden, mitbild;
        for (QComboBox* c : dialog->findChildren<QComboBox*>()) {
          if (c->count() == anfang->count() && c->itemText(1) == anfang->itemText(1)) enden.push_back(c);
          bool alle = c->count() > 0;
          for (int i = 0; i < c->count(); ++i) alle = alle && !c->itemIcon(i).isNull();
          if (alle) mitbild.push_back(c);
        }
        pruefen(enden.size() == 2, "der Liniendialog zeigt nicht zwei Linienendenlisten");
        if (enden.size() == 2) {
          gesehen = true;
          for (int i = 0; i < anfang->count(); ++i) {
            pruefen(bildvon(enden[0], i) == bildvon(anfang, i),
                    "Linienanfang " + std::to_string(i) + ": der Dialog zeigt ein anderes Bild als das Hauptfenster");
            pruefen(bildvon(enden[1], i) == bildvon(ende, i),
                    "Linienende " + std::to_string(i) + ": der Dialog zeigt ein anderes Bild als das Hauptfenster");
          }
          pruefen(enden[0]->currentIndex() == 3 && enden[1]->currentIndex() == 5,
                  "der Dialog wählt nicht die Enden der Linie");
        }
        // the two line-end lists and the line-style list
        pruefen(mitbild.size() >= 3, "die Linienstilliste des Dialogs zeigt keine Bilder");
        dialog->reject();
      },
      &fehler);
  if (QAction* info = fenster.aktion("Information1")) info->trigger();
  pruefen(bald([&] { return gesehen; }), "der Liniendialog wurde nicht geprüft");
  waechter.aussetzen(false);
  flaechenklick(flaeche, QPoint(flaeche->width() - 20, flaeche->height() - 20));
}

// The symbol catalogue's rotate and mirror buttons, shown in place of the
// insertion points while objects are marked, turn and mirror the marked
// objects about the middle of their frame, in every view.
void katalogtransform(app::Hauptfenster& fenster) {
  menue(fenster, "Symbolmanager1");
  pruefen(zusehen(fenster, "Detailpanel"), "der Katalog zeigt sich nicht");
  for (const char* n : {"SpeedButton32", "SpeedButton33", "SpeedButton66", "SpeedButton40", "SpeedButton41",
                        "SpeedButton42", "SpeedButton43", "SpeedButton52", "SpeedButton56", "SpeedButton60"}) {
    auto* k = fenster.findChild<QToolButton*>(n);
    pruefen(k && !k->icon().isNull() && !k->toolTip().isEmpty(), std::string("Katalogknopf ohne Bild oder Hinweis: ") + n);
  }
  auto sichtbarwerden = [&](const char* n, bool soll) {
    return bald([&] { return zusehen(fenster, n) == soll; });
  };
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  for (size_t v = 0; v + 1 < std::size(test::Testansichten); ++v) {
    const test::Testansicht& ansicht = test::Testansichten[v];
    test::Ansichtsetzen gesetzt(ansicht);
    // an empty drawing with one L of two lines
    menue(fenster, "Alles1");
    if (global::Markierungaktiv == 1) klick(fenster, "Toolbutton144");
    const int32_t senkrecht = linie(ansicht.weltx(200), ansicht.welty(150), ansicht.weltx(200), ansicht.welty(350), 1, 0);
    const int32_t waagrecht = linie(ansicht.weltx(200), ansicht.welty(350), ansicht.weltx(300), ansicht.welty(350), 1, 0);
    fenster.abgleichen();
    pruefen(sichtbarwerden("SpeedButton52", true) && sichtbarwerden("SpeedButton40", false),
            std::string(ansicht.name) + ": ohne Markierung zeigt der Katalog nicht die Einfügepunkte");
    menue(fenster, "Alles1");
    pruefen(sichtbarwerden("SpeedButton40", true) && sichtbarwerden("SpeedButton52", false),
            std::string(ansicht.name) + ": mit Markierung zeigt der Katalog nicht Drehen und Spiegeln");
    struct Punkte {
      double x[4], y[4];
    };
    auto lesen = [&] {
      Punkte p;
      core::holelinie(senkrecht, p.x[0], p.y[0], p.x[1], p.y[1]);
      core::holelinie(waagrecht, p.x[2], p.y[2], p.x[3], p.y[3]);
      return p;
    };
    // the frame of the L: 100 pixels wide, 200 high
    const double mx = ansicht.weltx(250), my = ansicht.welty(250);
    struct Fall {
      const char* knopf;
      double (*x)(double dx, double dy);  // the new offset from the middle
      double (*y)(double dx, double dy);
    };
    // +90 turns counterclockwise on the screen, whose y runs downwards
    const Fall faelle[] = {
        {"SpeedButton40", [](double, double dy) { return dy; }, [](double dx, double) { return -dx; }},
        {"SpeedButton41", [](double, double dy) { return -dy; }, [](double dx, double) { return dx; }},
        {"SpeedButton42", [](double dx, double) { return -dx; }, [](double, double dy) { return dy; }},
        {"SpeedButton43", [](double dx, double) { return dx; }, [](double, double dy) { return -dy; }},
    };
    for (const Fall& fall : faelle) {
      const Punkte vor = lesen();
      double cx = 0, cy = 0, l = 1e300, r = -1e300, o = 1e300, u = -1e300;
      for (int i = 0; i < 4; ++i) l = std::min(l, vor.x[i]), r = std::max(r, vor.x[i]), o = std::min(o, vor.y[i]), u = std::max(u, vor.y[i]);
      cx = (l + r) / 2, cy = (o + u) / 2;
      pruefen(std::fabs(cx - mx) < 1e-6 * ansicht.zoom * 1000 && std::fabs(cy - my) < 1e-6 * ansicht.zoom * 1000,
              std::string(ansicht.name) + ": die Mitte der Figur wandert vor " + fall.knopf);
      klick(fenster, fall.knopf);
      const Punkte nach = lesen();
      const double tol = 1e-4 * ansicht.zoom;
      for (int i = 0; i < 4; ++i) {
        const double sx = cx + fall.x(vor.x[i] - cx, vor.y[i] - cy), sy = cy + fall.y(vor.x[i] - cx, vor.y[i] - cy);
        pruefen(std::fabs(nach.x[i] - sx) < tol && std::fabs(nach.y[i] - sy) < tol,
                std::string(ansicht.name) + ", " + fall.knopf + ": Punkt " + std::to_string(i) + " liegt bei " +
                    std::to_string(nach.x[i]) + " " + std::to_string(nach.y[i]) + " statt " + std::to_string(sx) +
                    " " + std::to_string(sy));
      }
      pruefen(core::holemarkierung(senkrecht) != 0 && core::holemarkierung(waagrecht) != 0,
              std::string(ansicht.name) + ", " + fall.knopf + ": die Figur bleibt nicht markiert");
    }
    // one undo step a click: "Rückgängig" takes back the last mirror only;
    // the drawing then holds the two lines as they were before it
    const Punkte gespiegelt = lesen();
    klick(fenster, "ToolButton21");
    std::vector<std::array<double, 4>> lebend;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::Objektart[i] == core::artLinie && core::imzeichnungsstand(i)) {
        std::array<double, 4> l;
        core::holelinie(i, l[0], l[1], l[2], l[3]);
        lebend.push_back(l);
      }
    bool zurueck = lebend.size() == 2;
    for (int k = 0; zurueck && k < 2; ++k) {
      const double x1 = gespiegelt.x[2 * k], y1 = 2 * my - gespiegelt.y[2 * k];
      const double x2 = gespiegelt.x[2 * k + 1], y2 = 2 * my - gespiegelt.y[2 * k + 1];
      bool gefunden = false;
      for (const auto& l : lebend)
        gefunden = gefunden || (std::fabs(l[0] - x1) < 1e-4 * ansicht.zoom && std::fabs(l[1] - y1) < 1e-4 * ansicht.zoom &&
                                std::fabs(l[2] - x2) < 1e-4 * ansicht.zoom && std::fabs(l[3] - y2) < 1e-4 * ansicht.zoom);
      zurueck = gefunden;
    }
    pruefen(zurueck, std::string(ansicht.name) + ": \"Rückgängig\" nimmt das Spiegeln nicht zurück (" +
                         std::to_string(lebend.size()) + " Linien in der Zeichnung)");
    menue(fenster, "Alles1");
    if (global::Markierungaktiv == 1) klick(fenster, "Toolbutton144");
  }
  menue(fenster, "Symbolmanager1");
  fenster.abgleichen();
}

// The checks in the order they run, each with its part: a part runs in a
// process of its own, with a window of its own after the program's start-up
// (ctest runs the parts side by side, so that each stays well inside its
// time on a busy machine). A check does not rely on what another left; the
// parts keep the order of the whole run and take about equal time.
struct Pruefschritt {
  const char* name;
  int teil;
  std::function<void()> lauf;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "Aufruf: leisten_offscreen <Quellordner> <bewahrte Bilder> <Ausgabeordner> [<Teil>]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  test::eigenesheim();
  // a screen that holds the window, at either scale
  test::bildschirmeinrichten(1920, 1200);
  const QString quelle = QString::fromLocal8Bit(argv[1]);
  const QString bewahrt = QString::fromLocal8Bit(argv[2]);
  const QString ausgabe = QString::fromLocal8Bit(argv[3]);
  const int teil = argc == 5 ? std::atoi(argv[4]) : 0;  // 0: all parts
  test::Echteanwendung anwendung(argv);
  int meldungen = 0;
  test::Meldungswaechter waechter(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.starten(1500, 900)) return 1;
  app::TFenster& f = echt.f;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    // the start's repaints are done
    (void)bald(test::ruhig);
    global::Bereit = 1;
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    pruefen(flaeche != nullptr, "keine Zeichenfläche");
    if (!flaeche) return 1;

    const std::vector<Pruefschritt> schritte = {
        // after the start every hook is filled or listed as empty on purpose,
        // and every visible button and menu entry reaches a handler
        {"verdrahtung", 1,
         [&] {
           for (const std::string& z : app::verdrahtungsfehler(app::allehaken())) pruefen(false, "Verdrahtung: " + z);
           for (const std::string& k : app::knopffehler(fenster.ohnebefehl())) pruefen(false, "Verdrahtung: " + k);
         }},
        {"ganzeflaeche", 1, [&] { ganzeflaeche(fenster, flaeche); }},
        {"probe", 1, [&] { probe(fenster, quelle); }},
        {"verborgeneimporte", 1, [&] { verborgeneimporte(fenster); }},
        {"bilder", 1, [&] { bilder(fenster); }},
        {"panelbilder", 1, [&] { panelbilder(fenster, bewahrt, ausgabe); }},
        {"bildwechsel", 1, [&] { bildwechsel(fenster); }},
        {"teilverschiebung", 1, [&] { teilverschiebung(fenster); }},
        {"hilfslinienbeimstart", 1, [&] { hilfslinienbeimstart(fenster); }},
        {"mauerseitebeimstart", 1, [&] { mauerseitebeimstart(fenster); }},
        {"bitmapsperre", 1, [&] { bitmapsperre(fenster); }},
        {"autosavesperre", 1, [&] { autosavesperre(fenster, f); }},
        {"farbfelder", 1, [&] { farbfelder(fenster, f); }},
        {"textvorgaben", 1, [&] { textvorgaben(fenster); }},
        {"panellisten", 1, [&] { panellisten(fenster); }},
        {"listenbilder", 1, [&] { listenbilder(fenster); }},
        {"breitenfaktor", 1, [&] { breitenfaktor(fenster); }},
        {"zeigerwerkzeuge", 2, [&] { zeigerwerkzeuge(fenster, flaeche); }},
        {"zeigerbefehle", 2, [&] { zeigerbefehle(fenster, flaeche); }},
        {"flaecheimhintergrund", 2, [&] { flaecheimhintergrund(fenster, flaeche); }},
        {"blattleiste", 2, [&] { blattleiste(fenster); }},
        {"fangleistentrenner", 2, [&] { fangleistentrenner(fenster); }},
        {"vieleckgruppe", 2, [&] { vieleckgruppe(fenster); }},
        {"texturbibliotheken", 2, [&] { texturbibliotheken(fenster, f); }},
        {"laengeneinheiten", 2, [&] { laengeneinheiten(fenster); }},
        {"vektorisiererstand", 2, [&] { vektorisiererstand(fenster); }},
        {"lineale", 2, [&] { lineale(fenster); }},
        {"schraffurdrehung", 2, [&] { schraffurdrehung(fenster, flaeche); }},
        {"symbolkatalog", 2, [&] { symbolkatalog(fenster); }},
        {"drehpunktbild", 2, [&] { drehpunktbild(fenster, flaeche); }},
        {"ebenenmanagerbilder", 2, [&] { ebenenmanagerbilder(fenster); }},
        {"drehabbruch", 2, [&] { drehabbruch(fenster, flaeche); }},
        {"scannen", 2, [&] { scannen(fenster); }},
        {"ebenenmanagerschliessen", 2, [&] { ebenenmanagerschliessen(fenster); }},
        {"makrodatei", 2, [&] { makrodatei(fenster); }},
        {"makroeditor", 2, [&] { makroeditor(fenster, flaeche, waechter); }},
        {"makrobilanz", 2, [&] { makrobilanz(fenster, waechter); }},
        {"makroplatzierung", 2, [&] { makroplatzierung(fenster, flaeche, waechter); }},
        {"bitmapbearbeiten", 3, [&] { bitmapbearbeiten(fenster, flaeche); }},
        {"textfehler", 3, [&] { textfehler(fenster); }},
        {"zeichenpuffer", 1, [&] { zeichenpuffer(fenster); }},
        {"textverlauf", 1, [&] { textverlauf(fenster, flaeche, waechter); }},
        {"linieninfobilder", 1, [&] { linieninfobilder(fenster, flaeche, waechter); }},
        {"katalogtransform", 2, [&] { katalogtransform(fenster); }},
        {"festeslayout", 2, [&] { festeslayout(fenster, flaeche); }},
        {"verschiebenzweimal", 2, [&] { verschiebenzweimal(fenster, flaeche); }},
        {"aenderungenzeigen", 1, [&] { aenderungenzeigen(fenster, flaeche, waechter); }},
        {"tastaturnachdialog", 3, [&] { tastaturnachdialog(fenster, flaeche, waechter); }},
        {"zweibildimporte", 3, [&] { zweibildimporte(fenster, waechter); }},
        {"zoomzurueck", 3, [&] { zoomzurueck(fenster, flaeche); }},
    };
    for (const Pruefschritt& s : schritte) {
      if (teil != 0 && s.teil != teil) continue;
      QElapsedTimer uhr;
      uhr.start();
      s.lauf();
      // for a run that came near its time: where the time went
      std::fprintf(stderr, "Dauer %s: %lld ms\n", s.name, static_cast<long long>(uhr.elapsed()));
    }
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Leisten, Bilder und Zeigerwerkzeuge in Ordnung\n");
  return fehler == 0 ? 0 : 1;
}
