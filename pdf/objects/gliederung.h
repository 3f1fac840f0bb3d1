// Outline (bookmarks) and document information: outline root and items,
// the information block of the export component and the information dictionary.
#pragma once

#include "pdf/objects/objekte.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kv::pdf {

class TKPPDFPage;
class TKPPDFOutline;

class TKPPDFOutlineNode : public TKPCustomPDFType {
public:
    // ANSI title, widened with the code page of textCode (up to 256: a character set)
    TKPPDFOutlineNode(TKPPDFOutput* owner, int32_t textCode, const std::string& ansiTitle, std::string bookmark,
                      int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h, int32_t zoom);
    // UTF-16 title, kept unchanged
    TKPPDFOutlineNode(TKPPDFOutput* owner, std::u16string title, std::string bookmark, int32_t kind, int32_t x,
                      int32_t y, int32_t w, int32_t h, int32_t zoom);
    const char* ClassName() const override { return "TKPPDFOutlineNode"; }

    TKPPDFOutlineNode* Parent = nullptr;
    std::u16string Title;
    TKPPDFPage* Page = nullptr;
    int32_t TextCode = 0;
    int32_t Number = 0;
    int32_t DestKind = 0;
    int32_t X = 0, Y = 0;
    int32_t Width = 0, Height = 0;  // kept: the /FitR size
    int32_t Zoom = 0;
    std::string Bookmark;
    TKPPDFOutline* Root = nullptr;
    TKPPDFOutlineNode* Next = nullptr;
    TKPPDFOutlineNode* Prev = nullptr;
    TKPPDFOutlineNode* First = nullptr;
    TKPPDFOutlineNode* Last = nullptr;

    std::string AsString() override;
    void WriteObject() override;
};

// code page of a character set (content device table); 1252 for all others
int32_t CharsetCodePage(int32_t charset);

// nodes below node at every depth, plus 1 for the node itself
int32_t CountDescendants(TKPPDFOutlineNode* node);

class TKPPDFOutline : public TKPCustomPDFType {
public:
    explicit TKPPDFOutline(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFOutline"; }

    TKPPDFOutlineNode* Current = nullptr;
    TKPPDFOutlineNode* FirstNode = nullptr;

    // destination text of a node ("/Dest [ ... ]"), empty for none; the device installs it
    std::function<std::string(TKPPDFOutlineNode*)> DestinationText;
    bool DontWriteCount = false;  // kpDontWriteOutlineCountProperty
    bool OpenOutline = false;     // counts positive (never set by the program)

    void AddSibling(TKPPDFOutlineNode* after, TKPPDFOutlineNode* node);
    void AddChild(TKPPDFOutlineNode* parent, TKPPDFOutlineNode* node);
    TKPPDFOutlineNode* LastTopLevel() const;
    int32_t CountAll() const;
    std::string AsString() override;
    void WriteObject() override;
};

class TKPDeviceInfoBlock {
public:
    std::string Author, CreationDate, ModDate, Producer, Creator, Title, Subject, Keywords;
    bool NoInfo = false;
    std::vector<std::string> ExtraStrings;  // name=value
    bool UTF8 = false;
    std::string Copyright, CopyrightURL;
    bool PublicDomain = false;
    std::string EffectiveCreator, EffectiveProducer, EffectiveTitle;

    void Assign(const TKPDeviceInfoBlock& other);
};

// block text as UTF-8 for TextString: UTF-8 texts as they are, others from Windows-1252
std::string ToWide(const TKPDeviceInfoBlock& block, const std::string& text);

// producer text of this writer
extern const char* const KPProducerText;

class TKPPDFInfo : public TKPCustomPDFType {
public:
    TKPPDFInfo(TKPPDFOutput* owner, TKPDeviceInfoBlock* block, std::tm documentTime)
        : TKPCustomPDFType(owner), Block(block), DocumentTime(documentTime) {}
    const char* ClassName() const override { return "TKPPDFInfo"; }
    TKPDeviceInfoBlock* Block;
    std::tm DocumentTime;
    std::string AsString() override;
};

}  // namespace kv::pdf
