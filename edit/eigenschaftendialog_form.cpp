/*
 * Builds the window over a TEigenschaftendialog: one grid row per property, with search,
 * replacement and scope controls. The constructor calls FormShow first and then fills the widgets
 * from the logic object. From there the signals write the choices straight into that object, so it
 * must outlive the window. OK runs BitBtn2Click and keeps its result, which zeigen returns after
 * the modal loop ends.
 */
#include "edit/eigenschaftendialog_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"

namespace kv::edit {

namespace {

QString q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

// Selects the first entry, or none for an empty list; callers connect their signals afterwards, so
// this first choice is not reported.
QComboBox* liste(QWidget* eltern, const std::vector<std::string>& eintraege, bool editierbar = false) {
  auto* c = new QComboBox(eltern);
  for (const auto& e : eintraege) c->addItem(q(e));
  c->setEditable(editierbar);
  c->setCurrentIndex(eintraege.empty() ? -1 : 0);
  return c;
}

// The line styles as the main window's boxes show them: each item with its picture.
void stilefuellen(QComboBox* c, const std::vector<std::string>& texte, const std::vector<platform::Image>& bilder) {
  // On a refill the signals are already connected: clear reports -1, the first addItem reports 0,
  // so the stored index ends at 0 again.
  c->clear();
  for (size_t i = 0; i < texte.size(); ++i) {
    QIcon bild;
    // An item without a picture gets an empty icon and keeps its position. copy() gives the image
    // its own pixels.
    if (i < bilder.size() && !bilder[i].empty())
      bild = QIcon(QPixmap::fromImage(platform::imageView(bilder[i]).copy()));
    c->addItem(bild, q(texte[i]));
  }
  if (!bilder.empty() && !bilder.front().empty())
    c->setIconSize(QSize(bilder.front().width(), bilder.front().height()));
  c->setCurrentIndex(texte.empty() ? -1 : 0);
}

// Red sits in the lowest byte: 255 shows as #ff0000 and 65280 as #00ff00.
void farbfeld(QPushButton* b, int32_t farbe) {
  const QColor c(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
  b->setStyleSheet(QString("background-color: %1").arg(c.name()));
}

}  // namespace

TEigenschaftendialogForm::TEigenschaftendialogForm(TEigenschaftendialog& logik,
                                                   const TEigenschaftendialog::Quellen& quellen, QWidget* parent)
    : QDialog(parent), logik_(logik) {
  setObjectName("Eigenschaftendialog");
  setWindowTitle(q("Eigenschaften ersetzen"));
  // Must come before the widgets are built, since they read the lists and start values it sets.
  logik_.FormShow(quellen);
  Ersetzauftrag& a = logik_.auftrag;
  auto* gitter = new QGridLayout;
  int zeile = 0;
  // One row: title, search, "Alle", "durch", replacement, "in", scope.
  auto reihe = [&](const char* titel, QWidget* such, QWidget* ersatz, const std::vector<std::string>& bereiche,
                   bool& alle, int32_t& bereich, bool suchesperren) {
    auto* box = new QCheckBox(q("Alle"), this);
    auto* umfang = liste(this, bereiche);
    gitter->addWidget(new QLabel(q(titel), this), zeile, 0);
    gitter->addWidget(such, zeile, 1);
    gitter->addWidget(box, zeile, 2);
    gitter->addWidget(new QLabel(q("durch"), this), zeile, 3);
    gitter->addWidget(ersatz, zeile, 4);
    gitter->addWidget(new QLabel(q("in"), this), zeile, 5);
    gitter->addWidget(umfang, zeile, 6);
    ++zeile;
    // alle refers to the field in logik_.auftrag, not to a local of this lambda, so the slot stays
    // valid after reihe returns. A disabled search control keeps its value.
    connect(box, &QCheckBox::toggled, this, [&alle, such, suchesperren](bool an) {
      alle = an;
      if (suchesperren) such->setEnabled(!an);
    });
    connect(umfang, &QComboBox::currentIndexChanged, this, [&bereich](int i) { bereich = i; });
    return umfang;
  };
  auto indexfeld = [this](QComboBox* c, int32_t& ziel) {
    connect(c, &QComboBox::currentIndexChanged, this, [&ziel](int i) { ziel = i; });
  };

  auto* stift1 = liste(this, logik_.stifte), *stift2 = liste(this, logik_.stifte);
  indexfeld(stift1, a.stiftsuch), indexfeld(stift2, a.stiftersatz);
  reihe("Stifte", stift1, stift2, TEigenschaftendialog::stiftbereiche(), a.stiftalle, a.stiftbereich, true);

  auto* stil1 = new QComboBox(this), *stil2 = new QComboBox(this);
  for (QComboBox* c : {stil1, stil2}) stilefuellen(c, logik_.linienstile, logik_.linienstilbilder);
  indexfeld(stil1, a.stilsuch), indexfeld(stil2, a.stilersatz);
  auto* stilumfang =
      reihe("Linienstile", stil1, stil2, TEigenschaftendialog::stilbereiche(), a.stilalle, a.stilbereich, true);
  // Runs after the slot from reihe, as Qt calls slots in the order of connection. The old list is
  // copied because ComboBox6Change overwrites it; with equal texts the boxes keep their selection.
  connect(stilumfang, &QComboBox::currentIndexChanged, this, [this, stil1, stil2](int i) {
    const auto vorher = logik_.linienstile;
    logik_.ComboBox6Change(i);
    if (logik_.linienstile == vorher) return;
    for (QComboBox* c : {stil1, stil2}) stilefuellen(c, logik_.linienstile, logik_.linienstilbilder);
  });

  auto* hoehe1 = liste(this, logik_.schrifthoehen, true), *hoehe2 = liste(this, logik_.schrifthoehen, true);
  for (QComboBox* c : {hoehe1, hoehe2}) {
    for (int i = 0; i < c->count(); ++i) c->setItemText(i, platform::kommatext(c->itemText(i)));
    platform::zahlzeile(c->lineEdit());
  }
  // liste chose the first height, so the preset height is put in afterwards; the texts are not yet
  // connected.
  hoehe1->setEditText(q(logik_.hoehesuchtext));
  hoehe2->setEditText(q(logik_.hoeheersatztext));
  for (auto [c, text] : {std::pair{hoehe1, &logik_.hoehesuchtext}, std::pair{hoehe2, &logik_.hoeheersatztext}}) {
    // Leaving the box clamps: an entry of 30 becomes 25, in the box and in the stored text.
    connect(c->lineEdit(), &QLineEdit::editingFinished, this, [c, text] {
      *text = TEigenschaftendialog::schrifthoehepruefen(core::zahleingabe(c->currentText().toStdString()));
      c->setEditText(q(*text));
    });
    // Stores each change of the text unclamped, so OK also sees a text whose editing has not
    // finished; BitBtn2Click does the clamping.
    connect(c, &QComboBox::currentTextChanged, this, [text](const QString& t) { *text = core::zahleingabe(t.toStdString()); });
  }
  reihe("Schriftgrößen", hoehe1, hoehe2, TEigenschaftendialog::textbereiche(), a.hoehealle, a.hoehebereich, true);

  auto* schrift1 = liste(this, logik_.schriften), *schrift2 = liste(this, logik_.schriften);
  // Fonts and hatches are stored as list positions and become names only in BitBtn2Click.
  indexfeld(schrift1, logik_.schriftindex[0]), indexfeld(schrift2, logik_.schriftindex[1]);
  reihe("Schriftarten", schrift1, schrift2, TEigenschaftendialog::textbereiche(), a.schriftalle, a.schriftbereich,
        true);

  auto* farbe1 = new QPushButton(this), *farbe2 = new QPushButton(this);
  farbfeld(farbe1, a.farbesuch), farbfeld(farbe2, a.farbeersatz);
  for (auto [b, farbe] : {std::pair{farbe1, &a.farbesuch}, std::pair{farbe2, &a.farbeersatz}}) {
    connect(b, &QPushButton::clicked, this, [this, b, farbe] {
      const QColor alt((*farbe) & 0xFF, (*farbe >> 8) & 0xFF, (*farbe >> 16) & 0xFF);
      const QColor neu = QColorDialog::getColor(alt, this);
      // Cancelling the colour dialog gives an invalid colour; the old one stays.
      if (!neu.isValid()) return;
      *farbe = neu.red() | neu.green() << 8 | neu.blue() << 16;
      farbfeld(b, *farbe);
    });
  }
  // The search colour stays usable with Alle, because farbenersetzen still compares with it: a
  // match counts even where the filled or unfilled test fails.
  reihe("Farben", farbe1, farbe2, TEigenschaftendialog::farbbereichseintraege(), a.farbealle, a.farbbereich, false);

  auto* schraffur1 = liste(this, logik_.schraffursuche), *schraffur2 = liste(this, logik_.schraffurersatz);
  indexfeld(schraffur1, logik_.schraffurindex[0]), indexfeld(schraffur2, logik_.schraffurindex[1]);
  reihe("Schraffuren", schraffur1, schraffur2, TEigenschaftendialog::formbereiche(), a.schraffuralle,
        a.schraffurbereich, true);

  auto* textur1 = liste(this, logik_.textursuche), *textur2 = liste(this, logik_.texturersatz);
  indexfeld(textur1, a.textursuch), indexfeld(textur2, a.texturersatz);
  reihe("Texturen", textur1, textur2, TEigenschaftendialog::formbereiche(), a.texturalle, a.texturbereich, true);

  auto* spin1 = new platform::Ganzzahlfeld(this), *spin2 = new platform::Ganzzahlfeld(this);
  // Percent values; eigenschaftenersetzen converts them to the stored byte.
  for (auto [s, ziel] : {std::pair{spin1, &a.transparenzsuch}, std::pair{spin2, &a.transparenzersatz}}) {
    s->setRange(0, 100);
    s->setSuffix(" %");
    connect(s, &QSpinBox::valueChanged, this, [ziel](int v) { *ziel = v; });
  }
  reihe("Transparenz", spin1, spin2, TEigenschaftendialog::formbereiche(), a.transparenzalle, a.transparenzbereich,
        true);

  auto* ok = new QPushButton(q("&OK"), this);
  auto* abbrechen = new QPushButton(q("A&bbrechen"), this);
  auto* hilfe = new QPushButton(q("&Hilfe"), this);
  // The result must be stored before accept, which ends exec in zeigen.
  connect(ok, &QPushButton::clicked, this, [this] {
    geaendert_ = logik_.BitBtn2Click();
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
  hilfe->setEnabled(false);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  knoepfe->addWidget(hilfe);
  auto* aussen = new QVBoxLayout(this);
  aussen->addLayout(gitter);
  aussen->addLayout(knoepfe);
}

bool TEigenschaftendialogForm::zeigen() {
  // Cleared on each call, so cancelling after an earlier OK returns false.
  geaendert_ = false;
  exec();
  return geaendert_;
}

}  // namespace kv::edit
