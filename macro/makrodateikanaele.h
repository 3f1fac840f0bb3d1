#pragma once
// The two file channels of macros: one text file to read and one to write,
// line by line, in the single-byte code page (Windows-1252) with CR LF line
// ends. Names without a dialog are completed with the macro folder and must
// stay inside it (or name a file directly in its parent as "../name"); a
// written file replaces its target when the channel is closed.
#include <istream>
#include <string>

namespace kv::macro {

// The name of the file opened last without a dialog (for the messages of
// the file errors in runs from outside the editor).
inline std::string Letzterdateiname;

// Closes both channels (end of a run); a written file is put in place.
// Never throws.
void makrodateienschliessen();

// True while a channel is open.
bool lesekanaloffen();
bool schreibkanaloffen();

// The next line as FILEREAD reads it (raw bytes, without its line end):
// blanks, tabs and line ends before it are skipped, so empty lines and the
// leading blanks of a line never show. False at the end of the input or on a
// read failure.
bool dateizeilelesen(std::istream& ein, std::string& zeile);

}  // namespace kv::macro
