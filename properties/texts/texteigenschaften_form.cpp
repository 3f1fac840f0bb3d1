#include "properties/texts/texteigenschaften_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/zahlfeld.h"
#include "properties/texts/texteigenschaften.h"
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;

}  // namespace

bool texteigenschaftenzeigen(Texteigenschaftenlogik& logik, const std::function<void()>& nachuebertragen,
                             const std::function<void(int32_t)>& hilfe) {
  QDialog d(QApplication::activeWindow());
  d.setWindowTitle(QStringLiteral("Texteigenschaften"));
  d.setWindowFlag(Qt::WindowStaysOnTopHint);

  std::vector<std::string> schriften;
  for (const QString& f : QFontDatabase::families()) schriften.push_back(f.toStdString());
  logik.FormShow(schriften);

  auto* Fontlist = new QListWidget(&d);
  Fontlist->setToolTip(QStringLiteral("Schriftart"));
  for (const std::string& f : logik.Fontlist) {
    auto* eintrag = new QListWidgetItem(qt(f), Fontlist);
    QFont schrift(qt(f));
    schrift.setPointSize(8);
    eintrag->setFont(schrift);
  }
  auto* Texthoehe = new QComboBox(&d);
  Texthoehe->setEditable(true);
  Texthoehe->setToolTip(QString::fromUtf8("Schriftgröße"));
  for (const std::string& h : logik.hoehenliste) Texthoehe->addItem(platform::kommatext(qt(h)));
  Texthoehe->lineEdit()->setMaxLength(4);
  platform::zahlzeile(Texthoehe->lineEdit());
  Texthoehe->setCurrentIndex(-1);
  Texthoehe->setEditText({});

  std::array<QCheckBox*, Texteigenschaftenlogik::Boxen> boxen{};
  auto* boxenfeld = new QGridLayout;
  for (int k = 0; k < Texteigenschaftenlogik::Boxen; ++k) {
    auto* b = new QCheckBox(QString::fromUtf8(Texteigenschaftenlogik::Beschriftungen[size_t(k)]), &d);
    b->setTristate(true);
    b->setCheckState(Qt::PartiallyChecked);
    boxen[size_t(k)] = b;
    boxenfeld->addWidget(b, k % 4, k / 4);
  }
  auto abgleichen = [&] {
    for (int k = 0; k < Texteigenschaftenlogik::Boxen; ++k) {
      const Haken h = logik.boxen[size_t(k)];
      boxen[size_t(k)]->setCheckState(h == Haken::an ? Qt::Checked : h == Haken::aus ? Qt::Unchecked : Qt::PartiallyChecked);
    }
  };
  for (int k = 0; k < Texteigenschaftenlogik::Boxen; ++k)
    QObject::connect(boxen[size_t(k)], &QCheckBox::clicked, &d, [&, k] {
      // a click leaves the greyed state for good
      const bool an = logik.boxen[size_t(k)] != Haken::an;
      logik.boxklick(k, an);
      abgleichen();
    });

  auto* links = new QPushButton(QStringLiteral("Links"), &d);
  auto* mitte = new QPushButton(QStringLiteral("Zentriert"), &d);
  auto* rechts = new QPushButton(QStringLiteral("Rechts"), &d);
  const std::array<QPushButton*, 3> ausrichtung{links, mitte, rechts};
  for (int a = 0; a < 3; ++a) {
    ausrichtung[size_t(a)]->setCheckable(true);
    QObject::connect(ausrichtung[size_t(a)], &QPushButton::clicked, &d, [&, a] {
      logik.ausrichtungwaehlen(a);
      for (int b = 0; b < 3; ++b) ausrichtung[size_t(b)]->setChecked(b == a);
    });
  }
  auto* SpinEdit1 = new platform::Ganzzahlfeld(&d);
  SpinEdit1->setRange(0, 300);
  SpinEdit1->setValue(logik.SpinEdit1);
  SpinEdit1->setSuffix(QStringLiteral(" %"));

  QObject::connect(Fontlist, &QListWidget::currentRowChanged, &d, [&](int zeile) { logik.schriftwaehlen(zeile); });
  QObject::connect(Texthoehe, &QComboBox::editTextChanged, &d, [&](const QString& t) {
    if (Texthoehe->hasFocus() || Texthoehe->view()->isVisible()) logik.hoeheaendern(core::zahleingabe(t.toStdString()));
  });
  QObject::connect(Texthoehe, &QComboBox::activated, &d,
                   [&](int) { logik.hoeheaendern(core::zahleingabe(Texthoehe->currentText().toStdString())); });
  QObject::connect(Texthoehe->lineEdit(), &QLineEdit::editingFinished, &d, [&] {
    logik.hoeheverlassen();
    Texthoehe->setEditText(qt(logik.Texthoehe));
  });
  QObject::connect(SpinEdit1, &QSpinBox::valueChanged, &d, [&](int v) { logik.zeilenabstandaendern(v); });

  auto* ok = new QPushButton(QStringLiteral("&OK"), &d);
  auto* abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), &d);
  auto* hilfeknopf = new QPushButton(QStringLiteral("&Hilfe"), &d);
  auto* uebertragen = new QPushButton(QString::fromUtf8("&Übertragen"), &d);
  ok->setDefault(true);
  auto feldnachlogik = [&] { Texthoehe->setEditText(qt(logik.Texthoehe)); };
  QObject::connect(ok, &QPushButton::clicked, &d, [&] {
    logik.OKButtonClick();
    d.accept();
  });
  QObject::connect(abbrechen, &QPushButton::clicked, &d, [&] { d.reject(); });
  QObject::connect(hilfeknopf, &QPushButton::clicked, &d, [&] {
    if (hilfe) hilfe(543);
  });
  QObject::connect(uebertragen, &QPushButton::clicked, &d, [&] {
    logik.Button1Click();
    feldnachlogik();
    if (nachuebertragen) nachuebertragen();
  });

  auto* l = new QVBoxLayout(&d);
  auto* oben = new QHBoxLayout;
  auto* schriftspalte = new QVBoxLayout;
  schriftspalte->addWidget(new QLabel(QStringLiteral("Schriftart"), &d));
  schriftspalte->addWidget(Fontlist);
  oben->addLayout(schriftspalte);
  auto* rechtsspalte = new QVBoxLayout;
  rechtsspalte->addWidget(new QLabel(QString::fromUtf8("Schriftgröße"), &d));
  rechtsspalte->addWidget(Texthoehe);
  rechtsspalte->addLayout(boxenfeld);
  rechtsspalte->addWidget(new QLabel(QStringLiteral("Ausrichtung:"), &d));
  auto* ar = new QHBoxLayout;
  for (QPushButton* b : ausrichtung) ar->addWidget(b);
  rechtsspalte->addLayout(ar);
  rechtsspalte->addWidget(new QLabel(QStringLiteral("Zeilenabstand:"), &d));
  rechtsspalte->addWidget(SpinEdit1);
  rechtsspalte->addStretch();
  oben->addLayout(rechtsspalte);
  l->addLayout(oben);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  for (QPushButton* b : {ok, abbrechen, hilfeknopf, uebertragen}) knoepfe->addWidget(b);
  l->addLayout(knoepfe);

  const bool bestaetigt = d.exec() == QDialog::Accepted;
  if (!bestaetigt) logik.abbrechen();
  global::Bewegungssperre = 1;
  return bestaetigt;
}

}  // namespace kv::properties
