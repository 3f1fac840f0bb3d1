// The dialogs of the grouping commands.
#include "edit/gruppendialoge.h"

#include <algorithm>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/gruppebilden.h"
#include "edit/markieren.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

void hilfe(int32_t thema) {
  const auto& d = core::fensterdienste().hilfezeigen;
  if (d) d(thema);
}

void gruppenbildneuzeichnen() {
  const auto& d = hauptfenster().figurzeichnen;
  if (d) d();
}

// Groups the marked entries as neuerGruppenname, with undo, and unmarks.
void gruppieren() {
  undokopieanlegen();
  gruppebilden();
  markierungaufheben();
  dienstaufrufen(rahmenloeschen);
  gruppenbildneuzeichnen();
}

}  // namespace

void Tmaseingabe::FormShow() {
  const auto& d = hauptfenster().werkzeugcursor;
  if (d) d();
}

void Tmaseingabe::OKClick() { Eingabetext = Edit1; }

void Tmaseingabe::AbbrechenClick() { Eingabetext.clear(); }

void Tmaseingabe::HilfeClick() { hilfe(Hilfethema); }

void Tmaseingabe::FormClose() { Bewegungssperre = 1; }

TGruppendialog::TGruppendialog() {
  Caption = "Gruppieren von Objekten";
  Label1 =
      "In das  untenstehende Eingabefeld können  Sie  einen  Namen für die zu erzeugende Gruppe eingeben, über den "
      "Sie die Gruppe später selektieren können.";
}

void TGruppendialog::FormShow() { Tmaseingabe::FormShow(); }

void TGruppendialog::Edit1Change() { OKEnabled = !reservierterGruppenname(Edit1); }

void TGruppendialog::OKClick() {
  if (reservierterGruppenname(Edit1)) return;
  Tmaseingabe::OKClick();
  Gruppendialogzu = 0;
  neuerGruppenname = Edit1;
  gruppieren();
}

void TGruppendialog::HilfeClick() {
  Tmaseingabe::HilfeClick();
  hilfe(10211);
}

void TGruppendialog::FormClose() {
  Gruppendialogzu = 1;
  Tmaseingabe::FormClose();
}

void Tgruppenauswahl::FormShow() {
  ListBox1.clear();
  ItemIndex = -1;
  int32_t tiefe = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    const uint8_t art = Objektart[i];
    if (art == artGruppenende) {
      if (tiefe > 0) --tiefe;
      continue;
    }
    if (art != artGruppenanfang) continue;
    const bool oben = tiefe == 0;
    ++tiefe;
    if (!oben || gruppewaehlbar(i) == 0 || Gruppenliste[Objektindex[i]] == nullptr) continue;
    std::string name = holegruppenname(i);
    if (name == "Mauerlinien") name = "Wand";
    if (name.empty() || std::find(ListBox1.begin(), ListBox1.end(), name) != ListBox1.end()) continue;
    ListBox1.push_back(name);
  }
}

void Tgruppenauswahl::OKClick() {
  if (ItemIndex < 0 || ItemIndex >= int32_t(ListBox1.size())) return;
  Gruppenauswahlname = ListBox1[size_t(ItemIndex)];
  Nureinegruppe = CheckBox1 ? 1 : 0;
}

void Tgruppenauswahl::AbbrechenClick() { Gruppenauswahlname.clear(); }

void Tgruppenauswahl::HilfeClick() { hilfe(Hilfethema); }

void Tgruppenauswahl::FormClose() { Bewegungssperre = 1; }

void gruppierenbefehl(bool mitdialog, const std::function<void(TGruppendialog&)>& dialogzeigen) {
  if (mitdialog) {
    TGruppendialog dialog;
    Gruppendialogzu = 0;
    dialog.FormShow();
    if (dialogzeigen) dialogzeigen(dialog);
    return;
  }
  neuerGruppenname = "unbenannte Gruppe";
  gruppieren();
}

}  // namespace kv::edit
