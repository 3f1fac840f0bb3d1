#pragma once
// Hatch and texture of the marked closed shapes, as the hatch editor and the
// texture dialog give them: one undo step (unless a dialog already took it
// for the object it edits, Objektbearbeitung), then a repaint.
#include <cstdint>
#include <string>

namespace kv::edit {

// mit: 1 every marked closed shape gets the hatch `name`, 0 every one loses
// its hatch, 2 only those that have a hatch get the new one.
void schraffurzuweisen(const std::string& name, uint8_t mit);

// Texture number and scale of the marked closed shapes (a negative number
// keeps each shape's texture, a scale of 0 keeps its scale); shapes without a
// texture only when `auchohne` is set.
void texturwertezuweisen(int32_t nummer, uint8_t skalierung, bool auchohne);

}  // namespace kv::edit
