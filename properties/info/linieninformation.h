#pragma once
// "Linieninformation": one line or guide line with its end points, length and
// direction, colour, pen (or the thickness of a structural wall or plate),
// line style, line ends and sub-layer. OK rewrites the line alone or moves,
// scales and turns a whole scope (active layer, drawing, enclosing group)
// so that the line takes the typed start, length and angle.
//
// The logic holds what the controls show; the form carries it over and calls
// the handlers. Texts are in display units of the user's coordinate system.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::properties {

class TLinieninformation {
 public:
  int32_t eintrag = 0;  // the shown entry (set by the opener)

  std::string Caption = "Linieninformation";
  std::string einheit;  // the seven unit labels
  std::string gradtext = "Grad";
  std::string x1, y1, z1, x2, y2, z2;  // "X1:" ... "Z2:"
  bool z1sichtbar = false, z2sichtbar = false;
  int32_t tauschknopftop = 82, tauschknopfhoehe = 22;  // "Koordinaten tauschen"
  std::string laenge, winkel;                          // "Länge:", "Winkel:"
  double koordinatengrenzex = 0, koordinatengrenzey = 0;  // X and Y fields: -grenze .. +grenze
  int32_t farbe = 0;                                    // "Farbe:"
  // "Stift:" (entry = pen number; -1 none)
  std::vector<std::string> stifte;
  int32_t stift = -1;
  bool stiftsichtbar = true;
  // "Dicke:" of a structural line
  std::string dicke, dickeeinheit;
  bool dickesichtbar = false;
  // Guide line: "Hilfstrecke" / "Hilfsgerade"
  bool hilfsgerade = false;
  bool hilfsknoepfesichtbar = false;
  // "Linienstil:" (entry of the full list, or of the five guide styles)
  int32_t linienstil = -1;
  // "Linienenden:" start and end symbols and the size step -2..2
  int32_t linienanfang = 0, linienende = 0, groessenstufe = 0;
  bool linienendensichtbar = true;
  // "Unterebene:" (entry = sub-layer - 1)
  std::vector<std::string> unterebenen;
  int32_t unterebene = -1;
  bool unterebenenwahl = false;  // enabled
  // "Drehen / Skalieren / Verschieben"
  std::vector<std::string> bereiche;
  int32_t bereich = 0;

  double oeffnungslaenge = 0;
  float oeffnungswinkel = 0;

  // The opener's filling after it read the line into the exchange area and
  // the info globals (Punkt1x..Punkt2y, Infoz1, Infoz2, Objektfarbe, ...).
  // `hilfslinie`: the guide-line variant.
  void fuellen(bool hilfslinie);
  void listenuebernehmen();
  void FormShow();

  // Live recomputation (the form calls the change handlers only while the
  // field has the focus).
  void x1Change();
  void y1Change();
  void x2Change();
  void y2Change();
  void laengeChange();
  void LaengeExit();
  void WinkelExit();
  void SpeedButton1Click();  // "Koordinaten tauschen"
  void Edit1Exit();          // the thickness

  // OK: rewrites the line (one undo step; a scope change adds a second).
  void BitBtn1Click();
  // "Löschen": after the form has closed, deletes the marked entries.
  void SpeedButton2Click();
  int32_t hilfethema() const;
  void FormClose();

  bool hilfslinie() const;
  bool strukturlinie() const;

 private:
  void koordinatengeaendert(int32_t nachkomma);
  bool endpunktberechnen();
};

// The size code of a line-end step (-2..2): 32, 64, 0, 96, 128.
uint8_t linienendengroesse(int32_t stufe);
// Splits a start byte into its step and takes it off both bytes.
int32_t linienendenstufe(uint8_t& anfang, uint8_t& ende);

}  // namespace kv::properties
