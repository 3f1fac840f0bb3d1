#include "layers/views/ansichtsmanager.h"

#include <algorithm>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/zahlformat.h"
#include "layers/views/ansichten.h"
#include "layers/views/ansichtsplaetze.h"
#include "platform/registry.h"

namespace kv::layers {

using namespace kv::global;
using core::dienstaufrufen;

namespace {

constexpr const char* Abschnitt = "projektmanager";

platform::Registry registry(const std::string& datei) {
  return datei.empty() ? platform::Registry("Kartevo") : platform::Registry("Kartevo", datei);
}

int32_t lesezahl(const platform::Registry& reg, const char* name, int32_t vorgabe) {
  int32_t wert = vorgabe;
  return core::ganzzahlversuchen(reg.ReadString(Abschnitt, name, ""), wert) ? wert : vorgabe;
}

std::string vorgabename(int32_t n) { return "Ansicht " + std::to_string(n); }

}  // namespace

TProjektmanager& Projektmanager() {
  static TProjektmanager p;
  return p;
}

TProjektmanager::TProjektmanager() {
  EditFarbe.fill(platform::clInactiveCaptionText);
  FormResize();
}

void TProjektmanager::FormShow() {
  Auswahlbehalten = 0;
  const platform::Registry reg = registry(Registrydatei);
  Left = lesezahl(reg, "Left", Left);
  Top = lesezahl(reg, "Top", Top);
  Width = lesezahl(reg, "Width", Width);
  Height = lesezahl(reg, "Height", Height);
  // no size stored (a window never shown): the place and size of a first start
  if (Width <= 0 || Height <= 0) {
    Left = Startlinks;
    Top = Startoben;
    Width = Startbreite;
    Height = Starthoehe;
  }
  const auto& fest = ansichtsdienste().bildausschnittfest;
  SpeedButton8 = fest && fest();
  Ansichtenmanagergezeigt = 1;
  Visible = true;
  refresh();
}

void TProjektmanager::FormClose() {
  Visible = false;
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)("Ansichtmerken1").Checked = false;
}

void TProjektmanager::FormResize() {
  ClientWidth = std::max(ClientWidth, 160);
  ClientHeight = 984;
  GroupBox1Width = ClientWidth - 44;
  Panel1Width = GroupBox1Width - 57;
  Editbreite = Panel1Width - 2;
  Knopflinks = GroupBox1Width + 8;  // GroupBox1 sits at the left edge
}

void TProjektmanager::RadioButtonClick(int32_t n) {
  if (n < 1 || n > core::Ansichtenmax) return;
  Auswahl = n;
  setzeeditstatus();
  Fokus = n;
}

void TProjektmanager::freieansicht() { Auswahl = 0; }

void TProjektmanager::setzeeditstatus() {
  for (int32_t n = 1; n <= core::Ansichtenmax; ++n) {
    const bool an = n == Auswahl || ansichtbenannt(n);
    EditEnabled[size_t(n)] = an;
    EditFarbe[size_t(n)] = an ? platform::clBlack : platform::clInactiveCaptionText;
  }
}

void TProjektmanager::ansichtenstatus() {
  for (int32_t n = 1; n <= core::Ansichtenmax; ++n) Fett[size_t(n)] = ansichtszoom(n) != 0;
}

void TProjektmanager::refresh() {
  for (int32_t n = 1; n <= core::Ansichtenmax; ++n) Edit[size_t(n)] = core::Ansichtsnamen[size_t(n)];
  for (int32_t n = 1; n <= core::Ansichtenmax; ++n)
    if (Edit[size_t(n)].empty()) EditEnabled[size_t(n)] = false;
  ansichtenstatus();
  int32_t frei = 0;
  for (int32_t n = 1; n <= core::Ansichtenmax && frei == 0; ++n)
    if (core::Ansichtsnamen[size_t(n)].empty()) frei = n;
  if (Auswahlbehalten != 1) RadioButtonClick(frei != 0 ? frei : 1);
  Auswahlbehalten = 0;
  setzeeditstatus();
  Fokus = frei != 0 ? frei : 1;
}

void TProjektmanager::SpeedButton1Click() {
  const int32_t n = Auswahl;
  if (n >= 1 && n <= core::Ansichtenmax) {
    if (Edit[size_t(n)].empty()) Edit[size_t(n)] = vorgabename(n);
    core::Ansichtsnamen[size_t(n)] = Edit[size_t(n)];
    ansichtmerken(uint8_t(n));
  }
  ansichtenreiter();
  for (int32_t k = 1; k <= core::Ansichtenmax; ++k)
    if (ansichtbenannt(k) && ansichtszoom(k) == 0) ansichtmerken(uint8_t(k));
  ansichtenstatus();
}

void TProjektmanager::SpeedButton2Click() {
  if (Auswahl >= 1 && Auswahl <= core::Ansichtenmax) ansichtanwenden(uint8_t(Auswahl));
}

void TProjektmanager::SpeedButton3Click() {
  const int32_t n = Auswahl;
  if (n >= 1 && n <= core::Ansichtenmax) {
    if (Edit[size_t(n)].empty()) Edit[size_t(n)] = vorgabename(n);
    core::Ansichtsnamen[size_t(n)] = Edit[size_t(n)];
  }
  refresh();
}

void TProjektmanager::SpeedButton4Click() {
  if (Auswahl >= 1 && Auswahl <= core::Ansichtenmax) ansichtloeschen(uint8_t(Auswahl));
  ansichtenstatus();
  ansichtenreiter();
  refresh();
}

void TProjektmanager::SpeedButton4MouseDown(bool rechts) {
  if (!rechts) return;
  const int32_t n = Auswahl;
  if (n < 1 || n > core::Ansichtenmax) return;
  ansichtloeschen(uint8_t(n));
  for (int32_t i = n; i <= core::Ansichtenmax; ++i) {
    if (i < core::Ansichtenmax) tauschen(uint8_t(i), uint8_t(i + 1));
    Edit[size_t(i)] = core::Ansichtsnamen[size_t(i)];
  }
  ansichtenstatus();
  ansichtenreiter();
  Auswahlbehalten = 1;
  refresh();
  Auswahlbehalten = 0;
}

void TProjektmanager::verschieben(int32_t von, int32_t bis, int32_t ziel) {
  const int32_t n = Auswahl;
  if (n >= von && n <= bis) {
    const int32_t t = std::clamp(ziel, 1, core::Ansichtenmax);
    tauschen(uint8_t(n), uint8_t(t));
    Edit[size_t(n)] = core::Ansichtsnamen[size_t(n)];
    Edit[size_t(t)] = core::Ansichtsnamen[size_t(t)];
    RadioButtonClick(t);
  }
  ansichtenreiter();
  ansichtenstatus();
}

void TProjektmanager::SpeedButton5Click() { verschieben(2, core::Ansichtenmax, Auswahl - 1); }
void TProjektmanager::SpeedButton6Click() { verschieben(1, core::Ansichtenmax - 1, Auswahl + 1); }
void TProjektmanager::SpeedButton9Click() { verschieben(2, core::Ansichtenmax, Auswahl - 10); }
void TProjektmanager::SpeedButton10Click() { verschieben(1, core::Ansichtenmax - 1, Auswahl + 10); }

void TProjektmanager::SpeedButton7Click() { dienstaufrufen(core::fensterdienste().hilfezeigen, Hilfethema); }

void TProjektmanager::SpeedButton8Click() {
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)("SpeedButton95").Down = SpeedButton8;
  dienstaufrufen(ansichtsdienste().bildausschnittsetzen, SpeedButton8);
}

}  // namespace kv::layers
