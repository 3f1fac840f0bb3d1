#include "properties/info/markerpunkte.h"

#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "properties/info/infodialoge.h"
#include "properties/info/infohilfen.h"
#include "properties/pens/stiftauswahl.h"

namespace kv::properties {

using namespace kv::global;

TMarkerpunkte& markerpunkte() {
  static TMarkerpunkte m;
  return m;
}

void TMarkerpunkte::auswahllistenfuellen() {
  stifte = stiftliste();
  unterebenen = unterebenenliste();
  unterebenenwahl = unterebenen.size() > 1;
}

void TMarkerpunkte::informationfuellen() {
  auswahllistenfuellen();
  if (Infolinienstil == 51)
    Caption = "Hilfsmarkerinformation";
  else if (Objektattribut2 >= 30)
    Caption = "Auflagerinformation";
  else
    Caption = "Markerinformation";
  const bool auflager = Caption == "Auflagerinformation";
  stiftsichtbar = Caption != "Hilfsmarkerinformation";
  markerknoepfesichtbar = !auflager;
  lagerknoepfesichtbar = auflager;
  koordinatensichtbar = true;
  einheit = Einheitentext;
  core::koordinatenzutext(Punkt1x, Punkt1y, x1, y1);
  z1 = ztext(Infoz1);
  z1sichtbar = !z1.empty();
  stift = Infostift >= 0 && Infostift < int32_t(stifte.size()) ? Infostift : -1;
  unterebene = int32_t(Infofolie) - 1;
  farbe = Objektfarbe;
  farbegewaehlt = true;
  marker.fill(false);
  lager.fill(false);
  if (Objektattribut2 >= 21 && Objektattribut2 <= 29) marker[size_t(Objektattribut2 - 21)] = true;
  if (Objektattribut2 >= 30 && Objektattribut2 <= 35) lager[size_t(Objektattribut2 - 30)] = true;
  groessesichtbar = Objektattribut1 >= 21 && Objektattribut1 <= 25;
  groesse = groessesichtbar ? Objektattribut1 - 23 : 0;
}

void TMarkerpunkte::stapelfuellen() {
  auswahllistenfuellen();
  Caption = "Markerpunkte";
  koordinatensichtbar = false;
  z1sichtbar = false;
  stiftsichtbar = true;
  stift = -1;
  marker.fill(false);
  lager.fill(false);
  markerknoepfesichtbar = true;
  lagerknoepfesichtbar = false;
  groessesichtbar = false;
  groesse = 0;
  farbe = 0;
  farbegewaehlt = false;
}

void TMarkerpunkte::Shape1MouseDown() {
  infofarbewaehlen(farbe);
  farbegewaehlt = true;
}

uint8_t TMarkerpunkte::groessencode() const { return groessesichtbar ? uint8_t(groesse + 23) : 0; }

uint8_t TMarkerpunkte::symbolcode() const {
  for (size_t i = 0; i < marker.size(); ++i)
    if (marker[i]) return uint8_t(21 + i);
  for (size_t i = 0; i < lager.size(); ++i)
    if (lager[i]) return uint8_t(30 + i);
  return 0;
}

void TMarkerpunkte::BitBtn1Click() {
  const uint8_t groessenwert = groessencode();
  const uint8_t symbol = symbolcode();
  Hilfslinienfarbeerlaubt = 1;
  if (Objektbearbeitung == 1) {
    Infobestaetigung b(eintrag);
    eintrag = b.eintrag();
    if (Caption != "Hilfsmarkerinformation" && stift >= 0) b.stift(int8_t(stift));
    b.farbe(farbe);
    if (unterebene >= 0) b.folie(uint8_t(unterebene + 1));
    double x = 0, y = 0;
    bool gelesen = true;
    try {
      core::textzukoordinaten(x1, y1, x, y);
    } catch (const core::Konvertierungsfehler& f) {
      core::dienstaufrufen(infobearbeitung().fehlermeldung, std::string(f.what()));
      gelesen = false;  // the position stays
    }
    core::setzemarker(eintrag, groessenwert, symbol);
    if (gelesen) core::setzelinie(eintrag, x, y, x, y);
  } else if (groessenwert != 0 || symbol != 0 || farbegewaehlt || stift >= 0) {
    core::undokopieanlegen();
    for (int32_t i = 1; i <= core::Eintraganzahl; ++i) {
      if (core::holemarkierung(i) != 1 || core::holeobjektart(i) != core::artLinie || !core::imzeichnungsstand(i))
        continue;
      const auto& l = core::liniensatz(i);
      if (l.attribut1 < 21 || l.attribut1 > 29) continue;
      const uint8_t g = groessenwert != 0 ? groessenwert : l.attribut1;
      const uint8_t s = symbol != 0 ? symbol : l.attribut2;
      if (groessenwert != 0 || symbol != 0) core::setzemarker(i, g, s);
      if (farbegewaehlt) core::setzefarbe(i, farbe);
      if (stift >= 0) core::setzeobjektstift(i, int8_t(stift));
    }
  }
  Rahmensichtbar = 0;
  Hilfslinienfarbeerlaubt = 0;
}

void TMarkerpunkte::SpeedButton10Click() { core::dienstaufrufen(infobearbeitung().markiertesloeschen); }

int32_t TMarkerpunkte::hilfethema() const { return Objektbearbeitung == 1 ? 551 : 548; }

}  // namespace kv::properties
