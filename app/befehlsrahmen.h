#pragma once
// The frame every handler of the main window follows: the context-help test
// of tool-bar and panel controls, the wait cursor, the busy flag of long
// commands and the switching of the Del shortcut while a numeric option field
// has the focus. Menu handlers use kontexthilfe (app/fenster_befehle.h).
#include <array>
#include <cstdint>

namespace kv::global {
inline int32_t Hilfekontext{};                 // help topic of the control whose handler ran last
inline uint8_t Zahlenfeldaktiv{};              // 1 while a numeric option field has the focus
inline std::array<double, 19> Zahlenfeldwerte{};  // a field's value when it got the focus
}  // namespace kv::global

namespace kv::app {

// Frame of a tool-bar or panel handler: Hilfekontext := tag; while help mode
// is on shows that topic and returns true (help mode stays on); the handler
// then does nothing else.
bool knopfhilfe(int32_t tag);

// Sets the hourglass (an = 1) or the arrow.
void wartecursor(uint8_t an);

// A long command: Beschaeftigt = 1 and the hourglass for its lifetime, both
// given back on every way out.
class Langerbefehl {
 public:
  Langerbefehl();
  ~Langerbefehl();
  Langerbefehl(const Langerbefehl&) = delete;
  Langerbefehl& operator=(const Langerbefehl&) = delete;

 private:
  uint8_t vorher_;
};

// Shortcut switching: menuaus removes the shortcuts of MarkiertenBereich1,
// Tastatur1, GesamtesBlatt1 and GesamteZeichnung2; shortcutsaus that of
// MarkiertenBereich1; shortcutsein gives it "Entf" again and clears
// Zahlenfeldaktiv.
void menuaus();
void shortcutsaus();
void shortcutsein();

}  // namespace kv::app
