// XMP metadata packet of the catalog's metadata stream.
// The packet is built as UTF-16 text and handed out as UTF-16LE bytes; the
// metadata stream object writes those bytes unfiltered with the dictionary
// text XMPPacket::DictionaryText.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace kv::pdf {

class XMPPacket {
public:
    // Property forms of AddProperty.
    enum Form : int { Simple = 0, Ordered = 1, Alternative = 2, Unordered = 3 };

    static constexpr const char* DictionaryText = "/Type/Metadata/Subtype/XML";

    XMPPacket();  // writes the header

    void BeginDescription(const std::string& element, const std::string& prefix,
                          const std::string& namespaceUri);
    void CloseDescription();

    // value as UTF-8 or UTF-16 text; throws "XMP - no property defined!"
    // when no description block is open.
    void AddProperty(const std::string& name, const std::string& value, int form);
    void AddProperty(const std::string& name, const std::u16string& value, int form);
    // t is written as given (no time-zone conversion).
    void AddDate(const std::string& name, const std::tm& t);
    void AddRaw(const std::string& text);

    bool HasProperties() const { return hasProperties_; }
    // Text written so far (without the trailer).
    const std::u16string& Text() const { return text_; }

    // Closes the packet (padding in PDF/A mode) and returns the whole packet
    // as UTF-16LE bytes without byte order mark in front.
    std::string Finish(bool pdfaMode);

    // Value escaping: <, >, & as entities, other ASCII as is, everything
    // else as decimal character reference.
    static std::u16string Escape(const std::u16string& value);
    static std::string FormatDate(const std::tm& t);

private:
    void put(const std::string& ascii);
    void put(const std::u16string& s) { text_ += s; }
    std::string qualified(const std::string& name) const;

    std::u16string text_;
    std::string element_;
    std::string prefix_;
    bool hasProperties_ = false;
    bool finished_ = false;
};

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& s);

}  // namespace kv::pdf
