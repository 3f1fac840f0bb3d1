#pragma once
// The edit operations that the polygon, Bézier, picture and gradient
// dialogs need of the selection unit, which lies above this folder. The main
// window installs them at start-up; until then a call does nothing.
#include <cstdint>
#include <functional>

namespace kv::properties {

struct Infobearbeitung {
  // Pen, line style and colour of the drawing settings to the marked objects.
  std::function<void()> stiftzuweisen;
  std::function<void()> linienstilzuweisen;
  std::function<void()> farbezuweisen;
  // The marked objects onto aktuelleFolie.
  std::function<void()> aufunterebeneverschieben;
  // Gradients: start and end colour of the marked ones.
  std::function<void(int32_t farbe1, int32_t farbe2)> verlaufsfarbenzuweisen;
  // One line per edge of point-list entry i.
  std::function<void(int32_t i)> polygoninlinienzerlegen;
  // Removes the marked entries.
  std::function<void()> markierteloeschen;
  // Marking for the area scaling.
  std::function<void()> allesmarkieren;
  std::function<void(uint8_t ebene, uint8_t sichtbar)> ebenemarkieren;
  std::function<void(int32_t i, int32_t tiefe)> umgebendegruppemarkieren;
  std::function<void()> markierungauswerten;
  // Moving and scaling the marked objects (scaling about the origin).
  std::function<void(double dx, double dy)> objekteverschieben;
  std::function<void(double fx, double fy)> objekteskalieren;
  // The main window's delete command on the marked objects ("Löschen").
  std::function<void()> markiertenbereichloeschen;
  // The shared colour dialog preset with `farbe`; true with a chosen colour.
  std::function<bool(int32_t& farbe)> farbauswahl;
  // The main window's hatch command and the texture dialog, modal.
  std::function<void()> schraffurdialog;
  std::function<void()> texturdialog;
  // The gradient preview of the main window (TFenster.verlaufberechnen).
  std::function<void()> verlaufberechnen;
};
Infobearbeitung& infobearbeitung();

}  // namespace kv::properties
