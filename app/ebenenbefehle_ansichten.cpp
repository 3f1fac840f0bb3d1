#include "app/ebenenbefehle_ansichten.h"
#include "app/bildliste_form.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "app/architekturknoepfe.h"
#include "app/einstellungen_stifte.h"
#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "app/knopfbefehle.h"
#include "app/zoom.h"
#include "core/ansichten.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "layers/drawing/zeichnungsoptionen.h"
#include "layers/drawing/zeichnungsoptionen_form.h"
#include "layers/ebenenmanager.h"
#include "layers/ebenenmanager_form.h"
#include "layers/unterebenendialoge.h"
#include "layers/unterebenendialoge_form.h"
#include "layers/views/ansichten.h"
#include "layers/views/ansichtsmanager.h"
#include "layers/views/ansichtsmanager_form.h"

namespace kv::app {

using namespace kv::global;
using core::dienstaufrufen;

namespace {

// The main window owns its tool windows (they go with it).
QPointer<layers::TEbenenmanagerForm> Ebenenmanagerform;
QPointer<layers::TProjektmanagerForm> Projektmanagerform;

// The main window's widget: the parent of the tool windows and dialogs.
QWidget* hauptfensterwidget() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QMainWindow*>(w)) return w;
  return QApplication::activeWindow();
}

core::Steuerelement* ansichtselement(const char* name) { return Fenster ? &Fenster->el(name) : nullptr; }

void managerneuaufbauen() {
  if (Projektmanagerform) Projektmanagerform->neuaufbauen();
}

void ebenenmanagergeschlossen() {
  const layers::TEbenenmanager& m = layers::Ebenenmanager();
  Ebenenmanagerfenster = {false, m.Left, m.Top, m.Width, m.Height};
  if (core::Steuerelement* e = ansichtselement("Ebenenmanager1")) e->Checked = false;
}

void ansichtsmanagergeschlossen() {
  const layers::TProjektmanager& m = layers::Projektmanager();
  Projektmanagerfenster = {false, m.Left, m.Top, m.Width, m.Height};
  if (core::Steuerelement* e = ansichtselement("Ansichtmerken1")) e->Checked = false;
}

void registrieren(const std::string& name, std::function<void()> befehl) {
  if (!knopfbefehlvorhanden(name)) knopfbefehlregistrieren(name, std::move(befehl));
}

void bildausschnittsetzen(bool fest) {
  stiftfelder.SpeedButton95 = fest;
  if (core::Steuerelement* e = ansichtselement("SpeedButton95")) e->Down = fest;
  layers::Projektmanager().SpeedButton8 = fest;
  managerneuaufbauen();
}

}  // namespace

void ebenenmanagerzeigen(bool zeigen) {
  if (zeigen) {
    if (!Ebenenmanagerform) {
      Ebenenmanagerform = new layers::TEbenenmanagerForm(layers::Ebenenmanager(), hauptfensterwidget());
      ebenenmanagerbilder(Ebenenmanagerform);
      Ebenenmanagerform->bewegt = [] {
        const layers::TEbenenmanager& m = layers::Ebenenmanager();
        Ebenenmanagerfenster = {Ebenenmanagerfenster.Visible, m.Left, m.Top, m.Width, m.Height};
      };
    }
    Ebenenmanagerform->zeigen();
    Ebenenmanagerfenster.Visible = true;
  } else if (Ebenenmanagerform && Ebenenmanagerform->isVisible()) {
    Ebenenmanagerform->close();
  }
  Ebenenmanagerfenster.Visible = zeigen;
  if (core::Steuerelement* e = ansichtselement("Ebenenmanager1")) e->Checked = zeigen;
}

void ansichtsmanagerzeigen(bool zeigen) {
  // Zooming and scrolling by hand check "Freie Ansicht" in the manager.
  if (Fenster && !Fenster->zoom.freieansicht)
    Fenster->zoom.freieansicht = [] {
      layers::Projektmanager().freieansicht();
      if (core::Steuerelement* e = ansichtselement("ansichtencontrol")) e->ItemIndex = 0;
      managerneuaufbauen();
    };
  if (zeigen) {
    if (!Projektmanagerform) {
      Projektmanagerform = new layers::TProjektmanagerForm(layers::Projektmanager(), hauptfensterwidget());
      Projektmanagerform->geschlossen = ansichtsmanagergeschlossen;
      Projektmanagerform->bewegt = [] {
        const layers::TProjektmanager& m = layers::Projektmanager();
        Projektmanagerfenster = {Projektmanagerfenster.Visible, m.Left, m.Top, m.Width, m.Height};
      };
    }
    Projektmanagerform->zeigen();
  } else if (Projektmanagerform && Projektmanagerform->isVisible()) {
    Projektmanagerform->close();
  }
  Projektmanagerfenster.Visible = zeigen;
  if (core::Steuerelement* e = ansichtselement("Ansichtmerken1")) e->Checked = zeigen;
}

bool projektoptionenzeigen(std::string* blattname) {
  Blattoptionenmodus = blattname ? 1 : 0;
  layers::TProjektoptionen logik;
  if (blattname) logik.Edit4 = *blattname;
  logik.druckerseite = [](int32_t& breite, int32_t& hoehe, int32_t& dpi) {
    const auto& d = zustandsdienste().druckerseite;
    const std::optional<Druckerseite> seite = d ? d() : std::nullopt;
    if (!seite) return false;
    breite = seite->breite;
    hoehe = seite->hoehe;
    dpi = seite->dpi;
    return true;
  };
  logik.druckereinrichten = [] { dienstaufrufen(core::fensterdienste().druckereinrichtendialog); };
  logik.einstellungenschreiben = [](const layers::Projektoptionswerte& w) {
    TProjektopt opt;
    opt.Blattbreite = w.Breite;
    opt.Blatthoehe = w.Hoehe;
    opt.Einheit = w.Einheit;
    opt.Einheitenname = w.Einheitentext;
    opt.Faktor = w.Faktor;
    opt.Massstab = w.Massstab;
    projektoptionenschreiben(opt);
  };
  logik.druckerseiteaktualisieren = [] {
    if (Fenster) Fenster->druckbereichermitteln();
  };
  logik.architekturpanelinit = [] {
    const core::Steuerelement* e = ansichtselement("ComboBox14");
    if (e && e->Visible) archi_init();
  };
  logik.vollbild = [] {
    if (Fenster) Fenster->Vollbild();
  };
  layers::TProjektoptionenForm form(logik, QApplication::activeWindow());
  const bool ok = form.zeigen();
  if (ok && blattname) *blattname = logik.Edit4;
  Blattoptionenmodus = 0;
  return ok;
}

void ebenenansichteninstallieren() {
  // The layer manager refills its grid for every change of the layers.
  befehlsdienste().ebenenmanagerlesedaten = [] {
    layers::Ebenenmanager().lesedaten();
    if (Ebenenmanagerform) Ebenenmanagerform->neuaufbauen();
  };
  // Closing the manager unchecks "&Ebenenmanager..." and keeps its place.
  layers::ebenenmanagerdienste().geschlossen = ebenenmanagergeschlossen;
  layers::ebenenmanagerdienste().allesichtbarklick = [] {
    if (!knopfbefehlausfuehren("Allesichtbar")) dienstaufrufen(core::fensterdienste().knopfklick, std::string("Allesichtbar"));
  };
  layers::unterebenendienste().folieneuzeigen = [](layers::Tfolieneu& d) {
    layers::TfolieneuForm(d, QApplication::activeWindow()).zeigen();
  };
  layers::unterebenendienste().folieneu1zeigen = [](layers::Tfolieneu1& d) {
    layers::TfolieneuForm(d, QApplication::activeWindow()).zeigen();
  };

  // Saved views.
  core::Ansichtendienste& a = core::ansichtendienste();
  a.ansichtanwenden = [](int32_t n) {
    if (n >= 0 && n <= core::Ansichtenmax) layers::ansichtanwenden(uint8_t(n));
  };
  a.ansichtmerken = [](int32_t n) {
    if (n >= 0 && n <= core::Ansichtenmax) layers::ansichtmerken(uint8_t(n));
  };
  core::ansichtengeaendert = [] { layers::ansichtengeloescht(); };
  layers::Ansichtsdienste& v = layers::ansichtsdienste();
  v.bildausschnittfest = [] { return stiftfelder.SpeedButton95; };
  v.bildausschnittsetzen = bildausschnittsetzen;
  v.reiterwaehlen = [](int32_t tab) {
    if (Fenster) Fenster->zoom.Ansichtentab = tab;
  };
  v.scrollbalkenabgleichen = [] {
    if (Fenster) scrollbalkenabgleichen(Fenster->zoom);
  };
  v.managersichtbar = [] { return Projektmanagerfenster.Visible; };
  v.managerzeilewaehlen = [](int32_t n) {
    layers::Projektmanager().RadioButtonClick(n);
    managerneuaufbauen();
  };
  v.managerrefresh = [] {
    layers::Projektmanager().refresh();
    managerneuaufbauen();
  };
  // The tool windows that were open at the last exit come back.
  Lebenshooks& leben = lebenshooks();
  if (!leben.werkzeugfenstergeaendert)
    leben.werkzeugfenstergeaendert = [] {
      if (Ebenenmanagerfenster.Visible) ebenenmanagerzeigen(true);
      if (Projektmanagerfenster.Visible) ansichtsmanagerzeigen(true);
      if (core::Steuerelement* e = ansichtselement("SpeedButton95")) e->Down = stiftfelder.SpeedButton95;
      layers::ansichtenreiter();
      // zooming and scrolling by hand put the views bar back to "Freie Ansicht"
      if (Fenster) {
        std::function<void()> bisher = Fenster->zoom.spiegeln;
        Fenster->zoom.spiegeln = [bisher] {
          if (core::Steuerelement* e = ansichtselement("ansichtencontrol")) e->ItemIndex = Fenster->zoom.Ansichtentab;
          if (bisher) bisher();
        };
      }
    };

  // Commands.
  registrieren("Ebenenmanager1", [] {
    if (kontexthilfe(10306)) return;
    const core::Steuerelement* e = ansichtselement("Ebenenmanager1");
    ebenenmanagerzeigen(!(e && e->Checked));
  });
  registrieren("Ansichtmerken1", [] {
    if (kontexthilfe(525)) return;
    const core::Steuerelement* e = ansichtselement("Ansichtmerken1");
    ansichtsmanagerzeigen(!(e && e->Checked));
  });
  registrieren("NeueFolie1", [] {
    if (kontexthilfe(510)) return;
    layers::NeueFolie1Click();
  });
  registrieren("AktuelleFoliebearbeiten1", [] {
    if (kontexthilfe(508)) return;
    layers::AktuelleFoliebearbeiten1Click();
  });
  // Shift+F2 .. Shift+F12 apply views 2..12; Shift+F1 does nothing.
  registrieren("A11", [] {});
  for (int n = 2; n <= 12; ++n) {
    std::string name = "A";
    name += std::to_string(n);
    name += '1';
    registrieren(name, [n] { layers::ansichtanwenden(uint8_t(n)); });
  }
  // The views bar: tab 0 is the free view, tab t the t-th named view.
  registrieren("ansichtencontrol", [] {
    const core::Steuerelement* e = ansichtselement("ansichtencontrol");
    const int32_t tab = e ? e->ItemIndex : 0;
    if (Fenster) Fenster->zoom.Ansichtentab = std::max(0, tab);
    if (tab <= 0) {
      layers::Projektmanager().freieansicht();
      managerneuaufbauen();
      return;
    }
    if (const int32_t n = layers::reiteransicht(tab); n != 0) layers::ansichtanwenden(uint8_t(n));
  });
  registrieren("SpeedButton95", [] {
    const core::Steuerelement* e = ansichtselement("SpeedButton95");
    bildausschnittsetzen(e && e->Down);
  });
}

}  // namespace kv::app
