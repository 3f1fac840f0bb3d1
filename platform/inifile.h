#pragma once
// INI files as Windows writes them: "[Section]" lines and "key=value" lines
// with CR LF line ends, UTF-8 in this interface. A new file is written in
// Windows-1252 while every character of it has a byte there, in UTF-8 with a
// byte order mark otherwise; read are both and UTF-8 without the mark (as
// editors here save it), each line on its own, so a line in the other
// encoding costs only itself; UTF-16 with a byte order mark, and without one
// where the text leaves no doubt, is read and written back as it was. Lines
// the program does not change keep their bytes and line ends. A file in a
// form not known here (UTF-32, data of which a NUL is one byte in eight)
// reads as empty and is never written over. Line ends LF, CR LF or CR.
// Section and key names are looked up without regard to case and kept as
// written.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::platform {

// The content of an INI file, in memory. Reading is tolerant: lines that are
// neither a section nor "key=value" (and key lines before the first section)
// are ignored but kept; of repeated sections and keys the first value counts.
// Lines starting with ";" are comments.
class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view fileBytes) { parse(fileBytes); }

  // Takes the bytes of a file: UTF-16 after its byte order mark; UTF-8 after
  // the UTF-8 mark (a stray malformed byte read as Windows-1252); UTF-32 (a
  // mark of it) or bytes of which NULs are one in eight or more that are not
  // UTF-16 beyond doubt: not read (see lesbar); otherwise line by line, a line that is no UTF-8 as
  // Windows-1252, a well-formed UTF-8 line as UTF-8 unless it gives letters
  // of another script there and the file's other lines are Windows-1252.
  void parse(std::string_view fileBytes);
  // The file as written: the lines read keep their bytes and line ends,
  // changed and new lines take the file's form (UTF-16 as read; UTF-8 after
  // the UTF-8 mark; else the encoding the file's other lines lean to,
  // Windows-1252 while a line fits there), ended like the file's first line
  // (CR LF in a new file). A file with no bytes beyond ASCII of its own is
  // Windows-1252 while every character fits, else UTF-8 with the mark; so is
  // any file whose bytes would not read back as the same text. The bytes read
  // when the form was not known.
  std::string fileBytes() const;
  // False for a file in a form not known here: it holds no lines, and
  // setValue refuses.
  bool lesbar() const;
  // The lines as read or set, each ended by "\n".
  std::string text() const;

  bool value(const std::string& section, const std::string& key, std::string& result) const;
  // False when the names cannot be stored: an empty name, a section name
  // with "]", a key with "=" or starting with "[" or ";", a line break in a name.
  // Line breaks in the value become blanks.
  bool setValue(const std::string& section, const std::string& key, const std::string& value);
  bool hasKeys(const std::string& section) const;
  std::vector<std::string> keys(const std::string& section) const;
  std::vector<std::pair<std::string, std::string>> values(const std::string& section) const;
  // Removes every occurrence of the section (with its lines) or of the key.
  void eraseSection(const std::string& section);
  void deleteKey(const std::string& section, const std::string& key);

 private:
  enum class Art : uint8_t { Sonstige, Abschnitt, Schluessel };
  // How the file read was encoded as a whole: single bytes or UTF-8 line by
  // line, UTF-8 after its mark, UTF-16 after its mark (kept when written).
  // line by line, UTF-8 after its mark, UTF-16 after its mark or without
  // one (kept when written), or not known.
  enum class Form : uint8_t { Einzelbyte, Utf8, Utf16le, Utf16be, Utf16leOhne, Utf16beOhne, Unlesbar };
  // How fileBytes puts the lines: read lines as read and the others in the
  // file's form, or every line anew (in the file's form, in Windows-1252 or
  // in UTF-8 with the mark).
  enum class Schreibweise : uint8_t { Zeilenweise, Neu, Einzelbyte, Utf8 };
  struct Zeile {
    Zeile() = default;
    explicit Zeile(std::string t) : text(std::move(t)) {}
    std::string text;  // UTF-8, without the line end
    std::string roh;   // the bytes read (lines from the file)
    std::string ende;  // the line end read; empty for a new line or the last one
    bool eigen = false;  // read from the file and not changed since
    Art art = Art::Sonstige;
    std::string name;  // section or key name, trimmed (as written)
    std::string faltung;  // the name in lower case, as compared
    size_t wertAb = 0;  // key lines: where the value starts in text
  };
  void indexieren();
  // First line of the key in the section (names in lower case), or npos.
  size_t schluesselzeile(const std::string& sec, const std::string& key) const;
  // Line indices of every key line of the section, in file order.
  std::vector<size_t> schluesselzeilen(const std::string& sec) const;
  std::string zusammensetzen(Schreibweise weise) const;
  // Whether the bytes read back as the lines held (and, with `gleicheform`,
  // in this document's form: single-byte text that begins with the bytes of
  // a mark must not be taken for UTF-8 or UTF-16 by the next reader).
  bool liestsichgleich(const std::string& bytes, bool gleicheform = false) const;
  std::vector<Zeile> zeilen_;
  Form form_ = Form::Einzelbyte;
  std::string vorspann_;  // the byte order mark read
  std::string unlesbar_;  // the bytes of a file not read
  std::string zeilenende_ = "\r\n";  // that of new lines: the file's first
  bool neigungUtf8_ = false;  // as many lines of the file are UTF-8 as Windows-1252, or more
};

// An INI file on disk. Every read takes the file as it is on disk at that
// moment; every write changes the file at once (written to a temporary file
// that then replaces it). A missing file reads as empty, so does one that
// cannot be read (which is then left alone). Write operations return false
// when the file could not be written or the names cannot be stored.
class IniFile {
 public:
  explicit IniFile(std::string fileName);
  const std::string& fileName() const { return name_; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal integer; a missing key or a value that is no number gives def.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
  // An integer (0 false, any other true), or "true"/"false"; anything else gives def.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  // Number with "." or "," as decimal separator; missing, empty or malformed gives def.
  double ReadFloat(const std::string& section, const std::string& key, double def) const;

  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
  bool WriteBool(const std::string& section, const std::string& key, bool value);  // "1" or "0"
  // Shortest general form with up to 15 significant digits ("2,5", "1E20").
  bool WriteFloat(const std::string& section, const std::string& key, double value, char decimalSeparator = ',');

  // True when the section holds at least one key.
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // key names in file order
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& section) const;
  bool EraseSection(const std::string& section);
  bool DeleteKey(const std::string& section, const std::string& key);

  // Writes the content once more in the file's own form (that of fileBytes).
  bool UpdateFile();
  // False when the file exists in a form not known here (UTF-32, binary
  // data): it reads as empty, and every write is refused and leaves it whole.
  bool kodierungerkannt() const;
  // Forgets what was read; the next call reads the file afresh.
  void Reload();

 private:
  const IniDocument& aktuell() const;
  bool schreiben();
  std::string name_;
  mutable std::string roh_;  // the file's bytes as last read or written
  mutable bool gelesen_ = false;
  mutable bool lesefehler_ = false;  // the file exists but could not be read
  mutable IniDocument doc_;
};

// Removes the temporary files that writes of the INI file broken off by a
// kill left beside it, by the safe writer's rule (platform/sicherdatei.h):
// names of its own form whose process is gone and that no write holds;
// another program's running write and a user's files (also those named as
// older versions named theirs, "<name>.tmp<process id>_<n>") are left alone.
// Called at start-up.
void initempresteentfernen(const std::string& fileName);

// The general number form of WriteFloat.
std::string formatFloat(double value, char decimalSeparator);

}  // namespace kv::platform
