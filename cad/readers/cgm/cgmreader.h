#pragma once
// The element readers of Computer Graphics Metafiles: one encoding-neutral
// reader with the graphical state (precisions, VDC type and extent, colour
// model and table, attribute bundles) and typed reads, and its two
// encodings: binary (element headers, long-form partitions) and clear text
// (keywords and tokens).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// ---- the element table ----

struct TkxCGMElement {
  uint8_t Class;
  uint8_t Id;
  const char* Keyword;
};
// Entries 0 (NO-OP) to 171; the unknown element is -1.
inline constexpr int32_t CGMElementCount = 172;
const TkxCGMElement& CGMElement(int32_t Index);
// The table index of a binary class and id, or of a clear-text keyword
// (any case); -1 when unknown.
int32_t CGMElementByCode(uint8_t Class, uint8_t Id);
int32_t CGMElementByKeyword(std::string_view Keyword);
// The table index of a keyword of the table; -1 when it is none.
int32_t CGMIndex(std::string_view Keyword);

// ---- the graphical state ----

// A colour as read: Kind 0 RGB, 3 CMYK, 6 indexed (V[0] the index), others
// models not converted.
struct TkxCGMColour {
  uint8_t Kind = 6;
  std::array<uint32_t, 4> V{1, 0, 0, 0};
};
inline constexpr uint8_t cgmIndexed = 6;

// Attributes of lines, edges and markers.
struct TkxCGMLineAttr {
  TkxCGMColour Colour;
  bool ColourSet = false;
  uint8_t Mode = 0;  // 0 absolute, 1 scaled, 2 fractional, 3 millimetres
  int32_t Type = 1;
  double Width = 1.0;
  uint16_t CapJoin = 0;
  bool Visible = false;  // edges only
  double DefaultFraction = 0.0001, DefaultMillimetres = 0.35;
};

struct TkxCGMFillAttr {
  TkxCGMColour Colour;
  bool ColourSet = false;
  uint8_t Mode = 0;
  uint8_t Style = 0;  // 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty, 5 geometric pattern, 6 interpolated
  int32_t HatchIndex = 1;
};

struct TkxCGMTextAttr {
  TkxCGMColour Colour;
  bool ColourSet = false;
  int32_t FontIndex = 1;
  double Expansion = 1.0;
  double Height = 32.767;
  TFPoint Up{0, 1, 0}, Base{1, 0, 0};
  int32_t Path = 0;
  uint8_t HAlign = 0, VAlign = 0;
  double ContH = 0, ContV = 0;
};

struct TkxCGMState {
  // Precisions: integer type codes (1 int8, 2 uint8, 3 int16, 4 uint16,
  // 5 uint24, 6 int32, 7 uint32, 0 read as 4); real type codes (0 and 1
  // single, 2 double, 3 fixed 32, 4 fixed 64).
  uint8_t IntegerPrec = 3, IndexPrec = 3, NamePrec = 4, RealPrec = 0;
  uint8_t VdcIntegerPrec = 3, VdcRealPrec = 3;
  int32_t ColourPrec = 8, ColourIndexPrec = 8, MaxColourIndex = 63;
  uint8_t ColourModel = 0;  // 0 RGB, 3 CMYK, others not converted
  uint8_t SelectionMode = 0;  // 0 indexed, 1 direct
  std::array<uint32_t, 4> ExtentMin{0, 0, 0, 0}, ExtentMax{255, 255, 255, 255};
  uint8_t ScalingMode = 0;
  double MetricScale = 0;
  uint8_t VdcType = 0;
  TFPoint VdcMin{0, 0, 0}, VdcMax{32767, 32767, 0};
  uint8_t CharCoding = 0;
  // CHARACTER SET LIST: each designation with the code page its type and
  // first character name (0 when none); kept, not used to decode text.
  std::vector<std::pair<std::string, int32_t>> CharacterSets;
  bool Clip = true;
  TFPoint ClipMin{0, 0, 0}, ClipMax{32767, 32767, 0};
  TkxCGMLineAttr Line, Edge, Marker;
  TkxCGMFillAttr Fill;
  TkxCGMTextAttr Text;
  std::vector<int32_t> Table{0xFFFFFF};  // 0x00BBGGRR; entry 0 the background

  TkxCGMState();
  void Reset();
  void SetVdcType(int32_t Type);
  void SetVdcExtent(const TFPoint& A, const TFPoint& B);
  // Default width of a line, edge or marker attribute by its mode.
  double DefaultSize(const TkxCGMLineAttr& A) const;
  void SetWidthMode(TkxCGMLineAttr& A, int32_t Mode);
  void SetColourModel(int32_t Model);
  void SetSelectionMode(int32_t Mode);
  // 0x00BBGGRR of a colour; an index past the table gives the inverted
  // background.
  int32_t ConvertColour(const TkxCGMColour& C) const;
  // COLOUR TABLE: colours from Start on; the table grows with the inverted
  // background up to Start.
  void SetTableEntry(int64_t Index, int32_t Colour);
  // Adds a character set of the type (0 94-character, 1 96-character, ...)
  // with its designation.
  void AddCharacterSet(int32_t Type, const std::string& Designation);
};

// ---- the readers ----

// Enumerations whose clear-text keywords differ from element to element.
enum class TkxCGMEnum : uint8_t {
  Plain, VdcType, ColourSelection, ScalingMode, WidthMode, InteriorStyle, ArcClosure, FinalFlag, HAlign, VAlign,
  TextPath, CharCoding, ColourModel, LineCap, LineJoin, EdgeFlag, TextPrecision, DashCap, CharSetType,
};

class TkxCGMReader {
 public:
  virtual ~TkxCGMReader() = default;
  void Load(std::string Bytes) {
    Data = std::move(Bytes);
    Pos = 0;
  }
  std::size_t Size() const { return Data.size(); }
  std::size_t Position() const { return Pos; }
  void Rewind() { Pos = 0; }
  virtual bool IsBinary() const = 0;

  // The next element: its table index (-1 unknown), the reader placed on
  // its parameters.
  virtual int32_t ReadElementHeader() = 0;
  virtual void MoveToElementEnd() = 0;
  virtual bool AtElementEnd() const = 0;
  // About how many values are left in the element (to size lists ahead).
  virtual std::size_t ValuesLeft() const = 0;
  // The raw parameter bytes of the element (binary only).
  virtual std::string ElementBytes() { return {}; }

  virtual int64_t ReadIntegerOfType(uint8_t Code) = 0;
  virtual double ReadRealOfType(uint8_t Code) = 0;
  virtual std::string ReadString() = 0;
  virtual int32_t ReadEnum(TkxCGMEnum Kind) = 0;
  // Precision elements: the type code, or the bit count of colours.
  virtual uint8_t ReadPrecisionType() = 0;
  virtual uint8_t ReadRealPrecisionType() = 0;
  virtual int32_t ReadColourPrecisionBits() = 0;
  // Cell rows: the bit reader over the element's data.
  virtual void BeginBits() = 0;
  virtual uint32_t ReadBits(int32_t N) = 0;
  virtual void EndBits() = 0;
  virtual void AlignRow() {}
  virtual uint32_t ReadUnsignedComponent(int32_t Bits) = 0;
  // The cell representation mode of a cell array: 0 run-length, 1 packed.
  virtual int32_t ReadCellRepresentation() = 0;
  // BEGIN TILE ARRAY: the cell path direction in quarter turns (0-3) and the
  // line progression direction (0 or 1).
  virtual void ReadPathDirections(int32_t& Path, int32_t& Line) = 0;
  // The length of a tile's data record read before its data; 0 in clear text.
  virtual int64_t ReadPreloadLength() = 0;

  int64_t ReadInteger() { return ReadIntegerOfType(State.IntegerPrec); }
  int64_t ReadIndex() { return ReadIntegerOfType(State.IndexPrec); }
  double ReadReal() { return ReadRealOfType(State.RealPrec); }
  double ReadVdc() {
    return State.VdcType == 1 ? ReadRealOfType(State.VdcRealPrec) : double(ReadIntegerOfType(State.VdcIntegerPrec));
  }
  TFPoint ReadPoint() {
    const double x = ReadVdc();
    return {x, ReadVdc(), 0};
  }
  double ReadSize(uint8_t Mode) { return Mode == 0 ? ReadVdc() : ReadReal(); }
  uint32_t ReadComponent(int32_t Bits);
  TkxCGMColour ReadDirectColour();
  TkxCGMColour ReadIndexedColour();
  TkxCGMColour ReadColour() { return State.SelectionMode == 1 ? ReadDirectColour() : ReadIndexedColour(); }
  int32_t ReadColourAsRGB() { return State.ConvertColour(ReadColour()); }

  TkxCGMState State;

 protected:
  std::string Data;
  std::size_t Pos = 0;
};

class TkxCGMReaderBin : public TkxCGMReader {
 public:
  bool IsBinary() const override { return true; }
  int32_t ReadElementHeader() override;
  void MoveToElementEnd() override { Pos = std::min(ElementEnd, Data.size()); }
  bool AtElementEnd() const override { return Pos >= ElementEnd || Pos >= Data.size(); }
  std::size_t ValuesLeft() const override {
    return (std::min(ElementEnd, Data.size()) - std::min(Pos, std::min(ElementEnd, Data.size()))) / 2;
  }
  std::string ElementBytes() override;
  int64_t ReadIntegerOfType(uint8_t Code) override;
  double ReadRealOfType(uint8_t Code) override;
  std::string ReadString() override;
  int32_t ReadEnum(TkxCGMEnum Kind) override;
  uint8_t ReadPrecisionType() override;
  uint8_t ReadRealPrecisionType() override;
  int32_t ReadColourPrecisionBits() override { return int32_t(ReadInteger()); }
  void BeginBits() override { BitsUsed = 0; }
  uint32_t ReadBits(int32_t N) override;
  void EndBits() override;
  void AlignRow() override {
    if (Pos & 1) skip(1);
  }
  uint32_t ReadUnsignedComponent(int32_t Bits) override;
  int32_t ReadCellRepresentation() override { return ReadEnum(TkxCGMEnum::Plain); }
  void ReadPathDirections(int32_t& Path, int32_t& Line) override {
    Path = ReadEnum(TkxCGMEnum::Plain);
    Line = ReadEnum(TkxCGMEnum::Plain);
  }
  int64_t ReadPreloadLength() override { return ReadIntegerOfType(2); }

  // Length of the element's parameters before partitions were taken out.
  std::size_t ElementEndPosition() const { return ElementEnd; }

 private:
  // Up to n bytes of the element, across partition words; fewer at its end.
  std::size_t fetch(uint8_t* Out, std::size_t N);
  void skip(std::size_t N);
  uint8_t byte();
  std::vector<std::size_t> Partitions;  // end positions
  std::size_t Partition = 0;
  std::size_t ElementEnd = 0;
  int32_t BitsUsed = 0;
  uint8_t CurrentByte = 0;
};

class TkxCGMReaderStr : public TkxCGMReader {
 public:
  bool IsBinary() const override { return false; }
  int32_t ReadElementHeader() override;
  void MoveToElementEnd() override {}
  bool AtElementEnd() const override { return Token + 1 >= Tokens.size(); }
  std::size_t ValuesLeft() const override { return Token + 1 < Tokens.size() ? Tokens.size() - Token - 1 : 0; }
  int64_t ReadIntegerOfType(uint8_t Code) override;
  double ReadRealOfType(uint8_t Code) override;
  std::string ReadString() override;
  int32_t ReadEnum(TkxCGMEnum Kind) override;
  uint8_t ReadPrecisionType() override;
  uint8_t ReadRealPrecisionType() override;
  int32_t ReadColourPrecisionBits() override;
  void BeginBits() override;
  uint32_t ReadBits(int32_t N) override;
  void EndBits() override;
  uint32_t ReadUnsignedComponent(int32_t Bits) override;
  // Clear text knows packed lists only.
  int32_t ReadCellRepresentation() override { return 1; }
  void ReadPathDirections(int32_t& Path, int32_t& Line) override {
    const int64_t a = ReadIntegerOfType(6), b = ReadIntegerOfType(6);
    Path = a == 90 ? 1 : a == 180 ? 2 : a == 270 ? 3 : 0;
    Line = b == 270 ? 1 : 0;
  }
  int64_t ReadPreloadLength() override {
    next();
    return 0;
  }

  const std::vector<std::string>& GetTokens() const { return Tokens; }

 private:
  const std::string& next();
  void tokenise();
  std::vector<std::string> Tokens;
  std::size_t Token = 0;
  bool InBits = false;
  bool Split = false;
  int32_t BitsUsed = 0;
  uint32_t CurrentByte = 0;
};

// The reader for the bytes: binary when the first element other than
// NO-OP is BEGIN METAFILE, else clear text.
std::unique_ptr<TkxCGMReader> CreateCGMReader(std::string Bytes);

}  // namespace kv::cad
