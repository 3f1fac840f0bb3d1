#pragma once
// The polygonal concrete cross-section ("Dateineingabe polygonale
// Betonquerschnitte", ".s24"): one filled outline, drawn beneath everything
// else, and reinforcement points as small filled circles in five groups whose
// colour carries the group; points are accepted only on or inside the outline.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "structural/systemrahmen.h"

namespace kv::structural {

// The circle colours of groups 1..5 (Windows RGB).
extern const std::array<int32_t, 5> Gruppenfarben;

// The ".s24" file: outline rows (y, z texts in cm) and reinforcement rows
// (y, z, group texts); throws core::Konvertierungsfehler for an outline text
// that is no number.
std::string s24text(const std::vector<std::array<std::string, 2>>& umriss,
                    const std::vector<std::array<std::string, 3>>& bewehrung, bool verschieben,
                    const std::string& offsety, const std::string& offsetz);

class TBQDialog : public Systemrahmen {
 public:
  TBQDialog();
  int32_t Gruppe = 1;                    // RadioButton1..5
  std::array<std::string, 5> Faktortexte{"1", "1", "1", "1", "1"};  // Edit1, Edit2, Edit3, edit4, Edit5
  bool Umrissknopfaktiv = true;          // SpeedButton17 "Polygon für Querschnitt eingeben"
  bool Bewehrungsknopfsichtbar = false;  // SpeedButton6 "Bewehrungspunkt"
  int32_t Umrisszeilen = 0;
  // Ptabelle: row 0 header, then the outline points.
  std::vector<std::vector<std::string>> Ptabelle;

  void FormCreate();
  void FormShow() override;
  void SpeedButton17Click() { modus(1); }
  void SpeedButton6Click() { modus(2); }
  void Faktorverlassen(int32_t gruppe);  // 1..5
  void Shape6MouseDown(bool gewaehlt, int32_t farbe);
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  void SpeedButton7Click() override;
  // The outline test for a paint-box pixel.
  bool checkplatte(double y, double x) const;
  bool Button1Click();

 protected:
  std::vector<std::string> tabellenkopf() const override { return {"", "y-Koordinate [cm]", "z-Koordinate [cm]", "Gruppe"}; }
  void tabelleaufbauen(uint8_t ebene, uint8_t folie) override;
  void gummibandzeichnen(platform::Canvas& l, double x, double y) override;

 private:
  void modus(int32_t m);
  void umrissanlegen();
  void umrisslesen(int32_t eintrag);
  void punktsetzen();
  void ptabelleleeren();
};

TBQDialog& BQDialog();

}  // namespace kv::structural
