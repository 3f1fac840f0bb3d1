#pragma once
// The small dialogs of the grouping commands, apart from their windows: the
// one-field input form (Tmaseingabe), the group-name dialog derived from it
// (TGruppendialog, "Gruppieren von Objekten") and the group choice
// (Tgruppenauswahl, "Gruppe auswählen"). The Qt forms
// (edit/gruppendialoge_form.h) show their state and call their handlers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::edit {

class Tmaseingabe {
 public:
  static constexpr int32_t Hilfethema = 9958;
  virtual ~Tmaseingabe() = default;

  std::string Caption;
  std::string Label1;  // the prompt
  std::string Edit1;   // one line
  bool OKEnabled = true;

  virtual void FormShow();   // the drawing area gets the tool-box cursor
  virtual void OKClick();    // Edit1 into Eingabetext
  void AbbrechenClick();     // Eingabetext emptied
  virtual void HilfeClick();
  virtual void FormClose();  // the next mouse move of the drawing area is ignored
};

class TGruppendialog : public Tmaseingabe {
 public:
  TGruppendialog();
  void FormShow() override;
  // "&OK" is refused while the text is one of the program's own group names.
  void Edit1Change();
  // The group is made with Edit1 as its name (which may be empty).
  void OKClick() override;
  void HilfeClick() override;
  void FormClose() override;
};

class Tgruppenauswahl {
 public:
  static constexpr int32_t Hilfethema = 513;
  std::string Caption = "Gruppe auswählen";
  std::vector<std::string> ListBox1;  // the group names, each once, in drawing order
  int32_t ItemIndex = -1;
  bool CheckBox1 = false;  // "Bei mehrfach vorhandenen Gruppen nur eine markieren"

  // Lists the names of the selectable top-level groups (walls as "Wand").
  void FormShow();
  void OKClick();         // the chosen name into Gruppenauswahlname
  void AbbrechenClick();  // no name
  void HilfeClick();
  void FormClose();
};

// The group command of the main window: with `mitdialog` the name dialog
// (shown by `dialogzeigen`, which returns after it closed; its "&OK"
// groups), else the group "unbenannte Gruppe" at once.
void gruppierenbefehl(bool mitdialog, const std::function<void(TGruppendialog&)>& dialogzeigen);

}  // namespace kv::edit
