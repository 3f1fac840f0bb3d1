#pragma once
// Shared between the source files of the pointer tool; not for other units.
#include <array>
#include <cstdint>

namespace kv::platform {
class Canvas;
}

namespace kv::tools::pfeil {

template <class F, class... A>
void dienst(const F& f, A... a) {
  if (f) f(a...);
}

// Nearest whole pixel, finite and within the 32-bit range.
int32_t runden(double v);

// The drawing area's canvas as the rubber bands need it; nullptr without one.
platform::Canvas* xorstift();
void cursorfassen();
void cursorfreigeben();
void fadenkreuz(double x, double y);
void koordinaten();
void figurzeichnen();
void rahmenzeichnen();
void rahmenloeschen();
// The pointer tool becomes current (code 100, stage 1).
void pfeilaktivieren();
bool koordinateneingabesichtbar();

// The drawn frame widened by a world box (min x, min y, max x, max y, in any
// order of the two corners).
void rahmenerweitern(std::array<int32_t, 4>& rahmen, double x1, double y1, double x2, double y2);

// Rectangle and line in XOR between two pixel points.
void xorrechteck(double x1, double y1, double x2, double y2);
void xorlinie(double x1, double y1, double x2, double y2);

// The single object's points (code 606): the hit test at the press, the
// live drag, its preview and the write-back.
int32_t griffpunkttreffer(double x, double y);
void punktbewegung();
void punktgummiband();
void punktklick();

// The short functions (codes 107, 130..134, 140, 142, 601, 602, 604, 605).
void kurz_klick1(int32_t X, int32_t Y);
void kurz_klick2(int32_t X, int32_t Y);
void kurz_gummiband1();
void kurz_gummiband2();
void kurz_abbruch();

}  // namespace kv::tools::pfeil
