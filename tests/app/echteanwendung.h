#pragma once
// The whole program's start-up for the window tests that run it on the
// offscreen platform, as its main routine runs it: the command line without
// the test's own arguments, the fonts, text measuring and line patterns, the
// system texts, the CAD library, the units, the commands and the import
// forms; then the application with the filter of the window system's input.
#include <QApplication>

#include "app/cadbibliothek.h"
#include "app/kommandozeile.h"
#include "app/programm.h"
#include "commands/befehle.h"
#include "core/systemtexte.h"
#include "import/importoptionen_form.h"
#include "platform/ereignisse.h"
#include "platform/freetypefonts.h"
#include "render/linienrenderer.h"
#include "render/textrenderer.h"

namespace kv::test {

// The start-up before the application is made, on the command line
// `argc`, `argv` as main() gets it.
inline void programmvorbereiten(int argc, char** argv) {
  app::kommandozeilesetzen(argc, argv);
  platform::installFreeTypeFonts();
  render::textmessungankanvasbinden();
  render::linienmustercodesvorbelegen();
  core::systemtexteladen();
  app::cadbibliothekstarten();
  app::einheiteninstallieren();
  commands::befehleinstallieren();
  import::importformulareinstallieren();
}

struct Echteanwendung {
  int argc = 1;  // the program's name alone; the application keeps a reference
  QApplication anwendung;

  explicit Echteanwendung(char** argv) : anwendung(programmstarten(argc, argv), argv) {
    platform::installInputFilter();
  }

 private:
  static int& programmstarten(int& argc, char** argv) {
    programmvorbereiten(argc, argv);
    return argc;
  }
};

}  // namespace kv::test
