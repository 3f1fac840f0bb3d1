#pragma once
// The file commands: a new empty drawing, open through the drawing open
// dialog or by name (recent files, command line), save under the current
// name with the backup copy and the autosave name, and save as. They keep no
// state of their own: the current name is core::SaveDialog1.FileName, the
// open dialog's name core::Tinfo.OpenDAZDialog1.FileName, and the rest lives
// in the shared state and the main window (which may be absent).
#include <cstdint>
#include <functional>
#include <string>

#include "files/dateinamen.h"
#include "platform/filedialog.h"

namespace kv::app {

// The readers and the writer the commands hand a file to. Each is installed
// by dateibefehleinstallieren; tests put their own in.
struct Dateibefehlsdienste {
  // The drawing reader; a failed read leaves Ladefehler = 1.
  std::function<void(const std::string& datei)> zeichnungladen;
  // The drawing writer: writes the drawing to core::SaveDialog1.FileName;
  // false when the file could not be written (the writer told the user).
  std::function<bool()> zeichnungschreiben;
  // The VAZ reader; a failed read leaves Ladefehler = 1.
  std::function<void(const std::string& datei)> vazladen;
  // The FVG and ZOR readers of the foreign-drawing import; they read the
  // open dialog's file. Without them a file of their kind counts as a
  // failed read.
  std::function<void()> fvgimport;
  std::function<void()> dvgimport;
};
Dateibefehlsdienste& dateibefehlsdienste();

// The main window's save dialog "SaveDialog1" (title "Zeichnung speichern").
// Its FileName is taken from core::SaveDialog1 when it is shown and given
// back on OK.
platform::SaveDialog& Speicherdialog();

// "&Neue Zeichnung ", "Zeichnung sch&ließen", the first showing: an empty,
// unnamed drawing with layer 1 and sub-layer 1.
void neuezeichnung();
// "Zeichnung &öffnen..." and the drawing import: the open dialog, then the
// reader for the chosen file's extension (added to the drawing while
// Zeichnungeinfuegen is 1). False when the dialog was cancelled: then
// nothing was read and the drawing is as it was.
bool zeichnungoeffnen();
// A recent-file entry or the command line: opens the named file.
void dateioeffnen(const std::string& datei);
// "Zeichnung &speichern": saves under the current name (while Autosavelaeuft
// is set: the autosave copy). False when nothing was written.
bool zeichnungsichern();
// "Zeichnung speichern &unter...": asks for a name, then saves; Cancel sets
// Speichernabgebrochen.
void speichernunterdialog();
// Closes the drawing after a failed read: the autosave files are deleted
// (when so set) and an empty drawing takes its place.
void zeichnungschliessen();

// ---- names -------------------------------------------------------------------

// The drawing's name with ".KXZ" and its autosave copy's name (files/dateinamen.h).
using files::autosavename;
using files::zeichnungsname;
// The backup name of a drawing named "….KXZ": "….BAK".
std::string sicherungsname(const std::string& datei);
// The proposal of the save-as dialog: the current name with ".kxz" as its
// extension ("Neue Zeichnung.kxz" for an unnamed drawing).
std::string speichernvorschlag(const std::string& datei);
// The folder part of a file name, with its separator; empty without one.
std::string ordnervon(const std::string& datei);
// Today's date as the project data show it ("13.12.2026").
std::string heute();
// The program-named file: the program's path with the extension ".KXZ".
std::string programmzeichnungsname();

// The drawing is what a cut-short or damaged read left of the file of this
// name (empty: none). While the drawing bears that name the save item stays
// off, the save dialog proposes another name, and the automatic save writes
// the autosave copy as it does for any named drawing.
inline std::string Teilgeladen;
// True while the drawing is such a part of the file it is named after.
bool teilzeichnung();
// The save dialog's proposal for a drawing that is part of the file `datei`:
// "Haus.kxz" gives "Haus_unvollständig.kxz".
std::string teilzeichnungsvorschlag(const std::string& datei);

// Installs what the drawing reader and writer show in the main window:
// the status text, the gauge "Fortschrittsanzeige" and the entry count
// "Label16", the window messages between progress steps (Esc reaches the
// key table), and the printer written into and selected from the drawing.
void dateianzeigeinstallieren();

// Installs neuezeichnung, dateioeffnen, zeichnungoeffnen, Sichern1Click
// (zeichnungsichern) and speichernunterdialog as services of the main
// window, the real readers and writer as Dateibefehlsdienste, and the save
// command, the closing of the drawing and the repaint where the export, the
// clipboard copy and the VAZ reader ask for them.
void dateibefehleinstallieren();

}  // namespace kv::app
