#pragma once
// Registers the readers of dimensions, hatches, dictionaries, multilines,
// layouts and tables (once).

namespace kv::cad {

void RegisterDXFObjectReaders();

}  // namespace kv::cad
