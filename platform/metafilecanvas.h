#pragma once
// The metafile recorder: a canvas (role Metafile) that writes every operation
// as EMF records. Its logical units are the pixels of the fixed reference
// device (metafile.h), so the same calls give the same bytes on every machine.
//
// State changes are written lazily: before each drawing record the pen, brush,
// raster operation, background, fill mode, text colour, alignment and font
// that the record needs are compared with what the records so far have set,
// and only the differences are written. Pens, brushes and fonts become EMF
// objects, deleted again once nothing (no saved level either) selects them.
// Region fills (and fillRect, frameRect) are written as polygons with the
// null pen in copy mode.
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/metafile.h"

namespace kv::platform {

class MetafileCanvas : public Canvas {
 public:
  // Records a picture of `width` x `height` reference pixels into `target`,
  // which receives the bytes at finish() (or when the canvas is destroyed).
  // With a size of 0 the frame follows the bounds of what was drawn.
  MetafileCanvas(Metafile& target, int32_t width, int32_t height);
  ~MetafileCanvas() override;

  // Ends the recording: writes EMR_EOF and the header into the target.
  // Operations afterwards record nothing.
  void finish();
  bool finished() const { return fertig_; }
  // Bytes recorded so far.
  size_t recordedBytes() const { return w_.size(); }

  int32_t saveDC() override;
  bool restoreDC(int32_t level) override;
  int selectClipRegion(const Region* region, CombineMode mode = CombineMode::Copy) override;

  void moveTo(int32_t x, int32_t y) override;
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

  void beginPath() override;
  void endPath() override;
  void abortPath() override;
  void closeFigure() override;
  void strokePath() override;
  void fillPath() override;
  void strokeAndFillPath() override;
  int selectClipPath(CombineMode mode) override;

  void extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, const std::string& text,
                  const int32_t* advances) override;

  Color pixel(int32_t x, int32_t y) const override;  // always CLR_INVALID
  void setPixel(int32_t x, int32_t y, Color c) override;
  bool floodFill(int32_t x, int32_t y, Color color, FloodFillType type) override;

  using Canvas::bitBlt;
  using Canvas::stretchBlt;
  void bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy,
              Rop3 rop) override;
  void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                  int32_t sy, int32_t sw, int32_t sh, Rop3 rop) override;
  void stretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw,
                     int32_t sh, const Image& src, Rop3 rop) override;
  void plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
              const Image* mask, int32_t mx, int32_t my) override;
  void patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) override;
  void transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                      int32_t sy, int32_t sw, int32_t sh, Color key) override;

  // Anisotropic mapping: writes the map mode, window extent (wx, wy),
  // viewport extent (vx, vy) and both origins 0, so that wx logical units
  // are vx reference pixels. The drawing bounds are kept in reference pixels.
  void setAnisotropicMapping(int32_t wx, int32_t wy, int32_t vx, int32_t vy);
  // The frame of the finished picture in hundredths of a millimetre, taken
  // instead of the one that follows from the size.
  void setFrame(const Rect& hundredthsMM);

 private:
  // What the records written so far have set in the playing device.
  struct Gesetzt {
    uint32_t penObjekt = 0, brushObjekt = 0, fontObjekt = 0;  // EMF indices (stock: top bit)
    Pen pen;        // the GDI part of the pen (its mode is rop2)
    Brush brush;
    LogFont font;
    bool fontGesetzt = false;
    PenMode rop2 = PenMode::Copy;
    BkMode bkMode = BkMode::Opaque;
    Color bkColor = clWhite;
    Color textColor = clBlack;
    FillMode fillMode = FillMode::Alternate;
    StretchMode stretchMode = StretchMode::BlackOnWhite;
    uint32_t textAlign = 0;
    float miterLimit = 10.0f;
  };

  Metafile& ziel_;
  int32_t breite_, hoehe_;
  EmfWriter w_;
  bool fertig_ = false;
  Gesetzt gesetzt_;
  std::vector<Gesetzt> gespeichert_;
  std::vector<bool> belegt_;  // EMF object slots in use (index 0 reserved)
  Rect pfadGrenzen_{0, 0, -1, -1};

  bool aktiv() const { return !fertig_; }
  uint32_t neuesObjekt();
  void freigeben(uint32_t objekt);       // deletes the object unless something selects it
  void waehle(uint32_t& slot, uint32_t objekt);
  void stiftSetzen(const Pen& pen);
  void pinselSetzen(const Brush& brush);
  void zustandSchreiben(bool stift, bool pinsel);  // pen, brush, ROP2, background, fill mode
  void ropSetzen(PenMode rop);
  void hintergrundSetzen();
  void fuellmodusSetzen();
  void flaechenFuellen(const std::vector<Rect>& rechtecke, const Brush& brush);
  void textzustandSchreiben();
  void grenzen(const Rect& inklusive);
  void punktgrenzen(const Point* points, int32_t count, bool stift);
  void boxgrenzen(int32_t l, int32_t t, int32_t r, int32_t b, bool stift);
  void poly(uint32_t typ32, uint32_t typ16, const Point* points, int32_t count);
  // Poly-polylines and poly-polygons: the record and the path capture.
  void mehrfachfigur(uint32_t typ32, uint32_t typ16, const Point* points, const int32_t* counts, int32_t figuren,
                     bool geschlossen);
  void polypoly(uint32_t typ32, uint32_t typ16, const Point* points, const int32_t* counts,
                int32_t teile);
  void box(uint32_t typ, int32_t l, int32_t t, int32_t r, int32_t b);
  void boxArc(uint32_t typ, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
              int32_t xe, int32_t ye);
  void blt(uint32_t typ, int32_t x, int32_t y, int32_t w, int32_t h, const Image* src, int32_t sx,
           int32_t sy, int32_t sw, int32_t sh, uint32_t ropOderFarbe);
  void musterBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop);
  void ohneFeld(uint32_t typ);
  void mitGrenzen(uint32_t typ, const Rect& g);

  // Mapping and frame (setAnisotropicMapping, setFrame).
  int32_t fensterX_ = 0, fensterY_ = 0, viewportX_ = 0, viewportY_ = 0;  // 0: no mapping
  Rect rahmenVorgabe_{};
  bool hatRahmenVorgabe_ = false;
};

}  // namespace kv::platform
