#include "platform/ereignisse.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <stdexcept>
#include <thread>

#include <xcb/xcb.h>
#include <vector>

#include "qtanwendung.h"

using namespace kv::platform;

namespace {

constexpr int16_t kUnten = int16_t(0x8000);

void senden(QObject* ziel, QEvent&& e) { QCoreApplication::sendEvent(ziel, &e); }

QKeyEvent taste(QEvent::Type art, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, quint32 scan = 0,
                bool wiederholt = false) {
  return QKeyEvent(art, key, mods, scan, 0, 0, QString(), wiederholt);
}

QMouseEvent maus(QEvent::Type art, Qt::MouseButton knopf, Qt::MouseButtons knoepfe,
                 Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return QMouseEvent(art, QPointF(5, 5), QPointF(5, 5), QPointF(105, 105), knopf, knoepfe, mods);
}

QWheelEvent rad(QPoint winkel, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButtons knoepfe = {}) {
  return QWheelEvent(QPointF(5, 5), QPointF(300, 200), QPoint(), winkel, knoepfe, mods, Qt::NoScrollPhase, false);
}

// The table starts clean for each test.
void alleLoslassen() {
  keyStates().releaseAll();
  for (int k = 0; k < 256; ++k) keyStates().asyncKeyState(k);
}

}  // namespace

TEST(Tastenstand, AsynchronerStandWieWindows) {
  KeyStateTable t;
  // pressed and held: down plus "pressed since"; the mark goes with the first question
  t.press(vk::ESCAPE);
  EXPECT_EQ(t.asyncKeyState(vk::ESCAPE), int16_t(0x8001));
  EXPECT_EQ(t.asyncKeyState(vk::ESCAPE), kUnten);
  EXPECT_TRUE(t.isDown(vk::ESCAPE));
  t.release(vk::ESCAPE);
  EXPECT_EQ(t.asyncKeyState(vk::ESCAPE), 0);
  // pressed and let go between two questions: only the mark
  t.press((vk::F1 + 4));
  t.release((vk::F1 + 4));
  EXPECT_EQ(t.asyncKeyState((vk::F1 + 4)), 1);
  EXPECT_EQ(t.asyncKeyState((vk::F1 + 4)), 0);
  // losing the focus lets everything go; a press not yet asked for is still reported
  t.press(vk::LBUTTON);
  t.press(vk::SHIFT);
  t.releaseAll();
  EXPECT_FALSE(t.isDown(vk::LBUTTON));
  EXPECT_EQ(t.asyncKeyState(vk::SHIFT), 1);
  // numbers outside the table
  for (int k : {0, -1, 256, 1000}) {
    t.press(k);
    EXPECT_FALSE(t.isDown(k));
    EXPECT_EQ(t.asyncKeyState(k), 0);
  }
}

TEST(Tastenstand, AusTastaturereignissen) {
  kv::testhilfe::qtAnwendung();
  installInputFilter();
  installInputFilter();  // a second call adds no second filter
  alleLoslassen();
  QWindow fenster;

  const struct {
    int qtTaste;
    Qt::KeyboardModifiers mods;
    int code;
  } faelle[] = {
      {Qt::Key_Escape, Qt::NoModifier, vk::ESCAPE}, {Qt::Key_F2, Qt::NoModifier, vk::F2},
      {Qt::Key_F12, Qt::NoModifier, vk::F12},       {Qt::Key_A, Qt::NoModifier, vk::KEY_A},
      {Qt::Key_Z, Qt::NoModifier, vk::KEY_A + 25},  {Qt::Key_7, Qt::NoModifier, vk::KEY_0 + 7},
      {Qt::Key_7, Qt::KeypadModifier, vk::NUMPAD0 + 7}, {Qt::Key_Delete, Qt::NoModifier, vk::DELETE_},
      {Qt::Key_PageDown, Qt::NoModifier, vk::NEXT}, {Qt::Key_Enter, Qt::KeypadModifier, vk::RETURN},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.code);
    senden(&fenster, taste(QEvent::KeyPress, f.qtTaste, f.mods));
    EXPECT_EQ(asyncKeyState(f.code), int16_t(0x8001));
    // the release of an automatic repeat does not let the key go
    senden(&fenster, taste(QEvent::KeyRelease, f.qtTaste, f.mods, 0, true));
    EXPECT_EQ(asyncKeyState(f.code), kUnten);
    senden(&fenster, taste(QEvent::KeyRelease, f.qtTaste, f.mods));
    EXPECT_EQ(asyncKeyState(f.code), 0);
  }

  // Shift held: pressed as a key, and known from the modifiers of other keys
  senden(&fenster, taste(QEvent::KeyPress, Qt::Key_Shift));
  EXPECT_TRUE(keyStates().isDown(vk::SHIFT));
  senden(&fenster, taste(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier));
  EXPECT_FALSE(keyStates().isDown(vk::SHIFT));
  senden(&fenster, taste(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier));
  EXPECT_TRUE(keyStates().isDown(vk::CONTROL));
  senden(&fenster, taste(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier));
  EXPECT_FALSE(keyStates().isDown(vk::CONTROL));

  // The release brings another key than the press (Shift let go in between):
  // the scan code tells that it is the same key.
  senden(&fenster, taste(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, 10));
  EXPECT_TRUE(keyStates().isDown(vk::KEY_0 + 1));
  senden(&fenster, taste(QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, 10));
  EXPECT_FALSE(keyStates().isDown(vk::KEY_0 + 1));

  // An event passed on to a widget is the same key, not a second press.
  QWidget widget;
  senden(&widget, taste(QEvent::KeyPress, Qt::Key_Escape));
  EXPECT_EQ(asyncKeyState(vk::ESCAPE), 0);

  // The application loses the focus: the releases go elsewhere, so all is up.
  senden(&fenster, taste(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier));
  EXPECT_TRUE(keyStates().isDown(vk::MENU));
  senden(QCoreApplication::instance(), QApplicationStateChangeEvent(Qt::ApplicationInactive));
  EXPECT_FALSE(keyStates().isDown(vk::MENU));
}

// A key let go while the program did not have the focus (the Esc that
// closed a menu at a start without a window manager, its release told to no
// window of the program) stays down in no direction of the application's
// state: gaining the focus forgets it as losing it does.
TEST(Tastenstand, FokuswechselVergisstTastenOhneLoslassen) {
  kv::testhilfe::qtAnwendung();
  installInputFilter();
  alleLoslassen();
  QWindow fenster;
  const Qt::ApplicationState zustaende[] = {Qt::ApplicationActive, Qt::ApplicationInactive, Qt::ApplicationHidden,
                                            Qt::ApplicationSuspended, Qt::ApplicationActive};
  for (const Qt::ApplicationState zustand : zustaende) {
    SCOPED_TRACE(int(zustand));
    senden(&fenster, taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9));
    senden(&fenster, taste(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier, 68));
    ASSERT_TRUE(keyStates().isDown(vk::ESCAPE));
    senden(QCoreApplication::instance(), QApplicationStateChangeEvent(zustand));
    EXPECT_FALSE(keyStates().isDown(vk::ESCAPE));
    EXPECT_FALSE(keyStates().isDown(vk::F2));
    EXPECT_EQ(asyncKeyState(vk::ESCAPE), 1);  // the press itself is still told once
    EXPECT_EQ(asyncKeyState(vk::ESCAPE), 0);
    asyncKeyState(vk::F2);
    // pressed again: down until its own release
    senden(&fenster, taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9));
    EXPECT_EQ(asyncKeyState(vk::ESCAPE), int16_t(0x8001));
    senden(&fenster, taste(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, 9));
    EXPECT_EQ(asyncKeyState(vk::ESCAPE), 0);
  }
}

TEST(Tastenstand, Maustasten) {
  kv::testhilfe::qtAnwendung();
  installInputFilter();
  alleLoslassen();
  QWindow fenster;
  senden(&fenster, maus(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier));
  EXPECT_EQ(asyncKeyState(vk::LBUTTON), int16_t(0x8001));
  EXPECT_TRUE(keyStates().isDown(vk::SHIFT));
  senden(&fenster, maus(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton));
  EXPECT_TRUE(keyStates().isDown(vk::RBUTTON));
  EXPECT_FALSE(keyStates().isDown(vk::SHIFT));
  // a move reports the buttons still held
  senden(&fenster, maus(QEvent::MouseMove, Qt::NoButton, Qt::RightButton));
  EXPECT_FALSE(keyStates().isDown(vk::LBUTTON));
  EXPECT_TRUE(keyStates().isDown(vk::RBUTTON));
  senden(&fenster, maus(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton));
  EXPECT_EQ(asyncKeyState(vk::RBUTTON), 1);  // pressed since the last question, now up
  EXPECT_EQ(asyncKeyState(vk::LBUTTON), 0);
  senden(&fenster, maus(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton));
  EXPECT_EQ(asyncKeyState(vk::MBUTTON), int16_t(0x8001));
  senden(&fenster, maus(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton));
  EXPECT_FALSE(keyStates().isDown(vk::MBUTTON));
}

TEST(Mausrad, GanzeRastenZu120) {
  const struct {
    std::vector<int32_t> schritte, gemeldet;
  } faelle[] = {
      {{120}, {120}},
      {{-120, -120}, {-120, -120}},
      {{240}, {240}},                     // two notches at once
      {{40, 40, 40, 40}, {0, 0, 120, 0}},  // a fine wheel: one message per notch
      {{100, 100, 100}, {0, 120, 120}},
      {{80, -80, -80}, {0, 0, -120}},  // turning back drops the rest
      {{0, 130, -10}, {0, 120, 0}},
  };
  for (const auto& f : faelle) {
    WheelNormaliser n;
    std::vector<int32_t> ist;
    for (int32_t s : f.schritte) ist.push_back(n.feed(s));
    EXPECT_EQ(ist, f.gemeldet);
  }
  WheelMessage m;
  m.delta = 120;
  m.keys = 0x08;
  EXPECT_EQ(m.wParam(), 0x00780008);
  m.delta = -120;
  m.keys = 0;
  EXPECT_LT(m.wParam(), 0);
  EXPECT_EQ(uint32_t(m.wParam()) >> 16, 0xFF88u);
}

TEST(Mausrad, HakenSiehtJedeNachrichtEinmal) {
  kv::testhilfe::qtAnwendung();
  installInputFilter();
  std::vector<WheelMessage> gesehen;
  setWheelHook([&](const WheelMessage& m) { gesehen.push_back(m); });
  QWindow fenster;
  QWidget widget;

  senden(&fenster, rad(QPoint(0, 120), Qt::ControlModifier));
  senden(&widget, rad(QPoint(0, 120)));  // the same event passed on to a widget
  senden(&fenster, rad(QPoint(0, -240), Qt::ShiftModifier, Qt::LeftButton));
  senden(&fenster, rad(QPoint(120, 0)));                  // a horizontal wheel is no wheel message
  senden(&fenster, rad(QPoint(-120, 0), Qt::AltModifier));  // Qt turns the wheel with Alt sideways
  for (int i = 0; i < 3; ++i) senden(&fenster, rad(QPoint(0, 40)));

  ASSERT_EQ(gesehen.size(), 4u);
  EXPECT_EQ(gesehen[0].delta, 120);
  EXPECT_EQ(gesehen[0].keys, 0x08);
  EXPECT_EQ(gesehen[0].x, 300);
  EXPECT_EQ(gesehen[0].y, 200);
  EXPECT_GT(gesehen[0].wParam(), 0);
  EXPECT_EQ(gesehen[1].delta, -240);
  EXPECT_EQ(gesehen[1].keys, 0x01 | 0x04);
  EXPECT_EQ(gesehen[2].delta, -120);
  EXPECT_EQ(gesehen[3].delta, 120);

  setWheelHook({});
  senden(&fenster, rad(QPoint(0, 120)));
  EXPECT_EQ(gesehen.size(), 4u);
}

// A pause handles the events that come while it lasts, also when the machine
// holds the program past the pause's end, and lasts at least its time; no
// time returns at once. Checked by what the events did, not by how long the
// machine took: a busy machine may hold the test anywhere for any time.
TEST(Ereignisse, PauseBearbeitetEreignisse) {
  kv::testhilfe::qtAnwendung();
  bool nachgereicht = false;
  const auto nachreichen = [&] {
    nachgereicht = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { nachgereicht = true; }, Qt::QueuedConnection);
  };
  // no time: back at once, without a turn of the event loop
  nachreichen();
  pause(0);
  pause(-5);
  EXPECT_FALSE(nachgereicht);
  processMessages();
  EXPECT_TRUE(nachgereicht);

  // what was due before, and a timer that falls due within the pause
  bool zeitgeber = false;
  nachreichen();
  QElapsedTimer uhr;
  uhr.start();
  QTimer::singleShot(5, [&] { zeitgeber = true; });
  pause(40);
  EXPECT_GE(uhr.elapsed(), 40);
  EXPECT_TRUE(nachgereicht);
  EXPECT_TRUE(zeitgeber);

  // The program is held inside the pause past its end (here by an event
  // that takes longer than the pause, as a busy machine holds it anywhere):
  // the timer that fell due meanwhile is still handled before the pause
  // returns.
  zeitgeber = false;
  QTimer::singleShot(5, [&] { zeitgeber = true; });
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); },
      Qt::QueuedConnection);
  pause(40);
  EXPECT_TRUE(zeitgeber);

  // a pause inside a pause: the outer one ends after the inner one
  bool innen = false;
  QTimer::singleShot(1, [&] {
    pause(20);
    innen = true;
  });
  uhr.restart();
  pause(10);
  EXPECT_TRUE(innen);
  EXPECT_GE(uhr.elapsed(), 20);
}

TEST(Ereignisse, BeschaeftigtWaechter) {
  uint8_t beschaeftigt = 0;
  {
    BusyGuard a(beschaeftigt);
    EXPECT_EQ(beschaeftigt, 1);
    {
      BusyGuard b(beschaeftigt);
      EXPECT_EQ(beschaeftigt, 1);
    }
    EXPECT_EQ(beschaeftigt, 1);  // the outer operation still runs
  }
  EXPECT_EQ(beschaeftigt, 0);
  try {
    BusyGuard a(beschaeftigt);
    throw std::runtime_error("Abbruch");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(beschaeftigt, 0);
}

// Keys that the window system still sends to the window a dialog has just
// opened over (before the window manager gives the dialog the focus) are
// handed to the dialog; keys for other windows, and with no dialog open, stay
// where they are. (The first keys typed into the macro editor or a file
// dialog were lost.)
TEST(Ereignisse, TastenFuerDasBlockierteFensterGehenZumDialog) {
  kv::testhilfe::qtAnwendung();
  installInputFilter();
  QWidget haupt, anderes;
  haupt.show();
  anderes.show();
  QCoreApplication::processEvents();
  auto ereignis = [](QWidget& w, uint8_t typ) {
    xcb_key_press_event_t e{};
    e.response_type = typ;
    e.event = xcb_window_t(w.winId());
    return e;
  };
  auto filtern = [](xcb_key_press_event_t& e) {
    qintptr r = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &r);
  };
  // no dialog: untouched
  xcb_key_press_event_t ohne = ereignis(haupt, XCB_KEY_PRESS);
  filtern(ohne);
  EXPECT_EQ(ohne.event, xcb_window_t(haupt.winId()));

  QDialog dialog(&haupt);
  bool geprueft = false;
  QTimer::singleShot(0, &dialog, [&] {
    const xcb_window_t ziel = xcb_window_t(dialog.winId());
    for (const uint8_t typ : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE), uint8_t(XCB_KEY_PRESS | 0x80)}) {
      xcb_key_press_event_t e = ereignis(haupt, typ);
      filtern(e);
      EXPECT_EQ(e.event, ziel) << int(typ);
    }
    // another window, and a mouse press on the blocked one, are not touched
    xcb_key_press_event_t fremd = ereignis(anderes, XCB_KEY_PRESS);
    filtern(fremd);
    EXPECT_EQ(fremd.event, xcb_window_t(anderes.winId()));
    xcb_key_press_event_t maus = ereignis(haupt, XCB_BUTTON_PRESS);
    filtern(maus);
    EXPECT_EQ(maus.event, xcb_window_t(haupt.winId()));
    geprueft = true;
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(geprueft);
}
