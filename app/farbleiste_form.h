#pragma once
// The painted parts of the main window's colour column and panels: the
// palette box "PaintBox2" in its scroller under the colour swatches, the
// gradient preview "verlaufpaintbox", the rotate panel's slider "TrackBar4",
// the pivot and axis pickers "Image15",
// "Image16", "Image17" of the pointer panel, and the hatch and texture side
// panels with their tile lists "schraffurlistbox" and "texturListBox". The
// swatches and buttons themselves are rows of the tool-bar tables; this part
// moves their bars into place, shows the swatch colours and routes the
// boxes' paint and mouse events to the hooks of app/farbleiste.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/fenster.h"

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace kv::app {

class Farbleistenform {
 public:
  // `leiste` gives the window's tool bar of a name (nullptr when it has none);
  // `befehl` runs the command of a component; `nachher` mirrors the controls.
  Farbleistenform(QMainWindow& fenster, TFenster& f, std::function<QToolBar*(const std::string&)> leiste,
                  std::function<void(const std::string&)> befehl, std::function<void()> nachher);
  ~Farbleistenform();
  Farbleistenform(const Farbleistenform&) = delete;
  Farbleistenform& operator=(const Farbleistenform&) = delete;

  // The widgets this part made, by component name.
  const std::map<std::string, QWidget*>& elemente() const { return elemente_; }
  // Mirrors swatch colours, captions, side panels and list items from the controls.
  void abgleichen();

 private:
  // a widget of the main window by its name (nullptr when it has none)
  QWidget* fensterteil(const char* name);
  QMainWindow& fenster_;
  TFenster& f_;
  std::function<QToolBar*(const std::string&)> leiste_;
  std::function<void(const std::string&)> befehl_;
  std::function<void()> nachher_;
  std::map<std::string, QWidget*> elemente_;
  std::map<std::string, std::vector<std::string>> listen_;  // list items as last shown
  std::map<std::string, uint32_t> farben_;                  // swatch colours as last shown
  std::map<std::string, QAction*> aktionen_;                // the pickers' places on their bar
  struct Teile;                                              // the window's widgets found by name
  std::unique_ptr<Teile> teile_;
  QToolBar* schraffurleiste_ = nullptr;
  QToolBar* texturleiste_ = nullptr;
  bool verlaufgezeigt_ = false;  // the gradient preview was on screen at the last mirroring

  void klickbildaufbauen(const char* name, int breite, int hoehe, QToolBar* leiste, const char* vor);
  void kachellisteaufbauen(const char* name, bool schraffur, QToolBar* leiste);
};

}  // namespace kv::app
