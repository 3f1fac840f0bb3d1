#pragma once
// Quick-access pens: the tool window "Schnellzugriff" with 24 buttons, each
// holding a named combination of pen, line style, colours, line ends and fill
// switch (Stiftkombinationen in the global state), and the file
// "standard.ksm" that keeps them with the window's place.
//
// TSchnellzugriff is the window's logic over plain control state; the window
// (schnellzugriff_form.h) shows it and hands every user action to it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/global/stifte.h"

namespace kv::properties {

// The name of a slot (its length byte held to 200 characters).
std::string kombinationsname(const global::Stiftkombination& k);
void kombinationsnamesetzen(global::Stiftkombination& k, const std::string& name);

struct Ksmergebnis {
  bool kopf = false;      // the header "SM14" was found
  int32_t eintraege = 0;  // slots read
  bool position = false;  // the window's place was read
  std::string fehler;     // German description of a fault; empty when sound
};

// Reads the bytes of "standard.ksm" into Stiftkombinationen and
// Schnellzugriffposition: the 8-byte header (length byte 4, "SM14"), then 24
// times a 32-bit length and a record of that length (at most 220 bytes are
// taken into a slot), then left, top, client width and client height. The
// reading ends at the first fault; what was read stays.
Ksmergebnis stiftmakroslesen(std::string_view inhalt);
// The bytes of "standard.ksm" for the slots and Schnellzugriffposition.
std::string stiftmakrosbytes();

// Clears the occupied flag of every slot and the saved window top, then reads
// "standard.ksm" when it exists. A missing or foreign file leaves every slot
// empty.
Ksmergebnis stiftmakrosladen();
// Writes "standard.ksm" through the safe writer; false on error, with the
// German message in `fehler`.
bool stiftmakrosspeichern(std::string* fehler = nullptr);
// The slots were read from "standard.ksm" in this run (stiftmakrosladen).
inline bool Stiftmakrosgelesen = false;
// Writing when the main window closes: slots that were never read in this
// run are read first, so that the file keeps the user's combinations.
bool stiftmakrosbeimschliessen(std::string* fehler = nullptr);
// The same, a failure shown to the user in a message box.
void stiftmakrosbeimschliessenmelden();

// The main window's side of a slot: applying slot n to the current drawing
// settings and storing them into it. Installed by the main window; until
// then the drawing-function group's controls are used.
struct Schnellzugriffdienste {
  std::function<void(int32_t n)> holestift;
  std::function<void(int32_t n)> setzestift;
};
Schnellzugriffdienste& schnellzugriffdienste();
// Stores the current settings into slot n, names it "belegt" and marks it
// occupied: with the drawing-function group ("Zeichenfunktionen") active the
// line and area colour, fill switch, pen, line style, line start, line end
// and end size; with the construction-function group active the colours and
// that group's pen and line style; otherwise nothing.
void setzestift(int32_t n);
// Applies slot n: colours and fill switch, and the pen and line style (with
// the line ends) of the active group's combos.
void holestift(int32_t n);

class TSchnellzugriff {
 public:
  TSchnellzugriff();

  struct Knopf {
    bool Down = false;
    std::string Hint = "nicht belegt";
    bool belegt = false;  // glyph: Image2 (defined) instead of Image1 (empty)
    int32_t Left = 0, Top = 0;
    int32_t Tag = 1300;
  };
  std::array<Knopf, 25> SpeedButton{};  // [1..24]
  int32_t Left = 0, Top = 0, ClientWidth = 0, ClientHeight = 0;

  // ---- what the window supplies
  // The one-line input dialog: caption, question, answer limited to 200
  // characters; the answer also when it was cancelled.
  std::function<std::string(const std::string& caption, const std::string& frage)> dateneingabe;
  // Waits while processing window messages (milliseconds).
  std::function<void(int32_t ms)> pause;

  // ---- handlers
  void FormCreate();
  void FormShow();
  void FormClose();
  void FormResize();  // after the user dragged the client area to ClientWidth x ClientHeight
  void refreshbuttons();
  void SpeedButton1MouseDown(int32_t n, bool linkeTaste);
  void SpeedButton1Click(int32_t n);
  // Releases every button (the current pen changed).
  void resetstifte();

 private:
  void herunter(int32_t n);
};

inline TSchnellzugriff* Schnellzugriff = nullptr;

}  // namespace kv::properties
