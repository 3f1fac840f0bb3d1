#pragma once
// Printing sheets of the drawing (or only the marked objects) on the current
// printer, at true size over a grid of pages or fitted to one page, drawn
// directly on the printer or rasterised in bands.
#include <cstdint>
#include <functional>

namespace kv::platform {
class Image;
}

namespace kv::global {

// State of the running print job; the sheet border and the renderer read it.
inline double Druckfaktor{};            // millimetres per printer pixel
inline int32_t Seitenspalten{};         // page grid of a sheet
inline int32_t Seitenzeilen{};
inline uint8_t Seitenaufteilung{};      // 1: true size over the page grid, 0: fitted
inline double Druckrandx{};             // the printer's physical offsets in mm (0 when not applied)
inline double Druckrandy{};
inline int32_t Seitenversatzx{};        // printer-pixel offset of the current page in the printed area
inline int32_t Seitenversatzy{};
inline uint8_t Rasterdruck{};           // 1: the job is rasterised by the program
inline uint8_t Druckausrichtung{};      // printer orientation at the start (1 landscape)

}  // namespace kv::global

namespace kv::render {

// Prints the sheets erstes..letztes (1-based); with Auswahldrucken the caller
// passes 1, 1. True when the job ran to its end and its pages went out whole
// (a file of them written); false when nothing was printed (no printer,
// nothing to print, the job declined or cancelled) or the job failed (the
// printer says why, e.g. that its file could not be written).
bool blattdrucken(int32_t erstes, int32_t letztes);

// ---- pieces of the job, also used on their own

// Pages of an area of wp x hp printer pixels on pages of seitenbreite x
// seitenhoehe pixels: the columns that hold its pixel columns, likewise the
// rows, but none for an overhang of at most `zugabe` pixels past whole pages
// (the slack by which an area still counts as fitting one page: there lies
// only its closing edge), so that no page is printed that would show nothing
// or only that edge. The question before printing and the print take the
// grid from here.
struct Seitengitter {
  int32_t spalten = 1, zeilen = 1;
  int32_t seiten() const { return spalten * zeilen; }
};
Seitengitter seitengitter(int32_t wp, int32_t hp, int32_t seitenbreite, int32_t seitenhoehe, double zugabe);

// Rows of a print band for a page width and a segment setting 0..3
// (256, 64, 8, 1 MB): whole part of N / width / 3, times 8.
int32_t bandzeilen(int32_t seitenbreite, uint8_t segmentgroesse);

// Test hook: largest band bitmap in bytes that may be made (0: no limit
// beyond the memory). A larger band counts as a failed allocation.
inline int64_t Bandspeichergrenze = 0;

// Test hook: sees every band of a page printed in bands as it goes to the
// printer: the band's bitmap, the page row its top lands on and how many of
// its rows are printed.
inline std::function<void(const platform::Image& band, int32_t zeile, int32_t zeilen)> Bandausgabe;

}  // namespace kv::render
