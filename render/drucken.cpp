/*
 * Prints sheets or a marked area, on one page or split over a grid of pages. blattdrucken first
 * chooses between direct and raster output, then fixes the area, the scale, the orientation and
 * the grid, and only then opens the job and loops over sheets, columns and rows. For each page
 * seitezeichnen draws the objects straight onto the printer or band by band through one shared
 * bitmap; the sheet border and join marks follow on top. Scale, offsets and page position travel
 * to the drawing code in globals, so they must be set before a page is drawn.
 */
#include "render/drucken.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <string>

#include "core/dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/markierung.h"
#include "platform/drucker.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "render/blattrand.h"
#include "render/renderer.h"

namespace kv::render {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4.
int32_t druckrund(double v) { return int32_t(std::nearbyint(v)); }

// The band bitmap of the job; 1 x 1 between pages.
platform::Image& bandbild() {
  // One bitmap for the whole program, so two jobs cannot draw bands at the same time.
  static platform::Image bild(1, 1);
  return bild;
}

// Sets the band bitmap to breite x hoehe; false when that cannot be had.
bool bandanlegen(int32_t breite, int32_t hoehe) {
  platform::Image& bild = bandbild();
  // Three bytes per pixel, each row filled up to a multiple of 4: 5 pixels take 16 bytes. Computed
  // in 64 bits because a large page exceeds the 32-bit range.
  const int64_t bytes = int64_t((int64_t(breite) * 3 + 3) & ~int64_t(3)) * hoehe;  // rows of 4-byte steps
  if (Bandspeichergrenze > 0 && bytes > Bandspeichergrenze) return false;
  try {
    bild.resize(breite, hoehe);
    return true;
  } catch (const std::bad_alloc&) {
    // Leaves a small valid bitmap behind, so the caller can try again with fewer rows.
    bild.resize(1, 1);
    return false;
  }
}

bool pdfdrucker(const std::string& name) {
  std::string gross = name;
  // toupper is undefined for negative values, which bytes outside ASCII can have as plain char.
  for (char& c : gross) c = char(std::toupper(static_cast<unsigned char>(c)));
  return gross.find("PDF") != std::string::npos || gross.find("ADOBE") != std::string::npos;
}

// The file a print into a PDF file starts from: the drawing's file with
// ".pdf" in place of its extension, beside it; empty for an unnamed drawing.
std::string pdfvorschlag(const std::string& zeichnung) {
  if (zeichnung.empty()) return {};
  const size_t schraeg = zeichnung.find_last_of("/\\");
  const size_t punkt = zeichnung.rfind('.');
  // A dot counts only after the last separator: "a.b/plan" has no extension and becomes
  // "a.b/plan.pdf", while "a.b/plan.x" loses its ".x".
  const bool endung = punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg);
  return (endung ? zeichnung.substr(0, punkt) : zeichnung) + ".pdf";
}

// The page of the printer in an orientation (the printer is left in it).
platform::Druckerseitenmasse seitein(bool quer) {
  // Switching comes before measuring, since the measures belong to the orientation. Without
  // measures the result is a default value, which callers test for sizes of 0 or less.
  platform::setzedruckerquerformat(quer);
  auto m = platform::druckerseitenmasse();
  return m ? *m : platform::Druckerseitenmasse{};
}

// Loads sheet k as the active sheet: through the main window when there is
// one, else straight from the sheet table.
void blattaktivieren(int32_t k) {
  using namespace kv::global;
  core::Hauptfensterdienste& fenster = core::hauptfenster();
  core::dienstaufrufen(fenster.werkzeugcursor);
  if (fenster.blattaktivieren && fenster.blattaktivieren(k)) return;
  // Sheets count from 1, so entry 0 of the table is not accepted. An invalid number leaves the
  // active sheet as it was.
  if (k < 1 || k >= int32_t(Blattdaten.size())) return;
  aktuellesBlatt = k;
  Blattx = Blattdaten[k][0];
  Blatty = Blattdaten[k][1];
  Blattbreite = Blattdaten[k][2];
  Blatthoehe = Blattdaten[k][3];
}

// Draws one page onto the printer, directly or in bands.
void seitezeichnen(platform::Canvas& drucker, int32_t seitenbreite, int32_t seitenhoehe, int32_t dpi) {
  using namespace kv::global;
  // Seitenversatzx is in printer pixels and f turns it into drawing units. With f = 0.1, a second
  // column starting at pixel 2000 and a sheet at Blattx = 50 (Druckversatzx = -50), ox becomes
  // 250.
  const double f = Druckfaktor;
  const int32_t ox = druckrund(f * Seitenversatzx - Druckversatzx + Druckrandx);
  const int32_t oy = druckrund(f * Seitenversatzy - Druckversatzy + Druckrandy);
  if (Rasterdruck == 0) {
    objektbereichzeichnen(drucker, 0, core::Objektanzahl, ox, oy, seitenbreite, seitenhoehe, 0, 0, seitenbreite,
                          seitenhoehe, f, Massstab);
    return;
  }

  // Stays set for the remaining pages; the job's clean-up puts it back to 0.
  if (Seitenaufteilung == 1 && PDFoptimieren == 1 && dpi > 300) Mindeststiftbreite = 1;
  // The largest band the segment setting allows; a failed allocation lowers
  // the setting for good.
  int32_t zeilen = 0;
  for (;;) {
    zeilen = std::max(bandzeilen(seitenbreite, Segmentgroesse), 8);
    if (bandanlegen(seitenbreite, std::min(zeilen, seitenhoehe))) break;
    // Each failure moves to the next smaller band size. After the smallest one the exception ends
    // the job, and blattdrucken returns false.
    if (Segmentgroesse >= 3) {
      platform::messageBox("Für den Ausdruck steht nicht genug Speicher zur Verfügung.", MsgIcon::Error,
                           MsgButtons::OK);
      throw std::bad_alloc();
    }
    ++Segmentgroesse;
  }

  zeilen = std::min(zeilen, seitenhoehe);
  platform::Image& band = bandbild();
  platform::RasterCanvas leinwand(band, platform::CanvasRole::PrintBand);
  leinwand.setResolution(dpi, dpi);
  // The page is one drawing: its freehand strokes alike in every band. Each
  // band is drawn with the page's own origin, only its rows shifted into the
  // band's bitmap, so that its pixels are those of the page drawn at once.
  const Seitenzeichnung seitenzeichnung;
  for (int32_t zeile = 0; zeile < seitenhoehe; zeile += zeilen) {
    // The last band may be lower: 7000 rows in bands of 4264 leave 2736.
    const int32_t hoehe = std::min(zeilen, seitenhoehe - zeile);
    leinwand.setFirstRow(zeile);
    leinwand.setBrush(platform::Brush{});  // solid white
    leinwand.setPen(platform::Pen{platform::clWhite});
    // The bitmap still holds the previous band and has to be whitened first. The coordinates are
    // page rows, so this must come after setFirstRow.
    leinwand.rectangle(0, zeile, band.width() + 1, zeile + band.height() + 1);
    objektbereichzeichnen(leinwand, 0, core::Objektanzahl, ox, oy, seitenbreite, seitenhoehe, 0, zeile,
                          seitenbreite, zeile + hoehe, f, Massstab);
    // The optional receiver gets each finished band before it goes to the printer; only hoehe rows
    // of it belong to the page.
    if (Bandausgabe) Bandausgabe(band, zeile, hoehe);
    drucker.bitBlt(0, zeile, seitenbreite, hoehe, band, 0, 0, platform::SRCCOPY);
  }
  band.resize(1, 1);
}

// Marks where the pages join, 10 mm long at both ends of each inner edge.
void stossmarkenzeichnen(platform::Canvas& c, int32_t spalte, int32_t zeile, int32_t breite, int32_t hoehe) {
  using namespace kv::global;
  // Druckfaktor is millimetres per pixel here, because marks are drawn only for unscaled printing:
  // at 0.1 the marks are 100 pixels long.
  const int32_t l = druckrund(10 / Druckfaktor);
  c.setPen(platform::Pen{platform::clBlack, 1});
  auto linie = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
  };
  // Only edges with a neighbouring page are marked. With two columns and one row the first page
  // gets marks on the right and the second on the left.
  if (spalte > 0) {
    linie(1, 0, 1, l);
    linie(1, hoehe - l, 1, hoehe);
  }
  if (spalte < Seitenspalten - 1) {
    linie(breite - 2, 0, breite - 2, l);
    linie(breite - 2, hoehe - l, breite - 2, hoehe);
  }
  if (zeile > 0) {
    linie(0, 1, l, 1);
    linie(breite - l, 1, breite, 1);
  }
  if (zeile < Seitenzeilen - 1) {
    linie(0, hoehe - 2, l, hoehe - 2);
    linie(breite - l, hoehe - 2, breite, hoehe - 2);
  }
}

// Pages of `seite` pixels for `n` pixels of the area: a last page that would
// hold no more than `zugabe` pixels of it (its closing edge) is left out.
int32_t seitenfuer(int32_t n, int32_t seite, double zugabe) {
  // With pages of 2000 pixels and an allowance of 10, an area of 4005 needs 2 pages instead of 3.
  return std::max<int32_t>(1, int32_t(std::ceil((n - std::max(zugabe, 0.0)) / seite)));
}

}  // namespace

Seitengitter seitengitter(int32_t wp, int32_t hp, int32_t seitenbreite, int32_t seitenhoehe, double zugabe) {
  Seitengitter g;
  // Keeps the division in seitenfuer away from a page size of 0; the default grid is returned.
  if (seitenbreite <= 0 || seitenhoehe <= 0) return g;
  g.spalten = seitenfuer(wp, seitenbreite, zugabe);
  g.zeilen = seitenfuer(hp, seitenhoehe, zugabe);
  return g;
}

int32_t bandzeilen(int32_t seitenbreite, uint8_t segmentgroesse) {
  static constexpr int64_t N[4] = {32000000, 8000000, 1000000, 125000};
  if (seitenbreite <= 0) return 0;
  // Gives multiples of 8 rows, and at 3 bytes per pixel a band of at most 8 * N bytes before row
  // padding. For 5000 pixels the four settings give 17064, 4264, 528 and 64 rows. A very wide page
  // can give 0, which seitezeichnen raises to 8.
  return int32_t(N[std::min<int>(segmentgroesse, 3)] / seitenbreite / 3) * 8;
}

bool blattdrucken(int32_t erstes, int32_t letztes) {
  using namespace kv::global;
  const int32_t altbreite = Zeichnungsbreite, althoehe = Zeichnungshoehe;
  const double altmassstab = Massstab;
  bool warten = false;
  // The job's state is given back on every way out.
  struct Ende {
    int32_t b, h;
    double m;
    bool& warten;
    // Declared before the try block, so it runs after the print job object is gone. warten is a
    // reference because it is set only later. The active sheet is not restored here.
    ~Ende() {
      Zeichnungsbreite = b;
      Zeichnungshoehe = h;
      Massstab = m;
      Druckversatzx = Druckversatzy = 0;
      if (warten) core::dienstaufrufen(core::wartecursor, uint8_t(0));
      Druckjobaktiv = 0;
      Mindeststiftbreite = 0;
      bandbild().resize(1, 1);
    }
  } ende{altbreite, althoehe, altmassstab, warten};

  try {
    if (!platform::druckervorhanden()) return false;
    // Must be read before the first seitein call, which changes the printer's orientation; it is
    // compared with the final choice further down.
    Druckausrichtung = platform::druckerquerformat() ? 1 : 0;
    Druckjobaktiv = 1;
    core::dienstaufrufen(core::hauptfenster().werkzeugcursor);
    if (core::Objektanzahl <= 0) return false;

    const std::string name = platform::druckername();
    PDFoptimieren = pdfdrucker(name) ? 1 : 0;

    // raster decision
    if (Druckmethode == 2) {
      Rasterdruck = 1;
    } else {
      // The check runs before Transparenzvorhanden is read. Method 0 then switches to raster by
      // itself, other methods ask first, and a No keeps direct drawing.
      if (PDFoptimieren == 1)
        core::transparenzpruefen(core::Leinwandrolle::Zeichenflaeche);
      else
        core::transparenzpruefendruck(core::Leinwandrolle::Zeichenflaeche);
      Rasterdruck = 0;
      if (Transparenzvorhanden) {
        if (Druckmethode == 0) {
          Rasterdruck = 1;
        } else if (platform::messageBox(
                       "Das Drucken von transparenten Objekten ist mit der aktuell eingestellten Druckmethode "
                       "\"Rastern im Druckertreiber\" nicht möglich. Soll für diesen Ausdruck die Druckmethode "
                       "\"Rastern in Kartevo\" verwendet werden?",
                       MsgIcon::Warning, MsgButtons::YesNo) == MsgResult::Yes) {
          Rasterdruck = 1;
        }
      }
    }

    // the printed area
    double w, h;
    if (Markierungdrucken == 1) {
      core::dienstaufrufen(core::markierungauswertendienst);
      // Both edges belong to the area, hence the 1: from 10 to 59 are 50 units.
      w = std::nearbyint(Rahmenrechts - Rahmenlinks + 1);
      h = std::nearbyint(Rahmenoben - Rahmenunten + 1);
      Druckversatzx = 1 - Rahmenlinks;
      Druckversatzy = 1 - Rahmenunten;
    } else {
      w = Blattbreite;
      h = Blatthoehe;
      Druckversatzx = -Blattx;
      Druckversatzy = -Blatty;
    }
    // Also true for NaN, so the conversions to int32_t below get a positive number.
    if (!(w > 0) || !(h > 0)) return false;
    Zeichnungsbreite = int32_t(w);
    Zeichnungshoehe = int32_t(h);

    platform::Druckerseitenmasse seite;
    int32_t dpi = 0;
    if (Angepasstdrucken == 1) {
      seite = seitein(h < w);
      if (seite.breite <= 0 || seite.hoehe <= 0) return false;
      dpi = seite.dpix;
      // The larger ratio wins so that both directions fit. For 210 x 297 on 2000 x 2990 pixels the
      // ratios are 0.106 and 0.1, and 0.106 is used. The added 2 units leave a little room at the
      // edges.
      Druckfaktor = std::max((h + 2) / seite.hoehe, (w + 2) / seite.breite);
      Seitenspalten = Seitenzeilen = 1;
      Seitenaufteilung = 0;
      Druckrandx = Druckrandy = 0;
    } else {
      Seitenaufteilung = 1;
      const bool quer = Blatthoehe < Blattbreite;
      seite = seitein(quer);
      dpi = seite.dpix;
      if (dpi <= 0 || seite.breite <= 0 || seite.hoehe <= 0) return false;
      Druckfaktor = 25.4 / dpi;
      const int32_t wp = druckrund(w / Druckfaktor), hp = druckrund(h / Druckfaktor);
      // About one millimetre in pixels: 10.16 at 254 dpi. It absorbs rounding, so an area that
      // matches the paper size stays on one page.
      const double zugabe = dpi / 25.0;
      if (wp <= seite.papierbreite + zugabe && hp <= seite.papierhoehe + zugabe) {
        // The single-page test uses the paper size, while drawing starts at the printable area.
        // Unless Druckrandaktiv is set, the origin is therefore moved by that margin: 50 pixels at
        // 0.1 are 5 units.
        Druckrandx = Druckrandaktiv ? 0 : seite.versatzx * Druckfaktor;
        Druckrandy = Druckrandaktiv ? 0 : seite.versatzy * Druckfaktor;
        Seitenspalten = Seitenzeilen = 1;
      } else {
        Druckrandx = Druckrandy = 0;
        const platform::Druckerseitenmasse hoch = seitein(false), querseite = seitein(true);
        const Seitengitter gh = seitengitter(wp, hp, hoch.breite, hoch.hoehe, zugabe);
        const Seitengitter gq = seitengitter(wp, hp, querseite.breite, querseite.hoehe, zugabe);
        Seitengitter g;
        bool gitterquer = quer;
        if (gh.seiten() < 2 || gq.seiten() < 2) {
          g = Seitengitter{};
        } else {
          // Equal counts choose portrait. An area of 5000 x 4000 takes 6 portrait pages of 2000 x
          // 2900 but 4 landscape ones, so landscape is used.
          gitterquer = gq.seiten() < gh.seiten();
          g = gitterquer ? gq : gh;
        }
        // Measuring both orientations left the printer in landscape, so the chosen one has to be
        // set again.
        seite = seitein(gitterquer);
        Seitenspalten = g.spalten;
        Seitenzeilen = g.zeilen;
      }
      const int32_t seiten = Seitenspalten * Seitenzeilen;
      // seiten counts the pages of one sheet. The question comes before the job is opened, so a No
      // prints nothing.
      if (seiten > 1) {
        if (platform::messageBox("Kartevo wird jetzt " + std::to_string(seiten) +
                                     " Seiten drucken. Wollen Sie das wirklich?",
                                 MsgIcon::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
          return false;
      } else if ((platform::druckerquerformat() ? 1 : 0) != Druckausrichtung) {
        if (Druckmeldungenaus == 0)
          platform::messageBox("Ausrichtung wurde geändert", MsgIcon::Information, MsgButtons::OK);
        // Tests whether the area also fits the paper turned by 90 degrees; if so, the orientation
        // found at the start is set again.
        if (hp <= seite.papierbreite + zugabe && wp <= seite.papierhoehe + zugabe) {
          if (Druckmeldungenaus == 0)
            platform::messageBox("Ausrichtung wieder hergestellt", MsgIcon::Information, MsgButtons::OK);
          seite = seitein(Druckausrichtung == 1);
        }
      }
    }
    const int32_t seitenbreite = seite.breite, seitenhoehe = seite.hoehe;
    if (seitenbreite <= 0 || seitenhoehe <= 0 || !(Druckfaktor > 0)) return false;

    // the job first (the PDF file printer asks for its file), then the wait cursor
    platform::Druckauftrag auftrag("Kartevo", pdfvorschlag(core::SaveDialog1.FileName));
    if (!auftrag.aktiv()) return false;
    // Set before the cursor is switched on, so the clean-up takes it back on each later way out.
    warten = true;
    core::dienstaufrufen(core::wartecursor, uint8_t(1));
    platform::Canvas& drucker = auftrag.leinwand();
    bool erste = true;
    // Scale, orientation and grid were fixed from the sheet active at the start and apply to all
    // sheets of the loop.
    for (int32_t k = erstes; k <= letztes; ++k) {
      // The offsets follow each sheet. With Auswahldrucken set, those computed above for the area
      // stay in force.
      if (Auswahldrucken == 0) {
        if (Blattanzahl > 1) blattaktivieren(k);
        Druckversatzx = -Blattx;
        Druckversatzy = -Blatty;
      }
      Seitenversatzx = 0;
      // Pages come out column by column: in a 2 x 2 grid both rows of the left column are printed
      // first.
      for (int32_t spalte = 0; spalte < Seitenspalten; ++spalte) {
        Seitenversatzy = 0;
        for (int32_t zeile = 0; zeile < Seitenzeilen; ++zeile) {
          // A new page is begun only between pages, so the job has no empty page at either end.
          if (!erste) auftrag.neueseite();
          erste = false;
          // Pen, brush and other canvas state changed by the objects are undone before the border
          // and the join marks are drawn.
          drucker.saveDC();
          seitezeichnen(drucker, seitenbreite, seitenhoehe, dpi);
          drucker.restoreDC(-1);
          if (Auswahldrucken == 0) druckblattrandzeichnen(drucker);
          if (Seitenstossmarken == 1 && Seitenspalten * Seitenzeilen > 1 && Angepasstdrucken == 0)
            stossmarkenzeichnen(drucker, spalte, zeile, seitenbreite, seitenhoehe);
          Seitenversatzy += seitenhoehe;
        }
        Seitenversatzx += seitenbreite;
      }
    }
    return auftrag.beenden();
  } catch (...) {
    // the job ends quietly
  }
  return false;
}

}  // namespace kv::render
