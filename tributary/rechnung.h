#pragma once
// "Berechnung starten": the whole calculation from the system on the layer
// "LE-System" to the result areas. One polygon per front on the sub-layer
// "LE-Lasteinzug", the area of every support (its own front and every
// virtual front descending from it), the areas sorted by size into the
// result tables, one coloured group "Lasteinzugsfläche n" per area, and the
// deviation between the slab's net area and the sum of the areas.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tributary/berechnung.h"
#include "tributary/lesystem.h"

namespace kv::tributary {

struct LEFlaeche {
  double flaeche = 0;      // m²
  double stiftcode = 0;    // the support front's number − 1
  double lagernummer = 0;  // wall number, or 100 + column number
};
struct LEBeschriftung {
  double x = 0, y = 0;  // centre of the group's bounds (world)
  double flaeche = 0;
};

// The result tables; they keep their values until the next calculation.
struct LEErgebnisse {
  std::array<LEFlaeche, 47> LEFlaechen{};  // 1..46, 1..45 sorted, largest first
  int32_t LEFlaechenanzahl = 0;            // the dialog's copy
  int32_t LEFlaechenanzahlbericht = 0;     // the report's copy
  std::array<LEBeschriftung, 46> LEFlaechenbeschriftung{};  // 1..45
  std::array<int32_t, 46> farben{};        // colour of rank 1..45
  double summe = 0;                        // sum of the areas, m²
  double abweichung = 0;                   // percent of the slab's net area
  int32_t abweichungsfarbe = 0;            // green, orange or red
  std::string abweichungstext;             // Label70
  std::string laufzeit;                    // Label61
  std::string hinweis;                     // what a sound result should be told with (a column on a wall), lines
  int32_t iterationen = 0;
};
LEErgebnisse& leergebnisse();

struct Berechnungseinstellungen {
  int32_t genauigkeit = 1;        // RadioGroup2 "Genauigkeit"
  bool animation = false;         // CheckBox2 "Mit Animation"
  int32_t geschwindigkeit = 1;    // RadioGroup1
  bool hintervorlage = false;     // CheckBox4 "Ergebnis hinter die Vorlage legen"
  std::string kopflaenge = "10";  // Edit1, cm
  int32_t startfarbe = rgb(6, 40, 2);      // Shape60
  int32_t endfarbe = rgb(197, 243, 226);   // Shape61
};

// Runs the calculation; empty on success, otherwise the German message that
// was the reason (nothing is computed then and the system stays as it was).
std::string berechnungstarten(const Berechnungseinstellungen& e, Rechenrueckmeldung& r);

// Deletes the contents of "LE-Texte" and "LE-Lasteinzug" (joining the
// current undo step).
void Flaechenloeschen();

// Shows the results: the numbers of the areas as texts on "LE-Texte" (with
// numbering; "klein" 1.8 high, "groß" 2.5) at the label points, rebuilt
// each time; returns the preview's label texts of areas 1..n (at most 45).
std::vector<std::string> Ergebniszeigen(int32_t n, bool nummerierung, bool gross, int32_t textfarbe);
// Throws a result away after a change of the system: the areas, their
// numbers and the preview.
void berechnungloeschen();

// The preview text of area i: the area, " m²"; with numbering the number
// first (four blanks after 2..9, three otherwise).
std::string ergebnistext(int32_t i, double flaeche, bool nummerierung);
// The shortest text of a float (up to 15 significant digits, "." or ",").
std::string gleitkommatext(double wert);

}  // namespace kv::tributary
