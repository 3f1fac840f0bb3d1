#pragma once
// The group command's core: the marked entries become one group.
namespace kv::edit {

// When entries are marked: appends a group start named neuerGruppenname
// (its frame the bounds of the marked entries; not marked when
// Importmarkieren is 1, which is then cleared), moves the marked live entries
// behind it in their order and appends a group end, which is marked. Both
// brackets carry the current undo step. Gruppierungaktiv is set meanwhile.
void gruppebilden();

}  // namespace kv::edit
