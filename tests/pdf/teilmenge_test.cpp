// The program of a subset font carries the names a reader needs and a
// character map of the glyphs it keeps, not the face's whole tables: read
// back by qpdf, pdffonts, mutool and pdftotext, and its tables taken apart.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/codepage.h"
#include "platform/freetypefonts.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace pt = kv::pdftest;

namespace {

uint32_t teilU16(const std::string& d, size_t at) {
    return at + 2 <= d.size() ? (uint32_t(uint8_t(d[at])) << 8) | uint8_t(d[at + 1]) : 0;
}
uint32_t teilU32(const std::string& d, size_t at) { return (teilU16(d, at) << 16) | teilU16(d, at + 2); }

// The tables of a font program by tag.
std::map<std::string, std::string> teilTabellen(const std::string& f) {
    std::map<std::string, std::string> t;
    const uint32_t n = teilU16(f, 4);
    for (uint32_t i = 0; i < n; ++i) {
        const size_t at = 12 + 16 * size_t(i);
        const size_t off = teilU32(f, at + 8), len = teilU32(f, at + 12);
        if (off + len <= f.size()) t[f.substr(at, 4)] = f.substr(off, len);
    }
    return t;
}

// The characters of the Windows Unicode subtable (format 4) with a glyph.
std::set<char32_t> teilZeichen(const std::string& c) {
    std::set<char32_t> z;
    for (uint32_t k = 0; k < teilU16(c, 2); ++k) {
        if (teilU16(c, 4 + 8 * k) != 3 || teilU16(c, 6 + 8 * k) != 1) continue;
        const size_t s = teilU32(c, 8 + 8 * k);
        if (teilU16(c, s) != 4) continue;
        const uint32_t seg = teilU16(c, s + 6) / 2;
        for (uint32_t i = 0; i < seg; ++i) {
            const uint32_t ende = teilU16(c, s + 14 + 2 * i), anfang = teilU16(c, s + 16 + 2 * seg + 2 * i);
            const uint32_t delta = teilU16(c, s + 16 + 4 * seg + 2 * i), bereich = teilU16(c, s + 16 + 6 * seg + 2 * i);
            for (uint32_t ch = anfang; ch <= ende && ch < 0xFFFF; ++ch) {
                uint32_t g = bereich == 0 ? (ch + delta) & 0xFFFF
                                          : teilU16(c, s + 16 + 6 * seg + 2 * i + bereich + 2 * (ch - anfang));
                if (g != 0) z.insert(ch);
            }
        }
    }
    return z;
}

}  // namespace

// A short text in a plain and in a composite font, of a face with a large
// name table (DejaVu Sans, 15 KB) and of one with a small one: the program's
// name table keeps the names 1 to 6 (family, style, unique and full name,
// version, PostScript name), its character map the characters of the text
// (a glyph another character shares brings that one too), and both are
// small; readers read the font and the text.
TEST(Teilmenge, ASubsetCarriesTheNamesAndCharactersOfItsGlyphsOnly) {
    if (!pt::befehl("qpdf --version").ok || !pt::befehl("pdffonts -v").ok) GTEST_SKIP() << "qpdf/poppler missing";
    kv::platform::installFreeTypeFonts();
    const auto ordner = pt::tempOrdner("kvteilmenge");
    const std::u16string text = u"Maße Wand";
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        const TKPFontList::Face f = TKPFontList::InstalledFace(face, false, false);
        if (!f.Found || f.Family != face) continue;
        for (const int32_t cid : {0, 1}) {
            SCOPED_TRACE(std::string(face) + (cid ? ", composite" : ", plain"));
            const std::string pfad = (ordner / "teil.pdf").string();
            {
                TKPPDFDevice g;
                g.FileName = pfad;
                g.FontMode = kpEmbedSubsetTrueType_UsedChar;
                g.CidFontMode = cid;
                g.CompressStreamMethod = kpCompressFlate;
                ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
                g.OpenPage(595, 842, 72, 72, 0);
                TKPDCStackVar& s = g.Stack.Current();
                s.FaceName = face;
                s.Font.lfHeight = -30;
                s.Font.lfWeight = 400;
                s.Font.lfCharSet = 0;
                g.ExtTextOut(40, 200, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), nullptr);
                g.ClosePage();
                ASSERT_TRUE(g.EndDocument());
            }
            const auto q = pt::qpdfpruefen(pfad);
            EXPECT_TRUE(q.ok) << q.ausgabe;
            const std::string schriften = pt::befehl("pdffonts " + pt::shellQuote(pfad)).ausgabe;
            EXPECT_TRUE(std::regex_search(schriften, std::regex("\\+\\S+ .* yes yes"))) << schriften;
            const auto m = pt::befehl("mutool draw -q -o /dev/null " + pt::shellQuote(pfad));
            EXPECT_TRUE(m.ok && m.ausgabe.find("error") == std::string::npos) << m.ausgabe;
            EXPECT_NE(pt::befehl("pdftotext -enc UTF-8 " + pt::shellQuote(pfad) + " -").ausgabe.find("Maße Wand"),
                      std::string::npos);

            const std::string json = pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe;
            std::smatch r;
            ASSERT_TRUE(std::regex_search(json, r, std::regex("\"/FontFile2\": \"(\\d+) 0 R\"")));
            const std::string programm =
                pt::befehl("qpdf --show-object=" + r[1].str() + " --filtered-stream-data " + pt::shellQuote(pfad))
                    .ausgabe;
            const auto tabellen = teilTabellen(programm);
            ASSERT_TRUE(tabellen.count("glyf")) << programm.size();
            // a composite font of a face with long glyph offsets keeps only the tables its
            // glyphs need (no names, no character map: its characters are glyph numbers)
            if (cid && !tabellen.count("name") && !tabellen.count("cmap")) continue;
            ASSERT_TRUE(tabellen.count("name") && tabellen.count("cmap")) << programm.size();
            const std::string& name = tabellen.at("name");
            EXPECT_LE(name.size(), 1024u);
            std::set<uint32_t> namen;
            for (uint32_t i = 0; i < teilU16(name, 2); ++i) namen.insert(teilU16(name, 6 + 12 * i + 6));
            EXPECT_EQ(namen, (std::set<uint32_t>{1, 2, 3, 4, 5, 6}));
            EXPECT_LE(tabellen.at("cmap").size(), 1024u);
            const std::set<char32_t> zeichen = teilZeichen(tabellen.at("cmap"));
            for (char16_t c : text) EXPECT_TRUE(zeichen.count(c)) << int(c);
            EXPECT_LE(zeichen.size(), 2 * text.size());
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
