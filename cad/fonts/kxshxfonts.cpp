/*
 * Reads compiled shape font files and turns texts into pen strokes and boxes. A font object
 * recognises the file kind by its signature, reads the index, and interprets a shape's bytes on
 * first use into a cached outline with metrics. The font list resolves names through its search
 * folders and keeps the loaded fonts and the text styles, which refer to fonts by index. Drawing
 * and measuring share one walk over the text that chooses between a primary and an optional big
 * font. File lookups go through process-wide caches under one mutex; fonts and lists take no lock
 * for their own state.
 */
#include "cad/fonts/kxshxfonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Subshape chains deeper than this fail; a shape calling itself fails at once.
constexpr int kMaxSubshapeDepth = 32;
// A shape's cached outline may hold no more points than this (subshapes
// calling subshapes many times over could otherwise multiply without end).
constexpr std::size_t kMaxShapePoints = 100000;
// Font files larger than this are not read.
constexpr std::uintmax_t kMaxFontFileSize = 64u * 1024u * 1024u;

// --- Names and paths --------------------------------------------------------

bool IsSeparator(char C) { return C == '/' || C == '\\'; }

bool HasFolder(std::string_view Name) {
  return std::any_of(Name.begin(), Name.end(), IsSeparator);
}

std::string FilePart(std::string_view Name) {
  std::size_t I = Name.size();
  while (I > 0 && !IsSeparator(Name[I - 1])) --I;
  return std::string(Name.substr(I));
}

std::string FolderPart(std::string_view Name) {
  std::size_t I = Name.size();
  while (I > 0 && !IsSeparator(Name[I - 1])) --I;
  return std::string(Name.substr(0, I));
}

// Looks at the file part alone, so a dot in a folder name does not count, and neither does a
// leading dot: "a.b/txt" and ".shx" have no extension by this rule.
bool HasExtension(std::string_view Name) {
  const std::string F = FilePart(Name);
  const std::size_t Dot = F.rfind('.');
  return Dot != std::string::npos && Dot > 0;
}

std::string WithShxExtension(std::string_view Name) {
  std::string S(Name);
  if (!S.empty() && !HasExtension(S)) S += ".SHX";
  return S;
}

// The file name with its extension replaced by ".SHX".
std::string AsShxFileName(std::string_view Name) {
  std::string F = FilePart(Name);
  const std::size_t Dot = F.rfind('.');
  if (Dot != std::string::npos && Dot > 0) F.resize(Dot);
  return F + ".SHX";
}

std::string UpperExtension(std::string_view Name) {
  const std::string F = FilePart(Name);
  const std::size_t Dot = F.rfind('.');
  return Dot == std::string::npos ? std::string() : UpperCase(F.substr(Dot));
}

// A path as the local file system takes it: "\" becomes "/".
std::string Native(std::string_view Path) {
  std::string S(Path);
  std::replace(S.begin(), S.end(), '\\', '/');
  return S;
}

// --- Existence caches ---------------------------------------------------------

struct ExistenceCaches {
  // Guards the three maps. The mutex is not recursive, so code that holds it must not call
  // ResolveFile, SHXNoteFileMissing or the other functions that lock it.
  std::mutex Lock;
  std::map<std::string, bool> Folders;  // upper-cased folder -> exists
  // upper-cased folder -> (upper-cased file name -> real file name)
  std::map<std::string, std::map<std::string, std::string>> Listings;
  std::map<std::string, std::string> Files;  // upper-cased path -> real path ("" = none)
};

ExistenceCaches& Caches() {
  static ExistenceCaches C;
  return C;
}

bool FolderExistsUncached(const std::string& Folder) {
  std::error_code Ec;
  return !Folder.empty() && std::filesystem::is_directory(Native(Folder), Ec);
}

// The real path of a file, its name compared without regard to case within
// its folder; empty when there is none.
std::string ResolveFileUncached(const std::string& Path, ExistenceCaches& C) {
  // The caller must hold the lock, because a new listing may be added to C.Listings here. The
  // exact path is tried first; after that the file name is matched without case, while the folder
  // is used as given: "fonts/TXT.SHX" can find "fonts/txt.shx".
  if (Path.empty()) return {};
  const std::string N = Native(Path);
  std::error_code Ec;
  if (std::filesystem::is_regular_file(N, Ec)) return N;
  std::string Folder = FolderPart(N);
  const std::string Name = UpperCase(FilePart(N));
  if (Name.empty()) return {};
  const std::string FolderKey = UpperCase(Folder);
  auto It = C.Listings.find(FolderKey);
  if (It == C.Listings.end()) {
    std::map<std::string, std::string> Listing;
    const std::string Dir = Folder.empty() ? std::string(".") : Folder;
    std::filesystem::directory_iterator D(Dir, Ec), End;
    for (int Guard = 0; !Ec && D != End && Guard < 100000; D.increment(Ec), ++Guard) {
      std::error_code E2;
      if (!D->is_regular_file(E2)) continue;
      const std::string Real = D->path().filename().string();
      Listing.emplace(UpperCase(Real), Real);
    }
    It = C.Listings.emplace(FolderKey, std::move(Listing)).first;
  }
  const auto F = It->second.find(Name);
  if (F == It->second.end()) return {};
  return Folder + F->second;
}

std::string ResolveFile(const std::string& Path) {
  ExistenceCaches& C = Caches();
  std::lock_guard<std::mutex> G(C.Lock);
  const std::string Key = UpperCase(Native(Path));
  const auto It = C.Files.find(Key);
  if (It != C.Files.end()) return It->second;
  std::string Real = ResolveFileUncached(Path, C);
  // Failures are cached too, as empty strings, so a file that appears later stays unseen until
  // SHXClearExistenceCaches runs.
  C.Files.emplace(Key, Real);
  return Real;
}

bool ReadFileBytes(const std::string& Path, std::vector<uint8_t>& Bytes, std::size_t Limit) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  // The buffer takes the full limit and then shrinks to what arrived. A shorter file sets the
  // end-of-file state but not bad(), so it counts as read and callers must check the size.
  Bytes.resize(Limit);
  In.read(reinterpret_cast<char*>(Bytes.data()), std::streamsize(Limit));
  Bytes.resize(std::size_t(In.gcount()));
  return !In.bad();
}

// --- Little-endian reading ----------------------------------------------------

uint16_t U16(const std::vector<uint8_t>& B, std::size_t At) { return uint16_t(B[At] | (B[At + 1] << 8)); }
// Neither reader checks bounds: the caller must have made sure that At + 3, or At + 1 for U16,
// lies inside the data.
uint32_t U32(const std::vector<uint8_t>& B, std::size_t At) {
  return uint32_t(B[At]) | (uint32_t(B[At + 1]) << 8) | (uint32_t(B[At + 2]) << 16) | (uint32_t(B[At + 3]) << 24);
}

bool HasPrefix(const std::vector<uint8_t>& B, std::string_view Prefix) {
  return B.size() >= Prefix.size() && std::memcmp(B.data(), Prefix.data(), Prefix.size()) == 0;
}

// Length of the zero-terminated name at the start of a definition (at most
// 129 characters and never beyond Size); Skip is where the bytes after it
// begin.
std::string ReadName(const uint8_t* P, std::size_t Size, std::size_t& Skip) {
  // For the bytes 'A', 0, 7 the name is "A" and Skip is 2, the position of the 7. If a short
  // definition has no 0, Skip equals Size and nothing follows the name.
  std::size_t N = 0;
  const std::size_t Limit = std::min<std::size_t>(Size, 129);
  while (N < Limit && P[N] != 0) ++N;
  Skip = N < Size ? N + 1 : Size;
  return std::string(reinterpret_cast<const char*>(P), N);
}

void WidenBox(TkxSHXShapeMetrics& M, double X, double Y) {
  M.MinX = std::min(M.MinX, X);
  M.MaxX = std::max(M.MaxX, X);
  M.MinY = std::min(M.MinY, Y);
  M.MaxY = std::max(M.MaxY, Y);
}

// The box of an outline: every pen-down point and its predecessor, arcs
// sampled about their centres.
void ComputeBox(const TkxSHXPointList& Pts, TkxSHXShapeMetrics& M) {
  M.MinX = 1e300;
  M.MaxX = -1e300;
  M.MaxY = -100000.0;
  M.MinY = 100000.0;
  bool Any = false;
  for (std::size_t I = 1; I < Pts.size(); ++I) {
    const TkxSHXPoint& Q = Pts[I];
    if (!Q.PenDown) continue;
    const TkxSHXPoint& P = Pts[I - 1];
    Any = true;
    WidenBox(M, P.X, P.Y);
    WidenBox(M, Q.X, Q.Y);
    if (Q.Bulge != 0) {
      const double Dx = Q.X - P.X, Dy = Q.Y - P.Y;
      const double Chord = std::hypot(Dx, Dy);
      // Without a chord there is no normal to place the centre on, and the division below would be
      // by zero.
      if (Chord <= 0) continue;
      // The bulge is the tangent of a quarter of the arc's angle, positive for anticlockwise: 1 is
      // a half circle, 0.414 a quarter circle.
      const double Angle = 4.0 * std::atan(Q.Bulge);
      // Centre: from the chord's middle along its normal.
      const double D = Chord * (1.0 - Q.Bulge * Q.Bulge) / (4.0 * Q.Bulge);
      // D is signed along the left normal (-Dy, Dx). A half circle gives D = 0, the chord's
      // middle; a quarter circle of radius 1 has chord 1.414 and D = 0.707.
      const double Cx = (P.X + Q.X) / 2 - Dy / Chord * D;
      const double Cy = (P.Y + Q.Y) / 2 + Dx / Chord * D;
      // Four points between the ends, or fourteen from a bulge of 0.5 on, are found by rotating
      // the start about the centre. The box is therefore close to the true arc, not exact.
      const int Steps = std::fabs(Q.Bulge) < 0.5 ? 5 : 15;
      for (int S = 1; S < Steps; ++S) {
        const double A = Angle * S / Steps;
        const double C = std::cos(A), Sn = std::sin(A);
        const double X = Cx + (P.X - Cx) * C - (P.Y - Cy) * Sn;
        const double Y = Cy + (P.X - Cx) * Sn + (P.Y - Cy) * C;
        WidenBox(M, X, Y);
      }
    }
  }
  // A shape without strokes, such as a blank, gets a zero box instead of the starting values.
  if (!Any) {
    M.MinX = M.MaxX = M.MaxY = M.MinY = 0;
    return;
  }
  if (std::fabs(M.MaxY) > 90000.0 || std::fabs(M.MinY) > 90000.0) M.MaxY = M.MinY = 0;
}

// Directions for vector codes, anticlockwise from +X in the order of the low four bits. The longer
// axis has length 1, so a vector of length 2 in direction 1 moves by (2, 1), not by a true
// distance of 2.
const double kVectorDir[16][2] = {{1, 0},   {1, 0.5},   {1, 1},   {0.5, 1},  {0, 1},  {-0.5, 1},
                                  {-1, 1},  {-1, 0.5},  {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1},
                                  {0, -1},  {0.5, -1},  {1, -1},  {1, -0.5}};

}  // namespace

// --- Existence answers --------------------------------------------------------

bool SHXFolderExists(const std::string& Folder) {
  ExistenceCaches& C = Caches();
  std::lock_guard<std::mutex> G(C.Lock);
  const std::string Key = UpperCase(Native(Folder));
  const auto It = C.Folders.find(Key);
  if (It != C.Folders.end()) return It->second;
  const bool Exists = FolderExistsUncached(Folder);
  C.Folders.emplace(Key, Exists);
  return Exists;
}

bool SHXFileExists(const std::string& FileName) { return !ResolveFile(FileName).empty(); }

void SHXNoteFileMissing(const std::string& FileName) {
  ExistenceCaches& C = Caches();
  std::lock_guard<std::mutex> G(C.Lock);
  // Assignment, not emplace: a real path cached earlier must give way, so that later lookups treat
  // the file as missing without touching the disk.
  C.Files[UpperCase(Native(FileName))] = std::string();
}

void SHXClearExistenceCaches() {
  ExistenceCaches& C = Caches();
  std::lock_guard<std::mutex> G(C.Lock);
  C.Folders.clear();
  C.Listings.clear();
  C.Files.clear();
}

// --- TkxSHXFont ---------------------------------------------------------------

TkxSHXFont::TkxSHXFont(std::string P) : Path(std::move(P)) { CodeTable.fill(0xFFFF); }

TkxSHXFont::~TkxSHXFont() = default;

// Path survives, so LoadFont can be tried again on the same object. Clearing the shapes also drops
// their cached outlines; 0xFFFF in the code table stands for no shape.
void TkxSHXFont::Reset() {
  CodeTable.fill(0xFFFF);
  Shapes.clear();
  NameIndex.clear();
  EscapeRanges.clear();
  ShapeFile = false;
  ExtendedBig = false;
  Above = Below = 0;
  Modes = Encoding = FontType = ExtHeight = ExtWidth = 0;
  Kind = kSHXNotLoaded;
}

bool TkxSHXFont::LoadFont() {
  Reset();
  const std::string Real = ResolveFile(Path);
  if (Real.empty()) return false;
  // The header first: a file of another kind is not read whole (it is tried
  // again at every use).
  std::vector<uint8_t> Bytes;
  if (!ReadFileBytes(Real, Bytes, 129)) {
    SHXNoteFileMissing(Path);
    return false;
  }
  // A file without a known signature makes LoadFont return true while Kind stays kSHXNotLoaded, so
  // the result alone does not tell whether the font can draw.
  uint8_t NewKind = kSHXNotLoaded;
  if (HasPrefix(Bytes, "AutoCAD-86 shapes 1.1") || HasPrefix(Bytes, "AutoCAD-86 shapes 1.0"))
    NewKind = kSHXShapes;
  else if (HasPrefix(Bytes, "AutoCAD-86 bigfont 1.0"))
    NewKind = kSHXBigFont;
  else if (HasPrefix(Bytes, "AutoCAD-86 unifont 1.0"))
    NewKind = kSHXUnicode;
  else
    return true;  // not a shape font: stays not loaded
  std::error_code Ec;
  const std::uintmax_t Size = std::filesystem::file_size(Real, Ec);
  if (Ec || Size > kMaxFontFileSize || !ReadFileBytes(Real, Bytes, std::size_t(Size))) {
    SHXNoteFileMissing(Path);
    return false;
  }
  FileSize = Bytes.size();
  // LoadShapeData reopens the file through Path later, so it must hold the real name from here on.
  Path = Real;
  Kind = NewKind;
  const bool Ok = Kind == kSHXShapes ? ReadShapesFile(Bytes)
                  : Kind == kSHXBigFont ? ReadBigFont(Bytes)
                                        : ReadUnicodeFont(Bytes);
  if (!Ok) {
    // Parsing fills the members as it goes; Reset removes what a failed attempt left and puts Kind
    // back.
    Reset();
    SHXNoteFileMissing(Path);
    return false;
  }
  return true;
}

bool TkxSHXFont::ReadShapesFile(const std::vector<uint8_t>& B) {
  // The entry count sits at offset 28 and the index at 30, four bytes per entry: number and
  // length. Offsets are not stored but summed from the lengths: with 2 entries the first
  // definition starts at 30 + 8 = 38, and if it is 10 bytes long the second starts at 48.
  if (B.size() < 30) return false;
  const std::size_t Count = U16(B, 28);
  const std::size_t IndexAt = 30;
  // An index that claims more entries than the file holds is cut to those.
  const std::size_t Fit = (B.size() - IndexAt) / 4;
  const std::size_t N = std::min(Count, Fit);
  Shapes.resize(N);
  std::size_t Offset = IndexAt + 4 * Count;
  for (std::size_t I = 0; I < N; ++I) {
    TkxSHXRecord& R = Shapes[I];
    R.Number = U16(B, IndexAt + 4 * I);
    R.Length = U16(B, IndexAt + 4 * I + 2);
    R.Offset = uint32_t(std::min<std::size_t>(Offset, 0xFFFFFFFFu));
    Offset += R.Length;
    // A repeated number replaces the earlier entry. An index here is at most 65534, so it never
    // collides with the 0xFFFF marker.
    if (R.Number >= 1 && R.Number <= 255) CodeTable[R.Number] = uint16_t(I);
  }
  bool HasInfo = false;
  for (TkxSHXRecord& R : Shapes) {
    // Record 0 describes the font: its name, then a byte each for Above, Below and Modes. Bytes
    // that a short record lacks keep the zeros from Reset.
    if (R.Number != 0) continue;
    HasInfo = true;
    if (R.Offset < B.size()) {
      const std::size_t Len = std::min<std::size_t>(R.Length, B.size() - R.Offset);
      std::size_t Skip = 0;
      R.Name = ReadName(B.data() + R.Offset, Len, Skip);
      const uint8_t* P = B.data() + R.Offset + Skip;
      const std::size_t Rest = Len - Skip;
      if (Rest > 0) Above = P[0];
      if (Rest > 1) Below = P[1];
      if (Rest > 2) Modes = P[2];
    }
    break;
  }
  // Without record 0 the file is a collection of named shapes. The names are read at once, because
  // FindShape searches them before any shape's data is loaded.
  if (!HasInfo) {
    ShapeFile = true;
    for (TkxSHXRecord& R : Shapes) {
      if (R.Offset >= B.size()) continue;
      const std::size_t Len = std::min<std::size_t>(R.Length, B.size() - R.Offset);
      std::size_t Skip = 0;
      R.Name = UpperCase(ReadName(B.data() + R.Offset, Len, Skip));
    }
  }
  return true;
}

// The range count is at offset 29 and the ranges follow from 31, four bytes each. After them come
// index entries of eight bytes: number, length and absolute offset.
bool TkxSHXFont::ReadBigFont(const std::vector<uint8_t>& B) {
  if (B.size() < 31) return false;
  const std::size_t RangeCount = U16(B, 29);
  std::size_t Pos = 31;
  for (std::size_t I = 0; I < RangeCount && Pos + 4 <= B.size(); ++I, Pos += 4)
    EscapeRanges.emplace_back(U16(B, Pos), U16(B, Pos + 2));
  Pos = 31 + 4 * RangeCount;
  // Index entries run up to the first definition (the font information).
  std::size_t FirstOffset = 0;
  bool First = true;
  // The first entry's offset marks where the definitions begin and so bounds the index: with
  // entries from 39 and FirstOffset 71, four entries fit.
  while (Pos + 8 <= B.size() && (First || Pos + 8 <= FirstOffset)) {
    TkxSHXRecord R;
    R.Number = U16(B, Pos);
    R.Length = U16(B, Pos + 2);
    R.Offset = U32(B, Pos + 4);
    Pos += 8;
    if (First) {
      FirstOffset = R.Offset;
      First = false;
      if (R.Offset < B.size()) {
        const std::size_t Len = std::min<std::size_t>(R.Length, B.size() - R.Offset);
        std::size_t Skip = 0;
        R.Name = ReadName(B.data() + R.Offset, Len, Skip);
        const uint8_t* P = B.data() + R.Offset + Skip;
        const std::size_t Rest = Len - Skip;
        // The length tells two layouts apart. A name, its 0 and five more bytes mean an extended
        // font, with height, modes and width at 0, 2 and 3; Above and Below then stay 0.
        if (R.Length == R.Name.size() + 6) {
          ExtendedBig = true;
          if (Rest > 0) ExtHeight = P[0];
          if (Rest > 2) Modes = P[2];
          if (Rest > 3) ExtWidth = P[3];
        } else {
          if (Rest > 0) Above = P[0];
          if (Rest > 1) Below = P[1];
          if (Rest > 2) Modes = P[2];
        }
      }
      Shapes.push_back(std::move(R));
      continue;
    }
    if (R.Number == 0) continue;
    Shapes.push_back(std::move(R));
  }
  // IndexOfShape searches by bisection and needs this order. A stable sort keeps file order among
  // equal numbers, so the first of them is found.
  std::stable_sort(Shapes.begin(), Shapes.end(),
                   [](const TkxSHXRecord& A, const TkxSHXRecord& C) { return A.Number < C.Number; });
  return true;
}

// Each definition is preceded by its own number and length, so the file is walked from the start.
// The count at offset 25 includes the font information, which is why the loop below begins at 1.
bool TkxSHXFont::ReadUnicodeFont(const std::vector<uint8_t>& B) {
  if (B.size() < 31) return false;
  const std::size_t Count = U16(B, 25);
  std::size_t Pos = 27;
  TkxSHXRecord Info;
  Info.Number = U16(B, Pos);
  Info.Length = U16(B, Pos + 2);
  Pos += 4;
  Info.Offset = uint32_t(Pos);
  {
    const std::size_t Len = std::min<std::size_t>(Info.Length, B.size() - Pos);
    std::size_t Skip = 0;
    Info.Name = ReadName(B.data() + Pos, Len, Skip);
    const uint8_t* P = B.data() + Pos + Skip;
    const std::size_t Rest = Len - Skip;
    if (Rest > 0) Above = P[0];
    if (Rest > 1) Below = P[1];
    if (Rest > 2) Modes = P[2];
    if (Rest > 3) Encoding = P[3];
    if (Rest > 4) FontType = P[4];
  }
  Pos += Info.Length;
  Shapes.push_back(std::move(Info));
  for (std::size_t I = 1; I < Count && Pos + 4 <= B.size(); ++I) {
    TkxSHXRecord R;
    R.Number = U16(B, Pos);
    R.Length = U16(B, Pos + 2);
    Pos += 4;
    R.Offset = uint32_t(Pos);
    Pos += R.Length;
    Shapes.push_back(std::move(R));
  }
  std::stable_sort(Shapes.begin(), Shapes.end(),
                   [](const TkxSHXRecord& A, const TkxSHXRecord& C) { return A.Number < C.Number; });
  return true;
}

// Reads one definition from disk on demand and strips its leading name, so Data begins with the
// first drawing code. The length is cut to the size seen by LoadFont, and a read that hits the end
// of the file keeps what arrived.
bool TkxSHXFont::LoadShapeData(TkxSHXRecord& Rec) {
  if (Rec.DataLoaded) return true;
  std::ifstream In(Path, std::ios::binary);
  if (!In) {
    SHXNoteFileMissing(Path);
    return false;
  }
  if (Rec.Offset >= FileSize) return false;
  const std::size_t Len = std::min<std::size_t>(Rec.Length, FileSize - Rec.Offset);
  std::vector<uint8_t> Bytes(Len);
  In.seekg(std::streamoff(Rec.Offset));
  In.read(reinterpret_cast<char*>(Bytes.data()), std::streamsize(Len));
  if (!In && !In.eof()) {
    SHXNoteFileMissing(Path);
    return false;
  }
  Bytes.resize(std::size_t(In.gcount()));
  std::size_t Skip = 0;
  ReadName(Bytes.data(), Bytes.size(), Skip);
  Rec.Data.assign(Bytes.begin() + std::ptrdiff_t(Skip), Bytes.end());
  Rec.DataLoaded = true;
  return true;
}

// Number 0 is the font information, not a drawable shape. Plain shape files use a direct table for
// codes up to 255; the other kinds rely on the sorted list.
int TkxSHXFont::IndexOfShape(uint16_t Number) const {
  if (Number == 0 || Kind == kSHXNotLoaded) return -1;
  if (Kind == kSHXShapes) {
    if (Number > 255) return -1;
    const uint16_t I = CodeTable[Number];
    return I == 0xFFFF || I >= Shapes.size() ? -1 : int(I);
  }
  const auto It = std::lower_bound(Shapes.begin(), Shapes.end(), Number,
                                   [](const TkxSHXRecord& R, uint16_t N) { return R.Number < N; });
  if (It == Shapes.end() || It->Number != Number) return -1;
  return int(It - Shapes.begin());
}

bool TkxSHXFont::IsLeadByte(uint8_t B) const {
  for (const auto& [Start, End] : EscapeRanges)
    if (B >= (Start & 0xFF) && B <= (End & 0xFF)) return true;
  return false;
}

bool TkxSHXFont::IsDoubleByteChar(uint8_t Lead, uint8_t Trail) const {
  // Falling in a lead range is not enough: the pair must also have a shape, or the byte is taken
  // as a character of its own. Bytes 0x81 and 0x40 form code 0x8140.
  return IsLeadByte(Lead) && IndexOfShape(uint16_t(Lead * 256 + Trail)) >= 0;
}

bool TkxSHXFont::IsBigFontCode(uint16_t Code) const { return IsDoubleByteChar(uint8_t(Code >> 8), uint8_t(Code)); }

// A non-empty name decides and Number is written; with an empty name Number decides and Name is
// written.
bool TkxSHXFont::FindShape(uint16_t& Number, std::string& Name) {
  if (!IsLoaded() && !LoadFont()) return false;
  if (!Name.empty()) {
    // Built at the first search by name. Keys are upper-cased, which makes the search ignore case,
    // and a repeated name keeps its first number.
    if (NameIndex.empty()) {
      for (const TkxSHXRecord& R : Shapes)
        if (R.Number != 0 && !R.Name.empty()) NameIndex.emplace(UpperCase(R.Name), R.Number);
    }
    const auto It = NameIndex.find(UpperCase(Name));
    if (It == NameIndex.end()) return false;
    Number = It->second;
    return true;
  }
  const int I = IndexOfShape(Number);
  if (I < 0) return false;
  Name = Shapes[std::size_t(I)].Name;
  return true;
}

// --- Shape interpretation -----------------------------------------------------

bool TkxSHXFont::EnsureCached(int Index, bool Vertical, int Depth) {
  TkxSHXRecord& R = Shapes[std::size_t(Index)];
  const int O = Vertical ? 1 : 0;
  if (R.Cache[O]) return true;
  // Busy means this shape is being interpreted further up the call chain, so it contains itself.
  // Failed saves reading and interpreting a bad shape again at each use.
  if (R.Failed[O] || R.Busy[O] || Depth > kMaxSubshapeDepth) return false;
  if (!LoadShapeData(R)) {
    R.Failed[O] = true;
    return false;
  }
  auto List = std::make_unique<TkxSHXPointList>();
  TkxSHXShapeMetrics M;
  R.Busy[O] = true;
  // Interpret may add shapes' caches but never resizes the shape list, so R
  // stays valid.
  const bool Ok = Interpret(R, Vertical, *List, M, Depth);
  R.Busy[O] = false;
  if (!Ok) {
    R.Failed[O] = true;
    return false;
  }
  ComputeBox(*List, M);
  R.Metrics[O] = M;
  R.Cache[O] = std::move(List);
  // The other orientation, seldom asked for, reads the bytes again.
  R.Data.clear();
  R.Data.shrink_to_fit();
  R.DataLoaded = false;
  return true;
}

// Runs the drawing codes like a small pen plotter: position, scale and pen state change as codes
// are read, and moves append points to Out, in the shape's own units from (0, 0). False means a
// bad subshape, a runaway scale or too many points; data that ends inside a code keeps the points
// drawn so far and counts as success.
bool TkxSHXFont::Interpret(TkxSHXRecord& Rec, bool Vertical, TkxSHXPointList& Out, TkxSHXShapeMetrics& M,
                           int Depth) {
  const std::vector<uint8_t> Data = Rec.Data;  // the record's bytes may be dropped by a subshape of itself
  const std::size_t N = Data.size();
  std::size_t I = 0;
  double X = 0, Y = 0, Scale = 1.0;
  bool PenDown = true, Skip = false;
  double StackX[4], StackY[4];
  int Sp = 0;
  const bool Wide = Kind == kSHXBigFont || Kind == kSHXUnicode;
  auto Add = [&](double Bulge) -> bool {
    if (Out.size() >= kMaxShapePoints) return false;
    Out.push_back({X, Y, Bulge, uint8_t(PenDown ? 1 : 0)});
    return true;
  };
  auto Signed = [&](std::size_t At) { return double(int8_t(Data[At])); };
  // A scale driven beyond any sensible size makes the shape fail rather than
  // give infinite coordinates.
  auto ScaleSane = [&] { return std::isfinite(Scale) && Scale < 1e12; };
  // A leading pen-up point gives the first stroke its start and keeps it from joining the previous
  // character once the outline is appended.
  Out.push_back({0, 0, 0, 0});
  while (I < N) {
    const uint8_t Code = Data[I++];
    if (Code == 0) break;
    const bool Active = !Skip;
    Skip = false;
    switch (Code) {
      case 1:
        if (Active) PenDown = true;
        break;
      case 2:
        if (Active) PenDown = false;
        break;
      case 3:
        if (I >= N) return true;
        // A divisor of 0 is ignored. Dividing by 1 to 255 cannot enlarge the scale, so no check
        // follows as it does for code 4.
        if (Active && Data[I] != 0) Scale /= Data[I];
        ++I;
        break;
      case 4:
        if (I >= N) return true;
        if (Active) Scale *= Data[I];
        ++I;
        if (!ScaleSane()) return false;
        break;
      case 5:
        // The stack holds four positions; a fifth push and a pop from an empty stack do nothing.
        if (Active && Sp < 4) {
          StackX[Sp] = X;
          StackY[Sp] = Y;
          ++Sp;
        }
        break;
      case 6:
        if (Active && Sp > 0) {
          --Sp;
          X = StackX[Sp];
          Y = StackY[Sp];
          if (Out.size() >= kMaxShapePoints) return false;
          // The return is a pen-up move whatever the pen state, so no line is drawn back, and
          // PenDown itself does not change.
          Out.push_back({X, Y, 0, 0});
        }
        break;
      // Subshape call. The number is stored high byte first, unlike in the file's index: two bytes
      // in big and unicode fonts, one in plain ones. Extended big fonts use seven bytes, with the
      // number in the second and third and a base point in the next two.
      case 7: {
        uint16_t Number = 0;
        double Ox = 0, Oy = 0;
        const bool Extended = Kind == kSHXBigFont && ExtendedBig;
        if (Extended) {
          if (I + 7 > N) return true;
          Number = uint16_t(Data[I + 1] * 256 + Data[I + 2]);
          Ox = Data[I + 3];
          Oy = Data[I + 4];
          I += 7;
        } else if (Wide) {
          if (I + 2 > N) return true;
          Number = uint16_t(Data[I] * 256 + Data[I + 1]);
          I += 2;
        } else {
          if (I + 1 > N) return true;
          Number = Data[I];
          I += 1;
        }
        if (!Active) break;
        if (Extended) {
          // The base point is absolute within the shape, so it replaces the pen position instead
          // of adding to it.
          X = Ox * Scale;
          Y = Oy * Scale;
        }
        const int Sub = IndexOfShape(Number);
        if (Sub < 0) return false;
        // X, Y and Scale go in by reference and come back advanced by the subshape, so drawing
        // resumes where it ended, at the scale it left.
        if (!AppendShape(Sub, Vertical, X, Y, Scale, Out, Depth + 1)) return false;
        if (Out.size() > kMaxShapePoints || !ScaleSane()) return false;
        break;
      }
      case 8: {
        if (I + 2 > N) return true;
        const double Dx = Signed(I), Dy = Signed(I + 1);
        I += 2;
        if (!Active) break;
        X += Dx * Scale;
        Y += Dy * Scale;
        if (!Add(0)) return false;
        break;
      }
      case 9:
        while (true) {
          if (I + 2 > N) return true;
          const double Dx = Signed(I), Dy = Signed(I + 1);
          I += 2;
          if (Dx == 0 && Dy == 0) break;
          if (!Active) continue;
          X += Dx * Scale;
          Y += Dy * Scale;
          if (!Add(0)) return false;
        }
        break;
      // Arc made of octants of 45 degrees. The second byte holds the direction in bit 7, the start
      // octant in bits 4 to 6 and the number of octants in bits 0 to 3. For 0x12 the arc runs
      // anticlockwise from 45 to 135 degrees; with radius 3 and scale 1 the pen ends 4.24 further
      // left.
      case 10: {
        if (I + 2 > N) return true;
        const double R = Data[I] * Scale;
        const uint8_t Oct = Data[I + 1];
        I += 2;
        if (!Active) break;
        const bool Cw = (Oct & 0x80) != 0;
        const int S = (Oct >> 4) & 0x07;
        const int Count = Oct & 0x0F;
        const double A0 = S * kPi / 4;
        const double Cx = X - R * std::cos(A0), Cy = Y - R * std::sin(A0);
        // A count of 0 is a full circle. Its ends coincide and one bulge cannot describe it, so
        // two half circles are added; the pen returns to the saved position, free of rounding.
        if (Count == 0) {
          const double A1 = (Cw ? S - 4 : S + 4) * kPi / 4;
          const double Bulge = Cw ? 1.0 : -1.0;
          const double Sx = X, Sy = Y;
          X = Cx + R * std::cos(A1);
          Y = Cy + R * std::sin(A1);
          if (!Add(Bulge)) return false;
          X = Sx;
          Y = Sy;
          if (!Add(Bulge)) return false;
        } else {
          const double A1 = (Cw ? S - Count : S + Count) * kPi / 4;
          X = Cx + R * std::cos(A1);
          Y = Cy + R * std::sin(A1);
          // The arc spans Count times 45 degrees and the bulge is the tangent of a quarter of
          // that: Count 2 gives tan(22.5 degrees) = 0.414.
          const double Bulge = std::tan(Count * kPi / 16);
          if (!Add(Cw ? -Bulge : Bulge)) return false;
        }
        break;
      }
      // Arc whose ends may lie inside octants. The offsets are in 256ths of 45 degrees, rounded up
      // to whole degrees; an end offset of 0 means the last octant is drawn in full. With S 0,
      // Count 2, StartOff 128 and EndOff 64, A is 23 and B is 45 + 12 = 57, so the anticlockwise
      // arc runs from 23 to 57 degrees.
      case 11: {
        if (I + 5 > N) return true;
        const double StartOff = Data[I], EndOff = Data[I + 1];
        const double R = (Data[I + 2] * 256.0 + Data[I + 3]) * Scale;
        const uint8_t Oct = Data[I + 4];
        I += 5;
        if (!Active) break;
        const bool Cw = (Oct & 0x80) != 0;
        const int S = (Oct >> 4) & 0x07;
        int Count = Oct & 0x0F;
        if (Count == 0) Count = 8;
        const double A = std::ceil(StartOff * 45.0 / 256.0);
        double Bc = std::ceil(EndOff * 45.0 / 256.0);
        if (Bc < 0.9) Bc = 45.0;
        const double B = (Count - 1) * 45.0 + Bc;
        const double Start = (S * 45.0 + (Cw ? -A : A)) * kPi / 180;
        const double End = (S * 45.0 + (Cw ? -B : B)) * kPi / 180;
        // The difference of two points on the circle moves the pen, so the centre is not needed.
        // End minus Start is negative for clockwise arcs and gives the bulge its sign.
        X += R * (std::cos(End) - std::cos(Start));
        Y += R * (std::sin(End) - std::sin(Start));
        if (!Add(std::tan((End - Start) / 4))) return false;
        break;
      }
      case 12: {
        if (I + 3 > N) return true;
        const double Dx = Signed(I), Dy = Signed(I + 1), Bu = Signed(I + 2);
        I += 3;
        if (!Active) break;
        X += Dx * Scale;
        Y += Dy * Scale;
        // The byte is the bulge in 127ths: 127 makes a half circle, negative values turn
        // clockwise.
        if (!Add(Bu / 127.0)) return false;
        break;
      }
      case 13:
        while (true) {
          if (I + 2 > N) return true;
          const double Dx = Signed(I), Dy = Signed(I + 1);
          I += 2;
          // The closing pair of zeros has no bulge byte after it, so this test must come before
          // the next read.
          if (Dx == 0 && Dy == 0) break;
          if (I + 1 > N) return true;
          const double Bu = Signed(I);
          I += 1;
          if (!Active) continue;
          X += Dx * Scale;
          Y += Dy * Scale;
          if (!Add(Bu / 127.0)) return false;
        }
        break;
      case 14:
        // The code after 14 belongs to vertical text; horizontal text skips it.
        if (Active && !Vertical) Skip = true;
        break;
      case 15:
        break;
      default: {
        // Codes from 16 up are vectors, with the length in the high four bits and the direction in
        // the low four. 0x24 moves 2 units straight up at scale 1.
        if (!Active) break;
        const double Len = (Code >> 4) * Scale;
        const double* D = kVectorDir[Code & 0x0F];
        X += D[0] * Len;
        Y += D[1] * Len;
        if (!Add(0)) return false;
        break;
      }
    }
  }
  // Where the pen stops is the advance to the next character or to the calling shape's next code;
  // a scale left changed is passed on as FinalScale.
  M.AdvanceX = X;
  M.AdvanceY = Y;
  M.FinalScale = Scale;
  return true;
}

// Copies the cached outline to the pen position, then moves the pen. At scale 2 an advance of 6
// takes PenX from 10 to 22. Scale is updated last because the lines before it need the old value.
bool TkxSHXFont::AppendShape(int Index, bool Vertical, double& PenX, double& PenY, double& Scale,
                             TkxSHXPointList& Points, int Depth) {
  if (!EnsureCached(Index, Vertical, Depth)) return false;
  const TkxSHXRecord& R = Shapes[std::size_t(Index)];
  const int O = Vertical ? 1 : 0;
  const TkxSHXPointList& C = *R.Cache[O];
  // The limit applies to subshapes; at depth 0 Points collects a whole text, which may grow
  // larger.
  if (Depth > 0 && Points.size() + C.size() > kMaxShapePoints) return false;
  for (const TkxSHXPoint& P : C) Points.push_back({P.X * Scale + PenX, P.Y * Scale + PenY, P.Bulge, P.PenDown});
  PenX += R.Metrics[O].AdvanceX * Scale;
  PenY += R.Metrics[O].AdvanceY * Scale;
  Scale *= R.Metrics[O].FinalScale;
  return true;
}

bool TkxSHXFont::GetShapeOutline(uint16_t Number, bool Vertical, double& PenX, double& PenY, double& Scale,
                                 TkxSHXPointList& Points) {
  const int I = IndexOfShape(Number);
  if (I < 0) return false;
  return AppendShape(I, Vertical, PenX, PenY, Scale, Points, 0);
}

bool TkxSHXFont::GetShapeMetrics(uint16_t Number, bool Vertical, TkxSHXShapeMetrics& Out) {
  const int I = IndexOfShape(Number);
  if (I < 0 || !EnsureCached(I, Vertical, 0)) return false;
  Out = Shapes[std::size_t(I)].Metrics[Vertical ? 1 : 0];
  return true;
}

bool TkxSHXFont::DrawChar(uint16_t Code, bool Vertical, TkxSHXPointList& Points, int FontStyle, double X0,
                          double Y0, double& X1, double& Y1) {
  // Scale starts at 1 for each character, so a scale left over by one shape does not reach the
  // next.
  double X = X0, Y = Y0, Scale = 1.0;
  if (!GetShapeOutline(Code, Vertical, X, Y, Scale, Points)) return false;
  X1 = X;
  Y1 = Y;
  const double W = X1 - X0;
  if (FontStyle & kSHXUnderline) {
    // With Above 10 and Y0 0 the underline lies at -2 and the overline at 12. Both are shifted
    // left by 0.15 of the width, and neither changes X1 or Y1.
    const double Ly = Y0 - 0.2 * Above;
    Points.push_back({X0 - 0.15 * W, Ly, 0, 0});
    Points.push_back({X1 - 0.15 * W, Ly, 0, 1});
  }
  if (FontStyle & kSHXOverline) {
    const double Ly = Y0 + 1.2 * Above;
    Points.push_back({X0 - 0.15 * W, Ly, 0, 0});
    Points.push_back({X1 - 0.15 * W, Ly, 0, 1});
  }
  return true;
}

bool TkxSHXFont::DrawScaledChar(uint16_t Code, bool Vertical, TkxSHXPointList& Points, int FontStyle, double X0,
                                double Y0, double& X1, double& Y1, double Factor) {
  // A scratch list keeps the scaling away from points drawn earlier. Scaling about (X0, Y0) leaves
  // the character's start in place, and bulges do not change under uniform scaling.
  TkxSHXPointList Scratch;
  if (!DrawChar(Code, Vertical, Scratch, FontStyle, X0, Y0, X1, Y1)) return false;
  for (const TkxSHXPoint& P : Scratch)
    Points.push_back({X0 + (P.X - X0) * Factor, Y0 + (P.Y - Y0) * Factor, P.Bulge, P.PenDown});
  X1 = X0 + (X1 - X0) * Factor;
  Y1 = Y0 + (Y1 - Y0) * Factor;
  return true;
}

// --- Texts --------------------------------------------------------------------

namespace {

// One character of a text: the font and code to draw (after the big-font
// choice and the "?" fallback) and its weight.
struct CharChoice {
  TkxSHXFont* Font = nullptr;  // null: nothing to draw
  uint16_t Code = 0;
  double Weight = 1.0;
  bool Space = false;
};

// Walks a text as the drawing does and calls Visit for each character.
template <typename F>
bool WalkText(TkxSHXFont* P, TkxSHXFont* B, std::string_view Text, std::u16string_view Wide, bool Vertical,
              F&& Visit) {
  // P must not be null; B may be. The wide text counts when the byte text is empty. Extended big
  // fonts are left out here, so the primary font takes the characters.
  const bool UseBig = B && B->IsLoaded() && B->GetKind() == kSHXBigFont && !B->IsExtendedBigFont();
  const bool IsWide = Text.empty();
  const std::size_t N = IsWide ? Wide.size() : Text.size();
  auto CodeAt = [&](std::size_t I) -> uint16_t {
    return IsWide ? uint16_t(Wide[I]) : uint16_t(uint8_t(Text[I]));
  };
  bool Mixed = false;
  // Looks ahead for a big-font character, because the answer also sets the weight of primary
  // characters that come before it.
  if (UseBig) {
    for (std::size_t I = 0; I < N && !Mixed; ++I) {
      if (IsWide) {
        Mixed = B->IsBigFontCode(CodeAt(I));
      } else if (I + 1 < N && B->IsDoubleByteChar(uint8_t(Text[I]), uint8_t(Text[I + 1]))) {
        Mixed = true;
      }
    }
  }
  // Primary characters are scaled to the big font's height: Above 12 against 8 gives 1.5. Text
  // without a big-font character keeps 1.
  const double Factor = Mixed && P->GetAbove() != 0 ? double(B->GetAbove()) / P->GetAbove() : 1.0;
  auto Primary = [&](uint16_t Code) {
    CharChoice C;
    C.Weight = Mixed ? Factor : 1.0;
    C.Space = Code == 32;
    if (P->IndexOfShape(Code) >= 0) {
      C.Font = P;
      C.Code = Code;
    } else if (P->IndexOfShape(63) >= 0) {
      C.Font = P;
      C.Code = 63;
    }
    return C;
  };
  for (std::size_t I = 0; I < N; ++I) {
    const uint16_t Code = CodeAt(I);
    if (!IsWide && Code == 0) continue;
    const bool Last = I + 1 == N;
    if (UseBig && IsWide && B->IsBigFontCode(Code)) {
      CharChoice C;
      C.Font = B;
      C.Code = Code;
      Visit(C, I == 0, Last, Vertical, Mixed);
      continue;
    }
    if (UseBig && !IsWide && I + 1 < N && B->IsDoubleByteChar(uint8_t(Text[I]), uint8_t(Text[I + 1]))) {
      CharChoice C;
      C.Font = B;
      C.Code = uint16_t(uint8_t(Text[I]) * 256 + uint8_t(Text[I + 1]));
      const bool First = I == 0;
      ++I;
      Visit(C, First, I + 1 == N, Vertical, Mixed);
      continue;
    }
    Visit(Primary(Code), I == 0, Last, Vertical, Mixed);
  }
  return Mixed;
}

// Draws the character; a big-font character that cannot be drawn becomes a
// scaled "?" of the primary font, a primary one its "?".
bool DrawChoice(const CharChoice& C, TkxSHXFont* P, double Factor, bool Vertical, TkxSHXPointList& Points,
                int FontStyle, double X0, double Y0, double& X1, double& Y1) {
  if (!C.Font) return false;
  if (C.Font != P) {
    if (C.Font->DrawChar(C.Code, Vertical, Points, FontStyle, X0, Y0, X1, Y1)) return true;
    return P->DrawScaledChar(63, Vertical, Points, FontStyle, X0, Y0, X1, Y1, Factor);
  }
  if (C.Weight != 1.0) {
    if (P->DrawScaledChar(C.Code, Vertical, Points, FontStyle, X0, Y0, X1, Y1, C.Weight)) return true;
    return C.Code != 63 && P->DrawScaledChar(63, Vertical, Points, FontStyle, X0, Y0, X1, Y1, C.Weight);
  }
  if (P->DrawChar(C.Code, Vertical, Points, FontStyle, X0, Y0, X1, Y1)) return true;
  return C.Code != 63 && P->DrawChar(63, Vertical, Points, FontStyle, X0, Y0, X1, Y1);
}

void FontHeights(TkxSHXFont* P, TkxSHXFont* B, bool Mixed, double& Above, double& Below) {
  Above = P->GetAbove();
  Below = P->GetBelow();
  if (Mixed && B) {
    // In mixed text the primary font has been scaled to the big one, so the big font's heights
    // hold, unless they are 0.
    if (B->GetAbove() != 0) Above = B->GetAbove();
    if (B->GetBelow() != 0) Below = B->GetBelow();
  }
}

double MixFactor(TkxSHXFont* P, TkxSHXFont* B) {
  return B && P->GetAbove() != 0 ? double(B->GetAbove()) / P->GetAbove() : 1.0;
}

// The pen advances when a character was drawn; one that cannot be drawn takes no room. The result
// counts added points, not strokes, so a blank with its pen-up points also counts as drawn.
bool DrawSHXText(TkxSHXFont* P, TkxSHXFont* B, std::string_view Text, std::u16string_view Wide, bool Vertical,
                 int FontStyle, TkxSHXPointList& Points, TkxSHXOutlineResult& Result) {
  double X = 0, Y = 0;
  const double Factor = MixFactor(P, B);
  const std::size_t Before = Points.size();
  const bool Mixed =
      WalkText(P, B, Text, Wide, Vertical, [&](const CharChoice& C, bool, bool, bool V, bool) {
        double X1 = X, Y1 = Y;
        if (DrawChoice(C, P, Factor, V, Points, FontStyle, X, Y, X1, Y1)) {
          X = X1;
          Y = Y1;
        }
      });
  Result.EndX = X;
  FontHeights(P, B, Mixed, Result.Above, Result.Below);
  return Points.size() > Before;
}

// Metrics of the character as DrawChoice would draw it, weighted.
bool ChoiceMetrics(const CharChoice& C, TkxSHXFont* P, double Factor, bool Vertical, TkxSHXShapeMetrics& M,
                   double& W) {
  // Must follow the same fallback order as DrawChoice, or boxes would no longer fit the drawn
  // text.
  if (!C.Font) return false;
  if (C.Font != P) {
    W = 1.0;
    if (C.Font->GetShapeMetrics(C.Code, Vertical, M)) return true;
    W = Factor;
    return P->GetShapeMetrics(63, Vertical, M);
  }
  W = C.Weight;
  if (P->GetShapeMetrics(C.Code, Vertical, M)) return true;
  return C.Code != 63 && P->GetShapeMetrics(63, Vertical, M);
}

// Adds up advances and box edges without drawing, with separate totals for vertical and horizontal
// text. Characters that cannot be measured are left out, and a text with none measured returns
// false and an empty box.
bool MeasureSHXText(TkxSHXFont* P, TkxSHXFont* B, std::string_view Text, std::u16string_view Wide, bool Vertical,
                    int FontStyle, TkxSHXTextBox& Box) {
  Box = TkxSHXTextBox();
  const double Factor = MixFactor(P, B);
  int Count = 0;
  // Horizontal.
  double Left = 0, SumExt = 0, Bottom = 0, Top = 0, EndX = 0;
  // Vertical.
  double VMinX = 0, VMaxX = 0, SumY = 0, VTop = 0, VBottom = 0;
  bool LastNegative = false;
  double LastExt = 0, LastBoxRight = 0;
  const bool Mixed = WalkText(P, B, Text, Wide, Vertical, [&](const CharChoice& C, bool First, bool Last, bool V,
                                                               bool) {
    TkxSHXShapeMetrics M;
    double W = 1.0;
    if (!ChoiceMetrics(C, P, Factor, V, M, W)) return;
    const bool FirstMeasured = Count == 0;
    ++Count;
    if (V) {
      const double Ax = M.MinX * W, Bx = M.MaxX * W;
      VMinX = FirstMeasured ? Ax : std::min(VMinX, Ax);
      VMaxX = FirstMeasured ? Bx : std::max(VMaxX, Bx);
      const double T = SumY + M.MaxY * W, Bt = SumY + M.MinY * W;
      VTop = FirstMeasured ? T : std::max(VTop, T);
      VBottom = FirstMeasured ? Bt : std::min(VBottom, Bt);
      SumY += M.AdvanceY * W;
      return;
    }
    const double Adv = M.AdvanceX * W;
    EndX += Adv;
    Bottom = FirstMeasured ? M.MinY * W : std::min(Bottom, M.MinY * W);
    Top = FirstMeasured ? M.MaxY * W : std::max(Top, M.MaxY * W);
    // The small tolerance keeps rounding noise around zero from counting as a backward advance.
    if (M.AdvanceX >= -0.01) {
      LastNegative = false;
      double Ext, BoxRight;
      // A space has no strokes, so at either end of the text its advance stands in for its box.
      if (C.Space && (First || Last)) {
        Ext = BoxRight = Adv;
        if (FirstMeasured) Left = 0;
      } else {
        Ext = std::max(M.MaxX, M.AdvanceX) * W;
        BoxRight = M.MaxX * W;
        if (FirstMeasured) Left = M.MinX * W;
      }
      LastExt = Ext;
      LastBoxRight = BoxRight;
      SumExt += Ext;
    } else {
      LastNegative = true;
      if (First && C.Space)
        Left = Adv;
      else if (Last && !C.Space)
        Left += M.MinX * W;
      else
        Left += Adv;
    }
  });
  if (Count == 0) return false;
  FontHeights(P, B, Mixed, Box.Above, Box.Below);
  if (Vertical) {
    Box.Left = VMinX;
    Box.Width = VMaxX - VMinX;
    Box.Advance = Box.Width;
    // Vertical text runs downwards, so its advances are negative: two of -8 give a height of 16.
    Box.Height = -SumY;
    Box.Top = VTop;
    Box.Bottom = VBottom;
    Box.EndX = 0;
    return true;
  }
  // Matches the lines DrawChar adds, so the box includes them; Box.Above has to be filled before
  // this.
  if (FontStyle & kSHXUnderline) Bottom = std::min(Bottom, -0.2 * Box.Above);
  if (FontStyle & kSHXOverline) Top = std::max(Top, 1.2 * Box.Above);
  Box.Left = Left;
  // In forward text the gap after the last character is dropped: two characters with advance 6 and
  // right edge 4 give 12 - 6 + 4 = 10. A single character keeps its full extent.
  Box.Width = LastNegative ? Left - SumExt : SumExt - LastExt + (Count == 1 ? LastExt : LastBoxRight);
  Box.Advance = SumExt;
  Box.Bottom = Bottom;
  Box.Top = Top;
  Box.Height = Top - Bottom;
  Box.EndX = EndX;
  return true;
}

}  // namespace

// --- TkxSHXFontList -----------------------------------------------------------

TkxSHXFontList::TkxSHXFontList(std::string_view SearchPath, std::string_view DefaultFontName) {
  // Splits at semicolons. Folders that do not exist are dropped, and the order of the rest decides
  // which of several equal file names is found.
  std::size_t Start = 0;
  while (Start <= SearchPath.size()) {
    std::size_t End = SearchPath.find(';', Start);
    if (End == std::string_view::npos) End = SearchPath.size();
    std::string Part = TrimSpaces(SearchPath.substr(Start, End - Start));
    if (!Part.empty() && SHXFolderExists(Part)) {
      Part = Native(Part);
      if (Part.back() != '/') Part += '/';
      SearchFolders.push_back(Part);
    }
    Start = End + 1;
  }
  DefaultName = UpperCase(DefaultFontName);
  // Needs the search folders, so it comes after the loop. An empty DefaultPath means there is no
  // replacement font.
  if (!DefaultName.empty()) DefaultPath = FindInSearchFolders(DefaultName);
}

TkxSHXFontList::~TkxSHXFontList() = default;

std::string TkxSHXFontList::FindInSearchFolders(const std::string& UpperName) const {
  for (const std::string& F : SearchFolders) {
    std::string Real = ResolveFile(F + UpperName);
    if (!Real.empty()) return Real;
  }
  return {};
}

int TkxSHXFontList::IndexOfKey(const std::string& UpperKey) const {
  const auto It = FontIndex.find(UpperKey);
  return It == FontIndex.end() ? -1 : It->second;
}

int TkxSHXFontList::AddFont(const std::string& Key, std::unique_ptr<TkxSHXFont> F) {
  // Styles and both indexes refer to fonts by position, so entries in LoadedFonts must not move.
  // Where a key or file name is already indexed, emplace keeps the earlier font.
  const int I = int(LoadedFonts.size());
  const std::string U = UpperCase(Key);
  LoadedFonts.push_back({U, std::move(F)});
  FontIndex.emplace(U, I);
  FileNameIndex.emplace(AsShxFileName(U), I);
  return I;
}

TkxTextStyle* TkxSHXFontList::FindStyle(std::string_view StyleName) const {
  const auto It = StyleIndex.find(UpperCase(StyleName));
  return It == StyleIndex.end() ? nullptr : StyleList[std::size_t(It->second)].get();
}

// Resolves the primary font in steps: a substitution from the list, the path as given when it
// names a folder, the search folders, and last the default font. The style is added even when no
// font is found or loaded; Usable tries the load again at each use.
TkxTextStyle* TkxSHXFontList::AddStyle(std::string_view StyleName, std::string_view PrimaryFont, double WidthFactor,
                                       double SecondValue, bool Flag1, bool Flag2, bool Vertical,
                                       std::string_view BigFont) {
  auto S = std::make_unique<TkxTextStyle>();
  S->StyleName = UpperCase(StyleName);
  S->WidthFactor = WidthFactor;
  S->SecondValue = SecondValue;
  S->Flag1 = Flag1;
  S->Flag2 = Flag2;
  S->Vertical = Vertical;
  S->PrimaryName = std::string(PrimaryFont);
  S->BigName = std::string(BigFont);

  std::string Name = WithShxExtension(PrimaryFont);
  const std::string UpperName = UpperCase(Name);
  for (int I = 0; I < SubstitutionList.Count(); ++I) {
    // Names are compared with the extension added, so "txt" matches an entry "TXT.SHX". The first
    // match is used and its value is not substituted again.
    if (UpperCase(SubstitutionList.Names(I)) == UpperName && !SubstitutionList.Names(I).empty()) {
      Name = SubstitutionList.GetValueFromIndex(I);
      break;
    }
  }
  std::string Path;
  if (HasFolder(Name)) {
    Path = ResolveFile(Name);
    if (!Path.empty()) S->Found = 1;
    else Name = FilePart(Name);
  }
  if (Path.empty() && !Name.empty()) {
    Path = FindInSearchFolders(UpperCase(Name));
    if (!Path.empty()) S->Found = 1;
  }
  if (Path.empty()) {
    Path = DefaultPath;
    const std::string U = UpperCase(Name);
    if (UpperExtension(U) == ".SHX" && MissingSet.insert(U).second) Missing.push_back(U);
  }
  S->PrimaryFontPath = UpperCase(Path);
  bool Created = false;
  // Keyed by resolved path, so styles that reach the same file under different names share one
  // loaded font.
  int Index = IndexOfKey(UpperCase(Path));
  if (Index < 0) {
    auto F = std::make_unique<TkxSHXFont>(Path);
    F->LoadFont();
    Index = AddFont(Path, std::move(F));
    Created = true;
  }
  S->PrimaryIndex = Index;

  // A style without a name stands for a shape file, whose shapes FindShapeFile looks up later. The
  // set keeps one entry per name regardless of case.
  if (S->StyleName.empty()) {
    const std::string Passed(PrimaryFont);
    if (!ShapeFileSet.count(UpperCase(Passed))) {
      TkxSHXFont* F = Font(Index);
      if (!Created) {
        ShapeFiles.emplace_back(Passed, nullptr);
        ShapeFileSet.insert(UpperCase(Passed));
      } else if (F->IsLoaded() && F->IsShapeFile()) {
        ShapeFiles.emplace_back(Passed, F);
        ShapeFileSet.insert(UpperCase(Passed));
      }
    }
  }

  if (!BigFont.empty()) {
    const std::string BigName = WithShxExtension(BigFont);
    // Unlike for the primary font, the search folders come before the given path, and the font is
    // keyed by the name as passed.
    std::string BigPath = FindInSearchFolders(UpperCase(FilePart(BigName)));
    if (BigPath.empty() && HasFolder(BigName)) BigPath = ResolveFile(BigName);
    if (BigPath.empty()) BigPath = DefaultPath;
    int BI = IndexOfKey(UpperCase(BigFont));
    if (BI < 0) {
      auto F = std::make_unique<TkxSHXFont>(BigPath);
      F->LoadFont();
      BI = AddFont(std::string(BigFont), std::move(F));
    }
    S->BigIndex = BI;
    S->BigFontPath = Font(BI)->GetPath();
  }

  // The list owns the style through a unique_ptr, so this pointer stays good when StyleList grows.
  // A second style of the same name is stored, but FindStyle keeps returning the first.
  TkxTextStyle* Result = S.get();
  StyleIndex.emplace(S->StyleName, int(StyleList.size()));
  StyleList.push_back(std::move(S));
  return Result;
}

// An index of -1, meaning no font, gives null. A font that failed to load earlier gets another try
// here, which can succeed once the existence caches are cleared.
TkxSHXFont* TkxSHXFontList::Usable(int Index) {
  if (Index < 0 || Index >= FontCount()) return nullptr;
  TkxSHXFont* F = Font(Index);
  if (!F->IsLoaded()) F->LoadFont();
  return F->IsLoaded() ? F : nullptr;
}

TkxSHXFont* TkxSHXFontList::PrimaryOf(const TkxTextStyle* Style) {
  return Style ? Usable(Style->PrimaryIndex) : nullptr;
}

TkxSHXFont* TkxSHXFontList::BigOf(const TkxTextStyle* Style) { return Style ? Usable(Style->BigIndex) : nullptr; }

// A name with a folder must match a key apart from case; a bare name matches by file name, so
// "txt" and "txt.shx" find the same font.
int TkxSHXFontList::IndexOfFontFile(std::string_view FontFile) {
  const std::string U = UpperCase(FontFile);
  if (HasFolder(U)) return IndexOfKey(U);
  const auto It = FileNameIndex.find(AsShxFileName(U));
  return It == FileNameIndex.end() ? -1 : It->second;
}

int TkxSHXFontList::FontForFile(std::string_view FontFile, bool AlsoFolders) {
  if (FontFile.empty()) return -1;
  int I = IndexOfFontFile(FontFile);
  if (I >= 0) return I;
  const std::string U = UpperCase(WithShxExtension(FontFile));
  std::string Path;
  if (HasFolder(U)) {
    if (AlsoFolders) Path = ResolveFile(WithShxExtension(FontFile));
    if (Path.empty()) Path = FindInSearchFolders(UpperCase(FilePart(U)));
  } else {
    Path = FindInSearchFolders(U);
  }
  // The default font is registered under the requested name, so the next request for the same bare
  // name finds it without a search. A font that fails to load is not added.
  if (Path.empty()) Path = DefaultPath;
  auto F = std::make_unique<TkxSHXFont>(Path);
  if (!F->LoadFont()) return -1;
  return AddFont(U, std::move(F));
}

bool TkxSHXFontList::GetTextOutlineByStyle(const TkxTextStyle* Style, std::string_view Text, int FontStyle,
                                           TkxSHXPointList& Points, std::u16string_view WideText,
                                           TkxSHXOutlineResult& Result) {
  // Cleared first, so a failure leaves no values from an earlier call. Points is not cleared, as
  // new strokes are appended.
  Result = TkxSHXOutlineResult();
  TkxSHXFont* P = PrimaryOf(Style);
  if (!P) return false;
  return DrawSHXText(P, BigOf(Style), Text, WideText, Style->Vertical != 0, FontStyle, Points, Result);
}

bool TkxSHXFontList::GetTextOutlineByStyleName(std::string_view StyleName, std::string_view Text, int FontStyle,
                                               TkxSHXPointList& Points, std::u16string_view WideText,
                                               TkxSHXOutlineResult& Result) {
  const TkxTextStyle* S = FindStyle(StyleName);
  if (!S) {
    Result = TkxSHXOutlineResult();
    return false;
  }
  return GetTextOutlineByStyle(S, Text, FontStyle, Points, WideText, Result);
}

bool TkxSHXFontList::GetTextOutlineByFont(std::string_view FontFile, std::string_view Text, int FontStyle,
                                          TkxSHXPointList& Points, std::u16string_view WideText,
                                          TkxSHXOutlineResult& Result, bool Vertical) {
  Result = TkxSHXOutlineResult();
  TkxSHXFont* P = Usable(FontForFile(FontFile, true));
  if (!P) return false;
  return DrawSHXText(P, nullptr, Text, WideText, Vertical, FontStyle, Points, Result);
}

bool TkxSHXFontList::MeasureTextByStyle(const TkxTextStyle* Style, std::string_view Text, int FontStyle,
                                        std::u16string_view WideText, TkxSHXTextBox& Box) {
  Box = TkxSHXTextBox();
  TkxSHXFont* P = PrimaryOf(Style);
  if (!P) return false;
  return MeasureSHXText(P, BigOf(Style), Text, WideText, Style->Vertical != 0, FontStyle, Box);
}

bool TkxSHXFontList::MeasureTextByStyleName(std::string_view StyleName, std::string_view Text, int FontStyle,
                                            std::u16string_view WideText, TkxSHXTextBox& Box) {
  const TkxTextStyle* S = FindStyle(StyleName);
  if (!S) {
    Box = TkxSHXTextBox();
    return false;
  }
  return MeasureTextByStyle(S, Text, FontStyle, WideText, Box);
}

bool TkxSHXFontList::MeasureTextByFont(std::string_view FontFile, std::string_view Text, int FontStyle,
                                       std::u16string_view WideText, TkxSHXTextBox& Box, bool Vertical) {
  Box = TkxSHXTextBox();
  TkxSHXFont* P = Usable(FontForFile(FontFile, true));
  if (!P) return false;
  return MeasureSHXText(P, nullptr, Text, WideText, Vertical, FontStyle, Box);
}

bool TkxSHXFontList::IsUnicodeFont(const TkxTextStyle* Style) {
  TkxSHXFont* P = PrimaryOf(Style);
  return P && P->GetKind() == kSHXUnicode;
}

bool TkxSHXFontList::IsUnicodeFont(std::string_view FontFile) {
  // Asking can load the font and add it to the list, so this is not a pure query.
  TkxSHXFont* P = Usable(FontForFile(FontFile, true));
  return P && P->GetKind() == kSHXUnicode;
}

bool TkxSHXFontList::FindShapeFile(int& Number, std::string& Name, std::string& FontPath) {
  // With a name given, the number is ignored on entry; without one it must fit 16 bits and not be
  // 0.
  if (Name.empty() && (Number <= 0 || Number > 0xFFFF)) return false;
  for (const auto& [File, F] : ShapeFiles) {
    if (!F) continue;
    // Works on copies, so the caller's number and name stay untouched if no file has the shape.
    // The first file that has it wins.
    uint16_t N = uint16_t(Name.empty() ? Number : 0);
    std::string Nm = Name;
    if (F->FindShape(N, Nm)) {
      Number = N;
      Name = Nm;
      FontPath = F->GetPath();
      return true;
    }
  }
  return false;
}

// --- The entity model's entry points --------------------------------------------

namespace {

// The positions in the array are fixed, because callers read them by index. The right edge is
// computed: Left 2 and Width 10 store 12 in M[6]. A failed measurement gives zeros throughout.
void FillMetrics(const TkxSHXTextBox& Box, bool Measured, TkxShapeTextMetrics& M) {
  M.fill(0);
  if (!Measured) return;
  M[0] = Box.Above;
  M[1] = Box.Below;
  M[2] = Box.Advance;
  M[3] = Box.Height;
  M[4] = Box.Left;
  M[5] = Box.Bottom;
  M[6] = Box.Left + Box.Width;
  M[7] = Box.Top;
  M[8] = Box.EndX;
}

}  // namespace

// The returned style belongs to the list and must not be deleted by the caller. ObliqueAngle,
// Backward and UpsideDown land in SecondValue, Flag1 and Flag2.
TkxTextStyle* CreateShapeTextStyle(TkxSHXFontList* List, std::string_view StyleName, std::string_view PrimaryFont,
                                   double WidthFactor, double ObliqueAngle, bool Backward, bool UpsideDown,
                                   bool Vertical, std::string_view BigFont) {
  if (!List) return nullptr;
  return List->AddStyle(StyleName, PrimaryFont, WidthFactor, ObliqueAngle, Backward, UpsideDown, Vertical, BigFont);
}

bool IsUnicodeShapeFont(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view FontName) {
  if (!List) return false;
  if (!FontName.empty()) return List->IsUnicodeFont(FontName);
  return Style && List->IsUnicodeFont(Style);
}

bool FindShape(TkxSHXFontList* List, int& ShapeNumber, std::string& ShapeName, std::string& FontFile) {
  return List && List->FindShapeFile(ShapeNumber, ShapeName, FontFile);
}

bool MeasureShapeTextByTextStyle(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view Text,
                                 TkxShapeTextMetrics& Metrics, int FontStyle, std::u16string_view WideText) {
  TkxSHXTextBox Box;
  const bool Ok = List && Style && List->MeasureTextByStyle(Style, Text, FontStyle, WideText, Box);
  FillMetrics(Box, Ok, Metrics);
  // FillMetrics leaves 0 here after a failure, so Above doubles as the success flag.
  return Metrics[0] != 0;
}

bool MeasureShapeTextByFont(TkxSHXFontList* List, std::string_view FontFile, std::string_view Text,
                            TkxShapeTextMetrics& Metrics, int FontStyle, bool Vertical,
                            std::u16string_view WideText) {
  TkxSHXTextBox Box;
  const bool Ok = List && List->MeasureTextByFont(FontFile, Text, FontStyle, WideText, Box, Vertical);
  FillMetrics(Box, Ok, Metrics);
  return Metrics[0] != 0;
}

bool MeasureShapeTextByStyleName(TkxSHXFontList* List, std::string_view StyleName, std::string_view Text,
                                 TkxShapeTextMetrics& Metrics, int FontStyle, std::u16string_view WideText) {
  TkxSHXTextBox Box;
  const bool Ok = List && List->MeasureTextByStyleName(StyleName, Text, FontStyle, WideText, Box);
  FillMetrics(Box, Ok, Metrics);
  return Metrics[0] != 0;
}

// Draws and measures in two separate walks over the text. The result tells whether points were
// added, while Metrics is filled either way, with zeros if the text could not be measured.
bool GetShapeTextOutlinesByTextStyle(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view Text,
                                     TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points,
                                     bool /*Backward*/, int /*CodePage*/, std::u16string_view WideText) {
  TkxSHXOutlineResult R;
  const bool Drawn = List && Style && List->GetTextOutlineByStyle(Style, Text, FontStyle, Points, WideText, R);
  MeasureShapeTextByTextStyle(List, Style, Text, Metrics, FontStyle, WideText);
  return Drawn;
}

bool GetShapeTextOutlinesByFont(TkxSHXFontList* List, std::string_view FontFile, std::string_view Text,
                                TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points,
                                bool /*Backward*/, int /*CodePage*/, std::u16string_view WideText) {
  TkxSHXOutlineResult R;
  const bool Drawn = List && List->GetTextOutlineByFont(FontFile, Text, FontStyle, Points, WideText, R);
  MeasureShapeTextByFont(List, FontFile, Text, Metrics, FontStyle, false, WideText);
  return Drawn;
}

bool GetShapeTextOutlinesByStyleName(TkxSHXFontList* List, std::string_view StyleName, std::string_view Text,
                                     TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points,
                                     int /*CodePage*/, std::u16string_view WideText) {
  TkxSHXOutlineResult R;
  const bool Drawn = List && List->GetTextOutlineByStyleName(StyleName, Text, FontStyle, Points, WideText, R);
  MeasureShapeTextByStyleName(List, StyleName, Text, Metrics, FontStyle, WideText);
  return Drawn;
}

}  // namespace kv::cad
