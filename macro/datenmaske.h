#pragma once
// State of the data-mask commands of macros.

namespace kv::macro {

// A parts list was built by CREATESYMLIST in this run (GETLISTINFO reads it
// only then). Cleared by a failed CREATESYMLIST and at every run start.
inline bool Stuecklisteerzeugt = false;

// The reset of this family at the start of a fresh run (registered at start
// with frischlaufhakenregistrieren): no parts list built yet.
void datenmaskenfrischlauf();

}  // namespace kv::macro
