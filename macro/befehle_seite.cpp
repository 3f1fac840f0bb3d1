// Page, layer, group and undo commands of macros: sheet size and new sheets,
// layers and sub-layers, their view modes and units, groups of the objects a
// macro draws, and undo steps.
#include <cmath>
#include <exception>
#include <string>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/textzuzahl.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/gruppebilden.h"
#include "edit/markieren.h"
#include "edit/verschieben.h"
#include "layers/ebenendienste.h"
#include "layers/ebenenschalten.h"
#include "layers/views/ansichtsplaetze.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"

namespace kv::macro {

using namespace kv::global;

namespace {

constexpr int32_t Blatthoechstzahl = 64;
constexpr int32_t Ebenenzahl = 250;

// The name BEGINGROUP gave the group that ENDGROUP makes.
std::string Makrogruppenname;

int32_t runden(double x) { return int32_t(std::nearbyint(x)); }

void dienst(const std::function<void()>& f) {
  if (f) f();
}

void neuzeichnen() { dienst(makrodienste().neuzeichnen); }

void blattzentrieren() {
  Blattx = runden(Zeichnungsbreite / 2.0 - Blattbreite / 2.0);
  Blatty = runden(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0);
}

// ---- sheets ----

void SETFORMAT(const std::string&) {
  if (!genugoperanden(2)) return;
  try {
    const double w = zahloperand(2, 0), h = zahloperand(2, 1);
    nimm(2);
    Blattbreite = runden(makrolaengezuwelt(w));
    Blatthoehe = runden(makrolaengezuwelt(h));
    blattzentrieren();
    layers::setblatt();
    papiervariablensetzen(true);
    neuzeichnen();
  } catch (const std::exception&) {
    psfehler(99, laufenderBefehl);
  }
}

void SETPAGESIZE(const std::string&) {
  if (!genugoperanden(3)) return;
  int32_t w = 0, h = 0;
  try {
    w = ganzzahloperand(3, 0);
    h = ganzzahloperand(3, 1);
  } catch (const std::exception&) {
    return;
  }
  Blattbreite = w;
  Blatthoehe = h;
  if (operand(3, 2) == "0") blattzentrieren();
  layers::setblatt();
  papiervariablensetzen(true);
}

void NEWPAGE(const std::string&) {
  if (!genugoperanden(3)) return;
  try {
    const std::string name = operand(3, 0);
    const double x = zahloperand(3, 1), y = zahloperand(3, 2);
    nimm(3);
    core::Steuerelemente* el = core::hauptfensterelemente();
    auto menue = [](int32_t n) { return "Blattmenue" + std::to_string(n); };
    if (Blattanzahl < Blatthoechstzahl) {
      const int32_t n = ++Blattanzahl;
      Blattname[size_t(n)] = name.empty() ? "Blatt " + std::to_string(n) : name;
      if (el) {
        auto& eintrag = (*el)(menue(n));
        eintrag.Caption =
            Blattname[size_t(n)] + "     " + std::to_string(Blattbreite) + " * " + std::to_string(Blatthoehe);
        eintrag.Visible = true;
        if (n == 2) (*el)(menue(1)).Visible = true;
      }
      aktuellesBlatt = n;
    }
    if (el)
      for (int32_t k = 1; k <= Blattanzahl; ++k) (*el)(menue(k)).Checked = k == aktuellesBlatt;
    layers::setblatt();

    const int32_t dx = runden(makrolaengezuwelt(x)), dy = runden(makrolaengezuwelt(y));
    if (dx != 0 || dy != 0) {
      core::markierungsichern();
      edit::allesmarkieren();
      edit::objekteverschieben(-dx, -dy);
      core::markierungwiederherstellen();
      layers::ansichtenursprungverschieben(-dx, -dy);
      for (int32_t k = 1; k <= Blattanzahl; ++k) {
        if (k == aktuellesBlatt) continue;
        Blattdaten[size_t(k)][0] -= dx;
        Blattdaten[size_t(k)][1] -= dy;
      }
    }
    if (el) {
      (*el)("AktuellesBlatt1").Enabled = true;
      (*el)("AktuellesBlattlschen1").Enabled = true;
      (*el)("AktuellesBlattbearbeiten1").Enabled = true;
      (*el)("Panel24").Caption = Blattname[size_t(aktuellesBlatt)] + "  " + std::to_string(Blattbreite) + "*" +
                                 std::to_string(Blatthoehe) + " mm";
    }
    neuzeichnen();
  } catch (const std::exception&) {
    psfehler(99, laufenderBefehl);
  }
}

void SETPAGE(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string text = operand(1, 0);
  nimm(1);
  int32_t n = 0;
  try {
    n = core::standardganzzahl(text);
  } catch (const std::exception&) {
    n = 0;
  }
  if (n == 0)
    for (int32_t k = 1; k <= Blattanzahl; ++k)
      if (Blattname[size_t(k)] == text) n = k;
  if (n < 1 || n > Blattanzahl) return;
  layers::blattaktivierenClick(n);
  dienst(makrodienste().gesamtesblatt);
}

// ---- layers and sub-layers ----

void listenfuellen() {
  dienst(layers::ebenendienste().ebenenlistefuellen);
  dienst(layers::ebenendienste().unterebenenlistefuellen);
}

void massstabneu() {
  Befehlsmassstab = befehlsmassstabberechnen();
  papiervariablensetzen(true);
  systemvariablesetzen(Zeile_massstab, zahltext(Befehlsmassstab));
}

void CREATELAYER(const std::string&) {
  if (!genugoperanden(2)) return;
  const std::string name = operand(2, 0);
  const std::string massstab = operand(2, 1);
  nimm(2);
  int32_t gefunden = 0;
  if (!name.empty())
    for (int32_t k = 1; k <= Ebenenzahl; ++k)
      if (Planteilname[size_t(k)] == name) gefunden = k;
  if (gefunden != 0) {
    aktuellesPlanteil = uint8_t(gefunden);
    aktuelleFolie = Planteilfolie[size_t(gefunden)];
    massstabneu();
    listenfuellen();
    layers::fixstatus();
    return;
  }
  int32_t frei = 0;
  for (int32_t k = 1; k <= Ebenenzahl && frei == 0; ++k)
    if (Planteilname[size_t(k)].empty()) frei = k;
  if (frei == 0) {
    psfehler(25, laufenderBefehl);
    return;
  }
  const double s = core::textzuzahl(massstab);
  Planteilname[size_t(frei)] = name.empty() ? core::Planteilpraefix + std::to_string(frei) : name;
  aktuellesPlanteil = uint8_t(frei);
  for (auto& f : Folienname[size_t(frei)]) f.clear();
  Folienname[size_t(frei)][1] = core::Folienpraefix + "1";
  aktuelleFolie = 1;
  Planteilfolie[size_t(frei)] = 1;
  Planteilmassstab[size_t(frei)] = s;
  massstabneu();
  listenfuellen();
}

void CREATESUBLAYER(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string name = operand(1, 0);
  nimm(1);
  auto& namen = Folienname[aktuellesPlanteil];
  int32_t gefunden = 0;
  if (!name.empty())
    for (int32_t k = 1; k <= Ebenenzahl; ++k)
      if (namen[size_t(k)] == name) gefunden = k;
  if (gefunden == 0) {
    for (int32_t k = 1; k <= Ebenenzahl && gefunden == 0; ++k)
      if (namen[size_t(k)].empty()) gefunden = k;
    if (gefunden == 0) {
      psfehler(26, laufenderBefehl);
      return;
    }
    namen[size_t(gefunden)] = name.empty() ? core::Folienpraefix + std::to_string(gefunden) : name;
  }
  aktuelleFolie = uint8_t(gefunden);
  Planteilfolie[aktuellesPlanteil] = uint8_t(gefunden);
  listenfuellen();
}

void GETLAYERVISIBLE(const std::string&) { push(ganzzahltext(Anzeigemodus)); }
void GETSUBLAYERVISIBLE(const std::string&) { push(ganzzahltext(Folienmodus[aktuellesPlanteil])); }

// The integer part of the operand, when it is a view mode 0..2; -1 otherwise.
int32_t modusoperand() {
  const double m = std::trunc(zahloperand(1, 0));
  nimm(1);
  return (m == 0 || m == 1 || m == 2) ? int32_t(m) : -1;
}

void SETLAYERVISIBLE(const std::string&) {
  if (!genugoperanden(1)) return;
  const int32_t m = modusoperand();
  if (m >= 0) {
    Anzeigemodus = uint8_t(m);
    if (layers::ebenendienste().anzeigemodusknopf) layers::ebenendienste().anzeigemodusknopf(uint8_t(m));
  }
  dienst(layers::ebenendienste().ebenenmanagerlesedaten);
}

void SETSUBLAYERVISIBLE(const std::string&) {
  if (!genugoperanden(1)) return;
  const int32_t m = modusoperand();
  if (m >= 0) {
    Folienmodus[aktuellesPlanteil] = uint8_t(m);
    if (layers::ebenendienste().folienmodusknopf) layers::ebenendienste().folienmodusknopf(uint8_t(m));
  }
  dienst(layers::ebenendienste().ebenenmanagerlesedaten);
}

// A unit name outside the list keeps the layer's previous unit.
void SETLAYERUNIT(const std::string&) {
  if (!genugoperanden(3)) return;
  const std::string einheit = kleinbuchstaben(operand(3, 0));
  const std::string stellen = operand(3, 1);
  const std::string flag = operand(3, 2);
  nimm(3);
  static const char* const Einheiten[] = {"mm", "cm", "m", "km", "inch", "feet", "yard", "miles"};
  int32_t code = Planteileinheit[aktuellesPlanteil] & 0x0F;
  for (int32_t k = 0; k < 8; ++k)
    if (einheit == Einheiten[k]) code = k + 1;
  if (stellen == "1") code += 16;
  else if (stellen == "2") code += 32;
  else if (stellen == "3") code += 64;
  if (flag != "0") code += 128;
  Planteileinheit[aktuellesPlanteil] = uint8_t(code & 0xFF);
}

// ---- groups and undo ----

void BEGINGROUP(const std::string&) {
  if (!genugoperanden(1)) return;
  Makrogruppenname = operand(1, 0);
  nimm(1);
  Makrogruppeoffen = 1;
}

void ENDGROUP(const std::string&) {
  if (Makrogruppeoffen == 0) {
    psfehler(4, laufenderBefehl);
    return;
  }
  neuerGruppenname = Makrogruppenname;
  Importmarkieren = 1;
  edit::gruppebilden();
  Importmarkieren = 0;
  core::markierungaufheben();
  Makrogruppeoffen = 0;
}

void NEWUNDO(const std::string&) {
  core::undoschrittanlegen();
  Undoschrittoffen = 1;
}

void UNDO(const std::string&) {
  // The run's step may be the one undone: what the macro draws next opens a
  // step of its own (which drops the undone one) instead of joining the step
  // below.
  Undoschrittoffen = 0;
  if (makrodienste().schrittzurueck) {
    makrodienste().schrittzurueck();
    return;
  }
  core::undoausfuehren();
  neuzeichnen();
}

}  // namespace

void seitenbefehleinstallieren() {
  befehlregistrieren("SETFORMAT", SETFORMAT);
  befehlregistrieren("SETPAGESIZE", SETPAGESIZE);
  befehlregistrieren("NEWPAGE", NEWPAGE);
  befehlregistrieren("SETPAGE", SETPAGE);
  befehlregistrieren("CREATELAYER", CREATELAYER);
  befehlregistrieren("CREATESUBLAYER", CREATESUBLAYER);
  befehlregistrieren("GETLAYERVISIBLE", GETLAYERVISIBLE);
  befehlregistrieren("SETLAYERVISIBLE", SETLAYERVISIBLE);
  befehlregistrieren("GETSUBLAYERVISIBLE", GETSUBLAYERVISIBLE);
  befehlregistrieren("SETSUBLAYERVISIBLE", SETSUBLAYERVISIBLE);
  befehlregistrieren("SETLAYERUNIT", SETLAYERUNIT);
  befehlregistrieren("BEGINGROUP", BEGINGROUP);
  befehlregistrieren("ENDGROUP", ENDGROUP);
  befehlregistrieren("NEWUNDO", NEWUNDO);
  befehlregistrieren("UNDO", UNDO);
}

}  // namespace kv::macro
