#include "platform/paintbox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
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
  if (pending_) {
    pending_ = false;
    painting_ = true;
    if (onPaint) onPaint(*this);
    painting_ = false;
  }
  if (front_.empty()) return;
  QPainter p(this);
  QRect r = event->rect().intersected(QRect(0, 0, front_.width(), front_.height()));
  p.drawImage(r.topLeft(), imageView(front_), r);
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
