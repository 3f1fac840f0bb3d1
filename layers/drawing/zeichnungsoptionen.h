#pragma once
// The dialog "Zeichnungsoptionen" / "Blattoptionen" (TProjektoptionen) as
// plain state and handlers: the active sheet's format and size, the drawing
// scale and the display unit. Confirming re-centres the sheet and, when the
// scale changed, rescales the layers that follow the drawing scale so that
// their objects keep their size on paper. The Qt form is
// layers/drawing/zeichnungsoptionen_form.h.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/global.h"

namespace kv::layers {

// The sheet formats, in the order of Formate below.
enum Blattformat : int32_t {
  fmA5hoch, fmA5quer, fmA4hoch, fmA4quer, fmA3hoch, fmA3quer, fmA2hoch, fmA2quer,
  fmA1hoch, fmA1quer, fmA0hoch, fmA0quer, fmDrucker, fmBeliebig,
};
struct Formatknopf {
  const char* name;
  const char* caption;
  int32_t breite, hoehe;
};
inline constexpr std::array<Formatknopf, 14> Formate{{
    {"RadioButton19", "A5 Hochformat", 148, 210},
    {"RadioButton20", "A5 Querformat", 210, 148},
    {"RadioButton5", "A4 Hochformat", 210, 297},
    {"RadioButton6", "A4 Querformat", 297, 210},
    {"RadioButton7", "A3 Hochformat", 297, 420},
    {"RadioButton8", "A3 Querformat", 420, 297},
    {"RadioButton9", "A2 Hochformat", 420, 594},
    {"RadioButton10", "A2 Querformat", 594, 420},
    {"RadioButton11", "A1 Hochformat", 594, 841},
    {"RadioButton12", "A1 Querformat", 841, 594},
    {"RadioButton16", "A0 Hochformat", 841, 1189},
    {"RadioButton15", "A0 Querformat", 1189, 841},
    {"RadioButton13", "vom Drucker vorgegeben", 0, 0},
    {"RadioButton14", "beliebiges Format", 0, 0},
}};

// The scale buttons: 11 presets, the twelfth "beliebiger Maßstab".
struct Massstabknopf {
  const char* name;
  const char* caption;
  double wert;
};
inline constexpr int32_t Beliebigerzeichnungsmassstab = 11;
inline constexpr std::array<Massstabknopf, 12> Zeichnungsmassstaebe{{
    {"RadioButton17", "Maßstab 1:1", 1},
    {"RadioButton18", "Maßstab 1:10", 10},
    {"RadioButton1", "Maßstab 1:20", 20},
    {"RadioButton25", "Maßstab 1:25", 25},
    {"RadioButton2", "Maßstab 1:50", 50},
    {"RadioButton26", "Maßstab 1:75", 75},
    {"RadioButton3", "Maßstab 1:100", 100},
    {"RadioButton22", "Maßstab 1:200", 200},
    {"RadioButton23", "Maßstab 1:250", 250},
    {"RadioButton24", "Maßstab 1:500", 500},
    {"RadioButton21", "Maßstab 1:1000", 1000},
    {"RadioButton4", "beliebiger Maßstab", 0},
}};

// The units of "Maßeinheiten in" by item: code, factor (display units per
// millimetre), caption and unit text.
struct Einheit {
  uint8_t code;
  double faktor;
  const char* caption;
  const char* text;
};
inline constexpr std::array<Einheit, 8> Einheiten{{
    {1, 1, "mm", "mm"},
    {2, 0.1, "cm", "cm"},
    {3, 0.001, "m", "m"},
    {4, 0.000001, "km", "km"},
    {5, 0.03937, "Inch", "in"},
    {7, 0.001094, "Yard", "yd"},
    {6, 0.0032786, "Feet", "ft"},
    {8, 5.399568e-7, "Miles", "mls"},
}};

// The settings record written on OK (section "Projektoptionen").
struct Projektoptionswerte {
  int16_t Breite = 0, Hoehe = 0;
  uint8_t Einheit = 0;
  std::string Einheitentext;
  double Faktor = 0, Massstab = 0;
};

struct TProjektoptionen {
  std::string Caption = "Zeichnungsoptionen";
  int32_t Hilfethema = 526;

  int32_t Format = fmBeliebig;  // the checked format button
  std::string edit2, edit3;     // "Breite:", "Höhe:" in the display unit
  bool GroessenEnabled = false;
  int32_t Spinunten = 0, Spinoben = 0;  // the size fields' spin bounds
  bool SpeedButton31 = false;           // "Proportionen erhalten"
  std::string Label4 = "cm", Label5 = "cm";

  int32_t Massstabknopf = Beliebigerzeichnungsmassstab;
  std::string edit1;  // "1:"
  bool edit1Enabled = false;
  int32_t RadioGroup1 = 1;  // "Maßeinheiten in", initially "cm"

  std::string Edit4;  // sheet name
  bool Massstabgruppesichtbar = true, Einheitengruppesichtbar = true, Namensgruppesichtbar = false;

  bool Bestaetigt = false;
  bool ModalResultOK = false;

  // The printer's page in pixels and its horizontal resolution; false (or
  // an exception) when there is none.
  std::function<bool(int32_t& breite, int32_t& hoehe, int32_t& dpix)> druckerseite;
  // "Drucker einrichten...": the shared printer set-up dialog.
  std::function<void()> druckereinrichten;
  // The settings record written to the settings file.
  std::function<void(const Projektoptionswerte&)> einstellungenschreiben;
  // After confirming: the printer page set-up, the layer list and the zoom
  // to the whole sheet (TFenster.Vollbild), and the architecture panel.
  std::function<void()> druckerseiteaktualisieren;
  std::function<void()> vollbild;
  std::function<void()> architekturpanelinit;

  void FormShow();
  void Formatklick(int32_t format);
  void Massstabklick(int32_t knopf);
  void RadioGroup1Click(int32_t index);
  void Edit1Change();
  void Edit1Exit();
  void edit2Enter();
  void edit2Change();
  void Edit2Exit();
  void edit3Enter();
  void edit3Change();
  void Edit3Exit();
  void Button1Click();  // "&OK"
  void Button2Click();  // "A&bbrechen"
  void Button3Click();  // writes the settings
  void Button4Click();  // "&Hilfe"
  void Button5Click();  // "Drucker einrichten..."
  // Run once when the modal dialog ends.
  void FormClose();

 private:
  bool seite(int32_t& breite, int32_t& hoehe);
  void groessenzeigen();
  void einheitwaehlen(int32_t index, int32_t obergrenze);
  uint8_t alteinheit_ = 0;
  double altfaktor_ = 0, altmassstab_ = 0;
  std::string alttext_;
  int16_t altbreite_ = 0, althoehe_ = 0;
  bool breiteeingegeben_ = false, hoeheeingegeben_ = false;
};

}  // namespace kv::layers
