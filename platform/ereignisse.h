#pragma once
// Event pump, pauses, the busy flag guard, the state of keys and mouse
// buttons, the mouse-wheel hook and the beep.
#include <array>
#include <cstdint>
#include <functional>

namespace kv::platform {

// Handles every pending window event and returns (no-op without an application).
void processMessages();

// Waits at least `ms` milliseconds while window events go on being handled
// (a nested event loop); 0 or less returns at once. Without an application
// it only sleeps.
void pause(int32_t ms);

// Sets a busy flag (such as the program's "Beschaeftigt") to 1 for its
// lifetime and gives it back its previous value on every way out.
class BusyGuard {
 public:
  explicit BusyGuard(uint8_t& flag) : flag_(flag), previous_(flag) { flag_ = 1; }
  ~BusyGuard() { flag_ = previous_; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  uint8_t& flag_;
  uint8_t previous_;
};

// Key numbers: the Windows virtual-key codes.
namespace vk {
constexpr int LBUTTON = 0x01, RBUTTON = 0x02, MBUTTON = 0x04;
constexpr int BACK = 0x08, TAB = 0x09, RETURN = 0x0D, SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12;
constexpr int PAUSE = 0x13, CAPITAL = 0x14, ESCAPE = 0x1B, SPACE = 0x20;
constexpr int PRIOR = 0x21, NEXT = 0x22, END = 0x23, HOME = 0x24;
constexpr int LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28;
constexpr int INSERT = 0x2D, DELETE_ = 0x2E;
constexpr int KEY_0 = 0x30, KEY_A = 0x41;  // digits 0x30..0x39, letters 0x41..0x5A
constexpr int NUMPAD0 = 0x60, MULTIPLY = 0x6A, ADD = 0x6B, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F;
constexpr int F1 = 0x70;  // F1..F24: 0x70..0x87
constexpr int F2 = 0x71, F12 = 0x7B;
}  // namespace vk

// The virtual-key code of a Qt key (Qt::Key value); `keypad` for keys of the
// numeric keypad. 0 for a key without one.
int32_t virtualKeyCode(int qtKey, bool keypad);

// Which keys and mouse buttons are down, and which were pressed since they
// were last asked for. Fed by the input filter (or directly in tests).
class KeyStateTable {
 public:
  void press(int key);
  void release(int key);
  // Everything up (the application lost or gained the focus: the releases
  // in between went elsewhere).
  void releaseAll();
  bool isDown(int key) const;
  // As the asynchronous key state: 0x8000 while down, plus 1 when the key was
  // pressed since the last call for it (that mark is cleared by the call).
  int16_t asyncKeyState(int key);

 private:
  std::array<uint8_t, 256> down_{};
  std::array<uint8_t, 256> pressed_{};
};

// The table of the running program.
KeyStateTable& keyStates();
inline int16_t asyncKeyState(int key) { return keyStates().asyncKeyState(key); }

// One mouse-wheel message: `delta` in 120 units a notch (positive: turned away
// from the user), the cursor's screen position and the state of the
// buttons and keys as Windows gives it (1 left, 2 right, 4 Shift, 8 Ctrl,
// 0x10 middle button).
struct WheelMessage {
  int32_t delta = 0;
  int32_t x = 0, y = 0;
  uint16_t keys = 0;
  // The message's wParam: the delta in the high word, the keys in the low word.
  int32_t wParam() const { return int32_t(uint32_t(uint16_t(int16_t(delta))) << 16 | keys); }
};

// Turns the wheel's angle steps (eighths of a degree, any size) into whole
// notches of 120: steps are summed until a notch is complete; a change of
// direction drops the rest.
class WheelNormaliser {
 public:
  // The delta to report for this step (a multiple of 120), or 0 for none yet.
  int32_t feed(int32_t angleDelta);

 private:
  int32_t rest_ = 0;
};

// Called for every wheel message before the window under the cursor gets it;
// the message goes on to the window in any case. An empty function removes it.
void setWheelHook(std::function<void(const WheelMessage&)> hook);

// Installs the application-wide filter that feeds keyStates() and the wheel
// hook, and the rules of every window (fensterregeln.h); once the
// application exists. Repeated calls do nothing more.
void installInputFilter();

// The system's warning sound.
void beep();

}  // namespace kv::platform
