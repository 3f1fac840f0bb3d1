#include "app/vermassung_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>
#include <string>

#include "app/einstellungen_bemassung.h"
#include "core/formularfabrik.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "snap/vermassung.h"

namespace kv::app {

namespace {

QString qt(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string st(const QString& s) { return s.toStdString(); }

using P = snap::Bemassungsprofil;

// The check boxes in their order on the form, with the value each shows.
struct Schalter {
  const char* text;
  bool P::*wert;
};
constexpr Schalter kSchalter[] = {
    {"Zeichen ± vor einzeiligen Toleranzen", &P::Toleranzplusminus},
    {"einzeilige Toleranzangaben nicht hochstellen", &P::Toleranznichthoch},
    {"drucken", &P::Editdrucken},
    {"Texthöhen maßstabsabhängig", &P::Texthoehenmassstab},
    {"gefüllt zeichnen", &P::Gefuellt},
    {"Zeichen \"R\" bei Radienbemaßung", &P::ZeichenR},
    {"Zeichen \"D\" bei Durchmesserbemaßung", &P::ZeichenD},
    {"Zeichen \"Ø\" bei Durchmesserbemaßung", &P::ZeichenDurchmesser},
    {"Gradzeichen bei Winkelbemaßung", &P::Gradzeichen},
    {"Maßeinheit anzeigen", &P::Einheitanzeigen},
    {"Zeichen ~ vor der Maßzahl", &P::Tilde},
    {"Dezimaldarstellung englischer Einheiten", &P::Dezimalenglisch},
    {"Zeichen \"M\" vor der Maßzahl", &P::ZeichenM},
    {"bei Platzmangel nach rechts", &P::Platzmangelrechts},
    {"Text vor der Maßzahl", &P::Vortextaktiv},
    {"Text hinter der Maßzahl", &P::Nachtextaktiv},
    {"Keine Nullen anhängen", &P::Keinenullen},
    {"waagerechte Maßzahl wenn möglich", &P::Waagerecht},
    {"Fett", &P::Fett},
    {"Kursiv", &P::Kursiv},
    {"Unterstrichen", &P::Unterstrichen},
    {" Hintergrund", &P::Hintergrund},
};

QButtonGroup* knopfgruppe(QWidget* eltern, QGridLayout* l, int zeile, const QString& titel,
                          std::initializer_list<const char*> texte) {
  auto* box = new QGroupBox(titel, eltern);
  auto* bl = new QVBoxLayout(box);
  auto* g = new QButtonGroup(eltern);
  int i = 0;
  for (const char* t : texte) {
    auto* r = new QRadioButton(QString::fromUtf8(t), box);
    g->addButton(r, i++);
    bl->addWidget(r);
  }
  l->addWidget(box, zeile / 2, zeile % 2);
  return g;
}

QDoubleSpinBox* zahlfeld(double unten, double oben) {
  auto* s = new QDoubleSpinBox;
  s->setRange(unten, oben);
  s->setDecimals(3);
  s->setSingleStep(0.5);
  return s;
}

QComboBox* stiftliste() {
  auto* c = new QComboBox;
  for (int i = 0; i <= 24; ++i) c->addItem(QString::number(i));
  return c;
}

void liste(QComboBox* c, int index) { c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1); }

}  // namespace

TVermassungForm::TVermassungForm(QWidget* parent) : QDialog(parent) {
  setObjectName("Vermassung");
  setWindowTitle(QString::fromUtf8("Bemaßung"));
  auto* haupt = new QVBoxLayout(this);
  auto* gruppen = new QGridLayout;
  haupt->addLayout(gruppen);
  begrenzung_ = knopfgruppe(this, gruppen, 0, QString::fromUtf8("Maßbegrenzung"),
                            {"Pfeil", "Schrägstrich", "Kreis", "ohne"});
  position_ = knopfgruppe(this, gruppen, 1, QString::fromUtf8("Maßzahl"),
                          {"oberhalb der Maßlinie", "auf der Maßlinie", "unterhalb der Maßlinie", "manuell positioniert"});
  nachkomma_ = knopfgruppe(this, gruppen, 2, QString::fromUtf8("Nachkommastellen"),
                           {"ohne Nachkommastellen (1)", "eine Nachkommastelle (1,0)", "zwei Nachkommastellen (1,00)",
                            "drei Nachkommastellen (1,000)", "architektengerechte Darstellung"});
  koten_ = knopfgruppe(this, gruppen, 3, QString::fromUtf8("Darstellung"), {"als Dreieck", "als Fadenkreuz"});

  auto* schalterbox = new QGridLayout;
  haupt->addLayout(schalterbox);
  int i = 0;
  for (const auto& s : kSchalter) {
    auto* c = new QCheckBox(QString::fromUtf8(s.text), this);
    schalter_.push_back(c);
    schalterbox->addWidget(c, i / 3, i % 3);
    ++i;
  }

  auto* felder = new QGridLayout;
  haupt->addLayout(felder);
  int z = 0;
  auto feld = [&](const char* text, QWidget* w) {
    felder->addWidget(new QLabel(QString::fromUtf8(text), this), z / 2, (z % 2) * 2);
    felder->addWidget(w, z / 2, (z % 2) * 2 + 1);
    ++z;
  };
  feld("Überstand der Maßlinien:", edit1 = zahlfeld(-1, 25));
  feld("Abstand der Maßlinien bei Mehrfachbemaßungen:", FSpinEdit2 = zahlfeld(0, 100));
  FSpinEdit2->setVisible(false);
  feld("Länge der Maßhilfslinien:", edit2 = zahlfeld(-1, 25));
  feld("Überstand der Maßhilfslinien:", edit3 = zahlfeld(-1, 25));
  feld("Größe:", edit4 = zahlfeld(-1, 25));
  feld("Größe des Winkelsymbols:", edit5 = zahlfeld(1, 25));
  feld("Maßtexthöhe:", mastexthoehe = zahlfeld(1, 25));
  feld("Toleranztexthöhe:", toleranztexthoehe = zahlfeld(1, 25));
  feld("obere Toleranzangabe:", Edit7 = new QLineEdit(this));
  feld("untere Toleranzangabe:", Edit8 = new QLineEdit(this));
  feld("Text vor der Maßzahl", Edit9 = new QLineEdit(this));
  feld("Text hinter der Maßzahl", Edit10 = new QLineEdit(this));
  feld("Maßbegrenzungen:", ComboBox1 = stiftliste());
  feld("Maßhilfslinien:", Combobox4 = stiftliste());
  feld("Maßlinien:", ComboBox7 = stiftliste());
  feld("Linienstil:", ComboBox6 = new QComboBox(this));
  feld("Font:", ComboBox3 = new QComboBox(this));
  ComboBox3->setEditable(true);  // a font the system lacks keeps its name
  ComboBox3->addItems(QFontDatabase::families());
  feld("Größe des Symbols:", FSpinEdit4 = zahlfeld(0.01, 100));
  feld("Bezugsgröße:", FSpinEdit3 = zahlfeld(-1e9, 1e9));

  // The profile box and its "Speichern".
  auto* profile = new QHBoxLayout;
  haupt->addLayout(profile);
  ComboBox2 = new QComboBox(this);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setEditable(true);
  ComboBox2->setToolTip(QString::fromUtf8("Bemaßungsprofile auswählen (wird autoamtisch geladen)"));
  speichern_ = new QPushButton(QString::fromUtf8("Speichern"), this);
  profile->addWidget(ComboBox2, 1);
  profile->addWidget(speichern_);
  connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
  connect(ComboBox2, &QComboBox::editTextChanged, this,
          [this](const QString& t) { speichern_->setEnabled(!t.isEmpty()); });
  connect(speichern_, &QPushButton::clicked, this, [this] { SpeichernClick(); });

  auto* knoepfe = new QDialogButtonBox(this);
  knoepfe->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
  knoepfe->addButton(QString::fromUtf8("A&bbrechen"), QDialogButtonBox::RejectRole);
  connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
    Button1Click();
    accept();
  });
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  haupt->addWidget(knoepfe);
}

void TVermassungForm::anzeigen(const snap::Bemassungsprofil& p) {
  werte_ = p;
  auto gruppe = [](QButtonGroup* g, int id) {
    g->setExclusive(false);
    for (auto* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
    if (auto* b = g->button(id)) b->setChecked(true);
  };
  gruppe(begrenzung_, p.Begrenzung);
  gruppe(position_, p.Position);
  gruppe(nachkomma_, p.Nachkomma);
  gruppe(koten_, p.Kotendarstellung);
  for (size_t i = 0; i < schalter_.size(); ++i) schalter_[i]->setChecked(p.*kSchalter[i].wert);
  edit1->setValue(p.Masslinienueberstand);
  FSpinEdit2->setValue(p.Mehrfachabstand);
  edit2->setValue(p.Hilfslinienlaenge);
  edit3->setValue(p.Hilfslinienueberstand);
  edit4->setValue(p.Begrenzungsgroesse);
  edit5->setValue(p.Winkelsymbolgroesse);
  mastexthoehe->setValue(p.Masstexthoehe);
  toleranztexthoehe->setValue(p.Toleranztexthoehe);
  FSpinEdit4->setValue(p.Kotensymbolgroesse);
  FSpinEdit3->setValue(p.Bezugsgroesse);
  Edit7->setText(qt(p.Toleranzoben));
  Edit8->setText(qt(p.Toleranzunten));
  Edit9->setText(qt(p.Vortext));
  Edit10->setText(qt(p.Nachtext));
  liste(ComboBox1, p.Begrenzungsstift);
  liste(Combobox4, p.Hilfslinienstift);
  liste(ComboBox7, p.Masslinienstift);
  liste(ComboBox6, p.Linienstilindex);
  const int schrift = ComboBox3->findText(qt(p.Schriftart), Qt::MatchFixedString);
  if (schrift >= 0) ComboBox3->setCurrentIndex(schrift);
  else ComboBox3->setCurrentText(qt(p.Schriftart));
}

snap::Bemassungsprofil TVermassungForm::lesen() const {
  snap::Bemassungsprofil p = werte_;
  p.Begrenzung = begrenzung_->checkedId();
  p.Position = position_->checkedId();
  p.Nachkomma = nachkomma_->checkedId();
  p.Kotendarstellung = koten_->checkedId();
  for (size_t i = 0; i < schalter_.size(); ++i) p.*kSchalter[i].wert = schalter_[i]->isChecked();
  p.Masslinienueberstand = edit1->value();
  p.Mehrfachabstand = FSpinEdit2->value();
  p.Hilfslinienlaenge = edit2->value();
  p.Hilfslinienueberstand = edit3->value();
  p.Begrenzungsgroesse = edit4->value();
  p.Winkelsymbolgroesse = edit5->value();
  p.Masstexthoehe = mastexthoehe->value();
  p.Toleranztexthoehe = toleranztexthoehe->value();
  p.Kotensymbolgroesse = FSpinEdit4->value();
  p.Bezugsgroesse = FSpinEdit3->value();
  p.Toleranzoben = st(Edit7->text());
  p.Toleranzunten = st(Edit8->text());
  p.Vortext = st(Edit9->text());
  p.Nachtext = st(Edit10->text());
  p.Begrenzungsstift = ComboBox1->currentIndex();
  p.Hilfslinienstift = Combobox4->currentIndex();
  p.Masslinienstift = ComboBox7->currentIndex();
  p.Linienstilindex = ComboBox6->currentIndex();
  p.Schriftart = st(ComboBox3->currentText());
  return p;
}

void TVermassungForm::FormShow() {
  ComboBox6->clear();
  ComboBox2->clear();
  const std::vector<std::string> profile = snap::bemassungsprofilelisten();
  if (auto* el = core::hauptfensterelemente()) {
    for (const auto& s : (*el)("ComboBox6").Items) ComboBox6->addItem(qt(s));
    (*el)("ComboBox21").Items = profile;
  }
  for (const auto& n : profile) ComboBox2->addItem(qt(n));
  ComboBox2->setCurrentIndex(-1);
  speichern_->setEnabled(false);
  snap::Bemassungsprofil p = snap::vermassungstilzeigen();
  p.Vortextaktiv = global::Vortextschalter != 0;
  p.Nachtextaktiv = global::Nachtextschalter != 0;
  anzeigen(p);
}

bool TVermassungForm::zeigen() {
  FormShow();
  return exec() == QDialog::Accepted;
}

TVermassOpt vermassungsoptionen(const snap::Bemassungsprofil& p, const TVermassOpt& alt) {
  TVermassOpt o = alt;
  if (p.Nachkomma >= 0 && p.Nachkomma <= 4) o.Architektengerecht = uint8_t(p.Nachkomma);
  o.Masslinienueberstand = float(p.Masslinienueberstand);
  if (p.Masslinienstift >= 0 && p.Masslinienstift <= 255) o.Masslinienstift = uint8_t(p.Masslinienstift);
  if (p.Hilfslinienstift >= 0 && p.Hilfslinienstift <= 255) o.Hilfslinienstift = uint8_t(p.Hilfslinienstift);
  if (p.Begrenzungsstift >= 0 && p.Begrenzungsstift <= 255) o.Begrenzungsstift = uint8_t(p.Begrenzungsstift);
  if (p.Linienstilindex >= 0) {
    const int stil = snap::linienstilausindex(p.Linienstilindex);
    if (stil <= 255) o.Masslinienstil = uint8_t(stil);
  }
  o.Hilfslinienlaenge = float(p.Hilfslinienlaenge);
  o.Hilfslinienueberstand = float(p.Hilfslinienueberstand);
  o.Begrenzungsgroesse = float(p.Begrenzungsgroesse);
  o.Symbollaenge = p.Winkelsymbolgroesse;
  o.Texthoehe = float(std::round(p.Masstexthoehe * 100) / 100);
  o.tth = float(std::round(p.Toleranztexthoehe * 100) / 100);
  if (!p.Schriftart.empty()) o.Font = p.Schriftart;
  o.EditFarbe = p.Editfarbe;
  o.EditDrucken = p.Editdrucken;
  o.Texthoeheabhaengig = p.Texthoehenmassstab;
  o.Masslinienabstand = p.Mehrfachabstand;
  o.flags = uint8_t((p.Einheitanzeigen ? 1 : 0) | (p.Dezimalenglisch ? 2 : 0) | (p.ZeichenR ? 4 : 0) |
                    (p.ZeichenD ? 8 : 0) | (p.ZeichenDurchmesser ? 16 : 0) | (p.Gradzeichen ? 32 : 0) |
                    (p.ZeichenM ? 64 : 0) | (p.Gefuellt ? 128 : 0));
  o.tol = uint8_t((p.Toleranzplusminus ? 1 : 0) | (p.Toleranznichthoch ? 2 : 0) | (p.Tilde ? 4 : 0));
  const bool architekt = o.Architektengerecht == 4;
  o.tol1 = architekt ? std::string() : p.Toleranzoben;
  o.tol2 = architekt ? std::string() : p.Toleranzunten;
  o.kotengroesse = p.Kotensymbolgroesse;
  return o;
}

void TVermassungForm::Button3Click() {
  const snap::Bemassungsprofil p = lesen();
  snap::vermassungstiluebernehmen(p);
  global::Vortextschalter = p.Vortextaktiv;
  global::Nachtextschalter = p.Nachtextaktiv;
  global::Bemassungsstil = vermassungsoptionen(p, global::Bemassungsstil);
  vermassungsoptionenschreiben(global::Bemassungsstil);
}

// Without marked objects OK makes the values the style of new dimensions and
// stores them as the standard; with objects marked the style of new
// dimensions stays as it was.
void TVermassungForm::Button1Click() {
  if (global::Markierungaktiv == 0) Button3Click();
}

void TVermassungForm::ComboBox2Change() {
  const std::string name = st(ComboBox2->currentText());
  const std::string pfad = snap::bemassungsprofilpfad(name);
  if (pfad.empty()) return;
  snap::Bemassungsprofil p = lesen();
  snap::bemassungsprofilladen(pfad, p);
  anzeigen(p);
  if (auto* el = core::hauptfensterelemente()) (*el)("ComboBox21").setItemIndex(ComboBox2->currentIndex());
}

void TVermassungForm::SpeichernClick() {
  const std::string name = st(ComboBox2->currentText());
  std::vector<std::string> namen;
  for (int i = 0; i < ComboBox2->count(); ++i) namen.push_back(st(ComboBox2->itemText(i)));
  const int pos = snap::bemassungsprofilsichern(name, lesen(), namen);
  if (pos < 0) return;
  if (pos >= ComboBox2->count()) ComboBox2->addItem(qt(name));
  if (auto* el = core::hauptfensterelemente()) {
    auto& c21 = (*el)("ComboBox21");
    c21.Items = namen;
    c21.setItemIndex(pos);
  }
}

void vermassungregistrieren() { formularregistrieren<TVermassungForm>("vermassung", Vermassung); }

bool vermassungzeigen(const std::string& titel) {
  if (!formularerzeugen("vermassung") || !Vermassung) return false;
  if (!titel.empty()) Vermassung->setWindowTitle(QString::fromStdString(titel));
  return Vermassung->zeigen();
}

}  // namespace kv::app
