// The real main window after the program's own start-up, on the offscreen
// platform, driven by real key and mouse events:
// - every bar with number fields, as its tools show them: Tab and Shift+Tab
//   walk the fields in the order they stand and keep the caret in the bar,
//   typed values ("1,5") arrive, Strg+A marks the field's text and nothing in
//   the drawing, the arrow keys move the caret and not the view, Esc gives
//   the keys back to the drawing; the move bar typed by keyboard alone moves
//   the marked objects by exactly what was typed, in every shared view;
// - the drawing area after every change of the window's parts (window size
//   and state, the side panels, the tool-bar rows, the views bar, the
//   symbol catalogue, the coordinate panel, a dialog, the layer manager):
//   the view and the back buffer have the area's size, and the whole area is
//   drawn;
// - with "Optimierter Bildaufbau" on, pictures and gradients (turned linear
//   ones, transparent ones) scrolled by the bars in small steps and zoomed in
//   step by step: after each step the area shows what "Bild neu aufbauen"
//   draws;
// - with "Optimierter Bildaufbau" on, a dashed line over turned opaque and
//   transparent gradients, a transparent fill and a masked picture dragged,
//   given another pen and line style, moved and turned as typed into the
//   pointer bar, turned by the Edit menu's 90° turns, deleted, undone and
//   redone, an opaque picture moved and turned as typed and a transparent
//   hatch dragged; a picture copied by the multiple copies, duplicated and
//   pasted, texts of width 0 copied round a point, moved, turned, mirrored
//   and scaled, a turned gradient moved, turned, duplicated and pasted, in
//   several views: after each step the area shows what "Bild neu aufbauen"
//   draws.
#include <cstring>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QRadioButton>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/cadbibliothek.h"
#include "app/echteanwendung.h"
#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/kommandozeile.h"
#include "app/programm.h"
#include "app/zoom.h"
#include "commands/befehle.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/kurven.h"
#include "core/verlauf.h"
#include "core/fuellattribute.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "import/importoptionen_form.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"
#include "testansichten.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;
using test::abarbeiten;
using test::taste;

// A state the window reaches after an input: waited for up to five seconds.
bool bald(const std::function<bool()>& zustand) { return test::bald(zustand); }

void klick(app::Hauptfenster& fenster, const char* name) {
  pruefen(test::knopfklicken(fenster, name), std::string("Knopf nicht bedienbar: ") + name);
}

void menue(app::Hauptfenster& fenster, const char* name) {
  pruefen(test::menuewaehlen(fenster, name), std::string("kein bedienbarer Menüeintrag ") + name);
}

void tippen(app::Hauptfenster& fenster, const QString& text) {
  for (const QChar c : text) {
    QWindow* w = QGuiApplication::focusWindow();
    QTest::keyClick(w ? w : fenster.windowHandle(), c.toLatin1());
  }
  abarbeiten();
}

// A number as a field shows it or the logic keeps it; NaN for none.
double zahl(const std::string& text) {
  try {
    return core::textzuzahl(text);
  } catch (...) {
    return std::nan("");
  }
}

std::string name(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("niemand"); }

int32_t markierte() {
  int32_t n = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::holemarkierung(i) == 1;
  return n;
}

// A line between two world points as one undo step of its own.
int32_t linie(double x1, double y1, double x2, double y2) {
  core::undoschrittanlegen();
  core::linieanlegen(0, 0, 0, 0, 1, 1, 0);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, core::Undoschritt);
  core::setzelinie(i, x1, y1, x2, y2);
  return i;
}

// The area group with a fill mode chosen from its list, as a user picks it
// (1 hatches and 2 textures open their side panels).
void flaechengruppe(app::Hauptfenster& fenster, int fuellmodus) {
  klick(fenster, "Toolbutton163");
  auto* modus = fenster.findChild<QComboBox*>("ComboBox1");
  pruefen(modus != nullptr, "kein Füllmodus");
  if (!modus) return;
  modus->setCurrentIndex(fuellmodus);
  emit modus->activated(fuellmodus);
  abarbeiten();
}

// ---- the bars' number fields by keyboard -----------------------------------

// The number fields a user sees in a bar, in the order they stand.
std::vector<QAbstractSpinBox*> zahlfelder(QToolBar* leiste) {
  std::vector<QAbstractSpinBox*> felder;
  for (QAbstractSpinBox* z : leiste->findChildren<QAbstractSpinBox*>())
    if (z->isVisible() && z->isEnabled() && !z->objectName().isEmpty()) felder.push_back(z);
  const bool waagerecht = leiste->orientation() == Qt::Horizontal;
  std::sort(felder.begin(), felder.end(), [&](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(leiste, QPoint(0, 0)), pb = b->mapTo(leiste, QPoint(0, 0));
    return waagerecht ? pa.x() < pb.x() : pa.y() < pb.y();
  });
  return felder;
}

// A value the field takes, as a German user types it, different for each
// place in the bar.
QString eingabe(QAbstractSpinBox* feld, size_t stelle) {
  auto* z = qobject_cast<QDoubleSpinBox*>(feld);
  if (!z) return QStringLiteral("7");
  static const double werte[] = {1.5, 2.25, 3, 4.75, 12.5, 6};
  for (size_t k = 0; k < std::size(werte); ++k) {
    double w = werte[(stelle + k) % std::size(werte)];
    if (z->decimals() == 0) w = std::ceil(w);
    if (w >= z->minimum() && w <= z->maximum() && w != z->value())
      return QString::number(w, 'g', 10).replace('.', ',');  // "1,5", as typed
  }
  return z->textFromValue(z->minimum());
}

// The place of the field after (or before) place i that takes input now,
// round the bar.
size_t naechstes(const std::vector<QAbstractSpinBox*>& felder, size_t i, bool vorwaerts) {
  const size_t n = felder.size();
  for (size_t k = 1; k < n; ++k) {
    const size_t j = vorwaerts ? (i + k) % n : (i + n - k) % n;
    if (felder[j]->isVisible() && felder[j]->isEnabled()) return j;
  }
  return i;
}

// Walks the bar's fields as a user does: a click into the first, then only
// keys. Returns the typed texts by field.
std::map<std::string, QString> feldergehen(app::Hauptfenster& fenster, const std::string& wo,
                                          const std::vector<QAbstractSpinBox*>& felder) {
  std::map<std::string, QString> getippt;
  const size_t n = felder.size();
  QLineEdit* erste = felder.front()->findChild<QLineEdit*>();
  QTest::mouseClick(erste, Qt::LeftButton, Qt::NoModifier, erste->rect().center());
  abarbeiten();
  pruefen(QApplication::focusWidget() == felder.front(), wo + ": ein Klick gibt dem Feld die Schreibmarke nicht");
  const int32_t markiertvorher = markierte();
  const uint8_t markierungvorher = global::Markierungaktiv;
  for (size_t i = 0; i < n; ++i) {
    QAbstractSpinBox* feld = felder[i];
    const std::string feldwo = wo + ", Feld " + name(feld);
    if (QApplication::focusWidget() != feld) break;
    QLineEdit* zeile = feld->findChild<QLineEdit*>();
    // Strg+A marks the field's text, not the drawing
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    pruefen(QApplication::focusWidget() == feld && zeile->selectedText() == zeile->text(),
            feldwo + ": Strg+A markiert den Text des Feldes nicht");
    pruefen(markierte() == markiertvorher && global::Markierungaktiv == markierungvorher,
            feldwo + ": Strg+A markiert in der Zeichnung");
    // Space is the field's, not the tool's: the definition options stay
    const auto optionen = [] {
      std::vector<int32_t> o;
      for (int g = 2; g <= 21; ++g) o.push_back(app::Fenster->el("RadioGroup" + std::to_string(g)).ItemIndex);
      return o;
    };
    const std::vector<int32_t> optionenvorher = optionen();
    taste(fenster, Qt::Key_Space);
    pruefen(optionen() == optionenvorher, feldwo + ": die Leertaste wechselt die Definition des Werkzeugs");
    taste(fenster, Qt::Key_A, Qt::ControlModifier);
    const QString text = eingabe(feld, i);
    tippen(fenster, text);
    pruefen(zeile->text() == text, feldwo + ": \"" + text.toStdString() + "\" getippt, das Feld zeigt \"" +
                                       zeile->text().toStdString() + "\"");
    const std::string logik = app::Fenster->el(name(feld)).Text;
    pruefen(zahl(logik) == zahl(text.toStdString()),
            feldwo + ": \"" + text.toStdString() + "\" getippt, die Logik liest \"" + logik + "\"");
    getippt[name(feld)] = text;
    // the arrow keys move the caret, not the view
    const int32_t ursprungx = global::Bildursprungx, ursprungy = global::Bildursprungy;
    const int stelle = zeile->cursorPosition();
    taste(fenster, Qt::Key_Left);
    pruefen(zeile->cursorPosition() == stelle - 1, feldwo + ": die Pfeiltaste bewegt die Schreibmarke nicht");
    pruefen(global::Bildursprungx == ursprungx && global::Bildursprungy == ursprungy,
            feldwo + ": die Pfeiltaste verschiebt die Ansicht");
    // a value may close a field beside it (a count other than 1 leaves no
    // ratio to divide by): Tab goes to the next one that takes input
    const size_t weiter = naechstes(felder, i, true);
    taste(fenster, Qt::Key_Tab);
    pruefen(QApplication::focusWidget() == felder[weiter],
            feldwo + ": Tab führt zu " + name(QApplication::focusWidget()) + " statt zu " + name(felder[weiter]));
    if (weiter <= i) break;
    i = weiter - 1;
  }
  // and back from the first, through the end of the bar
  for (size_t k = 0, i = 0; k < n && QApplication::focusWidget() == felder[i]; ++k) {
    const size_t zurueck = naechstes(felder, i, false);
    taste(fenster, Qt::Key_Tab, Qt::ShiftModifier);
    pruefen(QApplication::focusWidget() == felder[zurueck], wo + ", Feld " + name(felder[i]) +
                                                               ": Umschalt+Tab führt zu " +
                                                               name(QApplication::focusWidget()) + " statt zu " +
                                                               name(felder[zurueck]));
    i = zurueck;
  }
  for (QAbstractSpinBox* feld : felder)
    if (getippt.count(name(feld)))
      pruefen(zahl(feld->findChild<QLineEdit*>()->text().toStdString()) == zahl(getippt[name(feld)].toStdString()),
              wo + ", Feld " + name(feld) + ": der getippte Wert ging beim Weitergehen verloren");
  return getippt;
}

// Every tool of each group with number fields: each set of fields that
// shows is walked by keyboard and left with Esc.
void leistenfelder(app::Hauptfenster& fenster) {
  struct Gruppe {
    const char* knopf;
    const char* leiste;
    int fuellmodus;  // the area group's fill mode, -1 as it is
    bool werkzeuge;  // the bar's buttons start tools (not dialogs)
  };
  const Gruppe gruppen[] = {
      {"Toolbutton161", "ToolBar3_Linien", -1, true},   {"Toolbutton163", "ToolBar7_flaechen", 3, true},
      {"Toolbutton163", "Texturpanel", 2, false},       {"Toolbutton165", "ToolBar_konstruktion", -1, true},
      {"Toolbutton164", "ToolBar16_verlaeufe", -1, true},
      {"Toolbutton160", "Hilfslinienpanel", -1, true},  {"Toolbutton166", "ToolBar9_werkzeug", -1, true},
  };
  QWidget* dummy = fenster.element("dummy");
  std::set<std::string> gesehen;  // the bars whose fields were walked
  size_t mehrere = 0;             // field sets of more than one field
  for (const Gruppe& g : gruppen) {
    if (g.fuellmodus >= 0)
      flaechengruppe(fenster, g.fuellmodus);
    else
      klick(fenster, g.knopf);
    auto* leiste = fenster.findChild<QToolBar*>(g.leiste);
    pruefen(leiste && leiste->isVisible(), std::string("die Leiste ") + g.leiste + " erscheint nicht");
    if (!leiste || !leiste->isVisible()) continue;
    std::vector<QToolButton*> knoepfe;
    // (the colour swatch opens the colour dialog)
    for (QToolButton* k : leiste->findChildren<QToolButton*>())
      if (g.werkzeuge && k->isVisible() && k->isEnabled() && !k->objectName().isEmpty() &&
          !k->objectName().endsWith(QStringLiteral("farbenpanel")))
        knoepfe.push_back(k);
    std::set<std::vector<std::string>> satz;
    for (size_t k = 0; k <= knoepfe.size(); ++k) {
      std::string wo = std::string(g.leiste);
      if (k > 0) {
        // each tool of the bar, as its button starts it
        if (!knoepfe[k - 1]->isVisible()) continue;
        QTest::mouseClick(knoepfe[k - 1], Qt::LeftButton);
        abarbeiten();
        wo += " nach " + name(knoepfe[k - 1]);
      }
      const std::vector<QAbstractSpinBox*> felder = zahlfelder(leiste);
      std::vector<std::string> namen;
      for (auto* z : felder) namen.push_back(name(z));
      if (felder.empty() || !satz.insert(namen).second) continue;
      gesehen.insert(g.leiste);
      mehrere += felder.size() > 1;
      feldergehen(fenster, wo, felder);
      taste(fenster, Qt::Key_Escape);
      pruefen(QApplication::focusWidget() == dummy,
              wo + ": Esc gibt die Tasten nicht der Zeichnung zurück (" + name(QApplication::focusWidget()) + ")");
      global::Geaendert = 0;
    }
  }
  for (const Gruppe& g : gruppen)
    pruefen(gesehen.count(g.leiste) == 1, std::string("die Leiste ") + g.leiste + " zeigt keine Zahlfelder");
  pruefen(mehrere >= 5, "kaum eine Leiste zeigt mehrere Zahlfelder: " + std::to_string(mehrere));
}

// The pointer tool's transforms typed by keyboard alone: a click into the
// first field, then keys. "Verschieben" moves the marked line by exactly
// what was typed, in the drawing's unit at the layer's scale, in each shared
// view; "Drehen" and "Skalieren" walk their fields too.
void transformfelder(app::Hauptfenster& fenster) {
  app::TFenster& f = *app::Fenster;
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  auto* leiste = fenster.findChild<QToolBar*>("Transformieren");
  pruefen(leiste != nullptr, "keine Leiste der Transformationen");
  if (!leiste) return;
  for (const test::Testansicht& a : test::Testansichten) {
    test::Ansichtsetzen sicht(a);
    app::scrollbalkenabgleichen(f.zoom);
    global::Bildursprungx = a.ursprungx;
    global::Bildursprungy = a.ursprungy;
    f.Figurzeichnen();
    // a marked line in sight and an unmarked one beside it
    const double x0 = a.weltx(200), y0 = a.welty(150);
    const int32_t aus = linie(x0, y0 + 40 * a.zoom, x0 + 60 * a.zoom, y0 + 40 * a.zoom);
    const int32_t l = linie(x0, y0, x0 + 60 * a.zoom, y0 + 20 * a.zoom);
    menue(fenster, "Alles1");
    core::setzemarkierung(aus, 0);
    const int32_t markiert = markierte();
    for (const char* knopf : {"Toolbutton77", "Toolbutton72"}) {
      klick(fenster, knopf);
      const std::vector<QAbstractSpinBox*> felder = zahlfelder(leiste);
      pruefen(!felder.empty(), std::string(a.name) + ": " + knopf + " zeigt keine Felder");
      if (!felder.empty()) feldergehen(fenster, std::string(a.name) + ", " + knopf, felder);
      taste(fenster, Qt::Key_Escape);  // leaves the field
      taste(fenster, Qt::Key_Escape);  // closes the bar
      pruefen(bald([&] { return zahlfelder(leiste).empty(); }), std::string(a.name) + ": Esc schließt die Leiste nicht");
      pruefen(markierte() == markiert, std::string(a.name) + ": die Markierung änderte sich");
    }
    double ax, ay, bx, by;
    core::holelinie(l, ax, ay, bx, by);
    klick(fenster, "Toolbutton36");
    const std::vector<QAbstractSpinBox*> felder = zahlfelder(leiste);
    pruefen(felder.size() == 2, std::string(a.name) + ": \"Verschieben\" zeigt nicht X und Y");
    if (felder.size() != 2) continue;
    const std::map<std::string, QString> getippt = feldergehen(fenster, std::string(a.name) + ", Verschieben", felder);
    pruefen(getippt.size() == 2, std::string(a.name) + ": X und Y nehmen nicht beide Werte");
    if (getippt.size() != 2) continue;
    taste(fenster, Qt::Key_Return);
    pruefen(bald([&] { return zahlfelder(leiste).empty(); }), std::string(a.name) + ": Return schließt die Leiste nicht");
    const double dx = zahl(getippt.at("FSpinEdit12").toStdString());
    const double dy = zahl(getippt.at("FSpinEdit13").toStdString());
    const double s = a.faktor * a.massstab;
    double cx, cy, ex, ey;
    core::holelinie(l, cx, cy, ex, ey);
    const double tol = 1e-9 * (1 + std::abs(ax) + std::abs(ay));
    pruefen(std::abs(cx - ax - dx / s) < tol && std::abs(cy - ay + dy / s) < tol,
            std::string(a.name) + ": um " + std::to_string(cx - ax) + " / " + std::to_string(cy - ay) +
                " verschoben statt " + std::to_string(dx / s) + " / " + std::to_string(-dy / s));
    double ux, uy, vx, vy;
    core::holelinie(aus, ux, uy, vx, vy);
    pruefen(ux == x0 && uy == y0 + 40 * a.zoom, std::string(a.name) + ": die nicht markierte Linie bewegte sich");
    menue(fenster, "Alles1");
    klick(fenster, "Toolbutton144");
    global::Geaendert = 0;
  }
}

// ---- the drawing area's size -------------------------------------------------

// How many pixels of two pictures of one size differ in their colour, and
// the first of them (row by row). Rows alike are passed by a comparison of
// their bytes: the pictures are large and compared often, and this program
// is built without optimisation.
int64_t vergleichen(const QImage& A, const QImage& B, int& erstesx, int& erstesy) {
  const QImage a = A.convertToFormat(QImage::Format_RGB32), b = B.convertToFormat(QImage::Format_RGB32);
  int64_t anders = 0;
  erstesx = erstesy = -1;
  const size_t bytes = size_t(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y) {
    const auto* za = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
    const auto* zb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
    if (std::memcmp(za, zb, bytes) == 0) continue;
    for (int x = 0; x < a.width(); ++x)
      if (((za[x] ^ zb[x]) & 0xFFFFFF) != 0 && anders++ == 0) erstesx = x, erstesy = y;
  }
  return anders;
}

// How many pixels of two pictures differ.
int64_t anderepunkte(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return int64_t(a.width()) * a.height() + int64_t(b.width()) * b.height();
  int x, y;
  return vergleichen(a, b, x, y);
}

// After a change of the window's parts: the view and the back buffer have
// the drawing area's size, the picture the window repaints by itself and the
// one "Bild neu aufbauen" makes cover the whole area, as one drawn straight
// onto the screen does, and "Alles zeigen" fits the drawing into the whole
// area.
void flaechepruefen(app::Hauptfenster& fenster, QWidget* flaeche, const std::string& wo) {
  app::TFenster& f = *app::Fenster;
  const auto gleich = [&] { return f.ClientWidth() == flaeche->width() && f.ClientHeight() == flaeche->height(); };
  pruefen(bald(gleich), wo + ": die Ansicht ist " + std::to_string(f.ClientWidth()) + " × " +
                            std::to_string(f.ClientHeight()) + " groß, die Zeichenfläche " +
                            std::to_string(flaeche->width()) + " × " + std::to_string(flaeche->height()));
  pruefen(f.Zeichenpufferbild.width() >= flaeche->width() && f.Zeichenpufferbild.height() >= flaeche->height(),
          wo + ": der Zeichenpuffer (" + std::to_string(f.Zeichenpufferbild.width()) + " × " +
              std::to_string(f.Zeichenpufferbild.height()) + ") ist kleiner als die Zeichenfläche");
  const auto ruhig = [&] { return !f.repainttimer.Enabled() && !f.Timer5.Enabled(); };
  (void)bald(ruhig);
  const QImage vonselbst = flaeche->grab().toImage();
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(ruhig);
  const QImage neu = flaeche->grab().toImage();
  const QImage direkt = test::direktesbild(flaeche);
  const int64_t a = anderepunkte(vonselbst, direkt), b = anderepunkte(neu, direkt);
  pruefen(a == 0, wo + ": die Zeichenfläche ist nicht ganz gezeichnet (" + std::to_string(a) + " Punkte)");
  pruefen(b == 0, wo + ": \"Bild neu aufbauen\" zeichnet nicht die ganze Fläche (" + std::to_string(b) + " Punkte)");
  // the drawing's right end reaches the area's right edge less the margin
  // "Alles zeigen" leaves: at most a tenth of the width stays free beside it
  menue(fenster, "Alleszeigen2");
  double rechts = -1e300, links = 1e300;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    double ax, ay, bx, by;
    core::holelinie(i, ax, ay, bx, by);
    rechts = std::max({rechts, ax, bx});
    links = std::min({links, ax, bx});
  }
  const double r = (rechts - global::Bildursprungx) / global::Zoomfaktor;
  const double l = (links - global::Bildursprungx) / global::Zoomfaktor;
  pruefen(r <= flaeche->width() + 1 && l >= -1, wo + ": \"Alles zeigen\" passt die Zeichnung nicht in die Fläche");
  (void)bald(ruhig);
}

// Every way the drawing area changes its size, one after the other, with a
// drawing that reaches over the whole area.
void flaechengroesse(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  app::TFenster& f = *app::Fenster;
  auto* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
  pruefen(flaeche != nullptr, "keine Zeichenfläche");
  if (!flaeche) return;
  klick(fenster, "Toolbutton158");
  klick(fenster, "Toolbutton9");
  menue(fenster, "Alles1");
  if (core::Objektanzahl > 0) core::undoschrittanlegen();
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::setzemarkierung(i, 0);
  // a lattice of lines, one every 20 pixels of a wide window
  menue(fenster, "GesamtesBlatt1");
  const double z = global::Zoomfaktor, ox = global::Bildursprungx, oy = global::Bildursprungy;
  for (int k = 0; k <= 120; ++k) {
    linie(ox + k * 20 * z, oy, ox + k * 20 * z + 7 * z, oy + 1400 * z);
    linie(ox, oy + k * 12 * z, ox + 2400 * z, oy + k * 12 * z + 5 * z);
  }
  std::map<std::string, int> raender;  // the area's right edge in the window before each step
  const auto vor = [&](const char* schritt) { return &raender[schritt]; };
  const struct {
    const char* name;
    std::function<void()> schritt;
    const int* zurueck = nullptr;  // where the area's right edge is again afterwards
  } wege[] = {
      {"das Fenster vergrößert", [&] { fenster.resize(fenster.size() + QSize(160, 90)); }},
      {"das Fenster verkleinert", [&] { fenster.resize(fenster.size() - QSize(160, 90)); }},
      // one object drawn on its own at the smaller size: a new line
      {"eine Linie gezeichnet",
       [&] {
         klick(fenster, "Toolbutton161");  // "Zeichenfunktionen"
         klick(fenster, "ToolButton119");  // "Linie"
         const int32_t vorher = core::Objektanzahl;
         for (const QPoint p : {QPoint(flaeche->width() / 3, flaeche->height() / 3),
                                QPoint(flaeche->width() / 2, flaeche->height() / 2 + 7)})
           test::mausklick(flaeche, p);
         pruefen(core::Objektanzahl == vorher + 1, "zwei Klicks zeichnen keine Linie");
         taste(fenster, Qt::Key_Escape);
       }},
      {"das Fenster wieder vergrößert", [&] { fenster.resize(fenster.size() + QSize(160, 90)); }},
      {"Schraffurleiste gezeigt",
       [&] { flaechengruppe(fenster, 1); }},
      {"Schraffurleiste geschlossen", [&] { klick(fenster, "Toolbutton158"); }, vor("Schraffurleiste gezeigt")},
      {"Texturleiste gezeigt",
       [&] { flaechengruppe(fenster, 2); }},
      {"Texturleiste geschlossen", [&] { klick(fenster, "Toolbutton161"); }, vor("Texturleiste gezeigt")},
      {"Schraffurleiste, dann Farbverläufe, Ingenieur-Funktionen, Architektur",
       [&] {
         flaechengruppe(fenster, 1);
         abarbeiten();
         for (const char* g : {"Toolbutton164", "SpeedButton96", "Toolbutton76"}) klick(fenster, g);
       }},
      {"Architektur verlassen", [&] { klick(fenster, "Toolbutton161"); },
       vor("Schraffurleiste, dann Farbverläufe, Ingenieur-Funktionen, Architektur")},
      {"Symbolkatalog gezeigt", [&] { menue(fenster, "Symbolmanager1"); }},
      {"Symbolkatalog geschlossen", [&] { menue(fenster, "Symbolmanager1"); }, vor("Symbolkatalog gezeigt")},
      {"Lineale aus", [&] { menue(fenster, "Lineal1"); }},
      {"Lineale an", [&] { menue(fenster, "Lineal1"); }, vor("Lineale aus")},
      {"Koordinateneingabe gezeigt", [&] { taste(fenster, Qt::Key_F2); }},
      {"Koordinateneingabe geschlossen", [&] { taste(fenster, Qt::Key_F2); }},
      {"Fenster maximiert", [&] { fenster.showMaximized(); }},
      {"Fenster wiederhergestellt", [&] { fenster.showNormal(); }},
      {"Vollbild", [&] { fenster.showFullScreen(); }},
      {"Vollbild verlassen", [&] { fenster.showNormal(); }},
      {"Fenster minimiert, vergrößert, wiederhergestellt",
       [&] {
         fenster.showMinimized();
         abarbeiten();
         fenster.resize(fenster.size() + QSize(117, 0));
         abarbeiten();
         fenster.showNormal();
       }},
      {"Fenster verborgen, Schraffurleiste gezeigt und geschlossen, wieder gezeigt",
       [&] {
         flaechengruppe(fenster, 1);
         abarbeiten();
         fenster.hide();
         abarbeiten();
         fenster.knopfdruecken("Toolbutton158");
         f.abgleichen();
         abarbeiten();
         fenster.show();
         fenster.activateWindow();
       }},
      {"Fenster vergrößert, während \"Raster...\" offen ist",
       [&] {
         waechter.aussetzen(true);
         {
           test::Modalantwort antwort(
               "Raster...", [](QWidget* w) { return !qobject_cast<QMessageBox*>(w); },
               [&](QWidget* w) {
                 fenster.resize(fenster.size() + QSize(117, 0));
                 abarbeiten();
                 test::Meldungswaechter::schliessen(w);
               },
               &fehler);
           menue(fenster, "Raster2");
         }
         waechter.aussetzen(false);
       }},
      {"Ebenenmanager geöffnet", [&] { menue(fenster, "Ebenenmanager1"); }},
      {"Ebenenmanager geschlossen",
       [&] {
         for (QWidget* w : QApplication::topLevelWidgets())
           if (w->isVisible() && w->windowTitle() == QString::fromUtf8("Ebenenmanager")) w->close();
         fenster.activateWindow();
       }},
  };
  const auto rechterrand = [&] { return flaeche->mapTo(&fenster, QPoint(flaeche->width(), 0)).x(); };
  for (const auto& w : wege) {
    const int vorher = rechterrand();
    w.schritt();
    abarbeiten();
    flaechepruefen(fenster, flaeche, w.name);
    if (w.zurueck) {
      // the panel's room goes back to the drawing area
      (void)bald([&] { return rechterrand() == *w.zurueck; });
      pruefen(rechterrand() == *w.zurueck, std::string(w.name) + ": die Zeichenfläche endet bei " +
                                               std::to_string(rechterrand()) + " statt bei " +
                                               std::to_string(*w.zurueck));
    }
    raender[w.name] = vorher;
  }
  fenster.showNormal();
  global::Geaendert = 0;
}

// ---- scrolling and zooming in small steps ------------------------------------

// Where a difference between two pictures lies: its count and the first one.
std::string unterschied(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "verschieden groß";
  int x, y;
  const int64_t n = vergleichen(a, b, x, y);
  return n == 0 ? std::string()
                : std::to_string(n) + " Punkte, der erste bei " + std::to_string(x) + "/" + std::to_string(y);
}

// The area at rest shows what "Bild neu aufbauen" draws.
void wieneuaufgebaut(app::Hauptfenster& fenster, QWidget* flaeche, const std::string& wo) {
  (void)bald(test::ruhig);
  const QImage gezeigt = flaeche->grab().toImage();
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
  const std::string d = unterschied(gezeigt, flaeche->grab().toImage());
  pruefen(d.empty(), wo + ": die Fläche zeigt nicht, was \"Bild neu aufbauen\" zeichnet (" + d + ")");
}

// A picture of many colours whose neighbouring pixels differ: a row or
// column placed a pixel off shows.
platform::Image buntbild(int32_t b, int32_t h) {
  platform::Image bild(b, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < b; ++x)
      bild.setPixel(x, y, platform::rgb(uint8_t(3 * x + y), uint8_t(5 * y), uint8_t((x ^ y) * 7)));
  return bild;
}

// Pictures (one turned), opaque and transparent gradients (linear ones
// turned by 45° on three points, radial ones) over the whole sheet; the
// view is scrolled by the bars in small steps and zoomed in step by step,
// and after each step the area shows what "Bild neu aufbauen" draws.
// "Optimierter Bildaufbau" switched on in "Optionen > Bildschirmdarstellung...",
// so that a scroll draws only the strip that comes into view.
void optimiertanschalten(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        "Bildschirmdarstellung...",
        [](QWidget* w) { return w->windowTitle() == QString::fromUtf8("Bildschirmdarstellung"); },
        [](QWidget* w) {
          for (auto* c : w->findChildren<QCheckBox*>())
            if (c->text() == QString::fromUtf8("Optimierter Bildaufbau") && !c->isChecked())
              QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
          for (auto* k : w->findChildren<QPushButton*>())
            if (k->text() == QString::fromUtf8("&OK")) QTest::mouseClick(k, Qt::LeftButton);
        },
        &fehler);
    menue(fenster, "Darstellung1");
  }
  waechter.aussetzen(false);
  pruefen(bald([] { return global::Optimierterbildaufbau == 1; }), "\"Optimierter Bildaufbau\" ist nicht an");
}

// The drawing area and its two scroll bars; a failure where one is missing.
struct Bedienteile {
  QWidget* flaeche = nullptr;
  QScrollBar* waagerecht = nullptr;
  QScrollBar* senkrecht = nullptr;
  explicit operator bool() const { return flaeche && waagerecht && senkrecht; }
};

Bedienteile bedienteile(app::Hauptfenster& fenster) {
  const Bedienteile t{fenster.findChild<QWidget*>("Zeichenflaeche"), fenster.findChild<QScrollBar*>("hscrollbar"),
                      fenster.findChild<QScrollBar*>("vscrollbar")};
  pruefen(bool(t), "keine Zeichenfläche oder keine Rollbalken");
  return t;
}

void rollenundzoomen(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  optimiertanschalten(fenster, waechter);
  const Bedienteile teile = bedienteile(fenster);
  if (!teile) return;
  QWidget* flaeche = teile.flaeche;
  QScrollBar* waagerecht = teile.waagerecht;
  QScrollBar* senkrecht = teile.senkrecht;
  menue(fenster, "GesamtesBlatt1");
  (void)bald(test::ruhig);
  // in the pixels of this view
  const double z = global::Zoomfaktor;
  const int b = flaeche->width(), h = flaeche->height();
  core::undoschrittanlegen();
  const int32_t vorher = core::Objektanzahl;
  // a picture's corners are pixels of a view at the origin: the origin in pixels added
  const double ox = global::Bildursprungx / z, oy = global::Bildursprungy / z;
  const QImage leer = flaeche->grab().toImage();
  core::bitmapanlegen(0, buntbild(160, 120), ox + 0.05 * b, oy + 0.05 * h, ox + 0.6 * b, oy + 0.05 * h,
                      ox + 0.05 * b, oy + 0.7 * h, 0);
  core::bitmapanlegen(0, buntbild(90, 70), ox + 0.4 * b, oy + 0.1 * h, ox + 0.95 * b, oy + 0.35 * h, ox + 0.3 * b,
                      oy + 0.8 * h, 0);
  for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) core::setzeerstellstempel(i, core::Undoschritt);
  menue(fenster, "Bildneuaufbauen1");
  (void)bald(test::ruhig);
  {
    // both pictures in sight: the unturned one inks its box, the turned one the middle of its own
    const QImage bilder = flaeche->grab().toImage();
    const auto tinte = [&](double l, double o, double r, double u) {
      int64_t n = 0, alle = 0;
      for (int y = int(o * h) + 2; y < int(u * h) - 2; ++y)
        for (int x = int(l * b) + 2; x < int(r * b) - 2; ++x, ++alle)
          n += (bilder.pixel(x, y) & 0xFFFFFF) != (leer.pixel(x, y) & 0xFFFFFF);
      return alle > 0 && n >= alle * 9 / 10;
    };
    pruefen(tinte(0.05, 0.05, 0.3, 0.7), "das ungedrehte Bild ist in der Fläche nicht zu sehen");
    pruefen(tinte(0.55, 0.3, 0.7, 0.45), "das gedrehte Bild ist in der Fläche nicht zu sehen");
  }
  auto verlauf = [](uint8_t art, const std::vector<std::pair<double, double>>& p, int32_t f1, int32_t f2,
                    uint8_t transparenz) {
    core::Punktanzahl = 0;
    for (const auto& [x, y] : p) {
      ++core::Punktanzahl;
      core::Punktx[core::Punktanzahl] = x;
      core::Punkty[core::Punktanzahl] = y;
    }
    core::verlaufanlegen(art, f1, f2, 0, 0);
    if (transparenz) core::setzetransparenz(core::Objektanzahl, transparenz);
  };
  // gradients, opaque or transparent
  const auto verlaeufe = [&](uint8_t transparenz) {
    // linear ones in a lattice, their fourth corners 100 pixels beyond the
    // box of their three points, down, up, right and left
    const double v = transparenz ? 110 : 0;
    for (double y = 40 + v; y < h; y += 230)
      for (double x = 40 + v; x < b; x += 230) {
        const int k = int(x / 230 + y / 230) % 4;
        const double sx = k == 1 || k == 3 ? -1 : 1, sy = k == 1 || k == 2 ? -1 : 1;
        const double ax = k < 2 ? 150 * sx : 150 * sy, ay = k < 2 ? -150 * sy : -150 * sx;
        const double wx = k < 2 ? 100 * sx : 100 * sy, wy = k < 2 ? 100 * sy : 100 * sx;
        const double px = x + 100 - (ax + wx) / 2, py = y + 100 - (ay + wy) / 2;
        verlauf(1, {{px, py}, {px + ax, py + ay}, {px + ax + wx, py + ay + wy}}, 0x0000FF, 0xFF8000, transparenz);
      }
    for (int k = 0; k < 3; ++k) {
      std::vector<std::pair<double, double>> ringe;
      const double mx = (0.2 + 0.3 * k) * b, my = (transparenz ? 0.75 : 0.25) * h;
      for (int ring = 0; ring < 2; ++ring)
        for (int j = 0; j < 36; ++j)
          ringe.push_back(
              {mx + (ring ? 15 : 70) * std::sin(j * M_PI / 18), my + (ring ? 15 : 70) * std::cos(j * M_PI / 18)});
      verlauf(6, ringe, 0x008000, 0xFFFF00, transparenz);
    }
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) core::setzeerstellstempel(i, core::Undoschritt);
    menue(fenster, "Bildneuaufbauen1");
    (void)bald(test::ruhig);
  };
  verlaeufe(0);

  const auto vergleichen = [&](const std::string& wo) { wieneuaufgebaut(fenster, flaeche, wo); };
  const auto rollen = [&](const std::string& ansicht) {
    for (QScrollBar* balken : {waagerecht, senkrecht}) {
      const char* richtung = balken == waagerecht ? "waagerecht" : "senkrecht";
      for (const int schritt : {balken->singleStep(), 1, 3, -2, -balken->singleStep(), 7}) {
        const int alt = balken->value();
        balken->setValue(balken->value() + schritt);
        abarbeiten();
        if (balken->value() == alt) continue;
        vergleichen(ansicht + ", " + richtung + " um " + std::to_string(schritt) + " gerollt");
      }
    }
  };
  // without transparent objects a scroll moves the picture and draws the
  // strip that came into view; with them it draws the whole area
  for (const bool transparent : {false, true}) {
    const std::string art = transparent ? "mit durchscheinenden Verläufen, " : "";
    if (transparent) {
      menue(fenster, "GesamtesBlatt1");
      verlaeufe(110);
    }
    rollen(art + "ganzes Blatt");
    for (int k = 1; k <= 3; ++k) {
      menue(fenster, "Vergrern1");
      vergleichen(art + std::to_string(k) + " Mal vergrößert");
      rollen(art + std::to_string(k) + " Mal vergrößert");
    }
  }
  menue(fenster, "GesamtesBlatt1");
  global::Geaendert = 0;
}

// ---- partial repaints --------------------------------------------------------

// The drawing's lines, by their entries.
std::vector<int32_t> linieneintraege() {
  std::vector<int32_t> l;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::holeobjektart(i) == core::artLinie && core::imzeichnungsstand(i)) l.push_back(i);
  return l;
}

// A gradient on the point buffer in pixels of the view, opaque or transparent.
void verlaufinpixeln(uint8_t art, const std::vector<QPointF>& punkte, int32_t f1, int32_t f2, uint8_t transparenz) {
  core::Punktanzahl = 0;
  for (const QPointF& p : punkte) {
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = p.x();
    core::Punkty[core::Punktanzahl] = p.y();
  }
  core::verlaufanlegen(art, f1, f2, 0, 0);
  if (transparenz) core::setzetransparenz(core::Objektanzahl, transparenz);
}

// A dialog of "Bearbeiten > Mehrfachkopie" answered as a user answers it:
// each number field, in the order they stand, clicked, its text marked and
// the value typed; the choice `wahl` clicked (when given) and "OK" pressed.
void kopiedialog(app::Hauptfenster& fenster, test::Meldungswaechter& waechter, const char* eintrag,
                 const std::vector<QString>& werte, const char* wahl = nullptr) {
  waechter.aussetzen(true);
  {
    test::Modalantwort antwort(
        eintrag, [](QWidget* w) { return qobject_cast<QDialog*>(w) && !qobject_cast<QMessageBox*>(w); },
        [&](QWidget* w) {
          std::vector<QAbstractSpinBox*> felder;
          for (QAbstractSpinBox* f : w->findChildren<QAbstractSpinBox*>())
            if (f->isVisible() && f->isEnabled()) felder.push_back(f);
          std::sort(felder.begin(), felder.end(), [w](QWidget* a, QWidget* b) {
            const QPoint pa = a->mapTo(w, QPoint(0, 0)), pb = b->mapTo(w, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
          });
          pruefen(felder.size() >= werte.size(), std::string(eintrag) + ": zu wenige Zahlenfelder");
          for (size_t k = 0; k < werte.size() && k < felder.size(); ++k) {
            QLineEdit* zeile = felder[k]->findChild<QLineEdit*>();
            QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
            QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(zeile, werte[k]);
          }
          if (wahl)
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
              if (r->text() == QString::fromUtf8(wahl))
                QTest::mouseClick(r, Qt::LeftButton, Qt::NoModifier, QPoint(6, r->height() / 2));
          for (QPushButton* k : w->findChildren<QPushButton*>())
            if (k->text() == QString::fromUtf8("&OK")) {
              QTest::mouseClick(k, Qt::LeftButton);
              break;
            }
        },
        &fehler);
    menue(fenster, eintrag);
  }
  waechter.aussetzen(false);
  (void)bald(test::ruhig);
}

// A length of `pixel` pixels of the view as the dialogs take it: in the
// unit, at the active layer's scale, with a decimal comma.
QString dialoglaenge(double pixel) {
  const double ebene = global::aktuellesPlanteil < global::Planteilmassstab.size()
                           ? global::Planteilmassstab[global::aktuellesPlanteil]
                           : 0.0;
  const double wert = core::weltlaenge(pixel) * (ebene != 0 ? ebene : global::Massstab) * global::Einheitenfaktor;
  return QString::number(wert, 'f', 3).replace('.', ',');
}

// With "Optimierter Bildaufbau" a change repaints only a frame round what
// changed, over whatever lies there. A dashed line across turned linear
// gradients (opaque ones, transparent ones over them and over each other), a
// transparent radial one, a transparent filled square and a turned picture
// blended through its mask is marked by a click, dragged by 100/40 pixels,
// the drag taken back (Strg+Z) and brought again (Strg+Y), marked again by a
// click where the drag let go, given another pen and another line style in
// the pointer bar's lists, moved by 7/4 and turned by 17° and back as typed
// into the move and rotate bars (Return) and turned by "Drehen um 90 Grad"
// and "um -90 Grad"; an opaque picture is marked by a click, moved and
// turned as typed, a transparent hatched square marked by a click and
// dragged; then the line is deleted (Entf), the deletion taken back and
// brought again. Then the drawing takes new objects: the opaque picture,
// marked by a click, copied by "Bearbeiten > Mehrfachkopie" ("Linear...",
// "Matrix...", "Radial..." about the reference point), duplicated (Strg+D)
// and the duplicate moved as typed, copied and pasted (Strg+C, Strg+V), each
// taken back with Strg+Z; two single-line texts of width 0 (as older files
// keep them), one aligned left, one right, marked by a window, copied by
// "Radial..." (and taken back), moved, turned
// as typed, turned by 90°, mirrored and scaled as typed, then deleted; and a
// turned linear gradient, whose fourth corner lies outside the box of its
// three points, marked by a click, moved and turned as typed, duplicated
// and the duplicate moved, copied and pasted; a picture pasted from the
// clipboard (the paste draws it itself), then the gradients hidden by the
// view menu and shown again.
// After each step the area shows what "Bild neu aufbauen" draws. In three views: the
// whole sheet, zoomed in once and scrolled right and down, zoomed in twice
// and scrolled left and up.
void teilbildaufbau(app::Hauptfenster& fenster, test::Meldungswaechter& waechter) {
  optimiertanschalten(fenster, waechter);
  const Bedienteile teile = bedienteile(fenster);
  if (!teile) return;
  QWidget* flaeche = teile.flaeche;
  QScrollBar* waagerecht = teile.waagerecht;
  QScrollBar* senkrecht = teile.senkrecht;
  const struct {
    const char* name;
    int vergroessern;  // times "Vergrößern"
    int rollen;        // bar steps right and down (less than 0: left and up)
  } ansichten[] = {
      {"ganzes Blatt", 0, 0},
      {"einmal vergrößert, nach rechts unten gerollt", 1, 3},
      {"zweimal vergrößert, nach links oben gerollt", 2, -4},
  };
  for (const auto& a : ansichten) {
    // an empty drawing in the view
    menue(fenster, "GesamtesBlatt1");
    klick(fenster, "Toolbutton158");
    klick(fenster, "Toolbutton9");
    if (core::Objektanzahl > 0) {
      menue(fenster, "Alles1");
      taste(fenster, Qt::Key_Delete);
    }
    for (int k = 0; k < a.vergroessern; ++k) menue(fenster, "Vergrern1");
    for (QScrollBar* balken : {waagerecht, senkrecht}) {
      balken->setValue(balken->value() + a.rollen * balken->singleStep());
      abarbeiten();
    }
    (void)bald(test::ruhig);
    const std::string wo0 = a.name;
    const double b = flaeche->width(), h = flaeche->height();

    // turned linear gradients on three points: a side of 0.1 of the width
    // along the angle, one of 0.22 of the height across it
    core::undoschrittanlegen();
    const int32_t vorher = core::Objektanzahl;
    const auto linear = [&](double mx, double my, double grad, uint8_t transparenz, int32_t f1, int32_t f2) {
      const double w = grad * M_PI / 180, l = 0.1 * b, q = 0.22 * h;
      const QPointF laengs(std::cos(w) * l, std::sin(w) * l), quer(-std::sin(w) * q, std::cos(w) * q);
      const QPointF p1 = QPointF(mx, my) - (laengs + quer) / 2;
      verlaufinpixeln(1, {p1, p1 + laengs, p1 + laengs + quer}, f1, f2, transparenz);
    };
    const double winkel[] = {30, 45, 60, 120};
    for (int k = 0; k < 4; ++k) linear((0.2 + 0.2 * k) * b, 0.5 * h, winkel[k], 0, 0x0000FF, 0xFF8000);
    for (int k = 0; k < 4; ++k)
      linear((0.3 + 0.18 * k) * b, (0.45 + 0.04 * k) * h, winkel[3 - k], 110, 0x2020E0, 0x90FF90);
    {
      std::vector<QPointF> ringe;
      for (int ring = 0; ring < 2; ++ring)
        for (int j = 0; j < 36; ++j) {
          const double r = (ring ? 0.02 : 0.09) * b;
          ringe.push_back({0.5 * b + r * std::sin(j * M_PI / 18), 0.55 * h + r * std::cos(j * M_PI / 18)});
        }
      verlaufinpixeln(6, ringe, 0xFF0000, 0xFFFFFF, 140);
    }
    {
      // a transparent filled square turned by 30°, over the last gradients
      const int16_t stilvorher = global::Zeichenlinienstil;
      global::Zeichenlinienstil = -1;  // filled
      core::Punktanzahl = 0;
      for (int j = 0; j < 4; ++j) {
        const double w = (30 + 90 * j) * M_PI / 180, r = 0.08 * b;
        ++core::Punktanzahl;
        core::Punktx[core::Punktanzahl] = 0.86 * b + r * std::cos(w);
        core::Punkty[core::Punktanzahl] = 0.5 * h + r * std::sin(w);
      }
      core::polygonanlegen(0xA06000, 0);
      core::setzetransparenz(core::Objektanzahl, 120);
      global::Zeichenlinienstil = stilvorher;
    }
    {
      // a turned picture blended through its mask, opaque at its top, clear at its bottom
      const double ox = global::Bildursprungx / global::Zoomfaktor, oy = global::Bildursprungy / global::Zoomfaktor;
      core::bitmapanlegen(0, buntbild(80, 60), ox + 0.64 * b, oy + 0.3 * h, ox + 0.74 * b, oy + 0.36 * h,
                          ox + 0.6 * b, oy + 0.62 * h, 1);
      platform::Image maske(80, 60);
      for (int32_t y = 0; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x) maske.setPixel(x, y, platform::rgb(uint8_t(255 - 4 * y), 0, 0));
      core::setzebitmapmaske(core::Objektanzahl, &maske);
    }
    {
      // an opaque picture above the gradients, on white paper
      const double ox = global::Bildursprungx / global::Zoomfaktor, oy = global::Bildursprungy / global::Zoomfaktor;
      core::bitmapanlegen(0, buntbild(70, 50), ox + 0.12 * b, oy + 0.06 * h, ox + 0.26 * b, oy + 0.06 * h,
                          ox + 0.12 * b, oy + 0.24 * h, 0);
    }
    {
      // a transparent hatched square below them, on white paper
      const int16_t stilvorher = global::Zeichenlinienstil;
      global::Zeichenlinienstil = -1;  // filled
      core::Punktanzahl = 0;
      for (const QPointF& p : {QPointF(0.1, 0.66), QPointF(0.22, 0.66), QPointF(0.22, 0.82), QPointF(0.1, 0.82)}) {
        ++core::Punktanzahl;
        core::Punktx[core::Punktanzahl] = p.x() * b;
        core::Punkty[core::Punktanzahl] = p.y() * h;
      }
      core::polygonanlegen(0x2080C0, 0);
      core::setzeschraffur(core::Objektanzahl, "Beton");
      core::setzetransparenz(core::Objektanzahl, 120);
      global::Zeichenlinienstil = stilvorher;
    }
    // the dashed line across them all, from white paper to white paper
    const QPointF anfang(0.04 * b, 0.47 * h), ende(0.96 * b, 0.53 * h);
    core::linieanlegen(0, 0, anfang.x(), anfang.y(), ende.x(), ende.y(), 0);
    const int32_t linie = core::Objektanzahl;
    core::Linienliste[core::Objektindex[linie]]->linienart = 3;
    for (int32_t i = vorher + 1; i <= core::Objektanzahl; ++i) core::setzeerstellstempel(i, core::Undoschritt);
    menue(fenster, "Bildneuaufbauen1");
    (void)bald(test::ruhig);

    // a point of the line as it stands now, in pixels, near its start on
    // white paper: `anteil` of the width from its start
    const auto griff = [&](double anteil = 0.02) {
      const std::vector<int32_t> l = linieneintraege();
      if (l.size() != 1) return QPoint(-1, -1);
      double x1, y1, x2, y2;
      core::holelinie(l.front(), x1, y1, x2, y2);
      const double t = anteil / 0.92;
      return QPoint(int(std::lround(core::pixelx(x1 + t * (x2 - x1)))),
                    int(std::lround(core::pixely(y1 + t * (y2 - y1)))));
    };
    // the line marked by a click at `punkt`, unless it is marked
    const auto markieren = [&](const std::string& wo, const QPoint& punkt) {
      const std::vector<int32_t> l = linieneintraege();
      pruefen(l.size() == 1, wo + ": nicht genau eine Linie da");
      if (l.size() != 1) return false;
      if (core::holemarkierung(l.front()) != 1 || markierte() != 1) {
        test::mausklick(flaeche, punkt);
        (void)bald(test::ruhig);
      }
      const bool markiert = core::holemarkierung(l.front()) == 1 && markierte() == 1;
      pruefen(markiert, wo + ": ein Klick markiert die Linie nicht allein");
      return markiert;
    };
    const auto kombinieren = [&](const char* liste, int eintrag) {
      auto* c = fenster.findChild<QComboBox*>(liste);
      pruefen(c && c->count() > eintrag, std::string("keine Auswahlliste ") + liste);
      if (!c || c->count() <= eintrag) return;
      c->setCurrentIndex(eintrag);
      emit c->activated(eintrag);
      abarbeiten();
    };
    pruefen(bald([] { return global::Funktionscode == 100; }), wo0 + ": der Pfeil ist nicht gewählt");
    if (!markieren(wo0, griff())) continue;
    wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie markiert");

    // dragged by 100/40 pixels from where it was clicked. The grid is on, as
    // the program starts: the drag lets go at the grid node nearest the
    // pointer, where the click-point cross stands, and the line follows
    // from where it was gripped to there (zoomed in twice a node lies up to
    // half a grid step, some 30 pixels, from the pointer). The grid counts
    // from the sheet's corner, so a node can lie on the sheet's border, and
    // a press there grabs the sheet, not the line: in each view the drag
    // ends away from the border
    double vx1, vy1, vx2, vy2;
    core::holelinie(linieneintraege().front(), vx1, vy1, vx2, vy2);
    const QPoint von = griff(), weg(100, 40);
    test::ziehen(flaeche, von, weg);
    {
      double x1, y1, x2, y2;
      core::holelinie(linieneintraege().front(), x1, y1, x2, y2);
      pruefen(std::abs(x1 - vx1 - core::weltlaenge(100)) < core::weltlaenge(35) &&
                  std::abs(y1 - vy1 - core::weltlaenge(40)) < core::weltlaenge(35),
              wo0 + ": die Linie ist nicht um 100/40 Punkte gezogen");
    }
    const QPoint los(int(std::lround(global::Eingabepunktx - core::ursprungpixelx())),
                     int(std::lround(global::Eingabepunkty - core::ursprungpixely())));
    {
      // the line runs through the cross where the drag let go
      double x1, y1, x2, y2;
      core::holelinie(linieneintraege().front(), x1, y1, x2, y2);
      const QPointF a(core::pixelx(x1), core::pixely(y1)), r = QPointF(core::pixelx(x2), core::pixely(y2)) - a;
      const QPointF d = QPointF(los) - a;
      const double quer = std::abs(d.x() * r.y() - d.y() * r.x()) / std::hypot(r.x(), r.y());
      pruefen((los - (von + weg)).manhattanLength() < 70 && quer < 1.5,
              wo0 + ": die Linie geht nicht durch den Punkt, an dem das Ziehen endete");
      const double kanten[] = {core::pixelx(global::Blattx) - los.x(),
                               core::pixelx(double(global::Blattx) + global::Blattbreite) - los.x(),
                               core::pixely(global::Blatty) - los.y(),
                               core::pixely(double(global::Blatty) + global::Blatthoehe) - los.y()};
      pruefen(std::all_of(std::begin(kanten), std::end(kanten), [](double d) { return std::abs(d) > 8; }),
              wo0 + ": das Ziehen endete am Rand des Blattes");
    }
    wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie gezogen");
    taste(fenster, Qt::Key_Z, Qt::ControlModifier);
    wieneuaufgebaut(fenster, flaeche, wo0 + ", das Ziehen mit Strg+Z zurückgenommen");
    taste(fenster, Qt::Key_Y, Qt::ControlModifier);
    wieneuaufgebaut(fenster, flaeche, wo0 + ", das Ziehen mit Strg+Y wiederholt");

    // another pen, then another dashed line style, from the pointer bar's lists
    const auto satz = [] {
      const std::vector<int32_t> l = linieneintraege();
      return l.size() == 1 ? core::Linienliste[core::Objektindex[l.front()]] : nullptr;
    };
    // marked again by a click exactly where the drag let go
    if (!markieren(wo0 + ", nach Strg+Y", los)) continue;
    kombinieren("ComboBox12", 5);  // "Zeichenstift ändern"
    pruefen(satz() && satz()->stift == 5, wo0 + ": die Linie bekommt den Stift 5 nicht");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", der Linie einen anderen Stift gegeben");
    if (!markieren(wo0 + ", nach dem Stift", griff(0.035))) continue;
    kombinieren("ComboBox13", 6);  // "Linienstil ändern"
    pruefen(satz() && satz()->linienart == 7, wo0 + ": die Linie bekommt den Linienstil 7 nicht");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", der Linie einen anderen Linienstil gegeben");

    // moved by 7/4 and turned by 17° and back as typed into the pointer
    // bar's move and rotate bars, then turned by the Edit menu's 90° and -90°
    const auto leistetippen = [&](const std::string& wo, const char* knopf,
                                  std::initializer_list<std::pair<const char*, const char*>> werte) {
      klick(fenster, knopf);
      bool erstes = true;
      for (const auto& [feldname, wert] : werte) {
        auto* feld = fenster.findChild<QAbstractSpinBox*>(feldname);
        pruefen(feld && feld->isVisible(), wo + ": kein Feld " + feldname);
        if (!feld || !feld->isVisible()) return;
        if (erstes) {
          QLineEdit* zeile = feld->findChild<QLineEdit*>();
          QTest::mouseClick(zeile, Qt::LeftButton, Qt::NoModifier, zeile->rect().center());
          abarbeiten();
        } else {
          taste(fenster, Qt::Key_Tab);
        }
        erstes = false;
        pruefen(QApplication::focusWidget() == feld, wo + ": das Feld " + feldname + " hat die Schreibmarke nicht");
        taste(fenster, Qt::Key_A, Qt::ControlModifier);
        tippen(fenster, QString::fromUtf8(wert));
      }
      taste(fenster, Qt::Key_Return);
      pruefen(bald([&] { return !fenster.findChild<QAbstractSpinBox*>(werte.begin()->first)->isVisible(); }),
              wo + ": Return schließt die Leiste nicht");
      (void)bald(test::ruhig);
    };
    const auto lage = [&] {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (linieneintraege().size() == 1) core::holelinie(linieneintraege().front(), x1, y1, x2, y2);
      return std::array<double, 4>{x1, y1, x2, y2};
    };
    if (!markieren(wo0 + ", vor dem getippten Verschieben", griff(0.035))) continue;
    std::array<double, 4> lagevorher = lage();
    leistetippen(wo0 + ", Verschieben", "Toolbutton36", {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
    pruefen(lage()[0] > lagevorher[0] && lage()[2] > lagevorher[2], wo0 + ": das getippte Verschieben bewegt die Linie nicht");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie um 7/4 verschoben (getippt)");
    for (const char* winkel : {"17", "-17"}) {
      if (!markieren(wo0 + ", vor dem getippten Drehen um " + winkel, griff(0.035))) break;
      lagevorher = lage();
      leistetippen(wo0 + ", Drehen um " + winkel, "Toolbutton77", {{"FSpinEdit11", winkel}});
      pruefen(lage() != lagevorher, wo0 + ": das getippte Drehen um " + winkel + " dreht die Linie nicht");
      wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie um " + winkel + "° gedreht (getippt)");
    }
    if (!markieren(wo0 + ", vor dem Drehen um 90°", griff(0.035))) continue;
    for (const char* eintrag : {"Drehenum90Grad1", "Drehenumminus90Grad1"}) {
      lagevorher = lage();
      menue(fenster, eintrag);
      (void)bald(test::ruhig);
      pruefen(lage() != lagevorher, wo0 + ": " + eintrag + " dreht die Linie nicht");
      wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie mit " + eintrag + " gedreht");
    }

    // the opaque picture, marked by a click into it, moved and turned as typed
    const auto bildmitte = [&] {
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        if (core::holeobjektart(i) == core::artBitmap && core::imzeichnungsstand(i) && !core::bitmaphatmaske(i)) {
          double x1, y1, x2, y2, x3, y3;
          core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
          return QPoint(int(std::lround(core::pixelx((x2 + x3) / 2))), int(std::lround(core::pixely((y2 + y3) / 2))));
        }
      return QPoint(-1, -1);
    };
    // a click at `punkt` marks one entry of kind `art` alone
    const auto anklicken = [&](const std::string& wo, const QPoint& punkt, uint8_t art) {
      test::mausklick(flaeche, punkt);
      (void)bald(test::ruhig);
      int32_t n = 0, gefunden = 0;
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        if (core::holemarkierung(i) == 1 && core::imzeichnungsstand(i)) ++n, gefunden = i;
      const bool allein = n == 1 && core::holeobjektart(gefunden) == art;
      pruefen(allein, wo + ": ein Klick markiert nicht ein Objekt der Art " + std::to_string(art) + " allein");
      return allein;
    };
    if (anklicken(wo0 + ", das Bild", bildmitte(), core::artBitmap)) {
      const QPoint mitte = bildmitte();
      leistetippen(wo0 + ", das Bild verschieben", "Toolbutton36", {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
      pruefen(bildmitte() != mitte, wo0 + ": das getippte Verschieben bewegt das Bild nicht");
      wieneuaufgebaut(fenster, flaeche, wo0 + ", das Bild um 7/4 verschoben (getippt)");
      leistetippen(wo0 + ", das Bild drehen", "Toolbutton77", {{"FSpinEdit11", "17"}});
      wieneuaufgebaut(fenster, flaeche, wo0 + ", das Bild um 17° gedreht (getippt)");
    }

    // the transparent hatched square, marked by a click into it and dragged
    {
      const QPoint innen(int(0.16 * b), int(0.74 * h));
      if (anklicken(wo0 + ", die Schraffur", innen, core::artPolygon)) {
        test::ziehen(flaeche, innen, QPoint(60, 30));
        (void)bald(test::ruhig);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die durchscheinende Schraffur gezogen");
      }
    }

    // deleted, brought back, deleted again
    if (!markieren(wo0 + ", nach dem Linienstil", griff(0.035))) continue;
    taste(fenster, Qt::Key_Delete);
    pruefen(linieneintraege().empty(), wo0 + ": Entf löscht die Linie nicht");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", die Linie mit Entf gelöscht");
    taste(fenster, Qt::Key_Z, Qt::ControlModifier);
    pruefen(linieneintraege().size() == 1, wo0 + ": Strg+Z bringt die gelöschte Linie nicht zurück");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", das Löschen mit Strg+Z zurückgenommen");
    taste(fenster, Qt::Key_Y, Qt::ControlModifier);
    pruefen(linieneintraege().empty(), wo0 + ": Strg+Y löscht die Linie nicht wieder");
    wieneuaufgebaut(fenster, flaeche, wo0 + ", das Löschen mit Strg+Y wiederholt");

    // new objects: the opaque picture copied in rows, in a lattice and round
    // the reference point, duplicated and pasted; each taken back again
    const auto bilder = [] {
      int32_t n = 0;
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        n += core::holeobjektart(i) == core::artBitmap && core::imzeichnungsstand(i);
      return n;
    };
    const int32_t bildervorher = bilder();
    const auto zurueck = [&](const std::string& wo) {
      for (int k = 0; k < 3 && bilder() != bildervorher; ++k) taste(fenster, Qt::Key_Z, Qt::ControlModifier);
      pruefen(bilder() == bildervorher, wo + ": Strg+Z nimmt die Kopien nicht zurück");
      (void)bald(test::ruhig);
    };
    const auto kopiert = [&](const std::string& wo, int32_t kopien) {
      pruefen(bilder() == bildervorher + kopien, wo + ": " + std::to_string(bilder() - bildervorher) + " Kopien statt " +
                                                  std::to_string(kopien));
      wieneuaufgebaut(fenster, flaeche, wo);
      zurueck(wo);
    };
    if (anklicken(wo0 + ", das Bild vor \"Linear...\"", bildmitte(), core::artBitmap)) {
      kopiedialog(fenster, waechter, "Linear1", {"2", dialoglaenge(0.09 * b), dialoglaenge(-0.12 * h)});
      kopiert(wo0 + ", das Bild zweimal linear kopiert", 2);
    }
    if (anklicken(wo0 + ", das Bild vor \"Matrix...\"", bildmitte(), core::artBitmap)) {
      kopiedialog(fenster, waechter, "Matrix1", {"2", dialoglaenge(0.1 * b), "1", dialoglaenge(-0.16 * h)});
      kopiert(wo0 + ", das Bild als Matrix 3 x 2 kopiert", 5);
    }
    if (anklicken(wo0 + ", das Bild vor \"Radial...\"", bildmitte(), core::artBitmap)) {
      // a step round the reference point of a tenth of the area's width at the picture
      const QPoint m = bildmitte();
      const double r = std::hypot(m.x() - core::pixelx(global::Bezugspunktx), m.y() - core::pixely(global::Bezugspunkty));
      const double grad = std::clamp(0.1 * b / std::max(r, 1.0) * 180 / M_PI, 1.0, 60.0);
      kopiedialog(fenster, waechter, "Radial1", {"2", QString::number(grad, 'f', 2).replace('.', ',')},
                  "den Nullpunkt");
      kopiert(wo0 + ", das Bild zweimal radial um den Nullpunkt kopiert", 2);
    }
    if (anklicken(wo0 + ", das Bild vor Strg+D", bildmitte(), core::artBitmap)) {
      taste(fenster, Qt::Key_D, Qt::ControlModifier);
      (void)bald(test::ruhig);
      pruefen(bilder() == bildervorher + 1, wo0 + ": Strg+D dupliziert das Bild nicht");
      wieneuaufgebaut(fenster, flaeche, wo0 + ", das Bild mit Strg+D dupliziert");
      leistetippen(wo0 + ", das Duplikat verschieben", "Toolbutton36", {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
      wieneuaufgebaut(fenster, flaeche, wo0 + ", das Duplikat um 7/4 verschoben (getippt)");
      zurueck(wo0 + ", das Duplikat");
    }
    if (anklicken(wo0 + ", das Bild vor Strg+C", bildmitte(), core::artBitmap)) {
      taste(fenster, Qt::Key_C, Qt::ControlModifier);
      taste(fenster, Qt::Key_V, Qt::ControlModifier);
      (void)bald(test::ruhig);
      kopiert(wo0 + ", das Bild mit Strg+C und Strg+V eingefügt", 1);
    }

    // two single-line texts of width 0, aligned left and right, marked by a
    // window over free paper
    {
      core::undoschrittanlegen();
      const int32_t vor = core::Objektanzahl;
      const double texthoehe = core::weltlaenge(0.025 * h);
      // each text reaches away from the other: the box of their positions holds neither
      for (const auto& [x, y, ausrichtung] : {std::tuple{0.40, 0.80, 2}, std::tuple{0.64, 0.88, 0}}) {
        global::Textzeilen[1] = "Zeile ohne Rahmenbreite";
        global::Textformate[1] = std::string(global::Textzeilen[1].size(), '0');
        core::textanlegen("Arial", 1, x * b, y * h, 0, float(texthoehe), 0, uint8_t(ausrichtung), 0x800000, 0xFFFFFF,
                          0, 0, 0, 100);
      }
      for (int32_t i = vor + 1; i <= core::Objektanzahl; ++i) core::setzeerstellstempel(i, core::Undoschritt);
      menue(fenster, "Bildneuaufbauen1");
      (void)bald(test::ruhig);
      const auto texte = [] {
        int32_t n = 0;
        for (int32_t i = 1; i <= core::Objektanzahl; ++i)
          n += core::holeobjektart(i) == core::artText && core::imzeichnungsstand(i) && core::holemarkierung(i) == 1;
        return n;
      };
      const auto fenstermarkieren = [&](const std::string& wo) {
        if (texte() == 2 && markierte() == 2) return true;
        test::ziehen(flaeche, QPoint(int(0.15 * b), int(0.965 * h)), QPoint(int(0.79 * b), int(-0.2 * h)));
        (void)bald(test::ruhig);
        const bool beide = texte() == 2 && markierte() == 2;
        pruefen(beide, wo + ": das Fenster markiert nicht die beiden Texte allein");
        return beide;
      };
      // copied round the reference point: with two objects marked the copies
      // are drawn by a frame repaint (a single one shows its point markers,
      // and the whole area is drawn)
      const auto alletexte = [] {
        int32_t n = 0;
        for (int32_t i = 1; i <= core::Objektanzahl; ++i)
          n += core::holeobjektart(i) == core::artText && core::imzeichnungsstand(i);
        return n;
      };
      if (fenstermarkieren(wo0 + ", die Texte vor \"Radial...\"")) {
        const double mx = core::pixelx((global::Rahmenlinks + global::Rahmenrechts) / 2),
                     my = core::pixely((global::Rahmenunten + global::Rahmenoben) / 2);
        const double r = std::hypot(mx - core::pixelx(global::Bezugspunktx), my - core::pixely(global::Bezugspunkty));
        const double grad = std::clamp(0.08 * b / std::max(r, 1.0) * 180 / M_PI, 1.0, 60.0);
        kopiedialog(fenster, waechter, "Radial1", {"2", QString::number(grad, 'f', 2).replace('.', ',')},
                    "den Nullpunkt");
        pruefen(alletexte() == 6, wo0 + ": \"Radial...\" kopiert die Texte nicht zweimal");
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 zweimal radial um den Nullpunkt kopiert");
        taste(fenster, Qt::Key_Z, Qt::ControlModifier);
        pruefen(alletexte() == 2, wo0 + ": Strg+Z nimmt die Kopien der Texte nicht zurück");
        (void)bald(test::ruhig);
      }
      if (fenstermarkieren(wo0 + ", die Texte")) {
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 markiert");
        leistetippen(wo0 + ", die Texte verschieben", "Toolbutton36", {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 um 7/4 verschoben (getippt)");
      }
      if (fenstermarkieren(wo0 + ", die Texte vor dem Drehen")) {
        leistetippen(wo0 + ", die Texte drehen", "Toolbutton77", {{"FSpinEdit11", "17"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 um 17° gedreht (getippt)");
      }
      if (fenstermarkieren(wo0 + ", die Texte vor dem Drehen um 90°")) {
        menue(fenster, "Drehenum90Grad1");
        (void)bald(test::ruhig);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 um 90° gedreht");
      }
      if (fenstermarkieren(wo0 + ", die Texte vor dem Spiegeln")) {
        menue(fenster, "HorizontalSpiegeln1");
        (void)bald(test::ruhig);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 gespiegelt");
      }
      if (fenstermarkieren(wo0 + ", die Texte vor dem Skalieren")) {
        leistetippen(wo0 + ", die Texte skalieren", "Toolbutton72", {{"FSpinEdit14", "150"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 auf 150 % skaliert (getippt)");
      }
      if (fenstermarkieren(wo0 + ", die Texte vor dem Löschen")) {
        taste(fenster, Qt::Key_Delete);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", die Texte der Breite 0 gelöscht");
      }
    }

    // a linear gradient turned by 60° on free paper, marked by a click into
    // the triangle of its three points
    {
      core::undoschrittanlegen();
      const double w = 60 * M_PI / 180, l = 0.08 * b, q = 0.12 * h;
      const QPointF laengs(std::cos(w) * l, std::sin(w) * l), quer(-std::sin(w) * q, std::cos(w) * q);
      const QPointF p1 = QPointF(0.6 * b, 0.84 * h) - (laengs + quer) / 2;
      verlaufinpixeln(1, {p1, p1 + laengs, p1 + laengs + quer}, 0xC00000, 0x00C0FF, 0);
      core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
      menue(fenster, "Bildneuaufbauen1");
      (void)bald(test::ruhig);
      const QPoint innen = ((p1 + p1 + laengs + p1 + laengs + quer) / 3).toPoint();
      if (anklicken(wo0 + ", der gedrehte Verlauf", innen, core::artVerlauf)) {
        leistetippen(wo0 + ", den Verlauf verschieben", "Toolbutton36", {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", der gedrehte Verlauf um 7/4 verschoben (getippt)");
        leistetippen(wo0 + ", den Verlauf drehen", "Toolbutton77", {{"FSpinEdit11", "17"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", der gedrehte Verlauf um 17° gedreht (getippt)");
        // duplicated where it stands, the duplicate moved; copied and pasted at the click
        taste(fenster, Qt::Key_D, Qt::ControlModifier);
        (void)bald(test::ruhig);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", der gedrehte Verlauf mit Strg+D dupliziert");
        leistetippen(wo0 + ", das Duplikat des Verlaufs verschieben", "Toolbutton36",
                     {{"FSpinEdit12", "7"}, {"FSpinEdit13", "4"}});
        wieneuaufgebaut(fenster, flaeche, wo0 + ", das Duplikat des Verlaufs um 7/4 verschoben (getippt)");
        taste(fenster, Qt::Key_C, Qt::ControlModifier);
        taste(fenster, Qt::Key_V, Qt::ControlModifier);
        (void)bald(test::ruhig);
        wieneuaufgebaut(fenster, flaeche, wo0 + ", der gedrehte Verlauf mit Strg+C und Strg+V eingefügt");
      }
    }

    // a picture pasted from the clipboard, which the paste draws itself with
    // its outline; then at once a change all over the area: the gradients
    // hidden by "Ansicht > Sichtbarkeit" (and shown again)
    {
      QImage ablagebild(90, 60, QImage::Format_RGB32);
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) ablagebild.setPixel(x, y, qRgb(40 + 2 * x, 200 - 3 * y, (x ^ y) & 0xFF));
      QGuiApplication::clipboard()->setImage(ablagebild);
      abarbeiten();
      const int32_t vor = bilder();
      taste(fenster, Qt::Key_V, Qt::ControlModifier);
      (void)bald(test::ruhig);
      pruefen(bilder() == vor + 1, wo0 + ": Strg+V fügt das Bild aus der Zwischenablage nicht ein");
      // no "Bild neu aufbauen" in between: the next repaint is the menu's
      for (const bool an : {false, true}) {
        menue(fenster, "Farbverlufe1");
        (void)bald(test::ruhig);
        pruefen(global::Verlaufanzeige == (an ? 1 : 0), wo0 + ": \"Verläufe\" schaltet die Anzeige nicht um");
        wieneuaufgebaut(fenster, flaeche, wo0 + ", nach dem eingefügten Bild die Verläufe " +
                                              (an ? "wieder gezeigt" : "ausgeblendet"));
      }
      zurueck(wo0 + ", das eingefügte Bild");
    }
  }
  menue(fenster, "GesamtesBlatt1");
  global::Geaendert = 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  test::eigenesheim();
  test::Echteanwendung anwendung(argv);
  int meldungen = 0;
  test::Meldungswaechter waechter(&meldungen, 100);

  test::Echtesfenster echt;
  if (!echt.starten(1900, 1000)) return 1;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    fenster.activateWindow();
    pruefen(QTest::qWaitForWindowActive(&fenster, 5000), "das Fenster wird nicht aktiv");
    global::Bereit = 1;
    leistenfelder(fenster);
    transformfelder(fenster);
    flaechengroesse(fenster, waechter);
    rollenundzoomen(fenster, waechter);
    teilbildaufbau(fenster, waechter);
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  pruefen(meldungen == 0, "Meldungen erschienen");
  (void)argc;
  if (fehler == 0) std::printf("Fensterteile bestanden\n");
  return fehler == 0 ? 0 : 1;
}
