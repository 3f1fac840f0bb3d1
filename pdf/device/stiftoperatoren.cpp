// Pen, brush and dash operators of the content device.
#include <algorithm>
#include <cmath>

#include "pdf/device/inhaltsgeraet.h"

namespace kv::pdf {

namespace {

// Dash array of a pen style; false for styles without one (solid, null ...).
bool dashArray(uint8_t Style, double c, double w, std::vector<long double>& a) {
  // Lengths are in the units of c and w, and the gaps of styles 1, 3 and 4 grow by half the line
  // width so that thick strokes don't close them. With c = 1 and w = 4, style 1 gives 10 on and 12
  // off, and style 2, which ignores c, gives 2 on and 16 off.
  switch (Style) {
    case 1: a = {10 * c, 10 * c + w / 2}; return true;
    case 2: a = {w / 2, 4 * w}; return true;
    case 3: a = {10 * c, 4 * c + w / 2, c, 4 * c + w / 2}; return true;
    case 4: a = {7 * c, 10 * c + w / 2, 1, 10 * c + w / 2, 1, 10 * c + w / 2}; return true;
    default: return false;
  }
}

// Fill kind of a hatch; a recorded hatch number can be anything.
int32_t hatchKind(uint32_t Hatch) { return int32_t(std::min<uint32_t>(Hatch, INT32_MAX - 1)) + 1; }

}  // namespace

// The larger entry of each matrix row still finds the scale after a quarter turn, when the
// diagonal is zero. The smaller row scale decides: 0.5 and 0.25 give 4 units.
double TKPGenericPSDevice::unitsPerPoint() {
  const TKPMatrix& M = currentTransform();
  const double a = std::max(std::fabs(double(M.m11)), std::fabs(double(M.m12)));
  const double b = std::max(std::fabs(double(M.m21)), std::fabs(double(M.m22)));
  const double m = std::min(a, b);
  // a degenerate transform would give an infinite unit
  return m > 0 ? 1.0 / m : 1.0;
}

// Dash unit c before the reduction of large values.
double TKPGenericPSDevice::dashUnit(double u) {
  // Ten units are converted rather than one, because the integer result would otherwise lose
  // fractions. If 10 becomes 20 and u is 4, the unit is 0.8; a mirrored axis only changes the
  // sign, which is dropped.
  int32_t vx = 10, vy = 10;
  DeviceToLogicalChecked(Stack, vx, vy, true);
  return std::fabs(vx * u / 10) / 10;
}

void TKPGenericPSDevice::SelectPenBrush(bool Stroke, bool Fill, TKPPDFDeviceWorkBuffer* Buf) {
  if (!Buf) return;
  const TKPDCStackVar& S = Stack.Current();
  TKPWriterStackVar& W = CurrentWriterState();
  // The device-wide flag is handed to the current writer state once and stays there until cap,
  // join and dash have been written too.
  if (WriterPenChanged) {
    W.PenChanged = 1;
    WriterPenChanged = false;
  }

  // A null brush while a pattern fill is in effect ends the pattern even
  // though nothing is filled.
  const bool patternOpen = S.BrushStyle == 1 && W.FillKind > 0 && W.FillKind != 3;
  if (Fill || W.BrushChanged || patternOpen) {
    // fill kind the brush asks for; a plain brush is kind 0
    const int64_t kind = S.BrushStyle == 5                          ? 3
                         : (S.BrushStyle == 4 && S.BrushHatch > 0) ? 1
                         : S.BrushStyle == 2                        ? int64_t(hatchKind(S.BrushHatch))
                                                                    : 0;
    // Colour alone is not enough: style 5 records its colour without writing it, so a later plain
    // brush of the same colour is noticed only by its kind.
    if (W.BrushChanged || S.BrushColor != W.FillColor || kind != W.FillKind) {
      if (W.FillKind > 0 && W.PatternKeep != 2 && S.BrushStyle == 1)
        SetPatternFill(Buf, 0, 0, 0);
      W.FillKind = 0;
      if (S.BrushStyle == 5) {
        W.FillKind = 3;
      } else if (S.BrushStyle == 4 && S.BrushHatch > 0) {
        W.FillKind = 1;
        SetPatternFill(Buf, 70000, int32_t(S.BrushHatch), S.BrushColor);
      } else if (S.BrushStyle == 2) {
        W.FillKind = hatchKind(S.BrushHatch);
        SetPatternFill(Buf, int32_t(S.BrushHatch), 0, S.BrushColor);
      } else {
        Buf->WriteColor(S.BrushColor, FillColorRec, "", 1);
      }
      W.FillColor = S.BrushColor;
    }
    W.BrushChanged = 0;
  }

  if (Stroke || W.PenChanged) {
    if (W.PenChanged || S.PenColor != W.StrokeColor) {
      Buf->WriteColor(S.PenColor, StrokeColorRec, "", 0);
      W.StrokeColor = S.PenColor;
    }
    const double u = unitsPerPoint();
    double w = S.PenWidth;
    // With a divisor other than 1 the width is written on every pass, even when unchanged.
    if (W.PenChanged || w != double(W.LineWidth) || (ContentDivisor != 1)) {
      Buf->WriteCoord(float(w));
      Buf->Write("w ");
      W.LineWidth = w;
    }
    // While a paint is pending only colour and width go out. Cap, join and dash keep their old
    // recorded values, so a later call still sees the difference.
    if (PendingPaint == 0) {
      if (W.PenChanged || S.PenEndCap != W.LineCap) {
        Buf->Write(S.PenEndCap == 0 ? "1 J " : S.PenEndCap == 1 ? "2 J " : "0 J ");
        W.LineCap = S.PenEndCap;
      }
      if (W.PenChanged || S.PenJoin != W.LineJoin) {
        if (S.PenJoin == 0) {
          Buf->Write("1 j ");
        } else if (S.PenJoin == 1) {
          const long double m = S.MiterLimit;
          // The second argument is the last index, not the count, so 0 writes one number.
          Buf->WriteNumbers(&m, 0, 3);
          Buf->Write(" M 0 j ");
        } else {
          Buf->Write("2 j ");
        }
        W.LineJoin = S.PenJoin;
      }
      // A dash array in effect is written again even for the same style, since its lengths depend
      // on width and transform.
      if (W.DashStyle != S.PenStyle || DashWritten || W.PenChanged) {
        // A zero width would make style 2 an all-zero array, which PDF forbids. The line width
        // itself is already written and stays as it was.
        if (w < 1) w = u;
        double c = dashUnit(u);
        // The largest limit is tested first: 500000, 50000 and 5000 all become 50, while 1000
        // stays.
        if (c > 100000)
          c /= 10000;
        else if (c > 10000)
          c /= 1000;
        else if (c > 1000)
          c /= 100;
        std::vector<long double> a;
        if (dashArray(S.PenStyle, c, w, a)) {
          Buf->Write("[");
          Buf->WriteNumbers(a.data(), int32_t(a.size()) - 1, 3);
          Buf->Write("] 0 d ");
          DashWritten = true;
        } else if (S.PenStyle != 5) {
          // Style 5 reaches neither branch, so the dash in effect and its flag stay untouched.
          Buf->Write("[] 0 d ");
          DashWritten = false;
        }
        W.DashStyle = S.PenStyle;
      }
      // Cleared only here, so a pen changed during a pending paint is written in full later.
      W.PenChanged = 0;
    }
  }
  GraphicsStateEmitted = true;
}

void TKPGenericPSDevice::WriteDash(TKPPDFDeviceWorkBuffer* Buf) {
  if (!Buf) return;
  const TKPDCStackVar& S = Stack.Current();
  TKPWriterStackVar& W = CurrentWriterState();
  if (S.PenStyle == W.DashStyle && !DashWritten) return;
  // Widths 0 and 1 both end below 1 and take the dash unit c, which is not reduced here; width 3
  // in style 2 gives 1.5 on and 12 off.
  double w = S.PenWidth == 0 ? 0.0 : S.PenWidth == 1 ? 0.5 : double(S.PenWidth);
  const double u = unitsPerPoint();
  const double c = dashUnit(u);
  if (w < 1) w = c;
  if (PendingPaint == 0 && (S.PenStyle != W.DashStyle || DashWritten)) {
    std::vector<long double> a;
    if (dashArray(S.PenStyle, c, w, a)) {
      Buf->Write("[");
      Buf->WriteNumbers(a.data(), int32_t(a.size()) - 1, 3);
      Buf->Write("] 0 d ");
      DashWritten = true;
    } else if (S.PenStyle != 5) {
      Buf->Write("[] 0 d ");
      DashWritten = false;
    }
  }
  W.DashStyle = S.PenStyle;
}

}  // namespace kv::pdf
