#pragma once
// Settings group of the pens: the pen table (section "Stiftbreiten"), the
// pens and line styles of the drawing tools ("Stifte", "Daemmung") and the
// display switches kept with them ("Kreise", "Rand", "Importdialog",
// "Marker", "Hilfsmarker", "Ansicht").
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/einstellungen.h"
#include "core/global/stifte.h"

namespace kv::global {

inline uint8_t& Normstiftbreiten = Normstiftschalter;  // the pen widths follow the standard series
// The pens and line styles of each purpose are in core/global/stifte.h.
inline int8_t Freihandstift{};
// The leader pens Hinweisstift, Hinweisstil and Hinweispfeil are in core/global/stifte.h.
inline double Daemmungsfaktor{};  // width factor of insulation
inline uint8_t Objektraender{};  // with fills hidden, object borders are shown
inline uint8_t Importdialogzeigen{};  // the import dialog is shown

}  // namespace kv::global

namespace kv::app {

// Main-window controls the pen group fills and writes; the main window shows
// them and keeps them current.
struct Stiftfelder {
  bool CheckBox32 = false;  // "glätten" of the first freehand panel
  bool CheckBox33 = false;  // "glätten" of the second freehand panel
  int32_t TrackBar7 = 0;  // marker size, -2..2
  int32_t TrackBar8 = 0;  // guide-marker size, -2..2
  int32_t ToolButton37 = 31;  // image index = marker kind, 31..39
  int32_t ToolButton67 = 13;  // image index = guide-marker kind, 13..21
  bool SpeedButton95 = false;  // "Bildauschnitt beibehalten"
  std::string ComboBox22;  // "Breitenfaktor": the insulation factor as text
  // Size-change handlers of the two track bars (they set the size hints).
  std::function<void()> TrackBar7Change;
  std::function<void()> TrackBar8Change;
};
inline Stiftfelder stiftfelder;

// Reads the pen table into `breiten` (pens 0..breitenobergrenze) and `farben`
// (pens 0..farbenobergrenze) and the standard-widths flag, then the purpose
// pens, styles, switches and controls. Pen 0 gets width 0; pens 1..24 are
// read; pens above 24 keep their widths. False (nothing read) without a
// settings file name.
bool stiftelesen(std::span<double> breiten, int breitenobergrenze, std::span<int32_t> farben,
                 int farbenobergrenze, uint8_t& normbreiten);

// Writes section "Stiftbreiten": "Normbreite", then per pen i from 0 to the
// width bound "StiftBreite<i>" and, for the pens of the colour table,
// "StiftFarbe<i>" right after it.
bool stifteschreiben(std::span<const double> breiten, int breitenobergrenze, std::span<const int32_t> farben,
                     int farbenobergrenze, uint8_t normbreiten);

// Writes the button row (the down states of the row's buttons, "Button0"...)
// under `abschnitt`, then the purpose pens, styles, switches and controls.
bool stifteinstellungenschreiben(const std::string& abschnitt, std::span<const uint8_t> knoepfe, int anzahl);

}  // namespace kv::app
