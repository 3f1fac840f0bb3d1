#include "core/global.h"

namespace kv::global {

// The large tables of the shared state live here once; their headers only
// declare them, so that the translation units that include them neither
// carry their initialisers nor register their destructors.

// Ansicht, Maßstab, Blätter und Einheiten
std::array<std::array<int32_t, 4>, 129> Blattdaten{};
std::array<std::string, 129> Blattname{};

// Dateien, Ordner, Einstellungen und Textausgabe
std::array<double, 2049> Polygonx{};
std::array<double, 2049> Polygony{};

// Ebenen und Unterebenen
std::array<std::string, 251> Planteilname{};
std::array<std::array<std::string, 251>, 251> Folienname{};
std::array<double, 251> Planteilmassstab{};
std::array<std::array<uint8_t, 251>, 251> Folienauswahl{};
std::array<std::array<uint8_t, 251>, 251> Folienschutz{};

// Stifte, Farben, Linienstile, Schraffuren und Texturen
std::array<double, 256> Stiftbreite{};
std::array<std::array<uint16_t, 13>, 125> Linienmustercodes{};
std::array<std::array<double, 13>, 125> Linienstildaten{};

// Aktuelles Werkzeug, Eingabe und aktuelles Objekt
std::array<std::string, 257> Textzeilen{};
std::array<std::string, 257> Textformate{};

void linienmusterruecksetzen() {
  Speicherzaehler = 0;
  // The first six element flags in storage order: type 12, elements 1..6.
  static constexpr uint8_t start[6] = {26, 2, 26, 2, 26, 2};
  for (int e = 0; e < 6; ++e) Linienstilflags[12][e + 1] = start[e];
}

void globalefreigeben() {
  for (auto& s : Textzeilen) std::string().swap(s);
  for (auto& s : Textformate) std::string().swap(s);
  for (auto& s : Planteilname) std::string().swap(s);
  for (auto& ebene : Folienname)
    for (auto& s : ebene) std::string().swap(s);
  for (auto& s : Blattname) std::string().swap(s);
  for (auto& s : Dateiliste) std::string().swap(s);
}

}  // namespace kv::global
