#pragma once
// A window area the program draws into at any time, also outside paint
// events: it owns a persistent front image; drawing on its canvas changes the
// image and asks for the changed rectangle to be shown, and the paint event
// only copies the dirty rectangle to the screen.
#include <QImage>
#include <QWidget>

#include <functional>

#include "platform/rastercanvas.h"

namespace kv::platform {

// The image as a Qt image sharing its pixels (valid while the image keeps its size).
QImage imageView(const Image& image);

class PaintBox : public QWidget {
 public:
  explicit PaintBox(QWidget* parent = nullptr, CanvasRole role = CanvasRole::Other);
  ~PaintBox() override;

  Image& front() { return front_; }
  RasterCanvas& canvas() { return *canvas_; }
  // Colour of new areas when the box grows.
  void setBackground(Color c) { background_ = c; }
  // The program's painting: draws the whole picture into the front image.
  // Called by invalidate() at the next paint event and by repaintNow().
  std::function<void(PaintBox&)> onPaint;
  std::function<void(PaintBox&)> onResize;
  void invalidate();
  void repaintNow();
  // Shows the front image on the screen at once, without the program's
  // painting (for progress while the program draws into it).
  void showNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Image front_;
  std::unique_ptr<RasterCanvas> canvas_;
  Color background_ = clBtnFace;
  bool pending_ = false;
  bool painting_ = false;  // inside paintEvent: showNow() waits for the next paint
  QRect offen_;            // damage asked to be shown since the last paint event
  QImage anzeige_;         // the part shown, four bytes a pixel
  QRect gezeigt_;          // what the paint event under way shows
};

}  // namespace kv::platform
