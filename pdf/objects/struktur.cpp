// Structure tree root, elements, parent tree and class and role maps.
#include "pdf/objects/struktur.h"

#include "pdf/objects/dokument.h"

#include <algorithm>

namespace kv::pdf {

namespace {

// IsStandardType compares against these names exactly, including case. A name listed here gets no
// entry from Roles or the NonStruct fallback when the root is written, so adding or removing one
// changes the role map.
const char* const kStrukturTypen[] = {
    "Document", "Part",    "Art",   "Artifact", "Sect",  "Div",    "BlockQuote", "Caption", "TOC",
    "TOCI",     "Index",   "NonStruct", "Private", "P",  "H",      "H1",         "H2",      "H3",
    "H4",       "H5",      "H6",    "L",        "LI",    "Lbl",    "LBody",      "Table",   "TR",
    "TH",       "TD",      "THead", "TBody",    "TFoot", "Span",   "Quote",      "Note",    "Reference",
    "BibEntry", "Code",    "Link",  "Annot",    "Ruby",  "Warichu", "OBJR",
    // the illustration types of the format belong to the standard set as well
    "Figure",   "Formula", "Form",
};

// A type as a PDF name: bytes outside the regular characters as #xx.
std::string strukturName(const std::string& t) { return EscapeKey(t); }

}  // namespace

bool TKPPDFStructTreeRoot::IsStandardType(const std::string& Type) {
    return std::any_of(std::begin(kStrukturTypen), std::end(kStrukturTypen), [&](const char* s) { return Type == s; });
}

// NonStandardUsed is only ever raised here, never lowered, and it decides whether the root walks
// the tree for unmapped types at writing. Code that assigns Type directly bypasses the flag, which
// is harmless only for standard names such as the "Sect" set in AddSection.
void TKPPDFStructElement::SetStructureType(const std::string& T) {
    Type = T;
    if (Root && !Root->NonStandardUsed && !TKPPDFStructTreeRoot::IsStandardType(T)) Root->NonStandardUsed = true;
}

// The id is the element's position in Root->Marked[P], the same list that later becomes the page's
// parent array, so entry n there belongs to content id n. An element already listed, for instance
// by AddChildElement with this page, gets its existing id back. Root must be set.
int32_t TKPPDFStructElement::AddMarkedContent(TKPPDFPage* P) {
    auto& list = Root->Marked[P];
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) {
        list.push_back(this);
        // push_back may reallocate the list, so the iterator is taken afresh before the position
        // is computed.
        it = list.end() - 1;
    }
    const int32_t id = int32_t(it - list.begin());
    if (!Page) Page = P;
    // A null page stands for the element's own page. If Page is A and the element is third in B's
    // list, {2, B} is stored and later written with its own /Pg.
    References.push_back({id, P == Page ? nullptr : P});
    return id;
}

// Kids owns the new element; the returned pointer and the one in Marked are plain and stay valid
// when Kids grows, because each element sits on the heap. Without a page the child is a pure
// grouping node with no content id.
TKPPDFStructElement* TKPPDFStructElement::AddChildElement(TKPPDFPage* P) {
    auto e = std::make_unique<TKPPDFStructElement>(Owner, Root);
    e->Parent = this;
    e->Level = Level + 1;
    if (P) {
        auto& list = Root->Marked[P];
        list.push_back(e.get());
        e->MarkedContentId = int32_t(list.size()) - 1;
        e->Page = P;
    }
    TKPPDFStructElement* r = e.get();
    Kids.push_back(std::move(e));
    return r;
}

// Kids are written completely before this object's header goes out, since one indirect object
// cannot contain another. They already refer to this element through /P, so its reference has to
// be available before it is written.
void TKPPDFStructElement::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    for (auto& k : Kids) k->WriteObject();
    MarkWritten();
    Owner->Write(ObjectHeader() + " ");
    Owner->Write("/Type/StructElem");
    Owner->Write("/S/" + (Type.empty() ? std::string("NonStruct") : strukturName(Type)));
    if (Parent) Owner->Write("/P " + Parent->GetReference());
    if (Page) Owner->Write("/Pg " + Page->GetReference());
    if (!Class.empty()) Owner->Write("/C/" + strukturName(Class));
    Owner->WriteLn();
    auto text = [&](const char* key, const std::string& v) {
        if (!v.empty()) Owner->WriteLn("/" + std::string(key) + " (" + TextString(this, v) + ")");
    };
    text("T", Title);
    text("Alt", Alt);
    text("ActualText", ActualText);
    text("E", Expansion);
    text("Lang", Language);
    text("ID", Id);
    if (Kids.empty()) {
        // A single reference on the element's own page needs no array: {4, null} becomes "/K 4".
        // References take precedence over MarkedContentId, which is used only when the list is
        // empty.
        if (References.size() == 1 && !References[0].Page) {
            Owner->Write("/K " + std::to_string(References[0].Mcid));
        } else if (!References.empty()) {
            Owner->Write("/K [");
            for (size_t i = 0; i < References.size(); ++i) {
                const Reference& r = References[i];
                if (r.Page) {
                    if (i > 0) Owner->Write("\n");
                    Owner->Write("<</Type/MCR/Pg " + r.Page->GetReference() + "/MCID " + std::to_string(r.Mcid) + ">>");
                } else {
                    if (i > 0) Owner->Write(" ");
                    Owner->Write(std::to_string(r.Mcid));
                }
            }
            Owner->Write("]");
        } else if (Page && MarkedContentId >= 0) {
            Owner->Write("/K " + std::to_string(MarkedContentId));
        }
    } else {
        Owner->Write("/K [");
        for (size_t i = 0; i < Kids.size(); ++i) {
            if (i > 0) Owner->Write(i % 8 == 0 ? "\n" : " ");
            Owner->Write(Kids[i]->GetReference());
        }
        Owner->Write("]");
    }
    Owner->WriteLn(" >>\r\nendobj");
}

// Document moves to the newest top-level element, and earlier ones stay in TopLevel and are still
// written. Clearing CurrentSection keeps later sections from landing under the previous document.
TKPPDFStructElement* TKPPDFStructTreeRoot::AddDocument(const std::string& Title) {
    auto e = std::make_unique<TKPPDFStructElement>(Owner, this);
    e->Type = "Document";
    e->Title = Title;
    e->Parent = this;
    e->Level = 0;
    Document = e.get();
    TopLevel.push_back(std::move(e));
    CurrentSection = nullptr;
    return Document;
}

// Lets sections and elements be added without a prior AddDocument, by creating an untitled
// NonStruct root element on first use.
TKPPDFStructElement* TKPPDFStructTreeRoot::ensureDocument() {
    if (!Document) AddDocument({})->Type = "NonStruct";
    return Document;
}

// Sections nest until EndSection: A gets level 1, then B inside it level 2. With AtTop the new
// section hangs directly under Document.
TKPPDFStructElement* TKPPDFStructTreeRoot::AddSection(const std::string& Title, bool AtTop) {
    ensureDocument();
    TKPPDFStructElement* parent = (AtTop || !CurrentSection) ? Document : CurrentSection;
    TKPPDFStructElement* s = parent->AddChildElement(nullptr);
    s->Type = "Sect";
    s->Title = Title;
    CurrentSection = s;
    return s;
}

void TKPPDFStructTreeRoot::EndSection() {
    if (!CurrentSection) return;
    // Above level 1 the parent was made by AddChildElement's caller, itself an element, so the
    // cast holds. At level 1 the parent is the document, and no section remains open.
    if (CurrentSection->Level > 1) CurrentSection = static_cast<TKPPDFStructElement*>(CurrentSection->Parent);
    else CurrentSection = nullptr;
}

TKPPDFStructElement* TKPPDFStructTreeRoot::AddElement(TKPPDFPage* Page) {
    ensureDocument();
    return (CurrentSection ? CurrentSection : Document)->AddChildElement(Page);
}

// The key equals the index in ParentArrays, and WriteObject numbers the tree by that index, so
// entries must not be removed or reordered. An empty list adds nothing and returns -1.
int32_t TKPPDFStructTreeRoot::AddPageParents(TKPPDFPage* Page, const std::vector<TKPPDFStructElement*>& Elements) {
    if (Elements.empty()) return -1;
    ParentArray a;
    a.Page = Page;
    a.Key = int32_t(ParentArrays.size());
    a.Elements = Elements;
    ParentArrays.push_back(std::move(a));
    return ParentArrays.back().Key;
}

void TKPPDFStructTreeRoot::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    for (auto& e : TopLevel) e->WriteObject();
    for (ParentArray& a : ParentArrays) {
        // the page's marked content as it stands at the end
        if (a.Page) a.Elements = Marked[a.Page];
        // The string object is kept in the entry because its reference is needed again when /Nums
        // is built below.
        a.Object = std::make_unique<TKPPDFString>(Owner, "", true);
        a.Object->Bare = true;
        std::string t = "[";
        for (size_t i = 0; i < a.Elements.size(); ++i) {
            if (i > 0) t += (i + 1) % 8 == 0 ? "\n" : " ";
            t += a.Elements[i]->GetReference();
        }
        a.Object->Text = t + "]";
        a.Object->WriteObject();
    }
    TKPPDFString nums(Owner, "", true);
    std::string t = "/Nums [";
    for (size_t i = 0; i < ParentArrays.size(); ++i) {
        if (i > 0) t += i % 8 == 0 ? "\n" : " ";
        t += std::to_string(i) + " " + ParentArrays[i].Object->GetReference();
    }
    nums.Text = t + "]";
    nums.WriteObject();
    TKPPDFArrayObj classMap(Owner), roleMap(Owner);
    for (auto& [name, layout] : Classes) {
        // Unused layouts are neither written nor listed, and their roles are left out too.
        if (!layout || !layout->Used) continue;
        layout->WriteObject();
        classMap.AddReference(name, layout.get());
        if (!layout->Role.empty()) roleMap.AddNamePair(name, layout->Role);
    }
    for (const auto& [typ, rolle] : Roles)
        if (!IsStandardType(typ)) roleMap.AddNamePair(typ, rolle);
    // a type of the writer's own stands for NonStruct unless a class names its role:
    // readers reject elements of unknown types that no role map explains
    if (NonStandardUsed) {
        // Walks all elements with an explicit stack and collects each unmapped type once. A type
        // "Foo" with no role anywhere ends up mapped to NonStruct.
        std::vector<std::string> eigene;
        std::vector<const TKPPDFStructElement*> offen;
        for (auto& e : TopLevel) offen.push_back(e.get());
        while (!offen.empty()) {
            const TKPPDFStructElement* e = offen.back();
            offen.pop_back();
            for (auto& k : e->Kids) offen.push_back(k.get());
            if (e->Type.empty() || IsStandardType(e->Type)) continue;
            if (std::find(eigene.begin(), eigene.end(), e->Type) != eigene.end()) continue;
            // Same conditions as the class loop above, so a type is skipped exactly when that loop
            // has already entered its role.
            const bool hatRolle = std::any_of(Classes.begin(), Classes.end(), [&](const auto& c) {
                return c.first == e->Type && c.second && c.second->Used && !c.second->Role.empty();
            });
            const bool eigeneRolle = std::any_of(Roles.begin(), Roles.end(), [&](const auto& r) { return r.first == e->Type; });
            if (!hatRolle && !eigeneRolle) eigene.push_back(e->Type);
        }
        // Sorting makes the output independent of the order in which the tree was walked.
        std::sort(eigene.begin(), eigene.end());
        for (const std::string& t : eigene) roleMap.AddNamePair(t, "NonStruct");
    }
    if (!classMap.Entries.empty()) classMap.WriteObject();
    if (!roleMap.Entries.empty()) roleMap.WriteObject();
    MarkWritten();
    Owner->Write(ObjectHeader());
    Owner->WriteLn(" /Type/StructTreeRoot");
    if (!TopLevel.empty()) {
        Owner->Write("/K [ ");
        for (auto& e : TopLevel) Owner->Write(e->GetReference() + " ");
        Owner->WriteLn("]");
    }
    Owner->WriteLn("/ParentTree " + nums.GetReference());
    // Keys run from 0 to size - 1, so the size is the next free one.
    Owner->WriteLn("/ParentTreeNextKey " + std::to_string(ParentArrays.size()));
    // Same test as before writing the maps; otherwise the root would refer to an object that was
    // not written.
    if (!classMap.Entries.empty()) Owner->WriteLn("/ClassMap " + classMap.GetReference());
    if (!roleMap.Entries.empty()) Owner->WriteLn("/RoleMap " + roleMap.GetReference());
    Owner->WriteLn(">>\r\nendobj");
}

}  // namespace kv::pdf
