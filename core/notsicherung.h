#pragma once
// The last resort after a failed allocation or a damaged store: saves the
// drawing as "Notsicherung.kxz" next to the current drawing and closes the program.

namespace kv::core {

// `schrittoffen`: the failure broke off a change in the middle of the current
// undo step, which is taken back before the save (the copy holds the drawing
// as it was before that change). The structure check finds a damaged store
// between changes: every finished step is saved.
void notsicherung(bool schrittoffen = true);

}  // namespace kv::core
