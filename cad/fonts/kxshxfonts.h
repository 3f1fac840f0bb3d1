#pragma once
// Shape fonts (SHX): shape files and text fonts ("shapes 1.0/1.1"), big fonts
// for double-byte character sets ("bigfont 1.0", also extended) and unicode
// fonts ("unifont 1.0"). A TkxSHXFont reads one font file and turns its
// shapes into pen points; a TkxSHXFontList belongs to a drawing database and
// knows the search folders, the loaded fonts, the text styles resolved to
// font files, the shape files, the name substitutions and the missing fonts.
//
// Outlines come out as pen points in shape units with the text's origin at
// (0, 0); the caller scales them to its text height (by height / above) and
// places them with its own matrix (mirroring for backward and upside-down
// text included).
//
// Font files are outside input: every reader is bounded by the file's size,
// lengths that lie are cut to what the file holds, and a shape that calls
// itself through subshapes fails instead of recursing without end.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cad/entities/base/kxstringlist.h"

namespace kv::cad {

// One pen point of an outline. PenDown clear: a new stroke starts here.
// PenDown set: reached from the previous point by a straight line, or by a
// circular arc when Bulge (the tangent of a quarter of the included angle,
// positive counter-clockwise) is not 0.
struct TkxSHXPoint {
  double X = 0;
  double Y = 0;
  double Bulge = 0;
  uint8_t PenDown = 0;
};
using TkxSHXPointList = std::vector<TkxSHXPoint>;

// Font kinds.
inline constexpr uint8_t kSHXShapes = 0;     // shape file or text font
inline constexpr uint8_t kSHXBigFont = 1;    // big font
inline constexpr uint8_t kSHXUnicode = 2;    // unicode font
inline constexpr uint8_t kSHXNotLoaded = 3;  // after construction and a failed load

// Font style bits a text passes along.
inline constexpr int kSHXUnderline = 4;
inline constexpr int kSHXOverline = 8;

// What a shape leaves after interpretation in one orientation.
struct TkxSHXShapeMetrics {
  double AdvanceX = 0;  // pen position at the end, in the shape's own units
  double AdvanceY = 0;
  double FinalScale = 1.0;  // scale in force at the end of the shape
  double MinX = 0;          // ink box (all 0 without a pen-down point)
  double MaxX = 0;
  double MaxY = 0;
  double MinY = 0;
};

// One shape of a font.
struct TkxSHXRecord {
  uint16_t Number = 0;
  uint16_t Length = 0;  // definition length in bytes (name included)
  std::string Name;     // upper-cased for shape files
  uint32_t Offset = 0;  // file offset of the definition
  // Definition bytes after the name, held only until the shape has been
  // interpreted in every orientation asked for.
  std::vector<uint8_t> Data;
  bool DataLoaded = false;
  // Outline in shape units from (0, 0) at scale 1, and what the shape leaves,
  // per orientation: [0] horizontal, [1] vertical.
  std::unique_ptr<TkxSHXPointList> Cache[2];
  TkxSHXShapeMetrics Metrics[2];
  bool Busy[2] = {false, false};  // being interpreted (a subshape calling back fails)
  bool Failed[2] = {false, false};  // interpretation failed once; not tried again
};

class TkxSHXFont {
 public:
  explicit TkxSHXFont(std::string Path);
  ~TkxSHXFont();
  TkxSHXFont(const TkxSHXFont&) = delete;
  TkxSHXFont& operator=(const TkxSHXFont&) = delete;

  // Reads the header and the shape index. False when the file does not exist
  // or cannot be read (the file is then noted as missing); true otherwise,
  // also when the header is not a shape font header, in which case the font
  // stays not loaded and has no shapes.
  bool LoadFont();
  bool IsLoaded() const { return Kind != kSHXNotLoaded; }

  const std::string& GetPath() const { return Path; }
  uint8_t GetKind() const { return Kind; }
  bool IsShapeFile() const { return ShapeFile; }
  bool IsExtendedBigFont() const { return ExtendedBig; }
  int GetAbove() const { return Above; }
  int GetBelow() const { return Below; }
  uint8_t GetModes() const { return Modes; }
  uint8_t GetEncoding() const { return Encoding; }
  uint8_t GetFontType() const { return FontType; }

  int ShapeCount() const { return int(Shapes.size()); }
  const TkxSHXRecord& Shape(int Index) const { return Shapes.at(std::size_t(Index)); }

  // Index in the shape list; -1 for 0, an absent number or a font that is
  // not loaded.
  int IndexOfShape(uint16_t Number) const;
  // B lies within one of the big font's escape ranges (their low bytes).
  bool IsLeadByte(uint8_t B) const;
  // Lead is a lead byte and Lead * 256 + Trail is a shape of the font.
  bool IsDoubleByteChar(uint8_t Lead, uint8_t Trail) const;
  // The same for a 16-bit code.
  bool IsBigFontCode(uint16_t Code) const;
  // With a name: the shape of that (upper-cased) name gives Number. Without
  // one: the shape of Number gives Name. False when there is none.
  bool FindShape(uint16_t& Number, std::string& Name);

  // Appends the shape's points at (PenX, PenY) scaled by Scale, then moves
  // the pen by the shape's advance and multiplies Scale by its final scale.
  // False when the shape is absent or cannot be interpreted.
  bool GetShapeOutline(uint16_t Number, bool Vertical, double& PenX, double& PenY, double& Scale,
                       TkxSHXPointList& Points);
  // Advance, final scale and ink box of a shape in one orientation
  // (interpreting it when not yet cached); false when it cannot be drawn.
  bool GetShapeMetrics(uint16_t Number, bool Vertical, TkxSHXShapeMetrics& Out);

  // One character at scale 1 from (X0, Y0), ending at (X1, Y1); underline
  // and overline by FontStyle. False (nothing appended, pen unmoved) when the
  // font cannot draw the code.
  bool DrawChar(uint16_t Code, bool Vertical, TkxSHXPointList& Points, int FontStyle, double X0, double Y0,
                double& X1, double& Y1);
  // The same, every point and the end point scaled by Factor about (X0, Y0).
  bool DrawScaledChar(uint16_t Code, bool Vertical, TkxSHXPointList& Points, int FontStyle, double X0, double Y0,
                      double& X1, double& Y1, double Factor);

 private:
  struct Interpreter;
  void Reset();
  bool ReadShapesFile(const std::vector<uint8_t>& Bytes);
  bool ReadBigFont(const std::vector<uint8_t>& Bytes);
  bool ReadUnicodeFont(const std::vector<uint8_t>& Bytes);
  bool LoadShapeData(TkxSHXRecord& Rec);
  bool EnsureCached(int Index, bool Vertical, int Depth);
  bool Interpret(TkxSHXRecord& Rec, bool Vertical, TkxSHXPointList& Out, TkxSHXShapeMetrics& M, int Depth);
  bool AppendShape(int Index, bool Vertical, double& PenX, double& PenY, double& Scale, TkxSHXPointList& Points,
                   int Depth);

  std::string Path;
  uint8_t Kind = kSHXNotLoaded;
  bool ShapeFile = false;
  bool ExtendedBig = false;
  int Above = 0;
  int Below = 0;
  uint8_t Modes = 0;
  uint8_t Encoding = 0;
  uint8_t FontType = 0;
  uint8_t ExtHeight = 0;
  uint8_t ExtWidth = 0;
  std::vector<TkxSHXRecord> Shapes;
  std::array<uint16_t, 256> CodeTable{};                   // shape files and text fonts: number -> index
  std::vector<std::pair<uint16_t, uint16_t>> EscapeRanges;  // big fonts
  std::unordered_map<std::string, uint16_t> NameIndex;      // upper-cased shape name -> number, built on demand
  std::size_t FileSize = 0;
};

// A text style resolved to its shape font files.
struct TkxTextStyle {
  std::string PrimaryFontPath;  // upper-cased name or the found file's path
  std::string BigFontPath;
  std::string StyleName;  // upper-cased
  double WidthFactor = 1.0;
  double SecondValue = 0;  // the style's oblique angle as the entity model passes it
  uint8_t Flag1 = 0;       // backward
  uint8_t Flag2 = 0;       // upside down
  uint8_t Vertical = 0;
  int PrimaryIndex = -1;  // position of the primary font among the loaded fonts
  int BigIndex = -1;      // position of the big font; -1 without one
  uint8_t Found = 0;      // the primary font file was found under the name given
  // Names as the style gave them, for loading on demand.
  std::string PrimaryName;
  std::string BigName;
};

// Box of a text in shape units (those of the font that sets the height).
struct TkxSHXTextBox {
  double Left = 0;
  double Width = 0;
  double Advance = 0;
  double Bottom = 0;
  double Top = 0;
  double Height = 0;
  double Above = 0;
  double Below = 0;
  double EndX = 0;  // the pen's end X
};

// What an outline leaves: the pen's end X and the heights of the font that
// sets the text height.
struct TkxSHXOutlineResult {
  double EndX = 0;
  double Above = 0;
  double Below = 0;
};

class TkxSHXFontList {
 public:
  // SearchPath: folders separated by ";"; every part, trimmed, that is an
  // existing folder is kept. The default font is the first search folder's
  // file of that name (empty path when none holds it).
  TkxSHXFontList(std::string_view SearchPath, std::string_view DefaultFontName);
  ~TkxSHXFontList();
  TkxSHXFontList(const TkxSHXFontList&) = delete;
  TkxSHXFontList& operator=(const TkxSHXFontList&) = delete;

  // Resolves the style's font files (loading them) and keeps the record; the
  // list owns it.
  TkxTextStyle* AddStyle(std::string_view StyleName, std::string_view PrimaryFont, double WidthFactor,
                         double SecondValue, bool Flag1, bool Flag2, bool Vertical, std::string_view BigFont);

  // Append the text's outline to Points. Text is single-byte; when it is
  // empty WideText is drawn. False (nothing appended) without a usable font.
  bool GetTextOutlineByStyle(const TkxTextStyle* Style, std::string_view Text, int FontStyle,
                             TkxSHXPointList& Points, std::u16string_view WideText, TkxSHXOutlineResult& Result);
  bool GetTextOutlineByStyleName(std::string_view StyleName, std::string_view Text, int FontStyle,
                                 TkxSHXPointList& Points, std::u16string_view WideText,
                                 TkxSHXOutlineResult& Result);
  bool GetTextOutlineByFont(std::string_view FontFile, std::string_view Text, int FontStyle, TkxSHXPointList& Points,
                            std::u16string_view WideText, TkxSHXOutlineResult& Result, bool Vertical = false);

  // The text box without building outlines; false without a usable font.
  bool MeasureTextByStyle(const TkxTextStyle* Style, std::string_view Text, int FontStyle,
                          std::u16string_view WideText, TkxSHXTextBox& Box);
  bool MeasureTextByStyleName(std::string_view StyleName, std::string_view Text, int FontStyle,
                              std::u16string_view WideText, TkxSHXTextBox& Box);
  bool MeasureTextByFont(std::string_view FontFile, std::string_view Text, int FontStyle,
                         std::u16string_view WideText, TkxSHXTextBox& Box, bool Vertical = false);

  bool IsUnicodeFont(const TkxTextStyle* Style);
  bool IsUnicodeFont(std::string_view FontFile);

  // For SHAPE entities: the first registered shape file that knows the name
  // (or the number, when the name is empty) completes Number and Name and
  // gives its font's path.
  bool FindShapeFile(int& Number, std::string& Name, std::string& FontPath);

  const std::vector<std::string>& SearchDirs() const { return SearchFolders; }
  int FontCount() const { return int(LoadedFonts.size()); }
  const std::string& FontKey(int Index) const { return LoadedFonts.at(std::size_t(Index)).Key; }
  TkxSHXFont* Font(int Index) const { return LoadedFonts.at(std::size_t(Index)).Font.get(); }
  int StyleCount() const { return int(StyleList.size()); }
  TkxTextStyle* Style(int Index) const { return StyleList.at(std::size_t(Index)).get(); }
  TkxTextStyle* FindStyle(std::string_view StyleName) const;
  const std::string& DefaultFontPath() const { return DefaultPath; }
  const std::string& DefaultFontName() const { return DefaultName; }
  const std::vector<std::string>& MissingFonts() const { return Missing; }
  // Shape files: the name as passed and its font (null when it was already
  // loaded as something else).
  int ShapeFileCount() const { return int(ShapeFiles.size()); }
  const std::string& ShapeFileName(int Index) const { return ShapeFiles.at(std::size_t(Index)).first; }
  // name=replacement pairs, filled by the entity model.
  TkxStringList& Substitutions() { return SubstitutionList; }

 private:
  struct LoadedFont {
    std::string Key;  // upper-cased path or name
    std::unique_ptr<TkxSHXFont> Font;
  };
  int IndexOfKey(const std::string& UpperKey) const;
  int AddFont(const std::string& Key, std::unique_ptr<TkxSHXFont> Font);
  int IndexOfFontFile(std::string_view FontFile);
  int FontForFile(std::string_view FontFile, bool AlsoFolders);
  std::string FindInSearchFolders(const std::string& UpperName) const;
  TkxSHXFont* PrimaryOf(const TkxTextStyle* Style);
  TkxSHXFont* BigOf(const TkxTextStyle* Style);
  TkxSHXFont* Usable(int Index);

  std::string DefaultName;
  std::string DefaultPath;
  std::vector<LoadedFont> LoadedFonts;
  std::unordered_map<std::string, int> FontIndex;  // upper-cased key -> first position
  std::unordered_map<std::string, int> FileNameIndex;  // key's file name as ".SHX" -> first position
  std::vector<std::pair<std::string, TkxSHXFont*>> ShapeFiles;
  std::vector<std::unique_ptr<TkxTextStyle>> StyleList;
  std::unordered_map<std::string, int> StyleIndex;  // upper-cased name -> first position
  std::vector<std::string> SearchFolders;
  std::vector<std::string> Missing;
  std::unordered_set<std::string> MissingSet;
  std::unordered_set<std::string> ShapeFileSet;  // upper-cased names of ShapeFiles
  TkxStringList SubstitutionList;
};

// Metrics of a shape text, 11 Doubles: [0] the reference height (the above
// value of the font that sets the height; 0 when nothing could be measured),
// [1] the below value, [2] the advance, [3] the ink height, [4] left,
// [5] bottom, [6] right and [7] top of the ink box, [8] the pen's end X;
// [9] and [10] stay 0. All in shape units.
using TkxShapeTextMetrics = std::array<double, 11>;

// The entity model's entry points. A null List or style does nothing and
// gives false.
TkxTextStyle* CreateShapeTextStyle(TkxSHXFontList* List, std::string_view StyleName, std::string_view PrimaryFont,
                                   double WidthFactor, double ObliqueAngle, bool Backward, bool UpsideDown,
                                   bool Vertical, std::string_view BigFont);
// The named shape font (or, with no name, the style's font) loads and is a
// unicode font.
bool IsUnicodeShapeFont(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view FontName);
// By number (name empty) or by name among the shape files; completes both and
// gives the font's file.
bool FindShape(TkxSHXFontList* List, int& ShapeNumber, std::string& ShapeName, std::string& FontFile);

// Measure: true when Metrics[0] is not 0.
bool MeasureShapeTextByTextStyle(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view Text,
                                 TkxShapeTextMetrics& Metrics, int FontStyle, std::u16string_view WideText = {});
bool MeasureShapeTextByFont(TkxSHXFontList* List, std::string_view FontFile, std::string_view Text,
                            TkxShapeTextMetrics& Metrics, int FontStyle, bool Vertical = false,
                            std::u16string_view WideText = {});
bool MeasureShapeTextByStyleName(TkxSHXFontList* List, std::string_view StyleName, std::string_view Text,
                                 TkxShapeTextMetrics& Metrics, int FontStyle, std::u16string_view WideText = {});

// Outlines appended to Points, metrics filled as by the measure. Backward is
// accepted for the caller's convenience: mirroring is the caller's matrix.
// CodePage is the drawing's; single-byte text is taken as the font's bytes.
// True when points were appended.
bool GetShapeTextOutlinesByTextStyle(TkxSHXFontList* List, const TkxTextStyle* Style, std::string_view Text,
                                     TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points,
                                     bool Backward, int CodePage, std::u16string_view WideText = {});
bool GetShapeTextOutlinesByFont(TkxSHXFontList* List, std::string_view FontFile, std::string_view Text,
                                TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points, bool Backward,
                                int CodePage, std::u16string_view WideText = {});
bool GetShapeTextOutlinesByStyleName(TkxSHXFontList* List, std::string_view StyleName, std::string_view Text,
                                     TkxShapeTextMetrics& Metrics, int FontStyle, TkxSHXPointList& Points,
                                     int CodePage, std::u16string_view WideText = {});

// Existence answers, cached for the program's lifetime (case-insensitive
// keys). A font file that failed to read is noted as missing.
bool SHXFolderExists(const std::string& Folder);
bool SHXFileExists(const std::string& FileName);
void SHXNoteFileMissing(const std::string& FileName);
// Forgets every cached answer (for tests that build fonts on disk).
void SHXClearExistenceCaches();

}  // namespace kv::cad
