#pragma once
// A new area takes the fill settings of the main window's area panel at the
// completing click: the negated line style, the area colour, hatch, border,
// transparency and texture. The texture goes through the drawing's texture
// table, which grows by one entry per new texture name.
#include <cstdint>
#include <functional>

namespace kv::tools {

// Runs the finishing step of an area around `anlegen`, which appends one
// closed shape with the fill colour Zweitfarbe: one undo step, the attributes
// of the fill panel, stamps, drawing (behind every object while
// "SpeedButton62" is down). Returns the new entry, 0 when the adder created
// nothing.
int32_t flaecheabschliessen(const std::function<void()>& anlegen);

// The texture part of the current fill for entry n; a texture the drawing
// does not hold yet is added to its texture table.
void texturzuweisen(int32_t n);

// The transparency byte of a new area for the slider position (0..20) of
// "TrackBar1" in the fill mode "transparent".
uint8_t transparenzbyte(int32_t position);

}  // namespace kv::tools
