#pragma once
// Ebenen und Unterebenen
#include <array>
#include <cstdint>
#include <string>

namespace kv::global {

inline uint8_t aktuellesPlanteil{};  // [Zeichnung] number 1..250 of the active layer; new objects get it
inline uint8_t aktuelleFolie{};  // [Zeichnung] number 1..250 of the active sub-layer of the active layer; new objects get it
extern std::array<std::string, 251> Planteilname;  // [Zeichnung] layer names; a layer exists when its name is not empty
extern std::array<std::array<std::string, 251>, 251> Folienname;  // [Zeichnung] [Ebene][Unterebene]  // sub-layer names by layer and sub-layer
inline std::array<uint8_t, 251> Planteilfolie{};  // [Zeichnung] per layer the sub-layer that becomes active again when the layer becomes active
// per layer its own scale denominator (1 : value); 0 = use Massstab; changing it rescales the
// layer's objects by old / new
extern std::array<double, 251> Planteilmassstab;  // [Zeichnung]
inline std::array<uint8_t, 251> Planteileinheit{};  // [Zeichnung] per layer its own display unit and number format: 0 = the drawing's unit, else an encoded byte
inline uint8_t Anzeigemodus{};  // [Zeichnung] layer view mode: 0 only the active layer visible, 1 all layers, 2 the selected layers
inline std::array<uint8_t, 251> Planteilauswahl{};  // [Zeichnung] per layer: selected (visible in view mode 2)
inline std::array<uint8_t, 251> Folienmodus{};  // [Zeichnung] per layer the sub-layer view mode 0, 1 or 2, with the meaning of Anzeigemodus for the layer's sub-layers
extern std::array<std::array<uint8_t, 251>, 251> Folienauswahl;  // [Zeichnung] per layer and sub-layer: selected (visible in sub-layer view mode 2)
inline std::array<uint8_t, 251> Planteilschutz{};  // [Zeichnung] per layer: protected ("Objekte dieser Ebene schützen"); protected layers are listed in red
extern std::array<std::array<uint8_t, 251>, 251> Folienschutz;  // [Zeichnung] per layer and sub-layer: protected; objects of protected sub-layers cannot be edited
inline uint8_t Graustufenebenen{};  // [Einstellung] inactive layers are drawn grey ("Inaktive Ebenen grau darstellen")
inline uint8_t Nurplanteil{};  // [Zeichnung] only the active layer is written by the drawing writer ("Aktuelle Ebene exportieren")
inline uint8_t AKPlanteil{};  // [Lauf]
inline uint8_t BQPlanteil{};  // [Lauf]
inline uint8_t DQPlanteil{};  // [Lauf]
inline uint8_t FEPlanteil{};  // [Lauf]
inline uint8_t FKPlanteil{};  // [Lauf]
inline uint8_t HLPlanteil{};  // [Lauf]
inline uint8_t LEPlanteil{};  // [Lauf]
inline uint8_t SWPlanteil{};  // [Lauf]
inline uint8_t Ebeneaktivierenbeiklick{};  // [Einstellung]
inline uint8_t Graustufenfolien{};  // [Einstellung]
inline uint8_t Graustufenebenendruck{};  // [Einstellung]
inline uint8_t Graustufenfoliendruck{};  // [Einstellung]
inline uint8_t Nurfolie{};  // [Zeichnung]
inline uint8_t Planteileinheitaktiv{};  // [Lauf]
inline uint8_t Schutznichtzeichnen{};  // [Einstellung]

inline std::array<uint8_t, 256> Planteileingeklappt{};  // [Zeichnung] per entry of the layer list: collapsed
// The answer of the layer activation question: 0 move the marked objects onto
// the active sub-layer of the new layer, 1 onto sub-layers of the same name,
// 2 no transfer, 3 cancelled.
inline uint8_t Objekttransfermodus{};  // [Lauf]
// Per layer: its walls are to be intersected again.
inline std::array<uint8_t, 251> Wandverschnittebene{};  // [Lauf]
// The wall join computation's name for the same flags ([1..250]).
inline auto& Waendegeaendert = Wandverschnittebene;  // [Lauf]

}  // namespace kv::global
