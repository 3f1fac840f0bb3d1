#pragma once
// The tributary-area system as it lives in the drawing: the layer
// "LE-System" with its sub-layers for the slab, the openings, the supports,
// the computed areas and their numbers; the take-up kind a support's colour
// carries; the module's own state; and the objects graphical and table input
// make. Nothing of the system is kept apart from the drawing: every reader
// finds the layer and its sub-layers again by name.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tributary {

inline constexpr const char* LESystemname = "LE-System";
inline constexpr const char* LEPlattename = "LE-Platte";
inline constexpr const char* LELagername = "LE-Lager";
inline constexpr const char* LEAussparungsname = "LE-Aussparungen";
inline constexpr const char* LELasteinzugname = "LE-Lasteinzug";
inline constexpr const char* LETextname = "LE-Texte";

inline constexpr int32_t LEMaxlager = 45;        // supports (walls and columns together)
inline constexpr int32_t LEMaxaussparungen = 20;  // openings with a tab of their own

// Colours are 0x00BBGGRR.
constexpr int32_t rgb(int r, int g, int b) { return int32_t(r) | (int32_t(g) << 8) | (int32_t(b) << 16); }
constexpr int rotanteil(int32_t c) { return c & 0xFF; }
constexpr int gruenanteil(int32_t c) { return (c >> 8) & 0xFF; }
constexpr int blauanteil(int32_t c) { return (c >> 16) & 0xFF; }

inline constexpr int32_t LEStarkfarbe = rgb(0, 0, 255);
inline constexpr int32_t LESchwachfarbe = rgb(255, 201, 14);
inline constexpr int32_t LEAussparungsfarbe = rgb(224, 224, 224);

// How a support takes up its load.
enum class Lasteinzugsart { stark, schwach, vorgegeben };

struct Lasteinzug {
  Lasteinzugsart art = Lasteinzugsart::stark;
  int winkel = 60;  // the angle the tables show: 60 strong, 45 weak, the given one
};

// Colour of a support of that kind; a given angle is clamped to 45..60.
int32_t lasteinzugfarbe(Lasteinzugsart art, int winkel);
// The kind as a support's colour tells it: exactly blue is strong, red 255
// with blue 128 is given (angle in green), any other colour is weak.
Lasteinzug lasteinzugaus(int32_t farbe);
// The take-up kind of a typed angle: integer part clamped to 45..60; 60
// strong, 45 weak, in between given.
Lasteinzug lasteinzugauswinkel(double winkel);

// The dialog's own state.
struct LEZustand {
  uint8_t LEEbene = 0;
  uint8_t LEPlattefolie = 0, LELagerfolie = 0, LEAussparungsfolie = 0, LELasteinzugfolie = 0, LETextfolie = 0;
  int32_t LEEingabemodus = 0;  // 0 none, 1 slab, 2 column, 3 wall, 4 opening
  uint8_t LEKlickstufe = 1, LEPunktgesetzt = 0;
  int32_t LELageranzahl = 0;
  int32_t LEAussparungsanzahl = 0, LEaktuelleAussparung = 0;
  // copies of the openings' points (world units), 1-based per opening
  std::vector<std::vector<std::array<double, 2>>> LEAussparungspunkte;
  std::vector<std::array<int32_t, 2>> LEDeckenpolygon;  // the slab's points rounded to whole world units
  std::array<double, 4> LEDeckenrahmen{};               // max x, min x, max y, min y (world)
  std::array<double, 2> LEDeckenursprung{};             // min x, max y in metres
  double LEDeckenflaeche = 0;                           // m²
  double LEWandwinkel = 50, LEStuetzenwinkel = 50;
  int8_t LEUndostart = 0;
  uint8_t LEAbbruch = 0, LEPause = 0, LERechnunglaeuft = 0;
  int32_t LEPlattenfarbe = rgb(255, 255, 192);
  std::string LEDateiname, LEDateiordner;
  // "Decke definieren" usable, opening and support input usable
  bool deckeeingabe = true, aussparungseingabe = false, lagereingabe = false;
};
LEZustand& lezustand();

// The module values stored with the drawing: wall-head length (cm), loads g
// and q (kN/m²).
double& LEKopflaenge();
double& LELastg();
double& LELastq();

// The highest-numbered layer named "LE-System" (0: none, or the module does not run).
uint8_t lesystemebene();
// The highest-numbered sub-layer of that name on the layer (0: none).
uint8_t unterebenesuchen(uint8_t ebene, const std::string& name);
// Entry i is live and lies on that layer and sub-layer (a group end, which
// has no layer of its own, lies on none).
bool imsystem(int32_t i, uint8_t ebene, uint8_t folie);

// Makes the named layer active, creating it in the lowest free slot when
// missing; records it as the module's layer.
void setlayer(const std::string& name);
// Makes the named sub-layer of the active layer active, creating it when
// missing; records the module's sub-layer numbers and shows them.
void setsublayer(const std::string& name);

// The live entries of a system sub-layer, in display-list order.
std::vector<int32_t> systemeintraege(const char* folienname, uint8_t art);

// ---- objects of the system, in world units, each in its own undo step ----
// The slab polygon as entry 1 of the list; the points are the corners
// (closed by the store). Returns the entry.
int32_t deckeanlegen(const std::vector<std::array<double, 2>>& punkte);
// An opening appended at the end, then openings and slab sent to the back.
int32_t aussparunganlegen(const std::vector<std::array<double, 2>>& punkte);
// A column at (x, y) of the given kind (angle for the given kind).
int32_t stuetzeanlegen(double x, double y, Lasteinzugsart art, int winkel = 50);
// A wall from (x1, y1) to (x2, y2); heads at its start and end.
int32_t wandanlegen(double x1, double y1, double x2, double y2, Lasteinzugsart art, int winkel = 50,
                    bool kopfanfang = false, bool kopfende = false);

// Sets "qs_aenderung" to "1" (the module file has unsaved changes).
void geaendertmelden();
bool geaendert();

}  // namespace kv::tributary
