#pragma once
// The VAZ reader: reads a VAZ exchange file into the drawing, either
// replacing sheet, layers and settings (Zeichnensperre = 0) or adding the
// file's objects on one new layer after the existing ones (Zeichnensperre = 1).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace kv::files {

// Name of the layer that takes the objects of a merged VAZ file.
inline std::string Importplanteilname = "VAZ-Import";

// What the reader needs of the main window and of other units. Each is
// installed by the unit that offers it; tests put their own in. Empty hooks do
// nothing (bmpladen: the program's own reader of uncompressed bitmaps).
struct Vazleserdienste {
  // TFenster.Planteilaktivierenklick / TFenster.folieaktivierenKlick.
  std::function<void(uint8_t planteil)> planteilaktivieren;
  std::function<void(uint8_t folie)> folieaktivieren;
  // "Zeichnung sch&ließen" after a failed read (replace mode).
  std::function<void()> zeichnungschliessen;
  // Loads a Windows bitmap file; false when it cannot be loaded.
  std::function<bool(const std::string& datei, platform::Image& bild)> bmpladen;
};
Vazleserdienste& vazleserdienste();

// Reads the VAZ file `datei` into the drawing. Ladefehler is 0 after a
// successful read and 1 after a failed one (the user was told) or after
// "Alles verwerfen".
void mbaladen(const std::string& datei);
// The same from the file's bytes (pictures named in the file are looked for
// as named, then in the folder of the drawing open dialog's file).
void mbaladenausdaten(std::string_view daten);

}  // namespace kv::files
