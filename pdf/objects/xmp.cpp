/*
 * Builds an XMP metadata packet as UTF-16 text and hands it out as little-endian bytes. The
 * constructor writes the opening tags, BeginDescription opens an element, the property methods
 * append to it, and Finish closes everything still open. The open element and its prefix are
 * shared state: they name the properties and decide which closing tag is due. Property values pass
 * through Escape, whereas raw text goes in as it is.
 */
#include "pdf/objects/xmp.h"

#include <cstdio>
#include <stdexcept>

namespace kv::pdf {

// Malformed input does not fail: each bad byte or sequence becomes U+FFFD and reading goes on
// behind it.
std::u16string Utf8ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if (c >= 0xC2 && c <= 0xF4) {
            // Lead bytes below 0xC2 or above 0xF4 cannot begin a valid sequence and keep the
            // preset U+FFFD with length 1.
            size_t need = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            char32_t v = c & (need == 1 ? 0x1F : need == 2 ? 0x0F : 0x07);
            size_t k = 1;
            // Six bits are added per following byte. E2 82 AC starts with 2, becomes 0x82 and then
            // 0x20AC, the euro sign.
            for (; k <= need && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) v = (v << 6) | (p[i + k] & 0x3F);
            if (k == need + 1) {
                const char32_t minimum = need == 1 ? 0x80 : need == 2 ? 0x800 : 0x10000;
                // Rejects overlong forms, surrogates and values past U+10FFFF. E0 80 80 decodes to
                // 0, below the minimum 0x800, and becomes one U+FFFD for all three bytes.
                if (v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) cp = v;
                len = k;
            } else {
                len = k;  // truncated sequence: one replacement for what was read
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

XMPPacket::XMPPacket() {
    // The U+FEFF comes out of Finish as the bytes FF FE, from which a reader of the packet can
    // tell the byte order.
    text_ += u"<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    put("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"3.1-701\">\n");
    put("<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
}

// Nothing is escaped here; callers do that for values.
void XMPPacket::put(const std::string& ascii) { text_ += Utf8ToUtf16(ascii); }

std::string XMPPacket::qualified(const std::string& name) const {
    return prefix_.empty() ? name : prefix_ + ":" + name;
}

void XMPPacket::BeginDescription(const std::string& element, const std::string& prefix,
                                 const std::string& namespaceUri) {
    // The same element and prefix carry on in the open description; the namespace takes no part in
    // the comparison. An empty element merely closes the current one, after which AddProperty
    // throws.
    if (element == element_ && prefix == prefix_) return;
    CloseDescription();
    element_ = element;
    prefix_ = prefix;
    if (element_.empty()) return;
    if (!prefix_.empty())
        put("<" + element_ + " rdf:about=\"\"\n xmlns:" + prefix_ + "=\"" + namespaceUri + "\">\n");
    else
        put("<" + element_ + " rdf:about=\"\">\n");
}

void XMPPacket::CloseDescription() {
    // The tag has to be written before the name is cleared. A second call writes nothing.
    if (!element_.empty()) put("</" + element_ + ">\n");
    element_.clear();
    prefix_.clear();
}

// The result is pure ASCII: U+00E9 becomes "&#233;" and the pair D83D DE00 becomes "&#128512;".
// Quotes stay as they are, since values go between tags and not into attributes. Text that is
// already escaped would be escaped twice.
std::u16string XMPPacket::Escape(const std::u16string& v) {
    std::u16string out;
    out.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        char16_t c = v[i];
        if (c == u'<') out += u"&lt;";
        else if (c == u'>') out += u"&gt;";
        else if (c == u'&') out += u"&amp;";
        else if (c < 128) out += c;
        else {
            // A surrogate pair is one character: reference its code point, since
            // a reference to a single surrogate is not well-formed XML.
            uint32_t cp = c;
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < v.size() && v[i + 1] >= 0xDC00 && v[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(v[i + 1]) - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                cp = 0xFFFD;
            }
            std::string num = "&#" + std::to_string(cp) + ";";
            out.append(num.begin(), num.end());
        }
    }
    return out;
}

// Decoding comes first so that Escape sees characters and not single UTF-8 bytes.
void XMPPacket::AddProperty(const std::string& name, const std::string& value, int form) {
    AddProperty(name, Utf8ToUtf16(value), form);
}

void XMPPacket::AddProperty(const std::string& name, const std::u16string& value, int form) {
    // Thrown before anything is written, so the packet is unchanged by the failed call.
    if (element_.empty()) throw std::runtime_error("XMP - no property defined!");
    const std::string q = qualified(name);
    hasProperties_ = true;
    if (value.empty() && form == Simple) {
        put(" <" + q + "/>\n");
        return;
    }
    put(" <" + q + ">");
    if (form == Unordered) {
        put("\n <rdf:Bag>\n");
        if (value.empty()) {
            put("  <rdf:li/>\n");
        } else {
            // Each comma ends an item. "a,b" gives two items, "a,,b" has an empty one in the
            // middle, and "a," gives only one because nothing is left after the comma. Blanks
            // after a comma stay in the item.
            size_t start = 0;
            for (;;) {
                size_t comma = value.find(u',', start);
                if (comma == std::u16string::npos) {
                    if (start < value.size()) {
                        put("  <rdf:li>");
                        put(Escape(value.substr(start)));
                        put("</rdf:li>\n");
                    }
                    break;
                }
                put("  <rdf:li>");
                put(Escape(value.substr(start, comma - start)));
                put("</rdf:li>\n");
                start = comma + 1;
            }
        }
        put(" </rdf:Bag>\n");
    } else if ((form == Ordered || form == Alternative) && value.empty()) {
        const std::string c = form == Ordered ? "Seq" : "Alt";
        put("<rdf:" + c + ">\n  <rdf:li xml:lang=\"x-default\"/>\n</rdf:" + c + ">");
    } else if (form == Ordered) {
        // Unlike the bag, the value stays a single item even if it contains commas.
        put("\n<rdf:Seq>\n  <rdf:li>");
        put(Escape(value));
        put("</rdf:li>\n </rdf:Seq>");
    } else if (form == Alternative) {
        put("\n <rdf:Alt>\n  <rdf:li xml:lang=\"x-default\">");
        put(Escape(value));
        put("</rdf:li>\n </rdf:Alt>");
    } else {
        put(Escape(value));
    }
    put("</" + q + ">\n");
}

// tm counts years from 1900 and months from 0, so 124 and 0 give 2024 and 01. The "Z" means UTC
// and nothing is converted, so the caller must pass UTC.
std::string XMPPacket::FormatDate(const std::tm& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

void XMPPacket::AddDate(const std::string& name, const std::tm& t) {
    AddProperty(name, FormatDate(t), Simple);
}

// The text must be well-formed at this point of the packet; no open description is demanded.
void XMPPacket::AddRaw(const std::string& text) { put(text); }

std::string XMPPacket::Finish(bool pdfaMode) {
    // The closing part is written once. Later calls return the same bytes, whatever their
    // pdfaMode.
    if (!finished_) {
        CloseDescription();
        put("</rdf:RDF>\n</x:xmpmeta>\n");
        // Padding has to stand before the end marker to belong to the packet; it takes 1024 bytes
        // in the result.
        if (pdfaMode) put(std::string(512, ' '));
        put("<?xpacket end=\"w\"?>");
        finished_ = true;
    }
    std::string bytes;
    bytes.reserve(text_.size() * 2);
    for (char16_t c : text_) {
        // Low byte first, whatever the byte order of the machine.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace kv::pdf
