// The real main window after the program's own start-up, on the offscreen
// platform, as a new user meets it (one part a run, named on the command
// line):
// - menues: every menu and sub-menu opened by the mouse; each visible entry
//   has a caption and the menu draws it;
//   the drawing area's context menu shows its separators as lines alone;
// - dialoge: every dialog the menus open, through its entry; each row of its
//   lists and combo boxes shows a text or a picture; the dialog lies on the
//   screen (1600 × 1000) with its buttons in sight; every tab title, column
//   header and caption shows whole; Tab from its first control reaches its OK
//   (or the button that closes it) without getting stuck in a table or a
//   multi-line field;
// - tasten: Strg+S on a new drawing asks for a name and writes the drawing,
//   on a named one it saves under the name; an Esc pressed before the window
//   became active and never let go there is up once the start made it
//   active; a drawing opened with Esc held and "Alles Folgende verwerfen" is
//   not saved over its whole file by Strg+S unasked (nor is that file's name
//   proposed); a drawing of a million lines shows its progress while it is
//   saved and opened, carries and selects its printer, and an Esc pressed
//   while it loads asks whether to stop; its part autosaves to the copy
//   without a dialog; "Hilfe > Info..." names the
//   version and the build; the move bar moves on Return; the undo counter
//   shows the steps there are; the drawing overview (F11) shows its whole
//   area, frame and rulers after each area option and each size;
// - bildschirm: the same walk on a small screen (1280 × 800): every window
//   the menus open, the layer manager and the overview included, lies on
//   the screen with its buttons in sight once it has settled, with contents
//   that scroll at both ends of their scroll bar;
// - klein: every dialog the menus open on a netbook's screen (1024 × 600),
//   "Optionen > Im- und Export" among those whose contents scroll: the
//   closing buttons (OK, Abbrechen, ...) in sight at both ends of the scroll
//   bar;
// - lineale: the main rulers, their spacings and the status line's
//   coordinates are the same with the drawing overview open as with it
//   closed, after a drawing is opened from the recent list, shown whole,
//   zoomed and moved by the mouse; a polyline between its clicks keeps its
//   points, anchor and rubber band across a repaint alike;
// - neustart: after a restart "Zeichnung öffnen..." begins in the folder a
//   drawing was last saved to or opened from (each run a process of its own).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/programmlauf.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "render/renderer_dienste.h"
#include "dateiwahl.h"
#include "fehlerzaehler.h"
#include "platform/drucker.h"
#include "platform/ereignisse.h"
#include "textfang.h"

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

// The drawing area's context menu, opened by a right click while objects are
// marked: each separator row shows its line and no writing (no pixel nearer
// the colour of the menu's text than that of its background).
void kontextmenue(app::Hauptfenster& fenster) {
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  pruefen(flaeche, "keine Zeichenfläche");
  if (!flaeche) return;
  pruefen(global::Markierungaktiv == 1, "für das Kontextmenü ist nichts markiert");
  int trenner = 0;
  bool gesehen = false;
  QTimer uhr;
  QObject::connect(&uhr, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!m || gesehen) return;
    gesehen = true;
    const QImage bild = m->grab().toImage();
    const double dpr = bild.devicePixelRatio();
    const int schrift = qGray(m->palette().color(QPalette::Text).rgb());
    for (QAction* a : m->actions()) {
      if (!a->isSeparator() || !a->isVisible()) continue;
      ++trenner;
      const QRect g = m->actionGeometry(a);
      const QRect r(QPoint(int(g.left() * dpr), int(g.top() * dpr)), QSize(int(g.width() * dpr), int(g.height() * dpr)));
      std::map<QRgb, int> farben;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++farben[bild.pixel(x, y)];
      QRgb grund = 0;
      int meiste = 0;
      for (const auto& [farbe, zahl] : farben)
        if (zahl > meiste) meiste = zahl, grund = farbe;
      const int abstand = std::abs(qGray(grund) - schrift);
      int geschrieben = 0;
      for (const auto& [farbe, zahl] : farben)
        if (2 * std::abs(qGray(farbe) - qGray(grund)) > abstand) geschrieben += zahl;
      pruefen(geschrieben == 0, "Kontextmenü: die Trennlinie \"" + st(a->objectName()) + "\" zeigt " +
                                    std::to_string(geschrieben) + " Pixel Schrift");
    }
    m->close();
  });
  uhr.start(20);
  const QPoint p = flaeche->rect().center();
  QTest::mouseClick(flaeche, Qt::RightButton, Qt::NoModifier, p);
  pruefen(bald([&] { return gesehen; }), "ein Rechtsklick auf markierte Objekte zeigt kein Kontextmenü");
  pruefen(bald([] { return QApplication::activePopupWidget() == nullptr; }), "das Kontextmenü schließt nicht");
  pruefen(!gesehen || trenner > 0, "das Kontextmenü zeigt keine Trennlinie");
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

// A row as its view draws it into the place the view gives it: each text it
// draws lies whole inside the row, is not elided and holds the whole name the
// row stands for (its display text, or the name a tile keeps). Empty when
// whole, else what the row shows.
std::string zeileganz(QAbstractItemView* v, const QModelIndex& i) {
  QStyleOptionViewItem opt;
  opt.initFrom(v->viewport());
  opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  opt.font = v->font();
  opt.fontMetrics = QFontMetrics(opt.font);
  opt.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(16, 16);
  opt.widget = v;
  opt.rect = v->visualRect(i);
  if (opt.rect.isEmpty()) return "";
  // a list in list mode gives its rows the viewport's width
  if (auto* l = qobject_cast<QListView*>(v); l && l->viewMode() == QListView::ListMode && !l->isWrapping())
    opt.rect.setWidth(std::min(opt.rect.width(), v->viewport()->width() - opt.rect.left()));
  opt.rect.moveTo(0, 0);
  test::Textfang fang(opt.rect.size());
  {
    QPainter p(&fang);
    v->itemDelegateForIndex(i)->paint(&p, opt, i);
  }
  QString gezeigt;
  bool ganz = true;
  for (const test::Gemaltertext& t : fang.texte()) {
    ganz = ganz && test::textganz(t, QRectF(opt.rect));
    gezeigt += t.text;
  }
  QString name = i.data(Qt::DisplayRole).toString();
  if (name.isEmpty()) name = i.data(Qt::UserRole).toString();
  const auto ohneraum = [](QString t) {
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\n'));
    return t;
  };
  if (!gezeigt.isEmpty() && !name.isEmpty() && !ohneraum(gezeigt).contains(ohneraum(name))) ganz = false;
  return ganz ? "" : st(gezeigt.isEmpty() ? name : gezeigt);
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
    int leer = 0, alle = 0, abgeschnitten = 0;
    std::string beispiel;
    for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r) {
      const QModelIndex i = v->model()->index(r, v->modelColumn(), v->rootIndex());
      if (v->isRowHidden(r) || trenner(i)) continue;
      ++alle, ++zeilen;
      if (!zeilezeigt(v->itemDelegateForIndex(i), i, v->viewport(), v->iconSize())) ++leer;
      if (const std::string t = zeileganz(v, i); !t.empty()) {
        if (beispiel.empty()) beispiel = t;
        ++abgeschnitten;
      }
    }
    pruefen(leer == 0, name + ": " + std::to_string(leer) + " von " + std::to_string(alle) +
                           " Zeilen ohne Text und Bild");
    pruefen(abgeschnitten == 0, name + ": " + std::to_string(abgeschnitten) + " von " + std::to_string(alle) +
                                    " Zeilen zeigen ihren Text nicht ganz, so \"" + beispiel + "\"");
  }
}

QString ohnekuerzel(QString t) {
  t.remove(QLatin1Char('&'));
  return t;
}

std::string rechteck(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "×" +
         std::to_string(r.height());
}

// A button that ends the dialog: its OK, its cancel, its closing button.
bool schliesst(const QWidget* w) {
  const auto* k = qobject_cast<const QAbstractButton*>(w);
  if (!k) return false;
  if (const auto* box = qobject_cast<const QDialogButtonBox*>(k->parentWidget())) {
    const QDialogButtonBox::ButtonRole rolle = box->buttonRole(const_cast<QAbstractButton*>(k));
    if (rolle == QDialogButtonBox::AcceptRole || rolle == QDialogButtonBox::RejectRole ||
        rolle == QDialogButtonBox::YesRole || rolle == QDialogButtonBox::NoRole)
      return true;
  }
  const std::string t = st(ohnekuerzel(k->text()).trimmed());
  return t == "OK" || t == "Abbrechen" || t == "Schließen" || t == "Beenden";
}

std::string name(const QWidget* w) {
  if (!w) return "(nichts)";
  std::string n = w->metaObject()->className();
  if (!w->objectName().isEmpty()) n += " " + st(w->objectName());
  if (const auto* k = qobject_cast<const QAbstractButton*>(w)) n += " \"" + st(ohnekuerzel(k->text())) + "\"";
  return n;
}

// The window lies on the screen it opened on, its frame included, and each
// button that ends it is in sight there whole.
void bildschirmpruefen(QWidget* w, const std::string& wo) {
  const QScreen* s = w->screen();
  if (!s) return;
  const QRect frei = s->availableGeometry();
  pruefen(frei.contains(w->frameGeometry()),
          wo + ": das Fenster (" + rechteck(w->frameGeometry()) + ") ragt über den Bildschirm (" + rechteck(frei) + ")");
  for (QAbstractButton* k : w->findChildren<QAbstractButton*>()) {
    if (!k->isVisibleTo(w) || !schliesst(k)) continue;
    const QRect sichtbar = k->visibleRegion().boundingRect();
    const QRect global(k->mapToGlobal(sichtbar.topLeft()), sichtbar.size());
    pruefen(sichtbar.size() == k->size() && frei.contains(global),
            wo + ": der Knopf " + name(k) + " ist nicht ganz zu sehen");
  }
}

// The width the widest line of a text takes in a font.
int textbreite(const QFont& f, const QString& t) {
  const QFontMetrics m(f);
  int b = 0;
  for (const QString& zeile : t.split(QLatin1Char('\n'))) b = std::max(b, m.horizontalAdvance(zeile));
  return b;
}

// A cell drawn by its view's delegate into its column shows all the ink it
// shows in a column four times as wide: its text is not cut off.
bool zelleganz(QTableView* v, const QModelIndex& i) {
  const int breite = v->columnWidth(i.column()), hoehe = v->rowHeight(i.row());
  if (breite <= 0 || hoehe <= 0) return true;
  auto bild = [&](int b) {
    QStyleOptionViewItem opt;
    opt.initFrom(v->viewport());
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    opt.font = v->font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.rect = QRect(0, 0, b, hoehe);
    QImage i4(QSize(4 * breite, hoehe), QImage::Format_ARGB32_Premultiplied);
    i4.fill(v->palette().color(QPalette::Base));
    QPainter p(&i4);
    v->itemDelegateForIndex(i)->paint(&p, opt, i);
    p.end();
    return tinte(i4, QRect(0, 0, b, hoehe));
  };
  return bild(breite) >= bild(4 * breite);
}

// Every tab title, column header and caption of the window shows whole.
void ganzpruefen(QWidget* w, const std::string& wo) {
  for (QTabBar* b : w->findChildren<QTabBar*>()) {
    if (!b->isVisibleTo(w)) continue;
    for (int i = 0; i < b->count(); ++i) {
      if (!b->isTabVisible(i)) continue;
      const QString t = ohnekuerzel(b->tabText(i));
      const QRect r = b->tabRect(i);
      pruefen(r.left() >= 0 && r.right() < b->width() && r.width() >= textbreite(b->font(), t),
              wo + ": der Reiter \"" + st(t) + "\" ist nicht ganz zu sehen");
    }
  }
  for (QHeaderView* h : w->findChildren<QHeaderView*>()) {
    if (!h->isVisibleTo(w) || !h->model() || h->orientation() != Qt::Horizontal) continue;
    const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i)) continue;
      const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
      pruefen(t.isEmpty() || h->sectionSize(i) >= textbreite(h->font(), t) + rand,
              wo + ": der Spaltenkopf \"" + st(t) + "\" ist nicht ganz zu sehen");
    }
  }
  // tables that draw their head as their first row
  for (QTableView* v : w->findChildren<QTableView*>()) {
    if (!v->isVisibleTo(w) || !v->model() || v->model()->rowCount() == 0 || !v->horizontalHeader()->isHidden())
      continue;
    for (int s = 0; s < v->model()->columnCount(); ++s)
      if (!v->isColumnHidden(s))
        pruefen(zelleganz(v, v->model()->index(0, s)),
                wo + ": die Kopfzelle der Spalte " + std::to_string(s) + " ist abgeschnitten");
  }
  // tables that draw their head as their first row are read-outs of a few
  // rows: every row in sight
  for (QTableView* v : w->findChildren<QTableView*>()) {
    if (!v->isVisibleTo(w) || !v->model() || v->model()->rowCount() == 0 || !v->horizontalHeader()->isHidden())
      continue;
    pruefen(v->verticalHeader()->length() <= v->viewport()->height(),
            wo + ": die Tabelle zeigt nicht alle ihre " + std::to_string(v->model()->rowCount()) + " Zeilen");
  }
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(w) || l->text().isEmpty()) continue;
    // a caption beside a field that is hidden: the caption goes with it
    QWidget* feld = l->buddy();
    if (!feld && l->parentWidget()) {
      // the grid the caption stands in, maybe deep in the layouts: the cell
      // to its right holds its field
      std::function<QGridLayout*(QLayout*)> suchen = [&](QLayout* lay) -> QGridLayout* {
        if (!lay) return nullptr;
        if (auto* gl = qobject_cast<QGridLayout*>(lay); gl && gl->indexOf(l) >= 0) return gl;
        for (int k = 0; k < lay->count(); ++k)
          if (QGridLayout* t = suchen(lay->itemAt(k)->layout())) return t;
        return nullptr;
      };
      if (QGridLayout* g = suchen(l->parentWidget()->layout())) {
        int zeile = 0, spalte = 0, hoch = 0, breit = 0;
        g->getItemPosition(g->indexOf(l), &zeile, &spalte, &hoch, &breit);
        if (QLayoutItem* rechts = g->itemAtPosition(zeile, spalte + breit)) feld = rechts->widget();
        if (qobject_cast<QLabel*>(feld)) feld = nullptr;
      }
    }
    pruefen(!feld || feld->isVisibleTo(w), wo + ": die Beschriftung \"" + st(l->text()) + "\" steht ohne ihr Feld");
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
      continue;
    const QString t = l->buddy() ? ohnekuerzel(l->text()) : l->text();
    if (l->wordWrap()) {
      // each word on a line of its own at least, and all lines in the label's height
      int wort = 0;
      for (const QString& w2 : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        wort = std::max(wort, textbreite(l->font(), w2));
      pruefen(l->contentsRect().width() >= wort &&
                  l->heightForWidth(l->width()) <= l->height() + 1,
              wo + ": die Beschriftung \"" + st(t) + "\" ist nicht ganz zu sehen");
      continue;
    }
    pruefen(l->contentsRect().width() >= textbreite(l->font(), t),
            wo + ": die Beschriftung \"" + st(t) + "\" ist nicht ganz zu sehen");
  }
  // the text a combo box shows now, editable or not
  for (QComboBox* c : w->findChildren<QComboBox*>()) {
    if (!c->isVisibleTo(w) || c->currentText().isEmpty()) continue;
    // the folder box of a file dialog shows a long path shortened, as such
    // dialogs do; the path is in its list whole
    bool dateidialog = false;
    for (QObject* o = c->parent(); o; o = o->parent()) dateidialog = dateidialog || qobject_cast<QFileDialog*>(o);
    if (dateidialog) continue;
    int frei = 0;
    if (QLineEdit* e = c->lineEdit()) {
      const QMargins m = e->textMargins();
      frei = e->contentsRect().width() - m.left() - m.right() - 2 * 2;  // the edit's own margin
    } else {
      QStyleOptionComboBox o;
      o.initFrom(c);
      o.editable = false;
      o.frame = c->hasFrame();
      o.currentText = c->currentText();
      o.currentIcon = c->itemIcon(c->currentIndex());
      o.iconSize = c->iconSize();
      frei = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
      if (!o.currentIcon.isNull()) frei -= o.iconSize.width() + 4;
    }
    pruefen(frei >= textbreite(c->font(), c->currentText()),
            wo + ": die Auswahl \"" + st(c->currentText()) + "\" von " + name(c) + " ist nicht ganz zu sehen");
  }
  for (QAbstractButton* k : w->findChildren<QAbstractButton*>()) {
    if (!k->isVisibleTo(w) || k->text().isEmpty()) continue;
    // a tool button that shows its picture alone
    if (const auto* t = qobject_cast<QToolButton*>(k);
        t && !t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
      continue;
    const bool kasten = qobject_cast<QCheckBox*>(k) || qobject_cast<QRadioButton*>(k);
    const int noetig = kasten ? k->sizeHint().width() : textbreite(k->font(), ohnekuerzel(k->text()));
    pruefen(k->width() >= noetig, wo + ": die Beschriftung von " + name(k) + " ist nicht ganz zu sehen");
  }
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
    if (!g->isVisibleTo(w) || g->title().isEmpty()) continue;
    pruefen(g->width() >= textbreite(g->font(), ohnekuerzel(g->title())),
            wo + ": der Titel \"" + st(g->title()) + "\" ist nicht ganz zu sehen");
  }
}

// The window walked with Tab from its first control, as a user without a
// mouse goes through it: each Tab moves the caret on to another control, and
// the walk comes to a button that ends the dialog (where it has one) before
// it is back where it began.
void tabgang(QWidget* w, const std::string& wo) {
  std::vector<QWidget*> kette;
  for (QWidget* k = w->nextInFocusChain(); k && k != w && kette.size() < 2000; k = k->nextInFocusChain())
    if ((k->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && k->isVisibleTo(w) && k->isEnabled() && k->window() == w)
      kette.push_back(k);
  if (kette.size() < 2) return;
  const bool mitende = std::any_of(kette.begin(), kette.end(), schliesst);
  QWidget* erster = kette.front();
  erster->setFocus(Qt::TabFocusReason);
  abarbeiten();
  QWidget* jetzt = w->focusWidget();
  for (size_t n = 0; n <= kette.size() + 1; ++n) {
    if (mitende && schliesst(jetzt)) return;
    if (!jetzt) break;
    QTest::keyClick(jetzt, Qt::Key_Tab);
    abarbeiten();
    QWidget* danach = w->focusWidget();
    if (danach == jetzt) {
      pruefen(false, wo + ": Tab bleibt in " + name(jetzt));
      return;
    }
    jetzt = danach;
    if (!mitende && jetzt == erster) return;
  }
  pruefen(false, wo + (mitende ? ": Tab erreicht den Knopf zum Schließen nicht" : ": Tab kommt nicht herum") +
                     " (zuletzt in " + name(jetzt) + ")");
}

// Looks at each window a menu entry opens, modal (while the entry's command
// waits for it) or not, and closes it.
class Dialogschau {
 public:
  // `nurort`: only where each window lies is looked at
  explicit Dialogschau(bool nurort = false) : nurort_(nurort) {
    QObject::connect(&uhr_, &QTimer::timeout, [this] { nachsehen(); });
    uhr_.start(20);
  }
  // The entry's command runs; every window it opens is looked at.
  void eintrag(QAction* a, const std::string& wo) {
    ausloesen([a] { a->trigger(); }, wo);
  }
  // A click or the like runs a command; every window it opens is looked at.
  void ausloesen(const std::function<void()>& befehl, const std::string& wo) {
    wo_ = wo;
    std::set<QWidget*> vorher;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) vorher.insert(w);
    befehl();
    abarbeiten();
    // windows left open without a modal loop: the layer manager, the overview;
    // looked at once what their forms do after the showing is done
    abarbeiten();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || vorher.count(w) || qobject_cast<QMenu*>(w)) continue;
      schauen(w);
      test::Meldungswaechter::schliessen(w);
      abarbeiten();
    }
    pruefen(bald([] { return QApplication::activeModalWidget() == nullptr; }), wo + ": ein Fenster bleibt offen");
  }
  int fenster = 0, zeilen = 0, gerollt = 0;
  std::set<std::string> titel, gerolltetitel;  // of all windows; of those whose contents scroll

 private:
  void schauen(QWidget* w) {
    ++fenster;
    titel.insert(st(w->windowTitle()));
    const std::string wo = wo_ + " (" + st(w->windowTitle()) + ")";
    bildschirmpruefen(w, wo);
    // contents that scroll: the closing buttons stay in sight at both ends
    if (auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("kv_rollflaeche"), Qt::FindDirectChildrenOnly)) {
      QScrollBar* balken = rolle->verticalScrollBar();
      if (balken->maximum() > balken->minimum()) {
        ++gerollt;
        gerolltetitel.insert(st(w->windowTitle()));
        for (const bool unten : {true, false}) {
          balken->setValue(unten ? balken->maximum() : balken->minimum());
          abarbeiten();
          const QList<QAbstractButton*> knoepfe = w->findChildren<QAbstractButton*>();
          const auto schliessende = std::count_if(knoepfe.begin(), knoepfe.end(), [w](QAbstractButton* k) {
            return k->isVisibleTo(w) && schliesst(k);
          });
          pruefen(schliessende > 0, wo + ": kein Knopf schließt das Fenster");
          bildschirmpruefen(w, wo + (unten ? ", ganz nach unten gerollt" : ", ganz nach oben gerollt"));
        }
      }
    }
    if (nurort_) return;
    listenpruefen(w, wo, zeilen);
    ganzpruefen(w, wo);
    tabgang(w, wo);
    // the layer manager lays out its bar anew as the user narrows it: at
    // each width its captions show whole, also in a larger desktop font
    if (w->windowTitle() == QStringLiteral("Ebenenmanager")) {
      const QSize vorher = w->size();
      const QFont schrift = w->font();
      for (int mehr : {0, 3}) {
        QFont f = schrift;
        f.setPointSizeF(schrift.pointSizeF() + mehr);
        w->setFont(f);
        for (int breite : {859, 776, 700, 620, 580, 556, 530, 500, 450, 400}) {
          w->resize(breite, vorher.height());
          abarbeiten();
          ganzpruefen(w, wo + " bei " + std::to_string(w->width()) + " Pixeln Breite, Schrift " +
                             std::to_string(int(f.pointSizeF())) + " Punkt");
        }
      }
      w->setFont(schrift);
      w->resize(vorher);
      abarbeiten();
    }
  }
  // A modal window is looked at on the turn after it came, once it shows.
  void nachsehen() {
    QWidget* w = QApplication::activeModalWidget();
    if (geschaut_) {
      // a window the walk through a dialog opened over it
      if (w && w != geschaut_) {
        pruefen(false, wo_ + ": beim Gang durch den Dialog erscheint \"" + st(w->windowTitle()) + "\"");
        test::Meldungswaechter::schliessen(w);
      }
      return;
    }
    if (!w || w != offen_) {
      offen_ = w;
      return;
    }
    offen_ = nullptr;
    geschaut_ = w;
    schauen(w);
    geschaut_ = nullptr;
    test::Meldungswaechter::schliessen(w);
  }
  QTimer uhr_;
  QPointer<QWidget> offen_;
  QWidget* geschaut_ = nullptr;  // the modal window being looked at
  std::string wo_;
  bool nurort_ = false;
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

void dialoge(app::Hauptfenster& fenster, bool nurort = false) {
  test::Dateiwahl wahl;  // file dialogs: cancelled
  // a drawing with something marked, for the dialogs on the marked objects
  for (int k = 0; k < 5; ++k) linie(0, k * 10, 100, k * 10 + 50);
  taste(fenster, Qt::Key_A, Qt::ControlModifier);
  pruefen(bald([] { return global::Markierungaktiv == 1; }), "Strg+A markiert nichts");
  std::vector<std::pair<QAction*, std::string>> liste;
  for (QAction* a : fenster.menuBar()->actions())
    if (a->menu() && a->isVisible() && a->isEnabled()) dialogeintraege(a->menu(), beschriftung(a), liste);
  Dialogschau schau(nurort);
  bool eigenschaften = false;
  for (const auto& [a, wo] : liste) {
    const int vorher = schau.fenster;
    schau.eintrag(a, wo);
    if (a->objectName() == "Eigenschaftenersetzen1") eigenschaften = schau.fenster > vorher;
  }
  pruefen(eigenschaften, "\"Eigenschaften ersetzen...\" zeigt keinen Dialog");
  // the information dialog of a distance dimension, the tallest of the
  // dialogs: through the context menu's "Information..." on the dimension
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 0);
  core::undoschrittanlegen();
  core::bemassunganlegen(core::bemStrecke, 0, core::pixelx(0), core::pixely(20), core::pixelx(100), core::pixely(20),
                         core::pixelx(0), core::pixely(0), core::pixelx(100), core::pixely(0), 0, 0);
  const int32_t bemassung = core::Objektanzahl;
  core::setzeerstellstempel(bemassung, core::Undoschritt);
  core::setzemarkierung(bemassung, 1);
  global::Markierungaktiv = 1;
  global::aktuellesObjekt = bemassung;
  if (QAction* information = fenster.aktion("Information1"))
    schau.eintrag(information, "Kontextmenü > Information... auf einer Bemaßung");
  pruefen(schau.titel.count("Streckenbemaßung") == 1, "die Information einer Bemaßung erscheint nicht");
  // the engineering modules, through the buttons of "Ingenieur-Funktionen"
  if (auto* gruppe = fenster.findChild<QToolButton*>("SpeedButton96")) {
    QTest::mouseClick(gruppe, Qt::LeftButton);
    abarbeiten();
  }
  int module = 0;
  for (int n = 106; n <= 115; ++n) {
    auto* knopf = fenster.findChild<QToolButton*>(QString("SpeedButton%1").arg(n));
    if (!knopf || !test::bald([&] { return knopf->isVisible() && knopf->isEnabled(); }, 2000)) continue;
    ++module;
    schau.ausloesen([knopf] { QTest::mouseClick(knopf, Qt::LeftButton); },
                    "Ingenieur-Funktionen > " + st(knopf->toolTip().isEmpty() ? knopf->text() : knopf->toolTip()));
  }
  pruefen(module == 10, "nur " + std::to_string(module) + " Knöpfe der Ingenieur-Funktionen sind bedienbar");
  pruefen(schau.fenster > 40, "zu wenige Dialoge gesehen: " + std::to_string(schau.fenster));
  std::printf("%zu Einträge, %d Fenster, %d Zeilen gesehen\n", liste.size(), schau.fenster, schau.zeilen);
}

// Every dialog the menus open on a netbook's screen: where its contents
// scroll, its closing buttons stay in sight at both ends ("Im- und Export"
// of "Optionen" is taller than such a screen).
void dialogeklein(app::Hauptfenster& fenster) {
  test::Dateiwahl wahl;  // file dialogs: cancelled
  std::vector<std::pair<QAction*, std::string>> liste;
  for (QAction* a : fenster.menuBar()->actions())
    if (a->menu() && a->isVisible() && a->isEnabled()) dialogeintraege(a->menu(), beschriftung(a), liste);
  pruefen(liste.size() > 40, "zu wenige Dialoge in den Menüs: " + std::to_string(liste.size()));
  Dialogschau schau(true);
  for (const auto& [a, wo] : liste) schau.eintrag(a, wo);
  pruefen(schau.gerolltetitel.count("Im- und Export") == 1,
          "\"Im- und Export\" rollt auf dem kleinen Bildschirm nicht (oder erscheint nicht)");
  std::printf("%zu Einträge, %d Fenster, %d davon gerollt\n", liste.size(), schau.fenster, schau.gerollt);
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

// The objects a user sees in the drawing.
int32_t objekte() {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) ++n;
  return n;
}

std::string dateiinhalt(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The modal windows that come while a drawing opens, looked at each time
// `uhr` (started by the caller) runs out, each once: the question "Zeichnung
// öffnen abbrechen?" is counted and handed to `antworten`, the note after
// the stop is counted and confirmed, any other window is named (under `wo`)
// as a fault and closed.
struct Ladefenster {
  int fragen = 0, hinweise = 0;
  QTimer uhr;
  QPointer<QWidget> zuletztgesehen;

  Ladefenster(const char* wo, std::function<void(QWidget*)> antworten) {
    QObject::connect(&uhr, &QTimer::timeout, [this, wo, antworten = std::move(antworten)] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w == zuletztgesehen) return;
      zuletztgesehen = w;
      if (w->windowTitle() == QStringLiteral("Zeichnung öffnen abbrechen?")) {
        ++fragen;
        antworten(w);
        return;
      }
      auto* m = qobject_cast<QMessageBox*>(w);
      if (m && m->text().contains(QStringLiteral("abgebrochen"))) {
        ++hinweise;
        m->accept();
        return;
      }
      QByteArray titel = w->windowTitle().toUtf8();
      if (m) titel += ": " + m->text().toUtf8();
      ++fehler;
      std::fprintf(stderr, "FEHLER: %s: unerwartetes Fenster \"%s\"\n", wo, titel.constData());
      test::Meldungswaechter::schliessen(w);
    });
  }
};

// Opening the drawing <datei> from the file menu's list of the last
// drawings: with no key held it comes whole and unasked (the Esc pressed
// before the start, main, is forgotten); "Das Laden wurde unterbrochen"
// comes once for an Esc pressed in the window and held. Answered "Alles
// Folgende verwerfen", it leaves a drawing that Strg+S does not write over
// the whole file unasked: the question for a name answered "Abbrechen"
// leaves the file's bytes as they were. The watch of messages rests; every
// window that comes is named.
void ladenabbruch(app::Hauptfenster& fenster, test::Meldungswaechter& waechter, const fs::path& datei) {
  QAction* zuletzt = fenster.aktion("Datei11");
  pruefen(zuletzt && zuletzt->isVisible() && zuletzt->text().contains(QStringLiteral("erste")),
          "die gespeicherte Zeichnung steht nicht im Dateimenü");
  const std::string bytes = dateiinhalt(datei);
  pruefen(!bytes.empty(), "keine gespeicherte Zeichnung zum Öffnen");

  // each modal window that comes: the question answered with the button
  // `knopf`, the note after the stop with OK; others are named and closed
  QString knopf;
  Ladefenster modal("Laden abbrechen", [&](QWidget* w) {
    // the held key repeats into the question, which stays
    QKeyEvent wiederholung(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w->focusWidget() ? w->focusWidget() : w, &wiederholung);
    pruefen(w->isVisible(), "das gehaltene Esc schließt die Frage, ehe sie beantwortet ist");
    // the key is let go while the question stands
    if (platform::keyStates().isDown(platform::vk::ESCAPE)) QTest::keyRelease(w->windowHandle(), Qt::Key_Escape);
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == knopf) k->click();
  });
  int &fragen = modal.fragen, &hinweise = modal.hinweise;
  waechter.aussetzen(true);
  modal.uhr.start(20);

  // no key held: the drawing comes whole, unasked
  knopf = QStringLiteral("Weiterladen");
  global::Geaendert = 0;  // no question to save first
  if (zuletzt) zuletzt->trigger();
  abarbeiten();
  pruefen(fragen == 0, "ein losgelassenes Esc unterbricht das Öffnen " + std::to_string(fragen) + " Mal");
  const int32_t ganz = objekte();
  pruefen(ganz > 0, "die gespeicherte Zeichnung öffnet sich leer");
  const QAction* sichern = fenster.aktion("Sichern1");
  pruefen(sichern && bald([&] { return sichern->isEnabled(); }),
          "\"Zeichnung speichern\" ist für die ganz geöffnete Zeichnung gesperrt");

  // Esc pressed in the window and held while the drawing opens
  fragen = 0;
  knopf = QStringLiteral("Alles Folgende verwerfen");
  QWindow* fokus = QGuiApplication::focusWindow();
  QTest::keyPress(fokus ? fokus : fenster.windowHandle(), Qt::Key_Escape);
  abarbeiten();
  pruefen(platform::keyStates().isDown(platform::vk::ESCAPE), "ein gehaltenes Esc gilt nicht als gedrückt");
  if (zuletzt) zuletzt->trigger();
  abarbeiten();
  pruefen(fragen == 1, "ein gehaltenes Esc fragt " + std::to_string(fragen) + " Mal, ob das Laden enden soll");
  pruefen(hinweise == 1, "nach dem abgebrochenen Laden sagt keine Meldung, was geschah");
  pruefen(objekte() < ganz, "\"Alles Folgende verwerfen\" lässt die ganze Zeichnung da");
  pruefen(sichern && bald([&] { return !sichern->isEnabled(); }),
          "\"Zeichnung speichern\" ist nach einem abgebrochenen Laden bedienbar");
  {
    test::Dateiwahl wahl;  // answered "Abbrechen"
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(wahl.aufrufe == 1, "Strg+S fragt nach einem abgebrochenen Laden nicht nach einem Namen");
    // one "Ja" to the overwrite question would replace the whole file
    pruefen(fs::path(wahl.vorschlag).filename() == fs::path("erste_unvollständig.kxz"),
            "nach einem abgebrochenen Laden schlägt \"Speichern unter\" \"" + wahl.vorschlag + "\" vor");
  }
  pruefen(dateiinhalt(datei) == bytes, "Strg+S überschreibt die ganze Datei mit dem abgebrochen geladenen Rest");
  modal.uhr.stop();
  waechter.aussetzen(false);
  global::Geaendert = 0;
}

// A drawing of a million lines, written by the program and opened again
// from the list of the last drawings, as the user meets it:
// - Strg+S shows "  Zeichnung speichern... " and the gauge while it writes;
//   the file ends with the printer chosen ("In PDF-Datei drucken", which
//   every machine has), and opening it selects that printer again;
// - while it loads the gauge and the count of the entries read so far show,
//   growing; unasked it comes whole;
// - an Esc pressed while it loads (after the gauge showed it running, never
//   before) brings "Zeichnung öffnen abbrechen?" once; "Alles Folgende
//   verwerfen" keeps a part;
// - that part: the automatic save, due at the next tool, writes the autosave
//   copy without a dialog and leaves the whole file as it was; "Speichern
//   unter" proposes another name than the whole file's.
void grosseszeichnung(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  const fs::path ordner = fs::temp_directory_path() / "groß zeichnung";
  fs::create_directories(ordner);
  const fs::path datei = ordner / "gross.kxz";
  constexpr int32_t Linien = 1000000;
  auto* gauge = qobject_cast<QProgressBar*>(fenster.element("Fortschrittsanzeige"));
  auto* zaehler = qobject_cast<QLabel*>(fenster.element("Label16"));
  auto* status = qobject_cast<QLabel*>(fenster.element("statusanzeige"));
  QAction* neu = fenster.aktion("Neu1");
  QAction* zuletzt = fenster.aktion("Datei11");
  pruefen(gauge && zaehler && status && neu && zuletzt, "kein Fortschrittsbalken, Zähler, Statusfeld oder Dateimenü");
  if (!gauge || !zaehler || !status || !neu || !zuletzt) return;

  // what the window shows while a file is read or written, seen at each
  // step of the gauge; an Esc pressed once the load runs, when asked for;
  // each modal window answered
  struct Gesehen {
    std::set<int> werte;        // gauge values
    std::vector<long> anzahlen;  // entry counts
    std::set<std::string> texte;  // status texts
  } gesehen;
  bool escdruecken = false, escgedrueckt = false;
  bool eingreifen = false, eingegriffen = false;  // commands tried while it loads
  QString knopf;
  Ladefenster modal("große Zeichnung", [&](QWidget* w) {
    if (platform::keyStates().isDown(platform::vk::ESCAPE)) QTest::keyRelease(w->windowHandle(), Qt::Key_Escape);
    // answered with the mouse: the window takes no input while it loads,
    // but the question does
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == knopf) QTest::mouseClick(k, Qt::LeftButton);
  });
  int &fragen = modal.fragen, &hinweise = modal.hinweise;
  QObject beobachter;  // ends the watch of the gauge with this step
  QObject::connect(gauge, &QProgressBar::valueChanged, &beobachter, [&](int wert) {
    if (!gauge->isVisible()) return;
    gesehen.werte.insert(wert);
    if (!status->text().trimmed().isEmpty()) gesehen.texte.insert(st(status->text()));
    if (zaehler->isVisible()) {
      const QString t = zaehler->text();
      if (t.endsWith(QStringLiteral(" Objekte"))) gesehen.anzahlen.push_back(t.section(' ', 0, 0).toLong());
    }
    // Strg+S, "Neue Zeichnung" and closing the window do nothing to the
    // drawing being read
    if (eingreifen && !eingegriffen && wert >= 30 && gesehen.texte.count("  Zeichnung öffnen... ")) {
      eingegriffen = true;
      QWindow* fokus = QGuiApplication::focusWindow();
      QTest::keyClick(fokus ? fokus : fenster.windowHandle(), Qt::Key_S, Qt::ControlModifier);
      if (auto* k = fenster.findChild<QToolButton*>("ToolButton1"); k && k->isVisible()) QTest::mouseClick(k, Qt::LeftButton);
      fenster.close();
    }
    if (escdruecken && !escgedrueckt && wert >= 20) {
      QWindow* fokus = QGuiApplication::focusWindow();
      QTest::keyPress(fokus ? fokus : fenster.windowHandle(), Qt::Key_Escape);
      escgedrueckt = true;
    }
  });
  waechter.aussetzen(true);
  modal.uhr.start(20);

  // a new drawing with a million lines
  global::Geaendert = 0;
  neu->trigger();
  abarbeiten();
  core::undoschrittanlegen();
  for (int32_t k = 0; k < Linien; ++k) {
    core::linieanlegen(0, 0, 0, 0, 1, 1, 0);
    const int32_t i = core::Objektanzahl;
    core::setzeerstellstempel(i, core::Undoschritt);
    core::setzelinie(i, k % 1000, k / 1000, k % 1000 + 5, k / 1000 + 3);
  }
  global::Geaendert = 1;

  // saved with a printer chosen
  const std::vector<std::string> drucker = app::druckerwahl.namen ? app::druckerwahl.namen() : std::vector<std::string>{};
  const auto pdf = std::find(drucker.begin(), drucker.end(), std::string(platform::PDFDateidruckername));
  pruefen(pdf != drucker.end() && app::druckerwahl.waehlen, "kein \"In PDF-Datei drucken\" unter den Druckern");
  if (pdf != drucker.end() && app::druckerwahl.waehlen) app::druckerwahl.waehlen(int(pdf - drucker.begin()));
  {
    test::Dateiwahl wahl;
    wahl.antwort = datei.string();
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(wahl.aufrufe == 1 && groesse(datei) > 0, "Strg+S schreibt die große Zeichnung nicht");
  }
  pruefen(gesehen.texte.count("  Zeichnung speichern... ") == 1,
          "das Speichern zeigt nicht \"  Zeichnung speichern... \" (" + std::to_string(gesehen.texte.size()) +
              " Texte)");
  pruefen(gesehen.werte.size() >= 10, "der Balken zeigt beim Speichern " + std::to_string(gesehen.werte.size()) +
                                          " Stände");
  pruefen(!gauge->isVisible() && status->text().trimmed().isEmpty(), "Balken oder Text bleiben nach dem Speichern");
  const std::string bytes = dateiinhalt(datei);
  const std::string ende = std::string("Z") + char(std::strlen(platform::PDFDateidruckername)) +
                           platform::PDFDateidruckername;
  pruefen(bytes.size() > ende.size() && bytes.compare(bytes.size() - ende.size(), ende.size(), ende) == 0,
          "die gespeicherte Zeichnung trägt den gewählten Drucker nicht");

  // opened from the list, unasked: whole, the printer selected again
  platform::keindruckerwaehlen();
  gesehen = {};
  eingreifen = true;
  const auto gespeichert = fs::last_write_time(datei);
  pruefen(zuletzt->isVisible() && zuletzt->text().contains(QStringLiteral("gross")),
          "die große Zeichnung steht nicht im Dateimenü");
  global::Geaendert = 0;  // no question to save first
  zuletzt->trigger();
  abarbeiten();
  eingreifen = false;
  pruefen(eingegriffen, "das Laden war zu Ende, ehe Befehle versucht wurden");
  pruefen(fenster.isVisible(), "das Fenster schließt sich während des Ladens");
  pruefen(groesse(datei) == bytes.size() && fs::last_write_time(datei) == gespeichert,
          "Strg+S während des Ladens schreibt die halb gelesene Zeichnung über die Datei");
  pruefen(fragen == 0, "ein Laden ohne Esc fragt " + std::to_string(fragen) + " Mal");
  pruefen(objekte() == Linien, "die große Zeichnung öffnet sich mit " + std::to_string(objekte()) + " Objekten");
  pruefen(gesehen.texte.count("  Zeichnung öffnen... ") == 1, "das Öffnen zeigt nicht \"  Zeichnung öffnen... \"");
  pruefen(gesehen.werte.size() >= 10,
          "der Balken zeigt beim Öffnen " + std::to_string(gesehen.werte.size()) + " Stände");
  pruefen(gesehen.anzahlen.size() >= 10 && std::is_sorted(gesehen.anzahlen.begin(), gesehen.anzahlen.end()) &&
              gesehen.anzahlen.back() > 0 && gesehen.anzahlen.back() <= Linien &&
              std::adjacent_find(gesehen.anzahlen.begin(), gesehen.anzahlen.end(), std::not_equal_to<>()) !=
                  gesehen.anzahlen.end(),
          "die Anzahl der gelesenen Objekte wächst beim Öffnen nicht (" + std::to_string(gesehen.anzahlen.size()) +
              " Stände)");
  pruefen(!gauge->isVisible() && !zaehler->isVisible() && status->text().trimmed().isEmpty(),
          "Balken, Zähler oder Text bleiben nach dem Öffnen");
  pruefen(platform::druckername() == platform::PDFDateidruckername,
          "das Öffnen wählt den gespeicherten Drucker nicht, sondern \"" + platform::druckername() + "\"");

  // opened again, Esc pressed while it loads
  gesehen = {};
  knopf = QStringLiteral("Alles Folgende verwerfen");
  escdruecken = true;
  global::Geaendert = 0;
  zuletzt->trigger();
  abarbeiten();
  escdruecken = false;
  pruefen(escgedrueckt, "das Laden war zu Ende, ehe Esc gedrückt wurde");
  pruefen(fragen == 1, "ein Esc während des Ladens fragt " + std::to_string(fragen) + " Mal, ob das Laden enden soll");
  pruefen(hinweise == 1, "nach dem abgebrochenen Laden sagt keine Meldung, was geschah");
  const int32_t teil = objekte();
  pruefen(teil > 0 && teil < Linien, "\"Alles Folgende verwerfen\" lässt " + std::to_string(teil) + " Objekte da");

  // the part: autosaved to its copy at the next tool, without a dialog
  const auto dateizeit = fs::last_write_time(datei);
  const fs::path kopie = ordner / "gross_autosave.KXZ";
  const auto autosave = std::tuple(global::Autosaveaktiv, global::Autosavestart, global::Autosaveintervall);
  {
    test::Dateiwahl wahl;  // answered "Abbrechen"
    global::Autosaveaktiv = 1;
    global::Autosavestart = 0;
    global::Autosaveintervall = 1;
    linie(0, 0, 10, 10);
    auto* freihand = fenster.findChild<QToolButton*>("ToolButton184");
    if (auto* gruppe = fenster.findChild<QToolButton*>("Toolbutton161"); gruppe && freihand && !freihand->isVisible()) {
      QTest::mouseClick(gruppe, Qt::LeftButton);
      abarbeiten();
    }
    pruefen(freihand && bald([&] { return freihand->isVisible() && freihand->isEnabled(); }),
            "\"Freihandlinie\" ist nicht bedienbar");
    if (freihand) QTest::mouseClick(freihand, Qt::LeftButton);
    abarbeiten();
    pruefen(wahl.aufrufe == 0, "die automatische Sicherung des Teils fragt nach einem Namen (\"" + wahl.titel + "\")");
    pruefen(groesse(kopie) > 0 && groesse(kopie) < bytes.size(),
            "die automatische Sicherung schreibt den Teil nicht in die Sicherungskopie");
    std::tie(global::Autosaveaktiv, global::Autosavestart, global::Autosaveintervall) = autosave;
    const QAction* sichern = fenster.aktion("Sichern1");
    pruefen(sichern && !sichern->isEnabled(), "\"Zeichnung speichern\" ist nach der automatischen Sicherung des Teils bedienbar");
    // "Speichern unter" proposes another name
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(wahl.aufrufe == 1 && fs::path(wahl.vorschlag).filename() == fs::path("gross_unvollständig.kxz"),
            "Strg+S schlägt für den Teil \"" + wahl.vorschlag + "\" vor");
  }
  pruefen(groesse(datei) == bytes.size() && fs::last_write_time(datei) == dateizeit,
          "die ganze Datei wurde mit dem Teil überschrieben");
  modal.uhr.stop();
  waechter.aussetzen(false);
  global::Geaendert = 0;
  neu->trigger();
  abarbeiten();
  platform::standarddruckerwaehlen();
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

// ---- the move bar and the undo counter ---------------------------------------

// The start of the newest line of the drawing.
std::pair<double, double> linienanfang() {
  for (int32_t k = core::Objektanzahl; k >= 1; --k)
    if (core::imzeichnungsstand(k) && core::Objektart[k] == core::artLinie) {
      double ax, ay, ex, ey;
      core::holelinie(k, ax, ay, ex, ey);
      return {ax, ay};
    }
  return {0, 0};
}

// The move bar as the README promises it: the objects marked, "Verschieben"
// opened by its button, a click into one field, then keys through the window
// (a field's text marked and typed over, Tab or Shift+Tab to the other one)
// and Return or Enter: the objects move by the values typed and the bar
// closes, as with its button.
void verschieben(app::Hauptfenster& fenster) {
  linie(0, 0, 100, 0);
  auto* oeffnen = fenster.findChild<QToolButton*>("Toolbutton36");
  auto* x = fenster.findChild<QDoubleSpinBox*>("FSpinEdit12");
  auto* y = fenster.findChild<QDoubleSpinBox*>("FSpinEdit13");
  pruefen(oeffnen && x && y, "kein Knopf \"Verschieben\" und keine Felder");
  if (!oeffnen || !x || !y) return;
  const struct {
    const char* wie;
    QDoubleSpinBox* zuerst;      // the field clicked into
    std::vector<Qt::Key> tasten;  // then typed
  } faelle[] = {
      {"X, Tab, Y, Return", x, {Qt::Key_3, Qt::Key_Tab, Qt::Key_4, Qt::Key_Return}},
      {"Y, Umschalt+Tab, X, Return", y, {Qt::Key_4, Qt::Key_Backtab, Qt::Key_3, Qt::Key_Return}},
      {"X, Tab, Y, Enter", x, {Qt::Key_3, Qt::Key_Tab, Qt::Key_4, Qt::Key_Enter}},
  };
  for (const auto& f : faelle) {
    const std::string wo = std::string("Verschieben (") + f.wie + ")";
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), wo + ": Strg+A markiert nichts");
    pruefen(bald([&] { return oeffnen->isVisible() && oeffnen->isEnabled(); }),
            wo + ": \"Verschieben\" ist nicht bedienbar");
    QTest::mouseClick(oeffnen, Qt::LeftButton);
    abarbeiten();
    pruefen(bald([&] { return x->isVisible() && y->isVisible(); }), wo + ": die Leiste öffnet sich nicht");
    const auto vorher = linienanfang();
    QLineEdit* zeile = f.zuerst->findChild<QLineEdit*>();
    QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
    abarbeiten();
    for (Qt::Key k : f.tasten) {
      const bool ziffer = k >= Qt::Key_0 && k <= Qt::Key_9;
      if (ziffer) taste(fenster, Qt::Key_A, Qt::ControlModifier);  // the field's text marked
      // Enter: the one of the number block
      taste(fenster, k,
            k == Qt::Key_Backtab ? Qt::ShiftModifier : k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    const auto nachher = linienanfang();
    const double dx = nachher.first - vorher.first, dy = nachher.second - vorher.second;
    pruefen(dx != 0 && std::abs(std::abs(dy) - std::abs(dx) * 4 / 3) < 1e-6 * std::abs(dx),
            wo + ": verschoben um " + std::to_string(dx) + " / " + std::to_string(dy) + " statt 3 / 4");
    pruefen(bald([&] { return !x->isVisible(); }), wo + ": die Leiste bleibt offen");
    if (x->isVisible())
      if (auto* ab = fenster.findChild<QToolButton*>("SpeedButton26")) QTest::mouseClick(ab, Qt::LeftButton);
  }
}

// The undo counter after a freehand stroke, whose step is made as the button
// is let go: once the command states are brought up to date (their timer at
// rest) it shows one step more than before the stroke, also where that
// timer ran while the button was held.
void undozaehler(app::Hauptfenster& fenster) {
  // two steps before: the first is the base, which is not undone after a later one
  linie(0, 0, 10, 0);
  linie(0, 10, 10, 10);
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  auto* freihand = fenster.findChild<QToolButton*>("ToolButton184");
  QTimer* status = fenster.zeitgeber("Timer6");
  QWidget* zaehler = fenster.element("Panel_undoanzeige");
  pruefen(flaeche && freihand && status && zaehler, "keine Zeichenfläche, kein Freihandknopf oder kein Undozähler");
  if (!flaeche || !freihand || !status || !zaehler) return;
  auto zahl = [&] {
    const auto* l = qobject_cast<QLabel*>(zaehler);
    const auto* k = qobject_cast<QAbstractButton*>(zaehler);
    return st(l ? l->text() : k ? k->text() : QString());
  };
  auto ruhe = [&] { return bald([&] { return !status->isActive(); }); };
  // "Zeichenfunktionen" shows its bar
  if (auto* gruppe = fenster.findChild<QToolButton*>("Toolbutton161"); gruppe && !freihand->isVisible()) {
    QTest::mouseClick(gruppe, Qt::LeftButton);
    abarbeiten();
  }
  pruefen(bald([&] { return freihand->isVisible() && freihand->isEnabled(); }),
          "\"Freihandlinie\" ist nicht bedienbar");
  QTest::mouseClick(freihand, Qt::LeftButton);
  abarbeiten();
  // the states brought up to date by a click: the counter before the stroke
  const QPoint p = flaeche->rect().center();
  QTest::mouseClick(flaeche, Qt::MiddleButton, Qt::NoModifier, p + QPoint(-80, 40));
  pruefen(ruhe(), "die Befehlszustände kommen nicht zur Ruhe");
  const std::string vorher = zahl();
  const int schritte = core::Undoschritt;
  QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, p);
  pruefen(ruhe(), "die Befehlszustände kommen beim Halten nicht zur Ruhe");
  for (int k = 1; k <= 8; ++k) QTest::mouseMove(flaeche, p + QPoint(10 * k, 5 * k));
  QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, p + QPoint(80, 40));
  abarbeiten();
  pruefen(core::Undoschritt == schritte + 1, "der Freihandstrich macht keinen Undoschritt");
  pruefen(ruhe(), "die Befehlszustände kommen nach dem Strich nicht zur Ruhe");
  const std::string nachher = zahl();
  pruefen(!vorher.empty() && nachher == std::to_string(std::atoi(vorher.c_str()) + 1),
          "der Undozähler zeigt nach dem Strich " + nachher + " statt eins mehr als " + vorher);
  taste(fenster, Qt::Key_Escape);
}

// ---- the drawing overview ------------------------------------------------------

// Where the pixels `ist` picks in `bild` fail to draw a closed rectangle that
// shows a w × h area whole and fills its picture in at least one direction:
// a text naming the fault, empty where they do. The rectangle is followed
// from its top left corner (the first row with a line), so that lines of
// other areas beside it do not count.
std::string rechteckganz(const QImage& bild, const std::function<bool(QRgb)>& ist, double w, double h) {
  const std::string wo = "im Bild " + std::to_string(bild.width()) + "×" + std::to_string(bild.height());
  auto an = [&](int x, int y) { return bild.rect().contains(x, y) && ist(bild.pixel(x, y)); };
  int x0 = -1, y0 = -1;
  for (int y = 0; y < bild.height() && y0 < 0; ++y) {
    int n = 0;
    for (int x = 0; x < bild.width(); ++x) n += an(x, y) ? 1 : 0;
    if (n < 20) continue;
    y0 = y;
    for (x0 = 0; !an(x0, y); ++x0) {
    }
  }
  if (y0 < 0) return "kein Rahmen " + wo;
  // a line followed from (x, y) in steps (dx, dy) as long as it goes on (gaps of two pixels bridged)
  auto folgen = [&](int x, int y, int dx, int dy) {
    int ende = dx ? x : y;
    for (int k = 1, luecke = 0; luecke <= 2; ++k) {
      if (an(x + k * dx, y + k * dy)) {
        ende = dx ? x + k * dx : y + k * dy;
        luecke = 0;
      } else {
        ++luecke;
      }
    }
    return ende;
  };
  const int x1 = folgen(x0, y0, 1, 0), y1 = folgen(x0, y0, 0, 1);
  const std::string rahmen = " (Rahmen " + std::to_string(x0) + "," + std::to_string(y0) + " bis " +
                             std::to_string(x1) + "," + std::to_string(y1) + " " + wo + ")";
  if (folgen(x1, y0, 0, 1) < y1 - 2 || folgen(x0, y1, 1, 0) < x1 - 2)
    return "der Rahmen ist nicht geschlossen" + rahmen;
  if (std::abs((x1 - x0) * h - (y1 - y0) * w) > 3 * std::max(w, h))
    return "der Rahmen hat nicht die Form des Bereichs " + std::to_string(int(w)) + "×" + std::to_string(int(h)) +
           rahmen;
  if (x1 < bild.width() * 95 / 100 && y1 < bild.height() * 95 / 100)
    return "der Bereich füllt das Bild in keiner Richtung" + rahmen;
  return {};
}

// Where the ticks of a ruler (the pixels along `linie` from `anfang` that
// are dark) do not run evenly from one end of the ruler to the other, or its
// base line (along `grund`) is not drawn whole: a text naming it.
std::string linealganz(const QImage& bild, bool senkrecht, int linie, int grund) {
  auto dunkel = [&](int i, int k) {
    const QRgb p = senkrecht ? bild.pixel(k, i) : bild.pixel(i, k);
    return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
  };
  const int laenge = senkrecht ? bild.height() : bild.width();
  const std::string wo = senkrecht ? "das linke Lineal" : "das obere Lineal";
  for (int i = 0; i < laenge; ++i)
    if (!dunkel(i, grund)) return wo + ": die Grundlinie endet bei " + std::to_string(i) + " von " + std::to_string(laenge);
  std::vector<int> striche;
  for (int i = 0; i < laenge; ++i)
    if (dunkel(i, linie) && (striche.empty() || striche.back() != i - 1)) striche.push_back(i);
  if (striche.size() < 3) return wo + ": " + std::to_string(striche.size()) + " Teilstriche";
  int abstand = 0;
  for (size_t k = 1; k < striche.size(); ++k) abstand = std::max(abstand, striche[k] - striche[k - 1]);
  for (size_t k = 1; k < striche.size(); ++k)
    if (striche[k] - striche[k - 1] < abstand - 1)
      return wo + ": die Teilstriche stehen ungleich (bei " + std::to_string(striche[k]) + ")";
  if (striche.front() > abstand + 1 || striche.back() < laenge - 2 - abstand)
    return wo + ": die Teilstriche reichen von " + std::to_string(striche.front()) + " bis " +
           std::to_string(striche.back()) + " von " + std::to_string(laenge);
  return {};
}

// The drawing overview's window while it is shown, else null.
QWidget* uebersichtfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Zeichnungsübersicht")) return w;
  return nullptr;
}

// The drawing overview (F11) after each change of its area option and of
// its size: the frame around its area (lines the test draws one percent
// inside each area) is drawn whole and fills the overview in one direction,
// with "Aktuelles Blatt" the sheet's blue frame too, and both rulers are
// ruled to their ends. The screen (1600 × 1000) holds the window smaller
// than the shape "Gesamte Zeichenfläche" asks for.
void uebersicht(app::Hauptfenster& fenster) {
  struct Bereich {
    const char* knopf;
    double x, y, w, h;
  };
  const std::vector<Bereich> bereiche{
      {"Aktuelles Blatt", double(global::Blattx), double(global::Blatty), double(global::Blattbreite),
       double(global::Blatthoehe)},
      {"Gesamte Zeichenfläche", 0, 0, 10000, 10000},
      {"5x5 m", 2500, 2500, 5000, 5000},
      {"2x2 m", 4000, 4000, 2000, 2000},
      {"1x1 m", 4500, 4500, 1000, 1000},
  };
  for (const Bereich& b : bereiche) {
    const double x1 = b.x + b.w / 100, y1 = b.y + b.h / 100, x2 = b.x + b.w * 99 / 100, y2 = b.y + b.h * 99 / 100;
    linie(x1, y1, x2, y1);
    linie(x2, y1, x2, y2);
    linie(x2, y2, x1, y2);
    linie(x1, y2, x1, y1);
  }
  QWidget* u = nullptr;
  auto offen = [&] { return (u = uebersichtfenster()) != nullptr; };
  fenster.activateWindow();
  pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Hauptfenster wird nicht aktiv");
  taste(fenster, Qt::Key_F11);
  if (!bald(offen)) return pruefen(false, "F11 öffnet die Zeichnungsübersicht nicht");
  // the overview's paint box below the rulers, the left and the top ruler
  QWidget* flaeche = u->childAt(23 + 5, 53 + 5);
  QWidget* links = u->childAt(5, 53 + 5);
  QWidget* oben = u->childAt(23 + 5, 30 + 5);
  if (!flaeche || !links || !oben || flaeche == links || flaeche == oben)
    return pruefen(false, "die Zeichnungsübersicht hat keine Fläche unter zwei Linealen");
  auto dunkel = [](QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; };
  auto blau = [](QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 200; };
  auto pruefung = [&](const Bereich& b, std::string& fehlertext) {
    const QImage bild = flaeche->grab().toImage();
    fehlertext = rechteckganz(bild, dunkel, b.w, b.h);
    if (fehlertext.empty() && &b == &bereiche[0]) {
      fehlertext = rechteckganz(bild, blau, b.w, b.h);
      if (!fehlertext.empty()) fehlertext = "der Blattrahmen: " + fehlertext;
    }
    if (fehlertext.empty()) fehlertext = linealganz(links->grab().toImage(), true, 18, links->width() - 1);
    if (fehlertext.empty()) fehlertext = linealganz(oben->grab().toImage(), false, 18, oben->height() - 1);
    return fehlertext.empty();
  };
  auto nachpruefen = [&](const Bereich& b, const std::string& wie) {
    std::string fehlertext;
    if (!bald([&] { return pruefung(b, fehlertext); }))
      pruefen(false, "Zeichnungsübersicht " + wie + " (" + b.knopf + ", Fenster " + std::to_string(u->width()) +
                         "×" + std::to_string(u->height()) + "): " + fehlertext);
  };
  nachpruefen(bereiche[0], "nach F11");
  auto waehlen = [&](const Bereich& b) {
    for (QRadioButton* r : u->findChildren<QRadioButton*>())
      if (r->text() == QString::fromUtf8(b.knopf)) {
        QTest::mouseClick(r, Qt::LeftButton);
        abarbeiten();
        return nachpruefen(b, std::string("nach der Wahl"));
      }
    pruefen(false, std::string("die Zeichnungsübersicht bietet kein \"") + b.knopf + "\"");
  };
  for (size_t k = 1; k < bereiche.size(); ++k) waehlen(bereiche[k]);
  waehlen(bereiche[0]);
  // sizes a user drags the window to: narrower and taller, wider and lower
  for (const QSize groesse : {QSize(700, 900), QSize(1400, 500)}) {
    u->resize(groesse);
    abarbeiten();
    nachpruefen(bereiche[0], "nach dem Ziehen auf " + std::to_string(groesse.width()) + "×" +
                                  std::to_string(groesse.height()));
  }
  waehlen(bereiche[1]);
  fenster.activateWindow();
  pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Hauptfenster wird nicht aktiv");
  taste(fenster, Qt::Key_F11);
  pruefen(bald([&] { return !offen(); }), "F11 schließt die Zeichnungsübersicht nicht");
}

// "Datei > Zeichnungsoptionen..." with the buttons of `knoepfe` clicked in
// turn and confirmed, the sheet's width and height written before the last
// where given; the buttons checked before into `vorher`. `wo` leads each
// message.
void zeichnungsoptionen(app::Hauptfenster& fenster, test::Meldungswaechter& waechter,
                        const std::vector<QString>& knoepfe, const std::string& wo,
                        std::vector<QString>* vorher = nullptr, const QString& breite = {}, const QString& hoehe = {}) {
  const std::string vor = wo.empty() ? std::string() : wo + ": ";
  int falsch = 0;
  std::string fehlt;
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        wo.empty() ? std::string("Zeichnungsoptionen") : wo + ", Zeichnungsoptionen",
        [](QWidget* w) { return w->findChild<QRadioButton*>() && w->findChild<QWidget*>("Massstab"); },
        [&](QWidget* w) {
          const auto knoepfe_ = w->findChildren<QRadioButton*>();
          if (vorher)
            for (QRadioButton* r : knoepfe_)
              if (r->isChecked()) vorher->push_back(r->text());
          for (const QString& k : knoepfe) {
            if (!breite.isEmpty() && &k == &knoepfe.back())
              for (auto [name, wert] : {std::pair{"Breite", breite}, std::pair{"Hoehe", hoehe}})
                if (auto* feld = w->findChild<QLineEdit*>(name)) feld->setText(wert);
            bool gewaehlt = false;
            for (QRadioButton* r : knoepfe_)
              if (r->text() == k) {
                // on its round mark: a short caption leaves the button's middle empty
                QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(6, r->height() / 2));
                gewaehlt = r->isChecked();
              }
            if (!gewaehlt) fehlt += " \"" + k.toStdString() + "\"";
          }
          for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == QStringLiteral("&OK")) QTest::mouseClick(k, Qt::LeftButton);
        },
        &falsch);
    pruefen(test::menuewaehlen(fenster, "Projektoptionen1"), vor + "\"Zeichnungsoptionen...\" ist nicht bedienbar");
    pruefen(bald([&] { return antwort.beantwortet(); }), vor + "die Zeichnungsoptionen erscheinen nicht");
  }
  waechter.aussetzen(false);
  pruefen(falsch == 0 && fehlt.empty(), vor + "in den Zeichnungsoptionen nicht zu wählen:" + fehlt);
  abarbeiten();
}

// The open drawing overview follows the drawing: after the marked objects
// are deleted (Entf), the deletion is taken back (Strg+Z), they are moved by
// typed distances, the move is taken back, and the sheet's format, the scale
// and the unit are changed in "Datei > Zeichnungsoptionen...", its picture
// (area and both rulers) is the one it shows when it is closed and opened
// again (F11) at the same size. Each change alters the picture.
void uebersichtfolgt(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  QWidget* u = nullptr;
  auto offen = [&] { return (u = uebersichtfenster()) != nullptr; };
  auto hauptfenster = [&] {
    fenster.activateWindow();
    pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Hauptfenster wird nicht aktiv");
  };
  auto umschalten = [&](bool auf) {
    hauptfenster();
    taste(fenster, Qt::Key_F11);
    pruefen(bald([&] { return offen() == auf; }),
            auf ? "F11 öffnet die Zeichnungsübersicht nicht" : "F11 schließt die Zeichnungsübersicht nicht");
    hauptfenster();  // the keys go to the main window
  };
  // the paint box, the top and the left ruler as they are now
  using Bild = std::vector<QImage>;
  auto bild = [&]() -> Bild {
    if (!offen()) return {};
    Bild b;
    for (QPoint p : {QPoint(23 + 5, 53 + 5), QPoint(23 + 5, 30 + 5), QPoint(5, 53 + 5)})
      if (QWidget* w = u->childAt(p)) b.push_back(w->grab().toImage());
    return b;
  };
  auto groesse = [&] { return u ? std::to_string(u->width()) + "×" + std::to_string(u->height()) : std::string("zu"); };
  umschalten(true);
  // `umgeformt`: the area's new shape reshapes the window from the size it
  // has, where a fresh window starts from its first size
  auto folgt = [&](const std::string& wie, const std::function<void()>& tun, bool umgeformt = false) {
    const Bild vorher = bild();
    tun();
    Bild gezeigt;
    const bool ruhig = bald([&] {
      const Bild jetzt = bild();
      const bool fertig = jetzt == gezeigt && jetzt != vorher;
      gezeigt = jetzt;
      return fertig;
    });
    if (!ruhig) return pruefen(false, "Zeichnungsübersicht: " + wie + " ändert ihr Bild nicht");
    const std::string vorhergroesse = groesse();
    const QSize masse = u->size();
    umschalten(false);
    umschalten(true);
    if (umgeformt && u && u->size() != masse) u->resize(masse);
    pruefen(bald([&] { return bild() == gezeigt; }),
            "Zeichnungsübersicht nach " + wie + ": ihr Bild (Fenster " + vorhergroesse +
                ") ist nicht das nach dem Schließen und Öffnen (Fenster " + groesse() + ")");
  };
  auto allemarkieren = [&] {
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(bald([] { return global::Markierungaktiv == 1; }), "Strg+A markiert nichts");
  };
  folgt("Entf", [&] {
    allemarkieren();
    taste(fenster, Qt::Key_Delete);
  });
  folgt("Strg+Z nach Entf", [&] { taste(fenster, Qt::Key_Z, Qt::ControlModifier); });
  folgt("Verschieben um 30 / 40", [&] {
    allemarkieren();
    auto* knopf = fenster.findChild<QToolButton*>("Toolbutton36");
    auto* x = fenster.findChild<QDoubleSpinBox*>("FSpinEdit12");
    pruefen(knopf && x && bald([&] { return knopf->isVisible() && knopf->isEnabled(); }),
            "\"Verschieben\" ist nicht bedienbar");
    if (!knopf || !x) return;
    QTest::mouseClick(knopf, Qt::LeftButton);
    pruefen(bald([&] { return x->isVisible(); }), "die Leiste \"Verschieben\" öffnet sich nicht");
    QLineEdit* zeile = x->findChild<QLineEdit*>();
    QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
    abarbeiten();
    for (Qt::Key k : {Qt::Key_3, Qt::Key_0, Qt::Key_Tab, Qt::Key_4, Qt::Key_0, Qt::Key_Return}) {
      // the field's text marked before it is typed over
      if (k == Qt::Key_3 || k == Qt::Key_4) taste(fenster, Qt::Key_A, Qt::ControlModifier);
      taste(fenster, k);
    }
    pruefen(bald([&] { return !x->isVisible(); }), "die Leiste \"Verschieben\" bleibt offen");
  });
  folgt("Strg+Z nach dem Verschieben", [&] { taste(fenster, Qt::Key_Z, Qt::ControlModifier); });
  auto optionen = [&](const std::vector<QString>& knoepfe, std::vector<QString>* vorher, QString breite = {},
                      QString hoehe = {}) { zeichnungsoptionen(fenster, waechter, knoepfe, "", vorher, breite, hoehe); };
  std::vector<QString> vorher;
  const int32_t breite0 = global::Blattbreite, hoehe0 = global::Blatthoehe;
  const double massstab0 = global::Massstab, faktor0 = global::Einheitenfaktor;
  const uint8_t einheit0 = global::Masseinheit;
  folgt("Zeichnungsoptionen A4 Hochformat, 1:50, cm", [&] {
    optionen({QString::fromUtf8("A4 Hochformat"), QString::fromUtf8("Maßstab 1:50"), QStringLiteral("cm")}, &vorher);
    pruefen(global::Blattbreite == 210 && global::Blatthoehe == 297 && global::Massstab == 50 &&
                global::Masseinheit == 2,
            "die Zeichnungsoptionen setzen nicht A4 Hochformat, 1:50, cm");
  });
  // back as it was: the unit first, then the sizes in it, the format last (a
  // format of its own takes the typed sizes)
  folgt("Zeichnungsoptionen wie zuvor", [&] {
    auto zahl = [](double v) { return QString::number(v, 'g', 12).replace('.', ','); };
    optionen(std::vector<QString>(vorher.rbegin(), vorher.rend()), nullptr, zahl(breite0 * faktor0),
             zahl(hoehe0 * faktor0));
    pruefen(global::Blattbreite == breite0 && global::Blatthoehe == hoehe0 && global::Massstab == massstab0 &&
                global::Masseinheit == einheit0,
            "die Zeichnungsoptionen stellen das Blatt nicht wieder her (" + std::to_string(global::Blattbreite) +
                "×" + std::to_string(global::Blatthoehe) + ")");
  }, true);
  umschalten(false);
}

// ---- the main rulers with the overview open ----------------------------------

// A polygon of world points, one undo step of its own.
void vieleck(std::initializer_list<std::pair<double, double>> punkte) {
  core::undoschrittanlegen();
  core::Punktanzahl = 0;
  for (auto [x, y] : punkte) {
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = core::pixellaenge(x);
    core::Punkty[core::Punktanzahl] = core::pixellaenge(y);
  }
  core::polygonanlegen(0x204080, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  global::Geaendert = 1;
}

// What the main window shows and takes from its rulers after one step: the
// rulers' pixels, their spacings (the snap to the ruler's ticks reads the
// small one), the view, and the status line with the pointer on a point of
// the drawing area (its coordinates, snapped to the rulers' ticks).
struct Linealbild {
  std::string schritt;
  QImage oben, links;
  double fein = 0, mittel = 0, haupt = 0, zoom = 0;
  int32_t x = 0, y = 0;
  std::string status;
};

// Where two records of the same step differ: a text naming it, empty where they agree.
std::string linealunterschied(const Linealbild& zu, const Linealbild& auf) {
  std::string u;
  auto zahl = [](double v) { return QString::number(v, 'g', 10).toStdString(); };
  if (zu.zoom != auf.zoom || zu.x != auf.x || zu.y != auf.y)
    u += " die Ansicht (Zoom " + zahl(zu.zoom) + " / " + zahl(auf.zoom) + ", Ursprung " + std::to_string(zu.x) + "," +
         std::to_string(zu.y) + " / " + std::to_string(auf.x) + "," + std::to_string(auf.y) + ")";
  if (zu.fein != auf.fein || zu.mittel != auf.mittel || zu.haupt != auf.haupt)
    u += " die Teilung (" + zahl(zu.fein) + ", " + zahl(zu.mittel) + ", " + zahl(zu.haupt) + " / " + zahl(auf.fein) +
         ", " + zahl(auf.mittel) + ", " + zahl(auf.haupt) + " Pixel)";
  if (zu.oben != auf.oben) u += " das obere Lineal";
  if (zu.links != auf.links) u += " das linke Lineal";
  if (zu.status != auf.status) u += " die Statuszeile (\"" + zu.status + "\" / \"" + auf.status + "\")";
  return u;
}

// A tool between its clicks as a repaint leaves it: a polyline of three
// clicks, "Bild neu aufbauen", then the pointer on to a fourth point: its
// points, anchor and rubber band, the drawing area's picture with the
// band, and the polyline it makes after the fourth click.
struct Werkzeugbild {
  std::vector<double> punkte;
  double ankerx = 0, ankery = 0;
  int gummiband = 0;
  QImage flaeche;
  std::vector<double> ergebnis;
};

// The main rulers are the same with the drawing overview (F11) open as with
// it closed: two drawings (a beam section at 1:20 in cm, a site plan at
// 1:500 in m) are saved, then each is opened from the recent list, shown
// whole ("Alles zeigen"), zoomed in and out by keys and moved by a drag of
// the middle button, first with the overview closed, then with it open;
// after each step the rulers' pixels, their spacings and the status line's
// coordinates agree. A polyline between its clicks keeps its points, anchor
// and rubber band across "Bild neu aufbauen" alike.
void linealeuebersicht(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  QWidget* oben = fenster.findChild<QWidget*>("linealobenpanel");
  QWidget* links = fenster.findChild<QWidget*>("Lineallinks");
  if (!flaeche || !oben || !links) return pruefen(false, "keine Zeichenfläche mit zwei Linealen");
  pruefen(oben->isVisible() && links->isVisible(), "die Lineale sind nicht zu sehen");
  const fs::path ordner = fs::temp_directory_path() / "lineale";
  fs::create_directories(ordner);
  struct Zeichnung {
    const char* name;
    QString massstab, einheit;
    double groesse;  // the drawing's extent in millimetres on paper
  };
  const Zeichnung zeichnungen[] = {
      {"lageplan", QString::fromUtf8("Maßstab 1:500"), QStringLiteral("m"), 180},
      {"balken", QString::fromUtf8("Maßstab 1:20"), QStringLiteral("cm"), 60},
  };
  // the drawings written: lines and polygons (the overview draws polygons
  // through the point buffer a polyline keeps its points in)
  for (const Zeichnung& z : zeichnungen) {
    const std::string wo = z.name;
    global::Geaendert = 0;
    pruefen(test::menuewaehlen(fenster, "Neu1"), wo + ": kein \"Neue Zeichnung\"");
    (void)bald(test::ruhig);
    zeichnungsoptionen(fenster, waechter, {z.massstab, z.einheit}, wo);
    const double x0 = global::Blattx + 20, y0 = global::Blatty + 20, g = z.groesse;
    linie(x0, y0, x0 + g, y0);
    linie(x0, y0 + g / 3, x0 + g, y0 + g / 3);
    vieleck({{x0, y0}, {x0 + g / 4, y0 + g / 2}, {x0 + g / 2, y0 + g / 5}, {x0 + g, y0 + g / 2}});
    vieleck({{x0 + g / 5, y0 + g / 6}, {x0 + g / 3, y0 + g / 4}, {x0 + g / 5, y0 + g / 3}});
    test::Dateiwahl wahl;
    wahl.antwort = (ordner / (std::string(z.name) + ".kxz")).string();
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(groesse(wahl.antwort) > 0 && global::Geaendert == 0, wo + ": Strg+S schreibt die Zeichnung nicht");
  }
  auto hauptfenster = [&] {
    fenster.activateWindow();
    pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Hauptfenster wird nicht aktiv");
  };
  // a turn of the program: the main repaint, then the overview's
  auto ruhe = [&] {
    (void)bald(test::ruhig);
    abarbeiten();
  };
  const QPoint zeiger(flaeche->width() * 3 / 7, flaeche->height() * 2 / 5);
  auto aufnehmen = [&](const std::string& schritt) {
    ruhe();
    pruefen(test::zeigerbewegen(flaeche, zeiger + QPoint(1, 1)) && test::zeigerbewegen(flaeche, zeiger),
            schritt + ": der Zeiger kommt nicht auf die Zeichenfläche");
    ruhe();
    Linealbild b;
    b.schritt = schritt;
    b.oben = oben->grab().toImage();
    b.links = links->grab().toImage();
    b.fein = global::Linealfeinteilung, b.mittel = global::Linealmittelteilung, b.haupt = global::Linealhauptteilung;
    b.zoom = global::Zoomfaktor, b.x = global::Bildursprungx, b.y = global::Bildursprungy;
    b.status = render::statusanzeige;
    return b;
  };
  // the entry of the recent list in the file menu that names a drawing
  auto zuletzt = [&](const char* zeichnung) -> QAction* {
    for (int k = 1; k <= 6; ++k) {
      QAction* a = fenster.aktion(("Datei" + std::to_string(k) + "1").c_str());
      if (a && a->isVisible() && a->text().contains(QString::fromUtf8(zeichnung))) return a;
    }
    return nullptr;
  };
  // every step of a run
  auto lauf = [&](bool offen, std::vector<Linealbild>& bilder, std::vector<Werkzeugbild>& werkzeuge) {
    const std::string wie = offen ? " (Übersicht offen)" : " (Übersicht zu)";
    for (const Zeichnung& z : zeichnungen) {
      const std::string name = z.name;
      global::Geaendert = 0;
      pruefen(test::menuewaehlen(fenster, "Neu1"), "kein \"Neue Zeichnung\"");
      ruhe();
      QAction* eintrag = zuletzt(z.name);
      pruefen(eintrag != nullptr, name + ": die Zeichnung steht nicht in der Liste im Dateimenü" + wie);
      if (!eintrag) continue;
      eintrag->trigger();
      abarbeiten();
      pruefen(bald([] { return core::Objektanzahl >= 4; }), name + ": die Zeichnung öffnet sich nicht" + wie);
      bilder.push_back(aufnehmen(name + " geöffnet"));
      pruefen(test::menuewaehlen(fenster, "Alleszeigen2"), "kein \"Alles zeigen\"");
      bilder.push_back(aufnehmen(name + ", Alles zeigen"));
      {
        const double zoom = global::Zoomfaktor;
        taste(fenster, Qt::Key_Plus, Qt::ControlModifier);
        pruefen(bald([&] { return global::Zoomfaktor < zoom; }), name + ": Strg+Plus vergrößert nicht" + wie);
        bilder.push_back(aufnehmen(name + ", Strg+Plus"));
      }
      {
        // the view grabbed with the middle button and moved
        const int32_t x = global::Bildursprungx, y = global::Bildursprungy;
        const QPoint von = zeiger, weg(-flaeche->width() / 6, flaeche->height() / 9);
        pruefen(test::zeigerbewegen(flaeche, von), name + ": der Zeiger kommt nicht auf die Zeichenfläche");
        QTest::mousePress(flaeche, Qt::MiddleButton, Qt::NoModifier, von);
        abarbeiten();
        for (int k = 1; k <= 4; ++k) {
          QTest::mouseMove(flaeche, von + weg * k / 4);
          abarbeiten();
        }
        QTest::mouseRelease(flaeche, Qt::MiddleButton, Qt::NoModifier, von + weg);
        abarbeiten();
        pruefen(bald([&] { return global::Bildursprungx != x && global::Bildursprungy != y; }),
                name + ": das Ziehen mit der mittleren Taste verschiebt die Ansicht nicht" + wie);
        bilder.push_back(aufnehmen(name + ", mit der Maus verschoben"));
      }
      {
        const double zoom = global::Zoomfaktor;
        taste(fenster, Qt::Key_Minus, Qt::ControlModifier);
        pruefen(bald([&] { return global::Zoomfaktor > zoom; }), name + ": Strg+Minus verkleinert nicht" + wie);
        bilder.push_back(aufnehmen(name + ", Strg+Minus"));
      }
      // the polyline, three clicks, the repaint, the pointer on
      Werkzeugbild w;
      test::knopfbedienen(fenster, "Toolbutton161");
      test::knopfbedienen(fenster, "ToolButton122");
      pruefen(bald([] { return global::Funktionscode == 8; }), name + ": der Knopf wählt nicht den Polygonzug" + wie);
      const int32_t vorher = core::Objektanzahl;
      const int b = flaeche->width(), h = flaeche->height();
      for (const QPoint p : {QPoint(b / 5, h / 4), QPoint(b / 3, h * 3 / 5), QPoint(b / 2, h / 3)}) {
        pruefen(test::zeigerbewegen(flaeche, p), name + ": der Zeiger kommt nicht auf die Zeichenfläche");
        test::mausklick(flaeche, p);
      }
      ruhe();
      pruefen(test::menuewaehlen(fenster, "Bildneuaufbauen1"), "kein \"Bild neu aufbauen\"");
      ruhe();
      for (int k = 1; k <= core::Punktanzahl && k < 8; ++k)
        w.punkte.push_back(core::Punktx[size_t(k)]), w.punkte.push_back(core::Punkty[size_t(k)]);
      w.punkte.push_back(core::Punktanzahl);
      const QPoint vierter(b * 2 / 3, h / 2);
      pruefen(test::zeigerbewegen(flaeche, vierter - QPoint(5, 3)) && test::zeigerbewegen(flaeche, vierter),
              name + ": der Zeiger kommt nicht auf die Zeichenfläche");
      ruhe();
      w.ankerx = global::Ankerx, w.ankery = global::Ankery, w.gummiband = global::Gummibandaktiv;
      w.flaeche = flaeche->grab().toImage();
      test::mausklick(flaeche, vierter);
      // the right button ends it
      QTest::mouseClick(flaeche, Qt::RightButton, Qt::NoModifier, vierter);
      abarbeiten();
      pruefen(bald([&] { return core::Objektanzahl > vorher; }), name + ": der Polygonzug entsteht nicht" + wie);
      for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) {
        const uint8_t art = core::Objektart[size_t(i)];
        w.ergebnis.push_back(art);
        if (art == core::artLinie) {
          const core::tliniendaten& l = core::liniensatz(i);
          w.ergebnis.insert(w.ergebnis.end(), {l.x1, l.y1, l.x2, l.y2});
        } else if (art == core::artPolygon) {
          const int32_t n = core::holepolygonpunkte2(i);
          for (int32_t k = 1; k <= n; ++k)
            w.ergebnis.push_back(core::Punktx2[size_t(k)]), w.ergebnis.push_back(core::Punkty2[size_t(k)]);
        }
      }
      taste(fenster, Qt::Key_Escape);
      werkzeuge.push_back(std::move(w));
      ruhe();
    }
  };
  std::vector<Linealbild> zu, auf;
  std::vector<Werkzeugbild> werkzeugzu, werkzeugauf;
  lauf(false, zu, werkzeugzu);
  hauptfenster();
  taste(fenster, Qt::Key_F11);
  pruefen(bald([] { return uebersichtfenster() != nullptr; }), "F11 öffnet die Zeichnungsübersicht nicht");
  hauptfenster();  // the keys go to the main window
  // the first press in the drawing area after the overview had the focus
  // goes to no tool
  test::mausklick(flaeche, QPoint(flaeche->width() - 20, flaeche->height() - 20));
  pruefen(bald([] { return global::Uebersichtklick == 0; }), "der erste Klick nach der Übersicht bleibt vorgemerkt");
  lauf(true, auf, werkzeugauf);
  pruefen(uebersichtfenster() != nullptr, "die Zeichnungsübersicht ist nicht mehr offen");
  pruefen(zu.size() == auf.size(), "die Läufe nehmen nicht gleich viele Schritte auf");
  for (size_t k = 0; k < zu.size() && k < auf.size(); ++k) {
    const std::string u = linealunterschied(zu[k], auf[k]);
    pruefen(u.empty(), "mit offener Zeichnungsübersicht nach \"" + zu[k].schritt + "\" anders als mit geschlossener:" + u);
  }
  pruefen(werkzeugzu.size() == werkzeugauf.size(), "die Läufe zeichnen nicht gleich viele Polygonzüge");
  for (size_t k = 0; k < werkzeugzu.size() && k < werkzeugauf.size(); ++k) {
    const Werkzeugbild &z = werkzeugzu[k], &a = werkzeugauf[k];
    const std::string wo = "Polygonzug " + std::to_string(k + 1) + " mit offener Zeichnungsübersicht: ";
    auto liste = [](const std::vector<double>& v) {
      std::string t;
      for (double x : v) t += " " + QString::number(x, 'g', 8).toStdString();
      return t;
    };
    pruefen(z.punkte == a.punkte, wo + "seine Punkte nach \"Bild neu aufbauen\" sind andere:" + liste(a.punkte) +
                                      " statt" + liste(z.punkte));
    pruefen(z.ankerx == a.ankerx && z.ankery == a.ankery, wo + "sein Anker ist ein anderer");
    pruefen(z.gummiband == a.gummiband, wo + "sein Gummiband gilt als " + (a.gummiband ? "gezeichnet" : "gelöscht"));
    pruefen(z.flaeche == a.flaeche, wo + "die Zeichenfläche zeigt ihn anders");
    pruefen(!z.ergebnis.empty() && z.ergebnis == a.ergebnis,
            wo + "er entsteht mit anderen Punkten:" + liste(a.ergebnis) + " statt" + liste(z.ergebnis));
  }
  hauptfenster();
  taste(fenster, Qt::Key_F11);
  pruefen(bald([] { return uebersichtfenster() == nullptr; }), "F11 schließt die Zeichnungsübersicht nicht");
  global::Geaendert = 0;
}

// ---- a restart -----------------------------------------------------------------

// The window started at the screen's size (1600 × 1000 but for the small
// screen's part) and active, the program ready for input.
bool bereit(test::Echtesfenster& echt, int breite = 1600, int hoehe = 1000) {
  if (!echt.starten(breite, hoehe)) return false;
  echt.fenster->activateWindow();
  pruefen(QTest::qWaitForWindowActive(echt.fenster.get(), 5000), "das Fenster wird nicht aktiv");
  global::Bereit = 1;
  return true;
}

// One run of the program in a process of its own, on the settings and the
// home in the folder <ordner>: "erster <ordner> <datei> [<zweite>]" saves a
// new drawing as <datei> (Strg+S), opens <zweite> where given ("Zeichnung
// öffnen...") and closes the program through its window; "zweiter <ordner>"
// writes the folder "Zeichnung öffnen..." begins in to <ordner>/start.txt.
int lauf(const std::vector<std::string>& args, test::Meldungswaechter& waechter) {
  const fs::path ordner = args.at(1);
  test::laufheim(ordner);
  test::Echtesfenster echt;
  if (!bereit(echt)) return 1;
  app::Hauptfenster& fenster = *echt.fenster;
  QAction* oeffnen = fenster.aktion("ffnen1");
  pruefen(oeffnen != nullptr, "kein \"Zeichnung öffnen...\"");
  // "Zeichnung öffnen..." chosen: the folder its dialog shows, and the file
  // chosen in it (none: cancelled)
  auto oeffnendialog = [&](const std::string& datei) { return test::oeffnendialog(oeffnen, waechter, datei); };
  if (args.at(0) == "erster") {
    test::Dateiwahl wahl;
    wahl.antwort = args.at(2);
    linie(0, 0, 100, 50);
    taste(fenster, Qt::Key_S, Qt::ControlModifier);
    pruefen(groesse(args.at(2)) > 0, "Strg+S schreibt nichts");
    if (args.size() > 3 && oeffnen) {
      oeffnendialog(args.at(3));
      const QString name = QString::fromStdString(fs::path(args.at(3)).stem().string());
      pruefen(bald([&] { return fenster.windowTitle().contains(name); }), "die Zeichnung öffnet sich nicht");
    }
    global::Geaendert = 0;
    fenster.close();
    abarbeiten();
  } else if (oeffnen) {
    std::ofstream(ordner / "start.txt") << oeffnendialog("");
    global::Geaendert = 0;
  }
  echt.beenden();
  return fehler == 0 ? 0 : 1;
}

// The folder "Zeichnung öffnen..." begins in after a restart: where the
// drawing was saved, or where the drawing opened after that lies.
void neustart(const char* programm) {
  const fs::path basis = fs::temp_directory_path() / "neustart";
  const struct {
    const char* wie;
    bool oeffnen;  // a drawing of another folder opened after the save
  } faelle[] = {{"gespeichert", false}, {"gespeichert, dann eine andere geöffnet", true}};
  int n = 0;
  for (const auto& f : faelle) {
    const fs::path ordner = basis / std::to_string(++n);
    const fs::path ablage = ordner / "ablage", andere = ordner / "andere";
    fs::create_directories(ablage);
    fs::create_directories(andere);
    std::vector<std::string> erster{"erster", ordner.string(), (ablage / "erste.kxz").string()};
    if (f.oeffnen) {
      // the drawing to open: one the program wrote, in a run of its own
      const int e =
          test::prozess(programm, {"erster", (ordner / "vorlauf").string(), (andere / "zweite.kxz").string()});
      pruefen(e == 0, std::string(f.wie) + ": die Zeichnung zum Öffnen entsteht nicht");
      erster.push_back((andere / "zweite.kxz").string());
    }
    pruefen(test::prozess(programm, erster) == 0, std::string(f.wie) + ": der erste Lauf scheitert");
    pruefen(test::prozess(programm, {"zweiter", ordner.string()}) == 0,
            std::string(f.wie) + ": der zweite Lauf scheitert");
    std::ifstream ein(ordner / "start.txt");
    const std::string start((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    const fs::path erwartet = f.oeffnen ? andere : ablage;
    std::error_code ec;
    pruefen(!start.empty() && fs::equivalent(fs::path(start), erwartet, ec),
            std::string(f.wie) + ": \"Zeichnung öffnen...\" beginnt nach dem Neustart in \"" + start +
                "\" statt in \"" + erwartet.string() + "\"");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::string teil = argc > 1 ? argv[1] : "";
  // a screen as a common laptop's, or a small one
  if (teil == "bildschirm")
    test::bildschirmeinrichten(1280, 800);
  else if (teil == "klein")
    test::bildschirmeinrichten(1024, 600);
  else
    test::bildschirmeinrichten(1600, 1000);
  if (teil != "menues" && teil != "dialoge" && teil != "bildschirm" && teil != "klein" && teil != "tasten" &&
      teil != "lineale" && teil != "neustart" && teil != "erster" && teil != "zweiter") {
    std::fprintf(stderr, "Aufruf: menues_offscreen menues|dialoge|bildschirm|klein|tasten|lineale|neustart\n");
    return 2;
  }
  test::eigenesheim();
  if (teil == "neustart") {
    neustart(argv[0]);
    if (fehler == 0) std::printf("Neustart bestanden\n");
    return fehler == 0 ? 0 : 1;
  }
  test::Echteanwendung anwendung(argv);
  if (teil == "erster" || teil == "zweiter") {
    // the message watch answers what a run asks (none is expected)
    int meldungen = 0;
    test::Meldungswaechter waechter(&meldungen, 100);
    const int e = lauf(std::vector<std::string>(argv + 1, argv + argc), waechter);
    pruefen(meldungen == 0, "Meldungen erschienen");
    return e == 0 && fehler == 0 ? 0 : 1;
  }
  int meldungen = 0;
  // the dialog walk looks at and closes its windows itself
  std::unique_ptr<test::Meldungswaechter> waechter;
  if (teil != "dialoge" && teil != "bildschirm" && teil != "klein") waechter = std::make_unique<test::Meldungswaechter>(&meldungen, 100);

  // An Esc that closed a menu before the window was active, its release
  // told to no window of the program (as at a start without a window
  // manager): the window's activation at the start must forget it.
  QWindow vorstart;
  if (teil == "tasten") {
    pruefen(QGuiApplication::applicationState() != Qt::ApplicationActive, "das Programm ist vor dem Start aktiv");
    QTest::keyPress(&vorstart, Qt::Key_Escape);
    pruefen(platform::keyStates().isDown(platform::vk::ESCAPE), "das Esc vor dem Start kommt nicht an");
  }

  test::Echtesfenster echt;
  const bool bildschirm = teil == "bildschirm", klein = teil == "klein";
  if (!bereit(echt, bildschirm ? 1280 : klein ? 1024 : 1600, bildschirm ? 800 : klein ? 600 : 1000)) return 1;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    if (teil == "menues") {
      menues(fenster);
      kontextmenue(fenster);
    }
    if (teil == "dialoge") dialoge(fenster);
    if (teil == "bildschirm") dialoge(fenster, true);
    if (teil == "lineale") linealeuebersicht(fenster, *waechter);
    if (teil == "klein") dialogeklein(fenster);
    if (teil == "tasten") {
      // the start made the window active: the Esc from before is up
      pruefen(!platform::keyStates().isDown(platform::vk::ESCAPE),
              "ein Esc von vor dem Start gilt nach dem Start als gedrückt");
      uebersicht(fenster);  // on the fresh drawing, with only its own lines
      uebersichtfolgt(fenster, *waechter);
      speichern(fenster);
      info(fenster, *waechter);
      verschieben(fenster);
      undozaehler(fenster);
      ladenabbruch(fenster, *waechter, fs::temp_directory_path() / "speichern" / "erste.kxz");
      grosseszeichnung(fenster, *waechter);
    }
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  if (fehler == 0) std::printf("Menüs (%s) bestanden\n", teil.c_str());
  return fehler == 0 ? 0 : 1;
}
