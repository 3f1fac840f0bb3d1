// Reader for an existing PDF file (see eingabedatei.h).
#include "pdf/objects/eingabedatei.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <ios>
#include <istream>
#include <iterator>
#include <ostream>

namespace kv::pdf {

namespace {

// One bound serves the recursion in skipValue, the name tree and page tree walks, the climb over
// /Parent and the chain of references in IntegerValue, so a cyclic or absurdly nested file ends
// the work instead of exhausting the stack.
constexpr int kMaxDepth = 64;              // nesting of values, page tree depth, reference chains
// Object values are cut to this many bytes before they are parsed. ObjectDictionary treats a
// dictionary that doesn't close within it as missing.
constexpr size_t kWindow = 65536;          // longest dictionary we look at
constexpr size_t kMaxTables = 4096;        // cross-reference sections followed
constexpr size_t kMaxContents = 10000;     // content streams of one page
constexpr size_t kMaxInflated = 256u << 20;

// Being noreturn, it can end a branch without a return or a dummy value behind it.
[[noreturn]] void fehler(const char* text) { throw EKPPDFError(text); }

bool weiss(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool trenner(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}
bool ziffer(char c) { return c >= '0' && c <= '9'; }

// A position behind the end gives false. That test has to come first, since the subtraction after
// it is unsigned and would wrap.
bool beginntMit(std::string_view s, size_t p, std::string_view w) {
    return p <= s.size() && s.size() - p >= w.size() && s.compare(p, w.size(), w) == 0;
}

// white space and comments
size_t skipWS(std::string_view s, size_t p) {
    // Loops because the two alternate: a comment stops at its line end, which the next round takes
    // as white space.
    while (p < s.size()) {
        if (weiss(s[p])) {
            ++p;
        } else if (s[p] == '%') {
            while (p < s.size() && s[p] != '\r' && s[p] != '\n') ++p;
        } else {
            break;
        }
    }
    return p;
}

// End of the value starting at p; always behind p while p is inside s.
size_t skipValue(std::string_view s, size_t p, int depth) {
    if (p >= s.size()) return s.size();
    // Too deep: the rest of the text counts as consumed, so the loops of all callers up the stack
    // see the end and stop.
    if (depth > kMaxDepth) return s.size();
    const char c = s[p];
    if (c == '<') {
        if (p + 1 < s.size() && s[p + 1] == '<') {
            p += 2;
            // Keys and values are skipped as one flat sequence; pairing them is left to
            // DictionaryValue.
            for (;;) {
                p = skipWS(s, p);
                if (p >= s.size()) return s.size();
                if (s[p] == '>') {
                    if (p + 1 < s.size() && s[p + 1] == '>') return p + 2;
                    // A single '>' is stepped over, otherwise the loop would stay on it forever.
                    ++p;
                    continue;
                }
                p = skipValue(s, p, depth + 1);
            }
        }
        const size_t e = s.find('>', p + 1);
        return e == std::string_view::npos ? s.size() : e + 1;
    }
    if (c == '(') {
        // Brackets in a literal string nest, and a backslash takes the next byte out of the count.
        // In "(a\)b(c))" the level goes 1, 2, 1, 0, and the value ends behind the last bracket.
        int ebene = 0;
        for (; p < s.size(); ++p) {
            if (s[p] == '\\') {
                ++p;
            } else if (s[p] == '(') {
                ++ebene;
            } else if (s[p] == ')' && --ebene == 0) {
                return p + 1;
            }
        }
        return s.size();
    }
    if (c == '[') {
        ++p;
        for (;;) {
            p = skipWS(s, p);
            if (p >= s.size()) return s.size();
            if (s[p] == ']') return p + 1;
            p = skipValue(s, p, depth + 1);
        }
    }
    if (c == '/') {
        ++p;
        while (p < s.size() && !weiss(s[p]) && !trenner(s[p])) ++p;
        return p;
    }
    size_t q = p;
    while (q < s.size() && !weiss(s[q]) && !trenner(s[q])) ++q;
    return q == p ? p + 1 : q;  // a stray delimiter counts as one byte
}

bool nurZiffern(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return ziffer(c); });
}

// Like skipValue, but "n g R" counts as one value.
size_t valueEnd(std::string_view s, size_t p, int depth) {
    // For "12 0 R /X" skipValue stops behind "12"; the digits "0" and a free-standing R then
    // extend the value to "12 0 R". In "1 2 3" no R follows, so the value stays "1". R must be
    // followed by a separator or the end, so that "1 0 RG" isn't taken for a reference.
    const size_t e = skipValue(s, p, depth);
    if (!nurZiffern(s.substr(p, e - p))) return e;
    size_t q = skipWS(s, e);
    const size_t g = q;
    while (q < s.size() && ziffer(s[q])) ++q;
    if (q == g) return e;
    q = skipWS(s, q);
    if (q < s.size() && s[q] == 'R' && (q + 1 == s.size() || weiss(s[q + 1]) || trenner(s[q + 1]))) return q + 1;
    return e;
}

// The first string of an /ID array as it stands: a hexadecimal string of hex
// digits or a literal string, at most 256 bytes; "" for anything else.
std::string ersteKennung(std::string_view wert) {
    if (wert.empty() || wert[0] != '[') return {};
    const size_t p = skipWS(wert, 1);
    if (p >= wert.size() || (wert[p] != '<' && wert[p] != '(')) return {};
    const size_t e = skipValue(wert, p, 0);
    const std::string_view t = wert.substr(p, e - p);
    // The limit counts the delimiters too.
    if (t.size() < 2 || t.size() > 256) return {};
    if (t[0] == '<') {
        if (t.back() != '>') return {};
        // White space is allowed between the digits. This also turns away a dictionary, as the
        // second '<' of "<<" is no hex digit.
        for (char c : t.substr(1, t.size() - 2))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && !weiss(c)) return {};
    } else if (t.back() != ')') {
        return {};
    }
    return std::string(t);
}

// reads a real number token at p (for the media box)
bool realAt(std::string_view s, size_t& p, double& v) {
    // On failure p has moved over white space at most; it passes the number only on success, so
    // calls in a row read "0 0 612 792" one by one.
    p = skipWS(s, p);
    size_t q = p;
    while (q < s.size() && (ziffer(s[q]) || s[q] == '.' || s[q] == '-' || s[q] == '+') && q - p < 40) ++q;
    if (q == p) return false;
    // strtod needs a terminated string, which a view into the file doesn't provide.
    const std::string t(s.substr(p, q - p));
    char* ende = nullptr;
    v = std::strtod(t.c_str(), &ende);
    if (ende == t.c_str()) return false;
    p = q;
    return true;
}

std::string grossbuchstaben(std::string_view t) {
    std::string r(t);
    // The cast to unsigned char is required: toupper is undefined for negative values other than
    // EOF, and bytes above 127 may be negative as char.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string inflateDaten(const std::string& in) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) fehler("Invalid File");
    std::string out;
    // Starts at four times the input, but not below 1024 bytes nor above the limit: 100 bytes of
    // input get 1024, then 2048 and so on as the buffer fills.
    out.resize(std::max<size_t>(1024, std::min(kMaxInflated, in.size() * 4)));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    size_t fertig = 0;
    for (;;) {
        // The first "fertig" bytes are finished output. Growing here guarantees inflate at least
        // one free byte; at the limit the loop ends and the output is cut there without an error.
        if (fertig == out.size()) {
            if (out.size() >= kMaxInflated) break;
            out.resize(std::min(kMaxInflated, out.size() * 2));
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data() + fertig);
        z.avail_out = static_cast<uInt>(out.size() - fertig);
        const int rc = inflate(&z, Z_NO_FLUSH);
        fertig = out.size() - z.avail_out;
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) {
            // The zlib state must be released before the throw, as nothing else frees it.
            inflateEnd(&z);
            fehler("Invalid File");
        }
        if (z.avail_in == 0 && z.avail_out != 0) break;  // truncated data: keep what came out
    }
    inflateEnd(&z);
    out.resize(fertig);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- parsers

bool TKPInputFile::NumberAt(std::string_view text, size_t& pos, int64_t& value) {
    // Only white space is skipped, not comments, and a sign is no number. On failure pos and value
    // stay untouched, so callers can try a number and carry on from the old place.
    size_t p = pos;
    while (p < text.size() && weiss(text[p])) ++p;
    if (p >= text.size() || !ziffer(text[p])) return false;
    int64_t v = 0;
    for (; p < text.size() && ziffer(text[p]); ++p) {
        // Digits beyond the limit are dropped but still consumed, so pos ends behind the whole
        // number and v stays below 10^15, without overflow.
        if (v < 100000000000000LL) v = v * 10 + (text[p] - '0');  // saturates far above any offset
    }
    value = v;
    pos = p;
    return true;
}

bool TKPInputFile::NumberAfterTag(std::string_view text, std::string_view tag, int64_t& value) {
    if (tag.empty()) return false;
    size_t p = 0;
    while ((p = text.find(tag, p)) != std::string_view::npos) {
        const size_t e = p + tag.size();
        // a whole name: "/Prev" must not match "/PrevX"
        if (e >= text.size() || weiss(text[e]) || trenner(text[e])) {
            size_t q = e;
            // The first whole match decides: if no number follows it, the result is false and
            // later matches aren't tried.
            return NumberAt(text, q, value);
        }
        p = e;
    }
    return false;
}

int64_t TKPInputFile::ObjectOffset(uint32_t number) const {
    // 0 stands for "no usable offset" throughout: for object 0, for numbers outside the table and
    // for offsets outside the file.
    if (number == 0 || number >= Offsets.size()) return 0;
    const int64_t o = Offsets[number];
    return (o > 0 && o < Size()) ? o : 0;
}

size_t TKPInputFile::objectValueStart(uint32_t number) const {
    const int64_t o = ObjectOffset(number);
    if (o <= 0) return std::string_view::npos;
    const std::string_view s(data_);
    size_t p = static_cast<size_t>(o);
    int64_t n = 0, g = 0;
    // The object's own header must repeat the number, so a wrong table entry counts as a missing
    // object rather than yielding the data of another. For "12 0 obj << ..." the result is the
    // position of "<<".
    if (!NumberAt(s, p, n) || n != number || !NumberAt(s, p, g)) return std::string_view::npos;
    p = skipWS(s, p);
    if (!beginntMit(s, p, "obj")) return std::string_view::npos;
    return skipWS(s, p + 3);
}

uint32_t TKPInputFile::ReferenceNumber(std::string_view value) {
    size_t p = 0;
    int64_t n = 0, g = 0;
    // 0 means "not a reference", which is unambiguous because object 0 is never referred to. "5 0
    // R" gives 5, a plain "5" gives 0. The generation is read but not kept.
    if (!NumberAt(value, p, n) || !NumberAt(value, p, g)) return 0;
    p = skipWS(value, p);
    if (p >= value.size() || value[p] != 'R') return 0;
    if (n <= 0 || n > MaxObjectNumber) return 0;
    return static_cast<uint32_t>(n);
}

bool TKPInputFile::IntegerValue(std::string_view value, int64_t& result) const {
    const std::string_view s(data_);
    // Each round replaces the value by the text of the object it refers to, until a plain number
    // is left. The step count ends references that go round in a circle, with false as the result.
    for (int schritt = 0; schritt < kMaxDepth; ++schritt) {
        const uint32_t r = ReferenceNumber(value);
        if (r == 0) {
            size_t p = 0;
            return NumberAt(value, p, result);
        }
        const size_t vs = objectValueStart(r);
        if (vs == std::string_view::npos) return false;
        const std::string_view fenster = s.substr(vs, std::min<size_t>(64, s.size() - vs));
        // valueEnd rather than skipValue, so that an object consisting of "7 0 R" reaches the next
        // round as a whole reference.
        value = fenster.substr(0, valueEnd(fenster, 0, 0));
    }
    return false;
}

std::string_view TKPInputFile::DictionaryValue(std::string_view s, std::string_view key) {
    // Returns a view into s, so the text behind s must outlive the result. Empty means missing or
    // malformed. The key is compared byte for byte with its slash, and the first of duplicate keys
    // wins.
    size_t p = skipWS(s, 0);
    if (!beginntMit(s, p, "<<")) return {};
    p += 2;
    for (;;) {
        p = skipWS(s, p);
        if (p >= s.size() || s[p] == '>') return {};
        const size_t ks = p;
        const size_t ke = skipValue(s, p, 1);
        p = skipWS(s, ke);
        if (p >= s.size() || s[p] == '>') return {};
        const size_t vs = p;
        // Nested values are skipped whole, so only keys of the outermost level can match: in "<<
        // /A << /B 1 >> /B 2 >>" the key /B yields "2".
        const size_t ve = valueEnd(s, p, 1);
        if (s[ks] == '/' && s.substr(ks, ke - ks) == key) return s.substr(vs, ve - vs);
        p = ve;
    }
}

std::string TKPInputFile::ObjectDictionary(uint32_t number) const {
    const size_t vs = objectValueStart(number);
    if (vs == std::string_view::npos) return {};
    const std::string_view s = std::string_view(data_).substr(vs, kWindow);
    if (!beginntMit(s, 0, "<<")) return {};
    const size_t e = skipValue(s, 0, 0);
    // The shortest dictionary is "<<>>", four bytes. skipValue also returns the end of the text
    // when nothing closes, hence the look at the last two bytes.
    if (e < 4 || s.compare(e - 2, 2, ">>") != 0) return {};  // not closed within the window
    return std::string(s.substr(0, e));
}

std::string_view TKPInputFile::objectValue(uint32_t number) const {
    const size_t vs = objectValueStart(number);
    if (vs == std::string_view::npos) return {};
    // The result points into data_ and is valid only until the next Read.
    const std::string_view f = std::string_view(data_).substr(vs, kWindow);
    return f.substr(0, skipValue(f, 0, 0));
}

std::vector<uint32_t> TKPInputFile::ArrayReferences(std::string_view value) const {
    std::vector<uint32_t> out;
    // Takes the array itself or a reference to it. Entries that are no references are passed over:
    // "[3 0 R null 5 0 R]" gives 3 and 5.
    if (const uint32_t r = ReferenceNumber(value)) value = objectValue(r);
    if (!beginntMit(value, 0, "[")) return out;
    for (size_t p = skipWS(value, 1); p < value.size() && value[p] != ']'; p = skipWS(value, p)) {
        const size_t e = valueEnd(value, p, 1);
        if (const uint32_t n = ReferenceNumber(value.substr(p, e - p))) out.push_back(n);
        p = e;
    }
    return out;
}

std::vector<uint32_t> TKPInputFile::NameTreeReferences(std::string_view root, size_t& direct) const {
    std::vector<uint32_t> out;
    direct = 0;
    // Marks nodes by object number so that a /Kids loop ends and a node reached twice is counted
    // once.
    std::vector<uint8_t> besucht(Offsets.size(), 0);
    // A lambda can't name itself, so it receives itself as its first argument for the recursion.
    auto knoten = [&](auto& selbst, std::string_view wert, int tiefe) -> void {
        if (tiefe > kMaxDepth) return;
        std::string dict;
        if (const uint32_t r = ReferenceNumber(wert)) {
            if (r >= besucht.size() || besucht[r]) return;
            besucht[r] = 1;
            dict = ObjectDictionary(r);
        } else {
            dict = std::string(wert);
        }
        // The children's numbers are turned back into references so that they take the same path
        // as the root, including the check for visited nodes. Their entries come before those of
        // the node itself.
        for (const uint32_t kind : ArrayReferences(DictionaryValue(dict, "/Kids")))
            selbst(selbst, std::to_string(kind) + " 0 R", tiefe + 1);
        std::string_view namen = DictionaryValue(dict, "/Names");
        if (const uint32_t r = ReferenceNumber(namen)) namen = objectValue(r);
        if (!beginntMit(namen, 0, "[")) return;
        // keys and values by turns
        bool schluessel = true;
        // For "[(a) 5 0 R (b) << >>]" object 5 goes into the result and the dictionary standing in
        // place raises "direct" to 1.
        for (size_t p = skipWS(namen, 1); p < namen.size() && namen[p] != ']'; p = skipWS(namen, p)) {
            const size_t e = valueEnd(namen, p, 1);
            if (!schluessel) {
                if (const uint32_t n = ReferenceNumber(namen.substr(p, e - p))) out.push_back(n);
                else ++direct;
            }
            schluessel = !schluessel;
            p = e;
        }
    };
    knoten(knoten, root, 0);
    return out;
}

// ---------------------------------------------------------------- reading

bool TKPInputFile::Open(const std::string& fileName) {
    std::ifstream f(fileName, std::ios::binary);
    // False only tells that the file couldn't be opened; unusable contents throw from Read.
    if (!f) return false;
    Read(f);
    return true;
}

void TKPInputFile::Read(std::istream& stream) {
    std::string bytes;
    char puffer[65536];
    // The last, partly filled block makes read fail although it delivered bytes, so gcount has to
    // be asked as well.
    while (stream.read(puffer, sizeof puffer) || stream.gcount() > 0) {
        bytes.append(puffer, static_cast<size_t>(stream.gcount()));
        // Checked after every block, so an oversized stream is given up early instead of being
        // held in memory whole.
        if (static_cast<int64_t>(bytes.size()) > MaxFileSize) fehler("Invalid File");
    }
    Read(std::move(bytes));
}

void TKPInputFile::Read(std::string bytes) {
    data_ = std::move(bytes);
    // Everything from an earlier file has to go before parse: readTable fills Root and FirstId
    // only while they are unset, and AddRange adds to what is there. If parse throws, the object
    // is left partly filled.
    Offsets.clear();
    Root = Pages = 0;
    PageObjects.clear();
    HighestTable = 0;
    FirstId.clear();
    Ranges.clear();
    parse();
}

int64_t TKPInputFile::readTable(int64_t offset, std::vector<uint8_t>& seen, int64_t& prev) {
    const std::string_view s(data_);
    const int64_t size = Size();
    if (offset < 0 || offset >= size) fehler("xref not found");
    // "xref" within 100 bytes, not the tail of "startxref"
    size_t p = std::string_view::npos;
    // The search tolerates an offset that points somewhat before the table. From "startxref" the
    // match at its tail is refused by looking at the five bytes in front.
    const size_t bis = static_cast<size_t>(std::min<int64_t>(size, offset + 100));
    for (size_t q = static_cast<size_t>(offset); q < bis; ++q) {
        if (beginntMit(s, q, "xref") && !(q >= 5 && s.compare(q - 5, 5, "start") == 0)) {
            p = q + 4;
            break;
        }
    }
    if (p == std::string_view::npos) fehler("xref not found");

    // subsections until "trailer"
    for (;;) {
        const size_t q = skipWS(s, p);
        if (beginntMit(s, q, "trailer")) {
            p = q;
            break;
        }
        size_t r = q;
        int64_t erste = 0, anzahl = 0;
        // No further pair of numbers ends the subsections; the search for "trailer" below then
        // decides whether the section is usable.
        if (!NumberAt(s, r, erste) || !NumberAt(s, r, anzahl)) break;
        // an entry takes at least six bytes ("0 0 n" and a separator)
        if (erste > MaxObjectNumber || anzahl > int64_t(MaxObjectNumber) + 1 - erste ||
            anzahl > (size - static_cast<int64_t>(r)) / 6)
            fehler("Invalid File");
        for (int64_t i = 0; i < anzahl; ++i) {
            int64_t o = 0, g = 0;
            if (!NumberAt(s, r, o) || !NumberAt(s, r, g)) fehler("Invalid File");
            while (r < s.size() && weiss(s[r])) ++r;
            if (r >= s.size() || (s[r] != 'n' && s[r] != 'f')) fehler("Invalid File");
            const char art = s[r++];
            // Entries carry no number of their own, it follows from the header: "5 2" describes
            // objects 5 and 6.
            const int64_t nummer = erste + i;
            // an in-use object needs its own bytes: numbers above the file size are bogus
            if (nummer > size) continue;
            const size_t n = static_cast<size_t>(nummer);
            if (n >= seen.size()) seen.resize(n + 1, 0);
            if (seen[n]) continue;  // a newer section already said where it is
            // Set before the entry type is looked at, so a free entry in a newer section also
            // hides the older offset and a deleted object doesn't come back.
            seen[n] = 1;
            if (art == 'n' && o > 0 && o < size && nummer > 0) {
                if (n >= Offsets.size()) Offsets.resize(n + 1, 0);
                Offsets[n] = o;
            }
        }
        p = r;
    }

    // "trailer" within the next 300 bytes
    const size_t tbis = std::min(s.size(), p + 300);
    size_t t = std::string_view::npos;
    for (size_t q = p; q < tbis; ++q) {
        if (beginntMit(s, q, "trailer")) {
            t = q + 7;
            break;
        }
    }
    if (t == std::string_view::npos) fehler("trailer not found");
    t = skipWS(s, t);
    const std::string_view fenster = s.substr(t, kWindow);
    if (!beginntMit(fenster, 0, "<<")) fehler("trailer not found");
    const std::string_view dict = fenster.substr(0, skipValue(fenster, 0, 0));
    // appending plain objects to an encrypted file would leave it unreadable
    if (!DictionaryValue(dict, "/Encrypt").empty()) fehler("Invalid File");
    // Sections are read from the newest to the oldest, so the first /Root and /ID found are the
    // current ones and older trailers only fill gaps.
    if (Root == 0) Root = ReferenceNumber(DictionaryValue(dict, "/Root"));
    if (FirstId.empty()) FirstId = ersteKennung(DictionaryValue(dict, "/ID"));
    // -1 tells parse that the chain ends here; a /Prev that is no number has the same effect.
    prev = -1;
    const std::string_view pv = DictionaryValue(dict, "/Prev");
    size_t q = 0;
    int64_t v = 0;
    if (!pv.empty() && NumberAt(pv, q, v)) prev = v;
    return offset;
}

void TKPInputFile::parse() {
    const std::string_view s(data_);
    if (Size() > MaxFileSize) fehler("Invalid File");
    // The last marker belongs to the latest update of a file that was extended several times.
    const size_t eof = s.rfind("%%EOF");
    if (eof == std::string_view::npos) fehler("Invalid File");
    // back from "%%EOF" to the last number: the offset of the last table
    size_t q = eof;
    while (q > 0 && weiss(s[q - 1])) --q;
    // In "startxref 1234 %%EOF" the scan steps back over the white space to the end of "1234",
    // then over its digits to the start, and offset becomes 1234.
    const size_t ende = q;
    while (q > 0 && ziffer(s[q - 1]) && ende - q < 18) --q;
    if (q == ende) fehler("Invalid File");
    int64_t offset = 0;
    size_t p = q;
    NumberAt(s, p, offset);

    // Shared by all sections, which is what lets newer entries win over older ones.
    std::vector<uint8_t> seen;
    std::vector<int64_t> besucht;
    while (besucht.size() < kMaxTables) {
        if (std::find(besucht.begin(), besucht.end(), offset) != besucht.end()) break;  // /Prev loop
        besucht.push_back(offset);
        int64_t prev = -1;
        readTable(offset, seen, prev);
        // The table furthest back in the file, which needn't be the newest one.
        HighestTable = std::max(HighestTable, offset);
        if (prev < 0) break;
        offset = prev;
    }

    if (Root == 0 || ObjectOffset(Root) == 0) fehler("Invalid File");
    const std::string katalog = ObjectDictionary(Root);
    Pages = ReferenceNumber(DictionaryValue(katalog, "/Pages"));
    if (Pages == 0 || ObjectOffset(Pages) == 0) fehler("Invalid File");
    loadPageTree();
    // Everything from that table to the end is left out of the copy. Object 0 means that nothing
    // is put in its place.
    AddRange(HighestTable, Size(), 0);
}

void TKPInputFile::loadPageTree() {
    const std::string_view s(data_);
    // Sized like Offsets, so a number outside the table is rejected before it is used as an index.
    std::vector<uint8_t> besucht(Offsets.size(), 0);
    // object value of n as text (for an indirect /Kids array)
    auto wertText = [&](uint32_t n) -> std::string_view {
        const size_t vs = objectValueStart(n);
        if (vs == std::string_view::npos) return {};
        const std::string_view f = s.substr(vs, kWindow);
        return f.substr(0, skipValue(f, 0, 0));
    };
    auto knoten = [&](auto& selbst, uint32_t nummer, int tiefe) -> void {
        // Depth first in the order of /Kids, which gives PageObjects the order of the pages in the
        // document.
        if (tiefe > kMaxDepth || nummer >= besucht.size() || besucht[nummer]) return;
        besucht[nummer] = 1;
        const std::string dict = ObjectDictionary(nummer);
        std::string_view kids = DictionaryValue(dict, "/Kids");
        if (const uint32_t r = ReferenceNumber(kids)) kids = wertText(r);
        if (!beginntMit(kids, 0, "[")) return;
        size_t p = 1;
        for (;;) {
            p = skipWS(kids, p);
            if (p >= kids.size() || kids[p] == ']') break;
            size_t q = p;
            int64_t n = 0, g = 0;
            if (NumberAt(kids, q, n) && NumberAt(kids, q, g)) {
                q = skipWS(kids, q);
                if (q < kids.size() && kids[q] == 'R') {
                    p = q + 1;
                    // Skips bad numbers and kids already seen, so a page listed twice appears
                    // once.
                    if (n <= 0 || static_cast<size_t>(n) >= besucht.size() || besucht[n]) continue;
                    const uint32_t kind = static_cast<uint32_t>(n);
                    const std::string kd = ObjectDictionary(kind);
                    if (kd.empty()) continue;  // unreadable: simply fewer pages
                    const std::string_view typ = DictionaryValue(kd, "/Type");
                    // A node without /Type counts as an inner node when it has /Kids, otherwise as
                    // a page.
                    if (typ == "/Pages" || (typ.empty() && !DictionaryValue(kd, "/Kids").empty())) {
                        selbst(selbst, kind, tiefe + 1);
                    } else {
                        // Pages are marked here, inner nodes by their own call. Marking those
                        // before the call would make it return at once.
                        besucht[kind] = 1;
                        PageObjects.push_back(kind);
                    }
                    continue;
                }
            }
            p = skipValue(kids, p, 1);
        }
    };
    knoten(knoten, Pages, 0);
}

// ---------------------------------------------------------------- ranges and copy

void TKPInputFile::AddRange(int64_t start, int64_t end, uint32_t object) {
    start = std::clamp<int64_t>(start, 0, Size());
    // The lower bound is the start, so a reversed range becomes empty and is dropped below.
    end = std::clamp<int64_t>(end, start, Size());
    if (end <= start) return;
    TKPInputRange r{start, end, object};
    // Keeps Ranges sorted by start, which CopyTo relies on for copying in a single pass.
    auto pos = std::upper_bound(Ranges.begin(), Ranges.end(), r,
                                [](const TKPInputRange& a, const TKPInputRange& b) { return a.Start < b.Start; });
    Ranges.insert(pos, r);
}

bool TKPInputFile::ObjectRange(uint32_t number, int64_t& start, int64_t& end) const {
    const size_t vs = objectValueStart(number);
    if (vs == std::string_view::npos) return false;
    const std::string_view s(data_);
    const std::string_view f = s.substr(vs, kWindow);
    size_t p = vs + skipValue(f, 0, 0);
    p = skipWS(s, p);
    if (beginntMit(s, p, "stream")) {
        // The end of a stream is found by its keyword and not by /Length, so a wrong length does
        // no harm here.
        const size_t e = s.find("endstream", p + 6);
        if (e == std::string_view::npos) return false;
        p = e + 9;
    }
    const size_t bis = std::min(s.size(), p + 100);
    const size_t e = s.substr(0, bis).find("endobj", p);
    if (e == std::string_view::npos) return false;
    p = e + 6;
    // One line end belongs to the object, be it CR, LF or both. start and end are set only on
    // success.
    if (p < s.size() && s[p] == '\r') ++p;
    if (p < s.size() && s[p] == '\n') ++p;
    start = ObjectOffset(number);
    end = static_cast<int64_t>(p);
    return true;
}

TKPInputCopy TKPInputFile::CopyTo(std::ostream& out) const {
    struct Abschnitt {
        int64_t alt, altEnde, neu, verschiebung;  // verschiebung: new - old behind the range
        uint32_t objekt;
    };
    std::vector<Abschnitt> abschnitte;
    TKPInputCopy ergebnis;
    int64_t pos = 0;
    auto kopieren = [&](int64_t bis) {
        while (pos < bis) {
            const int64_t n = std::min<int64_t>(512, bis - pos);
            out.write(data_.data() + pos, n);
            pos += n;
            ergebnis.Written += n;
        }
    };
    for (const TKPInputRange& r : Ranges) {
        // Where ranges overlap, the later one begins at the position already reached; one that
        // lies wholly inside is ignored.
        const int64_t a = std::max(r.Start, pos);
        const int64_t e = std::min(r.End, Size());
        if (e <= a) continue;
        kopieren(a);
        const int64_t neu = ergebnis.Written;
        if (r.Object != 0) {
            // An empty object under the old number keeps references to it resolvable.
            const std::string ersatz = std::to_string(r.Object) + " 0 obj\r<< >>\rendobj\r";
            out.write(ersatz.data(), static_cast<std::streamsize>(ersatz.size()));
            ergebnis.Written += static_cast<int64_t>(ersatz.size());
        }
        pos = e;
        abschnitte.push_back({a, e, neu, ergebnis.Written - e, r.Object});
    }
    kopieren(Size());
    // Stream errors persist, so one check after all writes is enough.
    if (!out) throw std::ios_base::failure("write failed");

    // 0 remains for objects that aren't in the copy.
    ergebnis.Offsets.assign(Offsets.size(), 0);
    for (size_t n = 1; n < Offsets.size(); ++n) {
        const int64_t o = ObjectOffset(static_cast<uint32_t>(n));
        if (o <= 0) continue;
        // Finds the last range that starts at or before the object. Its shift already includes all
        // earlier ranges, since it is taken from the total written.
        auto it = std::upper_bound(abschnitte.begin(), abschnitte.end(), o,
                                   [](int64_t v, const Abschnitt& x) { return v < x.alt; });
        if (it == abschnitte.begin()) {
            ergebnis.Offsets[n] = o;
            continue;
        }
        const Abschnitt& x = *(it - 1);
        if (o >= x.altEnde) {
            ergebnis.Offsets[n] = o + x.verschiebung;
        } else if (x.objekt == n && o == x.alt) {
            ergebnis.Offsets[n] = x.neu;  // the replacement object
        }  // otherwise the object was left out with its range
    }
    return ergebnis;
}

// ---------------------------------------------------------------- page import

void TKPInputFile::streamData(uint32_t number, std::string& bytes, std::string& filter) const {
    // Delivers the bytes as stored, still encoded, along with the text of the filter entry;
    // decoding is up to the caller.
    const std::string dict = ObjectDictionary(number);
    if (dict.empty()) fehler("Invalid File");
    const std::string_view s(data_);
    std::string_view f = DictionaryValue(dict, "/Filter");
    if (const uint32_t r = ReferenceNumber(f)) {
        const size_t vs = objectValueStart(r);
        if (vs == std::string_view::npos) fehler("Invalid File");
        const std::string_view w = s.substr(vs, kWindow);
        f = w.substr(0, skipValue(w, 0, 0));
    }
    if (grossbuchstaben(f).find("LZWDECODE") != std::string::npos) fehler("LZWDecode is not supported!");
    filter = std::string(f);

    // The dictionary text was copied unchanged from the start of the value, so its length leads to
    // the byte behind it.
    size_t p = objectValueStart(number) + dict.size();
    p = skipWS(s, p);
    if (!beginntMit(s, p, "stream")) fehler("Invalid File");
    p += 6;
    if (p < s.size() && s[p] == '\r') ++p;
    if (p < s.size() && s[p] == '\n') ++p;
    int64_t laenge = -1;
    // /Length may refer to another object, which IntegerValue follows. A length reaching beyond
    // the file counts as unusable.
    if (IntegerValue(DictionaryValue(dict, "/Length"), laenge) && laenge >= 0 &&
        laenge <= Size() - static_cast<int64_t>(p)) {
        bytes.assign(s.substr(p, static_cast<size_t>(laenge)));
        return;
    }
    // no usable length: up to "endstream"
    size_t e = s.find("endstream", p);
    if (e == std::string_view::npos) fehler("Invalid File");
    // The line end before the keyword isn't part of the data; at most one is removed.
    if (e > p && s[e - 1] == '\n') --e;
    if (e > p && s[e - 1] == '\r') --e;
    bytes.assign(s.substr(p, e - p));
}

TKPInputPage TKPInputFile::ImportPage(uint32_t pageObject, bool leaveOut) {
    const std::string_view s(data_);
    TKPInputPage seite;
    seite.Object = pageObject;
    const std::string dict = ObjectDictionary(pageObject);
    if (dict.empty()) fehler("Invalid File");
    const std::string_view contents = DictionaryValue(dict, "/Contents");
    if (contents.empty()) fehler("Invalid File");

    // a key of the page or, when missing, of its parents
    auto geerbt = [&](std::string_view key) -> std::string {
        std::string d = dict;
        // The nearest definition wins: the page first, then its parents upwards. The count ends a
        // /Parent loop.
        for (int i = 0; i < kMaxDepth; ++i) {
            const std::string_view v = DictionaryValue(d, key);
            if (!v.empty()) return std::string(v);
            const uint32_t eltern = ReferenceNumber(DictionaryValue(d, "/Parent"));
            if (eltern == 0) break;
            d = ObjectDictionary(eltern);
        }
        return {};
    };
    auto wert = [&](std::string v) -> std::string {
        if (const uint32_t r = ReferenceNumber(v)) {
            const size_t vs = objectValueStart(r);
            if (vs == std::string_view::npos) return {};
            const std::string_view w = s.substr(vs, kWindow);
            return std::string(w.substr(0, skipValue(w, 0, 0)));
        }
        return v;
    };

    const std::string res = geerbt("/Resources");
    if (const uint32_t r = ReferenceNumber(res)) {
        // A reference is passed on as such, with its object number; only resources standing in
        // place are copied as text.
        seite.Resources = std::to_string(r) + " 0 R";
        seite.ResourcesObject = r;
    } else if (beginntMit(res, 0, "<<")) {
        seite.Resources = res;
    }

    const std::string box = wert(geerbt("/MediaBox"));
    if (beginntMit(box, 0, "[")) {
        std::array<double, 4> b{};
        size_t p = 1;
        int i = 0;
        for (; i < 4 && realAt(box, p, b[i]); ++i) {
        }
        // Taken only when all four numbers could be read; otherwise MediaBox keeps its initial
        // value.
        if (i == 4) seite.MediaBox = b;
    }

    if (const uint32_t r = ReferenceNumber(contents)) {
        // A single stream stays encoded and keeps its filter, unlike the joined ones below.
        streamData(r, seite.Content, seite.Filter);
    } else if (beginntMit(contents, 0, "[")) {
        // several streams: decoded and joined, so that one form takes them
        std::vector<uint32_t> liste;
        size_t p = 1;
        for (;;) {
            p = skipWS(contents, p);
            if (p >= contents.size() || contents[p] == ']') break;
            const size_t e = valueEnd(contents, p, 1);
            if (const uint32_t n = ReferenceNumber(contents.substr(p, e - p))) liste.push_back(n);
            if (liste.size() > kMaxContents) fehler("Invalid File");
            p = e;
        }
        if (liste.empty()) fehler("Invalid File");
        // An array with one entry is treated like a plain reference, so it needs no decoding and
        // any filter streamData accepts will do.
        if (liste.size() == 1) {
            streamData(liste[0], seite.Content, seite.Filter);
        } else {
            for (const uint32_t n : liste) {
                std::string daten, filter;
                streamData(n, daten, filter);
                std::string f = grossbuchstaben(filter);
                // Reduces "[ /FlateDecode ]" and "/FlateDecode" to the same text. A chain of
                // filters doesn't match and is refused.
                f.erase(std::remove_if(f.begin(), f.end(), [](char c) { return weiss(c) || c == '[' || c == ']'; }),
                        f.end());
                if (f == "/FLATEDECODE") {
                    daten = inflateDaten(daten);
                } else if (!f.empty()) {
                    fehler("Invalid File");
                }
                if (seite.Content.size() + daten.size() > kMaxInflated) fehler("Invalid File");
                seite.Content += daten;
                // Separates the streams, so that the last token of one and the first of the next
                // don't run together.
                seite.Content += '\n';
            }
        }
    } else {
        fehler("Invalid File");
    }

    // Done last, so a page whose import throws stays in the copy. The page's number makes CopyTo
    // write an empty object in its place.
    if (leaveOut) {
        int64_t a = 0, e = 0;
        if (ObjectRange(pageObject, a, e)) AddRange(a, e, pageObject);
    }
    return seite;
}

}  // namespace kv::pdf
