#pragma once
// The pieces of an SVG text as the import makes drawing texts of them
// (inside the import folder only).
#include <cstdint>
#include <optional>
#include <string>

namespace kv::cad {
class TkxDXFEntity;
class TkxDXFText;
}  // namespace kv::cad

namespace kv::import {

// Whether the text is a piece of an SVG text (the insert being walked is
// that text).
bool svgtextstueck(const cad::TkxDXFEntity* einfuegung);

// The attribute code of the piece's letters: bold and italic as its font
// has them.
uint8_t svgtextformat(const cad::TkxDXFText& t);

// The height at which the program draws the piece's font (`schrift`, with
// the piece's bold and italic) at the size the file gives it: the reader
// sets the next span where this piece's advance ends, so the letters of
// both keep their spacing only when the program draws them as wide. `s` is
// the walk's scale, `escapement` the program's angle × 10. Nothing when
// the font has no glyphs to measure.
std::optional<double> svgtexthoehe(const cad::TkxDXFText& t, const std::string& schrift, double s,
                                   int32_t escapement);

}  // namespace kv::import
