/*
 * Builds the Qt window around the LEDialog logic and keeps the two in step. A signal that can
 * change the system goes through nach, which runs the logic's handler and then abgleichen, which
 * writes the logic's state back into the widgets; meanwhile abgleich_ stops tables, tabs and pages
 * from reporting those writes as input. The logic reaches the window through hooks set in the
 * constructor and cleared in the destructor. showEvent starts the logic with FormShow, and done
 * ends it with FormClose. leformeninstallieren connects the input, report and file functions to
 * the window and the platform's dialogs.
 */
#include "tributary/ledialog_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/bildschirm.h"
#include "platform/canvas.h"
#include "platform/drucker.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/paintbox.h"
#include "platform/system.h"
#include "platform/zahlfeld.h"
#include "snap/fangen.h"
#include "structural/knopfbilder_form.h"
#include "structural/projektdaten.h"
#include "structural/systemdialog_form.h"
#include "tributary/bericht.h"
#include "tributary/berichtsdruck_form.h"
#include "tributary/eingabe.h"
#include "tributary/ledateien.h"
#include "tributary/ledialog.h"
#include "core/sichttransformation.h"

namespace kv::tributary {

namespace {

// The logic keeps its texts as UTF-8 and Qt as UTF-16; q and s convert at the border between them.
// q stops at the first zero byte.
QString q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string s(const QString& t) { return t.toUtf8().toStdString(); }

QColor qfarbe(int32_t c) { return QColor(rotanteil(c), gruenanteil(c), blauanteil(c)); }

void farbkasten(QLabel* l, int32_t c) {
  l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(qfarbe(c).name()));
}

// The form itself lives on after closing, so the hooks ask this pointer whether the dialog is on
// screen. showEvent sets it; done and the destructor clear it.
TLEDialog* offen = nullptr;

const char* const Tabellentitel[4] = {"Polygonpunkte der Decke", "Polygonpunkte der Aussparungen",
                                      "Koordinaten der Wände", "Koordinaten der Stützen"};

// Radio button, stack page, table and enum value share one index: 0 slab, 1 openings, 2 walls, 3
// columns. Titles, object names and column widths are listed in the same order, so a new kind has
// to be added in each list.
Tabellenart tabellenart(int i) { return static_cast<Tabellenart>(i); }

// A colour chosen in the shared colour dialog, preset with `c`.
std::optional<int32_t> farbewaehlen(QWidget* eltern, int32_t c) {
  const QColor f = QColorDialog::getColor(qfarbe(c), eltern);
  // A cancelled chooser returns an invalid colour; the empty result tells the caller to keep the
  // old one.
  if (!f.isValid()) return std::nullopt;
  return rgb(f.red(), f.green(), f.blue());
}

// Waits `ms` milliseconds while the window's messages run.
void nachrichtenpause(int32_t ms) {
  QElapsedTimer uhr;
  uhr.start();
  // The messages run at least once, even for 0 ms. They may bring clicks that call back into the
  // logic, so callers must expect changed state afterwards. The short sleep keeps a long wait from
  // occupying the processor.
  do {
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    if (ms > 0 && uhr.elapsed() < ms) QThread::msleep(1);
  } while (uhr.elapsed() < ms);
}

}  // namespace

QToolButton* TLEDialog::knopf(QWidget* eltern, const char* text, bool umschaltbar) {
  auto* k = new QToolButton(eltern);
  k->setText(q(text));
  // The tooltip repeats the caption; abgleichen renews it for the table buttons, whose captions
  // change with the chosen table.
  k->setToolTip(q(text));
  k->setCheckable(umschaltbar);
  k->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return k;
}

// Only builds widgets and connections. They are first filled from the logic when showEvent runs
// FormShow through nach. The logic is held by reference and has to outlive the window.
TLEDialog::TLEDialog(LEDialog& logik, QWidget* parent) : QDialog(parent), logik_(logik) {
  setObjectName(QStringLiteral("LEDialog"));
  setWindowTitle(QStringLiteral("Lasteinzugsfläche"));
  setMinimumSize(1000, 730);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

  auto* aussen = new QVBoxLayout(this);
  // Panel1000: the module's commands
  panel1000_ = new QWidget(this);
  auto* leiste = new QHBoxLayout(panel1000_);
  leiste->setContentsMargins(0, 0, 0, 0);
  aussen->addWidget(panel1000_);
  auto* haupt = new QHBoxLayout;
  aussen->addLayout(haupt, 1);
  status_ = new QStatusBar(this);
  for (auto& p : panels_) {
    p = new QLabel(status_);
    status_->addWidget(p);
  }
  aussen->addWidget(status_);
  status_->hide();  // hidden while the dialog runs from the main window

  const std::pair<const char*, std::function<void()>> befehle[] = {
      {"Neue Datei", [] { neuedatei(); }},
      {"Datei öffnen", [] { dateioeffnen(); }},
      {"Datei sichern", [] { dateisichern(); }},
      {"Ausdruck", [] { berichtdrucken(); }},
      {"Drucker einrichten",
       [this] {
         const bool ok = platform::druckereinrichtendialog();
         nachrichtenpause(10);
         const auto m = platform::druckerseitenmasse();
         // A confirmed dialog without readable page sizes counts as no printer, so the logic falls
         // back to its default sheet.
         logik_.Druckereinrichten(ok && m.has_value(), m ? m->breitemm : 0, m ? m->hoehemm : 0);
       }},
      {"Bemerkungen", [this] { Bemerkungenzeigen(this); }},
      {"Projektdaten", [] {
         if (structural::Quendadatenzeigen) structural::Quendadatenzeigen();
       }},
      {"Projektmanager", [this] {
         // The logic checks that the program file exists before it calls this starter. A failed
         // start returns false and ends in the same "not found" message.
         logik_.Projektmanager([](const std::string& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(q(pfad))); });
       }}};
  for (const auto& [text, aktion] : befehle) {
    auto* k = knopf(panel1000_, text, false);
    leiste->addWidget(k);
    // The connection needs its own copy: the table of commands is gone when the constructor
    // returns, long before the first click.
    auto a = aktion;
    connect(k, &QToolButton::clicked, this, [this, a] { nach(a); });
  }
  // a floor plan of the program or a predecessor to draw the system over
  auto* vorlage = knopf(panel1000_, "Vorlage importieren", false);
  vorlage->setToolTip(QStringLiteral("Zeichnung als Vorlage öffnen (KXZ, ZEI, DAZ, FVG, ZOR, BAK)"));
  leiste->addWidget(vorlage);
  connect(vorlage, &QToolButton::clicked, this, [this] { nach([] { vorlageimportieren(); }); });
  auto* beenden1006 = knopf(panel1000_, "Programm beenden", false);
  leiste->addWidget(beenden1006);
  const auto schliessen = [this] {
    bool zu = false;
    nach([&zu] { zu = programmbeenden(); });
    // Closing waits until nach has finished its abgleichen. If the command throws, zu is still
    // false and the dialog stays open.
    if (zu) close();
  };
  connect(beenden1006, &QToolButton::clicked, this, schliessen);
  // the file menu's keys stay usable while the menu is hidden
  const std::pair<QKeySequence, std::function<void()>> tasten[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_N), [this] { nach([] { neuedatei(); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_O), [this] { nach([] { dateioeffnen(); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_S), [this] { nach([] { dateisichern(); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_U), [this] { nach([] { speichernalsa11(); }); }},
      {QKeySequence(Qt::CTRL | Qt::Key_Q), schliessen}};
  for (const auto& [folge, aktion] : tasten) {
    auto* kurz = new QShortcut(folge, this);
    // The keys work whenever this window is active, whichever of its fields or tables has the
    // focus.
    kurz->setContext(Qt::WindowShortcut);
    connect(kurz, &QShortcut::activated, this, aktion);
  }
  // The four places are created empty and hidden; abgleichen gives them name and visibility from
  // LEDateiliste. Button index 0 stands for place 1.
  for (int i = 0; i < 4; ++i) {
    auto* k = knopf(panel1000_, "", false);
    k->hide();
    leiste->addWidget(k);
    dateiliste_.push_back(k);
    connect(k, &QToolButton::clicked, this, [this, i] { nach([i] { zuletztgeoeffnet(i + 1); }); });
  }
  leiste->addStretch(1);

  // ---- left: the pages and the export group
  auto* links = new QVBoxLayout;
  haupt->addLayout(links, 0);
  seiten_ = new QTabWidget(this);
  links->addWidget(seiten_, 1);

  auto* eingabe = new QWidget;
  auto* e = new QVBoxLayout(eingabe);
  seiten_->addTab(eingabe, QStringLiteral("Systemeingabe"));
  auto* grafisch = new QGroupBox(QStringLiteral("Grundriss - grafische Eingabe"), eingabe);
  auto* g = new QGridLayout(grafisch);
  e->addWidget(grafisch);
  struct Eingabe {
    const char* text;
    int32_t modus;
    Lasteinzugsart art;
  };
  // The order is fixed: abgleichen works out the pressed button as an index, with slab 0, opening
  // 1, columns 2..4 and walls 5..7, the last two groups in the order strong, weak, given.
  const Eingabe eingaben[] = {{"Decke definieren", 1, Lasteinzugsart::stark},
                              {"Aussparung definieren", 4, Lasteinzugsart::stark},
                              {"Stütze mit starkem Lasteinzug", 2, Lasteinzugsart::stark},
                              {"Stütze mit schwachem Lasteinzug", 2, Lasteinzugsart::schwach},
                              {"Stütze mit vorgegebenem Lasteinzug", 2, Lasteinzugsart::vorgegeben},
                              {"Wand mit starkem Lasteinzug", 3, Lasteinzugsart::stark},
                              {"Wand mit schwachem Lasteinzug", 3, Lasteinzugsart::schwach},
                              {"Wand mit vorgegebenem Lasteinzug", 3, Lasteinzugsart::vorgegeben}};
  int zeile = 0;
  for (const Eingabe& ein : eingaben) {
    auto* k = knopf(grafisch, ein.text, true);
    // Two buttons to a row: the sixth, with zeile 5, lands in row 2, column 1. Eight buttons fill
    // rows 0..3, which is why the angle fields go into row 4.
    g->addWidget(k, zeile / 2, zeile % 2);
    ++zeile;
    eingabeknoepfe_.push_back(k);
    connect(k, &QToolButton::clicked, this, [this, ein] { nach([&] { logik_.Eingabeknopf(ein.modus, ein.art); }); });
  }
  auto* winkel = new QHBoxLayout;
  winkel->addWidget(new QLabel(QStringLiteral("Wände:"), grafisch));
  edit2_ = new QLineEdit(QStringLiteral("50"), grafisch);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  platform::zahlzeile(edit2_);
  winkel->addWidget(edit2_);
  winkel->addWidget(new QLabel(QStringLiteral("Stützen:"), grafisch));
  edit3_ = new QLineEdit(QStringLiteral("50"), grafisch);
  edit3_->setObjectName(QStringLiteral("Edit3"));
  platform::zahlzeile(edit3_);
  winkel->addWidget(edit3_);
  winkel->addWidget(new QLabel(QStringLiteral("°"), grafisch));
  g->addLayout(winkel, 4, 0, 1, 2);
  auto* system = new QHBoxLayout;
  systemloeschen_ = knopf(grafisch, "System löschen", false);
  schrittzurueck_ = knopf(grafisch, "Schritt zurück", false);
  nullpunkt_ = knopf(grafisch, "Nullpunkt an die untere linke Ecke der Decke verschieben", false);
  system->addWidget(systemloeschen_);
  system->addWidget(schrittzurueck_);
  system->addWidget(nullpunkt_);
  g->addLayout(system, 5, 0, 1, 2);
  // shape50: the colour of a new slab
  auto* deckenfarbe = new QPushButton(QStringLiteral("Deckenfarbe"), grafisch);
  g->addWidget(deckenfarbe, 6, 0);
  connect(deckenfarbe, &QPushButton::clicked, this, [this] {
    // Needs no nach: the colour is shown in no widget here and applies to a slab made later.
    if (auto f = farbewaehlen(this, lezustand().LEPlattenfarbe)) lezustand().LEPlattenfarbe = *f;
  });
  connect(edit2_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Edit2 = core::zahleingabe(s(edit2_->text()));
      logik_.Edit2Exit();
    });
    edit2_->setText(q(logik_.Edit2));  // as read, also while the field keeps the focus (Return)
  });
  connect(edit3_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Edit3 = core::zahleingabe(s(edit3_->text()));
      logik_.Edit3Exit();
    });
    edit3_->setText(q(logik_.Edit3));  // as read, also while the field keeps the focus (Return)
  });
  connect(systemloeschen_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton7Click(); }); });
  connect(schrittzurueck_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton25Click(); }); });
  connect(nullpunkt_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton100Click(); }); });

  auto* koordinaten = new QGroupBox(QStringLiteral("Grundriss - Eingabe über Koordinaten"), eingabe);
  auto* k = new QVBoxLayout(koordinaten);
  e->addWidget(koordinaten, 1);
  auto* radios = new QHBoxLayout;
  const char* const radiotexte[4] = {"Decke", "Aussparungen", "Wände", "Stützen"};
  for (int i = 0; i < 4; ++i) {
    radio_[size_t(i)] = new QRadioButton(q(radiotexte[i]), koordinaten);
    radios->addWidget(radio_[size_t(i)]);
    // clicked comes from the user alone. setChecked in abgleichen does not raise it, so this
    // handler needs no abgleich_ test, unlike the tab bar and the pages.
    connect(radio_[size_t(i)], &QRadioButton::clicked, this, [this, i] {
      nach([this, i] { logik_.Radioknopf(tabellenart(i)); });
    });
  }
  k->addLayout(radios);
  tabellentitel_ = new QLabel(koordinaten);
  k->addWidget(tabellentitel_);
  aussparungen_ = new QTabBar(koordinaten);
  aussparungen_->setObjectName(QStringLiteral("PageControl2"));
  k->addWidget(aussparungen_);
  connect(aussparungen_, &QTabBar::currentChanged, this, [this](int i) {
    // The signal also comes when abgleichen adds, removes or selects tabs, and with -1 when the
    // last tab goes. Neither may count as a choice of the user.
    if (!abgleich_ && i >= 0) nach([this, i] { logik_.PageControl2Change(i + 1); });
  });
  stapel_ = new QStackedWidget(koordinaten);
  k->addWidget(stapel_, 1);
  const char* const namen[4] = {"Ptabelle", "Atabelle", "wtabelle", "stabelle"};
  for (int i = 0; i < 4; ++i) {
    auto* t = new QTableWidget(stapel_);
    t->setObjectName(q(namen[i]));
    t->verticalHeader()->hide();
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    stapel_->addWidget(t);
    tabellen_[size_t(i)] = t;
    // The logic counts the heading as row 0, so widget row r is its row r + 1. Columns 6 and 7 of
    // the wall table are the head boxes; a click there is left to itemChanged below.
    connect(t, &QTableWidget::cellClicked, this, [this, i](int r, int c) {
      if (abgleich_) return;
      if (c == 0)
        nach([this, r] { logik_.Nummernklick(r + 1); });
      else if (!(i == 2 && c >= 6))
        nach([this, r, c] { logik_.Zellewaehlen(r + 1, c); });
    });
    connect(t, &QTableWidget::itemChanged, this, [this, i](QTableWidgetItem* it) {
      // Filling the tables raises this signal for the cells as well. Without the test each refresh
      // would come back as an edit of the user.
      if (abgleich_) return;
      const int r = it->row(), c = it->column();
      if (i == 2 && c >= 6) {
        const bool an = it->checkState() == Qt::Checked;
        // Column 6 is the box for the wall's beginning "A", column 7 the one for its end "E".
        nach([this, r, c, an] { logik_.Kopfhaken(r + 1, c == 6, an); });
        return;
      }
      if (c == 0) return;
      // The text is copied out before nach: its abgleichen puts new items into the table and so
      // deletes the one `it` points to.
      const std::string text = core::zahleingabe(s(it->text()));  // a coordinate or an angle
      nach([this, r, c, text] {
        // The cell has to be selected first, because Zelleaendern takes no position and works on
        // the current selection.
        logik_.Zellewaehlen(r + 1, c);
        logik_.Zelleaendern(text);
      });
    });
  }
  auto* tk = new QHBoxLayout;
  sb29_ = knopf(koordinaten, "Neue Decke anlegen", false);
  sb24_ = knopf(koordinaten, "Neues Koordinatenpaar einfügen", false);
  sb26_ = knopf(koordinaten, "Koordinatenpaar löschen", false);
  sb28_ = knopf(koordinaten, "Aussparung löschen", false);
  for (auto* b : {sb29_, sb24_, sb26_, sb28_}) tk->addWidget(b);
  tk->addStretch(1);
  k->addLayout(tk);
  connect(sb24_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton24Click(); }); });
  connect(sb26_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton26Click(); }); });
  connect(sb28_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton28Click(); }); });
  connect(sb29_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton29Click(); }); });
  label100_ = new QLabel(koordinaten);
  k->addWidget(label100_);

  auto* belastung = new QGroupBox(QStringLiteral("Belastung"), eingabe);
  auto* b = new QHBoxLayout(belastung);
  e->addWidget(belastung);
  b->addWidget(new QLabel(QStringLiteral("aus g ="), belastung));
  edit4_ = new QLineEdit(belastung);
  edit4_->setObjectName(QStringLiteral("Edit4"));
  platform::zahlzeile(edit4_);
  b->addWidget(edit4_);
  b->addWidget(new QLabel(QStringLiteral("kN/m²"), belastung));
  b->addWidget(new QLabel(QStringLiteral("aus q ="), belastung));
  edit6_ = new QLineEdit(belastung);
  edit6_->setObjectName(QStringLiteral("Edit6"));
  platform::zahlzeile(edit6_);
  b->addWidget(edit6_);
  b->addWidget(new QLabel(QStringLiteral("kN/m²"), belastung));
  connect(edit4_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Edit4 = core::zahleingabe(s(edit4_->text()));
      logik_.Edit4Exit();
    });
    edit4_->setText(q(logik_.Edit4));  // as read, also while the field keeps the focus (Return)
  });
  connect(edit6_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Edit6 = core::zahleingabe(s(edit6_->text()));
      logik_.Edit6Exit();
    });
    edit6_->setText(q(logik_.Edit6));  // as read, also while the field keeps the focus (Return)
  });

  // ---- page "Berechnung"
  auto* rechnen = new QWidget;
  auto* r = new QVBoxLayout(rechnen);
  seiten_->addTab(rechnen, QStringLiteral("Berechnung"));
  connect(seiten_, &QTabWidget::currentChanged, this, [this](int i) {
    // setCurrentIndex in abgleichen raises this signal too, hence the test.
    if (!abgleich_) nach([this, i] { logik_.PageControl1Change(i); });
  });
  auto* genau = new QGroupBox(QStringLiteral("Genauigkeit"), rechnen);
  auto* gl = new QHBoxLayout(genau);
  const char* const stufen[4] = {"grob", "normal", "fein", "sehr fein"};
  for (int i = 0; i < 4; ++i) {
    genauigkeit_[size_t(i)] = new QRadioButton(q(stufen[i]), genau);
    gl->addWidget(genauigkeit_[size_t(i)]);
    // Written straight into the settings: nothing shown depends on it, and the value is used when
    // the next calculation starts.
    connect(genauigkeit_[size_t(i)], &QRadioButton::clicked, this, [this, i] { logik_.Einstellungen.genauigkeit = i; });
  }
  r->addWidget(genau);
  animation_ = new QCheckBox(QStringLiteral("Mit Animation"), rechnen);
  r->addWidget(animation_);
  // toggled also comes from setChecked in abgleichen, but it then only writes back the value it
  // was just given.
  connect(animation_, &QCheckBox::toggled, this, [this](bool an) { logik_.Einstellungen.animation = an; });
  auto* tempo = new QGroupBox(QStringLiteral("Geschwindigkeit"), rechnen);
  auto* tl = new QHBoxLayout(tempo);
  const char* const tempi[3] = {"langsam", "normal", "schnell"};
  for (int i = 0; i < 3; ++i) {
    geschwindigkeit_[size_t(i)] = new QRadioButton(q(tempi[i]), tempo);
    tl->addWidget(geschwindigkeit_[size_t(i)]);
    connect(geschwindigkeit_[size_t(i)], &QRadioButton::clicked, this, [this, i] { logik_.Einstellungen.geschwindigkeit = i; });
  }
  r->addWidget(tempo);
  hintervorlage_ = new QCheckBox(QStringLiteral("Ergebnis hinter die Vorlage legen"), rechnen);
  r->addWidget(hintervorlage_);
  connect(hintervorlage_, &QCheckBox::toggled, this, [this](bool an) { logik_.Einstellungen.hintervorlage = an; });
  auto* kopf = new QHBoxLayout;
  kopf->addWidget(new QLabel(QStringLiteral("Kopflänge:"), rechnen));
  edit1_ = new QLineEdit(rechnen);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  platform::zahlzeile(edit1_);
  kopf->addWidget(edit1_);
  kopf->addWidget(new QLabel(QStringLiteral("cm"), rechnen));
  r->addLayout(kopf);
  connect(edit1_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Edit1 = core::zahleingabe(s(edit1_->text()));
      logik_.Edit1Exit();
    });
    edit1_->setText(q(logik_.Edit1));  // as read, also while the field keeps the focus (Return)
  });
  auto* farben = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto* fk = new QPushButton(q(i == 0 ? "Startfarbe" : "Endfarbe"), rechnen);
    farben->addWidget(fk);
    connect(fk, &QPushButton::clicked, this, [this, i] {
      // A reference into the settings, so the chosen colour is in place for the next calculation;
      // a cancelled chooser leaves it unchanged.
      int32_t& c = i == 0 ? logik_.Einstellungen.startfarbe : logik_.Einstellungen.endfarbe;
      if (auto f = farbewaehlen(this, c)) c = *f;
    });
  }
  r->addLayout(farben);
  auto* laufen = new QHBoxLayout;
  starten_ = new QPushButton(QStringLiteral("Berechnung starten"), rechnen);
  pause_ = new QPushButton(QStringLiteral("Pause"), rechnen);
  abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), rechnen);
  for (auto* p : {starten_, pause_, abbrechen_}) laufen->addWidget(p);
  r->addLayout(laufen);
  // This call returns only when the calculation has ended. Pause and abort still get through,
  // because the calculation's pause hook runs the window's messages.
  connect(starten_, &QPushButton::clicked, this, [this] { nach([this] { logik_.Berechnungstarten(); }); });
  connect(pause_, &QPushButton::clicked, this, [this] { nach([this] { logik_.Button5Click(); }); });
  connect(abbrechen_, &QPushButton::clicked, this, [this] { nach([this] { logik_.Button1Click(); }); });
  label61_ = new QLabel(rechnen);
  label70_ = new QLabel(rechnen);
  r->addWidget(label61_);
  r->addWidget(label70_);

  auto* vorschau = new QGroupBox(QStringLiteral("Ergebnisvorschau"), rechnen);
  auto* vl = new QVBoxLayout(vorschau);
  auto* schalter = new QHBoxLayout;
  nummerierung_ = new QCheckBox(QStringLiteral("Nummerierung in Vorschau anzeigen"), vorschau);
  klein_ = new QRadioButton(QStringLiteral("klein"), vorschau);
  gross_ = new QRadioButton(QStringLiteral("groß"), vorschau);
  auto* textfarbe = new QPushButton(QStringLiteral("Textfarbe"), vorschau);
  auto* loeschen = new QPushButton(QStringLiteral("Ergebnis löschen"), vorschau);
  auto* grenzen = new QPushButton(QStringLiteral("Grenzen"), vorschau);
  for (QWidget* w : std::initializer_list<QWidget*>{nummerierung_, klein_, gross_, textfarbe, loeschen, grenzen})
    schalter->addWidget(w);
  vl->addLayout(schalter);
  connect(nummerierung_, &QCheckBox::clicked, this, [this](bool an) {
    nach([this, an] {
      logik_.Nummerierung = an;
      logik_.Ergebnisanzeigen();
    });
  });
  for (auto* rb : {klein_, gross_})
    connect(rb, &QRadioButton::clicked, this, [this, rb] {
      nach([this, rb] {
        // Both radio buttons share this handler; comparing the sender with gross_ gives the
        // setting for either of them.
        logik_.Grosseschrift = rb == gross_;
        logik_.Ergebnisanzeigen();
      });
    });
  connect(textfarbe, &QPushButton::clicked, this, [this] {
    // The chooser runs before nach, so cancelling it neither rebuilds the preview nor refreshes
    // the window.
    if (auto f = farbewaehlen(this, logik_.Textfarbe))
      nach([this, f] {
        logik_.Textfarbe = *f;
        logik_.Ergebnisanzeigen();
      });
  });
  connect(loeschen, &QPushButton::clicked, this, [this] { nach([this] { logik_.SpeedButton30Click(); }); });
  connect(grenzen, &QPushButton::clicked, this, [] {
    platform::messageBox(grenzenhinweis(), platform::MsgIcon::Information, platform::MsgButtons::OK);
  });
  auto* raster = new QGridLayout;
  for (int i = 0; i < LEMaxlager; ++i) {
    auto* kasten = new QLabel(vorschau);
    kasten->setFixedSize(16, 16);
    auto* text = new QLabel(vorschau);
    // Fifteen results to a column, each with a colour box and a text: i = 17 gives row 2, box in
    // grid column 2 and text in column 3.
    raster->addWidget(kasten, i % 15, (i / 15) * 2);
    raster->addWidget(text, i % 15, (i / 15) * 2 + 1);
    farbkaesten_.push_back(kasten);
    vorschau_.push_back(text);
  }
  vl->addLayout(raster);
  r->addWidget(vorschau, 1);

  // The underscore is there because "export" is a C++ keyword.
  auto* export_ = new QGroupBox(QStringLiteral("System exportieren"), this);
  auto* x = new QVBoxLayout(export_);
  button6_ = new QPushButton(QStringLiteral("Speichern als Datei für Lasteinzugsflächen (*.a11)"), export_);
  button2_ = new QPushButton(QStringLiteral("Speichern als CAD-Datei (*.kxz)"), export_);
  x->addWidget(button6_);
  x->addWidget(button2_);
  links->addWidget(export_);
  auto* beenden = new QPushButton(QStringLiteral("Eingabe beenden"), this);
  links->addWidget(beenden);
  connect(button6_, &QPushButton::clicked, this, [this] { nach([] { speichernalsa11(); }); });
  connect(button2_, &QPushButton::clicked, this, [this] { nach([this] { logik_.Button2Click(); }); });
  // Goes through closeEvent and done like the window's own close button, and so does not ask the
  // save question of "Programm beenden".
  connect(beenden, &QPushButton::clicked, this, [this] { close(); });

  // ---- right: the control graphic
  auto* grafik = new QGroupBox(QStringLiteral("Kontrollgrafik"), this);
  auto* gr = new QVBoxLayout(grafik);
  auto* werkzeuge = new QHBoxLayout;
  werkzeuge->addWidget(new QLabel(QStringLiteral("Zoom:"), grafik));
  zoom_ = new QLineEdit(grafik);
  zoom_->setObjectName(QStringLiteral("Edit10"));
  platform::zahlzeile(zoom_);
  zoom_->setMaximumWidth(50);
  werkzeuge->addWidget(zoom_);
  werkzeuge->addWidget(new QLabel(QStringLiteral("%"), grafik));
  // The text is handed over as typed and the frame works out the zoom. abgleichen then writes
  // Zoomtext back even while this field has the focus, so the user sees the value in force.
  connect(zoom_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Zoomtext = core::zahleingabe(s(zoom_->text()));
      logik_.zoomen(6);
    });
  });
  const char* const zoomtexte[5] = {"Verkleinern", "Vergrößern", "Originalgröße", "Angepaßte Breite", "Alles zeigen"};
  for (int i = 0; i < 5; ++i) {
    auto* zk = knopf(grafik, zoomtexte[i], false);
    structural::statikknopfbild(zk, structural::Zoombilder[size_t(i)]);
    werkzeuge->addWidget(zk);
    // The logic numbers its zoom buttons from 1, so index 4, "Alles zeigen", becomes 5.
    connect(zk, &QToolButton::clicked, this, [this, i] { nach([this, i] { logik_.zoomen(i + 1); }); });
  }
  werkzeuge->addStretch(1);
  gr->addLayout(werkzeuge);
  // the snap buttons and radius in a row of their own, so that no caption
  // of either row is cut at any width of the dialog
  werkzeuge = new QHBoxLayout;
  for (int i = 0; i < structural::Fangknopfanzahl; ++i) {
    auto* fk = knopf(grafik, structural::Fanghinweise[size_t(i)], true);
    structural::statikknopfbild(fk, structural::Fangbilder[size_t(i)]);
    werkzeuge->addWidget(fk);
    fangknoepfe_.push_back(fk);
    connect(fk, &QToolButton::clicked, this, [this, i] { nach([this, i] { logik_.Fangknopfklick(i); }); });
  }
  fangradius_ = new QComboBox(grafik);
  fangradius_->setToolTip(QStringLiteral("Fangradius"));
  // The radii are not even to the end: index 15 is 16, index 16 is 18 and index 17 is 20. The
  // logic receives the index, not the radius, so its own list has to keep this order.
  for (int i = 1; i <= 16; ++i) fangradius_->addItem(QString::number(i));
  fangradius_->addItem(QStringLiteral("18"));
  fangradius_->addItem(QStringLiteral("20"));
  werkzeuge->addWidget(fangradius_);
  werkzeuge->addStretch(1);
  // activated is raised by the user only, not by setCurrentIndex in abgleichen.
  connect(fangradius_, &QComboBox::activated, this, [this](int i) { nach([this, i] { logik_.ComboBox1Change(i); }); });
  gr->addLayout(werkzeuge);
  scroll_ = new QScrollArea(grafik);
  paintbox_ = new platform::PaintBox(nullptr, platform::CanvasRole::Preview);
  paintbox_->setBackground(platform::clWhite);
  // Without tracking, Qt reports moves only while a button is held, and the cross would not follow
  // the free mouse.
  paintbox_->setMouseTracking(true);
  paintbox_->installEventFilter(this);
  scroll_->setWidget(paintbox_);
  // The paint box keeps the size abgleichen gives it from the logic; a size larger than the view
  // brings up the scroll bars.
  scroll_->setWidgetResizable(false);
  gr->addWidget(scroll_, 1);
  haupt->addWidget(grafik, 1);

  // The white fill comes first and covers the whole picture, so nothing of an earlier drawing
  // shows through between the lines the logic paints.
  paintbox_->onPaint = [this](platform::PaintBox& p) {
    platform::Brush weiss;
    weiss.color = platform::clWhite;
    p.canvas().fillRect(platform::Rect{0, 0, p.front().width(), p.front().height()}, weiss);
    logik_.PaintBox1Paint(p.canvas());
  };
  // The hooks from here on hold this window's address, and the logic may outlive the window. The
  // destructor therefore has to clear each of them.
  logik_.leinwand = [this]() -> platform::Canvas* { return &paintbox_->canvas(); };
  logik_.neuzeichnenanfordern = [this] { paintbox_->repaintNow(); };
  // The logic gives a shift in pixels, not a position. The scroll bars keep the result within
  // their own range.
  logik_.scrollen = [this](int32_t dx, int32_t dy) {
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() + dx);
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() + dy);
  };
  logik_.hinweis = [](const std::string& text) {
    platform::messageBox(text, platform::MsgIcon::Information, platform::MsgButtons::OK);
  };
  Rechenrueckmeldung& rm = logik_.Rueckmeldung;
  // Besides waiting, this lets the window answer during a calculation: without it neither the
  // pause nor the abort button would react.
  rm.pause = [](int32_t ms) { nachrichtenpause(ms); };
  rm.ringzeichnen = [this](const Front& f, int32_t farbe) {
    platform::Canvas& l = paintbox_->canvas();
    platform::Pen p;
    p.color = platform::Color(uint32_t(farbe));
    p.mode = platform::PenMode::Copy;
    p.width = 1;
    l.setPen(p);
    const auto pixel = [](const Punkt& pt) {
      return std::array<int32_t, 2>{int32_t(std::lround(core::pixellaenge(pt.x / 10))),
                                    int32_t(std::lround(core::pixellaenge(pt.y / 10)))};
    };
    // Draws from each point to the next: five points give four lines, and the last point is not
    // joined to the first. Testing i + 1 against the size keeps an empty ring from running past
    // its end.
    for (size_t i = 0; i + 1 < f.b.size(); ++i) {
      const auto a = pixel(f.b[i]), z = pixel(f.b[i + 1]);
      l.moveTo(a[0], a[1]);
      l.lineTo(z[0], z[1]);
    }
  };
  // update only asks for a repaint; the picture appears when messages run again, for instance in
  // the pause hook.
  rm.bildzeigen = [this] { paintbox_->update(); };
  rm.sekundenzeigen = [this](int32_t sek) { label61_->setText(QStringLiteral("%1 s").arg(sek)); };

  timer1_ = new QTimer(this);
  timer1_->setInterval(1000);
  connect(timer1_, &QTimer::timeout, this, [this] {
    const QLocale l;
    logik_.Timer1Timer(s(l.toString(QDate::currentDate(), QLocale::ShortFormat)),
                       s(l.toString(QTime::currentTime(), QLocale::ShortFormat)));
    // Runs also while the dialog is closed; the four texts then only go into labels nobody sees.
    for (size_t i = 0; i < 4; ++i) panels_[i]->setText(q(logik_.Statuspanels[i]));
  });
  timer1_->start();
  // Keeps the table buttons in step with the selection between two refreshes. It runs only from
  // showEvent to done.
  timer2_ = new QTimer(this);
  timer2_->setInterval(20);
  connect(timer2_, &QTimer::timeout, this, [this] {
    logik_.Timer2Timer();
    sb24_->setEnabled(logik_.Knoepfe.neu);
    sb26_->setEnabled(logik_.Knoepfe.loeschen);
    sb28_->setEnabled(logik_.Knoepfe.aussparungloeschen);
    sb29_->setEnabled(logik_.Knoepfe.polygonneu);
  });
}

// The logic is a static object and keeps its hooks, so any left set would point to a destroyed
// window. The empty Rueckmeldung drops the drawing and pause hooks of the calculation together.
TLEDialog::~TLEDialog() {
  if (offen == this) offen = nullptr;
  logik_.leinwand = nullptr;
  logik_.neuzeichnenanfordern = nullptr;
  logik_.scrollen = nullptr;
  logik_.hinweis = nullptr;
  logik_.Rueckmeldung = {};
}

// The table of the chosen kind, which is also the one the stack shows after abgleichen.
QTableWidget* TLEDialog::Tabelle() const { return tabellen_[size_t(static_cast<int>(logik_.Tabellenwahl))]; }

// Exceptions must not travel on into Qt's event loop, so they end here. The refresh runs after a
// failure too, because the handler may have changed part of the state by then.
void TLEDialog::nach(const std::function<void()>& aktion) {
  try {
    aktion();
  } catch (...) {
    // the dialog stays usable; the logic reports what the user must know
  }
  abgleichen();
}

// Refills the whole table from the logic's rows and raises itemChanged on the way, so it may run
// only while abgleich_ is set.
void TLEDialog::tabellezeigen(QTableWidget* t, int art) {
  const LETabelle& d = tabelle(tabellenart(art));
  // Row 0 holds the headings and fixes the number of columns; datenzeilen counts the rows behind
  // it.
  const int spalten = d.zeilen.empty() ? 0 : int(d.zeilen[0].size());
  t->setColumnCount(spalten);
  t->setRowCount(d.datenzeilen());
  QStringList kopf;
  for (const auto& h : d.zeilen[0]) kopf << q(h);
  t->setHorizontalHeaderLabels(kopf);
  const std::array<std::vector<int>, 4> breiten = {std::vector<int>{24, 128, 128}, {24, 128, 128},
                                                   {24, 48, 48, 48, 48, 32, 24, 24}, {24, 112, 112, 32}};
  // Widths get a margin of 8, the number column 12: the slab table's 24 and 128 become 36 and 136.
  // Columns without an entry keep Qt's width.
  for (int c = 0; c < spalten && c < int(breiten[size_t(art)].size()); ++c)
    t->setColumnWidth(c, breiten[size_t(art)][size_t(c)] + (c > 0 ? 8 : 12));
  for (int r = 1; r <= d.datenzeilen(); ++r)
    for (int c = 0; c < spalten; ++c) {
      // Rows may be shorter than the heading, as with a row just begun; the missing cells are
      // shown empty.
      const std::string& text = c < int(d.zeilen[size_t(r)].size()) ? d.zeilen[size_t(r)][size_t(c)] : std::string();
      auto* it = new QTableWidgetItem;
      if (art == 2 && c >= 6) {
        // the head boxes over the cells "A" and "E", rows 1..45
        if (r <= LEMaxlager) {
          it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
          // Any text other than "0" ticks the box, an empty one included.
          it->setCheckState(text != "0" ? Qt::Checked : Qt::Unchecked);
        } else {
          // Rows past LEMaxlager get no box, only the plain text, and cannot be edited.
          it->setText(q(text));
          it->setFlags(Qt::ItemIsEnabled);
        }
      } else {
        // the coordinates and angles show the decimal comma
        it->setText(c == 0 ? q(text) : platform::kommatext(q(text)));
        // The number column can be selected but not edited. The others keep Qt's default flags,
        // which allow editing.
        if (c == 0) it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      // The table takes ownership of the item and deletes the one that stood there.
      t->setItem(r - 1, c, it);
    }
  // An empty table takes the button colour as its background and so looks inactive.
  t->setStyleSheet(d.datenzeilen() > 0 ? QString() : QStringLiteral("QTableWidget { background: palette(button); }"));
}

void TLEDialog::vorschauzeigen() {
  const auto& e = leergebnisse();
  for (size_t i = 0; i < vorschau_.size(); ++i) {
    // The labels are made once and only shown or hidden: with 7 results, labels 0..6 appear and
    // the rest are switched off.
    const bool da = i < logik_.Vorschau.size();
    vorschau_[i]->setVisible(da);
    farbkaesten_[i]->setVisible(da);
    if (!da) continue;
    vorschau_[i]->setText(q(logik_.Vorschau[i]));
    // The colours are numbered like the results, from 1, so label 0 takes farben[1].
    farbkasten(farbkaesten_[i], e.farben[i + 1]);
  }
  label70_->setText(logik_.Vorschau.empty() ? QString() : q(e.abweichungstext));
  // Without a preview the label keeps its text, so the seconds written during a running
  // calculation are not wiped by a refresh from the pause button. With a result the final running
  // time replaces them.
  if (!logik_.Vorschau.empty()) label61_->setText(q(e.laufzeit));
}

void TLEDialog::abgleichen() {
  // From here to the end the widgets only take values over; the table, tab and page handlers
  // return at once while the flag is set.
  abgleich_ = true;
  const auto& z = lezustand();
  if (paintbox_->width() != logik_.Paintboxbreite || paintbox_->height() != logik_.Paintboxhoehe)
    paintbox_->setFixedSize(std::max(1, logik_.Paintboxbreite), std::max(1, logik_.Paintboxhoehe));
  zoom_->setText(q(logik_.Zoomtext));
  for (int i = 0; i < structural::Fangknopfanzahl; ++i) fangknoepfe_[size_t(i)]->setChecked(logik_.Fangknopf[size_t(i)]);
  fangradius_->setCurrentIndex(logik_.Fangradiusindex);
  seiten_->setCurrentIndex(logik_.Seite);

  eingabeknoepfe_[0]->setEnabled(logik_.Deckeknopf());
  eingabeknoepfe_[1]->setEnabled(logik_.Aussparungsknopf());
  for (size_t i = 2; i < eingabeknoepfe_.size(); ++i) eingabeknoepfe_[i]->setEnabled(logik_.Lagerknoepfe());
  const Lasteinzugsart art = eingabeart();
  const int32_t modus = z.LEEingabemodus;
  // Kind and load type give one index: a column with weak load is 2 + 1 = 3, a wall with given
  // load 5 + 2 = 7. Without input it is -1, and no button stays pressed.
  const int gedrueckt = modus == 1   ? 0
                        : modus == 4 ? 1
                        : modus == 2 ? 2 + int(art == Lasteinzugsart::schwach) + 2 * int(art == Lasteinzugsart::vorgegeben)
                        : modus == 3 ? 5 + int(art == Lasteinzugsart::schwach) + 2 * int(art == Lasteinzugsart::vorgegeben)
                                     : -1;
  for (size_t i = 0; i < eingabeknoepfe_.size(); ++i) eingabeknoepfe_[i]->setChecked(int(i) == gedrueckt);
  systemloeschen_->setVisible(logik_.Systemloeschensichtbar);
  nullpunkt_->setVisible(logik_.Systemloeschensichtbar);
  schrittzurueck_->setVisible(logik_.Schrittzuruecksichtbar);
  // A field with the focus is left alone, so a refresh set off elsewhere does not overwrite what
  // is being typed.
  if (!edit2_->hasFocus()) edit2_->setText(q(logik_.Edit2));
  if (!edit3_->hasFocus()) edit3_->setText(q(logik_.Edit3));
  if (!edit4_->hasFocus()) edit4_->setText(q(logik_.Edit4));
  if (!edit6_->hasFocus()) edit6_->setText(q(logik_.Edit6));
  if (!edit1_->hasFocus()) edit1_->setText(q(logik_.Edit1));
  edit1_->setEnabled(false);  // the head length stays at its default here
  label100_->setText(logik_.Label100.empty() ? QString() : QStringLiteral("Fläche der Decke: ") + q(logik_.Label100));

  // tables
  const int wahl = static_cast<int>(logik_.Tabellenwahl);
  for (int i = 0; i < 4; ++i) {
    // Qt does not let setChecked(false) switch off the checked button of an exclusive group; the
    // old one goes off when the new one is switched on.
    radio_[size_t(i)]->setChecked(i == wahl);
    // All four tables are refilled, not just the visible one, so changing the page shows current
    // values.
    tabellezeigen(tabellen_[size_t(i)], i);
  }
  stapel_->setCurrentIndex(wahl);
  tabellentitel_->setText(q(Tabellentitel[wahl]));
  aussparungen_->setVisible(wahl == 1);
  // Tabs are added and removed at the end only, so the captions 1, 2, 3 stay in order whichever
  // opening was deleted.
  const int tabs = std::min(z.LEAussparungsanzahl, LEMaxaussparungen);
  while (aussparungen_->count() > tabs) aussparungen_->removeTab(aussparungen_->count() - 1);
  while (aussparungen_->count() < tabs) aussparungen_->addTab(QString::number(aussparungen_->count() + 1));
  if (z.LEaktuelleAussparung >= 1 && z.LEaktuelleAussparung <= tabs) aussparungen_->setCurrentIndex(z.LEaktuelleAussparung - 1);
  const auto& t = letabellen();
  // Shows the logic's selection again after the refill. LETabellenzeile counts data rows from 1,
  // so row 3 is the widget's row 2; a number past the end marks nothing.
  if (t.objekt > 0 && t.LETabellenzeile >= 1 && t.LETabellenzeile <= Tabelle()->rowCount())
    Tabelle()->selectRow(t.LETabellenzeile - 1);
  // Only slab and openings are polygons that this button can create; new walls and columns come
  // from sb24_.
  sb29_->setVisible(wahl <= 1);
  sb29_->setText(q(wahl == 0 ? "Neue Decke anlegen" : "Neue Aussparung anlegen"));
  sb28_->setVisible(wahl == 1);
  const char* const neu[4] = {"Neues Koordinatenpaar einfügen", "Neues Koordinatenpaar einfügen", "Neue Wand anlegen",
                              "Neue Stütze anlegen"};
  const char* const weg[4] = {"Koordinatenpaar löschen", "Koordinatenpaar löschen", "Wand löschen", "Stütze löschen"};
  sb24_->setText(q(neu[wahl]));
  sb26_->setText(q(weg[wahl]));
  for (auto* b : {sb24_, sb26_, sb28_, sb29_}) b->setToolTip(b->text());
  // Worked out here as well, so the buttons are right at once and not only at the timer's next
  // turn.
  logik_.Timer2Timer();
  sb24_->setEnabled(logik_.Knoepfe.neu);
  sb26_->setEnabled(logik_.Knoepfe.loeschen);
  sb28_->setEnabled(logik_.Knoepfe.aussparungloeschen);
  sb29_->setEnabled(logik_.Knoepfe.polygonneu);

  // calculation
  const bool laeuft = z.LERechnunglaeuft != 0;
  // The start stays locked while a calculation runs, even though the slab would allow it.
  starten_->setEnabled(logik_.Rechnenaktiv && !laeuft);
  pause_->setText(q(logik_.Pausetext));
  for (int i = 0; i < 4; ++i) genauigkeit_[size_t(i)]->setChecked(logik_.Einstellungen.genauigkeit == i);
  for (int i = 0; i < 3; ++i) geschwindigkeit_[size_t(i)]->setChecked(logik_.Einstellungen.geschwindigkeit == i);
  animation_->setChecked(logik_.Einstellungen.animation);
  hintervorlage_->setChecked(logik_.Einstellungen.hintervorlage);
  nummerierung_->setChecked(logik_.Nummerierung);
  gross_->setChecked(logik_.Grosseschrift);
  klein_->setChecked(!logik_.Grosseschrift);
  vorschauzeigen();

  button2_->setEnabled(logik_.Exportaktiv);
  button6_->setEnabled(logik_.Exportaktiv);
  const auto& liste = LEDateiliste();
  for (size_t i = 0; i < dateiliste_.size(); ++i) {
    dateiliste_[i]->setVisible(!liste[i].empty());
    // The ampersand makes the digit a shortcut letter: place 1 reads "1 " and the file name, and
    // answers to Alt+1.
    dateiliste_[i]->setText(QStringLiteral("&%1 ").arg(i + 1) + q(liste[i]));
  }
  abgleich_ = false;
}

bool TLEDialog::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == paintbox_) {
    if (ereignis->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(ereignis);
      // no table or field keeps the focus while the mouse is over the graphic
      if (QWidget* f = QApplication::focusWidget(); f && f != this && isAncestorOf(f)) f->clearFocus();
      // Taking the focus away has by now ended a field's input: editingFinished has run its
      // handler, so the move already sees the new value.
      const QPoint p = m->position().toPoint();
      // Moves do not go through nach: refilling all tables at each step of the mouse would be far
      // too slow. Exceptions are caught here for the same reason as there.
      try {
        logik_.PaintBox1MouseMove(p.x(), p.y());
      } catch (...) {
      }
      // The event counts as handled and is not passed on to the paint box.
      return true;
    }
    if (ereignis->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(ereignis);
      const QPoint p = m->position().toPoint();
      // A button other than left or right is reported as the middle one, which the logic ignores.
      const structural::Maustaste t = m->button() == Qt::LeftButton    ? structural::Maustaste::Links
                                      : m->button() == Qt::RightButton ? structural::Maustaste::Rechts
                                                                       : structural::Maustaste::Mitte;
      nach([&] { logik_.PaintBox1MouseDown(t, p.x(), p.y()); });
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TLEDialog::showEvent(QShowEvent* ereignis) {
  QDialog::showEvent(ereignis);
  // Set before FormShow, so that hooks called from it already find the form.
  offen = this;
  // View size and screen resolution have to be known before FormShow, whose last step fits the
  // whole drawing into the view.
  logik_.Scrollbreite = scroll_->viewport()->width() + 20;
  logik_.Scrollhoehe = scroll_->viewport()->height();
  logik_.Bildschirmdpi = platform::screenMetrics().pixelsPerInchY;
  nach([this] { logik_.FormShow(); });
  timer2_->start();
  paintbox_->repaintNow();
}

void TLEDialog::closeEvent(QCloseEvent* ereignis) {
  // The event arrives through the calculation's own message loop, so the calculation is still on
  // the call stack. It is asked to stop, and the user closes again once it has ended.
  if (lezustand().LERechnunglaeuft) {
    // a running calculation ends first
    logik_.Button1Click();
    ereignis->ignore();
    return;
  }
  QDialog::closeEvent(ereignis);  // through done()
}

void TLEDialog::done(int ergebnis) {
  // reject and accept come here without a closeEvent, so the lock during a calculation is
  // repeated.
  if (lezustand().LERechnunglaeuft) {
    logik_.Button1Click();
    return;
  }
  timer2_->stop();
  // Lets FormClose run once per showing: a second done would write the saved settings over those
  // the main window has set since.
  if (offen == this) {
    logik_.FormClose();
    offen = nullptr;
  }
  QDialog::done(ergebnis);
}

void TLEDialog::keyPressEvent(QKeyEvent* ereignis) {
  QWidget* f = QApplication::focusWidget();
  // With a selection, or the focus in a field or table, keys belong to the input. Otherwise a
  // minus or a 0 typed for a coordinate would zoom the picture.
  if (letabellen().objekt > 0 || qobject_cast<QLineEdit*>(f) || qobject_cast<QTableWidget*>(f) ||
      (f && qobject_cast<QTableWidget*>(f->parentWidget()))) {
    // Return in a field ends its input there; it presses none of the buttons
    // (the first of them would open the colour chooser)
    const bool eingabeende = qobject_cast<QLineEdit*>(f) &&
                             (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter);
    // Escape is swallowed here and below, because QDialog would answer it by closing the dialog.
    if (ereignis->key() != Qt::Key_Escape && !eingabeende) QDialog::keyPressEvent(ereignis);
    return;
  }
  const std::optional<structural::Rahmentaste> t = structural::rahmentaste(*ereignis, false);
  // A key the frame does not know goes on to QDialog, again except Escape.
  if (!t) {
    if (ereignis->key() != Qt::Key_Escape) QDialog::keyPressEvent(ereignis);
    return;
  }
  nach([&] { logik_.Tastatur(*t); });
}

// ---------------------------------------------------------------- opener and hooks

void LEDialogzeigen() {
  // Made at its first showing and kept as long as the program runs: never
  // destroyed at exit, when the Qt application it belongs to is gone.
  static TLEDialog* form = nullptr;
  if (!form) {
    // Runs once, before the form's constructor sets its hooks in the same logic object.
    LEDialoglogik().FormCreate();
    form = new TLEDialog(LEDialoglogik());
  }
  structural::maximiertausfuehren(*form);
}

// Null while the dialog is closed, even if the form already exists, so callers have to test the
// result.
TLEDialog* LEDialogform() { return offen; }

// Runs modally and returns true only when the lines were taken over. On cancel nothing is written.
bool Bemerkungenzeigen(QWidget* eltern) {
  QDialog d(eltern);
  d.setWindowTitle(QStringLiteral("Bemerkungen zur Position"));
  auto* l = new QVBoxLayout(&d);
  const auto zeilen = LEDialog::Bemerkungen();
  auto memo = [&](const char* titel, size_t von, size_t anzahl) {
    l->addWidget(new QLabel(q(titel), &d));
    auto* m = new QPlainTextEdit(&d);
    QStringList text;
    size_t letzte = 0;
    for (size_t i = 0; i < anzahl; ++i)
      if (!zeilen[von + i].empty()) letzte = i + 1;
    // Trailing empty lines are left out and inner ones kept: "a", "", "b" and five empty lines are
    // shown as three lines.
    for (size_t i = 0; i < letzte; ++i) text << q(zeilen[von + i]);
    m->setPlainText(text.join(QLatin1Char('\n')));
    l->addWidget(m);
    return m;
  };
  auto* vor = memo("Vorbemerkungen (stehen am Beginn des Ausdrucks) - es sind max. 3 Zeilen zulässig", 0, 3);
  auto* schluss = memo("Schlussbemerkungen (stehen am Ende des Ausdrucks) - es sind max. 8 Zeilen zulässig", 3, 8);
  auto* knoepfe = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Übernehmen und zurück"), &d);
  auto* ab = new QPushButton(QStringLiteral("Abbruch"), &d);
  knoepfe->addWidget(ok);
  knoepfe->addWidget(ab);
  l->addLayout(knoepfe);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(ab, &QPushButton::clicked, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return false;
  // Starts with eleven empty lines, so a line deleted in the field is also cleared in the
  // variables.
  std::array<std::string, 11> neu;
  // lines beyond the allowed number are not taken over
  const auto uebernehmen = [&](QPlainTextEdit* m, size_t von, size_t anzahl) {
    const QStringList t = m->toPlainText().split(QLatin1Char('\n'));
    for (size_t i = 0; i < anzahl && i < size_t(t.size()); ++i) neu[von + i] = s(t[qsizetype(i)]);
  };
  // The starts 0 and 3 match the layout LEDialog::Bemerkungen returns; both sides have to change
  // together.
  uebernehmen(vor, 0, 3);
  uebernehmen(schluss, 3, 8);
  LEDialog::Bemerkungenuebernehmen(neu);
  return true;
}

namespace {

// Like the two helpers below it does nothing while the dialog is closed, so the hooks can be
// called at any time.
void formneu() {
  if (TLEDialog* f = LEDialogform()) f->abgleichen();
}

void grafikneu() {
  if (TLEDialog* f = LEDialogform()) f->PaintBox1()->repaintNow();
}

void dialogneu() {
  if (TLEDialog* f = LEDialogform()) {
    // A repeated showing of the open dialog: the logic reads the drawing anew but keeps the
    // settings saved at the first one. abgleichen follows to give the paint box its new size, and
    // only then is the picture painted.
    LEDialoglogik().FormShow();
    f->abgleichen();
    f->PaintBox1()->repaintNow();
  }
}

}  // namespace

// Can run before the form exists, since the hooks look for it only when they are called. Another
// call just sets the same hooks again.
void leformeninstallieren() {
  auto& e = eingabedienste();
  e.fangen = [](double x, double y, double& sx, double& sy) {
    // Snapping works on whole pixels: 12.6 is searched as 13. The snapped position comes back in
    // sx and sy.
    snap::fangpunktsuchen(int32_t(std::lround(x)), int32_t(std::lround(y)), sx, sy);
  };
  e.neuzeichnen = [] { grafikneu(); };
  e.tabellenneu = [] {
    if (LEDialogform()) LEDialoglogik().Tabellenneu();
    formneu();
  };
  e.ergebnisverwerfen = [] {
    // The preview belongs to the dialog and is cleared only while it is open; the result in the
    // drawing goes in either case.
    if (LEDialogform()) LEDialoglogik().Vorschau.clear();
    berechnungloeschen();
  };
  e.knoepfegeaendert = [] { formneu(); };

  auto& b = berichtsdienste();
  b.projektdaten = [] {
    if (structural::Quendadatenzeigen) structural::Quendadatenzeigen();
  };
  b.druckdialog = [] { return Berichtsdruckzeigen(LEDialogform()); };
  berichtsdruckinstallieren();
  b.druckerseite = [](double& breite, double& hoehe) {
    const auto m = platform::druckerseitenmasse();
    // Without a printer or with an empty page the two outputs stay untouched, and false tells the
    // report to do without them.
    if (!m || m->breitemm <= 0 || m->hoehemm <= 0) return false;
    breite = m->breitemm;
    hoehe = m->hoehemm;
    return true;
  };
  b.dialogneuaufbauen = [] { dialogneu(); };

  auto& d = ledateidienste();
  d.frage = [](const std::string& frage) {
    switch (platform::messageBox(frage, platform::MsgIcon::Confirmation, platform::MsgButtons::YesNoCancel)) {
      case platform::MsgResult::Yes: return 1;
      case platform::MsgResult::No: return 0;
      // Cancel and any answer other than yes or no count as "cancel", so a box closed without a
      // choice neither saves nor discards.
      default: return -1;
    }
  };
  d.projektdaten = [] {
    if (structural::Quendadatenzeigen) structural::Quendadatenzeigen();
    // the proposed file name and folder come from the project data
    const auto& q = structural::Quendadaten();
    // With "12" and "EG" the proposal is "12-EG"; empty fields leave just the hyphen. In this
    // block q is the project data and hides the text helper of the same name.
    ledateidienste().vorschlag = q.Edit2 + "-" + q.Edit3;
    // The folder is replaced only when the project data names one; otherwise the last one used
    // stays.
    if (!q.Edit1.empty()) lezustand().LEDateiordner = platform::fromWindowsPath(q.Edit1);
  };
  d.speichernunter = [](const std::string& ordner, const std::string& vorschlag) {
    platform::SaveDialog dlg;
    dlg.Title = "Speichern als Lasteinzugsdatei";
    dlg.Filter = "Lasteinzugsdateien (*.A11)|*.A11";
    dlg.DefaultExt = "a11";
    dlg.InitialDir = ordner;
    dlg.FileName = vorschlag;
    // Cancelling gives an empty name, which the file commands take as "do nothing".
    return dlg.Execute() ? dlg.FileName : std::string();
  };
  d.oeffnen = [](const std::string& ordner, const std::string& name) {
    platform::OpenDialog dlg;
    dlg.Title = "Lasteinzugsdatei öffnen";
    // The second filter also offers .kxz drawings, so the chosen name need not end in ".a11".
    dlg.Filter = "Lasteinzugsdateien (*.A11)|*.a11|CAD-Vorlagen|*.kxz";
    dlg.InitialDir = ordner;
    dlg.FileName = name;
    return dlg.Execute() ? dlg.FileName : std::string();
  };
  d.dialogneuaufbauen = [] { dialogneu(); };
  d.listegeaendert = [] { formneu(); };
}

}  // namespace kv::tributary
