#include "cad/readers/svg/svgreader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/base/kxxmlparser.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/base/kxzip.h"
#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxrasterpicture.h"
#include "cad/image/kxbitmap.h"
#include "cad/image/kxgraphicconv.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/fonts/kxfonttable.h"
#include "cad/fonts/kxmvfont.h"
#include "platform/anzahltext.h"
#include "platform/bilddateien.h"
#include "platform/freetypefonts.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

KX_CLASS_DEF(TkxSVGConverter, TkxDXFConverter)

extern thread_local int64_t SvgCopyBudget;

namespace svgreader {

// Every property given, with the value it has where nothing sets it: those
// of the outermost svg element and of a pattern's content.
void initialProperties(TsvgProperties& p) {
  p.Supported = SupportedSVGProperties(srFull);
  p.Given = p.Supported;
  p.Fill = TsvgFill{};
  p.FillOpacity = 1;
  p.FontVariant = p.FontStretch = p.FontStyle = p.TextAnchor = p.TextDecoration = 0;
  p.FontWeight = 0;
  p.FontFamily = "Arial";
  p.FontSize = 12;
  p.StrokeColor = svgColorNone;
  p.StrokeWidth = 1;
  p.LineCap = p.LineJoin = 0;
  p.DashLineType = nullptr;
  p.DashOffset = 0;
  p.Display = p.Visibility = 0;
  p.Opacity = 1;
}

// The attribute code of an attribute node, its name read without a copy.
inline int codeOf(KxNodeSample* a) {
  return a->GetNodeType() == kxNodeAttribute ? GetSVGAttribCode(static_cast<const KxNodeAttrib*>(a)->Name)
                                              : GetSVGAttribCode(a->GetName());
}

// An element the reader knows, with its kind.
class TsvgNode : public KxNode {
 public:
  explicit TsvgNode(int AKind) : Kind(uint8_t(AKind)) {}
  // The code of the attribute at Index. The reader asks for the codes in
  // several passes (ids, styles, geometry) while the element's attributes
  // stay as parsed: those of the first few are found once.
  int CodeAt(int Index) {
    if (Index >= KnownCodes) return codeOf(GetAttribute(Index));
    if (AttrCodes[0] == Unknown) {
      const int n = std::min(GetAttributeCount(), KnownCodes);
      for (int i = 0; i < n; ++i) AttrCodes[i] = uint8_t(codeOf(GetAttribute(i)));
    }
    return AttrCodes[Index];
  }
  std::unique_ptr<KxNodeSample> NewInstance() const override { return std::make_unique<TsvgNode>(Kind); }
  int GetNodeFamily() const override { return 1; }
  // Text elements mark where a child text element stands in their text. A
  // link inside a text is a span of it.
  void ChildAdded(KxNodeSample* Child) override {
    auto* c = Child && Child->GetNodeFamily() == 1 ? static_cast<TsvgNode*>(Child) : nullptr;
    if (!c || Kind < snText || Kind > snTextPath) return;
    if (c->Kind == snA) c->Kind = snTSpan;
    if (c->Kind < snText || c->Kind > snTextPath) return;
    char ref[32];
    std::snprintf(ref, sizeof ref, "\x01\x02%llX\x01", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(Child)));
    Text.Text += ref;
  }
  uint8_t Kind;
  static constexpr int KnownCodes = 6;

 private:
  // Kind and codes lie in the room the model's element leaves at its end:
  // an element the reader frees gives a cell of the model's size, which the
  // drawing's objects of that size take over (a larger element would raise
  // the peak memory of a large plan by its cells).
  static constexpr uint8_t Unknown = 0xFF;
  uint8_t AttrCodes[KnownCodes] = {Unknown};
};
static_assert(sizeof(TsvgNode) == sizeof(KxNode));

const struct {
  const char* Name;
  int Kind;
} ElementTable[] = {
    {"a", snA},          {"svg", snSvg},        {"style", snStyle},         {"defs", snDefs},
    {"g", snG},          {"symbol", snSymbol},  {"circle", snCircle},       {"ellipse", snEllipse},
    {"line", snLine},    {"rect", snRect},      {"polyline", snPolyline},   {"path", snPath},
    {"polygon", snPolygon}, {"text", snText},   {"tspan", snTSpan},         {"tref", snTRef},
    {"textpath", snTextPath}, {"use", snUse},   {"lineargradient", snLinearGradient},
    {"radialgradient", snRadialGradient},       {"pattern", snPattern},     {"image", snImage},
    {"switch", snSwitch}, {"clippath", snClipPath},
};

// The reader's parser makes no other node of family 1.
inline TsvgNode* svgNode(KxNodeSample* n) { return n && n->GetNodeFamily() == 1 ? static_cast<TsvgNode*>(n) : nullptr; }

uint32_t propertyBit(int Code) {
  switch (Code) {
    case saStroke: return spStrokeColor;
    case saStrokeWidth: return spStrokeWidth;
    case saStrokeLineCap: return spLineCap;
    case saStrokeLineJoin: return spLineJoin;
    case saStrokeDashArray: return spDashLineType;
    case saStrokeDashOffset: return spDashOffset;
    case saVectorEffect: return spNonScaling;
    case saFill: return spFill;
    case saColor: return spColor;
    case saFillOpacity: return spFillOpacity;
    case saFontFamily: return spFontFamily;
    case saFontStyle: return spFontStyle;
    case saFontWeight: return spFontWeight;
    case saFontSize: return spFontSize;
    case saFontVariant: return spFontVariant;
    case saFontStretch: return spFontStretch;
    case saTextAnchor: return spTextAnchor;
    case saTextDecoration: return spTextDecoration;
    case saDisplay: return spDisplay;
    case saVisibility: return spVisibility;
    case saOpacity: return spOpacity;
    default: return 0;
  }
}

uint64_t hexRef(std::string_view s) {
  uint64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v, 16);
  return v;
}

std::string attrName(const KxNodeSample* a) { return a->GetName(); }

// The first attribute of the code; null when there is none. Names of
// another length than the code's are passed over unread.
KxNodeSample* findAttr(const KxNode* n, int Code) {
  int i = 0;
  if (TsvgNode* s = svgNode(const_cast<KxNode*>(n)))
    for (; i < n->GetAttributeCount() && i < TsvgNode::KnownCodes; ++i)
      if (s->CodeAt(i) == Code) return n->GetAttribute(i);
  const size_t length = SVGAttribName(Code).size();
  for (; i < n->GetAttributeCount(); ++i) {
    KxNodeSample* a = n->GetAttribute(i);
    if (a->GetNodeType() == kxNodeAttribute && static_cast<const KxNodeAttrib*>(a)->Name.size() != length) continue;
    if (codeOf(a) == Code) return a;
  }
  return nullptr;
}

std::string attr(const KxNode* n, int Code) {
  KxNodeSample* a = findAttr(n, Code);
  return a ? a->GetValue() : std::string();
}

bool hasAttr(const KxNode* n, int Code) { return findAttr(n, Code) != nullptr; }

std::string dropHash(std::string s) {
  s = SvgTrim(s);
  if (!s.empty() && s[0] == '#') s.erase(0, 1);
  return s;
}

int indexIn(std::string_view v, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (v == n) return i;
    ++i;
  }
  return -1;
}

// A list of points whose X values come from Xs and whose Y values from Ys
// (either may be missing, giving 0), as long as the longer of them; the
// shorter one's last point repeated.
std::vector<TF2DPoint> pointsOfAxes(const std::vector<TF2DPoint>* Xs, const std::vector<TF2DPoint>* Ys) {
  if (Xs == Ys) return Xs ? *Xs : std::vector<TF2DPoint>{};
  const size_t n = std::max(Xs ? Xs->size() : 0, Ys ? Ys->size() : 0);
  std::vector<TF2DPoint> out(n, TF2DPoint{0, 0});
  for (size_t i = 0; i < n; ++i) {
    if (Xs && !Xs->empty()) out[i].X = (*Xs)[std::min(i, Xs->size() - 1)].X;
    if (Ys && !Ys->empty()) out[i].Y = (*Ys)[std::min(i, Ys->size() - 1)].Y;
  }
  return out;
}

// The numbers of an x, y, dx or dy list.
std::vector<double> numberList(std::string_view v) {
  std::vector<double> out;
  std::string cur;
  bool minus = false, dot = false;
  auto store = [&]() {
    if (!cur.empty()) out.push_back(StrToFloatDot(cur));
    cur.clear();
    minus = dot = false;
  };
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      cur += c;
    } else if (c == '-' || c == '.') {
      bool& flag = c == '-' ? minus : dot;
      if (!flag) {
        flag = true;
        cur += c;
      } else {
        store();
      }
    } else if (c == 'e' || c == 'E') {
      // Part of a number's exponent only after digits.
      if (!cur.empty()) cur += c;
    } else {
      store();
    }
  }
  store();
  return out;
}

// The numbers of a "points" value.
std::vector<double> pointNumbers(std::string_view v) {
  std::vector<double> out;
  std::string cur;
  auto end = [&]() {
    if (!cur.empty()) out.push_back(StrToFloatDot(cur));
    cur.clear();
  };
  for (char c : SvgTrim(v)) {
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',')
      end();
    else if (c == '-' || c == '.' || c == 'e' || (c >= '0' && c <= '9'))
      cur += c;
  }
  end();
  return out;
}

// A value trimmed and in small letters, for the keyword checks of every
// presentation attribute: a short one on the stack.
class TLowered {
 public:
  explicit TLowered(std::string_view V) {
    V = SvgTrimmed(V);
    if (V.size() <= sizeof Small) {
      for (size_t i = 0; i < V.size(); ++i) Small[i] = V[i] >= 'A' && V[i] <= 'Z' ? char(V[i] - 'A' + 'a') : V[i];
      View = std::string_view(Small, V.size());
    } else {
      Large = SvgLower(V);
      View = Large;
    }
  }
  TLowered(const TLowered&) = delete;
  TLowered& operator=(const TLowered&) = delete;
  operator std::string_view() const { return View; }

 private:
  char Small[40];
  std::string Large;
  std::string_view View;
};

// An entity being built: freed, with the ids it registered, when a value
// of the document ends the building with an exception.
struct TBuilding {
  TsvgReader& R;
  TkxSVGContainer* E = nullptr;
  const int Pending = std::uncaught_exceptions();
  TkxSVGContainer* operator()(TkxSVGContainer* New) { return E = New; }
  ~TBuilding() {
    if (E && std::uncaught_exceptions() > Pending) {
      R.ForgetTree(E);
      delete E;
    }
  }
};

// A count with a dot between each three digits, as German text writes it.
std::string germanNumber(int64_t N) {
  std::string d = std::to_string(N < 0 ? -N : N), r;
  for (size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) r += '.';
    r += d[i];
  }
  return N < 0 ? "-" + r : r;
}

// The children of a text element by the marks its text holds for them.
// The marks stand in the order of the children, so each is looked for from
// the child after the one found last, and the children are walked once;
// a mark out of that order (the text's own characters may look like one)
// is looked up in an index of all of them, made the first time.
class TsvgMarkedChildren {
 public:
  explicit TsvgMarkedChildren(KxNode* Node) : Node(Node) {}
  // The child a mark names; null when none has that address.
  KxNodeSample* find(std::string_view Mark) {
    const uintptr_t ref = uintptr_t(hexRef(Mark));
    const int n = Node->GetChildCount();
    if (Index.empty()) {
      for (int k = Next; k < n; ++k)
        if (reinterpret_cast<uintptr_t>(Node->GetChild(k)) == ref) {
          Next = k + 1;
          return Node->GetChild(k);
        }
      for (int k = 0; k < n; ++k)
        if (KxNodeSample* c = Node->GetChild(k)) Index.emplace(reinterpret_cast<uintptr_t>(c), k);
    }
    const auto it = Index.find(ref);
    return it == Index.end() || it->second >= n ? nullptr : Node->GetChild(it->second);
  }

 private:
  KxNode* Node;
  int Next = 0;
  std::unordered_map<uintptr_t, int> Index;
};

// A family name as a text's font can hold it: a name longer than a font
// name holds, which stands for another installed family ("Bitstream Vera
// Sans Mono"), is that family, so that it is not cut into a name that
// stands for nothing.
std::string heldFamily(const std::string& Name) {
  if (Name.size() <= TmvExtFont::MaxFaceLength) return Name;
  std::string mapped = platform::mappedFamily(Name);
  return mapped.empty() ? Name : mapped;
}

// The family a font-family value draws its text in: the first family of
// the list that is installed, where a face name that stands for an
// installed family counts and a generic family becomes the installed family
// the system takes for it. When none is, the first family (whose text is
// then drawn in the standard font).
std::string fontFamilyOf(std::string_view Value) {
  const std::vector<TsvgFamilyName> list = SVGFontFamilies(Value);
  if (list.empty()) return {};
  if (list.size() == 1 && !list[0].Generic) return heldFamily(list[0].Name);
  for (const TsvgFamilyName& f : list) {
    if (f.Generic) {
      std::string installed = platform::genericFamily(f.Name);
      if (!installed.empty()) return installed;
    } else if (IsTrueTypeFace(f.Name) >= 0) {
      return heldFamily(f.Name);
    }
  }
  return heldFamily(list[0].Name);
}

}  // namespace svgreader

using namespace svgreader;

// ---- converter ----

TkxSVGConverter::TkxSVGConverter() {
  CreateTables();
  if (TkxDXFStyle* s = StyleByName("STANDARD")) {
    s->SetPrimaryFont("arial.ttf");
    s->TrueTypeName = "Arial";
  }
}

TkxSVGConverter::~TkxSVGConverter() {
  // The base destructor's own call cannot reach this class's data any more:
  // the drawing goes first (its fills and uses refer to the definitions and
  // styles), then the definitions.
  ClearDrawing();
  FreeCustomData();
}

void TkxSVGConverter::FreeCustomData() {
  // The definitions go first: their fills refer to the styles.
  delete DefsBlock;
  DefsBlock = nullptr;
  Definitions = nullptr;
  FillStyles.clear();
  ClipPaths.clear();
  TextHeights.clear();
}

void TkxSVGConverter::StopLoading() {
  StopFlag = true;
  TkxDXFConverter::StopLoading();
}

// ---- reader ----

TsvgReader::TsvgReader(TkxSVGConverter& Converter, std::string_view ASource) : C(Converter), Source(ASource) {
  if (!C.DefsBlock) {
    C.DefsBlock = new TkxDXFBlock;
    C.DefsBlock->Name = "*BLOCK_DEF";
    C.DefsBlock->BlockFlags = 1;
    C.Definitions = new TkxSVGGroup;
    C.Definitions->Id = "*DEFS";
    C.Definitions->GetOwnBlock()->Name = "*DEFS";
    if (!C.DefsBlock->InsertEntity(0, C.Definitions)) delete C.Definitions;
  }
  Defs = C.Definitions;
}

TsvgReader::~TsvgReader() = default;

TsvgLengthContext TsvgReader::LengthContext(const TkxSVGContainer* E) const {
  TsvgLengthContext c;
  if (!Viewports.empty()) {
    c.ViewportWidth = Viewports.back().Width;
    c.ViewportHeight = Viewports.back().Height;
  }
  if (E) c.FontSize = E->GetFontSize();
  return c;
}

void TsvgReader::progressStep() {
  ++Processed;
  if (OnProgress && Processed - LastReported > ReportStep) {
    LastReported = Processed;
    OnProgress(1, Processed, std::max<int64_t>(Counted, 1));
  }
}

void TsvgReader::Read() {
  C.StopFlag = false;
  KxParser parser;
  parser.OnStop = [this] { return C.StopFlag; };
  for (const auto& e : ElementTable) {
    const int kind = e.Kind;
    parser.RegisterNodeClass(e.Name, [kind] { return std::make_unique<TsvgNode>(kind); });
  }
  for (const char* h : {"html", "head", "body"})
    parser.RegisterNodeClass(h, [] { return std::make_unique<KxNodeHTML>(); });
  bool ok = false;
  try {
    ok = parser.LoadFromStream(Source);
  } catch (const std::exception& e) {
    throw EsvgParsedError(std::string("Die SVG-Datei kann nicht gelesen werden: ") + e.what());
  }
  // The element tree holds copies of what it needs: the text may go before
  // the drawing is built, so that the two do not lie in memory together.
  Source = {};
  if (OnSourceParsed) std::exchange(OnSourceParsed, nullptr)();
  if (C.StopFlag) return;
  if (!ok) {
    const std::string why = parser.LastError().empty() ? std::string("unbekannter Fehler") : parser.LastError();
    throw EsvgParsedError("Die SVG-Datei kann nicht gelesen werden: " + why);
  }
  if (OnProgress) OnProgress(0, 0, 100);
  struct TEnd {
    TsvgReader& R;
    ~TEnd() {
      if (R.OnProgress) R.OnProgress(2, 100, 100);
    }
  } end{*this};
  SvgCopyBudget = kSvgMaxCopies;
  // The load's total, on this thread only while it reads.
  SvgPoints = TsvgPointBudget{};
  SvgPoints.Limit = std::max<int64_t>(1, SvgPointLimit);
  struct TBudgetEnd {
    ~TBudgetEnd() { SvgPoints = TsvgPointBudget{}; }
  } budgetEnd;
  try {
    build(parser);
  } catch (const EsvgConvertError& e) {
    throw EsvgLoadError(std::string("Die SVG-Zeichnung enthält einen ungültigen Wert: ") + e.what());
  } catch (const std::bad_alloc&) {
    throw EsvgLoadError("Für die SVG-Zeichnung reicht der Speicher nicht.");
  } catch (const std::exception& e) {
    throw EsvgLoadError(std::string("Die SVG-Zeichnung kann nicht aufgebaut werden: ") + e.what());
  }
  if (SvgPoints.Exceeded)
    throw EsvgTooLargeError("Die SVG-Zeichnung ist zu umfangreich: sie ergäbe mehr als " +
                        germanNumber(SvgPoints.Limit) +
                        " Punkte, weit mehr als eine wirkliche Zeichnung enthält. Sie wird nicht gelesen.");
  // What was left out is named.
  std::vector<std::string>& notes = C.LoadReport.LeftOutMessages;
  if (SvgPoints.CopiesLeftOut)
    notes.push_back("Einige Verweise (use-Elemente) der SVG-Zeichnung wurden nicht ausgeführt: sie hätten mehr als " +
                    germanNumber(kSvgMaxCopies) + " Kopien oder Kopien mehr als " + std::to_string(kSvgMaxUseDepth) +
                    " Ebenen tief erzeugt.");
  if (SvgPoints.TooDeep > 0)
    notes.push_back(SvgDeepCopiesNote(SvgPoints.TooDeep));
}

std::string SvgDeepCopiesNote(int64_t Left) {
  const std::string Depth = " Ebenen tief verschachtelt.";
  if (platform::einzahl(Left))
    return "1 kopiertes Element der SVG-Zeichnung wurde ausgelassen: es läge mehr als " +
           std::to_string(kSvgMaxNesting) + Depth;
  return svgreader::germanNumber(Left) + " kopierte Elemente der SVG-Zeichnung wurden ausgelassen: sie lägen mehr als " +
         std::to_string(kSvgMaxNesting) + Depth;
}

void TsvgReader::indexIds(KxNodeSample* Node, int Depth) {
  KxNode* n = Node ? Node->AsNode() : nullptr;
  if (!n || Depth > kXmlMaxDepth + 8) return;
  if (svgNode(n)) {
    ++Counted;
    if (KxNodeSample* a = findAttr(n, saId))
      if (const KxData* v = a->GetValueData(); v && !v->Text.empty()) NodesById.emplace(v->Text, n);
  }
  for (int i = 0; i < n->GetChildCount(); ++i) indexIds(n->GetChild(i), Depth + 1);
}

void TsvgReader::collectStyles(KxNodeSample* Node) {
  KxNode* n = Node ? Node->AsNode() : nullptr;
  if (!n) return;
  if (TsvgNode* s = svgNode(n); s && s->Kind == snStyle) {
    readStyleRules(n);
    progressStep();
    return;
  }
  for (int i = 0; i < n->GetChildCount(); ++i) collectStyles(n->GetChild(i));
}

void TsvgReader::build(KxParser& Parser) {
  KxNodeList& top = Parser.Nodes();
  for (int i = 0; i < top.Count(); ++i) indexIds(top.GetNode(i), 0);
  ReportStep = std::max<int64_t>(1, 5 * Counted / 100);
  for (int i = 0; i < top.Count(); ++i) collectStyles(top.GetNode(i));
  C.Loads(Defs);
  for (int i = 0; i < top.Count() && !C.StopFlag; ++i) readNode(top.GetNode(i), nullptr);
  if (Unresolved) resolveLinks();
}

void TsvgReader::readNode(KxNodeSample* Node, TkxSVGContainer* Parent) {
  if (C.StopFlag || !Node || SvgPoints.Exceeded) return;
  if (Node->GetNodeType() == kxNodeDocument) {
    if (UpperCase(Node->GetName()) == "XML") C.SetCodePage(65001);
    return;
  }
  KxNode* n = Node ? Node->AsNode() : nullptr;
  if (!n || n->GetNodeType() != kxNodeElement) return;
  if (svgNode(n)) {
    if (InheritedContentReads > 0 && !SvgPoints.Spend(1)) return;
    TkxSVGContainer* e = buildEntity(n, Parent);
    // A shape or group that draws nothing and that nothing can refer to is
    // not kept: millions of empty elements would otherwise cost their
    // memory, and a document without a shape leaves an empty drawing. A
    // text displayed none is kept, so that the import counts what the file
    // hides.
    const bool verborgenertext = kx_cast<TkxSVGText>(e) && !e->IsDisplayed();
    if (e && e->Id.empty() && !kx_cast<TkxSVGLink>(e) && e->GetContentCount() == 0 && !verborgenertext) {
      delete e;
      e = nullptr;
    }
    if (e) {
      if (Parent) {
        if (Parent->AddEntity(e) < 0) {
          forgetTree(e);
          delete e;
        }
      } else if (TkxDXFLayout* model = C.GetModelLayout()) {
        if (model->AddEntity(e) < 0) {
          forgetTree(e);
          delete e;
        }
      } else {
        forgetTree(e);
        delete e;
      }
    }
    progressStep();
  } else if (n->GetNodeFamily() == 2) {
    readChildren(n, nullptr);
  }
}

void TsvgReader::readChildren(KxNode* Node, TkxSVGContainer* Into) {
  for (int i = 0; i < Node->GetChildCount() && !C.StopFlag; ++i) {
    KxNodeSample* child = Node->GetChild(i);
    readNode(child, Into);
    // A shape without an id and without content is read once and never
    // looked up again: its element goes at once, so that the document and
    // the drawing do not both lie in memory whole.
    if (TsvgNode* s = svgNode(child); s && PatternContentReads == 0 && s->Kind >= snCircle && s->Kind <= snPolygon &&
                                      !s->HasChildNodes() && !hasAttr(s, saId) && Node->Children) {
      Node->Children->Free(i);
      // The heap memory of the elements freed goes back to the system now
      // and then: the drawing's own objects lie elsewhere and cannot take
      // it up.
      if (++FreedElements % 4096 == 0) platform::speicherzurueckgeben();
    }
  }
}

void TsvgReader::registerId(TkxSVGContainer* E) {
  if (!E->Id.empty()) EntitiesById.emplace(E->Id, E);
}

void TsvgReader::forgetTree(TkxSVGContainer* E) {
  if (!E) return;
  if (auto* img = kx_cast<TkxSVGImageEnt>(E))
    ImageBatch.erase(std::remove(ImageBatch.begin(), ImageBatch.end(), img), ImageBatch.end());
  if (!E->Id.empty()) {
    auto [a, b] = EntitiesById.equal_range(E->Id);
    for (auto it = a; it != b;) it = it->second == E ? EntitiesById.erase(it) : std::next(it);
  }
  for (int32_t i = 0; i < E->GetContentCount(); ++i) forgetTree(kx_cast<TkxSVGContainer>(E->GetContent(i)));
}

TkxSVGContainer* TsvgReader::FindById(TkxSVGContainer* Parent, std::string_view Id) {
  auto [a, b] = EntitiesById.equal_range(std::string(Id));
  TkxSVGContainer* any = nullptr;
  for (auto it = a; it != b; ++it) {
    TkxSVGContainer* e = it->second;
    if (!any) any = e;
    for (TkxSVGContainer* p = e->ParentContainer; p; p = p->ParentContainer)
      if (p == Defs) return e;
  }
  if (!any) Unresolved = true;
  return any;
}

void TsvgReader::loadGroup(TkxSVGContainer* E) { C.Loads(E); }

// ---- styles ----

void TsvgReader::readStyleRules(KxNode* Node) {
  std::string text = Node->GetText();
  for (int i = 0; i < Node->GetChildCount(); ++i) {
    KxNodeSample* c = Node->GetChild(i);
    if (c->GetNodeType() == kxNodeCDATA) text += " " + c->GetValue();
  }
  // Comments are cut out; an open one cuts off the rest.
  for (const auto& [open, close] : {std::pair<const char*, const char*>{"<!--", "-->"}, {"/*", "*/"}}) {
    size_t at;
    while ((at = text.find(open)) != std::string::npos) {
      const size_t e = text.find(close, at + std::strlen(open));
      if (e == std::string::npos) {
        text.erase(at);
        break;
      }
      text.erase(at, e + std::strlen(close) - at);
    }
  }
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    const size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const std::string selectors = SvgTrim(std::string_view(text).substr(pos, open - pos));
    const std::string decl = SvgTrim(std::string_view(text).substr(open + 1, close - open - 1));
    pos = close + 1;
    if (selectors.empty() || decl.empty()) continue;
    std::vector<std::string> list;
    if (selectors.find(',') != std::string::npos)
      list = SplitSVGList(selectors, ',');
    else
      list.push_back(selectors);
    for (std::string s : list) {
      s = SvgTrim(s);
      const size_t dot = s.find('.', 1);
      if (dot != std::string::npos) s.erase(0, dot);
      if (s.empty()) continue;
      auto it = Rules.find(s);
      if (it == Rules.end() || decl < it->second) Rules[s] = decl;
    }
  }
}

void TsvgReader::applyRule(TkxSVGContainer* E, const std::string& Selector) {
  auto it = Rules.find(Selector);
  if (it != Rules.end()) applyDeclarations(E, it->second);
}

void TsvgReader::applyClassList(TkxSVGContainer* E, std::string_view Text) {
  for (std::string c : SplitSVGList(Text, ',')) {
    c = SvgTrim(c);
    if (c.empty()) continue;
    if (c[0] != '.' && c[0] != '&') c = "." + c;
    applyRule(E, c);
  }
}

void TsvgReader::applyDeclarations(TkxSVGContainer* E, std::string_view Text) {
  std::string t = SvgTrim(Text);
  if (!t.empty() && t[0] == '&') {
    if (t.back() == ';') t.pop_back();
    applyClassList(E, t);
    return;
  }
  if (t.empty()) return;
  if (t.back() != ';') t += ';';
  size_t start = 0;
  while (start < t.size()) {
    const size_t semi = t.find(';', start);
    const std::string_view piece = std::string_view(t).substr(start, semi - start);
    start = semi + 1;
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const int code = GetSVGAttribCode(SvgLower(SvgTrim(piece.substr(0, colon))));
    if (code) applyPresentation(E, code, piece.substr(colon + 1));
  }
}

TkxCADStyleFill* TsvgReader::FillStyleFor(const std::string& Id) {
  auto it = C.FillStyles.find(Id);
  if (it == C.FillStyles.end()) {
    auto n = NodesById.find(Id);
    if (n != NodesById.end()) {
      TsvgNode* s = svgNode(n->second);
      if (s && (s->Kind == snLinearGradient || s->Kind == snRadialGradient)) buildGradient(n->second);
    }
    it = C.FillStyles.find(Id);
    if (it == C.FillStyles.end()) it = C.FillStyles.emplace(Id, nullptr).first;
  }
  return it->second.get();
}

bool TsvgReader::applyPresentation(TkxSVGContainer* E, int Code, std::string_view Value) {
  const TLowered lowered(Value);
  const std::string_view low = lowered;
  TsvgProperties* p = nullptr;
  // "inherit" takes the parent's value: the property counts as not given.
  if (low == "inherit")
    if (const uint32_t bit = propertyBit(Code)) {
      E->Props.Own().Given &= ~bit;
      return true;
    }
  switch (Code) {
    case saStyle: applyDeclarations(E, Value); return true;
    case saId: E->Id = std::string(Value); return true;
    case saTransform: {
      const TFMatrix cur = E->HasOwnMatrix() ? E->GetSVGMatrixOwn() : IdentityMatrix;
      E->SetOwnMatrix(SvgMultiply(ParseTransformList(Value), cur));
      return true;
    }
    case saClass: applyClassList(E, Value); return true;
    case saStroke: {
      const int32_t c = low == "currentcolor" ? svgColorCurrent : ParseSVGColor(Value);
      if ((p = E->Given(spStrokeColor))) p->StrokeColor = c;
      return true;
    }
    case saColor: {
      // "color: currentColor" is the parent's colour.
      if (low == "currentcolor") {
        E->Props.Own().Given &= ~spColor;
        return true;
      }
      if ((p = E->Given(spColor))) p->Color = ParseSVGColor(Value);
      return true;
    }
    case saStrokeWidth: {
      const double w = ConvertLength(Value, 0, LengthContext(E));
      if ((p = E->Given(spStrokeWidth))) p->StrokeWidth = w;
      return true;
    }
    case saStrokeLineCap:
      if ((p = E->Given(spLineCap))) p->LineCap = uint8_t(low == "round" ? 1 : low == "square" ? 2 : 0);
      return true;
    case saStrokeLineJoin:
      if ((p = E->Given(spLineJoin))) p->LineJoin = uint8_t(low == "round" ? 1 : low == "bevel" ? 2 : 0);
      return true;
    case saStrokeMiterLimit:
    case saStrokeOpacity:
    case saFillRule:
    case saFont:
      return true;
    case saStrokeDashArray: {
      std::vector<std::string> parts = SplitSVGList(low, ',');
      RemoveEmptyStrings(parts);
      const size_t n = parts.size() & ~size_t(1);
      if (n < 2) return true;
      auto* lt = new TkxDXFLineType;
      lt->SetName("SVGType" + std::to_string(C.GetCount(skLType) + 1));
      TkxLines* lines = lt->GetLines();
      lines->SetFlag(true);
      for (size_t i = 0; i < n; ++i) {
        const double v = std::fabs(SVGNumber(parts[i]));
        lines->AddDash(i % 2 ? -v : v);
      }
      C.Loads(lt);
      if (TkxDXFEntity* table = C.EnsureSection(skLType)) {
        if (table->AddEntity(lt) < 0) {
          delete lt;
          return true;
        }
      }
      if ((p = E->Given(spDashLineType))) p->DashLineType = lt;
      return true;
    }
    case saStrokeDashOffset:
      if ((p = E->Given(spDashOffset))) p->DashOffset = float(SVGNumber(Value));
      return true;
    case saVectorEffect:
      if ((p = E->Given(spNonScaling))) p->NonScaling = low == "non-scaling-stroke" ? 1 : 0;
      return true;
    case saFill: {
      TsvgFill f;
      const size_t u = low.find("url");
      if (u != std::string::npos && low.find('(', u) != std::string::npos && low.find(')', u) != std::string::npos) {
        const std::string id = SVGUrlId(Value);
        if (TkxCADStyleFill* s = FillStyleFor(id)) {
          f.Kind = 1;
          f.Style = s;
        }
      } else {
        f.Color = low == "currentcolor" ? svgColorCurrent : ParseSVGColor(Value);
      }
      if ((p = E->Given(spFill))) p->Fill = f;
      return true;
    }
    case saFillOpacity:
      if ((p = E->Given(spFillOpacity))) p->FillOpacity = float(SVGNumber(Value));
      return true;
    case saFontFamily: {
      if ((p = E->Given(spFontFamily))) p->FontFamily = fontFamilyOf(Value);
      return true;
    }
    case saFontStyle: {
      uint8_t flags = 0;
      int bit = 0;
      for (const char* n : {"bold", "italic", "underline", "strikeout", "condensed", "upward", "downward"}) {
        if (low.find(n) != std::string::npos) flags |= uint8_t(1 << bit);
        ++bit;
      }
      if ((p = E->Given(spFontStyle))) p->FontStyle = flags;
      return true;
    }
    case saFontWeight: {
      const float w = low == "normal" ? 400 : low == "bold" ? 700 : low == "bolder" ? 900 : low == "lighter" ? 1000
                                                                                                   : float(SVGNumber(low));
      if ((p = E->Given(spFontWeight))) p->FontWeight = w;
      return true;
    }
    case saFontSize: {
      const double s = ConvertLength(Value, 0, LengthContext(E->ParentContainer ? E->ParentContainer : E));
      if ((p = E->Given(spFontSize))) p->FontSize = float(s);
      return true;
    }
    case saFontVariant:
      if ((p = E->Given(spFontVariant))) p->FontVariant = low == "small-caps" ? 1 : 0;
      return true;
    case saFontStretch: {
      const int i = indexIn(low, {"normal", "wider", "narrower", "ultra-condensed", "extra-condensed", "condensed",
                                  "semi-condensed", "semi-expanded", "expanded", "extra-expanded", "ultra-expanded"});
      if ((p = E->Given(spFontStretch))) p->FontStretch = uint8_t(i);
      return true;
    }
    case saTextAnchor:
      if ((p = E->Given(spTextAnchor))) p->TextAnchor = uint8_t(low == "middle" ? 1 : low == "end" ? 2 : 0);
      return true;
    case saTextDecoration: {
      uint8_t flags = 0;
      if (low != "none") {
        int bit = 0;
        for (const char* n : {"underline", "overline", "line-through", "blink"}) {
          if (low.find(n) != std::string::npos) flags |= uint8_t(1 << bit);
          ++bit;
        }
      }
      if ((p = E->Given(spTextDecoration))) p->TextDecoration = flags;
      return true;
    }
    case saDisplay: {
      const int i = indexIn(low, {"inline", "block", "list-item", "run-in", "compact", "marker", "table",
                                  "inline-table", "table-row-group", "table-header-group", "table-footer-group",
                                  "table-row", "table-column-group", "table-column", "table-cell", "table-caption",
                                  "none"});
      if ((p = E->Given(spDisplay))) p->Display = uint8_t(i < 0 ? 31 : i);
      return true;
    }
    case saVisibility:
      if ((p = E->Given(spVisibility))) p->Visibility = uint8_t(low == "hidden" ? 1 : low == "collapse" ? 2 : 0);
      return true;
    case saOpacity:
      if ((p = E->Given(spOpacity))) p->Opacity = float(SVGNumber(Value));
      return true;
    default:
      return false;
  }
}

void TsvgReader::applyStyles(TkxSVGContainer* E, KxNode* Node, int Kind) {
  if (!Rules.empty()) applyRule(E, std::string(SVGKindName(E->GetSVGKind())));
  // The values are read where the element holds them: path data and point
  // lists are long, and the element lives until the building is done. The
  // few values of a shape are kept on the stack.
  std::pair<int, std::string_view> few[8];
  size_t count = 0;
  std::vector<std::pair<int, std::string_view>> more;
  auto keep = [&](int code, std::string_view v) {
    if (count < std::size(few))
      few[count++] = {code, v};
    else
      more.emplace_back(code, v);
  };
  TsvgNode* known = svgNode(Node);
  for (int i = 0; i < Node->GetAttributeCount(); ++i) {
    KxNodeSample* a = Node->GetAttribute(i);
    const int code = known ? known->CodeAt(i) : codeOf(a);
    if (!code) continue;
    const KxData* d = a->GetValueData();
    const std::string_view v = d ? std::string_view(d->Text) : std::string_view();
    // Only g elements read a clip path.
    if (code == saClipPath) {
      keep(code, v);
      continue;
    }
    // Path data and point lists are geometry alone, and long: they skip the
    // keyword checks of the presentation attributes.
    if (code == saD || code == saPoints || !applyPresentation(E, code, v)) keep(code, v);
  }
  for (size_t i = 0; i < count; ++i) applyGeometry(E, Node, Kind, few[i].first, few[i].second);
  for (const auto& [code, v] : more) applyGeometry(E, Node, Kind, code, v);
  // Its values are set: the record goes to those of equal values.
  PropertyRecords.Share(E->Props);
}

void TsvgReader::applyGeometry(TkxSVGContainer* E, KxNode* Node, int Kind, int Code, std::string_view V) {
  // Paths first: they are most of a plan, and no other class below derives
  // from theirs.
  if (auto* p = kx_cast<TkxSVGPath>(E)) {
    if (Code == saD) {
      // The records stay as long as the drawing: read into the reader's own
      // list first, then kept at their size (a path that repeats its data,
      // as a hostile file may, grows its list by half at least).
      thread_local TsvgPathRecords read;
      read.clear();
      ParseSVGPathData(V, read);
      p->Records.insert(p->Records.end(), read.begin(), read.end());
      if (read.capacity() > (size_t(1) << 20)) TsvgPathRecords().swap(read);
    }
    return;
  }
  const TsvgLengthContext lc = LengthContext(E);
  auto len = [&](int axis) { return ConvertLength(V, axis, lc); };
  if (auto* img = kx_cast<TkxSVGImageEnt>(E)) {
    if (Code == saHref) return;  // read by the image's builder
    (void)img;
  }
  if (auto* c = kx_cast<TkxSVGCircle>(E); c && (Kind == snCircle || Kind == snEllipse)) {
    if (Code == saCX) c->X = len(0);
    else if (Code == saCY) c->Y = len(1);
    else if (Code == saR && Kind == snCircle) c->Radius = len(2);
    else if (Code == saRX && Kind == snEllipse) c->Radius = len(0);
    else if (Code == saRY && Kind == snEllipse) static_cast<TkxSVGEllipse*>(c)->RadiusY = len(1);
    return;
  }
  if (auto* l = kx_cast<TkxSVGLine>(E)) {
    if (Code == saX1) l->X = len(0);
    else if (Code == saY1) l->Y = len(1);
    else if (Code == saX2) l->X2 = len(0);
    else if (Code == saY2) l->Y2 = len(1);
    return;
  }
  if (auto* r = kx_cast<TkxSVGRect>(E)) {
    if (Code == saX) r->X = len(0);
    else if (Code == saY) r->Y = len(1);
    else if (Code == saWidth) r->Width = len(0);
    else if (Code == saHeight) r->Height = len(1);
    else if (Code == saRX) r->RX = len(2);
    else if (Code == saRY) r->RY = len(2);
    return;
  }
  if (auto* p = kx_cast<TkxSVGPoly>(E)) {
    if (Code == saPoints) {
      const std::vector<double> n = pointNumbers(V);
      p->Points.clear();
      p->Points.reserve(n.size() / 2);
      for (size_t i = 0; i + 1 < n.size(); i += 2) p->Points.push_back({n[i], n[i + 1]});
    }
    return;
  }
  if (auto* u = kx_cast<TkxSVGUse>(E)) {
    if (Code == saX) u->X = len(0);
    else if (Code == saY) u->Y = len(1);
    else if (Code == saWidth) u->Width = len(0);
    else if (Code == saHeight) u->Height = len(1);
    else if (Code == saHref) u->TargetId = dropHash(std::string(V));
    return;
  }
  if (auto* t = kx_cast<TkxSVGTextPath>(E)) {
    if (Code == saHref) t->TargetId = dropHash(std::string(V));
    return;
  }
  if (auto* d = kx_cast<TkxSVGGroupDim>(E)) {
    const double v = len(Code == saX || Code == saWidth ? 0 : 1);
    if (Code == saX || Code == saY) {
      (Code == saX ? d->X : d->Y) = v;
      d->HasPosition = d->X != 0 || d->Y != 0;
    } else if (Code == saWidth || Code == saHeight) {
      (Code == saWidth ? d->Width : d->Height) = v;
      d->HasSize = d->Width != 0 || d->Height != 0;
      if (SVGUnitOf(V) == 1) d->SizeInPercent = true;
    }
  }
  if (auto* g = kx_cast<TkxSVGGroup>(E)) {
    if (Code == saViewBox && (Kind == snSymbol || Kind == snSvg)) {
      const std::string t = SvgTrim(V);
      std::vector<std::string> parts = SplitSVGList(t, t.find(' ') != std::string::npos ? ' ' : ',');
      RemoveEmptyStrings(parts);
      std::vector<double> n;
      for (const auto& s : parts) n.push_back(SVGNumber(s));
      const uint8_t code = g->GetViewBox() ? g->GetViewBox()->Flag : 5;
      if (n.size() == 2) g->SetViewBox(MakeFlaggedQuad(0, 0, n[0], n[1]));
      else if (n.size() == 4) g->SetViewBox(MakeFlaggedQuad(n[0], n[1], n[2], n[3]));
      if (g->GetViewBox()) {
        TFlaggedQuad q = *g->GetViewBox();
        q.Flag = code;
        g->SetViewBox(q);
      }
    } else if (Code == saPreserveAspectRatio && g->GetViewBox()) {
      std::vector<std::string> w = SplitSVGList(SvgLower(SvgTrim(V)), ' ');
      int align = 5, slice = 0;
      if (!w.empty()) {
        const int a = indexIn(w[0], {"none", "xminymin", "xmidymin", "xmaxymin", "xminymid", "xmidymid", "xmaxymid",
                                     "xminymax", "xmidymax", "xmaxymax"});
        if (a >= 0) align = a;
      }
      if (w.size() > 1 && w[1] == "slice") slice = 1;
      TFlaggedQuad q = *g->GetViewBox();
      q.Flag = uint8_t(align + 10 * slice);
      g->SetViewBox(q);
    }
  }
  (void)Node;
}

// ---- elements ----

TkxSVGContainer* TsvgReader::buildEntity(KxNode* Node, TkxSVGContainer* Parent) {
  TsvgNode* n = svgNode(Node);
  if (!n) return nullptr;
  TkxSVGContainer* e = nullptr;
  svgreader::TBuilding own{*this};
  switch (n->Kind) {
    case snStyle:
      return nullptr;
    case snDefs:
      readChildren(Node, Defs);
      C.Loads(Defs);
      return nullptr;
    case snSwitch:
      for (int i = 0; i < Node->GetChildCount(); ++i)
        if (auto* c = svgNode(Node->GetChild(i))) return buildEntity(c, Parent);
      return nullptr;
    case snLinearGradient:
    case snRadialGradient:
      buildGradient(Node);
      return nullptr;
    case snPattern:
      buildPattern(Node);
      return nullptr;
    case snClipPath:
      buildClipPath(Node, Parent);
      return nullptr;
    case snText:
    case snTSpan:
    case snTRef:
      return buildText(Node, Parent);
    case snA:
    case snG:
    case snSymbol:
    case snSvg: {
      TkxSVGGroup* g = n->Kind == snSvg ? new TkxSVGGroupDim : new TkxSVGGroup;
      own(g);
      g->ParentContainer = Parent;
      if (n->Kind == snSvg && !Parent) {
        // The outermost svg element: Y up, every property given.
        g->SetOwnMatrix(MirrorYMatrix);
        initialProperties(g->Props.Own());
      }
      applyStyles(g, Node, n->Kind);
      if (n->Kind == snSymbol) g->Symbol = true;
      // The viewport the element lies in.
      const TsvgLengthContext around = LengthContext(nullptr);
      auto* d = kx_cast<TkxSVGGroupDim>(g);
      if (d && Parent) {
        // A nested svg element without a width or a height takes all of
        // the viewport it lies in on that side.
        const bool w = hasAttr(Node, saWidth), h = hasAttr(Node, saHeight);
        if (!w) d->Width = around.ViewportWidth;
        if (!h) d->Height = around.ViewportHeight;
        d->SizeFromParent = !w || !h;
        d->HasSize = d->Width != 0 || d->Height != 0;
      }
      // Per-cent lengths inside measure against the nearest viewport: an
      // svg element's view box, else its own size (a side it lacks stays
      // that of the viewport around it); a symbol's view box.
      std::optional<TsvgViewport> own;
      if (const TFlaggedQuad* vb = g->GetViewBox(); vb && std::isfinite(vb->C) && std::isfinite(vb->D)) {
        if (d || n->Kind == snSymbol) own = TsvgViewport{vb->C, vb->D};
      } else if (d) {
        const auto side = [](double V, double Around) { return V > 0 && std::isfinite(V) ? V : Around; };
        own = TsvgViewport{side(d->Width, around.ViewportWidth), side(d->Height, around.ViewportHeight)};
      }
      if (own) Viewports.push_back(*own);
      struct TPop {
        std::vector<TsvgViewport>* V;
        ~TPop() {
          if (V) V->pop_back();
        }
      } pop{own ? &Viewports : nullptr};
      registerId(g);
      readChildren(Node, g);
      if (n->Kind == snG) {
        const std::string clip = SVGUrlId(attr(Node, saClipPath));
        if (!clip.empty()) {
          auto it = C.ClipPaths.find(clip);
          if (it != C.ClipPaths.end()) g->ClipOutlines = it->second;
        }
      }
      e = g;
      break;
    }
    case snCircle: e = own(new TkxSVGCircle); break;
    case snEllipse: e = own(new TkxSVGEllipse); break;
    case snLine: e = own(new TkxSVGLine); break;
    case snRect: e = own(new TkxSVGRect); break;
    case snPolyline:
    case snPolygon: {
      auto* p = static_cast<TkxSVGPoly*>(own(new TkxSVGPoly));
      p->Closed = n->Kind == snPolygon;
      e = p;
      break;
    }
    case snPath: e = own(new TkxSVGPath); break;
    case snUse: {
      auto* u = static_cast<TkxSVGUse*>(own(new TkxSVGUse));
      u->ParentContainer = Parent;
      applyStyles(u, Node, n->Kind);
      if (u->TargetId.empty()) {
        delete u;
        return nullptr;
      }
      TkxSVGContainer* t = FindById(Parent, u->TargetId);
      if (t && t->GetClass().InheritsFrom(u->TargetClass())) u->Target = t;
      registerId(u);
      C.Loads(u);
      return u;
    }
    case snTextPath: {
      auto* t = static_cast<TkxSVGTextPath*>(own(new TkxSVGTextPath));
      t->ParentContainer = Parent;
      t->Text = SvgTrim(nodeText(Node, 0));
      applyStyles(t, Node, n->Kind);
      if (t->GetStrokeColor() == svgColorNone && t->GetFill().Kind == 0 && t->GetFill().Color != svgColorNone)
        if (TsvgProperties* p = t->Given(spStrokeColor)) p->StrokeColor = t->GetFill().Color;
      if (t->TargetId.empty()) {
        delete t;
        return nullptr;
      }
      TkxSVGContainer* target = FindById(Parent, t->TargetId);
      if (target && target->GetClass().InheritsFrom(t->TargetClass())) t->Target = target;
      registerId(t);
      C.Loads(t);
      return t;
    }
    case snImage: {
      auto* img = static_cast<TkxSVGImageEnt*>(own(new TkxSVGImageEnt));
      img->ParentContainer = Parent;
      applyStyles(img, Node, n->Kind);
      const std::string href = attr(Node, saHref);
      if (href.empty()) {
        delete img;
        return nullptr;
      }
      img->Graphic = readGraphic(href);
      registerId(img);
      batchImage(img);
      C.Loads(img);
      return img;
    }
    default:
      return nullptr;
  }
  if (!e->ParentContainer) e->ParentContainer = Parent;
  if (!kx_cast<TkxSVGGroup>(e)) {
    applyStyles(e, Node, n->Kind);
    registerId(e);
  }
  C.Loads(e);
  return e;
}

std::string TsvgReader::nodeText(KxNode* Node, int Depth) {
  std::string t;
  std::string_view own = Node->Text.Text;
  TsvgMarkedChildren children(Node);
  size_t i = 0;
  while (i < own.size()) {
    const size_t mark = own.find('\x01', i);
    t += own.substr(i, mark == std::string_view::npos ? std::string_view::npos : mark - i);
    if (mark == std::string_view::npos) break;
    const size_t close = own.find('\x01', mark + 1);
    if (close == std::string_view::npos) break;
    std::string_view piece = own.substr(mark + 1, close - mark - 1);
    if (!piece.empty() && piece[0] == '\x02' && Depth < 64)
      if (KxNodeSample* c = children.find(piece.substr(1)))
        if (KxNode* e = c->AsNode()) t += nodeText(e, Depth + 1);
    i = close + 1;
  }
  return t;
}

TkxSVGContainer* TsvgReader::buildText(KxNode* Node, TkxSVGContainer* Parent) {
  TsvgNode* n = svgNode(Node);
  std::string text;
  if (n->Kind == snTRef) {
    const std::string id = dropHash(attr(Node, saHref));
    auto it = NodesById.find(id);
    if (it != NodesById.end() && it->second != Node) text = nodeText(it->second, 0);
  } else {
    text = Node->Text.Text;
  }
  if (SvgTrim(text).empty() && text.find('\x01') == std::string::npos) return nullptr;
  // Position lists.
  TsvgTextStart lists;
  auto readList = [&](int code, int axis, std::vector<TF2DPoint>& list, bool& given, const TkxSVGContainer* ctx) {
    const std::string v = attr(Node, code);
    if (v.empty()) return;
    const std::vector<double> nums = numberList(v);
    const double f = SVGUnitFactor(SVGUnitOf(v), axis, LengthContext(ctx));
    std::vector<TF2DPoint> add;
    for (double d : nums) add.push_back(axis == 0 ? TF2DPoint{d * f, 0} : TF2DPoint{0, d * f});
    if (add.empty()) return;
    given = true;
    if (list.empty()) {
      list = add;
      return;
    }
    while (list.size() < add.size()) list.push_back(list.back());
    for (size_t i = 0; i < list.size(); ++i) {
      const TF2DPoint& a = add[std::min(i, add.size() - 1)];
      list[i].X += a.X;
      list[i].Y += a.Y;
    }
  };
  readList(saX, 0, lists.Positions, lists.X, Parent);
  readList(saY, 1, lists.Positions, lists.Y, Parent);
  readList(saDX, 0, lists.Offsets, lists.DX, Parent);
  readList(saDY, 1, lists.Offsets, lists.DY, Parent);
  const bool given = lists.X || lists.Y || lists.DX || lists.DY;
  const bool hasChildren = text.find('\x01') != std::string::npos;
  const bool span = n->Kind != snText;
  // Where the text after T continues: its last position and offset, or the
  // right edge of the box of what it drew.
  auto endOf = [](const TkxSVGText& T) {
    TsvgTextEnd e;
    e.Pos = T.Positions.empty() ? TF2DPoint{T.X, T.Y} : T.Positions.back();
    e.Off = T.Offsets.empty() ? TF2DPoint{T.DX, T.DY} : T.Offsets.back();
    if (T.PieceBox.Right >= T.PieceBox.Left) {
      e.Pos.X = T.PieceBox.Right;
      e.Pos.Y += e.Off.Y;
      e.Off = {0, 0};
    }
    return e;
  };
  // A text element starts a run of pieces, which its spans, nested or not,
  // continue: each piece after the last one displayed so far (a piece
  // displayed none takes no room). A span outside any text starts a run
  // after the last text of its parent.
  std::optional<TsvgTextRun> outerRun;
  std::optional<TsvgTextStart> outerStart;
  const std::optional<uint8_t> outerChunk = TextRun.Chunk;
  if (!span || !TextRun.Open) {
    outerRun = TextRun;
    TextRun = TsvgTextRun{};
    TextRun.Open = true;
    for (int32_t i = span && Parent ? Parent->GetContentCount() : 0; i-- > 0;)
      if (auto* last = kx_cast<TkxSVGText>(Parent->GetContent(i))) {
        TextRun.End = endOf(*last);
        break;
      }
    if (given) TextRun.Start = std::move(lists);
  } else {
    // A span inside the run: its lists start its first displayed piece, which
    // may lie in a span inside it; lists of elements around it that still
    // wait for their first character go there too, where the span gives no
    // value of its own for that attribute.
    outerStart = TextRun.Start;
    if (given && outerStart) {
      const TsvgTextStart& o = *outerStart;
      auto from = [](bool Inner, const std::vector<TF2DPoint>& I, bool Outer, const std::vector<TF2DPoint>& O) {
        return Inner ? &I : Outer ? &O : nullptr;
      };
      TsvgTextStart c;
      c.Positions = pointsOfAxes(from(lists.X, lists.Positions, o.X, o.Positions),
                                 from(lists.Y, lists.Positions, o.Y, o.Positions));
      c.Offsets = pointsOfAxes(from(lists.DX, lists.Offsets, o.DX, o.Offsets),
                               from(lists.DY, lists.Offsets, o.DY, o.Offsets));
      c.X = lists.X || o.X;
      c.Y = lists.Y || o.Y;
      c.DX = lists.DX || o.DX;
      c.DY = lists.DY || o.DY;
      TextRun.Start = std::move(c);
    } else if (given) {
      TextRun.Start = std::move(lists);
    }
  }
  // An element that places its first character absolutely (x or y) starts
  // a chunk of the text; the text element itself starts the first. The
  // chunk is anchored as that element says, whatever its spans say.
  bool startsChunk = false;
  auto startChunk = [&](uint8_t Anchor) {
    if (outerRun || lists.X || lists.Y) {
      TextRun.Chunk = Anchor;
      startsChunk = true;
    }
  };
  struct TRunBack {
    TsvgReader& R;
    std::optional<TsvgTextRun>& Outer;
    std::optional<TsvgTextStart>& OuterStart;
    const std::optional<uint8_t>& OuterChunk;
    const bool& StartsChunk;
    ~TRunBack() {
      if (Outer) {
        R.TextRun = *Outer;
        return;
      }
      if (R.TextRun.Start) {
        // Nothing displayed inside the span: its own lists go with it, those
        // around it wait for the next piece.
        R.TextRun.Start = OuterStart;
      }
      // Likewise the chunk it would have started.
      if (StartsChunk && R.TextRun.Chunk) R.TextRun.Chunk = OuterChunk;
    }
  } runBack{*this, outerRun, outerStart, outerChunk, startsChunk};
  // A piece built: the run goes on after it when it is displayed and stays
  // (a span without content and id is not kept); the lists waiting for the
  // first character are used up.
  auto noteEnd = [&](TkxSVGText* T, bool Kept) {
    if (Kept && T->IsDisplayed()) {
      TextRun.End = endOf(*T);
      TextRun.Start.reset();
      T->ChunkAnchor = TextRun.Chunk ? *TextRun.Chunk : uint8_t(0xFF);
      TextRun.Chunk.reset();
    }
  };
  auto place = [&](TkxSVGText* t, bool continues, const std::optional<TsvgTextEnd>& previous) {
    TF2DPoint pos{0, 0}, off{0, 0};
    if (continues) {
      if (TsvgProperties* p = t->Given(spTextAnchor)) p->TextAnchor = 0;
      if (previous) {
        pos = previous->Pos;
        off = previous->Off;
      }
    }
    t->X = pos.X;
    t->Y = pos.Y;
    t->DX = off.X;
    t->DY = off.Y;
    if (!TextRun.Start) return;
    const TsvgTextStart& s = *TextRun.Start;
    if (s.Positions.size() == 1) {
      if (s.X) t->X = s.Positions[0].X;
      if (s.Y) t->Y = s.Positions[0].Y;
    } else if (s.Positions.size() > 1) {
      t->Positions = s.Positions;
    }
    if (s.Offsets.size() == 1) {
      t->DX += s.Offsets[0].X;
      t->DY += s.Offsets[0].Y;
      t->HasOffset = true;
    } else if (s.Offsets.size() > 1) {
      t->Offsets = s.Offsets;
    }
  };
  if (!hasChildren) {
    svgreader::TBuilding own{*this};
    auto* t = static_cast<TkxSVGText*>(own(new TkxSVGText));
    t->ParentContainer = Parent;
    t->Text = SvgTrim(text);
    applyStyles(t, Node, n->Kind);
    // A text element of one piece anchors itself; a span goes into the
    // chunk anchoring of its text.
    startChunk(t->GetTextAnchor());
    place(t, span, TextRun.End);
    registerId(t);
    C.Loads(t);
    noteEnd(t, !t->Id.empty() || t->GetContentCount() > 0);
    return t;
  }
  // A text or span with child elements: a group of its pieces, so that each
  // span keeps its own style (its visibility, its display).
  svgreader::TBuilding own{*this};
  auto* g = static_cast<TkxSVGGroup*>(own(new TkxSVGGroup));
  g->ParentContainer = Parent;
  applyStyles(g, Node, snG);
  startChunk(g->GetTextAnchor());
  registerId(g);
  TsvgMarkedChildren children(Node);
  size_t i = 0;
  while (i <= text.size()) {
    const size_t mark = text.find('\x01', i);
    const std::string piece = text.substr(i, mark == std::string::npos ? std::string::npos : mark - i);
    if (!piece.empty() && piece[0] == '\x02') {
      if (KxNodeSample* c = children.find(std::string_view(piece).substr(1))) readNode(c, g);
    } else if (!SvgTrim(piece).empty()) {
      // The piece is its own until the group takes it: loading it may
      // fail, and then it goes with the group being built.
      auto t = std::make_unique<TkxSVGText>();
      t->ParentContainer = g;
      t->Text = SvgTrim(piece);
      // Pieces are anchored by the chunk they belong to, below.
      if (TsvgProperties* p = t->Given(spTextAnchor)) p->TextAnchor = 0;
      // The first piece displayed of a text element starts where the
      // element says; every other piece, and each of a span, continues the
      // run.
      place(t.get(), span || TextRun.End.has_value(), TextRun.End);
      C.Loads(t.get());
      if (g->AddEntity(t.get()) >= 0) noteEnd(t.release(), true);
    }
    if (mark == std::string::npos) break;
    i = mark + 1;
  }
  if (!span && outerRun) anchorChunks(g);
  C.Loads(g);
  return g;
}

// The pieces of a text with spans, in document order, form chunks: each
// from a piece that starts one to the next. A chunk anchored in the middle
// or at the end moves left by half or all of the width its pieces cover
// together.
void TsvgReader::anchorChunks(TkxSVGGroup* G) {
  std::vector<TkxSVGText*> pieces;
  std::vector<std::pair<TkxSVGGroup*, int>> stack{{G, 0}};
  while (!stack.empty()) {
    auto& [group, i] = stack.back();
    if (i >= group->GetContentCount()) {
      stack.pop_back();
      continue;
    }
    TkxDXFEntity* e = group->GetContent(i++);
    if (auto* t = kx_cast<TkxSVGText>(e)) {
      if (t->IsDisplayed()) pieces.push_back(t);
    } else if (auto* inner = kx_cast<TkxSVGGroup>(e); inner && stack.size() < 256) {
      stack.push_back({inner, 0});
    }
  }
  std::set<TkxSVGContainer*> moved;
  size_t first = 0;
  while (first < pieces.size()) {
    size_t end = first + 1;
    while (end < pieces.size() && pieces[end]->ChunkAnchor == 0xFF) ++end;
    const uint8_t anchor = pieces[first]->ChunkAnchor == 0xFF ? G->GetTextAnchor() : pieces[first]->ChunkAnchor;
    TFRect box = EmptyFRect;
    for (size_t k = first; k < end; ++k) {
      const TFRect& b = pieces[k]->PieceBox;
      if (b.Right < b.Left) continue;
      box.Left = std::min(box.Left, b.Left);
      box.Right = std::max(box.Right, b.Right);
    }
    if ((anchor == 1 || anchor == 2) && box.Right >= box.Left) {
      const double shift = (box.Right - box.Left) * (anchor == 1 ? 0.5 : 1.0);
      for (size_t k = first; k < end; ++k) {
        TkxSVGText* t = pieces[k];
        t->X -= shift;
        for (TF2DPoint& p : t->Positions) p.X -= shift;
        C.Loads(t);
        for (auto* c = t->ParentContainer; c && c != G; c = c->ParentContainer) moved.insert(c);
      }
    }
    first = end;
  }
  // The spans around moved pieces measure them again, the innermost first.
  std::vector<std::pair<int, TkxSVGContainer*>> around;
  for (TkxSVGContainer* c : moved) {
    int depth = 0;
    for (auto* p = c; p && p != G; p = p->ParentContainer) ++depth;
    around.push_back({-depth, c});
  }
  std::stable_sort(around.begin(), around.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (auto& [depth, c] : around) C.Loads(c);
}

// ---- gradients and patterns ----

void TsvgReader::buildGradient(KxNode* Node) {
  if (Node->GetAttributeCount() == 0 || BuildingStyles.count(Node)) return;
  BuildingStyles.insert(Node);
  struct TDone {
    std::set<KxNode*>& S;
    KxNode* N;
    ~TDone() { S.erase(N); }
  } done{BuildingStyles, Node};
  const bool linear = svgNode(Node)->Kind == snLinearGradient;
  auto g = std::make_unique<TkxCADStyleGradient>();
  g->SetBoundingBoxUnits(true);
  g->SetLinear(linear);
  if (linear) {
    g->SetEndX(100);
  } else {
    g->SetStartX(50);
    g->SetStartY(50);
    g->SetRadius(50);
    g->SetEndX(1.7e308);
    g->SetEndY(1.7e308);
  }
  const std::string units = attr(Node, saGradientUnits);
  if (!units.empty()) g->SetBoundingBoxUnits(SvgLower(SvgTrim(units)) == "objectboundingbox");
  bool coordinates = false;
  std::string id, href;
  // In the box's units per cent of the box (a plain number a fraction of
  // it); in the user space per cent of the nearest viewport.
  auto coord = [&](std::string_view v, int Axis) {
    const bool percent = v.find('%') != std::string_view::npos;
    if (percent && !g->GetBoundingBoxUnits()) return ConvertLength(v, Axis, LengthContext(nullptr));
    double d = SVGNumber(v);
    if (g->GetBoundingBoxUnits() && !percent) d *= 100;
    return d;
  };
  for (int i = 0; i < Node->GetAttributeCount(); ++i) {
    KxNodeSample* a = Node->GetAttribute(i);
    const std::string v = a->GetValue();
    switch (GetSVGAttribCode(a->GetName())) {
      case saX1: case saCX: g->SetStartX(coord(v, 0)); coordinates = true; break;
      case saY1: case saCY: g->SetStartY(coord(v, 1)); coordinates = true; break;
      case saX2: case saFX: g->SetEndX(coord(v, 0)); coordinates = true; break;
      case saY2: case saFY: g->SetEndY(coord(v, 1)); coordinates = true; break;
      case saR: g->SetRadius(coord(v, 2)); coordinates = true; break;
      case saGradientTransform: g->SetMatrix(ParseTransformList(v)); break;
      case saId: id = v; break;
      case saHref: href = dropHash(v); break;
      default: break;
    }
  }
  if (!coordinates) g->SetBoundingBoxUnits(true);
  if (!linear) {
    if (g->GetEndX() == 1.7e308) g->SetEndX(g->GetStartX());
    if (g->GetEndY() == 1.7e308) g->SetEndY(g->GetStartY());
  }
  double offset = 0;
  for (int i = 0; i < Node->GetChildCount(); ++i) {
    KxNode* s = Node->GetChild(i) ? Node->GetChild(i)->AsNode() : nullptr;
    if (!s || SvgLower(StripNamespacePrefix(s->GetName())) != "stop") continue;
    int32_t colour = 0;
    double opacity = 1;
    std::vector<std::pair<int, std::string>> values;
    for (int k = 0; k < s->GetAttributeCount(); ++k) {
      KxNodeSample* a = s->GetAttribute(k);
      const int code = GetSVGAttribCode(a->GetName());
      const std::string v = a->GetValue();
      auto declarations = [&](std::string_view text) {
        std::string t = SvgTrim(text);
        if (t.empty()) return;
        if (t.back() != ';') t += ';';
        size_t st = 0;
        while (st < t.size()) {
          const size_t semi = t.find(';', st);
          const std::string_view piece = std::string_view(t).substr(st, semi - st);
          st = semi + 1;
          const size_t colon = piece.find(':');
          if (colon == std::string_view::npos) continue;
          values.emplace_back(GetSVGAttribCode(SvgLower(SvgTrim(piece.substr(0, colon)))),
                              std::string(piece.substr(colon + 1)));
        }
      };
      if (code == saStyle) {
        declarations(v);
      } else if (code == saClass) {
        for (std::string c : SplitSVGList(v, ',')) {
          c = SvgTrim(c);
          if (c.empty()) continue;
          if (c[0] != '.') c = "." + c;
          if (auto r = Rules.find(c); r != Rules.end()) declarations(r->second);
        }
      } else {
        values.emplace_back(code, v);
      }
    }
    for (const auto& [code, v] : values) {
      if (code == saStopColor) colour = ParseSVGColor(v);
      else if (code == saStopOpacity) opacity = SVGNumber(v);
      else if (code == saOffset) offset = v.find('%') != std::string::npos ? SVGNumber(v) : SVGNumber(v) * 100;
    }
    g->AddStop(uint32_t(SVGFillTransparency(colour & 0xFFFFFF, opacity)), offset);
  }
  g->Prepare();
  if (!href.empty() && href != id) {
    TkxCADStyleFill* parent = FillStyleFor(href);
    if (parent) g->SetReference(parent);
  }
  if (id.empty()) return;
  auto it = C.FillStyles.find(id);
  if (it == C.FillStyles.end())
    C.FillStyles.emplace(id, std::move(g));
  else if (!it->second)
    it->second = std::move(g);
}

void TsvgReader::buildPattern(KxNode* Node) {
  // A pattern element is built once: reached again (inside the content of
  // a pattern it inherits from, or as the content another pattern takes),
  // its style stands already or was refused.
  if (!PatternsRead.insert(Node).second) return;
  // What the pattern takes from the patterns its reference leads to, each
  // attribute from the nearest that gives it, the content from the nearest
  // with elements inside; taken before anything is measured, since the
  // units say how the size reads and the size clips the content. A chain
  // is followed at most as deep as use copies nest, and a ring ends where
  // it meets a pattern again.
  static constexpr int Taken[] = {saPatternUnits, saPatternContentUnits, saX, saY, saWidth, saHeight,
                                  saViewBox, saPreserveAspectRatio, saGradientTransform};
  constexpr size_t Count = std::size(Taken);
  std::optional<std::string> value[Count];
  KxNode* from[Count] = {};
  KxNode* content = nullptr;
  std::string id, href;
  std::set<KxNode*> seen;
  for (KxNode* n = Node; n && int(seen.size()) <= kSvgMaxUseDepth && seen.insert(n).second;) {
    std::string next;
    for (int i = 0; i < n->GetAttributeCount(); ++i) {
      KxNodeSample* a = n->GetAttribute(i);
      const int code = GetSVGAttribCode(a->GetName());
      if (code == saHref) {
        next = dropHash(a->GetValue());
      } else if (code == saId) {
        if (n == Node) id = a->GetValue();
      } else {
        for (size_t k = 0; k < Count; ++k)
          if (Taken[k] == code && (!value[k] || from[k] == n)) {
            value[k] = a->GetValue();
            from[k] = n;
          }
      }
    }
    for (int i = 0; !content && i < n->GetChildCount(); ++i)
      if (svgNode(n->GetChild(i))) content = n;
    if (n == Node) href = next;
    const auto target = next.empty() ? NodesById.end() : NodesById.find(next);
    TsvgNode* t = target == NodesById.end() ? nullptr : svgNode(target->second);
    n = t && t->Kind == snPattern ? t : nullptr;
  }
  // Without an id, or with one another pattern took first, nothing is
  // built.
  if (id.empty()) return;
  if (auto it = C.FillStyles.find(id); it != C.FillStyles.end() && it->second) return;
  const auto taken = [&](int Code) -> const std::optional<std::string>& {
    return value[size_t(std::find(std::begin(Taken), std::end(Taken), Code) - std::begin(Taken))];
  };

  auto pat = std::make_unique<TkxCADStylePattern>();
  pat->SetBoundingBoxUnits(true);
  pat->SetContentUnits(false);
  if (const auto& u = taken(saPatternUnits)) pat->SetBoundingBoxUnits(SvgLower(SvgTrim(*u)) == "objectboundingbox");
  if (const auto& u = taken(saPatternContentUnits)) pat->SetContentUnits(SvgLower(SvgTrim(*u)) == "objectboundingbox");
  bool given = false;
  // As a gradient's: per cent of the box, or of the nearest viewport.
  const auto coord = [&](int Code) {
    const std::optional<std::string>& v = taken(Code);
    if (!v) return 0.0;
    given = true;
    const bool percent = v->find('%') != std::string::npos;
    if (percent && !pat->GetBoundingBoxUnits())
      return ConvertLength(*v, Code == saX || Code == saWidth ? 0 : 1, LengthContext(nullptr));
    double d = SVGNumber(*v);
    if (pat->GetBoundingBoxUnits() && !percent) d *= 100;
    return d;
  };
  const double x = coord(saX), y = coord(saY), w = coord(saWidth), h = coord(saHeight);
  pat->SetStartX(x);
  pat->SetStartY(y);
  pat->SetEndX(w);
  pat->SetEndY(h);
  if (!given) pat->SetBoundingBoxUnits(true);
  std::unique_ptr<TkxSVGGroup> vb = std::make_unique<TkxSVGGroup>();
  // The aspect applies to a view box: the box first.
  for (const int code : {saViewBox, saPreserveAspectRatio})
    if (const auto& v = taken(code)) applyGeometry(vb.get(), Node, snSymbol, code, *v);
  if (const auto& v = taken(saGradientTransform)) pat->SetMatrix(ParseTransformList(*v));

  // The content inherits from nothing around the pattern: it starts from
  // the values where nothing sets them (no outline of the group's colour).
  auto group = std::make_unique<TkxSVGGroup>();
  initialProperties(group->Props.Own());
  if (content) {
    // The elements of a pattern's content stay in the document, as another
    // pattern may take them; each element read for another pattern counts
    // in the load's total, so that many patterns taking a large content
    // stop at the total.
    ++PatternContentReads;
    const bool inherited = content != Node;
    if (inherited) ++InheritedContentReads;
    struct TReadEnd {
      TsvgReader& R;
      bool Inherited;
      ~TReadEnd() {
        --R.PatternContentReads;
        if (Inherited) --R.InheritedContentReads;
      }
    } readEnd{*this, inherited};
    readChildren(content, group.get());
  }
  // The content stays in its group, whatever its units: its shapes take
  // their values from the group. The tile clips it where the tile is known
  // in the content's coordinates: the view box; without one the tile in
  // the user space, or in content units the tile's share of the box.
  double cl = 0, ct = 0, cw = 0, ch = 0;
  if (const TFlaggedQuad* q = vb->GetViewBox()) {
    cl = q->A;
    ct = q->B;
    cw = q->C;
    ch = q->D;
  } else if (pat->GetContentUnits() == pat->GetBoundingBoxUnits()) {
    const double k = pat->GetContentUnits() ? 0.01 : 1;
    cw = w * k;
    ch = h * k;
  }
  if (cw > 0 && ch > 0) {
    auto outline = std::make_shared<std::vector<std::vector<TFPoint>>>();
    outline->push_back({{cl, ct, 0}, {cl + cw, ct, 0}, {cl + cw, ct + ch, 0}, {cl, ct + ch, 0}});
    group->ClipOutlines = outline;
  }
  C.Loads(group.get());
  pat->AddItem(group.release());
  pat->LoadItems(&C);
  if (const TFlaggedQuad* q = vb->GetViewBox()) pat->SetViewBox(*q);
  if (!href.empty() && href != id) {
    auto it = C.FillStyles.find(href);
    if (it != C.FillStyles.end() && it->second) pat->SetReference(it->second.get());
  }
  const TFRect box = pat->GetBox();
  auto it = C.FillStyles.find(id);
  if (id.empty() || !(box.Right >= box.Left) || (it != C.FillStyles.end() && it->second)) {
    // The pattern goes, and with it the ids of its content.
    for (int32_t i = 0; i < pat->GetCount(); ++i) forgetTree(kx_cast<TkxSVGContainer>(pat->GetItem(i)));
    return;
  }
  if (it == C.FillStyles.end())
    C.FillStyles.emplace(id, std::move(pat));
  else
    it->second = std::move(pat);
}

// ---- clip paths ----

void TsvgReader::buildClipPath(KxNode* Node, TkxSVGContainer* Parent) {
  auto temp = std::make_unique<TkxSVGGroup>();
  temp->ParentContainer = Parent;
  applyStyles(temp.get(), Node, snClipPath);
  if (TsvgProperties* p = temp->Given(spFill)) p->Fill = TsvgFill{0, svgColorNone, nullptr};
  if (TsvgProperties* p = temp->Given(spStrokeColor)) p->StrokeColor = 0;
  forgetTree(temp.get());
  if (temp->Id.empty()) return;
  const std::string id = temp->Id;
  temp->Id.clear();
  readChildren(Node, temp.get());
  auto outlines = std::make_shared<std::vector<std::vector<TFPoint>>>();
  size_t points = 0;
  TkxDXFBlock* b = temp->GetOwnBlock();
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
    auto* child = kx_cast<TkxSVGContainer>(b->GetEntity(i));
    if (!child) continue;
    const uint8_t k = child->GetSVGKind();
    if (k != skCircle && k != skEllipse && k != skPolyline && k != skRect && k != skPath) continue;
    for (int32_t j = 0; j < child->GetContentCount(); ++j) {
      auto* p = kx_cast<TkxCADBasePolyline>(child->GetContent(j));
      if (!p) continue;
      std::vector<TFPoint> pts;
      for (int32_t q = 0; q < p->GetPointCount(); ++q) pts.push_back(p->GetPoints().GetPoint(q));
      points += pts.size();
      outlines->push_back(std::move(pts));
    }
  }
  forgetTree(temp.get());
  if (points > 0) C.ClipPaths.emplace(id, outlines);
}

// ---- pictures ----

std::shared_ptr<const TkxRasterGraphic> TsvgReader::readGraphic(std::string_view Href) {
  const std::string href = SvgTrim(Href);
  TkxPicture picture;
  const size_t data = href.find("data:image");
  if (data != std::string::npos) {
    const size_t comma = href.find(',', data);
    if (comma == std::string::npos) return nullptr;
    const std::string media = href.substr(data, comma - data);
    std::string subtype;
    const size_t slash = media.find('/');
    const size_t semi = slash == std::string::npos ? std::string::npos : media.find(';', slash);
    if (slash != std::string::npos && semi != std::string::npos) subtype = SvgTrim(media.substr(slash + 1, semi - slash - 1));
    std::string bytes;
    DecodeBase64(std::string_view(href).substr(comma + 1), nullptr, &bytes);
    if (bytes.empty()) return nullptr;
    subtype = UpperCase(subtype);
    if (!subtype.empty() && subtype[0] == '.') subtype.erase(0, 1);
    platform::Bildart art = platform::Bildart::unbekannt;
    if (subtype == "BMP") art = platform::Bildart::BMP;
    else if (subtype == "JPG" || subtype == "JPEG") art = platform::Bildart::JPEG;
    else if (subtype == "PNG") art = platform::Bildart::PNG;
    else if (subtype == "GIF") art = platform::Bildart::GIF;
    else if (subtype == "TIFF" || subtype == "TIF") art = platform::Bildart::TIFF;
    if (!picture.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), uint8_t(art)))
      return nullptr;
  } else {
    const std::string low = SvgLower(href);
    if (low.rfind("http://", 0) == 0 || low.rfind("https://", 0) == 0 || low.rfind("www.", 0) == 0) return nullptr;
    if (BaseFolder.empty()) return nullptr;
    namespace fs = std::filesystem;
    std::string name = href;
    if (low.rfind("file://", 0) == 0) name.erase(0, 7);
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::path(BaseFolder), ec);
    // Only pictures inside the document's folder are read.
    auto inside = [&](const fs::path& p) {
      const fs::path c = fs::weakly_canonical(p, ec);
      if (ec) return fs::path();
      auto b = base.begin();
      auto q = c.begin();
      for (; b != base.end(); ++b, ++q)
        if (q == c.end() || *q != *b) return fs::path();
      return c;
    };
    fs::path p = fs::path(name);
    fs::path found = inside(p.is_absolute() ? p : base / p);
    if (found.empty() || !fs::is_regular_file(found, ec)) found = inside(base / p.filename());
    if (found.empty() || !fs::is_regular_file(found, ec)) return nullptr;
    if (!picture.LoadFromFile(found.string())) return nullptr;
  }
  if (!picture.HasGraphic()) return nullptr;
  return std::shared_ptr<const TkxRasterGraphic>(picture.GetGraphic()->Clone());
}

// ---- pictures of large documents ----

namespace svgreader {

// The picture becomes a plain bitmap, given to every image entity already
// built from it; a picture that cannot be converted is dropped.
void toBitmap(TkxSVGImageEnt* E) {
  if (!E->Graphic) return;
  std::shared_ptr<const TkxRasterGraphic> bitmap;
  if (E->Graphic->IsBitmap()) {
    bitmap = E->Graphic;
  } else if (std::unique_ptr<TkxBitmap> b = RasterGraphicToBitmap(*E->Graphic)) {
    bitmap = BitmapToRasterGraphic(*b);
  }
  E->Graphic = bitmap;
  if (!bitmap || bitmap->Empty()) return;
  for (int32_t i = 0; i < E->GetContentCount(); ++i)
    if (auto* im = kx_cast<TkxDXFImageEnt>(E->GetContent(i))) im->SetGraphic(*bitmap);
}

}  // namespace svgreader

void TsvgReader::batchImage(TkxSVGImageEnt* E) {
  if (ImageBatchDone) {
    svgreader::toBitmap(E);
    return;
  }
  ImageBatch.push_back(E);
  if (ImageBatch.size() < 1024) return;
  for (TkxSVGImageEnt* e : ImageBatch) svgreader::toBitmap(e);
  ImageBatch.clear();
  ImageBatchDone = true;
}

// ---- links found after building ----

namespace svgreader {

bool resolveIn(TsvgReader& R, TkxDXFBlock* B, std::vector<TkxSVGContainer*>& Resolved, int Depth) {
  bool any = false;
  if (!B || Depth > 300) return false;
  for (int32_t i = 0; i < B->GetEntityCount(); ++i) {
    auto* c = kx_cast<TkxSVGContainer>(B->GetEntity(i));
    if (!c) continue;
    if (auto* l = kx_cast<TkxSVGLink>(c)) {
      if (!l->Target && !l->TargetId.empty()) {
        TkxSVGContainer* t = R.FindById(l->ParentContainer, l->TargetId);
        if (t && t->GetClass().InheritsFrom(l->TargetClass())) {
          l->Target = t;
          Resolved.push_back(l);
          any = true;
        }
      }
    } else if (kx_cast<TkxSVGGroup>(c)) {
      any |= resolveIn(R, c->GetOwnBlock(), Resolved, Depth + 1);
    }
  }
  return any;
}

}  // namespace svgreader

void TsvgReader::resolveLinks() {
  std::vector<TkxSVGContainer*> resolved;
  resolveIn(*this, Defs->GetOwnBlock(), resolved, 0);
  TkxDXFLayout* model = C.GetModelLayout();
  if (model) resolveIn(*this, C.GetLayoutBlock(model), resolved, 0);
  // Each resolved link builds its content; its groups take the new box.
  std::set<TkxSVGContainer*> reloaded;
  for (TkxSVGContainer* l : resolved) {
    C.Loads(l);
    for (TkxSVGContainer* p = l->ParentContainer; p; p = p->ParentContainer) C.Loads(p);
  }
  if (model && !resolved.empty()) C.LoadEntities();
}

void TsvgReaderZip::Read() {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(Source.data()), Source.size());
  if (!IsGZipStream(bytes)) {
    TsvgReader::Read();
    return;
  }
  std::vector<uint8_t> plain;
  std::string name, error;
  if (!GZipDecompressStream(bytes, plain, name, kKxUnpackLimit, &error))
    throw EsvgParsedError("Die SVGZ-Datei kann nicht entpackt werden" + (error.empty() ? std::string(".") : ": " + error));
  // The packed text is read no more; the unpacked one goes once parsed.
  if (OnSourceParsed) std::exchange(OnSourceParsed, nullptr)();
  Source = std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size());
  OnSourceParsed = [&plain] { std::vector<uint8_t>().swap(plain); };
  struct TForget {
    std::function<void()>& F;
    ~TForget() { F = nullptr; }
  } forget{OnSourceParsed};
  TsvgReader::Read();
}

void LoadSVGFromText(TkxSVGConverter& Converter, std::string_view Text, const std::string& BaseFolder,
                     std::function<void(int Stage, int64_t Done, int64_t Total)> Progress,
                     std::function<void()> SourceParsed) {
  Converter.SetLoading(true);
  struct TOff {
    TkxSVGConverter& C;
    ~TOff() { C.SetLoading(false); }
  } off{Converter};
  if (Text.empty()) return;
  TsvgReaderZip r(Converter, Text);
  r.BaseFolder = BaseFolder;
  r.OnProgress = std::move(Progress);
  r.OnSourceParsed = std::move(SourceParsed);
  r.Read();
}

}  // namespace kv::cad
