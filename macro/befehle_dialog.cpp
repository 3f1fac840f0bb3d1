// Macro dialogs: building the window and its elements, showing it, the
// element properties and values, and element aliases.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>

#include "core/zahlformat.h"
#include "core/textzuzahl.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/dialogbilder.h"
#include "macro/makrodialog.h"
#include "macro/makrodienste.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "macro/unterstuetzung.h"
#include "core/global.h"
#include "platform/messagebox.h"

namespace kv::macro {

namespace {

using A = Elementart;

// Commands in this block convert their operands before calling nimm where they can. A text that is
// no number then raises while the operands are still on the stack and before anything has been
// built.
int32_t ganzzahl(const std::string& t) { return core::standardganzzahl(t); }
double zahl(const std::string& t) { return core::textzuzahl(t); }

// The checks every element command shares: operands, open dialog, no live dialog.
bool elementpruefen(int32_t n) {
  // Checked first, since the callers read operands right after this returns true. On false the
  // caller returns at once and leaves its operands on the stack.
  if (!genugoperanden(n)) return false;
  if (!Dialogoffen || !Makrodialog) {
    psfehler(8, laufenderBefehl);
    return false;
  }
  // Elements can be added only while the window is being built. With a live dialog the command
  // ends with error 35, although a dialog is open.
  if (Livedialog) {
    psfehler(35, laufenderBefehl);
    return false;
  }
  return true;
}

// A breite or hoehe left at -1 marks a size the command was not given. Labels keep -1 for both,
// edits and comboboxes only for the height.
Dialogelement neueselement(A art, int32_t links, int32_t oben, int32_t breite = -1, int32_t hoehe = -1) {
  Dialogelement e;
  e.art = art;
  e.links = links;
  e.oben = oben;
  e.breite = breite;
  e.hoehe = hoehe;
  return e;
}

// The index is not checked, so pass only what elementanfuegen has just returned.
Dialogelement& neuesteselement(int32_t index) { return Makrodialog->elemente[size_t(index)]; }

// Grids beyond this many cells are refused before any memory is taken.
constexpr int64_t Gitterhoechstzellen = 1000000;

// Takes raw operand values. Negative counts are treated as 0 here, just as STRINGGRID and GRIDDIM
// clamp them before storing.
void gittergroessepruefen(int32_t spalten, int32_t zeilen) {
  // The product is formed in 64 bits because 100000 by 100000 would overflow 32 bits and could
  // slip under the limit. 1000 by 1000 is exactly the limit and passes; 1001 by 1000 throws.
  if (int64_t(std::max(spalten, 0)) * int64_t(std::max(zeilen, 0)) > Gitterhoechstzellen)
    throw std::length_error("Tabelle zu groß");
}

// A second BEGINDIALOG does not nest. It discards the dialog under construction and reports error
// 7, with its own operands left on the stack.
void BEGINDIALOG(const std::string&) {
  if (!genugoperanden(3)) return;
  if (Dialogoffen) {
    makrodialogfreigeben();
    psfehler(7, laufenderBefehl);
    return;
  }
  // operand(n, i) counts from the deepest of the n operands, so index 0 was pushed first and index
  // n - 1 is on top. The values must be copied out before nimm removes them.
  const std::string titel = operand(3, 0);
  const int32_t breite = ganzzahl(operand(3, 1)), hoehe = ganzzahl(operand(3, 2));
  nimm(3);
  makrodialogbeginnen(titel, breite, hoehe);
}

// Elements with caption, left, top.
void beschriftetes(A art, const char* artwort) {
  // Shared body of LABEL, BUTTON, RADIOBUTTON and CHECKBOX. A null artwort leaves letzteElementart
  // alone, so a SETDEFAULT after a label still refers to the kind of input element named before
  // it.
  if (!elementpruefen(3)) return;
  const std::string text = operand(3, 0);
  const int32_t links = ganzzahl(operand(3, 1)), oben = ganzzahl(operand(3, 2));
  nimm(3);
  Dialogelement e = neueselement(art, links, oben);
  e.text = text;
  // Buttons get a fixed size. Radio buttons and checkboxes are as wide as their caption in the
  // dialog font plus 20 for the mark, so a caption 60 wide gives 80.
  if (art == A::button) {
    e.breite = 75;
    e.hoehe = 25;
  } else if (art == A::radiobutton || art == A::checkbox) {
    e.breite = textbreite(text, Makrodialog->schrift) + 20;
    e.hoehe = 17;
    e.hintergrund = Dialogfarbe();
  }
  const int32_t i = elementanfuegen(std::move(e));
  // The number within the kind is read back from the stored element, so this has to follow
  // elementanfuegen. Radio button 1 starts marked and later ones start unmarked.
  if (art == A::radiobutton) neuesteselement(i).markiert = neuesteselement(i).nummer == 1;
  if (artwort) letzteElementart = artwort;
}

void LABEL(const std::string&) { beschriftetes(A::label, nullptr); }
void BUTTON(const std::string&) { beschriftetes(A::button, nullptr); }
void RADIOBUTTON(const std::string&) { beschriftetes(A::radiobutton, "radiobutton"); }
void CHECKBOX(const std::string&) { beschriftetes(A::checkbox, "checkbox"); }

void HELPBUTTON(const std::string&) {
  if (!elementpruefen(3)) return;
  const std::string datei = operand(3, 0);
  const int32_t links = ganzzahl(operand(3, 1)), oben = ganzzahl(operand(3, 2));
  nimm(3);
  Dialogelement e = neueselement(A::button, links, oben, 75, 25);
  e.text = "&Hilfe";
  e.hilfeknopf = true;
  elementanfuegen(std::move(e));
  // the number is used up, but the help button is no list entry
  Makrodialog->listen[size_t(A::button)].back() = -1;
  // There is one help file name for all help buttons, so a later HELPBUTTON replaces the name set
  // by an earlier one.
  Hilfedateiname = datei;
}

void BEGINFRAME(const std::string&) {
  if (!elementpruefen(5)) return;
  // Frames cannot be nested directly. A frame inside a panel that itself sits in a frame is
  // possible, because BEGINPANEL clears imFrame.
  if (imFrame) {
    psfehler(34, laufenderBefehl);
    return;
  }
  const std::string text = operand(5, 0);
  const int32_t links = ganzzahl(operand(5, 1)), oben = ganzzahl(operand(5, 2));
  const int32_t breite = ganzzahl(operand(5, 3)), hoehe = ganzzahl(operand(5, 4));
  nimm(5);
  Dialogelement e = neueselement(A::frame, links, oben, breite, hoehe);
  e.text = text;
  e.hintergrund = Dialogfarbe();
  // The frame is appended while imFrame is still 0, and only afterwards does the state say that a
  // frame is open. aktuellerFrame holds its index, which BEGINPANEL may park and ENDPANEL bring
  // back.
  aktuellerFrame = elementanfuegen(std::move(e));
  imFrame = 1;
}

void ENDFRAME(const std::string&) {
  if (!Dialogoffen) return psfehler(8, laufenderBefehl);
  if (Livedialog) return psfehler(35, laufenderBefehl);
  if (!imFrame) return psfehler(32, laufenderBefehl);
  imFrame = 0;
}

void BEGINPANEL(const std::string&) {
  if (!elementpruefen(4)) return;
  // Unlike frames, panels have no way to nest: imPanel stays set until ENDPANEL.
  if (imPanel) {
    psfehler(34, laufenderBefehl);
    return;
  }
  const int32_t links = ganzzahl(operand(4, 0)), oben = ganzzahl(operand(4, 1));
  const int32_t breite = ganzzahl(operand(4, 2)), hoehe = ganzzahl(operand(4, 3));
  nimm(4);
  // The panel is appended before the frame state is changed, so imFrame and aktuellerFrame still
  // describe the surrounding frame at that moment.
  aktuellesPanel = elementanfuegen(neueselement(A::panel, links, oben, breite, hoehe));
  // Parks the surrounding frame so that the panel can hold frames of its own. With frame index 2
  // open, Panelframe becomes 2; a frame begun inside may set aktuellerFrame to 5, and ENDPANEL
  // puts 2 back.
  if (imFrame) {
    PanelimFrame = 1;
    Panelframe = aktuellerFrame;
    imFrame = 0;
  }
  imPanel = 1;
}

void ENDPANEL(const std::string&) {
  if (!Dialogoffen) return psfehler(8, laufenderBefehl);
  if (!imPanel) return psfehler(33, laufenderBefehl);
  if (Livedialog) return psfehler(35, laufenderBefehl);
  if (PanelimFrame) {
    // back into the frame the panel was begun in, not into one built inside the panel
    imFrame = 1;
    // Cleared once used, so that a later panel outside any frame does not reopen this one.
    PanelimFrame = 0;
    aktuellerFrame = Panelframe;
  }
  imPanel = 0;
}

void EDIT(const std::string&) {
  if (!elementpruefen(3)) return;
  // The width comes first and then left and top, unlike the captioned elements, where the text
  // comes first. No height is taken.
  const int32_t breite = ganzzahl(operand(3, 0));
  const int32_t links = ganzzahl(operand(3, 1)), oben = ganzzahl(operand(3, 2));
  nimm(3);
  elementanfuegen(neueselement(A::edit, links, oben, breite));
  letzteElementart = "edit";
}

// Like EDIT, with the initial text as a fourth operand on top. As the text is given here,
// letzteElementart is not changed.
void DEFAULTEDIT(const std::string&) {
  if (!elementpruefen(4)) return;
  const int32_t breite = ganzzahl(operand(4, 0));
  const int32_t links = ganzzahl(operand(4, 1)), oben = ganzzahl(operand(4, 2));
  Dialogelement e = neueselement(A::edit, links, oben, breite);
  e.text = operand(4, 3);
  nimm(4);
  elementanfuegen(std::move(e));
}

void STRINGGRID(const std::string&) {
  if (!elementpruefen(9)) return;
  int32_t w[9];
  // Order of the nine operands: width, height, left, top, columns, rows, fixed columns, fixed
  // rows, tag. All are converted before the first one is used.
  for (int32_t i = 0; i < 9; ++i) w[i] = ganzzahl(operand(9, i));
  // Stands before nimm and before the element exists, so an oversized grid raises with the stack
  // unchanged and no cells allocated.
  gittergroessepruefen(w[4], w[5]);
  nimm(9);
  Dialogelement e = neueselement(A::stringgrid, w[2], w[3], w[0], w[1]);
  e.spalten = std::max(w[4], 0);
  e.zeilen = std::max(w[5], 0);
  e.festspalten = std::max(w[6], 0);
  e.festzeilen = std::max(w[7], 0);
  e.tag = w[8];
  // Must follow the setting of spalten and zeilen. The cell commands check only these two counts
  // and then index zellen and spaltenbreiten directly.
  e.gitteranpassen();
  elementanfuegen(std::move(e));
  letzteElementart = "stringgrid";
}

void SPINEDIT(const std::string&) {
  if (!elementpruefen(6)) return;
  const int32_t breite = ganzzahl(operand(6, 0));
  const int32_t links = ganzzahl(operand(6, 1)), oben = ganzzahl(operand(6, 2));
  Dialogelement e = neueselement(A::spinedit, links, oben, breite);
  e.wert = zahl(operand(6, 3));
  e.minimum = zahl(operand(6, 4));
  e.maximum = zahl(operand(6, 5));
  // Decimals and step come from the last SETSPINEDIT and are copied into the element. A later
  // SETSPINEDIT affects only spin edits created after it.
  e.nachkomma = Spinnachkomma;
  e.schrittweite = Spinschrittweite;
  nimm(6);
  elementanfuegen(std::move(e));
  letzteElementart = "spinedit";
}

// A phase of building a number edit: a failure shows its code and the
// building goes on.
template <class F>
void phase(const char* meldung, F&& f) {
  // Only exceptions derived from std::exception are caught. Whatever f had assigned before the
  // throw stays in place, so the order of statements inside a phase decides which defaults
  // survive.
  try {
    f();
  } catch (const std::exception&) {
    platform::messageBox(meldung, platform::MsgIcon::Information, platform::MsgButtons::OK);
  }
}

// Operands are width, left, top, number, minimum, maximum and decimals. Unlike the other element
// commands, a bad number does not abort the command: each group is converted in its own phase and
// the element is appended in any case.
void ZEZOZOVIDA(const std::string&) {
  if (!elementpruefen(7)) return;
  std::string o[7];
  Dialogelement e = neueselement(A::zezozovida, 0, 0);
  phase("Fehlercode 110", [&] {
    // All seven texts are copied before nimm, because the later phases work on them after the
    // stack has been cleared.
    for (int32_t i = 0; i < 7; ++i) o[i] = operand(7, i);
    nimm(7);
    letzteElementart = "zezozovida";
  });
  phase("Fehlercode 115", [&] {
    // Set first as the fallback: if the minimum, maximum or decimals cannot be read, the element
    // keeps 2 decimals.
    e.nachkomma = 2;
    e.minimum = zahl(o[4]);
    e.maximum = zahl(o[5]);
    // Only the low byte counts, and it is then capped at 3. So 258 gives 2, while -1 becomes 255
    // and gives 3.
    const uint8_t stellen = uint8_t(ganzzahl(o[6]) & 0xFF);
    e.nachkomma = std::min<int32_t>(stellen, 3);
  });
  // Needs the final nachkomma, hence its place after that phase. A number that cannot be formatted
  // is replaced by 1 without a message.
  try {
    e.text = formatiereZahl(o[3], e.nachkomma);
  } catch (const std::exception&) {
    e.text = '1';
  }
  e.hoehe = 30;
  phase("Fehlercode 117", [&] { e.breite = ganzzahl(o[0]); });
  phase("Fehlercode 118", [&] {
    e.links = ganzzahl(o[1]);
    e.oben = ganzzahl(o[2]);
  });
  elementanfuegen(std::move(e));
}

// COMBOBOX, LISTBOX, RADIOGROUP: n entries below the fixed operands, n on top.
bool listenoperanden(int32_t fest, std::vector<std::string>& feste, std::vector<std::string>& eintraege,
                     bool mittitel = false) {
  // The count n is the topmost operand, so the fixed operands must be known to exist before n can
  // be read. Only then can the full number, fest + n, be checked.
  if (!genugoperanden(fest)) return false;
  const int32_t n = std::max(ganzzahl(operand(fest, fest - 1)), 0);
  // With the fixed operands 150, 10, 20 and 2 of a COMBOBOX, n is 2 and six operands are required
  // in all. A negative n counts as 0.
  if (!elementpruefen(fest + n)) return false;
  for (int32_t i = 0; i < fest; ++i) feste.push_back(operand(fest, i));
  // The results are thrown away; only the possible exception matters. With mittitel, index 0 is a
  // caption and must not be read as a number. The last index is n itself, already converted above.
  for (int32_t i = mittitel ? 1 : 0; i < fest - 1; ++i) ganzzahl(feste[size_t(i)]);  // raises before anything is removed
  nimm(fest);
  // Entries are taken from the top down, so the one pushed last becomes entry 1: pushing a and
  // then b gives the list b, a.
  for (int32_t i = 0; i < n; ++i) {
    eintraege.push_back(stapelzeile(Stackzeiger - 1));
    nimm(1);
  }
  return true;
}

void listenelement(Dialogelement e, std::vector<std::string> eintraege, const char* artwort) {
  e.eintraege = std::move(eintraege);
  // auswahl counts from 1, and 0 means no selection. A filled list therefore starts on its first
  // entry.
  e.auswahl = e.eintraege.empty() ? 0 : 1;
  elementanfuegen(std::move(e));
  letzteElementart = artwort;
}

void COMBOBOX(const std::string&) {
  std::vector<std::string> f, ein;
  if (!listenoperanden(4, f, ein)) return;
  // The ganzzahl calls cannot fail here, since listenoperanden has already converted the same
  // texts once.
  listenelement(neueselement(A::combobox, ganzzahl(f[1]), ganzzahl(f[2]), ganzzahl(f[0])), std::move(ein), "combobox");
}

void LISTBOX(const std::string&) {
  std::vector<std::string> f, ein;
  if (!listenoperanden(5, f, ein)) return;
  listenelement(neueselement(A::listbox, ganzzahl(f[2]), ganzzahl(f[3]), ganzzahl(f[0]), ganzzahl(f[1])),
                std::move(ein), "listbox");
}

void RADIOGROUP(const std::string&) {
  std::vector<std::string> f, ein;
  if (!listenoperanden(6, f, ein, true)) return;
  Dialogelement e = neueselement(A::radiogroup, ganzzahl(f[3]), ganzzahl(f[4]), ganzzahl(f[1]), ganzzahl(f[2]));
  // The caption "()" stands for an empty one.
  e.text = f[0] == "()" ? "" : f[0];
  listenelement(std::move(e), std::move(ein), "radiogroup");
}

void ENDDIALOG(const std::string&) {
  if (!Dialogoffen || !Makrodialog) return psfehler(8, laufenderBefehl);
  Makrodialog->obenbleiben = true;
  // The result variables are reset before the window is shown, so that a value from an earlier
  // dialog is not taken for an answer to this one.
  variablesetzen("psbutton", "0");
  variablesetzen("psimagebutton", "0");
  variablesetzen("psradiobutton", "0");
  if (auto& freigeben = makrodienste().makroabbruchfreigeben) freigeben();
  Dialogsichtbar = true;
  // The display function may be unset; then nothing is shown, but the dialog is still released
  // below. Makrodialog must not be used after that release.
  if (Dialogzeigen) Dialogzeigen(*Makrodialog);
  makrodialogfreigeben();
}

void INP(const std::string&) {}

// ---- properties and values ----

// Reads the kind word and the number of an addressed element. False after
// error 36 (a number that is no integer, an alias never set). `e` is the
// element when the kind is one of `bedient` and the element exists.
bool elementadresse(int32_t n, int32_t iart, int32_t inr, std::initializer_list<A> bedient, Dialogelement*& e,
                    A& art) {
  e = nullptr;
  int32_t nummer = 0;
  if (!core::ganzzahlversuchen(operand(n, inr), nummer)) {
    // The message carries the offending text and the command name. Since callers return at once on
    // false, their operands stay on the stack.
    psfehler(36, operand(n, inr) + " bei " + laufenderBefehl);
    return false;
  }
  // An unknown kind word, a kind not in bedient and a missing element are not errors: the result
  // is true with e null. Callers then remove their operands and do nothing, or return a neutral
  // result. art may be unset here, so it must not be read before e has been tested.
  if (!elementartvonwort(operand(n, iart), art)) return true;
  if (std::find(bedient.begin(), bedient.end(), art) == bedient.end()) return true;
  if (Makrodialog) e = Makrodialog->element(art, nummer);
  return true;
}

// Differs from elementpruefen in letting a live dialog pass, since properties can also be changed
// while the window is showing.
bool dialogpruefen() {
  if (Dialogoffen && Makrodialog) return true;
  psfehler(8, laufenderBefehl);
  return false;
}

// Keeps the low byte, so 300 becomes 44 and -1 becomes 255. One component can thus not spill into
// the next.
int32_t farbanteil(const std::string& t) { return ganzzahl(t) & 0xFF; }

void SETELEMENTCOLOR(const std::string&) {
  if (!genugoperanden(5) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(5, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::edit, A::spinedit,
                       A::zezozovida, A::label, A::button, A::livebutton, A::frame, A::panel, A::stringgrid},
                      e, art))
    return;
  // The first component goes into the lowest byte: 255, 128, 0 gives 255 + 256 * 128 = 33023.
  // Without an element the colour texts are not converted, so bad ones raise nothing.
  const int32_t farbe =
      e ? farbanteil(operand(5, 2)) + 256 * farbanteil(operand(5, 3)) + 65536 * farbanteil(operand(5, 4)) : 0;
  nimm(5);
  if (!e) return;
  // A panel takes the colour as its background; for the other kinds it is the font colour.
  if (art == A::panel)
    e->hintergrund = farbe;
  else
    e->schrift.farbe = farbe;
}

void SETHINT(const std::string&) {
  if (!genugoperanden(3) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(3, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::edit, A::spinedit,
                       A::zezozovida, A::label, A::stringgrid, A::button, A::livebutton, A::frame, A::panel, A::image},
                      e, art))
    return;
  const std::string text = operand(3, 2);
  nimm(3);
  if (!e) return;
  e->hinweis = text;
  e->hinweisan = true;
}

void SETELEMENTFONT(const std::string&) {
  if (!genugoperanden(5) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(5, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::button, A::livebutton,
                       A::stringgrid, A::checkbox, A::edit, A::zezozovida, A::frame, A::label},
                      e, art))
    return;
  const std::string name = operand(5, 2), groesse = operand(5, 3), stil = operand(5, 4);
  if (e) {
    // Both numbers are converted before any font field is written, so a bad size or style leaves
    // the font unchanged. The text "-1" means that this property stays as it is.
    const int32_t punkte = groesse != "-1" ? ganzzahl(groesse) : 0;
    const int32_t stilzahl = stil != "-1" ? ganzzahl(stil) : -1;
    if (name != "-1") e->schrift.name = name;
    if (groesse != "-1") {
      // Setting a size in points also clears the pixel size, so the two cannot contradict each
      // other.
      e->schrift.punkte = punkte;
      e->schrift.pixel = 0;
    }
    // Styles outside 0 to 7 are ignored, including the -1 used above for unchanged.
    if (stilzahl >= 0 && stilzahl <= 7) e->schrift.stil = uint8_t(stilzahl);
  }
  nimm(5);
}

void schalter(bool sichtbarkeit, std::initializer_list<A> bedient) {
  if (!genugoperanden(3) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(3, 0, 1, bedient, e, art)) return;
  // Only the exact text "0" switches off. Any other text, even an empty one or "00", switches on.
  const bool an = operand(3, 2) != "0";
  nimm(3);
  if (!e) return;
  (sichtbarkeit ? e->sichtbar : e->aktiv) = an;
}

void SETELEMENTVISIBLE(const std::string&) {
  schalter(true, {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::edit, A::spinedit, A::label,
                  A::button, A::livebutton, A::frame, A::panel, A::image, A::paintbox, A::stringgrid, A::zezozovida});
}

void SETELEMENTENABLED(const std::string&) {
  schalter(false, {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::edit, A::spinedit, A::label,
                   A::button, A::livebutton, A::image, A::frame, A::panel, A::stringgrid, A::zezozovida});
}

// Selects entry v of a list (counted from 1); outside the entries no entry is selected.
void eintragwaehlen(Dialogelement& e, const std::string& v) {
  // With three entries, "3" selects the last, while "0", "4" and "-1" clear the selection. Text
  // that is no number raises.
  const int32_t nr = ganzzahl(v);
  e.auswahl = nr >= 1 && size_t(nr) <= e.eintraege.size() ? nr : 0;
}

// Does not insist on an open dialog: without one, elementadresse finds no element and the command
// only removes its operands.
void SETVALUE(const std::string&) {
  if (!genugoperanden(3)) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(3, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::livebutton, A::checkbox, A::edit,
                       A::spinedit, A::label, A::zezozovida, A::image},
                      e, art))
    return;
  const std::string v = operand(3, 2);
  if (e) {
    switch (art) {
      case A::combobox:
      case A::listbox:
      case A::radiogroup: eintragwaehlen(*e, v); break;
      case A::radiobutton: radioknopfsetzen(*e, v != "0"); break;
      case A::checkbox:
      case A::livebutton: e->markiert = v != "0"; break;
      case A::edit:
      case A::label: e->text = v; break;
      case A::spinedit: e->wert = zahl(v); break;
      // Formatted with the decimals of this element, as when it was created. The limits are not
      // applied here but in GETVALUE.
      case A::zezozovida: e->text = formatiereZahl(v, e->nachkomma); break;
      case A::image: {
        std::string ordner = global::Makropfad;
        if (!ordner.empty() && ordner.back() != '/') ordner += '/';
        std::error_code fehler;
        // The error_code overload keeps a failing file check from throwing. If the file does not
        // exist, the element keeps its previous path.
        if (std::filesystem::is_regular_file(ordner + v, fehler)) e->text = ordner + v;
        // The picture is loaded only if makrobilddatei names a file and the element's path is the
        // requested one, which normally means the check above succeeded.
        if (std::string gezeigt, datei = makrobilddatei(global::Makropfad, v, gezeigt); !datei.empty() && e->text == ordner + v) elementbildladen(*e, datei);
        break;
      }
      default: break;
    }
  }
  nimm(3);
}

void GETVALUE(const std::string&) {
  if (!genugoperanden(2) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(2, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::livebutton, A::edit,
                       A::zezozovida, A::spinedit},
                      e, art))
    return;
  std::string wert;
  if (e) {
    switch (art) {
      case A::combobox:
      case A::listbox:
      case A::radiogroup: wert = ganzzahltext(e->auswahl); break;
      case A::radiobutton:
      case A::checkbox:
      case A::livebutton: wert = e->markiert ? '1' : '0'; break;
      case A::edit:
        wert = e->text;
        // Reading the value also resets the change mark, so ISCHANGED answers 0 until the mark is
        // set again. The same holds for the two number edits below.
        e->geaendert = 0;
        break;
      case A::spinedit:
        wert = zahltext(e->wert);
        e->geaendert = 0;
        break;
      case A::zezozovida: {
        e->geaendert = 0;
        // Only the returned value is limited; the text in the field stays. With limits 0 and 10,
        // the text 12 is returned as 10 while the field still holds 12.
        double z = zahl(e->text);
        if (z < e->minimum) z = e->minimum;
        if (z > e->maximum) z = e->maximum;
        wert = zahltext(z);
        break;
      }
      default: break;
    }
  }
  // Replaces the two operands with the result. A missing element gives an empty text, so the macro
  // still finds one value on the stack.
  ergebnis(2, wert);
}

void zustandsfrage(bool fokusfrage) {
  if (!genugoperanden(2) || !dialogpruefen()) return;
  Dialogelement* e;
  A art;
  if (!elementadresse(2, 0, 1,
                      {A::combobox, A::listbox, A::radiogroup, A::radiobutton, A::checkbox, A::livebutton, A::edit,
                       A::zezozovida, A::spinedit, A::label, A::button, A::frame, A::panel, A::stringgrid, A::image,
                       A::paintbox},
                      e, art))
    return;
  bool ja = false;
  if (e) {
    // Only these three kinds can report a change. ISFOCUSED uses their fokus field, reads tag
    // equal to 1 for comboboxes and listboxes, and answers 0 for the remaining kinds.
    const bool editart = art == A::edit || art == A::spinedit || art == A::zezozovida;
    if (!fokusfrage)
      ja = editart && e->geaendert == 1;
    else if (editart)
      ja = e->fokus;
    else if (art == A::combobox || art == A::listbox)
      ja = e->tag == 1;
  }
  ergebnis(2, ja ? "1" : "0");
}

void ISCHANGED(const std::string&) { zustandsfrage(false); }
void ISFOCUSED(const std::string&) { zustandsfrage(true); }

// The string grid of the number operand i of n; false after error 36.
bool gitteradresse(int32_t n, int32_t i, Dialogelement*& e) {
  e = nullptr;
  int32_t nummer = 0;
  // Same rule as in elementadresse, but the kind is fixed, so the grid commands take no kind word.
  // A number without a grid gives true with e null.
  if (!core::ganzzahlversuchen(operand(n, i), nummer)) {
    psfehler(36, operand(n, i) + " bei " + laufenderBefehl);
    return false;
  }
  if (Makrodialog) e = Makrodialog->element(A::stringgrid, nummer);
  return true;
}

std::string* zelle(Dialogelement* e, int32_t spalte, int32_t zeile) {
  // Columns and rows count from 1 for the macro. Null covers both a missing grid and a position
  // outside it, so callers need only one test.
  if (!e || spalte < 1 || zeile < 1 || spalte > e->spalten || zeile > e->zeilen) return nullptr;
  // Storage is by row first: column 2, row 3 is zellen[2][1]. The pointer is meant for immediate
  // use, since GRIDDIM may rearrange the cells.
  return &e->zellen[size_t(zeile) - 1][size_t(spalte) - 1];
}

void SETCOLWIDTH(const std::string&) {
  if (!genugoperanden(3)) return;
  Dialogelement* e;
  if (!gitteradresse(3, 0, e)) return;
  const int32_t spalte = ganzzahl(operand(3, 1)), breite = ganzzahl(operand(3, 2));
  nimm(3);
  // Fixed columns count as well, because the column number is checked against the total. Outside
  // the grid the width is dropped without an error.
  if (e && spalte >= 1 && spalte <= e->spalten) e->spaltenbreiten[size_t(spalte) - 1] = breite;
}

void SETCELL(const std::string&) {
  if (!genugoperanden(4)) return;
  Dialogelement* e;
  if (!gitteradresse(4, 0, e)) return;
  const int32_t spalte = ganzzahl(operand(4, 1)), zeile = ganzzahl(operand(4, 2));
  // The text is still on the stack, so the cell has to be written before nimm.
  if (std::string* z = zelle(e, spalte, zeile)) *z = operand(4, 3);
  nimm(4);
}

void GETCELL(const std::string&) {
  if (!genugoperanden(3)) return;
  Dialogelement* e;
  if (!gitteradresse(3, 0, e)) return;
  const int32_t spalte = ganzzahl(operand(3, 1)), zeile = ganzzahl(operand(3, 2));
  const std::string* z = zelle(e, spalte, zeile);
  ergebnis(3, z ? *z : std::string());
}

void GRIDCLEAR(const std::string&) {
  if (!genugoperanden(1)) return;
  Dialogelement* e;
  if (!gitteradresse(1, 0, e)) return;
  // Empties the texts, including those in fixed rows and columns, and keeps the grid's size and
  // column widths.
  nimm(1);
  if (e)
    for (auto& zeile : e->zellen)
      for (auto& z : zeile) z.clear();
}

void GRIDDIM(const std::string&) {
  if (!genugoperanden(3)) return;
  Dialogelement* e;
  if (!gitteradresse(3, 0, e)) return;
  const int32_t spalten = ganzzahl(operand(3, 1)), zeilen = ganzzahl(operand(3, 2));
  // Checked before nimm and before the grid is touched, so a refused size leaves both as they
  // were. It applies even if no such grid exists.
  gittergroessepruefen(spalten, zeilen);
  nimm(3);
  if (!e) return;
  e->spalten = std::max(spalten, 0);
  e->zeilen = std::max(zeilen, 0);
  // Brings the cell storage into line with the new counts; without this, zelle could accept
  // positions that zellen does not have.
  e->gitteranpassen();
}

// Changes only the presets that SPINEDIT copies, so it has to come before the spin edit it is
// meant for. No dialog needs to be open.
void SETSPINEDIT(const std::string&) {
  if (!genugoperanden(2)) return;
  const int32_t stellen = ganzzahl(operand(2, 0));
  const double schritt = zahl(operand(2, 1));
  nimm(2);
  Spinnachkomma = int16_t(stellen);
  Spinschrittweite = schritt;
}

void SETDEFAULT(const std::string&) {
  if (!elementpruefen(1)) return;
  const std::string v = operand(1, 0);
  A art;
  // letzteElementart holds the lower-case word left by the last input element. With an unknown
  // word or a string grid, the operand is simply removed.
  if (elementartvonwort(letzteElementart, art) && art != A::stringgrid) {
    // The count of a kind is also the number of its newest element, so after three checkboxes this
    // addresses checkbox 3.
    Dialogelement* e = Makrodialog->element(art, Elementanzahl[size_t(art)]);
    switch (art) {
      case A::combobox:
      case A::listbox:
      case A::radiogroup:
        if (e) eintragwaehlen(*e, v);
        break;
      case A::radiobutton:
        // Here the operand is the number of the button to mark, not a state: "2" marks radio
        // button 2, however many follow it.
        if (Dialogelement* r = Makrodialog->element(art, ganzzahl(v))) radioknopfsetzen(*r, true);
        break;
      case A::checkbox:
        if (e) e->markiert = v != "0";
        break;
      case A::edit:
        if (e) e->text = v;
        break;
      case A::spinedit:
        if (e) e->wert = zahl(v);
        break;
      case A::zezozovida:
        if (e) e->text = formatiereZahl(v, e->nachkomma);
        break;
      default: break;
    }
  }
  nimm(1);
}

// ---- aliases ----

// The kind whose count an alias after `wort` takes; false for other words.
bool aliasart(const std::string& wort, A& art) {
  // The comparison is case-sensitive and the words are command names. Several commands can share
  // one count: an alias after DEFAULTEDIT or EDIT takes the edit count.
  static const std::pair<const char*, A> tabelle[] = {
      {"LABEL", A::label},           {"BUTTON", A::button},         {"LIVEBUTTON", A::livebutton},
      {"BEGINFRAME", A::frame},      {"BEGINPANEL", A::panel},      {"RADIOBUTTON", A::radiobutton},
      {"CHECKBOX", A::checkbox},     {"EDIT", A::edit},             {"DEFAULTEDIT", A::edit},
      {"SPINEDIT", A::spinedit},     {"STRINGGRID", A::stringgrid}, {"ZEZOZOVIDA", A::zezozovida},
      {"IMAGE", A::image},           {"IMAGEBUTTON", A::imagebutton}, {"PAINTBOX", A::paintbox},
      {"LISTBOX", A::listbox},       {"IMAGELISTBOX", A::listbox},  {"COMBOBOX", A::combobox},
      {"RADIOGROUP", A::radiogroup},
  };
  for (const auto& [w, a] : tabelle)
    if (wort == w) {
      art = a;
      return true;
    }
  return false;
}

void SETALIAS(const std::string&) {
  if (!genugoperanden(1)) return;
  if (Livedialog) return psfehler(35, laufenderBefehl);
  const std::string name = operand(1, 0);
  // An alias must not look like a number, since element numbers are themselves written as
  // integers. The name stays on the stack after error 38.
  if (IsValidInteger(name)) return psfehler(38, name);
  nimm(1);
  A art;
  // The name is already removed by now, so an alias after a command that creates no listed kind
  // has no effect.
  if (!aliasart(letzterBefehl, art)) return;
  // always a new row: an earlier variable of the same name keeps its place
  const int32_t z = Variablenanzahl;
  // Grows with 50 rows to spare, so not every alias needs a resize: a full table of 100 rows
  // becomes 151 only if z is 101, and 150 if z is 100.
  if (size_t(z) >= Variablen.size()) Variablen.resize(size_t(z) + 50);
  // The alias is an ordinary variable holding the newest element's number as text, so after the
  // third EDIT it is "3". The name is stored in lower case.
  Variablen[size_t(z)] = {kleinbuchstaben(name), ganzzahltext(Elementanzahl[size_t(art)])};
  ++Variablenanzahl;
  // The directory must be rebuilt after the row and the count are in place, or lookups by name
  // would not know the new row.
  variablenverzeichnisbauen();
}

}  // namespace

// Binds the command words to their functions and has to run before a macro using them is executed.
// The words for element commands must stay the same as in the table of aliasart, or SETALIAS would
// no longer recognise them.
void dialogbefehleinstallieren() {
  befehlregistrieren("BEGINDIALOG", BEGINDIALOG);
  befehlregistrieren("LABEL", LABEL);
  befehlregistrieren("BUTTON", BUTTON);
  befehlregistrieren("HELPBUTTON", HELPBUTTON);
  befehlregistrieren("BEGINFRAME", BEGINFRAME);
  befehlregistrieren("ENDFRAME", ENDFRAME);
  befehlregistrieren("BEGINPANEL", BEGINPANEL);
  befehlregistrieren("ENDPANEL", ENDPANEL);
  befehlregistrieren("RADIOBUTTON", RADIOBUTTON);
  befehlregistrieren("CHECKBOX", CHECKBOX);
  befehlregistrieren("EDIT", EDIT);
  befehlregistrieren("DEFAULTEDIT", DEFAULTEDIT);
  befehlregistrieren("STRINGGRID", STRINGGRID);
  befehlregistrieren("SPINEDIT", SPINEDIT);
  befehlregistrieren("ZEZOZOVIDA", ZEZOZOVIDA);
  befehlregistrieren("COMBOBOX", COMBOBOX);
  befehlregistrieren("LISTBOX", LISTBOX);
  befehlregistrieren("RADIOGROUP", RADIOGROUP);
  befehlregistrieren("ENDDIALOG", ENDDIALOG);
  befehlregistrieren("INP", INP);
  befehlregistrieren("SETDEFAULT", SETDEFAULT);
  befehlregistrieren("SETELEMENTCOLOR", SETELEMENTCOLOR);
  befehlregistrieren("SETHINT", SETHINT);
  befehlregistrieren("SETELEMENTFONT", SETELEMENTFONT);
  befehlregistrieren("SETELEMENTVISIBLE", SETELEMENTVISIBLE);
  befehlregistrieren("SETELEMENTENABLED", SETELEMENTENABLED);
  befehlregistrieren("SETVALUE", SETVALUE);
  befehlregistrieren("GETVALUE", GETVALUE);
  befehlregistrieren("ISCHANGED", ISCHANGED);
  befehlregistrieren("ISFOCUSED", ISFOCUSED);
  befehlregistrieren("SETCOLWIDTH", SETCOLWIDTH);
  befehlregistrieren("SETCELL", SETCELL);
  befehlregistrieren("GETCELL", GETCELL);
  befehlregistrieren("GRIDCLEAR", GRIDCLEAR);
  befehlregistrieren("GRIDDIM", GRIDDIM);
  befehlregistrieren("SETSPINEDIT", SETSPINEDIT);
  befehlregistrieren("SETALIAS", SETALIAS);
}

}  // namespace kv::macro
