/*
 * Builds parallel lists of face names and font files from the installed fonts and looks names up
 * in both directions. Build collects the fontconfig values, BuildFrom turns each into one or more
 * entries through addFontEntry, and sortIndexes then prepares the index lists that lookup searches
 * by halving. A face name comes from the TrueType name table if it can be read, else from the
 * resource reader, else from the value name. Whether a family is TrueType is answered from a
 * separate cache of families, and glyph checks go through fontfaces.
 */
#include "cad/fonts/kxfonttable.h"
#include "platform/codepage.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

#include "cad/entities/base/kxstrings.h"
#include "cad/fonts/kxfontfaces.h"
#include "cad/fonts/kxmvfont.h"
#include "cad/fonts/kxshellapi.h"
#include "platform/freetypefonts.h"

namespace kv::cad {

namespace kxfonttable {

std::string fileNamePart(const std::string& Path) {
  // Both separators count, so paths in either style give the bare file name.
  size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

bool hasFolder(const std::string& Path) { return Path.find_first_of("/\\") != std::string::npos; }

// Strips control characters along with spaces. The unsigned cast keeps UTF-8 bytes of 0x80 and up
// from comparing as negative and being cut off.
std::string trimmed(const std::string& S) {
  size_t b = 0, e = S.size();
  while (b < e && static_cast<unsigned char>(S[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(S[e - 1]) <= ' ') --e;
  return S.substr(b, e - b);
}

void appendUtf8(std::string& Out, uint32_t C) { platform::appendUtf8(Out, char32_t(C)); }

// Reads Size bytes at Offset; false when they are not all there.
using TkxByteReader = std::function<bool(uint64_t Offset, size_t Size, uint8_t* Buffer)>;

uint16_t be16(const uint8_t* P) { return uint16_t((P[0] << 8) | P[1]); }
uint32_t be32(const uint8_t* P) { return (uint32_t(P[0]) << 24) | (uint32_t(P[1]) << 16) | (uint32_t(P[2]) << 8) | P[3]; }

// Walks the table directory to the "name" table, picks one full-name record and decodes it to
// UTF-8. An empty result means the name is unusable, and addFontEntry then turns to its next
// source. All access goes through Read, so offsets taken from the file are checked there.
std::string readFullName(const TkxByteReader& Read) {
  uint8_t head[12];
  if (!Read(0, 12, head)) return {};
  // Accepts version 1.0 files alone. A collection begins with "ttcf" and a CFF font with "OTTO",
  // so both yield an empty name here.
  if (be16(head) != 1 || be16(head + 2) != 0) return {};
  uint16_t tables = be16(head + 4);
  uint32_t nameOffset = 0;
  bool found = false;
  for (uint16_t i = 0; i < tables && !found; ++i) {
    uint8_t entry[16];
    if (!Read(12 + uint64_t(i) * 16, 16, entry)) return {};
    found = CompareText(std::string_view(reinterpret_cast<const char*>(entry), 4), "name") == 0;
    // Bytes 8 to 11 of a directory entry hold the table's offset from the start of the file.
    if (found) nameOffset = be32(entry + 8);
  }
  if (!found) return {};
  uint8_t table[6];
  if (!Read(nameOffset, 6, table)) return {};
  if (be16(table) != 0) return {};
  uint16_t count = be16(table + 2);
  uint16_t stringOffset = be16(table + 4);
  bool taken = false;
  uint16_t platform = 0, encoding = 0, language = 0, length = 0, offset = 0;
  for (uint16_t i = 0; i < count; ++i) {
    uint8_t r[12];
    // A record list cut short ends the search but keeps the best record found so far.
    if (!Read(uint64_t(nameOffset) + 6 + uint64_t(i) * 12, 12, r)) break;
    uint16_t id = be16(r + 6), len = be16(r + 8);
    if (id != 4 || len == 0) continue;
    uint16_t lang = be16(r + 4);
    // The first full name is taken, then replaced by one in language 1033 (US English) or 0. For
    // languages 1031, 1033, 0, 1036 the choice moves from 1031 to 1033 to 0 and stays there.
    // Between 1033 and 0 the later record wins.
    if (!taken || (lang == 1033 && language != 1033) || (lang == 0 && language != 0)) {
      taken = true;
      platform = be16(r);
      encoding = be16(r + 2);
      language = lang;
      length = len;
      offset = be16(r + 10);
    }
  }
  if (!taken) return {};
  std::vector<uint8_t> text(length);
  // The string offset counts from the start of the string storage, which itself counts from the
  // start of the name table. The sum is taken in 64 bits, so it cannot wrap.
  if (!Read(uint64_t(nameOffset) + stringOffset + offset, length, text.data())) return {};
  std::string name;
  if ((platform == 0 || platform == 3) && (encoding == 0 || encoding == 1)) {
    // These records hold big-endian UTF-16; an odd last byte is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
      uint32_t c = be16(&text[i]);
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size()) {
        uint32_t low = be16(&text[i + 2]);
        if (low >= 0xDC00 && low < 0xE000) {
          // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips
          // the low half.
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      // Half a surrogate pair has no valid UTF-8 form, so the replacement character stands in for
      // it.
      if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
      appendUtf8(name, c);
    }
  } else if ((platform == 1 || platform == 2) && encoding == 0) {
    // Each byte is taken as the code point of the same value.
    for (uint8_t b : text) appendUtf8(name, b);
  } else {
    return {};
  }
  // Names end at a character 0 where a file pads them.
  size_t zero = name.find('\0');
  if (zero != std::string::npos) name.resize(zero);
  return name;
}

// The faces fontconfig lists in a file: family, weight and slant of each.
std::vector<TkxTableFonts::TkxFontResourceFace> fontconfigFaces(const std::string& Path) {
  std::vector<TkxTableFonts::TkxFontResourceFace> faces;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(Path.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_INDEX, nullptr);
  // Lists from fontconfig's current configuration, so a file it does not know gives an empty
  // result even if it exists.
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    std::vector<std::pair<int, TkxTableFonts::TkxFontResourceFace>> byIndex;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, index = 0;
      FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      TkxTableFonts::TkxFontResourceFace face;
      face.FaceName = reinterpret_cast<const char*>(family);
      // Weights are reduced to the two values addFontEntry tells apart with its test for more than
      // 699; a demi-bold face counts as 400.
      face.Weight = weight >= FC_WEIGHT_BOLD ? 700 : 400;
      face.Italic = slant != FC_SLANT_ROMAN;
      byIndex.emplace_back(index, face);
    }
    // Restores the order of the faces within the file, as fontconfig promises none. The first face
    // matters: addFontEntry puts it in the slot reserved for the value.
    std::stable_sort(byIndex.begin(), byIndex.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [index, face] : byIndex) faces.push_back(face);
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return faces;
}

// The installed fonts as value name and file path, one value per file: the
// first face's full name with the kind of the font in parentheses.
std::vector<TkxInstalledFontValue> installedFontValues() {
  std::vector<TkxInstalledFontValue> values;
  FcConfig* config = platform::fontConfiguration();
  if (!config) return values;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FULLNAME, FC_FAMILY, FC_STYLE, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  if (set) {
    std::map<std::string, std::pair<int, std::string>> files;  // path -> lowest index and its name
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      int index = 0;
      FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
      FcChar8* s = nullptr;
      std::string name;
      if (FcPatternGetString(set->fonts[i], FC_FULLNAME, 0, &s) == FcResultMatch) {
        name = reinterpret_cast<const char*>(s);
      } else if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &s) == FcResultMatch) {
        name = reinterpret_cast<const char*>(s);
        FcChar8* style = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch)
          name += std::string(" ") + reinterpret_cast<const char*>(style);
      }
      // Strings read from a pattern belong to it, so they are copied before FcFontSetDestroy frees
      // them.
      std::string path = reinterpret_cast<const char*>(file);
      auto it = files.find(path);
      // Keeps the name of the lowest face index, whatever order the faces are listed in. With
      // indexes 2, 0, 1 the name of 2 is stored, then replaced by that of 0.
      if (it == files.end() || index < it->second.first) files[path] = {index, name};
    }
    FcFontSetDestroy(set);
    // The map is ordered by path, so the values come out in the same order whatever order
    // fontconfig lists the files in.
    for (auto& [path, entry] : files) {
      int32_t kind = GetFontFileType(path);
      // addFontEntry cuts this word off again when the value name has to serve as the face name.
      std::string type = kind == fftTTF || kind == fftTTC ? " (TrueType)" : "";
      values.push_back({entry.second + type, path, true});
    }
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return values;
}

}  // namespace kxfonttable

using namespace kxfonttable;

int32_t GetFontFileType(std::string_view FileName) {
  // The last dot decides: "a.b.ttf" is a TrueType file. A dot in a folder name with none after it
  // yields an extension that matches nothing.
  size_t dot = FileName.rfind('.');
  if (dot == std::string_view::npos) return fftNone;
  std::string ext = UpperCase(FileName.substr(dot));
  if (ext == ".TTF") return fftTTF;
  if (ext == ".TTC") return fftTTC;
  if (ext == ".FON") return fftFON;
  if (ext == ".SHX") return fftSHX;
  return fftNone;
}

void TkxTableFonts::Build() {
  if (Built) return;
  std::vector<TkxInstalledFontValue> values = installedFontValues();
  // A folder or reader set beforehand is kept. Both must be in place before BuildFrom, which uses
  // them while it adds entries.
  if (FontsFolder.empty()) FontsFolder = ReadFontsFolder();
  if (!ResourceReader) ResourceReader = fontconfigFaces;
  BuildFrom(values);
}

void TkxTableFonts::BuildFrom(const std::vector<TkxInstalledFontValue>& Values) {
  if (Built) return;
  // Set before the work, so a table that ends up empty is not built again at each lookup. Later
  // calls return at once, and a folder or reader set afterwards changes nothing.
  Built = true;
  Faces.clear();
  Files.clear();
  Faces.reserve(Values.size());
  Files.reserve(Values.size());
  for (const TkxInstalledFontValue& v : Values) {
    if (!v.IsString) continue;
    // A value that fails is dropped with everything it added, so that the
    // face and file lists stay parallel.
    size_t faces = Faces.size(), files = Files.size();
    try {
      size_t position = Faces.size();
      // Reserves the slot that addFontEntry overwrites through Faces[Position]; its matching Files
      // entry is added there.
      Faces.push_back(v.Name);
      addFontEntry(v.Name, v.Data, position);
    } catch (...) {
      Faces.resize(faces);
      Files.resize(files);
    }
  }
  sortIndexes();
}

// Adds one file entry for each face name it stores, so an index means the same font in Faces and
// Files. A collection with a regular, a bold and an italic "Foo" gives "Foo", "Foo Bold" and "Foo
// Italic" beside three equal file entries. Position moves to the last face added and ends one past
// it.
void TkxTableFonts::addFontEntry(const std::string& ValueName, const std::string& Path, size_t& Position) {
  std::string file = fileNamePart(Path);
  int32_t kind = GetFontFileType(file);
  Files.push_back({file, kind});
  std::string name;
  // Without a known folder no file is opened, even for a full path, and the value name is used.
  if (!FontsFolder.empty()) {
    // The two parts are joined as they are, so FontsFolder must end with a separator.
    std::string full = hasFolder(Path) ? Path : FontsFolder + Path;
    // A file of another kind, collections included, goes straight to the resource reader.
    if (kind == fftTTF) name = ReadTrueTypeFullName(full);
    if (name.empty() && ResourceReader) {
      std::vector<TkxFontResourceFace> faces = ResourceReader(full);
      for (size_t i = 0; i < faces.size(); ++i) {
        std::string face = faces[i].FaceName;
        if (faces[i].Weight > 699) face += " Bold";
        if (faces[i].Italic) face += " Italic";
        if (i == 0) {
          Faces[Position] = face;
        } else if (face != Faces[Position]) {
          Faces.insert(Faces.begin() + std::ptrdiff_t(Position) + 1, face);
          ++Position;
          Files.push_back({file, kind});
        }
      }
      // Position is now at the last face, so the assignment below rewrites that name and not the
      // first.
      if (!faces.empty()) name = Faces[Position];
    }
  }
  if (name.empty()) name = ValueName;
  // "Arial (TrueType)" becomes "Arial". The cut applies to names read from a file as well.
  size_t type = name.find(" (");
  if (type != std::string::npos) name.resize(type);
  Faces[Position] = trimmed(name);
  ++Position;
}

void TkxTableFonts::sortIndexes() {
  // Sorts positions and leaves the lists alone, since moving Faces or Files would break their
  // pairing. Equal names keep their listing order.
  auto sorted = [](std::vector<int32_t>& Order, size_t Count, const std::function<const std::string&(size_t)>& Key) {
    Order.resize(Count);
    for (size_t i = 0; i < Count; ++i) Order[i] = int32_t(i);
    std::stable_sort(Order.begin(), Order.end(),
                     [&](int32_t a, int32_t b) { return CompareText(Key(size_t(a)), Key(size_t(b))) < 0; });
  };
  sorted(FaceOrder, Faces.size(), [this](size_t i) -> const std::string& { return Faces[i]; });
  sorted(FileOrder, Files.size(), [this](size_t i) -> const std::string& { return Files[i].Name; });
  // lookup wants plain strings, so the file names are copied out once; FileKeys must be refreshed
  // whenever Files changes.
  FileKeys = fileNames();
}

std::vector<std::string> TkxTableFonts::fileNames() const {
  std::vector<std::string> names;
  names.reserve(Files.size());
  for (const TkxFileEntry& f : Files) names.push_back(f.Name);
  return names;
}

int32_t TkxTableFonts::lookup(const std::vector<std::string>& Keys, const std::vector<int32_t>& Order,
                              const std::string& Key) const {
  // Binary search in the sorted order, then a plain walk for keys the order
  // cannot find (equal under case folding but sorted apart).
  size_t lo = 0, hi = Order.size();
  // Searches the half-open range lo to hi and returns a position in Keys, not in Order. Of several
  // equal keys the one met first wins: with three equal names the first middle is 1, so the second
  // listed is returned.
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    int c = CompareText(Keys[size_t(Order[mid])], Key);
    if (c == 0) return Order[mid];
    if (c < 0) lo = mid + 1;
    else hi = mid;
  }
  for (size_t i = 0; i < Keys.size(); ++i)
    if (CompareText(Keys[i], Key) == 0) return int32_t(i);
  return -1;
}

std::string TkxTableFonts::FileOfFace(const std::string& FaceName) {
  if (Faces.empty()) Build();
  int32_t i = lookup(Faces, FaceOrder, FaceName);
  // The position found among the faces is used directly on Files, which relies on the two lists
  // being parallel. An unknown face gives an empty string.
  return i < 0 || size_t(i) >= Files.size() ? std::string() : Files[size_t(i)].Name;
}

std::string TkxTableFonts::FaceOfFile(const std::string& FileName) {
  // On a table already built but empty, Build returns at once and the lookup simply finds nothing.
  if (Files.empty()) Build();
  int32_t i = lookup(FileKeys, FileOrder, FileName);
  return i < 0 || size_t(i) >= Faces.size() ? std::string() : Faces[size_t(i)];
}

int32_t TkxTableFonts::FileTypeOfFace(const std::string& FaceName) {
  if (Faces.empty()) Build();
  int32_t i = lookup(Faces, FaceOrder, FaceName);
  // The result 0 equals fftNone, so an unknown face and a file of unknown kind look the same to
  // the caller.
  return i < 0 || size_t(i) >= Files.size() ? 0 : Files[size_t(i)].Kind;
}

TkxTableFonts& FontTable() {
  static TkxTableFonts Table;
  return Table;
}

std::string ReadTrueTypeFullName(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const uint64_t size = uint64_t(std::streamoff(in.tellg()));
  // The name is found by many small reads (the table directory, then the
  // name records one by one): they are served from a window of the file
  // read in one go, so that a file costs a few reads, not one per record.
  std::unique_ptr<uint8_t[]> fenster;
  uint64_t fensterAb = 0, fensterLaenge = 0;
  auto read = [&](uint64_t Offset, size_t Size, uint8_t* Buffer) {
    // Written as a subtraction because Offset + Size could wrap around for a large offset; the
    // first test keeps size - Offset from going below zero.
    if (Offset > size || Size > size - Offset) return false;
    // True when the request is not wholly inside the current window, including the first call,
    // when the window is empty.
    if (Offset < fensterAb || Offset - fensterAb > fensterLaenge || Size > fensterLaenge - (Offset - fensterAb)) {
      // At least 16384 bytes are fetched, fewer near the end of the file. In a 100000-byte file
      // the 12-byte header loads bytes 0 to 16383, and the directory entry at offset 12 then comes
      // from memory.
      const uint64_t n = std::min<uint64_t>(size - Offset, std::max<uint64_t>(Size, 16384));
      fenster.reset(new uint8_t[size_t(n)]);
      fensterAb = Offset;
      // Stays 0 until the read has succeeded, so a failed read leaves no half-filled window for a
      // later call to use.
      fensterLaenge = 0;
      // A stream that failed earlier would refuse to seek and read until its state is cleared.
      in.clear();
      in.seekg(std::streamoff(Offset));
      in.read(reinterpret_cast<char*>(fenster.get()), std::streamsize(n));
      if (!in) return false;
      fensterLaenge = n;
    }
    if (Size) std::memcpy(Buffer, fenster.get() + (Offset - fensterAb), Size);
    return true;
  };
  return readFullName(read);
}

// Same parsing as for a file, with the bytes already in memory; Data must hold Size bytes for the
// length of the call.
std::string ReadTrueTypeFullNameFromBytes(const uint8_t* Data, size_t Size) {
  auto read = [&](uint64_t Offset, size_t Length, uint8_t* Buffer) {
    if (Offset > Size || Length > Size - Offset) return false;
    if (Length) std::memcpy(Buffer, Data + Offset, Length);
    return true;
  };
  return readFullName(read);
}

std::string GetFontFileName(const std::string& FaceName) { return FontTable().FileOfFace(FaceName); }
std::string GetFontFaceName(const std::string& FileName) { return FontTable().FaceOfFile(FileName); }

std::string StripFontStyleSuffix(const std::string& FaceName) {
  size_t cut = std::string::npos;
  // npos is the largest value, so a suffix that is not found never wins the minimum. In "Arial
  // Bold Italic" the hits are 5 and 10, which leaves "Arial". A parenthesis after a single space
  // is no cut.
  for (const char* suffix : {" Bold", " Italic", "  ("}) cut = std::min(cut, FaceName.find(suffix));
  return cut == std::string::npos ? FaceName : FaceName.substr(0, cut);
}

int32_t GetFontStyleFromName(std::string_view FaceName) {
  int32_t style = 0;
  // A case-sensitive search anywhere in the name, with the space required: "Foo Boldface" counts
  // as bold, "Bold Foo" does not.
  if (FaceName.find(" Bold") != std::string_view::npos) style |= 1;
  if (FaceName.find(" Italic") != std::string_view::npos) style |= 2;
  return style;
}

int32_t GetFaceFileType(const std::string& FaceName) { return FontTable().FileTypeOfFace(FaceName); }

bool FaceHasNoTrueTypeFile(const std::string& FaceName) {
  int32_t kind = GetFaceFileType(FaceName);
  // A face missing from the table has kind 0, so it too gives true.
  return kind != fftTTF && kind != fftTTC;
}

bool NeedsFontSubstitute(const std::string& FaceName) { return FaceHasNoTrueTypeFile(FaceName); }

namespace kxfonttable {

// The font families of the system with their type: 2 TrueType, 0 any other
// font; the first listing of a family counts.
struct TkxFontFamilies {
  bool Built = false;
  std::unordered_map<std::string, int32_t> Types;  // by lower-cased family

  void build() {
    // Set first, so a missing configuration leaves an empty list and is not asked for again.
    Built = true;
    FcConfig* config = platform::fontConfiguration();
    if (!config) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* format = nullptr;
        // The format fontconfig reports decides, not the file extension: an OpenType font with CFF
        // outlines is stored as 0.
        bool trueType = FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                        std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
        FcChar8* family = nullptr;
        // A font can carry several family names, for instance in other languages, and each becomes
        // a key. emplace leaves an existing key alone, which makes the first listing count.
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
          Types.emplace(LowerCase(reinterpret_cast<const char*>(family)), trueType ? 2 : 0);
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  }

  // -1 when the family is not listed, 1 for a TrueType family, 0 for another.
  int32_t kind(const std::string& Face) {
    if (!Built) build();
    auto it = Types.find(LowerCase(Face));
    if (it == Types.end()) {
      // The window system's face names stand for their metric-compatible families.
      std::string mapped = platform::mappedFamily(Face);
      if (!mapped.empty()) it = Types.find(LowerCase(mapped));
    }
    if (it == Types.end()) return -1;
    return it->second == 2 ? 1 : 0;
  }
};

TkxFontFamilies& families() {
  static TkxFontFamilies Instance;
  return Instance;
}

}  // namespace kxfonttable

int32_t IsTrueTypeFace(const std::string& FaceName) {
  return families().kind(FaceName);
}

int32_t IsInstalledTrueTypeFace(const std::string& FaceName) { return IsTrueTypeFace(FaceName); }

bool IsGlyphDefined(const TmvFont& Font, uint32_t Code) {
  platform::LogFont f = Font.GetLogFont();
  // FaceFor's cache key has no height or width, so this size shares the cached face with other
  // sizes.
  f.lfHeight = 5472;
  f.lfWidth = 0;
  int32_t face = fontfaces::FaceFor(f);
  // The test for a negative id covers a font that could not be resolved; for a file that failed to
  // open, HasCharacter gives false.
  return face >= 0 && fontfaces::HasCharacter(face, Code);
}

bool HasGlyph(const TmvFont& Font, char32_t Character) { return IsGlyphDefined(Font, uint32_t(Character)); }

}  // namespace kv::cad
