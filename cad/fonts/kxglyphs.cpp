/*
 * Turns characters into flattened outlines in font units and lays texts out from them. A font
 * lookup in the container yields a cache, and the cache reads an outline the first time a
 * character is ensured. The measuring and outlining routines take a const cache and skip what is
 * not made yet, so the text must be prepared before them, while drawing makes glyphs itself. Each
 * routine advances a running offset in font units and applies the caller's matrix last. The
 * container's lock guards its list, not the glyphs inside a cache.
 */
#include "cad/fonts/kxglyphs.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/base/kxflatten.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/fonts/kxfontfaces.h"
#include "platform/canvas.h"

namespace kv::cad {

namespace kxglyphs {

// The curve flattener of the glyph outlines, at accuracy level 4; one per
// thread, since its output is set per curve.
TkxGeneratorShapeEdge& flattener() {
  // The level needs setting only once per thread, so a flag beside the generator remembers it. The
  // output target is different: callers set it before each curve and clear it afterwards.
  thread_local TkxGeneratorShapeEdge Generator;
  thread_local bool Ready = false;
  if (!Ready) {
    Generator.SetLevel(4);
    Ready = true;
  }
  return Generator;
}

// Output callback of the flattener. Data must be the contour handed to SetOutput, and Z is dropped
// because glyph outlines are flat.
void appendToContour(void* Data, const TFPoint& P) {
  static_cast<TkxGlyphContour*>(Data)->push_back({float(P.X), float(P.Y)});
}

// Points are row vectors with Z taken as 0, so row 3 of the matrix holds the translation and row 2
// plays no part. With an identity matrix whose M[3][0] is 10, the point (2, 3) becomes (12, 3, 0).
TFPoint transformed(double X, double Y, const TFMatrix& M) {
  return {X * M.M[0][0] + Y * M.M[1][0] + M.M[3][0], X * M.M[0][1] + Y * M.M[1][1] + M.M[3][1],
          X * M.M[0][2] + Y * M.M[1][2] + M.M[3][2]};
}

// The next code point of UTF-8 text at I; bytes that are no valid UTF-8 are
// taken as Latin-1 characters, so that none is lost.
uint32_t nextUtf8(const std::string& S, size_t& I) {
  const auto b = static_cast<unsigned char>(S[I]);
  // n is the number of continuation bytes the lead byte announces, or size_t(-1) for a byte that
  // cannot start a sequence. ASCII, such bad bytes and sequences cut off by the end of the text
  // all return the byte itself.
  size_t n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : size_t(-1);
  if (n == 0 || n == size_t(-1) || I + n >= S.size()) {
    ++I;
    return b;
  }
  // The mask keeps the payload bits of the lead byte: 5, 4 or 3 of them for n = 1, 2 or 3. For E2
  // 82 AC, n is 2 and c starts as 2, then becomes 0x82 and finally 0x20AC.
  uint32_t c = b & (0x3F >> n);
  for (size_t k = 1; k <= n; ++k) {
    const auto t = static_cast<unsigned char>(S[I + k]);
    if ((t >> 6) != 2) {
      ++I;
      return b;
    }
    c = (c << 6) | (t & 0x3F);
  }
  static const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past the Unicode range. C1 81 would decode to
  // 0x41, below the least value 0x80 for two bytes, so C1 is returned alone and 81 is read by the
  // next call.
  if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
    ++I;
    return b;
  }
  I += n + 1;
  return c;
}

// Calls Proc with every character code of the text: the wide text (UTF-16
// with surrogate pairs joined, or UTF-8) when it is not empty, else the
// single-byte text (each byte is the character of that code).
template <class F>
void forEachCode(const std::string& Text, const std::u16string& WideText, F&& Proc) {
  if (!WideText.empty()) {
    for (size_t i = 0; i < WideText.size(); ++i) {
      uint32_t c = WideText[i];
      // A high surrogate is joined only with a low one right behind it: D83D DE00 gives 0x10000 +
      // 0xF400 + 0x200 = 0x1F600. An unpaired surrogate goes to Proc unchanged.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < WideText.size()) {
        uint32_t low = WideText[i + 1];
        if (low >= 0xDC00 && low < 0xE000) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      Proc(c);
    }
  } else {
    for (char ch : Text) Proc(uint32_t(static_cast<unsigned char>(ch)));
  }
}

template <class F>
void forEachCode(const std::string& Text, const std::string& WideText, F&& Proc) {
  if (!WideText.empty()) {
    for (size_t i = 0; i < WideText.size();) Proc(nextUtf8(WideText, i));
  } else {
    for (char ch : Text) Proc(uint32_t(static_cast<unsigned char>(ch)));
  }
}

// Finishes the last contour: an empty one is removed, an open one gets its first point again. A
// second call on a closed contour changes nothing, so makeGlyph may call it for a Close, before
// the next Move and at the end.
void closeContour(TkxGlyph& G) {
  if (G.Contours.empty()) return;
  TkxGlyphContour& c = G.Contours.back();
  if (c.empty()) {
    G.Contours.pop_back();
    return;
  }
  if (c.back().X != c.front().X || c.back().Y != c.front().Y) c.push_back(c.front());
}

}  // namespace kxglyphs

using namespace kxglyphs;

// ---- TkxGlyph ----

void TkxGlyph::AddQuadratic(const TkxGlyphPoint& Control, const TkxGlyphPoint& End) {
  // A curve needs a current point to start from; without one the segment is ignored.
  if (Contours.empty() || Contours.back().empty()) return;
  TkxGlyphContour& contour = Contours.back();
  // Taken as a copy, since the callback appends to this same contour and may move its storage
  // while the curve is being flattened.
  const TkxGlyphPoint start = contour.back();
  TkxGeneratorShapeEdge& g = flattener();
  g.SetOutput(&contour, appendToContour, nullptr);
  g.AddQuadraticCurve({start.X, start.Y, 0}, {Control.X, Control.Y, 0}, {End.X, End.Y, 0});
  // The generator outlives this call, so it must not keep a pointer to the contour.
  g.SetOutput(nullptr, nullptr, nullptr);
  // Puts the exact end point last, because the next segment starts from contour.back().
  contour.push_back(End);
}

void TkxGlyph::AddCubic(const TkxGlyphPoint& Control1, const TkxGlyphPoint& Control2, const TkxGlyphPoint& End) {
  if (Contours.empty() || Contours.back().empty()) return;
  TkxGlyphContour& contour = Contours.back();
  const TkxGlyphPoint start = contour.back();
  // Everything from this index on comes from the flattener, and only that part is compacted below.
  const size_t first = contour.size();
  TkxGeneratorShapeEdge& g = flattener();
  g.SetOutput(&contour, appendToContour, nullptr);
  g.AddCubicCurve({start.X, start.Y, 0}, {Control1.X, Control1.Y, 0}, {Control2.X, Control2.Y, 0},
                  {End.X, End.Y, 0});
  g.SetOutput(nullptr, nullptr, nullptr);
  // The flattener repeats the start point; the contour has it already.
  size_t keep = first;
  // Compacts in place, comparing each new point with the last one kept. keep is at least 1, since
  // the contour was not empty, so keep - 1 is valid. After a contour ending in (0,0), the output
  // (0,0), (1,2), (1,2), (3,3) leaves just (1,2) and (3,3).
  for (size_t i = first; i < contour.size(); ++i) {
    const TkxGlyphPoint& p = contour[i];
    const TkxGlyphPoint& last = contour[keep - 1];
    if (p.X == last.X && p.Y == last.Y) continue;
    contour[keep++] = p;
  }
  contour.resize(keep);
  // The flattened curve may stop at a slightly different point; the next segment must start
  // exactly at End.
  if (contour.back().X != End.X || contour.back().Y != End.Y) contour.push_back(End);
}

// ---- TkxTextGlyph ----

TkxTextGlyph::TkxTextGlyph(const std::string& Name, TmvFontStyles AStyle) : FontName(Name), Style(AStyle) {
  // Codes 0 to 255 index Slots directly, so these places must exist, still null, before the first
  // lookup.
  Slots.resize(256);
  Font.lfFaceName = Name;
  Font.lfHeight = GlyphFontHeight;
  Font.lfWeight = (AStyle & fsBold) ? platform::FW_BOLD : platform::FW_NORMAL;
  Font.lfItalic = (AStyle & fsItalic) ? 1 : 0;
}

// Must run before the cache is used for measuring: the constructor makes no glyphs and leaves the
// character set and line styles out of Font.
void TkxTextGlyph::Init(const std::string& Name, TmvFontStyles AStyle, uint8_t Charset) {
  FontName = Name;
  Style = AStyle;
  Font = platform::LogFont();
  // The face name is limited to 31 characters, as a Windows LOGFONT has room for 32 with the
  // terminator. FontName keeps the full name, which the container compares.
  Font.lfFaceName = Name.substr(0, 31);
  Font.lfHeight = GlyphFontHeight;
  Font.lfWeight = (AStyle & fsBold) ? platform::FW_BOLD : platform::FW_NORMAL;
  Font.lfItalic = (AStyle & fsItalic) ? 1 : 0;
  Font.lfUnderline = (AStyle & fsUnderline) ? 1 : 0;
  Font.lfStrikeOut = (AStyle & fsStrikeOut) ? 1 : 0;
  Font.lfCharSet = Charset;
  // Makes the next glyph look the face up again from the Font just filled in, so this has to come
  // before the preparation below.
  FaceResolved = false;
  PrepareGlyphs(this, std::string(), std::u16string(), nullptr);
}

void TkxTextGlyph::resolveFace() {
  if (FaceResolved) return;
  // Set before the lookup, so a font without a face is not searched for again with every
  // character.
  FaceResolved = true;
  FaceId = fontfaces::FaceFor(Font);
  UnitScale = FaceId >= 0 ? fontfaces::CellScale(FaceId, GlyphFontHeight) : 0;
}

// Extra codes follow the 256 direct slots in the order they were added: the first one has index 0
// and slot 256. The result is -1 for an extra code not yet added; for a code below 256 the slot
// may still hold null.
int32_t TkxTextGlyph::slotOf(uint32_t Code) const {
  if (Code < 256) return int32_t(Code);
  auto it = ExtraIndex.find(Code);
  return it == ExtraIndex.end() ? -1 : 256 + it->second;
}

const TkxGlyph* TkxTextGlyph::GetGlyph(uint32_t Code) const {
  int32_t slot = slotOf(Code);
  return slot < 0 || size_t(slot) >= Slots.size() ? nullptr : Slots[size_t(slot)].get();
}

// Returns a glyph even when the font has none for the code, because makeGlyph then yields an empty
// one. That glyph is stored too, so the font is asked once per code. The pointer stays valid while
// Slots grows, since the vector moves only the owning pointers.
const TkxGlyph* TkxTextGlyph::EnsureGlyph(uint32_t Code) {
  if (const TkxGlyph* g = GetGlyph(Code)) return g;
  std::unique_ptr<TkxGlyph> glyph = makeGlyph(Code);
  const TkxGlyph* result = glyph.get();
  if (Code < 256) {
    Slots[Code] = std::move(glyph);
  } else {
    // The index is the size of ExtraCodes before the append. ExtraCodes and Slots must grow
    // together here, or slotOf's 256 + index would point to another character's glyph.
    ExtraIndex.emplace(Code, int32_t(ExtraCodes.size()));
    ExtraCodes.push_back(Code);
    Slots.push_back(std::move(glyph));
  }
  return result;
}

std::unique_ptr<TkxGlyph> TkxTextGlyph::makeGlyph(uint32_t Code) {
  resolveFace();
  auto glyph = std::make_unique<TkxGlyph>();
  // With no face the glyph keeps no contours and a zero advance, so it draws nothing and takes no
  // room.
  if (FaceId < 0) return glyph;
  platform::GlyphOutline outline;
  double advance = 0;
  const double s = UnitScale;
  if (fontfaces::CharacterOutline(FaceId, Code, outline, advance)) {
    size_t at = 0;
    auto point = [&](size_t i) { return TkxGlyphPoint{float(outline.points[i].x * s), float(outline.points[i].y * s)}; };
    for (platform::OutlineOp op : outline.ops) {
      switch (op) {
        case platform::OutlineOp::Move:
          // A Move also ends the previous contour, for outlines that start a new one without a
          // Close.
          closeContour(*glyph);
          glyph->Contours.push_back({point(at)});
          at += 1;
          break;
        case platform::OutlineOp::Line:
          if (!glyph->Contours.empty()) glyph->Contours.back().push_back(point(at));
          at += 1;
          break;
        case platform::OutlineOp::Quad:
          glyph->AddQuadratic(point(at), point(at + 1));
          at += 2;
          break;
        case platform::OutlineOp::Cubic:
          glyph->AddCubic(point(at), point(at + 1), point(at + 2));
          at += 3;
          break;
        case platform::OutlineOp::Close:
          closeContour(*glyph);
          break;
      }
    }
    closeContour(*glyph);
  }
  // A glyph without contours, such as a space, skips this and keeps zero bounds; otherwise the
  // 1e20 start values would end up in its box.
  if (!glyph->Contours.empty()) {
    float left = 1e20f, bottom = 1e20f, right = -1e20f, top = -1e20f;
    for (const TkxGlyphContour& c : glyph->Contours)
      for (const TkxGlyphPoint& p : c) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        bottom = std::min(bottom, p.Y);
        top = std::max(top, p.Y);
      }
    glyph->Top = top;
    glyph->Bottom = bottom;
    glyph->BlackBoxLeft = left;
    glyph->BlackBoxRight = right;
  }
  glyph->Left = 0;
  // The advance is set apart from the ink bounds, so a blank character still moves the text on.
  glyph->Right = float(advance * s);
  return glyph;
}

// Divides the glyph height by the height of a reference character chosen from the font's Panose
// bytes. First byte 2 with byte 9 equal to 1 takes 'Q', for instance, and otherwise 'W'. A
// reference 3648 units high gives 5472 / 3648 = 1.5.
void TkxTextGlyph::ComputeFontScale() {
  if (Scale > 0) return;
  resolveFace();
  fontfaces::TkxFaceInfo info = fontfaces::FaceInfo(FaceId);
  const auto& panose = info.Panose;
  uint32_t reference = 'W';
  bool byAscent = false;
  switch (panose[0]) {
    case 2: reference = panose[9] == 1 ? 'Q' : 'W'; break;
    case 3: reference = panose[6] == 6 ? 'H' : 'W'; break;
    case 4: reference = panose[6] == 7 ? 'X' : 'h'; break;
    case 5:
      if (panose[6] == 1) byAscent = true;
      else reference = 'h';
      break;
    default: break;
  }
  double ascent = info.Valid ? info.WinAscent * UnitScale : 0;
  // When the ascent is not usable, the branch below measures 'W', as reference was left unchanged.
  if (byAscent && ascent > 0) {
    Scale = GlyphFontHeight / ascent;
  } else {
    const TkxGlyph* g = EnsureGlyph(reference);
    double h = g ? double(g->Top) - double(g->Bottom) : 0;
    // An empty reference glyph has height 0. The tiny substitute keeps the division finite and
    // Scale positive, so the scale counts as computed.
    if (std::fabs(h) < 1e-6) h = 1e-6;
    Scale = GlyphFontHeight / h;
  }
  // Both are stored as magnitudes, so Descent is positive even where the font gives it as
  // negative. Code that needs a position below the base line negates it.
  Ascent = int32_t(std::lround(std::fabs(info.TypoAscent * UnitScale)));
  Descent = int32_t(std::lround(std::fabs(info.TypoDescent * UnitScale)));
}

// Makes no glyphs. On false, Box and Contours are untouched; on success the contours are appended
// to those already there.
bool TkxTextGlyph::GetCharOutline(uint8_t Code, int32_t Flags, TFRect* Box, TkxGlyphOutlines& Contours,
                                  const TFMatrix& Matrix) const {
  const TkxGlyph* g = GetGlyph(Code);
  if (!g) return false;
  for (const TkxGlyphContour& c : g->Contours) {
    std::vector<TFPoint>& out = Contours.emplace_back();
    out.reserve(c.size());
    for (const TkxGlyphPoint& p : c) out.push_back(transformed(p.X, p.Y, Matrix));
  }
  const double advance = g->Advance();
  const TkxGlyph* q = GetGlyph('Q');
  const TkxGlyph* y = GetGlyph('y');
  const double yBottom = y ? y->Bottom : 0;
  if (Flags & GlyphUnderline)
    Contours.push_back({transformed(0, yBottom, Matrix), transformed(advance, yBottom, Matrix)});
  if (Flags & GlyphStrikeOut) {
    // The strike-out runs halfway between the top of 'Q' and the bottom of 'y': with 4000 and
    // -1000 it lies at 1500. The underline lies at the bottom of 'y', so both are at the same
    // height for all characters of a font.
    const double m = ((q ? q->Top : 0) + yBottom) / 2;
    Contours.push_back({transformed(0, m, Matrix), transformed(advance, m, Matrix)});
  }
  if (Box) {
    *Box = MakeFRect2D(g->Left, g->Top, g->Right, g->Bottom);
    TransformRect(*Box, Matrix);
  }
  return true;
}

// ---- TkxContainerOfTextGlyphs ----

TkxContainerOfTextGlyphs::~TkxContainerOfTextGlyphs() = default;

void TkxContainerOfTextGlyphs::AddRef() {
  std::lock_guard lock(Lock);
  ++UseCount;
}

// Once the count is 0, the pointers handed out by GetTextGlyph, AddFont and GetGlyphCache no
// longer point to live caches.
void TkxContainerOfTextGlyphs::Release() {
  std::lock_guard lock(Lock);
  if (UseCount > 0) --UseCount;
  if (UseCount == 0) Entries.clear();
}

// The binary search relies on Entries being sorted by the same CompareText order that AddFont
// inserts with. A position holds only until the next insertion or clearing, since an insertion
// shifts the entries behind it.
int32_t TkxContainerOfTextGlyphs::IndexOfFont(const std::string& Name, TmvFontStyles Style) const {
  std::lock_guard lock(Lock);
  const std::string key = Name + std::to_string(Style);
  auto it = std::lower_bound(Entries.begin(), Entries.end(), key,
                             [](const TkxEntry& e, const std::string& k) { return CompareText(e.Key, k) < 0; });
  // Equal keys may still be different fonts ("Arial1" with style 0 and
  // "Arial" with style 10): name and style decide.
  for (; it != Entries.end() && CompareText(it->Key, key) == 0; ++it)
    if (it->Cache->GetStyle() == Style && CompareText(it->Cache->GetFontName(), Name) == 0)
      return int32_t(it - Entries.begin());
  return -1;
}

TkxTextGlyph* TkxContainerOfTextGlyphs::GetTextGlyph(int32_t Index) const {
  std::lock_guard lock(Lock);
  if (Index < 0 || size_t(Index) >= Entries.size()) return nullptr;
  return Entries[size_t(Index)].Cache.get();
}

int32_t TkxContainerOfTextGlyphs::Count() const {
  std::lock_guard lock(Lock);
  return int32_t(Entries.size());
}

// Adds a cache even if the font has one already; GetGlyphCache is the call that looks first.
TkxTextGlyph* TkxContainerOfTextGlyphs::AddFontOf(const TmvFont& Font) {
  return AddFont(Font.GetName(), Font.GetStyle(), Font.GetCharset());
}

TkxTextGlyph* TkxContainerOfTextGlyphs::AddFont(const std::string& Name, TmvFontStyles Style, uint8_t Charset) {
  std::lock_guard lock(Lock);
  std::string name = Name.substr(0, Name.find('\0'));
  TkxEntry entry{name + std::to_string(Style), std::make_unique<TkxTextGlyph>(name, Style)};
  // upper_bound places the new entry behind those with an equal key, which keeps the order and
  // lets IndexOfFont go on finding the earlier cache of the same font.
  auto it = std::upper_bound(Entries.begin(), Entries.end(), entry.Key,
                             [](const std::string& k, const TkxEntry& e) { return CompareText(k, e.Key) < 0; });
  // Taken before the entry is moved into the list. The cache object itself stays where it is, so
  // the pointer survives this and later insertions.
  TkxTextGlyph* cache = entry.Cache.get();
  Entries.insert(it, std::move(entry));
  cache->Init(name, Style, Charset);
  return cache;
}

// Search and insertion happen under one lock, so two threads asking for a new font cannot both add
// it. The calls inside lock again, which needs the recursive mutex. The character set matters only
// when the cache is added: a later font of the same name and style gets the existing one.
TkxTextGlyph* TkxContainerOfTextGlyphs::GetGlyphCache(const TmvFont& Font) {
  std::lock_guard lock(Lock);
  std::string name = Font.GetName();
  // AddFont stores the name cut in this way, so the search must use the same form to find it.
  name = name.substr(0, name.find('\0'));
  int32_t index = IndexOfFont(name, Font.GetStyle());
  if (index >= 0) return GetTextGlyph(index);
  return AddFont(name, Font.GetStyle(), Font.GetCharset());
}

// Frees the caches as Release does at 0, but leaves the use count as it is.
void TkxContainerOfTextGlyphs::Clear() {
  std::lock_guard lock(Lock);
  Entries.clear();
}

// Built on the first call; C++ guarantees that concurrent first calls construct it once.
TkxContainerOfTextGlyphs& TextGlyphs() {
  static TkxContainerOfTextGlyphs Container;
  return Container;
}

// ---- texts ----

namespace kxglyphs {

template <class W>
void prepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const W& WideText) {
  if (!Cache) return;
  // 'Q' and 'y' are needed whatever the text holds, because the const routines take the strike-out
  // and underline heights from them and cannot make them.
  Cache->EnsureGlyph('Q');
  Cache->EnsureGlyph('y');
  forEachCode(Text, WideText, [&](uint32_t c) { Cache->EnsureGlyph(c); });
  if (Cache->GetScale() <= 0) Cache->ComputeFontScale();
}

template <class W>
int32_t textPolylines(const TkxTextGlyph* Cache, const std::string& Text, const W& WideText,
                      const TFPoint* Tolerance, TkxGlyphOutlines* Boxes, TkxGlyphOutlines& Polylines,
                      const TFMatrix& Matrix, int32_t Flags) {
  if (!Cache) return 0;
  int32_t count = 0;
  double offset = 0;
  std::vector<const TkxGlyph*> used;
  forEachCode(Text, WideText, [&](uint32_t c) {
    // A character not prepared adds neither contours nor width, so the following ones move left.
    const TkxGlyph* g = Cache->GetGlyph(c);
    if (!g) return;
    for (const TkxGlyphContour& contour : g->Contours) {
      std::vector<TFPoint>& out = Polylines.emplace_back();
      out.reserve(contour.size());
      for (const TkxGlyphPoint& p : contour) {
        TFPoint t = transformed(p.X + offset, p.Y, Matrix);
        // Compares with the last point kept, not the last one seen, so small steps add up instead
        // of vanishing. With a tolerance of 1, X values 0, 0.6 and 1.2 keep 0 and 1.2. The first
        // point of a contour is always kept.
        if (Tolerance && !out.empty()) {
          const TFPoint& last = out.back();
          if (std::fabs(t.X - last.X) <= Tolerance->X && std::fabs(t.Y - last.Y) <= Tolerance->Y &&
              std::fabs(t.Z - last.Z) <= Tolerance->Z)
            continue;
        }
        out.push_back(t);
      }
      ++count;
    }
    offset += g->Advance();
    // The boxes need a second pass, since their common top and bottom are known only after the
    // last glyph.
    if (Boxes) used.push_back(g);
  });
  if (Boxes && !used.empty()) {
    // The boxes reach from the font's ascent down to its descent (below the
    // base line), or further where a glyph does.
    double top = Cache->GetAscent(), bottom = -double(Cache->GetDescent());
    for (const TkxGlyph* g : used) {
      top = std::max(top, double(g->Top));
      bottom = std::min(bottom, double(g->Bottom));
    }
    double x = 0;
    for (const TkxGlyph* g : used) {
      // Sideways a box spans the ink of its glyph, while x moves by the advance, so gaps between
      // characters stay visible. The boxes are not part of the returned count.
      const double l = x + g->BlackBoxLeft, r = x + g->BlackBoxRight;
      Boxes->push_back({transformed(l, top, Matrix), transformed(r, top, Matrix), transformed(r, bottom, Matrix),
                        transformed(l, bottom, Matrix), transformed(l, top, Matrix)});
      x += g->Advance();
    }
  }
  const TkxGlyph* q = Cache->GetGlyph('Q');
  const TkxGlyph* y = Cache->GetGlyph('y');
  const double yBottom = y ? y->Bottom : 0;
  if (Flags & GlyphUnderline) {
    Polylines.push_back({transformed(0, yBottom, Matrix), transformed(offset, yBottom, Matrix)});
    ++count;
  }
  if (Flags & GlyphStrikeOut) {
    const double m = ((q ? q->Top : 0) + yBottom) / 2;
    Polylines.push_back({transformed(0, m, Matrix), transformed(offset, m, Matrix)});
    ++count;
  }
  return count;
}

template <class W>
void textBox(const TkxTextGlyph* Cache, const std::string& Text, const W& WideText, TFRect& Box, double* Heights,
             const TFMatrix& Matrix) {
  Box = EmptyFRect;
  bool any = false;
  if (Cache) {
    double offset = 0;
    forEachCode(Text, WideText, [&](uint32_t c) {
      const TkxGlyph* g = Cache->GetGlyph(c);
      if (!g) return;
      any = true;
      // Left and Right are the advance range, so the side bearings and any trailing space count
      // towards the width, unlike in the boxes of textPolylines.
      Box.Left = std::min(Box.Left, offset + g->Left);
      Box.Right = std::max(Box.Right, offset + g->Right);
      Box.Top = std::max(Box.Top, double(g->Top));
      Box.Bottom = std::min(Box.Bottom, double(g->Bottom));
      offset += g->Advance();
    });
  }
  // A text without glyphs keeps the empty box: transformed it would look
  // like a real one.
  if (any) {
    Box.Z1 = Box.Z2 = 0;
    TransformRect(Box, Matrix);
  }
  if (!Heights) return;
  // Heights must have room for 11 values; all of them are cleared, even for a text without glyphs.
  std::fill(Heights, Heights + 11, 0.0);
  if (!any) return;
  const TFPoint o = transformed(0, 0, Matrix);
  // Measures from the transformed origin, so the translation cancels and rotation does not matter.
  // Under a uniform scale of 0.01 an ascent of 4000 gives 40. The result is never negative, and
  // lengths up to 1e-9 become 0.
  auto distance = [&](double Y) {
    const TFPoint p = transformed(0, Y, Matrix);
    const double d = std::sqrt((p.X - o.X) * (p.X - o.X) + (p.Y - o.Y) * (p.Y - o.Y) + (p.Z - o.Z) * (p.Z - o.Z));
    return d > 1e-9 ? d : 0.0;
  };
  Heights[0] = distance(Cache->GetAscent());
  Heights[1] = distance(Cache->GetDescent());
}

}  // namespace kxglyphs

void PrepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText,
                   const TmvFont* Font) {
  prepareGlyphs(Cache, Text, WideText);
}

void PrepareGlyphs(TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, const TmvFont* Font) {
  prepareGlyphs(Cache, Text, WideText);
}

int32_t GetTextPolylines(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText,
                         const TFPoint* Tolerance, TkxGlyphOutlines* Boxes, TkxGlyphOutlines& Polylines,
                         const TFMatrix& Matrix, int32_t Flags) {
  return textPolylines(Cache, Text, WideText, Tolerance, Boxes, Polylines, Matrix, Flags);
}

int32_t GetTextPolylines(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText,
                         const TFPoint* Tolerance, TkxGlyphOutlines* Boxes, TkxGlyphOutlines& Polylines,
                         const TFMatrix& Matrix, int32_t Flags) {
  return textPolylines(Cache, Text, WideText, Tolerance, Boxes, Polylines, Matrix, Flags);
}

void GetTextBox(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText, TFRect& Box,
                double* Heights, const TFMatrix& Matrix) {
  textBox(Cache, Text, WideText, Box, Heights, Matrix);
}

void GetTextBox(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, TFRect& Box,
                double* Heights, const TFMatrix& Matrix) {
  textBox(Cache, Text, WideText, Box, Heights, Matrix);
}

void GetGlyphBox(const TkxTextGlyph* Cache, const std::string& Text, const std::string& WideText, TFRect& Box,
                 double* Metrics, const TFMatrix& Matrix) {
  textBox(Cache, Text, WideText, Box, Metrics, Matrix);
}

void GetTextBoxAnsi(const TkxTextGlyph* Cache, const std::string& Text, TFRect& Box, double* Heights,
                    const TFMatrix& Matrix) {
  textBox(Cache, Text, std::string(), Box, Heights, Matrix);
}

void GetGlyphBox(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText, TFRect& Box,
                 double* Metrics, const TFMatrix& Matrix) {
  GetTextBox(Cache, Text, WideText, Box, Metrics, Matrix);
}

// ---- drawing ----

void TkxGDIAdapter::Polyline(const platform::Point* Points, int32_t Count) {
  // With no canvas set, the call does nothing; the same holds for the other three methods. They
  // are virtual so that a derived adapter can take the output itself.
  if (Canvas) Canvas->polyline(Points, Count);
}

void TkxGDIAdapter::PolyPolygon(const platform::Point* Points, const int32_t* Counts, int32_t Polygons) {
  if (Canvas) Canvas->polyPolygon(Points, Counts, Polygons);
}

void TkxGDIAdapter::PolyPolyline(const platform::Point* Points, const int32_t* Counts, int32_t Polylines) {
  if (Canvas) Canvas->polyPolyline(Points, Counts, Polylines);
}

void TkxGDIAdapter::SetPolyFillMode(platform::FillMode Mode) {
  if (Canvas) Canvas->setPolyFillMode(Mode);
}

namespace kxglyphs {

template <class W>
void drawText(TkxTextGlyph* Cache, platform::Canvas& Canvas, int32_t Flags, const TFMatrix& Matrix,
              const W& WideText, const std::string& Text, TkxGDIAdapter* Adapter) {
  if (!Cache) return;
  TkxGDIAdapter own;
  TkxGDIAdapter& a = Adapter ? *Adapter : own;
  // An adapter passed in still points to this canvas after the call.
  a.SetCanvas(&Canvas);
  // Under the winding rule, overlapping contours of the same direction stay filled, while an inner
  // contour of the opposite direction cuts a hole.
  a.SetPolyFillMode(platform::FillMode::Winding);
  auto pixel = [&](double X, double Y) {
    const double x = X * Matrix.M[0][0] + Y * Matrix.M[1][0] + Matrix.M[3][0];
    const double y = X * Matrix.M[0][1] + Y * Matrix.M[1][1] + Matrix.M[3][1];
    // Limits the value before the cast, because converting a double outside the int32_t range is
    // undefined behaviour.
    auto clamp = [](double v) { return int32_t(std::clamp(std::round(v), -2147483648.0, 2147483647.0)); };
    return platform::Point{clamp(x), clamp(y)};
  };
  // The point and count lists are kept between calls, so that drawing
  // allocates nothing once they have grown.
  thread_local std::vector<platform::Point> points;
  thread_local std::vector<int32_t> counts;
  double offset = 0;
  forEachCode(Text, WideText, [&](uint32_t c) {
    const TkxGlyph* g = Cache->EnsureGlyph(c);
    if (!g) return;
    // All contours of a glyph go out in one call, so that inner ones can cut holes. Each glyph is
    // sent separately, so overlapping neighbours do not affect each other's filling.
    points.clear();
    counts.clear();
    for (const TkxGlyphContour& contour : g->Contours) {
      for (const TkxGlyphPoint& p : contour) points.push_back(pixel(p.X + offset, p.Y));
      counts.push_back(int32_t(contour.size()));
    }
    if (!counts.empty()) {
      if (Cache->GetFill()) a.PolyPolygon(points.data(), counts.data(), int32_t(counts.size()));
      else a.PolyPolyline(points.data(), counts.data(), int32_t(counts.size()));
    }
    offset += g->Advance();
  });
  const TkxGlyph* q = Cache->GetGlyph('Q');
  const TkxGlyph* y = Cache->GetGlyph('y');
  const double yBottom = y ? y->Bottom : 0;
  // Drawn after the loop because only then does offset hold the full width of the text.
  if (Flags & GlyphUnderline) {
    platform::Point line[2] = {pixel(0, yBottom), pixel(offset, yBottom)};
    a.Polyline(line, 2);
  }
  if (Flags & GlyphStrikeOut) {
    const double m = ((q ? q->Top : 0) + yBottom) / 2;
    platform::Point line[2] = {pixel(0, m), pixel(offset, m)};
    a.Polyline(line, 2);
  }
}

}  // namespace kxglyphs

void DrawTextGDI(TkxTextGlyph* Cache, platform::Canvas& Canvas, int32_t Flags, const TFMatrix& Matrix,
                 const std::u16string& WideText, const std::string& Text, TkxGDIAdapter* Adapter) {
  drawText(Cache, Canvas, Flags, Matrix, WideText, Text, Adapter);
}

void DrawTextGDI(TkxTextGlyph* Cache, platform::Canvas& Canvas, int32_t Flags, const TFMatrix& Matrix,
                 const std::string& WideText, const std::string& Text, TkxGDIAdapter* Adapter) {
  drawText(Cache, Canvas, Flags, Matrix, WideText, Text, Adapter);
}

}  // namespace kv::cad
