#pragma once
// The folder of the clip files that carry the program's own clipboard formats
// between copy and paste. Two running copies of the program of one user must
// find the same files, so the names inside are fixed; the folder is the
// user's own (mode 0700) so that no other user can plant or read them:
// "$XDG_RUNTIME_DIR/kartevo/" when that is usable, else
// "<temp folder>/kartevo-<uid>/". When neither can be made safe a fresh
// private folder of this run is used (paste between copies then fails).
// Ends with "/".
#include <string>

namespace kv::platform {

std::string clipFolder();

// True when `folder` is a real directory (not a link) owned by this user and
// closed to everyone else; a folder of ours with looser rights is closed.
bool privateFolderUsable(const std::string& folder);

}  // namespace kv::platform
