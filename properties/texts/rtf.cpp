/*
 * Turns RTF bytes into a Textdokument and a Textdokument back into RTF. Reading is one forward
 * pass over the bytes: braces push and pop a stack of formats, control words change the top of it,
 * and characters collect into runs of equal format, then paragraphs, then the document. Writing
 * filters and merges the runs first, builds the body while it gathers fonts and colours, and sets
 * the two tables in front at the end, since their entries are known only then. The writer's
 * filters follow what the reader drops, so text and font names survive a round trip unchanged.
 */
#include "properties/texts/rtf.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/fontprovider.h"
#include "properties/texts/textzeilen.h"

namespace kv::properties {

namespace {

// ---------------------------------------------------------------- reading

// Character and paragraph format of one group level.
struct Zustand {
  bool fett = false, kursiv = false, unterstrichen = false, durchgestrichen = false;
  int32_t hoch = 0;  // > 0 raised, < 0 lowered
  // -1 stands for no \f so far; schriftname() then looks up the \deff font.
  int32_t schrift = -1;
  // In half points, as \fs counts, so 24 is 12 point; \plain comes back to this value.
  int32_t groesse = 24;
  int32_t farbe = 0;        // index into the colour table; 0 = automatic
  int32_t hintergrund = 0;  // index; 0 = none
  // 0 left, 1 centred, 2 right; justified text is read as left.
  int32_t ausrichtung = 0;
  int32_t uc = 1;  // characters that follow \uN as fallback
  bool verborgen = false;  // hidden text (\v)
  // What the group holds: text, a table, or something to skip.
  enum class Ziel : uint8_t { text, schrifttabelle, farbtabelle, ueberspringen } ziel = Ziel::text;
};

struct Farbe {
  int32_t r = 0, g = 0, b = 0;
  // Stays true for an entry without \red, \green or \blue; farbwert() then returns the caller's
  // default instead of black.
  bool automatisch = true;
};

struct Schrifteintrag {
  std::string name;  // as bytes of the table's code page, converted at the end
  platform::CodePage cp = platform::CodePage::Windows1252;
};

// Plain ASCII ranges: the result depends on no locale, and negative char values need no cast.
bool istbuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool istziffer(char c) { return c >= '0' && c <= '9'; }

// -1 marks a character that is no hex digit; symbol() recognises a cut-off \'hh by it.
int hexwert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose content is not text of the document.
bool ueberspringziel(const std::string& w) {
  // Compared exactly, upper and lower case included. Such a word needs no \* before it:
  // steuerwort() marks the group it stands in as skipped, and that lasts until the group's closing
  // brace.
  static const char* const ziele[] = {
      "info",     "stylesheet", "pict",     "object",   "header",  "footer",  "headerl", "headerr",
      "headerf",  "footerl",    "footerr",  "footerf",  "footnote", "fldinst", "xe",
      "tc",       "listtable",  "listoverridetable", "rsidtbl", "generator", "themedata", "colorschememapping",
      "latentstyles", "datastore", "filetbl", "revtbl",  "bkmkstart", "bkmkend", "nonshppict", "shp",
      "annotation", "atnid",    "atnauthor", "template", "author",  "operator", "title",   "subject",
      "doccomm",  "keywords",   "comment",  "company",  "pgdsctbl", "mmathPr", "xmlnstbl", "wgrffmtfilter",
      "pntext",   "pntxta",     "pntxtb",   "listtext", "userprops", "fchars", "lchars"};
  return std::any_of(std::begin(ziele), std::end(ziele), [&](const char* z) { return w == z; });
}

// The character a symbol control word stands for, 0 for no such word.
char32_t symbolzeichen(const std::string& w) {
  static const std::pair<const char*, char32_t> symbole[] = {
      {"tab", U'\t'},       {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},
      {"lquote", 0x2018},    {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}};
  for (const auto& [wort, cp] : symbole)
    if (w == wort) return cp;
  return 0;
}

// The halves of a surrogate pair of \uN joined into one character, handed
// to `anfuegen`; `ausstehend` holds a high half waiting for its low one. A
// high half that no low one follows and a lone low half become U+FFFD.
template <class Anfuegen>
void surrogatpaarfuegen(char32_t& ausstehend, char32_t cp, Anfuegen anfuegen) {
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    // Two high halves in a row: the first is given up and the new one waits in its place.
    if (ausstehend) anfuegen(0xFFFD);
    ausstehend = cp;
    return;
  }
  if (cp >= 0xDC00 && cp <= 0xDFFF) {
    if (!ausstehend) {
      anfuegen(0xFFFD);
      return;
    }
    // Each half carries 10 bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    cp = 0x10000 + ((ausstehend - 0xD800) << 10) + (cp - 0xDC00);
    ausstehend = 0;
  } else if (ausstehend) {
    // An ordinary character ends the wait; the replacement goes out first, so the order of the
    // text is kept.
    anfuegen(0xFFFD);
    ausstehend = 0;
  }
  anfuegen(cp);
}

// Parser for a single pass, since lesen() moves the document out. It holds a view, so the bytes
// must outlive it. Besides the format stack it keeps state that belongs to the pass and not to a
// group: the fallback characters still due, waiting surrogate halves, and the font and colour
// entries under construction. Closing a group does not restore these.
class Leser {
 public:
  explicit Leser(std::string_view rtf) : s_(rtf) {}

  Textdokument lesen() {
    // The base level is not popped by surplus closing braces, so z() is valid for text outside a
    // group too.
    stapel_.push_back(Zustand{});
    while (p_ < s_.size()) {
      const char c = s_[p_];
      if (c == '{') {
        ++p_;
        gruppeoeffnen();
      } else if (c == '}') {
        ++p_;
        gruppeschliessen();
      } else if (c == '\\') {
        ++p_;
        steuerung();
      } else if (c == '\r' || c == '\n') {
        // A raw line end only lays out the source: it is no text and uses up no fallback
        // character.
        ++p_;
      } else {
        ++p_;
        zeichen(static_cast<unsigned char>(c));
      }
    }
    // Text after the last \par still becomes a paragraph, while a final \par adds no empty one
    // behind it.
    absatzende(false);
    dok_.zusammenfassen();
    return std::move(dok_);
  }

 private:
  // Deeper groups than this share the state of the deepest kept one; their
  // braces are still counted, so the nesting stays right.
  static constexpr size_t Hoechsttiefe = 200;

  Zustand& z() { return stapel_.back(); }

  void gruppeoeffnen() {
    if (stapel_.size() >= Hoechsttiefe) {
      ++tiefer_;
      return;
    }
    stapel_.push_back(stapel_.back());
    // A \* waits for a control word of its own group and must not reach into the new one.
    sternchen_ = false;
  }

  void gruppeschliessen() {
    // Uncounted levels sit on top, so they close first. Of 250 nested groups 199 are pushed and 51
    // counted; the first 51 closing braces just lower the count.
    if (tiefer_ > 0) {
      --tiefer_;
      return;
    }
    if (stapel_.size() <= 1) return;  // a brace too many: ignored
    // Saves an entry that lacks its ';'. After a ';' schriftnummer_ is already -1 and the call
    // changes nothing.
    if (z().ziel == Zustand::Ziel::schrifttabelle) schrifteintragabschliessen();
    stapel_.pop_back();
  }

  // The fallback characters after \uN still to skip.
  void zeichen(unsigned char c) {
    if (ueberspringen_ > 0) {
      --ueberspringen_;
      return;
    }
    switch (z().ziel) {
      case Zustand::Ziel::ueberspringen: return;
      // The entry's own code page applies once \fcharset or \cpg has given one, otherwise the
      // document's.
      case Zustand::Ziel::schrifttabelle:
        if (c == ';')
          schrifteintragabschliessen();
        else if (c >= 0x20)
          schriftzeichen(platform::codePoint(c, schrifthatcp_ ? schriftcp_ : ansicp_));
        return;
      case Zustand::Ziel::farbtabelle:
        // The ';' closes an entry even when no component was set. The ';' right at the start of a
        // table thus becomes index 0, the automatic colour.
        if (c == ';') {
          farben_.push_back(farbe_);
          farbe_ = Farbe{};
        }
        return;
      case Zustand::Ziel::text: break;
    }
    // A byte of text shows that no low half follows, so the replacement must go out before this
    // character.
    surrogatverwerfen();
    if (c < 0x20) return;
    textanfuegen(platform::codePoint(c, codepage()));
  }

  platform::CodePage codepage() const {
    // The font decides how a byte is read: E0 is a Cyrillic letter under 1251 and à under 1252. A
    // font that is unlisted or has no known charset falls back to the document's code page.
    const auto it = schriften_.find(stapel_.back().schrift);
    if (it != schriften_.end() && it->second.hatcp) return it->second.cp;
    return ansicp_;
  }

  void textanfuegen(char32_t cp) {
    // The one gate for text: characters of tables, skipped groups and \v text end here, so callers
    // need no check of their own.
    if (z().ziel != Zustand::Ziel::text || z().verborgen) return;
    if ((cp < 0x20 && cp != '\t') || cp == 0x7F) return;
    std::string utf8;
    platform::appendUtf8(utf8, cp);
    const Zustand& st = z();
    Textlauf l;
    l.code = static_cast<uint8_t>((st.fett ? Attributfett : 0) | (st.kursiv ? Attributkursiv : 0) |
                                  (st.unterstrichen ? Attributunterstrichen : 0) |
                                  (st.durchgestrichen ? Attributdurchgestrichen : 0) |
                                  (st.hintergrund > 0 ? Attributhintergrund : 0) |
                                  (st.hoch > 0 ? Attributhochgestellt : st.hoch < 0 ? Attributtiefgestellt : 0));
    l.farbe = farbwert(st.farbe);
    // The background bit is already set from the index alone, so a missing or automatic entry
    // needs a real colour, and white is taken.
    if (st.hintergrund > 0) l.hintergrundfarbe = farbwert(st.hintergrund, 0xFFFFFF);
    l.schrift = schriftname(st.schrift);
    l.halbpunkte = st.groesse;
    aktuell_.ausrichtung = static_cast<uint8_t>(st.ausrichtung);
    // Characters arrive singly; extending the last run of the same format keeps one run per change
    // of format.
    if (!aktuell_.laeufe.empty() && aktuell_.laeufe.back().gleichesformat(l)) {
      aktuell_.laeufe.back().text += utf8;
    } else {
      l.text = std::move(utf8);
      aktuell_.laeufe.push_back(std::move(l));
    }
    offen_ = true;
  }

  // Packs red in the low byte, then green, then blue: 255, 128, 0 gives 255 + 128 * 256 = 33023.
  // Index 0, an index past the table and an automatic entry give `ohne`.
  int32_t farbwert(int32_t index, int32_t ohne = Automatischefarbe) const {
    if (index <= 0 || static_cast<size_t>(index) >= farben_.size()) return ohne;
    const Farbe& f = farben_[static_cast<size_t>(index)];
    if (f.automatisch) return ohne;
    return f.r | (f.g << 8) | (f.b << 16);
  }

  std::string schriftname(int32_t nummer) const {
    const auto it = schriften_.find(nummer);
    if (it == schriften_.end()) {
      // The default font stands in only where no \f was given; an explicit but unlisted number
      // gives an empty name.
      if (nummer == -1 && schriften_.count(standardschrift_)) return schriften_.at(standardschrift_).name;
      return {};
    }
    return it->second.name;
  }

  // One character of a font's name: DEL is dropped as in text, so is a ';'
  // of \uN (a name holds none: the plain one ends it), and the two halves of
  // a surrogate pair of \uN are joined.
  void schriftzeichen(char32_t cp) {
    // Characters before an entry's \f or after its ';' belong to no name.
    if (schriftnummer_ < 0) return;
    surrogatpaarfuegen(schriftsurrogat_, cp, [this](char32_t z) {
      // The limit is in bytes and tested before appending, so a last character of four bytes can
      // bring a name to 259. schriftnamewielesbar() stops by the same test; the two must stay in
      // step, or long names change on rereading.
      if (z != 0x7F && z != ';' && schriftname_.size() < 256) platform::appendUtf8(schriftname_, z);
    });
  }

  // A high surrogate in a font's name that no low one followed.
  void schriftsurrogatverwerfen() {
    if (!schriftsurrogat_) return;
    schriftsurrogat_ = 0;
    if (schriftnummer_ >= 0 && schriftname_.size() < 256) platform::appendUtf8(schriftname_, 0xFFFD);
  }

  void schrifteintragabschliessen() {
    // Comes before the name is copied, so that a dangling high half still counts as part of this
    // name.
    schriftsurrogatverwerfen();
    if (schriftnummer_ < 0) return;
    // names end at ';'; blanks around them are no part of the name
    std::string name = schriftname_;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    size_t a = 0;
    while (a < name.size() && name[a] == ' ') ++a;
    Eintrag e;
    e.cp = schriftcp_;
    e.hatcp = schrifthatcp_;
    e.name = name.substr(a);
    // The first definition of a number wins. The cap keeps a table of arbitrary length from
    // growing the map without limit.
    if (!schriften_.count(schriftnummer_) && schriften_.size() < 4096) schriften_[schriftnummer_] = std::move(e);
    // Closes the entry, so that the brace after the ';' stores nothing; the charset flag is reset
    // below, or the next font would inherit it.
    schriftnummer_ = -1;
    schriftname_.clear();
    schrifthatcp_ = false;
  }

  void absatzende(bool erzwungen) {
    // A forced end keeps an empty paragraph too, which is how two \par in a row make a blank line.
    if (erzwungen || offen_) {
      // The alignment in force at the end counts, so a \qc that comes after the text still centres
      // the paragraph.
      aktuell_.ausrichtung = static_cast<uint8_t>(z().ausrichtung);
      dok_.absaetze.push_back(std::move(aktuell_));
    }
    // A moved-from paragraph has unspecified content, so a fresh one replaces it.
    aktuell_ = Textabsatz{};
    offen_ = false;
  }

  // A number after a control word: optional minus, up to 10 digits kept,
  // further digits read and dropped; clamped to the range of int32.
  bool zahl(int32_t& wert) {
    size_t q = p_;
    bool negativ = false;
    if (q < s_.size() && s_[q] == '-') {
      negativ = true;
      ++q;
    }
    // p_ has not moved yet, so a minus without digits stays in the input: the one in \b- is read
    // as text.
    if (q >= s_.size() || !istziffer(s_[q])) return false;
    int64_t v = 0;
    while (q < s_.size() && istziffer(s_[q])) {
      // The test keeps v below 10^11, far from an int64 overflow; 99999999999 then clamps to
      // 2147483647.
      if (v < 10000000000LL) v = v * 10 + (s_[q] - '0');
      ++q;
    }
    if (negativ) v = -v;
    wert = static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    p_ = q;
    return true;
  }

  void steuerung() {
    if (p_ >= s_.size()) return;  // a lone backslash at the end
    const char c = s_[p_];
    if (!istbuchstabe(c)) {
      ++p_;
      symbol(c);
      return;
    }
    std::string wort;
    while (p_ < s_.size() && istbuchstabe(s_[p_])) {
      // Further letters are read but not stored. An overlong word therefore matches nothing, and
      // its tail does not turn up as text.
      if (wort.size() < 32) wort += s_[p_];
      ++p_;
    }
    int32_t wert = 0;
    const bool hatwert = zahl(wert);
    // One blank belongs to the control word as its end; a second one is text.
    if (p_ < s_.size() && s_[p_] == ' ') ++p_;
    steuerwort(wort, hatwert, wert);
  }

  void symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}': zeichen(static_cast<unsigned char>(c)); break;
      case '\'': {
        const int h = p_ < s_.size() ? hexwert(s_[p_]) : -1;
        const int l = p_ + 1 < s_.size() ? hexwert(s_[p_ + 1]) : -1;
        // \'4x uses up the 4 and leaves the x as text; without a first hex digit nothing more is
        // consumed.
        if (h < 0 || l < 0) {
          // a cut-off escape: skip what there is of it
          if (h >= 0) ++p_;
          return;
        }
        // \'e4 gives 14 * 16 + 4 = 228 and then takes the same way as a plain byte, code page and
        // destination included.
        p_ += 2;
        zeichen(static_cast<unsigned char>(h * 16 + l));
        break;
      }
      case '~': sonderzeichen(0xA0); break;
      // RTF's nonbreaking hyphen becomes a plain one, so the difference is gone when the document
      // is written.
      case '_': sonderzeichen('-'); break;
      // Returns past the reset at the end, which would clear the flag before the next control word
      // sees it.
      case '*': sternchen_ = true; return;
      case '\r':
      case '\n': absatzumbruch(); break;  // "\" before a line end is \par
      default: break;                     // \- and the rest
    }
    sternchen_ = false;
  }

  // A high surrogate that no low one followed.
  void surrogatverwerfen() {
    if (!ausstehendesurrogat_) return;
    ausstehendesurrogat_ = 0;
    textanfuegen(0xFFFD);
  }

  // Counterpart of zeichen() for characters already known in Unicode: the same fallback counting,
  // but no code page.
  void sonderzeichen(char32_t cp) {
    if (ueberspringen_ > 0) {
      --ueberspringen_;
      return;
    }
    surrogatverwerfen();
    textanfuegen(cp);
  }

  void absatzumbruch() {
    // A paragraph word inside a table or a skipped group must not break the paragraph being built.
    if (z().ziel != Zustand::Ziel::text) return;
    surrogatverwerfen();
    absatzende(true);
  }

  // The order of the tests carries meaning. Fallback counting precedes the skipping, and the table
  // branches precede the text formats, so that \f names an entry inside the font table and selects
  // a font in text. A word that matches nothing has no effect.
  void steuerwort(const std::string& w, bool hatwert, int32_t wert) {
    // Has to come first, since the raw bytes may hold braces and backslashes. The jump is capped
    // at the rest of the input, so \bin2147483647 in a short text stops at its end.
    if (w == "bin") {
      // binary data, in any destination: skipped unread, whatever bytes it holds
      if (hatwert && wert > 0) p_ += std::min<size_t>(static_cast<size_t>(wert), s_.size() - p_);
      return;
    }
    const bool sternziel = sternchen_;
    sternchen_ = false;
    Zustand& st = z();
    // \b and \b1 switch bold on, \b0 switches it off; the other toggles work alike.
    const bool an = !hatwert || wert != 0;
    if (ueberspringen_ > 0 && w != "u") {
      // a control word counts as one fallback character
      --ueberspringen_;
      return;
    }
    if (st.ziel == Zustand::Ziel::ueberspringen) return;
    // After \* even a known word starts a skipped group: {\*\f5 abc} selects no font and gives no
    // text. Groups nested in it inherit the skipping.
    if (sternziel || ueberspringziel(w)) {
      st.ziel = Zustand::Ziel::ueberspringen;
      return;
    }
    if (w == "rtf") {
      rtf_ = true;
    } else if (w == "ansicpg") {
      platform::CodePage cp;
      // An unknown number leaves the code page in force as it was.
      if (platform::codePageFromNumber(wert, cp)) ansicp_ = cp;
    } else if (w == "deff") {
      standardschrift_ = wert;
    } else if (w == "fonttbl") {
      // Kept in the group's state, so the inner group of each font inherits it and the table's
      // closing brace ends it.
      st.ziel = Zustand::Ziel::schrifttabelle;
    } else if (w == "colortbl") {
      st.ziel = Zustand::Ziel::farbtabelle;
      // A later colour table replaces the earlier one, and its indexes start at 0 again.
      farben_.clear();
      farbe_ = Farbe{};
    } else if (st.ziel == Zustand::Ziel::schrifttabelle) {
      if (w == "f") {
        // Stores a preceding entry that had no ';' before its number is overwritten.
        schrifteintragabschliessen();
        schriftnummer_ = wert;
        schriftname_.clear();
      } else if (w == "fcharset") {
        // An unknown charset clears the flag, and the name's bytes are then read in the document's
        // code page.
        schrifthatcp_ = zeichensatzcp(wert, schriftcp_);
      } else if (w == "cpg") {
        schrifthatcp_ = platform::codePageFromNumber(wert, schriftcp_);
      } else if (w == "u") {
        char32_t cp = static_cast<char32_t>(static_cast<uint16_t>(static_cast<int16_t>(wert)));
        // Stricter than unicode(): here every control character becomes U+FFFD, not just 0.
        if (wert > 0xFFFF || wert < -32768 || cp < 0x20) cp = 0xFFFD;
        schriftzeichen(cp);
        ueberspringen_ = st.uc;
      }
    } else if (st.ziel == Zustand::Ziel::farbtabelle) {
      const int32_t v = std::clamp<int32_t>(wert, 0, 255);
      // One component makes the entry a real colour; the others stay 0, so \red255 alone is pure
      // red.
      if (w == "red") farbe_.r = v, farbe_.automatisch = false;
      else if (w == "green") farbe_.g = v, farbe_.automatisch = false;
      else if (w == "blue") farbe_.b = v, farbe_.automatisch = false;
    } else if (w == "v") {
      st.verborgen = an;
    } else if (w == "cell") {
      // A table row becomes one paragraph: blanks separate the cells, and \row ends it.
      sonderzeichen(' ');
    } else if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") {
      absatzumbruch();
    } else if (w == "pard") {
      st.ausrichtung = 0;
    } else if (w == "ql" || w == "qj" || w == "qd") {
      st.ausrichtung = 0;
    } else if (w == "qc") {
      st.ausrichtung = 1;
    } else if (w == "qr") {
      st.ausrichtung = 2;
    } else if (w == "plain") {
      const Zustand alt = st;
      st = Zustand{};
      st.ziel = alt.ziel;
      st.ausrichtung = alt.ausrichtung;
      st.uc = alt.uc;
    } else if (w == "b") {
      st.fett = an;
    } else if (w == "i") {
      st.kursiv = an;
    } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulth" || w == "ulw" ||
               w == "ulwave") {
      st.unterstrichen = an;
    } else if (w == "ulnone") {
      st.unterstrichen = false;
    } else if (w == "strike" || w == "striked") {
      st.durchgestrichen = an;
    } else if (w == "f") {
      st.schrift = wert;
    } else if (w == "fs") {
      // A missing, zero or negative size leaves the current one. The upper bound equals the
      // writer's, so a size that was read is written unchanged.
      if (hatwert && wert > 0) st.groesse = std::min<int32_t>(wert, 3200);
    } else if (w == "cf") {
      st.farbe = std::max<int32_t>(wert, 0);
    } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
      st.hintergrund = std::max<int32_t>(wert, 0);
    } else if (w == "up") {
      st.hoch = hatwert ? (wert != 0 ? 1 : 0) : 1;
    } else if (w == "dn") {
      st.hoch = hatwert ? (wert != 0 ? -1 : 0) : -1;
    } else if (w == "super") {
      st.hoch = 1;
    } else if (w == "sub") {
      st.hoch = -1;
    } else if (w == "nosupersub") {
      st.hoch = 0;
    } else if (w == "uc") {
      st.uc = std::clamp<int32_t>(wert, 0, 16);
    } else if (w == "u") {
      unicode(wert);
    } else if (const char32_t cp = symbolzeichen(w)) {
      sonderzeichen(cp);
    }
  }

  void unicode(int32_t wert) {
    char32_t cp = static_cast<char32_t>(static_cast<uint16_t>(static_cast<int16_t>(wert)));
    if (wert > 0xFFFF || wert < -32768 || cp == 0) cp = 0xFFFD;
    const int32_t uc = z().uc;
    surrogatpaarfuegen(ausstehendesurrogat_, cp, [this](char32_t c) { textanfuegen(c); });
    ueberspringen_ = uc;
  }

  // Maps Windows charset numbers to code pages. For an unlisted charset cp stays untouched.
  static bool zeichensatzcp(int32_t zeichensatz, platform::CodePage& cp) {
    int nummer = 0;
    switch (zeichensatz) {
      case 0: nummer = 1252; break;
      case 238: nummer = 1250; break;
      case 204: nummer = 1251; break;
      case 161: nummer = 1253; break;
      case 162: nummer = 1254; break;
      case 177: nummer = 1255; break;
      case 178: nummer = 1256; break;
      case 186: nummer = 1257; break;
      case 163: nummer = 1258; break;
      default: return false;
    }
    return platform::codePageFromNumber(nummer, cp);
  }

  // hatcp separates a code page the table gave from the default value, so a font without one
  // follows \ansicpg.
  struct Eintrag {
    std::string name;
    platform::CodePage cp = platform::CodePage::Windows1252;
    bool hatcp = false;
  };

  std::string_view s_;
  size_t p_ = 0;
  std::vector<Zustand> stapel_;
  size_t tiefer_ = 0;
  bool sternchen_ = false;
  int32_t ueberspringen_ = 0;
  // 0 means that none is waiting, which is unambiguous as a high half is at least D800.
  char32_t ausstehendesurrogat_ = 0;
  platform::CodePage ansicp_ = platform::CodePage::Windows1252;
  int32_t standardschrift_ = 0;
  std::map<int32_t, Eintrag> schriften_;
  int32_t schriftnummer_ = -1;
  std::string schriftname_;
  char32_t schriftsurrogat_ = 0;
  platform::CodePage schriftcp_ = platform::CodePage::Windows1252;
  bool schrifthatcp_ = false;
  std::vector<Farbe> farben_;
  Farbe farbe_;
  Textdokument dok_;
  Textabsatz aktuell_;
  // Set by the first character the current paragraph takes; lets the end of the input tell text
  // from an empty rest.
  bool offen_ = false;

 public:
  bool rtf_ = false;
};

// ---------------------------------------------------------------- writing

// Text as RTF: ASCII as it is (with \\ \{ \} escaped), what Windows-1252
// holds as \'hh, the rest as \uN?.
void textschreiben(std::string& aus, const std::string& utf8) {
  static const char hex[] = "0123456789abcdef";
  for (char32_t c : platform::utf8ToCodePoints(utf8)) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c == '\\' || c == '{' || c == '}') {
      aus += '\\';
      aus += static_cast<char>(c);
    } else if (c == '\t') {
      // The blank ends the control word and is not read back as text.
      aus += "\\tab ";
    } else if (c < 0x20 || c == 0x7F) {
      continue;
    } else if (c < 0x80) {
      aus += static_cast<char>(c);
    } else {
      unsigned char b = 0;
      if (c <= 0xFFFF && platform::byteOf(c, b) && b >= 0x80 && platform::codePoint(b) == c) {
        aus += "\\'";
        aus += hex[b >> 4];
        aus += hex[b & 15];
      } else if (c > 0xFFFF) {
        const char32_t v = c - 0x10000;
        aus += "\\u" + std::to_string(static_cast<int16_t>(0xD800 + (v >> 10))) + '?';
        aus += "\\u" + std::to_string(static_cast<int16_t>(0xDC00 + (v & 0x3FF))) + '?';
      } else {
        aus += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(c))) + '?';
      }
    }
  }
}

// A font's name as the reader gives it back from the font table: without
// control characters, DEL and ';' (a plain one would end the name), without
// the blanks around it, and no longer than the reader takes. Two names alike
// in this form are one entry of the table.
std::string schriftnamewielesbar(const std::string& s) {
  std::string r;
  for (char32_t c : platform::utf8ToCodePoints(s)) {
    if (c < 0x20 || c == 0x7F || c == ';' || (r.empty() && c == ' ')) continue;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (r.size() >= 256) break;
    platform::appendUtf8(r, c);
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

}  // namespace

// substr clips to the length there is, so input shorter than five bytes compares unequal.
bool istrtf(std::string_view daten) { return daten.substr(0, 5) == "{\\rtf"; }

// After this first test parsing has no way to fail. dok is replaced whole on success and stays
// untouched on failure.
bool rtflesen(std::string_view rtf, Textdokument& dok, std::string* fehler) {
  if (!istrtf(rtf)) {
    if (fehler) *fehler = "Die Datei ist keine RTF-Datei.";
    return false;
  }
  Leser leser(rtf);
  dok = leser.lesen();
  return true;
}

namespace {

// Only the characters the reader gives back: no control characters but tabs.
std::string schreibbar(const std::string& utf8) {
  std::string r;
  for (char32_t c : platform::utf8ToCodePoints(utf8)) {
    if ((c < 0x20 && c != '\t') || c == 0x7F) continue;
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    platform::appendUtf8(r, c);
  }
  return r;
}

}  // namespace

std::string rtfschreiben(const Textdokument& eingabe) {
  // Works on a copy, so the caller's document keeps its text. Filtering comes before merging, so
  // that the merge sees the text as it will be written.
  Textdokument dok = eingabe;
  for (Textabsatz& a : dok.absaetze)
    for (Textlauf& l : a.laeufe) l.text = schreibbar(l.text);
  dok.zusammenfassen();
  // the tables, in the order of first use
  std::vector<std::string> schriften;
  std::vector<int32_t> farben;
  const auto schriftindex = [&](const std::string& name) {
    // Compared in the readable form: "Arial" and " Arial;" share one entry.
    const std::string n = schriftnamewielesbar(name);
    const auto it = std::find(schriften.begin(), schriften.end(), n);
    if (it != schriften.end()) return static_cast<size_t>(it - schriften.begin());
    schriften.push_back(n);
    return schriften.size() - 1;
  };
  // Index 0 is the empty first entry of the colour table, so real colours count from 1; after the
  // push the size is already the new index.
  const auto farbindex = [&](int32_t farbe) -> size_t {
    if (farbe == Automatischefarbe) return 0;
    farbe &= 0xFFFFFF;
    const auto it = std::find(farben.begin(), farben.end(), farbe);
    if (it != farben.end()) return static_cast<size_t>(it - farben.begin()) + 1;
    farben.push_back(farbe);
    return farben.size();
  };
  std::string rumpf;
  for (const Textabsatz& a : dok.absaetze) {
    rumpf += "\\pard";
    rumpf += a.ausrichtung == 1 ? "\\qc" : a.ausrichtung == 2 ? "\\qr" : "\\ql";
    for (const Textlauf& l : a.laeufe) {
      // \plain clears what the previous run set, so only attributes that are on need writing.
      rumpf += "\\plain\\f" + std::to_string(schriftindex(l.schrift));
      // At least 1, because the reader ignores \fs0 and would fall back to 24.
      rumpf += "\\fs" + std::to_string(std::clamp<int32_t>(l.halbpunkte, 1, 3200));
      if (l.code & Attributfett) rumpf += "\\b";
      if (l.code & Attributkursiv) rumpf += "\\i";
      if (l.code & Attributunterstrichen) rumpf += "\\ul";
      if (l.code & Attributdurchgestrichen) rumpf += "\\strike";
      if (const size_t f = farbindex(l.farbe)) rumpf += "\\cf" + std::to_string(f);
      if (l.code & Attributhintergrund) {
        // an automatic background colour would read back as none
        rumpf += "\\highlight" + std::to_string(farbindex(l.hintergrundfarbe & 0xFFFFFF));
      }
      if (l.code & Attributhochgestellt)
        rumpf += "\\up6";
      else if (l.code & Attributtiefgestellt)
        rumpf += "\\dn6";
      // Without this blank a text starting with a digit would extend the number before it: \fs24
      // and "5" would read as \fs245.
      rumpf += ' ';
      textschreiben(rumpf, l.text);
    }
    rumpf += "\\par\r\n";
  }
  // \deff0 refers to font 0, so the table needs an entry even for a document without runs.
  if (schriften.empty()) schriften.push_back("Arial");
  std::string aus = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
  for (size_t i = 0; i < schriften.size(); ++i) {
    // \fcharset0 makes the reader decode \'hh in the name as Windows-1252, the code page
    // textschreiben() uses.
    aus += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    textschreiben(aus, schriften[i]);
    aus += ";}";
  }
  aus += "}\r\n{\\colortbl ;";
  for (int32_t f : farben)
    aus += "\\red" + std::to_string(f & 0xFF) + "\\green" + std::to_string((f >> 8) & 0xFF) + "\\blue" +
           std::to_string((f >> 16) & 0xFF) + ';';
  aus += "}\r\n\\uc1" + rumpf + "}\r\n";
  return aus;
}

}  // namespace kv::properties
