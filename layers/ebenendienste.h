#pragma once
// What the layer operations need of the main window and of units that are
// installed later. The main window fills these hooks when it is made; until
// then a hook does nothing (the routines noted as temporary fall back to a
// minimal version of their own).
#include <cstdint>
#include <functional>

namespace kv::layers {

struct TPlanteilaktivieren;
struct Tplanteilneu;
struct Tplanteilneu1;

struct Ebenendienste {
  // The main window's layer and sub-layer combo boxes refilled.
  std::function<void()> ebenenlistefuellen;
  std::function<void()> unterebenenlistefuellen;
  // TEbenenmanager.lesedaten when the layer manager is visible.
  std::function<void()> ebenenmanagerlesedaten;
  // The layer activation question shown modally (the dialog's logic writes
  // Objekttransfermodus); the main window's form.
  std::function<void(TPlanteilaktivieren& dialog)> planteilaktivierenzeigen;
  // The new-layer and layer-edit dialogs shown modally: the form calls
  // FormShow, the handlers and on "&OK" Button1Click.
  std::function<void(Tplanteilneu& dialog)> planteilneuzeigen;
  std::function<void(Tplanteilneu1& dialog)> planteilneu1zeigen;
  // Distance, second distance, chamfer and fillet panels re-initialised
  // when they are visible (the last two only with `alle`).
  std::function<void(bool alle)> abstandpanelsinit;
  // The sub-layer view mode buttons follow the active layer's mode.
  std::function<void(uint8_t modus)> folienmodusknopf;
  // The layer view mode buttons follow Anzeigemodus.
  std::function<void(uint8_t modus)> anzeigemodusknopf;
  // Erases the cursor cross at the rubber-band anchor.
  std::function<void()> fadenkreuzloeschen;
  // Erases the running function's rubber band (TFenster.clr).
  std::function<void()> clr;
  // The walls of the layers flagged in Wandverschnittebene intersected again.
  std::function<void()> waendeverschneiden;
};

Ebenendienste& ebenendienste();

}  // namespace kv::layers
