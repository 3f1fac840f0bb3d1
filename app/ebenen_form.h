#pragma once
// The main window's connection to the layer unit: the hooks the layer
// operations call, and the commands of the layer menu, the layer and
// sub-layer combo boxes and the drawing information.
#include <functional>
#include <map>
#include <string>

class QWidget;

namespace kv::app {

class TFenster;

// Installs the layer hooks for the main window of the moment (Fenster);
// dialogs are parented to `eltern`, until ebenendiensteentfernen.
void ebenendiensteinstallieren(QWidget* eltern);
void ebenendiensteentfernen();
// Adds the layer commands to the window's command table.
void ebenenbefehleeinrichten(std::map<std::string, std::function<void()>>& befehle, TFenster& f, QWidget* eltern);

}  // namespace kv::app
