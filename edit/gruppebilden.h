#pragma once
// Grouping commands and drawing order: making, dissolving and finding groups
// by name, bringing the marked entries to the front or sending them back.
#include <cstdint>
#include <string>

namespace kv::edit {

inline uint8_t Untergruppenaufloesen = 0;  // dissolving removes the brackets of every level
inline uint8_t Nureinegruppe = 0;          // "Bei mehrfach vorhandenen Gruppen nur eine markieren"
inline std::string Gruppenauswahlname;     // name chosen in the group choice
inline uint8_t Gruppendialogzu = 0;        // the group-name dialog was closed

// When entries are marked: appends a group start named neuerGruppenname
// (its frame the bounds of the marked entries; not marked but flagged for
// painting when Importmarkieren is 1, which is then cleared), brings the
// marked entries behind it in their order and appends a marked group end.
void gruppebilden();
// The same for entries just appended behind entry `ab`: the marked ones
// among them become the group, which is appended and left unmarked. Nothing
// up to `ab` is read or moved, so that grouping batch after batch as they
// are appended costs their size, not the drawing's, each time.
void anhanggruppebilden(int32_t ab);

// The marked live entries move to the end of the display list (drawn over
// the others) in their order; the others keep theirs. While Gruppierungaktiv
// is set the last entry is not moved and ends up before them.
void nachvornebringen();
// The marked live entries move to the beginning of the list in their order.
void nachhintenbringen();

// Dissolves the marked groups: the outermost brackets (every bracket with
// Untergruppenaufloesen) leave the list; wall lines of the dissolved level
// become plain lines (kind 12) or leave (kind 11). Stops at a group named
// "Lasteinzugsfläche". Unmarks everything afterwards.
void gruppeaufloesen();

// Unmarks everything and marks the top-level groups of that name (with
// Nureinegruppe only the last one).
void gruppenachnamemarkieren(const std::string& name);

// 1 when the group start i may be offered in the group choice.
uint8_t gruppewaehlbar(int32_t i);

// The program's own group names, not given by the user.
bool reservierterGruppenname(const std::string& name);

}  // namespace kv::edit
