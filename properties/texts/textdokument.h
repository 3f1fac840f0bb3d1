#pragma once
// The content of the text editor as paragraphs of formatted runs, the form in
// which texts travel between the editor, the text lines with attribute codes
// and the plain-text and rich-text files.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::properties {

constexpr int32_t Automatischefarbe = -1;  // the colour the viewer chooses

struct Textlauf {
  std::string text;          // UTF-8, no paragraph breaks
  uint8_t code = 0;          // attribute bits (textzeilen.h)
  int32_t farbe = Automatischefarbe;  // 0x00BBGGRR
  int32_t hintergrundfarbe = 0xFFFFFF;  // meaningful with the background bit
  std::string schrift;       // font face
  int32_t halbpunkte = 24;   // font size in half points

  // Same look (everything but the text).
  bool gleichesformat(const Textlauf& o) const {
    return code == o.code && farbe == o.farbe && schrift == o.schrift && halbpunkte == o.halbpunkte &&
           (!(code & 16) || hintergrundfarbe == o.hintergrundfarbe);
  }
  bool operator==(const Textlauf& o) const { return text == o.text && gleichesformat(o); }
};

struct Textabsatz {
  uint8_t ausrichtung = 0;  // 0 left, 1 centred, 2 right
  std::vector<Textlauf> laeufe;
  bool operator==(const Textabsatz&) const = default;
  std::string klartext() const;
};

struct Textdokument {
  std::vector<Textabsatz> absaetze;
  bool operator==(const Textdokument&) const = default;

  // Drops empty runs and merges neighbours of the same format.
  void zusammenfassen();
  // The paragraphs' texts joined with "\n".
  std::string klartext() const;
};

// Plain text: one paragraph per line (CR LF, LF or CR), runs in the given format.
Textdokument klartextlesen(const std::string& text, const Textlauf& format = {});
// Paragraphs joined with CR LF.
std::string klartextschreiben(const Textdokument& dok);

}  // namespace kv::properties
