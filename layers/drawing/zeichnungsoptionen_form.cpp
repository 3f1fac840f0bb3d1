/*
 * Builds the sheet options window and keeps its widgets in step with a TProjektoptionen, which
 * holds the state and makes the decisions. Widget signals, apart from help and cancel, go through
 * ausfuehren: the field texts are copied into the logic, one handler runs, and anzeigen writes the
 * whole state back, since a handler may change other fields too. abgleich_ is set during that
 * write so that events it causes do not start another round. zeigen frames the modal loop with
 * FormShow before it and FormClose after it.
 */
#include "layers/drawing/zeichnungsoptionen_form.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include "core/zahlformat.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::layers {

namespace {

using platform::qt;
using platform::text;

}  // namespace

// Copying comes first because the handlers work on the logic's strings and not on the widgets. The
// early return drops calls made while anzeigen is writing, when disabling or hiding a focused
// field can raise a focus event with only half the state shown.
template <class F>
void TProjektoptionenForm::ausfuehren(F handler) {
  if (abgleich_) return;
  logik_.edit1 = core::zahleingabe(text(massstab_->text()));
  logik_.edit2 = core::zahleingabe(text(breite_->text()));
  logik_.edit3 = core::zahleingabe(text(hoehe_->text()));
  logik_.Edit4 = text(name_->text());
  logik_.SpeedButton31 = proportionen_->isChecked();
  handler();
  anzeigen();
}

TProjektoptionenForm::TProjektoptionenForm(TProjektoptionen& logik, QWidget* parent)
    : QDialog(parent), logik_(logik) {
  auto* haupt = new QGridLayout(this);

  auto* format = new QGroupBox(QString::fromUtf8("Blattformat"), this);
  auto* fl = new QGridLayout(format);
  // k is both the index into Formate and the Blattformat value handed to the logic. Two columns
  // put the paper sizes with portrait left and landscape right; k = 7, A2 landscape, lands in row
  // 3, column 1. The fourteen buttons fill rows 0 to 6, so the size fields start in row 7.
  for (int k = 0; k < 14; ++k) {
    formate_[size_t(k)] = new QRadioButton(QString::fromUtf8(Formate[size_t(k)].caption), format);
    fl->addWidget(formate_[size_t(k)], k / 2, k % 2);
    connect(formate_[size_t(k)], &QRadioButton::clicked, this,
            [this, k] { ausfuehren([this, k] { logik_.Formatklick(k); }); });
  }
  breite_ = new QLineEdit(format);
  hoehe_ = new QLineEdit(format);
  breite_->setObjectName(QStringLiteral("Breite"));
  hoehe_->setObjectName(QStringLiteral("Hoehe"));
  platform::zahlzeile(breite_);
  platform::zahlzeile(hoehe_);
  label4_ = new QLabel(format);
  label5_ = new QLabel(format);
  fl->addWidget(new QLabel(QString::fromUtf8("Breite:"), format), 7, 0);
  auto* bz = new QHBoxLayout;
  bz->addWidget(breite_);
  bz->addWidget(label4_);
  fl->addLayout(bz, 7, 1);
  fl->addWidget(new QLabel(QString::fromUtf8("Höhe:"), format), 8, 0);
  auto* hz = new QHBoxLayout;
  hz->addWidget(hoehe_);
  hz->addWidget(label5_);
  fl->addLayout(hz, 8, 1);
  // This button has no handler: its state reaches the logic with the next event that passes
  // through ausfuehren.
  proportionen_ = new QToolButton(format);
  proportionen_->setCheckable(true);
  proportionen_->setToolTip(QString::fromUtf8("Proportionen erhalten"));
  proportionen_->setText(QString::fromUtf8("∞"));
  fl->addWidget(proportionen_, 7, 2, 2, 1);
  auto* drucker = new QPushButton(QString::fromUtf8("Drucker einrichten..."), format);
  fl->addWidget(drucker, 9, 0, 1, 2);
  connect(drucker, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik_.Button5Click(); }); });
  // QLineEdit has no signal for gaining focus, so an event filter calls the Enter handlers.
  for (QLineEdit* feld : {breite_, hoehe_}) feld->installEventFilter(this);
  // textEdited reports typing only and stays silent on setText, so the rewriting in anzeigen
  // cannot call the change handlers.
  connect(breite_, &QLineEdit::textEdited, this, [this] { ausfuehren([this] { logik_.edit2Change(); }); });
  connect(hoehe_, &QLineEdit::textEdited, this, [this] { ausfuehren([this] { logik_.edit3Change(); }); });
  connect(breite_, &QLineEdit::editingFinished, this, [this] { ausfuehren([this] { logik_.Edit2Exit(); }); });
  connect(hoehe_, &QLineEdit::editingFinished, this, [this] { ausfuehren([this] { logik_.Edit3Exit(); }); });
  haupt->addWidget(format, 0, 0, 3, 1);

  massstabgruppe_ = new QGroupBox(QString::fromUtf8("Maßstab"), this);
  auto* ml = new QGridLayout(massstabgruppe_);
  for (int k = 0; k < 12; ++k) {
    massstaebe_[size_t(k)] = new QRadioButton(QString::fromUtf8(Zeichnungsmassstaebe[size_t(k)].caption), massstabgruppe_);
    ml->addWidget(massstaebe_[size_t(k)], k / 2, k % 2);
    connect(massstaebe_[size_t(k)], &QRadioButton::clicked, this,
            [this, k] { ausfuehren([this, k] { logik_.Massstabklick(k); }); });
  }
  ml->addWidget(new QLabel(QString::fromUtf8("1:"), massstabgruppe_), 6, 0);
  massstab_ = new QLineEdit(massstabgruppe_);
  massstab_->setObjectName(QStringLiteral("Massstab"));
  platform::zahlzeile(massstab_);
  ml->addWidget(massstab_, 6, 1);
  connect(massstab_, &QLineEdit::textEdited, this, [this] { ausfuehren([this] { logik_.Edit1Change(); }); });
  connect(massstab_, &QLineEdit::editingFinished, this, [this] { ausfuehren([this] { logik_.Edit1Exit(); }); });
  haupt->addWidget(massstabgruppe_, 0, 1);

  einheitengruppe_ = new QGroupBox(QString::fromUtf8("Maßeinheiten in"), this);
  auto* el = new QGridLayout(einheitengruppe_);
  // The logic gets the position in Einheiten, not the unit code: k = 5 is Yard, whose code is 7.
  for (int k = 0; k < 8; ++k) {
    einheiten_[size_t(k)] = new QRadioButton(QString::fromUtf8(Einheiten[size_t(k)].caption), einheitengruppe_);
    el->addWidget(einheiten_[size_t(k)], k / 2, k % 2);
    connect(einheiten_[size_t(k)], &QRadioButton::clicked, this,
            [this, k] { ausfuehren([this, k] { logik_.RadioGroup1Click(k); }); });
  }
  haupt->addWidget(einheitengruppe_, 1, 1);

  namensgruppe_ = new QGroupBox(QString::fromUtf8("Name"), this);
  auto* nl = new QVBoxLayout(namensgruppe_);
  name_ = new QLineEdit(namensgruppe_);
  nl->addWidget(name_);
  haupt->addWidget(namensgruppe_, 2, 1);

  auto* k = new QDialogButtonBox(this);
  QPushButton* ok = k->addButton(QString::fromUtf8("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  k->addButton(QString::fromUtf8("A&bbrechen"), QDialogButtonBox::RejectRole);
  QPushButton* hilfe = k->addButton(QString::fromUtf8("&Hilfe"), QDialogButtonBox::HelpRole);
  connect(hilfe, &QPushButton::clicked, this, [this] { logik_.Button4Click(); });
  // Button1Click runs through ausfuehren so that the text still in the fields is taken over before
  // the dialog closes.
  connect(k, &QDialogButtonBox::accepted, this, [this] {
    ausfuehren([this] { logik_.Button1Click(); });
    accept();
  });
  connect(k, &QDialogButtonBox::rejected, this, &QDialog::reject);
  haupt->addWidget(k, 3, 0, 1, 2);
}

bool TProjektoptionenForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusIn) {
    if (objekt == breite_) ausfuehren([this] { logik_.edit2Enter(); });
    if (objekt == hoehe_) ausfuehren([this] { logik_.edit3Enter(); });
  }
  return QDialog::eventFilter(objekt, ereignis);
}

void TProjektoptionenForm::anzeigen() {
  abgleich_ = true;
  setWindowTitle(qt(logik_.Caption));
  // Radio buttons with the same parent exclude each other, and Qt does not let the checked one be
  // unchecked directly; checking the button whose index matches clears the previous one.
  for (size_t k = 0; k < formate_.size(); ++k) formate_[k]->setChecked(int32_t(k) == logik_.Format);
  for (size_t k = 0; k < massstaebe_.size(); ++k) massstaebe_[k]->setChecked(int32_t(k) == logik_.Massstabknopf);
  for (size_t k = 0; k < einheiten_.size(); ++k) einheiten_[k]->setChecked(int32_t(k) == logik_.RadioGroup1);
  // setText moves the cursor to the end, and anzeigen runs after each keystroke, so a field is
  // written only when its text differs.
  auto setzen = [](QLineEdit* feld, const std::string& t) {
    if (text(feld->text()) != t) feld->setText(qt(t));
  };
  // a number field shows the comma, its logic keeps the user's separator
  auto zahlsetzen = [](QLineEdit* feld, const std::string& t) {
    if (core::zahleingabe(text(feld->text())) != t) feld->setText(qt(t));
  };
  zahlsetzen(breite_, logik_.edit2);
  zahlsetzen(hoehe_, logik_.edit3);
  zahlsetzen(massstab_, logik_.edit1);
  setzen(name_, logik_.Edit4);
  breite_->setEnabled(logik_.GroessenEnabled);
  hoehe_->setEnabled(logik_.GroessenEnabled);
  massstab_->setEnabled(logik_.edit1Enabled);
  label4_->setText(qt(logik_.Label4));
  label5_->setText(qt(logik_.Label5));
  proportionen_->setChecked(logik_.SpeedButton31);
  massstabgruppe_->setVisible(logik_.Massstabgruppesichtbar);
  einheitengruppe_->setVisible(logik_.Einheitengruppesichtbar);
  namensgruppe_->setVisible(logik_.Namensgruppesichtbar);
  abgleich_ = false;
}

// FormShow must fill the state before anzeigen copies it to the widgets. The result comes from the
// logic's ModalResultOK and not from exec, and FormClose runs for OK and cancel alike.
bool TProjektoptionenForm::zeigen() {
  name_->setText(qt(logik_.Edit4));
  logik_.FormShow();
  anzeigen();
  exec();
  logik_.FormClose();
  return logik_.ModalResultOK;
}

}  // namespace kv::layers
