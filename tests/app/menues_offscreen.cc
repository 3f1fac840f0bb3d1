// The real main window after the program's own start-up, on the offscreen
// platform, as a new user meets it (one part a run, named on the command
// line):
// - menues: every menu and sub-menu opened by the mouse; each visible entry
//   has a caption and the menu draws it;
// - dialoge: every dialog the menus open, through its entry; each row of its
//   lists and combo boxes shows a text or a picture;
// - tasten: Strg+S on a new drawing asks for a name and writes the drawing,
//   on a named one it saves under the name; "Hilfe > Info..." names the
//   version and the build.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "dateiwahl.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;
namespace fs = std::filesystem;

using test::abarbeiten;
using test::fehler;
using test::pruefen;
using test::taste;

std::string st(const QString& s) { return s.toStdString(); }

// A state the window reaches after an input: waited for up to ten seconds
// (the machine may be busy).
bool bald(const std::function<bool()>& zustand) { return test::bald(zustand, 10000); }

// Pixels of `r` in `bild` that differ from the colour most of them have:
// none for a row that draws nothing on its background.
int tinte(const QImage& bild, QRect r) {
  r = r.intersected(bild.rect());
  std::map<QRgb, int> farben;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++farben[bild.pixel(x, y)];
  int meiste = 0;
  for (const auto& [farbe, zahl] : farben) meiste = std::max(meiste, zahl);
  return r.width() * r.height() - meiste;
}

// The caption of a menu entry without its accelerator marks and shortcut.
std::string beschriftung(const QAction* a) {
  QString t = a->text();
  if (const auto tab = t.indexOf(QLatin1Char('\t')); tab >= 0) t.truncate(tab);
  t.remove(QLatin1Char('&'));
  return st(t.trimmed());
}

// ---- menus ------------------------------------------------------------------


// A line drawn as one undo step of its own: the drawing has a change.
void linie(double x1, double y1, double x2, double y2) {
  core::undoschrittanlegen();
  core::linieanlegen(0, 0, 0, 0, 1, 1, 0);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  core::setzelinie(i, x1, y1, x2, y2);
  global::Geaendert = 1;
}


struct Menuegang {
  int eintraege = 0;
  std::set<std::string> geoeffnet;  // the menus' component names
};

// An open menu as it shows now: every visible entry has a caption, and its
// row shows it (the caption's part of the row, left of the shortcuts and
// the sub-menu arrows, is not blank); then each enabled sub-menu, opened by
// a click on its entry, the same way.
void menuepruefen(QMenu* menue, const std::string& pfad, Menuegang& gang) {
  pruefen(bald([&] { return menue->isVisible(); }), "das Menü öffnet sich nicht: " + pfad);
  if (!menue->isVisible()) return;
  gang.geoeffnet.insert(st(menue->objectName()));
  const QImage bild = menue->grab().toImage();
  const double dpr = bild.devicePixelRatio();
  for (QAction* a : menue->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    ++gang.eintraege;
    const std::string text = beschriftung(a);
    const std::string wo = pfad + " > " + (text.empty() ? "(" + st(a->objectName()) + ")" : text);
    pruefen(!text.empty(), "Eintrag ohne Beschriftung: " + wo);
    // inside the row, off the menu's frame
    const QRect zeile = menue->actionGeometry(a).adjusted(3, 2, -3, -2);
    const QRect links(QPoint(int(zeile.left() * dpr), int(zeile.top() * dpr)),
                      QSize(int(zeile.width() * dpr * 3 / 5), int(zeile.height() * dpr)));
    pruefen(tinte(bild, links) > 10, "der Eintrag zeigt seine Beschriftung nicht: " + wo);
  }
  for (QAction* a : menue->actions()) {
    QMenu* unter = a->menu();
    if (!unter || !a->isVisible() || !a->isEnabled()) continue;
    const std::string wo = pfad + " > " + beschriftung(a);
    const QPoint mitte = menue->actionGeometry(a).center();
    QTest::mouseMove(menue, mitte);
    abarbeiten();
    QTest::mouseClick(menue, Qt::LeftButton, Qt::NoModifier, mitte);
    menuepruefen(unter, wo, gang);
    QTest::keyClick(unter, Qt::Key_Escape);
    pruefen(bald([&] { return !unter->isVisible(); }), "das Menü schließt nicht mit Esc: " + wo);
  }
}

void menues(app::Hauptfenster& fenster) {
  // a drawing with something marked, where the selection's menus are enabled
  for (int k = 0; k < 5; ++k) linie(0, k * 10, 100, k * 10 + 50);
  taste(fenster, Qt::Key_A, Qt::ControlModifier);
  pruefen(bald([] { return global::Markierungaktiv == 1; }), "Strg+A markiert nichts");
  QMenuBar* leiste = fenster.menuBar();
  pruefen(leiste->isVisible(), "keine Menüleiste");
  Menuegang gang;
  for (QAction* a : leiste->actions()) {
    QMenu* menue = a->menu();
    if (!menue || !a->isVisible() || !a->isEnabled()) continue;
    const std::string wo = beschriftung(a);
    pruefen(!wo.empty(), "Menü ohne Beschriftung: " + st(a->objectName()));
    QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, leiste->actionGeometry(a).center());
    menuepruefen(menue, wo, gang);
    QTest::keyClick(menue, Qt::Key_Escape);
    abarbeiten();
    if (menue->isVisible()) menue->hide();
    pruefen(bald([&] { return !menue->isVisible(); }), "das Menü schließt nicht: " + wo);
  }
  // the menus that the commands fill at start-up were among them
  for (const char* n : {"Auswahlallersichtbaren1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1",
                        "Loeschenallersichtbaren1", "AuswahlnachEigenschaft1", "Rahmenheraustrennen1"})
    pruefen(gang.geoeffnet.count(n) || !fenster.aktion(n) || !fenster.aktion(n)->isEnabled(),
            std::string("nicht geöffnet: ") + n);
  for (const char* n : {"Auswahlallersichtbaren1", "Auswahlaufhebenfralle1", "Auswahlaufhebenauerfralle1",
                        "Loeschenallersichtbaren1"})
    pruefen(gang.geoeffnet.count(n), std::string("das Untermenü öffnet sich nicht: ") + n);
  pruefen(gang.eintraege > 250, "zu wenige Einträge gesehen: " + std::to_string(gang.eintraege));
  std::printf("%d Menüeinträge in %zu Menüs gesehen\n", gang.eintraege, gang.geoeffnet.size());
  for (QMenu* m : fenster.findChildren<QMenu*>())
    if (!m->objectName().isEmpty() && !gang.geoeffnet.count(st(m->objectName())))
      std::printf("nicht geöffnet: %s\n", st(m->objectName()).c_str());
}

// ---- dialogs ----------------------------------------------------------------

// A row as the list draws it, onto its background: false when nothing shows.
// The combo boxes' own delegate paints the popup's menu rows; a row there
// shows what a plain item view shows of the same item.
bool zeilezeigt(QAbstractItemDelegate* d, const QModelIndex& i, QWidget* w, QSize symbol) {
  QStyleOptionViewItem opt;
  opt.initFrom(w);
  opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  opt.state |= QStyle::State_Enabled;
  opt.decorationSize = symbol.isValid() ? symbol : QSize(16, 16);
  opt.font = w->font();
  opt.fontMetrics = QFontMetrics(opt.font);
  const QSize g = d->sizeHint(opt, i);
  opt.rect = QRect(0, 0, std::max({g.width(), w->width(), 60}), std::max(g.height(), 8));
  QImage bild(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
  bild.fill(w->palette().color(QPalette::Base));
  QPainter p(&bild);
  d->paint(&p, opt, i);
  p.end();
  return tinte(bild, bild.rect()) > 3;
}

bool trenner(const QModelIndex& i) {
  return i.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// Every shown list and combo box of a window: each row shows a text or a picture.
void listenpruefen(QWidget* fenster, const std::string& wo, int& zeilen) {
  static QStyledItemDelegate schlicht;
  for (QComboBox* c : fenster->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(fenster)) continue;
    const char* art = c->itemDelegate()->metaObject()->className();
    const bool eigenes = std::string(art) != "QComboMenuDelegate" && std::string(art) != "QComboBoxDelegate";
    QAbstractItemDelegate* d = eigenes ? c->itemDelegate() : &schlicht;
    const std::string name = wo + ", Liste " + (c->objectName().isEmpty() ? "ohne Namen" : st(c->objectName()));
    int leer = 0;
    for (int r = 0; r < c->count(); ++r) {
      const QModelIndex i = c->model()->index(r, c->modelColumn(), c->rootModelIndex());
      if (trenner(i)) continue;
      ++zeilen;
      if (!zeilezeigt(d, i, c, c->iconSize())) ++leer;
    }
    pruefen(leer == 0, name + ": " + std::to_string(leer) + " von " + std::to_string(c->count()) +
                           " Zeilen ohne Text und Bild");
  }
  for (QListView* v : fenster->findChildren<QListView*>()) {
    // a combo box's pop-up list is looked at with its box
    bool inbox = false;
    for (QObject* o = v->parent(); o && o != fenster; o = o->parent()) inbox = inbox || qobject_cast<QComboBox*>(o);
    if (inbox || !v->isVisibleTo(fenster) || !v->model()) continue;
    const std::string name = wo + ", Liste " + (v->objectName().isEmpty() ? "ohne Namen" : st(v->objectName()));
    int leer = 0, alle = 0;
    for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r) {
      const QModelIndex i = v->model()->index(r, v->modelColumn(), v->rootIndex());
      if (v->isRowHidden(r) || trenner(i)) continue;
      ++alle, ++zeilen;
      if (!zeilezeigt(v->itemDelegateForIndex(i), i, v->viewport(), v->iconSize())) ++leer;
    }
    pruefen(leer == 0, name + ": " + std::to_string(leer) + " von " + std::to_string(alle) +
                           " Zeilen ohne Text und Bild");
  }
}

// Looks at each window a menu entry opens, modal (while the entry's command
// waits for it) or not, and closes it.
class Dialogschau {
 public:
  Dialogschau() {
    QObject::connect(&uhr_, &QTimer::timeout, [this] { nachsehen(); });
    uhr_.start(20);
  }
  // The entry's command runs; every window it opens is looked at.
  void eintrag(QAction* a, const std::string& wo) {
    wo_ = wo;
    std::set<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) vorher.insert(w);
    a->trigger();
    abarbeiten();
    // windows left open without a modal loop: the layer manager, the overview
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || vorher.count(w) || qobject_cast<QMenu*>(w)) continue;
      schauen(w);
      test::Meldungswaechter::schliessen(w);
      abarbeiten();
    }
    pruefen(bald([] { return QApplication::activeModalWidget() == nullptr; }), wo + ": ein Fenster bleibt offen");
  }
  int fenster = 0, zeilen = 0;

 private:
  void schauen(QWidget* w) {
    ++fenster;
    listenpruefen(w, wo_ + " (" + st(w->windowTitle()) + ")", zeilen);
  }
  // A modal window is looked at on the turn after it came, once it shows.
  void nachsehen() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w != offen_) {
      offen_ = w;
      return;
    }
    offen_ = nullptr;
    schauen(w);
    test::Meldungswaechter::schliessen(w);
  }
  QTimer uhr_;
  QPointer<QWidget> offen_;
  std::string wo_;
};

// Every menu entry that opens a dialog ("..." at its end), in menu order.
void dialogeintraege(QMenu* menue, const std::string& pfad, std::vector<std::pair<QAction*, std::string>>& liste) {
  for (QAction* a : menue->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    const std::string wo = pfad + " > " + beschriftung(a);
    if (a->menu()) {
      if (a->isEnabled()) dialogeintraege(a->menu(), wo, liste);
      continue;
    }
    // TWAIN asks for a scanner, which the test machine has none of
    if (a->isEnabled() && beschriftung(a).ends_with("...") && a->objectName() != "Scannen1") liste.emplace_back(a, wo);
  }
}

void dialoge(app::Hauptfenster& fenster) {
  test::Dateiwahl wahl;  // file dialogs: cancelled
  // a drawing with something marked, for the dialogs on the marked objects
  for (int k = 0; k < 5; ++k) linie(0, k * 10, 100, k * 10 + 50);
  taste(fenster, Qt::Key_A, Qt::ControlModifier);
  pruefen(bald([] { return global::Markierungaktiv == 1; }), "Strg+A markiert nichts");
  std::vector<std::pair<QAction*, std::string>> liste;
  for (QAction* a : fenster.menuBar()->actions())
    if (a->menu() && a->isVisible() && a->isEnabled()) dialogeintraege(a->menu(), beschriftung(a), liste);
  Dialogschau schau;
  bool eigenschaften = false;
  for (const auto& [a, wo] : liste) {
    const int vorher = schau.fenster;
    schau.eintrag(a, wo);
    if (a->objectName() == "Eigenschaftenersetzen1") eigenschaften = schau.fenster > vorher;
  }
  pruefen(eigenschaften, "\"Eigenschaften ersetzen...\" zeigt keinen Dialog");
  pruefen(schau.fenster > 40, "zu wenige Dialoge gesehen: " + std::to_string(schau.fenster));
  std::printf("%zu Einträge, %d Fenster, %d Zeilen gesehen\n", liste.size(), schau.fenster, schau.zeilen);
}

// ---- keys and the About box ---------------------------------------------------

uintmax_t groesse(const fs::path& p) {
  std::error_code ec;
  const uintmax_t n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

void speichern(app::Hauptfenster& fenster) {
  const fs::path ordner = fs::temp_directory_path() / "speichern";
  fs::create_directories(ordner);
  const fs::path datei = ordner / "erste.kxz";
  test::Dateiwahl wahl;
  wahl.antwort = datei.string();

  linie(0, 0, 100, 50);
  const QAction* sichern = fenster.aktion("Sichern1");
  pruefen(sichern && !sichern->isEnabled(), "\"Zeichnung speichern\" ist für eine neue Zeichnung bedienbar");
  taste(fenster, Qt::Key_S, Qt::ControlModifier);
  pruefen(wahl.aufrufe == 1, "Strg+S auf einer neuen Zeichnung fragt nicht nach dem Namen");
  pruefen(groesse(datei) > 0, "Strg+S auf einer neuen Zeichnung schreibt nichts");
  pruefen(global::Geaendert == 0, "die neue Zeichnung gilt nach Strg+S als ungespeichert");
  pruefen(bald([&] { return fenster.windowTitle().contains("erste"); }), "der Titel nennt den Namen nicht");

  // the named drawing: saved under its name, without a question
  const uintmax_t vorher = groesse(datei);
  for (int k = 1; k <= 20; ++k) linie(0, k * 10, 100, k * 10 + 50);
  pruefen(bald([&] { return sichern->isEnabled(); }),
          "\"Zeichnung speichern\" ist für eine benannte Zeichnung gesperrt");
  taste(fenster, Qt::Key_S, Qt::ControlModifier);
  pruefen(wahl.aufrufe == 1, "Strg+S auf einer benannten Zeichnung fragt nach einem Namen");
  pruefen(global::Geaendert == 0, "Strg+S speichert die benannte Zeichnung nicht");
  pruefen(groesse(datei) > vorher, "Strg+S schreibt die Änderung nicht in die Datei");
}

// "Hilfe > Info..." chosen with the mouse: the box names the program as the
// title bar does, its version and its build.
void info(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  std::vector<std::string> texte;
  int falsch = 0;
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        "Info", [](QWidget* w) { return w->windowTitle() == "Info"; },
        [&](QWidget* w) {
          for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible()) texte.push_back(st(l->text()));
          test::Meldungswaechter::schliessen(w);
        },
        &falsch);
    QMenuBar* leiste = fenster.menuBar();
    QAction* hilfe = fenster.aktion("Hilfe1");
    QAction* eintrag = fenster.aktion("Info1");
    pruefen(hilfe && eintrag, "kein Menü \"Hilfe > Info...\"");
    if (!hilfe || !eintrag) return;
    QTest::mouseClick(leiste, Qt::LeftButton, Qt::NoModifier, leiste->actionGeometry(hilfe).center());
    QMenu* menue = hilfe->menu();
    pruefen(bald([&] { return menue->isVisible(); }), "das Menü \"Hilfe\" öffnet sich nicht");
    const QPoint mitte = menue->actionGeometry(eintrag).center();
    QTest::mouseMove(menue, mitte);
    abarbeiten();
    QTest::mouseClick(menue, Qt::LeftButton, Qt::NoModifier, mitte);
    pruefen(bald([&] { return antwort.beantwortet(); }), "die Info erscheint nicht");
  }
  waechter.aussetzen(false);
  pruefen(falsch == 0, "Info: unerwartete Fenster");
  // the program's name and version as the title bar shows them
  const std::string titel = st(fenster.windowTitle());
  const std::string programm = titel.substr(0, titel.find(" - "));
  auto steht = [&](const std::function<bool(const std::string&)>& wie) {
    return std::any_of(texte.begin(), texte.end(), wie);
  };
  pruefen(steht([&](const std::string& t) { return t == programm; }),
          "die Info nennt das Programm nicht als \"" + programm + "\"");
  const std::string version = programm.substr(programm.find(' ') + 1);
  pruefen(version.find_first_of("0123456789") != std::string::npos, "kein Versionsstand im Titel: " + titel);
  pruefen(steht([&](const std::string& t) { return t == version; }),
          "die Info nennt die Version \"" + version + "\" nicht");
  pruefen(steht([](const std::string& t) { return t.starts_with("Build ") && t.size() > 7; }),
          "die Info nennt den Build nicht");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  if (teil != "menues" && teil != "dialoge" && teil != "tasten") {
    std::fprintf(stderr, "Aufruf: menues_offscreen menues|dialoge|tasten\n");
    return 2;
  }
  test::eigenesheim();
  test::Echteanwendung anwendung(argv);
  int meldungen = 0;
  // the dialog walk looks at and closes its windows itself
  std::unique_ptr<test::Meldungswaechter> waechter;
  if (teil != "dialoge") waechter = std::make_unique<test::Meldungswaechter>(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.starten(1600, 1000)) return 1;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    fenster.activateWindow();
    pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Fenster wird nicht aktiv");
    global::Bereit = 1;
    if (teil == "menues") menues(fenster);
    if (teil == "dialoge") dialoge(fenster);
    if (teil == "tasten") {
      speichern(fenster);
      info(fenster, *waechter);
    }
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Menüs (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
