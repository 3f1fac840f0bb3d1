#include "files/ladeabbruch.h"

#include "core/fenster_dienste.h"
#include "platform/ereignisse.h"

namespace kv::files {

void TLadenabbruch::Button1Click() {
  global::Folgendesverwerfen = 1;
  Geschlossen = true;
}

void TLadenabbruch::Button2Click() { Geschlossen = true; }

void TLadenabbruch::Button3Click() {
  global::Allesverwerfen = 1;
  Geschlossen = true;
}

void TLadenabbruch::Button4Click() {
  auto& hilfe = core::fensterdienste().hilfezeigen;
  if (hilfe) hilfe(Hilfethema);
}

void ladenabbruchvorbereiten() {
  if (!escgedrueckt) platform::asyncKeyState(platform::vk::ESCAPE);  // drops the mark of an earlier press
}

void ladenabbruchpruefen() {
  global::Folgendesverwerfen = 0;
  global::Allesverwerfen = 0;
  // A press let go again between two polls counts as well: the messages of
  // one progress step may hold both.
  const bool esc = escgedrueckt ? escgedrueckt() : platform::asyncKeyState(platform::vk::ESCAPE) != 0;
  if (esc && ladenabbruchzeigen) ladenabbruchzeigen();
}

}  // namespace kv::files
