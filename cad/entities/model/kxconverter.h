#pragma once
// The drawing database: one object holds everything a loaded CAD drawing
// contains: the sections (under one root "SECTIONS"), the symbol tables, the
// blocks, the layouts (model space first), the header values, the handle
// counter and the source text a reader parses. A format reader fills it in
// the order: SetLoading(true), create and add entities, finish each through
// Loads, SetLoading(false) (fix-up, queued handles numbered), then the
// linking steps.
//
// Services the database leaves to the image and reader side are hooks:
// the shape-font list, inserts resolved by block name, the block-record link
// and the draw-order tables.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/base/kxlists.h"
#include "cad/entities/base/reflist.h"
#include "cad/entities/model/kxtables.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

class TkxSHXFontList;

struct TkxConverterParams {
  bool UseHandles = false;
  std::string Name;
};

// The drawing's header values (the first five are the readers' defaults of
// new entities).
struct TkxHeadVarStruct {
  TkxColorCAD EntityColor = DefaultColorCAD();
  std::string LayerName = "0";
  std::string LineTypeName = "BYLAYER";
  double LineTypeScale = 1.0;
  double LineWeight = lwByLayer;
  int32_t CodePage = 0;
  std::string DimStyleName = "STANDARD";
  std::string DimTextStyleName = "STANDARD";
  TFPoint ExtMin{0, 0, 0};
  TFPoint ExtMax{0, 0, 0};
  std::string TextStyleName = "STANDARD";
  double FilletRadius = 0.5;
  int32_t InsUnits = 4;
  double LTScale = 1.0;
  bool Measurement = false;
  int32_t PointDisplayMode = 0;
  double PointSize = 0.0;
  double TextSize = 0.18;
  int32_t TileMode = 1;
  TFPoint UCSOrigin{0, 0, 0};
  TFPoint UCSXDir{1, 0, 0};
  TFPoint UCSYDir{0, 1, 0};
  uint8_t Version = 0;
  TFPoint InsBase{0, 0, 0};
  uint8_t AttMode = 1;
  // The drawing's default dimension variables.
  TkxDimStyle DimStyle;
};
// The built-in header values.
inline const TkxHeadVarStruct DefaultHeadVarStruct{};

// What a reader met in the file besides the drawing: damage it recovered
// from (the drawing then holds what could be read), what it read, and the
// blocks that insert themselves. Emptied with the drawing (ClearDrawing).
struct TkxLoadReport {
  // Lines where a group code should have stood (text files); the reader
  // passed over them and read on at the next line that is one.
  int32_t BadGroupCodeLines = 0;
  // Numbers that were no numbers, read as 0. Some programs write such
  // values ("nan"); they do not count as damage of the file.
  int32_t BadNumbers = 0;
  // The file ends inside an object: the objects open there were ended and
  // kept with what they had (a file cut off, or binary values cut short).
  bool CutOff = false;
  // Objects nested deeper than any file nests them: their children were
  // read as their siblings.
  int32_t TooDeep = 0;
  // End marks (ENDSEC, ENDTAB, ENDBLK, SEQEND) outside every section,
  // passed over; some programs write them, so they are no damage.
  int32_t StrayEndMarks = 0;
  // Where the first damage lies: the line (text files; 0 in binary files)
  // and the byte offset in the data; -1 when there is none.
  int32_t FirstDamageLine = 0;
  int64_t FirstDamageOffset = -1;
  // Graphical entities read into the entity section and into blocks, by
  // object name (upper case, "LINE", "TEXT", ...), in the order first met.
  std::vector<std::pair<std::string, int32_t>> EntitiesRead;
  // Entities of model and paper space the reader passed over because the
  // entity model has no kind for them ("RAY", "XLINE", "PDFUNDERLAY"), by
  // object name (upper case), in the order first met, with their counts.
  std::vector<std::pair<std::string, int32_t>> EntitiesPassedOver;
  // Objects read inside another object that does not take them (a text
  // inside an insert or a polyline): left out, by object name, in the
  // order first met.
  std::vector<std::pair<std::string, int32_t>> EntitiesLeftOut;
  // Records of a kind the drawing takes whose fields could not be read
  // (damaged, or in a form the reader does not know: DWG files up to R12),
  // by object name, in the order of their type codes, with their counts.
  std::vector<std::pair<std::string, int32_t>> RecordsUnread;
  // The blocks that insert themselves, directly or through other blocks, by
  // name: the walk does not enter them a second time, so those inserts
  // draw nothing.
  std::vector<std::string> SelfInsertingBlocks;
  // Solids whose ACIS data was damaged or partly skipped: a German message
  // each.
  std::vector<std::string> SolidMessages;
  // Pictures of images that could not be loaded (a file missing or not
  // readable): a German message each; such an image draws its frame.
  std::vector<std::string> PictureMessages;
  // What the reader left out of a drawing it read (content past its bounds
  // of copies or nesting): a German message each.
  std::vector<std::string> LeftOutMessages;

  // The file was damaged and the drawing holds only what could be read.
  bool Damaged() const { return BadGroupCodeLines > 0 || CutOff || TooDeep > 0; }
  // All graphical entities read.
  int64_t EntitiesReadCount() const {
    int64_t n = 0;
    for (const auto& e : EntitiesRead) n += e.second;
    return n;
  }
  // Notes a damage at that place (the first one is kept).
  void NoteDamage(int32_t Line, int64_t Offset) {
    if (FirstDamageOffset >= 0) return;
    FirstDamageLine = Line;
    FirstDamageOffset = Offset;
  }
};

// Kind codes of the sections and tables.
enum : int32_t {
  skTables = 0, skBlocks = 1, skEntities = 2, skLType = 3, skLayer = 4, skStyle = 5, skDimStyle = 6,
  skBlockRecord = 7, skVPort = 8, skMLineStyles = 9, skImageDefs = 10, skLayouts = 11, skTableStyle = 12,
};

// Converter states.
enum : uint8_t { csReady = 0, csLoading = 1, csClearing = 3, csDestroying = 4 };

// The text option every new converter copies.
inline bool GlobalTextOption = true;

// The class of the entries of a symbol table or section kind; null where it
// has none or its classes are not part of the model.
const TkxClass* TableEntryClass(int32_t Kind);

class TkxDXFConverter : public TkxListObject {
  KX_CLASS_DECL(TkxDXFConverter)
  TkxDXFConverter() : TkxDXFConverter(TkxConverterParams{}) {}
  explicit TkxDXFConverter(const TkxConverterParams& Params);
  static TkxDXFConverter* CreateNamed(std::string_view Name);
  ~TkxDXFConverter() override;

  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;
  uint8_t GetChildKind() const override { return 1; }

  virtual void BeforeDestroy() {}
  virtual void FreeCustomData() {}
  virtual int32_t CheckVersion(std::string_view S, uint8_t& Version) { return GetACADVersion(S, Version); }
  virtual void InitializeSections();
  virtual void StopLoading();

  // ---- life ----
  void AddRef() { ++RefCount; }
  // The last release destroys the converter (it must have been made with
  // new), except during a load, which is stopped instead.
  void Release();
  int32_t GetRefCount() const { return RefCount; }
  void ClearDrawing();
  // What the last load met (see TkxLoadReport); filled by the readers.
  TkxLoadReport LoadReport;
  // Empties the drawing for a new read but keeps the layouts' blocks (emptied).
  void ClearBlocksKeepLayouts();
  uint8_t GetState() const { return State; }

  // ---- sections and tables ----
  TkxDXFEntity* GetSection(int32_t Kind);
  // The table of that kind, made (empty) when the drawing has none yet.
  TkxDXFEntity* EnsureSection(int32_t Kind) {
    TkxDXFEntity* t = GetSection(Kind);
    return t ? t : (Kind >= skLType && Kind <= skVPort ? createTable(Kind) : nullptr);
  }
  // Throws std::bad_cast for an object of the wrong class.
  void SetSection(int32_t Kind, TkxDXFEntity* Table);
  int32_t GetCount(int32_t Kind);
  TkxDXFLayer* GetLayer(int32_t Index) const;
  TkxDXFLineType* GetLineType(int32_t Index) const;
  TkxDXFStyle* GetStyle(int32_t Index) const;
  TkxDXFBlock* GetBlock(int32_t Index) const;
  TkxDXFEntity* GetEntity(int32_t Index);
  TkxDXFLayer* LayerByName(std::string_view Name);
  TkxDXFDimensionStyle* DimStyleByName(std::string_view Name);
  // An empty name means "STANDARD".
  TkxDXFStyle* StyleByName(std::string_view Name);
  TkxDXFBlockRecord* BlockRecordByName(std::string_view Name);
  TkxDXFLineType* LineTypeByName(std::string_view Name) const;
  TkxDXFBlock* BlockByName(std::string_view Name) const;
  TkxDXFEntity* FindOrCreateTableEntry(std::string_view Name, int32_t Kind);
  TkxDXFEntity* CreateEntry(TkxDXFEntity* Owner, const TkxClass& EntryClass, std::string_view Name);
  void CreateTables();
  void LinkSections();
  TkxDXFSection* GetObjectsSection();
  bool DeleteBlock(TkxDXFBlock* Block, bool Free);
  void DoCreateEntity(TkxDXFEntity* Entity) {
    if (OnCreateEntity) OnCreateEntity(Entity);
  }

  // ---- layouts ----
  TkxDXFLayout* GetLayout(int32_t Index) const;
  int32_t GetLayoutsCount() const { return Layouts ? Layouts->GetEntityCount() : 0; }
  TkxDXFLayout* GetModelLayout() const { return GetLayout(0); }
  TkxDXFLayout* LayoutByName(std::string_view Name) const;
  int32_t AddLayout(TkxDXFLayout* Layout);
  // The block of the layout, made on first request ("*MODEL_SPACE" for the
  // model layout, "*PAPER_SPACE" for the first paper layout).
  TkxDXFBlock* GetLayoutBlock(TkxDXFLayout* Layout);
  TkxDXFBlock* GetCurrentLayoutBlock();
  // Places a layout a reader loaded: "*MODEL_SPACE" replaces the model
  // layout, "*PAPER_SPACE" the first paper layout, any other block the paper
  // layout of the same name from index 2 on, or it is appended. A replaced
  // layout hands its block over to the new one and is freed. A block is
  // drawn by one layout only: one that claims the block of another gets a
  // block of its own.
  void PlaceLayout(TkxDXFLayout* Layout);
  uint8_t CurrentLayout = 0;

  // ---- active view ----
  // The VPORT entry "*ACTIVE", found or made, and kept.
  TkxDXFVport* GetActiveVPort();
  // The view matrix from the entry's direction and twist (identity for
  // none), mirrored in Y while NoMirror is false.
  void SetActiveVPort(TkxDXFVport* VPort);
  TFPoint GetActiveViewDirection();
  float GetActiveTwistAngle();
  // Not a plan view: the view direction has a non-zero X or Y.
  bool IsActiveView3D();
  // True (and the active entry dropped) when the entry's view height is 0 or
  // Size is vanishingly small against it; false without an active entry.
  bool CheckActiveViewHeight(double Size);

  // ---- header values ----
  TkxHeadVarStruct& GetHeadVarStruct() { return HeadVars; }
  int32_t GetCodePage() const { return HeadVars.CodePage; }
  void SetCodePage(int32_t V) { HeadVars.CodePage = V; }
  double GetLineTypeScale() const { return HeadVars.LTScale; }
  void SetLineTypeScale(double V) { HeadVars.LTScale = V; }
  int32_t GetPointDisplayMode() const { return HeadVars.PointDisplayMode; }
  void SetPointDisplayMode(int32_t V) { HeadVars.PointDisplayMode = V; }
  // How image frames are shown: the value of the RASTERVARIABLES object in
  // the OBJECTS section (0 hidden, 1 shown, 2 shown but not plotted); 1
  // without one.
  int32_t GetImageFrame() const;
  bool IsPaperSpaceActive();
  const TFMatrix& GetMatrix() const { return Matrix; }
  void SetMatrix(const TFMatrix& M) { Matrix = M; }
  const TFMatrix& GetViewMatrix() const { return ViewMatrix; }
  void AccumulateOwnerMatrices(TFMatrix& M) const;
  // Counts of segments per circle and spline span; values of 1 or less mean
  // the global default.
  void SetNumberOfPartsInCircle(int32_t Count);
  void SetNumberOfPartsInSpline(int32_t Count);
  int32_t NumberOfPartsInCircle = 0;
  int32_t NumberOfPartsInSpline = 0;
  // Curve entities finished again after a change of the counts; set by the
  // entity classes.
  std::function<void(TkxDXFConverter&, bool ForCircles)> ReloadCurves;
  void AttachXrefConverter(TkxDXFConverter* XrefConverter, TkxDXFEntity* Xref);

  // ---- loading ----
  // The rest of the stream copied into memory, followed by CR LF and two zero
  // bytes; false when the stream cannot be read.
  bool LoadSourceFromStream(std::istream& Stream);
  void SetOwnsSource(bool Flag);
  const char* GetSourceStart() const { return Source.empty() ? nullptr : Source.data(); }
  const char* SourceEnd = nullptr;
  const char* SourcePos = nullptr;
  std::size_t GetSourcePosition() const;
  // A reader that reads its file block by block instead of from the copy:
  // positions then count in the data (Size bytes, 0 when not known), and a
  // stop request still makes the position 0. False ends it.
  void SetStreamedSource(bool Flag, std::size_t Size = 0);
  // Position: offset of the reader in the source, or -1 for none.
  void SetLoading(bool Flag, std::ptrdiff_t Position = -1);
  void Loads(TkxDXFEntity* Entity);
  void LoadChildren(TkxDXFEntity* Entity);
  void LoadEntities();
  int64_t GetProgressTotal() const;
  int32_t GetLoadedCount() const { return LoadedCount; }
  // Gives inserts without a block the block of their name; set by the insert
  // classes. True when any call succeeded.
  std::function<bool(TkxDXFConverter&, TkxDXFEntity*)> ResolveInsertBlock;
  bool ResolveInsertBlocks(const std::vector<TkxDXFEntity*>* List);
  // Draw order after loading: with SortEntsTable set and tables read, the
  // tables reorder their blocks (that hook, per table, with the block); with
  // none, the current layout's entities are put in order of the middle Z of
  // their boxes when some differ by more than 1e-6.
  void ApplySortEntsTables();
  // Binds every block to this drawing and its record to its name; drops
  // records of the two layout names that no block carries.
  void LinkBlockRecords();
  // The drawing's draw-order objects (owned), each with the handle of the
  // block record whose entities it orders; filled by the DWG reader. They
  // come before the hooks below.
  struct TkxSortEntsEntry {
    TkxDXFEntity* Table;
    uint64_t BlockRecordHandle;
  };
  std::vector<TkxSortEntsEntry> SortEntsTables;
  void AddSortEntsTable(TkxDXFEntity* Table, uint64_t BlockRecordHandle);
  void FreeSortEntsTables();
  int32_t SortEntsTableCount = 0;
  std::function<void(TkxDXFConverter&, int32_t Table, uint64_t& BlockRecordHandle)> SortEntsTableOwner;
  std::function<void(TkxDXFConverter&, int32_t Table, TkxDXFGroup& Block)> SortEntsTable;

  // ---- handles ----
  void RegisterHandle(TkxDXFEntity* Entity);
  void RegisterChildHandles(TkxDXFEntity* Entity);
  bool AssignNextHandle(uint64_t& Handle);
  void SetHandSeed(uint64_t Value) { HandleCounter = Value; }
  uint64_t GetHandSeed() const { return HandleCounter; }
  void AssignPendingHandles();
  bool HasPendingHandles() const { return PendingHandles != nullptr; }
  int32_t GetPendingCount() const { return PendingHandles ? int32_t(PendingHandles->size()) : 0; }
  void AddPending(TkxDXFEntity* Entity);
  void ForgetPending(TkxDXFEntity* Entity);
  std::string BlockRecordNameByHandle(uint64_t Handle) const;
  // The entity of the drawing that carries that handle; null when none.
  TkxDXFEntity* EntityByHandle(uint64_t Handle) const;
  // The handle index: entities with a handle given out or registered here.
  void IndexHandle(TkxDXFObjectEntity* Entity);
  // Takes memory ahead for about Count more entities of List (null: none)
  // and of the handle index, before the entities of a large file are read:
  // the lists then grow without moving their contents (and without holding
  // the old and the new list at once). Memory not used is address space
  // only; what the system refuses is left to the ordinary growth.
  void ReserveEntities(TkxDXFGroup* List, std::size_t Count);
  void UnindexHandle(TkxDXFObjectEntity* Entity);
  // The entity leaves the queue and the index (it goes or changes drawing).
  void ForgetEntity(TkxDXFObjectEntity* Entity);

  // ---- text fonts ----
  // "Arial Unicode MS" for Unicode text, else "Arial"; then the
  // font-substitution hook, when set, may change it.
  std::string SubstituteFont(TkxDXFEntity* Text, bool Unicode, void* Data);
  std::function<void(TkxDXFEntity* Text, TkxDXFConverter& Converter, bool Unicode, std::string& FontName,
                     void* Data)>
      FontSubstitution;
  // The folders searched for shape fonts, ";"-separated with a trailing ";".
  std::string SHXSearchPath;
  // The drawing's shape-font list over SHXSearchPath, made when the first
  // text style asks for it.
  std::shared_ptr<TkxSHXFontList> SHXFonts;
  // Shape-font texts are drawn as outlines from the drawing's shape fonts;
  // copied from the global option at construction.
  bool TextOption = GlobalTextOption;
  // While the program converts the drawing, texts reduce special characters
  // to 8-bit ones.
  bool UsesAnsiText() const { return ConversionMode == 1; }

  // ---- events and settings ----
  std::function<void(TkxDXFEntity*)> OnCreateEntity;
  // Fired when an entity of this drawing goes away (from its destructor), so
  // that a reader holding it in its lists lets go of it.
  std::function<void(TkxDXFEntity*)> OnForgetEntity;
  std::function<void(TkxDXFConverter*)> OnLoadStart;
  std::function<void(TkxDXFConverter*)> OnLoadEnd;
  // Fired by a reader while it reads (after every object).
  std::function<void(TkxDXFConverter*)> OnLoadProgress;
  // The image shows a paper-space layout; written when a layout is selected.
  bool PaperSpaceShown = false;
  // Wipeouts are drawn without their frames (the drawing's wipeout display
  // frame setting is off).
  bool HideWipeoutFrames = false;
  std::string Name;
  bool VertexAccess = true;
  bool ExpandInserts = false;
  uint8_t ConversionMode = 0;
  bool NoMirror = true;
  bool IsXref = false;
  bool ClipByBox = false;
  TFRect ClipBox = EmptyFRect;
  int32_t DimBlockCounter = 0;
  int32_t TableBlockCounter = 0;
  TkxDXFConverter* OwnerConverter = nullptr;
  // The state of the walk running on this drawing; owned by the walker.
  TkxIterateState* IterateState = nullptr;
  // The converter at the top of the owner chain (this one without owner).
  TkxDXFConverter* GetTopConverter();
  TkxDXFEntity* OwnerXref = nullptr;
  std::shared_ptr<IkxCollectionPointer> ConverterList;
  std::vector<TkxDXFEntity*> Xrefs;
  // Folders searched for referenced drawings not found where their path says.
  std::vector<std::string> XrefLoaderData;

  TkxDXFSection* Sections = nullptr;
  TkxDXFSection* Tables = nullptr;
  TkxDXFSection* Blocks = nullptr;
  TkxDXFTable* LineTypes = nullptr;
  TkxDXFTable* Layers = nullptr;
  TkxDXFTable* Styles = nullptr;
  TkxDXFTable* DimStyles = nullptr;
  TkxDXFBlockRecords* BlockRecords = nullptr;
  TkxDXFTable* VPorts = nullptr;
  TkxDXFTable* MLineStyles = nullptr;
  TkxDXFTable* ImageDefs = nullptr;
  TkxDXFGroup* Layouts = nullptr;
  TkxDXFTable* TableStyles = nullptr;
  // The layer LayerByName found last: readers ask for the same one for
  // entity after entity. It holds while the layer table keeps its state
  // (its generation) and no indexed entry was renamed.
  struct {
    TkxDXFTable* Table = nullptr;
    uint64_t Generation = 0;
    uint64_t Renames = 0;
    TkxDXFLayer* Layer = nullptr;
    std::string Name;
  } LastLayer;

 private:
  void postLoadFixUp();
  void zeroTableHandles(TkxDXFEntity* E);
  TkxDXFTable* createTable(int32_t Kind);
  void releaseSource();
  void sortHandleIndex() const;
  uint64_t handleAt(std::size_t Place) const;
  std::size_t firstHandlePlace(uint64_t Handle) const;
  void closeHandleIndexHoles() const;

  TkxHeadVarStruct HeadVars;
  TFMatrix Matrix = IdentityMatrix;
  TFMatrix ViewMatrix = IdentityMatrix;
  TkxDXFSection* ObjectsSection = nullptr;
  TkxDXFVport* ActiveVPort = nullptr;
  std::vector<char> Source;
  bool OwnsSource = false;
  bool Streamed = false;
  std::size_t StreamSize = 0;
  std::size_t StreamPos = 0;
  uint64_t HandleCounter = 0;
  // Entities waiting for a handle during the first load of a drawing that
  // keeps handles; numbered in address order when the load ends.
  std::unique_ptr<std::vector<TkxDXFEntity*>> PendingHandles;
  // Sorted by handle while HandleIndexSorted; appended in handle order as a
  // rule, sorted on the next look-up otherwise.
  mutable platform::Grossfeld<TkxDXFObjectEntity*> HandleIndex;
  mutable bool HandleIndexSorted = true;
  // The places of HandleIndex that entities left while it was sorted: null
  // there, with the handle each held, so that the index stays searchable
  // without moving every later entry for each entity that goes. Closed up
  // in one pass when they make an eighth of the index, and before a sort.
  mutable std::unordered_map<std::size_t, uint64_t> HandleIndexHoles;
  int32_t LoadedCount = 0;
  int32_t RefCount = 1;
  int32_t PaperSpaceActive = -1;
  uint8_t State = csReady;
};

// Settings every new converter copies: the font-substitution hook, the
// folders of AutoCAD's support paths (searched first when the option is set)
// and the shape-font search path.
inline std::function<void(TkxDXFEntity*, TkxDXFConverter&, bool, std::string&, void*)> GlobalFontSubstitution;
inline bool SearchAutoCADSupportPaths = false;
inline std::vector<std::string> AutoCADSupportFolders;
inline std::string GlobalSHXSearchPath;
// The shape font a drawing falls back to.
inline std::string GlobalDefaultSHXFont = "simplex.shx";
// Joins the shape-font folders: support folders (when searched) before the
// search path, empty parts dropped, a trailing ";" for a non-empty result.
std::string JoinShapeFontPath(const std::vector<std::string>* SupportFolders, std::string_view SearchPath);

// The converter list every new converter joins; null: each makes its own.
inline std::shared_ptr<IkxCollectionPointer> GlobalConverterList;

}  // namespace kv::cad
