/*
 * Gets the preview picture and the drawing information texts out of drawing files and keeps the
 * state of the open dialog's preview panel. Execute() clears that state before the dialog is
 * shown; Dateiwechsel() then runs vorschaulesen() on a selected file and sets picture, visibility
 * and caption together. zeichnungsinformationenlesen() works apart from the panel, on the whole
 * file in memory, and shares only the magic check with the preview.
 */
#include "files/oeffnendialog.h"

#include "files/dateinamen.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/datenstrom.h"

namespace kv::files {

namespace {

// The 9-byte magic field holds one of the two formats with a preview.
bool vorschaukennung(const char* feld) {
  // The first byte is the length of the text after it, so six characters are compared; the last
  // two bytes of the field are not checked.
  return feld[0] == 6 && (std::memcmp(feld + 1, "KW1.00", 6) == 0 || std::memcmp(feld + 1, "ZEI.01", 6) == 0);
}

bool lesen(std::ifstream& f, char* ziel, size_t anzahl) {
  f.read(ziel, std::streamsize(anzahl));
  return size_t(f.gcount()) == anzahl;
}

}  // namespace

bool vorschaudateityp(const std::string& datei) {
  const std::string e = endunggross(datei);
  return e == ".KXZ" || e == ".DAZ" || e == ".ZEI" || e == ".A11" || e == ".BAK";
}

std::optional<std::string> vorschaulesen(const std::string& datei) {
  if (!vorschaudateityp(datei)) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(datei, ec)) return std::nullopt;
  const uint64_t groesse = std::filesystem::file_size(datei, ec);
  if (ec) return std::nullopt;
  std::ifstream f(datei, std::ios::binary);
  if (!f) return std::nullopt;

  char kennung[9];
  if (!lesen(f, kennung, 9) || !vorschaukennung(kennung)) return std::nullopt;
  // Magic, version, layout view, sheet width and height.
  uint64_t position = 16;
  f.seekg(std::streamoff(position));
  char stifte = 0;
  if (!lesen(f, &stifte, 1)) return std::nullopt;
  // The pen count is read as unsigned, so counts above 127 do not turn negative. Each pen takes 8
  // bytes: 24 pens put the preview at 16 + 1 + 192 = 209.
  position += 1 + uint64_t(uint8_t(stifte)) * 8;
  if (position + 3 > groesse) return std::nullopt;
  f.seekg(std::streamoff(position));
  char marke[3];
  if (!lesen(f, marke, 3)) return std::nullopt;
  if (std::memcmp(marke, Satzende, 3) == 0) return std::nullopt;
  // The three bytes just tested belong to the length field when no sentinel stands there, so
  // reading starts again at the same place.
  f.seekg(std::streamoff(position));
  unsigned char laenge[4];
  if (!lesen(f, reinterpret_cast<char*>(laenge), 4)) return std::nullopt;
  const int32_t l = int32_t(uint32_t(laenge[0]) | uint32_t(laenge[1]) << 8 | uint32_t(laenge[2]) << 16 |
                            uint32_t(laenge[3]) << 24);
  // A count beyond the file's end is a preview cut short (never allocated).
  if (l <= 0 || uint64_t(l) > groesse - position - 4) return std::nullopt;
  std::string bild(size_t(l), '\0');
  if (!lesen(f, bild.data(), bild.size())) return std::nullopt;
  return bild;
}

const std::array<const char*, 35> Zeichnungsinformationsfelder = {
    "Name des Auftraggebers", "Anrede", "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2",
    "Zusatz 3", "Bemerkung", "Name des Projektes", "Datum", "Dateiname bei der Erstellung", "Adresse 1",
    "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2", "Zusatz 3", "Bemerkungen", "Name des Zeichners", "Anrede",
    "Adresse 1", "Adresse 2", "Adresse 3", "Zusatz 1", "Zusatz 2", "Zusatz 3", "Bemerkungen",
    "Aktueller Dateiname", "Ebene", "Maßstab", "FreiText", "PS+ Version", "Letzte Änderung von Benutzer",
    "Letzte Änderung am"};

std::vector<std::string> zeichnungsinformationenlesen(const std::string& datei) {
  std::vector<std::string> zeilen;
  std::string daten;
  if (!dateilesen(datei, daten)) return zeilen;
  if (daten.size() < 9 || !vorschaukennung(daten.data())) return zeilen;
  // The block follows the first "{" whose next three bytes are "|}p"; a "{"
  // followed by anything else is passed over with those three bytes.
  size_t i = 0, beginn = std::string::npos;
  while (i < daten.size()) {
    if (daten[i] != '{') {
      ++i;
      continue;
    }
    if (i + 3 >= daten.size()) break;
    if (daten.compare(i + 1, 3, "|}p") == 0) {
      beginn = i + 4;
      break;
    }
    // Skipping all four bytes means that in "{{|}p" the first brace swallows the second and the
    // block is not found.
    i += 4;
  }
  if (beginn == std::string::npos) return zeilen;
  Dateileser leser(daten);
  leser.setzen(beginn);
  try {
    for (const char* bezeichnung : Zeichnungsinformationsfelder) {
      // Each text is read even if it is then left out, because the next field starts where this
      // one ends.
      const std::string text = leser.langtext();
      if (!text.empty() && text[0] != '$') zeilen.push_back(std::string(bezeichnung) + ": " + text);
    }
  } catch (const Dateiende&) {
    // a block cut short lists what it holds
  }
  return zeilen;
}

TOpenDAZDialog::TOpenDAZDialog() { Filter = "Plan (*.DAZ)|*.daz|Backup-Dateien (*.BAK)|*.bak"; }

bool TOpenDAZDialog::Execute() {
  Bildsichtbar = false;
  Vorschaubild.clear();
  Panelcaption.clear();
  FileName.clear();
  Informationsknopfsichtbar = false;
  if (anzeige) return anzeige(*this);
  return platform::FileDialog::Execute();
}

// The error code overload keeps a path that cannot be queried from throwing; it counts as a file
// without preview.
void TOpenDAZDialog::Dateiwechsel(const std::string& datei) {
  std::error_code ec;
  std::optional<std::string> bild;
  if (!datei.empty() && std::filesystem::is_regular_file(datei, ec)) bild = vorschaulesen(datei);
  if (bild) {
    Vorschaubild = std::move(*bild);
    Bildsichtbar = true;
    Panelcaption.clear();
  } else {
    Vorschaubild.clear();
    Bildsichtbar = false;
    Panelcaption = KeinVorschaubild;
  }
}

// Created at the first call and kept, so an installed `anzeige` stays in force for later calls.
TOpenDAZDialog& OpenDAZDialog1() {
  static TOpenDAZDialog dialog;
  return dialog;
}

}  // namespace kv::files
