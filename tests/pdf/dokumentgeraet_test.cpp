#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "pdf/device/dokumentgeraet.h"
#include "platform/image.h"
#include "tests/pdf/pdfpruefung.h"

using namespace kv::pdf;
using kv::pdftest::farbeNahe;

namespace {

struct Geraet : TKPPDFDeviceEX {
    std::vector<std::pair<int, std::string>> meldungen;  // code, text
    Geraet() {
        OnError = [this](TKPPDFOutput*, int, const std::string& m, int code) { meldungen.emplace_back(code, m); };
    }
    bool gemeldet(int code) const {
        for (auto& m : meldungen)
            if (m.first == code) return true;
        return false;
    }
    std::string speicher() {
        std::string s(size_t(CopyOutput(nullptr, 0)), '\0');
        CopyOutput(s.data(), int64_t(s.size()));
        return s;
    }
};

kv::platform::Image einfarbig(int w, int h, uint32_t farbe) {
    kv::platform::Image b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.setPixel(x, y, farbe);
    return b;
}

struct TempDatei {
    std::filesystem::path dir = kv::pdftest::tempOrdner();
    std::string pfad(const std::string& name) const { return (dir / name).string(); }
    ~TempDatei() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// one 600 x 400 page at 72 dpi with a red image at (100, 50) of 200 x 100 pixels
void bildseite(Geraet& g) {
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
    g.OpenPage(600, 400, 72, 72, 0);
    kv::platform::Image rot = einfarbig(20, 10, 0x0000FF);
    int32_t n = g.Images.RegisterBitmap(&rot, true);
    ASSERT_EQ(n, 1);
    ASSERT_TRUE(g.PlaceImage(n, 100, 50, 200, 100));
    g.ClosePage();
    g.EndDocument();
}

void bildPruefen(const kv::platform::Image& bild) {
    ASSERT_EQ(bild.width(), 600);
    ASSERT_EQ(bild.height(), 400);
    const uint32_t rot = 0x0000FF, weiss = 0xFFFFFF;
    struct {
        int x, y;
        uint32_t farbe;
    } punkte[] = {{105, 55, rot}, {295, 145, rot}, {200, 100, rot}, {95, 55, weiss},
                  {305, 145, weiss}, {200, 45, weiss}, {200, 155, weiss}, {10, 390, weiss}};
    for (auto& p : punkte)
        EXPECT_TRUE(farbeNahe(bild.pixel(p.x, p.y), p.farbe)) << p.x << "," << p.y << " " << std::hex << bild.pixel(p.x, p.y);
}

}  // namespace

TEST(Dokumentgeraet, DokumentMitBildIstGueltigUndZeigtDasBild) {
    TempDatei t;
    Geraet g;
    g.FileName = t.pfad("bild.pdf");
    g.CompressStreamMethod = kpCompressFlate;
    g.Info.Title = "Grundriss";
    bildseite(g);
    ASSERT_EQ(g.FileStream(), nullptr);  // the file is complete and closed
    auto q = kv::pdftest::qpdfpruefen(g.FileName);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    std::string fehler;
    bildPruefen(kv::pdftest::seiterendern(g.FileName, 1, 72, &fehler));
    EXPECT_TRUE(g.meldungen.empty());
    auto info = kv::pdftest::pdfinfo(g.FileName);
    EXPECT_NE(info.ausgabe.find("Grundriss"), std::string::npos) << info.ausgabe;
}

TEST(Dokumentgeraet, VerschluesseltNurMitBenutzerpasswortLesbar) {
    TempDatei t;
    struct Fall {
        TKPDFSecurity stufe;
    } faelle[] = {{kpp40bit}, {kpp128bit}};
    for (auto& f : faelle) {
        Geraet g;
        g.FileName = t.pfad("geheim" + std::to_string(int(f.stufe)) + ".pdf");
        g.CompressStreamMethod = kpCompressFlate;
        g.Encryption = TKPDFEncryption{kpEncryptFile, kpEnablePrinting}.bits();
        g.Security = f.stufe;
        g.UserPassword = "geheim";
        g.OwnerPassword = "besitzer";
        g.Info.Title = "Vertraulich";
        bildseite(g);
        EXPECT_FALSE(kv::pdftest::pdfinfo(g.FileName).ok);
        EXPECT_FALSE(kv::pdftest::pdfinfo(g.FileName, "falsch").ok);
        auto mit = kv::pdftest::pdfinfo(g.FileName, "geheim");
        EXPECT_TRUE(mit.ok) << mit.ausgabe;
        EXPECT_NE(mit.ausgabe.find("Vertraulich"), std::string::npos) << mit.ausgabe;
        auto q = kv::pdftest::befehl("qpdf --password=geheim --check " + kv::pdftest::shellQuote(g.FileName));
        EXPECT_TRUE(q.ok) << q.ausgabe;
        bildPruefen(kv::pdftest::seiterendern(g.FileName, 1, 72, nullptr, "geheim"));
    }
}

TEST(Dokumentgeraet, SeitengroesseAusPixelnUndAufloesung) {
    struct Fall {
        int32_t w, h, dpi;
        float breite, hoehe;
        const char* mediabox;
    } faelle[] = {
        {2480, 3508, 300, 595.2f, 841.92f, "/MediaBox [0 0 595.200 841.920]"},
        {827, 1169, 100, 595.44f, 841.68f, "/MediaBox [0 0 595.440 841.680]"},
        {600, 400, 0, 600.0f, 400.0f, "/MediaBox [0 0 600.000 400.000]"},  // 0: the document's 72 dpi
    };
    for (auto& f : faelle) {
        Geraet g;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        EXPECT_FLOAT_EQ(g.PageWidth, 576.0f);
        g.OpenPage(f.w, f.h, f.dpi, f.dpi, 0);
        EXPECT_FLOAT_EQ(g.PageWidth, f.breite);
        EXPECT_FLOAT_EQ(g.PageHeight, f.hoehe);
        EXPECT_EQ(g.VerticalOrigin, int32_t(std::lround(f.hoehe)));
        g.ClosePage();
        g.EndDocument();
        EXPECT_NE(g.speicher().find(f.mediabox), std::string::npos) << f.mediabox;
    }
    // a page of size 0 keeps the previous size; the default size follows the resolution
    Geraet g;
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 144));
    EXPECT_FLOAT_EQ(g.PageWidth, 288.0f);
    EXPECT_FLOAT_EQ(g.PageHeight, 400.0f);
    g.OpenPage(0, 0, 0, 0, 90);
    EXPECT_FLOAT_EQ(g.PageWidth, 288.0f);
    g.EndDocument();
    std::string s = g.speicher();
    EXPECT_NE(s.find("/Rotate 90"), std::string::npos);
    EXPECT_NE(s.find("/MediaBox [0 0 288.000 400.000]"), std::string::npos);
}

TEST(Dokumentgeraet, Seitenlebenslauf) {
    TempDatei t;
    Geraet g;
    EXPECT_THROW(
        try { g.CheckPageStarted(); } catch (const EKPPDFError& e) {
            EXPECT_STREQ(e.what(), "Device is not open!");
            throw;
        },
        EKPPDFError);
    g.FileName = t.pfad("seiten.pdf");
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
    EXPECT_THROW(
        try { g.CheckPageStarted(); } catch (const EKPPDFError& e) {
            EXPECT_STREQ(e.what(), "Page has not been started!");
            throw;
        },
        EKPPDFError);
    g.ClosePage();  // no page open
    EXPECT_TRUE(g.gemeldet(7));
    EXPECT_FALSE(g.PageOpen);
    g.meldungen.clear();

    g.OpenPage(300, 300, 72, 72, 0);
    g.OpenPage(200, 100, 72, 72, 0);  // over an open page: message 8, the first page is closed
    EXPECT_TRUE(g.gemeldet(8));
    EXPECT_EQ(g.PageCounter, 2);
    EXPECT_EQ(g.Catalog->Root->Pages.size(), 1u);
    EXPECT_NO_THROW(g.CheckPageStarted());
    g.ClosePage();

    // a metafile opens a page of width + 1 only when none is open
    EXPECT_TRUE(g.BeginMetafile(99, 50, 72, 72));
    EXPECT_FLOAT_EQ(g.PageWidth, 100.0f);
    EXPECT_FALSE(g.BeginMetafile(10, 10, 72, 72));
    g.EndMetafile(true);
    EXPECT_FALSE(g.PageOpen);

    g.OpenPage(400, 400, 72, 72, 0);  // left open: EndDocument closes it
    g.EndDocument();
    EXPECT_FALSE(g.DocumentOpen);
    auto q = kv::pdftest::qpdfpruefen(g.FileName);
    EXPECT_TRUE(q.ok) << q.ausgabe;
    auto info = kv::pdftest::pdfinfo(g.FileName);
    EXPECT_TRUE(std::regex_search(info.ausgabe, std::regex("Pages: +4\n"))) << info.ausgabe;
}

TEST(Dokumentgeraet, DateiNichtAnlegbar) {
    const std::string name = "/nonexistent-kartevo-dir/x.pdf";
    {
        Geraet g;
        g.FileName = name;
        try {
            g.BeginDocument(576, 800, 0, 72);
            ADD_FAILURE() << "no exception";
        } catch (const EKPPDFError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + name);
        }
        EXPECT_TRUE(g.gemeldet(3));
        EXPECT_FALSE(g.DocumentOpen);
    }
    {
        Geraet g;
        g.FileName = name;
        g.QuietCreate = true;
        EXPECT_FALSE(g.BeginDocument(576, 800, 0, 72));
        EXPECT_TRUE(g.gemeldet(3));
        EXPECT_FALSE(g.DocumentOpen);
        EXPECT_THROW(g.OpenPage(100, 100, 72, 72, 0), EKPPDFError);
    }
}

TEST(Dokumentgeraet, Vorschaubild) {
    Geraet g;
    g.Thumbnails = true;
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
    g.OpenPage(2480, 3508, 300, 300, 0);
    ASSERT_TRUE(g.ThumbnailBitmap);
    EXPECT_EQ(g.ThumbnailBitmap->width(), 66);
    EXPECT_EQ(g.ThumbnailBitmap->height(), 93);
    g.OpenPage(3508, 2480, 300, 300, 90);  // landscape: height 66
    EXPECT_EQ(g.ThumbnailBitmap->height(), 66);
    EXPECT_EQ(g.ThumbnailBitmap->width(), 47);
    g.EndDocument();
    std::string s = g.speicher();
    size_t anzahl = 0;
    for (size_t p = s.find("/Thumb "); p != std::string::npos; p = s.find("/Thumb ", p + 1)) ++anzahl;
    EXPECT_EQ(anzahl, 2u);
}

TEST(Dokumentgeraet, FilterUndModiErgebenGueltigeDateien) {
    TempDatei t;
    struct Fall {
        uint8_t kompression, kodierung, pdfa;
        bool verschluesselt;
    } faelle[] = {
        {kpCompressNone, kpEncodeNone, kpdfaNone, false},
        {kpCompressRunlength, kpASCII85Encode, kpdfaNone, false},
        {kpCompressFastFlate, kpASCIIHexEncode, kpdfaLevelB, false},
        {kpCompressFlate, kpASCII85Encode, kpdfaLevelA, true},  // PDF/A: no encryption
        {kpCompressFlate, kpASCIIHexEncode, kpdfaNone, true},
    };
    int i = 0;
    for (auto& f : faelle) {
        Geraet g;
        g.FileName = t.pfad("fall" + std::to_string(i++) + ".pdf");
        g.CompressStreamMethod = f.kompression;
        g.EncodeStreamMethod = f.kodierung;
        g.PDFAMode = f.pdfa;
        if (f.verschluesselt) g.Encryption = TKPDFEncryption{kpEncryptFile}.bits();
        bildseite(g);
        SCOPED_TRACE(g.FileName);
        auto q = kv::pdftest::qpdfpruefen(g.FileName);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        EXPECT_EQ(kv::pdftest::dateiLesen(g.FileName).find("/Encrypt ") != std::string::npos,
                  f.verschluesselt && f.pdfa == kpdfaNone);
        bildPruefen(kv::pdftest::seiterendern(g.FileName, 1, 72));
    }
}

// A form left open at a page start or at the end of the document is finished
// and written, so the resources never point at a missing object and the
// page's content does not end up inside the form.
TEST(Dokumentgeraet, OffeneFormWirdBeendet) {
    TempDatei t;
    for (bool mitSeite : {true, false}) {
        Geraet g;
        const std::string pfad = t.pfad(mitSeite ? "form_seite.pdf" : "form_ende.pdf");
        g.FileName = pfad;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        if (!mitSeite) {  // a page first: the form stays open up to the end
            g.OpenPage(200, 200, 72, 72, 0);
            g.ClosePage();
        }
        g.BeginForm("Rahmen", 100, 100, 0, 72, 72);
        if (mitSeite) {
            g.OpenPage(200, 200, 72, 72, 0);
            EXPECT_EQ(g.OpenForm, nullptr);
            kv::platform::Image rot = einfarbig(4, 4, 0x0000FF);
            const int32_t n = g.Images.RegisterBitmap(&rot, true);
            ASSERT_TRUE(g.PlaceImage(n, 0, 0, 200, 200));
            g.ClosePage();
        }
        g.EndDocument();
        const auto pruefung = kv::pdftest::qpdfpruefen(pfad);
        EXPECT_TRUE(pruefung.ok) << pruefung.ausgabe;
        if (mitSeite) {
            const kv::platform::Image bild = kv::pdftest::seiterendern(pfad, 1, 72);
            ASSERT_EQ(bild.width(), 200);
            EXPECT_TRUE(farbeNahe(bild.pixel(100, 100), 0x0000FF));
        }
    }
}

// A document written to a file replaces an older file only once it is
// complete; one given up leaves the older file and no temporary file behind.
TEST(Dokumentgeraet, DateiWirdErstAmEndeErsetzt) {
    TempDatei t;
    const std::string pfad = t.pfad("alt.pdf");
    auto schreiben = [&](const std::string& text) {
        std::ofstream(pfad, std::ios::binary) << text;
    };
    auto dateienImOrdner = [&] {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(t.dir)) n += e.is_regular_file();
        return n;
    };
    schreiben("alter Inhalt");
    {
        Geraet g;
        g.FileName = pfad;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        g.OpenPage(200, 200, 72, 72, 0);
        EXPECT_EQ(kv::pdftest::dateiLesen(pfad), "alter Inhalt");
    }  // given up: never ended
    EXPECT_EQ(kv::pdftest::dateiLesen(pfad), "alter Inhalt");
    EXPECT_EQ(dateienImOrdner(), 1u);

    Geraet g;
    g.FileName = pfad;
    ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
    g.OpenPage(200, 200, 72, 72, 0);
    g.ClosePage();
    g.EndDocument();
    EXPECT_EQ(kv::pdftest::dateiLesen(pfad).rfind("%PDF-", 0), 0u);
    EXPECT_TRUE(kv::pdftest::qpdfpruefen(pfad).ok);
    EXPECT_EQ(dateienImOrdner(), 1u);
}

// A document ended without a single page would be no valid PDF file (a page
// tree with no page). Nothing is written then: an older file of the target's
// name stays as it was, no temporary file is left, a memory output is
// dropped, and the caller learns it from the result and a message. The
// device is ready for the next document.
TEST(Dokumentgeraet, DokumentOhneSeiteWirdNichtGeschrieben) {
    TempDatei t;
    struct Fall {
        const char* name;
        const char* alterInhalt;  // nullptr: no older file; "": in memory
        bool form;                // a form left open, but no page
    } faelle[] = {
        {"neu.pdf", nullptr, false},
        {"alt.pdf", "alter Inhalt", false},
        {"form.pdf", nullptr, true},
        {"", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool speicher = f.alterInhalt && !*f.alterInhalt;
        const std::string pfad = speicher ? std::string() : t.pfad(f.name);
        if (f.alterInhalt && *f.alterInhalt) std::ofstream(pfad, std::ios::binary) << f.alterInhalt;
        Geraet g;
        g.FileName = pfad;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        if (f.form) g.BeginForm("Rahmen", 100, 100, 0, 72, 72);
        EXPECT_FALSE(g.EndDocument());
        EXPECT_TRUE(g.gemeldet(5));
        EXPECT_FALSE(g.DocumentOpen);
        EXPECT_FALSE(g.PageOpen);
        if (speicher) {
            EXPECT_EQ(g.CopyOutput(nullptr, 0), 0);
        } else if (f.alterInhalt) {
            EXPECT_EQ(kv::pdftest::dateiLesen(pfad), f.alterInhalt);
        } else {
            EXPECT_FALSE(std::filesystem::exists(pfad));
        }
        size_t andere = 0;  // temporary files left behind
        for (auto& e : std::filesystem::directory_iterator(t.dir))
            andere += e.path().filename() != "alt.pdf";
        EXPECT_EQ(andere, 0u);

        // the next document with a page is written as usual
        const std::string naechste = t.pfad("danach.pdf");
        g.FileName = naechste;
        ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
        g.OpenPage(200, 200, 72, 72, 0);
        EXPECT_TRUE(g.EndDocument());
        const auto q = kv::pdftest::qpdfpruefen(naechste);
        EXPECT_TRUE(q.ok) << q.ausgabe;
        EXPECT_TRUE(std::regex_search(kv::pdftest::pdfinfo(naechste).ausgabe, std::regex("Pages: +1\n")));
        std::filesystem::remove(naechste);
    }
}

// A document written straight to its file on a full disk: whichever write
// meets the full disk first (the header, a page's image, the objects at the
// end, the last bytes in the buffer), the caller hears the German reason once
// through the error callback, no file is left, and the next document is
// written as usual. A caller that goes on after a failed page end (as the
// engine does, command by command) finds the page ended: the next page start
// says nothing more. The full disk is /dev/full behind the name of the file
// the device writes before it renames it.
TEST(Dokumentgeraet, AFullDiskIsReportedOnceWhereverTheWriteFails) {
    TempDatei t;
    std::vector<uint8_t> rauschen(60000);
    uint32_t z = 0x9E3779B9u;
    for (uint8_t& b : rauschen) {
        z ^= z << 13, z ^= z >> 17, z ^= z << 5;
        b = uint8_t(z);
    }
    const kv::platform::Image bild = einfarbig(200, 100, 0x00FF00);
    struct Fall {
        const char* name;
        bool beschreibung, bildseite, anhang, weiter;
    } faelle[] = {
        {"the last bytes at the end", false, false, false, false},
        {"the header's information", true, false, false, false},
        {"a page's image", false, true, false, false},
        {"an attachment written with the catalogue", false, false, true, false},
        {"a page's end, the caller going on with pages and the end", false, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string pfad = t.pfad("voll.pdf");
        const std::filesystem::path zwischen = pfad + ".tmp" + std::to_string(::getpid());
        std::filesystem::create_symlink("/dev/full", zwischen);
        {
            Geraet g;
            g.FileName = pfad;
            g.CompressStreamMethod = kpCompressNone;
            if (f.beschreibung) g.Info.Subject = std::string(40000, 'x');
            // a small document stays in the stream's buffer up to the end
            g.Info.NoInfo = !f.beschreibung && !f.bildseite && !f.anhang;
            try {
                ASSERT_TRUE(g.BeginDocument(576, 800, 0, 72));
                g.OpenPage(600, 400, 72, 72, 0);
                if (f.bildseite) ASSERT_TRUE(g.PlaceImage(g.Images.RegisterBitmap(&bild, true), 0, 0, 600, 400));
                if (f.anhang) g.AddAssociatedFileData("Messwerte.bin", "", "", rauschen.data(), rauschen.size());
                if (f.weiter) {
                    // lines strewn about, written when the page ends
                    uint32_t zz = 0x2545F491u;
                    auto linien = [&] {
                        for (int i = 0; i < 4000; ++i) {
                            zz ^= zz << 13, zz ^= zz >> 17, zz ^= zz << 5;
                            g.MoveTo(int32_t(zz % 600), int32_t((zz >> 10) % 400), nullptr);
                            g.LineTo(int32_t((zz >> 3) % 600), int32_t((zz >> 13) % 400));
                        }
                    };
                    // each step on its own, its failure caught, as the engine's commands are
                    auto schritt = [](const std::function<void()>& s) {
                        try {
                            s();
                        } catch (const std::exception&) {
                        }
                    };
                    linien();
                    EXPECT_THROW(g.ClosePage(), std::exception);
                    EXPECT_FALSE(g.PageOpen);
                    for (int seite = 0; seite < 2; ++seite) {
                        schritt([&] { g.OpenPage(600, 400, 72, 72, 0); });
                        schritt(linien);
                        schritt([&] { g.ClosePage(); });
                    }
                } else {
                    g.ClosePage();
                }
                EXPECT_FALSE(g.EndDocument()) << "ended without an exception";
            } catch (const std::exception&) {
                // the stream's exception or the device's own: the caller stops here
            }
            const std::vector<std::pair<int, std::string>> erwartet{
                {3, "Der Datenträger ist voll: Die Datei \"" + pfad + "\" konnte nicht gespeichert werden."}};
            EXPECT_EQ(g.meldungen, erwartet);
        }
        EXPECT_FALSE(std::filesystem::exists(pfad));
        EXPECT_FALSE(std::filesystem::is_symlink(zwischen));
        std::error_code ec;
        std::filesystem::remove(zwischen, ec);
        EXPECT_TRUE(std::filesystem::is_empty(t.dir));
    }
    // a disk with room again: the next document is complete
    Geraet g;
    g.FileName = t.pfad("danach.pdf");
    bildseite(g);
    EXPECT_TRUE(g.meldungen.empty());
    const auto q = kv::pdftest::qpdfpruefen(g.FileName);
    EXPECT_TRUE(q.ok) << q.ausgabe;
}
