#include "app/farbleiste_form.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QListWidget>
#include <QMimeData>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QCursor>

#include <array>

#include "app/farbleiste.h"
#include "app/werkzeuggruppen.h"
#include "platform/graphics.h"
#include "platform/paintbox.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/sichtbarkeit.h"
#include "platform/rastercanvas.h"
#include "render/fuellung.h"
#include "render/schraffur.h"
#include "platform/qttext.h"

namespace kv::app {

namespace {

using platform::qt;

Maustaste taste(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return Maustaste::mbLeft;
    case Qt::RightButton: return Maustaste::mbRight;
    case Qt::MiddleButton: return Maustaste::mbMiddle;
    default: return Maustaste::mbAndere;
  }
}

QColor qfarbe(platform::Color c) {
  const uint32_t rgb = uint32_t(platform::colorToRGB(c));
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// A paint box that reports its mouse-downs.
class Klickbox : public platform::PaintBox {
 public:
  using platform::PaintBox::PaintBox;
  std::function<void(Maustaste, int32_t, int32_t)> onMouseDown;
  std::function<void(int32_t, int32_t)> onMouseMove;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (onMouseDown) onMouseDown(taste(e->button()), int32_t(e->position().x()), int32_t(e->position().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (onMouseMove) onMouseMove(int32_t(e->position().x()), int32_t(e->position().y()));
  }
};

// The 90-pixel tiles of the hatch and texture lists: a white box inset by 6
// pixels with the texture picture and the (shortened) name under it.
class Kachelbild : public QStyledItemDelegate {
 public:
  Kachelbild(bool schraffur, QObject* eltern) : QStyledItemDelegate(eltern), schraffur_(schraffur) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {90, 90}; }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    p->save();
    const bool gewaehlt = o.state & QStyle::State_Selected;
    p->fillRect(o.rect, gewaehlt ? o.palette.highlight() : o.palette.button());
    const QRect box = o.rect.adjusted(6, 6, -6, -6);
    p->setPen(Qt::black);
    p->setBrush(Qt::white);
    p->drawRect(box);
    if (schraffur_) {
      const std::string name = index.data(Qt::UserRole).toString().toStdString();
      const QRect bildbox = QRect(box.left() + 1, box.top() + 1, box.width() - 1, box.height() - 15);
      if (bildbox.width() > 0 && bildbox.height() > 0)
        p->drawImage(bildbox, schraffurbild(name, bildbox.width(), bildbox.height(), o.widget));
    } else {
      const size_t k = size_t(index.row());
      if (k < render::Texturliste.size() && render::Texturliste[k] && !render::Texturliste[k]->empty()) {
        const QRect bildbox = QRect(box.left() + 1, box.top() + 1, box.width() - 1, box.height() - 15);
        p->drawImage(bildbox, platform::imageView(*render::Texturliste[k]));
      }
    }
    // the whole name: in a smaller font where it is long, on two lines
    // where even that is too wide
    const QString name = index.data(Qt::UserRole).toString();
    const QRect zeile(box.left() + 2, box.top() + 64, box.width() - 3, 14);
    QFont schrift = p->font();
    int groesse = 10;
    for (; groesse > 7; --groesse) {
      schrift.setPixelSize(groesse);
      if (QFontMetrics(schrift).horizontalAdvance(name) <= zeile.width()) break;
    }
    schrift.setPixelSize(groesse);
    p->setFont(schrift);
    const bool eine = QFontMetrics(schrift).horizontalAdvance(name) <= zeile.width();
    p->drawText(eine ? zeile : zeile.adjusted(0, -4, 0, 0),
                Qt::AlignLeft | (eine ? Qt::AlignTop : Qt::AlignBottom) | (eine ? 0 : Qt::TextWrapAnywhere), name);
    p->restore();
  }

 private:
  bool schraffur_;

  // The hatch of `name` drawn into a white box of that size, as the hatch
  // list draws it (its own zoom, the list's size as the target's size).
  static QImage schraffurbild(const std::string& name, int breite, int hoehe, const QWidget* liste) {
    platform::Image bild(breite, hoehe);
    for (int32_t y = 0; y < hoehe; ++y)
      for (int32_t x = 0; x < breite; ++x) bild.setPixel(x, y, 0xFFFFFF);
    platform::RasterCanvas leinwand(bild);
    // the renderer's shared state is lent and given back
    std::array<double, 6> px{}, py{};
    for (size_t i = 1; i <= 5; ++i) px[i] = core::Punktx[i], py[i] = core::Punkty[i];
    const int32_t bb = core::Bildaufbaubreite, bh = core::Bildaufbauhoehe;
    const platform::Canvas* listenleinwand = render::Schraffurlistenleinwand;
    const double r = breite - 1, u = hoehe - 1;
    const double eckx[6] = {0, 0, r, r, 0, 0}, ecky[6] = {0, 0, 0, u, u, 0};
    for (size_t i = 1; i <= 5; ++i) core::Punktx[i] = eckx[i], core::Punkty[i] = ecky[i];
    core::Bildaufbaubreite = liste ? liste->width() : breite;
    core::Bildaufbauhoehe = liste ? liste->height() : hoehe;
    render::Schraffurlistenleinwand = &leinwand;
    render::flaecheschraffieren(leinwand, 5, 1, -1, 0, name + "()" + global::Schraffurkennung, 0, 0, 0);
    render::Schraffurlistenleinwand = listenleinwand;
    core::Bildaufbaubreite = bb, core::Bildaufbauhoehe = bh;
    for (size_t i = 1; i <= 5; ++i) core::Punktx[i] = px[i], core::Punkty[i] = py[i];
    return platform::imageView(bild).copy();
  }
};

// The tiles travel as this MIME type, "schraffur" or "textur" as data.
constexpr const char* Kacheltyp = "application/x-kartevo-kachel";

class Kachelliste : public QListWidget {
 public:
  Kachelliste(bool schraffur, QWidget* eltern) : QListWidget(eltern), schraffur_(schraffur) {}

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& eintraege) const override {
    QMimeData* d = QListWidget::mimeData(eintraege);
    if (!d) d = new QMimeData;
    d->setData(Kacheltyp, schraffur_ ? "schraffur" : "textur");
    return d;
  }

 private:
  bool schraffur_;
};

// A tile dropped onto the drawing area goes to the fill handlers.
class Kachelziel : public QObject {
 public:
  Kachelziel(QWidget* flaeche, QObject* eltern) : QObject(eltern), flaeche_(flaeche) {}
  bool eventFilter(QObject* objekt, QEvent* e) override {
    if (objekt != flaeche_) return false;
    if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop) return false;
    auto* d = static_cast<QDropEvent*>(e);
    if (!d->mimeData() || !d->mimeData()->hasFormat(Kacheltyp)) return false;
    d->acceptProposedAction();
    if (e->type() == QEvent::Drop && farbleistendienste().kachelablegen) {
      const QPoint p = d->position().toPoint();
      farbleistendienste().kachelablegen(d->mimeData()->data(Kacheltyp) == "schraffur", p.x(), p.y());
      if (nachher) nachher();
    }
    return true;
  }
  std::function<void()> nachher;

 private:
  QWidget* flaeche_;
};

}  // namespace

struct Farbleistenform::Teile {
  std::map<std::string, QPointer<QWidget>> nachname;
};

Farbleistenform::Farbleistenform(QMainWindow& fenster, TFenster& f,
                                 std::function<QToolBar*(const std::string&)> leiste,
                                 std::function<void(const std::string&)> befehl, std::function<void()> nachher)
    : fenster_(fenster), f_(f), leiste_(std::move(leiste)), befehl_(std::move(befehl)), nachher_(std::move(nachher)) {
  Farbleistendienste& d = farbleistendienste();

  // The colour column stands under the tool-group bar at the left edge.
  if (QToolBar* farben = leiste_("Farbpanel")) {
    fenster_.addToolBar(Qt::LeftToolBarArea, farben);
    auto* box = new Klickbox(farben);
    box->setObjectName("PaintBox2");
    box->setFixedSize(61, 13 * 45 + 1);
    box->setToolTip(QString());
    box->onPaint = [](platform::PaintBox& b) { if (farbleistendienste().palettezeichnen) farbleistendienste().palettezeichnen(b.canvas()); };
    box->onResize = [](platform::PaintBox& b) { b.invalidate(); };
    box->onMouseDown = [this](Maustaste t, int32_t x, int32_t y) {
      if (farbleistendienste().paletteklick) farbleistendienste().paletteklick(t, x, y);
      nachher_();
    };
    auto* scroller = new QScrollArea(farben);
    scroller->setObjectName("Palettenscroller");
    scroller->setWidget(box);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedWidth(61 + 18);
    scroller->setMinimumHeight(120);
    scroller->setFrameShape(QFrame::NoFrame);
    farben->addWidget(scroller);
    elemente_["PaintBox2"] = box;
    d.paletteneuzeichnen = [box] { box->invalidate(); };
  }

  // The gradient preview strip of the gradient panel.
  if (QToolBar* verlauf = leiste_("ToolBar16_verlaeufe")) {
    auto* box = new Klickbox(verlauf);
    box->setObjectName("verlaufpaintbox");
    box->setToolTip("Verlaufsvorschau");
    box->setFixedSize(127, 24);
    box->onPaint = [](platform::PaintBox&) {
      if (farbleistendienste().verlaufzeichnen) farbleistendienste().verlaufzeichnen();
    };
    box->onResize = [](platform::PaintBox& b) { b.invalidate(); };
    // in front of the colour-model buttons, where the bar does not cut it off
    QAction* vor = nullptr;
    for (QAction* a : verlauf->actions())
      if (QWidget* k = verlauf->widgetForAction(a); k && k->objectName() == "vRGB") vor = a;
    if (vor)
      verlauf->insertWidget(vor, box);
    else
      verlauf->addWidget(box);
    elemente_["verlaufpaintbox"] = box;
    d.verlaufsbox = [box](platform::Canvas*& leinwand, int32_t& breite, int32_t& hoehe) {
      leinwand = &box->canvas();
      breite = box->front().width();
      hoehe = box->front().height();
      return true;
    };
  }

  // The transform panels of the pointer tool take a line of their own under
  // the tool panels, with the pivot and axis pickers before their check boxes.
  if (QToolBar* transform = leiste_("Transformieren")) {
    fenster_.addToolBarBreak(Qt::TopToolBarArea);
    fenster_.addToolBar(Qt::TopToolBarArea, transform);
    // the rotate panel's angle slider
    auto* regler = new QSlider(Qt::Horizontal, transform);
    regler->setObjectName("TrackBar4");
    regler->setRange(-180, 180);
    regler->setFixedWidth(180);
    regler->setFocusPolicy(Qt::NoFocus);
    QObject::connect(regler, &QSlider::valueChanged, regler, [this](int wert) {
      core::Steuerelement& s = f_.el("TrackBar4");
      if (s.Position == wert) return;
      s.Position = wert;
      befehl_("TrackBar4");
    });
    QAction* davor = nullptr;
    for (QAction* a : transform->actions())
      if (QWidget* k = transform->widgetForAction(a); k && k->objectName() == "SpeedButton14") davor = a;
    aktionen_["TrackBar4"] = davor ? transform->insertWidget(davor, regler) : transform->addWidget(regler);
    elemente_["TrackBar4"] = regler;
    klickbildaufbauen("Image15", 40, 28, transform, "CheckBox12");
    klickbildaufbauen("Image16", 40, 28, transform, "CheckBox14");
    klickbildaufbauen("Image17", 28, 28, transform, "CheckBox8");
    // The line keeps its room while no transform runs: a panel that opens
    // takes no row from the drawing area and moves nothing under the mouse.
    transform->setMinimumHeight(transform->sizeHint().height());
  }

  // The hatch and texture side panels beside the drawing area.
  schraffurleiste_ = leiste_("Schraffurpanel");  // with its rotation field, when the tables gave it one
  if (!schraffurleiste_) {
    schraffurleiste_ = new QToolBar("Schraffurpanel", &fenster_);
    schraffurleiste_->setObjectName("Schraffurpanel");
    schraffurleiste_->setMovable(false);
  }
  fenster_.addToolBar(Qt::RightToolBarArea, schraffurleiste_);
  kachellisteaufbauen("schraffurlistbox", true, schraffurleiste_);
  texturleiste_ = leiste_("Texturpanel");
  if (!texturleiste_) {
    texturleiste_ = new QToolBar("Texturpanel", &fenster_);
    texturleiste_->setObjectName("Texturpanel");
    texturleiste_->setMovable(false);
  }
  fenster_.addToolBar(Qt::RightToolBarArea, texturleiste_);
  kachellisteaufbauen("texturListBox", false, texturleiste_);

  // tiles dragged onto the drawing area; ahead of the window's own text drops
  if (QWidget* flaeche = fenster_.findChild<QWidget*>("Zeichenflaeche")) {
    auto* ziel = new Kachelziel(flaeche, &fenster_);
    ziel->nachher = nachher_;
    qApp->installEventFilter(ziel);
  }

  // the scale panel starts with relative input
  if (!f_.el("RadioButton3").Checked && !f_.el("RadioButton4").Checked) f_.el("RadioButton3").Checked = true;
  // the transform and transparency panels are closed until their tools open them
  for (const char* p : {"Drehpanel", "Verschiebenpanel", "Skalierenpanel", "Spiegelnpanel", "Transparenzpanel"})
    if (!f_.el.vorhanden(p)) f_.el(p).Visible = false;
}

Farbleistenform::~Farbleistenform() {
  Farbleistendienste& d = farbleistendienste();
  d.paletteneuzeichnen = nullptr;
  d.verlaufsbox = nullptr;
}

void Farbleistenform::klickbildaufbauen(const char* name, int breite, int hoehe, QToolBar* leiste,
                                        const char* vor) {
  auto* box = new Klickbox(leiste);
  box->setObjectName(name);
  box->setFixedSize(breite, hoehe);
  box->setToolTip(std::string(name) == "Image17" ? "Spiegelachse festlegen"
                                                   : QString::fromUtf8(pickerhinweis(name, 0, 0).c_str()));
  box->setBackground(platform::clWhite);
  const bool achse = std::string(name) == "Image17";
  // a plain picture: the marked frame with its nine points; the pickers
  // beside it (origin and reference point) as two dots; the chosen pivot
  // (the control's image index, as the rotate and scale panels set it) in red
  const std::string bildname = name;
  box->onPaint = [this, achse, bildname](platform::PaintBox& b) {
    platform::Canvas& c = b.canvas();
    platform::Pen stift = c.pen();
    stift.color = platform::clBlack;
    stift.width = 1;
    stift.style = platform::PenStyle::Solid;
    stift.mode = platform::PenMode::Copy;
    c.setPen(stift);
    c.setBrushStyle(platform::BrushStyle::Solid);
    c.setBrushColor(platform::clWhite);
    c.rectangle(0, 0, b.width(), b.height());
    c.rectangle(4, 4, 24, 24);
    if (achse) {
      c.moveTo(14, 7), c.lineTo(14, 21);
      c.moveTo(7, 14), c.lineTo(21, 14);
      return;
    }
    const core::Steuerelement* s = f_.el.finden(bildname);
    const int32_t modus = s && s->ImageIndex >= 0 ? s->ImageIndex : 0;
    const auto punkt = [&c, &stift](int x1, int y1, int x2, int y2, bool gewaehlt) {
      stift.color = gewaehlt ? platform::clRed : platform::clBlack;
      c.setPen(stift);
      c.setBrushColor(stift.color);
      if (gewaehlt)
        c.rectangle(x1 - 2, y1 - 2, x2 + 2, y2 + 2);
      else
        c.rectangle(x1, y1, x2, y2);
    };
    // the pivot modes in reading order of the nine points
    static constexpr int32_t punktmodus[3][3] = {{1, 3, 2}, {7, 0, 8}, {4, 6, 5}};
    const int lage[3] = {4, 14, 23};
    for (int zeile = 0; zeile < 3; ++zeile)
      for (int spalte = 0; spalte < 3; ++spalte)
        punkt(lage[spalte] - 1, lage[zeile] - 1, lage[spalte] + 2, lage[zeile] + 2,
              punktmodus[zeile][spalte] == modus);
    punkt(32, 6, 36, 10, modus == 9);    // "Nullpunkt"
    punkt(32, 18, 36, 22, modus == 10);  // "Referenzpunkt"
  };
  box->onResize = [](platform::PaintBox& b) { b.invalidate(); };
  const std::string n = name;
  // the rotate and scale pickers name what a click there chooses
  if (!achse) {
    box->setMouseTracking(true);
    box->onMouseMove = [box, n](int32_t x, int32_t y) {
      const QString hinweis = QString::fromUtf8(pickerhinweis(n, x, y).c_str());
      if (box->toolTip() == hinweis) return;
      box->setToolTip(hinweis);
      if (QToolTip::isVisible()) QToolTip::showText(QCursor::pos(), hinweis, box);
    };
  }
  box->onMouseDown = [this, n](Maustaste, int32_t x, int32_t y) {
    if (farbleistendienste().bildklick) farbleistendienste().bildklick(n, x, y);
    nachher_();
  };
  QAction* davor = nullptr;
  for (QAction* a : leiste->actions())
    if (QWidget* k = leiste->widgetForAction(a); k && k->objectName() == vor) davor = a;
  aktionen_[name] = davor ? leiste->insertWidget(davor, box) : leiste->addWidget(box);
  elemente_[name] = box;
}

void Farbleistenform::kachellisteaufbauen(const char* name, bool schraffur, QToolBar* leiste) {
  auto* liste = new Kachelliste(schraffur, leiste);
  liste->setDragEnabled(true);
  liste->setDragDropMode(QAbstractItemView::DragOnly);
  liste->setObjectName(name);
  liste->setItemDelegate(new Kachelbild(schraffur, liste));
  liste->setFixedWidth(90 + 20);
  liste->setMinimumHeight(200);
  liste->setUniformItemSizes(true);
  liste->setFocusPolicy(Qt::NoFocus);
  const std::string n = name;
  QObject::connect(liste, &QListWidget::currentRowChanged, liste, [this, n](int zeile) {
    if (zeile < 0) return;
    core::Steuerelement& s = f_.el(n);
    if (s.ItemIndex == zeile) return;  // mirrored, not chosen
    s.setItemIndex(zeile);
    befehl_(n);
  });
  leiste->addWidget(liste);
  elemente_[name] = liste;
}

QWidget* Farbleistenform::fensterteil(const char* name) {
  // looked up by name once: the window holds some hundred widgets, and the
  // bars are matched after every change of the controls
  if (!teile_) teile_ = std::make_unique<Teile>();
  QPointer<QWidget>& w = teile_->nachname[name];
  if (!w) w = fenster_.findChild<QWidget*>(name);
  return w;
}

void Farbleistenform::abgleichen() {
  // swatch colours
  for (const char* feld : {"Primaerfarbe", "Sekundaerfarbe", "hlfarbenpanel", "HFpanel"}) {
    const core::Steuerelement* s = f_.el.finden(feld);
    auto* k = s ? qobject_cast<QToolButton*>(fensterteil(feld)) : nullptr;
    if (!k) continue;
    const uint32_t farbe = uint32_t(platform::colorToRGB(s->Color));
    auto it = farben_.find(feld);
    if (it != farben_.end() && it->second == farbe) continue;
    farben_[feld] = farbe;
    k->setText(QString());
    k->setMinimumSize(30, 22);
    k->setAutoFillBackground(true);
    k->setStyleSheet(QString("QToolButton { background-color: %1; border: 1px solid gray; }")
                         .arg(qfarbe(s->Color).name()));
  }
  // buttons whose caption the logic changes
  for (const char* knopf : {"Label40", "SpeedButton14", "SpeedButton15", "SpeedButton16", "SpeedButton17",
                            "SpeedButton19", "SpeedButton20", "SpeedButton21", "SpeedButton22"}) {
    const core::Steuerelement* s = f_.el.finden(knopf);
    auto* k = s ? qobject_cast<QToolButton*>(fensterteil(knopf)) : nullptr;
    if (k && !s->Caption.empty() && k->text() != qt(s->Caption)) k->setText(qt(s->Caption));
  }
  // the pickers show with their panels
  for (const char* bild : {"Image15", "Image16", "Image17"}) {
    QWidget* w = elemente_[bild];
    if (!w) continue;
    const core::Steuerelement* p = f_.el.finden(optionspanel(bild));
    const bool zeigen = p && p->Visible;
    if (QAction* a = aktionen_[bild]; a && a->isVisible() != zeigen) a->setVisible(zeigen);
  }
  // the angle slider: its range by degree or percent input, its position from the field
  if (auto* regler = qobject_cast<QSlider*>(elemente_["TrackBar4"])) {
    const core::Steuerelement* p = f_.el.finden("Drehpanel");
    const bool zeigen = p && p->Visible;
    if (QAction* a = aktionen_["TrackBar4"]; a && a->isVisible() != zeigen) a->setVisible(zeigen);
    const core::Steuerelement* einheit = f_.el.finden("Label40");
    const int grenze = einheit && einheit->Caption == "% " ? 200 : 180;
    QSignalBlocker sperre(regler);
    if (regler->maximum() != grenze) regler->setRange(-grenze, grenze);
    if (const core::Steuerelement* s = f_.el.finden("TrackBar4"); s && regler->value() != s->Position)
      regler->setValue(s->Position);
  }
  // the pivot pickers show the chosen pivot
  for (const char* name : {"Image15", "Image16"}) {
    auto* box = static_cast<platform::PaintBox*>(elemente_[name]);
    const core::Steuerelement* s = f_.el.finden(name);
    if (!box || !s || box->property("modus").toInt() == s->ImageIndex + 1) continue;
    box->setProperty("modus", s->ImageIndex + 1);
    box->invalidate();
  }
  // the gradient preview is painted afresh whenever its panel comes back
  if (QWidget* box = elemente_["verlaufpaintbox"]) {
    const bool sichtbar = box->isVisible();
    if (sichtbar && !verlaufgezeigt_) static_cast<platform::PaintBox*>(box)->invalidate();
    verlaufgezeigt_ = sichtbar;
  }
  // the side panels and their tiles
  const auto zeigen = [this](QToolBar* leiste, const char* panel) {
    const core::Steuerelement* p = f_.el.finden(panel);
    const bool sichtbar = p && p->Visible;
    if (leiste && leiste->isVisibleTo(&fenster_) != sichtbar) leiste->setVisible(sichtbar);
  };
  zeigen(schraffurleiste_, "Schraffurpanel");
  zeigen(texturleiste_, "Texturpanel");
  for (const char* name : {"schraffurlistbox", "texturListBox"}) {
    auto* liste = qobject_cast<QListWidget*>(elemente_[name]);
    const core::Steuerelement* s = f_.el.finden(name);
    if (!liste || !s) continue;
    QSignalBlocker sperre(liste);
    std::vector<std::string>& bisher = listen_[name];
    if (bisher != s->Items) {
      liste->clear();
      for (const std::string& t : s->Items) {
        auto* eintrag = new QListWidgetItem(liste);
        eintrag->setData(Qt::UserRole, qt(t));
        eintrag->setToolTip(qt(t));
      }
      bisher = s->Items;
    }
    if (liste->currentRow() != s->ItemIndex) liste->setCurrentRow(s->ItemIndex);
  }
}

}  // namespace kv::app
