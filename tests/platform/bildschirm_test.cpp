/*
 * Checks the fixed screen metrics that apply when Qt runs offscreen, and that a reserved strip
 * counts as task bar height only when it lies below the work area.
 */
#include "platform/bildschirm.h"

#include <gtest/gtest.h>

#include "qtanwendung.h"

using namespace kv::platform;

TEST(Bildschirm, OhneEchtenSchirmFesteWerte) {
  kv::testhilfe::qtAnwendung();  // offscreen
  const ScreenMetrics m = screenMetrics();
  EXPECT_TRUE(m.fixed);
  EXPECT_EQ(m.width, 1920);
  EXPECT_EQ(m.height, 1080);
  EXPECT_EQ(m.desktop.width, 1920);
  EXPECT_EQ(m.desktop.height, 1080);
  EXPECT_EQ(m.workArea.top, 0);
  EXPECT_EQ(m.workArea.height, 1040);
  EXPECT_EQ(m.taskbarHeight(), 40);
  EXPECT_EQ(m.pixelsPerInchX, 96);
  EXPECT_EQ(m.pixelsPerInchY, 96);
  // 1920 / 96 × 25.4 = 508; 1080 / 96 × 25.4 = 285.75, rounded to 286.
  EXPECT_EQ(m.widthMm, 508);
  EXPECT_EQ(m.heightMm, 286);
  EXPECT_EQ(m.monitorCount, 1);

  ScreenMetrics oben = m;  // panels above the work area are no task bar below it
  oben.workArea = {0, 30, 1920, 1050};
  EXPECT_EQ(oben.taskbarHeight(), 0);
}
