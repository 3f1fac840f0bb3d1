#include "core/global.h"

namespace kv::global {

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
