#pragma once
// The coordinate tables of the system: slab points, the points of the shown
// opening, walls and columns, as texts in centimetres of the structure (one
// decimal, y upward, from the reference point). The tables are never the
// master copy: they are rebuilt from the "LE-System" layer, and a cell edit
// goes straight into the object behind its row.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tributary {

enum class Tabellenart { Decke, Aussparungen, Waende, Stuetzen };

struct LETabelle {
  std::vector<std::vector<std::string>> zeilen;  // row 0: headings
  int32_t datenzeilen() const { return int32_t(zeilen.size()) - 1; }
};

struct LETabellen {
  LETabelle Ptabelle, Atabelle, wtabelle, stabelle;
  int32_t LETabellenzeile = 0, LETabellenspalte = 0;
  int32_t objekt = 0;  // the entry behind the selected cell (aktuellesObjekt)
};
LETabellen& letabellen();
LETabelle& tabelle(Tabellenart art);

// Rebuilds the four tables, the openings' copies and the support count.
void refreshtabellen();
// Selects the cell and the object behind it (marked).
void zelleauswaehlen(Tabellenart art, int32_t zeile, int32_t spalte);
// Writes a text into the selected cell and from it into the object: a text
// that is no number becomes "0"; angles become 45..60 and set the kind.
void zelleaendern(Tabellenart art, const std::string& text);

// The buttons below the tables. "Neue Wand anlegen" / "Neue Stütze anlegen"
// (a strong support at the reference point) or "Neues Koordinatenpaar
// einfügen" (a point (0, 0) after the selected row of the slab or opening).
void tabelleneu(Tabellenart art);
// "Wand löschen", "Stütze löschen", "Koordinatenpaar löschen": the selected
// support, or the selected point (the polygon rebuilt from the table's
// texts); an opening of fewer than two rows goes as a whole.
void tabelleloeschen(Tabellenart art);
// "Aussparung löschen".
void aussparungloeschen();
// "Neue Aussparung anlegen" (the square (100, 100)..(200, 200) cm) or
// "Neue Decke anlegen" (the square (0, 0)..(1000, 1000) cm, a 10 m slab).
void tabellepolygonneu(Tabellenart art);

}  // namespace kv::tributary
