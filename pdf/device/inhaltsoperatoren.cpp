// Drawing operations of the content device: lines, polygons, Bézier curves,
// rectangles, path brackets, clipping and saved levels as content operators.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "pdf/device/inhaltsgeraet.h"

namespace kv::pdf {

namespace {

int32_t clamp32(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---------------------------------------------------------------- helpers

void DeviceToLogicalChecked(const TKPDCStack& S, int32_t& X, int32_t& Y, bool Vector) {
  const TKPMatrix& L = S.L;
  const double det = double(L.m11) * L.m22 - double(L.m12) * L.m21;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return;
  const double x = Vector ? double(X) : X - double(L.dx), y = Vector ? double(Y) : Y - double(L.dy);
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  auto fit = [](double v) {
    if (!std::isfinite(v)) return int32_t(0);
    return int32_t(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
  };
  X = fit((L.m22 * x - L.m21 * y) / det);
  Y = fit((L.m11 * y - L.m12 * x) / det);
}

// Same as FlipY, without overflow for coordinates at the ends of the range.
static int32_t flipped(const TKPGenericPSDevice& d, int32_t Y) {
  return clamp32(d.Stack.AxisUp ? int64_t(d.VerticalOrigin) + Y : int64_t(d.VerticalOrigin) - Y);
}

static void writePoint(TKPGenericPSDevice& d, int32_t X, int32_t Y, const char* Op) {
  d.Buffer.WriteIntCoord(X);
  d.Buffer.WriteIntCoord(flipped(d, Y));
  if (Op) d.Buffer.Write(Op);
}

void TKPGenericPSDevice::SelectFigureState(bool Pen, bool Brush) {
  if (PathDepth <= 0) SelectPenBrush(Pen, Brush, &Buffer);
}

bool TKPGenericPSDevice::WritePendingMoveTo() {
  // no dash operator may come between the operators of an open path
  if (PathDepth <= 0) WriteDash(&Buffer);
  if (!MoveToPending) return false;
  writePoint(*this, CurrentX, CurrentY, "m ");
  MoveToPending = false;
  return true;
}

// ---------------------------------------------------------------- figures

void TKPGenericPSDevice::MoveTo(int32_t X, int32_t Y, Pt* OldPoint) {
  if (OldPoint) {
    OldPoint->x = CurrentX;
    OldPoint->y = CurrentY;
  }
  CurrentX = MoveToX = X;
  CurrentY = MoveToY = Y;
  MoveToKnown = true;
  MoveToPending = true;
  CurrentPointKnown = true;
}

void TKPGenericPSDevice::LineTo(int32_t X, int32_t Y) {
  BeginPathOutput(false);
  SelectFigureState(true, false);
  WritePendingMoveTo();
  writePoint(*this, X, Y, "l ");
  CurrentX = X;
  CurrentY = Y;
  CurrentPointKnown = true;
  PaintShape(true, false);
}

void TKPGenericPSDevice::Polyline(const Pt* Points, int32_t Count, bool FromCurrent, bool Prepare,
                                  bool Paint) {
  if (!Points) Count = 0;
  if (Prepare) {
    BeginPathOutput(false);
    SelectFigureState(true, false);
  }
  if (FromCurrent) WritePendingMoveTo();
  for (int32_t i = 0; i < Count; ++i) {
    writePoint(*this, Points[i].x, Points[i].y, (i == 0 && !FromCurrent) ? "m " : "l ");
    if (FromCurrent) {
      CurrentX = Points[i].x;
      CurrentY = Points[i].y;
    }
  }
  MoveToPending = !FromCurrent;
  CurrentPointKnown = FromCurrent;
  if (Paint) PaintShape(true, false);
}

void TKPGenericPSDevice::Polygon(const Pt* Points, int32_t Count) {
  if (!Points) Count = 0;
  BeginPathOutput(false);
  SelectFigureState(true, true);
  for (int32_t i = 0; i < Count; ++i)
    writePoint(*this, Points[i].x, Points[i].y, i == 0 ? "m " : "l ");
  if (Count > 0) {
    // inside a bracket the rings stay open figures of one path
    if (PathDepth > 0)
      writePoint(*this, Points[0].x, Points[0].y, "l ");
    else
      Buffer.Write(" h ");
  }
  PaintShape(true, true);
  MoveToPending = true;
  CurrentPointKnown = false;
}

void TKPGenericPSDevice::PolyBezier(const Pt* Points, int32_t Count, bool FromCurrent) {
  if (!Points || Count < (FromCurrent ? 3 : 4)) return;
  BeginPathOutput(false);
  SelectFigureState(true, false);
  int32_t i = 0;
  if (!FromCurrent) {
    writePoint(*this, Points[0].x, Points[0].y, "m ");
    i = 1;
    MoveToPending = true;
  } else {
    WritePendingMoveTo();
  }
  for (; Count - i >= 3; i += 3) {
    for (int32_t k = 0; k < 3; ++k) writePoint(*this, Points[i + k].x, Points[i + k].y, nullptr);
    Buffer.Write("c ");
    if (FromCurrent) {
      CurrentX = Points[i + 2].x;
      CurrentY = Points[i + 2].y;
      CurrentPointKnown = true;
    }
  }
  PaintShape(true, false);
}

void TKPGenericPSDevice::SetPixel(int32_t X, int32_t Y, TColor) {
  // a dot of the current pen; the record's colour is not used
  BeginPathOutput(false);
  SelectFigureState(true, false);
  writePoint(*this, X, Y, "m ");
  writePoint(*this, X, Y, "l ");
  MoveToPending = true;
  PaintShape(true, false);
}

void TKPGenericPSDevice::Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  BeginPathOutput(false);
  SelectFigureState(true, true);
  Buffer.WriteIntCoord(Left);
  Buffer.WriteIntCoord(flipped(*this, Top));
  Buffer.WriteIntCoord(clamp32(int64_t(Right) - Left));
  Buffer.WriteIntCoord(Stack.AxisUp ? clamp32(int64_t(Bottom) - Top) : clamp32(int64_t(Top) - Bottom));
  Buffer.Write("re ");
  PaintShape(true, true);
  CurrentPointKnown = false;
}

// ---------------------------------------------------------------- paths

void TKPGenericPSDevice::BeginPath(uint8_t Kind) {
  BeginPathOutput(false);
  // the state goes before the bracket: none can be written inside it
  SelectFigureState(true, true);
  GraphicsStateEmitted = false;
  TKPGenericDevice::BeginPath(Kind);
}

void TKPGenericPSDevice::PaintPath(bool Stroke, bool Fill) {
  if (OutputMode != 2) return;
  // The path is built: state operators are not allowed before its paint
  // operator; the state was written when the bracket opened.
  GraphicsStateEmitted = true;
  WritePaintOperator(Stroke, Fill, false);
  PendingPaint = 0;
}

void TKPGenericPSDevice::CloseFigure() {
  if (PathPending) {
    Buffer.Write(" h ");
    MoveToPending = true;
  }
  if (MoveToKnown) {
    CurrentX = MoveToX;
    CurrentY = MoveToY;
  }
}

void TKPGenericPSDevice::SelectClipPath(int32_t Mode) {
  if (OutputMode != 2) return;
  if (Mode == 4) InvertedClip = true;  // RGN_DIFF: the outside of the path
  GraphicsStateEmitted = true;         // nothing but the clip between path and "n"
  WritePaintOperator(false, false, true);
  InvertedClip = false;
}

// ---------------------------------------------------------------- clip rectangles

void TKPGenericPSDevice::SetClipRects(int32_t Count, int32_t Left, int32_t Top, int32_t Right,
                                      int32_t Bottom, int32_t Mode, const void* Region) {
  // The device context's intersection comes as one rectangle without a region
  // and without a mode: it is an intersection (RGN_AND).
  if (!Region && Count == 1 && Mode == 0) {
    Mode = 1;
    Count = 0;
  }
  if (!HasMode(kpClipRectSupport) || Mode <= 0) return;
  BeginPathOutput(true);
  Stack.UpdateTransform();
  clipInDeviceUnits_ = Region != nullptr;
  if (Count > 1 && Region) {
    const int32_t* r = static_cast<const int32_t*>(Region);
    for (int32_t i = 0; i < Count; ++i)
      AddClipRect(r[4 * i], r[4 * i + 1], r[4 * i + 2], r[4 * i + 3]);
  } else {
    AddClipRect(Left, Top, Right, Bottom);
  }
  clipInDeviceUnits_ = false;
  Buffer.Write("\nW\nn ");
}

void TKPGenericPSDevice::AddClipRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  TKPWriterStackVar& W = CurrentWriterState();
  if (W.ClipCount >= 0 && W.ClipCount < 10) {
    const TKPMatrix& M = Stack.M;
    auto tx = [&](double x, double y) { return float(M.m11 * x + M.m21 * y + M.dx); };
    auto ty = [&](double x, double y) { return float(M.m12 * x + M.m22 * y + M.dy); };
    TKPClipRect& c = W.Clips[size_t(W.ClipCount++)];
    c.Left = tx(Left, Top);
    c.Top = ty(Left, Top);
    c.Right = tx(Right, Bottom);
    c.Bottom = ty(Right, Bottom);
    c.IsPath = (M.m12 != 0 || M.m21 != 0) ? 1 : 0;
  }
  if (clipInDeviceUnits_) {
    DeviceToLogicalChecked(Stack, Left, Top, false);
    DeviceToLogicalChecked(Stack, Right, Bottom, false);
  }
  if (Left > Right) std::swap(Left, Right);
  if (Top > Bottom) std::swap(Top, Bottom);
  Buffer.WriteIntCoord(Left);
  Buffer.WriteIntCoord(flipped(*this, Top));
  Buffer.WriteIntCoord(clamp32(int64_t(Right) - Left));
  const int64_t h = int64_t(Top) - Bottom;
  Buffer.WriteIntCoord(clamp32(Stack.AxisUp ? -h : h));
  Buffer.Write("re ");
}

// ---------------------------------------------------------------- saved levels

int32_t TKPGenericPSDevice::SaveDC() {
  const int32_t level = TKPGenericDevice::SaveDC();
  // a level refused by the DC stack gets no "q" either
  if (level != 0) PushClipState();
  return level;
}

void TKPGenericPSDevice::RestoreDC(int32_t Relative) {
  const int32_t before = Stack.Depth();
  TKPGenericDevice::RestoreDC(Relative);
  // one "Q" per level the DC stack gave up, so that q and Q stay in step
  const int32_t popped = std::max(1, before - Stack.Depth());
  for (int32_t i = 0; i < popped; ++i) PopClipState();
}

// ---------------------------------------------------------------- poly-draw and comments

void TKPGenericPSDevice::PolyDraw(const Pt* Points, const uint8_t* Types, int32_t Count) {
  // figures of moves (6), lines (2) and Bézier curves (4, three points); the
  // close bit (1) draws back to the figure's start. Outside a path bracket
  // the figures are stroked with the pen, as the system draws them.
  if (!Points || !Types || Count < 1) return;
  BeginPathOutput(false);
  SelectFigureState(true, false);
  int32_t startX = CurrentX, startY = CurrentY;
  bool offen = false;  // a figure is begun
  auto schliessen = [&](uint8_t typ) {
    if (!(typ & 1)) return;
    writePoint(*this, startX, startY, "l ");
    Buffer.Write("h ");
    CurrentX = startX, CurrentY = startY;
  };
  for (int32_t i = 0; i < Count;) {
    const uint8_t typ = uint8_t(Types[i] & ~1u);
    if (typ == 6) {
      writePoint(*this, Points[i].x, Points[i].y, "m ");
      startX = CurrentX = Points[i].x;
      startY = CurrentY = Points[i].y;
      CurrentPointKnown = true;
      MoveToPending = false;
      offen = true;
      ++i;
    } else if (typ == 2) {
      if (!offen && !WritePendingMoveTo()) writePoint(*this, CurrentX, CurrentY, "m ");
      offen = true;
      writePoint(*this, Points[i].x, Points[i].y, "l ");
      CurrentX = Points[i].x, CurrentY = Points[i].y;
      schliessen(Types[i]);
      ++i;
    } else if (typ == 4 && Count - i >= 3) {
      if (!offen && !WritePendingMoveTo()) writePoint(*this, CurrentX, CurrentY, "m ");
      offen = true;
      for (int32_t k = 0; k < 3; ++k) writePoint(*this, Points[i + k].x, Points[i + k].y, nullptr);
      Buffer.Write("c ");
      CurrentX = Points[i + 2].x, CurrentY = Points[i + 2].y;
      schliessen(Types[i + 2]);
      i += 3;
    } else {
      break;  // an unknown type ends the walk
    }
  }
  CurrentPointKnown = true;
  MoveToPending = true;
  PaintShape(true, false);
}
void TKPGenericPSDevice::Comment(uint32_t Size, const uint8_t* Data) {
  // the private comment of this writer: kind, identifier, rectangle, payload length, payload
  if (!Data || Size < 28) return;
  auto i32 = [&](uint32_t off) {
    return int32_t(uint32_t(Data[off]) | uint32_t(Data[off + 1]) << 8 | uint32_t(Data[off + 2]) << 16 |
                   uint32_t(Data[off + 3]) << 24);
  };
  const int32_t kind = i32(0), id = i32(4), n = i32(24);
  // a colour override: slot (+-1 text, +-2 pen, +-3 brush), identifier, colour kind, data
  if (Size == 28 && id == 291100) {
    const int32_t slot = kind < 0 ? -kind : kind, art = i32(8);
    if (slot < 1 || slot > 3 || art < 0 || art >= 4) return;
    TKPColorRecord& rec = slot == 1 ? TextColorRec : slot == 2 ? StrokeColorRec : FillColorRec;
    rec.Kind = art;
    for (int k = 0; k < 4; ++k) std::memcpy(&rec.C[k], Data + 12 + 4 * k, 4);
    return;
  }
  if (id != 120269 && id != 120270) return;
  if (n < 0 || uint64_t(28) + uint32_t(n) > Size) return;
  TKPRect r{i32(8), i32(12), i32(16), i32(20)};
  if (Stack.AxisUp) {
    r.Top = -r.Top;
    r.Bottom = -r.Bottom;
  }
  if (kind < 2000) {
    const Pt a = LogicalToPagePoint(r.Left, r.Top), b = LogicalToPagePoint(r.Right, r.Bottom);
    r = TKPRect{a.x, a.y, b.x, b.y};
  }
  if (kind < 3000) {
    std::string text(reinterpret_cast<const char*>(Data + 28), size_t(n));
    if (!text.empty() && text.back() == '\0') text.pop_back();
    TextEscape(kind, r, text);
  } else {
    WriteMarkedContent(kind, r, Data + 28, uint32_t(n));
  }
}

}  // namespace kv::pdf
