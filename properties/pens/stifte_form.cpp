/*
 * Builds the pen dialog's window and keeps it in step with its logic object. A user action first
 * copies the edit texts into the logic (lesen), then calls the handler there, then shows the
 * resulting state (anzeigen). The logic reaches back through two callbacks, one for the colour
 * dialog and one that ends the dialog with the result stored in ergebnis_.
 */
#include "properties/pens/stifte_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formularfabrik.h"
#include "core/zahlformat.h"
#include "platform/graphics.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::properties {

namespace {

using platform::qt;

// Windows colour values hold red in the lowest byte: 33023 is 0x0080FF, so red 255, green 128,
// blue 0.
QColor farbe(int32_t windowsfarbe) {
  const platform::Color c = platform::colorToRGB(platform::Color(uint32_t(windowsfarbe)));
  return QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c));
}

}  // namespace

TStifteForm::TStifteForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt("Stiftbreiten"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* haupt = new QVBoxLayout(this);
  auto* gitter = new QGridLayout;
  for (int n = 1; n <= 24; ++n) {
    // Three blocks of eight pens, each four grid columns wide: pen 9 lands in row 0, column 4, pen
    // 24 in row 7, column 8.
    const int spalte = ((n - 1) / 8) * 4, zeile = (n - 1) % 8;
    gitter->addWidget(new QLabel(qt(std::to_string(n)), this), zeile, spalte);
    auto* e = new QLineEdit(this);
    e->setObjectName(qt("edit" + std::to_string(n)));
    e->setMaximumWidth(70);
    platform::zahlzeile(e);
    connect(e, &QLineEdit::editingFinished, this, [this, n] {
      // Disabling the focused field inside anzeigen takes its focus away and can raise this
      // signal; reading back then would overwrite logic values not yet shown.
      if (abgleich_) return;
      lesen();
      logik.EditExit(n);
      anzeigen();
    });
    edit_[size_t(n)] = e;
    gitter->addWidget(e, zeile, spalte + 1);
    gitter->addWidget(new QLabel(qt("mm"), this), zeile, spalte + 2);
    auto* s = new QPushButton(this);
    s->setObjectName(qt("Shape" + std::to_string(n)));
    s->setFixedSize(15, 15);
    s->setFlat(true);
    s->setAutoFillBackground(true);
    connect(s, &QPushButton::pressed, this, [this, n] {
      // Even a colour change reads the texts first, because anzeigen would otherwise replace a
      // width still being typed with the older one.
      lesen();
      logik.ShapeMouseDown(n);
      anzeigen();
    });
    shape_[size_t(n)] = s;
    gitter->addWidget(s, zeile, spalte + 3);
  }
  haupt->addLayout(gitter);
  normstifte_ = new QCheckBox(qt("Normstifte"), this);
  normstifte_->setToolTip(qt("Setzt die Breite von Stift 1 bis 8 auf Werte nach DIN"));
  // Uses clicked, not toggled: setChecked in anzeigen raises toggled as well and would run the
  // handler again.
  connect(normstifte_, &QCheckBox::clicked, this, [this](bool an) {
    lesen();
    logik.CheckBox1 = an;
    logik.CheckBox1Click();
    anzeigen();
  });
  haupt->addWidget(normstifte_);

  auto* reihe = new QHBoxLayout;
  ok_ = new QPushButton(qt("&OK"), this);
  auto* abbrechen = new QPushButton(qt("A&bbrechen"), this);
  auto* hilfe = new QPushButton(qt("&Hilfe"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] {
    lesen();
    // Must be set before the handler runs, because the handler calls schliessen, which ends the
    // dialog with this value.
    ergebnis_ = QDialog::Accepted;
    logik.BitBtn2Click();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] {
    ergebnis_ = QDialog::Rejected;
    logik.BitBtn3Click();
  });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik.BitBtn4Click(); });
  reihe->addStretch();
  reihe->addWidget(ok_);
  reihe->addWidget(abbrechen);
  reihe->addWidget(hilfe);
  haupt->addLayout(reihe);

  logik.farbdialog = [this](int32_t& f) {
    const QColor c = QColorDialog::getColor(farbe(f), this);
    // A cancelled colour dialog returns an invalid colour; f then stays untouched.
    if (!c.isValid()) return false;
    f = int32_t(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16);
    return true;
  };
  logik.schliessen = [this] { done(ergebnis_); };
  Stifte = &logik;
}

TStifteForm::~TStifteForm() {
  // Another dialog may have set the pointer to its own logic since; only our own entry is cleared.
  if (Stifte == &logik) Stifte = nullptr;
}

void TStifteForm::anzeigen() {
  abgleich_ = true;
  for (size_t n = 1; n <= 24; ++n) {
    // The text is set only when it differs after the same conversion lesen uses, as setText would
    // move the cursor to the end.
    if (core::zahleingabe(edit_[n]->text().toStdString()) != logik.Edit[n]) edit_[n]->setText(qt(logik.Edit[n]));
    edit_[n]->setReadOnly(!logik.EditEnabled[n]);
    edit_[n]->setEnabled(logik.EditEnabled[n]);
    QPalette p = shape_[n]->palette();
    p.setColor(QPalette::Button, farbe(logik.Shape[n]));
    p.setColor(QPalette::Window, farbe(logik.Shape[n]));
    shape_[n]->setPalette(p);
    shape_[n]->setStyleSheet(QString("background-color: %1; border: 1px solid black;").arg(farbe(logik.Shape[n]).name()));
  }
  normstifte_->setChecked(logik.CheckBox1);
  abgleich_ = false;
}

void TStifteForm::lesen() {
  for (size_t n = 1; n <= 24; ++n) logik.Edit[n] = core::zahleingabe(edit_[n]->text().toStdString());
}

bool TStifteForm::zeigen() {
  logik.FormShow();
  anzeigen();
  if (logik.OKfokus) ok_->setFocus();
  // The form can be shown repeatedly, so an earlier OK must not remain as the result.
  ergebnis_ = QDialog::Rejected;
  return exec() == QDialog::Accepted;
}

// Escape and the window's close button end up here through reject, so FormClose runs for them as
// well as for the buttons.
void TStifteForm::done(int r) {
  logik.FormClose();
  QDialog::done(r);
}

void TStifteForm::changeEvent(QEvent* e) {
  // Sent for both gaining and losing activation; isActiveWindow tells which. Opening the colour
  // dialog therefore counts as a deactivation until it closes.
  if (e->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      logik.FormActivate();
    else
      logik.FormDeactivate();
  }
  QDialog::changeEvent(e);
}

void TStifteForm::moveEvent(QMoveEvent* e) {
  logik.WMMove();
  QDialog::moveEvent(e);
}

bool TStifteForm::event(QEvent* e) {
  if (e->type() == QEvent::Enter) logik.WMNCHitTest();
  return QDialog::event(e);
}

void stifteformregistrieren() { core::formularregistrieren<TStifteForm>("stifte", Stifteform); }

void stiftedialogzeigen() {
  if (Stifteform) {
    // Set again because a form built in the meantime may have changed or cleared the pointer.
    Stifte = &Stifteform->logik;
    Stifteform->zeigen();
    return;
  }
  TStifteForm form(QApplication::activeWindow());
  form.zeigen();
  Stifte = nullptr;
}

}  // namespace kv::properties
