#pragma once
// The title-block placeholder table of the project data: rows 0..57, column 0
// the token ("$BauhName" ...), column 1 its value, column 2 the display name.
// Row 34 holds the date. The project-data form fills it.
#include <array>
#include <string>

namespace kv::core {

constexpr int Projektdatenzeilen = 58;
constexpr int Projektdatumzeile = 34;

struct TProjektdatenstand {
  // Zellen[Zeile][Spalte]
  std::array<std::array<std::string, 3>, Projektdatenzeilen> Zellen{};
};
inline TProjektdatenstand Projektdaten;

}  // namespace kv::core
