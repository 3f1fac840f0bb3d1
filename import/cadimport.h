#pragma once
// The CAD import driver: loads a foreign CAD file through the CAD library and
// turns the entities of the chosen layout (or of every block) into drawing
// objects on a new layer named after the file, as one undo step.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "import/importbericht.h"
#include "import/importzustand.h"

namespace kv::cad {
class TkxCADImage;
struct TkxIterateState;
}  // namespace kv::cad

namespace kv::import {

// The outcome of one import.
enum class Importstatus : uint8_t {
  importiert,    // the file was read and its entities converted
  unbekannt,     // the extension is not one of the CAD files: nothing changed
  nichtlesbar,   // the reader refused the file: nothing changed, Fehlermeldung holds its message
  keinLeser,     // the format is known but cannot be read here: nothing changed
  keinPlanteil,  // every layer is in use: nothing changed
  zugross,       // its blocks expand beyond every measure: refused, nothing changed
  nurausgelassenes,  // it holds only kinds the import does not convert: nothing changed
  abgebrochen,   // the walk was stopped (by the user or past the limit); what it made stays
};

struct Importergebnis {
  Importstatus Status{Importstatus::unbekannt};
  std::string Fehlermeldung;  // German message for the user, empty when imported
  int32_t Objekte{};          // entries created
  Importbericht Bericht;      // what was not brought over
};

// The file kinds of the extension table.
enum class CADFormat : uint8_t { keins, DXF, DWG, HPGL, SVG, CGM };
// The format of a file by its lower-cased extension ("plan.DXF" is DXF).
CADFormat formatvon(const std::string& Dateiname);
// A new image of the format's picture class; null for a format without a
// reader here.
std::unique_ptr<cad::TkxCADImage> cadbildfuer(CADFormat f);
// The message for a format whose reader the program does not have.
std::string ohneleser(CADFormat f);
// The German message for a DWG file the CAD library refused (`grund` its
// English reason): a release newer than any reader, one whose reader is
// still missing, or a damaged file. `keinleser` tells the first two apart.
std::string dwgablehnung(const std::string& Dateiname, const std::string& grund, bool* keinleser = nullptr);
// True when the loaded drawing has no object in any layout (with `bloecke`:
// in any block); the reader takes any text as a drawing. The message then.
bool ohnezeichnungsobjekte(cad::TkxCADImage& bild, bool bloecke);
std::string ohneobjekte(const std::string& Dateiname);

// The progress line of a running import after `objekte` objects, and the
// message of an import that ended early (at the blocks' limit with
// `grenze`, else cancelled) with what it had taken over.
std::string importiertbisher(int64_t objekte);
std::string importabbruchmeldung(bool grenze, int64_t objekte);

// The program's line style for a CAD line-type name (case ignored); 0 when
// the name is not in the table.
int8_t linienstilzuordnen(const std::string& Name);

class TDWG2007Dialog {
 public:
  TDWG2007Dialog();
  ~TDWG2007Dialog();
  TDWG2007Dialog(const TDWG2007Dialog&) = delete;
  TDWG2007Dialog& operator=(const TDWG2007Dialog&) = delete;

  // Imports the CAD file Dateiname into the drawing. A file that cannot be
  // read leaves the drawing as it was; its message is shown and returned.
  // The objects made are the entries Importanfang+1 .. Objektanzahl.
  Importergebnis importieren(const std::string& Dateiname);

  // Checks the format variant in the first 512 bytes of the file and asks the
  // user about unknown or too new variants; sets global::Importabgelehnt.
  void checkdwgversion(const std::string& Dateiname);

  // The 4 characters after "AC1" (or from the second byte) of the first 512
  // bytes of the file; empty when the file cannot be opened.
  static std::string dwgversion(const std::string& Dateiname);

  // The preview commands of the form (reachable only by keyboard focus).
  // "Open CAD..." without its file dialog: loads the file into the preview
  // image and fills the layout list (Blattwahl 1 when the drawing's paper
  // space is active, else 0); false when it has no reader here or cannot be
  // read.
  bool Button1Click(const std::string& Dateiname);
  // "Save as text...": converts the current layout of the preview image like
  // an import (on a new layer named after the previewed file, one undo
  // step) and writes the description log to Zieldatei unless it is empty.
  // False without a preview image or a free layer.
  bool btnSaveAsTxtClick(const std::string& Zieldatei);
  std::unique_ptr<cad::TkxCADImage> Vorschaubild;  // the image shown by the form
  std::string Vorschaudatei;
  int Blattwahl{};  // the layout item the preview selected

  // The layout list of the loaded image (blattlistefuellen): its names, item 0 chosen.
  const std::vector<std::string>& Blaetter() const { return Blattnamen; }

  // True when left <= x <= right and top <= y <= bottom of Importrahmen
  // (screen units); for a point outside, whether Cliprahmenignorieren is set.
  // The object store's three-point arc asks it while this driver imports.
  bool inviewport(double x, double y) const;
  // The clip rectangle in screen units: left, top, right, bottom.
  std::array<double, 4>& Importrahmen() { return Rahmen; }

  // State of the last import.
  std::unique_ptr<cad::TkxCADImage> Importbild;
  double Importdrehung{};
  uint8_t Blockimport{};
  std::string Importblockname;
  // Description log of the walk (flat polylines write to it).
  std::vector<std::string> Importprotokoll;

 private:
  friend class Konvertierung;
  void blattlistefuellen(cad::TkxCADImage& bild);
  void importplanteilanlegen(uint8_t n, const std::string& Dateiname);
  void fensterpruefunganmelden();
  // Importrahmen from the extents of the image's current layout.
  void rahmensetzen(const cad::TkxCADImage& bild);
  void fortschritt();
  // Whether the user wants the walk stopped: Esc and the answer Yes.
  bool abbruchgewuenscht();
  bool Weiterimportieren = false;  // the user answered No during this import

  std::array<double, 4> Rahmen{};
  std::vector<std::string> Blattnamen;
  std::unique_ptr<cad::TkxIterateState> Laufzustand;  // the walk record
  int32_t Fortschrittanfang{};
  int32_t Fortschrittmarke{};
};

// The driver, made on first use, lives as long as the program.
TDWG2007Dialog& DWG2007Importdialog();

}  // namespace kv::import
