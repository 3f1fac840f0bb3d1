#include "edit/transformbefehle.h"

#include <cmath>

#include "core/global.h"
#include "core/markierung.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/ausrichten.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "platform/messagebox.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

bool etwasmarkiert() {
  markierungauswerten();
  return Markierungaktiv == 1;
}

}  // namespace

void duplizierenbefehl() {
  if (!etwasmarkiert()) return;
  undoschrittanlegen();
  markierteduplizieren();
  markierungauswerten();
}

void ausrichtenbefehl(uint8_t art) {
  if (art < 1 || art > 7 || !etwasmarkiert()) return;
  undokopieanlegen();
  markierungauswerten();
  if (art == 7) {
    objekteausrichten(ausrichtenhorizontal);
    markierungauswerten();
    objekteausrichten(ausrichtenvertikal);
  } else {
    objekteausrichten(art);
  }
  markierungauswerten();
}

void drehenbefehl(double winkel) {
  if (!etwasmarkiert()) return;
  const double cx = (Rahmenlinks + Rahmenrechts) / 2, cy = (Rahmenunten + Rahmenoben) / 2;
  undokopieanlegen();
  objektedrehen(1, cx, cy, winkel);
  markierungauswerten();
}

void spiegelnbefehl(bool senkrecht) {
  if (!etwasmarkiert()) return;
  const double cx = (Rahmenlinks + Rahmenrechts) / 2, cy = (Rahmenunten + Rahmenoben) / 2;
  undokopieanlegen();
  if (senkrecht)
    objektespiegeln(cx, cy - 1, cx, cy + 1);
  else
    objektespiegeln(cx - 1, cy, cx + 1, cy);
  markierungauswerten();
}

bool skalierenum(double fx, double fy, double px, double py) {
  if (!skalierfaktorgueltig(fx) || !skalierfaktorgueltig(fy) || !std::isfinite(px) || !std::isfinite(py)) {
    platform::messageBox("Ungültiger Skalierungsfaktor.", platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  // Only the marked entries, not a whole layer; marked guide lines go the
  // whole way too, or they would be scaled about the world origin.
  const uint8_t block = Bereichsfunktionen, hilfslinien = Hilfslinienverschiebbar;
  Bereichsfunktionen = 0;
  Hilfslinienverschiebbar = 1;
  objekteverschieben(-px, -py);
  objekteskalieren(fx, fy);
  objekteverschieben(px, py);
  Bereichsfunktionen = block;
  Hilfslinienverschiebbar = hilfslinien;
  return true;
}

}  // namespace kv::edit
