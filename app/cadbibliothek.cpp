#include "app/cadbibliothek.h"

#include <string>

#include "app/befehlsrahmen.h"
#include "app/statuszeile.h"
#include "cad/image/kximage.h"
#include "cad/readers/kxcadstart.h"
#include "platform/ereignisse.h"

namespace kv::app {

void cadbibliothekstarten() {
  // The entity model with its type table and reference hooks, and DXF files
  // as pictures, on the clipboard and as external references; later calls
  // change nothing.
  cad::StartCADLibrary();
  // A CAD drawing placed as a picture shows how far it has come in the
  // status line and stops on Esc; the window goes on answering meanwhile.
  cad::ImageProcessMessages = [](uint8_t prozent) {
    statusfeld(5) = "Zeichnen: " + std::to_string(prozent) + " %";
    statuszeileaktualisieren();
    pause(1);
    return platform::asyncKeyState(platform::vk::ESCAPE) != 0;
  };
}

}  // namespace kv::app
