#pragma once
// The views manager "Ansichtenmanager" (TProjektmanager) as plain state and
// handlers: 60 numbered rows with a name field each, the selected row, and
// the buttons that define, show, rename, delete and move views and switch
// the keep-view mode. The Qt tool window is layers/views/ansichtsmanager_form.h.
#include <array>
#include <cstdint>
#include <string>

#include "core/ansichten.h"
#include "platform/graphics.h"

namespace kv::layers {

struct TProjektmanager {
  std::string Caption = "Ansichtenmanager";
  int32_t Hilfethema = 525;

  // Rows 1..60: RadioButton n (bold when a display is stored), Edit n.
  std::array<std::string, core::Ansichtenmax + 1> Edit{};
  std::array<bool, core::Ansichtenmax + 1> EditEnabled{};
  std::array<platform::Color, core::Ansichtenmax + 1> EditFarbe{};
  std::array<bool, core::Ansichtenmax + 1> Fett{};
  // The selected row; 0 when "Freie Ansicht" (RadioButton61) is checked.
  int32_t Auswahl = 1;
  // The row whose name field has the focus (0: none).
  int32_t Fokus = 0;
  // "Bildausschnit beibehalten".
  bool SpeedButton8 = false;
  // While 1 a refresh keeps the selected row.
  uint8_t Auswahlbehalten = 0;

  bool Visible = false;
  // The place and size of a first start.
  static constexpr int32_t Startlinks = 0, Startoben = 0, Startbreite = 330, Starthoehe = 1000;
  int32_t Left = Startlinks, Top = Startoben, Width = Startbreite, Height = Starthoehe;
  int32_t ClientWidth = 300, ClientHeight = 984;
  int32_t GroupBox1Width = 0, Panel1Width = 0, Editbreite = 0, Knopflinks = 0;
  // The registry file of the program's key (empty: the user's registry).
  std::string Registrydatei;

  TProjektmanager();

  void FormShow();
  void FormClose();
  void FormResize();
  // Row n selected (by a click or by an operation): edit state, focus.
  void RadioButtonClick(int32_t n);
  // "Freie Ansicht" checked: no row selected.
  void freieansicht();

  void refresh();
  void ansichtenstatus();
  void setzeeditstatus();

  void SpeedButton1Click();  // "Ansicht definieren"
  void SpeedButton2Click();  // "Ansicht zeigen"
  void SpeedButton3Click();  // "Ansicht umbennen"
  void SpeedButton4Click();  // "Ansicht löschen"
  // A mouse button down on "Ansicht löschen": the right button deletes and
  // closes the gap.
  void SpeedButton4MouseDown(bool rechts);
  void SpeedButton5Click();   // one row up
  void SpeedButton6Click();   // one row down
  void SpeedButton7Click();   // "Hilfe"
  void SpeedButton8Click();   // keep-view toggle (SpeedButton8 already toggled)
  void SpeedButton9Click();   // ten rows up
  void SpeedButton10Click();  // ten rows down

 private:
  void verschieben(int32_t von, int32_t bis, int32_t ziel);
};

// The one views manager (made at program start).
TProjektmanager& Projektmanager();

}  // namespace kv::layers
