// SVG drawings imported into an empty drawing: every object made (its
// geometry, colour, style, layer and order) and the report of what was not
// brought over are the same as the import has always made.
// The documents cover what the reader turns into outlines: paths of every
// command, shapes, rounded corners, fills of colour and of gradients,
// dashes, groups with transforms, use, clip paths, style sheets and texts,
// and a page of random paths such as plans bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/texte.h"
#include "importcore_dxf.h"
#include "svgabdruecke.h"
#include "testansichten.h"

namespace svgimport_abdruck {

using namespace kv;

uint64_t fnv(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Every object of the drawing in order with its geometry, colours, style,
// layer and sub-layer (the names of the import's layers too).
std::string zeichnungsabdruck() {
  std::string t;
  char b[512];
  auto zahl = [&](double v) {
    std::snprintf(b, sizeof b, " %.9g", v);
    t += b;
  };
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    const uint8_t art = core::Objektart[i];
    t += std::to_string(art) + ":";
    switch (art) {
      case core::artLinie: {
        const auto& l = core::liniensatz(i);
        for (double v : {l.x1, l.y1, l.z1, l.x2, l.y2, l.z2}) zahl(v);
        for (int v : {int(l.farbe), int(l.linienart), int(l.stift), int(l.folie), int(l.planteil), int(l.farbe2),
                      int(l.zweifarbig)})
          zahl(v);
        break;
      }
      case core::artBogen: {
        const auto& k = core::bogensatz(i);
        for (double v : {k.mx, k.my, k.rx, k.ry, double(k.startwinkel), double(k.endwinkel), double(k.drehung)}) zahl(v);
        for (int v : {int(k.linienart), int(k.stift), int(k.farbe), int(k.folie), int(k.planteil), int(k.mitrand),
                      int(k.farbe2), int(k.transparenz)})
          zahl(v);
        t += " " + k.schraffur;
        break;
      }
      case core::artPolygon:
      case core::artSpline:
      case core::artVerlauf: {
        const auto& p = core::polygonsatz(i);
        for (size_t k = 0; k < p.anzahl && k < p.punktex.size() && k < p.punktey.size(); ++k) {
          zahl(p.punktex[k]);
          zahl(p.punktey[k]);
        }
        for (int v : {int(p.anzahl), int(p.farbe), int(p.verlauffarbe), int(p.linienart), int(p.stift),
                      int(p.folie), int(p.planteil), int(p.mitrand), int(p.farbe2), int(p.transparenz)})
          zahl(v);
        t += " " + p.schraffur;
        break;
      }
      case core::artBezier: {
        const auto& z = core::beziersatz(i);
        for (double v : {z.x1, z.y1, z.x2, z.y2, z.x3, z.y3, z.x4, z.y4}) zahl(v);
        for (int v : {int(z.linienart), int(z.stift), int(z.farbe), int(z.folie), int(z.planteil)}) zahl(v);
        break;
      }
      case core::artText: {
        const auto& x = core::textsatz(i);
        for (double v : {x.x, x.y, double(x.texthoehe), double(x.winkel), double(x.rahmenbreite)}) zahl(v);
        for (int v : {int(x.farbe), int(x.stil1), int(x.stil2), int(x.ausrichtung), int(x.folie), int(x.planteil)})
          zahl(v);
        t += " " + x.schriftart;
        for (size_t n = 1; n <= x.zeilenanzahl; ++n) t += "|" + x.zeilen[n];
        break;
      }
      default: break;
    }
    t += "\n";
  }
  for (size_t p = 0; p < global::Planteilname.size(); ++p) {
    if (global::Planteilname[p].empty()) continue;
    t += "Ebene " + std::to_string(p) + " " + global::Planteilname[p] + ":";
    for (const std::string& f : global::Folienname[p]) t += " " + f;
    t += "\n";
  }
  return t;
}

class SvgImportAbdruck : public importcore_hilfe::ImportcoreDXF {};

TEST_F(SvgImportAbdruck, DieImportiertenObjekteBleibenGleich) {
  // Pens by their widths as a fresh program has them: the pen of an outline
  // is the one nearest to its width.
  const auto stifte = global::Stiftbreite;
  struct Zurueck {
    decltype(global::Stiftbreite) alt;
    ~Zurueck() { global::Stiftbreite = alt; }
  } zurueck{stifte};
  for (size_t s = 1; s < global::Stiftbreite.size(); ++s) global::Stiftbreite[s] = 0.1 * double(s);
  for (const auto& f : svgabdruecke::Faelle()) {
    SCOPED_TRACE(f.Name);
    SetUp();
    boxen.shown.clear();
    const auto e = importiere(std::string(f.Name) + ".svg", f.Inhalt);
    ASSERT_EQ(e.Status, import::Importstatus::importiert) << e.Fehlermeldung;
    std::string meldungen;
    for (const auto& b : boxen.shown) meldungen += b.text + "\n";
    EXPECT_EQ(meldungen, f.Meldung);
    char text[64];
    std::snprintf(text, sizeof text, "%d:%016llx", e.Objekte,
                  static_cast<unsigned long long>(fnv(zeichnungsabdruck())));
    EXPECT_EQ(std::string(text), f.Zeichnung);
  }
}

// The objects made of outlines that hold their points as 2D items are those
// made of the same points as 3D items, to the last digit, in views of other
// zoom, origin, layer scale and unit: snapping, picking and the writers meet
// the same drawing. (The preview's conversion, which walks the entities as
// the import does, leaves the image to be changed in between.)
TEST_F(SvgImportAbdruck, FlacheUmrisseErgebenDieselbenObjekte) {
  const std::string datei = importcore_hilfe::schreiben("flach.svg", svgabdruecke::zufallspfade(150));
  for (const test::Testansicht& a : {test::Testansichten[0], test::Testansichten[2]}) {
    SCOPED_TRACE(a.name);
    std::string abdruck[2];
    for (int form = 0; form < 2; ++form) {
      SetUp();
      const test::Ansichtsetzen sicht(a);
      import::TDWG2007Dialog& d = import::DWG2007Importdialog();
      ASSERT_TRUE(d.Button1Click(datei));
      if (form == 1) ASSERT_GT(svgabdruecke::umrisseIn3D(*d.Vorschaubild), 100);
      ASSERT_TRUE(d.btnSaveAsTxtClick(""));
      abdruck[form] = zeichnungsabdruck();
    }
    EXPECT_GT(std::count(abdruck[0].begin(), abdruck[0].end(), '\n'), 1000);
    EXPECT_EQ(abdruck[0], abdruck[1]);
  }
}

}  // namespace svgimport_abdruck
