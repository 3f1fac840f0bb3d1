#pragma once
// The plane frame ("Dateneingabe  Ebenes Stabwerk", ".a01"): bars entered
// with two clicks each, split where the end of one bar lies on the inside of
// another, and supports of six kinds placed on bar ends as zero-length lines
// whose marker bytes carry size and kind.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "structural/systemrahmen.h"

namespace kv::structural {

// A support as the export collects it: the texts of its point and its kind
// 1..6.
struct Auflagerzeile {
  std::string x, z;
  int32_t art = 0;
};
// One bar as the table lists it: xa, za, xe, ze texts.
using Stabzeile = std::array<std::string, 4>;

// The ".a01" file for the bars and supports; throws core::Konvertierungsfehler
// for a bar cell that is no number. The shift follows the frame's rule.
std::string a01text(const std::vector<Stabzeile>& staebe, const std::vector<Auflagerzeile>& auflager,
                    bool verschieben, const std::string& offsetx, const std::string& offsetz);

class TSWDialog : public Systemrahmen {
 public:
  TSWDialog();
  int32_t TrackBar1 = 0;  // size of new supports, -2..2
  bool Auflagersichtbar = false;  // SpeedButton30..35 and TrackBar1

  void FormCreate();
  void FormShow() override;
  // "Stab" (mode 1) and the supports (modes 2..7 = SpeedButton30..35).
  void SpeedButton17Click() { modus(1); }
  void Auflagerknopf(int32_t art) { modus(art + 1); }  // art 1..6
  void Shape1MouseDown(bool gewaehlt, int32_t farbe);
  void PaintBox1MouseMove(int32_t X, int32_t Y) override;
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  void SpeedButton7Click() override;
  void SpeedButton25Click() override;
  // Splits bars at T-junctions; gives the number of splits.
  int32_t sucheschnittpunkte();
  void refreshtabelle();
  // The partner export; false when nothing was written.
  bool Button1Click();
  // The supports of the drawing as the export reads them.
  std::vector<Auflagerzeile> auflagersammeln() const;
  std::vector<Stabzeile> tabellenstaebe() const;

 protected:
  std::vector<std::string> tabellenkopf() const override { return {"", "xa [m]", "za [m]", "xe [m]", "ze [m]"}; }
  void tabelleaufbauen(uint8_t ebene, uint8_t folie) override { refreshtabelle(); }

 private:
  void modus(int32_t m);
  void stabhinzufuegen();
  void auflagersetzen(int32_t m);
};

TSWDialog& SWDialog();

}  // namespace kv::structural
