// PDF/A output asked for things PDF/A forbids: a script run when the document
// opens and embedded files (PDF/A-1). The writer leaves them out and says so;
// a font that no text of the document uses is no resource (in PDF/A it would
// stand there without its program). Read back by qpdf, pdfdetach and pdffonts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/freetypefonts.h"
#include "tests/einseitenpdf.h"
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
// Appends one empty page to the input in the given PDF/A mode, collecting
// what the error callback says; false when the document could not be begun
// or ended.
bool seiteanhaengen(const std::string& eingabe, const std::string& pfad, uint8_t modus,
                    std::vector<std::string>& meldungen) {
    TKPPDFDeviceEX g;
    g.FileName = pfad;
    g.InputFileName = eingabe;
    g.InputfileMode = 1;
    g.PDFAMode = modus;
    g.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
    if (!g.BeginDocument(595, 842, 0, 72)) return false;
    g.OpenPage(595, 842, 72, 72, 0);
    g.ClosePage();
    return g.EndDocument();
}

std::string pdfaKatalog(const std::string& pfad) {
    const std::string t = pt::befehl("qpdf --show-object=trailer " + pt::shellQuote(pfad)).ausgabe;
    std::smatch m;
    if (!std::regex_search(t, m, std::regex("/Root (\\d+) 0 R"))) return "?" + t;
    return pt::befehl("qpdf --show-object=" + m[1].str() + " " + pt::shellQuote(pfad)).ausgabe;
}

// A file whose catalogue carries what PDF/A-1 or every PDF/A forbids: an
// associated file, an attachment, scripts (a name tree, an open action and a
// catalogue action) and optional content, beside a named destination.
std::string pdfaEingabe() {
    return kv::test::pdfausobjekten({
        "<< /Type /Catalog /Pages 2 0 R /Names 4 0 R /AF [5 0 R] /OCProperties << /OCGs [7 0 R] /D << /Order [7 0 R] "
        ">> >> /OpenAction 8 0 R /AA << /WC 8 0 R >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Dests 9 0 R /EmbeddedFiles 10 0 R /JavaScript 11 0 R >>",
        "<< /Type /Filespec /F (Alt.txt) /UF (Alt.txt) /EF << /F 6 0 R >> /AFRelationship /Data >>",
        "<< /Type /EmbeddedFile /Length 4 >>\nstream\nalt\n\nendstream",
        "<< /Type /OCG /Name (Ebene) >>",
        "<< /S /JavaScript /JS (app.alert\\(1\\);) >>",
        "<< /Names [(Ziel) [3 0 R /Fit]] >>",
        "<< /Names [(Alt.txt) 5 0 R] >>",
        "<< /Names [(Skript) 8 0 R] >>",
    });
}

void pdfaLauf(TKPPDFDevice& g, const std::string& face, const std::u16string& text, int32_t x, int32_t y) {
    TKPDCStackVar& s = g.Stack.Current();
    s.FaceName = face;
    s.Font.lfHeight = -40;
    s.Font.lfWeight = 400;
    s.Font.lfCharSet = 0;
    const std::vector<int32_t> dx(text.size(), 30);  // the advances a recorded run carries
    g.ExtTextOut(x, y, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), dx.data());
}

}  // namespace

// A script to run at opening and two files (an associated file and an
// attachment annotation), asked for in every mode: PDF/A-1 (level A and B)
// carries none of them, PDF/A-3 carries the files but no script (neither as
// open action nor as an object of its own); what is left out is said once each
// through the error callback.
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
        uint32_t aktion = 0;
        {
            TKPPDFDeviceEX g;
            g.FileName = pfad;
            g.PDFAMode = f.modus;
            g.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            aktion = g.DefineAction("start", "app.alert('Hallo');");
            ASSERT_GT(aktion, 0u);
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
        // no script anywhere in the file; the action's number names no object
        const std::string alles = pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe;
        EXPECT_EQ(alles.find("/JavaScript") != std::string::npos, f.skript);
        EXPECT_EQ(alles.find("app.alert") != std::string::npos, f.skript);
        const std::string objekt =
            pt::befehl("qpdf --show-object=" + std::to_string(aktion) + " " + pt::shellQuote(pfad) + " 2>&1").ausgabe;
        EXPECT_EQ(objekt.find("/JavaScript") != std::string::npos, f.skript) << objekt;
        if (!f.skript) EXPECT_EQ(objekt, "null\n");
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

// An update appended in PDF/A mode takes over of the input's catalogue only
// what that PDF/A allows: PDF/A-1 no associated or embedded files and no
// optional content, no PDF/A a script; the named destinations stay. Each
// thing left out is said once.
TEST_F(PdfaPruefung, AnUpdateTakesOverOnlyWhatPdfaAllowsOfTheInputCatalogue) {
    if (pt::befehl("pdfdetach -v").ausgabe.find("pdfdetach") == std::string::npos) GTEST_SKIP() << "pdfdetach missing";
    const std::string eingabe = (ordner / "eingabe.pdf").string();
    {
        std::ofstream f(eingabe, std::ios::binary);
        f << pdfaEingabe();
    }
    ASSERT_TRUE(pt::qpdfpruefen(eingabe).ok);
    struct Fall {
        const char* name;
        uint8_t modus;
        bool dateien, ebenen, skripte;
        std::vector<std::string> meldungen;
    };
    const std::vector<std::string> pdfa1 = {"eingebetteten Dateien", "Skripte", "Ebenen", "zugeordneten Dateien"};
    const Fall faelle[] = {
        {"no PDF/A", kpdfaNone, true, true, true, {}},
        {"PDF/A-1b", kpdfaLevelB, false, false, false, pdfa1},
        {"PDF/A-1a", kpdfaLevelA, false, false, false, pdfa1},
        {"PDF/A-3b", kpdfaLevel3B, true, true, false, {"Skripte"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "neu.pdf").string();
        std::vector<std::string> meldungen;
        ASSERT_TRUE(seiteanhaengen(eingabe, pfad, f.modus, meldungen));
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        EXPECT_EQ(pt::befehl("qpdf --show-npages " + pt::shellQuote(pfad)).ausgabe, "2\n");
        const std::string katalog = pdfaKatalog(pfad);
        EXPECT_EQ(katalog.find("/AF") != std::string::npos, f.dateien) << katalog;
        EXPECT_EQ(katalog.find("/OCProperties") != std::string::npos, f.ebenen) << katalog;
        // the names dictionary, in the catalogue or an object of its own
        std::string namen = katalog;
        std::smatch m;
        if (std::regex_search(katalog, m, std::regex("/Names (\\d+) 0 R")))
            namen = pt::befehl("qpdf --show-object=" + m[1].str() + " " + pt::shellQuote(pfad)).ausgabe;
        EXPECT_EQ(namen.find("/EmbeddedFiles") != std::string::npos, f.dateien) << namen;
        EXPECT_EQ(namen.find("/JavaScript") != std::string::npos, f.skripte) << namen;
        EXPECT_NE(namen.find("/Dests 9 0 R"), std::string::npos) << namen;
        // the input's actions at opening and on closing are never taken over
        EXPECT_EQ(katalog.find("/OpenAction"), std::string::npos) << katalog;
        EXPECT_EQ(katalog.find("/AA"), std::string::npos) << katalog;
        const std::string liste = pt::befehl("pdfdetach -list " + pt::shellQuote(pfad)).ausgabe;
        EXPECT_EQ(liste.find("Alt.txt") != std::string::npos, f.dateien) << liste;
        ASSERT_EQ(meldungen.size(), f.meldungen.size());
        for (size_t i = 0; i < meldungen.size(); ++i) {
            EXPECT_NE(meldungen[i].find(f.meldungen[i]), std::string::npos) << meldungen[i];
            EXPECT_NE(meldungen[i].find("PDF/A"), std::string::npos) << meldungen[i];
        }
    }
}

// A run of signs the single-byte code page lacks, or of signs its face lacks,
// is drawn as outlines: its font was measured, but no text of it is shown. It
// is no resource, in PDF/A (where it would stand there without a program) and
// without; a run that shows a word beside such a sign keeps its font, and the
// font of the text beside it is there, embedded.
TEST_F(PdfaPruefung, AFontNoTextUsesIsNoResource) {
    const TKPFontList::Face face = TKPFontList::InstalledFace("DejaVu Sans", false, false);
    if (!face.Found || face.Family != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
    const struct Lauf {
        const char* name;
        std::u16string text;
        bool schriftBleibt;
    } laeufe[] = {
        {"signs outside the code page", u"\u2264 \u2265", false},
        {"signs the face lacks", u"\u2713 \u2714", false},
        {"a word beside a sign the face lacks", u"Wand \u2713", true},
    };
    for (const Lauf& l : laeufe)
        for (const uint8_t modus : {uint8_t(kpdfaNone), uint8_t(kpdfaLevelB)}) {
            SCOPED_TRACE(std::string(l.name) + ", PDF/A mode " + std::to_string(modus));
            const std::string pfad = (ordner / "schriften.pdf").string();
            {
                TKPPDFDevice g;
                g.FileName = pfad;
                g.PDFAMode = modus;
                g.FontMode = kpEmbedSubsetTrueType_UsedChar;
                ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
                g.OpenPage(595, 842, 72, 72, 0);
                pdfaLauf(g, "Liberation Serif", l.text, 40, 100);
                pdfaLauf(g, "DejaVu Sans", u"Wand", 40, 200);
                g.ClosePage();
                ASSERT_TRUE(g.EndDocument());
            }
            const auto q = pt::qpdfpruefen(pfad);
            EXPECT_TRUE(q.ok) << q.ausgabe;
            const std::string schriften = pt::befehl("pdffonts " + pt::shellQuote(pfad)).ausgabe;
            EXPECT_EQ(std::regex_search(schriften, std::regex("LiberationSerif +TrueType +\\S+ +yes")), l.schriftBleibt)
                << schriften;
            EXPECT_EQ(schriften.find("Liberation") != std::string::npos, l.schriftBleibt) << schriften;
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

// An update appended in PDF/A-3 mode to a file whose embedded files name no
// relationship to the document and stand in no /AF: each file taken over is
// listed in the catalogue's /AF (beside the input's own associated files) and
// its file dictionary, rewritten by the update, names the relationship
// "Unspecified"; one that says its relationship keeps it. A file written in
// place in the name tree cannot be rewritten: the embedded files are left out
// and said. Without PDF/A the input stays as it was.
TEST_F(PdfaPruefung, AnAppendedPdfa3UpdateAssociatesTheInputsEmbeddedFiles) {
    if (pt::befehl("pdfdetach -v").ausgabe.find("pdfdetach") == std::string::npos) GTEST_SKIP() << "pdfdetach missing";
    const std::string datei = "<< /Type /EmbeddedFile /Length 4 >>\nstream\nalt\n\nendstream";
    struct Fall {
        const char* name;
        uint8_t modus;
        std::vector<std::string> objekte;
        std::vector<const char*> dateien;    // listed by pdfdetach
        std::vector<int> zugeordnet;         // object numbers in the catalogue's /AF
        std::vector<int> unbestimmt;         // file dictionaries that now say "Unspecified"
        int daten;                           // a file dictionary that keeps "/Data" (0: none)
        bool meldung;
    };
    const std::string katalog = "<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> ";
    const std::vector<std::string> seiten = {"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    auto mit = [&](const std::string& kat, std::vector<std::string> rest) {
        std::vector<std::string> o = {kat};
        o.insert(o.end(), seiten.begin(), seiten.end());
        o.insert(o.end(), rest.begin(), rest.end());
        return o;
    };
    const std::vector<std::string> flach = mit(katalog + ">>", {
        "<< /Names [(Alt.txt) 5 0 R] >>",
        "<< /Type /Filespec /F (Alt.txt) /UF (Alt.txt) /EF << /F 6 0 R >> >>",
        datei,
    });
    const Fall faelle[] = {
        {"PDF/A-3b, one file", kpdfaLevel3B, flach, {"Alt.txt"}, {5}, {5}, 0, false},
        {"no PDF/A", kpdfaNone, flach, {"Alt.txt"}, {}, {}, 0, false},
        {"PDF/A-3b, a tree of two leaves and an associated file of the catalogue",
         kpdfaLevel3B,
         mit(katalog + "/AF [9 0 R] >>",
             {
                 "<< /Kids [7 0 R 8 0 R] >>",
                 "<< /Type /Filespec /F (Eins.txt) /UF (Eins.txt) /EF << /F 6 0 R >> >>",
                 datei,
                 "<< /Names [(Eins.txt) 5 0 R] /Limits [(Eins.txt) (Eins.txt)] >>",
                 "<< /Names [(Zwei.txt) 9 0 R] /Limits [(Zwei.txt) (Zwei.txt)] >>",
                 "<< /Type /Filespec /F (Zwei.txt) /UF (Zwei.txt) /EF << /F 6 0 R >> /AFRelationship /Data >>",
             }),
         {"Eins.txt", "Zwei.txt"},
         {9, 5},
         {5},
         9,
         false},
        {"PDF/A-3b, a file written in place",
         kpdfaLevel3B,
         mit(katalog + ">>",
             {
                 "<< /Names [(Alt.txt) << /Type /Filespec /F (Alt.txt) /EF << /F 5 0 R >> >>] >>",
                 datei,
             }),
         {},
         {},
         {},
         0,
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string eingabe = (ordner / "eingabe.pdf").string();
        {
            std::ofstream o(eingabe, std::ios::binary);
            o << kv::test::pdfausobjekten(f.objekte);
        }
        ASSERT_TRUE(pt::qpdfpruefen(eingabe).ok);
        const std::string pfad = (ordner / "neu.pdf").string();
        std::vector<std::string> meldungen;
        ASSERT_TRUE(seiteanhaengen(eingabe, pfad, f.modus, meldungen));
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string kat = pdfaKatalog(pfad);
        std::smatch m;
        std::string af;
        if (std::regex_search(kat, m, std::regex("/AF \\[([^\\]]*)\\]"))) af = m[1].str();
        std::vector<int> nummern;
        const std::regex referenz("(\\d+) 0 R");
        for (auto it = std::sregex_iterator(af.begin(), af.end(), referenz);
             it != std::sregex_iterator(); ++it)
            nummern.push_back(std::stoi((*it)[1].str()));
        EXPECT_EQ(nummern, f.zugeordnet) << kat;
        auto objekt = [&](int n) {
            return pt::befehl("qpdf --show-object=" + std::to_string(n) + " " + pt::shellQuote(pfad)).ausgabe;
        };
        for (int n : f.unbestimmt) EXPECT_NE(objekt(n).find("/AFRelationship /Unspecified"), std::string::npos) << n;
        if (f.daten) EXPECT_NE(objekt(f.daten).find("/AFRelationship /Data"), std::string::npos);
        if (f.modus == kpdfaNone) EXPECT_EQ(objekt(5).find("/AFRelationship"), std::string::npos);
        const std::string liste = pt::befehl("pdfdetach -list " + pt::shellQuote(pfad)).ausgabe;
        for (const char* d : f.dateien) EXPECT_NE(liste.find(d), std::string::npos) << liste;
        if (f.dateien.empty()) EXPECT_NE(liste.find("0 embedded files"), std::string::npos) << liste;
        ASSERT_EQ(meldungen.size(), f.meldung ? 1u : 0u);
        if (f.meldung) {
            EXPECT_NE(meldungen[0].find("PDF/A-3"), std::string::npos) << meldungen[0];
            EXPECT_NE(meldungen[0].find("eingebetteten Dateien"), std::string::npos) << meldungen[0];
        }
    }
}
