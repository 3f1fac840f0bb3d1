#include "app/speicheroptionen_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/fspinedit_widget.h"
#include "platform/graphics.h"
#include "platform/qttext.h"

namespace kv::app {

namespace {

using platform::qt;

}  // namespace

template <class F>
void TSpeicherungForm::ausfuehren(F handler) {
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

TSpeicherungForm::TSpeicherungForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt(app::TSpeicherung::Caption));
  auto* haupt = new QVBoxLayout(this);

  // On exit.
  auto* ende = new QGroupBox(qt(logik.RadioGroup1.Caption), this);
  auto* endelayout = new QVBoxLayout(ende);
  programmende_ = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    programmendeknoepfe_[i] = new QRadioButton(qt(logik.RadioGroup1.Items[size_t(i)]), ende);
    programmende_->addButton(programmendeknoepfe_[i], i);
    endelayout->addWidget(programmendeknoepfe_[i]);
  }
  haupt->addWidget(ende);

  // Automatic saving.
  auto* auto_ = new QGroupBox(QString::fromUtf8("Automatisch speichern"), this);
  auto* autolayout = new QVBoxLayout(auto_);
  aktiv_ = new QCheckBox(qt(logik.CheckBox1.Caption), auto_);
  autolayout->addWidget(aktiv_);
  auto* reihe = new QHBoxLayout;
  intervall_ = new TFSpinEdit(auto_);
  intervall_->MinValue = logik.edit1Einstellung.MinValue;
  intervall_->MaxValue = logik.edit1Einstellung.MaxValue;
  intervall_->Increment = logik.edit1Einstellung.Increment;
  intervall_->Precision = logik.edit1Einstellung.Precision;
  reihe->addWidget(new QLabel(QString::fromUtf8("Alle"), auto_));
  reihe->addWidget(intervall_);
  reihe->addWidget(new QLabel(QString::fromUtf8("Minuten"), auto_));
  reihe->addStretch();
  autolayout->addLayout(reihe);
  verzeichnis_ = new QCheckBox(qt(logik.CheckBox5.Caption), auto_);
  autolayout->addWidget(verzeichnis_);
  auto* ordnerreihe = new QHBoxLayout;
  ordner_ = new QLineEdit(auto_);
  ordner_->setReadOnly(true);
  ordnerknopf_ = new QToolButton(auto_);
  ordnerknopf_->setAutoRaise(true);
  ordnerknopf_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  ordnerreihe->addWidget(ordner_);
  ordnerreihe->addWidget(ordnerknopf_);
  autolayout->addLayout(ordnerreihe);
  loeschen_ = new QCheckBox(qt(logik.CheckBox3.Caption), auto_);
  autolayout->addWidget(loeschen_);
  haupt->addWidget(auto_);

  sicherheitskopie_ = new QCheckBox(qt(logik.CheckBox2.Caption), this);
  haupt->addWidget(sicherheitskopie_);

  aktiv_->setObjectName("CheckBox1");
  intervall_->setObjectName("edit1");
  verzeichnis_->setObjectName("CheckBox5");
  ordner_->setObjectName("Edit2");
  ordnerknopf_->setObjectName("SpeedButton1");
  loeschen_->setObjectName("CheckBox3");
  sicherheitskopie_->setObjectName("CheckBox2");

  connect(aktiv_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik.CheckBox1Click(); }); });
  connect(verzeichnis_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik.CheckBox5Click(); }); });
  connect(ordnerknopf_, &QToolButton::clicked, this, [this] { ausfuehren([this] { logik.SpeedButton1Click(); }); });
  intervall_->OnExit = [this](TFSpinEdit*) {
    ausfuehren([this] { logik.Edit1Exit(); });
    if (logik.edit1Fokus) intervall_->setFocus();
  };

  auto* knoepfe = new QHBoxLayout;
  auto* ok = new QPushButton(QString::fromUtf8("&OK"), this);
  auto* abbrechen = new QPushButton(QString::fromUtf8("A&bbrechen"), this);
  auto* hilfe = new QPushButton(QString::fromUtf8("&Hilfe"), this);
  ok->setDefault(true);
  abbrechen->setProperty(TFSpinEdit::CancelEigenschaft, true);
  connect(ok, &QPushButton::clicked, this, [this] {
    lesen();
    logik.Button1Click();
    anzeigen();
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik.Button3Click(); });
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  knoepfe->addWidget(hilfe);
  haupt->addLayout(knoepfe);
  setMinimumSize(271, 288);
}

TSpeicherungForm::~TSpeicherungForm() { intervall_->OnExit = nullptr; }

void TSpeicherungForm::anzeigen() {
  abgleich_ = true;
  const int index = logik.RadioGroup1.ItemIndex;
  for (int i = 0; i < 3; ++i) programmendeknoepfe_[i]->setChecked(i == index);
  aktiv_->setChecked(logik.CheckBox1.Checked);
  if (intervall_->Text() != logik.edit1.Text) intervall_->SetText(logik.edit1.Text);
  intervall_->setEnabled(logik.edit1.Enabled);
  const platform::Color c = platform::colorToRGB(logik.edit1.Color);
  QPalette p = intervall_->palette();
  p.setColor(QPalette::Base, QColor(platform::redOf(c), platform::greenOf(c), platform::blueOf(c)));
  intervall_->setPalette(p);
  verzeichnis_->setChecked(logik.CheckBox5.Checked);
  ordner_->setText(qt(logik.Edit2.Text));
  ordner_->setToolTip(logik.Edit2ShowHint ? qt(logik.Edit2.Hint) : QString());
  ordner_->setEnabled(logik.Edit2.Enabled);
  ordnerknopf_->setEnabled(logik.SpeedButton1.Enabled);
  loeschen_->setChecked(logik.CheckBox3.Checked);
  sicherheitskopie_->setChecked(logik.CheckBox2.Checked);
  abgleich_ = false;
}

void TSpeicherungForm::lesen() {
  logik.RadioGroup1.setItemIndex(programmende_->checkedId());
  logik.CheckBox1.Checked = aktiv_->isChecked();
  logik.edit1.Text = intervall_->Text();
  logik.CheckBox5.Checked = verzeichnis_->isChecked();
  logik.CheckBox3.Checked = loeschen_->isChecked();
  logik.CheckBox2.Checked = sicherheitskopie_->isChecked();
}

void TSpeicherungForm::done(int r) {
  if (r != QDialog::Accepted) logik.Button2Click();  // "A&bbrechen", Esc, the title bar
  QDialog::done(r);
}

bool TSpeicherungForm::zeigen() {
  logik.FormShow();
  anzeigen();
  return exec() == QDialog::Accepted;
}

bool speicheroptionenzeigen(QWidget* parent) {
  if (kontexthilfe(app::TSpeicherung::Hilfethema)) return false;
  TSpeicherungForm dialog(parent);
  return dialog.zeigen();
}

}  // namespace kv::app
