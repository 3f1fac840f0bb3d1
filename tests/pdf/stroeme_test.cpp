#include "pdf/objects/stroeme.h"
#include "pdf/objects/sicherheit.h"
#include "pdf/objects/zstrom.h"

#include <gtest/gtest.h>

#include "tests/pdf/pdfausgabe.h"
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <vector>

using namespace kv::pdf;

namespace {

using Ausgabe = kv::testhilfe::Pdfausgabe;

// text-like data that deflates differently at level 6 and level 9
std::string textdaten(size_t n, unsigned seed = 7) {
    std::mt19937 rng(seed);
    static const char* woerter[] = {"0 0 m ", "12.5 841 l ", "S\r\n", "q ", "Q ", "1 0 0 1 ", "re f ", "cm "};
    std::string s;
    while (s.size() < n) {
        s += woerter[rng() % 8];
        s += std::to_string(rng() % 1000);
        s += ' ';
    }
    s.resize(n);
    return s;
}

// the rows of a white page with short runs in a few colours drawn on it,
// one run per `abstand` bytes
std::string zeilendaten(size_t n, unsigned seed, size_t abstand) {
    std::mt19937 rng(seed);
    std::string zeilen(n, '\xFF');
    for (size_t k = 0; k < n / abstand; ++k) {
        const size_t at = rng() % (n - 40) / 3 * 3;
        const char farbe[3] = {char(rng() % 4 * 64), char(rng() % 2 * 160), char(rng() % 3 * 100)};
        for (size_t i = 0; i < 3 * (1 + rng() % 12); ++i) zeilen[at + i] = farbe[i % 3];
    }
    return zeilen;
}

// zlib's own inflate, independent of the binding
std::string inflateZlib(const std::string& z, size_t size) {
    std::string out(size, '\0');
    uLongf len = static_cast<uLongf>(size);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.data()),
                         static_cast<uLong>(z.size())),
              Z_OK);
    out.resize(len);
    return out;
}

// the stream data between "stream\r\n" and "\r\nendstream"
std::string datenteil(const std::string& obj) {
    size_t a = obj.find("stream\r\n") + 8;
    size_t b = obj.rfind("\r\nendstream");
    return obj.substr(a, b - a);
}

}  // namespace

TEST(PdfStroeme, LeererUndKomprimierterStrom) {
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressFlate;
    TKPPDFStream leer(&dev);
    leer.WriteStream();
    EXPECT_EQ(dev.text(), "1 0 obj\r\n<</Length 0 >>\r\nstream\r\n\r\nendstream\r\nendobj\r\n");

    dev.mem.str("");
    TKPPDFStream inhalt(&dev, kpStreamContent);
    inhalt.ClearData();
    EXPECT_EQ(dev.invalidiert, 1);
    std::string daten = textdaten(3000);
    inhalt.AddContent(daten);
    inhalt.ExtraKeys = "/Type /XObject";
    inhalt.FontLength = 77;
    inhalt.WriteStream();
    std::string z = ZCompress(daten, 3);
    EXPECT_EQ(dev.text(), "2 0 obj\r\n<</Type /XObject/Length " + std::to_string(z.size()) +
                              "\n/Filter [/FlateDecode] /Length1 77 >>\r\nstream\r\n" + z +
                              "\r\nendstream\r\nendobj\r\n");
    EXPECT_EQ(inflateZlib(datenteil(dev.text()), daten.size()), daten);
    EXPECT_FALSE(inhalt.Data.has_value());
    EXPECT_TRUE(inhalt.Filters.empty());
    EXPECT_TRUE(inhalt.Written);
}

TEST(PdfStroeme, FlateRundreiseUndStufen) {
    // round trip through zlib's inflate for every binding level, also empty and large data
    for (size_t n : {size_t(0), size_t(1), size_t(100000)}) {
        std::string d = textdaten(n, static_cast<unsigned>(n));
        for (int level : {0, 1, 2, 3, 99}) {
            std::string z = ZCompress(d, level);
            EXPECT_EQ(inflateZlib(z, d.size() + 1), d) << n << " " << level;
            EXPECT_EQ(ZDecompress(z), d);
        }
    }
    EXPECT_THROW(ZDecompress("kein zlib"), EKPCompressionError);
    std::string z = ZCompress(textdaten(5000), 2);
    EXPECT_THROW(ZDecompress(z.substr(0, z.size() / 2)), EKPCompressionError);

    // kpCompressFlate: level 9 up to 50,000 bytes, default level from 50,001 on
    for (size_t n : {size_t(50000), size_t(50001)}) {
        std::string d = textdaten(n);
        ASSERT_NE(ZCompress(d, 3), ZCompress(d, 2));
        Ausgabe dev;
        dev.CompressStreamMethod = kpCompressFlate;
        TKPPDFStream s(&dev);
        s.ClearData();
        s.AddText(d);
        s.WriteStream();
        EXPECT_EQ(datenteil(dev.text()), ZCompress(d, n == 50000 ? 3 : 2)) << n;
    }
    // fast flate: default level
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressFastFlate;
    TKPPDFStream s(&dev);
    s.ClearData();
    std::string d = textdaten(2000);
    s.AddText(d);
    s.WriteStream();
    EXPECT_EQ(datenteil(dev.text()), ZCompress(d, 2));
}

TEST(PdfStroeme, LauflaengenKodierung) {
    struct {
        std::string ein, aus;
    } faelle[] = {
        {std::string(128, 'x'), std::string("\x82x\x00x\x80", 5)},
        {std::string(3, 'a') + "bc", std::string("\xFE" "a\x01" "bc\x80", 6)},
        {std::string(129, 'x'), std::string("\x82x\xFFx\x80", 5)},
    };
    for (auto& f : faelle) EXPECT_EQ(RunLengthEncode(f.ein), f.aus);
    // long literal runs are split at 128 bytes
    std::string verschieden;
    for (int i = 0; i < 200; ++i) verschieden.push_back(static_cast<char>(i));
    std::string k = RunLengthEncode(verschieden);
    ASSERT_EQ(k.size(), 200u + 3);
    EXPECT_EQ(static_cast<unsigned char>(k[0]), 127);
    EXPECT_EQ(static_cast<unsigned char>(k[129]), 71);
    EXPECT_EQ(static_cast<unsigned char>(k.back()), 128);

    // a stream keeps data that would not shrink, without a filter
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressRunlength;
    TKPPDFStream s(&dev);
    s.ClearData();
    s.AddText("abcdef");
    s.WriteStream();
    EXPECT_EQ(dev.text(), "1 0 obj\r\n<</Length 6 >>\r\nstream\r\nabcdef\r\nendstream\r\nendobj\r\n");
    dev.mem.str("");
    TKPPDFStream r(&dev);
    r.ClearData();
    r.AddText(std::string(128, 'x'));
    r.WriteStream();
    EXPECT_NE(dev.text().find("/Length 5\n/Filter [/RunLengthDecode] >>"), std::string::npos);
}

TEST(PdfStroeme, Ascii85UndAsciiHex) {
    EXPECT_EQ(ASCII85Encode(std::string(4, '\0')), "z~>\n");
    EXPECT_EQ(ASCII85Encode(std::string(1, '\0')), "!!~>\n");
    EXPECT_EQ(ASCII85Encode("Man "), "9jqo^~>\n");
    EXPECT_EQ(ASCII85Encode(""), "~>\n");
    // line break once the column count reaches 80: after 16 groups
    std::string a = ASCII85Encode(std::string(64, 'M'));
    EXPECT_EQ(a.find('\n'), 80u);

    std::mt19937 rng(3);
    for (size_t n : {0, 1, 2, 3, 4, 5, 7, 301}) {
        std::string d;
        for (size_t i = 0; i < n; ++i) d.push_back(static_cast<char>(i % 5 == 0 ? 0 : rng()));
        if (n == 301) d.replace(100, 8, std::string(8, '\0'));
        EXPECT_EQ(ASCII85Decode(ASCII85Encode(d)), d) << n;
    }
    EXPECT_EQ(ASCII85Decode(" 9jq\no^ ~>garbage"), "Man ");
    for (const char* falsch : {"9jqo^v~>", "9~>", "9jqo~", "!!z!!~>", "uuuuu~>"})
        EXPECT_THROW(ASCII85Decode(falsch), EKPPDFError) << falsch;

    EXPECT_EQ(ASCIIHexEncode("\x01\xAB"), "01ab\n");
    std::string erwartet;
    for (int i = 0; i < 40; ++i) erwartet += "41";
    EXPECT_EQ(ASCIIHexEncode(std::string(41, 'A')), erwartet + "\n41\n");

    // Flate plus ASCII85: last applied filter first
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressFlate;
    dev.EncodeStreamMethod = kpASCII85Encode;
    TKPPDFStream s(&dev);
    s.ClearData();
    std::string d = textdaten(500);
    s.AddText(d);
    s.WriteStream();
    EXPECT_NE(dev.text().find("\n/Filter [/ASCII85Decode/FlateDecode] >>"), std::string::npos);
    EXPECT_EQ(ZDecompress(ASCII85Decode(datenteil(dev.text()))), d);
}

TEST(PdfStroeme, BildkodierungDurchreichenUndEingabe) {
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressFlate;
    TKPPDFStream jpeg(&dev);
    jpeg.ClearData();
    jpeg.AddText("\xFF\xD8\xFF\xE0jpegdaten");
    jpeg.MarkDCT(false);
    jpeg.WriteStream();
    EXPECT_NE(dev.text().find("/Length 13\n/Filter [/DCTDecode] >>\r\nstream\r\n\xFF\xD8\xFF\xE0jpegdaten\r\n"),
              std::string::npos);
    EXPECT_THROW(jpeg.MarkDCT(true), EKPPDFError);
    EXPECT_THROW(jpeg.MarkCCITT(true), EKPPDFError);

    // CCITT data may still be deflated first
    dev.mem.str("");
    TKPPDFStream fax(&dev);
    fax.ClearData();
    fax.AddText(std::string(300, 'f'));
    fax.MarkCCITT(false);
    fax.WriteStream();
    EXPECT_NE(dev.text().find("/Filter [/FlateDecode/CCITTFaxDecode] >>"), std::string::npos);

    dev.mem.str("");
    TKPPDFStream durch(&dev);
    durch.PassThrough = true;
    durch.InputFilter = "/DCTDecode";
    durch.ClearData();
    durch.AddText("roh");
    durch.WriteStream();
    EXPECT_NE(dev.text().find("<</Length 3\n/Filter /DCTDecode >>\r\nstream\r\nroh\r\n"), std::string::npos);

    // input streams: Flate (and ASCII85) decoded, then written with this device's filters
    TKPPDFStream ein(&dev);
    ein.PassThrough = true;
    ein.ClearData();
    std::string d = textdaten(10000);
    ein.AddText(ASCII85Encode(ZCompress(d, 1)));
    ein.Filters = "/ASCII85Decode /FlateDecode";
    ein.DecodeInput();
    EXPECT_EQ(*ein.Data, d);
    EXPECT_TRUE(ein.Filters.empty());
    EXPECT_FALSE(ein.PassThrough);

    TKPPDFStream kaputt(&dev);
    kaputt.ClearData();
    kaputt.AddText("keine Flate-Daten");
    kaputt.Filters = "/FlateDecode";
    try {
        kaputt.DecodeInput();
        FAIL();
    } catch (const EKPPDFError& e) {
        EXPECT_STREQ(e.what(), "Problem in input PDF file");
    }
    EXPECT_EQ(*kaputt.Data, "keine Flate-Daten");

    // with a further filter the data stays as it is
    TKPPDFStream bild(&dev);
    bild.PassThrough = true;
    bild.ClearData();
    bild.AddText("xyz");
    bild.Filters = "[/FlateDecode /DCTDecode]";
    bild.DecodeInput();
    EXPECT_EQ(*bild.Data, "xyz");
    EXPECT_TRUE(bild.PassThrough);
}

TEST(PdfStroeme, TextAnhaengenUndVerschluesselung) {
    Ausgabe dev;
    TKPPDFStream s(&dev);
    s.AddText("ohne Puffer");
    s.AddWideText(u"x");
    EXPECT_FALSE(s.Data.has_value());
    s.AddContent("a");
    s.AddWideText(u"\u20ACb");
    EXPECT_EQ(*s.Data, std::string("a\xAC\x20" "b\x00", 5));

    // encrypted: /Length is the filtered size, data is RC4 under the object key
    dev.FileKey = std::string("\x11\x22\x33\x44\x55", 5);
    dev.CompressStreamMethod = kpCompressFlate;
    TKPPDFStream e(&dev);
    e.ClearData();
    std::string d = textdaten(1000);
    e.AddText(d);
    e.WriteStream();
    std::string z = ZCompress(d, 3);
    EXPECT_NE(dev.text().find("/Length " + std::to_string(z.size()) + "\n/Filter"), std::string::npos);
    std::string c = datenteil(dev.text());
    ASSERT_EQ(c.size(), z.size());
    EXPECT_NE(c, z);
    EncryptObjectBytes(reinterpret_cast<const uint8_t*>(dev.FileKey.data()), dev.FileKey.size(), e.FObjectNumber,
                       reinterpret_cast<uint8_t*>(c.data()), c.size());
    EXPECT_EQ(c, z);
}

// A complete small file written by hand: catalog, page tree, page, content stream.
TEST(PdfStroeme, VollstaendigeDateiBestehtPruefung) {
    Ausgabe dev;
    dev.CompressStreamMethod = kpCompressFlate;
    dev.WriteLn("%PDF-1.4");
    TKPPDFString katalog(&dev, ""), seiten(&dev, ""), seite(&dev, "");
    TKPPDFStream inhalt(&dev, kpStreamContent);
    katalog.Text = "/Type /Catalog /Pages " + seiten.GetReference();
    seiten.Text = "/Type /Pages /Count 1";
    std::vector<TKPCustomPDFType*> kids{&seite};
    inhalt.ClearData();
    // black bar over the left half of the page, middle height
    inhalt.AddContent("0 0 0 rg\r\n0 100 100 50 re f\r\n");
    seite.Text = "/Type /Page /Parent " + seiten.GetReference() + " /Contents " + inhalt.GetReference() +
                 " /Resources << >>";
    katalog.WriteObject();
    // the page tree with its kids array through WriteArrayKey
    seiten.MarkWritten();
    dev.WriteLn(std::to_string(seiten.FObjectNumber) + " 0 obj");
    dev.WriteLn("<<");
    dev.WriteLn(seiten.Text);
    seiten.WriteArrayKey("Kids", kids);
    dev.WriteMediaBox(200, 300);
    dev.WriteLn(">>");
    dev.WriteLn("endobj");
    seite.WriteObject();
    inhalt.WriteStream();
    TKPPDFString info(&dev, "", true);
    info.WriteObject();
    dev.mem.seekp(0, std::ios::end);
    int64_t xref = dev.OutputPosition();
    dev.WriteLn("xref");
    dev.WriteLn("0 " + std::to_string(dev.XRef[0].size()));
    for (auto& e : dev.XRef[0]) dev.WriteLn(e);
    dev.WriteLn("trailer");
    dev.WriteLn("<< /Size " + std::to_string(dev.XRef[0].size()) + " /Root " + katalog.GetReference() +
                " /Info " + info.GetReference() + " >>");
    dev.WriteLn("startxref");
    dev.WriteLn(std::to_string(xref));
    dev.Write("%%EOF");
    for (auto& e : dev.XRef[0]) ASSERT_EQ(e.find("undef"), std::string::npos) << e;

    std::string dir = ::testing::TempDir();
    std::string name = dir + "kv_stroeme_test.pdf";
    {
        std::ofstream f(name, std::ios::binary);
        f << dev.text();
    }
    std::string pruef = "qpdf --check '" + name + "' > '" + dir + "kv_qpdf.txt' 2>&1";
    EXPECT_EQ(std::system(pruef.c_str()), 0) << [&] {
        std::ifstream t(dir + "kv_qpdf.txt");
        return std::string((std::istreambuf_iterator<char>(t)), {});
    }();
    std::string ppm = dir + "kv_stroeme_bild";
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile '" + name + "' '" + ppm + "' 2>&1").c_str()), 0);
    std::ifstream bild(ppm + ".ppm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxv = 0;
    bild >> magic >> w >> h >> maxv;
    bild.get();
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(w, 200);
    ASSERT_EQ(h, 300);
    std::string px((std::istreambuf_iterator<char>(bild)), {});
    ASSERT_EQ(px.size(), size_t(w * h * 3));
    auto grau = [&](int x, int y) { return static_cast<unsigned char>(px[size_t((y * w + x) * 3)]); };
    // PDF y 100..150 is image rows 150..200
    EXPECT_LT(grau(50, 175), 50);    // inside the bar
    EXPECT_GT(grau(150, 175), 200);  // right of it
    EXPECT_GT(grau(50, 100), 200);   // above it
    std::remove(name.c_str());
    std::remove((ppm + ".ppm").c_str());
    std::remove((dir + "kv_qpdf.txt").c_str());
}

// Deflate in pieces: a zlib stream (header, Adler-32) that zlib's own
// inflate gives back whole, for sizes around the piece boundaries and for
// every binding level; the same bytes from the data and from a source, on
// one thread and on several; ZCompress's bytes below four pieces.
TEST(PdfStroeme, StueckweiseKomprimiertGanzerZlibStrom) {
    // text-like data with a stretch of noise (stored blocks at level 0, no matches)
    auto daten = [](size_t n) {
        std::string d = textdaten(n, static_cast<unsigned>(n));
        std::mt19937 rng(5);
        for (size_t i = n / 3; i < n / 3 + std::min<size_t>(n / 5, 3000); ++i) d[i] = static_cast<char>(rng());
        return d;
    };
    // pieces smaller than the 32 KB window (the window before a piece spans
    // several pieces), larger, and made in several steps
    for (size_t stueck : {size_t(1000), size_t(40000), size_t(70000)}) {
        const size_t grenze = kZParallelPieces * stueck;
        for (size_t n : {size_t(0), size_t(1), grenze - 1, grenze, grenze + 1, 7 * stueck + 123, 10 * stueck}) {
            const std::string d = daten(n);
            for (int level : {0, 1, 2, 3}) {
                if (stueck > 40000 && level != 2) continue;  // the steps within a piece: the default level will do
                const std::string eins = ZCompress(d, level);
                const std::string z = ZCompressParallel(d, level, 3, stueck);
                const std::string was = std::to_string(stueck) + "/" + std::to_string(n) + "/" + std::to_string(level);
                EXPECT_EQ(inflateZlib(z, n + 1), d) << was;
                ASSERT_GE(z.size(), 6u) << was;
                EXPECT_EQ(z.substr(0, 2), eins.substr(0, 2)) << was;  // the header of the same level
                if (n < grenze) {
                    EXPECT_EQ(z, eins) << was;
                    continue;
                }
                EXPECT_NE(z, eins) << was;  // really in pieces
                EXPECT_EQ(ZCompressParallel(d, level, 1, stueck), z) << was;
                EXPECT_EQ(ZCompressParallel(d, level, 0, stueck), eins) << was;
                // a source hands out the bytes (the window before a piece included)
                const ZSource quelle = [&d](size_t at, size_t len, char* out) {
                    ASSERT_LE(at + len, d.size());
                    std::memcpy(out, d.data() + at, len);
                };
                EXPECT_EQ(ZCompressParallel(n, quelle, level, 8, stueck), z) << was;
                EXPECT_EQ(ZCompressParallel(n, quelle, level, 0, stueck), eins) << was;
            }
        }
    }
}

TEST(PdfStroeme, StueckweiseEinfarbigeStuecke) {
    // a white page with a little drawing in one place: pieces of one value
    // (deflated as runs), one whose window differs, and mixed ones
    const size_t stueck = 70000;
    for (size_t n : {6 * stueck, 9 * stueck + 5}) {
        std::string d(n, '\xFF');
        d.replace(4 * stueck - 3000, 2000, textdaten(2000));  // in the window before the fifth piece
        d[n - 1] = 0;
        const ZSource quelle = [&d](size_t at, size_t len, char* out) { std::memcpy(out, d.data() + at, len); };
        for (int level : {0, 1, 2, 3}) {
            const std::string was = std::to_string(n) + "/" + std::to_string(level);
            const std::string eins = ZCompress(d, level);
            const std::string z = ZCompressParallel(d, level, 3, stueck);
            EXPECT_EQ(inflateZlib(z, n + 1), d) << was;
            EXPECT_EQ(ZCompressParallel(d, level, 1, stueck), z) << was;
            EXPECT_EQ(ZCompressParallel(n, quelle, level, 4, stueck), z) << was;
            EXPECT_LE(z.size(), eins.size() + eins.size() / 1000 + 64 * (n / stueck + 1)) << was;
        }
    }
}

TEST(PdfStroeme, StueckweiseKaumGroesserAlsAmStueck) {
    // pieces of the real size, deflated by the faster deflater: text at most
    // 0.5 % larger than zlib in one piece, the rows of a page in several
    // colours (what goes in pieces) no larger than 64 bytes a piece more
    const size_t groesse = 6 * kZPieceSize + 4321;
    const std::string zeilen = zeilendaten(groesse, 3, 30);
    struct Fall {
        const char* was;
        std::string daten;
        size_t promille;
    };
    for (const Fall& f : {Fall{"Text", textdaten(groesse, 11), 5}, Fall{"Zeilen", zeilen, 0}}) {
        const std::string eins = ZCompress(f.daten, 2);
        const std::string z = ZCompressParallel(f.daten, 2, 4);
        const size_t stuecke = (f.daten.size() + kZPieceSize - 1) / kZPieceSize;
        EXPECT_EQ(ZDecompress(z), f.daten) << f.was;
        EXPECT_LE(z.size(), eins.size() + eins.size() * f.promille / 1000 + 64 * stuecke) << f.was << eins.size();
    }
}

// Pieces ending in every kind of deflate block: stored ones (noise), fixed
// codes (small pieces), own codes (text, the rows of a page in several
// colours), runs of one value between them, with each piece's last bit
// anywhere in its byte. zlib's inflate must give the data back whole, at
// every level and for any number of threads.
TEST(PdfStroeme, StueckweiseJedeBlockart) {
    std::mt19937 rng(17);
    auto rauschen = [&](size_t n) {
        std::string d(n, '\0');
        for (char& c : d) c = static_cast<char>(rng());
        return d;
    };
    // rows of 3 bytes a pixel: white with short strokes in seven colours
    auto zeilen = [&](size_t n) {
        static const uint32_t farben[7] = {0x000000, 0xFF0000, 0x00A000, 0x0000FF, 0xC0C000, 0x808080, 0xFF00FF};
        std::string d(n, '\xFF');
        for (size_t k = 0; k < n / 40; ++k) {
            const size_t at = rng() % n / 3 * 3, lang = 3 * (1 + rng() % 12);
            const uint32_t f = farben[rng() % 7];
            for (size_t i = at; i + 2 < std::min(n, at + lang); i += 3) {
                d[i] = static_cast<char>(f >> 16);
                d[i + 1] = static_cast<char>(f >> 8);
                d[i + 2] = static_cast<char>(f);
            }
        }
        return d;
    };
    struct Fall {
        const char* was;
        size_t stueck;
    };
    for (const Fall f : {Fall{"klein", 300}, Fall{"mittel", 4099}, Fall{"gross", 65537}}) {
        // kinds in turn, so that each kind follows each other one
        std::string d;
        for (int k = 0; k < 24; ++k) {
            const size_t n = f.stueck / 2 + rng() % (2 * f.stueck);
            switch (k % 4) {
                case 0: d += textdaten(n, unsigned(k)); break;
                case 1: d += rauschen(n); break;
                case 2: d += zeilen(n); break;
                default: d += std::string(n, '\xFF'); break;
            }
        }
        for (int level : {1, 2, 3}) {
            const std::string was = std::string(f.was) + "/" + std::to_string(level);
            const std::string z = ZCompressParallel(d, level, 3, f.stueck);
            EXPECT_EQ(inflateZlib(z, d.size() + 1), d) << was;
            EXPECT_EQ(ZCompressParallel(d, level, 1, f.stueck), z) << was;
            const ZSource quelle = [&d](size_t at, size_t len, char* out) { std::memcpy(out, d.data() + at, len); };
            EXPECT_EQ(ZCompressParallel(d.size(), quelle, level, 4, f.stueck), z) << was;
        }
    }
}

TEST(PdfStroeme, StueckweiseOhneSpeicherAmStueck) {
    // memory running out on a thread: deflated in one piece, as ZCompress does
    const std::string d = textdaten(5 * 2000 + 7, 3);
    std::atomic<int> aufrufe{0};
    const ZSource quelle = [&](size_t at, size_t len, char* out) {
        if (aufrufe++ == 2) throw std::bad_alloc();
        std::memcpy(out, d.data() + at, len);
    };
    EXPECT_EQ(ZCompressParallel(d.size(), quelle, 2, 3, 2000), ZCompress(d, 2));
}

namespace {

// Streams deflated one after the other reuse the deflate state: every result
// must be the bytes a fresh state gives, whatever came before (other levels,
// a stream given up half way, data of other sizes).
TEST(ZDeflaterFolge, ReusedStateGivesTheBytesOfAFreshOne) {
  auto frisch = [](const std::string& data, int zlibLevel) {
    uLongf n = compressBound(uLong(data.size()));
    std::string out(n, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data.data()),
                        uLong(data.size()), zlibLevel),
              Z_OK);
    out.resize(n);
    return out;
  };
  std::string gross;
  for (int i = 0; i < 300000; ++i) gross += char('a' + (int64_t(i) * 7919) % 23);
  struct Fall {
    int stufe, zlib;
    std::string data;
  } faelle[] = {
      {2, Z_DEFAULT_COMPRESSION, gross}, {2, Z_DEFAULT_COMPRESSION, "0 0 m 10 10 l S"}, {1, Z_BEST_SPEED, gross},
      {2, Z_DEFAULT_COMPRESSION, gross.substr(1000)}, {3, Z_BEST_COMPRESSION, gross}, {2, Z_DEFAULT_COMPRESSION, ""},
  };
  for (int runde = 0; runde < 2; ++runde)
    for (const Fall& f : faelle) {
      SCOPED_TRACE(std::to_string(runde) + " " + std::to_string(f.stufe) + " " + std::to_string(f.data.size()));
      EXPECT_EQ(kv::pdf::ZCompress(f.data, f.stufe), frisch(f.data, f.zlib));
      // a stream given up after some data leaves nothing behind for the next
      kv::pdf::ZDeflater halb(f.stufe, 100);
      halb.Feed(gross.data(), 5000);
    }
}

}  // namespace

// A stream given up halfway gives back every byte fed so far, in order:
// pieces deflated before (level 0 among them: stored blocks), the part of
// a piece not yet deflated, all of it, nothing; and data too small for
// pieces. A stream kept for replaying ends in the same bytes as any other.
TEST(PdfStroeme, StueckweiseGegebenesWiederHolen) {
    const size_t stueck = 40000;
    struct Fall {
        size_t n, threads;
        std::vector<size_t> teile;  // the sizes fed before the replay
        int level;
    };
    const Fall faelle[] = {
        {10 * stueck + 77, 3, {stueck / 3, 2 * stueck, 7}, 2},     // three pieces and part of one
        {10 * stueck + 77, 2, {3 * stueck}, 0},                    // pieces exactly
        {10 * stueck + 77, 2, {10 * stueck + 77}, 2},              // all, the last piece ending the stream
        {10 * stueck + 77, 2, {}, 2},                              // nothing
        {2 * stueck, 2, {stueck, stueck / 2}, 2},                  // too small for pieces
        {10 * stueck, 0, {5 * stueck, 3}, 3},                      // no threads: in one piece
    };
    for (const Fall& f : faelle) {
        const std::string d = textdaten(f.n, 11);
        size_t gegeben = 0;
        ZPieceStream z(f.n, f.level, f.threads, stueck, true);
        for (const size_t t : f.teile) {
            const size_t ab = gegeben;
            z.Feed(t, [&d, ab](size_t at, size_t len, char* out) { std::memcpy(out, d.data() + ab + at, len); });
            gegeben += t;
        }
        std::string wieder;
        z.Replay([&wieder](const char* p, size_t len) { wieder.append(p, len); });
        EXPECT_TRUE(wieder == d.substr(0, gegeben)) << f.n << "/" << gegeben << "/" << f.level;
        // fed whole, the same bytes as without replaying
        ZPieceStream ganz(f.n, f.level, f.threads, stueck, true);
        const ZSource alles = [&d](size_t at, size_t len, char* out) { std::memcpy(out, d.data() + at, len); };
        ganz.Feed(f.n / 2, alles);
        ganz.Feed(f.n - f.n / 2, [&d, &f](size_t at, size_t len, char* out) {
            std::memcpy(out, d.data() + f.n / 2 + at, len);
        });
        EXPECT_TRUE(ganz.Finish() == ZCompressParallel(d, f.level, f.threads, stueck)) << f.n << "/" << f.level;
    }
    // a stream not kept for it cannot replay
    ZPieceStream z(10 * stueck, 2, 2, stueck);
    EXPECT_THROW(z.Replay([](const char*, size_t) {}), EKPCompressionError);
}

namespace {

// Reads a zlib stream as qpdf does: the input handed over in parts (the
// first `erster` bytes, then `teil` at a time), inflate called until the
// part is taken, the output buffer of `puffer` bytes emptied whenever
// inflate returns and at each part's end; at the end an empty call with
// Z_FINISH. False (and where in `wo`) when inflate stops before the
// stream's end with nothing to do: the buffer full and the part taken, the
// next block not yet begun (qpdf: "input stream is complete but output may
// still be valid").
bool teilweiseLesen(const std::string& z, size_t erster, size_t teil, size_t puffer, std::string& daten,
                    std::string& wo) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    std::vector<unsigned char> out(puffer);
    daten.clear();
    bool ok = true, ende = false;
    for (size_t at = 0; ok && !ende;) {
        const size_t n = at == 0 ? std::min(erster, z.size()) : std::min(teil, z.size() - at);
        const int flush = n > 0 ? Z_SYNC_FLUSH : Z_FINISH;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + at));
        zs.avail_in = static_cast<uInt>(n);
        for (bool fertig = false; !fertig;) {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(puffer);
            const int rc = inflate(&zs, flush);
            daten.append(reinterpret_cast<const char*>(out.data()), puffer - zs.avail_out);
            if (rc == Z_STREAM_END) {
                fertig = ende = true;
            } else if (rc == Z_OK) {
                fertig = zs.avail_in == 0 && zs.avail_out > 0;
            } else {
                wo = "inflate " + std::to_string(rc) + " at input " + std::to_string(at + n - zs.avail_in) +
                     ", output " + std::to_string(daten.size());
                ok = false;
                fertig = true;
            }
        }
        if (n == 0) break;
        at += n;
    }
    inflateEnd(&zs);
    if (ok && !ende) wo = "no end of the stream";
    return ok && ende;
}

}  // namespace

// Deflated in pieces, a stream is read whole by a reader that takes its
// input in parts and its output in a buffer of a power of two, wherever a
// part ends: also where one ends between two pieces, in the bytes that end
// one piece and begin the next, which give no output (as qpdf reads its
// parts of 10 KB into 64 KB). A white page (pieces of runs), the rows of a
// drawing in several colours and text; deflated from the data, from a source,
// and fed in bands.
TEST(PdfStroeme, StueckgrenzenFuellenKeinenLesepuffer) {
    const size_t groesse = 5 * kZPieceSize + 4321;
    const std::string zeilen = zeilendaten(groesse, 23, 50);
    struct Fall {
        const char* was;
        std::string daten;
    };
    const Fall faelle[] = {
        {"white page", std::string(groesse, '\xFF')}, {"rows", zeilen}, {"text", textdaten(groesse, 5)}};
    for (const Fall& f : faelle) {
        const std::string& d = f.daten;
        const ZSource quelle = [&d](size_t at, size_t len, char* out) { std::memcpy(out, d.data() + at, len); };
        ZPieceStream baender(d.size(), 2, 3);
        for (size_t at = 0; at < d.size();) {
            const size_t n = std::min<size_t>(d.size() - at, 3 * 1000 * 1000 + 17);
            baender.Feed(n, [&d, at](size_t o, size_t len, char* out) { std::memcpy(out, d.data() + at + o, len); });
            at += n;
        }
        const std::pair<const char*, std::string> stroeme[] = {
            {"from the data", ZCompressParallel(d, 2, 3)},
            {"from a source", ZCompressParallel(d.size(), quelle, 2, 4)},
            {"in bands", baender.Finish()}};
        for (const auto& [wie, z] : stroeme) {
            // the places where a piece ends: after the empty stored block that
            // brings it to a byte boundary
            std::vector<size_t> enden;
            for (size_t p = z.find(std::string("\0\0\xFF\xFF", 4)); p != std::string::npos;
                 p = z.find(std::string("\0\0\xFF\xFF", 4), p + 1))
                enden.push_back(p + 4);
            ASSERT_GE(enden.size(), 4u) << f.was << ", " << wie;  // really in pieces
            for (const size_t puffer : {size_t(4096), size_t(65536)})
                for (const size_t erster : enden) {
                    std::string daten, wo;
                    EXPECT_TRUE(teilweiseLesen(z, erster, 10240, puffer, daten, wo))
                        << f.was << ", " << wie << ": first part " << erster << ", buffer " << puffer << ": " << wo;
                    EXPECT_TRUE(daten == d) << f.was << ", " << wie;
                }
        }
    }
}

namespace {

// A zlib stream of `d` with the output of its first `vorne` bytes ended by a
// sync flush, then empty stored blocks up to `fuellung` bytes of stream (no
// output), then the rest: where a part ends among those blocks, the output
// since the stream's start is exactly `vorne` bytes.
std::string stromMitLuecke(const std::string& d, size_t vorne, size_t fuellung) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string z = {'\x78', '\x9C'};
    auto packen = [&](size_t ab, size_t n, int flush) {
        std::vector<char> out(deflateBound(&zs, uLong(n)) + 64);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(d.data() + ab));
        zs.avail_in = uInt(n);
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        EXPECT_EQ(deflate(&zs, flush), flush == Z_FINISH ? Z_STREAM_END : Z_OK);
        z.append(out.data(), out.size() - zs.avail_out);
    };
    packen(0, vorne, Z_SYNC_FLUSH);
    EXPECT_LT(z.size(), fuellung);
    EXPECT_GT(z.size() + 300, fuellung);  // a gap as between two pieces
    while (z.size() < fuellung) z.append(std::string("\0\0\0\xFF\xFF", 5));
    packen(vorne, d.size() - vorne, Z_FINISH);
    deflateEnd(&zs);
    const uLong pruef = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(d.data()), uInt(d.size()));
    for (int s = 24; s >= 0; s -= 8) z.push_back(static_cast<char>((pruef >> s) & 0xFF));
    return z;
}

}  // namespace

// Where a stream makes a reader that takes it in parts (qpdf: 10 KB into a
// buffer of 64 KB) find its buffer full at a part's end with nothing more to
// do, the writer moves the stream's data against the parts: written, it
// reads whole in such parts and inflates to the same data. Streams with
// such a place are found as the reader finds them: streams whose first part
// ends after a whole number of buffers of output (a part's end among the
// stored blocks between two deflated stretches) and ordinary streams, in
// pieces and in one.
TEST(PdfStroeme, GeschriebenLiestEinLeserInTeilenDenStromGanz) {
    std::mt19937 rng(29);
    std::string zeilen(3 << 20, '\xFF');
    for (size_t k = 0; k < zeilen.size() / 400; ++k) {
        const size_t at = rng() % (zeilen.size() - 40);
        for (size_t i = 0; i < 1 + rng() % 30; ++i) zeilen[at + i] = static_cast<char>(rng() % 3 * 90);
    }
    // the rows with noise in front (deflated to about as many bytes) and
    // white up to `vorne`: the stretch before the stored blocks ends a
    // little before the first part
    auto rauschen = [&](size_t n, size_t vorne) {
        std::string d = zeilen;
        for (size_t i = 0; i < vorne; ++i) d[i] = i < n ? static_cast<char>(rng()) : '\xFF';
        return d;
    };
    const std::string vorEinem = rauschen(kZReaderPart - 370, kZReaderBuffer);
    const std::string vorDreien = rauschen(kZReaderPart - 780, 3 * kZReaderBuffer);
    const std::string text = textdaten(zeilen.size(), 3);
    struct Fall {
        const char* was;
        const std::string& daten;
        std::string z;
        bool stockt;  // what the reader finds in the stream as it is
    };
    const Fall faelle[] = {
        {"a part ends after one buffer", vorEinem, stromMitLuecke(vorEinem, kZReaderBuffer, kZReaderPart + 3), true},
        {"a part ends after three buffers", vorDreien, stromMitLuecke(vorDreien, 3 * kZReaderBuffer, kZReaderPart + 3),
         true},
        {"the first part ends after the stored blocks", vorDreien,
         stromMitLuecke(vorDreien, 3 * kZReaderBuffer, kZReaderPart - 40), false},
        {"in pieces", zeilen, ZCompressParallel(zeilen, 2, 3), false},
        {"in one", zeilen, ZCompress(zeilen, 2), false},
        {"text", text, ZCompress(text, 3), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::string daten, wo;
        EXPECT_EQ(!teilweiseLesen(f.z, kZReaderPart, kZReaderPart, kZReaderBuffer, daten, wo), f.stockt) << wo;
        EXPECT_EQ(ZStallsInParts(f.z), f.stockt);
        // written as an image's deflated data
        Ausgabe dev;
        dev.CompressStreamMethod = kpCompressFlate;
        TKPPDFStream s(&dev);
        s.Data = f.z;
        s.Filters = "/FlateDecode";
        s.Compressed = true;
        s.WriteStream();
        const std::string geschrieben = datenteil(dev.text());
        EXPECT_TRUE(teilweiseLesen(geschrieben, kZReaderPart, kZReaderPart, kZReaderBuffer, daten, wo)) << wo;
        EXPECT_TRUE(daten == f.daten);
        EXPECT_FALSE(ZStallsInParts(geschrieben));
        if (!f.stockt) EXPECT_TRUE(geschrieben == f.z);  // the same bytes where nothing stalls
        EXPECT_NE(dev.text().find("/Length " + std::to_string(geschrieben.size()) + "\n"), std::string::npos);
    }
}
