#pragma once
// Pages of PDF files rendered as pictures (through poppler). The program
// does not read PDF itself; this layer opens a document, counts its pages,
// tells a page's size and renders a page at a resolution into a 24-bit
// image. Before it allocates anything it works out the picture's pixel
// count and refuses a page above the picture limits of bilddateien.h;
// a damaged, encrypted or missing file gives a German message.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/bilddateien.h"
#include "platform/image.h"

namespace kv::platform {

inline constexpr const char* Pdfdateifehlt = "Die PDF-Datei kann nicht gelesen werden.";
inline constexpr const char* Pdfbeschaedigt = "Die PDF-Datei ist beschädigt oder keine PDF-Datei.";
inline constexpr const char* Pdfverschluesselt =
    "Die PDF-Datei ist mit einem Kennwort geschützt und kann nicht geöffnet werden.";
inline constexpr const char* Pdfohneseiten = "Die PDF-Datei enthält keine Seiten.";
inline constexpr const char* Pdfseiteungueltig = "Die PDF-Seite hat keine gültige Größe.";
inline constexpr const char* Pdfseitezugross =
    "Die PDF-Seite ist in dieser Auflösung zu groß für den verfügbaren Speicher.";
inline constexpr const char* Pdfseitefehler = "Die PDF-Seite kann nicht dargestellt werden.";
inline constexpr const char* Pdfseitezulangsam = "Keine Vorschau: die Darstellung der PDF-Seite dauert zu lange.";
inline constexpr const char* Pdfseiteabgebrochen = "Die Darstellung der PDF-Seite wurde abgebrochen.";

// How a page is rendered: the largest picture taken (pixels, and pixels along
// either side) and the height of the bands the page is rendered in, given as
// pixels per band (the band buffer is all the memory rendering needs beside
// the picture itself).
//
// With a time limit or a stop poll the page is rendered in a child process
// (poppler cannot be interrupted; a process can be ended): the caller waits
// at most the time limit, polling `abbrechen` about every 50 ms, and the
// child may add at most `speicherzuwachs` bytes to the address space. The
// time limit is measured by `uhr` (milliseconds from any fixed point), read
// at the start and before every wait; without one by the system's steady
// clock.
struct Pdfrenderung {
  int64_t pixelgrenze = Bildpixelgrenze;
  int32_t seitengrenze = Bildseitengrenze;
  int64_t bandpixel = 16'000'000;
  int32_t zeitgrenzems = 0;         // 0: no limit
  std::function<bool()> abbrechen;  // true stops the rendering
  int64_t speicherzuwachs = int64_t(2) << 30;
  std::function<int64_t()> uhr;     // empty: the steady clock
};

class Pdfdokument {
 public:
  Pdfdokument();
  ~Pdfdokument();
  Pdfdokument(Pdfdokument&&) noexcept;
  Pdfdokument& operator=(Pdfdokument&&) noexcept;

  // Opens the file; false with a German message (the document is then closed).
  bool oeffnen(const std::string& datei, std::string& fehler);
  // Opens a document held in memory (the bytes are kept).
  bool ausdaten(std::string daten, std::string& fehler);
  void schliessen();
  bool offen() const;

  // Pages of the open document (0 when none is open).
  int32_t seitenzahl() const;
  // The page's visible size in points (its crop box, turned as the page says);
  // false when there is no such page or its size is unusable.
  bool seitengroesse(int32_t index, double& breite, double& hoehe) const;
  // The picture's size at `dpi` dots per inch; false with a German message
  // when the page has no usable size or the picture would exceed the limits.
  bool seitenpixel(int32_t index, int32_t dpi, int32_t& breite, int32_t& hoehe, std::string& fehler,
                   const Pdfrenderung& r = {}) const;
  // Renders page `index` (from 0) on white at `dpi`; false with a German
  // message (bild is then empty): Pdfseitezulangsam when the time limit ran
  // out, Pdfseiteabgebrochen when the poll stopped it.
  bool seiterendern(int32_t index, int32_t dpi, Image& bild, std::string& fehler, const Pdfrenderung& r = {}) const;

 private:
  struct Daten;
  std::unique_ptr<Daten> d_;
};

}  // namespace kv::platform
