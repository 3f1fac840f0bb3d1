/*
 * Builds the bookmark tree of a PDF from linked nodes and turns it, and the document information,
 * into PDF text. AddSibling and AddChild hang nodes into the tree, keep Parent, Prev, Next and
 * First linked and note the newest node in Current. On output the outline writes its nodes before
 * itself. A node sets its Last link in WriteObject just before it calls AsString, so AsString
 * alone would lack it. The information dictionary works on a block held by pointer and overwrites
 * its dates, producer and Effective texts on the way.
 */
#include "pdf/objects/gliederung.h"

#include "pdf/objects/xmp.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cctype>

namespace kv::pdf {

namespace {

[[maybe_unused]] std::string utf16ToUtf8(const std::u16string& w) {
    std::string out;
    for (size_t i = 0; i < w.size(); ++i) {
        char32_t c = w[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        }
        platform::appendUtf8(out, c);
    }
    return out;
}

std::string trim(std::string s) {
    // Control characters count as blanks too. Taken as unsigned char, bytes from 128 up are kept
    // even where char is signed.
    auto sp = [](unsigned char c) { return c <= 32; };
    while (!s.empty() && sp(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && sp(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char
    // parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// depth first: a node before its children
void writeSubtree(TKPPDFOutlineNode* node) {
    // The loop walks the siblings, so the recursion goes only as deep as the tree, however long a
    // level is.
    for (; node; node = node->Next) {
        node->WriteObject();
        writeSubtree(node->First);
    }
}

}  // namespace

const char* const KPProducerText = "Kartevo PDF-Schreiber 1.0";

int32_t CharsetCodePage(int32_t charset) {
    switch (charset) {
        case 128: return 932;
        case 129: return 949;
        case 134: return 936;
        case 136: return 950;
        case 238: return 1250;
        case 204: return 1251;
        case 186: return 1257;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 222: return 874;
        default: return 1252;
    }
}

TKPPDFOutlineNode::TKPPDFOutlineNode(TKPPDFOutput* owner, int32_t textCode, const std::string& ansiTitle,
                                     std::string bookmark, int32_t kind, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t zoom)
    : TKPCustomPDFType(owner), TextCode(textCode), DestKind(kind), X(x), Y(y), Width(w), Height(h), Zoom(zoom),
      Bookmark(std::move(bookmark)) {
    // Above 256 the value is a code page already, up to 256 a character set: 1251 stays 1251,
    // while 238 becomes 1250.
    int32_t codePage = textCode > 256 ? textCode : CharsetCodePage(textCode);
    platform::CodePage cp;
    if (codePage == 65001) {
        Title = Utf8ToUtf16(ansiTitle);
    } else if (platform::codePageFromNumber(codePage, cp)) {
        // One byte gives one UTF-16 unit, which fits only tables where a byte is a whole
        // character.
        for (unsigned char b : ansiTitle) Title.push_back(static_cast<char16_t>(platform::codePoint(b, cp)));
    }
    // code pages without a table here: the conversion fails and the title stays empty
}

TKPPDFOutlineNode::TKPPDFOutlineNode(TKPPDFOutput* owner, std::u16string title, std::string bookmark, int32_t kind,
                                     int32_t x, int32_t y, int32_t w, int32_t h, int32_t zoom)
    : TKPCustomPDFType(owner), Title(std::move(title)), DestKind(kind), X(x), Y(y), Width(w), Height(h), Zoom(zoom),
      Bookmark(std::move(bookmark)) {}

// Counts the node as 1 and adds the subtrees of its children: a node with two children, one of
// them with a child of its own, gives 4. Null gives 0.
int32_t CountDescendants(TKPPDFOutlineNode* node) {
    if (!node) return 0;
    int32_t n = 1;
    for (TKPPDFOutlineNode* c = node->First; c; c = c->Next) n += CountDescendants(c);
    return n;
}

std::string TKPPDFOutlineNode::AsString() {
    std::string s;
    if (Root && Root->DestinationText) s = Root->DestinationText(this);
    s += "\n";
    s += "/Parent ";
    // Top-level nodes have no Parent and refer to the outline root instead; a node outside a tree
    // gets null.
    s += Parent ? Parent->GetReference() : (Root ? Root->GetReference() : std::string("null"));
    if (Next) s += " /Next " + Next->GetReference();
    if (First) s += " /First " + First->GetReference();
    if (Prev) s += " /Prev " + Prev->GetReference();
    if (Last) s += " /Last " + Last->GetReference();
    if (First && !(Root && Root->DontWriteCount)) {
        // The node itself is taken off again, so a subtree of 4 gives /Count -3. The minus sign
        // tells viewers to show the item closed.
        int32_t n = CountDescendants(this) - 1;
        s += " /Count " + std::to_string((Root && Root->OpenOutline) ? n : -n);
    }
    return s;
}

void TKPPDFOutlineNode::WriteObject() {
    if (!Owner) throw EKPPDFError("Object has no owner");
    // This changes the stored title, not just the output.
    std::replace(Title.begin(), Title.end(), u'\t', u' ');
    // last child: the end of the chain from the first child
    Last = First;
    while (Last && Last->Next) Last = Last->Next;
    MarkWritten();
    Owner->WriteLn(ObjectHeader());
    Owner->Write("/Title(");
    // FE FF marks a PDF text string as UTF-16 with the high byte first. The loop splits the units
    // to match: 20AC becomes 20 AC.
    std::string bytes = "\xFE\xFF";
    for (char16_t c : Title) {
        bytes.push_back(static_cast<char>(c >> 8));
        bytes.push_back(static_cast<char>(c & 0xFF));
    }
    // Encrypt first, then escape: encrypted bytes may contain brackets or backslashes, which would
    // break the string if left unescaped.
    Owner->Write(EscapeString(EncryptText(this, bytes)));
    Owner->WriteLn(")");
    Owner->WriteLn(AsString());
    Owner->WriteLn(Bare ? "endobj" : ">>\r\nendobj");
}

// Appends node at the end of the level that after is on, not directly behind it; without after it
// goes to the end of the top level. The Next link of node is not reset, so it must come without
// followers.
void TKPPDFOutline::AddSibling(TKPPDFOutlineNode* after, TKPPDFOutlineNode* node) {
    node->Root = this;
    if (after) {
        TKPPDFOutlineNode* last = after;
        while (last->Next) last = last->Next;
        last->Next = node;
        node->Prev = last;
        node->Parent = after->Parent;
    } else {
        node->Parent = nullptr;
        if (!FirstNode) {
            FirstNode = node;
        } else {
            TKPPDFOutlineNode* last = LastTopLevel();
            last->Next = node;
            node->Prev = last;
        }
    }
    Current = node;
}

void TKPPDFOutline::AddChild(TKPPDFOutlineNode* parent, TKPPDFOutlineNode* node) {
    node->Root = this;
    if (!parent) {
        AddSibling(nullptr, node);
    } else if (parent->First) {
        // AddSibling takes Parent from the first child, so the new node ends up under parent as
        // well.
        AddSibling(parent->First, node);
    } else {
        parent->First = node;
        node->Prev = node->Next = nullptr;
        node->Parent = parent;
    }
    Current = node;
}

// Null when the outline is empty; callers here test FirstNode before they use the result.
TKPPDFOutlineNode* TKPPDFOutline::LastTopLevel() const {
    TKPPDFOutlineNode* n = FirstNode;
    while (n && n->Next) n = n->Next;
    return n;
}

int32_t TKPPDFOutline::CountAll() const {
    int32_t n = 0;
    for (TKPPDFOutlineNode* t = FirstNode; t; t = t->Next) n += CountDescendants(t);
    return n;
}

std::string TKPPDFOutline::AsString() {
    if (!FirstNode) return {};
    return "/Count " + std::to_string(CountAll()) + "\n/First " + FirstNode->GetReference() + "\n/Last " +
           LastTopLevel()->GetReference();
}

void TKPPDFOutline::WriteObject() {
    writeSubtree(FirstNode);
    TKPCustomPDFType::WriteObject();
}

void TKPDeviceInfoBlock::Assign(const TKPDeviceInfoBlock& o) {
    UTF8 = o.UTF8;
    Author = o.Author;
    CreationDate = o.CreationDate;
    ModDate = o.ModDate;
    Producer = o.Producer;
    Creator = o.Creator;
    Title = o.Title;
    Subject = o.Subject;
    Keywords = o.Keywords;
    NoInfo = o.NoInfo;
    ExtraStrings = o.ExtraStrings;
}

// Despite the name, the result is a byte string in UTF-8.
std::string ToWide(const TKPDeviceInfoBlock& block, const std::string& text) {
    if (block.UTF8) return text;
    return platform::toUtf8(text, platform::CodePage::Windows1252);
}

// Gives an empty text without owner or block. Otherwise dates and producer set by the caller are
// lost: both dates become DocumentTime and the producer the fixed text.
std::string TKPPDFInfo::AsString() {
    if (!Owner || !Block) return {};
    TKPDeviceInfoBlock& b = *Block;
    b.CreationDate = FormatDateUTC(DocumentTime);
    b.ModDate = b.CreationDate;
    b.Producer = KPProducerText;
    b.EffectiveProducer = b.Producer;
    b.EffectiveCreator = b.Creator;
    b.EffectiveTitle = b.Title;
    auto t = [&](const std::string& v, bool single = false) { return TextString(this, ToWide(b, v), single); };
    std::string s;
    s += "/Creator(" + t(b.EffectiveCreator) + ")\n";
    s += "/Author(" + t(b.Author) + ")\n";
    s += "/Title(" + t(b.EffectiveTitle) + ")\n";
    s += "/Subject(" + t(b.Subject) + ")\n";
    s += "/Keywords(" + t(b.Keywords) + ")\n";
    s += "/CreationDate(" + t(b.CreationDate, true) + ")\n";
    s += "/ModDate(" + t(b.ModDate, true) + ")\n";
    s += "/Producer(" + t(b.EffectiveProducer) + ")";
    for (const std::string& e : b.ExtraStrings) {
        // Only the first equals sign splits, so "Key=a=b" gives the value "a=b". Entries without
        // one are skipped.
        size_t eq = e.find('=');
        if (eq == std::string::npos) continue;
        std::string name = trim(e.substr(0, eq));
        if (name.empty() || name == "_Lang") continue;
        std::string ln = lower(name);
        // Both keys were written above, so they are left out here in any letter case; _Lang is
        // matched exactly.
        if (ln == "creator" || ln == "producer") continue;
        // White space would end a PDF name early: "My Key=1" is written as /My_Key(1). The value
        // keeps its blanks, as only the name is trimmed.
        for (char& c : name)
            if (static_cast<unsigned char>(c) <= 32) c = '_';
        s += "\n/" + name + "(" + t(e.substr(eq + 1)) + ")";
    }
    return s;
}

}  // namespace kv::pdf
