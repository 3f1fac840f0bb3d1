// Where the words of a run stand when some of its characters are outside the
// single-byte font's code page (drawn as outlines from the face): the words
// after such a character start where the record's advances put them. Read
// back by pdftotext with the boxes of the words.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/fontprovider.h"
#include "platform/freetypefonts.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace pt = kv::pdftest;

namespace {

struct LageWort {
    std::string text;
    double links = 0;
};

// The words of page 1 with the left end of each (points), as pdftotext finds them.
std::vector<LageWort> lageWoerter(const std::string& pfad) {
    const std::string html = pt::befehl("pdftotext -bbox -enc UTF-8 " + pt::shellQuote(pfad) + " -").ausgabe;
    std::vector<LageWort> w;
    static const std::regex wort("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), wort); it != std::sregex_iterator(); ++it)
        w.push_back({(*it)[2].str(), std::stod((*it)[1].str())});
    return w;
}

}  // namespace

// Runs with a check mark, a sign and an emoji (a surrogate pair) that the
// code page lacks, placed at the face's own advances and at advances wider
// than the face's (so the run is fitted with word spacing), left-aligned and
// right-aligned: every word starts at the sum of the record's advances before
// it (before, the words after such a character stood up to 0.3 em too far left
// or right).
TEST(Textlage, WordsAfterACharacterDrawnAsOutlinesStartAtTheirAdvances) {
    if (!pt::befehl("pdftotext -v").ok) GTEST_SKIP() << "pdftotext missing";
    kv::platform::installFreeTypeFonts();
    const TKPFontList::Face face = TKPFontList::InstalledFace("DejaVu Sans", false, false);
    if (!face.Found || face.Family != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
    const auto ordner = pt::tempOrdner("kvtextlage");
    struct Fall {
        const char* name;
        std::u16string text;
        int32_t mehr;  // added to every advance of the record
        bool rechts;
    } faelle[] = {
        {"a check mark", u"Haken \u2713 und weiter so", 0, false},
        {"a check mark, wider record", u"Haken \u2713 und weiter so", 3, false},
        {"two signs, right-aligned", u"Wand \u2713 Decke \u2714 Stütze", 2, true},
        {"an emoji", u"Lachen \U0001F600 und Maß", 0, false},
        {"a sign between letters", u"Nr\u2116 17 fertig", 1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kv::platform::LogFont lf;
        lf.lfFaceName = "DejaVu Sans";
        lf.lfHeight = -40;
        std::vector<int32_t> dx;
        for (size_t i = 0; i < f.text.size(); ++i) {
            const char16_t c = f.text[i];
            if (c >= 0xDC00 && c <= 0xDFFF) {
                dx.push_back(0);  // the pair's advance stands at its first half
                continue;
            }
            char32_t z = c;
            if (c >= 0xD800 && c <= 0xDBFF) z = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (f.text[i + 1] - 0xDC00);
            dx.push_back(int32_t(std::lround(kv::platform::fontProvider().advance(lf, z))) + f.mehr);
        }
        int32_t summe = 0;
        for (int32_t v : dx) summe += v;
        const int32_t x0 = 40, xAnfang = f.rechts ? 560 - summe : x0;
        const std::string pfad = (ordner / "lage.pdf").string();
        {
            TKPPDFDevice g;
            g.FileName = pfad;
            g.FontMode = kpEmbedSubsetTrueType_UsedChar;
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            TKPDCStackVar& s = g.Stack.Current();
            s.FaceName = "DejaVu Sans";
            s.Font.lfHeight = -40;
            s.Font.lfWeight = 400;
            s.Font.lfCharSet = 0;
            s.AlignBits = f.rechts ? 0x10 | 1 : 1;  // right or left, on the baseline
            g.ExtTextOut(f.rechts ? 560 : x0, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()),
                         dx.data());
            g.ClosePage();
            ASSERT_TRUE(g.EndDocument());
        }
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        // the words the record puts down, each at the sum of the advances before it
        std::vector<LageWort> erwartet;
        double x = xAnfang;
        std::string wort;
        double anfang = 0;
        for (size_t i = 0; i < f.text.size(); ++i) {
            const char16_t c = f.text[i];
            const bool trenner = c == u' ' || c > 0x2000;  // blanks and the outline signs part words
            if (!trenner) {
                if (wort.empty()) anfang = x;
                kv::platform::appendUtf8(wort, c);
            } else if (!wort.empty()) {
                erwartet.push_back({wort, anfang});
                wort.clear();
            }
            x += dx[i];
        }
        if (!wort.empty()) erwartet.push_back({wort, anfang});
        const std::vector<LageWort> gelesen = lageWoerter(pfad);
        ASSERT_EQ(gelesen.size(), erwartet.size()) << pt::befehl("pdftotext -bbox " + pt::shellQuote(pfad) + " -").ausgabe;
        for (size_t i = 0; i < erwartet.size(); ++i) {
            EXPECT_EQ(gelesen[i].text, erwartet[i].text);
            EXPECT_NEAR(gelesen[i].links, erwartet[i].links, 0.3) << erwartet[i].text;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}
