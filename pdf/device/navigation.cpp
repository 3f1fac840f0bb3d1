// Navigation and embedded files of the document device: named positions and
// destinations, links, outline entries, associated files and file
// attachment annotations.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "pdf/device/dokumentgeraet.h"
#include "platform/codepage.h"

namespace kv::pdf {

namespace {

// Upper-cases byte by byte. SetNamedPosition stores names through this and DestinationText looks
// them up through it, so names that differ just in the case of ASCII letters meet. The unsigned
// char parameter is needed because toupper is undefined for negative values, which bytes above 127
// would otherwise give.
std::string navGross(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}

// Device units to points of 1/72 inch. The division truncates toward zero: 105 units at 600 dpi
// are 7560 / 600 = 12.6 and give 12. The product is formed in 64 bits so that large coordinates do
// not overflow, and a resolution of zero or less leaves the value unchanged instead of dividing by
// it.
int32_t navPunkte(int32_t v, int32_t res) {
    if (res == 72 || res <= 0) return v;
    return int32_t(int64_t(v) * 72 / res);
}

// Builds the value from single bytes, so the result depends neither on the host's byte order nor
// on the alignment of p. Four readable bytes are a precondition; AddAttachment checks the sizes
// before it calls.
uint32_t navLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string navZahl(int32_t v) { return std::to_string(v); }

}  // namespace

// The opposite direction of navPunkte, but rounded instead of truncated: 10 points at 600 dpi are
// 83.33 and give 83. The product is formed in double, so it cannot overflow before the result is
// brought back to 32 bits.
int32_t TKPPDFDevice::PointsToDevice(int32_t Points, int32_t Resolution) {
    return HeldInside32(std::round(double(Points) * Resolution / 72.0));  // halves away from zero
}

// Records a position under its upper-cased name. X and Y stay in device units here;
// DestinationText converts them when the name is used. Entries are appended and not replaced, so a
// repeated name leaves the older entry in the list, where the search from the back no longer
// reaches it.
void TKPPDFDevice::SetNamedPosition(const std::string& Name, int32_t X, int32_t Y, bool AsDestination) {
    if (!Catalog) return;
    TKPPDFPage* page = CurrentPage ? CurrentPage : LastPage;
    // The document's own name tree gets an entry just for real destinations or when bookmark names
    // are to be kept, and it needs a page to point to. The private list below is filled in either
    // case, even with a null page.
    if ((AsDestination || PreserveBookmarkNames) && page) {
        Catalog->EnsureNames();
        Catalog->DestTree->AddDest(Name, DestinationText(page, 0, {}, true, X, Y, 0, 0, 0));
    }
    NamedPositionList.push_back({navGross(Name), page, X, Y});
}

// Writes a destination array, either bare or as a /Dest entry. With a Name the recorded position
// replaces Page, X, Y, Mode and Zoom; without one the arguments count. An unknown name is reported
// and gives an empty string, so callers must be ready for no destination at all.
std::string TKPPDFDevice::DestinationText(TKPPDFPage* Page, int32_t Mode, const std::string& Name, bool BareText,
                                          int32_t X, int32_t Y, int32_t Width, int32_t Height, int32_t Zoom) {
    if (!Name.empty()) {
        const std::string key = navGross(Name);
        // Searching from the back makes the latest position win when a name was recorded twice.
        auto it = std::find_if(NamedPositionList.rbegin(), NamedPositionList.rend(),
                               [&](const NamedPosition& p) { return p.Name == key; });
        if (it == NamedPositionList.rend()) {
            ReportMessage(1, Name);
            return {};
        }
        Page = it->Page;
        X = it->X;
        Y = it->Y;
        // A named position is a point and not an area, so it is written as /XYZ. Zoom 0 tells the
        // viewer to keep its present magnification.
        Mode = 0;
        Zoom = 0;
    }
    std::string s = BareText ? "[" : "/Dest [ ";
    if (Page) s += Page->GetReference() + " ";
    X = navPunkte(X, XResolution);
    Width = navPunkte(Width, XResolution);
    Y = navPunkte(Y, YResolution);
    Height = navPunkte(Height, YResolution);
    // PDF counts y upward from the bottom of the page while Y runs down from the top. On a page
    // 842 points high, Y = 1200 at 600 dpi is 144 points and gives top = 698. Without a page the
    // device's current page height stands in.
    const double hoehe = Page ? Page->Height : PageHeight;
    const int32_t top = int32_t(std::nearbyint(hoehe - Y));
    // For mode 4 with X = 10, Width = 20, top = 700 and Height = 50 the text is "/FitR 10 650 30
    // 700". Mode 5 and unknown values end in the default, /FitB.
    switch (Mode) {
        case 0: s += "/XYZ " + navZahl(X) + " " + navZahl(top) + " " + navZahl(Zoom); break;
        case 1: s += "/Fit "; break;
        case 2: s += "/FitV " + navZahl(X); break;
        case 3: s += "/FitH " + navZahl(top); break;
        // left, bottom, right, top: the height runs down the page from the top
        case 4:
            s += "/FitR " + navZahl(X) + " " + navZahl(top - Height) + " " + navZahl(X + Width) + " " + navZahl(top);
            break;
        case 6: s += "/FitBV " + navZahl(X); break;
        case 7: s += "/FitBH " + navZahl(top); break;
        default: s += "/FitB "; break;
    }
    s += "]";
    return s;
}

TKPPDFLink* TKPPDFDevice::LinkRect(int32_t X, int32_t Y, int32_t Width, int32_t Height, const std::string& Target,
                                   const std::string& Action) {
    if (!CurrentPage || !PageOpen) throw EKPPDFError("No page active!");
    // Position and size are converted separately and then added, so a link of a given width gets
    // the same width in points wherever it stands on the page.
    const int32_t x = navPunkte(X, XResolution), y = navPunkte(Y, YResolution);
    const TKPRect r{x, y, x + navPunkte(Width, XResolution), y + navPunkte(Height, YResolution)};
    // Installed once, with the first link. The callback lets the catalog turn a name into a /Dest
    // entry through DestinationText; it captures this device and so must not be called after the
    // device is gone.
    if (!Catalog->NamedPositionText)
        Catalog->NamedPositionText = [this](const std::string& name) {
            return DestinationText(nullptr, 0, name, false, 0, 0, 0, 0, 0);
        };
    return CurrentPage->AddLink(r, Target, Action);
}

// Points holds Count pairs of x and y, already in page points: no resolution is applied. Pairs is
// a comma-separated list of key=value entries for the annotation dictionary, and Dictionary is
// copied into it as it stands. The pointer returned is not owned by the caller.
TKPPDFLink* TKPPDFDevice::AddAnnotation(const int32_t* Points, int32_t Count, int32_t Flags, const std::string& Pairs,
                                        const std::string& Dictionary) {
    if (!CurrentPage || !Catalog) throw EKPPDFError("No page active!");
    std::vector<int32_t> x, y;
    for (int32_t i = 0; Points && i < Count; ++i) {
        x.push_back(Points[2 * i]);
        // Flag 2 says that y already counts from the bottom of the page. Otherwise it is flipped:
        // on a page 842 high, 100 becomes 742.
        y.push_back((Flags & 2) ? Points[2 * i + 1]
                                : int32_t(std::lround(double(CurrentPage->Height) - Points[2 * i + 1])));
    }
    std::string rect = "/Rect [0 0 0 0]";
    if (!x.empty()) {
        const auto [x0, x1] = std::minmax_element(x.begin(), x.end());
        const auto [y0, y1] = std::minmax_element(y.begin(), y.end());
        // The rectangle is the bounding box of the points. A single point, or several that
        // coincide, would have no extent and keeps the zero rectangle set above.
        if (*x0 != *x1 || *y0 != *y1)
            rect = "/Rect [" + std::to_string(*x0) + " " + std::to_string(*y0) + " " + std::to_string(*x1) + " " +
                   std::to_string(*y1) + "]";
    }
    rect += "\r\n";
    // Exactly four points are also written as a quadrilateral, in the order given; they are not
    // sorted into the corner order here.
    if (x.size() == 4) {
        rect += "/QuadPoints [";
        for (size_t i = 0; i < 4; ++i) rect += std::to_string(x[i]) + " " + std::to_string(y[i]) + " ";
        rect += "]";
    }
    auto a = std::make_unique<TKPPDFLink>(this, Catalog.get());
    a->ObjectNumber();
    std::string& t = a->AnnotText;
    t = "/Type /Annot\r\n" + Dictionary + rect + "\r\n/P " + CurrentPage->GetReference() + "\r\n";
    std::string erscheinung;
    size_t p = 0;
    while (p <= Pairs.size() && !Pairs.empty()) {
        // With no further comma, find gives npos, which min turns into the end of the text; p then
        // moves past the end and the loop stops. A comma always ends an entry, so a value cannot
        // contain one. "T=Note,#N=Stamp" gives a text entry T and the appearance N taken from the
        // object named Stamp.
        const size_t q = std::min(Pairs.find(',', p), Pairs.size());
        const std::string paar = Pairs.substr(p, q - p);
        p = q + 1;
        const size_t eq = paar.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = paar.substr(0, eq), value = paar.substr(eq + 1);
        // A leading # marks an appearance state whose value names a registered object. These
        // entries are collected apart because they belong together in one /AP dictionary; a name
        // that finds no object is dropped without a message.
        if (key[0] == '#') {
            if (key.size() < 2) continue;
            TKPImageStream* o = FindNamedObject(value);
            if (o) erscheinung += "/" + EscapeKey(key.substr(1)) + " " + o->GetReference() + "\n";
        } else {
            t += "/" + EscapeKey(key) + "(" + TextString(a.get(), value) + ")\n";
        }
    }
    if (!erscheinung.empty()) t += "/AP <<" + erscheinung + ">>";
    // The raw pointer is taken before the move. The catalog's list becomes the owner, while the
    // page's array and the caller just refer to the annotation.
    TKPPDFLink* o = a.get();
    if (!CurrentPage->Annotations) CurrentPage->Annotations = std::make_unique<TKPPDFArray>(this, true);
    CurrentPage->Annotations->Add(o);
    Catalog->AnnotationList.push_back(std::move(a));
    ++Catalog->LinkCount;
    return o;
}

// Places a node in the outline and returns its number, counted from 1. That number is what N means
// for kinds 5 and 6 in later calls. Without a catalog or a node nothing is added and the present
// count comes back.
int32_t TKPPDFDevice::AddOutlineNode(std::unique_ptr<TKPPDFOutlineNode> Node, int32_t Kind, int32_t N) {
    if (!Catalog || !Node) return int32_t(OutlineNodeList.size());
    TKPPDFOutline* o = Catalog->Outline.get();
    // Set once. The destination is worked out when the outline asks for it and not now, so a
    // bookmark name recorded after this call can still be found. A name goes before the page and
    // rectangle stored in the node.
    if (!o->DestinationText)
        o->DestinationText = [this](TKPPDFOutlineNode* n) {
            if (!n->Bookmark.empty()) return DestinationText(nullptr, 0, n->Bookmark, false, 0, 0, 0, 0, 0);
            return DestinationText(n->Page, n->DestKind, {}, false, n->X, n->Y, n->Width, n->Height, n->Zoom);
        };
    TKPPDFOutlineNode* node = Node.get();
    // The catalog owns the node; OutlineNodeList keeps a plain pointer in order of arrival, and
    // the number is the place in that list.
    Catalog->OutlineNodes.push_back(std::move(Node));
    OutlineNodeList.push_back(node);
    node->Number = int32_t(OutlineNodeList.size());
    node->TextCode = OutlineCodePage;
    node->Page = CurrentPage ? CurrentPage : LastPage;
    // Climbs the given number of levels and stops early when no parent is left; Current is then
    // null.
    auto hoch = [&](int32_t stufen) {
        for (int32_t i = 0; i < stufen && o->Current; ++i) o->Current = o->Current->Parent;
    };
    // Makes an untitled node to fill a skipped level. It goes to the catalog for ownership but not
    // into OutlineNodeList, so it uses up no number and leaves the numbers callers hold unchanged.
    auto leer = [&]() {
        auto e = std::make_unique<TKPPDFOutlineNode>(this, std::u16string(), std::string(), 0, 0, 0, 0, 0, 0);
        e->Page = node->Page;
        TKPPDFOutlineNode* p = e.get();
        Catalog->OutlineNodes.push_back(std::move(e));
        return p;
    };
    const int32_t count = int32_t(OutlineNodeList.size());
    switch (Kind) {
        case 2:
            // Kind 2 first climbs one level if there is a parent. Then N = 0 hangs the node below
            // the new current one, and another N hangs it beside that one.
            if (o->Current && o->Current->Parent) o->Current = o->Current->Parent;
            if (N == 0) o->AddChild(o->Current, node);
            else o->AddChild(o->Current ? o->Current->Parent : nullptr, node);
            break;
        case 3:
            // For N = 3 two empty nodes go in before the real one, each under the node that is
            // current at that moment. For N = -2 Current climbs two parents first and the node
            // goes below the one reached.
            if (N > 0) {
                for (int32_t i = 1; i < N; ++i) o->AddChild(o->Current, leer());
                o->AddChild(o->Current, node);
            } else {
                hoch(-N);
                o->AddChild(o->Current, node);
            }
            break;
        case 4: o->AddChild(o->Current, node); break;
        case 5: {
            TKPPDFOutlineNode* parent = nullptr;
            // The new node is already in the list as number count, so count - 1 is the highest
            // number that can be its parent; this keeps it from becoming its own. A negative N
            // climbs from Current instead, a number too high falls back to Current itself, and 0
            // leaves the parent null.
            if (N > 0 && N <= count - 1) parent = OutlineNodeList[size_t(N - 1)];
            else if (N != 0) {
                parent = o->Current;
                for (int32_t i = 0; i < -N && parent; ++i) parent = parent->Parent;
            }
            // Current is put back so that adding here does not change where the next relative
            // entry goes. Kind 6 also takes a parent by number but leaves Current as AddChild sets
            // it.
            TKPPDFOutlineNode* keep = o->Current;
            o->AddChild(parent, node);
            o->Current = keep;
            break;
        }
        case 6:
            if (N == 0) o->AddChild(nullptr, node);
            else if (N >= count - 1) o->AddChild(o->Current, node);
            else o->AddChild(OutlineNodeList[size_t(N - 1)], node);
            break;
        default: {
            TKPPDFOutlineNode* keep = o->Current;
            o->AddChild(o->Current, node);
            o->Current = keep;
            break;
        }
    }
    return count;
}

// ---------------------------------------------------------------- logical structure

TKPPDFStructTreeRoot* TKPPDFDevice::StructureTree() {
    if (!Catalog) throw EKPPDFError("Document not started");
    // Created on first demand, so the tagging calls need no setup of their own.
    if (!Catalog->StructTree) Catalog->StructTree = std::make_unique<TKPPDFStructTreeRoot>(this);
    return Catalog->StructTree.get();
}

TKPPDFStructElement* TKPPDFDevice::BeginStructureSection(const std::string& Title, bool AtTop) {
    return StructureTree()->AddSection(Title, AtTop);
}

void TKPPDFDevice::EndStructureSection() { StructureTree()->EndSection(); }

// Opens a marked-content sequence on the page and ties it to a new structure element by its
// number. Each call needs a later EndTaggedContent. If no output can be started, the element is
// still returned but nothing is written to the page.
TKPPDFStructElement* TKPPDFDevice::BeginTaggedContent(const std::string& Type, const std::string& Title) {
    if (!CurrentPage || !PageOpen) throw EKPPDFError("No page active!");
    TKPPDFStructTreeRoot* tree = StructureTree();
    TKPPDFStructElement* e = tree->AddElement(CurrentPage);
    e->SetStructureType(Type);
    e->Title = Title;
    // A negative value means that the page has no entry in the tree's parent table yet, so this
    // happens once a page, with its first tagged element.
    if (CurrentPage->StructParents < 0) CurrentPage->StructParents = tree->AddPageParents(CurrentPage, {e});
    if (!EnsureOutput()) return e;
    FlushPending();
    // A path or text object still open must end first: PDF does not allow a marked-content
    // operator between the parts of a path, and a sequence begun inside a text object would also
    // have to end inside it.
    if (OutputMode == 2) FinishPath();
    if (OutputMode == 1) EndText();
    Buffer.Write("\n/" + EscapeKey(Type.empty() ? std::string("NonStruct") : Type) + " <</MCID " +
                 std::to_string(e->MarkedContentId) + ">> BDC\n");
    return e;
}

// Brings the output into the same neutral mode as BeginTaggedContent before closing, so that BDC
// and EMC both stand outside text objects. It does not check that a sequence is open; the caller
// keeps the pairs.
void TKPPDFDevice::EndTaggedContent() {
    if (!OutputOpen) return;
    FlushPending();
    if (OutputMode == 2) FinishPath();
    if (OutputMode == 1) EndText();
    Buffer.Write("\nEMC\n");
}

// ---------------------------------------------------------------- signatures

TKPPDFDocMDP* TKPPDFDevice::AddSignature(const TKPPDFCertificate& Certificate, const std::u16string& Reason) {
    TKPPDFPage* page = (PageOpen && CurrentPage) ? CurrentPage : LastPage;
    if (!Catalog || !page) throw EKPPDFError("Page not started");
    auto signer = std::make_unique<TKPSigner>(Certificate);  // fails before anything changes
    auto sig = std::make_unique<TKPPDFDocMDP>(this);
    sig->Signer = std::move(signer);
    sig->Reason = Reason;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &sig->Date);
    sig->ObjectNumber();
    // Counted before the signature is stored, so the first field is named Signatur1.
    const std::string n = std::to_string(Catalog->Signatures.size() + 1);
    // The rectangle has no extent, which makes this a signature field that is not seen on the
    // page.
    TKPPDFLink* w = page->AddWidget(TKPRect{0, 0, 0, 0}, "/FT /Sig /T (Signatur" + n + ") /V " + sig->GetReference() + "\n");
    w->Kind = 1;
    sig->Widget = w;
    Catalog->SignatureFields.push_back(w);
    TKPPDFDocMDP* r = sig.get();
    Catalog->Signatures.push_back(std::move(sig));
    return r;
}

// ---------------------------------------------------------------- embedded files

bool TKPPDFDevice::EmbeddedFilesForbidden(const std::string& Name) {
    // PDF/A-1 (levels A and B); PDF/A-3 carries files with their relationship
    if (PDFAMode == kpdfaNone || PDFAMode == kpdfaLevel3B) return false;
    // The refusal is reported here, so the callers simply return null. They ask before they
    // register anything, which leaves the document unchanged.
    ReportMessage(kpMsgText, "Eine PDF/A-1-Datei darf keine Dateien enthalten: \"" + Name +
                                 "\" wurde nicht eingebettet.");
    return true;
}

// Registers an empty file and returns it for the caller to fill, or null when the PDF/A level
// forbids it. AddAssociatedFileData and AddAssociatedFileFromFile are built on this.
TKPDFEmbeddedFile* TKPPDFDevice::AddAssociatedFile(const std::string& Name, const std::string& Description,
                                                   const std::string& Subtype) {
    if (!Catalog) throw EKPPDFError("Document not started");
    if (EmbeddedFilesForbidden(Name)) return nullptr;
    auto spec = std::make_unique<TKPDFEmbeddedFiles>(this);
    spec->AssociatedFile = true;
    spec->FileName = Name;
    spec->Description = Description;
    auto file = std::make_unique<TKPDFEmbeddedFile>(this);
    file->Subtype = Subtype;
    file->ForceCompression = true;
    TKPDFEmbeddedFile* f = file.get();
    spec->Files.push_back(std::move(file));
    Catalog->EnsureNames();
    // The name tree keeps a plain pointer to the specification. Moving the unique_ptr into the
    // catalog's list on the next line does not move the object, so the pointer stays valid.
    Catalog->FileTree->AddDestObject(Name, spec.get());
    Catalog->AssociatedFiles.push_back(std::move(spec));
    return f;
}

TKPDFEmbeddedFile* TKPPDFDevice::AddAssociatedFileData(const std::string& Name, const std::string& Description,
                                                       const std::string& Subtype, const void* Data, size_t Count) {
    TKPDFEmbeddedFile* f = AddAssociatedFile(Name, Description, Subtype);
    if (f) f->SetData(Data, Count);
    return f;
}

TKPDFEmbeddedFile* TKPPDFDevice::AddAssociatedFileFromFile(const std::string& Name, const std::string& Description,
                                                           const std::string& Subtype, const std::string& Path) {
    if (!Catalog) throw EKPPDFError("Document not started");
    if (EmbeddedFilesForbidden(Name)) return nullptr;
    // the file must be readable before it enters the document
    TKPDFEmbeddedFile probe(this);
    // A trial load into a throwaway object: if it throws, neither the name tree nor the list of
    // associated files has been touched.
    probe.LoadFromFile(Path);
    TKPDFEmbeddedFile* f = AddAssociatedFile(Name, Description, Subtype);
    // No null check is needed: the one case in which AddAssociatedFile returns null was already
    // ruled out above.
    f->LoadFromFile(Path);
    return f;
}

// Reads a packed record: a name of up to 100 bytes, the icon at 100, the length of the properties
// at 104, the number of files at 108, the properties from 116 and then the file entries. Null is
// returned if the record is too short or holds no usable file, or if PDF/A forbids attachments.
TKPDFEmbeddedFiles* TKPPDFDevice::AddAttachment(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, const uint8_t* Record,
                                                size_t Size, const std::u16string& UnicodeName, bool UnicodeNames) {
    TKPPDFPage* page = (PageOpen && CurrentPage) ? CurrentPage : LastPage;
    if (!page) throw EKPPDFError("Page not started");
    if (!Record || Size < 116) return nullptr;
    const uint32_t propLen = navLe32(Record + 104), count = navLe32(Record + 108);
    if (count == 0) return nullptr;
    // The sum is formed in 64 bits: with propLen = 0xFFFFFFFF a 32-bit sum would wrap to 115 and
    // pass the test.
    if (uint64_t(116) + propLen > Size) return nullptr;
    auto a = std::make_unique<TKPDFEmbeddedFiles>(this);
    a->UnicodeNames = UnicodeNames;
    // the description a picture gave before (escape 3009) belongs to this attachment
    a->Description = std::move(AttachmentDescription);
    // A moved-from string has no guaranteed content; clearing it makes sure that the next
    // attachment does not inherit this description. It is used up even if the attachment is
    // refused further down.
    AttachmentDescription.clear();
    const std::string props(reinterpret_cast<const char*>(Record + 116), propLen);
    for (size_t start = 0; start < props.size();) {
        size_t komma = props.find(',', start);
        if (komma == std::string::npos) komma = props.size();
        // Empty parts are skipped, so "a,,b" gives two properties.
        if (komma > start) a->Properties.push_back(props.substr(start, komma - start));
        start = komma + 1;
    }
    a->Icon = Record[100] <= 4 ? Record[100] : 0;
    if (!UnicodeName.empty()) {
        std::string u8;
        // a surrogate pair is one character; a lone half stays U+FFFD
        for (size_t i = 0, k = 1; i < UnicodeName.size(); i += k) {
            const char32_t cp = CharAt16(UnicodeName.data(), UnicodeName.size(), i, k);
            platform::appendUtf8(u8, cp >= 0xD800 && cp <= 0xDFFF ? char32_t(0xFFFD) : cp);
        }
        a->FileName = u8;
    } else {
        // The name field need not end in a zero byte when it is full, hence the bounded length.
        a->FileName.assign(reinterpret_cast<const char*>(Record), strnlen(reinterpret_cast<const char*>(Record), 100));
    }
    if (EmbeddedFilesForbidden(a->FileName)) return nullptr;
    // the file entries, as long as they fit the record
    size_t at = 116 + propLen;
    for (uint32_t i = 0; i < count; ++i) {
        // at never exceeds Size, so the unsigned difference cannot wrap. An entry with an
        // impossible length ends the loop, and the files read before it are kept.
        if (Size - at < 78) break;
        const uint32_t d = navLe32(Record + at);
        if (d < 78 || d > Size - at) break;
        // An entry's length counts its own 78-byte head: a length of 178 leaves 100 bytes of data.
        const uint8_t* e = Record + at;
        auto f = std::make_unique<TKPDFEmbeddedFile>(this);
        f->KeyName = e[8] == 3 ? "DOS" : e[8] == 4 ? "MAC" : e[8] == 5 ? "Unix" : "F";
        f->Subtype.assign(reinterpret_cast<const char*>(e + 12), strnlen(reinterpret_cast<const char*>(e + 12), 40));
        const uint32_t coding = navLe32(e + 72);
        // Codings 1 to 3 hand the data over as it is; 2 and 3 also name the filter it was already
        // packed with, so that a reader can unpack it.
        if (coding == 1 || coding == 2 || coding == 3) {
            f->PassThrough = true;
            if (coding == 2) f->InputFilter = "[/FlateDecode]";
            if (coding == 3) f->InputFilter = "[/LZWDecode]";
        }
        f->SetData(e + 78, d - 78);
        f->ObjectNumber();
        a->Files.push_back(std::move(f));
        at += d;
    }
    if (a->Files.empty()) return nullptr;
    // corners to page points, y from the page's bottom
    const bool current = page == CurrentPage && PageOpen;
    // Just the corners on the open page are in device units. For an attachment that falls back to
    // the last page they are taken as page points.
    if (current) {
        X1 = navPunkte(X1, XResolution), X2 = navPunkte(X2, XResolution);
        Y1 = int32_t(std::nearbyint(PageHeight - navPunkte(Y1, YResolution)));
        Y2 = int32_t(std::nearbyint(PageHeight - navPunkte(Y2, YResolution)));
    }
    // Sorted, because the corners may come in either order and the flip of y exchanges top and
    // bottom.
    a->RectText = "/Rect [" + std::to_string(std::min(X1, X2)) + " " + std::to_string(std::min(Y1, Y2)) + " " +
                  std::to_string(std::max(X1, X2)) + " " + std::to_string(std::max(Y1, Y2)) + "]";
    if (a->Icon == 0) {
        // Built with the first attachment of icon 0 and shared by the later ones, so the file
        // holds the form once.
        if (!AttachmentAppearance) {
            AttachmentAppearance = std::make_unique<TKPPDFStream>(this);
            AttachmentAppearance->ExtraKeys =
                "/BBox [ 0 0 25 25 ] /Resources << /ProcSet [ /PDF ] >>\n/Type /XObject /Subtype /Form /FormType 1 "
                "/Matrix [ 1 0 0 1 0 0 ]";
            AttachmentAppearance->ClearData();
            AttachmentAppearance->WriteStream();
        }
        a->Appearance = AttachmentAppearance.get();
    }
    a->Page = page;
    if (!page->Annotations) page->Annotations = std::make_unique<TKPPDFArray>(this, true);
    page->Annotations->Add(a.get());
    a->Registered = true;
    TKPDFEmbeddedFiles* r = a.get();
    Attachments.push_back(std::move(a));
    // Written last, once the rectangle, appearance and page are set and Attachments owns the
    // object.
    r->WriteObject();
    return r;
}

}  // namespace kv::pdf
