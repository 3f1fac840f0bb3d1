#pragma once
// Run-time errors of macros: one routine reports every error by its code and
// a name (command word, file or label), shows one error box and marks the run
// as aborted. Macros cannot catch errors.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::macro {

// Reports error `code` with `name`; sets Makroabbruch (see makrofehler.cpp
// for the messages).
void psfehler(int32_t code, const std::string& name, const std::string& grund = {});
// The German message of an error as a run from the editor shows it.
std::string fehlermeldung(int32_t code, const std::string& name);

// The last reported error (code 0: none since the last reset), for tests and
// the debug panel.
inline int32_t Letzterfehlercode = 0;
inline std::string Letztefehlermeldung;

// The failing item of a run from the editor, shown selected in the debug
// panel; -1 before any error.
inline int32_t Fehlerposition = -1;
// The name of the macro's data file that messages 27 to 30 of a run from
// outside the editor name (the file commands keep it).
inline std::string Makrodatendatei;

// The error box; the program shows a message box, tests leave it empty.
inline std::function<void(const std::string& meldung)> Fehlerbox;

}  // namespace kv::macro
