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
inline uint8_t& Auswahlfolien = Auswahlsichtbarefolien;     // [Werkzeug] the other visible sub-layers of the active layer
inline uint8_t& Auswahlplanteile = Auswahlsichtbareebenen;  // [Werkzeug] all visible inactive layers
inline uint8_t& Auswahlausnahme = Auswahlbereichausnahme;   // [Werkzeug] scope not applied under tool code 143
inline uint8_t& Anklickenaktivieren = Ebeneaktivierenbeiklick;  // [Werkzeug] clicking an object of another layer activates it
inline uint8_t& Hilfsgeradennichtmarkieren = Rahmenohnehilfsgeraden;  // [Werkzeug] right-to-left frames leave construction lines
inline uint8_t& Alleebenensichtbar = Allesichtbarmodus;     // [Werkzeug] "Alle Ebenen und Unterebenen sichtbar"
inline uint8_t& Objektraenderanzeigen = Randanzeige;        // [Werkzeug] borders of hidden fills stay shown
inline uint8_t Fixierungaus{};          // [Werkzeug] "Fixierung temporär deaktivieren"
inline uint8_t Zeigerauswahl{};         // [Werkzeug] one pick of the pointer tool: every visible layer is a candidate
inline uint8_t Auswahlunbeschraenkt{};  // [Werkzeug] one finder search: fixing, protection and scope are ignored
inline std::string Filtergruppenname{};  // [Werkzeug] name of the group start the filter met last at depth 0 or 1
inline int32_t Aenderungswerkzeug{};    // [Werkzeug] tool code last started in the modify group
inline int32_t Konstruktionswerkzeug{};  // [Werkzeug] tool code last started in the construction group

// ---- results of evaluating the marks ----
inline uint8_t& Flaechemarkiert = Markiertflaeche;  // [Werkzeug]
inline uint8_t& Verlaufmarkiert = Markiertverlauf;  // [Werkzeug]
inline uint8_t& Schraffurmarkiert = Markiertschraffur;  // [Werkzeug]
inline uint8_t Textmarkiert{};  // [Werkzeug]
inline uint8_t Metafilemarkiert{};  // [Werkzeug]
inline int32_t Bitmapeintrag{};      // [Werkzeug] the last marked bitmap or fill (the bitmap commands work on it)
inline uint8_t Griffpunkteaktiv{};   // [Werkzeug] some entry is partly marked
inline int32_t Markiertoberste{};    // [Werkzeug] marked entries outside groups, a group counting once
inline int32_t Einzelgruppe{};       // [Werkzeug] the one marked outer group, else 0
inline uint8_t Rahmenvorschauverschieben{};  // [Werkzeug] transform previews draw the frame only
inline uint8_t Rahmenvorschaudrehen{};  // [Werkzeug]
inline uint8_t Rahmenvorschauspiegeln{};  // [Werkzeug]
inline uint8_t Auswertungsvorschau{};  // [Werkzeug] the evaluation draws its timing preview
inline double Zweitrahmenlinks{}, Zweitrahmenunten{}, Zweitrahmenrechts{}, Zweitrahmenoben{};  // [Werkzeug] bounds of the partly marked
inline uint8_t Palettenwahl1{}, Palettenwahl2{};  // [Werkzeug]
inline int32_t& Sicherungsfunktionscode = Undowerkzeugcode;  // [Werkzeug] -1: the next change takes a new undo copy

// ---- pick ----
inline uint8_t& Nurberechnen = Treffertestmodus;  // [Werkzeug] curve routines compute their points only
inline double Trefferabstand{};          // [Werkzeug] pixel distance of the last segment hit
constexpr int32_t Trefferlistengroesse = 4999;
inline std::array<int32_t, Trefferlistengroesse + 1> Trefferliste{};  // [Werkzeug] [1..4999] entries hit by the last pick
inline int32_t Trefferposition{};        // [Werkzeug] position in Trefferliste of "Nächstes Objekt suchen"
inline int32_t Klickpunktx{}, Klickpunkty{};  // [Werkzeug] pixel of the last pick
inline int32_t Gruppenauswahltiefe{};    // [Werkzeug] group nesting of the picked entry
inline uint8_t Gruppeninnenauswahl{};    // [Werkzeug] Shift held: a group member is picked alone
inline uint8_t Ablegeauswahl{};          // [Werkzeug] the pick runs for a dropped texture or hatch
inline std::array<double, 6> Masstextrahmenx{}, Masstextrahmeny{};  // [Werkzeug] [1..5] frame of a grabbed value text
inline uint8_t Klickaktivierung{};       // [Werkzeug] a layer is activated by clicking an object on it
inline uint8_t Kreuzendaktiv{};          // [Werkzeug] a right-to-left frame runs its two selections

// ---- finders ----
inline uint8_t Suchtoleranzaktiv{};  // [Werkzeug]
inline double Suchtoleranz{};            // [Werkzeug] world units
inline double Wandabstand{};             // [Werkzeug] world units
inline double Wandlaufzeit{};            // [Werkzeug] milliseconds
inline uint8_t Vektorbyte{};  // [Werkzeug]

// ---- flags of other units that the selection respects ----
inline uint8_t Gruppengrenzenlauf{};  // [Werkzeug] group bounds are being recomputed
inline uint8_t Wandverschmelzung{};   // [Werkzeug] walls are being merged
// The wall join computation's name of its running flag. (Its wall thickness,
// the tolerance base of the wall searches, is Wandabstand above.)
inline uint8_t& Wandberechnungaktiv = Wandverschmelzung;  // [Werkzeug]
inline uint8_t Dvgimport{};  // [Werkzeug]
inline uint8_t Mbaimport{};  // [Werkzeug]
inline uint8_t Hilfslinienausnehmen{};  // [Werkzeug] moving a layer or sub-layer as a block leaves guide lines

}  // namespace kv::global
