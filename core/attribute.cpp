#include "core/attribute.h"

#include <cmath>
#include <string_view>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/sichtbarkeit_dienste.h"

namespace kv::core {

using namespace kv::global;

namespace {

constexpr int32_t Rot = 255;
constexpr int32_t Gruen = 32768;
constexpr int32_t Blau = 16711680;
constexpr int32_t Weiss = 0xFFFFFF;

bool isthilfslinienstil(int16_t art) { return art >= 50 && art <= 69; }
bool istlinie(uint8_t art) { return art == artLinie || art == artWandlinie || art == artWandumriss; }
bool istpunktliste(uint8_t art) { return art == artPolygon || art == artSpline; }  // without gradients

// Layer and sub-layer bytes of the entry's record, or nullptr for kinds without record.
struct Ebenenfelder {
  uint8_t* folie = nullptr;
  uint8_t* planteil = nullptr;
};

template <class T>
Ebenenfelder felder(const Satztabelle<T>& tabelle, int32_t i) {
  T* s = tabelle[Objektindex[i]];
  if (!s) return {};
  return {&s->folie, &s->planteil};
}

Ebenenfelder ebenenfelder(int32_t i) {
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      return felder(Linienliste, i);
    case artBogen:
      return felder(Bogenliste, i);
    case artPolygon:
    case artSpline:
    case artVerlauf:
      return felder(Polygonliste, i);
    case artBezier:
      return felder(Bezierliste, i);
    case artGruppenanfang:
      return felder(Gruppenliste, i);
    case artBitmap:
    case artFuellung:
      return felder(Bitmapliste, i);
    case artText:
    case artKommentar:
      return felder(Textliste, i);
    case artMetafile:
      return felder(Metafileliste, i);
    case artBemassung:
      return felder(Massliste, i);
    default:
      return {};  // group end: no record
  }
}

// Line style field of lines, arcs, Bézier curves, polygons and splines.
int16_t* linienartfeld(int32_t i) {
  uint8_t art = Objektart[i];
  if (istlinie(art)) return &liniensatz(i).linienart;
  if (art == artBogen) return &bogensatz(i).linienart;
  if (art == artBezier) return &beziersatz(i).linienart;
  if (istpunktliste(art)) return &polygonsatz(i).linienart;
  return nullptr;
}

// Pen field of lines, arcs, Bézier curves, polygons and splines.
int8_t* stiftfeld(int32_t i) {
  uint8_t art = Objektart[i];
  if (istlinie(art)) return &liniensatz(i).stift;
  if (art == artBogen) return &bogensatz(i).stift;
  if (art == artBezier) return &beziersatz(i).stift;
  if (istpunktliste(art)) return &polygonsatz(i).stift;
  return nullptr;  // dimensions: read through holeobjektstift only
}

// Own colour of the entry (step 3 of holefarbe); false for kinds without colour.
bool eigenefarbe(int32_t i, int32_t& farbe) {
  auto zweifarbe = [&](int32_t f, int32_t f2, uint8_t zweifarbig) {
    farbe = f;
    Objektfuellfarbe = f2;
    fuellschalter = zweifarbig;
    return true;
  };
  uint8_t art = Objektart[i];
  if (istlinie(art)) {
    const tliniendaten& s = liniensatz(i);
    return zweifarbe(s.farbe, s.farbe2, s.zweifarbig);
  }
  if (art == artBogen) {
    const tbogendaten& s = bogensatz(i);
    return zweifarbe(s.farbe, s.farbe2, s.zweifarbig);
  }
  if (art == artBezier) {
    const Tbezierdaten& s = beziersatz(i);
    return zweifarbe(s.farbe, s.farbe2, s.zweifarbig);
  }
  if (art == artPolygon || art == artSpline || art == artVerlauf) {
    const Tpolygondaten& s = polygonsatz(i);
    return zweifarbe(s.farbe, s.farbe2, s.zweifarbig);
  }
  if (art == artText || art == artKommentar) {
    farbe = textsatz(i).farbe;
    return true;
  }
  if (art == artBemassung) {
    farbe = bemassungssatz(i).farbe;
    return true;
  }
  return false;
}

// Greys the colour of an entry on layer L, sub-layer S when that layer or
// sub-layer is inactive; sets Farbeausgegraut then.
void ausgrauen(uint8_t L, uint8_t S, int32_t& farbe) {
  const int32_t r = farbe & 0xFF, g = (farbe >> 8) & 0xFF, b = (farbe >> 16) & 0xFF;
  const int32_t m = int32_t(std::nearbyint(std::nearbyint((r + g + b) / 3.0) / 4.0));
  const int32_t wert = 191 + m;
  const int32_t grau = wert | (wert << 8) | (wert << 16);
  bool grauen = false;
  if (L != aktuellesPlanteil && Graustufenebenen) grauen = true;
  if (!Folienname[L][2].empty()) {
    if (L != aktuellesPlanteil && S != Planteilfolie[L] && Graustufenfolien == 1)
      grauen = true;
    else if (L == aktuellesPlanteil && S != aktuelleFolie && Graustufenfolien)
      grauen = true;
  }
  if (grauen) {
    farbe = grau;
    Farbeausgegraut = 1;
  }
}

bool einesvon(const std::string& name, std::initializer_list<std::string_view> namen) {
  for (std::string_view n : namen)
    if (name == n) return true;
  return false;
}

// Entries on the structural modules' own sub-layers keep their colour.
bool modulfolie(uint8_t L, uint8_t S) {
  namespace f = core::folien;
  const std::string& name = Folienname[L][S];
  if (core::FEDialog.Visible) {
    if (einesvon(name, {f::FEPlatte, f::FEAussparungen, f::FELinienlager, f::FEPunktlager, f::FENetz,
                        f::FELastpunkte, f::FEDickenbereiche}))
      return true;
    if (Folienname[Objektplanteil][S] == f::FEBettungsbereiche) return true;
  }
  if (HLSystemaktiv && einesvon(name, {f::HLGrundriss, f::HLWaende})) return true;
  if (DSSystemaktiv && einesvon(name, {f::DSPlatte, f::DSWaende})) return true;
  return false;
}

bool strukturmodulaktiv() {
  return HLSystemaktiv || DSSystemaktiv || AKSystemaktiv || DQSystemaktiv || SWSystemaktiv || FKSystemaktiv ||
         BQSystemaktiv;
}

bool farbesetzen(int32_t i, int32_t farbe, bool hilfslinienerlaubt) {
  uint8_t art = Objektart[i];
  if (istlinie(art)) {
    tliniendaten& s = liniensatz(i);
    if (!isthilfslinienstil(s.linienart) || hilfslinienerlaubt) s.farbe = farbe;
  } else if (art == artBogen) {
    bogensatz(i).farbe = farbe;
  } else if (art == artBezier) {
    beziersatz(i).farbe = farbe;
  } else if (istpunktliste(art)) {
    polygonsatz(i).farbe = farbe;
  } else if (art == artText || art == artKommentar) {
    textsatz(i).farbe = farbe;
  } else if (art == artBemassung) {
    bemassungssatz(i).farbe = farbe;
  } else {
    return false;
  }
  return true;
}

}  // namespace

uint8_t holeunterebene(int32_t i) {
  Ebenenfelder f = ebenenfelder(i);
  if (!f.folie) return aktuelleFolie;
  return *f.folie == 0 ? 1 : *f.folie;
}

uint8_t holeebene(int32_t i) {
  Ebenenfelder f = ebenenfelder(i);
  if (!f.planteil) return aktuellesPlanteil;
  return *f.planteil == 0 ? 1 : *f.planteil;
}

void setzeunterebene(int32_t i, uint8_t folie) {
  if (Objektanzahl == 0) return;
  Ebenenfelder f = ebenenfelder(i);
  if (f.folie) *f.folie = folie;
}

void setzeebene(int32_t i, uint8_t planteil) {
  Ebenenfelder f = ebenenfelder(i);
  if (f.planteil) *f.planteil = planteil;
}

int16_t holelinienart(int32_t i) {
  const int16_t* feld = linienartfeld(i);
  return feld ? linienartwert(*feld) : int16_t(1);
}

int16_t holelinienartreduziert(int32_t i) {
  const int16_t* feld = linienartfeld(i);
  return feld ? linienartreduziertwert(*feld) : int16_t(1);
}

bool isthilfslinie(int32_t i) { return isthilfslinienstil(holelinienart(i)); }

void setzelinienart(int32_t i, int16_t linienart) {
  if (Objektanzahl == 0) return;
  int16_t* feld = linienartfeld(i);
  if (!feld) return;
  if (istlinie(Objektart[i])) {
    if (!isthilfslinienstil(*feld) && linienart >= 0) *feld = linienart;
    return;
  }
  if (*feld >= 1 || Funktionscode == 120 || Funktionscode == 140) *feld = linienart;
}

int8_t holeobjektstift(int32_t i) {
  if (Objektart[i] == artBemassung) {  // the dimension-line pen (unsigned byte)
    const uint8_t stift = bemassungssatz(i).massstift;
    return stift > INT8_MAX ? INT8_MAX : int8_t(stift);
  }
  const int8_t* feld = stiftfeld(i);
  return feld ? stiftwert(*feld) : int8_t(1);
}

void setzeobjektstift(int32_t i, int8_t stift) {
  if (Objektanzahl == 0) return;
  int8_t* feld = stiftfeld(i);
  if (!feld) return;
  if (istlinie(Objektart[i])) {
    if (!isthilfslinienstil(liniensatz(i).linienart)) *feld = stift;
    return;
  }
  if (*feld >= 0) *feld = stift;
}

void setzefarbe(int32_t i, int32_t farbe) {
  if (Objektanzahl == 0) return;
  farbesetzen(i, farbe, Hilfslinienfarbeerlaubt == 1);
}

void setzefarbemitfuellung(int32_t i, int32_t farbe) {
  if (Objektanzahl == 0) return;
  if (Objektart[i] != artFuellung) {
    farbesetzen(i, farbe, false);
    return;
  }
  platform::Image bild;
  double x1, y1, x2, y2, x3, y3;
  uint8_t maske;
  holebitmap(i, x1, y1, x2, y2, x3, y3, maske, bild);
  for (int32_t y = 0; y < bild.height(); ++y)
    for (int32_t x = 0; x < bild.width(); ++x)
      if (bild.pixel(x, y) != uint32_t(Weiss)) bild.setPixel(x, y, uint32_t(farbe));
  setzebitmap(i, std::move(bild));
}

void setzezweitfarbe(int32_t i, uint8_t zweifarbig, int32_t farbe) {
  uint8_t art = Objektart[i];
  auto setzen = [&](auto& s) {
    s.zweifarbig = zweifarbig;
    s.farbe2 = farbe;
  };
  if (art == artLinie || art == artWandumriss)
    setzen(liniensatz(i));
  else if (istpunktliste(art))
    setzen(polygonsatz(i));
  else if (art == artBogen)
    setzen(bogensatz(i));
  else if (art == artBezier)
    setzen(beziersatz(i));
}

bool zweifarbigmarkiert() {
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (Markiert[i] == 0) continue;
    uint8_t art = Objektart[i];
    uint8_t zweifarbig = 0;
    if (art == artLinie || art == artWandumriss)
      zweifarbig = liniensatz(i).zweifarbig;
    else if (istpunktliste(art))
      zweifarbig = polygonsatz(i).zweifarbig;
    else if (art == artBogen)
      zweifarbig = bogensatz(i).zweifarbig;
    else if (art == artBezier)
      zweifarbig = beziersatz(i).zweifarbig;
    if (zweifarbig == 1) return true;
  }
  return false;
}

namespace {

// What the colour of an entry is made from, read through the switches over
// the entry's kind.
struct Eintragsleser {
  int32_t i;
  bool eigenefarbe(int32_t& farbe) const { return core::eigenefarbe(i, farbe); }
  int8_t stift() const { return holeobjektstift(i); }
  uint8_t ebene() const { return holeebene(i); }
  uint8_t folie() const { return holeunterebene(i); }
};

// The same, read from a line entry's record.
struct Linienleser {
  const tliniendaten& s;
  bool eigenefarbe(int32_t& farbe) const {
    farbe = s.farbe;
    Objektfuellfarbe = s.farbe2;
    fuellschalter = s.zweifarbig;
    return true;
  }
  int8_t stift() const { return stiftwert(s.stift); }
  uint8_t ebene() const { return s.planteil == 0 ? 1 : s.planteil; }
  uint8_t folie() const { return s.folie == 0 ? 1 : s.folie; }
};

template <class Leser>
void farbeaus(int32_t i, int32_t& farbe, const Leser& l) {
  fuellschalter = 0;
  if (LESystemaktiv && Markiert[i] != 0) {
    farbe = Rot;
    return;
  }
  Farbehervorgehoben = 0;
  l.eigenefarbe(farbe);
  if (Druckausgabe && ((Graustufenebenen && Graustufenebenendruck) || (Graustufenfolien && Graustufenfoliendruck)))
    ausgrauen(l.ebene(), l.folie(), farbe);
}

template <class Leser>
void zeichenfarbeaus(int32_t i, int32_t& farbe, const Leser& l) {
  fuellschalter = 0;
  Farbeausgegraut = 0;
  if (core::FEDialog.Visible && Markiert[i] != 0) {
    farbe = Rot;
    return;
  }
  bool markiert = Markiert[i] != 0 || (Rahmenanzeige && Rahmenmarkiert[i] != 0);
  if (markiert && !Markierungunterdrueckt && !DWGexportaktiv && !Symbolvorschauaktiv && Markierfarbmodus < 3) {
    farbe = Markierfarbmodus == 0 ? Rot : Markierfarbmodus == 1 ? Gruen : Blau;
    Farbehervorgehoben = 1;
  } else {
    Farbehervorgehoben = 0;
    if (Stiftanzeige == 1 || (Funktionscode == 120 && Neuzeichnenaktiv == 0) || core::FEDialog.Visible ||
        strukturmodulaktiv()) {
      l.eigenefarbe(farbe);
    } else {
      int8_t stift = l.stift();
      if (stift >= 0 && stift < int8_t(Stiftfarbe.size()))
        farbe = Stiftfarbe[stift];
      else
        l.eigenefarbe(farbe);  // pens outside the pen table keep their own colour
    }
    bool grau = Graustufenebenen && (!Druckausgabe || Graustufenebenendruck);
    bool foliengrau = Graustufenfolien && (!Druckausgabe || Graustufenfoliendruck);
    if (core::FEDialog.Visible || HLSystemaktiv || DSSystemaktiv || (!DWGexportaktiv && (grau || foliengrau))) {
      const uint8_t L = l.ebene(), S = l.folie();
      if (modulfolie(L, S)) return;
      if (!DWGexportaktiv && (grau || foliengrau)) ausgrauen(L, S, farbe);
    }
  }
  if (Blinkzeichnen) farbe = Blinkfarbe;
}

}  // namespace

void holefarbe(int32_t i, int32_t& farbe) { farbeaus(i, farbe, Eintragsleser{i}); }

void holezeichenfarbe(int32_t i, int32_t& farbe) { zeichenfarbeaus(i, farbe, Eintragsleser{i}); }

void linienfarbe(int32_t i, const tliniendaten& s, int32_t& farbe) { farbeaus(i, farbe, Linienleser{s}); }

void linienzeichenfarbe(int32_t i, const tliniendaten& s, int32_t& farbe) {
  zeichenfarbeaus(i, farbe, Linienleser{s});
}

}  // namespace kv::core
