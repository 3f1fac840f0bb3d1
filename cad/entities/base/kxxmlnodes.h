#pragma once
// The small XML document model of the CAD library: comments, CDATA sections,
// attributes, elements, declarations and entity declarations, held in node
// lists that own their nodes and may keep a name index.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxzellen.h"

namespace kv::cad {

class KxNode;
class KxNodeList;
class KxParser;

// Node kinds (the W3C DOM node-type codes).
enum : int {
  kxNodeNone = 0,
  kxNodeElement = 1,
  kxNodeAttribute = 2,
  kxNodeCDATA = 4,
  kxNodeEntity = 6,
  kxNodeComment = 8,
  kxNodeDocument = 9,
  kxNodeDeclaration = 10,
};

// Ordinal comparison of two texts, ASCII case folded unless caseSensitive.
int CompareTextOrdinal(std::string_view a, std::string_view b, bool caseSensitive);

// The memory of the model's texts: cut from the slabs of kxzellen.h like
// the nodes, so that a document's values cost no heap block each and what a
// node gives back serves the drawing read from it.
template <class T>
struct KxZellenAllocator {
  using value_type = T;
  KxZellenAllocator() = default;
  template <class U>
  KxZellenAllocator(const KxZellenAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(ZelleHolen(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ZelleFreigeben(p, n * sizeof(T)); }
  friend bool operator==(const KxZellenAllocator&, const KxZellenAllocator&) { return true; }
};
using KxText = std::basic_string<char, std::char_traits<char>, KxZellenAllocator<char>>;

// One value text. The class-level accessors accept a null holder.
class KxData {
 public:
  KxText Text;

  static std::string GetString(const KxData* d);
  static void SetString(KxData* d, std::string_view s);
  static double GetDouble(const KxData* d);
  static int GetInteger(const KxData* d);
  static int Compare(const KxData* a, const KxData* b, bool caseSensitive);
};

class KxNodeSample {
 public:
  KxNodeSample() = default;
  virtual ~KxNodeSample() = default;
  // Nodes are cut from slabs (kxzellen.h): a document read and freed
  // element by element gives whole slabs back for the drawing it makes.
  static void* operator new(std::size_t Size) { return ZelleHolen(Size); }
  static void operator delete(void* P, std::size_t Size) noexcept { ZelleFreigeben(P, Size); }
  KxNodeSample(const KxNodeSample&) = delete;
  KxNodeSample& operator=(const KxNodeSample&) = delete;

  // The virtual constructor: a new, empty node of the same class.
  virtual std::unique_ptr<KxNodeSample> NewInstance() const;

  KxNode* Parent = nullptr;

  virtual void ChildAdded(KxNodeSample* child) {}
  virtual KxNodeSample* GetAttribute(int index) const { return nullptr; }
  virtual int GetAttributeCount() const { return 0; }
  virtual KxNodeSample* GetChild(int index) const { return nullptr; }
  virtual int GetChildCount() const { return 0; }
  virtual int GetNodeFamily() const { return 0; }
  virtual bool IsClosed() const { return true; }
  virtual int ExportTo(void* target) { return 0; }
  virtual std::string GetName() const { return "Sample"; }
  virtual int GetNodeType() const { return kxNodeNone; }
  virtual KxNodeList* GetNodeList(int kind) { return nullptr; }
  virtual bool IsEndTag() const { return false; }
  virtual std::string GetPrefix() const { return {}; }
  virtual KxData* GetTextData() { return nullptr; }
  virtual KxData* GetValueData() { return nullptr; }
  virtual void Parse(KxParser& parser) {}
  virtual void SaveToStream(std::string& out) const;
  virtual void SetClosed(bool value) {}
  virtual void SetNodeName(std::string_view value) {}
  virtual void SetNodeType(int value) {}
  virtual void SetEndTag(bool value) {}
  virtual void SetPrefix(std::string_view value) {}
  virtual void SetContext(void* context) {}
  virtual void Assign(const KxNodeSample& source) {}
  virtual void Clear() {}
  virtual int Compare(const KxNodeSample& other, bool deep) const;
  virtual KxNodeSample* FindAttribute(std::string_view name) const { return nullptr; }
  virtual KxNodeSample* FindChild(std::string_view name) const { return nullptr; }
  // The node as an element node (elements, declarations, documents), or
  // null: readers walking a tree ask this for every node.
  virtual KxNode* AsNode() { return nullptr; }

  std::string GetText() const;
  void SetText(std::string_view s);
  std::string GetValue() const;
  void SetValue(std::string_view s);
  double GetValueAsDouble() const;
  int GetValueAsInteger() const;
  int GetValueUnit() const;
  bool HasAttributes() const { return GetAttributeCount() > 0; }
  bool HasChildNodes() const { return GetChildCount() > 0; }
  int GetLevel() const;
  std::string GetIndent() const;
  void SetName(std::string_view name);
  void SetFullName(std::string_view name);
  int CompareAttributes(const KxNodeSample& other) const;
  int CompareChildren(const KxNodeSample& other) const;

 protected:
  const KxData* ValueDataConst() const { return const_cast<KxNodeSample*>(this)->GetValueData(); }
  const KxData* TextDataConst() const { return const_cast<KxNodeSample*>(this)->GetTextData(); }
};

class KxNodeComment : public KxNodeSample {
 public:
  KxData Value;

  std::unique_ptr<KxNodeSample> NewInstance() const override;
  std::string GetName() const override { return "Comment"; }
  int GetNodeType() const override { return kxNodeComment; }
  KxData* GetValueData() override { return &Value; }
  void Parse(KxParser& parser) override;
  void Assign(const KxNodeSample& source) override;
};

class KxNodeCDATA : public KxNodeComment {
 public:
  std::unique_ptr<KxNodeSample> NewInstance() const override;
  std::string GetName() const override { return "CDATA"; }
  int GetNodeType() const override { return kxNodeCDATA; }
  void Parse(KxParser& parser) override;
};

class KxNodeAttrib : public KxNodeComment {
 public:
  std::string Name;
  std::string Prefix;

  std::unique_ptr<KxNodeSample> NewInstance() const override;
  std::string GetName() const override { return Name; }
  int GetNodeType() const override { return kxNodeAttribute; }
  std::string GetPrefix() const override { return Prefix; }
  void SetNodeName(std::string_view value) override { Name = value; }
  void SetPrefix(std::string_view value) override { Prefix = value; }
  void Parse(KxParser& parser) override;
  void Assign(const KxNodeSample& source) override;
};

class KxNodeEntity : public KxNodeAttrib {
 public:
  std::unique_ptr<KxNodeSample> NewInstance() const override;
  std::string GetName() const override { return Name.empty() ? std::string("ENTITY") : Name; }
  int GetNodeType() const override { return kxNodeEntity; }
  void SetNodeName(std::string_view value) override;
  void Parse(KxParser& parser) override;
};

// A list that owns its nodes, with an optional index by name.
class KxNodeList {
 public:
  static void* operator new(std::size_t Size) { return ZelleHolen(Size); }
  static void operator delete(void* P, std::size_t Size) noexcept { ZelleFreigeben(P, Size); }
  explicit KxNodeList(bool indexed = false);
  ~KxNodeList();
  KxNodeList(const KxNodeList&) = delete;
  KxNodeList& operator=(const KxNodeList&) = delete;

  // Bit 1 makes names case-sensitive.
  uint8_t Options = 0;

  int Count() const { return int(count_); }
  KxNodeSample* GetNode(int index) const { return items_[size_t(index)]; }
  KxNodeSample* Add(std::unique_ptr<KxNodeSample> node);
  // Moves the nodes in, the list grown once (the vector keeps empty places).
  void AddAll(std::vector<std::unique_ptr<KxNodeSample>>& nodes);
  void Delete(int index);
  // Frees the node at index and leaves its place empty (GetNode gives null
  // there): a reader lets go of what it has read without moving the rest.
  void Free(int index);
  std::unique_ptr<KxNodeSample> Extract(int index);
  KxNodeSample* FindByName(std::string_view name) const;
  void SetIndexed(bool value);
  bool HasIndex() const { return index_ != nullptr; }
  void ClearNodes();
  void ReindexNode(KxNodeSample* node);

 private:
  bool CaseSensitive() const { return (Options & 2) != 0; }
  struct NameLess {
    bool caseSensitive = false;
    bool operator()(const std::string& a, const std::string& b) const {
      return CompareTextOrdinal(a, b, caseSensitive) < 0;
    }
  };
  using Index = std::multimap<std::string, KxNodeSample*, NameLess>;
  void Unindex(KxNodeSample* node);
  // Room for at least n nodes.
  void Reserve(size_t n);
  void RemoveAt(size_t index);

  // The nodes, owned, in the list memory of kxzellen.h: a document has as
  // many attribute lists as elements, each a small block.
  KxNodeSample** items_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
  std::unique_ptr<Index> index_;
};

std::unique_ptr<KxNodeList> CreateNodeList(bool indexed);
void CopyNodeList(KxNode* parent, const KxNodeList* source, std::unique_ptr<KxNodeList>& dest);

class KxNode : public KxNodeAttrib {
 public:
  KxNode();
  ~KxNode() override;

  std::unique_ptr<KxNodeList> Attributes;
  std::unique_ptr<KxNodeList> Children;
  uint8_t Flags = 0;  // bit 0 closed, bit 1 end tag
  KxData Text;
  uint8_t NodeType = kxNodeElement;

  std::unique_ptr<KxNodeSample> NewInstance() const override;
  KxNodeSample* GetAttribute(int index) const override {
    return index >= 0 && index < GetAttributeCount() ? Attributes->GetNode(index) : nullptr;
  }
  int GetAttributeCount() const override { return Attributes ? Attributes->Count() : 0; }
  KxNodeSample* GetChild(int index) const override {
    return index >= 0 && index < GetChildCount() ? Children->GetNode(index) : nullptr;
  }
  int GetChildCount() const override { return Children ? Children->Count() : 0; }
  bool IsClosed() const override { return (Flags & 1) != 0; }
  int GetNodeType() const override { return NodeType; }
  KxNodeList* GetNodeList(int kind) override;
  bool IsEndTag() const override { return (Flags & 2) != 0; }
  KxData* GetTextData() override { return &Text; }
  void Parse(KxParser& parser) override;
  void SetClosed(bool value) override;
  void SetNodeType(int value) override { NodeType = uint8_t(value); }
  void SetEndTag(bool value) override;
  void Assign(const KxNodeSample& source) override;
  void Clear() override;
  KxNodeSample* FindAttribute(std::string_view name) const override;
  KxNodeSample* FindChild(std::string_view name) const override;
  KxNode* AsNode() override { return this; }

  KxNodeSample* AddAttribNode(std::unique_ptr<KxNodeSample> attrib);
  KxNodeAttrib* AddAttrib(std::string_view name, std::string_view value);
  KxNodeSample* AddChild(std::unique_ptr<KxNodeSample> node);
  KxNode* AddChildNode(std::string_view name, std::string_view value);

 protected:
  // The element's content after its start tag, up to the end tag that closes it.
  void ParseContent(KxParser& parser);
};

// An XML declaration or processing instruction.
class KxNodeDocument : public KxNode {
 public:
  std::unique_ptr<KxNodeSample> NewInstance() const override;
  int GetNodeType() const override { return kxNodeDocument; }
  bool IsClosed() const override { return true; }
  void SaveToStream(std::string& out) const override;
};

class KxNodeDocType : public KxNodeDocument {
 public:
  std::unique_ptr<KxNodeList> Entities;

  std::unique_ptr<KxNodeSample> NewInstance() const override;
  std::string GetName() const override { return "DOCTYPE"; }
  int GetNodeType() const override { return kxNodeDeclaration; }
  void SetNodeName(std::string_view value) override {}
  void Parse(KxParser& parser) override;
  void Assign(const KxNodeSample& source) override;
};

class KxNodeHTML : public KxNode {
 public:
  std::unique_ptr<KxNodeSample> NewInstance() const override;
  int GetNodeFamily() const override { return 2; }
};

// The first child of node named name (any child when name is empty) whose
// attribute attrName has the value value; null when none.
KxNodeSample* FindChildNodeByAttrib(const KxNodeSample* node, std::string_view name, std::string_view attrName,
                                    bool caseSensitive, std::string_view value);

}  // namespace kv::cad
