#include "app/infobefehle_form.h"

#include <cstdlib>

#include "app/einstellungen_bemassung.h"
#include "app/fenster.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "properties/texts/textbearbeiten.h"
#include "properties/texts/texteditor_form.h"
#include "tools/pfeilfunktionen.h"

namespace kv::app {

void textbearbeitenstarten() {
  const int32_t text = global::aktuellesObjekt;
  edit::markierungaufheben();
  if (Fenster) Fenster->rahmenloeschen();
  properties::TfTextEditor& editor = properties::ftexteditor();
  const int32_t zeilenbreite = std::atoi(fensteroptionsfelder.Zeilenbreite.c_str());
  const uint16_t code = global::Funktionscode;
  global::Funktionscode = 500;
  const bool ok = properties::textbearbeiten(
      text, editor.logik, [&editor] { return editor.zeigen(); }, [&editor] { return editor.umbruch(); },
      zeilenbreite > 0 ? zeilenbreite : 200);
  global::Funktionscode = code == 500 ? 100 : code;
  if (ok) {
    fensteroptionsfelder.DefFontName = editor.logik.TextName;
    fensteroptionsfelder.DefTextHeigth = editor.logik.hoehentext();
  }
  if (Fenster) Fenster->Figurzeichnen();
}

void textinfoinstallieren() {
  auto& p = tools::pfeildienste();
  p.textbearbeitenstarten = [] { textbearbeitenstarten(); };
  p.kommentarbearbeitenstarten = [] { textbearbeitenstarten(); };
}

}  // namespace kv::app
