#include "cad/readers/hpgl/hpglreader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/hpgl/pclreader.h"

namespace kv::cad {

namespace hpglreader {

constexpr uint16_t cmd(char A, char B) { return uint16_t(uint8_t(A) << 8 | uint8_t(B)); }
constexpr double HpglRadToDeg = 57.295779513082320877;

bool isLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

// A number of a plot file: sign, digits, a point, digits; nothing else.
bool parseNumber(const char* s, std::size_t n, float& out) {
  std::size_t i = 0;
  bool neg = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  double v = 0;
  int digits = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i++] - '0');
    ++digits;
  }
  if (i < n && s[i] == '.') {
    ++i;
    double f = 0.1;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      v += (s[i++] - '0') * f;
      f *= 0.1;
      ++digits;
    }
  }
  if (i != n || digits == 0) return false;
  out = float(neg ? -v : v);
  return std::isfinite(out);
}

}  // namespace hpglreader

using namespace hpglreader;

int32_t HPGLDefaultPenColor(int32_t Pen) {
  auto rgb = [](int r, int g, int b) { return int32_t(r | g << 8 | b << 16); };
  switch (Pen) {
    // Pen 0 is no pen: a pen plotter puts its pen away, an HP-GL/2 palette
    // holds white. It draws in the paper's colour, so that a fill in pen 0
    // blanks its area as on paper.
    case 0: return rgb(255, 255, 255);
    case 2: return rgb(255, 0, 0);
    case 3: return rgb(0, 128, 0);
    case 4: return rgb(255, 255, 0);
    case 5: return rgb(0, 0, 255);
    case 6: return rgb(128, 0, 128);
    case 7: return rgb(0, 255, 255);
    default: return clForegroundCAD;
  }
}

TkxHPGLReader::TkxHPGLReader(TkxDXFConverter& Converter, const uint8_t* Data, std::size_t Size)
    : C(Converter), Begin(Data), Pos(Data), End(Data + Size) {
  Params.reserve(16);
  PCL = std::make_unique<TpclReader>(*this);
  defaults();
}

TkxHPGLReader::~TkxHPGLReader() { clearPolygonBuffer(); }

uint8_t TkxHPGLReader::ReadCharSkipEOL() {
  uint8_t c;
  do c = ReadChar();
  while ((c == 13 || c == 10) && Pos < End);
  return c == 13 || c == 10 ? 0 : c;
}

void TkxHPGLReader::Read() {
  if (OnProgress) OnProgress(0, 0, End - Begin);
  commandLoop();
  closeFlatHatch();
  PCL->MakePicture();
  closeWindow();
  if (OnProgress) OnProgress(2, End - Begin, End - Begin);
}

void TkxHPGLReader::commandLoop() {
  const uint8_t* lastReport = Pos;
  while (Pos < End) {
    const uint8_t c = ReadChar();
    if (c == '@') {
      ReadPJLLine();
    } else if (c == 0) {
      if (Pos >= End) break;
    } else if (c == 12) {
      BeginPage();
    } else if (c == 27) {
      PCL->Escape();
    } else if (isLetter(c)) {
      const uint8_t d = ReadCharSkipEOL();
      if (d == 27) StepBack();
      else if (isLetter(d)) runCommand(uint16_t(upper(c) << 8 | upper(d)));
    }
    if (OnProgress && Pos - lastReport >= 65536) {
      lastReport = Pos;
      Report();
    }
  }
}

bool TkxHPGLReader::readParams(bool Scaled) {
  Params.clear();
  char tok[64];
  while (Pos < End) {
    while (Pos < End && (*Pos == 13 || *Pos == 10 || *Pos == ' ')) ++Pos;
    std::size_t n = 0;
    bool tooLong = false;
    while (Pos < End) {
      const uint8_t b = *Pos;
      if (b == 27 || b == ' ' || b == ',' || b == ';' || b >= 'A') break;
      ++Pos;
      if (b == 13 || b == 10) continue;
      if (n < sizeof tok) tok[n++] = char(b);
      else tooLong = true;
    }
    if (n == 0) {
      if (Pos < End && *Pos == ',') {
        ++Pos;
        continue;
      }
      break;
    }
    float v;
    if (tooLong || !parseNumber(tok, n, v)) return false;
    if (Scaled) {
      v = float(double(v) * ((Params.size() & 1) ? ScaleY : ScaleX));
      if (!std::isfinite(v)) return false;
    }
    Params.push_back(v);
    if (Pos < End && *Pos == ',') ++Pos;
  }
  if (Pos < End && *Pos == ';') ++Pos;
  return true;
}

void TkxHPGLReader::skipUnknown() {
  while (Pos < End) {
    const uint8_t b = *Pos;
    if (b == 0 || b == 12 || b == 27 || b == ';' || b >= 'A') break;
    ++Pos;
  }
}

void TkxHPGLReader::defaults() {
  PenDown = false;
  Relative = false;
  Rotation = 0;
  ScalingOn = false;
  ScalePending = false;
  PolygonMode = false;
  clearPolygonBuffer();
  Terminator = 3;
  PlotSize = {8128, 10160, 0};
  Current = {0, 0, 0};
  ScaleX = ScaleY = 1;
  P1 = {0, 0, 0};
  P2 = {PlotSize.X, PlotSize.Y, 0};
  UserMin = P1;
  UserMax = P2;
  Shading = 1;
  CharWidth = 0.4;
  CharHeight = 4.057;
  RelativeSize = false;
  LabelDirection = 0;
  for (int32_t i = 0; i < HPGLPenCount; ++i) Pens[std::size_t(i)] = {HPGLDefaultPenColor(i), 0.35};
  if (CurrentPen != 1) SelectPen(1);
}

void TkxHPGLReader::clearPolygonBuffer() {
  for (TkxDXFEntity* e : PolygonBuffer) delete e;
  PolygonBuffer.clear();
}

void TkxHPGLReader::SelectPen(int32_t Pen) {
  if (Pen < 0 || Pen >= HPGLPenCount) Pen = 1;
  if (Pen == CurrentPen) return;
  CurrentPen = Pen;
  closeFlatHatch();
  FlatPoly = nullptr;
}

// ---- coordinates ----

TFPoint TkxHPGLReader::ToDrawing(bool Rel, const TFPoint& P, bool KeepCurrent) {
  TFPoint cur = Current;
  if (Rel) {
    cur.X += P.X;
    cur.Y += P.Y;
  } else {
    cur = {P.X, P.Y, 0};
  }
  if (!KeepCurrent) Current = cur;
  double x = cur.X, y = cur.Y;
  if (ScalingOn) {
    x += P1.X - UserMin.X * ScaleX;
    y += P1.Y - UserMin.Y * ScaleY;
  }
  x *= HPGLPlotterUnit;
  y *= HPGLPlotterUnit;
  const double a = FrameAdvance;
  TFPoint r{x, y, PolygonMode && !PenDown ? 1.0 : 0.0};
  switch (Rotation) {
    case 0: r.Y = y + a; break;
    case 90: r.X = a - y; r.Y = x; break;
    case 180: r.X = -x; r.Y = a - y; break;
    case 270: r.X = a + y; r.Y = -x; break;
    default: break;
  }
  return r;
}

TFPoint TkxHPGLReader::fromDrawing(const TFPoint& M) const {
  const double a = FrameAdvance;
  double x = M.X, y = M.Y;
  switch (Rotation) {
    case 0: y = M.Y - a; break;
    case 90: x = M.Y; y = a - M.X; break;
    case 180: x = -M.X; y = a - M.Y; break;
    case 270: x = -M.Y; y = M.X - a; break;
    default: break;
  }
  x /= HPGLPlotterUnit;
  y /= HPGLPlotterUnit;
  if (ScalingOn) {
    x -= P1.X - UserMin.X * ScaleX;
    y -= P1.Y - UserMin.Y * ScaleY;
  }
  return {x, y, 0};
}

void TkxHPGLReader::recomputeScale() {
  const double dx = UserMax.X - UserMin.X, dy = UserMax.Y - UserMin.Y;
  if (dx != 0 && dy != 0) {
    ScaleX = (P2.X - P1.X) / dx;
    ScaleY = (P2.Y - P1.Y) / dy;
  }
}

void TkxHPGLReader::scaleCommand() {
  if (!readParams(false)) return;
  const auto& p = Params;
  if (p.size() < 4) {
    ScalingOn = false;
    ScalePending = false;
    return;
  }
  const int type = p.size() > 4 ? int(std::lround(p[4])) : 0;
  if (type <= 1) {
    UserMin = {p[0], p[2], 0};
    UserMax = {p[1], p[3], 0};
    ScaleX = ScaleY = 1;
    recomputeScale();
    ScalingOn = true;
    return;
  }
  ScaleX = ScaleY = 1;
  ScalingOn = false;
  if (p[1] == 1 && p[3] == 1) {
    P1 = {p[0], p[2], 0};
    return;
  }
  UserMin = {p[0], p[2], 0};
  UserMax = {p[0] + 1, p[2] + 1, 0};
  P1 = {0, 0, 0};
  P2 = {p[1], p[3], 0};
  ScaleX = p[1];
  ScaleY = p[3];
  ScalingOn = true;
  ScalePending = true;
}

void TkxHPGLReader::ipCommand() {
  if (!readParams(false)) return;
  const auto& p = Params;
  if (p.size() == 1 || p.size() == 3) return;
  if (p.empty()) {
    P1 = {0, 0, 0};
    P2 = {PlotSize.Y, PlotSize.X, 0};
    UserMin = P1;
    UserMax = P2;
  } else if (p.size() == 2) {
    const double dx = float(P2.X - P1.X), dy = float(P2.Y - P1.Y);
    P1 = {p[0], p[1], 0};
    P2 = {P1.X + dx, P1.Y + dy, 0};
  } else {
    P1 = {p[0], p[1], 0};
    P2 = {p[2], p[3], 0};
  }
  if (ScalingOn || ScalePending) {
    recomputeScale();
    ScalePending = false;
  } else {
    ScalePending = !p.empty();
  }
}

// ---- pages, layers, placing ----

void TkxHPGLReader::BeginPage() {
  if (PageEmpty && Layout) return;
  ++PageCount;
  closeFlatHatch();
  FlatPoly = nullptr;
  if (PageCount > 1) closeWindow();
  Layout = PageCount - 1 < C.GetLayoutsCount() ? C.GetLayout(PageCount - 1) : nullptr;
  if (!Layout) {
    Layout = new TkxDXFLayout();
    C.AddLayout(Layout);
  }
  if (!PJL.empty()) {
    if (!PlotSettings) PlotSettings = makePlotSettings();
    Layout->SetPlotSettings(PlotSettings.get());
  }
  char name[24];
  std::snprintf(name, sizeof name, "Page%.2d", PageCount);
  Layout->SetName(name);
  C.Loads(Layout);
  C.GetLayoutBlock(Layout);
  Layout->LayoutKind = 0;
  PageEmpty = true;
  FillInsertIndex = 0;
}

void TkxHPGLReader::endPage() {
  if (PageEmpty) return;
  closeWindow();
  closeFlatHatch();
  FlatPoly = nullptr;
  Layout = nullptr;
}

TkxDXFLayer* TkxHPGLReader::penLayer() {
  TkxDXFLayer*& l = PenLayers[std::size_t(CurrentPen)];
  if (!l) {
    l = C.LayerByName("Pen " + std::to_string(CurrentPen));
    if (l) {
      l->SetColorCAD(penColor(false));
      C.Loads(l);
    }
  }
  return l;
}

TkxColorCAD TkxHPGLReader::penColor(bool Fill) const {
  int32_t v = Pens[std::size_t(CurrentPen)].Color;
  if (Fill && Shading < 1 && v != clForegroundCAD) {
    int32_t out = 0;
    for (int k = 0; k < 3; ++k) {
      const int ch = (v >> (8 * k)) & 255;
      out |= (255 - int(std::lround((255 - ch) * Shading))) << (8 * k);
    }
    v = out;
  }
  // White stays the paper's white; as a palette index it would be the
  // foreground, drawn black.
  return RGBToColorCAD(v);
}

void TkxHPGLReader::placeEntity(TkxDXFEntity* E, bool Fill) {
  if (Window) {
    if (!WindowPlaced) {
      Layout->AddEntity(Window);
      WindowPlaced = true;
    }
    WindowBlock->AddEntity(E);
  } else if (Fill) {
    const int32_t n = Layout->GetEntityCount();
    Layout->InsertEntity(std::min(FillInsertIndex, n), E);
    ++FillInsertIndex;
  } else {
    Layout->AddEntity(E);
  }
  C.DoCreateEntity(E);
}

void TkxHPGLReader::closeFlatHatch() { FlatHatch = nullptr; }

void TkxHPGLReader::AddEntity(TkxDXFEntity* E) {
  if (!E) return;
  if (!Layout) BeginPage();
  auto* fill = kx_cast<TkxCADPolyPolygon>(E);
  E->SetColorCAD(penColor(fill != nullptr));
  if (LineType) E->SetLineType(LineType);
  if (E->GetLineWeight() == lwByLayer)
    E->SetLineWeight(std::round(Pens[std::size_t(CurrentPen)].Width * 100) / 100);
  TkxDXFLayer* layer = penLayer();
  E->SetLayer(layer);
  C.Loads(E);
  PageEmpty = false;
  if (PolygonMode) {
    PolygonBuffer.push_back(E);
    return;
  }
  const bool solid = !LineType || LineType->GetLines()->GetCount() < 2;
  const uint8_t type = E->GetEntType();
  if (auto* p = kx_cast<TkxCADBasePolyline>(E);
      p && type != ceImageEnt && type != ceWipeout && solid && p->GetPointCount() > 0) {
    if (!FlatPoly || !FlatPoly->CanAppend(*p) || FlatPoly->GetLayer() != layer) {
      FlatPolyColor = Pens[std::size_t(CurrentPen)].Color;
      FlatPolyWidth = Pens[std::size_t(CurrentPen)].Width;
      FlatPoly = new TkxFlatPoly();
      FlatPoly->SetLayer(layer);
      FlatPoly->SetColorCAD(E->GetColorCAD());
      FlatPoly->LineWeight = E->GetLineWeight();
      C.Loads(FlatPoly);
      placeEntity(FlatPoly, false);
    }
    FlatPoly->AppendPolyline(*p);
    delete E;
    return;
  }
  if (fill) {
    if (!FlatHatch || !FlatHatch->CanAppend(*fill) || FlatHatch->GetLayer() != layer) {
      closeFlatHatch();
      FlatHatch = new TkxFlatHatch();
      FlatHatch->SetLayer(layer);
      FlatHatch->SetColorCAD(E->GetColorCAD());
      C.Loads(FlatHatch);
      placeEntity(FlatHatch, true);
    }
    FlatHatch->AppendPolygon(*fill);
    delete E;
    return;
  }
  placeEntity(E, false);
}

// The fast road of plain vectors: points straight into the flat polyline.
void TkxHPGLReader::addPolylinePoints(std::vector<TFPoint>& Points, bool Closed) {
  if (Points.empty()) return;
  const bool solid = !LineType || LineType->GetLines()->GetCount() < 2;
  if (!PolygonMode && solid) {
    if (!Layout) BeginPage();
    TkxDXFLayer* layer = penLayer();
    const TkxHPGLPen& pen = Pens[std::size_t(CurrentPen)];
    const int32_t n = int32_t(Points.size()) + (Closed ? 1 : 0);
    // The colour record is made only for a new flat polyline: the pen's raw
    // colour and width tell whether the current one still fits.
    if (!FlatPoly || FlatPoly->GetLayer() != layer || FlatPoly->GetPointCount() + n >= TkxFlatPoly::MaxPoints ||
        FlatPolyColor != pen.Color || FlatPolyWidth != pen.Width) {
      FlatPoly = new TkxFlatPoly();
      FlatPoly->SetLayer(layer);
      FlatPoly->SetColorCAD(penColor(false));
      FlatPoly->LineWeight = std::round(pen.Width * 100) / 100;
      FlatPolyColor = pen.Color;
      FlatPolyWidth = pen.Width;
      C.Loads(FlatPoly);
      placeEntity(FlatPoly, false);
    }
    FlatPoly->AppendPoints(Points, Closed);
    PageEmpty = false;
    return;
  }
  auto* poly = new TkxDXFLWPolyline();
  for (const TFPoint& p : Points) {
    auto* v = new TkxDXFVertex();
    v->Point = p;
    poly->AddEntity(v);
  }
  poly->SetClosed(Closed);
  AddEntity(poly);
}

// ---- plotting ----

void TkxHPGLReader::plot(bool Down, int32_t Mode) {
  if (Mode == 1) Relative = false;
  else if (Mode == 2) Relative = true;
  else PenDown = Down;
  if (!readParams(true)) return;
  if (Params.size() < 2) return;
  const std::size_t pairs = Params.size() / 2;
  if (PenDown || PolygonMode) {
    std::vector<TFPoint> pts;
    pts.reserve(pairs + 1);
    const bool afterMarker = PolygonMode && !PolygonBuffer.empty() && PolygonBuffer.back() == nullptr;
    if (!afterMarker) pts.push_back(ToDrawing(false, Current, true));
    for (std::size_t i = 0; i < pairs; ++i) pts.push_back(ToDrawing(Relative, {Params[2 * i], Params[2 * i + 1], 0}));
    addPolylinePoints(pts, false);
  } else {
    for (std::size_t i = 0; i < pairs; ++i) {
      if (Relative) {
        Current.X += Params[2 * i];
        Current.Y += Params[2 * i + 1];
      } else {
        Current = {Params[2 * i], Params[2 * i + 1], 0};
      }
    }
  }
  LabelStart = CarriageReturn = Current;
}

// ---- the input window ----

void TkxHPGLReader::inputWindow() {
  if (!readParams(false)) return;
  closeWindow();
  closeFlatHatch();
  FlatPoly = nullptr;
  if (Params.size() != 4) return;
  if (!Layout) BeginPage();
  const double sx = ScalingOn ? ScaleX : 1, sy = ScalingOn ? ScaleY : 1;
  const TFPoint a = ToDrawing(false, {Params[0] * sx, Params[1] * sy, 0}, true);
  const TFPoint b = ToDrawing(false, {Params[2] * sx, Params[3] * sy, 0}, true);
  TFRect box{std::min(a.X, b.X), std::max(a.Y, b.Y), 0, std::max(a.X, b.X), std::min(a.Y, b.Y), 0};
  std::string name;
  do {
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", unsigned(++WindowCounter));
    name = buf;
  } while (C.BlockByName(name));
  WindowBlock = static_cast<TkxDXFBlock*>(C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, name));
  if (!WindowBlock) return;
  Window = new TkxCADClipInsert();
  Window->SetBlock(WindowBlock);
  Window->SetClipBox(box);
  WindowPlaced = false;
}

void TkxHPGLReader::closeWindow() {
  if (!Window) return;
  TkxCADClipInsert* ins = Window;
  TkxDXFBlock* block = WindowBlock;
  Window = nullptr;
  WindowBlock = nullptr;
  closeFlatHatch();
  FlatPoly = nullptr;
  if (!WindowPlaced || block->GetEntityCount() == 0) {
    if (WindowPlaced && Layout) {
      const int32_t i = Layout->IndexOfEntity(ins);
      if (i >= 0) Layout->ExtractEntity(i);
    }
    delete ins;
    C.DeleteBlock(block, true);
    return;
  }
  C.Loads(block);
  C.Loads(ins);
  TFRect bb;
  block->GetBox(bb);
  const TFRect& clip = ins->GetClipBox();
  const bool inside = bb.Left >= clip.Left && bb.Bottom >= clip.Bottom && bb.Right <= clip.Right && bb.Top <= clip.Top;
  if (!inside || !Layout) return;
  // Nothing is cut away: the window's entities go straight into the page.
  const int32_t at = Layout->IndexOfEntity(ins);
  if (at >= 0) Layout->ExtractEntity(at);
  std::vector<TkxDXFEntity*> moved;
  while (block->GetEntityCount() > 0) moved.push_back(block->ExtractEntity(0));
  for (TkxDXFEntity* e : moved)
    if (e) Layout->AddEntity(e);
  delete ins;
  C.DeleteBlock(block, true);
}

// ---- commands ----

void TkxHPGLReader::runCommand(uint16_t W) {
  switch (W) {
    case cmd('A', 'A'): arcCommand(false); break;
    case cmd('A', 'R'): arcCommand(true); break;
    case cmd('A', 'T'): arcThreePoint(); break;
    case cmd('B', 'P'): {
      defaults();
      while (Pos < End) {
        const uint8_t b = *Pos;
        if (b == ';') {
          ++Pos;
          break;
        }
        if (b >= 'A' && b <= 'Z') break;
        ++Pos;
        if (b == '"') {
          while (Pos < End && *Pos != '"') ++Pos;
          if (Pos < End) ++Pos;
        }
        Report();
      }
      BeginPage();
      break;
    }
    case cmd('B', 'R'): bezier(true); break;
    case cmd('B', 'Z'): bezier(false); break;
    case cmd('C', 'I'): circleCommand(); break;
    case cmd('C', 'O'):
      // A comment written without quotes (as older plotters took it) ends at
      // its ";" instead of swallowing the rest of the file.
      while (Pos < End && (*Pos == ' ' || *Pos == 13 || *Pos == 10)) ++Pos;
      if (Pos < End && *Pos != '"') {
        while (Pos < End && *Pos != ';') ++Pos;
        break;
      }
      while (Pos < End && *Pos != '"') ++Pos;
      if (Pos < End) ++Pos;
      while (Pos < End && *Pos != '"') ++Pos;
      if (Pos < End) ++Pos;
      break;
    case cmd('C', 'P'): charPlot(); break;
    case cmd('D', 'F'):
    case cmd('I', 'N'): defaults(); break;
    case cmd('D', 'I'):
    case cmd('D', 'R'):
      if (!readParams(false)) return;
      LabelDirection = Params.size() >= 2 ? std::atan2(Params[1], Params[0]) * HpglRadToDeg : 0;
      break;
    case cmd('D', 'T'): Terminator = ReadChar(); break;
    case cmd('E', 'A'): edgeRect(false); break;
    case cmd('E', 'R'): edgeRect(true); break;
    case cmd('E', 'P'): edgePolygon(); break;
    case cmd('E', 'W'): wedge(false); break;
    case cmd('W', 'G'): wedge(true); break;
    case cmd('F', 'P'): fillPolygon(); break;
    case cmd('F', 'R'):
      if (!readParams(false)) return;
      FrameAdvance += HPGLPlotterUnit * (Params.empty() ? (P2.X - P1.X) / 2 : Params[0]);
      break;
    case cmd('F', 'T'):
      if (!readParams(false)) return;
      Shading = 1;
      if (Params.size() >= 2 && std::lround(Params[0]) == 10) Shading = std::clamp(Params[1] / 100, 0.0, 1.0);
      break;
    case cmd('I', 'P'): ipCommand(); break;
    case cmd('I', 'W'): inputWindow(); break;
    case cmd('L', 'B'): label(); break;
    case cmd('L', 'O'): {
      if (!readParams(false)) return;
      const long v = Params.empty() ? 0 : std::lround(Params[0]);
      LabelAlign = (v == 4 || v == 5 || v == 6 || v == 14 || v == 15 || v == 16)   ? 1
                   : (v == 7 || v == 8 || v == 9 || v == 17 || v == 18 || v == 19) ? 2
                                                                                     : 0;
      break;
    }
    case cmd('L', 'T'): {
      if (!readParams(false)) return;
      const long n = Params.empty() ? 99 : std::lround(Params[0]);
      LineType = n >= -8 && n <= 8 ? LineTypes[std::size_t(n + 8)] : nullptr;
      if (LineType && LineType->GetLines()->GetCount() < 2) LineType = nullptr;
      FlatPoly = nullptr;
      break;
    }
    case cmd('M', 'C'):
      if (!readParams(false)) return;
      PCL->RasterOp = Params.size() < 2 ? 252 : int32_t(std::lround(Params[1]));
      break;
    case cmd('N', 'R'):
    case cmd('P', 'G'): endPage(); break;
    case cmd('P', 'A'): plot(false, 1); break;
    case cmd('P', 'R'): plot(false, 2); break;
    case cmd('P', 'D'): plot(true, 0); break;
    case cmd('P', 'U'): plot(false, 0); break;
    case cmd('P', 'C'): {
      if (!readParams(false)) return;
      const auto& p = Params;
      const long n = p.empty() ? -1 : std::lround(p[0]);
      if (p.size() == 1) {
        if (n >= 0 && n <= 7) Pens[std::size_t(n)].Color = HPGLDefaultPenColor(int32_t(n));
      } else if (p.size() >= 4) {
        if (n >= 0 && n < HPGLPenCount)
          Pens[std::size_t(n)].Color = int32_t((std::lround(p[1]) & 255) | (std::lround(p[2]) & 255) << 8 |
                                               (std::lround(p[3]) & 255) << 16);
      } else {
        break;
      }
      if (n >= 0 && n < HPGLPenCount && Pens[std::size_t(n)].Color == 0) Pens[std::size_t(n)].Color = clForegroundCAD;
      break;
    }
    case cmd('P', 'E'): encodedPolyline(); break;
    case cmd('P', 'M'): polygonModeCommand(); break;
    case cmd('P', 'S'): break;
    case cmd('P', 'W'): {
      if (!readParams(false)) return;
      if (Params.empty()) break;
      const long n = Params.size() >= 2 ? std::lround(Params[1]) : -1;
      if (n >= 0 && n < HPGLPenCount) Pens[std::size_t(n)].Width = Params[0];
      else
        for (auto& p : Pens) p.Width = Params[0];
      break;
    }
    case cmd('R', 'A'): fillRect(false); break;
    case cmd('R', 'R'): fillRect(true); break;
    case cmd('R', 'O'):
      if (!readParams(false)) return;
      Rotation = Params.empty() ? 0 : int32_t(std::clamp<double>(std::round(Params[0]), -1e9, 1e9));
      break;
    case cmd('S', 'C'): scaleCommand(); break;
    case cmd('S', 'I'): charSize(false); break;
    case cmd('S', 'L'):
      if (!readParams(false)) return;
      Slant = Params.empty() ? 0 : std::atan(Params[0]) * 180 / 3.1415926;
      break;
    case cmd('S', 'P'):
      if (!readParams(false)) return;
      SelectPen(Params.empty() ? 0 : int32_t(std::clamp<double>(std::round(Params[0]), -1, 1e6)));
      break;
    case cmd('S', 'R'): charSize(true); break;
    default: skipUnknown(); break;
  }
}

// ---- PJL ----

// The page setup of a job: margins and paper from the PJL variables
// (decipoints), portrait or landscape, the resolution.
std::unique_ptr<TkxDXFPlotSettings> TkxHPGLReader::makePlotSettings() const {
  auto s = std::make_unique<TkxDXFPlotSettings>();
  TkxPlotSettingsData& d = *s->GetData();
  d = TkxPlotSettingsData{};
  d.PrinterName = "DWF6 ePlot.pc3";
  d.PlotLayoutFlags = 0x3800;
  d.PaperUnits = 1;
  d.StandardScaleType = 16;
  auto number = [this](const char* Key, bool& Found) {
    Found = false;
    auto it = PJL.find(Key);
    if (it == PJL.end()) return 0.0;
    char* e = nullptr;
    const double v = std::strtod(it->second.c_str(), &e);
    Found = e != it->second.c_str() && std::isfinite(v);
    return Found ? v : 0.0;
  };
  bool f;
  d.LeftMargin = number("LEFTMARGIN", f) * 0.035;
  d.TopMargin = number("TOPMARGIN", f) * 0.035;
  d.RightMargin = number("RIGHTMARGIN", f) * 0.035;
  d.BottomMargin = number("BOTTOMMARGIN", f) * 0.035;
  d.PlotOriginX = d.LeftMargin;
  d.PlotOriginY = d.BottomMargin;
  bool fl, fw;
  const double length = number("PAPERLENGTH", fl) * 0.035, width = number("PAPERWIDTH", fw) * 0.035;
  if (fl && fw && length > 0 && width > 0) {
    d.PaperWidth = std::min(length, width);
    d.PaperHeight = std::max(length, width);
  }
  auto o = PJL.find("ORIENTATION");
  std::string orient = o == PJL.end() ? std::string() : o->second;
  for (char& c : orient) c = char(upper(uint8_t(c)));
  d.PlotRotation = orient == "PORTRAIT" ? 1 : 0;
  d.PlotType = 4;
  d.ShadePlotMode = 0;
  d.ShadePlotResLevel = 5;
  if (PJL.count("RESOLUTION")) {
    bool fr;
    const double r = number("RESOLUTION", fr);
    d.ShadePlotCustomDPI = fr && r == std::floor(r) && std::fabs(r) < 1e9 ? int32_t(r) : 300;
  } else {
    d.ShadePlotCustomDPI = 0;
  }
  return s;
}

void TkxHPGLReader::ReadPJLLine() {
  uint8_t c = ReadChar();
  if (upper(c) != 'P') {
    while (Pos < End && *Pos != 27 && *Pos != ';') ++Pos;
    if (Pos < End && *Pos == ';') ++Pos;
    return;
  }
  if (upper(ReadChar()) != 'J' || upper(ReadChar()) != 'L') return;
  std::string line;
  while (Pos < End) {
    c = ReadChar();
    if (c == 27) {
      StepBack();
      break;
    }
    if (c > 12) line += char(c);
    if (c == '@' || c == 13 || c == 10) break;
  }
  auto trim = [](std::string s) {
    const auto a = s.find_first_not_of(" \t\r\n@");
    const auto b = s.find_last_not_of(" \t\r\n@");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  };
  const auto eq = line.find('=');
  if (eq != std::string::npos) {
    std::string name = trim(line.substr(0, eq));
    if (name.size() >= 4 && (name.compare(0, 4, "SET ") == 0 || name.compare(0, 4, "set ") == 0))
      name = trim(name.substr(4));
    const std::string value = trim(line.substr(eq + 1));
    if (!name.empty() && name.find(' ') == std::string::npos) PJL[name] = value;
  }
  std::string up = line;
  for (char& ch : up) ch = char(upper(uint8_t(ch)));
  for (const char* key : {"PAPERWIDTH", "PAPERLENGTH", "RESOLUTION", "LANGUAGE", "RENDERMODE", "EOJ"}) {
    if (up.find(key) == std::string::npos) continue;
    if (eq == std::string::npos) return;
    std::string v = up.substr(eq + 1);
    v.erase(0, v.find_first_not_of(' '));
    if (std::strcmp(key, "LANGUAGE") == 0 && v.compare(0, 3, "PCL") == 0) PCLMode = true;
    std::string digits;
    for (char ch : v)
      if (ch == '+' || ch == '-' || (ch >= '0' && ch <= '9')) digits += ch;
    char* e = nullptr;
    const long n = std::strtol(digits.c_str(), &e, 10);
    if (digits.empty() || *e) return;
    if (std::strcmp(key, "PAPERWIDTH") == 0) PlotSize.X = n * 1.411;
    else if (std::strcmp(key, "PAPERLENGTH") == 0) PlotSize.Y = n * 1.411;
    else if (std::strcmp(key, "RESOLUTION") == 0 && n > 0 && n < 100000) {
      Resolution = int32_t(n);
      ResolutionStep = float(1016.0 / double(n));
    } else if (std::strcmp(key, "EOJ") == 0) {
      Pos = End;
    }
    return;
  }
}

}  // namespace kv::cad
