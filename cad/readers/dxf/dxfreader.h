#pragma once
// The DXF reader: text (ASCII) and binary DXF read pair by pair (a group
// code and its value) from the drawing database's in-memory copy of the
// file. Every object of the file gets a reader object of the class its name
// stands for (the object table); that object reads its groups, makes its
// entity, hands it to its parent and resolves its references by handle.
//
// Texts come out as UTF-8: drawings before R2007 are converted from the code
// page their header names, and "\U+XXXX" escapes are decoded.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

class TdxfReader;
class TdxfObject;
class TdxfDimStyle;

// A read error; the message says where the read stopped.
class EDxfReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names as the reader compares them: ASCII letters in upper case, and
// without surrounding blanks and tabs.
std::string DxfUpper(std::string_view S);
std::string DxfTrim(std::string_view S);

// Kinds of group values in text files.
enum : uint8_t { gvOther = 0, gvText = 1, gvHandle = 2, gvDouble = 3, gvInteger = 4 };
// The value kind of a group code of a text file (codes outside -5..1071 are
// texts).
uint8_t DXFGroupValueType(int32_t Code);

// One row of the object table: the entity class an object of that name
// becomes (null: none) and the maker of its reader object.
using TdxfReaderMaker = TdxfObject* (*)();
struct TdxfObjectRow {
  const TkxClass* EntityClass = nullptr;
  TdxfReaderMaker MakeReader = nullptr;
  // BLOCK_RECORD: a block is made and its record becomes the entity.
  bool BlockRecord = false;
};
// Enters or replaces a row (the name is compared without case). The readers
// of the entity families register themselves here.
void RegisterDXFObject(std::string_view Name, const TkxClass* EntityClass, TdxfReaderMaker Maker,
                       bool BlockRecord = false);
// The row of that name, null when the table has none.
const TdxfObjectRow* FindDXFObject(std::string_view Name);

// Entities that wait for the object of one handle; a null place is an
// entity that went away before the end of the load.
using TkxReactors = std::vector<TkxDXFEntity*>;

// A dimension style's arrow blocks, known by their block-record handles
// until the blocks are there.
struct TdxfPendingArrows {
  TkxDXFEntity* Style = nullptr;
  // DIMBLK, DIMLDRBLK, DIMBLK1, DIMBLK2.
  uint64_t Handles[4] = {0, 0, 0, 0};
};

class TdxfReader {
 public:
  explicit TdxfReader(TkxDXFConverter& AConverter);
  TdxfReader(const TdxfReader&) = delete;
  TdxfReader& operator=(const TdxfReader&) = delete;
  virtual ~TdxfReader();

  // The current value as UTF-8 text.
  virtual std::string GetString();
  virtual double GetFloat();
  virtual uint64_t GetHandle();
  virtual int32_t GetInteger();
  // Reads the next group pair.
  virtual void Next();

  // Reads the whole source of the converter into it.
  void Read();
  // Reads the stream from its position to its end into the converter, block
  // by block, without a copy of the whole file. Size, when not 0, is what the
  // stream holds: a smaller file needs no block of full size.
  void Read(std::istream& Input, std::size_t Size = 0);
  // Reads data in memory where it lies (it stays until the read ends).
  void Read(std::string_view Data);
  void ResolvePendingArrows();
  // The last group-999 comment, upper-cased; empty when none.
  std::string LastComment() const;

  // ---- for the object readers ----
  bool AtEnd() const;
  TdxfObject* CreateReaderObject(std::string_view Name, TdxfObject* Parent);
  void NotifyCreated(TkxDXFEntity* Entity);
  TkxReactors& WaitingList(uint64_t Handle);
  void AddWaiting(TkxDXFEntity* Entity, uint64_t Handle);
  // An entity that goes away before the end of the load leaves every list.
  void ForgetWaiting(TkxDXFEntity* Entity);
  // Frees an entity nobody took, with its children: each leaves the
  // reader's lists and the database's section slots first. A block record
  // goes with its block.
  void FreeEntity(TkxDXFEntity* Entity);
  // One of the database's sections or tables.
  bool IsDatabaseContainer(const TkxDXFEntity* E);
  // Shape-file STYLE entries by their upper-case font file.
  TkxDXFStyle* ShapeFileStyle(const std::string& UpperFont);
  void NoteShapeFileStyle(const std::string& UpperFont, TkxDXFStyle* Style);
  // The first DICTIONARY with entries, and its children by handle.
  TkxDXFEntity* RootDictionary = nullptr;
  std::unordered_map<uint64_t, TkxDXFEntity*> RootDictionaryChildren;
  // The current layout block's entities by handle, built on first need and
  // again when the block or its entity count changed.
  std::unordered_map<uint64_t, TkxDXFEntity*> LayoutEntitiesByHandle;
  const TkxDXFEntity* LayoutEntitiesOf = nullptr;
  int32_t LayoutEntitiesCount = -1;
  // The entry made the active viewport while reading.
  TkxDXFEntity* ActiveViewport = nullptr;
  // BYLAYER (0), CONTINUOUS (1) or BYBLOCK (2), found or made in the LTYPE
  // table.
  TkxDXFLineType* StandardLineType(int32_t Kind);
  // The layer of that name, found or made.
  TkxDXFLayer* LayerNamed(const std::string& Name);
  TkxDXFBlock* BlockOfRecordHandle(uint64_t Handle);
  TkxDXFStyle* StyleByHandle(uint64_t Handle);
  TkxDXFEntity* EntryByHandle(uint64_t Handle);
  void ResolveArrowsOf(TkxDXFEntity* DimStyle);
  TdxfPendingArrows* AddPendingArrows(TkxDXFEntity* DimStyle);
  void ResolveLineTypes();
  // Blocks and inserts: the loaded blocks by upper-case name (first one of a
  // name kept), the entities finished at the end (deferred blocks, inserts
  // waiting for their block), and their end-of-read step.
  std::unordered_map<std::string, TkxDXFBlock*> LoadedBlocks;
  std::vector<TkxDXFEntity*> DeferredBlocks;
  void AddLoadedBlock(TkxDXFBlock* Block);
  void AddDeferred(TkxDXFEntity* Entity);
  void AddWaitingInsert(TkxDXFEntity* Insert);
  void FinishPendingBlocks();
  // An entity that goes away leaves the lists of blocks and inserts.
  void ForgetBlockEntries(TkxDXFEntity* Entity);
  // Every entity below this one leaves the reader's lists (before the
  // database frees them).
  void ForgetDescendants(TkxDXFEntity* Entity);

  TkxDXFConverter& GetConverter() { return Converter; }
  // Offset of the read pointer in the source.
  std::ptrdiff_t Position() const { return Base + (Pos && Start ? Pos - Start : 0); }
  // Bytes of the data being read: the length the stream told, at least what
  // has been read of it so far (all of it when reading from memory).
  std::size_t DataSize() const { return std::max(StreamLength, std::size_t(Base + (End - Start))); }
  int32_t Code = 0;
  // Raw bytes of the current value (texts of text files only valid until the
  // next pair).
  std::string_view RawValue() const;
  int32_t LineCounter = 0;
  bool ActiveViewportPending = true;
  // Counts a graphical entity read under that object name (load report).
  void NoteEntityRead(std::string_view Name);
  // Counts an entity of model or paper space that made nothing (load report).
  void NoteEntityPassedOver(std::string_view Name);
  bool LineTypesResolved = false;
  std::vector<std::string> Comments;
  // Inserts waiting for their block (AddWaitingInsert): the place of one
  // that goes away before the end of the load is emptied.
  std::vector<TkxDXFEntity*> WaitingInserts;
  std::vector<TkxDXFEntity*> ProxyEntities;
  // What the readers of tables, table styles and fields keep for one read.
  std::shared_ptr<void> AcadTableState;
  // Steps the readers of a family leave for the end of the walk (before the
  // inserts get their blocks); run once, in order, after a complete walk.
  std::vector<std::function<void(TdxfReader&)>> EndOfWalkSteps;
  // The code page of the texts (0: UTF-8 or not known).
  int32_t CodePage = 0;
  // R2007 and later store their texts as UTF-8.
  bool Utf8Texts = false;
  // Nesting depth of the objects being read.
  int32_t Depth = 0;
  // The reader objects being read, outermost first: an entity the database
  // frees meanwhile is taken from them (OnForgetEntity).
  std::vector<TdxfObject*> OpenObjects;

 protected:
  // Converts raw bytes of a text value.
  std::string decodeText(std::string_view Raw) const;
  void parseAsciiValue(uint8_t Kind);
  // 1 for a pair, 0 for a line that is no group code, -1 for an empty line
  // (both passed over).
  int32_t nextAscii();
  // The value of the last pair was no number of its kind.
  bool ValueMalformed = false;
  // Block reading: before a pair at least Margin bytes (or the rest of the
  // data) lie ahead of the read pointer. Refill moves what is left to the
  // front of the block and reads behind it, at least Grow more bytes when
  // the block has to grow for them.
  static constexpr std::size_t Chunk = std::size_t(1) << 18;
  static constexpr std::size_t Margin = std::size_t(1) << 14;
  void refill(std::size_t Grow);
  void readAll();
  // No more data after End (always so when reading the converter's copy).
  bool Exhausted = true;
  std::istream* Input = nullptr;
  // The length the stream told (0: not told).
  std::size_t StreamLength = 0;
  std::vector<char> Block;
  // Offset of Start in the data.
  std::ptrdiff_t Base = 0;

  TkxDXFConverter& Converter;
  const char* Start = nullptr;
  const char* End = nullptr;
  const char* Pos = nullptr;
  const char* LineStart = nullptr;
  // Current value.
  int32_t IntValue = 0;
  double FloatValue = 0;
  uint64_t HandleValue = 0;
  const char* ValueStart = nullptr;
  std::ptrdiff_t ValueLength = -1;
  std::string Text;
  bool TextBuilt = false;
  // The root reader object.
  std::unique_ptr<TdxfObject> Root;

 private:
  std::unordered_map<uint64_t, TkxReactors> Waiting;
  // Each waiting entity with the handles it waits for, and its place in
  // the list of each handle.
  std::unordered_map<TkxDXFEntity*, std::vector<uint64_t>> WaitingEntities;
  struct TWaitKey {
    TkxDXFEntity* Entity;
    uint64_t Handle;
    bool operator==(const TWaitKey&) const = default;
  };
  struct TWaitHash {
    std::size_t operator()(const TWaitKey& K) const {
      return std::hash<const void*>()(K.Entity) ^ (std::hash<uint64_t>()(K.Handle) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<TWaitKey, std::size_t, TWaitHash> WaitingPlaces;
  // The handles each entry is known by in EntriesByHandle.
  std::unordered_map<TkxDXFEntity*, std::vector<uint64_t>> NotedEntries;
  // In the order the styles came; a resolved record leaves a null place.
  std::vector<std::unique_ptr<TdxfPendingArrows>> PendingArrows;
  std::unordered_map<TkxDXFEntity*, std::size_t> PendingArrowsOf;
  std::unordered_map<std::string, TkxDXFStyle*> ShapeStyles;
  std::unordered_map<TkxDXFEntity*, std::string> ShapeStyleFonts;
  // Handles of STYLE and BLOCK_RECORD entries read so far.
  std::unordered_map<uint64_t, TkxDXFEntity*> EntriesByHandle;
  std::unordered_map<TkxDXFEntity*, std::string> LoadedBlockNames;
  std::unordered_map<TkxDXFEntity*, std::size_t> DeferredPlaces, WaitingInsertPlaces;
  // Rows of the object table by the names met so far.
  const TdxfObjectRow* ObjectRow(std::string_view Name);
  struct TNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view S) const { return std::hash<std::string_view>()(S); }
  };
  std::unordered_map<std::string, const TdxfObjectRow*, TNameHash, std::equal_to<>> KnownRows;
  // Graphical entities read, by the object name as the file spells it, and
  // the spellings in the order first met (for the load report).
  std::unordered_map<std::string, int32_t, TNameHash, std::equal_to<>> EntitiesRead;
  std::vector<std::string> EntitiesReadOrder;
  void reportEntitiesRead();
  TkxDXFLineType* StandardLineTypes[3] = {nullptr, nullptr, nullptr};
  const TkxDXFEntity* StandardLineTypesOf = nullptr;
  std::unordered_map<std::string, TkxDXFLayer*> KnownLayers;
  const TkxDXFEntity* KnownLayersOf = nullptr;

  friend class TdxfObject;
  friend class TdxfStyle;
  friend class TdxfBlockRecord;
 public:
  void NoteEntryHandle(uint64_t Handle, TkxDXFEntity* Entry) {
    if (Handle && EntriesByHandle.emplace(Handle, Entry).second) NotedEntries[Entry].push_back(Handle);
  }
};

class TdxfBinReader : public TdxfReader {
 public:
  TdxfBinReader(TkxDXFConverter& AConverter, int32_t CodeWidth);
  std::string GetString() override;
  double GetFloat() override { return FloatValue; }
  uint64_t GetHandle() override;
  int32_t GetInteger() override { return IntValue; }
  void Next() override;

 private:
  void nextBinary();
  // Next the long way, with every check and the block refilled.
  [[gnu::noinline]] void nextSlow();
  std::string_view rawValue() const {
    return ValueStart ? std::string_view(ValueStart, std::size_t(ValueLength)) : std::string_view(Text);
  }
  // Copies the last text out of the block before the block moves.
  void keepText();
  int32_t Width;
  // The decoded text of the current value when it differs from its bytes
  // (held in Text).
  std::string DecodedText;
  bool DecodedValid = false;
  bool DecodedPlain = false;
  // The bytes DecodedText was made from, and under which code page.
  std::string DecodedFrom;
  int32_t DecodedCodePage = 0;
  bool DecodedUtf8 = false;
  bool DecodedFromValid = false;
};

// The base of the object readers.
class TdxfObject {
 public:
  TdxfObject() = default;
  TdxfObject(const TdxfObject&) = delete;
  TdxfObject& operator=(const TdxfObject&) = delete;
  virtual ~TdxfObject();

  // A reader object lives while its DXF object is read, one after another
  // for every entity of a file: their memory is kept for the next one
  // instead of going back to the heap each time.
  static void* operator new(std::size_t Size);
  static void operator delete(void* P, std::size_t Size) noexcept;

  virtual bool AddChild(TdxfReader& R, TdxfObject& Child);
  virtual void ApplyHandle(TdxfReader& R);
  virtual void Apply(TdxfReader& R);
  virtual TkxDXFEntity* FindExisting(TdxfReader& R);
  virtual std::string GetName() const { return {}; }
  virtual void Loaded(TdxfReader& R, TkxDXFEntity* E);
  virtual void ReadProperty(TdxfReader& R);
  virtual void ReadObject(TdxfReader& R, TdxfObject* AParent);
  virtual TkxDXFEntity* DetachEntity();
  virtual bool IsSeqend() const { return false; }
  // The groups that follow the end mark of this object's children before
  // the next object (an end mark written too early), and their end; dropped
  // unless the object takes them.
  virtual void ReadAfterEndMark(TdxfReader&) {}
  virtual void EndAfterEndMark(TdxfReader&) {}
  // Its children are graphical entities of the drawing (the entity section,
  // blocks): they count in the load report.
  virtual bool HoldsDrawingEntities() const { return false; }

  void ReadProperties(TdxfReader& R);
  void ReplaceByExisting(TdxfReader& R);
  void ReadChildren(TdxfReader& R);
  // The group-6 line type: BYLAYER, CONTINUOUS and BYBLOCK are found or made.
  TkxDXFLineType* LineTypeOf(TdxfReader& R) const;
  const std::string& TextOf(int32_t Group) const;
  std::string TrimmedName() const;

  bool FoundExisting = false;
  bool ReadsChildren = false;
  bool Deferred = false;
  TkxDXFEntity* Entity = nullptr;
  // False once the entity belongs to the database (or never belonged here).
  bool OwnsEntity = true;
  uint64_t Handle = 0;
  std::vector<uint64_t> HardOwners, SoftOwners, SoftPointers, Bracket360, Bracket330, Owners;
  bool PaperSpace = false;
  bool InBracket = false;
  // Groups 1-4 and 6-9 (index = group - 1; 5 unused).
  std::string Texts[9];
  TdxfObject* Parent = nullptr;
  TdxfReader* Reader = nullptr;
  // The object reads children whatever its entity says (the root).
  bool ForceChildren = false;
  // Groups 66 and 67 are the object's own data (a table style's border
  // colours), not the children and paper-space flags.
  bool FlagGroupsAreData = false;
};

// The reader of every entity: the common entity groups.
class TdxfEntity : public TdxfObject {
 public:
  TdxfEntity();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  double Elevation = 0;
  TFPoint Extrusion{0, 0, 1};
  double Floats[20];
  int32_t Ints[20];
  int32_t TrueColor = 0x1FFFFFFF;
  bool HasTrueColor = false;
  // Group 430: a colour book's colour, "book$colour".
  std::string ColorName;
  double LineWeight = -1.0;
  TFPoint Points[10];
  double Thickness = 0;
  double Float(int32_t Group) const { return Floats[Group - 40]; }
  int32_t Int(int32_t Group) const { return Ints[Group - 60]; }
  // Group 101 ("Embedded Object", texts of 2018 and later) begins the data
  // of an object embedded in the entity (the columns of a multi-line text):
  // its points and numbers are not the entity's. True for a group that
  // belongs to it (dropped); the extended data after it is the entity's.
  bool EmbeddedObjectGroup(const TdxfReader& R);
  bool InEmbeddedObject = false;
};

// SEQEND, ENDSEC, ENDTAB, ENDBLK and EOF: the end of a run of children.
class TdxfSeqend : public TdxfObject {
 public:
  bool IsSeqend() const override { return true; }
  void ReadProperty(TdxfReader& R) override {
    if (Parent) Parent->ReadAfterEndMark(R);
  }
  void Apply(TdxfReader& R) override {
    if (Parent) Parent->EndAfterEndMark(R);
  }
};

// Loads a DXF file (text or binary) from the stream's position to its end
// into the database. Throws EDxfReadError on a damaged file; what was read
// before the damage stays in the database. Returns the last comment (also
// handed to Comment, when given, after a failed read).
std::string LoadDXFFromStream(TkxDXFConverter& Converter, std::istream& Stream, std::string* Comment = nullptr);
// A DXF file (text or binary) in memory, as the clipboard brings it or a
// reader of another format makes it, read where it lies.
std::string LoadDXFFromText(TkxDXFConverter& Converter, std::string_view Text);

// Binary DXF: the group-code width (1 or 2) when the stream starts with the
// binary sentinel, else 0; the stream is left where the data starts.
int32_t IsBinaryDXF(std::istream& Stream);

}  // namespace kv::cad
