#include "app/statuszeile.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <type_traits>

#include "core/zahlfelder.h"
#include "app/zoom.h"  // Mausx, Mausy
#include "core/benutzereinheiten.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "render/renderer_dienste.h"
#include "snap/statusmasse.h"

namespace kv::app {

using namespace kv::global;

namespace {

constexpr size_t Feldlaenge = 23;  // the most a field holds

// A field is a short text; its declaration may still be a list whose first
// element carries the text.
template <class T>
std::string& textvon(T& feld) {
  if constexpr (std::is_same_v<T, std::string>)
    return feld;
  else
    return feld[0];
}

// Where a piece of the caption ends at the latest.
void anhaengen(std::string& zeile, const std::string& stueck, size_t hoechstens) {
  zeile = zeichenkuerzen(zeile + stueck, hoechstens);
}

void statusmenuesetzen() {
  Statusmenuepunkte.Keine = Koordinatenanzeige == 0;
  Statusmenuepunkte.Kartesisch = Koordinatenanzeige == 1;
  Statusmenuepunkte.Polar = Koordinatenanzeige == 2;
  Statusmenuepunkte.Groessenangaben = Groessenangaben == 1;
}

}  // namespace

std::string& statusfeld(int nummer) {
  switch (nummer) {
    case 1: return textvon(Koordinatentextx);
    case 2: return textvon(Koordinatentexty);
    case 3: return textvon(Statusfeld3);
    case 4: return textvon(Statusfeld4);
    case 5: return textvon(Statusfeld5);
    default: throw std::out_of_range("statusfeld");
  }
}

std::string zeichenkuerzen(const std::string& text, size_t anzahl) {
  size_t zeichen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // a byte that starts a character (not a UTF-8 continuation byte)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (zeichen == anzahl) return text.substr(0, i);
      ++zeichen;
    }
  }
  return text;
}

std::string statuszeilentext(const std::string& feld1, const std::string& feld2, const std::string& feld3,
                             const std::string& feld4, const std::string& feld5) {
  const std::string luecke = "   ";
  std::string zeile = "  ";
  anhaengen(zeile, zeichenkuerzen(feld1, Feldlaenge), 22);
  anhaengen(zeile, luecke, 25);
  anhaengen(zeile, zeichenkuerzen(feld2, Feldlaenge), 45);
  anhaengen(zeile, luecke, 48);
  anhaengen(zeile, zeichenkuerzen(feld3, Feldlaenge), 68);
  anhaengen(zeile, luecke, 71);
  anhaengen(zeile, zeichenkuerzen(feld4, Feldlaenge), 91);
  anhaengen(zeile, luecke, 94);
  anhaengen(zeile, zeichenkuerzen(feld5, Feldlaenge), 114);
  return zeile;
}

void statuszeileaktualisieren() {
  if (Koordinatenanzeige > 0 || Groessenangaben == 1) {
    for (int i = 1; i <= 5; ++i) statusfeld(i).clear();
    if (Koordinatenanzeige == 1)
      snap::koordinatentextkartesisch();
    else if (Koordinatenanzeige == 2)
      snap::koordinatentextpolar();
    if (Groessenangaben == 1) {
      if (Klick1 == 1)
        core::dienstaufrufen(groessenangabe1);
      else if (Klick2 == 1)
        core::dienstaufrufen(groessenangabe2);
      else if (Klick3 == 1)
        core::dienstaufrufen(groessenangabe3);
      else if (Klick4 == 1)
        core::dienstaufrufen(groessenangabe4);
    }
    render::statusanzeige =
        statuszeilentext(statusfeld(1), statusfeld(2), statusfeld(3), statusfeld(4), statusfeld(5));
    core::dienstaufrufen(render::fortschrittgeaendert);
  }
  if (Koordinateneingabe.Visible) core::dienstaufrufen(koordinatenfelderaktualisieren);
}

void koordinatenanzeigewaehlen(uint8_t modus) {
  if (modus > 2) return;
  Koordinatenanzeige = modus;
  statusmenuesetzen();
}

void groessenangabenumschalten() {
  Groessenangaben = Groessenangaben == 1 ? 0 : 1;
  statusmenuesetzen();
}

void statusmenueabgleichen() { statusmenuesetzen(); }

}  // namespace kv::app
