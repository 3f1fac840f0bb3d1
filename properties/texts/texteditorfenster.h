#pragma once
// Creation of the text editor's window at program start (without the window
// classes in the caller).
namespace kv::properties {

void texteditoranlegen();

}  // namespace kv::properties
