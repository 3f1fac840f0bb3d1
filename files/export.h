#pragma once
// "Zeichnung exportieren": the drawing (or the active layer or sub-layer) as
// DXF through the external converter, as an enhanced metafile of the active
// sheet under a ".WMF" name, or as a drawing file under another name. The
// DXF route writes the VAZ file "TMPDXF00.VAZ" and the transfer file
// "dxftransfer.dat" in the program folder and hands the target to the
// converter; without a converter the user is told so and the VAZ file stays.
#include <cstdint>
#include <functional>
#include <string>

#include "core/global.h"
#include "platform/filedialog.h"
#include "platform/metafile.h"

namespace kv::global {

// While the renderer draws into an export metafile (the renderer's switch).
inline uint8_t& Metafileausgabe = Metafileexportaktiv;

}  // namespace kv::global

namespace kv::files {

// The export dialog "Zeichnung exportieren" (filter 1 DXF, 2 WMF, 3 VAZ, 4 drawing).
platform::SaveDialog& SaveDialog4();

// What the export hands its work to: the real VAZ writer unless replaced
// (tests); the save command and the repaint are installed by the file commands.
struct Exportdienste {
  // The VAZ writer: writes the drawing to core::SaveDialog1.FileName; throws
  // when the file cannot be written.
  std::function<void()> vazschreiben;
  // The save command under core::SaveDialog1.FileName.
  std::function<void()> zeichnungsichern;
  // The main window's status panel text (empty clears it).
  std::function<void(const std::string&)> statustext;
  // Repaint of the drawing area after an export.
  std::function<void()> neuzeichnen;
};
Exportdienste& exportdienste();

// The export command: dialog, then the chosen form. The current drawing name
// is the same afterwards.
void zeichnungexportieren();

// The commands that call the export: each sets the dialog's filter (and
// title and scope flag), exports, gives the title back and repaints.
void DXF2Click();                         // "&DXF...", filter 1
void WMF3Click();                         // "&Windows Metafile...", filter 2
void AktuellenPlanteilspeichern1Click();  // "Aktuelle Ebene e&xportieren...": Nurplanteil
void AktuelleFoliespeichern1Click();      // "Aktuelle Unterebene exportieren...": Nurfolie
// "System exportieren" of the structural and tributary-area modules: the
// module's title ("FE-System exportieren"), filter 4, Systemexportaktiv and
// Nurplanteil set around the export.
void systemexportieren(const std::string& titel);

// Starts the DXF converter with the target name followed by the flag "0";
// the VAZ name is passed and not used. A converter that cannot be started
// tells the user (German) and nothing else happens.
void dxfkonverterstarten(const std::string& vazdatei, const std::string& ziel);

// The export's name: with `systemexport` the extension is made ".kxz"
// (compared exactly); then a name whose upper-case extension is not ".DXF",
// ".WMF" or ".KXZ" loses its extension and gets the filter's (1 ".DXF",
// 2 ".WMF", 3 ".VAZ", 4 ".KXZ"). `endung` receives the upper-case extension.
std::string exportname(const std::string& gewaehlt, int32_t filterindex, bool systemexport, std::string& endung);

// The mapping of a picture of `breite` by `hoehe` millimetres into a
// metafile: the longer side spans 32,000 logical units.
struct Metafileabbildung {
  double s = 1;            // millimetres per logical unit
  int32_t W = 0, H = 0;    // logical size (window extent)
  int32_t vpx = 0, vpy = 0;  // viewport extent: millimetres × 2.8
  int32_t rahmenx = 0, rahmeny = 0;  // physical size in 0.01 mm
};
Metafileabbildung metafileabbildung(double breite, double hoehe);

// Renders entries 0..Objektanzahl with the world point (ursprungx,
// ursprungy) at the logical origin into an enhanced metafile laid out by `a`
// (MM_ISOTROPIC, window extent W by H, viewport extent vpx by vpy, frame
// rahmenx by rahmeny hundredths of a millimetre).
platform::Metafile metafilezeichnen(const Metafileabbildung& a, int32_t ursprungx, int32_t ursprungy);

// Writes the metafile of the active sheet to `datei`; false (the user told)
// when the file could not be written.
bool blattmetafileschreiben(const std::string& datei);

}  // namespace kv::files
