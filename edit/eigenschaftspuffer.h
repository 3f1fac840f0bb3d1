#pragma once
// The pipette of the pointer tool: the look of one object read into a buffer
// and written onto others through the store's setters. Neither call opens an
// undo step or repaints; the pointer tool does both around each target.
#include <cstdint>
#include <string>

namespace kv::edit {

struct Eigenschaften {
  int32_t farbe = 0;
  uint8_t fuellschalter = 0;
  int32_t fuellfarbe = 0;
  int8_t stift = 0;
  int16_t linienart = 0;
  int16_t texturnummer = 0, texturdrehung = 0;
  uint8_t texturskalierung = 0;
  std::string schraffur;
  float schraffurdrehung = 0;
  uint8_t mitrand = 0;
  int32_t randfarbe = 0;
  uint8_t transparenz = 0;
  uint8_t attribut1 = 0, attribut2 = 0;  // line markers (size, symbol), lines only
  // Gradient start and end, or text and background colour; -1 when the
  // source had none, so that a target keeps its own.
  int32_t farbe1 = -1, farbe2 = -1;
  // Text format; the font name is empty unless the source was a text.
  std::string schriftart;
  float texthoehe = 0, rahmenbreite = 0, winkel = 0;
  uint8_t ausrichtung = 0, stil1 = 0, stil2 = 0, benutzer = 0, zeilenabstand = 0;
};

// Filled at the pipette's first click, kept until the next source is read.
inline Eigenschaften Eigenschaftspuffer;

// Reads every attribute of entry i into Eigenschaftspuffer (and the style of
// a dimension into the dimension-style buffer, whose font name stays empty
// for any other source).
void objekteigenschaftenholen(int32_t i);

// Writes the buffer into entry i; each setter changes only the kinds it
// applies to. The text format only when a text was read, the dimension style
// only when a dimension was read.
void objekteigenschaftensetzen(int32_t i);

}  // namespace kv::edit
