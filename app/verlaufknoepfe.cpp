#include "app/verlaufknoepfe.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/steuerelemente.h"

namespace kv::app {

namespace {

Steuerelement* element(const char* name) {
  Steuerelemente* el = core::hauptfensterelemente();
  return el ? &(*el)(name) : nullptr;
}

void werkzeugwaehlen(uint16_t code) {
  const auto& h = core::hauptfenster();
  if (h.clr) h.clr();
  global::Funktionscode = code;
  global::Letzteswerkzeug[wgVerlaeufe] = code;
  core::Punktanzahl = 0;
  if (Steuerelement* e = element("Eckenpanel3")) e->Visible = code == 406;
  if (h.startparameter) h.startparameter();
}

void farbmodell(uint8_t hls) {
  global::VerlaufHLS = hls;
  if (Steuerelement* e = element("CheckBox9")) e->Visible = hls == 1;
}

}  // namespace

void verlaufknoepfeinstallieren() {
  for (uint16_t code = 400; code <= 407; ++code)
    knopfbefehlregistrieren("Verlaufknopf" + std::to_string(code), [code] { werkzeugwaehlen(code); });
  knopfbefehlregistrieren("vRGB", [] { farbmodell(0); });
  knopfbefehlregistrieren("vHLS", [] { farbmodell(1); });
  knopfbefehlregistrieren("CheckBox9", [] {
    const Steuerelement* e = element("CheckBox9");
    global::Farbkreisgegenuhrzeigersinn = e && e->Checked ? 1 : 0;
  });
  // the slider's position is the field's number (0..20)
  knopfbefehlregistrieren("TrackBar3", [] {
    Steuerelement* e = element("TrackBar3");
    if (e) e->Position = std::clamp(std::atoi(e->Text.c_str()), 0, 20);
  });
}

}  // namespace kv::app
