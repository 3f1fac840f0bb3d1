#pragma once
// A canvas on an Image (24-bit device-independent bitmap). Every primitive is
// rasterised by this canvas itself, in every pen mode, so that copy mode and
// the raster operations cover exactly the same pixels.
#include <functional>
#include <optional>

#include "platform/canvas.h"

namespace kv::platform {

class RasterCanvas : public Canvas {
 public:
  // Draws into `image`, which must outlive the canvas; the canvas follows
  // later size changes of the image.
  explicit RasterCanvas(Image& image, CanvasRole role = CanvasRole::Other);
  ~RasterCanvas() override;

  Image* image() override { return &image_; }
  const Image* image() const override { return &image_; }
  void setResolution(int32_t dpiX, int32_t dpiY);
  // The image holds the rows from `row` on of a larger picture (a band of a
  // page): the canvas draws in the picture's coordinates, and row `row` of
  // the picture lands in the image's first row. Everything outside the
  // image's rows is clipped, pixel for pixel as the whole picture would have
  // them in those rows.
  void setFirstRow(int32_t row);
  int32_t firstRow() const { return firstRow_; }
  // Told the bounds of the pixels each operation may have changed.
  void setDamageListener(std::function<void(const Rect&)> listener) { damage_ = std::move(listener); }
  // Pixels written straight into the image within `area` (in the canvas's
  // coordinates): the part within the clip goes to the damage listener, as
  // the drawing operations tell theirs.
  void imageChanged(const Rect& area);

  int selectClipRegion(const Region* region, CombineMode mode = CombineMode::Copy) override;
  bool restoreDC(int32_t level) override;

  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  void polyline(const Point* points, int32_t count) override;
  void polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) override;
  // Segments from points[2k] to points[2k + 1], each with the current pen in
  // its own colour colors[k], in the order given: the same pixels as setting
  // each colour and drawing each segment as a polyline of its two points (a
  // wide pen, an open path or a damage listener take that way). The pen
  // keeps the last segment's colour.
  void coloredSegments(const Point* points, const Color* colors, int32_t segments);
  void polyBezier(const Point* points, int32_t count) override;
  void polygon(const Point* points, int32_t count) override;
  void polyPolygon(const Point* points, const int32_t* counts, int32_t polygons) override;
  void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                 int32_t cornerHeight) override;
  void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
           int32_t xEnd, int32_t yEnd) override;
  void chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
             int32_t yStart, int32_t xEnd, int32_t yEnd) override;
  void pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
           int32_t xEnd, int32_t yEnd) override;
  void fillRect(const Rect& r, const Brush& brush) override;
  using Canvas::fillRect;
  void frameRect(const Rect& r, const Brush& brush) override;
  void fillRegion(const Region& region, const Brush& brush) override;

  void strokePath() override;
  void fillPath() override;
  void strokeAndFillPath() override;

  void extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, const std::string& text,
                  const int32_t* advances) override;

  Color pixel(int32_t x, int32_t y) const override;
  void setPixel(int32_t x, int32_t y, Color c) override;
  bool floodFill(int32_t x, int32_t y, Color color, FloodFillType type) override;

  using Canvas::bitBlt;
  using Canvas::stretchBlt;
  void bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy,
              Rop3 rop) override;
  void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                  int32_t sy, int32_t sw, int32_t sh, Rop3 rop) override;
  void plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
              const Image* mask, int32_t mx, int32_t my) override;
  void patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) override;
  void transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                      int32_t sy, int32_t sw, int32_t sh, Color key) override;

 private:
  struct Impl;
  Image& image_;
  std::function<void(const Rect&)> damage_;
  int32_t dpiX_ = 96, dpiY_ = 96;
  int32_t firstRow_ = 0;
  mutable std::optional<Region> clipCache_;
  mutable int32_t cacheW_ = -1, cacheH_ = -1, cacheTop_ = 0;
  mutable Rect cacheBounds_;        // bounds of clipCache_
  mutable bool cacheSimple_ = true;  // clipCache_ is one rectangle (or empty)
  Rect dirty_;
  int32_t stylePos_ = 0;  // position in the pen's dash pattern, kept from line to line

  // The clip region within the image (kept until the clip or the image size changes).
  const Region& clip() const;
  void syncDevice();
  void touched(const Rect& r) { dirty_ = unite(dirty_, r); }
  void flushDamage();
  friend struct Impl;
};

}  // namespace kv::platform
