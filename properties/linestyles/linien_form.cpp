#include "properties/linestyles/linien_form.h"

#include "properties/hatches/schraffureditor_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/paintbox.h"
#include "platform/zahlfeld.h"
#include "properties/linestyles/linienauswahl.h"
#include "properties/linestyles/linienmuster.h"
#include "platform/qttext.h"

namespace kv::properties {

namespace {

using platform::qt;

QPixmap bild(const platform::Image& b) {
  if (b.empty()) return QPixmap();
  return QPixmap::fromImage(platform::imageView(b).copy());
}

std::unique_ptr<TLinienForm>& formular() {
  // never destroyed at exit, when the Qt application the window belongs to is gone
  static auto* f = new std::unique_ptr<TLinienForm>;
  return *f;
}

const char* kSpalten[10] = {"Punkt", "kurze Linie", "lange Linie", "senkrechte Linie", "schräge Linie",
                            "schräge Linie", "Quadrat", "Raute", "Kreis", "Füllung"};

}  // namespace

template <class F>
void TLinienForm::ausfuehren(F handler) {
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

TLinienForm::TLinienForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(qt("Linienstile"));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  auto* haupt = new QHBoxLayout(this);
  auto* links = new QVBoxLayout;
  haupt->addLayout(links);

  seiten_ = new QTabWidget(this);
  // "Einfache Muster"
  auto* einfach = new QWidget(seiten_);
  auto* el = new QGridLayout(einfach);
  combo1_ = new QComboBox(einfach);
  auto* umbenennen1 = new QPushButton(qt("Umbenennen..."), einfach);
  el->addWidget(combo1_, 0, 0, 1, 3);
  el->addWidget(umbenennen1, 0, 3);
  auto* striche = new QGroupBox(qt(" Strichlängen "), einfach);
  auto* sl = new QGridLayout(striche);
  for (int i = 1; i <= 12; ++i) {
    const int zeile = (i - 1) / 2, spalte = ((i - 1) % 2) * 3;
    sl->addWidget(new QLabel(qt(i % 2 ? "Stift unten:" : "Stift oben:"), striche), zeile, spalte);
    auto* e = new QLineEdit(striche);
    e->setObjectName(qt("abstand" + std::to_string(i)));
    e->setMaximumWidth(60);
    platform::zahlzeile(e);
    connect(e, &QLineEdit::editingFinished, this, [this, i] { ausfuehren([this, i] { logik.abstandExit(i); }); });
    abstand_[size_t(i)] = e;
    sl->addWidget(e, zeile, spalte + 1);
    sl->addWidget(new QLabel(qt("mm"), striche), zeile, spalte + 2);
  }
  el->addWidget(striche, 1, 0, 1, 4);
  el->addWidget(new QLabel(qt("Ins DXF-Format exportieren als :"), einfach), 2, 0, 1, 2);
  combo2_ = new QComboBox(einfach);
  combo2_->setIconSize(QSize(120, 16));
  el->addWidget(combo2_, 2, 2, 1, 2);
  seiten_->addTab(einfach, qt("Einfache Muster"));

  // "Komplexe Muster"
  auto* komplex = new QWidget(seiten_);
  auto* kl = new QGridLayout(komplex);
  namen_ = new QComboBox(komplex);
  auto* umbenennen2 = new QPushButton(qt("Umbenennen..."), komplex);
  kl->addWidget(namen_, 0, 0, 1, 3);
  kl->addWidget(umbenennen2, 0, 3);
  auto* definition = new QGroupBox(qt(" Definition "), komplex);
  auto* dl = new QGridLayout(definition);
  for (int sp = 0; sp < 10; ++sp) {
    auto* kopf = new QLabel(qt(std::string(kSpalten[sp]).substr(0, 4)), definition);
    kopf->setToolTip(qt(kSpalten[sp]));
    dl->addWidget(kopf, 0, sp + 1);
  }
  for (int s = 1; s <= 12; ++s) {
    dl->addWidget(new QLabel(qt("Abschnitt " + std::to_string(s) + ":"), definition), s, 0);
    for (int sp = 0; sp < 10; ++sp) {
      const int n = 10 * s - 9 + sp;
      auto* k = new QCheckBox(definition);
      k->setObjectName(qt("CheckBox" + std::to_string(n)));
      k->setToolTip(qt(kSpalten[sp]));
      connect(k, &QCheckBox::clicked, this, [this, n] { ausfuehren([this, n] { logik.CheckBoxKlick(n); }); });
      kaesten_[size_t(n)] = k;
      dl->addWidget(k, s, sp + 1);
    }
  }
  kl->addWidget(definition, 1, 0, 1, 4);
  radio1_ = new QRadioButton(qt("Abschnittslänge abhängig von der Stiftbreite"), komplex);
  radio2_ = new QRadioButton(qt("Abschnittslänge fest: "), komplex);
  laenge_ = new QLineEdit(komplex);
  laenge_->setMaxLength(4);
  laenge_->setMaximumWidth(50);
  platform::zahlzeile(laenge_);
  kl->addWidget(radio1_, 2, 0, 1, 4);
  kl->addWidget(radio2_, 3, 0, 1, 2);
  kl->addWidget(laenge_, 3, 2);
  kl->addWidget(new QLabel(qt("mm"), komplex), 3, 3);
  seiten_->addTab(komplex, qt("Komplexe Muster"));
  links->addWidget(seiten_);

  auto* vorschaugruppe = new QGroupBox(qt("Vorschau"), this);
  auto* vl = new QVBoxLayout(vorschaugruppe);
  vorschau_ = new QLabel(vorschaugruppe);
  vl->addWidget(vorschau_);
  links->addWidget(vorschaugruppe);

  // "Verfügbare Linienstile"
  auto* rechts = new QVBoxLayout;
  auto* verfuegbar = new QGroupBox(qt("Verfügbare Linienstile"), this);
  auto* al = new QGridLayout(verfuegbar);
  auswahl_ = new QListWidget(verfuegbar);
  auswahl_->setIconSize(QSize(120, 16));
  al->addWidget(auswahl_, 0, 0, 1, 2);
  const char* beschriftung[17] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  "Alle an", "Alle aus", "Standard an", "Standard aus", "Komplexe an",
                                  "Komplexe aus", "Einfache an", "Einfache aus", "Quarn an", "Quarn aus"};
  for (int k = 7; k <= 16; ++k) {
    auto* b = new QPushButton(qt(beschriftung[k]), verfuegbar);
    connect(b, &QPushButton::clicked, this, [this, k] { ausfuehren([this, k] { logik.auswahlknopf(k); }); });
    knoepfe_[size_t(k)] = b;
    al->addWidget(b, 1 + (k - 7) / 2, (k - 7) % 2);
  }
  rechts->addWidget(verfuegbar);
  haupt->addLayout(rechts);

  auto* reihe = new QGridLayout;
  ok_ = new QPushButton(qt("&OK"), this);
  auto* abbrechen = new QPushButton(qt("A&bbrechen"), this);
  auto* hilfe = new QPushButton(qt("&Hilfe"), this);
  auto* standard = new QPushButton(qt("als &Standard"), this);
  auto* laden = new QPushButton(qt("&Laden..."), this);
  auto* speichern = new QPushButton(qt("S&peichern..."), this);
  reihe->addWidget(ok_, 0, 0);
  reihe->addWidget(abbrechen, 0, 1);
  reihe->addWidget(hilfe, 0, 2);
  reihe->addWidget(standard, 1, 0);
  reihe->addWidget(laden, 1, 1);
  reihe->addWidget(speichern, 1, 2);
  rechts->addLayout(reihe);

  connect(seiten_, &QTabWidget::currentChanged, this, [this](int seite) {
    ausfuehren([this, seite] {
      if (seite == 0)
        logik.TabSheet1Show();
      else
        logik.TabSheet2Show();
    });
  });
  connect(combo1_, &QComboBox::activated, this, [this] { ausfuehren([this] { logik.ComboBox1Change(); }); });
  connect(combo2_, &QComboBox::activated, this, [this] { ausfuehren([this] { logik.ComboBox2Change(); }); });
  connect(namen_, &QComboBox::activated, this, [this] { ausfuehren([this] { logik.namenChange(); }); });
  connect(umbenennen1, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.rename_btnClick(); }); });
  connect(umbenennen2, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.rename_btnClick(); }); });
  connect(radio1_, &QRadioButton::clicked, this, [this] { ausfuehren([this] { logik.RadioButton1Click(); }); });
  connect(radio2_, &QRadioButton::clicked, this, [this] { ausfuehren([this] { logik.RadioButton2Click(); }); });
  connect(laenge_, &QLineEdit::textEdited, this, [this] { ausfuehren([this] { logik.FSpinEdit1Change(); }); });
  connect(auswahl_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (abgleich_) return;
    const int i = auswahl_->row(item);
    auto& m = Linienstilauswahl.Markiert;
    if (i >= 0 && size_t(i) < m.size()) m[size_t(i)] = item->checkState() == Qt::Checked ? 1 : 0;
  });
  connect(ok_, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.ok_buttonClick(true); }); });
  connect(abbrechen, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.Button2Click(); }); });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik.Button3Click(); });
  connect(standard, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.AlsStandard_BtnClick(); }); });
  connect(laden, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.Button1Click(); }); });
  connect(speichern, &QPushButton::clicked, this, [this] { ausfuehren([this] { logik.Button4Click(); }); });

  auto ordner = [] { return QFileInfo(qt(global::Linienmusterdatei)).absolutePath(); };
  logik.oeffnendialog = [this, ordner](std::string& datei) {
    const QString d = QFileDialog::getOpenFileName(this, qt("Linienmuster laden"), ordner(),
                                                   qt("Linienmuster (*.klm)"));
    if (d.isEmpty()) return false;
    datei = d.toStdString();
    return true;
  };
  logik.speicherndialog = [this, ordner](std::string& datei) {
    QFileDialog dlg(this, qt("Linienmuster speichern"), ordner(), qt("Linienmuster (*.klm)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix("klm");
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    datei = dlg.selectedFiles().front().toStdString();
    return true;
  };
  // the hatch editor's name dialog, borrowed with the caption and label given
  logik.namendialog = [this](const std::string& caption, const std::string& label, std::string& name) {
    return schraffurnamedialog(this, name, caption, label, false);
  };
  logik.schliessen = [this] {
    schliessend_ = true;
    hide();
    schliessend_ = false;
  };
  logik.FormCreate();
  for (int i = 1; i <= 9; ++i) combo2_->addItem(QIcon(bild(logik.lsImage[size_t(i)])), QString());
  linien_form = &logik;
}

TLinienForm::~TLinienForm() {
  if (linien_form == &logik) linien_form = nullptr;
}

void TLinienForm::auswahllistefuellen() {
  const auto& l = Linienstilauswahl;
  auswahl_->clear();
  for (size_t i = 0; i < l.Items.size(); ++i) {
    auto* item = new QListWidgetItem(auswahl_);
    item->setIcon(QIcon(bild(Tlinien_form::stilbild(linienstilcode(int32_t(i))))));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i < l.Markiert.size() && l.Markiert[i] ? Qt::Checked : Qt::Unchecked);
  }
}

void TLinienForm::anzeigen() {
  abgleich_ = true;
  seiten_->setCurrentIndex(logik.Seite);
  combo1_->clear();
  for (const auto& n : logik.ComboBox1) combo1_->addItem(qt(n));
  combo1_->setCurrentIndex(logik.ComboBox1Index);
  namen_->clear();
  for (const auto& n : logik.namen) namen_->addItem(qt(n));
  namen_->setCurrentIndex(logik.namenIndex);
  for (size_t i = 1; i <= 12; ++i) abstand_[i]->setText(qt(logik.abstand[i]));
  combo2_->setCurrentIndex(logik.ComboBox2Index);
  for (size_t n = 1; n <= 120; ++n) {
    kaesten_[n]->setChecked(logik.CheckBox[n].Checked);
    kaesten_[n]->setEnabled(logik.CheckBox[n].Enabled);
  }
  radio1_->setChecked(logik.RadioButton1);
  radio2_->setChecked(logik.RadioButton2);
  if (core::zahleingabe(laenge_->text().toStdString()) != logik.FSpinEdit1) laenge_->setText(qt(logik.FSpinEdit1));
  vorschau_->setPixmap(bild(logik.LinienVorschau));
  knoepfe_[15]->setVisible(logik.Button15Visible);
  knoepfe_[16]->setVisible(logik.Button16Visible);
  const auto& l = Linienstilauswahl;
  if (auswahl_->count() != int(l.Items.size())) {
    auswahllistefuellen();
  } else {
    for (int i = 0; i < auswahl_->count(); ++i)
      auswahl_->item(i)->setCheckState(size_t(i) < l.Markiert.size() && l.Markiert[size_t(i)] ? Qt::Checked
                                                                                                 : Qt::Unchecked);
  }
  abgleich_ = false;
}

void TLinienForm::lesen() {
  logik.ComboBox1Index = combo1_->currentIndex() < 0 ? 0 : combo1_->currentIndex();
  logik.namenIndex = namen_->currentIndex() < 0 ? 0 : namen_->currentIndex();
  for (size_t i = 1; i <= 12; ++i) logik.abstand[i] = core::zahleingabe(abstand_[i]->text().toStdString());
  logik.ComboBox2Index = combo2_->currentIndex() < 0 ? 0 : combo2_->currentIndex();
  logik.FSpinEdit1 = core::zahleingabe(laenge_->text().toStdString());
  logik.Seite = seiten_->currentIndex();
}

void TLinienForm::zeigen() {
  abgleich_ = true;
  auswahllistefuellen();
  abgleich_ = false;
  logik.FormShow();
  anzeigen();
  show();
  raise();
  activateWindow();
  ok_->setFocus();
}

void TLinienForm::closeEvent(QCloseEvent* e) {
  if (!schliessend_) {
    lesen();
    logik.FormClose();
  }
  QDialog::closeEvent(e);
}

void TLinienForm::changeEvent(QEvent* e) {
  // Every activation takes a new backup and selects the first patterns.
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !abgleich_) {
    logik.FormShow();
    anzeigen();
  }
  QDialog::changeEvent(e);
}

void TLinienForm::moveEvent(QMoveEvent* e) {
  global::Bewegungssperre = 1;
  QDialog::moveEvent(e);
}

TLinienForm* linienform() { return formular().get(); }

void linienformerzeugen() {
  if (!formular()) {
    formular() = std::make_unique<TLinienForm>(QApplication::activeWindow());
    // The window goes with the application, not after it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { formular().reset(); });
  }
}

void liniendialogzeigen() {
  linienformerzeugen();
  formular()->zeigen();
}

}  // namespace kv::properties
