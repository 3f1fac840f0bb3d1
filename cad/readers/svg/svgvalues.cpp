/*
 * Turns the text of SVG attribute values into colours, numbers, lengths, lists, font names and
 * matrices, and maps attribute names to codes and back. ParseSVGColor chooses between the hex, rgb
 * and colour-name readers; ConvertLength multiplies what SVGNumber reads by SVGUnitFactor;
 * ParseTransformList splits its arguments with SplitSVGList and chains the items with SvgMultiply.
 * The only shared state is a few lookup tables, built at first use and constant afterwards, so the
 * functions need no order of calls. Unknown names and missing parts mostly give 0, an empty result
 * or the identity, while malformed hex digits raise EsvgConvertError.
 */
#include "cad/readers/svg/svgvalues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/base/kxxmlparser.h"

namespace kv::cad {

namespace svgvalues {

// Value holds red in the high byte (0xRRGGBB). ParseSVGColor exchanges red and blue before handing
// a colour out; SVGColorByName returns it as it stands here.
struct TNamedColor {
  const char* Name;
  int32_t Value;
};

// The 136 colour keywords the reader knows, and "none".
const TNamedColor NamedColors[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"black", 0x000000}, {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A}, {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E}, {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B}, {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B}, {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080},
    {"green", 0x008000}, {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA}, {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE}, {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00},
    {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD}, {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371}, {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC}, {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA}, {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080}, {"none", svgColorNone}, {"oldlace", 0xFDF5E6}, {"olive", 0x808000},
    {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangered", 0xFF4500}, {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98}, {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5}, {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F},
    {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD}, {"powderblue", 0xB0E0E6}, {"purple", 0x800080},
    {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F}, {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460}, {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090}, {"snow", 0xFFFAFA}, {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowgreen", 0x9ACD32},
};
// A new keyword needs this count raised, and its name must be in small letters because lookups
// lower the text first. The order of the entries does not matter to the index.
static_assert(sizeof(NamedColors) / sizeof(NamedColors[0]) == 137);

// The named colours by a hash of their names: a stroke or fill names one
// for most shapes of a drawing.
class TColorIndex {
 public:
  // Open addressing: a name whose slot is taken moves on to the next free one, wrapping from 511
  // to 0. With 137 names in 512 slots a free one is always found.
  TColorIndex() {
    Slots.fill(-1);
    for (std::size_t i = 0; i < std::size(NamedColors); ++i) {
      Names[i] = NamedColors[i].Name;
      std::size_t s = hash(Names[i]) & Mask;
      while (Slots[s] >= 0) s = (s + 1) & Mask;
      Slots[s] = int16_t(i);
    }
  }
  // The colour of a name in small letters; null when there is none.
  const TNamedColor* find(std::string_view Name) const {
    // Follows the same probe sequence as the constructor. The first free slot proves the name
    // absent, so the loop ends only because the table is never full.
    for (std::size_t s = hash(Name) & Mask;; s = (s + 1) & Mask) {
      const int16_t i = Slots[s];
      if (i < 0) return nullptr;
      if (Names[std::size_t(i)] == Name) return &NamedColors[std::size_t(i)];
    }
  }

 private:
  static constexpr std::size_t Mask = 511;
  // 32-bit FNV-1a. The final shift mixes the upper bits into the low nine, the only ones Mask
  // keeps.
  static uint32_t hash(std::string_view S) {
    uint32_t h = 2166136261u;
    for (const char c : S) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h ^ (h >> 15);
  }
  // Index into NamedColors, or -1 for a free slot.
  std::array<int16_t, Mask + 1> Slots;
  std::string_view Names[std::size(NamedColors)];
};

// Built at the first colour looked up and shared by all later calls; it never changes after that.
const TColorIndex& colorIndex() {
  static const TColorIndex index;
  return index;
}

// The attribute names by code, from the base library's attribute table
// (code 0 is the empty name).
const std::vector<std::string>& attribNames() {
  // Names are placed at the index of their code, the list growing as needed, so a code without a
  // name stays an empty string. Entries with a negative code are left out. The list lives until
  // the program ends, which lets other functions hand out views into it.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> r;
    for (const auto& [name, code] : BuildSVGAttributeTable()) {
      if (code < 0) continue;
      if (std::size_t(code) >= r.size()) r.resize(std::size_t(code) + 1);
      r[std::size_t(code)] = name;
    }
    return r;
  }();
  return names;
}

// Entity and character, in the order they are replaced.
const std::pair<const char*, const char*> XMLEntities[] = {
    {"&lt;", "<"},         {"&gt;", ">"},         {"&amp;", "&"},  {"&deg;", "\xC2\xB0"}, {"&copy;", "\xC2\xA9"},
    {"&reg;", "\xC2\xAE"}, {"&quot;", "\""},      {"&nbsp;", " "}, {"&apos;", "'"},
};

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters pass unchanged.
inline char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Rows 0 to 2 are the images of the axes and row 3 is the translation, as points are multiplied
// from the left.
void setRow(TFMatrix& m, int row, double x, double y, double z) {
  m.M[row][0] = x;
  m.M[row][1] = y;
  m.M[row][2] = z;
}

}  // namespace svgvalues

using namespace svgvalues;

// Strips blanks and control characters, everything up to code 32. The cast to unsigned keeps UTF-8
// bytes above 127 from counting as negative and being stripped. The result is a view into S and
// must not outlive it.
std::string_view SvgTrimmed(std::string_view S) {
  size_t a = 0, b = S.size();
  while (a < b && (unsigned char)S[a] <= ' ') ++a;
  while (b > a && (unsigned char)S[b - 1] <= ' ') --b;
  return S.substr(a, b - a);
}

std::string SvgTrim(std::string_view S) { return std::string(SvgTrimmed(S)); }

std::string SvgLower(std::string_view S) {
  std::string r(S);
  for (char& c : r) c = lowerChar(c);
  return r;
}

// Accepts a leading "cl" in any case, so "clRed" reads as "red"; no keyword in the table begins
// with these letters. An unknown or empty name gives 0, the same value as black.
int32_t SVGColorByName(std::string_view Name) {
  if (Name.size() >= 2 && lowerChar(Name[0]) == 'c' && lowerChar(Name[1]) == 'l') Name.remove_prefix(2);
  if (Name.empty()) return 0;
  const TNamedColor* c = colorIndex().find(SvgLower(Name));
  return c ? c->Value : 0;
}

int32_t HexStrToInt(std::string_view Text) {
  // Fewer than two characters, such as a lone "#", give 0 without an error. From two on, every
  // character after an optional "#" must be a hex digit and the value must fit 32 bits, or the
  // call raises.
  if (Text.size() < 2) return 0;
  if (Text[0] == '#') Text.remove_prefix(1);
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v, 16);
  if (Text.empty() || ec != std::errc() || end != Text.data() + Text.size())
    throw EsvgConvertError("'" + std::string(Text) + "' ist kein gültiger Hexadezimalwert.");
  return int32_t(v);
}

int32_t HexColorToInt(std::string_view Text) {
  if (Text.size() == 4 && Text[0] == '#') {
    // Doubles each digit of the short form: "#1a3" becomes "#11aa33". The array has no terminating
    // zero, so its length goes along with the view.
    const char w[7] = {'#', Text[1], Text[1], Text[2], Text[2], Text[3], Text[3]};
    return HexStrToInt(std::string_view(w, sizeof w));
  }
  return HexStrToInt(Text);
}

// Text must begin with the three letters "rgb", which are skipped unchecked. Within each
// comma-separated part only digits and dots are kept, so brackets and blanks drop out: "rgb(255,
// 128, 0)" gives 255, 128 and 0, that is 0xFF8000. A missing component stays 0, and whatever
// follows the third is not read.
int32_t RGBFunctionToColor(std::string_view Text) {
  int32_t parts[3] = {0, 0, 0};
  size_t i = 3;
  for (int k = 0; k < 3; ++k) {
    std::string digits;
    while (i < Text.size() && Text[i] != ',') {
      const char c = Text[i];
      if ((c >= '0' && c <= '9') || c == '.') digits += c;
      ++i;
    }
    if (i < Text.size()) ++i;  // the comma
    // Whole numbers, the usual components, are read here exactly.
    if (digits.size() <= 15 && digits.find('.') == std::string::npos) {
      // At most 15 digits reach this loop, so the sum cannot overflow; no digits at all give 0.
      // The mask keeps a component from spilling into its neighbour.
      int64_t m = 0;
      for (const char c : digits) m = m * 10 + (c - '0');
      parts[k] = int32_t(m & 0xFF);
      continue;
    }
    // Components with a dot, or longer than 15 digits, come here and are rounded to the nearest
    // whole number, halves away from zero.
    parts[k] = int32_t(std::lround(StrToFloatDot(digits))) & 0xFF;
  }
  return (parts[0] << 16) | (parts[1] << 8) | parts[2];
}

// Returns the colour with red in the low byte and blue in the third, the reverse of the table and
// the hex readers. An "rgb" anywhere in the text wins; otherwise the first run of letters, digits
// and "#" is read as a hex colour or a name. Text without such a run gives 0.
int32_t ParseSVGColor(std::string_view Text) {
  // Read for every stroke and fill: the text is lowered only where needed,
  // and short runs on the stack.
  int32_t v = 0;
  // "#rrggbb" and "#rgb" alone, the usual forms, as the steps below read them.
  if ((Text.size() == 7 || Text.size() == 4) && Text[0] == '#') {
    auto hex = [](char c) {
      return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    // The short form appends each digit twice: "#f80" grows through 0xFF and 0xFF88 to 0xFF8800.
    // One character that is no hex digit sends the whole text to the general path below.
    bool ok = true;
    for (size_t i = 1; i < Text.size(); ++i)
      if (const int d = hex(Text[i]); d >= 0)
        v = Text.size() == 7 ? (v << 4) | d : (v << 8) | (d << 4) | d;
      else
        ok = false;
    // Exchanges the first and third bytes and leaves green in place: 0x1E90FF becomes 0xFF901E.
    if (ok) return (v & int32_t(0xFF00FF00)) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16);
    v = 0;
  }
  size_t rgb = std::string_view::npos;
  for (size_t i = 0; i + 3 <= Text.size(); ++i)
    if (lowerChar(Text[i]) == 'r' && lowerChar(Text[i + 1]) == 'g' && lowerChar(Text[i + 2]) == 'b') {
      rgb = i;
      break;
    }
  if (rgb != std::string_view::npos) {
    v = RGBFunctionToColor(Text.substr(rgb));
  } else {
    auto runChar = [](char c) {
      c = lowerChar(c);
      return c == '#' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
    };
    size_t a = 0;
    while (a < Text.size() && !runChar(Text[a])) ++a;
    size_t b = a;
    while (b < Text.size() && runChar(Text[b])) ++b;
    if (a == b) return 0;
    // Both buffers are declared outside the branches because run points into one of them until the
    // end of this block.
    char small[32];
    std::string large;
    std::string_view run;
    if (b - a <= sizeof small) {
      for (size_t i = a; i < b; ++i) small[i - a] = lowerChar(Text[i]);
      run = std::string_view(small, b - a);
    } else {
      large = SvgLower(Text.substr(a, b - a));
      run = large;
    }
    if (run[0] == '#') {
      v = HexColorToInt(run);
    } else {
      // A lowered name: SVGColorByName without its copy.
      if (run.size() >= 2 && run[0] == 'c' && run[1] == 'l') run.remove_prefix(2);
      if (!run.empty()) {
        const TNamedColor* c = colorIndex().find(run);
        v = c ? c->Value : 0;
      }
    }
  }
  // The same exchange as on the short path, so both give one result for one colour. The value of
  // "none" passes through it too and comes out unchanged only while its first and third bytes are
  // equal.
  return (v & int32_t(0xFF00FF00)) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16);
}

int GetSVGAttribCode(std::string_view Name) {
  // Looked up for every attribute of every element: only the names of the
  // same length and first letter are compared, with capitals folded on the
  // way (the low five bits of a letter are those of its capital).
  constexpr std::size_t Laengen = 24, Buchstaben = 32;
  // Buckets are numbered by length times 32 plus the low five bits of the first letter: "fill"
  // goes to 4 * 32 + 6 = 134. The stored views point into the list of attribNames, which outlives
  // them. Names of 24 characters or more are not entered, matching the test below that answers 0
  // for them.
  static const auto byKey = [] {
    std::vector<std::vector<std::pair<std::string_view, int>>> r(Laengen * Buchstaben);
    const std::vector<std::string>& names = attribNames();
    for (int i = 1; i < int(names.size()); ++i) {
      const std::string_view n = names[std::size_t(i)];
      if (!n.empty() && n.size() < Laengen)
        r[n.size() * Buchstaben + (static_cast<unsigned char>(n[0]) & (Buchstaben - 1))].emplace_back(n, i);
    }
    return r;
  }();
  if (Name.empty() || Name.size() >= Laengen) return 0;
  for (const auto& [n, code] :
       byKey[Name.size() * Buchstaben + (static_cast<unsigned char>(Name[0]) & (Buchstaben - 1))]) {
    // Only capitals of Name are folded; the table's name is compared as it stands, so an entry
    // containing a capital would never match. Equal lengths within a bucket keep Name[i] in range.
    std::size_t i = 0;
    while (i < n.size() && char(Name[i] | (Name[i] >= 'A' && Name[i] <= 'Z' ? 0x20 : 0)) == n[i]) ++i;
    if (i == n.size()) return code;
  }
  return 0;
}

// The view stays valid for the rest of the program. Code 0, codes out of range and codes without a
// name all give an empty view.
std::string_view SVGAttribName(int Code) {
  const std::vector<std::string>& names = attribNames();
  return Code >= 1 && Code < int(names.size()) ? std::string_view(names[std::size_t(Code)]) : std::string_view();
}

std::string ReplaceXMLEntities(std::string_view Text, bool Decode) {
  std::string s(Text);
  if (Decode && s.find('&') == std::string::npos) return s;
  // Encoding takes the ampersand first, so that it does not meet the
  // ampersands of the entities put in before.
  std::vector<std::pair<const char*, const char*>> order;
  // Decoding takes the table in its own order during the first round and nothing in the second.
  // Encoding takes the ampersand in the first round and the others in the second: "a<b&c" becomes
  // "a<b&amp;c", then "a&lt;b&amp;c".
  for (const bool ampersand : {true, false})
    for (const auto& e : XMLEntities)
      if (Decode ? ampersand : (e.second[0] == '&') == ampersand) order.emplace_back(e.first, e.second);
  for (const auto& [entity, character] : order) {
    const std::string_view from = Decode ? entity : character;
    const std::string_view to = Decode ? character : entity;
    // One pass an entity into a new text: replacing in place would move
    // the rest of the text at each hit.
    size_t at = s.find(from);
    if (at == std::string::npos) continue;
    std::string r;
    r.reserve(s.size());
    size_t done = 0;
    // The search runs on the old text from behind the last hit, so text just inserted is not
    // examined again in the same pass.
    for (; at != std::string::npos; at = s.find(from, done)) {
      r.append(s, done, at - done).append(to);
      done = at + from.size();
    }
    r.append(s, done, std::string::npos);
    s = std::move(r);
  }
  return s;
}

// Uses Separator if the text contains it; otherwise white space, or a comma when one occurs and
// another separator was asked for. Splitting at white space drops empty pieces, while any other
// separator keeps them and leaves blanks on: "a,,b" gives three pieces, "1, 2" gives "1" and " 2".
// Empty text gives an empty list.
std::vector<std::string> SplitSVGList(std::string_view Text, char Separator) {
  char sep;
  if (Text.find(Separator) != std::string_view::npos)
    sep = Separator;
  else if (Separator == ',' || Text.find(',') == std::string_view::npos)
    sep = ' ';
  else
    sep = ',';
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= Text.size(); ++i) {
    const bool end = i == Text.size();
    // The end of the text acts as one more separator, which closes the last piece.
    const char c = end ? sep : Text[i];
    const bool splits = sep == ' ' ? isSpace(c) : c == sep;
    if (!end && !splits) continue;
    std::string piece(Text.substr(start, i - start));
    if (sep == ' ') {
      piece = SvgTrim(piece);
      if (!piece.empty()) out.push_back(std::move(piece));
    } else {
      out.push_back(std::move(piece));
    }
    start = i + 1;
  }
  return out;
}

// Names keep their order and spelling; only the test for a generic family ignores case. Entities
// are decoded first, so that quotes written as &quot; also shield commas: 'Foo, Bar', serif gives
// "Foo, Bar" and the generic "serif".
std::vector<TsvgFamilyName> SVGFontFamilies(std::string_view Value) {
  static constexpr std::string_view generic[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy"};
  const std::string text = ReplaceXMLEntities(Value, true);
  const auto quoted = [](char c) { return c == '"' || c == '\''; };
  std::vector<TsvgFamilyName> out;
  char quote = 0;
  size_t start = 0;
  for (size_t end = 0; end <= text.size(); ++end) {
    const char c = end < text.size() ? text[end] : ',';
    if (quote) {
      if (c == quote) quote = 0;
      // At the end of the text an open quote no longer holds the name back, so a name whose
      // closing quote is missing is still taken.
      if (end < text.size()) continue;
    } else if (quoted(c)) {
      quote = c;
      continue;
    } else if (c != ',') {
      continue;
    }
    // The quotes around the name go from both ends at once, the blanks
    // inside them too; each step only moves the ends of the view, so that a
    // run of quotes costs no more than as many letters.
    std::string_view v = SvgTrimmed(std::string_view(text).substr(start, end - start));
    // Moved on before the name is examined, because an empty name leaves the loop body early.
    start = end + 1;
    while (!v.empty() && (quoted(v.front()) || quoted(v.back()))) {
      if (quoted(v.front())) v.remove_prefix(1);
      // Removing the front quote may have emptied the view, for instance when it was a lone quote.
      if (!v.empty() && quoted(v.back())) v.remove_suffix(1);
      v = SvgTrimmed(v);
    }
    if (v.empty()) continue;
    std::string f(v);
    // No font is called by a generic family's word: quoted, it is the
    // generic family as well.
    const std::string low = SvgLower(f);
    const bool isGeneric = std::find(std::begin(generic), std::end(generic), std::string_view(low)) != std::end(generic);
    out.push_back({std::move(f), isGeneric});
  }
  return out;
}

double SVGNumber(std::string_view Value) {
  size_t a = 0, b = Value.size();
  while (a < b && (unsigned char)Value[a] <= ' ') ++a;
  while (b > a && (unsigned char)Value[b - 1] <= ' ') --b;
  const std::string_view t = Value.substr(a, b - a);
  // A whole number (the usual width or size) is exact as read here.
  const size_t first = t.size() > 1 && t[0] == '-' ? 1 : 0;
  // Up to 15 digits are exact in a double and cannot overflow the integer. Text with a sign other
  // than a leading minus, a dot, an exponent or a unit, and a minus alone, goes on to
  // StrToFloatDot.
  if (t.size() > first && t.size() - first <= 15) {
    int64_t m = 0;
    size_t i = first;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') m = m * 10 + (t[i++] - '0');
    if (i == t.size()) return first ? -double(m) : double(m);
  }
  return StrToFloatDot(t);
}

int SVGUnitOf(std::string_view Value) { return GetUnitCode(Value); }

// Factor from a unit code to user units. The absolute ones follow from 96 units to the inch: 96 /
// 25.4 for a millimetre, 96 / 72 = 4/3 for a point, 96 / 6 = 16 for a pica. Codes without a case
// count as plain user units.
double SVGUnitFactor(int Unit, int Axis, const TsvgLengthContext& Context) {
  switch (Unit) {
    case 1: {
      if (Axis == 0) return Context.ViewportWidth * 0.01;
      if (Axis == 1) return Context.ViewportHeight * 0.01;
      // Any axis other than 0 and 1 measures against the diagonal divided by the root of two. A
      // viewport of 300 by 400 has the diagonal 500, so one per cent is 3.54. A viewport of
      // practically no size gives 0.
      const double s = Context.ViewportWidth * Context.ViewportWidth + Context.ViewportHeight * Context.ViewportHeight;
      return s <= 1e-9 ? 0 : std::sqrt(s) * 0.01 / std::sqrt(2.0);
    }
    case 3: return 96 / 25.4;
    case 4: return 960 / 25.4;
    case 5: return 96000 / 25.4;
    case 6: return 96;
    case 7: return 4.0 / 3.0;
    case 8: return 16;
    case 9: return Context.FontSize;
    default: return 1;
  }
}

double ConvertLength(std::string_view Value, int Axis, const TsvgLengthContext& Context) {
  const double v = SVGNumber(Value);
  // Zero is zero in every unit, so the unit need not be looked up.
  if (v == 0) return 0;
  return v * SVGUnitFactor(SVGUnitOf(Value), Axis, Context);
}

// Compares exactly, without tolerance: a matrix that differs from the identity only by rounding
// counts as different.
bool IsIdentityMatrix(const TFMatrix& M) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (M.M[r][c] != IdentityMatrix.M[r][c]) return false;
  return true;
}

// Points are row vectors, so the product applies A first and then B. The fourth column is not
// stored and is taken as 0, 0, 0, 1, which is why only row 3 adds B's translation. A move by 1
// followed by a scaling by 2 ends with the translation 2.
TFMatrix SvgMultiply(const TFMatrix& A, const TFMatrix& B) {
  // Every shape's matrix is a product: written out, each sum in the order
  // of the row times the column, the translation row's starting from B's.
  TFMatrix R{};
  for (int r = 0; r < 4; ++r) {
    const double a0 = A.M[r][0], a1 = A.M[r][1], a2 = A.M[r][2];
    const double* s = r == 3 ? B.M[3] : nullptr;
    R.M[r][0] = (s ? s[0] : 0.0) + a0 * B.M[0][0] + a1 * B.M[1][0] + a2 * B.M[2][0];
    R.M[r][1] = (s ? s[1] : 0.0) + a0 * B.M[0][1] + a1 * B.M[1][1] + a2 * B.M[2][1];
    R.M[r][2] = (s ? s[2] : 0.0) + a0 * B.M[0][2] + a1 * B.M[1][2] + a2 * B.M[2][2];
  }
  return R;
}

TFPoint SvgTransform(const TFPoint& P, const TFMatrix& M) {
  return {P.X * M.M[0][0] + P.Y * M.M[1][0] + P.Z * M.M[2][0] + M.M[3][0],
          P.X * M.M[0][1] + P.Y * M.M[1][1] + P.Z * M.M[2][1] + M.M[3][1],
          P.X * M.M[0][2] + P.Y * M.M[1][2] + P.Z * M.M[2][2] + M.M[3][2]};
}

// Reads the items from left to right, yet the last one acts on a point first: with
// "translate(10,0) scale(2)" the point (1,0) goes to (2,0) and then to (12,0). Items with an
// unknown name or a wrong number of values are passed over, and empty text gives the identity.
TFMatrix ParseTransformList(std::string_view Text) {
  TFMatrix running = IdentityMatrix;
  size_t start = 0;
  while (start < Text.size()) {
    // An item reaches up to its closing bracket; if that is missing, it takes the rest of the text
    // and is still read.
    size_t close = Text.find(')', start);
    const std::string_view piece = Text.substr(start, close == std::string_view::npos ? std::string_view::npos
                                                                                      : close + 1 - start);
    start = close == std::string_view::npos ? Text.size() : close + 1;
    const size_t open = piece.find('(');
    if (open == std::string_view::npos) continue;
    // Lowered, so that "skewX" meets the small-letter names below.
    std::string name = SvgLower(SvgTrim(piece.substr(0, open)));
    // A comma between two items belongs to neither.
    while (!name.empty() && (name[0] == ',' || isSpace(name[0]))) name.erase(0, 1);
    const size_t end = piece.find(')', open);
    const std::string args = SvgTrim(piece.substr(open + 1, end == std::string_view::npos ? std::string_view::npos
                                                                                          : end - open - 1));
    std::vector<std::string> list = SplitSVGList(args, ',');
    std::vector<double> v;
    for (const std::string& a : list) {
      const std::string t = SvgTrim(a);
      if (!t.empty()) v.push_back(StrToFloatDot(t));
    }
    TFMatrix m = IdentityMatrix;
    bool ok = true;
    if (name == "matrix") {
      ok = v.size() == 6;
      if (ok) {
        // Values a to f fill the rows in pairs, giving x' = a*x + c*y + e and y' = b*x + d*y + f.
        setRow(m, 0, v[0], v[1], 0);
        setRow(m, 1, v[2], v[3], 0);
        setRow(m, 3, v[4], v[5], 0);
      }
    } else if (name == "rotate") {
      ok = v.size() == 1 || v.size() == 3;
      if (ok) {
        const double a = v[0] * Pi / 180, c = std::cos(a), s = std::sin(a);
        TFMatrix r = IdentityMatrix;
        setRow(r, 0, c, s, 0);
        setRow(r, 1, -s, c, 0);
        if (v.size() == 3) {
          // With a centre, the centre is moved to the origin, the turn made there and the move
          // undone: "rotate(90,10,0)" takes (11,0) to (1,0), (0,1) and finally (10,1).
          TFMatrix t1 = IdentityMatrix, t2 = IdentityMatrix;
          setRow(t1, 3, -v[1], -v[2], 0);
          setRow(t2, 3, v[1], v[2], 0);
          m = SvgMultiply(SvgMultiply(t1, r), t2);
        } else {
          m = r;
        }
      }
    } else if (name == "scale") {
      ok = v.size() == 1 || v.size() == 2;
      if (ok) {
        // A single value scales all three axes, z included; with two values z keeps its size.
        const double sx = v[0], sy = v.size() == 2 ? v[1] : v[0];
        setRow(m, 0, sx, 0, 0);
        setRow(m, 1, 0, sy, 0);
        setRow(m, 2, 0, 0, v.size() == 2 ? 1 : v[0]);
      }
    } else if (name == "skewx" || name == "skewy") {
      ok = v.size() == 1;
      if (ok) {
        const double t = std::tan(v[0] * Pi / 180);
        // A tangent that is not finite leaves the item as the identity, so that it cannot spoil
        // the whole product.
        if (std::isfinite(t)) {
          if (name == "skewx")
            m.M[1][0] = t;
          else
            m.M[0][1] = t;
        }
      }
    } else if (name == "translate") {
      ok = v.size() == 1 || v.size() == 2;
      if (ok) setRow(m, 3, v[0], v.size() == 2 ? v[1] : 0, 0);
    } else {
      ok = false;
    }
    // The new item goes on the left, before everything collected so far; exchanging the operands
    // would reverse the order in which the list acts.
    if (ok) running = SvgMultiply(m, running);
  }
  return running;
}

// Takes what stands between the brackets after "url", without blanks around it and without one
// leading "#": "url( #g1 )" gives "g1". Without "url" in small letters or either bracket the
// result is empty.
std::string SVGUrlId(std::string_view Value) {
  const size_t u = Value.find("url");
  if (u == std::string_view::npos) return {};
  const size_t open = Value.find('(', u);
  if (open == std::string_view::npos) return {};
  const size_t close = Value.find(')', open);
  if (close == std::string_view::npos) return {};
  std::string id = SvgTrim(Value.substr(open + 1, close - open - 1));
  if (!id.empty() && id[0] == '#') id.erase(0, 1);
  return id;
}

}  // namespace kv::cad
