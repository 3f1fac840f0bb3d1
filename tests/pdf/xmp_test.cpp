#include "pdf/objects/xmp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using kv::pdf::XMPPacket;

namespace {

std::tm at(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// UTF-16LE bytes back to text; every unit must be ASCII for the comparison
// strings below, other units come out as "{hex}".
std::string decode(const std::string& bytes) {
    std::string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned v = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (v < 128) out += static_cast<char>(v);
        else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "{%X}", v);
            out += buf;
        }
    }
    return out;
}

const std::string kHeader =
    "<?xpacket begin=\"{FEFF}\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"3.1-701\">\n"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
const std::string kTrailer = "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";

}  // namespace

TEST(XMPPacket, WholePacketForFixedInputs) {
    XMPPacket x;
    x.BeginDescription("rdf:Description", "dc", "http://purl.org/dc/elements/1.1/");
    x.AddProperty("format", std::string("application/pdf"), XMPPacket::Simple);
    x.AddProperty("title", std::string("Plan <A> & Grundriß"), XMPPacket::Alternative);
    x.AddProperty("creator", std::string("Müller"), XMPPacket::Ordered);
    x.AddProperty("subject", std::string("a,b,c"), XMPPacket::Unordered);
    x.BeginDescription("rdf:Description", "dc", "http://purl.org/dc/elements/1.1/");  // same block: nothing
    x.BeginDescription("rdf:Description", "xmp", "http://ns.adobe.com/xap/1.0/");
    x.AddDate("CreateDate", at(2024, 5, 1, 13, 45, 0));
    x.AddProperty("Nickname", std::string(), XMPPacket::Simple);
    x.BeginDescription("rdf:Description", "", "");
    x.AddProperty("plain", std::string("x"), XMPPacket::Simple);
    x.AddRaw("<!-- roh & <unverändert> -->\n");
    EXPECT_TRUE(x.HasProperties());
    const std::string bytes = x.Finish(false);
    const std::string expected = kHeader +
        "<rdf:Description rdf:about=\"\"\n xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        " <dc:format>application/pdf</dc:format>\n"
        " <dc:title>\n <rdf:Alt>\n  <rdf:li xml:lang=\"x-default\">Plan &lt;A&gt; &amp; Grundri&#223;</rdf:li>\n"
        " </rdf:Alt></dc:title>\n"
        " <dc:creator>\n<rdf:Seq>\n  <rdf:li>M&#252;ller</rdf:li>\n </rdf:Seq></dc:creator>\n"
        " <dc:subject>\n <rdf:Bag>\n  <rdf:li>a</rdf:li>\n  <rdf:li>b</rdf:li>\n  <rdf:li>c</rdf:li>\n"
        " </rdf:Bag>\n</dc:subject>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\"\n xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
        " <xmp:CreateDate>2024-05-01T13:45:00Z</xmp:CreateDate>\n"
        " <xmp:Nickname/>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about=\"\">\n"
        " <plain>x</plain>\n"
        "<!-- roh & <unver{E4}ndert> -->\n"
        "</rdf:Description>\n" +
        kTrailer;
    EXPECT_EQ(decode(bytes), expected);
    // Little-endian without a leading byte order mark: starts with '<' 0.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], '<');
    EXPECT_EQ(bytes[1], '\0');
    EXPECT_EQ(bytes.size() % 2, 0u);
    EXPECT_STREQ(XMPPacket::DictionaryText, "/Type/Metadata/Subtype/XML");
}

TEST(XMPPacket, PropertyForms) {
    struct Case {
        const char* value;
        int form;
        const char* expected;
    } cases[] = {
        {"a,b", 3, " <p:k>\n <rdf:Bag>\n  <rdf:li>a</rdf:li>\n  <rdf:li>b</rdf:li>\n </rdf:Bag>\n</p:k>\n"},
        {"a,,b,", 3,
         " <p:k>\n <rdf:Bag>\n  <rdf:li>a</rdf:li>\n  <rdf:li></rdf:li>\n  <rdf:li>b</rdf:li>\n </rdf:Bag>\n</p:k>\n"},
        {"", 3, " <p:k>\n <rdf:Bag>\n  <rdf:li/>\n </rdf:Bag>\n</p:k>\n"},
        {"", 1, " <p:k><rdf:Seq>\n  <rdf:li xml:lang=\"x-default\"/>\n</rdf:Seq></p:k>\n"},
        {"", 2, " <p:k><rdf:Alt>\n  <rdf:li xml:lang=\"x-default\"/>\n</rdf:Alt></p:k>\n"},
        {"", 0, " <p:k/>\n"},
        {"x>y", 0, " <p:k>x&gt;y</p:k>\n"},
    };
    for (const auto& c : cases) {
        XMPPacket x;
        x.BeginDescription("rdf:Description", "p", "urn:p");
        const size_t before = x.Text().size();
        x.AddProperty("k", std::string(c.value), c.form);
        const std::u16string added = x.Text().substr(before);
        EXPECT_EQ(decode(std::string(reinterpret_cast<const char*>(added.data()), added.size() * 2)),
                  c.expected)
            << "value '" << c.value << "' form " << c.form;
    }
}

TEST(XMPPacket, EscapingOfNonAsciiText) {
    struct Case {
        std::u16string in;
        std::u16string out;
    } cases[] = {
        {u"<ä>", u"&lt;&#228;&gt;"},
        {u"\u20AC & \"q\" 'a'", u"&#8364; &amp; \"q\" 'a'"},
        {u"\U0001F600", u"&#128512;"},   // surrogate pair: one reference to the code point
        {std::u16string(1, char16_t(0xD800)), u"&#65533;"},  // lone surrogate
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(XMPPacket::Escape(c.in), c.out);
    // UTF-8 and UTF-16 input give the same packet.
    XMPPacket a, b;
    a.BeginDescription("rdf:Description", "dc", "u");
    b.BeginDescription("rdf:Description", "dc", "u");
    a.AddProperty("t", std::string("Grüße 😀"), 2);
    b.AddProperty("t", std::u16string(u"Grüße 😀"), 2);
    EXPECT_EQ(a.Finish(true), b.Finish(true));
    // Malformed UTF-8 becomes U+FFFD, never raw bytes.
    EXPECT_EQ(kv::pdf::Utf8ToUtf16(std::string("a\xC3") + "b\xFF"), u"a\uFFFDb\uFFFD");
}

TEST(XMPPacket, PaddingOnlyInPdfaMode) {
    XMPPacket plain, pdfa;
    const std::string p = decode(plain.Finish(false));
    const std::string a = decode(pdfa.Finish(true));
    EXPECT_EQ(p, kHeader + kTrailer);
    EXPECT_EQ(a, kHeader + "</rdf:RDF>\n</x:xmpmeta>\n" + std::string(512, ' ') + "<?xpacket end=\"w\"?>");
    // Finishing twice does not add a second trailer.
    EXPECT_EQ(decode(plain.Finish(false)), p);
}

TEST(XMPPacket, PropertyWithoutDescriptionThrowsAndWritesNothing) {
    XMPPacket x;
    const std::u16string before = x.Text();
    try {
        x.AddProperty("a", std::string("b"), 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "XMP - no property defined!");
    }
    EXPECT_THROW(x.AddDate("d", at(2024, 1, 2, 3, 4, 5)), std::runtime_error);
    x.BeginDescription("rdf:Description", "dc", "u");
    x.CloseDescription();
    const std::u16string closed = x.Text();
    EXPECT_THROW(x.AddProperty("a", std::string(), 3), std::runtime_error);
    EXPECT_EQ(x.Text(), closed);
    EXPECT_FALSE(x.HasProperties());
    EXPECT_NE(before, closed);
}
