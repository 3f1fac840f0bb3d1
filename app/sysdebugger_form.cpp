#include "app/sysdebugger_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "app/sysdebugger.h"
#include "core/zahlformat.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

using platform::qt;

}  // namespace

template <class F>
void TsysdebuggerForm::ausfuehren(F handler) {
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

TsysdebuggerForm::TsysdebuggerForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  Tsysdebugger& d = sysdebugger();
  setWindowTitle(qt(d.Caption));
  auto* haupt = new QHBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setUniformItemSizes(true);
  haupt->addWidget(liste_, 1);

  auto* rechts = new QVBoxLayout;
  haupt->addLayout(rechts);
  auto knopf = [&](const char* text, auto handler) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    connect(b, &QPushButton::clicked, this, [this, handler] { ausfuehren(handler); });
    return b;
  };
  auto schalter = [&](const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), this);
    connect(c, &QCheckBox::toggled, this, [this] { ausfuehren([] {}); });
    rechts->addWidget(c);
    return c;
  };
  auto_ = new QCheckBox(QString::fromUtf8("Automatische Aktualisierung"), this);
  connect(auto_, &QCheckBox::toggled, this, [this] { ausfuehren([] { sysdebugger().CheckBox1Click(); }); });
  rechts->addWidget(auto_);
  gruppen_ = schalter("Nur Gruppen");

  auto* zahlen = new QGridLayout;
  label1_ = new QLabel(this);
  label2_ = new QLabel(this);
  label3_ = new QLabel(this);
  zahlen->addWidget(new QLabel(QString::fromUtf8("Undoschritt:"), this), 0, 0);
  zahlen->addWidget(label1_, 0, 1);
  zahlen->addWidget(new QLabel(QString::fromUtf8("Redoschritt:"), this), 1, 0);
  zahlen->addWidget(label2_, 1, 1);
  zahlen->addWidget(new QLabel(QString::fromUtf8("Gruppentiefe:"), this), 2, 0);
  zahlen->addWidget(label3_, 2, 1);
  rechts->addLayout(zahlen);

  auto* massstab = new QHBoxLayout;
  massstab_ = new QLineEdit(this);
  platform::zahlzeile(massstab_);
  massstab->addWidget(massstab_);
  massstab->addWidget(knopf("Ändern", [] { sysdebugger().Button1Click(); }));
  rechts->addLayout(massstab);
  rechts->addWidget(knopf("Alle Ebenen und Unterebenen sichtbar", [] { sysdebugger().Button2Click(); }));
  rechts->addWidget(knopf("Alle Ebenen mit Zeichnungsmasstab", [] { sysdebugger().Button3Click(); }));
  rechts->addWidget(knopf("Zeichnung aufs Blatt holen", [] { sysdebugger().Button4Click(); }));
  rechts->addWidget(knopf("Patch", [] { sysdebugger().Button5Click(); }));
  zeitmessung_ = schalter("Zeitmessung aktiv");
  schutz_ = schalter("Zeichnen auf geschützen Ebenen erlaubt");
  ladenabbrechen_ = schalter("Laden im Fehlerfall abbrechen");
  ungueltige_ = schalter("Ungültige Objeke nicht löschen");
  bitmapsnicht_ = schalter("Integrierte Bitmaps nicht laden");
  bitmapueberspringen_ = schalter("Fehlerhafte Bitmap überspringen");
  rechts->addStretch(1);
  resize(720, 520);
}

void TsysdebuggerForm::lesen() {
  Tsysdebugger& d = sysdebugger();
  d.CheckBox1 = auto_->isChecked();
  d.CheckBox11 = gruppen_->isChecked();
  d.CheckBox4 = zeitmessung_->isChecked();
  d.CheckBox13 = schutz_->isChecked();
  d.Ladenabbrechen = ladenabbrechen_->isChecked();
  d.Ungueltigebehalten = ungueltige_->isChecked();
  d.Bitmapsnichtladen = bitmapsnicht_->isChecked();
  d.Bitmapueberspringen = bitmapueberspringen_->isChecked();
  d.Edit1 = core::zahleingabe(massstab_->text().toStdString());
}

void TsysdebuggerForm::anzeigen() {
  const Tsysdebugger& d = sysdebugger();
  abgleich_ = true;
  const int alt = liste_->currentRow();
  if (gezeigt_.size() != d.Objektliste.size()) {
    liste_->clear();
    for (const auto& z : d.Objektliste) liste_->addItem(qt(z));
    gezeigt_ = d.Objektliste;
  } else {
    for (size_t k = 0; k < gezeigt_.size(); ++k)
      if (gezeigt_[k] != d.Objektliste[k]) {
        gezeigt_[k] = d.Objektliste[k];
        liste_->item(int(k))->setText(qt(gezeigt_[k]));
      }
  }
  if (alt >= 0 && alt < liste_->count()) liste_->setCurrentRow(alt);
  auto_->setChecked(d.CheckBox1);
  gruppen_->setChecked(d.CheckBox11);
  zeitmessung_->setChecked(d.CheckBox4);
  schutz_->setChecked(d.CheckBox13);
  ladenabbrechen_->setChecked(d.Ladenabbrechen);
  ungueltige_->setChecked(d.Ungueltigebehalten);
  bitmapsnicht_->setChecked(d.Bitmapsnichtladen);
  bitmapueberspringen_->setChecked(d.Bitmapueberspringen);
  label1_->setText(qt(d.Label1));
  label2_->setText(qt(d.Label2));
  label3_->setText(qt(d.Label3));
  if (core::zahleingabe(massstab_->text().toStdString()) != d.Edit1) massstab_->setText(qt(d.Edit1));
  if (d.Visible != isVisible()) setVisible(d.Visible);
  abgleich_ = false;
}

void TsysdebuggerForm::closeEvent(QCloseEvent* e) {
  lesen();
  sysdebugger().FormClose();
  e->accept();
}

namespace {
TsysdebuggerForm* fenster_ = nullptr;
}  // namespace

TsysdebuggerForm* sysdebuggerfenster() { return fenster_; }

void sysdebuggerfensteranlegen() {
  if (!QApplication::instance()) return;
  if (!fenster_) fenster_ = new TsysdebuggerForm;
  sysdebugger().geaendert = [] { fenster_->anzeigen(); };
  fenster_->anzeigen();
}

}  // namespace kv::app
