/*
 * Turns a LogFont into an installed font file and answers widths, heights and outlines from that
 * file's unscaled design values. A request passes through scaled and faceFor, which picks
 * candidate families, then findFamily, which asks fontconfig, then open, which loads the file with
 * FreeType and has measureFace measure it once. The results stay in caches shared by all requests,
 * so the public methods that reach them hold the provider's mutex, while the helpers inside Impl
 * take no lock themselves. Where no face is found, the fallback provider answers measurements and
 * outlines instead.
 */
#include "platform/freetypefonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/system.h"

namespace kv::platform {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 names outside ASCII stay
// intact.
std::string lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// Strips blanks and tabs at both ends: "  Arial " gives b = 2 and e = 6, so five characters from
// position 2. A name of blanks alone becomes empty.
std::string schriftnamegetrimmt(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

struct Mapping {
  const char* face;  // lower case
  const char* family;
};
constexpr Mapping kMappings[] = {
    {"arial", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"verdana", "DejaVu Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"bitstream vera sans", "DejaVu Sans"},
    {"bitstream vera sans mono", "DejaVu Sans Mono"},
    {"bitstream vera serif", "DejaVu Serif"},
};

// The generic families of style sheets with the standard family of their
// kind, taken when the system names none.
constexpr Mapping kGenerics[] = {
    {"serif", "Liberation Serif"},     {"sans-serif", "Liberation Sans"}, {"monospace", "Liberation Mono"},
    {"cursive", "Liberation Sans"},    {"fantasy", "Liberation Sans"},
};

// fontconfig's best scalable font for a family name, in a weight and slant
// where given (-1: any); with `substitutes` its aliases count. The caller
// destroys the answer; null where nothing matches.
FcPattern* fontMatch(FcConfig* config, const std::string& family, bool substitutes, int weight = -1, int slant = -1) {
  if (!config) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (weight >= 0) FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  if (slant >= 0) FcPatternAddInteger(pattern, FC_SLANT, slant);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Applies the configuration's rules, which add the aliases to the pattern; without this step
  // only the given family name is asked for.
  if (substitutes) FcConfigSubstitute(config, pattern, FcMatchPattern);
  // Fills in the properties still unset, which FcFontMatch expects to be done beforehand.
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The answer is the nearest font, quite possibly of another family, so callers that need the
  // exact family must compare names.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  return match;
}

// The first family of fontconfig's answer for a family name; with
// `substitutes` its aliases count (a generic family is nothing but its
// aliases), else only a family of that name. Empty when nothing matches.
std::string matchedFamily(FcConfig* config, const std::string& family, bool substitutes) {
  FcPattern* match = fontMatch(config, family, substitutes);
  if (!match) return {};
  std::string found;
  FcChar8* s = nullptr;
  // A font can carry several family names, for instance in different languages, so all are tried.
  // With `substitutes` the first one is accepted at once.
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &s) == FcResultMatch; ++n) {
    // Copied because s points into match, which is destroyed below.
    std::string name = reinterpret_cast<const char*>(s);
    if (substitutes || lowered(name) == lowered(family)) {
      found = name;
      break;
    }
  }
  FcPatternDestroy(match);
  return found;
}

// Pitch and family bits of lfPitchAndFamily.
constexpr uint8_t FIXED_PITCH = 1, FF_ROMAN = 0x10, FF_MODERN = 0x30;

// Family for names we do not know, by the pitch and family the description asks for.
const char* defaultFamily(uint8_t pitchAndFamily) {
  // The low two bits hold the pitch, the high four the family. 0x31 gives Liberation Mono, 0x12
  // Liberation Serif and 0x22 Liberation Sans.
  if ((pitchAndFamily & 3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
    return "Liberation Mono";
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return "Liberation Serif";
  return "Liberation Sans";
}

// Average character width as the window system reports it for TrueType
// fonts: lower-case letters and the blank weighted by their frequency in
// English text (per mille). Gives the same value for every version of a
// metric-compatible family, unlike the stored table field.
constexpr char kAvgLetters[] = "abcdefghijklmnopqrstuvwxyz ";
// In the order of kAvgLetters. The weights add up to 1000, the divisor used in measureFace, so a
// changed weight must be balanced by another.
constexpr int kAvgWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20, 56,
                                 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2, 166};

// Characters of the Windows-1252 range above 0x7F that are not Latin-1.
constexpr char32_t kCp1252Extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                     0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                     0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

// Rounds halves away from zero (2.5 to 3, -2.5 to -3). NaN becomes 0 and values out of range are
// clamped first, because converting them would be undefined.
int32_t toInt(double v) {
  if (!(v == v)) return 0;
  if (v >= double(INT32_MAX)) return INT32_MAX;
  if (v <= double(INT32_MIN)) return INT32_MIN;
  return int32_t(std::lround(v));
}

struct GlyphInfo {
  uint32_t index = 0;  // 0: the font has no glyph for the character
  int32_t advance = 0; // font units
};

// One opened font file with the values measuring needs, in font units.
struct Face {
  // Owned, but not released by this struct: Impl's destructor does that. Null in the entry of a
  // file that could not be used.
  FT_Face face = nullptr;
  ResolvedFont info;
  bool symbol = false;  // symbol fonts map their characters to 0xF000 + code
  double unitsPerEm = 2048;
  int32_t winAscent = 0, winDescent = 0;
  int32_t externalLeading = 0;
  // Kept at 1 or more, since scaled divides by it.
  int32_t avgWidth = 1;
  int32_t maxWidth = 0;
  int32_t weight = FW_NORMAL;
  std::array<GlyphInfo, 256> latin{};
  // Needed beside the table because index 0 is a valid cached answer (no glyph), not a sign of an
  // empty slot.
  std::array<bool, 256> latinKnown{};
  std::unordered_map<char32_t, GlyphInfo> others;

  GlyphInfo lookUp(char32_t ch) {
    GlyphInfo g;
    g.index = FT_Get_Char_Index(face, FT_ULong(ch));
    // In a symbol font 'A' (0x41) is found at 0xF041.
    if (g.index == 0 && symbol && ch < 0x100) g.index = FT_Get_Char_Index(face, FT_ULong(0xF000 + ch));
    FT_Fixed adv = 0;
    // FT_LOAD_NO_SCALE yields plain font units. Index 0 is queried as well, so a missing character
    // gets the width of the font's replacement glyph; on failure the advance stays 0.
    if (FT_Get_Advance(face, g.index, FT_LOAD_NO_SCALE, &adv) == 0) g.advance = int32_t(adv);
    return g;
  }

  // Looks each character up once and remembers it, misses included. As this changes the caches,
  // even plain measuring needs the provider's mutex.
  GlyphInfo glyph(char32_t ch) {
    if (ch < 256) {
      if (!latinKnown[ch]) {
        latin[ch] = lookUp(ch);
        latinKnown[ch] = true;
      }
      return latin[ch];
    }
    auto it = others.find(ch);
    if (it != others.end()) return it->second;
    GlyphInfo g = lookUp(ch);
    others.emplace(ch, g);
    return g;
  }
};

// The face is borrowed from Impl::files; null tells the caller to use the fallback provider.
struct Scaled {
  Face* face = nullptr;
  double sx = 0, sy = 0;  // pixels per font unit
};

struct OutlineSink {
  GlyphOutline* out;
  double sx, sy;
  bool open = false;
  // Font coordinates grow upwards and the outline's downwards, hence the minus sign: with both
  // scales 0.01, (100, 700) becomes (1, -7).
  PointF at(const FT_Vector* v) const { return {double(v->x) * sx, -double(v->y) * sy}; }
};

// FreeType does not report the end of a contour, so each new one closes its predecessor, and
// glyphOutline closes the last. A nonzero return from these callbacks would stop the
// decomposition.
int moveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  if (s->open) s->out->ops.push_back(OutlineOp::Close);
  s->out->ops.push_back(OutlineOp::Move);
  s->out->points.push_back(s->at(to));
  s->open = true;
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->out->ops.push_back(OutlineOp::Line);
  s->out->points.push_back(s->at(to));
  return 0;
}

// Operations and points are separate lists, matched by order alone: Move and Line take one point,
// Quad two, Cubic three and Close none. Control points come before the end point.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->out->ops.push_back(OutlineOp::Quad);
  s->out->points.push_back(s->at(control));
  s->out->points.push_back(s->at(to));
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<OutlineSink*>(user);
  s->out->ops.push_back(OutlineOp::Cubic);
  s->out->points.push_back(s->at(c1));
  s->out->points.push_back(s->at(c2));
  s->out->points.push_back(s->at(to));
  return 0;
}

}  // namespace

// The reference taken here on the current configuration is never given back, so the pointer stays
// valid. A user who wants to call FcConfigDestroy must first take a reference of his own, as Impl
// does.
_FcConfig* fontConfiguration() {
  // Loading takes a while (the configuration files and the font caches): a
  // static is set once, and a thread that asks meanwhile waits for it.
  static FcConfig* const Konfiguration = FcConfigReference(nullptr);
  return Konfiguration;
}

std::string mappedFamily(const std::string& faceName) {
  std::string key = lowered(schriftnamegetrimmt(faceName));
  for (const Mapping& m : kMappings)
    if (key == m.face) return m.family;
  return {};
}

std::string genericFamily(const std::string& name) {
  const std::string key = lowered(schriftnamegetrimmt(name));
  const Mapping* generic = nullptr;
  for (const Mapping& m : kGenerics)
    if (key == m.face) generic = &m;
  if (!generic) return {};
  // Separate from the provider's mutex, which is already held when faceFor calls in here. Nothing
  // below takes the provider's mutex, so the locking order cannot turn round.
  static std::mutex mutex;
  static std::map<std::string, std::string> known;
  std::lock_guard lock(mutex);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  FcConfig* config = fontConfiguration();
  std::string family = matchedFamily(config, key, true);
  // Exact names only: the standard family counts when it is really installed, not when fontconfig
  // offers something similar.
  if (family.empty()) family = matchedFamily(config, generic->family, false);
  // An empty result is remembered too, so a font installed later is not noticed while the program
  // runs.
  known.emplace(key, family);
  return family;
}

struct FreeTypeFontProvider::Impl {
  std::mutex mutex;
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  FallbackFontProvider fallback;
  // Owns every Face, including entries for files that failed. `resolved` and `lastFace` hold plain
  // pointers to these objects, so no entry may be removed before the destructor.
  std::map<std::pair<std::string, int32_t>, std::unique_ptr<Face>> files;  // by path and index
  using Key = std::tuple<std::string, bool, bool, uint8_t>;  // name, bold, italic, family bits
  // The family bits belong to the key because they choose the default family when the name is not
  // found. Null results are stored as well.
  std::map<Key, Face*> resolved;
  // The last description looked up (texts are measured character by character).
  bool lastValid = false;
  // Kept exactly as the caller gave it, untrimmed, so that a repeated request needs only a
  // comparison.
  std::string lastName;
  bool lastBold = false, lastItalic = false;
  uint8_t lastFamily = 0;
  Face* lastFace = nullptr;
  bool available = false;

  Impl() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    config = fontConfiguration();
    // A reference of this object's own, paired with FcConfigDestroy in the destructor; without it
    // the destructor would use up the shared one.
    if (config) FcConfigReference(config);
    LogFont probe;
    probe.lfFaceName = "Arial";
    // The probe runs the whole search, down to the last resort of any system font. It comes last
    // because open needs a working library.
    available = library && config && faceFor(probe);
  }

  ~Impl() {
    // Faces go before the library: FT_Done_FreeType frees the faces still open, and their handles
    // must not be released after that.
    for (auto& [key, f] : files)
      if (f->face) FT_Done_Face(f->face);
    files.clear();
    if (library) FT_Done_FreeType(library);
    if (config) FcConfigDestroy(config);
  }

  // Opens (once) the face of a file; nullptr when it is no usable scalable font.
  Face* open(const std::string& path, int32_t index) {
    auto key = std::make_pair(path, index);
    auto it = files.find(key);
    // A file that failed before yields null here without being opened again.
    if (it != files.end()) return it->second.get();
    auto f = std::make_unique<Face>();
    if (FT_New_Face(library, path.c_str(), index, &f->face) != 0) f->face = nullptr;
    // Bitmap fonts have no design units to scale, and units_per_EM is a divisor later on.
    if (f->face && (!FT_IS_SCALABLE(f->face) || f->face->units_per_EM == 0)) {
      FT_Done_Face(f->face);
      f->face = nullptr;
    }
    // Unicode is preferred; the symbol map is second choice and switches on the 0xF000 lookup. A
    // font with neither is refused, as its characters could not be found.
    if (f->face && FT_Select_Charmap(f->face, FT_ENCODING_UNICODE) != 0) {
      if (FT_Select_Charmap(f->face, FT_ENCODING_MS_SYMBOL) == 0) {
        f->symbol = true;
      } else {
        FT_Done_Face(f->face);
        f->face = nullptr;
      }
    }
    // Runs after the character map is chosen, because measuring looks up glyphs.
    if (f->face) measureFace(*f);
    Face* result = f->face ? f.get() : nullptr;
    files.emplace(key, std::move(f));
    return result;
  }

  static void measureFace(Face& f) {
    FT_Face face = f.face;
    f.unitsPerEm = face->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // FreeType marks a missing OS/2 table with version 0xFFFF. Both values zero would give no cell
    // height, so that case uses the general ascender and descender too.
    if (os2 && os2->version != 0xFFFF && int32_t(os2->usWinAscent) + os2->usWinDescent > 0) {
      f.winAscent = os2->usWinAscent;
      f.winDescent = os2->usWinDescent;
    } else {
      f.winAscent = face->ascender;
      // FreeType's descender is negative below the baseline, while winDescent counts downwards as
      // positive.
      f.winDescent = -face->descender;
    }
    // The sum is a divisor in scaled and must be positive. An em of 2048 is split into 1638 and
    // 410.
    if (f.winAscent + f.winDescent <= 0) {
      f.winAscent = int32_t(f.unitsPerEm * 0.8);
      f.winDescent = int32_t(f.unitsPerEm) - f.winAscent;
    }
    int32_t hheaAscent = hhea ? hhea->Ascender : face->ascender;
    int32_t hheaDescent = hhea ? hhea->Descender : face->descender;
    int32_t lineGap = hhea ? hhea->Line_Gap : 0;
    // Only the part of the line gap that the cell does not already cover. With a cell of 2300,
    // hhea values 1850 and -430 (2280 together) and a gap of 70, 50 units remain.
    f.externalLeading =
        std::max(0, lineGap - ((f.winAscent + f.winDescent) - (hheaAscent - hheaDescent)));

    bool letters = true;
    int64_t weighted = 0;
    for (int i = 0; i < 27; ++i) {
      GlyphInfo g = f.glyph(char32_t(kAvgLetters[i]));
      // One missing letter is enough to drop the weighted average, which would otherwise count the
      // replacement glyph's width.
      if (g.index == 0) letters = false;
      weighted += int64_t(g.advance) * kAvgWeights[i];
    }
    if (letters) {
      // Adding 500 rounds to the nearest unit: 904600 gives 905.
      f.avgWidth = int32_t((weighted + 500) / 1000);
    } else if (os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0) {
      f.avgWidth = os2->xAvgCharWidth;
    } else {
      int64_t sum = 0;
      int n = 0;
      for (char32_t c = 0x20; c < 0x7F; ++c) {
        GlyphInfo g = f.glyph(c);
        if (g.index != 0) sum += g.advance, ++n;
      }
      f.avgWidth = n ? int32_t(sum / n) : int32_t(f.unitsPerEm / 2);
    }
    f.avgWidth = std::max(1, f.avgWidth);

    auto widest = [&](char32_t c) {
      GlyphInfo g = f.glyph(c);
      if (g.index != 0) f.maxWidth = std::max(f.maxWidth, g.advance);
    };
    for (char32_t c = 0x20; c < 0x7F; ++c) widest(c);
    // Starts at 0xA0 because 0x80 to 0x9F are control codes in Unicode; kCp1252Extra supplies what
    // Windows-1252 has there.
    for (char32_t c = 0xA0; c <= 0xFF; ++c) widest(c);
    for (char32_t c : kCp1252Extra) widest(c);

    f.weight = os2 && os2->version != 0xFFFF && os2->usWeightClass > 0 ? os2->usWeightClass
               : (face->style_flags & FT_STYLE_FLAG_BOLD)                ? FW_BOLD
                                                                         : FW_NORMAL;
    f.info.bold = f.weight >= 600 || (face->style_flags & FT_STYLE_FLAG_BOLD);
    f.info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    f.info.style = face->style_name ? face->style_name : "";
  }

  // The face of `family` in the asked style, when fontconfig knows that
  // family. With `anyFamily` fontconfig's own substitutes count as well.
  Face* findFamily(const std::string& family, bool bold, bool italic, bool anyFamily) {
    if (!config || !library) return nullptr;
    FcPattern* match = fontMatch(config, family, anyFamily, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                                 italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (!match) return nullptr;

    std::string wanted = lowered(family), found;
    FcChar8* s = nullptr;
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &s) == FcResultMatch; ++n) {
      std::string name = reinterpret_cast<const char*>(s);
      // The first name is kept in case none equals the wanted one; with anyFamily it becomes the
      // reported family.
      if (found.empty()) found = name;
      if (lowered(name) == wanted) {
        found = name;
        break;
      }
    }
    // Only the family is checked, not weight or slant: a family without a bold face may answer
    // with its regular one, and info.bold tells which it was.
    bool familyOk = anyFamily || lowered(found) == wanted;
    std::string path;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch)
      path = reinterpret_cast<const char*>(s);
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
    if (!familyOk || path.empty()) return nullptr;

    // The low 16 bits number the face within the file; higher bits would make FreeType select a
    // named instance of a variable font.
    Face* f = open(path, index & 0xFFFF);
    if (!f) return nullptr;
    // Filled on first use only, so a file reached later under another family name keeps the first
    // name.
    if (f->info.path.empty()) {
      f->info.family = found;
      f->info.path = path;
      f->info.faceIndex = index & 0xFFFF;
    }
    return f;
  }

  // Tries the last request, then the table of resolved names, then the candidates in order. An
  // unknown "Foo" with fixed pitch tries Foo, Liberation Mono, Liberation Sans and DejaVu Sans.
  Face* faceFor(const LogFont& font) {
    bool bold = font.lfWeight >= 600, italic = font.lfItalic != 0;
    uint8_t familyBits = font.lfPitchAndFamily;
    if (lastValid && lastBold == bold && lastItalic == italic && lastFamily == familyBits &&
        lastName == font.lfFaceName)
      return lastFace;
    std::string name = schriftnamegetrimmt(font.lfFaceName);
    Key key{lowered(name), bold, italic, familyBits};
    Face* f = nullptr;
    auto it = resolved.find(key);
    if (it != resolved.end()) {
      f = it->second;
    } else {
      std::string mapped = mappedFamily(name);
      if (mapped.empty()) mapped = genericFamily(name);
      std::vector<std::string> candidates;
      // A mapped name replaces the original, which is then not searched for itself.
      if (!mapped.empty()) candidates.push_back(mapped);
      else if (!name.empty()) candidates.push_back(name);
      candidates.push_back(defaultFamily(familyBits));
      candidates.push_back("Liberation Sans");
      candidates.push_back("DejaVu Sans");
      for (const std::string& c : candidates)
        if ((f = findFamily(c, bold, italic, false))) break;
      // Neither the family nor our standard ones: whatever the system has.
      if (!f) f = findFamily("sans-serif", bold, italic, true);
      // Failures are stored too, which spares a repeated fontconfig search for each character.
      resolved.emplace(key, f);
    }
    lastValid = true;
    lastName = font.lfFaceName;
    lastBold = bold;
    lastItalic = italic;
    lastFamily = familyBits;
    lastFace = f;
    return f;
  }

  Scaled scaled(const LogFont& font) {
    Scaled s;
    s.face = faceFor(font);
    if (!s.face) return s;
    const Face& f = *s.face;
    // Converted to double before negating, since the smallest int32_t has no positive counterpart.
    // Height -16 with an em of 2048 gives 0.0078125 pixels per unit.
    if (font.lfHeight < 0) s.sy = -double(font.lfHeight) / f.unitsPerEm;
    else s.sy = double(font.lfHeight > 0 ? font.lfHeight : 12) / double(f.winAscent + f.winDescent);
    // A given width sets the horizontal scale independently of the height: width 10 with an
    // average of 1000 units gives 0.01.
    s.sx = font.lfWidth != 0 ? std::fabs(double(font.lfWidth)) / f.avgWidth : s.sy;
    return s;
  }
};

FreeTypeFontProvider::FreeTypeFontProvider() : impl_(std::make_unique<Impl>()) {}
FreeTypeFontProvider::~FreeTypeFontProvider() = default;

bool FreeTypeFontProvider::available() const { return impl_->available; }

FontMetrics FreeTypeFontProvider::metrics(const LogFont& font) {
  std::lock_guard lock(impl_->mutex);
  Scaled s = impl_->scaled(font);
  if (!s.face) return impl_->fallback.metrics(font);
  const Face& f = *s.face;
  FontMetrics m;
  m.ascent = toInt(f.winAscent * s.sy);
  if (font.lfHeight >= 0) {
    m.height = font.lfHeight > 0 ? font.lfHeight : 12;
    // Taken as the remainder so that ascent and descent fill the cell exactly. For height 10 and
    // units 1500 and 500, 7.5 rounds to 8 and the descent is 2; rounding 2.5 separately would give
    // 11 in all.
    m.descent = m.height - m.ascent;
  } else {
    m.descent = toInt(f.winDescent * s.sy);
    // Added in 64 bits because both parts may already be clamped to the int32_t limit.
    m.height = int32_t(std::clamp(int64_t(m.ascent) + m.descent, int64_t(0), int64_t(INT32_MAX)));
  }
  // What the cell has beyond the em: for height -16 and a cell of 18 pixels it is 2.
  m.internalLeading = std::max(0, m.height - toInt(f.unitsPerEm * s.sy));
  m.externalLeading = toInt(f.externalLeading * s.sy);
  m.aveCharWidth = toInt(f.avgWidth * s.sx);
  m.maxCharWidth = toInt(f.maxWidth * s.sx);
  // The weight of the face found, which can differ from lfWeight.
  m.weight = f.weight;
  return m;
}

double FreeTypeFontProvider::advance(const LogFont& font, char32_t ch) {
  std::lock_guard lock(impl_->mutex);
  Scaled s = impl_->scaled(font);
  if (!s.face) return impl_->fallback.advance(font, ch);
  if (ch < 0x20) return 0;
  // Left unrounded, so that the sum over a text does not collect rounding errors.
  return s.face->glyph(ch).advance * s.sx;
}

bool FreeTypeFontProvider::glyphOutline(const LogFont& font, char32_t ch, GlyphOutline& out) {
  std::lock_guard lock(impl_->mutex);
  out.clear();
  Scaled s = impl_->scaled(font);
  if (!s.face) return impl_->fallback.glyphOutline(font, ch, out);
  if (ch < 0x20) return false;
  GlyphInfo g = s.face->glyph(ch);
  // A missing character has no outline here, although advance still reports the replacement
  // glyph's width.
  if (g.index == 0) return false;
  FT_Face face = s.face->face;
  // The loaded glyph lives in a slot of the face that the next load overwrites, so the lock must
  // last until the decomposition ends. Points arrive in font units and are scaled by the sink.
  if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  // Zeroed, so that FreeType's shift and delta leave the coordinates unchanged.
  FT_Outline_Funcs funcs{};
  funcs.move_to = moveTo;
  funcs.line_to = lineTo;
  funcs.conic_to = conicTo;
  funcs.cubic_to = cubicTo;
  OutlineSink sink{&out, s.sx, s.sy};
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink) != 0) {
    // Drops the contours already collected, so a failure leaves no partial outline.
    out.clear();
    return false;
  }
  // A blank has no contour: nothing is closed, and the answer is true with an empty outline.
  if (sink.open) out.ops.push_back(OutlineOp::Close);
  return true;
}

std::optional<ResolvedFont> FreeTypeFontProvider::resolve(const LogFont& font) {
  std::lock_guard lock(impl_->mutex);
  Face* f = impl_->faceFor(font);
  if (!f) return std::nullopt;
  return f->info;
}

std::vector<uint8_t> FreeTypeFontProvider::fontFileBytes(const LogFont& font) {
  // resolve takes the mutex itself; locking here as well would deadlock, since std::mutex is not
  // recursive. The file is read without the lock.
  std::optional<ResolvedFont> r = resolve(font);
  if (!r) return {};
  std::ifstream in(r->path, std::ios::binary);
  if (!in) return {};
  return streamBytes(in);
}

// The new provider is installed only after its probe found a face; otherwise it is dropped on
// return together with its fonts.
bool installFreeTypeFonts() {
  auto provider = std::make_shared<FreeTypeFontProvider>();
  if (provider->available()) {
    setFontProvider(provider);
    return true;
  }
  setFontProvider(nullptr);
  return false;
}

}  // namespace kv::platform
