/*
 * Turns the bytes of a metafile into typed values and keeps the settings needed to interpret them.
 * CreateCGMReader chooses the binary or the clear-text reader. With either one, ReadElementHeader
 * finds the next element and returns its index in one shared element table, and typed reads then
 * take the parameters in file order. The precisions and the colour model in TkxCGMState decide how
 * wide a colour component is and how many components are read, so an element that changes them
 * must be applied before the next one is read. When parameters run out, reads give zero or an
 * empty string instead of raising an error.
 */
#include "cad/readers/cgm/cgmreader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace kv::cad {

namespace cgmreader {

// Groups the ids and keywords of one element class, so that the class number is written once per
// group when the table is flattened.
struct ClassList {
  uint8_t Class;
  std::vector<std::pair<uint8_t, const char*>> Items;
};

// Positions in this vector are the element indexes passed around elsewhere, so reordering rows
// changes them. Index 0 is the entry for class 0, id 0, and index 1 must stay BEGMF, because
// CreateCGMReader recognises a binary file by that number.
const std::vector<TkxCGMElement>& table() {
  static const std::vector<TkxCGMElement> t = [] {
    std::vector<TkxCGMElement> v;
    v.push_back({0, 0, ""});
    const ClassList lists[] = {
        {0, {{1, "BEGMF"}, {2, "ENDMF"}, {3, "BEGPIC"}, {4, "BEGPICBODY"}, {5, "ENDPIC"}, {6, "BEGSEG"},
             {7, "ENDSEG"}, {8, "BEGFIGURE"}, {9, "ENDFIGURE"}, {13, "BEGPROTREGION"}, {14, "ENDPROTREGION"},
             {15, "BEGCOMPOLINE"}, {16, "ENDCOMPOLINE"}, {17, "BEGCOMPOTEXTPATH"}, {18, "ENDCOMPOTEXTPATH"},
             {19, "BEGTILEARRAY"}, {20, "ENDTILEARRAY"}, {21, "BEGAPS"}, {22, "BEGAPSBODY"}, {23, "ENDAPS"}}},
        {1, {{1, "MFVERSION"}, {2, "MFDESC"}, {3, "VDCTYPE"}, {4, "INTEGERPREC"}, {5, "REALPREC"},
             {6, "INDEXPREC"}, {7, "COLRPREC"}, {8, "COLRINDEXPREC"}, {9, "MAXCOLRINDEX"}, {10, "COLRVALUEEXT"},
             {11, "MFELEMLIST"}, {12, "BEGMFDEFAULTS"}, {13, "FONTLIST"}, {14, "CHARSETLIST"}, {15, "CHARCODING"},
             {16, "NAMEPREC"}, {17, "MAXVDCEXT"}, {18, "SEGPRIEXT"}, {19, "COLRMODEL"}, {20, "COLRCALIB"},
             {21, "FONTPROP"}, {22, "GLYPHMAP"}, {23, "SYMBOLLIBLIST"}, {24, "PICDIR"}}},
        {2, {{1, "SCALEMODE"}, {2, "COLRMODE"}, {3, "LINEWIDTHMODE"}, {4, "MARKERSIZEMODE"}, {5, "EDGEWIDTHMODE"},
             {6, "VDCEXT"}, {7, "BACKCOLR"}, {8, "DEVVP"}, {9, "DEVVPMODE"}, {10, "DEVVPMAP"}, {11, "LINEREP"},
             {12, "MARKERREP"}, {13, "TEXTREP"}, {14, "FILLREP"}, {15, "EDGEREP"}, {16, "INTSTYLEMODE"},
             {17, "LINEEDGETYPEDEF"}, {18, "HATCHSTYLEDEF"}, {19, "GEOPATDEF"}, {20, "APSDIR"}}},
        {3, {{1, "VDCINTEGERPREC"}, {2, "VDCREALPREC"}, {3, "AUXCOLR"}, {4, "TRANSPARENCY"}, {5, "CLIPRECT"},
             {6, "CLIP"}, {7, "LINECLIPMODE"}, {8, "MARKERCLIPMODE"}, {9, "EDGECLIPMODE"}, {10, "NEWREGION"},
             {11, "SAVEPRIMCONT"}, {12, "RESPRIMCONT"}, {17, "PROTREGION"}, {18, "GENTEXTPATHMODE"},
             {19, "MITRELIMIT"}, {20, "TRANSPCELLCOLR"}}},
        {4, {{1, "LINE"}, {2, "DISJTLINE"}, {3, "MARKER"}, {4, "TEXT"}, {5, "RESTRTEXT"}, {6, "APNDTEXT"},
             {7, "POLYGON"}, {8, "POLYGONSET"}, {9, "CELLARRAY"}, {10, "GDP"}, {11, "RECT"}, {12, "CIRCLE"},
             {13, "ARC3PT"}, {14, "ARC3PTCLOSE"}, {15, "ARCCTR"}, {16, "ARCCTRCLOSE"}, {17, "ELLIPSE"},
             {18, "ELLIPARC"}, {19, "ELLIPARCCLOSE"}, {20, "ARCCTRREV"}, {21, "CONNEDGE"}, {22, "HYPERBARC"},
             {23, "PARABARC"}, {24, "NUB"}, {25, "NURB"}, {26, "POLYBEZIER"}, {27, "SYMBOL"}, {28, "BITONALTILE"},
             {29, "TILE"}}},
        {5, {{1, "LINEINDEX"},        {2, "LINETYPE"},     {3, "LINEWIDTH"},    {4, "LINECOLR"},
             {5, "MARKERINDEX"},      {6, "MARKERTYPE"},   {7, "MARKERSIZE"},   {8, "MARKERCOLR"},
             {9, "TEXTINDEX"},        {10, "TEXTFONTINDEX"}, {11, "TEXTPREC"},  {12, "CHAREXPAN"},
             {13, "CHARSPACE"},       {14, "TEXTCOLR"},    {15, "CHARHEIGHT"},  {16, "CHARORI"},
             {17, "TEXTPATH"},        {18, "TEXTALIGN"},   {19, "CHARSETINDEX"}, {20, "ALTCHARSETINDEX"},
             {21, "FILLINDEX"},       {22, "INTSTYLE"},    {23, "FILLCOLR"},    {24, "HATCHINDEX"},
             {25, "PATINDEX"},        {26, "EDGEINDEX"},   {27, "EDGETYPE"},    {28, "EDGEWIDTH"},
             {29, "EDGECOLR"},        {30, "EDGEVIS"},     {31, "FILLREFPT"},   {32, "PATTABLE"},
             {33, "PATSIZE"},         {34, "COLRTABLE"},   {35, "ASF"},         {36, "PICKID"},
             {37, "LINECAP"},         {38, "LINEJOIN"},    {39, "LINETYPECONT"}, {40, "LINETYPEINITOFFSET"},
             {41, "TEXTSCORETYPE"},   {42, "RESTRTEXTTYPE"}, {43, "INTERPINT"}, {44, "EDGECAP"},
             {45, "EDGEJOIN"},        {46, "EDGETYPECONT"}, {47, "EDGETYPEINITOFFSET"}, {48, "SYMBOLLIBINDEX"},
             {49, "SYMBOLCOLR"},      {50, "SYMBOLSIZE"},  {51, "SYMBOLORI"}}},
        {6, {{1, "ESCAPE"}}},
        {7, {{1, "MESSAGE"}, {2, "APPLDATA"}}},
        {8, {{1, "COPYSEG"}, {2, "INHFILTER"}, {3, "CLIPINH"}, {4, "SEGTRAN"}, {5, "SEGHIGHL"}, {6, "SEGDISPPRI"},
             {7, "SEGPICKPRI"}}},
        {9, {{1, "APSATTR"}}},
    };
    for (const ClassList& l : lists)
      for (const auto& [id, kw] : l.Items) v.push_back({l.Class, id, kw});
    return v;
  }();
  return t;
}

// Maps a packed code, id in the high byte and class in the low byte, to the table index. LINE,
// class 4 and id 1, has the key 0x0104. Entry 0 is included, so code 0/0 is found as index 0 and
// not reported as unknown.
const std::map<uint16_t, int32_t>& byCode() {
  static const std::map<uint16_t, int32_t> m = [] {
    std::map<uint16_t, int32_t> r;
    const auto& t = table();
    for (int32_t i = 0; i < int32_t(t.size()); ++i) r.emplace(uint16_t(t[std::size_t(i)].Id << 8 | t[std::size_t(i)].Class), i);
    return r;
  }();
  return m;
}

// Starts at 1 to leave out the empty keyword of entry 0, so an empty token is not found. The keys
// are upper case without underscores, which is the form that upperCase and the tokeniser bring the
// input to.
const std::map<std::string, int32_t, std::less<>>& byKeyword() {
  static const std::map<std::string, int32_t, std::less<>> m = [] {
    std::map<std::string, int32_t, std::less<>> r;
    const auto& t = table();
    for (int32_t i = 1; i < int32_t(t.size()); ++i) r.emplace(t[std::size_t(i)].Keyword, i);
    return r;
  }();
  return m;
}

// Changes ASCII letters only and does not depend on the locale; other bytes pass through
// untouched.
std::string upperCase(std::string_view S) {
  std::string u(S);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return u;
}

// The contrast colour to table entry 0, used for indexes that have no colour of their own:
// 0xFFFFFF gives 0. The mask keeps the result to three bytes. The table must not be empty, which
// Reset ensures by assigning one entry.
int32_t inverted(const std::vector<int32_t>& Table) { return ~Table[0] & 0xFFFFFF; }

// The clear-text keywords of each enumeration and whether they count from 1.
struct EnumWords {
  std::vector<const char*> Words;
  int32_t Base;
};

// A word's position plus Base is the value ReadEnum returns, so the order of the words matters.
// BUTT is second in LineCap with base 1 and gives 2, while CHORD is second in ArcClosure with base
// 0 and gives 1. A kind without an entry falls back to Plain, whose empty list makes ReadEnum
// parse a number.
const EnumWords& enumWords(TkxCGMEnum K) {
  static const std::map<TkxCGMEnum, EnumWords> m = {
      {TkxCGMEnum::VdcType, {{"INTEGER", "REAL"}, 0}},
      {TkxCGMEnum::TextPrecision, {{"STRING", "CHAR", "STROKE"}, 0}},
      {TkxCGMEnum::ColourSelection, {{"INDEXED", "DIRECT"}, 0}},
      {TkxCGMEnum::ScalingMode, {{"ABSTRACT", "METRIC"}, 0}},
      {TkxCGMEnum::WidthMode, {{"ABS", "SCALED", "FRACTIONAL", "MM"}, 0}},
      {TkxCGMEnum::InteriorStyle, {{"HOLLOW", "SOLID", "PAT", "HATCH", "EMPTY", "GEOPAT", "INTERP"}, 0}},
      {TkxCGMEnum::ArcClosure, {{"PIE", "CHORD"}, 0}},
      {TkxCGMEnum::DashCap, {{"UNSPECIFIED", "BUTT", "MATCH"}, 0}},
      {TkxCGMEnum::FinalFlag, {{"NOTFINAL", "FINAL"}, 0}},
      {TkxCGMEnum::HAlign, {{"NORMHORIZ", "LEFT", "CTR", "RIGHT", "CONTHORIZ"}, 0}},
      {TkxCGMEnum::VAlign, {{"NORMVERT", "TOP", "CAP", "HALF", "BASE", "BOTTOM", "CONTVERT"}, 0}},
      {TkxCGMEnum::TextPath, {{"RIGHT", "LEFT", "UP", "DOWN"}, 0}},
      {TkxCGMEnum::CharCoding, {{"BASIC7BIT", "BASIC8BIT", "EXTD7BIT", "EXTD8BIT"}, 0}},
      {TkxCGMEnum::ColourModel, {{"RGB", "CIELAB", "CIELUV", "CMYK", "RGB-RELATED"}, 1}},
      {TkxCGMEnum::LineCap, {{"UNSPECIFIED", "BUTT", "ROUND", "PROJECTING SQUARE", "TRIANGLE"}, 1}},
      {TkxCGMEnum::LineJoin, {{"UNSPECIFIED", "MITRE", "ROUND", "BEVEL"}, 1}},
      {TkxCGMEnum::CharSetType, {{"STD94", "STD96", "STD94MULTIBYTE", "STD96MULTIBYTE", "COMPLETECODE"}, 0}},
      {TkxCGMEnum::Plain, {{}, 0}},
  };
  auto it = m.find(K);
  return it == m.end() ? m.at(TkxCGMEnum::Plain) : it->second;
}

// Ties the smallest and largest value, as written in clear text, to an integer type code and its
// width in bits. The limits are kept as text because they are compared with the tokens character
// by character.
struct IntRange {
  uint8_t Code;
  const char* Min;
  const char* Max;
  int32_t Bits;
};
const IntRange intRanges[] = {{1, "-128", "127", 8},
                              {2, "0", "255", 8},
                              {3, "-32766", "32767", 16},
                              {4, "0", "65535", 16},
                              {5, "16777215", "16777215", 24},
                              {6, "-2147483648", "2147483647", 32},
                              {7, "0", "4294967295", 32}};

}  // namespace cgmreader

using namespace cgmreader;

// Accepts any index, including the -1 of a failed lookup: out of range gives the placeholder
// entry, so callers can use the result without a check.
const TkxCGMElement& CGMElement(int32_t Index) {
  static const TkxCGMElement unknown{255, 255, "unknow"};
  const auto& t = table();
  return Index >= 0 && Index < int32_t(t.size()) ? t[std::size_t(Index)] : unknown;
}

// Returns -1 for a code that is not in the table; 0 is a valid result and means class 0, id 0.
int32_t CGMElementByCode(uint8_t Class, uint8_t Id) {
  const auto& m = byCode();
  auto it = m.find(uint16_t(Id << 8 | Class));
  return it == m.end() ? -1 : it->second;
}

// Ignores the case of the keyword; -1 means it is not in the table.
int32_t CGMElementByKeyword(std::string_view Keyword) {
  const auto& m = byKeyword();
  auto it = m.find(upperCase(Keyword));
  return it == m.end() ? -1 : it->second;
}

int32_t CGMIndex(std::string_view Keyword) { return CGMElementByKeyword(Keyword); }

// ---- state ----

TkxCGMState::TkxCGMState() { Reset(); }

// The precision fields hold the type codes that ReadIntegerOfType and ReadRealOfType switch on: 3
// is a signed 16-bit integer or a 16.16 fixed-point real. The colour precisions are plain bit
// counts instead. CharacterSets is not touched here.
void TkxCGMState::Reset() {
  IntegerPrec = IndexPrec = 3;
  NamePrec = 4;
  RealPrec = 0;
  VdcIntegerPrec = 3;
  VdcRealPrec = 3;
  ColourPrec = ColourIndexPrec = 8;
  MaxColourIndex = 63;
  ColourModel = 0;
  SelectionMode = 0;
  ExtentMin = {0, 0, 0, 0};
  ExtentMax = {255, 255, 255, 255};
  ScalingMode = 0;
  MetricScale = 0;
  CharCoding = 0;
  Clip = true;
  ClipMin = {0, 0, 0};
  ClipMax = {32767, 32767, 0};
  Line = TkxCGMLineAttr{};
  Edge = TkxCGMLineAttr{};
  Marker = TkxCGMLineAttr{};
  Marker.Type = 3;
  Marker.DefaultFraction = 0.001;
  Marker.DefaultMillimetres = 2.5;
  Fill = TkxCGMFillAttr{};
  Text = TkxCGMTextAttr{};
  Table.assign(1, 0xFFFFFF);
  VdcType = 0;
  // Must come last: it computes the widths from the attributes and VdcType set above. With mode 0
  // the marker size becomes 0.001 * 32767 = 32.767.
  SetVdcExtent({0, 0, 0}, {32767, 32767, 0});
}

// A change of type also replaces the extent by the default for that type, so an explicit extent
// has to be set after the type. Values other than 0 and 1 leave everything as it was.
void TkxCGMState::SetVdcType(int32_t Type) {
  if (Type != 0 && Type != 1) return;
  VdcType = uint8_t(Type);
  SetVdcExtent({0, 0, 0}, Type == 1 ? TFPoint{1, 1, 0} : TFPoint{32767, 32767, 0});
}

// Picks the code page from the first character of the designation; type 1 with 'A' gives 28591.
// Types count as in the CharSetType words, 0 for STD94 and 1 for STD96. A set that is not
// recognised is still appended with page 0, so list positions keep following the order of the
// calls.
void TkxCGMState::AddCharacterSet(int32_t Type, const std::string& Designation) {
  const char c = Designation.empty() ? '\0' : Designation[0];
  int32_t page = 0;
  if (Type == 0) {
    page = c == '@' ? 1200 : c == 'B' ? 20127 : c == 'C' ? 20278 : c == 'I' || c == 'J' ? 50222 : 0;
  } else if (Type == 1) {
    switch (c) {
      case 'A': page = 28591; break;
      case 'B': page = 28592; break;
      case 'C': page = 28593; break;
      case 'D': page = 28594; break;
      case 'F': page = 28597; break;
      case 'G': page = 28596; break;
      case 'H': page = 28598; break;
      case 'L': page = 28595; break;
      default: break;
    }
  }
  // A hostile list cannot grow without end.
  if (CharacterSets.size() < 256) CharacterSets.emplace_back(Designation, page);
}

// The unit of the result depends on the mode: VDC units for 0, a bare fraction for 2, millimetres
// for 3, and a factor of 1 for the rest. In mode 0 the fraction is taken of the default extent of
// the VDC type, 1 or 32767, and not of VdcMin and VdcMax.
double TkxCGMState::DefaultSize(const TkxCGMLineAttr& A) const {
  switch (A.Mode) {
    case 0: return A.DefaultFraction * (VdcType == 1 ? 1.0 : 32767.0);
    case 2: return A.DefaultFraction;
    case 3: return A.DefaultMillimetres;
    default: return 1.0;
  }
}

// Line, marker and edge widths in mode 0 are in VDC units, so they return to their defaults here.
// A width set explicitly in that mode therefore lasts only until the next extent.
void TkxCGMState::SetVdcExtent(const TFPoint& A, const TFPoint& B) {
  VdcMin = A;
  VdcMax = B;
  for (TkxCGMLineAttr* a : {&Line, &Marker, &Edge})
    if (a->Mode == 0) a->Width = DefaultSize(*a);
}

// The old width is discarded because its number would mean something else in the new unit. Modes
// outside 1 to 3 are treated as 0.
void TkxCGMState::SetWidthMode(TkxCGMLineAttr& A, int32_t Mode) {
  A.Mode = uint8_t(Mode >= 1 && Mode <= 3 ? Mode : 0);
  A.Width = DefaultSize(A);
}

// Takes the model counted from 1, as the keyword list yields it, and stores it counted from 0;
// anything outside 1 to 5 is stored as 5. For models 0 and 3 the value range is reset to the full
// range of the current colour precision, 255 for 8 bits, so the precision has to be set first and
// an explicit range afterwards.
void TkxCGMState::SetColourModel(int32_t Model) {
  ColourModel = uint8_t(Model >= 1 && Model <= 5 ? Model - 1 : 5);
  if (ColourModel == 0 || ColourModel == 3) {
    // Shifting a 32-bit value by 32 is undefined in C++, so the full mask is written out for that
    // case.
    const uint32_t m = ColourPrec >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << ColourPrec) - 1;
    ExtentMin = {0, 0, 0, 0};
    ExtentMax = {m, m, m, m};
  }
}

// Colours that were not set explicitly go back to the default colour, since a value held for one
// mode has no meaning in the other. Explicitly set colours are kept.
void TkxCGMState::SetSelectionMode(int32_t Mode) {
  if (Mode != 0 && Mode != 1) return;
  SelectionMode = uint8_t(Mode);
  for (auto* c : {&Line.Colour, &Edge.Colour, &Marker.Colour}) (void)c;
  if (!Line.ColourSet) Line.Colour = TkxCGMColour{};
  if (!Edge.ColourSet) Edge.Colour = TkxCGMColour{};
  if (!Marker.ColourSet) Marker.Colour = TkxCGMColour{};
  if (!Fill.ColourSet) Fill.Colour = TkxCGMColour{};
  if (!Text.ColourSet) Text.Colour = TkxCGMColour{};
}

// Produces a packed colour with the first component in the lowest byte. Kind is the one stored
// with the colour when it was read, so a later change of the model does not alter how that colour
// is interpreted.
int32_t TkxCGMState::ConvertColour(const TkxCGMColour& C) const {
  switch (C.Kind) {
    case 0: {
      int32_t out = 0;
      for (int k = 0; k < 3; ++k) {
        uint32_t v = std::clamp(C.V[std::size_t(k)], std::min(ExtentMin[std::size_t(k)], ExtentMax[std::size_t(k)]),
                                std::max(ExtentMin[std::size_t(k)], ExtentMax[std::size_t(k)]));
        const uint32_t lo = ExtentMin[std::size_t(k)], hi = ExtentMax[std::size_t(k)];
        // Scales the clamped value to 0 to 255 in 64 bits, since the product can exceed 32. With a
        // range of 0 to 65535, 32768 gives 32768 * 255 / 65535 = 127, rounded down. Equal limits
        // are skipped to avoid a division by zero.
        if (hi != lo) v = uint32_t((uint64_t(v - std::min(lo, v)) * 255) / uint64_t(hi > lo ? hi - lo : lo - hi));
        out |= int32_t(std::min<uint32_t>(v, 255)) << (8 * k);
      }
      return out;
    }
    case 3: {
      auto f = [&](int k) { return std::min<uint32_t>(C.V[std::size_t(k)], 255); };
      const uint32_t kk = f(3);
      // The fourth component is added to each of the other three and the sum is capped before it
      // is inverted: 100 with 50 gives 255 - 150 = 105, and 200 with 100 gives 0.
      auto ch = [&](int k) { return int32_t(255 - std::min<uint32_t>(255, f(k) + kk)); };
      return ch(0) | ch(1) << 8 | ch(2) << 16;
    }
    case cgmIndexed:
      // An index beyond the table is not an error; it takes the inverse of entry 0.
      return C.V[0] < Table.size() ? Table[C.V[0]] : inverted(Table);
    default: return 0;
  }
}

// Writing past the end fills the gap with the inverse of entry 0 as it is at that moment: setting
// entry 5 in a fresh table makes entries 1 to 4 black. The upper limit bounds the memory that a
// single index can claim.
void TkxCGMState::SetTableEntry(int64_t Index, int32_t Colour) {
  if (Index < 0 || Index > 65535) return;
  if (std::size_t(Index) >= Table.size()) Table.resize(std::size_t(Index) + 1, inverted(Table));
  Table[std::size_t(Index)] = Colour;
}

// ---- common reads ----

uint32_t TkxCGMReader::ReadComponent(int32_t Bits) {
  if (Bits == 1 || Bits == 2 || Bits == 4) return ReadBits(Bits);
  return ReadUnsignedComponent(Bits);
}

// The number of components follows the current model, three for 0 and four for 3. The model is
// stored in the colour for ConvertColour.
TkxCGMColour TkxCGMReader::ReadDirectColour() {
  TkxCGMColour c;
  c.Kind = State.ColourModel;
  c.V = {0, 0, 0, 0};
  const int n = c.Kind == 0 ? 3 : c.Kind == 3 ? 4 : 0;
  for (int k = 0; k < n; ++k) c.V[std::size_t(k)] = ReadComponent(State.ColourPrec);
  return c;
}

TkxCGMColour TkxCGMReader::ReadIndexedColour() {
  TkxCGMColour c;
  c.Kind = cgmIndexed;
  c.V = {ReadComponent(State.ColourIndexPrec), 0, 0, 0};
  return c;
}

// ---- binary ----

int32_t TkxCGMReaderBin::ReadElementHeader() {
  // The reader drops all state of the previous element first. With Partitions empty, fetch returns
  // nothing, so reads after the end of the data yield zeros.
  Partitions.clear();
  Partition = 0;
  BitsUsed = 0;
  if (Pos + 2 > Data.size()) {
    ElementEnd = Pos = Data.size();
    // The same -1 is returned for a code that is not in the table; at the end of the data the
    // position equals the size, which tells the two apart.
    return -1;
  }
  const uint8_t a = uint8_t(Data[Pos]), b = uint8_t(Data[Pos + 1]);
  Pos += 2;
  const uint8_t cls = a >> 4, id = uint8_t((a & 7) << 3 | b >> 5);
  const std::size_t len = b & 31;
  if (len < 31) {
    std::size_t end = Pos + len;
    // Elements start at even offsets, so an odd length is followed by a pad byte, and the stored
    // end includes it: 5 parameter bytes starting at offset 2 end at 8, not 7.
    if (end & 1) ++end;
    Partitions.push_back(end);
  } else {
    // Length 31 marks the long form, a chain of partitions that each begin with a two-byte word:
    // the top bit says that another follows, the other 15 give the length. 0x8004 means 4 bytes
    // and then another length word. The whole chain is walked now so that the end of the element
    // is known before any parameter is read.
    std::size_t at = Pos;
    const std::size_t first = Pos + 2;
    for (;;) {
      if (at + 2 > Data.size()) {
        // The data ends inside the chain, so the element is closed at the end of the data. Ends
        // computed from a length word may still lie beyond it; fetch limits them.
        Partitions.push_back(Data.size());
        break;
      }
      const uint32_t w = uint32_t(uint8_t(Data[at])) << 8 | uint8_t(Data[at + 1]);
      std::size_t end = at + 2 + (w & 0x7FFF);
      const bool more = w & 0x8000;
      if (!more && (end & 1)) ++end;
      Partitions.push_back(end);
      if (!more) break;
      at = end;
    }
    Pos = std::min(first, Data.size());
  }
  ElementEnd = Partitions.back();
  return CGMElementByCode(cls, id);
}

// Collects what is left of the element across its partitions. A block that comes back short means
// the element is exhausted.
std::string TkxCGMReaderBin::ElementBytes() {
  std::string out;
  uint8_t b[256];
  for (;;) {
    const std::size_t n = fetch(b, sizeof b);
    out.append(reinterpret_cast<const char*>(b), n);
    if (n < sizeof b) break;
  }
  return out;
}

// The binary reads get their bytes through here, so partition borders are invisible to them and a
// value may straddle one. Returns fewer than N bytes when the element or the data ends, and leaves
// the rest of Out unchanged, which is why callers clear their buffers first.
std::size_t TkxCGMReaderBin::fetch(uint8_t* Out, std::size_t N) {
  std::size_t got = 0;
  while (got < N) {
    if (Partition >= Partitions.size()) break;
    const std::size_t end = std::min(Partitions[Partition], Data.size());
    if (Pos >= end) {
      if (Partition + 1 >= Partitions.size() || Pos >= Data.size()) break;
      ++Partition;
      // Steps over the length word between two partitions. The loop then checks again, so an empty
      // partition is passed over as well.
      Pos = std::min(end + 2, Data.size());
      continue;
    }
    const std::size_t k = std::min(N - got, end - Pos);
    std::memcpy(Out + got, Data.data() + Pos, k);
    Pos += k;
    got += k;
  }
  return got;
}

// Goes through fetch instead of adding to Pos, because length words between partitions must not be
// counted as parameter bytes.
void TkxCGMReaderBin::skip(std::size_t N) {
  uint8_t b[64];
  while (N > 0) {
    const std::size_t k = fetch(b, std::min(N, sizeof b));
    if (k == 0) break;
    N -= k;
  }
}

uint8_t TkxCGMReaderBin::byte() {
  uint8_t b = 0;
  fetch(&b, 1);
  return b;
}

// Values are stored with the high byte first. Codes 1, 3 and 6 are signed, and code 0, no known
// precision, is read like code 4, as unsigned 16 bits. If the element ends early the missing low
// bytes count as zero: a lone 0x12 read as code 3 gives 0x1200.
int64_t TkxCGMReaderBin::ReadIntegerOfType(uint8_t Code) {
  uint8_t b[4] = {0, 0, 0, 0};
  switch (Code) {
    case 1: fetch(b, 1); return int8_t(b[0]);
    case 2: fetch(b, 1); return b[0];
    case 3: fetch(b, 2); return int16_t(uint16_t(b[0] << 8 | b[1]));
    case 0:
    case 4: fetch(b, 2); return uint16_t(b[0] << 8 | b[1]);
    case 5: fetch(b, 3); return int64_t(b[0]) << 16 | int64_t(b[1]) << 8 | b[2];
    case 6:
    case 7: fetch(b, 4); return int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
    default: return 0;
  }
}

// Codes 0 to 2 are floating point; infinities and NaN become 0 so that they cannot spread into
// coordinates.
double TkxCGMReaderBin::ReadRealOfType(uint8_t Code) {
  uint8_t b[8] = {0};
  switch (Code) {
    case 0:
    case 1: {
      fetch(b, 4);
      const uint32_t v = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
      float f;
      std::memcpy(&f, &v, 4);
      return std::isfinite(f) ? f : 0;
    }
    case 2: {
      fetch(b, 8);
      uint64_t v = 0;
      for (int i = 0; i < 8; ++i) v = v << 8 | b[i];
      double d;
      std::memcpy(&d, &v, 8);
      return std::isfinite(d) ? d : 0;
    }
    case 3: {
      fetch(b, 4);
      // Fixed point: a signed whole part plus a fraction that is always added upwards. The bytes
      // FF FE 80 00 give -2 + 0.5 = -1.5. Code 4 works the same way with 32 bits for each half.
      return int16_t(uint16_t(b[0] << 8 | b[1])) + double(uint16_t(b[2] << 8 | b[3])) / 65536.0;
    }
    case 4: {
      fetch(b, 8);
      const int32_t whole = int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]);
      const uint32_t frac = uint32_t(b[4]) << 24 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 8 | b[7];
      return whole + double(frac) / 4294967296.0;
    }
    default: return 0;
  }
}

// A count byte below 255 gives the length directly. 255 announces chunks, each with a two-byte
// word whose top bit says that another chunk follows and whose other 15 bits give its length. The
// result is cut to the bytes actually present, so a count larger than the element does not pad the
// string.
std::string TkxCGMReaderBin::ReadString() {
  std::size_t n = byte();
  if (AtElementEnd() && n == 0) return {};
  std::string s;
  if (n < 255) {
    s.resize(n);
    s.resize(fetch(reinterpret_cast<uint8_t*>(s.data()), n));
    return s;
  }
  for (;;) {
    uint8_t w[2] = {0, 0};
    if (fetch(w, 2) < 2) break;
    const std::size_t len = std::size_t(w[0] & 0x7F) << 8 | w[1];
    const std::size_t at = s.size();
    s.resize(at + len);
    const std::size_t got = fetch(reinterpret_cast<uint8_t*>(s.data()) + at, len);
    s.resize(at + got);
    if (got < len || !(w[0] & 0x80)) break;
  }
  return s;
}

// The sign cast keeps negative private values: 0xFFFF becomes -1. Kind is not needed, because the
// binary form stores the number itself.
int32_t TkxCGMReaderBin::ReadEnum(TkxCGMEnum Kind) { return int32_t(int16_t(ReadIntegerOfType(4))); }

// The file gives a width in bits, read with the integer precision still in force; the result is
// the matching code for ReadIntegerOfType, or 0 for another width.
uint8_t TkxCGMReaderBin::ReadPrecisionType() {
  switch (ReadInteger()) {
    case 8: return 1;
    case 16: return 3;
    case 24: return 5;
    case 32: return 6;
    default: return 0;
  }
}

// Form 0 is floating point with exponent and fraction widths, form 1 is fixed point with whole and
// fraction widths. The separate initialisers run from left to right, which keeps the three reads
// in file order.
uint8_t TkxCGMReaderBin::ReadRealPrecisionType() {
  const int64_t form = ReadIntegerOfType(4), a = ReadInteger(), b = ReadInteger();
  if (form == 0 && a == 9 && b == 23) return 1;
  if (form == 0 && a == 12 && b == 52) return 2;
  if (form == 1 && a == 16 && b == 16) return 3;
  if (form == 1 && a == 32 && b == 32) return 4;
  return 0;
}

// Bits come from the high end of each byte, and the unread rest stays in CurrentByte for the next
// call: two reads of 4 bits from 0xA5 give 0xA and then 5. Whole bytes take the short path only
// when no partly used byte is pending.
uint32_t TkxCGMReaderBin::ReadBits(int32_t N) {
  uint32_t v = 0;
  if (BitsUsed == 0 && N % 8 == 0) {
    for (int32_t i = 0; i < N / 8; ++i) v = v << 8 | byte();
    return v;
  }
  for (int32_t i = 0; i < N; ++i) {
    if (BitsUsed == 0) CurrentByte = byte();
    v = v << 1 | ((CurrentByte >> (7 - BitsUsed)) & 1);
    if (++BitsUsed == 8) BitsUsed = 0;
  }
  return v;
}

// Discards the rest of a partly used byte, so the next bit read starts on a fresh one.
void TkxCGMReaderBin::EndBits() { BitsUsed = 0; }

// Rounds the width down to whole bytes, so 24 bits take three. Widths below 8 or above 39 take two
// bytes.
uint32_t TkxCGMReaderBin::ReadUnsignedComponent(int32_t Bits) {
  int32_t bytes = Bits / 8;
  if (Bits < 8 || Bits > 39) bytes = 2;
  if (bytes > 4) bytes = 4;
  uint32_t v = 0;
  for (int32_t i = 0; i < bytes; ++i) v = v << 8 | byte();
  return v;
}

// ---- clear text ----

void TkxCGMReaderStr::tokenise() {
  Tokens.clear();
  Token = 0;
  InBits = false;
  Split = false;
  while (Pos < Data.size() && std::strchr(" \t\r\n", Data[Pos]) && Data[Pos]) ++Pos;
  std::string gathered;
  // Turns the gathered characters into tokens with the parentheses removed, so points written in
  // brackets read like plain numbers: "5)(6" gives 5 and 6. Empty pieces produce no token.
  auto flush = [&] {
    std::string g;
    g.swap(gathered);
    while (!g.empty()) {
      const auto open = g.find('(');
      if (open != std::string::npos) {
        const auto close = g.find(')');
        if (close != std::string::npos && close < open) {
          if (close > 0) Tokens.push_back(g.substr(0, close));
          g.erase(0, close + 1);
          continue;
        }
        g.erase(0, open + 1);
        continue;
      }
      const auto close = g.find(')');
      if (close != std::string::npos) {
        if (close > 0) Tokens.push_back(g.substr(0, close));
        g.erase(0, close + 1);
        continue;
      }
      Tokens.push_back(g);
      break;
    }
  };
  while (Pos < Data.size()) {
    const char c = Data[Pos++];
    if (c == '"' || c == '\'') {
      // Whatever was gathered before the quote becomes a token of its own first. The quoted text
      // is then stored verbatim as one token, even if empty, so separators and parentheses inside
      // it have no effect. Without a closing quote it runs to the end of the data.
      flush();
      const std::size_t e = Data.find(c, Pos);
      Tokens.push_back(Data.substr(Pos, e == std::string::npos ? std::string::npos : e - Pos));
      Pos = e == std::string::npos ? Data.size() : e + 1;
    } else if (c == '%') {
      // Text between percent signs is a comment and is skipped without ending the current token.
      const std::size_t e = Data.find('%', Pos);
      Pos = e == std::string::npos ? Data.size() : e + 1;
    } else if (c == '$' || c == '_') {
    } else if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      flush();
      // Only a semicolon outside quotes and comments ends the element; line breaks merely separate
      // tokens. Pos is left at the start of the next element.
      if (c == ';') return;
    } else {
      gathered += c;
    }
  }
  flush();
}

// Tokens[0] is the keyword and Token still points at it, so the first parameter read moves on to
// Tokens[1].
int32_t TkxCGMReaderStr::ReadElementHeader() {
  tokenise();
  if (Tokens.empty()) return -1;
  return CGMElementByKeyword(Tokens[0]);
}

// Advances before reading. Past the last token it returns a shared empty string, which the numeric
// reads turn into 0.
const std::string& TkxCGMReaderStr::next() {
  static const std::string empty;
  ++Token;
  return Token < Tokens.size() ? Tokens[Token] : empty;
}

namespace cgmreader {
// The part of a token from its first digit or minus sign to its last digit.
std::string numericPart(const std::string& T) {
  // Strips surrounding characters, so "12mm" gives "12". A leading decimal point is accepted too;
  // a token without digits gives an empty result.
  const auto a = T.find_first_of("-0123456789.");
  const auto b = T.find_last_of("0123456789");
  if (a == std::string::npos || b == std::string::npos || b < a) return {};
  return T.substr(a, b - a + 1);
}
}  // namespace cgmreader

// The type code is irrelevant in text. The whole numeric part must be an integer: "3.7" stops at
// the point and gives 0, not 3.
int64_t TkxCGMReaderStr::ReadIntegerOfType(uint8_t) {
  const std::string n = numericPart(next());
  if (n.empty()) return 0;
  char* e = nullptr;
  const long long v = std::strtoll(n.c_str(), &e, 10);
  return e && *e == 0 ? v : 0;
}

double TkxCGMReaderStr::ReadRealOfType(uint8_t) {
  const std::string n = numericPart(next());
  if (n.empty()) return 0;
  char* e = nullptr;
  const double v = std::strtod(n.c_str(), &e);
  return std::isfinite(v) ? v : 0;
}

std::string TkxCGMReaderStr::ReadString() { return next(); }

int32_t TkxCGMReaderStr::ReadEnum(TkxCGMEnum Kind) {
  const std::string t = upperCase(next());
  // Handled apart from the word lists because its values do not follow the word order: OFF and
  // INVIS both mean 0, ON and VIS both mean 1.
  if (Kind == TkxCGMEnum::EdgeFlag) {
    static const char* w[] = {"OFF", "ON", "INVIS", "VIS", "CLOSEINVIS", "CLOSEVIS"};
    static const int32_t v[] = {0, 1, 0, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
      if (t == w[i]) return v[i];
    return -1;
  }
  const EnumWords& ew = enumWords(Kind);
  if (ew.Words.empty()) {
    // No keyword list: a number.
    const std::string n = numericPart(t);
    return n.empty() ? 0 : int32_t(std::strtol(n.c_str(), nullptr, 10));
  }
  for (std::size_t i = 0; i < ew.Words.size(); ++i)
    if (t == ew.Words[i]) return int32_t(i) + ew.Base;
  // An unknown keyword gives -1, which no listed word yields, so callers can tell it from a real
  // value.
  return -1;
}

// Clear text states a precision as its smallest and largest value: "0" and "255" give code 2. The
// upper limit must match exactly; a missing lower one is accepted.
uint8_t TkxCGMReaderStr::ReadPrecisionType() {
  const std::string mn = next(), mx = next();
  for (const IntRange& r : intRanges)
    if (mx == r.Max && (mn.empty() || mn == r.Min)) return r.Code;
  return 0;
}

// Consumes the three parameters so that later reads stay in step. The code can be 0 because
// ReadRealOfType ignores it here.
uint8_t TkxCGMReaderStr::ReadRealPrecisionType() {
  next(), next(), next();
  return 0;
}

// Only the largest value is given, so it alone selects the width: 255 gives 8 bits and 65535 gives
// 16.
int32_t TkxCGMReaderStr::ReadColourPrecisionBits() {
  const std::string mx = next();
  for (const IntRange& r : intRanges)
    if (mx == r.Max) return r.Bits;
  return 0;
}

void TkxCGMReaderStr::BeginBits() {
  // Hexadecimal digit pairs, one byte each (split once per element).
  if (!Split && Token + 1 < Tokens.size() && Tokens[Token + 1].size() >= 2) {
    Split = true;
    const std::size_t pairs = Tokens[Token + 1].size() / 2;
    std::vector<std::string> pieces;
    for (std::size_t t = Token + 1; t < Tokens.size(); ++t)
      for (std::size_t k = 0; k < pairs && 2 * k + 1 < Tokens[t].size(); ++k) pieces.push_back(Tokens[t].substr(2 * k, 2));
    // Tokens already read stay in place and the pairs replace the unread ones, so next() now
    // delivers one byte per call: "FF00A1" becomes FF, 00, A1. Split prevents a second pass over
    // the pairs when BeginBits is called again for the same element.
    Tokens.resize(Token + 1);
    Tokens.insert(Tokens.end(), pieces.begin(), pieces.end());
  }
  InBits = true;
  BitsUsed = 0;
}

// Works like the binary bit reader, with each token supplying one byte in hexadecimal; a missing
// token counts as 0.
uint32_t TkxCGMReaderStr::ReadBits(int32_t N) {
  uint32_t v = 0;
  for (int32_t i = 0; i < N; ++i) {
    if (BitsUsed == 0) CurrentByte = uint32_t(std::strtoul(next().c_str(), nullptr, 16)) & 255;
    v = v << 1 | ((CurrentByte >> (7 - BitsUsed)) & 1);
    if (++BitsUsed == 8) BitsUsed = 0;
  }
  return v;
}

// Drops the rest of the current byte and returns ReadUnsignedComponent to decimal numbers.
void TkxCGMReaderStr::EndBits() {
  BitsUsed = 0;
  InBits = false;
}

uint32_t TkxCGMReaderStr::ReadUnsignedComponent(int32_t Bits) {
  // Colour values outside cell data are decimal numbers; inside, each byte
  // is a pair of hexadecimal digits.
  if (!InBits) return uint32_t(ReadIntegerOfType(7));
  int32_t bytes = Bits / 8;
  if (Bits < 8 || Bits > 39) bytes = 2;
  if (bytes > 4) bytes = 4;
  uint32_t v = 0;
  for (int32_t i = 0; i < bytes; ++i) {
    const std::string& t = next();
    // Stops at the end of the tokens and keeps the bytes read so far without shifting them
    // further.
    if (t.empty()) break;
    v = v << 8 | (uint32_t(std::strtoul(t.c_str(), nullptr, 16)) & 255);
  }
  return v;
}

// Tries the data as binary first, passing over elements with index 0 until a real one appears. If
// that is BEGMF, index 1, the reader is rewound and returned. Otherwise the data is taken as clear
// text: its letters "BE" would decode as class 4, id 18, which is not index 1. Empty data also
// ends up with the text reader.
std::unique_ptr<TkxCGMReader> CreateCGMReader(std::string Bytes) {
  auto bin = std::make_unique<TkxCGMReaderBin>();
  // Bytes is not moved here because the clear-text reader may still need it below.
  bin->Load(Bytes);
  int32_t first = -1;
  while (bin->Position() + 1 < bin->Size()) {
    first = bin->ReadElementHeader();
    if (first != 0) break;
    bin->MoveToElementEnd();
  }
  if (first == 1) {
    bin->Rewind();
    return bin;
  }
  auto str = std::make_unique<TkxCGMReaderStr>();
  str->Load(std::move(Bytes));
  return str;
}

}  // namespace kv::cad
