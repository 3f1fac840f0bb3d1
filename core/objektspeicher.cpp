#include "core/objektspeicher.h"

#include <new>

#include "core/global.h"
#include "core/notsicherung.h"
#include "core/gruppieren.h"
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

}  // namespace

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
  int32_t i = Objektanzahl;
  Markiert[i] = 0;
  Erstellstufe[i] = 0;
  Sicherungsstufe[i] = 0;
  Eintragsbyte[i] = 0;
  Markiertkopie[i] = 0;
  return i;
}

void objektspeicherzuruecksetzen() {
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
    edit::Gruppierungaktiv = 0;
    Eintragkapazitaet = 0;
    Objektart.clear();
    Objektindex.clear();
    Markiert.clear();
    Erstellstufe.clear();
    Sicherungsstufe.clear();
    Markiertkopie.clear();
    Rahmenmarkiert.clear();
    Eintragsbyte.clear();
    Zeichenbyte.clear();
    Fangkandidat.clear();
    Naehekandidat.clear();
    Markiertkopie2.clear();
    Linienliste.leeren();
    Bogenliste.leeren();
    Bezierliste.leeren();
    Polygonliste.leeren();
    Massliste.leeren();
    Gruppenliste.leeren();
    Bitmapliste.leeren();
    Textliste.leeren();
    Metafileliste.leeren();
  });
  schritt("Kernelfehler 2", [] { eintragsfelderwachsen(); });
  schritt("Kernelfehler 3", [] { Linienliste.erweitern(Linienschritt); });
  schritt("Kernelfehler 4", [] { Bogenliste.erweitern(Boegenschritt); });
  schritt("Kernelfehler 5", [] { Bezierliste.erweitern(Bezierschritt); });
  schritt("Kernelfehler 6", [] { Polygonliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 8", [] { Massliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 9", [] { Gruppenliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 10", [] { Bitmapliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 11", [] { Textliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 12", [] { Metafileliste.erweitern(Tabellenschritt); });
  schritt("Kernelfehler 13", [] {
    Objektanzahl = 0;
    Eintraganzahl = 0;
    Undoschritt = 0;
    layers::ansichtenloeschen();
  });
  for (int stift = 101; stift <= 199; ++stift) Stiftbreite[stift] = 0;
}

}  // namespace kv::core
