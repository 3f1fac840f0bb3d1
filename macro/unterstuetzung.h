#pragma once
// Routines that several macro commands share: the point-on-segment and
// point-in-area tests behind CHECKLINE and CHECKAREA, the number form of the
// partner number fields of macro dialogs, the recursive file search of the
// symbol and profile commands, the digits-only test of DEF and SETALIAS, and
// the random generator of RND.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::macro {

// Points of the area in the shared point buffer core::Punktx/Punkty, points
// 1..Makropunktanzahl; set by the command that fills the buffer.
inline uint16_t Makropunktanzahl = 0;

// The area test works on at most this many points (after closing); a larger
// polygon gives false.
inline constexpr int32_t Flaechentestmaximum = 720;

// True when (x, y) lies on the segment (xa, ya)-(xb, yb): within 0.2 of a
// segment of one point, within 0.00001 of an axis-parallel one, within 0.5 of
// any other one (with the foot of the perpendicular inside the segment's box).
bool linientest(double x, double y, double xa, double ya, double xb, double yb);

// True when (x, y) lies inside or on the border of the area. An open polygon
// is closed first by appending point 1 (buffer and Makropunktanzahl change).
bool polygontest(double x, double y);

// The number text (either separator, empty = 0) with 0 to 3 decimals and ","
// as separator; another count of decimals gives the empty text. Raises
// core::Konvertierungsfehler for a text that is no number.
std::string formatiereZahl(const std::string& zahl, int32_t nachkomma);

// Appends the full names of the files matching the name pattern of `muster`
// ("folder/pattern", "\" taken as "/") in that folder and, depth first, in
// all its subfolders whose names do not begin with ".".
void GetAllFiles(const std::string& muster, std::vector<std::string>& liste);

// True when every character is a digit 0-9 (also for the empty text).
bool IsValidInteger(const std::string& text);

// The generator of RND: seeded anew when a run starts from the editor.
void makrozufallstarten();
// A pseudo-random integer r with 0 <= r < grenze (0 for grenze <= 0).
int32_t makrozufall(int32_t grenze);

}  // namespace kv::macro
