#pragma once
// The PDF page import "PDF-Datei importieren": the pages of a PDF file shown
// one at a time at a chosen resolution (25 to 600 dpi); the page shown when
// the user leaves with "Weiter" is the picture the picture import inserts.
// This is the dialog's state and handlers without a window; the window
// (pdfimport_form.h) shows them. Every showing starts at page 1 and 50 dpi.
// A page that cannot be rendered at the chosen resolution (too large for
// memory, or damaged) falls back to 25 dpi, and the user is told why.
// While a page is rendered the status line counts the seconds and Esc stops
// it: the first page stopped ends the import with nothing imported, a later
// page or resolution stopped leaves the page shown before.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/image.h"
#include "platform/pdfseiten.h"

namespace kv::import {

// The resolutions of the radio group "Auflösung", items 0 to 7.
inline constexpr int32_t Pdfaufloesungen[8] = {25, 50, 100, 200, 300, 400, 500, 600};
inline constexpr const char* Pdfaufloesungstexte[8] = {"25 DPI",  "50 DPI",  "100 DPI", "200 DPI",
                                                       "300 DPI", "400 DPI", "500 DPI", "600 DPI"};
// The settings the dialog writes when it closes.
inline constexpr const char* Pdfimportsektion = "PDFIMPORT";
// The import stopped by Esc while its first page was rendered.
inline constexpr const char* Pdfimportabgebrochen =
    "Der PDF-Import wurde abgebrochen; die Zeichnung bleibt unverändert.";
// The smallest client size of the window in either direction.
inline constexpr int32_t Pdfimportmindestmass = 300;

class Tpdfimport {
 public:
  int32_t p = 1;  // page shown, from 1
  int32_t n = 0;  // pages of the document
  int32_t r = 50;  // resolution in dpi
  int32_t RadioGroup1 = 1;  // the item chosen in "Auflösung"
  std::string Label1, Label2, Label3, Label4;
  platform::Image Image1;  // the page shown
  int32_t Fensterbreite = 640, Fensterhoehe = 480;  // client size
  // Limits of rendering (tests make them small).
  platform::Pdfrenderung Grenzen;
  // Tells the user why a page could not be shown at the resolution asked.
  std::function<void(const std::string&)> meldung;

  // Opens the file and shows page 1 at 50 dpi; false with a German message
  // when the file cannot be opened or its first page cannot be rendered even
  // at 25 dpi (nothing is shown then).
  bool FormShow(const std::string& datei, std::string& fehler);
  // "Seite vor" and "Seite zurück": the next or previous page at r.
  void SpeedButton2Click();
  void SpeedButton1Click();
  // A new item of "Auflösung": the page again at its resolution.
  void RadioGroup1Click(int32_t item);
  // Keeps the client area at least Pdfimportmindestmass in each direction.
  static void FormResize(int32_t& breite, int32_t& hoehe);
  // Writes the window's client size and the chosen item to the settings file;
  // a failure to write is swallowed.
  void FormClose(const std::string& inidatei) const;

  // The preview of a picture-open dialog: page 1 at 72 dpi within the time
  // of the dialog's preview limits (platform::vorschaugrenzen), stopped by
  // their poll; false with a German message.
  static bool ladevorschau(const std::string& datei, platform::Image& vorschau, std::string& fehler);

 private:
  // Renders page p at r into Image1; on failure tells why and falls back to
  // 25 dpi. False when even that fails (Image1 is then empty) or when the
  // user stopped it (abgebrochen_; Image1 is then as it was).
  bool seitezeigen(std::string& fehler);
  // One page at `dpi` with the seconds in the status line and Esc polled.
  bool rendern(int32_t dpi, platform::Image& bild, std::string& fehler);
  void labelsetzen();
  platform::Pdfdokument dokument_;
  bool rendert_ = false;      // a page is being rendered: the buttons wait
  bool abgebrochen_ = false;  // the last rendering was stopped by Esc
};

// The picture import's PDF page choice: the window "PDF-Datei importieren"
// (made at the first call, kept while the program runs; pdfimport_form.cpp)
// shown modally with the file; true with the page's picture when the user
// leaves with "Weiter". It writes its settings to `inidatei` when it closes.
bool pdfseitewaehlen(const std::string& datei, platform::Image& bild, const std::string& inidatei);

}  // namespace kv::import
