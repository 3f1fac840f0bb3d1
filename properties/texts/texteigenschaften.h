#pragma once
// The text properties "Texteigenschaften": font, height, character styles,
// alignment and line spacing of all marked texts at once. Only what the user
// touched changes; every other property of each text stays. The state and
// handlers without a window; texteigenschaften_form shows them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::properties {

// The standard heights of the height list.
extern const double Standardtexthoehen[8];

enum class Haken : uint8_t { aus, an, grau };

class Texteigenschaftenlogik {
 public:
  // The seven style boxes in the order "Fett", "Kursiv", "Unterstrichen",
  // "Durchgestrichen", "Hochgestellt", "Tiefgestellt", "Gefüllter Hintergrund".
  static constexpr int Boxen = 7;
  static const std::array<uint8_t, Boxen> Bits;  // 1, 2, 4, 8, 32, 64, 16
  static const std::array<const char*, Boxen> Beschriftungen;

  std::vector<std::string> Fontlist;  // sorted
  int32_t schriftwahl = -1;
  std::vector<std::string> hoehenliste;  // the standard heights as texts
  std::string Texthoehe;                 // the height field
  std::array<Haken, Boxen> boxen{};
  int32_t ausrichtung = -1;  // 0 left, 1 centred, 2 right; -1 no button down
  int32_t SpinEdit1 = 100;   // "Zeilenabstand:"

  bool schriftgeaendert = false, hoehegeaendert = false, ausrichtunggeaendert = false, abstandgeaendert = false;
  std::array<bool, Boxen> bitgeaendert{};

  // Takes back one undo step ("Schritt zurück"); core::undoausfuehren when not set.
  std::function<void()> schrittzurueck;

  // FormShow: the lists, empty fields, released buttons, cleared flags,
  // greyed boxes; Textundokopie 0.
  void FormShow(const std::vector<std::string>& schriften);
  void schriftwaehlen(int32_t index);
  void hoeheaendern(const std::string& text);
  // Leaving the height field: its number clamped to 0.5 ... 25.
  void hoeheverlassen();
  // A click on box k (0..6) leaving it checked or not; "Hochgestellt" and
  // "Tiefgestellt" exclude each other.
  void boxklick(int k, bool an);
  void ausrichtungwaehlen(int32_t a);
  void zeilenabstandaendern(int32_t prozent);

  // Applies the changes to the marked texts (line spacing to marked
  // comments too) under one undo copy per use of the dialog. False when no
  // text or comment is marked (nothing changed).
  bool anwenden();
  // "&Übertragen": applies; the dialog's later applications share its undo copy.
  bool Button1Click();
  // "&OK": applies once more and unmarks.
  void OKButtonClick();
  // "A&bbrechen": takes back what "&Übertragen" applied.
  void abbrechen();
};

}  // namespace kv::properties
