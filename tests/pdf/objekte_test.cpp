/*
 * Checks how PDF objects turn into file text: their serialisation, the escaping of strings, names
 * and numbers, encryption, and the cross-reference table. Objects write into an in-memory device,
 * which hands out object numbers and records the byte offset of each written object in XRef. XRef
 * holds one table per file section, indexed by object number, with slot 0 taken, so numbering
 * starts at 1. Because objects on one device share these counters and the output position, the
 * order of calls decides the numbers and offsets expected later.
 */
#include "pdf/objects/objekte.h"
#include "pdf/objects/sicherheit.h"

#include <gtest/gtest.h>

#include "tests/pdf/pdfausgabe.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

using namespace kv::pdf;

namespace {

// a document device output writing into memory
using Ausgabe = kv::testhilfe::Pdfausgabe;

// Returns only what this object adds. The earlier text stays in the device, so offsets go on
// counting from the real start. The cast requires that the owner is an Ausgabe.
std::string geschrieben(TKPCustomPDFType& o) {
    auto* a = static_cast<Ausgabe*>(o.Owner);
    size_t start = a->text().size();
    o.WriteObject();
    return a->text().substr(start);
}

}  // namespace

TEST(PdfObjekte, WertklassenSerialisierung) {
    Ausgabe dev;
    dev.Write("%PDF-1.4\r\n");  // 10 bytes before the first object

    // Without the third argument the text is a raw dictionary body; with false it becomes an
    // escaped literal in brackets.
    TKPPDFString raw(&dev, "/Type /Catalog");
    EXPECT_EQ(geschrieben(raw), "1 0 obj\r\n<<\r\n/Type /Catalog\r\n>>\r\nendobj\r\n");
    // An entry is a ten-digit offset, a five-digit generation and n for an object in use; the
    // header's 10 bytes give the offset.
    EXPECT_EQ(dev.XRef[0][1], "0000000010 00000 n");

    struct Fall {
        std::function<std::unique_ptr<TKPCustomPDFType>()> mk;
        std::string body;
    } faelle[] = {
        {[&] { return std::make_unique<TKPPDFString>(&dev, "a(b)", false); }, "(a\\(b\\))"},
        {[&] { return std::make_unique<TKPPDFString>(&dev, "Plan A", false); }, "(Plan A)"},
        {[&] { return std::make_unique<TKPPDFName>(&dev, "Helvetica"); }, "/Helvetica"},
        {[&] { return std::make_unique<TKPPDFNull>(&dev); }, "null"},
        {[&] { return std::make_unique<TKPEncodingVector>(&dev, 3, "/Type /Encoding"); }, "/Type /Encoding"},
    };
    for (auto& f : faelle) {
        auto o = f.mk();
        EXPECT_EQ(o->AsString(), f.body);
    }

    // bare object: no dictionary brackets
    TKPPDFNull nul(&dev);
    nul.Bare = true;
    // Writing assigns the number, so the expected text is built only afterwards.
    std::string s = geschrieben(nul);
    EXPECT_EQ(s, std::to_string(nul.FObjectNumber) + " 0 obj\r\nnull\r\nendobj\r\n");

    // a container has no body of its own
    TKPPDFArray arr(&dev);
    EXPECT_THROW(arr.AsString(), EKPPDFError);
}

TEST(PdfObjekte, ZahlenfeldLaesstLetztenWertAus) {
    Ausgabe dev;
    TKPPDFNumArray a(&dev);
    EXPECT_EQ(a.AsString(), "[ ]");
    a.Add(7);
    // The last value added is held back from the text, so one value alone prints like an empty
    // array. Count and Get still see it.
    EXPECT_EQ(a.AsString(), "[ ]");
    a.Add(8);
    a.Add(9);
    EXPECT_EQ(a.AsString(), "[ 7 8 ]");
    EXPECT_EQ(a.Count(), 3u);
    EXPECT_EQ(a.Get(2), 9);

    TKPPDFNumArray v(&dev);
    std::string erwartet = "[ ";
    for (int i = 1; i <= 40; ++i) {
        v.Add(i);
        // A line feed takes the place of the blank after every 19th value, here 19 and 38; 40 is
        // the value left out.
        if (i < 40) erwartet += std::to_string(i) + ((i == 19 || i == 38) ? "\n" : " ");
    }
    erwartet += "]";
    EXPECT_EQ(v.AsString(), erwartet);
}

TEST(PdfObjekte, LiteraleZeichenketten) {
    std::string p99(99, 'a'), p100(100, 'a');
    EXPECT_EQ(LiteralString(p99), "(" + p99 + ")");
    // The opening bracket counts too: with 100 letters the line reaches 101 characters and is
    // broken, with 99 it is not. A reader skips a backslash at the end of a line, so the text
    // keeps its value.
    EXPECT_EQ(LiteralString(p100), "(" + p100 + "\\\r\n)");
    EXPECT_EQ(LiteralString("\xC8"), "(\\310)");
    // LiteralString writes a line feed in octal, whereas EscapeString below uses the short form
    // with a letter.
    EXPECT_EQ(LiteralString("x\ny"), "(x\\012y)");
    // continuation counts escaped output: 40 octal bytes = 160 characters
    std::string oct(40, '\x01');
    std::string l = LiteralString(oct);
    ASSERT_EQ(l.substr(0, 1), "(");
    size_t br = l.find("\\\r\n");
    ASSERT_NE(br, std::string::npos);
    EXPECT_EQ(br, 1u + 25 * 4);  // first break after 101 characters: byte 25

    // The form feed has no short form here and becomes octal 014; 0x7F stays raw, and 0x80 is the
    // first byte above it to be escaped.
    EXPECT_EQ(EscapeString(std::string("\b\t\n\r\f(a)\\\x7f\x80", 11)), "\\b\\t\\n\\r\\014\\(a\\)\\\\\x7f\\200");
    // Names escape with # and two hex digits. The # itself must be escaped as well, or a literal
    // #20 would read as a blank. Bytes such as 0xE4 stay as they are.
    EXPECT_EQ(EscapeKey("a b#c(d)/e\\f\xE4"), "a#20b#23c#28d#29#2Fe#5Cf\xE4");
    const uint8_t b[] = {0x00, 0xAB, 0x10};
    EXPECT_EQ(HexString(b, 3), "<00ab10>");
}

TEST(PdfObjekte, Zahlenformat) {
    struct {
        double v;
        const char* s;
    } faelle[] = {{0.0, "0"},       {-0.0, "0"},        {1.0, "1"},         {2.0, "2"},     {-17.0, "-17"},
                  {0.25, "0.250"},  {0.5, "0.500"},     {12.3456, "12.346"}, {-2.25, "-2.250"},
                  {12345.678, "12345.680"}, {0.0004, "0.000"}};
    // Whole numbers print without decimals, others with three. Only seven significant digits
    // survive: 12345.678 is rounded to 12345.68 and then padded to 12345.680.
    for (auto& f : faelle) EXPECT_EQ(FormatNumber(f.v), f.s) << f.v;

    Ausgabe dev;
    dev.WriteNumber(595.276);
    dev.Write(" ");
    dev.WriteNumber(842);
    dev.Write(" ");
    dev.WriteNumber(-0.0);
    dev.WriteLn();
    dev.WriteMediaBox(595.2756, 842);
    // Unlike FormatNumber, the device's WriteNumber keeps three decimals on whole numbers too, and
    // negative zero loses its sign in both.
    EXPECT_EQ(dev.text(), "595.276 842.000 0.000\r\n/MediaBox [0 0 595.276 842.000]\r\n");
}

TEST(PdfObjekte, TextwerteUndDaten) {
    Ausgabe dev;
    TKPPDFNull o(&dev);
    EXPECT_EQ(TextString(&o, "Plan A"), "Plan A");
    EXPECT_EQ(TextString(&o, ""), "");
    // One character outside ASCII switches the whole text to UTF-16 with the high byte first,
    // after the mark FE FF. Brackets still get a backslash, inserted as a single byte between the
    // two halves of the character.
    EXPECT_EQ(TextString(&o, "(ü)"), std::string("\xFE\xFF\x00\\(\x00\xFC\x00\\)", 10));
    // forced single byte: ANSI code page, escaped
    EXPECT_EQ(TextString(&o, "Maß", true), "Ma\\337");
    EXPECT_EQ(HexTextString(&o, ""), "<>");
    EXPECT_EQ(HexTextString(&o, "A€"), "<feff004120ac>");

    std::tm t{};
    t.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is December; the year counts from 1900.
    t.tm_mon = 11;
    t.tm_mday = 11;
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 5;
    EXPECT_EQ(FormatDate(t), "D:20261211093005");
    // Only the Z is added: the fields are taken as UTC already and not converted.
    EXPECT_EQ(FormatDateUTC(t), "D:20261211093005Z");

    // An empty value writes neither key nor line end, so only the second call shows in the output.
    dev.WriteTextKey(&o, "Title", "");
    dev.WriteTextKey(&o, "Title", "a(b)");
    EXPECT_EQ(dev.text(), "/Title(a\\(b\\))\r\n");
}

TEST(PdfObjekte, NummernUndQuerverweise) {
    Ausgabe dev;
    TKPPDFName a(&dev, "A"), b(&dev, "B");
    // Asking for a reference reserves the number before the object is written. Until then the
    // table holds a placeholder with the class name, which shows an object that was referenced but
    // never written.
    EXPECT_EQ(a.GetReference(), "1 0 R");
    EXPECT_EQ(dev.XRef[0][1], "undef TKPPDFName");
    EXPECT_EQ(a.ObjectNumber(), 1u);  // reserved once
    EXPECT_EQ(dev.XRefCount(), 2u);

    dev.Write("0123456789ABC");
    b.WriteObject();  // numbered on writing
    EXPECT_EQ(b.FObjectNumber, 2u);
    // The 13 bytes written just before are the offset of this object.
    EXPECT_EQ(dev.XRef[0][2], "0000000013 00000 n");
    EXPECT_EQ(b.ObjectNumber(), 2u);  // written, not reserved: no new entry
    EXPECT_EQ(dev.XRefCount(), 3u);

    a.WriteObject();
    EXPECT_EQ(dev.XRef[0][1].substr(11), "00000 n");
    size_t vorher = dev.text().size();
    a.MarkWritten();  // second call does nothing
    EXPECT_EQ(dev.text().size(), vorher);

    // update section: same number count, new objects after, rewritten objects keep their number
    dev.StartUpdateSection();
    ASSERT_EQ(dev.XRef.size(), 2u);
    // The new table has as many slots as there are numbers so far, but empty: a slot is filled
    // only when its object is written again in this section.
    EXPECT_EQ(dev.XRef[1].size(), 3u);
    EXPECT_TRUE(dev.XRef[1][1].empty());
    TKPPDFNull c(&dev);
    EXPECT_EQ(c.ObjectNumber(), 3u);
    // Clearing Written lets the object be written a second time; it keeps number 2 and fills slot
    // 2 of the new table.
    b.Written = false;
    b.WriteObject();
    EXPECT_EQ(b.FObjectNumber, 2u);
    EXPECT_FALSE(dev.XRef[1][2].empty());

    // an object of a later section gets no number
    TKPPDFNull spaet(&dev);
    // The section does not match the current one, so the answer is 0 and the table keeps its four
    // slots, 0 to 3.
    spaet.Section = 5;
    EXPECT_EQ(spaet.ObjectNumber(), 0u);
    EXPECT_EQ(dev.XRef[1].size(), 4u);
}

TEST(PdfObjekte, FelderUndVerzeichnisse) {
    Ausgabe dev;
    TKPPDFNull host(&dev);
    std::vector<TKPCustomPDFType*> leer;
    // An empty list writes nothing at all, not even the key.
    host.WriteArrayKey("Kids", leer);
    host.WriteDictionaryKey("Font", "F", 1, leer);
    EXPECT_EQ(dev.text(), "");

    TKPPDFNull e1(&dev), e2(&dev), e3(&dev);  // numbers 1..3
    e1.ObjectNumber();
    e2.ObjectNumber();
    e3.ObjectNumber();
    e2.ResourceName = "Im7";
    std::vector<TKPCustomPDFType*> l{&e1, &e2};
    host.WriteArrayKey("Kids", l);
    EXPECT_EQ(dev.text(), "/Kids [ 1 0 R\r\n2 0 R ]\r\n");
    dev.mem.str("");
    std::vector<TKPCustomPDFType*> l3{&e1, &e2, &e3};
    // An object's own resource name replaces prefix and number, but the counter moves on
    // regardless: F4, Im7, then F6 rather than F5.
    host.WriteDictionaryKey("Font", "F", 4, l3);
    EXPECT_EQ(dev.text(), "/Font << /F4 1 0 R\r\n/Im7 2 0 R\r\n/F6 3 0 R >>\r\n");
    dev.mem.str("");
    // With an empty prefix no names are written, and even the resource name Im7 is dropped.
    host.WriteDictionaryKey("XObject", "", 0, l);
    EXPECT_EQ(dev.text(), "/XObject << 1 0 R\r\n2 0 R >>\r\n");

    TKPPDFArrayObj d(&dev);
    TKPPDFNull ziel(&dev);
    // The next number is the size of the table, so growing it to seven slots gives the target
    // number 7.
    dev.XRef[0].resize(7);
    ASSERT_EQ(ziel.ObjectNumber(), 7u);
    d.AddReference("Heading", &ziel);
    d.AddNamePair("Note", "P");
    // Pairs with an empty key, a null target or an empty value are skipped, so two of the five
    // calls reach the output.
    d.AddReference("", &ziel);
    d.AddReference("X", nullptr);
    d.AddNamePair("Y", "");
    dev.mem.str("");
    d.WriteObject();
    EXPECT_EQ(dev.text(), std::to_string(d.FObjectNumber) + " 0 obj\r\n<<\r\n/Heading 7 0 R/Note/P>>\r\nendobj\r\n");

    // owning and borrowed containers
    {
        // True makes the array borrow its entries. An owning array would delete e1, which lives on
        // the stack.
        TKPPDFArray geliehen(&dev, true);
        geliehen.Add(&e1);
    }  // e1 still alive
    EXPECT_EQ(e1.AsString(), "null");
}

TEST(PdfObjekte, FehlerUndMeldungen) {
    TKPPDFNull ohne(nullptr);
    try {
        ohne.WriteObject();
        FAIL();
    } catch (const EKPPDFError& e) {
        EXPECT_STREQ(e.what(), "Object has no owner");
    }
    Ausgabe dev;
    TKPCustomPDFType basis(&dev);
    std::stringstream in;
    // Returns the text of the exception, or "keine" if nothing was thrown, so a missing error
    // fails the comparison too.
    auto meldung = [](auto f) {
        try {
            f();
        } catch (const EKPPDFError& e) {
            return std::string(e.what());
        }
        return std::string("keine");
    };
    EXPECT_EQ(meldung([&] { basis.AsString(); }), "AsString is not implemented for this obj");
    EXPECT_EQ(meldung([&] { basis.SetAsString("", in); }), "SetAsString is not implemented for this obj");
    EXPECT_EQ(meldung([&] { dev.CheckPageStarted(); }), "Page has not been started!");
    dev.DocumentOpen = false;
    EXPECT_EQ(meldung([&] { dev.Write("x"); }), "Device not open");
    // The open state is checked before the page: the same call that complained about the page
    // above now reports the closed device.
    EXPECT_EQ(meldung([&] { dev.CheckPageStarted(); }), "Device is not open!");

    std::vector<std::pair<int, std::string>> fehler, status;
    std::u16string nachricht;
    dev.OnError = [&](TKPPDFOutput*, int, const std::string& m, int code) { fehler.push_back({code, m}); };
    dev.OnStatus = [&](TKPPDFOutput*, void*, int, int code, const std::u16string&) { status.push_back({code, ""}); };
    dev.OnMessage = [&](TKPPDFOutput*, void*, int, const std::u16string& m, int) { nachricht = m; };
    dev.ReportMessage(1, "Kap1");
    dev.ReportMessage(3, "Die Datei \"a.pdf\" kann nicht angelegt werden.");
    // An unknown code gives the general text and drops the argument.
    dev.ReportMessage(99, "x");
    dev.ReportMessage(20, "");
    // Code 20 goes to OnMessage instead of OnError, so four reports make three errors, while
    // OnStatus hears of all four.
    ASSERT_EQ(fehler.size(), 3u);
    EXPECT_EQ(fehler[0].second, "Das Sprungziel \"Kap1\" wurde nicht gefunden.");
    EXPECT_EQ(fehler[1].second, "Die Datei \"a.pdf\" kann nicht angelegt werden.");
    EXPECT_EQ(fehler[2].second, "Interner Fehler im PDF-Schreiber.");
    EXPECT_EQ(nachricht, u"/Message \"Start Page\"");
    EXPECT_EQ(status.size(), 4u);
}

TEST(PdfObjekte, LesenAusEingabedatei) {
    // Stands in for a real object and keeps the text that ReadFromInput hands to SetAsString.
    struct Seitenbaum : TKPCustomPDFType {
        using TKPCustomPDFType::TKPCustomPDFType;
        std::string gelesen;
        void SetAsString(const std::string& t, std::istream&) override { gelesen = t; }
    };
    Ausgabe dev;
    Seitenbaum s(&dev);
    std::stringstream in("xx<</Type /Pages /Kids [<<<</A 1>>>>] >>\nstream");
    s.ReadFromInput(in, 2);
    // Reading starts at offset 2 and runs through the nested brackets up to the word stream, which
    // is not included; the line feed before it is.
    EXPECT_EQ(s.gelesen, "<</Type /Pages /Kids [<<<</A 1>>>>] >>\n");
    s.gelesen.clear();
    s.ReadFromInput(in, 0);
    // This dictionary never closes, so nothing may be handed over; the expectation below covers
    // this call and the one at offset 0.
    std::stringstream offen("x<</Type /Pages");
    s.ReadFromInput(offen, 1);
    EXPECT_EQ(s.gelesen, "");
}

TEST(PdfObjekte, Verschluesselung) {
    Ausgabe dev;
    TKPPDFString s(&dev, "Geheim", false);
    EXPECT_EQ(EncryptText(&s, "abc"), "abc");  // not encrypted: unchanged
    EXPECT_EQ(s.AsString(), "(Geheim)");
    // Setting a file key is what switches encryption on. The length is given explicitly, as for
    // other binary strings here.
    dev.FileKey = std::string("\x01\x02\x03\x04\x05", 5);
    std::string c = EncryptText(&s, "Geheim");
    EXPECT_NE(c, "Geheim");
    // RC4 is its own inverse under the same object key
    std::string back = c;
    EncryptObjectBytes(reinterpret_cast<const uint8_t*>(dev.FileKey.data()), 5, s.ObjectNumber(),
                       reinterpret_cast<uint8_t*>(back.data()), back.size());
    EXPECT_EQ(back, "Geheim");
    // Encryption comes before escaping: the cipher bytes may contain brackets or backslashes,
    // which must be escaped to keep the literal intact.
    EXPECT_EQ(s.AsString(), LiteralString(c));
    // the key is that of the writing object
    TKPPDFNull anderes(&dev);
    // A number of its own gives this object a different key, so the same text encrypts
    // differently. Text must therefore be encrypted for the object that it is written in.
    anderes.ObjectNumber();
    EXPECT_NE(EncryptText(&anderes, "Geheim"), c);
    EXPECT_EQ(EncryptText(&s, ""), "");
    s.Unencrypted = true;
    EXPECT_EQ(EncryptText(&s, "abc"), "abc");
}

TEST(PdfObjekte, AusgabeKopieren) {
    Ausgabe dev;
    dev.Write("%PDF-1.4");
    // Without a buffer the call only returns the full size, 8, and it returns the same when the
    // buffer is too small, so a caller can ask first and then allocate.
    EXPECT_EQ(dev.CopyOutput(nullptr, 0), 8);
    char buf[4] = {};
    EXPECT_EQ(dev.CopyOutput(buf, 4), 8);  // never past the buffer
    EXPECT_EQ(std::string(buf, 4), "%PDF");
    dev.Write("X");  // writing goes on at the end
    EXPECT_EQ(dev.text(), "%PDF-1.4X");

    std::string name = ::testing::TempDir() + "kv_ausgabe_kopie.pdf";
    {
        std::ofstream alt(name, std::ios::binary);
        alt << std::string(100, 'z');  // longer than the document
    }
    // The old file holds 100 bytes and the document 9; unless saving cuts the file, 91 old bytes
    // would follow the new text.
    dev.SaveOutputToFile(name);
    std::ifstream f(name, std::ios::binary);
    std::string inhalt((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(inhalt, "%PDF-1.4X");
    std::remove(name.c_str());
}
