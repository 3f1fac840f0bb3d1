#include "commands/symbolkatalog_form.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDockWidget>
#include <QDrag>
#include <QGridLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/bildliste_form.h"
#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "commands/symbolkatalog.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "platform/paintbox.h"
#include "platform/rastercanvas.h"
#include "platform/qttext.h"

namespace kv::commands {

namespace {

using platform::qt;

QMainWindow* hauptfenster() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMainWindow*>(w); m && m->objectName() == "Fenster") return m;
  return nullptr;
}

// Tiles painted by the catalogue's own item drawing.
class Kachelzeichner : public QAbstractItemDelegate {
 public:
  using QAbstractItemDelegate::QAbstractItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    platform::Image bild(o.rect.width(), Symbolkachelhoehe);
    platform::RasterCanvas c(bild);
    symbolkatalog().SymbollistboxDrawItem(c, i.row(), platform::Rect{0, 0, o.rect.width(), Symbolkachelhoehe},
                                          o.state & QStyle::State_Selected);
    p->drawImage(o.rect.topLeft(), platform::imageView(bild));
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(100, Symbolkachelhoehe);
  }
};

// The list: a click chooses, a double click shows the information, a drag
// ends with the drop wherever the mouse is let go.
class Kachelliste : public QListWidget {
 public:
  explicit Kachelliste(QWidget* eltern) : QListWidget(eltern) { setItemDelegate(new Kachelzeichner(this)); }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QListWidget::mousePressEvent(e);
    start_ = e->pos();
    auto& k = symbolkatalog();
    k.Symbollistbox.ItemIndex = currentRow();
    if (e->button() == Qt::LeftButton) k.SymbollistboxClick();
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { symbolkatalog().SymbollistboxDblClick(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || (e->pos() - start_).manhattanLength() < QApplication::startDragDistance())
      return;
    auto& k = symbolkatalog();
    k.SymbollistboxStartDrag();
    auto* drag = new QDrag(this);
    auto* daten = new QMimeData;
    daten->setText(qt(global::Symboldatei));
    drag->setMimeData(daten);
    drag->exec(Qt::CopyAction);
    const QPoint p = QCursor::pos();
    QWidget* ziel = QApplication::widgetAt(p);
    const bool flaeche = ziel && ziel->objectName() == "Zeichenflaeche";
    const QPoint lokal = flaeche ? ziel->mapFromGlobal(p) : QPoint();
    k.SymbollistboxEndDrag(flaeche, lokal.x(), lokal.y());
  }

 private:
  QPoint start_;
};

// A library button: left click recalls, right click stores.
class Bibliothekknopf : public QToolButton {
 public:
  Bibliothekknopf(QWidget* eltern, int32_t k) : QToolButton(eltern), k_(k) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      symbolkatalog().Bibliothekrechtsklick(k_);
      setToolTip(qt(symbolkatalog().Bibliothekhinweise[size_t(k_)]));
      return;
    }
    QToolButton::mousePressEvent(e);
  }

 private:
  int32_t k_;
};

class Katalogpanel : public QWidget {
 public:
  explicit Katalogpanel(QWidget* eltern) : QWidget(eltern) {
    auto& k = symbolkatalog();
    auto* haupt = new QVBoxLayout(this);
    auto* knoepfe = new QGridLayout;
    auto* ordner = new QToolButton(this);
    ordner->setObjectName("SpeedButton32");
    app::knopfbildsetzen(ordner, "symbolpfad");
    ordner->setToolTip(qt("Symbolverzeichnis wählen"));
    connect(ordner, &QToolButton::clicked, this, [] { symbolkatalog().SpeedButton32Click(); });
    knoepfe->addWidget(ordner, 0, 0);
    // a library with a folder names it, the others their place
    const auto& hinweise = app::ladefelder.Bibliothekshinweise;
    for (int32_t n = 1; n <= 5; ++n) {
      auto* b = new Bibliothekknopf(this, n);
      static const char* const namen[] = {"SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton65",
                                          "SpeedButton66"};
      b->setObjectName(namen[n - 1]);
      app::knopfbildsetzen(b, "symbolbibliothek_" + std::to_string(n));
      b->setToolTip(qt(hinweise[size_t(n - 1)]));
      connect(b, &QToolButton::clicked, this, [n] { symbolkatalog().Bibliothekklick(n); });
      knoepfe->addWidget(b, 0, n);
    }
    const char* punkte[] = {"Einfügepunkt Mitte", "Einfügepunkt Oben Links", "Einfügepunkt Oben Rechts",
                            "Einfügepunkt Unten Rechts", "Einfügepunkt Unten Links"};
    const char* bilder[] = {"einfuegepunkt_mitte", "einfuegepunkt_oben_links", "einfuegepunkt_oben_rechts",
                            "einfuegepunkt_unten_rechts", "einfuegepunkt_unten_links"};
    auto* gruppe = new QButtonGroup(this);
    for (int32_t n = 0; n < 5; ++n) {
      auto* b = new QToolButton(this);
      b->setObjectName(QString("SpeedButton%1").arg(52 + n));
      b->setCheckable(true);
      b->setChecked(n == k.Einfuegepunkt);
      app::knopfbildsetzen(b, bilder[n]);
      b->setToolTip(qt(punkte[n]));
      gruppe->addButton(b, n);
      knoepfe->addWidget(b, 1, n);
      umschaltknoepfe_.push_back(b);
    }
    connect(gruppe, &QButtonGroup::idClicked, this, [](int id) { symbolkatalog().Einfuegepunkt = id; });
    // Rotate and mirror the marked objects: the main window's commands of
    // these buttons, pressed through the window's route by name. They show
    // while objects are marked, in place of the insertion points.
    const char* transform[][3] = {{"SpeedButton40", "Drehen um 90 Grad", "symbol_drehen_plus90"},
                                  {"SpeedButton41", "Drehen um -90 Grad", "symbol_drehen_minus90"},
                                  {"SpeedButton42", "Horizontal Spiegeln", "symbol_spiegeln_horizontal"},
                                  {"SpeedButton43", "Vertikal Spiegeln", "symbol_spiegeln_vertikal"}};
    for (int32_t n = 0; n < 4; ++n) {
      auto* b = new QToolButton(this);
      const std::string name = transform[n][0];
      b->setObjectName(qt(name));
      b->setToolTip(qt(transform[n][1]));
      app::knopfbildsetzen(b, transform[n][2]);
      connect(b, &QToolButton::clicked, this,
              [name] { core::dienstaufrufen(core::fensterdienste().knopfklick, name); });
      knoepfe->addWidget(b, 2, n);
      umschaltknoepfe_.push_back(b);
    }
    haupt->addLayout(knoepfe);
    liste_ = new Kachelliste(this);
    liste_->setObjectName("Symbollistbox");
    haupt->addWidget(liste_, 1);
    anpassen_ = new QCheckBox(qt("Anpassen"), this);
    anpassen_->setObjectName("CheckBox2");
    anpassen_->setToolTip(qt(k.CheckBox2.Hint));
    connect(anpassen_, &QCheckBox::toggled, this, [](bool an) {
      symbolkatalog().CheckBox2.Checked = an;
      global::Symbolanpassen = an ? 1 : 0;
    });
    haupt->addWidget(anpassen_);
    auto* unten = new QHBoxLayout;
    info_ = new QPushButton(qt("Informationen"), this);
    info_->setObjectName("Button1");
    connect(info_, &QPushButton::clicked, this, [] { symbolkatalog().Button1Click(); });
    loeschen_ = new QToolButton(this);
    loeschen_->setObjectName("SpeedButton60");
    app::knopfbildsetzen(loeschen_, "loeschen");
    loeschen_->setToolTip(qt("Aktuelles Symbol aus dem Katalog löschen"));
    connect(loeschen_, &QToolButton::clicked, this, [] { symbolkatalog().SpeedButton60Click(); });
    unten->addWidget(info_);
    unten->addWidget(loeschen_);
    haupt->addLayout(unten);
    // which of the insertion-point and transform buttons show is the main
    // window's state (the marks decide); it is looked at while the panel shows
    auto* takt = new QTimer(this);
    takt->setInterval(50);
    connect(takt, &QTimer::timeout, this, [this] { knoepfeabgleichen(); });
    takt->start();
    knoepfeabgleichen();
  }

  // The insertion-point and transform buttons as the main window's controls say.
  void knoepfeabgleichen() {
    if (!isVisible() || !app::Fenster) return;
    for (QToolButton* b : umschaltknoepfe_) {
      const core::Steuerelement* s = app::Fenster->el.finden(b->objectName().toStdString());
      if (!s) continue;
      if (b->isVisibleTo(this) != s->Visible) b->setVisible(s->Visible);
      if (b->isEnabled() != s->Enabled) b->setEnabled(s->Enabled);
    }
  }

  void fuellen() {
    auto& k = symbolkatalog();
    liste_->clear();
    for (size_t n = 0; n < k.Symbollistbox.Items.size(); ++n) liste_->addItem(QString());
    liste_->setCurrentRow(k.Symbollistbox.ItemIndex);
    anpassen_->setEnabled(k.CheckBox2.Enabled);
    const bool gewaehlt = k.Symbollistbox.ItemIndex >= 0;
    info_->setEnabled(gewaehlt);
    loeschen_->setEnabled(gewaehlt);
    liste_->viewport()->update();
    knoepfeabgleichen();
  }

 private:
  std::vector<QToolButton*> umschaltknoepfe_;  // SpeedButton52..56, SpeedButton40..43
  Kachelliste* liste_ = nullptr;
  QCheckBox* anpassen_ = nullptr;
  QPushButton* info_ = nullptr;
  QToolButton* loeschen_ = nullptr;
};

// Guarded: the panel goes with the window it was built into.
QPointer<QDockWidget>& dock() {
  static QPointer<QDockWidget> d;
  return d;
}

Katalogpanel* panel() { return dock() ? static_cast<Katalogpanel*>(dock()->widget()) : nullptr; }

}  // namespace

void symbolkatalogformularinstallieren() {
  auto& d = symboldienste();
  d.fensterlayout = [] {
    auto& k = symbolkatalog();
    QMainWindow* m = hauptfenster();
    if (!m) return;
    if (!dock()) {
      dock() = new QDockWidget(qt("Symbolkatalog"), m);
      dock()->setObjectName("Detailpanel");
      dock()->setFeatures(QDockWidget::NoDockWidgetFeatures);
      dock()->setWidget(new Katalogpanel(dock()));
      m->addDockWidget(Qt::LeftDockWidgetArea, dock());
    }
    dock()->setMinimumWidth(k.Detailpanel.Width);
    dock()->setVisible(k.Detailpanel.Visible);
    if (auto* p = panel()) p->fuellen();
  };
  d.listeneuzeichnen = [] {
    if (auto* p = panel()) p->fuellen();
  };
}

}  // namespace kv::commands
