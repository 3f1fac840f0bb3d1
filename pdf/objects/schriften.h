// Fonts of a document: selection for logical fonts, the font dictionaries
// (simple TrueType, composite Type0 with a CIDFontType2 descendant,
// predefined CJK fonts, standard Type1 fonts), their descriptors, widths,
// font programs (whole or subset), single-byte encodings, W arrays,
// CIDToGIDMaps and ToUnicode maps.
//
// Faces come from a face source: by default the installed fonts (found
// through fontconfig, read as files); tests give their own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/objects/objekte.h"
#include "pdf/objects/stroeme.h"
#include "pdf/objects/truetype.h"

namespace kv::platform {
class FontProvider;
}

namespace kv::pdf {

// The installed fonts (fontconfig and FreeType) as the writer measures and outlines them.
platform::FontProvider& InstalledFontProvider();

enum TKPPDFFontMode : uint8_t {
    kpUseTrueTypeFonts = 0,
    kpEmbedTrueTypeFonts = 1,
    kpEmbedSymbolTrueTypeFonts = 2,
    kpUseBase14Type1Fonts = 3,
    kpEmbedSubsetTrueType_Charsets = 4,
    kpEmbedSubsetTrueType_UsedChar = 5,
    kpEmbedType3 = 6,
    kpEmbedCIDFonts = 7,
};
enum TKPPDFCidFontMode : uint8_t { kpCIDOff = 0, kpCIDUnicode = 1, kpCIDSymbolOnly = 2 };

// Prefix of the names of subset fonts.
// The tag of a subset ("ABCDEF+"): six capitals from a hash of the font's
// name and the glyphs it holds, so that different subsets carry different tags.
std::string SubsetTag(const std::string& fontName, const std::vector<uint8_t>& usedGlyphs);

// ---------------------------------------------------------------- texts

// Windows code page of a GDI character set (1252 by default).
int32_t CodePageOfCharset(int32_t Charset);
// CJK state of a character set: 1 Japanese, 2 Korean, 3 simplified and 4
// traditional Chinese, otherwise 0.
int32_t CjkStateOfCharset(int32_t Charset);
// Character of a byte in a code page (the byte itself where there is no table).
char32_t CodePageChar(int32_t CodePage, uint8_t Byte);
// Byte of a character in a code page; false when the code page has none.
bool CodePageByte(int32_t CodePage, char32_t Char, uint8_t& Byte);

// The "/Encoding" value text of a simple font (WinAnsi or a Differences
// dictionary body); Body is empty for "/WinAnsiEncoding".
std::string EncodingBody(int32_t Charset, uint8_t PDFAMode);

// The character at Text[At] of UTF-16 text, a surrogate pair joined, and the
// units it takes (1 or 2); a lone half of a pair stands for itself.
inline char32_t CharAt16(const char16_t* Text, size_t Count, size_t At, size_t& Units) {
    const char16_t c = Text[At];
    if (c >= 0xD800 && c <= 0xDBFF && At + 1 < Count && Text[At + 1] >= 0xDC00 && Text[At + 1] <= 0xDFFF) {
        Units = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(Text[At + 1]) - 0xDC00);
    }
    Units = 1;
    return c;
}

// ToUnicode CMap of (code, Unicode) pairs; TwoByte: codes of four digits.
// A character above U+FFFF is written as its UTF-16 surrogate pair.
std::string ToUnicodeCMapText(std::vector<std::pair<uint32_t, uint32_t>> Pairs, bool Identity16, bool Identity8);
// Body of a W array of (key, width) entries ("[" ... "]"), leaving out the default width.
std::string WArrayText(std::vector<std::pair<uint32_t, int32_t>> Entries, int32_t DefaultWidth);
// PostScript name of a face ("Times New Roman" -> "TimesNewRoman").
std::string PostScriptName(const std::string& Face);
// "#", blank and bytes above 127 as "#" and two hex digits.
std::string EscapeFontName(const std::string& Name);

// ---------------------------------------------------------------- objects

class TKPFontDescriptor;
class TKPPDFFont;
class TKPFontList;

// A font program: the complete font file, its parsed tables and the record
// of what the document uses; written whole or as a subset.
class TKPPDFFontStream : public TKPPDFStream {
public:
    explicit TKPPDFFontStream(TKPPDFOutput* owner) : TKPPDFStream(owner) {}
    const char* ClassName() const override { return "TKPPDFFontStream"; }
    TKP_TTF_CMAP Tables;
    bool HasTables = false;
    std::vector<uint16_t> UsedChars;  // 65,536 bits
    int32_t MarkedCount = 0;
    std::string FontFile;
    bool Embedded = false, Raw = false, Full = false;
    bool CidForm = false;
    std::string Key, FontName;
    bool SubsetWritten = false;  // the last write was a subset
    void WriteStream() override;
};

// Widths of a composite font and the CIDs of its characters.
class TKPPDFWArray : public TKPCustomPDFType {
public:
    explicit TKPPDFWArray(TKPPDFOutput* owner) : TKPCustomPDFType(owner) { Bare = true; }
    const char* ClassName() const override { return "TKPPDFWArray"; }
    struct Entry {
        uint16_t width = 0, cid = 0, glyph = 0;
        bool used = false;
    };
    std::map<uint32_t, Entry> Codes;
    int32_t CidCounter = 0;
    // characters above U+FFFF where CIDs are the characters: they take the CIDs of
    // the surrogate halves, which no character has, from D800 up
    int32_t SurrogateCids = 0;
    int32_t DefaultWidth = 1000;
    int32_t Kind = 1;
    std::string AsString() override;
    std::string CidToGidData() const;
};

class TKPFontDescriptor : public TKPCustomPDFType {
public:
    TKPFontDescriptor(TKPPDFOutput* owner, TKPPDFFont* font) : TKPCustomPDFType(owner), Font(font) {}
    const char* ClassName() const override { return "TKPFontDescriptor"; }
    TKPPDFFont* Font;
    std::string FontName;
    int32_t Ascent = 0, CapHeight = 0, Descent = 0, Flags = 32, ItalicAngle = 0, StemV = 0, AvgWidth = 0,
            Leading = 0, MaxWidth = 0, XHeight = 0;
    int32_t BBox[4] = {0, 0, 0, 0};  // left, bottom, right, top
    TKPPDFFontStream* Program = nullptr;  // shared through the list's cache
    bool Embed = false, FullEmbed = false;
    int32_t CodeToGlyph[258] = {};
    double Scale = 1.0;
    int32_t CJKState = 0;
    int32_t CIDKind = 0;
    std::unique_ptr<TKPPDFName> Descendant, CIDSystemInfo;
    std::unique_ptr<TKPPDFStream> CIDSet;
    std::string AsString() override;
};

// One glyph procedure of a glyph-procedure (Type 3) font.
struct TKPDF_Type3CharProcs {
    std::string Key;      // code(s) as hex digits, "#", font number
    int32_t Width = 0;    // advance, thousandths of the em
    std::string Content;  // path operators
    int32_t Box[4] = {0, 0, 0, 0};  // left, bottom, right, top
};

// One part of a glyph-procedure font: at most 66 glyphs with codes 33 upwards.
struct TKPDF_Type3Element {
    std::vector<uint64_t> Presence = std::vector<uint64_t>(1024, 0);  // one bit per UTF-16 code
    std::vector<TKPDF_Type3CharProcs> Glyphs;
    bool has(char16_t c) const { return (Presence[c >> 6] >> (c & 63)) & 1; }
};

class TKPDF_Type3 {
public:
    static constexpr size_t PartSize = 66;
    std::vector<TKPDF_Type3Element> Parts;
    // Code (33...) and part of each glyph of a text; marks joined to a Thai
    // base character get code 0 and part -1.
    void MapGlyphs(const class TKPPDFFont& Font, const char16_t* Text, int32_t Count, std::vector<uint8_t>& Codes,
                   std::vector<int32_t>& PartsOut);
    // The ToUnicode map of a part.
    static std::string PartCMap(const TKPDF_Type3Element& Part);
};

class TKPPDFFont : public TKPCustomPDFType {
public:
    TKPPDFFont(TKPPDFOutput* owner, TKPFontList* list) : TKPCustomPDFType(owner), List(list) {}
    const char* ClassName() const override { return "TKPPDFFont"; }
    TKPFontList* List;
    std::string Dictionary;  // without the leading "/"
    std::string FaceName, RequestedName, ReplacedName;
    int32_t Style = 0;  // 1 bold, 2 italic
    int32_t Charset = 0, CodePage = 1252;
    int32_t LogWidth = 0;
    int32_t Number = 0;
    int32_t FirstChar = 32, LastChar = 255;
    std::unique_ptr<TKPPDFNumArray> Widths;
    std::unique_ptr<TKPFontDescriptor> Descriptor;
    std::unique_ptr<TKPPDFStream> CMap;
    std::unique_ptr<TKPPDFWArray> WArray;
    std::unique_ptr<TKPPDFStream> CIDToGID;
    int32_t CJKState = 0;
    bool Standard = false, CidCapable = false, Type3 = false, Symbolic = false;
    // made for a form field's appearance while the document's fonts are
    // composite or glyph-procedure ones: drawn text gets a font of its own
    bool FieldSingleByte = false;
    // a content stream or an appearance names the font (set by the device);
    // a font that was only measured is neither written nor in the resources
    bool InContent = false;
    bool HasBoldFace = true, HasItalicFace = true;  // the face has the style itself (else it is simulated)
    int32_t AvgWidth = 500, Ascent1000 = 800, Cell1000 = 1000;  // for measuring
    int32_t UnitsAscent = 0;
    std::unique_ptr<TKPDF_Type3> Glyphs3;  // glyph procedures of a Type 3 font
    std::vector<std::string> PartReferences;  // written parts 1, 2, ... of a Type 3 font
    std::vector<std::unique_ptr<TKPCustomPDFType>> Type3Objects;

    bool IsCid() const { return Descriptor && Descriptor->CIDKind != 0; }
    TKPPDFFontStream* Program() const { return Descriptor ? Descriptor->Program : nullptr; }

    // widths in units of Size
    double TextWidth(const uint8_t* Bytes, int32_t Count, double Size) const;
    double TextWidthW(const char16_t* Chars, int32_t Count, double Size, bool SkipBlanks) const;
    // glyph of a character (0 when none or no tables)
    uint16_t GlyphOfChar(char32_t C) const;
    bool HasGlyph(char32_t C) const;
    void MarkUsedText(const uint8_t* Bytes, int32_t Count);
    void MarkUsedTextW(const char16_t* Chars, int32_t Count);
    // CID of a character in a composite font; Width in and out (thousandths)
    int32_t MapCID(uint32_t Code, int32_t& Width);

    void WriteObject() override;
    std::string ResourceEntry();  // value text for the resource dictionary

private:
    void writeType3();
};

// The fonts of one document with the shared font programs and encodings.
class TKPFontList {
public:
    explicit TKPFontList(TKPPDFOutput* owner) : Owner(owner) {}

    struct Face {
        bool Found = false;
        std::string Family;   // the family actually obtained
        std::string File;     // the bytes of its font file (one face)
        bool Bold = false, Italic = false;
    };
    using FaceSource = std::function<Face(const std::string& name, bool bold, bool italic)>;

    TKPPDFOutput* Owner;
    uint8_t FontMode = kpUseTrueTypeFonts;
    uint8_t CidFontMode = kpCIDOff;
    uint8_t PDFAMode = 0;
    bool WriteToUnicode = false;  // kpWriteToUnicodeCMAP
    // Fonts selected now are embedded single-byte TrueType fonts, whatever the
    // document's font mode (the appearances of form fields in PDF/A).
    bool SingleByteOnly = false;
    std::vector<std::string> ExcludedFonts, IncludeOnly;
    std::map<std::string, std::string> Substitutes;  // lower-case face -> face
    std::string SansSerifReplacement = "Microsoft Sans Serif";
    FaceSource Source;  // default: the installed fonts
    std::vector<std::unique_ptr<TKPPDFFont>> Fonts;
    std::vector<std::unique_ptr<TKPEncodingVector>> Encodings;
    std::vector<std::unique_ptr<TKPPDFFontStream>> Programs;
    std::string FirstFontName;
    TKPPDFFont* Current = nullptr;
    bool CurrentIsCid = false;
    // message code and text (5 notes, 12 a font that may not be embedded, by name)
    std::function<void(int code, const std::string& text)> OnMessage;
    // names of font resources added (n, value text); the device mirrors them
    std::function<void(TKPPDFFont* font)> OnFontAdded;
    // The font event of an application (none in the program): stage 0 before
    // a font is looked for, 1 when its name was normalised, 2 after its face
    // was loaded, 3 when loading failed; the face name may be changed at
    // stages 0, 1 and 3.
    std::function<void(int stage, int charset, std::string& face)> OnFontEvent;
    // The face obtained differs from the one asked for (requested, style flags, actual).
    std::function<void(const std::string& requested, int style, const std::string& actual)> OnFaceReplaced;

    int32_t EffectiveCidMode() const { return FontMode == kpEmbedCIDFonts ? 1 : CidFontMode; }
    // Finds or creates the font for a logical font; returns its number (1-based).
    int32_t SelectFont(const std::string& FaceName, int32_t Charset, int32_t LogWidth, int32_t Style,
                       bool Type3 = false);
    // The reference text of the encoding of a character set ("/WinAnsiEncoding" or "n 0 R").
    std::string EncodingFor(int32_t Charset, bool Symbolic);
    // Writes every font that content names with its dependants and the shared programs.
    void WriteAll();
    TKPPDFFont* FontAt(int32_t Number) const {
        return Number >= 1 && size_t(Number) <= Fonts.size() ? Fonts[size_t(Number) - 1].get() : nullptr;
    }

    static Face InstalledFace(const std::string& name, bool bold, bool italic);

private:
    void loadTrueTypeFace(TKPPDFFont& font, std::string& face, int32_t charset, bool cjk);
    void message(int code, const std::string& text) {
        if (OnMessage) OnMessage(code, text);
    }
};

}  // namespace kv::pdf
