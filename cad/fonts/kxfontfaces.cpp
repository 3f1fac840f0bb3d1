/*
 * Turns font descriptions into opened FreeType faces and answers for metrics, character coverage
 * and outlines. FaceFor resolves a description, opens its file once and caches both results; the
 * id it gives is what FaceInfo, CellScale, HasCharacter and CharacterOutline take. They share one
 * process-wide TkxFaces and hold its Mutex while they use a FreeType handle. Outlines are produced
 * by FreeType's decomposer, whose callbacks append to the caller's GlyphOutline.
 */
#include "cad/fonts/kxfontfaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/freetypefonts.h"

namespace kv::cad::fontfaces {

namespace {

struct TkxOpenFace {
  FT_Face Face = nullptr;
  bool Symbol = false;
  TkxFaceInfo Info;
};

// get, open and charIndex take no lock themselves: the caller must hold Mutex. Entries are
// appended and not removed, which keeps an id valid as a position in Faces.
struct TkxFaces {
  std::mutex Mutex;
  FT_Library Library = nullptr;
  platform::FreeTypeFontProvider Provider;
  std::vector<std::unique_ptr<TkxOpenFace>> Faces;  // id = position
  std::map<std::pair<std::string, int32_t>, int32_t> ByFile;
  std::map<std::tuple<std::string, bool, bool, uint8_t>, int32_t> ByDescription;

  TkxFaces() {
    if (FT_Init_FreeType(&Library) != 0) Library = nullptr;
  }
  ~TkxFaces() {
    // Faces go before the library, since FT_Done_FreeType would also destroy the faces that still
    // belong to it.
    for (auto& f : Faces)
      if (f->Face) FT_Done_Face(f->Face);
    if (Library) FT_Done_FreeType(Library);
  }

  TkxOpenFace* get(int32_t Id) {
    if (Id < 0 || size_t(Id) >= Faces.size()) return nullptr;
    TkxOpenFace* f = Faces[size_t(Id)].get();
    // A slot whose file could not be opened counts as no face, the same as an id out of range.
    return f->Face ? f : nullptr;
  }

  int32_t open(const std::string& Path, int32_t Index) {
    auto key = std::make_pair(Path, Index);
    auto it = ByFile.find(key);
    if (it != ByFile.end()) return it->second;
    auto f = std::make_unique<TkxOpenFace>();
    if (!Library || FT_New_Face(Library, Path.c_str(), Index, &f->Face) != 0) f->Face = nullptr;
    // Bitmap fonts are turned away because outlines and metrics are taken in font units, which
    // they do not have.
    if (f->Face && (!FT_IS_SCALABLE(f->Face) || f->Face->units_per_EM == 0)) {
      FT_Done_Face(f->Face);
      f->Face = nullptr;
    }
    // Unicode is preferred; a face with just a symbol map is kept and flagged for charIndex. A
    // face with neither is closed, as its characters could not be looked up.
    if (f->Face && FT_Select_Charmap(f->Face, FT_ENCODING_UNICODE) != 0) {
      if (FT_Select_Charmap(f->Face, FT_ENCODING_MS_SYMBOL) == 0) {
        f->Symbol = true;
      } else {
        FT_Done_Face(f->Face);
        f->Face = nullptr;
      }
    }
    if (f->Face) measure(*f, Path, Index);
    int32_t id = int32_t(Faces.size());
    // A failed open takes a slot as well, so the same file is not tried again. The id is then 0 or
    // more although get gives nullptr for it.
    Faces.push_back(std::move(f));
    ByFile.emplace(key, id);
    return id;
  }

  static void measure(TkxOpenFace& F, const std::string& Path, int32_t Index) {
    FT_Face face = F.Face;
    TkxFaceInfo& i = F.Info;
    i.Valid = true;
    i.Path = Path;
    i.FaceIndex = Index;
    i.Family = face->family_name ? face->family_name : "";
    i.UnitsPerEm = face->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF.
    bool hasOs2 = os2 && os2->version != 0xFFFF;
    if (hasOs2 && int32_t(os2->usWinAscent) + os2->usWinDescent > 0) {
      i.WinAscent = os2->usWinAscent;
      i.WinDescent = os2->usWinDescent;
    } else {
      i.WinAscent = face->ascender;
      // The face's descender is negative below the base line, while WinDescent counts downwards as
      // a positive number.
      i.WinDescent = -face->descender;
    }
    // Keeps the cell height above zero for the division in CellScale. With 2048 units per em the
    // ascent becomes 1638 and the descent 410.
    if (i.WinAscent + i.WinDescent <= 0) {
      i.WinAscent = int32_t(i.UnitsPerEm * 0.8);
      i.WinDescent = int32_t(i.UnitsPerEm) - i.WinAscent;
    }
    if (hasOs2 && (os2->sTypoAscender != 0 || os2->sTypoDescender != 0)) {
      i.TypoAscent = os2->sTypoAscender;
      i.TypoDescent = os2->sTypoDescender;
    } else {
      i.TypoAscent = face->ascender;
      i.TypoDescent = face->descender;
    }
    if (hasOs2) std::copy(std::begin(os2->panose), std::end(os2->panose), i.Panose.begin());
  }

  FT_UInt charIndex(const TkxOpenFace& F, uint32_t Code) {
    FT_UInt index = FT_Get_Char_Index(F.Face, FT_ULong(Code));
    // Symbol fonts commonly keep their characters at 0xF000 and up, so code 0x41 is tried again as
    // 0xF041. Index 0 means the missing glyph.
    if (index == 0 && F.Symbol && Code < 0x100) index = FT_Get_Char_Index(F.Face, FT_ULong(0xF000 + Code));
    return index;
  }
};

TkxFaces& faces() {
  static TkxFaces Instance;
  return Instance;
}

std::string lowered(std::string S) {
  for (char& c : S) c = char(std::tolower(static_cast<unsigned char>(c)));
  return S;
}

struct TkxSink {
  platform::GlyphOutline* Out;
  bool Open = false;
  // Coordinates are used undivided because the glyph is loaded with FT_LOAD_NO_SCALE; they are
  // whole font units, not 26.6 fixed point.
  platform::PointF at(const FT_Vector* V) const { return {double(V->x), double(V->y)}; }
};

int sinkMove(const FT_Vector* To, void* User) {
  auto* s = static_cast<TkxSink*>(User);
  // FreeType reports no end of a contour, so the next move closes the one before it and
  // CharacterOutline closes the last.
  if (s->Open) s->Out->ops.push_back(platform::OutlineOp::Close);
  s->Out->ops.push_back(platform::OutlineOp::Move);
  s->Out->points.push_back(s->at(To));
  s->Open = true;
  return 0;
}
int sinkLine(const FT_Vector* To, void* User) {
  auto* s = static_cast<TkxSink*>(User);
  s->Out->ops.push_back(platform::OutlineOp::Line);
  s->Out->points.push_back(s->at(To));
  return 0;
}
int sinkConic(const FT_Vector* Control, const FT_Vector* To, void* User) {
  auto* s = static_cast<TkxSink*>(User);
  s->Out->ops.push_back(platform::OutlineOp::Quad);
  s->Out->points.push_back(s->at(Control));
  // A reader of the outline must take points by op: one for Move and Line, two for Quad, three for
  // Cubic, none for Close.
  s->Out->points.push_back(s->at(To));
  return 0;
}
int sinkCubic(const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void* User) {
  auto* s = static_cast<TkxSink*>(User);
  s->Out->ops.push_back(platform::OutlineOp::Cubic);
  s->Out->points.push_back(s->at(C1));
  s->Out->points.push_back(s->at(C2));
  s->Out->points.push_back(s->at(To));
  return 0;
}

}  // namespace

int32_t FaceFor(const platform::LogFont& Font) {
  TkxFaces& f = faces();
  bool bold = Font.lfWeight >= 600, italic = Font.lfItalic != 0;
  // Height and width are left out of the key, so sizes of one description share a face. Weight
  // counts just as bold or not: 599 is regular, 600 is bold.
  auto key = std::make_tuple(lowered(Font.lfFaceName), bold, italic, Font.lfPitchAndFamily);
  {
    std::lock_guard lock(f.Mutex);
    auto it = f.ByDescription.find(key);
    if (it != f.ByDescription.end()) return it->second;
  }
  // The provider has its own lock; resolving may take a while the first time.
  std::optional<platform::ResolvedFont> resolved = f.Provider.resolve(Font);
  std::lock_guard lock(f.Mutex);
  int32_t id = resolved ? f.open(resolved->path, resolved->faceIndex) : -1;
  // Another thread may have stored the same key while the lock was free; emplace then keeps that
  // entry. A description without a font is remembered as -1.
  f.ByDescription.emplace(key, id);
  return id;
}

TkxFaceInfo FaceInfo(int32_t Face) {
  TkxFaces& f = faces();
  std::lock_guard lock(f.Mutex);
  TkxOpenFace* o = f.get(Face);
  // A copy is returned, so the caller can use it after the lock is gone.
  return o ? o->Info : TkxFaceInfo{};
}

double CellScale(int32_t Face, double Height) {
  TkxFaceInfo i = FaceInfo(Face);
  if (!i.Valid) return 0;
  // With ascent 1854 and descent 434, a height of 22.88 gives a scale of 0.01 pixels per unit.
  return Height / double(i.WinAscent + i.WinDescent);
}

double AverageWidthRatio(const platform::LogFont& Font) {
  platform::LogFont probe = Font;
  // A tall probe keeps the rounding of whole-pixel metrics small in the ratio, and width 0 asks
  // for the font's natural width.
  probe.lfHeight = 1000;
  probe.lfWidth = 0;
  if (FaceFor(probe) < 0) return 0;
  platform::FontMetrics m = faces().Provider.metrics(probe);
  return m.height > 0 ? double(m.aveCharWidth) / double(m.height) : 0;
}

bool HasCharacter(int32_t Face, uint32_t Code) {
  TkxFaces& f = faces();
  std::lock_guard lock(f.Mutex);
  TkxOpenFace* o = f.get(Face);
  return o && f.charIndex(*o, Code) != 0;
}

bool CharacterOutline(int32_t Face, uint32_t Code, platform::GlyphOutline& Out, double& Advance) {
  Out.clear();
  Advance = 0;
  TkxFaces& f = faces();
  std::lock_guard lock(f.Mutex);
  TkxOpenFace* o = f.get(Face);
  if (!o) return false;
  FT_UInt index = f.charIndex(*o, Code);
  FT_Fixed advance = 0;
  // Comes before the test for index 0 so that a missing character still yields the width of the
  // missing glyph.
  if (FT_Get_Advance(o->Face, index, FT_LOAD_NO_SCALE, &advance) == 0) Advance = double(advance);
  if (index == 0) return false;
  if (FT_Load_Glyph(o->Face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      o->Face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return false;
  FT_Outline_Funcs funcs{};
  funcs.move_to = sinkMove;
  funcs.line_to = sinkLine;
  funcs.conic_to = sinkConic;
  funcs.cubic_to = sinkCubic;
  TkxSink sink{&Out};
  if (FT_Outline_Decompose(&o->Face->glyph->outline, &funcs, &sink) != 0) {
    // Drops the ops and points added before the failure; Advance keeps its value.
    Out.clear();
    return false;
  }
  if (sink.Open) Out.ops.push_back(platform::OutlineOp::Close);
  // A glyph without contours, such as a space, also ends here: true, an empty outline and its
  // advance.
  return true;
}

}  // namespace kv::cad::fontfaces
