#pragma once
// The overview window "Zeichnungsübersicht": the active sheet, the whole
// drawing plane or a fixed square around its middle at a small scale, with
// the sheets' outlines, the main view's rectangle in red and two rulers. A
// right-button drag of the red rectangle moves the main view; any other drag
// zooms the main view to the dragged rectangle. The logic draws onto the
// canvases its Qt form hands it and is tested on raster canvases.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/image.h"

namespace kv::global {
inline double Uebersichtfaktor{};     // world units per overview pixel of the last full paint
inline double Uebersichtursprungx{};  // world point at the overview area's left edge
inline double Uebersichtursprungy{};  // ... and top edge
}  // namespace kv::global

namespace kv::layers {

// The main window's view operations the overview needs (installed by app/).
struct Uebersichtdienste {
  // Makes the world rectangle fill the drawing area.
  std::function<void(double x1, double y1, double x2, double y2)> ausschnittzoomen;
  // The scroll bars from the view, and a repaint of the main view.
  std::function<void()> scrollbalkenabgleichen;
};
Uebersichtdienste& uebersichtdienste();

// The shown area of a choice (0 "Aktuelles Blatt", 1 "Gesamte
// Zeichenfläche", 2 "5x5 m", 3 "2x2 m", 4 "1x1 m"): extent and origin.
struct Uebersichtsbereich {
  double breite = 0, hoehe = 0, x = 0, y = 0;
};
Uebersichtsbereich uebersichtsbereich(int32_t wahl);

// The scale of an area in a W × H pixel overview, and the client size the
// window takes so that it has the area's shape (53 and 23 pixels for the
// panel and rulers): the area fills W × H in one direction and the window
// grows or shrinks in the other. `ganz` is the scale at which the whole area
// lies in W × H as it is (the larger of the two quotients): the window may
// not take its shape (the screen's edge), and the area still shows whole.
struct Uebersichtsmass {
  double faktor = 0, ganz = 0;
  int32_t clientbreite = 0, clienthoehe = 0;
};
Uebersichtsmass uebersichtsmass(const Uebersichtsbereich& b, int32_t w, int32_t h, int32_t clientbreite,
                                int32_t clienthoehe);

// The ruler spacings in pixels and the value step of a labelled tick, for s
// world units per pixel and the drawing scale m, by the display unit.
struct Uebersichtsteilung {
  double fein = 0, mittel = 0, beschriftung = 0;
  long double schritt = 0;
  bool gueltig = false;  // false for other unit codes
};
Uebersichtsteilung uebersichtsteilung(double s, double m, uint8_t masseinheit, uint8_t dezimalanzeige,
                                      double einheitenfaktor);
// The label of a ruler value.
std::string uebersichtsbeschriftung(long double wert, uint8_t masseinheit, uint8_t dezimalanzeige);

// Mouse buttons and keys of a mouse or key event.
enum Umschaltzustand : uint8_t {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
};

class TUebersicht {
 public:
  TUebersicht();

  std::string Caption = "Zeichnungsübersicht";
  int32_t ClientWidth = 1036, ClientHeight = 578;
  int32_t Bereich = 0;           // the area choice, RadioButton1..5
  bool CheckBox1 = true;         // "Blätter darstellen"
  int32_t Cursor = 0;            // 0 arrow, 6 the move cursor over the paint box
  platform::Image Zweitbitmap;   // the rendered objects of the last full paint

  // The paint box and rulers are ClientWidth - 23 by ClientHeight - 53
  // (rulers 23 pixels wide / high).
  int32_t paintboxbreite() const { return ClientWidth - 23; }
  int32_t paintboxhoehe() const { return ClientHeight - 53; }

  // Full paint of the paint box, the whole area at the scale that fits it;
  // ClientWidth and ClientHeight become the size that gives the window the
  // area's shape. Then the rulers when they are given.
  void PaintBox1Paint(platform::Canvas& paintbox, platform::Canvas* oben = nullptr,
                      platform::Canvas* links = nullptr);
  // One entry straight onto the paint box.
  void objektzeichnen(platform::Canvas& paintbox, int32_t index);
  void linealzeichnen(platform::Canvas& oben, platform::Canvas& links);

  void PaintBox1MouseDown(platform::Canvas& paintbox, uint8_t zustand, int32_t x, int32_t y);
  void PaintBox1MouseMove(platform::Canvas& paintbox, int32_t x, int32_t y);
  // True when the form is to copy Zweitbitmap and paint fully.
  bool PaintBox1MouseUp(platform::Canvas& paintbox, int32_t x, int32_t y);

  void FormShow();
  // True when the form is to paint fully.
  bool FormActivate();
  void FormDeactivate();
  void FormClose();
  void FormResize();
  void FormKeyDown(uint8_t zustand, int32_t mausx, int32_t mausy);

  bool ziehen() const { return ziehen_; }
  bool rechteck() const { return rechteck_; }

 private:
  void ansichtsrechteck(platform::Canvas& c, int32_t dx, int32_t dy);
  bool ziehen_ = false, rechteck_ = false;
  int32_t startx_ = 0, starty_ = 0, letztx_ = -1, letzty_ = -1;
  double links_ = 0, oben_ = 0, rechts_ = 0, unten_ = 0;
  bool geradegezeigt_ = false;
};

// The open overview (nullptr when closed). It lives outside the form
// factory's slot, so that another on-demand dialog never destroys it.
TUebersicht* uebersicht();
// Opens it (the menu's tick follows Uebersichtoffen) or closes it.
void uebersichtoeffnen();
void uebersichtschliessen();
// The toggle of the menu entry and the tool button; true when it is open afterwards.
bool uebersichtumschalten();
// The drawing, its sheet or the main view changed (the main view was drawn
// anew): the open overview paints anew, once for all the changes that come
// before the program next waits for input.
void uebersichtnachziehen();
// The form's part: shows, repaints, draws one entry, closes the window.
struct Uebersichtfenster {
  std::function<void(TUebersicht&)> zeigen;
  std::function<void()> schliessen;
  std::function<void(int32_t index)> objektzeichnen;
  std::function<void()> nachziehen;
};
Uebersichtfenster& uebersichtfenster();

}  // namespace kv::layers
