#pragma once
// The FE slab dialog ("FEDialog") on the dialog frame: the plate, openings,
// line supports, symmetry axes, element edges, point supports, load points
// and areas of other thickness or bedding entered in the control graphic
// and kept on the layer "FE-System"; the mesh generation and the FE input
// file. The window only forwards its events and shows this state.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "structural/fe_datei.h"
#include "structural/fe_system.h"
#include "structural/systemrahmen.h"

namespace kv::edit {
class TEingabefenster;
}

namespace kv::structural {

// The value dialog of a thickness area ("Dickenbereiche", 0 to 5 m, the
// last value or the base thickness proposed) or a bedding area
// ("Bettungsziffer eingeben", 1 to 10,000,000 kN/m³).
edit::TEingabefenster fewertfenster(bool dicke, const std::string& vorgabe);

class TFEDialog : public Systemrahmen {
 public:
  TFEDialog();

  // ---- controls as plain state
  std::string Edit1, Edit2;        // extents in x and y, m (read-only)
  std::string Edit3 = "0,2";       // "Basis - Plattendicke:"
  std::string Edit5 = "2,5";       // optimal element size as a multiple of the thickness
  std::string Edit6 = "0";         // "Bettungsziffer ks:"
  bool CheckBox1 = false;          // "Ungenauigkeiten ausgleichen"
  bool Plattenknopf = true;        // SpeedButton6 "Platte definieren" shown (else SpeedButton7)
  bool Modusknoepfe = false;       // the mode buttons 17..24, 26..28 enabled
  bool Button4Aktiv = false;       // "Netz generieren"
  bool Button1Aktiv = false;       // "Speichern als FE-Eingabedatei (*.s15)"
  std::vector<FEZeilentexte> xtabelle, ytabelle;  // data rows of the division grids

  // ---- FE state
  FEFoliennummern Folien{};
  FEBox Platte;
  // The base thickness, the bedding modulus and the value tables of the
  // areas belong to the drawing (structural/zeichnungswerte.h).
  double Letztedicke = 0, Letztebettung = 0;
  // The zoom percentage the zoom field held when it got the focus (100 when
  // it held no whole number).
  int32_t Zoomvorher = 100;
  // The swatch rows, index 1..10: thickness areas (RadioButton1
  // "Dickenbereiche" chosen) and bedding areas (RadioButton2
  // "Bettungsbereiche"); each shows its value as its hint.
  bool RadioButton1 = true;
  std::array<bool, 11> Dickenfelder{}, Bettungsfelder{};
  static std::string feldhinweis(bool dicke, int index);
  bool XRichtung = true;  // RadioButton3 "X-Richtung" (else RadioButton4 "Y-Richtung")
  FENetzergebnis Netz;

  // The value dialog of thickness (true) and bedding areas: the value
  // entered, 0 when cancelled. Unset: cancelled.
  std::function<double(bool dicke, const std::string& vorgabe)> wertabfragen;

  void FormShow() override;
  void FormClose() override;
  void SpeedButton6Click() { modus(1); }
  void SpeedButton17Click() { modus(2); }
  void SpeedButton18Click() { modus(3); }
  void SpeedButton19Click() { modus(4); }
  void SpeedButton20Click() { modus(5); }
  void SpeedButton21Click() { modus(6); }
  void SpeedButton22Click() { modus(7); }
  void SpeedButton23Click() { modus(8); }
  void SpeedButton24Click() { modus(9); }
  void SpeedButton26Click() { modus(10); }
  void SpeedButton28Click() { modus(11); }
  void PaintBox1MouseDown(Maustaste taste, int32_t X, int32_t Y) override;
  void abbrechen() override;
  void SpeedButton7Click() override;
  void Edit6Exit();
  void Edit4Enter() override;
  // The swatch rows "Dickenbereiche" and "Bettungsbereiche".
  void RadioButton1Click();
  void RadioButton2Click();
  // "Information zu Lastpunkten".
  void SpeedButton27Click();
  // "Speichern als CAD-Datei (*.kxz)": the field values first.
  void Button2Click() override;
  // Is a paint-box point on the plate (and, for supports and points, not
  // strictly inside an opening)?
  bool checkplatte(double x, double y) const;
  // "Netz generieren".
  void Button4Click();
  // The FE input file; false when nothing was written.
  bool Button1Click();

 private:
  void modus(int32_t m);
  void feldersichtbar(bool dicke);
  void klickzuruecksetzen();
  void achsparallel();
  void netzloeschen();
  std::vector<FEBox> aussparungsboxen() const;
  double ebenenmassstab() const;
  void ausdehnungzeigen();
  void linieanlegen();
  void punktanlegen();
  void bereichanlegen();
  void umrissschliessen();
  void polygonespeichern(const std::vector<std::array<double, 2>>& punkte, bool platte);
};

TFEDialog& FEDialog();

}  // namespace kv::structural
