// Edit menu commands beyond those of the main window's own table: mirroring
// by two clicks, the stretch switch and fixing.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "commands/bearbeiten.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "edit/auswerten.h"
#include "core/kurven.h"
#include "edit/kriterienauswahl.h"
#include "edit/transformbefehle.h"
#include "tools/pfeilfunktionen.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;

void Duplizieren1Click() {
  if (app::kontexthilfe(10208)) return;
  const int32_t e = aktuellesObjekt;
  const uint8_t art = e >= 1 && e <= core::Objektanzahl ? core::holeobjektart(e) : 0;
  if (Funktionscode == 606 && (art == core::artPolygon || art == core::artSpline || art == core::artVerlauf)) {
    // the vertex being edited is doubled; the tool goes on with the copy
    const int32_t g = Griffindex, n = objektpunktanzahl;
    if (g < 1 || g > n || n >= core::Punktpuffergroesse) return;
    for (int32_t k = n; k >= g; --k) {
      core::objektpunkteX[size_t(k) + 1] = core::objektpunkteX[size_t(k)];
      core::objektpunkteY[size_t(k) + 1] = core::objektpunkteY[size_t(k)];
    }
    objektpunktanzahl = n + 1;
    if (core::Punktanzahl < core::Punktpuffergroesse) core::Punktanzahl++;
    Klick1 = 0;
    Klick2 = 1;
    return;
  }
  edit::duplizierenbefehl();
  if (app::TFenster* f = app::Fenster) {
    if (Markierungaktiv == 1) {
      Auswahlrahmen = app::markierungspixelrahmen();
      Rahmensichtbar = 1;
    }
    f->Figurzeichnen();
  }
}

void spiegelnstarten(bool mitkopie) {
  if (app::kontexthilfe(1)) return;
  if (Punktmarkensichtbar == 1) edit::objektgrenzenberechnen();
  Funktionscode = mitkopie ? 602 : 601;
  if (app::Fenster) app::Fenster->startparameter();
}

void VerschiebenteilmarkierterObjekte1Click() {
  if (app::kontexthilfe(10222)) return;
  app::TFenster* f = app::Fenster;
  if (f) f->clr();
  Teilverschieben = Teilverschieben == 1 ? 0 : 1;
  Rahmenanzeige = Teilverschieben;
  edit::markierungauswerten();
  if (!f) return;
  f->el("VerschiebenteilmarkierterObjekte1").Checked = Teilverschieben == 1;
  // the pointer button shows the stretch mode: red while it is on
  f->el("Toolbutton9").ImageIndex = Teilverschieben == 1 ? 1 : 0;
  // the frame around the marked objects and the dragged frame
  std::array<int32_t, 4> r = app::markierungspixelrahmen();
  const auto& a = AufgezogenerRahmen;
  const double l = core::pixellaenge(a[0]), u = core::pixellaenge(a[1]), re = core::pixellaenge(a[2]),
               o = core::pixellaenge(a[3]);
  if (a[0] < a[2] && a[1] < a[3] && std::isfinite(l) && std::fabs(re) < 1e9 && std::fabs(o) < 1e9) {
    r[0] = std::min(r[0], int32_t(std::nearbyint(l)) - 10);
    r[1] = std::min(r[1], int32_t(std::nearbyint(u)) - 10);
    r[2] = std::max(r[2], int32_t(std::nearbyint(re)) + 10);
    r[3] = std::max(r[3], int32_t(std::nearbyint(o)) + 10);
  }
  Auswahlrahmen = r;
  Rahmensichtbar = 1;
  f->Figurzeichnen();
  f->el("Rahmenheraustrennen1").Enabled = Markierungaktiv == 1 && Rahmenanzeige == 1;
  if (Markierungaktiv == 1)
    f->bereichsfunktionen_aktiv();
  else
    f->bereichsfunktionen_inaktiv();
}

void Fixieren1Click() {
  if (app::kontexthilfe(10216)) return;
  app::TFenster* f = app::Fenster;
  if (Einzelobjektaktiv == 1) edit::objektgrenzenberechnen();
  if (f) {
    f->rahmenloeschen();
    Auswahlrahmen = app::markierungspixelrahmen();
    Rahmensichtbar = 1;
  }
  edit::markiertefixieren();
  // a fixed object can no longer be selected: it does not stay marked
  core::markierungaufheben();
  Markierungaktiv = 0;
  Einzelobjektaktiv = 0;
  Punktmarkensichtbar = 0;
  if (f) f->Figurzeichnen();
}

void bearbeitenbefehleinstallieren() {
  app::menueeintraghinzufuegen({"MitKopie1", "&Mit Kopie", "Spiegeln1"});
  app::menueeintraghinzufuegen({"OhneKopie1", "&Ohne Kopie", "Spiegeln1"});
  app::menueeintraghinzufuegen(
      {"VerschiebenteilmarkierterObjekte1", "&Verschieben teilmarkierter Objekte", "Bearbeiten1", "Strg+F4"});
  app::knopfbefehlregistrieren("Duplizieren1", Duplizieren1Click);
  app::knopfbefehlregistrieren("MitKopie1", [] { spiegelnstarten(true); });
  app::knopfbefehlregistrieren("OhneKopie1", [] { spiegelnstarten(false); });
  app::knopfbefehlregistrieren("VerschiebenteilmarkierterObjekte1", VerschiebenteilmarkierterObjekte1Click);
  app::knopfbefehlregistrieren("Fixieren1", Fixieren1Click);
}

}  // namespace kv::commands
