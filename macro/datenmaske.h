#pragma once
// State of the data-mask commands of macros.

namespace kv::macro {

// A parts list was built by CREATESYMLIST in this run (GETLISTINFO reads it
// only then). Cleared by a failed CREATESYMLIST and at every run start.
inline bool Stuecklisteerzeugt = false;

}  // namespace kv::macro
