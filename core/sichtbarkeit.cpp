#include "core/sichtbarkeit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/attribute.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/sichtbarkeit_dienste.h"

namespace kv::core {

using namespace kv::global;
using core::Objektart;

namespace {

bool markiert(int32_t i) { return core::Markiert[i] == 1; }

// Case-insensitive (ASCII) search of `teil` in `text`, without copying.
bool enthaeltgross(std::string_view text, std::string_view teil) {
  if (teil.size() > text.size()) return false;
  for (size_t p = 0; p + teil.size() <= text.size(); ++p) {
    size_t k = 0;
    while (k < teil.size()) {
      char c = text[p + k];
      if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (c != teil[k]) break;
      ++k;
    }
    if (k == teil.size()) return true;
  }
  return false;
}

// Symbol groups carry one of these in their name.
bool symbolgruppe(std::string_view name) {
  return enthaeltgross(name, "SYM") || enthaeltgross(name, "SY2") || enthaeltgross(name, "KXS") ||
         enthaeltgross(name, "DET");
}

// Decides Gruppesichtbar at the start of an outermost group.
void gruppeentscheiden(int32_t i, Leinwandrolle leinwand) {
  const core::tgruppendaten& g = core::gruppensatz(i);
  double z = Bildaufbauzoom;
  bool imziel = gruppenboxsichtbar(0, 0, (g.x1 - Bildursprungx) / z, (g.y1 - Bildursprungy) / z,
                                   (g.x2 - Bildursprungx) / z, (g.y2 - Bildursprungy) / z, Bildaufbaubreite,
                                   Bildaufbauhoehe);
  if (!imziel && leinwand == Leinwandrolle::Zeichenpuffer)
    Gruppesichtbar = 0;
  else if (Symbolanzeige == 1)
    Gruppesichtbar = 1;
  else
    Gruppesichtbar = symbolgruppe(g.name) ? 0 : 1;
}

// Layer stage, but for the rule that lets guide lines pass (below).
bool ebenenstufe(uint8_t ebene) {
  if (ebene == aktuellesPlanteil || Allesichtbarmodus == 1) return true;
  if (ebene == FEPlanteil && FEDialog.Visible) return true;
  if (ebene == HLPlanteil && (HLSystemaktiv == 1 || DSSystemaktiv == 1)) return true;
  if ((ebene == AKPlanteil && AKSystemaktiv == 1) || (ebene == DQPlanteil && DQSystemaktiv == 1) ||
      (ebene == SWPlanteil && SWSystemaktiv == 1) || (ebene == FKPlanteil && FKSystemaktiv == 1) ||
      (ebene == BQPlanteil && BQSystemaktiv == 1) || (ebene == LEPlanteil && LESystemaktiv == 1))
    return true;
  if (Anzeigemodus == 1) return true;
  return Anzeigemodus == 2 && Planteilauswahl[ebene] == 1;
}

// Layer stage: whether the entry's layer is shown.
bool ebenesichtbar(int32_t i, uint8_t ebene) {
  return ebenenstufe(ebene) || (!CheckBox10 && core::isthilfslinie(i));
}

// Sub-layer stage for an entry on a shown layer; `hilfslinie()` tells
// whether the entry is a guide line.
template <class Hilfslinie>
bool foliesichtbar(uint8_t ebene, uint8_t folie, Hilfslinie hilfslinie) {
  if (folie == Planteilfolie[ebene] || Allesichtbarmodus == 1) return true;
  if (hilfslinie()) return true;
  if (Folienmodus[ebene] == 1) return true;
  return Folienmodus[ebene] == 2 && Folienauswahl[ebene][folie] == 1;
}

// The view switches for a line that is no guide line (`marker`: a marker point).
bool linienschalter(bool marker) {
  return !((Linienanzeige == 0 && !marker) || (Markerpunktanzeige == 0 && marker) ||
           (Druckausgabe == 1 && KeineMarker == 1 && marker));
}

// The view switches for a guide line.
bool hilfslinienschalter() { return !(Hilfslinienanzeige == 0 || (Druckausgabe == 1 && KeineHilfslinien == 1)); }

bool modullaeuft() {
  return FEDialog.Visible || HLSystemaktiv == 1 || DSSystemaktiv == 1 || SWSystemaktiv == 1 ||
         BQSystemaktiv == 1 || LESystemaktiv == 1;
}

// A sub-layer of a running structural module decides on its own: 1 visible,
// 0 invisible, -1 no module sub-layer.
int modulfolie(const std::string& n) {
  using namespace folien;
  if (FEDialog.Visible) {
    if (n == FEPlatte || n == FEAussparungen || n == FELinienlager || n == FEPunktlager || n == FENetz ||
        n == FELastpunkte)
      return 1;
    if (n == FEDickenbereiche) return FEDialog.RadioButton1 ? 1 : 0;
    if (n == FEBettungsbereiche) return FEDialog.RadioButton2 ? 1 : 0;
  }
  if (HLSystemaktiv == 1 && (n == HLGrundriss || n == HLWaende)) return 1;
  if (DSSystemaktiv == 1 && (n == DSPlatte || n == DSWaende)) return 1;
  if (SWSystemaktiv == 1 && (n == SWStaebe || n == SWAuflager)) return 1;
  if (BQSystemaktiv == 1 && (n == BQQuerschnitt || n == BQBewehrungspunkte)) return 1;
  if (LESystemaktiv == 1 && (n == LEPlatte || n == LELager || n == LEAussparungen || n == LELasteinzug)) return 1;
  return -1;
}

// View switches of the menu, for an entry that is visible so far.
bool ansichtsschalter(int32_t i, uint8_t art) {
  bool sichtbar = true;
  switch (art) {
    case core::artBemassung: return Bemassungsanzeige != 0;
    case core::artBitmap:
    case core::artMetafile: return Bitmapanzeige != 0;
    case core::artVerlauf: return Verlaufanzeige != 0;
    case core::artFuellung: return Flaechenanzeige != 0;
    case core::artKommentar: return Kommentaranzeige != 0;
    case core::artText: return Textanzeige != 0;
    case core::artSpline:
    case core::artBezier:
      if (Polygonanzeige == 0) sichtbar = false;
      break;
    case core::artLinie:
    case core::artBogen: {
      Objektlinienstil = core::holelinienart(i);
      int16_t stil = Objektlinienstil;
      if (stil >= 50 && stil <= 69)
        sichtbar = hilfslinienschalter();
      else
        sichtbar = linienschalter(core::istmarkerpunkt(i));
      break;
    }
    default: break;
  }
  if (art == core::artBogen || art == core::artBezier || art == core::artSpline || art == core::artPolygon) {
    if (art != core::artBogen) Objektlinienstil = core::holelinienart(i);
    int16_t stil = Objektlinienstil;
    if (stil < 0) {
      // A filled shape is shown while its fill, its hatch or (with Randanzeige) its border is.
      bool schraffur = core::hatschraffur(i);
      uint8_t rand = 0;
      core::holerand(i, rand);
      bool randzeigen = Randanzeige != 0 && rand != 0;
      sichtbar = true;
      if (!schraffur && Flaechenanzeige == 0 && !randzeigen) sichtbar = false;
      if (schraffur && Schraffuranzeige == 0 && !randzeigen) sichtbar = false;
    } else if (stil > 0) {
      if (Linienanzeige == 0) sichtbar = false;
    }
  }
  return sichtbar;
}

}  // namespace

uint8_t objektsichtbar(int32_t i, Leinwandrolle leinwand, uint8_t& ebene) {
  int8_t stufe = core::Erstellstufe[i];
  if (stufe <= 0 || stufe > core::Undoschritt) return 0;
  if (Makrorahmenmodus == 1 && markiert(i)) return 0;
  if (leinwand == Leinwandrolle::Symbolvorschau || Nurmarkierte == 1) return markiert(i) ? 1 : 0;
  if ((leinwand == Leinwandrolle::Drucker || leinwand == Leinwandrolle::Druckband) && Markierungdrucken == 1)
    return markiert(i) ? 1 : 0;
  if (Metafileexportaktiv == 1 && (Nurplanteil == 1 || Nurfolie == 1)) {
    ebene = core::holeebene(i);
    if (Nurplanteil == 1) return ebene == aktuellesPlanteil ? 1 : 0;
    Objektfolie = core::holeunterebene(i);
    return (ebene == aktuellesPlanteil && Objektfolie == aktuelleFolie) ? 1 : 0;
  }

  uint8_t art = Objektart[i];
  bool sichtbar = false;
  if (art == core::artGruppenanfang) {
    ++Gruppentiefe;
    if (Gruppentiefe == 1) gruppeentscheiden(i, leinwand);
  } else if (art == core::artGruppenende) {
    --Gruppentiefe;
  }

  if (Gruppentiefe == 0 || Gruppesichtbar == 1) {
    ebene = core::holeebene(i);
    sichtbar = ebenesichtbar(i, ebene);
    bool folieglesen = false;
    if (sichtbar) {
      Objektfolie = core::holeunterebene(i);
      folieglesen = true;
      sichtbar = foliesichtbar(ebene, Objektfolie, [i] { return core::isthilfslinie(i); });
    }
    if (art == core::artKommentar)
      sichtbar = leinwand == Leinwandrolle::Zeichenpuffer && Metafileexportaktiv == 0 && Nurfolie == 0 &&
                 Nurplanteil == 0;
    if (modullaeuft()) {
      if (!folieglesen) Objektfolie = core::holeunterebene(i);
      int m = modulfolie(Folienname[ebene][Objektfolie]);
      if (m >= 0) sichtbar = m == 1;
    }
    if (sichtbar) sichtbar = ansichtsschalter(i, art);
  }

  if (Markierungaktiv == 1 && markiert(i)) sichtbar = true;
  return sichtbar ? 1 : 0;
}

void anzeigeschalternachknoepfen(const Sichtbarknoepfe& knoepfe) {
  uint8_t* const schalter[Sichtbarknopfzahl] = {
      &Linealanzeige,  &Rasteranzeige, &Hilfslinienanzeige, &Flaechenanzeige,    &Schraffuranzeige,
      &Textanzeige,    &Bemassungsanzeige, &Bitmapanzeige,  &Stiftanzeige,       &Verlaufanzeige,
      &Texturanzeige,  nullptr /* symbol details */, nullptr /* edited dimensions */, &Markerpunktanzeige,
      &Linienstilanzeige};
  for (size_t i = 0; i < Sichtbarknopfzahl; ++i)
    if (schalter[i]) *schalter[i] = knoepfe[i] != 0 ? 1 : 0;
  Linienanzeige = 1;
}

void zeichenmodivorgeben() {
  Polygonanzeige = 1;
  Kurvensegmentmodus = 1;
}

void sichtregelnfestlegen(Sichtregeln& r, Leinwandrolle leinwand) {
  r.leinwand = leinwand;
  r.linienweg = Makrorahmenmodus != 1 && leinwand != Leinwandrolle::Symbolvorschau && Nurmarkierte != 1 &&
                !((leinwand == Leinwandrolle::Drucker || leinwand == Leinwandrolle::Druckband) &&
                  Markierungdrucken == 1) &&
                !(Metafileexportaktiv == 1 && (Nurplanteil == 1 || Nurfolie == 1)) && !modullaeuft();
  r.hilfslinienfrei = !CheckBox10;
  r.ebene.fill(0);
  for (size_t e = 0; e < Planteilauswahl.size(); ++e) r.ebene[e] = ebenenstufe(uint8_t(e)) ? 1 : 0;
}

uint8_t liniesichtbar(int32_t i, const tliniendaten& s, const Sichtregeln& r, uint8_t& ebene) {
  const int8_t stufe = core::Erstellstufe[i];
  if (stufe <= 0 || stufe > core::Undoschritt) return 0;
  bool sichtbar = false;
  if (Gruppentiefe == 0 || Gruppesichtbar == 1) {
    const uint8_t e = s.planteil == 0 ? 1 : s.planteil, f = s.folie == 0 ? 1 : s.folie;
    // layers and sub-layers beyond the tables take the general way
    if (e >= Planteilauswahl.size() || f >= Planteilauswahl.size()) return objektsichtbar(i, r.leinwand, ebene);
    ebene = e;
    const int16_t stil = linienartwert(s.linienart);
    const bool hilfslinie = stil >= 50 && stil <= 69;
    sichtbar = r.ebene[e] != 0 || (r.hilfslinienfrei && hilfslinie);
    if (sichtbar) {
      Objektfolie = f;
      sichtbar = foliesichtbar(e, f, [hilfslinie] { return hilfslinie; });
    }
    // wall lines pass the view switches as they are
    if (sichtbar && core::Objektart[i] == core::artLinie) {
      Objektlinienstil = stil;
      sichtbar = hilfslinie ? hilfslinienschalter() : linienschalter(s.attribut1 >= 21 && s.attribut1 <= 29);
    }
  }
  if (Markierungaktiv == 1 && markiert(i)) sichtbar = true;
  return sichtbar ? 1 : 0;
}

bool gruppenboxsichtbar(int32_t l, int32_t t, double x1, double y1, double x2, double y2, int32_t r, int32_t b) {
  return boxsichtbar(l, t, x1, y1, x2, y2, r, b);
}

bool kreissichtbar(int32_t l, int32_t t, double cx, double cy, double rx, double ry, int32_t r, int32_t b) {
  double rad = std::max(std::fabs(rx), std::fabs(ry));
  if (cy + rad < t || cy - rad > b || cx + rad < l || cx - rad > r) return false;
  return true;
}

bool polygonsichtbar(int32_t n, int32_t l, int32_t t, int32_t r, int32_t b) {
  if (n > core::Punktpuffergroesse) n = core::Punktpuffergroesse;
  // The polygon lies wholly outside only when all its points lie beyond the
  // same edge; a point inside ends the walk early.
  bool alleLinks = true, alleRechts = true, alleOben = true, alleUnten = true;
  for (int32_t k = 1; k <= n; ++k) {
    double x = core::Punktx[k], y = core::Punkty[k];
    bool links = x < l, rechts = x > r, oben = y < t, unten = y > b;
    if (!links && !rechts && !oben && !unten) return true;
    alleLinks = alleLinks && links;
    alleRechts = alleRechts && rechts;
    alleOben = alleOben && oben;
    alleUnten = alleUnten && unten;
  }
  if (n < 1) return false;
  return !(alleLinks || alleRechts || alleOben || alleUnten);
}

bool bezierboxsichtbar(int32_t l, int32_t t, double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, int32_t r, int32_t b) {
  if (x1 < l && x2 < l && x3 < l && x4 < l) return false;
  if (x1 > r && x2 > r && x3 > r && x4 > r) return false;
  if (y1 < t && y2 < t && y3 < t && y4 < t) return false;
  if (y1 > b && y2 > b && y3 > b && y4 > b) return false;
  return true;
}

bool fuellungsichtbar(int16_t linienart, const std::string& schraffur) {
  if (linienart >= 0) return true;
  if (schraffur.empty()) return Flaechenanzeige != 0;
  return Schraffuranzeige != 0;
}

}  // namespace kv::core
