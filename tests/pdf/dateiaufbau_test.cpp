/*
 * Writes whole PDF documents with the document devices and checks how the file is put together:
 * header lines, object order, cross-reference table, trailer, identifiers, updates appended to an
 * existing file and the PDF/A output intent. Settings go into the device first, then
 * BeginDocument, OpenPage, drawing, ClosePage and EndDocument follow. Without a file name the
 * bytes are fetched from memory by speicher(), and tabelleLesen() takes their cross-reference
 * table apart; documents written to a temporary directory are judged by qpdf and other command
 * line tools.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "pdf/device/dokumentgeraet.h"
#include "platform/image.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;

namespace {

// The first call, without a buffer, only asks for the size; the second fills a string of exactly
// that length. It can be called while a document is still being written and then gives the bytes
// so far.
std::string speicher(TKPPDFOutput& g) {
    std::string s(size_t(g.CopyOutput(nullptr, 0)), '\0');
    g.CopyOutput(s.data(), int64_t(s.size()));
    return s;
}

// one page with one image, in memory
std::string bilddokument(TKPPDFDevice& g, uint32_t* ungeschrieben = nullptr) {
    EXPECT_TRUE(g.BeginDocument(576, 800, 0, 72));
    // The number exists only once the document has begun, and the caller needs it to know which
    // table entry has to be marked free.
    if (ungeschrieben) *ungeschrieben = g.NullObject1->ObjectNumber();  // referenced, never written
    g.OpenPage(100, 100, 72, 72, 0);
    kv::platform::Image b(4, 4);
    int32_t n = g.Images.RegisterBitmap(&b, true);
    EXPECT_TRUE(g.PlaceImage(n, 10, 10, 50, 50));
    g.ClosePage();
    g.EndDocument();
    return speicher(g);
}

struct Querverweise {
    // Offset of the word xref, the value that startxref must name; -1 means that no table was
    // found.
    int64_t start = -1;
    std::vector<std::string> eintraege;  // without CR LF
};

// Reads the last table in the file and expects a single section that starts at object 0. If there
// is none, the result has no entries, so callers check the count before they index.
Querverweise tabelleLesen(const std::string& s) {
    Querverweise q;
    size_t p = s.rfind("\r\nxref\r\n");
    if (p == std::string::npos) return q;
    // Skips the CR LF in front, so that the offset points at the x of xref.
    q.start = int64_t(p + 2);
    // The whole search text is 8 characters long: CR LF, xref, CR LF.
    p += 8;
    size_t e = s.find("\r\n", p);
    std::string kopf = s.substr(p, e - p);
    EXPECT_EQ(kopf.substr(0, 2), "0 ");
    size_t n = std::stoul(kopf.substr(2));
    p = e + 2;
    // An entry is always 20 bytes: ten digits of offset, a space, five digits of generation, a
    // space, the letter n or f, and a line end of two bytes. The first 18 are kept.
    for (size_t i = 0; i < n; ++i, p += 20) {
        EXPECT_EQ(s.substr(p + 18, 2), "\r\n") << "entry " << i;
        q.eintraege.push_back(s.substr(p, 18));
    }
    // After n entries the trailer must follow at once, which proves that the count in the
    // section's head is right.
    EXPECT_EQ(s.compare(p, 7, "trailer"), 0);
    return q;
}

}  // namespace

// The version follows from the features in use: the plain device writes 1.2, the transparency mode
// raises it to 1.3, and PDF/A or 128-bit encryption to 1.4, while 40-bit encryption leaves it at
// 1.2. The extended device writes 1.4 without any of them.
TEST(Dateiaufbau, KopfzeilenUndVersion) {
    struct Fall {
        bool erweitert;
        uint32_t modes;
        uint8_t pdfa;
        int32_t sicherheit;  // -1: not encrypted
        const char* version;
        const char* zusatz;
    } faelle[] = {
        {true, 0, kpdfaNone, -1, "%PDF-1.4", ""},
        {false, 0, kpdfaNone, -1, "%PDF-1.2", ""},
        {false, modeBit(kpAllowTransparentBit), kpdfaNone, -1, "%PDF-1.3", ""},
        {false, 0, kpdfaLevelB, -1, "%PDF-1.4", " #PDF/A-1b"},
        {false, 0, kpdfaLevelA, -1, "%PDF-1.4", " #PDF/A-1a"},
        {false, 0, kpdfaNone, kpp40bit, "%PDF-1.2", ""},
        {false, 0, kpdfaNone, kpp128bit, "%PDF-1.4", ""},
    };
    for (auto& f : faelle) {
        std::unique_ptr<TKPPDFDevice> g = f.erweitert ? std::make_unique<TKPPDFDeviceEX>() : std::make_unique<TKPPDFDevice>();
        g->SetModes(f.modes);
        g->PDFAMode = f.pdfa;
        // Like the modes and the PDF/A level, this has to be set before BeginDocument, which
        // already writes the header and the first objects.
        if (f.sicherheit >= 0) {
            g->Encryption = TKPDFEncryption{kpEncryptFile}.bits();
            g->Security = f.sicherheit;
        }
        ASSERT_TRUE(g->BeginDocument(576, 800, 0, 72));
        std::string s = speicher(*g);
        SCOPED_TRACE(f.version);
        std::vector<std::string> zeilen;
        size_t p = 0;
        // Each header line ends in CR LF. After the seventh, p stands at the first object, which
        // is checked further down.
        for (int i = 0; i < 7; ++i) {
            size_t e = s.find("\r\n", p);
            ASSERT_NE(e, std::string::npos);
            zeilen.push_back(s.substr(p, e - p));
            p = e + 2;
        }
        EXPECT_EQ(zeilen[0], f.version);
        // Four bytes above 127 in a comment tell programs that the file is binary, as the PDF
        // standard recommends.
        EXPECT_EQ(zeilen[1], "%\xE2\xE3\xCF\xD3");
        EXPECT_EQ(zeilen[2], "%");
        EXPECT_EQ(zeilen[3].substr(0, 1), "%");
        EXPECT_NE(zeilen[3].find(" (475), "), std::string::npos);
        // zusatz brings its own leading space, so a PDF/A header has two spaces here; for the
        // other cases it is empty.
        EXPECT_NE(zeilen[3].find(std::string(" 32bit ") + f.zusatz), std::string::npos);
        EXPECT_NE(zeilen[4].find("[" + std::to_string(f.modes) + "]" + f.zusatz), std::string::npos) << zeilen[4];
        EXPECT_EQ(zeilen[5], "%");
        EXPECT_EQ(zeilen[6], "%");
        // encryption object first (when on), then the metadata stream and the information object
        const bool verschluesselt = f.sicherheit >= 0 && f.pdfa == kpdfaNone;
        EXPECT_EQ(g->Encrypted(), verschluesselt);
        // With encryption, object 1 comes first. Without it, number 1 is already given to the
        // information object, but the metadata stream, number 2, is written before it.
        const std::string erstes = verschluesselt ? "1 0 obj" : "2 0 obj";
        EXPECT_EQ(s.compare(p, erstes.size(), erstes), 0) << s.substr(p, 20);
        g->OpenPage(100, 100, 72, 72, 0);  // a document is written with a page only
        g->EndDocument();
        s = speicher(*g);
        // The reference to the encryption object is looked for only now, after EndDocument, as it
        // belongs to the trailer.
        EXPECT_EQ(s.find("/Encrypt ") != std::string::npos, verschluesselt);
        if (f.pdfa == kpdfaLevelB) EXPECT_NE(s.find("/Metadata "), std::string::npos);
    }
}

TEST(Dateiaufbau, ObjektreihenfolgeTabelleUndTrailer) {
    TKPPDFDeviceEX g;
    uint32_t frei = 0;
    std::string s = bilddokument(g, &frei);
    // objects in the order they were finished
    const char* reihenfolge[] = {"2 0 obj\r\n<</Type/Metadata/Subtype/XML", "1 0 obj", "/Subtype/Image",
                                 "/kpt1 Do Q", "/XObject << /kpt1 ", "/Type/Pages", "/Type/Page\r\n", "/Type/Catalog", "\r\nxref\r\n"};
    size_t vorher = 0;
    // Each piece is searched from the start of the file, so its first occurrence counts and must
    // lie behind that of the piece before. The CR LF after /Type/Page keeps it from matching
    // /Type/Pages.
    for (const char* r : reihenfolge) {
        size_t p = s.find(r);
        ASSERT_NE(p, std::string::npos) << r;
        EXPECT_GT(p, vorher) << r;
        vorher = p;
    }
    EXPECT_LT(s.find("1 0 obj"), s.find("/Producer("));

    Querverweise q = tabelleLesen(s);
    ASSERT_GT(q.eintraege.size(), 6u);
    // Entry 0 is the head of the list of free objects, with generation 65535.
    EXPECT_EQ(q.eintraege[0], "0000000000 65535 f");
    std::regex belegt("(\\d{10}) 00000 n");
    for (size_t i = 1; i < q.eintraege.size(); ++i) {
        std::smatch m;
        // This object is referenced but never written, so it has no offset and must be listed as
        // free.
        if (i == frei) {
            EXPECT_EQ(q.eintraege[i], "0000000000 65535 f") << "unwritten object " << i;
            continue;
        }
        ASSERT_TRUE(std::regex_match(q.eintraege[i], m, belegt)) << q.eintraege[i];
        size_t off = std::stoul(m[1]);
        std::string kopf = std::to_string(i) + " 0 obj";
        // Follows the offset into the file: entry 5, for example, must lead to the very place
        // where "5 0 obj" begins.
        EXPECT_EQ(s.compare(off, kopf.size(), kopf), 0) << "object " << i << " at " << off;
    }

    // /Size is the highest object number plus one, which equals the number of entries because
    // entry 0 is counted too.
    const std::string n = std::to_string(q.eintraege.size());
    size_t t = s.find("trailer\n<<\n/Size " + n + "\r\n/Root ");
    ASSERT_NE(t, std::string::npos);
    std::smatch m;
    std::string rest = s.substr(t);
    ASSERT_TRUE(std::regex_search(rest, m, std::regex("/ID\\[<([0-9a-f]{32})><([0-9a-f]{32})>\\]\r\n/Info 1 0 R\r\n>>\r\n"
                                                      "startxref\r\n(\\d+)\r\n%%EOF\r\n$")))
        << rest;
    // A newly created file carries the same identifier twice; only a later update changes the
    // second one.
    EXPECT_EQ(m[1].str(), m[2].str());
    // The 32 hex digits are 16 bytes, and each of them has to be a capital letter, 0x41 (A) to
    // 0x5a (Z).
    for (size_t i = 0; i < 32; i += 2) {
        int c = std::stoi(m[1].str().substr(i, 2), nullptr, 16);
        EXPECT_TRUE(c >= 0x41 && c <= 0x5a) << m[1].str();
    }
    EXPECT_EQ(std::stoll(m[3].str()), q.start);
}

TEST(Dateiaufbau, QpdfPrueftDateiOhneInformationsobjekt) {
    auto dir = kv::pdftest::tempOrdner();
    TKPPDFDeviceEX g;
    // Turns off the information object and, as the checks below show, the metadata stream along
    // with it.
    g.Info.NoInfo = true;
    g.FileName = (dir / "ohneinfo.pdf").string();
    g.BeginDocument(576, 800, 0, 72);
    g.OpenPage(100, 100, 72, 72, 0);
    g.ClosePage();
    g.EndDocument();
    std::string s = kv::pdftest::dateiLesen(g.FileName);
    EXPECT_EQ(s.find("/Info "), std::string::npos);
    EXPECT_EQ(s.find("/Metadata"), std::string::npos);
    auto q = kv::pdftest::qpdfpruefen(g.FileName);
    EXPECT_TRUE(q.ok) << q.ausgabe;

    // the same device writes a second document, with information and an image, from scratch
    const std::string erstes = g.FileName;
    // ... also after a document that was given up with drawing output open
    g.Info.NoInfo = false;
    // This document gets no EndDocument. The next BeginDocument on the same device has to drop its
    // open output, its objects and its images.
    g.FileName = (dir / "abgebrochen.pdf").string();
    g.BeginDocument(576, 800, 0, 72);
    g.OpenPage(100, 100, 72, 72, 0);
    kv::platform::Image a(2, 2);
    EXPECT_TRUE(g.PlaceImage(g.Images.RegisterBitmap(&a, true), 0, 0, 10, 10));
    EXPECT_TRUE(g.OutputOpen);
    g.FileName = (dir / "zweites.pdf").string();
    g.BeginDocument(576, 800, 0, 72);
    EXPECT_FALSE(g.OutputOpen);
    EXPECT_EQ(g.XRefCount(), 3u);  // free head, information, metadata: a fresh table
    g.OpenPage(100, 100, 72, 72, 0);
    kv::platform::Image b(2, 2);
    // Number 1 again, although an image was registered for the abandoned document: the numbering
    // restarts with each document.
    EXPECT_EQ(g.Images.RegisterBitmap(&b, true), 1);
    EXPECT_TRUE(g.PlaceImage(1, 0, 0, 10, 10));
    g.EndDocument();
    q = kv::pdftest::qpdfpruefen(g.FileName);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    EXPECT_EQ(kv::pdftest::dateiLesen(erstes), s);  // the first file is left alone
    std::filesystem::remove_all(dir);
}

// Appending needs the input's name and InputfileMode 1 before BeginDocument; the result then holds
// the input's pages followed by the new ones.
TEST(Dateiaufbau, AnhaengenAnEingabedatei) {
    auto dir = kv::pdftest::tempOrdner();
    const std::string alt = (dir / "alt.pdf").string(), neu = (dir / "neu.pdf").string();
    {
        TKPPDFDeviceEX g;
        g.FileName = alt;
        g.BeginDocument(576, 800, 0, 72);
        g.OpenPage(100, 100, 72, 72, 0);
        g.ClosePage();
        g.OpenPage(200, 100, 72, 72, 0);
        g.ClosePage();
        g.EndDocument();
    }
    TKPPDFDeviceEX g;
    int gemeldet = -1;
    // Set before BeginDocument, because the message is expected during that call.
    g.EngineCallback = [&](int art, int code, const std::string&) {
        if (art == 2) gemeldet = code;
    };
    g.FileName = neu;
    g.InputFileName = alt;
    g.InputfileMode = 1;
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
    EXPECT_EQ(gemeldet, 2);
    g.OpenPage(300, 100, 72, 72, 0);
    g.ClosePage();
    g.EndDocument();
    std::string n = kv::pdftest::dateiLesen(neu);
    EXPECT_EQ(n.compare(0, 8, "%PDF-1.4"), 0);
    auto q = kv::pdftest::qpdfpruefen(neu);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    auto info = kv::pdftest::pdfinfo(neu);
    // Two pages come from the input and one is new.
    EXPECT_TRUE(std::regex_search(info.ausgabe, std::regex("Pages: +3\n"))) << info.ausgabe;

    // an input whose page tree has nodes of its own (more than 110 pages)
    {
        TKPPDFDeviceEX e;
        e.FileName = alt;
        e.BeginDocument(576, 800, 0, 72);
        for (int i = 0; i < 112; ++i) {
            e.OpenPage(100, 100, 72, 72, 0);
            e.ClosePage();
        }
        e.EndDocument();
        TKPPDFDeviceEX h;
        h.FileName = neu;
        h.InputFileName = alt;
        h.InputfileMode = 1;
        h.BeginDocument(576, 800, 0, 72);
        h.OpenPage(300, 100, 72, 72, 0);
        h.ClosePage();
        h.EndDocument();
        auto q2 = kv::pdftest::qpdfpruefen(neu);
        EXPECT_TRUE(q2.ok) << q2.ausgabe;
        auto seiten = kv::pdftest::befehl("qpdf --show-npages " + kv::pdftest::shellQuote(neu));
        EXPECT_EQ(seiten.ausgabe, "113\n");
        // At 72 dpi a pixel is a point, so a width of 300 identifies the new page, as the input's
        // pages are 100 wide. It must come last, as page 113.
        EXPECT_EQ(kv::pdftest::seiterendern(neu, 113, 72).width(), 300);
    }

    // a missing input file is dropped quietly; a broken one gives message 6
    struct Fall {
        std::string inhalt;  // empty: no file
        bool meldung;
    } faelle[] = {{"", false}, {"kein pdf", true}};
    for (auto& f : faelle) {
        TKPPDFDeviceEX h;
        std::vector<int> codes;
        h.OnError = [&](TKPPDFOutput*, int, const std::string&, int code) { codes.push_back(code); };
        h.InputFileName = (dir / "eingabe.pdf").string();
        // Removes what the case before may have left, so that an empty inhalt really means a
        // missing file.
        std::filesystem::remove(h.InputFileName);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before BeginDocument opens the file.
        if (!f.inhalt.empty()) std::ofstream(h.InputFileName) << f.inhalt;
        h.InputfileMode = 1;
        ASSERT_TRUE(h.BeginDocument(576, 800, 0, 72));
        // In both cases the device gives up appending but still begins a document, now a new one
        // without input.
        EXPECT_EQ(h.InputfileMode, 0);
        EXPECT_EQ(codes == std::vector<int>{6}, f.meldung);
        h.EndDocument();
    }
    std::filesystem::remove_all(dir);
}

// An update appended to a file keeps the first element of the file's /ID and
// gives the second one of its own, through a chain of updates, also for an
// input rewritten by qpdf with identifiers of its own. qpdf reads the trailer
// back.
TEST(Dateiaufbau, AnUpdateKeepsTheFirstIdentifierOfItsInput) {
    if (!kv::pdftest::befehl("qpdf --version").ok) GTEST_SKIP() << "qpdf missing";
    const auto dir = kv::pdftest::tempOrdner("kvkennung");
    auto datei = [&](const std::string& n) { return (dir / n).string(); };
    // the two strings of the trailer's /ID as qpdf shows them
    auto kennung = [](const std::string& pfad) {
        const std::string t = kv::pdftest::befehl("qpdf --show-object=trailer " + kv::pdftest::shellQuote(pfad)).ausgabe;
        std::smatch m;
        // qpdf may show an identifier as hex digits in <> or as text in (), so both forms are
        // accepted.
        static const std::regex id("/ID \\[ (<[0-9a-f]*>|\\([^)]*\\)) (<[0-9a-f]*>|\\([^)]*\\)) \\]");
        // The "?" marks a failure, and the trailer text in second place then serves as the message
        // of the caller's ASSERT.
        if (!std::regex_search(t, m, id)) return std::pair<std::string, std::string>{"?", t};
        return std::pair<std::string, std::string>{m[1].str(), m[2].str()};
    };
    auto anhaengen = [&](const std::string& eingabe, const std::string& ziel) {
        TKPPDFDeviceEX g;
        g.FileName = ziel;
        g.InputFileName = eingabe;
        g.InputfileMode = 1;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        g.OpenPage(300, 100, 72, 72, 0);
        g.ClosePage();
        g.EndDocument();
        const auto q = kv::pdftest::qpdfpruefen(ziel);
        EXPECT_TRUE(q.ok) << q.ausgabe;
    };
    {
        TKPPDFDeviceEX g;
        g.FileName = datei("erst.pdf");
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        g.OpenPage(100, 100, 72, 72, 0);
        g.ClosePage();
        g.EndDocument();
    }
    const std::string qpdfDatei = datei("qpdf.pdf");
    // qpdf rewrites the file with a fixed identifier in place of the device's own, so the second
    // chain starts from an identifier that the device did not make.
    ASSERT_TRUE(kv::pdftest::befehl("qpdf --static-id " + kv::pdftest::shellQuote(datei("erst.pdf")) + " " +
                                    kv::pdftest::shellQuote(qpdfDatei)).ok);
    for (const std::string& anfang : {datei("erst.pdf"), qpdfDatei}) {
        SCOPED_TRACE(anfang);
        const auto ursprung = kennung(anfang);
        ASSERT_NE(ursprung.first, "?") << ursprung.second;
        std::string vorige = anfang;
        std::string vorigeZweite = ursprung.second;
        // The chain is start file, stufe1.pdf, its copy eingabe1.pdf, stufe2.pdf. The first
        // identifier must stay that of the start file throughout, while the second must differ
        // from it and from the second one of the step before.
        for (int stufe = 1; stufe <= 2; ++stufe) {
            const std::string ziel = datei("stufe" + std::to_string(stufe) + ".pdf");
            anhaengen(vorige, ziel);
            const auto k = kennung(ziel);
            EXPECT_EQ(k.first, ursprung.first) << "update " << stufe;
            EXPECT_NE(k.second, vorigeZweite) << "update " << stufe;
            EXPECT_NE(k.second, ursprung.first) << "update " << stufe;
            vorigeZweite = k.second;
            const std::string naechste = datei("eingabe" + std::to_string(stufe) + ".pdf");
            // Overwriting is needed because the second start file goes through the same file names
            // again.
            std::filesystem::copy_file(ziel, naechste, std::filesystem::copy_options::overwrite_existing);
            vorige = naechste;
        }
    }
    std::filesystem::remove_all(dir);
}

// A PDF/A document claims its conformance only with an output intent: without
// one of the caller's it gets the sRGB intent with its ICC profile.
TEST(Dateiaufbau, PdfaHasAnOutputIntentWithItsProfile) {
    if (!kv::pdftest::befehl("qpdf --version").ok) GTEST_SKIP() << "qpdf missing";
    auto dir = kv::pdftest::tempOrdner();
    // Both device classes have to supply the intent, also the plain one, whose normal version is
    // lower.
    for (const bool erweitert : {false, true}) {
        const std::string pfad = (dir / (erweitert ? "ex.pdf" : "einfach.pdf")).string();
        {
            std::unique_ptr<TKPPDFDevice> g =
                erweitert ? std::make_unique<TKPPDFDeviceEX>() : std::make_unique<TKPPDFDevice>();
            g->FileName = pfad;
            g->PDFAMode = kpdfaLevelB;
            ASSERT_TRUE(g->BeginDocument(576, 800, 0, 72));
            g->OpenPage(200, 200, 72, 72, 0);
            g->Rectangle(10, 10, 100, 100);
            g->ClosePage();
            g->EndDocument();
        }
        const auto q = kv::pdftest::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string j = kv::pdftest::befehl("qpdf --json " + kv::pdftest::shellQuote(pfad)).ausgabe;
        EXPECT_NE(kv::pdftest::dateiLesen(pfad).find("#PDF/A-1b"), std::string::npos) << erweitert;
        // The match refers to characters of j and does not copy them, so j has to live as long as
        // m. The first group is the object number of the profile.
        const std::smatch m = [&] {
            std::smatch t;
            std::regex_search(j, t, std::regex("\"/DestOutputProfile\": \"(\\d+) 0 R\""));
            return t;
        }();
        ASSERT_FALSE(m.empty()) << erweitert;
        EXPECT_NE(j.find("\"/S\": \"/GTS_PDFA1\""), std::string::npos) << erweitert;
        // the profile is an ICC profile of three components
        const std::string profil = kv::pdftest::befehl("qpdf --show-object=" + m[1].str() + " --filtered-stream-data " +
                                                       kv::pdftest::shellQuote(pfad)).ausgabe;
        // The header of an ICC profile is 128 bytes long; a shorter stream ends the test before
        // the fixed offsets below are read.
        ASSERT_GT(profil.size(), 128u);
        // An ICC header has the signature acsp at offset 36 and the colour space at offset 16,
        // padded with a space to four characters.
        EXPECT_EQ(profil.substr(36, 4), "acsp");
        EXPECT_EQ(profil.substr(16, 4), "RGB ");
    }
    std::filesystem::remove_all(dir);
}
