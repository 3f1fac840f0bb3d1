// The main window's bars, drawing area, status line, timers, view and hooks as
// they are built once (Hauptfenster::leistenaufbauen and the parts after it);
// kept apart from app/hauptfenster_form.cpp so that the window translates in
// parallel pieces.
#include "app/hauptfenster_form.h"
#include "app/bildliste_form.h"
#include "app/knopfbilder.h"
#include "app/farbleiste_form.h"
#include "app/fenster_zustand.h"
#include "app/hilfe_ziehziel.h"
#include "app/knopfbefehle.h"
#include "app/auswahlbefehle.h"
#include "app/zeigerauswahl.h"
#include "app/vermassung_form.h"
#include "edit/gruppendialoge_form.h"

#include "app/ebenen_form.h"
#include "app/programm.h"
#include "app/ansichtendrucken_form.h"
#include "app/bildexport_form.h"
#include "app/pdfexport_form.h"
#include "app/druckeinstellungen.h"
#include "app/speicheroptionen_form.h"
#include "app/sysdebugger.h"
#include "edit/attributzuweisung.h"
#include "edit/duplikate.h"
#include "edit/duplikate_form.h"
#include "edit/eigenschaftendialog_form.h"
#include "edit/drehen.h"
#include "edit/mehrfachkopie.h"
#include "edit/mehrfachkopie_form.h"
#include "edit/transformbefehle.h"
#include "files/export.h"
#include "files/zwischenablagekopie.h"
#include "platform/paintbox.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/linestyles/linienmuster.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QCursor>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QMimeData>
#include <QShortcut>
#include <QSlider>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QDropEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QPainter>
#include <QStyledItemDelegate>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/fenster_befehle.h"
#include "app/befehlsrahmen.h"
#include "app/werkzeuggruppen.h"
#include "app/werkzeuggruppen_knoepfe.h"
#include "app/werkzeuggruppen_optionen.h"
#include "core/fenster_dienste.h"
#include "app/koordinateneingabe_form.h"
#include "app/koordinateneingabe_uebernehmen.h"
#include "app/lineal.h"
#include "app/optionsdialoge_form.h"
#include "app/rasterdialog_form.h"
#include "app/statuszeile.h"
#include "app/zoom.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "platform/cursor.h"
#include "platform/ereignisse.h"
#include "app/einstellungen_bemassung.h"
#include "core/objektdaten.h"
#include "properties/info/infodialoge.h"
#include "properties/texts/textbearbeiten.h"
#include "properties/texts/texteditor_form.h"
#include "platform/paintbox.h"
#include "platform/system.h"
#include "render/renderer_dienste.h"
#include "render/textrenderer.h"
#include "snap/koordinateneingabe.h"
#include "snap/vermassung.h"
#include "app/schraffurdienste.h"
#include "files/zeichnungsdatei.h"
#include "properties/hatches/schraffureditor_form.h"
#include "properties/hatches/texturendialog_form.h"
#include "core/sichttransformation.h"
#include "core/zahlformat.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

// The items of the layer and sub-layer lists, drawn as the lists' logic says
// (colour by protection, narrow font for long names, the layer's scale).
class Ebenenlistenbild : public QStyledItemDelegate {
 public:
  Ebenenlistenbild(bool unterebenen, QObject* eltern) : QStyledItemDelegate(eltern), unterebenen_(unterebenen) {}
  void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Listenzeile z = unterebenen_ ? unterebenenlistenzeile(index.row()) : ebenenlistenzeile(index.row());
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.text = QString::fromUtf8(z.text.data(), qsizetype(z.text.size()));
    QFont schrift(QString::fromUtf8(z.schrift.c_str()));
    schrift.setPointSize(z.groesse);
    o.font = schrift;
    const uint32_t c = uint32_t(z.farbe);
    const QColor farbe(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    o.palette.setColor(QPalette::Text, farbe);
    o.palette.setColor(QPalette::HighlightedText, farbe);
    const QWidget* w = option.widget;
    QStyle* stil = w ? w->style() : QApplication::style();
    stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, w);
  }

 private:
  bool unterebenen_;
};

constexpr int Linealdicke = 26;  // rulers: the labels sit 23 pixels from their outer edge

using platform::qt;

}  // namespace

void Hauptfenster::leistenaufbauen() {
  // The bars of the tool panels share a row of their own under the others;
  // the group bar shows one of them at a time.
  for (int runde = 0; runde < 2; ++runde) {
    if (runde == 1) addToolBarBreak();
    for (const Leistenelement& e : leistenelemente()) {
      const bool panelleiste = !leistenpanel(e.leiste).empty();
      QToolBar*& leiste = leisten_[e.leiste];
      if (leiste || panelleiste != (runde == 1)) continue;
      if (std::string(e.leiste) == "Optionen") addToolBarBreak();
      leiste = new QToolBar(QString::fromUtf8(e.leiste), this);
      // the tool-group bar stands at the left edge
      addToolBar(std::string(e.leiste) == "Panel21" ? Qt::LeftToolBarArea : Qt::TopToolBarArea, leiste);
      leiste->setObjectName(QString::fromUtf8(e.leiste));
      leiste->setMovable(false);
    }
  }
  for (const Leistenelement* element : leistenfolge()) {
    const Leistenelement& e = *element;
    QToolBar*& leiste = leisten_[e.leiste];
    const std::string name = e.name;
    QWidget* w = nullptr;
    switch (e.art) {
      case Leistenart::Knopf:
      case Leistenart::Umschalter: {
        auto* k = new QToolButton(leiste);
        k->setText(QString::fromUtf8(e.text).replace("&", "&&"));  // no mnemonics on the bar
        // a button with a picture shows only the picture; its text is its hint
        knopfbildsetzen(k, knopfbilddatei(name, f_.el(name).ImageIndex));
        k->setCheckable(e.art == Leistenart::Umschalter);
        k->setAutoRaise(true);
        const bool umschalter = e.art == Leistenart::Umschalter;
        const std::string befehl = *e.befehl ? e.befehl : e.name;
        connect(k, &QToolButton::clicked, this, [this, name, befehl, umschalter] {
          if (umschalter) {  // a check button changes its state before its click runs
            core::Steuerelement& s = f_.el(name);
            s.Down = !s.Down;
          }
          befehlausfuehren(befehl);
        });
        // A right click runs the button's "MouseDown" command where it has one.
        k->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(k, &QToolButton::customContextMenuRequested, this, [this, name] {
          const std::string rechts = name + "MouseDown";
          if (befehle_.count(rechts) != 0 || knopfbefehlvorhanden(rechts)) befehlausfuehren(rechts);
        });
        w = k;
        break;
      }
      case Leistenart::Auswahlliste: {
        auto* c = new QComboBox(leiste);
        c->setMinimumContentsLength(12);
        if (name == "ComboBox5" || name == "ComboBox8") c->setItemDelegate(new Ebenenlistenbild(name == "ComboBox8", c));
        connect(c, &QComboBox::activated, this, [this, name, c](int index) {
          core::Steuerelement& s = f_.el(name);
          s.setItemIndex(index);
          if (c->isEditable()) s.Text = core::zahleingabe(c->itemText(index).toStdString());
          befehlausfuehren(name);
        });
        if (name == "TexthoeheCL" || name == "ComboBox22") {
          // a value of one's own is typed; Enter or leaving the field takes it
          c->setEditable(true);
          c->setInsertPolicy(QComboBox::NoInsert);
          platform::zahlzeile(c->lineEdit());  // a number: shown with the decimal comma
          connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, name, c] {
            core::Steuerelement& s = f_.el(name);
            const std::string text = core::zahleingabe(c->currentText().toStdString());
            if (text == s.Text) return;
            s.Text = text;
            s.ItemIndex = c->findText(c->currentText());
            befehlausfuehren(name);
          });
        }
        w = c;
        break;
      }
      case Leistenart::Kontrollkaestchen: {
        auto* c = new QCheckBox(QString::fromUtf8(e.text), leiste);
        connect(c, &QCheckBox::clicked, this, [this, name](bool an) {
          core::Steuerelement& s = f_.el(name);
          s.Checked = an;
          s.State = an ? 1 : 0;
          befehlausfuehren(name);
        });
        w = c;
        break;
      }
      case Leistenart::Beschriftung: {
        auto* l = new QLabel(QString::fromUtf8(e.text), leiste);
        if (*e.eintraege) {
          // a read-out: a small sunken field with its number in the middle
          l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
          l->setAlignment(Qt::AlignCenter);
          l->setMinimumWidth(26);
        }
        w = l;
        break;
      }
      case Leistenart::Zahlfeld: {
        // "least|greatest|start[|decimals]"
        auto* z = new platform::Zahlfeld(leiste);
        double kleinste = 0, groesste = 99, start = 0;
        int stellen = 0;
        std::sscanf(e.eintraege, "%lf|%lf|%lf|%d", &kleinste, &groesste, &start, &stellen);
        z->setDecimals(std::clamp(stellen, 0, 6));
        z->setRange(kleinste, groesste);
        connect(z, &QDoubleSpinBox::valueChanged, this, [this, name, stellen](double wert) {
          // the logic reads a point as the decimal sign, whatever the C
          // library's locale says; no trailing zeros
          char text[64];
          const auto r = std::to_chars(text, text + sizeof text, wert, std::chars_format::fixed, std::clamp(stellen, 0, 6));
          std::string t(text, r.ec == std::errc() ? r.ptr : text);
          if (t.find('.') != std::string::npos) {
            while (!t.empty() && t.back() == '0') t.pop_back();
            if (!t.empty() && t.back() == '.') t.pop_back();
          }
          f_.el(name).Text = t;
          befehlausfuehren(name);
        });
        w = z;
        break;
      }
      case Leistenart::Regler: {
        // "least|greatest|start": a short vertical slider, its least
        // position at the top, standing where the control's Position says
        int kleinste = 0, groesste = 10;
        std::sscanf(e.eintraege, "%d|%d", &kleinste, &groesste);
        auto* halter = new QWidget(leiste);
        auto* reihe = new QHBoxLayout(halter);
        reihe->setContentsMargins(2, 0, 2, 0);
        reihe->setSpacing(1);
        auto* r = new QSlider(Qt::Vertical, halter);
        r->setRange(kleinste, groesste);
        r->setPageStep(1);
        r->setInvertedAppearance(true);
        r->setInvertedControls(true);
        r->setFixedHeight(26);
        r->setToolTip(QString::fromUtf8(e.text));
        r->setValue(f_.el(name).Position);
        connect(r, &QSlider::valueChanged, this, [this, name](int wert) {
          f_.el(name).Position = wert;
          befehlausfuehren(name);
        });
        reihe->addWidget(r);
        if (name == "TrackBar2") {
          // beside the undo depth: what its positions mean, from many steps to few
          auto* streifen = new QVBoxLayout;
          streifen->setSpacing(0);
          for (const auto& [farbe, hinweis] : {std::pair{"#00c000", "Viele mögliche Undoschritte"},
                                               std::pair{"#e0e000", "mehr mögliche Undoschritte"},
                                               std::pair{"#e00000", "wenige mögliche Undoschritte"}}) {
            auto* feld = new QLabel(halter);
            feld->setFixedSize(5, 8);
            feld->setStyleSheet(QString("background-color: %1").arg(farbe));
            feld->setToolTip(QString::fromUtf8(hinweis));
            streifen->addWidget(feld);
          }
          reihe->addLayout(streifen);
        }
        w = halter;
        break;
      }
      case Leistenart::Trenner: {
        // a thin sunken panel with a little room on either side
        auto* t = new QFrame(leiste);
        t->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        t->setFixedSize(8, 24);
        w = t;
        break;
      }
    }
    w->setObjectName(QString::fromUtf8(e.name));
    if (*e.text) w->setToolTip(QString::fromUtf8(e.text));
    // every number field takes typed values (a click gives it the caret);
    // the other controls leave the keys to the window
    w->setFocusPolicy(e.art == Leistenart::Zahlfeld ? Qt::ClickFocus : Qt::NoFocus);
    leistenaktionen_[e.name] = leiste->addWidget(w);
    elemente_[e.name] = w;
  }
}

void Hauptfenster::flaecheaufbauen() {
  auto* mitte = new QWidget(this);
  auto* raster = new QGridLayout(mitte);
  raster->setContentsMargins(0, 0, 0, 0);
  raster->setSpacing(0);

  eckpanel_ = new QWidget(mitte);
  eckpanel_->setObjectName("Eckpanel");
  eckpanel_->setFixedSize(Linealdicke, Linealdicke);
  eckpanel_->setAutoFillBackground(true);

  linealoben_ = new platform::PaintBox(mitte);
  linealoben_->setObjectName("linealobenpanel");
  linealoben_->setFixedHeight(Linealdicke);
  // the left ruler's paint box "Lineallinks"; its panel "lineallinkspanel"
  // is no widget of its own: the box shows while both are visible
  lineallinks_ = new platform::PaintBox(mitte);
  lineallinks_->setObjectName("Lineallinks");
  lineallinks_->setFixedWidth(Linealdicke);
  for (platform::PaintBox* lineal : {linealoben_, lineallinks_}) {
    lineal->onPaint = [this](platform::PaintBox&) { linealausgabe(f_.lineale); };
    lineal->onResize = [this](platform::PaintBox&) { linealeabgleichen(); };
  }

  zeichenflaeche_ = new platform::PaintBox(mitte, platform::CanvasRole::DrawingArea);
  zeichenflaeche_->setObjectName("Zeichenflaeche");
  zeichenflaeche_->setBackground(platform::clWhite);
  zeichenflaeche_->setMouseTracking(true);
  zeichenflaeche_->setMinimumSize(50, 50);
  zeichenflaeche_->installEventFilter(this);
  zeichenflaeche_->onPaint = [this](platform::PaintBox&) {
    ziele.malen();
    if (!bildschirmfoto_.empty() && !bildschirmfotogeplant_) {
      bildschirmfotogeplant_ = true;
      QTimer::singleShot(1000, this, [this] { bildschirmfotoaufnehmen(); });
    }
    nachereignis();
  };
  zeichenflaeche_->onResize = [this](platform::PaintBox& box) {
    f_.zeichenflaechengroesse(box.width(), box.height());
    linealeabgleichen();
  };

  hscroll_ = new QScrollBar(Qt::Horizontal, mitte);
  hscroll_->setObjectName("hscrollbar");
  vscroll_ = new QScrollBar(Qt::Vertical, mitte);
  vscroll_->setObjectName("vscrollbar");
  for (QScrollBar* balken : {hscroll_, vscroll_}) {
    const bool waagerecht = balken == hscroll_;
    connect(balken, &QScrollBar::valueChanged, this, [this, waagerecht](int wert) {
      if (waagerecht)
        hscrollbarsetzen(f_.zoom, wert);
      else
        vscrollbarsetzen(f_.zoom, wert);
      nachereignis();
    });
    // A click beside the thumb moves by LargeChange, the thumb shows PageSize.
    connect(balken, &QAbstractSlider::actionTriggered, this, [this, balken, waagerecht](int aktion) {
      const Scrollbalken& b = waagerecht ? f_.zoom.hscrollbar : f_.zoom.vscrollbar;
      if (aktion == QAbstractSlider::SliderPageStepAdd) balken->setSliderPosition(balken->value() + b.LargeChange);
      if (aktion == QAbstractSlider::SliderPageStepSub) balken->setSliderPosition(balken->value() - b.LargeChange);
    });
  }

  raster->addWidget(eckpanel_, 0, 0);
  raster->addWidget(linealoben_, 0, 1);
  raster->addWidget(lineallinks_, 1, 0);
  raster->addWidget(zeichenflaeche_, 1, 1);
  raster->addWidget(vscroll_, 0, 2, 2, 1);
  raster->addWidget(hscroll_, 2, 0, 1, 2);
  koordinaten_ = new KoordinateneingabeForm(f_, [this] { nachereignis(); }, mitte);
  raster->addWidget(koordinaten_, 3, 0, 1, 3);
  raster->setRowStretch(1, 1);
  raster->setColumnStretch(1, 1);
  setCentralWidget(mitte);

  elemente_["Zeichenflaeche"] = zeichenflaeche_;
  elemente_["linealobenpanel"] = linealoben_;
  elemente_["Lineallinks"] = lineallinks_;
  elemente_["Eckpanel"] = eckpanel_;
  elemente_["hscrollbar"] = hscroll_;
  elemente_["vscrollbar"] = vscroll_;
  elemente_["Koordinateneingabe"] = koordinaten_;

  f_.zeichenflaecheanbinden(&zeichenflaeche_->canvas(), zeichenflaeche_->width(), zeichenflaeche_->height());
  linealeabgleichen();
}

void Hauptfenster::statuszeileaufbauen() {
  statuszeile_ = new QLabel(this);
  statuszeile_->setObjectName("statusanzeige");
  QFont schrift("Verdana");
  schrift.setPixelSize(12);
  statuszeile_->setFont(schrift);
  statuszeile_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  statusBar()->addWidget(statuszeile_, 1);

  // The panels "Aktueller Maßstab" and "Aktuelles Blatt": a click edits the
  // layer's scale or the drawing options, and the sheet.
  for (const char* name : {"Panel1", "Panel24"}) {
    auto* k = new QToolButton(this);
    k->setObjectName(name);
    k->setAutoRaise(true);
    k->setFocusPolicy(Qt::NoFocus);
    k->setToolTip(std::string(name) == "Panel1" ? QString::fromUtf8("Aktueller Maßstab")
                                                : QString::fromUtf8("Aktuelles Blatt"));
    connect(k, &QToolButton::clicked, this, [this, n = std::string(name)] { befehlausfuehren(n); });
    statusBar()->addPermanentWidget(k);
    elemente_[name] = k;
  }

  // The panel a running macro shows, with the button that stops it, and the
  // hint line macros write (SHOWHINT).
  makropanel_ = new QWidget(this);
  makropanel_->setObjectName("Makropanel");
  auto* makrozeile = new QHBoxLayout(makropanel_);
  makrozeile->setContentsMargins(0, 0, 0, 0);
  makrozeile->addWidget(new QLabel(QString::fromUtf8("Makro läuft..."), makropanel_));
  makroabbruch_ = new QPushButton(QString::fromUtf8("Makro ausführung abbrechen"), makropanel_);
  makroabbruch_->setObjectName("MakroAbbruchbutton");
  makroabbruch_->setFocusPolicy(Qt::NoFocus);
  connect(makroabbruch_, &QPushButton::clicked, this, [this] { befehlausfuehren("MakroAbbruchbutton"); });
  makrozeile->addWidget(makroabbruch_);
  makropanel_->hide();
  statusBar()->addPermanentWidget(makropanel_);
  hintpanel_ = new QLabel(this);
  hintpanel_->setObjectName("Hintpanel");
  hintpanel_->hide();
  statusBar()->addPermanentWidget(hintpanel_);
  for (const char* name : {"Makropanel", "Hintpanel"}) f_.el(name).Visible = false;
  f_.el("MakroAbbruchbutton").Enabled = true;
  elemente_["Makropanel"] = makropanel_;
  elemente_["MakroAbbruchbutton"] = makroabbruch_;
  elemente_["Hintpanel"] = hintpanel_;

  // the label beside the gauge: what a long bitmap operation is doing
  fortschrittstext_ = new QLabel(this);
  fortschrittstext_->setObjectName("Label16");
  fortschrittstext_->hide();
  statusBar()->addPermanentWidget(fortschrittstext_);
  f_.el("Label16").Visible = false;
  elemente_["Label16"] = fortschrittstext_;
  // the label on which the text renderer reports a fault ("Fehler in
  // Bereich 1", "Fehler in Bereich 3"); hidden while it has nothing to say
  fehlertext_ = new QLabel(this);
  fehlertext_->setObjectName("Label1");
  fehlertext_->hide();
  statusBar()->addPermanentWidget(fehlertext_);
  render::label1geaendert = [this] {
    fehlertext_->setText(qt(render::Label1.Caption));
    fehlertext_->setVisible(!render::Label1.Caption.empty());
  };
  // the gauge of the long bitmap operations (the vectoriser); the window
  // takes no clicks into the drawing while it shows
  bitmapfortschritt_ = new QProgressBar(this);
  bitmapfortschritt_->setObjectName("Fortschrittsanzeige");
  bitmapfortschritt_->setRange(0, 100);
  bitmapfortschritt_->setMaximumWidth(200);
  // a gauge without a figure in it: it is painted again only when its bar
  // grows visibly, not at every per cent of a repaint that runs in between
  bitmapfortschritt_->setTextVisible(false);
  bitmapfortschritt_->hide();
  statusBar()->addPermanentWidget(bitmapfortschritt_);
  f_.el("Fortschrittsanzeige").Visible = false;
  elemente_["Fortschrittsanzeige"] = bitmapfortschritt_;

  fortschritt_ = new QProgressBar(this);
  fortschritt_->setObjectName("Fortschrittsanzeige2");
  fortschritt_->setRange(0, 100);
  fortschritt_->setMaximumWidth(200);
  fortschritt_->setTextVisible(false);
  fortschritt_->hide();
  statusBar()->addPermanentWidget(fortschritt_);

  // The field that holds the keyboard focus while no control needs it. It
  // must be shown to take the focus, so it is one pixel small.
  dummy_ = new QLineEdit(this);
  dummy_->setObjectName("dummy");
  dummy_->setFixedSize(1, 1);
  dummy_->setFrame(false);
  connect(dummy_, &QLineEdit::textChanged, dummy_, [this](const QString& t) {
    if (!t.isEmpty()) dummy_->clear();
  });
  statusBar()->addPermanentWidget(dummy_);
  elemente_["dummy"] = dummy_;
  elemente_["statusanzeige"] = statuszeile_;
  elemente_["Fortschrittsanzeige2"] = fortschritt_;

  render::fortschrittgeaendert = [this] { statusabgleichen(); };
}

void Hauptfenster::zeitgebereinrichten() {
  for (auto& [name, zg] : f_.zeitgeber()) {
    auto* t = new QTimer(this);
    t->setObjectName(qt(name));
    zeitgeber_[name] = t;
    core::Zeitgeber* z = zg;
    connect(t, &QTimer::timeout, this, [this, z] {
      z->ausloesen();
      nachereignis();
    });
    auto anwenden = [t, z] {
      t->setInterval(std::max(0, z->Interval()));
      if (z->Enabled() && z->Interval() > 0)
        t->start();
      else
        t->stop();
    };
    z->geaendert = anwenden;
    anwenden();
  }
}

void Hauptfenster::ansichteinrichten() {
  Fensteransicht& a = f_.ansicht;
  a.schliessen = [this] { close(); };
  // The program ends: every other window is asked to close (its own close
  // handlers run), and the loop ends even where one of them stays open.
  a.beenden = [] {
    QMetaObject::invokeMethod(
        qApp,
        [] {
          QCoreApplication::quit();
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
  };
  a.geometrieanwenden = [this] { geometrieanwenden(); };
  a.arbeitsbereich = [this] {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s) return platform::screenMetrics().workArea;
    const QRect r = s->availableGeometry();
    return platform::ScreenRect{r.x(), r.y(), r.width(), r.height()};
  };
  a.kontextmenu = [this](const std::string& menue, int32_t x, int32_t y) { kontextmenuzeigen(menue, x, y); };
  a.zeichenflaechencursor = [this](platform::CursorId id) { zeichenflaeche_->setCursor(platform::toQCursor(id)); };
  a.fokus = [this](const std::string& name) {
    QWidget* w = name == "dummy" ? dummy_ : findChild<QWidget*>(qt(name));
    if (w) w->setFocus(Qt::OtherFocusReason);
  };
  a.fokusname = [this] {
    QWidget* w = focusWidget();
    return w ? w->objectName().toStdString() : std::string();
  };
  a.anwendungaktiv = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  a.istaktivesformular = [this] { return isActiveWindow(); };
  a.zeichenflaechenursprung = [this] {
    const QPoint p = zeichenflaeche_->mapToGlobal(QPoint(0, 0));
    return std::array<int32_t, 2>{p.x(), p.y()};
  };
  a.abgleichen = [this] { abgleichen(); };
  a.zeichenflaechezeigen = [this] { zeichenflaeche_->update(); };
  a.formularcursor = [this] { return formularcursor_; };
  a.freigeben = [this](bool frei) { setEnabled(frei); };
  // A long repaint into the back buffer shows its stages at once.
  render::zeichenpufferzeigen = [this] {
    if (!f_.Zeichenpuffer) return;
    platform::Canvas& flaeche = f_.zeichenflaeche();
    flaeche.bitBlt(0, 0, f_.ClientWidth(), f_.ClientHeight(), *f_.Zeichenpuffer, 0, 0, platform::SRCCOPY);
    zeichenflaeche_->showNow();
  };

  f_.zoom.spiegeln = [this] {
    scrollbalkenabgleichen();
    linealoben_->invalidate();
    lineallinks_->invalidate();
  };
  f_.zoom.mausposition = [this](int32_t& x, int32_t& y) {
    const QPoint p = zeichenflaeche_->mapFromGlobal(QCursor::pos());
    x = p.x();
    y = p.y();
    return true;
  };
  f_.zoom.mausversetzen = [this](int32_t x, int32_t y) { QCursor::setPos(zeichenflaeche_->mapToGlobal(QPoint(x, y))); };
  if (!f_.zoom.Figurzeichnen) f_.zoom.Figurzeichnen = [this] { f_.Figurzeichnen(); };
  if (!f_.zoom.bereichsfunktionen_aktiv) f_.zoom.bereichsfunktionen_aktiv = [this] { f_.bereichsfunktionen_aktiv(); };
  if (!f_.zoom.bereichsfunktionen_inaktiv)
    f_.zoom.bereichsfunktionen_inaktiv = [this] { f_.bereichsfunktionen_inaktiv(); };
}

// Hooks of core/dienste.h that belong to the main window, where nobody has
// installed them yet.
void Hauptfenster::dienstehakeneinrichten() {
  // Scaling and rotating about the click point Punkt1 (symbol insertion).
  core::Fensterdienste& dienste = core::fensterdienste();
  if (!dienste.objekteskalieren)
    dienste.objekteskalieren = [](double fx, double fy) {
      edit::skalierenum(fx, fy, core::weltx(global::Punkt1x),
                        core::welty(global::Punkt1y));
    };
  if (!dienste.objektedrehen)
    dienste.objektedrehen = [](double winkel) {
      edit::objektedrehen(1, core::weltx(global::Punkt1x),
                          core::welty(global::Punkt1y), winkel);
    };
  if (!edit::mehrfachkopiehilfe)
    edit::mehrfachkopiehilfe = [](int32_t thema) {
      if (core::fensterdienste().hilfezeigen) core::fensterdienste().hilfezeigen(thema);
    };
  if (!files::dateianzeige().fehlendeschraffuren)
    files::dateianzeige().fehlendeschraffuren = [this](const std::vector<std::string>& namen) {
      properties::schraffurfehlerdialog(this, namen);
    };
  ebenendiensteinstallieren(this);
  // Buttons pressed by name from below (the side panels, the function start,
  // the readers, the keys) run as a click on them would.
  knopfrouteeinrichten();
  if (!properties::infobearbeitung().mausmeldungenverwerfen) {
    properties::infobearbeitung().mausmeldungenverwerfen = [this] { mausmeldungverwerfen(); };
    mausmeldunghaken_ = true;
  }
  if (!core::hauptfensterschliessen) {
    core::hauptfensterschliessen = [this] { close(); };
    schliessenhaken_ = true;
  }
  if (!core::wartecursor) {
    core::wartecursor = [this](uint8_t an) {
      formularcursor_ = an ? platform::crHourGlass : platform::crDefault;
      if (an)
        setCursor(platform::toQCursor(platform::crHourGlass));
      else
        unsetCursor();
    };
    wartecursorhaken_ = true;
  }
  if (!core::eckpanelgeaendert) {
    core::eckpanelgeaendert = [this] { eckpanelabgleichen(); };
    eckpanelhaken_ = true;
  }
  if (!core::undoschaltergeaendert) {
    core::undoschaltergeaendert = [this] {
      f_.el("ToolButton21").Enabled = core::ToolButton21.Enabled;
      f_.el("Undo1").Enabled = core::Undo1.Enabled;
      f_.el("ToolButton22").Enabled = core::ToolButton22.Enabled;
      f_.el("Redo1").Enabled = core::Redo1.Enabled;
      // the counters show the step just made or undone, not the one before it
      f_.undozaehlerschreiben();
      abgleichen();
    };
    undohaken_ = true;
  }
}

}  // namespace kv::app
