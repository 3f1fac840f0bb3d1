#pragma once
// The pointer tool's transform panels: rotate, move, scale and mirror the
// marked objects by typed values with a live XOR preview. While a panel is
// open the main window is in panel mode (the other tool groups, the file and
// clipboard buttons, the layer lists and the main menus are disabled). Also
// the pen, line-style, transparency and background controls of the panel.
//
// The panel values come from the controls' texts (FSpinEdit11..15); the
// preview parameters are the transform globals of tools/transformvorschau.h
// (Drehwinkel is the rotate preview's angle, 360 = none).
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {
inline uint8_t Drehpunktmodus{};     // pivot choice of the rotate panel, 0..10; kept between uses
inline uint8_t Skalierpunktmodus{};  // pivot choice of the scale panel, 0..10
inline double Ausgangsbreite{};      // the marked frame in display units at the layer's scale
inline double Ausgangshoehe{};
inline uint8_t Hoehezuletzt{};       // the height field was edited last
// Last executed values: move X, move Y, scale width, scale height, rotation angle.
inline std::array<double, 5> Letztewerte{};
inline uint8_t Panelmodus{};         // a transform panel is open
}  // namespace kv::global

namespace kv::commands {

void panelmodusein();
void panelmodusaus();

// The pivot of a mode 0..10 on the marked frame.
void drehpunktsetzen(uint8_t modus, double& x, double& y);
// The mode picked at pixel (x, y) of the pivot picture.
uint8_t drehpunktmodusbeiklick(int32_t x, int32_t y);

// Rotate panel.
void ToolButton77Click();
void Drehen1Click();
void FSpinEdit11Change();
void Label40Click();
void Drehvorgabe(int32_t knopf);  // SpeedButton14..22: knopf 0..8
void Image15MouseDown(int32_t x, int32_t y);
void SpeedButton23Click();  // execute
void SpeedButton24Click(const std::string& sender = {});  // cancel
void SpeedButton93Click();  // recall

// Move panel.
void ToolButton36Click();
void FSpinEdit12Change();
void FSpinEdit13Change();
void SpeedButton25Click();
void SpeedButton26Click(const std::string& sender = {});
void SpeedButton73Click();

// Scale panel.
void ToolButton72Click();
void FSpinEdit14Change(bool vomwiederholen = false);
void FSpinEdit15Change(bool vomwiederholen = false);
void SpeedButton31Click();
void RadioButton3Click();
void RadioButton4Click();
void Image16MouseDown(int32_t x, int32_t y);
void SpeedButton27Click();
void SpeedButton28Click(const std::string& sender = {});
void SpeedButton94Click();

// Mirror panel.
void ToolButton146Click();
void Image17MouseDown(int32_t x, int32_t y);
void SpeedButton29Click();
void SpeedButton30Click(const std::string& sender = {});

// Pen, line style, transparency and background of the marked objects.
void ComboBox12Click();
void ComboBox13Change();
void SpeedButton39Click();
void CheckBox24Click();
void hfpanel2Click();

// Pointer sub-tools.
void SpeedButton45Click();
void SpeedButton58Click();
void SpeedButton61Click();

void zeigerbefehleinstallieren();

}  // namespace kv::commands
