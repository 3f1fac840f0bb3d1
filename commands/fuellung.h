#pragma once
// Fill settings of the area panel: fill mode, border, transparency, the hatch
// and texture side panels, and dropping a hatch or texture onto a shape.
#include <cstdint>
#include <string>

namespace kv::commands {

// Fill code of new closed shapes by "Füllmodus" (0..3) and "Rand".
uint8_t fuellart(int32_t modus, bool rand);
// The transparency track bars' hint ("Transparenz 35%").
std::string transparenzhinweis(int32_t position);
// "FSpinEdit18": the rotation rounded to a multiple of 90 (halves to even).
int16_t texturdrehungrunden(double grad);

void ComboBox1Change();
void RandcheckboxClick();
void TrackBar1Change();
void TrackBar3Change();
void SpinEdit2Change();
void FSpinEdit18Change();
void FSpinEdit18Exit();
void schraffurlistboxClick();
void texturListBoxClick();
// A hatch or texture list item dropped at pixel (x, y) of the drawing area.
void schraffurablegen(int32_t x, int32_t y);
void texturablegen(int32_t x, int32_t y);
void SpeedButton4Click();
// Texture library buttons 1..5: recall (left) or store (right).
void texturbibliothekklick(int32_t k, bool rechts);

void fuellungsbefehleinstallieren();

}  // namespace kv::commands
