#pragma once
// Shared definitions of the CAD library.

namespace kv::cad {}
