#pragma once
// The current printer of the program: one of the system's printers, the
// PDF file printer of the list, a PDF printer on a fixed file, or none. Its page in device pixels and millimetres, physical
// size and offsets, resolution and orientation; print jobs with their pages;
// and the print and printer set-up dialogs.
//
// No printer is a normal state: every query then answers "none" and a job
// cannot start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace kv::platform {

// The printer's page as the device reports it (its current orientation).
struct Druckerseitenmasse {
  int32_t breite = 0, hoehe = 0;                // printable area in device pixels (HORZRES, VERTRES)
  int32_t papierbreite = 0, papierhoehe = 0;    // the paper (PHYSICALWIDTH, PHYSICALHEIGHT)
  int32_t versatzx = 0, versatzy = 0;           // printable area's offset on the paper (PHYSICALOFFSETX/Y)
  int32_t dpix = 0, dpiy = 0;                   // LOGPIXELSX, LOGPIXELSY
  double breitemm = 0, hoehemm = 0;             // printable area in millimetres
  double papierbreitemm = 0, papierhoehemm = 0; // the paper in millimetres
};

// True when there is a current printer.
bool druckervorhanden();
// Name of the current printer; empty without one.
std::string druckername();
// The system's printers by name, then the PDF file printer
// (PDFDateidruckername); empty only without a window system.
std::vector<std::string> druckerliste();
// Index of the current printer in druckerliste(); -1 when it is none of them.
int druckerindex();
// Makes the printer of that name in druckerliste() current; false (nothing
// changes) when there is none of that name.
bool druckerwaehlen(const std::string& name);
// Makes a PDF file printer current: paper in mm (portrait size), margins in
// mm all round, resolution in dpi. Its name is "PDF" and the file's name.
void pdfdruckerwaehlen(const std::string& datei, int32_t dpi, double papierbreitemm, double papierhoehemm,
                       double randmm);
// No current printer (as on a system without printers).
void keindruckerwaehlen();
// Back to the system's default printer; the PDF file printer when the
// system has none (no printer only when even that cannot be made).
void standarddruckerwaehlen();

// Orientation of the current printer; false without one.
bool druckerquerformat();
// Sets the orientation (nothing without a printer).
void setzedruckerquerformat(bool quer);
// The page of the current printer; none without one.
std::optional<Druckerseitenmasse> druckerseitenmasse();

// One print job on the current printer: begun on construction (BeginDoc),
// ended by beenden() or the destructor (EndDoc). On the PDF file printer the
// job first asks for its file (save dialog, starting from pdfvorschlag or
// else the file of the last job); cancelled, the job does not start. A PDF
// printer on a fixed file, and a system printer whose dialog chose to print
// into a file, write that file. Every such file is written beside it and
// takes its name only when the whole of it is on the disk; where it cannot
// be written (a full disk, a folder without the right to write) a file of
// that name stays as it was, nothing of the new one is left, the job says
// why once, and beenden() is false.
class Druckauftrag {
 public:
  explicit Druckauftrag(const std::string& titel, const std::string& pdfvorschlag = {});
  ~Druckauftrag();
  Druckauftrag(const Druckauftrag&) = delete;
  Druckauftrag& operator=(const Druckauftrag&) = delete;

  // False when the printer could not be started (or there is none).
  bool aktiv() const;
  // The canvas of the current page, device pixels of the printable area.
  // Only valid while aktiv().
  Canvas& leinwand();
  bool neueseite();  // NewPage
  bool beenden();    // EndDoc

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The print dialog: `bereich` 0 all, 1 selection, 2 pages von..bis; the
// selection choice offered when `auswahl`, a page range when maxseite > 0.
// False when cancelled. Without a printer a message, then false. On the PDF
// file printer no dialog: true with `bereich` 0 (the job asks for its file).
bool druckdialog(int32_t& bereich, int32_t& von, int32_t& bis, bool auswahl, int32_t minseite, int32_t maxseite);
// The printer set-up dialog (printer, paper, orientation). False when
// cancelled; without a printer a message, then false.
bool druckereinrichtendialog();

// The PDF file printer of the printer list.
inline constexpr const char* PDFDateidruckername = "In PDF-Datei drucken";

// The message shown when the system has no printer.
inline constexpr const char* Keindruckermeldung = "Es ist kein Drucker installiert.";

}  // namespace kv::platform
