#include "core/objektspeicher.h"
#include "core/eintragsbloecke.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "core/global.h"
#include "core/notsicherung.h"
#include "core/gruppieren.h"
#include "core/undo.h"
#include "core/ansichten.h"
#include "platform/messagebox.h"

namespace kv::core {

using namespace kv::global;

void setzemarkierung(int32_t i, uint8_t wert) {
  Markiert[i] = wert;
  Undowerkzeugcode = -1;
}

bool punktimrahmen(double x, double y) {
  return x > AufgezogenerRahmen[0] && x < AufgezogenerRahmen[2] && y > AufgezogenerRahmen[1] &&
         y < AufgezogenerRahmen[3];
}

namespace {

template <class V>
void wachsen(V& feld, size_t neu) {
  // A move to a larger array touches the old and the new memory: it takes
  // eight times as much ahead (address space until it is filled), so that a
  // drawing that grows to millions of entries moves its arrays rarely.
  if (neu > feld.capacity()) feld.reserve(std::max(neu, feld.capacity() * Wachstumsfaktor));
  feld.resize(neu, 0);  // new elements read 0
}

// Grows a record table by its step; a failed allocation ends in the emergency save.
template <class T>
void tabellewachsen(Satztabelle<T>& tabelle, int32_t schritt) {
  try {
    tabelle.erweitern(schritt);
  } catch (const std::bad_alloc&) {
    notsicherung();
  }
}

void eintragsfelderwachsen() {
  size_t neu = size_t(Eintragkapazitaet) + Eintragschritt + 1;
  wachsen(Objektart, neu);
  wachsen(Objektindex, neu);
  wachsen(Markiert, neu);
  wachsen(Erstellstufe, neu);
  wachsen(Sicherungsstufe, neu);
  wachsen(Markiertkopie, neu);
  wachsen(Rahmenmarkiert, neu);
  wachsen(Eintragsbyte, neu);
  wachsen(Zeichenbyte, neu);
  wachsen(Fangkandidat, neu);
  wachsen(Naehekandidat, neu);
  wachsen(Markiertkopie2, neu);
  Eintragkapazitaet += Eintragschritt;
}

// Calls `f` with every per-entry array.
template <class F>
void jedeseintragsfeld(F&& f) {
  f(Objektart);
  f(Objektindex);
  f(Markiert);
  f(Erstellstufe);
  f(Sicherungsstufe);
  f(Markiertkopie);
  f(Rahmenmarkiert);
  f(Eintragsbyte);
  f(Zeichenbyte);
  f(Fangkandidat);
  f(Naehekandidat);
  f(Markiertkopie2);
}

// True when every per-entry array has the length of the first capacity.
bool eintragsfelderbeierstergroesse() {
  if (Eintragkapazitaet != Eintragschritt) return false;
  bool gleich = true;
  jedeseintragsfeld([&](auto& feld) { gleich = gleich && feld.size() == size_t(Eintragschritt) + 1; });
  return gleich;
}

// Empties a record table for the reset: one still at its first step keeps
// its slots (only the used ones are cleared), any other is dropped and grows
// again in its own reset step.
template <class T>
void tabelleleeren(Satztabelle<T>& tabelle, int32_t schritt) {
  if (tabelle.kapazitaet() == schritt) tabelle.slotsleeren();
  else tabelle.leeren();
}

}  // namespace

void eintragumziehen(int32_t von, int32_t nach) {
  jedeseintragsfeld([von, nach](auto& feld) { feld[size_t(nach)] = feld[size_t(von)]; });
  // an entry moved up holds values the reset has to clear
  if (nach > Eintraghoechststand) Eintraghoechststand = nach;
}

void eintragleeren(int32_t i) {
  jedeseintragsfeld([i](auto& feld) { feld[size_t(i)] = 0; });
}

void eintraegeumziehen(int32_t von, int32_t anzahl, int32_t nach) {
  if (anzahl <= 0 || von == nach) return;
  jedeseintragsfeld([=](auto& feld) {
    auto* d = feld.data();
    std::memmove(d + nach, d + von, size_t(anzahl) * sizeof(*d));
  });
  if (nach + anzahl - 1 > Eintraghoechststand) Eintraghoechststand = nach + anzahl - 1;
}

void eintraegeleeren(int32_t von, int32_t anzahl) {
  if (anzahl <= 0) return;
  jedeseintragsfeld([=](auto& feld) {
    auto* d = feld.data();
    std::memset(static_cast<void*>(d + von), 0, size_t(anzahl) * sizeof(*d));
  });
}

void objektspeichervorhalten(int32_t eintraege) {
  if (eintraege <= 0) return;
  // whole growth steps, as the arrays grow
  auto aufgerundet = [](int64_t n, int64_t schritt) { return (n + schritt - 1) / schritt * schritt; };
  const int64_t eintragziel = aufgerundet(int64_t(Eintraganzahl) + eintraege + 2, Eintragschritt) + 1;
  const int64_t linienziel = aufgerundet(int64_t(Linienliste.kapazitaet()) + eintraege, Linienschritt);
  if (eintragziel > INT32_MAX / 2 || linienziel > INT32_MAX / 2) return;
  try {
    jedeseintragsfeld([&](auto& feld) { feld.reserve(size_t(eintragziel)); });
    Linienliste.vorhalten(int32_t(linienziel));
  } catch (const std::bad_alloc&) {
    // the arrays grow step by step instead
  }
}

void objektlisteerweitern() {
  try {
    eintragsfelderwachsen();
  } catch (const std::bad_alloc&) {
    notsicherung();
  }
}

void linientabelleerweitern() { tabellewachsen(Linienliste, Linienschritt); }
void boegentabelleerweitern() { tabellewachsen(Bogenliste, Boegenschritt); }
void beziertabelleerweitern() { tabellewachsen(Bezierliste, Bezierschritt); }
void punktlistentabelleerweitern() { tabellewachsen(Polygonliste, Tabellenschritt); }
void textetabelleerweitern() { tabellewachsen(Textliste, Tabellenschritt); }
void bemassungentabelleerweitern() { tabellewachsen(Massliste, Tabellenschritt); }
void gruppentabelleerweitern() { tabellewachsen(Gruppenliste, Tabellenschritt); }
void bitmaptabelleerweitern() { tabellewachsen(Bitmapliste, Tabellenschritt); }
void metafiletabelleerweitern() { tabellewachsen(Metafileliste, Tabellenschritt); }

int32_t suchstart(uint8_t art) {
  if (Objektanzahl >= 2 && Objektart[Objektanzahl - 1] == art) return Objektindex[Objektanzahl - 1];
  return 1;
}

int32_t eintragplatzieren() {
  // The arrays hold Eintragkapazitaet+1 elements; keep one spare so that the
  // new entry and a following insertion always fit.
  if (Eintraganzahl + 1 >= Eintragkapazitaet) {
    int32_t vorher = Eintragkapazitaet;
    objektlisteerweitern();
    if (Eintragkapazitaet == vorher) return 0;
  }
  if (Objektanzahl == Eintraganzahl) {
    ++Eintraganzahl;
    ++Objektanzahl;
  } else {
    ++Eintraganzahl;
    ++Objektanzahl;
    for (int32_t k = Eintraganzahl; k > Objektanzahl; --k) {
      Objektart[k] = Objektart[k - 1];
      Objektindex[k] = Objektindex[k - 1];
      Eintragsbyte[k] = Eintragsbyte[k - 1];
      Erstellstufe[k] = Erstellstufe[k - 1];
      Sicherungsstufe[k] = Sicherungsstufe[k - 1];
      Markiert[k] = Markiert[k - 1];
      Markiertkopie[k] = Markiertkopie[k - 1];
    }
  }
  if (Eintraganzahl > Eintraghoechststand) Eintraghoechststand = Eintraganzahl;
  int32_t i = Objektanzahl;
  Markiert[i] = 0;
  Erstellstufe[i] = 0;
  Sicherungsstufe[i] = 0;
  Eintragsbyte[i] = 0;
  Markiertkopie[i] = 0;
  return i;
}

void objektspeicherzuruecksetzen() {
  undolagenleeren();  // the position lists of undo name slots of the old tables
  using platform::MsgButtons;
  using platform::MsgIcon;
  auto schritt = [](const char* meldung, auto&& arbeit) {
    try {
      arbeit();
    } catch (...) {
      platform::messageBox(meldung, MsgIcon::Error, MsgButtons::OK);
    }
  };
  schritt("Kernelfehler 1", [] {
    core::Gruppierungaktiv = 0;
    if (eintragsfelderbeierstergroesse()) {
      // Only entries up to the highest one placed (and the spare behind it)
      // can hold values.
      const int32_t hoechster = std::max({Eintraghoechststand, Eintraganzahl, Objektanzahl});
      const size_t bis = size_t(std::min(hoechster + 1, Eintragkapazitaet)) + 1;
      jedeseintragsfeld([bis](auto& feld) { std::fill(feld.begin(), feld.begin() + bis, 0); });
    } else {
      Eintragkapazitaet = 0;
      jedeseintragsfeld([](auto& feld) { feld.clear(); });
    }
    Eintraghoechststand = 0;
    tabelleleeren(Linienliste, Linienschritt);
    tabelleleeren(Bogenliste, Boegenschritt);
    tabelleleeren(Bezierliste, Bezierschritt);
    tabelleleeren(Polygonliste, Tabellenschritt);
    tabelleleeren(Massliste, Tabellenschritt);
    tabelleleeren(Gruppenliste, Tabellenschritt);
    tabelleleeren(Bitmapliste, Tabellenschritt);
    tabelleleeren(Textliste, Tabellenschritt);
    tabelleleeren(Metafileliste, Tabellenschritt);
  });
  // Each growth step runs only for what the first step dropped.
  schritt("Kernelfehler 2", [] {
    if (Eintragkapazitaet == 0) eintragsfelderwachsen();
  });
  schritt("Kernelfehler 3", [] {
    if (Linienliste.kapazitaet() == 0) Linienliste.erweitern(Linienschritt);
  });
  schritt("Kernelfehler 4", [] {
    if (Bogenliste.kapazitaet() == 0) Bogenliste.erweitern(Boegenschritt);
  });
  schritt("Kernelfehler 5", [] {
    if (Bezierliste.kapazitaet() == 0) Bezierliste.erweitern(Bezierschritt);
  });
  schritt("Kernelfehler 6", [] {
    if (Polygonliste.kapazitaet() == 0) Polygonliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 8", [] {
    if (Massliste.kapazitaet() == 0) Massliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 9", [] {
    if (Gruppenliste.kapazitaet() == 0) Gruppenliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 10", [] {
    if (Bitmapliste.kapazitaet() == 0) Bitmapliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 11", [] {
    if (Textliste.kapazitaet() == 0) Textliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 12", [] {
    if (Metafileliste.kapazitaet() == 0) Metafileliste.erweitern(Tabellenschritt);
  });
  schritt("Kernelfehler 13", [] {
    Objektanzahl = 0;
    Eintraganzahl = 0;
    Undoschritt = 0;
    core::ansichtenloeschen();
  });
  for (int stift = 101; stift <= 199; ++stift) Stiftbreite[stift] = 0;
}

}  // namespace kv::core
