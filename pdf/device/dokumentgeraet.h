// The PDF document device: output file, document objects (catalog, pages,
// resources, information, encryption), page life cycle, images and forms,
// and the file's header, cross-reference table and trailer.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/device/bildobjekte.h"
#include "pdf/device/inhaltsgeraet.h"
#include "pdf/objects/dokument.h"
#include "pdf/objects/gliederung.h"
#include "pdf/objects/objekte.h"
#include "pdf/objects/ressourcen.h"
#include "pdf/objects/schriften.h"
#include "pdf/objects/sicherheit.h"
#include "pdf/objects/stroeme.h"
#include "platform/grossspeicher.h"
#include "platform/image.h"

namespace kv::pdf {

// The document held in memory: its buffer grows in blocks of huge pages
// (a page image of megabytes written into it costs a few page faults, not
// thousands).
using TKPMemoryStream = std::basic_stringstream<char, std::char_traits<char>, platform::Grossallokator<char>>;

// Engine messages the device sends through ReportMessage.
enum TKPDeviceMessage : int {
    kpMsgInvalidBitmap = 2,
    kpMsgCannotCreateFile = 3,
    kpMsgMetafileError = 4,
    kpMsgText = 5,  // the text as it is
    kpMsgInputFile = 6,
    kpMsgPageNotStarted = 7,
    kpMsgPageAlreadyStarted = 8,
    kpMsgStartPage = 20,
};

// The shared resource object of the document: one dictionary that every page
// and form refers to, written at the end of the document.
class TKPPDFResource : public TKPCustomPDFType {
public:
    explicit TKPPDFResource(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFResource"; }
    ResourceTable Table;
    std::string ExtraEntries;  // further dictionary lines (each ending with CR LF)
    std::string CurrentFont;
    std::unique_ptr<TKPFontList> Fonts;  // the document's fonts
    std::string AsString() override;
    void WriteObject() override;
};

// The metadata stream of the catalog (XMP packet, never compressed).
class TKPPDFMetadata : public TKPPDFStream {
public:
    explicit TKPPDFMetadata(TKPPDFOutput* owner) : TKPPDFStream(owner) {}
    const char* ClassName() const override { return "TKPPDFMetadata"; }
    bool HasProperties = false;
    void WriteDictionaryKeys() override;
};

// The encryption dictionary of the standard security handler.
class TKPPDFEncrypt : public TKPCustomPDFType {
public:
    TKPPDFEncrypt(TKPPDFOutput* owner, std::string body) : TKPCustomPDFType(owner), Body(std::move(body)) {}
    const char* ClassName() const override { return "TKPPDFEncrypt"; }
    std::string Body;  // between "<<" and ">>"
    std::string AsString() override { return Body; }
};

class TKPPDFDevice : public TKPGenericPSDevice, public TKPPDFOutput {
public:
    TKPPDFDevice();
    ~TKPPDFDevice() override;

    // ---- document and page life cycle
    bool BeginDocument(int32_t Width, int32_t Height, int32_t Reserved, int32_t Resolution);
    // Finishes the document and its output. A document without a page (none
    // of its own, none of an input file) would be no valid PDF file: it is
    // not written, its file output is dropped (an older file of the target's
    // name stays), a memory output is freed, message 5 "Document has no
    // pages" is sent, and the result is false.
    bool EndDocument();
    virtual void OpenPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation);
    virtual void ClosePage();
    void CheckPageStarted() override;
    void CloseOutput() override;
    bool BeginMetafile(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes) override;
    void EndMetafile(bool Started) override;
    bool EnsureOutput() override;  // creates the page's (or form's) content stream on first use
    void ResetDrawingState();
    void InvalidateDrawingState() override;

    // slots of the file assembly
    virtual void BeforeInfo() {}
    virtual void WriteHeader();
    virtual void BeforeResources() {}
    virtual void WriteTrailer();
    virtual void ReleaseLinks();
    // input file for incremental use (BeginDocument step 9)
    void ReadInputFile();
    // metadata stream (XMP) from the information block; also sets the catalog's reference
    void FillMetadata();

    // ---- options (set through the command layer)
    std::string FileName;
    // the file written while the document is built; renamed to FileName at
    // its end, removed when the document is given up
    std::string TempFileName;
    bool QuietCreate = false;
    uint8_t PageMode = pwUseNone;
    uint8_t ZoomMode = pwZoomDefault;
    bool ConvertJPEG = false;
    uint16_t Encryption = 0;          // TKPDFEncryption bits
    int32_t Security = kpp40bit;      // TKPDFSecurity
    std::string OwnerPassword, UserPassword;
    std::string InputFileName;
    int32_t InputfileMode = 0;
    bool Thumbnails = false;
    bool MonochromeThumbnails = false;
    uint8_t PDFOptions = 0;           // TKPDFOption bits
    uint8_t PDFAMode = kpdfaNone;
    int32_t CidFontMode = 0;
    int32_t PreselectedCJK = 0;
    uint32_t ExtendedModes = 0;
    // SecondFonts: when its first entry is not blank, only the faces it names are embedded
    std::vector<std::string> ExcludedFonts, SecondFonts, Type3FontList;
    // font events of an application (none in the program), see TKPFontList
    std::function<void(int stage, int charset, std::string& face)> OnFontEvent;
    std::function<void(const std::string& requested, int style, const std::string& actual)> OnFaceReplaced;
    std::string MergeStart, MergeText;
    std::string ExtraText[2];
    int32_t IntOption24 = 0;
    int32_t IntOption32 = -1;
    double FloatOption22 = 0;
    std::string ExtraMessageBeforeFonts;
    bool ErrorFlag = false;
    bool CommandStarted = false;
    TKPDeviceInfoBlock Info;
    bool ForceVersion14 = false;      // the extended device always writes version 1.4

    // engine callback (kind, code, text) and its data
    std::function<void(int kind, int code, const std::string& text)> EngineCallback;
    void* CallbackData = nullptr;
    // start-page hook (input file name, page count), unassigned in the program
    std::function<void(const std::string& name, int32_t pageCount)> OnStartPage;

    // ---- document objects
    std::unique_ptr<TKPPDFCatalog> Catalog;
    std::unique_ptr<TKPPDFNull> NullObject1, NullObject2;
    std::unique_ptr<TKPPDFResource> Resource;
    std::unique_ptr<TKPPDFInfo> InfoObject;
    std::unique_ptr<TKPPDFEncrypt> EncryptObject;
    std::unique_ptr<TKPPDFMetadata> MetadataObject;
    // a PDF/A document without an output intent of its own: the sRGB one
    std::unique_ptr<TKPPDFStream> PdfaProfile;
    std::unique_ptr<TKPPDFString> PdfaIntents;
    TKPSecuritySettings SecuritySettings;
    std::string ExtraMetadata, ExtraSchema;  // extra XMP text (none in the program)
    std::string DocumentID;           // 16 capital letters
    std::tm DocumentTime{};

    TKPImages Images;                 // image-and-form list
    // place image n (1-based) at x, y, w, h in device pixels of the current page
    bool PlaceImage(int32_t N, int32_t X, int32_t Y, int32_t W, int32_t H);
    // A bitmap of a metafile record as an image object, placed over X, Y, W, H
    // (metafile units); Flags 6 only registers it. Returns the image number, 0 when none.
    int32_t WriteDIBImage(bool FirstColorNotBlack, int32_t XSrc, float X, float Y, float W, float H, int32_t YSrc,
                          int32_t WidthSrc, int32_t HeightSrc, int32_t Crop, const uint8_t* Bits,
                          const uint8_t* BitmapInfo, const uint8_t* ColorTable, int32_t Rop,
                          int32_t Flags) override;

    // ---- page state
    int32_t PageCounter = 0;
    float DefaultPageWidth = 612, DefaultPageHeight = 792;  // points
    float PageWidth = 612, PageHeight = 792;                // points
    bool NoPageYet = true;
    int32_t XResolution = 72, YResolution = 72;
    TKPPDFPage* CurrentPage = nullptr;
    TKPPDFPage* LastPage = nullptr;
    std::vector<TKPPDFPage*> PendingPages;  // created, not yet in the page tree (owned)
    TKPPDFStream* CurrentContent = nullptr;
    TKPImageStream* OpenForm = nullptr;
    bool Landscape = false;
    std::unique_ptr<platform::Image> ThumbnailBitmap;
    bool ThumbnailPainted = false;
    std::vector<std::string> NamedPositions;

    // ---- navigation: named positions, destinations, links, outline (navigation.cpp)
    struct NamedPosition {
        std::string Name;  // upper-cased
        TKPPDFPage* Page = nullptr;
        int32_t X = 0, Y = 0;  // device pixels
    };
    std::vector<NamedPosition> NamedPositionList;
    std::vector<TKPPDFOutlineNode*> OutlineNodeList;  // in creation order (owned by the catalog)
    int32_t OutlineCodePage = 1252;
    bool PreserveBookmarkNames = false;  // kpPreserveBookmarkNames
    // Marks the name at X, Y (device pixels) of the current page; AsDestination
    // (or PreserveBookmarkNames) also makes it a named destination of the document.
    void SetNamedPosition(const std::string& Name, int32_t X, int32_t Y, bool AsDestination);
    // A coordinate in page points as device pixels at Resolution, computed
    // wide and held inside 32 bits (a record's rectangle may be hostile).
    static int32_t PointsToDevice(int32_t Points, int32_t Resolution);
    // Destination text of a page position or of a named position (Name not
    // empty); empty, with message 1, for a name never set.
    std::string DestinationText(TKPPDFPage* Page, int32_t Mode, const std::string& Name, bool BareText,
                                int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t Zoom);
    // A link over the rectangle (device pixels): a web or file address, a
    // named destination or a named position. Throws "No page active!" without a page.
    TKPPDFLink* LinkRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, const std::string& Target,
                         const std::string& Action = {});
    // A general annotation over Count points (X, Y pairs, page points from the
    // top unless Flags bit 1 says from the bottom): its own dictionary text,
    // and comma-separated key=value pairs (UTF-8) as text strings, or with a
    // key "#name" as appearances naming a named object.
    TKPPDFLink* AddAnnotation(const int32_t* Points, int32_t Count, int32_t Flags, const std::string& Pairs,
                              const std::string& Dictionary);
    // Adds an outline entry (kinds as the engine's outline commands); returns the number of entries.
    int32_t AddOutlineNode(std::unique_ptr<TKPPDFOutlineNode> Node, int32_t Kind, int32_t N);

    // ---- signatures (navigation.cpp)
    // A signature over the whole file, made with the certificate when the
    // document ends (an invisible signature field of the current or last
    // page). Throws EKPPDFError with a German message when the certificate or
    // key cannot be loaded; nothing is added then.
    TKPPDFDocMDP* AddSignature(const TKPPDFCertificate& Certificate, const std::u16string& Reason);

    // ---- logical structure (navigation.cpp)
    TKPPDFStructTreeRoot* StructureTree();
    // Opens a section of the structure (below the current one, or at the top).
    TKPPDFStructElement* BeginStructureSection(const std::string& Title, bool AtTop);
    void EndStructureSection();
    // Marks what is drawn next on the current page as an element of the given
    // type in the current section, until EndTaggedContent.
    TKPPDFStructElement* BeginTaggedContent(const std::string& Type, const std::string& Title);
    void EndTaggedContent();

    // ---- embedded files (navigation.cpp)
    // PDF/A-1 carries no embedded file: the adding functions then leave the
    // file out, say so through the error callback and return nullptr
    std::vector<std::unique_ptr<TKPDFEmbeddedFiles>> Attachments;  // file attachment annotations
    std::unique_ptr<TKPPDFStream> AttachmentAppearance;             // shared empty appearance
    bool EmbeddedFilesForbidden(const std::string& Name);
    TKPDFEmbeddedFile* AddAssociatedFile(const std::string& Name, const std::string& Description,
                                         const std::string& Subtype);
    TKPDFEmbeddedFile* AddAssociatedFileData(const std::string& Name, const std::string& Description,
                                             const std::string& Subtype, const void* Data, size_t Count);
    // The file is read while the document is written, one buffer at a time.
    TKPDFEmbeddedFile* AddAssociatedFileFromFile(const std::string& Name, const std::string& Description,
                                                 const std::string& Subtype, const std::string& Path);
    // A file attachment annotation from an attachment record over the corners
    // (X1, Y1), (X2, Y2) in device pixels; nullptr when the record holds no
    // file or is damaged. Throws "Page not started" before the first page.
    TKPDFEmbeddedFiles* AddAttachment(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const uint8_t* Record,
                                      size_t Size, const std::u16string& UnicodeName, bool UnicodeNames);

    // ---- input file
    int32_t InputPageCount = 0;
    uint32_t InputPagesObject = 0;
    // an input appended to: its length (its bytes stay as they are) and the
    // offset of its cross-reference table, which the new one points back to
    int64_t InputLength = 0;
    int64_t InputTableOffset = 0;
    std::string InputFirstId;  // the first element of the input's /ID, kept by the update
    std::vector<std::pair<int64_t, int64_t>> OmittedRanges;

    // ---- fonts of the text output (pdf/device/schriftgeraet.cpp)
    void SelectTextState(TKPPDFDeviceWorkBuffer* Buf, double Size) override;
    int32_t GetAvgWidth() override;
    double TextWidth(const char* Text, int32_t Count, double Size) override;
    double TextWidthW(const char16_t* Text, int32_t Count, double Size) override;
    bool IsSymbolFont() override;
    void GetFontMetrics(int32_t& Ascent, int32_t& CellHeight, double Size) override;
    void MarkUsedText(const char* Text, int32_t Count) override;
    void MarkUsedTextW(const char16_t* Text, int32_t Count) override;
    std::string WideToText(const char16_t* Text, int32_t Count) override;
    bool CurrentFontIsCid() override;
    bool FontHasGlyph(char32_t C) override;
    int32_t MapCID(uint32_t Code, int32_t& Width) override;
    int32_t EffectiveCidFontMode() const override;
    int32_t CurrentType3Font() override;
    bool SymbolFacesAsGlyphs() const override {
        return (PDFOptions & kpAllSymbolFontsAsGlyph) != 0 && PDFAMode == kpdfaNone;
    }
    bool FontHasItalicFace() override;
    bool FontHasBoldFace() override;
    bool SkipNextLink = false;         // a 2501 link stands in for the next 501
    int32_t PendingOutlineLevel = 0;   // levels asked for by outline escapes without a text
    // text escapes: links, named positions, outline entries, named objects,
    // image names, hidden text and the text options
    void TextEscape(int32_t Code, const TKPRect& Rect, const std::string& Text) override;
    void ThumbnailRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, TColor Color) override;
    // data escapes: images from file data or raw pixels, attachments, structure, nesting
    // (pdf/device/datenescapes.cpp)
    void WriteMarkedContent(int32_t Code, const TKPRect& Rect, const uint8_t* Data, uint32_t Size) override;
    // Image n of a metafile bitmap over X, Y, W, H (metafile units); Flags 6 draws nothing.
    int32_t DrawDIBImage(int32_t N, float X, float Y, float W, float H, int32_t Flags);
    // The image registered under the name (its own or an alias), 0 for none.
    int32_t ImageByName(const std::string& Name);
    // A pending image name of escapes 512 and 522 becomes an alias of image n.
    void AliasPresetName(int32_t N);
    // Image n over the rectangle X, Y, W, H in the picture's units (top row at Y).
    void DrawImageInRect(int32_t N, double X, double Y, double W, double H);
    // A PNG or JPEG picture given as its file bytes; its image number, 0 when it is none.
    int32_t RegisterImageData(const uint8_t* Data, uint32_t Size);
    int32_t TransparencyAlpha = -1;     // escape 2004: alpha of the images that follow, -1 none
    int32_t StateSaves = 0;             // open saves of escape 520
    std::string AttachmentDescription;  // escape 3009, for the next attachment
    // escape 2002: the caller's structure types, by number ("name", structure type, standard type)
    struct RoleEntry {
        std::string Name, Role, Type;
    };
    std::vector<RoleEntry> RoleEntries;
    int32_t OpenMarkedContent = 0;      // escapes 3014 not yet closed by 3015
    int32_t NestingCounter = 0;         // escapes 3023 and 3024
    bool AutoLink(const std::u16string& Text, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
    // hatched and image brushes as tiling patterns of the resources
    void SetPatternFill(TKPPDFDeviceWorkBuffer* Buf, int32_t Pattern, int32_t Hatch, TColor Color) override;
    std::vector<std::unique_ptr<TKPPDFStream>> PatternStreams;
    void MapType3(const char16_t* Text, int32_t Count, std::vector<uint8_t>& Codes,
                  std::vector<int32_t>& Parts) override;
    bool FontMetrics1000(int32_t& Ascent, int32_t& Descent, int32_t& Cell, int32_t& AvgWidth) override;
    // The font of the current level, selected (or made) in the document's
    // font list; nullptr when no face could be loaded.
    TKPPDFFont* LevelFont();
    // While set the level's font is an embedded single-byte TrueType font of
    // its face whatever the font mode (PDF/A form fields draw their values so).
    bool SingleByteFonts = false;
    // Face source of the font list (tests give their own faces).
    TKPFontList::FaceSource FontSource;

    // ---- forms and playback (pdf/device/formen.cpp)
    void BeginForm(const std::string& Name, int32_t Width, int32_t Height, int32_t ParamA, int32_t XRes,
                   int32_t YRes);
    void EndForm();
    void DrawNamedObject(const std::string& Name, double X, double Y, double Width, double Height,
                         int32_t ParamA);
    TKPImageStream* FindNamedObject(const std::string& Name);
    // OldStyle: WMF bytes, converted first
    void PlayMetafile(const uint8_t* Data, uint32_t Size, bool OldStyle, int32_t X, int32_t Y, int32_t Width,
                      int32_t Height, int32_t XRes, int32_t YRes);
    std::string ObjectReference(int32_t N);
    std::string ObjectSizeText(int32_t N);
    int32_t NamedObjectDepth = 0;

    // the output stream of the file (the content device has its own OutputStream)
    std::iostream*& FileStream() { return TKPPDFOutput::OutputStream; }
    // A write to the file failed (errno value): the unfinished file goes, the
    // target stays as it was, and the German reason is reported once.
    void FileWriteFailed(int ErrorNumber);
    // The first failed write of a document written straight to its file is
    // reported at once (the caller then gets the stream's exception).
    void OutputWriteFailed(int ErrorNumber) override;

protected:
    void DiscardFileOutput();
    // the German reason of a failed write to the file, said once a document
    std::string ReportWriteFailure(int ErrorNumber);
    bool WriteFailureReported = false;
    virtual std::unique_ptr<TKPPDFCatalog> CreateCatalog();
    void PrepareThumbnail();
    void FreeDocumentObjects();

private:
    struct FontKey {
        std::string face;
        int32_t charset = -1, style = 0, width = 0;
        bool type3 = false;  // drawn as a glyph-procedure font
        bool singleByte = false;
        bool operator==(const FontKey&) const = default;
    };
    FontKey lastFontKey_;
    TKPPDFFont* lastFont_ = nullptr;
};

// The extent (hundredths of a millimetre) an old-style metafile gets on a page
// of the given size in points, and its enhanced copy stretched onto that
// extent (empty when the bytes are no old-style metafile).
// Width, height and colour components from the frame header of JPEG data;
// false when the data is no JPEG picture.
bool JpegKopfLesen(const uint8_t* Data, size_t Size, int32_t& Width, int32_t& Height, int32_t& Components);

void OldMetafileExtent(double pageWidth, double pageHeight, int32_t& extentX, int32_t& extentY);
std::vector<uint8_t> ConvertOldMetafile(const uint8_t* data, size_t size, int32_t extentX, int32_t extentY,
                                        std::string* error);

// ---------------------------------------------------------------- interactive forms (formularfelder.cpp)

// A named JavaScript action of the document.
class TKPPDFAction : public TKPCustomPDFType {
public:
    TKPPDFAction(TKPPDFOutput* owner, std::string name, std::string script)
        : TKPCustomPDFType(owner), Name(std::move(name)), Script(std::move(script)) {}
    const char* ClassName() const override { return "TKPPDFAction"; }
    std::string Name;    // upper-cased
    std::string Script;  // UTF-8
    std::string AsString() override;
};

// The interactive form: its field annotations and the default resources.
class TKPDFAcroForm : public TKPCustomPDFType {
public:
    explicit TKPDFAcroForm(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPDFAcroForm"; }
    std::vector<TKPPDFLink*> Fields;  // owned by the catalog's annotation list
    std::unique_ptr<TKPCustomPDFType> DefaultResources;
    std::vector<std::unique_ptr<TKPCustomPDFType>> DefaultFonts;
    // PDF/A: the short font names of the fields with the references of the
    // embedded fonts standing in for them (the default resources name these
    // instead of the four standard fonts)
    std::vector<std::pair<std::string, std::string>> EmbeddedFonts;
    bool NeedAppearances = false;
    bool Signed = false;
    // the default resources object (made on first use; written with the form)
    TKPCustomPDFType* Resources();
    bool HasFields() const;
    void WriteObject() override;
};

// The catalog of the extended device: adds the form and the open actions.
class TKPPDFCatalogEx : public TKPPDFCatalog {
public:
    explicit TKPPDFCatalogEx(TKPPDFOutput* owner) : TKPPDFCatalog(owner) {}
    const char* ClassName() const override { return "TKPPDFCatalogEx"; }
    std::unique_ptr<TKPDFAcroForm> Form;
    std::vector<TKPPDFAction*> OpenActions;
    TKPDFAcroForm* EnsureForm();
    TKPCustomPDFType* GetAcroForm() override;
    void WriteExtraEntries() override;
};

constexpr TColor kpNoColor = 0x1FFFFFFF;

class TKPPDFDeviceEX : public TKPPDFDevice {
public:
    TKPPDFDeviceEX();

    // ---- properties of the next fields
    std::string FieldFont = "Helv";
    std::string FieldFontSize = "0";
    std::string FieldAlignment;  // empty, "0", "1" or "2"
    std::string RealFontFace;
    bool MultiLine = false;
    int32_t FieldFlags = 0;
    int32_t BorderFlags = 0;  // 1 border, 0x400 multi-line
    int32_t FieldCodePage = 0;
    int32_t FieldCharset = 0;
    int32_t FieldKind = 0;  // 0 text, 1 signature, 2 choice, 3 push button
    TColor FieldBackground = kpNoColor, FieldBorderColor = kpNoColor, FieldCheckColor = kpNoColor,
           FieldTextColor = kpNoColor;
    std::string ChoiceItems;  // comma-separated
    int32_t FieldCounter = 0;  // running number of unnamed fields
    std::vector<int32_t> PageSizes;  // width * 10000 + height of the pages written (points)
    std::vector<std::unique_ptr<TKPPDFAction>> Actions;
    std::vector<std::unique_ptr<TKPPDFStream>> FieldAppearances;
    // name=value entries of command 4548
    std::vector<std::string> ValueTexts;
    std::vector<std::pair<std::string, int32_t>> ValueNames;  // sorted by name

    void ResetFieldProperties();

    // A text-type field (text, choice, signature or push button) over the
    // rectangle (page points, top down) with its appearance; the field's
    // dictionary text is the caller's.
    TKPPDFLink* AddTextField(const std::string& FieldText, const std::string& Value, TColor TextColor,
                             TColor BorderColor, TColor Background, const std::string& FontSize, int32_t Borders,
                             const TKPRect& Rect);
    // A button field whose text starts with three digits: bit 1 makes the
    // "Yes" appearance, bit 2 with it a border and an "Off" appearance. A
    // text field's value (UTF-8) given apart from the text is drawn in its
    // appearance; the caller writes it into the dictionary as a text string.
    TKPPDFLink* AddButtonField(const std::string& FieldText, const TKPRect& Rect, TColor CheckColor,
                               TColor BorderColor, TColor Background, const std::string* TextValue = nullptr);
    // A field of the current kind from a device command's text: "@name=value",
    // optionally followed by "@@HINT@@" and a hint.
    TKPPDFLink* AddFieldOfKind(const std::string& Text, const TKPRect& Rect);
    // A check box from "name=value" with an optional hint.
    TKPPDFLink* AddCheckBox(const std::string& Text, const TKPRect& Rect);
    // A link over the polygon (points in page units, x, y, ...), part of the form.
    std::string AddAreaLink(const int16_t* Points, int32_t Count, const std::string& Name, int32_t ParentId,
                            const std::string& Action);
    // A named script; returns its object number.
    uint32_t DefineAction(const std::string& Name, const std::string& Script);
    // Runs the actions of that name on the event ("OPENACTION": when the document opens).
    void AddActionToEvent(const std::string& Event, const std::string& Name);
    // A field property "key=value"; false for unknown keys.
    bool SetFieldProperty(const std::string& Text);

    // A colour profile (ICC data, Components colour components) as a colour
    // space of the resources under its name; a name given before keeps its
    // first profile. Returns the profile's stream, nullptr without data.
    TKPPDFStream* SetColorProfile(const std::string& Name, const uint8_t* Data, uint32_t Size, int32_t Components);
    std::vector<std::unique_ptr<TKPPDFStream>> ColorProfiles;
    TKPPDFStream* SrgbOutputProfile = nullptr;    // "C1" with the count 1
    TKPPDFStream* CustomOutputProfile = nullptr;  // the first other profile
    std::string CustomOutputName;
    std::unique_ptr<TKPPDFString> OutputIntents;  // the catalog's output intents, written at the end

    // switches of the command comments 522 and 523 (a picture's converter sets them)
    bool CommandSwitch522 = false, CommandSwitch523 = false;
    // escape 3005: an encoded image (selector 0 JPEG in RGB, 1 in CMYK, 2 in grey)
    void WriteMarkedContent(int32_t Code, const TKPRect& Rect, const uint8_t* Data, uint32_t Size) override;

    // device commands of recorded pictures (form fields, properties)
    void TextEscape(int32_t Code, const TKPRect& Rect, const std::string& Text) override;
    void Comment(uint32_t Size, const uint8_t* Data) override;
    void OpenPage(int32_t Width, int32_t Height, int32_t XRes, int32_t YRes, int32_t Rotation) override;
    void BeforeResources() override;

protected:
    std::unique_ptr<TKPPDFCatalog> CreateCatalog() override;
    TKPPDFCatalogEx* CatalogEx() { return static_cast<TKPPDFCatalogEx*>(Catalog.get()); }

private:
    // PDF/A: the embedded font standing in for a field's standard font (by its
    // short name) at the character set, with the text (UTF-8) given as its
    // codes marked used; nullptr when no embedded single-byte font is had.
    TKPPDFFont* PdfaFieldFont(const std::string& ShortName, int32_t Charset, const std::string& Text,
                              std::string& Codes);
    std::vector<std::pair<std::string, TKPPDFFont*>> PdfaFieldFonts;  // first font for each short name
    bool NeedAppearancesRefused = false;  // said once a document
};

}  // namespace kv::pdf
