#pragma once
// "Markerpunkte": markers, guide markers and supports are zero-length lines
// whose first attribute byte is a size code (21..29) and whose second is the
// symbol (21..29 marker shapes, 30..34 supports, 35 the ground-plan symbol).
// Information mode edits one of them (Objektbearbeitung 1); batch mode sets
// size, symbol, colour and pen of every marked marker.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::properties {

class TMarkerpunkte {
 public:
  int32_t eintrag = 0;  // the shown entry in information mode
  std::string Caption = "Markerpunkte";
  std::string einheit;

  std::vector<std::string> stifte;  // "Stift:" (entry = pen number)
  int32_t stift = -1;
  bool stiftsichtbar = true;
  std::vector<std::string> unterebenen;  // "Unterebene:" (entry = sub-layer - 1)
  int32_t unterebene = -1;
  bool unterebenenwahl = false;
  bool koordinatensichtbar = true;  // X1, Y1 and the sub-layer
  int32_t farbe = 0;                // "Farbe:"
  bool farbegewaehlt = false;       // the swatch is solid
  int32_t groesse = 0;              // "Größe:" -2..2
  bool groessesichtbar = false;     // a size is chosen
  std::array<bool, 9> marker{};     // SpeedButton1..9: symbols 21..29
  std::array<bool, 6> lager{};      // SpeedButton30..35: symbols 30..35
  bool markerknoepfesichtbar = true, lagerknoepfesichtbar = false;
  std::string x1, y1, z1;
  bool z1sichtbar = false;

  void auswahllistenfuellen();
  // The information opener's filling from the line read into the exchange
  // area (Punkt1x/y, Infoz1, Objektfarbe, Objektattribut1/2, Infostift,
  // Infolinienstil, Infofolie).
  void informationfuellen();
  // "Mar&kerpunkte...": the batch mode's start state.
  void stapelfuellen();

  void Shape1MouseDown();  // the colour dialog
  void TrackBar1Enter() { groessesichtbar = true; }
  void BitBtn1Click();     // OK
  void SpeedButton10Click();
  int32_t hilfethema() const;

  uint8_t groessencode() const;
  uint8_t symbolcode() const;
};

// The dialog, made once for the program's run.
TMarkerpunkte& markerpunkte();

}  // namespace kv::properties
