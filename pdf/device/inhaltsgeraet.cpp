/*
 * Builds PDF page content in a work buffer and hands it to the stream only when the output ends or
 * is reset. OutputMode steers everything: path and clip operations first close an open text
 * object, and starting text first finishes an open path. The writer stack mirrors the q/Q nesting
 * already written, so a level pushed during output needs its q and a popped one its Q. State
 * changes only raise TransformDirty or TextStateDirty; the page matrix is compared and written
 * when a path or text object next begins.
 */
#include "pdf/device/inhaltsgeraet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "pdf/objects/stroeme.h"

namespace kv::pdf {

namespace {

// Throws in every build, unlike the assert macro, so a failed check also stops a release build.
void assertion(bool Ok, const char* Text) {
  if (!Ok) throw std::logic_error(Text);
}

}  // namespace

// BufferOwner is declared ahead of Buffer in the class and is therefore already constructed when
// its address is passed on; keep that order.
TKPGenericPSDevice::TKPGenericPSDevice() : Buffer(2000, &BufferOwner) {}

// ---------------------------------------------------------------- mirror stack

TKPWriterStackVar& TKPGenericPSDevice::CurrentWriterState() {
  // An empty stack gets a default level here, so there is always one to return. Any later push,
  // pop or clear can leave the returned reference dangling.
  if (writer_.empty()) writer_.emplace_back();
  return writer_.back();
}

void TKPGenericPSDevice::PushWriterState() {
  // A new level starts as a copy of the one below, clip list and matrix included, just as q copies
  // the PDF graphics state.
  if (writer_.empty())
    writer_.emplace_back();
  else
    writer_.push_back(writer_.back());
}

bool TKPGenericPSDevice::PopWriterState() {
  // False on an empty stack ends the loops in EndOutput and Reset, which write one Q per level
  // removed.
  if (writer_.empty()) return false;
  writer_.pop_back();
  return true;
}

// ---------------------------------------------------------------- life cycle

bool TKPGenericPSDevice::UseType3For(const std::string& FaceName) const {
  // A Type3Level above 0 takes every face, and so does font mode 6 without kpTextAsGlyphs.
  // Otherwise the name must stand in the list in exactly the same spelling, case included.
  if (Type3Level > 0) return true;
  if (FontMode == 6 && !HasMode(kpTextAsGlyphs)) return true;
  return std::find(Type3FontNames.begin(), Type3FontNames.end(), FaceName) != Type3FontNames.end();
}

bool TKPGenericPSDevice::TextToType3(int32_t A, int32_t B, int32_t C, int32_t D, int32_t E,
                                     int32_t F) {
  // False means nothing was recorded. True only says that the text went to RecordType3Text, which
  // does nothing in this class until a derived device overrides it.
  if (!HasType3Builder) return false;
  RecordType3Text(Stack.Current().Font, A, B, C, D, E, F);
  return true;
}

bool TKPGenericPSDevice::StartOutput(TKPPDFStream* Stream) {
  // Both checks come before any field changes, so a refused call leaves the device as it was. The
  // stream is not owned and must live until the content has been handed over.
  if (OutputOpen) throw std::logic_error("Output is already open!");
  assertion(Stream != nullptr, "OutputStream must not be nil!");
  OutputStream = Stream;
  OutputOpen = true;
  Buffer.Clear();
  Buffer.Divisor = ContentDivisor;
  OutputMode = 0;
  TextStateDirty = true;
  TransformDirty = true;
  PendingPaint = 0;
  PathPending = false;
  FigureOpen = false;
  // the first continued figure starts with "m" at the current point
  MoveToPending = true;
  CurrentPointKnown = MoveToKnown = false;
  // Leftover levels would make EndOutput write more Q than there are q, so the mirror starts empty
  // and its single level matches the q written next.
  writer_.clear();
  PushWriterState();
  Buffer.Write("q ");
  return true;
}

void TKPGenericPSDevice::EndOutput() {
  if (!OutputOpen) throw std::logic_error("Output is not open!");
  // Must come first: Q may not stand inside a text object or an unfinished path.
  FlushPending();
  while (PopWriterState()) Buffer.Write("Q ");
  TKPPDFStream* s = OutputStream;
  Buffer.WriteTo([s](const char* p, size_t n) { s->AddContent(std::string_view(p, n)); });
  OutputStream = nullptr;
  Buffer.Clear();
  OutputOpen = false;
}

void TKPGenericPSDevice::Reset() {
  // An open output stays open: its content so far is balanced with Q and handed to the same
  // stream, and a new q at the end of the method starts the next part.
  if (OutputOpen) {
    if (OutputMode == 2) FinishPath();
    if (OutputMode == 1) EndText();
    while (PopWriterState()) Buffer.Write("Q ");
    if (OutputStream) {
      TKPPDFStream* s = OutputStream;
      Buffer.WriteTo([s](const char* p, size_t n) { s->AddContent(std::string_view(p, n)); });
    }
    Buffer.Clear();
  }
  DashWritten = false;
  OpenPolyline = false;
  ContentScale = 1.0;
  RotationActive = false;
  PendingResourceName.clear();
  FallbackFaceName = "Arial Narrow";
  PathDepth = 0;
  PathKind = 0;
  PathPending = false;
  MoveToPending = true;
  CurrentPointKnown = MoveToKnown = false;
  const int32_t kind = BufferOwner.ConvertColorsToCMYK ? -2 : 0;
  TextColorRec = StrokeColorRec = FillColorRec = TKPColorRecord{};
  TextColorRec.Kind = StrokeColorRec.Kind = FillColorRec.Kind = kind;
  Type3Level = 0;
  // state of the device context (what the metafile device's own reset does)
  ContentDivisor = DefaultContentDivisor;
  JustifyExtra = JustifyCount = 0;
  // Read before Clear and set again after it, so that the device resolution outlasts the reset.
  const int32_t resX = Stack.DevResX, resY = Stack.DevResY;
  Stack.Frozen = false;
  Stack.Clear();
  Objects.ClearUserObjects();
  writer_.clear();
  Stack.SetResolution(resX, resY);
  TextStateDirty = true;
  if (OutputOpen) {
    PushWriterState();
    Buffer.Write("q ");
    TransformDirty = true;
  }
}

void TKPGenericPSDevice::FlushPending() {
  if (OutputMode == 2) FinishPath();
  if (OutputMode == 1) EndText();
  TransformDirty = true;
}

void TKPGenericPSDevice::BeginPathOutput(bool NoClip) {
  if (!OutputOpen) EnsureOutput();
  assertion(OutputOpen, "Output is not open!");
  // EndText leaves mode 0 and raises TransformDirty, so it has to run before the mode is taken and
  // before WriteTransform, whose cm is not allowed inside a text object.
  if (OutputMode == 1) EndText();
  if (OutputMode == 0) OutputMode = 2;
  WriteTransform(NoClip);
}

void TKPGenericPSDevice::PushClipState() {
  if (!OutputOpen) EnsureOutput();
  if (OutputMode == 1) EndText();
  if (OutputMode == 0) OutputMode = 2;
  Buffer.Write("q ");
  PushWriterState();
}

void TKPGenericPSDevice::PopClipState() {
  if (OutputMode == 1) EndText();
  // the first level belongs to the output itself
  if (writer_.size() > 1 && PopWriterState()) Buffer.Write("Q ");
  // Q brings back an older matrix, which the uncovered mirror level holds; the flag makes the next
  // path or text compare it with the current transform.
  TransformDirty = true;
}

// ---------------------------------------------------------------- transform

const TKPMatrix& TKPGenericPSDevice::currentTransform() {
  // The result refers to Stack.M itself and changes with the next update, which is why
  // WriteTransform and BeginText take copies.
  Stack.UpdateTransform();
  return Stack.M;
}

TKPGenericPSDevice::Pt TKPGenericPSDevice::LogicalToPagePoint(int32_t X, int32_t Y) {
  const TKPMatrix& M = currentTransform();
  Pt p;
  p.x = int32_t(std::nearbyint(double(X) * M.m11 + double(Y) * M.m12 + M.dx));
  p.y = int32_t(std::nearbyint(double(Y) * M.m22 + double(X) * M.m21 + M.dy + PageFlipOffset));
  return p;
}

void TKPGenericPSDevice::WriteTransform(bool NoClip) {
  // Whoever changes the transform must raise this flag, or the old matrix stays in effect.
  if (!TransformDirty) return;
  const TKPMatrix M = currentTransform();
  // A cm may not stand between a path's segments and its painting operator, so a held-back paint
  // goes out first.
  if (PathPending) PaintPending();
  const int32_t s = ContentDivisor;
  Buffer.Divisor = s;
  TKPMatrix P{float(s * M.m11), -M.m12, -M.m21, float(s * M.m22),
              float(Stack.PageOriginX + M.dx), -M.dy};
  TKPWriterStackVar& W = CurrentWriterState();
  // A copy, because the rebuild below clears the stack and destroys the level W refers to.
  const TKPMatrix C = W.Matrix;
  if (!(P == C)) {
    auto near = [](float a, float b) { return std::fabs(double(a) - b) <= 0.00001; };
    const bool sameLinear =
        near(P.m11, C.m11) && near(P.m12, C.m12) && near(P.m21, C.m21) && near(P.m22, C.m22);
    const double det = double(C.m11) * C.m22 - double(C.m12) * C.m21;
    // Only the offset differs, so a translation is enough, measured in units of the matrix in
    // effect: with m11 = 0.5 and dx going from 10 to 15, the x offset written is 5 / 0.5 = 10.
    if (sameLinear && C.m12 == 0 && C.m21 == 0 && C.m11 != 0 && C.m22 != 0) {
      long double n[2] = {(long double)(P.dx - C.dx) / C.m11, (long double)(P.dy - C.dy) / C.m22};
      Buffer.Write("1 0 0 1 ");
      Buffer.WriteNumbers(n, 1, 5);
      Buffer.Write(" cm ");
      // The translation left the linear part alone, so the mirror keeps the old values; storing
      // the new ones would let tiny differences add up unnoticed.
      P.m11 = C.m11, P.m12 = C.m12, P.m21 = C.m21, P.m22 = C.m22;
    } else if (HasMode(kpDontStackWorldModifications) || std::fabs(det) < 1e-12) {
      // start again from the page's own state and write the whole matrix
      const size_t n = writer_.size();
      std::vector<std::pair<int32_t, std::array<TKPClipRect, 10>>> clips;
      for (size_t i = 0; i < std::min<size_t>(n, 100); ++i)
        clips.emplace_back(writer_[i].ClipCount, writer_[i].Clips);
      for (size_t i = 0; i < n; ++i) Buffer.Write("Q ");
      writer_.clear();
      for (size_t i = 0; i < n; ++i) {
        Buffer.Write("q ");
        writer_.emplace_back();
        if (i < clips.size()) {
          writer_.back().ClipCount = clips[i].first;
          writer_.back().Clips = clips[i].second;
        }
      }
      TKPWriterStackVar& T = CurrentWriterState();
      // The Q operators have also removed the clipping. The rectangles are in page units and so
      // must be written before the new cm. The top level's list suffices, since each push copies
      // the list below it.
      if (!NoClip && !HasModeEx(kpDontRecreateClipLevel)) {
        for (int32_t i = 0; i < std::clamp(T.ClipCount, 0, 10); ++i) {
          const TKPClipRect& r = T.Clips[size_t(i)];
          const float w = r.Right - r.Left, h = r.Bottom - r.Top;
          if (w == 0 || h == 0) continue;
          if (r.IsPath) {
            const long double pts[4][2] = {
                {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
            const char* ops[4] = {" m ", " l ", " l ", " l h W n "};
            for (int k = 0; k < 4; ++k) {
              Buffer.WriteNumbers(pts[k], 1, 3);
              Buffer.Write(ops[k]);
            }
          } else {
            const long double v[4] = {r.Left, r.Top, w, h};
            Buffer.WriteNumbers(v, 3, 3);
            Buffer.Write(" re W n ");
          }
        }
      }
      const long double v[6] = {P.m11, P.m12, P.m21, P.m22, P.dx, P.dy};
      Buffer.WriteNumbers(v, 5, 8);
      Buffer.Write(" cm ");
      Stack.Invalidate();
    } else {
      // D = P x C^-1
      const TKPMatrix I{float(C.m22 / det),
                        float(-C.m12 / det),
                        float(-C.m21 / det),
                        float(C.m11 / det),
                        float((double(C.m21) * C.dy - double(C.m22) * C.dx) / det),
                        float((double(C.m12) * C.dx - double(C.m11) * C.dy) / det)};
      // The PDF matrix after cm is D x C, which gives P again. With C scaling by 2 at dx 10 and P
      // scaling by 3 at dx 16, D scales by 1.5 at dx 3, and 3 * 2 + 10 = 16.
      const TKPMatrix D = MultiplyTransform(P, I);
      const long double v[6] = {D.m11, D.m12, D.m21, D.m22, D.dx, D.dy};
      Buffer.WriteNumbers(v, 5, 8);
      Buffer.Write(" cm ");
    }
    CurrentWriterState().Matrix = P;
    OperatorWritten = true;
  }
  TransformDirty = false;
}

// ---------------------------------------------------------------- text object

double TKPGenericPSDevice::TextHScale() const {
  if (HasModeEx(kpDontDetectHorizontalDistortion)) return 1.0;
  return double(Stack.TextScaleX);
}

void TKPGenericPSDevice::BeginText(int32_t& X, int32_t& Y, int32_t OffsetX, int32_t OffsetY) {
  if (!OutputOpen) EnsureOutput();
  assertion(OutputOpen, "Output is not open!");
  if (OutputMode == 2) FinishPath();
  const double k = TextHScale();
  // The matrix cannot change inside a text object, so a new one is opened for it.
  if (OutputMode == 1 && (TransformDirty || Stack.Current().FontMatrixChanged || k != 1.0))
    EndText();
  GraphicsStateEmitted = false;
  const TKPMatrix M = currentTransform();
  if (OutputMode == 0) {
    if (PathPending) {
      // A path left without a painting operator may not run into BT; n ends it unpainted.
      Buffer.Write("h n ");
      PathPending = false;
    }
    WriteTransform(false);
    Buffer.Write("\nBT ");
    // BT sets the text matrix back to identity, so Tm has to be written again.
    TextStateDirty = true;
    OutputMode = 1;
    OperatorWritten = true;
    AdvanceX = AdvanceY = 0;
    CurrentWriterState().TextChanged = 1;
  }
  const bool skew = M.m12 != 0 && M.m21 != 0;
  if (TextStateDirty || RotationActive || Stack.Mirrored || k != 1.0 || skew) {
    const TKPMatrix R = Stack.FontMatrix();
    const double h = Stack.Mirrored ? -1 : 1;
    double tx = 0, ty = 0;
    // Here the position goes into Tm and X and Y return as 0, so the caller must go on with the
    // changed values or the offset counts twice. With OffsetX 20, X 1000 and divisor 10, tx is
    // 1020 / 10 = 102. In the other cases X and Y are left for the caller to place.
    if (RotationActive || SlantedText || skew) {
      tx = double(OffsetX) + X;
      ty = double(OffsetY) + Y;
      if (ContentDivisor > 1) {
        tx /= ContentDivisor;
        ty /= ContentDivisor;
      }
      ty = FlipYFloat(ty);
      X = 0;
      Y = 0;
    }
    long double v[6] = {k * R.m11, R.m12, R.m21, h * R.m22, tx + R.dx, ty + R.dy};
    // a simulated italic leans its glyphs, at their full width: the run ends
    // where its advances end
    if (SlantedText) v[2] += 0.15L;
    Buffer.WriteNumbers(v, 5, 4);
    Buffer.Write(" Tm\n");
    TextStateDirty = false;
    AdvanceX = AdvanceY = 0;
    PathPending = false;
  }
}

void TKPGenericPSDevice::EndText() {
  // Outside a text object this does nothing, so it may be called at any time.
  if (OutputMode != 1) return;
  Buffer.Write("ET ");
  OutputMode = 0;
  OperatorWritten = true;
  TransformDirty = true;
  TKPWriterStackVar& W = CurrentWriterState();
  W.PenChanged = W.BrushChanged = W.TextChanged = 1;
  W.DashStyle = 0;
  GraphicsStateEmitted = false;
}

// ---------------------------------------------------------------- painting

void TKPGenericPSDevice::FinishPath() {
  if (OutputMode != 2) return;
  PaintPending();
  OutputMode = 0;
}

void TKPGenericPSDevice::PaintShape(bool Stroke, bool Fill) {
  // With PathDepth above 0 the segments only collect; the operator for the whole path comes later.
  PathPending = true;
  if (PathDepth == 0) WritePaintOperator(Stroke, Fill, false);
}

void TKPGenericPSDevice::PaintPending() {
  const auto& S = Stack.Current();
  const bool stroke = S.PenStyle != 5, fill = S.BrushStyle != 1;
  // WritePaintOperator sets PendingPaint back to 0, so a second call writes nothing.
  switch (PendingPaint) {
    case 0: return;
    case 1: WritePaintOperator(stroke, false, false); break;
    case 2: WritePaintOperator(false, fill, false); break;
    case 3: WritePaintOperator(stroke, fill, false); break;
    case 4: WritePaintOperator(false, false, true); break;
    default: break;
  }
}

void TKPGenericPSDevice::WritePaintOperator(bool Stroke, bool Fill, bool Clip) {
  const auto& S = Stack.Current();
  // Runs before the null pen and null brush tests, which still apply: a fill turned into a stroke
  // under a null pen paints nothing and ends with n.
  if (Fill && HasMode(kpNeverFill)) {
    Fill = false;
    Stroke = true;
  }
  if (Fill && (platform::colorToRGB(S.BrushColor) & 0xFFFFFF) == 0xFFFFFF &&
      HasMode(kpWhiteBrushIsTransparent))
    Fill = false;
  if (S.BrushStyle == 1) Fill = false;
  if (S.PenStyle == 5) Stroke = false;
  if (!GraphicsStateEmitted && !PaintSuppressed) SelectPenBrush(Stroke, Fill, &Buffer);
  // W only marks the path; the clip takes effect with the painting operator that follows, so it
  // must be written before that one.
  if (Clip && HasMode(kpClipRectSupport)) {
    if (!InvertedClip) {
      Buffer.Write(S.Winding ? "W " : "W* ");
    } else {
      // Clip to the outside of the path: a large rectangle plus the path under
      // the even-odd rule leaves the current clip minus the path whatever the
      // path's orientation.
      Buffer.Write("-10000 -10000 20000 20000 re W* ");
    }
    // Makes sure that at least n follows when neither stroke nor fill remains, since W needs a
    // painting operator after it.
    PathPending = true;
    GraphicsStateEmitted = false;
  }
  if (FigureOpen) Buffer.Write("h ");
  // The star selects the even-odd rule and its absence the nonzero winding rule. S does not close
  // a figure, so an open one relies on the h before it.
  if (Stroke && Fill)
    Buffer.Write(S.Winding ? "b " : "b* ");
  else if (Stroke)
    Buffer.Write("S ");
  else if (Fill)
    Buffer.Write(S.Winding ? "f " : "f* ");
  else if (PathPending)
    Buffer.Write("n ");
  PendingPaint = 0;
  GraphicsStateEmitted = false;
  PathPending = false;
  MoveToPending = true;  // a figure that continues starts again at the current point
  OperatorWritten = true;
}

}  // namespace kv::pdf
