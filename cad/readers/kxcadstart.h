#pragma once
// The start of the CAD library in a program: once, before the first foreign
// drawing is opened, the program starts the entity model (its classes in the
// property type table, the hooks of external references, MText stand-ins
// and table blocks) and the DXF picture (picture registry, clipboard format
// and the reader that loads external references to DXF files). Without it
// references in a drawing stay empty.

namespace kv::cad {

// Only the first call does the work and returns true; every later call
// changes nothing and returns false, so that it may be called from more
// than one place.
bool StartCADLibrary();
// Shuts the entity model down once, at program end (true then); without a
// start, or a second time, nothing happens.
bool StopCADLibrary();
// Whether the library has been started (and not stopped since).
bool CADLibraryStarted();

}  // namespace kv::cad
