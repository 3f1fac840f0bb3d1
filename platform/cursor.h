#pragma once
// Mouse cursors by number, as the program's screen keeps them: the standard
// shapes have negative numbers, the program's own drawn cursors ("CURSOR_3",
// "CURSOR_5") are put into free positive slots at start-up. Also the cursor
// position and the show/hide counter of the system cursor.
#include <array>
#include <cstdint>
#include <string>

class QCursor;

namespace kv::platform {

using CursorId = int32_t;
constexpr CursorId crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                   crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
                   crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
                   crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21,
                   crSizeAll = -22;

// A drawn cursor of 32 x 32 pixels: each row holds 32 characters, ' ' clear,
// '#' black, '.' white (the outline that keeps it visible on dark ground).
struct CursorShape {
  int32_t hotX = 0, hotY = 0;
  std::array<const char*, 32> rows{};
};

// The program's own cursor of that resource name (names without regard to
// case); nullptr when there is none.
const CursorShape* resourceCursorShape(const std::string& name);

// Puts the resource cursor into slot `id` (> 0). False for an unknown name or slot.
bool loadResourceCursor(CursorId id, const std::string& name);

// True for the standard numbers and the loaded slots.
bool cursorDefined(CursorId id);

// The cursor of a number for a widget; an undefined number gives the arrow.
// Needs the window system (include <QCursor> to use it).
QCursor toQCursor(CursorId id);

// The system cursor's display counter: false counts down, true up; the cursor
// is hidden over all windows of the program while the counter is negative.
// Returns the new counter.
int32_t showCursor(bool show);

// The cursor's position in screen pixels, x then y.
std::array<int32_t, 2> cursorPos();
void setCursorPos(int32_t x, int32_t y);

}  // namespace kv::platform
