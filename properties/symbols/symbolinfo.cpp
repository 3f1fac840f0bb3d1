/*
 * Holds the state of the symbol information dialog and changes it through handlers that need no
 * window. FormShow loads the symbol named by the global Symbolinfoname, the other handlers work on
 * that state, and Button1Click writes it back under the name the global has by then. Button3Click
 * opens the editing of a mask on a copy of the labels, and Button5Click ends it. The window and
 * the two mask functions at the end share one object, so each use starts with FormShow.
 */
#include "properties/symbols/symbolinfo.h"

#include <algorithm>
#include <cctype>

#include "core/global.h"

namespace kv::properties {

namespace g = kv::global;

namespace {

bool gleichohnefall(const std::string& a, const std::string& b) {
  // The sizes must be compared first: equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string Symbolinfologik::pfad() const { return ordner.empty() ? g::Symbolinfopfad : ordner; }

void Symbolinfologik::sichtbarkeit() {
  for (int n = 0; n < Symbolfelder; ++n) Editsichtbar[size_t(n)] = !Label[size_t(n)].empty();
}

bool Symbolinfologik::istlink(const std::string& wert) {
  if (wert.size() < 4) return false;
  std::string a = wert.substr(0, 4);
  for (char& c : a) c = char(std::toupper(static_cast<unsigned char>(c)));
  return a == "HTTP";
}

// The message is cleared first because symbolattributelesen takes any text in it for a new one.
// Maskenbearbeitung and Edit21 are not reset here.
void Symbolinfologik::FormShow() {
  meldung.clear();
  Masken = maskenliste(pfad());
  Panel1 = g::Symbolinfoname;
  const std::string name = symbolattributname(g::Symbolinfoname);
  const Symbolattribute a = symbolattributelesen(pfad(), name, &meldung);
  Label = a.beschriftungen;
  // Through Editaendern, so that the link buttons follow the loaded values.
  for (int n = 0; n < Symbolfelder; ++n) Editaendern(n, a.werte[size_t(n)]);
  const auto it = std::find(Masken.begin(), Masken.end(), a.maske);
  // A mask name that is not in the list gives -1, and "OK" then leaves the "Mask" key in the file
  // alone.
  Maskenwahl = it == Masken.end() ? -1 : int32_t(it - Masken.begin());
  sichtbarkeit();
}

bool Symbolinfologik::ComboBox3Change() {
  if (Maskenwahl < 0 || Maskenwahl >= int32_t(Masken.size())) return true;
  std::string m;
  Feldtexte gelesen = maskelesen(pfad(), Masken[size_t(Maskenwahl)], &m);
  // a mask that could not be read leaves the labels as they were: empty
  // ones would go over the symbol's own at "OK"
  if (!m.empty()) meldung = m;
  else Label = std::move(gelesen);
  sichtbarkeit();
  return m.empty();
}

bool Symbolinfologik::Button3Click() {
  // Editing works on this copy; Label keeps the old texts until Button5Click.
  Labeleditor = Label;
  Maskenbearbeitung = true;
  if (Maskenwahl < 0 || Maskenwahl >= int32_t(Masken.size())) return false;
  Edit21aendern(Masken[size_t(Maskenwahl)]);
  return true;
}

bool Symbolinfologik::Button5Click() {
  Maskenbearbeitung = false;
  // The edited labels are taken over before the write, so they stay with the symbol even when the
  // mask cannot be saved.
  Label = Labeleditor;
  std::string fehler;
  // A name that is not valid skips the write and leaves `fehler` empty, so the message then gives
  // no reason.
  bool ok = maskennamegueltig(Edit21) && maskeschreiben(pfad(), Edit21, Label, &fehler);
  if (!ok) {
    meldung = "Die Eingabemaske \"" + Edit21 + "\" konnte nicht gespeichert werden." +
              (fehler.empty() ? std::string() : " " + fehler);
  } else {
    auto it = std::find(Masken.begin(), Masken.end(), Edit21);
    if (it == Masken.end()) {
      Masken.push_back(Edit21);
      std::sort(Masken.begin(), Masken.end());
      // Searched again because push_back and sort make the older iterator useless.
      it = std::find(Masken.begin(), Masken.end(), Edit21);
    }
    Maskenwahl = int32_t(it - Masken.begin());
  }
  sichtbarkeit();
  return ok;
}

bool Symbolinfologik::Button1Click() {
  const std::string name = symbolattributname(g::Symbolinfoname);
  const bool mitmaske = Maskenwahl >= 0 && Maskenwahl < int32_t(Masken.size());
  const std::string maske = mitmaske ? Masken[size_t(Maskenwahl)] : std::string();
  std::string fehler;
  const bool ok = symbolattributeschreiben(pfad(), name, Label, g::Maskenzuweisung == 1 ? nullptr : &Edit,
                                           mitmaske ? &maske : nullptr, &fehler);
  schreibfehler = !ok;
  if (!ok) meldung = "Die Symbolattribute wurden nicht gespeichert. " + fehler;
  // False also stands for a good write without a selected mask; schreibfehler tells the two apart.
  return ok && mitmaske;
}

void Symbolinfologik::Editaendern(int n, const std::string& text) {
  if (n < 0 || n >= Symbolfelder) return;
  Edit[size_t(n)] = text;
  Linksichtbar[size_t(n)] = istlink(text);
}

void Symbolinfologik::Labeleditoraendern(int n, const std::string& text) {
  if (n < 0 || n >= Symbolfelder) return;
  Labeleditor[size_t(n)] = text;
  // The value field appears or vanishes while its label is typed, though Label itself is not
  // changed yet.
  Editsichtbar[size_t(n)] = !text.empty();
}

void Symbolinfologik::Edit21aendern(const std::string& text) {
  Edit21 = text;
  Button5Enabled = !text.empty();
}

void Symbolinfologik::Linkoeffnen(int n, const std::function<void(const std::string&)>& oeffnen) const {
  if (n < 0 || n >= Symbolfelder || !oeffnen) return;
  if (!istlink(Edit[size_t(n)])) return;  // only addresses go out
  oeffnen(Edit[size_t(n)]);
}

// Only moves the selection; ComboBox3Change must follow to load the labels.
bool Symbolinfologik::maskewaehlen(const std::string& name) {
  for (size_t k = 0; k < Masken.size(); ++k)
    if (gleichohnefall(Masken[k], name)) {
      Maskenwahl = int32_t(k);
      return true;
    }
  return false;
}

std::string Symbolinfologik::feldwert(const std::string& feld) const {
  std::string w = "-";
  for (int n = 0; n < Symbolfelder; ++n)
    if (gleichohnefall(Label[size_t(n)], feld)) w = Edit[size_t(n)];
  return w;
}

void Symbolinfologik::feldsetzen(const std::string& feld, const std::string& wert) {
  for (int n = 0; n < Symbolfelder; ++n)
    if (gleichohnefall(Label[size_t(n)], feld)) Editaendern(n, wert);
}

Symbolinfologik& symbolinfo() {
  static Symbolinfologik s;
  return s;
}

bool maskeanlegen(const std::string& name, const std::vector<std::string>& beschriftungen) {
  Symbolinfologik& s = symbolinfo();
  s.FormShow();
  // Must come before the name is set, since it puts the selected mask's name into Edit21. Its
  // false only means that no mask was selected.
  s.Button3Click();
  // All ten are set, so a short list empties the remaining labels and entries beyond the tenth are
  // ignored.
  for (int n = 0; n < Symbolfelder; ++n)
    s.Labeleditoraendern(n, size_t(n) < beschriftungen.size() ? beschriftungen[size_t(n)] : std::string());
  s.Edit21aendern(name);
  return s.Button5Click();
}

bool maskezuweisen(const std::string& maske, const std::string& ziel) {
  Symbolinfologik& s = symbolinfo();
  // This loads the symbol that was current before, not `ziel`. Its values are therefore kept out
  // of the write by Maskenzuweisung below.
  s.FormShow();
  if (!s.maskewaehlen(maske)) return false;
  if (!s.ComboBox3Change()) return false;  // the mask could not be read
  g::Symbolinfoname = ziel;
  g::Maskenzuweisung = 1;
  const bool ok = s.Button1Click();
  // Left at 1, it would make later "OK" clicks leave out the values.
  g::Maskenzuweisung = 0;
  return ok;
}

}  // namespace kv::properties
