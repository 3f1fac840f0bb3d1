#include "properties/info/infodialoge.h"

#include <cstdlib>

#include "core/attribute.h"
#include "core/fuellattribute.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "properties/hatches/schraffureditor.h"
#include "properties/hatches/texturendialog.h"
#include "properties/linestyles/linienmuster.h"

namespace kv::properties {

using namespace kv::global;

int32_t infostilcode(int32_t eintrag) { return eintrag < 0 ? 0 : linienstilcode(eintrag); }

int32_t infostileintrag(int32_t code) {
  if (code == 0) return -1;
  const int32_t c = std::abs(code);
  // Only an entry that stands for this very code: codes outside the list
  // (guide styles, the unused gaps) select none.
  const int32_t e = linienstileintrag(c);
  return e >= 0 && infostilcode(e) == c ? e : -1;
}

int16_t infogespeicherterstil(int32_t e) {
  const uint8_t bearbeitung = Objektbearbeitung;
  Objektbearbeitung = 0;
  const int16_t stil = core::holelinienart(e);
  Objektbearbeitung = bearbeitung;
  return stil;
}

Infobearbeitung& infobearbeitung() {
  static Infobearbeitung b;
  return b;
}

namespace {

void entwerten() {
  for (int32_t i = 1; i <= core::Eintraganzahl; ++i) {
    core::setzemarkierung(i, 0);
    core::setzemarkierung2(i, 0);
  }
  Markierungaktiv = 0;
}

}  // namespace

Infobestaetigung::Infobestaetigung(int32_t eintrag)
    : eintrag_(eintrag), stift_(Zeichenstift), linienstil_(Zeichenlinienstil), farbe_(Zeichenfarbe),
      folie_(aktuelleFolie) {
  // The highlight drawing of the entry, once.
  Blinkphase = 1;
  core::dienstaufrufen(core::hauptfenster().objektzeichnen, eintrag_, uint8_t(0));
  Blinkphase = 0;
  // Only the shown entry is marked; its old state survives the snapshot.
  entwerten();
  core::setzemarkierung(eintrag_, 1);
  Markierungaktiv = 1;
  aktuellesObjekt = eintrag_;
  core::undokopieanlegen();
  eintrag_ = aktuellesObjekt;
}

Infobestaetigung::~Infobestaetigung() {
  if (!fertig_) abschliessen();
}

void Infobestaetigung::stift(int8_t stift) {
  Zeichenstift = stift;
  core::dienstaufrufen(infobearbeitung().stiftzuweisen);
}

void Infobestaetigung::linienstil(int16_t stil) {
  Zeichenlinienstil = stil;
  core::dienstaufrufen(infobearbeitung().linienstilzuweisen);
}

void Infobestaetigung::farbe(int32_t farbe) {
  Zeichenfarbe = farbe;
  core::dienstaufrufen(infobearbeitung().farbezuweisen);
}

void Infobestaetigung::folie(uint8_t folie) {
  aktuelleFolie = folie;
  core::dienstaufrufen(infobearbeitung().aufunterebeneverschieben);
}

void Infobestaetigung::abschliessen() {
  if (fertig_) return;
  fertig_ = true;
  if (eintrag_ >= 1 && eintrag_ <= core::Eintraganzahl) core::setzemarkierung(eintrag_, 0);
  Markierungaktiv = 0;
  core::dienstaufrufen(core::hauptfenster().objektzeichnen, eintrag_, uint8_t(0));
  Zeichenstift = stift_;
  Zeichenlinienstil = linienstil_;
  Zeichenfarbe = farbe_;
  aktuelleFolie = folie_;
  Rahmensichtbar = 0;
}

std::function<bool()>& verlaufinfovorschau() {
  static std::function<bool()> v;
  return v;
}

Infoformulare& infoformulare() {
  static Infoformulare f;
  return f;
}

bool infofarbewaehlen(int32_t& farbe) {
  int32_t f = farbe;
  const auto& wahl = infobearbeitung().farbwahl;
  if (!wahl || !wahl(f)) return false;
  farbe = f;
  return true;
}

bool infoflaechewaehlen(bool textur, const std::string& schraffur) {
  const Infobearbeitung& d = infobearbeitung();
  if (!textur) {
    if (!schraffur.empty())
      if (auto* s = aktuelleschraffur()) s->laden(schraffur);
    core::dienstaufrufen(d.schraffureditor);
    return false;
  }
  if (Texturnummer == 0) {
    Texturnummer = 1;
    global::Texturfaktor = 100;
  }
  core::dienstaufrufen(d.texturdialog);
  return global::Texturanzahl != 0;
}

std::string infoschraffurname(int32_t eintrag) {
  std::string name;
  if (eintrag > 0 && eintrag <= core::Objektanzahl && core::hatschraffur(eintrag)) core::holeschraffur(eintrag, name);
  return name;
}

}  // namespace kv::properties
