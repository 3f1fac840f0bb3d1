#pragma once
// Linear, matrix, radial and rotating multiple copies of the marked objects,
// and the three dialogs that ask for their values ("Mehrfachkopie linear",
// "Mehrfachkopie Matrix", "Mehrfachkopie radial" / "Mehrfachkopie Rotation")
// as plain state with their handlers; the Qt forms only show them.
//
// The copy runs append the copies in the current undo step (the command
// opens it first), show their progress in the main window's gauge and stop
// after the round in which Abbruchwunsch became set. A run whose copies
// would exceed Eintragsgrenze, or that runs out of memory, makes no copy at
// all: it shows Speichermeldung and returns false. Without marked entries,
// or with a vector or centre that is not finite, nothing happens (false).
#include <cstdint>
#include <functional>
#include <string>

namespace kv::edit {

// Makes `anzahl` copies, the k-th displaced by k·(dx, dy); the source
// objects are marked again afterwards.
bool linearkopieren(int32_t anzahl, double dx, double dy);

// A grid of (anzahlx + 1) × (anzahly + 1) positions: columns dx apart along
// the drawing's x axis, rows dy apart along its y axis (both turned by
// Koordinatenwinkel); the source objects are marked again afterwards.
bool matrixkopieren(int32_t anzahlx, int32_t anzahly, double dx, double dy);

// Radialanzahl copies, each a further Radialwinkel + Koordinatenwinkel
// around (a, b): with `rotation` 0 the copies keep their orientation and
// their centre travels round the point, with 1 they are turned about it.
bool radialkopieren(uint8_t rotation, double a, double b);

// ---- the commands (undo step, copies, evaluation; the caller repaints) ----

// "&Linear...": after the dialog, when Linearanzahl > 0.
void linearbefehl();
// "&Matrix...": after the dialog, when a count is above 0.
void matrixbefehl();
// "&Radial..." (rotation 0) and "R&otation..." (rotation 1): after the dialog,
// when Radialanzahl and Radialwinkel are above 0; the pivot follows the
// dialog's "Anordnen um".
void radialbefehl(uint8_t rotation);

// ---- dialogs ----

// Shows a help topic (installed by the main window).
inline std::function<void(int32_t thema)> mehrfachkopiehilfe;

// The active layer's scale (Planteilmassstab, or Massstab when that is 0).
double aktuellermassstab();

struct TLineardialog {
  std::string Caption = "Mehrfachkopie linear";
  int32_t edit1 = 1;         // "Anzahl der Kopien:" 1..99
  double edit2 = 0;          // "Verschiebung in X-Richtung:"
  double edit3 = 0;          // "Verschiebung in Y-Richtung:"
  double MinValue = 0, MaxValue = 0;  // limits of edit2 and edit3, set on show
  std::string Label4 = "mm", Label5 = "mm";
  bool ok = false;           // left with "&OK"

  void FormShow();
  void edit1Exit();
  void edit2Exit();
  void edit3Exit();
  void BitBtn1Click();  // "&OK"
  void BitBtn2Click();  // "A&bbrechen"
  void Button1Click();  // "&Hilfe"
};

struct Tmatrixdialog {
  std::string Caption = "Mehrfachkopie Matrix";
  int32_t edit1 = 1;  // "Anzahl der Kopien in X-Richtung:"
  double edit2 = 0;   // "Verschiebung in X-Richtung:"
  int32_t edit3 = 1;  // "Anzahl der Kopien in Y-Richtung:"
  double edit4 = 0;   // "Verschiebung in Y-Richtung:"
  double MinValue = 0, MaxValue = 0;
  std::string Label5 = "mm", Label6 = "mm";
  bool ok = false;

  void FormShow();
  void edit1Exit();
  void edit2Exit();
  void edit3Exit();
  void edit4Exit();
  void BitBtn1Click();
  void BitBtn2Click();
  void Button1Click();
};

struct Tzirkulardialog {
  std::string Caption = "Mehrfachkopie radial";
  int32_t edit1 = 0;        // "Anzahl der Kopien:" 0..719
  double edit2 = 0;         // "Winkel pro Kopie:" -360..360
  bool CheckBox1 = false;   // "Im Vollkreis anordnen"
  int32_t RadioGroup1 = 1;  // "Anordnen um": 0 "den Schwerpunkt des Bereichs", 1 "den Referenzpunkt", 2 "den Nullpunkt"
  bool ok = false;

  // The angle field is disabled while CheckBox1 is checked.
  bool edit2aktiv() const { return !CheckBox1; }
  void FormShow();
  void edit1Exit();
  void edit2Exit();
  void BitBtn1Click();
  void BitBtn2Click();
  void Button1Click();
};

inline TLineardialog Lineardialog;
inline Tmatrixdialog matrixdialog;
inline Tzirkulardialog zirkulardialog;

// The general number format of the dialogs' fields (up to 15 digits).
std::string dialogzahl(double wert);

}  // namespace kv::edit
