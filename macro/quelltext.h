#pragma once
// The checker and the sources of the macro editor, as the run entry needs
// them: compiling the active source into the program list (or loading the
// macro file of a run from outside the editor), and the autosave of the
// open sources before a run from the editor.

namespace kv::macro {

// Splits and/or colours the active source; with `kompilieren` all lines go
// into Programm (ending with two end marks) and Programmlaenge is set. With
// Makrodatei set nothing is compiled: the file is loaded into Programm, one
// item per line.
void checksource(bool kompilieren, bool hervorheben);

// Saves every open source as its autosave copy.
void autosave();

}  // namespace kv::macro
