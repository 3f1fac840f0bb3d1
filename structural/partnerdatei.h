#pragma once
// The text conventions of the partner programs' input files and their safe
// writing: lines ended by CR LF, real numbers as the shortest text of up to 15
// significant digits with "." as decimal separator, texts in double quotes,
// truth values "#TRUE#" and "#FALSE#"; the file goes first to a temporary
// name beside the target and replaces it only when complete.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::structural {

// The first "," of a text replaced by "." (the rest unchanged).
std::string kommapunkt(const std::string& text);
// A real number in the general format: up to 15 significant digits, no
// trailing zeros, exponent form (1.5E-6) only below 1E-5 or from 1E15 on;
// "." as decimal separator.
std::string zahltext(double wert);
// The same with the system's decimal separator (what the tables show).
std::string anzeigezahl(double wert);
// A text in double quotes, as it stands.
std::string inanfuehrung(const std::string& text);
inline const char* wahrtext(bool wert) { return wert ? "#TRUE#" : "#FALSE#"; }

// A partner file being built line by line.
class Partnerdatei {
 public:
  void zeile(const std::string& text) { inhalt_ += text + "\r\n"; }
  void zahl(double wert) { zeile(zahltext(wert)); }
  void ganzzahl(int64_t wert) { zeile(std::to_string(wert)); }
  void wiederholen(const std::string& text, int64_t anzahl) {
    for (int64_t i = 0; i < anzahl; ++i) zeile(text);
  }
  const std::string& inhalt() const { return inhalt_; }
  // Writes the text (UTF-8 turned into the Windows code page) through the
  // safe writer (platform/sicherdatei.h). False with a German message and its
  // reason in `fehler` when that fails; the older file stays, nothing is left
  // behind then.
  bool schreiben(const std::string& datei, std::string& fehler) const;
  void anhaengen(const Partnerdatei& weitere) { inhalt_ += weitere.inhalt_; }

 private:
  std::string inhalt_;
};

// Writes a whole text (UTF-8, lines already ended) the same safe way.
bool partnertextschreiben(const std::string& datei, const std::string& text, std::string& fehler);

// The proposed name of a partner file: folder (the project folder when it
// exists, else the program folder), position, "-", remark and extension.
std::string partnervorschlag(const std::string& position, const std::string& bemerkung, const std::string& endung);
// The folder the save dialog starts in.
std::string partnerordner();
// A chosen name made to end in "." + endung: a different extension (compared
// with its case) is cut off first.
std::string endungerzwingen(const std::string& name, const std::string& endung);

}  // namespace kv::structural
