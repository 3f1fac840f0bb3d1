#pragma once
// Editing an existing text or comment in the text editor: the object's lines,
// codes and settings go into the editor, the editor is shown, and its result
// is written back in place with an undo copy.
#include <cstdint>
#include <functional>

#include "properties/texts/texteditor.h"

namespace kv::properties {

// `zeigen` shows the editor modally and returns true after "&OK";
// `umbruch` gives the editor's display lines after it closed. Returns true
// when the object was changed (or deleted, for a text left empty). The
// settings for new texts are the same afterwards.
bool textbearbeiten(int32_t i, Texteditorlogik& ed, const std::function<bool()>& zeigen,
                    const std::function<Umbruchfunktion()>& umbruch = {}, int32_t zeilenbreite = 200);

}  // namespace kv::properties
