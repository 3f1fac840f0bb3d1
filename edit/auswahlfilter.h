#pragma once
// The selection filter: whether an entry may be picked, fenced or selected now.
#include <cstdint>

namespace kv::edit {

// Switches of the selection scope that the filter reads.
inline uint8_t Fixierungaus = 0;          // "Fixierung temporär deaktivieren"
inline uint8_t Auswahlunbeschraenkt = 0;  // one finder search: fixing, protection and scope ignored
inline uint8_t Zeigerauswahl = 0;         // one pick: every visible layer and sub-layer
inline int32_t Aenderungswerkzeug = 0;    // last tool code of the modify group
inline int32_t Konstruktionswerkzeug = 0; // last tool code of the construction group

// True when entry i may be selected; t is the count of open group brackets
// around it (0 outside groups).
bool objektwaehlbar(int32_t i, int32_t t);

}  // namespace kv::edit
