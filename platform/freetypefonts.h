#pragma once
// Font provider on the installed TrueType fonts (FreeType, files found
// through fontconfig). The Windows face names the program uses are mapped to
// metric-compatible families, and everything is measured with the design
// metrics (unhinted, font units scaled exactly), so that text widths and
// text frames are the same on every machine.
//
// LogFont as the window system takes it: lfHeight < 0 is the em height in
// pixels, lfHeight > 0 the cell height (ascent + descent), 0 a cell of 12
// pixels; lfWidth != 0 scales the width so that the average character width
// becomes |lfWidth|; a weight of 600 or more takes the bold face, lfItalic
// the italic face. Escapement and orientation are the canvas's business.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fontprovider.h"
#include "platform/logfont.h"

struct _FcConfig;

namespace kv::platform {

// The system's fontconfig configuration, loaded once for the whole program
// on first use; a thread that asks while another loads it waits for that
// load instead of loading it again. It stays loaded. Null when it cannot be
// loaded.
_FcConfig* fontConfiguration();

// The family that stands for a Windows face name ("Arial" -> "Liberation
// Sans") or another metric-compatible family's name ("Bitstream Vera Sans"
// -> "DejaVu Sans"); case is ignored. Empty for names not in the table.
std::string mappedFamily(const std::string& faceName);

// The installed family a generic family of style sheets stands for
// ("serif", "sans-serif", "monospace", "cursive", "fantasy"; case is
// ignored): the family the system's font configuration takes for it, else
// the standard family of that kind when it is installed. Empty for other
// names and when neither is found.
std::string genericFamily(const std::string& name);

// The font file a description resolves to.
struct ResolvedFont {
  std::string family;  // family of the file, e.g. "Liberation Sans"
  std::string style;   // its style name, e.g. "Bold Italic"
  std::string path;    // the font file
  int32_t faceIndex = 0;  // face within a collection file
  bool bold = false;
  bool italic = false;
};

class FreeTypeFontProvider : public FontProvider {
 public:
  FreeTypeFontProvider();
  ~FreeTypeFontProvider() override;
  FreeTypeFontProvider(const FreeTypeFontProvider&) = delete;
  FreeTypeFontProvider& operator=(const FreeTypeFontProvider&) = delete;

  // True when FreeType runs and at least one of the standard families was
  // found. Without fonts every answer comes from the deterministic provider.
  bool available() const;

  FontMetrics metrics(const LogFont& font) override;
  double advance(const LogFont& font, char32_t ch) override;
  bool glyphOutline(const LogFont& font, char32_t ch, GlyphOutline& out) override;

  // The face used for a description; nothing when no font file was found.
  std::optional<ResolvedFont> resolve(const LogFont& font);
  // The bytes of that face's file (for embedding); empty when there is none.
  std::vector<uint8_t> fontFileBytes(const LogFont& font);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Installs a FreeTypeFontProvider as the program's font provider when fonts
// are found; otherwise the deterministic provider stays in place. Returns
// whether the fonts were installed.
bool installFreeTypeFonts();

}  // namespace kv::platform
