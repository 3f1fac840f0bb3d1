#pragma once
// The macro machine: the compiled program list, the operand stack, the
// variable table with its system variables in fixed rows, and the control
// state of a run. One macro runs at a time; all of it lives on the window
// thread. Every value is a text: numbers in the general format, truth values
// "-1" and "0".
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::macro {

// The program list: one compiled item per entry, from 0. String items start
// with Zeichenkettenkennung, labels end with "#", "#" is the end mark.
inline std::vector<std::string> Programm;
inline int32_t Programmlaenge = 0;   // items that CALL, IF, ELSE and EXIT search
inline int32_t Programmzeiger = 0;   // item being interpreted
// The source line (from 1) each item of Programm was compiled from; 0 for the
// end marks and for items a run added (included macros).
inline std::vector<int32_t> Programmzeilen;
inline std::vector<std::string> Programmbackup;  // put back after a run from outside the editor
inline constexpr std::string_view Zeichenkettenkennung = "$@§";

// The operand stack: entries 0..Stackzeiger-1, the top is Stackzeiger-1.
// Rows at or above Stackzeiger are outside the stack; the vector only grows.
inline std::vector<std::string> Stack;
inline int32_t Stackzeiger = 0;

// The numbers beside the stack's texts. The fast arithmetic keeps the value
// of each row it reads or writes, so that a following ADD does not read the
// text again, and it writes the text of a whole-number result (below 10^15)
// only when something else looks at the row. The texts stay what the stack
// holds: `stapelzeile` and `push` write every waiting text first, and so does
// every way out of the step loop. A row's number counts only while its
// `stand` equals `Stapelstand`, which every access from outside the fast path
// raises: whoever writes a row through `stapelzeile` makes its number void.
struct Stapelzahl {
  double wert = 0;      // the value of the row's text (as textzuzahl reads it)
  uint64_t stand = 0;   // valid while equal to Stapelstand
  bool offen = false;   // the text is not written yet
};
inline std::vector<Stapelzahl> Stapelzahlen;  // row by row beside Stack
inline uint64_t Stapelstand = 1;
// Lowest row whose text waits; INT32_MAX when none waits.
inline int32_t Stapeloffenab = INT32_MAX;
// Writes the texts that wait (rows Stapeloffenab..Stackzeiger-1).
void stapeltexteschreiben();
// Writes the waiting texts and voids every row's number (the stack is about
// to be read or written from outside the fast path).
inline void stapelfreigeben() {
  if (Stapeloffenab != INT32_MAX) stapeltexteschreiben();
  ++Stapelstand;
}

// Empties the stack (rows 0..Stackzeiger and the numbers beside them).
void stapelleeren();
// Writes a number as zahltext does (general format, 15 digits, the user's
// separator) into `ziel`, without temporary texts for finite numbers.
void zahlschreiben(double wert, std::string& ziel);

// Pushes a text onto the operand stack.
void push(std::string text);
// Row i of the stack, created empty when the vector is shorter. Waiting
// texts are written first and the numbers beside the rows are voided.
std::string& stapelzeile(int32_t i);
// Row i as stapelzeile, without writing waiting texts or voiding numbers:
// for the fast path, which keeps both right itself.
std::string& stapelzeileroh(int32_t i);

// The variable table: rows 0..Variablenanzahl-1, name in lower case (A-Z
// folded only) and value. Rows keep their numbers; the system variables sit
// in the fixed rows below.
struct Variable {
  std::string name, wert;
};
inline std::vector<Variable> Variablen;
inline int32_t Variablenanzahl = 0;

// Lower case of A-Z only; "ß" and umlauts stay as written.
std::string kleinbuchstaben(std::string_view text);
std::string grossbuchstaben(std::string_view text);
// Row of a variable by name (any case), -1 when there is none.
int32_t variablenzeile(std::string_view name);
// Value of a variable; false when there is none.
bool variablenwert(std::string_view name, std::string& wert);
// Defines or rewrites a variable (no "einheit" handling: that is DEF's).
void variablesetzen(std::string_view name, std::string wert);
// Empties the table and the name index.
void variablenleeren();
// Rebuilds the name index over rows 0..Variablenanzahl-1.
void variablenverzeichnisbauen();

// Fixed rows of the system variables.
enum Systemvariable : int32_t {
  Zeile_workb = 0, Zeile_workh = 1, Zeile_pi = 2, Zeile_e = 3,
  Zeile_cursorx = 4, Zeile_cursory = 5, Zeile_mousebutton = 6,
  Zeile_paperleft = 7, Zeile_paperright = 8, Zeile_papertop = 9, Zeile_paperbottom = 10,
  Zeile_massstab = 11, Zeile_einheit = 12, Zeile_umrfaktor = 13,
  Zeile_linex1 = 14, Zeile_liney1 = 15, Zeile_linex2 = 16, Zeile_liney2 = 17,
  Zeile_linewidth = 18, Zeile_linestyle = 19, Zeile_linered = 20, Zeile_linegreen = 21, Zeile_lineblue = 22,
  Zeile_arcxm = 23, Zeile_arcym = 24, Zeile_arcrx = 25, Zeile_arcry = 26,
  Zeile_arcw1 = 27, Zeile_arcw2 = 28, Zeile_arcw3 = 29, Zeile_arcwidth = 30, Zeile_arcstyle = 31,
  Zeile_acred = 32, Zeile_arcgreen = 33, Zeile_arcblue = 34,
  Zeile_progpath = 35, Zeile_plred = 36, Zeile_plgreen = 37, Zeile_plblue = 38,
  Zeile_prred = 39, Zeile_prgreen = 40, Zeile_prblue = 41,
  Zeile_fkey = 42, Zeile_subroutine = 43, Zeile_qsavename = 44, Zeile_qloadname = 45,
  Zeile_qextension = 46, Zeile_rtfflag = 47, Zeile_printflag = 48,
  Zeile_qs_aenderung = 83,
};
// Writes column 1 of a fixed row (the row exists after a fresh run's reset).
void systemvariablesetzen(int32_t zeile, std::string wert);

// The command directory: the 227 words of the editor's command list plus
// "UNDO" and "ZEZOZOVIDA". An item is a command exactly when its upper-case
// form is in it.
const std::vector<std::string>& befehlsliste();  // the 227 words, sorted as the editor lists them
bool istbefehl(std::string_view wort);

// Control state of a run.
struct Schleifenrahmen {
  int32_t anfang = 0;  // position of the "{" item
  int32_t anzahl = 0;  // repeat count
  int32_t durchlauf = 0;
};
inline constexpr int32_t Steuerstapelgroesse = 2000;
inline std::array<Schleifenrahmen, Steuerstapelgroesse + 1> Schleifenstapel{};  // 1..2000
inline int32_t Schleifentiefe = 0;
inline std::array<int32_t, Steuerstapelgroesse + 1> Aufrufstapel{};  // 1..2000
inline int32_t Aufruftiefe = 0;
inline std::array<std::string, Steuerstapelgroesse + 1> Labelnamen{};
inline std::array<int32_t, Steuerstapelgroesse + 1> Labelpositionen{};
inline int32_t Labelanzahl = 0;
inline std::array<std::string, 3000> Unterprogrammnamen{};
inline int32_t Unterprogrammtiefe = 0;
inline int32_t IFebene = 0, IFzielebene = 0;
inline uint8_t Makroabbruch = 0;
inline std::string aktuellerBefehl;
inline std::string Fehleroperand1, Fehleroperand2;
inline uint8_t Undoschrittoffen = 0;
inline uint8_t Makrogruppeoffen = 0;
inline std::string Makrodatei;        // file of a run from outside the editor; empty from the editor
inline int16_t Makrofunktionscode = 0;
inline uint16_t Editorlinks = 0;

// The operand stack holds at most this many entries; a push beyond ends the
// run with an error instead of exhausting the memory.
inline int32_t Stapelgrenze = 10'000'000;
// Raised whenever the name index of the variable table changes (a new name,
// emptying, rebuilding), so cached lookups know when to look again.
inline uint64_t Variablengeneration = 0;
// Row of a variable by its name already in lower case, -1 when there is none.
int32_t variablenzeilenklein(const std::string& kleinname);

// Resets of other command families that run at the start of every fresh run
// (drawing, text and dialog state); each family adds its own, the start
// registers them. frischlaufhaken() lists them (the wiring check reads it).
void frischlaufhakenregistrieren(void (*haken)());
const std::vector<void (*)()>& frischlaufhaken();

// The fresh-run reset: empties stack and variables, clears the counters and
// the control stacks, runs the families' resets and writes the system
// variables rows 0..111 with their name index.
void frischerlauf();
// The names of the system variables rows 0..111 in row order (row 110 empty).
const std::vector<std::string>& systemvariablennamen();

// DEF: name (first) and value (top); "/" before the name is dropped, a name
// of digits only (or none) is refused with error 37, "einheit" switches the
// display unit.
void befehl_def();
// The display unit by its name ("mm", "cm", "m", "km", "inch", "feet",
// "yard", "miles", any case); false and no change for any other text.
bool einheitsetzen(std::string_view name);

}  // namespace kv::macro
