#include "cad/entities/base/kxxmlparser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace kv::cad {

namespace {

inline char parserUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }

std::string upperText(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = parserUpperAscii(c);
  return r;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Entity substitution may let the document grow to this size at most.
size_t expandedLimit(size_t original) {
  const size_t cap = size_t(256) << 20;
  if (original > cap / 8) return cap;
  return std::min(cap, original * 8 + (size_t(1) << 20));
}

// The 1-based position of the first character that does not belong to a
// number, 0 when the whole text does.
size_t numberErrorAt(std::string_view s) {
  bool started = false, digit = false, minus = false, dot = false, exponent = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ' ') {
      if (started) return i + 1;
    } else if (c == '-') {
      if (digit || minus || (dot && !exponent)) return i + 1;
      minus = started = true;
    } else if (c == '.') {
      if (exponent || dot) return i + 1;
      dot = started = true;
    } else if (c >= '0' && c <= '9') {
      digit = started = true;
    } else if ((c == 'E' || c == 'e') && !exponent && i + 1 < s.size()) {
      exponent = started = true;
      digit = minus = false;
    } else {
      return i + 1;
    }
  }
  return 0;
}

}  // namespace

// ---- character and number routines


double ParseLeadingFloat(std::string_view s) {
  while (size_t at = numberErrorAt(s)) s = s.substr(0, at - 1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  if (s.empty()) return 0;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return 0;
  return v;
}

double StrToFloatDot(std::string_view s) { return ParseLeadingFloat(s); }

std::string StripNamespacePrefix(std::string_view s) {
  const size_t colon = s.find(':');
  return std::string(colon == std::string_view::npos ? s : s.substr(colon + 1));
}

void RemoveEmptyStrings(std::vector<std::string>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::string& s) { return s.empty(); }), list.end());
}

std::string MakeHexLiteral(std::string_view s) {
  if (s.size() < 2) return {};
  if (s[0] == '#') return "$" + std::string(s.substr(1));
  if (s[0] == '$') return std::string(s);
  return "$" + std::string(s);
}

int TrimmedHexToInt(std::string_view s) {
  const std::string literal = MakeHexLiteral(trimmed(s));
  if (literal.size() < 2 || literal.size() > 9) return 0;
  uint32_t v = 0;
  const char* first = literal.data() + 1;
  auto [end, ec] = std::from_chars(first, literal.data() + literal.size(), v, 16);
  if (ec != std::errc() || end != literal.data() + literal.size()) return 0;
  return static_cast<int>(v);
}

std::string MakeNodeMarker(unsigned n) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", n);
  return std::string("\x01\x02") + hex + "\x01";
}

bool IsEntityMarkerLine(std::string_view s) { return !s.empty() && s[0] == '\x02'; }

int GetUnitCode(std::string_view s) {
  // Asked for every length: a short text is raised on the stack.
  const std::string_view t = trimmed(s);
  // Every unit has a letter or the per cent sign: a plain number has none.
  if (std::none_of(t.begin(), t.end(), [](char c) { return IsLetter(c) || c == '%'; })) return 0;
  char small[64];
  std::string large;
  std::string_view u;
  if (t.size() <= sizeof small) {
    for (size_t i = 0; i < t.size(); ++i) small[i] = parserUpperAscii(t[i]);
    u = std::string_view(small, t.size());
  } else {
    large = upperText(t);
    u = large;
  }
  static const struct {
    const char* suffix;
    int code;
  } units[] = {{"%", 1}, {"PR", 1}, {"PX", 2}, {"MM", 3}, {"CM", 4}, {"IN", 6},
               {"EM", 9}, {"PT", 7}, {"PC", 8}, {"M", 5}};
  for (const auto& unit : units)
    if (u.find(unit.suffix) != std::string::npos) return unit.code;
  return 0;
}

std::string EscapeXMLText(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '>')
      r += "&gt;";
    else
      r += c;
  }
  return r;
}

const std::map<std::string, int, KxTextLess>& BuildSVGAttributeTable() {
  static const std::map<std::string, int, KxTextLess> table = [] {
    static const char* const names[] = {
        "",         "cx",          "cy",           "r",           "rx",          "ry",
        "style",    "x1",          "y1",           "x2",          "y2",          "x",
        "y",        "dx",          "dy",           "points",      "width",       "height",
        "d",        "pathlength",  "id",           "href",        "transform",   "viewbox",
        "preserveaspectratio",     "class",        "clip-path",   "stroke",      "stroke-width",
        "stroke-linecap",          "stroke-linejoin",             "stroke-miterlimit",
        "stroke-dasharray",        "stroke-dashoffset",           "stroke-opacity",
        "vector-effect",           "fill",         "fill-opacity", "fill-rule",  "gradientunits",
        "gradienttransform",       "spreadmethod", "fx",          "fy",          "stop-color",
        "stop-opacity",            "offset",       "patternunits", "patterncontentunits",
        "font",     "font-family", "font-style",   "font-weight", "font-size",   "font-variant",
        "font-stretch",            "text-anchor",  "text-decoration",            "display",
        "visibility",              "opacity",      "color"};
    std::map<std::string, int, KxTextLess> m;
    int i = 0;
    for (const char* n : names) m.emplace(n, i++);
    return m;
  }();
  return table;
}

// ---- Base64

int KxBase64::NextCode() {
  for (;;) {
    if (Position >= Data.size()) {
      if (Lines && LineIndex + 1 < LineCount) {
        ++LineIndex;
        Data = (*Lines)[LineIndex];
        Position = 0;
        continue;
      }
      return -1;
    }
    const char c = Data[Position++];
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
  }
}

void KxBase64::Decode(std::string_view text, const std::vector<std::string>* lines, std::string* out) {
  Lines = (lines && !lines->empty()) ? lines : nullptr;
  LineCount = Lines ? Lines->size() : 0;
  LineIndex = 0;
  Data = Lines ? std::string_view((*Lines)[0]) : text;
  Position = 0;
  if (!out) return;
  for (;;) {
    int v[4] = {0, 0, 0, 0};
    int k = 0;
    while (k < 4) {
      const int c = NextCode();
      if (c < 0) break;
      v[k++] = c;
    }
    const uint32_t bits = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    const char bytes[3] = {char(bits >> 16), char(bits >> 8), char(bits)};
    if (k == 4) {
      out->append(bytes, 3);
      continue;
    }
    const int keep = k == 0 ? 0 : (k == 3 ? 2 : 1);
    out->append(bytes, size_t(keep));
    return;
  }
}

void DecodeBase64(std::string_view text, const std::vector<std::string>* lines, std::string* out) {
  KxBase64 decoder;
  decoder.Decode(text, lines, out);
}

// ---- the parser: character access

KxParser::KxParser() : nodes_(std::make_unique<KxNodeList>()) {}
KxParser::~KxParser() = default;

void KxParser::RegisterNodeClass(std::string_view name, KxNodeFactory factory) {
  nodeClasses_.emplace(std::string(name), std::move(factory));
  lastClass_.valid = false;
}

void KxParser::AssignNodeClasses(const KxParser& other) {
  nodeClasses_ = other.nodeClasses_;
  lastClass_.valid = false;
}

std::string KxParser::ReadUntil(char c) { return ReadUntilText(std::string_view(&c, 1)); }

std::string KxParser::ReadUntilText(std::string_view t) { return std::string(ReadUntilView(t)); }

std::string_view KxParser::ReadUntilView(std::string_view t) {
  // A terminator missing from some position on is missing from every later
  // one: remembering that keeps runs of unterminated constructs linear.
  // The terminators of a document are few: a list is searched.
  auto memo = std::find_if(notFoundFrom_.begin(), notFoundFrom_.end(), [t](const auto& m) { return m.first == t; });
  if (memo != notFoundFrom_.end() && pos_ >= memo->second) return {};
  const size_t at = t.size() == 1 ? source_.find(t[0], pos_) : source_.find(t, pos_);
  if (at == std::string::npos) {
    if (memo != notFoundFrom_.end())
      memo->second = pos_;
    else
      notFoundFrom_.emplace_back(std::string(t), pos_);
    return {};
  }
  const std::string_view r = source_.substr(pos_, at - pos_);
  pos_ = at;
  return r;
}

std::string KxParser::ReadName() { return std::string(ReadNameView()); }

std::string_view KxParser::ReadNameView() {
  // Every element and attribute name is read here: its characters are
  // told by a table.
  static constexpr auto nameChars = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[size_t(c)] = IsNameChar(char(c));
    return t;
  }();
  const size_t start = pos_, end = source_.size();
  if (pos_ < end) ++pos_;
  while (pos_ < end && nameChars[static_cast<unsigned char>(source_[pos_])]) ++pos_;
  return source_.substr(start, pos_ - start);
}

void KxParser::SkipWhiteSpace() {
  while (More() && IsWhiteSpace(Cur())) Next();
}

void KxParser::AppendText(KxText& text) {
  if (stopped_) return;
  // Runs of kept characters are appended whole.
  const size_t end = source_.size();
  while (pos_ < end && source_[pos_] != '<') {
    const size_t start = pos_;
    while (pos_ < end && source_[pos_] != '<' && static_cast<unsigned char>(source_[pos_]) > 13) ++pos_;
    if (pos_ > start) text.append(source_.data() + start, pos_ - start);
    if (pos_ < end && source_[pos_] != '<') ++pos_;
  }
}

void KxParser::CountNode() {
  if (++nodeCount_ > kXmlMaxNodes) throw KxXmlError("Das XML-Dokument enthält zu viele Knoten.");
}

void KxParser::EnterElement() {
  if (++depth_ > kXmlMaxDepth) {
    --depth_;
    throw KxXmlError("Die Elemente des XML-Dokuments sind zu tief verschachtelt.");
  }
}

void KxParser::StartProgress() {
  lastProgress_ = 0;
  progressStep_ = size_t(std::max(0, ProgressPercent)) * source_.size() / 100;
  if (OnProgress) OnProgress(0, 0, 100);
}

void KxParser::CheckProgress() {
  if (!OnProgress || pos_ - lastProgress_ <= progressStep_) return;
  lastProgress_ = pos_;
  OnProgress(1, int(std::min<size_t>(pos_, 0x7fffffff)), int(std::min<size_t>(source_.size(), 0x7fffffff)));
}

// ---- reading nodes

std::unique_ptr<KxNodeSample> KxParser::ReadNode() {
  if (Stopped()) return nullptr;
  while (More() && Cur() != '<') Next();
  if (!More()) return nullptr;
  Next();
  int kind = kxNodeElement;
  bool endTag = false;
  std::string_view name;
  while (More()) {
    const char c = Cur();
    if (c == '-') {
      if (kind == kxNodeDeclaration && pos_ + 1 < source_.size() && source_[pos_ + 1] == '-') {
        Next();
        kind = kxNodeComment;
        break;
      }
      kind = kxNodeElement;
      name = ReadNameView();
      break;
    }
    if (IsLetter(c)) {
      name = ReadNameView();
      break;
    }
    Next();
    if (c == '!')
      kind = kxNodeDeclaration;
    else if (c == '/')
      endTag = true;
    else if (c == '?')
      kind = kxNodeDocument;
    else if (c == '[')
      kind = kxNodeCDATA;
  }

  std::unique_ptr<KxNodeSample> node;
  switch (kind) {
    case kxNodeCDATA:
      node = std::make_unique<KxNodeCDATA>();
      break;
    case kxNodeComment:
      node = std::make_unique<KxNodeComment>();
      break;
    case kxNodeDocument:
      node = std::make_unique<KxNodeDocument>();
      node->SetFullName(name);
      break;
    case kxNodeDeclaration:
      if (CompareTextOrdinal(name, "DOCTYPE", false) == 0) {
        node = std::make_unique<KxNodeDocType>();
      } else if (CompareTextOrdinal(name, "ENTITY", false) == 0) {
        node = std::make_unique<KxNodeEntity>();
      } else {
        node = std::make_unique<KxNode>();
        node->SetNodeType(kxNodeDeclaration);
        node->SetFullName(name);
      }
      break;
    default: {
      if (name.empty()) return nullptr;
      const size_t colon = name.find(':');
      const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
      // Documents repeat their element names: the last one found is
      // remembered, spelt as it was.
      if (!lastClass_.valid || local != lastClass_.name) {
        lastClass_.found = nodeClasses_.find(local);
        lastClass_.name.assign(local);
        lastClass_.valid = true;
      }
      auto it = lastClass_.found;
      std::unique_ptr<KxNode> element = it != nodeClasses_.end() && it->second ? it->second() : nullptr;
      if (!element) element = std::make_unique<KxNode>();
      element->SetFullName(name);
      element->SetNodeType(kxNodeElement);
      element->SetEndTag(endTag);
      node = std::move(element);
    }
  }
  CountNode();
  CheckProgress();
  return node;
}

// ---- parsing by kind

void KxNodeComment::Parse(KxParser& p) {
  if (p.HasMore()) p.Next();
  std::string_view v = p.ReadUntilView("-->");
  if (v.empty()) v = p.ReadUntilView(">");
  Value.Text = v;
}

void KxNodeCDATA::Parse(KxParser& p) {
  while (p.HasMore() && p.Cur() != '[') p.Next();
  if (p.HasMore()) p.Next();
  KxText v;
  while (p.HasMore()) {
    const char c = p.Cur();
    p.Next();
    if (c == ']' && p.HasMore() && p.Cur() == ']') {
      p.Next();
      break;
    }
    v += c;
  }
  Value.Text = std::move(v);
}

void KxNodeAttrib::Parse(KxParser& p) {
  p.SkipWhiteSpace();
  if (!p.More() || p.Cur() != '=') return;
  p.Next();
  p.SkipWhiteSpace();
  if (p.More() && IsQuote(p.Cur())) {
    const char quote = p.Cur();
    p.Next();
    Value.Text.clear();
    Value.Text.append(p.ReadUntilView(std::string_view(&quote, 1)));
    if (p.More()) p.Next();
  }
}

void KxNode::Parse(KxParser& p) {
  KxNodeAttrib::Parse(p);
  // The attributes are gathered first and handed to the element at once,
  // so that its list is allocated at its size.
  std::vector<std::unique_ptr<KxNodeSample>>& pending = p.PendingAttributes();
  pending.clear();
  while (p.More()) {
    const char c = p.Cur();
    if (c == '/') {
      if (GetName().empty())
        SetEndTag(true);
      else
        SetClosed(true);
      p.Next();
    } else if (c == '>') {
      p.Next();
      break;
    } else if (IsLetter(c)) {
      if (p.Stopped()) break;
      if (GetAttributeCount() + pending.size() >= size_t(kXmlMaxAttributes))
        throw KxXmlError("Ein XML-Element hat zu viele Attribute.");
      p.CountNode();
      auto a = std::make_unique<KxNodeAttrib>();
      const std::string_view full = p.ReadNameView();
      if (const size_t colon = full.find(':'); colon == std::string_view::npos) {
        // The new node's name is empty: appended, a short name is copied
        // without the checks of an assignment.
        a->Name.append(full);
      } else {
        a->Prefix = full.substr(0, colon);
        a->Name = full.substr(colon + 1);
      }
      a->Parse(p);
      a->Parent = this;
      pending.push_back(std::move(a));
    } else {
      p.Next();
    }
  }
  if (!pending.empty()) {
    if (!Attributes) Attributes = std::make_unique<KxNodeList>();
    Attributes->AddAll(pending);
    pending.clear();
  }
  if (IsClosed() || IsEndTag()) return;
  ParseContent(p);
}

void KxNode::ParseContent(KxParser& p) {
  p.EnterElement();
  struct Leave {
    KxParser& p;
    ~Leave() { p.LeaveElement(); }
  } leave{p};
  while (p.More()) {
    p.AppendText(Text.Text);
    std::unique_ptr<KxNodeSample> child = p.ReadNode();
    if (!child) break;
    child->Parse(p);
    if (child->IsEndTag()) {
      SetClosed(true);
      break;
    }
    ChildAdded(AddChild(std::move(child)));
  }
}

void KxNodeDocType::Parse(KxParser& p) {
  std::string subset;
  int depth = 0;
  while (p.HasMore()) {
    const char c = p.Cur();
    p.Next();
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      if (depth > 0) --depth;
    } else if (depth == 0) {
      if (c == '>') break;
    } else {
      subset += c;
    }
  }
  Entities.reset();
  if (subset.empty()) return;
  SetValue(subset);
  Entities = std::make_unique<KxNodeList>();
  if (p.SubsetNesting() >= kXmlMaxSubsetNesting) return;
  KxParser inner;
  inner.AssignNodeClasses(p);
  inner.SetSubsetNesting(p.SubsetNesting() + 1);
  inner.LoadFromStream(subset);
  while (inner.Nodes().Count() > 0) Entities->Add(inner.Nodes().Extract(0));
}

void KxNodeEntity::Parse(KxParser& p) {
  while (p.HasMore() && !IsLetter(p.Cur())) p.Next();
  std::string name;
  if (p.HasMore()) name = p.ReadName();
  while (p.HasMore() && (IsWhiteSpace(p.Cur()) || p.Cur() == '>')) p.Next();
  std::string value;
  if (!name.empty() && p.HasMore() && IsQuote(p.Cur())) {
    const char quote = p.Cur();
    p.Next();
    value = p.ReadUntil(quote);
    if (p.HasMore()) p.Next();
  }
  if (!value.empty()) {
    SetName(name);
    SetValue(value);
  }
}

// ---- the document

bool KxParser::ApplyEntities(const KxNodeDocType& docType) {
  if (!docType.Entities) return false;
  const size_t limit = expandedLimit(source_.size());
  bool replaced = false;
  int applied = 0;
  for (int i = 0; i < docType.Entities->Count(); ++i) {
    const KxNodeSample* e = docType.Entities->GetNode(i);
    if (e->GetNodeType() != kxNodeEntity) continue;
    if (++applied > kXmlMaxEntities) throw KxXmlError("Das XML-Dokument deklariert zu viele Entitäten.");
    const std::string token = "&" + e->GetName() + ";";
    const std::string value = e->GetValue();
    size_t at = source_.find(token);
    if (at == std::string::npos) continue;
    std::string result;
    size_t from = 0;
    while (at != std::string::npos) {
      result.append(source_.substr(from, at - from));
      if (result.size() + value.size() > limit)
        throw KxXmlError("Die Entitäten des XML-Dokuments vergrößern es über das zulässige Maß.");
      result += value;
      from = at + token.size();
      at = source_.find(token, from);
    }
    result.append(source_.substr(from));
    if (result.size() > limit)
      throw KxXmlError("Die Entitäten des XML-Dokuments vergrößern es über das zulässige Maß.");
    owned_ = std::move(result);
    source_ = owned_;
    replaced = true;
  }
  return replaced;
}

void KxParser::DocumentLoop() {
  bool xmlSeen = false, docTypeSeen = false;
  for (;;) {
    bool restart = false;
    while (HasMore()) {
      std::unique_ptr<KxNodeSample> node = ReadNode();
      if (!node) break;
      node->Parse(*this);
      const int type = node->GetNodeType();
      if (type == kxNodeDocument && !xmlSeen && upperText(node->GetName()) == "XML") {
        xmlSeen = true;
      } else if (type == kxNodeDeclaration && !docTypeSeen && upperText(node->GetName()) == "DOCTYPE") {
        docTypeSeen = true;
        auto* docType = dynamic_cast<KxNodeDocType*>(node.get());
        if (docType && ApplyEntities(*docType)) {
          restart = true;
          break;
        }
      }
      nodes_->Add(std::move(node));
    }
    if (!restart) return;
    nodes_->ClearNodes();
    notFoundFrom_.clear();
    nodeCount_ = 0;
    pos_ = 0;
    StartProgress();
  }
}

bool KxParser::LoadFromStream(std::string_view stream) {
  lastError_.clear();
  try {
    BeforeParse();
    nodes_->ClearNodes();
    source_ = {};
    owned_.clear();
    notFoundFrom_.clear();
    pendingAttributes_.clear();
    stopped_ = false;
    nodeCount_ = 0;
    depth_ = 0;
    pos_ = 0;
    source_ = stream;
    if (!source_.empty()) {
      StartProgress();
      try {
        DocumentLoop();
      } catch (...) {
        if (OnProgress) OnProgress(2, 100, 100);
        throw;
      }
      if (OnProgress) OnProgress(2, 100, 100);
    }
    source_ = {};
    std::string().swap(owned_);
    AfterParse();
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
  } catch (...) {
    lastError_ = "Das XML-Dokument konnte nicht gelesen werden.";
  }
  source_ = {};
  std::string().swap(owned_);
  return false;
}

// ---- searching

KxNodeSample* FindNodeByAttribute(std::string_view attrName, std::string_view value, const KxNodeList* list) {
  if (!list) return nullptr;
  for (int i = 0; i < list->Count(); ++i) {
    KxNodeSample* n = list->GetNode(i);
    if (!n) continue;
    if (n->HasAttributes()) {
      const KxNodeSample* a = n->FindAttribute(attrName);
      if (a && a->GetValue() == value) return n;
    }
    if (KxNodeSample* found = FindNodeByAttribute(attrName, value, n->GetNodeList(kxNodeElement))) return found;
  }
  return nullptr;
}

KxNodeSample* FindNodeById(std::string_view id, const KxNodeList* list) { return FindNodeByAttribute("id", id, list); }

}  // namespace kv::cad
