#include "platform/ereignisse.h"

#include "platform/fensterregeln.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

namespace kv::platform {

int32_t virtualKeyCode(int k, bool block) {
  if (block) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vk::NUMPAD0 + (k - Qt::Key_0);
    switch (k) {
      case Qt::Key_Asterisk: return vk::MULTIPLY;
      case Qt::Key_Plus: return vk::ADD;
      case Qt::Key_Minus: return vk::SUBTRACT;
      case Qt::Key_Slash: return vk::DIVIDE;
      case Qt::Key_Period:
      case Qt::Key_Comma: return vk::DECIMAL;
      default: break;  // the keypad's arrows, Home ... as the main keys
    }
  }
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return vk::KEY_A + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return vk::KEY_0 + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vk::F1 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return vk::BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::RETURN;
    case Qt::Key_Shift: return vk::SHIFT;
    case Qt::Key_Control: return vk::CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vk::MENU;
    case Qt::Key_Pause: return vk::PAUSE;
    case Qt::Key_CapsLock: return vk::CAPITAL;
    case Qt::Key_Escape: return vk::ESCAPE;
    case Qt::Key_Space: return vk::SPACE;
    case Qt::Key_PageUp: return vk::PRIOR;
    case Qt::Key_PageDown: return vk::NEXT;
    case Qt::Key_End: return vk::END;
    case Qt::Key_Home: return vk::HOME;
    case Qt::Key_Left: return vk::LEFT;
    case Qt::Key_Up: return vk::UP;
    case Qt::Key_Right: return vk::RIGHT;
    case Qt::Key_Down: return vk::DOWN;
    case Qt::Key_Insert: return vk::INSERT;
    case Qt::Key_Delete: return vk::DELETE_;
    case Qt::Key_Clear: return 0x0C;  // keypad 5 without Num Lock
    case Qt::Key_Plus: return 0xBB;   // VK_OEM_PLUS
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    case Qt::Key_NumberSign: return 0xBF;  // German layout: '#'
    case Qt::Key_Odiaeresis: return 0xC0;
    case Qt::Key_ssharp: return 0xDB;
    case Qt::Key_Udiaeresis: return 0xBA;
    case Qt::Key_Adiaeresis: return 0xDE;
    case Qt::Key_Less: return 0xE2;
    case Qt::Key_Menu: return 0x5D;  // VK_APPS
    default: return 0;
  }
}

namespace {

bool gueltig(int key) { return key > 0 && key < 256; }


void tastenstand(KeyStateTable& t, int key, bool unten) {
  if (unten) {
    if (!t.isDown(key)) t.press(key);
  } else if (t.isDown(key)) {
    t.release(key);
  }
}

// Shift, Ctrl and Alt as every input event reports them.
void umschaltstand(KeyStateTable& t, Qt::KeyboardModifiers mods) {
  tastenstand(t, vk::SHIFT, mods & Qt::ShiftModifier);
  tastenstand(t, vk::CONTROL, mods & Qt::ControlModifier);
  tastenstand(t, vk::MENU, mods & Qt::AltModifier);
}

void maustastenstand(KeyStateTable& t, Qt::MouseButtons b) {
  tastenstand(t, vk::LBUTTON, b & Qt::LeftButton);
  tastenstand(t, vk::RBUTTON, b & Qt::RightButton);
  tastenstand(t, vk::MBUTTON, b & Qt::MiddleButton);
}

std::function<void(const WheelMessage&)>& radhaken() {
  static std::function<void(const WheelMessage&)> haken;
  return haken;
}

// Sees every event before it is delivered. Input reaches a top-level window
// first and is passed on from there to the widgets, so only the events of
// windows are looked at: each physical event counts once.
class Eingabefilter : public QObject {
 public:
  bool eventFilter(QObject* ziel, QEvent* e) override {
    switch (e->type()) {
      // The program loses or gains the focus: a key let go while another
      // program (or no window at all, as at a start without a window
      // manager) had the focus was never told to this one, so what the
      // table holds as down may long be up. Only the events from now on
      // count; a key still held comes again with its next repeat.
      case QEvent::ApplicationStateChange:
        vergessen(static_cast<QApplicationStateChangeEvent*>(e)->applicationState() == Qt::ApplicationActive);
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        if (ziel->isWindowType()) taste(static_cast<QKeyEvent*>(e));
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
        if (ziel->isWindowType()) {
          auto* m = static_cast<QMouseEvent*>(e);
          maustastenstand(keyStates(), m->buttons());
          umschaltstand(keyStates(), m->modifiers());
        }
        break;
      case QEvent::Wheel:
        if (ziel->isWindowType()) rad(static_cast<QWheelEvent*>(e));
        break;
      default:
        break;
    }
    return false;  // never swallowed
  }

 private:
  void vergessen(bool aktiv) {
    KeyStateTable& t = keyStates();
    t.releaseAll();
    scancodes_.clear();
    if (!aktiv) return;
    // Shift, Ctrl, Alt and the mouse buttons as the system knows them now
    // (the click that brought the focus is still down)
    umschaltstand(t, QGuiApplication::queryKeyboardModifiers());
    maustastenstand(t, QGuiApplication::mouseButtons());
  }

  void taste(QKeyEvent* k) {
    KeyStateTable& t = keyStates();
    const bool unten = k->type() == QEvent::KeyPress;
    if (k->isAutoRepeat() && !unten) return;  // the key stays down between repeats
    int code = virtualKeyCode(k->key(), k->modifiers().testFlag(Qt::KeypadModifier));
    // The release of a key can bring another Qt key than its press (Shift let go
    // in between); the scan code names the same key both times.
    const quint32 scan = k->nativeScanCode();
    if (scan != 0) {
      if (unten) {
        if (code) scancodes_[scan] = code;
      } else if (auto it = scancodes_.find(scan); it != scancodes_.end()) {
        if (it->second != code) t.release(it->second);
        if (!code) code = it->second;
        scancodes_.erase(it);
      }
    }
    if (code) {
      if (unten) t.press(code);
      else t.release(code);
    }
    // The modifier set reported with a modifier key's own event is the one
    // before (press) or still including (release) that key; leave those keys alone.
    Qt::KeyboardModifiers mods = k->modifiers();
    if (code != vk::SHIFT) tastenstand(t, vk::SHIFT, mods & Qt::ShiftModifier);
    if (code != vk::CONTROL) tastenstand(t, vk::CONTROL, mods & Qt::ControlModifier);
    if (code != vk::MENU) tastenstand(t, vk::MENU, mods & Qt::AltModifier);
  }

  void rad(QWheelEvent* w) {
    umschaltstand(keyStates(), w->modifiers());
    int32_t winkel = w->angleDelta().y();
    // With Alt held Qt reports the vertical wheel as horizontal.
    if (winkel == 0 && (w->modifiers() & Qt::AltModifier)) winkel = w->angleDelta().x();
    if (winkel == 0) return;
    const int32_t delta = normaliser_.feed(winkel);
    if (delta == 0 || !radhaken()) return;
    WheelMessage m;
    m.delta = std::clamp(delta, -32760, 32760);
    const QPoint p = w->globalPosition().toPoint();
    m.x = p.x();
    m.y = p.y();
    const Qt::MouseButtons b = w->buttons();
    const Qt::KeyboardModifiers mods = w->modifiers();
    m.keys = uint16_t(((b & Qt::LeftButton) ? 0x01 : 0) | ((b & Qt::RightButton) ? 0x02 : 0) |
                      ((mods & Qt::ShiftModifier) ? 0x04 : 0) | ((mods & Qt::ControlModifier) ? 0x08 : 0) |
                      ((b & Qt::MiddleButton) ? 0x10 : 0));
    const auto haken = radhaken();  // the hook may replace itself
    haken(m);
  }

  std::unordered_map<quint32, int> scancodes_;
  WheelNormaliser normaliser_;
};

QPointer<Eingabefilter>& filter() {
  static QPointer<Eingabefilter> f;
  return f;
}

}  // namespace

void processMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void pause(int32_t ms) {
  if (ms <= 0) return;
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  QElapsedTimer uhr;
  uhr.start();
  for (;;) {
    const qint64 rest = qint64(ms) - uhr.elapsed();
    if (rest <= 0) break;
    QEventLoop schleife;
    QTimer wecker;
    wecker.setSingleShot(true);
    wecker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
    wecker.start(int(rest));
    schleife.exec(QEventLoop::AllEvents);
  }
  // what fell due before the pause's end is handled before it returns, also
  // where the machine held the program past that end (before the loop, or
  // between an event and the look at the clock)
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void KeyStateTable::press(int key) {
  if (!gueltig(key)) return;
  down_[size_t(key)] = 1;
  pressed_[size_t(key)] = 1;
}

void KeyStateTable::release(int key) {
  if (gueltig(key)) down_[size_t(key)] = 0;
}

void KeyStateTable::releaseAll() { down_.fill(0); }

bool KeyStateTable::isDown(int key) const { return gueltig(key) && down_[size_t(key)]; }

int16_t KeyStateTable::asyncKeyState(int key) {
  if (!gueltig(key)) return 0;
  int16_t r = down_[size_t(key)] ? int16_t(0x8000) : int16_t(0);
  if (pressed_[size_t(key)]) r = int16_t(r | 1);
  pressed_[size_t(key)] = 0;
  return r;
}

KeyStateTable& keyStates() {
  static KeyStateTable tabelle;
  return tabelle;
}

int32_t WheelNormaliser::feed(int32_t angleDelta) {
  if (angleDelta == 0) return 0;
  if ((rest_ > 0 && angleDelta < 0) || (rest_ < 0 && angleDelta > 0)) rest_ = 0;
  rest_ += angleDelta;
  const int32_t notches = rest_ / 120;  // truncates towards zero
  rest_ -= notches * 120;
  return notches * 120;
}

void setWheelHook(std::function<void(const WheelMessage&)> hook) { radhaken() = std::move(hook); }

// Keys typed just after a dialog opened still arrive for the window it
// opened over, until the window manager hands the dialog the focus; that
// window is blocked and its keys would be dropped. They go to the dialog.
class Tastenumleitung : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override {
    if (art != "xcb_generic_event_t" || !nachricht) return false;
    auto* e = static_cast<xcb_generic_event_t*>(nachricht);
    const uint8_t typ = e->response_type & 0x7F;
    if (typ != XCB_KEY_PRESS && typ != XCB_KEY_RELEASE) return false;
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || !modal->handle()) return false;
    auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
    // only a window the dialog stands over, not one of its own pop-ups
    for (QWindow* unter = modal->transientParent(); unter; unter = unter->transientParent()) {
      if (unter->handle() && xcb_window_t(unter->winId()) == k->event) {
        k->event = xcb_window_t(modal->winId());
        break;
      }
    }
    return false;
  }
};

void installInputFilter() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || filter()) return;
  filter() = new Eingabefilter;
  filter()->setParent(app);
  app->installEventFilter(filter());
  static Tastenumleitung umleitung;
  app->installNativeEventFilter(&umleitung);
  app->installEventFilter(makeWindowRules(app));
}

void beep() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

}  // namespace kv::platform
