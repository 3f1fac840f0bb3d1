// Image XObjects: dictionaries of every kind of image, pixel order, reuse of
// identical images, soft masks, placing on the page, and a whole one-page
// file checked with qpdf and rendered by poppler.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pdf/device/bildobjekte.h"
#include "pdf/objects/ressourcen.h"
#include "pdf/objects/sicherheit.h"
#include "pdf/objects/stroeme.h"
#include "pdf/objects/zstrom.h"
#include "platform/jpeg.h"
#include "tests/pdf/bildpixel.h"
#include "tests/pdf/pdfausgabe.h"

using namespace kv::pdf;
using kv::platform::Image;
using kv::testhilfe::Pdfausgabe;

namespace {

// dictionary part of the last written object: from "<<" up to "/Length"
std::string dictOf(const std::string& text) {
    const size_t a = text.rfind(" 0 obj\r\n<<");
    const size_t b = text.find("/Length", a);
    return text.substr(a + 10, b - a - 10);
}

// stream data of the last written object
std::string dataOf(const std::string& text) {
    const size_t a = text.rfind("stream\r\n", text.rfind("endstream"));
    const size_t b = text.rfind("\r\nendstream");
    return text.substr(a + 8, b - a - 8);
}

Image streifen(int32_t w, int32_t h) {
    Image b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, uint32_t(x * 7) | uint32_t(y * 5) << 8 | 0x400000u);
    return b;
}

struct Fehler {
    std::vector<int> codes;
    void an(TKPPDFOutput& o) {
        o.OnError = [this](TKPPDFOutput*, int, const std::string& m, int code) {
            codes.push_back(code);
            EXPECT_EQ(m, "Ein Bild ist ungültig und wurde ausgelassen.");
        };
    }
};

// Ends a one-page file of 200 x 200 points showing `inhalt`: catalogue,
// page tree, page, cross-reference table and trailer.
void einseitigabschliessen(Pdfausgabe& o, ResourceTable& res, TKPPDFStream& inhalt) {
    TKPPDFString katalog(&o, ""), seiten(&o, ""), seite(&o, "");
    seiten.Text = "/Type/Pages/Kids [" + seite.GetReference() + "]/Count 1";
    katalog.Text = "/Type/Catalog/Pages " + seiten.GetReference();
    seite.Text = "/Type/Page/Parent " + seiten.GetReference() + "/MediaBox [0 0 200 200]/Resources <<" +
                 res.Body() + ">>/Contents " + inhalt.GetReference();
    katalog.WriteObject();
    seiten.WriteObject();
    seite.WriteObject();
    const int64_t xref = o.OutputPosition();
    o.Write("xref\r\n0 " + std::to_string(o.XRef[0].size()) + "\r\n");
    for (const auto& e : o.XRef[0]) o.Write(e + "\r\n");
    o.Write("trailer\r\n<</Size " + std::to_string(o.XRef[0].size()) + "/Root " + katalog.GetReference() +
            ">>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n");
}

}  // namespace

TEST(Bildobjekte, ExportBandIsFlateRgbTopRowFirst) {
    Pdfausgabe o;
    o.CompressStreamMethod = kpCompressFlate;
    TKPImages bilder(&o);
    const Image band = streifen(31, 9);
    ASSERT_EQ(bilder.RegisterBitmap(&band, false), 1);
    const std::string t = o.text();
    EXPECT_EQ(t.substr(0, 11), "1 0 obj\r\n<<");
    EXPECT_EQ(dictOf(t),
              "\n/Type/XObject\n/Subtype/Image\n/Name/kpt1\n/Width 31\n/Height 9\n"
              "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n");
    const std::string data = dataOf(t);
    EXPECT_NE(t.find("/Length " + std::to_string(data.size()) + "\n/Filter [/FlateDecode] >>"), std::string::npos);
    const std::string roh = ZDecompress(data);
    ASSERT_EQ(roh.size(), size_t(31 * 3 * 9));
    // red, green, blue per pixel; the top row comes first
    for (int32_t y : {0, 8})
        for (int32_t x : {0, 30}) {
            const uint32_t p = band.pixel(x, y);
            const size_t i = size_t(y) * 93 + size_t(x) * 3;
            EXPECT_EQ(uint8_t(roh[i]), p & 0xFF);
            EXPECT_EQ(uint8_t(roh[i + 1]), (p >> 8) & 0xFF);
            EXPECT_EQ(uint8_t(roh[i + 2]), (p >> 16) & 0xFF);
        }
    int32_t w = 0, h = 0;
    EXPECT_TRUE(bilder.ImageSize(1, w, h));
    EXPECT_EQ(w, 31);
    EXPECT_EQ(h, 9);
    EXPECT_FALSE(bilder.ImageSize(2, w, h));
    EXPECT_FALSE(bilder.ImageSize(0, w, h));
}

TEST(Bildobjekte, BitmapOptionsGiveTheirDictionaries) {
    const std::string kopf = "\n/Type/XObject\n/Subtype/Image\n/Name/kpt1\n";
    struct Fall {
        const char* was;
        int32_t w, h;
        bool jpeg, lossless;
        std::optional<uint32_t> transparent;
        std::string dict;
        bool dct;
    } faelle[] = {
        {"JPEG", 20, 12, true, false, {}, kopf + "/Width 20\n/Height 12\n/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n",
         true},
        {"JPEG, small", 8, 8, true, false, {}, kopf + "/Width 8\n/Height 8\n/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n",
         false},
        {"JPEG, lossless", 20, 12, true, true, {},
         kopf + "/Width 20\n/Height 12\n/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n", false},
        {"transparent colour", 20, 12, true, false, 0x00332211u,
         kopf + "/Width 20\n/Height 12\n/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n/Mask [17 17 34 34 51 51]\n",
         false},
    };
    for (const auto& f : faelle) {
        Pdfausgabe o;
        TKPImages bilder(&o);
        bilder.JPEG = f.jpeg;
        bilder.JPEGQuality = 90;
        bilder.TransparentColor = f.transparent;
        const Image b = streifen(f.w, f.h);
        ASSERT_EQ(bilder.RegisterBitmap(&b, f.lossless), 1) << f.was;
        const std::string t = o.text();
        EXPECT_EQ(dictOf(t), f.dict) << f.was;
        EXPECT_EQ(t.find("/DCTDecode") != std::string::npos, f.dct) << f.was;
        const std::string data = dataOf(t);
        if (f.dct) {
            Image zurueck;
            ASSERT_TRUE(kv::platform::jpegDecode(data, zurueck)) << f.was;
            EXPECT_EQ(zurueck.width(), f.w);
            EXPECT_EQ(zurueck.height(), f.h);
        } else {
            EXPECT_EQ(data.size(), size_t(f.w * f.h * 3)) << f.was;  // no compression set
        }
    }
}

TEST(Bildobjekte, InvalidInputGivesMessage2) {
    Pdfausgabe o;
    Fehler fehler;
    fehler.an(o);
    TKPImages bilder(&o);
    Image leer;
    const uint8_t px[12] = {};
    EXPECT_EQ(bilder.RegisterBitmap(nullptr, false), -1);
    EXPECT_EQ(bilder.RegisterBitmap(&leer, false), -1);
    EXPECT_EQ(bilder.BitmapStream(&leer, false), nullptr);
    EXPECT_EQ(bilder.RegisterRaw(nullptr, 6, 2, 2, 0, 24), -1);
    EXPECT_EQ(bilder.RegisterRaw(px, 6, 2, 2, 0, 16), -1);  // depth
    EXPECT_EQ(bilder.RegisterRaw(px, 3, 2, 2, 0, 24), -1);  // rows shorter than the width
    EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px, 12, 11, 2, 2), -1);  // unknown format
    EXPECT_EQ(bilder.RegisterPreformatted(nullptr, nullptr, 0, 8, 2, 2), -1);  // no data
    EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px, 11, 8, 2, 2), -1);  // too short for 2x2 RGB
    EXPECT_EQ(fehler.codes, std::vector<int>(9, 2));
    // zero size without a bitmap: -1 without message
    EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px, 12, 8, 0, 2), -1);
    EXPECT_EQ(fehler.codes.size(), 9u);
    EXPECT_EQ(bilder.Count(), 0);
    EXPECT_EQ(o.text(), "");
    EXPECT_EQ(bilder.RegisterFile("bild.png", nullptr), -1);  // no loader
}

TEST(Bildobjekte, PreformattedDictionaries) {
    const std::string kopf = "\n/Type/XObject\n/Subtype/Image\n/Name/kpt1\n/Width 4\n/Height 2\n";
    const std::string fax = "/BitsPerComponent 1 /ColorSpace/DeviceGray /DecodeParms <</BlackIs1 false "
                            "/EndOfLine false /EndOfBlock false ";
    struct Fall {
        int32_t format;
        std::string dict, filter;
    } faelle[] = {
        {2, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n", "\n/Filter [/DCTDecode]"},
        {6, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceCMYK\n", "\n/Filter [/DCTDecode]"},
        {7, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceGray\n", "\n/Filter [/DCTDecode]"},
        {8, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceRGB\n", "\n/Filter [/FlateDecode]"},
        {9, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceCMYK\n", "\n/Filter [/FlateDecode]"},
        {10, kopf + "/BitsPerComponent 8\n/ColorSpace/DeviceGray\n", "\n/Filter [/FlateDecode]"},
        {3, kopf + fax + "/K -1 /Columns 4 /Rows 2>> ", "\n/Filter [/CCITTFaxDecode]"},
        {4, kopf + fax + "/K 0 /Columns 4 /Rows 2>> ", "\n/Filter [/CCITTFaxDecode]"},
        {5, kopf + fax + "/K 1 /Columns 4 /Rows 2>> ", "\n/Filter [/CCITTFaxDecode]"},
    };
    const std::string daten(32, '\x5a');
    for (const auto& f : faelle) {
        Pdfausgabe o;
        o.CompressStreamMethod = kpCompressFlate;
        TKPImages bilder(&o);
        ASSERT_EQ(bilder.RegisterPreformatted(nullptr, daten.data(), daten.size(), f.format, 4, 2), 1) << f.format;
        const std::string t = o.text();
        EXPECT_EQ(dictOf(t), f.dict) << f.format;
        const std::string data = dataOf(t);
        EXPECT_NE(t.find("/Length " + std::to_string(data.size()) + f.filter + " >>"), std::string::npos)
            << f.format << t;
        // coded data stays as handed in
        if (f.filter.find("Flate") == std::string::npos) EXPECT_EQ(data, daten) << f.format;
    }
    // a bitmap supplies the size
    Pdfausgabe o;
    TKPImages bilder(&o);
    const Image b(5, 3);
    ASSERT_EQ(bilder.RegisterPreformatted(&b, daten.data(), 15, 10, 0, 0), 1);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(bilder.ImageSize(1, w, h));
    EXPECT_EQ(w * 100 + h, 503);
}

TEST(Bildobjekte, IdenticalImagesAreStoredOnce) {
    std::vector<uint8_t> px(10 * 4 * 3);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 13);
    {
        Pdfausgabe o;
        TKPImages bilder(&o);
        const int32_t a = bilder.RegisterRaw(px.data(), 30, 10, 4, 0xFFFFFF, 24);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 10, 4, 0xFFFFFF, 24), a);
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 10, 4, 7, 24), 2);   // other key word
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 12, 4, 7, 8), 3);    // other size
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 10, 4, 7, 24), 2);
        EXPECT_EQ(bilder.Count(), 3);
        EXPECT_EQ(dictOf(o.text()),
                  "\n/Type/XObject\n/Subtype/Image\n/Name/kpt3\n/Width 12\n/Height 4\n"
                  "/BitsPerComponent 8/ColorSpace/DeviceGray\n");
    }
    {
        Pdfausgabe o;
        TKPImages bilder(&o);
        bilder.DontSearchForImageDuplicates = true;
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 10, 4, 0, 24), 1);
        EXPECT_EQ(bilder.RegisterRaw(px.data(), 30, 10, 4, 0, 24), 2);
    }
    {
        // padded rows: only the picture's bytes go into the stream
        Pdfausgabe o;
        TKPImages bilder(&o);
        ASSERT_EQ(bilder.RegisterRaw(px.data(), 12, 3, 10, 0, 24), 1);
        const std::string d = dataOf(o.text());
        ASSERT_EQ(d.size(), 90u);
        EXPECT_EQ(uint8_t(d[9]), px[12]);
        EXPECT_EQ(uint8_t(d[89]), px[9 * 12 + 8]);
    }
    {
        // pre-formatted: reuse, and a pending preset name becomes an alias of the reused image
        Pdfausgabe o;
        TKPImages bilder(&o);
        EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px.data(), px.size(), 8, 10, 4), 1);
        bilder.PresetName = "Logo";
        EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px.data(), px.size(), 8, 10, 4), 1);
        EXPECT_EQ(bilder.NameToImage.at("AUTO__LOGO"), 1);
        EXPECT_TRUE(bilder.PresetName.empty());
        // drawing under the preset name finds the aliased image
        bilder.PresetName = "logo";
        EXPECT_EQ(bilder.DrawImage(0, false, 0, 0, 10, 10, 100), "q 10 0 0 10 0 90 cm /kpt1 Do Q\n");
        bilder.PresetName.clear();
        // a new image takes the preset name as its resource name
        bilder.PresetName = "Stempel";
        EXPECT_EQ(bilder.RegisterPreformatted(nullptr, px.data(), 40, 10, 10, 4), 2);
        EXPECT_TRUE(bilder.PresetName.empty());
        EXPECT_NE(o.text().find("/Name/Stempel\n"), std::string::npos);
        EXPECT_EQ(bilder.NameToImage.at("STEMPEL"), 2);
        EXPECT_EQ(bilder.DrawImage(2, false, 0, 0, 10, 10, 100), "q 10 0 0 10 0 90 cm /Stempel Do Q\n");
    }
}

TEST(Bildobjekte, TransparencyMaskIsSharedByName) {
    Pdfausgabe o;
    TKPImages bilder(&o);
    std::vector<uint8_t> a(6 * 2, 0x11), b(6 * 2, 0x22);
    bilder.SetFillAlpha(128);
    ASSERT_EQ(bilder.Count(), 1);
    const std::string maske = bilder.Image(1)->GetReference();
    EXPECT_NE(o.text().find("/Name/__Trans__80\n/Width 1\n/Height 1\n/BitsPerComponent 8/ColorSpace/DeviceGray\n"),
              std::string::npos);
    EXPECT_EQ(dataOf(o.text()), "\x80");
    ASSERT_EQ(bilder.RegisterRaw(a.data(), 6, 2, 2, 0, 24), 2);
    EXPECT_EQ(dictOf(o.text()), "\n/Type/XObject\n/Subtype/Image\n/Name/kpt2\n/Width 2\n/Height 2\n/SMask " +
                                    maske + "\n/BitsPerComponent 8/ColorSpace/DeviceRGB\n");
    bilder.SetFillAlpha(128);
    EXPECT_EQ(bilder.Count(), 2);  // the mask is reused
    ASSERT_EQ(bilder.RegisterRaw(b.data(), 6, 2, 2, 0, 24), 3);
    EXPECT_NE(dictOf(o.text()).find("/SMask " + maske + "\n"), std::string::npos);
    // the mask is used once: the next image is opaque
    ASSERT_EQ(bilder.RegisterRaw(b.data(), 6, 2, 2, 1, 24), 4);
    EXPECT_EQ(dictOf(o.text()).find("/SMask"), std::string::npos);
    // the same pixels with and without mask are different images
    EXPECT_EQ(bilder.RegisterRaw(a.data(), 6, 2, 2, 0, 24), 5);
    EXPECT_EQ(bilder.Image(2)->SoftMask, bilder.Image(1));
    EXPECT_EQ(bilder.Image(3)->SoftMask, bilder.Image(1));
}

TEST(Bildobjekte, DrawImagePlacesOrSkips) {
    Pdfausgabe o;
    TKPImages bilder(&o);
    int geschlossen = 0;
    std::vector<double> vorschau;
    bilder.OnCloseOutput = [&] { ++geschlossen; };
    bilder.OnThumbnailRect = [&](double x, double y, double w, double h, uint32_t farbe) {
        vorschau = {x, y, w, h, double(farbe)};
    };
    struct Fall {
        int32_t n;
        bool clip, flipped;
        float x, y, w, h;
        std::string text;
    } faelle[] = {
        {1, false, false, 10, 20, 100, 50, "q 100 0 0 50 10 772 cm /kpt1 Do Q\n"},
        {3, true, false, 1.5f, 2.25f, 595.5f, 0.5f, "q W0 n 595.500 0 0 0.500 1.500 839.250 cm /kpt3 Do Q\n"},
        {2, false, true, 0, 0, 10, 10, "q 10 0 0 -10 0 832 cm /kpt2 Do Q\n"},
        {1, false, false, 0, 0, 0.005f, 10, ""},
        {1, false, false, 0, 0, 10, -0.005f, ""},
        {0, false, false, 0, 0, 10, 10, ""},
        {-1, false, false, 0, 0, 10, 10, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(bilder.DrawImage(f.n, f.clip, f.x, f.y, f.w, f.h, 842, f.flipped, "W0 n "), f.text) << f.n;
    EXPECT_EQ(geschlossen, 3);
    EXPECT_EQ(vorschau, (std::vector<double>{0, 0, 10, 10, double(0xC0C0C0)}));
}

TEST(Bildobjekte, OnePagePdfShowsTheImage) {
    namespace fs = std::filesystem;
    if (std::system("qpdf --version >/dev/null 2>&1") != 0 || std::system("pdftoppm -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "qpdf/poppler missing";
    Pdfausgabe o;
    o.CompressStreamMethod = kpCompressFlate;
    o.Write("%PDF-1.4\r\n");
    ResourceTable res;
    TKPImages bilder(&o, &res);
    // 40 x 20 pixels: left half red, right half blue, bottom quarter green
    Image b(40, 20);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 40; ++x) b.setPixel(x, y, y >= 15 ? 0x00FF00u : x < 20 ? 0x0000FFu : 0xFF0000u);
    ASSERT_EQ(bilder.RegisterBitmap(&b, false), 1);
    std::vector<uint8_t> grau(10 * 10, 0x40);
    ASSERT_EQ(bilder.RegisterRaw(grau.data(), 10, 10, 10, 0, 8), 2);
    TKPPDFStream inhalt(&o, kpStreamContent);
    inhalt.AddContent(bilder.DrawImage(1, false, 20, 30, 80, 40, 200));
    inhalt.AddContent(bilder.DrawImage(2, false, 150, 150, 20, 20, 200));
    inhalt.WriteStream();
    einseitigabschliessen(o, res, inhalt);

    const fs::path dir = fs::temp_directory_path() / ("kv_bild_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path pdf = dir / "bild.pdf";
    {
        std::ofstream f(pdf, std::ios::binary);
        f << o.text();
    }
    EXPECT_EQ(std::system(("qpdf --check '" + pdf.string() + "' >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile '" + pdf.string() + "' '" + (dir / "p").string() +
                           "' 2>/dev/null").c_str()),
              0);
    std::ifstream img(dir / "p.ppm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxv = 0;
    img >> magic >> w >> h >> maxv;
    img.get();
    std::string pix((std::istreambuf_iterator<char>(img)), {});
    fs::remove_all(dir);
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 200);
    ASSERT_EQ(pix.size(), size_t(w) * h * 3);
    auto farbe = [&](int x, int y) {
        const size_t i = (size_t(y) * w + x) * 3;
        return uint32_t(uint8_t(pix[i])) << 16 | uint32_t(uint8_t(pix[i + 1])) << 8 | uint8_t(pix[i + 2]);
    };
    // image 1 covers x 20..100 and y 30..70 from the top (0xRRGGBB)
    EXPECT_EQ(farbe(30, 35), 0xFF0000u);  // left half, top: red
    EXPECT_EQ(farbe(90, 35), 0x0000FFu);  // right half: blue
    EXPECT_EQ(farbe(60, 66), 0x00FF00u);  // bottom quarter: green
    EXPECT_EQ(farbe(10, 10), 0xFFFFFFu);  // outside: white
    EXPECT_EQ(farbe(160, 160), 0x404040u);  // grey image
    EXPECT_EQ(farbe(140, 160), 0xFFFFFFu);
}

TEST(Bildobjekte, NamedEntriesAreFoundIgnoringCase) {
    Pdfausgabe o;
    ResourceTable res;
    TKPImages bilder(&o, &res);
    std::vector<uint8_t> px(4 * 3, 0x77);
    ASSERT_EQ(bilder.RegisterRaw(px.data(), 6, 2, 2, 0, 24), 1);
    const std::string vorher = o.text();
    auto form = [&](const char* name) {
        auto s = std::make_unique<TKPImageStream>(&o);
        s->ImageName = name;
        s->IsForm = true;
        return s;
    };
    EXPECT_EQ(bilder.NextNumber(), 2);
    ASSERT_EQ(bilder.RegisterNamed(form("Wasserzeichen")), 2);
    ASSERT_EQ(bilder.RegisterNamed(form("WASSERZEICHEN")), 3);  // same name again: the first one stays found
    EXPECT_EQ(bilder.RegisterNamed(nullptr), -1);
    EXPECT_EQ(o.text(), vorher);  // registering does not write the stream
    struct Fall {
        const char* name;
        int32_t n;
    } faelle[] = {{"wasserzeichen", 2}, {"WasserZeichen", 2}, {"KPT1", 1}, {"kpt2", 0}, {"", 0}, {"Wasser", 0}};
    for (const auto& f : faelle) EXPECT_EQ(bilder.FindByName(f.name), f.n) << f.name;
    EXPECT_TRUE(bilder.Image(2)->IsForm);
    // the resource dictionary names the form by its own name
    EXPECT_NE(res.Body().find("/Wasserzeichen " + bilder.Image(2)->GetReference()), std::string::npos) << res.Body();
}

// A page band of several megabytes deflated in pieces, at once or on a
// worker: the same pixels as in one piece, the same bytes for any number of
// threads, hardly larger; the file passes qpdf's check (which inflates it).
TEST(Bildobjekte, GrossesBandInStueckenGleichePixel) {
    // 1401 pixels a row: rows padded in the bitmap, pieces begin inside rows and pixels
    const int32_t w = 1401, h = 1100;
    Image band(w, h);
    uint32_t z = 12345;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            z = z * 1103515245u + 12345u;
            const bool linie = (x + 3 * y) % 97 < 2 || (z >> 24) < 3;
            band.setPixel(x, y, linie ? (z >> 8) & 0xFFFFFFu : 0xFFFFFFu);
        }
    std::string rgb;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = band.pixel(x, y);
            rgb += {char(p & 0xFF), char((p >> 8) & 0xFF), char((p >> 16) & 0xFF)};
        }
    ASSERT_GE(rgb.size(), kZParallelPieces * kZPieceSize);
    struct Fall {
        size_t workers, stueckthreads;
    };
    std::string eins, stuecke;
    for (const Fall f : {Fall{0, 0}, Fall{0, 1}, Fall{0, 4}, Fall{2, 4}, Fall{1, 1}, Fall{2, 0}}) {
        Pdfausgabe o;
        o.CompressStreamMethod = kpCompressFlate;
        o.Write("%PDF-1.4\r\n");
        ResourceTable res;
        TKPImages bilder(&o, &res);
        ASSERT_EQ(bilder.RegisterBitmap(&band, false, f.workers, f.stueckthreads), 1);
        o.FlushDeferred();
        const std::string t = o.text();
        const std::string data = dataOf(t);
        const std::string was = std::to_string(f.workers) + "/" + std::to_string(f.stueckthreads);
        EXPECT_NE(t.find("/Length " + std::to_string(data.size()) + "\n/Filter [/FlateDecode] >>"), std::string::npos)
            << was;
        EXPECT_TRUE(ZDecompress(data) == rgb) << was;
        std::string& soll = f.stueckthreads == 0 ? eins : stuecke;
        if (soll.empty()) soll = data;
        EXPECT_TRUE(data == soll) << was;
        if (f.workers != 0 || f.stueckthreads != 4) continue;
        // the whole file
        TKPPDFStream inhalt(&o, kpStreamContent);
        inhalt.AddContent(bilder.DrawImage(1, false, 0, 0, 200, 157, 200));
        inhalt.WriteStream();
        einseitigabschliessen(o, res, inhalt);
        if (std::system("qpdf --version >/dev/null 2>&1") != 0) continue;
        const std::filesystem::path pdf =
            std::filesystem::temp_directory_path() / ("kv_band_" + std::to_string(::getpid()) + ".pdf");
        {
            std::ofstream datei(pdf, std::ios::binary);
            datei << o.text();
        }
        EXPECT_EQ(std::system(("qpdf --check '" + pdf.string() + "' >/dev/null 2>&1").c_str()), 0);
        std::filesystem::remove(pdf);
    }
    ASSERT_FALSE(eins.empty());
    ASSERT_FALSE(stuecke.empty());
    EXPECT_NE(stuecke, eins);
    const size_t n = (rgb.size() + kZPieceSize - 1) / kZPieceSize;
    EXPECT_LE(stuecke.size(), eins.size() + eins.size() / 1000 + 64 * n) << eins.size();
}

namespace {

// The distinct colour k (1, 2, ...) of a picture: never white.
uint32_t farbe(int32_t k) { return uint32_t(k) * 0x000301u + 0x100000u; }

// A white picture with short runs in `farben` colours (white counted): the
// colour k first in row (h - 1) * k / (farben - 1), so that colours keep
// coming to the last row (the last band brings the last one).
Image bunt(int32_t w, int32_t h, int32_t farben) {
    Image b(w, h);
    uint32_t z = 0x2545F491u;
    auto zufall = [&z](uint32_t n) {
        z = z * 1103515245u + 12345u;
        return (z >> 8) % n;
    };
    const int32_t n = farben - 1;
    int32_t da = 0;  // colours that have come
    for (int32_t y = 0; y < h; ++y) {
        const int32_t vorher = da;
        while (da < n && int64_t(h - 1) * (da + 1) / n <= y) ++da;
        std::memset(b.scanLine(y), 0xFF, size_t(w) * 3);
        if (da == 0) continue;
        for (int32_t x = 0; x < w;) {
            if (zufall(4) != 0) {
                ++x;
                continue;
            }
            const uint32_t c = farbe(1 + int32_t(zufall(uint32_t(da))));
            for (int32_t e = x + 1 + int32_t(zufall(12)); x < std::min(e, w); ++x) b.setPixel(x, y, c);
        }
        for (int32_t k = vorher + 1; k <= da; ++k) b.setPixel(k % w, y, farbe(k));  // the new colours at least once
    }
    return b;
}

struct Bildstrom {
    std::string dict, data;
};

// The last image written, its deferred stream written first.
Bildstrom letztesBild(Pdfausgabe& o) {
    o.FlushDeferred();
    const std::string t = o.text();
    return {dictOf(t), dataOf(t)};
}

std::vector<uint32_t> pixelvon(const Image& b) {
    std::vector<uint32_t> v(size_t(b.width()) * size_t(b.height()));
    uint32_t* p = v.data();
    for (int32_t y = 0; y < b.height(); ++y) {
        const uint8_t* z = b.scanLine(y);
        for (int32_t x = 0; x < b.width(); ++x, z += 3)
            *p++ = uint32_t(z[2]) | uint32_t(z[1]) << 8 | uint32_t(z[0]) << 16;
    }
    return v;
}

}  // namespace

// A page picture of at most 256 colours written as indices into a table of
// them (of 4 bits for at most 16) gives a reader the very pixels of the
// bitmap, more colours give RGB; made in bands (the table growing band by
// band, a band bringing a colour past what the indices so far can hold, the
// band bitmap's rows past the picture holding a colour of their own) the
// image is byte for byte the one of the whole bitmap, with or without
// deflating in pieces and workers.
TEST(Bildobjekte, FarbtafelGibtDieSelbenPixel) {
    struct Fall {
        const char* name;
        int32_t w, h, farben;  // colours with white
        int bits;              // expected: 4 or 8 bits of indices, 24: RGB
        std::vector<int32_t> baender;  // rows of the bands
        std::vector<size_t> threads;   // deflating in pieces on so many threads (0: in one)
    };
    const Fall faelle[] = {
        {"white page", 97, 40, 1, 4, {7, 40}, {0, 2}},
        {"plan colours", 333, 120, 8, 4, {1, 13, 120}, {0, 2}},
        {"16 colours", 333, 120, 16, 4, {13}, {0, 2}},
        {"the 17th colour in the last band", 333, 120, 17, 8, {1, 13, 50}, {0, 2}},
        {"256 colours", 333, 120, 256, 8, {13}, {0, 2}},
        {"the 257th colour in the last band", 333, 120, 257, 24, {1, 13, 50}, {0, 2}},
        {"shades of an image", 211, 90, 1000, 24, {20}, {0}},
        // indices of several pieces (a megabyte each) fed again as RGB
        {"8-bit pieces turned into RGB", 2901, 1450, 257, 24, {400}, {2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Image bild = bunt(f.w, f.h, f.farben);
        const std::vector<uint32_t> soll = pixelvon(bild);
        for (const size_t threads : f.threads) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            // the whole bitmap, deflated here and on a worker
            std::string ganz, ganzdict;
            for (const size_t workers : {size_t(0), size_t(1)}) {
                Pdfausgabe o;
                o.CompressStreamMethod = kpCompressFlate;
                TKPImages bilder(&o);
                ASSERT_EQ(bilder.RegisterBitmap(&bild, false, workers, threads, true), 1);
                const Bildstrom b = letztesBild(o);
                EXPECT_NE(b.dict.find("/BitsPerComponent " + std::to_string(f.bits == 24 ? 8 : f.bits)),
                          std::string::npos)
                    << b.dict;
                EXPECT_EQ(b.dict.find("/Indexed") != std::string::npos, f.bits != 24) << b.dict;
                EXPECT_TRUE(kv::testhilfe::bildpixel(b.dict, b.data, f.w, f.h) == soll) << "workers " << workers;
                if (workers == 0) ganz = b.data, ganzdict = b.dict;
                EXPECT_TRUE(b.data == ganz) << "workers " << workers;
                EXPECT_EQ(b.dict, ganzdict) << "workers " << workers;
            }
            // in bands
            for (const int32_t zeilen : f.baender) {
                Pdfausgabe o;
                o.CompressStreamMethod = kpCompressFlate;
                TKPImages bilder(&o);
                Image band(f.w, zeilen);
                int32_t naechste = 0;
                auto baender = [&](int32_t y) -> const Image* {
                    EXPECT_EQ(y, naechste);
                    if (y >= f.h) return nullptr;
                    naechste = std::min(y + zeilen, f.h);
                    for (int32_t r = 0; r < zeilen; ++r) {
                        if (y + r < f.h) std::memcpy(band.scanLine(r), bild.scanLine(y + r), size_t(f.w) * 3);
                        else
                            for (int32_t x = 0; x < f.w; ++x) band.setPixel(x, r, 0x5A3C1Eu);
                    }
                    return &band;
                };
                ASSERT_EQ(bilder.RegisterBands(f.w, f.h, baender, threads, true), 1);
                const Bildstrom b = letztesBild(o);
                EXPECT_TRUE(b.data == ganz) << "bands of " << zeilen;
                EXPECT_EQ(b.dict, ganzdict) << "bands of " << zeilen;
                EXPECT_TRUE(kv::testhilfe::bildpixel(b.dict, b.data, f.w, f.h) == soll) << "bands of " << zeilen;
            }
        }
    }
}

// In an encrypted document the colour table is a string of the image's
// object, encrypted with its key as the image's data is: decrypted, both
// give a reader the bitmap's pixels, made at once or in bands.
TEST(Bildobjekte, FarbtafelVerschluesseltWieDieDaten) {
    const int32_t w = 57, h = 31;
    const Image bild = bunt(w, h, 9);
    for (const bool inBaendern : {false, true}) {
        Pdfausgabe o;
        o.CompressStreamMethod = kpCompressFlate;
        o.FileKey = std::string("\x11\x22\x33\x44\x55", 5);
        TKPImages bilder(&o);
        if (inBaendern) {
            ASSERT_EQ(bilder.RegisterBands(w, h, [&bild, h](int32_t y) { return y < h ? &bild : nullptr; }, 1, true),
                      1);
        } else {
            ASSERT_EQ(bilder.RegisterBitmap(&bild, false, 0, 1, true), 1);
        }
        const Bildstrom b = letztesBild(o);
        const uint32_t nummer = uint32_t(bilder.Image(1)->FObjectNumber);
        auto entschluesselt = [&o, nummer](std::string s) {
            EncryptObjectBytes(reinterpret_cast<const uint8_t*>(o.FileKey.data()), o.FileKey.size(), nummer,
                               reinterpret_cast<uint8_t*>(s.data()), s.size());
            return s;
        };
        // the table's bytes from their hex digits, decrypted and written again
        const size_t auf = b.dict.find('<'), zu = b.dict.find('>');
        ASSERT_NE(zu, std::string::npos) << b.dict;
        std::string tafel;
        for (size_t i = auf + 1; i + 1 < zu; i += 2) tafel.push_back(char(std::stoi(b.dict.substr(i, 2), nullptr, 16)));
        std::string hex;
        for (const char c : entschluesselt(tafel)) {
            char zwei[3];
            std::snprintf(zwei, sizeof zwei, "%02X", unsigned(uint8_t(c)));
            hex += zwei;
        }
        EXPECT_NE(hex, b.dict.substr(auf + 1, zu - auf - 1));  // really encrypted
        const std::string dict = b.dict.substr(0, auf + 1) + hex + b.dict.substr(zu);
        EXPECT_TRUE(kv::testhilfe::bildpixel(dict, entschluesselt(b.data), w, h) == pixelvon(bild)) << inBaendern;
    }
}
