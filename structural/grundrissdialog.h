#pragma once
// The floor-plan dialog ("Grundrisseingabe") on the dialog frame, in its two
// modes: horizontal loads (outline polygon and walls, ".a03") and timber
// floor diaphragm (plate rectangle and walls, ".h17"). The outline or plate
// and the walls live on the system layer; reopening reads them back.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "structural/grundriss.h"
#include "structural/systemrahmen.h"

namespace kv::structural {

class TGEDialog : public Systemrahmen {
 public:
  TGEDialog();

  // The opening buttons' part: the dialog set up for the mode (captions,
  // buttons, system layer) before it is shown.
  void modussetzen(GEModus modus);
  GEModus Modus = GEModus::HLast;

  // ---- controls as plain state
  std::string Caption, Label1, Label2, Button1Caption;
  std::string Edit1, Edit2;  // bx, by (read-only)
  bool Grundfigurknopf = true;   // SpeedButton17 (HL) / SpeedButton18 (DS) enabled
  bool Waendeknopf = false;      // SpeedButton21 (HL) / SpeedButton19 (DS) enabled
  // The hidden outline grid: one row per corner (number, x, y).
  std::vector<std::array<std::string, 3>> Rtabelle;
  int32_t Umrisszeilen = 0;
  GEUmriss Umriss;

  void FormShow() override;
  void SpeedButton17Click() { modus(1); }
  void SpeedButton21Click() { modus(2); }
  void SpeedButton18Click() { modus(3); }
  void SpeedButton19Click() { modus(4); }
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  void SpeedButton7Click() override;
  // May a wall end at this paint-box point?
  bool checkplatte(double x, double y) const;
  // The partner export; false when nothing was written.
  bool Button1Click();
  // The file's text from the tables (UTF-8); false with a message.
  bool dateitext(std::string& text, std::string& fehler) const;

 protected:
  std::vector<std::string> tabellenkopf() const override { return {"", "xa [m]", "ya [m]", "xe [m]", "ye [m]"}; }
  void tabelleaufbauen(uint8_t ebene, uint8_t folie) override;
  void gummibandzeichnen(platform::Canvas& l, double x, double y) override;

 private:
  void modus(int32_t m);
  void umrisslesen(uint8_t ebene, uint8_t folie);
  void wandhinzufuegen();
  void grundfigurspeichern(const std::vector<std::array<double, 2>>& punkte, int32_t farbe, int8_t stift,
                           const std::string& folie);
  double ebenenmassstab() const;
  const char* grundfolie() const { return Modus == GEModus::HLast ? "HL-Grundriss" : "DS-Platte"; }
  const char* wandfolie() const { return Modus == GEModus::HLast ? "HL-Waende" : "DS-Waende"; }
};

TGEDialog& GEDialog();

}  // namespace kv::structural
