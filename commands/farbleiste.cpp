#include "commands/farbleiste.h"

#include "app/farbleiste.h"
#include "app/knopfbefehle.h"
#include "commands/farben.h"
#include "commands/farbenhilfe.h"
#include "commands/fuellung.h"
#include "commands/verlauf.h"
#include "commands/zeiger.h"
#include "core/dienste.h"

namespace kv::commands {

void farbleisteinstallieren() {
  app::Farbleistendienste& d = app::farbleistendienste();
  d.palettezeichnen = [](platform::Canvas& c) { palettezeichnen(c); };
  d.paletteklick = [](app::Maustaste taste, int32_t x, int32_t y) { PaintBox2MouseDown(taste, x, y); };
  d.verlaufzeichnen = [] { verlaufberechnen(); };
  d.bildklick = [](const std::string& bild, int32_t x, int32_t y) {
    if (bild == "Image15") Image15MouseDown(x, y);
    if (bild == "Image16") Image16MouseDown(x, y);
    if (bild == "Image17") Image17MouseDown(x, y);
  };
  d.kachelablegen = [](bool schraffur, int32_t x, int32_t y) {
    if (schraffur)
      schraffurablegen(x, y);
    else
      texturablegen(x, y);
  };
  // the window repaints its palette box and lends its preview box while it exists
  paletteneuzeichnen() = [] { core::dienstaufrufen(app::farbleistendienste().paletteneuzeichnen); };
  verlaufsdienste().hauptfenster = [](Verlaufsziel& ziel) {
    const auto& box = app::farbleistendienste().verlaufsbox;
    return box && box(ziel.leinwand, ziel.breite, ziel.hoehe);
  };
  // a mouse button on a swatch: the right one opens the colour dialog
  app::knopfbefehlregistrieren("PrimaerfarbeMouseDown", [] { PrimaerfarbeMouseDown(app::Maustaste::mbRight); });
  app::knopfbefehlregistrieren("SekundaerfarbeMouseDown", [] { SekundaerfarbeMouseDown(app::Maustaste::mbRight); });
  app::knopfbefehlregistrieren("hlfarbenpanelMouseDown", [] { hlfarbenpanelMouseDown(); });
  // "relativ" and "absolut" of the scale panel are one radio group
  const auto radio = [](const char* an, const char* aus, void (*klick)()) {
    app::knopfbefehlregistrieren(an, [an, aus, klick] {
      element(an).Checked = true;
      element(aus).Checked = false;
      klick();
    });
  };
  radio("RadioButton3", "RadioButton4", [] { RadioButton3Click(); });
  radio("RadioButton4", "RadioButton3", [] { RadioButton4Click(); });
}

}  // namespace kv::commands
