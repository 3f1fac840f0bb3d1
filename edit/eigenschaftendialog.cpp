/*
 * Holds the state behind the replace dialog and turns it into a replacement order. FormShow must
 * run first: it copies the sources, fills the lists and resets the order. ComboBox6Change then
 * swaps the style lists when the scope needs the other kind, and BitBtn2Click resolves list
 * positions and typed heights into names and numbers and hands them to eigenschaftenersetzen. The
 * positions in the scope lists are the scope numbers used there.
 */
#include "edit/eigenschaftendialog.h"

#include <cstdlib>

#include "core/zahlfelder.h"
#include "core/zahlformat.h"

namespace kv::edit {

std::string texturlistenname(const std::string& pfad) {
  const size_t schnitt = pfad.find_last_of("/\\");
  std::string name = schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
  // "holz.jpg" gives "holz", "holz.jpeg" gives "holz."; a name of four characters or fewer gives
  // an empty caption.
  return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

const std::vector<std::string>& TEigenschaftendialog::stiftbereiche() {
  static const std::vector<std::string> e = {"keinem Objekt", "Linien", "Bögen", "Kurven", "Wandlinien",
                                             "allen Objekten"};
  return e;
}
const std::vector<std::string>& TEigenschaftendialog::stilbereiche() {
  static const std::vector<std::string> e = {"keinem Objekt", "Linien", "Hilfslinien", "Bögen", "Kurven",
                                             "Wandlinien", "allen Objekten"};
  return e;
}
const std::vector<std::string>& TEigenschaftendialog::textbereiche() {
  static const std::vector<std::string> e = {"keinem Objekt", "Texten", "Bemaßungen", "allen Objekten"};
  return e;
}
// The position is the number farbbereiche switches on, 0 to 14, so reordering the texts changes
// what gets recoloured.
const std::vector<std::string>& TEigenschaftendialog::farbbereichseintraege() {
  static const std::vector<std::string> e = {
      "keinem Objekt",      "Linien",          "Hilfslinien",      "ungefüllten Bögen", "ungefüllten Kurven",
      "gefüllten Polygonen", "gefüllten Bögen", "gefüllten Kurven", "allen Füllungen",   "allen Schraffuren",
      "allen Rändern",      "Texten",          "Bemaßungen",       "Wandlinien",        "allen Objekten"};
  return e;
}
const std::vector<std::string>& TEigenschaftendialog::formbereiche() {
  static const std::vector<std::string> e = {"keinem Objekt", "Bögen", "Kurven", "Polygonen", "allen Objekten"};
  return e;
}

void TEigenschaftendialog::FormShow(const Quellen& q) {
  quellen_ = q;
  stilbereich_ = 0;
  stifte = q.stifte;
  linienstile = q.linienstile;
  linienstilbilder = q.linienstilbilder;
  schriften = q.schriften;
  schraffurersatz = q.schraffuren;
  schraffurersatz.emplace_back(Ohneschraffur);
  schraffursuche = q.schraffuren;
  // Only the search list gets the missing hatches: they can be replaced but not chosen as the
  // replacement.
  schraffursuche.insert(schraffursuche.end(), q.fehlendeschraffuren.begin(), q.fehlendeschraffuren.end());
  schraffursuche.emplace_back(Ohneschraffur);
  fehlendeschraffuren = q.fehlendeschraffuren;
  textursuche.clear();
  texturersatz.clear();
  for (const auto& t : q.bildtexturen) textursuche.push_back(texturlistenname(t));
  textursuche.emplace_back(Ohnetextur);
  for (const auto& t : q.texturen) texturersatz.push_back(texturlistenname(t));
  texturersatz.emplace_back(Ohnetextur);
  schrifthoehen.clear();
  for (double h : q.schrifthoehen) schrifthoehen.push_back(core::zahlallgemein(h));
  hoehesuchtext = hoeheersatztext = core::zahlallgemein(q.schrifthoehe);
  auftrag = Ersetzauftrag{};
  schraffurindex = {0, 0};
  schriftindex = {0, 0};
  // Must follow the reset of auftrag, which would overwrite both colours.
  auftrag.farbesuch = q.primaerfarbe;
  auftrag.farbeersatz = q.sekundaerfarbe;
}

void TEigenschaftendialog::ComboBox6Change(int32_t bereich) {
  const bool vorher = stilbereich_ == 2, jetzt = bereich == 2;
  stilbereich_ = bereich;
  auftrag.stilbereich = bereich;
  // Going from 1 to 4 keeps the lists and the chosen styles; only a step to or from 2 swaps them.
  if (vorher == jetzt) return;
  linienstile = jetzt ? quellen_.hilfslinienstile : quellen_.linienstile;
  linienstilbilder = jetzt ? quellen_.hilfslinienstilbilder : quellen_.linienstilbilder;
  auftrag.stilsuch = auftrag.stilersatz = 0;
}

std::string TEigenschaftendialog::schrifthoehepruefen(const std::string& text) {
  return core::comboeingabepruefen(text, 0.5, 25).text;
}

bool TEigenschaftendialog::BitBtn2Click() {
  Ersetzauftrag a = auftrag;
  // Checked again because the texts may still hold unclamped typing.
  a.hoehesuch = core::comboeingabepruefen(hoehesuchtext, 0.5, 25).wert;
  a.hoeheersatz = core::comboeingabepruefen(hoeheersatztext, 0.5, 25).wert;
  // The hatch lists end with "no hatch", which stands for the empty name.
  auto schraffur = [](const std::vector<std::string>& l, int32_t i) {
    // With three hatches the list has four entries: position 2 gives the third name, positions 3
    // and -1 give the empty name.
    return i >= 0 && size_t(i) + 1 < l.size() ? l[size_t(i)] : std::string();
  };
  a.schraffursuch = schraffur(schraffursuche, schraffurindex[0]);
  a.schraffurersatz = schraffur(schraffurersatz, schraffurindex[1]);
  auto schrift = [&](int32_t i) {
    return i >= 0 && size_t(i) < schriften.size() ? schriften[size_t(i)] : std::string();
  };
  a.schriftsuch = schrift(schriftindex[0]);
  a.schriftersatz = schrift(schriftindex[1]);
  // Passes the dialog's own list, so a missing hatch that gets replaced disappears from it.
  return eigenschaftenersetzen(a, &fehlendeschraffuren);
}

}  // namespace kv::edit
