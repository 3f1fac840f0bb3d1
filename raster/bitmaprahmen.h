#pragma once
// The frame of every operation on the pixels of a bitmap object: the marked
// bitmap is decoded into a 24-bit working image, walked row by row with
// progress and abort through the progress window, and stored back with an
// undo step only when the walk was not aborted.
#include <cmath>
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/image.h"

namespace kv::raster {

// The single marked bitmap or fill (entry number) on which the bitmap menu
// acts; set by the selection evaluation, 0 when there is none.
inline int32_t markierteBitmap = 0;

// The progress window "Bitmapstatus" as the operations see it. The window
// (bitmapstatus_form.cpp) fills these at start-up; without it they are empty
// and the operations run without showing progress. `fortschritt` also
// processes pending window messages; a click on "&Ja" sets
// global::Abbruchwunsch.
struct Bitmapstatusdienste {
  std::function<void(const std::string& titel)> zeigen;  // compact form, bar at 0
  std::function<void(int32_t prozent)> fortschritt;     // bar to 0..100
  std::function<void(int32_t anzahl)> vektoranzahl;     // "Aktuelle Anzahl Vektoren:" and the count
  std::function<void()> schliessen;
};
Bitmapstatusdienste& bitmapstatus();

// The nearest integer; halves go to the even neighbour (2.5 gives 2, 3.5 gives 4).
inline int32_t naechste(double x) {
  if (!std::isfinite(x)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(x, -1e9, 1e9)));
}

// ---- Row walk ----
//
// Progress of a walk over an image of `hoehe` rows. Before row r the
// percentage nearest(100 r / hoehe) is shown when it differs from the one
// shown last (the window starts at 0); only then does the progress window
// handle pending messages, so at most 101 reports are made per image.
//
//   Zeilenfortschritt f(bild.height());
//   for (int32_t r = 0; r < bild.height(); ++r) {
//     if (!f.zeile(r)) break;          // "&Ja" was clicked: stop
//     ... change row r ...
//   }
class Zeilenfortschritt {
 public:
  explicit Zeilenfortschritt(int32_t hoehe) : hoehe_(hoehe) {}
  // Reports row r; false when global::Abbruchwunsch is set.
  bool zeile(int32_t r);

 private:
  int32_t hoehe_;
  int32_t zuletzt_ = 0;
};

// Walks the rows von..bis-1 of an image of `hoehe` rows with the progress
// above, calling `zeile(r)` for each; stops before a row once
// global::Abbruchwunsch is set. True when the walk was not aborted.
bool zeilenlauf(int32_t von, int32_t bis, int32_t hoehe, const std::function<void(int32_t r)>& zeile);

// ---- The frame ----

// How an operation walks its image: per pixel (rows 0..h-1, changes the
// working image in place) or by neighbourhood (rows 1..h-2; reads the
// unchanged working image and writes into the scratch copy, which replaces
// the working image at the end).
enum class Laufart : uint8_t { pixel, nachbarn };

// One row of an operation: row r of `bild`; neighbourhood operations write
// into `kopie`.
using Zeilenoperation = std::function<void(int32_t r, platform::Image& bild, platform::Image& kopie)>;

// The scratch image: a copy of the working image taken at the start of every
// operation; it keeps its last content between operations (the vectoriser
// reads the unchanged image from it).
platform::Image& bitmapkopie();

// True for an entry the pixel operations may change: a bitmap or a fill
// of the drawing in the current undo step (never a metafile).
bool bitmapeintrag(int32_t i);

// The first steps of an operation on entry i (a bitmap or fill): its image
// decoded as the working image (returned), the scratch copy taken,
// global::Abbruchwunsch cleared and the progress window shown with `titel`.
// The caller walks the rows (zeilenlauf), closes the window when not aborted
// and runs under bitmapschutz. Throws std::runtime_error for a damaged image.
platform::Image bitmapoeffnen(int32_t i, const std::string& titel);

// The undo snapshot of the marked entries (one undo step). The copies it
// places may move entry i, the marked bitmap; its number afterwards is
// returned (and markierteBitmap follows it).
int32_t undoschnappschuss(int32_t i);

// Runs an operation on markierteBitmap: busy flag and hourglass, decode,
// scratch copy, progress window with `titel`, row walk; when not aborted one
// undo step, the new image stored and the entry redrawn. An abort leaves the
// entry as it was and adds no undo step. Does nothing when markierteBitmap is
// not a bitmap or fill.
void bitmapoperation(const std::string& titel, Laufart art, const Zeilenoperation& zeile);

// Runs a colour change on every marked entry under one undo step: bitmaps and
// fills walk their image per pixel with `zeile` (an abort drops only that
// entry's new image), metafiles are skipped, every other entry has its
// colours (RGB values) changed by `farbe`. The drawing is repainted at the end.
void bitmapfarboperation(const std::string& titel, const Zeilenoperation& zeile,
                         const std::function<void(int32_t& farbe)>& farbe);

// The guard of an operation: runs `koerper`; any failure resets the busy flag
// and closes the progress window; lack of memory is reported with a German
// message. False after a failure.
bool bitmapschutz(const std::function<void()>& koerper);

// The German message shown when an image does not fit into memory.
extern const char* const Bitmapspeicherfehler;

// ---- The progress window's logic (TBitmapstatus) ----
//
// The window itself (bitmapstatus_form.cpp) shows this state: the compact form
// (height 71, "A&bbrechen" enabled) or the expanded one with the question
// (height 135, "A&bbrechen" disabled).
struct TBitmapstatus {
  static constexpr int32_t kompakt = 71;
  static constexpr int32_t erweitert = 135;
  int32_t Height = kompakt;
  bool abbrechenaktiv = true;   // "A&bbrechen"
  bool vektorenanzeige = false; // Label2 and Label3
  int32_t anzeige = 0;          // the progress bar

  // Shown: bar at 0; the main window's file and line tool bars and its main
  // menus disabled, hourglass on the main window.
  void FormShow();
  // Closed (by code, "&Ja" or the close box): Bewegungssperre 1, the bars
  // and menus enabled again, normal cursor, the vector count hidden.
  void FormClose();
  void BitBtn1Click();  // "A&bbrechen": the question in view
  void BitBtn3Click();  // "&Nein": back to the compact form
  void BitBtn2Click();  // "&Ja": Abbruchwunsch 1 (the window then closes)
  // Mouse over the window: the drawing area gives up its cursor capture.
  void FormMouseMove();
  // Sets the compact form for a new operation.
  void vorbereiten();
};

// The main window's controls the progress window disables while it shows.
extern const char* const Bitmapstatussperren[10];

}  // namespace kv::raster
