// The printer canvas on a PDF file and the paint box of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>

#include "canvas_testbild.h"
#include "platform/paintbox.h"
#include "platform/printercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "canvas_test";
  static char* argv[] = {name, nullptr};
  static QApplication* a = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!a) a = new QApplication(argc, argv);
  return *a;
}

TEST(CanvasPrinter, PdfPrinterReportsItsPageAndWritesTheDrawing) {
  app();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString file = dir.filePath("seite.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  printer.setResolution(600);
  {
    PrinterCanvas cv(printer);
    ASSERT_TRUE(cv.active());
    EXPECT_EQ(cv.role(), CanvasRole::Printer);
    EXPECT_EQ(cv.deviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(cv.deviceCaps(HORZSIZE), 190);  // 210 mm less the margins
    EXPECT_EQ(cv.deviceCaps(VERTSIZE), 277);
    // 210 x 297 mm and 10 mm margins at 600 dpi (the page is kept in whole points)
    EXPECT_NEAR(cv.deviceCaps(PHYSICALWIDTH), 4961, 5);
    EXPECT_NEAR(cv.deviceCaps(PHYSICALHEIGHT), 7016, 5);
    EXPECT_NEAR(cv.deviceCaps(PHYSICALOFFSETX), 236, 5);
    EXPECT_EQ(cv.deviceCaps(HORZRES) + 2 * cv.deviceCaps(PHYSICALOFFSETX), cv.deviceCaps(PHYSICALWIDTH));
    EXPECT_EQ(cv.pixel(0, 0), CLR_INVALID);
    cv.setPen(Pen{clRed, 12});
    cv.moveTo(100, 100);
    cv.lineTo(2000, 1500);
    cv.setBrush(Brush{clBlue, BrushStyle::Cross});
    cv.ellipse(500, 500, 1500, 1200);
    cv.setFont(LogFont{-120});
    cv.textOut(300, 2000, "Kartevo");
    Image img = noise(20, 10);
    cv.stretchDraw(Rect{100, 2500, 900, 2900}, img);
    EXPECT_TRUE(cv.newPage());
    cv.rectangle(100, 100, 1000, 800);
    EXPECT_TRUE(cv.endDoc());
    EXPECT_FALSE(cv.active());
    cv.rectangle(0, 0, 10, 10);  // after the end: nothing, no crash
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

TEST(CanvasPaintBox, DrawingOutsidePaintEventsReachesTheFrontImage) {
  app();
  PaintBox box(nullptr, CanvasRole::DrawingArea);
  box.setBackground(clWhite);
  int painted = 0;
  box.onPaint = [&](PaintBox& b) {
    ++painted;
    b.canvas().fillRect(Rect{0, 0, b.front().width(), b.front().height()}, Brush{clSilver});
  };
  box.resize(120, 80);
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(box.front().width(), 120);
  EXPECT_EQ(box.canvas().role(), CanvasRole::DrawingArea);
  EXPECT_EQ(box.canvas().deviceCaps(HORZRES), 120);
  EXPECT_GE(painted, 1);
  EXPECT_EQ(box.front().pixel(60, 40), clSilver);
  // a rubber band straight onto the screen, and away again
  Image before = box.front();
  RasterCanvas& c = box.canvas();
  c.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Xor});
  c.moveTo(10, 10);
  c.lineTo(100, 60);
  EXPECT_NE(box.front(), before);
  c.moveTo(10, 10);
  c.lineTo(100, 60);
  EXPECT_EQ(box.front(), before);
  // the back buffer copied to the screen
  Image back = noise(120, 80);
  RasterCanvas buffer(back, CanvasRole::BackBuffer);
  c.bitBlt(0, 0, 120, 80, buffer, 0, 0, SRCCOPY);
  EXPECT_EQ(box.front(), back);
  QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(7, 9) & 0xFFFFFF, QColor(redOf(back.pixel(7, 9)), greenOf(back.pixel(7, 9)),
                                                 blueOf(back.pixel(7, 9))).rgb() & 0xFFFFFF);
  // growing keeps the picture and asks for a repaint
  int before2 = painted;
  box.resize(150, 90);
  QApplication::processEvents();
  EXPECT_EQ(box.front().width(), 150);
  EXPECT_GT(painted, before2);
}

// What the screen shows is the front image after any run of small drawings
// outside paint events (a fill damages thousands of rectangles), also after a
// paint event came between them, with the box hidden and shown again, and
// right after the box drew itself anew at a new size, in every shade.
TEST(CanvasPaintBox, TheScreenShowsTheFrontImageAfterManySmallDrawings) {
  app();
  PaintBox box(nullptr, CanvasRole::DrawingArea);
  box.setBackground(clWhite);
  box.onPaint = [](PaintBox& b) { b.canvas().fillRect(Rect{0, 0, b.front().width(), b.front().height()}, Brush{clWhite}); };
  box.resize(200, 140);
  box.show();
  QApplication::processEvents();
  const auto gezeigt = [&box] {
    QApplication::processEvents();
    return box.screen()->grabWindow(box.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  const auto gleich = [&box](const QImage& bild) {
    if (bild.width() < box.front().width() || bild.height() < box.front().height()) return false;
    for (int y = 0; y < box.front().height(); ++y)
      for (int x = 0; x < box.front().width(); ++x) {
        const Color c = box.front().pixel(x, y);
        if ((bild.pixel(x, y) & 0xFFFFFF) != (QColor(redOf(c), greenOf(c), blueOf(c)).rgb() & 0xFFFFFF)) return false;
      }
    return true;
  };
  ASSERT_TRUE(gleich(gezeigt()));
  RasterCanvas& c = box.canvas();
  const Color farben[] = {clRed, clBlue, clGreen, clBlack};
  for (int runde = 0; runde < 3; ++runde) {
    SCOPED_TRACE(runde);
    // scattered dots and short lines, far apart and inside one another
    for (int i = 0; i < 600; ++i) {
      const int x = (i * 37 + runde * 11) % 197, y = (i * 53 + runde * 7) % 137;
      c.fillRect(Rect{x, y, x + 2, y + 2}, Brush{farben[(i + runde) % 4]});
      if (i % 50 == 0) {
        c.setPen(Pen{farben[i % 4], 1});
        c.moveTo(x, y);
        c.lineTo(199 - x, 139 - y);
      }
      if (runde == 1 && i == 300) (void)gezeigt();  // a paint between them
    }
    EXPECT_TRUE(gleich(gezeigt()));
    if (runde == 1) {
      box.hide();
      c.fillRect(Rect{20, 20, 60, 60}, Brush{clYellow});
      box.show();
      EXPECT_TRUE(gleich(gezeigt()));
      c.fillRect(Rect{30, 30, 40, 40}, Brush{clNavy});
      EXPECT_TRUE(gleich(gezeigt()));
    }
  }
  // grown and shrunk: every size shows its whole front image, every shade
  for (const QSize groesse : {QSize(263, 181), QSize(150, 90), QSize(271, 187)}) {
    SCOPED_TRACE(groesse.width());
    box.resize(groesse);
    (void)gezeigt();
    for (int y = 0; y < groesse.height(); y += 3)
      c.fillRect(Rect{0, y, groesse.width(), y + 3}, Brush{rgb(uint8_t(y), uint8_t(255 - y), uint8_t(y * 7))});
    c.fillRect(Rect{groesse.width() - 41, 5, groesse.width() - 3, 44}, Brush{clRed});
    EXPECT_TRUE(gleich(gezeigt()));
  }
}

}  // namespace
