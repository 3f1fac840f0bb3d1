#pragma once
// A canvas on a printer (or any other Qt paint device): device pixels of the
// printable area, copy mode only. Pixel reads, flood fill and raster
// operations other than copy (and the pen modes black, white and no-op) have
// no effect on a printer, as on most printers of the window system.
#include <memory>

#include "platform/canvas.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;

namespace kv::platform {

class PrinterCanvas : public Canvas {
 public:
  // Starts painting on the printer (the document begins); role Printer.
  explicit PrinterCanvas(QPrinter& printer);
  // The same on another device of pages (a PDF document) at `res` dots per inch.
  PrinterCanvas(QPagedPaintDevice& seiten, int32_t res);
  // Paints on any other paint device; its pixels are the device pixels.
  PrinterCanvas(QPaintDevice& device, int32_t dpiX, int32_t dpiY, CanvasRole role);
  ~PrinterCanvas() override;  // ends the document

  bool active() const;  // false when the printer could not be started
  bool newPage();
  bool endDoc();        // ends painting; later drawing does nothing
  QPainter* painter();

  void lineTo(int32_t x, int32_t y) override;
  void polyline(const Point* points, int32_t count) override;
  void polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) override;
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
  std::unique_ptr<Impl> d_;
};

}  // namespace kv::platform
