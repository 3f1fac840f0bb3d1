/*
 * Converts between file bytes and lists of UTF-8 lines, and loads and saves macro programs and
 * source texts on top of that. Reading goes through dateibytes, which enforces the size limit, to
 * textzeilenlesen, which picks the encoding and splits the lines; compiled macros must then pass
 * the end mark check, and rich text sources take their own path through the RTF reader. Writing
 * goes through textdateibytes, which chooses an encoding that textzeilenlesen will recognise
 * again. Failures are returned as false with a German message in `fehler`.
 */
#include "macro/makrodateien.h"


#include <filesystem>

#include "files/datenstrom.h"
#include "macro/pruefer.h"
#include "platform/codepage.h"
#include "platform/sicherdatei.h"
#include "properties/texts/rtf.h"

namespace kv::macro {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Length of the valid UTF-8 sequence at `i`, 0 when there is none.
size_t utf8folge(std::string_view s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  size_t n;
  char32_t wert;
  if (c >= 0xC2 && c <= 0xDF) n = 2, wert = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, wert = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, wert = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    wert = (wert << 6) | (b(i + k) & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past the Unicode range. Two-byte sequences need
  // no test, since the smallest lead byte 0xC2 already gives 0x80. For E2 82 AC `wert` grows from
  // 0x2 over 0x82 to 0x20AC, which passes with n = 3.
  if ((n == 3 && (wert < 0x800 || (wert >= 0xD800 && wert <= 0xDFFF))) || (n == 4 && (wert < 0x10000 || wert > 0x10FFFF)))
    return 0;
  return n;
}

bool gueltigesutf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8folge(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool passtin1252(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = utf8folge(utf8, i);
    if (n == 0) return false;
    if (n > 1) {
      // utf8folge returns only the length, so the code point is put together again here; the mask
      // strips the length bits of the lead byte.
      char32_t c = static_cast<unsigned char>(utf8[i]) & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      unsigned char byte;
      if (!platform::byteOf(c, byte)) return false;
    }
    i += n;
  }
  return true;
}

std::string zitat(const std::string& datei) { return "\"" + datei + "\""; }

}  // namespace

bool textzeilenlesen(std::string_view bytes, const std::string& datei, std::vector<std::string>& zeilen,
                     std::string& fehler) {
  zeilen.clear();
  if (bytes.size() > Makrodateihoechstgroesse) {
    fehler = "Die Datei " + zitat(datei) + " ist zu groß (höchstens 64 MB).";
    return false;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    fehler = "Die Datei " + zitat(datei) + " ist keine Textdatei: sie enthält Binärdaten.";
    return false;
  }
  const bool mitbom = bytes.substr(0, Bom.size()) == Bom;
  if (mitbom) bytes.remove_prefix(Bom.size());
  // Without the mark the whole content decides: a single invalid sequence makes the entire file
  // Windows-1252. The check per line below can therefore fail only for a file that carries the
  // mark, where there is no falling back.
  const bool utf8 = mitbom || gueltigesutf8(bytes);
  size_t anfang = 0;
  while (anfang < bytes.size()) {
    size_t ende = bytes.find_first_of("\r\n", anfang);
    if (ende == std::string_view::npos) ende = bytes.size();
    const std::string_view z = bytes.substr(anfang, ende - anfang);
    const std::string nummer = std::to_string(zeilen.size() + 1);
    if (z.size() > Makrozeilenhoechstlaenge) {
      fehler = "Zeile " + nummer + " der Datei " + zitat(datei) + " ist zu lang.";
      zeilen.clear();
      return false;
    }
    if (utf8 && !gueltigesutf8(z)) {
      fehler = "Zeile " + nummer + " der Datei " + zitat(datei) + " enthält ungültige Zeichen.";
      zeilen.clear();
      return false;
    }
    zeilen.push_back(utf8 ? std::string(z) : platform::toUtf8(z));
    // CR LF counts as one line end. In "a\r\n\r\nb" the lines start at 0, 3 and 5, giving "a", ""
    // and "b"; without this step each pair would add an extra empty line.
    if (ende < bytes.size() && bytes[ende] == '\r' && ende + 1 < bytes.size() && bytes[ende + 1] == '\n') ++ende;
    anfang = ende + 1;
  }
  return true;
}

std::string textdateibytes(const std::vector<std::string>& zeilen) {
  bool alle1252 = true;
  for (const std::string& z : zeilen)
    if (!passtin1252(z)) {
      alle1252 = false;
      break;
    }
  std::string bytes;
  if (alle1252) {
    for (const std::string& z : zeilen) {
      bytes += platform::fromUtf8(z);
      bytes += "\r\n";
    }
    // Windows-1252 text that happens to read as UTF-8 ("Ã¤") would come back
    // changed; it is written as UTF-8 with the mark instead.
    bool nurascii = true;
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= 0x80) nurascii = false;
    // textzeilenlesen tries UTF-8 first, so Windows-1252 bytes go out unmarked only if they are
    // pure ASCII, the same in both encodings, or invalid as UTF-8. A line holding just "ä" is byte
    // E4 followed by CR, which is no continuation byte, so it stays Windows-1252.
    if (nurascii || !gueltigesutf8(bytes)) return bytes;
    bytes.clear();
  }
  bytes = Bom;
  for (const std::string& z : zeilen) {
    bytes += z;
    bytes += "\r\n";
  }
  return bytes;
}

bool makrotextlesen(std::string_view bytes, const std::string& datei, std::vector<std::string>& programm,
                    std::string& fehler) {
  std::vector<std::string> zeilen;
  if (!textzeilenlesen(bytes, datei, zeilen, fehler)) return false;
  // The last line must be exactly "#": a blank line or a space after it makes the file count as
  // incomplete. `programm` is assigned only after this check, so a failed read leaves the caller's
  // list as it was.
  if (zeilen.empty() || zeilen.back() != "#") {
    fehler = "Die Makrodatei " + zitat(datei) + " ist unvollständig: die Endemarke \"#\" fehlt.";
    return false;
  }
  programm = std::move(zeilen);
  return true;
}

namespace {

// The bytes of a macro or source file of at most 64 MB; false with the
// message ("Die Makrodatei" or "Die Datei" as `art` names it).
bool dateibytes(const std::string& datei, const char* art, std::string& bytes, std::string& fehler) {
  std::error_code ec;
  const auto groesse = fs::file_size(datei, ec);
  if (!ec && groesse > Makrodateihoechstgroesse) {
    fehler = "Die Datei " + zitat(datei) + " ist zu groß (höchstens 64 MB).";
    return false;
  }
  if (!files::dateilesen(datei, bytes, Makrodateihoechstgroesse)) {
    fehler = std::string(art) + " " + zitat(datei) + " konnte nicht gelesen werden.";
    return false;
  }
  return true;
}

}  // namespace

bool makrodateilesen(const std::string& datei, std::vector<std::string>& programm, std::string& fehler) {
  std::string bytes;
  return dateibytes(datei, "Die Makrodatei", bytes, fehler) && makrotextlesen(bytes, datei, programm, fehler);
}

// The end mark is not added here: `programm` must already end with "#", or makrotextlesen will
// refuse the file.
bool makrodateischreiben(const std::string& datei, const std::vector<std::string>& programm, std::string& fehler) {
  return platform::dateisicherschreiben(datei, textdateibytes(programm), &fehler);
}

bool quelltextausbytes(std::string_view bytes, const std::string& datei, std::string& text, std::string& fehler) {
  std::vector<std::string> zeilen;
  if (properties::istrtf(bytes)) {
    // The RTF branch bypasses textzeilenlesen, so the size limit has to be checked here too; a
    // direct caller has not gone through dateibytes.
    if (bytes.size() > Makrodateihoechstgroesse) {
      fehler = "Die Datei " + zitat(datei) + " ist zu groß (höchstens 64 MB).";
      return false;
    }
    properties::Textdokument dok;
    if (!properties::rtflesen(bytes, dok, &fehler)) return false;
    zeilen = quelltextzeilen(dok.klartext());
  } else if (!textzeilenlesen(bytes, datei, zeilen, fehler)) {
    return false;
  }
  text.clear();
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (i) text += '\n';
    text += zeilen[i];
  }
  return true;
}

bool quelltextlesen(const std::string& datei, std::string& text, std::string& fehler) {
  std::string bytes;
  return dateibytes(datei, "Die Datei", bytes, fehler) && quelltextausbytes(bytes, datei, text, fehler);
}

bool quelltextspeichern(const std::string& datei, const std::string& text, std::string& fehler) {
  // The new text is on the disk beside the file before the backup takes the
  // older one; a backup that cannot be made leaves both files as they were.
  platform::Sicherdatei neu(datei);
  neu.schreiben(textdateibytes(quelltextzeilen(text)));
  if (!neu.gut()) {
    fehler = neu.fehler();
    return false;
  }
  std::error_code ec;
  const std::string sicherung = sicherungsname(datei);
  // A source already ending in ".PSB" is its own backup name and gets no copy, and neither does a
  // name with no regular file yet, as on a first save.
  if (sicherung != datei && fs::is_regular_file(datei, ec)) {
    std::string alt;
    std::string grund;
    if (!files::dateilesen(datei, alt, Makrodateihoechstgroesse))
      grund = "Die Datei " + zitat(datei) + " kann nicht gelesen werden.";
    else
      platform::dateisicherschreiben(sicherung, alt, &grund);
    if (!grund.empty()) {
      fehler = "Die Sicherungskopie " + zitat(sicherung) + " kann nicht angelegt werden. " + grund;
      return false;
    }
  }
  if (neu.abschliessen()) return true;
  fehler = neu.fehler();
  return false;
}

std::string sicherungsname(const std::string& datei) {
  const size_t schraeg = datei.find_last_of('/');
  const size_t punkt = datei.find_last_of('.');
  // A dot counts only after the last slash, so "/a.b/makro" becomes "/a.b/makro.PSB" and not
  // "/a.PSB", while "/m/t.psq" becomes "/m/t.PSB".
  const bool mitendung = punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg);
  return (mitendung ? datei.substr(0, punkt) : datei) + ".PSB";
}

std::string autosavename(const std::string& ordner, int32_t platz) {
  return ordner + "Source_" + std::to_string(platz) + "_autosave.psq";
}

std::string dateiordner(const std::string& datei) {
  // Cuts after the last slash, so this part followed by dateiname(datei) gives the full name
  // again.
  const size_t schraeg = datei.find_last_of('/');
  return schraeg == std::string::npos ? std::string() : datei.substr(0, schraeg + 1);
}

std::string dateiname(const std::string& datei) {
  const size_t schraeg = datei.find_last_of('/');
  return schraeg == std::string::npos ? datei : datei.substr(schraeg + 1);
}

}  // namespace kv::macro
