#pragma once
// One attribute value for every marked object: pen, line style, colours,
// transparency, text alignment and line spacing, and the settings of level
// dimensions and dimension texts. Each call walks the display list once and
// changes the records of the marked entries in place; the selection stays.
// Where noted, the call first takes the undo copy itself: "unless a dialog
// edits" means only while Objektbearbeitung is 0 (a command that applies
// several attributes sets it after its first call, so that the whole command
// is one undo step). The callers repaint.
#include <cstdint>

namespace kv::edit {

// The redraw end of the colour and style operations: erases the rubber-band
// cross at its anchor and sets the marked-area pixel frame Auswahlrahmen
// (10 pixels around the marked bounds) visible.
void zuweisungsabschluss();

// Zeichenstift to lines and wall lines without guide-line style, and to
// polygons, splines, Bézier curves and arcs (not guide arcs) whose stored pen
// is not negative. Undo unless a dialog edits; redraw end.
void stiftzuweisen();

// Zeichenlinienstil; a filled closed shape stays filled (the negated style),
// guide lines and guide arcs keep their style. Under tool code 120 the style
// is written as it is, sign included. Undo unless a dialog edits; redraw end.
void linienstilzuweisen();

// Zeichenfarbe to lines, wall lines, dimensions, texts and closed shapes;
// under tool code 901 (colour bar) a filled shape takes it as its border
// colour. Undo unless a dialog edits; redraw end.
void farbezuweisen();

// The area colour: fills recolour their image (pure white stays), filled
// closed shapes take the colour. Undo unless a dialog edits; redraw end.
void fuellfarbezuweisen(int32_t farbe);

// The second colour of two-coloured lines (kinds 1 and 12) and closed shapes.
// The caller takes the undo copy; redraw end.
void zweitfarbezuweisen(int32_t farbe);

// Exchanges colour and second colour: filled shapes with border, gradients,
// two-coloured outlines and lines (wall lines stay). Undo unless a dialog
// edits; redraw end.
void farbentauschen();

// Zeichenzweifarbig as the two-colour flag of lines (1, 12) and closed
// shapes; clears fuellschalter first. The caller takes the undo copy.
void zweifarbigzuweisen();

// Gradients: first and second colour; texts (kind 17): text and background
// colour. A negative argument keeps the stored value. Undo unless a dialog edits.
void verlaufsfarbenzuweisen(int32_t farbe1, int32_t farbe2);

// Transparency of polygons, splines, gradients, arcs and Bézier curves.
// Always its own undo step; redraw end.
void transparenzzuweisen(uint8_t transparenz);

// The background behind the hatch of polygons (kind 3): the switch ("Mit
// Hintergrund", 0 or 1) and its colour ("Hintergrundfarbe"). Always their own
// undo step; no redraw. A freehand line keeps its mark, which shares the
// colour's place in the record.
void hintergrundzuweisen(uint8_t mithintergrund);
void hintergrundfarbezuweisen(int32_t farbe);

// Textausrichtung / line spacing (percent, low byte) of texts and comments.
// Always their own undo step.
void textausrichtungzuweisen();
void zeilenabstandzuweisen(int16_t prozent);

// Level dimensions (dimension types 12 and 13): Bezugsgroesse /
// Kotensymbolgroesse. The caller takes the undo copy.
void bezugsgroessezuweisen();
void kotensymbolgroessezuweisen();

// All marked dimensions: the style bits bold (1), italic (2), underline (4)
// and background (16) from Bemassungsschriftstil where the take flag is 1
// (background also sets the text background colour Masshintergrundfarbe),
// else as stored; other bits become 0. The caller takes the undo copy.
void bemassungsschriftstilzuweisen(uint8_t fett, uint8_t kursiv, uint8_t unterstrichen, uint8_t hintergrund);

}  // namespace kv::edit
