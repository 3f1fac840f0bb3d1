#pragma once
// The text runs the PDF text benchmarks write onto one page: runs in three
// faces, of the words of a plan; and the page written as a PDF.
#include <cstdint>
#include <iostream>
#include <streambuf>

#include "pdf/device/dokumentgeraet.h"

namespace kv::bench::pdftextlaeufe {

inline const char* const Schriften[3] = {"Arial", "Times New Roman", "Courier New"};
inline const char* const Woerter[] = {"Wand",     "Türsturz",  "Höhe",    "Fußpunkt", "Geschoß",    "Fenster", "Stütze",
                                      "Decke",    "Bewehrung", "Maße",    "Öffnung",  "Träger",     "Ø 12",    "€ 1.250,00",
                                      "2,75 m",   "Nr. 17",    "Außenwand", "Dämmung", "Estrich",   "Brüstung"};

// Writes the recorded picture (EMF bytes) as the one A3 page of a PDF with
// subset TrueType fonts and Flate streams into `ziel`; false when the
// document could not be begun.
inline bool seiteschreiben(std::streambuf& ziel, const uint8_t* emf, uint32_t groesse) {
  using namespace kv::pdf;
  std::iostream aus(&ziel);
  TKPPDFDevice d;
  d.FontMode = kpEmbedSubsetTrueType_UsedChar;
  d.CompressStreamMethod = kpCompressFlate;
  d.FileStream() = &aus;
  d.OutputIsCallers = true;
  if (!d.BeginDocument(3508, 2480, 0, 300)) return false;
  d.OpenPage(3508, 2480, 300, 300, 0);
  d.PlayMetafile(emf, groesse, false, 0, 0, 0, 0, 300, 300);
  d.ClosePage();
  d.EndDocument();
  return true;
}

}  // namespace kv::bench::pdftextlaeufe
