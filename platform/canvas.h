#pragma once
// The drawing surface every part of the program draws on: integer device
// coordinates and the pixel rules of the Windows graphics interface.
//
//  - A line leaves out its last pixel; a polyline leaves out the last pixel
//    of its last segment, so joints are drawn once.
//  - Rectangles and ellipses cover left .. right - 1 and top .. bottom - 1.
//    Without a pen a rectangle's fill also gives up its right column and
//    bottom row, as the window system's does.
//  - Every primitive touches each pixel once, so that drawing it twice with
//    the XOR or NOT pen mode restores the picture.
//  - Polygon fills and polygon regions follow the edge rule of region.h.
//
// State follows the class library's canvas: the pen carries the raster
// operation (pen mode) that also applies to brush fills; setting a brush sets
// the background as the class library does (solid brush: opaque background in
// the brush colour; any other brush: transparent background). setBkMode and
// setBkColor change the background afterwards. Text ignores the pen mode.
//
// Drawing back ends derive from Canvas: the raster canvas (an Image), the
// printer canvas and the metafile recorder. Recording back ends override
// the virtual operations and keep the state through the base class.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fontprovider.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/logfont.h"
#include "platform/region.h"

namespace kv::platform {

// What a canvas is; the renderer decides by it what to draw and how.
enum class CanvasRole : uint8_t {
  Other,          // paint boxes of dialogs and everything else
  BackBuffer,     // the off-screen bitmap of the drawing area
  DrawingArea,    // the drawing area on the screen
  Printer,        // the printer
  PrintBand,      // the band bitmap of printing and picture export
  Preview,        // the preview image
  SymbolPreview,  // the symbol preview image
  Metafile,       // a metafile being recorded
  Overview,       // the overview window's buffer
};

// Size and resolution of the device behind a canvas (device capabilities).
struct DeviceInfo {
  int32_t width = 0, height = 0;  // HORZRES, VERTRES
  int32_t dpiX = 96, dpiY = 96;   // LOGPIXELSX, LOGPIXELSY
  int32_t widthMM = -1, heightMM = -1;  // HORZSIZE, VERTSIZE; -1: from pixels and resolution
  int32_t physicalWidth = 0, physicalHeight = 0;    // printers only
  int32_t physicalOffsetX = 0, physicalOffsetY = 0; // printers only
  int32_t bitsPerPixel = 24;
  // The device's first row within the picture it is a band of: its pixels
  // are the rows originY .. originY + height - 1 of that picture.
  int32_t originY = 0;
};

// Fonts made from descriptions, as handles that canvases select. Handles are
// process-wide; stockFont() is never deleted.
FontHandle createFontIndirect(const LogFont& font);
bool deleteFont(FontHandle font);  // false for unknown handles and the stock font
const LogFont* fontDescription(FontHandle font);  // nullptr for unknown handles
FontHandle stockFont();  // the default font of a new canvas ("MS Sans Serif", -11)

// Point types of a path (PT_xxx of the window system).
constexpr uint8_t PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6;

// A path in device coordinates: each point with its type; a Bézier segment is
// three PT_BEZIERTO points. PT_CLOSEFIGURE is or-ed into a figure's last point.
struct Path {
  std::vector<PointF> points;
  std::vector<uint8_t> types;

  void clear() {
    points.clear();
    types.clear();
  }
  bool empty() const { return points.empty(); }
  void moveTo(PointF p);
  void lineTo(PointF p);
  void bezierTo(PointF c1, PointF c2, PointF p);
  void closeFigure();
  // Figures with Béziers flattened to lines (within a quarter pixel).
  struct Figure {
    std::vector<PointF> points;
    bool closed = false;
  };
  std::vector<Figure> flatten() const;
};

// Everything a canvas saves with saveDC.
struct DeviceState {
  Pen pen;
  Brush brush;
  LogFont font;
  FontHandle fontHandle = 0;
  Color textColor = clBlack;
  Color bkColor = clWhite;
  BkMode bkMode = BkMode::Opaque;
  FillMode polyFillMode = FillMode::Alternate;
  StretchMode stretchMode = StretchMode::ColorOnColor;
  uint32_t textAlign = TA_LEFT | TA_TOP;
  float miterLimit = 10.0f;
  Point position;
  std::optional<Region> clip;  // none: the whole device
};

constexpr Color CLR_INVALID = 0xFFFFFFFF;

class Canvas {
 public:
  Canvas();
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // ------------------------------------------------------------ device
  CanvasRole role() const { return role_; }
  void setRole(CanvasRole role) { role_ = role; }
  const DeviceInfo& device() const { return device_; }
  int32_t width() const { return device_.width; }
  int32_t height() const { return device_.height; }
  // GetDeviceCaps; 0 for indices not listed in DeviceCap.
  int32_t deviceCaps(int index) const;
  // The pixels of a raster canvas; nullptr for every other canvas.
  virtual Image* image() { return nullptr; }
  virtual const Image* image() const { return nullptr; }

  // ------------------------------------------------------------ state
  const DeviceState& state() const { return state_; }
  const Pen& pen() const { return state_.pen; }
  virtual void setPen(const Pen& pen);
  void setPenColor(Color c);
  void setPenWidth(int32_t w);
  void setPenStyle(PenStyle s);
  void setPenMode(PenMode m);

  const Brush& brush() const { return state_.brush; }
  virtual void setBrush(const Brush& brush);  // also background colour and mode, see above
  void setBrushColor(Color c);
  void setBrushStyle(BrushStyle s);

  virtual void setTextColor(Color c);
  Color textColor() const { return state_.textColor; }
  virtual void setBkColor(Color c);
  Color bkColor() const { return state_.bkColor; }
  virtual void setBkMode(BkMode m);
  BkMode bkMode() const { return state_.bkMode; }
  virtual void setPolyFillMode(FillMode m);
  FillMode polyFillMode() const { return state_.polyFillMode; }
  virtual void setStretchBltMode(StretchMode m);
  StretchMode stretchBltMode() const { return state_.stretchMode; }
  virtual void setTextAlign(uint32_t align);
  uint32_t textAlign() const { return state_.textAlign; }
  virtual void setMiterLimit(float limit);
  float miterLimit() const { return state_.miterLimit; }

  // Fonts: select a handle (returns the one it replaces), or set a description
  // as the class library's font property does (the canvas keeps its own font).
  virtual FontHandle selectFont(FontHandle font);
  virtual void setFont(const LogFont& font);
  const LogFont& font() const { return state_.font; }

  // Saves the state on a stack; returns its level (1, 2, ...).
  virtual int32_t saveDC();
  // Back to a saved level (negative: relative to the top, -1 = the last
  // save); false when there is no such level.
  virtual bool restoreDC(int32_t level);

  // ------------------------------------------------------------ clipping
  // Combines the clip region with `region` (nullptr with Copy: no clipping).
  // Returns the kind of the new clip region.
  virtual int selectClipRegion(const Region* region, CombineMode mode = CombineMode::Copy);
  int intersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  int excludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  // The region drawn into: the clip region within the device.
  Region effectiveClip() const;
  Rect clipBox() const;
  bool hasClip() const { return state_.clip.has_value(); }

  // ------------------------------------------------------------ lines and shapes
  virtual void moveTo(int32_t x, int32_t y);
  Point currentPosition() const { return state_.position; }
  virtual void lineTo(int32_t x, int32_t y) = 0;
  virtual void polyline(const Point* points, int32_t count) = 0;
  virtual void polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) = 0;
  // Bézier curves: start point and three points per segment (1 + 3n points).
  virtual void polyBezier(const Point* points, int32_t count) = 0;
  // Filled with the brush by the poly-fill mode, outlined with the pen.
  virtual void polygon(const Point* points, int32_t count) = 0;
  virtual void polyPolygon(const Point* points, const int32_t* counts, int32_t polygons) = 0;
  virtual void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         int32_t cornerWidth, int32_t cornerHeight) = 0;
  virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Arcs of the ellipse in the box, counter-clockwise on the screen from the
  // ray through (xStart, yStart) to the ray through (xEnd, yEnd).
  virtual void arc(int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd) = 0;
  virtual void chord(int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd) = 0;
  virtual void pie(int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd) = 0;
  // The rectangle filled with `brush` (no pen; the right column and bottom
  // row are outside as always). fillRect, frameRect and fillRegion paint over
  // the destination whatever the pen mode.
  virtual void fillRect(const Rect& r, const Brush& brush) = 0;
  void fillRect(const Rect& r) { fillRect(r, state_.brush); }
  // A one-pixel frame inside the rectangle, painted with `brush`.
  virtual void frameRect(const Rect& r, const Brush& brush) = 0;
  virtual void fillRegion(const Region& region, const Brush& brush) = 0;

  // ------------------------------------------------------------ paths
  // Between beginPath and endPath the drawing operations above add figures to
  // the path instead of drawing; stroke, fill or select it as clip region
  // afterwards (each of these ends the path).
  virtual void beginPath();
  virtual void endPath();
  virtual void abortPath();
  virtual void closeFigure();
  virtual void strokePath() = 0;
  virtual void fillPath() = 0;
  virtual void strokeAndFillPath() = 0;
  virtual int selectClipPath(CombineMode mode);
  bool pathOpen() const { return pathOpen_; }
  const Path& path() const { return path_; }

  // ------------------------------------------------------------ text
  // Texts are UTF-8. The reference point is placed by the text alignment;
  // the font's escapement turns the base line (tenths of a degree,
  // counter-clockwise). With an opaque background the text cell is filled with
  // the background colour first.
  void textOut(int32_t x, int32_t y, const std::string& text);
  // `advances`: one advance per character (code point) in pixels, or nullptr
  // for the font's own; ETO_OPAQUE fills `rect` with the background colour,
  // ETO_CLIPPED clips the text to it.
  virtual void extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect,
                          const std::string& text, const int32_t* advances) = 0;
  FontMetrics textMetrics() const;
  // Advances of each character, rounded to pixels, along the base line.
  std::vector<int32_t> charAdvances(const std::string& text) const;
  // Width (sum of the advances) and cell height; the same for rotated fonts.
  Size textExtent(const std::string& text) const;
  int32_t textWidth(const std::string& text) const { return textExtent(text).cx; }
  int32_t textHeight(const std::string& text) const { return textExtent(text).cy; }

  // ------------------------------------------------------------ pixels and blocks
  virtual Color pixel(int32_t x, int32_t y) const = 0;  // CLR_INVALID outside or unreadable
  virtual void setPixel(int32_t x, int32_t y, Color c) = 0;
  // Fills with the brush from (x, y): Border fills up to pixels of colour
  // `color`, Surface fills the pixels of colour `color`. False when the start
  // pixel is clipped or does not qualify.
  virtual bool floodFill(int32_t x, int32_t y, Color color, FloodFillType type) = 0;

  // Block transfers from an image; `rop` combines pattern (the brush), source
  // and destination.
  virtual void bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                      int32_t sy, Rop3 rop) = 0;
  // Source from another canvas (raster canvases only; others give nothing).
  void bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Canvas& src, int32_t sx,
              int32_t sy, Rop3 rop);
  // Scaled by the stretch mode (Halftone: area average, else nearest pixel);
  // negative sizes mirror.
  virtual void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src,
                          int32_t sx, int32_t sy, int32_t sw, int32_t sh, Rop3 rop) = 0;
  void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Canvas& src, int32_t sx,
                  int32_t sy, int32_t sw, int32_t sh, Rop3 rop);
  // Image rows are top-down here (the source y counts from the top).
  virtual void stretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                             int32_t sw, int32_t sh, const Image& src, Rop3 rop);
  // Maps the source rectangle onto the parallelogram dest[0] (its top-left
  // corner), dest[1] (top-right), dest[2] (bottom-left). With a mask (same
  // coordinates as the source, offset by mx, my) only pixels whose mask pixel
  // is not black are copied.
  virtual void plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w,
                      int32_t h, const Image* mask, int32_t mx, int32_t my) = 0;
  // PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS and the other
  // operations without source.
  virtual void patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) = 0;
  // Copies (scaled by nearest pixel) every source pixel whose colour is not `key`.
  virtual void transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src,
                              int32_t sx, int32_t sy, int32_t sw, int32_t sh, Color key) = 0;
  void draw(int32_t x, int32_t y, const Image& src);
  void stretchDraw(const Rect& r, const Image& src);
  void drawTransparent(int32_t x, int32_t y, const Image& src, Color key);

 protected:
  void setDevice(const DeviceInfo& info) { device_ = info; }
  DeviceState& mutableState() { return state_; }
  Path& mutablePath() { return path_; }

  // Path capture for drawing back ends: each returns true when a path is open
  // and the figure went into it (then nothing is to be drawn).
  bool pathLineTo(int32_t x, int32_t y);
  bool pathPolyline(const Point* points, int32_t count, bool closed);
  bool pathPolyBezier(const Point* points, int32_t count);
  bool pathRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool pathEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
  enum class ArcKind : uint8_t { Open, Chord, Pie };
  bool pathArc(ArcKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom,
               int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd);
  bool pathRoundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cw,
                     int32_t ch);
  // Takes the finished path (empties it).
  Path takePath();

  // Places a text run for extTextOut: takes the current position instead of
  // (x, y) with TA_UPDATECP and moves it past the text; while a path is open
  // the glyph contours go into the path and `imPfad` is set (nothing is to be
  // drawn then).
  struct TextLayout textPlatzieren(int32_t x, int32_t y, const std::string& text, const int32_t* advances,
                                   bool& imPfad);

 private:
  CanvasRole role_ = CanvasRole::Other;
  DeviceInfo device_;
  DeviceState state_;
  std::vector<DeviceState> saved_;
  Path path_;
  bool pathOpen_ = false;
};

// Geometry shared by the back ends ----------------------------------------

// Points of the elliptic arc in the box from the start ray to the end ray,
// counter-clockwise on the screen, on the ellipse through the centres of the
// box's outer pixels: centre ((l + r - 1) / 2, (t + b - 1) / 2), radii
// ((r - l - 1) / 2 + grow, (b - t - 1) / 2 + grow). With grow 0.5 the polygon
// encloses exactly the pixels of the filled ellipse. A start ray equal to the
// end ray gives the full ellipse; `full` gives it always.
std::vector<PointF> arcPoints(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t xStart, int32_t yStart, int32_t xEnd, int32_t yEnd,
                              double grow = 0, bool full = false);

// Glyph outlines of a text run placed at (x, y) with the canvas's alignment,
// turned by the font's escapement: the flattened contours, and the four
// corners of the text cell (for opaque backgrounds). `advances` as in extTextOut.
struct TextLayout {
  std::vector<std::vector<PointF>> contours;
  PointF cell[4];
  PointF end;  // the point after the last character (for TA_UPDATECP)
  // Decoration bars (underline, strike-out) as closed quadrilaterals.
  std::vector<std::vector<PointF>> bars;
};
TextLayout layoutText(const LogFont& font, uint32_t align, int32_t x, int32_t y,
                      const std::string& text, const int32_t* advances);

}  // namespace kv::platform
