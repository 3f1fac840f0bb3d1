#pragma once
// The gradient panel: colour model (RGB or HLS), the direction round the
// colour circle, and the preview strip that every colour change repaints.
// The preview is shared: the text editor's and the gradient information
// dialog's boxes take it while they are shown.
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::platform {
class Canvas;
}

namespace kv::commands {

// A preview box: its canvas and size; `vertikal` draws rows instead of
// columns (the text editor's square box with "Vertikal"); `textfarben` takes
// the text colours instead of the drawing colours.
struct Verlaufsziel {
  platform::Canvas* leinwand = nullptr;
  int32_t breite = 0, hoehe = 0;
  bool vertikal = false;
  bool textfarben = false;
};

// The boxes, installed by their windows; each gives false while its window
// is hidden. `texteditorverlauf` is true while the text editor is shown with
// a gradient chosen.
struct Verlaufsdienste {
  std::function<bool(Verlaufsziel&)> texteditor;
  std::function<bool(Verlaufsziel&)> infodialog;
  std::function<bool(Verlaufsziel&)> hauptfenster;
  std::function<bool()> texteditorverlauf;
};
Verlaufsdienste& verlaufsdienste();

// The colours of the strip's columns 0..breite-1 from c1 towards c2 (the end
// colour itself is not reached); at most 255 columns.
std::vector<int32_t> verlaufsspalten(int32_t c1, int32_t c2, int32_t breite, uint8_t hls, uint8_t gegenuhrzeigersinn);

// Paints the preview into the box chosen as above.
void verlaufberechnen();
// After a colour change: the preview when the gradient panel is shown or the
// text editor shows a gradient.
void verlaufsvorschauauffrischen();

// "RGB", "HLS", "Farbkreis im Gegenuhrzeigersinn".
void vRGBClick();
void vHLSClick();
void CheckBox9Click();

void verlaufsbefehleinstallieren();

}  // namespace kv::commands
