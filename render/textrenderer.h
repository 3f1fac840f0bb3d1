#pragma once
// Texts and comments on a canvas: title-block placeholders, line layout with
// alignment and line spacing, per-character formats (bold, italic, underline,
// strike-out, highlight, superscript, subscript), the stepped shadow and the
// gradient fill through the glyphs. Texts too small to read become thin lines.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "render/renderer.h"

namespace kv::render {

// Set by the tributary-area module while it prints its report: "$Blattname"
// then stays as it is.
inline uint8_t Blattnamenplatzhalter = 0;

// The main window's label on which the text renderer reports a fault
// ("Fehler in Bereich 1", "Fehler in Bereich 3"). The main window installs
// label1geaendert to show the caption; until then it is only kept here.
struct Beschriftungsfeld {
  std::string Caption;
};
inline Beschriftungsfeld Label1;
inline std::function<void()> label1geaendert;

// Draws one text object (kinds 17, 18) prepared by the renderer entry: lines
// in global::Textzeilen/Textformate, position (top left of the first
// character cell), frame corners, frame width and height in pixels, angle in
// degrees. Replaces a placeholder in line 1 first (Textzeilen and Textformate
// are rewritten then). Declared with the element renderers in renderer.h.
void textzeichnen(platform::Canvas& leinwand, uint8_t zeilenanzahl, double posx, double posy, double x1, double y1,
                  double x2, double y2, double x3, double y3, double x4, double y4, double breite,
                  uint8_t ausrichtung, const std::string& schriftname, float hoehe, float winkel,
                  int32_t textfarbe, int32_t hintergrundfarbe, uint8_t verlaufsbyte);

// Lets textzeilenbreite measure with the installed font provider of the
// canvases (and set the canvas's text colour). Called once at start-up.
void textmessungankanvasbinden();

}  // namespace kv::render
