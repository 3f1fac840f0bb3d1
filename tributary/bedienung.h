#pragma once
// The small handlers of the tributary dialog: the load fields, the angle and
// head-length fields, the origin button, the wall heads of the wall table,
// the page switch between input and results, and "Schritt zurück".
#include <cstdint>
#include <string>

namespace kv::tributary {

// "aus g =" / "aus q =" on leaving: the value stored (kN/m²) and the text
// the field shows. Negative or unreadable values give 0; above the limit
// (100,000 for g, 10,000 for q) the limit; a text that is no number "10".
void Edit4Exit(std::string& feld);
void Edit6Exit(std::string& feld);
// The given angles (45..60, 50 for a text that is no number) and the head
// length (1..100 cm, 10); the fields show the value.
double winkelfeld(std::string& feld);
double kopflaengefeld(std::string& feld);

// "Nullpunkt an die untere linke Ecke der Decke verschieben".
void nullpunktsetzen();

// A head at the start or end of the wall of table row `zeile`: the marker
// bytes and the table's "A"/"E" cell.
void wandkopfsetzen(int32_t zeile, bool anfang, bool an);

// The pages "Systemeingabe" (0) and "Berechnung" (1): the module's
// sub-layers shown, the areas only on "Berechnung".
void seitenwechsel(int32_t seite);

// "Grenzen".
std::string grenzenhinweis();

// "Schritt zurück": undoes one step of the dialog's own history.
void schrittzurueck();

}  // namespace kv::tributary
