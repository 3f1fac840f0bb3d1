#pragma once
// "Ansichten drucken": prints checked saved views one after another, each
// applied to the main window and its sheet printed. The logic works on plain
// control state; app/ansichtendrucken_form.h shows it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/fenster_dienste.h"  // Ansichtendienste, the views manager's services the run needs

namespace kv::app {

constexpr int32_t Ansichtendruckenhilfe = 10125;

class TAnsichtendrucken {
 public:
  // CheckListBox2: one line per saved view, checked = to be printed;
  // ListBox1 (hidden): the view number of each line.
  std::vector<std::string> CheckListBox2;
  std::vector<uint8_t> Angehakt;
  std::vector<std::string> ListBox1;
  std::string Caption = "Ansichten drucken";
  // The dialog was closed by the print run.
  std::function<void()> schliessen;

  void FormShow();
  void Button1Click();   // "Drucker &einrichten..."
  void Button25Click();  // "&Drucken"
  void Button28Click();  // "&Hilfe"
};


// The program's instance; lives as long as the program.
inline TAnsichtendrucken Ansichtendrucken;

}  // namespace kv::app
