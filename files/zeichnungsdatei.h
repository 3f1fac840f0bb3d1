#pragma once
// The drawing file (".kxz", ".A11", ".BAK", autosave and emergency copies):
// the reader that fills the object store and the document state from it, and
// the writer that assembles the whole file in memory and puts it on disk
// through a temporary file (the emergency copy goes to the disk piece by
// piece while it is assembled).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/datenstrom.h"

namespace kv::files {

// What the reader and the writer show while they run. Every hook may be
// empty.
struct Dateianzeige {
  std::function<void(const std::string& text)> status;        // status panel text
  std::function<void(bool sichtbar, int32_t prozent)> fortschritt;  // progress gauge
  std::function<void(int32_t eintraege)> objektzahl;           // entry count beside the gauge (negative: hide)
  std::function<void()> nachrichten;                           // let pending window messages run
  std::function<std::string()> druckername;                    // the printer in use
  std::function<void(const std::string& name)> druckerwaehlen;  // select the installed printer of that name
  // The hatch error dialog "Fehlende Schraffuren" with the missing names.
  std::function<void(const std::vector<std::string>& namen)> fehlendeschraffuren;
};
Dateianzeige& dateianzeige();

// What the last read of a drawing left out. The reader loads what a damaged
// or cut-short file holds; the open commands tell the user and keep the
// file from being overwritten by a plain save.
struct Ladebericht {
  bool ohneende = false;      // the data ended before the end record "Z"
  int32_t uebersprungen = 0;  // damaged blocks and records skipped
  int32_t objekte = 0;        // entries read
  int32_t ungueltig = 0;      // objects left out: a coordinate infinite or no number
  // The user stopped the read ("Alles Folgende verwerfen") before the end of
  // the file: what follows is not in the drawing, though the file is sound.
  bool abgebrochen = false;
  bool unvollstaendig() const { return ohneende || uebersprungen > 0 || ungueltig > 0; }
};
// Filled by every call of zeichnungladen and zeichnungladendaten.
Ladebericht& ladebericht();

// Reads the drawing file `datei` into the store and the document state;
// replaces the drawing (the caller emptied the store) or, with
// Zeichnungeinfuegen 1, adds to it. Failure: Ladefehler 1 (with
// Allesverwerfen 1 when the reason was shown already).
void zeichnungladen(const std::string& datei);
// The same from bytes in memory; `datei` names them (its extension decides
// the ".A11" form). With `puffer` (the buffer that holds `daten`) the pages
// of the entries read go back to the system while the load goes on.
class Dateipuffer;
void zeichnungladendaten(std::string_view daten, const std::string& datei, Dateipuffer* puffer = nullptr);
// True when the file can be read and starts with the magic of a drawing; a
// caller may ask before it empties the store.
bool zeichnungsdateigueltig(const std::string& datei);

// Writes the drawing to SaveDialog1.FileName (modes Nurplanteil, Nurfolie,
// Notsicherungaktiv).
void zeichnungspeichern();
// Assembles the file for the target name `datei` into `schreiber`; returns
// the number of objects that could not be written. Throws when the assembly
// failed outside its guarded parts.
int32_t zeichnungerzeugen(Dateischreiber& schreiber, const std::string& datei);
// The message of a save that could not write `fehlgeschlagen` objects.
std::string unvollstaendiggespeichert(int64_t fehlgeschlagen);
// The 168 x 168 preview of the sheet as a BMP file.
std::string vorschauerzeugen();

// Installs the writer as the store's save hook (the emergency save) and the
// load-abort question. Called once at start-up.
void zeichnungsdateiinstallieren();

}  // namespace kv::files
