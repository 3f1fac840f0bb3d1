#pragma once
// Pen, line-style and line-end choices of the tool option panels: they set
// what the next new object receives and change no object already drawn.
#include <cstdint>
#include <string>

#include "core/global/stifte.h"

namespace kv::global {
// Leader line of notes ("Hinweistext"): pen Hinweisstift, style and arrow as
// the settings keep them.
inline int16_t& Hinweislinienstil = Hinweisstil;
inline uint8_t& Hinweislinienanfang = Hinweispfeil;
}  // namespace kv::global

namespace kv::commands {

// Line-style combo index to line-style number (when no style selection is set).
int16_t linienstilnummer(int32_t index);
// Line-end code: symbol index plus the size offset of track-bar position -2..2.
uint8_t linienendencode(int32_t symbol, int32_t groesse);
// The track bar's hint for its position.
std::string linienendenhinweis(int32_t position);

// Pen combos of the line, area, construction and modify panels.
void stiftgewaehlt(const std::string& combo, bool schnellzugriffloesen);
// Line-style combos "Aktueller Linienstil"; `combo` is the one changed.
void linienstilgewaehlt(const std::string& combo);
void linienendengewaehlt();     // ComboBox27, ComboBox28, TrackBar5
void TrackBar6Change();         // note leader start size
void ComboBox2Change();         // guide-line style

void stiftbefehleinstallieren();

}  // namespace kv::commands
