/*
 * Builds the page side of a PDF: link and widget annotations, pages, the page tree and the
 * catalog, and fills the catalog's XMP metadata. While a document is composed, pages collect
 * annotations; the catalog owns these links and, through its root node, the pages. On writing, a
 * tree node writes itself and then its child nodes or pages, whereas the catalog writes its
 * outline, names, associated files and structure tree before its own dictionary. The catalog only
 * refers to the page tree, so the tree has to be written by a separate call. When the output
 * continues an existing PDF, pages and catalog entries of that input are merged in as text.
 */
#include "pdf/objects/dokument.h"
#include "pdf/objects/eingabedatei.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ranges>

namespace kv::pdf {

namespace {

// Compares bytes without regard to case. A text shorter than the prefix never matches, and the
// casts to unsigned char are needed because tolower is undefined for the negative values that
// UTF-8 bytes can have as plain char.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Takes whatever offers begin and end, here both the page vector and the transform view over the
// child nodes, and copies the pointers as base class pointers. The result owns nothing.
std::vector<TKPCustomPDFType*> asObjects(const auto& list) {
    return std::vector<TKPCustomPDFType*>(list.begin(), list.end());
}

// /F entry of a file name
std::string fileEntry(TKPCustomPDFType* o, const std::string& name) {
    // One byte above 127 is enough to choose the long form: a file specification dictionary with
    // the same text under /F and /UF, the latter being the Unicode name. Pure ASCII names stay a
    // simple /F string. Both forms start with the /F key, so callers can put the result straight
    // into an action dictionary.
    bool wide = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (wide) {
        std::string t = TextString(o, name);
        return "/F << /Type/Filespec/F (" + t + ") /UF (" + t + ") >>";
    }
    return "/F (" + TextString(o, name, true) + ")";
}

// Accepts one to nine decimal digits, no sign or blanks. The length limit keeps the later
// std::stol from overflowing, since 999999999 still fits a 32-bit long.
bool isNumber(const std::string& s) {
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// ---------------------------------------------------------------------------
// Link

std::string TKPPDFLink::AsString() {
    // The destination is resolved at writing time, in three steps: a name known to the name tree
    // or to NamedDestinations becomes a /Dest string, otherwise the NamedPositionText callback may
    // supply an explicit destination, otherwise the name is reported. The second condition assigns
    // dest as a side effect, so an empty answer falls through to the report.
    std::string dest;
    if (!DestName.empty()) {
        if (Catalog && ((Catalog->DestTree && Catalog->DestTree->IndexOfName(DestName) >= 0) ||
                        Catalog->NamedDestinations.count(DestName))) {
            // written as the name tree writes its key
            dest = "/Dest " + NameString(this, DestName);
        } else if (Catalog && Catalog->NamedPositionText && !(dest = Catalog->NamedPositionText(DestName)).empty()) {
            // explicit destination of the named position
        } else if (!MissingReported) {
            // Set so that a link that is turned into text more than once reports its missing
            // target once. The link is still written, merely without a /Dest entry.
            MissingReported = true;
            if (Owner) Owner->ReportMessage(1, DestName);
        }
    }
    std::string s = AnnotText + dest;
    if (Popup) s += "/Popup " + Popup->GetReference() + "\n";
    return s;
}

// Section 0 stands for a link that is written in whichever section is current; any other value
// limits it to that one update section. The attached object follows the link: it is skipped
// together with it and otherwise written just before it.
void TKPPDFLink::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    if (Section != 0 && Section != Owner->CurrentSection) return;
    if (Attached) Attached->WriteObject();
    TKPCustomPDFType::WriteObject();
}

// ---------------------------------------------------------------------------
// Page

TKPPDFPage::TKPPDFPage(TKPPDFOutput* owner, TKPPDFCatalog* catalog) : TKPCustomPDFType(owner), Catalog(catalog) {}

// The page owns its content streams. Usually WriteObject has already deleted them and emptied the
// list, so this frees those of pages never written or written with KeepContents.
TKPPDFPage::~TKPPDFPage() {
    for (TKPPDFStream* s : Contents) delete s;
}

// Runs the OnFlush callback once per page. The flag is set only after the callback returns: if it
// throws, a later call tries again, and the callback itself must not call FlushObjects, as it
// would be entered again.
void TKPPDFPage::FlushObjects() {
    if (Flushed) return;
    if (OnFlush) OnFlush();
    Flushed = true;
}

// Turns a y coordinate measured from the top of the page into PDF's, measured from the bottom.
// With a height of 842, y = 100 becomes 742.
int32_t TKPPDFPage::convertY(int32_t y) const {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(AnnotPageHeight) - y));
}

// The array is created with the first annotation, so a page without any writes no /Annots. It
// stores the raw pointer, taken before the unique_ptr is moved to the catalog's list, which then
// keeps the link alive for the array.
void TKPPDFPage::appendAnnotation(std::unique_ptr<TKPPDFLink> link) {
    if (!Annotations) Annotations = std::make_unique<TKPPDFArray>(Owner, true);
    Annotations->Add(link.get());
    if (Catalog) Catalog->AnnotationList.push_back(std::move(link));
    else link.release();  // without a catalog nobody would free it: keep it in the array
}

// Chooses the kind of link from the prefix of the target, without regard to case; a target without
// a known prefix is the name of a destination. Returns a pointer the caller does not own, or
// nullptr when PDF/A rules the target out, so the result must be checked. That test looks at the
// target even when an explicit action is given.
TKPPDFLink* TKPPDFPage::AddLink(const TKPRect& r, const std::string& target, const std::string& action) {
    if (Catalog && Catalog->PDFAMode != kpdfaNone &&
        (startsWithNoCase(target, "Launch://") || startsWithNoCase(target, "file://") ||
         startsWithNoCase(target, "LaunchN://")))
        return nullptr;
    auto link = std::make_unique<TKPPDFLink>(Owner, Catalog);
    // Takes the object number before any text is made for the link. TextString is given this
    // object, and PDF encryption of the older kinds mixes the object number into the key of each
    // string.
    link->ObjectNumber();
    if (Catalog) link->Id = ++Catalog->LinkCount;
    std::string& a = link->AnnotText;
    // A PDF rectangle runs from the lower left to the upper right corner, so the flipped Bottom
    // comes before the flipped Top: with height 842, Top 100 and Bottom 120 give 722 and then 742.
    // /F 4 is the print flag, which PDF/A demands of annotations.
    a = "/Type/Annot/Subtype/Link\n/F 4/Rect [" + std::to_string(r.Left) + " " + std::to_string(convertY(r.Bottom)) +
        " " + std::to_string(r.Right) + " " + std::to_string(convertY(r.Top)) + "]\n/Border [0 0 0]\n";
    auto rest = [&](size_t prefix) { return target.substr(prefix, 256); };
    // The raw pointer is kept because link is empty once it has been moved to the catalog, while
    // the caller still needs the object.
    TKPPDFLink* o = link.get();
    if (!action.empty()) {
        // An explicit action wins over every prefix and goes between the brackets unchanged, so it
        // must be the finished inside of an action dictionary, already escaped and encrypted where
        // needed.
        a += "/A << " + action + " >>";
    } else if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://") ||
               startsWithNoCase(target, "mailto:")) {
        a += "/A << /Type/Action/S/URI/URI (" + TextString(o, target) + ") >>";
    } else if (startsWithNoCase(target, "Launch://")) {
        a += "/A << /Type/Action/S/Launch " + fileEntry(o, rest(9)) + " >>";
    } else if (startsWithNoCase(target, "file://")) {
        a += "/A << /Type/Action/S/Launch " + fileEntry(o, rest(7)) + " >>";
    } else if (startsWithNoCase(target, "LaunchN://")) {
        a += "/A << /Type/Action/S/Launch " + fileEntry(o, rest(10)) + "/NewWindow true>>";
    } else if (startsWithNoCase(target, "GoToR://")) {
        std::string r8 = rest(8);
        size_t hash = r8.find('#');
        if (hash == std::string::npos) {
            a += "/A << /Type/Action/S/GoToR " + fileEntry(o, r8) + " >>";
        } else {
            std::string file = r8.substr(0, hash), dest = r8.substr(hash + 1);
            // Going through a number drops leading zeros: "007" is written as 7.
            if (isNumber(dest))
                a += "/A << /Type/Action/S/GoToR " + fileEntry(o, file) + " /D [" + std::to_string(std::stol(dest)) +
                     "/XYZ 0 0 null] >>";
            else
                a += "/A << /Type/Action/S/GoToR " + fileEntry(o, file) + " /D (" + TextString(o, dest) + ") >>";
        }
    } else {
        // Only the name is stored here. AsString looks it up when the link is written, so a link
        // may be added before its destination is defined.
        link->DestName = target;
    }
    appendAnnotation(std::move(link));
    return o;
}

// Adds a form field's widget. The entries are appended as given and must complete the dictionary's
// keys in PDF syntax; /P ties the widget to this page. Unlike AddLink it gives the link no Id and
// raises WidgetCount rather than LinkCount.
TKPPDFLink* TKPPDFPage::AddWidget(const TKPRect& r, const std::string& entries) {
    auto link = std::make_unique<TKPPDFLink>(Owner, Catalog);
    link->AnnotText = "/Type /Annot\r\n/Subtype /Widget\r\n/Rect [" + std::to_string(r.Left) + "\r\n" +
                      std::to_string(convertY(r.Bottom)) + " " + std::to_string(r.Right) + " " +
                      std::to_string(convertY(r.Top)) + "]\n/P " + GetReference() + " \r/F 4 \r" + entries;
    TKPPDFLink* o = link.get();
    appendAnnotation(std::move(link));
    o->ObjectNumber();
    if (Catalog) ++Catalog->WidgetCount;
    return o;
}

// Writes the page dictionary, and on the first call flushes the page beforehand. The page must
// already hang in a tree, as /Parent is required. A page that is to be written a second time needs
// KeepContents: otherwise its streams are gone after the first write and the second dictionary
// would have no /Contents.
void TKPPDFPage::WriteObject() {
    if (!Parent) throw EKPPDFError("Page has no parent!");
    if (!Owner) throw EKPPDFError("Object has no owner");
    if (!Written) {
        // Has to happen before the object header goes out, so that whatever the callback writes
        // lands in front of this object and not inside it.
        FlushObjects();
        MarkWritten();
    }
    Owner->WriteLn(ObjectHeader());
    Owner->WriteLn("/Type/Page");
    if (!ExtraKeys.empty()) Owner->WriteLn(ExtraKeys);
    Owner->WriteLn("/Parent " + Parent->GetReference());
    if (Thumbnail) Owner->WriteLn("/Thumb " + Thumbnail->GetReference());
    if (Rotation != 0) Owner->WriteLn("/Rotate " + std::to_string(Rotation));
    if (Catalog && Catalog->Resources) Owner->WriteLn("/Resources " + Catalog->Resources->GetReference());
    Owner->WriteMediaBox(Width, Height);
    // Zero is a valid key into the structure's parent tree; a negative value means that the page
    // has none.
    if (StructParents >= 0) Owner->WriteLn("/StructParents " + std::to_string(StructParents));
    if (Annotations) {
        Owner->Write("/Annots [");
        for (TKPCustomPDFType* an : Annotations->Items) {
            // Annotations of earlier sections stay listed, although their links are not written
            // again, because a rewritten page replaces the old dictionary as a whole. Those of a
            // later section have no object in the output yet.
            if (an->Section != 0 && an->Section > Owner->CurrentSection) continue;  // later update section
            Owner->Write(an->GetReference() + " ");
        }
        Owner->Write("]\n");
    }
    if (Contents.size() > 1) {
        Owner->WriteLn("/Count " + std::to_string(Contents.size()));
        Owner->Write("/Contents [ ");
        for (size_t i = 0; i < Contents.size(); ++i) {
            Owner->Write(Contents[i]->GetReference() + " ");
            // Breaks the line after every eighth reference to keep lines short.
            if ((i + 1) % 8 == 0) Owner->Write("\n");
        }
        Owner->WriteLn("]");
    } else if (Contents.size() == 1) {
        Owner->WriteLn("/Contents " + Contents[0]->GetReference());
    }
    // Only the references were needed above, so the streams can be freed here, which keeps memory
    // low in long documents.
    if (!KeepContents) {
        for (TKPPDFStream* s : Contents) delete s;
        Contents.clear();
    }
    Owner->WriteLn(">>\r\nendobj");
}

// ---------------------------------------------------------------------------
// Page tree

TKPPDFPages::~TKPPDFPages() {
    // Only the node that pages were added to deletes them. The nodes made by splitting list them
    // in Kids, which is not freed here, so no page is deleted twice.
    for (TKPPDFPage* p : Pages) delete p;
}

// Takes over ownership of the page. Parent may be changed once more when WriteObject splits the
// tree.
void TKPPDFPages::AddPage(TKPPDFPage* page) {
    page->Parent = this;
    Pages.push_back(page);
}

// Writes this node and everything below it. A single level suffices for up to 110 pages, for a
// node that is itself a child, and whenever pages of an input are taken in; otherwise the root
// gets one level of child nodes.
void TKPPDFPages::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    if (Pages.size() <= 110 || ParentNode || !InputKids.empty()) {
        MarkWritten();
        Owner->WriteLn(ObjectHeader());
        Owner->WriteLn("/Type/Pages");
        // A child node holds its pages in Kids, the root in Pages.
        const auto& list = ParentNode ? Kids : Pages;
        // /Count means pages, not entries of /Kids: an input reference may stand for a whole
        // subtree, hence the separate InputPageCount instead of the number of InputKids.
        Owner->WriteLn("/Count " + std::to_string(list.size() + static_cast<size_t>(InputPageCount)));
        auto objs = asObjects(list);
        if (objs.empty() && InputKids.empty()) {
            Owner->WriteLn("/Kids [ ]");  // a document without pages still needs the array
        } else if (InputKids.empty()) {
            WriteArrayKey("Kids", objs);
        } else {
            // the input's pages first, then the new ones
            Owner->Write("/Kids [");
            for (const std::string& r : InputKids) Owner->Write(r + " ");
            for (TKPCustomPDFType* o : objs) Owner->Write(o->GetReference() + " ");
            Owner->WriteLn("]");
        }
        if (ParentNode) Owner->WriteLn("/Parent " + ParentNode->GetReference());
        Owner->WriteLn(">>\r\nendobj");
        // The node comes first, its pages after it; this works because they refer to each other by
        // object number.
        for (TKPPDFPage* p : list) p->WriteObject();
        return;
    }
    // split into nodes of 100; the last one takes up to 105
    Children.clear();
    // Emptied first, so that writing again does not add the pages to old nodes.
    const size_t n = Pages.size();
    for (size_t i = 0; i < n; ++i) {
        // A new node starts at every hundredth page, unless five pages or fewer remain. With 205
        // pages, i = 200 fails the test 205 < 205 and the second node takes 105 pages; with 206
        // pages a third node with 6 pages is made. At i = 0 the test holds because n is above 110,
        // so back() below always finds a node.
        if (i % 100 == 0 && i + 5 < n) Children.push_back(std::make_unique<TKPPDFPages>(Owner, this));
        Children.back()->Kids.push_back(Pages[i]);
        // Must be set before the pages are written, since each one prints /Parent from this
        // pointer.
        Pages[i]->Parent = Children.back().get();
    }
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->WriteLn("/Type/Pages");
    auto objs = asObjects(Children | std::views::transform([](auto& c) { return c.get(); }));
    WriteArrayKey("Kids", objs);
    // Counts all pages below the root, not the child nodes listed in /Kids.
    Owner->WriteLn("/Count " + std::to_string(n));
    Owner->WriteLn(">>\r\nendobj");
    for (auto& c : Children) c->WriteObject();
}

// ---------------------------------------------------------------------------
// Catalog

TKPPDFCatalog::TKPPDFCatalog(TKPPDFOutput* owner)
    : TKPCustomPDFType(owner), Root(std::make_unique<TKPPDFPages>(owner)),
      Outline(std::make_unique<TKPPDFOutline>(owner)) {}

// The order matters: pages hold raw pointers to links in their annotation arrays, so they go
// before AnnotationList, which owns the links.
TKPPDFCatalog::~TKPPDFCatalog() {
    Root.reset();
    OutlineNodes.clear();
    Outline.reset();
    AnnotationList.clear();
}

// Creates the dictionary and both of its trees together on first use, so a non-null Names implies
// that DestTree and FileTree exist. Names only borrows the trees; the catalog owns them.
TKPPDFNames* TKPPDFCatalog::EnsureNames() {
    if (!Names) {
        DestTree = std::make_unique<TKPPDFNamedDest>(Owner);
        FileTree = std::make_unique<TKPPDFNamedDest>(Owner);
        Names = std::make_unique<TKPPDFNames>(Owner);
        Names->Dests = DestTree.get();
        Names->EmbeddedFiles = FileTree.get();
    }
    return Names.get();
}

// The page must not belong to another tree, because the root takes ownership.
void TKPPDFCatalog::AddPage(TKPPDFPage* page) {
    page->Catalog = this;
    Root->AddPage(page);
}

// Returns nullptr for an index past the end.
TKPPDFPage* TKPPDFCatalog::PageAt(size_t index) const {
    return index < Root->Pages.size() ? Root->Pages[index] : nullptr;
}

// Writes the dependent objects once and then the catalog dictionary. Later calls repeat only the
// dictionary, so what it lists is worked out anew each time.
void TKPPDFCatalog::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // True when this document writes a /Names entry of its own. The input's names are then not
    // taken over, and neither are its embedded files.
    const bool namen = (Names && !Names->Empty()) || (!NamedDestinations.empty() && NamesDictionary);
    // PDF/A-3 associates every embedded file with the document: of an input
    // appended to, the catalogue's associated files stay beside this one's,
    // and the embedded files, when its names are taken over, join them, each
    // naming its relationship (rewritten where it has none). Embedded files
    // that cannot be named (written in place in the tree, or unreadable) are
    // left out.
    const bool pdfa3Eingabe = PDFAMode == kpdfaLevel3B && !InputCatalog.empty();
    const bool eingabeDateien =
        pdfa3Eingabe && !namen && !TKPInputFile::DictionaryValue(InputNames, "/EmbeddedFiles").empty();
    // An empty text marks a file specification that could not be read. A single such file, or one
    // standing in place in the tree, makes all embedded files of the input drop out, not just that
    // one.
    const bool dateienUnbenannt =
        eingabeDateien && (InputFileSpecsInPlace > 0 || std::any_of(InputFileSpecs.begin(), InputFileSpecs.end(),
                                                                    [](const auto& s) { return s.second.empty(); }));
    // Points into InputAssociatedFiles and InputFileSpecs, so neither may change before /AF is
    // written below.
    std::vector<const std::pair<uint32_t, std::string>*> zugeordnet;  // the input's files for /AF
    if (pdfa3Eingabe) {
        auto dazu = [&](const std::pair<uint32_t, std::string>& s) {
            // Compares object numbers, so a file that is both associated and embedded appears in
            // /AF once.
            if (std::none_of(zugeordnet.begin(), zugeordnet.end(), [&](const auto* z) { return z->first == s.first; }))
                zugeordnet.push_back(&s);
        };
        for (const auto& s : InputAssociatedFiles) dazu(s);
        if (eingabeDateien && !dateienUnbenannt)
            for (const auto& s : InputFileSpecs) dazu(s);
    }
    if (!SubObjectsWritten) {
        for (const auto* s : zugeordnet) {
            const std::string& d = s->second;
            // Specifications that already name a relationship stay untouched in the input; only
            // the others get a new version.
            if (d.size() < 4 || !TKPInputFile::DictionaryValue(d, "/AFRelationship").empty()) continue;
            auto neu =
                std::make_unique<TKPPDFString>(Owner, d.substr(0, d.size() - 2) + "/AFRelationship/Unspecified>>");
            // The text must end in ">>": its last two characters are cut off and put back after
            // the new key, so "<</Type/Filespec>>" becomes
            // "<</Type/Filespec/AFRelationship/Unspecified>>". The object keeps the number it has
            // in the input, so this version replaces the old one and existing references still
            // hold.
            neu->Bare = true;
            neu->FObjectNumber = s->first;
            neu->NumberReserved = true;
            neu->WriteObject();
            InputFileSpecUpdates.push_back(std::move(neu));
        }
        if (Outline->FirstNode) Outline->WriteObject();
        if (!NamedDestinations.empty() && NamesDictionary && !NamesDictionary->Written) NamesDictionary->WriteObject();
        for (auto& a : AssociatedFiles)
            if (!a->Written) a->WriteObject();
        if (Names && !Names->Empty() && !Names->Written) Names->WriteObject();
        if (StructTree && StructTree->HasElements() && !StructTree->Written) StructTree->WriteObject();
    }
    // Set before the dictionary is written, and separate from Written, so that a rewritten catalog
    // does not write its sub-objects twice.
    SubObjectsWritten = true;
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->WriteLn("/Type/Catalog");
    Owner->WriteLn("/Pages " + Root->GetReference());
    if (Outline->FirstNode) Owner->WriteLn("/Outlines " + Outline->GetReference());
    if (Options & (kpHideToolbar | kpHideMenuBar | kpHideWindowUI | kpScalingNone)) {
        Owner->Write("/ViewerPreferences<<");
        if (Options & kpHideToolbar) Owner->Write("/HideToolbar true");
        if (Options & kpHideMenuBar) Owner->Write("/HideMenubar true");
        if (Options & kpHideWindowUI) Owner->Write("/HideWindowUI true");
        if (Options & kpScalingNone) Owner->Write("/PrintScaling /None");
        Owner->WriteLn(">>");
    }
    // The Names object has priority over the NamesDictionary, as a dictionary may hold a key only
    // once.
    if (Names && !Names->Empty()) {
        Owner->WriteLn("/Names " + Names->GetReference());
    } else if (!NamedDestinations.empty() && NamesDictionary) {
        Owner->Write("/Names ");
        Owner->WriteLn(NamesDictionary->GetReference());
    }
    if (!AssociatedFiles.empty() || !zugeordnet.empty()) {
        Owner->Write("/AF [");
        for (auto& a : AssociatedFiles) Owner->Write(" " + a->GetReference());
        // The input's files are referred to by their old numbers with generation 0.
        for (const auto* s : zugeordnet) Owner->Write(" " + std::to_string(s->first) + " 0 R");
        Owner->WriteLn(" ]");
    }
    const bool tagged = StructTree && StructTree->HasElements();
    if (tagged) Owner->WriteLn("/StructTreeRoot " + StructTree->GetReference());
    if (tagged || PDFAMode == kpdfaLevelA || PDFAMode == 4) Owner->WriteLn("/MarkInfo <</Marked true>>");
    if (Metadata) Owner->WriteLn("/Metadata " + Metadata->GetReference());
    if (!OutputIntentsReference.empty()) Owner->WriteLn("/OutputIntents " + OutputIntentsReference);
    if (Info) {
        // The document language comes from an extra string such as "_Lang=de-DE". Blanks around
        // the name are ignored, the value is taken as it stands, and the first match ends the
        // search.
        for (const std::string& e : Info->ExtraStrings) {
            size_t eq = e.find('=');
            if (eq == std::string::npos) continue;
            std::string name = e.substr(0, eq);
            while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.pop_back();
            while (!name.empty() && static_cast<unsigned char>(name.front()) <= 32) name.erase(0, 1);
            if (name != "_Lang") continue;
            Owner->WriteLn("/Lang(" + EscapeString(EncryptText(this, e.substr(eq + 1))) + ")");
            break;
        }
    }
    WriteExtraEntries();
    // A document with signature fields but no form object gets a small form in place. /SigFlags 3
    // sets both flags: signatures exist, and the file may only be changed by appending.
    if (!SignatureFields.empty() && !GetAcroForm()) {
        Owner->Write("/AcroForm << /Fields [");
        for (TKPPDFLink* f : SignatureFields) Owner->Write(" " + f->GetReference());
        Owner->WriteLn(" ] /SigFlags 3 >>");
    }
    switch (PageMode) {
        case kpUseOutlines: Owner->WriteLn("/PageMode/UseOutlines"); break;
        case kpUseThumbs: Owner->WriteLn("/PageMode/UseThumbs"); break;
        case kpFullScreen: Owner->WriteLn("/PageMode/FullScreen"); break;
        default: Owner->WriteLn("/PageMode/UseNone"); break;
    }
    // Without a page there is nothing to point to, and the default zoom leaves the opening view to
    // the viewer.
    const bool eigeneOeffnung = !Root->Pages.empty() && ZoomMode != pwZoomDefault;
    if (eigeneOeffnung) {
        const char* fit = ZoomMode == pwZoomFitVertical ? "/FitV]>>" : ZoomMode == pwZoomFitHorizontal ? "/FitH]>>" : "/Fit]>>";
        Owner->WriteLn("/OpenAction <</Type/Action/S/GoTo/D[" + Root->Pages[0]->GetReference() + fit);
    }
    if (!InputCatalog.empty()) {
        // what the input's catalogue holds and this document does not have
        const struct {
            // The flag beside each key tells whether this document has written the entry already
            // or must not take it over; the input's entry is then skipped, which avoids duplicate
            // keys. /AF counts as present under PDF/A-3, because the input's files were merged
            // into the list above.
            const char* key;
            bool eigenes;
        } eintraege[] = {
            {"/Outlines", Outline->FirstNode != nullptr},
            {"/Names", namen},
            {"/Dests", false},
            {"/AcroForm", GetAcroForm() != nullptr || !SignatureFields.empty()},
            {"/Perms", false},
            {"/PageLabels", false},
            {"/StructTreeRoot", tagged},
            {"/MarkInfo", tagged || PDFAMode == kpdfaLevelA || PDFAMode == 4},
            {"/OutputIntents", !OutputIntentsReference.empty()},
            {"/OCProperties", false},
            {"/AF", !AssociatedFiles.empty() || pdfa3Eingabe},
        };
        // what PDF/A forbids is not taken over, and said: PDF/A-1 has no files
        // and no optional content, no PDF/A has scripts
        const bool pdfa1 = PDFAMode != kpdfaNone && PDFAMode != kpdfaLevel3B;
        // Completes a German sentence, so the text passed in must end with a plural subject.
        auto melden = [&](const std::string& text) {
            Owner->ReportMessage(5, text + " der PDF-Datei, an die angehängt wird, wurden nicht übernommen.");
        };
        for (const auto& e : eintraege) {
            if (e.eigenes) continue;
            const std::string_view wert = TKPInputFile::DictionaryValue(InputCatalog, e.key);
            if (wert.empty()) continue;
            const std::string_view key = e.key;
            if (pdfa1 && key == "/AF") {
                melden("Eine PDF/A-1-Datei darf keine Dateien enthalten: Die zugeordneten Dateien");
                continue;
            }
            if (pdfa1 && key == "/OCProperties") {
                melden("Eine PDF/A-1-Datei darf keine optionalen Inhalte enthalten: Die Ebenen");
                continue;
            }
            // Only when files or scripts have to go is the names dictionary rebuilt. Otherwise the
            // code runs on to the plain copy at the end of the loop.
            if (key == "/Names" && PDFAMode != kpdfaNone) {
                const bool dateien = (pdfa1 && !TKPInputFile::DictionaryValue(InputNames, "/EmbeddedFiles").empty()) ||
                                     dateienUnbenannt;
                const bool skripte = !TKPInputFile::DictionaryValue(InputNames, "/JavaScript").empty();
                if (dateien || skripte) {
                    // the other name trees stay, in a dictionary of their own
                    std::string rest;
                    // A fixed list of the name trees to keep; /JavaScript is missing on purpose,
                    // and /EmbeddedFiles is passed over when files are not allowed. Any other key
                    // of the input's dictionary is lost in this rebuilding.
                    for (const char* k : {"/Dests", "/AP", "/Pages", "/Templates", "/IDS", "/URLS",
                                          "/AlternatePresentations", "/Renditions", "/EmbeddedFiles"}) {
                        const std::string_view v = TKPInputFile::DictionaryValue(InputNames, k);
                        if (!v.empty() && !(dateien && std::string_view(k) == "/EmbeddedFiles"))
                            rest += std::string(k) + " " + std::string(v);
                    }
                    // When nothing remains, no /Names is written, but the messages below still
                    // appear.
                    if (!rest.empty()) Owner->WriteLn("/Names <<" + rest + ">>");
                    // The two reasons exclude each other: unnamed files are looked for only under
                    // PDF/A-3. Scripts are reported separately, so both messages can appear.
                    if (dateien && dateienUnbenannt)
                        melden("Eine PDF/A-3-Datei verlangt zu jeder eingebetteten Datei ihre Beziehung zum Dokument: "
                               "Die eingebetteten Dateien");
                    else if (dateien)
                        melden("Eine PDF/A-1-Datei darf keine Dateien enthalten: Die eingebetteten Dateien");
                    if (skripte) melden("Eine PDF/A-Datei darf kein JavaScript enthalten: Die Skripte");
                    continue;
                }
            }
            Owner->WriteLn(std::string(e.key) + " " + std::string(wert));
        }
    }
    Owner->WriteLn(">>\r\nendobj");
}

}  // namespace kv::pdf

// ---------------------------------------------------------------------------
// Metadata packet of the catalog

namespace kv::pdf {

namespace {

// Removes blanks and control characters, bytes up to 32, at both ends. The cast keeps UTF-8 bytes,
// which may be negative as char, from being taken for such characters.
std::string trimmed(std::string s) {
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.pop_back();
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    return s.substr(i);
}

std::string lowerText(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "D:YYYYMMDDHHmmSS..." as an XMP date; other texts as given
std::string xmpDate(const std::string& text) {
    if (text.empty() || text[0] != 'D') return text;
    // Yields an empty text when the start lies beyond the end, where substr alone would throw.
    auto part = [&](size_t from, size_t count) { return from < text.size() ? text.substr(from, count) : std::string(); };
    return part(2, 4) + "-" + part(6, 2) + "-" + part(8, 2) + "T" + part(10, 2) + ":" + part(12, 2) + ":" +
           part(14, 2) + "Z";
}

// Opens the description, the schema list and its bag, and leaves them open. kExtensionSchemaEnd
// adds two entries and closes them, so the two are used as a pair, and anything placed between
// them must consist of complete rdf:li elements.
const char* const kExtensionSchema =
    "<rdf:Description rdf:about=\"\"\n"
    "   xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
    "   xmlns:pdfaField=\"http://www.aiim.org/pdfa/ns/field#\"\n"
    "   xmlns:pdfaType=\"http://www.aiim.org/pdfa/ns/type#\"\n"
    "   xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
    "   xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
    "   <pdfaExtension:schemas>\n"
    "      <rdf:Bag>\n";

const char* const kExtensionSchemaEnd =
    "         <rdf:li rdf:parseType=\"Resource\">\n"
    "            <pdfaSchema:namespaceURI>http://ns.adobe.com/xap/1.0/mm/</pdfaSchema:namespaceURI>\n"
    "            <pdfaSchema:prefix>xmpMM</pdfaSchema:prefix>\n"
    "            <pdfaSchema:schema>XMP Media Management Schema</pdfaSchema:schema>\n"
    "            <pdfaSchema:property>\n"
    "               <rdf:Seq>\n"
    "                  <rdf:li rdf:parseType=\"Resource\">\n"
    "                     <pdfaProperty:category>internal</pdfaProperty:category>\n"
    "                     <pdfaProperty:description>UUID based identifier for specific incarnation of a document</pdfaProperty:description>\n"
    "                     <pdfaProperty:name>InstanceID</pdfaProperty:name>\n"
    "                     <pdfaProperty:valueType>URI</pdfaProperty:valueType>\n"
    "                  </rdf:li>\n"
    "               </rdf:Seq>\n"
    "            </pdfaSchema:property>\n"
    "         </rdf:li>\n"
    "         <rdf:li rdf:parseType=\"Resource\">\n"
    "            <pdfaSchema:namespaceURI>http://www.aiim.org/pdfa/ns/id/</pdfaSchema:namespaceURI>\n"
    "            <pdfaSchema:prefix>pdfaid</pdfaSchema:prefix>\n"
    "            <pdfaSchema:schema>PDF/A ID Schema</pdfaSchema:schema>\n"
    "            <pdfaSchema:property>\n"
    "               <rdf:Seq>\n"
    "                  <rdf:li rdf:parseType=\"Resource\">\n"
    "                     <pdfaProperty:category>internal</pdfaProperty:category>\n"
    "                     <pdfaProperty:description>Part of PDF/A standard</pdfaProperty:description>\n"
    "                     <pdfaProperty:name>part</pdfaProperty:name>\n"
    "                     <pdfaProperty:valueType>Integer</pdfaProperty:valueType>\n"
    "                  </rdf:li>\n"
    "                  <rdf:li rdf:parseType=\"Resource\">\n"
    "                     <pdfaProperty:category>internal</pdfaProperty:category>\n"
    "                     <pdfaProperty:description>Amendment of PDF/A standard</pdfaProperty:description>\n"
    "                     <pdfaProperty:name>amd</pdfaProperty:name>\n"
    "                     <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
    "                  </rdf:li>\n"
    "                  <rdf:li rdf:parseType=\"Resource\">\n"
    "                     <pdfaProperty:category>internal</pdfaProperty:category>\n"
    "                     <pdfaProperty:description>Conformance level of PDF/A standard</pdfaProperty:description>\n"
    "                     <pdfaProperty:name>conformance</pdfaProperty:name>\n"
    "                     <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
    "                  </rdf:li>\n"
    "               </rdf:Seq>\n"
    "            </pdfaSchema:property>\n"
    "            <pdfaSchema:valueType>\n"
    "               <rdf:Seq>\n"
    "               </rdf:Seq>\n"
    "            </pdfaSchema:valueType>\n"
    "         </rdf:li>\n"
    "      </rdf:Bag>\n"
    "   </pdfaExtension:schemas>\n"
    "</rdf:Description>\n";

}  // namespace

// Fills the packet one namespace at a time from the document information. The same values feed the
// information dictionary's fields, and PDF/A-1 expects both to agree.
void TKPPDFCatalog::FillMetadata(XMPPacket& x, const std::tm& documentTime, const std::array<uint8_t, 16>& documentId,
                                 const std::string& extraMetadata, const std::string& extraSchema) {
    // Stands in when there is no Info, so the code below can read each field without a null test.
    static const TKPDeviceInfoBlock empty;
    const TKPDeviceInfoBlock& b = Info ? *Info : empty;
    auto w = [&](const std::string& text) { return ToWide(b, text); };
    const std::string D = "rdf:Description";

    x.BeginDescription(D, "xmp", "http://ns.adobe.com/xap/1.0/");
    x.AddProperty("CreatorTool", w(b.EffectiveCreator), XMPPacket::Simple);
    // A creation date set by the caller is converted from PDF form; without one the document's own
    // time is used, as for the modification date.
    if (b.CreationDate.empty()) x.AddDate("CreateDate", documentTime);
    else x.AddProperty("CreateDate", w(xmpDate(b.CreationDate)), XMPPacket::Simple);
    x.AddDate("ModifyDate", documentTime);
    x.AddDate("MetadataDate", documentTime);
    if (!extraMetadata.empty()) {
        // The extra metadata is inserted as raw XML, so the open description is closed first and
        // the next one begins a new element.
        x.CloseDescription();
        x.AddRaw(extraMetadata);
    }

    x.BeginDescription(D, "dc", "http://purl.org/dc/elements/1.1/");
    x.AddProperty("format", std::string("application/pdf"), XMPPacket::Simple);
    x.AddProperty("title", w(b.EffectiveTitle), XMPPacket::Alternative);
    x.AddProperty("description", w(b.Subject), XMPPacket::Alternative);
    x.AddProperty("subject", w(b.Keywords), XMPPacket::Unordered);
    x.AddProperty("creator", w(b.Author), XMPPacket::Ordered);
    if (!b.Copyright.empty()) x.AddProperty("rights", w(b.Copyright), XMPPacket::Alternative);

    if (!b.ExtraStrings.empty()) {
        for (const std::string& e : b.ExtraStrings) {
            size_t eq = e.find('=');
            if (eq == std::string::npos || eq == 0) continue;
            // The first extra string named "rights", in any case and with blanks around the name
            // allowed, supplies the property; the search then stops.
            if (lowerText(trimmed(e.substr(0, eq))) == "rights") {
                x.AddProperty("rights", w(e.substr(eq + 1)), XMPPacket::Alternative);
                break;
            }
        }
        for (const std::string& e : b.ExtraStrings) {
            size_t eq = e.find('=');
            if (eq == std::string::npos || eq == 0) continue;
            std::string name = trimmed(e.substr(0, eq));
            std::string low = lowerText(name);
            // These names already have a place in the standard schemas, so they are not repeated
            // as custom properties. Entries without "=" or with nothing before it are skipped as
            // well.
            if (name.empty() || low == "rights" || low == "creator" || low == "creatortool" || low == "producertool" ||
                low == "producer")
                continue;
            x.BeginDescription(D, "pdfx", "http://ns.adobe.com/pdfx/1.3/");
            x.AddProperty(name, w(e.substr(eq + 1)), XMPPacket::Simple);
        }
    }

    x.BeginDescription(D, "xapMM", "http://ns.adobe.com/xap/1.0/mm/");
    x.AddProperty("VersionID", std::string("1"), XMPPacket::Simple);
    static const char* const hex = "0123456789abcdef";
    std::string uuid = "uuid:";
    // Writes each byte as two lower-case digits, high half first: 0xA7 becomes "a7". The 16 bytes
    // give 32 digits without hyphens, used for both the document and the instance.
    for (uint8_t c : documentId) {
        uuid += hex[c >> 4];
        uuid += hex[c & 15];
    }
    x.AddProperty("DocumentID", uuid, XMPPacket::Simple);
    x.AddProperty("InstanceID", uuid, XMPPacket::Simple);

    if (!b.CopyrightURL.empty() || !b.Copyright.empty() || b.PublicDomain) {
        x.BeginDescription(D, "xmpRights", "http://ns.adobe.com/xap/1.0/rights/");
        // "True" marks the document as protected by rights, so public domain has to give "False".
        x.AddProperty("Marked", std::string(b.PublicDomain ? "False" : "True"), XMPPacket::Simple);
        x.AddProperty("WebStatement", w(b.CopyrightURL), XMPPacket::Simple);
    }

    x.BeginDescription(D, "pdf", "http://ns.adobe.com/pdf/1.3/");
    x.AddProperty("Keywords", w(b.Keywords), XMPPacket::Simple);
    x.AddProperty("Producer", w(b.EffectiveProducer), XMPPacket::Simple);

    if (PDFAMode != kpdfaNone || !extraSchema.empty()) {
        // The schema text below brings its own rdf:Description and must not land inside an open
        // one. For the same reason the pdfaid block closes its description again.
        x.CloseDescription();
        // The extension schema can also be written for extraSchema alone, without PDF/A; the
        // identification must then be left out, as it would claim conformance.
        if (PDFAMode >= kpdfaLevelA && PDFAMode <= kpdfaLevel3B) {
            x.BeginDescription(D, "pdfaid", "http://www.aiim.org/pdfa/ns/id/");
            x.AddProperty("part", std::string(PDFAMode == kpdfaLevel3B ? "3" : "1"), XMPPacket::Simple);
            x.AddProperty("conformance", std::string(PDFAMode == kpdfaLevelA ? "A" : "B"), XMPPacket::Simple);
            x.CloseDescription();
        }
        x.AddRaw(std::string(kExtensionSchema) + extraSchema + kExtensionSchemaEnd);
    }
}

}  // namespace kv::pdf
