#include "platform/cursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstring>

#include "qtanwendung.h"

using namespace kv::platform;

TEST(Cursor, EigeneFormen) {
  for (const char* name : {"CURSOR_3", "CURSOR_5"}) {
    SCOPED_TRACE(name);
    const CursorShape* form = resourceCursorShape(name);
    ASSERT_NE(form, nullptr);
    for (const char* zeile : form->rows) {
      ASSERT_NE(zeile, nullptr);
      ASSERT_EQ(std::strlen(zeile), 32u);
      EXPECT_EQ(std::strspn(zeile, " #."), 32u);
    }
    ASSERT_GE(form->hotX, 0);
    ASSERT_LT(form->hotX, 32);
    ASSERT_GE(form->hotY, 0);
    ASSERT_LT(form->hotY, 32);
    EXPECT_EQ(form->rows[size_t(form->hotY)][form->hotX], '#');  // the hot spot is drawn
  }
  EXPECT_EQ(resourceCursorShape("cursor_5"), resourceCursorShape("CURSOR_5"));
  EXPECT_EQ(resourceCursorShape("CURSOR_4"), nullptr);
  EXPECT_EQ(resourceCursorShape(""), nullptr);
}

TEST(Cursor, Plaetze) {
  EXPECT_TRUE(loadResourceCursor(9, "CURSOR_5"));
  EXPECT_TRUE(loadResourceCursor(6, "Cursor_3"));
  EXPECT_FALSE(loadResourceCursor(7, "CURSOR_7"));
  EXPECT_FALSE(loadResourceCursor(0, "CURSOR_3"));  // the standard numbers stay
  EXPECT_FALSE(loadResourceCursor(crCross, "CURSOR_3"));
  EXPECT_TRUE(cursorDefined(9));
  EXPECT_TRUE(cursorDefined(6));
  EXPECT_FALSE(cursorDefined(7));
  for (CursorId id : {crDefault, crNone, crCross, crHourGlass, crNo, crHelp, crSizeAll}) EXPECT_TRUE(cursorDefined(id));
  EXPECT_FALSE(cursorDefined(-23));

  kv::testhilfe::qtAnwendung();
  const QCursor kreuz = toQCursor(9);
  EXPECT_EQ(kreuz.shape(), Qt::BitmapCursor);
  EXPECT_EQ(kreuz.hotSpot(), QPoint(15, 15));
  const QImage bild = kreuz.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(bild.size(), QSize(32, 32));
  const CursorShape* form = resourceCursorShape("CURSOR_5");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const char c = form->rows[size_t(y)][x];
      const QRgb p = bild.pixel(x, y);
      ASSERT_EQ(qAlpha(p), c == ' ' ? 0 : 255) << x << "," << y;
      if (c != ' ') ASSERT_EQ(qRed(p), c == '#' ? 0 : 255) << x << "," << y;
    }
  EXPECT_EQ(toQCursor(6).hotSpot(), QPoint(0, 0));
  EXPECT_EQ(toQCursor(crCross).shape(), Qt::CrossCursor);
  EXPECT_EQ(toQCursor(crHourGlass).shape(), Qt::WaitCursor);
  EXPECT_EQ(toQCursor(crNone).shape(), Qt::BlankCursor);
  EXPECT_EQ(toQCursor(7).shape(), Qt::ArrowCursor);  // not loaded
}

TEST(Cursor, ZaehlerVerbirgtDenCursor) {
  kv::testhilfe::qtAnwendung();
  const auto verborgen = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::BlankCursor;
  };
  ASSERT_FALSE(verborgen());
  EXPECT_EQ(showCursor(false), -1);
  EXPECT_TRUE(verborgen());
  EXPECT_EQ(showCursor(false), -2);
  EXPECT_EQ(showCursor(true), -1);
  EXPECT_TRUE(verborgen());  // shown only when the counter is back at 0
  EXPECT_EQ(showCursor(true), 0);
  EXPECT_FALSE(verborgen());
  EXPECT_EQ(showCursor(true), 1);
  EXPECT_FALSE(verborgen());
  EXPECT_EQ(showCursor(false), 0);
  EXPECT_FALSE(verborgen());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Cursor, Position) {
  kv::testhilfe::qtAnwendung();
  setCursorPos(123, 45);
  EXPECT_EQ(cursorPos(), (std::array<int32_t, 2>{123, 45}));
}
