#pragma once
// Which picture of the image list (app/bilder/, app/bildliste_form.h) a
// button of the main window shows. A mode button's picture follows its
// image index: the chosen item of its mode group, the marker shape of a
// cycling button, the state of the pipette.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::app {

struct Knopfbild {
  const char* knopf;
  int32_t bildindex;  // -1: the picture for every index without one of its own
  const char* datei;  // file name in app/bilder/ without ".svg"
};

// Every row of the table.
const std::vector<Knopfbild>& knopfbilder();
// The picture of the button at that image index: the index's own, else the
// button's default; "" when the button has none (it shows its caption).
std::string knopfbilddatei(const std::string& knopf, int32_t bildindex);

}  // namespace kv::app
