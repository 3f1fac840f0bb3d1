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
#include <string>

#include "platform/filedialog.h"

namespace kv::global {

inline std::string Bildverzeichnis;  // folder of the last picture import; the picture dialogs start there
inline std::string Pdfimportdatei;   // the file handed to the PDF page dialog

}  // namespace kv::global

namespace kv::commands {

// The open dialogs of the imports.
struct Importdialoge {
  Importdialoge();
  platform::OpenDialog OpenDialog3;         // "Grafik importieren"
  platform::OpenDialog OpenPictureDialog1;  // "DXF/DWG importieren"
  platform::OpenDialog OpenPictureDialog2;  // "HPGL-Plotdateien importieren"
  platform::OpenDialog OpenPictureDialog3;  // "Skalierbare Vektorgrafik importieren"
};
Importdialoge& importdialoge();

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

// The picture import after the dialog: reads the file by its extension and
// adds it at the sheet's corner as the new selection; true when something was
// added. A reader's failure adds nothing and shows no message.
bool grafikdateiimportieren(const std::string& datei);

}  // namespace kv::commands
