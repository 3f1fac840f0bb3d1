#include "platform/bildschirm.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kv::platform {

namespace {

ScreenRect rechteck(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

}  // namespace

ScreenMetrics fixedScreenMetrics() {
  ScreenMetrics m;
  m.width = 1920;
  m.height = 1080;
  m.desktop = {0, 0, 1920, 1080};
  m.workArea = {0, 0, 1920, 1040};
  m.pixelsPerInchX = m.pixelsPerInchY = 96;
  m.widthMm = 508;   // 1920 / 96 * 25.4
  m.heightMm = 286;  // 1080 / 96 * 25.4, rounded
  m.monitorCount = 1;
  m.fixed = true;
  return m;
}

ScreenMetrics screenMetrics() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return fixedScreenMetrics();
  const QString plattform = QGuiApplication::platformName();
  if (plattform == QLatin1String("offscreen") || plattform == QLatin1String("minimal")) return fixedScreenMetrics();
  const QScreen* schirm = QGuiApplication::primaryScreen();
  if (!schirm) return fixedScreenMetrics();

  ScreenMetrics m;
  const QRect g = schirm->geometry();
  m.width = g.width();
  m.height = g.height();
  m.desktop = rechteck(schirm->virtualGeometry());
  // relative to the screen, as the work area of a single screen is
  const QRect a = schirm->availableGeometry();
  m.workArea = {a.left() - g.left(), a.top() - g.top(), a.width(), a.height()};
  m.pixelsPerInchX = int32_t(std::lround(schirm->logicalDotsPerInchX()));
  m.pixelsPerInchY = int32_t(std::lround(schirm->logicalDotsPerInchY()));
  if (m.pixelsPerInchX <= 0) m.pixelsPerInchX = 96;
  if (m.pixelsPerInchY <= 0) m.pixelsPerInchY = 96;
  const QSizeF mm = schirm->physicalSize();
  m.widthMm = mm.width() > 0 ? int32_t(std::lround(mm.width())) : int32_t(std::lround(m.width * 25.4 / m.pixelsPerInchX));
  m.heightMm =
      mm.height() > 0 ? int32_t(std::lround(mm.height())) : int32_t(std::lround(m.height * 25.4 / m.pixelsPerInchY));
  m.monitorCount = int32_t(QGuiApplication::screens().size());
  return m;
}

}  // namespace kv::platform
