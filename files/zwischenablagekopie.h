#pragma once
// Copy of the marked objects to the clipboard, in the form the clipboard
// export mode Zwischenablageformat chooses: 2 a bitmap, 1 an enhanced
// metafile, 3 the drawing format, anything else the symbol format. The two
// file-based forms write a clip file in the temporary folder
// (Zwischenablagedatei "kxclip.tmp", Tempzeichnung "temp.kxz") and put a
// one-byte marker on the clipboard under "KXC-Format" or "KXZ-Format".
#include <cstdint>
#include <functional>
#include <string>

#include "files/export.h"
#include "platform/image.h"

namespace kv::global {

inline uint8_t Zwischenablagefehler{};  // error of the last copy: 1 the symbol clip file, 2 the picture

}  // namespace kv::global

namespace kv::files {

// What the copy hands its files to: the real symbol writer unless replaced
// (tests); the save command is installed by the file commands.
struct Zwischenablagedienste {
  // The symbol writer for the marked objects into the named file; throws
  // when the file could not be written.
  std::function<void(const std::string& datei)> symbolschreiben;
  // The save command under core::SaveDialog1.FileName.
  std::function<void()> zeichnungsichern;
};
Zwischenablagedienste& zwischenablagedienste();

// Puts the marked objects on the clipboard; a failure leaves its number in
// Zwischenablagefehler (the caller clears it before).
void inzwischenablage();

// The picture of the marked objects at the current zoom with a margin of
// five pixels on every side (the bitmap form); empty when nothing is marked.
platform::Image markiertesbild();
// The metafile of the marked objects with a margin of two units (the
// metafile form), laid out as `a` says.
platform::Metafile markiertesmetafile(Metafileabbildung* a = nullptr);

// "&Kopieren": the copy, then "Fehler beim Kopieren:" with the number when it failed.
void Kopieren1Click();
// "Als Bild kopieren": "&Kopieren" as a bitmap, the mode given back afterwards.
void AlsBildKopieren1Click();

}  // namespace kv::files
