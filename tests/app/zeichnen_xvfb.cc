// Drawing with the mouse in the real main window under an X server: the line
// tool and the filled rectangle are chosen by their buttons, the mouse is
// moved and clicked over the drawing area, and the objects must be in the
// store and on the screen. Run by bildschirmfoto_pruefen --ausfuehren, which
// starts a virtual X server; without a display the test is skipped (77).
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "app/echtesfenster.h"
#include "app/fenster.h"
#include "app/hauptfenster_form.h"
#include "app/kommandozeile.h"
#include "app/menues_form.h"
#include "app/programm.h"
#include "app/werkzeuggruppen.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/attribute.h"
#include "platform/freetypefonts.h"
#include "platform/ereignisse.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"
#include "snap/fangen.h"
#include "fehlerzaehler.h"

namespace {

using namespace kv;

using test::fehler;
using test::pruefen;

// The drawing-area pixel of a world point.
QPoint pixel(double x, double y) {
  return QPoint(int(std::lround((x - global::Bildursprungx) / global::Zoomfaktor)),
                int(std::lround((y - global::Bildursprungy) / global::Zoomfaktor)));
}

// The world point of a drawing-area pixel.
std::pair<double, double> welt(QPoint p) {
  return {p.x() * global::Zoomfaktor + global::Bildursprungx, p.y() * global::Zoomfaktor + global::Bildursprungy};
}

using test::abarbeiten;
using test::bald;

// A snapped click, as a world point and as the pixel the snap found.
struct Fangklick {
  double x = 0, y = 0;
  double px = 0, py = 0;
};

// Clicks at p; returns where the snap search puts the press, taken just
// before it (a bar that comes late may move the view between two clicks).
Fangklick klicken(QWidget* flaeche, QPoint p) {
  // Moves on the way, as a hand would make them, by the server's own pointer
  // (a cursor change of the drawing area replays the pointer's place as a
  // move): each is waited for until the area has it, so that none comes
  // after the press.
  pruefen(test::zeigerbewegen(flaeche, p - QPoint(3, 2)) && test::zeigerbewegen(flaeche, p),
          "die Bewegung des Zeigers kommt nicht an");
  Fangklick k;
  snap::fangpunktsuchen(p.x(), p.y(), k.px, k.py);
  k.x = k.px * global::Zoomfaktor + global::Bildursprungx;
  k.y = k.py * global::Zoomfaktor + global::Bildursprungy;
  QTest::mousePress(flaeche, Qt::LeftButton, Qt::NoModifier, p);
  abarbeiten();
  QTest::mouseRelease(flaeche, Qt::LeftButton, Qt::NoModifier, p);
  abarbeiten();
  return k;
}

bool knopf(QWidget& fenster, const char* name) {
  auto* k = fenster.findChild<QToolButton*>(name);
  if (!k) return false;
  QTest::mouseClick(k, Qt::LeftButton);
  abarbeiten();
  return true;
}

// Whether the screen differs from the background near pixel p.
bool gezeichnet(const QImage& bild, QPoint p, QRgb hintergrund) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint q = p + QPoint(dx, dy);
      if (bild.valid(q) && bild.pixel(q) != hintergrund) return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("Zeichentest übersprungen: kein X-Server.\n");
    return 77;
  }
  app::kommandozeilesetzen(argc, argv);
  platform::installFreeTypeFonts();
  render::textmessungankanvasbinden();
  render::linienmustercodesvorbelegen();
  core::systemtexteladen();
  app::einheiteninstallieren();
  app::werkzeuggruppeninstallieren();

  int anzahl = argc;
  QApplication anwendung(anzahl, argv);
  platform::installInputFilter();
  // a message at start-up must not hold the test
  test::Meldungswaechter waechter(nullptr, 500);

  test::Echtesfenster echt;
  if (!echt.starten(1200, 900)) return 1;
  app::TFenster& f = echt.f;
  {
    app::Hauptfenster& fenster = *echt.fenster;
    (void)bald(test::ruhig);  // the start's repaints are done
    QWidget* flaeche = fenster.findChild<QWidget*>("Zeichenflaeche");
    pruefen(flaeche != nullptr, "keine Zeichenfläche");
    if (!flaeche) return 1;
    global::Bereit = 1;

    // A line from (150, 200) to (450, 350) pixels.
    const int32_t vorher = core::Objektanzahl;
    // world points: the view may follow the area when a bar comes or goes
    std::pair<double, double> linienmitte = welt(QPoint(300, 275)), rechteckmitte = welt(QPoint(700, 225));
    pruefen(knopf(fenster, "ToolButton119"), "kein Knopf \"Linie \"");
    pruefen(bald([] { return global::Funktionscode == 1; }), "der Linienknopf wählt nicht die Linie");
    const Fangklick a = klicken(flaeche, QPoint(150, 200));
    const Fangklick b = klicken(flaeche, QPoint(450, 350));
    pruefen(bald([&] { return core::Objektanzahl == vorher + 1; }), "die Linie fehlt im Speicher");
    if (core::Objektanzahl == vorher + 1) {
      const int32_t i = core::Objektanzahl;
      pruefen(core::holeobjektart(i) == core::artLinie, "das neue Objekt ist keine Linie");
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      core::holelinie(i, x1, y1, x2, y2);
      const double tol = 1e-6;
      pruefen(std::abs(x1 - a.x) < tol && std::abs(y1 - a.y) < tol && std::abs(x2 - b.x) < tol &&
                  std::abs(y2 - b.y) < tol,
              "die Linie liegt nicht an den geklickten Punkten: (" + std::to_string(x1) + ", " + std::to_string(y1) +
                  ") – (" + std::to_string(x2) + ", " + std::to_string(y2) + ") statt (" + std::to_string(a.x) + ", " +
                  std::to_string(a.y) + ") – (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ")");
      pruefen(std::abs(a.px - 150) < 30 && std::abs(b.py - 350) < 30, "die Punkte sind weit vom Klick gefangen");
      linienmitte = {(x1 + x2) / 2, (y1 + y2) / 2};
    }

    // A filled rectangle from (600, 150) to (800, 300).
    const int32_t vorrechteck = core::Objektanzahl;
    pruefen(knopf(fenster, "ToolButton63"), "kein Knopf \"Rechteck\" der Flächen");
    pruefen(bald([] { return global::Funktionscode == 16; }), "der Flächenknopf wählt nicht das Rechteck");
    klicken(flaeche, QPoint(600, 150));
    klicken(flaeche, QPoint(800, 300));
    pruefen(bald([&] { return core::Objektanzahl == vorrechteck + 1; }), "das Rechteck fehlt im Speicher");
    if (core::Objektanzahl == vorrechteck + 1) {
      const int32_t i = core::Objektanzahl;
      pruefen(core::holeobjektart(i) == core::artPolygon, "das Rechteck ist kein Polygon");
      pruefen(core::holelinienart(i) < 1, "das Rechteck ist nicht gefüllt");
      core::holepolygonpunkte(i);
      double sx = 0, sy = 0;
      for (int32_t k = 1; k <= 4; ++k) sx += core::Punktx[k], sy += core::Punkty[k];
      rechteckmitte = {sx / 4, sy / 4};
    }

    // A wall: the group button of the architecture tools is there, it shows
    // their panel, and the single wall takes two clicks.
    {
      auto* gruppe = fenster.findChild<QToolButton*>("Toolbutton76");
      pruefen(gruppe && gruppe->isVisible(), "der Gruppenknopf \"Architekturfunktionen\" fehlt");
      pruefen(knopf(fenster, "Toolbutton76"), "kein Gruppenknopf der Architektur");
      auto* wand = fenster.findChild<QToolButton*>("ToolButton135");
      pruefen(wand && bald([wand] { return wand->isVisible(); }), "der Knopf \"Einzelne Wand\" ist nicht zu sehen");
      const int32_t vorwand = core::Objektanzahl;
      pruefen(knopf(fenster, "ToolButton135"), "kein Knopf \"Einzelne Wand\"");
      klicken(flaeche, QPoint(200, 500));
      klicken(flaeche, QPoint(600, 500));
      auto waende = [vorwand] {
        int n = 0;
        for (int32_t i = vorwand + 1; i <= core::Objektanzahl; ++i)
          n += core::holeobjektart(i) == core::artWandlinie || core::holeobjektart(i) == core::artWandumriss;
        return n;
      };
      pruefen(bald([&] { return waende() > 0; }), "die Wand fehlt im Speicher");
    }

    // On the screen: the line's middle, the rectangle's inside, and the
    // background far from both; the repaint is waited for until it shows them.
    const QRgb weiss = qRgb(255, 255, 255);  // the sheet
    QImage bild;
    bool liniezusehen = false, rechteckgefuellt = false;
    (void)bald(
        [&] {
          // the pixels in the view of the picture
          bild = flaeche->grab().toImage();
          const QPoint linie = pixel(linienmitte.first, linienmitte.second);
          const QPoint rechteck = pixel(rechteckmitte.first, rechteckmitte.second);
          liniezusehen = gezeichnet(bild, linie, weiss);
          // the fill's colour on most of a small block round the middle (a
          // grid dot may lie on it)
          std::map<QRgb, int> farben;
          for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) ++farben[bild.pixel(rechteck + QPoint(dx, dy))];
          const auto haeufigste = std::max_element(farben.begin(), farben.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
          rechteckgefuellt = haeufigste->first != weiss && haeufigste->second >= 20;
          return liniezusehen && rechteckgefuellt;
        });
    if (const char* foto = std::getenv("KARTEVO_BILDSCHIRMFOTO")) bild.save(QString::fromUtf8(foto), "PNG");
    pruefen(liniezusehen, "die Linie ist nicht auf dem Bildschirm");
    pruefen(rechteckgefuellt, "das Rechteck ist nicht gefüllt auf dem Bildschirm");
    global::Geaendert = 0;  // no question at the end
  }
  echt.beenden();
  if (fehler == 0) std::printf("Zeichentest bestanden: Linie, gefülltes Rechteck und Wand\n");
  return fehler == 0 ? 0 : 1;
}
