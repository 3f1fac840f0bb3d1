// Document structure: catalog, page tree, pages and link annotations.
#pragma once

#include "pdf/objects/anhaenge.h"
#include "pdf/objects/gliederung.h"
#include "pdf/objects/objekte.h"
#include "pdf/objects/rechteck.h"
#include "pdf/objects/signatur.h"
#include "pdf/objects/struktur.h"
#include "pdf/objects/stroeme.h"
#include "pdf/objects/xmp.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kv::pdf {

class TKPPDFPages;
class TKPPDFPage;
class TKPPDFCatalog;

// document options of the device (8-bit set, bit n = option n)
enum TKPDFOption : uint32_t {
    kpCreateAutoLinks = 1u << 0,
    kpHideToolbar = 1u << 1,
    kpHideMenuBar = 1u << 2,
    kpHideWindowUI = 1u << 3,
    kpCMYKFontMode = 1u << 4,
    kpDisableAutoBoldSimulation = 1u << 5,
    kpAllSymbolFontsAsGlyph = 1u << 6,
    kpScalingNone = 1u << 7,
};
enum TKPPDFPageModes : uint8_t { pwUseNone = 0, kpUseOutlines = 1, kpUseThumbs = 2, kpFullScreen = 3 };
enum TKPPDFZoomModes : uint8_t {
    pwZoomDefault = 0,
    pwZoomFitPage = 1,
    pwZoomFitVertical = 2,
    pwZoomFitHorizontal = 3,
};
enum TKPPDFAMode : uint8_t { kpdfaNone = 0, kpdfaLevelA = 1, kpdfaLevelB = 2, kpdfaLevel3B = 3 };


class TKPPDFLink : public TKPCustomPDFType {
public:
    TKPPDFLink(TKPPDFOutput* owner, TKPPDFCatalog* catalog) : TKPCustomPDFType(owner), Catalog(catalog) {}
    const char* ClassName() const override { return "TKPPDFLink"; }

    TKPPDFCatalog* Catalog;
    bool MissingReported = false;
    std::string DestName;
    std::unique_ptr<TKPCustomPDFType> Attached;
    int32_t Id = 0;
    int32_t Kind = 0;  // 1: signature field
    TKPCustomPDFType* Popup = nullptr;
    std::string AnnotText;
    std::vector<std::string> Strings;
    int32_t PageNumber = 0;

    std::string AsString() override;
    void WriteObject() override;
};

class TKPPDFPage : public TKPCustomPDFType {
public:
    TKPPDFPage(TKPPDFOutput* owner, TKPPDFCatalog* catalog);
    ~TKPPDFPage() override;
    const char* ClassName() const override { return "TKPPDFPage"; }

    TKPPDFCatalog* Catalog;
    std::vector<TKPPDFStream*> Contents;  // owned
    TKPPDFPages* Parent = nullptr;
    int32_t Rotation = 0;
    std::unique_ptr<TKPCustomPDFType> Thumbnail;
    bool Flushed = false;
    int32_t StructParents = -1;
    float Width = 612, Height = 792;
    float AnnotPageHeight = 792;
    std::unique_ptr<TKPPDFArray> Annotations;  // borrowed array
    bool KeepContents = false;
    std::string ExtraKeys;

    void AddContentStream(TKPPDFStream* stream) { Contents.push_back(stream); }
    // pending objects of the resources; the device installs the writer
    std::function<void()> OnFlush;
    void FlushObjects();
    // nullptr when no annotation is made (file targets in PDF/A mode)
    TKPPDFLink* AddLink(const TKPRect& r, const std::string& target, const std::string& action);
    TKPPDFLink* AddWidget(const TKPRect& r, const std::string& entries);
    void WriteObject() override;

private:
    int32_t convertY(int32_t y) const;
    void appendAnnotation(std::unique_ptr<TKPPDFLink> link);
};

class TKPPDFPages : public TKPCustomPDFType {
public:
    TKPPDFPages(TKPPDFOutput* owner, TKPPDFPages* parent = nullptr) : TKPCustomPDFType(owner), ParentNode(parent) {}
    ~TKPPDFPages() override;
    const char* ClassName() const override { return "TKPPDFPages"; }

    std::vector<TKPPDFPage*> Pages;  // owned by the root
    std::vector<TKPPDFPage*> Kids;   // pages of a child node
    std::vector<std::unique_ptr<TKPPDFPages>> Children;
    TKPPDFPages* ParentNode;
    std::vector<std::string> InputKids;  // references of the input file's root kids (appending)
    int32_t InputPageCount = 0;          // pages below them

    void AddPage(TKPPDFPage* page);
    void WriteObject() override;
};

class TKPPDFCatalog : public TKPCustomPDFType {
public:
    explicit TKPPDFCatalog(TKPPDFOutput* owner);
    ~TKPPDFCatalog() override;
    const char* ClassName() const override { return "TKPPDFCatalog"; }

    std::unique_ptr<TKPPDFPages> Root;
    std::unique_ptr<TKPPDFOutline> Outline;
    std::vector<std::unique_ptr<TKPPDFOutlineNode>> OutlineNodes;  // freed with the outline
    bool SubObjectsWritten = false;
    std::set<std::string> NamedDestinations;  // names the names dictionary knows
    TKPCustomPDFType* NamesDictionary = nullptr;  // written when named destinations exist
    // name trees of named destinations and embedded files, their names
    // dictionary (written when a tree has entries) and the associated files
    std::unique_ptr<TKPPDFNamedDest> DestTree, FileTree;
    std::unique_ptr<TKPPDFNames> Names;
    std::vector<std::unique_ptr<TKPDFEmbeddedFiles>> AssociatedFiles;
    // signatures (one update section each) and their fields, listed in the
    // catalog's form dictionary
    std::vector<std::unique_ptr<TKPPDFDocMDP>> Signatures;
    std::vector<TKPPDFLink*> SignatureFields;
    // logical structure of a tagged document, written when it has elements
    std::unique_ptr<TKPPDFStructTreeRoot> StructTree;
    // the trees and the names dictionary, made on first use
    TKPPDFNames* EnsureNames();
    TKPCustomPDFType* Metadata = nullptr;         // metadata stream when it holds properties
    TKPDeviceInfoBlock* Info = nullptr;           // extra strings: "_Lang"

    // device settings
    uint32_t Options = 0;
    uint8_t PageMode = pwUseNone;
    uint8_t ZoomMode = pwZoomDefault;
    uint8_t PDFAMode = kpdfaNone;
    TKPCustomPDFType* Resources = nullptr;  // the device's shared resource object
    std::string OutputIntentsReference;      // the output intents object, when there is one
    // the catalogue dictionary of an input appended to: its outlines,
    // attachments, form and the like are kept where this one has none
    std::string InputCatalog;
    // the input's names dictionary (its catalogue's /Names, read where it refers to one)
    std::string InputNames;
    // PDF/A-3: the file dictionaries of the input's embedded files and of
    // its catalogue's /AF (object number and dictionary, "" when unreadable),
    // the count of embedded files written in place in the tree, and the
    // file dictionaries rewritten with their relationship to the document
    std::vector<std::pair<uint32_t, std::string>> InputFileSpecs, InputAssociatedFiles;
    size_t InputFileSpecsInPlace = 0;
    std::vector<std::unique_ptr<TKPPDFString>> InputFileSpecUpdates;
    // annotations of the document (owned) and the running link count
    std::vector<std::unique_ptr<TKPPDFLink>> AnnotationList;
    int32_t LinkCount = 0;
    int32_t WidgetCount = 0;
    // explicit destination of a named position, empty when unknown (the device installs it)
    std::function<std::string(const std::string& name)> NamedPositionText;

    void AddPage(TKPPDFPage* page);
    TKPPDFPage* PageAt(size_t index) const;
    // document properties into the metadata packet; the information block's
    // effective texts must be computed before (the information object does it)
    void FillMetadata(XMPPacket& packet, const std::tm& documentTime, const std::array<uint8_t, 16>& documentId,
                      const std::string& extraMetadata = {}, const std::string& extraSchema = {});
    virtual void WriteExtraEntries() {}
    virtual TKPCustomPDFType* GetAcroForm() { return nullptr; }
    void WriteObject() override;
};

}  // namespace kv::pdf
