#include "app/fspinedit_widget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <exception>

#include "core/zahlformat.h"
#include "platform/ereignisse.h"
#include "platform/qttext.h"
#include "platform/zahlfeld.h"

namespace kv::app {

namespace {

constexpr int Knopfbreite = 17;
constexpr int Knopfhoehe = 16;
constexpr int Systemrandhoehe = 1;  // height of a thin window border

// The up/down button: two halves that repeat while held.
class Spinknopf : public QWidget {
 public:
  Spinknopf(QWidget* eltern, std::function<void()> hoch, std::function<void()> runter) : QWidget(eltern) {
    setFocusPolicy(Qt::NoFocus);
    hoch_ = neuehaelfte(Qt::UpArrow, std::move(hoch));
    runter_ = neuehaelfte(Qt::DownArrow, std::move(runter));
    setGeometry(0, 0, Knopfbreite, Knopfhoehe);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int oben = height() / 2;
    hoch_->setGeometry(0, 0, width(), oben);
    runter_->setGeometry(0, oben, width(), height() - oben);
  }

 private:
  QToolButton* neuehaelfte(Qt::ArrowType pfeil, std::function<void()> aktion) {
    auto* k = new QToolButton(this);
    k->setArrowType(pfeil);
    k->setAutoRepeat(true);
    k->setFocusPolicy(Qt::NoFocus);
    k->setAutoRaise(false);
    QObject::connect(k, &QToolButton::clicked, k, [aktion = std::move(aktion)] { aktion(); });
    return k;
  }

  QToolButton* hoch_ = nullptr;
  QToolButton* runter_ = nullptr;
};

std::string utf8(const QString& s) { return s.toUtf8().toStdString(); }
using platform::qt;

// The character a key press types, 0 for keys that type none (arrows,
// function keys, Delete).
char32_t getipptes(const QKeyEvent* e) {
  const QString t = e->text();
  if (t.isEmpty() || e->key() == Qt::Key_Delete) return 0;
  const QList<uint> punkte = t.toUcs4();
  if (punkte.size() != 1 || punkte[0] == 127) return 0;
  return char32_t(punkte[0]);
}

}  // namespace

TFSpinEdit::TFSpinEdit(QWidget* parent) : QLineEdit(parent) {
  setText(QStringLiteral("0"));
  platform::zahlzeile(this);  // shown with the decimal comma, read with either
  // The button hands the focus to the edit before it steps.
  spinknopf_ = new Spinknopf(
      this,
      [this] {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        UpClick();
      },
      [this] {
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        DownClick();
      });
  spinknopf_->setVisible(true);
  setMinimumHeight(GetMinHeight());
  SetEditRect();
  QObject::connect(this, &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange(this);
  });
}

TFSpinEdit::~TFSpinEdit() = default;  // the button is a child and goes with the edit

Spinfeld TFSpinEdit::feld() const {
  Spinfeld f;
  f.MinValue = MinValue;
  f.MaxValue = MaxValue;
  f.Precision = Precision;
  f.Increment = Increment;
  f.EditorEnabled = EditorEnabled;
  f.ReadOnly = isReadOnly();
  return f;
}

float TFSpinEdit::GetValue() const { return spinwertlesen(Text(), feld()); }

void TFSpinEdit::SetValue(float wert) { SetText(spinwertschreiben(wert, feld())); }

float TFSpinEdit::CheckValue(float wert) const { return spinwertbegrenzen(wert, feld()); }

std::string TFSpinEdit::Text() const { return core::zahleingabe(utf8(text())); }

void TFSpinEdit::SetText(const std::string& text) { setText(qt(text)); }

bool TFSpinEdit::IsValidChar(char32_t zeichen) const { return spinzeichengueltig(zeichen, EditorEnabled); }

void TFSpinEdit::schrittuebernehmen(const Spinschritt& s) {
  if (s.piepen) platform::beep();
  if (s.text != Text()) SetText(s.text);
  if (s.ereignis && OnUpDownClick) OnUpDownClick(this);
}

void TFSpinEdit::UpClick() { schrittuebernehmen(spinhoch(Text(), feld())); }

void TFSpinEdit::DownClick() { schrittuebernehmen(spinrunter(Text(), feld())); }

int TFSpinEdit::GetMinHeight() const {
  const int m1 = QFontMetrics(QApplication::font()).height();
  const int m2 = fontMetrics().height();
  return m2 + std::min(m1, m2) / 4 + 4 * Systemrandhoehe + 5;
}

void TFSpinEdit::SetEditRect() {
  if (spinknopf_) setTextMargins(0, 0, spinknopf_->width() + 2, 0);
}

void TFSpinEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  const int mindest = GetMinHeight();
  if (height() < mindest) {
    resize(width(), mindest);  // a further size change follows
    return;
  }
  if (spinknopf_) {
    // Right-aligned inside the frame, the whole inner height.
    const int rand = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    spinknopf_->setGeometry(width() - rand - spinknopf_->width(), rand, spinknopf_->width(),
                            std::max(1, height() - 2 * rand));
  }
  SetEditRect();
}

void TFSpinEdit::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::FontChange) setMinimumHeight(GetMinHeight());
}

bool TFSpinEdit::formtaste(char32_t zeichen) {
  QWidget* form = window();
  if (zeichen == 13 && form->objectName() == QLatin1String("fTextEditor")) return false;
  try {
    const auto knoepfe = form->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton* k : knoepfe) {
      const bool passt = zeichen == 13 ? k->isDefault() : k->property(CancelEigenschaft).toBool();
      if (passt) k->click();
    }
  } catch (const std::exception&) {
    return zeichen != 13;  // Enter goes on as an ordinary key; Esc stays consumed
  }
  return true;
}

void TFSpinEdit::zeichenbearbeiten(QKeyEvent* e, char32_t zeichen) {
  if ((zeichen == 13 || zeichen == 27) && formtaste(zeichen)) {
    e->accept();
    return;
  }
  if (!IsValidChar(zeichen)) {
    platform::beep();
    e->accept();
    return;
  }
  char32_t taste = zeichen;
  if (OnKeyPress) OnKeyPress(this, taste);
  if (taste == 0) {
    e->accept();
    return;
  }
  if (taste != zeichen) {
    if (einfuegenerlaubt()) insert(QString::fromUcs4(&taste, 1));
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TFSpinEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Up) UpClick();
  if (e->key() == Qt::Key_Down) DownClick();
  if (OnKeyDown) OnKeyDown(this, e);
  if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
    e->accept();
    return;
  }
  // Paste and cut only into an editable field.
  if ((e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) && !einfuegenerlaubt()) {
    e->accept();
    return;
  }
  const char32_t zeichen = getipptes(e);
  if (zeichen != 0) {
    zeichenbearbeiten(e, zeichen);
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TFSpinEdit::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (OnKeyUp) OnKeyUp(this, e);
}

void TFSpinEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (AutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && OnEnter) OnEnter(this);
}

void TFSpinEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Switching to another window or a popup menu does not leave the field.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  if (OnExit) OnExit(this);
  if (const auto neu = spinverlassen(Text(), feld())) SetText(*neu);
}

void TFSpinEdit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  if (OnMouseDown) OnMouseDown(this, e);
}

void TFSpinEdit::mouseMoveEvent(QMouseEvent* e) {
  QLineEdit::mouseMoveEvent(e);
  if (OnMouseMove) OnMouseMove(this, e);
}

void TFSpinEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (OnMouseUp) OnMouseUp(this, e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick) OnClick(this);
}

void TFSpinEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  if (OnDblClick) OnDblClick(this);
}

void TFSpinEdit::contextMenuEvent(QContextMenuEvent* e) {
  QMenu* menue = createStandardContextMenu();
  if (!einfuegenerlaubt()) {
    for (QAction* a : menue->actions())
      if (a->objectName() == QLatin1String("edit-paste") || a->objectName() == QLatin1String("edit-cut"))
        a->setEnabled(false);
  }
  menue->setAttribute(Qt::WA_DeleteOnClose);
  menue->popup(e->globalPos());
}

void spineingabepruefen(TFSpinEdit* feld, double unten, double oben) {
  if (!feld) return;
  core::Spinfeldeinstellung e;
  e.MinValue = feld->MinValue;
  e.MaxValue = feld->MaxValue;
  e.Precision = feld->Precision;
  const core::Zahlfeldergebnis r = spineingabepruefen(feld->Text(), e, unten, oben);
  if (r.fokus) feld->setFocus();
  if (r.schreiben) feld->SetText(r.text);
}

}  // namespace kv::app
