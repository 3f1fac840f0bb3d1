#pragma once
// The lenient XML reader of the CAD library, its Base64 decoder and the
// character and number routines that the format readers share.
//
// The reader never rejects a document for its syntax, but it bounds what a
// hostile document can cost: the nesting depth of elements, the number of
// nodes and attributes, and the growth of the text by entity substitution.
// Passing a bound ends the parse with a KxXmlError.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad/entities/base/kxxmlnodes.h"

namespace kv::cad {

class KxXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bounds of one parse.
inline constexpr int kXmlMaxDepth = 256;
inline constexpr size_t kXmlMaxNodes = size_t(1) << 22;
inline constexpr int kXmlMaxAttributes = 65536;
inline constexpr int kXmlMaxEntities = 256;
inline constexpr int kXmlMaxSubsetNesting = 4;

struct KxTextLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareTextOrdinal(a, b, false) < 0; }
};

using KxNodeFactory = std::function<std::unique_ptr<KxNode>()>;

class KxParser {
 public:
  KxParser();
  virtual ~KxParser();
  KxParser(const KxParser&) = delete;
  KxParser& operator=(const KxParser&) = delete;

  // Per cent of the document between two running progress reports.
  static inline int ProgressPercent = 5;

  // Stage 0 starting, 1 running, 2 ending.
  std::function<void(int stage, int value, int maximum)> OnProgress;
  // Answers true to stop the parse.
  std::function<bool()> OnStop;

  virtual void AfterParse() {}
  virtual void BeforeParse() {}

  void RegisterNodeClass(std::string_view name, KxNodeFactory factory);
  void AssignNodeClasses(const KxParser& other);
  // Parses the whole text; false when the parse ended by an exception (the
  // nodes read so far stay in Nodes, the message in LastError).
  bool LoadFromStream(std::string_view stream);
  KxNodeList& Nodes() { return *nodes_; }
  const std::string& LastError() const { return lastError_; }

  // Character access for the nodes' Parse.
  bool HasMore() const { return pos_ < source_.size() && !Stopped(); }
  // As HasMore, without asking OnStop again: the loops over the characters
  // of one node use it, the stop is asked once per node.
  bool More() const { return pos_ < source_.size() && !stopped_; }
  // Asks OnStop; once it answered true the parse stays stopped.
  bool Stopped() const {
    if (!stopped_ && OnStop && OnStop()) stopped_ = true;
    return stopped_;
  }
  char Cur() const { return source_[pos_]; }
  void Next() { ++pos_; }
  size_t Position() const { return pos_; }
  std::string ReadUntil(char c);
  std::string ReadUntilText(std::string_view t);
  // As ReadUntilText, the text seen in the document (valid while it is parsed).
  std::string_view ReadUntilView(std::string_view t);
  std::string ReadName();
  std::string_view ReadNameView();
  // The attributes of the element being read, handed over to it whole.
  std::vector<std::unique_ptr<KxNodeSample>>& PendingAttributes() { return pendingAttributes_; }
  void SkipWhiteSpace();
  // Appends the text up to the next "<", dropping characters of code 13 and below.
  void AppendText(KxText& text);
  std::unique_ptr<KxNodeSample> ReadNode();
  void CountNode();
  void EnterElement();
  void LeaveElement() { --depth_; }
  int SubsetNesting() const { return subsetNesting_; }
  void SetSubsetNesting(int n) { subsetNesting_ = n; }

 private:
  void StartProgress();
  void CheckProgress();
  void DocumentLoop();
  bool ApplyEntities(const KxNodeDocType& docType);

  // The text parsed: the caller's, or owned_ once entities were replaced.
  std::string_view source_;
  std::string owned_;
  size_t pos_ = 0;
  size_t lastProgress_ = 0;
  size_t progressStep_ = 0;
  std::map<std::string, KxNodeFactory, KxTextLess> nodeClasses_;
  struct {
    bool valid = false;
    std::string name;
    std::map<std::string, KxNodeFactory, KxTextLess>::const_iterator found;
  } lastClass_;
  std::unique_ptr<KxNodeList> nodes_;
  // Terminator and the position from which on it is known to be missing.
  std::vector<std::pair<std::string, size_t>> notFoundFrom_;
  std::vector<std::unique_ptr<KxNodeSample>> pendingAttributes_;
  mutable bool stopped_ = false;
  std::string lastError_;
  size_t nodeCount_ = 0;
  int depth_ = 0;
  int subsetNesting_ = 0;
};

KxNodeSample* FindNodeByAttribute(std::string_view attrName, std::string_view value, const KxNodeList* list);
KxNodeSample* FindNodeById(std::string_view id, const KxNodeList* list);

class KxBase64 {
 public:
  // Decodes text, or the lines when they are given and not empty, into out
  // (nothing is written without out).
  void Decode(std::string_view text, const std::vector<std::string>* lines, std::string* out);

 private:
  int NextCode();

  std::string_view Data;
  size_t Position = 0;
  size_t LineCount = 0;
  size_t LineIndex = 0;
  const std::vector<std::string>* Lines = nullptr;
};

void DecodeBase64(std::string_view text, const std::vector<std::string>* lines, std::string* out);

inline bool IsWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
inline bool IsQuote(char c) { return c == '"' || c == '\''; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':'; }
double StrToFloatDot(std::string_view s);
double ParseLeadingFloat(std::string_view s);
std::string StripNamespacePrefix(std::string_view s);
void RemoveEmptyStrings(std::vector<std::string>& list);
std::string MakeHexLiteral(std::string_view s);
int TrimmedHexToInt(std::string_view s);
std::string MakeNodeMarker(unsigned n);
bool IsEntityMarkerLine(std::string_view s);
int GetUnitCode(std::string_view s);
std::string EscapeXMLText(std::string_view s);
// The attribute names of SVG drawings with their index in the table, looked
// up without regard to case; built once.
const std::map<std::string, int, KxTextLess>& BuildSVGAttributeTable();

}  // namespace kv::cad
