/*
 * Builds four modal information windows on a shared frame that binds logic values to Qt controls.
 * Infofenster keeps lists of show and read functions, which each window's constructor fills while
 * it adds the rows. A handled action reads the controls into the logic, runs the logic's method
 * and shows everything again. zeigen makes the first show, runs the window and returns true for OK
 * only. The logic objects are held by reference and have to outlive the window. The windows and
 * two editors are reached through hook tables filled at the end.
 */
#include "properties/info/infoformulare_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/zahlformat.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "properties/hatches/schraffureditor_form.h"
#include "properties/hatches/texturendialog_form.h"
#include "properties/info/bogeninformation.h"
#include "properties/info/gruppeninformation.h"
#include "properties/info/infodialoge.h"
#include "properties/info/linieninformation.h"
#include "properties/info/markerpunkte.h"
#include "properties/linestyles/linien_unit.h"
#include "properties/linestyles/linienendenbild.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"

namespace kv::properties {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The entries of the main window's list `name`; `ersatz` while it has none.
std::vector<std::string> hauptfensterliste(const char* name, std::vector<std::string> ersatz) {
  // Falls back to ersatz in three cases: no main window elements, no element of that name, or one
  // without entries. The result is a copy, so later changes in the main window do not reach an
  // open dialog.
  if (const auto* el = core::hauptfensterelemente())
    if (const auto* e = el->finden(name); e && !e->Items.empty()) return e->Items;
  return ersatz;
}

std::vector<std::string> linienstilliste() {
  std::vector<std::string> ersatz;
  // The fallback names carry the row's style code, not its index; linienstilbilder draws its
  // pictures from the same code.
  for (int32_t e = 0; e < 120; ++e) ersatz.push_back("Linienstil " + std::to_string(infostilcode(e)));
  return hauptfensterliste("ComboBox13", ersatz);
}

std::vector<std::string> hilfsstilliste() { return {"1", "2", "3", "4", "5"}; }

QIcon bildsymbol(const platform::Image& bild) { return QIcon(QPixmap::fromImage(platform::imageView(bild).copy())); }

// The same pictures as the main window's lists: the line ends, and the line
// styles (guide styles as their dash patterns in the guide-line colour).
void linienendenbilder(QComboBox* c, bool anfang) {
  c->setIconSize(QSize(Linienendenbildbreite, Linienendenbildhoehe));
  for (int i = 0; i < c->count(); ++i) c->setItemIcon(i, bildsymbol(linienendenbild(i, anfang)));
}
// hilfsstile has to match the list the box was filled with: guide styles are drawn by row number,
// the others by the code infostilcode gives for the row. The box has to be filled first, as only
// existing rows get a picture.
void linienstilbilder(QComboBox* c, bool hilfsstile) {
  c->setIconSize(QSize(hilfsstile ? Hilfsstilbildbreite : 120, Linienendenbildhoehe));
  for (int i = 0; i < c->count(); ++i)
    c->setItemIcon(i, bildsymbol(hilfsstile ? hilfsstilbild(i, global::Hilfslinienfarbe)
                                            : Tlinien_form::stilbild(infostilcode(i))));
}

// A colour swatch button (Windows colour 0x00BBGGRR).
void farbezeigen(QPushButton* knopf, int32_t farbe) {
  // The lowest byte is red: 0x000080FF gives 255, 128, 0, an orange swatch.
  const int r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
  knopf->setStyleSheet(QString("background-color: rgb(%1,%2,%3)").arg(r).arg(g).arg(b));
}

// The frame every window shares: bindings between the logic's values and the
// controls, the buttons, and the round trip through a handler.
class Infofenster : public QDialog {
 public:
  Infofenster() : QDialog(QApplication::activeWindow()) {
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    felder_ = new QFormLayout;
    haupt->addLayout(felder_);
    auto* reihe = new QHBoxLayout;
    // The buttons are made without a parent; adding their row to the window's layout hands them to
    // the window, which then deletes them.
    loeschen_ = new QToolButton;
    loeschen_->setText("X");
    loeschen_->setToolTip("Löschen");
    ok_ = new QPushButton("&OK");
    ok_->setDefault(true);
    auto* abbrechen = new QPushButton("A&bbrechen");
    hilfeknopf_ = new QPushButton("&Hilfe");
    reihe->addWidget(loeschen_);
    reihe->addStretch();
    reihe->addWidget(ok_);
    reihe->addWidget(abbrechen);
    reihe->addWidget(hilfeknopf_);
    haupt->addLayout(reihe);
    connect(ok_, &QPushButton::clicked, this, [this] {
      lesen();
      accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(loeschen_, &QToolButton::clicked, this, [this] {
      // reject goes through done, so a window that overrides done still reads its controls before
      // the deletion.
      loeschenwahl_ = true;
      reject();
    });
  }

  // Runs the modal loop; "Löschen" deletes after the window has closed.
  bool zeigen(const std::function<void()>& loeschen) {
    // The first show has to come before the loop, as the bound controls are empty until then.
    // "Löschen" returns false just like a cancel.
    anzeigen();
    const bool ok = exec() == QDialog::Accepted;
    if (loeschenwahl_ && loeschen) loeschen();
    return ok;
  }

 protected:
  // wert and the flag behind sichtbar are read again at each show, so they have to be members that
  // outlive the window, not locals of the caller. With zahl false the text passes through
  // unchanged.
  void text(const char* beschriftung, std::string& wert, const std::function<void()>& aenderung = {},
            const std::function<void()>& verlassen = {}, bool nurlesen = false, bool* sichtbar = nullptr,
            bool zahl = true) {
    auto* feld = new QLineEdit;
    feld->setReadOnly(nurlesen);
    if (zahl) platform::zahlzeile(feld);
    felder_->addRow(beschriftung, feld);
    // a number shows the comma, the logic keeps the user's separator
    const auto gelesen = [feld, zahl] {
      const std::string t = feld->text().toStdString();
      return zahl ? core::zahleingabe(t) : t;
    };
    anzeigen_.push_back([feld, &wert, sichtbar, gelesen, this] {
      // Rewriting an equal value would move the cursor while the user types, so the field is set
      // only on a difference.
      if (gelesen() != wert) feld->setText(q(wert));
      if (sichtbar) felder_->setRowVisible(feld, *sichtbar);
    });
    lesen_.push_back([&wert, gelesen] { wert = gelesen(); });
    if (aenderung) connect(feld, &QLineEdit::textEdited, this, [this, aenderung] { handler(aenderung); });
    if (verlassen) connect(feld, &QLineEdit::editingFinished, this, [this, verlassen] { handler(verlassen); });
  }
  // The entries are copied into the box once; only the choice, the visibility and the enabled
  // state follow the logic later. A null sichtbar or aktiv leaves that state alone.
  QComboBox* liste(const char* beschriftung, const std::vector<std::string>& eintraege, int32_t& wert,
                   const std::function<void()>& aenderung = {}, bool* sichtbar = nullptr, bool* aktiv = nullptr) {
    auto* box = new QComboBox;
    for (const auto& e : eintraege) box->addItem(q(e));
    felder_->addRow(beschriftung, box);
    anzeigen_.push_back([box, &wert, sichtbar, aktiv, this] {
      // An index at or past the end clears the choice: 7 with five entries selects nothing.
      box->setCurrentIndex(wert < box->count() ? wert : -1);
      if (sichtbar) felder_->setRowVisible(box, *sichtbar);
      if (aktiv) box->setEnabled(*aktiv);
    });
    lesen_.push_back([box, &wert] { wert = box->currentIndex(); });
    if (aenderung)
      connect(box, &QComboBox::activated, this, [this, aenderung] { handler(aenderung); });
    return box;
  }
  void schalter(const char* beschriftung, bool& wert, const std::function<void()>& klick = {},
                bool* sichtbar = nullptr, bool* aktiv = nullptr) {
    auto* box = new QCheckBox(beschriftung);
    felder_->addRow(box);
    anzeigen_.push_back([box, &wert, sichtbar, aktiv, this] {
      box->setChecked(wert);
      if (sichtbar) felder_->setRowVisible(box, *sichtbar);
      if (aktiv) box->setEnabled(*aktiv);
    });
    lesen_.push_back([box, &wert] { wert = box->isChecked(); });
    if (klick) connect(box, &QCheckBox::clicked, this, [this, klick] { handler(klick); });
  }
  // Has no read function: klick changes wert itself and the show after it recolours the button. If
  // klick leaves wert alone, the old colour stays.
  void farbfeld(const char* beschriftung, int32_t& wert, const std::function<void()>& klick,
                bool* sichtbar = nullptr) {
    auto* knopf = new QPushButton;
    knopf->setFixedSize(48, 20);
    felder_->addRow(beschriftung, knopf);
    anzeigen_.push_back([knopf, &wert, sichtbar, this] {
      farbezeigen(knopf, wert);
      if (sichtbar) felder_->setRowVisible(knopf, *sichtbar);
    });
    connect(knopf, &QPushButton::clicked, this, [this, klick] { handler(klick); });
  }
  void beschriftung(std::string& wert, bool* sichtbar) {
    auto* label = new QLabel;
    felder_->addRow(label);
    anzeigen_.push_back([label, &wert, sichtbar, this] {
      label->setText(q(wert));
      if (sichtbar) felder_->setRowVisible(label, *sichtbar);
    });
  }
  void knopf(const char* text, const std::function<void()>& klick) {
    auto* k = new QPushButton(text);
    felder_->addRow(k);
    connect(k, &QPushButton::clicked, this, [this, klick] { handler(klick); });
  }
  // thema is asked at each click, so the topic may depend on the logic's current state. Call this
  // once per window, as a second call would add a second connection and one click would then ask
  // for help twice.
  void hilfe(std::function<int32_t()> thema) {
    connect(hilfeknopf_, &QPushButton::clicked, this,
            [thema] { core::dienstaufrufen(infobearbeitung().hilfe, thema()); });
  }
  void nachanzeigen(std::function<void()> f) { anzeigen_.push_back(std::move(f)); }

  // Needs no guard against the show starting it again: setText, setCurrentIndex and setChecked do
  // not emit textEdited, activated or clicked. A new control should use such a signal as well, or
  // block its signals during the show as the size slider does.
  void handler(const std::function<void()>& h) {
    lesen();
    h();
    anzeigen();
  }
  void lesen() {
    for (auto& l : lesen_) l();
  }
  void anzeigen() {
    for (auto& a : anzeigen_) a();
  }

  QFormLayout* felder_;
  QPushButton* ok_;
  QPushButton* hilfeknopf_;
  QToolButton* loeschen_;
  bool loeschenwahl_ = false;
  // Run in the order of registration. The functions hold plain pointers to controls and references
  // to logic values, so neither may go away while the window is open.
  std::vector<std::function<void()>> anzeigen_, lesen_;
};

bool linieformular(TLinieninformation& f) {
  struct Fenster : Infofenster {
    explicit Fenster(TLinieninformation& f) {
      setWindowTitle(q(f.Caption));
      text("X1:", f.x1, [&f] { f.x1Change(); });
      text("Y1:", f.y1, [&f] { f.y1Change(); });
      text("Z1:", f.z1, [&f] { f.y1Change(); }, {}, true, &f.z1sichtbar);
      text("X2:", f.x2, [&f] { f.x2Change(); });
      text("Y2:", f.y2, [&f] { f.y2Change(); });
      text("Z2:", f.z2, [&f] { f.y2Change(); }, {}, true, &f.z2sichtbar);
      knopf("Koordinaten tauschen", [&f] { f.SpeedButton1Click(); });
      text("Länge:", f.laenge, [&f] { f.laengeChange(); }, [&f] { f.LaengeExit(); });
      text("Winkel:", f.winkel, {}, [&f] { f.WinkelExit(); });
      farbfeld("Farbe:", f.farbe, [&f] {
        // Works on a copy: f.farbe changes only if a chooser is installed and returns true, so a
        // cancelled choice leaves the colour alone.
        int32_t farbe = f.farbe;
        const auto& wahl = infobearbeitung().farbwahl;
        if (wahl && wahl(farbe)) f.farbe = farbe;
      });
      liste("Stift:", f.stifte, f.stift, {}, &f.stiftsichtbar);
      text("Dicke:", f.dicke, {}, [&f] { f.Edit1Exit(); }, false, &f.dickesichtbar);
      schalter("Hilfsgerade", f.hilfsgerade, {}, &f.hilfsknoepfesichtbar);
      // The entries and the pictures both depend on hilfslinie() and have to agree, or guide
      // styles would get the pictures of normal ones. The kind is settled here, once for the whole
      // life of the window.
      linienstilbilder(liste("Linienstil:", f.hilfslinie() ? hilfsstilliste() : linienstilliste(), f.linienstil),
                       f.hilfslinie());
      std::vector<std::string> enden;
      for (int i = 0; i < 32; ++i) enden.push_back(std::to_string(i));
      linienendenbilder(liste("Linienenden:", hauptfensterliste("ComboBox27", enden), f.linienanfang, {},
                              &f.linienendensichtbar), true);
      linienendenbilder(liste("", hauptfensterliste("ComboBox28", enden), f.linienende, {}, &f.linienendensichtbar),
                        false);
      static std::vector<std::string> stufen{"-2", "-1", "0", "+1", "+2"};
      // List rows start at 0 but size steps at -2, hence the shift: step -1 becomes row 1, which
      // reads "-1". While the window is open the choice stays in stufe_; f.groessenstufe is
      // written only in done.
      stufe_ = f.groessenstufe + 2;
      liste("Größe der Linienenden", stufen, stufe_, {}, &f.linienendensichtbar);
      liste("Unterebene:", f.unterebenen, f.unterebene, {}, nullptr, &f.unterebenenwahl);
      liste("Drehen / Skalieren / Verschieben", f.bereiche, f.bereich);
      hilfe([&f] { return f.hilfethema(); });
      logik_ = &f;
    }
    // OK, cancel and delete all pass through here, so the controls are read in each case, and the
    // size is shifted back: row 4 becomes +2. After a cancel the logic object therefore holds the
    // last inputs too, and only the return value tells it from OK.
    void done(int r) override {
      lesen();
      logik_->groessenstufe = stufe_ - 2;
      QDialog::done(r);
    }
    TLinieninformation* logik_ = nullptr;
    int32_t stufe_ = 2;
  } fenster(f);
  return fenster.zeigen([&f] { f.SpeedButton2Click(); });
}

bool bogenformular(TBogeninformation& f) {
  struct Fenster : Infofenster {
    explicit Fenster(TBogeninformation& f) {
      setWindowTitle(q(f.Caption));
      text("XM:", f.xm);
      text("YM:", f.ym);
      text("XR:", f.xr, {}, [&f] { f.xrExit(); });
      text("YR:", f.yr, {}, [&f] { f.yrExit(); });
      schalter("Proportionen erhalten", f.proportionen);
      text("Startwinkel:", f.w1, {}, [&f] { f.w1Exit(); });
      text("Endwinkel:", f.w2, {}, [&f] { f.w2Exit(); });
      text("Drehwinkel:", f.dw, {}, [&f] { f.DWExit(); });
      beschriftung(f.flaeche, &f.flaechesichtbar);
      beschriftung(f.umfang, &f.umfangsichtbar);
      beschriftung(f.bogenlaenge, &f.bogenlaengesichtbar);
      liste("Modus:", f.modi, f.modus, [&f] { f.ComboBox1Change(); }, &f.modussichtbar);
      knopf("Schraffur... / Textur...", [&f] { f.auswahlbuttonClick(); });
      farbfeld("Farbe", f.farbe, [&f] { f.Shape1MouseDown(); }, &f.farbesichtbar);
      schalter("Mit Rand ", f.rand, [&f] { f.RandInfoClick(); }, &f.randsichtbar);
      farbfeld("Randfarbe", f.randfarbe, [&f] { f.Shape2MouseDown(); }, &f.randfarbesichtbar);
      liste("Stift:", f.stifte, f.stift, {}, &f.stiftsichtbar);
      // The caption text decides between guide styles and normal ones, for the entries and again
      // for the pictures. Whoever changes "Hilfsbogeninformation" in the logic has to change both
      // comparisons.
      linienstilbilder(liste("Linienstil:", f.Caption == "Hilfsbogeninformation" ? hilfsstilliste() : linienstilliste(),
                             f.linienstil, {}, &f.linienstilsichtbar),
                       f.Caption == "Hilfsbogeninformation");
      // text binds strings only, so the number is edited through this copy.
      transparenz_ = std::to_string(f.transparenz);
      text("Transparenz: %", transparenz_, {}, [&f, this] {
        // On leaving the field the input is limited and written back for the show that follows:
        // "130" becomes 100. atoi gives 0 for text that does not start with a number, so an empty
        // field means 0.
        f.transparenz = std::clamp(std::atoi(transparenz_.c_str()), 0, 100);
        transparenz_ = std::to_string(f.transparenz);
      }, false, &f.transparenzsichtbar);
      text("Schraffurdrehung:", f.schraffurdrehung, {}, {}, false, &f.schraffurdrehungsichtbar);
      text("Textturdrehung:", f.texturdrehung, [&f] { f.Spinedit3Change(); }, [&f] { f.Spinedit3Exit(); }, false,
           &f.texturdrehungsichtbar);
      liste("Unterebene", f.unterebenen, f.unterebene, {}, nullptr, &f.unterebenenwahl);
      nachanzeigen([this, &f] { ok_->setEnabled(f.okaktiv); });
      hilfe([&f] { return f.hilfethema(); });
      logik_ = &f;
    }
    void done(int r) override {
      lesen();
      // Limits once more, because f.transparenz lags behind the input until the field's leave
      // handler has run.
      logik_->transparenz = std::clamp(std::atoi(transparenz_.c_str()), 0, 100);
      QDialog::done(r);
    }
    TBogeninformation* logik_ = nullptr;
    std::string transparenz_;
  } fenster(f);
  return fenster.zeigen([&f] { f.SpeedButton2Click(); });
}

// The glyph of a marker shape (0..8, symbols 21..29) or a support (0..5,
// symbols 30..35), drawn as the buttons of the marker dialog show it.
QIcon markerglyph(bool lager, int art) {
  QIcon symbol;
  // Draws the glyph at 24 and at 48 pixels so that it stays sharp on displays of double density.
  // The pixel ratio is set before the painter starts, so both passes use the same 24 by 24
  // coordinates.
  for (qreal dpr : {1.0, 2.0}) {
    QPixmap bild(int(24 * dpr), int(24 * dpr));
    bild.setDevicePixelRatio(dpr);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPen stift(QColor(0x1f, 0x2a, 0x36), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(stift);
    p.setBrush(Qt::NoBrush);
    const QPointF m(12, 12);
    if (!lager) {
      // The order has to match the tooltips in markerformular, where the same index picks the
      // text. Shape 8, the star, is drawn by the default branch.
      switch (art) {
        case 0: p.drawLine(6, 6, 18, 18), p.drawLine(18, 6, 6, 18); break;
        case 1: p.drawLine(12, 5, 12, 19), p.drawLine(5, 12, 19, 12); break;
        case 2: p.drawEllipse(m, 6, 6); break;
        case 3: p.drawRect(QRectF(6, 6, 12, 12)); break;
        case 4: p.drawPolygon(QPolygonF({{12, 4}, {20, 12}, {12, 20}, {4, 12}})); break;
        case 5: p.drawPolygon(QPolygonF({{12, 4}, {20, 18}, {4, 18}})); break;
        case 6: p.drawEllipse(m, 7, 7), p.drawLine(7, 7, 17, 17), p.drawLine(17, 7, 7, 17); break;
        case 7: p.setBrush(stift.color()), p.drawEllipse(m, 4, 4); break;
        default: p.drawLine(12, 4, 12, 20), p.drawLine(5, 8, 19, 16), p.drawLine(5, 16, 19, 8); break;
      }
    } else {
      // the support's triangle (or clamp) under a point of the beam, with its ground
      const QPolygonF dreieck({{12, 7}, {18, 16}, {6, 16}});
      switch (art) {
        case 0: p.drawPolygon(dreieck), p.drawEllipse(QPointF(12, 7), 1.6, 1.6), p.drawLine(4, 19, 20, 19); break;
        case 1:
          p.drawPolygon(dreieck), p.drawEllipse(QPointF(12, 7), 1.6, 1.6), p.drawLine(5, 18, 19, 18),
              p.drawLine(4, 21, 20, 21);
          break;
        case 2:
          p.drawLine(5, 12, 14, 12), p.drawPolygon(QPolygonF({{14, 12}, {19, 6}, {19, 18}})),
              p.drawLine(21, 4, 21, 20);
          break;
        case 3:
          p.drawLine(4, 12, 20, 12);
          // Ground hatching: four strokes starting at x = 5, 9, 13 and 17, each ending 3 to the
          // left and 5 below.
          for (int x = 5; x <= 19; x += 4) p.drawLine(x, 12, x - 3, 17);
          p.drawLine(12, 4, 12, 12);
          break;
        case 4:
          p.drawLine(4, 12, 20, 12), p.drawLine(12, 4, 12, 12), p.drawLine(5, 15, 19, 15);
          for (int x = 6; x <= 18; x += 4) p.drawLine(x, 15, x - 3, 20);
          break;
        default:
          p.drawRect(QRectF(5, 5, 14, 14)), p.drawLine(5, 12, 19, 12), p.drawLine(12, 5, 12, 19);
          // The pen changes after the plan is drawn, so only the corner point is red.
          p.setPen(QPen(QColor(0xd2, 0x45, 0x2b), 2)), p.drawPoint(QPointF(5, 19));
          break;
      }
    }
    // The painter holds the pixmap until end(), so it has to finish before the icon takes the
    // picture.
    p.end();
    symbol.addPixmap(bild);
  }
  return symbol;
}

bool markerformular(TMarkerpunkte& m) {
  struct Fenster : Infofenster {
    explicit Fenster(TMarkerpunkte& m) {
      setWindowTitle(q(m.Caption));
      liste("Stift:", m.stifte, m.stift, {}, &m.stiftsichtbar);
      liste("Unterebene:", m.unterebenen, m.unterebene, {}, &m.koordinatensichtbar, &m.unterebenenwahl);
      farbfeld("Farbe:", m.farbe, [&m] { m.Shape1MouseDown(); });
      groesse(m);
      // One text per button, in the order of markerglyph. knopfreihe indexes these arrays up to
      // the sizes of m.marker and m.lager, which therefore may not exceed 9 and 6.
      static const char* formen[9] = {"Kreuz", "Plus", "Kreis", "Quadrat", "Raute", "Dreieck",
                                      "Kreis mit Kreuz", "Punkt", "Stern"};
      static const char* lager[6] = {"Lager, in X- und Z-Richtung fest, drehbar ",
                                     "Lager, in Z-Richtung fest, drehbar",
                                     "Lager, in X-Richtung fest, drehbar",
                                     "Lager in X- und Z-richung fest, eingespannt",
                                     "Lager, in Z-Richtung fest, eingespannt",
                                     "Koordinaten für Gebäudegrundriss eingeben"};
      // The object names count from SpeedButton1 for shapes and from SpeedButton30 for supports.
      // Each row limits only itself to one choice; a click in one does not release a button in the
      // other.
      knopfreihe("Form:", false, 1, formen, m.marker.data(), int(m.marker.size()), &m.markerknoepfesichtbar);
      knopfreihe("Lager:", true, 30, lager, m.lager.data(), int(m.lager.size()), &m.lagerknoepfesichtbar);
      text("X1:", m.x1, {}, {}, false, &m.koordinatensichtbar);
      text("Y1:", m.y1, {}, {}, false, &m.koordinatensichtbar);
      text("Z1:", m.z1, {}, {}, true, &m.z1sichtbar);
      hilfe([&m] { return m.hilfethema(); });
      logik_ = &m;
    }
    // "Größe:": a slider -2..2; untouched in batch mode it shows no handle
    // (no size chosen), and the first touch chooses the size.
    void groesse(TMarkerpunkte& m) {
      auto* regler = new QSlider(Qt::Horizontal);
      regler->setObjectName("TrackBar1");
      regler->setRange(-2, 2);
      regler->setPageStep(1);
      regler->setTickPosition(QSlider::TicksBelow);
      regler->setToolTip("Größe der Markerpunkte");
      regler->setFixedWidth(120);
      felder_->addRow("Größe:", regler);
      // Does nothing once a size is chosen; before that it tells the logic and gives the handle
      // its normal look back.
      auto waehlen = [this, regler, &m] {
        if (m.groessesichtbar) return;
        m.TrackBar1Enter();
        regler->setStyleSheet({});
      };
      // Both signals are needed: a press without movement changes no value, and the arrow keys
      // change the value without a press.
      connect(regler, &QSlider::sliderPressed, this, waehlen);
      connect(regler, &QSlider::valueChanged, this, [this, waehlen, regler, &m](int wert) {
        waehlen();
        m.groesse = wert;
      });
      anzeigen_.push_back([regler, &m] {
        // setValue would emit valueChanged and count as the user's first touch, so merely showing
        // the window could choose a size. A groesse outside -2..2 is limited for the display only.
        QSignalBlocker sperre(regler);
        regler->setValue(std::clamp(m.groesse, -2, 2));
        regler->setStyleSheet(m.groessesichtbar ? QString() : QString("QSlider::handle { background: transparent; border: none; }"));
      });
    }
    // A row of grouped buttons: at most one is down, a click on the one
    // down releases it.
    void knopfreihe(const char* beschriftung, bool lagerreihe, int erste, const char* const* hinweise, bool* werte,
                    int anzahl, bool* sichtbar) {
      // werte points to the logic's own flags, one per button, and a click changes them at once.
      // That is why the row has no read function and does not go through handler.
      auto* reihe = new QWidget;
      auto* layout = new QHBoxLayout(reihe);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(2);
      std::vector<QToolButton*> knoepfe;
      for (int i = 0; i < anzahl; ++i) {
        auto* k = new QToolButton;
        k->setObjectName(QString("SpeedButton%1").arg(erste + i));
        k->setCheckable(true);
        k->setAutoRaise(true);
        k->setIcon(markerglyph(lagerreihe, i));
        k->setIconSize(QSize(24, 24));
        k->setToolTip(QString::fromUtf8(hinweise[i]));
        layout->addWidget(k);
        knoepfe.push_back(k);
      }
      layout->addStretch();
      felder_->addRow(beschriftung, reihe);
      for (int i = 0; i < anzahl; ++i)
        connect(knoepfe[size_t(i)], &QToolButton::clicked, this, [knoepfe, werte, anzahl, i](bool an) {
          // an is the state after the click. With button 2 down, a click on 4 sets only werte[4]
          // and lifts 2; a second click on 4 arrives with an false and clears the whole row, which
          // an exclusive button group would not allow.
          for (int j = 0; j < anzahl; ++j) {
            werte[j] = an && j == i;
            knoepfe[size_t(j)]->setChecked(werte[j]);
          }
        });
      anzeigen_.push_back([this, reihe, knoepfe, werte, anzahl, sichtbar] {
        for (int j = 0; j < anzahl; ++j) knoepfe[size_t(j)]->setChecked(werte[j]);
        felder_->setRowVisible(reihe, *sichtbar);
      });
    }
    TMarkerpunkte* logik_ = nullptr;
  } fenster(m);
  return fenster.zeigen([&m] { m.SpeedButton10Click(); });
}

bool gruppenformular(TGruppeninformation& g) {
  struct Fenster : Infofenster {
    explicit Fenster(TGruppeninformation& g) {
      setWindowTitle(q(g.Caption));
      text("X:", g.x1, [&g] { g.x1Change(); }, [&g] { g.x1Exit(); });
      text("Y:", g.y1, [&g] { g.y1Change(); }, [&g] { g.y1Exit(); });
      // The enter method runs before the change method at each edit, not when the field gains the
      // focus.
      text("Breite:", g.breite, [&g] { g.breiteEnter(), g.breiteChange(); }, [&g] { g.breiteExit(); });
      text("Höhe:", g.hoehe, [&g] { g.hoeheEnter(), g.hoeheChange(); }, [&g] { g.hoeheExit(); });
      schalter("Originalproportionen erhalten", g.proportionen, {}, nullptr, &g.proportionenaktiv);
      // zahl is false because the name is plain text, not a number. Whether it can be edited is
      // settled at opening from nameaktiv.
      text("Name:", g.name, [&g] { g.NameChange(); }, [&g] { g.NameExit(); }, !g.nameaktiv, nullptr, false);
      beschriftung(g.flaeche, &flaechesichtbar_);
      // May be set after its address was handed over, as the flag is first read at the show. It is
      // not updated later: an area text that is empty at opening keeps the row hidden.
      flaechesichtbar_ = !g.flaeche.empty();
      if (g.zusatzsichtbar) knopf("Zusatzinformationen anzeigen", [&g] { g.Button1Click(); });
      hilfe([&g] { return g.hilfethema(); });
    }
    bool flaechesichtbar_ = false;
  } fenster(g);
  return fenster.zeigen([&g] { g.SpeedButton2Click(); });
}

}  // namespace

void infoformulareinstallieren() {
  auto& f = infoformulare();
  f.linie = linieformular;
  f.bogen = bogenformular;
  f.marker = markerformular;
  f.gruppe = gruppenformular;
  // The arc dialog's "Schraffur..." and "Textur..." open the shared editors.
  auto& b = infobearbeitung();
  // The active window is looked up at each call, so the editor is handed the window active at that
  // moment, not the one at installation.
  b.schraffureditor = [] { schraffureditorzeigen(QApplication::activeWindow()); };
  b.texturdialog = [] { texturendialogzeigen(QApplication::activeWindow()); };
}

}  // namespace kv::properties
