#pragma once
// Hatch names of the main window: the list of names used in the drawing and
// the rule that makes a hatch name usable as a file name.
#include <string>
#include <vector>

namespace kv::core {

// Items of the main window's list of hatch names used in the drawing.
inline std::vector<std::string> bildschraffurnamen;

// Makes a hatch name usable as a file name: "/", "\" and "?" become "-",
// "." becomes "_", "*" becomes "x", then "_KSC" becomes ".KSC" again.
void clrschraffurbezeichnung(std::string& name);

}  // namespace kv::core
