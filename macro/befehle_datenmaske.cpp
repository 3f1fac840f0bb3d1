// Data masks and symbol information: input masks, the attributes of symbols
// and the parts list, driven through the symbol information and parts-list
// dialogs without showing them; inserting symbol files at the current point;
// applying dimension-style profiles.
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/zahlformat.h"
#include "edit/auswerten.h"
#include "edit/verschieben.h"
#include "macro/abfragesymbole.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/datenmaske.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "properties/symbols/stueckliste.h"
#include "properties/symbols/symbolinfo.h"

namespace kv::macro {

using namespace kv::global;

namespace {

bool gleichgross(const std::string& a, const std::string& b) { return grossbuchstaben(a) == grossbuchstaben(b); }

// The last entry of `liste` equal to `name` without regard to case; -1 for none.
int32_t letztertreffer(const std::vector<std::string>& liste, const std::string& name) {
  int32_t treffer = -1;
  for (size_t k = 0; k < liste.size(); ++k)
    if (gleichgross(liste[k], name)) treffer = int32_t(k);
  return treffer;
}

// The symbol information prepared for a symbol file.
properties::Symbolinfologik& symbolinfofuer(const std::string& datei) {
  // FormShow takes no argument, so the file name has to be in place before it is called.
  Symbolinfoname = datei;
  properties::Symbolinfologik& s = properties::symbolinfo();
  s.FormShow();
  return s;
}

// Expects the labels deepest, then the mask name, then the label count on top. For A B C NAME 3
// the name is operand 3 of 5 and the labels are collected from the top down as C, B, A.
void CREATEMASK(const std::string& wort) {
  if (!genugoperanden(2)) return;
  // Read outside the try block, so a count that is not an integer ends as error 13 in ausfuehren,
  // not as 99.
  const int32_t n = ganzzahloperand(2, 1);
  const int32_t felder = n < 0 ? 0 : n;
  // Subtracting on the stack side avoids an overflow of felder + 2 for a huge count; the check
  // above guarantees at least two entries.
  if (felder > Stackzeiger - 2) {
    psfehler(1, laufenderBefehl);
    return;
  }
  const int32_t anzahl = felder + 2;
  const std::string name = operand(anzahl, felder);
  std::vector<std::string> beschriftungen;
  for (int32_t i = 1; i <= felder && i <= properties::Symbolfelder; ++i)
    beschriftungen.push_back(operand(anzahl, felder - i));
  // Labels beyond Symbolfelder are not passed on but still leave the stack.
  nimm(anzahl);
  try {
    if (!properties::maskeanlegen(name, beschriftungen)) psfehler(99, grossbuchstaben(wort));
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void SETMASK(const std::string& wort) {
  if (!genugoperanden(1)) return;
  try {
    properties::Stuecklistenlogik& s = properties::stueckliste();
    s.FormShow();
    const int32_t k = letztertreffer(s.bereiche, operand(1, 0));
    // An unknown mask is no error here: the selection stays untouched and the macro gets "0" to
    // test.
    if (k >= 0) {
      s.bereich = k;
      // Takes no argument, so the index has to be stored in bereich first.
      s.ComboBox1Change();
      s.FormClose();
    }
    ergebnis(1, k >= 0 ? "1" : "0");
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void SETSYMMASK(const std::string& wort) {
  if (!genugoperanden(2)) return;
  const std::string datei = operand(2, 0), maske = operand(2, 1);
  // Both operands are gone from here on, whatever error follows; the texts were copied beforehand.
  nimm(2);
  try {
    properties::Symbolinfologik& s = symbolinfofuer(datei);
    const int32_t k = letztertreffer(s.Masken, maske);
    if (k < 0) {
      psfehler(14, maske);
      return;
    }
    s.Maskenwahl = k;
    if (!s.ComboBox3Change()) {  // a mask that cannot be read is not assigned
      psfehler(99, grossbuchstaben(wort));
      return;
    }
    // only the field names of the mask and its name change, not the values
    Maskenzuweisung = 1;
    bool ok = false;
    try {
      ok = s.Button1Click();
    } catch (...) {
      // The flag must not outlast this one click, so it is cleared before the exception travels on
      // to the outer handler, which reports a std::exception as error 99.
      Maskenzuweisung = 0;
      throw;
    }
    Maskenzuweisung = 0;
    if (!ok) psfehler(99, grossbuchstaben(wort));
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void SETSYMINFO(const std::string& wort) {
  if (!genugoperanden(3)) return;
  const std::string datei = operand(3, 0), feld = operand(3, 1), wert = operand(3, 2);
  nimm(3);
  try {
    properties::Symbolinfologik& s = symbolinfofuer(datei);
    s.feldsetzen(feld, wert);
    // Taken before the click: with three masks, 0 to 2 count as a choice and -1 does not.
    const bool mitmaske = s.Maskenwahl >= 0 && s.Maskenwahl < int32_t(s.Masken.size());
    // without a mask the dialog's OK reports false although it wrote
    if ((!s.Button1Click() && mitmaske) || s.schreibfehler) psfehler(99, grossbuchstaben(wort));
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void GETSYMINFO(const std::string& wort) {
  if (!genugoperanden(2)) return;
  try {
    const properties::Symbolinfologik& s = symbolinfofuer(operand(2, 0));
    // The operands are read in place and replaced only once the value is there, so an exception
    // leaves both on the stack, unlike in SETSYMINFO.
    ergebnis(2, s.feldwert(operand(2, 1)));
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void CREATESYMLIST(const std::string& wort) {
  if (!genugoperanden(1)) return;
  try {
    properties::Stuecklistenlogik& s = properties::stueckliste();
    s.FormShow();
    const std::string maske = operand(1, 0);
    const int32_t k = letztertreffer(s.bereiche, maske);
    if (k < 0) {
      // Withdraws an earlier list too, so that GETLISTINFO then answers with error 16 instead of
      // reading rows of another mask.
      Stuecklisteerzeugt = false;
      psfehler(15, maske);
      return;
    }
    Stuecklisteerzeugt = true;
    s.bereich = k;
    s.ComboBox1Change();
    // The count is asked for after ComboBox1Change has handled the newly chosen mask.
    ergebnis(1, ganzzahltext(s.listenzeilen()));
  } catch (const std::exception&) {
    psfehler(99, grossbuchstaben(wort));
  }
}

void GETLISTINFO(const std::string& wort) {
  if (!genugoperanden(2)) return;
  // Tested before anything is taken off, so both operands stay on the stack with this error.
  if (!Stuecklisteerzeugt) {
    psfehler(16, "");
    return;
  }
  const std::string spaltentext = operand(2, 0), zeilentext = operand(2, 1);
  nimm(2);
  const auto& zeilen = properties::stueckliste().zeilen;
  int32_t spalte = -1;
  // SYMBOLNAME stands for the fixed column 1; other names are looked up in row 0, which holds the
  // column titles. If a title occurs twice, the last column wins.
  if (grossbuchstaben(spaltentext) == "SYMBOLNAME") {
    spalte = 1;
  } else if (!zeilen.empty()) {
    for (int32_t k = 0; k < properties::Stuecklistenspalten; ++k)
      if (gleichgross(zeilen[0][size_t(k)], spaltentext)) spalte = k;
  }
  if (spalte < 0) {
    psfehler(17, spaltentext);
    return;
  }
  // Comes after the column check, so an unknown column in a short list gives error 17, not 19.
  if (zeilen.size() < 3) {
    psfehler(19, "");
    return;
  }
  try {
    // The number indexes the rows directly: with 5 rows, 0 to 4 are accepted and 0 returns the
    // titles. Text that is not an integer and a row out of range both end as error 18.
    const int32_t zeile = core::standardganzzahl(zeilentext);
    if (zeile < 0 || size_t(zeile) >= zeilen.size()) throw core::Konvertierungsfehler("Zeile außerhalb der Liste");
    push(zeilen[size_t(zeile)][size_t(spalte)]);
  } catch (const std::exception&) {
    psfehler(18, grossbuchstaben(wort));
  }
}

void LOADSYM(const std::string&) {
  if (!genugoperanden(2)) return;
  const std::string name = mitendung(operand(2, 0), ".KXS");
  Platzierung platz;
  platz.modus = ganzzahloperand(2, 1);
  // Name and mode have to go before platzierungnehmen, which counts its operands from the top of
  // the stack. When the file is not found, those further operands remain.
  nimm(2);
  const std::string datei = symboldateisuchen(name);
  if (datei.empty()) {
    psfehler(20, name);
    return;
  }
  if (!platzierungnehmen(platz)) return;
  symboleinlesen(datei);
  symbolmassstabangleichen();
  // Scaling and turning work about the drawing origin, so the move to the insertion point has to
  // follow them; moved earlier, the symbol would be shifted again by both.
  platzierunganwenden(platz);
  const auto& z = makrozustand();
  // The current point serves only when both coordinates differ from 0; a point such as (0, 50)
  // leads to Blattx, Blatty.
  if (z.aktuellx != 0 && z.aktuelly != 0)
    edit::objekteverschieben(z.aktuellx, z.aktuelly);
  else
    edit::objekteverschieben(Blattx, Blatty);
  edit::markierungauswerten();
  // Set while the box still describes the inserted symbol, before its marks are removed.
  auswahlrahmensetzen();
  core::markierungaufheben();
  if (Neuzeichnensperre == 0) core::dienstaufrufen(makrodienste().neuzeichnen);
  Symbolgeladen = 0;
}

void SETMASPROFILE(const std::string& wort) {
  if (!genugoperanden(1)) return;
  const std::string name = mitendung(operand(1, 0), ".KXB");
  nimm(1);
  const std::string datei = profildateisuchen(name);
  std::error_code fehler;
  // The search may also yield something other than a file, such as a folder. The overload with an
  // error code reports failure as false instead of throwing.
  if (datei.empty() || !std::filesystem::is_regular_file(datei, fehler)) {
    psfehler(31, name);
    return;
  }
  const auto& anwenden = makrodienste().bemassungsprofilanwenden;
  // The profile service is a hook that may be unset; this is tested before the loading flag is
  // raised.
  if (!anwenden) {
    psfehler(99, grossbuchstaben(wort));
    return;
  }
  Bemassungsprofilladen = 1;
  try {
    anwenden(datei);
  } catch (const std::exception&) {
    Bemassungsprofilladen = 0;
    // Names the path found, whereas error 31 above names what the macro asked for.
    psfehler(103, datei);
    return;
  }
  Bemassungsprofilladen = 0;
}

}  // namespace

void datenmaskenbefehleinstallieren() {
  befehlregistrieren("CREATEMASK", CREATEMASK);
  befehlregistrieren("SETMASK", SETMASK);
  befehlregistrieren("SETSYMMASK", SETSYMMASK);
  befehlregistrieren("SETSYMINFO", SETSYMINFO);
  befehlregistrieren("GETSYMINFO", GETSYMINFO);
  befehlregistrieren("CREATESYMLIST", CREATESYMLIST);
  befehlregistrieren("GETLISTINFO", GETLISTINFO);
  befehlregistrieren("LOADSYM", LOADSYM);
  befehlregistrieren("SETMASPROFILE", SETMASPROFILE);
}

// Makes GETLISTINFO answer with error 16 until CREATESYMLIST has succeeded again, so a new run
// cannot read the list of an earlier one.
void datenmaskenfrischlauf() { Stuecklisteerzeugt = false; }

}  // namespace kv::macro
