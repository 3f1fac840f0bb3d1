#pragma once
// The SVG reader: parses an SVG document (or a gzip-compressed SVGZ one)
// with the XML reader of the CAD library into a node tree, maps every
// recognised element to its node kind and builds the SVG entities of
// svgentities.h into a drawing database, with style sheets, gradients,
// patterns, clip paths and embedded pictures.
//
// Hostile documents are bounded: the XML reader limits nesting, nodes and
// entity expansion; use elements copy their targets at most 24 deep and at
// most 2^18 times per load; a linked picture must lie in the document's
// folder.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/readers/svg/svgentities.h"

namespace kv::cad {

class TkxCADStyleFill;
class KxNode;
class KxNodeSample;
class KxParser;

// The document could not be parsed (damaged beyond the XML reader's
// tolerance, or past one of its bounds).
class EsvgParsedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Building the entities failed.
class EsvgLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The drawing would make more than the load's total of points.
class EsvgTooLargeError : public EsvgLoadError {
 public:
  using EsvgLoadError::EsvgLoadError;
};

// The drawing database of SVG drawings: the fill styles and clip paths by id.
class TkxSVGConverter : public TkxDXFConverter {
  KX_CLASS_DECL(TkxSVGConverter)
  TkxSVGConverter();
  ~TkxSVGConverter() override;
  void FreeCustomData() override;
  void StopLoading() override;

  // Id to style; an id of another element is entered without a style.
  std::map<std::string, std::unique_ptr<TkxCADStyleFill>> FillStyles;
  // Id to outlines (several entries of one id are kept).
  std::multimap<std::string, std::shared_ptr<const std::vector<std::vector<TFPoint>>>> ClipPaths;
  bool StopFlag = false;
  // The block "*BLOCK_DEF" with the definitions group "*DEFS": what defs
  // elements hold, referred to by use elements as long as the drawing lives.
  TkxDXFBlock* DefsBlock = nullptr;
  TkxSVGGroup* Definitions = nullptr;
  // The text height of each text style at font size 1, as its font's
  // metrics give it (measured once a style).
  std::map<const TkxDXFStyle*, double> TextHeights;
};

// Element kinds.
enum : int {
  snA = 2, snSvg, snStyle, snDefs, snG, snSymbol, snCircle, snEllipse, snLine, snRect, snPolyline, snPath,
  snPolygon, snText, snTSpan, snTRef, snTextPath, snUse, snLinearGradient, snRadialGradient, snPattern, snImage,
  snSwitch, snClipPath,
};

class TsvgReader {
 public:
  TsvgReader(TkxSVGConverter& Converter, std::string_view Source);
  virtual ~TsvgReader();
  TsvgReader(const TsvgReader&) = delete;
  TsvgReader& operator=(const TsvgReader&) = delete;

  // Parses and builds. Raises EsvgParsedError or EsvgLoadError; the
  // database keeps what was built before.
  virtual void Read();

  // Stage 0 start, 1 running, 2 end.
  std::function<void(int Stage, int64_t Done, int64_t Total)> OnProgress;
  // The folder of the document: linked pictures are taken from it only.
  std::string BaseFolder;
  // Called once the document is parsed: its text is not read again, and
  // the caller may free it before the drawing is built.
  std::function<void()> OnSourceParsed;

  // ---- used while building ----
  TkxSVGGroup* DefinitionsGroup() const { return Defs; }
  TkxSVGContainer* FindById(TkxSVGContainer* Parent, std::string_view Id);
  // Per cent against the nearest viewport of the element being read, em
  // against C's font size.
  TsvgLengthContext LengthContext(const TkxSVGContainer* C) const;
  TkxCADStyleFill* FillStyleFor(const std::string& Id);
  // Forgets the ids and pictures of a tree that goes.
  void ForgetTree(TkxSVGContainer* E) { forgetTree(E); }

 protected:
  TkxSVGConverter& C;
  std::string_view Source;

 private:
  friend struct TsvgBuilder;
  void build(KxParser& Parser);
  void readNode(KxNodeSample* Node, TkxSVGContainer* Parent);
  TkxSVGContainer* buildEntity(KxNode* Node, TkxSVGContainer* Parent);
  void readChildren(KxNode* Node, TkxSVGContainer* Into);
  void applyStyles(TkxSVGContainer* E, KxNode* Node, int Kind);
  bool applyPresentation(TkxSVGContainer* E, int Code, std::string_view Value);
  void applyDeclarations(TkxSVGContainer* E, std::string_view Text);
  void applyClassList(TkxSVGContainer* E, std::string_view Text);
  void applyRule(TkxSVGContainer* E, const std::string& Selector);
  void applyGeometry(TkxSVGContainer* E, KxNode* Node, int Kind, int Code, std::string_view Value);
  void readStyleRules(KxNode* Node);
  void collectStyles(KxNodeSample* Node);
  void indexIds(KxNodeSample* Node, int Depth);
  void registerId(TkxSVGContainer* E);
  void forgetTree(TkxSVGContainer* E);
  void buildGradient(KxNode* Node);
  void buildPattern(KxNode* Node);
  void buildClipPath(KxNode* Node, TkxSVGContainer* Parent);
  TkxSVGContainer* buildText(KxNode* Node, TkxSVGContainer* Parent);
  std::string nodeText(KxNode* Node, int Depth);
  std::shared_ptr<const TkxRasterGraphic> readGraphic(std::string_view Href);
  void resolveLinks();
  void batchImage(TkxSVGImageEnt* E);
  void progressStep();
  void loadGroup(TkxSVGContainer* E);

  // The run of the text element being read: where its next piece goes.
  struct TsvgTextEnd {
    TF2DPoint Pos{0, 0}, Off{0, 0};
  };
  // The x/y and dx/dy lists of elements whose first character is still to
  // come: the next displayed piece starts by them. Which attributes gave
  // them, so that an element inside takes over only those it gives itself.
  struct TsvgTextStart {
    std::vector<TF2DPoint> Positions, Offsets;
    bool X = false, Y = false, DX = false, DY = false;
  };
  struct TsvgTextRun {
    bool Open = false;
    std::optional<TsvgTextEnd> End;
    std::optional<TsvgTextStart> Start;
    // The next displayed piece starts a chunk (the text element's first, or
    // the first after an absolute x or y): the anchor of the element that
    // started it.
    std::optional<uint8_t> Chunk;
  };
  void anchorChunks(TkxSVGGroup* G);
  TsvgTextRun TextRun;

  TkxSVGGroup* Defs = nullptr;
  // Selector to declarations; of several rules of one selector the one
  // whose line sorts first.
  std::map<std::string, std::string> Rules;
  std::map<std::string, KxNode*> NodesById;
  std::multimap<std::string, TkxSVGContainer*> EntitiesById;
  std::set<KxNode*> BuildingStyles;
  // The pattern elements built (or refused) so far.
  std::set<KxNode*> PatternsRead;
  // Pattern contents being read (elements in them stay in the document),
  // and those of them a pattern takes from another.
  int PatternContentReads = 0, InheritedContentReads = 0;
  // The property records of the elements read, shared among equal values.
  TsvgPropertiesPool PropertyRecords;
  // The viewports per-cent lengths are measured against, the nearest last:
  // for each svg element being read its view box, else its width and
  // height; for each symbol with a view box that box. Empty outside every
  // svg element (the length context's default then).
  struct TsvgViewport {
    double Width = 0, Height = 0;
  };
  std::vector<TsvgViewport> Viewports;
  bool Unresolved = false;
  // Image entities not yet converted to bitmaps: up to the 1024th image of
  // a document they wait; then they and every later one are converted.
  std::vector<TkxSVGImageEnt*> ImageBatch;
  bool ImageBatchDone = false;
  int64_t Counted = 0, Processed = 0, LastReported = 0, ReportStep = 1;
  int64_t FreedElements = 0;
};

// Gunzips first when the data begins with the gzip signature.
class TsvgReaderZip : public TsvgReader {
 public:
  using TsvgReader::TsvgReader;
  void Read() override;
};

// Reads the text (SVG, or SVGZ by its signature) into the database,
// reporting progress (stage 0 start, 1 running, 2 end) when asked.
// SourceParsed, when given, is called once the text has been parsed and is
// not read any more (the caller may free it then).
void LoadSVGFromText(TkxSVGConverter& Converter, std::string_view Text, const std::string& BaseFolder = {},
                     std::function<void(int Stage, int64_t Done, int64_t Total)> Progress = {},
                     std::function<void()> SourceParsed = {});

// The note on the copied elements left out for lying too deep.
std::string SvgDeepCopiesNote(int64_t Left);

}  // namespace kv::cad
