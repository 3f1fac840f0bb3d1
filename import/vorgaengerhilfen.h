#pragma once
// What the readers of the predecessor files share: the progress display,
// the stamping of new entries, the closed-shape attributes, the frame width
// of one-line texts and the current attributes kept over a read.
#include <cstdint>
#include <string>

#include "import/vorgaenger.h"

namespace kv::import::vorgaenger {

// "Datei enthält keine gültige Zeichnung oder ist defekt!"
extern const char* const Keinezeichnungtext;

// "Gelesen wurden 12 Objekte." ("Gelesen wurde 1 Objekt.") for the message of a file read in part.
std::string gelesentext(int32_t objekte);

// Shows `text` in an error box (the user reads why the file was refused).
void fehlermelden(const std::string& text);

// The status panel, the progress gauge and the object-count label.
void anzeigebeginnen(const std::string& status);
void fortschrittsetzen(int32_t prozent);
void anzeigebeenden();

// Creation stamp = the current undo step and saved stamp 0 for the entries
// after `vorher`; `markieren` marks them as well.
void neuestempeln(int32_t vorher, bool markieren);

// A new closed shape without border, hatch or texture.
void flaechenattributeleeren(int32_t i);

// The frame width of a one-line text entry: its widest line as drawn at the
// text's height.
void textbreitesetzen(int32_t i, float hoehe, float winkel);

// The current colour, pen and line style, restored when the read ends.
class Zeichenzustand {
 public:
  // `ursprungbehalten`: the view origin is given back as well (symbols).
  explicit Zeichenzustand(bool ursprungbehalten = false);
  ~Zeichenzustand();
  Zeichenzustand(const Zeichenzustand&) = delete;
  Zeichenzustand& operator=(const Zeichenzustand&) = delete;

 private:
  int32_t farbe_;
  int16_t linienstil_;
  int8_t stift_;
  double zoom_;
  int32_t ursprungx_, ursprungy_;
  bool ursprungbehalten_;
};

// A value of the file that no drawing can hold: the read stops with `grund`.
[[noreturn]] void unmoeglich(const std::string& grund);
// The reason for a value koordinatepruefen refuses.
[[noreturn]] void unmoeglicherwert(const char* was);
// A finite coordinate or length within the drawing plane's reach.
inline double koordinatepruefen(double wert, const char* was) {
  // NaN fails the comparison as well
  if (!(wert >= -1e9 && wert <= 1e9)) unmoeglicherwert(was);
  return wert;
}

}  // namespace kv::import::vorgaenger
