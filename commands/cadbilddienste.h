#pragma once
// What the picture imports need of a CAD drawing library: loading a DXF, DWG,
// HP-GL, SVG or CGM file as a picture with its extents and drawing it into a
// metafile of a given size; the DWG version check before loading; the page
// picture of a PDF file. The library installs these hooks when it is part of
// the program; while they are empty the imports say that the format cannot be
// read yet.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/metafile.h"

namespace kv::commands {

enum class Cadbildart : uint8_t { DXF, DWG, HPGL, SVG, CGM };

// A loaded foreign drawing.
class Cadbild {
 public:
  virtual ~Cadbild() = default;
  // The drawing's extents (its own units).
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // Draws the whole drawing into a new metafile of that size (the library's
  // units); false when it cannot or the user stopped it (Esc).
  virtual bool alsmetafile(int32_t breite, int32_t hoehe, platform::Metafile& ergebnis) = 0;
  // The last alsmetafile was stopped by the user, or its metafile would
  // have grown past the size a picture may have.
  virtual bool abgebrochen() const { return false; }
  virtual bool zugross() const { return false; }
};

// A CAD picture whose drawing the user stopped: nothing was placed.
inline constexpr const char* Cadbildabgebrochen =
    "Das Zeichnen des Bildes wurde abgebrochen; die Zeichnung bleibt unverändert.";
// A CAD picture too large to be kept in the drawing: nothing was placed.
inline constexpr const char* Cadbildzugross =
    "Die Datei ist zu umfangreich, um als Bild eingefügt zu werden; die Zeichnung bleibt unverändert.";

struct Cadbilddienste {
  // Loads the file as a picture of that kind; null or an exception when it
  // cannot be read.
  std::function<std::unique_ptr<Cadbild>(Cadbildart art, const std::string& datei)> laden;
  // Loads the drawing a clipboard form of that kind holds (the bytes of the
  // file it was read from); null when it holds nothing to draw, an exception
  // when the bytes cannot be read.
  std::function<std::unique_ptr<Cadbild>(Cadbildart art, const std::string& daten)> ausablage;
  // The version check of DWG files before loading; false when the user
  // refuses the import of an unknown version. Empty: every version is taken.
  std::function<bool(const std::string& datei)> dwgversionpruefen;
  // The PDF page dialog with the file: the chosen page's picture; false when
  // cancelled or unreadable.
  std::function<bool(const std::string& datei, platform::Image& bild)> pdfseite;
};

Cadbilddienste& cadbilddienste();

// The clipboard forms of foreign drawings that paste inserts as pictures,
// named as the CAD library registers them.
struct Cadablageform {
  const char* Name;
  Cadbildart Art;
};
inline constexpr Cadablageform Cadablageformen[] = {
    {"Brennwald HPGL Image", Cadbildart::HPGL},
    {"Brennwald SVG Image", Cadbildart::SVG},
    {"Brennwald CGM Image", Cadbildart::CGM},
};

// Adds the loaded drawing as one metafile at the sheet's corner, shrunk to
// fit the sheet, marked; false when it cannot be drawn.
bool cadbildplatzieren(Cadbild& bild);

// The messages while a hook is missing.
inline constexpr const char* Cadformatfehlt =
    "CAD-Dateien (DXF, DWG, HP-GL, SVG, CGM) können in dieser Programmversion noch nicht gelesen werden.";
inline constexpr const char* Cadablagefehler =
    "Die Zeichnung in der Zwischenablage kann nicht gelesen werden.";
inline constexpr const char* Cadablageleer = "Die Zeichnung in der Zwischenablage enthält keine Zeichnungsobjekte.";
inline constexpr const char* Pdfimportfehlt = "PDF-Dateien können in dieser Programmversion noch nicht importiert werden.";

}  // namespace kv::commands
