#pragma once
// Small DXF files for the import tests, written from group-code and value
// pairs, and an empty drawing to import them into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "import/cadimport.h"
#include "platform/fontprovider.h"
#include "platform/messagebox.h"
#include "dokumentgrundstand.h"
#include "testzeichnung.h"

namespace importcore_hilfe {

using namespace kv;
using Paare = std::vector<std::pair<int, std::string>>;

inline std::string dxftext(const Paare& p) {
  std::string s;
  for (const auto& [c, v] : p) s += std::to_string(c) + "\n" + v + "\n";
  return s;
}

// A DXF file with the given layers and entities (pairs after "ENTITIES"),
// and optionally a BLOCKS section.
// A layer name may carry its line type after a "|" ("Achse|Gestrichelt").
inline std::string dxfdatei(const Paare& entitaeten, const std::vector<std::string>& layer = {},
                     const Paare& bloecke = {}) {
  Paare p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"}};
  for (const char* t : {"Gestrichelt", "DASHED"}) {
    p.insert(p.end(), {{0, "LTYPE"}, {2, t}, {70, "0"}, {3, ""}, {72, "65"}, {73, "2"}, {40, "0.75"}, {49, "0.5"},
                       {49, "-0.25"}});
  }
  p.insert(p.end(), {{0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}});
  for (const auto& l : layer) {
    const auto strich = l.find('|');
    p.push_back({0, "LAYER"});
    p.push_back({2, l.substr(0, strich)});
    p.push_back({70, "0"});
    p.push_back({62, "7"});
    p.push_back({6, strich == std::string::npos ? "CONTINUOUS" : l.substr(strich + 1)});
  }
  p.insert(p.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}});
  if (!bloecke.empty()) {
    p.insert(p.end(), {{0, "SECTION"}, {2, "BLOCKS"}});
    p.insert(p.end(), bloecke.begin(), bloecke.end());
    p.push_back({0, "ENDSEC"});
  }
  p.insert(p.end(), {{0, "SECTION"}, {2, "ENTITIES"}});
  p.insert(p.end(), entitaeten.begin(), entitaeten.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return dxftext(p);
}

inline Paare linie(const std::string& layer, double x1, double y1, double z1, double x2, double y2, double z2,
            int farbe = 256, const std::string& linientyp = "") {
  Paare p{{0, "LINE"}, {8, layer}, {62, std::to_string(farbe)}};
  if (!linientyp.empty()) p.push_back({6, linientyp});
  p.insert(p.end(), {{10, std::to_string(x1)}, {20, std::to_string(y1)}, {30, std::to_string(z1)},
                     {11, std::to_string(x2)}, {21, std::to_string(y2)}, {31, std::to_string(z2)}});
  return p;
}

// How far an imported text's top stands above its baseline: the renderer
// draws the font at 1.38 times the text's height from the top of the line,
// and the baseline lies the font's ascent below that top.
inline double oberlaenge(const std::string& schrift, double h) {
  platform::LogFont f;
  f.lfHeight = -1000;
  f.lfFaceName = schrift;
  return 1.38 * h * platform::fontProvider().metrics(f).ascent / 1000.0;
}

inline Paare operator+(Paare a, const Paare& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::string schreiben(const std::string& name, const std::string& inhalt) {
  const auto ordner = std::filesystem::temp_directory_path() / "kv_importcore";
  std::filesystem::create_directories(ordner);
  const auto pfad = ordner / name;
  std::ofstream(pfad, std::ios::binary) << inhalt;
  return pfad.string();
}

class ImportcoreDXF : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Dokumentgrundstand dokument_;      // and the layer tables an import fills
  kv::test::Globalsicherung schalter_;          // and the import switches set below
  void SetUp() override {
    schalter_.sichern(global::Punkteimportieren, global::Zfilteraus, global::YZtauschen,
                      global::Blockweiseimportieren, global::Importaktuellesplanteil, global::Cliprahmenignorieren,
                      global::Markierungaktiv);
    test::leerezeichnungimschritt1();
    // A CAD import puts the file's origin at the view's top-left corner, y
    // upwards: with the view origin at 0, 0 the figures below are world
    // coordinates with y negated. Placement in other views:
    // ImportcoreAnsicht.
    global::Bildursprungx = global::Bildursprungy = 0;
    global::Planteilname.fill("");
    for (auto& f : global::Folienname) f.fill("");
    global::Planteilfolie.fill(0);
    global::Planteilname[1] = "Grundriss";
    global::aktuellesPlanteil = 1;
    global::aktuelleFolie = 1;
    global::Zeichenfarbe = 0x123456;
    global::Punkteimportieren = global::Zfilteraus = global::YZtauschen = 0;
    global::Blockweiseimportieren = global::Importaktuellesplanteil = 0;
    global::Cliprahmenignorieren = 0;
    global::Markierungaktiv = 0;
  }

  import::Importergebnis importiere(const std::string& name, const std::string& inhalt) {
    return import::DWG2007Importdialog().importieren(schreiben(name, inhalt));
  }

  // The live entries of one kind.
  static std::vector<int32_t> eintraege(uint8_t art) {
    std::vector<int32_t> r;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::Objektart[i] == art && core::imzeichnungsstand(i)) r.push_back(i);
    return r;
  }

  platform::MessageBoxRecorder boxen;
};

}  // namespace importcore_hilfe
