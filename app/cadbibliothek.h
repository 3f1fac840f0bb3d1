#pragma once
// The CAD library's start at program start: its entity classes in the
// property type table and the hooks through which it loads external
// references, the stand-ins of multi-line texts and the blocks of tables,
// and the progress (status field 5) and Esc of drawing a CAD picture.
// Without it no external reference of an imported drawing is ever loaded.

namespace kv::app {

// Once, before any CAD file is read; later calls change nothing.
void cadbibliothekstarten();

}  // namespace kv::app
