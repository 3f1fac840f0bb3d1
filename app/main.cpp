// Program entry: the units are set up, the system texts loaded, then the
// main window and the forms that live as long as the program are created and
// the message loop runs until the main window closes.
#include "app/cadbibliothek.h"
#include "app/hauptfenster_form.h"
#include "app/kommandozeile.h"
#include "app/programm.h"
#include "commands/befehle.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "import/importoptionen_form.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"

int main(int argc, char** argv) {
  kv::app::kommandozeilesetzen(argc, argv);
  kv::platform::installFreeTypeFonts();
  kv::render::textmessungankanvasbinden();
  kv::render::linienmustercodesvorbelegen();
  kv::core::systemtexteladen();
  // Before any CAD file is read: external references, the entity classes.
  kv::app::cadbibliothekstarten();
  kv::app::einheiteninstallieren();
  kv::commands::befehleinstallieren();
  // the import's dialogs, the batch converter's window among them
  kv::import::importformulareinstallieren();
  const int ergebnis = kv::app::hauptfensterausfuehren(argc, argv);
  kv::core::systemtextefreigeben();
  kv::global::globalefreigeben();
  return ergebnis;
}
