#include "platform/paintbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <bit>
#include <cstring>

namespace kv::platform {

QImage imageView(const Image& image) {
  if (image.empty()) return QImage();
  return QImage(image.scanLine(0), image.width(), image.height(), image.stride(), QImage::Format_BGR888);
}

PaintBox::PaintBox(QWidget* parent, CanvasRole role) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_ = std::make_unique<RasterCanvas>(front_, role);
  // A fill or a gradient damages thousands of small rectangles; Qt keeps
  // every one of them in the widget's dirty region, which grows slower the
  // more it holds. Their bounding rectangle is asked for instead, only when
  // it grows (the paint event shows the bounding rectangle anyway).
  canvas_->setDamageListener([this](const Rect& r) {
    const QRect neu(r.left, r.top, r.width(), r.height());
    if (neu.isEmpty() || offen_.contains(neu)) return;
    // drawn by a paint event's onPaint where that event shows the front
    // image next: nothing more to show
    if (painting_ && gezeigt_.contains(neu)) return;
    offen_ |= neu;
    update(offen_);
  });
}

PaintBox::~PaintBox() = default;

void PaintBox::invalidate() {
  pending_ = true;
  update();
}

void PaintBox::repaintNow() {
  pending_ = false;
  if (onPaint) onPaint(*this);
  update();
}

void PaintBox::showNow() {
  if (painting_) {
    update();
    return;
  }
  const bool offen = pending_;
  pending_ = false;
  repaint();
  pending_ = offen;
}

void PaintBox::paintEvent(QPaintEvent* event) {
  // what is damaged from here on needs a paint of its own
  offen_ = QRect();
  // what this event shows of the front image, where it is one rectangle
  const QRegion& bereich = event->region();
  gezeigt_ = bereich.rectCount() == 1 ? bereich.boundingRect() : QRect();
  if (pending_) {
    pending_ = false;
    painting_ = true;
    if (onPaint) onPaint(*this);
    painting_ = false;
  }
  if (front_.empty()) return;
  const QRect r = event->rect().intersected(QRect(0, 0, front_.width(), front_.height()));
  if (r.isEmpty()) return;
  // Qt blends a picture of three bytes a pixel span by span, handing the
  // spans of a large one to its worker threads, and more so where a point is
  // more than one device pixel; one of four bytes, the screen's own kind, it
  // copies or scales at once. The part shown is converted here, into a
  // buffer kept from one paint to the next.
  if (anzeige_.width() < r.width() || anzeige_.height() < r.height())
    anzeige_ = QImage(std::max(anzeige_.width(), r.width()), std::max(anzeige_.height(), r.height()),
                      QImage::Format_RGB32);
  for (int y = 0; y < r.height(); ++y) {
    const uint8_t* q = front_.scanLine(r.top() + y) + size_t(r.left()) * 3;
    uint32_t* z = reinterpret_cast<uint32_t*>(anzeige_.scanLine(y));
    // blue, green, red read as one number with the next pixel's first byte,
    // which gives way to the opaque alpha; the row's last pixel byte by byte
    static_assert(std::endian::native == std::endian::little);
    const int w = r.width() - 1;
    for (int x = 0; x < w; ++x, q += 3) {
      uint32_t v;
      std::memcpy(&v, q, 4);
      z[x] = 0xFF000000u | (v & 0xFFFFFFu);
    }
    z[w] = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
  }
  QPainter p(this);
  p.drawImage(r.topLeft(), anzeige_, QRect(0, 0, r.width(), r.height()));
}

void PaintBox::resizeEvent(QResizeEvent* event) {
  QSize s = event->size();
  if (s.width() == front_.width() && s.height() == front_.height()) return;
  Image grown(s.width(), s.height());
  Color bg = colorToRGB(background_);
  for (int32_t y = 0; y < grown.height(); ++y)
    for (int32_t x = 0; x < grown.width(); ++x) grown.setPixel(x, y, bg);
  int32_t w = std::min(grown.width(), front_.width()), h = std::min(grown.height(), front_.height());
  for (int32_t y = 0; y < h; ++y) std::memcpy(grown.scanLine(y), front_.scanLine(y), size_t(w) * 3);
  front_ = std::move(grown);
  if (onResize) onResize(*this);
  invalidate();
}

}  // namespace kv::platform
