/*
 * Renders SVG resources into icons for tool buttons and opens dialogs modally over the free area
 * of the screen. A button's picture name becomes a resource path; each path is rendered once and
 * then served from a cache shared by all buttons, and a button whose icon is null shows its text
 * instead.
 */
#include "structural/knopfbilder_form.h"

#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>

namespace kv::structural {

namespace {

QIcon statiksymbol(const QString& pfad) {
  // The null icon of a resource that does not parse is kept here too, so it is not tried again on
  // later calls.
  static QHash<QString, QIcon> schon;
  if (auto it = schon.constFind(pfad); it != schon.constEnd()) return *it;
  QIcon symbol;
  QSvgRenderer zeichner(pfad);
  if (zeichner.isValid()) {
    // every size at 100 % and 200 %, so that a scaled screen gets a sharp picture
    for (int groesse : {16, 24, 32, 48})
      for (qreal dpr : {1.0, 2.0}) {
        const int pixel = qMax(1, qRound(groesse * dpr));
        QPixmap bild(pixel, pixel);
        bild.fill(Qt::transparent);
        {
          QPainter maler(&bild);
          maler.setRenderHint(QPainter::Antialiasing);
          zeichner.render(&maler, QRectF(0, 0, pixel, pixel));
        }
        // Set only after painting: the painter above works in raw pixels, so size 24 at ratio 2 is
        // drawn 48 x 48 and counts as 24 from here on.
        bild.setDevicePixelRatio(dpr);
        symbol.addPixmap(bild);
      }
  }
  schon.insert(pfad, symbol);
  return symbol;
}

}  // namespace

void statikknopfbild(QToolButton* knopf, const char* bild) {
  if (!knopf || !bild) return;
  const QString pfad = QStringLiteral(":/statikbilder/") + QString::fromUtf8(bild) + QStringLiteral(".svg");
  const QIcon symbol = QFile::exists(pfad) ? statiksymbol(pfad) : QIcon();
  knopf->setProperty("bild", QString::fromUtf8(bild));
  knopf->setIcon(symbol);
  knopf->setIconSize(QSize(24, 24));
  knopf->setAutoRaise(true);
  knopf->setToolButtonStyle(symbol.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void maximiertausfuehren(QDialog& form) {
  QScreen* schirm = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
  if (schirm && !form.isVisible()) form.setGeometry(schirm->availableGeometry());
  // through the window state: a dialog already shown before exec() would stay modeless
  form.setWindowState(form.windowState() | Qt::WindowMaximized);
  form.exec();
}

}  // namespace kv::structural
