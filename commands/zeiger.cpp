/*
 * Runs the pointer tool's transform panels (rotate, move, scale, mirror) and its commands for pen,
 * line style, transparency and background. An opener cancels a transform still open, locks the
 * other controls, resets the transform's globals and sets its tool code (600, 608, 609 or 610).
 * Field and picker events change these globals between erasing and redrawing an XOR preview, so
 * the erase has to come before the change. Confirming opens an undo step, applies the edit
 * functions to the marked objects, redraws and closes the panel; cancelling erases the preview and
 * closes it. The installer at the end binds the handlers to the names of their controls.
 */
#include "commands/zeiger.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/auswahlbefehle.h"
#include "app/befehlsrahmen.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "commands/farbenhilfe.h"
#include "commands/stifte.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/attributzuweisung.h"
#include "edit/auswerten.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "render/renderer_dienste.h"
#include "tools/pfeilfunktionen.h"
#include "tools/transformvorschau.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;

namespace {

constexpr double Grad = 3.14159265358979323846 / 180.0;
constexpr int32_t Zeigerhilfe = 1100;  // topic of "Bearbeitungsfunktionen"

app::TFenster* zeigerfenster() { return app::Fenster; }

// A field's number; "," and "." both separate decimals. False when the text is no number.
bool feldzahl(const std::string& name, double& wert) {
  std::string t = element(name).Text;
  std::replace(t.begin(), t.end(), ',', '.');
  long double w = 0;
  // On failure wert stays untouched, so callers keep the value they preset. The finite test works
  // on the double, as a number that fits long double may still overflow there.
  if (!core::zahlversuchen(t, w, '.') || !std::isfinite(double(w))) return false;
  wert = double(w);
  return true;
}
void feldsetzen(const std::string& name, double wert) { element(name).Text = core::zahlallgemein(wert); }

// The scale of the current Planteil, else the general one, else 1. Callers divide by the result,
// so a zero is replaced at both steps.
double ebenenmassstabodereins() {
  const double m = Planteilmassstab[aktuellesPlanteil];
  if (m != 0) return m;
  return Massstab != 0 ? Massstab : 1;
}
double einheitenfaktor() { return Einheitenfaktor != 0 ? Einheitenfaktor : 1; }

// ---- preview -----------------------------------------------------------------

bool vorschaugezeichnet = false;  // the preview on the drawing area now

// The move offset in the rotated coordinate system.
void gedrehterversatz(double& dx, double& dy) {
  // Turns the offset by the angle of the coordinate system: with 90 degrees an offset of (10, 0)
  // becomes (0, -10). The globals themselves stay unrotated.
  const double a = double(Koordinatenwinkel) * Grad;
  dx = Verschiebungx;
  dy = Verschiebungy;
  if (Koordinatenwinkel != 0) {
    dx = std::cos(a) * Verschiebungx + std::sin(a) * Verschiebungy;
    dy = -std::sin(a) * Verschiebungx + std::cos(a) * Verschiebungy;
  }
}

// Draws the preview of the open panel in XOR; a second call erases it.
void vorschau() {
  // The erasing call has to find the same tool code, frame mode and transform values as the
  // drawing call, since XOR removes only an identical picture.
  switch (Funktionscode) {
    case 600:
      if (Rahmenvorschaudrehen == 1) tools::transformrahmen(); else tools::transformvorschau(0, 0);
      break;
    case 608: {
      double dx, dy;
      gedrehterversatz(dx, dy);
      // The rotated offset stands in the globals only while drawing. Without putting the old
      // values back, the next call would rotate an offset that is already rotated.
      const double x = Verschiebungx, y = Verschiebungy;
      Verschiebungx = dx;
      Verschiebungy = dy;
      if (Rahmenvorschauverschieben == 1)
        tools::transformrahmen();
      else
        tools::transformvorschau(core::pixellaenge(dx), core::pixellaenge(dy));
      Verschiebungx = x;
      Verschiebungy = y;
      break;
    }
    case 609:
      if (Rahmenvorschauverschieben == 1) tools::transformrahmen(); else tools::transformvorschau(0, 0);
      break;
    case 610:
      if (Rahmenvorschauspiegeln == 1) tools::transformrahmen(); else tools::transformvorschau(0, 0);
      break;
    // Returns before the flag is toggled, so a tool code without a preview can't make the flag
    // claim that something is drawn.
    default: return;
  }
  vorschaugezeichnet = !vorschaugezeichnet;
}
// Testing the flag makes showing and erasing repeatable: a second call in a row would otherwise
// flip the XOR picture to the opposite state.
void vorschauzeigen() {
  if (!vorschaugezeichnet) vorschau();
}
void vorschauloeschen() {
  if (vorschaugezeichnet) vorschau();
}

// ---- frame and redraw ----------------------------------------------------------

std::array<int32_t, 4> pixelrahmen() {
  // The selection frame in whole pixels, 10 wider on each side, in the order left, bottom, right,
  // top. Edges at 100.4 and 200.6 pixels give 90 and 211. Rahmenunten is treated as the smaller
  // vertical value, hence the minus there and the plus at Rahmenoben.
  return {int32_t(std::nearbyint(core::pixellaenge(Rahmenlinks))) - 10,
          int32_t(std::nearbyint(core::pixellaenge(Rahmenunten))) - 10,
          int32_t(std::nearbyint(core::pixellaenge(Rahmenrechts))) + 10,
          int32_t(std::nearbyint(core::pixellaenge(Rahmenoben))) + 10};
}
// Sets the pixel frame to the present extent. Called before an edit, it is the starting point that
// pixelrahmenerweitern later widens.
void pixelrahmenauffrischen() { Auswahlrahmen = pixelrahmen(); }
void pixelrahmenerweitern() {
  // The union of old and new extent: 90..211 before a move and 140..261 after it give 90..261, so
  // the place the objects left is covered too.
  const auto n = pixelrahmen();
  Auswahlrahmen = {std::min(Auswahlrahmen[0], n[0]), std::min(Auswahlrahmen[1], n[1]),
                   std::max(Auswahlrahmen[2], n[2]), std::max(Auswahlrahmen[3], n[3])};
}
// Runs between the edit and the widening of the pixel frame, which reads the frame bounds.
void grenzen() {
  if (Punktmarkensichtbar == 1)
    edit::objektgrenzenberechnen();
  else
    edit::markierungauswerten();
}
// Shared end of rotate, move and scale. It needs pixelrahmenauffrischen before the edit and
// grenzen after it; the widening comes before the redraw so that the frame already spans both
// places.
void nachausfuehrung() {
  pixelrahmenerweitern();
  Rahmensichtbar = 1;
  neuzeichnen();
  core::dienstaufrufen(core::hauptfenster().clr);
  Ankerx = -1;
  Ankery = -1;
}

// Closes a panel: hidden, pointer tool code, panel mode off.
void panelschliessen(const char* panel, bool werkzeug = true) {
  // a field of the bar that has the caret gives it back before the bar goes
  if (zeigerfenster() && !zeigerfenster()->dummyhatfokus()) zeigerfenster()->setdummyfocus();
  element(panel).Visible = false;
  // False when another transform's opener caused the closing: the pointer button then isn't
  // pressed and the tool code is left for that opener to set.
  if (werkzeug) {
    element("Toolbutton9").Down = true;
    Funktionscode = 100;
  }
  // Comes after the tool code is set, because panelmodusaus looks at the code when it decides
  // whether to draw the selection frame.
  panelmodusaus();
}

bool transformknopf(const std::string& s) {
  // Namenvergleich is an ordering, so two names count as equal when neither sorts before the
  // other. The list has to hold each button that opens a transform panel.
  for (const char* k : {"Toolbutton36", "Toolbutton72", "Toolbutton77", "Toolbutton146"})
    if (!core::Namenvergleich{}(s, k) && !core::Namenvergleich{}(k, s)) return true;
  return false;
}

// Cancels the transform that is open (by its tool code).
void offenentransformabbrechen(const std::string& sender) {
  // The sender is passed on so that the cancel handler can tell a change to another transform from
  // a return to the pointer tool. With other tool codes nothing happens.
  switch (Funktionscode) {
    case 600: SpeedButton24Click(sender); break;
    case 608: SpeedButton26Click(sender); break;
    case 609: SpeedButton28Click(sender); break;
    case 610: SpeedButton30Click(sender); break;
    default: break;
  }
}

void panelanfang(const std::string& sender) {
  // The cancel has to come before panelmodusein: closing the old panel ends in panelmodusaus,
  // which would unlock the controls again.
  offenentransformabbrechen(sender);
  panelmodusein();
  for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel", "CheckBox24", "hfpanel2"})
    element(n).Visible = false;
}

void panelzeigen(const char* panel, uint16_t code) {
  core::Steuerelement& p = element(panel);
  const core::Steuerelement& knopf = element("Toolbutton137");
  // Places the panel 8 pixels to the right of Toolbutton137, at that button's current position.
  p.Left = knopf.Left + knopf.Width + 8;
  p.Visible = true;
  Funktionscode = code;
}

// The order is that of the preset tables: entry i belongs to column i of the degree and percent
// values.
constexpr std::array<const char*, 9> Drehknoepfe = {"SpeedButton14", "SpeedButton15", "SpeedButton16",
                                                    "SpeedButton17", "SpeedButton18", "SpeedButton19",
                                                    "SpeedButton20", "SpeedButton21", "SpeedButton22"};
// The caption itself holds the mode, so Label40Click has to write exactly this text, trailing
// blank included.
bool prozentmodus() { return element("Label40").Caption == "% "; }
// A macro runs: its panel is shown.
bool makrolaeuft() {
  const core::Steuerelement* m = elemente().finden("Makropanel");
  return m && m->Visible;
}

}  // namespace

// ---- panel mode ----------------------------------------------------------------

namespace {
// One list for locking and unlocking, so a control added here is covered by both. Bltter1 stays
// out because its unlocking depends on a menu state.
const std::vector<std::string>& panelsperren() {
  static const std::vector<std::string> namen = {
      "Toolbutton23", "Toolbutton165", "Toolbutton166", "Toolbutton161", "Toolbutton163", "Toolbutton159",
      "Toolbutton160", "Toolbutton164", "Toolbutton35", "Toolbutton162", "Toolbutton167", "Toolbutton76",
      "ToolButton1", "ToolButton2", "toolbutton3", "ToolButton4", "ToolButton138", "ToolButton139",
      "ToolButton140", "ComboBox5", "ComboBox8", "Datei1", "Bearbeiten1", "Planteile1", "Symbole1",
      "Auswahl1", "Anzeige1", "Bitmaps1", "Optionen1", "Folien1", "Makros1", "M11", "M21", "M31", "M41", "M51"};
  return namen;
}
}  // namespace

void panelmodusein() {
  // Locks the controls of the list while a panel is open. Each call needs a later panelmodusaus,
  // which the closing of a transform panel makes.
  Panelmodus = 1;
  for (const std::string& n : panelsperren()) element(n).Enabled = false;
  element("Bltter1").Enabled = false;
  for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"}) element(n).Visible = false;
  if (makrolaeuft()) {
    element("Toolbutton158").Enabled = false;
    element("Makro1panel").Visible = true;
  }
}

void panelmodusaus() {
  Panelmodus = 0;
  // Enables the whole list without regard to what was enabled before the lock.
  for (const std::string& n : panelsperren()) element(n).Enabled = true;
  // Follows the check mark of Layoutansicht1 instead of being enabled outright.
  element("Bltter1").Enabled = element("Layoutansicht1").Checked;
  if (makrolaeuft()) {
    element("Toolbutton158").Enabled = true;
    element("Makro1panel").Visible = false;
    if (zeigerfenster()) zeigerfenster()->startparameter();
  }
  if (zeigerfenster() && zeigerfenster()->bereich.schnellerrefresh == 1 && Markierungaktiv == 1 && Funktionscode != 120 &&
      !makrolaeuft())
    zeigerfenster()->rahmenzeichnen();
}

// ---- pivots --------------------------------------------------------------------

void drehpunktsetzen(uint8_t modus, double& x, double& y) {
  const double L = Rahmenlinks, R = Rahmenrechts, U = Rahmenunten, O = Rahmenoben;
  // Modes 1, 3, 2 are the Rahmenunten edge from left to right, 7 and 8 the middle of the sides, 4,
  // 6, 5 the Rahmenoben edge. With a frame of 0..100 by 0..40, mode 8 gives (100, 20). Mode 0 and
  // unknown modes give the centre.
  switch (modus) {
    case 1: x = L, y = U; break;
    case 3: x = (L + R) / 2, y = U; break;
    case 2: x = R, y = U; break;
    case 7: x = L, y = (U + O) / 2; break;
    case 8: x = R, y = (U + O) / 2; break;
    case 4: x = L, y = O; break;
    case 6: x = (L + R) / 2, y = O; break;
    case 5: x = R, y = O; break;
    case 9: x = Bezugspunktx, y = Bezugspunkty; break;
    // The input point is converted with weltlaenge, whereas the frame and the reference point are
    // used as they are.
    case 10: x = core::weltlaenge(Eingabepunktx), y = core::weltlaenge(Eingabepunkty); break;
    default: x = (L + R) / 2, y = (U + O) / 2; break;
  }
}

uint8_t drehpunktmodusbeiklick(int32_t x, int32_t y) {
  // From x = 28 on lie two fields, one above the other, for modes 9 and 10. To the left is a 3 by
  // 3 grid with limits at 8 and 18: a click at (20, 10) is column 2, row 1 and gives mode 8.
  if (x >= 28) return y > 13 ? 10 : 9;
  const int spalte = x <= 8 ? 0 : x <= 18 ? 1 : 2;
  const int zeile = y <= 8 ? 0 : y <= 18 ? 1 : 2;
  // The top row of the picture holds the modes on Rahmenunten, so the table must keep the
  // numbering of drehpunktsetzen.
  static constexpr uint8_t modi[3][3] = {{1, 3, 2}, {7, 0, 8}, {4, 6, 5}};
  return modi[zeile][spalte];
}

// ---- rotate --------------------------------------------------------------------

void ToolButton77Click() {
  panelanfang("Toolbutton77");
  Funktionscode = 600;
  Ankerx = Ankery = -1;
  // 360 means that no angle has been entered. The change, pivot and confirm handlers treat it like
  // 0 and neither preview nor rotate.
  Drehwinkel = 360;
  vorschaugezeichnet = false;
  feldsetzen("FSpinEdit11", 0);
  // The pivot mode survives from the last use, but its point is computed anew from the present
  // frame.
  drehpunktsetzen(Drehpunktmodus, Drehpunktx, Drehpunkty);
  element("Image15").ImageIndex = Drehpunktmodus;  // the picker shows the chosen pivot
  element("Image15").Visible = true;
  panelzeigen("Drehpanel", 600);
  if (zeigerfenster()) zeigerfenster()->fokussieren("FSpinEdit11");
}

void Drehen1Click() {
  if (!element("pfeilpanel").Visible) {
    element("Lupenpanel").Visible = false;
    element("pfeilpanel").Visible = true;
    element("Toolbutton158").Down = true;
  }
  ToolButton77Click();
  // The menu entry reaches the opener without a click on the button, so the pressed state is set
  // here.
  element("Toolbutton77").Down = true;
}

void FSpinEdit11Change() {
  Funktionscode = 600;
  double wert = 0;
  if (!feldzahl("FSpinEdit11", wert)) return;  // the previous angle stays
  // The slider takes the rounded number only; the angle below uses the field's full value.
  element("TrackBar4").Position = int32_t(std::nearbyint(wert));
  // Has to run before Drehwinkel changes, as the old preview can be erased only with the angle it
  // was drawn with.
  vorschauloeschen();
  // The angle is stored with the opposite sign of the entry: 30 in the field gives -30. Confirming
  // turns the sign back.
  Drehwinkel = float(-wert);
  // A percent entry is a slope: 100 gives atan(-1), that is -45 degrees.
  if (prozentmodus()) Drehwinkel = float(std::atan(-wert / 100) / Grad);
  if (Drehwinkel != 360 && Drehwinkel != 0) vorschauzeigen();
}

void Drehvorgabe(int32_t knopf) {
  static constexpr int32_t grad[9] = {-180, -90, -45, -30, 0, 30, 45, 90, 180};
  static constexpr int32_t prozent[9] = {-200, -100, -50, -30, 0, 30, 50, 100, 200};
  // The number is an index into both tables, so values outside 0..8 are ignored.
  if (knopf < 0 || knopf > 8) return;
  // A preset goes through the field and its change handler like a typed number. Button 7 gives 90
  // in degree mode and 100 in percent mode, which is 45 degrees.
  feldsetzen("FSpinEdit11", prozentmodus() ? prozent[knopf] : grad[knopf]);
  FSpinEdit11Change();
}

void Label40Click() {
  const bool zuprozent = !prozentmodus();
  core::Steuerelement& l = element("Label40");
  l.Caption = zuprozent ? "% " : "° ";
  // Percent mode makes the panel and its slider wider by the same 40 pixels.
  element("Drehpanel").Width = zuprozent ? 753 : 713;
  core::Steuerelement& t = element("TrackBar4");
  t.Width = zuprozent ? 408 : 368;
  // These two are the presets -30 and 30, which are offered in degree mode only.
  element("SpeedButton17").Visible = !zuprozent;
  element("SpeedButton19").Visible = !zuprozent;
  // The captions have to match the number tables in Drehvorgabe, which decide what a click really
  // enters.
  static constexpr const char* grad[9] = {"-180", "-90", "-45", "-30", "0", "30", "45", "90", "180"};
  static constexpr const char* prozent[9] = {"-200", "-100", "-50", "-30", "0", "30", "50", "100", "200"};
  for (size_t i = 0; i < Drehknoepfe.size(); ++i) element(Drehknoepfe[i]).Caption = zuprozent ? prozent[i] : grad[i];
}

void Image15MouseDown(int32_t x, int32_t y) {
  // The old preview depends on the old pivot and must go before the pivot is replaced.
  vorschauloeschen();
  Drehpunktmodus = drehpunktmodusbeiklick(x, y);
  drehpunktsetzen(Drehpunktmodus, Drehpunktx, Drehpunkty);
  element("Image15").ImageIndex = Drehpunktmodus;  // the picker shows the chosen pivot
  if (Drehwinkel != 360 && Drehwinkel != 0) vorschauzeigen();
}

void SpeedButton23Click() {
  vorschauloeschen();
  double wert = 0;
  // Letztewerte keeps the last confirmed entries: 0 and 1 for move, 2 and 3 for scale, 4 for
  // rotate. An unreadable field leaves the old entry in place.
  if (feldzahl("FSpinEdit11", wert)) Letztewerte[4] = wert;
  if (Drehwinkel != 360 && Drehwinkel != 0) {
    // Takes the extent before the rotation, so that nachausfuehrung can join it with the new one.
    pixelrahmenauffrischen();
    // The undo copy precedes the duplicating, so the copies belong to the same step as the
    // rotation.
    core::undokopieanlegen();
    if (element("CheckBox12").Checked) edit::markierteduplizieren();
    // The minus reverses the sign change of the field handler, so the rotation gets the angle as
    // entered.
    edit::objektedrehen(element("CheckBox19").Checked ? 1 : 0, Drehpunktx, Drehpunkty, -double(Drehwinkel));
    grenzen();
    nachausfuehrung();
  }
  Drehwinkel = 360;
  element("Image15").Visible = false;
  panelschliessen("Drehpanel");
}

void SpeedButton24Click(const std::string& sender) {
  if (Drehwinkel != 360) vorschauloeschen();
  vorschaugezeichnet = false;
  Drehwinkel = 360;
  element("Image15").Visible = false;
  // Only a sender that is itself a transform opener keeps the pointer tool from being chosen
  // again.
  panelschliessen("Drehpanel", !transformknopf(sender));
}

void SpeedButton93Click() {
  feldsetzen("FSpinEdit11", Letztewerte[4]);
  FSpinEdit11Change();
}

// ---- move ----------------------------------------------------------------------

void ToolButton36Click() {
  panelanfang("Toolbutton36");
  element("Label42").Caption = Einheitentext;
  element("Label44").Caption = Einheitentext;
  Verschiebungx = Verschiebungy = 0;
  vorschaugezeichnet = false;
  feldsetzen("FSpinEdit12", 0);
  feldsetzen("FSpinEdit13", 0);
  panelzeigen("Verschiebenpanel", 608);
}

namespace {
void verschiebungneu(bool x) {
  // Erases with the old offset before either component changes.
  vorschauloeschen();
  double wert = 0;
  const bool ok = feldzahl(x ? "FSpinEdit12" : "FSpinEdit13", wert);
  // Converts from the displayed unit to the internal one: with a unit factor of 10 and a scale of
  // 2, an entry of 50 gives 2.5. An unreadable number counts as no offset.
  const double v = ok ? wert / einheitenfaktor() / ebenenmassstabodereins() : 0;
  // The vertical entry is stored with its sign reversed: a positive number in the field gives a
  // negative internal offset.
  if (x)
    Verschiebungx = v;
  else
    Verschiebungy = -v;
  if (Verschiebungx != 0 || Verschiebungy != 0) vorschauzeigen();
}
}  // namespace

void FSpinEdit12Change() { verschiebungneu(true); }
void FSpinEdit13Change() { verschiebungneu(false); }

void SpeedButton25Click() {
  double x = 0, y = 0;
  // An unreadable field leaves 0 here, and that 0 is also what gets remembered.
  feldzahl("FSpinEdit12", x);
  feldzahl("FSpinEdit13", y);
  Letztewerte[0] = x;
  Letztewerte[1] = y;
  if (Verschiebungx != 0 || Verschiebungy != 0) {
    pixelrahmenauffrischen();
    double dx, dy;
    // The objects move by the rotated offset, the same one the preview showed; the globals keep
    // the unrotated one, which the erasing below still needs.
    gedrehterversatz(dx, dy);
    vorschauloeschen();
    std::vector<int32_t> gesichert;
    const bool teil = Rahmenanzeige == 1 && Teilverschieben == 1;
    if (teil) {
      // the undo copy also covers the objects the stretch frame crosses
      for (int32_t i = 1; i <= core::Objektanzahl; ++i)
        if (core::Markiert[size_t(i)] != 1 && core::Rahmenmarkiert[size_t(i)] == 1) {
          // Only objects that weren't marked already are noted, so taking the marks back later
          // doesn't touch the user's own selection.
          gesichert.push_back(i);
          core::setzemarkierung(i, 1);
        }
    }
    {
      // Lives just for this block, so the numbers in gesichert are tracked while the undo step
      // opens and are ready for the loop below.
      const core::Eintragsfolge folge(gesichert);  // opening the step may renumber them
      core::undolagekopieanlegen();  // the move changes places only
    }
    // The borrowed marks go before duplicating and moving, which would otherwise treat these
    // objects as selected. Object numbers start at 1, so smaller entries are skipped.
    for (int32_t i : gesichert)
      if (i > 0) core::setzemarkierung(i, 0);
    if (element("CheckBox13").Checked) edit::markierteduplizieren();
    if (Teilverschieben == 1)
      edit::teilmarkierteverschieben(dx, dy);
    else
      edit::objekteverschieben(dx, dy);
    grenzen();
    nachausfuehrung();
  }
  panelschliessen("Verschiebenpanel");
}

void SpeedButton26Click(const std::string& sender) {
  vorschauloeschen();
  panelschliessen("Verschiebenpanel", !transformknopf(sender));
}

void SpeedButton73Click() {
  // Each field is followed by its own handler, as one handler reads only one of the two fields.
  feldsetzen("FSpinEdit12", Letztewerte[0]);
  FSpinEdit12Change();
  feldsetzen("FSpinEdit13", Letztewerte[1]);
  FSpinEdit13Change();
}

// ---- scale ---------------------------------------------------------------------

namespace {
// RadioButton4 stands for absolute sizes; without it the fields hold percentages.
bool relativ() { return !element("RadioButton4").Checked; }
bool proportional() { return element("SpeedButton31").Down; }
void skalierfelder(bool relativmodus) {
  const char* einheit = relativmodus ? "%" : nullptr;
  element("Label46").Caption = einheit ? einheit : Einheitentext;
  element("Label48").Caption = einheit ? einheit : Einheitentext;
}
bool faktorgeaendert() { return Skalierfaktorx != 1 || Skalierfaktory != 1; }
}  // namespace

void ToolButton72Click() {
  panelanfang("Toolbutton72");
  Skalierfaktorx = Skalierfaktory = 1;
  vorschaugezeichnet = false;
  // The reverse of the conversion in verschiebungneu: an internal width of 2.5 with factor 10 and
  // scale 2 is shown as 50. The absolute mode measures its entries against these starting sizes.
  const double m = einheitenfaktor() * ebenenmassstabodereins();
  Ausgangsbreite = (Rahmenrechts - Rahmenlinks) * m;
  Ausgangshoehe = (Rahmenoben - Rahmenunten) * m;
  drehpunktsetzen(Skalierpunktmodus, Skalierzentrumx, Skalierzentrumy);
  element("Image16").ImageIndex = Skalierpunktmodus;  // the picker shows the chosen pivot
  if (relativ()) {
    feldsetzen("FSpinEdit14", 100);
    feldsetzen("FSpinEdit15", 100);
  } else {
    feldsetzen("FSpinEdit14", Ausgangsbreite);
    feldsetzen("FSpinEdit15", Ausgangshoehe);
  }
  skalierfelder(relativ());
  panelzeigen("Skalierenpanel", 609);
}

namespace {
// The edited field (width or height) gives its factor; the other follows.
void skalierfeldgeaendert(bool breite) {
  // Remembers which field was edited last; SpeedButton31Click lets that one lead when the sides
  // are coupled.
  Hoehezuletzt = breite ? 0 : 1;
  vorschauloeschen();
  const char* feld = breite ? "FSpinEdit14" : "FSpinEdit15";
  const char* anderes = breite ? "FSpinEdit15" : "FSpinEdit14";
  const double basis = breite ? Ausgangsbreite : Ausgangshoehe;
  const double anderebasis = breite ? Ausgangshoehe : Ausgangsbreite;
  // f is the factor of the edited field and g the other one. Both refer to the globals, so the
  // preview had to be erased before they are assigned.
  double& f = breite ? Skalierfaktorx : Skalierfaktory;
  double& g = breite ? Skalierfaktory : Skalierfaktorx;
  double wert = 0, anderer = 0;
  const bool ok = feldzahl(feld, wert);
  if (relativ()) {
    // 150 percent gives 1.5; an unreadable entry leaves the size as it is with factor 1.
    f = ok ? wert / 100 : 1;
    if (proportional()) {
      if (ok) feldsetzen(anderes, wert);
      g = f;
    } else {
      g = feldzahl(anderes, anderer) ? anderer / 100 : 1;
    }
  } else {
    // With a starting width of 80, an entry of 120 gives 1.5. A starting size of 0, as with a flat
    // object, can't be divided by and gives 1.
    f = ok && basis != 0 ? wert / basis : 1;
    if (proportional()) {
      // The coupled size follows from its own starting value: a height of 40 becomes 60 at factor
      // 1.5.
      feldsetzen(anderes, anderebasis * f);
      g = f;
    } else {
      g = anderebasis != 0 && feldzahl(anderes, anderer) ? anderer / anderebasis : 1;
    }
  }
  if (faktorgeaendert()) vorschauzeigen();
}
}  // namespace

void FSpinEdit14Change(bool) { skalierfeldgeaendert(true); }
void FSpinEdit15Change(bool) { skalierfeldgeaendert(false); }

void SpeedButton31Click() {
  vorschauloeschen();
  // When the coupling is switched on, the factor edited last is carried over to the other side and
  // its field is rewritten to match. Switching it off keeps both factors.
  if (proportional()) {
    const bool hoehe = Hoehezuletzt == 1;
    const char* feld = hoehe ? "FSpinEdit15" : "FSpinEdit14";
    const char* anderes = hoehe ? "FSpinEdit14" : "FSpinEdit15";
    const double f = hoehe ? Skalierfaktory : Skalierfaktorx;
    if (relativ()) {
      double wert = 0;
      if (feldzahl(feld, wert)) feldsetzen(anderes, wert);
    } else {
      feldsetzen(anderes, (hoehe ? Ausgangsbreite : Ausgangshoehe) * f);
    }
    (hoehe ? Skalierfaktorx : Skalierfaktory) = f;
  }
  if (faktorgeaendert()) vorschauzeigen();
}

void RadioButton4Click() {
  // Only the way of showing changes: the factors stay, so the preview remains valid. A factor of
  // 1.5 on a width of 80 is shown as 120 here and as 150 in percent mode.
  feldsetzen("FSpinEdit14", Ausgangsbreite * Skalierfaktorx);
  feldsetzen("FSpinEdit15", Ausgangshoehe * Skalierfaktory);
  skalierfelder(false);
}

void RadioButton3Click() {
  feldsetzen("FSpinEdit14", 100 * Skalierfaktorx);
  feldsetzen("FSpinEdit15", 100 * Skalierfaktory);
  skalierfelder(true);
}

void Image16MouseDown(int32_t x, int32_t y) {
  // The scaling centre is part of the preview, so the erase comes before the new pivot is taken.
  vorschauloeschen();
  Skalierpunktmodus = drehpunktmodusbeiklick(x, y);
  drehpunktsetzen(Skalierpunktmodus, Skalierzentrumx, Skalierzentrumy);
  element("Image16").ImageIndex = Skalierpunktmodus;  // the picker shows the chosen pivot
  if (faktorgeaendert()) vorschauzeigen();
}

void SpeedButton27Click() {
  double b = 0, h = 0;
  feldzahl("FSpinEdit14", b);
  feldzahl("FSpinEdit15", h);
  // Remembers the bare numbers of the fields, which are percentages or lengths depending on the
  // mode in force.
  Letztewerte[2] = b;
  Letztewerte[3] = h;
  if (faktorgeaendert()) {
    pixelrahmenauffrischen();
    vorschauloeschen();
    core::undokopieanlegen();
    if (element("CheckBox14").Checked) edit::markierteduplizieren();
    // Scaling works from the origin, so the centre is moved there first and back afterwards. With
    // centre 10 and factor 2, a point at 15 goes to 5, 10 and finally 20.
    edit::objekteverschieben(-Skalierzentrumx, -Skalierzentrumy);
    edit::objekteskalieren(Skalierfaktorx, Skalierfaktory);
    edit::objekteverschieben(Skalierzentrumx, Skalierzentrumy);
    grenzen();
    nachausfuehrung();
  }
  Skalierfaktorx = Skalierfaktory = 1;
  panelschliessen("Skalierenpanel");
}

void SpeedButton28Click(const std::string& sender) {
  vorschauloeschen();
  Skalierfaktorx = Skalierfaktory = 1;
  panelschliessen("Skalierenpanel", !transformknopf(sender));
}

void SpeedButton94Click() {
  // Both fields are filled before a handler runs, because each handler reads both when the sides
  // are uncoupled. When coupled, the first handler rewrites the height to follow the width.
  feldsetzen("FSpinEdit14", Letztewerte[2]);
  feldsetzen("FSpinEdit15", Letztewerte[3]);
  FSpinEdit14Change(true);
  FSpinEdit15Change(true);
}

// ---- mirror --------------------------------------------------------------------

namespace {
bool achsegesetzt() { return Spiegelachse[1] != 0 || Spiegelachse[3] != 0; }
}  // namespace

// What the mirror panel waits for, in the status line.
constexpr const char* Spiegelachsehinweis =
    "Spiegeln: zuerst die Spiegelachse im Bild \"Spiegelachse festlegen\" anklicken (Mitte, Kante).";

void ToolButton146Click() {
  panelanfang("Toolbutton146");
  Spiegelachse = {0, 0, 0, 0};
  vorschaugezeichnet = false;
  element("Image17").ImageIndex = 0;
  panelzeigen("Spiegelnpanel", 610);
  // The later handlers recognise the hint by comparing its text, so it has to be this same
  // constant throughout.
  render::statusanzeige = Spiegelachsehinweis;
  core::dienstaufrufen(render::fortschrittgeaendert);
}

void Image17MouseDown(int32_t x, int32_t y) {
  vorschauloeschen();
  const double L = Rahmenlinks, R = Rahmenrechts, U = Rahmenunten, O = Rahmenoben;
  const double cx = (L + R) / 2, cy = (U + O) / 2;
  // The two middle strips are tested before the edges. A click at (14, 10) gives the vertical axis
  // through the centre; each axis reaches 1 beyond the frame at both ends. A click outside all
  // areas keeps the previous axis.
  if (x >= 12 && x <= 16 && y >= 7 && y <= 20)
    Spiegelachse = {cx, U - 1, cx, O + 1};
  else if (y >= 12 && y <= 16 && x >= 7 && x <= 20)
    Spiegelachse = {L - 1, cy, R + 1, cy};
  else if (x < 9 && y >= 8 && y <= 19)
    Spiegelachse = {L, U - 1, L, O + 1};
  else if (x >= 19 && y >= 8 && y <= 19)
    Spiegelachse = {R, U - 1, R, O + 1};
  else if (y > 18 && x >= 8 && x <= 19)
    Spiegelachse = {L - 1, O, R + 1, O};
  else if (y < 9 && x >= 8 && x <= 19)
    Spiegelachse = {L - 1, U, R + 1, U};
  if (achsegesetzt()) {
    vorschauzeigen();
    // Cleared only while the hint is still shown, so a message that has replaced it stays.
    if (render::statusanzeige == Spiegelachsehinweis) {
      render::statusanzeige.clear();
      core::dienstaufrufen(render::fortschrittgeaendert);
    }
  }
}

void SpeedButton29Click() {
  if (!achsegesetzt()) {
    // nothing to mirror about yet: the panel stays and says what to click
    render::statusanzeige = Spiegelachsehinweis;
    core::dienstaufrufen(render::fortschrittgeaendert);
    return;
  }
  {
    vorschauloeschen();
    // With point marks shown, the bounds are computed anew before the pixel frame is taken from
    // them.
    if (Punktmarkensichtbar == 1) edit::objektgrenzenberechnen();
    pixelrahmenauffrischen();
    const bool kopie = element("CheckBox8").Checked;
    // Either branch opens the undo step before the first change; with a copy, the duplicates are
    // made inside that step.
    if (kopie) {
      core::undoschrittanlegen();
      edit::markierteduplizieren();
    } else {
      core::undokopieanlegen();
    }
    edit::objektespiegeln(Spiegelachse[0], Spiegelachse[1], Spiegelachse[2], Spiegelachse[3]);
    grenzen();
    // Does the work of nachausfuehrung by hand, because here the selection frame is switched off
    // before the redraw.
    pixelrahmenerweitern();
    Rahmensichtbar = 0;
    neuzeichnen();
    // With a copy the frame is drawn again after the redraw, provided a marking is active.
    if (kopie && Markierungaktiv == 1 && zeigerfenster()) zeigerfenster()->rahmenzeichnen();
  }
  Spiegelachse = {0, 0, 0, 0};
  panelschliessen("Spiegelnpanel");
}

void SpeedButton30Click(const std::string& sender) {
  // Comes before the axis is zeroed, as the preview can be erased only with the axis it shows.
  vorschauloeschen();
  if (render::statusanzeige == Spiegelachsehinweis) {
    render::statusanzeige.clear();
    core::dienstaufrufen(render::fortschrittgeaendert);
  }
  Spiegelachse = {0, 0, 0, 0};
  panelschliessen("Spiegelnpanel", !transformknopf(sender));
}

// ---- pen, line style, transparency, background ---------------------------------

namespace {
// Runs an assignment under the given tool code, then puts the former code back and redraws, so the
// open tool isn't changed by it.
template <class F>
void aufmarkierte(uint16_t code, F&& f) {
  if (Einzelobjektaktiv == 1) edit::objektgrenzenberechnen();
  const uint16_t vorher = Funktionscode;
  Funktionscode = code;
  f();
  Funktionscode = vorher;
  neuzeichnen();
}
}  // namespace

void ComboBox12Click() {
  const int32_t index = element("ComboBox12").ItemIndex;
  if (index < 0 || index > 24) return;
  // The assignment takes no argument and gets the choice through the drawing pen's global. Putting
  // the old pen back keeps the setting for new drawing as it was.
  const int8_t vorher = Zeichenstift;
  Zeichenstift = int8_t(index);
  aufmarkierte(902, [] { edit::stiftzuweisen(); });
  Zeichenstift = vorher;
}

void ComboBox13Change() {
  const int32_t index = element("ComboBox13").ItemIndex;
  if (index < 0) return;
  const int16_t vorher = Zeichenlinienstil;
  Zeichenlinienstil = linienstilnummer(index);
  // Passes the present tool code, so unlike the pen assignment this one runs without a change of
  // code.
  aufmarkierte(Funktionscode, [] { edit::linienstilzuweisen(); });
  Zeichenlinienstil = vorher;
}

void SpeedButton39Click() {
  double wert = 0;
  if (!feldzahl("SpinEdit3", wert)) return;
  // Keeps the percentage in range, so that the byte computed from it can't overflow.
  wert = std::clamp(wert, 0.0, 100.0);
  // 0 % gives 256, which as a byte is 0: opaque
  const double t = std::nearbyint(256 - 2.55 * wert);
  // 40 % gives 154 and 100 % gives 1. The lower limit of 1 keeps a high percentage from ending at
  // 0, which means opaque.
  edit::transparenzzuweisen(t >= 256 ? uint8_t(0) : uint8_t(std::max(t, 1.0)));
  neuzeichnen();
}

void CheckBox24Click() {
  core::Steuerelement& c = element("CheckBox24");
  c.AllowGrayed = false;
  // The grey state 2 is only a display of mixed values and is resolved to a plain state before
  // assigning. State 1 counts as checked; with state 0 the Checked flag decides.
  if (c.State == 2) c.State = 0;
  c.Checked = c.State == 1 || (c.State == 0 && c.Checked);
  edit::hintergrundzuweisen(c.Checked ? 1 : 0);
  neuzeichnen();
}

void hfpanel2Click() {
  core::Steuerelement& p = element("hfpanel2");
  // A panel still in the button colour has had no colour chosen, so the dialog starts from white.
  // Cancelling the dialog leaves everything unchanged.
  int32_t farbe = p.Color == platform::clBtnFace ? 0xFFFFFF : int32_t(p.Color);
  if (!farbdialog(farbe)) return;
  p.Color = platform::Color(uint32_t(farbe));
  p.Caption.clear();
  edit::hintergrundfarbezuweisen(farbe);
  neuzeichnen();
}

// ---- sub-tools -------------------------------------------------------------------

void SpeedButton45Click() {
  // This sender opens no transform panel, so a cancel returns to tool code 100; the new code
  // therefore has to be set afterwards.
  offenentransformabbrechen("SpeedButton45");
  core::markierungaufheben();
  core::dienstaufrufen(core::hauptfenster().clr);
  Funktionscode = 140;
  element("SpeedButton45").ImageIndex = 1;  // the empty pipette
  if (zeigerfenster()) zeigerfenster()->startparameter();
  element("CheckBox16").Visible = false;
}

void SpeedButton58Click() {
  offenentransformabbrechen("SpeedButton58");
  // The marking is evaluated while it still exists, before it is lifted.
  edit::markierungauswerten();
  core::markierungaufheben();
  if (zeigerfenster()) zeigerfenster()->rahmenloeschen();
  core::dienstaufrufen(core::hauptfenster().clr);
  if (zeigerfenster()) zeigerfenster()->bereichsfunktionen_inaktiv();
  for (const char* n : {"Parameterpanel", "CheckBox18", "Pfeiltransparenzpanel"}) element(n).Visible = false;
  Funktionscode = 141;
  if (zeigerfenster()) zeigerfenster()->startparameter();
  element("CheckBox16").Visible = true;
}

void SpeedButton61Click() {
  offenentransformabbrechen("SpeedButton61");
  // Unlike the two sub-tools above, this one keeps the marking.
  edit::markierungauswerten();
  Funktionscode = 142;
}

void zeigerbefehleinstallieren() {
  using app::knopfbefehlregistrieren;
  // the openers; their help topic is the pointer group's
  const std::pair<const char*, void (*)()> oeffner[] = {{"Toolbutton77", ToolButton77Click},
                                                       {"Toolbutton36", ToolButton36Click},
                                                       {"Toolbutton72", ToolButton72Click},
                                                       {"Toolbutton146", ToolButton146Click}};
  for (const auto& [name, f] : oeffner)
    knopfbefehlregistrieren(name, [name = std::string(name), f = f] {
      // When knopfhilfe reports true the click was used for help, and the panel doesn't open.
      if (!app::knopfhilfe(Zeigerhilfe)) f();
    });
  knopfbefehlregistrieren("Drehen1", [] { Drehen1Click(); });
  knopfbefehlregistrieren("FSpinEdit11", [] { FSpinEdit11Change(); });
  // The slider writes into the field and calls its handler, so sign, percent mode and preview are
  // dealt with in one place.
  knopfbefehlregistrieren("TrackBar4", [] {
    feldsetzen("FSpinEdit11", element("TrackBar4").Position);
    FSpinEdit11Change();
  });
  // The index is captured by value, as the handlers run long after the loop has ended.
  for (size_t i = 0; i < Drehknoepfe.size(); ++i)
    knopfbefehlregistrieren(Drehknoepfe[i], [i] { Drehvorgabe(int32_t(i)); });
  knopfbefehlregistrieren("Label40", [] { Label40Click(); });
  knopfbefehlregistrieren("SpeedButton23", [] { SpeedButton23Click(); });
  knopfbefehlregistrieren("SpeedButton24", [] { SpeedButton24Click(); });
  // a click in the drawing area while the rotate panel is open cancels the rotation
  tools::pfeildienste().drehungabbrechen = [] { SpeedButton24Click(); };
  knopfbefehlregistrieren("SpeedButton93", [] { SpeedButton93Click(); });
  knopfbefehlregistrieren("FSpinEdit12", [] { FSpinEdit12Change(); });
  knopfbefehlregistrieren("FSpinEdit13", [] { FSpinEdit13Change(); });
  knopfbefehlregistrieren("SpeedButton25", [] { SpeedButton25Click(); });
  knopfbefehlregistrieren("SpeedButton26", [] { SpeedButton26Click(); });
  knopfbefehlregistrieren("SpeedButton73", [] { SpeedButton73Click(); });
  knopfbefehlregistrieren("FSpinEdit14", [] { FSpinEdit14Change(); });
  knopfbefehlregistrieren("FSpinEdit15", [] { FSpinEdit15Change(); });
  knopfbefehlregistrieren("SpeedButton31", [] { SpeedButton31Click(); });
  knopfbefehlregistrieren("RadioButton3", [] { RadioButton3Click(); });
  knopfbefehlregistrieren("RadioButton4", [] { RadioButton4Click(); });
  knopfbefehlregistrieren("SpeedButton27", [] { SpeedButton27Click(); });
  knopfbefehlregistrieren("SpeedButton28", [] { SpeedButton28Click(); });
  knopfbefehlregistrieren("SpeedButton94", [] { SpeedButton94Click(); });
  knopfbefehlregistrieren("SpeedButton29", [] { SpeedButton29Click(); });
  knopfbefehlregistrieren("SpeedButton30", [] { SpeedButton30Click(); });
  knopfbefehlregistrieren("ComboBox12", [] { ComboBox12Click(); });
  knopfbefehlregistrieren("ComboBox13", [] { ComboBox13Change(); });
  knopfbefehlregistrieren("SpeedButton39", [] { SpeedButton39Click(); });
  knopfbefehlregistrieren("CheckBox24", [] { CheckBox24Click(); });
  knopfbefehlregistrieren("hfpanel2", [] { hfpanel2Click(); });
  knopfbefehlregistrieren("SpeedButton45", [] { SpeedButton45Click(); });
  knopfbefehlregistrieren("SpeedButton58", [] { SpeedButton58Click(); });
  knopfbefehlregistrieren("SpeedButton61", [] { SpeedButton61Click(); });
  // delete, order and group from the pointer panel: an open transform ends first
  const std::pair<const char*, void (*)()> bearbeiten[] = {
      {"Toolbutton144", [] { if (zeigerfenster()) zeigerfenster()->MarkiertenBereich1Click(); }},
      {"toolbutton124", [] { if (zeigerfenster()) zeigerfenster()->Nachvornebringen1Click(); }},
      {"Toolbutton134", [] { if (zeigerfenster()) zeigerfenster()->Nachhintenbringen1Click(); }},
      {"Toolbutton136", [] { if (zeigerfenster()) app::gruppierenClick(*zeigerfenster(), Umschalttaste == 1); }},
      {"Toolbutton137", [] { if (zeigerfenster()) app::gruppeaufloesenClick(*zeigerfenster(), false, false); }}};
  // Each handler keeps its own copy of the name for the cancel call. None of these names opens a
  // transform, so after a cancel the pointer tool is active when the command runs.
  for (const auto& [name, f] : bearbeiten)
    knopfbefehlregistrieren(name, [name = std::string(name), f = f] {
      offenentransformabbrechen(name);
      f();
    });
}

}  // namespace kv::commands
