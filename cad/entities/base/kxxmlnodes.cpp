#include "cad/entities/base/kxxmlnodes.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

#include "cad/entities/base/kxxmlparser.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

namespace {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

void writeEscaped(std::string& out, std::string_view s) { out += EscapeXMLText(s); }

}  // namespace

int CompareTextOrdinal(std::string_view a, std::string_view b, bool caseSensitive) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(caseSensitive ? a[i] : upperAscii(a[i]));
    unsigned char y = static_cast<unsigned char>(caseSensitive ? b[i] : upperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// ---- KxData

std::string KxData::GetString(const KxData* d) { return d ? std::string(d->Text) : std::string(); }

void KxData::SetString(KxData* d, std::string_view s) {
  if (d) d->Text = s;
}

double KxData::GetDouble(const KxData* d) {
  if (!d || d->Text.empty()) return 0;
  return StrToFloatDot(d->Text);
}

int KxData::GetInteger(const KxData* d) {
  if (!d || d->Text.empty()) return 0;
  std::string_view s = d->Text;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return v;
}

int KxData::Compare(const KxData* a, const KxData* b, bool caseSensitive) {
  return CompareTextOrdinal(GetString(a), GetString(b), caseSensitive);
}

// ---- KxNodeSample

std::unique_ptr<KxNodeSample> KxNodeSample::NewInstance() const { return std::make_unique<KxNodeSample>(); }

std::string KxNodeSample::GetText() const { return KxData::GetString(TextDataConst()); }
void KxNodeSample::SetText(std::string_view s) { KxData::SetString(GetTextData(), s); }
std::string KxNodeSample::GetValue() const { return KxData::GetString(ValueDataConst()); }
void KxNodeSample::SetValue(std::string_view s) { KxData::SetString(GetValueData(), s); }
double KxNodeSample::GetValueAsDouble() const { return KxData::GetDouble(ValueDataConst()); }
int KxNodeSample::GetValueAsInteger() const { return KxData::GetInteger(ValueDataConst()); }

int KxNodeSample::GetValueUnit() const {
  const std::string v = GetValue();
  return v.empty() ? 0 : GetUnitCode(v);
}

int KxNodeSample::GetLevel() const {
  int level = 0;
  for (const KxNodeSample* p = Parent; p; p = p->Parent) ++level;
  return level;
}

std::string KxNodeSample::GetIndent() const { return std::string(size_t(2 * GetLevel()), ' '); }

void KxNodeSample::SetName(std::string_view name) {
  KxNodeList* list = nullptr;
  // A node not yet in a list (every node the parser makes) keeps no index.
  if (Parent && !GetName().empty()) list = Parent->GetNodeList(GetNodeType());
  SetNodeName(name);
  if (list) list->ReindexNode(this);
}

void KxNodeSample::SetFullName(std::string_view name) {
  const size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    SetPrefix({});
    SetName(name);
  } else {
    SetPrefix(name.substr(0, colon));
    SetName(name.substr(colon + 1));
  }
}

int KxNodeSample::CompareAttributes(const KxNodeSample& other) const {
  const int mine = GetAttributeCount(), theirs = other.GetAttributeCount();
  if (mine == 0) return theirs > 0 ? -1 : 0;
  if (theirs == 0) return 1;
  if (mine != theirs) return mine < theirs ? -1 : 1;
  for (int i = 0; i < mine; ++i)
    if (int r = GetAttribute(i)->Compare(*other.GetAttribute(i), false)) return r;
  return 0;
}

int KxNodeSample::CompareChildren(const KxNodeSample& other) const {
  const int mine = GetChildCount(), theirs = other.GetChildCount();
  if (mine == 0) return theirs > 0 ? -1 : 0;
  if (theirs == 0) return 1;
  if (mine != theirs) return mine < theirs ? -1 : 1;
  for (int i = 0; i < mine; ++i) {
    const KxNodeSample *a = GetChild(i), *b = other.GetChild(i);
    if (!a || !b) {
      if (a != b) return a ? 1 : -1;
      continue;
    }
    if (int r = a->Compare(*b, true)) return r;
  }
  return 0;
}

int KxNodeSample::Compare(const KxNodeSample& other, bool deep) const {
  if (typeid(*this) != typeid(other)) return 1;
  if (int r = CompareTextOrdinal(GetName(), other.GetName(), false)) return r;
  if (int r = KxData::Compare(ValueDataConst(), other.ValueDataConst(), false)) return r;
  if (int r = CompareAttributes(other)) return r;
  if (deep) return CompareChildren(other);
  return 0;
}

void KxNodeSample::SaveToStream(std::string& out) const {
  std::string line = GetIndent() + "<";
  writeEscaped(line, GetName());
  const std::string value = GetValue();
  if (!value.empty()) {
    line += "=\"";
    writeEscaped(line, value);
    line += '"';
  }
  for (int i = 0; i < GetAttributeCount(); ++i) {
    const KxNodeSample* a = GetAttribute(i);
    line += ' ';
    writeEscaped(line, a->GetName());
    line += "=\"";
    writeEscaped(line, a->GetValue());
    line += '"';
  }
  const std::string text = GetText();
  if (!HasChildNodes() && text.empty()) {
    out += line + "/>\r\n";
    return;
  }
  line += '>';
  writeEscaped(line, text);
  if (HasChildNodes()) line += "\r\n";
  out += line;
  for (int i = 0; i < GetChildCount(); ++i)
    if (const KxNodeSample* c = GetChild(i)) c->SaveToStream(out);
  if (HasChildNodes()) out += GetIndent();
  out += "</";
  writeEscaped(out, GetName());
  out += ">\r\n";
}

// ---- comments, CDATA, attributes, entities

std::unique_ptr<KxNodeSample> KxNodeComment::NewInstance() const { return std::make_unique<KxNodeComment>(); }

void KxNodeComment::Assign(const KxNodeSample& source) {
  if (auto* c = dynamic_cast<const KxNodeComment*>(&source)) Value.Text = c->Value.Text;
}

std::unique_ptr<KxNodeSample> KxNodeCDATA::NewInstance() const { return std::make_unique<KxNodeCDATA>(); }

std::unique_ptr<KxNodeSample> KxNodeAttrib::NewInstance() const { return std::make_unique<KxNodeAttrib>(); }

void KxNodeAttrib::Assign(const KxNodeSample& source) {
  KxNodeComment::Assign(source);
  if (auto* a = dynamic_cast<const KxNodeAttrib*>(&source)) {
    Name = a->Name;
    Prefix = a->Prefix;
  }
}

std::unique_ptr<KxNodeSample> KxNodeEntity::NewInstance() const { return std::make_unique<KxNodeEntity>(); }

void KxNodeEntity::SetNodeName(std::string_view value) {
  if (CompareTextOrdinal(value, "ENTITY", false) == 0)
    Name.clear();
  else
    Name = value;
}

// ---- KxNodeList

KxNodeList::KxNodeList(bool indexed) {
  if (indexed) SetIndexed(true);
}

namespace {

// The place of a list of `Room` nodes: a small one in the list memory, a
// large one (the elements of a plan lie in one list) in the memory of large
// arrays, where it takes no page fault per 4 KB as it grows.
bool grossesFeld(size_t Room) { return Room * sizeof(KxNodeSample*) > ZellenGroesstesObjekt; }

void feldFreigeben(KxNodeSample** P, size_t Room) noexcept {
  if (!P) return;
  if (grossesFeld(Room))
    platform::grossspeicherfreigeben(P, Room * sizeof(KxNodeSample*));
  else
    ListenspeicherFreigeben(P, Room * sizeof(KxNodeSample*));
}

}  // namespace

KxNodeList::~KxNodeList() {
  ClearNodes();
  feldFreigeben(items_, capacity_);
}

void KxNodeList::Reserve(size_t n) {
  if (n <= capacity_) return;
  if (n > UINT32_MAX) throw std::bad_alloc();
  // Grown by half at least, so that adding one at a time stays linear.
  size_t room = std::max<size_t>({n, size_t(capacity_) + capacity_ / 2, 4});
  room = std::min<size_t>(room, UINT32_MAX);
  const size_t bytes = room * sizeof(KxNodeSample*);
  if (!grossesFeld(room)) {
    items_ = static_cast<KxNodeSample**>(
        ListenspeicherAendern(items_, size_t(capacity_) * sizeof(KxNodeSample*), bytes));
  } else {
    auto* neu = static_cast<KxNodeSample**>(platform::grossspeicherholen(bytes));
    if (count_ > 0) std::memcpy(neu, items_, size_t(count_) * sizeof(KxNodeSample*));
    feldFreigeben(items_, capacity_);
    items_ = neu;
  }
  capacity_ = uint32_t(room);
}

KxNodeSample* KxNodeList::Add(std::unique_ptr<KxNodeSample> node) {
  if (count_ == capacity_) Reserve(size_t(count_) + 1);
  KxNodeSample* n = node.release();
  items_[count_++] = n;
  if (index_) index_->emplace(n->GetName(), n);
  return n;
}

void KxNodeList::AddAll(std::vector<std::unique_ptr<KxNodeSample>>& nodes) {
  Reserve(size_t(count_) + nodes.size());
  for (auto& n : nodes) Add(std::move(n));
}

void KxNodeList::Unindex(KxNodeSample* node) {
  if (!index_) return;
  auto range = index_->equal_range(node->GetName());
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == node) {
      index_->erase(it);
      return;
    }
  for (auto it = index_->begin(); it != index_->end(); ++it)
    if (it->second == node) {
      index_->erase(it);
      return;
    }
}

void KxNodeList::RemoveAt(size_t index) {
  std::memmove(items_ + index, items_ + index + 1, (count_ - index - 1) * sizeof(KxNodeSample*));
  --count_;
}

void KxNodeList::Delete(int index) {
  KxNodeSample* n = items_[size_t(index)];
  Unindex(n);
  RemoveAt(size_t(index));
  delete n;
}

std::unique_ptr<KxNodeSample> KxNodeList::Extract(int index) {
  // The list no longer owns the node, so its index must not point to it.
  KxNodeSample* n = items_[size_t(index)];
  Unindex(n);
  RemoveAt(size_t(index));
  return std::unique_ptr<KxNodeSample>(n);
}

KxNodeSample* KxNodeList::FindByName(std::string_view name) const {
  if (index_) {
    auto it = index_->find(std::string(name));
    return it == index_->end() ? nullptr : it->second;
  }
  for (uint32_t i = 0; i < count_; ++i) {
    KxNodeSample* n = items_[i];
    if (!n) continue;
    const int t = n->GetNodeType();
    if ((t == kxNodeElement || t == kxNodeAttribute) && CompareTextOrdinal(n->GetName(), name, CaseSensitive()) == 0)
      return n;
  }
  return nullptr;
}

void KxNodeList::SetIndexed(bool value) {
  if (!value) {
    index_.reset();
    return;
  }
  if (index_) return;
  index_ = std::make_unique<Index>(NameLess{CaseSensitive()});
  for (uint32_t i = 0; i < count_; ++i)
    if (KxNodeSample* n = items_[i]) index_->emplace(n->GetName(), n);
}

void KxNodeList::Free(int index) {
  if (index < 0 || index >= Count() || !items_[size_t(index)]) return;
  KxNodeSample* n = items_[size_t(index)];
  if (index_) Unindex(n);
  items_[size_t(index)] = nullptr;
  delete n;
}

void KxNodeList::ClearNodes() {
  if (index_) index_->clear();
  // The last first, each out of the list before it goes.
  while (count_ > 0) delete items_[--count_];
}

void KxNodeList::ReindexNode(KxNodeSample* node) {
  if (!index_) return;
  for (auto it = index_->begin(); it != index_->end(); ++it)
    if (it->second == node) {
      index_->erase(it);
      index_->emplace(node->GetName(), node);
      return;
    }
}

std::unique_ptr<KxNodeList> CreateNodeList(bool indexed) { return std::make_unique<KxNodeList>(indexed); }

void CopyNodeList(KxNode* parent, const KxNodeList* source, std::unique_ptr<KxNodeList>& dest) {
  if (!source) {
    dest.reset();
    return;
  }
  if (dest)
    dest->ClearNodes();
  else
    dest = std::make_unique<KxNodeList>();
  for (int i = 0; i < source->Count(); ++i) {
    const KxNodeSample* s = source->GetNode(i);
    if (!s) continue;
    std::unique_ptr<KxNodeSample> copy = s->NewInstance();
    copy->Assign(*s);
    copy->Parent = parent;
    dest->Add(std::move(copy));
  }
  if (source->HasIndex()) dest->SetIndexed(true);
}

// ---- KxNode

KxNode::KxNode() = default;
KxNode::~KxNode() = default;

std::unique_ptr<KxNodeSample> KxNode::NewInstance() const { return std::make_unique<KxNode>(); }

KxNodeList* KxNode::GetNodeList(int kind) {
  if (kind == kxNodeElement) return Children.get();
  if (kind == kxNodeAttribute) return Attributes.get();
  return nullptr;
}

void KxNode::SetClosed(bool value) { Flags = value ? (Flags | 1) : (Flags & ~1); }
void KxNode::SetEndTag(bool value) { Flags = value ? (Flags | 2) : (Flags & ~2); }

void KxNode::Assign(const KxNodeSample& source) {
  KxNodeAttrib::Assign(source);
  if (auto* n = dynamic_cast<const KxNode*>(&source)) {
    NodeType = n->NodeType;
    Text.Text = n->Text.Text;
    CopyNodeList(this, n->Attributes.get(), Attributes);
    CopyNodeList(this, n->Children.get(), Children);
  }
}

void KxNode::Clear() {
  if (Attributes) Attributes->ClearNodes();
  if (Children) Children->ClearNodes();
}

KxNodeSample* KxNode::FindAttribute(std::string_view name) const {
  return Attributes ? Attributes->FindByName(name) : nullptr;
}

KxNodeSample* KxNode::FindChild(std::string_view name) const {
  return Children ? Children->FindByName(name) : nullptr;
}

KxNodeSample* KxNode::AddAttribNode(std::unique_ptr<KxNodeSample> attrib) {
  if (!Attributes) Attributes = std::make_unique<KxNodeList>();
  attrib->Parent = this;
  return Attributes->Add(std::move(attrib));
}

KxNodeAttrib* KxNode::AddAttrib(std::string_view name, std::string_view value) {
  if (name.empty()) return nullptr;
  auto a = std::make_unique<KxNodeAttrib>();
  a->SetFullName(name);
  a->SetValue(value);
  return static_cast<KxNodeAttrib*>(AddAttribNode(std::move(a)));
}

KxNodeSample* KxNode::AddChild(std::unique_ptr<KxNodeSample> node) {
  if (!Children) Children = std::make_unique<KxNodeList>();
  node->Parent = this;
  return Children->Add(std::move(node));
}

KxNode* KxNode::AddChildNode(std::string_view name, std::string_view value) {
  if (name.empty()) return nullptr;
  auto n = std::make_unique<KxNode>();
  n->SetFullName(name);
  n->SetValue(value);
  return static_cast<KxNode*>(AddChild(std::move(n)));
}

// ---- declarations

std::unique_ptr<KxNodeSample> KxNodeDocument::NewInstance() const { return std::make_unique<KxNodeDocument>(); }

void KxNodeDocument::SaveToStream(std::string& out) const {
  const std::string name = GetName();
  if (name.empty()) return;
  std::string line = GetIndent() + "<";
  if (name[0] != '?') line += '?';
  line += name;
  for (int i = 0; i < GetAttributeCount(); ++i) {
    const KxNodeSample* a = GetAttribute(i);
    line += ' ' + a->GetName() + "=\"" + a->GetValue() + '"';
  }
  out += line + "?>\r\n";
}

std::unique_ptr<KxNodeSample> KxNodeDocType::NewInstance() const { return std::make_unique<KxNodeDocType>(); }

void KxNodeDocType::Assign(const KxNodeSample& source) {
  KxNodeDocument::Assign(source);
  if (auto* d = dynamic_cast<const KxNodeDocType*>(&source)) CopyNodeList(nullptr, d->Entities.get(), Entities);
}

std::unique_ptr<KxNodeSample> KxNodeHTML::NewInstance() const { return std::make_unique<KxNodeHTML>(); }

KxNodeSample* FindChildNodeByAttrib(const KxNodeSample* node, std::string_view name, std::string_view attrName,
                                    bool caseSensitive, std::string_view value) {
  if (!node) return nullptr;
  const KxNodeList* children = const_cast<KxNodeSample*>(node)->GetNodeList(kxNodeElement);
  const bool namesCaseSensitive = children && (children->Options & 2) != 0;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    KxNodeSample* child = node->GetChild(i);
    if (!child) continue;
    if (!name.empty() && CompareTextOrdinal(child->GetName(), name, namesCaseSensitive) != 0) continue;
    const KxNodeSample* a = child->FindAttribute(attrName);
    if (a && CompareTextOrdinal(a->GetValue(), value, caseSensitive) == 0) return child;
  }
  return nullptr;
}

}  // namespace kv::cad
