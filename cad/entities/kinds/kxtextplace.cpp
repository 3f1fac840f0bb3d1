// The load step of texts: characters, font, placement matrix and box; and
// the outline builder of shape-font texts.
#include "cad/entities/kinds/kxtextplace.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

namespace {
constexpr std::string_view kxtextplaceEmptySet = "\xE2\x88\x85";    // U+2205
constexpr std::string_view kxtextplaceSlashedO = "\xC3\x98";        // U+00D8

bool kxtextplaceContainsText(std::string_view S, std::string_view Sub) {
  return UpperCase(S).find(UpperCase(Sub)) != std::string::npos;
}

// Every occurrence replaced, in one pass.
void kxtextplaceReplaceAll(std::string& S, std::string_view From, std::string_view To) {
  // From must not be empty, or the search would find the same place again and again. Replaced text
  // is not scanned again, so a caret with two spaces keeps one of them.
  std::size_t i = S.find(From);
  if (i == std::string::npos) return;
  std::string r;
  r.reserve(S.size());
  std::size_t from = 0;
  for (; i != std::string::npos; i = S.find(From, from)) {
    r.append(S, from, i - from);
    r += To;
    from = i + From.size();
  }
  r.append(S, from, std::string::npos);
  S = std::move(r);
}

// Points are row vectors here, so the origin goes into the fourth row. The signs scale first and
// the origin is added after them, so a mirrored text turns about its own origin.
TFMatrix kxtextplacePlacement(const TkxTextMirror& Signs, const TFPoint& Origin) {
  TFMatrix m = MakeScaleMatrixXYZ(Signs.XS, Signs.YS, 1);
  m.M[3][0] = Origin.X;
  m.M[3][1] = Origin.Y;
  m.M[3][2] = Origin.Z;
  return m;
}
}  // namespace

// ComputeOrigin gets the width times XS and multiplies it by ZS, so only the product counts there:
// -1 for k 0 and 2, which moves a right-aligned text back by its width, and +1 for k 1 and 3.
TkxTextMirror TextMirrorSigns(bool StyleBackward, bool TextBackward, bool UpsideDown) {
  TkxTextMirror s;
  s.YS = UpsideDown ? -1 : 1;
  const int k = 2 * int(StyleBackward) + int(TextBackward);
  if (k == 0) {
    s.XS = 1;
    s.ZS = -1;
  } else if (k == 2) {
    s.XS = -1;
    s.ZS = 1;
  } else {
    s.XS = -1;
    s.ZS = -1;
  }
  return s;
}

std::string TextProxyContents(std::string_view Text) {
  std::string s(Text);
  ReplaceAlternating(s, "%%u", "\\L", "\\l");
  ReplaceAlternating(s, "%%o", "\\O", "\\o");
  return s;
}

void ReduceTextCodesToAnsi(std::string& Text) {
  StringReplaceAllText(Text, "%%127", "?");
  StringReplaceAllText(Text, "%%128", "\xE2\x82\xAC");
  StringReplaceAllText(Text, "%%176", "\xC2\xB0");
  StringReplaceAllText(Text, "%%179", "?");
  StringReplaceAllText(Text, "%%220", "U");
}

void TkxDXFText::FixMirroredRotation() {
  // Half a turn, kept within 0 to 360 for angles from that range: 30 becomes 210 and 270 becomes
  // 90.
  if (IsTrueType() && GetBackward() && GetUpsideDown()) Rotation = Rotation > 180 ? Rotation - 180 : Rotation + 180;
}

// Starts Matrix afresh on each call, so the load routes can call it again once the width factor
// has changed. It holds the mirroring and the slant alone; size, rotation and origin are
// multiplied on by the caller.
TkxTextMirror TkxDXFText::BuildGlyphMatrix(double& MiddleRef) {
  const bool upsideDown = GetUpsideDown();
  const TkxTextMirror s = TextMirrorSigns(Style && Style->GetBackward(), GetBackward(), upsideDown);
  const TkxDXFConverter* c = GetConverter();
  Matrix = (c && !c->NoMirror) ? MirrorYMatrix : IdentityMatrix;
  if (ObliqueAngle != 0 && WidthFactor != 0) {
    // The width factor is multiplied on later and would stretch the slant too, so the slant is
    // divided by it first: 45 degrees at width factor 2 stores 0.5, which the scaling brings back
    // to 1.
    const double t = std::tan(ObliqueAngle * M_PI / 180) / WidthFactor;
    if (std::isfinite(t)) Matrix.M[1][0] = t;
  }
  MiddleRef = upsideDown ? 2 * Box.Bottom - Box.Top : Box.Bottom + Box.Top;
  return s;
}

// C is the signed run width at the current height but without the width factor, which is applied
// here. Aligned and fit texts also get a new Height, WidthFactor or Rotation, so the callers must
// rescale their glyphs afterwards.
void TkxDXFText::ComputeOrigin(const TkxTextMirror& Signs, double A, double B, double C) {
  Origin = {0, 0, 0};
  TFPoint p = (HAlign != 0 || VAlign != 0) ? Point1 : Point;
  double x = 0, y = 0;
  if (HAlign == 1 || HAlign == 4) x = C * Signs.ZS * WidthFactor / 2;
  if (HAlign == 2 && (C >= 0 || Signs.XS <= 0)) x = C * Signs.ZS * WidthFactor;
  const double dx = Point1.X - Point.X, dy = Point1.Y - Point.Y;
  // An aligned text whose two points give no length has nothing to span:
  // it keeps the height the file gives and starts at its point.
  const bool noSpan = HAlign == 3 && dx == 0 && dy == 0;
  if (noSpan) p = Point;
  // Stretches the run from Point to Point1. With a run of 5, points 10 apart and VAlign 0, g is 2:
  // an aligned text doubles its height and gets width factor 1, a fit text keeps its height and
  // gets width factor 2.
  if ((HAlign == 3 || HAlign == 5) && C > 0 && !noSpan) {
    p = Point;
    double g = std::sqrt(dx * dx + dy * dy) / C;
    if (HAlign == 3) {
      Height *= g;
      B *= g;
      g = 1;
    } else {
      WidthFactor *= g;
    }
    if (VAlign == 0) {
      Rotation = TextAngleOfDirection(dx, dy);
      WidthFactor = g;
    }
    FixMirroredRotation();
  }
  // B carries the upside-down sign, so these offsets turn over with the text. For an upright text
  // of height 6 they are 2, -3 and -6.
  switch (VAlign) {
    case 1: y = B / 3; break;
    case 2: y = -B / 2; break;
    case 3:
    case 4: y = -B; break;
    default: break;
  }
  if (HAlign == 4) y = -A / 2;
  const double r = Rotation * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
  Origin = {p.X + x * cs - y * sn, p.Y + x * sn + y * cs, p.Z};
  // The points and offsets above lie in the plane of the text; only the finished origin is taken
  // to world coordinates.
  if (IsNonDefaultExtrusion(GetExtrusion())) PointOCSToWCS(Origin, GetExtrusion());
}

// The whole text must be this one character. loadShapeRoute draws U+2205 for it, while
// loadWindowRoute leaves it in Text and does not copy it to UnicodeText.
bool TkxDXFText::isSymbolEmptySet() const { return Text == "\xC3\x86" && CompareText(Font.GetName(), "Symbol") == 0; }

// Rebuilds everything derived from the text: the proxy, the decoded characters, the matrix and the
// box. The order matters: the style chooses the font type, the codes are settled before decoding,
// and the decoded characters decide what is measured.
void TkxDXFText::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFCustomVertex::Loaded(AConverter);
  MTextProxy.reset();
  if (!AConverter) return;
  TkxDXFConverter& c = *AConverter;
  // Spaces leave no ink to measure, so dots take their place while the routes run: a count of 3 is
  // measured as "..." and ends as three spaces.
  const int32_t nbsp = PieceInfo ? PieceInfo->Layout.NbspCount : 0;
  if (nbsp > 0) {
    Text.assign(std::size_t(nbsp), '.');
    UnicodeText.clear();
  }
  if (!Style) Style = c.StyleByName("STANDARD");
  if (!IsMTextPiece()) {
    UnicodeText.clear();
    if (UsesStyleFont()) ApplyStyle(Style);
  }
  bool asProxy = false;
  if (c.UsesAnsiText()) {
    // Must come before DecodeEscapes, which would turn these "%%nnn" codes into characters by
    // their number.
    ReduceTextCodesToAnsi(Text);
    // A piece of an MText is laid out already: as an MText of its own it
    // would give the same piece again, without end.
    asProxy = !IsMTextPiece() &&
              (kxtextplaceContainsText(Text, "\\U+2205") || kxtextplaceContainsText(Text, "\\U+00D8"));
  }
  if (!IsMTextPiece() && (kxtextplaceContainsText(Text, "%%U") || kxtextplaceContainsText(Text, "%%O")))
    asProxy = true;
  if (asProxy && loadAsProxy(c)) return;
  // A piece keeps the UnicodeText it was given.
  if (!IsMTextPiece()) DecodeEscapes();
  // Without a second point the codes have nothing to align to; left and baseline make
  // ComputeOrigin start from Point.
  if (!HasPoint1()) HAlign = VAlign = 0;
  Box = EmptyFRect;
  HasInkRun = false;
  if ((!Text.empty() || !UnicodeText.empty()) && (IsMTextPiece() || !IsBlank())) {
    // The shape route can give up without setting a box, for instance when the font gives no
    // outlines. The window route then takes over, even for a shape-font text.
    if (Style && !IsTrueType() && c.TextOption) loadShapeRoute(c);
    if (IsTrueType() || IsBadRect(Box)) loadWindowRoute(c);
  }
  if (nbsp > 0) {
    Text.assign(std::size_t(nbsp), ' ');
    UnicodeText.clear();
  }
}

// Returns true when the proxy has replaced the text, which ends the load. Without the hook it
// strips the codes from Text and returns false, so that the load goes on with the plain string.
bool TkxDXFText::loadAsProxy(TkxDXFConverter& C) {
  if (!MakeTextProxy) {
    // No MText classes: the text is drawn without its underline and overline.
    StringReplaceAllText(Text, "%%u", std::nullopt);
    StringReplaceAllText(Text, "%%o", std::nullopt);
    return false;
  }
  FixMirroredRotation();
  if (IsNonDefaultExtrusion(GetExtrusion())) PointOCSToWCS(Point, GetExtrusion());
  TkxDXFEntity* proxy = MakeTextProxy(*this, TextProxyContents(Text));
  if (!proxy) return false;
  // The text owns the proxy from here on, and Iterate walks the proxy in its place.
  MTextProxy.reset(proxy);
  C.DoCreateEntity(proxy);
  proxy->FinishLoading(&C);
  proxy->GetBox(Box);
  return true;
}

// The font is named in one of three ways, tried in order: the text's own shape file, the style's
// TextStyle, then the style's name. Text passes through the virtual GetDrawString; the wide text
// does not.
TkxShapeTextQuery TkxDXFText::shapeQuery(int32_t CodePage) const {
  TkxShapeTextQuery q;
  q.FontFile = GetShapeFontFile();
  if (q.FontFile.empty() && Style) q.TextStyle = Style->TextStyle;
  if (!q.TextStyle && q.FontFile.empty() && Style) q.StyleName = Style->GetName();
  q.Text = GetDrawString(DrawText, CodePage);
  q.WideText = DrawTextW;
  q.FontStyle = Font.GetStyle();
  q.Backward = GetBackward();
  q.CodePage = CodePage;
  return q;
}

bool TkxDXFText::measureShapeText(TkxDXFConverter& C, int32_t CodePage, TkxShapeMetrics& M) {
  M.fill(0);
  IkxTextFonts* fonts = TextFonts();
  if (fonts) fonts->MeasureShapeText(C, shapeQuery(CodePage), M);
  if (PieceInfo) {
    // Keeps the division below defined when nothing was measured; a piece therefore makes this
    // method return true.
    if (M[0] == 0) M[0] = 1e-6;
    const double q = Height / M[0];
    auto& r = PieceInfo->Metrics;
    r[0] = Height;
    for (int i = 1; i <= 7; ++i) r[i] = q * M[i];
    // Entry 9 is how far the ink rises above the nominal height, never negative. With Height 2.5,
    // M[0] 10 and M[7] 12, q is 0.25, entry 7 is 3 and entry 9 is 0.5.
    r[10] = q * M[8] - r[6];
    r[9] = r[7] - r[0];
    if (r[9] < 1e-6) r[9] = 0;
  }
  return M[0] != 0;
}

bool TkxDXFText::getShapeOutlines(TkxDXFConverter& C, int32_t CodePage, TkxShapeMetrics& M,
                                  std::vector<TkxOutlinePoint>& Points) {
  M.fill(0);
  IkxTextFonts* fonts = TextFonts();
  return fonts && fonts->GetShapeOutlines(C, shapeQuery(CodePage), M, Points);
}

// Needs a Style, which Loaded checks. An early return leaves Box as Loaded reset it, the sign for
// the window route to try.
void TkxDXFText::loadShapeRoute(TkxDXFConverter& C) {
  IkxTextFonts* fonts = TextFonts();
  if (!fonts) return;
  std::string file = GetShapeFontFile();
  if (file.empty()) file = Style->GetFontFileName();
  DrawText = Text;
  DrawTextW.clear();
  std::string w;
  // Unicode shape fonts and big fonts take the wide string, others the narrow one. A big font
  // without decoded characters still draws Text, and a filled DrawTextW empties DrawText, so just
  // one of them is drawn.
  const bool bigFont = !Style->BigFont.empty();
  if (fonts->IsUnicodeShapeFont(C, Style->TextStyle, file) || bigFont) {
    w = isSymbolEmptySet() ? std::string(kxtextplaceEmptySet) : UnicodeText;
    if (!bigFont && w.empty()) w = Text;  // the text is UTF-8 already
  } else if (!UnicodeText.empty()) {
    DrawText = UnicodeText;
  }
  if (!w.empty()) {
    DrawText.clear();
    DrawTextW = w;
  }
  const int32_t codePage = C.GetCodePage();
  TkxShapeMetrics m{};
  std::vector<TkxOutlinePoint> points;
  getShapeOutlines(C, codePage, m, points);
  if (points.empty() || m[0] == 0) return;
  TkxShapeMetrics measured{};
  // The call also fills the metrics of an MText piece, so it is needed although its values are not
  // read here.
  if (!measureShapeText(C, codePage, measured)) return;
  double e = Height / m[0];
  Box = {m[4] * e, m[7] * e, 0, m[6] * e, m[5] * e, 0};
  double unusedMiddle = 0;
  const TkxTextMirror s = BuildGlyphMatrix(unusedMiddle);
  // A middle-aligned text is centred on its height, as on the window
  // route: the box of its glyphs would move it with its letters.
  ComputeOrigin(s, Height * s.YS, Height * s.YS, m[2] * e * s.XS);
  // An aligned text has a new height: its box follows it.
  e = Height / m[0];
  Box = {m[4] * e, m[7] * e, 0, m[6] * e, m[5] * e, 0};
  InkStart = m[4] * e * WidthFactor;
  InkEnd = m[6] * e * WidthFactor;
  RunAdvance = m[2] * e * WidthFactor;
  HasInkRun = std::isfinite(InkStart) && std::isfinite(InkEnd) && std::isfinite(RunAdvance);
  double unused = 0;
  BuildGlyphMatrix(unused);  // a fit text has a new width factor
  Matrix = MultiplyMatrices(Matrix, MakeScaleMatrixXYZ(WidthFactor, 1, 1));
  // The mirror signs are applied after the rotation and would reverse its sense, so the angle is
  // negated when just one of them is -1; two mirrorings cancel out.
  Matrix = MultiplyMatrices(Matrix, MakeExtrusionRotationMatrix(GetExtrusion(), s.XS * s.YS * Rotation));
  Matrix = MultiplyMatrices(Matrix, kxtextplacePlacement(s, Origin));
  TransformRect(Box, Matrix);
}

void TkxDXFText::loadWindowRoute(TkxDXFConverter& C) {
  IkxTextFonts* fonts = TextFonts();
  if (UnicodeText.empty() && !isSymbolEmptySet()) UnicodeText = Text;  // the text is UTF-8 already
  // For 8-bit output one of the two strings is kept, normally UnicodeText. A lone U+2205 moves to
  // Text, out of reach of the replacement below, which works on UnicodeText.
  if (C.UsesAnsiText() && !UnicodeText.empty()) {
    if (UnicodeText != kxtextplaceEmptySet) {
      Text.clear();
    } else {
      Text = UnicodeText;
      UnicodeText.clear();
    }
  }
  // Finds a face name for a piece or for a style without a TrueType face; other texts keep the
  // face already in Font. File names are turned into faces, and whatever cannot be resolved gets
  // the converter's substitute.
  if (IsMTextPiece() || (Style && Style->TrueTypeName.empty())) {
    bool substitute = GetFontSubstituted();
    std::string n = IsMTextPiece() ? Font.GetName() : (Style ? Style->GetFontFileName() : std::string());
    if (n.empty()) {
      substitute = true;
    } else {
      const int32_t kind = GetFontFileType(n);
      if (kind == 1 || kind == 2) {
        const std::string face = fonts ? fonts->FaceOfFile(n) : std::string();
        if (face.empty()) {
          n = Style ? Style->TrueTypeName : std::string();
        } else {
          // The style bits read from the face name are added to those already set, since the
          // suffix may be stripped from the name next.
          Font.SetStyle(uint8_t(Font.GetStyle() | GetFontStyleFromName(face)));
          n = (IsMTextPiece() || !Style || Style->TrueTypeName.empty()) ? StripFontStyleSuffix(face)
                                                                         : Style->TrueTypeName;
        }
      } else if (kind == 3) {
        substitute = true;
      } else if (IsMTextPiece()) {
        substitute = !fonts || fonts->IsInstalledTrueTypeFace(n) != 1;
      } else {
        if (kind == 4) n.erase(n.size() - 4);
        substitute = !fonts || fonts->NeedsFontSubstitute(n);
      }
    }
    SetFontSubstituted(substitute);
    Font.SetName(substitute ? C.SubstituteFont(this, false, nullptr) : n);
  }
  if (Style && !Style->BigFont.empty() && !UnicodeText.empty()) Font.SetName(C.SubstituteFont(this, true, nullptr));
  // A font without this sign draws the slashed O, which looks much like it.
  if (UnicodeText.find(kxtextplaceEmptySet) != std::string::npos &&
      !(fonts && fonts->HasGlyph(Font.GetName(), Font.GetStyle(), U'\u2205')))
    kxtextplaceReplaceAll(UnicodeText, kxtextplaceEmptySet, kxtextplaceSlashedO);
  kxtextplaceReplaceAll(Text, "^ ", "^");
  const std::string& drawn = UnicodeText.empty() ? Text : UnicodeText;
  TkxGlyphMeasure g;
  if (!fonts || !fonts->MeasureGlyphs(Font.GetName(), Font.GetStyle(), drawn, g)) return;
  // Rebuilds Matrix from the current Height and WidthFactor, so a second call replaces the first
  // scaling instead of adding to it.
  const auto glyphScale = [&] {
    double unused = 0;
    const TkxTextMirror s = BuildGlyphMatrix(unused);
    const double k = Height * g.SizeFactor / kxGlyphReferenceHeight;
    Matrix = MultiplyMatrices(Matrix, MakeScaleMatrixXYZ(k * WidthFactor, k, 1));
    return s;
  };
  const TkxTextMirror s = glyphScale();
  double w = 0;
  if (!IsBadRect(g.Box)) {
    TFRect b = g.Box;
    TransformRect(b, Matrix);
    w = b.Right - b.Left;
    // ComputeOrigin applies the width factor itself, so it is taken out here: a transformed width
    // of 4 at factor 0.5 is passed as 8.
    if (std::fabs(WidthFactor) > 1e-6) w /= WidthFactor;
  }
  const double h0 = Height, wf0 = WidthFactor;
  ComputeOrigin(s, Height, Height * s.YS, s.XS * w);
  // An aligned text changed its height, a fit text its width factor: the
  // glyphs are scaled to them.
  if ((Height != h0 && Height != 0) || WidthFactor != wf0) glyphScale();
  Matrix = MultiplyMatrices(Matrix, MakeExtrusionRotationMatrix(GetExtrusion(), s.XS * s.YS * Rotation));
  Matrix = MultiplyMatrices(Matrix, kxtextplacePlacement(s, Origin));
  Box = g.Box;
  if (!IsBadRect(Box)) TransformRect(Box, Matrix);
  if (PieceInfo) {
    auto& r = PieceInfo->Metrics;
    // Entries 3, 8, 9 and 10 stay 0 on this route, and all of them do when the glyphs have no
    // valid box.
    r.fill(0);
    if (!IsBadRect(g.Box)) {
      const double k = Height * g.SizeFactor / kxGlyphReferenceHeight;
      // A piece's line reaches from the face's ascent to its descent.
      r[0] = g.Ascent > 0 ? g.Ascent * k : Height;
      r[1] = g.Descent * k;
      r[2] = w * WidthFactor;
      r[4] = g.Box.Left * k * WidthFactor;
      r[5] = g.Box.Bottom * k;
      r[6] = g.Box.Right * k * WidthFactor;
      r[7] = g.Box.Top * k;
    }
  }
}

// Relies on the draw strings, Height and Matrix left by the load step, so the text must be loaded
// first.
void TkxDXFText::GetOutlines(std::vector<std::vector<TFPoint>>* Polylines, int32_t CodePage,
                             std::vector<int32_t>* Counts, std::vector<TPoint>* Points, const TFMatrix* Extra) {
  if (!Polylines && !Points) return;
  TkxDXFConverter* c = GetConverter();
  if (!c) return;
  TkxShapeMetrics m{};
  std::vector<TkxOutlinePoint> pts;
  getShapeOutlines(*c, CodePage, m, pts);
  if (pts.empty()) return;
  TFMatrix t = m[0] != 0 ? MakeUniformScaleMatrix(Height / m[0]) : IdentityMatrix;
  t = MultiplyMatrices(t, Matrix);
  if (Extra) t = MultiplyMatrices(t, *Extra);
  const bool intMode = Counts != nullptr;
  if (intMode && !Points) return;
  if (!intMode && !Polylines) return;
  const int32_t n = c->NumberOfPartsInCircle > 4 ? c->NumberOfPartsInCircle : 48;

  std::vector<TFPoint> run;
  // Arcs are computed in font units and transformed point by point, so a width factor turns them
  // into elliptic ones.
  const auto emit = [&](double X, double Y) { run.push_back(TransformPointByMatrix({X, Y, 0}, t)); };
  const auto close = [&] {
    // A run of one point, as left by successive pen-up moves, draws nothing and is dropped.
    if (intMode) {
      if (run.size() >= 2) {
        for (const TFPoint& p : run) Points->push_back({int32_t(std::lround(p.X)), int32_t(std::lround(p.Y))});
        Counts->push_back(int32_t(run.size()));
      }
    } else if (run.size() >= 2) {
      Polylines->push_back(run);
    }
    run.clear();
  };
  emit(pts[0].X, pts[0].Y);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const TkxOutlinePoint& prev = pts[i - 1];
    const TkxOutlinePoint& p = pts[i];
    if (!p.PenDown) {
      close();
      emit(p.X, p.Y);
      continue;
    }
    if (p.Bulge == 0 || !std::isfinite(p.Bulge)) {
      emit(p.X, p.Y);
      continue;
    }
    // The bulge is the tangent of a quarter of the arc's angle. From (0,0) to (2,0) with bulge 1,
    // v is 0, the centre (1,0) and the sweep 180 degrees, so 48 parts turn 3.75 degrees each.
    const double u = p.Bulge, a = prev.X, b = prev.Y, d = p.X, cc = p.Y;
    const double v = (1 / u - u) / 2;
    const double cx = (a + d - v * (cc - b)) / 2, cy = (b + cc + v * (d - a)) / 2;
    const double step = 4 * std::atan(u) / n, cs = std::cos(step), sn = std::sin(step);
    double x = a - cx, y = b - cy;
    for (int32_t k = 0; k < n; ++k) {
      const double nx = x * cs - y * sn;
      y = x * sn + y * cs;
      x = nx;
      emit(cx + x, cy + y);
    }
  }
  close();
}

}  // namespace kv::cad
