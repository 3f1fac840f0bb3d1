// Drawing texts, attributes and shapes of a CAD image. A text placed through
// a shape font is drawn as the font's strokes; a TrueType text either lets
// the canvas write its string with advances that follow the drawing's scale
// (plain, upright, unscaled texts) or fills the glyph outlines of its glyph
// cache through its full placement; texts too small to read become a filled
// box. Pieces of multi-line texts arrive here as texts of their own.

#include "cad/image/kxrendertexts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrender.h"
#include "platform/fontprovider.h"

namespace kv::cad {

namespace kxrendertexts {

// A font cell is 1.6 text heights high; the average character of the
// window font 0.64 text heights wide.
constexpr double kCellPerHeight = 1.6;
constexpr double kWidthPerHeight = 0.64;
// Above this cell height the canvas does not write the text itself.
constexpr int32_t kMaxWrittenCell = 8192;
// The largest cell a window font is made with.
constexpr double kMaxCell = 1.0e7;

int32_t roundCell(double V) {
  if (!(V == V)) return 0;
  return int32_t(std::round(std::min(std::fabs(V), kMaxCell)));
}

int32_t roundDevice(double V) {
  if (!(V == V)) return 0;
  return int32_t(std::clamp(std::round(V), -1.0e9, 1.0e9));
}

platform::Point deviceAt(double X, double Y, const TFMatrix& M) {
  const TFPoint p = TransformPointByMatrix({X, Y, 0}, M);
  return {roundDevice(p.X), roundDevice(p.Y)};
}

// The glyph cache of the text's font: by its name and style, else by its
// name and its bold and italic bits (the caches the measuring made).
TkxTextGlyph* glyphCacheOf(const TmvExtFont& Font) {
  TkxContainerOfTextGlyphs& c = TextGlyphs();
  const std::string name = Font.GetName();
  int32_t i = c.IndexOfFont(name, Font.GetStyle());
  const TmvFontStyles plain = TmvFontStyles(Font.GetStyle() & (fsBold | fsItalic));
  if (i < 0 && plain != Font.GetStyle()) i = c.IndexOfFont(name, plain);
  return i < 0 ? nullptr : c.GetTextGlyph(i);
}

// The size factor of a cache: cell height per text height.
double cellFactorOf(TkxTextGlyph* Cache) {
  if (Cache->GetSizeFactor() <= 0) Cache->ComputeFontScale();
  const double f = Cache->GetSizeFactor();
  return f > 0 && std::isfinite(f) ? f : kCellPerHeight;
}

// The string a TrueType text shows (UTF-8): its Unicode form when it has one.
const std::string& shownString(const TkxDXFText& T) {
  return T.GetUnicodeText().empty() ? T.GetText() : T.GetUnicodeText();
}

// The four corners of a box in text units through M, filled.
void fillBox(TkxRenderer& R, const TFRect& Box, const TFMatrix& M) {
  const platform::Point p[4] = {deviceAt(Box.Left, Box.Bottom, M), deviceAt(Box.Right, Box.Bottom, M),
                                deviceAt(Box.Right, Box.Top, M), deviceAt(Box.Left, Box.Top, M)};
  R.SetCanvasColor(R.EntityColor, ctBrush);
  R.OutPolygon(p, 4);
  R.SetCanvasColor(0, ctHollowBrush);
}

// A text placed through a shape font: its strokes through the walk's
// matrix. False when the text has no shape-font outline.
bool drawShapeStrokes(TkxRenderer& R, TkxDXFText& T) {
  TkxDXFConverter* c = T.GetConverter();
  if (T.IsTrueType() || !c || !c->TextOption) return false;
  thread_local std::vector<std::vector<TFPoint>> strokes;
  thread_local std::vector<platform::Point> points;
  thread_local std::vector<int32_t> counts;
  strokes.clear();
  T.GetOutlines(&strokes, c->GetCodePage(), nullptr, nullptr, &R.State.Matrix);
  if (strokes.empty()) return false;
  points.clear();
  counts.clear();
  for (const std::vector<TFPoint>& s : strokes) {
    for (const TFPoint& p : s) points.push_back({roundDevice(p.X), roundDevice(p.Y)});
    counts.push_back(int32_t(s.size()));
  }
  R.OutPolyPolyline(points, counts);
  return true;
}

// The canvas writes the string with one advance per character, each the
// device length of the glyph's advance.
void writeWithAdvances(TkxRenderer& R, TkxTextGlyph* Cache, const std::string& S, const TFMatrix& M,
                       const TmvExtFont& Font) {
  PrepareGlyphs(Cache, std::string(), S, &Font);
  const std::u32string codes = platform::utf8ToCodePoints(S);
  // A glyph advance A reaches from (0, 0) to (A, 0): its device length is A
  // times the length of the matrix's X axis.
  const double axis = std::hypot(M.M[0][0], M.M[0][1]);
  thread_local std::vector<double> exact;
  thread_local std::vector<int32_t> advances;
  exact.clear();
  for (char32_t ch : codes) {
    const TkxGlyph* g = Cache->EnsureGlyph(uint32_t(ch));
    exact.push_back(g ? double(g->Advance()) * axis : 0.0);
  }
  TextAdvances(exact.data(), exact.size(), advances);
  TFRect box;
  GetTextBox(Cache, std::string(), S, box, nullptr, M);
  platform::Rect rect{0, 0, 0, 0};
  if (!IsBadRect(box))
    rect = {roundDevice(box.Left), roundDevice(std::min(box.Top, box.Bottom)), roundDevice(box.Right),
            roundDevice(std::max(box.Top, box.Bottom))};
  R.SetCanvasColor(R.EntityColor, ctFont);
  const platform::Point at = deviceAt(0, 0, M);
  R.Canvas.extTextOut(at.x, at.y, 0, &rect, S, advances.data());
}

// The glyph outlines filled in the entity's colour, with underline and
// strike-out as the font asks.
void fillGlyphs(TkxRenderer& R, TkxTextGlyph* Cache, const std::string& S, const TFMatrix& M,
                const TmvExtFont& Font) {
  R.SetPenWidth(0);
  R.SetCanvasColor(R.EntityColor, ctPen);
  R.SetCanvasColor(R.EntityColor, ctBrush);
  int32_t flags = 0;
  if (Font.GetStyle() & fsUnderline) flags |= GlyphUnderline;
  if (Font.GetStyle() & fsStrikeOut) flags |= GlyphStrikeOut;
  const platform::FillMode oldMode = R.Canvas.polyFillMode();
  DrawTextGDI(Cache, R.Canvas, flags, M, S, std::string());
  R.Canvas.setPolyFillMode(oldMode);
  R.SetCanvasColor(0, ctHollowBrush);
}

// Without a glyph cache: the canvas writes the string along the text's
// device direction, or a placeholder stands for a text too small to read.
void writeWithoutCache(TkxRenderer& R, TkxDXFText& T, const std::string& S, const TFMatrix& M,
                       platform::LogFont Font) {
  const platform::Point at = deviceAt(0, 0, M);
  // The base line on the device, counter-clockwise in tenths of a degree.
  double angle = std::atan2(-M.M[0][1], M.M[0][0]) * 1800 / M_PI;
  if (!std::isfinite(angle)) angle = 0;
  int32_t escapement = int32_t(std::lround(angle)) % 3600;
  if (escapement < 0) escapement += 3600;
  if (Font.lfHeight > 1) {
    Font.lfEscapement = Font.lfOrientation = escapement;
    R.Canvas.setFont(Font);
    R.SetCanvasColor(R.EntityColor, ctFont);
    R.Canvas.textOut(at.x, at.y, S);
    return;
  }
  TFRect box;
  T.GetBox(box);
  if (IsBadRect(box)) return;
  platform::Point p[4] = {R.ToDevice({box.Left, box.Top, 0}), R.ToDevice({box.Right, box.Top, 0}),
                          R.ToDevice({box.Right, box.Bottom, 0}), R.ToDevice({box.Left, box.Bottom, 0})};
  int32_t l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
  for (const platform::Point& q : p) {
    l = std::min(l, q.x);
    r = std::max(r, q.x);
    t = std::min(t, q.y);
    b = std::max(b, q.y);
  }
  const int32_t w = r - l, h = b - t;
  if (escapement != 0) {
    // A stroke along the base line, as long as the box is wide along it.
    const double a = escapement * M_PI / 1800;
    const double len = std::fabs(w * std::cos(a)) + std::fabs(h * std::sin(a));
    const platform::Point end{roundDevice(at.x + len * std::cos(a)), roundDevice(at.y - len * std::sin(a))};
    const platform::Point line[2] = {at, end};
    R.OutPolyline(line, 2);
    return;
  }
  const platform::Point rect[5] = {{at.x, at.y - h}, {at.x + w, at.y - h}, {at.x + w, at.y}, at, {at.x, at.y - h}};
  R.OutPolyline(rect, 5);
}

void drawTrueType(TkxRenderer& R, TkxDXFText& T) {
  const double ys = std::fabs(double(R.State.YScale));
  const double h = std::fabs(T.GetHeight());
  const std::string& s = shownString(T);
  const TmvExtFont& font = T.GetFont();
  const TkxTextFontCell cell = TextFontCell(h, T.GetWidthFactor(), ys);
  platform::LogFont lf = font.GetLogFont();
  lf.lfHeight = cell.Height;
  lf.lfWidth = cell.Width;
  R.Canvas.setFont(lf);
  // Text units to device pixels; a placement that went out of range draws
  // nothing.
  const TFMatrix m = MultiplyMatrices(T.GetMatrix(), R.State.Matrix);
  for (const auto& row : m.M)
    for (double v : row)
      if (!std::isfinite(v)) return;

  TkxTextGlyph* cache = glyphCacheOf(font);
  if (!cache) {
    writeWithoutCache(R, T, s, m, lf);
    return;
  }
  if (lf.lfHeight > 1) {
    lf.lfHeight = std::max(roundCell(h * cellFactorOf(cache) * ys), 1);
    lf.lfWidth = 0;
    lf.lfEscapement = lf.lfOrientation = 0;
    R.Canvas.setFont(lf);
    R.SetCanvasColor(R.EntityColor, ctFont);
    double elevation = T.GetPoint().Z;
    if (T.HasPoint1()) elevation += T.GetPoint1().Z;
    const bool outlines = R.Image.IsTextMirrored(&T) || lf.lfHeight > kMaxWrittenCell ||
                          std::fabs(T.GetWidthFactor() - 1) > 1e-6 || elevation != 0 || IsNotSimpleMatrix(m, true);
    if (outlines)
      fillGlyphs(R, cache, s, m, font);
    else
      writeWithAdvances(R, cache, s, m, font);
    R.BrushColor = int32_t(R.Canvas.brush().color);
    return;
  }
  TFRect own;
  T.GetBox(own);
  if (IsBadRect(own)) return;
  TFRect box;
  GetTextBox(cache, std::string(), s, box, nullptr, IdentityMatrix);
  if (!IsBadRect(box)) fillBox(R, box, m);
}

}  // namespace kxrendertexts

TkxTextFontCell TextFontCell(double Height, double WidthFactor, double YScale) {
  TkxTextFontCell c;
  c.Height = std::max(kxrendertexts::roundCell(Height * kxrendertexts::kCellPerHeight * YScale), 1);
  c.Width = kxrendertexts::roundCell(Height * kxrendertexts::kWidthPerHeight * WidthFactor * YScale);
  return c;
}

void TextAdvances(const double* Exact, std::size_t Count, std::vector<int32_t>& Out) {
  Out.clear();
  Out.reserve(Count);
  double carried = 0;
  for (std::size_t i = 0; i < Count; ++i) {
    double d = Exact[i];
    if (!(d >= 0)) d = 0;
    d = std::min(d, 1.0e9);
    const double whole = std::floor(d);
    int32_t a = int32_t(whole);
    carried += d - whole;
    if (carried > 0.99) {
      ++a;
      carried -= 1;
    }
    Out.push_back(a);
  }
}

bool TkxCADImage::IsTextMirrored(TkxDXFEntity* Text) const {
  auto* t = kx_cast<TkxDXFText>(Text);
  if (!t) return false;
  const TkxDXFStyle* s = t->GetStyle();
  return t->GetBackward() || (s && s->GetBackward()) || t->GetUpsideDown();
}

int32_t TkxRenderer::DrawText(TkxDXFEntity* E) {
  auto* t = kx_cast<TkxDXFText>(E);
  if (!t) return 0;
  // The walk's record comes back as it was; the pen width cache follows the
  // canvas pen.
  struct TPutBack {
    TkxRenderer& R;
    TkxIterateState Saved;
    ~TPutBack() {
      R.State = Saved;
      R.PenWidth = R.Canvas.pen().width;
    }
  } putBack{*this, State};

  if ((t->GetEntType() & 0x7F) == ceShape) {
    TFRect box;
    t->GetBox(box);
    if (IsBadRect(box)) return 0;
  }
  UpdateMatrixScaleAngle(State);
  if (t->GetWidthFactor() == 0 || t->IsBlank() || State.XScale == 0) return 0;
  SetCanvasColor(0, ctHollowBrush);
  if (kxrendertexts::drawShapeStrokes(*this, *t)) return 0;
  kxrendertexts::drawTrueType(*this, *t);
  return 0;
}

}  // namespace kv::cad
