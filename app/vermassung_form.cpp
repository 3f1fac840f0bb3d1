#include "app/vermassung_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "app/einstellungen_bemassung.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/formularfabrik.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/paintbox.h"
#include "core/steuerelemente.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/vermassungzuweisen.h"
#include "platform/benutzerdaten.h"
#include "snap/vermassung.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

using platform::qt;
std::string st(const QString& s) { return s.toStdString(); }

using P = snap::Bemassungsprofil;
using U = edit::Vermassungsuebernahme;

// The check boxes in their order on the form, with the value each shows and
// the take flag that a greyed box clears (none: never greyed).
struct Schalter {
  const char* text;
  bool P::*wert;
  bool U::*nehmen;
};
constexpr Schalter kSchalter[] = {
    {"Zeichen ± vor einzeiligen Toleranzen", &P::Toleranzplusminus, &U::Toleranzplusminus},
    {"einzeilige Toleranzangaben nicht hochstellen", &P::Toleranznichthoch, &U::Toleranznichthoch},
    {"drucken", &P::Editdrucken, nullptr},
    {"Texthöhen maßstabsabhängig", &P::Texthoehenmassstab, nullptr},
    {"gefüllt zeichnen", &P::Gefuellt, &U::Gefuellt},
    {"Zeichen \"R\" bei Radienbemaßung", &P::ZeichenR, &U::ZeichenR},
    {"Zeichen \"D\" bei Durchmesserbemaßung", &P::ZeichenD, &U::ZeichenD},
    {"Zeichen \"Ø\" bei Durchmesserbemaßung", &P::ZeichenDurchmesser, &U::ZeichenDurchmesser},
    {"Gradzeichen bei Winkelbemaßung", &P::Gradzeichen, &U::Gradzeichen},
    {"Maßeinheit anzeigen", &P::Einheitanzeigen, &U::Einheitanzeigen},
    {"Zeichen ~ vor der Maßzahl", &P::Tilde, &U::Tilde},
    {"Dezimaldarstellung englischer Einheiten", &P::Dezimalenglisch, &U::Dezimalenglisch},
    {"Zeichen \"M\" vor der Maßzahl", &P::ZeichenM, &U::ZeichenM},
    {"bei Platzmangel nach rechts", &P::Platzmangelrechts, nullptr},
    {"Text vor der Maßzahl", &P::Vortextaktiv, &U::Vortextaktiv},
    {"Text hinter der Maßzahl", &P::Nachtextaktiv, &U::Nachtextaktiv},
    {"Keine Nullen anhängen", &P::Keinenullen, &U::Keinenullen},
    {"waagerechte Maßzahl wenn möglich", &P::Waagerecht, nullptr},
    {"Fett", &P::Fett, &U::Fett},
    {"Kursiv", &P::Kursiv, &U::Kursiv},
    {"Unterstrichen", &P::Unterstrichen, &U::Unterstrichen},
    {" Hintergrund", &P::Hintergrund, &U::Hintergrund},
};
constexpr size_t kVortext = 14, kNachtext = 15, kTexthoehen = 3, kFett = 18;

// Silver (12632256): the marked objects have no common value here.
const QColor kSilber(0xC0, 0xC0, 0xC0);

void figurzeichnen() {
  if (const auto& f = core::hauptfenster().figurzeichnen) f();
}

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
  auto* s = new platform::Zahlfeld;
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

// Colours are stored with red in the low byte.
QColor qfarbe(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t farbwert(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void farbezeigen(QPushButton* k, int32_t c) {
  k->setProperty("farbe", c);
  k->setStyleSheet(QStringLiteral("background-color: %1").arg(qfarbe(c).name()));
}
int32_t farbevon(const QPushButton* k) { return k->property("farbe").toInt(); }

// A colour field: a click chooses its colour.
QPushButton* farbfeld(QWidget* eltern, const char* name) {
  auto* k = new QPushButton(eltern);
  k->setObjectName(name);
  k->setFixedSize(40, 20);
  farbezeigen(k, 0);
  QObject::connect(k, &QPushButton::clicked, k, [k] {
    const QColor c = QColorDialog::getColor(qfarbe(farbevon(k)), k);
    if (c.isValid()) farbezeigen(k, farbwert(c));
  });
  return k;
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
    // a greyed box becomes a plain one when the user clicks it
    connect(c, &QCheckBox::clicked, c, [c] {
      if (c->isTristate()) c->setTristate(false);
    });
    schalter_.push_back(c);
    schalterbox->addWidget(c, i / 3, i % 3);
    ++i;
  }

  auto* felder = new QGridLayout;
  haupt->addLayout(felder);
  int z = 0;
  auto feld = [&](const char* text, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setBuddy(w);
    felder->addWidget(l, z / 2, (z % 2) * 2);
    felder->addWidget(w, z / 2, (z % 2) * 2 + 1);
    ++z;
    return l;
  };
  feld("Überstand der Maßlinien:", edit1 = zahlfeld(-1, 25));
  // the distance of stacked dimensions is not set here: the field and its
  // caption stay hidden
  QLabel* mehrfachabstand = feld("Abstand der Maßlinien bei Mehrfachbemaßungen:", FSpinEdit2 = zahlfeld(0, 100));
  FSpinEdit2->setVisible(false);
  mehrfachabstand->setVisible(false);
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

  // The information mode's own controls.
  wertzeile_ = new QWidget(this);
  auto* wl = new QHBoxLayout(wertzeile_);
  wl->setContentsMargins(0, 0, 0, 0);
  wl->addWidget(new QLabel(QString::fromUtf8("Wert:"), wertzeile_));
  wl->addWidget(Edit6 = new QLineEdit(wertzeile_));
  Edit6->setObjectName("Edit6");
  CheckBox25 = new QCheckBox(QString::fromUtf8("Maßlinie ausblenden"), this);
  CheckBox25->setObjectName("CheckBox25");
  haupt->addWidget(wertzeile_);
  haupt->addWidget(CheckBox25);

  infozeile_ = new QWidget(this);
  auto* il = new QGridLayout(infozeile_);
  il->setContentsMargins(0, 0, 0, 0);
  il->addWidget(new QLabel(QString::fromUtf8("Farbe:"), infozeile_), 0, 0);
  il->addWidget(Shape1 = farbfeld(infozeile_, "Shape1"), 0, 1);
  il->addWidget(new QLabel(QString::fromUtf8(" Eigenschaften "), infozeile_), 0, 2);
  il->addWidget(EbenenBox = new QComboBox(infozeile_), 0, 3);
  EbenenBox->setObjectName("EbenenBox");
  EbenenBox->setToolTip(QString::fromUtf8("Unterebene"));
  il->addWidget(new QLabel(QString::fromUtf8("horizontal:"), infozeile_), 1, 0);
  il->addWidget(HorVerschiebung_edit = new QLineEdit(infozeile_), 1, 1);
  il->addWidget(new QLabel(QString::fromUtf8("vertikal:"), infozeile_), 1, 2);
  il->addWidget(VertVerschiebung_edit = new QLineEdit(infozeile_), 1, 3);
  HorVerschiebung_edit->setObjectName("HorVerschiebung_edit");
  VertVerschiebung_edit->setObjectName("VertVerschiebung_edit");
  platform::zahlzeile(HorVerschiebung_edit);
  platform::zahlzeile(VertVerschiebung_edit);
  il->addWidget(BezugCheckBox = new QCheckBox(QString::fromUtf8("+BG"), infozeile_), 2, 0);
  BezugCheckBox->setObjectName("BezugCheckBox");
  il->addWidget(new QLabel(QString::fromUtf8("Hintergrund:"), infozeile_), 2, 2);
  il->addWidget(Shape3 = farbfeld(infozeile_, "Shape3"), 2, 3);
  il->addWidget(SpeedButton2 = new QPushButton(QString::fromUtf8("Löschen"), infozeile_), 3, 0);
  SpeedButton2->setObjectName("SpeedButton2");
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  haupt->addWidget(infozeile_);

  editfarbezeile_ = new QWidget(this);
  auto* el = new QHBoxLayout(editfarbezeile_);
  el->setContentsMargins(0, 0, 0, 0);
  el->addWidget(new QLabel(QString::fromUtf8("Farbe für editierte Maßzahlen"), editfarbezeile_));
  el->addWidget(Shape2 = farbfeld(editfarbezeile_, "Shape2"));
  el->addStretch(1);
  haupt->addWidget(editfarbezeile_);

  const std::pair<QWidget*, const char*> namen[] = {
      {edit1, "edit1"}, {edit2, "edit2"}, {edit3, "edit3"}, {edit4, "edit4"}, {edit5, "edit5"},
      {mastexthoehe, "mastexthoehe"}, {toleranztexthoehe, "toleranztexthoehe"}, {Edit7, "Edit7"},
      {Edit8, "Edit8"}, {Edit9, "Edit9"}, {Edit10, "Edit10"}, {FSpinEdit3, "FSpinEdit3"}, {FSpinEdit4, "FSpinEdit4"},
      {ComboBox1, "ComboBox1"}, {Combobox4, "Combobox4"}, {ComboBox7, "ComboBox7"}};
  for (auto [w, name] : namen) w->setObjectName(name);

  // Typing into a silver field makes it count again.
  for (QDoubleSpinBox* f : {edit1, edit2, edit3, edit4, edit5, mastexthoehe, toleranztexthoehe, FSpinEdit3, FSpinEdit4})
    connect(f, &QDoubleSpinBox::valueChanged, this, [this, f] { silbern(f, false); });
  for (QLineEdit* f : {Edit7, Edit8})
    connect(f, &QLineEdit::textEdited, this, [this, f] { silbern(f, false); });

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

  auto* laden = new QPushButton(QString::fromUtf8("Laden..."), this);
  auto* speichernunter = new QPushButton(QString::fromUtf8("Speichern..."), this);
  profile->addWidget(laden);
  profile->addWidget(speichernunter);
  connect(laden, &QPushButton::clicked, this, [this] { LadenClick(); });
  connect(speichernunter, &QPushButton::clicked, this, [this] { SpeichernunterClick(); });

  auto* knoepfe = new QDialogButtonBox(this);
  knoepfe->addButton(QString::fromUtf8("OK"), QDialogButtonBox::AcceptRole);
  uebertragen_ = knoepfe->addButton(QString::fromUtf8("&Übertragen"), QDialogButtonBox::ApplyRole);
  knoepfe->addButton(QString::fromUtf8("A&bbrechen"), QDialogButtonBox::RejectRole);
  connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
    Button1Click();
    accept();
  });
  connect(uebertragen_, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(knoepfe, &QDialogButtonBox::rejected, this, [this] { Button2Click(); });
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
  for (size_t i = 0; i < schalter_.size(); ++i) {
    schalter_[i]->setTristate(false);
    schalter_[i]->setChecked(p.*kSchalter[i].wert);
  }
  farbezeigen(Shape2, p.Editfarbe);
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
  for (size_t i = 0; i < schalter_.size(); ++i)
    if (schalter_[i]->checkState() != Qt::PartiallyChecked) p.*kSchalter[i].wert = schalter_[i]->isChecked();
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
  p.Editfarbe = farbevon(Shape2);
  return p;
}

void TVermassungForm::FormShow() {
  ComboBox6->clear();
  ComboBox2->clear();
  const std::vector<std::string> profile = snap::bemassungsprofilelisten();
  if (auto* el = core::hauptfensterelemente()) {
    // the line styles as the main window's line-style box shows them
    ComboBox6->setIconSize(QSize(120, 16));
    for (const auto& s : (*el)("ComboBox6").Items) {
      const platform::Image bild = linienstilboxbild(ComboBox6->count());
      ComboBox6->addItem(QIcon(QPixmap::fromImage(platform::imageView(bild).copy())), qt(s));
    }
    (*el)("ComboBox21").Items = profile;
  }
  for (const auto& n : profile) ComboBox2->addItem(qt(n));
  ComboBox2->setCurrentIndex(-1);
  speichern_->setEnabled(false);
  angewendet_ = false;
  allesschwarz();
  position_->button(3)->setEnabled(true);
  if (Stilmodus == 0) {
    anzeigen(edit::bemassungsprofilvon(eintrag_));
    info_ = edit::bemassunginformationvon(eintrag_);
    schalter_[kTexthoehen]->setVisible(false);
    uebertragen_->setVisible(false);
    editfarbezeile_->setVisible(false);
    const bool da = eintrag_ >= 1 && eintrag_ <= core::Objektanzahl &&
                    core::holeobjektart(eintrag_) == core::artBemassung;
    const uint8_t art = da ? core::holebemassungsart(eintrag_) : 0;
    wertzeile_->setVisible(true);
    infozeile_->setVisible(true);
    Edit6->setText(qt(da ? info_.wert : std::string()));
    CheckBox25->setVisible(art == core::bemStrecke || art == core::bemStrecke1);
    CheckBox25->setChecked(da && info_.ohnemasslinie);
    // an angle dimension's legs hang on its text position
    position_->button(3)->setEnabled(art != core::bemWinkel && art != core::bemWinkel2);
    HorVerschiebung_edit->setText(qt(info_.textx));
    VertVerschiebung_edit->setText(qt(info_.texty));
    BezugCheckBox->setVisible(info_.kote);
    BezugCheckBox->setChecked(info_.mitbezug);
    farbezeigen(Shape1, info_.farbe);
    farbezeigen(Shape3, info_.hintergrundfarbe);
    // the sub-layers of the dimension's layer
    EbenenBox->clear();
    const size_t ebene = da ? core::holeebene(eintrag_) : global::aktuellesPlanteil;
    for (int f = 1; f <= 250; ++f) {
      const std::string& name = global::Folienname[ebene][size_t(f)];
      if (!name.empty() || f == info_.unterebene) EbenenBox->addItem(name.empty() ? QString::number(f) : qt(name), f);
    }
    EbenenBox->setEnabled(EbenenBox->count() > 1);
    EbenenBox->setCurrentIndex(std::max(0, EbenenBox->findData(int(info_.unterebene))));
    return;
  }
  infozeile_->setVisible(false);
  editfarbezeile_->setVisible(true);
  wertzeile_->setVisible(false);
  CheckBox25->setVisible(false);
  schalter_[kTexthoehen]->setVisible(true);
  uebertragen_->setVisible(true);
  snap::Bemassungsprofil p = snap::vermassungstilzeigen();
  p.Vortextaktiv = global::Vortextschalter != 0;
  p.Nachtextaktiv = global::Nachtextschalter != 0;
  anzeigen(p);
  if (global::Markierungaktiv != 1) return;
  // what the marked dimensions do not share is shown silver or greyed
  edit::Vermassungsuebernahme u;
  if (edit::bemassungsunterschiede(u) > 1) {
    const std::pair<QWidget*, bool> felder[] = {
        {edit1, u.Masslinienueberstand}, {edit4, u.Begrenzungsgroesse}, {edit3, u.Hilfslinienueberstand},
        {edit2, u.Hilfslinienlaenge},    {mastexthoehe, u.Masstexthoehe}, {toleranztexthoehe, u.Toleranztexthoehe},
        {edit5, u.Winkelsymbolgroesse},  {Edit7, u.Toleranzoben},         {Edit8, u.Toleranzunten}};
    for (auto [feld, gemeinsam] : felder)
      if (!gemeinsam) silbern(feld, true);
    for (size_t i = 0; i < schalter_.size(); ++i)
      if (kSchalter[i].nehmen && !(u.*kSchalter[i].nehmen)) vergrauen(i, true);
  }
  for (size_t i = kFett; i < kFett + 4; ++i) vergrauen(i, true);
  FSpinEdit3->setValue(0);
  FSpinEdit4->setValue(0);
  silbern(FSpinEdit3, true);
  silbern(FSpinEdit4, true);
}

void TVermassungForm::silbern(QWidget* feld, bool silber) {
  auto it = std::find(silberfelder_.begin(), silberfelder_.end(), feld);
  if (silber == (it != silberfelder_.end())) return;
  QPalette pal = feld->palette();
  pal.setColor(QPalette::Text, silber ? kSilber : QApplication::palette().color(QPalette::Text));
  feld->setPalette(pal);
  if (silber)
    silberfelder_.push_back(feld);
  else
    silberfelder_.erase(it);
}

void TVermassungForm::allesschwarz() {
  while (!silberfelder_.empty()) silbern(silberfelder_.back(), false);
}

void TVermassungForm::vergrauen(size_t i, bool grau) {
  if (i >= schalter_.size()) return;
  schalter_[i]->setTristate(grau);
  if (grau) schalter_[i]->setCheckState(Qt::PartiallyChecked);
}

edit::Vermassungsuebernahme TVermassungForm::uebernahme() const {
  edit::Vermassungsuebernahme u;
  auto nimmt = [this](QWidget* f) {
    return std::find(silberfelder_.begin(), silberfelder_.end(), f) == silberfelder_.end();
  };
  u.Masslinienueberstand = nimmt(edit1);
  u.Begrenzungsgroesse = nimmt(edit4);
  u.Hilfslinienueberstand = nimmt(edit3);
  u.Hilfslinienlaenge = nimmt(edit2);
  u.Masstexthoehe = nimmt(mastexthoehe);
  u.Toleranztexthoehe = nimmt(toleranztexthoehe);
  u.Winkelsymbolgroesse = nimmt(edit5);
  u.Toleranzoben = nimmt(Edit7);
  u.Toleranzunten = nimmt(Edit8);
  u.Bezugsgroesse = nimmt(FSpinEdit3);
  u.Kotensymbolgroesse = nimmt(FSpinEdit4);
  for (size_t i = 0; i < schalter_.size(); ++i)
    if (kSchalter[i].nehmen) u.*kSchalter[i].nehmen = schalter_[i]->checkState() != Qt::PartiallyChecked;
  u.Einzelobjekt = Stilmodus == 0 || global::Einzelobjektaktiv == 1;
  return u;
}

bool TVermassungForm::zeigen() {
  FormShow();
  const bool ok = exec() == QDialog::Accepted;
  global::Rahmensichtbar = 0;
  global::Bewegungssperre = 1;
  return ok;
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
// stores them as the standard; with objects marked it gives them to the
// marked dimensions and the style of new dimensions stays as it was. In
// information mode it writes them back into the dimension shown.
void TVermassungForm::Button1Click() {
  if (Stilmodus == 0) {
    edit::Bemassungsinformation b = info_;
    b.farbe = farbevon(Shape1);
    b.hintergrundfarbe = farbevon(Shape3);
    if (EbenenBox->currentIndex() >= 0) b.unterebene = uint8_t(EbenenBox->currentData().toInt());
    b.manuell = position_->checkedId() == 3;
    b.textx = core::zahleingabe(st(HorVerschiebung_edit->text()));
    b.texty = core::zahleingabe(st(VertVerschiebung_edit->text()));
    b.mitbezug = BezugCheckBox->isChecked();
    b.wert = st(Edit6->text());
    b.ohnemasslinie = CheckBox25->isChecked();
    if (edit::bemassunginformationschreiben(eintrag_, lesen(), uebernahme(), b, angewendet_)) figurzeichnen();
    return;
  }
  const snap::Bemassungsprofil p = lesen();
  if (global::Markierungaktiv == 1 || global::Einzelobjektaktiv == 1) {
    Button5Click();
    // a changed colour for edited numbers stays, within the step just taken
    edit::editfarbeuebernehmen(p.Editfarbe, p.Editdrucken, angewendet_);
    figurzeichnen();
    return;
  }
  edit::editfarbeuebernehmen(p.Editfarbe, p.Editdrucken, angewendet_);
  Button3Click();
}

void TVermassungForm::Button5Click() {
  if (Stilmodus != 1) return;
  edit::vermassunguebertragen(lesen(), uebernahme(), angewendet_);
  figurzeichnen();
}

void TVermassungForm::Button2Click() {
  if (angewendet_) {
    core::undoausfuehren();  // the values given in this showing go again
    angewendet_ = false;
    figurzeichnen();
  }
  reject();
}

void TVermassungForm::SpeedButton2Click() {
  reject();
  if (Fenster) Fenster->MarkiertenBereich1Click();
}

void TVermassungForm::informationsmodus(int32_t i) {
  Stilmodus = 0;
  eintrag_ = i;
  const uint8_t art = i >= 1 && i <= core::Objektanzahl && core::holeobjektart(i) == core::artBemassung
                          ? core::holebemassungsart(i)
                          : 0;
  setWindowTitle(qt(bemassungsartname(art)));
}

std::string bemassungsartname(uint8_t art) {
  switch (art) {
    case 1: case 2: return "Streckenbemaßung";
    case 3: return "Horizontale Abstandsbemaßung";
    case 4: return "Vertikale Abstandsbemaßung";
    case 5: return "Durchmesserbemaßung";
    case 6: return "Radienbemaßung";
    case 7: return "Maßpfeil für Strecken";
    case 8: return "Maßpfeil für Radien";
    case 9: return "Maßpfeil für Durchmesser";
    case 10: case 14: return "Winkelbemaßung";
    case 11: return "Bogenlängenbemaßung";
    case 12: case 13: return "Kotenbemaßung";
    default: return "Bemaßung";
  }
}

void TVermassungForm::laden(const std::string& pfad) {
  snap::Bemassungsprofil p = lesen();
  std::vector<std::string> schriften;
  for (int i = 0; i < ComboBox3->count(); ++i) schriften.push_back(st(ComboBox3->itemText(i)));
  snap::bemassungsprofilladen(pfad, p, schriften);
  anzeigen(p);
  allesschwarz();
  vergrauen(kVortext, true);
  vergrauen(kNachtext, true);
}

void TVermassungForm::speichern(const std::string& pfad) {
  std::string fehler;
  if (!snap::bemassungsprofilspeichern(pfad, lesen(), &fehler))
    platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

void TVermassungForm::LadenClick() {
  const QString datei = QFileDialog::getOpenFileName(
      this, QString::fromUtf8("Bemaßungseinstellungen laden"), qt(platform::userData().programFolder()),
      QString::fromUtf8("Kartevo Bemaßungseinstellungen (*.kxb)"));
  if (!datei.isEmpty()) laden(st(datei));
}

void TVermassungForm::SpeichernunterClick() {
  QString datei = QFileDialog::getSaveFileName(
      this, QString::fromUtf8("Bemaßungseinstellungen speichern"), qt(platform::userData().programFolder()),
      QString::fromUtf8("Kartevo Bemaßungseinstellungen (*.kxb)"));
  if (datei.isEmpty()) return;
  if (!datei.endsWith(".kxb", Qt::CaseInsensitive)) datei += ".KXB";
  speichern(st(datei));
}

void TVermassungForm::ComboBox2Change() {
  const std::string name = st(ComboBox2->currentText());
  const std::string pfad = snap::bemassungsprofilpfad(name);
  if (pfad.empty()) return;
  snap::Bemassungsprofil p = lesen();
  snap::bemassungsprofilladen(pfad, p);
  anzeigen(p);
  allesschwarz();
  vergrauen(kVortext, true);
  vergrauen(kNachtext, true);
  if (auto* el = core::hauptfensterelemente()) (*el)("ComboBox21").setItemIndex(ComboBox2->currentIndex());
}

void TVermassungForm::SpeichernClick() {
  const std::string name = st(ComboBox2->currentText());
  std::vector<std::string> namen;
  for (int i = 0; i < ComboBox2->count(); ++i) namen.push_back(st(ComboBox2->itemText(i)));
  std::string fehler;
  const int pos = snap::bemassungsprofilsichern(name, lesen(), namen, &fehler);
  if (!fehler.empty()) platform::messageBox(fehler, platform::MsgIcon::Error, platform::MsgButtons::OK);
  if (pos < 0) return;
  if (pos >= ComboBox2->count()) ComboBox2->addItem(qt(name));
  if (auto* el = core::hauptfensterelemente()) {
    auto& c21 = (*el)("ComboBox21");
    c21.Items = namen;
    c21.setItemIndex(pos);
  }
}

void vermassungregistrieren() { core::formularregistrieren<TVermassungForm>("vermassung", Vermassung); }

bool vermassungzeigen(const std::string& titel) {
  if (!core::formularerzeugen("vermassung") || !Vermassung) return false;
  Vermassung->Stilmodus = 1;
  if (!titel.empty()) Vermassung->setWindowTitle(QString::fromStdString(titel));
  return Vermassung->zeigen();
}

bool bemassunginformationzeigen(int32_t i) {
  if (!core::formularerzeugen("vermassung") || !Vermassung) return false;
  Vermassung->informationsmodus(i);
  return Vermassung->zeigen();
}

}  // namespace kv::app
