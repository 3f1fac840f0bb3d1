#include "tools/flaechenfuellung.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/dokumentsaetze.h"
#include "properties/hatches/schraffureditor.h"
#include "properties/hatches/texturendialog.h"
#include "render/fuellung.h"
#include "tools/werkzeugrahmen.h"

namespace kv::tools {

using namespace kv::global;

namespace {

const core::Steuerelement* element(const char* name) {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? el->finden(name) : nullptr;
}

// The hatch rotation of the hatch panel ("SpinEdit4"); 0 unless the field
// holds a number.
float schraffurdrehung() {
  const core::Steuerelement* e = element("SpinEdit4");
  if (!e) return 0;
  std::string t = e->Text;
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty()) return 0;
  char* ende = nullptr;
  const double w = std::strtod(t.c_str(), &ende);
  if (ende != t.c_str() + t.size() || !std::isfinite(w) || std::fabs(w) > 1e6) return 0;
  return float(w);
}

std::string dateiname(const std::string& pfad) {
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string ohneendung(const std::string& name) { return name.size() > 4 ? name.substr(0, name.size() - 4) : ""; }

// Restores the line style however the adder ends.
struct Stilumkehr {
  Stilumkehr() { Zeichenlinienstil = int16_t(-Zeichenlinienstil); }
  ~Stilumkehr() { Zeichenlinienstil = int16_t(-Zeichenlinienstil); }
  Stilumkehr(const Stilumkehr&) = delete;
  Stilumkehr& operator=(const Stilumkehr&) = delete;
};

}  // namespace

uint8_t transparenzbyte(int32_t position) {
  position = std::clamp(position, 0, 20);
  // rounded half to even, then the low byte: 0 % gives 256, that is 0 (opaque)
  const auto wert = static_cast<int32_t>(std::nearbyint(256 - 12.75 * position));
  return uint8_t(wert & 0xFF);
}

void texturzuweisen(int32_t n) {
  if (n < 1 || n > core::Objektanzahl) return;
  if (Fuellart != 5 && Fuellart != 6) {
    core::setzetextur(n, 0, 0, 0);
    return;
  }
  // The chosen picture of the texture panel; without one the area gets none.
  const core::Steuerelement* liste = element("texturListBox");
  const int32_t s = liste ? liste->ItemIndex : -1;
  auto& d = properties::texturdialogdienste();
  std::shared_ptr<const platform::Image> bild;
  if (liste && s >= 0 && s < int32_t(liste->Items.size()) && d.texturbild) bild = d.texturbild(size_t(s));
  if (!bild || bild->empty()) {
    core::setzetextur(n, 0, 0, 0);
    return;
  }
  std::string name = dateiname(liste->Items[size_t(s)]);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });

  // The extension does not count: BRICK.PNG and BRICK.JPG are one texture.
  auto& namen = files::bildtexturnamen;
  const std::string kurz = ohneendung(name);
  size_t index = namen.size();
  for (size_t i = 0; i < namen.size(); ++i)
    if (ohneendung(namen[i]) == kurz) {
      index = i;
      break;
    }
  if (index == namen.size()) {
    namen.push_back(name);
    render::Texturliste.resize(index);
    render::Texturliste.push_back(std::make_shared<const platform::Image>(*bild));
    Texturanzahl = uint16_t(namen.size());
  }
  // a scale of 0 keeps the one the adder gave
  const auto faktor = uint8_t(std::min<int32_t>(Texturfaktor, 250));
  core::setzetextur(n, int16_t(index + 1), Texturdrehung, faktor);
}

int32_t flaecheabschliessen(const std::function<void()>& anlegen) {
  int32_t n = 0;
  const core::Steuerelement* hinten = element("SpeedButton62");
  const bool hintergrund = hinten && hinten->Down;
  int32_t vorher = 0;
  {
    Stilumkehr stil;
    core::undoschrittanlegen();
    // after the step: opening it after an undo removes the undone entries
    vorher = core::Objektanzahl;
    // Behind every object: the adder places the new entry at 1 and moves the
    // others up.
    if (hintergrund) core::Objektanzahl = 0;
    const int32_t davor = core::Objektanzahl;
    anlegen();
    const bool neu = core::Objektanzahl > davor;
    if (hintergrund) {
      core::Objektanzahl = vorher + (neu ? 1 : 0);
      n = neu ? 1 : 0;
    } else {
      n = neu ? core::Objektanzahl : 0;
    }
  }
  if (n == 0) {
    figurabschliessen();
    return 0;
  }
  if (Fuellart == 2 || Fuellart == 3) {
    const render::TMBSchraffur* s = properties::aktuelleschraffur();
    if (s && !s->bezeichnung.empty()) core::setzeschraffur(n, s->bezeichnung);
    core::setzeschraffurdrehung(n, schraffurdrehung());
  }
  core::setzerand(n, (Fuellart == 2 || Fuellart == 4 || Fuellart == 6) ? 1 : 0);
  const core::Steuerelement* regler = element("TrackBar1");
  core::setzetransparenz(n, Fuellartmodus == 3 ? transparenzbyte(regler ? regler->Position : 10) : 0);
  texturzuweisen(n);
  core::setzerandfarbe(n, Zeichenfarbe);
  eintragfertig(n, hintergrund);
  ankerloeschen();
  figurabschliessen();
  return n;
}

}  // namespace kv::tools
