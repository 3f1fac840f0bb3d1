#include "pdf/objects/truetype.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

namespace kv::pdf {

uint16_t ReadU16BE(std::string_view d, size_t off) {
    if (off > d.size() || d.size() - off < 2) return 0;
    return uint16_t((uint8_t(d[off]) << 8) | uint8_t(d[off + 1]));
}

uint32_t ReadU32BE(std::string_view d, size_t off) {
    if (off > d.size() || d.size() - off < 4) return 0;
    return (uint32_t(uint8_t(d[off])) << 24) | (uint32_t(uint8_t(d[off + 1])) << 16) |
           (uint32_t(uint8_t(d[off + 2])) << 8) | uint32_t(uint8_t(d[off + 3]));
}

namespace {

int16_t readI16(std::string_view d, size_t off) { return int16_t(ReadU16BE(d, off)); }

void putU16(std::string& s, size_t off, uint32_t v) {
    if (off + 2 > s.size()) return;
    s[off] = char((v >> 8) & 0xFF);
    s[off + 1] = char(v & 0xFF);
}

void appendU16(std::string& s, uint32_t v) {
    s += char((v >> 8) & 0xFF);
    s += char(v & 0xFF);
}

void appendU32(std::string& s, uint32_t v) {
    appendU16(s, v >> 16);
    appendU16(s, v & 0xFFFF);
}

struct TableRecord {
    std::string tag;
    uint32_t checksum = 0, offset = 0, length = 0;
};

// The table directory; records that do not lie inside the data are left out
// (and reported through `damaged`).
std::vector<TableRecord> readDirectory(std::string_view d, bool* damaged = nullptr) {
    std::vector<TableRecord> list;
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

const TableRecord* findTable(const std::vector<TableRecord>& list, std::string_view tag) {
    for (const auto& r : list)
        if (r.tag == tag) return &r;
    return nullptr;
}

std::string lowerTag(const std::string& t) {
    std::string s = t;
    for (char& c : s) c = char(std::tolower(uint8_t(c)));
    return s;
}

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
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    const uint16_t n = uint16_t(tables.size());
    uint16_t power = 1, log2 = 0;
    while (uint32_t(power) * 2 <= n) power *= 2, ++log2;
    appendU32(out, version);
    appendU16(out, n);
    appendU16(out, power * 16u);
    appendU16(out, log2);
    appendU16(out, n * 16u - power * 16u);
    uint32_t offset = uint32_t(12 + 16 * size_t(n));
    for (const auto& [tag, data] : tables) {
        out += tag;
        appendU32(out, tableChecksum(data));
        appendU32(out, offset);
        appendU32(out, uint32_t(data.size()));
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
    if (g.size() < 10 || readI16(g, 0) != -1) return list;
    size_t p = 10;
    for (int guard = 0; guard < 1024; ++guard) {
        if (p + 4 > g.size()) break;
        const uint16_t flags = ReadU16BE(g, p);
        list.emplace_back(p + 2, ReadU16BE(g, p + 2));
        p += 4;
        p += (flags & 0x0001) ? 4 : 2;
        if (flags & 0x0008) p += 2;
        else if (flags & 0x0040) p += 4;
        else if (flags & 0x0080) p += 8;
        if (!(flags & 0x0020)) break;
    }
    return list;
}

}  // namespace

// ---------------------------------------------------------------- parsing

int32_t TKP_TTF_CMAP::ParseFontTables(std::string_view d) {
    *this = TKP_TTF_CMAP{};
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
        if (UnitsPerEm < 16 || UnitsPerEm > 16384) UnitsPerEm = 2048;
        if (!Damaged) {
            Advance.assign(NumGlyphs, 0);
            LeftSideBearing.assign(NumGlyphs, 0);
            Used.assign(NumGlyphs, 0);
            NewIndex.assign(NumGlyphs, 0);
            if (haveHmtx) {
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

uint16_t TKP_TTF_CMAP::GlyphOf(uint32_t c) const {
    if (c < 1 || !parsed_) return 0;
    uint32_t glyph = 0;
    bool found = false;
    if (c <= 0xFFFF) {
        // segments are sorted by end code
        auto it = std::lower_bound(EndCode.begin(), EndCode.end(), uint16_t(c));
        for (; it != EndCode.end(); ++it) {
            const size_t s = size_t(it - EndCode.begin());
            if (StartCode[s] > c) break;
            if (IdRangeOffset[s] == 0) {
                glyph = (c + uint32_t(int32_t(IdDelta[s]))) & 0xFFFF;
                found = true;
            } else {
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

void TKP_TTF_CMAP::MarkChar(uint32_t Code, int32_t Glyph, bool UseByteTable, std::vector<uint16_t>& UsedChars) {
    if (Code <= 0xFFFF) {
        if (UsedChars.size() < 4096) UsedChars.resize(4096, 0);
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
        if (CidFont ? Code != 32 : (Code != 9 && Code != 32 && Code != 160)) VisibleUsed = true;
        if (Code == 937) MarkChar(8486, -1, false, UsedChars);
        if (Code == 916) MarkChar(8710, -1, false, UsedChars);
    } else if (uint32_t(Glyph) < NumGlyphs) {
        Used[size_t(Glyph)] = 1;
    }
}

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
        if (wa + wd > 0) {
            m.WinAscent = wa;
            m.WinDescent = wd;
        }
        if (version >= 2 && os2->length >= 90) {
            m.XHeight = readI16(d, o + 86);
            m.CapHeight = readI16(d, o + 88);
        }
    }
    if (m.WinAscent + m.WinDescent <= 0) {
        m.WinAscent = m.UnitsPerEm * 4 / 5;
        m.WinDescent = m.UnitsPerEm - m.WinAscent;
    }
    m.InternalLeading = std::max(0, m.WinAscent + m.WinDescent - int32_t(m.UnitsPerEm));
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
        m.Symbol = symbol && !unicode;
    }
    return m;
}

std::string ExtractCollectionFace(std::string_view d, int32_t Index) {
    if (d.size() < 12) return {};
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
        if (off > d.size() || len > d.size() - off) return {};
        tables.emplace_back(std::string(face.substr(at, 4)), std::string(d.substr(off, len)));
    }
    return assembleFont(ReadU32BE(face, 0), std::move(tables));
}

// ---------------------------------------------------------------- subsetting

bool SubsetFont(std::string_view src, std::string& Dest, std::vector<uint16_t>& NewIndex, std::vector<uint8_t>& Used,
                bool CidForm, const std::string& FontName) {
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
    const bool longLoca = uint8_t(src[head->offset + 51]) != 0;
    const uint32_t numGlyphs = ReadU16BE(src, maxp->offset + 4);
    if (numGlyphs == 0) return false;
    if (loca->length < (numGlyphs + 1) * (longLoca ? 4u : 2u)) return false;
    const std::string_view glyfData = src.substr(glyf->offset, glyf->length);
    auto locaAt = [&](uint32_t g) -> uint32_t {
        return longLoca ? ReadU32BE(src, loca->offset + 4 * size_t(g)) : 2u * ReadU16BE(src, loca->offset + 2 * size_t(g));
    };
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
        newCount = hhea && hmtx && hhea->length >= 36 ? letzter + 1 : numGlyphs;
        for (uint32_t g = 0; g < newCount; ++g) {
            offsets.push_back(uint32_t(newGlyf.size()));
            if (Used[g]) {
                newGlyf += glyphData(g);
                while (newGlyf.size() % (longLoca ? 4 : 2)) newGlyf += '\0';
            }
        }
        offsets.push_back(uint32_t(newGlyf.size()));
    } else {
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
        for (size_t i = 1; i < order.size(); ++i) {
            if (order[i] == UINT32_MAX) continue;
            for (const auto& [pos, c] : glyphComponents(data[i])) {
                if (c >= numGlyphs) continue;
                if (!Used[c] || (c != 0 && NewIndex[c] == 0)) {
                    Used[c] = 1;
                    NewIndex[c] = uint16_t(std::min<size_t>(order.size(), 0xFFFF));
                    order.push_back(c);
                    data.emplace_back(glyphData(c));
                }
                putU16(data[i], pos, NewIndex[c]);
            }
            if (order.size() > 0xFFFF) return false;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            offsets.push_back(uint32_t(newGlyf.size()));
            newGlyf += data[i];
            while (newGlyf.size() % (longLoca ? 4 : 2)) newGlyf += '\0';
        }
        offsets.push_back(uint32_t(newGlyf.size()));
        newCount = uint32_t(order.size());
    }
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
        } else if (t == "hmtx" && hhea && hhea->length >= 36) {
            // one metric a glyph of the subset; an unused glyph's are zero
            std::string h;
            const uint32_t nhm = std::min<uint32_t>(ReadU16BE(src, hhea->offset + 34), numGlyphs);
            if (size_t(hmtx->offset) + 4 * size_t(nhm) + 2 * size_t(numGlyphs - nhm) > src.size() ||
                hmtx->length < 4 * size_t(nhm) + 2 * size_t(numGlyphs - nhm))
                return false;
            for (uint32_t i = 0; i < newCount; ++i) {
                if (!CidForm && !Used[i]) {
                    appendU32(h, 0);
                    continue;
                }
                const uint32_t g = !CidForm ? i : order[i] == UINT32_MAX ? 0 : order[i];
                const bool leer = CidForm && order[i] == UINT32_MAX;
                const uint32_t k = nhm == 0 ? 0 : std::min(g, nhm - 1);
                appendU16(h, ReadU16BE(src, hmtx->offset + 4 * size_t(k)));
                const int16_t lsb = g < nhm ? readI16(src, hmtx->offset + 4 * size_t(g) + 2)
                                            : readI16(src, hmtx->offset + 4 * size_t(nhm) + 2 * size_t(g - nhm));
                appendU16(h, uint16_t(leer ? 0 : lsb));
            }
            tables.emplace_back(r.tag, h);
        } else if (CidForm && longLoca && !(t == "fpgm" || t == "cvt " || t == "prep" || t == "head" || t == "os/2" ||
                                             t == "hhea" || t == "maxp")) {
            continue;
        } else if (!(t == "cmap" || t == "fpgm" || t == "cvt " || t == "prep" || t == "head" || t == "os/2" ||
                     t == "hhea" || t == "hmtx" || t == "maxp" || t == "name" || t == "post")) {
            // layout, kerning and other tables: a PDF viewer places every glyph itself
            continue;
        } else if (t == "post") {
            // glyph names are not needed: the header alone, as format 3
            if (body.size() < 32) continue;
            body.resize(32);
            body[0] = 0, body[1] = 3, body[2] = 0, body[3] = 0;
            tables.emplace_back(r.tag, body);
        } else {
            if (t == "hhea" && hhea && hhea->length >= 36 && hmtx) putU16(body, 34, newCount);
            if (t == "maxp") putU16(body, 4, newCount);
            if (t == "head" && body.size() >= 12) {
                body[8] = body[9] = body[10] = body[11] = 0;  // checksum adjustment, no longer valid
            }
            tables.emplace_back(r.tag, body);
        }
    }
    Dest = assembleFont(0x00010000, std::move(tables));
    return true;
}

}  // namespace kv::pdf
