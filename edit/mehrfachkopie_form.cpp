#include "edit/mehrfachkopie_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "edit/mehrfachkopie.h"
#include "platform/zahlfeld.h"

namespace kv::edit {

namespace {

QString q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

QSpinBox* anzahlfeld(QWidget* eltern, int von, int bis, int wert) {
  auto* f = new platform::Ganzzahlfeld(eltern);
  f->setRange(von, bis);
  f->setValue(wert);
  return f;
}

QDoubleSpinBox* zahlfeld(QWidget* eltern, double von, double bis, double wert, double schritt) {
  auto* f = new platform::Zahlfeld(eltern);
  f->setDecimals(4);
  f->setSingleStep(schritt);
  if (von < bis) f->setRange(von, bis);
  else f->setRange(-1e12, 1e12);
  f->setValue(wert);
  return f;
}

// "&OK", "A&bbrechen", "&Hilfe" below the fields.
template <class Ok, class Abbrechen, class Hilfe>
void knoepfe(QDialog& d, QVBoxLayout* aussen, Ok ok, Abbrechen abbrechen, Hilfe hilfe) {
  auto* reihe = new QHBoxLayout;
  auto* okknopf = new QPushButton(QString::fromUtf8("&OK"), &d);
  auto* abbrechenknopf = new QPushButton(QString::fromUtf8("A&bbrechen"), &d);
  auto* hilfeknopf = new QPushButton(QString::fromUtf8("&Hilfe"), &d);
  okknopf->setDefault(true);
  reihe->addStretch();
  reihe->addWidget(okknopf);
  reihe->addWidget(abbrechenknopf);
  reihe->addWidget(hilfeknopf);
  aussen->addLayout(reihe);
  QObject::connect(okknopf, &QPushButton::clicked, &d, [&d, ok] {
    ok();
    d.accept();
  });
  QObject::connect(abbrechenknopf, &QPushButton::clicked, &d, [&d, abbrechen] {
    abbrechen();
    d.reject();
  });
  QObject::connect(hilfeknopf, &QPushButton::clicked, &d, hilfe);
}

}  // namespace

bool lineardialogzeigen(QWidget* eltern) {
  TLineardialog& l = Lineardialog;
  l.FormShow();
  QDialog d(eltern);
  d.setWindowTitle(q(l.Caption));
  auto* aussen = new QVBoxLayout(&d);
  auto* gitter = new QGridLayout;
  auto* edit1 = anzahlfeld(&d, 1, 99, l.edit1);
  auto* edit2 = zahlfeld(&d, l.MinValue, l.MaxValue, l.edit2, 0.5);
  auto* edit3 = zahlfeld(&d, l.MinValue, l.MaxValue, l.edit3, 0.5);
  gitter->addWidget(new QLabel(QString::fromUtf8("Anzahl der Kopien:"), &d), 0, 0);
  gitter->addWidget(edit1, 0, 1);
  gitter->addWidget(new QLabel(QString::fromUtf8("Verschiebung in X-Richtung:"), &d), 1, 0);
  gitter->addWidget(edit2, 1, 1);
  gitter->addWidget(new QLabel(q(l.Label4), &d), 1, 2);
  gitter->addWidget(new QLabel(QString::fromUtf8("Verschiebung in Y-Richtung:"), &d), 2, 0);
  gitter->addWidget(edit3, 2, 1);
  gitter->addWidget(new QLabel(q(l.Label5), &d), 2, 2);
  aussen->addLayout(gitter);
  knoepfe(
      d, aussen,
      [&] {
        l.edit1 = edit1->value();
        l.edit2 = edit2->value();
        l.edit3 = edit3->value();
        l.edit2Exit();
        l.edit3Exit();
        l.BitBtn1Click();
      },
      [&] { l.BitBtn2Click(); }, [&] { l.Button1Click(); });
  if (d.exec() != QDialog::Accepted) {
    if (l.ok) return true;
    l.BitBtn2Click();
    return false;
  }
  return l.ok;
}

bool matrixdialogzeigen(QWidget* eltern) {
  Tmatrixdialog& m = matrixdialog;
  m.FormShow();
  QDialog d(eltern);
  d.setWindowTitle(q(m.Caption));
  auto* aussen = new QVBoxLayout(&d);
  auto* gitter = new QGridLayout;
  auto* edit1 = anzahlfeld(&d, 0, 99, m.edit1);
  auto* edit2 = zahlfeld(&d, m.MinValue, m.MaxValue, m.edit2, 0.5);
  auto* edit3 = anzahlfeld(&d, 0, 99, m.edit3);
  auto* edit4 = zahlfeld(&d, m.MinValue, m.MaxValue, m.edit4, 0.5);
  gitter->addWidget(new QLabel(QString::fromUtf8("Anzahl der Kopien in X-Richtung:"), &d), 0, 0);
  gitter->addWidget(edit1, 0, 1);
  gitter->addWidget(new QLabel(QString::fromUtf8("Verschiebung in X-Richtung:"), &d), 1, 0);
  gitter->addWidget(edit2, 1, 1);
  gitter->addWidget(new QLabel(q(m.Label5), &d), 1, 2);
  gitter->addWidget(new QLabel(QString::fromUtf8("Anzahl der Kopien in Y-Richtung:"), &d), 2, 0);
  gitter->addWidget(edit3, 2, 1);
  gitter->addWidget(new QLabel(QString::fromUtf8("Verschiebung in Y-Richtung:"), &d), 3, 0);
  gitter->addWidget(edit4, 3, 1);
  gitter->addWidget(new QLabel(q(m.Label6), &d), 3, 2);
  aussen->addLayout(gitter);
  knoepfe(
      d, aussen,
      [&] {
        m.edit1 = edit1->value();
        m.edit2 = edit2->value();
        m.edit3 = edit3->value();
        m.edit4 = edit4->value();
        m.edit2Exit();
        m.edit4Exit();
        m.BitBtn1Click();
      },
      [&] { m.BitBtn2Click(); }, [&] { m.Button1Click(); });
  if (d.exec() != QDialog::Accepted) {
    if (m.ok) return true;
    m.BitBtn2Click();
    return false;
  }
  return m.ok;
}

bool zirkulardialogzeigen(QWidget* eltern, bool rotation) {
  Tzirkulardialog& z = zirkulardialog;
  z.Caption = rotation ? "Mehrfachkopie Rotation" : "Mehrfachkopie radial";
  z.FormShow();
  QDialog d(eltern);
  d.setWindowTitle(q(z.Caption));
  auto* aussen = new QVBoxLayout(&d);
  auto* gitter = new QGridLayout;
  auto* edit1 = anzahlfeld(&d, 0, 719, z.edit1);
  auto* edit2 = zahlfeld(&d, -360, 360, z.edit2, 1);
  auto* vollkreis = new QCheckBox(QString::fromUtf8("Im Vollkreis anordnen"), &d);
  vollkreis->setChecked(z.CheckBox1);
  edit2->setEnabled(z.edit2aktiv());
  QObject::connect(vollkreis, &QCheckBox::toggled, edit2, [&z, edit2](bool an) {
    z.CheckBox1 = an;
    edit2->setEnabled(z.edit2aktiv());
  });
  gitter->addWidget(new QLabel(QString::fromUtf8("Anzahl der Kopien:"), &d), 0, 0);
  gitter->addWidget(edit1, 0, 1);
  gitter->addWidget(new QLabel(QString::fromUtf8("Winkel pro Kopie:"), &d), 1, 0);
  gitter->addWidget(edit2, 1, 1);
  gitter->addWidget(new QLabel(QString::fromUtf8("Grad"), &d), 1, 2);
  gitter->addWidget(vollkreis, 2, 0, 1, 3);
  aussen->addLayout(gitter);
  auto* gruppe = new QGroupBox(QString::fromUtf8("Anordnen um"), &d);
  auto* gruppenlayout = new QVBoxLayout(gruppe);
  auto* knopfgruppe = new QButtonGroup(&d);
  const char* punkte[] = {"den Schwerpunkt des Bereichs", "den Referenzpunkt", "den Nullpunkt"};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(QString::fromUtf8(punkte[k]), gruppe);
    r->setChecked(k == z.RadioGroup1);
    knopfgruppe->addButton(r, k);
    gruppenlayout->addWidget(r);
  }
  aussen->addWidget(gruppe);
  knoepfe(
      d, aussen,
      [&] {
        z.edit1 = edit1->value();
        z.edit2 = edit2->value();
        z.CheckBox1 = vollkreis->isChecked();
        z.RadioGroup1 = knopfgruppe->checkedId() < 0 ? 1 : knopfgruppe->checkedId();
        z.edit2Exit();
        z.BitBtn1Click();
      },
      [&] { z.BitBtn2Click(); }, [&] { z.Button1Click(); });
  if (d.exec() != QDialog::Accepted) {
    if (z.ok) return true;
    z.BitBtn2Click();
    return false;
  }
  return z.ok;
}

}  // namespace kv::edit
