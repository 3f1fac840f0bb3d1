// The texts a painting draws, each with the box it takes on the target and
// the clip it was drawn under: a paint device that draws nothing and notes
// every run of text handed to it. A delegate painting a row onto it shows
// whether the row's text is whole (not shortened, not elided, not cut off
// by its box or the row's edge).
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTextItem>
#include <QTransform>

#include <memory>
#include <vector>

namespace kv::test {

struct Gemaltertext {
  QString text;
  QRectF box;   // on the target, after the painter's transform
  QRectF clip;  // the clip in force on the target (empty: none)
};

class Textfangmaschine : public QPaintEngine {
 public:
  Textfangmaschine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& s) override {
    if (s.state() & QPaintEngine::DirtyTransform) transform_ = s.transform();
    if (s.state() & (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipEnabled)) {
      const QPainter* p = painter();
      clip_ = p && p->hasClipping() ? p->clipBoundingRect() : QRectF();
      cliptransform_ = transform_;
    }
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& t) override {
    const QRectF r(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
    texte.push_back({t.text(), transform_.mapRect(r), clip_.isEmpty() ? QRectF() : cliptransform_.mapRect(clip_)});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<Gemaltertext> texte;

 private:
  QTransform transform_, cliptransform_;
  QRectF clip_;
};

class Textfang : public QPaintDevice {
 public:
  explicit Textfang(QSize groesse) : groesse_(groesse), maschine_(std::make_unique<Textfangmaschine>()) {}
  ~Textfang() override = default;
  QPaintEngine* paintEngine() const override { return maschine_.get(); }
  const std::vector<Gemaltertext>& texte() const { return maschine_->texte; }
  void leeren() { maschine_->texte.clear(); }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return groesse_.width();
      case PdmHeight: return groesse_.height();
      case PdmWidthMM: return groesse_.width() * 254 / 960;
      case PdmHeightMM: return groesse_.height() * 254 / 960;
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize groesse_;
  std::unique_ptr<Textfangmaschine> maschine_;
};

// A text run lies whole inside `rahmen` and inside the clip it was drawn
// under (half a pixel of slack for the rounding of positions).
inline bool textganz(const Gemaltertext& t, const QRectF& rahmen) {
  const QRectF r = t.box.adjusted(0.5, 0, -0.5, 0);
  if (r.left() < rahmen.left() || r.right() > rahmen.right()) return false;
  if (!t.clip.isEmpty() && (r.left() < t.clip.left() || r.right() > t.clip.right())) return false;
  return !t.text.contains(QChar(0x2026));  // elided by the view
}

}  // namespace kv::test
