#include "properties/hatches/texturendialog_form.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/global.h"
#include "platform/paintbox.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::properties {

namespace {

using platform::qt;

// A library button that also reports right clicks.
class Bibliothekknopf : public QToolButton {
 public:
  using QToolButton::QToolButton;
  std::function<void()> rechtsklick;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton && rechtsklick) {
      rechtsklick();
      return;
    }
    QToolButton::mousePressEvent(e);
  }
};

QPixmap vorschaubild(const platform::Image* bild) {
  if (!bild || bild->empty()) return {};
  int32_t b, h;
  texturvorschaugroesse(bild->width(), bild->height(), b, h);
  return QPixmap::fromImage(platform::imageView(*bild).scaled(b, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

template <class F>
void TTexturendialogForm::ausfuehren(F handler) {
  if (abgleich_) return;
  lesen();
  handler();
  anzeigen();
}

TTexturendialogForm::TTexturendialogForm(QWidget* parent) : QDialog(parent), logik_(texturendialog()) {
  setWindowTitle(qt("Texturen"));
  auto* haupt = new QVBoxLayout(this);
  auto* oben = new QHBoxLayout;
  auto* ordner = new QToolButton(this);
  ordner->setText(qt("…"));
  ordner->setToolTip(qt("Ordner für Texturen auswählen"));
  oben->addWidget(ordner);
  connect(ordner, &QToolButton::clicked, this, [this] { ausfuehren([this] { logik_.SpeedButton4Click(); }); });
  for (int k = 1; k <= 3; ++k) {
    auto* knopf = new Bibliothekknopf(this);
    knopf->setText(QString::number(k));
    knopf->setToolTip(qt(logik_.Bibliothek[size_t(k)].Hint));
    knopf->rechtsklick = [this, k] { ausfuehren([this, k] { logik_.Bibliothekrechtsklick(k); }); };
    connect(knopf, &QToolButton::clicked, this, [this, k] { ausfuehren([this, k] { logik_.Bibliothekklick(k); }); });
    bibliothek_[size_t(k)] = knopf;
    oben->addWidget(knopf);
  }
  oben->addStretch();
  oben->addWidget(new QLabel(qt("Faktor:"), this));
  faktor_ = new platform::Ganzzahlfeld(this);
  faktor_->setRange(0, 250);
  faktor_->setSpecialValueText(" ");
  faktor_->installEventFilter(this);
  oben->addWidget(faktor_);
  oben->addWidget(new QLabel(qt("%"), this));
  haupt->addLayout(oben);

  auto* mitte = new QHBoxLayout;
  liste_ = new QListWidget(this);
  liste_->setViewMode(QListView::IconMode);
  liste_->setIconSize(QSize(70, 70));
  liste_->setGridSize(QSize(100, 96));
  liste_->setTextElideMode(Qt::ElideNone);
  liste_->setMinimumWidth(5 * 102);
  liste_->setResizeMode(QListView::Adjust);
  mitte->addWidget(liste_, 1);
  auto* rollen = new QScrollArea(this);
  rollen->setFixedSize(260, 260);
  bild_ = new QLabel(rollen);
  rollen->setWidget(bild_);
  mitte->addWidget(rollen);
  haupt->addLayout(mitte);

  einfarbig_ = new QCheckBox(qt(logik_.CheckBox1.Caption), this);
  haupt->addWidget(einfarbig_);
  status_ = new QLabel(this);
  status_->setFrameShape(QFrame::Panel);
  haupt->addWidget(status_);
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

  connect(liste_, &QListWidget::currentRowChanged, this,
          [this](int i) { ausfuehren([this, i] { logik_.texturListBoxClick(i); }); });
  connect(ok, &QPushButton::clicked, this, [this] {
    ausfuehren([this] { logik_.Button1Click(); });
    accept();
  });
  connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
  connect(hilfe, &QPushButton::clicked, this, [this] { logik_.Button3Click(); });
}

void texturendialogzeigen(QWidget* parent) {
  auto& d = texturdialogdienste();
  auto vorher = d.ordnerwaehlen;
  TTexturendialogForm form(parent);
  d.ordnerwaehlen = [&form](std::string& ordner) {
    const QString gewaehlt = QFileDialog::getExistingDirectory(&form, qt("Ordner für Texturen auswählen"), qt(ordner));
    if (gewaehlt.isEmpty()) return false;
    ordner = gewaehlt.toUtf8().toStdString() + "/";
    return true;
  };
  form.zeigen();
  d.ordnerwaehlen = vorher;
}

void TTexturendialogForm::zeigen() {
  logik_.FormShow();
  anzeigen();
  exec();
}

bool TTexturendialogForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == faktor_ && ereignis->type() == QEvent::FocusIn)
    ausfuehren([this] { logik_.SpinEdit2Enter(); });
  return QDialog::eventFilter(objekt, ereignis);
}

void TTexturendialogForm::done(int r) {
  global::Bewegungssperre = 1;
  QDialog::done(r);
}

void TTexturendialogForm::anzeigen() {
  abgleich_ = true;
  QStringList alt;
  for (int i = 0; i < liste_->count(); ++i) alt << liste_->item(i)->data(Qt::UserRole).toString();
  QStringList neu;
  for (const auto& s : logik_.texturListBox.Items) neu << qt(s);
  if (alt != neu) {
    liste_->clear();
    const auto& d = texturdialogdienste();
    for (size_t i = 0; i < logik_.texturListBox.Items.size(); ++i) {
      const auto bild = d.texturbild ? d.texturbild(i) : nullptr;
      auto* eintrag = new QListWidgetItem(QIcon(vorschaubild(bild.get())),
                                          qt(texturbeschriftung(logik_.texturListBox.Items[i])), liste_);
      eintrag->setData(Qt::UserRole, neu[int(i)]);
    }
  }
  liste_->setCurrentRow(logik_.texturListBox.ItemIndex);
  bool zahl = false;
  const int f = QString::fromStdString(logik_.SpinEdit2.Text).toInt(&zahl);
  faktor_->setValue(zahl ? f : 0);
  einfarbig_->setVisible(logik_.CheckBox1.Visible);
  einfarbig_->setChecked(logik_.CheckBox1.Checked);
  status_->setText(qt(logik_.Panel1.Caption));
  if (logik_.Image1 && !logik_.Image1->empty()) {
    bild_->setPixmap(QPixmap::fromImage(platform::imageView(*logik_.Image1).copy()));
    bild_->resize(logik_.Image1->width(), logik_.Image1->height());
  } else {
    bild_->clear();
  }
  abgleich_ = false;
}

void TTexturendialogForm::lesen() {
  logik_.SpinEdit2.Text = faktor_->value() == 0 ? std::string() : std::to_string(faktor_->value());
  logik_.CheckBox1.Checked = einfarbig_->isChecked();
}

}  // namespace kv::properties
