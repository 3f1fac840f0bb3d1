#pragma once
// Which objects the snap search may use, and how construction lines of
// unlimited length take part: a construction line (line styles 60 to 69) is
// stored with two points but means the whole straight line through them.
// Every routine that works with a line's end points passes them through
// hilfslinieclippen right after reading them.
#include <array>
#include <cstdint>
#include <vector>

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

// The snap filter the system debugger shows as "F": true when entry i
// (1..Eintraganzahl) may be snapped to: no group bracket, part of the
// drawing, and on a layer and sub-layer of the snap scope (or of a running
// structural module). Unlike fangkandidatpruefen the display switches of the
// kinds do not count. No side effects.
bool objektfangbar(int32_t i);

// The same filter for a pass over the whole store: the layer and sub-layer
// decisions, which depend only on the pair, are taken once per pair. The
// settings must not change while it is in use.
class Kandidatenpruefung {
 public:
  Kandidatenpruefung();
  uint8_t operator()(int32_t i);

 private:
  std::vector<int8_t> tabelle_;  // per layer and sub-layer: -1 not yet decided, else the decision
};

// The end points (world) of a line entry (kinds 1, 11, 12) straight from its
// record, when that gives what holelinie and hilfslinieclippen would give:
// not a guide line and not the line being edited. False otherwise (the
// caller then reads it the usual way).
bool linieschnellgelesen(int32_t i, double& x1, double& y1, double& x2, double& y2);

// The end points (world) of line entry i as the snap routines use them: read
// and passed through hilfslinieclippen. False when the entry has no record.
bool liniegeclippt(int32_t i, double& x1, double& y1, double& x2, double& y2);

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
