#pragma once
// Screen metrics, all from one place. Without a real screen (no application,
// or the offscreen and minimal platforms the tests run on) the values are
// fixed, so that everything computed from them is the same on every machine.
#include <cstdint>

namespace kv::platform {

struct ScreenRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

struct ScreenMetrics {
  int32_t width = 0, height = 0;  // the primary screen in pixels (HORZRES, VERTRES)
  ScreenRect desktop;             // all screens together
  ScreenRect workArea;            // the primary screen without the panels (a maximised window)
  int32_t pixelsPerInchX = 96, pixelsPerInchY = 96;  // LOGPIXELSX, LOGPIXELSY
  int32_t widthMm = 0, heightMm = 0;                 // HORZSIZE, VERTSIZE
  int32_t monitorCount = 1;
  bool fixed = false;  // the fixed values below are in use

  // Height of the panels below the work area (the task bar), 0 when there are none.
  int32_t taskbarHeight() const {
    const int32_t h = height - (workArea.top + workArea.height);
    return h > 0 ? h : 0;
  }
};

// The fixed values: 1920 x 1080 at 96 pixels per inch (508 x 286 mm), one
// screen, a task bar of 40 pixels at the bottom.
ScreenMetrics fixedScreenMetrics();

// The metrics of the moment.
ScreenMetrics screenMetrics();

}  // namespace kv::platform
