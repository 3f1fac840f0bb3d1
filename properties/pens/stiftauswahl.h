#pragma once
// The pen table and its dialog "Stiftbreiten": every pen number resolves to a
// width in millimetres and, for pens 0..24, a colour (Stiftbreite,
// Stiftfarbe, Normstiftschalter in the global state). The dialog edits pens 1
// to 24 and the standard-pens switch "Normstifte".
//
// TStifte is the dialog's logic over plain control state; the window
// (stifte_form.h) shows it and hands every user action to a handler here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace kv::properties {

// The DIN widths of pens 1..8 ([0] unused).
inline constexpr std::array<double, 9> Normbreiten{0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

// Factory defaults of the pen table: widths and colours of pens 0..24, the
// standard-pens switch on.
void stiftvorgaben();

// The caption of pen n in the pen lists: "Stift", a blank, n, three blanks,
// the width in decimal form and " mm"; pen 0 is "Haarlinie".
std::string stiftzeile(int32_t n);
// The 25 entries of a pen list.
std::vector<std::string> stiftliste();
// Rebuilds the main window's pen lists and selects the current pen.
void stiftlistenaufbauen();

// Writes the pen table to the settings file (installed by the settings unit).
inline std::function<bool()> stifteschreibendienst;

class TStifte {
 public:
  // ---- controls, index 1..24
  std::array<std::string, 25> Edit{};
  std::array<bool, 25> EditEnabled{};
  std::array<platform::Color, 25> EditColor{};  // window colour, button face while disabled
  std::array<int32_t, 25> Shape{};              // swatch colours (Windows colour values)
  bool CheckBox1 = false;                       // "Normstifte"
  bool OKfokus = false;                         // the focus goes to "&OK"

  // ---- what the window supplies
  // The shared colour dialog, preset to `farbe`; true with the chosen colour.
  std::function<bool(int32_t& farbe)> farbdialog;
  std::function<void()> schliessen;  // ends the modal dialog

  // ---- handlers
  void FormShow();
  void CheckBox1Click();  // after the box changed its tick
  void EditExit(int32_t n);
  void ShapeMouseDown(int32_t n);
  void BitBtn2Click();  // "&OK"
  void BitBtn3Click();  // "A&bbrechen"
  void BitBtn4Click();  // "&Hilfe"
  void Button1Click();  // hidden "als &Standard"
  void FormActivate();
  void FormDeactivate();
  void FormClose();
  void WMNCHitTest();
  void WMMove();
  void stifteuebernehmen();

 private:
  void normfelder(bool an);
};

inline TStifte* Stifte = nullptr;

}  // namespace kv::properties
