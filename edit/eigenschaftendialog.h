#pragma once
// The dialog "Eigenschaften ersetzen" without its window: the lists of its
// eight groups, their "Alle" boxes and scopes, and the OK button.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/eigenschaftenersetzen.h"
#include "platform/image.h"

namespace kv::edit {

class TEigenschaftendialog {
 public:
  static constexpr int32_t Hilfethema = 542;
  static constexpr const char* Ohneschraffur = "ohne Schraffur (massiv gefüllt)";
  static constexpr const char* Ohnetextur = "ohne Textur (massiv gefüllt)";

  // What the lists are filled from (the main window and the dialogs own them).
  struct Quellen {
    std::vector<std::string> stifte;        // items of the pen box; index = pen
    std::vector<std::string> linienstile;   // items of the line-style box
    std::vector<std::string> hilfslinienstile = {"1", "2", "3", "4", "5"};
    // the pictures of those items, as the line-style and guide-line style boxes draw them
    std::vector<platform::Image> linienstilbilder, hilfslinienstilbilder;
    std::vector<std::string> schriften;     // screen fonts
    std::vector<std::string> schraffuren;   // hatch names of the hatch dialog
    std::vector<std::string> fehlendeschraffuren;
    std::vector<std::string> bildtexturen;  // the drawing's textures (paths)
    std::vector<std::string> texturen;      // the available textures (paths)
    std::vector<double> schrifthoehen = {1.8, 2.5, 3.5, 5, 7, 10, 14, 20};
    double schrifthoehe = 3.5;
    int32_t primaerfarbe = 0, sekundaerfarbe = 0;
  };

  // Scope box entries of the groups.
  static const std::vector<std::string>& stiftbereiche();
  static const std::vector<std::string>& stilbereiche();
  static const std::vector<std::string>& textbereiche();
  static const std::vector<std::string>& farbbereichseintraege();
  static const std::vector<std::string>& formbereiche();

  // FormShow: every list refilled and at index 0, every scope "keinem Objekt".
  void FormShow(const Quellen& q);
  // Scope of the line-style group changed: to and from "Hilfslinien" the two
  // lists are refilled and reset to index 0.
  void ComboBox6Change(int32_t bereich);
  // A text-height box left: the text checked as a number, clamped to 0.5..25.
  static std::string schrifthoehepruefen(const std::string& text);

  // OK: the replacements; false when no scope was set (nothing changed).
  bool BitBtn2Click();

  // The values of the controls, as the window shows them.
  std::vector<std::string> stifte, linienstile, schriften, schraffursuche, schraffurersatz, textursuche,
      texturersatz, schrifthoehen;
  std::string hoehesuchtext, hoeheersatztext;
  std::vector<platform::Image> linienstilbilder;  // the pictures of `linienstile`' items
  Ersetzauftrag auftrag;  // indices, "Alle" states, scopes and colours
  std::array<int32_t, 2> schraffurindex{}, schriftindex{};  // search and replacement list positions
  std::vector<std::string> fehlendeschraffuren;

 private:
  Quellen quellen_;
  int32_t stilbereich_ = 0;
};

// The texture caption in the lists: file name without folder and without its last four characters.
std::string texturlistenname(const std::string& pfad);

}  // namespace kv::edit
