// TrueType font programs for embedding: the tables the writer needs (cmap,
// glyph count, horizontal metrics, units per em, bounding box and the
// metrics of the font descriptor), the record of the characters and glyphs a
// document uses, and the writer's own subsetter.
//
// Hostile data: every read is checked against the data; a table outside the
// data marks the font damaged and it is embedded whole or not at all; the
// subsetter refuses what it cannot walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::pdf {

class TKP_TTF_CMAP {
public:
    // Result of parsing: 0 good, 1 damaged (tables dropped), 3 no tables at all.
    int32_t ParseFontTables(std::string_view Data);

    // Glyph of a character through the format-4 subtable, characters above
    // U+FFFF (and every character of a face without format 4) through the
    // format-12 groups, else the byte table for codes up to 255; 0 when none
    // or outside the glyph count.
    uint16_t GlyphOf(uint32_t Code) const;
    // Records a character (and its glyph); Glyph < 0: found from the cmap.
    void MarkChar(uint32_t Code, int32_t Glyph, bool ByteTable, std::vector<uint16_t>& UsedChars);

    bool Parsed() const { return parsed_; }

    int32_t NumTables = 0;
    bool Damaged = false, BadSubtable = false, HasCmap = false;
    uint8_t ByteTable[256] = {};
    bool HasByteTable = false;
    // format-4 segments
    int32_t SegCount = 0;
    std::vector<uint16_t> EndCode, StartCode, IdRangeOffset, GlyphIdArray;
    std::vector<int16_t> IdDelta;
    // format-12 groups (first character, last character, first glyph), ascending
    struct Group {
        uint32_t first = 0, last = 0, glyph = 0;
    };
    std::vector<Group> Groups;
    uint16_t NumGlyphs = 0, NumberOfHMetrics = 0;
    uint16_t UnitsPerEm = 2048;
    int16_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::vector<uint16_t> Advance;
    std::vector<int16_t> LeftSideBearing;
    std::vector<uint8_t> Used;       // per glyph
    std::vector<uint16_t> NewIndex;  // per glyph, CID subsets
    bool VisibleUsed = false;
    bool CidFont = false;  // any character but the blank counts as visible

    // Advance of a glyph in thousandths of the em (0 outside the glyphs).
    double Advance1000(uint32_t Glyph) const;

private:
    bool parsed_ = false;
};

// Metrics of a face for its font descriptor, in font units unless said.
struct TrueTypeMetrics {
    bool Valid = false;
    uint16_t UnitsPerEm = 1000;
    int32_t WinAscent = 0, WinDescent = 0;        // OS/2 (hhea when missing), descent positive
    int32_t TypoAscent = 0, TypoDescent = 0;      // OS/2, descent negative
    int32_t LineGap = 0, InternalLeading = 0;
    int32_t CapHeight = 0, XHeight = 0, AvgWidth = 0, MaxWidth = 0;
    int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    double ItalicAngle = 0;
    uint16_t FsType = 0;        // embedding permissions
    uint16_t MacStyle = 0;
    uint16_t Weight = 400;
    bool Symbol = false;        // the cmap has only a symbol subtable (3, 0)
};
TrueTypeMetrics ReadTrueTypeMetrics(std::string_view Data);

// The face of a collection file as a font file of its own (tables copied);
// a plain font file comes back unchanged; empty when the data is unusable.
std::string ExtractCollectionFace(std::string_view Data, int32_t Index);

// The writer's own subsetter. Simple form: every table kept, unused glyphs
// left empty, glyph indices unchanged. CID form: glyphs renumbered by
// NewIndex (composite components appended), hmtx and loca rebuilt. False
// when the font cannot be handled (then nothing is to be used).
bool SubsetFont(std::string_view Source, std::string& Dest, std::vector<uint16_t>& NewIndex,
                std::vector<uint8_t>& Used, bool CidForm, const std::string& FontName);

// Big-endian reading inside the data (0 beyond its end).
uint16_t ReadU16BE(std::string_view d, size_t off);
uint32_t ReadU32BE(std::string_view d, size_t off);

}  // namespace kv::pdf
