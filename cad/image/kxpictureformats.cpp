/*
 * Keeps two program-wide lists, one leading from file extensions to picture classes and one from
 * clipboard formats to them, and creates pictures from the first. Extensions take the same normal
 * form when entered and when looked up, so matching is plain equality. Each list holds at most one
 * entry per key, because entering a key again replaces what was there.
 */
#include "cad/image/kxpictureformats.h"

#include <algorithm>
#include <utility>

namespace kv::cad {

namespace kxpictureformats {

struct TRegistry {
  std::vector<TkxPictureFormat> Files;
  std::vector<std::pair<uint32_t, TkxGraphicClass>> Clipboard;
};

// Built on first use: the units register while the program starts, in an
// order nobody fixes.
TRegistry& registry() {
  static TRegistry r;
  return r;
}

// One leading dot goes and only A to Z are lowered, so ".DWG" and "dwg" both become "dwg".
std::string extensionKey(std::string_view Extension) {
  if (!Extension.empty() && Extension.front() == '.') Extension.remove_prefix(1);
  std::string k(Extension);
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return k;
}

}  // namespace kxpictureformats

using namespace kxpictureformats;

void RegisterPictureFormat(std::string_view Extension, std::string_view Description, TkxGraphicClass Class) {
  std::string key = extensionKey(Extension);
  if (key.empty() || !Class) return;
  auto& files = registry().Files;
  auto it = std::find_if(files.begin(), files.end(), [&](const TkxPictureFormat& f) { return f.Extension == key; });
  // Erasing and then appending moves a replaced extension to the end of the list.
  if (it != files.end()) files.erase(it);
  files.push_back({std::move(key), std::string(Description), Class});
}

void RegisterClipboardPicture(uint32_t Format, TkxGraphicClass Class) {
  if (!Format || !Class) return;
  auto& list = registry().Clipboard;
  for (auto& entry : list)
    if (entry.first == Format) {
      entry.second = Class;
      return;
    }
  list.emplace_back(Format, Class);
}

void UnregisterPictureClass(TkxGraphicClass Class) {
  auto& r = registry();
  std::erase_if(r.Files, [&](const TkxPictureFormat& f) { return f.GraphicClass == Class; });
  std::erase_if(r.Clipboard, [&](const auto& e) { return e.second == Class; });
}

// The pointer leads into the list itself, so it holds only until the next registration or removal.
const TkxPictureFormat* FindPictureFormat(std::string_view Extension) {
  const std::string key = extensionKey(Extension);
  for (const TkxPictureFormat& f : registry().Files)
    if (f.Extension == key) return &f;
  return nullptr;
}

TkxGraphicClass ClipboardPictureClass(uint32_t Format) {
  for (const auto& [format, cls] : registry().Clipboard)
    if (format == Format) return cls;
  return nullptr;
}

std::vector<TkxPictureFormat> PictureFormats() { return registry().Files; }

std::unique_ptr<TkxGraphic> CreatePictureForFile(std::string_view FileName) {
  const std::size_t slash = FileName.find_last_of("/\\");
  const std::size_t dot = FileName.find_last_of('.');
  // In "a.b/c" the last dot belongs to a folder, so no extension is found.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return nullptr;
  const TkxPictureFormat* f = FindPictureFormat(FileName.substr(dot + 1));
  return f && f->GraphicClass ? f->GraphicClass() : nullptr;
}

}  // namespace kv::cad
