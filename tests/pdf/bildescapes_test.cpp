// Escapes of recorded pictures that reach beyond drawing: pictures given as
// file bytes or raw pixels (and damaged ones), named images, transparency,
// a colour override, saved drawing states, structure types and marked
// content, attachments with their description; checked in the written file
// with qpdf and in pdftoppm's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/jpeg.h"
#include "platform/png.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
namespace pt = kv::pdftest;

namespace {

struct Bildescapes : ::testing::Test {
    std::filesystem::path ordner;
    void SetUp() override { ordner = pt::tempOrdner("kvescape"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

// The writer's private comment: kind, identifier, rectangle (left, top,
// right, bottom), payload length, payload.
std::vector<uint8_t> escapeKommentar(int32_t art, const std::vector<uint8_t>& nutzlast, int32_t l, int32_t t,
                                     int32_t r, int32_t b) {
    std::vector<uint8_t> k;
    auto i32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i) k.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    i32(art), i32(art >= 3000 ? 120270 : 120269), i32(l), i32(t), i32(r), i32(b);
    i32(int32_t(nutzlast.size()));
    k.insert(k.end(), nutzlast.begin(), nutzlast.end());
    return k;
}

std::vector<uint8_t> textNutzlast(const std::string& s) {
    std::vector<uint8_t> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

void wort(std::vector<uint8_t>& v, int32_t w) {
    for (int i = 0; i < 4; ++i) v.push_back(uint8_t(uint32_t(w) >> (8 * i)));
}

kv::platform::Image flaeche(int w, int h, uint32_t farbe) {
    kv::platform::Image b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, farbe);
    return b;
}

std::vector<uint8_t> pngBytes(uint32_t farbe) { return kv::platform::pngEncode(flaeche(16, 12, farbe), 6); }

std::vector<uint8_t> jpegBytes(uint32_t farbe) {
    const std::string j = kv::platform::jpegEncode(flaeche(16, 12, farbe), 90);
    return std::vector<uint8_t>(j.begin(), j.end());
}

// The colour at a point of the page (points from the top left), rendered at 72 dpi.
uint32_t farbeBei(const kv::platform::Image& bild, int x, int y) { return bild.pixel(x, y); }

constexpr uint32_t kRot = 0x0000FF, kBlau = 0xFF0000, kGruen = 0x00C000, kWeiss = 0xFFFFFF;

}  // namespace

TEST_F(Bildescapes, PicturesFromTheirBytesArePlacedAndDamagedOnesLeaveNoTrace) {
    const std::vector<uint8_t> png = pngBytes(kRot), jpeg = jpegBytes(kBlau);
    std::vector<uint8_t> kaputtesPng(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> luegenderJpeg = jpeg;
    luegenderJpeg.resize(30);  // the frame header is cut off
    std::vector<uint8_t> nummer = {}, roh;
    wort(nummer, 77);
    nummer.insert(nummer.end(), png.begin(), png.end());
    // raw rows: 4 by 2 green pixels, 24 bits, 12 bytes a row
    wort(roh, 4), wort(roh, 2), wort(roh, 24), wort(roh, 12), wort(roh, 0);
    for (int i = 0; i < 8; ++i) roh.push_back(0), roh.push_back(0xC0), roh.push_back(0);
    std::vector<uint8_t> rohZuKurz(roh.begin(), roh.end() - 3);
    std::vector<uint8_t> riesig;
    wort(riesig, 200000), wort(riesig, 200000), wort(riesig, 24), wort(riesig, 600000), wort(riesig, 0);
    // the extended device's encoded picture: selector 0 (JPEG in RGB), width, height, length, data
    std::vector<uint8_t> kodiert;
    wort(kodiert, 0), wort(kodiert, 999), wort(kodiert, 999), wort(kodiert, int32_t(jpeg.size()));
    kodiert.insert(kodiert.end(), jpeg.begin(), jpeg.end());
    std::vector<uint8_t> kodiertLuege = kodiert;
    kodiertLuege.resize(kodiert.size() - 10);  // the length says more than the record holds
    std::vector<uint8_t> keinJpeg;
    wort(keinJpeg, 0), wort(keinJpeg, 4), wort(keinJpeg, 4), wort(keinJpeg, int32_t(png.size()));
    keinJpeg.insert(keinJpeg.end(), png.begin(), png.end());

    struct Fall {
        const char* name;
        int32_t art;
        const std::vector<uint8_t>* daten;
        uint32_t farbe;  // in the rectangle afterwards
    } faelle[] = {
        {"PNG-Daten", 3021, &png, kRot},
        {"JPEG-Daten", 3022, &jpeg, kBlau},
        {"Bild mit Nummer", 3001, &nummer, kRot},
        {"dasselbe Bild noch einmal", 3001, &nummer, kRot},
        {"Rohpixel", 3020, &roh, kGruen},
        {"kodiertes JPEG", 3005, &kodiert, kBlau},
        {"halbes PNG", 3021, &kaputtesPng, kWeiss},
        {"abgeschnittener JPEG-Kopf", 3022, &luegenderJpeg, kWeiss},
        {"Rohpixel zu kurz", 3020, &rohZuKurz, kWeiss},
        {"Rohpixel riesig", 3020, &riesig, kWeiss},
        {"Länge lügt", 3005, &kodiertLuege, kWeiss},
        {"PNG statt JPEG", 3005, &keinJpeg, kWeiss},
    };
    const std::string pfad = (ordner / "bilder.pdf").string();
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        int32_t y = 20;
        for (const Fall& f : faelle) {
            const auto k = escapeKommentar(f.art, *f.daten, 100, y, 200, y + 40);
            d.Comment(uint32_t(k.size()), k.data());
            y += 60;
        }
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    // the picture named by its number is embedded once
    const std::string roh2 = pt::dateiLesen(pfad);
    size_t bilder = 0;
    for (size_t p = roh2.find("/Subtype/Image"); p != std::string::npos; p = roh2.find("/Subtype/Image", p + 1)) ++bilder;
    EXPECT_EQ(bilder, 4u) << "PNG, JPEG, raw pixels and the encoded JPEG; the numbered picture reuses the PNG";
    const kv::platform::Image bild = pt::seiterendern(pfad, 1, 72);
    ASSERT_FALSE(bild.empty());
    int32_t y = 20;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(pt::farbeNahe(farbeBei(bild, 150, y + 20), f.farbe, 40)) << std::hex << farbeBei(bild, 150, y + 20);
        // nothing outside the rectangle
        EXPECT_TRUE(pt::farbeNahe(farbeBei(bild, 220, y + 20), kWeiss, 8));
        y += 60;
    }
}

TEST_F(Bildescapes, NamedImagesTransparencyColourOverrideAndSavedStates) {
    const std::string pfad = (ordner / "zustand.pdf").string();
    std::vector<std::string> meldungen;
    {
        TKPPDFDeviceEX d;
        d.FileName = pfad;
        d.OnError = [&](TKPPDFOutput*, int, const std::string& m, int) { meldungen.push_back(m); };
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        auto senden = [&](int32_t art, const std::vector<uint8_t>& n, int32_t y) {
            const auto k = escapeKommentar(art, n, 100, y, 200, y + 40);
            d.Comment(uint32_t(k.size()), k.data());
        };
        // a picture under the name "Logo", drawn again by its name
        senden(512, textNutzlast("Logo"), 0);
        senden(3021, pngBytes(kRot), 20);
        senden(2001, textNutzlast("logo"), 80);
        senden(2001, textNutzlast("Unbekannt"), 140);  // no such image: nothing
        // half transparent (an empty text means 128), then opaque again
        senden(2004, textNutzlast(""), 0);
        senden(3021, pngBytes(kBlau), 200);
        senden(2005, {}, 0);
        senden(3021, pngBytes(0x00FFFF), 260);
        // a blend with a constant alpha of 128 in its third byte
        const uint8_t info[44] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24};
        const uint8_t gruen[4] = {0, 0xC0, 0, 0};
        d.StretchDIBits(100, 320, 100, 40, 0, 0, 1, 1, gruen, info, 0, 0x00800000, true);
        d.ModesEx |= modeBitEx(kpProhibitStretchDIBitsWithMask);
        d.StretchDIBits(100, 380, 100, 40, 0, 0, 1, 1, gruen, info, 0, 0x00800000, true);
        // every colour becomes blue while the override lasts
        d.SelectObject(d.CreateBrush(0, kRot, 0));
        senden(2003, textNutzlast(std::to_string(kBlau)), 0);
        d.FillRectColor(100, 440, 100, 40, kRot);
        senden(2003, {}, 0);
        d.FillRectColor(100, 500, 100, 40, kRot);
        // a saved state comes back: the pen drawn after the restore is the one before the save
        d.SelectObject(d.CreatePen(0, 6, kGruen));
        senden(520, {}, 0);
        d.SelectObject(d.CreatePen(0, 6, kRot));
        senden(521, {}, 0);
        senden(521, {}, 0);  // a restore without its save changes nothing
        d.MoveTo(100, 580, nullptr);
        d.LineTo(200, 580);
        // a picture may not make the writer read a file
        senden(2006, textNutzlast("/etc/passwd"), 620);
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    EXPECT_EQ(meldungen.size(), 1u);
    const kv::platform::Image bild = pt::seiterendern(pfad, 1, 72);
    ASSERT_FALSE(bild.empty());
    struct Stelle {
        const char* name;
        int y;
        uint32_t farbe;
    } stellen[] = {
        {"Bild", 40, kRot},
        {"Bild über seinen Namen", 100, kRot},
        {"unbekannter Name", 160, kWeiss},
        {"halb durchsichtig", 220, 0xFF7F7F},
        {"wieder deckend", 280, 0x00FFFF},
        {"Überblendung mit Alpha 128", 340, 0x7FDF7F},
        {"Überblendung ohne Maske", 400, kGruen},
        {"Farbe ersetzt", 460, kBlau},
        {"Ersetzung aufgehoben", 520, kRot},
        {"keine Datei gelesen", 640, kWeiss},
    };
    for (const Stelle& s : stellen) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(pt::farbeNahe(farbeBei(bild, 150, s.y), s.farbe, 40)) << std::hex << farbeBei(bild, 150, s.y);
    }
    // the line after the restore is stroked with the pen of before the save; the pen
    // selected inside the saved state never draws
    const std::string qdf = (ordner / "qdf.pdf").string();
    ASSERT_TRUE(pt::befehl("qpdf --qdf --object-streams=disable " + pt::shellQuote(pfad) + " " + pt::shellQuote(qdf)).ok);
    const std::string inhalt = pt::dateiLesen(qdf);
    const size_t linie = inhalt.find(" l S");
    ASSERT_NE(linie, std::string::npos);
    const size_t stift = inhalt.rfind(" RG", linie);
    ASSERT_NE(stift, std::string::npos);
    EXPECT_NE(inhalt.substr(stift - 10, 13).find("0 0.753 0 RG"), std::string::npos) << inhalt.substr(stift - 40, 60);
    EXPECT_EQ(inhalt.find("1 0 0 RG"), std::string::npos);
}

TEST_F(Bildescapes, StructureTypesMarkedContentAndAttachmentsOfAPicture) {
    // an attachment record with one plain file
    std::vector<uint8_t> satz(116, 0);
    std::memcpy(satz.data(), "Notiz.txt", 9);
    satz[108] = 1;
    const std::string inhalt = "Lastannahmen\n";
    std::vector<uint8_t> eintrag(78, 0);
    eintrag[0] = uint8_t(78 + inhalt.size());
    std::memcpy(eintrag.data() + 12, "text/plain", 10);
    eintrag.insert(eintrag.end(), inhalt.begin(), inhalt.end());
    satz.insert(satz.end(), eintrag.begin(), eintrag.end());
    std::vector<uint8_t> beschreibung;
    for (char16_t c : std::u16string(u"Lasten für die Statik ∑")) beschreibung.push_back(uint8_t(c)), beschreibung.push_back(uint8_t(c >> 8));

    const std::string pfad = (ordner / "struktur.pdf").string();
    {
        TKPPDFDevice d;
        d.FileName = pfad;
        ASSERT_TRUE(d.BeginDocument(595, 842, 0, 72));
        d.OpenPage(595, 842, 72, 72, 0);
        auto senden = [&](int32_t art, const std::vector<uint8_t>& n) {
            const auto k = escapeKommentar(art, n, 100, 100, 200, 140);
            d.Comment(uint32_t(k.size()), k.data());
        };
        senden(2002, textNutzlast("Überschrift=Titel#H1"));
        senden(2002, textNutzlast("Zweite=Mein Typ#H2"));
        senden(2002, textNutzlast("Dritte=Unsinn#Keine Norm"));  // no standard type: it stands for P
        senden(3013, textNutzlast("T=Abschnitt 1;Alt=Plan\\;Schnitt;Lang=de;/StyNo 2"));
        senden(3014, textNutzlast("P"));
        d.FillRectColor(100, 100, 50, 20, kRot);
        senden(3015, {});
        senden(3015, {});  // nothing open any more
        senden(3012, {});
        senden(3012, {});  // nothing to close
        senden(3013, textNutzlast("T=Zweiter;/StyNo 3"));
        senden(3014, textNutzlast("Figure"));  // left open: it ends with the page
        d.FillRectColor(100, 200, 50, 20, kBlau);
        senden(3009, beschreibung);
        senden(3010, satz);
        std::vector<uint8_t> kurz(satz.begin(), satz.begin() + 120);
        senden(3010, kurz);  // a cut record adds nothing
        d.ClosePage();
        ASSERT_TRUE(d.EndDocument());
    }
    const auto check = pt::qpdfpruefen(pfad);
    EXPECT_TRUE(check.ok) << check.ausgabe;
    const std::string json = pt::befehl("qpdf --json " + pt::shellQuote(pfad)).ausgabe;
    for (const char* erwartet : {"\"/Titel\": \"/H1\"", "\"/Mein Typ\": \"/H2\"", "\"/Unsinn\": \"/P\"",
                                 "\"/S\": \"/Mein Typ\"", "\"/Alt\": \"u:Plan;Schnitt\"", "\"/Lang\": \"u:de\"",
                                 "\"/T\": \"u:Abschnitt 1\"", "\"/Desc\": \"u:Lasten für die Statik ∑\""})
        EXPECT_NE(json.find(erwartet), std::string::npos) << erwartet;
    // every marked content is closed within its page
    const std::string qdf = (ordner / "qdf.pdf").string();
    ASSERT_TRUE(pt::befehl("qpdf --qdf --object-streams=disable " + pt::shellQuote(pfad) + " " + pt::shellQuote(qdf)).ok);
    const std::string text = pt::dateiLesen(qdf);
    auto zaehlen = [&](const std::string& w) {
        size_t n = 0;
        for (size_t p = text.find(w); p != std::string::npos; p = text.find(w, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(zaehlen("BDC"), 2u);
    EXPECT_EQ(zaehlen("EMC"), 2u);
    const auto liste = pt::befehl("pdfdetach -list " + pt::shellQuote(pfad));
    EXPECT_NE(liste.ausgabe.find("1 embedded files"), std::string::npos) << liste.ausgabe;
    EXPECT_NE(liste.ausgabe.find("Notiz.txt"), std::string::npos) << liste.ausgabe;
    // the reader follows the role map to the standard types
    const auto baum = pt::befehl("pdfinfo -struct " + pt::shellQuote(pfad));
    EXPECT_TRUE(baum.ok) << baum.ausgabe;
    EXPECT_NE(baum.ausgabe.find("H2 \"Abschnitt 1\""), std::string::npos) << baum.ausgabe;
    EXPECT_NE(baum.ausgabe.find("P \"Zweiter\""), std::string::npos) << baum.ausgabe;
}
