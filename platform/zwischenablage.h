#pragma once
// The clipboard. Formats registered by name ("KXC-Format") become the custom
// type "application/x-kartevo-<name in lower case>"; pictures travel as
// images, enhanced metafiles as their bytes under "image/x-emf" (and
// "image/emf"). Placing data replaces the whole content of the clipboard, so
// it holds exactly one form afterwards. Without a window system the clipboard
// is empty and placing does nothing.
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace kv::platform {

using ClipboardFormat = uint32_t;
constexpr ClipboardFormat CF_BITMAP = 2;
constexpr ClipboardFormat CF_ENHMETAFILE = 14;

// The number of a format named by the program: the same name (without regard
// to case) gives the same number, from 0xC000 on; 0 for an empty name.
ClipboardFormat registerClipboardFormat(const std::string& name);

// The type under which a format travels (pictures: "image/png" among others);
// empty for an unknown number.
std::string clipboardMimeType(ClipboardFormat format);

bool clipboardHasFormat(ClipboardFormat format);

// Bytes of a registered format (the only form then on the clipboard); false
// for a number that is not registered.
bool clipboardSetData(ClipboardFormat format, const std::string& bytes);
std::string clipboardData(ClipboardFormat format);

void clipboardSetImage(const Image& image);
// The clipboard's picture as a 24-bit image (transparent parts on white).
bool clipboardImage(Image& image);

void clipboardSetEmf(const std::string& emfBytes);
std::string clipboardEmf();

}  // namespace kv::platform
