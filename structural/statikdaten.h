#pragma once
// Shared state of the structural modules: the partner project data that every
// partner input file carries, the partner project table, the colours of new
// system objects and the title block's results.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::global {

// The partner project data, stored when the project data form closes.
inline std::string Statikprojekt{};
inline std::string Statikposition{};
inline std::string Statikdatum{};
inline std::string Statikbemerkung{};
inline int32_t Statikprojektnummer{};  // 1-based number of the chosen project; 0 before any choice
inline std::string Statikpfad{};       // folder of the partner files

// One project of the partner project table.
struct Statikprojektsatz {
  std::string name, ordner;
  int32_t kopfnummer = 0;
  std::array<std::string, 2> kopftext{}, schriftart{};
  std::array<bool, 2> unterstrichen{}, fett{}, kursiv{};
  std::array<int32_t, 2> schriftgroesse{};  // points
  bool grafikdruck = false;
  std::string logodatei;
  int32_t normnummer = 0;
};
// Projects 1..Statikprojektanzahl (element 0 is the empty "no project").
inline std::vector<Statikprojektsatz> Statikprojektliste(1);
inline int32_t Statikprojektanzahl{};
inline std::string Statikprojektaktuell{};

// Colour of new system objects per module (Windows RGB 0x00BBGGRR).
inline int32_t AKSystemfarbe{};
inline int32_t DQSystemfarbe{0x404040};
inline int32_t SWSystemfarbe{0x404040};
inline int32_t FKSystemfarbe{};
inline int32_t BQSystemfarbe{};

// Cursor cross of the control graphics: colour code (0 cyan, 1 magenta,
// 2 yellow, else white) and full-window lines instead of a small cross.
inline uint8_t Fadenkreuzfarbe{};
inline uint8_t Fadenkreuzaktiv{};

// Results of the title block: the first free y below it and the last free y
// above the footer, millimetres from the active sheet's top edge.
inline double Schriftfeldunten{};
inline double Fusszeileoben{};

}  // namespace kv::global
