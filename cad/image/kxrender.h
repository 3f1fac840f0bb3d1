#pragma once
// The drawing state of one TkxCADImage::Draw: the walk record with the view
// matrix, the canvas with its cached colours and pen width, the clip box,
// the viewport and solid bookkeeping, and the point buffers reused from
// entity to entity. The linear entities (points, lines, solids, faces,
// curves, polylines) are drawn here with their line patterns.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"
#include "cad/entities/model/kxlayouts.h"
#include "platform/canvas.h"

namespace kv::cad {

class TkxCADImage;
class TkxDXFConverter;
class TkxDXFEntity;
class TkxCADBasePolyline;
class TkxLines;
class TkxFlatPoly;

// Targets of SetCanvasColor and SetCanvasStyle.
enum : int32_t { ctPen = 0, ctBrush = 1, ctFont = 2, ctHollowBrush = 3 };

class TkxRenderer {
 public:
  TkxRenderer(TkxCADImage& AImage, platform::Canvas& ACanvas);

  // ---- the walk ----
  int32_t EntityProc(TkxDXFEntity* E);
  int32_t FinishProc(TkxDXFEntity* E);

  // ---- begin and end of block-like entities ----
  int32_t BeginInsert(TkxDXFEntity* E);
  void EndInsert(TkxDXFEntity* E);
  int32_t BeginViewport(TkxDXFEntity* E);
  void EndViewport(TkxDXFEntity* E);
  int32_t BeginSolid(TkxDXFEntity* E);
  void EndSolid(TkxDXFEntity* E);

  // ---- canvas state ----
  void SetCanvasColor(int32_t Color, int32_t Target);
  void SetCanvasStyle(int32_t Style, int32_t Target);
  void SetPenWidth(double W);
  void SetCanvasFont(const platform::LogFont& Font, int32_t Color);
  // A geometric pen of the current colour and width with the end cap and
  // join of Flags (the window system's PS_ENDCAP_ and PS_JOIN_ bits).
  void SetPenStyleAndMiter(uint32_t Flags, float MiterLimit);
  // The pen width for the SVG and CGM images: the line weight over Scale,
  // with ByScale also times the view's X scale; 0 without line weights.
  int32_t ApplyPenWidthScaled(TkxDXFEntity* E, bool ByScale, double Scale);
  int32_t PushClip(TkxDXFEntity* E);
  void PopClip(TkxDXFEntity* E, int32_t Index);
  void RefreshClipBox();

  // ---- primitives (device points) ----
  void OutPolyline(const platform::Point* P, int32_t N);
  void OutPolyPolyline(const std::vector<platform::Point>& P, const std::vector<int32_t>& Counts);
  void OutPolygon(const platform::Point* P, int32_t N);
  void OutQuads(const std::vector<platform::Point>& P);
  void OutPixel(const platform::Point& P, int32_t Color);
  void OutRegionFill(const platform::Region& Region);
  void OutText(int32_t X, int32_t Y, const std::string& Text, const int32_t* Advances);

  // ---- the linear entities ----
  int32_t DrawLinear(TkxDXFEntity* E, uint8_t Type);
  void DrawPoint(TkxDXFEntity* E);
  void DrawLine(TkxDXFEntity* E);
  void DrawSolid(TkxDXFEntity* E);
  void Draw3dFace(TkxDXFEntity* E);
  void DrawCurve(TkxCADBasePolyline* E);
  void DrawPolyline(TkxCADBasePolyline* E);
  void DrawFlatPoly(TkxFlatPoly* E);
  void DrawPointList(TkxDXFEntity* E, const TFPointList& Points, bool Closed);
  void DrawDashes(TkxDXFEntity* E, const TFPointList& Dashes);
  // Texts, attributes and shapes (kxrendertexts.cpp); 0.
  int32_t DrawText(TkxDXFEntity* E);
  // Scales the current pattern for the entity; true when its period is worth
  // drawing. The caller puts the previous scale back.
  bool PatternVisible(TkxDXFEntity* E);
  void ApplyPattern(TkxDXFEntity* E, const TFPointList* Points, bool Closed, TFPointList& Dashes);

  // ---- filled areas (kxrenderfills.cpp) ----
  // Fills, hatches and gradients (28, 30 to 33), flat filled sets (36),
  // wipeouts (40) and multi-polygons (42).
  int32_t DrawArea(TkxDXFEntity* E, uint8_t Type);
  void OutPolyPolygon(const std::vector<platform::Point>& P, const std::vector<int32_t>& Counts);
  // Draws what Walk walks onto Canvas through Image's own entity callbacks
  // under Matrix: a draw of its own, without background.
  using TWalk = std::function<void(TkxDXFConverter* Converter, const TkxIterateProc& Proc,
                                   const TkxIterateProc& FinishProc)>;
  static void DrawWalk(TkxCADImage& Image, platform::Canvas& Canvas, const TFMatrix& Matrix, const TWalk& Walk);

  // ---- geometry ----
  platform::Point ToDevice(const TFPoint& P) const;
  // N pixels in drawing units under M (the walk's matrix by default).
  double PixelTolerance(double N) const;
  double PixelTolerance(double N, const TFMatrix& M) const;
  bool ThinPen() const { return PenWidth < 2; }

  TkxCADImage& Image;
  platform::Canvas& Canvas;
  // The draw record: the walk's state with the view matrix.
  TkxIterateState State;
  // The BYLAYER line type of the drawing last asked, for entities without
  // a line type of their own.
  const TkxDXFConverter* ByLayerOf = nullptr;
  const TkxDXFLineType* ByLayer = nullptr;

  // Cached canvas values.
  int32_t EntityColor = 0;
  int32_t PenColor = 0;
  int32_t BrushColor = 0;
  int32_t FontColor = 0;
  int32_t PenWidth = 0;

  // The line pattern of the entity being drawn (not owned).
  TkxLines* CurrentLines = nullptr;
  // Device box and the first device points of the entity being drawn.
  platform::Rect DevBox;
  std::array<platform::Point, 8> DevPoints{};
  int32_t DevCount = 0;
  bool DrawableFromPoints = false;

  platform::Rect ClipBox;
  std::optional<platform::Region> OuterClipRegion;
  bool OuterClipSet = false;

  // One saved state per viewport being drawn (also for a viewport that is
  // not drawn: its model space is then skipped).
  struct TViewportState {
    bool Drawn = false;
    int32_t SavedDC = 0;
    platform::Pen Pen;
    platform::Brush Brush;
    platform::LogFont Font;
    int32_t PenColor = 0, BrushColor = 0, FontColor = 0;
  };
  std::vector<TViewportState> Viewports;
  // The clip before each clip insert being drawn.
  struct TClipInsertSave {
    TkxDXFEntity* Insert = nullptr;
    bool HadNone = false;
    std::optional<platform::Region> Previous;
  };
  std::vector<TClipInsertSave> ClipInserts;
  int32_t HiddenViewports = 0;

  // The external references being drawn, innermost last, and the drawing
  // whose SHX fonts texts use: the innermost reference's own drawing, else
  // the image's.
  std::vector<TkxDXFEntity*> Xrefs;
  TkxDXFConverter* FontSource = nullptr;
  void BeginXref(TkxDXFEntity* E);
  void EndXref(TkxDXFEntity* E);

  // The region, body, solid or proxy whose children are drawn.
  TkxDXFEntity* OpenSolid = nullptr;

  // Reused buffers.
  std::vector<platform::Point> Figure;
  std::vector<platform::Point> DashPoints;
  std::vector<int32_t> DashCounts;
  std::vector<platform::Point> DotPoints;
  std::vector<int32_t> DotCounts;
  TFPointList Dashes;
};

}  // namespace kv::cad
