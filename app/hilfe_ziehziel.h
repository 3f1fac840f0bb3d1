#pragma once
// The main window's text drop target: the window hands the events of a text
// dragged onto its drawing area to whoever installs these hooks (the help
// commands). Positions are drawing-area pixels.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::app {

struct Textziehziel {
  std::function<bool(const std::string& text)> eintreten;  // false: the text is refused
  std::function<void(int32_t x, int32_t y, uint8_t shift)> bewegen;
  std::function<void(int32_t x, int32_t y, uint8_t shift)> ablegen;
  std::function<void()> verlassen;
};
inline Textziehziel& textziehziel() {
  static Textziehziel z;
  return z;
}

}  // namespace kv::app
