// Drawing a CAD image onto a canvas: the view matrix for the target
// rectangle, the walk through the current layout with the per-entity
// decisions (pattern, visibility, culling, colour, pen width), the dispatch
// by entity type, block references, viewports and solids, and the canvas
// state with its caches.

#include "cad/image/kxrender.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxgraphics.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxattributes.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxentity.h"
#include "cad/entities/model/kxplotsettings.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"

namespace kv::cad {

namespace kxrender {

// Markers, not colours: they lie above the 24-bit range, and toCanvasColor puts the default in
// their place.
constexpr int32_t kNoColor = 0x1FFFFFFF;
constexpr int32_t kByLayer = 0x2FFFFFFF;
constexpr int32_t kByBlock = 0x3FFFFFFF;

// Negative values fall back to Default too; otherwise the top byte is masked off. Default is
// masked but not tested again, so callers pass a real colour.
platform::Color toCanvasColor(int32_t C, int32_t Default) {
  if (C == kNoColor || C == kByLayer || C == kByBlock || C < 0) C = Default;
  return platform::Color(uint32_t(C) & 0xFFFFFF);
}

// The view matrix that places Box (drawing units, Y up) into R.
TFMatrix viewMatrixFor(const TFMatrix& LayoutMatrix, const TFRect& Box, const TFPoint& Centre,
                       const platform::Rect& R, bool Stretch) {
  double w = R.right - R.left, h = R.bottom - R.top;
  if (w <= 0) w = 1;
  if (h <= 0) h = 1;
  const double dw = Box.Right - Box.Left, dh = Box.Top - Box.Bottom;
  // Pixels per drawing unit on each axis. A box of 200 x 100 in a rectangle of 400 x 400 gives 2
  // and 4; without Stretch the smaller, 2, serves both so that the whole box fits. A side of no
  // length counts as scale 1 instead of dividing by zero.
  double sx = dw != 0 ? w / dw : 1, sy = dh != 0 ? h / dh : 1;
  // Draw catches this and returns before it has touched the canvas.
  if (!std::isfinite(sx) || !std::isfinite(sy)) throw std::domain_error("view scale");
  if (!Stretch) {
    const double s = std::fabs(sx) < std::fabs(sy) ? sx : sy;
    sx = sy = s;
  }
  const double sz = std::fabs(sx) < std::fabs(sy) ? sx : sy;
  // Drawing Y grows upwards and device Y downwards, hence the sign. It changes only after sz is
  // chosen, though the choice compares magnitudes anyway.
  sy = -sy;
  TFMatrix m = MultiplyMatrices(LayoutMatrix, MakeScaleMatrixXYZ(sx, sy, sz));
  // The centre is sent through the scaled matrix first, and the difference to the middle of R then
  // goes into the translation row. That way any shift already in the layout's matrix is made up
  // for, and the centre lands at depth 0.
  const TFPoint c = TransformPointByMatrix(Centre, m);
  m.M[3][0] += (R.left + R.right) / 2.0 - c.X;
  m.M[3][1] += (R.top + R.bottom) / 2.0 - c.Y;
  m.M[3][2] -= c.Z;
  return m;
}

bool isNamed(const TkxDXFLineType* L, const char* Name) { return L && L->GetName() == Name; }

}  // namespace kxrender

using namespace kxrender;

TkxRenderer::TkxRenderer(TkxCADImage& AImage, platform::Canvas& ACanvas) : Image(AImage), Canvas(ACanvas) {}

// ---- Draw ----

void TkxCADImage::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  if (!CurrentLayout || !FConverter) return;
  try {
    ViewMatrix = viewMatrixFor(CurrentLayout->GetMatrix(), ExtentsBox, ViewCenter, R, Stretch);
  } catch (...) {
    return;
  }
  SavedViewMatrix = ViewMatrix;

  TkxRenderer r(*this, Canvas);
  r.State.Matrix = ViewMatrix;
  r.State.IsRotated = IsNotSimpleMatrix(ViewMatrix, false);

  const platform::DeviceInfo& dev = Canvas.device();
  // The device's own size gives the pixel pitch when it is known; otherwise the resolution does,
  // 96 dpi giving 25.4 / 96 = about 0.265 mm. It stays 0 when neither is known, which
  // ApplyEntityPenWidth treats as 1.
  if (dev.widthMM > 0 && dev.width > 0) MillimetersPerPixel = double(dev.widthMM) / dev.width;
  else MillimetersPerPixel = dev.dpiX > 0 ? 25.4 / dev.dpiX : 0;

  // Everything below is put back when the walk ends, also when it throws.
  struct TRestore {
    TkxCADImage& Img;
    TkxRenderer& R;
    platform::Canvas& C;
    bool OldMetafile;
    bool OldExpand;
    platform::Pen Pen;
    platform::Brush Brush;
    platform::LogFont Font;
    // The guard is declared after the renderer and so is destroyed before it, which keeps R valid
    // here. The image's pointer to the renderer has to be cleared because the renderer lives on
    // Draw's stack.
    ~TRestore() {
      Img.RenderingToMetafile = OldMetafile;
      Img.Renderer = nullptr;
      R.OpenSolid = nullptr;
      if (R.OuterClipRegion) C.selectClipRegion(&*R.OuterClipRegion);
      else C.selectClipRegion(nullptr);
      C.setBrush(Brush);
      C.setFont(Font);
      C.setPen(Pen);
      if (Img.FConverter) Img.FConverter->ExpandInserts = OldExpand;
    }
  } restore{*this, r, Canvas, RenderingToMetafile, FConverter->ExpandInserts, Canvas.pen(), Canvas.brush(),
            Canvas.font()};

  // Kept as a copy, since viewports and clipped block references select other regions during the
  // walk.
  if (Canvas.hasClip()) r.OuterClipRegion = Canvas.state().clip;
  // The flag turns off culling in EntityProc and makes R the clip box below. It is only raised
  // here; a value set before the call stays.
  if (Canvas.role() == platform::CanvasRole::Metafile) RenderingToMetafile = true;
  Renderer = &r;
  r.FontSource = FConverter;

  // The cached colours and the canvas start out equal. SetCanvasColor leaves out calls on the
  // strength of these caches, so a change to one side alone could leave a wrong colour in use.
  r.EntityColor = r.PenColor = r.BrushColor = r.FontColor = DefaultColor;
  Canvas.setPen(platform::Pen{toCanvasColor(DefaultColor, 0), 0});
  Canvas.setBrushColor(toCanvasColor(DefaultColor, 0));
  Canvas.setTextColor(toCanvasColor(DefaultColor, 0));
  r.PenWidth = 0;
  Canvas.setTextAlign(platform::TA_BASELINE | platform::TA_LEFT);

  if (!Transparent) {
    // The paper of the layout's plot settings on a grey surround, when shown.
    const TkxDXFPlotSettings* ps = CurrentLayout->GetPlotSettings();
    TFPoint p1{}, p2{};
    if (ps) GetPlotPaperBox(*ps, p1, p2);
    // A paper box without width or height counts as no paper; then the whole target takes the
    // background colour instead of the grey surround.
    const bool paper = PaperShown && ps && (!CurrentLayout->IsModel() || PaperInModelShown) &&
                       std::fabs(p2.X - p1.X) > 1e-9 && std::fabs(p2.Y - p1.Y) > 1e-9;
    const platform::Color back = toCanvasColor(BackgroundColor, 0xFFFFFF);
    Canvas.fillRect(R, platform::Brush{paper ? platform::Color(0xC0C0C0) : back, platform::BrushStyle::Solid, nullptr});
    if (paper) {
      auto deviceRect = [&r](const TFPoint& A, const TFPoint& B) {
        const platform::Point a = r.ToDevice(A), b = r.ToDevice(B);
        // The view flips Y, so the corners may arrive in either order and are sorted. Right and
        // bottom lie one past the last pixel: device points 10 and 20 give 10 to 21, which still
        // covers pixel 20.
        return platform::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
      };
      Canvas.fillRect(deviceRect(p1, p2), platform::Brush{back, platform::BrushStyle::Solid, nullptr});
      if (PaperOutlineShown) {
        GetPlotPrintableBox(*ps, p1, p2);
        const platform::Rect a = deviceRect(p1, p2);
        // Taking 1 off right and bottom brings the line back onto the last pixel inside the
        // rectangle. The fifth point repeats the first to close the frame.
        const platform::Point frame[5] = {{a.left, a.top}, {a.right - 1, a.top}, {a.right - 1, a.bottom - 1},
                                          {a.left, a.bottom - 1}, {a.left, a.top}};
        const platform::Pen old = Canvas.pen();
        // White dashes on a black background, black ones on any other, so that the outline can be
        // seen.
        Canvas.setPen(platform::Pen{(BackgroundColor & 0xFFFFFF) == 0 ? platform::Color(0xFFFFFF) : platform::Color(0),
                                    1, platform::PenStyle::Dash});
        // The gaps between the dashes show the paper.
        const platform::BkMode oldMode = Canvas.bkMode();
        Canvas.setBkMode(platform::BkMode::Transparent);
        Canvas.polyline(frame, 5);
        Canvas.setBkMode(oldMode);
        Canvas.setPen(old);
      }
    }
  }

  FConverter->ExpandInserts = false;
  TkxIterateStateScope scope(FConverter, &r.State);
  // Set before the walk because EntityProc compares every entity's device box with it when the
  // target is not a metafile.
  r.ClipBox = RenderingToMetafile ? R : Canvas.clipBox();
  Canvas.setStretchBltMode(platform::StretchMode::Halftone);

  // With neither a poll nor a byte limit the entities need not be counted beforehand, and the walk
  // runs without the extra work per entity.
  if (!DrawStopPoll && MetafileByteLimit == 0) {
    WalkLayoutEntities(
        CurrentLayout, FConverter, [&r](TkxDXFEntity* E) { return r.EntityProc(E); },
        [&r](TkxDXFEntity* E) { return r.FinishProc(E); });
    return;
  }
  // A drawing that may be stopped looks at the clock every 1024 entities.
  const int64_t total = CountExpandedEntities(*CurrentLayout, std::numeric_limits<int64_t>::max() / 2);
  int64_t drawn = 0;
  uint32_t slice = 0xFFFFFFFF;
  WalkLayoutEntities(
      CurrentLayout, FConverter,
      [&](TkxDXFEntity* E) {
        // The low ten bits are zero at 1024, 2048 and so on, so a drawing of fewer entities never
        // gets here. Entities that EntityProc then skips are counted as well.
        if ((++drawn & 0x3FF) == 0) pollDrawing(drawn, total, slice);
        return r.EntityProc(E);
      },
      [&r](TkxDXFEntity* E) { return r.FinishProc(E); });
}

// ---- the walk ----

int32_t TkxRenderer::FinishProc(TkxDXFEntity* E) { return Image.DrawEntityEnd(E); }

// Decides whether and how one entity is drawn, cheapest refusals first where the order allows, and
// leaves colour, pen and pattern set for DrawEntity. Skipped entities give 0. Viewports pass even
// while a hidden one is open, because BeginViewport and EndViewport must stay paired for the count
// of hidden viewports to come out right.
int32_t TkxRenderer::EntityProc(TkxDXFEntity* E) {
  if (!E) return 0;
  const uint8_t type = E->GetEntType() & 0x7F;
  // The model space seen through a viewport that is not drawn stays away.
  if (HiddenViewports > 0 && type != ceViewport) return 0;
  TkxDXFConverter* conv = Image.Converter();

  // 1. The line pattern.
  CurrentLines = E->GetLines();
  // Most entities have no line type of their own and answer their drawing's
  // BYLAYER entry: it is looked up once per drawing, not once per entity.
  const TkxDXFLineType* lineType = nullptr;
  if (auto* p = kx_cast<TkxDXFObjectEntityLineType>(E); p && !p->GetOwnLineType()) {
    // Entities of an external reference can belong to another converter, so the cached entry is
    // good only for the converter it came from. A null converter is never taken as a hit.
    if (ByLayerOf != p->GetConverter() || !ByLayerOf) {
      ByLayerOf = p->GetConverter();
      ByLayer = ByLayerOf ? ByLayerOf->LineTypeByName("BYLAYER") : nullptr;
    }
    lineType = ByLayer;
  } else {
    lineType = E->GetLineType();
  }
  if (isNamed(lineType, "BYBLOCK")) {
    // BYBLOCK takes the pattern carried in the state of the walk, BYLAYER that of the layer
    // resolved for the entity within its block reference.
    CurrentLines = State.Lines;
  } else if (isNamed(lineType, "BYLAYER")) {
    if (TkxDXFLayer* l = ResolveEntityLayer(E, State.CurrentInsert)) CurrentLines = l->GetLines();
  }
  if (!CurrentLines) CurrentLines = ContinuousLines;
  // From here on CurrentLines is not null. The cast only makes the pointer fit the member; the
  // default pattern is shared and must not be changed through it.
  if (!CurrentLines) CurrentLines = const_cast<TkxLines*>(&DefaultLinePattern());

  // 2. Viewports.
  if (type == ceViewport) {
    auto* vp = kx_cast<TkxDXFViewport>(E);
    if (vp) {
      TFRect box;
      E->GetBox(box);
      TkxDXFLayer* l = ResolveEntityLayer(E, State.CurrentInsert);
      // This settles the frame alone: a viewport on a frozen or switched-off layer loses its
      // outline here, while BeginViewport asks IsDrawn about the contents. Viewports leave the
      // function below, before the culling and visibility steps.
      const bool visible =
          E->GetVisible() && !IsBadRect(box) && (!l || (l->IsVisible() && !l->IsFrozen() && !l->FrozenInViewport));
      vp->SetFrameFlag(visible ? 1 : 0);
    }
    SetCanvasColor(Image.GetEntityColor(E, State.CurrentInsert), ctPen);
    SetPenWidth(1);
    return Image.DrawEntity(E);
  }

  // 3. Attributes by the drawing's attribute display mode.
  if ((type == ceAttdef || type == ceAttrib) && conv && conv->GetHeadVarStruct().AttMode == 0) return 0;

  // 4. The device box from the entity's characteristic points.
  DevCount = 0;
  // An inverted box, so that the first point sets all four sides.
  DevBox = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
  // Only the first 8 device points are stored, but DevCount goes on counting and DevBox takes in
  // all of them. Ten points therefore leave DevCount at 10 with 8 stored.
  DrawableFromPoints = E->EnumPoints(true, [this](const TFPoint& P) {
    const platform::Point d = ToDevice(P);
    DevBox.left = std::min(DevBox.left, d.x);
    DevBox.top = std::min(DevBox.top, d.y);
    DevBox.right = std::max(DevBox.right, d.x);
    DevBox.bottom = std::max(DevBox.bottom, d.y);
    if (DevCount < 8) DevPoints[size_t(DevCount)] = d;
    ++DevCount;
  });
  // With more than 8 points the stored ones are incomplete, and with none there is nothing to draw
  // from. A broken line pattern also rules out drawing straight from the points.
  if (DevCount > 8 || DevCount == 0) DrawableFromPoints = false;
  if (CurrentLines && !CurrentLines->IsSolid()) DrawableFromPoints = false;

  // 5. Culling against the clip box (edges inclusive).
  if (DevCount > 0 && !Image.RenderingToMetafile) {
    // Touching counts as inside: with the clip box ending at 100, an entity starting at 100 stays
    // and one starting at 101 goes. Entities without points must skip this test, as their still
    // inverted box would always fail it.
    if (DevBox.right < ClipBox.left || DevBox.left > ClipBox.right || DevBox.bottom < ClipBox.top ||
        DevBox.top > ClipBox.bottom)
      return 0;
  }

  // 6. Visibility.
  if (!E->GetVisible()) return 0;
  {
    TFRect box;
    E->GetBox(box);
    if (IsBadRect(box)) return 0;
  }
  if (TkxDXFLayer* l = ResolveEntityLayer(E, State.CurrentInsert)) {
    // A switched-off layer does not stop a block reference, since the entities in it are tested
    // against their own resolved layers. A frozen layer stops both.
    const bool blockRef = E->IsInsert();
    if (!l->IsVisible() && !blockRef) return 0;
    if (l->IsFrozen() || l->FrozenInViewport) return 0;
  }
  if (type == cePoint) {
    // Point display mode 1 means that points show nothing.
    if (conv && conv->GetPointDisplayMode() == 1) return 0;
    // Points inside a dimension also follow the dimension itself: when it is invisible, or its
    // layer is off or frozen, they go too.
    if (State.CurrentInsert && State.CurrentInsert->GetEntType() == ceDimension) {
      TkxDXFEntity* dim = State.CurrentInsert;
      TkxDXFLayer* dl = dim->GetLayer();
      if (!dim->GetVisible() || (dl && (!dl->IsVisible() || dl->IsFrozen()))) return 0;
    }
  }

  // 7. Colour and pen width.
  EntityColor = Image.GetEntityColor(E, State.CurrentInsert);
  // Colour and width go to the canvas before the dispatch, so the drawing routines find the pen
  // ready.
  SetCanvasColor(EntityColor, ctPen);
  Image.ApplyEntityPenWidth(E);
  return Image.DrawEntity(E);
}

// ---- the dispatch ----

int32_t TkxCADImage::DrawEntity(TkxDXFEntity* Entity) {
  // Renderer is set only while Draw runs; outside it the call does nothing.
  TkxRenderer* r = Renderer;
  if (!r || !Entity) return 0;
  const uint8_t type = Entity->GetEntType() & 0x7F;
  switch (type) {
    case cePoint: case ceLine: case ceSolid: case ceTrace: case ceCircle: case ceArc: case ceEllipse:
    case cePolyline: case ceLWPolyline: case 39: case ceSpline: case ceHelix: case ceLeader: case ce3dFace:
    case ceFlatPoly:
      return r->DrawLinear(Entity, type);
    case ceInsert: case ceTolerance: case ceMText: case ceAcadTable: case ceMLine: case ceDimension:
      // These kinds are drawn through the entities they place. BeginInsert answers 0 for one that
      // is no TkxDXFInsert or has nothing to place.
      return r->BeginInsert(Entity);
    case ceViewport:
      return r->BeginViewport(Entity);
    case ceRegion: case ceBody: case ce3dSolid: case 46: case 47: case ceBrepIndexFace: case ceProxy:
      return r->BeginSolid(Entity);
    case ceImageEnt:
      DrawRasterImage(Entity);
      return 0;
    case ceOle2Frame:
      DrawOleFrame(Entity);
      return 0;
    case ceXref:
      r->BeginXref(Entity);
      return 0;
    case 28: case cePolyPolygon: case ceGradientPolygon: case ceCurvePolygon: case ceHatch: case ceFlatHatch:
    case ceWipeout: case ceMPolygon:
      return r->DrawArea(Entity, type);
    case ceText: case ceAttdef: case ceAttrib: case ceShape:
      return r->DrawText(Entity);
    // Texts and shapes, fills, hatches and wipeouts, OLE frames, flat
    // hatches and external references are drawn by their own routines.
    default:
      return 0;
  }
}

int32_t TkxCADImage::DrawEntityEnd(TkxDXFEntity* Entity) {
  TkxRenderer* r = Renderer;
  if (!r || !Entity) return 0;
  switch (Entity->GetEntType() & 0x7F) {
    case ceInsert: case ceDimension: case ceMText:
      r->EndInsert(Entity);
      break;
    case ceViewport:
      r->EndViewport(Entity);
      break;
    // Every kind that can open a solid closes it again.
    case ceRegion: case ceBody: case ce3dSolid: case 46: case 47: case ceBrepIndexFace: case ceProxy:
      r->EndSolid(Entity);
      break;
    case ceXref:
      r->EndXref(Entity);
      break;
    default:
      break;
  }
  return 0;
}

// ---- colours and pen widths ----

int32_t TkxCADImage::GetEntityColor(TkxDXFEntity* Entity, TkxDXFInsert* Insert) const {
  if (!Entity) return DefaultColor;
  int32_t c = ResolveEntityColor(Entity, Insert);
  const TkxColorCAD own = Entity->GetColorCAD();
  // An entity whose own colour is of kind 0 with a value from 250 to 255, and which comes out
  // equal to the background, would vanish; it is drawn in the background grey instead.
  if (own.Kind == 0 && c == BackgroundColor && own.Value >= 250 && own.Value <= 255) return BackgroundGray;
  return c;
}

void TkxCADImage::ApplyEntityPenWidth(TkxDXFEntity* Entity) {
  TkxRenderer* r = Renderer;
  if (!r) return;
  double w = 0;
  if (LineWeightsShown && Entity) {
    double lw = ResolveEntityLineWeight(Entity, r->State.CurrentInsert);
    ScaleLineWeight(lw);
    // Weight over pixel pitch gives pixels: 0.5 at 0.25 mm per pixel is 2. Negative, tiny and
    // non-finite results become 0, the width also used when line weights are not shown.
    w = lw / (MillimetersPerPixel != 0 ? MillimetersPerPixel : 1.0);
    if (w < 0 || std::fabs(w) < 1e-9 || !std::isfinite(w)) w = 0;
  }
  r->SetPenWidth(w);
}

// ---- canvas state ----

void TkxRenderer::SetCanvasColor(int32_t Color, int32_t Target) {
  const int32_t def = Image.GetDefaultColor();
  // Replaced before the comparison, so that the cache holds the colour really in use.
  if (Color == kxrender::kNoColor) Color = def;
  switch (Target) {
    case ctPen:
      // The pen on the canvas is compared as well as the cache, because other code sets whole pens
      // directly.
      if (Color != PenColor || Canvas.pen().color != toCanvasColor(Color, def)) {
        PenColor = Color;
        Canvas.setPenColor(toCanvasColor(Color, def));
      }
      break;
    case ctBrush:
      // The style matters as much as the colour: after a hollow brush the cached colour may
      // already match, and without this test the brush would stay hollow.
      if (Color != BrushColor || Canvas.brush().style != platform::BrushStyle::Solid) {
        BrushColor = Color;
        Canvas.setBrush(platform::Brush{toCanvasColor(Color, def), platform::BrushStyle::Solid, nullptr});
      }
      break;
    case ctFont:
      if (Color != FontColor) {
        FontColor = Color;
        Canvas.setTextColor(toCanvasColor(Color, def));
      }
      break;
    case ctHollowBrush:
      // The Color argument is not used for a hollow brush; the cache takes the background colour
      // so that it agrees with the canvas.
      BrushColor = Image.GetBackgroundColor();
      Canvas.setBrush(platform::Brush{toCanvasColor(BrushColor, 0xFFFFFF), platform::BrushStyle::Clear, nullptr});
      break;
    default:
      break;
  }
}

void TkxRenderer::SetCanvasStyle(int32_t Style, int32_t Target) {
  switch (Target) {
    case ctPen:
      Canvas.setPenStyle(platform::PenStyle(Style));
      break;
    case ctBrush:
      Canvas.setBrushStyle(platform::BrushStyle(Style));
      break;
    case ctHollowBrush:
      SetCanvasColor(0, ctHollowBrush);
      break;
    default:
      break;
  }
}

void TkxRenderer::SetPenWidth(double W) {
  // Fractions go up, so 0.1 becomes 1 and 1.2 becomes 2. The negated test below also catches NaN,
  // which would pass a plain c < 0 and make the conversion to an integer undefined.
  double c = std::ceil(W);
  if (!(c >= 0)) c = 0;
  if (c > 10000) c = 10000;
  const int32_t w = int32_t(c);
  if (w == PenWidth && Canvas.pen().width == w) return;
  PenWidth = w;
  Canvas.setPenWidth(w);
}

void TkxRenderer::SetCanvasFont(const platform::LogFont& Font, int32_t Color) {
  Canvas.setFont(Font);
  FontColor = Color;
}

void TkxRenderer::SetPenStyleAndMiter(uint32_t Flags, float MiterLimit) {
  platform::Pen pen = Canvas.pen();
  // Caps and joins take effect on geometric pens, and such a pen needs a width of at least 1.
  // PenWidth itself keeps its value.
  pen.geometric = true;
  pen.style = platform::PenStyle::Solid;
  pen.width = std::max(PenWidth, 1);
  // Cap and join sit in separate hexadecimal digits: 0x2100 gives a square cap with a mitre join,
  // and 0 gives round for both.
  switch (Flags & 0x0F00) {
    case 0x0100: pen.cap = platform::LineCap::Square; break;
    case 0x0200: pen.cap = platform::LineCap::Flat; break;
    default: pen.cap = platform::LineCap::Round; break;
  }
  switch (Flags & 0xF000) {
    case 0x1000: pen.join = platform::LineJoin::Bevel; break;
    case 0x2000: pen.join = platform::LineJoin::Miter; break;
    default: pen.join = platform::LineJoin::Round; break;
  }
  Canvas.setPen(pen);
  if (Flags & 0x2000) Canvas.setMiterLimit(MiterLimit);
}

// Gives a width in whole units, at least 1 while line weights are shown and 0 while they are not.
// ByScale multiplies by the current matrix's X scale, which is refreshed first. With factor 1, a
// weight of 0.5 and Scale 0.1 give 5; a weight of 0.3 and Scale 1 round to 0 and are raised to 1.
int32_t TkxRenderer::ApplyPenWidthScaled(TkxDXFEntity* E, bool ByScale, double Scale) {
  int32_t w = 0;
  if (Image.GetLineWeightsShown() && E) {
    if (std::fabs(Scale) < 1e-9) Scale = 1;
    double lw = ResolveEntityLineWeight(E, State.CurrentInsert) * Image.GetLineWeightFactor() / Scale;
    if (ByScale) {
      UpdateMatrixScaleAngle(State);
      lw *= State.XScale;
    }
    lw = std::clamp(std::fabs(std::round(lw)), 0.0, 10000.0);
    // std::clamp lets NaN through, and NaN is the one value unequal to itself; it becomes 0 here
    // and 1 on the next line.
    w = lw == lw ? int32_t(lw) : 0;
    if (w == 0) w = 1;
  }
  SetPenWidth(w);
  return w;
}

// The returned index must go to PopClip with the same entity. A null entity saves nothing, and
// PopClip then restores nothing.
int32_t TkxRenderer::PushClip(TkxDXFEntity* E) { return E ? Canvas.saveDC() : 0; }

void TkxRenderer::PopClip(TkxDXFEntity* E, int32_t Index) {
  if (!E) return;
  Canvas.restoreDC(Index);
  // The clip may have changed with the restored state, and culling would otherwise go on with the
  // inner box.
  RefreshClipBox();
}

void TkxRenderer::RefreshClipBox() { ClipBox = Image.RenderingToMetafile ? ClipBox : Canvas.clipBox(); }

std::optional<platform::Region> TkxCADImage::SetClipRegion(TkxDXFEntity*, const platform::Region& Region,
                                                            bool DiscardPrevious) {
  TkxRenderer* r = Renderer;
  if (!r) return std::nullopt;
  platform::Canvas& c = r->Canvas;
  std::optional<platform::Region> previous;
  platform::Region clip = Region;
  if (c.hasClip()) {
    // A new clip can only narrow the one in force, so nested viewports and block references cannot
    // draw outside their surroundings.
    clip = platform::Region::combined(Region, *c.state().clip, platform::CombineMode::And);
    if (!DiscardPrevious) previous = *c.state().clip;
  }
  c.selectClipRegion(&clip);
  // Kept in step with the canvas, as EntityProc culls against it.
  r->ClipBox = c.clipBox();
  return previous;
}

// ---- block references ----

int32_t TkxRenderer::BeginInsert(TkxDXFEntity* E) {
  auto* ins = kx_cast<TkxDXFInsert>(E);
  if (!ins) return 0;
  // The block is looked up only when the reference has nothing to place yet; if it still has
  // nothing afterwards, the reference is skipped.
  if (!ins->PlacesEntities()) ResolveInsertBlock(E);
  if (!ins->PlacesEntities()) return 0;
  if (auto* clip = kx_cast<TkxCADClipInsert>(E)) {
    TFRect box;
    clip->GetBox(box);
    UpdateMatrixScaleAngle(State);
    if (!IsBadRect(box) && State.XScale != 0 && State.YScale != 0) {
      const TFPoint corners[4] = {{box.Left, box.Top, box.Z1},
                                  {box.Right, box.Top, box.Z1},
                                  {box.Right, box.Bottom, box.Z1},
                                  {box.Left, box.Bottom, box.Z1}};
      // Each corner one pixel outward, away from the box (also for a flat
      // box), so that the box's own edges stay visible.
      const double away[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
      platform::Point d[4];
      for (int i = 0; i < 4; ++i) {
        d[i] = ToDevice(corners[i]);
        // Only the direction counts, so the offset is transformed as a vector, without
        // translation, and just its signs are used. In an unrotated view with Y flipped, the top
        // left corner moves by (-1, -1), and a box from 10 to 20 becomes 9 to 21. Components near
        // zero move nothing.
        const TFPoint v = TransformVector({away[i][0], away[i][1], 0}, State.Matrix);
        d[i].x += v.X > 1e-12 ? 1 : (v.X < -1e-12 ? -1 : 0);
        d[i].y += v.Y > 1e-12 ? 1 : (v.Y < -1e-12 ? -1 : 0);
      }
      // The clip in force before (a viewport's, say) comes back at the end.
      TClipInsertSave save{E, false, std::nullopt};
      // The canvas clip is copied before SetClipRegion narrows it; that is why the call below can
      // discard the previous region.
      if (Canvas.hasClip()) save.Previous = *Canvas.state().clip;
      else save.HadNone = true;
      ClipInserts.push_back(std::move(save));
      Image.SetClipRegion(E, platform::Region::fromPolygon(d, 4, platform::FillMode::Winding), true);
    }
  }
  return 1;
}

void TkxRenderer::EndInsert(TkxDXFEntity* E) {
  // Not every clipped reference has an entry: BeginInsert makes none for a bad box or a zero
  // scale. The test of the top entry keeps such a reference from taking away the clip of one that
  // encloses it.
  if (!kx_cast<TkxCADClipInsert>(E) || ClipInserts.empty() || ClipInserts.back().Insert != E) return;
  TClipInsertSave save = std::move(ClipInserts.back());
  ClipInserts.pop_back();
  if (save.Previous) Canvas.selectClipRegion(&*save.Previous);
  else Canvas.selectClipRegion(nullptr);
  RefreshClipBox();
}

// ---- viewports ----

int32_t TkxRenderer::BeginViewport(TkxDXFEntity* E) {
  auto* vp = kx_cast<TkxDXFViewport>(E);
  TViewportState s;
  s.Drawn = vp && vp->IsDrawn();
  if (!s.Drawn) {
    // Hidden viewports are stacked too, so that each EndViewport finds its own entry. While the
    // count is above 0, EntityProc skips everything but viewports.
    Viewports.push_back(s);
    ++HiddenViewports;
    return 0;
  }
  // Saved before any clipping; EndViewport gets the outer clip back through this index.
  s.SavedDC = PushClip(E);
  s.Pen = Canvas.pen();
  s.Brush = Canvas.brush();
  s.Font = Canvas.font();
  s.PenColor = PenColor;
  s.BrushColor = BrushColor;
  s.FontColor = FontColor;
  Viewports.push_back(s);

  const TFRect& b = vp->Box;
  const TFPoint corners[4] = {
      {b.Left, b.Top, 0}, {b.Right, b.Top, 0}, {b.Right, b.Bottom, 0}, {b.Left, b.Bottom, 0}};
  std::vector<platform::Point> outline;
  for (const TFPoint& c : corners) outline.push_back(ToDevice(c));
  // The fifth point closes the drawn frame. The regions made from this outline use only the first
  // four.
  outline.push_back(outline.front());

  bool frame = vp->GetFrameFlag() != 0;
  platform::Region region;
  TkxDXFEntity* boundary = vp->GetClipBoundary(Image.Converter());
  auto* poly = kx_cast<TkxCADBasePolyline>(boundary);
  if (boundary && boundary->GetEntType() == ceRegion) {
    // The region's loops: lines give their two points, polylines their
    // vertices (backwards with flag bit 3), an empty entity ends a loop.
    std::vector<std::vector<platform::Point>> loops(1);
    for (int32_t i = 0; i < boundary->GetEntityCount(); ++i) {
      TkxDXFEntity* child = boundary->GetEntity(i);
      if (!child) continue;
      const uint8_t t = child->GetEntType();
      if (t == ceNone) {
        // A separator opens a new loop only after one that has points, so repeated separators
        // leave no empty loops behind.
        if (!loops.back().empty()) loops.emplace_back();
      } else if (auto* l = kx_cast<TkxDXFLine>(child); l && t == ceLine) {
        loops.back().push_back(ToDevice(l->GetPoint()));
        loops.back().push_back(ToDevice(l->Point1));
      } else if (auto* p = kx_cast<TkxCADBasePolyline>(child)) {
        const int32_t n = p->GetPointCount();
        const bool back = p->GetFlags32() & 8;
        for (int32_t k = 0; k < n; ++k) loops.back().push_back(ToDevice(p->GetPoints().GetPoint(back ? n - 1 - k : k)));
      }
    }
    bool first = true;
    for (std::vector<platform::Point>& loop : loops) {
      // Fewer than three points enclose no area.
      if (loop.size() < 3) continue;
      const platform::Region r =
          platform::Region::fromPolygon(loop.data(), int32_t(loop.size()), platform::FillMode::Alternate);
      // Exclusive or makes a loop inside another one a hole: with squares from 0 to 100 and from
      // 20 to 40, the inner square is left out of the clip. A third loop inside the hole would be
      // visible again.
      if (first) region = r;
      else region.combine(region, r, platform::CombineMode::Xor);
      first = false;
      if (frame) {
        SetCanvasColor(0, ctHollowBrush);
        // The closing point is added only after the region has been built, for the line alone.
        loop.push_back(loop.front());
        OutPolyline(loop.data(), int32_t(loop.size()));
      }
    }
    // No loop was usable, so the viewport's rectangle serves as the clip.
    if (first) region = platform::Region::fromPolygon(outline.data(), 4, platform::FillMode::Alternate);
  } else if (poly && poly->GetPointCount() >= 3) {
    std::vector<platform::Point> pts;
    for (int32_t i = 0; i < poly->GetPointCount(); ++i) pts.push_back(ToDevice(poly->GetPoints().GetPoint(i)));
    region = platform::Region::fromPolygon(pts.data(), int32_t(pts.size()), platform::FillMode::Alternate);
  } else {
    region = platform::Region::fromPolygon(outline.data(), 4, platform::FillMode::Alternate);
    if (frame) {
      SetCanvasColor(0, ctHollowBrush);
      // Drawn before the new region is selected, so that the viewport's own clip does not cut into
      // its frame.
      OutPolyline(outline.data(), int32_t(outline.size()));
    }
  }
  // The earlier region need not be returned, since the state saved by PushClip holds it.
  Image.SetClipRegion(E, region, true);
  return 1;
}

void TkxRenderer::EndViewport(TkxDXFEntity* E) {
  if (Viewports.empty()) return;
  TViewportState s = Viewports.back();
  Viewports.pop_back();
  if (!s.Drawn) {
    --HiddenViewports;
    return;
  }
  // The saved state comes back first, then the brush, font and pen copied at the start.
  PopClip(E, s.SavedDC);
  Canvas.setBrush(s.Brush);
  Canvas.setFont(s.Font);
  Canvas.setPen(s.Pen);
  // The caches must go back together with the canvas objects; a stale BrushColor could make
  // SetCanvasColor skip a change that is needed.
  PenColor = s.PenColor;
  BrushColor = s.BrushColor;
  FontColor = s.FontColor;
  // The viewport's state holds no cached pen width, so cache and canvas are both brought to 1
  // here.
  SetPenWidth(1);
}

// ---- solids ----

int32_t TkxRenderer::BeginSolid(TkxDXFEntity* E) {
  // One solid is open at a time. A solid met inside another gives 0, and since EndSolid compares
  // the entity, its end does not close the outer one.
  if (OpenSolid) return 0;
  OpenSolid = E;
  return 1;
}

void TkxRenderer::EndSolid(TkxDXFEntity* E) {
  if (OpenSolid == E) OpenSolid = nullptr;
}

// ---- external references ----

void TkxRenderer::BeginXref(TkxDXFEntity* E) {
  Xrefs.push_back(E);
  auto* x = kx_cast<TkxDXFXref>(E);
  // Fonts come from the referenced drawing while it is being walked, or from the main drawing when
  // the reference has no image.
  FontSource = x && x->GetImage() ? x->GetImage() : Image.Converter();
}

void TkxRenderer::EndXref(TkxDXFEntity* E) {
  if (!Xrefs.empty() && Xrefs.back() == E) Xrefs.pop_back();
  // Leaving a nested reference goes back to the source of the one around it, and to the main
  // drawing once the stack is empty.
  auto* x = Xrefs.empty() ? nullptr : kx_cast<TkxDXFXref>(Xrefs.back());
  FontSource = x && x->GetImage() ? x->GetImage() : Image.Converter();
}

// ---- primitives ----

void TkxRenderer::OutPolyline(const platform::Point* P, int32_t N) {
  if (N >= 2) Canvas.polyline(P, N);
}

void TkxRenderer::OutPolyPolyline(const std::vector<platform::Point>& P, const std::vector<int32_t>& Counts) {
  if (Counts.empty()) return;
  // From 2000 points on (2000 * 2 = 4000) each line is sent by itself; 1999 points still go out in
  // one call.
  if (P.size() * 2 > 3999) {
    size_t at = 0;
    for (int32_t n : Counts) {
      if (n >= 2) Canvas.polyline(P.data() + at, n);
      // Runs of fewer than two points are not drawn but still advance the position, or the
      // following runs would start at the wrong point.
      at += size_t(n);
    }
    return;
  }
  Canvas.polyPolyline(P.data(), Counts.data(), int32_t(Counts.size()));
}

void TkxRenderer::OutPolygon(const platform::Point* P, int32_t N) {
  if (N >= 3) Canvas.polygon(P, N);
}

void TkxRenderer::OutQuads(const std::vector<platform::Point>& P) {
  const platform::FillMode old = Canvas.polyFillMode();
  Canvas.setPolyFillMode(platform::FillMode::Winding);
  // Each four points are one quad, and an incomplete rest is left out: 10 points give 2 quads.
  for (size_t i = 0; i + 4 <= P.size(); i += 4) Canvas.polygon(P.data() + i, 4);
  Canvas.setPolyFillMode(old);
}

// The colour goes straight to the pixel, leaving pen, brush and their caches alone.
void TkxRenderer::OutPixel(const platform::Point& P, int32_t Color) {
  Canvas.setPixel(P.x, P.y, toCanvasColor(Color == kxrender::kNoColor ? Image.GetDefaultColor() : Color, 0));
}

// Uses whatever brush is selected, so the caller sets the fill colour first.
void TkxRenderer::OutRegionFill(const platform::Region& Region) { Canvas.fillRegion(Region, Canvas.brush()); }

void TkxRenderer::OutText(int32_t X, int32_t Y, const std::string& Text, const int32_t* Advances) {
  platform::LogFont f = Canvas.font();
  // Text goes out level here. The font without its slant stays selected after the call.
  if (f.lfEscapement != 0) {
    f.lfEscapement = 0;
    Canvas.setFont(f);
  }
  Canvas.extTextOut(X, Y, 0, nullptr, Text, Advances);
}

// ---- geometry ----

platform::Point TkxRenderer::ToDevice(const TFPoint& P) const {
  const TFPoint d = TransformPointByMatrix(P, State.Matrix);
  auto clampRound = [](double v) -> int32_t {
    if (!(v == v)) return 0;
    // The limit keeps the conversion within 32 bits and leaves room for adding a pixel afterwards.
    // Halves round away from zero, so 2.5 gives 3, and NaN becomes 0.
    v = std::clamp(std::round(v), -1.0e9, 1.0e9);
    return int32_t(v);
  };
  return {clampRound(d.X), clampRound(d.Y)};
}

double TkxRenderer::PixelTolerance(double N) const { return PixelTolerance(N, State.Matrix); }

double TkxRenderer::PixelTolerance(double N, const TFMatrix& M) const {
  // Turns N pixels into drawing units by the largest column sum of the matrix. With scales 2, -2
  // and 2 that is 2, so one pixel is 0.5 units. A sum of 0 leaves N as it is, avoiding a division
  // by zero.
  const double m = std::max({std::fabs(M.M[0][0] + M.M[1][0] + M.M[2][0]),
                             std::fabs(M.M[0][1] + M.M[1][1] + M.M[2][1]),
                             std::fabs(M.M[0][2] + M.M[1][2] + M.M[2][2])});
  return m == 0 ? N : N / m;
}

}  // namespace kv::cad
