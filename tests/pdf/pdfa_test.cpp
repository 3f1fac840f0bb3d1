// PDF/A output asked for things PDF/A forbids: a script run when the document
// opens and embedded files (PDF/A-1). The writer leaves them out and says so;
// a font that no text of the document uses is no resource (in PDF/A it would
// stand there without its program). Read back by qpdf, pdfdetach and pdffonts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/freetypefonts.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace pt = kv::pdftest;

namespace {

struct PdfaPruefung : ::testing::Test {
    std::filesystem::path ordner;
    void SetUp() override {
        if (!pt::befehl("qpdf --version").ok || !pt::befehl("pdffonts -v").ok)
            GTEST_SKIP() << "qpdf/poppler missing";
        kv::platform::installFreeTypeFonts();
        ordner = pt::tempOrdner("kvpdfa");
        ASSERT_FALSE(ordner.empty());
    }
    void TearDown() override {
        std::error_code ec;
        if (!ordner.empty()) std::filesystem::remove_all(ordner, ec);
    }
};

// An attachment record of one plain file.
std::vector<uint8_t> pdfaAnhangSatz(const char* name, const std::string& daten) {
    std::vector<uint8_t> satz(116, 0);
    std::memcpy(satz.data(), name, std::strlen(name));
    satz[108] = 1;  // one file entry
    std::vector<uint8_t> e(78, 0);
    const uint32_t groesse = uint32_t(78 + daten.size());
    for (int k = 0; k < 4; ++k) e[size_t(k)] = uint8_t(groesse >> (8 * k));
    std::memcpy(e.data() + 12, "text/plain", 10);
    e.insert(e.end(), daten.begin(), daten.end());
    satz.insert(satz.end(), e.begin(), e.end());
    return satz;
}

// The catalogue as qpdf shows it.
std::string pdfaKatalog(const std::string& pfad) {
    const std::string t = pt::befehl("qpdf --show-object=trailer " + pt::shellQuote(pfad)).ausgabe;
    std::smatch m;
    if (!std::regex_search(t, m, std::regex("/Root (\\d+) 0 R"))) return "?" + t;
    return pt::befehl("qpdf --show-object=" + m[1].str() + " " + pt::shellQuote(pfad)).ausgabe;
}

void pdfaLauf(TKPPDFDevice& g, const std::string& face, const std::u16string& text, int32_t x, int32_t y) {
    TKPDCStackVar& s = g.Stack.Current();
    s.FaceName = face;
    s.Font.lfHeight = -40;
    s.Font.lfWeight = 400;
    s.Font.lfCharSet = 0;
    g.ExtTextOut(x, y, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), nullptr);
}

}  // namespace

// A script to run at opening and two files (an associated file and an
// attachment annotation), asked for in every mode: PDF/A-1 (level A and B)
// carries none of them, PDF/A-3 carries the files but no script; what is left
// out is said once each through the error callback.
TEST_F(PdfaPruefung, ScriptsAndFilesPdfaForbidsAreLeftOutAndSaid) {
    if (pt::befehl("pdfdetach -v").ausgabe.find("pdfdetach") == std::string::npos) GTEST_SKIP() << "pdfdetach missing";
    struct Fall {
        const char* name;
        uint8_t modus;
        bool dateien, skript;
        size_t meldungen;
    } faelle[] = {
        {"no PDF/A", kpdfaNone, true, true, 0},
        {"PDF/A-1b", kpdfaLevelB, false, false, 3},
        {"PDF/A-1a", kpdfaLevelA, false, false, 3},
        {"PDF/A-3b", kpdfaLevel3B, true, false, 1},
    };
    const std::vector<uint8_t> satz = pdfaAnhangSatz("Notiz.txt", "Lastannahmen\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "a.pdf").string();
        std::vector<std::string> meldungen;
        {
            TKPPDFDeviceEX g;
            g.FileName = pfad;
            g.PDFAMode = f.modus;
            g.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            g.DefineAction("start", "app.alert('Hallo');");
            g.AddActionToEvent("OPENACTION", "START");
            EXPECT_EQ(g.AddAssociatedFileData("Messwerte.txt", "Messwerte", "text/plain", "1 2 3", 5) != nullptr,
                      f.dateien);
            EXPECT_EQ(g.AddAttachment(50, 50, 80, 80, satz.data(), satz.size(), {}, false) != nullptr, f.dateien);
            g.ClosePage();
            ASSERT_TRUE(g.EndDocument());
        }
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string katalog = pdfaKatalog(pfad);
        EXPECT_EQ(katalog.find("/OpenAction") != std::string::npos, f.skript) << katalog;
        EXPECT_EQ(katalog.find("/AF") != std::string::npos, f.dateien) << katalog;
        EXPECT_EQ(katalog.find("/Names") != std::string::npos, f.dateien) << katalog;
        const std::string liste = pt::befehl("pdfdetach -list " + pt::shellQuote(pfad)).ausgabe;
        EXPECT_EQ(liste.find("Messwerte.txt") != std::string::npos, f.dateien) << liste;
        EXPECT_EQ(liste.find("Notiz.txt") != std::string::npos, f.dateien) << liste;
        ASSERT_EQ(meldungen.size(), f.meldungen);
        for (const std::string& m : meldungen) EXPECT_NE(m.find("PDF/A"), std::string::npos) << m;
        if (f.meldungen == 3) {
            EXPECT_NE(meldungen[0].find("\"START\""), std::string::npos) << meldungen[0];
            EXPECT_NE(meldungen[1].find("\"Messwerte.txt\" wurde nicht eingebettet"), std::string::npos) << meldungen[1];
            EXPECT_NE(meldungen[2].find("\"Notiz.txt\" wurde nicht eingebettet"), std::string::npos) << meldungen[2];
        }
    }
}

// A run of signs the single-byte code page lacks is drawn as outlines: its
// font was measured, but no text names it. It is no resource, in PDF/A (where
// it would stand there without a program) and without; the font of the text
// beside it is there, embedded.
TEST_F(PdfaPruefung, AFontNoTextUsesIsNoResource) {
    const TKPFontList::Face face = TKPFontList::InstalledFace("DejaVu Sans", false, false);
    if (!face.Found || face.Family != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
    for (const uint8_t modus : {uint8_t(kpdfaNone), uint8_t(kpdfaLevelB)}) {
        SCOPED_TRACE(int(modus));
        const std::string pfad = (ordner / "schriften.pdf").string();
        {
            TKPPDFDevice g;
            g.FileName = pfad;
            g.PDFAMode = modus;
            g.FontMode = kpEmbedSubsetTrueType_UsedChar;
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            pdfaLauf(g, "Liberation Serif", u"\u2264 \u2265", 40, 100);
            pdfaLauf(g, "DejaVu Sans", u"Wand", 40, 200);
            g.ClosePage();
            ASSERT_TRUE(g.EndDocument());
        }
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string schriften = pt::befehl("pdffonts " + pt::shellQuote(pfad)).ausgabe;
        EXPECT_EQ(schriften.find("Liberation"), std::string::npos) << schriften;
        EXPECT_TRUE(std::regex_search(schriften, std::regex("DejaVuSans +TrueType +\\S+ +yes"))) << schriften;
        EXPECT_NE(pt::befehl("pdftotext " + pt::shellQuote(pfad) + " -").ausgabe.find("Wand"), std::string::npos);
        // the drawn signs are there: the page is not blank where they stand
        const kv::platform::Image b = pt::seiterendern(pfad, 1, 72);
        ASSERT_FALSE(b.empty());
        bool dunkel = false;
        for (int y = 95; y < 150 && !dunkel; ++y)
            for (int x = 40; x < 120 && !dunkel; ++x) dunkel = pt::farbeNahe(b.pixel(x, y), 0, 100);
        EXPECT_TRUE(dunkel);
    }
}
