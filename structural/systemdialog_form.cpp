/*
 * Builds the Qt window of the structural entry modules and ties it to a Systemrahmen object that
 * holds the state. One form class serves them: casts in the constructor tell which module it has,
 * and the matching controls are made. A user action usually writes its value into the logic and
 * calls a handler through nach, after which abgleichen copies the logic's state back into the
 * widgets. The logic reaches the window through callbacks that live as long as the form. The
 * project data form is separate, a modal dialog built anew for each call.
 */
#include "structural/systemdialog_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>
#include <optional>

#include "core/zahlformat.h"
#include "platform/bildschirm.h"
#include "platform/filedialog.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"
#include "structural/aussteifungskern.h"
#include "structural/betonquerschnitt.h"
#include "structural/fe_dialog.h"
#include "structural/flaechenkennwerte.h"
#include "structural/knopfbilder_form.h"
#include "structural/grundrissdialog.h"
#include "structural/partnerdatei.h"
#include "structural/projektdaten.h"
#include "structural/stabwerk.h"
#include "structural/statikdaten.h"
#include "structural/systemrahmen.h"

namespace kv::structural {

namespace {

// The logic works with UTF-8 std::string and Qt with QString; q and s convert between them. q
// reads up to the first zero byte.
QString q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string s(const QString& t) { return t.toUtf8().toStdString(); }

// The text serves as caption and as tooltip; callers that need a longer hint, such as the support
// buttons, replace the tooltip afterwards.
QToolButton* werkzeugknopf(QWidget* eltern, const std::string& text, bool umschaltbar) {
  auto* k = new QToolButton(eltern);
  k->setText(q(text));
  k->setToolTip(q(text));
  k->setCheckable(umschaltbar);
  k->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return k;
}

// The order is fixed: entry art - 1 belongs to the kind that Auflagerknopf receives and that picks
// the row of the support table in a01text.
const char* const Auflagerhinweise[6] = {"Lager, in x und z-Richtung fest, drehbar ",
                                         "Lager, in z-Richtung fest, drehbar",
                                         "Lager, in x-Richtung fest, drehbar",
                                         "Lager in x- und z-richung fest, eingespannt",
                                         "Lager, in z-Richtung fest, eingespannt",
                                         "Lager in x-Richtung fest, eingespannt"};

// Short names not listed here fall through to the plain caption.
std::string exportknopftext(const std::string& kuerzel) {
  if (kuerzel == "AK") return "Speichern als Datei für Aussteifungskern (*.s23)";
  if (kuerzel == "DQ") return "Speichern als Datei für Querschnittswert (*.c13)";
  if (kuerzel == "SW") return "Speichern als Datei für Ebenes Stabwerk (*.a01)";
  if (kuerzel == "FK") return "Speichern als Datei für Flächenkennwerte (*.fla)";
  if (kuerzel == "FE") return "Speichern als FE-Eingabedatei (*.s15)";
  return "Speichern";
}

}  // namespace

TSystemdialogForm::TSystemdialogForm(Systemrahmen& logik, QWidget* parent) : QDialog(parent), logik_(logik) {
  // A failed cast gives null, and these pointers are the switches for the rest of the class.
  // Widgets made for one module must be touched only behind the test of its pointer.
  knoten_ = dynamic_cast<TKnotendialog*>(&logik);
  stabwerk_ = dynamic_cast<TSWDialog*>(&logik);
  flaechen_ = dynamic_cast<TFKDialog*>(&logik);
  beton_ = dynamic_cast<TBQDialog*>(&logik);
  fe_ = dynamic_cast<TFEDialog*>(&logik);
  ge_ = dynamic_cast<TGEDialog*>(&logik);
  const Modulbeschreibung& m = logik.beschreibung();
  setWindowTitle(q(m.caption));
  setMinimumSize(1050, 700);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  haupt->addLayout(links, 0);

  // GroupBox1 "System konstruieren"
  auto* gruppe1 = new QGroupBox(q("System konstruieren"), this);
  auto* g1 = new QVBoxLayout(gruppe1);
  modusleiste_ = new QWidget(gruppe1);
  auto* moden = new QHBoxLayout(modusleiste_);
  moden->setContentsMargins(0, 0, 0, 0);
  g1->addWidget(modusleiste_);
  if (knoten_) {
    // The same logic class serves walls and steel plates, so the short name chooses between the
    // two sets of captions and between cm and mm.
    const bool ak = m.kuerzel == "AK";
    modusknopf(ak ? "Wände definieren" : "Bleche definieren", [this] { knoten_->SpeedButton6Click(); });
    modusknopf(ak ? "Wandzug definieren" : "verbundfene Bleche definieren", [this] { knoten_->SpeedButton17Click(); });
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(q(ak ? "Wanddicke: " : "Blechdicke: "), gruppe1));
    dicke_ = new QLineEdit(gruppe1);
    dicke_->setObjectName(QStringLiteral("Dicke"));
    platform::zahlzeile(dicke_);
    zeile->addWidget(dicke_);
    zeile->addWidget(new QLabel(q(ak ? "cm" : "mm"), gruppe1));
    g1->addLayout(zeile);
    // Qt sends editingFinished on Enter and when the field loses the focus. Edit1Exit works on the
    // text just stored, and the refresh in nach then shows what the logic has made of it.
    connect(dicke_, &QLineEdit::editingFinished, this, [this] {
      nach([this] {
        knoten_->Edit1 = core::zahleingabe(s(dicke_->text()));
        knoten_->Edit1Exit();
      });
    });
  } else if (stabwerk_) {
    modusknopf("Stab", [this] { stabwerk_->SpeedButton17Click(); });
    auto* leiste = new QHBoxLayout;
    for (int art = 1; art <= 6; ++art) {
      auto* k = werkzeugknopf(gruppe1, std::to_string(art), true);
      k->setToolTip(q(Auflagerhinweise[art - 1]));
      leiste->addWidget(k);
      // The first list is for showing and hiding the support buttons, the second for releasing
      // them together with the other mode buttons.
      auflagerknoepfe_.push_back(k);
      modusknoepfe_.push_back(k);
      connect(k, &QToolButton::clicked, this, [this, art] { nach([this, art] { stabwerk_->Auflagerknopf(art); }); });
    }
    g1->addLayout(leiste);
    auflagergroesse_ = new QSlider(Qt::Horizontal, gruppe1);
    // The range matches the marker sizes that the frame stores as TrackBar1 + 23, that is 21..25.
    auflagergroesse_->setRange(-2, 2);
    auflagergroesse_->setToolTip(q("Größe der Auflager"));
    g1->addWidget(auflagergroesse_);
    // Just a value for the next support to be placed; nothing shown depends on it, so no refresh
    // follows.
    connect(auflagergroesse_, &QSlider::valueChanged, this, [this](int v) { stabwerk_->TrackBar1 = v; });
  } else if (flaechen_) {
    modusknopf("Rechteckige Fläche", [this] { flaechen_->SpeedButton17Click(); });
    modusknopf("Polygonale Fläche", [this] { flaechen_->SpeedButton21Click(); });
    modusknopf("Loch definieren", [this] { flaechen_->SpeedButton6Click(); });
    auto* einheit = new QGroupBox(q("Einheit"), gruppe1);
    auto* el = new QHBoxLayout(einheit);
    zentimeter_ = new QRadioButton(q("cm"), einheit);
    meter_ = new QRadioButton(q("m"), einheit);
    el->addWidget(zentimeter_);
    el->addWidget(meter_);
    g1->addWidget(einheit);
    connect(zentimeter_, &QRadioButton::toggled, this, [this](bool an) {
      // abgleichen sets these radio buttons itself, which sends toggled as well. Without the test
      // a refresh would call the logic as if the user had clicked, and nach would start a second
      // refresh inside the first.
      if (!abgleich_) nach([this, an] { flaechen_->RadioGroup1Click(an); });
    });
    auto* anker = new QCheckBox(q("Ankerlinien anzeigen"), gruppe1);
    g1->addWidget(anker);
    // abgleichen does not set this box, so toggled comes from the user and needs no such test.
    connect(anker, &QCheckBox::toggled, this, [this](bool an) { nach([this, an] { flaechen_->CheckBox2Click(an); }); });
    bildknopf(gruppe1, g1);
    kennwerte_ = new QLabel(gruppe1);
    g1->addWidget(kennwerte_);
  }
  else if (beton_) {
    modusknopf("Polygon für Querschnitt eingeben", [this] { beton_->SpeedButton17Click(); });
    modusknopf("Bewehrungspunkt", [this] { beton_->SpeedButton6Click(); });
    auto* gruppen = new QGridLayout;
    for (int g = 1; g <= 5; ++g) {
      auto* r = new QRadioButton(q("Gruppe " + std::to_string(g)), gruppe1);
      auto* f = new QLineEdit(gruppe1);
      platform::zahlzeile(f);
      gruppen->addWidget(r, g - 1, 0);
      gruppen->addWidget(new QLabel(q("Asi/As1"), gruppe1), g - 1, 1);
      gruppen->addWidget(f, g - 1, 2);
      gruppen_.push_back(r);
      faktoren_.push_back(f);
      // When the choice moves, toggled comes from the button that goes off as well as from the one
      // that goes on; only the latter may set the group.
      connect(r, &QRadioButton::toggled, this, [this, g](bool an) {
        if (an) beton_->Gruppe = g;
      });
      connect(f, &QLineEdit::editingFinished, this, [this, g, f] {
        nach([this, g, f] {
          // Groups count from 1 and the text array from 0: group 3 has its factor in element 2,
          // while Faktorverlassen gets the 3.
          beton_->Faktortexte[size_t(g - 1)] = core::zahleingabe(s(f->text()));
          beton_->Faktorverlassen(g);
        });
      });
    }
    g1->addLayout(gruppen);
    auto* polygon = new QGroupBox(q("Polygonpunkte"), gruppe1);
    auto* pl = new QVBoxLayout(polygon);
    ptabelle_ = new QTableWidget(polygon);
    ptabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ptabelle_->verticalHeader()->setVisible(false);
    pl->addWidget(ptabelle_);
    g1->addWidget(polygon);
    bildknopf(gruppe1, g1);
  } else if (fe_) {
    feaufbauen(gruppe1, g1);
  } else if (ge_) {
    geaufbauen(gruppe1, g1);
  }
  auto* knoepfe = new QHBoxLayout;
  schrittzurueck_ = werkzeugknopf(gruppe1, "Schritt zurück", false);
  systemloeschen_ = werkzeugknopf(gruppe1, "System löschen", false);
  auto* farbe = werkzeugknopf(gruppe1, "Farbe auswählen", false);
  knoepfe->addWidget(schrittzurueck_);
  knoepfe->addWidget(systemloeschen_);
  knoepfe->addWidget(farbe);
  // the FE slab and the floor plan draw in fixed colours
  farbe->setVisible(!fe_ && !ge_);
  g1->addLayout(knoepfe);
  connect(schrittzurueck_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton25Click(); }); });
  connect(systemloeschen_, &QToolButton::clicked, this, [this] { nach([this] { logik_.SpeedButton7Click(); }); });
  connect(farbe, &QToolButton::clicked, this, [this] {
    nach([this] {
      // f goes into the colour dialog as the present colour and comes back as the chosen one. The
      // handler is called even after a cancel, with gewaehlt false, and decides itself; the plane
      // frame then keeps its colour.
      uint32_t f = 0;
      if (knoten_) f = uint32_t(knoten_->Systemfarbe());
      if (stabwerk_) f = uint32_t(global::SWSystemfarbe);
      if (flaechen_) f = uint32_t(global::FKSystemfarbe);
      if (beton_) f = uint32_t(global::BQSystemfarbe);
      const bool gewaehlt = platform::chooseColor(f);
      if (knoten_) knoten_->Shape1MouseDown(gewaehlt, int32_t(f));
      if (stabwerk_) stabwerk_->Shape1MouseDown(gewaehlt, int32_t(f));
      if (flaechen_) flaechen_->Shape1MouseDown(gewaehlt, int32_t(f));
      if (beton_) beton_->Shape6MouseDown(gewaehlt, int32_t(f));
    });
  });
  links->addWidget(gruppe1);

  // GroupBox3: the module's table
  auto* gruppe3 = new QGroupBox(q(knoten_ ? (m.kuerzel == "AK" ? "Wände" : "Bleche")
                                  : stabwerk_ ? "Stäbe"
                                  : beton_    ? "Bewehrungspunkte"
                                  : ge_       ? "Wände"
                                              : "Koordinaten"),
                                this);
  tabellengruppe_ = gruppe3;
  auto* g3 = new QVBoxLayout(gruppe3);
  tabelle_ = new QTableWidget(gruppe3);
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->verticalHeader()->setVisible(false);
  g3->addWidget(tabelle_);
  links->addWidget(gruppe3, 1);
  // the FE slab lists no members: its grids of the mesh take the place
  if (netzgruppe_) {
    gruppe3->setVisible(false);
    links->addWidget(netzgruppe_, 1);
  }

  // GroupBox4 "System exportieren"
  auto* gruppe4 = new QGroupBox(q("System exportieren"), this);
  auto* g4 = new QVBoxLayout(gruppe4);
  ursprung_ = new QCheckBox(q("Beim Speichern als " + m.endung + "-Datei zum Ursprung verschieben"), gruppe4);
  g4->addWidget(ursprung_);
  versatzzeile_ = new QWidget(gruppe4);
  auto* versatz = new QHBoxLayout(versatzzeile_);
  versatz->setContentsMargins(0, 0, 0, 0);
  const std::string einheit = m.kuerzel == "DQ" ? "mm" : "m";
  // The axis names follow the module: y and z for "AK" and "FK", x and y for "DQ", x and z for the
  // others.
  const bool yz = m.kuerzel == "AK" || m.kuerzel == "FK";
  versatz->addWidget(new QLabel(q("Mit einem Offset von "), gruppe4));
  versatz->addWidget(new QLabel(q(yz ? "y:" : "x:"), gruppe4));
  offset1_ = new QLineEdit(gruppe4);
  versatz->addWidget(offset1_);
  versatz->addWidget(new QLabel(q(einheit), gruppe4));
  versatz->addWidget(new QLabel(q(m.kuerzel == "DQ" ? "y:" : "z:"), gruppe4));
  offset2_ = new QLineEdit(gruppe4);
  offset1_->setObjectName(QStringLiteral("Offset1"));
  offset2_->setObjectName(QStringLiteral("Offset2"));
  platform::zahlzeile(offset1_);
  platform::zahlzeile(offset2_);
  versatz->addWidget(offset2_);
  versatz->addWidget(new QLabel(q(einheit), gruppe4));
  g4->addWidget(versatzzeile_);
  // the FE slab and the floor plan write their coordinates as they are
  ursprung_->setVisible(!fe_ && !ge_);
  versatzzeile_->setVisible(!fe_ && !ge_);
  exportgruppe_ = gruppe4;
  button1_ = new QPushButton(q(exportknopftext(m.kuerzel)), gruppe4);
  button2_ = new QPushButton(q("Speichern als CAD-Datei (*.kxz)"), gruppe4);
  g4->addWidget(button1_);
  g4->addWidget(button2_);
  links->addWidget(gruppe4);
  // Stored directly, without a refresh; when abgleichen sets the box to the logic's value, this
  // writes the same value back.
  connect(ursprung_, &QCheckBox::toggled, this, [this](bool an) { logik_.Ursprungverschieben = an; });
  connect(offset1_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Offset1 = core::zahleingabe(s(offset1_->text()));
      logik_.Edit2Exit();
    });
  });
  connect(offset2_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Offset2 = core::zahleingabe(s(offset2_->text()));
      logik_.Edit3Exit();
    });
  });
  connect(button1_, &QPushButton::clicked, this, [this] {
    nach([this] {
      // Both offsets are read from the fields once more, so that the export uses what is shown
      // even if editingFinished has not come.
      logik_.Offset1 = core::zahleingabe(s(offset1_->text()));
      logik_.Offset2 = core::zahleingabe(s(offset2_->text()));
      // The export handlers belong to the module classes and not to the base, hence one test per
      // class.
      if (knoten_) knoten_->Button1Click();
      if (stabwerk_) stabwerk_->Button1Click();
      if (flaechen_) flaechen_->Button1Click();
      if (beton_) beton_->Button1Click();
      if (fe_) fe_->Button1Click();
      if (ge_) ge_->Button1Click();
    });
  });
  connect(button2_, &QPushButton::clicked, this, [this] { nach([this] { logik_.Button2Click(); }); });
  auto* ende = new QPushButton(q("Eingabe beenden"), this);
  links->addWidget(ende);
  // close() leads to closeEvent, which tells the logic.
  connect(ende, &QPushButton::clicked, this, [this] { close(); });

  // GroupBox2 "Kontrollgrafik"
  auto* gruppe2 = new QGroupBox(q("Kontrollgrafik"), this);
  auto* g2 = new QVBoxLayout(gruppe2);
  auto* werkzeuge = new QHBoxLayout;
  zoom_ = new QLineEdit(gruppe2);
  platform::zahlzeile(zoom_);
  zoom_->setMaximumWidth(50);
  zoom_->setToolTip(q("Zoom"));
  werkzeuge->addWidget(zoom_);
  werkzeuge->addWidget(new QLabel(q("%"), gruppe2));
  // The filter catches the moment the field gets the focus and calls Edit4Enter; leaving it goes
  // through editingFinished to Edit4Exit.
  zoom_->installEventFilter(this);
  connect(zoom_, &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      logik_.Zoomtext = core::zahleingabe(s(zoom_->text()));
      logik_.Edit4Exit();
    });
  });
  // The entries must stand in the order of Zoombilder, as the same index picks the picture.
  const std::pair<const char*, void (Systemrahmen::*)()> zoomknoepfe[] = {
      {"Verkleinern", &Systemrahmen::SpeedButton1Click},
      {"Vergrößern", &Systemrahmen::SpeedButton2Click},
      {"Originalgröße", &Systemrahmen::SpeedButton3Click},
      {"Angepaßte Breite", &Systemrahmen::SpeedButton4Click},
      {"Alles zeigen", &Systemrahmen::SpeedButton5Click}};
  for (size_t z = 0; z < std::size(zoomknoepfe); ++z) {
    const auto& [text, aktion] = zoomknoepfe[z];
    auto* k = werkzeugknopf(gruppe2, text, false);
    statikknopfbild(k, Zoombilder[z]);
    werkzeuge->addWidget(k);
    // A structured binding cannot be captured by a lambda in C++17, so the member pointer is
    // copied into a plain variable. The copy also outlives the local array.
    auto a = aktion;
    connect(k, &QToolButton::clicked, this, [this, a] { nach([this, a] { (logik_.*a)(); }); });
  }
  werkzeuge->addStretch(1);
  g2->addLayout(werkzeuge);
  // the snap buttons and radius in a row of their own, so that no caption
  // of either row is cut at any width of the dialog
  werkzeuge = new QHBoxLayout;
  // The index i is shared by hints, pictures, buttons and the logic's Fangknopf, so their orders
  // must agree.
  for (int i = 0; i < Fangknopfanzahl; ++i) {
    auto* k = werkzeugknopf(gruppe2, Fanghinweise[size_t(i)], true);
    statikknopfbild(k, Fangbilder[size_t(i)]);
    werkzeuge->addWidget(k);
    fangknoepfe_.push_back(k);
    connect(k, &QToolButton::clicked, this, [this, i] { nach([this, i] { logik_.Fangknopfklick(i); }); });
  }
  fangradius_ = new QComboBox(gruppe2);
  fangradius_->setToolTip(q("Fangradius"));
  // The logic gets the index and not the radius: index 0 is 1, index 15 is 16, and the two added
  // entries 16 and 17 are 18 and 20.
  for (int r = 1; r <= 16; ++r) fangradius_->addItem(QString::number(r));
  fangradius_->addItem(QStringLiteral("18"));
  fangradius_->addItem(QStringLiteral("20"));
  werkzeuge->addWidget(fangradius_);
  werkzeuge->addStretch(1);
  // activated comes from user choices only, so setCurrentIndex in abgleichen does not call the
  // logic.
  connect(fangradius_, &QComboBox::activated, this, [this](int i) { nach([this, i] { logik_.ComboBox1Change(i); }); });
  g2->addLayout(werkzeuge);
  scroll_ = new QScrollArea(gruppe2);
  // Made without a parent because setWidget hands it over to the scroll area, which then owns it.
  paintbox_ = new platform::PaintBox(nullptr, platform::CanvasRole::Preview);
  paintbox_->setBackground(platform::clWhite);
  // Without tracking, Qt sends moves only while a button is held, and the cursor cross and the
  // rubber band could not follow the mouse between clicks.
  paintbox_->setMouseTracking(true);
  paintbox_->setCursor(Qt::ArrowCursor);
  paintbox_->installEventFilter(this);
  scroll_->setWidget(paintbox_);
  // The box keeps the size that abgleichen gives it, and the scroll area shows scroll bars when it
  // is larger than the viewport.
  scroll_->setWidgetResizable(false);
  g2->addWidget(scroll_, 1);
  haupt->addWidget(gruppe2, 1);

  // The whole surface is made white first, so that nothing of the previous picture stays behind
  // what the logic draws.
  paintbox_->onPaint = [this](platform::PaintBox& p) {
    platform::Brush weiss;
    weiss.color = platform::clWhite;
    p.canvas().fillRect(platform::Rect{0, 0, p.front().width(), p.front().height()}, weiss);
    logik_.PaintBox1Paint(p.canvas());
  };
  // These callbacks capture this form, while the logic belongs to the caller and may live longer;
  // the destructor therefore has to take them back.
  logik_.leinwand = [this]() -> platform::Canvas* { return &paintbox_->canvas(); };
  logik_.neuzeichnenanfordern = [this] { paintbox_->repaintNow(); };
  logik_.scrollen = [this](int32_t dx, int32_t dy) {
    // The steps are relative, and the scroll bar limits the sum to its own range.
    scroll_->horizontalScrollBar()->setValue(scroll_->horizontalScrollBar()->value() + dx);
    scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->value() + dy);
  };
}

// Afterwards the logic has no window: callers test leinwand before use, as the plane frame does
// after a bar.
TSystemdialogForm::~TSystemdialogForm() {
  logik_.leinwand = nullptr;
  logik_.neuzeichnenanfordern = nullptr;
  logik_.scrollen = nullptr;
}

// With inleiste false the button is left out of the bar's layout and the caller places the
// returned pointer. It still belongs to modusknoepfe_, and its position in that list is the order
// of the calls, on which abgleichen relies.
QToolButton* TSystemdialogForm::modusknopf(const char* text, const std::function<void()>& klick, bool inleiste) {
  auto* k = werkzeugknopf(modusleiste_, text, true);
  if (inleiste) modusleiste_->layout()->addWidget(k);
  modusknoepfe_.push_back(k);
  connect(k, &QToolButton::clicked, this, [this, k, klick] {
    nach([&] { klick(); });
    // Runs after nach, because the refresh releases the buttons when the logic is in mode 0; this
    // loop then leaves the clicked one pressed and the others released.
    for (QToolButton* b : modusknoepfe_) b->setChecked(b == k);
  });
  return k;
}

// The refresh follows whether the action ended normally or threw, so the widgets show the state in
// which the logic was left. The catch also keeps exceptions out of Qt's event handling, which does
// not support them.
void TSystemdialogForm::nach(const std::function<void()>& aktion) {
  try {
    aktion();
  } catch (...) {
    // the dialog stays usable; the logic reports what the user must know
  }
  abgleichen();
}

// Copies in one direction, from the logic to the widgets. A value typed but not yet stored in the
// logic is overwritten here, so handlers store their field before the refresh comes.
void TSystemdialogForm::abgleichen() {
  // Marks signals sent during the copying as not coming from the user; the unit buttons test it.
  abgleich_ = true;
  // Resized just when the size differs, and to at least one pixel in each direction, so a logic
  // size of 0 gives a 1 x 1 box.
  if (paintbox_->width() != logik_.Paintboxbreite || paintbox_->height() != logik_.Paintboxhoehe)
    paintbox_->setFixedSize(std::max(1, logik_.Paintboxbreite), std::max(1, logik_.Paintboxhoehe));
  zoom_->setText(q(logik_.Zoomtext));
  for (int i = 0; i < Fangknopfanzahl; ++i) fangknoepfe_[size_t(i)]->setChecked(logik_.Fangknopf[size_t(i)]);
  fangradius_->setCurrentIndex(logik_.Fangradiusindex);
  schrittzurueck_->setVisible(logik_.Schrittzuruecksichtbar);
  systemloeschen_->setVisible(logik_.Systemloeschensichtbar);
  button1_->setEnabled(logik_.Exportaktiv);
  button2_->setEnabled(logik_.Exportaktiv);
  ursprung_->setChecked(logik_.Ursprungverschieben);
  offset1_->setText(q(logik_.Offset1));
  offset2_->setText(q(logik_.Offset2));
  const auto& t = logik_.Tabelle;
  // Row 0 of Tabelle is the heading and sets the number of columns. Three rows in the logic thus
  // give two in the widget, and logic row r goes to widget row r - 1.
  const int spalten = t.empty() ? 0 : int(t[0].size());
  tabelle_->setColumnCount(spalten);
  tabelle_->setRowCount(t.empty() ? 0 : int(t.size()) - 1);
  if (!t.empty()) {
    QStringList kopf;
    for (const auto& k : t[0]) kopf << q(k);
    tabelle_->setHorizontalHeaderLabels(kopf);
    // The widget takes over the new items and deletes those they replace. A row shorter than the
    // heading is filled as far as it goes.
    for (size_t r = 1; r < t.size(); ++r)
      for (int c = 0; c < spalten && size_t(c) < t[r].size(); ++c)
        tabelle_->setItem(int(r) - 1, c, new QTableWidgetItem(q(t[r][size_t(c)])));
  }
  if (knoten_) dicke_->setText(q(knoten_->Edit1));
  if (stabwerk_) {
    for (auto* k : auflagerknoepfe_) k->setVisible(stabwerk_->Auflagersichtbar);
    auflagergroesse_->setVisible(stabwerk_->Auflagersichtbar);
    auflagergroesse_->setValue(stabwerk_->TrackBar1);
  }
  if (flaechen_) {
    // The indices are the order of the modusknopf calls in the constructor: rectangle, polygon,
    // hole. A button inserted there before these would shift them.
    modusknoepfe_[0]->setVisible(flaechen_->Flaechenknoepfesichtbar);
    modusknoepfe_[1]->setVisible(flaechen_->Flaechenknoepfesichtbar);
    modusknoepfe_[2]->setVisible(flaechen_->Lochknopfsichtbar);
    zentimeter_->setChecked(flaechen_->Einheitcm);
    meter_->setChecked(!flaechen_->Einheitcm);
    const auto& w = flaechen_->Kennwerte;
    const std::string e = flaechen_->Einheitcm ? "cm" : "m";
    kennwerte_->setText(q(kennwertetext(w, e)));
  }
  if (beton_) {
    // Again by order of creation: 0 is the outline button, 1 the one for the reinforcement points.
    modusknoepfe_[0]->setEnabled(beton_->Umrissknopfaktiv);
    modusknoepfe_[1]->setVisible(beton_->Bewehrungsknopfsichtbar);
    for (int g = 0; g < 5; ++g) {
      faktoren_[size_t(g)]->setText(q(beton_->Faktortexte[size_t(g)]));
      // Checking a button sends toggled, whose handler stores the same group again, so the value
      // does not change.
      gruppen_[size_t(g)]->setChecked(beton_->Gruppe == g + 1);
    }
    const auto& pt = beton_->Ptabelle;
    ptabelle_->setColumnCount(3);
    // Ptabelle must hold at least its heading row, which is not counted here and is read next.
    ptabelle_->setRowCount(int(pt.size()) - 1);
    QStringList kopf;
    for (const auto& k : pt[0]) kopf << q(k);
    ptabelle_->setHorizontalHeaderLabels(kopf);
    for (size_t r = 1; r < pt.size(); ++r)
      for (int c = 0; c < 3; ++c) ptabelle_->setItem(int(r) - 1, c, new QTableWidgetItem(q(pt[r][size_t(c)])));
  }
  if (fe_) feabgleichen();
  if (ge_) geabgleichen();
  // Mode 0 means that no entry is running, for instance after the logic has ended a mode itself,
  // so no mode button may stay pressed.
  if (logik_.Eingabemodus == 0)
    for (auto* k : modusknoepfe_) k->setChecked(false);
  abgleich_ = false;
}

bool TSystemdialogForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  // The event is not consumed: it runs on to the base call at the end, and the field gets its
  // focus as usual.
  if (objekt == zoom_ && ereignis->type() == QEvent::FocusIn) {
    logik_.Zoomtext = core::zahleingabe(s(zoom_->text()));
    logik_.Edit4Enter();
  }
  if (objekt == paintbox_) {
    if (ereignis->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(ereignis);
      // Takes the focus away from a text field, which then sends its editingFinished, and lets the
      // arrow keys reach keyPressEvent as soon as the mouse is over the graphics.
      setFocus();
      const QPoint p = m->position().toPoint();
      // Moves do not go through nach, so the tables are not refilled for each mouse position. The
      // exceptions are therefore caught here.
      try {
        logik_.PaintBox1MouseMove(p.x(), p.y());
      } catch (...) {
      }
      return true;
    }
    if (ereignis->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(ereignis);
      const QPoint p = m->position().toPoint();
      // A button that is neither left nor right is passed on as the middle one, which the plane
      // frame ignores.
      const Maustaste t = m->button() == Qt::LeftButton    ? Maustaste::Links
                          : m->button() == Qt::RightButton ? Maustaste::Rechts
                                                           : Maustaste::Mitte;
      // The event was sent to the paint box itself, so the position counts from the box's corner
      // and needs no correction for scrolling.
      nach([&] { logik_.PaintBox1MouseDown(t, p.x(), p.y()); });
      return true;
    }
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TSystemdialogForm::showEvent(QShowEvent* ereignis) {
  QDialog::showEvent(ereignis);
  // Viewport size and resolution are stored before FormShow runs, so that it finds the values of
  // this showing and not those of an earlier one.
  logik_.Scrollbreite = scroll_->viewport()->width() + 20;
  logik_.Scrollhoehe = scroll_->viewport()->height();
  logik_.Bildschirmdpi = platform::screenMetrics().pixelsPerInchY;
  nach([this] { logik_.FormShow(); });
  paintbox_->repaintNow();
}

// The logic is told first, while the window and its callbacks are still there. The form object
// itself is kept for the next showing.
void TSystemdialogForm::closeEvent(QCloseEvent* ereignis) {
  logik_.FormClose();
  QDialog::closeEvent(ereignis);
}

std::optional<Rahmentaste> rahmentaste(const QKeyEvent& ereignis, bool mitesc) {
  using T = Rahmentaste;
  // The keypad sends the same key codes as the main block and differs by this modifier. With Num
  // Lock off its 4 arrives as Key_Left and becomes Num4, whereas the arrow key without the
  // modifier becomes Links.
  const bool num = ereignis.modifiers() & Qt::KeypadModifier;
  switch (ereignis.key()) {
    case Qt::Key_Left: return num ? T::Num4 : T::Links;
    case Qt::Key_Right: return num ? T::Num6 : T::Rechts;
    case Qt::Key_Up: return num ? T::Num8 : T::Hoch;
    case Qt::Key_Down: return num ? T::Num2 : T::Runter;
    // Without mitesc, Escape leaves the switch and ends below with no result.
    case Qt::Key_Escape: if (mitesc) return T::Esc; break;
    default: break;
  }
  // From here on only keypad keys count, so a 7 of the number row or the main Home key gives
  // nothing.
  if (!num) return std::nullopt;
  switch (ereignis.key()) {
    case Qt::Key_4: return T::Num4;
    case Qt::Key_6: return T::Num6;
    case Qt::Key_8: return T::Num8;
    case Qt::Key_2: return T::Num2;
    // Two codes for one key: the digit with Num Lock on, Home with it off. The other pairs below
    // work likewise.
    case Qt::Key_7: case Qt::Key_Home: return T::Num7;
    case Qt::Key_9: case Qt::Key_PageUp: return T::Num9;
    case Qt::Key_1: case Qt::Key_End: return T::Num1;
    case Qt::Key_3: case Qt::Key_PageDown: return T::Num3;
    case Qt::Key_0: case Qt::Key_Insert: return T::Num0;
    case Qt::Key_Plus: return T::Plus;
    case Qt::Key_Minus: return T::Minus;
    default: return std::nullopt;
  }
}

void TSystemdialogForm::keyPressEvent(QKeyEvent* ereignis) {
  // keys go to a field that has the focus (zoom, thickness, element size ...)
  if (qobject_cast<QLineEdit*>(focusWidget())) {
    QDialog::keyPressEvent(ereignis);
    return;
  }
  // Escape is asked for here and goes to the logic; QDialog would close the window on it.
  const std::optional<Rahmentaste> t = rahmentaste(*ereignis, true);
  if (!t) {
    // Keys that the logic does not know keep their usual meaning in the dialog.
    QDialog::keyPressEvent(ereignis);
    return;
  }
  nach([&] { logik_.FormKeyDown(*t); });
}

namespace {

// Each module's form is made once, at its first showing, and kept as long
// as the program runs: never destroyed at exit, when the Qt application it
// belongs to is gone.
template <class Logik>
void zeigen(Logik& logik) {
  // Keyed by the address of the logic object, which has to stay the same between calls for the
  // form to be found again.
  static std::map<Systemrahmen*, TSystemdialogForm*> formen;
  // A reference into the map: a new key gets a null pointer, and the form made below is stored
  // through it.
  TSystemdialogForm*& form = formen[&logik];
  if (!form) {
    // Comes before the form is built, so the constructor meets a prepared logic. The call goes
    // through the module's own type, so that its FormCreate runs.
    logik.FormCreate();
    form = new TSystemdialogForm(logik);
  }
  maximiertausfuehren(*form);
}

}  // namespace

void AKDialogzeigen() { zeigen(AKDialog()); }
void DQDialogzeigen() { zeigen(DQDialog()); }
void SWDialogzeigen() { zeigen(SWDialog()); }
void FKDialogzeigen() { zeigen(FKDialog()); }
void BQDialogzeigen() { zeigen(BQDialog()); }
void FEDialogzeigen() { zeigen(FEDialog()); }
void GEDialogzeigen(bool deckenscheibe) {
  // Set before each showing, because both variants share one logic object and one form, which may
  // still be in the other mode.
  GEDialog().modussetzen(deckenscheibe ? GEModus::Deckenscheibe : GEModus::HLast);
  zeigen(GEDialog());
}

// The dialog and its fields are local, and the lambdas refer to them by reference. That holds
// because exec() does not return before the form is closed.
void Quendadatenformzeigen() {
  TQuendadaten& d = Quendadaten();
  QDialog form;
  form.setWindowTitle(QStringLiteral("Projektdaten"));
  auto* layout = new QFormLayout(&form);
  auto* projekt = new QComboBox(&form);
  for (const auto& n : d.projektliste()) projekt->addItem(q(n));
  projekt->setCurrentIndex(d.ComboBox1index);
  auto* aktuell = new QPushButton(QStringLiteral("Aktuelles Projekt setzen"), &form);
  auto* pfad = new QLineEdit(q(d.Edit1), &form);
  auto* position = new QLineEdit(q(d.Edit2), &form);
  auto* bemerkung = new QLineEdit(q(d.Edit3), &form);
  auto* datum = new QLineEdit(q(d.Edit4), &form);
  auto* heute = new QPushButton(QStringLiteral("Datum aktuell setzen"), &form);
  auto* zurueck = new QPushButton(QStringLiteral("Zurück zum Hauptfenster"), &form);
  layout->addRow(QStringLiteral("Projekt: "), projekt);
  layout->addRow(QString(), aktuell);
  layout->addRow(QStringLiteral("Pfad: "), pfad);
  layout->addRow(QStringLiteral("Position: "), position);
  layout->addRow(QStringLiteral("Bemerkung: "), bemerkung);
  layout->addRow(QStringLiteral("Datum:"), datum);
  layout->addRow(QString(), heute);
  layout->addRow(QString(), zurueck);
  QObject::connect(projekt, &QComboBox::activated, &form, [&](int i) {
    // The index is stored before the handler runs, as ComboBox1Change gets no index of its own.
    // Just the path field is refreshed afterwards; texts typed into the other fields stay.
    d.ComboBox1index = i;
    d.ComboBox1Change(true);
    pfad->setText(q(d.Edit1));
  });
  QObject::connect(aktuell, &QPushButton::clicked, &form, [&] {
    d.SpeedButton2Click();
    // Setting the index in code does not send activated, so ComboBox1Change is not called through
    // the combo box here.
    projekt->setCurrentIndex(d.ComboBox1index);
    pfad->setText(q(d.Edit1));
  });
  QObject::connect(heute, &QPushButton::clicked, &form, [&] {
    d.SpeedButton3Click();
    datum->setText(q(d.Edit4));
  });
  QObject::connect(zurueck, &QPushButton::clicked, &form, [&] { form.accept(); });
  form.exec();
  // however the form was closed, its texts are what the export takes
  d.Edit1 = s(pfad->text());
  d.Edit2 = s(position->text());
  d.Edit3 = s(bemerkung->text());
  d.Edit4 = s(datum->text());
}

// Puts the form behind a callback, so that code without Qt can open it; this has to run before the
// callback is used.
void statikformeninstallieren() { Quendadatenzeigen = [] { Quendadatenformzeigen(); }; }

}  // namespace kv::structural
