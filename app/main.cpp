#include <cstdio>

#include "app/kommandozeile.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"

int main(int argc, char** argv) {
  kv::app::kommandozeilesetzen(argc, argv);
  kv::core::systemtexteladen();
  kv::platform::installFreeTypeFonts();
  kv::render::textmessungankanvasbinden();
  kv::render::linienmustercodesvorbelegen();
  kv::core::objektspeicherzuruecksetzen();
  std::printf("Kartevo: Objektspeicher bereit (%d Einträge). Das Hauptfenster folgt in einem späteren Schritt.\n",
              kv::core::Objektanzahl);
  kv::core::systemtextefreigeben();
  kv::global::globalefreigeben();
  return 0;
}
