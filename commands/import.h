#pragma once
// The graphics import of the main window: raster pictures, PDF pages and
// Windows metafiles as bitmap and metafile objects ("&Grafiken...",
// "&Importieren..."), pictures placed by the macro language, and foreign CAD
// files drawn into metafile objects ("DXF/DWG als Bild...",
// "HPGL-Plotdateien...", "SVG..."). Each picture is placed by three corners:
// P0 the corner of its first pixel at the active sheet's corner, P1 the end
// of the first row, P2 the end of the first column (world y grows downwards).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/cadbilddienste.h"
#include "files/ladeabbruch.h"
#include "import/cadimport.h"
#include "platform/filedialog.h"

namespace kv::global {

inline std::string Bildverzeichnis;  // folder of the last picture import; the picture dialogs start there
inline std::string Pdfimportdatei;   // the file handed to the PDF page dialog

// The names the import commands give the shared switches: the drawing reader
// appends, the CAD importer works for the commands (0) or the file converter
// (1), the user refused a file of an unknown format variant.
inline uint8_t& Importmodus = Zeichnungeinfuegen;
inline uint8_t& Konvertermodus = Importaktuellesplanteil;
inline uint8_t& Importabbruch = Importabgelehnt;

}  // namespace kv::global

namespace kv::commands {

// The open dialogs of the imports.
struct Importdialoge {
  Importdialoge();
  platform::OpenPictureDialog OpenDialog3;  // "Grafik importieren", with the picture preview
  platform::OpenPictureDialog OpenPictureDialog1;  // "DXF/DWG importieren"
  platform::OpenPictureDialog OpenPictureDialog2;  // "HPGL-Plotdateien importieren"
  platform::OpenPictureDialog OpenPictureDialog3;  // "Skalierbare Vektorgrafik importieren"
};
Importdialoge& importdialoge();

// The CAD picture kind of a lower-case extension (".dxf", ".plt", ...);
// false for any other extension.
bool cadartausendung(const std::string& ext, Cadbildart& art);
// Every extension cadartausendung takes, with its dot.
std::vector<std::string> cadendungen();
// A CAD file as a picture for "DXF/DWG als Bild..." (the hook
// cadbilddienste().laden): null, after a German message, for a file the
// library refuses, one without objects, or one whose blocks expand beyond
// the limit.
std::unique_ptr<Cadbild> cadbildladen(Cadbildart art, const std::string& datei);
// The preview of a CAD file in the picture-open dialogs: the drawing 1024
// pixels along its longer side; false with a German reason, no message.
bool cadvorschau(const std::string& datei, platform::Image& ergebnis, std::string& fehler);

// Shows a dialog modally; true when a file was chosen (FileName set). Empty:
// the dialog's own Execute. Tests put in their own.
inline std::function<bool(platform::FileDialog&)> importdateiwahl;

// The size in millimetres of a picture of `breite` × `hoehe` pixels: at its
// resolution (dpi > 0) or, without one, at 3 pixels per millimetre shrunk to
// fit a sheet of `blattbreite` × `blatthoehe` mm.
void bildmasse(int32_t breite, int32_t hoehe, int32_t dpi, double blattbreite, double blatthoehe, double& w,
               double& h);
// The resolution in dots per inch of a horizontal resolution in pixels per
// metre, to the nearest integer (halves to even).
int32_t dpiauspixelprometer(int32_t pixelprometer);
// The factor by which a foreign drawing's metafile of `breite` × `hoehe`
// pixels is shrunk to fit the sheet at 3 pixels per millimetre (at least 1).
double blattanpassung(double breite, double hoehe, double blattbreite, double blatthoehe);

// The handlers.
void Bitmap2Click();
void Grafikimportieren1Click();
// The macro command PICTURE: the picture file stretched into the rectangle
// x, y, breite × hoehe (world mm); only JPEG, PNG, GIF and BMP files.
void makrobitmap(const std::string& datei, double x, double y, double breite, double hoehe);
void DXFDWGalsBild1Click();
void HPGLPlotdatei1Click();
void SVG1Click();

// ---- drawings and CAD files converted into drawing objects ----

// "Kartevo-Zeichnungen...": a drawing of the program's own format is appended
// to the current one.
void KartevoZeichnungen1Click();
// "&DXF...", "DXF/DWG..." and the hidden "DXF importieren...": a CAD file
// becomes drawing objects on a new layer, scaled in "Import anpassen" and
// placed on the sheet.
void DXFDWG1Click();
void DXF3Click();
// "Im- und Export..." of the Options menu: the import and export options.
void DXFDWGImport1Click();
// "Dateien konvertieren...": the batch file converter, shown modally.
void Zeichnungenkonvertieren1Click();
// Makes the converter's on-demand form "Dateikonverter" through the form
// factory and shows it modally. Empty: the window the import forms install
// (import::dateikonverterformzeigen); while both are empty the command says
// that the converter is missing.
inline std::function<void()> dateikonverterzeigen;
inline constexpr const char* Dateikonverterfehlt =
    "Der Dateikonverter ist in dieser Programmversion noch nicht vorhanden.";

// The CAD import after the file dialog and the version check: the driver,
// then (when objects were added) the adjustment and the placement on the
// sheet, the view fitted to the sheet and the layer lists refilled.
void cadimportieren(const std::string& datei);
// The import driver; empty: the program's (tests put in their own).
inline std::function<import::Importergebnis(const std::string& datei)> cadimporttreiber;

// The picture import after the dialog: reads the file by its extension and
// adds it at the sheet's corner as the new selection; true when something was
// added. A reader's failure adds nothing and shows no message.
bool grafikdateiimportieren(const std::string& datei);

}  // namespace kv::commands
