#pragma once
// The user's special folders by their window-system numbers, in particular
// the fonts folder, where the installed font table looks for font files.

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::cad {

enum : int32_t { sfDesktop = 0, sfPersonal = 5, sfFonts = 20, sfTemplates = 21, sfAppData = 26, sfCache = 32 };

// The value name of a folder number: 0 and 16 "Desktop", 2 "Programs", 4 and
// 27 "PrintHood", 5 "Personal", 6 "Favorites", 7 "Startup", 8 "Recent",
// 9 "SendTo", 11 "Start Menu", 19 "NetHood", 20 "Fonts", 21 "Templates",
// 26 "AppData", 32 "Cache", 33 "Cookies", 34 "History"; any other "Desktop".
std::string_view SpecialFolderName(int32_t Folder);

// The folder with a trailing "/" when it is known and exists. The fonts
// folder is the first folder of the font configuration that holds a
// TrueType file; the others follow the user's home and XDG folders.
bool GetSpecialFolder(int32_t Folder, std::string& Path);

// True when the path names an existing folder.
bool DirectoryExists(const std::string& Path);

// The fonts folder, empty when the system names none.
std::string ReadFontsFolder();

}  // namespace kv::cad
