#pragma once
// Ebenen und Unterebenen
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t aktuellesPlanteil{};  // number 1..250 of the active layer; new objects get it
inline uint8_t aktuelleFolie{};  // number 1..250 of the active sub-layer of the active layer; new objects get it
extern std::array<std::string, 251> Planteilname;  // layer names; a layer exists when its name is not empty
extern std::array<std::array<std::string, 251>, 251> Folienname;  // [Ebene][Unterebene]  // sub-layer names by layer and sub-layer
inline std::array<uint8_t, 251> Planteilfolie{};  // per layer the sub-layer that becomes active again when the layer becomes active
// per layer its own scale denominator (1 : value); 0 = use Massstab; changing it rescales the
// layer's objects by old / new
extern std::array<double, 251> Planteilmassstab;
inline std::array<uint8_t, 251> Planteileinheit{};  // per layer its own display unit and number format: 0 = the drawing's unit, else an encoded byte
inline uint8_t Anzeigemodus{};  // layer view mode: 0 only the active layer visible, 1 all layers, 2 the selected layers
inline std::array<uint8_t, 251> Planteilauswahl{};  // per layer: selected (visible in view mode 2)
inline std::array<uint8_t, 251> Folienmodus{};  // per layer the sub-layer view mode 0, 1 or 2, with the meaning of Anzeigemodus for the layer's sub-layers
extern std::array<std::array<uint8_t, 251>, 251> Folienauswahl;  // per layer and sub-layer: selected (visible in sub-layer view mode 2)
inline std::array<uint8_t, 251> Planteilschutz{};  // per layer: protected ("Objekte dieser Ebene schützen"); protected layers are listed in red
extern std::array<std::array<uint8_t, 251>, 251> Folienschutz;  // per layer and sub-layer: protected; objects of protected sub-layers cannot be edited
inline uint8_t Graustufenebenen{};  // inactive layers are drawn grey ("Inaktive Ebenen grau darstellen")
inline uint8_t Nurplanteil{};  // only the active layer is written by the drawing writer ("Aktuelle Ebene exportieren")
inline uint8_t AKPlanteil{};
inline uint8_t BQPlanteil{};
inline uint8_t DQPlanteil{};
inline uint8_t FEPlanteil{};
inline uint8_t FKPlanteil{};
inline uint8_t HLPlanteil{};
inline uint8_t LEPlanteil{};
inline uint8_t SWPlanteil{};
inline uint8_t Ebeneaktivierenbeiklick{};
inline uint8_t Graustufenfolien{};
inline uint8_t Graustufenebenendruck{};
inline uint8_t Graustufenfoliendruck{};
inline uint8_t Nurfolie{};
inline uint8_t Planteileinheitaktiv{};
inline uint8_t Schutznichtzeichnen{};

inline std::array<uint8_t, 256> Planteileingeklappt{};  // per entry of the layer list: collapsed
// The answer of the layer activation question: 0 move the marked objects onto
// the active sub-layer of the new layer, 1 onto sub-layers of the same name,
// 2 no transfer, 3 cancelled.
inline uint8_t Objekttransfermodus{};
// Per layer: its walls are to be intersected again.
inline std::array<uint8_t, 251> Wandverschnittebene{};
// The wall join computation's name for the same flags ([1..250]).
inline auto& Waendegeaendert = Wandverschnittebene;

}  // namespace kv::global
