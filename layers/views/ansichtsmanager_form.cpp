#include "layers/views/ansichtsmanager_form.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QScreen>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include "platform/qttext.h"

namespace kv::layers {

namespace {

using platform::qt;

struct Knopf {
  int nummer;
  const char* hinweis;
  const char* zeichen;
  const char* beschriftung;  // shown where the font has no picture for `zeichen`
};
const Knopf Knoepfe[] = {
    {1, "Ansicht definieren", "+", "+"},
    {2, "Ansicht zeigen", "👁", "Zeigen"},
    {3, "Ansicht umbennen", "✎", "Umbenennen"},
    {4, "Ansicht löschen", "✕", "Löschen"},
    {9, "Ansicht zehn Zeilen oben verschieben", "⇑", "10 hoch"},
    {5, "Ansicht eine Zeile nach oben verschieben", "↑", "Hoch"},
    {6, "Ansicht eine Zeile nach unten verschieben", "↓", "Runter"},
    {10, "Ansicht 10 Zeilen nach unten verschieben", "⇓", "10 runter"},
    {7, "Hilfe", "?", "?"},
    {8, "Bildausschnit beibehalten", "▣", "Ausschnitt"},
};

// The picture character where the widget's font has it, else the caption.
QString ansichtsknopftext(const QWidget* w, const char* zeichen, const char* beschriftung) {
  const QString z = QString::fromUtf8(zeichen);
  const QFontMetrics m(w->font());
  for (const uint c : z.toUcs4())
    if (!m.inFontUcs4(c)) return QString::fromUtf8(beschriftung);
  return z;
}

}  // namespace

template <class F>
void TProjektmanagerForm::ausfuehren(F handler) {
  if (abgleich_) return;
  felderlesen();
  handler();
  neuaufbauen();
}

TProjektmanagerForm::TProjektmanagerForm(TProjektmanager& logik, QWidget* parent)
    : QWidget(parent, Qt::Tool), logik_(logik) {
  setWindowTitle(qt(logik.Caption));
  auto* haupt = new QHBoxLayout(this);
  // The 60 rows scroll: the window is never taller than the screen.
  auto* rollbereich = new QScrollArea(this);
  rollbereich->setObjectName("Ansichtsliste");
  rollbereich->setWidgetResizable(true);
  rollbereich->setFrameShape(QFrame::NoFrame);
  auto* gruppe = new QGroupBox(QString::fromUtf8("Ansichten"), rollbereich);
  auto* gl = new QGridLayout(gruppe);
  gl->setVerticalSpacing(1);
  gl->addWidget(new QLabel(QString::fromUtf8("Nr."), gruppe), 0, 0);
  gl->addWidget(new QLabel(QString::fromUtf8("Beschreibung"), gruppe), 0, 1);
  auto* auswahl = new QButtonGroup(this);
  for (int n = 1; n <= core::Ansichtenmax + 1; ++n) {
    const bool frei = n > core::Ansichtenmax;
    auto* r = new QRadioButton(frei ? QString::fromUtf8("Freie Ansicht") : QString::number(n), gruppe);
    zeilen_[size_t(n)] = r;
    auswahl->addButton(r, n);
    if (frei) {
      r->setEnabled(false);
      gl->addWidget(r, n, 0, 1, 2);
      continue;
    }
    gl->addWidget(r, n, 0);
    auto* e = new QLineEdit(gruppe);
    e->setFrame(false);
    e->setFixedHeight(14);
    namen_[size_t(n)] = e;
    gl->addWidget(e, n, 1);
    connect(r, &QRadioButton::clicked, this, [this, n] { ausfuehren([this, n] { logik_.RadioButtonClick(n); }); });
  }
  rollbereich->setWidget(gruppe);
  haupt->addWidget(rollbereich, 1);
  auto* spalte = new QVBoxLayout;
  for (const Knopf& k : Knoepfe) {
    auto* b = new QToolButton(this);
    b->setText(ansichtsknopftext(b, k.zeichen, k.beschriftung));
    b->setToolTip(QString::fromUtf8(k.hinweis));
    b->setAutoRaise(true);
    knoepfe_[size_t(k.nummer)] = b;
    if (k.nummer == 8) {
      b->setCheckable(true);
      spalte->addStretch();
    }
    spalte->addWidget(b);
    const int nr = k.nummer;
    connect(b, &QToolButton::clicked, this, [this, nr] {
      ausfuehren([this, nr] {
        switch (nr) {
          case 1: logik_.SpeedButton1Click(); break;
          case 2: logik_.SpeedButton2Click(); break;
          case 3: logik_.SpeedButton3Click(); break;
          case 4: logik_.SpeedButton4Click(); break;
          case 5: logik_.SpeedButton5Click(); break;
          case 6: logik_.SpeedButton6Click(); break;
          case 7: logik_.SpeedButton7Click(); break;
          case 8:
            logik_.SpeedButton8 = knoepfe_[8]->isChecked();
            logik_.SpeedButton8Click();
            break;
          case 9: logik_.SpeedButton9Click(); break;
          case 10: logik_.SpeedButton10Click(); break;
          default: break;
        }
      });
    });
  }
  knoepfe_[4]->installEventFilter(this);
  haupt->addLayout(spalte);
}

bool TProjektmanagerForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == knoepfe_[4] && ereignis->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(ereignis)->button() == Qt::RightButton) {
    ausfuehren([this] { logik_.SpeedButton4MouseDown(true); });
    return true;
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void TProjektmanagerForm::felderlesen() {
  for (int n = 1; n <= core::Ansichtenmax; ++n) logik_.Edit[size_t(n)] = namen_[size_t(n)]->text().toUtf8().toStdString();
}

void TProjektmanagerForm::neuaufbauen() {
  abgleich_ = true;
  for (int n = 1; n <= core::Ansichtenmax; ++n) {
    QLineEdit* e = namen_[size_t(n)];
    if (e->text().toUtf8().toStdString() != logik_.Edit[size_t(n)]) e->setText(qt(logik_.Edit[size_t(n)]));
    e->setEnabled(logik_.EditEnabled[size_t(n)]);
    QFont f = zeilen_[size_t(n)]->font();
    f.setBold(logik_.Fett[size_t(n)]);
    zeilen_[size_t(n)]->setFont(f);
  }
  const int gewaehlt = logik_.Auswahl >= 1 ? logik_.Auswahl : core::Ansichtenmax + 1;
  zeilen_[size_t(gewaehlt)]->setChecked(true);
  knoepfe_[8]->setChecked(logik_.SpeedButton8);
  if (isVisible() && logik_.Fokus >= 1 && logik_.Fokus <= core::Ansichtenmax) namen_[size_t(logik_.Fokus)]->setFocus();
  abgleich_ = false;
}

void TProjektmanagerForm::zeigen() {
  logik_.FormShow();
  QRect ort(logik_.Left, logik_.Top, logik_.Width, logik_.Height);
  // on the screen, all of it: the rows scroll inside
  if (const QScreen* s = screen()) {
    const QRect frei = s->availableGeometry();
    // a place off this screen (stored on a larger one): that of a first start
    if (ort.left() < frei.left() || ort.left() > frei.right() - 200 || ort.top() < frei.top() ||
        ort.top() > frei.bottom() - 100)
      ort.moveTo(std::max(frei.left(), int(TProjektmanager::Startlinks)), std::max(frei.top(), int(TProjektmanager::Startoben)));
    ort.setHeight(std::min(ort.height(), frei.height() - 40));
    ort.setWidth(std::min(ort.width(), frei.width()));
    if (ort.bottom() > frei.bottom() - 30) ort.moveTop(std::max(frei.top(), frei.bottom() - 30 - ort.height()));
    if (ort.top() < frei.top()) ort.moveTop(frei.top());
  }
  // the place is the frame's, as x() and y() give it back; the size the inside's
  resize(ort.size());
  move(ort.topLeft());
  show();
  raise();
  neuaufbauen();
}

void TProjektmanagerForm::closeEvent(QCloseEvent* ereignis) {
  logik_.Left = x();
  logik_.Top = y();
  logik_.Width = width();
  logik_.Height = height();
  logik_.FormClose();
  if (geschlossen) geschlossen();
  QWidget::closeEvent(ereignis);
}

void TProjektmanagerForm::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  logik_.ClientWidth = width();
  logik_.Width = width();
  logik_.Height = height();
  logik_.FormResize();
  if (bewegt) bewegt();
}

void TProjektmanagerForm::moveEvent(QMoveEvent* ereignis) {
  QWidget::moveEvent(ereignis);
  logik_.Left = x();
  logik_.Top = y();
  if (bewegt) bewegt();
}

}  // namespace kv::layers
