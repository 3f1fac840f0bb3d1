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

namespace kv::structural {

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
  double Plattendicke = 0.2, Bettungsziffer = 0;
  std::array<double, 11> Dickenwerte{}, Bettungswerte{};
  int32_t Dickenanzahl = 0, Bettungsanzahl = 0;
  double Letztedicke = 0, Letztebettung = 0;
  FENetzergebnis Netz;

  // The value dialog of thickness (true) and bedding areas: the value
  // entered, 0 when cancelled. Unset: cancelled.
  std::function<double(bool dicke, const std::string& vorgabe)> wertabfragen;

  void FormShow() override;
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
  // Is a paint-box point on the plate (and, for supports and points, not
  // strictly inside an opening)?
  bool checkplatte(double x, double y) const;
  // "Netz generieren".
  void Button4Click();
  // The FE input file; false when nothing was written.
  bool Button1Click();

 private:
  void modus(int32_t m);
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
