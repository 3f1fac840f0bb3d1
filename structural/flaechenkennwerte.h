#pragma once
// Area properties ("Dateneingabe Flächenkennwerte", ".fla"): one plane area,
// rectangular or polygonal, kept as one filled polygon; each hole is spliced
// into its outline through a bridge from an outline corner (a keyhole
// outline), so the area with its holes stays one closed point list. The
// dialog shows the area's properties computed from that outline.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "structural/systemrahmen.h"

namespace kv::structural {

// Area, centroid and second moments about the centroid of a closed outline
// (y to the right, z upwards; a keyhole's bridge edges cancel out). The area
// is positive whichever way the outline runs.
struct Flaechenwerte {
  double flaeche = 0;
  double schwerpunkty = 0, schwerpunktz = 0;
  double Iy = 0;   // about the horizontal axis through the centroid: ∫ (z − zs)² dA
  double Iz = 0;   // about the vertical axis: ∫ (y − ys)² dA
  double Iyz = 0;  // ∫ (y − ys)(z − zs) dA
};
Flaechenwerte flaechenwerte(const std::vector<std::array<double, 2>>& punkte);

// The dialog's three lines of properties in the unit ("cm" or "m"): every
// value to six significant digits in the user's number format, so that the
// binary noise of a computed value (0.0600000000000001) and the endless
// decimals of a quotient (0.333333333333333) do not show.
std::string kennwertetext(const Flaechenwerte& w, const std::string& einheit);

// The ".fla" file: rows of (y, z) texts in the table's unit; throws
// core::Konvertierungsfehler for a text that is no number.
std::string flatext(const std::vector<std::array<std::string, 2>>& zeilen, bool zentimeter, bool verschieben,
                    const std::string& offsety, const std::string& offsetz);

class TFKDialog : public Systemrahmen {
 public:
  TFKDialog();
  bool Einheitcm = false;  // RadioGroup1: "cm" (true) or "m"
  bool CheckBox2 = false;  // "Ankerlinien anzeigen"
  bool Flaechenknoepfesichtbar = true;  // SpeedButton17 "Rechteckige Fläche", SpeedButton21 "Polygonale Fläche"
  bool Lochknopfsichtbar = false;       // SpeedButton6 "Loch definieren"
  int32_t Flaecheneintrag = 0;
  int32_t Lochanfang = 0;
  Flaechenwerte Kennwerte;  // of the area the table shows

  void FormCreate();
  void FormShow() override;
  void FormClose() override;
  // "Ankerlinien anzeigen": the bridges of holes drawn or left out.
  void CheckBox2Click(bool an);
  void SpeedButton17Click() { modus(1); }
  void SpeedButton21Click() { modus(2); }
  void SpeedButton6Click() { modus(3); }
  void RadioGroup1Click(bool zentimeter);
  void Shape1MouseDown(bool gewaehlt, int32_t farbe);
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  void SpeedButton25Click() override;
  void SpeedButton7Click() override;
  void refreshtabelle(int32_t eintrag);
  bool Button1Click();

 protected:
  std::vector<std::string> tabellenkopf() const override;
  void tabelleaufbauen(uint8_t ebene, uint8_t folie) override;
  void gummibandzeichnen(platform::Canvas& l, double x, double y) override;

 private:
  void modus(int32_t m);
  void flaecheanlegen(int16_t stift);
  void flaecheende();
  void lochspleissen();
  void pufferleeren();
  void letzteflaeche();
};

TFKDialog& FKDialog();

}  // namespace kv::structural
