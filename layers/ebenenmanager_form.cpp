#include "layers/ebenenmanager_form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include "platform/qttext.h"

namespace kv::layers {

namespace {

using platform::qt;
using platform::zeichenoderwort;

QColor farbe(platform::Color c) {
  const platform::Color r = platform::colorToRGB(c);
  return QColor(platform::redOf(r), platform::greenOf(r), platform::blueOf(r));
}

// The pictures of the cells as characters.
QString symboltext(Zellsymbol s, const QFont& f) {
  switch (s) {
    case Zellsymbol::sichtbar: return zeichenoderwort(f, "●", "x");
    case Zellsymbol::unsichtbar: return zeichenoderwort(f, "○", "-");
    case Zellsymbol::ausgewaehlt: return zeichenoderwort(f, "☑", "[x]");
    case Zellsymbol::nichtausgewaehlt: return zeichenoderwort(f, "☐", "[ ]");
    case Zellsymbol::folienmodus0: return QString::fromUtf8("1");
    case Zellsymbol::folienmodus1: return zeichenoderwort(f, "∗", "*");
    case Zellsymbol::folienmodus2: return zeichenoderwort(f, "✓", "v");
    case Zellsymbol::ungeschuetzt: return zeichenoderwort(f, "·", ".");
    case Zellsymbol::geschuetzt: return zeichenoderwort(f, "■", "G");
    case Zellsymbol::durchebenegeschuetzt: return zeichenoderwort(f, "□", "(G)");
    case Zellsymbol::ausgeklappt: return zeichenoderwort(f, "−", "-");
    case Zellsymbol::eingeklappt: return QString::fromUtf8("+");
    case Zellsymbol::keins: break;
  }
  return {};
}

// The font of a cell.
QFont zellschrift(QFont f, bool fett) {
  f.setPixelSize(11);
  f.setBold(fett);
  return f;
}

// The room a cell's text takes besides its width: the left margin and a pixel each side.
constexpr int Zellrand = 4 + 2;

// Draws every cell as the logic says (StringGrid1DrawCell).
class Zellmaler : public QStyledItemDelegate {
 public:
  Zellmaler(TEbenenmanager& logik, QObject* parent) : QStyledItemDelegate(parent), logik_(logik) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Zellbild bild = logik_.StringGrid1DrawCell(index.column(), index.row());
    p->save();
    p->fillRect(option.rect, farbe(bild.Hintergrund));
    const QFont f = zellschrift(option.font, bild.Fett);
    p->setFont(f);
    p->setPen(Qt::black);
    if (bild.Symbol != Zellsymbol::keins)
      p->drawText(option.rect.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, symboltext(bild.Symbol, f));
    else
      p->drawText(option.rect.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, qt(bild.Text));
    p->restore();
  }

 private:
  TEbenenmanager& logik_;
};

const char* const Knopfhinweise[14] = {"",
                                       "Nur aktive Ebene sichtbar",
                                       "Alle Ebenen sichtbar",
                                       "Ausgewählte Ebenen sichtbar",
                                       "Alle Ebenen und Unterebenen sichtbar",
                                       "Inaktive Ebenen grau darstellen",
                                       "Inaktive Unterebenen grau darstellen",
                                       "",
                                       "Alle Unterebenen einklappen",
                                       "Alle Unterebenen ausklappen",
                                       "Ebene nach oben ",
                                       "Ebenen nach unten",
                                       "Unterebene nach oben",
                                       "Unterebene nach unten"};
const char* const Knopfzeichen[14] = {"", "1", "∗", "✓", "👁", "▒", "░", "", "−", "+", "▲", "▼", "△", "▽"};
// The captions where the font lacks a picture.
const char* const Knopfbeschriftungen[14] = {"", "1", "*", "v", "Alle", "E", "U", "", "-", "+", "E^", "Ev", "U^", "Uv"};

}  // namespace

template <class F>
void TEbenenmanagerForm::ausfuehren(F handler) {
  if (abgleich_) return;
  handler();
  neuaufbauen();
}

TEbenenmanagerForm::TEbenenmanagerForm(TEbenenmanager& logik, QWidget* parent)
    : QWidget(parent, Qt::Tool), logik_(logik) {
  setWindowTitle(qt(logik.Caption));
  auto* haupt = new QVBoxLayout(this);
  haupt->setContentsMargins(4, 4, 4, 4);
  auto* leiste = leiste_ = new QHBoxLayout;
  for (int n = 1; n <= 13; ++n) {
    if (n == 7) continue;
    auto* k = new QToolButton(this);
    k->setObjectName(QString("SpeedButton%1").arg(n));
    k->setText(zeichenoderwort(k->font(), Knopfzeichen[n], Knopfbeschriftungen[n]));
    k->setToolTip(QString::fromUtf8(Knopfhinweise[n]));
    k->setCheckable(n <= 6);
    k->setAutoRaise(true);
    knoepfe_[size_t(n)] = k;
    connect(k, &QToolButton::clicked, this, [this, n] { ausfuehren([this, n] { logik_.SpeedButtonClick(n); }); });
  }
  for (int n = 1; n <= 4; ++n) {
    tasten_[size_t(n)] = new QPushButton(this);
    connect(tasten_[size_t(n)], &QPushButton::clicked, this, [this, n] {
      ausfuehren([this, n] {
        if (n == 1) logik_.Button1Click();
        if (n == 2) logik_.Button2Click();
        if (n == 3) logik_.Button3Click();
        if (n == 4) logik_.Button4Click();
      });
      if (n == 4) resize(logik_.ClientWidth, height());
    });
  }
  label3_ = new QLabel(this);
  for (int n : {1, 2, 3}) leiste->addWidget(knoepfe_[size_t(n)]);
  leiste->addSpacing(4);
  for (int n : {4, 5, 6}) leiste->addWidget(knoepfe_[size_t(n)]);
  for (int n : {1, 2, 3, 4}) leiste->addWidget(tasten_[size_t(n)]);
  for (int n : {8, 9}) leiste->addWidget(knoepfe_[size_t(n)]);
  leiste->addWidget(label3_);
  for (int n : {10, 11, 12, 13}) leiste->addWidget(knoepfe_[size_t(n)]);
  leiste->addStretch();
  haupt->addLayout(leiste);

  gitter_ = new QTableWidget(this);
  gitter_->setColumnCount(TEbenenmanager::Spaltenzahl);
  gitter_->horizontalHeader()->hide();
  gitter_->verticalHeader()->hide();
  gitter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gitter_->setSelectionMode(QAbstractItemView::NoSelection);
  gitter_->setItemDelegate(new Zellmaler(logik_, gitter_));
  gitter_->verticalHeader()->setDefaultSectionSize(logik.Zeilenhoehe);
  logik_.Mindestspaltenbreite = gitter_->horizontalHeader()->minimumSectionSize();
  // header texts measured in bold, the widest the first row can be drawn
  logik_.Kopfbreite = [schrift = zellschrift(gitter_->font(), true)](const std::string& t) {
    return int32_t(QFontMetrics(schrift).horizontalAdvance(qt(t)) + Zellrand);
  };
  // The columns follow the grid's own width once the layout has given it.
  gitter_->viewport()->installEventFilter(this);
  connect(gitter_, &QTableWidget::cellClicked, this, [this](int zeile, int spalte) {
    ausfuehren([this, zeile, spalte] { logik_.StringGrid1SelectCell(spalte, zeile); });
  });
  haupt->addWidget(gitter_);
  // the bar measured in the form the logic gives it
  logik_.Leistenbreite = [this] {
    const bool war = abgleich_;
    abgleich_ = true;
    leisteanwenden();
    abgleich_ = war;
    leiste_->invalidate();  // its widgets changed: measured anew
    const QMargins rand = layout()->contentsMargins();
    return int32_t(leiste_->minimumSize().width() + rand.left() + rand.right());
  };
}

TEbenenmanagerForm::~TEbenenmanagerForm() { logik_.Leistenbreite = nullptr; }

void TEbenenmanagerForm::leisteanwenden() {
  for (int n = 1; n <= 13; ++n) {
    if (!knoepfe_[size_t(n)]) continue;
    knoepfe_[size_t(n)]->setChecked(logik_.Down[size_t(n)]);
    knoepfe_[size_t(n)]->setVisible(logik_.Sichtbar[size_t(n)]);
    if (n <= 6) knoepfe_[size_t(n)]->setFixedWidth(logik_.Schalterbreite[size_t(n)]);
  }
  // the width the logic gives, but never less than the caption needs
  auto breite = [](QPushButton* t, int32_t vorgabe) {
    QString ohne = t->text();
    ohne.remove(QLatin1Char('&'));
    const int noetig = t->fontMetrics().horizontalAdvance(ohne) +
                       2 * t->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, t) +
                       2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
    t->setFixedWidth(std::max(int(vorgabe), noetig));
  };
  for (int n = 1; n <= 3; ++n) {
    tasten_[size_t(n)]->setText(qt(logik_.Knopftext[size_t(n)]));
    breite(tasten_[size_t(n)], logik_.Knopfbreite[size_t(n)]);
  }
  tasten_[3]->setVisible(logik_.Button3Visible);
  tasten_[4]->setText(qt(logik_.Button4));
  tasten_[4]->setToolTip(qt(logik_.Button4Hint));
  breite(tasten_[4], 22);
  label3_->setText(qt(logik_.Label3));
  label3_->setVisible(logik_.Label3Visible);
}

void TEbenenmanagerForm::neuaufbauen() {
  abgleich_ = true;
  const int zeilen = int(logik_.Zellen.size());
  if (gitter_->rowCount() != zeilen) gitter_->setRowCount(zeilen);
  for (int k = 0; k < TEbenenmanager::Spaltenzahl; ++k) {
    const int b = logik_.Spaltenbreiten[size_t(k)];
    gitter_->setColumnHidden(k, b == 0);
    if (b > 0) gitter_->setColumnWidth(k, b);
  }
  gitter_->viewport()->update();
  leisteanwenden();
  if (logik_.TopRow >= 1 && logik_.TopRow < zeilen)
    gitter_->scrollToItem(gitter_->item(logik_.TopRow, 0), QAbstractItemView::PositionAtTop);
  // the bar laid out anew in the form it now has (the window's layout
  // places its rows again only where it is told that they changed)
  leiste_->invalidate();
  layout()->invalidate();
  layout()->activate();
  abgleich_ = false;
  // the least width the bar needs in its narrowest form; any width from
  // there up is kept, with the bar in a form that fits it
  if (logik_.Mindestbreite > 0 && minimumWidth() != logik_.Mindestbreite) setMinimumWidth(logik_.Mindestbreite);
}

void TEbenenmanagerForm::zeigen() {
  // placed on the screen it opens on, as large as that screen is
  const QScreen* s = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (s) {
    const QRect frei = s->availableGeometry();
    logik_.Bildschirmbreite = frei.right() + 1;
    logik_.Bildschirmhoehe = frei.bottom() + 1;
    logik_.Monitore = int32_t(QGuiApplication::screens().size());
  }
  logik_.FormShow();
  // the place is the frame's, as x() and y() give it back; the size the inside's
  resize(logik_.Width, logik_.Height);
  move(logik_.Left, logik_.Top);
  neuaufbauen();
  show();
  raise();
}

void TEbenenmanagerForm::closeEvent(QCloseEvent* ereignis) {
  logik_.Left = x();
  logik_.Top = y();
  logik_.Width = width();
  logik_.Height = height();
  logik_.FormClose();
  if (geschlossen) geschlossen();
  QWidget::closeEvent(ereignis);
}

void TEbenenmanagerForm::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  if (abgleich_) return;
  logik_.ClientWidth = width();
  logik_.ClientHeight = height();
  logik_.Gitterbreite = gitter_->viewport()->width();
  logik_.Width = width();
  logik_.Height = height();
  logik_.FormResize();
  neuaufbauen();
  if (bewegt) bewegt();
}

bool TEbenenmanagerForm::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == gitter_->viewport() && ereignis->type() == QEvent::Resize && !abgleich_ &&
      gitter_->viewport()->width() != logik_.Gitterbreite) {
    // the name column takes what the other columns leave of the grid
    logik_.ClientWidth = width();
    logik_.ClientHeight = height();
    logik_.Gitterbreite = gitter_->viewport()->width();
    logik_.FormResize();
    neuaufbauen();
  }
  return QWidget::eventFilter(objekt, ereignis);
}

void TEbenenmanagerForm::moveEvent(QMoveEvent* ereignis) {
  QWidget::moveEvent(ereignis);
  logik_.Left = x();
  logik_.Top = y();
  if (bewegt) bewegt();
}

}  // namespace kv::layers
