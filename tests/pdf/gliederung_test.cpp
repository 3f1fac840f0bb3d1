// Outline tree, counts and serialisation; information block and dictionary.
#include "pdf/objects/gliederung.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/pdf/pdfausgabe.h"

using namespace kv::pdf;
using namespace std::string_literals;
using Ausgabe = kv::testhilfe::Pdfausgabe;

namespace {

// The unique_ptr keeps ownership in the test; the outline is handed the bare pointer through
// get(). Every node made here has an empty second text and zeros for the remaining numbers, so
// nodes differ only in title.
std::unique_ptr<TKPPDFOutlineNode> knoten(Ausgabe& dev, std::u16string titel) {
    return std::make_unique<TKPPDFOutlineNode>(&dev, std::move(titel), "", 0, 0, 0, 0, 0, 0);
}

}  // namespace

TEST(PdfGliederung, BaumAufbauUndZaehlung) {
    Ausgabe dev;
    TKPPDFOutline o(&dev);
    EXPECT_EQ(o.LastTopLevel(), nullptr);
    EXPECT_EQ(o.CountAll(), 0);
    // Declared after the outline, so the nodes are destroyed before it and before the output
    // device.
    auto a = knoten(dev, u"A"), b = knoten(dev, u"B"), c = knoten(dev, u"C"), d = knoten(dev, u"D"),
         e = knoten(dev, u"E"), f = knoten(dev, u"F");
    o.AddChild(nullptr, a.get());        // top level
    o.AddChild(a.get(), b.get());        // first child
    o.AddChild(a.get(), c.get());        // appended after b
    o.AddChild(b.get(), d.get());        // grandchild
    o.AddSibling(nullptr, e.get());      // top level after a
    o.AddSibling(b.get(), f.get());      // end of b's chain, parent a
    EXPECT_EQ(o.Current, f.get());
    EXPECT_EQ(o.FirstNode, a.get());
    EXPECT_EQ(o.LastTopLevel(), e.get());
    EXPECT_EQ(a->Next, e.get());
    EXPECT_EQ(e->Prev, a.get());
    EXPECT_EQ(e->Parent, nullptr);
    EXPECT_EQ(a->First, b.get());
    EXPECT_EQ(b->Next, c.get());
    EXPECT_EQ(c->Prev, b.get());
    EXPECT_EQ(c->Next, f.get());
    EXPECT_EQ(f->Parent, a.get());
    EXPECT_EQ(d->Parent, b.get());
    EXPECT_EQ(d->Root, &o);
    // The count includes the node itself: a with b, c, f and d gives 5, and the leaf d gives 1.
    // CountAll adds up the top-level chain, 5 for a plus 1 for e.
    EXPECT_EQ(CountDescendants(a.get()), 5);
    EXPECT_EQ(CountDescendants(d.get()), 1);
    EXPECT_EQ(o.CountAll(), 6);
}

TEST(PdfGliederung, SchreibenMitZaehlern) {
    for (bool ohneCount : {false, true}) {
        Ausgabe dev;
        TKPPDFOutline o(&dev);
        o.DontWriteCount = ohneCount;
        auto a = knoten(dev, u"Kapitel\t1"), b = knoten(dev, u"B"), c = knoten(dev, u"C"), d = knoten(dev, u"D");
        o.AddChild(nullptr, a.get());
        o.AddChild(a.get(), b.get());
        o.AddChild(a.get(), c.get());
        o.AddChild(b.get(), d.get());
        o.WriteObject();
        // Object numbers follow the order of first mention, not the order of writing. Writing a
        // takes 1, its /Parent gives the root 2, and /First and /Last give b 3 and c 4. The child
        // d gets 5 when b refers to it.
        const std::string t = dev.text();
        // written depth first: a, b, d, c, then the root
        const std::string count = ohneCount ? "" : " /Count -3";
        // The + 8 covers "endobj" and its CR LF. The title is UTF-16BE with a byte order mark,
        // zero and high bytes escaped in octal, and the tab has become a space. /Count is the
        // number of descendants without the node itself, negated: b, c and d give -3.
        EXPECT_EQ(t.substr(0, t.find("endobj") + 8),
                  "1 0 obj\r\n<<\r\n/Title(\\376\\377\\000K\\000a\\000p\\000i\\000t\\000e\\000l\\000 \\0001)\r\n"
                  "\n/Parent 2 0 R /First 3 0 R /Last 4 0 R" + count + "\r\n>>\r\nendobj\r\n")
            << t;
        EXPECT_NE(t.find("3 0 obj\r\n<<\r\n/Title(\\376\\377\\000B)\r\n\n/Parent 1 0 R /Next 4 0 R /First 5 0 R /Last 5 0 R" +
                         std::string(ohneCount ? "" : " /Count -1") + "\r\n"),
                  std::string::npos)
            << t;
        // d has the higher number but stands earlier, because b's subtree is finished before its
        // sibling c is written.
        EXPECT_LT(t.find("5 0 obj"), t.find("4 0 obj"));
        EXPECT_NE(t.find("4 0 obj\r\n<<\r\n/Title(\\376\\377\\000C)\r\n\n/Parent 1 0 R /Prev 3 0 R\r\n"), std::string::npos);
        // the root keeps its count in both modes
        EXPECT_TRUE(t.ends_with("2 0 obj\r\n<<\r\n/Count 4\n/First 1 0 R\n/Last 1 0 R\r\n>>\r\nendobj\r\n")) << t;
    }
}

TEST(PdfGliederung, KnotenOhneBesitzerUndAnsiTitel) {
    // A node can be built without an owner; the error comes when it is written.
    TKPPDFOutlineNode los(nullptr, u"x", "", 0, 0, 0, 0, 0, 0);
    EXPECT_THROW(los.WriteObject(), EKPPDFError);

    Ausgabe dev;
    // The code is either a Windows character set number or a code page, and it decides how the
    // title bytes are turned into UTF-16.
    struct Fall {
        int32_t code;
        std::string bytes;
        std::u16string titel;
    } faelle[] = {
        {0, "\xC4rger", u"\u00C4rger"},          // ANSI character set: 1252
        {238, "\x8A", u"\u0160"},                // central European
        {204, "\xC0", u"\u0410"},                // Cyrillic
        {1251, "\xC0", u"\u0410"},               // code page given directly
        {65001, "\xC3\xA4", u"\u00E4"},          // UTF-8
        {128, "\x82\xA0", u""},                  // no table here: title stays empty
    };
    for (const auto& f : faelle) {
        TKPPDFOutlineNode n(&dev, f.code, f.bytes, "", 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(n.Title, f.titel) << f.code;
    }
    EXPECT_EQ(CharsetCodePage(136), 950);
    EXPECT_EQ(CharsetCodePage(2), 1252);
}

TEST(PdfInfo, WoerterbuchUndZusatzeintraege) {
    Ausgabe dev;
    TKPDeviceInfoBlock block;
    block.UTF8 = true;
    block.Creator = "Kartevo";
    block.Title = "Plan";
    block.Producer = "vom Aufrufer";
    block.CreationDate = "D:19990101";
    // Two entries survive. "Company Name" gets an underscore for its space, and " Abt.  " is
    // trimmed while its value keeps its spaces. Standard keys are dropped whatever their case, as
    // are the "_Lang" entry, text without an equals sign and an empty name.
    block.ExtraStrings = {"Company Name=M\xC3\xBCller", "producer=x", "Creator=y", "_Lang=de-DE", "ohne", "=leer",
                          " Abt.  = Statik "};
    std::tm t{};
    // tm counts years from 1900 and months from 0, so this is 12 December 2026, 08:00.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 8;
    TKPPDFInfo info(&dev, &block, t);
    const std::string s = info.AsString();
    const std::string datum = FormatDateUTC(t);
    ASSERT_EQ(datum.back(), 'Z');
    // The s suffix is needed because the UTF-16 value holds zero bytes, at which a plain literal
    // would end. The caller's producer and creation date do not appear; the fixed producer text
    // and the passed time replace them.
    EXPECT_EQ(s, "/Creator(Kartevo)\n/Author()\n/Title(Plan)\n/Subject()\n/Keywords()\n/CreationDate(" + datum +
                     ")\n/ModDate(" + datum + ")\n/Producer(" + std::string(KPProducerText) +
                     ")\n/Company_Name(\xFE\xFF\0M\0\xFC\0l\0l\0e\0r)\n/Abt.( Statik )"s);
    EXPECT_EQ(block.CreationDate, block.ModDate);
    EXPECT_EQ(block.EffectiveProducer, KPProducerText);
    EXPECT_EQ(block.EffectiveCreator, "Kartevo");
    EXPECT_EQ(block.EffectiveTitle, "Plan");

    TKPPDFInfo ohneBesitzer(nullptr, &block, t);
    EXPECT_EQ(ohneBesitzer.AsString(), "");
}

TEST(PdfInfo, Umlaute1252UndUtf8GebenDasselbe) {
    Ausgabe dev;
    TKPDeviceInfoBlock a, b;
    a.UTF8 = true;
    // The literal is split before "e" because a hex escape would otherwise take that letter as
    // another digit. ToWide returns UTF-8 in both cases: UTF-8 input passes unchanged, 1252 input
    // is converted.
    EXPECT_EQ(ToWide(a, "Gr\xC3\xB6\xC3\x9F" "e"), "Gr\xC3\xB6\xC3\x9F" "e");
    EXPECT_EQ(ToWide(b, "Gr\xF6\xDF" "e"), "Gr\xC3\xB6\xC3\x9F" "e");

    TKPDeviceInfoBlock quelle;
    quelle.UTF8 = true;
    quelle.Author = "A";
    quelle.Keywords = "k";
    quelle.NoInfo = true;
    quelle.ExtraStrings = {"x=1"};
    quelle.Copyright = "c";
    quelle.EffectiveTitle = "e";
    TKPDeviceInfoBlock ziel;
    ziel.Assign(quelle);
    EXPECT_TRUE(ziel.UTF8);
    EXPECT_EQ(ziel.Author, "A");
    EXPECT_EQ(ziel.Keywords, "k");
    EXPECT_TRUE(ziel.NoInfo);
    EXPECT_EQ(ziel.ExtraStrings, quelle.ExtraStrings);
    EXPECT_EQ(ziel.Copyright, "");
    EXPECT_EQ(ziel.EffectiveTitle, "");
}
