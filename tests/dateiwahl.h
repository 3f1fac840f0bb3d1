// Test stand-in for the file dialog: answers every file dialog with a fixed
// name (or as cancelled) and keeps what each was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/filedialog.h"

namespace kv::test {

struct Dateiwahl : platform::DialogHandler {
  std::string antwort;  // empty: cancelled
  std::string titel, vorschlag;  // of the last dialog
  std::vector<std::string> vorschlaege;  // of every dialog
  int aufrufe = 0;

  Dateiwahl() : vorher(platform::setDialogHandler(this)) {}
  ~Dateiwahl() override { platform::setDialogHandler(vorher); }
  Dateiwahl(const Dateiwahl&) = delete;
  Dateiwahl& operator=(const Dateiwahl&) = delete;

  bool fileDialog(platform::FileDialog& d) override {
    ++aufrufe;
    titel = d.Title;
    vorschlag = d.FileName;
    vorschlaege.push_back(d.FileName);
    if (antwort.empty()) return false;
    d.FileName = antwort;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }

 private:
  platform::DialogHandler* vorher;
};

}  // namespace kv::test
