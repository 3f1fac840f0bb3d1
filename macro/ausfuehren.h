#pragma once
// The command executor: runs one command word of a running macro. The bodies
// of the command families register themselves by word (befehlsfamilien.cpp
// calls each family's installer once); `ausfuehren` upper-cases the word
// (a-z only), runs the body registered for it, if any, and stores the word as
// the last executed one. An exception that escapes a body ends as error 13.
//
// Operand conventions shared by all bodies: a command with n operands first
// checks `genugoperanden(n)` (error 1 and no change otherwise), reads them
// with `operand(n, i)` (i = 0 the deepest, n-1 the top), then takes them off
// with `nimm(n)` or replaces them by one result with `ergebnis(n, text)`.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::macro {

using Befehlskoerper = void (*)(const std::string& wort);

// Registers the body of an upper-case command word (a later registration of
// the same word replaces the earlier one).
void befehlregistrieren(std::string_view wort, Befehlskoerper koerper);
// The body of a word, nullptr when none is registered.
Befehlskoerper befehlskoerper(std::string_view grosswort);
// Installs every family once (idempotent).
void befehlsfamilieninstallieren();

// Runs one command word as the interpreter hands it over.
void ausfuehren(const std::string& wort);

// The command scale of the running command: the active layer's own scale, or
// the drawing scale when that is 0. Set by `ausfuehren` before each body.
inline double Befehlsmassstab = 1;
double befehlsmassstabberechnen();
// The upper-cased word of the last executed command.
inline std::string letzterBefehl;
// Set by a body that stops in the middle of a point list because the
// operands ran out: the word is then not stored as the last executed one.
inline bool Befehlsendeauslassen = false;
// The upper-cased word of the running command (for messages); empty between commands.
inline std::string laufenderBefehl;

// True when the stack holds at least n entries; otherwise error 1 with the
// running word.
bool genugoperanden(int32_t n);
// Operand i of n (0 = deepest, n-1 = top); the stack must hold n entries.
std::string& operand(int32_t n, int32_t i);
// Operand as a number (both decimal separators); raises core::Konvertierungsfehler.
double zahloperand(int32_t n, int32_t i);
// Operand as a decimal integer (sign, digits); raises core::Konvertierungsfehler.
int32_t ganzzahloperand(int32_t n, int32_t i);
// Takes n entries off; `leeren` blanks the vacated rows.
void nimm(int32_t n, bool leeren = true);
// Replaces n operands by one result in the row of the deepest.
void ergebnis(int32_t n, std::string text, bool leeren = true);

// Text forms of results: general format with at most 15 significant digits
// and the user's decimal separator; plain integers; truth values "-1"/"0".
std::string zahltext(double wert);
std::string ganzzahltext(int64_t wert);
inline std::string wahrheitstext(bool wert) { return wert ? "-1" : "0"; }
// A condition is false exactly when its text is "0".
inline bool wahr(const std::string& text) { return text != "0"; }

}  // namespace kv::macro
