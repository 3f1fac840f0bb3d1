#pragma once
// The picture registry: the picture class that reads the files of an
// extension, and the one that takes the data of a clipboard format. Each
// format's unit enters its class when the program starts (its Register...
// function); the program looks the classes up when it opens a file or
// pastes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/image/kxgraphic.h"

namespace kv::cad {

// "Create through a class reference" for pictures.
using TkxGraphicClass = std::unique_ptr<TkxGraphic> (*)();
template <class T>
std::unique_ptr<TkxGraphic> CreateGraphicOf() {
  return std::make_unique<T>();
}

struct TkxPictureFormat {
  // In lower case, without the dot.
  std::string Extension;
  std::string Description;
  TkxGraphicClass GraphicClass = nullptr;
};

// Enters the class for the extension (with or without its dot, any case);
// a later class of the same extension takes its place.
void RegisterPictureFormat(std::string_view Extension, std::string_view Description, TkxGraphicClass Class);
// Enters the class for the clipboard format.
void RegisterClipboardPicture(uint32_t Format, TkxGraphicClass Class);
// Takes the class out of both lists.
void UnregisterPictureClass(TkxGraphicClass Class);

// The format of the extension (with or without its dot, any case); null when
// no class reads it.
const TkxPictureFormat* FindPictureFormat(std::string_view Extension);
// The class that takes the clipboard format; null when none.
TkxGraphicClass ClipboardPictureClass(uint32_t Format);
// Every registered file format, in the order of registration.
std::vector<TkxPictureFormat> PictureFormats();
// A new empty picture of the class that reads the file's extension; null
// when none does.
std::unique_ptr<TkxGraphic> CreatePictureForFile(std::string_view FileName);

}  // namespace kv::cad
