#pragma once
// Coordinates and lengths in the user's units: display unit times the scale
// of the active layer, counted from the user origin (Bezugspunktx/y) in a
// system turned by Koordinatenwinkel, y upwards. World coordinates are
// millimetres with y downwards.
#include <functional>
#include <string>

namespace kv::core {

// The scale of the active layer (its own, else Massstab).
double planteilmassstab();

// World point -> user coordinates.
void benutzerkoordinaten(double x, double y, double& bx, double& by);

// World point -> the two coordinate texts as the coordinate fields show them
// (the open structural module decides origin, direction and unit).
void koordinatenzutext(double x, double y, std::string& textx, std::string& texty);

// Coordinate texts (either decimal separator) -> world point; raises
// Konvertierungsfehler for a text that is no number.
void textzukoordinaten(const std::string& textx, const std::string& texty, double& x, double& y);

// Single coordinate texts of the tributary-area tables (user's separator, no
// rotation); raise Konvertierungsfehler.
double textzuxkoordinate(const std::string& text);
double textzuykoordinate(const std::string& text);

// World length -> text in the user's unit and scale.
void laengeformatieren(double laenge, std::string& text);

// Number with either decimal separator; empty is 0; raises
// Konvertierungsfehler for a text that is no number.
double zahlauslesen(const std::string& text);

// "-1" for true, "0" for false.
std::string wahrheitstext(bool wert);

// The unit chosen in the area-properties module ("Einheit": "cm" or other);
// installed by that module.
inline std::function<std::string()> FKEinheit;

}  // namespace kv::core
