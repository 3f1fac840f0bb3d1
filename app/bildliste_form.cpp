/*
 * Turns picture names into pixmaps and icons and puts them on tool buttons. A name becomes a
 * resource path, the SVG behind it is rendered once per size and pixel ratio, and the finished
 * icon is kept in a cache shared by later calls. An unknown name yields a null icon, which makes
 * the button fall back to its text.
 */
#include "app/bildliste_form.h"

#include <QToolButton>

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace kv::app {

namespace {

QString bildpfad(const std::string& datei) {
  return QStringLiteral(":/bilder/") + QString::fromUtf8(datei.data(), qsizetype(datei.size())) +
         QStringLiteral(".svg");
}

}  // namespace

bool bildvorhanden(const std::string& datei) { return !datei.empty() && QFile::exists(bildpfad(datei)); }

QPixmap bildpixmap(const std::string& datei, int groesse, qreal dpr) {
  if (!bildvorhanden(datei) || groesse <= 0) return {};
  QSvgRenderer zeichner(bildpfad(datei));
  if (!zeichner.isValid()) return {};
  // Device pixels: 24 at a ratio of 1.5 gives 36; a tiny ratio still gives 1.
  const int pixel = qMax(1, qRound(groesse * dpr));
  QPixmap bild(pixel, pixel);
  // A new pixmap has undefined content until it is filled.
  bild.fill(Qt::transparent);
  {
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    zeichner.render(&maler, QRectF(0, 0, pixel, pixel));
  }
  // Set only after painting: a ratio set earlier would make the painter scale the rectangle,
  // already in device pixels, a second time.
  bild.setDevicePixelRatio(dpr);
  return bild;
}

QIcon bildsymbol(const std::string& datei) {
  static QHash<QString, QIcon> schon;
  const QString schluessel = QString::fromUtf8(datei.data(), qsizetype(datei.size()));
  if (auto it = schon.constFind(schluessel); it != schon.constEnd()) return *it;
  QIcon symbol;
  if (bildvorhanden(datei)) {
    // every size at 100 % and 200 %, so that a scaled screen gets a sharp picture
    for (int groesse : {16, 24, 32, 48})
      for (qreal dpr : {1.0, 2.0}) symbol.addPixmap(bildpixmap(datei, groesse, dpr));
  }
  // Names without a picture are stored too, as null icons, so the resource is searched once per
  // name.
  schon.insert(schluessel, symbol);
  return symbol;
}

void knopfbildsetzen(QToolButton* k, const std::string& bild) {
  k->setProperty("bild", QString::fromStdString(bild));
  const QIcon symbol = bildsymbol(bild);
  k->setIcon(symbol);
  k->setIconSize(QSize(24, 24));
  k->setToolButtonStyle(symbol.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

void ebenenmanagerbilder(QWidget* manager) {
  if (!manager) return;
  static const char* const bilder[14] = {"",
                                         "nur_aktive_ebene",
                                         "alle_ebenen",
                                         "ausgewaehlte_ebenen",
                                         "alle_ebenen_unterebenen",
                                         "ebenen_grau",
                                         "unterebenen_grau",
                                         "",
                                         "unterebenen_einklappen",
                                         "unterebenen_ausklappen",
                                         "ebene_hoch",
                                         "ebene_runter",
                                         "unterebene_hoch",
                                         "unterebene_runter"};
  // The index is the button's number, so entry 0 is unused; the empty entry 7 leaves SpeedButton7
  // untouched.
  for (int n = 1; n <= 13; ++n)
    if (auto* k = manager->findChild<QToolButton*>(QString("SpeedButton%1").arg(n)); k && *bilder[n])
      knopfbildsetzen(k, bilder[n]);
}

}  // namespace kv::app
