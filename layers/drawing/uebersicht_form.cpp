#include "layers/drawing/uebersicht_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "core/global.h"
#include "layers/drawing/uebersicht.h"
#include "platform/paintbox.h"

namespace kv::layers {

namespace {

uint8_t zustand(Qt::MouseButtons knoepfe, Qt::KeyboardModifiers tasten) {
  uint8_t z = 0;
  if (tasten & Qt::ShiftModifier) z |= ssShift;
  if (tasten & Qt::AltModifier) z |= ssAlt;
  if (tasten & Qt::ControlModifier) z |= ssCtrl;
  if (knoepfe & Qt::LeftButton) z |= ssLeft;
  if (knoepfe & Qt::RightButton) z |= ssRight;
  if (knoepfe & Qt::MiddleButton) z |= ssMiddle;
  return z;
}

class Uebersichtsflaeche : public platform::PaintBox {
 public:
  Uebersichtsflaeche(QWidget* eltern, TUebersicht& logik)
      : PaintBox(eltern, platform::CanvasRole::Overview), logik_(logik) {
    setMouseTracking(true);
  }
  std::function<void()> vollbild;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    logik_.PaintBox1MouseDown(canvas(), zustand(e->buttons(), e->modifiers()), e->pos().x(), e->pos().y());
    if (logik_.Cursor == 6) setCursor(Qt::SizeAllCursor);
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    logik_.PaintBox1MouseMove(canvas(), e->pos().x(), e->pos().y());
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool malen = logik_.PaintBox1MouseUp(canvas(), e->pos().x(), e->pos().y());
    unsetCursor();
    if (malen && vollbild) vollbild();
    update();
  }

 private:
  TUebersicht& logik_;
};

class TUebersichtForm : public QWidget {
 public:
  explicit TUebersichtForm(TUebersicht& logik)
      : QWidget(QApplication::activeWindow(), Qt::Tool | Qt::WindowStaysOnTopHint), logik_(logik) {
    setWindowTitle(QString::fromUtf8(logik.Caption.c_str()));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    auto* panel = new QWidget(this);
    panel->setFixedHeight(30);
    auto* reihe = new QHBoxLayout(panel);
    const char* namen[] = {"Aktuelles Blatt", "Gesamte Zeichenfläche", "5x5 m", "2x2 m", "1x1 m"};
    for (int k = 0; k < 5; ++k) {
      auto* r = new QRadioButton(QString::fromUtf8(namen[k]), panel);
      r->setChecked(k == logik.Bereich);
      reihe->addWidget(r);
      connect(r, &QRadioButton::clicked, this, [this, k] {
        logik_.Bereich = k;
        vollbild();
      });
    }
    auto* blaetter = new QCheckBox(QString::fromUtf8("Blätter darstellen"), panel);
    blaetter->setChecked(logik.CheckBox1);
    reihe->addWidget(blaetter);
    reihe->addStretch();
    connect(blaetter, &QCheckBox::toggled, this, [this](bool an) {
      logik_.CheckBox1 = an;
      vollbild();
    });
    raster->addWidget(panel, 0, 0, 1, 2);
    oben_ = new platform::PaintBox(this);
    oben_->setFixedHeight(23);
    links_ = new platform::PaintBox(this);
    links_->setFixedWidth(23);
    flaeche_ = new Uebersichtsflaeche(this, logik);
    flaeche_->setBackground(platform::clWhite);
    flaeche_->vollbild = [this] { vollbild(); };
    auto* ecke = new QWidget(this);
    ecke->setFixedSize(23, 23);
    raster->addWidget(ecke, 1, 0);
    raster->addWidget(oben_, 1, 1);
    raster->addWidget(links_, 2, 0);
    raster->addWidget(flaeche_, 2, 1);
    resize(logik.ClientWidth, logik.ClientHeight);
    if (auto* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  }

  // The full paint: the window takes the shape of the area for the size its
  // paint box has, then the overview is painted at the size the window got
  // (the screen's edge may hold it smaller).
  void vollbild() {
    const Uebersichtsmass m = uebersichtsmass(uebersichtsbereich(logik_.Bereich), flaeche_->width(),
                                              flaeche_->height(), flaeche_->width() + 23, flaeche_->height() + 53);
    if (m.faktor > 0) {
      const QSize ziel(width() + m.clientbreite - (flaeche_->width() + 23),
                       height() + m.clienthoehe - (flaeche_->height() + 53));
      if (ziel != size()) resize(ziel);
    }
    malen();
  }
  // The overview painted at the size its paint box has now, rulers included.
  void malen() {
    malenausstehend_ = false;
    nachziehenausstehend_ = false;
    gemalt_ = uebersichtsbereich(logik_.Bereich);
    const int b = std::max(1, flaeche_->width()), h = std::max(1, flaeche_->height());
    groessesetzen();
    // The top ruler's canvas spans the corner too, as its pixel 23 is the area's left edge.
    platform::Image oben(b + 23, 23), links(23, h);
    platform::RasterCanvas oc(oben), lc(links);
    logik_.PaintBox1Paint(flaeche_->canvas(), &oc, &lc);
    // the paint notes the size that gives the window the area's shape; the
    // single entries are drawn at the size there is
    groessesetzen();
    for (int y = 0; y < oben_->front().height() && y < oben.height(); ++y)
      for (int x = 0; x < oben_->front().width() && x + 23 < oben.width(); ++x)
        oben_->front().setPixel(x, y, oben.pixel(x + 23, y));
    for (int y = 0; y < links_->front().height() && y < links.height(); ++y)
      for (int x = 0; x < links_->front().width() && x < links.width(); ++x)
        links_->front().setPixel(x, y, links.pixel(x, y));
    oben_->update();
    links_->update();
    flaeche_->update();
  }
  // The drawing changed: one paint once the event loop is free again,
  // whatever number of changes came before it. An area of another extent
  // (the sheet's size or another sheet) gives the window its shape first.
  void nachziehen() {
    if (!isVisible() || nachziehenausstehend_) return;
    nachziehenausstehend_ = true;
    QTimer::singleShot(0, this, [this] {
      if (!nachziehenausstehend_) return;  // painted since
      nachziehenausstehend_ = false;
      if (!isVisible()) return;
      const Uebersichtsbereich b = uebersichtsbereich(logik_.Bereich);
      if (b.breite != gemalt_.breite || b.hoehe != gemalt_.hoehe || b.x != gemalt_.x || b.y != gemalt_.y)
        vollbild();
      else
        malen();
    });
  }
  void einzeln(int32_t index) {
    groessesetzen();
    logik_.objektzeichnen(flaeche_->canvas(), index);
    flaeche_->update();
  }

 protected:
  void showEvent(QShowEvent*) override {
    logik_.FormShow();
    vollbild();
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::ActivationChange) {
      if (isActiveWindow()) {
        if (logik_.FormActivate()) vollbild();
      } else {
        logik_.FormDeactivate();
      }
    }
    QWidget::changeEvent(e);
  }
  void resizeEvent(QResizeEvent* e) override {
    logik_.FormResize();
    QWidget::resizeEvent(e);
    // painted anew at the new size once the sizes have settled (the window
    // rules may fit the window to the screen within this resize)
    if (isVisible() && !malenausstehend_) {
      malenausstehend_ = true;
      QTimer::singleShot(0, this, [this] {
        if (malenausstehend_) malen();
      });
    }
  }
  void moveEvent(QMoveEvent* e) override {
    global::Bewegungssperre = 1;
    QWidget::moveEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const QPoint p = QCursor::pos();
    logik_.FormKeyDown(zustand({}, e->modifiers()), p.x(), p.y());
  }
  void closeEvent(QCloseEvent* e) override {
    // The close is taken: the window goes at once, so that closing every
    // window at the program's end is not held up by it. The close button
    // then ends the overview as the toggle does, once this event is over.
    e->accept();
    QMetaObject::invokeMethod(qApp, [] { uebersichtschliessen(); }, Qt::QueuedConnection);
  }

 private:
  // The logic's client size from the paint box's (the panel and the rulers take 53 and 23 pixels).
  void groessesetzen() {
    logik_.ClientWidth = std::max(1, flaeche_->width()) + 23;
    logik_.ClientHeight = std::max(1, flaeche_->height()) + 53;
  }
  TUebersicht& logik_;
  bool malenausstehend_ = false;  // a paint after a resize is due
  bool nachziehenausstehend_ = false;  // a paint after a change of the drawing is due
  Uebersichtsbereich gemalt_;  // the area of the last paint
  platform::PaintBox* oben_ = nullptr;
  platform::PaintBox* links_ = nullptr;
  Uebersichtsflaeche* flaeche_ = nullptr;
};

std::unique_ptr<TUebersichtForm>& fenster() {
  // never destroyed at exit, when the Qt application the window belongs to is gone
  static auto* f = new std::unique_ptr<TUebersichtForm>;
  return *f;
}

}  // namespace

void uebersichtformularinstallieren() {
  auto& f = uebersichtfenster();
  f.zeigen = [](TUebersicht& logik) {
    fenster() = std::make_unique<TUebersichtForm>(logik);
    fenster()->show();
  };
  f.schliessen = [] {
    if (!fenster()) return;
    if (auto* u = uebersicht()) u->FormClose();
    fenster()->hide();
    fenster().reset();
  };
  f.objektzeichnen = [](int32_t index) {
    if (fenster()) fenster()->einzeln(index);
  };
  f.nachziehen = [] {
    if (fenster()) fenster()->nachziehen();
  };
}

}  // namespace kv::layers
