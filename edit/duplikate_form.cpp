/*
 * Builds a modal Qt window from the state in TDuplikate, runs it, and writes the choices back only
 * when OK is pressed. Exactly one of the two handlers, BitBtn1Click or BitBtn2Click, has run by
 * the time the call returns.
 */
#include "edit/duplikate_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv::edit {

void duplikatedialogzeigen(TDuplikate& d, QWidget* parent, const std::function<void(int32_t)>& hilfe) {
  auto q = [](const std::string& t) { return QString::fromUtf8(t.c_str()); };
  QDialog fenster(parent);
  fenster.setObjectName("Duplikate");
  fenster.setWindowTitle(q(d.Caption));
  auto* gruppe = new QGroupBox(q(d.RadioGroup1Caption), &fenster);
  auto* knopfgruppe = new QButtonGroup(&fenster);
  auto* gruppenlayout = new QVBoxLayout(gruppe);
  const char* eintraege[] = {"in der gesamten Zeichnung", "in der aktuellen Ebene", "in der aktuellen Unterebene"};
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(q(eintraege[k]), gruppe);
    knopfgruppe->addButton(r, k);
    gruppenlayout->addWidget(r);
    r->setChecked(k == d.RadioGroup1);
  }
  auto* identisch = new QCheckBox(q("Nur bei identischen Parametern löschen"), &fenster);
  identisch->setChecked(d.CheckBox1);
  auto* ok = new QPushButton(q("&OK"), &fenster);
  auto* abbrechen = new QPushButton(q("A&bbrechen"), &fenster);
  auto* hilfeknopf = new QPushButton(q("&Hilfe"), &fenster);
  ok->setDefault(true);
  // The options are stored before BitBtn1Click runs, so the handler already sees the new values.
  // Capturing locals by reference holds because exec() blocks until the window closes.
  QObject::connect(ok, &QPushButton::clicked, &fenster, [&] {
    // checkedId() is -1 when no button is checked, which happens if RadioGroup1 came in outside
    // 0..2; the whole drawing (0) is then taken.
    d.RadioGroup1 = knopfgruppe->checkedId() < 0 ? 0 : knopfgruppe->checkedId();
    d.CheckBox1 = identisch->isChecked();
    d.BitBtn1Click();
    fenster.accept();
  });
  QObject::connect(abbrechen, &QPushButton::clicked, &fenster, &QDialog::reject);
  QObject::connect(hilfeknopf, &QPushButton::clicked, &fenster, [&] {
    if (hilfe) hilfe(TDuplikate::Hilfethema);
  });
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  knoepfe->addWidget(hilfeknopf);
  auto* layout = new QVBoxLayout(&fenster);
  layout->addWidget(gruppe);
  layout->addWidget(identisch);
  layout->addLayout(knoepfe);
  // The button, Escape and the close box all end as a rejection, so one test covers them; d keeps
  // its old options.
  if (fenster.exec() != QDialog::Accepted) d.BitBtn2Click();
}

}  // namespace kv::edit
