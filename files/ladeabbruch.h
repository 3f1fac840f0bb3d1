#pragma once
// The load flags shared by the drawing, symbol and VAZ readers and the open
// commands, and the question "Zeichnung öffnen abbrechen?" shown when the
// user presses Esc while a drawing is read.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::global {

inline uint8_t Zeichnungeinfuegen{};   // open adds the file to the current drawing
inline uint8_t Ladefehler{};           // the last read failed
inline uint8_t Allesverwerfen{};       // stop reading and discard the drawing
inline uint8_t Folgendesverwerfen{};   // stop reading and keep what was read
inline uint8_t Layeranzahl{};          // layers in use before an insert (the layer offset)
// The system debugger's option "Laden im Fehlerfall abbrechen".
inline uint8_t Ladenimfehlerfallabbrechen{};

}  // namespace kv::global

namespace kv::files {

// The dialog's logic (form "ladenabbruch", caption "Zeichnung öffnen
// abbrechen?"). The buttons set the flags; the window closes after
// Button1..Button3, stays open after "&Hilfe".
class TLadenabbruch {
 public:
  static constexpr const char* Caption = "Zeichnung öffnen abbrechen?";
  static constexpr const char* Label1 = "Das Laden wurde unterbrochen.";
  static constexpr const char* Label2 = "Wie wollen Sie fortfahren?";
  static constexpr int Hilfethema = 25600;

  // "Alles Folgende verwerfen": Folgendesverwerfen := 1; close.
  void Button1Click();
  // "Weiterladen": close.
  void Button2Click();
  // "Alles verwerfen": Allesverwerfen := 1; close.
  void Button3Click();
  // "&Hilfe": help topic 25600; stays open.
  void Button4Click();

  bool Geschlossen = false;
};

// Shows the question modally; the answer is left in the two flags. Installed
// by zeichnungsdateiinstallieren (the Qt dialog); tests put their own answer
// here. Empty: nothing is shown, which means "Weiterladen".
inline std::function<void()> ladenabbruchzeigen;
// Whether the Esc key is down or was pressed since the last poll (default:
// the platform's key state).
inline std::function<bool()> escgedrueckt;

// At the start of a load: an Esc pressed and let go before it does not
// count (one still held does).
void ladenabbruchvorbereiten();
// The reader's poll at a progress step: clears both stop flags and, when Esc
// is down or was pressed since the last poll, shows the question.
void ladenabbruchpruefen();

}  // namespace kv::files
