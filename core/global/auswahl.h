#pragma once
// Auswahl: Markierung, Auswahlfilter, Anwählen und Auswahlrahmen
#include <array>
#include <cstdint>
#include <string>

#include "core/global/ansicht.h"
#include "core/global/anzeige.h"
#include "core/global/ebenen.h"
#include "core/global/status.h"

namespace kv::global {

// ---- scope of the selection (the settings keep them under their older names) ----
inline uint8_t& Auswahlfolien = Auswahlsichtbarefolien;     // the other visible sub-layers of the active layer
inline uint8_t& Auswahlplanteile = Auswahlsichtbareebenen;  // all visible inactive layers
inline uint8_t& Auswahlausnahme = Auswahlbereichausnahme;   // scope not applied under tool code 143
inline uint8_t& Anklickenaktivieren = Ebeneaktivierenbeiklick;  // clicking an object of another layer activates it
inline uint8_t& Hilfsgeradennichtmarkieren = Rahmenohnehilfsgeraden;  // right-to-left frames leave construction lines
inline uint8_t& Alleebenensichtbar = Allesichtbarmodus;     // "Alle Ebenen und Unterebenen sichtbar"
inline uint8_t& Objektraenderanzeigen = Randanzeige;        // borders of hidden fills stay shown
inline uint8_t Fixierungaus{};          // "Fixierung temporär deaktivieren"
inline uint8_t Zeigerauswahl{};         // one pick of the pointer tool: every visible layer is a candidate
inline uint8_t Auswahlunbeschraenkt{};  // one finder search: fixing, protection and scope are ignored
inline std::string Filtergruppenname{};  // name of the group start the filter met last at depth 0 or 1
inline int32_t Aenderungswerkzeug{};    // tool code last started in the modify group
inline int32_t Konstruktionswerkzeug{};  // tool code last started in the construction group

// ---- results of evaluating the marks ----
inline uint8_t& Flaechemarkiert = Markiertflaeche;
inline uint8_t& Verlaufmarkiert = Markiertverlauf;
inline uint8_t& Schraffurmarkiert = Markiertschraffur;
inline uint8_t Textmarkiert{};
inline uint8_t Metafilemarkiert{};
inline int32_t Bitmapeintrag{};      // the last marked bitmap or fill (the bitmap commands work on it)
inline uint8_t Griffpunkteaktiv{};   // some entry is partly marked
inline int32_t Markiertoberste{};    // marked entries outside groups, a group counting once
inline int32_t Einzelgruppe{};       // the one marked outer group, else 0
inline uint8_t Rahmenvorschauverschieben{};  // transform previews draw the frame only
inline uint8_t Rahmenvorschaudrehen{};
inline uint8_t Rahmenvorschauspiegeln{};
inline uint8_t Auswertungsvorschau{};  // the evaluation draws its timing preview
inline double Zweitrahmenlinks{}, Zweitrahmenunten{}, Zweitrahmenrechts{}, Zweitrahmenoben{};  // bounds of the partly marked
inline uint8_t Palettenwahl1{}, Palettenwahl2{};
inline int32_t& Sicherungsfunktionscode = Undowerkzeugcode;  // -1: the next change takes a new undo copy

// ---- pick ----
inline uint8_t& Nurberechnen = Treffertestmodus;  // curve routines compute their points only
inline double Trefferabstand{};          // pixel distance of the last segment hit
constexpr int32_t Trefferlistengroesse = 4999;
inline std::array<int32_t, Trefferlistengroesse + 1> Trefferliste{};  // [1..4999] entries hit by the last pick
inline int32_t Trefferposition{};        // position in Trefferliste of "Nächstes Objekt suchen"
inline int32_t Klickpunktx{}, Klickpunkty{};  // pixel of the last pick
inline int32_t Gruppenauswahltiefe{};    // group nesting of the picked entry
inline uint8_t Gruppeninnenauswahl{};    // Shift held: a group member is picked alone
inline uint8_t Ablegeauswahl{};          // the pick runs for a dropped texture or hatch
inline std::array<double, 6> Masstextrahmenx{}, Masstextrahmeny{};  // [1..5] frame of a grabbed value text
inline uint8_t Klickaktivierung{};       // a layer is activated by clicking an object on it
inline uint8_t Kreuzendaktiv{};          // a right-to-left frame runs its two selections

// ---- finders ----
inline uint8_t Suchtoleranzaktiv{};
inline double Suchtoleranz{};            // world units
inline double Wandabstand{};             // world units
inline double Wandlaufzeit{};            // milliseconds
inline uint8_t Vektorbyte{};

// ---- flags of other units that the selection respects ----
inline uint8_t Gruppengrenzenlauf{};  // group bounds are being recomputed
inline uint8_t Wandverschmelzung{};   // walls are being merged
// The wall join computation's name of its running flag. (Its wall thickness,
// the tolerance base of the wall searches, is Wandabstand above.)
inline uint8_t& Wandberechnungaktiv = Wandverschmelzung;
inline uint8_t Dvgimport{};
inline uint8_t Mbaimport{};
inline uint8_t Hilfslinienausnehmen{};  // moving a layer or sub-layer as a block leaves guide lines

}  // namespace kv::global
