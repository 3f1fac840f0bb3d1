#pragma once
// Hatch definitions and the hatch renderer: a hatch is up to six families of
// parallel lines, laid out over the target and cut to a closed outline.
// The definition and its drawing live here; its files (".ksc" files and the
// legacy "schraffur.ini") are read and written through the hooks below,
// which the hatch files of properties/hatches install at start-up.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"

namespace kv::global {
// Scale denominator of the layer of the object being drawn (0: Massstab);
// divides the spacings of hatches whose spacings are real-world millimetres.
inline double Objektmassstab = 0;
}  // namespace kv::global

namespace kv::render {

struct Schraffurlinie {
  uint8_t aktiv = 0;     // 1 = drawn; other values count into the period only
  double abstand = 5.0;  // mm from the previous active line of the family
  uint8_t art = 0;       // line style code - 1
  uint8_t stift = 0;     // pen number
};

struct Schraffurfamilie {
  uint32_t richtung = 0;                   // degrees, counter-clockwise on the screen
  std::array<Schraffurlinie, 6> linien{};  // [1..5]
};

class TMBSchraffur {
 public:
  TMBSchraffur();  // "<Keine Angaben>", angles 0, 45, 90, 135, 30, 30, every line inactive

  // The values of a new hatch of that name: angles 0, 45, 90, 135, 30, 60,
  // every line inactive 5 mm apart with style 1, pens 0, 1, 2, 3, 3, 3 by
  // family; inidatei is kept.
  void zuruecksetzen(const std::string& name);
  void umbenennen(const std::string& name) { bezeichnung = name; }
  void setzeinidatei(const std::string& pfad) { inidatei = pfad; }

  // Reads the hatch of that name; false (and nothing changed) when it cannot.
  bool laden(const std::string& name);
  // Writes the definition's hatch file; false when it could not be written.
  bool speichern();
  // Deletes the hatch file of that name in the standard folder (silent when
  // there is none).
  void loeschen(const std::string& name) const;
  // Reads one hatch from the legacy hatch INI file inidatei; false when not.
  bool ausiniladen(const std::string& name);

  std::string bezeichnung;
  uint8_t masstab = 0;  // 1: spacings are real-world mm, divided by the scale
  std::array<Schraffurfamilie, 7> familien{};  // [1..6]
  std::string inidatei;
};

// Reads a hatch definition file by hatch name into the definition; true when
// read. Installed by the hatch files; without it no hatch can be loaded.
inline std::function<bool(TMBSchraffur&, const std::string&)> schraffurdateilesen;

// Writes the definition's hatch file (its name may be cleaned on the way);
// deletes the file of a hatch name; reads a hatch from the legacy INI file.
inline std::function<bool(TMBSchraffur&)> schraffurdateischreiben;
inline std::function<void(const std::string&)> schraffurdateiloeschen;
inline std::function<bool(TMBSchraffur&, const std::string&)> schraffuriniladen;

// Writes one hatch stroke during the DWG export instead of drawing it (pen,
// line style, exact end points, colour). Installed by the DWG writer.
inline std::function<void(int8_t, int16_t, double, double, double, double, int32_t)> schraffurstrichschreiben;

// The canvases of the hatch list box and of the hatch editor's preview, set
// by those windows while they draw their samples (null otherwise).
inline const platform::Canvas* Schraffurlistenleinwand = nullptr;
inline const platform::Canvas* Schraffurvorschauleinwand = nullptr;
// The family the hatch editor's preview shows alone (1..6), 0: all six. Only
// the preview canvas heeds it.
inline int32_t Schraffurvorschaufamilie = 0;

// Draws the hatch's families in `farbe` over the target (Bildaufbaubreite x
// Bildaufbauhoehe, Bildaufbauzoom mm per pixel; the page of a band, see
// seitenflaeche), each line cut to the closed outline Punktx/Punkty 1..n.
// minx..maxy: the outline's box in pixels.
void schraffurzeichnen(platform::Canvas& leinwand, const TMBSchraffur& schraffur, int32_t minx, int32_t miny,
                       int32_t maxx, int32_t maxy, uint16_t n, int32_t farbe);

// One line of a family as parallel lines `periode` pixels apart, the first
// `versatz` pixels from the target's (page's) corner with the smallest projection on the
// lines' normal, each cut to the outline of schraffurzeichnen.
void linienscharzeichnen(platform::Canvas& leinwand, int8_t stift, double winkel, double periode, double versatz,
                         int32_t farbe, int16_t linienart);

}  // namespace kv::render
