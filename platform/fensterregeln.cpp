#include "platform/fensterregeln.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kv::platform {

namespace {

constexpr const char* Ausgenommen = "kv_ohnefensterregeln";
constexpr const char* Schlusszeile = "kv_schlusszeile";

// A window that keeps its own size and bars (exemptFromWindowRules).
bool ausgenommen(const QWidget* fenster) { return fenster && fenster->property(Ausgenommen).toBool(); }

// A window of its own that a user moves and closes: no menu, pop-up, tool tip.
bool eigenesfenster(const QWidget* w) {
  if (!w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: return true;
    default: return false;
  }
}

QRect freiflaeche(const QWidget* w) {
  const QScreen* s = w->screen();
  return s ? s->availableGeometry() : QRect();
}

// Tab goes on from a table, a list or a multi-line field.
void tabweiter(QWidget* w) {
  if (auto* v = qobject_cast<QAbstractItemView*>(w)) v->setTabKeyNavigation(false);
  if (auto* t = qobject_cast<QTextEdit*>(w)) t->setTabChangesFocus(true);
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setTabChangesFocus(true);
}

// Tab titles whole, without scroll arrows, where the whole row fits the screen.
void reitervoll(QTabBar* leiste) {
  const QWidget* fenster = leiste->window();
  if (ausgenommen(fenster)) return;
  const Qt::TextElideMode elide = leiste->elideMode();
  const bool pfeile = leiste->usesScrollButtons();
  leiste->setElideMode(Qt::ElideNone);
  leiste->setUsesScrollButtons(false);
  const QRect frei = freiflaeche(leiste);
  const QSize bedarf = leiste->sizeHint();
  const bool senkrecht = leiste->shape() == QTabBar::RoundedWest || leiste->shape() == QTabBar::RoundedEast ||
                         leiste->shape() == QTabBar::TriangularWest || leiste->shape() == QTabBar::TriangularEast;
  if (frei.isValid() && (senkrecht ? bedarf.height() > frei.height() * 9 / 10 : bedarf.width() > frei.width() * 9 / 10)) {
    leiste->setElideMode(elide);
    leiste->setUsesScrollButtons(pfeile);
  }
}

// Every column of the window's tables at least as wide as its header shows it.
void kopfbreiten(QWidget* fenster) {
  for (QHeaderView* kopf : fenster->findChildren<QHeaderView*>()) {
    if (kopf->orientation() != Qt::Horizontal || kopf->isHidden() || !kopf->model()) continue;
    for (int i = 0; i < kopf->count(); ++i) {
      if (kopf->isSectionHidden(i)) continue;
      const QHeaderView::ResizeMode art = kopf->sectionResizeMode(i);
      if (art != QHeaderView::Interactive && art != QHeaderView::Fixed) continue;
      const int bedarf = kopf->sectionSizeHint(i);
      if (kopf->sectionSize(i) < bedarf) kopf->resizeSection(i, bedarf);
    }
  }
}

// The window's contents, but for a closing row of buttons, into a scroll
// area: where they are taller than the screen, the buttons stay in sight.
// Only for a window laid out top to bottom; false where nothing was moved.
bool rollbar(QWidget* fenster) {
  auto* haupt = qobject_cast<QBoxLayout*>(fenster->layout());
  if (!haupt || haupt->direction() != QBoxLayout::TopToBottom) return false;
  if (fenster->findChild<QScrollArea*>(QStringLiteral("kv_rollflaeche"), Qt::FindDirectChildrenOnly)) return false;
  int ende = haupt->count();
  if (ende > 0) {
    // the closing row: a button box or a row marked as one
    QLayoutItem* letztes = haupt->itemAt(ende - 1);
    const QObject* zeile = letztes->widget() ? static_cast<QObject*>(letztes->widget()) : letztes->layout();
    if (qobject_cast<const QDialogButtonBox*>(zeile) || (zeile && zeile->property(Schlusszeile).toBool())) --ende;
  }
  if (ende == 0) return false;
  auto* innen = new QWidget;
  auto* innenlayout = new QVBoxLayout(innen);
  innenlayout->setContentsMargins(0, 0, 0, 0);
  innenlayout->setSpacing(haupt->spacing());
  for (int k = 0; k < ende; ++k) {
    const int streckung = haupt->stretch(0);
    QLayoutItem* teil = haupt->takeAt(0);
    if (QWidget* w = teil->widget()) {
      const Qt::Alignment ausrichtung = teil->alignment();
      delete teil;
      innenlayout->addWidget(w, streckung, ausrichtung);
    } else if (QLayout* l = teil->layout()) {
      innenlayout->addLayout(l, streckung);
    } else {
      innenlayout->addItem(teil);
      innenlayout->setStretch(innenlayout->count() - 1, streckung);
    }
  }
  auto* rolle = new QScrollArea(fenster);
  rolle->setObjectName(QStringLiteral("kv_rollflaeche"));
  rolle->setFrameShape(QFrame::NoFrame);
  rolle->setWidgetResizable(true);
  rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rolle->setWidget(innen);
  // as wide as the contents with the scroll bar beside them
  rolle->setMinimumWidth(innen->minimumSizeHint().width() + rolle->verticalScrollBar()->sizeHint().width());
  haupt->insertWidget(0, rolle, 1);
  rolle->show();
  return true;
}

// The window within the screen's free area, its frame included.
void einpassen(QWidget* fenster) {
  // a maximised window the window system fits itself
  if (fenster->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect frei = freiflaeche(fenster);
  if (!frei.isValid()) return;
  // the frame as the window system draws it; before it is known, room for a title bar
  QMargins rahmen(0, 0, 0, 0);
  if (const QWindow* h = fenster->windowHandle()) rahmen = h->frameMargins();
  if (rahmen.isNull()) rahmen = QMargins(4, 32, 4, 4);
  const int breite = frei.width() - rahmen.left() - rahmen.right();
  const int hoehe = frei.height() - rahmen.top() - rahmen.bottom();
  if (breite <= 0 || hoehe <= 0) return;
  if (fenster->height() > hoehe || fenster->width() > breite) {
    const QSize mindest = fenster->layout() ? fenster->layout()->totalMinimumSize() : fenster->minimumSizeHint();
    if (mindest.height() > hoehe && rollbar(fenster)) QCoreApplication::sendPostedEvents(fenster, QEvent::LayoutRequest);
    fenster->setMinimumSize(std::min(fenster->minimumWidth(), breite), std::min(fenster->minimumHeight(), hoehe));
    if (fenster->layout()) fenster->layout()->activate();
    fenster->resize(std::min(fenster->width(), breite), std::min(fenster->height(), hoehe));
  }
  // the frame inside the free area (a window's position is its frame's)
  const int aussenbreite = fenster->width() + rahmen.left() + rahmen.right();
  const int aussenhoehe = fenster->height() + rahmen.top() + rahmen.bottom();
  const int x = std::clamp(fenster->x(), frei.left(), std::max(frei.left(), frei.right() + 1 - aussenbreite));
  const int y = std::clamp(fenster->y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - aussenhoehe));
  if (x != fenster->x() || y != fenster->y()) fenster->move(x, y);
}

class Fensterregeln : public QObject {
 public:
  bool eventFilter(QObject* ziel, QEvent* e) override {
    if (!ziel->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(ziel);
    switch (e->type()) {
      case QEvent::Polish:
        tabweiter(w);
        if (auto* leiste = qobject_cast<QTabBar*>(w)) reitervoll(leiste);
        break;
      case QEvent::Show:
        if (eigenesfenster(w) && !ausgenommen(w)) {
          kopfbreiten(w);
          einpassen(w);
          // a form that sets its columns as it is shown: its headers once more after that
          QTimer::singleShot(0, w, [f = QPointer<QWidget>(w)] {
            if (f && f->isVisible()) kopfbreiten(f);
          });
        }
        break;
      case QEvent::Resize:
        // a window its form makes larger after it is shown (a table widened,
        // a picture's shape taken) stays on the screen all the same
        if (w->isVisible() && eigenesfenster(w) && !ausgenommen(w) && !einpassend_) {
          einpassend_ = true;
          einpassen(w);
          einpassend_ = false;
        }
        break;
      default:
        break;
    }
    return false;  // never swallowed
  }

 private:
  bool einpassend_ = false;  // the fitting's own resize and move are not fitted again
};

}  // namespace

void exemptFromWindowRules(QWidget* window) {
  if (window) window->setProperty(Ausgenommen, true);
}

void markClosingButtonRow(QLayout* row) {
  if (row) row->setProperty(Schlusszeile, true);
}

QObject* makeWindowRules(QObject* app) {
  auto* regeln = new Fensterregeln;
  regeln->setParent(app);
  return regeln;
}

}  // namespace kv::platform
