#pragma once
// The CAD import driver: loads a foreign CAD file through the CAD library and
// turns the entities of the chosen layout (or of every block) into drawing
// objects on a new layer named after the file, as one undo step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dwgimport.h"

namespace kv::cad {
class TkxCADImage;
class TkxDXFEntity;
}  // namespace kv::cad

namespace kv::global {
inline uint8_t Importabgelehnt{};          // the user refused a file of an unknown or too new format variant
inline uint8_t Importaktuellesplanteil{};  // 1: the import goes to the current layer, no layer is created
inline uint8_t Importplanteil{};           // number of the layer the last import created
inline uint8_t Blockweiseimportieren{};    // import option: every block becomes one group
}  // namespace kv::global

namespace kv::import {

// The outcome of one import.
enum class Importstatus : uint8_t {
  importiert,      // the file was read and its entities converted
  unbekannt,       // the extension is not one of the CAD files: nothing changed
  nichtlesbar,     // the reader refused the file: nothing changed, Fehlermeldung holds its message
  keinLeser,       // the format is known but cannot be read here: nothing changed
  keinPlanteil,    // all layers are in use: nothing changed
};

struct Importergebnis {
  Importstatus Status{Importstatus::unbekannt};
  std::string Fehlermeldung;  // German message for the user, empty when imported
  int32_t Objekte{};          // entries created
};

// The layout chooser shown when a file holds several layouts: receives the
// layout names, returns the index chosen. Without one (tests, batch
// conversion) the first layout is taken.
using Blattwahl = std::function<int(const std::vector<std::string>& Namen)>;

class TDWG2007Dialog {
 public:
  TDWG2007Dialog();
  ~TDWG2007Dialog();

  // Imports the CAD file Dateiname into the drawing. Failures leave the
  // drawing as it was and are reported in the result (no message box).
  Importergebnis importieren(const std::string& Dateiname);

  // Checks the format variant in the first 512 bytes of the file and asks the
  // user about unknown or too new variants; sets global::Importabgelehnt.
  void checkdwgversion(const std::string& Dateiname);

  // The 4 characters after "AC1" (or from the second byte) of the first 512
  // bytes of the file; empty when the file cannot be opened.
  static std::string dwgversion(const std::string& Dateiname);

  // The names of the layouts of the loaded image.
  std::vector<std::string> Blaetter() const;

  Blattwahl Blattauswahl;

  // State of the last import.
  std::unique_ptr<cad::TkxCADImage> Importbild;
  double Importdrehung{};
  uint8_t Blockimport{};
  std::string Importblockname;
  std::vector<std::string> Importprotokoll;

 private:
  int32_t Fortschrittanfang{};
  int32_t Fortschrittmarke{};
};

TDWG2007Dialog& DWG2007Importdialog();

}  // namespace kv::import
