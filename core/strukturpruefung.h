#pragma once
// The structure check of the object store and the emergency save.
#include <cstdint>
#include <string>

#include "core/notsicherung.h"

namespace kv::core {

// 1 while the check runs.
inline uint8_t Strukturpruefung = 0;
// 1 once a fault was reported: no further message box, the corner panel stays red.
inline uint8_t Strukturfehlergemeldet = 0;
// The folder of the drawing's file name followed by "Notsicherung.kxz".
inline std::string Notsicherungsdatei;

// The emergency file name for the current drawing file (SaveDialog1): its
// folder followed by "Notsicherung.kxz", the bare name when there is none.
std::string notsicherungsdateiname();

// True when the entry's kind is known and, for a kind with a record, its
// record slot holds a record.
bool eintraglesbar(int32_t i);

// Walks the drawing and checks that every entry can be read and that the group
// brackets are balanced; a fault ends in the emergency save. A live bracket
// without a live partner whose partner is retired is mended: it is retired
// with its partner (the brackets pair among the live entries).
void datenstrukturpruefen();

}  // namespace kv::core
