#pragma once
// The preview pane of the picture-open dialogs ("Grafik importieren" and the
// CAD picture dialogs): the picture of the selected file, its size in the
// pane's label, and the button that shows it whole. The pane (filedialog.cpp)
// only shows what this logic reads and scales.
//
// Pictures are read by their extension (case does not matter): the picture
// files of bilddateien.h, Windows metafiles (".WMF", ".EMF"), and any type
// for which an upper folder installed a reader (PDF files show their first
// page through the PDF page import).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/image.h"

namespace kv::platform {

// The label without a picture.
inline constexpr const char* Vorschaukeine = "(Keine)";
// The longer side of a metafile's picture in the pane (its label still gives
// the metafile's own size).
inline constexpr int32_t Vorschaumetafilegrenze = 1024;

// What the pane shows for one selected file.
struct Bildvorschau {
  bool gueltig = false;     // a picture is shown; the preview button is enabled
  Image bild;               // the picture (empty without one)
  int32_t breite = 0;       // the picture's own size in pixels (for the label)
  int32_t hoehe = 0;
  std::string beschriftung = Vorschaukeine;  // "Bild (640 × 480)" or "(Keine)"
  std::string fehler;       // why there is no picture (empty for "no file")
};

// Reads a file of one type into a picture; false with a German message.
using Vorschaulader = std::function<bool(const std::string& datei, Image& bild, std::string& fehler)>;

// Installs the reader of the extension (with its dot, any case; replaces an
// earlier one; an empty function removes it). Installed readers come before
// the built-in ones.
void vorschauladersetzen(const std::string& endung, Vorschaulader lader);

// True when a picture of that file name can be previewed by its extension.
bool vorschaubar(const std::string& datei);

// What a slow reader keeps to while it reads a preview: the time it may take
// and the poll that says the preview is no longer wanted (the dialog
// processes its messages there, and a new selection ends the old preview).
// The time is measured by `uhr` (milliseconds from any fixed point), without
// one by the system's steady clock.
struct Vorschaugrenzen {
  int32_t zeitms = 2000;
  std::function<bool()> abbrechen;
  std::function<int64_t()> uhr;
};

// The limits of the preview being read (for the installed readers).
const Vorschaugrenzen& vorschaugrenzen();

// The time on the clock of the limits, in milliseconds.
int64_t vorschauzeit(const Vorschaugrenzen& grenzen);

// The preview of `datei` (the dialog's selection). Nothing (and no message)
// for an empty name, a folder or a missing file; a file that cannot be read
// gives no picture, the label "(Keine)" and the reason in `fehler`.
Bildvorschau bildvorschauladen(const std::string& datei, Vorschaugrenzen grenzen = {});

// The size at which a picture of b × h pixels is shown in a pane of
// flaecheb × flaecheh: its own size when it fits, else scaled down keeping
// its proportions, at least one pixel either way. 0 × 0 for an empty
// picture or pane.
void vorschaumass(int32_t b, int32_t h, int32_t flaecheb, int32_t flaecheh, int32_t& ergebnisb,
                  int32_t& ergebnish);

// The picture scaled to vorschaumass for the pane; each pixel of the result
// is the mean of the pixels it covers, so that thin lines of a drawing stay
// visible as grey instead of vanishing.
Image vorschauskalieren(const Image& bild, int32_t flaecheb, int32_t flaecheh);

}  // namespace kv::platform
