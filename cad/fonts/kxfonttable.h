#pragma once
// The table of installed fonts: face names and font files in both
// directions, the kind of a font file, style words in face names, whether a
// face is a TrueType face and whether a font has a glyph of its own for a
// character. The installed fonts come from fontconfig; a TrueType file's face
// name is its full font name, read from the file's "name" table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::cad {

class TmvFont;

// File kinds by the upper-cased extension.
enum : int32_t { fftNone = 0, fftTTF = 1, fftTTC = 2, fftFON = 3, fftSHX = 4 };
int32_t GetFontFileType(std::string_view FileName);

// One installed font as the system lists it: a value name (a face name,
// maybe with a parenthesised type word) and the font file (a path or a bare
// file name in the fonts folder).
struct TkxInstalledFontValue {
  std::string Name;
  std::string Data;
  bool IsString = true;  // values that are no file name are dropped
};

class TkxTableFonts {
 public:
  // The faces of a font collection or of a file without a readable name:
  // face name, weight and italic flag of each logical font in the file.
  struct TkxFontResourceFace {
    std::string FaceName;
    int32_t Weight = 400;
    bool Italic = false;
  };
  using TkxFontResourceReader = std::vector<TkxFontResourceFace> (*)(const std::string& Path);

  TkxTableFonts() = default;

  // Fills the table once from the given values (the installed fonts when
  // Build is called without them, on the first lookup).
  void Build();
  void BuildFrom(const std::vector<TkxInstalledFontValue>& Values);
  bool IsBuilt() const { return Built; }

  // The folder bare file names are taken from; empty = none known.
  void SetFontsFolder(const std::string& Folder) { FontsFolder = Folder; }
  const std::string& GetFontsFolder() const { return FontsFolder; }
  void SetResourceReader(TkxFontResourceReader Reader) { ResourceReader = Reader; }

  std::string FileOfFace(const std::string& FaceName);
  std::string FaceOfFile(const std::string& FileName);
  int32_t FileTypeOfFace(const std::string& FaceName);

  int32_t Count() const { return int32_t(Faces.size()); }
  const std::string& FaceAt(int32_t Index) const { return Faces[size_t(Index)]; }
  const std::string& FileAt(int32_t Index) const { return Files[size_t(Index)].Name; }

 private:
  struct TkxFileEntry {
    std::string Name;  // file-name part only
    int32_t Kind = 0;
  };
  void addFontEntry(const std::string& ValueName, const std::string& Path, size_t& Position);
  void sortIndexes();
  int32_t lookup(const std::vector<std::string>& Keys, const std::vector<int32_t>& Order, const std::string& Key) const;
  std::vector<std::string> fileNames() const;

  bool Built = false;
  std::string FontsFolder;
  TkxFontResourceReader ResourceReader = nullptr;
  std::vector<std::string> Faces;
  std::vector<TkxFileEntry> Files;
  std::vector<std::string> FileKeys;  // the file names alone, for lookups
  std::vector<int32_t> FaceOrder, FileOrder;
};

// The process-wide table, filled from the installed fonts on first use.
TkxTableFonts& FontTable();

// Full font name (name ID 4) of a TrueType file; empty when the file cannot
// be read or has no usable name table.
std::string ReadTrueTypeFullName(const std::string& Path);
std::string ReadTrueTypeFullNameFromBytes(const uint8_t* Data, size_t Size);

std::string GetFontFileName(const std::string& FaceName);
std::string GetFontFaceName(const std::string& FileName);
// Cut before the earliest of " Bold", " Italic" and "  (".
std::string StripFontStyleSuffix(const std::string& FaceName);
// 1 for " Bold", 2 for " Italic", 3 for both, 0 for none.
int32_t GetFontStyleFromName(std::string_view FaceName);
int32_t GetFaceFileType(const std::string& FaceName);
// True unless the face's file is of kind 1 or 2.
bool FaceHasNoTrueTypeFile(const std::string& FaceName);
bool NeedsFontSubstitute(const std::string& FaceName);

// -1 when the face is not among the installed font families, 1 when it is a
// TrueType face, 0 otherwise.
int32_t IsTrueTypeFace(const std::string& FaceName);
int32_t IsInstalledTrueTypeFace(const std::string& FaceName);

// True when the font has an outline of its own for the character (code
// point), measured at font height 5472.
bool IsGlyphDefined(const TmvFont& Font, uint32_t Code);
bool HasGlyph(const TmvFont& Font, char32_t Character);

}  // namespace kv::cad
