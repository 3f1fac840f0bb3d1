#include "edit/gruppendialoge_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include "core/zahlformat.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::edit {

namespace {

using platform::qt;
std::string st(const QString& s) { return s.toUtf8().toStdString(); }

QPushButton* knopf(QDialog* d, QHBoxLayout* reihe, const char* text) {
  auto* k = new QPushButton(QString::fromUtf8(text), d);
  reihe->addWidget(k);
  return k;
}

}  // namespace

TGruppendialogForm::TGruppendialogForm(TGruppendialog& logik, QWidget* parent) : QDialog(parent), logik_(logik) {
  setWindowTitle(qt(logik_.Caption));
  auto* haupt = new QVBoxLayout(this);
  auto* label = new QLabel(qt(logik_.Label1), this);
  label->setWordWrap(true);
  haupt->addWidget(label);
  edit1_ = new QLineEdit(qt(logik_.Edit1), this);
  QFont schrift(QStringLiteral("Arial"));
  schrift.setPixelSize(13);
  edit1_->setFont(schrift);
  haupt->addWidget(edit1_);
  auto* reihe = new QHBoxLayout;
  reihe->addStretch();
  ok_ = knopf(this, reihe, "&OK");
  auto* abbrechen = knopf(this, reihe, "Abbrechen");
  auto* hilfe = knopf(this, reihe, "Hilfe");
  ok_->setDefault(true);
  haupt->addLayout(reihe);
  connect(edit1_, &QLineEdit::textChanged, this, [this](const QString& t) {
    logik_.Edit1 = st(t);
    logik_.Edit1Change();
    ok_->setEnabled(logik_.OKEnabled);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    logik_.Edit1 = st(edit1_->text());
    logik_.OKClick();
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] {
    logik_.AbbrechenClick();
    reject();
  });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik_.HilfeClick(); });
}

void TGruppendialogForm::zeigen() {
  edit1_->setFocus();
  exec();
  logik_.FormClose();
}

TgruppenauswahlForm::TgruppenauswahlForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt(logik.Caption));
  auto* haupt = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  haupt->addWidget(liste_);
  nureine_ = new QCheckBox(QString::fromUtf8("Bei mehrfach vorhandenen Gruppen nur eine markieren"), this);
  haupt->addWidget(nureine_);
  auto* reihe = new QHBoxLayout;
  reihe->addStretch();
  auto* ok = knopf(this, reihe, "&OK");
  auto* abbrechen = knopf(this, reihe, "A&bbrechen");
  auto* hilfe = knopf(this, reihe, "&Hilfe");
  ok->setDefault(true);
  haupt->addLayout(reihe);
  connect(ok, &QPushButton::clicked, this, [this] {
    logik.ItemIndex = liste_->currentRow();
    logik.CheckBox1 = nureine_->isChecked();
    logik.OKClick();
    accept();
  });
  connect(liste_, &QListWidget::itemDoubleClicked, ok, &QPushButton::click);
  connect(abbrechen, &QPushButton::clicked, this, [this] {
    logik.AbbrechenClick();
    reject();
  });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik.HilfeClick(); });
}

bool TgruppenauswahlForm::zeigen() {
  logik.FormShow();
  liste_->clear();
  for (const auto& name : logik.ListBox1) liste_->addItem(qt(name));
  const bool ok = exec() == QDialog::Accepted;
  logik.FormClose();
  return ok;
}

TEingabefensterForm::TEingabefensterForm(TEingabefenster& logik, QWidget* parent) : QDialog(parent), logik_(logik) {
  setWindowTitle(qt(logik_.Caption));
  auto* haupt = new QVBoxLayout(this);
  haupt->addWidget(new QLabel(qt(logik_.Label1), this));
  auto* feld = new QHBoxLayout;
  if (logik_.Textwahl) {
    schriften_ = new QComboBox(this);
    schriften_->setEditable(true);
    schriften_->addItems(QFontDatabase::families());
    schriften_->setCurrentText(qt(logik_.Edit1));
    feld->addWidget(schriften_);
  } else {
    edit1_ = new QLineEdit(qt(logik_.Edit1), this);
    platform::zahlzeile(edit1_);
    feld->addWidget(edit1_);
  }
  feld->addWidget(new QLabel(qt(logik_.Label2), this));
  haupt->addLayout(feld);
  if (logik_.Vergleichsichtbar) {
    vergleich_ = new QButtonGroup(this);
    auto* reihe = new QHBoxLayout;
    const char* texte[] = {"kleiner", "gleich", "größer"};
    for (int k = 0; k < 3; ++k) {
      auto* r = new QRadioButton(QString::fromUtf8(texte[k]), this);
      r->setChecked(k == logik_.Vergleich);
      vergleich_->addButton(r, k);
      reihe->addWidget(r);
    }
    haupt->addLayout(reihe);
  }
  auto* reihe = new QHBoxLayout;
  reihe->addStretch();
  auto* ok = knopf(this, reihe, "&OK");
  auto* abbrechen = knopf(this, reihe, "A&bbrechen");
  ok->setDefault(true);
  haupt->addLayout(reihe);
  connect(ok, &QPushButton::clicked, this, [this] {
    logik_.Edit1 = schriften_ ? st(schriften_->currentText()) : core::zahleingabe(st(edit1_->text()));
    if (vergleich_ && vergleich_->checkedId() >= 0) logik_.Vergleich = uint8_t(vergleich_->checkedId());
    if (!logik_.OKClick()) {
      if (edit1_) {
        edit1_->setText(qt(logik_.Edit1));
        edit1_->setFocus();
      }
      return;
    }
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] {
    logik_.AbbrechenClick();
    reject();
  });
}

void TEingabefensterForm::zeigen() {
  logik_.Eingabewert = 0;
  if (exec() != QDialog::Accepted) logik_.AbbrechenClick();
}

}  // namespace kv::edit
