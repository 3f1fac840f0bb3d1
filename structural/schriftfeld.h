#pragma once
// The title block of the tributary-area report and the print primitives that
// put lines, filled rectangles, texts and pictures at positions given in
// millimetres from the active sheet's top-left corner (x to the right, y
// downwards). Every primitive adds its object on the active layer and
// sub-layer in the current undo step and gives the drawing settings back.
#include <cstdint>
#include <string>

namespace kv::structural {

// The format character of a style code (1 bold + 2 italic + 4 underlined):
// "0".."9", then "A" on.
char formatzeichen(uint8_t code);

void schriftfeldlinie(int32_t farbe, uint8_t stift, double x1, double y1, double x2, double y2, int16_t linienstil);
void schriftfeldrechteck(int32_t fuellfarbe, int32_t randfarbe, double x1, double y1, double x2, double y2,
                         uint8_t mitrand);
// A one-line text, left-aligned, frame width = characters x size x 0.65.
void schriftfeldtext(const std::string& text, const std::string& schriftart, double x, double y, double groesse,
                     uint8_t format, int32_t farbe);
// The same right-aligned in a frame of the given width.
void schriftfeldtext2(const std::string& text, const std::string& schriftart, double x, double y, double breite,
                      double groesse, uint8_t format, int32_t farbe);
// The picture file into the rectangle (when the file exists; failures are
// swallowed).
void schriftfeldlogo(const std::string& datei, double x, double y, double breite, double hoehe);

// Draws the title block from the print-form settings of the macro language
// ("qs_..."): frame with optional shadow, logo, program line, the sheet-name
// and date placeholders, the two header texts, the project line and the
// footer; sets Schriftfeldunten and Fusszeileoben. A setting that is no
// integer ends it with a message before anything is drawn (false).
bool schriftfeldzeichnen(const std::string& name, const std::string& version);

}  // namespace kv::structural
