#pragma once
// The text editor on an existing text or comment: "Text editieren", the
// information pick on a text and the command "Information..." on a text.
namespace kv::app {

// Edits aktuellesObjekt (a text or comment) in the text editor; the settings
// for new texts follow the editor's font and height after OK.
void textbearbeitenstarten();
// Installs it as the pointer tool's text and comment hooks.
void textinfoinstallieren();

}  // namespace kv::app
