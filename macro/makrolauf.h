#pragma once
// Starting, resuming and ending macro runs: the run entry of the editor's
// run button, of runs from outside the editor and of the resume after a
// click answer, and the interpreter loop behind it.

namespace kv::macro {

enum class Startquelle {
  Laufknopf,   // the editor's run button: the source in the editor
  Aussen,      // a run from outside the editor (Makrodatei names the file)
  Fortsetzen,  // the editor's resume timer after a click answer
};

// The run entry (the editor's "Makro ausführen").
void makrolaufstarten(Startquelle quelle);

// Resumes a waiting run when a click answer is pending, otherwise resets the
// machine and runs from the first item; returns when the program ends, is
// aborted or waits.
void interpreter();

}  // namespace kv::macro
