// Forms, named objects and metafile playback of the document device:
// form dictionaries, refusal inside a page, the operators for named objects,
// playback errors, and a whole file with a form and played metafiles checked
// by qpdf and rendered by poppler.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
using kv::platform::Image;

namespace {

std::string ausgabe(TKPPDFDevice& d) {
    auto* s = dynamic_cast<TKPMemoryStream*>(d.FileStream());
    return s ? std::string(s->rdbuf()->view()) : std::string();
}

struct Meldungen {
    std::vector<std::pair<int, std::string>> liste;
    void an(TKPPDFDevice& d) {
        d.OnError = [this](TKPPDFOutput*, int, const std::string& m, int code) { liste.emplace_back(code, m); };
    }
};

// A picture of 400 x 300 reference pixels: a black horizontal line at y 50
// (x 20..380) and a vertical one at x 200 (y 20..280), 4 pixels wide.
std::vector<uint8_t> kreuz() {
    kv::platform::Metafile mf;
    {
        kv::platform::MetafileCanvas c(mf, 400, 300);
        kv::platform::Pen p;
        p.color = 0;
        p.width = 4;
        c.setPen(p);
        c.moveTo(20, 50);
        c.lineTo(380, 50);
        c.moveTo(200, 20);
        c.lineTo(200, 280);
        c.finish();
    }
    return mf.bytes();
}

// An old-style metafile: window 100 x 100, a black filled rectangle over its
// top left quarter.
std::vector<uint8_t> altesViertel() {
    std::vector<uint16_t> w;
    auto satz = [&](uint16_t funktion, std::vector<uint16_t> par) {
        const uint32_t n = uint32_t(3 + par.size());
        w.push_back(uint16_t(n & 0xFFFF));
        w.push_back(uint16_t(n >> 16));
        w.push_back(funktion);
        w.insert(w.end(), par.begin(), par.end());
    };
    satz(0x020B, {0, 0});           // window origin y, x
    satz(0x020C, {100, 100});       // window extent y, x
    satz(0x02FC, {0, 0, 0, 0});     // solid black brush
    satz(0x012D, {0});              // select it
    satz(0x041B, {50, 50, 0, 0});   // rectangle bottom, right, top, left
    satz(0x0000, {});               // end
    std::vector<uint16_t> kopf = {1, 9, 0x0300, 0, 0, 1, 7, 0, 0};
    const uint32_t gesamt = uint32_t(kopf.size() + w.size());
    kopf[3] = uint16_t(gesamt & 0xFFFF);
    kopf[4] = uint16_t(gesamt >> 16);
    std::vector<uint8_t> b;
    for (auto* teil : {&kopf, &w})
        for (uint16_t v : *teil) {
            b.push_back(uint8_t(v & 0xFF));
            b.push_back(uint8_t(v >> 8));
        }
    return b;
}

bool dunkel(const Image& b, int32_t x, int32_t y) { return kv::pdftest::farbeNahe(b.pixel(x, y), 0, 80); }
bool weiss(const Image& b, int32_t x, int32_t y) { return kv::pdftest::farbeNahe(b.pixel(x, y), 0xFFFFFF, 8); }

}  // namespace

TEST(Formen, FormDictionaryFollowsResolution) {
    struct Fall {
        int32_t dokumentRes, formRes;
        std::string bbox, groesse;  // the form's space is the point space
    } faelle[] = {
        {72, 72, "[ 0 0 300 150]", "300 150"},
        {72, 144, "[ 0 0 150 75]", "150 75"},
        {72, 300, "[ 0 0 72 36]", "72 36"},
        {144, 0, "[ 0 0 150 75]", "150 75"},  // 0 takes the current resolution
    };
    for (const auto& f : faelle) {
        TKPPDFDevice d;
        ASSERT_TRUE(d.BeginDocument(612, 792, 0, f.dokumentRes));
        d.BeginForm("", 300, 150, 0, f.formRes, f.formRes);
        TKPImageStream* form = d.Images.Image(1);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(d.OpenForm, form);
        EXPECT_EQ(d.CurrentContent, form);
        EXPECT_TRUE(d.PageOpen);
        EXPECT_EQ(form->ImageName, "kpt1");
        EXPECT_EQ(d.FindNamedObject("KPT1"), form);
        const std::string vorher = ausgabe(d);
        d.EndForm();
        EXPECT_EQ(d.OpenForm, nullptr);
        EXPECT_EQ(d.CurrentContent, nullptr);
        EXPECT_FALSE(d.PageOpen);
        const std::string text = ausgabe(d).substr(vorher.size());
        EXPECT_EQ(text, form->GetReference().substr(0, form->GetReference().size() - 1) +
                            "obj\r\n<<\n/Type/XObject/Subtype/Form/FormType 1\n/Matrix [1 0 0 1 0 0]\n/BBox " +
                            f.bbox + "\n/Resources " + d.Resource->GetReference() +
                            "\n/Length 4 >>\r\nstream\r\nq Q \r\nendstream\r\nendobj\r\n")
            << f.formRes;
        EXPECT_EQ(d.ObjectSizeText(1), f.groesse);
        EXPECT_EQ(d.ObjectReference(1), form->GetReference());
        for (int32_t n : {0, 2, -1}) {
            EXPECT_EQ(d.ObjectReference(n), "/null");
            EXPECT_EQ(d.ObjectSizeText(n), "0 0");
        }
        d.EndForm();  // nothing open: no effect
        EXPECT_EQ(ausgabe(d).size(), vorher.size() + text.size());
        d.EndDocument();
    }
}

TEST(Formen, FormIsRefusedWhileAPageIsOpen) {
    TKPPDFDevice d;
    ASSERT_TRUE(d.BeginDocument(612, 792, 0, 72));
    d.OpenPage(612, 792, 72, 72, 0);
    try {
        d.BeginForm("Stempel", 10, 10, 0, 72, 72);
        ADD_FAILURE() << "no exception";
    } catch (const EKPPDFError& e) {
        EXPECT_STREQ(e.what(), "Stream is active - XForm may not be created!");
    }
    EXPECT_EQ(d.Images.Count(), 0);
    EXPECT_EQ(d.OpenForm, nullptr);
    d.ClosePage();
    // a second form ends the open one first
    d.BeginForm("A", 10, 10, 0, 72, 72);
    d.BeginForm("B", 20, 20, 0, 72, 72);
    EXPECT_EQ(d.OpenForm, d.FindNamedObject("b"));
    EXPECT_EQ(ausgabe(d).find("/BBox [ 0 0 20 20]"), std::string::npos);
    EXPECT_NE(ausgabe(d).find("/BBox [ 0 0 10 10]"), std::string::npos);
    d.EndForm();
    EXPECT_NE(ausgabe(d).find("/BBox [ 0 0 20 20]"), std::string::npos);
    // pages work again after the forms
    d.OpenPage(612, 792, 72, 72, 0);
    EXPECT_TRUE(d.EnsureOutput());
    EXPECT_NE(d.CurrentContent, nullptr);
    d.ClosePage();
    d.EndDocument();
}

TEST(Formen, NamedObjectsAreDrawnByKind) {
    TKPPDFDevice d;
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    try {
        d.DrawNamedObject("Stempel", 0, 0, 0, 0, 0);
        ADD_FAILURE() << "no exception";
    } catch (const EKPPDFError& e) {
        EXPECT_STREQ(e.what(), "Page has not been started!");
    }
    EXPECT_EQ(d.NamedObjectDepth, 0);
    d.BeginForm("Stempel", 200, 100, 0, 72, 72);
    d.EndForm();
    auto seite = std::make_unique<TKPImageStream>(&d);
    seite->ImageName = "Seite1";
    seite->ImportedPage = true;
    TKPImageStream* importiert = seite.get();
    ASSERT_EQ(d.Images.RegisterNamed(std::move(seite)), 2);

    d.OpenPage(595, 842, 72, 72, 0);
    ASSERT_TRUE(d.EnsureOutput());
    d.Stack.ScaleX = 2;
    d.Stack.ScaleY = 4;
    struct Fall {
        std::string name, text;
    } faelle[] = {
        {"Nichtda", "/Nichtda Do\n"},
        {"stempel", " q 1 0 0 1 0 742 cm /Stempel Do Q\n"},  // top of the form at the page top
        {"SEITE1", " q 0.500 0 0 0.250 0 0 cm /Seite1 Do Q\n"},
    };
    for (const auto& f : faelle) {
        const std::string vorher = d.BufferText();
        d.DrawNamedObject(f.name, 10, 20, 30, 40, 0);
        EXPECT_EQ(d.BufferText().substr(vorher.size()), f.text) << f.name;
        EXPECT_EQ(d.NamedObjectDepth, 0);
    }
    // a linked object is drawn after the first; a link loop ends
    d.FindNamedObject("Stempel")->Next = importiert;
    std::string vorher = d.BufferText();
    d.DrawNamedObject("Stempel", 0, 0, 0, 0, 0);
    EXPECT_EQ(d.BufferText().substr(vorher.size()),
              " q 1 0 0 1 0 742 cm /Stempel Do Q\n q 0.500 0 0 0.250 0 0 cm /Seite1 Do Q\n");
    importiert->Next = d.FindNamedObject("Stempel");
    vorher = d.BufferText();
    d.DrawNamedObject("Seite1", 0, 0, 0, 0, 0);
    const std::string schleife = d.BufferText().substr(vorher.size());
    EXPECT_EQ(schleife.rfind(" q 0.500 0 0 0.250 0 0 cm /Seite1 Do Q\n", 0), 0u);
    EXPECT_LE(schleife.size(), 4 * 40u);
    importiert->Next = nullptr;
    d.ClosePage();
    d.EndDocument();
}

TEST(Formen, MetafilePlaybackErrors) {
    int32_t ex = 0, ey = 0;
    OldMetafileExtent(595.2f, 841.92f, ex, ey);  // A4 as the device keeps it
    EXPECT_EQ(ex, 20997);
    EXPECT_EQ(ey, 29701);

    TKPPDFDevice d;
    Meldungen m;
    m.an(d);
    ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
    d.OpenPage(595, 842, 72, 72, 0);
    // empty metafiles draw nothing
    d.PlayMetafile(nullptr, 0, false, 0, 0, 0, 0, 96, 96);
    const std::vector<uint8_t> nichts;
    d.PlayMetafile(nichts.data(), 0, true, 0, 0, 0, 0, 96, 96);
    EXPECT_TRUE(m.liste.empty());
    EXPECT_EQ(d.CurrentContent, nullptr);
    // no metafile at all
    const std::vector<uint8_t> muell(200, 0x41);
    d.PlayMetafile(muell.data(), uint32_t(muell.size()), false, 0, 0, 0, 0, 96, 96);
    d.PlayMetafile(muell.data(), uint32_t(muell.size()), true, 0, 0, 0, 0, 96, 96);
    ASSERT_EQ(m.liste.size(), 2u);
    // in German, without the reader's English detail
    const std::string deutsch = "Eine Zeichnung (Metafile) ist fehlerhaft und wurde ausgelassen.";
    EXPECT_EQ(m.liste[0], std::make_pair(4, deutsch));
    EXPECT_EQ(m.liste[1], std::make_pair(4, deutsch));
    // the device is still usable
    const std::vector<uint8_t> k = kreuz();
    d.PlayMetafile(k.data(), uint32_t(k.size()), false, 0, 0, 0, 0, 96, 96);
    EXPECT_EQ(m.liste.size(), 2u);
    EXPECT_NE(d.BufferText().find(" l"), std::string::npos) << d.BufferText();
    d.ClosePage();
    d.EndDocument();
}

TEST(Formen, WholeFileWithFormAndMetafiles) {
    namespace fs = std::filesystem;
    if (!kv::pdftest::befehl("qpdf --version").ok || !kv::pdftest::befehl("pdftoppm -v").ok)
        GTEST_SKIP() << "qpdf/poppler missing";
    const fs::path dir = kv::pdftest::tempOrdner("kvformen");
    ASSERT_FALSE(dir.empty());
    const std::string pfad = (dir / "formen.pdf").string();
    const std::vector<uint8_t> k = kreuz(), alt = altesViertel();
    {
        TKPPDFDevice d;
        Meldungen m;
        m.an(d);
        d.FileName = pfad;
        d.Thumbnails = true;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        // page 1: the cross inside a form of the page's size
        d.BeginForm("Stempel", 595, 842, 0, 72, 72);
        d.PlayMetafile(k.data(), uint32_t(k.size()), false, 0, 0, 0, 0, 96, 96);
        d.EndForm();
        d.OpenPage(595, 842, 72, 72, 0);
        d.DrawNamedObject("stempel", 0, 0, 0, 0, 0);
        d.ClosePage();
        // page 2: the cross played directly
        d.OpenPage(595, 842, 72, 72, 0);
        d.PlayMetafile(k.data(), uint32_t(k.size()), false, 0, 0, 0, 0, 96, 96);
        ASSERT_NE(d.ThumbnailBitmap, nullptr);
        EXPECT_TRUE(d.ThumbnailPainted);
        {
            // the thumbnail (66 x 93) got the horizontal line near row 15
            const Image& t = *d.ThumbnailBitmap;
            ASSERT_EQ(t.width(), 66);
            ASSERT_EQ(t.height(), 93);
            bool linie = false;
            for (int32_t y = 12; y <= 19; ++y) linie = linie || dunkel(t, 33, y);
            EXPECT_TRUE(linie);
            EXPECT_TRUE(weiss(t, 10, 60));
        }
        d.ClosePage();
        // page 3: an old-style metafile on an A4 page stretched to the page
        d.OpenPage(2480, 3508, 300, 300, 0);
        d.PlayMetafile(alt.data(), uint32_t(alt.size()), true, 0, 0, 0, 0, 96, 96);
        d.ClosePage();
        d.EndDocument();
        EXPECT_TRUE(m.liste.empty()) << m.liste.front().second;
    }
    const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
    EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
    // pages 1 and 2: the lines at y 37.5 (x 15..285) and x 150 (y 15..210) points
    for (int seite : {1, 2}) {
        std::string fehler;
        const Image b = kv::pdftest::seiterendern(pfad, seite, 72, &fehler);
        ASSERT_EQ(b.width(), 595) << fehler;
        ASSERT_EQ(b.height(), 842);
        EXPECT_TRUE(dunkel(b, 100, 37)) << seite;
        EXPECT_TRUE(dunkel(b, 270, 37)) << seite;
        EXPECT_TRUE(dunkel(b, 150, 120)) << seite;
        EXPECT_TRUE(dunkel(b, 150, 200)) << seite;
        EXPECT_TRUE(weiss(b, 100, 100)) << seite;
        EXPECT_TRUE(weiss(b, 300, 37)) << seite;
        EXPECT_TRUE(weiss(b, 150, 230)) << seite;
        EXPECT_TRUE(weiss(b, 500, 700)) << seite;
    }
    // page 3: the rectangle fills the top left quarter
    const Image b = kv::pdftest::seiterendern(pfad, 3, 72);
    ASSERT_GE(b.width(), 595);  // 595.2 points
    ASSERT_GE(b.height(), 842);
    EXPECT_TRUE(dunkel(b, 100, 100));
    EXPECT_TRUE(dunkel(b, 280, 400));
    EXPECT_TRUE(weiss(b, 320, 100));
    EXPECT_TRUE(weiss(b, 100, 450));
    EXPECT_TRUE(weiss(b, 450, 650));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

namespace {

// The black extent (in pixels of a 72-dpi render) of a form of px x px
// device pixels at res dpi, filled completely by a played metafile and drawn
// on an A4 page opened at seitenRes dpi.
struct Ausdehnung {
    int32_t links = -1, oben = -1, rechts = -1, unten = -1;
};

Ausdehnung formAufSeite(int32_t res, int32_t px, int32_t seitenRes, const std::string& pfad) {
    kv::platform::Metafile mf;
    {
        kv::platform::MetafileCanvas c(mf, px, px);
        kv::platform::Brush schwarz;
        schwarz.color = 0;
        c.fillRect(kv::platform::Rect{0, 0, px, px}, schwarz);
        c.finish();
    }
    const std::vector<uint8_t> daten = mf.bytes();
    {
        TKPPDFDevice d;
        d.FileName = pfad;
        if (!d.BeginDocument(595, 842, 0, 72)) return {};
        d.BeginForm("Voll", px, px, 0, res, res);
        d.PlayMetafile(daten.data(), uint32_t(daten.size()), false, 0, 0, 0, 0, res, res);
        d.EndForm();
        d.OpenPage(595 * seitenRes / 72, 842 * seitenRes / 72, seitenRes, seitenRes, 0);
        d.DrawNamedObject("Voll", 0, 0, 0, 0, 0);
        d.ClosePage();
        d.EndDocument();
    }
    Ausdehnung a;
    const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
    EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
    const Image b = kv::pdftest::seiterendern(pfad, 1, 72);
    for (int32_t y = 0; y < b.height(); ++y)
        for (int32_t x = 0; x < b.width(); ++x)
            if (dunkel(b, x, y)) {
                if (a.oben < 0) a.oben = y;
                a.unten = y;
                if (a.links < 0 || x < a.links) a.links = x;
                a.rechts = std::max(a.rechts, x);
            }
    return a;
}

}  // namespace

// A form is as large on the page as its pixels at its resolution, its top at
// the page's top, whatever the resolution of the page it is drawn on.
TEST(Formen, FormKeepsItsSizeOnThePage) {
    namespace fs = std::filesystem;
    if (!kv::pdftest::befehl("qpdf --version").ok || !kv::pdftest::befehl("pdftoppm -v").ok)
        GTEST_SKIP() << "qpdf/poppler missing";
    const fs::path dir = kv::pdftest::tempOrdner("kvformgr");
    ASSERT_FALSE(dir.empty());
    struct Fall {
        int32_t res, px, seitenRes, punkte;
    } faelle[] = {
        {300, 300, 72, 72},    // one inch
        {300, 300, 300, 72},   // also on a page at 300 dpi
        {72, 300, 72, 300},
        {144, 300, 300, 150},
    };
    for (const auto& f : faelle) {
        const Ausdehnung a = formAufSeite(f.res, f.px, f.seitenRes, (dir / "f.pdf").string());
        const std::string fall = std::to_string(f.res) + " dpi on " + std::to_string(f.seitenRes);
        EXPECT_EQ(a.links, 0) << fall;
        EXPECT_EQ(a.oben, 0) << fall;
        EXPECT_NEAR(a.rechts, f.punkte - 1, 1) << fall;
        EXPECT_NEAR(a.unten, f.punkte - 1, 1) << fall;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
