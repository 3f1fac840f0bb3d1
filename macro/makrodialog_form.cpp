/*
 * Turns the dialog model into Qt windows and carries values both ways between the two. One widget
 * is built per element, in model order, so the same index names an element in d_.elemente and its
 * widget in w_. User input reaches the model through zurueckschreiben, which the handlers call
 * before they hand over to the model's functions; changes made by the model come back through
 * anzeigen. A modal dialog lives on the stack while exec() runs, whereas a live one is kept in
 * Livefenster and is merely hidden when closed. Dialogsichtbar is cleared by schliessen, reject
 * and closeEvent, and decides whether a live window may be shown again.
 */
#include "macro/makrodialog_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <map>
#include <vector>

#include "core/zahlformat.h"
#include "macro/dialogbilder.h"
#include "macro/interaktion.h"
#include "macro/makrodialog.h"
#include "platform/graphics.h"
#include "platform/paintbox.h"
#include "platform/rastercanvas.h"
#include "platform/zahlfeld.h"

namespace kv::macro {

namespace {

// The cast to uint32_t keeps the bit pattern of a negative value; colorToRGB turns it into plain
// channels before they are taken apart.
QColor farbe(int32_t c) {
  const platform::Color rgb = platform::colorToRGB(platform::Color(uint32_t(c)));
  return QColor(platform::redOf(rgb), platform::greenOf(rgb), platform::blueOf(rgb));
}

// Sizes and positions from a macro, kept within what a window system can take.
int masz(int32_t v) { return std::clamp(v, 0, 10000); }
// Unlike masz this lets negative values through, so an element may start left of or above its
// parent's corner.
int lage(int32_t v) { return std::clamp(v, -10000, 10000); }

// Points win over pixels, and with neither above zero the application font keeps its size. An
// empty name likewise keeps the family. The style is a set of bits: 5, for example, is 1 + 4 and
// gives bold and underlined.
QFont schrift(const Elementschrift& s) {
  QFont f = QApplication::font();
  if (!s.name.empty()) f.setFamily(QString::fromStdString(s.name));
  if (s.punkte > 0)
    f.setPointSize(std::min(s.punkte, 500));
  else if (s.pixel > 0)
    f.setPixelSize(std::min(s.pixel, 500));
  f.setBold(s.stil & 1);
  f.setItalic(s.stil & 2);
  f.setUnderline(s.stil & 4);
  return f;
}

// A child widget does not paint its Window colour by itself; without the auto-fill the parent
// would show through and the colour would have no effect.
void hintergrundsetzen(QWidget* w, int32_t c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, farbe(c));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// Picture elements and paint boxes: the element's pixels, read at every
// repaint, so that what a macro paints shows at the next repaint. Mode 1
// stretches to the element's size, mode 2 leaves out the pixels in the colour
// of the bottom-left pixel.
class Bildflaeche : public QWidget {
 public:
  // Shares ownership of the picture with the element, so the pixels stay valid for as long as the
  // widget may repaint.
  Bildflaeche(std::shared_ptr<platform::Image> bild, int32_t modus, QWidget* eltern)
      : QWidget(eltern), bild_(std::move(bild)), modus_(modus) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!bild_ || bild_->empty()) return;
    // The deep copy lets the loop below clear pixels without touching the element's own picture.
    QImage bild = platform::imageView(*bild_).copy();
    // The mode is tested bit by bit, so 3 both leaves out the key colour and stretches.
    if (modus_ & 2) {
      bild = bild.convertToFormat(QImage::Format_ARGB32);
      // The key is read once before the loop, because the loop clears this very pixel as well. The
      // comparison covers the whole ARGB value, so a pixel of the same colour but another alpha
      // stays.
      const QRgb schluessel = bild.pixel(0, bild.height() - 1);
      for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
          if (bild.pixel(x, y) == schluessel) bild.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    QPainter maler(this);
    if (modus_ & 1)
      maler.drawImage(rect(), bild);
    else
      maler.drawImage(0, 0, bild);
  }

 private:
  std::shared_ptr<platform::Image> bild_;
  int32_t modus_;
};

// Entries of image list boxes, drawn through the canvas by the model's
// drawing of an entry.
class Bildlisteneintrag : public QStyledItemDelegate {
 public:
  Bildlisteneintrag(int32_t hoehe, QObject* eltern) : QStyledItemDelegate(eltern), hoehe_(std::max(hoehe, 1)) {}
  // The width is the one offered by the view; the height is the entry height of the model, held
  // between 1 and 10000.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), std::min(hoehe_, 10000));
  }
  // Draws into a picture of its own with the origin at 0,0 and then copies that to the entry's
  // place. The base class does not paint here, so the selection shows only through the flag passed
  // to bildlisteneintragzeichnen.
  void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    platform::Image bild(r.width(), r.height());
    platform::RasterCanvas leinwand(bild);
    bildlisteneintragzeichnen(leinwand, platform::Rect{0, 0, r.width(), r.height()},
                              index.data().toString().toStdString(), option.state & QStyle::State_Selected);
    maler->drawImage(r.topLeft(), platform::imageView(bild));
  }

 private:
  int32_t hoehe_;
};

// One class serves both kinds of dialog. With live_ set it writes each change back at once and
// hides on closing; without it, values are collected at focus changes and clicks, and closing ends
// exec().
class TMakrodialog : public QDialog {
 public:
  explicit TMakrodialog(Makrodialogfenster& d, bool live = false)
      : QDialog(QApplication::activeWindow()), d_(d), live_(live) {
    setObjectName("Makrodialog");
    setWindowTitle(QString::fromStdString(d.titel));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (d.obenbleiben) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setFixedSize(masz(d.breite), masz(d.hoehe));
    setFont(schrift(d.schrift));
    hintergrundsetzen(this, d.farbe);
    // Elements are built in model order because a contained element looks up its container among
    // the widgets already in w_.
    for (size_t i = 0; i < d.elemente.size(); ++i) bauen(i);
    // Centres on the free screen area: a 400 by 300 dialog starts 200 left of and 150 above the
    // middle.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - QPoint(masz(d.breite) / 2, masz(d.hoehe) / 2));
  }

  // The widget of element i (tests look at them by their object names).
  QWidget* widget(size_t i) const { return i < w_.size() ? w_[i] : nullptr; }

 private:
  // Creates the widget by kind, gives it the common properties and appends exactly one entry to
  // w_. Keep that last rule when adding a kind, or the later indices no longer match the model.
  void bauen(size_t i) {
    Dialogelement& e = d_.elemente[i];
    // Only a container built earlier can be the parent. For element 5, container 2 gives w_[2],
    // while -1 or 7 gives the dialog itself.
    QWidget* eltern = e.container >= 0 && size_t(e.container) < w_.size() ? w_[size_t(e.container)] : this;
    const QString text = QString::fromStdString(e.text);
    QWidget* w = nullptr;
    switch (e.art) {
      case Elementart::label: {
        auto* l = new QLabel(text, eltern);
        w = l;
        break;
      }
      case Elementart::button: {
        auto* k = new QPushButton(text, eltern);
        const bool hilfe = e.hilfeknopf;
        k->setAutoDefault(false);  // Enter moves the focus instead
        connect(k, &QPushButton::clicked, this, [this, i, hilfe] {
          // A help button neither writes values back nor closes the dialog.
          if (hilfe) return hilfeknopfgeklickt();
          // The order matters: the entered values must be in the model before knopfgeklickt runs,
          // and the window goes last.
          zurueckschreiben();
          knopfgeklickt(int32_t(i));
          schliessen();
        });
        w = k;
        break;
      }
      case Elementart::livebutton: {
        auto* k = new QToolButton(eltern);
        k->setText(text);
        // Has to come before setChecked, since Qt ignores the checked state of a button that is
        // not checkable.
        k->setCheckable(e.gruppe > 0);
        k->setChecked(e.markiert);
        k->setAutoRaise(e.flach);
        if (!e.glyphe.empty()) k->setIcon(QPixmap(QString::fromStdString(e.glyphe)));
        connect(k, &QToolButton::clicked, this, [this, i] {
          // the model decides the state (groups release each other)
          zurueckschreiben();
          livebuttongeklickt(int32_t(i));
          // The click has already toggled a checkable button, so the model's decision is put back
          // onto all widgets, this one included.
          anzeigen();
        });
        w = k;
        break;
      }
      case Elementart::frame: w = new QGroupBox(text, eltern); break;
      case Elementart::panel: {
        auto* p = new QFrame(eltern);
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setLineWidth(1);
        w = p;
        break;
      }
      case Elementart::radiobutton: {
        auto* r = new QRadioButton(text, eltern);
        r->setChecked(e.markiert);
        w = r;
        break;
      }
      case Elementart::checkbox: {
        auto* c = new QCheckBox(text, eltern);
        c->setChecked(e.markiert);
        w = c;
        break;
      }
      case Elementart::edit: w = new QLineEdit(text, eltern); break;
      case Elementart::zezozovida: {
        auto* z = new QLineEdit(text, eltern);
        z->setAlignment(Qt::AlignCenter);
        w = z;
        break;
      }
      case Elementart::spinedit: {
        // "1,5" and "1.5" alike, shown with the decimal comma, no group separators
        auto* s = new platform::Zahlfeld(eltern);
        // Decimals, range and value must be set in this order. The spin box rounds to its decimals
        // and clamps to its range, which start at 2 and 0 to 99.99: set first, 1.234 would become
        // 1.23 and 250 would become 99.99.
        s->setDecimals(std::max(0, e.nachkomma));
        s->setRange(e.minimum, e.maximum);
        s->setSingleStep(e.schrittweite);
        s->setValue(e.wert);
        w = s;
        break;
      }
      case Elementart::stringgrid: {
        auto* g = new QTableWidget(e.zeilen, e.spalten, eltern);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        for (int32_t z = 0; z < e.zeilen; ++z)
          for (int32_t s = 0; s < e.spalten; ++s) {
            // Relies on zellen holding at least zeilen rows of spalten texts; nothing is checked
            // here.
            auto* item = new QTableWidgetItem(QString::fromStdString(e.zellen[size_t(z)][size_t(s)]));
            // Cells in the fixed rows and columns are enabled but neither selectable nor editable,
            // and take the button colour to look like headers.
            if (z < e.festzeilen || s < e.festspalten) {
              item->setFlags(Qt::ItemIsEnabled);
              item->setBackground(QApplication::palette().button());
            }
            g->setItem(z, s, item);
          }
        for (int32_t s = 0; s < e.spalten; ++s) g->setColumnWidth(s, masz(e.spaltenbreiten[size_t(s)]));
        zellenausrichten(e, g);
        w = g;
        break;
      }
      case Elementart::image:
      case Elementart::paintbox: {
        // the picture is read by the model; the widget shows its pixels
        w = new Bildflaeche(e.bild, e.art == Elementart::paintbox ? 1 : e.bildmodus, eltern);
        break;
      }
      case Elementart::imagebutton: {
        auto* k = new QToolButton(eltern);
        if (e.bild && !e.bild->empty()) {
          // The icon is made once from a copy, so later changes to the element's pixels do not
          // reach this button.
          const QImage bild = platform::imageView(*e.bild).copy();
          k->setIcon(QIcon(QPixmap::fromImage(bild)));
          // The icon takes the element's size only with the stretch bit and both measures
          // positive, otherwise the picture's own size.
          k->setIconSize((e.bildmodus & 1) && e.breite > 0 && e.hoehe > 0 ? QSize(masz(e.breite), masz(e.hoehe))
                                                                           : bild.size());
        }
        const int32_t nummer = e.nummer;
        connect(k, &QToolButton::clicked, this, [this, nummer] {
          // The values go back first, so that dialogergebnisse finds them in the model.
          zurueckschreiben();
          dialogergebnisse(0, nummer);
          accept();
        });
        w = k;
        break;
      }
      case Elementart::combobox: {
        auto* c = new QComboBox(eltern);
        c->setEditable(false);
        for (const auto& t : e.eintraege) c->addItem(QString::fromStdString(t));
        // The model counts choices from 1 and Qt from 0. A choice of 3 selects index 2, and 0
        // becomes -1, which is Qt's "nothing selected".
        c->setCurrentIndex(e.auswahl - 1);
        w = c;
        break;
      }
      case Elementart::listbox: {
        auto* l = new QListWidget(eltern);
        for (const auto& t : e.eintraege) l->addItem(QString::fromStdString(t));
        l->setCurrentRow(e.auswahl - 1);
        // The view does not take ownership of a delegate; the list as its parent frees it.
        if (e.eintraghoehe > 0) l->setItemDelegate(new Bildlisteneintrag(e.eintraghoehe, l));
        if (e.bildliste)
          // an image list box: a click acts as its button
          connect(l, &QListWidget::itemClicked, this, [this, i, l](QListWidgetItem* item) {
            zurueckschreiben();
            bildlisteklick(int32_t(i), l->row(item) + 1);
            // bildlisteklick may leave the dialog open, so the flag is asked before closing.
            if (!Dialogsichtbar) schliessen();
          });
        w = l;
        break;
      }
      case Elementart::radiogroup: {
        auto* g = new QGroupBox(text, eltern);
        auto* spalte = new QVBoxLayout(g);
        for (size_t k = 0; k < e.eintraege.size(); ++k) {
          auto* r = new QRadioButton(QString::fromStdString(e.eintraege[k]), g);
          // Entry k stands for the choice k + 1; a choice of 0 leaves every button unset.
          r->setChecked(int32_t(k) + 1 == e.auswahl);
          spalte->addWidget(r);
        }
        w = g;
        break;
      }
      case Elementart::anzahl: break;
    }
    // A kind without a widget of its own still gets an empty one, which keeps w_ and the model in
    // step.
    if (!w) w = new QWidget(eltern);
    // Kind and number make the name, for example "edit3".
    w->setObjectName(QString("%1%2").arg(artname(e.art)).arg(e.nummer));
    w->setFont(schrift(e.schrift));
    QPalette p = w->palette();
    // Different widgets draw their text with different palette roles, hence all three.
    for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(rolle, farbe(e.schrift.farbe));
    w->setPalette(p);
    if (e.hintergrund >= 0) hintergrundsetzen(w, e.hintergrund);
    // A label fits its text and ignores the width and height of the element.
    if (e.art == Elementart::label) {
      w->adjustSize();
      w->move(lage(e.links), lage(e.oben));
    } else {
      // A negative width or height means the size the widget asks for itself; 0 is taken
      // literally.
      const QSize standard = w->sizeHint();
      w->setGeometry(lage(e.links), lage(e.oben), e.breite >= 0 ? masz(e.breite) : standard.width(),
                     e.hoehe >= 0 ? masz(e.hoehe) : standard.height());
    }
    if (e.hinweisan) w->setToolTip(QString::fromStdString(e.hinweis));
    w->setEnabled(e.aktiv);
    w->setVisible(e.sichtbar);
    w_.push_back(w);
    // Connected last, so that setting this element's starting values above does not already write
    // back into the model.
    ereignisseanbinden(i, w);
  }

  // Focus, key and change events of the elements.
  void ereignisseanbinden(size_t i, QWidget* w) {
    // Widgets with focus or key handling are entered in index_, through which eventFilter finds
    // their element. The kinds left out here never reach that handling.
    const Elementart a = d_.elemente[i].art;
    if (a == Elementart::edit || a == Elementart::zezozovida || a == Elementart::spinedit ||
        a == Elementart::stringgrid || a == Elementart::combobox || a == Elementart::listbox) {
      w->installEventFilter(this);
      index_[w] = i;
    }
    if (!live_) return;
    // a live dialog keeps the model current while the macro runs
    const auto uebernehmen = [this] { zurueckschreiben(); };
    // The order of the casts counts. A tool button is also a QAbstractButton, so it is sorted out
    // first: its click handler already writes back. A radio group is a plain group box, so its
    // inner buttons are connected one by one.
    if (auto* l = qobject_cast<QLineEdit*>(w)) connect(l, &QLineEdit::textEdited, this, uebernehmen);
    else if (qobject_cast<QToolButton*>(w)) return;
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) connect(b, &QAbstractButton::toggled, this, uebernehmen);
    else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) connect(s, &QDoubleSpinBox::valueChanged, this, uebernehmen);
    else if (auto* c = qobject_cast<QComboBox*>(w)) connect(c, &QComboBox::currentIndexChanged, this, uebernehmen);
    else if (auto* l = qobject_cast<QListWidget*>(w)) connect(l, &QListWidget::currentRowChanged, this, uebernehmen);
    else if (auto* g = qobject_cast<QTableWidget*>(w)) connect(g, &QTableWidget::itemChanged, this, uebernehmen);
    else if (d_.elemente[i].art == Elementart::radiogroup)
      for (auto* r : w->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        connect(r, &QRadioButton::toggled, this, uebernehmen);
  }

  // Runs before the widget sees the event. Returning true swallows it; whatever is not swallowed
  // goes on to QDialog's filter.
  bool eventFilter(QObject* o, QEvent* ereignis) override {
    auto* w = qobject_cast<QWidget*>(o);
    const auto it = index_.find(w);
    if (it == index_.end() || it->second >= d_.elemente.size()) return QDialog::eventFilter(o, ereignis);
    Dialogelement& e = d_.elemente[it->second];
    switch (ereignis->type()) {
      case QEvent::FocusIn:
        zurueckschreiben();
        fokuserhalten(e);
        break;
      case QEvent::FocusOut:
        // What was typed must be in the model before the leave functions work on it. For a
        // zezozovida field, zahlfeldverlassen may rewrite the text, which is then put back into
        // the line edit.
        zurueckschreiben();
        if (e.art == Elementart::zezozovida) {
          zahlfeldverlassen(e);
          if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(QString::fromStdString(e.text));
        } else {
          fokusverlieren(e);
        }
        break;
      case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // Enter acts like Tab in these kinds and is swallowed, so neither the field nor the dialog
        // reacts to it.
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) &&
            (e.art == Elementart::edit || e.art == Elementart::zezozovida || e.art == Elementart::stringgrid)) {
          focusNextChild();
          return true;
        }
        if (e.art == Elementart::zezozovida) {
          const QString t = taste->text();
          // Only printable characters are tested. Arrow keys carry no text and Backspace a control
          // character, so editing keys still work.
          if (!t.isEmpty() && t[0].isPrint() && !zahlzeichenerlaubt(char32_t(t[0].unicode()))) return true;
        }
        break;
      }
      default: break;
    }
    return QDialog::eventFilter(o, ereignis);
  }

  // Alignment 1 centres, 2 goes right and any other value left. It runs once, while the grid is
  // built.
  static void zellenausrichten(const Dialogelement& e, QTableWidget* g) {
    for (int32_t z = 0; z < e.zeilen; ++z)
      for (int32_t s = 0; s < e.spalten; ++s)
        if (QTableWidgetItem* item = g->item(z, s)) {
          const int32_t a = zellausrichtung(e, z, s);
          item->setTextAlignment(Qt::AlignVCenter |
                                 (a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft));
        }
  }

  // A button or the close box closes the dialog; a live one only hides.
  void schliessen() {
    // Cleared before the window goes, since the flag is what the rest of the code asks. Callers
    // write the values back beforehand; this function does not.
    Dialogsichtbar = false;
    if (live_)
      hide();
    else
      accept();
  }
  // Reached by Escape and, through QDialog::closeEvent, by the close box. A live dialog must not
  // call the base version, because it is only hidden and may be shown again.
  void reject() override {
    Dialogsichtbar = false;
    if (live_)
      hide();
    else
      QDialog::reject();
  }
  void closeEvent(QCloseEvent* ereignis) override {
    Dialogsichtbar = false;
    QDialog::closeEvent(ereignis);
  }

 public:
  // The model's values onto the widgets (a live pass may have changed them).
  void anzeigen() {
    for (size_t i = 0; i < d_.elemente.size() && i < w_.size(); ++i) {
      const Dialogelement& e = d_.elemente[i];
      QWidget* w = w_[i];
      // Without the blocker, setting a value in a live dialog would trigger zurueckschreiben in
      // the middle of the loop, and widgets not yet updated would overwrite the model's new
      // values.
      const QSignalBlocker sperre(w);
      w->setVisible(e.sichtbar);
      w->setEnabled(e.aktiv);
      const QString text = QString::fromStdString(e.text);
      if (auto* r = qobject_cast<QRadioButton*>(w)) r->setChecked(e.markiert), r->setText(text);
      else if (auto* c = qobject_cast<QCheckBox*>(w)) c->setChecked(e.markiert), c->setText(text);
      else if (auto* t = qobject_cast<QToolButton*>(w)) t->setChecked(e.markiert), t->setText(text);
      else if (auto* l = qobject_cast<QLineEdit*>(w)) {
        // Set only when different, because setText moves the cursor to the end and would disturb
        // someone typing.
        if (l->text() != text) l->setText(text);
      } else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) s->setValue(e.wert);
      else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(e.auswahl - 1);
      else if (auto* l = qobject_cast<QListWidget*>(w)) l->setCurrentRow(e.auswahl - 1);
      else if (auto* l = qobject_cast<QLabel*>(w); l && e.art == Elementart::label) l->setText(text);
      else if (auto* g = qobject_cast<QTableWidget*>(w)) {
        // Both the model and the widget limit the loops, so a model with more rows or columns than
        // the grid was built with does not reach past it.
        for (int32_t z = 0; z < e.zeilen && z < g->rowCount(); ++z)
          for (int32_t s = 0; s < e.spalten && s < g->columnCount(); ++s)
            if (QTableWidgetItem* item = g->item(z, s)) item->setText(QString::fromStdString(e.zellen[size_t(z)][size_t(s)]));
      }
    }
  }

 private:

  // Indexed by the value of Elementart, so the names must stay in the order of that enumeration.
  // Values beyond the table give "element".
  static const char* artname(Elementart a) {
    static const char* namen[] = {"label", "button", "livebutton", "frame", "panel", "radiobutton",
                                  "checkbox", "edit", "spinedit", "stringgrid", "zezozovida", "image",
                                  "paintbox", "imagebutton", "combobox", "listbox", "radiogroup"};
    return size_t(a) < std::size(namen) ? namen[size_t(a)] : "element";
  }

  // What the user entered goes back into the model.
  void zurueckschreiben() {
    // Stops at the widgets that exist, since it can be called while the dialog is still being
    // built.
    for (size_t i = 0; i < d_.elemente.size() && i < w_.size(); ++i) {
      Dialogelement& e = d_.elemente[i];
      QWidget* w = w_[i];
      if (auto* r = qobject_cast<QRadioButton*>(w)) e.markiert = r->isChecked();
      else if (auto* c = qobject_cast<QCheckBox*>(w)) e.markiert = c->isChecked();
      else if (qobject_cast<QToolButton*>(w)) continue;  // live buttons: their click handler
      else if (auto* l = qobject_cast<QLineEdit*>(w)) e.text = l->text().toStdString();
      else if (auto* s = qobject_cast<QDoubleSpinBox*>(w)) e.wert = s->value();
      else if (auto* c = qobject_cast<QComboBox*>(w)) e.auswahl = c->currentIndex() + 1;
      else if (auto* l = qobject_cast<QListWidget*>(w)) e.auswahl = l->currentRow() + 1;
      else if (auto* g = qobject_cast<QTableWidget*>(w)) {
        for (int32_t z = 0; z < e.zeilen && z < g->rowCount(); ++z)
          for (int32_t s = 0; s < e.spalten && s < g->columnCount(); ++s)
            if (QTableWidgetItem* item = g->item(z, s)) e.zellen[size_t(z)][size_t(s)] = item->text().toStdString();
      } else if (e.art == Elementart::radiogroup) {
        e.auswahl = 0;
        // The children come in the order they were created, which is the order of the entries.
        // With the second button checked, k is 1 and the choice 2; with none it stays 0.
        const auto knoepfe = w->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (int k = 0; k < knoepfe.size(); ++k)
          if (knoepfe[k]->isChecked()) e.auswahl = k + 1;
      }
    }
  }

  // Only a reference: the model must outlive the window, which for a live dialog means well beyond
  // the call that shows it.
  Makrodialogfenster& d_;
  // Not owned here; Qt deletes the widgets along with their parents.
  std::vector<QWidget*> w_;
  bool live_ = false;
  // Holds only the elements whose events eventFilter handles.
  std::map<QWidget*, size_t> index_;
};

// The shown live dialog, null while none is shown.
std::unique_ptr<TMakrodialog> Livefenster;

}  // namespace

// Must run before the model wants to show a dialog or measure text. Dialogzeigen returns when the
// dialog is closed, Livedialogzeigen at once.
void makrodialogforminstallieren() {
  Dialogzeigen = [](Makrodialogfenster& d) {
    TMakrodialog fenster(d);
    fenster.exec();
  };
  Livedialogzeigen = [](Makrodialogfenster& d) {
    // A live dialog shown again goes first: the new one would otherwise take
    // it (the active window) as its parent and go with it.
    Livefenster.reset();
    Livefenster = std::make_unique<TMakrodialog>(d, true);
    Livefenster->show();
  };
  Livedialogabgleichen = [](Makrodialogfenster&) {
    if (Livefenster) Livefenster->anzeigen();
  };
  Livedialogschliessen = [] { Livefenster.reset(); };
  // a message puts the live dialog back to a normal window for its time
  interaktionsdienste().dialogobenhalten = [](bool oben) {
    if (!Livefenster) return;
    Livefenster->setWindowFlag(Qt::WindowStaysOnTopHint, oben);
    // Changing a window flag hides the window in Qt, so it has to be shown again, but not when the
    // dialog was already closed.
    if (Dialogsichtbar) Livefenster->show();
  };
  Textbreite = [](const std::string& text, const Elementschrift& s) {
    // Font metrics need an application object. Without one, 7 pixels per byte are assumed: "Makro"
    // gives 35, and an umlaut counts twice in UTF-8.
    if (!qApp) return int32_t(text.size() * 7);
    return int32_t(QFontMetrics(schrift(s)).horizontalAdvance(QString::fromStdString(text)));
  };
}

}  // namespace kv::macro
