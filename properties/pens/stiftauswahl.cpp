/*
 * Fills the pen table in the global state and runs the logic of the dialog that edits it, without
 * touching a window. FormShow copies the table into control fields, editing works on these copies,
 * and stifteuebernehmen writes widths and colours back. OK then saves the table, rebuilds the main
 * window's pen lists from it, closes the dialog and asks for a redraw.
 */
#include "properties/pens/stiftauswahl.h"

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/systemtexte.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"

namespace kv::properties {

using namespace kv::global;

namespace {

constexpr int32_t kStifteHilfethema = 530;
const core::Spinfeldeinstellung kBreitenfeld{0, 10, 2};

// Orange, black, yellow, red, blue, magenta, cyan, green; pen 0 grey.
constexpr std::array<int32_t, 9> kNormfarben{8421504, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};
constexpr int32_t kGrau = 8421504;

std::string breitentext(double breite) { return core::zahlallgemein(breite); }

// The width in a checked field's text ("," or "."); 0 for anything else.
double breitelesen(const std::string& text) {
  std::string t = text;
  // The comma becomes a point first because zahlversuchen is told to expect '.', so "0,35" and
  // "0.35" both give 0.35.
  for (char& c : t)
    if (c == ',') c = '.';
  long double w;
  // Written as a negated range test so that a not-a-number value fails it too; "12" gives 0.
  if (!core::zahlversuchen(t, w, '.') || !(w >= 0 && w <= 10)) return 0;
  return double(w);
}

// Does nothing while there are no main window controls. The menu item has no shortcut while the
// dialog is active, which leaves the key to the edit fields, and gets "Entf" back on deactivation
// or OK.
void menuekuerzel(const char* kuerzel) {
  if (core::Steuerelemente* el = core::hauptfensterelemente()) (*el)("MarkiertenBereich1").Shortcut = kuerzel;
}

}  // namespace

void stiftvorgaben() {
  Stiftbreite[0] = 0;
  for (size_t n = 1; n <= 8; ++n) Stiftbreite[n] = Normbreiten[n];
  for (size_t n = 9; n <= 24; ++n) Stiftbreite[n] = 1.0;
  for (size_t n = 0; n <= 8; ++n) Stiftfarbe[n] = kNormfarben[n];
  for (size_t n = 9; n <= 24; ++n) Stiftfarbe[n] = kGrau;
  Normstiftschalter = 1;
}

std::string stiftzeile(int32_t n) {
  if (n <= 0) return core::systemtext(60045);
  return core::systemtext(60044) + " " + std::to_string(n) + "   " + breitentext(Stiftbreite[size_t(n & 0xFF)]) +
         " mm";
}

std::vector<std::string> stiftliste() {
  std::vector<std::string> liste;
  liste.reserve(25);
  for (int32_t n = 0; n <= 24; ++n) liste.push_back(stiftzeile(n));
  return liste;
}

void stiftlistenaufbauen() {
  core::Steuerelemente* el = core::hauptfensterelemente();
  if (!el) return;
  const std::vector<std::string> liste = stiftliste();
  // A pen outside 0..24 has no entry; -1 leaves the lists without a selection.
  const int32_t stift = Zeichenstift >= 0 && Zeichenstift <= 24 ? Zeichenstift : -1;
  for (const char* name : {"ComboBox9", "ComboBox4", "ComboBox10", "ComboBox12", "ComboBox15", "ComboBox19"}) {
    core::Steuerelement& box = (*el)(name);
    // Read before Items is replaced, since a new list may change the selection.
    const int32_t vorher = box.ItemIndex;
    box.Items = liste;
    // The dimension panel's pen list keeps showing the dimension line pen.
    box.ItemIndex = std::string(name) == "ComboBox15" ? vorher : stift;
  }
}

void TStifte::normfelder(bool an) {
  for (size_t n = 1; n <= 8; ++n) {
    EditEnabled[n] = !an;
    EditColor[n] = an ? platform::clBtnFace : platform::clWindow;
  }
}

void TStifte::FormShow() {
  OKfokus = true;
  for (size_t n = 1; n <= 24; ++n) {
    Edit[n] = breitentext(Stiftbreite[n]);
    Shape[n] = Stiftfarbe[n];
    EditEnabled[n] = true;
    EditColor[n] = platform::clWindow;
  }
  CheckBox1 = Normstiftschalter == 1;
  // The loop has unlocked all 24 fields; this locks 1 to 8 again when the switch is on.
  normfelder(CheckBox1);
}

// Ticking replaces the texts of pens 1 to 8 with the DIN widths and locks the fields. Unticking
// only unlocks them, so the DIN widths stay as a starting point for editing.
void TStifte::CheckBox1Click() {
  if (CheckBox1) {
    for (size_t n = 1; n <= 8; ++n) Edit[n] = breitentext(Normbreiten[n]);
    normfelder(true);
    Normstiftschalter = 1;
  } else {
    normfelder(false);
    Normstiftschalter = 0;
  }
}

void TStifte::EditExit(int32_t n) {
  if (n < 1 || n > 24) return;
  Edit[size_t(n)] = core::spineingabepruefen(Edit[size_t(n)], kBreitenfeld, 0, 10).text;
}

void TStifte::ShapeMouseDown(int32_t n) {
  if (n < 1 || n > 24 || !farbdialog) return;
  // The colour dialog gets a copy, so a cancelled choice leaves the swatch as it was.
  int32_t farbe = Shape[size_t(n)];
  if (farbdialog(farbe)) Shape[size_t(n)] = farbe;
}

void TStifte::stifteuebernehmen() {
  // A text that was never checked (OK reached with Enter from the field) is
  // checked as leaving the field would, so that every pen gets a sound width.
  for (int32_t n = 1; n <= 24; ++n) EditExit(n);
  for (size_t n = 1; n <= 24; ++n) {
    Stiftbreite[n] = breitelesen(Edit[n]);
    Stiftfarbe[n] = Shape[n];
  }
  Stiftbreite[0] = 0;
}

// The order counts: the table must be filled before it is saved, and the list captions are built
// from its new widths.
void TStifte::BitBtn2Click() {
  stifteuebernehmen();
  core::dienstaufrufen(stifteschreibendienst);
  menuekuerzel("Entf");
  stiftlistenaufbauen();
  if (schliessen) schliessen();
  core::dienstaufrufen(core::hauptfenster().figurzeichnen);
}

void TStifte::BitBtn3Click() {
  if (schliessen) schliessen();
}

void TStifte::BitBtn4Click() { core::dienstaufrufen(core::fensterdienste().hilfezeigen, kStifteHilfethema); }

void TStifte::Button1Click() {
  stifteuebernehmen();
  core::dienstaufrufen(stifteschreibendienst);
}

void TStifte::FormActivate() { menuekuerzel(""); }

void TStifte::FormDeactivate() { menuekuerzel("Entf"); }

void TStifte::FormClose() { Bewegungssperre = 1; }

void TStifte::WMNCHitTest() { core::dienstaufrufen(core::hauptfenster().werkzeugcursor); }

void TStifte::WMMove() { Bewegungssperre = 1; }

}  // namespace kv::properties
