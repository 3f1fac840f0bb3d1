#pragma once
// The dialogs "Neue Ebene erstellen" (Tplanteilneu) and "Ebene bearbeiten"
// (Tplanteilneu1) as plain state and handlers, and the main window's
// commands that open them. The Qt forms are layers/ebenendialoge_form.h.
#include <array>
#include <cstdint>
#include <string>

namespace kv::layers {

// The preset scales of the buttons "Maßstab 1:1" .. "Maßstab 1:1000"; the
// twelfth button is "beliebiger Maßstab".
inline constexpr std::array<double, 11> Massstabsvorgaben{1, 10, 20, 25, 50, 75, 100, 200, 250, 500, 1000};
inline constexpr int32_t Beliebigermassstab = 11;
// Captions of the unit and decimals groups.
inline constexpr std::array<const char*, 8> Einheitennamen{"mm", "cm", "m", "km", "Inch", "Yard", "Feet", "Miles"};
inline constexpr std::array<const char*, 4> Nachkommanamen{"Keine (1)", "Eine (1,0)", "Zwei (1,00)", "Drei (1,000)"};

// The layer unit byte: 0 = the drawing unit; else unit index + 1, + 16 / 32 /
// 64 for one / two / three decimals, + 128 when the unit text is shown.
uint8_t einheitsbyte(bool zeichnungseinheit, int32_t einheit, int32_t nachkomma, bool anzeigen);
void einheitsbytelesen(uint8_t byte, bool& zeichnungseinheit, int32_t& einheit, int32_t& nachkomma, bool& anzeigen);

struct Tplanteilneu {
  std::string Caption = "Neue Ebene erstellen";
  int32_t Hilfethema = 521;

  std::string Edit1;  // "Bezeichnung"
  // Sub-layers 1..8: name fields Edit3..Edit10, boxes CheckBox2..CheckBox7,
  // CheckBox9 for 2..8 (index 0 is sub-layer 1, always made).
  struct Folienzeile {
    std::string Text;
    bool Checked = false, CheckEnabled = false, EditEnabled = false;
  };
  std::array<Folienzeile, 8> Folien;

  bool CheckBox1 = true;  // "Zeichnungsmaßstab"
  int32_t Massstabknopf = Beliebigermassstab;  // 0..10 presets, 11 "beliebiger Maßstab"
  bool MassstabknoepfeEnabled = false;
  double edit2 = 100;  // "1:" of "beliebiger Maßstab"
  bool edit2Enabled = false;

  bool CheckBox10 = true;  // "Zeichnungseinheit"
  int32_t RadioGroup2 = 1;  // "Ebeneneinheit", preset "cm"
  int32_t RadioGroup3 = 2;  // "Nachkommastellen", preset "Zwei (1,00)"
  bool CheckBox11 = false;  // "Einheit anzeigen"
  bool EinheitenEnabled = false;

  virtual ~Tplanteilneu() = default;
  // Showing the new-layer dialog (Edit1 is preset by the opener).
  virtual void FormShow();
  // Control coupling.
  void CheckBox1Click();
  void Massstabklick(int32_t knopf);
  void edit2Exit();  // clamps to 0.0005 .. 10,000,000
  void CheckBox10Click();
  void Folienklick(int32_t k);  // box of sub-layer k (2..8) clicked (Checked already toggled)
  // "&OK" of the new-layer dialog.
  virtual void Button1Click();
  // Closing by any button.
  void FormClose();

 protected:
  void massstabvorgabewaehlen(double massstab);
  void kopplung();
  double gewaehltermassstab() const;
  uint8_t einheit() const;
};

struct Tplanteilneu1 : Tplanteilneu {
  Tplanteilneu1() {
    Caption = "Ebene bearbeiten";
    Hilfethema = 519;
  }
  bool CheckBox8 = false;  // "Objekte dieser Ebene schützen"
  double Massstabbeimzeigen = 0;
  bool Uebernommen = false;  // "&OK" took the values
  void FormShow() override;
  void Button1Click() override;
};

// "&Neue Ebene...": drops the marks; when a layer slot is free, shows the
// new-layer dialog with its name preset; when the dialog made the layer,
// clears the slot's sub-layer protection and marks the drawing changed (a
// cancelled dialog changes nothing). False when every slot is in use.
bool NeuerPlanteil1Click();
// "Aktuelle Ebene &bearbeiten...".
void AktuellenPlanteilbearbeiten1Click();

}  // namespace kv::layers
