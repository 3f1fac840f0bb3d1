/*
 * Reads TrueType files from memory and writes smaller ones for embedding in a PDF. Big-endian
 * readers that yield zero past the end of the data carry the parsing, and a directory reader turns
 * the header into table records. TKP_TTF_CMAP must parse a font before it can map characters to
 * glyphs and mark the glyphs a text uses; those marks and the new glyph numbers are the kind of
 * input SubsetFont takes. SubsetFont completes them with the parts of composite glyphs, rebuilds
 * the tables that depend on glyph count or numbering, and hands everything to assembleFont. A face
 * of a collection goes through the same assembler, while the metrics reader works on its own from
 * the directory.
 */
#include "pdf/objects/truetype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <stdexcept>

namespace kv::pdf {

// Gives 0 for a word that is not wholly inside the data, so a missing field looks like a zero
// field. The offset is compared first because the subtraction would wrap for an offset beyond the
// end.
uint16_t ReadU16BE(std::string_view d, size_t off) {
    if (off > d.size() || d.size() - off < 2) return 0;
    return uint16_t((uint8_t(d[off]) << 8) | uint8_t(d[off + 1]));
}

// Same bounds rule as the 16-bit reader. Each byte is widened to 32 bits before its shift, so a
// high byte of 0x80 or more never lands in a sign bit.
uint32_t ReadU32BE(std::string_view d, size_t off) {
    if (off > d.size() || d.size() - off < 4) return 0;
    return (uint32_t(uint8_t(d[off])) << 24) | (uint32_t(uint8_t(d[off + 1])) << 16) |
           (uint32_t(uint8_t(d[off + 2])) << 8) | uint32_t(uint8_t(d[off + 3]));
}

namespace {

// Reinterprets the word as two's complement: 0xFFFF becomes -1, the mark of a composite glyph.
int16_t readI16(std::string_view d, size_t off) { return int16_t(ReadU16BE(d, off)); }

// Overwrites a word in place and leaves the string alone if the word would not fit, so patching a
// short table cannot make it longer.
void putU16(std::string& s, size_t off, uint32_t v) {
    if (off + 2 > s.size()) return;
    s[off] = char((v >> 8) & 0xFF);
    s[off + 1] = char(v & 0xFF);
}

// Keeps only the low 16 bits. Callers have to check a size or offset against 0xFFFF themselves
// before it is written here.
void appendU16(std::string& s, uint32_t v) {
    s += char((v >> 8) & 0xFF);
    s += char(v & 0xFF);
}

void appendU32(std::string& s, uint32_t v) {
    appendU16(s, v >> 16);
    appendU16(s, v & 0xFFFF);
}

// One directory entry. Offsets count from the start of the data, and in a record that comes out of
// readDirectory offset plus length never passes the end of the data.
struct TableRecord {
    std::string tag;
    uint32_t checksum = 0, offset = 0, length = 0;
};

// The table directory; records that do not lie inside the data are left out
// (and reported through `damaged`).
std::vector<TableRecord> readDirectory(std::string_view d, bool* damaged = nullptr) {
    std::vector<TableRecord> list;
    // The table count is the word at offset 4; the 16-byte records start behind the 12-byte
    // header. Data too short for the count reads as 0 and gives an empty list.
    const uint32_t n = ReadU16BE(d, 4);
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = 12 + size_t(i) * 16;
        if (at + 16 > d.size()) {
            if (damaged) *damaged = true;
            break;
        }
        TableRecord r;
        r.tag = std::string(d.substr(at, 4));
        r.checksum = ReadU32BE(d, at + 4);
        r.offset = ReadU32BE(d, at + 8);
        r.length = ReadU32BE(d, at + 12);
        // The sum is formed in 64 bits, since offset and length together can exceed 32 bits and
        // would otherwise wrap to a small number that passes.
        if (uint64_t(r.offset) + r.length > d.size()) {
            if (damaged) *damaged = true;
            // a length that runs past the end is cut to the data
            if (r.offset >= d.size()) continue;
            r.length = uint32_t(d.size() - r.offset);
        }
        list.push_back(r);
    }
    return list;
}

// The tag must match in case and in its padding blanks, as in "cvt ". With duplicate tags the
// first record wins; the pointer stays good only as long as the list does.
const TableRecord* findTable(const std::vector<TableRecord>& list, std::string_view tag) {
    for (const auto& r : list)
        if (r.tag == tag) return &r;
    return nullptr;
}

// Lets SubsetFont compare tags without regard to case, so "OS/2" is tested as "os/2". The tag
// written to the new font is still the one from the source.
std::string lowerTag(const std::string& t) {
    std::string s = t;
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

// Sums the table as big-endian 32-bit words modulo 2^32. Bytes missing from the last word count as
// zero, which agrees with the zero padding assembleFont puts behind the table: five bytes make two
// words, the second holding one byte and three zeros.
uint32_t tableChecksum(std::string_view t) {
    uint32_t sum = 0;
    for (size_t i = 0; i < t.size(); i += 4) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | (i + k < t.size() ? uint8_t(t[i + k]) : 0);
        sum += v;
    }
    return sum;
}

// A font file from its tables (directory sorted by tag, tables four-byte aligned).
std::string assembleFont(uint32_t version, std::vector<std::pair<std::string, std::string>> tables) {
    // Sorting is by byte value, so capitals come first and "OS/2" precedes "cmap". Readers may
    // search the directory by halving, which needs this order.
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    const uint16_t n = uint16_t(tables.size());
    // Finds the largest power of two not above the table count, for the search fields of the
    // header. Ten tables give 8 and log2 3, so the three fields become 128, 3 and 160 - 128 = 32.
    uint16_t power = 1, log2 = 0;
    while (uint32_t(power) * 2 <= n) power *= 2, ++log2;
    appendU32(out, version);
    appendU16(out, n);
    appendU16(out, power * 16u);
    appendU16(out, log2);
    appendU16(out, n * 16u - power * 16u);
    // The first table starts right behind the directory; 12 + 16n is a multiple of four, so it is
    // already aligned.
    uint32_t offset = uint32_t(12 + 16 * size_t(n));
    for (const auto& [tag, data] : tables) {
        out += tag;
        appendU32(out, tableChecksum(data));
        appendU32(out, offset);
        appendU32(out, uint32_t(data.size()));
        // The directory holds the unpadded length, but the next offset moves on by the length
        // rounded up to four. The loop that writes the data must pad in just the same way and keep
        // the same order, or the offsets point to the wrong bytes.
        offset += uint32_t((data.size() + 3) & ~size_t(3));
    }
    for (const auto& [tag, data] : tables) {
        out += data;
        while (out.size() % 4) out += '\0';
    }
    return out;
}

// Components of a composite glyph: (offset of the glyph-index word, index).
std::vector<std::pair<size_t, uint16_t>> glyphComponents(std::string_view g) {
    std::vector<std::pair<size_t, uint16_t>> list;
    // A glyph header is ten bytes and starts with the contour count. Only a count of -1 is taken
    // as a composite; simple and empty glyphs give an empty list.
    if (g.size() < 10 || readI16(g, 0) != -1) return list;
    size_t p = 10;
    // The bound ends the walk even if every record claims a successor. A record cut off by the end
    // of the glyph ends it too, and the components found so far are kept.
    for (int guard = 0; guard < 1024; ++guard) {
        if (p + 4 > g.size()) break;
        const uint16_t flags = ReadU16BE(g, p);
        // The position of the index word is kept beside its value so that SubsetFont can write the
        // component's new number over it.
        list.emplace_back(p + 2, ReadU16BE(g, p + 2));
        p += 4;
        // Records vary in length. Flag 0x0001 makes the two arguments words instead of bytes; then
        // comes one scale (2 bytes), separate x and y scales (4) or a full matrix (8). Flag 0x0020
        // says another component follows. A wrong step here would read the next index from the
        // middle of a record.
        p += (flags & 0x0001) ? 4 : 2;
        if (flags & 0x0008) p += 2;
        else if (flags & 0x0040) p += 4;
        else if (flags & 0x0080) p += 8;
        if (!(flags & 0x0020)) break;
    }
    return list;
}


// ---------------------------------------------------------------- name and cmap of a subset

// The names a reader asks a font for: family, style, unique name, full name,
// version and PostScript name, in English (Windows) and Roman (Macintosh)
// and of the Unicode platform; a face without such records keeps these names
// in every language. Copyright, licence and description texts go. Empty when
// the table cannot be read (the caller keeps the whole table then).
std::string subsetNameTable(std::string_view n) {
    if (n.size() < 6) return {};
    const uint32_t count = ReadU16BE(n, 2), storage = ReadU16BE(n, 4);
    // The header is 6 bytes and each record 12. If the records or the string area do not fit, the
    // empty result makes the caller keep the source table.
    if (6 + size_t(count) * 12 > n.size() || storage > n.size()) return {};
    struct Eintrag {
        uint16_t platform, encoding, language, id;
        std::string_view text;
    };
    std::vector<Eintrag> alle;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 6 + size_t(i) * 12;
        const uint16_t id = ReadU16BE(n, at + 6);
        if (id < 1 || id > 6) continue;
        const size_t laenge = ReadU16BE(n, at + 8), offset = size_t(storage) + ReadU16BE(n, at + 10);
        if (offset > n.size() || laenge > n.size() - offset) continue;
        // The text is a view into the source table, so that table must outlive the list; the bytes
        // are copied only when the new string area is built.
        alle.push_back({ReadU16BE(n, at), ReadU16BE(n, at + 2), ReadU16BE(n, at + 4), id, n.substr(offset, laenge)});
    }
    std::vector<Eintrag> behalten;
    for (const Eintrag& e : alle)
        if (e.platform == 0 || (e.platform == 3 && e.language == 0x409) || (e.platform == 1 && e.language == 0))
            behalten.push_back(e);
    // With no Windows English, Macintosh Roman or Unicode-platform record, all usable names stay.
    // If there are none of those either, the result is a 6-byte table with no records, which is
    // not empty and therefore still replaces the source table.
    if (behalten.empty()) behalten = alle;
    // records sorted by platform, encoding, language and name as the format asks
    std::sort(behalten.begin(), behalten.end(), [](const Eintrag& a, const Eintrag& b) {
        return std::tie(a.platform, a.encoding, a.language, a.id) < std::tie(b.platform, b.encoding, b.language, b.id);
    });
    std::string out, texte;
    appendU16(out, 0);
    appendU16(out, uint32_t(behalten.size()));
    appendU16(out, uint32_t(6 + behalten.size() * 12));
    for (const Eintrag& e : behalten) {
        // Text offsets are 16 bits wide, so the string area may not pass 65535 bytes. Going beyond
        // gives up the whole subset instead of writing wrapped offsets.
        if (texte.size() + e.text.size() > 0xFFFF) return {};
        appendU16(out, e.platform);
        appendU16(out, e.encoding);
        appendU16(out, e.language);
        appendU16(out, e.id);
        appendU16(out, uint32_t(e.text.size()));
        appendU16(out, uint32_t(texte.size()));
        texte += e.text;
    }
    return out + texte;
}

// The (character, glyph) pairs of a cmap subtable of format 0, 4, 6 or 12 for
// which keep(glyph) holds, ascending by character; false for another format
// or a subtable that does not fit the data. A hostile subtable costs at most
// one look a character.
bool cmapPaare(std::string_view d, size_t sub, const std::function<bool(uint32_t)>& keep,
               std::vector<std::pair<uint32_t, uint32_t>>& paare) {
    const uint16_t format = ReadU16BE(d, sub);
    if (format == 0) {
        // Format 0 is 256 glyph bytes behind a 6-byte header, one for each character code.
        if (sub + 6 + 256 > d.size()) return false;
        for (uint32_t c = 0; c < 256; ++c)
            if (const uint32_t g = uint8_t(d[sub + 6 + c]); keep(g)) paare.emplace_back(c, g);
        return true;
    }
    if (format == 6) {
        const uint32_t erster = ReadU16BE(d, sub + 6), anzahl = ReadU16BE(d, sub + 8);
        // The range must lie in the data and must not run past character 0xFFFF, since the format
        // describes 16-bit characters only.
        if (sub + 10 + size_t(anzahl) * 2 > d.size() || erster + anzahl > 0x10000) return false;
        for (uint32_t k = 0; k < anzahl; ++k)
            if (const uint32_t g = ReadU16BE(d, sub + 10 + 2 * size_t(k)); keep(g)) paare.emplace_back(erster + k, g);
        return true;
    }
    if (format == 4) {
        // The stated length is cut to the data. This and the same step for format 12 rely on the
        // caller having checked that the subtable start lies inside the data, or the subtraction
        // would wrap.
        const size_t laenge = std::min<size_t>(ReadU16BE(d, sub + 2), d.size() - sub);
        const size_t seg = ReadU16BE(d, sub + 6) / 2;
        if (16 + seg * 8 > laenge) return false;
        // Four parallel arrays of one word a segment: end codes, a padding word, start codes,
        // deltas and range offsets. That explains 14 for the first array and 16 plus multiples of
        // 2 * seg for the others.
        const size_t ende = sub + 14, anfang = sub + 16 + 2 * seg, delta = anfang + 2 * seg, bereich = delta + 2 * seg;
        int64_t bisher = -1;
        for (size_t s = 0; s < seg; ++s) {
            const uint32_t e = ReadU16BE(d, ende + 2 * s), a = ReadU16BE(d, anfang + 2 * s);
            const uint16_t dl = ReadU16BE(d, delta + 2 * s), ro = ReadU16BE(d, bereich + 2 * s);
            // segments go up; one that reaches back is left out
            if (a > e || int64_t(a) <= bisher) continue;
            // The end of the last accepted segment. Each character can then be visited only once,
            // which bounds the work and keeps the pairs ascending, as cmapSubtable needs.
            bisher = e;
            for (uint32_t c = a; c <= e; ++c) {
                uint32_t g;
                if (ro == 0) {
                    g = (c + dl) & 0xFFFF;
                } else {
                    // A range offset counts from the position of its own word, not from the start
                    // of the subtable. With offset 4 in segment s and c two above the start, the
                    // glyph is read 4 + 4 = 8 bytes behind that word.
                    const size_t at = bereich + 2 * s + ro + 2 * size_t(c - a);
                    if (at + 2 > sub + laenge) break;
                    g = ReadU16BE(d, at);
                    // Zero in the glyph array means no glyph and must stay zero; adding the delta
                    // would turn it into some other glyph.
                    if (g != 0) g = (g + dl) & 0xFFFF;
                }
                // Character 0xFFFF belongs to the closing segment of the format and is no real
                // character.
                if (c != 0xFFFF && keep(g)) paare.emplace_back(c, g);
            }
        }
        return true;
    }
    if (format == 12) {
        const uint64_t laenge = std::min<uint64_t>(ReadU32BE(d, sub + 4), d.size() - sub);
        const uint64_t n = ReadU32BE(d, sub + 12);
        // Divides instead of multiplying, so a huge group count cannot overflow the test. A
        // subtable shorter than its 16-byte header is refused first, as the subtraction needs.
        if (laenge < 16 || n > (laenge - 16) / 12) return false;
        int64_t bisher = -1;
        for (uint64_t k = 0; k < n; ++k) {
            const size_t at = sub + 16 + 12 * size_t(k);
            const uint32_t a = ReadU32BE(d, at), e = ReadU32BE(d, at + 4), g0 = ReadU32BE(d, at + 8);
            // Leaves out groups that are reversed, end above the last Unicode code point or reach
            // back behind the previous group. The code point limit also bounds the loop below.
            if (a > e || e > 0x10FFFF || int64_t(a) <= bisher) continue;
            bisher = e;
            for (uint32_t c = a; c <= e; ++c)
                if (keep(g0 + (c - a))) paare.emplace_back(c, g0 + (c - a));
        }
        return true;
    }
    return false;
}

// A subtable of the pairs: format 6 for Macintosh Roman, format 12 where a
// character lies beyond the basic plane, else format 4. Empty when format 4
// would not fit its 16-bit length.
std::string cmapSubtable(uint16_t platform, const std::vector<std::pair<uint32_t, uint32_t>>& paare) {
    std::string t;
    // The pairs ascend by character, so looking at the last one is enough to tell whether 32-bit
    // codes are needed.
    const bool weit = !paare.empty() && paare.back().first > 0xFFFF;
    if (platform == 1 && !weit) {
        const uint32_t erster = paare.empty() ? 0 : paare.front().first;
        const uint32_t anzahl = paare.empty() ? 0 : paare.back().first - erster + 1;
        // Format 6 is one unbroken array from the first to the last character, so gaps are filled
        // with glyph 0. Characters 65 and 70 alone take six entries.
        std::vector<uint32_t> glyphen(anzahl, 0);
        for (const auto& [c, g] : paare) glyphen[c - erster] = g;
        appendU16(t, 6);
        appendU16(t, 10 + 2 * anzahl);
        appendU16(t, 0);
        appendU16(t, erster);
        appendU16(t, anzahl);
        for (uint32_t g : glyphen) appendU16(t, g);
        return t.size() <= 0xFFFF ? t : std::string();
    }
    // runs of characters whose glyphs follow one another
    struct Lauf {
        uint32_t von, bis, glyph;
    };
    // Characters 65, 66 and 67 with glyphs 10, 11 and 20 give two runs: 65 to 66 from glyph 10,
    // and 67 alone from glyph 20. Both the character and the glyph have to continue for a run to
    // grow.
    std::vector<Lauf> laeufe;
    for (const auto& [c, g] : paare) {
        if (!laeufe.empty() && laeufe.back().bis + 1 == c && laeufe.back().glyph + (c - laeufe.back().von) == g)
            laeufe.back().bis = c;
        else
            laeufe.push_back({c, c, g});
    }
    if (weit) {
        appendU16(t, 12);
        appendU16(t, 0);
        appendU32(t, uint32_t(16 + 12 * laeufe.size()));
        appendU32(t, 0);
        appendU32(t, uint32_t(laeufe.size()));
        for (const Lauf& l : laeufe) appendU32(t, l.von), appendU32(t, l.bis), appendU32(t, l.glyph);
        return t;
    }
    // Format 4 must end with a segment for 0xFFFF; a lookup for a character above the last real
    // run stops there and finds no glyph.
    laeufe.push_back({0xFFFF, 0xFFFF, 0});  // the closing segment
    const size_t seg = laeufe.size();
    // The length field has 16 bits, which allows 8189 segments with the closing one. The empty
    // return makes subsetCmapTable give up.
    if (16 + 8 * seg > 0xFFFF) return {};
    uint32_t power = 1, log2 = 0;
    while (power * 2 <= seg) power *= 2, ++log2;
    appendU16(t, 4);
    appendU16(t, uint32_t(16 + 8 * seg));
    appendU16(t, 0);
    appendU16(t, uint32_t(2 * seg));
    // Search fields as in the font header but counted in bytes of two-byte entries: three segments
    // give power 2 and the values 4, 1 and 6 - 4 = 2.
    appendU16(t, 2 * power);
    appendU16(t, log2);
    appendU16(t, uint32_t(2 * seg - 2 * power));
    for (const Lauf& l : laeufe) appendU16(t, l.bis);
    appendU16(t, 0);
    for (const Lauf& l : laeufe) appendU16(t, l.von);
    // The delta is added to the character modulo 65536. A run from 65 with glyph 10 stores 65481,
    // and 65 + 65481 wraps to 10. The closing segment stores 1, so 0xFFFF wraps to glyph 0.
    for (const Lauf& l : laeufe) appendU16(t, l.von == 0xFFFF ? 1 : (l.glyph - l.von) & 0xFFFF);
    // Range offsets are all zero because each run is fully described by its delta; no glyph array
    // follows.
    for (size_t i = 0; i < seg; ++i) appendU16(t, 0);
    return t;
}

// The character map of the glyphs kept (glyph numbers through `neu`): one
// subtable for each encoding of the source whose subtable can be read, the
// Macintosh ones only where there is no Windows one. Empty
// when there is none or one does not fit (the caller keeps the whole table).
std::string subsetCmapTable(std::string_view c, const std::function<bool(uint32_t)>& keep,
                            const std::function<uint32_t(uint32_t)>& neu) {
    if (c.size() < 4) return {};
    const uint32_t n = ReadU16BE(c, 2);
    if (4 + size_t(n) * 8 > c.size()) return {};
    std::vector<std::pair<uint32_t, std::string>> teile;  // (platform << 16 | encoding, subtable)
    // The number of encoding records looked at is capped, so many records that share one large
    // subtable cannot multiply the work.
    for (uint32_t k = 0; k < n && k < 64; ++k) {
        const uint16_t platform = ReadU16BE(c, 4 + 8 * size_t(k)), encoding = ReadU16BE(c, 6 + 8 * size_t(k));
        const size_t sub = ReadU32BE(c, 8 + 8 * size_t(k));
        if (sub + 6 > c.size()) continue;
        const uint32_t schluessel = uint32_t(platform) << 16 | encoding;
        // The first readable subtable of an encoding wins. An unreadable one has left no entry, so
        // a later record for the same encoding still gets its turn.
        if (std::any_of(teile.begin(), teile.end(), [&](const auto& t) { return t.first == schluessel; })) continue;
        std::vector<std::pair<uint32_t, uint32_t>> paare;
        if (!cmapPaare(c, sub, keep, paare)) continue;
        // Renumbering comes after the filter because keep expects glyph numbers of the source
        // font.
        for (auto& p : paare) p.second = neu(p.second);
        std::string t = cmapSubtable(platform, paare);
        if (t.empty()) return {};
        teile.emplace_back(schluessel, std::move(t));
    }
    // beside a Windows subtable a reader asks for no Macintosh one
    if (std::any_of(teile.begin(), teile.end(), [](const auto& t) { return t.first >> 16 == 3; }))
        std::erase_if(teile, [](const auto& t) { return t.first >> 16 == 1; });
    if (teile.empty()) return {};
    // The key holds the platform in its upper half, so sorting by it orders by platform and then
    // encoding; Windows encoding 1 is 0x30001.
    std::sort(teile.begin(), teile.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    appendU16(out, 0);
    appendU16(out, uint32_t(teile.size()));
    // Subtable offsets count from the start of the cmap table. Two subtables put the first at 4 +
    // 16 = 20.
    uint32_t offset = uint32_t(4 + 8 * teile.size());
    for (const auto& [schluessel, t] : teile) {
        appendU16(out, schluessel >> 16);
        appendU16(out, schluessel & 0xFFFF);
        appendU32(out, offset);
        offset += uint32_t(t.size());
    }
    for (const auto& [schluessel, t] : teile) out += t;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- parsing

int32_t TKP_TTF_CMAP::ParseFontTables(std::string_view d) {
    *this = TKP_TTF_CMAP{};
    // Anything thrown below, such as a failed allocation, ends in a cleared object and result 1,
    // so a half-filled state is not left behind. The results are 0 for success, 3 for data without
    // tables and 1 for other failures.
    try {
        NumTables = d.size() >= 12 ? ReadU16BE(d, 4) : 0;
        if (NumTables == 0) {
            Damaged = true;
            return 3;
        }
        size_t format4 = 0, format12 = 0;
        bool haveFormat4 = false, haveFormat12 = false;
        size_t hmtxOffset = 0, hmtxLength = 0;
        bool haveHmtx = false;
        // The five tables read here must start at least eight bytes before the end of the data;
        // one that starts later marks the font as damaged and stops the loop. Other tables are not
        // checked.
        const size_t limit = d.size() >= 8 ? d.size() - 8 : 0;
        for (int32_t i = 0; i < NumTables && !Damaged; ++i) {
            const size_t at = 12 + size_t(i) * 16;
            if (at + 16 > d.size()) {
                Damaged = true;
                break;
            }
            const std::string_view tag = d.substr(at, 4);
            const size_t off = ReadU32BE(d, at + 8);
            const size_t len = ReadU32BE(d, at + 12);
            const bool known = tag == "cmap" || tag == "maxp" || tag == "hhea" || tag == "hmtx" || tag == "head";
            if (known && off > limit) {
                if (tag == "cmap") HasCmap = true;
                Damaged = true;
                break;
            }
            if (tag == "cmap") {
                HasCmap = true;
                const uint32_t n = ReadU16BE(d, off + 2);
                // The records are only sorted by format here. The last format 4 subtable and the
                // last byte table win, but the first format 12 one. Arrays are filled after the
                // loop, once the whole directory has been seen.
                for (uint32_t k = 0; k < n; ++k) {
                    const size_t rec = off + 4 + size_t(k) * 8;
                    if (rec + 8 > d.size()) {
                        BadSubtable = true;
                        break;
                    }
                    const size_t sub = off + size_t(ReadU32BE(d, rec + 4));
                    if (sub + 6 > d.size()) {
                        BadSubtable = true;
                        continue;
                    }
                    const uint16_t format = ReadU16BE(d, sub);
                    if (format == 4) {
                        format4 = sub;
                        haveFormat4 = true;
                    } else if (format == 12 && !haveFormat12) {
                        format12 = sub;
                        haveFormat12 = true;
                    } else if (format == 0 && sub + 6 + 256 <= d.size()) {
                        std::memcpy(ByteTable, d.data() + sub + 6, 256);
                        HasByteTable = true;
                    }
                }
            } else if (tag == "maxp") {
                NumGlyphs = ReadU16BE(d, off + 4);
            } else if (tag == "hhea") {
                NumberOfHMetrics = ReadU16BE(d, off + 34);
            } else if (tag == "hmtx") {
                // Only noted for now: the glyph count comes from maxp, which follows hmtx in a
                // sorted directory, so the metrics cannot be read yet.
                hmtxOffset = off;
                hmtxLength = std::min(len, d.size() - off);
                haveHmtx = true;
            } else if (tag == "head") {
                UnitsPerEm = ReadU16BE(d, off + 18);
                XMin = readI16(d, off + 36);
                YMin = readI16(d, off + 38);
                XMax = readI16(d, off + 40);
                YMax = readI16(d, off + 42);
            }
        }
        // Outside the range the format allows, a usual size is taken. This also keeps Advance1000
        // from dividing by zero.
        if (UnitsPerEm < 16 || UnitsPerEm > 16384) UnitsPerEm = 2048;
        if (!Damaged) {
            Advance.assign(NumGlyphs, 0);
            LeftSideBearing.assign(NumGlyphs, 0);
            Used.assign(NumGlyphs, 0);
            NewIndex.assign(NumGlyphs, 0);
            if (haveHmtx) {
                // The metric count may claim more pairs than the table holds, so the smaller
                // number counts. Glyphs behind the last pair repeat its advance, which is how a
                // fixed-width font stores a single width.
                const size_t pairs = std::min<size_t>(NumberOfHMetrics, hmtxLength / 4);
                uint16_t lastAdvance = 0;
                int16_t lastLsb = 0;
                for (size_t g = 0; g < NumGlyphs; ++g) {
                    if (g < pairs) {
                        lastAdvance = ReadU16BE(d, hmtxOffset + 4 * g);
                        lastLsb = readI16(d, hmtxOffset + 4 * g + 2);
                    }
                    Advance[g] = lastAdvance;
                    LeftSideBearing[g] = lastLsb;
                }
            }
            if (haveFormat4) {
                const size_t sub = format4;
                const size_t length = std::min<size_t>(ReadU16BE(d, sub + 2), d.size() - sub);
                SegCount = ReadU16BE(d, sub + 6) / 2;
                const size_t need = 16 + size_t(SegCount) * 8;
                // Header and four arrays must fit the subtable. A failure here is treated like a
                // bad record and makes the whole parse fail further down.
                if (need > length) {
                    BadSubtable = true;
                    SegCount = 0;
                } else {
                    EndCode.resize(SegCount);
                    StartCode.resize(SegCount);
                    IdDelta.resize(SegCount);
                    IdRangeOffset.resize(SegCount);
                    for (int32_t s = 0; s < SegCount; ++s) {
                        EndCode[s] = ReadU16BE(d, sub + 14 + 2 * size_t(s));
                        StartCode[s] = ReadU16BE(d, sub + 16 + 2 * size_t(SegCount + s));
                        IdDelta[s] = readI16(d, sub + 16 + 2 * size_t(2 * SegCount + s));
                        IdRangeOffset[s] = ReadU16BE(d, sub + 16 + 2 * size_t(3 * SegCount + s));
                    }
                    // The rest of the subtable is the glyph array that range offsets point into.
                    // Keeping it as a separate vector is why GlyphOf has to turn those offsets
                    // into indexes.
                    for (size_t p = sub + need; p + 2 <= sub + length; p += 2) GlyphIdArray.push_back(ReadU16BE(d, p));
                }
            } else if (!HasCmap) {
                Damaged = true;
            }
            if (haveFormat12) {
                // groups that do not fit the subtable or break its order are left out;
                // the characters of the basic plane keep their format-4 glyphs
                const size_t sub = format12;
                const uint64_t length = std::min<uint64_t>(ReadU32BE(d, sub + 4), d.size() - sub);
                const uint64_t n = ReadU32BE(d, sub + 12);
                if (length >= 16 && n <= (length - 16) / 12) {
                    Groups.reserve(size_t(n));
                    for (size_t k = 0; k < n; ++k) {
                        const size_t at = sub + 16 + 12 * k;
                        Group g{ReadU32BE(d, at), ReadU32BE(d, at + 4), ReadU32BE(d, at + 8)};
                        if (g.first > g.last || g.last > 0x10FFFF || (!Groups.empty() && g.first <= Groups.back().last))
                            continue;
                        Groups.push_back(g);
                    }
                }
            }
        }
    } catch (...) {
        *this = TKP_TTF_CMAP{};
        return 1;
    }
    // One bad subtable is enough to reject the font. Everything read is dropped except the table
    // count and the damage mark, and parsed_ is not set, so lookups give glyph 0.
    if (Damaged || BadSubtable) {
        const int32_t n = NumTables;
        *this = TKP_TTF_CMAP{};
        NumTables = n;
        Damaged = true;
        return n == 0 ? 3 : 1;
    }
    parsed_ = true;
    return 0;
}

// Tries the format 4 segments, then the format 12 groups, then the byte table; the first one that
// covers the character decides, even if its answer is 0. Character 0, an unparsed font and a glyph
// number outside the font all give 0, the missing glyph.
uint16_t TKP_TTF_CMAP::GlyphOf(uint32_t c) const {
    if (c < 1 || !parsed_) return 0;
    uint32_t glyph = 0;
    bool found = false;
    if (c <= 0xFFFF) {
        // segments are sorted by end code
        auto it = std::lower_bound(EndCode.begin(), EndCode.end(), uint16_t(c));
        for (; it != EndCode.end(); ++it) {
            const size_t s = size_t(it - EndCode.begin());
            // The search found the first segment ending at or after c. If that one starts behind
            // c, the character lies in a gap between segments.
            if (StartCode[s] > c) break;
            if (IdRangeOffset[s] == 0) {
                glyph = (c + uint32_t(int32_t(IdDelta[s]))) & 0xFFFF;
                found = true;
            } else {
                // Turns the byte offset into an index of GlyphIdArray by taking off the SegCount -
                // s range-offset words that still lie ahead. With 3 segments, s = 1, offset 4 and
                // c five above the start: 5 + 2 - 3 + 1 = 5.
                const int64_t index = int64_t(c - StartCode[s]) + IdRangeOffset[s] / 2 - SegCount + int64_t(s);
                if (index >= 0 && size_t(index) < GlyphIdArray.size()) {
                    glyph = GlyphIdArray[size_t(index)];
                    if (glyph != 0) glyph = (glyph + uint32_t(int32_t(IdDelta[s]))) & 0xFFFF;
                    found = true;
                }
            }
            break;
        }
    }
    // Groups serve characters beyond the basic plane, and all characters only when there is no
    // format 4 subtable, so format 4 keeps precedence where it exists.
    if (!found && (c > 0xFFFF || EndCode.empty()) && !Groups.empty()) {
        auto it = std::lower_bound(Groups.begin(), Groups.end(), c,
                                   [](const Group& g, uint32_t v) { return g.last < v; });
        if (it != Groups.end() && it->first <= c) {
            const uint64_t g = uint64_t(it->glyph) + (c - it->first);
            glyph = g < NumGlyphs ? uint32_t(g) : 0;
            found = true;
        }
    }
    if (!found && HasByteTable && c <= 255) glyph = ByteTable[c];
    return glyph < NumGlyphs ? uint16_t(glyph) : 0;
}

// Records a use in two ways: the character as a bit in UsedChars, and the glyph in Used. A Glyph
// of 0 or more names the glyph directly and skips the character lookup; a negative one asks for
// the lookup.
void TKP_TTF_CMAP::MarkChar(uint32_t Code, int32_t Glyph, bool UseByteTable, std::vector<uint16_t>& UsedChars) {
    if (Code <= 0xFFFF) {
        if (UsedChars.size() < 4096) UsedChars.resize(4096, 0);
        // One bit for each basic-plane character, 4096 words of 16 bits. Code 65 is bit 1 of word
        // 4. Larger codes have no place here, though their glyphs are still marked.
        UsedChars[Code / 16] |= uint16_t(1u << (Code % 16));
    }
    if (!parsed_) return;
    if (Glyph < 0) {
        if (Code < 1) return;
        // a symbol font's bytes through its byte table, else through the character map
        // (a symbol face keeps its codes at F000 and above)
        uint32_t g = (UseByteTable && HasByteTable && Code < 256) ? ByteTable[Code] : GlyphOf(Code);
        if (g == 0 && UseByteTable && Code < 256) g = GlyphOf(0xF000 + Code);
        if (g < NumGlyphs) Used[g] = 1;
        // Notes that something other than blank space was used: a CID font disregards only the
        // space, other fonts also tab and no-break space.
        if (CidFont ? Code != 32 : (Code != 9 && Code != 32 && Code != 160)) VisibleUsed = true;
        // Greek capital omega also marks the ohm sign, and capital delta below also marks the
        // increment sign, so the glyphs of both look-alikes reach the subset. The recursion ends
        // after one step, as neither partner code has a partner of its own.
        if (Code == 937) MarkChar(8486, -1, false, UsedChars);
        if (Code == 916) MarkChar(8710, -1, false, UsedChars);
    } else if (uint32_t(Glyph) < NumGlyphs) {
        Used[size_t(Glyph)] = 1;
    }
}

// PDF glyph widths are in thousandths of the em: an advance of 1024 with 2048 units gives 500. A
// glyph without an entry has width 0.
double TKP_TTF_CMAP::Advance1000(uint32_t Glyph) const {
    if (Glyph >= Advance.size()) return 0;
    return Advance[Glyph] * 1000.0 / UnitsPerEm;
}

// ---------------------------------------------------------------- metrics

TrueTypeMetrics ReadTrueTypeMetrics(std::string_view d) {
    TrueTypeMetrics m;
    const auto dir = readDirectory(d);
    const TableRecord* head = findTable(dir, "head");
    const TableRecord* hhea = findTable(dir, "hhea");
    // Without head or hhea the result keeps its defaults and Valid is not set here. Other tables
    // are optional, and fields cut off by the end of the data read as zero.
    if (!head || !hhea) return m;
    m.Valid = true;
    m.UnitsPerEm = ReadU16BE(d, head->offset + 18);
    if (m.UnitsPerEm < 16 || m.UnitsPerEm > 16384) m.UnitsPerEm = 2048;
    m.XMin = readI16(d, head->offset + 36);
    m.YMin = readI16(d, head->offset + 38);
    m.XMax = readI16(d, head->offset + 40);
    m.YMax = readI16(d, head->offset + 42);
    m.MacStyle = ReadU16BE(d, head->offset + 44);
    const int32_t hheaAscent = readI16(d, hhea->offset + 4), hheaDescent = readI16(d, hhea->offset + 6);
    m.LineGap = readI16(d, hhea->offset + 8);
    m.MaxWidth = ReadU16BE(d, hhea->offset + 10);
    // The hhea values stand in until OS/2 supplies better ones. Its descent is negative below the
    // baseline, whereas WinDescent counts downwards as a positive number, hence the change of
    // sign.
    m.WinAscent = hheaAscent;
    m.WinDescent = -hheaDescent;
    m.TypoAscent = hheaAscent;
    m.TypoDescent = hheaDescent;
    if (const TableRecord* os2 = findTable(dir, "OS/2"); os2 && os2->length >= 78) {
        const size_t o = os2->offset;
        const uint16_t version = ReadU16BE(d, o);
        m.AvgWidth = readI16(d, o + 2);
        m.Weight = ReadU16BE(d, o + 4);
        m.FsType = ReadU16BE(d, o + 8);
        m.TypoAscent = readI16(d, o + 68);
        m.TypoDescent = readI16(d, o + 70);
        const int32_t wa = ReadU16BE(d, o + 74), wd = ReadU16BE(d, o + 76);
        // Two zero Windows values count as not filled in, and the hhea heights stay.
        if (wa + wd > 0) {
            m.WinAscent = wa;
            m.WinDescent = wd;
        }
        // The x-height and cap height fields exist only from table version 2 on, so both version
        // and length have to allow them.
        if (version >= 2 && os2->length >= 90) {
            m.XHeight = readI16(d, o + 86);
            m.CapHeight = readI16(d, o + 88);
        }
    }
    // Last resort when neither table gives a usable height: four fifths of the em above the
    // baseline and the rest below, 800 and 200 for 1000 units.
    if (m.WinAscent + m.WinDescent <= 0) {
        m.WinAscent = m.UnitsPerEm * 4 / 5;
        m.WinDescent = m.UnitsPerEm - m.WinAscent;
    }
    // The part of the line height that exceeds the em: 1854 + 434 - 2048 = 240. A font lower than
    // its em gets 0.
    m.InternalLeading = std::max(0, m.WinAscent + m.WinDescent - int32_t(m.UnitsPerEm));
    // The angle is a signed 16.16 fixed-point number, so 0xFFF40000 becomes -12 degrees. The cast
    // to a signed type is needed for fonts leaning to the right, whose angle is negative.
    if (const TableRecord* post = findTable(dir, "post"); post && post->length >= 8)
        m.ItalicAngle = int32_t(ReadU32BE(d, post->offset + 4)) / 65536.0;
    if (const TableRecord* cmap = findTable(dir, "cmap")) {
        const uint32_t n = ReadU16BE(d, cmap->offset + 2);
        bool symbol = false, unicode = false;
        for (uint32_t k = 0; k < n && k < 64; ++k) {
            const uint16_t p = ReadU16BE(d, cmap->offset + 4 + 8 * k), e = ReadU16BE(d, cmap->offset + 6 + 8 * k);
            if (p == 3 && e == 0) symbol = true;
            if ((p == 3 && (e == 1 || e == 10)) || p == 0) unicode = true;
        }
        // A font with both a symbol and a Unicode encoding counts as an ordinary one, as its
        // characters can be looked up directly.
        m.Symbol = symbol && !unicode;
    }
    return m;
}

std::string ExtractCollectionFace(std::string_view d, int32_t Index) {
    if (d.size() < 12) return {};
    // Data that is no collection comes back whole, whatever the index. An empty string means the
    // index or the face's directory is unusable.
    if (d.substr(0, 4) != "ttcf") return std::string(d);
    const uint32_t count = ReadU32BE(d, 8);
    if (Index < 0 || uint32_t(Index) >= count || 12 + 4 * size_t(Index) + 4 > d.size()) return {};
    const size_t start = ReadU32BE(d, 12 + 4 * size_t(Index));
    if (start + 12 > d.size()) return {};
    // the face's directory refers to offsets in the whole file
    std::string_view face = d.substr(start);
    const uint32_t n = ReadU16BE(face, 4);
    std::vector<std::pair<std::string, std::string>> tables;
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = 12 + size_t(i) * 16;
        if (at + 16 > face.size()) return {};
        const size_t off = ReadU32BE(face, at + 8), len = ReadU32BE(face, at + 12);
        // Stricter than readDirectory: a table that does not fit is not cut, the whole face is
        // refused.
        if (off > d.size() || len > d.size() - off) return {};
        tables.emplace_back(std::string(face.substr(at, 4)), std::string(d.substr(off, len)));
    }
    // Faces of a collection may share tables; each is copied, so the result stands alone with a
    // new directory, offsets and checksums.
    return assembleFont(ReadU32BE(face, 0), std::move(tables));
}

// ---------------------------------------------------------------- subsetting

bool SubsetFont(std::string_view src, std::string& Dest, std::vector<uint16_t>& NewIndex, std::vector<uint8_t>& Used,
                bool CidForm, const std::string& FontName) {
    // Only fonts with TrueType outlines and version 1.0 are handled. A false result leaves Dest as
    // it was, since it is assigned only at the end, but Used and NewIndex may already have been
    // changed.
    if (src.size() < 12 || ReadU32BE(src, 0) != 0x00010000) return false;
    bool damaged = false;
    const auto dir = readDirectory(src, &damaged);
    const TableRecord* head = findTable(dir, "head");
    const TableRecord* maxp = findTable(dir, "maxp");
    const TableRecord* loca = findTable(dir, "loca");
    const TableRecord* glyf = findTable(dir, "glyf");
    const TableRecord* hhea = findTable(dir, "hhea");
    const TableRecord* hmtx = findTable(dir, "hmtx");
    if (damaged || !head || !maxp || head->length < 54 || maxp->length < 6) return false;
    if (!loca || !glyf) return false;
    if (CidForm && (!hhea || !hmtx || hhea->length < 36)) throw std::runtime_error("Error when processing the font " + FontName);
    // The low byte of the head field that chooses the loca format: 0 for half offsets in 16 bits,
    // otherwise full offsets in 32 bits. The new loca keeps this format, so the field can be
    // copied unchanged.
    const bool longLoca = uint8_t(src[head->offset + 51]) != 0;
    const uint32_t numGlyphs = ReadU16BE(src, maxp->offset + 4);
    if (numGlyphs == 0) return false;
    // loca has one entry more than there are glyphs, because a glyph's length is the distance to
    // the next entry.
    if (loca->length < (numGlyphs + 1) * (longLoca ? 4u : 2u)) return false;
    const std::string_view glyfData = src.substr(glyf->offset, glyf->length);
    auto locaAt = [&](uint32_t g) -> uint32_t {
        return longLoca ? ReadU32BE(src, loca->offset + 4 * size_t(g)) : 2u * ReadU16BE(src, loca->offset + 2 * size_t(g));
    };
    // A view of the glyph's outline in the source. Equal offsets mean a glyph without outline,
    // such as a space; reversed or outlying offsets are treated the same way.
    auto glyphData = [&](uint32_t g) -> std::string_view {
        if (g >= numGlyphs) return {};
        const uint32_t a = locaAt(g), b = locaAt(g + 1);
        if (a >= b || b > glyfData.size()) return {};
        return glyfData.substr(a, b - a);
    };
    Used.resize(numGlyphs, 0);
    NewIndex.resize(numGlyphs, 0);
    Used[0] = 1;  // the missing-glyph shape stays

    std::string newGlyf;
    std::vector<uint32_t> offsets;
    uint32_t newCount = numGlyphs;
    std::vector<uint32_t> order;  // source glyph of every new position (UINT32_MAX: empty)
    if (!CidForm) {
        // composites keep their components, also nested ones
        std::vector<uint32_t> work;
        for (uint32_t g = 0; g < numGlyphs; ++g)
            if (Used[g]) work.push_back(g);
        // Each glyph enters the list at most once, since it is marked before it is added.
        // Composites that refer to each other therefore cannot keep the loop running.
        while (!work.empty()) {
            const uint32_t g = work.back();
            work.pop_back();
            for (const auto& [pos, c] : glyphComponents(glyphData(g)))
                if (c < numGlyphs && !Used[c]) {
                    Used[c] = 1;
                    work.push_back(c);
                }
        }
        // the glyphs keep their numbers (the character map names them); the
        // ones behind the last used glyph go with their entries
        uint32_t letzter = 0;
        for (uint32_t g = 0; g < numGlyphs; ++g)
            if (Used[g]) letzter = g;
        // Cutting the tail requires rewriting hmtx and the metric count in hhea to match. If that
        // cannot be done, the full glyph count stays. With glyphs 0 and 36 used the new count is
        // 37.
        newCount = hhea && hmtx && hhea->length >= 36 ? letzter + 1 : numGlyphs;
        for (uint32_t g = 0; g < newCount; ++g) {
            // An unused glyph adds no data, so its offset equals the next one and it becomes an
            // empty glyph under its old number.
            offsets.push_back(uint32_t(newGlyf.size()));
            if (Used[g]) {
                newGlyf += glyphData(g);
                while (newGlyf.size() % (longLoca ? 4 : 2)) newGlyf += '\0';
            }
        }
        offsets.push_back(uint32_t(newGlyf.size()));
    } else {
        // Position 0 is the missing glyph. The others go where NewIndex says, and a number nobody
        // claims stays as a gap. A used glyph without a new number is passed over here, but can
        // still come in as a component.
        order.assign(1, 0);
        for (uint32_t g = 1; g < numGlyphs; ++g) {
            if (!Used[g]) continue;
            const uint32_t n = NewIndex[g];
            if (n == 0) continue;
            if (n >= order.size()) order.resize(size_t(n) + 1, UINT32_MAX);
            order[n] = g;
        }
        std::vector<std::string> data(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] != UINT32_MAX) data[i] = std::string(glyphData(order[i]));
        }
        // The list grows while it is walked, so components added at the end are searched for their
        // own components in turn.
        for (size_t i = 1; i < order.size(); ++i) {
            if (order[i] == UINT32_MAX) continue;
            // The component list is a separate vector made before the body runs, so it stays good
            // when adding to data moves the strings.
            for (const auto& [pos, c] : glyphComponents(data[i])) {
                if (c >= numGlyphs) continue;
                if (!Used[c] || (c != 0 && NewIndex[c] == 0)) {
                    Used[c] = 1;
                    // The new number is the position the glyph is about to take, so it must be set
                    // before the push. With three glyphs placed, a missing component gets number
                    // 3.
                    NewIndex[c] = uint16_t(std::min<size_t>(order.size(), 0xFFFF));
                    order.push_back(c);
                    data.emplace_back(glyphData(c));
                }
                // The composite must name its parts by their new numbers; the source number would
                // show another shape or none.
                putU16(data[i], pos, NewIndex[c]);
            }
            // Glyph numbers have 16 bits, so a larger subset is refused instead of ending up with
            // clamped numbers.
            if (order.size() > 0xFFFF) return false;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            offsets.push_back(uint32_t(newGlyf.size()));
            newGlyf += data[i];
            while (newGlyf.size() % (longLoca ? 4 : 2)) newGlyf += '\0';
        }
        // The closing entry gives the last glyph its length; both forms add it.
        offsets.push_back(uint32_t(newGlyf.size()));
        newCount = uint32_t(order.size());
    }
    // Short entries hold half the offset, so the largest that can be written is 2 * 0xFFFF =
    // 0x1FFFE. Padding each glyph to an even length makes the halving exact.
    if (!longLoca && newGlyf.size() > 0x1FFFE) return false;
    std::string newLoca;
    for (size_t i = 1; i < offsets.size(); ++i)
        if (offsets[i] < offsets[i - 1]) throw std::logic_error("LOCA Table corrupted");
    for (uint32_t o : offsets) {
        if (longLoca) appendU32(newLoca, o);
        else appendU16(newLoca, o / 2);
    }

    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& r : dir) {
        const std::string t = lowerTag(r.tag);
        std::string body(src.substr(r.offset, r.length));
        if (t == "glyf") {
            tables.emplace_back(r.tag, newGlyf);
        } else if (t == "loca") {
            tables.emplace_back(r.tag, newLoca);
        } else if (t == "hmtx" && hhea && hmtx && hhea->length >= 36) {
            // one metric a glyph of the subset; an unused glyph's are zero
            std::string h;
            // The source may give full pairs for only the first nhm glyphs and bare side bearings
            // for the rest. The new table holds a full pair for each glyph, which is why hhea is
            // later given newCount as its metric count.
            const uint32_t nhm = std::min<uint32_t>(ReadU16BE(src, hhea->offset + 34), numGlyphs);
            if (size_t(hmtx->offset) + 4 * size_t(nhm) + 2 * size_t(numGlyphs - nhm) > src.size() ||
                hmtx->length < 4 * size_t(nhm) + 2 * size_t(numGlyphs - nhm))
                return false;
            for (uint32_t i = 0; i < newCount; ++i) {
                if (!CidForm && !Used[i]) {
                    appendU32(h, 0);
                    continue;
                }
                // Finds the source glyph for this position. A gap in the CID numbering takes the
                // advance of glyph 0 and a side bearing of zero.
                const uint32_t g = !CidForm ? i : order[i] == UINT32_MAX ? 0 : order[i];
                const bool leer = CidForm && order[i] == UINT32_MAX;
                // A glyph behind the pairs uses the last advance but its own side bearing. With 2
                // pairs, glyph 4 takes the advance of pair 1 and the bearing at byte 8 + 2 * 2 =
                // 12.
                const uint32_t k = nhm == 0 ? 0 : std::min(g, nhm - 1);
                appendU16(h, ReadU16BE(src, hmtx->offset + 4 * size_t(k)));
                const int16_t lsb = g < nhm ? readI16(src, hmtx->offset + 4 * size_t(g) + 2)
                                            : readI16(src, hmtx->offset + 4 * size_t(nhm) + 2 * size_t(g - nhm));
                appendU16(h, uint16_t(leer ? 0 : lsb));
            }
            tables.emplace_back(r.tag, h);
        } else if (CidForm && longLoca && !(t == "fpgm" || t == "cvt " || t == "prep" || t == "head" || t == "os/2" ||
                                             t == "hhea" || t == "maxp")) {
            // With long offsets the CID form also drops cmap, name and post and keeps only the
            // tables needed to draw glyphs. With short offsets those three go through the branches
            // below.
            continue;
        } else if (!(t == "cmap" || t == "fpgm" || t == "cvt " || t == "prep" || t == "head" || t == "os/2" ||
                     t == "hhea" || t == "hmtx" || t == "maxp" || t == "name" || t == "post")) {
            // layout, kerning and other tables: a PDF viewer places every glyph itself
            continue;
        } else if (t == "name" || t == "cmap") {
            // the names a reader needs and the characters of the glyphs kept
            std::string teil;
            if (t == "name") {
                teil = subsetNameTable(body);
            } else {
                auto behalten = [&](uint32_t g) {
                    // Used already includes the components added above, so characters that lead to
                    // them stay mapped too. Glyph 0 is left out because an unmapped character
                    // leads to it anyway.
                    return g != 0 && g < numGlyphs && Used[g] && (!CidForm || NewIndex[g] != 0);
                };
                auto neu = [&](uint32_t g) { return CidForm ? uint32_t(NewIndex[g]) : g; };
                teil = subsetCmapTable(body, behalten, neu);
            }
            tables.emplace_back(r.tag, teil.empty() ? body : teil);
        } else if (t == "post") {
            // glyph names are not needed: the header alone, as format 3
            if (body.size() < 32) continue;
            body.resize(32);
            body[0] = 0, body[1] = 3, body[2] = 0, body[3] = 0;
            tables.emplace_back(r.tag, body);
        } else {
            // The counts in hhea and maxp must agree with the new hmtx and loca, or a reader would
            // take metrics and offsets from the wrong places.
            if (t == "hhea" && hhea && hhea->length >= 36 && hmtx) putU16(body, 34, newCount);
            if (t == "maxp") putU16(body, 4, newCount);
            if (t == "head" && body.size() >= 12) {
                body[8] = body[9] = body[10] = body[11] = 0;  // checksum adjustment, no longer valid
            }
            tables.emplace_back(r.tag, body);
        }
    }
    // Table checksums and offsets are worked out anew here, so the changes to the table bodies
    // above need no bookkeeping of their own.
    Dest = assembleFont(0x00010000, std::move(tables));
    return true;
}

}  // namespace kv::pdf
