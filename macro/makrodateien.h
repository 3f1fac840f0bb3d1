#pragma once
// The macro's files: sources (".PSQ") with the previous version kept as
// ".PSB", the autosave copies of the editor's sources, and compiled macros
// (".MAK", one program item per line). Texts are UTF-8 inside; the files hold
// Windows-1252 text with CR LF line ends, or UTF-8 with a byte order mark when
// a text holds characters Windows-1252 lacks. Reading takes either, and plain
// UTF-8 without the mark.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::macro {

// A macro file that cannot be run; what() is the German message.
struct Makrodateifehler : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Files larger than this, and lines longer than this, are refused.
inline constexpr size_t Makrodateihoechstgroesse = size_t(64) << 20;
inline constexpr size_t Makrozeilenhoechstlaenge = size_t(1) << 20;

// The lines of a text file's bytes as UTF-8 (CR LF, LF or CR line ends; a
// final line end adds no empty line). False with a German message naming
// `datei` for binary data, an overlong line or a broken UTF-8 file.
bool textzeilenlesen(std::string_view bytes, const std::string& datei, std::vector<std::string>& zeilen,
                     std::string& fehler);
// The bytes of a text file holding the lines (each ended by CR LF).
std::string textdateibytes(const std::vector<std::string>& zeilen);

// A compiled macro's items from the bytes of a ".MAK" file; the last line
// must be the end mark "#".
bool makrotextlesen(std::string_view bytes, const std::string& datei, std::vector<std::string>& programm,
                    std::string& fehler);
bool makrodateilesen(const std::string& datei, std::vector<std::string>& programm, std::string& fehler);
// Writes the program list, one item per line (through a temporary file).
bool makrodateischreiben(const std::string& datei, const std::vector<std::string>& programm, std::string& fehler);

// A source file's text ("\n" between lines): rich text files give their plain text.
bool quelltextlesen(const std::string& datei, std::string& text, std::string& fehler);
bool quelltextausbytes(std::string_view bytes, const std::string& datei, std::string& text, std::string& fehler);
// Saves a source by the backup rule: the new text goes through the safe
// writer; once it is on the disk, the existing file is copied to the ".PSB" of
// the same name (safely as well), then the new text takes the file's name.
// False with the German message and its reason in `fehler`; the file is as
// it was then.
bool quelltextspeichern(const std::string& datei, const std::string& text, std::string& fehler);

// The backup name of a source: its extension replaced by ".PSB".
std::string sicherungsname(const std::string& datei);
// The autosave file of slot 1..10 in a folder (ending in "/").
std::string autosavename(const std::string& ordner, int32_t platz);
// The folder part of a file name (with "/"), and the name without folder.
std::string dateiordner(const std::string& datei);
std::string dateiname(const std::string& datei);

}  // namespace kv::macro
