// Fonts of the PDF writer: the TrueType table reader and subsetter (on a
// small font of four glyphs, one of them composite, and on the installed
// fonts), single-byte encodings, ToUnicode maps, W arrays and font selection.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/objects/schriften.h"
#include "pdf/objects/truetype.h"
#include "tests/pdf/pdfausgabe.h"

using namespace kv::pdf;

namespace {

// A file that cannot be opened gives an empty string, not an error, so several tests first check
// that the font is not empty. Binary mode keeps the bytes unchanged.
std::string schriftDateiLesen(const std::string& pfad) {
    std::ifstream in(pfad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Glyphs: 0 empty, 1 square ("A"), 2 triangle ("B"), 3 composite of 1 and 2 ("C").
std::string kleineSchrift(bool langesLoca) {
    return schriftDateiLesen(std::string(KV_QUELLORDNER) + "/fuzz/corpus/truetype/" +
                 (langesLoca ? "klein_lang.ttf" : "klein_kurz.ttf"));
}

// Searches the table directory, whose 16-byte records start at offset 12, and returns the table's
// offset from the start of the file. A missing table gives npos, so a caller that adds to the
// result must know that the table is there.
size_t tabellenStart(const std::string& f, const char* tag) {
    const uint32_t n = ReadU16BE(f, 4);
    for (uint32_t i = 0; i < n; ++i)
        if (f.compare(12 + 16 * i, 4, tag) == 0) return ReadU32BE(f, 12 + 16 * i + 8);
    return std::string::npos;
}

// Lengths of the glyphs of a font from its loca table.
std::vector<uint32_t> glyphLaengen(const std::string& f) {
    const size_t head = tabellenStart(f, "head"), loca = tabellenStart(f, "loca"), maxp = tabellenStart(f, "maxp");
    // The low byte of the loca format in head tells the two layouts apart: 0 for 16-bit entries,
    // otherwise 32-bit ones.
    const bool lang = uint8_t(f[head + 51]) != 0;
    const uint32_t n = ReadU16BE(f, maxp + 4);
    std::vector<uint32_t> l;
    // The short form stores half of each offset, hence the factor 2. The table has one entry more
    // than there are glyphs, so at(g + 1) is valid for the last glyph too.
    auto at = [&](uint32_t g) { return lang ? ReadU32BE(f, loca + 4 * g) : 2u * ReadU16BE(f, loca + 2 * g); };
    for (uint32_t g = 0; g < n; ++g) l.push_back(at(g + 1) - at(g));
    return l;
}

TKPFontList::Face installiert(const std::string& name) { return TKPFontList::InstalledFace(name, false, false); }

}  // namespace

TEST(TrueTypeTabellen, CharactersFindTheirGlyphs) {
    const std::string f = kleineSchrift(false);
    ASSERT_FALSE(f.empty());
    // a font whose cmap holds only a byte table: codes up to 255 through it, others none
    std::string nurBytes = f;
    {
        TKP_TTF_CMAP t;
        ASSERT_EQ(t.ParseFontTables(f), 0);
        EXPECT_EQ(t.NumGlyphs, 4);
        EXPECT_EQ(t.UnitsPerEm, 1000);
        struct Fall {
            uint32_t zeichen;
            // Glyph 0 stands for a character the font does not have; this holds for D, for code 0
            // and for a character far outside the font.
            uint16_t glyph;
        } faelle[] = {{'A', 1}, {'B', 2}, {'C', 3}, {'D', 0}, {0, 0}, {0x4E2D, 0}};
        for (const auto& c : faelle) EXPECT_EQ(t.GlyphOf(c.zeichen), c.glyph) << c.zeichen;
        // The font has 1000 units per em, so the scaled advance equals the stored one. Glyph 9
        // lies past the four glyphs and has no width.
        EXPECT_DOUBLE_EQ(t.Advance1000(3), 700);
        EXPECT_DOUBLE_EQ(t.Advance1000(9), 0);
    }
    // the same glyphs through a format-0 subtable in place of the format-4 one
    const size_t cmap = tabellenStart(f, "cmap");
    // Six header bytes and 256 glyph bytes make 262; the glyph of code c is at 6 + c. B is left at
    // zero on purpose, so that finding it would show that the old subtable was still in use.
    std::string sub(262, '\0');
    sub[3] = char(262 & 0xFF);  // format 0, length 262
    sub[2] = char(262 >> 8);
    sub[6 + 'A'] = 1;
    sub[6 + 'C'] = 3;
    // Subtable offsets count from the start of the cmap table and not of the file.
    const uint32_t weg = uint32_t(nurBytes.size() - cmap);  // appended, the record points to it
    nurBytes += sub;
    const char o[4] = {char(weg >> 24), char(weg >> 16), char(weg >> 8), char(weg)};
    // The table header takes 4 bytes and the platform and encoding of the first record another 4,
    // so its offset field starts at 8. It is big-endian like all numbers in the font.
    nurBytes.replace(cmap + 8, 4, o, 4);
    TKP_TTF_CMAP t;
    ASSERT_EQ(t.ParseFontTables(nurBytes), 0);
    EXPECT_EQ(t.GlyphOf('A'), 1);
    EXPECT_EQ(t.GlyphOf('C'), 3);
    EXPECT_EQ(t.GlyphOf('B'), 0);
    // The byte table ends at 255, so a higher code must give glyph 0 and not read past it.
    EXPECT_EQ(t.GlyphOf(300), 0);
}

TEST(TrueTypeTabellen, GroupsOfFormat12ReachCharactersBeyondTheBasicPlane) {
    const std::string f = kleineSchrift(false);
    ASSERT_FALSE(f.empty());
    // the small font with a format-12 subtable in place of its format-4 one
    auto mitGruppen = [&](const std::vector<std::array<uint32_t, 3>>& gruppen, uint32_t anzahl, uint32_t laenge) {
        std::string sub;
        auto u32 = [&](uint32_t v) { sub += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
        // Format 12 and a reserved word come first, then length, language and number of groups, 16
        // bytes in all. The number and the length are parameters so that they can contradict the
        // groups that follow.
        sub += {0, 12, 0, 0};
        u32(laenge);
        u32(0);
        u32(anzahl);
        for (const auto& g : gruppen) u32(g[0]), u32(g[1]), u32(g[2]);
        std::string d = f;
        const size_t cmap = tabellenStart(f, "cmap");
        const uint32_t weg = uint32_t(d.size() - cmap);
        d += sub;
        const char o[4] = {char(weg >> 24), char(weg >> 16), char(weg >> 8), char(weg)};
        d.replace(cmap + 8, 4, o, 4);
        return d;
    };
    // A group holds first character, last character and glyph of the first; the others count up
    // from there, so 0x1F601 gives 2 + 1 = 3. 0x1F7FF would give 255 and 0x20001 would give 4,
    // both past the last glyph 3, and so they give 0.
    const std::vector<std::array<uint32_t, 3>> gruppen = {
        {'A', 'C', 1}, {0x1D538, 0x1D538, 3}, {0x1F600, 0x1F601, 2}, {0x1F700, 0x1F7FF, 0},
        // out of order: left out; a group that runs past the font's four glyphs
        {0x1D000, 0x1D001, 1}, {0x20000, 0x20010, 3}};
    // With six groups of 12 bytes each this is 16 + 72 = 88.
    const uint32_t ganz = uint32_t(16 + 12 * gruppen.size());
    struct Fall {
        const char* name;
        // The declared number of groups must fit into the declared length, or the whole subtable
        // is dropped and even A finds no glyph. A length of 28 holds one group while six are
        // declared; a million groups would need 12,000,016 bytes. The font as a whole still parses
        // with 0.
        uint32_t anzahl, laenge;
        std::vector<std::pair<uint32_t, uint16_t>> glyphen;  // character, glyph
    } faelle[] = {
        {"sound groups", uint32_t(gruppen.size()), ganz,
         {{'A', 1}, {'C', 3}, {'D', 0}, {0x1D538, 3}, {0x1F600, 2}, {0x1F601, 3}, {0x1F602, 0}, {0x1F7FF, 0},
          {0x1D000, 0}, {0x20000, 3}, {0x20001, 0}, {0x110000, 0}}},
        {"more groups than the subtable holds", 1000000, ganz, {{'A', 0}, {0x1F600, 0}}},
        {"a length beyond the data, cut to it", uint32_t(gruppen.size()), 0xFFFFFFF0u, {{'A', 1}, {0x1F600, 2}}},
        {"a length that cuts the groups", uint32_t(gruppen.size()), 16 + 12, {{'A', 0}, {0x1F600, 0}}},
    };
    for (const auto& c : faelle) {
        TKP_TTF_CMAP t;
        ASSERT_EQ(t.ParseFontTables(mitGruppen(gruppen, c.anzahl, c.laenge)), 0) << c.name;
        for (const auto& [zeichen, glyph] : c.glyphen) EXPECT_EQ(t.GlyphOf(zeichen), glyph) << c.name << " " << zeichen;
    }
    // an installed face with both subtables: the basic plane through format 4, the rest through format 12
    const TKPFontList::Face dejavu = installiert("DejaVu Sans");
    // The expected glyphs hold for this family only, so the family is compared as well; on a
    // system without it this part does nothing.
    if (dejavu.Found && dejavu.Family == "DejaVu Sans") {
        TKP_TTF_CMAP t;
        ASSERT_EQ(t.ParseFontTables(dejavu.File), 0);
        EXPECT_NE(t.GlyphOf(0x1F600), 0);
        EXPECT_NE(t.GlyphOf(0x1D538), 0);
        EXPECT_NE(t.GlyphOf(0x1F600), t.GlyphOf(0x1D538));
        EXPECT_EQ(t.GlyphOf(0x1F64F), 0);  // not in the face
    }
}

TEST(TrueTypeTabellen, DamagedFontsAreRefusedNotRead) {
    const std::string f = kleineSchrift(false);
    struct Fall {
        const char* name;
        std::string daten;
        // The return value of ParseFontTables. Only 0 counts as parsed, and Parsed() has to agree
        // with it in each case.
        int32_t ergebnis;
    };
    std::vector<Fall> faelle;
    faelle.push_back({"empty", "", 3});
    faelle.push_back({"header only", f.substr(0, 12), 1});
    std::string keineTabellen = f;
    // Bytes 4 and 5 hold the number of tables; the directory itself stays in place but is no
    // longer counted.
    keineTabellen[4] = keineTabellen[5] = 0;
    faelle.push_back({"no tables", keineTabellen, 3});
    std::string cmapWeit = f;
    // Finds the cmap record in the directory and moves its offset to 0x7FFFFFF0, far past the end
    // of the file, while the other tables stay reachable.
    for (uint32_t i = 0; i < 7; ++i)
        if (cmapWeit.compare(12 + 16 * i, 4, "cmap") == 0) cmapWeit.replace(12 + 16 * i + 8, 4, "\x7f\xff\xff\xf0", 4);
    faelle.push_back({"cmap beyond the data", cmapWeit, 1});
    faelle.push_back({"cut in the middle", f.substr(0, f.size() / 2), 1});
    std::string riesig = f;  // 65,535 glyphs but four metrics
    riesig[tabellenStart(f, "maxp") + 4] = char(0xFF);
    riesig[tabellenStart(f, "maxp") + 5] = char(0xFF);
    // The parser accepts this font, so the subsetter below has to cope with a glyph count that
    // neither the metrics nor the glyph data back up.
    faelle.push_back({"absurd glyph count", riesig, 0});
    for (const auto& c : faelle) {
        TKP_TTF_CMAP t;
        EXPECT_EQ(t.ParseFontTables(c.daten), c.ergebnis) << c.name;
        EXPECT_EQ(t.Parsed(), c.ergebnis == 0) << c.name;
        std::string out;
        std::vector<uint16_t> neu;
        std::vector<uint8_t> benutzt;
        // the subsetter refuses or copes, it never reads outside
        try {
            // Both vectors start empty, although a caller would normally size them to the font.
            // The result is not checked, since refusing and coping are both allowed; the second
            // call works on whatever the first one left in them.
            SubsetFont(c.daten, out, neu, benutzt, false, "x");
            SubsetFont(c.daten, out, neu, benutzt, true, "x");
        } catch (const std::exception&) {
        }
    }
}

TEST(TrueTypeTabellen, SubsetsKeepUsedGlyphsAndTheirComponents) {
    for (bool lang : {false, true}) {
        const std::string f = kleineSchrift(lang);
        TKP_TTF_CMAP t;
        ASSERT_EQ(t.ParseFontTables(f), 0);
        std::vector<uint16_t> zeichen;
        // Marks glyph 3 alone. Its components 1 and 2 are not marked here; SubsetFont has to find
        // them by itself.
        t.MarkChar('C', -1, false, zeichen);  // the composite only
        EXPECT_TRUE(t.VisibleUsed);
        // simple form: all positions stay, unused glyphs are empty, components kept
        {
            std::string out;
            // Copies, because SubsetFont changes both vectors when it adds components, and the CID
            // form below starts from t again.
            std::vector<uint16_t> neu = t.NewIndex;
            std::vector<uint8_t> benutzt = t.Used;
            ASSERT_TRUE(SubsetFont(f, out, neu, benutzt, false, "Klein"));
            const std::vector<uint32_t> l = glyphLaengen(out), quelle = glyphLaengen(f);
            ASSERT_EQ(l.size(), 4u);
            EXPECT_EQ(l[0], 0u);
            // The kept glyphs may be one byte shorter than in the source, but not more.
            for (int g : {1, 2, 3}) EXPECT_GE(l[size_t(g)], quelle[size_t(g)] - 1) << g;
            TKP_TTF_CMAP wieder;
            EXPECT_EQ(wieder.ParseFontTables(out), 0);
            // The glyph keeps its number in the simple form, so the cmap of the source stays right
            // for the subset.
            EXPECT_EQ(wieder.GlyphOf('C'), 3);
            EXPECT_EQ(out.size() % 4, 0u);
            const uint32_t n = ReadU16BE(out, 4);
            // Tables in a font file start at multiples of four bytes, and the last one is padded
            // to match.
            for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(ReadU32BE(out, 12 + 16 * i + 8) % 4, 0u);
        }
        // CID form: the composite becomes glyph 1, its components follow and it refers to them
        {
            std::vector<uint16_t> neu = t.NewIndex;
            std::vector<uint8_t> benutzt(t.Used.size(), 0);
            // In this form the caller gives out the new numbers for the glyphs it uses. SubsetFont
            // continues behind them, so the components become 2 and 3.
            benutzt[3] = 1;
            neu[3] = 1;
            std::string out;
            ASSERT_TRUE(SubsetFont(f, out, neu, benutzt, true, "Klein"));
            // Glyph 0, the composite and its two components. The number of metrics in hhea, at
            // offset 34, must say the same.
            EXPECT_EQ(ReadU16BE(out, tabellenStart(out, "maxp") + 4), 4);
            EXPECT_EQ(ReadU16BE(out, tabellenStart(out, "hhea") + 34), 4);
            const size_t glyf = tabellenStart(out, "glyf");
            const std::vector<uint32_t> l = glyphLaengen(out);
            // Glyph 0 comes first in glyf, so its length is the offset of glyph 1.
            const size_t verbund = glyf + l[0];
            // A contour count of -1 marks a composite. Its header takes 10 bytes, then each
            // component starts with two bytes of flags and two of glyph number: the first number
            // is at 12, and the second at 22 because the first record is 10 bytes long.
            EXPECT_EQ(int16_t(ReadU16BE(out, verbund)), -1);
            EXPECT_EQ(ReadU16BE(out, verbund + 12), neu[1]);
            EXPECT_EQ(ReadU16BE(out, verbund + 22), neu[2]);
            EXPECT_EQ(std::vector<uint16_t>({neu[1], neu[2]}), std::vector<uint16_t>({2, 3}));
            // the composite's advance moved with it
            EXPECT_EQ(ReadU16BE(out, tabellenStart(out, "hmtx") + 4), 700);
            if (lang) {
                // The glyphs of a CID font are chosen by number, so the subset gets along without
                // a cmap.
                EXPECT_EQ(tabellenStart(out, "cmap"), std::string::npos);
            }
        }
    }
}

TEST(TrueTypeTabellen, SubsetOfAnInstalledFontIsSmallAndKeepsItsGlyphs) {
    for (const char* name : {"Arial", "Droid Sans Fallback"}) {
        const TKPFontList::Face face = installiert(name);
        // The skip ends the whole test at the first font that is missing.
        if (!face.Found) GTEST_SKIP() << name << " is not installed";
        TKP_TTF_CMAP t;
        ASSERT_EQ(t.ParseFontTables(face.File), 0) << name;
        std::vector<uint16_t> zeichen;
        const std::u16string text = u"Haus\u4E2D";
        for (char16_t c : text) t.MarkChar(c, -1, false, zeichen);
        // Greek capital omega keeps the ohm sign as well
        t.MarkChar(937, -1, false, zeichen);
        const uint16_t ohm = t.GlyphOf(8486);
        // Omega (937) and the ohm sign (8486) look alike but may be separate glyphs. Only a face
        // that has the ohm sign can be checked for it.
        if (ohm != 0) EXPECT_EQ(t.Used[ohm], 1) << name;
        std::string out;
        std::vector<uint16_t> neu = t.NewIndex;
        std::vector<uint8_t> benutzt = t.Used;
        ASSERT_TRUE(SubsetFont(face.File, out, neu, benutzt, false, name));
        // The subset must be smaller than a quarter of the installed file.
        EXPECT_LT(out.size() * 4, face.File.size()) << name;
        TKP_TTF_CMAP wieder;
        ASSERT_EQ(wieder.ParseFontTables(out), 0) << name;
        const std::vector<uint32_t> l = glyphLaengen(out);
        for (char16_t c : text) {
            const uint16_t g = t.GlyphOf(c);
            // A face need not have every character of the text, the Chinese one above all; what it
            // lacks cannot be compared.
            if (g == 0) continue;
            EXPECT_EQ(wieder.GlyphOf(c), g) << name;
            // The simple form keeps glyph numbers, so g of the source font also indexes the
            // lengths of the subset. A length of 0 would mean that a used glyph had been emptied.
            EXPECT_GT(l[g], 0u) << name << " " << int(c);
            EXPECT_EQ(wieder.Advance[g], t.Advance[g]);
        }
    }
}

TEST(Schriftkodierung, EncodingsByCharacterSet) {
    struct Fall {
        // The names in a Differences array count up from the number in front of them: in [128
        // /Euro/space/quotesinglbase the codes are 128, 129 and 130. The expected parts therefore
        // fix both the first code and the order.
        int32_t zeichensatz;
        uint8_t pdfa;
        const char* enthaelt;  // nullptr: WinAnsi without a dictionary
    } faelle[] = {
        {2, 0, nullptr},
        {0, 2, nullptr},
        {0, 0, "[128 /Euro]/BaseEncoding/WinAnsiEncoding"},
        {163, 0, "[128 /Euro]"},
        {204, 0, "[128 /Djecyrillic/Gjecyrillic"},
        {238, 0, "[128 /Euro/space/quotesinglbase"},
        {161, 0, "[160 /space/tonos/Alphatonos"},
        {186, 0, "/Type/Encoding/BaseEncoding/WinAnsiEncoding/Differences\n[160 /space"},
        {161, 1, "/Alpha/Beta"},
    };
    for (const auto& c : faelle) {
        const std::string b = EncodingBody(c.zeichensatz, c.pdfa);
        // An empty body means that no dictionary is needed and the font can name WinAnsiEncoding
        // directly.
        if (!c.enthaelt) {
            EXPECT_TRUE(b.empty()) << c.zeichensatz;
        } else {
            EXPECT_NE(b.find(c.enthaelt), std::string::npos) << c.zeichensatz << ": " << b.substr(0, 80);
        }
    }
    // one dictionary per character set, shared by its fonts
    kv::testhilfe::Pdfausgabe out;
    TKPFontList list(&out);
    const std::string a = list.EncodingFor(238, false), b = list.EncodingFor(238, false);
    const std::string c = list.EncodingFor(204, false), d = list.EncodingFor(163, false), e = list.EncodingFor(1, false);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(d, e);
    EXPECT_EQ(list.EncodingFor(204, true), "/WinAnsiEncoding");
    // The sets 238, 204, 163 and 1 give one dictionary each. The second request for 238 finds the
    // first one, and the call with true returns the plain name and adds nothing.
    EXPECT_EQ(list.Encodings.size(), 4u);
}

TEST(ToUnicodeKarte, SinglesInBlocksRunsAsRanges) {
    std::vector<std::pair<uint32_t, uint32_t>> paare;
    // Codes go up in steps of 2 and characters in steps of 7, so no two neighbours can be joined.
    // A block holds at most 99 entries, which splits the 150 into 99 and 51.
    for (uint32_t i = 0; i < 150; ++i) paare.emplace_back(2 * i + 1, 0x4E00 + 7 * i);  // no runs
    std::string t = ToUnicodeCMapText(paare, false, false);
    EXPECT_NE(t.find("99 beginbfchar\n"), std::string::npos);
    EXPECT_NE(t.find("51 beginbfchar\n"), std::string::npos);
    EXPECT_EQ(t.find("beginbfrange"), std::string::npos);
    EXPECT_NE(t.find("<01> <4E00>\n"), std::string::npos);
    // a run of three becomes one range and no singles
    t = ToUnicodeCMapText({{0x41, 0x391}, {0x42, 0x392}, {0x43, 0x393}, {0x50, 0x20AC}}, false, false);
    // Codes and characters must both count up by one to form a range: 41 to 43 with 391 to 393.
    // The range is written with four-digit codes, while the single code 50 keeps two digits.
    EXPECT_NE(t.find("1 beginbfrange\n<0041> <0043> <0391>\nendbfrange"), std::string::npos) << t;
    EXPECT_NE(t.find("1 beginbfchar\n<50> <20AC>\nendbfchar"), std::string::npos) << t;
    EXPECT_EQ(t.find("<41> <0391>"), std::string::npos);
    EXPECT_TRUE(t.ends_with("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend"));
    // Without pairs the two flags give one range over the whole code space that maps each code to
    // itself, with two-byte codes for the first flag and one-byte codes for the second.
    EXPECT_NE(ToUnicodeCMapText({}, true, false).find("<0000> <FFFF> <0000>"), std::string::npos);
    EXPECT_NE(ToUnicodeCMapText({}, false, true).find("<00> <FF> <0000>"), std::string::npos);
}

TEST(BreitenFeld, RunsAndDefaultWidth) {
    struct Fall {
        std::vector<std::pair<uint32_t, int32_t>> eintraege;
        // Equal widths in a row become first code, last code and width; other neighbours become a
        // list behind the first code. Widths equal to the default are left out if they stand
        // alone, but 12 keeps its 1000 inside the list. The last case shows that the input need
        // not be sorted.
        std::string text;
    } faelle[] = {
        {{{32, 500}, {33, 500}, {34, 500}}, "[32 34 500 ]"},
        {{{5, 1000}, {6, 1000}}, "[]"},
        {{{10, 300}, {11, 400}, {12, 1000}, {20, 250}}, "[10[300 400 1000]20[250]]"},
        {{{7, 600}, {3, 200}}, "[3[200]7[600]]"},
    };
    for (const auto& c : faelle) EXPECT_EQ(WArrayText(c.eintraege, 1000), c.text);
}

TEST(Schriftwahl, FontsAreReusedByFaceStyleAndCharacterSet) {
    kv::testhilfe::Pdfausgabe out;
    TKPFontList list(&out);
    list.FontMode = kpEmbedSubsetTrueType_UsedChar;
    // The result is a number counted from 1, which FontAt takes as it is. Style 1 is bold, so the
    // plain Arial below becomes font 2.
    const int32_t fett = list.SelectFont("Arial", 0, 0, 1);
    EXPECT_EQ(fett, 1);
    EXPECT_EQ(list.SelectFont("Arial", 0, 0, 1), 1);
    EXPECT_EQ(list.SelectFont("Arial", 0, 0, 0), 2);
    // The script suffix and the case of the name do not matter; only the character set passed as
    // an argument makes a new font, as 204 does below.
    EXPECT_EQ(list.SelectFont("Arial CE", 0, 0, 0), 2);
    EXPECT_EQ(list.SelectFont("arial (Western)", 0, 0, 0), 2);
    EXPECT_EQ(list.SelectFont("Arial", 204, 0, 0), 3);
    EXPECT_EQ(list.FontAt(3)->CodePage, 1251);
    EXPECT_EQ(list.FontAt(1)->Descriptor->FontName, "Arial,Bold");
    EXPECT_EQ(PostScriptName("Times New Roman"), "TimesNewRoman");
    // A PDF name writes special bytes as # and two hex digits. The # itself has to be escaped too,
    // or the reader would take it for the start of such a pair.
    EXPECT_EQ(EscapeFontName("A b#\xC3"), "A#20b#23#C3");
    // the widths of a simple font cover FirstChar..LastChar
    EXPECT_EQ(list.FontAt(2)->Widths->Values.size(), size_t(255 - 32 + 2));
}

TEST(Schriftwahl, StandardFontsAndEmbeddingByMode) {
    struct Fall {
        uint8_t modus;
        const char* face;
        int32_t stil;
        // A standard font is chosen by face and style, where 1 is bold, 2 italic and 3 both. A
        // face without a counterpart, such as Verdana, falls back to Helvetica.
        const char* basis;  // standard font, or nullptr
        bool eingebettet;
    } faelle[] = {
        {kpUseBase14Type1Fonts, "Times New Roman", 2, "/BaseFont/Times-Italic", false},
        {kpUseBase14Type1Fonts, "Wingdings", 0, "/BaseFont/ZapfDingbats", false},
        {kpUseBase14Type1Fonts, "Courier New", 3, "/BaseFont/Courier-BoldOblique", false},
        {kpUseBase14Type1Fonts, "Verdana", 1, "/BaseFont/Helvetica-Bold", false},
        {kpUseTrueTypeFonts, "Arial", 0, nullptr, false},
        {kpEmbedTrueTypeFonts, "Arial", 0, nullptr, true},
        {kpEmbedSubsetTrueType_UsedChar, "Arial", 0, nullptr, true},
        {kpEmbedSymbolTrueTypeFonts, "Arial", 0, nullptr, false},
    };
    for (const auto& c : faelle) {
        kv::testhilfe::Pdfausgabe out;
        TKPFontList list(&out);
        // The mode is set before SelectFont, because the font that call returns already carries
        // the decision on standard font and embedding.
        list.FontMode = c.modus;
        TKPPDFFont* f = list.FontAt(list.SelectFont(c.face, 0, 0, c.stil));
        ASSERT_NE(f, nullptr);
        if (c.basis) {
            EXPECT_TRUE(f->Standard);
            EXPECT_NE(f->Dictionary.find(c.basis), std::string::npos) << f->Dictionary;
        } else {
            ASSERT_TRUE(f->Descriptor);
            EXPECT_EQ(f->Descriptor->Embed, c.eingebettet) << int(c.modus);
        }
    }
    // an excluded face is not embedded
    kv::testhilfe::Pdfausgabe out;
    TKPFontList list(&out);
    list.FontMode = kpEmbedTrueTypeFonts;
    list.ExcludedFonts = {"Arial"};
    EXPECT_FALSE(list.FontAt(list.SelectFont("Arial", 0, 0, 0))->Descriptor->Embed);
}

TEST(Glyphenschrift, GlyphsFillPartsOf66AndThaiClustersShareOne) {
    kv::testhilfe::Pdfausgabe out;
    TKPFontList list(&out);
    list.FontMode = kpEmbedType3;
    TKPPDFFont* f = list.FontAt(list.SelectFont("Arial", 0, 0, 0, true));
    ASSERT_TRUE(f && f->Glyphs3);
    std::u16string text;
    // Gives 67 different characters from ! (33) to c (99), one more than a part can hold.
    for (char16_t c = u'!'; text.size() < 67; ++c) text += c;
    std::vector<uint8_t> codes;
    std::vector<int32_t> teile;
    f->Glyphs3->MapGlyphs(*f, text.data(), int32_t(text.size()), codes, teile);
    // Codes start at 33 in each part, so 66 glyphs take 33 to 98. The 67th character opens part 1
    // and gets 33 again, which is why a code means something only together with its part.
    ASSERT_EQ(f->Glyphs3->Parts.size(), 2u);
    EXPECT_EQ(codes[0], 33);
    EXPECT_EQ(codes[65], 98);
    EXPECT_EQ(teile[65], 0);
    EXPECT_EQ(codes[66], 33);
    EXPECT_EQ(teile[66], 1);
    // the same characters again: the same codes, no new glyphs
    std::vector<uint8_t> wieder;
    f->Glyphs3->MapGlyphs(*f, text.data(), 3, wieder, teile);
    EXPECT_EQ(std::vector<uint8_t>(codes.begin(), codes.begin() + 3), wieder);
    EXPECT_EQ(f->Glyphs3->Parts[1].Glyphs.size(), 1u);
    // a Thai base with two marks is one glyph, the marks get nothing; a last mark stays alone
    const std::u16string thai = u"\u0E01\u0E31\u0E48x\u0E01\u0E31";
    f->Glyphs3->MapGlyphs(*f, thai.data(), int32_t(thai.size()), codes, teile);
    EXPECT_NE(codes[0], 0);
    // A mark swallowed by the cluster gets part -1, so the caller can tell that there is nothing
    // to show for it.
    EXPECT_EQ(teile[1], -1);
    EXPECT_EQ(teile[2], -1);
    EXPECT_NE(codes[3], 0);
    EXPECT_NE(codes[4], 0);
    EXPECT_NE(codes[5], 0);
    // Index 0 of this part is the letter c from the first text, so the cluster comes next. Its key
    // joins the hex codes of the three characters.
    EXPECT_EQ(f->Glyphs3->Parts[1].Glyphs[1].Key, "0E010E310E48#1");
    // the map of a part of three glyphs
    TKPDF_Type3Element teil;
    // Codes follow from the position, starting at 0x21. The map drops the ending #1 from the key,
    // and a cluster maps its one code to two characters, so that copied text keeps both.
    for (const char* k : {"0041#1", "00E4#1", "0E010E31#1"}) teil.Glyphs.push_back({k, 500, "", {0, 0, 0, 0}});
    const std::string karte = TKPDF_Type3::PartCMap(teil);
    EXPECT_NE(karte.find("3 beginbfchar\r\n<21> <0041>\r\n<22> <00E4>\r\n<23> <0E010E31>\r\nendbfchar"),
              std::string::npos)
        << karte;
}

TEST(Schriftwahl, CjkCharacterSetsGivePredefinedFonts) {
    struct Fall {
        int32_t zeichensatz;
        int32_t stil;
        // The font is fixed by the character set and not by the face asked for. The style adds a
        // suffix to the name: -Bold, -Italic or -BoldItalic, and nothing for style 0.
        const char* basis;
        const char* kodierung;
    } faelle[] = {
        {128, 0, "HeiseiMin-W3", "/Encoding /90msp-RKSJ-H"},
        {129, 1, "HYSMyeongJo-Medium-Bold", "/Encoding /KSCms-UHC-H"},
        {134, 2, "AdobeSongStd-Light-Acro-Italic", "/Encoding /GBK-EUC-H"},
        {136, 3, "AdobeMingStd-Light-Acro-BoldItalic", "/Encoding /ETenms-B5-H"},
    };
    for (const auto& c : faelle) {
        kv::testhilfe::Pdfausgabe out;
        TKPFontList list(&out);
        list.FontMode = kpEmbedSubsetTrueType_UsedChar;
        list.CidFontMode = kpCIDUnicode;
        TKPPDFFont* f = list.FontAt(list.SelectFont("Arial", c.zeichensatz, 0, c.stil));
        ASSERT_TRUE(f && f->Descriptor);
        EXPECT_EQ(f->CJKState, CjkStateOfCharset(c.zeichensatz));
        // The mode asks for embedding, but a predefined font is only named and left to the viewer.
        EXPECT_FALSE(f->Descriptor->Embed);
        // The line break behind the name makes sure that it ends there; otherwise a name with an
        // unwanted style suffix would match as well.
        EXPECT_NE(f->Dictionary.find(std::string("/BaseFont/") + c.basis + "\n"), std::string::npos) << f->Dictionary;
        EXPECT_NE(f->Dictionary.find(c.kodierung), std::string::npos) << f->Dictionary;
        EXPECT_NE(f->Descriptor->Descendant->Text.find("/WinCharSet " + std::to_string(c.zeichensatz)),
                  std::string::npos);
        f->WriteObject();
        // FontFile2 is the entry for an embedded TrueType file, so its absence shows in the
        // written output what the flag above promises.
        EXPECT_EQ(out.text().find("/FontFile2"), std::string::npos);
    }
}
