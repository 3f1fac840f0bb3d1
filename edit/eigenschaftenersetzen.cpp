/*
 * Replaces properties of the marked objects: pens, line styles, text heights, fonts, colours,
 * hatches, textures and transparency. eigenschaftenersetzen takes one undo copy, translates the
 * scope numbers into flags and calls a function for each chosen property; these walk the entries
 * through fuermarkierte and reach arcs, curves and polygons mostly through formen. They write into
 * the shared record lists and take no undo copy themselves. A negative linienart marks a filled
 * shape, which often decides whether a shape is touched. Replacing a missing hatch is the
 * exception that goes through the whole drawing.
 */
#include "edit/eigenschaftenersetzen.h"

#include <algorithm>
#include <cmath>

#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/schraffurnamen.h"
#include "core/undo.h"
#include "core/objektdaten.h"
#include "edit/satzzugriff.h"
#include "properties/hatches/texturendialog.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

template <class F>
void fuermarkierte(F&& f) {
  // Entries count from 1. The count is read once, so entries added by f would not be visited.
  const int32_t n = Objektanzahl;
  for (int32_t i = 1; i <= n; ++i)
    if (Markiert[size_t(i)] == 1) f(i);
}

// Calls f(record, kind) for the closed shapes of the kinds in scope:
// polygons (3), Bézier curves and splines (4, 5), arcs (2).
template <class F>
void formen(int32_t i, bool polygone, bool kurven, bool boegen, F&& f) {
  switch (Objektart[size_t(i)]) {
    case artPolygon:
      if (auto* s = satzvon(Polygonliste, i); s && polygone) f(*s, artPolygon);
      break;
    // Splines share Polygonliste with the polygons but obey the curve flag, so f gets the kind as
    // well as the record.
    case artSpline:
      if (auto* s = satzvon(Polygonliste, i); s && kurven) f(*s, artSpline);
      break;
    case artBezier:
      if (auto* s = satzvon(Bezierliste, i); s && kurven) f(*s, artBezier);
      break;
    case artBogen:
      if (auto* s = satzvon(Bogenliste, i); s && boegen) f(*s, artBogen);
      break;
    default:
      break;
  }
}

// Heights are stored as float: 1.8 reads back as about 1.79999995 and would not equal the typed
// 1.8 without the rounding.
double tausendstel(double wert) { return std::nearbyint(wert * 1000) / 1000; }

}  // namespace

int16_t linienstilausindex(int32_t n) {
  // Examples: 0 gives 1, 30 gives 31, 31 gives 71, 79 gives 119, 80 gives 41 and 82 gives 120.
  // From 0 up no index lands in 43 to 70, where the guide-line styles lie.
  if (n < 31) return int16_t(n + 1);
  if (n == 80) return 41;
  if (n == 81) return 42;
  if (n < 80) return int16_t(n + 40);
  return int16_t(n + 38);
}

uint8_t transparenzbyte(int32_t prozent) {
  // 0 % gives 256, which the mask turns into 0; 20 % gives 205 and 100 % gives 1.
  return uint8_t(int32_t(std::nearbyint(256 - 2.55 * prozent)) & 0xFF);
}

void stifteersetzen(uint8_t such, uint8_t ersatz, bool waende, bool kurven, bool boegen, bool linien, bool alle) {
  const auto neu = int8_t(ersatz);
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if ((art == artLinie && linien) || (art == artWandumriss && waende)) {
      auto* s = satzvon(Linienliste, i);
      // Guide lines are left out even with alle; a wall line is not tested for a guide style.
      if (!s || (art == artLinie && hilfslinienstil(s->linienart))) return;
      if (alle || int32_t(s->stift) == int32_t(such)) s->stift = neu;
      return;
    }
    // Bézier curves are handled before formen: with alle they take the pen whatever their old one
    // is, while arcs and splines below need an old pen of 0 or more.
    if (art == artBezier && kurven) {
      if (auto* s = satzvon(Bezierliste, i); s && (alle || int32_t(s->stift) == int32_t(such))) s->stift = neu;
      return;
    }
    formen(i, false, kurven, boegen, [&](auto& s, uint8_t) {
      if (int32_t(s.stift) == int32_t(such) || (alle && s.stift >= 0)) s.stift = neu;
    });
  });
}

void linienstileersetzen(int32_t such, int32_t ersatz, bool waende, bool kurven, bool boegen, bool linien,
                         bool alle) {
  const int16_t alt = linienstilausindex(such), neu = linienstilausindex(ersatz);
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if ((art == artLinie && linien) || (art == artWandumriss && waende)) {
      auto* s = satzvon(Linienliste, i);
      if (!s || (art == artLinie && hilfslinienstil(s->linienart))) return;
      if (alle || s->linienart == alt) s->linienart = neu;
      return;
    }
    formen(i, false, kurven, boegen, [&](auto& s, uint8_t) {
      // A filled shape has a negative style. alle must pass over it, or the shape would turn into
      // an outlined one.
      if (s.linienart == alt || (alle && s.linienart >= 0)) s.linienart = neu;
    });
  });
}

void hilfslinienstileersetzen(int32_t such, int32_t ersatz, bool alle) {
  auto ersetzen = [&](int16_t& stil) {
    if (!hilfslinienstil(stil)) return;
    // Guide styles come in two runs, from 50 and from 60, and the run is kept: with such 1 and
    // ersatz 3, 51 becomes 53 and 61 becomes 63.
    if (alle || stil == 50 + such || stil == 60 + such) stil = int16_t((stil >= 60 ? 60 : 50) + ersatz);
  };
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artLinie) {
      if (auto* s = satzvon(Linienliste, i)) ersetzen(s->linienart);
    } else if (art == artBogen) {
      if (auto* s = satzvon(Bogenliste, i)) ersetzen(s->linienart);
    }
  });
}

void schriftgroessenersetzen(double such, double ersatz, bool texte, bool bemassungen, bool alle) {
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artText && texte) {
      auto* s = satzvon(Textliste, i);
      if (!s || !(alle || tausendstel(s->texthoehe) == such)) return;
      // A text of height 0 has no ratio to scale its frame by.
      if (s->texthoehe != 0) s->rahmenbreite = float(s->rahmenbreite * (ersatz / s->texthoehe));
      // Must follow the frame, which needs the old height: from 2.5 to 5 a frame of 40 becomes 80.
      s->texthoehe = float(ersatz);
    } else if (art == artBemassung && bemassungen) {
      if (auto* s = satzvon(Massliste, i); s && (alle || tausendstel(s->texthoehe) == such))
        s->texthoehe = float(ersatz);
    }
  });
}

// The flags come as bemassungen, then texte, the reverse of schriftgroessenersetzen; swapped bools
// would compile unnoticed.
void schriftartenersetzen(const std::string& such, const std::string& ersatz, bool bemassungen, bool texte,
                          bool alle) {
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artText && texte) {
      if (auto* s = satzvon(Textliste, i); s && (alle || s->schriftart == such)) s->schriftart = ersatz;
    } else if (art == artBemassung && bemassungen) {
      if (auto* s = satzvon(Massliste, i); s && (alle || s->schriftart == such)) s->schriftart = ersatz;
    }
  });
}

// Unknown numbers and 0 leave the flags false, so farbenersetzen changes nothing.
Farbbereiche farbbereiche(int32_t eintrag) {
  Farbbereiche b;
  switch (eintrag) {
    case 1: b.linien = true; break;
    case 2: b.hilfslinien = true; break;
    case 3: b.ungefuellteboegen = true; break;
    case 4: b.ungefuelltekurven = true; break;
    case 5: b.gefuelltepolygone = true; break;
    case 6: b.gefuellteboegen = true; break;
    case 7: b.gefuelltekurven = true; break;
    case 8: b.gefuelltepolygone = b.gefuellteboegen = b.gefuelltekurven = true; break;
    case 9: b.schraffuren = true; break;
    case 10: b.raender = true; break;
    case 11: b.texte = true; break;
    case 12: b.bemassungen = true; break;
    case 13: b.wandlinien = true; break;
    case 14:
      b = Farbbereiche{true, true, true, true, true, true, true, true, true, true, true, false};
      break;
    default: break;
  }
  return b;
}

void farbenersetzen(int32_t such, int32_t ersatz, const Farbbereiche& b, bool alle) {
  fuermarkierte([&](int32_t i) {
    const uint8_t art = Objektart[size_t(i)];
    if (art == artLinie || art == artWandumriss) {
      auto* s = satzvon(Linienliste, i);
      if (!s || !(alle || s->farbe == such)) return;
      const bool hilfe = hilfslinienstil(s->linienart);
      if (art == artWandumriss ? b.wandlinien : (hilfe ? b.hilfslinien : b.linien)) s->farbe = ersatz;
      return;
    }
    if (art == artText) {
      if (auto* s = satzvon(Textliste, i); s && b.texte && (alle || s->farbe == such)) s->farbe = ersatz;
      return;
    }
    if (art == artBemassung) {
      if (auto* s = satzvon(Massliste, i); s && b.bemassungen && (alle || s->farbe == such)) s->farbe = ersatz;
      return;
    }
    formen(i, true, true, true, [&](auto& s, uint8_t k) {
      const bool gefuellt = s.linienart < 0;
      const bool schraffiert = !s.schraffur.empty();
      // Equal to the search colour, or with Alle where the shape is (not) filled.
      const bool gleich = s.farbe == such;
      // alle widens each rule only to its own side: an unfilled shape in another colour meets
      // umrissregel but not fuellregel.
      const bool fuellregel = gleich || (alle && gefuellt);
      const bool umrissregel = gleich || (alle && !gefuellt);
      bool neu = false;
      if (k == artBogen) {
        neu = (b.ungefuellteboegen && umrissregel) || (b.gefuellteboegen && !schraffiert && fuellregel);
      } else if (k == artSpline) {
        neu = (b.ungefuelltekurven && umrissregel) || (b.gefuelltepolygone && !schraffiert && fuellregel);
      } else if (k == artBezier) {
        neu = (b.ungefuelltekurven && !gefuellt && (alle || gleich)) ||
              (b.gefuelltekurven && !schraffiert && fuellregel);
      } else {
        neu = b.gefuelltepolygone && !schraffiert && fuellregel;
      }
      // The fill flags skip hatched shapes, so this flag reaches their colour: with alle, a filled
      // and hatched arc keeps its colour when only gefuellteboegen is set and changes it when
      // schraffuren is set.
      neu = neu || (b.schraffuren && schraffiert && fuellregel);
      // The border colour is tested and set on its own, so one pass can change farbe, farbe2 or
      // both.
      if (b.raender && (s.farbe2 == such || (alle && gefuellt))) s.farbe2 = ersatz;
      if (neu) s.farbe = ersatz;
    });
  });
}

// A name found in fehlende drops out of that list and of bildschraffurnamen, and its replacement
// then ignores marks and scope flags. such must not refer to an element of fehlende, since it is
// read again after the erase.
void schraffurenersetzen(const std::string& such, const std::string& ersatz, bool polygone, bool kurven, bool boegen,
                         bool alle, std::vector<std::string>* fehlende) {
  bool ganzezeichnung = false;
  if (fehlende) {
    auto f = std::find(fehlende->begin(), fehlende->end(), such);
    if (f != fehlende->end()) {
      fehlende->erase(f);
      const std::string mitklammern = such + "()";
      auto& namen = core::bildschraffurnamen;
      namen.erase(std::remove_if(namen.begin(), namen.end(),
                                 [&](const std::string& n) {
                                   return n == such || n.find(mitklammern) != std::string::npos;
                                 }),
                  namen.end());
      ganzezeichnung = true;
    }
  }
  // Records take the name with "()" and Schraffurkennung appended; an empty ersatz stays empty and
  // so removes the hatch.
  const std::string neu = ersatz.empty() ? ersatz : ersatz + "()" + Schraffurkennung;
  // For an empty such this is just "()", which occurs in names of the stored form; hence the
  // separate test for it below.
  const std::string mitklammern = such + "()";
  auto eintrag = [&](int32_t i) {
    if (ganzezeichnung && !imzeichnungsstand(i)) return;
    const bool p = ganzezeichnung || polygone, k = ganzezeichnung || kurven, b = ganzezeichnung || boegen;
    formen(i, p, k, b, [&](auto& s, uint8_t art) {
      const bool gefuellt = s.linienart < 0;
      // Unfilled shapes are normally skipped; in a whole-drawing run arcs and curves are handled
      // even when unfilled, polygons still are not.
      if (!gefuellt && (art == artPolygon || !ganzezeichnung)) return;
      // The entry for "no hatch" matches the shapes without one.
      const bool treffer = alle || (such.empty() ? s.schraffur.empty()
                                                 : s.schraffur == such || s.schraffur.find(mitklammern) != std::string::npos);
      if (treffer) setzeschraffur(i, neu);
    });
  };
  if (ganzezeichnung) {
    for (int32_t i = 1; i <= Objektanzahl; ++i) eintrag(i);
  } else {
    fuermarkierte(eintrag);
  }
}

void texturenersetzen(int32_t such, int32_t ersatz, bool polygone, bool kurven, bool boegen, bool alle) {
  auto& d = properties::texturdialogdienste();
  static std::vector<std::string> ohneliste;
  std::vector<std::string>& namen = d.bildtexturnamen ? *d.bildtexturnamen : ohneliste;
  // Texture numbers start at 1 and 0 means none: with three names, position 1 gives 2 and position
  // 3, the last entry, gives 0. Must be worked out before a name is appended, or position 3 would
  // become number 4.
  const int16_t suchnummer = such >= int32_t(namen.size()) ? 0 : int16_t(such + 1);
  const std::vector<std::string> liste = d.texturliste ? d.texturliste() : std::vector<std::string>{};
  int16_t neu = 0;
  if (ersatz >= 0 && ersatz < int32_t(liste.size())) {
    const std::string& name = liste[size_t(ersatz)];
    // Searching backwards finds the last of equal names, and the distance to rend is its number
    // counted from 1: in a, b, a the name a gives 3.
    auto gefunden = std::find(namen.rbegin(), namen.rend(), name);
    if (gefunden != namen.rend()) {
      neu = int16_t(namen.rend() - gefunden);
    } else {
      namen.push_back(name);
      if (d.bildtexturen) {
        auto bild = d.texturbild ? d.texturbild(size_t(ersatz)) : nullptr;
        // A missing picture is stored as null, so the picture list grows in step with the names.
        d.bildtexturen->push_back(bild ? std::make_shared<const platform::Image>(*bild) : nullptr);
      }
      ++Texturanzahl;
      neu = int16_t(namen.size());
    }
  }
  fuermarkierte([&](int32_t i) {
    formen(i, polygone, kurven, boegen, [&](auto& s, uint8_t) {
      if (s.linienart < 0 && (alle || s.textur == suchnummer)) s.textur = neu;
    });
  });
}

// Both values are stored bytes, not percent; the caller converts them with transparenzbyte.
void transparenzersetzen(uint8_t such, uint8_t ersatz, bool polygone, bool kurven, bool boegen, bool alle) {
  fuermarkierte([&](int32_t i) {
    formen(i, polygone, kurven, boegen, [&](auto& s, uint8_t) {
      if (s.linienart < 0 && (alle || s.transparenz == such)) s.transparenz = ersatz;
    });
  });
}

bool eigenschaftenersetzen(const Ersetzauftrag& a, std::vector<std::string>* fehlende) {
  const bool irgendeiner = a.stiftbereich || a.stilbereich || a.hoehebereich || a.schriftbereich || a.farbbereich ||
                           a.schraffurbereich || a.texturbereich || a.transparenzbereich;
  // Comes before the undo copy, so an order without a scope does not create one.
  if (!irgendeiner) return false;
  undokopieanlegen();
  if (a.stiftbereich) {
    const int32_t b = a.stiftbereich;  // 1 lines, 2 arcs, 3 curves, 4 wall lines, 5 all
    stifteersetzen(uint8_t(a.stiftsuch), uint8_t(a.stiftersatz), b == 4 || b == 5, b == 3 || b == 5,
                   b == 2 || b == 5, b == 1 || b == 5, a.stiftalle);
  }
  if (a.stilbereich == 2) {
    hilfslinienstileersetzen(a.stilsuch, a.stilersatz, a.stilalle);
  } else if (a.stilbereich) {
    const int32_t b = a.stilbereich;  // 1 lines, 3 arcs, 4 curves, 5 wall lines, 6 all
    linienstileersetzen(a.stilsuch, a.stilersatz, b == 5 || b == 6, b == 4 || b == 6, b == 3 || b == 6,
                        b == 1 || b == 6, a.stilalle);
  }
  // Runs before the hatches are replaced, so a shape counts as hatched by its old hatch.
  if (a.farbbereich) farbenersetzen(a.farbesuch, a.farbeersatz, farbbereiche(a.farbbereich), a.farbealle);
  if (a.hoehebereich) {
    const int32_t b = a.hoehebereich;  // 1 texts, 2 dimensions, 3 all
    schriftgroessenersetzen(a.hoehesuch, a.hoeheersatz, b != 2, b != 1, a.hoehealle);
  }
  if (a.schriftbereich) {
    const int32_t b = a.schriftbereich;
    schriftartenersetzen(a.schriftsuch, a.schriftersatz, b != 1, b != 2, a.schriftalle);
  }
  // Hatches, textures, transparency: 1 arcs, 2 curves, 3 polygons (and arcs), 4 all.
  auto formbereich = [](int32_t b, bool& polygone, bool& kurven, bool& boegen) {
    polygone = b == 3 || b == 4;
    kurven = b == 2 || b == 4;
    boegen = b == 1 || b == 3 || b == 4;
  };
  bool p, k, bo;
  if (a.schraffurbereich) {
    formbereich(a.schraffurbereich, p, k, bo);
    schraffurenersetzen(a.schraffursuch, a.schraffurersatz, p, k, bo, a.schraffuralle, fehlende);
  }
  if (a.texturbereich) {
    formbereich(a.texturbereich, p, k, bo);
    texturenersetzen(a.textursuch, a.texturersatz, p, k, bo, a.texturalle);
  }
  if (a.transparenzbereich) {
    formbereich(a.transparenzbereich, p, k, bo);
    transparenzersetzen(transparenzbyte(a.transparenzsuch), transparenzbyte(a.transparenzersatz), p, k, bo,
                        a.transparenzalle);
  }
  // Last, because the steps above find their objects through Markiert.
  if (Markierfarbmodus < 3) markierungaufheben();
  // Says that a scope was set, not that an object was changed.
  return true;
}

}  // namespace kv::edit
