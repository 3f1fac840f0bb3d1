#pragma once
// TrueType glyph outlines and their caches. The outline of every character
// is read once per font and style at the font height 5472, flattened into
// closed polylines and kept; texts are then outlined, measured and drawn
// from the cached points through the caller's matrix.
//
// One process-wide container holds a cache (TkxTextGlyph) per font name and
// style; each cache holds one TkxGlyph per character.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/fonts/kxmvfont.h"
#include "platform/graphics.h"

namespace kv::platform {
class Canvas;
}

namespace kv::cad {

// The font height every glyph is taken at.
inline constexpr int32_t GlyphFontHeight = 5472;

// Style flags of the outline and drawing routines.
inline constexpr int32_t GlyphUnderline = 4;
inline constexpr int32_t GlyphStrikeOut = 8;

struct TkxGlyphPoint {
  float X, Y;
};
using TkxGlyphContour = std::vector<TkxGlyphPoint>;

// One character of one font, in font units at height 5472, Y up from the
// base line. After making, Left is 0 and Right the advance.
struct TkxGlyph {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::vector<TkxGlyphContour> Contours;  // each closed: last point = first
  float BlackBoxLeft = 0, BlackBoxRight = 0;

  float Advance() const { return Right - Left; }
  // Appends the flattened quadratic segment from the contour's last point.
  void AddQuadratic(const TkxGlyphPoint& Control, const TkxGlyphPoint& End);
  // Appends a cubic segment (fonts with cubic outlines).
  void AddCubic(const TkxGlyphPoint& Control1, const TkxGlyphPoint& Control2, const TkxGlyphPoint& End);
};

// The glyph cache of one font name and style.
class TkxTextGlyph {
 public:
  TkxTextGlyph(const std::string& FontName, TmvFontStyles Style);
  TkxTextGlyph(const TkxTextGlyph&) = delete;
  TkxTextGlyph& operator=(const TkxTextGlyph&) = delete;

  // Sets up the font (name, style, character set) and prepares the
  // reference characters.
  void Init(const std::string& FontName, TmvFontStyles Style, uint8_t Charset);

  // The glyph of a code, nullptr when it is not made yet.
  const TkxGlyph* GetGlyph(uint32_t Code) const;
  // The glyph of a code, made from the font when it is missing.
  const TkxGlyph* EnsureGlyph(uint32_t Code);

  // One prepared character: its contours (and underline and strike-out by
  // Flags) at offset 0 through the matrix, and its box when Box is given.
  // False when the character's glyph is not prepared.
  bool GetCharOutline(uint8_t Code, int32_t Flags, TFRect* Box, TkxGlyphOutlines& Contours,
                      const TFMatrix& Matrix) const;

  int32_t GetAscent() const { return Ascent; }
  int32_t GetDescent() const { return Descent; }
  bool GetFill() const { return Fill; }
  void SetFill(bool Value) { Fill = Value; }
  const std::string& GetFontName() const { return FontName; }
  TmvFontStyles GetStyle() const { return Style; }
  // 5472 / height of the font's reference character; 0 until computed.
  double GetScale() const { return Scale; }
  // The size factor of the text scale: text height * factor / 5472.
  double GetSizeFactor() const { return Scale; }
  int32_t GlyphCount() const { return int32_t(Slots.size()); }
  const std::vector<uint32_t>& GetExtraCodes() const { return ExtraCodes; }
  const platform::LogFont& GetLogFont() const { return Font; }

  // Computes the scale from the font when it is not yet positive.
  void ComputeFontScale();

 private:
  friend void PrepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText,
                            const TmvFont* Font);
  int32_t slotOf(uint32_t Code) const;
  std::unique_ptr<TkxGlyph> makeGlyph(uint32_t Code);
  void resolveFace();

  int32_t Ascent = 0;
  int32_t Descent = 0;
  bool Fill = true;
  std::string FontName;
  TmvFontStyles Style = 0;
  std::vector<std::unique_ptr<TkxGlyph>> Slots;  // 256 for codes 0..255, then one per extra code
  std::vector<uint32_t> ExtraCodes;              // codes >= 256 in the order they were added
  std::unordered_map<uint32_t, int32_t> ExtraIndex;
  double Scale = 0;
  platform::LogFont Font;
  int32_t FaceId = -1;     // the opened font file, -1 when there is none
  double UnitScale = 0;    // font units to pixels at height 5472
  bool FaceResolved = false;
};

// The one process-wide container of glyph caches.
class TkxContainerOfTextGlyphs {
 public:
  TkxContainerOfTextGlyphs() = default;
  ~TkxContainerOfTextGlyphs();
  TkxContainerOfTextGlyphs(const TkxContainerOfTextGlyphs&) = delete;
  TkxContainerOfTextGlyphs& operator=(const TkxContainerOfTextGlyphs&) = delete;

  void AddRef();
  // Lowers the use count (never below 0); at 0 every cache is freed.
  void Release();
  int32_t GetUseCount() const { return UseCount; }

  // The position of the cache with the key name + style number, -1 when absent.
  int32_t IndexOfFont(const std::string& Name, TmvFontStyles Style) const;
  // The cache at a position, nullptr beyond the count.
  TkxTextGlyph* GetTextGlyph(int32_t Index) const;
  int32_t Count() const;

  // A new cache for the font's name (cut at its first 0), style and
  // character set, added and prepared.
  TkxTextGlyph* AddFontOf(const TmvFont& Font);
  TkxTextGlyph* AddFont(const std::string& Name, TmvFontStyles Style, uint8_t Charset);
  // The cache of the font, added when absent.
  TkxTextGlyph* GetGlyphCache(const TmvFont& Font);
  void Clear();

 private:
  struct TkxEntry {
    std::string Key;
    std::unique_ptr<TkxTextGlyph> Cache;
  };
  mutable std::recursive_mutex Lock;
  std::vector<TkxEntry> Entries;  // sorted by key, duplicates accepted
  int32_t UseCount = 0;
};

TkxContainerOfTextGlyphs& TextGlyphs();

// The routines below take a text twice: the single-byte text (each byte the
// character of that code) and the wide text, which counts when it is not
// empty; the wide text is UTF-16 or UTF-8 (bytes that are no valid UTF-8
// count as Latin-1 characters).

// Makes the glyphs of "Q", "y" and every character of the text, then the
// scale when it is not yet known.
void PrepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText,
                   const TmvFont* Font);
void PrepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, const TmvFont* Font);

// Appends the contours of the text through the matrix to Polylines and
// returns their number. With Tolerance, a point equal to the previous one
// within it on every axis is left out; with Boxes, the glyph boxes are
// appended there as closed rectangles. Flags: GlyphUnderline, GlyphStrikeOut.
int32_t GetTextPolylines(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText,
                         const TFPoint* Tolerance, TkxGlyphOutlines* Boxes, TkxGlyphOutlines& Polylines,
                         const TFMatrix& Matrix, int32_t Flags);
int32_t GetTextPolylines(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText,
                         const TFPoint* Tolerance, TkxGlyphOutlines* Boxes, TkxGlyphOutlines& Polylines,
                         const TFMatrix& Matrix, int32_t Flags);

// The box of the text's glyphs through the matrix. With Heights (11
// doubles), the first two are the distances of the ascent and the descent
// through the matrix, the rest 0 (all 0 for a text without glyphs).
void GetTextBox(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText, TFRect& Box,
                double* Heights, const TFMatrix& Matrix);
void GetTextBox(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, TFRect& Box,
                double* Heights, const TFMatrix& Matrix);
void GetTextBoxAnsi(const TkxTextGlyph* Cache, const std::string& Text, TFRect& Box, double* Heights,
                    const TFMatrix& Matrix);
// The entity model's name for GetTextBox.
void GetGlyphBox(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText, TFRect& Box,
                 double* Metrics, const TFMatrix& Matrix);
void GetGlyphBox(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, TFRect& Box,
                 double* Metrics, const TFMatrix& Matrix);

// Drawing onto a device context.
class TkxGDIAdapter {
 public:
  virtual ~TkxGDIAdapter() = default;
  void SetCanvas(platform::Canvas* Value) { Canvas = Value; }
  platform::Canvas* GetCanvas() const { return Canvas; }
  virtual void Polyline(const platform::Point* Points, int32_t Count);
  virtual void PolyPolygon(const platform::Point* Points, const int32_t* Counts, int32_t Polygons);
  virtual void PolyPolyline(const platform::Point* Points, const int32_t* Counts, int32_t Polylines);
  virtual void SetPolyFillMode(platform::FillMode Mode);

 private:
  platform::Canvas* Canvas = nullptr;
};

// Draws the text's glyphs (filled when the cache's fill flag is set, else
// outlined) onto the canvas through the matrix; glyphs are made as needed.
void DrawTextGDI(TkxTextGlyph* Cache, platform::Canvas& Canvas, int32_t Flags, const TFMatrix& Matrix,
                 const std::u16string& WideText, const std::string& Text, TkxGDIAdapter* Adapter = nullptr);
void DrawTextGDI(TkxTextGlyph* Cache, platform::Canvas& Canvas, int32_t Flags, const TFMatrix& Matrix,
                 const std::string& WideText, const std::string& Text, TkxGDIAdapter* Adapter = nullptr);

}  // namespace kv::cad
