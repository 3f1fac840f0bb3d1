#pragma once
// The mouse wheel over the drawing area: it scrolls or zooms the view by the
// setting "Zoomen über Mausrad", but only while the drawing area holds the
// keyboard focus. Every wheel message goes on to its window afterwards.
#include "core/global.h"
#include <cstdint>
#include <functional>

#include "platform/ereignisse.h"

namespace kv::app {

// Items of the radio group "Zoomen über Mausrad" (`mauszoom`).
enum Mauszoomstufe : int32_t {
  MauszoomAus = 0,  // "aus": scroll by an eighth of the visible height
  MauszoomSehrfein = 1,
  MauszoomFein = 2,
  MauszoomNormal = 3,  // the default
  MauszoomStark = 4,
  MauszoomSehrstark = 5,
};

// Zoom factor of one wheel message for an item; 0 for "aus" (and below).
// Items above "sehr stark" zoom like it.
double mausradfaktor(int32_t index);

// The wheel's state; fields of the main window.
struct Mausradzustand {
  // Tick count at the end of the last wheel message handled; 0 at start.
  // Ticks are compared modulo 2^32, so the wheel keeps working when the
  // counter wraps.
  int32_t Mausradzeit = 0;
  // 1 while a wheel zoom runs: the scroll-bar change handlers stand aside.
  uint8_t Mausradzoom = 0;
  // Set by every wheel message in zoom mode; the vertical scroll-bar change
  // handler tests and clears it.
  uint8_t Mausradgezoomt = 0;
};

// What the wheel needs of the main window.
struct Mausradfenster {
  std::function<bool()> dummyhatfokus;            // the hidden edit `dummy` has the keyboard focus
  std::function<int32_t()> mauszoom;              // item index of the radio group
  std::function<int32_t()> zeichenflaechenhoehe;  // client height of the drawing area in pixels
  std::function<int32_t()> vscrollposition;       // vertical scroll bar, in drawing units
  std::function<void(int32_t)> vscrollsetzen;
  std::function<void(double)> hineinzoomen;       // about the cursor, carrying a running function's points
  std::function<void(double)> herauszoomen;
  std::function<void(int32_t)> pause;             // wait while handling messages; default platform::pause
  std::function<uint32_t()> tickcount;            // default platform::tickCount
};

struct Zoomzustand;

// The wheel's connection to the main window's view: height, vertical scroll
// bar and zoom of `zoom`; focus and setting from the window.
Mausradfenster mausradanschluss(Zoomzustand& zoom, std::function<bool()> dummyhatfokus,
                                std::function<int32_t()> mauszoom);

// One wheel message (the platform reports whole notches of 120).
void mausradnachricht(const platform::WheelMessage& m, Mausradzustand& zustand, const Mausradfenster& fenster);

// Installs mausradnachricht as the application's wheel hook; `zustand` must
// live until mausradentfernen (the main window owns it).
void mausradinstallieren(Mausradzustand& zustand, Mausradfenster fenster);
void mausradentfernen();

}  // namespace kv::app
