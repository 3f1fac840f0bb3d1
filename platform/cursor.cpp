/*
 * Turns cursor numbers into Qt cursors and controls the visibility and position of the mouse
 * cursor. loadResourceCursor finds a drawn shape by name and enters it in a map shared by the
 * functions here; toQCursor looks there first and paints the shape, otherwise it picks a Qt
 * standard shape. showCursor keeps a counter and a flag that together decide when the
 * application's override cursor is set or removed. None of this state is locked. Calls that touch
 * the real cursor's visibility or position first check for a QGuiApplication and do without it if
 * there is none.
 */
#include "platform/cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <map>

namespace kv::platform {

namespace {

// Arrow with a four-way cross; the hot spot is the arrow's tip.
const CursorShape cursor3 = {0, 0, {
      "#                               ",
      "##                              ",
      "#.#                             ",
      "#..#                            ",
      "#...#                           ",
      "#....#                          ",
      "#.....#                         ",
      "#......#                        ",
      "#.......#                       ",
      "#........#                      ",
      "#.........#                     ",
      "#......#####                    ",
      "#...#..#                        ",
      "#..##..#             ...        ",
      "#.#  #..#           ..#..       ",
      "##   #..#          ..###..      ",
      "#     #..#         .#.#.#.      ",
      "      #..#         ...#...      ",
      "       ##            .#.        ",
      "               ...   .#.   ...  ",
      "              ..#.   .#.   .#.. ",
      "             ..#......#......#..",
      "             .#################.",
      "             ..#......#......#..",
      "              ..#.   .#.   .#.. ",
      "               ...   .#.   ...  ",
      "                     .#.        ",
      "                   ...#...      ",
      "                   .#.#.#.      ",
      "                   ..###..      ",
      "                    ..#..       ",
      "                     ...        ",
}};

// Cross-hair with an open centre; the hot spot is the centre.
const CursorShape cursor5 = {15, 15, {
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              ...               ",
      "................................",
      "#############..#..#############.",
      "................................",
      "              ...               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              .#.               ",
      "              ...               ",
}};

// The shapes are static constants, so pointers to them may be handed out and stored without anyone
// owning them.
struct Cursoreintrag {
  const char* name;
  const CursorShape* form;
};
const Cursoreintrag ressourcen[] = {{"CURSOR_3", &cursor3}, {"CURSOR_5", &cursor5}};

// Only the letters a to z are folded, on both sides, so the result does not depend on the locale.
bool gleichOhneGross(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = char(x - 32);
    if (y >= 'a' && y <= 'z') y = char(y - 32);
    if (x != y) return false;
  }
  // Both texts must end together; otherwise a mere beginning such as "CURSOR_" would match
  // "CURSOR_3".
  return i == a.size() && !b[i];
}

std::map<CursorId, const CursorShape*>& geladene() {
  static std::map<CursorId, const CursorShape*> m;
  return m;
}

// Relies on crSizeAll being the lowest standard number; one added below it needs a new bound here.
// The range 0 to -22 includes -5, which has no constant in the header.
bool standardnummer(CursorId id) { return id <= 0 && id >= crSizeAll; }

Qt::CursorShape qtForm(CursorId id) {
  switch (id) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case -5: return Qt::SizeAllCursor;  // crSize
    // Qt names the diagonals after slashes: BDiag runs like "/", from north-east to south-west,
    // and FDiag like "\", from north-west to south-east.
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crSQLWait:
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Serves crDefault and crArrow as well as numbers that are not defined.
    default: return Qt::ArrowCursor;
  }
}

// Paints the shape anew on each call. QPixmap needs a running QGuiApplication, and all 32 row
// pointers of the shape must be set, since they are read without a null check.
QCursor gezeichnet(const CursorShape& form) {
  QImage bild(32, 32, QImage::Format_ARGB32);
  // A new QImage has undefined content, and the loop writes only the black and white pixels, so
  // the clear ones must come from this fill.
  bild.fill(Qt::transparent);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32 && form.rows[size_t(y)][x]; ++x) {
      const char c = form.rows[size_t(y)][x];
      if (c == '#') bild.setPixel(x, y, qRgba(0, 0, 0, 255));
      else if (c == '.') bild.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
  return QCursor(QPixmap::fromImage(bild), form.hotX, form.hotY);
}

int32_t anzeigezaehler = 0;
bool verborgen = false;  // our blank override cursor is set

// False both when no application object exists and when it is a plain QCoreApplication, as in a
// console run.
bool fensterSystem() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

const CursorShape* resourceCursorShape(const std::string& name) {
  for (const Cursoreintrag& e : ressourcen)
    if (gleichOhneGross(name, e.name)) return e.form;
  return nullptr;
}

bool loadResourceCursor(CursorId id, const std::string& name) {
  const CursorShape* form = resourceCursorShape(name);
  // Slots up to 0 are refused, so a loaded cursor can never cover a standard number. Loading into
  // a used slot replaces its shape.
  if (id <= 0 || !form) return false;
  geladene()[id] = form;
  return true;
}

bool cursorDefined(CursorId id) { return standardnummer(id) || geladene().count(id) > 0; }

QCursor toQCursor(CursorId id) {
  if (auto it = geladene().find(id); it != geladene().end()) return gezeichnet(*it->second);
  return QCursor(qtForm(id));
}

// Calls nest: from 0, two calls with false give -1 and -2, and the cursor returns only after two
// calls with true, when the counter is back at 0.
int32_t showCursor(bool show) {
  anzeigezaehler += show ? 1 : -1;
  const bool verbergen = anzeigezaehler < 0;
  // Qt keeps override cursors on a stack, so exactly one is set when the counter falls below 0 and
  // one removed when it comes back. Without the window system the counter still moves but
  // verborgen does not, and the next call with a window system catches up.
  if (fensterSystem() && verbergen != verborgen) {
    if (verbergen) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else QGuiApplication::restoreOverrideCursor();
    verborgen = verbergen;
  }
  return anzeigezaehler;
}

std::array<int32_t, 2> cursorPos() {
  // Without a window system the position reads as 0, 0, which a caller cannot tell from the real
  // corner of the screen.
  if (!fensterSystem()) return {0, 0};
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void setCursorPos(int32_t x, int32_t y) {
  if (fensterSystem()) QCursor::setPos(x, y);
}

}  // namespace kv::platform
