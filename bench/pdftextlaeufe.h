#pragma once
// The text runs the PDF text benchmarks write onto one page: 100,000 runs in
// three faces, of the words of a plan.

namespace kv::bench::pdftextlaeufe {

inline constexpr int Laeufe = 100000;
inline const char* const Schriften[3] = {"Arial", "Times New Roman", "Courier New"};
inline const char* const Woerter[] = {"Wand",     "Türsturz",  "Höhe",    "Fußpunkt", "Geschoß",    "Fenster", "Stütze",
                                      "Decke",    "Bewehrung", "Maße",    "Öffnung",  "Träger",     "Ø 12",    "€ 1.250,00",
                                      "2,75 m",   "Nr. 17",    "Außenwand", "Dämmung", "Estrich",   "Brüstung"};

}  // namespace kv::bench::pdftextlaeufe
