#pragma once
// The dialogs "Ebenen" (TPlanteile: which layers are visible), "Unterebenen"
// (TFolien: the same for the active layer's sub-layers) and "Ebene
// aktivieren" (TPlanteilaktivieren: what happens to marked objects when
// another layer is activated), as plain state and handlers. The Qt forms
// (layers/sichtbarkeitsdialoge_form.h) show these fields.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::layers {

// TPlanteile and, with the sub-layer captions, TFolien.
struct TPlanteile {
  std::string Caption = "Ebenen";
  std::string RadioButton1 = "nur der aktiven Ebene";
  std::string RadioButton2 = "aller Ebenen";
  std::string RadioButton3 = "der ausgewählten Ebenen:";
  std::string CheckBox1Caption = "Inaktive Ebenen grau darstellen";
  std::string CheckBox2Caption = "auch beim Drucken";
  int32_t Hilfethema = 520;

  uint8_t Modus = 0;  // the checked radio button: 0, 1, 2
  std::vector<std::string> Items;  // ListBox1
  std::vector<bool> Selected;
  bool ListBox1Enabled = false;
  bool CheckBox1 = false, CheckBox2 = false;
  bool CheckBox2Enabled = false;

  virtual ~TPlanteile() = default;
  // Fills the controls from the layer tables.
  virtual void FormShow();
  // A radio button clicked (0..2): the list is enabled only for mode 2.
  void RadioButtonClick(uint8_t modus);
  // CheckBox1 clicked: CheckBox2 follows its enabling.
  void CheckBox1Click();
  // "&OK": writes the choice back, repaints, closes.
  virtual void Button1Click();
  // Closing (OK, cancel or the window's button).
  void FormClose();
};

struct TFolien : TPlanteile {
  TFolien();
  void FormShow() override;
  void Button1Click() override;
};

// The layer activation question. Its settings persist in the settings
// file; the main window installs the reading and writing.
struct TPlanteilaktivieren {
  std::string Caption = "Ebene aktivieren";
  std::string RadioGroup1Caption = "Sollen die markierten Objekte auf die aktivierte Ebene übertragen werden?";
  std::vector<std::string> RadioGroup1Items{"Ja, auf die aktive Unterebene der gewählten Ebene",
                                            "Ja, auf gleichnamige Unterebenen der gewählten Ebene", "Nein"};
  std::string CheckBox1Caption = "Objekte auf neuen Ebenenmaßstab skalieren";
  std::string CheckBox2Caption = "Objekte duplizieren und nur die Duplikate übertragen";
  int32_t Hilfethema = 10301;

  int32_t ItemIndex = 0;  // RadioGroup1
  bool CheckBox1 = true;
  bool CheckBox2 = true;

  // Settings section "Ebene aktivieren": "Objekttransfer", "anpassen", "kopieren".
  std::function<void(int32_t& objekttransfer, bool& anpassen, bool& kopieren)> einstellungenlesen;
  std::function<void(int32_t objekttransfer, bool anpassen, bool kopieren)> einstellungenschreiben;

  // Reads the settings into the controls (defaults item 0, both boxes checked).
  void FormShow();
  // "&OK": Objekttransfermodus := the item (below 3), settings written.
  void Button1Click();
  // "A&bbrechen": Objekttransfermodus := 3.
  void Button2Click();
};

// The one activation dialog (made at program start).
TPlanteilaktivieren& Planteilaktivieren();

}  // namespace kv::layers
