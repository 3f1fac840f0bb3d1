/*
 * Turns a stored page setup into rectangles in drawing units, and can fill such a setup to fit a
 * given box. The free functions build on one another: the scale and rotation feed the margins,
 * paper size and origin, these give the printable and paper boxes, and the plot area is the
 * printable box, cut to the window where the plot type asks for it. They only read the setup, so
 * each call reflects its current values.
 */
#include "cad/entities/model/kxplotsettings.h"

#include <algorithm>
#include <utility>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFPlotSettings, TkxDXFObjectEntity)

std::string TkxDXFPlotSettings::GetEntName() const {
  std::string n = GetName();
  return n.empty() ? TkxDXFObjectEntity::GetEntName() : n;
}

void TkxDXFPlotSettings::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxDXFPlotSettings>(Source)) Data = s->Data;
}

void TkxDXFPlotSettings::SetCustomScale(double Numerator, double Denominator) {
  Data.NumeratorOfCustomScale = Numerator;
  Data.DenominatorOfCustomScale = Denominator;
}

bool TkxDXFPlotSettings::SetupFromBox(const TFRect& Box) {
  Data.PlotType = 1;
  Data.PlotLayoutFlags |= 1u << 4;
  Data.StandardScaleType = 0;
  Data.PrinterName = "None";
  Data.PaperUnits = 1;
  TkxPaperMargins m{};
  // Starting values handed to GetPaperFormat together with the box.
  TF2DPoint size{297, 210};
  std::string name = "A4";
  GetPaperFormat(Box, name, m, size);
  Data.PaperSizeName = name;
  Data.PaperWidth = size.X;
  Data.PaperHeight = size.Y;
  // The margin array runs left, top, right, bottom, the order GetPlotMargins also relies on.
  Data.LeftMargin = m[0];
  Data.TopMargin = m[1];
  Data.RightMargin = m[2];
  Data.BottomMargin = m[3];
  const bool bad = IsBadRect(Box);
  bool rotated = false;
  if (!bad) {
    bool boxLandscape = (Box.Right - Box.Left) >= (Box.Top - Box.Bottom);
    bool paperLandscape = size.X >= size.Y;
    // A box 400 wide and 300 high on paper 210 by 297 differs in orientation, so the plot is
    // turned a quarter.
    rotated = boxLandscape != paperLandscape;
    if (rotated) Data.PlotRotation = 1;
  }
  Data.PlotOriginX = 0;
  Data.PlotOriginY = 0;
  if (bad) {
    SetCustomScale(1.0, 1.0);
    return false;
  }
  TF2DPoint scale{1, 1};
  GetPlotScaleToFit(Box, m, size, true, rotated, scale);
  SetCustomScale(1.0, scale.Y);
  // Negated because GetPlotPrintableOrigin subtracts it: with the plot origin at 0, a box starting
  // at 10 stores -10 and the printable origin comes out at 10.
  Data.PaperImageOriginX = -Box.Left;
  Data.PaperImageOriginY = -Box.Bottom;
  return true;
}

double GetPlotScale(const TkxDXFPlotSettings& S) {
  const TkxPlotSettingsData& d = *S.GetData();
  double n = d.NumeratorOfCustomScale;
  if (d.PaperUnits == 0) n *= 25.4;
  // One paper unit to 50 drawing units gives 50 in millimetres and 50 / 25.4, about 1.97, in
  // inches. A zero numerator yields 1 instead of a division by zero.
  return n == 0 ? 1.0 : d.DenominatorOfCustomScale / n;
}

int32_t GetPlotRotation(const TkxDXFPlotSettings& S) {
  uint8_t r = S.GetData()->PlotRotation;
  return r <= 3 ? r : 0;
}

void GetPlotMargins(const TkxDXFPlotSettings& S, double& Left, double& Top, double& Right, double& Bottom) {
  const TkxPlotSettingsData& d = *S.GetData();
  const double m[4] = {d.LeftMargin, d.TopMargin, d.RightMargin, d.BottomMargin};
  const int32_t r = GetPlotRotation(S);
  const double k = GetPlotScale(S);
  // Each quarter turn shifts the margins by one side: 5, 10, 15, 20 at rotation 1 become left 10,
  // top 15, right 20, bottom 5, before scaling.
  Left = m[r % 4] * k;
  Top = m[(r + 1) % 4] * k;
  Right = m[(r + 2) % 4] * k;
  Bottom = m[(r + 3) % 4] * k;
}

void GetPlotOrigin(const TkxDXFPlotSettings& S, TF2DPoint& P) {
  const TkxPlotSettingsData& d = *S.GetData();
  const double k = -GetPlotScale(S);
  P = {d.PlotOriginX * k, d.PlotOriginY * k};
  // Odd quarter turns exchange the axes: origin (10, 20) at scale 2 is (-20, -40), then (-40,
  // -20).
  if (GetPlotRotation(S) % 2 == 1) std::swap(P.X, P.Y);
}

void GetPlotPrintableOrigin(const TkxDXFPlotSettings& S, TF2DPoint& P) {
  const TkxPlotSettingsData& d = *S.GetData();
  GetPlotOrigin(S, P);
  double x = d.PaperImageOriginX, y = d.PaperImageOriginY;
  if (d.PaperUnits == 0) {
    x /= 25.4;
    y /= 25.4;
  }
  P.X -= x;
  P.Y -= y;
}

namespace {
void plotPaperSize(const TkxDXFPlotSettings& S, double& W, double& H) {
  const TkxPlotSettingsData& d = *S.GetData();
  const double k = GetPlotScale(S);
  W = d.PaperWidth * k;
  H = d.PaperHeight * k;
  if (GetPlotRotation(S) % 2 == 1) std::swap(W, H);
}
}  // namespace

void GetPlotPrintableBox(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2) {
  double w, h, l, t, r, b;
  plotPaperSize(S, w, h);
  GetPlotMargins(S, l, t, r, b);
  // Size and margins are both already rotated and scaled, so they subtract directly: 210 by 297
  // with margins of 5 leaves 200 by 287.
  w -= l + r;
  h -= t + b;
  TF2DPoint o;
  GetPlotPrintableOrigin(S, o);
  P1 = {o.X, o.Y, 0};
  P2 = {o.X + w, o.Y + h, 0};
}

void GetPlotPaperBox(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2) {
  double w, h, l, t, r, b;
  plotPaperSize(S, w, h);
  GetPlotMargins(S, l, t, r, b);
  TF2DPoint o;
  GetPlotPrintableOrigin(S, o);
  // Steps back from the printable corner by the left and bottom margins to reach the paper's
  // corner.
  P1 = {o.X - l, o.Y - b, 0};
  P2 = {P1.X + w, P1.Y + h, 0};
}

void GetPlotWindow(const TkxDXFPlotSettings& S, TFPoint& P1, TFPoint& P2) {
  const TkxPlotSettingsData& d = *S.GetData();
  P1 = {d.WindowLowerLeftX, d.WindowLowerLeftY, 0};
  P2 = {d.WindowUpperRightX, d.WindowUpperRightY, 0};
}

void NormalizePlotRect(TFRect& R) {
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  if (R.Bottom > R.Top) std::swap(R.Top, R.Bottom);
}

void GetPlotArea(const TkxDXFPlotSettings& S, TFRect& R) {
  TFPoint a, b;
  GetPlotPrintableBox(S, a, b);
  R = TFRect{};
  R.Left = a.X;
  R.Bottom = a.Y;
  R.Right = b.X;
  R.Top = b.Y;
  R.Z1 = R.Z2 = 0;
  if (S.GetData()->PlotType != 4) return;
  // Both rectangles need ordered edges before the cut, since max and min assume Left <= Right and
  // Bottom <= Top.
  NormalizePlotRect(R);
  TFPoint w1, w2;
  GetPlotWindow(S, w1, w2);
  TFRect w{};
  w.Left = w1.X;
  w.Bottom = w1.Y;
  w.Right = w2.X;
  w.Top = w2.Y;
  NormalizePlotRect(w);
  // The result is not reordered, so a window entirely outside the printable box leaves an edge
  // pair reversed.
  R.Left = std::max(R.Left, w.Left);
  R.Bottom = std::max(R.Bottom, w.Bottom);
  R.Right = std::min(R.Right, w.Right);
  R.Top = std::min(R.Top, w.Top);
}

}  // namespace kv::cad
