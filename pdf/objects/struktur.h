// The logical structure tree of a tagged document: the structure tree root,
// its elements, the per-page parent-tree arrays that lead from marked-content
// identifiers back to elements, and the class and role maps.
#pragma once

#include "pdf/objects/objekte.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv::pdf {

class TKPPDFPage;
class TKPPDFStructTreeRoot;

// Layout attributes of a class.
class TKPDFLayoutElement : public TKPCustomPDFType {
public:
    explicit TKPDFLayoutElement(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPDFLayoutElement"; }
    std::string Attributes;  // after "/O/Layout"
    std::string Role;        // standard type the class stands for, empty for none
    bool Used = false;
    std::string AsString() override { return "/O/Layout" + Attributes; }
};

class TKPPDFStructElement : public TKPCustomPDFType {
public:
    TKPPDFStructElement(TKPPDFOutput* owner, TKPPDFStructTreeRoot* root) : TKPCustomPDFType(owner), Root(root) {}
    const char* ClassName() const override { return "TKPPDFStructElement"; }

    TKPPDFStructTreeRoot* Root;
    TKPCustomPDFType* Parent = nullptr;  // an element or the root
    int32_t Level = 0;
    std::string Type;
    std::string Class, Id, Language;
    std::string Title, Alt, ActualText, Expansion;  // UTF-8
    TKPPDFPage* Page = nullptr;
    std::vector<std::unique_ptr<TKPPDFStructElement>> Kids;
    int32_t MarkedContentId = -1;
    uint32_t CallerId = 0;
    struct Reference {
        int32_t Mcid = 0;
        TKPPDFPage* Page = nullptr;  // only when not the element's own page
    };
    std::vector<Reference> References;

    void SetStructureType(const std::string& Type);
    // the element's marked-content id on the page
    int32_t AddMarkedContent(TKPPDFPage* Page);
    TKPPDFStructElement* AddChildElement(TKPPDFPage* Page);
    std::string AsString() override { return {}; }
    void WriteObject() override;
};

class TKPPDFStructTreeRoot : public TKPCustomPDFType {
public:
    explicit TKPPDFStructTreeRoot(TKPPDFOutput* owner) : TKPCustomPDFType(owner) {}
    const char* ClassName() const override { return "TKPPDFStructTreeRoot"; }

    std::vector<std::unique_ptr<TKPPDFStructElement>> TopLevel;
    struct ParentArray {
        TKPPDFPage* Page = nullptr;
        int32_t Key = 0;
        std::vector<TKPPDFStructElement*> Elements;
        std::unique_ptr<TKPPDFString> Object;
    };
    std::vector<ParentArray> ParentArrays;
    std::vector<std::pair<std::string, std::unique_ptr<TKPDFLayoutElement>>> Classes;
    // structure types of a caller and the standard types they stand for (the role map)
    std::vector<std::pair<std::string, std::string>> Roles;
    TKPPDFStructElement* Document = nullptr;
    TKPPDFStructElement* CurrentSection = nullptr;
    bool NonStandardUsed = false;
    // marked content of each page, in marked-content-id order
    std::map<TKPPDFPage*, std::vector<TKPPDFStructElement*>> Marked;

    static bool IsStandardType(const std::string& Type);
    TKPPDFStructElement* AddDocument(const std::string& Title);
    TKPPDFStructElement* AddSection(const std::string& Title, bool AtTop);
    void EndSection();
    TKPPDFStructElement* AddElement(TKPPDFPage* Page);
    // key of the page's parent-tree array, -1 for no elements
    int32_t AddPageParents(TKPPDFPage* Page, const std::vector<TKPPDFStructElement*>& Elements);
    bool HasElements() const { return !TopLevel.empty(); }
    std::string AsString() override { return {}; }
    void WriteObject() override;

private:
    TKPPDFStructElement* ensureDocument();
};

}  // namespace kv::pdf
