#pragma once
// The FE input file "*.s15" of the partner's slab program: the plate's
// extents, the division into regions and elements, openings, thickness
// areas, supports and bedding areas as ranges of mesh-line numbers, the
// partner project data and the fixed lines of the partner's defaults.
// Windows-1252 text, one value or value group a line, CR LF. Also the
// reader with which the tributary-area module takes a slab system over.
// The helpers for the partner files of the floor-plan module live here too.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "structural/fe_netz.h"

namespace kv::structural {

// The partner project data as its dialog left them (texts UTF-8).
struct FEProjektangaben {
  std::string projekt, position, datum, bemerkung;
  int32_t projektnummer = 0;
};

// The text with its first "," replaced by ".".
std::string fekommapunkt(std::string text);
// Shortest decimal text of up to 15 significant digits, "." as separator.
std::string fezahltext(double wert);
// The chosen file name with the module's extension: an extension that
// differs (case-sensitive) is replaced, a missing one appended.
std::string fedateiendung(const std::string& name, const std::string& endung);
// Proposed file name: folder, "/", position, "-", remark, extension.
std::string fevorschlagsname(const std::string& ordner, const std::string& position, const std::string& bemerkung,
                             const std::string& endung);

// A row of a division grid as its cells hold it: "Teillänge", "Anz. Reihen",
// "Summe Reihen", "Elementlänge", "Restlänge" in the user's number format.
using FEZeilentexte = std::array<std::string, 5>;
// The cell texts of a division table row, in the user's number format.
FEZeilentexte fezeilentexte(const FETeilung& t);

// What the writer reads from the dialog.
struct FEDateieingabe {
  std::string lx, ly;  // Edit1, Edit2 (m)
  std::string dicke;  // Edit3
  std::string bettungsziffer;  // Edit6, either decimal separator
  std::vector<FEZeilentexte> xtabelle, ytabelle;  // data rows
  std::vector<FEGanzsatz> aussparungen, lager;
  std::vector<FEWertsatz> dicken, bettungen;
  FEProjektangaben projekt;
};

// The bytes of the file; false (and nothing made) with a German message when
// a field or cell holds no number. `plattendicke` gets the thickness read.
bool fedateitext(const FEDateieingabe& e, std::string& bytes, std::string& fehler, double* plattendicke = nullptr);

// A file read back.
struct FEDatei {
  double lx = 0, ly = 0;
  int32_t nx = 0, ny = 0;
  double dicke = 0;
  std::vector<FETeilung> xteilung, yteilung;
  std::vector<std::array<double, 2>> bereiche;  // element length in x and y per region, x rows fastest
  std::vector<FEGanzsatz> aussparungen, lager;
  std::vector<FEWertsatz> dicken, bettungen;
  double bettungsziffer = 0;
  FEProjektangaben projekt;
};

// Reads a file's bytes; false with a German message for a damaged file
// (the result is then undefined but safe to drop).
bool fedateilesen(std::string_view bytes, FEDatei& datei, std::string& fehler);

// Writes the text to `datei` safely (a temporary file renamed over it).
bool fedateischreiben(const std::string& datei, const std::string& bytes, std::string& fehler);

}  // namespace kv::structural
