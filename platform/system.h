#pragma once
// Folders, user name, tick count and file look-up of the running system.
// Folder names end in "/".
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace kv::platform {

// Folder of the program file, with a trailing "/"; empty when unknown.
std::string programFolder();

// Per-user folders: $XDG_CONFIG_HOME/kartevo/ (default ~/.config/kartevo/) and
// $XDG_DATA_HOME/kartevo/ (default ~/.local/share/kartevo/); created when missing,
// empty when there is no home folder.
std::string configFolder();
std::string dataFolder();

// The temporary folder with a trailing "/": $TMPDIR, else /tmp/.
std::string tempFolder();

// Login name of the user; empty when there is none.
std::string userName();

// Milliseconds of the monotonic clock, cut to 32 bits (wraps after 49.7 days).
uint32_t tickCount();

// True when a file can be created in the folder.
bool folderWritable(const std::string& folder);

// Full name of the file `name` in `folder`, matched without regard to case
// when no file of exactly that name exists; empty when there is none.
std::string findFileNoCase(const std::string& folder, const std::string& name);

// The rest of a stream from its read position, read in large pieces: at
// once where the stream knows its length (a file, a text in memory). Like
// reading byte by byte, it takes what the stream's buffer gives and leaves
// the stream's state alone.
std::vector<uint8_t> streamBytes(std::istream& in);

// A stored Windows path in this system's form: backslashes become "/".
std::string fromWindowsPath(const std::string& path);

// Makes Qt's own texts German (the file dialogs, the standard buttons, the
// context menus of edit fields): loads Qt's German translation from Qt's
// translations folder into the running application. Called once at program
// start; a second call loads nothing again. False without an application or
// when the translation is not installed.
bool installGermanTranslations();

}  // namespace kv::platform
