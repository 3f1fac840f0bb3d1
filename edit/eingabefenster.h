#pragma once
// The value dialog of the search by property (TEingabefenster): caption,
// prompt, unit, one field and, for lengths, diameters and font sizes, the
// comparison "kleiner", "gleich", "größer". The Qt form
// (edit/eingabefenster_form.h) shows it.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::edit {

class TEingabefenster {
 public:
  std::string Caption;
  std::string Label1;  // prompt
  std::string Label2;  // unit
  std::string Edit1;   // the value as text (a font name when Textwahl)
  double Eingabeuntergrenze = 0;
  double Eingabeobergrenze = 0;
  bool Vergleichsichtbar = false;  // the radio buttons "kleiner", "gleich", "größer"
  uint8_t Vergleich = 1;           // 0 kleiner, 1 gleich, 2 größer
  bool Textwahl = false;           // the field chooses a font from Schriftarten
  std::vector<std::string> Schriftarten;
  double Eingabewert = 0;  // after "&OK": the value rounded to 4 decimals; 0 after "A&bbrechen"
  std::string Fehlertext;  // empty unless the field held no number

  // Validates and evaluates Edit1 between the bounds; false when it held no
  // number (the dialog stays open).
  bool OKClick();
  void AbbrechenClick();
};

// The property searches that ask for a value.
enum class Sucheigenschaft : uint8_t { winkel, laenge, durchmesser, schriftgroesse, schriftart };

// Prepares the dialog for the search (captions, prompt, unit, last value).
void sucheinrichten(TEingabefenster& f, Sucheigenschaft e);
// Takes the dialog's result into the criterion values; false when the value
// is 0 (or the font empty) and no search is to run.
bool suchwertuebernehmen(const TEingabefenster& f, Sucheigenschaft e);

}  // namespace kv::edit
