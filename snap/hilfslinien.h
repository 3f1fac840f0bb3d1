#pragma once
// Which objects the snap search may use, and how construction lines of
// unlimited length take part: a construction line (line styles 60 to 69) is
// stored with two points but means the whole straight line through them.
// Every routine that works with a line's end points passes them through
// hilfslinieclippen right after reading them.
#include <array>
#include <cstdint>

namespace kv::snap {

// Turns the line of entry i, whose end points (world units) were just read,
// into what it means on the screen: a construction line is replaced by the
// segment where its straight line crosses the visible drawing area (or the
// drawing box of an open structural module). Sets Hilfslinie, Hilfsgerade and,
// when it clipped, Hilfslinieverlaengert. While Hilfslinienclipsperre is 1
// nothing is clipped. The line being edited through its point markers with
// edge snapping on (tool 606) counts as a construction line.
void hilfslinieclippen(int32_t i, double& x1, double& y1, double& x2, double& y2);

// 1 when entry i may give snap points: it is part of the drawing, lies on a
// layer and sub-layer of the snap scope (or of a running structural module)
// and its kind is shown. No side effects.
uint8_t fangkandidatpruefen(int32_t i);

// False when the segment (world units) lies wholly beyond one side of
// Fangsuchrahmen.
bool linieimsuchrahmen(double x1, double y1, double x2, double y2);

// The structural modules' drawing boxes, in pixels, filled by the modules
// while their dialogs are open. Construction lines are clipped to them
// (origin Blattx, Blatty) while the module runs.
enum Modul : uint8_t { FE, GE, AK, DQ, SW, FK, BQ };
struct Zeichenboxgroesse {
  int32_t breite = 0;
  int32_t hoehe = 0;
};
inline std::array<Zeichenboxgroesse, 7> Modulzeichenbox{};

}  // namespace kv::snap
