#pragma once
// Settings groups of drawing tools: the freehand line ("FreihandLinien"),
// the guide lines with the construction fields ("Hilfslinien") and the
// parallel lines the line tool draws beside each line ("Mehrfachlinien").
#include <array>
#include <cstdint>

#include "core/einstellungen.h"
#include "core/global/anzeige.h"
#include "core/global/werkzeug.h"

namespace kv::global {

// Parallel lines of the line tool, entries 1..6.
inline std::array<uint8_t, 7> Mehrfachlinienzeigen{};  // the line is drawn
inline std::array<double, 7> Mehrfachlinienabstand{};  // its offset
inline std::array<uint8_t, 7> Mehrfachlinienstift{};
inline std::array<uint8_t, 7> Mehrfachlinienstil{};
inline std::array<int32_t, 7> Mehrfachlinienfarbe{};  // RGB

// Guide lines (taken from the settings at start-up, written back at exit).
// Hilfslinienstil and Hilfslinienfarbe are tool options (core/global/werkzeug.h).
// Hilfslinienverschiebbar lives with the selection state (core/global/anzeige.h),
// Hilfslinienwinkel and Hilfslinienteilung with the tool options.
// Konstruktionsteilung (percent) lives with the tool state (core/global/werkzeug.h).

}  // namespace kv::global

namespace kv::app {

// Freehand line options.
struct TFreihandOpt {
  double Ueberstandrelativ = 10;  // the line overhangs by its length / this value
  double Ueberstandabsolut = 3;  // mm
  double Auslenkung = 8;  // deflections per line
  double Faktor = 3;  // deflection factor
  bool Relativ = false;  // the relative overhang is chosen
  bool Beschleunigt = true;  // accelerated screen display
};

// Guide-line options.
struct THilfslinienOpt {
  int32_t Art = 5;
  bool verschiebbar = true;
  int32_t Farbe = 0;  // RGB
  double Teilung = 50;  // percent
  double Winkel = 45;  // degrees
};

// Angle and division field of the guide-line panel ("FSpinEdit1",
// "FSpinEdit2"); the construction fields are in konstruktionsfelder.
struct Hilfslinienfelder {
  double FSpinEdit1 = 45;
  double FSpinEdit2 = 50;
};
inline Hilfslinienfelder hilfslinienfelder;

// Reads the freehand options into `opt`, then into the dialog's controls.
bool freihandoptionenlesen(TFreihandOpt& opt);
bool freihandoptionenschreiben(const TFreihandOpt& opt);

bool hilfslinienoptionenlesen(THilfslinienOpt& opt);
// Writes the record, then the four construction fields (konstruktionsfelder).
bool hilfslinienoptionenschreiben(const THilfslinienOpt& opt);

// Reads the parallel lines. Each key is a list of up to six values, each
// ended by ";"; a shorter list leaves the later entries as they were, a list
// with a value that does not fit gives the key's default list.
bool mehrfachlinienlesen();

}  // namespace kv::app
