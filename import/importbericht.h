#pragma once
// What a CAD import did not bring over: the entity kinds it does not convert
// with their counts, blocks that insert themselves, and what the reader says
// about a damaged file. Shown in the status line and, when anything was left
// out, in a message.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kv::cad {
class TkxCADImage;
}

namespace kv::import {

// The German name (plural) of an entity kind the conversion does not make
// anything of, by the entity model's type code; empty for a kind that is
// converted or that carries no drawing of its own (vertices, sequence ends,
// viewports, references whose content is walked). Points are named while
// the option "Punkte importieren" is off.
std::string auslassungsart(uint8_t typcode);
// The same for an entity name of the file that the reader could not keep
// ("RAY", "XLINE", "MULTILEADER"); an unknown name stands as it is.
std::string auslassungsartvonname(const std::string& dxfname);
// What the import options leave out, named with the option that brings it
// over.
inline constexpr const char* auslassungpunkte = "Punkte (Option \"Punkte importieren\" ist aus)";
inline constexpr const char* auslassunglinien3d =
    "Linien mit Höhenunterschied (Option \"Z-Koordinaten nicht filtern\" ist aus)";
// What the drawing itself hides (a DXF entity's visibility, SVG's
// visibility and display): the picture does not draw it, so the import does
// not make it either, but names it.
inline constexpr const char* auslassungausgeblendet = "In der Datei ausgeblendete Objekte";
// A metafile (CGM) hides no objects but the edges of its shapes.
inline constexpr const char* auslassungausgeblendetekanten = "In der Datei ausgeblendete Kanten";
inline constexpr const char* auslassungpolylinien3d =
    "Polylinien mit Höhenunterschied, zum Teil (Option \"Z-Koordinaten nicht filtern\" ist aus)";

// What the reader tells about the file beyond its entities. Filled from the
// loaded drawing by `lesehinweise`.
struct Lesehinweise {
  // The file is damaged and was read only in part; `beschaedigung` says
  // what was read (the reader's own words).
  bool beschaedigt = false;
  std::string beschaedigung;
  // Where the damage begins: the line (text files) or else the byte; 0
  // and -1 when the reader names no place.
  int32_t schadenszeile = 0;
  int64_t schadensbyte = -1;
  // Entities of the file the reader read past without keeping them, by
  // their name in the file, with their counts.
  std::map<std::string, int64_t> uebergangen;
  // Blocks the reader found inserting themselves.
  std::vector<std::string> selbsteinfuegend;
  // The reader's own German notes on what it could not take whole (damaged
  // solid data, picture files not found), each once.
  std::vector<std::string> hinweise;
};
Lesehinweise lesehinweise(cad::TkxCADImage& bild);
// The message for a file without a single drawing object: a damaged or
// cut-off file says so (and where the damage begins), a sound one that it
// holds no drawing objects.
std::string leeremeldung(const std::string& Dateiname, const Lesehinweise& h);

struct Importbericht {
  // Kind name -> number of entities left out (expanded inserts counted per copy).
  std::map<std::string, int64_t> ausgelassen;
  // Names of blocks whose insertion into themselves was dropped.
  std::vector<std::string> selbsteinfuegend;
  bool beschaedigt = false;
  std::string beschaedigung;
  // The reader's notes (solids, pictures), each once.
  std::vector<std::string> hinweise;
  // Entities the clip frame (the view the file keeps) turned away whole.
  int64_t ausserhalb = 0;
  // Of entities that came in in part, the straight pieces the frame left out
  // whole, and those it cut at its edge.
  int64_t stueckeausserhalb = 0, stueckegekuerzt = 0;
  // The layout walked holds nothing while these layouts hold objects (its
  // name first, then theirs).
  std::vector<std::string> leeresblatt;

  void zaehlen(const std::string& art, int64_t anzahl = 1);
  void selbsteinfuegungmerken(const std::string& block);
  // The reader's notes join the report.
  void uebernehmen(const Lesehinweise& h);
  // Nothing left out, nothing to say.
  bool leer() const {
    return ausgelassen.empty() && selbsteinfuegend.empty() && !beschaedigt && hinweise.empty() && leeresblatt.empty() &&
           ausserhalb == 0 && stueckeausserhalb == 0 && stueckegekuerzt == 0;
  }
  // Notes the walked layout (by its name, model space or not) as empty when
  // other layouts hold objects.
  void leeresblattmerken(const std::string& blatt, bool modell, const std::vector<std::string>& volle);
  // "3 Schraffuren, 1 Bild" in the order of the names; empty when nothing was left out.
  std::string auslassungen() const;
  // The short form for the status line: the objects made and what was left out.
  std::string statuszeile(int32_t objekte) const;
  // The message after an import that left something out or read a damaged
  // file: what was made, what not and why.
  std::string meldung(const std::string& Dateiname, int32_t objekte) const;
  // The message for a file that holds only entities the import does not
  // convert.
  std::string nurausgelassenes(const std::string& Dateiname) const;
};

}  // namespace kv::import
