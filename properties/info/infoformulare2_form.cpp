/*
 * Builds four modal Qt dialogs over logic objects that keep the state themselves. Each dialog
 * function fills an Infoformular with controls, which register functions to show a logic value or
 * to read the user's input. An event runs through handler: read the controls, call the logic's
 * method, show everything again. OK reads once more before closing, and FormClose runs on the
 * logic object after the modal loop whatever the outcome. The bindings hold references into that
 * object, so it has to outlive the dialog.
 */
#include "properties/info/infoformulare2_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"
#include "properties/info/bezierinformation.h"
#include "properties/info/bitmapinformation.h"
#include "properties/info/infodialoge.h"
#include "properties/info/infodienste2.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/linestyles/linienmuster.h"
#include "properties/info/polygoninformation.h"
#include "properties/info/verlaufinformation.h"
#include "render/verlaufrenderer.h"
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;
using platform::text;

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor qfarbe(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

// A dialog over a logic object: every control is bound by a pair of
// functions (logic -> control, control -> logic); a handler runs between a
// read and a show, so that the logic always sees the user's values.
class Infoformular : public QDialog {
 public:
  explicit Infoformular(const std::string& titel) : QDialog(QApplication::activeWindow()) {
    setWindowTitle(qt(titel));
    haupt_ = new QVBoxLayout(this);
  }

  QVBoxLayout* haupt_;
  // Both lists run in the order of registration, so a function that builds on another one's result
  // has to be pushed after it.
  std::vector<std::function<void()>> zeigen_, lesen_;
  bool abgleich_ = false;

  // Setting a value can emit the same signal as a user's change (currentIndexChanged, toggled).
  // Without the flag a show would start handler again from inside itself, with the controls only
  // half updated.
  void anzeigen() {
    abgleich_ = true;
    for (auto& f : zeigen_) f();
    abgleich_ = false;
  }
  void lesen() {
    for (auto& f : lesen_) f();
  }
  // Reads all bound controls, not just the one that fired, since h may use other values too; the
  // show afterwards brings what h changed back to the widgets.
  void handler(const std::function<void()>& h) {
    if (abgleich_) return;
    lesen();
    h();
    anzeigen();
  }

  // An empty Hint leaves the tooltip as it was, so emptying the string does not clear a hint
  // already shown.
  void sichtbar(QWidget* w, const Steuerelement& s) {
    zeigen_.push_back([w, &s] {
      w->setVisible(s.Visible);
      w->setEnabled(s.Enabled);
      if (!s.Hint.empty()) w->setToolTip(qt(s.Hint));
    });
  }
  // Refills the box on each show, so the logic may change Items while the dialog is open. With
  // leer set, an empty entry gets a numbered name: the third one under "Stift" reads "Stift 3".
  // Only the pointer leer is kept, so it has to be a string that outlives the dialog, such as a
  // literal.
  QComboBox* liste(const char* beschriftung, Steuerelement& s, QFormLayout* form, std::function<void()> h = {},
                   const char* leer = "") {
    auto* c = new QComboBox(this);
    form->addRow(qt(beschriftung), c);
    zeigen_.push_back([c, &s, leer] {
      c->clear();
      for (size_t k = 0; k < s.Items.size(); ++k)
        c->addItem(s.Items[k].empty() && *leer ? qt(std::string(leer) + " " + std::to_string(k + 1)) : qt(s.Items[k]));
      // An ItemIndex past the end gets numbered filler entries so that it survives the next read:
      // with 3 entries and ItemIndex 5, "4", "5" and "6" are added and index 5 exists.
      if (s.ItemIndex >= c->count())
        for (int k = c->count(); k <= s.ItemIndex; ++k) c->addItem(QString::number(k + 1));
      c->setCurrentIndex(s.ItemIndex);
    });
    sichtbar(c, s);
    lesen_.push_back([c, &s] { s.ItemIndex = c->currentIndex(); });
    if (h) connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, h] { handler(h); });
    return c;
  }
  QCheckBox* haken(Steuerelement& s, QLayout* l, std::function<void()> h = {}) {
    auto* c = new QCheckBox(qt(s.Caption), this);
    l->addWidget(c);
    zeigen_.push_back([c, &s] { c->setChecked(s.Checked); });
    sichtbar(c, s);
    lesen_.push_back([c, &s] { s.Checked = c->isChecked(); });
    if (h) connect(c, &QCheckBox::toggled, this, [this, h] { handler(h); });
    return c;
  }
  // aenderung runs on each edit, verlassen on Return or when the focus leaves. setText does not
  // emit textEdited, so showing a value does not count as typing.
  QLineEdit* feld(const char* beschriftung, Steuerelement& s, QFormLayout* form, std::function<void()> aenderung = {},
                  std::function<void()> verlassen = {}) {
    auto* e = new QLineEdit(this);
    platform::zahlzeile(e);
    form->addRow(qt(beschriftung), e);
    // the field shows the comma, the logic keeps the user's separator
    zeigen_.push_back([e, &s] {
      // Writes only if the parsed input differs from the logic's text; a field being typed in thus
      // keeps its cursor position through a show.
      if (core::zahleingabe(text(e->text())) != s.Text) e->setText(qt(s.Text));
    });
    sichtbar(e, s);
    lesen_.push_back([e, &s] { s.Text = core::zahleingabe(text(e->text())); });
    if (aenderung) connect(e, &QLineEdit::textEdited, this, [this, aenderung] { handler(aenderung); });
    if (verlassen) connect(e, &QLineEdit::editingFinished, this, [this, verlassen] { handler(verlassen); });
    return e;
  }
  // Has no handler: the number reaches the logic with the next read, started by another control or
  // OK. The spin box limits a Position outside von..bis to the nearer end, and the limited value
  // is read back.
  QSpinBox* zahl(const char* beschriftung, Steuerelement& s, QFormLayout* form, int von, int bis, const char* einheit) {
    auto* z = new platform::Ganzzahlfeld(this);
    z->setRange(von, bis);
    z->setSuffix(qt(einheit));
    form->addRow(qt(beschriftung), z);
    zeigen_.push_back([z, &s] { z->setValue(s.Position); });
    sichtbar(z, s);
    lesen_.push_back([z, &s] { s.Position = z->value(); });
    return z;
  }
  // Has no read function: h changes farbe itself, and the show after it recolours the button.
  QPushButton* farbknopf(const char* beschriftung, Steuerelement& s, int32_t& farbe, QFormLayout* form,
                         std::function<void()> h) {
    auto* k = new QPushButton(this);
    k->setFixedWidth(60);
    form->addRow(qt(beschriftung), k);
    zeigen_.push_back([k, &farbe] { k->setStyleSheet("background-color: " + qfarbe(farbe).name()); });
    sichtbar(k, s);
    connect(k, &QPushButton::clicked, this, [this, h] { handler(h); });
    return k;
  }
  void etikett(Steuerelement& s, QLayout* l) {
    auto* e = new QLabel(this);
    l->addWidget(e);
    zeigen_.push_back([e, &s] {
      e->setText(qt(s.Caption));
      e->setVisible(s.Visible);
    });
  }
  // "Löschen", "&OK", "A&bbrechen", "&Hilfe".
  void knoepfe(std::function<void()> loeschen, std::function<int32_t()> hilfe, Steuerelement* ok = nullptr) {
    auto* reihe = new QHBoxLayout;
    auto* l = new QPushButton(qt("Löschen"), this);
    auto* o = new QPushButton(qt("&OK"), this);
    auto* a = new QPushButton(qt("A&bbrechen"), this);
    auto* h = new QPushButton(qt("&Hilfe"), this);
    o->setDefault(true);
    reihe->addWidget(l);
    reihe->addStretch();
    reihe->addWidget(o);
    reihe->addWidget(a);
    reihe->addWidget(h);
    haupt_->addLayout(reihe);
    if (ok) zeigen_.push_back([o, ok] { o->setEnabled(ok->Enabled); });
    // exec returns only after this slot has ended, so loeschen runs before the caller's FormClose.
    // The controls are not read, and the dialog function returns false.
    connect(l, &QPushButton::clicked, this, [this, loeschen] {
      reject();
      loeschen();
    });
    connect(o, &QPushButton::clicked, this, [this] {
      lesen();
      accept();
    });
    connect(a, &QPushButton::clicked, this, &QDialog::reject);
    connect(h, &QPushButton::clicked, this, [hilfe] {
      if (infobearbeitung().hilfe) infobearbeitung().hilfe(hilfe());
    });
  }
};

// The fill controls the polygon and Bézier dialogs share.
template <class D>
void eigenschaften(Infoformular& f, D& d, QFormLayout* form) {
  f.liste("Modus:", d.ComboBox1, form, [&d] { d.ComboBox1Change(); });
  f.farbknopf("Farbe:", d.Shape1, d.Farbe1, form, [&d] { d.Shape1MouseDown(); });
  auto* rand = new QHBoxLayout;
  f.haken(d.RandInfo, rand, [&d] { d.RandInfoClick(); });
  form->addRow(rand);
  f.farbknopf("Randfarbe:", d.Shape2, d.Farbe2, form, [&d] { d.Shape2MouseDown(); });
  auto* wahl = new QPushButton(&f);
  form->addRow(wahl);
  f.zeigen_.push_back([wahl, &d] { wahl->setText(qt(d.auswahlbutton.Caption)); });
  f.sichtbar(wahl, d.auswahlbutton);
  QObject::connect(wahl, &QPushButton::clicked, &f, [&f, &d] { f.handler([&d] { d.auswahlbuttonClick(); }); });
  f.liste("Stift:", d.StiftBox, form, {}, "Stift");
  // the offered styles show their pictures, as in the main window's list
  QComboBox* stile = f.liste("Linienstil:", d.LinienStilBox, form, {}, "Linienstil");
  // Has to be registered after liste, whose show function clears the box and with it the icons.
  // The code for row i comes from the main list if that reaches so far, otherwise from
  // linienstilcode.
  f.zeigen_.push_back([stile] {
    const std::vector<std::string> codes = linien_form ? linien_form->ListBox2 : std::vector<std::string>{};
    stile->setIconSize(QSize(120, 16));
    for (int i = 0; i < stile->count(); ++i) {
      const int32_t code = size_t(i) < codes.size() ? std::atoi(codes[size_t(i)].c_str()) : linienstilcode(i);
      stile->setItemIcon(i, QIcon(QPixmap::fromImage(platform::imageView(Tlinien_form::stilbild(code)).copy())));
    }
  });
  f.liste("Unterebene:", d.EbenenBox, form, {}, "Unterebene");
  f.zahl("Transparenz:", d.SpinEdit1, form, 0, 100, "%");
  f.zahl("Schraffurdrehung:", d.SpinEdit2, form, 0, 359, "° ");
  f.feld("Texturdrehung:", d.Spinedit3, form, [&d] { d.Spinedit3Change(); }, [&d] { d.Spinedit3Exit(); });
}

// The coordinate table is filled once and then only read: each handler call and OK write its text
// back to xytabelle, so the table leads while the dialog is open.
bool polygonzeigen(TPolygoninformation& d) {
  Infoformular f(d.Caption);
  auto* tabelle = new QTableWidget(int(d.xytabelle.size()), 2, &f);
  tabelle->setHorizontalHeaderLabels({"X", "Y"});
  for (int r = 0; r < tabelle->rowCount(); ++r) {
    // the coordinates show the decimal comma; read back in the system's own writing
    tabelle->setItem(r, 0, new QTableWidgetItem(platform::kommatext(qt(d.xytabelle[size_t(r)].first))));
    tabelle->setItem(r, 1, new QTableWidgetItem(platform::kommatext(qt(d.xytabelle[size_t(r)].second))));
  }
  f.haupt_->addWidget(tabelle);
  f.lesen_.push_back([tabelle, &d] {
    // Stops at the shorter of the two, so a change in the length of xytabelle cannot lead to an
    // index past its end.
    for (int r = 0; r < tabelle->rowCount() && size_t(r) < d.xytabelle.size(); ++r)
      d.xytabelle[size_t(r)] = {core::zahleingabe(text(tabelle->item(r, 0)->text())),
                                core::zahleingabe(text(tabelle->item(r, 1)->text()))};
  });
  auto* gruppe = new QGroupBox(qt(" Eigenschaften "), &f);
  auto* form = new QFormLayout(gruppe);
  eigenschaften(f, d, form);
  auto* spline = new QHBoxLayout;
  auto* r1 = new QRadioButton(qt(d.RadioButton1.Caption), &f);
  auto* r2 = new QRadioButton(qt(d.RadioButton2.Caption), &f);
  spline->addWidget(r1);
  spline->addWidget(r2);
  form->addRow(spline);
  // RadioButton1 alone drives the pair: the second button is shown and read as its opposite, so
  // after a read exactly one of them is checked in the logic.
  f.zeigen_.push_back([r1, r2, &d] {
    r1->setChecked(d.RadioButton1.Checked);
    r2->setChecked(!d.RadioButton1.Checked);
    r1->setVisible(d.RadioButton1.Visible);
    r2->setVisible(d.RadioButton2.Visible);
  });
  f.lesen_.push_back([r1, &d] {
    d.RadioButton1.Checked = r1->isChecked();
    d.RadioButton2.Checked = !r1->isChecked();
  });
  f.liste("Polygonanfang:", d.ComboBox2, form, {}, "Symbol");
  f.liste("Polygonende:", d.ComboBox3, form, {}, "Symbol");
  auto* groesse = new QSlider(Qt::Horizontal, &f);
  groesse->setRange(-2, 2);
  form->addRow(qt("Größe:"), groesse);
  f.zeigen_.push_back([groesse, &d] { groesse->setValue(d.TrackBar1.Position); });
  f.sichtbar(groesse, d.TrackBar1);
  f.lesen_.push_back([groesse, &d] { d.TrackBar1.Position = groesse->value(); });
  f.haken(d.CheckBox1, form);
  f.haupt_->addWidget(gruppe);
  auto* masse = new QHBoxLayout;
  f.etikett(d.Label1, masse);
  f.etikett(d.Label2, masse);
  f.etikett(d.Label5, masse);
  f.etikett(d.Label6, masse);
  f.haupt_->addLayout(masse);
  auto* skal = new QGroupBox(qt(d.Flaechenskalierung.Caption), &f);
  auto* sform = new QFormLayout(skal);
  f.feld("Zielgröße:", d.FSpinEdit1, sform, [&d] { d.FSpinEdit1Change(); });
  f.etikett(d.Label7, sform);
  f.liste("Skalieren:", d.RadioGroup1, sform);
  f.sichtbar(skal, d.Flaechenskalierung);
  f.haupt_->addWidget(skal);
  f.knoepfe([&d] { d.SpeedButton2Click(); }, [&d] { return d.BitBtn3Click(); }, &d.BitBtn1);
  f.anzeigen();
  const bool ok = f.exec() == QDialog::Accepted;
  d.FormClose();
  return ok;
}

// The member names do not follow the labels: dw is shown as X2, xr and yr as the first support
// point, w1 and w2 as the second. The eight coordinate fields call the logic on leaving, not while
// the user is still typing.
bool bezierzeigen(TBezierinformation& d) {
  Infoformular f(d.Caption);
  auto* punkte = new QGroupBox(qt(" Koordinaten "), &f);
  auto* pform = new QFormLayout(punkte);
  f.feld("X1 :", d.xm, pform, {}, [&d] { d.xmExit(); });
  f.feld("Y1 :", d.ym, pform, {}, [&d] { d.ymExit(); });
  f.feld("X2 :", d.dw, pform, {}, [&d] { d.DWExit(); });
  f.feld("Y2 :", d.y2, pform, {}, [&d] { d.y2Exit(); });
  f.haupt_->addWidget(punkte);
  auto* stuetz = new QGroupBox(qt(" Stützpunkte"), &f);
  auto* sform = new QFormLayout(stuetz);
  f.feld("SX1 :", d.xr, sform, {}, [&d] { d.xrExit(); });
  f.feld("SY1 :", d.yr, sform, {}, [&d] { d.yrExit(); });
  f.feld("SX2 :", d.w1, sform, {}, [&d] { d.w1Exit(); });
  f.feld("SY2 :", d.w2, sform, {}, [&d] { d.w2Exit(); });
  f.haupt_->addWidget(stuetz);
  auto* gruppe = new QGroupBox(qt(" Eigenschaften "), &f);
  auto* form = new QFormLayout(gruppe);
  eigenschaften(f, d, form);
  f.haupt_->addWidget(gruppe);
  f.knoepfe([&d] { d.SpeedButton2Click(); }, [&d] { return d.BitBtn3Click(); }, &d.BitBtn1);
  f.anzeigen();
  const bool ok = f.exec() == QDialog::Accepted;
  d.FormClose();
  return ok;
}

bool bitmapzeigen(TBitmapinformation& d) {
  Infoformular f(d.Caption);
  auto* raster = new QFormLayout;
  f.haupt_->addLayout(raster);
  // The six coordinates share x1Change while typing; only X1 and Y1 have a leave handler, picked
  // by comparing addresses. The others pass an empty function, for which feld makes no connection.
  for (auto [name, s] : {std::pair{"X1:", &d.x1}, {"Y1:", &d.y1}, {"X2:", &d.x2}, {"Y2:", &d.y2}, {"X3:", &d.x3},
                         {"Y3:", &d.y3}})
    f.feld(name, *s, raster, [&d] { d.x1Change(); }, s == &d.x1 ? std::function<void()>([&d] { d.x1Exit(); })
                                                     : s == &d.y1 ? std::function<void()>([&d] { d.y1Exit(); })
                                                                  : std::function<void()>());
  f.feld("Breite:", d.breite, raster, [&d] { d.breiteChange(); }, [&d] { d.breiteExit(); });
  f.feld("Höhe:", d.hoehe, raster, [&d] { d.hoeheChange(); }, [&d] { d.hoeheExit(); });
  f.feld("W1:", d.winkel1, raster, [&d] { d.winkel1Change(); });
  f.feld("W2:", d.winkel2, raster);
  f.haken(d.CheckBox1, raster, [&d] { d.CheckBox1Click(); });
  f.liste("Unterebene:", d.EbenenBox, raster, {}, "Unterebene");
  f.haken(d.CheckBox2, raster, [&d] { d.CheckBox2Click(); });
  f.etikett(d.Label9, f.haupt_);
  f.etikett(d.Label22, f.haupt_);
  auto* bild = new QLabel(&f);
  auto* rollen = new QScrollArea(&f);
  rollen->setWidget(bild);
  rollen->setStyleSheet("background: white");
  rollen->setMinimumHeight(120);
  f.haupt_->addWidget(rollen);
  // An empty Image1 leaves the last picture in place. The scroll area does not resize its widget
  // by default, so the label has to take the picture's size itself.
  f.zeigen_.push_back([bild, &d] {
    if (!d.Image1.empty()) bild->setPixmap(QPixmap::fromImage(platform::imageView(d.Image1)));
    bild->adjustSize();
  });
  f.knoepfe([&d] { d.SpeedButton2Click(); }, [&d] { return d.BitBtn3Click(); });
  f.anzeigen();
  const bool ok = f.exec() == QDialog::Accepted;
  d.FormClose();
  return ok;
}

// The preview: the colours from start to end across the box, in RGB or
// round the HLS colour circle in the chosen direction.
void verlaufmalen(platform::PaintBox& box, const TVerlaufinformation& d) {
  // The colours come from d, but the model and the direction come from globals, read anew at each
  // paint.
  auto& c = box.canvas();
  const int32_t w = box.width(), h = box.height();
  auto teil = [](int32_t f, int k) { return uint8_t((f >> (8 * k)) & 0xFF); };
  uint16_t h1 = 0, h2 = 0;
  uint8_t l1 = 0, s1 = 0, l2 = 0, s2 = 0;
  render::rgbzuhls(teil(d.Farbe1, 0), teil(d.Farbe1, 1), teil(d.Farbe1, 2), h1, l1, s1);
  render::rgbzuhls(teil(d.Farbe2, 0), teil(d.Farbe2, 1), teil(d.Farbe2, 2), h2, l2, s2);
  // A full turn is added or taken off where the difference points the wrong way. From hue 350 to
  // 10 it is -340: counter-clockwise keeps that, otherwise it becomes +20 and passes through 0.
  // Equal hues give 0, so no turn at all.
  double weg = double(h2) - double(h1);
  if (global::VerlaufGegenuhrzeigersinn == 1) {
    if (weg > 0) weg -= 360;
  } else if (weg < 0) {
    weg += 360;
  }
  for (int32_t x = 0; x < w; ++x) {
    // Dividing by w - 1 lets the last column reach the end colour exactly; a box one pixel wide
    // takes the start colour instead of dividing by zero.
    const double t = w > 1 ? double(x) / (w - 1) : 0;
    uint8_t r, g, b;
    if (global::VerlaufHLS == 1) {
      // fmod keeps the sign of its argument, and a negative hue would not fit uint16_t, hence the
      // 720: from 10 by -20 the end is -10, and 710 modulo 360 gives 350.
      const double ton = std::fmod(h1 + t * weg + 720.0, 360.0);
      render::hlszurgb(uint16_t(ton), uint8_t(l1 + t * (l2 - l1)), uint8_t(s1 + t * (s2 - s1)), r, g, b);
    } else {
      // The differences are computed as int, so a falling channel works too: 200 to 100 at t = 0.5
      // gives 150.
      r = uint8_t(teil(d.Farbe1, 0) + t * (teil(d.Farbe2, 0) - teil(d.Farbe1, 0)));
      g = uint8_t(teil(d.Farbe1, 1) + t * (teil(d.Farbe2, 1) - teil(d.Farbe1, 1)));
      b = uint8_t(teil(d.Farbe1, 2) + t * (teil(d.Farbe2, 2) - teil(d.Farbe1, 2)));
    }
    c.setPenColor(platform::Color(uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16));
    c.moveTo(x, 0);
    c.lineTo(x, h);
  }
  box.update();
}

bool verlaufzeigen(TVerlaufinformation& d) {
  Infoformular f(d.Caption);
  auto* vorschau = new platform::PaintBox(&f);
  vorschau->setToolTip(qt("Verlaufsvorschau"));
  vorschau->setMinimumSize(200, 40);
  vorschau->onPaint = [&d](platform::PaintBox& b) { verlaufmalen(b, d); };
  f.haupt_->addWidget(vorschau);
  // Each show repaints the preview, so a handler that changes a colour or the model needs no
  // repaint call of its own.
  f.zeigen_.push_back([vorschau] { vorschau->invalidate(); });
  auto* form = new QFormLayout;
  f.haupt_->addLayout(form);
  f.farbknopf("Startfarbe:", d.Shape1, d.Farbe1, form, [&d] { d.Shape1MouseDown(); });
  f.farbknopf("Endfarbe:", d.Shape2, d.Farbe2, form, [&d] { d.Shape2MouseDown(); });
  auto* rgb = new QRadioButton(qt("RGB"), &f);
  auto* hls = new QRadioButton(qt("HLS"), &f);
  auto* modell = new QHBoxLayout;
  modell->addWidget(rgb);
  modell->addWidget(hls);
  form->addRow(modell);
  f.zeigen_.push_back([rgb, hls, &d] {
    rgb->setChecked(d.vRGB.Checked);
    hls->setChecked(d.vHLS.Checked);
  });
  // Uses clicked, which setChecked does not emit. The pair has no read function: the logic's click
  // methods have to set vRGB and vHLS, or the next show puts the old choice back.
  QObject::connect(rgb, &QRadioButton::clicked, &f, [&f, &d] { f.handler([&d] { d.vRGBClick(); }); });
  QObject::connect(hls, &QRadioButton::clicked, &f, [&f, &d] { f.handler([&d] { d.vHLSClick(); }); });
  f.haken(d.CheckBox9, form, [&d] { d.CheckBox9Click(); });
  f.zahl("Transparenz:", d.SpinEdit2, form, 0, 100, "%");
  f.liste("Unterebene:", d.EbenenBox, form, {}, "Unterebene");
  f.knoepfe([&d] { d.SpeedButton2Click(); }, [&d] { return d.BitBtn3Click(); });
  f.anzeigen();
  // a colour change in the main window repaints this box instead of its strip
  verlaufinfovorschau() = [vorschau] {
    vorschau->invalidate();
    return true;
  };
  const bool ok = f.exec() == QDialog::Accepted;
  // The hook holds a plain pointer to vorschau, which is destroyed with f when this function
  // returns, so it has to be cleared before that.
  verlaufinfovorschau() = nullptr;
  d.FormClose();
  return ok;
}

}  // namespace

void infoformulare2installieren() {
  auto& h = infoformulare();
  h.polygon = polygonzeigen;
  h.bezier = bezierzeigen;
  h.bitmap = bitmapzeigen;
  h.verlauf = verlaufzeigen;
}

}  // namespace kv::properties
