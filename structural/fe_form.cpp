// The FE slab's own controls in the structural dialog window: the mode
// buttons, the plate's extents, base thickness and bedding modulus, the two
// swatch rows of the thickness and bedding areas, and the group "Netz
// generieren" with its division grids. The logic is TFEDialog.
#include <QCheckBox>
#include <QColor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/zahlformat.h"
#include "edit/eingabefenster.h"
#include "edit/gruppendialoge_form.h"
#include "platform/zahlfeld.h"
#include "structural/fe_dialog.h"
#include "structural/fe_system.h"
#include "structural/systemdialog_form.h"

namespace kv::structural {

namespace {

// Text in the dialog state is UTF-8, so reading it as Latin-1 would break the umlauts in the
// labels.
QString fetext(const std::string& t) { return QString::fromUtf8(t.c_str()); }
std::string fezeichen(const QString& t) { return t.toUtf8().toStdString(); }

// The swatch colour of a value index (Windows RGB 0x00BBGGRR).
QColor fefeldfarbe(int index) {
  // The index must be 0 to 10 and is not checked. Red sits in the lowest byte, so the value is
  // taken apart from the low end; QColor wants red first.
  const int32_t f = FEWertfarben[size_t(index)];
  return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF);
}

// The grid belongs to eltern, which deletes it. Column 0 has no header text because
// fegitterfuellen puts the row number there; the texts of a row follow from column 1 on.
QTableWidget* feteilungsgitter(QWidget* eltern) {
  auto* t = new QTableWidget(eltern);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->setVisible(false);
  t->setColumnCount(6);
  t->setHorizontalHeaderLabels({QString(), fetext("Teillänge"), fetext("Anz. Reihen"), fetext("Summe Reihen"),
                                fetext("Elementlänge"), fetext("Restlänge")});
  // every column as wide as its header and its cells need, the last one
  // taking what the grid has left
  QHeaderView* kopf = t->horizontalHeader();
  kopf->setSectionResizeMode(QHeaderView::ResizeToContents);
  kopf->setStretchLastSection(true);
  return t;
}

void fegitterfuellen(QTableWidget* t, const std::vector<FEZeilentexte>& zeilen) {
  // two rows at least, as the grid always keeps one (empty) data row
  t->setRowCount(std::max<int>(1, int(zeilen.size())));
  // Without this, a change to no rows would leave the old texts standing in the one row that is
  // kept. The headers are not touched.
  t->clearContents();
  for (size_t r = 0; r < zeilen.size(); ++r) {
    t->setItem(int(r), 0, new QTableWidgetItem(QString::number(r + 1)));
    for (size_t c = 0; c < zeilen[r].size(); ++c)
      t->setItem(int(r), int(c) + 1, new QTableWidgetItem(fetext(zeilen[r][c])));
  }
}

}  // namespace

// Fills feedits_, dickenfelder_ and bettungsfelder_, which feabgleichen later reads by position.
// It therefore has to run once, before the first feabgleichen, and the order in which fields are
// appended must match the order used there.
void TSystemdialogForm::feaufbauen(QGroupBox* gruppe1, QVBoxLayout* g1) {
  TFEDialog* fe = fe_;
  plattenknopf_ = modusknopf("Platte definieren", [fe] { fe->SpeedButton6Click(); });
  auto* felder = new QFormLayout;
  const char* const beschriftungen[4] = {"max. Länge der Platte in x-Richtung:", "max. Länge der Platte in y-Richtung:",
                                         "Basis - Plattendicke:", "Bettungsziffer ks:"};
  for (int k = 0; k < 4; ++k) {
    auto* e = new QLineEdit(gruppe1);
    // Positions 0 and 1 are the extents, which are only displayed; 2 is the thickness and 3 the
    // bedding modulus, the positions the handlers below use.
    e->setReadOnly(k < 2);
    platform::zahlzeile(e);
    feedits_.push_back(e);
    felder->addRow(fetext(beschriftungen[k]), e);
  }
  g1->addLayout(felder);
  connect(feedits_[2], &QLineEdit::editingFinished, this, [this] { fe_->Edit3 = core::zahleingabe(fezeichen(feedits_[2]->text())); });
  // editingFinished comes on Enter and on leaving the field. The text goes into Edit6 before
  // Edit6Exit is called, so that the new value is in place by then.
  connect(feedits_[3], &QLineEdit::editingFinished, this, [this] {
    nach([this] {
      fe_->Edit6 = core::zahleingabe(fezeichen(feedits_[3]->text()));
      fe_->Edit6Exit();
    });
  });

  auto* moden = new QGridLayout;
  const std::pair<const char*, void (TFEDialog::*)()> knoepfe[] = {
      {"Aussparung", &TFEDialog::SpeedButton17Click},
      {"Linienlager eingespannt", &TFEDialog::SpeedButton20Click},
      {"Linienlager gelenkig", &TFEDialog::SpeedButton21Click},
      {"Symetrieachse", &TFEDialog::SpeedButton22Click},
      {"Elementkante", &TFEDialog::SpeedButton28Click},
      {"Punktlager eingespannt", &TFEDialog::SpeedButton23Click},
      {"Punktlager gelenkig", &TFEDialog::SpeedButton24Click},
      {"Lastpunkt", &TFEDialog::SpeedButton26Click},
      {"Dickenbereich", &TFEDialog::SpeedButton18Click},
      {"Bettungsbereich", &TFEDialog::SpeedButton19Click}};
  int platz = 0;
  for (const auto& [text, aktion] : knoepfe) {
    // Under C++17 a lambda cannot capture a structured binding, hence the plain copy of the method
    // pointer.
    auto a = aktion;
    // the mode buttons stand in a grid of their own, not in the plate's row
    QToolButton* k = modusknopf(text, [fe, a] { (fe->*a)(); }, false);
    moden->addWidget(k, platz / 3, platz % 3);
    ++platz;
  }
  // Not made by modusknopf: it is a plain button, and feabgleichen does not disable it with the
  // mode buttons. After ten buttons platz is 10, so it stands in row 3, column 1.
  auto* info = new QToolButton(gruppe1);
  info->setText(fetext("Information zu Lastpunkten"));
  info->setToolTip(info->text());
  moden->addWidget(info, platz / 3, platz % 3);
  connect(info, &QToolButton::clicked, this, [this] { nach([this] { fe_->SpeedButton27Click(); }); });
  g1->addLayout(moden);

  // the swatch rows: which one shows is chosen by the two radio buttons
  auto* reihen = new QGridLayout;
  // Radio buttons with the same parent exclude each other. This pair hangs on gruppe1 and the
  // direction pair on netzgruppe_, so neither pair switches the other.
  dickenwahl_ = new QRadioButton(fetext("Dickenbereiche"), gruppe1);
  bettungswahl_ = new QRadioButton(fetext("Bettungsbereiche"), gruppe1);
  reihen->addWidget(dickenwahl_, 0, 0);
  reihen->addWidget(bettungswahl_, 1, 0);
  for (int zeile = 0; zeile < 2; ++zeile)
    for (int i = 1; i <= 10; ++i) {
      auto* feld = new QToolButton(gruppe1);
      feld->setFixedSize(18, 18);
      feld->setAutoRaise(true);
      feld->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(fefeldfarbe(i).name()));
      reihen->addWidget(feld, zeile, i);
      (zeile == 0 ? dickenfelder_ : bettungsfelder_).push_back(feld);
    }
  g1->addLayout(reihen);
  // clicked is emitted for the user's clicks but not for setChecked, so feabgleichen can set the
  // buttons without starting these handlers again.
  connect(dickenwahl_, &QRadioButton::clicked, this, [this] { nach([this] { fe_->RadioButton1Click(); }); });
  connect(bettungswahl_, &QRadioButton::clicked, this, [this] { nach([this] { fe_->RadioButton2Click(); }); });

  // the value dialog of thickness and bedding areas
  fe->wertabfragen = [this](bool dicke, const std::string& vorgabe) {
    // f is read after the form, a temporary, is gone, so it has to be a variable of its own. The
    // callback holds this window and can be called only while the window exists.
    edit::TEingabefenster f = fewertfenster(dicke, vorgabe);
    edit::TEingabefensterForm(f, this).zeigen();
    return f.Eingabewert;
  };

  netzgruppe_ = new QGroupBox(fetext("Netz generieren"), this);
  auto* n = new QVBoxLayout(netzgruppe_);
  auto* zeile = new QHBoxLayout;
  auto* groesse = new QLineEdit(netzgruppe_);
  platform::zahlzeile(groesse);
  groesse->setToolTip(fetext("optimale Elementgröße als Vielfaches der Plattendicke"));
  // Has to be the fifth field appended: the mesh button and feabgleichen reach it as feedits_[4].
  feedits_.push_back(groesse);
  zeile->addWidget(new QLabel(fetext("Elementgröße (× Dicke):"), netzgruppe_));
  zeile->addWidget(groesse);
  netzknopf_ = new QPushButton(fetext("Netz generieren"), netzgruppe_);
  zeile->addWidget(netzknopf_);
  n->addLayout(zeile);
  auto* wahl = new QHBoxLayout;
  xrichtung_ = new QRadioButton(fetext("X-Richtung"), netzgruppe_);
  yrichtung_ = new QRadioButton(fetext("Y-Richtung"), netzgruppe_);
  ausgleichen_ = new QCheckBox(fetext("Ungenauigkeiten ausgleichen"), netzgruppe_);
  wahl->addWidget(xrichtung_);
  wahl->addWidget(yrichtung_);
  wahl->addWidget(ausgleichen_);
  n->addLayout(wahl);
  xtabelle_ = feteilungsgitter(netzgruppe_);
  ytabelle_ = feteilungsgitter(netzgruppe_);
  n->addWidget(xtabelle_, 1);
  n->addWidget(ytabelle_, 1);
  connect(groesse, &QLineEdit::editingFinished, this, [this, groesse] { fe_->Edit5 = core::zahleingabe(fezeichen(groesse->text())); });
  // toggled also comes from setChecked in feabgleichen; it then stores the value that was just
  // read from CheckBox1.
  connect(ausgleichen_, &QCheckBox::toggled, this, [this](bool an) { fe_->CheckBox1 = an; });
  connect(xrichtung_, &QRadioButton::clicked, this, [this] { nach([this] { fe_->XRichtung = true; }); });
  connect(yrichtung_, &QRadioButton::clicked, this, [this] { nach([this] { fe_->XRichtung = false; }); });
  connect(netzknopf_, &QPushButton::clicked, this, [this] {
    nach([this] {
      // the fields as typed, also when the button is clicked without leaving them
      fe_->Edit3 = core::zahleingabe(fezeichen(feedits_[2]->text()));
      fe_->Edit5 = core::zahleingabe(fezeichen(feedits_[4]->text()));
      fe_->Button4Click();
    });
  });
}

void TSystemdialogForm::feabgleichen() {
  TFEDialog& fe = *fe_;
  // In the order of feedits_, not of the names: Edit6 is at position 3 and Edit5 at 4, because the
  // element size field is built last.
  const std::string* texte[5] = {&fe.Edit1, &fe.Edit2, &fe.Edit3, &fe.Edit6, &fe.Edit5};
  // The field with the focus is left alone, or a refresh would overwrite what the user is typing.
  for (int k = 0; k < 5; ++k)
    if (!feedits_[size_t(k)]->hasFocus()) feedits_[size_t(k)]->setText(fetext(*texte[k]));
  plattenknopf_->setVisible(fe.Plattenknopf);
  for (QToolButton* k : modusknoepfe_)
    if (k != plattenknopf_) k->setEnabled(fe.Modusknoepfe);
  netzknopf_->setEnabled(fe.Button4Aktiv);
  button1_->setEnabled(fe.Button1Aktiv);
  // A checked radio button of an exclusive pair ignores setChecked(false); it goes off when its
  // partner is checked. Both calls are therefore needed: when RadioButton1 has become false, the
  // first has no effect and the second makes the change.
  dickenwahl_->setChecked(fe.RadioButton1);
  bettungswahl_->setChecked(!fe.RadioButton1);
  for (int i = 1; i <= 10; ++i) {
    QToolButton* d = dickenfelder_[size_t(i - 1)];
    QToolButton* b = bettungsfelder_[size_t(i - 1)];
    d->setVisible(fe.Dickenfelder[size_t(i)]);
    b->setVisible(fe.Bettungsfelder[size_t(i)]);
    d->setToolTip(fetext(TFEDialog::feldhinweis(true, i)));
    b->setToolTip(fetext(TFEDialog::feldhinweis(false, i)));
  }
  xrichtung_->setChecked(fe.XRichtung);
  yrichtung_->setChecked(!fe.XRichtung);
  ausgleichen_->setChecked(fe.CheckBox1);
  fegitterfuellen(xtabelle_, fe.xtabelle);
  fegitterfuellen(ytabelle_, fe.ytabelle);
  // Both grids are filled, so a change of direction only has to swap which one is visible.
  xtabelle_->setVisible(fe.XRichtung);
  ytabelle_->setVisible(!fe.XRichtung);
  // the plate's mode is the only one while it is being entered
  if (fe.Eingabemodus == 0)
    for (QToolButton* k : modusknoepfe_) k->setChecked(false);
}

}  // namespace kv::structural
