#pragma once
// What the macro language needs of the main window, filled by the main
// window at start-up (app/). Empty in tests unless a test fills them.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::macro {

struct Makrodienste {
  std::function<void(int32_t eintrag)> objektzeichnen;  // draws one entry at once
  std::function<void()> neuzeichnen;                    // repaints the drawing area
  std::function<void()> panelmodusein;                  // main window into panel mode
  std::function<void()> panelmodusaus;
  std::function<void(int32_t ms)> pause;                // pause processing window messages
  std::function<void()> nachrichtenverarbeiten;         // pending window messages
  std::function<void(bool sichtbar)> makropanel;        // the panel "Makro läuft..."
  std::function<void()> hinweispanelverbergen;          // the main window's hint panel
  std::function<void()> alleentmarkieren;               // unmarks every object of the drawing
  std::function<void()> zweitfarbezeigen;               // the secondary-colour panel after Zweitfarbe changed
  std::function<void()> editorbeiseite;                 // moves the editor out of sight (keeps Editorlinks)
  std::function<void()> editorzurueck;                  // puts it back from Editorlinks
  std::function<void()> editorschliessen;               // closes the editor form
  std::function<void()> fortsetzungplanen;              // the editor's resume timer (100 ms)
  std::function<void()> dialogformfreigeben;            // frees the temporary dialog form
  std::function<void()> dialogzustandzuruecksetzen;     // the dialog builder's switches at a fresh run
  std::function<void()> temporaereszeichnungloeschen;   // TFenster.clr before waiting for a click
  std::function<void()> funktionstarten;                // TFenster.startparameter for Funktionscode
  std::function<void()> farbenanzeigen;                 // colour panels show Zeichenfarbe and Zweitfarbe
  std::function<void()> schrittzurueck;                 // the undo tool button ("Schritt zurück")
  std::function<void()> gesamtesblatt;                  // zooms to the whole sheet ("&Gesamtes Blatt")
  std::function<void()> makroabbruchfreigeben;          // enables the macro-cancel button while a dialog waits
  std::function<void(const std::string& datei)> bemassungsprofilanwenden;  // SETMASPROFILE: the style dialog loads the profile and confirms it
  std::function<void(const std::string& datei, double x, double y, double breite, double hoehe)> makrobitmap;  // PICTURE: the picture file into the drawing
};
Makrodienste& makrodienste();

}  // namespace kv::macro
