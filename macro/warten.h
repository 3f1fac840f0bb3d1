#pragma once
// Waiting for a click: the commands that ask for a point, a line, an arc or
// a symbol in the drawing area suspend the run; the main window's click
// handlers leave the answer (Cursorergebnis, aktuellesObjekt, Punkt1x/y) and
// resume it; the resumed interpreter first takes the answer over.

namespace kv::macro {

// The common tail of the waiting commands, after they have set their mode
// (Cursorliniewaehlen, Cursorbogenwaehlen, Cursorgruppewaehlen or a display
// mode): saves the tool code, switches to tool 39 and marks the run waiting.
void makrowartenbeginnen();

// The click answer into the variables and onto the stack; ends the waiting
// state and puts the tool code back.
void klickantwortuebernehmen();

// The run waits for a click that picks an object (a line, an arc or a
// symbol) rather than a point. A middle click then answers "no object".
bool makropickmodus();

}  // namespace kv::macro
