#include "platform/printercanvas.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRegion>

#include <cmath>

namespace kv::platform {

namespace {

QColor qcolor(Color c) {
  c = colorToRGB(c);
  return QColor(redOf(c), greenOf(c), blueOf(c));
}

// A deep copy as a Qt image.
QImage toQImage(const Image& img) {
  if (img.empty()) return QImage();
  QImage q(img.scanLine(0), img.width(), img.height(), img.stride(), QImage::Format_BGR888);
  return q.copy();
}

Rect normalized(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return Rect{l, t, r, b};
}

}  // namespace

struct PrinterCanvas::Impl {
  QPagedPaintDevice* seiten = nullptr;
  QPainter painter;
  bool active = false;
};

PrinterCanvas::PrinterCanvas(QPrinter& printer) : PrinterCanvas(printer, printer.resolution()) {}

PrinterCanvas::PrinterCanvas(QPagedPaintDevice& seiten, int32_t res) : d_(std::make_unique<Impl>()) {
  setRole(CanvasRole::Printer);
  d_->seiten = &seiten;
  d_->active = d_->painter.begin(&seiten);
  DeviceInfo info;
  QPageLayout layout = seiten.pageLayout();
  QRect paint = layout.paintRectPixels(res);
  QRect full = layout.fullRectPixels(res);
  info.width = paint.width();
  info.height = paint.height();
  info.dpiX = info.dpiY = res;
  info.widthMM = int32_t(std::lround(layout.paintRect(QPageLayout::Millimeter).width()));
  info.heightMM = int32_t(std::lround(layout.paintRect(QPageLayout::Millimeter).height()));
  info.physicalWidth = full.width();
  info.physicalHeight = full.height();
  info.physicalOffsetX = paint.left() - full.left();
  info.physicalOffsetY = paint.top() - full.top();
  setDevice(info);
}

PrinterCanvas::PrinterCanvas(QPaintDevice& device, int32_t dpiX, int32_t dpiY, CanvasRole role)
    : d_(std::make_unique<Impl>()) {
  setRole(role);
  d_->active = d_->painter.begin(&device);
  DeviceInfo info;
  info.width = device.width();
  info.height = device.height();
  info.dpiX = dpiX;
  info.dpiY = dpiY;
  setDevice(info);
}

PrinterCanvas::~PrinterCanvas() { endDoc(); }

bool PrinterCanvas::active() const { return d_->active; }

bool PrinterCanvas::newPage() {
  if (!d_->active || !d_->seiten) return false;
  return d_->seiten->newPage();
}

bool PrinterCanvas::endDoc() {
  if (!d_->active) return false;
  d_->active = false;
  return d_->painter.end();
}

QPainter* PrinterCanvas::painter() { return d_->active ? &d_->painter : nullptr; }

// ---------------------------------------------------------------- helpers

namespace {

struct Prep {
  QPainter* p;
  bool skipPen = false;
};

void setupClip(QPainter& p, const Canvas& c) {
  if (!c.hasClip()) {
    p.setClipping(false);
    return;
  }
  QRegion reg;
  for (const Rect& r : c.effectiveClip().rects()) reg += QRect(r.left, r.top, r.width(), r.height());
  p.setClipRegion(reg);
}

Color modeColor(const Pen& pen, Color c) {
  if (pen.mode == PenMode::Black) return clBlack;
  if (pen.mode == PenMode::White) return clWhite;
  return c;
}

QPen qpen(const Canvas& c) {
  const Pen& pen = c.pen();
  if (pen.style == PenStyle::Clear || pen.mode == PenMode::Nop) return QPen(Qt::NoPen);
  QPen q(qcolor(modeColor(pen, pen.color)));
  q.setWidth(std::max(1, pen.width));
  bool wide = pen.width > 1;
  if (wide && !pen.geometric) {
    q.setCapStyle(Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
  } else if (pen.geometric) {
    q.setCapStyle(pen.cap == LineCap::Flat ? Qt::FlatCap : pen.cap == LineCap::Square ? Qt::SquareCap : Qt::RoundCap);
    q.setJoinStyle(pen.join == LineJoin::Miter ? Qt::SvgMiterJoin
                   : pen.join == LineJoin::Bevel ? Qt::BevelJoin
                                                 : Qt::RoundJoin);
    q.setMiterLimit(c.miterLimit());
  } else {
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
  }
  if (!wide || pen.geometric) {
    // dash lengths: pixels for thin pens, widths for geometric ones
    switch (pen.style) {
      case PenStyle::Dash: q.setDashPattern(wide ? QList<qreal>{3, 1} : QList<qreal>{18, 6}); break;
      case PenStyle::Dot: q.setDashPattern(wide ? QList<qreal>{1, 1} : QList<qreal>{3, 3}); break;
      case PenStyle::DashDot: q.setDashPattern(wide ? QList<qreal>{3, 1, 1, 1} : QList<qreal>{9, 6, 3, 6}); break;
      case PenStyle::DashDotDot:
        q.setDashPattern(wide ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3});
        break;
      default: break;
    }
  }
  return q;
}

QBrush qbrush(const Brush& b, PenMode mode) {
  if (mode == PenMode::Nop) return QBrush(Qt::NoBrush);
  QColor col = qcolor(mode == PenMode::Black ? clBlack : mode == PenMode::White ? clWhite : b.color);
  switch (b.style) {
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Solid: return QBrush(col);
    case BrushStyle::Horizontal: return QBrush(col, Qt::HorPattern);
    case BrushStyle::Vertical: return QBrush(col, Qt::VerPattern);
    case BrushStyle::FDiagonal: return QBrush(col, Qt::BDiagPattern);  // Qt names the other diagonal
    case BrushStyle::BDiagonal: return QBrush(col, Qt::FDiagPattern);
    case BrushStyle::Cross: return QBrush(col, Qt::CrossPattern);
    case BrushStyle::DiagCross: return QBrush(col, Qt::DiagCrossPattern);
    case BrushStyle::Pattern:
      if (b.pattern && !b.pattern->empty()) return QBrush(toQImage(*b.pattern));
      return QBrush(col);
  }
  return QBrush(Qt::NoBrush);
}

QPainterPath figuresPath(const std::vector<Path::Figure>& figs) {
  QPainterPath path;
  for (const auto& f : figs) {
    if (f.points.empty()) continue;
    path.moveTo(f.points[0].x, f.points[0].y);
    for (size_t i = 1; i < f.points.size(); ++i) path.lineTo(f.points[i].x, f.points[i].y);
    if (f.closed) path.closeSubpath();
  }
  return path;
}

QPolygonF qpoly(const Point* pts, int32_t n) {
  QPolygonF poly;
  for (int32_t i = 0; i < n; ++i) poly << QPointF(pts[i].x, pts[i].y);
  return poly;
}

}  // namespace

#define KV_PAINTER                      \
  if (!d_->active) return;              \
  QPainter& p = d_->painter;            \
  setupClip(p, *this);                  \
  p.setRenderHint(QPainter::Antialiasing, false); \
  p.setBackground(QBrush(qcolor(bkColor()))); \
  p.setBackgroundMode(bkMode() == BkMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode)

void PrinterCanvas::lineTo(int32_t x, int32_t y) {
  Point from = currentPosition();
  if (pathLineTo(x, y)) return;
  mutableState().position = {x, y};
  KV_PAINTER;
  p.setPen(qpen(*this));
  p.drawLine(QPointF(from.x, from.y), QPointF(x, y));
}

void PrinterCanvas::polyline(const Point* points, int32_t count) {
  if (pathPolyline(points, count, false)) return;
  if (!points || count < 2) return;
  KV_PAINTER;
  p.setPen(qpen(*this));
  p.drawPolyline(qpoly(points, count));
}

void PrinterCanvas::polyPolyline(const Point* points, const int32_t* counts, int32_t polylines) {
  if (!points || !counts) return;
  const Point* q = points;
  for (int32_t i = 0; i < polylines; ++i) {
    if (counts[i] < 0) return;
    polyline(q, counts[i]);
    q += counts[i];
  }
}

void PrinterCanvas::polyBezier(const Point* points, int32_t count) {
  if (pathPolyBezier(points, count)) return;
  if (!points || count < 4) return;
  KV_PAINTER;
  QPainterPath path(QPointF(points[0].x, points[0].y));
  for (int32_t i = 1; i + 2 < count; i += 3)
    path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
  p.strokePath(path, qpen(*this));
}

void PrinterCanvas::polygon(const Point* points, int32_t count) { polyPolygon(points, &count, 1); }

void PrinterCanvas::polyPolygon(const Point* points, const int32_t* counts, int32_t polygons) {
  if (!points || !counts) return;
  if (pathOpen()) {
    const Point* q = points;
    for (int32_t i = 0; i < polygons; ++i) {
      if (counts[i] < 0) return;
      pathPolyline(q, counts[i], true);
      q += counts[i];
    }
    return;
  }
  KV_PAINTER;
  QPainterPath path;
  path.setFillRule(polyFillMode() == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  const Point* q = points;
  for (int32_t i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return;
    if (counts[i] >= 2) {
      path.addPolygon(qpoly(q, counts[i]));
      path.closeSubpath();
    }
    q += counts[i];
  }
  p.fillPath(path, qbrush(brush(), pen().mode));
  p.strokePath(path, qpen(*this));
}

void PrinterCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (pathRectangle(left, top, right, bottom)) return;
  Rect b = normalized(left, top, right, bottom);
  if (b.empty()) return;
  KV_PAINTER;
  QRectF r(b.left, b.top, b.width() - 1, b.height() - 1);
  if (pen().style == PenStyle::Clear) {
    p.fillRect(r, qbrush(brush(), pen().mode));
    return;
  }
  p.setPen(qpen(*this));
  p.setBrush(qbrush(brush(), pen().mode));
  p.drawRect(r);
}

void PrinterCanvas::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cw, int32_t ch) {
  if (pathRoundRect(left, top, right, bottom, cw, ch)) return;
  Rect b = normalized(left, top, right, bottom);
  if (b.empty()) return;
  KV_PAINTER;
  p.setPen(qpen(*this));
  p.setBrush(qbrush(brush(), pen().mode));
  p.drawRoundedRect(QRectF(b.left, b.top, b.width() - 1, b.height() - 1), std::abs(cw) / 2.0, std::abs(ch) / 2.0);
}

void PrinterCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (pathEllipse(left, top, right, bottom)) return;
  Rect b = normalized(left, top, right, bottom);
  if (b.empty()) return;
  KV_PAINTER;
  p.setPen(qpen(*this));
  p.setBrush(qbrush(brush(), pen().mode));
  p.drawEllipse(QRectF(b.left, b.top, b.width() - 1, b.height() - 1));
}

void PrinterCanvas::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
                        int32_t xe, int32_t ye) {
  if (pathArc(ArcKind::Open, left, top, right, bottom, xs, ys, xe, ye)) return;
  KV_PAINTER;
  auto pts = arcPoints(left, top, right, bottom, xs, ys, xe, ye);
  // equal start and end rays give the whole ellipse, closed
  p.strokePath(figuresPath({Path::Figure{pts, xs == xe && ys == ye}}), qpen(*this));
}

void PrinterCanvas::chord(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
                          int32_t xe, int32_t ye) {
  if (pathArc(ArcKind::Chord, left, top, right, bottom, xs, ys, xe, ye)) return;
  KV_PAINTER;
  QPainterPath path = figuresPath({Path::Figure{arcPoints(left, top, right, bottom, xs, ys, xe, ye), true}});
  p.fillPath(path, qbrush(brush(), pen().mode));
  p.strokePath(path, qpen(*this));
}

void PrinterCanvas::pie(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs, int32_t ys,
                        int32_t xe, int32_t ye) {
  if (pathArc(ArcKind::Pie, left, top, right, bottom, xs, ys, xe, ye)) return;
  KV_PAINTER;
  auto pts = arcPoints(left, top, right, bottom, xs, ys, xe, ye);
  Rect b = normalized(left, top, right, bottom);
  pts.insert(pts.begin(), PointF{(b.left + b.right - 1) / 2.0, (b.top + b.bottom - 1) / 2.0});
  QPainterPath path = figuresPath({Path::Figure{pts, true}});
  p.fillPath(path, qbrush(brush(), pen().mode));
  p.strokePath(path, qpen(*this));
}

void PrinterCanvas::fillRect(const Rect& r, const Brush& b) {
  KV_PAINTER;
  Rect n = normalized(r.left, r.top, r.right, r.bottom);
  p.fillRect(QRect(n.left, n.top, n.width(), n.height()), qbrush(b, PenMode::Copy));
}

void PrinterCanvas::frameRect(const Rect& r, const Brush& b) {
  Rect n = normalized(r.left, r.top, r.right, r.bottom);
  if (n.empty()) return;
  fillRect(Rect{n.left, n.top, n.right, n.top + 1}, b);
  fillRect(Rect{n.left, n.bottom - 1, n.right, n.bottom}, b);
  fillRect(Rect{n.left, n.top, n.left + 1, n.bottom}, b);
  fillRect(Rect{n.right - 1, n.top, n.right, n.bottom}, b);
}

void PrinterCanvas::fillRegion(const Region& region, const Brush& b) {
  KV_PAINTER;
  QBrush qb = qbrush(b, PenMode::Copy);
  for (const Rect& r : region.rects()) p.fillRect(QRect(r.left, r.top, r.width(), r.height()), qb);
}

void PrinterCanvas::strokePath() {
  if (pathOpen()) return;
  auto figs = takePath().flatten();
  KV_PAINTER;
  p.strokePath(figuresPath(figs), qpen(*this));
}

void PrinterCanvas::fillPath() {
  if (pathOpen()) return;
  auto figs = takePath().flatten();
  for (auto& f : figs) f.closed = true;
  KV_PAINTER;
  QPainterPath path = figuresPath(figs);
  path.setFillRule(polyFillMode() == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  p.fillPath(path, qbrush(brush(), pen().mode));
}

void PrinterCanvas::strokeAndFillPath() {
  if (pathOpen()) return;
  auto figs = takePath().flatten();
  for (auto& f : figs) f.closed = true;
  KV_PAINTER;
  QPainterPath path = figuresPath(figs);
  path.setFillRule(polyFillMode() == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  p.fillPath(path, qbrush(brush(), pen().mode));
  p.strokePath(path, qpen(*this));
}

void PrinterCanvas::extTextOut(int32_t x, int32_t y, uint32_t options, const Rect* rect, const std::string& text,
                               const int32_t* advances) {
  bool imPfad = false;
  TextLayout L = textPlatzieren(x, y, text, advances, imPfad);
  if (imPfad) return;
  KV_PAINTER;
  if (rect && (options & ETO_OPAQUE)) {
    Rect n = normalized(rect->left, rect->top, rect->right, rect->bottom);
    p.fillRect(QRect(n.left, n.top, n.width(), n.height()), qcolor(bkColor()));
  }
  if (rect && (options & ETO_CLIPPED)) {
    Rect n = normalized(rect->left, rect->top, rect->right, rect->bottom);
    p.setClipRect(QRect(n.left, n.top, n.width(), n.height()), hasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  if (bkMode() == BkMode::Opaque && !text.empty()) {
    QPolygonF cell;
    for (const PointF& c : L.cell) cell << QPointF(c.x, c.y);
    QPainterPath cp;
    cp.addPolygon(cell);
    p.fillPath(cp, qcolor(bkColor()));
  }
  QPainterPath glyphs;
  glyphs.setFillRule(Qt::WindingFill);
  for (const auto* list : {&L.contours, &L.bars})
    for (const auto& c : *list) {
      if (c.empty()) continue;
      glyphs.moveTo(c[0].x, c[0].y);
      for (size_t i = 1; i < c.size(); ++i) glyphs.lineTo(c[i].x, c[i].y);
      glyphs.closeSubpath();
    }
  p.fillPath(glyphs, qcolor(textColor()));
}

Color PrinterCanvas::pixel(int32_t, int32_t) const { return CLR_INVALID; }

void PrinterCanvas::setPixel(int32_t x, int32_t y, Color c) {
  KV_PAINTER;
  p.fillRect(QRect(x, y, 1, 1), qcolor(c));
}

bool PrinterCanvas::floodFill(int32_t, int32_t, Color, FloodFillType) { return false; }

void PrinterCanvas::bitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy,
                           Rop3 rop) {
  stretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

void PrinterCanvas::stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                               int32_t sy, int32_t sw, int32_t sh, Rop3 rop) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  uint32_t table = (rop >> 16) & 0xFF;
  if (table == 0x00 || table == 0xFF || table == 0xF0) {  // no source
    patBlt(x, y, w, h, rop);
    return;
  }
  if (src.empty()) return;
  KV_PAINTER;
  p.setRenderHint(QPainter::SmoothPixmapTransform, stretchBltMode() == StretchMode::Halftone);
  QImage img = toQImage(src);
  if (table == 0x33) img.invertPixels();
  // mirrored sizes: flip through the transformation
  QRectF target(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
  QRectF source(std::min(sx, sx + sw), std::min(sy, sy + sh), std::abs(sw), std::abs(sh));
  bool mx = (w < 0) != (sw < 0), my = (h < 0) != (sh < 0);
  if (mx || my) img = img.mirrored(mx, my);
  if (mx) source.moveLeft(src.width() - source.right());
  if (my) source.moveTop(src.height() - source.bottom());
  p.drawImage(target, img, source);
}

void PrinterCanvas::plgBlt(const Point dest[3], const Image& src, int32_t sx, int32_t sy, int32_t w, int32_t h,
                           const Image* mask, int32_t mx, int32_t my) {
  if (!dest || w <= 0 || h <= 0 || src.empty()) return;
  KV_PAINTER;
  QImage img = toQImage(src).copy(sx, sy, w, h).convertToFormat(QImage::Format_ARGB32);
  if (mask) {
    for (int32_t v = 0; v < h; ++v)
      for (int32_t u = 0; u < w; ++u) {
        int32_t kx = mx + u, ky = my + v;
        bool keep = kx >= 0 && ky >= 0 && kx < mask->width() && ky < mask->height() && mask->pixel(kx, ky) != 0;
        if (!keep) img.setPixel(u, v, 0);
      }
  }
  QTransform t(double(dest[1].x - dest[0].x) / w, double(dest[1].y - dest[0].y) / w,
               double(dest[2].x - dest[0].x) / h, double(dest[2].y - dest[0].y) / h, dest[0].x, dest[0].y);
  p.save();
  p.setTransform(t, true);
  p.drawImage(QPointF(0, 0), img);
  p.restore();
}

void PrinterCanvas::patBlt(int32_t x, int32_t y, int32_t w, int32_t h, Rop3 rop) {
  KV_PAINTER;
  QRect r(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
  switch ((rop >> 16) & 0xFF) {
    case 0x00: p.fillRect(r, Qt::black); break;
    case 0xFF: p.fillRect(r, Qt::white); break;
    case 0xF0: p.fillRect(r, qbrush(brush(), PenMode::Copy)); break;
    default: break;  // operations that read the destination do nothing on a printer
  }
}

void PrinterCanvas::transparentBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx,
                                   int32_t sy, int32_t sw, int32_t sh, Color key) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || src.empty()) return;
  KV_PAINTER;
  QImage img = toQImage(src).copy(sx, sy, sw, sh).convertToFormat(QImage::Format_ARGB32);
  QRgb k = qcolor(key).rgb();
  for (int v = 0; v < img.height(); ++v) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(v));
    for (int u = 0; u < img.width(); ++u)
      if ((line[u] | 0xFF000000u) == k) line[u] = 0;
  }
  p.drawImage(QRectF(x, y, w, h), img);
}

}  // namespace kv::platform
