#pragma once
// The print dialog of the report ("Drucken"): the report's sheets
// 1..Blattanzahl shown one below the other in a preview at a zoom of its
// own, a paper list that sets the printer's orientation and warns when a
// sheet is larger than the paper, page numbers (first number, suffix) and
// the date with an index stamped at the foot of every sheet, printing on the
// current printer and a PDF file of the sheets. The window
// (`berichtsdruck_form.*`) shows this state; tests drive it without one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/image.h"

namespace kv::platform {
class Canvas;
}

namespace kv::tributary {

struct Papierformat {
  const char* name;
  int32_t breite, hoehe;  // mm as the paper lies
};
// "A5 hoch", "A5 quer", "A4 hoch" ... "A0 quer"
extern const std::array<Papierformat, 12> Papierformate;

// What the window offers; every hook may be empty.
struct Berichtsdruckdienste {
  // Prints sheets von..bis on the current printer (true: the job ran).
  std::function<bool(int32_t von, int32_t bis)> drucken;
  // The orientation of the current printer.
  std::function<void(bool quer)> ausrichtung;
  // The PDF file's name (save dialog); empty when cancelled.
  std::function<std::string()> pdfdatei;
  // Writes sheets von..bis into a PDF file on paper of the given size (mm);
  // true only when the whole file was written (a failure says why itself
  // and leaves an older file of that name as it was).
  std::function<bool(const std::string& datei, int32_t von, int32_t bis, double breite, double hoehe)> pdf;
  // "Zeichnung speichern": the file name (save dialog); empty when cancelled.
  std::function<std::string()> zeichnungsdatei;
  // "In die Zwischenablage kopieren".
  std::function<void(const platform::Image& bild)> zwischenablage;
};
Berichtsdruckdienste& berichtsdruckdienste();

class Berichtsdruck {
 public:
  Berichtsdruck();

  // ---- controls as plain state
  std::string Zoomtext = "50";  // "Zoom:" … "%"
  std::string Startseite = "1";  // number of the first sheet
  std::string Suffix;            // after the page number
  std::string Index;             // after the date
  std::string Massstabtext;      // "M 1:" (the drawing's scale, shown)
  std::string Fusstext = "10";   // distance of the foot line from the sheet's lower edge, mm
  bool Seitenzahl = false;       // "Seitenzahl drucken"
  bool Datum = false;            // "Datum drucken"
  int32_t Papier = 2;            // index in Papierformate ("A4 hoch")
  double Pixelmm = 25.4 / 96;    // screen millimetres per pixel

  // ---- the preview
  // World millimetres per preview pixel at the present zoom.
  double zoom() const;
  // Size of the preview in pixels.
  int32_t breite() const;
  int32_t hoehe() const;
  // Top-left pixel of sheet k (1-based) in the preview.
  int32_t seitenlinks(int32_t k) const;
  int32_t seitenoben(int32_t k) const;
  // Draws the sheets with the drawing's objects.
  void malen(platform::Canvas& leinwand) const;
  // The whole preview as a picture.
  platform::Image bild() const;

  // ---- controls
  // 1 "Verkleinern", 2 "Vergrößern", 3 "Originalgröße", 4 the field left;
  // 25 % to 400 %.
  void zoomen(int32_t knopf);
  void Papierwahl(int32_t index);
  // Every sheet fits on the chosen paper; otherwise the warning shows.
  bool passt() const;
  std::string Warnung() const;

  // ---- the buttons; true when the dialog closes
  // "OK": the foot lines stamped, the sheets printed (and a PDF of them with
  // `pdf`); sets Druckerfolgt when it printed.
  bool OK(bool pdf);
  // "Nur PDF erzeugen".
  bool NurPDF();
  // "Zeichnung speichern": the report as a drawing file.
  void Zeichnungspeichern();
  void Zwischenablage() const;

  bool Druckerfolgt = false;
  int32_t Blaetter = 0;  // sheets of the report

 private:
  void fusszeilen();
  bool pdferzeugen();
  bool gestempelt_ = false;
  double minx_ = 0, miny_ = 0;  // world corner of the sheets' area
  double maxx_ = 0, maxy_ = 0;
};

}  // namespace kv::tributary
