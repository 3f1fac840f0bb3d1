// Leaving the program and coming back, with the program run as its main
// routine runs it (its window, its own event loop), each run a process of its
// own in a home of its own, on the offscreen platform (one part a test):
// - ende: with one window the menus or keys open (the drawing overview by
//   F11 and by its menu entry; the layer manager, the views manager, the
//   parts list, the debugger), "Datei > Beenden" and the main window's close
//   each end the process with exit code 0; a drawing changed by "Ebenen >
//   Neue Ebene...", with several windows open: the restart (Alt+Rücktaste)
//   with its save dialog cancelled, "Beenden" and the window's close with
//   their question answered "Abbrechen" keep the program, its windows and the
//   drawing and start no second program; a named drawing is saved by the
//   restart, which starts the program again with "RESET" and ends with 0;
//   "Neue Ebene..." left by Esc leaves a new drawing unchanged, so that
//   "Beenden" asks nothing; six recent drawings in the settings file (mixed
//   letter case, an umlaut, "½" and "€") keep their order and case over
//   starts, exits and a restart with one of them opened from the list, and
//   the restart's start with "RESET" opens that one; the About box's
//   "Grundeinstellung " and "Konfiguration wiederherstellen" with the
//   restart's save dialog cancelled leave the settings file byte for byte
//   and the next start its recent files; going on, the restore puts the
//   backup in place and the reset removes the file; the entries of
//   "Datei > Importieren" and "Zeichnung öffnen..." with their file dialog
//   cancelled leave the drawing unchanged, so that "Beenden" asks nothing;
// - plaetze: on a 1280 × 800 screen the layer manager (F10) and the views
//   manager (F4) come back where they were: a start that opens neither
//   keeps their places; the next start opens them as a first start does,
//   inside the screen; a place and size set in one run come back in the
//   next but one, the layer manager's width of 700 pixels too; a stored
//   size of 0 or a place off the screen gives a first start's place and
//   size.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/einstellungsdatei.h"
#include "app/hauptfenster_form.h"
#include "app/programm.h"
#include "app/programmlauf.h"
#include "commands/fangen_befehle.h"
#include "commands/import.h"
#include "core/dienste.h"
#include "core/global.h"
#include "fehlerzaehler.h"
#include "import/dateikonverter_form.h"
#include "platform/registry.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;
using test::abarbeiten;
using test::fehler;
using test::pruefen;

// ---- one run of the program (the child process) -------------------------------

// The steps of the run, from its command line: "F10", "F4", "F11" (keys),
// "menue:<entry>", "knopf:<button>" open a window; "zu:F10", "zu:F4" close
// the window opened last by its key again; "ort:<x>,<y>,<w>,<h>"
// moves and sizes the window opened last; "melden:<name>" writes that
// window's place and size to <folder>/orte.txt; "beenden" ("Datei >
// Beenden") or "schliessen" (the main window's close) leave, the drawing
// taken as unchanged; "beenden:frei" leaves as the drawing stands, where any
// message is a failure. "ebene:ok" and "ebene:esc": "Ebenen > Neue
// Ebene..." confirmed with Return or left with Esc; "datei:<entry>": the
// menu entry chosen and its file dialog cancelled; "speichern:<file>":
// Strg+S, the name typed into the save dialog; "neustart": Alt+Rücktaste,
// any message a failure; "neustart:abbrechen", "beenden:abbrechen",
// "schliessen:abbrechen": the restart, "Datei > Beenden" or the window's
// close, a save dialog cancelled and the drawing question answered
// "Abbrechen"; "bleibt": the program still runs with its windows and the
// changed drawing, and no second one was started. The restart's start of the
// program is written to <folder>/neustart.txt instead. "liste": the recent
// files the "Datei" menu shows, one a line, to <folder>/liste.txt;
// "zuletzt:<k>": the menu's recent entry k chosen, its drawing opened;
// "offen:<file>": that drawing is open; "ini:merken", "ini:gleich": the
// settings file's bytes noted, and the same later; "info:grund",
// "info:zurueck": "Hilfe > Info...", its "Grundeinstellung " or
// "Konfiguration wiederherstellen" confirmed with OK, the restart going on;
// with ":abbrechen" the restart's save dialog cancelled and the box closed.
// "arg:<text>" (anywhere) gives the program that argument on its command line.
std::vector<std::string> Schritte;
fs::path Ordner;
QWidget* Zuletzt = nullptr;
int Meldungen = 0;
test::Meldungswaechter* Waechter = nullptr;
// before the last way of leaving that was cancelled: the windows and layers
std::set<QWidget*> Vorher;
int Ebenenvorher = 0;
// the program's command line after its name ("arg:<text>")
std::vector<std::string> Argumente;
// the settings file's bytes at "ini:merken"; empty where it was missing
std::string Inigemerkt;
bool Inidagewesen = false;

std::string dateiinhalt(const fs::path& datei, bool* da = nullptr) {
  std::ifstream ein(datei, std::ios::binary);
  if (da) *da = bool(ein);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

app::Hauptfenster* hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<app::Hauptfenster*>(w)) return h;
  return nullptr;
}

// The visible windows of their own (no menu, not the main window).
std::set<QWidget*> fenster() {
  std::set<QWidget*> s;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<QMenu*>(w) && !dynamic_cast<app::Hauptfenster*>(w)) s.insert(w);
  return s;
}

void abbrechen(const std::string& was) {
  std::fprintf(stderr, "FEHLER: %s\n", was.c_str());
  ++fehler;
  QCoreApplication::exit(3);
}

int ebenen() {
  int n = 0;
  for (size_t l = 1; l < global::Planteilname.size(); ++l) n += !global::Planteilname[l].empty();
  return n;
}

// The application's loop has not been told to end: a loop started now runs.
bool laeuftnoch() {
  abarbeiten();
  QEventLoop schleife;
  QTimer::singleShot(0, &schleife, [&] { schleife.exit(1); });
  return schleife.exec() == 1;
}

// Answers the modal windows that come while it lives, on the event loop's
// turns (also inside a window's own loop): `antwort` gets each new one and
// says whether it was expected; any other is a failure and closed. The watch
// of messages rests meanwhile.
class Antworten {
 public:
  explicit Antworten(std::string wo, std::function<bool(QWidget*)> antwort)
      : wo_(std::move(wo)), antwort_(std::move(antwort)) {
    Waechter->aussetzen(true);
    QObject::connect(&uhr_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == zuletzt_) return;
      zuletzt_ = w;
      if (antwort_(w)) return;
      QByteArray titel = w->windowTitle().toUtf8();
      if (auto* m = qobject_cast<QMessageBox*>(w)) titel += ": " + m->text().toUtf8();
      std::fprintf(stderr, "FEHLER: %s: unerwartetes Fenster \"%s\"\n", wo_.c_str(), titel.constData());
      ++fehler;
      test::Meldungswaechter::schliessen(w);
    });
    uhr_.start(20);
  }
  ~Antworten() { Waechter->aussetzen(false); }
  Antworten(const Antworten&) = delete;
  Antworten& operator=(const Antworten&) = delete;

 private:
  std::string wo_;
  std::function<bool(QWidget*)> antwort_;
  QTimer uhr_;
  QPointer<QWidget> zuletzt_;
};

bool speicherfrage(QWidget* w) {
  auto* m = qobject_cast<QMessageBox*>(w);
  return m && m->text().contains(QStringLiteral("Zeichnung jetzt speichern"));
}

// "Ebenen > Neue Ebene..." chosen; its dialog confirmed with Return or left
// with Esc, as the window system delivers the key.
bool neueebene(app::Hauptfenster& h, bool ok) {
  QAction* a = h.aktion("NeuerPlanteil1");
  if (!a || !a->isEnabled()) return abbrechen("kein bedienbares \"Neue Ebene...\""), false;
  const int vorher = ebenen();
  bool gezeigt = false;
  {
    Antworten antwort("Neue Ebene", [&](QWidget* w) {
      if (gezeigt || w->windowTitle() != QStringLiteral("Neue Ebene erstellen")) return false;
      gezeigt = true;
      QTest::keyClick(w->windowHandle(), ok ? Qt::Key_Return : Qt::Key_Escape);
      return true;
    });
    a->trigger();
    abarbeiten();
  }
  if (!gezeigt) return abbrechen("\"Neue Ebene...\" zeigt keinen Dialog"), false;
  if (ebenen() != vorher + (ok ? 1 : 0))
    return abbrechen(std::string("\"Neue Ebene...\" mit ") + (ok ? "Return" : "Esc") + ": " +
                     std::to_string(ebenen()) + " Ebenen statt " + std::to_string(vorher + (ok ? 1 : 0))),
           false;
  return true;
}

// The menu entry `eintrag` chosen and its file dialog cancelled: the dialog
// shows once, and the drawing is as changed as it was.
bool dateidialogabbrechen(app::Hauptfenster& h, const std::string& eintrag) {
  QAction* a = h.aktion(eintrag);
  if (!a || !a->isEnabled()) return abbrechen("kein bedienbarer Menüeintrag " + eintrag), false;
  const int vorher = global::Geaendert;
  int dialoge = 0;
  {
    Antworten antwort(eintrag + " abgebrochen", [&](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      if (!d) return false;
      ++dialoge;
      d->reject();
      return true;
    });
    a->trigger();
    abarbeiten();
  }
  if (dialoge != 1) return abbrechen(eintrag + " zeigt " + std::to_string(dialoge) + " Dateidialoge statt einen"), false;
  if (global::Geaendert != vorher)
    return abbrechen(eintrag + " mit abgebrochenem Dateidialog ändert die Zeichnung (Geaendert " +
                     std::to_string(vorher) + " -> " + std::to_string(int(global::Geaendert)) + ")"),
           false;
  return true;
}

// The main window active, as after a click on it: keys go there.
bool aktivieren(app::Hauptfenster& h) {
  h.activateWindow();
  if (!QTest::qWaitForWindowActive(&h, test::Baldgrenze)) return abbrechen("das Hauptfenster wird nicht aktiv"), false;
  return true;
}

// Leaves by `weg` ("neustart", "beenden", "schliessen"): a save dialog is
// cancelled, the drawing question answered "Abbrechen".
bool verlassenabbrechen(app::Hauptfenster& h, const std::string& weg) {
  Vorher = fenster();
  Ebenenvorher = ebenen();
  int dialoge = 0, fragen = 0;
  {
    Antworten antwort(weg + " abgebrochen", [&](QWidget* w) {
      if (auto* d = qobject_cast<QFileDialog*>(w)) {
        ++dialoge;
        d->reject();
        return true;
      }
      if (!speicherfrage(w)) return false;
      ++fragen;
      for (QAbstractButton* k : static_cast<QMessageBox*>(w)->buttons())
        if (k->text() == QStringLiteral("Abbrechen")) QTest::mouseClick(k, Qt::LeftButton);
      return true;
    });
    if (weg == "neustart") {
      if (!aktivieren(h)) return false;
      test::taste(h, Qt::Key_Backspace, Qt::AltModifier);
    } else if (weg == "beenden") {
      QAction* a = h.aktion("Beenden1");
      if (!a) return abbrechen("kein \"Datei > Beenden\""), false;
      a->trigger();
    } else {
      h.windowHandle()->close();
    }
    abarbeiten();
  }
  // the unnamed drawing: the restart asks for a name; leaving asks the question
  if (weg == "neustart" && dialoge != 1) return abbrechen("der Neustart zeigt keinen Speicherdialog"), false;
  if (weg != "neustart" && fragen != 1) return abbrechen(weg + " fragt nicht nach dem Speichern"), false;
  return true;
}

bool bleibt(app::Hauptfenster& h) {
  if (!laeuftnoch()) return abbrechen("das Programm endet nach \"Abbrechen\""), false;
  if (!h.isVisible()) return abbrechen("das Hauptfenster ist nach \"Abbrechen\" geschlossen"), false;
  const std::set<QWidget*> jetzt = fenster();
  for (QWidget* w : Vorher)
    if (!jetzt.count(w))
      return abbrechen("das Fenster \"" + w->windowTitle().toStdString() + "\" ist nach \"Abbrechen\" geschlossen"),
             false;
  if (global::Geaendert != 1 || ebenen() != Ebenenvorher)
    return abbrechen("die geänderte Zeichnung ist nach \"Abbrechen\" nicht mehr da"), false;
  if (fs::exists(Ordner / "neustart.txt")) return abbrechen("nach \"Abbrechen\" startet ein zweites Programm"), false;
  return true;
}

// Strg+S on the unnamed drawing, the name typed into the save dialog; a copy
// of what was written beside it ("<file>.erst").
bool speichern(app::Hauptfenster& h, const std::string& datei) {
  if (!aktivieren(h)) return false;
  bool gezeigt = false;
  {
    Antworten antwort("Speichern", [&](QWidget* w) {
      auto* d = qobject_cast<QFileDialog*>(w);
      auto* name = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
      if (gezeigt || !name) return false;
      gezeigt = true;
      name->setText(QString::fromStdString(datei));
      QTest::keyClick(name, Qt::Key_Return);
      return true;
    });
    test::taste(h, Qt::Key_S, Qt::ControlModifier);
  }
  std::error_code ec;
  if (!gezeigt || global::Geaendert != 0 || !fs::copy_file(datei, datei + ".erst", ec))
    return abbrechen("Strg+S speichert die Zeichnung nicht unter " + datei), false;
  return true;
}

// The recent files of the "Datei" menu as it shows them, without the "&k ".
std::vector<std::string> menueliste(app::Hauptfenster& h) {
  abarbeiten();
  std::vector<std::string> liste;
  for (int k = 1; k <= 6; ++k) {
    QAction* a = h.aktion("Datei" + std::to_string(k) + "1");
    if (!a || !a->isVisible()) continue;
    const std::string text = a->text().toStdString();
    const std::string vorn = "&" + std::to_string(k) + " ";
    liste.push_back(text.starts_with(vorn) ? text.substr(vorn.size()) : "?" + text);
  }
  return liste;
}

// The drawing `datei` is open: the save target and the title name it.
bool offen(app::Hauptfenster& h, const std::string& datei) {
  const QString name = QString::fromStdString(datei);
  if (test::bald([&] { return core::SaveDialog1.FileName == datei && h.windowTitle().endsWith(name); })) return true;
  return abbrechen("offen ist \"" + core::SaveDialog1.FileName + "\" statt \"" + datei + "\""), false;
}

// "Hilfe > Info...", its button for the reset or the restore confirmed;
// with `abbrechen` the restart's save dialog cancelled and the box closed.
bool info(app::Hauptfenster& h, bool grund, bool abbrechen_) {
  const QString knopf = grund ? QStringLiteral("Grundeinstellung ") : QStringLiteral("Konfiguration wiederherstellen");
  if (abbrechen_) {
    Vorher = fenster();
    Ebenenvorher = ebenen();
  }
  int boxen = 0, fragen = 0, dialoge = 0;
  {
    Antworten antwort(grund ? "Grundeinstellung" : "Wiederherstellen", [&](QWidget* w) {
      if (auto* d = qobject_cast<QFileDialog*>(w)) {
        ++dialoge;
        d->reject();
        return true;
      }
      if (auto* m = qobject_cast<QMessageBox*>(w)) {
        if (!m->text().contains(QStringLiteral("wird das Programm neu gestartet"))) return false;
        ++fragen;
        for (QAbstractButton* k : m->buttons())
          if (k->text() == QStringLiteral("OK")) QTest::mouseClick(k, Qt::LeftButton);
        return true;
      }
      if (w->windowTitle() != QStringLiteral("Info")) return false;
      // the box: its button, and after a restart that stopped its "&OK";
      // clicked from the box's own loop, so that the windows the click opens
      // are answered here too
      const QString k = boxen++ == 0 ? knopf : QStringLiteral("&OK");
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == k && b->isEnabled()) {
          QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
          return true;
        }
      return false;
    });
    QAction* a = h.aktion("Info1");
    if (!a || !a->isEnabled()) return abbrechen("kein \"Hilfe > Info...\""), false;
    a->trigger();
    abarbeiten();
  }
  const std::string wie = grund ? "\"Grundeinstellung \"" : "\"Konfiguration wiederherstellen\"";
  if (fragen != 1) return abbrechen(wie + " fragt nicht vor dem Neustart"), false;
  if (abbrechen_ && (dialoge != 1 || boxen != 2))
    return abbrechen(wie + ": der Neustart zeigt keinen Speicherdialog, oder die Box kommt nicht wieder"), false;
  return true;
}

bool schritt(app::Hauptfenster& h, const std::string& s) {
  const std::set<QWidget*> vorher = fenster();
  bool oeffnet = true;
  // keys go to the main window, as after a click on it
  if (s == "F10" || s == "F4" || s == "F11" || s.starts_with("zu:")) {
    h.activateWindow();
    if (!QTest::qWaitForWindowActive(&h, test::Baldgrenze)) return abbrechen("das Hauptfenster wird nicht aktiv"), false;
  }
  if (s == "F10" || s == "F4" || s == "F11") {
    test::taste(h, s == "F10" ? Qt::Key_F10 : s == "F4" ? Qt::Key_F4 : Qt::Key_F11);
  } else if (s == "zu:F10" || s == "zu:F4") {
    // the key again: the manager closes
    oeffnet = false;
    QWidget* offen = Zuletzt;
    test::taste(h, s == "zu:F10" ? Qt::Key_F10 : Qt::Key_F4);
    for (QWidget* w : fenster())
      if (w == offen) return abbrechen(s + " schließt das Fenster nicht"), false;
  } else if (s.starts_with("menue:")) {
    QAction* a = h.aktion(s.substr(6));
    if (!a || !a->isEnabled()) return abbrechen("kein Menüeintrag " + s.substr(6)), false;
    a->trigger();
  } else if (s.starts_with("knopf:")) {
    if (!test::knopfklicken(h, s.substr(6).c_str())) return abbrechen("kein bedienbarer Knopf " + s.substr(6)), false;
  } else if (s.starts_with("ort:")) {
    oeffnet = false;
    int x = 0, y = 0, b = 0, ho = 0;
    if (!Zuletzt || std::sscanf(s.c_str() + 4, "%d,%d,%d,%d", &x, &y, &b, &ho) != 4)
      return abbrechen("kein Fenster für " + s), false;
    Zuletzt->resize(b, ho);
    Zuletzt->move(x, y);
  } else if (s.starts_with("melden:")) {
    oeffnet = false;
    if (!Zuletzt) return abbrechen("kein Fenster für " + s), false;
    const QRect g = Zuletzt->frameGeometry();
    const QRect frei = Zuletzt->screen()->availableGeometry();
    std::ofstream(Ordner / "orte.txt", std::ios::app)
        << s.substr(7) << ' ' << g.x() << ' ' << g.y() << ' ' << g.width() << ' ' << g.height() << ' '
        << (frei.contains(g) ? 1 : 0) << '\n';
  } else if (s == "ebene:ok" || s == "ebene:esc") {
    return neueebene(h, s == "ebene:ok");
  } else if (s.starts_with("datei:")) {
    return dateidialogabbrechen(h, s.substr(6));
  } else if (s.starts_with("speichern:")) {
    return speichern(h, s.substr(10));
  } else if (s == "neustart:abbrechen" || s == "beenden:abbrechen" || s == "schliessen:abbrechen") {
    return verlassenabbrechen(h, s.substr(0, s.find(':')));
  } else if (s == "bleibt") {
    return bleibt(h);
  } else if (s == "liste") {
    std::ofstream aus(Ordner / "liste.txt", std::ios::binary);
    for (const std::string& d : menueliste(h)) aus << d << '\n';
    return true;
  } else if (s.starts_with("zuletzt:")) {
    const int k = std::atoi(s.c_str() + 8);
    const std::vector<std::string> liste = menueliste(h);
    QAction* a = h.aktion("Datei" + std::to_string(k) + "1");
    if (k < 1 || size_t(k) > liste.size() || !a || !a->isEnabled()) return abbrechen("kein Eintrag " + s), false;
    a->trigger();
    return offen(h, liste[size_t(k) - 1]);
  } else if (s.starts_with("offen:")) {
    return offen(h, s.substr(6));
  } else if (s == "ini:merken") {
    Inigemerkt = dateiinhalt(app::inidateiname(), &Inidagewesen);
    return true;
  } else if (s == "ini:gleich") {
    bool da = false;
    const std::string jetzt = dateiinhalt(app::inidateiname(), &da);
    if (da != Inidagewesen || jetzt != Inigemerkt)
      return abbrechen(std::string("die Einstellungsdatei ist ") + (da ? "verändert" : "gelöscht")), false;
    return true;
  } else if (s.starts_with("info:")) {
    return info(h, s.starts_with("info:grund"), s.ends_with(":abbrechen"));
  } else if (s == "neustart") {
    if (!aktivieren(h)) return false;
    test::taste(h, Qt::Key_Backspace, Qt::AltModifier);
    return true;
  } else if (s == "beenden" || s == "schliessen" || s == "beenden:frei") {
    if (s != "beenden:frei") global::Geaendert = 0;  // no question
    if (s != "schliessen") {
      QAction* a = h.aktion("Beenden1");
      if (!a) return abbrechen("kein \"Datei > Beenden\""), false;
      a->trigger();
    } else {
      h.windowHandle()->close();
    }
    return true;
  } else {
    return abbrechen("unbekannter Schritt " + s), false;
  }
  abarbeiten();
  if (!oeffnet) return true;
  QWidget* neu = nullptr;
  const bool da = test::bald([&] {
    for (QWidget* w : fenster())
      if (!vorher.count(w)) neu = w;
    return neu != nullptr;
  });
  if (!da) return abbrechen(s + " öffnet kein Fenster"), false;
  if (QApplication::activeModalWidget()) return abbrechen(s + " öffnet ein modales Fenster"), false;
  Zuletzt = neu;
  return true;
}

void fahren() {
  app::Hauptfenster* h = hauptfenster();
  if (!h || !QTest::qWaitForWindowExposed(h, test::Baldgrenze)) return abbrechen("das Hauptfenster erscheint nicht");
  h->activateWindow();
  if (!QTest::qWaitForWindowActive(h, test::Baldgrenze)) return abbrechen("das Hauptfenster wird nicht aktiv");
  for (const std::string& s : Schritte)
    if (!schritt(*h, s)) return;
}

// The program as main() runs it, with the steps driven from its event loop.
int lauf(char** argv, const std::vector<std::string>& args) {
  Ordner = args.at(0);
  test::laufheim(Ordner);
  for (size_t k = 1; k < args.size(); ++k) {
    // "reg:<section>:<name>=<value>": stored before the start
    if (args[k].starts_with("arg:")) {
      Argumente.push_back(args[k].substr(4));
    } else if (args[k].starts_with("reg:")) {
      const std::string r = args[k].substr(4);
      const size_t d = r.find(':'), g = r.find('=');
      platform::Registry("Kartevo").WriteString(r.substr(0, d), r.substr(d + 1, g - d - 1), r.substr(g + 1));
    } else {
      Schritte.push_back(args[k]);
    }
  }
  // the restart's start of the program, noted
  commands::neustartstarter() = [](const std::string&, const std::vector<std::string>& argumente) {
    std::ofstream aus(Ordner / "neustart.txt");
    for (const std::string& a : argumente) aus << a << '\n';
    return true;
  };
  // the program's name alone (no drawing to open), or with its arguments
  std::vector<char*> befehlszeile{argv[0]};
  for (std::string& a : Argumente) befehlszeile.push_back(a.data());
  befehlszeile.push_back(nullptr);
  int argc = int(befehlszeile.size()) - 1;
  argv = befehlszeile.data();
  test::programmvorbereiten(argc, argv);
  import::dateikonverterforminstallieren();
  commands::dateikonverterzeigen = [] { import::dateikonverterformzeigen(); };
  qAddPreRoutine([] {
    QTimer::singleShot(0, qApp, [] {
      // every message is a failure; the watch lives as long as the process
      // (its timer must not outlive the application at the exit)
      Waechter = new test::Meldungswaechter(&Meldungen, 100);
      fahren();
    });
  });
  const int ergebnis = app::hauptfensterausfuehren(argc, argv);
  return fehler == 0 && Meldungen == 0 ? ergebnis : 3;
}

// ---- the runs (the parent process) --------------------------------------------

// One run of the program ("lauf <folder> <steps>...") in a process of its
// own; its exit code, -1 where it did not end within the bound (a run takes
// seconds), -2 where it ended by a signal.
int laufen(const char* programm, std::vector<std::string> args) {
  args.insert(args.begin(), "lauf");
  return test::prozess(programm, args, 60);
}

std::string endetext(int e) {
  return e == -1 ? "läuft nach 60 s noch" : e == -2 ? "endet mit einem Signal" : "endet mit " + std::to_string(e);
}

std::vector<std::string> zeilen(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  std::vector<std::string> z;
  for (std::string s; std::getline(ein, s);) z.push_back(s);
  return z;
}

std::string verbunden(const std::vector<std::string>& liste) {
  std::string s;
  for (const std::string& d : liste) s += "\n  " + d;
  return s.empty() ? " (keine)" : s;
}

// The recent files over starts, exits and restarts, and the About box's
// reset and restore: `zeichnung` a drawing the program wrote, `einstellungen`
// the folder where a run kept its settings file (for the file's name).
void dateiliste(const char* programm, const fs::path& zeichnung, const fs::path& einstellungen) {
  const fs::path ordner = fs::temp_directory_path() / "ende" / "dateiliste";
  const fs::path plaene = ordner / "Pläne";
  fs::create_directories(plaene);
  fs::path ininame;
  for (const auto& e : fs::directory_iterator(einstellungen))
    if (e.path().extension() == ".ini") ininame = e.path().filename();
  if (ininame.empty()) return pruefen(false, "Dateiliste: der Lauf davor hinterlässt keine Einstellungsdatei");
  const fs::path ini = ordner / "einstellungen" / ininame;
  fs::create_directories(ini.parent_path());

  // six drawings, their names in mixed letter case, written as UTF-8
  std::vector<std::string> namen;
  for (const char* n : {"Schnitt A-A.kxz", "grundriss EG.KXZ", "Ansicht Süd.kxz", "DACH.kxz", "lageplan.Kxz",
                        "Zürich Bauteil 3 ½ €.kxz"}) {
    namen.push_back((plaene / n).string());
    fs::copy_file(zeichnung, namen.back(), fs::copy_options::overwrite_existing);
  }
  {
    std::ofstream aus(ini, std::ios::binary);
    aus << "[Dateien]\n";
    for (size_t i = 0; i < namen.size(); ++i) aus << "Datei" << i << "=" << namen[i] << "\n";
  }

  // one run in the folder; its exit code 0 and the recent files it showed
  auto laufmit = [&](const std::string& wie, std::vector<std::string> schritte) {
    fs::remove(ordner / "liste.txt");
    fs::remove(ordner / "neustart.txt");
    schritte.insert(schritte.begin(), ordner.string());
    const int e = laufen(programm, schritte);
    pruefen(e == 0, "Dateiliste, " + wie + ": das Programm " + endetext(e) + " statt mit 0");
  };
  auto liste = [&](const std::string& wie, const std::vector<std::string>& soll) {
    const std::vector<std::string> ist = zeilen(ordner / "liste.txt");
    pruefen(ist == soll, "Dateiliste, " + wie + ": das Menü zeigt" + verbunden(ist) + "\nstatt" + verbunden(soll));
  };
  auto neugestartet = [&](const std::string& wie, bool ja) {
    const std::string start = dateiinhalt(ordner / "neustart.txt");
    pruefen(start == (ja ? "RESET\n" : ""), "Dateiliste, " + wie + ": der Neustart startet \"" + start + "\"");
  };

  // a start that shows the list as the file holds it, opens entry 3 from
  // the list and restarts; the restart's start opens that drawing; each
  // later start shows the list as the one before left it
  laufmit("erster Start, Eintrag 3 geöffnet, Neustart", {"liste", "zuletzt:3", "neustart"});
  liste("beim ersten Start", namen);
  const std::vector<std::string> oben3{namen[2], namen[0], namen[1], namen[3], namen[4], namen[5]};
  neugestartet("Neustart mit Eintrag 3", true);
  laufmit("Start des Neustarts", {"arg:RESET", "offen:" + namen[2], "liste", "beenden"});
  liste("nach Eintrag 3 und dem Neustart", oben3);

  // the About box: reset and restore whose restart stops at its save dialog
  // leave the settings file as it was; the next start keeps its recent files
  const fs::path sicherung = fs::path(ini).replace_extension(".DAT");
  {
    std::ofstream aus(sicherung, std::ios::binary);
    aus << "[Dateien]\nDatei0=" << namen[5] << "\nDatei1=" << namen[4] << "\n";
  }
  laufmit("Grundeinstellung und Wiederherstellen abgebrochen",
          {"ebene:ok", "ini:merken", "info:grund:abbrechen", "bleibt", "ini:gleich", "info:zurueck:abbrechen", "bleibt",
           "ini:gleich", "beenden"});
  neugestartet("Grundeinstellung und Wiederherstellen abgebrochen", false);
  // the restore going on: the backup is the settings file, and the next start's
  laufmit("Wiederherstellen", {"liste", "info:zurueck"});
  liste("nach dem abgebrochenen Zurücksetzen", oben3);
  neugestartet("Wiederherstellen", true);
  pruefen(dateiinhalt(ini) == dateiinhalt(sicherung), "Dateiliste: die Sicherung ist nicht wiederhergestellt");
  // the reset going on: no settings file
  laufmit("Grundeinstellung", {"liste", "info:grund"});
  liste("nach dem Wiederherstellen", {namen[5], namen[4]});
  neugestartet("Grundeinstellung", true);
  pruefen(!fs::exists(ini), "Dateiliste: die Grundeinstellung lässt die Einstellungsdatei stehen");
}

void ende(const char* programm) {
  const struct {
    const char* fenster;
    const char* oeffnen;
  } offen[] = {
      {"Zeichnungsübersicht (F11)", "F11"},
      {"Zeichnungsübersicht (Menü)", "menue:GesamterPlan1"},
      {"Ebenenmanager (F10)", "F10"},
      {"Ansichtenmanager (F4)", "F4"},
      {"Stückliste", "menue:Stckliste1"},
      {"Debugger", "menue:Debugger1"},
  };
  int n = 0;
  for (const auto& o : offen)
    for (const char* weg : {"beenden", "schliessen"}) {
      const fs::path ordner = fs::temp_directory_path() / "ende" / std::to_string(++n);
      fs::create_directories(ordner);
      const int e = laufen(programm, {ordner.string(), o.oeffnen, weg});
      pruefen(e == 0, std::string(o.fenster) + " offen, dann " +
                          (std::string(weg) == "beenden" ? "\"Datei > Beenden\"" : "das Fenster geschlossen") +
                          ": das Programm " + endetext(e) + " statt mit 0");
    }

  // "Abbrechen" on the way out keeps all; a drawing left unchanged asks
  // nothing; a named drawing is saved by the restart, which goes on
  const struct {
    const char* wie;
    std::vector<std::string> schritte;
    bool neugestartet;
  } faelle[] = {
      {"Neustart, Speicherdialog abgebrochen",
       {"F10", "F4", "ebene:ok", "neustart:abbrechen", "bleibt", "beenden"}, false},
      {"\"Datei > Beenden\", \"Abbrechen\"",
       {"F10", "F11", "menue:Debugger1", "ebene:ok", "beenden:abbrechen", "bleibt", "beenden"}, false},
      {"Fenster geschlossen, \"Abbrechen\"",
       {"F4", "menue:Stckliste1", "ebene:ok", "schliessen:abbrechen", "bleibt", "neustart:abbrechen", "bleibt",
        "schliessen"},
       false},
      {"\"Neue Ebene...\" mit Esc verlassen, dann \"Datei > Beenden\"", {"F10", "ebene:esc", "beenden:frei"}, false},
      {"die Importe und \"Zeichnung öffnen...\" mit abgebrochenem Dateidialog, dann \"Datei > Beenden\"",
       {"datei:KartevoZeichnungen1", "datei:DXFDateien1", "datei:DXFDWGalsBild1", "datei:SVG1", "datei:ffnen1",
        "beenden:frei"},
       false},
      {"benannte Zeichnung, Neustart", {"F10", "ebene:ok", "speichern:", "ebene:ok", "neustart"}, true},
  };
  for (const auto& f : faelle) {
    const fs::path ordner = fs::temp_directory_path() / "ende" / std::to_string(++n);
    fs::create_directories(ordner);
    const fs::path datei = ordner / "plan.kxz";
    std::vector<std::string> args{ordner.string()};
    for (const std::string& s : f.schritte) args.push_back(s == "speichern:" ? s + datei.string() : s);
    const int e = laufen(programm, args);
    pruefen(e == 0, std::string(f.wie) + ": das Programm " + endetext(e) + " statt mit 0");
    std::ifstream ein(ordner / "neustart.txt");
    const std::string start((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    pruefen(start == (f.neugestartet ? "RESET\n" : ""),
            std::string(f.wie) + ": der Neustart startet \"" + start + "\"");
    if (!f.neugestartet) continue;
    std::ifstream a(datei, std::ios::binary), b(datei.string() + ".erst", std::ios::binary);
    const std::string jetzt((std::istreambuf_iterator<char>(a)), std::istreambuf_iterator<char>());
    const std::string erst((std::istreambuf_iterator<char>(b)), std::istreambuf_iterator<char>());
    pruefen(!jetzt.empty() && !erst.empty() && jetzt != erst,
            std::string(f.wie) + ": die zweite neue Ebene ist nicht gespeichert");
    // the drawing it saved, and its settings folder, serve the recent files
    dateiliste(programm, datei, ordner / "einstellungen");
  }
}

struct Ort {
  int x = 0, y = 0, b = 0, h = 0;
  bool drin = false;
  bool operator==(const Ort& o) const { return x == o.x && y == o.y && b == o.b && h == o.h; }
};

std::string text(const Ort& o) {
  return std::to_string(o.x) + "," + std::to_string(o.y) + " " + std::to_string(o.b) + "×" + std::to_string(o.h);
}

// The places a run reported, by name; the file is emptied for the next run.
std::map<std::string, Ort> orte(const fs::path& ordner) {
  std::map<std::string, Ort> m;
  std::ifstream ein(ordner / "orte.txt");
  std::string name;
  Ort o;
  int drin = 0;
  while (ein >> name >> o.x >> o.y >> o.b >> o.h >> drin) {
    o.drin = drin != 0;
    m[name] = o;
  }
  ein.close();
  fs::remove(ordner / "orte.txt");
  return m;
}

// Runs the program once in <ordner> with the steps; the places it reported.
std::map<std::string, Ort> starten(const char* programm, const fs::path& ordner, const std::string& wie,
                                   std::vector<std::string> schritte) {
  schritte.insert(schritte.begin(), ordner.string());
  schritte.push_back("beenden");
  const int e = laufen(programm, schritte);
  pruefen(e == 0, wie + ": der Lauf " + endetext(e));
  return orte(ordner);
}

void plaetze(const char* programm) {
  const fs::path basis = fs::temp_directory_path() / "plaetze";
  // each manager opened, its place noted, and closed again: the next start
  // does not open it by itself
  const std::vector<std::string> messen{"F10", "melden:ebenen", "zu:F10", "F4", "melden:ansichten", "zu:F4"};
  // a first start: the places and sizes all others are held against
  const auto erst = starten(programm, basis / "erst", "erster Start", messen);
  pruefen(erst.size() == 2, "erster Start: F10 und F4 öffnen die Manager nicht");
  for (const auto& [name, o] : erst)
    pruefen(o.drin && o.b > 200 && o.h > 200,
            "erster Start: der Manager " + name + " liegt bei " + text(o) + ", nicht ganz im Bildschirm");

  // a start that opens neither, then one that opens both
  const fs::path zwei = basis / "zwei";
  starten(programm, zwei, "Start ohne Manager", {});
  const auto danach = starten(programm, zwei, "Start nach einem ohne Manager", messen);
  for (const auto& [name, o] : erst)
    pruefen(danach.count(name) && danach.at(name) == o && danach.at(name).drin,
            "nach einem Start ohne Manager: " + name + " bei " +
                (danach.count(name) ? text(danach.at(name)) : "-") + " statt wie beim ersten Start bei " + text(o));

  // a place and size set in one run, a run that opens neither, then both again
  const auto gesetzt = starten(programm, zwei, "Start, der die Orte setzt",
                               {"F10", "ort:90,120,930,420", "melden:ebenen", "zu:F10", "F4",
                                "ort:1000,40,240,560", "melden:ansichten", "zu:F4"});
  for (const auto& [name, o] : gesetzt)
    pruefen(!(o == erst.at(name)), "der gesetzte Ort von " + name + " gleicht dem des ersten Starts");
  starten(programm, zwei, "zweiter Start ohne Manager", {});
  const auto wieder = starten(programm, zwei, "Start nach dem gesetzten Ort", messen);
  for (const auto& [name, o] : gesetzt)
    pruefen(wieder.count(name) && wieder.at(name) == o,
            "der gesetzte Ort von " + name + " (" + text(o) + ") kommt nicht wieder: " +
                (wieder.count(name) ? text(wieder.at(name)) : "-"));

  // the layer manager set to 700 pixels in one run (a width it once widened
  // to its bar's need) keeps that width there and comes back with it in the next
  const auto schmal = starten(programm, zwei, "Start, der den Ebenenmanager schmal setzt",
                              {"F10", "ort:90,120,700,420", "melden:ebenen", "zu:F10"});
  const auto schmalwieder = starten(programm, zwei, "Start nach dem schmalen Ebenenmanager",
                                    {"F10", "melden:ebenen", "zu:F10"});
  if (gesetzt.count("ebenen") && schmal.count("ebenen")) {
    const int rahmen = gesetzt.at("ebenen").b - 930;  // the frame's part of the width
    pruefen(schmal.at("ebenen").b == 700 + rahmen,
            "der auf 700 Pixel gesetzte Ebenenmanager ist " + text(schmal.at("ebenen")) + " groß");
    pruefen(schmalwieder.count("ebenen") && schmalwieder.at("ebenen") == schmal.at("ebenen"),
            "der schmale Ebenenmanager (" + text(schmal.at("ebenen")) + ") kommt nicht wieder: " +
                (schmalwieder.count("ebenen") ? text(schmalwieder.at("ebenen")) : "-"));
  } else {
    pruefen(false, "F10 öffnet den Ebenenmanager nicht");
  }

  // stored places a start cannot use: a first start's instead
  const struct {
    const char* wie;
    const char* links;
    const char* oben;
    const char* ebenenbreite;
    const char* ansichtenbreite;
    const char* hoehe;
  } faelle[] = {
      {"Größe 0", "0", "0", "0", "0", "0"},
      {"Ort rechts unten außerhalb", "5000", "4000", "450", "330", "600"},
      {"Ort links oben außerhalb", "-3000", "-2000", "450", "330", "600"},
  };
  int n = 0;
  for (const auto& f : faelle) {
    std::vector<std::string> schritte;
    for (const char* abschnitt : {"Ebenenmanager", "projektmanager"}) {
      const std::string a = std::string("reg:") + abschnitt + ":";
      const bool ebenen = std::string(abschnitt) == "Ebenenmanager";
      schritte.push_back(a + "Left=" + f.links);
      schritte.push_back(a + "Top=" + f.oben);
      schritte.push_back(a + "Width=" + (ebenen ? f.ebenenbreite : f.ansichtenbreite));
      // the views manager's first height is taller than the screen
      schritte.push_back(a + "Height=" + (ebenen || std::string(f.hoehe) == "0" ? f.hoehe : "1000"));
    }
    schritte.insert(schritte.end(), messen.begin(), messen.end());
    const auto o = starten(programm, basis / ("fall" + std::to_string(++n)), f.wie, schritte);
    for (const auto& [name, e] : erst)
      pruefen(o.count(name) && o.at(name) == e && o.at(name).drin,
              std::string(f.wie) + ": " + name + " bei " + (o.count(name) ? text(o.at(name)) : "-") +
                  " statt wie beim ersten Start bei " + text(e));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  if (teil == "lauf" && argc > 2) return lauf(argv, std::vector<std::string>(argv + 2, argv + argc));
  if (teil != "ende" && teil != "plaetze") {
    std::fprintf(stderr, "Aufruf: verlassen_offscreen ende|plaetze\n");
    return 2;
  }
  // the runs inherit the screen: a common laptop's, or a small one's
  if (teil == "ende")
    test::bildschirmeinrichten(1600, 1000);
  else
    test::bildschirmeinrichten(1280, 800);
  if (teil == "ende") ende(argv[0]);
  if (teil == "plaetze") plaetze(argv[0]);
  if (fehler == 0) std::printf("Verlassen (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
