#pragma once
// The graphics of proxy entities: objects of applications the drawing's
// writer did not know carry a list of drawing commands (lines, polygons,
// circles, arcs, meshes, texts, colour and layer changes, transforms) that
// show how they look. The interpreter turns that list into ordinary
// entities owned by the proxy, so that a proxy draws like a block. DWG and
// DXF files carry the same command list (DXF as hexadecimal group-310
// chunks).
//
// Every command gives its size: a command of a kind not read, or read only
// in part, is passed over by it; a size that leads outside the data ends
// the list. Nothing is read outside the data, and no command makes more
// than its data allows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::cad {

class TkxDXFConverter;
class TkxDXFEntity;
class TkxDXFProxy;

// Reads the command list into children of the proxy, each with its layer,
// line-type and colour numbers (kept with the proxy, resolved by
// ResolveProxyAttributes). CodePage names the texts' code page (0: UTF-8
// or not known). Returns the number of children made.
int32_t ReadProxyGraphics(const uint8_t* Data, std::size_t Size, TkxDXFProxy& Proxy, int32_t CodePage);

// After the whole drawing is read: the children's layer and line-type
// numbers become the drawing's layers and line types (numbered by handle
// order, layer "0" and the standard line types left out); colour 0, 256
// and numbers that name no layer take the proxy's own; texts get the text
// style of their font. Then the children and the proxies are loaded.
void ResolveProxyAttributes(TkxDXFConverter& Converter, const std::vector<TkxDXFEntity*>& Proxies);

}  // namespace kv::cad
