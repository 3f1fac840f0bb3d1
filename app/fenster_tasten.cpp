// Main window: keys. The form previews every key: Enter confirms typed
// coordinates, Esc cancels, Space steps the definition option of the running
// tool, and the navigation keys scroll, zoom and change the layer.
#include "app/fenster_tasten.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "tools/pfeilziehen.h"
#include "core/fenster_dienste.h"
#include "app/werkzeugeinheiten.h"
#include "app/zoom.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/cursor.h"
#include "platform/ereignisse.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
namespace vk = platform::vk;

int32_t tastenzyklus(int32_t index, int32_t letzter) {
  if (index < letzter) return index + 1;
  if (index == letzter) return 0;
  return index;
}

int32_t zahlfeldslot(const std::string& name) {
  static const std::string vorsilbe = "FSpinEdit";
  if (name.size() <= vorsilbe.size() || name.compare(0, vorsilbe.size(), vorsilbe) != 0) return -1;
  int32_t n = 0;
  for (size_t i = vorsilbe.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || n > 100) return -1;
    n = n * 10 + (name[i] - '0');
  }
  // the option fields with a saved value: 1, 2, 3, 5..11, 16, 17, 19
  if ((n >= 1 && n <= 3) || (n >= 5 && n <= 11) || n == 16 || n == 17 || n == 19) return n - 1;
  return -1;
}

namespace {

bool sichtbar(const TFenster& f, const char* name) {
  const core::Steuerelement* e = f.el.finden(name);
  return e && e->Visible;
}

template <class F, class... A>
void tastendienstaufrufen(const F& dienst, A&&... args) {
  if (dienst) dienst(std::forward<A>(args)...);
}

void abbrechen(Werkzeugeinheit einheit) { tastendienstaufrufen(werkzeugeintraege(einheit).abbruch); }

void knopfklick(const std::string& name) {
  if (!knopfbefehlausfuehren(name)) tastendienstaufrufen(core::fensterdienste().knopfklick, name);
}

// ---- Space: the definition option of the running tool ----------------------

enum class Stufenregel : uint8_t {
  immer,        // at every click stage
  nichtstufe3,  // not while the tool waits for its third click
  gestuft,      // stages 1-2: three options, stage 4: two, stage 3: none
};

struct Leertastenzeile {
  const char* gruppe;  // radio group, or tool button of a marker tool
  const char* panel;
  int32_t letzter;     // last index of the cycle (marker buttons: first image index)
  Stufenregel regel;
  uint16_t code = 0;   // marker tools: the tool code; 0 for the radio groups
  int32_t bis = 0;     // marker tools: last image index
};

const Leertastenzeile Leertastentabelle[] = {
    {"RadioGroup12", "Linienpanel", 2, Stufenregel::immer},
    {"ToolButton37", "Linienpanel", 31, Stufenregel::immer, 54, 39},
    {"ToolButton67", "Hilfslinienpanel", 13, Stufenregel::immer, 817, 21},
    {"RadioGroup19", "Linienpanel", 1, Stufenregel::immer},
    {"RadioGroup10", "Linienpanel", 1, Stufenregel::immer},
    {"RadioGroup11", "Linienpanel", 1, Stufenregel::immer},
    {"RadioGroup3", "Linienpanel", 2, Stufenregel::immer},
    {"RadioGroup5", "Linienpanel", 2, Stufenregel::nichtstufe3},
    {"RadioGroup20", "Hilfslinienpanel", 2, Stufenregel::nichtstufe3},
    {"RadioGroup21", "Hilfslinienpanel", 1, Stufenregel::nichtstufe3},
    {"RadioGroup6", "Linienpanel", 2, Stufenregel::gestuft},
    {"RadioGroup8", "Linienpanel", 1, Stufenregel::immer},
    {"RadioGroup7", "Linienpanel", 1, Stufenregel::immer},
    {"RadioGroup9", "Linienpanel", 1, Stufenregel::immer},
    // the same options of the closed figures
    {"RadioGroup13", "Flaechen1panel", 1, Stufenregel::immer},
    {"RadioGroup4", "Flaechen1panel", 2, Stufenregel::immer},
    {"RadioGroup14", "Flaechen1panel", 2, Stufenregel::nichtstufe3},
    {"RadioGroup15", "Flaechen1panel", 2, Stufenregel::gestuft},
    {"RadioGroup16", "Flaechen1panel", 1, Stufenregel::immer},
    {"RadioGroup17", "Flaechen1panel", 1, Stufenregel::immer},
    {"RadioGroup18", "Flaechen1panel", 1, Stufenregel::immer},
};

void leertaste(TFenster& f) {
  for (const Leertastenzeile& z : Leertastentabelle) {
    if (z.code != 0) {
      // marker tools: the marker kind is the button's image index
      if (Funktionscode != z.code || !sichtbar(f, z.panel)) continue;
      core::Steuerelement& knopf = f.el(z.gruppe);
      knopf.ImageIndex = (knopf.ImageIndex >= z.letzter && knopf.ImageIndex < z.bis) ? knopf.ImageIndex + 1 : z.letzter;
      knopf.Down = true;
      continue;
    }
    if (!sichtbar(f, z.gruppe) || !sichtbar(f, z.panel)) continue;
    int32_t letzter = z.letzter;
    if (z.regel == Stufenregel::nichtstufe3 && Klick3 == 1) continue;
    if (z.regel == Stufenregel::gestuft) {
      if (Klick1 == 1 || Klick2 == 1)
        letzter = 2;
      else if (Klick4 == 1)
        letzter = 1;
      else
        continue;
    }
    core::Steuerelement& gruppe = f.el(z.gruppe);
    gruppe.setItemIndex(tastenzyklus(gruppe.ItemIndex, letzter));
    knopfklick(z.gruppe);
  }
}

// ---- Esc -----------------------------------------------------------------

void escape(TFenster& f) {
  if (Zahlfeldaktiv == 1) {
    // the option field being edited gets back the value it had when its editing began
    const std::string feld = f.fokusname();
    const int32_t slot = zahlfeldslot(feld);
    if (slot >= 0) f.el(feld).Text = core::zahlallgemein(Zahlfeldwerte[size_t(slot)]);
    Zahlfeldaktiv = 0;
    f.setdummyfocus();
    return;
  }
  static const char* const transformpanels[][2] = {{"Drehpanel", "SpeedButton24"},
                                                    {"Verschiebenpanel", "SpeedButton26"},
                                                    {"Skalierenpanel", "SpeedButton28"},
                                                    {"Spiegelnpanel", "SpeedButton30"}};
  for (const auto& p : transformpanels) {
    if (sichtbar(f, p[0])) {
      knopfklick(p[1]);
      Ankerx = -1;
      Ankery = -1;
      return;
    }
  }
  if (Kontextmenuklick == 1) {
    Kontextmenuklick = 0;
    return;
  }
  if (Klick1 == 1 && (Funktionscode == 800 || Funktionscode == 801)) abbrechen(Werkzeugeinheit::zeichnen);
  if (Klick1 == 1 && Funktionscode != 39 && Werkzeugauswahlanzahl == 0) f.pfeilaktiv();
  switch (Funktionscode) {
    case 25:
    case 39:
      abbrechen(Werkzeugeinheit::zeichnen);
      break;
    case 311:
      abbrechen(Werkzeugeinheit::messen);  // messenbeenden
      break;
    case 9:
    case 35:
      abbrechen(Werkzeugeinheit::flaeche);
      break;
    case 702:
      abbrechen(Werkzeugeinheit::wand);
      break;
    case 107:
      abbrechen(Werkzeugeinheit::pfeil);
      break;
    default:
      f.clr();
      // back to the first click; a later stage left set would still be served
      // (the mouse-up of a drag would complete it)
      Klick1 = 1;
      Klick2 = Klick3 = Klick4 = Klick5 = 0;
      if (Werkzeugauswahlanzahl > 0) {
        f.Figurzeichnen();
        Werkzeugauswahlanzahl = 0;
      }
      break;
  }
}

// ---- navigation keys -------------------------------------------------------

int32_t schritt(int32_t pixel) {
  const double s = std::round(core::weltlaenge(double(pixel)) / 8);
  if (!(s >= 1)) return 1;  // also NaN
  return s > double(std::numeric_limits<int32_t>::max() / 4) ? std::numeric_limits<int32_t>::max() / 4 : int32_t(s);
}

int32_t verschoben(int32_t position, int32_t schritt) {
  const int64_t p = int64_t(position) + schritt;
  return int32_t(std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void rollen(TFenster& f, int32_t dx, int32_t dy) {
  if (dx != 0) hscrollbarsetzen(f.zoom, verschoben(f.zoom.hscrollbar.Position, dx));
  if (dy != 0) vscrollbarsetzen(f.zoom, verschoben(f.zoom.vscrollbar.Position, dy));
}

void navigation(TFenster& f, int32_t key) {
  Tastensperre = 1;
  Fangbeibewegung = 0;
  Cursorposition = platform::cursorPos();
  const int32_t sx = schritt(f.ClientWidth());
  const int32_t sy = schritt(f.ClientHeight());
  if (Tastenpause)
    Tastenpause(100);
  else
    platform::pause(100);

  bool sperre = true;  // the move that follows is ignored
  switch (key) {
    case vk::LEFT:
    case vk::NUMPAD0 + 4:
      rollen(f, -sx, 0);
      break;
    case vk::RIGHT:
    case vk::NUMPAD0 + 6:
      rollen(f, sx, 0);
      break;
    case vk::UP:
    case vk::NUMPAD0 + 8:
      rollen(f, 0, -sy);
      break;
    case vk::DOWN:
    case vk::NUMPAD0 + 2:
      rollen(f, 0, sy);
      break;
    case vk::NUMPAD0 + 7:
      rollen(f, -sx, -sy);
      break;
    case vk::NUMPAD0 + 9:
      rollen(f, sx, -sy);
      break;
    case vk::NUMPAD0 + 1:
      rollen(f, -sx, sy);
      break;
    case vk::NUMPAD0 + 3:
      rollen(f, sx, sy);
      break;
    case vk::NUMPAD0:
      alleszeigen(f.zoom, false);
      break;
    case vk::ADD:
      ansichtvergroessern(f.zoom);
      f.cursorclip(1);
      break;
    case vk::SUBTRACT:
      ansichtverkleinern(f.zoom);
      break;
    case vk::MULTIPLY:
      hineinzoomen(f.zoom, 1.414);
      break;
    case vk::DIVIDE:
      herauszoomen(f.zoom, 1.414);
      break;
    case vk::F1 + 7:  // F8
      sperre = false;
      if (Funktionscode == 39 && Makrorahmenmodus == 1) {
        // the handle of the macro frame on the cross: centre, then the four corners
        if (Einfuegebezug >= 0 && Einfuegebezug < 4)
          ++Einfuegebezug;
        else if (Einfuegebezug == 4)
          Einfuegebezug = 0;
        f.Figurzeichnen();
      } else if (Funktionscode == 119) {
        tastendienstaufrufen(core::fensterdienste().pfeil_gummiband2);
        Ankerx = -1;
        Ankery = -1;
        tools::fuehrungspunktweiter();  // the next move takes the next reference point
        Wiederholbewegung = 1;
        f.ZeichenflaecheMouseMove(0, Mausx, Mausy);
      }
      break;
    case vk::PRIOR:
      sperre = false;
      tastendienstaufrufen(core::fensterdienste().NchsterPlanteil1Click);
      break;
    case vk::NEXT:
      sperre = false;
      tastendienstaufrufen(core::fensterdienste().VorherigerPlanteil1Click);
      break;
    default:
      sperre = false;
      break;
  }
  // after the action: its repaint clears the lock
  if (sperre) Bewegungssperre = 1;
}

}  // namespace

void TFenster::FormKeyDown(int32_t& Key, Shiftzustand Shift) {
  Umschalttaste = 0;
  Strgtaste = 0;
  Alttaste = 0;
  if (Shift == ssShift) Umschalttaste = 1;
  if (Shift == ssCtrl) Strgtaste = 1;
  if (Shift == ssAlt) Alttaste = 1;

  if (Key == vk::RETURN && sichtbar(*this, "Koordinateneingabe")) {
    tastendienstaufrufen(core::fensterdienste().Button2Click);
  } else if (Key == vk::SPACE) {
    leertaste(*this);
  } else if (Key == vk::ESCAPE) {
    escape(*this);
  } else if (dummyhatfokus() && Tastensperre == 0) {
    navigation(*this, Key);
  }
}

void TFenster::FormKeyPress(char32_t& Key) {
  // A capital Q in the first x field confirms the typed coordinates; the
  // letter itself does not reach the field.
  if (Key == U'Q' && fokusname() == "x1eingabe") {
    Key = 0;
    tastendienstaufrufen(core::fensterdienste().Button2Click);
    return;
  }
  if (!dummyhatfokus()) return;
  Fangbeibewegung = 0;
  Cursorposition = platform::cursorPos();
}

void TFenster::FormKeyUp(int32_t& Key, Shiftzustand Shift) {
  if (Shift != ssShift) Umschalttaste = 0;
  if (Shift != ssAlt) Alttaste = 0;
  if (Shift != ssCtrl) Strgtaste = 0;
  Tastensperre = 0;
}

}  // namespace kv::app
