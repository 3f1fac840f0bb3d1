#pragma once
// Dimension profiles (".kxb"): a named set of dimension-style settings as a
// text file, one value per line (CR LF), no header. The record holds what the
// dimension style dialog's controls show; the dialog copies it to and from
// its controls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::snap {

struct Bemassungsprofil {
  // Radio groups as the checked button's position, -1 when none is checked.
  int Begrenzung = 0;         // "Pfeil", "Schrägstrich", "Kreis", "ohne"
  int Position = 0;           // above, on, below the line, "manuell positioniert"
  int Nachkomma = 4;          // 0..3 decimals, 4 "architektengerechte Darstellung"
  bool Toleranzplusminus = false;
  bool Toleranznichthoch = false;
  bool Editdrucken = false;
  bool Texthoehenmassstab = false;
  bool Gefuellt = false;
  bool ZeichenR = false;
  bool ZeichenD = false;
  bool ZeichenDurchmesser = false;
  bool Gradzeichen = false;
  bool Einheitanzeigen = false;
  bool Tilde = false;
  bool Dezimalenglisch = false;
  double Masslinienueberstand = 1.5;       // edit1, -1..25
  double Mehrfachabstand = 10;             // FSpinEdit2, 0..100
  double Hilfslinienlaenge = 2.5;          // edit2, -1..25
  double Hilfslinienueberstand = 2.5;      // edit3, -1..25
  double Begrenzungsgroesse = 1.414;       // edit4, -1..25
  double Winkelsymbolgroesse = 20;         // edit5, 1..25
  double Masstexthoehe = 3.5;              // 1..25
  double Toleranztexthoehe = 2.5;          // 1..25
  std::string Toleranzoben;
  std::string Toleranzunten;
  int32_t Masslinienfarbe = 0;             // written, never taken back
  int32_t Editfarbe = 16711871;
  int32_t Begrenzungsstift = 3;            // list index = pen number
  std::string Schriftart = "Arial";
  int32_t Hilfslinienstift = 3;
  int32_t Masslinienstift = 3;
  bool ZeichenM = false;
  bool Platzmangelrechts = false;
  // from here on each group may be missing in older files
  bool Vortextaktiv = false;
  bool Nachtextaktiv = false;
  std::string Vortext;
  std::string Nachtext;
  bool Keinenullen = false;
  int32_t Kotendarstellung = 0;            // 0 "als Dreieck", 1 "als Fadenkreuz", -1 none
  bool Waagerecht = false;
  double Kotensymbolgroesse = 4;           // 0.01..100
  double Bezugsgroesse = 0;                // as shown
  bool Fett = false;
  bool Kursiv = false;
  bool Unterstrichen = false;
  bool Hintergrund = false;
  int32_t Linienstilindex = 0;             // list index of the line-style box
};

// The bounds of the numeric controls, applied on reading.
struct Profilgrenzen {
  double unten, oben;
};

// The file's text: lines 1..57, CR LF each, floats with up to 15 significant
// digits and the user's decimal separator. Line breaks inside texts become
// blanks, so that they cannot shift the following lines.
std::string bemassungsprofiltext(const Bemassungsprofil& p);

struct Profilergebnis {
  bool ok = true;            // read to one of the valid ends
  int zeilen = 0;            // lines taken over
  std::string meldung;       // German message when not ok
};

// Reads a profile's text into `p`, line by line; a line that does not
// convert, or a file ending inside a group, stops the read: the values read
// so far stay, the rest keep what `p` held. Floats accept "," and ".",
// and are clamped to their control's bounds. The font line: empty selects
// "Arial", fewer than 3 characters is an index into `schriften` (ignored when
// it is none), otherwise the name itself. Line 36 is read and ignored.
Profilergebnis bemassungsprofillesen(std::string_view text, Bemassungsprofil& p,
                                     const std::vector<std::string>& schriften = {});

// File access: the loader does nothing (ok, no message) when the file does not
// exist and refuses files beyond 1 MiB; the writer writes through the safe
// writer, false on failure with the German message in `fehler`.
Profilergebnis bemassungsprofilladen(const std::string& pfad, Bemassungsprofil& p,
                                     const std::vector<std::string>& schriften = {});
bool bemassungsprofilspeichern(const std::string& pfad, const Bemassungsprofil& p, std::string* fehler = nullptr);

// Profile names of the ".kxb" files in a list of file names (the name without
// its last four characters), in the list's order.
std::vector<std::string> bemassungsprofilnamen(const std::vector<std::string>& dateien);

}  // namespace kv::snap
