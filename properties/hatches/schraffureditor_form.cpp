#include "properties/hatches/schraffureditor_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"
#include "platform/qttext.h"
#include "properties/linestyles/linien_unit.h"

namespace kv::properties {

namespace {

using platform::qt;
std::string st(const QString& s) { return s.toUtf8().toStdString(); }

// Art1DrawItem: the picture of the line style at a list position, as the
// main window's line-style list shows it.
QIcon linienstilbild(int32_t position) {
  const auto& d = schraffureditordienste();
  const int32_t code = d.linienstilcode ? d.linienstilcode(position) : position + 1;
  const platform::Image bild = Tlinien_form::stilbild(code);
  return QIcon(QPixmap::fromImage(platform::imageView(bild).copy()));
}

void listesetzen(QComboBox* c, const Steuerelement& e, bool linienstile = false) {
  QStringList neu;
  for (const auto& s : e.Items) neu << qt(s);
  QStringList alt;
  for (int i = 0; i < c->count(); ++i) alt << c->itemText(i);
  if (alt != neu) {
    c->clear();
    c->addItems(neu);
    if (linienstile) {
      c->setIconSize(QSize(120, 16));
      for (int i = 0; i < c->count(); ++i) c->setItemIcon(i, linienstilbild(i));
    }
  }
  c->setCurrentIndex(e.ItemIndex < c->count() ? e.ItemIndex : -1);
  c->setEnabled(e.Enabled);
}

}  // namespace

template <class F>
void TSchraffurdialogForm::ausfuehren(F handler) {
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

TSchraffurdialogForm::TSchraffurdialogForm(QWidget* parent) : QDialog(parent), logik_(schraffur_dlg()) {
  setWindowTitle(qt("Schraffuren"));
  auto* haupt = new QVBoxLayout(this);

  auto* kopf = new QHBoxLayout;
  kopf->addWidget(new QLabel(qt("Name:"), this));
  name_ = new QComboBox(this);
  name_->setMinimumWidth(200);
  kopf->addWidget(name_, 1);
  auto* erstellen = new QPushButton(qt("Schraffur erstellen"), this);
  erstellen->setToolTip(qt("Neue Schraffur erstellen"));
  auto* kopie = new QPushButton(qt("Neu aus aktueller"), this);
  kopie->setToolTip(qt("Neue Schraffur aus aktueller Schraffur erstellen"));
  auto* loeschen = new QPushButton(qt("Schraffur löschen..."), this);
  kopf->addWidget(erstellen);
  kopf->addWidget(kopie);
  kopf->addWidget(loeschen);
  haupt->addLayout(kopf);

  tabs_ = new QTabBar(this);
  for (const auto& t : logik_.TabControl1.Items) tabs_->addTab(qt(t));
  haupt->addWidget(tabs_);

  auto* mitte = new QHBoxLayout;
  auto* familie = new QGridLayout;
  familie->addWidget(new QLabel(qt("Richtung"), this), 0, 0);
  richtung_ = new QComboBox(this);
  richtung_->setEditable(true);
  platform::zahlzeile(richtung_->lineEdit());
  for (const auto& r : logik_.richtung_combo.Items) richtung_->addItem(qt(r));
  familie->addWidget(richtung_, 0, 1);
  familie->addWidget(new QLabel(qt("Grad"), this), 0, 2);
  familie->addWidget(new QLabel(qt("Abstand"), this), 1, 1);
  familie->addWidget(new QLabel(qt("Art"), this), 1, 3);
  familie->addWidget(new QLabel(qt("Stift"), this), 1, 4);
  for (size_t j = 1; j <= 5; ++j) {
    const int z = int(j) + 1;
    linie_[j] = new QCheckBox(qt(logik_.Linie[j].Caption), this);
    abstand_[j] = new QLineEdit(this);
    abstand_[j]->setMaximumWidth(80);
    platform::zahlzeile(abstand_[j]);
    art_[j] = new QComboBox(this);
    stift_[j] = new QComboBox(this);
    familie->addWidget(linie_[j], z, 0);
    familie->addWidget(abstand_[j], z, 1);
    familie->addWidget(new QLabel(qt("mm"), this), z, 2);
    familie->addWidget(art_[j], z, 3);
    familie->addWidget(stift_[j], z, 4);
    connect(linie_[j], &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik_.Linie1Click(); }); });
    connect(abstand_[j], &QLineEdit::editingFinished, this,
            [this] { ausfuehren([this] { logik_.Linie1Click(); }); });
    for (QComboBox* c : {art_[j], stift_[j]})
      connect(c, &QComboBox::activated, this, [this] { ausfuehren([this] { logik_.Linie1Click(); }); });
  }
  massstab_ = new QCheckBox(qt(logik_.CheckBox1.Caption), this);
  familie->addWidget(massstab_, 7, 0, 1, 5);
  mitte->addLayout(familie);

  vorschaugruppe_ = new QGroupBox(this);
  auto* vl = new QVBoxLayout(vorschaugruppe_);
  vorschau_ = new platform::PaintBox(vorschaugruppe_);
  vorschau_->setFixedSize(161, 161);
  vorschau_->onPaint = [this](platform::PaintBox& box) {
    logik_.vorschaumalen(box.canvas(), box.front().width(), box.front().height());
  };
  vl->addWidget(vorschau_);
  kombination_ = new QCheckBox(qt(logik_.Kombination.Caption), vorschaugruppe_);
  vl->addWidget(kombination_);
  mitte->addWidget(vorschaugruppe_);
  haupt->addLayout(mitte);

  auto* code = new QHBoxLayout;
  code->addWidget(new QLabel(qt("Individueller Schraffurcode:"), this));
  kennung_ = new QLineEdit(this);
  code->addWidget(kennung_);
  kennungknopf_ = new QPushButton(this);
  code->addWidget(kennungknopf_);
  mitschraffur_ = new QCheckBox(qt(logik_.CheckBox2.Caption), this);
  mitschraffur_->setToolTip(qt(logik_.CheckBox2.Hint));
  mitschraffur_->setTristate(true);
  code->addWidget(mitschraffur_);
  haupt->addLayout(code);

  auto* knoepfe = new QHBoxLayout;
  auto* ok = new QPushButton(qt("&OK"), this);
  ok->setDefault(true);
  auto* abbrechen = new QPushButton(qt("A&bbrechen"), this);
  auto* hilfe = new QPushButton(qt("&Hilfe"), this);
  knoepfe->addStretch();
  knoepfe->addWidget(ok);
  knoepfe->addWidget(abbrechen);
  knoepfe->addWidget(hilfe);
  haupt->addLayout(knoepfe);

  connect(name_, &QComboBox::activated, this,
          [this](int i) { ausfuehren([this, i] { logik_.bezeichnung_comboClick(i); }); });
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    if (!abgleich_) ausfuehren([this, i] { logik_.TabControl1Change(i); });
  });
  connect(richtung_, &QComboBox::activated, this, [this] { ausfuehren([this] { logik_.richtung_comboClick(); }); });
  connect(richtung_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { ausfuehren([this] { logik_.richtung_comboClick(); }); });
  connect(massstab_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik_.CheckBox1Click(); }); });
  connect(kombination_, &QCheckBox::clicked, this, [this] { ausfuehren([this] { logik_.KombinationClick(); }); });
  connect(erstellen, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik_.speichern_buttonClick(); }); });
  connect(kopie, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik_.Button1Click(); }); });
  connect(loeschen, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik_.loeschen_buttonClick(); }); });
  connect(kennungknopf_, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik_.Button2Click(); }); });
  connect(kennung_, &QLineEdit::textEdited, this, [this] { ausfuehren([this] { logik_.Edit1Change(); }); });
  connect(ok, &QPushButton::clicked, this, [this] {
    ausfuehren([this] { logik_.ok_buttonClick(); });
    if (logik_.ModalResult == 1) accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik_.hilfe_buttonClick(); });
}

bool TSchraffurdialogForm::zeigen() {
  logik_.FormShow();
  anzeigen();
  return exec() == QDialog::Accepted;
}

void TSchraffurdialogForm::done(int r) {
  if (r != QDialog::Accepted) {
    lesen();
    logik_.abbrechen_buttonClick();
  }
  global::Bewegungssperre = 1;
  QDialog::done(r);
}

void TSchraffurdialogForm::anzeigen() {
  abgleich_ = true;
  listesetzen(name_, logik_.bezeichnung_combo);
  if (logik_.bezeichnung_combo.ItemIndex < 0) name_->setCurrentIndex(-1);
  tabs_->setCurrentIndex(std::max(logik_.TabControl1.ItemIndex, 0));
  richtung_->setEditText(qt(logik_.richtung_combo.Text));
  richtung_->setEnabled(logik_.richtung_combo.Enabled);
  for (size_t j = 1; j <= 5; ++j) {
    linie_[j]->setChecked(logik_.Linie[j].Checked);
    linie_[j]->setEnabled(logik_.Linie[j].Enabled);
    abstand_[j]->setText(qt(logik_.abstand[j].Text));
    abstand_[j]->setEnabled(logik_.abstand[j].Enabled);
    listesetzen(art_[j], logik_.Art[j], true);
    listesetzen(stift_[j], logik_.Stiftdicke[j]);
  }
  massstab_->setChecked(logik_.CheckBox1.Checked);
  massstab_->setEnabled(logik_.CheckBox1.Enabled);
  vorschaugruppe_->setTitle(qt(logik_.vorschau_group.Caption));
  kombination_->setChecked(logik_.Kombination.Checked);
  kennung_->setText(qt(logik_.Edit1.Text));
  kennung_->setReadOnly(logik_.Edit1.ReadOnly);
  kennungknopf_->setText(qt(logik_.Button2.Caption));
  kennungknopf_->setEnabled(logik_.Button2.Enabled);
  mitschraffur_->setVisible(logik_.CheckBox2.Visible);
  mitschraffur_->setCheckState(logik_.CheckBox2.State == 2   ? Qt::PartiallyChecked
                               : logik_.CheckBox2.State == 1 ? Qt::Checked
                                                             : Qt::Unchecked);
  abgleich_ = false;
  if (logik_.Vorschauneu) vorschau_->invalidate();
}

void TSchraffurdialogForm::lesen() {
  logik_.bezeichnung_combo.Text = st(name_->currentText());
  logik_.richtung_combo.Text = core::zahleingabe(st(richtung_->currentText()));
  for (size_t j = 1; j <= 5; ++j) {
    logik_.Linie[j].Checked = linie_[j]->isChecked();
    logik_.abstand[j].Text = core::zahleingabe(st(abstand_[j]->text()));
    logik_.Art[j].ItemIndex = art_[j]->currentIndex();
    logik_.Stiftdicke[j].ItemIndex = stift_[j]->currentIndex();
  }
  logik_.CheckBox1.Checked = massstab_->isChecked();
  logik_.Kombination.Checked = kombination_->isChecked();
  logik_.Edit1.Text = st(kennung_->text());
  const Qt::CheckState z = mitschraffur_->checkState();
  logik_.CheckBox2.State = z == Qt::PartiallyChecked ? 2 : z == Qt::Checked ? 1 : 0;
}

bool schraffureditorzeigen(QWidget* parent) {
  auto& d = schraffureditordienste();
  TSchraffurdialogForm form(parent);
  auto vorher = d.namefragen;
  d.namefragen = [&form](std::string& name) { return schraffurnamedialog(&form, name); };
  const bool ok = form.zeigen();
  d.namefragen = vorher;
  return ok;
}

bool schraffurnamedialog(QWidget* parent, std::string& name, const std::string& titel,
                         const std::string& beschriftung, bool leeren) {
  QDialog d(parent);
  d.setWindowTitle(qt(titel));
  auto* l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(qt(beschriftung), &d));
  auto* feld = new QLineEdit(&d);
  if (!leeren) feld->setText(qt(name));
  l->addWidget(feld);
  auto* knoepfe = new QDialogButtonBox(&d);
  auto* ok = knoepfe->addButton(qt("&OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  knoepfe->addButton(qt("Abbrechen"), QDialogButtonBox::RejectRole);
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  l->addWidget(knoepfe);
  const bool bestaetigt = d.exec() == QDialog::Accepted;
  name = schraffurnamebereinigen(st(feld->text()));
  global::Bewegungssperre = 1;
  return bestaetigt;
}

void schraffurfehlerdialog(QWidget* parent, const std::vector<std::string>& namen) {
  QDialog d(parent);
  d.setWindowTitle(qt("Fehlende Schraffuren"));
  auto* l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(qt(schraffurfehlertext(int32_t(namen.size()))), &d));
  auto* liste = new QListWidget(&d);
  for (const auto& n : namen) liste->addItem(qt(n));
  l->addWidget(liste);
  l->addWidget(new QLabel(qt(Schraffurfehlerhinweis), &d));
  auto* knoepfe = new QDialogButtonBox(&d);
  knoepfe->addButton(qt("&OK"), QDialogButtonBox::AcceptRole);
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  l->addWidget(knoepfe);
  d.exec();
  global::Bewegungssperre = 1;
}

}  // namespace kv::properties
