/*
 * Builds a drawing from a computer graphics metafile and provides the image class that loads and
 * shows it. A reader delivers element headers and values; the loader maps each element to a
 * handler, which either changes the reader's attribute state or makes entities from it. Primitives
 * set a kind, report their end points to an open figure and then pass through one common step that
 * styles them, adds them to a fill and puts them into the current group. That group is the clip
 * insert, the picture insert or the layout, so inserts must be opened and closed in nested order.
 */
#include "cad/readers/cgm/cgmimage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>

#include "cad/entities/base/kxzip.h"
#include "cad/entities/kinds/kxarrows.h"
#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"
#include "cad/fonts/kxfonttable.h"
#include "cad/image/kxbitmap.h"
#include "cad/image/kxgraphicconv.h"
#include "cad/image/kxpictureformats.h"
#include "cad/image/kxrender.h"
#include "cad/readers/cgm/cgmfax.h"
#include "cad/readers/cgm/cgmreader.h"
#include "platform/jpeg.h"
#include "platform/png.h"
#include "platform/zwischenablage.h"

namespace kv::cad {

namespace cgmimage {

constexpr double CgmPi = 3.14159265358979323846;
// Cell arrays beyond this many cells are not made (their bitmap alone
// would pass a quarter of a gigabyte).
constexpr int64_t CgmMaxCells = int64_t(1) << 26;

// Factory for the picture registry; its address is also the key by which UnregisterCGMImage
// removes the class.
std::unique_ptr<TkxGraphic> createCGMImage() { return std::make_unique<TkxCGMImage>(); }

void registerCGM() {
  // Zero means that the clipboard format has no number yet; a second call keeps the number
  // obtained first.
  if (!CGMClipboardFormat)
    CGMClipboardFormat = uint16_t(platform::registerClipboardFormat(std::string(CGMClipboardFormatName)));
  RegisterPictureFormat(CGMFileExtension, CGMFileDescription, &createCGMImage);
  RegisterClipboardPicture(CGMClipboardFormat, &createCGMImage);
}

// Registers the format while static objects are initialised; the constructor of TkxCGMImage refers
// to this constant.
const bool cgmUnitStarted = [] {
  registerCGM();
  return true;
}();

// Element handlers by keyword.
enum Handler : uint8_t {
  // hNone is 0 and fills the table for elements without an entry; dispatch ignores it like hNoOp,
  // and the loop then jumps over the element's data.
  hNone, hBegPic, hBegPicBody, hBegFigure, hEndFigure, hNewRegion, hConnEdge, hMfVersion, hMfDesc, hVdcType,
  hIntegerPrec, hRealPrec, hIndexPrec, hColrPrec, hColrIndexPrec, hMaxColrIndex, hColrValueExt, hMfElemList,
  hDefaults, hFontList, hCharSetList, hCharCoding, hNamePrec, hColrModel, hScaleMode, hColrMode, hLineWidthMode,
  hMarkerSizeMode, hEdgeWidthMode, hVdcExt, hBackColr, hLineEdgeTypeDef, hHatchStyleDef, hVdcIntegerPrec,
  hVdcRealPrec, hClipRect, hClip, hLine, hDisjtLine, hMarker, hText, hRestrText, hApndText, hPolygon, hPolygonSet,
  hCellArray, hGdp, hRect, hCircle, hArc3Pt, hArc3PtClose, hArcCtr, hArcCtrClose, hEllipse, hEllipArc,
  hEllipArcClose, hPolyBezier, hLineType, hLineWidth, hLineColr, hMarkerType, hMarkerSize, hMarkerColr,
  hTextFontIndex, hCharExpan, hTextColr, hCharHeight, hCharOri, hTextPath, hTextAlign, hIntStyle, hFillColr,
  hHatchIndex, hEdgeType, hEdgeWidth, hEdgeColr, hEdgeVis, hColrTable, hLineCap, hLineJoin, hNoOp, hBegTileArray,
  hEndTileArray, hTile, hBitonalTile,
};

// Built once: element index to handler, so that dispatch needs one array access and no comparison
// of keywords.
const std::vector<Handler>& handlers() {
  static const std::vector<Handler> v = [] {
    std::vector<Handler> h(CGMElementCount + 1, hNone);
    const std::pair<const char*, Handler> map[] = {
        {"BEGPIC", hBegPic}, {"BEGPICBODY", hBegPicBody}, {"BEGFIGURE", hBegFigure}, {"ENDFIGURE", hEndFigure},
        {"NEWREGION", hNewRegion}, {"CONNEDGE", hConnEdge}, {"MFVERSION", hMfVersion}, {"MFDESC", hMfDesc},
        {"VDCTYPE", hVdcType}, {"INTEGERPREC", hIntegerPrec}, {"REALPREC", hRealPrec}, {"INDEXPREC", hIndexPrec},
        {"COLRPREC", hColrPrec}, {"COLRINDEXPREC", hColrIndexPrec}, {"MAXCOLRINDEX", hMaxColrIndex},
        {"COLRVALUEEXT", hColrValueExt}, {"MFELEMLIST", hMfElemList}, {"BEGMFDEFAULTS", hDefaults},
        {"FONTLIST", hFontList}, {"CHARSETLIST", hCharSetList}, {"CHARCODING", hCharCoding},
        {"NAMEPREC", hNamePrec}, {"COLRMODEL", hColrModel}, {"SCALEMODE", hScaleMode}, {"COLRMODE", hColrMode},
        {"LINEWIDTHMODE", hLineWidthMode}, {"MARKERSIZEMODE", hMarkerSizeMode}, {"EDGEWIDTHMODE", hEdgeWidthMode},
        {"VDCEXT", hVdcExt}, {"BACKCOLR", hBackColr}, {"LINEEDGETYPEDEF", hLineEdgeTypeDef},
        {"HATCHSTYLEDEF", hHatchStyleDef}, {"VDCINTEGERPREC", hVdcIntegerPrec}, {"VDCREALPREC", hVdcRealPrec},
        {"CLIPRECT", hClipRect}, {"CLIP", hClip}, {"LINE", hLine}, {"DISJTLINE", hDisjtLine}, {"MARKER", hMarker},
        {"TEXT", hText}, {"RESTRTEXT", hRestrText}, {"APNDTEXT", hApndText}, {"POLYGON", hPolygon},
        {"POLYGONSET", hPolygonSet}, {"CELLARRAY", hCellArray}, {"GDP", hGdp}, {"RECT", hRect},
        {"CIRCLE", hCircle}, {"ARC3PT", hArc3Pt}, {"ARC3PTCLOSE", hArc3PtClose}, {"ARCCTR", hArcCtr},
        {"ARCCTRCLOSE", hArcCtrClose}, {"ELLIPSE", hEllipse}, {"ELLIPARC", hEllipArc},
        {"ELLIPARCCLOSE", hEllipArcClose}, {"POLYBEZIER", hPolyBezier}, {"LINETYPE", hLineType},
        {"LINEWIDTH", hLineWidth}, {"LINECOLR", hLineColr}, {"MARKERTYPE", hMarkerType},
        {"MARKERSIZE", hMarkerSize}, {"MARKERCOLR", hMarkerColr}, {"TEXTFONTINDEX", hTextFontIndex},
        {"CHAREXPAN", hCharExpan}, {"TEXTCOLR", hTextColr}, {"CHARHEIGHT", hCharHeight}, {"CHARORI", hCharOri},
        {"TEXTPATH", hTextPath}, {"TEXTALIGN", hTextAlign}, {"INTSTYLE", hIntStyle}, {"FILLCOLR", hFillColr},
        {"HATCHINDEX", hHatchIndex}, {"EDGETYPE", hEdgeType}, {"EDGEWIDTH", hEdgeWidth}, {"EDGECOLR", hEdgeColr},
        {"EDGEVIS", hEdgeVis}, {"COLRTABLE", hColrTable}, {"LINECAP", hLineCap}, {"LINEJOIN", hLineJoin},
        {"BEGTILEARRAY", hBegTileArray}, {"ENDTILEARRAY", hEndTileArray}, {"TILE", hTile},
        {"BITONALTILE", hBitonalTile},
    };
    for (const auto& [kw, hd] : map) {
      const int32_t i = CGMIndex(kw);
      // A keyword whose index is negative or beyond the table is left out rather than written
      // outside it.
      if (i >= 0 && i < int32_t(h.size())) h[std::size_t(i)] = hd;
    }
    // Set after the list, so index 0 is a no-operation whatever the list has put there.
    h[0] = hNoOp;
    return h;
  }();
  return v;
}

// Primitive kinds and their categories.
enum : uint8_t { catNone, catLine, catMarker, catClosed, catText };
// Decides which attributes a primitive takes and whether it can be filled. Kind 19, the line that
// connects parts of a figure, counts as closed so that it is drawn with the edge attributes.
uint8_t category(int32_t Kind) {
  switch (Kind) {
    case 1: case 4: case 5: case 8: case 11: case 16: case 17: case 20: case 21: case 22: case 23: return catLine;
    case 18: case 24: return catMarker;
    case 2: case 3: case 6: case 7: case 9: case 10: case 12: case 19: case 25: return catClosed;
    case 13: case 14: case 15: return catText;
    default: return catNone;
  }
}

// Direction in degrees from 0 up to 360: atan2 gives -90 for (0, -1), which becomes 270. A zero
// vector gives 0.
double angleOf(double X, double Y) {
  double a = std::atan2(Y, X) * 180 / CgmPi;
  return a < 0 ? a + 360 : a;
}

// State of an open figure. Start and End belong to the element reported last, PathStart to the
// first one of the path, and SavedEnd keeps the End from before a connecting edge. Connect asks
// for a line to the next element; ClosedShape says that the path is a shape closed by itself.
struct Figure {
  TFPoint SavedEnd{0, 0, 0}, Start{0, 0, 0}, End{0, 0, 0}, PathStart{0, 0, 0};
  bool Connect = false, PathStarted = false, ClosedShape = false;
};

// The state between BEGIN TILE ARRAY and END TILE ARRAY.
struct TileArray {
  TFPoint Position{0, 0, 0};
  int32_t PathDir = 0, LineDir = 0;
  // Numbers of tiles, and of cells per tile, along the path and across it.
  int64_t TilesPath = 1, TilesLine = 1, CellsPath = 0, CellsLine = 0;
  // Cells per drawing unit; endTileArray takes the reciprocal, with 0 meaning 1.
  double SizePath = 0, SizeLine = 0;
  // Number of the next tile, counted along the path first.
  int64_t Counter = 0;
  platform::Image Pixels;
};

struct HatchStyle {
  TFPoint Dir1{1, 0, 0}, Dir2{0, 1, 0};
};

class CgmLoader {
 public:
  // Takes over the reader, but only refers to the drawing and the stop flag, which must outlive
  // the loader. Drawing begins in the first layout.
  CgmLoader(TkxDXFConverter& AC, std::unique_ptr<TkxCGMReader> AR, const bool* AStop)
      : C(AC), R(std::move(AR)), Stop(AStop) {
    Layout = C.GetLayout(0);
  }

  const TkxCGMState& State() const { return R->State; }
  // What the data left open is finished here: an unfinished text is emitted and a fill closed
  // while their inserts are still open, since closeInserts changes the group they would go to.
  void Run() {
    loop();
    if (PendingText) emitPending(14);
    closeFill(nullptr);
    Fig.reset();
    closeInserts();
    finishHatches();
  }

 private:
  void loop() {
    // A header needs two bytes, so one left over ends the loop. The caller's stop flag is looked
    // at before each element.
    while (R->Position() + 1 < R->Size() && !(Stop && *Stop) && !Stopped) {
      const int32_t e = R->ReadElementHeader();
      try {
        // An exception ends reading without passing further; entities made by earlier elements
        // remain in the drawing.
        dispatch(e);
      } catch (...) {
        break;
      }
      // Jumps to the end of the element wherever the handler stopped, so a handler may return
      // early without upsetting the next header.
      R->MoveToElementEnd();
    }
  }

  // ---- groups and inserts ----
  TkxDXFEntity* group() {
    // Innermost target first: a clip insert lies inside the picture's block, which lies in the
    // layout.
    if (ClipInsert) return ClipInsert->GetBlock();
    if (PictureInsert) return PictureInsert->GetBlock();
    return C.GetLayoutBlock(Layout);
  }
  // Takes over E. An entity that the group refuses, or for which there is no group, is deleted
  // here.
  void add(TkxDXFEntity* E) {
    TkxDXFEntity* g = group();
    if (!g || g->AddEntity(E) < 0) {
      delete E;
      return;
    }
    C.DoCreateEntity(E);
  }
  // An axis whose extent runs from high to low is mirrored: VdcMin.Y = 100 and VdcMax.Y = 0 give a
  // negative Y scale. The metric scale counts only in scaling mode 1 and when it is positive.
  TFPoint pictureScale() const {
    const TkxCGMState& s = R->State;
    double f = s.ScalingMode == 1 && s.MetricScale > 0 ? s.MetricScale : 1;
    return {s.VdcMin.X > s.VdcMax.X ? -f : f, s.VdcMin.Y > s.VdcMax.Y ? -f : f, 1};
  }
  // Opens a group: an insert in the current group plus a new block of its own. With WithBox the
  // insert also clips to the box A-B, given in the coordinates before scaling.
  TkxDXFInsert* makeInsert(bool WithBox, const TFPoint& A, const TFPoint& B, const TFPoint& Scale) {
    TkxDXFInsert* ins;
    if (WithBox) {
      auto* ci = new TkxCADClipInsert();
      const double x1 = std::min(A.X, B.X) * Scale.X, x2 = std::max(A.X, B.X) * Scale.X;
      const double y1 = std::min(A.Y, B.Y) * Scale.Y, y2 = std::max(A.Y, B.Y) * Scale.Y;
      // Sorted a second time because a negative scale swaps the sides: 0 to 100 at scale -1
      // becomes 0 and -100, so the left side is -100.
      ci->SetClipBox({std::min(x1, x2), std::max(y1, y2), 0, std::max(x1, x2), std::min(y1, y2), 0});
      // The box becomes the clip rectangle of the state. After the picture body has begun, a clip
      // element without a rectangle of its own therefore clips to the picture's extent.
      R->State.ClipMin = A;
      R->State.ClipMax = B;
      ins = ci;
    } else {
      ins = new TkxDXFInsert();
    }
    add(ins);
    char name[24];
    // The counter runs over the whole load, in hexadecimal: the 31st block is "CGM1F".
    std::snprintf(name, sizeof name, "CGM%X", unsigned(++BlockCounter));
    auto* block = static_cast<TkxDXFBlock*>(C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, name));
    ins->SetBlock(block);
    ins->SetScale(Scale);
    // The matrix is rebuilt last, when the scale it depends on is set.
    ins->RebuildMatrix();
    return ins;
  }
  // Loads the block before the insert that shows it, and clears the caller's pointer, so closing
  // twice does nothing.
  void closeInsert(TkxDXFInsert*& I) {
    if (!I) return;
    if (I->GetBlock()) C.Loads(I->GetBlock());
    C.Loads(I);
    I = nullptr;
  }
  void closeInserts() {
    // The clip insert goes first, as it is part of the picture insert's block.
    closeInsert(ClipInsert);
    closeInsert(PictureInsert);
  }

  // True if the group holds nothing to draw, that is, nothing but inserts of equally empty blocks.
  // The depth limit stops blocks that contain each other.
  static bool onlyInserts(TkxDXFEntity* G, int Depth) {
    if (!G || Depth > 16) return true;
    for (int32_t i = 0; i < G->GetEntityCount(); ++i) {
      auto* ins = kx_cast<TkxDXFInsert>(G->GetEntity(i));
      if (!ins || ins->GetEntType() != ceInsert) return false;
      if (!onlyInserts(ins->GetBlock(), Depth + 1)) return false;
    }
    return true;
  }

  void beginPicture() {
    const std::string name = R->ReadString();
    TkxDXFBlock* lb = C.GetLayoutBlock(Layout);
    // The layout shows nothing yet, so it is emptied and used for this picture instead of leaving
    // a blank one behind.
    if (onlyInserts(lb, 0)) {
      std::vector<TkxDXFBlock*> blocks;
      // The blocks are noted before the pointers are dropped; they are deleted only after the
      // layout with the inserts that refer to them has been cleared.
      for (TkxDXFInsert* i : {ClipInsert, PictureInsert})
        if (i && i->GetBlock()) blocks.push_back(i->GetBlock());
      ClipInsert = PictureInsert = nullptr;
      if (lb) lb->Clear(true);
      for (TkxDXFBlock* b : blocks) C.DeleteBlock(b, true);
      return;
    }
    closeInserts();
    std::string n = name.empty() ? "Layout" : name;
    // A name that is taken gets the number of layouts appended: a second "Layout" in a drawing
    // with one layout becomes "Layout(1)".
    if (C.LayoutByName(n)) n += "(" + std::to_string(C.GetLayoutsCount()) + ")";
    auto* l = new TkxDXFLayout();
    l->SetName(n);
    C.AddLayout(l);
    C.Loads(l);
    Layout = l;
  }

  // The prefix is the one that lineTypeName uses when entities look up their line type.
  void standardLineTypes() { AddDefaultLineTypes(C, "CGM ", false, true); }

  void beginPictureBody() {
    standardLineTypes();
    closeInserts();
    const TkxCGMState& s = R->State;
    // Everything up to the end of the picture goes into this insert. It takes the extent and scale
    // as they are now, so those elements have to come before the picture body.
    PictureInsert = makeInsert(true, s.VdcMin, s.VdcMax, pictureScale());
    // Entry 0 of the colour table is the background; the background colour element writes the same
    // entry.
    PictureInsert->SetColorCAD(TkxColorCAD(1, s.Table[0]));
    auto* bg = new TkxDXFSolid();
    bg->SetColorCAD(TkxColorCAD(0, 0));
    // Corners of a solid run in zigzag order: the two of one side, then the two of the opposite
    // side starting at the same end. Going around the rectangle would draw a bow tie.
    bg->Point = {s.VdcMin.X, s.VdcMin.Y, 0};
    bg->Point1 = {s.VdcMax.X, s.VdcMin.Y, 0};
    bg->Point2 = {s.VdcMin.X, s.VdcMax.Y, 0};
    bg->Point3 = {s.VdcMax.X, s.VdcMax.Y, 0};
    C.Loads(bg);
    add(bg);
  }

  // ---- styling ----
  double drawingScale() const {
    // Scale for line and hatch patterns, proportional to the longer side of the extent: a side of
    // 32767 gives 297. A zero or non-finite extent falls back to 1, so patterns do not collapse.
    const TkxCGMState& s = R->State;
    const double dx = std::fabs(s.VdcMax.X - s.VdcMin.X), dy = std::fabs(s.VdcMax.Y - s.VdcMin.Y);
    const double v = 297 * std::max(dx, dy) / 32767;
    return v > 0 && std::isfinite(v) ? v : 1.0;
  }
  // Negative indexes are line types defined in the file: -3 is "CGM Line Type 3", the name under
  // which their definition creates them. The index is widened first because the smallest 32-bit
  // value has no positive counterpart.
  static std::string lineTypeName(int32_t Index) {
    switch (Index) {
      case 1: return "CGM SOLID";
      case 2: return "CGM ISO dash";
      case 3: return "CGM ISO dot";
      case 4: return "CGM ISO dash dot";
      case 5: return "CGM ISO dash double-dot";
      default: return Index < 0 ? "CGM Line Type " + std::to_string(-int64_t(Index)) : "CONTINUOUS";
    }
  }
  // Styles an entity from the current state according to Kind, then loads it. Kind must therefore
  // be set before, and the state must still be that of the element.
  void applyAttributes(TkxDXFEntity* E) {
    const TkxCGMState& s = R->State;
    const uint8_t cat = category(Kind);
    const TkxCGMLineAttr* la = nullptr;
    bool hidden = false;
    int32_t colour = 0;
    if (cat == catLine) {
      // Inside a figure lines are part of its contour and take the edge attributes instead of the
      // line attributes.
      la = Fig ? &s.Edge : &s.Line;
      if (Fig) hidden = !s.Edge.Visible && s.Fill.Style == 0;
    } else if (cat == catClosed) {
      la = &s.Edge;
      // With an invisible edge and interior style 0 nothing would be seen of the shape; it is then
      // outlined in the fill colour with a default width.
      hidden = !s.Edge.Visible && s.Fill.Style == 0;
    }
    switch (cat) {
      case catMarker: colour = s.ConvertColour(s.Marker.Colour); break;
      case catText: colour = s.ConvertColour(s.Text.Colour); break;
      // Without a kind there are no attributes to choose from, so the entity is only loaded.
      case catNone: C.Loads(E); return;
      default: colour = s.ConvertColour(la->Colour); break;
    }
    E->SetIsVisible(true);
    E->SetColorCAD(TkxColorCAD(1, hidden ? s.ConvertColour(s.Fill.Colour) : colour));
    if (la) {
      const double limit = la->Mode == 1 ? 16 : 512;
      double w = la->Width;
      // Widths beyond the limit are replaced by the default. In mode 1 the width is divided by
      // twice the metric extent: 2 at a scale of 0.5 and an extent of 100 gives 2 / (0.5 x 100 x
      // 2) = 0.02.
      if (w > limit || hidden) w = s.DefaultSize(*la);
      else if (la->Mode == 1 && s.MetricScale != 0 && s.VdcMax.X != s.VdcMin.X)
        w = w / (s.MetricScale * (s.VdcMax.X - s.VdcMin.X) * 2);
      E->SetLineWeight(w);
      E->SetVisible(hidden || la == &s.Line || s.Edge.Visible);
      // Cap and join occupy different bits of one value, so both setters get it whole;
      // ApplyEntityPenWidth joins them again for the pen.
      E->SetFlagsNibble2(la->CapJoin);
      E->SetFlagsNibble3(la->CapJoin);
      // Type 0 leaves the entity's own line type, and a hidden edge is not dashed.
      if (la->Type != 0 && !hidden) {
        E->SetLineTypeChecked(C.LineTypeByName(lineTypeName(la->Type)));
        E->SetLineTypeScale(drawingScale());
      }
    }
    C.Loads(E);
  }

  // ---- fills ----
  void beginFill() {
    // Opens a fill and puts it into the group at once, ahead of the outlines that addEntities adds
    // later. Boundaries are added while FillPoly points to it.
    FigureBox = EmptyFRect;
    const TkxCGMState& s = R->State;
    if (s.Fill.Style == 3) {
      auto* h = new TkxCADHatch();
      setHatchPattern(h);
      FillPoly = h;
    } else {
      FillPoly = new TkxCADCurvePolygon();
    }
    FillPoly->SetColorCAD(TkxColorCAD(1, s.ConvertColour(s.Fill.Colour)));
    add(FillPoly);
  }
  void setHatchPattern(TkxCADHatch* H) {
    // Indexes 1 to 6 are the standard hatches, negative ones those defined in the file, anything
    // else a plain default hatch.
    const int32_t i = R->State.Fill.HatchIndex;
    static const uint8_t kinds[] = {2, 3, 5, 4, 6, 7};
    static const char* names[] = {"HORIZONTAL",     "VERTICAL", "POSITIVE SLOPE", "NEGATIVE SLOPE",
                                  "HORIZONTAL/VERTICAL CROSS", "HORIZONTAL/VERTICAL SLOPE CROSS"};
    if (i >= 1 && i <= 6) {
      // The list is not in step with the index: 3 selects style 5 and 4 selects style 4, so names
      // and kinds must be changed together.
      H->SetHatchStyle(kinds[i - 1]);
      H->SetPatternName(names[i - 1]);
    } else if (i < 0 && HatchStyles.count(i)) {
      const HatchStyle& hs = HatchStyles[i];
      H->ClearPatternLines();
      // A hatch defined in the file becomes a single family of lines in the direction of Dir2.
      H->AddPatternLine({0, 0, 0}, -1, angleOf(hs.Dir2.X, hs.Dir2.Y));
      H->SetPatternName("Hatch Style " + std::to_string(-int64_t(i)));
    } else {
      H->SetHatchStyle(1);
      H->SetPatternName("HATCH");
    }
    H->SetPatternScale(drawingScale());
  }
  void closeFill(const TFPoint* Seed) {
    // Safe to call with nothing open. The entity already belongs to its group, so only the pointer
    // is dropped after loading.
    if (!FillPoly) return;
    C.Loads(FillPoly);
    FillPoly = nullptr;
    FigureBox = EmptyFRect;
  }
  void newPath() {
    if (FillPoly) FillPoly->AddBoundary(1);
  }
  // Adds the outlines of entities to the open fill. With none open it makes a fill for this list
  // alone and closes it again, so a single shape outside a figure is filled by itself.
  void addBoundary(const std::vector<TkxDXFEntity*>& List) {
    bool own = false;
    if (!FillPoly) {
      beginFill();
      own = true;
      FillPoly->AddBoundary(List.size() == 1 && List[0]->GetEntType() == ceLWPolyline ? 7 : 1);
    }
    Tkx2DBoundaryList* path = FillPoly->GetLastBoundary();
    // A fill that has no path yet gets one, so that the curves below have somewhere to go.
    if (!path) path = FillPoly->AddBoundary(1);
    for (TkxDXFEntity* e : List) {
      TFRect b;
      e->GetBox(b);
      // An empty box has its left side beyond its right one and must not widen the figure's box.
      if (b.Left <= b.Right) UnionFRect(FigureBox, b);
      // Circles, arcs and ellipses bound the fill with their true curves,
      // counter-clockwise, not with the points they are drawn with.
      if (auto* el = kx_cast<TkxDXFEllipse>(e); el && el->GetEntType() == ceEllipse) {
        auto* c = new Tkx2DEllipse();
        // Start and end are parameters of the ellipse, not directions seen from its centre; the
        // two differ as soon as the axes differ.
        c->SetGeometricAngles(false);
        c->Center = {el->GetPoint().X, el->GetPoint().Y};
        c->MajorPoint = {el->GetMajorAxis().X, el->GetMajorAxis().Y};
        // For an ellipse this holds the ratio of the minor to the major axis, not a length.
        c->Radius = el->GetRatio();
        c->StartParam = el->GetStartAngle();
        c->EndParam = el->GetEndAngle();
        c->SetCounterClockWise(true);
        path->AddCurve(c);
        continue;
      }
      if (auto* ci = kx_cast<TkxDXFCircle>(e); ci && (ci->GetEntType() == ceCircle || ci->GetEntType() == ceArc)) {
        auto* c = new Tkx2DArc();
        c->Center = {ci->GetPoint().X, ci->GetPoint().Y};
        c->Radius = ci->GetRadius();
        // An arc passes the cast to a circle as well, so the entity type decides between its own
        // angles and the full 0 to 360.
        if (auto* a = kx_cast<TkxDXFArc>(e); a && e->GetEntType() == ceArc) {
          c->StartParam = a->GetStartAngle();
          c->EndParam = a->GetEndAngle();
        } else {
          c->StartParam = 0;
          c->EndParam = 360;
        }
        c->SetCounterClockWise(true);
        path->AddCurve(c);
        continue;
      }
      // A spline bounds the fill with its own curve: lines through its fit
      // points, or its control points and knots.
      if (auto* sp = kx_cast<TkxDXFSpline>(e); sp && e->GetEntType() == ceSpline) {
        if (sp->UseFitPoints()) {
          for (int32_t i = 0; i + 1 < sp->FitPoints.GetCount(); ++i) {
            const TFPoint a = sp->FitPoints.GetPoint(i), b = sp->FitPoints.GetPoint(i + 1);
            // Fit points that coincide would give a line without length and are passed over.
            if (std::fabs(a.X - b.X) <= 1e-9 && std::fabs(a.Y - b.Y) <= 1e-9) continue;
            auto* ln = new Tkx2DLine();
            ln->StartPoint = {a.X, a.Y};
            ln->EndPoint = {b.X, b.Y};
            path->AddCurve(ln);
          }
        } else if (sp->GetControlPointCount() > 0) {
          auto* c = new Tkx2DSpline();
          c->SetDegree(sp->GetDegree());
          for (int32_t i = 0; i < sp->GetControlPointCount(); ++i) {
            TFPoint q;
            sp->GetControlPoint(i, q);
            c->AddControlPoint({q.X, q.Y});
          }
          for (int32_t i = 0; i < sp->GetKnotCount(); ++i) c->AddKnot(sp->Knots.GetItem(i));
          path->AddCurve(c);
        }
        continue;
      }
      auto* p = kx_cast<TkxCADBasePolyline>(e);
      // What is no polyline with points can still be a plain line; other entities add nothing to
      // the boundary.
      if (!p || p->GetPointCount() == 0) {
        if (auto* l = kx_cast<TkxDXFLine>(e)) {
          auto* ln = new Tkx2DLine();
          ln->StartPoint = {l->Point.X, l->Point.Y};
          ln->EndPoint = {l->Point1.X, l->Point1.Y};
          path->AddCurve(ln);
        }
        continue;
      }
      auto* pl = new Tkx2DPolyline();
      for (int32_t i = 0; i < p->GetPointCount(); ++i) {
        const TFPoint q = p->GetPoints().GetPoint(i);
        pl->AddVertex({q.X, q.Y});
      }
      pl->SetClosed(p->GetClosed());
      path->AddCurve(pl);
    }
    // A shape closed by itself ends its path, so the next element of the figure begins a new one.
    if (Fig && Fig->ClosedShape) closeFigurePath(true);
    if (own) closeFill(nullptr);
  }

  // ---- entities ----
  void addEntities(std::vector<TkxDXFEntity*> List) {
    // Last step of the primitives: styling, then the fill, then the outlines themselves, which
    // thus come after their fill in the group. The list's entities are handed over here, and Kind
    // is reset for the next element.
    if (List.empty()) return;
    if (Fig && Fig->Connect) {
      Fig->Connect = false;
      auto* l = new TkxDXFLine();
      // The connecting line runs from the end saved at the connecting edge to the start of the new
      // element, which figurePoints must have reported by now.
      l->Point = Fig->SavedEnd;
      l->Point1 = Fig->Start;
      const int32_t k = Kind;
      // Kind is borrowed so that the line gets edge attributes, and is put back for the element
      // itself.
      Kind = 19;
      applyAttributes(l);
      Kind = k;
      if (FillPoly) addBoundary({l});
      add(l);
    }
    for (TkxDXFEntity* e : List) applyAttributes(e);
    const uint8_t style = R->State.Fill.Style;
    // Only interior styles 1 and 3 fill. An open line takes part only while a fill is open, that
    // is, as a piece of a figure's contour.
    if ((style == 1 || style == 3) && (category(Kind) == catClosed || FillPoly)) addBoundary(List);
    for (TkxDXFEntity* e : List) add(e);
    Kind = 0;
  }
  // Must come before figurePoints: a closed shape in a figure first ends the path before it, and
  // that needs the end point of the previous element.
  void setKind(int32_t K) {
    Kind = K;
    if (FillPoly && Fig && (K == 2 || K == 3 || K == 6 || K == 7 || K == 9 || K == 10 || K == 12 || K == 25)) {
      closeFigurePath(true);
      Fig->ClosedShape = true;
    }
  }
  void figurePoints(const TFPoint& A, const TFPoint& B) {
    if (!Fig) return;
    // The first element of a path fixes the point to which the path is closed later.
    if (!Fig->PathStarted) {
      Fig->PathStart = A;
      Fig->PathStarted = true;
    }
    Fig->Start = A;
    Fig->End = B;
  }
  void closeFigurePath(bool NewPath) {
    if (Fig && Fig->PathStarted) {
      // An asked-for connecting edge is drawn as a real line back to the start of the path.
      if (Fig->Connect) {
        Fig->Connect = false;
        auto* l = new TkxDXFLine();
        l->Point = Fig->End;
        l->Point1 = Fig->PathStart;
        const int32_t k = Kind;
        Kind = 19;
        applyAttributes(l);
        Kind = k;
        add(l);
      } else if (Fig->ClosedShape) {
        // A shape closed by itself needs no closing line; the mark is used up here.
        Fig->ClosedShape = false;
      } else if (FillPoly && KindsPointsDiffer(Fig->End, Fig->PathStart)) {
        // Otherwise the gap is closed in the fill's boundary alone, without a visible edge: a path
        // that starts at (0, 0) and ends at (5, 5) gets the line from (5, 5) to (0, 0).
        if (Tkx2DBoundaryList* p = FillPoly->GetLastBoundary()) {
          auto* ln = new Tkx2DLine();
          ln->StartPoint = {Fig->End.X, Fig->End.Y};
          ln->EndPoint = {Fig->PathStart.X, Fig->PathStart.Y};
          p->AddCurve(ln);
        }
      }
      Fig->PathStarted = false;
    }
    // At the end of a figure no new path is wanted, as it would stay empty.
    if (NewPath) newPath();
  }

  // The vertices are handed to the polyline; the polyline itself belongs to the caller until it
  // goes through addEntities.
  TkxDXFLWPolyline* polyline(const std::vector<TFPoint>& Pts, bool Closed) {
    auto* p = new TkxDXFLWPolyline();
    for (const TFPoint& q : Pts) {
      auto* v = new TkxDXFVertex();
      v->Point = q;
      p->AddEntity(v);
    }
    p->SetClosed(Closed);
    return p;
  }
  std::vector<TFPoint> readPoints() {
    std::vector<TFPoint> pts;
    // The estimate comes from the element's length and is capped at 2^20, so a false length cannot
    // reserve huge memory; the vector still grows if more points follow.
    pts.reserve(std::min<std::size_t>(R->ValuesLeft() / 2 + 1, std::size_t(1) << 20));
    while (!R->AtElementEnd()) pts.push_back(R->ReadPoint());
    return pts;
  }

  void polylineElement(bool Closed) {
    const std::vector<TFPoint> pts = readPoints();
    if (pts.empty()) return;
    // Kinds 10 and 11 separate the polygon, which is filled, from the open line.
    setKind(Closed ? 10 : 11);
    figurePoints(pts.front(), pts.back());
    addEntities({polyline(pts, Closed)});
  }
  void disjointPolyline() {
    const std::vector<TFPoint> pts = readPoints();
    std::vector<TkxDXFEntity*> lines;
    // Points are taken in pairs, and an odd one at the end has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
      auto* l = new TkxDXFLine();
      l->Point = pts[i];
      l->Point1 = pts[i + 1];
      lines.push_back(l);
    }
    if (lines.empty()) return;
    setKind(11);
    // The end is the last point that was used: with 4 points index 3, with 5 points also index 3.
    figurePoints(pts.front(), pts[pts.size() - (pts.size() % 2 ? 2 : 1)]);
    addEntities(lines);
  }
  // Splits the outlines into pieces of equal edge visibility, so that hidden edges can be switched
  // off one by one. Bit 0 of a point's flag is the visibility of the edge leaving it, bit 1 closes
  // the current outline.
  void polygonSet() {
    std::vector<std::pair<TFPoint, int32_t>> v;
    while (!R->AtElementEnd()) {
      const TFPoint p = R->ReadPoint();
      v.push_back({p, R->ReadEnum(TkxCGMEnum::EdgeFlag)});
    }
    if (v.empty()) return;
    std::vector<TkxDXFEntity*> list;
    std::vector<bool> invisible;
    std::vector<TFPoint> cur{v[0].first};
    bool vis = v[0].second & 1;
    TFPoint subStart = v[0].first;
    bool startNew = false;
    auto flush = [&](bool Closed) {
      // A single point is no edge; it is dropped, but the list is cleared all the same.
      if (cur.size() > 1) {
        list.push_back(polyline(cur, Closed));
        invisible.push_back(!vis);
      }
      cur.clear();
    };
    for (std::size_t i = 1; i < v.size(); ++i) {
      const auto& [p, flag] = v[i];
      if (startNew) {
        // The point after a closing flag begins the next outline and brings its own visibility.
        cur = {p};
        subStart = p;
        vis = flag & 1;
        startNew = false;
        continue;
      }
      cur.push_back(p);
      if (bool(flag & 1) != vis) {
        // The piece ends in the point where visibility changes, and the next begins in the same
        // point, so no gap appears between them.
        flush(false);
        cur = {p};
        vis = flag & 1;
      }
      if (flag & 2) {
        // Closing adds the edge back to the outline's first point. It belongs to the piece just
        // begun or continued, so it has the visibility of the closing point.
        cur.push_back(subStart);
        flush(false);
        startNew = true;
      }
    }
    flush(false);
    if (list.empty()) return;
    setKind(10);
    figurePoints(v.front().first, v.back().first);
    addEntities(list);
    // Hidden only now, because applyAttributes has set the visibility of all pieces from the edge
    // attributes.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (invisible[i]) list[i]->SetVisible(false);
  }
  void rectangle() {
    const TFPoint a = R->ReadPoint(), b = R->ReadPoint();
    setKind(12);
    // The outline starts and ends in b, so a figure finds no gap to close.
    figurePoints(b, b);
    addEntities({polyline({b, {a.X, b.Y, 0}, a, {b.X, a.Y, 0}}, true)});
  }
  void circle() {
    const TFPoint c = R->ReadPoint();
    const double r = R->ReadVdc();
    // Written as a negation so that a radius that is not a number is refused along with zero and
    // negative ones.
    if (!(r > 0) || !std::isfinite(r)) return;
    auto* e = new TkxDXFCircle();
    e->SetPoint(c);
    e->SetRadius(r);
    setKind(3);
    // The rightmost point stands for both start and end of the circle.
    figurePoints({c.X + r, c.Y, 0}, {c.X + r, c.Y, 0});
    addEntities({e});
  }
  void arcEntity(const TFPoint& C0, double R0, double A1, double A2, int32_t K, bool Close) {
    // Equal angles mean a full circle, not an empty arc: 90 and 90 become 90 and 450.
    if (std::fabs(A1 - A2) < 1e-9) A2 = A1 + 360;
    auto* arc = new TkxDXFArc();
    arc->SetPoint(C0);
    arc->SetRadius(R0);
    arc->SetStartAngle(A1);
    arc->SetEndAngle(A2);
    const TFPoint s{C0.X + R0 * std::cos(A1 * CgmPi / 180), C0.Y + R0 * std::sin(A1 * CgmPi / 180), 0};
    const TFPoint e{C0.X + R0 * std::cos(A2 * CgmPi / 180), C0.Y + R0 * std::sin(A2 * CgmPi / 180), 0};
    std::vector<TkxDXFEntity*> list{arc};
    if (Close) {
      // The closure follows the geometry in the data, so it is read here and not by the callers.
      // Value 0 gives a pie, start - centre - end; other values give the chord from start to end.
      const int32_t closure = R->ReadEnum(TkxCGMEnum::ArcClosure);
      std::vector<TFPoint> pts{s};
      if (closure == 0) pts.push_back(C0);
      pts.push_back(e);
      list.push_back(polyline(pts, false));
    }
    setKind(K);
    figurePoints(s, e);
    addEntities(list);
  }
  void arc3(bool Close) {
    const TFPoint a = R->ReadPoint(), m = R->ReadPoint(), b = R->ReadPoint();
    // Zero if the three points lie on one line; such an arc has no centre and is left out. For (1,
    // 0), (0, 1), (-1, 0) it is 4, and the centre comes out as (0, 0).
    const double d = 2 * (a.X * (m.Y - b.Y) + m.X * (b.Y - a.Y) + b.X * (a.Y - m.Y));
    if (std::fabs(d) < 1e-12) return;
    const double sa = a.X * a.X + a.Y * a.Y, sm = m.X * m.X + m.Y * m.Y, sb = b.X * b.X + b.Y * b.Y;
    const TFPoint c{(sa * (m.Y - b.Y) + sm * (b.Y - a.Y) + sb * (a.Y - m.Y)) / d,
                    (sa * (b.X - m.X) + sm * (a.X - b.X) + sb * (m.X - a.X)) / d, 0};
    if (!std::isfinite(c.X) || !std::isfinite(c.Y)) return;
    double a1 = angleOf(a.X - c.X, a.Y - c.Y), a2 = angleOf(b.X - c.X, b.Y - c.Y);
    const double am = angleOf(m.X - c.X, m.Y - c.Y);
    auto ccw = [](double f, double t) {
      double s = t - f;
      while (s < 0) s += 360;
      return s;
    };
    // Arcs run counter-clockwise, so the middle point must be met on the way from a1 to a2. With
    // start 0, end 180 and middle 270 it is not, and the ends are exchanged.
    if (ccw(a1, am) > ccw(a1, a2)) std::swap(a1, a2);
    arcEntity(c, std::hypot(a.X - c.X, a.Y - c.Y), a1, a2, Close ? 2 : 1, Close);
  }
  void arcCentre(bool Close) {
    // s and e are directions from the centre, not points on the arc; only their angles count, the
    // length comes from the radius.
    const TFPoint c = R->ReadPoint(), s = R->ReadPoint(), e = R->ReadPoint();
    const double r = R->ReadVdc();
    if (!(r > 0) || !std::isfinite(r)) return;
    arcEntity(c, r, angleOf(s.X, s.Y), angleOf(e.X, e.Y), Close ? 6 : 4, Close);
  }
  void ellipse(int32_t Mode) {
    // Mode 0 is the full ellipse, 1 an arc, 2 an arc with closure. p1 and p2 are end points of two
    // conjugate diameters, which need not be perpendicular.
    const TFPoint c = R->ReadPoint(), p1 = R->ReadPoint(), p2 = R->ReadPoint();
    double a1 = 0, a2 = 360;
    TFPoint sv{1, 0, 0}, ev{1, 0, 0};
    if (Mode > 0) {
      sv = R->ReadPoint();
      ev = R->ReadPoint();
    }
    // Conjugate diameters to principal axes.
    const double ux = p1.X - c.X, uy = p1.Y - c.Y, vx = p2.X - c.X, vy = p2.Y - c.Y;
    // Points of the ellipse are c + u cos t + v sin t; this t is where the distance from the
    // centre is extreme, which gives perpendicular axes. u = (2, 0) and v = (0, 1) give t = 0,
    // axes of 2 and 1 and a ratio of 0.5.
    const double t = 0.5 * std::atan2(2 * (ux * vx + uy * vy), (ux * ux + uy * uy) - (vx * vx + vy * vy));
    const double ax = ux * std::cos(t) + vx * std::sin(t), ay = uy * std::cos(t) + vy * std::sin(t);
    const double bx = -ux * std::sin(t) + vx * std::cos(t), by = -uy * std::sin(t) + vy * std::cos(t);
    double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    TFPoint major{ax, ay, 0};
    // The longer axis has to be the major one, which keeps the ratio at 1 or below.
    if (lb > la) {
      std::swap(la, lb);
      major = {bx, by, 0};
    }
    if (la < 1e-9 || !std::isfinite(la)) return;
    const double ratio = lb / la;
    auto* e = new TkxDXFEllipse();
    e->SetPoint(c);
    e->SetMajorAxis(major);
    // A completely flat ellipse keeps a tiny ratio instead of 0.
    e->SetRatio(std::max(ratio, 1e-6));
    if (Mode > 0) {
      const double rot = std::atan2(major.Y, major.X);
      // Turns a direction into the ellipse parameter: it is rotated into the frame of the axes and
      // its x is squeezed by the ratio. At a ratio of 0.5 the direction (1, 1) relative to the
      // axes gives about 63.4 degrees, not 45.
      auto param = [&](const TFPoint& v) {
        const double x = v.X * std::cos(-rot) - v.Y * std::sin(-rot), y = v.X * std::sin(-rot) + v.Y * std::cos(-rot);
        return angleOf(x * ratio, y);
      };
      a1 = param(sv);
      a2 = param(ev);
      // The sign tells whether the second diameter lies clockwise of the first. The arc then runs
      // clockwise too, and its ends are exchanged because the entity runs counter-clockwise.
      if (ux * (-vy) + uy * vx > 0) std::swap(a1, a2);
      if (std::fabs(a1 - a2) < 1e-9) a2 = a1 + 360;
    }
    e->SetStartAngle(a1);
    e->SetEndAngle(a2);
    // Loaded early because its computed points are needed below, for the closure and for the
    // figure's end points.
    C.Loads(e);
    std::vector<TkxDXFEntity*> list{e};
    if (Mode == 2 && e->GetPointCount() > 1) {
      const int32_t closure = R->ReadEnum(TkxCGMEnum::ArcClosure);
      // Pie or chord as for circular arcs, but from the first and last computed points, so the
      // lines meet the drawn curve exactly.
      std::vector<TFPoint> pts{e->GetPoints().GetPoint(0)};
      if (closure == 0) pts.push_back(c);
      pts.push_back(e->GetPoints().GetPoint(e->GetPointCount() - 1));
      list.push_back(polyline(pts, false));
    }
    setKind(Mode == 0 ? 7 : Mode == 1 ? 8 : 9);
    if (e->GetPointCount() > 0) figurePoints(e->GetPoints().GetPoint(0), e->GetPoints().GetPoint(e->GetPointCount() - 1));
    addEntities(list);
  }
  void polyBezier() {
    const int64_t continuity = R->ReadIndex();
    std::vector<TFPoint> out;
    TFPoint prev{0, 0, 0};
    bool first = true;
    while (!R->AtElementEnd()) {
      TFPoint p[4];
      int k = 0;
      // With continuity 2 a segment starts at the end of the one before it and brings only three
      // new points.
      if (continuity == 2 && !first) p[k++] = prev;
      while (k < 4 && !R->AtElementEnd()) p[k++] = R->ReadPoint();
      // A segment cut off by the end of the data is dropped; the ones before it are kept.
      if (k < 4) break;
      const int steps = 16;
      // Later segments leave out their first point, which a continued curve already has: two
      // segments give 17 + 16 = 33 points.
      for (int i = first ? 0 : 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        out.push_back({u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X + t * t * t * p[3].X,
                       u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y + t * t * t * p[3].Y, 0});
      }
      prev = p[3];
      first = false;
    }
    if (out.size() < 2) return;
    setKind(16);
    figurePoints(out.front(), out.back());
    addEntities({polyline(out, false)});
  }
  void polymarker() {
    const TkxCGMState& s = R->State;
    // Half the marker size, used as radius or as half the length of a stroke.
    double h = s.Marker.Width / 2;
    if (s.Marker.Mode == 1) {
      const double side = std::max(std::fabs(s.VdcMax.X - s.VdcMin.X), std::fabs(s.VdcMax.Y - s.VdcMin.Y));
      // Sizes in mode 1 are divided by the longer side of the extent; a side of practically zero
      // is not divided by.
      if (side > 1e-9) h /= side;
    }
    std::vector<TkxDXFEntity*> list;
    while (!R->AtElementEnd()) {
      const TFPoint p = R->ReadPoint();
      auto line = [&](double deg) {
        // The stroke goes through p and reaches h to both sides, so 0 and 90 degrees make a plus.
        const double c = std::cos(deg * CgmPi / 180) * h, sn = std::sin(deg * CgmPi / 180) * h;
        auto* l = new TkxDXFLine();
        l->Point = {p.X + c, p.Y + sn, 0};
        l->Point1 = {p.X - c, p.Y - sn, 0};
        list.push_back(l);
      };
      // Types 1 and 4 become circles, 2 a plus, 3 a star of three strokes and 5 a diagonal cross;
      // other types draw nothing.
      switch (s.Marker.Type) {
        case 1:
        case 4: {
          if (h > 0) {
            auto* ci = new TkxDXFCircle();
            ci->SetPoint(p);
            ci->SetRadius(h);
            list.push_back(ci);
          }
          break;
        }
        case 2: line(0), line(90); break;
        case 3: line(30), line(-30), line(90); break;
        case 5: line(45), line(135); break;
        default: break;
      }
    }
    // Markers report no points to the figure, so an open path goes on past them.
    setKind(18);
    addEntities(list);
  }

  // ---- text ----
  double textHeight() const {
    // A height of zero stands for one not given and becomes a hundredth of the longer side: 327.67
    // for an extent of 32767.
    const TkxCGMState& s = R->State;
    if (s.Text.Height != 0) return s.Text.Height;
    return std::max(std::fabs(s.VdcMax.X - s.VdcMin.X), std::fabs(s.VdcMax.Y - s.VdcMin.Y)) / 100;
  }
  TkxDXFStyle* fontStyle() const {
    // Slot 0 of the list is an empty placeholder, so font numbers count from 1. Numbers beyond the
    // list take the last font; 0 and below give no style.
    if (FontStyles.size() <= 1) return nullptr;
    const int64_t i = std::clamp<int64_t>(R->State.Text.FontIndex, 0, int64_t(FontStyles.size()) - 1);
    return FontStyles[std::size_t(i)];
  }
  static std::string printable(std::string S) {
    // The cast keeps bytes from 128 up from being taken for negative, and so for control
    // characters.
    for (char& c : S)
      if (uint8_t(c) < 32) c = ' ';
    return S;
  }
  // Inline format code for a piece of multi-line text, from the state at that moment. A font face
  // Arial with height 2.5 and colour value 255 gives "\fArial;\h2,5;\c255;".
  std::string formatCode() const {
    const TkxDXFStyle* st = fontStyle();
    char h[64];
    std::snprintf(h, sizeof h, "%g", R->State.Text.Height);
    std::string hs = h;
    std::replace(hs.begin(), hs.end(), '.', ',');
    return "\\f" + (st ? st->TrueTypeName : std::string()) + ";\\h" + hs + ";\\c" +
           std::to_string(uint32_t(R->State.ConvertColour(R->State.Text.Colour))) + ";";
  }
  void text(bool Restricted) {
    // The box belongs to this text alone; it is cleared so that one from an earlier restricted
    // text does not move it.
    RestrW = RestrH = 0;
    if (Restricted) {
      RestrW = R->ReadVdc();
      RestrH = R->ReadVdc();
    }
    const TFPoint at = R->ReadPoint();
    int32_t final = R->ReadEnum(TkxCGMEnum::FinalFlag);
    // Flags above 1 count as final, so such a text is not held back.
    if (final > 1) final = 1;
    const std::string str = printable(R->ReadString());
    const TkxCGMState& s = R->State;
    auto* t = new TkxDXFText();
    t->SetPoint(at);
    if (TkxDXFStyle* st = fontStyle()) t->SetStyle(st);
    t->SetHeight(textHeight());
    if (s.Text.Expansion > 0) t->SetWidthFactor(s.Text.Expansion);
    t->SetPoint1(at);
    t->SetColorCAD(TkxColorCAD(1, s.ConvertColour(s.Text.Colour)));
    t->SetText(str);
    const uint8_t h = s.Text.HAlign;
    // Centre becomes 1, right and continuous become 2, the rest left. The vertical values below
    // are folded in the same way: top and cap share one, half is the middle, bottom has its own
    // and the others sit on the baseline.
    t->SetHAlign(h == 2 ? 1 : h == 3 || h == 4 ? 2 : 0);
    const uint8_t v = s.Text.VAlign;
    t->SetVAlign(v == 1 || v == 2 ? 3 : v == 3 ? 2 : v == 5 ? 1 : 0);
    if (final == 1) {
      // A text still waiting for its continuation is emitted first, which keeps the order of the
      // file.
      if (PendingText) emitPending(14);
      Kind = Restricted ? 14 : 13;
      orient(t, str);
      applyAttributes(t);
      if (RestrW != 0 || RestrH != 0) {
        // The shift needs the text's final points and follows the styling, so the text has to be
        // loaded a second time.
        t->SetPoint(offsetPoint(t->GetPoint()));
        t->SetPoint1(offsetPoint(t->GetPoint1()));
        C.Loads(t);
      }
      add(t);
      Kind = 0;
    } else if (PendingText) {
      // A second unfinished text continues the waiting one; only its characters are used.
      appendTo(str);
      delete t;
    } else {
      // Held outside the drawing until an append element or the end of the data completes it.
      PendingText = t;
    }
  }
  TFPoint offsetPoint(const TFPoint& P) const {
    // Moves the insertion point within the box of a restricted text according to path and
    // alignment. For path 0, a width of 10 and centre alignment dx is -5; continuous alignment
    // takes the given fraction of the box instead.
    const TkxCGMTextAttr& a = R->State.Text;
    const double w = RestrW, h = RestrH;
    double dx = 0, dy = 0;
    const int H = a.HAlign, V = a.VAlign;
    switch (a.Path) {
      case 0: dx = H == 2 ? -w / 2 : H == 3 ? -w : H == 4 ? -a.ContH * w : 0; break;
      case 1: dx = H == 0 || H == 3 ? -w : H == 2 ? -w / 2 : H == 4 ? -a.ContH * w : 0; break;
      case 2:
      case 3: dx = H == 0 || H == 2 ? -w / 2 : H == 3 ? -w : H == 4 ? -a.ContH * w : 0; break;
      default: return P;
    }
    if (a.Path == 2) dy = V == 1 || V == 2 ? h : V == 3 ? h / 2 : V == 6 ? a.ContV * h : 0;
    else if (a.Path == 3) dy = V <= 2 ? h : V == 3 ? h / 2 : V == 6 ? a.ContV * h : 0;
    else dy = V == 1 ? h : V == 3 ? h / 2 : V == 6 ? a.ContV * h : 0;
    return {P.X + dx, P.Y + dy, P.Z};
  }
  // Sets reading direction and rotation from the base and up vectors and the text path.
  void orient(TkxDXFText* T, const std::string& S) {
    const TkxCGMTextAttr& a = R->State.Text;
    const double ba = angleOf(a.Base.X, a.Base.Y), ub = angleOf(a.Up.X, a.Up.Y);
    // With the base to the right the up vector should point upwards, and with the base to the left
    // downwards; otherwise the text is upside down. Base (1, 0) and up (0, -1) give 0 and 270
    // degrees, which sets the mark.
    if (((ba <= 90 || ba >= 270) && ub > 180 && ub < 360) || (ba > 90 && ba < 270 && ub >= 0 && ub <= 180))
      T->SetUpsideDown(true);
    // Path 1 runs against the base, so the characters are written in reverse order.
    if (a.Path == 1) T->SetText(printable(std::string(S.rbegin(), S.rend())));
    // Paths 2 and 3 follow the up vector and its opposite, the others the base.
    T->SetRotation(float(a.Path == 2 ? ub : a.Path == 3 ? ub + 180 : ba));
  }
  // Appends a piece to the waiting text. The first append turns the plain text into a multi-line
  // one, because only that can change font, height and colour between pieces.
  void appendTo(const std::string& S) {
    if (auto* t = kx_cast<TkxDXFText>(PendingText)) {
      auto* m = new TkxDXFMText();
      m->AssignEntity(t);
      const double h = t->GetHeight();
      // The insertion point is raised by one text height, as the new entity is placed differently
      // from the plain text.
      m->SetPoint({t->GetPoint().X, t->GetPoint().Y + h, 0});
      m->SetStyle(t->GetStyle());
      m->SetTextHeight(h);
      m->SetContents(formatCode() + t->GetText());
      m->SetAttachment(uint8_t(t->GetHAlign() + 3 * t->GetVAlign() + 1));
      m->SetLineSpacingFactor(float(t->GetWidthFactor()));
      // Deleted only after its text, style and alignment have been taken over.
      delete t;
      PendingText = m;
    }
    // The code in front of each appended piece lets it have the attributes valid now, not those of
    // the beginning.
    if (auto* m = kx_cast<TkxDXFMText>(PendingText)) m->SetContents(m->GetContents() + formatCode() + S);
  }
  // Needs a waiting text. The pointer is cleared before the text is handed over, so it cannot be
  // emitted twice.
  void emitPending(int32_t K) {
    TkxDXFEntity* t = PendingText;
    PendingText = nullptr;
    Kind = K;
    applyAttributes(t);
    add(t);
    Kind = 0;
  }
  void appendText() {
    const int32_t final = R->ReadEnum(TkxCGMEnum::FinalFlag);
    const std::string str = printable(R->ReadString());
    // Without a beginning the continuation is dropped, although its values have been read.
    if (!PendingText) return;
    appendTo(str);
    if (final != 0) emitPending(15);
  }
  // Finds or makes the text style of a font name. The name is cleaned before the search, so
  // spellings that differ only in those characters share one style.
  TkxDXFStyle* styleForFont(std::string Name) {
    Name.erase(std::remove(Name.begin(), Name.end(), '\0'), Name.end());
    std::replace(Name.begin(), Name.end(), '/', ' ');
    std::replace(Name.begin(), Name.end(), ':', ' ');
    if (auto* s = kx_cast<TkxDXFStyle>(C.Styles ? C.Styles->FindEntityByName(Name) : nullptr)) return s;
    auto* s = static_cast<TkxDXFStyle*>(C.CreateEntry(C.Styles, TkxDXFStyle::ClassInfo, Name));
    if (!s) return nullptr;
    std::string face = Name;
    // Takes the mark out of the middle and puts it before a bracket, if there is one: "Sample BT
    // Bold (X)" becomes "Sample Bold BT (X)". Three characters are erased so that one blank
    // remains.
    if (auto p = face.find(" BT "); p != std::string::npos) {
      face.erase(p, 3);
      if (auto q = face.find(" ("); q != std::string::npos) face.insert(q, " BT");
    }
    if (auto p = face.find(" PS "); p != std::string::npos) face.erase(p, 3);
    s->TrueTypeName = face;
    s->FontStyle = uint8_t((face.find(" Bold") != std::string::npos ? kxFontBold : 0) |
                           (face.find(" Italic") != std::string::npos ? kxFontItalic : 0));
    // The installed font of that face, else Arial.
    const std::string file = GetFontFileName(face);
    s->SetPrimaryFont(file.empty() ? std::string("Arial.ttf") : file);
    C.Loads(s);
    return s;
  }

  // Counts the cells of a cell or tile array against the file's total;
  // false (and a note in the load report, once) past it.
  bool takeCells(int64_t N) {
    // Compared by subtraction, so a huge N cannot overflow the sum. A refused array is not
    // counted, and a smaller one after it may still fit.
    if (N > CGMMaxFileCells - CellsMade) {
      if (!CellsCutNoted)
        C.LoadReport.PictureMessages.push_back(
            "Rasterbilder über die zulässige Gesamtgröße der Datei hinaus wurden ausgelassen.");
      CellsCutNoted = true;
      return false;
    }
    CellsMade += N;
    return true;
  }

  // ---- cell arrays ----
  void cellArray() {
    // P and Q are opposite corners of the array; the third point is the corner at the end of the
    // first row.
    const TFPoint P = R->ReadPoint(), Q = R->ReadPoint(), Rr = R->ReadPoint();
    const int64_t nx = R->ReadInteger(), ny = R->ReadInteger();
    // The sides are limited before they are multiplied, so the product cannot overflow.
    if ((nx == 0 && ny == 0) || nx > 32768 || ny > 32768 || nx <= 0 || ny <= 0 || nx * ny > CgmMaxCells) return;
    if (!takeCells(nx * ny)) return;
    // The array may bring its own colour precision and extents. The guard puts the old state back
    // on each way out, also when reading throws.
    const TkxCGMState saved = R->State;
    struct Restore {
      TkxCGMReader& R;
      const TkxCGMState& S;
      ~Restore() { R.State = S; }
    } restore{*R, saved};
    TkxCGMState& s = R->State;
    const int64_t local = R->ReadInteger();
    int32_t prec;
    if (s.SelectionMode == 1) {
      if (local != 0) s.ColourPrec = int32_t(local);
      prec = s.ColourPrec;
      // The largest value of the precision: 8 bits give 255. 32 is treated apart because shifting
      // a 32-bit value by 32 is undefined.
      const uint32_t m = prec >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << std::clamp(prec, 1, 31)) - 1;
      s.ExtentMin = {0, 0, 0, 0};
      s.ExtentMax = {m, m, m, m};
    } else {
      if (local != 0) s.ColourIndexPrec = int32_t(local);
      prec = s.ColourIndexPrec;
    }
    const int32_t mode = R->ReadCellRepresentation();
    // Direct colours count three components, so 8 bits make 24; indexes up to 8 bits keep their
    // depth and larger ones become 24. A depth outside the list below leaves the array out.
    int32_t bits = s.SelectionMode == 1 ? (s.ColourModel == 3 ? 24 : prec * 3) : (prec < 9 ? prec : 24);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return;
    platform::Image img{int32_t(nx), int32_t(ny)};
    if (img.empty()) return;
    for (int64_t y = 0; y < ny; ++y) {
      // Bits are read per row: each row starts afresh and is aligned at its end, so leftover bits
      // do not leak into the next.
      R->BeginBits();
      int64_t x = 0;
      while (x < nx) {
        if (R->AtElementEnd()) break;
        // Mode 0 stores a length before each colour; otherwise each cell has a colour of its own.
        const int64_t run = mode == 0 ? int64_t(R->ReadInteger()) : 1;
        const int32_t c = R->ReadColourAsRGB();
        for (int64_t k = 0; k < std::max<int64_t>(run, 0) && x < nx; ++k, ++x)
          img.setPixel(int32_t(x), int32_t(y), uint32_t(c) & 0xFFFFFF);
        // A run of zero or less still uses up a cell, so the loop makes progress.
        if (run <= 0) ++x;
      }
      R->EndBits();
      R->AlignRow();
      if (R->AtElementEnd() && y + 1 < ny) break;
    }
    TkxBitmap bmp;
    bmp.AssignFromImage(img, BitCountToPixelFormat(bits == 15 || bits == 16 || bits == 32 ? 24 : bits));
    auto* e = new TkxDXFImageEnt();
    if (auto g = BitmapToRasterGraphic(bmp)) e->SetGraphic(*g);
    // The fourth corner of the parallelogram, where the last row starts: P = (0, 0), Q = (10, 5)
    // and Rr = (10, 0) give (0, 5). VVector points from there back towards the first row, and both
    // vectors measure one cell.
    e->SetPoint({P.X + Q.X - Rr.X, P.Y + Q.Y - Rr.Y, 0});
    e->UVector = {(Rr.X - P.X) / double(nx), (Rr.Y - P.Y) / double(nx), 0};
    e->VVector = {(Rr.X - Q.X) / double(ny), (Rr.Y - Q.Y) / double(ny), 0};
    e->Size = {double(nx), double(ny), 1};
    C.Loads(e);
    add(e);
  }

  // ---- tile arrays ----
  void beginTileArray() {
    // Dropped first, so if the new array is refused, its tiles find none and are ignored.
    Tiles.reset();
    auto t = std::make_unique<TileArray>();
    t->Position = R->ReadPoint();
    R->ReadPathDirections(t->PathDir, t->LineDir);
    t->TilesPath = R->ReadInteger();
    t->TilesLine = R->ReadInteger();
    t->CellsPath = R->ReadInteger();
    t->CellsLine = R->ReadInteger();
    t->SizePath = R->ReadReal();
    t->SizeLine = R->ReadReal();
    // Four values that are not used, read to keep the order of the element.
    R->ReadInteger(), R->ReadInteger(), R->ReadInteger(), R->ReadInteger();
    const int64_t w = t->CellsPath * t->TilesPath, h = t->CellsLine * t->TilesLine;
    // The count against the file's total comes last, so only an array that passes the other limits
    // uses it up.
    if (t->CellsPath <= 0 || t->CellsLine <= 0 || t->TilesPath <= 0 || t->TilesLine <= 0 || w > 65535 || h > 65535 ||
        w * h > CgmMaxCells || !takeCells(w * h))
      return;
    t->Pixels.resize(int32_t(w), int32_t(h));
    // White to begin with, so tiles that are missing or cannot be decoded stay blank.
    for (int32_t y = 0; y < int32_t(h); ++y)
      for (int32_t x = 0; x < int32_t(w); ++x) t->Pixels.setPixel(x, y, 0xFFFFFF);
    Tiles = std::move(t);
  }
  // The rest of the element's data as bytes.
  std::string restBytes() {
    // Binary files hold the bytes as they are; in the other encodings they are gathered eight bits
    // at a time, up to the cell limit.
    if (R->IsBinary()) return R->ElementBytes();
    std::string out;
    R->BeginBits();
    while (!R->AtElementEnd() && out.size() < std::size_t(CgmMaxCells)) out += char(R->ReadBits(8));
    R->EndBits();
    return out;
  }
  // Pixels of a decoded picture placed at the origin, clipped to the array.
  static void placePicture(platform::Image& Into, const platform::Image& Picture, int32_t Ox, int32_t Oy) {
    // A picture that starts outside gives a negative size, and the loops do not run. Its size is
    // kept; a picture smaller than the tile leaves the rest as it was.
    const int32_t w = std::min(Picture.width(), Into.width() - Ox), h = std::min(Picture.height(), Into.height() - Oy);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) Into.setPixel(Ox + x, Oy + y, Picture.pixel(x, y));
  }
  // Compression types 2 (group 4 fax), 5 (bitmap), 6 (run length), 7 (JPEG)
  // and 9 (PNG). Cells of one bit and fax cells pick the background or the
  // foreground. Other compressions leave the tile as it was allocated.
  void tile(bool Bitonal) {
    if (!Tiles) return;
    int64_t type = R->ReadIndex();
    // Values out of range become 10, which the switch below ignores.
    if (type < 0 || type > 10) type = 10;
    int64_t padding = R->ReadInteger();
    // Entry 0 is the background and entry 1 the foreground, white and black unless a bitonal tile
    // names its own.
    int32_t table[2] = {0xFFFFFF, 0};
    if (Bitonal) {
      table[0] = R->ReadColourAsRGB();
      table[1] = R->ReadColourAsRGB();
    } else {
      const TkxCGMState saved = R->State;
      R->ReadInteger();
      R->State = saved;
    }
    TileArray& t = *Tiles;
    // With three tiles along the path, tile 5 lies in column 2 of row 1.
    const int64_t col = t.Counter % t.TilesPath, row = t.Counter / t.TilesPath;
    // Counted before anything can fail, so a tile that is skipped still keeps its place and the
    // next one is not shifted.
    ++t.Counter;
    if (row >= t.TilesLine) return;
    if (Bitonal && t.TilesPath * t.TilesLine == 1) padding = 0;
    // The data record before the cells; for PNG its first bytes carry the
    // picture's header, which the data then continue.
    std::string png;
    const int64_t n = R->ReadPreloadLength();
    if (type == 9 && n >= 30) {
      png = std::string("\x89PNG\r\n\x1A\n", 8);
      // The four values in front are passed over; the next 26 are appended to the signature as
      // bytes, and the element's remaining data follow in the case for type 9.
      for (int i = 0; i < 4; ++i) R->ReadIntegerOfType(2);
      for (int i = 0; i < 26; ++i) png += char(R->ReadIntegerOfType(2));
      R->ReadIntegerOfType(2);
      for (int64_t i = 30; i < n && !R->AtElementEnd(); ++i) R->ReadIntegerOfType(2);
    } else {
      for (int64_t i = 0; i < n && !R->AtElementEnd(); ++i) R->ReadIntegerOfType(2);
    }
    int64_t width = t.CellsPath;
    // Rows are stored rounded up to a multiple of the padding: 100 cells at a padding of 32 take
    // 128.
    if (padding > 0 && padding <= 65535) width = (width + padding - 1) / padding * padding;
    // Checked again because padding can make a row much wider than the array.
    if (width * t.CellsLine > CgmMaxCells) return;
    const int32_t ox = int32_t(col * t.CellsPath), oy = int32_t(row * t.CellsLine);
    switch (type) {
      case 2: {
        const std::string data = restBytes();
        std::vector<uint8_t> cells;
        // Decoded at the padded width, since the codes refer to it; only the cells of the tile are
        // copied. Rows that were not reached keep their white.
        const TkxFaxResult r = CgmDecodeGroup4(reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                                               int32_t(width), int32_t(t.CellsLine), cells);
        for (int32_t y = 0; y < r.Rows; ++y)
          for (int32_t x = 0; x < int32_t(t.CellsPath); ++x)
            t.Pixels.setPixel(ox + x, oy + y,
                              uint32_t(table[cells[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 1]) &
                                  0xFFFFFF);
        return;
      }
      case 7: {
        platform::Image picture;
        if (platform::jpegDecode(restBytes(), picture)) placePicture(t.Pixels, picture, ox, oy);
        return;
      }
      case 9: {
        png += restBytes();
        platform::Image picture;
        if (platform::pngDecode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), picture))
          placePicture(t.Pixels, picture, ox, oy);
        return;
      }
      case 5:
      case 6: break;
      default: return;
    }
    for (int64_t y = 0; y < t.CellsLine && !R->AtElementEnd(); ++y) {
      R->BeginBits();
      for (int64_t x = 0; x < width && !R->AtElementEnd();) {
        // Type 6 has a 16-bit length before the colour bit, type 5 just one bit per cell.
        const int64_t run = type == 6 ? int64_t(R->ReadBits(16)) : 1;
        const int32_t c = table[R->ReadBits(1) & 1];
        // Padding cells are read and counted, but not drawn.
        for (int64_t k = 0; k < run && x < width; ++k, ++x)
          if (x < t.CellsPath) t.Pixels.setPixel(ox + int32_t(x), oy + int32_t(y), uint32_t(c) & 0xFFFFFF);
        // A run of zero still moves on by one cell, so the row comes to an end.
        if (run == 0) ++x;
      }
      R->EndBits();
    }
  }
  void endTileArray() {
    if (!Tiles) return;
    // Taken out of the loader first, so the array is closed whatever happens below, and later
    // tiles are ignored.
    std::unique_ptr<TileArray> t = std::move(Tiles);
    TkxBitmap bmp;
    bmp.AssignFromImage(t->Pixels, pf24bit);
    // From cells per unit to units per cell: 4 gives 0.25.
    const double sx = t->SizePath != 0 ? 1 / t->SizePath : 1, sy = t->SizeLine != 0 ? 1 / t->SizeLine : 1;
    const double w = t->Pixels.width(), h = t->Pixels.height();
    auto* e = new TkxDXFImageEnt();
    if (auto g = BitmapToRasterGraphic(bmp)) e->SetGraphic(*g);
    e->SetPoint({t->Position.X, t->Position.Y - h * sy, 0});
    const double pa = t->PathDir * CgmPi / 2, la = (t->LineDir * 180 + 270) * CgmPi / 180;
    e->UVector = {std::cos(pa) * sx, std::sin(pa) * sx, 0};
    e->VVector = {std::cos(la) * sy, std::sin(la) * sy, 0};
    e->Size = {w, h, 1};
    C.Loads(e);
    add(e);
  }

  // ---- state elements ----
  TkxCGMColour readDirect() { return R->ReadDirectColour(); }

  // Reads the elements nested in a defaults element as if they stood in the file, by putting a
  // second reader over their bytes in place of R and running the same loop.
  void defaultsReplacement() {
    // Defaults inside defaults are not read: each level would shrink the
    // data by two bytes only and nest without end.
    if (!R->IsBinary() || InDefaults) return;
    InDefaults = true;
    struct Leave {
      bool& F;
      ~Leave() { F = false; }
    } leave{InDefaults};
    auto inner = std::make_unique<TkxCGMReaderBin>();
    // The inner reader starts with the precisions and attributes valid so far, or its values would
    // be read in the wrong form.
    inner->State = R->State;
    inner->Load(R->ElementBytes());
    std::unique_ptr<TkxCGMReader> outer = std::move(R);
    R = std::move(inner);
    // Whatever goes wrong inside, the outer reader has to be put back, so nothing may leave this
    // method here.
    try {
      loop();
    } catch (...) {
    }
    // The changed state is the purpose of the element and is carried back to the outer reader.
    outer->State = R->State;
    R = std::move(outer);
    // A stop raised inside ends only the defaults; the rest of the file is still read.
    Stopped = false;
  }

  void dispatch(int32_t E) {
    // Elements without an index in the table are ignored, and the loop skips their data.
    if (E < 0 || E >= int32_t(handlers().size())) return;
    TkxCGMState& s = R->State;
    switch (handlers()[std::size_t(E)]) {
      case hBegPic: beginPicture(); break;
      case hBegPicBody: beginPictureBody(); break;
      case hBegFigure:
        // A figure has one fill for all its parts. It is opened before Fig exists, and the fresh
        // figure, having no path yet, only gets an empty first boundary.
        closeFill(nullptr);
        beginFill();
        Fig = std::make_unique<Figure>();
        closeFigurePath(true);
        break;
      case hEndFigure:
        // The path is closed while the figure and its fill are still there; the line that closes
        // it needs both.
        closeFigurePath(false);
        Fig.reset();
        closeFill(nullptr);
        break;
      case hNewRegion: closeFigurePath(true); break;
      case hConnEdge:
        if (Fig) {
          Fig->Connect = true;
          // Kept now because End moves on when the next element reports its points.
          Fig->SavedEnd = Fig->End;
        }
        break;
      case hMfVersion: R->ReadInteger(); break;
      case hMfDesc: R->ReadString(); break;
      case hVdcType: s.SetVdcType(R->ReadEnum(TkxCGMEnum::VdcType)); break;
      case hIntegerPrec: s.IntegerPrec = R->ReadPrecisionType(); break;
      case hIndexPrec: s.IndexPrec = R->ReadPrecisionType(); break;
      case hNamePrec: s.NamePrec = R->ReadPrecisionType(); break;
      case hVdcIntegerPrec: s.VdcIntegerPrec = R->ReadPrecisionType(); break;
      case hRealPrec: s.RealPrec = R->ReadRealPrecisionType(); break;
      case hVdcRealPrec: s.VdcRealPrec = R->ReadRealPrecisionType(); break;
      case hColrPrec:
        // A precision outside 1 to 32 is ignored and the old one stays valid.
        if (const int32_t b = R->ReadColourPrecisionBits(); b > 0 && b <= 32) s.ColourPrec = b;
        break;
      case hColrIndexPrec:
        if (const int32_t b = R->ReadColourPrecisionBits(); b > 0 && b <= 32) s.ColourIndexPrec = b;
        break;
      case hMaxColrIndex: s.MaxColourIndex = int32_t(R->ReadComponent(s.ColourIndexPrec)); break;
      case hColrValueExt:
        if (s.ColourModel == 0 || s.ColourModel == 3) {
          const TkxCGMColour a = readDirect(), b = readDirect();
          s.ExtentMin = a.V;
          s.ExtentMax = b.V;
        }
        break;
      case hMfElemList: break;
      case hDefaults: defaultsReplacement(); break;
      case hFontList:
        while (!R->AtElementEnd()) {
          const std::string n = R->ReadString();
          // An empty name ends the list, so a reader that gets nowhere cannot loop for ever.
          if (n.empty()) break;
          // Names are appended in file order behind the empty slot 0, so the first one is font 1.
          if (FontStyles.size() < 4096) FontStyles.push_back(styleForFont(n));
        }
        break;
      case hCharSetList:
        while (!R->AtElementEnd()) {
          const int32_t type = R->ReadEnum(TkxCGMEnum::CharSetType);
          if (R->AtElementEnd()) break;
          s.AddCharacterSet(type, R->ReadString());
        }
        break;
      case hCharCoding:
        if (const int32_t v = R->ReadEnum(TkxCGMEnum::CharCoding); v >= 0 && v <= 3) s.CharCoding = uint8_t(v);
        break;
      case hColrModel: s.SetColourModel(R->ReadEnum(TkxCGMEnum::ColourModel)); break;
      case hScaleMode: {
        const int32_t m = R->ReadEnum(TkxCGMEnum::ScalingMode);
        if (m != 0 && m != 1) break;
        s.ScalingMode = uint8_t(m);
        double f = R->IsBinary() ? R->ReadRealOfType(s.RealPrec == 2 ? 2 : 1) : R->ReadReal();
        // A scale of zero or below becomes 1; applyAttributes divides by it.
        s.MetricScale = f < 1e-15 ? 1.0 : f;
        break;
      }
      case hColrMode: s.SetSelectionMode(R->ReadEnum(TkxCGMEnum::ColourSelection)); break;
      case hLineWidthMode: s.SetWidthMode(s.Line, R->ReadEnum(TkxCGMEnum::WidthMode)); break;
      case hMarkerSizeMode: s.SetWidthMode(s.Marker, R->ReadEnum(TkxCGMEnum::WidthMode)); break;
      case hEdgeWidthMode: s.SetWidthMode(s.Edge, R->ReadEnum(TkxCGMEnum::WidthMode)); break;
      case hVdcExt: {
        const TFPoint a = R->ReadPoint(), b = R->ReadPoint();
        s.SetVdcExtent(a, b);
        break;
      }
      case hBackColr: {
        const TkxCGMColour c = readDirect();
        // The background is stored as entry 0 of the colour table, where beginPictureBody finds
        // it.
        s.Table[0] = s.ConvertColour(c);
        break;
      }
      case hColrTable: {
        // The element gives a first index and then colours for it and the ones after it, up to
        // 65535.
        int64_t i = R->ReadComponent(s.ColourIndexPrec);
        while (!R->AtElementEnd() && i <= 65535) s.SetTableEntry(i++, s.ConvertColour(readDirect()));
        break;
      }
      case hLineEdgeTypeDef: {
        const int64_t idx = R->ReadIndex();
        // Only negative indexes may be defined by a file; the others are fixed.
        if (idx >= 0) break;
        const std::string name = lineTypeName(int32_t(std::max<int64_t>(idx, -2147483647)));
        // The first definition of a number stays; a repeated one is ignored.
        if (C.LineTypeByName(name)) break;
        R->ReadSize(s.Line.Mode);
        auto* lt = static_cast<TkxDXFLineType*>(C.CreateEntry(C.LineTypes, TkxDXFLineType::ClassInfo, name));
        if (!lt) break;
        // A list that breaks off keeps the dashes read so far, and the line type is still loaded.
        try {
          // Dashes and gaps take turns, and gaps are negative: lengths 4 and 2 become 1 and -0.5.
          double sign = 1;
          int n = 0;
          while (!R->AtElementEnd() && n++ < 1024) {
            lt->GetLines()->AddDash(sign * double(R->ReadInteger()) * 0.25);
            lt->GetLines()->SetFlag(true);
            sign = -sign;
          }
        } catch (...) {
        }
        C.Loads(lt);
        break;
      }
      case hHatchStyleDef: {
        const int64_t idx = R->ReadIndex();
        R->ReadEnum(TkxCGMEnum::Plain);
        HatchStyle hs;
        // The braces guarantee that x is read before y; as function arguments the two reads would
        // have no fixed order.
        hs.Dir1 = {R->ReadSize(s.Fill.Mode), R->ReadSize(s.Fill.Mode), 0};
        hs.Dir2 = {R->ReadSize(s.Fill.Mode), R->ReadSize(s.Fill.Mode), 0};
        if (HatchStyles.size() < 4096) HatchStyles[int32_t(std::clamp<int64_t>(idx, -1000000, 1000000))] = hs;
        break;
      }
      case hClipRect: {
        if (ClipInsert) closeInsert(ClipInsert);
        // A new rectangle ends the running clip and switches clipping off; a clip element has to
        // turn it on again.
        s.Clip = false;
        s.ClipMin = R->ReadPoint();
        s.ClipMax = R->ReadPoint();
        break;
      }
      case hClip: {
        if (ClipInsert) closeInsert(ClipInsert);
        s.Clip = R->ReadEnum(TkxCGMEnum::EdgeFlag) > 0;
        // Scale 1, because this insert lies inside the picture insert, which already scales.
        if (s.Clip) ClipInsert = makeInsert(true, s.ClipMin, s.ClipMax, {1, 1, 1});
        break;
      }
      case hLine: polylineElement(false); break;
      case hPolygon: polylineElement(true); break;
      case hDisjtLine: disjointPolyline(); break;
      case hPolygonSet: polygonSet(); break;
      case hMarker: polymarker(); break;
      case hRect: rectangle(); break;
      case hCircle: circle(); break;
      case hArc3Pt: arc3(false); break;
      case hArc3PtClose: arc3(true); break;
      case hArcCtr: arcCentre(false); break;
      case hArcCtrClose: arcCentre(true); break;
      case hEllipse:
      case hEllipArc:
      case hEllipArcClose:
        try {
          ellipse(handlers()[std::size_t(E)] == hEllipse ? 0 : handlers()[std::size_t(E)] == hEllipArc ? 1 : 2);
        } catch (...) {
          // A failure here stops the loop after this element instead of passing the exception on.
          Stopped = true;
        }
        break;
      case hPolyBezier: polyBezier(); break;
      case hText: text(false); break;
      case hRestrText: text(true); break;
      case hApndText: appendText(); break;
      case hCellArray: cellArray(); break;
      case hGdp: gdp(); break;
      case hBegTileArray: beginTileArray(); break;
      case hEndTileArray: endTileArray(); break;
      case hTile: tile(false); break;
      case hBitonalTile: tile(true); break;
      case hLineType: s.Line.Type = int32_t(R->ReadIndex()); break;
      case hEdgeType: s.Edge.Type = int32_t(R->ReadIndex()); break;
      case hLineWidth: s.Line.Width = R->ReadSize(s.Line.Mode); break;
      case hEdgeWidth: s.Edge.Width = R->ReadSize(s.Edge.Mode); break;
      case hMarkerSize: break;
      case hLineColr: s.Line.Colour = R->ReadColour(), s.Line.ColourSet = true; break;
      case hEdgeColr: s.Edge.Colour = R->ReadColour(), s.Edge.ColourSet = true; break;
      case hMarkerColr: s.Marker.Colour = R->ReadColour(), s.Marker.ColourSet = true; break;
      case hFillColr: s.Fill.Colour = R->ReadColour(), s.Fill.ColourSet = true; break;
      case hTextColr: s.Text.Colour = R->ReadColour(), s.Text.ColourSet = true; break;
      case hMarkerType: s.Marker.Type = int32_t(R->ReadIndex() & 127); break;
      case hHatchIndex: s.Fill.HatchIndex = int32_t(R->ReadIndex()); break;
      case hIntStyle: {
        const int32_t v = R->ReadEnum(TkxCGMEnum::InteriorStyle);
        // Style 4 stands in for values that are unknown, so they are not filled.
        s.Fill.Style = uint8_t(v >= 0 && v <= 6 && v != 4 ? v : 4);
        break;
      }
      case hEdgeVis: s.Edge.Visible = R->ReadEnum(TkxCGMEnum::EdgeFlag) == 1; break;
      case hLineCap: {
        const int32_t v = R->ReadEnum(TkxCGMEnum::LineCap);
        const uint16_t cap = v == 1 || v == 3 ? 0 : v == 4 ? 0x100 : 0x200;
        // Cap and join share one value; the mask keeps the join bits while the cap bits are
        // replaced, and the join element does the reverse.
        s.Line.CapJoin = uint16_t((s.Line.CapJoin & 0xF000) | cap);
        break;
      }
      case hLineJoin: {
        const int32_t v = R->ReadEnum(TkxCGMEnum::LineJoin);
        const uint16_t join = v == 1 || v == 3 ? 0 : v == 4 ? 0x1000 : 0x2000;
        s.Line.CapJoin = uint16_t((s.Line.CapJoin & 0x0F00) | join);
        break;
      }
      case hTextFontIndex: s.Text.FontIndex = int32_t(std::clamp<int64_t>(R->ReadIndex(), -1, 1 << 20)); break;
      case hCharExpan: s.Text.Expansion = R->ReadReal(); break;
      case hCharHeight: s.Text.Height = R->ReadVdc(); break;
      case hCharOri: {
        // Up vector first, then base vector; the order of the reads is the order of the data.
        const double ux = R->ReadVdc(), uy = R->ReadVdc(), bx = R->ReadVdc(), by = R->ReadVdc();
        s.Text.Up = {ux, uy, 0};
        s.Text.Base = {bx, by, 0};
        break;
      }
      case hTextPath: {
        const int32_t v = R->ReadEnum(TkxCGMEnum::TextPath);
        // The value 4 leaves the path as it is; other values out of range become 0.
        if (v != 4) s.Text.Path = v >= 0 && v <= 3 ? v : 0;
        break;
      }
      case hTextAlign: {
        const int32_t h = R->ReadEnum(TkxCGMEnum::HAlign), v = R->ReadEnum(TkxCGMEnum::VAlign);
        s.Text.HAlign = uint8_t(h >= 0 && h <= 4 ? h : 0);
        s.Text.VAlign = uint8_t(v >= 0 && v <= 6 ? v : 0);
        s.Text.ContH = R->ReadReal();
        s.Text.ContV = R->ReadReal();
        break;
      }
      default: break;
    }
  }

  void finishHatches() {}

  // ---- seismic traces (generalized drawing primitives -4 and -5) ----
  //
  // How the element is read, as this program takes it:
  // - after the identifier the header's values follow at once: four
  //   points, one 16-bit value that is passed over (in clear text one
  //   integer), six reals, three integers, two reals and three integers;
  // - reals and integers of the header follow the file's real and integer
  //   precisions, points its VDC type;
  // - a variable-area polygon between samples s and s + 1, and a density
  //   bar of sample s, take the colour of sample s.
  struct Sism {
    // The group the header was read in. A header in another group starts with a fresh record, so
    // Wiggle cannot point into the wrong block.
    TkxDXFEntity* Group = nullptr;
    TFPoint P[4]{};
    // As used below: R[1] scales the sample spacing, R[2] the amplitude, R[3] the trace spacing;
    // R[5] and R[6] are the levels for areas and the curve.
    double R[7]{};  // R[1] .. R[6]
    int64_t Mode = 0, Type = 0, Count = 0;
    double D1 = 0, D2 = 0;
    int64_t Trace = 0;
    std::vector<double> Samples;
    std::vector<int32_t> Colours;
    // Curve entity shared by the traces; it belongs to the drawing, not to this record.
    TkxFlatPoly* Wiggle = nullptr;
  };
  static constexpr int64_t MaxSeismicSamples = 1 << 20;

  void gdp() {
    const int64_t id = R->ReadInteger();
    if (id == -4) seismicHeader();
    else if (id == -5) seismicTrace();
  }

  void seismicHeader() {
    // Headers in the same group reuse the record, so their traces go on filling the same curve
    // entity.
    if (!Seismic || Seismic->Group != group()) {
      Seismic = std::make_unique<Sism>();
      Seismic->Group = group();
    }
    Sism& z = *Seismic;
    z.Samples.clear();
    z.Colours.clear();
    z.Trace = 0;
    for (TFPoint& p : z.P) p = R->ReadPoint();
    (void)R->ReadIntegerOfType(3);
    for (int i = 1; i <= 6; ++i) z.R[i] = R->ReadReal();
    z.Mode = R->ReadInteger();
    z.Type = R->ReadInteger();
    z.Count = R->ReadInteger();
    z.D1 = R->ReadReal();
    z.D2 = R->ReadReal();
    for (int i = 0; i < 3; ++i) (void)R->ReadInteger();
    // A header that asks for more samples than a trace can sensibly hold
    // (or none), or for samples of an unknown type, leaves no trace to draw.
    if (z.Count <= 0 || z.Count > MaxSeismicSamples || z.Type < 0 || z.Type > 5) Seismic.reset();
  }

  void seismicTrace() {
    // Without a valid header there is nothing to scale the samples with.
    if (!Seismic) return;
    Sism& z = *Seismic;
    const bool coloured = z.Type == 4 || z.Type == 5;
    // A trace shorter than the header says is drawn as far as it goes, so
    // that what a file makes stays in proportion to its size.
    z.Samples.clear();
    z.Colours.clear();
    for (int64_t i = 0; i < z.Count && !R->AtElementEnd(); ++i) {
      double v = 0;
      switch (z.Type) {
        case 0: v = double(R->ReadIntegerOfType(3)); break;
        case 1: v = double(R->ReadIntegerOfType(6)); break;
        case 2: v = R->ReadReal(); break;
        case 3: case 5: v = double(R->ReadIntegerOfType(2)); break;
        case 4: v = double(R->ReadIntegerOfType(4)); break;
        default: break;
      }
      z.Samples.push_back(v);
      // In types 4 and 5 a colour index follows each sample, so Colours stays in step with
      // Samples.
      if (coloured) z.Colours.push_back(R->State.ConvertColour(R->ReadIndexedColour()));
    }
    // Counted before drawing; seismicBaseX expects the first trace to be number 1.
    ++z.Trace;
    const double p2x = z.P[2].X;
    const double sign = p2x < 0 ? -1 : p2x > 0 ? 1 : 0;
    double m = 1;
    switch (z.Type) {
      case 0: case 4: m = 32767; break;
      case 1: m = 2147483647; break;
      case 2: m = 1.7e308; break;
      case 3: case 5: m = 127; break;
      default: break;
    }
    // Divides by the full range of the sample type; sign and p2x together make the absolute value.
    // Type 3 with a sample of 127, p2x = -10 and R[2] = 2 gives 20. If p2x is 0, all samples
    // become 0.
    for (double& v : z.Samples) v = v * sign * p2x * z.R[2] / m;
    int64_t mode = z.Mode;
    if (mode > 127) mode |= 64;
    const double r2 = z.R[2], r5 = z.R[5], r6 = z.R[6];
    // The bits of the mode are independent and may be combined. The curve is drawn last, so it
    // comes after the areas and bars.
    if (mode & 64) seismicArea(std::max(r5, 0.0) * r2, r6 * r2, true);
    if (mode & 32) seismicArea(std::min(r6, 0.0) * r2, r5 * r2, true);
    if (mode & 16) seismicDensity();
    if (mode & 8) seismicDensity();
    if (mode & 4) seismicArea(std::min(r6, 0.0) * r2, r5 * r2, false);
    if (mode & 2) seismicArea(std::min(r6, 0.0) * r2, r5 * r2, false);
    if (mode & 1) seismicWiggle(r6 * r2, r5 * r2);
    z.Colours.clear();
  }

  double seismicBaseX() const {
    // Zero line of the current trace: the third trace lies two spacings from P[0].
    const Sism& z = *Seismic;
    return z.P[0].X + double(z.Trace - 1) * z.R[3] * z.P[3].X;
  }
  double seismicY(int64_t S) const {
    const Sism& z = *Seismic;
    return z.P[0].Y + double(S) * z.R[1] * z.P[1].Y;
  }
  // Where the trace between samples S and S + 1 crosses the level.
  double seismicCrossing(double L, int64_t S) const {
    // Linear interpolation between the two samples. For L = 1, values 0 and 4 and heights 10 and
    // 20 it gives 12.5. The samples must differ, which holds where the callers see a crossing.
    const Sism& z = *Seismic;
    const double v0 = z.Samples[size_t(S)], v1 = z.Samples[size_t(S + 1)];
    return ((L - v1) * seismicY(S) + (v0 - L) * seismicY(S + 1)) / (v0 - v1);
  }

  void seismicHatch(const std::vector<TF2DPoint>& Corners, int32_t Colour) {
    // Fewer than three corners make no area, and one coordinate that is not finite would spoil the
    // box.
    if (Corners.size() < 3) return;
    for (const TF2DPoint& p : Corners)
      if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
    TkxCADPolyPolygon polygon;
    auto loop = std::make_unique<TF2DPointList>();
    for (const TF2DPoint& p : Corners) loop->Add(p);
    polygon.AddPolygon(std::move(loop));
    // The foreground colour is a special value and must not be wrapped as a plain colour.
    polygon.SetColorCAD(Colour == clForegroundCAD ? IntToColorCAD(Colour) : TkxColorCAD(1, Colour));
    auto* h = new TkxFlatHatch;
    h->SetLayer(C.LayerByName("0"));
    h->AppendPolygon(polygon);
    // Top is the larger Y and bottom the smaller one; the box starts at the first corner and
    // grows.
    TFRect box{Corners[0].X, Corners[0].Y, 0, Corners[0].X, Corners[0].Y, 0};
    for (const TF2DPoint& p : Corners) {
      box.Left = std::min(box.Left, p.X);
      box.Right = std::max(box.Right, p.X);
      box.Top = std::max(box.Top, p.Y);
      box.Bottom = std::min(box.Bottom, p.Y);
    }
    h->SetBox(box);
    C.Loads(h);
    add(h);
  }

  // Fills the strip between the trace and level Q, cut off at level P. It goes interval by
  // interval, and the corner list depends on where both samples lie.
  void seismicArea(double Q, double P, bool Coloured) {
    const Sism& z = *Seismic;
    const double x0 = seismicBaseX();
    // -1 below (beyond Q, away from P), 0 inside, 1 above (beyond P), 2 on a level.
    const auto where = [&](double v) {
      // The products make the test work for P on either side of Q: with Q = 0 and P = -5, a value
      // of 2 gives -1 and a value of -7 gives 1.
      if (v == Q || v == P) return 2;
      if ((v - Q) * (P - Q) < 0) return -1;
      if ((v - P) * (P - Q) > 0) return 1;
      return 0;
    };
    const auto n = int64_t(z.Samples.size());
    for (int64_t s = 0; s + 1 < n; ++s) {
      const double v0 = z.Samples[size_t(s)], v1 = z.Samples[size_t(s + 1)];
      const int a = where(v0), b = where(v1);
      const double y0 = seismicY(s), y1 = seismicY(s + 1);
      std::vector<TF2DPoint> c;
      // The trace enters the strip: a triangle from the crossing to the second sample and back to
      // the level. The other cases add corners where the trace passes P or starts inside.
      if (a == -1 && b == 0) c = {{x0 + Q, seismicCrossing(Q, s)}, {x0 + v1, y1}, {x0 + Q, y1}};
      else if (a == -1 && b == 1)
        c = {{x0 + Q, seismicCrossing(Q, s)}, {x0 + P, seismicCrossing(P, s)}, {x0 + P, y1}, {x0 + Q, y1}};
      else if (a == 0 && b == 0) c = {{x0 + Q, y0}, {x0 + v0, y0}, {x0 + v1, y1}, {x0 + Q, y1}};
      else if (a == 0 && b == 1)
        c = {{x0 + Q, y0}, {x0 + v0, y0}, {x0 + P, seismicCrossing(P, s)}, {x0 + P, y1}, {x0 + Q, y1}};
      else if (a == 1 && b == 1) c = {{x0 + Q, y0}, {x0 + P, y0}, {x0 + P, y1}, {x0 + Q, y1}};
      else if (a == 1 && b == 0)
        c = {{x0 + Q, y0}, {x0 + P, y0}, {x0 + P, seismicCrossing(P, s)}, {x0 + v1, y1}, {x0 + Q, y1}};
      else if (a == 0 && b == -1) c = {{x0 + Q, y0}, {x0 + v0, y0}, {x0 + Q, seismicCrossing(Q, s)}};
      if (c.empty()) continue;
      seismicHatch(c, Coloured && !z.Colours.empty() ? z.Colours[size_t(s)] : clForegroundCAD);
    }
  }

  void seismicDensity() {
    const Sism& z = *Seismic;
    const double x0 = seismicBaseX();
    const double f = z.P[2].X * z.R[2];
    // Both sides of the bars are at fixed distances from the zero line, so the sample shows in the
    // colour, not in the width.
    const double xa = x0 + z.D1 * f, xb = x0 + z.D2 * f;
    for (int64_t s = 0; s < int64_t(z.Samples.size()); ++s) {
      // A bar reaches from its sample to the place of the next one, so the last sample has a bar
      // too.
      const double y0 = seismicY(s), y1 = seismicY(s + 1);
      seismicHatch({{xa, y0}, {xa, y1}, {xb, y1}, {xb, y0}}, z.Colours.empty() ? clForegroundCAD : z.Colours[size_t(s)]);
    }
  }

  // Draws the trace as a line cut to the open range from A to B. An interval adds its first sample
  // if that lies inside, and the crossings; a second sample inside is left to the next interval.
  void seismicWiggle(double A, double B) {
    Sism& z = *Seismic;
    const double x0 = seismicBaseX();
    std::vector<TFPoint> pts;
    const auto in = [&](double v) { return A < v && v < B; };
    for (int64_t s = 0; s + 1 < int64_t(z.Samples.size()); ++s) {
      const double v0 = z.Samples[size_t(s)], v1 = z.Samples[size_t(s + 1)];
      const double y0 = seismicY(s);
      const auto at = [&](double L) { return TFPoint{x0 + L, seismicCrossing(L, s), 0}; };
      // With A = -5 and B = 5, samples 0 and 3 add only the first point, while 0 and 10 add the
      // first point and the crossing at 5.
      if (in(v0) && in(v1)) {
        pts.push_back({x0 + v0, y0, 0});
      } else if (v0 < A && A < v1 && v1 < B) {
        pts.push_back(at(A));
      } else if (v0 < A && v1 > B) {
        pts.push_back(at(A));
        pts.push_back(at(B));
      } else if (in(v0) && v1 > B) {
        pts.push_back({x0 + v0, y0, 0});
        pts.push_back(at(B));
      } else if (v0 > B && in(v1)) {
        pts.push_back(at(B));
      } else if (v0 > B && v1 < A) {
        pts.push_back(at(B));
        pts.push_back(at(A));
      } else if (in(v0) && v1 < A) {
        pts.push_back({x0 + v0, y0, 0});
        pts.push_back(at(A));
      }
    }
    // Crossings of extreme values can come out as infinite or undefined and are taken out before
    // they reach the entity.
    std::erase_if(pts, [](const TFPoint& p) { return !std::isfinite(p.X) || !std::isfinite(p.Y); });
    if (pts.empty()) return;
    // One entity holds a part per trace, as long as it has room.
    if (!z.Wiggle || z.Wiggle->GetPointCount() + int64_t(pts.size()) >= TkxFlatPoly::MaxPoints) {
      z.Wiggle = nullptr;
      TkxDXFEntity* g = group();
      auto* w = new TkxFlatPoly;
      w->SetLayer(C.LayerByName("0"));
      w->SetColorCAD(IntToColorCAD(clForegroundCAD));
      // Added by hand instead of with add, because the pointer is kept and must not refer to an
      // entity that was refused.
      if (!g || g->AddEntity(w) < 0) {
        delete w;
        return;
      }
      C.DoCreateEntity(w);
      z.Wiggle = w;
    }
    // A single trace too long for an entity is cut to what fits.
    if (int64_t(pts.size()) >= TkxFlatPoly::MaxPoints) pts.resize(size_t(TkxFlatPoly::MaxPoints - 1));
    z.Wiggle->AppendPoints(pts, false);
    // Loaded again after each trace, since the entity has grown.
    C.Loads(z.Wiggle);
  }

  TkxDXFConverter& C;
  // Replaced for a while in defaultsReplacement, so references to its State must not be kept
  // across a loop.
  std::unique_ptr<TkxCGMReader> R;
  // May be null, in which case loading cannot be interrupted.
  const bool* Stop;
  // Set by a failed ellipse; ends the loop after the current element.
  bool Stopped = false;
  bool InDefaults = false;
  TkxDXFLayout* Layout = nullptr;
  // This and the clip insert belong to the drawing; null means not open.
  TkxDXFInsert* PictureInsert = nullptr;
  TkxDXFInsert* ClipInsert = nullptr;
  // Kind of the primitive being made, 0 between primitives. applyAttributes and addEntities depend
  // on it.
  int32_t Kind = 0;
  // Open fill or null. The entity is already in its group, so the loader does not delete it.
  TkxCADCurvePolygon* FillPoly = nullptr;
  TFRect FigureBox = EmptyFRect;
  std::unique_ptr<Figure> Fig;
  // Not in the drawing yet, so the loader holds it until emitPending passes it on.
  TkxDXFEntity* PendingText = nullptr;
  double RestrW = 0, RestrH = 0;
  // Starts with the empty slot for font number 0.
  std::vector<TkxDXFStyle*> FontStyles{nullptr};
  std::map<int32_t, HatchStyle> HatchStyles;
  std::unique_ptr<TileArray> Tiles;
  std::unique_ptr<Sism> Seismic;
  uint32_t BlockCounter = 0;
  // Sum of the cells of all arrays accepted so far; stays within CGMMaxFileCells.
  int64_t CellsMade = 0;
  bool CellsCutNoted = false;
};

}  // namespace cgmimage

using namespace cgmimage;

void RegisterCGMImage() { registerCGM(); }
// Found by the same factory address that registration used.
void UnregisterCGMImage() { UnregisterPictureClass(&createCGMImage); }

void LoadCGMFromBytes(TkxDXFConverter& C, std::string Bytes, const bool* Stop, TkxCGMCharacterSets* CharacterSets) {
  // Styles, line types and blocks are entered into the drawing's tables, so these have to exist
  // before the loader runs.
  if (!C.LineTypes) C.CreateTables();
  std::unique_ptr<TkxCGMReader> r;
  try {
    r = CreateCGMReader(std::move(Bytes));
  } catch (...) {
    // Data for which no reader can be made add nothing to the drawing and raise no error.
    return;
  }
  CgmLoader loader(C, std::move(r), Stop);
  loader.Run();
  // Copied while the loader, which owns the reader and its state, still exists.
  if (CharacterSets) *CharacterSets = loader.State().CharacterSets;
  // Comes last, when all blocks of the pictures have been created.
  C.LinkBlockRecords();
}

TkxCGMImage::TkxCGMImage() {
  (void)cgmUnitStarted;
  // The tables come first, since the style looked up below is one of their entries.
  Converter()->CreateTables();
  SetStretch(false);
  if (TkxDXFStyle* s = Converter()->StyleByName("STANDARD")) {
    s->TrueTypeName = "Arial";
    s->SetPrimaryFont("Arial.ttf");
  }
  ClipboardFormat = CGMClipboardFormat;
}

void TkxCGMImage::StopLoading() {
  // The loader watches this flag through a pointer, so reading ends before the next element.
  StopFlag = true;
  TkxCADImage::StopLoading();
}

void TkxCGMImage::ApplyEntityPenWidth(TkxDXFEntity* Entity) {
  TkxVectorImage::ApplyEntityPenWidth(Entity);
  TkxRenderer* r = Renderer;
  if (!r || !Entity) return;
  // Lines up to one pixel wide show neither caps nor joins and keep the pen of the base class.
  if (r->ApplyPenWidthScaled(Entity, true, 1) <= 1) return;
  r->SetPenStyleAndMiter(0x10000u | Entity->GetFlagsNibble2() | Entity->GetFlagsNibble3(), 10);
}

void TkxCGMImage::DrawRasterGraphic(TkxDXFEntity* Entity, const TkxRasterGraphic& Graphic, const platform::Rect& Dest) {
  // Larger and monochrome pictures are drawn as usual. Small coloured ones are cell arrays of few
  // cells, which smoothing would blur into each other.
  if (!Renderer || Graphic.Width > 32 || Graphic.Height > 32 || Graphic.IsMonochrome()) {
    TkxVectorImage::DrawRasterGraphic(Entity, Graphic, Dest);
    return;
  }
  const int32_t before = GetStretchMode();
  SetStretchMode(int32_t(platform::StretchMode::ColorOnColor));
  // Puts the old stretch mode back even if drawing throws.
  struct Restore {
    TkxCGMImage& I;
    int32_t Mode;
    ~Restore() { I.SetStretchMode(Mode); }
  } restore{*this, before};
  TkxVectorImage::DrawRasterGraphic(Entity, Graphic, Dest);
}

void TkxCGMImage::LoadFromStream(std::istream& Stream) {
  TkxCADImage::LoadFromStream(Stream);
  TkxDXFConverter* C = Converter();
  if (!C) return;
  // Cleared before reading, or an earlier stop would end this load at once.
  StopFlag = false;
  std::string bytes = ReadRestOfStream(Stream);
  {
    // The scope covers the building only; the view and layout below are brought up to date when it
    // has ended.
    TkxLoadingImageScope scope(this);
    C->SetLoading(true);
    try {
      CharacterSets.clear();
      LoadCGMFromBytes(*C, std::move(bytes), &StopFlag, &CharacterSets);
    } catch (...) {
      // What was built stays; damaged content raises nothing.
    }
    // Reached after an exception too, so the converter does not stay in loading mode.
    C->SetLoading(false);
  }
  ApplyConverterView(C);
  RefreshCurrentLayout();
  UpdatePlotSettings(false);
}

}  // namespace kv::cad
