#pragma once
// "Bogeninformation": one arc, circle or ellipse with centre, radii, start,
// end and rotation angle, the measures computed from them, colour, pen, line
// style, fill mode (open, one colour, hatch, texture, transparent), border
// and sub-layer. A guide arc shows a reduced layout without pen and fill.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::properties {

class TBogeninformation {
 public:
  // Fill modes (entries of "Modus:").
  enum Modus : int32_t { ungefuellt = 0, einfarbig = 1, schraffur = 2, textur = 3, transparent = 4 };

  int32_t eintrag = 0;  // the shown entry (set by the opener)
  std::string Caption = "Bogeninformation";
  std::string einheit, gradtext = "Grad";

  std::string xm, ym, xr, yr;  // display units
  double koordinatengrenzex = 0, koordinatengrenzey = 0;
  bool proportionen = true;  // "Proportionen erhalten"
  std::string w1, w2, dw;    // "Startwinkel:", "Endwinkel:", "Drehwinkel:"
  // The measures "Fläche:", "Umfang:", "Bogenlänge:".
  std::string flaeche, umfang, bogenlaenge;
  bool flaechesichtbar = false, umfangsichtbar = false, bogenlaengesichtbar = false;

  std::vector<std::string> modi{"ungefüllt", "einfarbig gefüllt", "mit Schraffur", "mit Textur", "transparent"};
  int32_t modus = ungefuellt;
  bool modussichtbar = true;
  std::string moduslabel = "Modus:";
  int32_t moduslabeltop = 26;
  std::string auswahlbutton;  // "Schraffur..." / "Textur..."
  bool auswahlbuttonsichtbar = false;
  int32_t farbe = 0;  // Shape1
  std::string farbhinweis = "Zeichenfarbe";
  bool farbesichtbar = true;
  bool rand = false, randsichtbar = false;  // "Mit Rand "
  int32_t randfarbe = 0;                    // Shape2
  bool randfarbesichtbar = false;
  std::vector<std::string> stifte;
  int32_t stift = -1;
  bool stiftsichtbar = true;
  int32_t linienstil = -1;
  bool linienstilsichtbar = true;
  int32_t transparenz = 0;  // percent
  bool transparenzsichtbar = false;
  std::string schraffurdrehung = "0", texturdrehung = "0";
  bool schraffurdrehungsichtbar = false, texturdrehungsichtbar = false;
  std::vector<std::string> unterebenen;
  int32_t unterebene = -1;
  bool unterebenenwahl = false;
  bool okaktiv = true;
  std::string schraffurname;  // the arc's hatch as read
  double radiusverhaeltnis = 1;

  // The opener's filling from the arc read into the exchange area and the
  // info globals; `hilfs`: the guide-arc variant.
  void fuellen(bool hilfs);
  void listenuebernehmen();
  void FormShow();
  void bogenmasse_berechnen();

  void ComboBox1Change();
  void RandInfoClick();
  void auswahlbuttonClick();
  void Shape1MouseDown();
  void Shape2MouseDown();
  void xrExit();
  void yrExit();
  void xrChange();
  void yrChange();
  void w1Exit();
  void w2Exit();
  void DWExit();
  void Spinedit3Change();
  void Spinedit3Exit();

  void BitBtn1Click();  // OK
  void SpeedButton2Click();
  int32_t hilfethema() const;
  void FormClose();

 private:
  bool hilfs_ = false;
  bool randwargezeigt_ = false;
  void farbentauschen();
  void winkelpruefen(std::string& feld);
  bool winkelgleich() const;
};

}  // namespace kv::properties
