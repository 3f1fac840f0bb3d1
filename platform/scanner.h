#pragma once
// Scanners and cameras through SANE: the list of sources, a scan of one
// source into memory with the device's default settings, and its three
// outcomes (a picture, cancelled, failed).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::platform {

struct Scanquelle {
  std::string name;  // the device name SANE opens it by
  std::string hersteller, modell, art;
  // "Hersteller Modell (Art)" for the selection list.
  std::string anzeigename() const;
};

enum class Scanergebnis : uint8_t { bild, abgebrochen, fehler };

// The interface is closed with `entladen` by whoever loaded it, while the
// program still runs: at the program's exit (a static object's destructor)
// the scanner library's own parts may be gone already, so the destructor
// leaves it alone.
class Scanner {
 public:
  Scanner() = default;
  ~Scanner() = default;
  Scanner(const Scanner&) = delete;
  Scanner& operator=(const Scanner&) = delete;

  // Loads the scanner interface; false when SANE cannot be started.
  bool laden();
  bool geladen() const { return geladen_; }
  // The sources found (empty when none is connected or the interface is not loaded).
  std::vector<Scanquelle> quellen();
  // Scans one page of the source into `bild` by memory transfer. `abbrechen`,
  // asked between blocks, cancels the transfer when it answers true. A
  // failure leaves a German message in `fehler`.
  Scanergebnis scannen(const std::string& quelle, Image& bild, std::string& fehler,
                       const std::function<bool()>& abbrechen = {});
  // Closes the interface (nothing when it is not loaded); `laden` opens it again.
  void entladen();

 private:
  bool geladen_ = false;
};

// The selection dialog of the sources: the index of the chosen one, -1 when
// the user cancels or there is none.
int32_t scanquellewaehlen(const std::vector<Scanquelle>& quellen);

}  // namespace kv::platform
