#pragma once
// Placement of single-line texts: the pieces of the load step of TkxDXFText
// that are plain arithmetic, open to the MText and attribute classes.

#include <string>
#include <string_view>

#include "cad/entities/kinds/kxtexts.h"

namespace kv::cad {

// Mirror signs: ys -1 for an upside-down text; with k = 2 * (style backward)
// + (text backward): k 0 gives xs +1, zs -1; k 2 gives xs -1, zs +1; k 1
// and 3 give xs -1, zs -1.
TkxTextMirror TextMirrorSigns(bool StyleBackward, bool TextBackward, bool UpsideDown);

// The contents of the MText that stands in for a text with underline and
// overline codes: "%%u" (any case) alternately "\L" and "\l", "%%o"
// alternately "\O" and "\o".
std::string TextProxyContents(std::string_view Text);

// The conversions of a text for 8-bit output: "%%127" and "%%179" become
// "?", "%%128" the euro sign of code page 1252, "%%176" the degree sign,
// "%%220" "U".
void ReduceTextCodesToAnsi(std::string& Text);

}  // namespace kv::cad
