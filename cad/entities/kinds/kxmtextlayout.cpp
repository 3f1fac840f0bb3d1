// Layout of multi-line texts: pieces, wrapping, lines, stacks, alignment,
// diagonal bars and frames.
#include "cad/entities/kinds/kxmtextlayout.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

namespace {

TFRect kxmtextlayoutBox(const TkxDXFText& P) {
  TFRect b;
  P.GetBox(b);
  return b;
}

// Right edge of a piece; a piece without ink (blanks in a TrueType face)
// ends where it starts.
double kxmtextlayoutRight(const TkxDXFText& P) {
  const TFRect b = kxmtextlayoutBox(P);
  return IsBadRect(b) ? P.GetPoint1().X : b.Right;
}

double kxmtextlayoutLeft(const TkxDXFText& P) {
  const TFRect b = kxmtextlayoutBox(P);
  return IsBadRect(b) ? P.GetPoint1().X : b.Left;
}

double kxmtextlayoutExtent(const TkxDXFText& P) { return kxmtextlayoutRight(P) - P.GetPoint().X; }

// Top minus bottom of the box (0 without ink).
double kxmtextlayoutInkHeight(const TkxDXFText& P) {
  const TFRect b = kxmtextlayoutBox(P);
  return IsBadRect(b) ? 0 : b.Top - b.Bottom;
}

double kxmtextlayoutLineHeight(const TkxDXFText& P) {
  const auto& m = MTextPieceMetrics(P);
  return m[0] + m[1];
}

uint8_t kxmtextlayoutKind(const TkxDXFText& P) { return MTextPieceRecord(P).StackKind; }

// Stack height of a pair (A over B); of a single piece the pair (P, P).
double kxmtextlayoutStackHeight(const TkxDXFText& A, const TkxDXFText& B) {
  return kxmtextlayoutInkHeight(A) + kxmtextlayoutInkHeight(B) + MTextPieceMetrics(A)[1];
}

double kxmtextlayoutDiagonalHeight(const TkxDXFText& P) { return 2 * kxmtextlayoutInkHeight(P); }

bool kxmtextlayoutIsBlankChar(char C) { return C == ' '; }

std::string kxmtextlayoutTrimLeft(const std::string& S) {
  std::size_t i = 0;
  while (i < S.size() && kxmtextlayoutIsBlankChar(S[i])) ++i;
  return S.substr(i);
}

std::string kxmtextlayoutTrimRight(const std::string& S) {
  std::size_t n = S.size();
  while (n > 0 && kxmtextlayoutIsBlankChar(S[n - 1])) --n;
  return S.substr(0, n);
}

// Ends of the words of S: each word with the blanks that follow it; leading
// blanks belong to the first word.
std::vector<std::size_t> kxmtextlayoutWordEnds(const std::string& S) {
  std::vector<std::size_t> ends;
  std::size_t i = 0;
  while (i < S.size() && kxmtextlayoutIsBlankChar(S[i])) ++i;
  while (i < S.size()) {
    while (i < S.size() && !kxmtextlayoutIsBlankChar(S[i])) ++i;
    while (i < S.size() && kxmtextlayoutIsBlankChar(S[i])) ++i;
    ends.push_back(i);
  }
  return ends;
}

// Byte offsets of the character starts of a UTF-8 string, and its size.
std::vector<std::size_t> kxmtextlayoutCharEnds(const std::string& S) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < S.size();) {
    const unsigned char c = static_cast<unsigned char>(S[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    i = std::min(S.size(), i + n);
    ends.push_back(i);
  }
  return ends;
}

}  // namespace

TkxMTextLayout::TkxMTextLayout(TkxDXFConverter* AConverter) : Converter(AConverter) {}

TkxMTextLayout::~TkxMTextLayout() { freePieces(); }

void TkxMTextLayout::freePieces() {
  for (TkxDXFText* p : Pieces) delete p;
  Pieces.clear();
  for (TkxDXFEntity* e : Extra) delete e;
  Extra.clear();
  Advance.clear();
  ByParsed.clear();
}

// ---- pieces ----

TkxDXFText* TkxMTextLayout::newPiece() const {
  auto* p = new TkxDXFText();
  p->SetMTextPiece(true);
  TkxDXFStyle* style = Source->GetStyle();
  p->SetStyle(style);
  p->ApplyStyle(style);
  if (style) p->SetWidthFactor(style->WidthFactor);
  p->SetLayer(Source->GetLayer());
  p->SetColorCAD(Source->GetColorCAD());
  p->SetLineWeight(Source->GetLineWeight());
  p->SetHeight(Source->TextHeight);
  p->VAlign = 3;
  p->HAlign = 0;
  p->SetPoint({PenX, 0, 0});
  p->SetPoint1({PenX, 0, 0});
  p->CreatePieceInfo();
  return p;
}

void TkxMTextLayout::applyParsed(TkxDXFText& P, const TkxMTextPiece& S) const {
  if (!S.FontName.empty()) {
    if (S.TrueType)
      P.SetTrueTypeFace(S.FontName, GetFontFileType(S.FontName));
    else
      P.SetShapeFontFile(S.FontName);
  }
  P.GetFont().SetStyle(uint8_t((P.GetFont().GetStyle() & ~0x0F) | (S.FontStyle & 0x0F)));
  P.GetFont().SetCharset(uint8_t(S.CharSet));
  P.SetHeight(S.Height);
  P.SetWidthFactor(S.WidthFactor);
  P.SetObliqueAngle(S.ObliqueAngle);
  P.SetColorCAD(S.Color);
  P.VAlign = S.VAlign;
  P.HAlign = 0;
  P.SetText(S.Text);
  TkxMTextPieceRecord& r = MTextPieceRecord(P);
  r = S.Rec;
}

TkxDXFText* TkxMTextLayout::copyPiece(const TkxDXFText& S) const {
  auto* p = new TkxDXFText();
  p->AssignEntity(&S);
  p->SetLayer(S.GetLayer());
  p->SetColorCAD(S.GetColorCAD());
  TkxTextPieceInfo& info = p->CreatePieceInfo();
  info.Layout = MTextPieceRecord(S);
  info.Layout.NbspCount = 0;
  info.Layout.StackKind = 0;
  info.Layout.StartsParagraph = 0;
  info.Layout.ParagraphBreaks = 0;
  return p;
}

void TkxMTextLayout::loadPiece(TkxDXFText& P) const { P.Loaded(Converter); }

void TkxMTextLayout::startLine(TkxDXFText& P) const {
  P.SetPoint({0, 0, 0});
  P.SetPoint1({0, 0, 0});
  MTextPieceRecord(P).StartsLine = 1;
}

// The first break adds only the overshoot of the default font unless the
// text starts with it; each further one a full empty line of the font in
// force before the break.
double TkxMTextLayout::paragraphAdvance(const TkxMTextPiece& S, int32_t Breaks) const {
  const double d1 = DefaultMetrics[1], d9 = DefaultMetrics[9];
  const bool first = Pieces.empty();
  if (Breaks <= 0) return 0;
  if (!first && Breaks == 1) return d9;
  TkxDXFText* probe = newPiece();
  applyParsed(*probe, LastParsed ? *LastParsed : S);
  MTextPieceRecord(*probe) = TkxMTextPieceRecord{};
  probe->SetText("@");
  loadPiece(*probe);
  const double line = kxmtextlayoutLineHeight(*probe) + d1 + d9;
  delete probe;
  return (first ? line : d9) + double(Breaks - 1) * line;
}

// ---- parsing ----

bool TkxMTextLayout::Parse(TkxDXFMText& ASource, TkxDXFBlock& ATarget) {
  freePieces();
  Source = &ASource;
  Target = &ATarget;
  DiagonalBars = false;
  LastParsed = nullptr;
  Target->Clear(true);
  Target->SetLoaded(false);
  WrapWidth = Source->RectWidth;
  LineWidth = 0;
  PenX = 0;
  LineY = 0;

  TkxDXFStyle* style = Source->GetStyle();
  Parser.Base = TkxMTextPiece{};
  Parser.Base.TrueType = style && !style->TrueTypeName.empty();
  Parser.Base.Height = Source->TextHeight;
  Parser.Base.WidthFactor = style ? style->WidthFactor : 1.0;
  Parser.Base.ObliqueAngle = style ? MTextObliqueAngle(style->ObliqueAngle) : 0;
  Parser.Base.Color = Source->GetColorCAD();
  Parser.UsesAnsiText = Converter && Converter->UsesAnsiText();
  Parser.FrameMode = FrameSegments != nullptr;
  if (!Parser.Parse(Source->Contents)) return false;

  // The metrics of "0" in the default font.
  {
    TkxDXFText* probe = newPiece();
    probe->SetText("0");
    loadPiece(*probe);
    DefaultMetrics = MTextPieceMetrics(*probe);
    delete probe;
  }

  const bool cell = Source->TableCellText != 0;
  const std::size_t count = Parser.Pieces.size();
  Pieces.reserve(count);
  ByParsed.assign(count, nullptr);
  for (std::size_t i = 0; i < count; ++i) {
    const TkxMTextPiece& s = Parser.Pieces[i];
    TkxDXFText* p = newPiece();
    applyParsed(*p, s);
    TkxMTextPieceRecord& r = MTextPieceRecord(*p);
    if (Pieces.empty() || r.StartsLine) startLine(*p);
    if (s.XFrom >= 0 && std::size_t(s.XFrom) < i && ByParsed[std::size_t(s.XFrom)]) {
      // "\$": back to the insertion point x of the group's top piece; at x 0
      // the piece begins a line of its own.
      const double x = ByParsed[std::size_t(s.XFrom)]->GetPoint().X;
      if (x == 0) {
        startLine(*p);
      } else {
        TFPoint q = p->GetPoint();
        q.X = x;
        p->SetPoint(q);
      }
    }
    ByParsed[i] = p;
    if (r.ParagraphBreaks > 0) Advance[p] = paragraphAdvance(s, r.ParagraphBreaks);
    if (Converter) Converter->DoCreateEntity(p);
    Pieces.push_back(p);
    p->FinishLoading(Converter);
    LastParsed = &s;
    if (r.StackKind != 0) {
      addStack(i);
      continue;
    }
    if (WrapWidth > 0) {
      ParsedIndex = i;
      if (cell)
        wrapCellLine(Pieces.size() - 1);
      else
        wrapLine(Pieces.size() - 1);
    }
    PenX = kxmtextlayoutRight(*Pieces.back());
  }

  layoutLines();
  const uint8_t a = Source->Attachment;
  if (!Pieces.empty() && a != 0 && a != 1 && a != 4 && a != 7 && a != 10) {
    double lo = 1e300, hi = -1e300;
    for (const TkxDXFText* p : Pieces) {
      const TFRect b = kxmtextlayoutBox(*p);
      if (IsBadRect(b)) continue;
      lo = std::min(lo, b.Left);
      hi = std::max(hi, b.Right);
    }
    if (hi >= lo) WrapWidth = std::max(WrapWidth, hi - lo);
    if (WrapWidth > 0) {
      if (cell) trimLineBlanks();
      alignLines();
    }
  }
  if (DiagonalBars) drawDiagonalBars();
  if (FrameSegments) buildFrames();

  bool any = false;
  for (TkxDXFText* p : Pieces) {
    if (!p->IsBlank()) any = true;
    Target->AddEntity(p);
  }
  Pieces.clear();
  for (TkxDXFEntity* e : Extra) Target->AddEntity(e);
  Extra.clear();
  Advance.clear();
  ByParsed.clear();
  return any;
}

// The newest piece carries a stack: place its lower part and move the pen.
void TkxMTextLayout::addStack(std::size_t& Index) {
  TkxDXFText* p = Pieces.back();
  const uint8_t kind = kxmtextlayoutKind(*p);
  const bool pair = (kind == 1 || kind == 2 || kind == 8) && Index + 1 < Parser.Pieces.size() &&
                    Parser.Pieces[Index + 1].Rec.StackKind == (kind == 8 ? 9 : 3);
  if (kind >= 7) DiagonalBars = true;
  if (!pair) {
    PenX = kxmtextlayoutRight(*p);
    if (kind >= 7) PenX += MTextPieceMetrics(*p)[10];
    return;
  }
  ++Index;
  const TkxMTextPiece& s = Parser.Pieces[Index];
  TkxDXFText* l = newPiece();
  applyParsed(*l, s);
  l->SetPoint(p->GetPoint());
  l->SetPoint1(p->GetPoint1());
  if (kind == 8) {
    const double x = kxmtextlayoutRight(*p);
    l->SetPoint({x, 0, 0});
    l->SetPoint1({x, 0, 0});
  }
  if (Converter) Converter->DoCreateEntity(l);
  Pieces.push_back(l);
  ByParsed[Index] = l;
  l->FinishLoading(Converter);
  LastParsed = &s;
  PenX = std::max(kxmtextlayoutRight(*p), kxmtextlayoutRight(*l));
}

// ---- tabs ----

double TkxMTextLayout::TabPosition(const TkxDXFText& P) const {
  const TkxMTextPieceRecord& r = MTextPieceRecord(P);
  const int32_t t = r.TabCount;
  if (t < 1) return 0;
  const double w = 4 * (Source ? Source->TextHeight : P.GetHeight());
  const double indent = r.FirstIndent >= 0 ? std::fabs(r.LeftIndent) : std::fabs(r.FirstIndent);
  const bool hasIndent = indent > 0;
  const int32_t stops = std::clamp(r.TabStopCount, 0, 15);
  std::vector<double> c;
  if (hasIndent) c.push_back(indent);
  for (int32_t i = 0; i < stops; ++i) c.push_back(r.TabStops[std::size_t(i)]);
  if (c.empty()) c.push_back(w);
  const double x = P.GetPoint1().X;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i] < x) continue;
    const std::size_t j = i + std::size_t(t) - 1;
    if (j < c.size()) return c[j];
    break;
  }
  if (w <= 0) return x;
  if (stops > 0 && r.TabStops[std::size_t(stops - 1)] > x) {
    const double d = r.TabStops[std::size_t(stops - 1)];
    const int32_t n = t - stops - (hasIndent ? 1 : 0);
    return w * (n == 0 ? 1 : n) + w * std::nearbyint(d / w);
  }
  return (std::floor(x / w) + t) * w;
}

// ---- wrapping ----

// Splits piece K at blanks: it keeps the longest run of its leading words
// that fits in Available, the rest becomes a new piece that starts a line
// right after it. False when all words fit (nothing split).
bool TkxMTextLayout::splitPiece(std::size_t K, double Available, bool MayMove, bool KeepLastOut) {
  TkxDXFText& k = *Pieces[K];
  const std::string text = k.GetText();
  const std::vector<std::size_t> ends = kxmtextlayoutWordEnds(text);
  if (ends.size() < (KeepLastOut ? 2u : 1u)) return false;
  const auto fits = [&](std::size_t Words) {
    k.SetText(kxmtextlayoutTrimRight(text.substr(0, ends[Words - 1])));
    loadPiece(k);
    return kxmtextlayoutExtent(k) <= Available;
  };
  // The extent grows with the number of words: the longest fitting run is
  // found by halving.
  std::size_t lo = 0, hi = ends.size() - (KeepLastOut ? 1 : 0);
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo == 0 && MayMove) {
    // Not even the first word fits here: the piece moves to a new line first.
    startLine(k);
    k.SetText(kxmtextlayoutTrimLeft(text));
    loadPiece(k);
    LineWidth = 0;
    return splitPiece(K, WrapWidth, false, KeepLastOut);
  }
  const std::size_t keep = std::max<std::size_t>(lo, 1);
  if (keep >= ends.size()) {
    k.SetText(text);
    loadPiece(k);
    return false;
  }
  const std::string rest = kxmtextlayoutTrimLeft(text.substr(ends[keep - 1]));
  k.SetText(kxmtextlayoutTrimRight(text.substr(0, ends[keep - 1])));
  loadPiece(k);
  if (rest.empty()) {
    k.SetText(text);
    loadPiece(k);
    return false;
  }
  // The rest follows no tab of its own.
  TkxDXFText* r = followingPiece(k, rest);
  startLine(*r);
  if (Converter) Converter->DoCreateEntity(r);
  Pieces.insert(Pieces.begin() + std::ptrdiff_t(K + 1), r);
  r->FinishLoading(Converter);
  return true;
}

void TkxMTextLayout::wrapLine(std::size_t Index) {
  std::size_t p = Index;
  TkxDXFText* piece = Pieces[p];
  if (MTextPieceRecord(*piece).StartsLine) LineWidth = 0;
  if (MTextPieceRecord(*piece).TabCount > 0) LineWidth = std::max(LineWidth, TabPosition(*piece));
  LineWidth += kxmtextlayoutExtent(*piece);
  // Every round either moves a piece to a new line once or makes its text
  // shorter, so the loop ends; a bound guards against fonts whose widths
  // do not grow with the text.
  for (int guard = 0; guard < 100000 && LineWidth > WrapWidth; ++guard) {
    piece = Pieces[p];
    const double extent = kxmtextlayoutExtent(*piece);
    const double before = LineWidth - extent;
    const std::string& text = piece->GetText();
    const std::string inner = kxmtextlayoutTrimRight(text);
    const bool startsLine = MTextPieceRecord(*piece).StartsLine;
    if (inner.find(' ') != std::string::npos) {
      const bool mayMove = startsLine || inner[0] == ' ' ||
                           (p > 0 && !Pieces[p - 1]->GetText().empty() && Pieces[p - 1]->GetText().back() == ' ');
      if (!splitPiece(p, WrapWidth - (startsLine ? 0 : before), !startsLine && mayMove, false)) {
        // Nothing split; the piece may have moved to a line of its own.
        LineWidth = (MTextPieceRecord(*piece).StartsLine ? 0 : before) + kxmtextlayoutExtent(*piece);
        return;
      }
      // The rest, on a line of its own, is wrapped again.
      ++p;
      LineWidth = kxmtextlayoutExtent(*Pieces[p]);
      continue;
    }
    if (startsLine || p == 0) return;
    TkxDXFText* prev = Pieces[p - 1];
    const std::string& pt = prev->GetText();
    if (kxmtextlayoutKind(*prev) != 0 || pt.find(' ') == std::string::npos) return;
    if (pt.back() == ' ') {
      // The blank ends the previous piece: this one starts the next line.
      startLine(*piece);
      loadPiece(*piece);
      LineWidth = kxmtextlayoutExtent(*piece);
      continue;
    }
    const double prevBefore = before - kxmtextlayoutExtent(*prev);
    const bool prevStarts = MTextPieceRecord(*prev).StartsLine;
    // The last word of the previous piece runs on into this one: it goes to
    // the new line with it.
    if (!splitPiece(p - 1, WrapWidth - (prevStarts ? 0 : prevBefore), false, pt.back() != ' ')) {
      LineWidth = before + kxmtextlayoutExtent(*piece);
      return;
    }
    // The rest of the previous piece leads the new line, this piece follows.
    TkxDXFText* rest = Pieces[p];
    ++p;
    const double x = kxmtextlayoutRight(*rest);
    piece->SetPoint({x, 0, 0});
    piece->SetPoint1({x, 0, 0});
    loadPiece(*piece);
    LineWidth = kxmtextlayoutExtent(*rest) + kxmtextlayoutExtent(*piece);
  }
}

// A piece of the same attributes as S that follows it on its line; it
// repeats no tabs and no frame separator of S.
TkxDXFText* TkxMTextLayout::followingPiece(const TkxDXFText& S, const std::string& Text) const {
  TkxDXFText* r = copyPiece(S);
  r->SetText(Text);
  TkxMTextPieceRecord& rec = MTextPieceRecord(*r);
  rec.StartsLine = 0;
  rec.TabCount = 0;
  rec.FrameSeparator = 0;
  return r;
}

void TkxMTextLayout::createPiece(TkxDXFText* P) const {
  if (Converter) Converter->DoCreateEntity(P);
  P->FinishLoading(Converter);
}

// Table cells: the newest piece is first split into its words, each a piece
// of its own; then word by word, a word that does not fit goes to the next
// line when a blank precedes it, and a word that still does not fit is cut
// by characters, the rest starting the next line. The pieces are taken off
// the list and put back in order, so that every piece is measured a bounded
// number of times and no piece is inserted in the middle of the list.
void TkxMTextLayout::wrapCellLine(std::size_t Index) {
  // 1. Words: a piece keeps its first word with the blanks after it; every
  // further word, with its blanks, follows at the right edge of the one
  // before.
  std::vector<TkxDXFText*> words;
  words.reserve(Pieces.size() - Index);
  for (std::size_t j = Index; j < Pieces.size(); ++j) {
    TkxDXFText* k = Pieces[j];
    words.push_back(k);
    const std::string text = k->GetText();
    const std::vector<std::size_t> ends = kxmtextlayoutWordEnds(text);
    if (ends.size() < 2) continue;
    k->SetText(text.substr(0, ends[0]));
    loadPiece(*k);
    const TkxDXFText* prev = k;
    for (std::size_t w = 1; w < ends.size(); ++w) {
      TkxDXFText* r = followingPiece(*k, text.substr(ends[w - 1], ends[w] - ends[w - 1]));
      const double x = kxmtextlayoutRight(*prev);
      r->SetPoint({x, k->GetPoint().Y, 0});
      r->SetPoint1({x, k->GetPoint1().Y, 0});
      createPiece(r);
      words.push_back(r);
      prev = r;
    }
  }
  Pieces.resize(Index);
  const auto blankEnd = [](const TkxDXFText& P) {
    const std::string& t = P.GetText();
    return !t.empty() && kxmtextlayoutIsBlankChar(t.back());
  };
  // 2. to 4. Word by word; the rest of a cut word comes next.
  TkxDXFText* rest = nullptr;
  for (std::size_t w = 0; rest || w < words.size();) {
    TkxDXFText* piece = rest ? rest : words[w++];
    rest = nullptr;
    if (MTextPieceRecord(*piece).StartsLine) LineWidth = 0;
    if (LineWidth + kxmtextlayoutExtent(*piece) > WrapWidth) {
      if (!Pieces.empty() && blankEnd(*Pieces.back())) {
        const std::string text = kxmtextlayoutTrimLeft(piece->GetText());
        if (text.empty()) {
          // Nothing but blanks: the piece goes. Only the newest parsed piece
          // can be among the pieces wrapped here.
          if (ParsedIndex < ByParsed.size() && ByParsed[ParsedIndex] == piece) ByParsed[ParsedIndex] = nullptr;
          Advance.erase(piece);
          delete piece;
          continue;
        }
        piece->SetText(text);
        startLine(*piece);
        loadPiece(*piece);
        LineWidth = 0;
      }
      if (LineWidth + kxmtextlayoutExtent(*piece) > WrapWidth) rest = cutPiece(*piece, WrapWidth - LineWidth);
    }
    LineWidth += kxmtextlayoutExtent(*piece);
    Pieces.push_back(piece);
  }
}

// Cuts piece K by characters: it keeps the longest run of characters that
// fits in Available (at least one), with a trailing blank when the cut fell
// on a blank; the rest, less its leading blanks, becomes a new piece that
// starts a line (returned, not yet in the list). The width grows with the
// number of characters, so the run is found by halving.
TkxDXFText* TkxMTextLayout::cutPiece(TkxDXFText& K, double Available) {
  const std::string text = K.GetText();
  const std::vector<std::size_t> ends = kxmtextlayoutCharEnds(text);
  if (ends.size() < 2) return nullptr;
  std::size_t lo = 1, hi = ends.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi + 1) / 2;
    K.SetText(text.substr(0, ends[mid - 1]));
    loadPiece(K);
    if (kxmtextlayoutExtent(K) <= Available)
      lo = mid;
    else
      hi = mid - 1;
  }
  if (lo >= ends.size()) {
    K.SetText(text);
    loadPiece(K);
    return nullptr;
  }
  const std::size_t cut = ends[lo - 1];
  const bool onBlank = kxmtextlayoutIsBlankChar(text[cut]) || kxmtextlayoutIsBlankChar(text[cut - 1]);
  std::string kept = text.substr(0, cut);
  if (onBlank) kept = kxmtextlayoutTrimRight(kept) + ' ';
  const std::string rest = kxmtextlayoutTrimLeft(text.substr(cut));
  K.SetText(kept);
  loadPiece(K);
  if (rest.empty()) return nullptr;
  TkxDXFText* r = followingPiece(K, rest);
  startLine(*r);
  createPiece(r);
  return r;
}

// ---- lines ----

std::size_t TkxMTextLayout::lineEnd(std::size_t Start) const {
  std::size_t e = Start + 1;
  while (e < Pieces.size() && !MTextPieceRecord(*Pieces[e]).StartsLine) ++e;
  return e;
}

void TkxMTextLayout::placeX(std::size_t I, std::size_t Start, bool FrameMode, double GapA, double GapB) {
  TkxDXFText& c = *Pieces[I];
  const TkxMTextPieceRecord& r = MTextPieceRecord(c);
  const auto& m = MTextPieceMetrics(c);
  const uint8_t kind = r.StackKind;
  double x = 0;
  const TkxDXFText* prev = nullptr;
  if (I > Start) {
    prev = Pieces[I - 1];
    if (kxmtextlayoutKind(*prev) == 3 && I - 1 > Start) {
      const TkxDXFText* upper = Pieces[I - 2];
      const uint8_t uk = kxmtextlayoutKind(*upper);
      if ((uk == 1 || uk == 2) && kxmtextlayoutRight(*upper) > kxmtextlayoutRight(*prev)) prev = upper;
    }
    x = kxmtextlayoutRight(*prev) + (r.FrameSeparator ? GapA - m[4] : MTextPieceMetrics(*prev)[10]);
  } else if (FrameMode) {
    x += GapB;
  }
  if (kind == 10) x += m[10];
  if (prev && kxmtextlayoutKind(*prev) == 7) x += MTextPieceMetrics(*prev)[10];
  const bool lowerAfterUpper =
      kind == 3 && I > Start && (kxmtextlayoutKind(*Pieces[I - 1]) == 1 || kxmtextlayoutKind(*Pieces[I - 1]) == 2);
  if (lowerAfterUpper) {
    x = Pieces[I - 1]->GetPoint1().X;
  } else if (!FrameMode) {
    if (r.StartsLine) {
      x = (r.StartsParagraph ? r.FirstIndent : 0) + r.LeftIndent;
      if (x < 0 && r.StartsParagraph && r.FirstIndent < 0) x = 0;
    }
    if (r.TabCount > 0) {
      TFPoint p1 = c.GetPoint1();
      p1.X = x;
      c.SetPoint1(p1);
      x = TabPosition(c);
    }
  }
  if (I == Start) x -= m[4];
  TFPoint p1 = c.GetPoint1();
  p1.X = x;
  c.SetPoint1(p1);
}

void TkxMTextLayout::layoutLines() {
  const bool r13 = Converter && Converter->GetHeadVarStruct().Version == 5;
  const double gapA = r13 ? 2 * FrameGap : 0.5 * FrameGap;
  const double gapB = r13 ? FrameGap : 0.25 * FrameGap;
  const double dir = (!Converter || Converter->NoMirror) ? 1 : -1;
  const double f = Source->LineSpacingFactor;
  const bool frameMode = FrameSegments != nullptr;
  const double d1 = DefaultMetrics[1];
  LineY = 0;
  std::size_t s = 0;
  while (s < Pieces.size()) {
    const std::size_t e = lineEnd(s);
    // Measuring.
    uint8_t maxV = 0;
    TkxDXFText* ref = nullptr;
    double refLine = -1, stackH = 0;
    bool stacked = false;
    for (std::size_t i = s; i < e; ++i) {
      TkxDXFText& p = *Pieces[i];
      const auto& m = MTextPieceMetrics(p);
      MTextPieceRecord(p).StartsLine = i == s;
      maxV = std::max(maxV, p.VAlign);
      const uint8_t k = kxmtextlayoutKind(p);
      if (k == 0 || k == 4) {
        if (kxmtextlayoutLineHeight(p) > refLine) {
          refLine = kxmtextlayoutLineHeight(p);
          ref = &p;
        }
        continue;
      }
      stacked = true;
      if ((k == 1 || k == 2) && i + 1 < e && kxmtextlayoutKind(*Pieces[i + 1]) == 3) {
        if (k == 1) p.GetFont().SetStyle(uint8_t(p.GetFont().GetStyle() | kxMTextUnderline));
        stackH = std::max(stackH, kxmtextlayoutStackHeight(p, *Pieces[i + 1]));
        TkxDXFText& l = *Pieces[++i];
        MTextPieceRecord(l).StartsLine = 0;
        maxV = std::max(maxV, l.VAlign);
      } else if (k == 3 || k == 5 || k == 6 || k == 1 || k == 2) {
        stackH = std::max(stackH, kxmtextlayoutStackHeight(p, p));
      } else if (k == 7 || k == 10) {
        stackH = std::max(stackH, m[0]);
      } else {
        stackH = std::max(stackH, kxmtextlayoutDiagonalHeight(p));
      }
    }
    // Placing.
    auto it = Advance.find(Pieces[s]);
    if (it != Advance.end()) LineY -= dir * it->second;
    double h = ref ? refLine : 0;
    const double refHeight = ref ? ref->GetHeight() : Source->TextHeight;
    if (!stacked) {
      // The line stands by its font's height, not by how far its letters'
      // ink reaches above it: where a text stands does not depend on its
      // letters.
      for (std::size_t i = s; i < e; ++i) {
        TkxDXFText& p = *Pieces[i];
        p.SetPoint({0, 0, 0});
        placeX(i, s, frameMode, gapA, gapB);
        TFPoint p1 = p.GetPoint1();
        p1.Y = LineY - dir * f * (refHeight - p.GetHeight());
        p.SetPoint1(p1);
        loadPiece(p);
      }
    } else {
      if (stackH < 1e-6) stackH = refHeight;
      const bool dominates = !ref || stackH >= MTextPieceMetrics(*ref)[0];
      const double rh = refHeight;
      const auto lowerBy = [&](double Y, double Amount) { return maxV == 3 ? Y - Amount : maxV == 4 ? Y - Amount / 2 : Y; };
      const auto placeStackPart = [&](TkxDXFText& P, double Own) {
        P.VAlign = 3;
        TFPoint p1 = P.GetPoint1();
        p1.Y = dominates ? LineY - (stackH - Own) / 2 : lowerBy(LineY, rh - stackH);
        P.SetPoint1(p1);
      };
      const auto moveDown = [&](TkxDXFText& P, double D) {
        TFPoint p1 = P.GetPoint1();
        p1.Y -= D;
        P.SetPoint1(p1);
      };
      for (std::size_t i = s; i < e; ++i) {
        TkxDXFText* c = Pieces[i];
        c->SetPoint({0, 0, 0});
        placeX(i, s, frameMode, gapA, gapB);
        const uint8_t k = kxmtextlayoutKind(*c);
        const auto& m = MTextPieceMetrics(*c);
        double ch;
        if (k == 0 || k == 4) {
          TFPoint p1 = c->GetPoint1();
          const auto& rm = ref ? MTextPieceMetrics(*ref) : m;
          p1.Y = LineY - (rm[0] - m[0] + m[9]);
          // A taller stack moves the line's plain pieces down to its bottom
          // (or its middle).
          if (dominates) p1.Y = lowerBy(p1.Y, -(rh - stackH)) ;
          c->SetPoint1(p1);
          c->VAlign = 3;
          loadPiece(*c);
          ch = kxmtextlayoutLineHeight(*c);
        } else if ((k == 1 || k == 2) && i + 1 < e && kxmtextlayoutKind(*Pieces[i + 1]) == 3) {
          TkxDXFText& l = *Pieces[i + 1];
          l.VAlign = 3;
          placeStackPart(*c, kxmtextlayoutStackHeight(*c, l));
          loadPiece(*c);
          ++i;
          l.SetPoint({0, 0, 0});
          placeX(i, s, frameMode, gapA, gapB);
          TFPoint p1 = l.GetPoint1();
          p1.Y = c->GetPoint1().Y - kxmtextlayoutInkHeight(*c) - m[1];
          l.SetPoint1(p1);
          c = &l;
          loadPiece(*c);
          ch = kxmtextlayoutInkHeight(*c);
        } else {
          // The ink height does not depend on the position.
          const double ink = kxmtextlayoutInkHeight(*c);
          const bool diagonal = k >= 7;
          placeStackPart(*c, diagonal ? 2 * ink : kxmtextlayoutStackHeight(*c, *c));
          if (k == 3 || k == 6 || k == 1 || k == 2) moveDown(*c, ink + m[1]);
          if (k == 9 || k == 10) moveDown(*c, ink);
          loadPiece(*c);
          ch = kxmtextlayoutInkHeight(*c);
        }
        if (!ref || std::fabs(ref->GetPoint1().Y - h) < std::fabs(c->GetPoint1().Y - ch)) {
          ref = c;
          h = ch;
        }
      }
    }
    const double refY = ref ? ref->GetPoint1().Y : LineY;
    LineY = refY - dir * f * (h + d1);
    s = e;
  }
}

// ---- alignment ----

void TkxMTextLayout::alignLines() {
  const uint8_t a = Source->Attachment;
  const bool centre = a == 2 || a == 5 || a == 8;
  for (std::size_t s = 0; s < Pieces.size();) {
    const std::size_t e = lineEnd(s);
    const float shift = float((WrapWidth - kxmtextlayoutRight(*Pieces[e - 1])) / (centre ? 2 : 1));
    if (shift > 0) {
      for (std::size_t i = s; i < e; ++i) {
        TkxDXFText& p = *Pieces[i];
        TFPoint q = p.GetPoint();
        q.X += shift;
        p.SetPoint(q);
        TFPoint q1 = p.GetPoint1();
        q1.X += shift;
        p.SetPoint1(q1);
        loadPiece(p);
      }
    }
    s = e;
  }
}

// Blank pieces at the start and end of each line are freed; the pieces
// that stay are gathered into a new list in one pass.
void TkxMTextLayout::trimLineBlanks() {
  std::vector<TkxDXFText*> kept;
  kept.reserve(Pieces.size());
  for (std::size_t s = 0; s < Pieces.size();) {
    const std::size_t e = lineEnd(s);
    std::size_t first = s, last = e;
    while (first < last && Pieces[first]->IsBlank()) ++first;
    while (last > first && Pieces[last - 1]->IsBlank()) --last;
    const bool paragraph = MTextPieceRecord(*Pieces[s]).StartsParagraph;
    auto advance = Advance.find(Pieces[s]);
    const double extra = advance == Advance.end() ? 0 : advance->second;
    for (std::size_t i = s; i < e; ++i) {
      if (i >= first && i < last) {
        kept.push_back(Pieces[i]);
        continue;
      }
      Advance.erase(Pieces[i]);
      delete Pieces[i];
    }
    if (first < last) {
      TkxDXFText& a = *Pieces[first];
      MTextPieceRecord(a).StartsLine = 1;
      MTextPieceRecord(a).StartsParagraph = paragraph;
      if (extra != 0) Advance[&a] = extra;
      a.SetText(kxmtextlayoutTrimLeft(a.GetText()));
      TkxDXFText& z = *Pieces[last - 1];
      z.SetText(kxmtextlayoutTrimRight(z.GetText()));
      loadPiece(a);
      if (&z != &a) loadPiece(z);
    }
    s = e;
  }
  Pieces.swap(kept);
}

// ---- diagonal bars ----

void TkxMTextLayout::drawDiagonalBars() {
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    const TkxDXFText& p = *Pieces[i];
    const uint8_t k = kxmtextlayoutKind(p);
    if (k != 7 && k != 8 && k != 10) continue;
    const auto& m = MTextPieceMetrics(p);
    const TFRect b = kxmtextlayoutBox(p);
    if (IsBadRect(b)) continue;
    TFPoint c;
    if (k == 8 && i + 1 < Pieces.size() && kxmtextlayoutKind(*Pieces[i + 1]) == 9) {
      const TFRect lb = kxmtextlayoutBox(*Pieces[i + 1]);
      c = IsBadRect(lb) ? TFPoint{b.Right + m[10] / 2, b.Bottom, 0}
                        : TFPoint{(lb.Left + b.Right) / 2, (lb.Top + b.Bottom) / 2, 0};
      ++i;
    } else if (k == 10) {
      c = {b.Left - m[10] / 2, b.Top, 0};
    } else {
      c = {b.Right + m[10] / 2, b.Bottom, 0};
    }
    auto* line = new TkxDXFLine();
    line->SetLayer(p.GetLayer());
    line->SetColorCAD(p.GetColorCAD());
    line->SetLineWeight(p.GetLineWeight());
    line->SetPoint(GetPointOnCircle(c, p.GetHeight(), 55));
    line->Point1 = GetPointOnCircle(c, p.GetHeight(), 235);
    if (Converter) {
      Converter->DoCreateEntity(line);
      Converter->Loads(line);
    }
    Extra.push_back(line);
  }
}

// ---- frames ----

void TkxMTextLayout::buildFrames() {
  const bool r13 = Converter && Converter->GetHeadVarStruct().Version == 5;
  const double h = Source->TextHeight;
  const auto finish = [&](TkxDXFEntity* E) {
    E->SetColorCAD(FrameColor);
    E->SetLayer(Source->GetLayer());
    if (Converter) {
      Converter->DoCreateEntity(E);
      Converter->Loads(E);
    }
    FrameSegments->push_back(E);
  };
  double prevBottom = 0;
  int row = 0;
  for (std::size_t s = 0; s < Pieces.size(); ++row) {
    const std::size_t e = lineEnd(s);
    double m = 0;
    for (std::size_t i = s; i < e; ++i) m = std::max(m, kxmtextlayoutInkHeight(*Pieces[i]));
    double top, t, bottom;
    if (r13) {
      top = row == 0 ? FrameGap - h + m / 2 : prevBottom;
      t = top - FrameGap - m / 2;
      bottom = top - 2 * FrameGap - m;
    } else {
      top = -FrameGap * row;
      t = top - FrameGap / 4;
      bottom = top - FrameGap;
    }
    for (std::size_t i = s; i < e; ++i) {
      TkxDXFText& p = *Pieces[i];
      if (i > s && MTextPieceRecord(p).FrameSeparator) {
        const TkxDXFText& q = *Pieces[i - 1];
        const double x = (kxmtextlayoutRight(q) + kxmtextlayoutLeft(p)) / 2;
        auto* line = new TkxDXFLine();
        line->SetPoint({x, top, 0});
        line->Point1 = {x, bottom, 0};
        finish(line);
      }
      TFPoint p1 = p.GetPoint1();
      if (r13) {
        const TFRect b = kxmtextlayoutBox(p);
        p1.Y = IsBadRect(b) ? t : t + p1.Y - (b.Top + b.Bottom) / 2;
      } else {
        p1.Y = t;
      }
      p.SetPoint1(p1);
      loadPiece(p);
    }
    const double r = kxmtextlayoutRight(*Pieces[e - 1]) + (r13 ? FrameGap : FrameGap / 4);
    auto* poly = new TkxDXFLWPolyline();
    const TFPoint corners[4] = {{0, top, 0}, {r, top, 0}, {r, bottom, 0}, {0, bottom, 0}};
    for (const TFPoint& c : corners) {
      auto* v = new TkxDXFVertex();
      v->Point = c;
      poly->AddEntity(v);
    }
    poly->SetClosed(true);
    finish(poly);
    prevBottom = bottom;
    s = e;
  }
}

}  // namespace kv::cad
