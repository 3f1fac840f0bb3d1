#pragma once
// The dialogs "Neue Unterebene erstellen" (Tfolieneu) and "Unterebene
// bearbeiten" (Tfolieneu1) as plain state and handlers, and the commands that
// open them. The Qt forms are layers/unterebenendialoge_form.h.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::layers {

struct Tfolieneu {
  std::string Caption = "Neue Unterebene erstellen";
  int32_t Hilfethema = 510;
  std::string Edit1;  // "Bezeichnung"

  virtual ~Tfolieneu() = default;
  virtual void FormShow() {}
  // "&OK": the name goes into the active layer's first free sub-layer slot,
  // which becomes active.
  virtual void Button1Click();
  // Closing by any button.
  void FormClose();
};

struct Tfolieneu1 : Tfolieneu {
  Tfolieneu1() {
    Caption = "Unterebene bearbeiten";
    Hilfethema = 508;
  }
  bool CheckBox1 = false;  // "Unterebene vor Bearbeitung schützen"
  bool Uebernommen = false;  // "&OK" took the values
  // Erases the rubber band and shows the active sub-layer's name and protection.
  void FormShow() override;
  // "&OK": a non-empty name renames the sub-layer; protection as checked.
  void Button1Click() override;
};

// The forms shown modally (the form calls FormShow and, on "&OK", Button1Click).
struct Unterebenendienste {
  std::function<void(Tfolieneu& dialog)> folieneuzeigen;
  std::function<void(Tfolieneu1& dialog)> folieneu1zeigen;
};
Unterebenendienste& unterebenendienste();

// "&Neue Unterebene...": when the active layer has a free sub-layer slot,
// shows the dialog with its name preset; marks the drawing changed. False
// when every slot is in use (then no dialog).
bool NeueFolie1Click();
// "Aktuelle Unterebene &bearbeiten...".
void AktuelleFoliebearbeiten1Click();

}  // namespace kv::layers
