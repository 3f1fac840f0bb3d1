// Grouping commands and drawing order.
#include "edit/gruppebilden.h"

#include <algorithm>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/gruppieren.h"
#include "edit/auswerten.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/dienste.h"
#include "edit/auswahlfilter.h"
#include "edit/markieren.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

// Reorders the entries von..von+|alt|-1 of one per-entry array: place von+k
// takes the old entry alt[k].
template <class T>
void umordnen(Eintragsfeld<T>& feld, int32_t von, const std::vector<int32_t>& alt, std::vector<T>& hilfe) {
  if (alt.empty() || feld.size() <= size_t(von) + alt.size() - 1) return;
  hilfe.resize(alt.size());
  for (size_t k = 0; k < alt.size(); ++k) hilfe[k] = feld[size_t(alt[k])];
  std::copy(hilfe.begin(), hilfe.end(), feld.begin() + von);
}

// Every per-entry value moves with its entry.
void eintraegeumordnen(int32_t von, const std::vector<int32_t>& alt) {
  std::vector<uint8_t> b;
  std::vector<int8_t> s;
  std::vector<int32_t> z;
  umordnen(Objektart, von, alt, b);
  umordnen(Objektindex, von, alt, z);
  umordnen(Markiert, von, alt, b);
  umordnen(Erstellstufe, von, alt, s);
  umordnen(Sicherungsstufe, von, alt, s);
  umordnen(Markiertkopie, von, alt, b);
  umordnen(Rahmenmarkiert, von, alt, b);
  umordnen(Eintragsbyte, von, alt, b);
  umordnen(Zeichenbyte, von, alt, b);
  umordnen(Fangkandidat, von, alt, b);
  umordnen(Naehekandidat, von, alt, b);
  umordnen(Markiertkopie2, von, alt, b);
}

// A marked entry that is not part of the drawing is never moved: stamping it
// anew would bring back what was deleted or undone.
bool bewegt(int32_t i) { return Markiert[i] != 0 && imzeichnungsstand(i); }

bool lebt(int32_t i) { return imzeichnungsstand(i); }

std::string getrimmt(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const size_t e = s.find_last_not_of(' ');
  return s.substr(a, e - a + 1);
}

}  // namespace

bool reservierterGruppenname(const std::string& name) {
  for (const char* r : {"Wand", "Mauerlinien", "Mauer", "Raum", "Fenster", "Tür", "Mauerdurchbruch"})
    if (name == r) return true;
  return false;
}

namespace {

// The marked live entries among von..Objektanzahl move behind the others of
// that range; nothing before `von` is read or moved.
void vornebringen(int32_t von) {
  const int32_t n = Objektanzahl;
  const int32_t ende = core::Gruppierungaktiv == 1 ? n - 1 : n;
  if (ende < von) return;
  // One pass: the others in their order (with the entry behind the range),
  // then the marked ones in theirs.
  std::vector<int32_t> alt;
  alt.reserve(size_t(n - von + 1));
  int32_t markiert = 0;
  for (int32_t i = von; i <= ende; ++i)
    if (bewegt(i))
      ++markiert;
    else
      alt.push_back(i);
  if (markiert == 0) return;
  for (int32_t i = ende + 1; i <= n; ++i) alt.push_back(i);
  for (int32_t i = von; i <= ende; ++i)
    if (bewegt(i)) alt.push_back(i);
  eintraegeumordnen(von, alt);
  for (int32_t k = n - markiert + 1; k <= n; ++k) {
    Markiert[k] = 1;
    Zeichenbyte[k] = 1;
    Fangkandidat[k] = 1;
    Eintragsbyte[k] = 0;
    Erstellstufe[k] = Undoschritt;
    Sicherungsstufe[k] = 0;
  }
  Geaendert = 1;
}

// The group of the marked live entries from `von` on, their bounds already
// in Rahmenlinks..Rahmenoben.
void gruppieren(int32_t von) {
  core::Gruppierungaktiv = 1;
  const int32_t vorher = Objektanzahl;
  core::gruppenanfanganfuegen();
  if (Objektanzahl == vorher) {
    core::Gruppierungaktiv = 0;
    return;
  }
  const int32_t anfang = Objektanzahl;
  if (Importmarkieren == 1) {
    setzezeichenmerker(anfang, 1);
    Markiert[anfang] = 0;
  } else {
    Markiert[anfang] = 1;
  }
  Importmarkieren = 0;
  setzeerstellstempel(anfang, Undoschritt);
  setzesicherungsstempel(anfang, 0);

  vornebringen(von);

  core::gruppenendeanfuegen();
  if (Objektanzahl != anfang) {
    const int32_t ende = Objektanzahl;
    Markiert[ende] = 1;
    setzeerstellstempel(ende, Undoschritt);
    setzesicherungsstempel(ende, 0);
  }
  core::Gruppierungaktiv = 0;
  Geaendert = 1;
}

bool markiertab(int32_t von) {
  for (int32_t i = std::max(von, 1); i <= Objektanzahl; ++i)
    if (bewegt(i)) return true;
  return false;
}

}  // namespace

void nachvornebringen() { vornebringen(1); }

void nachhintenbringen() {
  const int32_t n = Objektanzahl;
  std::vector<int32_t> alt;
  alt.reserve(size_t(std::max(n, 0)));
  for (int32_t i = 1; i <= n; ++i)
    if (bewegt(i)) alt.push_back(i);
  const int32_t markiert = int32_t(alt.size());
  if (markiert == 0) return;
  for (int32_t i = 1; i <= n; ++i)
    if (!bewegt(i)) alt.push_back(i);
  eintraegeumordnen(1, alt);
  for (int32_t k = 1; k <= markiert; ++k) {
    Markiert[k] = 1;
    Eintragsbyte[k] = 0;
    Erstellstufe[k] = Undoschritt;
    Sicherungsstufe[k] = 0;
  }
  Geaendert = 1;
}

void gruppebilden() {
  if (!markiertab(1)) return;
  markierungauswerten();
  gruppieren(1);
}

void anhanggruppebilden(int32_t ab) {
  const int32_t von = std::max(ab, 0) + 1;
  if (!markiertab(von)) return;
  markiertegrenzenab(von);
  gruppieren(von);
  for (int32_t i = von; i <= Objektanzahl; ++i) Markiert[i] = 0;
}

void gruppeaufloesen() {
  if (Markierungaktiv != 1 || Objektanzahl <= 0) return;
  const int32_t n = Objektanzahl;
  const int32_t e = Eintraganzahl;
  // One pass decides which entries leave; a second closes up the list.
  std::vector<uint8_t> weg(size_t(n) + 1, 0);
  int32_t entfernt = 0;
  int32_t ebene = 0;
  bool abbruch = false;
  const bool alle = Untergruppenaufloesen == 1;
  for (int32_t p = 1; p <= n; ++p) {
    if (!bewegt(p)) continue;
    switch (Objektart[p]) {
      case artGruppenanfang:
        if (holegruppenname(p).find("Lasteinzugsfläche") != std::string::npos) {
          abbruch = true;
          break;
        }
        if (ebene == 0 || alle) weg[size_t(p)] = 1;
        ++ebene;
        break;
      case artGruppenende:
        if (ebene == 1 || alle) weg[size_t(p)] = 1;
        --ebene;
        break;
      case artWandumriss:
        if (ebene == 1 || alle) Objektart[p] = artLinie;
        break;
      case artWandlinie:
        if (ebene == 1 || alle) weg[size_t(p)] = 1;
        break;
      default:
        break;
    }
    if (abbruch) break;
    if (weg[size_t(p)]) ++entfernt;
  }
  if (entfernt > 0) {
    std::vector<int32_t> alt;
    alt.reserve(size_t(e - entfernt));
    for (int32_t i = 1; i <= e; ++i) {
      if (i <= n && weg[size_t(i)]) {
        // The undo copy holds a record of its own; this one is no one's.
        objektdatenfreigeben(i);
        continue;
      }
      alt.push_back(i);
    }
    eintraegeumordnen(1, alt);
    for (int32_t i = e - entfernt + 1; i <= e; ++i) {
      Objektart[i] = 0;
      Objektindex[i] = 0;
      Markiert[i] = 0;
      Markiertkopie[i] = 0;
      Rahmenmarkiert[i] = 0;
      Eintragsbyte[i] = 0;
      Erstellstufe[i] = 0;
      Sicherungsstufe[i] = 0;
    }
    Objektanzahl = n - entfernt;
    Eintraganzahl = e - entfernt;
    Geaendert = 1;
  }
  if (abbruch) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
}

void gruppenachnamemarkieren(const std::string& name) {
  const int32_t n = Objektanzahl;
  if (n == 0) return;
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  const std::string gesucht = getrimmt(name);
  auto passt = [&](int32_t k) {
    return Objektart[k] == artGruppenanfang && getrimmt(holegruppenname(k)) == gesucht && objektwaehlbar(k, 0);
  };
  int32_t b = 1;
  if (Nureinegruppe == 1 || Makrorahmenmodus == 1)
    for (int32_t k = 1; k <= n; ++k)
      if (passt(k)) b = k;
  int32_t tiefe = 0;      // depth of live brackets outside the current group
  int32_t gruppe = 0;     // depth inside the current group, 0 = none
  for (int32_t k = b; k <= n; ++k) {
    if (!lebt(k)) continue;
    const uint8_t art = Objektart[k];
    if (gruppe > 0) {
      Markiert[k] = 1;
      if (art == artGruppenanfang) ++gruppe;
      if (art == artGruppenende) --gruppe;
      continue;
    }
    if (art == artGruppenanfang) {
      if (tiefe == 0 && passt(k)) {
        Markiert[k] = 1;
        gruppe = 1;
        Markierungaktiv = 1;
      } else {
        ++tiefe;
      }
    } else if (art == artGruppenende && tiefe > 0) {
      --tiefe;
    }
  }
}

uint8_t gruppewaehlbar(int32_t i) {
  if (i < 1 || i > Objektanzahl) return 0;
  const bool frei = Auswahlunbeschraenkt == 1 || Fixierungaus == 1;
  if (Eintragsbyte[i] != 0 && !frei) return 0;
  if (!lebt(i)) return 0;
  const uint8_t l = holeebene(i);
  if (Planteilschutz[l] != 0 && !frei) return 0;
  if (l != aktuellesPlanteil) {
    const bool anzeige = Anzeigemodus == 1 || (Anzeigemodus == 2 && Planteilauswahl[l] == 1);
    const bool hilfslinie = (Objektart[i] == artLinie || Objektart[i] == artBogen) && isthilfslinie(i);
    const bool ok = (hilfslinie && Hilfslinienaufebenen == 0) ||
                    ((Zeigerauswahl == 1 || Auswahlsichtbareebenen == 1) && (anzeige || Allesichtbarmodus == 1)) ||
                    ((int32_t(Funktionscode) == Aenderungswerkzeug || int32_t(Funktionscode) == Konstruktionswerkzeug) &&
                     anzeige);
    if (!ok) return 0;
  }
  const uint8_t s = holeunterebene(i);
  if (Folienschutz[l][s] != 0 && !frei) return 0;
  uint8_t ergebnis;
  if (l == aktuellesPlanteil && s == aktuelleFolie)
    ergebnis = Auswahlaktivefolie;
  else if (l == aktuellesPlanteil)
    ergebnis = (Auswahlsichtbarefolien == 1 || Zeigerauswahl == 1) ? 1 : 0;
  else
    ergebnis = (Auswahlsichtbareebenen == 1 || Zeigerauswahl == 1) ? 1 : 0;
  if (!(s == Planteilfolie[l] || Folienmodus[l] == 1 || Allesichtbarmodus == 1 ||
        (Folienmodus[l] == 2 && Folienauswahl[l][s] == 1)))
    ergebnis = 0;
  return ergebnis;
}

}  // namespace kv::edit
