// Text of recorded pictures in written PDF files: the runs reach the file as
// text in embedded (subset) fonts, checked by qpdf, pdffonts, pdftotext and
// mutool; glyphs sit where the raster canvas draws the same record; damaged
// fonts and lying records end in a valid file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/codepage.h"
#include "platform/freetypefonts.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
using kv::platform::Image;
namespace pt = kv::pdftest;

namespace {

// One line of text to record into a picture, together with the font and canvas state it needs.
// textBild maps the fields one to one onto the log font and the canvas calls, so the defaults
// describe a plain upright line of Arial whose reference point is its upper left corner, and a
// test sets just what its case is about.
struct TextLauf {
    std::string text;  // UTF-8
    // Picture units. textPdfSchreiben plays pictures at 96 units to the inch on a page measured in
    // 72 points to the inch, so x = 40 ends up at 40 * 72 / 96 = 30 points from the left edge.
    int32_t x = 0, y = 0;
    std::string face = "Arial";
    // As in a Windows log font, a negative value is the em height and a positive one the height of
    // the whole character cell. A run with 32 is therefore drawn smaller than one with -32.
    int32_t hoehe = -24;
    uint32_t ausrichtung = kv::platform::TA_LEFT | kv::platform::TA_TOP;
    int32_t winkel = 0;  // tenths of a degree
    bool unterstrichen = false, durchgestrichen = false, fett = false;
    // The option flags of the text call. They also decide whether the rectangle is handed over:
    // with 0 textBild passes a null pointer and rechteck has no effect. The opaque background mode
    // is a separate matter and comes from deckend.
    uint32_t optionen = 0;
    kv::platform::Rect rechteck{0, 0, 0, 0};
    bool deckend = false;
};

// Records the runs, in the order given, into one picture of b by h units and returns the bytes of
// that metafile. Font, alignment and background mode are set anew for each run, so no run inherits
// them from the one before. Tests feed the same bytes to the PDF device and to the raster canvas,
// which makes the two results comparable.
std::vector<uint8_t> textBild(const std::vector<TextLauf>& laeufe, int32_t b = 800, int32_t h = 600) {
    kv::platform::Metafile mf;
    {
        kv::platform::MetafileCanvas c(mf, b, h);
        for (const TextLauf& l : laeufe) {
            kv::platform::LogFont f;
            f.lfFaceName = l.face;
            f.lfHeight = l.hoehe;
            f.lfWeight = l.fett ? 700 : 400;
            // Both angles get the same value, so the letters turn together with their baseline.
            // The unit is a tenth of a degree, 900 being a quarter turn.
            f.lfEscapement = f.lfOrientation = l.winkel;
            f.lfUnderline = l.unterstrichen;
            f.lfStrikeOut = l.durchgestrichen;
            c.setFont(f);
            c.setTextAlign(l.ausrichtung);
            c.setTextColor(0);
            // Yellow is set for transparent runs too, where it does not show. Tests that look for
            // yellow pixels therefore find the background of an opaque run and nothing else on the
            // page.
            c.setBkColor(kv::platform::rgb(255, 255, 0));
            c.setBkMode(l.deckend ? kv::platform::BkMode::Opaque : kv::platform::BkMode::Transparent);
            c.extTextOut(l.x, l.y, l.optionen, l.optionen ? &l.rechteck : nullptr, l.text, nullptr);
        }
        // The recording has to be finished, and the canvas gone out of scope, before the bytes are
        // taken from the metafile below.
        c.finish();
    }
    return mf.bytes();
}

// What textPdfSchreiben leaves behind: the path of the file and the messages the device reported
// while writing. The path is filled in before the device starts, so it is set even when the
// document could not be begun, and the checks on the file then report the failure.
struct TextDokument {
    std::string pfad;
    std::vector<std::string> meldungen;
};

// Writes the pictures, one page each, with the font mode and CID mode.
TextDokument textPdfSchreiben(const std::filesystem::path& ordner, const std::string& name,
                   const std::vector<std::vector<uint8_t>>& seiten, uint8_t modus, int32_t cid = 0,
                   TKPFontList::FaceSource quelle = {}) {
    // Declared before the device, so it outlives it: the error handler below keeps a reference to
    // d and may be called for as long as g exists.
    TextDokument d;
    d.pfad = (ordner / name).string();
    TKPPDFDevice g;
    g.FileName = d.pfad;
    g.FontMode = modus;
    g.CidFontMode = cid;
    g.CompressStreamMethod = kpCompressFlate;
    g.FontSource = quelle;
    g.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { d.meldungen.push_back(m); };
    if (!g.BeginDocument(595, 842, 0, 72)) return d;
    for (const auto& s : seiten) {
        g.OpenPage(595, 842, 72, 72, 0);
        // The last two arguments are the picture's resolution, which fixes its size on the page.
        // At 96 a picture of 800 by 600 units covers 600 by 450 points from the page's upper left
        // corner. Positions checked in a page rendered at 72 dpi are therefore three quarters of
        // the recorded ones.
        g.PlayMetafile(s.data(), uint32_t(s.size()), false, 0, 0, 0, 0, 96, 96);
        g.ClosePage();
    }
    g.EndDocument();
    return d;
}

// Reads the text back the way a viewer's search would. The dash sends the result to standard
// output, and UTF-8 is asked for so that it can be compared directly with the string literals of
// the tests.
std::string pdfText(const std::string& pfad) {
    return pt::befehl("pdftotext -enc UTF-8 " + pt::shellQuote(pfad) + " -").ausgabe;
}

// pdffonts rows: name -> (type, embedded, subset)
struct Schriftzeile {
    // The words of the type column joined by single blanks, such as "TrueType", "CID TrueType" or
    // "Type 3".
    std::string typ;
    bool eingebettet = false, teil = false;
};
// Turns the table printed by pdffonts into a map keyed by the font name. Two rows with the same
// name would fall into one entry, the later one winning, so a test that counts entries counts
// distinct names. Subset tags are part of the name and keep two subsets of one face apart.
std::map<std::string, Schriftzeile> pdfSchriften(const std::string& pfad) {
    std::map<std::string, Schriftzeile> m;
    const std::string a = pt::befehl("pdffonts " + pt::shellQuote(pfad)).ausgabe;
    // The rows begin below the line of dashes. Without that line there is no table, and the map
    // stays empty, which the callers notice by the size or by a missing name.
    size_t p = a.find("------");
    if (p == std::string::npos) return m;
    p = a.find('\n', p);
    // p stands on the line break in front of the next row. It becomes npos after a last row
    // without a break, and the size test ends the loop when the output closes with one.
    while (p != std::string::npos && p + 1 < a.size()) {
        const size_t e = a.find('\n', p + 1);
        const std::string zeile = a.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
        p = e;
        std::vector<std::string> w;
        size_t i = 0;
        while (i < zeile.size()) {
            while (i < zeile.size() && zeile[i] == ' ') ++i;
            const size_t s = i;
            while (i < zeile.size() && zeile[i] != ' ') ++i;
            if (i > s) w.push_back(zeile.substr(s, i - s));
        }
        // Shorter lines cannot be font rows. The test also keeps the indices n - 5 and n - 4 below
        // from wrapping around, as they are unsigned.
        if (w.size() < 7) continue;
        // name, type words, encoding, emb, sub, uni, object, id
        const size_t n = w.size();
        // The columns are counted from the end because the type may be one word or two. In
        // "ABCDEF+Arial TrueType WinAnsi yes yes yes 12 0" n is 8, so embedded is word 3 and
        // subset word 4. The type runs from word 1 up to the encoding at n - 6: here one word, and
        // two in a row reading "CID TrueType Identity-H".
        Schriftzeile z;
        z.eingebettet = w[n - 5] == "yes";
        z.teil = w[n - 4] == "yes";
        for (size_t k = 1; k + 6 < n; ++k) z.typ += (k > 1 ? " " : "") + w[k];
        m[w[0]] = z;
    }
    return m;
}

// Draws the whole file with mutool and demands both a good exit status and output without
// "warning" or "error", since mutool can repair or skip damaged parts and still succeed. Lines
// about the missing colour management are left out of the search. The caller gets the complete
// output, those lines included, to print when the check fails.
bool mutoolSauber(const std::string& pfad, std::string* ausgabe) {
    const auto r = pt::befehl("mutool draw -q -o /dev/null " + pt::shellQuote(pfad));
    // colour management is a property of the installed mutool, not of the file
    std::string rest;
    size_t p = 0;
    while (p < r.ausgabe.size()) {
        // find returns npos for a last line without a line break. Clamping it to the size gives
        // that line its full length, and p = e + 1 then lies past the end and stops the loop.
        const size_t e = std::min(r.ausgabe.find('\n', p), r.ausgabe.size());
        const std::string zeile = r.ausgabe.substr(p, e - p);
        if (zeile.find("ICC support is not available") == std::string::npos) rest += zeile + "\n";
        p = e + 1;
    }
    *ausgabe = r.ausgabe;
    return r.ok && rest.find("warning") == std::string::npos && rest.find("error") == std::string::npos;
}

// The tolerance of 100 a channel takes in the darker part of smoothed glyph edges and leaves out
// saturated colours such as the yellow background. dunkleBox and dunkleMaske repeat the limit on
// raw bytes, so all three have to change together.
bool dunklerPunkt(uint32_t c) { return pt::farbeNahe(c, 0, 100); }

// The box of dark pixels of an image (left, top, right, bottom; -1 when none).
// Rows are read through their bytes (blue, green, red; dark as dunklerPunkt
// sees it: every channel at most 100), the test being built without optimisation.
std::array<int32_t, 4> dunkleBox(const Image& b) {
    // The box is inclusive on its four sides: a single dark pixel at column 5, row 7 gives {5, 7,
    // 5, 7}. An image without dark pixels keeps the four values at -1, and the tests use "first
    // value at least 0" as the question whether anything was drawn.
    int32_t links = -1, oben = -1, rechts = -1, unten = -1;
    for (int32_t y = 0; y < b.height(); ++y) {
        const uint8_t* const zeile = b.scanLine(y);
        int32_t erstes = -1, letztes = -1;
        for (int32_t x = 0, w = b.width(); x < w; ++x) {
            const uint8_t* q = zeile + 3 * x;
            if (q[0] > 100 || q[1] > 100 || q[2] > 100) continue;
            if (erstes < 0) erstes = x;
            letztes = x;
        }
        if (erstes < 0) continue;
        // Left and right are the extremes over the rows. Top and bottom need no comparison because
        // the rows are visited downwards: the first row with ink stays the top, and the latest one
        // overwrites the bottom.
        if (links < 0 || erstes < links) links = erstes;
        if (oben < 0) oben = y;
        if (letztes > rechts) rechts = letztes;
        unten = y;
    }
    return {links, oben, rechts, unten};
}

// Installs the font provider once for the suite and gives each test a temporary directory of its
// own. Many tests write their cases to one file name in turn, so whatever is to be learned from a
// file must be read before the next case overwrites it.
class Textausgabe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kv::platform::installFreeTypeFonts(); }
    void SetUp() override { ordner = pt::tempOrdner("kvtext"); }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a directory that
        // cannot be removed does not fail the test that used it.
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    std::filesystem::path ordner;
};

}  // namespace

// Writes ten runs that differ in script, alignment, decoration and angle as one page and checks
// the result from three sides: the text read back, the list of fonts and the rendered page. Since
// the runs share a picture, state that leaked from one run to the next would also show here.
TEST_F(Textausgabe, RunsBecomeSearchableTextInSubsetFonts) {
    using namespace kv::platform;
    std::vector<TextLauf> l(10);
    l[9].text = "Ωμέγα und Привет gemischt";  // two scripts in one run: written word by word
    l[9].x = 300, l[9].y = 320;
    l[0].text = "Grüße aus Köln: 12 € Maß";
    l[0].x = 40, l[0].y = 40;
    l[1].text = "Rechtsbündig";
    l[1].x = 760, l[1].y = 90, l[1].ausrichtung = TA_RIGHT | TA_TOP;
    l[2].text = "Mittig";
    l[2].x = 400, l[2].y = 140, l[2].ausrichtung = TA_CENTER | TA_BASELINE;
    l[3].text = "Unten unterstrichen";
    l[3].x = 40, l[3].y = 220, l[3].ausrichtung = TA_LEFT | TA_BOTTOM, l[3].unterstrichen = true;
    l[4].text = "Durchgestrichen fett";
    l[4].x = 40, l[4].y = 260, l[4].durchgestrichen = true, l[4].fett = true;
    l[5].text = "Αλφα Ωμέγα";
    l[5].x = 40, l[5].y = 320;
    l[6].text = "Привет мир";
    l[6].x = 40, l[6].y = 370;
    l[7].text = "Gedreht";
    l[7].x = 600, l[7].y = 500, l[7].winkel = 900;
    l[8].text = "Hinterlegt";
    l[8].x = 40, l[8].y = 420, l[8].deckend = true, l[8].optionen = ETO_OPAQUE, l[8].rechteck = {40, 420, 240, 450};
    const TextDokument d = textPdfSchreiben(ordner, "text.pdf", {textBild(l)}, kpEmbedSubsetTrueType_UsedChar);
    ASSERT_TRUE(std::filesystem::exists(d.pfad));
    const auto q = pt::qpdfpruefen(d.pfad);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    std::string m;
    EXPECT_TRUE(mutoolSauber(d.pfad, &m)) << m;
    const std::string t = pdfText(d.pfad);
    for (const char* s : {"Grüße aus Köln: 12 € Maß", "Rechtsbündig", "Mittig", "Unten unterstrichen",
                          "Durchgestrichen fett", "Αλφα Ωμέγα", "Привет мир", "Hinterlegt",
                          "Ωμέγα und Привет gemischt"})
        EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    EXPECT_NE(t.find("Gedreht"), std::string::npos) << t;
    const auto f = pdfSchriften(d.pfad);
    ASSERT_FALSE(f.empty());
    // The map's names are distinct already because they include the tag. Comparing the number of
    // different tags with the number of fonts further demands that no two subsets share a tag,
    // even subsets of different faces.
    std::set<std::string> tags;
    for (const auto& [name, z] : f) {
        EXPECT_TRUE(z.eingebettet) << name;
        EXPECT_TRUE(z.teil) << name;
        // a tag of six capitals of its own for every subset
        EXPECT_TRUE(std::regex_match(name, std::regex("[A-Z]{6}\\+.+"))) << name;
        tags.insert(name.substr(0, 6));
        EXPECT_EQ(z.typ, "TrueType") << name;
    }
    EXPECT_EQ(tags.size(), f.size());
    // the yellow background box and the underline are drawn
    const Image b = pt::seiterendern(d.pfad, 1, 72);
    ASSERT_FALSE(b.empty());
    bool gelb = false;
    // The rectangle 40, 420 to 240, 450 of the picture lies at 30, 315 to 180, 337.5 points, so
    // row 320 and columns 31 to 179 are inside it. One yellow pixel is enough, since glyphs may
    // cover some of the row.
    for (int32_t x = 31; x < 180; ++x) gelb = gelb || pt::farbeNahe(b.pixel(x, 320), 0x00FFFF, 40);
    EXPECT_TRUE(gelb);
}

// Characters beyond single-byte encodings come back as text just when composite fonts are allowed.
// The test writes the ideographs both ways: with a composite font they must be searchable, without
// it they must still be visible although no text is left.
TEST_F(Textausgabe, CjkTextNeedsCompositeFont) {
    std::vector<TextLauf> l(2);
    l[0].text = "中文 Text";
    l[0].face = "Droid Sans Fallback";
    l[0].x = 40, l[0].y = 40;
    l[1].text = "日本語";
    l[1].face = "Droid Sans Fallback";
    l[1].x = 40, l[1].y = 100;
    const TKPFontList::Face face = TKPFontList::InstalledFace("Droid Sans Fallback", false, false);
    if (!face.Found || face.Family != "Droid Sans Fallback") GTEST_SKIP() << "no CJK font installed";
    const TextDokument d = textPdfSchreiben(ordner, "cjk.pdf", {textBild(l)}, kpEmbedSubsetTrueType_UsedChar, kpCIDUnicode);
    const auto q = pt::qpdfpruefen(d.pfad);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    std::string m;
    EXPECT_TRUE(mutoolSauber(d.pfad, &m)) << m;
    const std::string t = pdfText(d.pfad);
    EXPECT_NE(t.find("中文"), std::string::npos) << t;
    EXPECT_NE(t.find("日本語"), std::string::npos) << t;
    // the face has no Latin letters: "Text" is drawn as outlines of another face, right of the ideographs
    EXPECT_EQ(t.find("Text"), std::string::npos) << t;
    const Image seite = pt::seiterendern(d.pfad, 1, 72);
    ASSERT_FALSE(seite.empty());
    // The run starts at 30 points with an em of 18, so its two ideographs reach to about 66. Ink
    // in the columns from 80 on belongs to the Latin word behind them.
    bool tinte = false;
    for (int32_t y = 30; y < 52; ++y)
        for (int32_t x = 80; x < 130; ++x) tinte = tinte || dunklerPunkt(seite.pixel(x, y));
    EXPECT_TRUE(tinte);
    const auto f = pdfSchriften(d.pfad);
    // Both runs use the same face, so they must end up in one composite font rather than one each.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f.begin()->second.typ, "CID TrueType");
    EXPECT_TRUE(f.begin()->second.eingebettet);
    EXPECT_TRUE(f.begin()->second.teil);
    // the subset is far smaller than the font file
    EXPECT_LT(std::filesystem::file_size(d.pfad) * 10, face.File.size());
    // without a composite font the ideographs are drawn as outlines: no text, but ink
    const TextDokument o = textPdfSchreiben(ordner, "umriss.pdf", {textBild({l[1]})}, kpEmbedSubsetTrueType_UsedChar);
    EXPECT_TRUE(pt::qpdfpruefen(o.pfad).ok);
    EXPECT_EQ(pdfText(o.pfad).find("日本語"), std::string::npos);
    const Image b = pt::seiterendern(o.pfad, 1, 72);
    // Index 0 is the left edge, which is -1 for an empty page: the check asks for any ink at all.
    EXPECT_GE(dunkleBox(b)[0], 0);
}

// Compares the PDF with the raster canvas instead of with fixed coordinates: the same recorded
// bytes are drawn by both at 150 dpi, and the boxes around the dark pixels must agree. Alignment,
// cell heights, rotation, scaling and the two ways of placing aligned text are thus covered
// without knowing the metrics of the installed fonts.
TEST_F(Textausgabe, GlyphsSitWhereTheRasterCanvasDrawsThem) {
    using namespace kv::platform;
    struct Fall {
        const char* name;
        uint32_t ausrichtung;
        int32_t x, y, hoehe;
        const char* face;
        int32_t winkel = 0;
        int32_t aufloesung = 96;  // of the picture on the page: 192 draws it at half the size
        // off: the text object starts at the reference point and the text moves by the
        // baseline offset
        bool ausrichtungsschalter = true;
    } faelle[] = {
        {"left top", TA_LEFT | TA_TOP, 100, 100, -32, "Arial"},
        {"right top", TA_RIGHT | TA_TOP, 700, 100, -32, "Times New Roman"},
        {"centre baseline", TA_CENTER | TA_BASELINE, 400, 200, -48, "Arial"},
        {"left bottom", TA_LEFT | TA_BOTTOM, 100, 300, -20, "Courier New"},
        // a cell height whose scaled value is whole, so the raster canvas need not round it
        {"cell height", TA_LEFT | TA_TOP, 120, 150, 32, "Arial"},
        {"rotated", TA_LEFT | TA_TOP, 300, 500, -32, "Arial", 900},
        {"half size", TA_RIGHT | TA_BASELINE, 700, 300, -64, "Arial", 0, 192},
        {"left top, alignment switch off", TA_LEFT | TA_TOP, 100, 100, -32, "Arial", 0, 96, false},
        {"left bottom, alignment switch off", TA_LEFT | TA_BOTTOM, 100, 300, -20, "Courier New", 0, 96, false},
        {"right top, half size, alignment switch off", TA_RIGHT | TA_TOP, 700, 100, -64, "Arial", 0, 192, false},
        {"rotated, alignment switch off", TA_LEFT | TA_TOP, 300, 500, -32, "Arial", 900, 96, false},
        {"rotated bottom, alignment switch off", TA_LEFT | TA_BOTTOM, 500, 500, -32, "Arial", 900, 96, false},
        // turned runs end where their advances end, in every direction
        {"turned a quarter, baseline", TA_LEFT | TA_BASELINE, 300, 500, -32, "Arial", 900},
        {"upside down, baseline", TA_LEFT | TA_BASELINE, 500, 300, -32, "Arial", 1800},
        {"turned three quarters, baseline", TA_LEFT | TA_BASELINE, 300, 100, -32, "Arial", 2700},
    };
    // The engine switches are global and would carry over into the other tests of the program, so
    // their state is kept here and put back once a case's document is written.
    const TKPEngineSwitches alt = EngineSwitches;
    for (const auto& c : faelle) {
        EngineSwitches.TextAlignment = c.ausrichtungsschalter;
        TextLauf l;
        l.text = "Wandhöhe 2,75 m";
        l.x = c.x, l.y = c.y, l.ausrichtung = c.ausrichtung, l.hoehe = c.hoehe, l.face = c.face, l.winkel = c.winkel;
        const auto emf = textBild({l});
        TextDokument d;
        d.pfad = (ordner / "lage.pdf").string();
        {
            TKPPDFDevice g;
            g.FileName = d.pfad;
            g.FontMode = kpEmbedSubsetTrueType_UsedChar;
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            // The resolution is the only thing that scales the picture. The case with 192 draws it
            // at half the size, and the raster side below divides by the same number.
            g.PlayMetafile(emf.data(), uint32_t(emf.size()), false, 0, 0, 0, 0, c.aufloesung, c.aufloesung);
            g.ClosePage();
            g.EndDocument();
        }
        // Restored here, ahead of the rendering and the assertions that follow, because a failing
        // ASSERT leaves the test function at once.
        EngineSwitches = alt;
        const Image pdf = pt::seiterendern(d.pfad, 1, 150);
        ASSERT_FALSE(pdf.empty()) << c.name;
        // the same record on the raster canvas at 150 dpi
        Image raster(pdf.width(), pdf.height());
        {
            RasterCanvas rc(raster);
            // The picture paints nothing but its text. The white ground makes sure that the dark
            // pixels found afterwards are glyphs and not parts of the image nobody has painted.
            Brush weiss;
            weiss.color = rgb(255, 255, 255);
            rc.fillRect(Rect{0, 0, raster.width(), raster.height()}, weiss);
            Metafile mf;
            ASSERT_TRUE(mf.loadFromMemory(emf.data(), emf.size()));
            // The size of the 800 by 600 picture in pixels at 150 dpi. At 96 this is 1250 by 938
            // (937.5 rounded), at 192 it is 625 by 469. It has to follow textBild's default size,
            // or the two drawings are scaled differently.
            const int32_t w = int32_t(std::lround(800 * 150.0 / c.aufloesung)),
                          h = int32_t(std::lround(600 * 150.0 / c.aufloesung));
            ASSERT_TRUE(playMetafile(rc, mf, Rect{0, 0, w, h}));
        }
        const auto a = dunkleBox(pdf), b = dunkleBox(raster);
        ASSERT_GE(a[0], 0) << c.name;
        ASSERT_GE(b[0], 0) << c.name;
        // Two pixels at 150 dpi are just under one point. That leaves room for the different
        // smoothing and rounding of the two renderers, yet a baseline or alignment taken wrongly
        // moves the box much further.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[size_t(k)], b[size_t(k)], 2) << c.name << " side " << k;
    }
}

// The pages differ in their digit, so the one program has to serve characters that turn up on
// later pages as well. The font list and the number of /FontFile2 entries in the raw file must
// both say one.
TEST_F(Textausgabe, SameFontOnManyPagesIsEmbeddedOnce) {
    std::vector<std::vector<uint8_t>> seiten;
    for (int i = 0; i < 5; ++i) {
        TextLauf l;
        l.text = "Seite " + std::to_string(i + 1);
        l.x = 40, l.y = 40;
        seiten.push_back(textBild({l}));
    }
    const TextDokument d = textPdfSchreiben(ordner, "seiten.pdf", seiten, kpEmbedSubsetTrueType_UsedChar);
    EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
    EXPECT_EQ(pdfSchriften(d.pfad).size(), 1u);
    const std::string roh = pt::dateiLesen(d.pfad);
    size_t n = 0;
    for (size_t p = roh.find("/FontFile2"); p != std::string::npos; p = roh.find("/FontFile2", p + 1)) ++n;
    EXPECT_EQ(n, 1u);
    const std::string t = pdfText(d.pfad);
    for (int i = 1; i <= 5; ++i) EXPECT_NE(t.find("Seite " + std::to_string(i)), std::string::npos);
}

// Two ends of embedding. A run of blanks has no outlines to carry, so the file must hold no font
// program at all. In the mode without embedding the font is listed by its plain name, without a
// subset tag, and its text must remain searchable.
TEST_F(Textausgabe, BlanksOnlyEmbedNoProgramAndUnembeddedModeNamesTheFont) {
    TextLauf l;
    l.text = "   ";
    l.x = 40, l.y = 40;
    TextDokument d = textPdfSchreiben(ordner, "leer.pdf", {textBild({l})}, kpEmbedSubsetTrueType_UsedChar);
    EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
    EXPECT_EQ(pt::dateiLesen(d.pfad).find("/FontFile2"), std::string::npos);
    l.text = "Nicht eingebettet";
    d = textPdfSchreiben(ordner, "name.pdf", {textBild({l})}, kpUseTrueTypeFonts);
    EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
    const auto f = pdfSchriften(d.pfad);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f.begin()->first, "Arial");
    EXPECT_FALSE(f.begin()->second.eingebettet);
    EXPECT_NE(pdfText(d.pfad).find("Nicht eingebettet"), std::string::npos);
}

// Feeds the writer fonts and records that contradict themselves and asks for one thing: a file
// qpdf accepts. What the page looks like is left open. The damaged fonts are made from a real one,
// so the reading gets as far as the damaged place instead of stopping at the first byte.
TEST_F(Textausgabe, DamagedFontsAndLyingRecordsGiveValidFiles) {
    const TKPFontList::Face echt = TKPFontList::InstalledFace("Arial", false, false);
    ASSERT_TRUE(echt.Found);
    struct Fall {
        const char* name;
        std::string datei;
    };
    std::vector<Fall> faelle;
    // The first 600 bytes can hold the font's header and table directory, but most of the tables
    // the directory points to lie behind the cut.
    faelle.push_back({"cut font", echt.File.substr(0, 600)});
    std::string kaputt = echt.File;  // every table offset far beyond the data
    // The directory starts at byte 12 with 16 bytes a table: tag, checksum, offset, length. Adding
    // 8 reaches the offset, which becomes 0x7F000000, far more than any length of this file. The
    // table count at byte 4 is read again in each round and stays intact, as the first replaced
    // byte is number 20.
    for (uint32_t i = 0; i < ReadU16BE(kaputt, 4); ++i) kaputt.replace(12 + 16 * i + 8, 4, "\x7f\x00\x00\x00", 4);
    faelle.push_back({"tables outside", kaputt});
    std::string glyphen = echt.File;  // 65,535 glyphs claimed
    faelle.push_back({"absurd glyph count", glyphen});
    // Searches the untouched copy and changes the one stored in the case. faelle.back() must
    // therefore still be the "absurd glyph count" entry, so no other case may be added before this
    // loop is through.
    for (uint32_t i = 0; i < ReadU16BE(glyphen, 4); ++i)
        if (glyphen.compare(12 + 16 * i, 4, "maxp") == 0) {
            // The maxp table begins with a four-byte version followed by the number of glyphs in
            // two bytes. Setting both to 0xFF claims 65,535 glyphs, many more than loca and the
            // other tables have entries for.
            const uint32_t o = ReadU32BE(glyphen, 12 + 16 * i + 8);
            faelle.back().datei[o + 4] = char(0xFF);
            faelle.back().datei[o + 5] = char(0xFF);
        }
    faelle.push_back({"no font file", ""});
    TextLauf l;
    l.text = "Prüfung";
    l.x = 40, l.y = 40;
    const auto emf = textBild({l});
    for (const auto& c : faelle) {
        // Stands in for the system's font lookup: whatever name is asked for gets the damaged file
        // and is reported as found. Without this the device could turn to an intact installed face
        // and the damaged one would go unused.
        auto quelle = [&](const std::string& name, bool, bool) {
            TKPFontList::Face f;
            if (name == "Arial" && c.datei.empty()) return f;  // the replacement face is missing as well
            f.Found = true;
            f.Family = name;
            f.File = c.datei;
            return f;
        };
        // Simple and composite fonts are both tried for each damaged file, so the damage is met
        // once with single-byte codes and once with a composite font.
        for (int32_t cid : {0, 1}) {
            const TextDokument d = textPdfSchreiben(ordner, "kaputt.pdf", {emf}, kpEmbedSubsetTrueType_UsedChar, cid, quelle);
            const auto q = pt::qpdfpruefen(d.pfad);
            EXPECT_TRUE(q.ok) << c.name << " " << cid << "\n" << q.ausgabe;
        }
    }
    // a text record whose count and offsets lie
    std::vector<uint8_t> luegen = emf;
    // Walks the records of the metafile. Each starts with its type and its length in bytes, both
    // little-endian 32-bit numbers, and the length leads to the next record. Reading the low 16
    // bits of the type and the low 24 of the length is enough for a picture this small.
    for (size_t p = 0; p + 8 <= luegen.size();) {
        const uint32_t typ = luegen[p] | luegen[p + 1] << 8, groesse = luegen[p + 4] | luegen[p + 5] << 8 | luegen[p + 6] << 16;
        // 84 is the text record. The fields changed below reach to byte 75 of the record, so it
        // must have at least 76 bytes left in the buffer before they are written.
        if (typ == 84 && p + 76 <= luegen.size()) {
            luegen[p + 44] = 0xFF, luegen[p + 45] = 0xFF, luegen[p + 46] = 0x00;  // count 65,535
            luegen[p + 72] = 0xF0;                                                 // spacing offset beyond
        }
        // A record cannot be shorter than its own type and length. Stopping here also prevents an
        // endless loop, since a length of 0 would leave p where it is.
        if (groesse < 8) break;
        p += groesse;
    }
    const TextDokument d = textPdfSchreiben(ordner, "luege.pdf", {luegen}, kpEmbedSubsetTrueType_UsedChar);
    EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
}

// Fonts whose glyphs are drawing procedures have no character codes a reader would know by itself,
// so reading back umlauts and the euro sign shows that the character map is written too. Two faces
// must give two fonts, with different names, as pdfSchriften merges equal ones.
TEST_F(Textausgabe, GlyphProcedureFontsCarryTextAndItsCharacters) {
    TextLauf l;
    l.text = "Glyphen: Ärger über 67 €";
    l.x = 40, l.y = 40;
    TextLauf m = l;
    m.text = "Zweite Zeile ÄÖÜ";
    m.y = 100, m.face = "Times New Roman";
    const TextDokument d = textPdfSchreiben(ordner, "typ3.pdf", {textBild({l, m})}, kpEmbedType3);
    const auto q = pt::qpdfpruefen(d.pfad);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    std::string meldung;
    EXPECT_TRUE(mutoolSauber(d.pfad, &meldung)) << meldung;
    const std::string t = pdfText(d.pfad);
    EXPECT_NE(t.find("Glyphen: Ärger über 67 €"), std::string::npos) << t;
    EXPECT_NE(t.find("Zweite Zeile ÄÖÜ"), std::string::npos) << t;
    const auto f = pdfSchriften(d.pfad);
    ASSERT_EQ(f.size(), 2u);
    for (const auto& [name, z] : f) EXPECT_EQ(z.typ, "Type 3") << name;
    const Image b = pt::seiterendern(d.pfad, 1, 72);
    EXPECT_GE(dunkleBox(b)[0], 0);
}

// A style is imitated only where the face lacks it. The evidence is in the page's operators: text
// rendering mode 2, which fills and strokes the letters, stands for simulated bold, and the factor
// 0.15 in the text matrix for the slant. A face that brings the style itself must show neither.
TEST_F(Textausgabe, BoldAndItalicAreSimulatedOnlyWithoutTheirFaces) {
    const TKPFontList::Face droid = TKPFontList::InstalledFace("Droid Sans Fallback", true, true);
    if (!droid.Found || droid.Family != "Droid Sans Fallback") GTEST_SKIP() << "no face without bold and italic";
    struct Fall {
        const char* face;
        bool fett, kursiv;
        bool fettSimuliert, schraeg;
    } faelle[] = {
        {"Arial", true, false, false, false},
        {"Arial", false, true, false, false},
        {"Droid Sans Fallback", true, false, true, false},
        {"Droid Sans Fallback", false, true, false, true},
    };
    for (const auto& c : faelle) {
        kv::platform::Metafile mf;
        {
            kv::platform::MetafileCanvas cv(mf, 400, 200);
            kv::platform::LogFont f;
            f.lfFaceName = c.face;
            f.lfHeight = -20;
            f.lfWeight = c.fett ? 700 : 400;
            f.lfItalic = c.kursiv;
            cv.setFont(f);
            cv.setBkMode(kv::platform::BkMode::Transparent);
            cv.extTextOut(10, 10, 0, nullptr, "中文", nullptr);
            cv.finish();
        }
        const std::vector<uint8_t> emf = mf.bytes();
        // No file name is set, so the document is written into memory and its content can be
        // looked at before it is complete.
        TKPPDFDevice g;
        g.FontMode = kpEmbedSubsetTrueType_UsedChar;
        g.CidFontMode = kpCIDUnicode;
        ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
        g.OpenPage(595, 842, 72, 72, 0);
        g.PlayMetafile(emf.data(), uint32_t(emf.size()), false, 0, 0, 0, 0, 96, 96);
        g.ClosePage();
        // The cast tells whether the device really writes to its memory stream. A null result
        // means another kind of stream, and the assertion stops the test before the pointer is
        // used.
        auto* s = dynamic_cast<TKPMemoryStream*>(g.FileStream());
        ASSERT_NE(s, nullptr);
        const std::string inhalt(s->rdbuf()->view());
        EXPECT_EQ(inhalt.find(" 2 Tr ") != std::string::npos, c.fettSimuliert) << c.face << " " << c.fett;
        EXPECT_EQ(inhalt.find(" 0.15 ") != std::string::npos, c.schraeg) << c.face << " " << c.kursiv;
        g.EndDocument();
    }
}

namespace {
// The writer's private comment: kind, identifier, rectangle, payload.
std::vector<uint8_t> textKommentar(int32_t art, const std::string& text, int32_t laenge = -1) {
    // Builds the comment as little-endian 32-bit numbers: kind, identifier, the four sides of the
    // rectangle and the payload's length, 28 bytes together, then the text and a closing zero. For
    // the payload "204" that makes 28 + 3 + 1 = 32 bytes.
    std::vector<uint8_t> b;
    auto i32 = [&](int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    };
    i32(art), i32(120269), i32(40), i32(60), i32(300), i32(80);
    // By default the length counts the closing zero, so "204" has 4. A value of 0 or more is
    // written as it stands, which lets a test claim a payload longer than the comment really is.
    i32(laenge < 0 ? int32_t(text.size()) + 1 : laenge);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
}
}  // namespace

// Sends the private comments directly to the device, between ordinary text calls, as a played
// picture would deliver them. The order matters: an option set by a comment applies to the runs
// after it, so each run stands right behind the comment it is meant to test.
TEST_F(Textausgabe, TextEscapesHideTextAndSetTheTextOptions) {
    const std::string pfad = (ordner / "escape.pdf").string();
    TKPPDFDevice g;
    g.FileName = pfad;
    g.FontMode = kpEmbedSubsetTrueType_UsedChar;
    ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
    g.OpenPage(595, 842, 72, 72, 0);
    g.Stack.Current().AlignBits = 1;  // baseline
    auto senden = [&](const std::vector<uint8_t>& k) { g.Comment(uint32_t(k.size()), k.data()); };
    senden(textKommentar(513, "Unsichtbarer Suchtext"));
    senden(textKommentar(513, "lügt", 5000));  // a payload longer than the comment: ignored
    // Between the comments 604 and 605 the run "Genau" must be placed letter by letter. The search
    // for "(G)Tj " and "(a)Tj " below proves it, because a run written in one piece would show
    // "(Genau)" instead.
    senden(textKommentar(604, ""));
    const std::u16string genau = u"Genau";
    const int32_t dx[5] = {14, 14, 14, 14, 14};
    g.ExtTextOut(40, 200, 0, nullptr, genau.c_str(), nullptr, 5, dx);
    senden(textKommentar(605, ""));
    // The payload 204 forces a character set on the run that follows. Its text is plain Latin, so
    // the Cyrillic glyph name found in the file can only come from the forced set and not from
    // looking at the letters.
    senden(textKommentar(607, "204"));
    const std::u16string kyrillisch = u"Zeichensatz";
    g.ExtTextOut(40, 300, 0, nullptr, kyrillisch.c_str(), nullptr, int32_t(kyrillisch.size()), nullptr);
    g.ClosePage();
    g.EndDocument();
    EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
    const std::string t = pdfText(pfad);
    EXPECT_NE(t.find("Unsichtbarer Suchtext"), std::string::npos) << t;
    EXPECT_EQ(t.find("lügt"), std::string::npos) << t;
    EXPECT_NE(t.find("Zeichensatz"), std::string::npos) << t;
    const std::string roh = pt::dateiLesen(pfad);
    // exact positioning writes every character with its own position
    EXPECT_NE(roh.find("(G)Tj "), std::string::npos);
    EXPECT_NE(roh.find("(a)Tj "), std::string::npos);
    // the forced character set gives the Cyrillic code page and its encoding
    EXPECT_NE(roh.find("Djecyrillic"), std::string::npos);
}

// A hostile recorded picture puts rectangles and spacings anywhere in 32
// bits: what is computed from them (a rectangle's width, a surrogate pair's
// two advances added, a position times the resolution, a top turned to the
// page's axis, a field's box) is computed wide, so the file stays valid and
// the values keep their sense.
TEST_F(Textausgabe, RectanglesAndSpacingsAtTheEndsOf32BitsKeepTheirSense) {
    // A case draws through zeichnen and looks for its expected numbers with pruefen. An empty
    // pruefen is allowed and means that a valid file which mutool draws without complaint is the
    // whole expectation.
    struct Fall {
        const char* name;
        std::function<void(TKPPDFDeviceEX&)> zeichnen;
        std::function<void(const std::string& pfad)> pruefen;
    };
    const Fall faelle[] = {
        {"an opaque run whose rectangle spans the 32 bits",
         [](TKPPDFDevice& g) {
             g.Stack.Current().BkColor = 0x00FFFF;  // yellow
             // From -2,000,000,000 to 2,000,000,000 is 4,000,000,000, more than a signed 32-bit
             // number holds, so the width has to be computed in a wider type. The expected
             // operator shows it in full. The vertical values are negative because the top 150 is
             // measured down from the page's top while the PDF axis runs upwards: -150, with a
             // height of -(250 - 150) = -100.
             const TKPRect r{-2000000000, 150, 2000000000, 250};
             const std::u16string t = u"Feld";
             g.ExtTextOut(300, 220, 2 /* opaque */, &r, t.c_str(), nullptr, int32_t(t.size()), nullptr);
         },
         [](const std::string& pfad) {
             // the background is the rectangle (from the page's top), not the run's own box
             EXPECT_NE(pt::dateiLesen(pfad).find(" rg -2000000000 -150 4000000000 -100 re f "), std::string::npos);
         }},
        {"a surrogate pair drawn as outlines with advances near the 32-bit limit",
         [](TKPPDFDevice& g) {
             const std::u16string t = u"\U0001F600x\U0001F600";
             // Five entries for five UTF-16 units: two for each surrogate pair and one for the x
             // between them. A pair advances by the sum of its entries, 2 * 2147483600 =
             // 4294967200 for the first, which is past the 32-bit limit. The second pair does the
             // same in the negative direction.
             const int32_t dx[5] = {2147483600, 2147483600, -2147483600, -2147483600, -2147483600};
             g.ExtTextOut(100, 300, 0, nullptr, t.c_str(), nullptr, int32_t(t.size()), dx);
         },
         {}},
        {"an outline entry whose rectangle lies far out",
         [](TKPPDFDevice& g) { g.TextEscape(503, TKPRect{100000000, 200, 100000100, 300}, "Fern"); },
         [](const std::string& pfad) {
             // the destination's left is the rectangle's, in points (72 pixels an inch)
             EXPECT_NE(pt::dateiLesen(pfad).find("/XYZ 100000000 "), std::string::npos);
         }},
        // a top at the lowest 32-bit value lies far above the page, not below it
        {"a clipped run whose rectangle's top is the lowest 32-bit value",
         [](TKPPDFDevice& g) {
             // Turning the lowest value to the page's axis would give 2147483648, one more than
             // fits, so the expected top is held at 2147483647. The height still comes from the
             // original sides: 250 + 2147483648 = 2147483898, written as negative because it runs
             // downwards.
             const TKPRect r{100, INT32_MIN, 500, 250};
             const std::u16string t = u"Feld";
             g.ExtTextOut(300, 220, 4 /* clipped */, &r, t.c_str(), nullptr, int32_t(t.size()), nullptr);
         },
         [](const std::string& pfad) {
             EXPECT_NE(pt::dateiLesen(pfad).find(" 100 2147483647 400 -2147483898 re W n "), std::string::npos);
         }},
        {"an opaque run whose rectangle's top is the lowest 32-bit value",
         [](TKPPDFDevice& g) {
             g.Stack.Current().BkColor = 0x00FFFF;
             const TKPRect r{100, INT32_MIN, 500, 250};
             const std::u16string t = u"Feld";
             g.ExtTextOut(300, 220, 2 /* opaque */, &r, t.c_str(), nullptr, int32_t(t.size()), nullptr);
         },
         [](const std::string& pfad) {
             EXPECT_NE(pt::dateiLesen(pfad).find(" rg 100 2147483647 400 -2147483898 re f "), std::string::npos);
         }},
        {"a text field and a check box whose boxes span the 32 bits",
         [](TKPPDFDeviceEX& g) {
             // Both sides measure 4,000,000,000, and the expected form boxes are limited to
             // 2147483647 in either direction. A computation that wrapped around would give a
             // small or negative size and the count below would fall short of three.
             const TKPRect r{-2000000000, -2000000000, 2000000000, 2000000000};
             g.AddFieldOfKind("@Breit=x", r);
             g.AddCheckBox("Haken=true", r);
         },
         [](const std::string& pfad) {
             // the text field's appearance and the check box's two as wide and high as 32 bits hold, not empty
             const std::string roh = pt::dateiLesen(pfad);
             size_t n = 0;
             for (size_t p = roh.find("BBox [0 0 2147483647 2147483647]"); p != std::string::npos;
                  p = roh.find("BBox [0 0 2147483647 2147483647]", p + 1))
                 ++n;
             EXPECT_EQ(n, 3u);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "grenzen.pdf").string();
        // The extended device is needed for the form fields of the last case. The cases that take
        // the plain device fit as well, because a reference to the extended one converts to its
        // base.
        TKPPDFDeviceEX g;
        g.FileName = pfad;
        g.FontMode = kpEmbedSubsetTrueType_UsedChar;
        // The checks search the raw file for operators and numbers, which works only as long as
        // the page's content is not compressed.
        g.CompressStreamMethod = kpCompressNone;
        ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
        g.OpenPage(595, 842, 72, 72, 0);
        f.zeichnen(g);
        g.ClosePage();
        g.EndDocument();
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        // Calling an empty std::function throws, and the surrogate case has no check of its own.
        if (f.pruefen) f.pruefen(pfad);
    }
}

// A hatched brush has to arrive in the PDF as a pattern that repeats, named with /winbrush in the
// file, and not as a solid area. The rendered page is then examined for both colours, since a
// solid fill would have no gaps and a lost pattern no lines.
TEST_F(Textausgabe, HatchedBrushesBecomeTilingPatterns) {
    using namespace kv::platform;
    struct Fall {
        BrushStyle stil;
        int32_t aufloesung;
    } faelle[] = {{BrushStyle::Cross, 96}, {BrushStyle::FDiagonal, 96}, {BrushStyle::Horizontal, 48}};
    for (const auto& c : faelle) {
        Metafile mf;
        {
            MetafileCanvas cv(mf, 400, 300);
            Brush b;
            b.color = rgb(0, 0, 200);
            b.style = c.stil;
            cv.setBrush(b);
            cv.setBkMode(BkMode::Transparent);
            // With a pen that draws nothing, the blue pixels counted below come from the hatch
            // alone and not from an outline. The transparent background likewise leaves the gaps
            // white.
            Pen p;
            p.style = PenStyle::Clear;
            cv.setPen(p);
            cv.rectangle(20, 20, 380, 280);
            cv.finish();
        }
        const std::vector<uint8_t> emf = mf.bytes();
        const std::string pfad = (ordner / "schraffur.pdf").string();
        {
            TKPPDFDevice g;
            g.FileName = pfad;
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            g.PlayMetafile(emf.data(), uint32_t(emf.size()), false, 0, 0, 0, 0, c.aufloesung, c.aufloesung);
            g.ClosePage();
            g.EndDocument();
        }
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        EXPECT_NE(pt::dateiLesen(pfad).find("/winbrush"), std::string::npos);
        // inside the rectangle: lines of the brush colour with gaps between them
        const Image b = pt::seiterendern(pfad, 1, 72);
        int blau = 0, weiss = 0;
        // A square well inside the rectangle, converted from picture units to pixels at 72 dpi. At
        // 96 it runs from 22 to 187 while the rectangle covers 15 to 285 across and 15 to 210
        // down. At 48 the picture is twice as large and the square runs from 45 to 375.
        const int32_t rand = int32_t(30.0 * 72 / c.aufloesung), ende = int32_t(250.0 * 72 / c.aufloesung);
        for (int32_t y = rand; y < ende; ++y)
            for (int32_t x = rand; x < ende; ++x) {
                const uint32_t f = b.pixel(x, y);
                if (blueOf(f) > redOf(f) + 40 && blueOf(f) > greenOf(f) + 40) ++blau;  // the hatch lines, thin and smoothed
                if (pt::farbeNahe(b.pixel(x, y), 0xFFFFFF, 30)) ++weiss;
            }
        EXPECT_GT(blau, 20) << int(c.stil);
        EXPECT_GT(weiss, 20) << int(c.stil);
    }
}

// Text is marked in the page's thumbnail while the page is being drawn, so the bitmap can be
// examined right after the text call. It is checked once before the run to show that it starts
// without ink.
TEST_F(Textausgabe, TextRunsMarkAThumbnailDrawnByHand) {
    TKPPDFDevice g;
    g.FileName = (ordner / "vorschau.pdf").string();
    g.Thumbnails = true;
    g.FontMode = kpEmbedSubsetTrueType_UsedChar;
    ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
    g.OpenPage(595, 842, 72, 72, 0);
    ASSERT_TRUE(g.ThumbnailBitmap);
    EXPECT_LT(dunkleBox(*g.ThumbnailBitmap)[0], 0);
    const std::u16string t = u"Eine lange Zeile Text oben links auf der Seite";
    g.Stack.Current().Font.lfHeight = -40;
    g.ExtTextOut(20, 20, 0, nullptr, t.c_str(), nullptr, int32_t(t.size()), nullptr);
    const auto box = dunkleBox(*g.ThumbnailBitmap);
    ASSERT_GE(box[0], 0);
    // the upper left part of the thumbnail, 66 pixels wide for 595 points
    EXPECT_LE(box[0], 4);
    // 66 pixels for 595 points is about one pixel for nine points. The text starts at 20, 20, near
    // pixel 2, and its letters are 40 units high, which ends them around row 7, well inside the
    // limit of 12.
    EXPECT_LE(box[3], 12);
    EXPECT_GT(box[2], 15);
    g.ClosePage();
    g.EndDocument();
    EXPECT_TRUE(pt::qpdfpruefen(g.FileName).ok);
    EXPECT_NE(pt::dateiLesen(g.FileName).find("/Thumb"), std::string::npos);
}

// With the option set, a run that is an address becomes a link. The two expectations are
// independent: an address may be linked and stay visible, the bookmark form is linked but its text
// is not written, and a string that is too short stays ordinary text.
TEST_F(Textausgabe, WebAddressesBecomeLinksWithTheOption) {
    struct Fall {
        bool option;
        const char* text;
        bool link, geschrieben;
    } faelle[] = {
        {true, "https://example.org/plan", true, true},
        {true, "bookm://Grundriss", true, false},
        {true, "http:/x", false, true},  // shorter than 8 characters
        {false, "https://example.org/plan", false, true},
    };
    for (const auto& c : faelle) {
        TKPPDFDevice g;
        g.FileName = (ordner / "link.pdf").string();
        g.FontMode = kpEmbedSubsetTrueType_UsedChar;
        g.PDFOptions = c.option ? uint8_t(kpCreateAutoLinks) : uint8_t(0);
        ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
        g.OpenPage(595, 842, 72, 72, 0);
        std::u16string t;
        // Widening byte by byte is correct here because the texts of the cases are pure ASCII.
        // Anything else would have to be decoded from UTF-8.
        for (const char* p = c.text; *p; ++p) t += char16_t(*p);
        g.ExtTextOut(40, 100, 0, nullptr, t.c_str(), nullptr, int32_t(t.size()), nullptr);
        g.ClosePage();
        g.EndDocument();
        EXPECT_TRUE(pt::qpdfpruefen(g.FileName).ok) << c.text;
        const std::string roh = pt::dateiLesen(g.FileName);
        EXPECT_EQ(roh.find("/Subtype/Link") != std::string::npos, c.link) << c.text;
        // Compares what follows the first 8 characters, so the bookmark case is judged by
        // "Grundriss" without its prefix. std::min keeps the start within the string for the text
        // of 7 characters, as substr throws when it starts past the end.
        const std::string rest = std::string(c.text).substr(std::min<size_t>(8, std::string(c.text).size()));
        EXPECT_EQ(pdfText(g.FileName).find(rest) != std::string::npos, c.geschrieben)
            << c.text;
    }
}

TEST_F(Textausgabe, SymbolFacesAndFontsThatForbidEmbedding) {
    // a symbol face: WinAnsi codes and the symbolic flag
    TextLauf s;
    s.text = "abc";
    s.face = "Wingdings";
    s.x = 40, s.y = 40;
    TextDokument d = textPdfSchreiben(ordner, "symbol.pdf", {textBild({s})}, kpEmbedSubsetTrueType_UsedChar);
    EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
    std::string roh = pt::dateiLesen(d.pfad);
    EXPECT_NE(roh.find("/Encoding /WinAnsiEncoding"), std::string::npos);
    EXPECT_NE(roh.find("/Flags 6"), std::string::npos);
    // a face whose licence allows no embedding is named, not embedded, and the writer says so
    const TKPFontList::Face echt = TKPFontList::InstalledFace("Arial", false, false);
    ASSERT_TRUE(echt.Found);
    std::string gesperrt = echt.File;
    // Finds the OS/2 table through the font's directory, whose entries of 16 bytes start at byte
    // 12 and hold the table's position 8 bytes in. The embedding permission lies at byte 8 of that
    // table, high byte first, so 0 and 2 store the value 2.
    for (uint32_t i = 0; i < ReadU16BE(gesperrt, 4); ++i)
        if (gesperrt.compare(12 + 16 * i, 4, "OS/2") == 0) {
            const uint32_t o = ReadU32BE(gesperrt, 12 + 16 * i + 8);
            gesperrt[o + 8] = 0, gesperrt[o + 9] = 2;  // fsType: restricted licence
        }
    // Answers any name with the locked file. The device cannot fall back to a face that may be
    // embedded, and the expected message still carries the name that was asked for.
    auto quelle = [&](const std::string& name, bool, bool) {
        TKPFontList::Face f;
        f.Found = true;
        f.Family = name;
        f.File = gesperrt;
        return f;
    };
    TextLauf l;
    l.text = "Gesperrt";
    l.x = 40, l.y = 40;
    for (int32_t cid : {0, 1}) {
        d = textPdfSchreiben(ordner, "gesperrt.pdf", {textBild({l})}, kpEmbedSubsetTrueType_UsedChar, cid, quelle);
        EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
        roh = pt::dateiLesen(d.pfad);
        EXPECT_EQ(roh.find("/FontFile2"), std::string::npos) << cid;
        EXPECT_NE(pdfText(d.pfad).find("Gesperrt"), std::string::npos) << cid;
        // said once, in German
        EXPECT_EQ(std::count(d.meldungen.begin(), d.meldungen.end(),
                             "Die Schrift \"Arial\" kann nicht eingebettet werden; das PDF nennt sie nur beim Namen."),
                  1)
            << cid;
        // The messages are meant for a German reader. The count above proves that the German
        // sentence is there, and this loop that no English one was reported beside it.
        for (const std::string& m : d.meldungen) EXPECT_EQ(m.find("Cannot"), std::string::npos) << m;
    }
}

// A log font with a width of its own is stretched by the Tz operator, measured against the face's
// average width. A run stretched that way must not be fitted by character or word spacing as well,
// because the two corrections would add up.
TEST_F(Textausgabe, AWideLogicalFontIsScaledHorizontally) {
    for (int32_t faktor : {1, 2}) {
        TKPPDFDevice g;
        g.FontMode = kpEmbedSubsetTrueType_UsedChar;
        ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
        g.OpenPage(595, 842, 72, 72, 0);
        auto& S = g.Stack.Current();
        S.Font.lfHeight = -100;
        S.AlignBits = 1;
        // The device gives the average width in thousandths of the em. Multiplied by the height of
        // 100 set above it is in the units of lfWidth.
        const double mittel = g.GetAvgWidth() * 100.0 / 1000;  // average width at this size
        ASSERT_GT(mittel, 0);
        // A width of 0 asks for the face's natural proportions. Twice the average width must lead
        // to a scale of about 200 percent, and the tolerance below pays for lfWidth being rounded
        // to a whole number.
        S.Font.lfWidth = faktor == 1 ? 0 : int32_t(std::lround(faktor * mittel));
        const std::u16string t = u"Breite Schrift";
        std::vector<int32_t> dx(t.size(), int32_t(std::lround(faktor * 50)));
        g.ExtTextOut(40, 200, 0, nullptr, t.c_str(), nullptr, int32_t(t.size()), dx.data());
        // The buffer holds the content of the page that is still open, so it is read before
        // ClosePage.
        const std::string inhalt = g.BufferText();
        const size_t tz = inhalt.find(" Tz ");
        if (faktor == 1) {
            EXPECT_EQ(tz, std::string::npos) << inhalt;
            // the advances are fitted by spacing: here all of it between the words
            EXPECT_NE(inhalt.find(" Tw "), std::string::npos) << inhalt;
        } else {
            ASSERT_NE(tz, std::string::npos) << inhalt;
            // The scale is the operand in front of " Tz ": the search goes back from there to the
            // previous blank, and stod stops reading at the blank behind the number.
            const double wert = std::stod(inhalt.substr(inhalt.rfind(' ', tz - 1) + 1, tz));
            EXPECT_NEAR(wert, 100.0 * faktor, 1.5);
            // no spacing fit on a scaled run
            EXPECT_EQ(inhalt.find(" Tc "), std::string::npos) << inhalt;
            EXPECT_EQ(inhalt.find(" Tw "), std::string::npos) << inhalt;
        }
        g.ClosePage();
        g.EndDocument();
    }
}

namespace {
// Writes runs straight to the device (uncompressed content, baseline
// alignment); the modes switch the text options.
std::string laeufeSchreiben(const std::filesystem::path& ordner, const std::string& name, uint32_t modi,
                            const std::function<void(TKPPDFDevice&)>& laeufe, int32_t cid = 0,
                            const std::function<void(TKPPDFDevice&)>& vorher = {}) {
    // The page has 72 units to the inch, so the coordinates given to the device are points and
    // equal the pixels of a page rendered at 72 dpi. Callers rely on this when they compare a
    // run's x or the sum of its advances directly with a box of dark pixels.
    const std::string pfad = (ordner / name).string();
    TKPPDFDevice g;
    g.FileName = pfad;
    g.FontMode = kpEmbedSubsetTrueType_UsedChar;
    g.CidFontMode = cid;
    g.SetModes(modi);
    // Runs before the document is begun, for settings that must be in place by then, such as PDF/A
    // or the fonts' options. The modes are already set at that point and can be overridden here.
    if (vorher) vorher(g);
    if (!g.BeginDocument(595, 842, 0, 72)) return pfad;
    g.OpenPage(595, 842, 72, 72, 0);
    // Baseline alignment, so the y of a run is the line its letters stand on. It is set after the
    // page is opened and before the runs, which may choose another alignment for themselves.
    g.Stack.Current().AlignBits = 1;
    laeufe(g);
    g.ClosePage();
    g.EndDocument();
    return pfad;
}

// Advances of a run in the face at the height (logical units, rounded like the canvas).
std::vector<int32_t> vorschuebe(const std::u16string& t, const std::string& face, int32_t hoehe) {
    // The advances are measured one UTF-16 unit at a time and at regular weight and style. Tests
    // of bold or slanted runs either accept that or measure for themselves, and a surrogate pair
    // would be measured as two characters.
    kv::platform::LogFont lf;
    lf.lfFaceName = face;
    lf.lfHeight = hoehe;
    std::vector<int32_t> dx;
    for (char16_t c : t)
        dx.push_back(int32_t(std::lround(kv::platform::fontProvider().advance(lf, c))));
    return dx;
}

// Writes the font straight into the device's current state instead of selecting a font object.
// Weight and character set are reset as well, so a test that wants another weight has to set it
// after this call.
void schrift(TKPPDFDevice& g, const std::string& face, int32_t hoehe) {
    TKPDCStackVar& s = g.Stack.Current();
    s.FaceName = face;
    s.Font.lfHeight = hoehe;
    s.Font.lfWeight = 400;
    s.Font.lfCharSet = 0;
}
}  // namespace

// Counts the show operators to see where a run was divided. A leading blank stands apart and gives
// 2, and a list number is separated from its text with the option set. With exact positioning
// there is one operator a character: "1 Wandhöhe" has 10. The right edge of the ink then shows
// that dividing moved nothing.
TEST_F(Textausgabe, RunsAreCutAtALeadingBlankAndAfterAListNumber) {
    struct Fall {
        const char* name;
        std::u16string text;
        uint32_t modi;
        int laeufe;            // show operators of the run
        const char* gelesen;   // what pdftotext gives back
    } faelle[] = {
        {"leading blank", u" Wandhöhe", 0, 2, "Wandhöhe"},
        {"list number", u"1 Wandhöhe", modeBit(kpOutlineNumberDetection), 3, "1 Wandhöhe"},
        // the tab is a run of its own that draws nothing
        {"list letter and tab", u"a\tDecke", modeBit(kpOutlineNumberDetection), 2, "Decke"},
        {"no detection without the option", u"1 Wandhöhe", 0, 1, "1 Wandhöhe"},
        {"exact runs are not cut", u"1 Wandhöhe", modeBit(kpOutlineNumberDetection) | modeBit(kpExactTextPositioning),
         10, "1 Wandhöhe"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto dx = vorschuebe(f.text, "Arial", -40);
        const std::string pfad = laeufeSchreiben(ordner, "stuecke.pdf", f.modi, [&](TKPPDFDevice& g) {
            schrift(g, "Arial", -40);
            g.ExtTextOut(100, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()), dx.data());
        });
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        const std::string roh = pt::dateiLesen(pfad);
        size_t n = 0;
        for (size_t p = roh.find(")Tj"); p != std::string::npos; p = roh.find(")Tj", p + 1)) ++n;
        EXPECT_EQ(n, size_t(f.laeufe)) << roh.substr(roh.find("BT"), 400);
        EXPECT_NE(pdfText(pfad).find(f.gelesen), std::string::npos) << pdfText(pfad);
        // every piece starts at its own advance: the glyphs end where the advances end
        const Image b = pt::seiterendern(pfad, 1, 72);
        int32_t summe = 0;
        for (int32_t v : dx) summe += v;
        const auto box = dunkleBox(b);
        ASSERT_GE(box[0], 0);
        EXPECT_NEAR(box[2], 100 + summe, 4);
    }
}

// Hebrew is written in the order it appears on the page, from left to right, yet a reader must get
// the letters back in the order they are read. The file is checked first, then the reordering
// function by itself, where the result can be compared exactly.
TEST_F(Textausgabe, RightToLeftRunsStandInVisualOrderAndReadBackInTheirOwn) {
    struct Fall {
        const char* name;
        std::u16string text;
    } faelle[] = {
        {"Hebrew", u"שלום עולם"},
        {"Hebrew with a number", u"קומה 12 צפון"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto dx = vorschuebe(f.text, "DejaVu Sans", -30);
        const std::string pfad = laeufeSchreiben(ordner, "rtl.pdf", 0, [&](TKPPDFDevice& g) {
            schrift(g, "DejaVu Sans", -30);
            g.ExtTextOut(100, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()), dx.data());
            // The device works out the character set from the text and uses it for this run. It
            // must put the old value back, or the following run would inherit it.
            EXPECT_EQ(g.Stack.Current().Font.lfCharSet, 0) << "the detected set lasts only for the run";
        });
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        // the letters in their reading order (the reader's direction marks and blanks aside)
        std::string utf8, gelesen;
        for (char16_t c : f.text)
            if (c != u' ') kv::platform::appendUtf8(utf8, c);
        for (char32_t c : kv::platform::utf8ToCodePoints(pdfText(pfad)))
            if (c > u' ' && !(c >= 0x200E && c <= 0x202E)) kv::platform::appendUtf8(gelesen, c);
        EXPECT_NE(gelesen.find(utf8), std::string::npos) << gelesen;
    }
    // the reordering itself: a number keeps its digits' order, each advance moves with its character
    std::u16string t = u"אב 12 ג";
    // Each advance is a different number, so the result shows which character it went with. The
    // digits keep their order as 4, 5 while the rest is reversed around them: 7, 6, then 4, 5,
    // then 3, 2, 1.
    std::vector<int32_t> dx = {1, 2, 3, 4, 5, 6, 7};
    SichtbareReihenfolge(t, dx);
    EXPECT_EQ(t, u"ג 12 בא");
    EXPECT_EQ(dx, (std::vector<int32_t>{7, 6, 4, 5, 3, 2, 1}));
    // a character beyond the basic plane keeps its surrogate pair in order
    t = u"א\U0001F600ב";
    // The four entries belong to one letter, the two halves of the pair and another letter.
    // Reversing unit by unit would give 3, 0, 2, 1 and tear the pair apart, so 2, 0 has to stay
    // together.
    dx = {1, 2, 0, 3};
    SichtbareReihenfolge(t, dx);
    EXPECT_EQ(t, u"ב\U0001F600א");
    EXPECT_EQ(dx, (std::vector<int32_t>{3, 2, 0, 1}));
}

// Two characters of the symbol face, "l" and "?", are written as the bullet of an ordinary font so
// that they can be read back as one. The exchange must not stay in the device's state, which is
// why the face name is checked between the two runs.
TEST_F(Textausgabe, AWingDingsBulletBecomesTheBulletOfArial) {
    const std::u16string punkt = u"l", fragezeichen = u"?";
    const int32_t dx[1] = {20};
    const std::string pfad = laeufeSchreiben(ordner, "wingdings.pdf", 0, [&](TKPPDFDevice& g) {
        schrift(g, "WingDings", -20);
        g.ExtTextOut(100, 100, 0, nullptr, punkt.c_str(), nullptr, 1, dx);
        EXPECT_EQ(g.Stack.Current().FaceName, "WingDings");
        g.ExtTextOut(100, 200, 0, nullptr, fragezeichen.c_str(), nullptr, 1, dx);
    });
    EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
    std::string m;
    EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
    std::string gelesen = pdfText(pfad);
    size_t n = 0;
    for (size_t p = gelesen.find("•"); p != std::string::npos; p = gelesen.find("•", p + 1)) ++n;
    EXPECT_EQ(n, 2u) << gelesen;
    EXPECT_EQ(gelesen.find('l'), std::string::npos);
    // the "l" bullet is written at twice the size, below the baseline by two fifths of it
    const std::string roh = pt::dateiLesen(pfad);
    // The runs were set at 20 units, so the size 40 belongs to the "l", which is written twice as
    // large, and the size 20 to the "?", which keeps its own.
    EXPECT_NE(roh.find(" 40 Tf"), std::string::npos);
    EXPECT_NE(roh.find(" 20 Tf"), std::string::npos);
}

// The background box has to follow the direction of the text. The yellow and the dark pixels are
// boxed separately for four angles: the yellow box must enclose the glyphs, be longer along the
// text than across it, and be no thicker than about a line.
TEST_F(Textausgabe, TheBackgroundOfATurnedRunTurnsWithIt) {
    using namespace kv::platform;
    struct Fall {
        const char* name;
        int32_t winkel;
    } faelle[] = {{"upright", 0}, {"quarter turn", 900}, {"upside down", 1800}, {"three quarters", 2700}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TextLauf l;
        l.text = "Stütze";
        l.x = 400, l.y = 300, l.hoehe = -40, l.winkel = f.winkel, l.deckend = true;
        l.optionen = ETO_OPAQUE;  // with an empty rectangle: the box of the run
        l.ausrichtung = TA_LEFT | TA_BASELINE;
        const auto d = textPdfSchreiben(ordner, "gedreht.pdf", {textBild({l})}, kpEmbedSubsetTrueType_UsedChar);
        EXPECT_TRUE(pt::qpdfpruefen(d.pfad).ok);
        std::string m;
        EXPECT_TRUE(mutoolSauber(d.pfad, &m)) << m;
        const Image b = pt::seiterendern(d.pfad, 1, 72);
        ASSERT_FALSE(b.empty());
        // the yellow box and the glyphs
        std::array<int32_t, 4> gelb{INT32_MAX, INT32_MAX, -1, -1};
        for (int32_t y = 0; y < b.height(); ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                if (pt::farbeNahe(b.pixel(x, y), rgb(255, 255, 0), 40)) {
                    gelb[0] = std::min(gelb[0], x), gelb[1] = std::min(gelb[1], y);
                    gelb[2] = std::max(gelb[2], x), gelb[3] = std::max(gelb[3], y);
                }
        const auto glyphen = dunkleBox(b);
        ASSERT_GE(gelb[2], 0);
        ASSERT_GE(glyphen[0], 0);
        // the box covers the glyphs and is no more than a line longer or wider than they are
        for (int k = 0; k < 2; ++k) EXPECT_LE(gelb[size_t(k)], glyphen[size_t(k)] + 1) << k;
        for (int k = 2; k < 4; ++k) EXPECT_GE(gelb[size_t(k)], glyphen[size_t(k)] - 1) << k;
        // At a quarter and three quarters of a turn the text runs up or down the page, so length
        // and thickness change places between the two axes.
        const bool quer = f.winkel == 900 || f.winkel == 2700;
        const int32_t lang = quer ? gelb[3] - gelb[1] : gelb[2] - gelb[0];
        const int32_t kurz = quer ? gelb[2] - gelb[0] : gelb[3] - gelb[1];
        EXPECT_GT(lang, 2 * kurz) << "the box runs along the text";
        // 40 units at 96 to the inch are 30 points. The 4 on top allow for a cell a little higher
        // than the em and for the smoothing.
        EXPECT_LE(kurz, 40 * 72 / 96 + 4);
    }
}

// Two things around the choice of fonts: the list of faces that alone may be embedded, and the
// callbacks that let an application follow and steer the lookup. The third run names a face that
// cannot be loaded, so the replacement offered by the event can be seen in the file, in the events
// and in the message.
TEST_F(Textausgabe, OnlyTheIncludedFacesAreEmbeddedAndFontEventsSeeEveryFace) {
    using namespace kv::platform;
    std::vector<TextLauf> l(3);
    l[0].text = "Grundriss", l[0].face = "DejaVu Sans", l[0].y = 100;
    l[1].text = "Schnitt", l[1].face = "Arial", l[1].y = 200;
    l[2].text = "Ansicht", l[2].face = "Hausschrift", l[2].y = 300;
    const auto emf = textBild(l);
    struct Fall {
        const char* name;
        // The names are compared without regard to case, as "arial" admits Arial. An empty list
        // and a list whose first entry is blank both leave embedding unrestricted, even if other
        // names follow the blank.
        std::vector<std::string> nurDiese;
        bool dejavuEingebettet, arialEingebettet;
    } faelle[] = {
        {"no list", {}, true, true},
        {"a blank first entry leaves the list off", {" ", "DejaVu Sans"}, true, true},
        {"only DejaVu Sans", {"DejaVu Sans"}, true, false},
        {"only Arial", {"arial"}, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = (ordner / "nurdiese.pdf").string();
        std::vector<std::string> ereignisse, ersetzt, meldungen;
        {
            TKPPDFDevice g;
            g.FileName = pfad;
            g.FontMode = kpEmbedSubsetTrueType_UsedChar;
            g.SecondFonts = f.nurDiese;
            // the application's event: the house face is a face that cannot be loaded; at stage 3 it offers another
            g.FontSource = [](const std::string& name, bool bold, bool italic) {
                if (name == "Hausschrift") return TKPFontList::Face{};
                return TKPFontList::InstalledFace(name, bold, italic);
            };
            // The face is passed by reference, and what the handler leaves in it is what the
            // device tries next. The event is recorded before the name is changed, so the list
            // shows the face that failed and not its substitute.
            g.OnFontEvent = [&](int stufe, int, std::string& face) {
                ereignisse.push_back(std::to_string(stufe) + " " + face);
                if (stufe == 3 && face == "Hausschrift") face = "DejaVu Serif";
            };
            g.OnFaceReplaced = [&](const std::string& gewollt, int, const std::string& erhalten) {
                ersetzt.push_back(gewollt + ">" + erhalten);
            };
            g.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
            ASSERT_TRUE(g.BeginDocument(595, 842, 0, 72));
            g.OpenPage(595, 842, 72, 72, 0);
            g.PlayMetafile(emf.data(), uint32_t(emf.size()), false, 0, 0, 0, 0, 96, 96);
            g.ClosePage();
            g.EndDocument();
        }
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        const std::string text = pdfText(pfad);
        for (const char* w : {"Grundriss", "Schnitt", "Ansicht"}) EXPECT_NE(text.find(w), std::string::npos) << w;
        bool dejavu = false, arial = false, serif = false;
        for (const auto& [name, z] : pdfSchriften(pfad)) {
            if (name.find("DejaVuSerif") != std::string::npos) serif = true;
            else if (name.find("DejaVuSans") != std::string::npos) dejavu = z.eingebettet;
            else arial = z.eingebettet;
        }
        EXPECT_EQ(dejavu, f.dejavuEingebettet);
        EXPECT_EQ(arial, f.arialEingebettet);
        EXPECT_TRUE(serif) << "the face the event offered stands in";
        // stage 0 for every face asked for, 2 for every face loaded, 3 for the one that failed
        for (const char* e : {"0 DejaVu Sans", "0 Arial", "0 Hausschrift", "2 DejaVu Sans", "3 Hausschrift"})
            EXPECT_NE(std::find(ereignisse.begin(), ereignisse.end(), e), ereignisse.end()) << e;
        bool hinweis = false;
        for (const auto& m : meldungen) hinweis = hinweis || m.find("Die Schrift \"Hausschrift\" wurde durch \"DejaVu Serif\" ersetzt.") != std::string::npos;
        EXPECT_TRUE(hinweis);
        // "Arial" is served by another family here: the application hears of it
        const TKPFontList::Face arialFace = TKPFontList::InstalledFace("Arial", false, false);
        if (arialFace.Family != "Arial") {
            EXPECT_NE(std::find(ersetzt.begin(), ersetzt.end(), "Arial>" + arialFace.Family), ersetzt.end());
        }
    }
}

// A record that spaces its letters wider than the face is normally matched by character spacing.
// The test reads that spacing from the file for four kinds of face and weight: own bold and
// missing faces go without it, and simulated bold gets less of it because its glyphs count as
// wider.
TEST_F(Textausgabe, BoldRunsKeepTheirFacesSpacingOrFitItWiderWhenSimulated) {
    const std::string ohneFett = "DejaVu Math TeX Gyre";
    const TKPFontList::Face f = TKPFontList::InstalledFace(ohneFett, true, false);
    if (!f.Found || f.Family != ohneFett || f.Bold) GTEST_SKIP() << "no face without bold";
    const std::u16string text = u"Wandhöhe";
    // the character spacing written for a run (NAN when none) and the run's natural width
    auto zeichenabstand = [&](const std::string& face, int32_t gewicht, double& breite) {
        std::vector<int32_t> dx = vorschuebe(text, face, -40);
        breite = 0;
        // The comma expression adds the natural advance to the width first and widens the entry by
        // 3 afterwards, so breite stays the width of the unspaced run.
        for (int32_t& v : dx) breite += v, v += 3;  // the record spaces the letters wider than the face
        const std::string pfad = laeufeSchreiben(ordner, "fett.pdf", 0, [&](TKPPDFDevice& g) {
            schrift(g, face, -40);
            // Set after schrift, which always writes a weight of 400.
            g.Stack.Current().Font.lfWeight = gewicht;
            g.ExtTextOut(100, 200, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), dx.data());
        });
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        EXPECT_NE(pdfText(pfad).find("Wandhöhe"), std::string::npos);
        const std::string roh = pt::dateiLesen(pfad);
        const size_t p = roh.find(" Tc");
        if (p == std::string::npos) return double(NAN);
        // The operand may be the first thing on a line or follow another operator, so the search
        // goes back to the nearest blank or line break.
        const size_t a = roh.find_last_of(" \n", p - 1);
        return std::stod(roh.substr(a + 1, p - a - 1));
    };
    double w = 0;
    // a face with its own bold: the bold run is not fitted, the regular one is
    EXPECT_TRUE(std::isnan(zeichenabstand("DejaVu Sans", 700, w)));
    EXPECT_FALSE(std::isnan(zeichenabstand("DejaVu Sans", 400, w)));
    // a face the system does not have keeps the stand-in's spacing
    EXPECT_TRUE(std::isnan(zeichenabstand("Kv Nirgends Sans", 400, w)));
    // simulated bold: the fit counts the glyphs a tenth wider
    const double normal = zeichenabstand(ohneFett, 400, w);
    const double fett = zeichenabstand(ohneFett, 700, w);
    ASSERT_FALSE(std::isnan(normal));
    ASSERT_FALSE(std::isnan(fett));
    // Simulated bold makes the run a tenth wider, and this width is missing from the gaps between
    // the letters. Eight letters have seven gaps: a natural width of 210 would lower the spacing
    // by 0.1 * 210 / 7 = 3. Both calls measure the same natural width, so it does not matter that
    // w comes from the second one.
    EXPECT_NEAR(normal - fett, 0.1 * w / double(text.size() - 1), 0.15) << normal << " " << fett;
}

// Selecting a font tells whether its family has italic and bold faces of its own and whether it
// exists at all. The order of the table matters because one device serves all rows: "dejavu sans"
// is answered from what "DejaVu Sans" left behind, whatever the case of the letters, and the
// second "Droid Sans Fallback" from the first.
TEST_F(Textausgabe, FaceTraitsComeFromTheInstalledFamiliesOncePerFace) {
    struct Fall {
        const char* face;
        uint8_t kursiv, fett, fehlt;
        bool gefragt;  // the system is asked (not the device's cache or a known face)
    } faelle[] = {
        {"DejaVu Sans", 1, 1, 0, true},        {"Droid Sans Fallback", 0, 0, 0, true},
        {"DAVID", 1, 1, 0, false},             {"MS Sans Serif", 1, 1, 0, false},
        {"Kv Nirgends Sans", 0, 0, 1, true},   {"dejavu sans", 1, 1, 0, false},
        {"Arial", 1, 1, 0, true},  // installed as its metric twin
        {"Droid Sans Fallback", 0, 0, 0, false},
    };
    TKPPDFDevice g;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.face);
        TKPLogFont lf;
        lf.lfHeight = -20;
        const int32_t h = g.CreateFont(lf);
        // The name is written into the font object itself, so the lookup happens at SelectObject
        // below, where the counter is compared.
        static_cast<TKPDvFont*>(g.Objects.GetObject(h))->FaceName = f.face;
        const int32_t vorher = g.FaceEnumerations;
        g.SelectObject(h);
        const TKPDCStackVar& S = g.Stack.Current();
        EXPECT_EQ(S.HasItalic, f.kursiv);
        EXPECT_EQ(S.HasBold, f.fett);
        EXPECT_EQ(S.FaceNotFound, f.fehlt);
        EXPECT_EQ(g.FaceEnumerations - vorher, f.gefragt ? 1 : 0);
    }
}

// With composite fonts allowed but nothing embedded, ideographs and Hangul must go to the fonts a
// viewer brings along, by name. The text has to read back, the fonts must be listed as not
// embedded, and the ink has to be where the lines were recorded.
TEST_F(Textausgabe, CjkTextWithoutEmbeddedFontsTakesThePredefinedFontsAndTheirCodePages) {
    std::vector<TextLauf> l(3);
    l[0].text = "中文PDF";
    l[0].face = "DejaVu Sans";
    l[0].x = 40, l[0].y = 40;
    l[1].text = "한국어 2";
    l[1].face = "DejaVu Sans";
    l[1].x = 40, l[1].y = 100;
    l[2] = l[0];
    l[2].y = 160, l[2].x = 500;
    l[2].ausrichtung = kv::platform::TA_RIGHT | kv::platform::TA_TOP;
    const TextDokument d =
        textPdfSchreiben(ordner, "vordefiniert.pdf", {textBild(l)}, kpUseTrueTypeFonts, kpCIDUnicode);
    const auto q = pt::qpdfpruefen(d.pfad);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    // the viewer reads the national codes back through the predefined fonts' character maps
    const std::string t = pdfText(d.pfad);
    for (const char* s : {"中文", "PDF", "한국어"}) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    const auto f = pdfSchriften(d.pfad);
    // the ideographs in the viewer's fonts, named, not embedded
    for (const char* name : {"AdobeSongStd-Light-Acro", "HYSMyeongJo-Medium"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(f.count(name), 1u);
        EXPECT_FALSE(f.at(name).eingebettet);
    }
    // each line in its place: the right-aligned one ends at its reference point
    const Image seite = pt::seiterendern(d.pfad, 1, 72);
    ASSERT_FALSE(seite.empty());
    // Counts the dark pixels of a rectangle whose right and lower edges are not included. The
    // right-aligned run ends at 500 units, that is 375 points, so the window up to 376 must hold
    // ink and the one from 378 on none.
    auto tinteIn = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        int n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) n += dunklerPunkt(seite.pixel(x, y)) ? 1 : 0;
        return n;
    };
    // (the picture's units are its pixels at 96 dpi: three quarters of a point)
    EXPECT_GT(tinteIn(30, 30, 60, 50), 10) << "ideographs at the left";
    EXPECT_GT(tinteIn(30, 75, 60, 95), 10) << "Hangul at the left";
    EXPECT_GT(tinteIn(340, 120, 376, 140), 10) << "the right-aligned run before its end";
    EXPECT_EQ(tinteIn(378, 115, 420, 145), 0) << "nothing after the right-aligned run's end";
}

// The run mixes two scripts and is right-aligned or centred, so in word-by-word mode it is written
// one character at a time. The characters must keep the place of the aligned run as a whole: the
// middle of the ink is compared with the one that follows from the sum of the advances.
TEST_F(Textausgabe, WordByWordAMixedRightOrCentredRunIsWrittenCharacterByCharacter) {
    const std::u16string text = u"ΑΒΓ ДЖЗ";  // Greek and Cyrillic: a run of two scripts
    const std::vector<int32_t> dx = vorschuebe(text, "DejaVu Sans", -20);
    int32_t breite = 0;
    for (int32_t v : dx) breite += v;
    struct Fall {
        const char* name;
        uint8_t ausrichtung;
        int32_t x;
        // A right-aligned run ends at its x, so its middle lies half its width further left. A
        // centred one has its middle at x itself.
        double mitte;  // where the run's ink is centred
    } faelle[] = {{"rechtsbündig", 0x10 | 1, 400, 400 - breite / 2.0}, {"zentriert", 4 | 1, 300, 300}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = laeufeSchreiben(ordner, "zeichenweise.pdf", 0, [&](TKPPDFDevice& g) {
            const auto k = textKommentar(608, "1");
            g.Comment(uint32_t(k.size()), k.data());
            schrift(g, "DejaVu Sans", -20);
            g.Stack.Current().AlignBits = f.ausrichtung;
            const TKPRect r{200, 180, 400, 210};
            g.ExtTextOut(f.x, 200, 4, &r, text.c_str(), nullptr, int32_t(text.size()), dx.data());
        });
        EXPECT_TRUE(pt::qpdfpruefen(pfad).ok);
        const std::string t = pdfText(pfad);
        EXPECT_NE(t.find("ΑΒΓ"), std::string::npos) << t;
        EXPECT_NE(t.find("ДЖЗ"), std::string::npos) << t;
        // one show operator a character
        const std::string qdf = (ordner / "qdf.pdf").string();
        // qpdf rewrites the file with its streams expanded, so the operators can be counted in
        // plain text. The text has seven characters including the blank, and seven show operators
        // are expected.
        ASSERT_TRUE(pt::befehl("qpdf --qdf --object-streams=disable " + pt::shellQuote(pfad) + " " + pt::shellQuote(qdf)).ok);
        const std::string inhalt = pt::dateiLesen(qdf);
        size_t zeigen = 0;
        for (size_t p = inhalt.find("Tj"); p != std::string::npos; p = inhalt.find("Tj", p + 1)) ++zeigen;
        EXPECT_EQ(zeigen, text.size());
        const Image b = pt::seiterendern(pfad, 1, 72);
        const auto box = dunkleBox(b);
        ASSERT_GE(box[0], 0);
        EXPECT_NEAR((box[0] + box[2]) / 2.0, f.mitte, 4);
    }
}

namespace {
// Dark pixels of a rendered page (as dunklerPunkt sees them) as a byte a position.
std::vector<uint8_t> dunkleMaske(const Image& b) {
    // The comparisons give exactly 0 or 1 a pixel, and gemeinsamDunkel relies on that when it
    // combines bytes with & and adds them up. Each row is fetched on its own, so padding at the
    // end of a row does not get into the mask.
    std::vector<uint8_t> m(size_t(b.width()) * size_t(b.height()));
    uint8_t* z = m.data();
    for (int32_t y = 0; y < b.height(); ++y) {
        const uint8_t* q = b.scanLine(y);
        const uint8_t* const ende = q + size_t(b.width()) * 3;
        for (; q != ende; q += 3) *z++ = q[0] <= 100 && q[1] <= 100 && q[2] <= 100;
    }
    return m;
}
// The share of the dark pixels of both masks that are dark in both.
double gemeinsamDunkel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The common pixels are divided by the larger of the two counts, so ink found in just one mask
    // lowers the result from either side. With 100 and 80 dark pixels, 60 of them common, it is
    // 0.6. Two blank masks give 0 and not 1, so an empty page cannot pass as a match.
    size_t beide = 0, na = 0, nb = 0;
    const uint8_t* pa = a.data();
    const uint8_t* pb = b.data();
    for (size_t i = 0, n = std::min(a.size(), b.size()); i < n; ++i) {
        beide += pa[i] & pb[i];
        na += pa[i];
        nb += pb[i];
    }
    return std::max(na, nb) == 0 ? 0.0 : double(beide) / double(std::max(na, nb));
}
// A string can be shown in round brackets, as hexadecimal digits or as an array with spacing, and
// each form ends differently. The content has to be uncompressed for the search to find them.
size_t zeigeOperatoren(const std::string& roh) {
    size_t n = 0;
    for (size_t p = roh.find(")Tj"); p != std::string::npos; p = roh.find(")Tj", p + 1)) ++n;
    for (size_t p = roh.find(">Tj"); p != std::string::npos; p = roh.find(">Tj", p + 1)) ++n;
    for (size_t p = roh.find("]TJ"); p != std::string::npos; p = roh.find("]TJ", p + 1)) ++n;
    return n;
}
}  // namespace

// Hebrew and Arabic can be written as text or as outlines, depending on the options and on
// composite fonts. Whichever way is taken, the page must look the same, so the pictures are
// compared with each other. A last document with the letters reversed proves that the comparison
// would notice a wrong order.
TEST_F(Textausgabe, RightToLeftScriptsFollowTheirOutlineOptionsAndStandInVisualOrder) {
    const uint32_t standard = TKPPDFDevice().Modes;  // a new device's options
    struct Fall {
        const char* name;
        std::u16string text;
        uint32_t modi;
        int32_t cid;
        bool umrisse;
    } faelle[] = {
        {"Hebrew as text", u"שלום עולם", 0, 0, false},
        {"Hebrew always as outlines", u"שלום עולם", modeBit(kpHebrewAlwaysAsOutline), 0, true},
        {"Hebrew in a composite font", u"שלום עולם", 0, kpCIDUnicode, false},
        {"Hebrew outlines with a composite font", u"שלום עולם", modeBit(kpHebrewAlwaysAsOutline), kpCIDUnicode, true},
        {"Arabic as text", u"سلام عليكم", 0, 0, false},
        {"Arabic always as outlines (the default)", u"سلام عليكم", standard, 0, true},
        {"Arabic outlines with a composite font", u"سلام عليكم", modeBit(kpArabicAlwaysAsOutline), kpCIDUnicode, true},
    };
    // The picture of the first case of each text, against which the later ones are measured. The
    // table must therefore begin each script with its text variant, so that outlines are compared
    // with text and not with other outlines.
    std::map<std::u16string, std::vector<uint8_t>> textBilder;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto dx = vorschuebe(f.text, "DejaVu Sans", -30);
        const std::string pfad = laeufeSchreiben(
            ordner, "rtl-umriss.pdf", f.modi,
            [&](TKPPDFDevice& g) {
                schrift(g, "DejaVu Sans", -30);
                g.ExtTextOut(100, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()), dx.data());
            },
            f.cid);
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        const std::string roh = pt::dateiLesen(pfad);
        // outlines leave no text behind, text leaves no outlines
        EXPECT_EQ(zeigeOperatoren(roh) == 0, f.umrisse) << roh.substr(roh.find("stream"), 300);
        std::string erster;
        // One letter is enough to tell text from outlines, and it is found whatever order the
        // reader returns the run in.
        kv::platform::appendUtf8(erster, f.text[0]);
        EXPECT_EQ(pdfText(pfad).find(erster) == std::string::npos, f.umrisse) << pdfText(pfad);
        // text and outlines draw the same glyphs in the same visual order
        const Image b = pt::seiterendern(pfad, 1, 150);
        ASSERT_FALSE(b.empty());
        const auto maske = dunkleMaske(b);
        if (!textBilder.count(f.text)) {
            textBilder[f.text] = maske;  // the first case of each text writes it as text
            continue;
        }
        EXPECT_GT(gemeinsamDunkel(maske, textBilder[f.text]), 0.6);
    }
    // the same letters in logical order would be another picture: the comparison sees the order
    std::u16string umgekehrt(faelle[0].text.rbegin(), faelle[0].text.rend());
    const auto dx = vorschuebe(umgekehrt, "DejaVu Sans", -30);
    const std::string pfad =
        laeufeSchreiben(ordner, "rtl-falsch.pdf", modeBit(kpHebrewAlwaysAsOutline), [&](TKPPDFDevice& g) {
            schrift(g, "DejaVu Sans", -30);
            g.ExtTextOut(100, 200, 0, nullptr, umgekehrt.c_str(), nullptr, int32_t(umgekehrt.size()), dx.data());
        });
    EXPECT_LT(gemeinsamDunkel(dunkleMaske(pt::seiterendern(pfad, 1, 150)), textBilder[faelle[0].text]), 0.5);
}

// Certain runs change to a font of glyph procedures when their option is set, and PDF/A switches
// this off again for symbol faces. A second, ordinary run in the same face follows in each case:
// it must get a TrueType font, which shows that the change ended with the run before.
TEST_F(Textausgabe, ThaiAndSymbolRunsTakeGlyphProcedureFontsByTheirOptions) {
    struct Fall {
        const char* name;
        std::u16string text;
        uint8_t zeichensatz;
        uint16_t modiEx;
        uint8_t optionen, pdfa;
        bool glyphprozeduren;
    } faelle[] = {
        // (the installed faces have the baht sign of the Thai block, no Thai letters)
        {"Thai in a TrueType font", u"฿120", 0, 0, 0, kpdfaNone, false},
        {"Thai with its option", u"฿120", 0, modeBitEx(kpThaiAlwaysAsOutline), 0, kpdfaNone, true},
        {"a symbol face", u"abc", 2, 0, 0, kpdfaNone, false},
        {"a symbol face with the option", u"abc", 2, 0, kpAllSymbolFontsAsGlyph, kpdfaNone, true},
        {"a symbol face with the option in PDF/A", u"abc", 2, 0, kpAllSymbolFontsAsGlyph, kpdfaLevelB, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto dx = vorschuebe(f.text, "DejaVu Sans", -30);
        const std::u16string danach = u"Wand";
        const auto dxDanach = vorschuebe(danach, "DejaVu Sans", -30);
        const std::string pfad = laeufeSchreiben(
            ordner, "glyphen.pdf", 0,
            [&](TKPPDFDevice& g) {
                schrift(g, "DejaVu Sans", -30);
                g.Stack.Current().Font.lfCharSet = f.zeichensatz;
                g.ExtTextOut(100, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()), dx.data());
                // the option holds for its run only: the next run in the face is a TrueType font again
                g.Stack.Current().Font.lfCharSet = 0;
                g.ExtTextOut(100, 300, 0, nullptr, danach.c_str(), nullptr, int32_t(danach.size()), dxDanach.data());
                EXPECT_EQ(g.Type3Level, 0);
            },
            0,
            [&](TKPPDFDevice& g) {
                // These settings go through the early hook because they have to stand before the
                // document is begun.
                g.SetModesEx(f.modiEx);
                g.PDFOptions = f.optionen;
                g.PDFAMode = f.pdfa;
            });
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        bool typ3 = false, truetype = false;
        for (const auto& [name, z] : pdfSchriften(pfad)) {
            typ3 = typ3 || z.typ.find("Type 3") != std::string::npos;
            truetype = truetype || z.typ.find("TrueType") != std::string::npos;
        }
        EXPECT_EQ(typ3, f.glyphprozeduren);
        EXPECT_TRUE(truetype);
        const std::string t = pdfText(pfad);
        EXPECT_NE(t.find("Wand"), std::string::npos) << t;
        // The character set 2 marks the symbol cases. Their codes need not come back as the
        // letters that were sent, so the text is compared just for the others.
        if (f.zeichensatz == 0) {
            std::string erwartet;
            for (char16_t c : f.text) kv::platform::appendUtf8(erwartet, c);
            const std::string roh = pt::dateiLesen(pfad);
            EXPECT_NE(t.find(erwartet), std::string::npos) << t << roh.substr(roh.find("BT"), 400);
        }
        // the glyphs stand where their advances put them
        const Image b = pt::seiterendern(pfad, 1, 72);
        ASSERT_FALSE(b.empty());
        int32_t summe = 0;
        for (int32_t v : dx) summe += v;
        int32_t links = -1, rechts = -1;
        // The rows 160 to 214 enclose the first run, whose baseline is at 200. The second run at
        // 300 stays outside and cannot widen the measured edges.
        for (int32_t y = 160; y < 215; ++y)
            for (int32_t x = 0; x < b.width(); ++x)
                if (dunklerPunkt(b.pixel(x, y))) {
                    if (links < 0 || x < links) links = x;
                    rechts = std::max(rechts, x);
                }
        ASSERT_GE(links, 0);
        EXPECT_NEAR(links, 100, 4);
        EXPECT_NEAR(rechts, 100 + summe, 5) << pt::dateiLesen(pfad).substr(pt::dateiLesen(pfad).find("BT"), 300);
    }
}

// When a run cannot be spread evenly by spacing, its characters are placed one by one, which shows
// as one show operator for each. The cases separate this from fitted runs and from the simulated
// slant. In both forms the ink must end where the recorded advances end.
TEST_F(Textausgabe, RunsThatAreNotFittedPlaceEveryCharacterAtItsAdvance) {
    // a face with Latin letters and no italic of its own
    const std::string schlicht = "DejaVu Math TeX Gyre";
    const TKPFontList::Face regular = TKPFontList::InstalledFace(schlicht, false, true);
    // The face was asked for in italic. If the lookup answers with another family, the premise of
    // the first three cases does not hold and they are passed over, while the DejaVu Sans cases
    // still run.
    const bool ohneKursiv = regular.Found && regular.Family == schlicht;
    struct Fall {
        const char* name;
        std::string face;
        bool kursiv, fett, woerter;
        uint32_t modi;
        bool schalter56;
        bool zeichenweise, schraeg;
    } faelle[] = {
        {"italic simulated by slanting", schlicht, true, false, false, 0, false, false, true},
        {"italic with the device option", schlicht, true, false, false,
         modeBit(kpDontSimulateItalicFonts), false, true, false},
        {"italic with the engine switch", schlicht, true, false, false, 0, true, true, false},
        {"an italic face needs no simulation", "DejaVu Sans", true, false, false, 0, false, false, false},
        {"word by word", "DejaVu Sans", false, false, true, 0, false, false, false},
        {"bold words by word", "DejaVu Sans", false, true, true, 0, false, true, false},
    };
    const TKPEngineSwitches alt = EngineSwitches;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.face == schlicht && !ohneKursiv) continue;
        EngineSwitches.NoItalicSimulation = f.schalter56;
        const std::u16string text = u"Wand Decke";
        kv::platform::LogFont lf;
        lf.lfFaceName = f.face;
        lf.lfHeight = -30;
        lf.lfWeight = f.fett ? 700 : 400;
        lf.lfItalic = f.kursiv;
        // Measured with the weight and style of the case, unlike vorschuebe, since the bold and
        // italic faces may have other widths than the regular one.
        std::vector<int32_t> dx;
        // the record's advances a little wider than the face's: a fitted run spreads its glyphs
        for (char16_t c : text) dx.push_back(int32_t(std::lround(kv::platform::fontProvider().advance(lf, c))) + 2);
        const std::string pfad = laeufeSchreiben(ordner, "zeichen.pdf", f.modi, [&](TKPPDFDevice& g) {
            if (f.woerter) {
                const auto k = textKommentar(608, "1");
                g.Comment(uint32_t(k.size()), k.data());
            }
            schrift(g, f.face, -30);
            g.Stack.Current().Font.lfWeight = lf.lfWeight;
            g.Stack.Current().Font.lfItalic = f.kursiv;
            g.ExtTextOut(100, 200, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), dx.data());
        });
        // The global switches are needed only while the document is written. Putting them back at
        // once keeps them out of the checks and of the next case.
        EngineSwitches = alt;
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string roh = pt::dateiLesen(pfad);
        if (f.zeichenweise) EXPECT_EQ(zeigeOperatoren(roh), text.size()) << roh.substr(roh.find("BT"), 400);
        else EXPECT_LT(zeigeOperatoren(roh), text.size()) << roh.substr(roh.find("BT"), 400);
        EXPECT_EQ(roh.find(" 0.15 ") != std::string::npos, f.schraeg);
        EXPECT_NE(pdfText(pfad).find("Wand"), std::string::npos) << pdfText(pfad) << roh.substr(roh.find("BT"), 400);
        // either way the glyphs end where the advances end (the last one's two extra units are blank)
        const Image b = pt::seiterendern(pfad, 1, 72);
        int32_t summe = 0;
        for (int32_t v : dx) summe += v;
        const auto box = dunkleBox(b);
        ASSERT_GE(box[0], 0);
        // A slanted glyph leans out of its advance, so the two edges get twice the tolerance
        // there.
        EXPECT_NEAR(box[0], 100, f.schraeg ? 6 : 3);
        EXPECT_NEAR(box[2], 100 + summe - 2, f.schraeg ? 6 : 3);
    }
}

// The transform is set before the run, and the fitting has to be worked out in the run's own
// units: scaled a second time, or by the factor of the other axis, the right edge would miss its
// place. Left and right edges are expected at their untransformed positions times the horizontal
// factor, the height at the vertical one.
TEST_F(Textausgabe, AFittedRunEndsWhereItsAdvancesEndUnderAStretchedWorldTransform) {
    // a world transform that stretches one axis more than the other (a picture placed
    // distorted): the spacing fitted to the record's advances is in the run's own units,
    // so the glyphs still end where the advances end
    struct Fall {
        const char* name;
        float m11, m22;
    } faelle[] = {
        {"uniform", 1, 1},
        {"twice as high", 1, 2},
        {"three times as high, half as wide", 0.5f, 1.5f},
        {"twice as wide", 2, 1},
    };
    const std::u16string text = u"Wandhöhe";
    const std::vector<int32_t> natuerlich = vorschuebe(text, "DejaVu Sans", -30);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<int32_t> dx = natuerlich;
        int32_t summe = 0;
        for (int32_t& v : dx) v += 3, summe += v;  // the record spaces the letters wider than the face
        const std::string pfad = laeufeSchreiben(ordner, "welt.pdf", 0, [&](TKPPDFDevice& g) {
            g.SetWorldTransform(f.m11, 0, 0, f.m22, 0, 0);
            schrift(g, "DejaVu Sans", -30);
            g.ExtTextOut(40, 200, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), dx.data());
        });
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        EXPECT_NE(pdfText(pfad).find("Wandhöhe"), std::string::npos) << pdfText(pfad);
        const std::string roh = pt::dateiLesen(pfad);
        EXPECT_NE(roh.find(" Tc"), std::string::npos) << "the run is fitted, not placed character by character";
        const Image b = pt::seiterendern(pfad, 1, 72);
        const auto box = dunkleBox(b);
        ASSERT_GE(box[0], 0);
        EXPECT_NEAR(box[0], 40 * f.m11, 3);
        // The last letter's extra 3 units are blank, so the ink ends before them. With a
        // horizontal factor of 2 the run starts at 80, and its end is twice 40 + summe - 3.
        EXPECT_NEAR(box[2], (40 + summe - 3) * f.m11, 3) << roh.substr(roh.find("BT"), 300);
        // the glyphs stand as high as the world transform makes them
        EXPECT_NEAR(box[3] - box[1], 22 * f.m22, 4 * f.m22);
    }
}

// The deciding point is which advances place the glyphs. They are made to differ by half, so the
// right edge of the ink tells clearly whether the face's own or the recorded ones were used. The
// left edge is checked too, because a right-aligned run has to start at its x less the recorded
// width.
TEST_F(Textausgabe, SmallRunsDrawnAsOutlinesTakeTheFacesOwnAdvances) {
    // the record's advances half again as wide as the face's: a small run drawn as
    // outlines keeps the face's spacing, a larger, right-aligned or exactly placed
    // one stands at the record's advances
    struct Fall {
        const char* name;
        int32_t hoehe;
        uint8_t ausrichtung;  // 1 baseline, 0x10 right
        uint32_t modi;
        bool eigene;
    } faelle[] = {
        {"small", -12, 1, 0, true},
        {"small with a cell height", 15, 1, 0, true},
        {"twenty units", -20, 1, 0, false},
        {"small, right-aligned", -12, 1 | 0x10, 0, false},
        {"small, exactly placed", -12, 1, modeBit(kpExactTextPositioning), false},
    };
    const std::u16string text = u"Wand Decke";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        kv::platform::LogFont lf;
        lf.lfFaceName = "DejaVu Sans";
        // The advances are taken at a size of 1000 and scaled down. Measured at 12 units they
        // would carry the rounding of a small size, and over ten characters that could hide the
        // difference the test looks for.
        lf.lfHeight = -1000;
        double natur = 0;  // the face's advances at the run's size
        std::vector<int32_t> dx;
        int32_t summe = 0;
        // a cell height: the largest size in half units whose cell (1.164 em in this face) fits
        double em = std::abs(f.hoehe);
        if (f.hoehe > 0)
            while (std::lround(em * 1.164) > f.hoehe) em -= 0.5;
        for (char16_t c : text) {
            const double a = kv::platform::fontProvider().advance(lf, c) * em / 1000;
            natur += a;
            dx.push_back(int32_t(std::lround(a * 1.5)));
            summe += dx.back();
        }
        const int32_t x = 200;
        const std::string pfad = laeufeSchreiben(ordner, "klein.pdf", f.modi | modeBit(kpTextAsGlyphs), [&](TKPPDFDevice& g) {
            schrift(g, "DejaVu Sans", f.hoehe);
            g.Stack.Current().AlignBits = f.ausrichtung;
            g.ExtTextOut(x, 200, 0, nullptr, text.c_str(), nullptr, int32_t(text.size()), dx.data());
        });
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        const std::string roh = pt::dateiLesen(pfad);
        EXPECT_EQ(zeigeOperatoren(roh), 0u) << "outlines, no text";
        const Image b = pt::seiterendern(pfad, 1, 144);
        const auto box = dunkleBox(b);
        ASSERT_GE(box[0], 0);
        const double start = (f.ausrichtung & 0x10) ? x - summe : x;
        // the ink ends about where the last glyph's own advance ends after its start
        const double e = kv::platform::fontProvider().advance(lf, u'e') * em / 1000;
        // With its own advances the run ends at start + natur. Otherwise the last glyph begins at
        // the sum without its recorded advance, and its ink reaches about one natural advance of
        // "e" further. The box is in pixels at 144 dpi, two to the point, hence the halves below.
        const double lastEnd = (f.eigene ? start + natur - e : start + summe - dx.back()) + e;
        EXPECT_NEAR(box[0] / 2.0, start, 1.5);
        EXPECT_NEAR(box[2] / 2.0, lastEnd, 2.5) << roh.substr(roh.find("cm"), 200);
    }
}

namespace {
// The page's content, uncompressed by qpdf.
std::string seiteninhalt(const std::filesystem::path& ordner, const std::string& pfad) {
    // Returns the whole rewritten file, not the page's stream alone, so callers search it for
    // operators. The helper file has a fixed name and is overwritten by the next call.
    const std::string qdf = (ordner / "inhalt.qdf").string();
    pt::befehl("qpdf --qdf --object-streams=disable " + pt::shellQuote(pfad) + " " + pt::shellQuote(qdf));
    return pt::dateiLesen(qdf);
}
size_t vorkommen(const std::string& s, const std::string& teil) {
    size_t n = 0;
    for (size_t p = s.find(teil); p != std::string::npos; p = s.find(teil, p + 1)) ++n;
    return n;
}
}  // namespace

// Counts the two forms a run can take, single strings of hexadecimal digits and arrays, against
// what each case needs. The ink is measured as well, because the forms are free to differ in the
// file but not on the page.
TEST_F(Textausgabe, ShowOperatorsTakeTheFormTheRunNeeds) {
    // a composite font shows a run in one array, but a reordered run, a run whose
    // missing glyphs are drawn apart and a single character glyph by glyph, each at
    // its advance; a single exactly placed character carries the record's advance
    // in an array
    struct Fall {
        const char* name;
        std::u16string text;
        int32_t cid;
        uint32_t modi;
        bool einzeln;         // each character a run of its own
        size_t glyphweise;    // ">Tj" expected
        size_t felder;        // "]TJ" expected
        const char* gelesen;  // what the reader gets back
    } faelle[] = {
        {"composite, Latin", u"Wand Decke", kpCIDUnicode, 0, false, 0, 1, "Wand Decke"},
        {"composite, Hebrew", u"שלום", kpCIDUnicode, 0, false, 4, 0, "ש"},
        {"composite, one character", u"W", kpCIDUnicode, 0, false, 1, 0, "W"},
        {"composite, a glyph the face lacks", u"Wand \u6C34", kpCIDUnicode, 0, false, 6, 0, "Wand"},
        {"single bytes, exact characters", u"Wände", 0, modeBit(kpExactTextPositioning), true, 0, 5, "Wände"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<int32_t> dx = vorschuebe(f.text, "DejaVu Sans", -30);
        for (int32_t& v : dx) v += 1;  // the record spaces the letters a little wider than the face
        const std::string pfad = laeufeSchreiben(
            ordner, "formen.pdf", f.modi,
            [&](TKPPDFDevice& g) {
                schrift(g, "DejaVu Sans", -30);
                if (!f.einzeln) {
                    g.ExtTextOut(100, 200, 0, nullptr, f.text.c_str(), nullptr, int32_t(f.text.size()), dx.data());
                    return;
                }
                // Sends each character as a call of its own, with its own advance, and moves x on
                // by that advance. The separate runs thus stand exactly where the letters of one
                // run would.
                int32_t x = 100;
                for (size_t i = 0; i < f.text.size(); ++i) {
                    g.ExtTextOut(x, 200, 0, nullptr, f.text.c_str() + i, nullptr, 1, dx.data() + i);
                    x += dx[i];
                }
            },
            f.cid);
        const auto q = pt::qpdfpruefen(pfad);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        std::string m;
        EXPECT_TRUE(mutoolSauber(pfad, &m)) << m;
        const std::string inhalt = seiteninhalt(ordner, pfad);
        const std::string text = inhalt.substr(inhalt.find("BT"), 500);
        EXPECT_EQ(vorkommen(inhalt, ">Tj"), f.glyphweise) << text;
        EXPECT_EQ(vorkommen(inhalt, "]TJ"), f.felder) << text;
        EXPECT_NE(pdfText(pfad).find(f.gelesen), std::string::npos) << pdfText(pfad);
        // whatever the form, the glyphs end where the advances end
        int32_t summe = 0;
        for (int32_t v : dx) summe += v;
        const auto box = dunkleBox(pt::seiterendern(pfad, 1, 72));
        ASSERT_GE(box[0], 0);
        EXPECT_NEAR(box[0], 100, 3);
        // U+0590 is where the Hebrew block begins, so Hebrew and ideographs count as not Latin.
        // For those the right edge is not compared: after reordering another letter stands last,
        // and a glyph the face lacks is drawn from elsewhere with a width of its own.
        const bool latein = std::all_of(f.text.begin(), f.text.end(), [](char16_t c) { return c < 0x590; });
        if (f.text.size() > 1 && latein)
            EXPECT_NEAR(box[2], 100 + summe - (dx.back() - vorschuebe(f.text, "DejaVu Sans", -30).back()), 3);
    }
}

// A subset holds what its text needs: the glyphs behind the last one used go
// with their entries, and the metrics of unused glyphs are zero. A short word
// of a face with thousands of glyphs makes a small program, plain and
// composite, that still reads back and draws.
TEST_F(Textausgabe, ASubsetKeepsItsTablesSmall) {
    for (const int32_t cid : {0, 1}) {
        TextLauf l;
        l.text = "Maße";
        l.face = "DejaVu Sans";
        l.x = 40, l.y = 40;
        const TextDokument d = textPdfSchreiben(ordner, "klein" + std::to_string(cid) + ".pdf", {textBild({l})},
                                                kpEmbedSubsetTrueType_UsedChar, cid);
        const std::string j = pt::befehl("qpdf --json " + pt::shellQuote(d.pfad)).ausgabe;
        std::smatch m;
        // /Length1 is the size of the font program before compression. It measures the tables
        // themselves and does not depend on how well they compress.
        ASSERT_TRUE(std::regex_search(j, m, std::regex("\"/Length1\": (\\d+)"))) << cid;
        EXPECT_LT(std::stol(m[1].str()), 40000) << cid;  // the face's file holds 700 KB, its loca and hmtx 48 KB
        EXPECT_NE(pdfText(d.pfad).find("Maße"), std::string::npos) << cid;
        std::string meldung;
        EXPECT_TRUE(mutoolSauber(d.pfad, &meldung)) << meldung;
        // The word starts at 30 points, so ink right of 40 shows that more than its beginning was
        // drawn.
        EXPECT_GT(dunkleBox(pt::seiterendern(d.pfad, 1, 72))[2], 40) << cid;
    }
}

// Characters that need a surrogate pair are tried in five ways of writing fonts. Fonts that can
// hold them must give them back as text, the others draw them as outlines. In either case the page
// is compared with the raster canvas and the neighbouring ordinary letters must stay searchable.
TEST_F(Textausgabe, CharactersBeyondTheBasicPlaneAreDrawnAndReadBack) {
    using namespace kv::platform;
    // DejaVu Sans holds a grinning face (U+1F600) and a double-struck A (U+1D538)
    const TKPFontList::Face face = TKPFontList::InstalledFace("DejaVu Sans", false, false);
    if (!face.Found || face.Family != "DejaVu Sans") GTEST_SKIP() << "DejaVu Sans is not installed";
    struct Fall {
        const char* name;
        uint8_t modus;
        int32_t cid;
        bool lesbar;  // the characters come back from the text (else they are drawn as outlines)
    } faelle[] = {
        {"subset, simple fonts", kpEmbedSubsetTrueType_UsedChar, kpCIDOff, false},
        {"fonts not embedded", kpUseTrueTypeFonts, kpCIDOff, false},
        {"subset, composite fonts", kpEmbedSubsetTrueType_UsedChar, kpCIDUnicode, true},
        {"composite fonts", kpEmbedCIDFonts, kpCIDOff, true},
        {"glyph procedures", kpEmbedType3, kpCIDOff, true},
    };
    struct Lauf {
        const char* text;
        uint32_t ausrichtung;
        int32_t x;
    } laeufe[] = {
        {"\U0001F600\U0001D538", TA_LEFT | TA_TOP, 100},
        {"\U0001D538\U0001F600\U0001D538", TA_RIGHT | TA_TOP, 700},
    };
    for (const Fall& f : faelle) {
        for (const Lauf& lauf : laeufe) {
            const std::string name = std::string(f.name) + ", " + lauf.text;
            TextLauf l;
            l.face = "DejaVu Sans";
            l.hoehe = -48;
            l.text = lauf.text;
            l.x = lauf.x, l.y = 100, l.ausrichtung = lauf.ausrichtung;
            TextLauf satz = l;
            satz.text = std::string("Lachen ") + lauf.text + " und Maß";
            satz.x = 40, satz.ausrichtung = TA_LEFT | TA_TOP;
            const auto bild = textBild({l});
            // The first page has the characters alone, so its box and its ink can be compared with
            // the raster canvas. The second has them inside a sentence, for reading the text back.
            const TextDokument d = textPdfSchreiben(ordner, "ebenen.pdf", {bild, textBild({satz})}, f.modus, f.cid);
            const auto q = pt::qpdfpruefen(d.pfad);
            EXPECT_TRUE(q.ok) << name << "\n" << q.ausgabe;
            std::string m;
            EXPECT_TRUE(mutoolSauber(d.pfad, &m)) << name << "\n" << m;
            // the glyphs are drawn where and as the raster canvas draws them
            const Image pdf = pt::seiterendern(d.pfad, 1, 150);
            ASSERT_FALSE(pdf.empty()) << name;
            Image raster(pdf.width(), pdf.height());
            {
                RasterCanvas rc(raster);
                Brush weiss;
                weiss.color = rgb(255, 255, 255);
                rc.fillRect(Rect{0, 0, raster.width(), raster.height()}, weiss);
                Metafile mf;
                ASSERT_TRUE(mf.loadFromMemory(bild.data(), bild.size()));
                // The size of an 800 by 600 picture at 150 dpi when it was recorded at 96 to the
                // inch: 1250 by 937.5, rounded up.
                ASSERT_TRUE(playMetafile(rc, mf, Rect{0, 0, 1250, 938}));
            }
            const auto a = dunkleBox(pdf), b = dunkleBox(raster);
            ASSERT_GE(b[0], 0) << name;
            // Records the failure and goes on with the next case, where an assertion would end the
            // test and leave the other font modes untried.
            if (a[0] < 0) {
                ADD_FAILURE() << name << ": nothing drawn";
                continue;
            }
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[size_t(k)], b[size_t(k)], 3) << name << " side " << k;
            // the same shapes: about as many dark pixels (a missing-glyph box has far fewer)
            auto dunkle = [](const Image& i) {
                int64_t n = 0;
                for (int32_t y = 0; y < i.height(); ++y)
                    for (int32_t x = 0; x < i.width(); ++x) n += dunklerPunkt(i.pixel(x, y)) ? 1 : 0;
                return n;
            };
            const int64_t np = dunkle(pdf), nr = dunkle(raster);
            EXPECT_NEAR(double(np), double(nr), 0.2 * double(nr)) << name;
            // the run's other characters keep their text; composite and glyph-procedure
            // fonts give the characters back themselves
            const std::string t = pdfText(d.pfad);
            EXPECT_NE(t.find("Lachen"), std::string::npos) << name << "\n" << t;
            EXPECT_NE(t.find("und Maß"), std::string::npos) << name << "\n" << t;
            // A question mark would be the sign of a character replaced because the font's
            // encoding had no place for it. None of the texts contains one.
            EXPECT_EQ(t.find('?'), std::string::npos) << name << "\n" << t;
            if (f.lesbar) {
                EXPECT_NE(t.find(lauf.text), std::string::npos) << name << "\n" << t;
                EXPECT_NE(t.find(std::string("Lachen ") + lauf.text + " und Maß"), std::string::npos) << name << "\n" << t;
            }
        }
    }
}
