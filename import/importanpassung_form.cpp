#include "import/importanpassung_form.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::import {

namespace {

using platform::qt;

// A line edit that tells when the focus leaves it.
class Verlassensfeld : public QLineEdit {
 public:
  explicit Verlassensfeld(QWidget* parent) : QLineEdit(parent) { platform::zahlzeile(this); }
  std::function<void()> verlassen;

 protected:
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    if (verlassen) verlassen();
  }
};

QLineEdit* nurlesen(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  platform::zahlzeile(e);
  return e;
}

}  // namespace

TimportformatForm::TimportformatForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt(logik.Caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  haupt->addLayout(links);

  auto* skalierung = new QGroupBox("Skalierungsfaktor", this);
  auto* sl = new QGridLayout(skalierung);
  for (size_t i = 0; i < knoepfe_.size(); ++i) {
    knoepfe_[i] = new QRadioButton(qt(logik.RadioButton[i].Caption), skalierung);
    sl->addWidget(knoepfe_[i], int(i % 4), int(i / 4));
    connect(knoepfe_[i], &QRadioButton::clicked, this, [this, i] {
      if (abgleich_) return;
      logik.RadioButtonClick(int32_t(i));
      anzeigen();
    });
  }
  auto* faktor = new Verlassensfeld(skalierung);
  faktor_ = faktor;
  sl->addWidget(faktor_, 4, 0, 1, 2);
  links->addWidget(skalierung);

  auto* daten = new QGroupBox("Importdaten", this);
  auto* dl = new QGridLayout(daten);
  dl->addWidget(new QLabel("Maßstab:", daten), 0, 0);
  dl->addWidget(new QLabel("1:", daten), 0, 1);
  auto* planmass = new Verlassensfeld(daten);
  planmass_ = planmass;
  dl->addWidget(planmass_, 0, 2);
  dl->addWidget(new QLabel("Größe in der Realität", daten), 1, 0, 1, 4);
  // a labelled read-only field in row `zeile`
  auto anzeigezeile = [&](const char* text, int zeile) {
    dl->addWidget(new QLabel(text, daten), zeile, 0);
    auto* feld = nurlesen(daten);
    dl->addWidget(feld, zeile, 2);
    return feld;
  };
  realbreite_ = anzeigezeile("Breite :", 2);
  realhoehe_ = anzeigezeile("Höhe :", 3);
  dl->addWidget(new QLabel("Größe auf dem Blatt", daten), 4, 0, 1, 4);
  blattbreite_ = anzeigezeile("Breite :", 5);
  blatthoehe_ = anzeigezeile("Höhe :", 6);
  const int zeilen[4] = {2, 3, 5, 6};
  for (size_t i = 0; i < einheiten_.size(); ++i) {
    einheiten_[i] = new QLabel(daten);
    dl->addWidget(einheiten_[i], zeilen[i], 3);
  }
  links->addWidget(daten);

  auto* knoepfe = new QHBoxLayout;
  ok_ = new QPushButton(qt(logik.BitBtn1.Caption), this);
  auto* abbruch = new QPushButton(qt(logik.Cancel_Btn.Caption), this);
  auto* hilfe = new QPushButton(qt(logik.BitBtn3.Caption), this);
  ok_->setDefault(true);
  knoepfe->addWidget(ok_);
  knoepfe->addWidget(abbruch);
  knoepfe->addWidget(hilfe);
  links->addLayout(knoepfe);

  auto* vorschau = new QGroupBox(" Vorschau ", this);
  auto* vl = new QVBoxLayout(vorschau);
  vorschau_ = new platform::PaintBox(vorschau);
  vorschau_->setFixedSize(Vorschaubreite, Vorschauhoehe);
  vorschau_->onPaint = [this](platform::PaintBox& box) {
    logik.vorschauPaint(box.canvas(), box.width(), box.height());
  };
  vl->addWidget(vorschau_);
  haupt->addWidget(vorschau);

  connect(faktor_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (abgleich_) return;
    logik.edit2.Text = core::zahleingabe(t.toStdString());
    logik.edit2Change();
  });
  faktor->verlassen = [this] {
    if (abgleich_ || faktor_->isReadOnly()) return;
    logik.edit2Exit();
    anzeigen();
  };
  connect(planmass_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (abgleich_) return;
    logik.Planmass.Text = core::zahleingabe(t.toStdString());
    logik.planmassChange();
  });
  planmass->verlassen = [this] {
    if (abgleich_) return;
    logik.Planmass.Text = core::zahleingabe(planmass_->text().toStdString());
  };
  logik.OnAenderung = [this] {
    if (abgleich_) return;
    anzeigen();
  };
  connect(ok_, &QPushButton::clicked, this, [this] {
    logik.edit2.Text = core::zahleingabe(faktor_->text().toStdString());
    logik.Planmass.Text = core::zahleingabe(planmass_->text().toStdString());
    logik.BitBtn1Click();
    accept();
  });
  connect(abbruch, &QPushButton::clicked, this, [this] {
    logik.Cancel_BtnClick();
    reject();
  });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik.BitBtn3Click(); });
}

TimportformatForm::~TimportformatForm() = default;

void TimportformatForm::anzeigen() {
  abgleich_ = true;
  for (size_t i = 0; i < knoepfe_.size(); ++i) knoepfe_[i]->setChecked(logik.RadioButton[i].Checked);
  if (core::zahleingabe(faktor_->text().toStdString()) != logik.edit2.Text) faktor_->setText(qt(logik.edit2.Text));
  faktor_->setReadOnly(logik.edit2.ReadOnly);
  faktor_->setStyleSheet(logik.edit2.ReadOnly ? "background: palette(button);" : "background: palette(base);");
  if (core::zahleingabe(planmass_->text().toStdString()) != logik.Planmass.Text) planmass_->setText(qt(logik.Planmass.Text));
  realbreite_->setText(qt(logik.RealWidth.Text));
  realhoehe_->setText(qt(logik.RealHeight.Text));
  blattbreite_->setText(qt(logik.Edit3.Text));
  blatthoehe_->setText(qt(logik.Edit4.Text));
  const core::Steuerelement* namen[4] = {&logik.breite_einheit, &logik.hoehe_einheit, &logik.ausbreite_einheit,
                                        &logik.aushoehe_einheit};
  for (size_t i = 0; i < einheiten_.size(); ++i) einheiten_[i]->setText(qt(namen[i]->Caption));
  vorschau_->invalidate();
  abgleich_ = false;
}

bool TimportformatForm::zeigen() {
  logik.FormShow();
  anzeigen();
  ok_->setFocus();
  if (exec() != QDialog::Accepted && !logik.Geschlossen) logik.Cancel_BtnClick();  // closed by Esc
  return logik.OK;
}

}  // namespace kv::import
