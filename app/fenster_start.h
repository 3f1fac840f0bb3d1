#pragma once
// Start-up of the main window: what FormCreate finds and sets up besides the
// shared state of core/global, and the hooks it needs of the outside world.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::global {

inline std::string Hilfedatei{};              // the help file (program folder + "kartevo140.chm")
inline std::string Benutzermenuedatei{};      // "standard.kxm"
inline std::string Menueerweiterungsdatei{};  // "standard.kme"
inline std::string Schnellzugriffsdatei{};    // "standard.ksm"
inline std::string Hilfepfad{};               // folder of the help file
inline int32_t Suchschriftstil{};             // style value of the select-by-criterion font (-1 any)

}  // namespace kv::global

namespace kv::app {

// The hatch code number of the installation from the registry text: a new
// number (10000000 .. 98888887) is drawn for "999999", for a number of nine
// or more digits and for a text that is no number; `neu` tells which.
// `zufall` gives a number in [0, grenze).
std::string schraffurkennungpruefen(const std::string& gelesen, bool& neu,
                                    const std::function<uint32_t(uint32_t grenze)>& zufall);

// Reads the hatch code number from the registry (key "Kartevo", section
// "Schraffur", value "Kennzahl"), draws and writes back a new one when needed,
// and sets Schraffurkennung.
void schraffurkennunglesen();

// The line-pattern file "standard.klm" is read by the line-style unit; until
// it installs this hook the built-in patterns stay.
inline std::function<void()> linienmusterladen;

// Fonts for the font box FontlistCL: the printer's, else the screen's. Until
// a printer layer offers them, the installed font families.
inline std::function<std::vector<std::string>()> druckerschriften;
std::vector<std::string> bildschirmschriften();

}  // namespace kv::app
