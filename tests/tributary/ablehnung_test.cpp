// A calculation refused after an earlier one has run: the old results leave
// the drawing whole (areas, numbers and both brackets of every area group),
// nothing else changes, and what is drawn afterwards appears, in the
// control graphic's system as in the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "lesystemtest.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "tributary/ledialog.h"
#include "tributary/rechnung.h"

namespace kv::tributary {
namespace {

using namespace kv::global;
using kv::core::Objektart;

constexpr int32_t Bildbreite = 400, Bildhoehe = 300;

// What an entry is and where it lies, for comparing the drawing before and after.
std::string beschreibung(int32_t i) {
  std::string t = std::to_string(i) + ":" + std::to_string(Objektart[i]) + "/" +
                  std::to_string(kv::core::Erstellstufe[i]) + "/" + std::to_string(kv::core::Sicherungsstufe[i]);
  const uint8_t art = Objektart[i];
  if (art == kv::core::artGruppenanfang || art == kv::core::artGruppenende) return t;
  t += " E" + std::to_string(kv::core::holeebene(i)) + "F" + std::to_string(kv::core::holeunterebene(i));
  if (art == kv::core::artLinie) {
    double x1, y1, x2, y2;
    kv::core::holelinie(i, x1, y1, x2, y2);
    t += " " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," + std::to_string(y2);
  } else if (art == kv::core::artBogen) {
    double mx, my, rx, ry;
    float a, b, c;
    kv::core::holebogen(i, mx, my, rx, ry, a, b, c);
    t += " " + std::to_string(mx) + "," + std::to_string(my);
  } else if (art == kv::core::artPolygon) {
    const int32_t n = kv::core::holepolygonpunkte(i);
    for (int32_t k = 1; k <= n; ++k)
      t += " " + std::to_string(kv::core::Punktx[k]) + "," + std::to_string(kv::core::Punkty[k]);
  }
  return t;
}

bool ergebnis(int32_t i) {
  const uint8_t e = lesystemebene();
  return imsystem(i, e, unterebenesuchen(e, LELasteinzugname)) || imsystem(i, e, unterebenesuchen(e, LETextname));
}

// The live entries that are no result and no bracket, described.
std::vector<std::string> uebrige() {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i) {
    if (!kv::core::imzeichnungsstand(i) || ergebnis(i)) continue;
    if (Objektart[i] == kv::core::artGruppenanfang || Objektart[i] == kv::core::artGruppenende) continue;
    v.push_back(beschreibung(i));
  }
  return v;
}

std::vector<int32_t> lebendeklammern() {
  std::vector<int32_t> v;
  for (int32_t i = 1; i <= kv::core::Objektanzahl; ++i)
    if (kv::core::imzeichnungsstand(i) &&
        (Objektart[i] == kv::core::artGruppenanfang || Objektart[i] == kv::core::artGruppenende))
      v.push_back(i);
  return v;
}

// The drawing as the main window's render pass puts it on a white picture.
kv::platform::Image zeichnen() {
  kv::platform::Image bild(Bildbreite, Bildhoehe);
  for (int32_t y = 0; y < Bildhoehe; ++y)
    for (int32_t x = 0; x < Bildbreite; ++x) bild.setPixel(x, y, 0xFFFFFF);
  kv::platform::RasterCanvas leinwand(bild, kv::platform::CanvasRole::BackBuffer);
  kv::render::objektbereichzeichnen(leinwand, 1, kv::core::Objektanzahl, int32_t(Bildursprungx),
                                    int32_t(Bildursprungy), Bildbreite, Bildhoehe, 0, 0, Bildbreite, Bildhoehe,
                                    Zoomfaktor, Massstab);
  return bild;
}

int32_t unterschiede(const kv::platform::Image& a, const kv::platform::Image& b) {
  int32_t n = 0;
  for (int32_t y = 0; y < Bildhoehe; ++y)
    for (int32_t x = 0; x < Bildbreite; ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return n;
}

void anzeigeeinstellen() {
  Makrorahmenmodus = Nurmarkierte = Markierungdrucken = Metafileexportaktiv = Nurplanteil = Nurfolie = 0;
  Allesichtbarmodus = 0;
  Anzeigemodus = 1;
  Folienmodus.fill(1);
  Symbolanzeige = Polygonanzeige = Flaechenanzeige = Textanzeige = Linienanzeige = Markerpunktanzeige = 1;
  Schraffuranzeige = Hilfslinienanzeige = Bemassungsanzeige = Bitmapanzeige = Verlaufanzeige = 1;
  Markierungaktiv = 0;
  Stiftanzeige = 1;
  Stiftbreite.fill(0.5);
  Mindeststiftbreite = 0;
}

TEST(LEAblehnung, AlteErgebnisseGehenGanzNeuesWirdGezeichnet) {
  struct Fall {
    const char* name;
    double x, y;  // the column that makes the system unsound
    std::string meldung;
    bool nummerierung;
    kv::test::Ansicht ansicht;
    double gruppey;  // where the user's group lies: in the picture or beyond it
  };
  const Fall faelle[] = {
      {"Stützen aufeinander", 45, 30, "Stütze 1 und Stütze 3 liegen aufeinander, Berechnung nicht möglich", true,
       {0.37, -10, -25, 100}, 1000},
      {"Stütze außerhalb", 130, 30, "Die Stütze 3 liegt außerhalb der Decke, Berechnung nicht möglich", false,
       {0.5, -20, -30, 50}, 70},
      {"Stütze außerhalb, mit Nummern", 30, -15, "Die Stütze 3 liegt außerhalb der Decke, Berechnung nicht möglich",
       true, {0.4, -5, -20, 100}, -900},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kv::test::lesystemleeren(f.ansicht);
    anzeigeeinstellen();
    // a group of the user's on the layer "Grundriss"
    Rahmenlinks = 5;
    Rahmenrechts = 40;
    Rahmenunten = Rahmenoben = f.gruppey;
    kv::core::gruppenanfanganfuegen();
    kv::core::setzeerstellstempel(kv::core::Objektanzahl, 1);
    kv::core::linieanlegen(rgb(0, 160, 0), 0, core::pixelx(5), core::pixely(f.gruppey), core::pixelx(40),
                           core::pixely(f.gruppey), 0);
    kv::core::setzeerstellstempel(kv::core::Objektanzahl, 1);
    kv::core::gruppenendeanfuegen();
    kv::core::setzeerstellstempel(kv::core::Objektanzahl, 1);
    deckeanlegen({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    stuetzeanlegen(45, 30, Lasteinzugsart::stark);
    stuetzeanlegen(75, 30, Lasteinzugsart::stark);
    const std::vector<int32_t> nutzergruppe = lebendeklammern();
    ASSERT_EQ(nutzergruppe.size(), 2u);
    ASSERT_EQ(nutzergruppe[1] - nutzergruppe[0], 2);  // around its line alone
    LEDialog& dialog = LEDialoglogik();
    std::vector<std::string> hinweise;
    dialog.hinweis = [&](const std::string& t) { hinweise.push_back(t); };
    dialog.Nummerierung = f.nummerierung;
    dialog.Berechnungstarten();
    ASSERT_EQ(dialog.Meldung, "");
    ASSERT_GT(kv::test::eintraegeauf(LELasteinzugname), 0);
    ASSERT_GT(lebendeklammern().size(), 2u);  // the area groups

    stuetzeanlegen(f.x, f.y, Lasteinzugsart::schwach);
    const std::vector<std::string> vorher = uebrige();
    dialog.Berechnungstarten();
    dialog.hinweis = nullptr;
    EXPECT_EQ(dialog.Meldung, f.meldung);
    EXPECT_EQ(hinweise, std::vector<std::string>{f.meldung});
    // the old results are gone, brackets and all; everything else is as it was
    EXPECT_EQ(kv::test::eintraegeauf(LELasteinzugname), 0);
    EXPECT_EQ(kv::test::eintraegeauf(LETextname), 0);
    EXPECT_EQ(lebendeklammern(), nutzergruppe);
    EXPECT_TRUE(kv::test::klammernpaarweise());
    EXPECT_EQ(uebrige(), vorher);

    // a wall drawn into the system next appears
    const kv::platform::Image ohnewand = zeichnen();
    wandanlegen(10, 50, 90, 50, Lasteinzugsart::stark);
    EXPECT_GT(unterschiede(ohnewand, zeichnen()), int32_t(core::pixellaenge(80)) / 2);
    // and so does a line drawn in the main window after the dialog closed
    LESystemaktiv = 0;
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    const kv::platform::Image ohnelinie = zeichnen();
    kv::core::undoschrittanlegen();
    kv::core::linieanlegen(rgb(200, 0, 200), 0, core::pixelx(5), core::pixely(80), core::pixelx(95), core::pixely(80), 0);
    kv::core::setzeerstellstempel(kv::core::Objektanzahl, kv::core::Undoschritt);
    EXPECT_GT(unterschiede(ohnelinie, zeichnen()), int32_t(core::pixellaenge(90)) / 2);
  }
}

}  // namespace
}  // namespace kv::tributary
