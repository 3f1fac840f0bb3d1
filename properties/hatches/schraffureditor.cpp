/*
 * Runs the hatch dialog around one working definition, Schraffurobjekt, of which the controls show
 * one family at a time. familieanzeigen copies a family into the controls and familieuebernehmen
 * copies it back, so handlers that leave a family or a hatch store first and show the next one
 * afterwards. Loading and saving pass through the hatch files module, whose Schraffurfehler
 * supplies the messages. The rest of the program is reached through optional callbacks, each
 * tested before use. The dialog object and the global flags Schraffurbenutzt and Schraffurneu
 * outlast a single opening, and the preview borrows renderer globals that it must put back.
 */
#include "properties/hatches/schraffureditor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/global.h"
#include "core/kurven.h"
#include "core/schraffurnamen.h"
#include "core/sichtbarkeit.h"
#include "core/zahlfelder.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "properties/hatches/schraffurdateien.h"
#include "render/renderer.h"

namespace kv::properties {

namespace fs = std::filesystem;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

namespace {

bool kleinervergleich(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for negative values, which a plain char can have for bytes above 127,
    // hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Skips the UTF-8 continuation bytes, those of the form 10xxxxxx, so "Ä1" counts as 2 characters
// although it takes three bytes.
size_t zeichenanzahl(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

const core::Spinfeldeinstellung Abstandfeld{0.1f, 10000.0f, 1};

}  // namespace

// One shared set, created empty at the first call. Callbacks are installed through the returned
// reference, and those left empty make the dialog use its built-in behaviour or skip the step.
Schraffureditordienste& schraffureditordienste() {
  static Schraffureditordienste d;
  return d;
}

// Created at the first call and kept until the program ends, so the working definition is still
// there after the dialog was closed.
Tschraffur_dlg& schraffur_dlg() {
  static Tschraffur_dlg dlg;
  return dlg;
}

// Not a mere query: the method behind it also sets Schraffurbenutzt, which changes what the next
// FormShow does.
render::TMBSchraffur* aktuelleschraffur() { return schraffur_dlg().aktuelleschraffur(); }

std::string schraffurnamebereinigen(std::string name) {
  core::clrschraffurbezeichnung(name);
  return name;
}

const char* const Schraffurfehlerhinweis =
    "Falls diese Zeichnung ursprünglich mit einer Programmversion vor 4.0\n"
    "erstellt wurde, kopieren Sie bitte die Datei schraffur.ini der alten Version\n"
    "in das Startverzeichnis dieses Programms und starten Sie dann das \n"
    "Programm neu.\n"
    "Sollte dies nicht den gewünschten Erfolg bringen, legen Sie bitte \n"
    "Schraffuren mit den entsprechenden Namen im Dialog \"Schraffuren\".\n"
    "neu an.\n"
    "Sie können auch im Dialog \"Eigenschaften ersetzen\" die fehlenden\n"
    "Schraffuren durch vorhandene Schraffuren ersetzen.";

std::string schraffurfehlertext(int32_t anzahl) {
  return "Zur fehlerfreien Darstellung dieser Zeichnung fehlen " + std::to_string(anzahl) +
         " Schraffurdefinitionen:";
}

Tschraffur_dlg::Tschraffur_dlg() {
  // Twelve directions, 0 to 165 in steps of 15. A line turned by 180 degrees is the same line
  // again, so the list ends before that.
  for (int w = 0; w <= 165; w += 15) richtung_combo.Items.push_back(std::to_string(w));
  for (int t = 1; t <= 6; ++t) TabControl1.Items.push_back("Muster " + std::to_string(t));
  TabControl1.ItemIndex = 0;
  // The per-line controls are used from index 1, like `linien` in the definition; index 0 stays
  // without meaning.
  for (int j = 1; j <= 5; ++j) {
    Linie[size_t(j)].Caption = "Linie " + std::to_string(j);
    abstand[size_t(j)].Text = '5';
  }
  CheckBox1.Caption = "Linienabstände maßstabsabhängig";
  vorschau_group.Caption = " Vorschau (1:1) ";
  Kombination.Caption = "Muster kombiniert darstellen";
  Edit1.ReadOnly = true;
  Button2.Caption = "Ändern";
  CheckBox2.Caption = "Mit Schraffur";
  CheckBox2.Hint = "Objekte ohne Schraffur darstellen";
  // The third state is needed because FormShow begins with it and ok_buttonClick passes it on as
  // 2.
  CheckBox2.AllowGrayed = true;
  CheckBox2.Visible = false;
  Schraffurobjekt.setzeinidatei("Schraffur.ini");
}

// ---- list and shared definition -------------------------------------------

void Tschraffur_dlg::schraffurlisteladen() {
  FileListBox1.Items = schraffurdateienlisten();
  std::vector<std::string> namen;
  for (const std::string& datei : FileListBox1.Items) namen.push_back(schraffurlistenname(datei));
  // Sorting by the shortened names can give another order than that of FileListBox1, so an index
  // into one list must not be used for the other. namenlisteeinfuegen relies on this order.
  std::stable_sort(namen.begin(), namen.end(), kleinervergleich);
  bezeichnung_combo.Items = std::move(namen);
  const int32_t anzahl = static_cast<int32_t>(bezeichnung_combo.Items.size());
  bezeichnung_combo.ItemIndex = anzahl > 0 ? 0 : -1;
  const auto& d = schraffureditordienste();
  Standardposition = d.standardposition ? d.standardposition() : 0;
  // A position outside the list becomes -1; then nothing is loaded and the working definition is
  // shown as it stands.
  bezeichnung_combo.ItemIndex = Standardposition >= 0 && Standardposition < anzahl ? Standardposition : -1;
  bezeichnung_combo.Text = bezeichnung_combo.itemText();
  // The list holds names without code, so "()" and the code are added again to reach the file.
  if (bezeichnung_combo.ItemIndex >= 0)
    ladenodervorgabe(bezeichnung_combo.Text + "()" + global::Schraffurkennung);
  // 0 means that no tab has been chosen yet; TabControl1Change takes it as family 1.
  gezeigtefamilie_ = 0;
  familieanzeigen(1, true);
}

render::TMBSchraffur* Tschraffur_dlg::aktuelleschraffur() {
  // Set even if the caller only reads. FormShow then keeps this hatch and does not go to the
  // standard position of the list.
  global::Schraffurbenutzt = 1;
  return &Schraffurobjekt;
}

void Tschraffur_dlg::namenlisteeinfuegen(const std::string& name) {
  auto& items = bezeichnung_combo.Items;
  // upper_bound needs the list sorted by the same comparison. "erde" goes between "Beton" and
  // "Holz" at index 1, and a name that is already there gets the new one after it.
  const auto stelle = std::upper_bound(items.begin(), items.end(), name, kleinervergleich);
  const auto neu = items.insert(stelle, name);
  bezeichnung_combo.ItemIndex = static_cast<int32_t>(neu - items.begin());
  bezeichnung_combo.Text = name;
}

void Tschraffur_dlg::ladenodervorgabe(const std::string& name) {
  // Clearing first makes the text a reliable sign: if loading fails and it is still empty, no
  // reason was reported and the definition stays without a message. With a text, the user is told
  // and the definition is reset under the same name.
  Schraffurfehler.clear();
  if (Schraffurobjekt.laden(name) || Schraffurfehler.empty()) return;
  platform::messageBox(Schraffurfehler + "\nDie Schraffur wird mit den Werten einer neuen Schraffur angezeigt.",
                       MsgIcon::Warning, MsgButtons::OK);
  Schraffurobjekt.zuruecksetzen(name);
}

// The message has already been shown when this returns false. ok_buttonClick uses the result to
// keep the dialog open.
bool Tschraffur_dlg::speichern() {
  if (Schraffurobjekt.speichern()) return true;
  platform::messageBox(Schraffurfehler, MsgIcon::Error, MsgButtons::OK);
  return false;
}

// ---- showing and storing a family ---------------------------------------------

void Tschraffur_dlg::FormShow() {
  // ok_buttonClick tests the same two flags before it assigns the hatch to the objects; the
  // conditions must stay alike, or a visible box would have no effect.
  CheckBox2.Visible = global::Markierungaktiv == 1 && global::Objektbearbeitung == 0;
  if (CheckBox2.Visible) CheckBox2.State = 2;
  Edit1.Text = global::Schraffurkennung;
  Edit1.ReadOnly = true;
  Button2.Caption = "Ändern";
  Button2.Enabled = true;
  const auto& d = schraffureditordienste();
  // The lists are fetched at each opening and before familieanzeigen, which sets indexes into
  // them.
  for (int j = 1; j <= 5; ++j) {
    if (d.stiftliste) Stiftdicke[size_t(j)].Items = d.stiftliste();
    if (d.linienstilliste) Art[size_t(j)].Items = d.linienstilliste();
  }
  TabControl1.ItemIndex = 0;
  // With a hatch in use its file is read again, so changes that were never saved give way to the
  // stored values. Otherwise the list is built and its standard position loaded.
  if (global::Schraffurbenutzt != 0) {
    ladenodervorgabe(Schraffurobjekt.bezeichnung);
    const std::string name = schraffuranzeigename(Schraffurobjekt.bezeichnung);
    const auto& items = bezeichnung_combo.Items;
    const auto it = std::find(items.begin(), items.end(), name);
    // A hatch whose name is not in the list is still shown, only without a selected entry.
    bezeichnung_combo.ItemIndex = it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
    bezeichnung_combo.Text = bezeichnung_combo.itemText();
  } else {
    schraffurlisteladen();
    global::Schraffurbenutzt = 1;
  }
  gezeigtefamilie_ = 0;
  familieanzeigen(1, true);
  Kombination.Checked = true;
  ModalResult = 0;
}

void Tschraffur_dlg::familieanzeigen(int32_t n, bool aktiv) {
  n = std::clamp(n, 1, 6);
  // Marks that the controls are being filled by the program. Linie1Click and CheckBox1Click return
  // while it is set; otherwise a half-filled form could be written back into the definition.
  fuellen_ = true;
  const render::Schraffurfamilie& f = Schraffurobjekt.familien[size_t(n)];
  CheckBox1.Checked = Schraffurobjekt.masstab == 1;
  vorschau_group.Caption = Schraffurobjekt.masstab == 1 ? " Vorschau (1:100) " : " Vorschau (1:1) ";
  CheckBox1.Enabled = aktiv;
  richtung_combo.Text = std::to_string(f.richtung);
  richtung_combo.Enabled = aktiv;
  const auto& d = schraffureditordienste();
  for (int j = 1; j <= 5; ++j) {
    const render::Schraffurlinie& l = f.linien[size_t(j)];
    const size_t k = size_t(j);
    Linie[k].Checked = l.aktiv == 1;
    abstand[k].Text = core::zahlallgemein(l.abstand);
    // `art` counts from 0 but the line style codes from 1, so art 0 is code 1. Without a callback
    // the code falls back to index 0; familieuebernehmen does the reverse.
    const int32_t code = l.art + 1;
    Art[k].ItemIndex = d.linienstilposition ? d.linienstilposition(code) : code - 1;
    Stiftdicke[k].ItemIndex = l.stift;
    for (Steuerelement* e : {&Linie[k], &abstand[k], &Art[k], &Stiftdicke[k]}) e->Enabled = aktiv;
  }
  Vorschauneu = true;
  fuellen_ = false;
}

// Returns false only for a direction that is no integer, and that is tested before anything is
// stored, so the family is then unchanged. Spacings never make it fail, as they are corrected
// instead.
bool Tschraffur_dlg::familieuebernehmen(int32_t n) {
  n = std::clamp(n, 1, 6);
  int32_t richtung;
  if (!core::ganzzahlversuchen(richtung_combo.Text, richtung)) {
    platform::messageBox("'" + richtung_combo.Text + "' ist kein gültiger Integerwert", MsgIcon::Error,
                         MsgButtons::OK);
    return false;
  }
  render::Schraffurfamilie& f = Schraffurobjekt.familien[size_t(n)];
  f.richtung = static_cast<uint32_t>(richtung);
  const auto& d = schraffureditordienste();
  for (int j = 1; j <= 5; ++j) {
    const size_t k = size_t(j);
    render::Schraffurlinie& l = f.linien[k];
    l.aktiv = Linie[k].Checked ? 1 : 0;
    const core::Zahlfeldergebnis e = core::spineingabepruefen(abstand[k].Text, Abstandfeld, 0, 1000);
    // The input check allows 0, but the stored spacing is at least 0.1. The two lines below
    // rewrite the field wherever the value differs from what was typed, so that it shows what is
    // stored.
    double wert = std::max(e.wert, 0.1);
    if (e.schreiben) abstand[k].Text = e.text;
    if (wert != e.wert) abstand[k].Text = core::zahlallgemein(wert);
    l.abstand = wert;
    const int32_t position = Art[k].ItemIndex;
    const int32_t code = d.linienstilcode ? d.linienstilcode(position) : position + 1;
    // Without a selection the position is -1, which gives code 0 when no callback is set; the
    // lower limit of 1 turns that into art 0. The pen is kept from going below 0 in the same way.
    l.art = static_cast<uint8_t>(std::max(code, 1) - 1);
    l.stift = static_cast<uint8_t>(std::max(Stiftdicke[k].ItemIndex, 0));
  }
  return true;
}

void Tschraffur_dlg::abstaendeskalieren(double faktor) {
  // Written as a negation so that NaN is caught too, which `faktor <= 0` would let through. The
  // factor 1 leaves the spacings alone.
  if (!(faktor > 0)) faktor = 1;
  for (int f = 1; f <= 6; ++f)
    for (int j = 1; j <= 5; ++j) Schraffurobjekt.familien[size_t(f)].linien[size_t(j)].abstand *= faktor;
}

// ---- handlers ----------------------------------------------------------------

void Tschraffur_dlg::TabControl1Change(int32_t neu) {
  // The family shown so far is stored before the tab changes. If its direction is invalid, the
  // index stays and the user can correct the field.
  if (!familieuebernehmen(gezeigtefamilie_ == 0 ? 1 : gezeigtefamilie_)) return;
  TabControl1.ItemIndex = std::clamp(neu, 0, 5);
  gezeigtefamilie_ = TabControl1.ItemIndex + 1;
  // Passes on the present state of the fields, so a hatch shown locked stays locked on the other
  // tabs.
  familieanzeigen(gezeigtefamilie_, Linie[1].Enabled);
}

void Tschraffur_dlg::Linie1Click() {
  if (fuellen_) return;
  // The preview draws from Schraffurobjekt and not from the controls, so the click must be stored
  // before a redraw is requested.
  familieuebernehmen(aktuellertab());
  Vorschauneu = true;
}

void Tschraffur_dlg::CheckBox1Click() {
  if (fuellen_) return;
  if (CheckBox1.Checked) {
    vorschau_group.Caption = " Vorschau (1:100) ";
    Schraffurobjekt.masstab = 1;
    // The setting belongs to the whole hatch, so all six families are converted: a spacing of 5
    // becomes 500, and clearing the box brings it back to 5.
    abstaendeskalieren(100);
  } else {
    vorschau_group.Caption = " Vorschau (1:1) ";
    Schraffurobjekt.masstab = 0;
    abstaendeskalieren(0.01);
  }
  // The fields still hold the old spacings; without showing them again, the next
  // familieuebernehmen would write the unscaled values back.
  familieanzeigen(aktuellertab(), Linie[1].Enabled);
}

void Tschraffur_dlg::bezeichnung_comboClick(int32_t position) {
  // Storing and saving come before the selection changes, while the working definition still
  // belongs to the old name. An invalid direction leaves the old hatch selected.
  if (!familieuebernehmen(aktuellertab())) return;
  speichern();
  bezeichnung_combo.setItemIndex(position);
  bezeichnung_combo.Text = bezeichnung_combo.itemText();
  ladenodervorgabe(bezeichnung_combo.Text + "()" + global::Schraffurkennung);
  TabControl1.ItemIndex = 0;
  gezeigtefamilie_ = 0;
  familieanzeigen(1, true);
}

void Tschraffur_dlg::bezeichnung_comboChange() { FileListBox1.Items = schraffurdateienlisten(); }

void Tschraffur_dlg::erstellen(bool auskopie) {
  // The new hatch is made in the same working object, so the current one must be saved before it
  // is renamed or reset.
  if (!bezeichnung_combo.Text.empty()) {
    if (!familieuebernehmen(aktuellertab())) return;
    speichern();
  }
  const auto& d = schraffureditordienste();
  std::string name;
  if (!d.namefragen || !d.namefragen(name)) return;
  // Cleaned before it enters the list, so that the entry and the name used for the file agree. A
  // name of which nothing remains is treated like a cancelled question.
  name = schraffurnamebereinigen(name);
  if (name.empty()) return;
  namenlisteeinfuegen(name);
  // A copy keeps all values and only changes its name; a new hatch starts from reset values.
  if (auskopie)
    Schraffurobjekt.umbenennen(name);
  else
    Schraffurobjekt.zuruecksetzen(name);
  speichern();
  TabControl1.ItemIndex = 0;
  gezeigtefamilie_ = 0;
  familieanzeigen(1, true);
  // These two let abbrechen_buttonClick find and delete the hatch again if the dialog is
  // cancelled.
  global::Schraffurneu = 1;
  global::Neueschraffurname = name;
}

void Tschraffur_dlg::loeschen_buttonClick() {
  // The protection by name is lifted while a newly created hatch is pending, so that cancelling
  // can remove it even if its name contains "Windows-Standard".
  if (global::Schraffurneu == 0 && bezeichnung_combo.Text.find("Windows-Standard") != std::string::npos) {
    platform::messageBox("Standard-Schraffuren können nicht gelöscht werden", MsgIcon::Warning, MsgButtons::OK);
    return;
  }
  if (platform::messageBox("Soll die aktuelle Schraffur wirklich gelöscht werden?", MsgIcon::Confirmation,
                           MsgButtons::YesNo) != MsgResult::Yes)
    return;
  const std::string name = bezeichnung_combo.Text;
  Schraffurobjekt.loeschen(name);
  auto& items = bezeichnung_combo.Items;
  int32_t stelle = bezeichnung_combo.ItemIndex;
  // The index may not belong to the name, because abbrechen_buttonClick only sets the text. The
  // index is used if its entry matches; otherwise the name is searched for, and -1 leaves the list
  // as it is.
  if (stelle < 0 || stelle >= static_cast<int32_t>(items.size()) || items[size_t(stelle)] != name) {
    const auto it = std::find(items.begin(), items.end(), name);
    stelle = it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
  }
  if (stelle >= 0) items.erase(items.begin() + stelle);
  bezeichnung_combo.ItemIndex = items.empty() ? -1 : 0;
  bezeichnung_combo.Text = bezeichnung_combo.itemText();
  if (bezeichnung_combo.ItemIndex >= 0)
    ladenodervorgabe(bezeichnung_combo.Text + "()" + global::Schraffurkennung);
  TabControl1.ItemIndex = 0;
  FileListBox1.Items = schraffurdateienlisten();
  gezeigtefamilie_ = 0;
  familieanzeigen(1, bezeichnung_combo.ItemIndex < 0 || bezeichnung_combo.ItemIndex >= 6);
  global::Schraffurneu = 0;
}

void Tschraffur_dlg::ok_buttonClick() {
  // Each step must succeed before the next: an invalid direction or a failed save leaves
  // ModalResult alone, and nothing is assigned to objects.
  if (!familieuebernehmen(aktuellertab())) return;
  if (!speichern()) return;
  // The hatch is now kept, so a later cancel must no longer delete it.
  global::Schraffurneu = 0;
  const auto& d = schraffureditordienste();
  if (global::Markierungaktiv == 1 && global::Objektbearbeitung == 0 && d.schraffurzuweisen) {
    const uint8_t mit = CheckBox2.State == 2 ? 2 : CheckBox2.State == 1 ? 1 : 0;
    d.schraffurzuweisen(mit);
  }
  if (d.hauptlistesetzen) d.hauptlistesetzen(bezeichnung_combo.Items, bezeichnung_combo.ItemIndex);
  CheckBox2.Visible = false;
  ModalResult = 1;
}

void Tschraffur_dlg::abbrechen_buttonClick() {
  if (global::Schraffurneu != 0) {
    // loeschen_buttonClick takes the name to delete from this text, so it has to be set first. The
    // user is still asked there, and the dialog ends with 2 whatever the answer.
    bezeichnung_combo.Text = global::Neueschraffurname;
    loeschen_buttonClick();
  }
  ModalResult = 2;
}

void Tschraffur_dlg::hilfe_buttonClick() {
  if (schraffureditordienste().hilfe) schraffureditordienste().hilfe(Hilfethema);
}

void Tschraffur_dlg::Button2Click() {
  // The button works in two steps. The first press only unlocks the field and disables the button,
  // which Edit1Change enables again once the code has 8 characters; the second press applies it.
  if (Edit1.ReadOnly) {
    Edit1.ReadOnly = false;
    Button2.Caption = "OK (Erfordert Neustart)";
    Button2.Enabled = false;
    return;
  }
  Edit1.ReadOnly = true;
  Button2.Caption = "Ändern";
  const std::string neu = Edit1.Text;
  if (schraffureditordienste().kennungschreiben)
    schraffureditordienste().kennungschreiben(neu);
  else
    platform::Registry("Kartevo").WriteString("Schraffur", "Kennzahl", neu);
  global::Schraffurkennung = neu;

  // The hatches of this installation take the new code.
  std::string ohne = neu;
  // The same replacement as in ohneordner, so the renamed files match the paths schraffurdateiname
  // builds from the new code.
  for (char& c : ohne)
    if (c == '/' || c == '\\') c = '-';
  const std::string ordner = platform::userData().writeFolder(global::Schraffurpfad);
  if (!ordner.empty()) {
    for (const std::string& datei : platform::userData().listFiles(global::Schraffurpfad, "*.ksc")) {
      // The last "()" is the one before the code, so a name that contains "()" itself is kept
      // whole.
      const size_t klammer = datei.rfind("()");
      if (klammer == std::string::npos) continue;
      const std::string alt = ordner + datei;
      std::error_code ec;
      if (!fs::is_regular_file(alt, ec)) continue;  // shipped files keep their names
      const std::string ziel = ordner + datei.substr(0, klammer + 2) + ohne + ".KSC";
      // Must come before the removal below: if both paths are the same, that removal would delete
      // the hatch file itself.
      if (ziel == alt) continue;
      fs::remove(ziel, ec);
      fs::rename(alt, ziel, ec);
    }
  }
  // Comes last, when the code is stored and the files have their new names.
  if (schraffureditordienste().neustart) schraffureditordienste().neustart();
}

void Tschraffur_dlg::Edit1Change() {
  // Characters are counted and not bytes, so a code with umlauts is measured as the user sees it.
  if (!Edit1.ReadOnly) Button2.Enabled = zeichenanzahl(Edit1.Text) == 8;
}

// ---- preview -----------------------------------------------------------------

void Tschraffur_dlg::vorschauzeichnen(platform::Canvas& leinwand, int32_t n, int32_t breite, int32_t hoehe) {
  // The renderer takes its scale, size and pen widths from globals, so they are saved here, set
  // for the preview and restored at the end. A new global changed below needs the same treatment.
  const double zoom = global::Zoomfaktor;
  const uint8_t stiftanzeige = global::Stiftanzeige;
  const double bildzoom = core::Bildaufbauzoom;
  const int32_t bildbreite = core::Bildaufbaubreite, bildhoehe = core::Bildaufbauhoehe;
  const auto pixelbreiten = render::Stiftpixelbreite;
  global::Zoomfaktor = 0.125;
  global::Stiftanzeige = 1;
  // The pen widths are derived from the zoom, so they must be computed again for 0.125.
  render::stiftpixelbreitenfuellen(0.125);
  const int32_t b = breite >= 0 ? breite : leinwand.width(), h = hoehe >= 0 ? hoehe : leinwand.height();
  // `n` only decides whether the box is cleared first; which family is drawn is settled further
  // down by Kombination and the current tab.
  if (n > 0) {
    leinwand.setPen(platform::Pen{platform::clBlack, 1, platform::PenStyle::Solid});
    leinwand.setBrush(platform::Brush{platform::clWhite, platform::BrushStyle::Solid, nullptr});
    leinwand.rectangle(0, 0, b, h);
  }
  // The outline is the box as a closed polygon: four corners and the first one again, stored from
  // index 1 in the shared point arrays.
  const double x[5] = {0, double(b), double(b), 0, 0}, y[5] = {0, 0, double(h), double(h), 0};
  for (int i = 0; i < 5; ++i) {
    core::Punktx[size_t(i + 1)] = x[i];
    core::Punkty[size_t(i + 1)] = y[i];
  }
  core::Punktanzahl = 5;
  core::Bildaufbauzoom = 0.2;
  core::Bildaufbaubreite = b;
  core::Bildaufbauhoehe = h;
  render::Schraffurvorschauleinwand = &leinwand;
  // 0 stands for all families together, any other number for that family alone.
  render::Schraffurvorschaufamilie = Kombination.Checked ? 0 : aktuellertab();
  // An exception is swallowed so that the restoring below still runs; otherwise the main drawing
  // would go on with the preview's zoom and canvas.
  try {
    render::schraffurzeichnen(leinwand, Schraffurobjekt, 0, 0, b, h, 5, 0);
  } catch (...) {
  }
  // The canvas belongs to the caller, so the pointer must not outlive this call.
  render::Schraffurvorschauleinwand = nullptr;
  render::Schraffurvorschaufamilie = 0;
  core::Bildaufbauzoom = bildzoom;
  core::Bildaufbaubreite = bildbreite;
  core::Bildaufbauhoehe = bildhoehe;
  render::Stiftpixelbreite = pixelbreiten;
  global::Zoomfaktor = zoom;
  global::Stiftanzeige = stiftanzeige;
}

// Draws everything combined only because Kombination is checked, which vorschaumalen has tested;
// the 1 passed on merely causes the clearing.
void Tschraffur_dlg::kombinationzeichnen(platform::Canvas& leinwand, int32_t breite, int32_t hoehe) {
  // All six families over one cleared box.
  vorschauzeichnen(leinwand, 1, breite, hoehe);
}

void Tschraffur_dlg::vorschaumalen(platform::Canvas& leinwand, int32_t breite, int32_t hoehe) {
  // Answers the redraw request that familieanzeigen and Linie1Click raise through this flag.
  Vorschauneu = false;
  if (Kombination.Checked)
    kombinationzeichnen(leinwand, breite, hoehe);
  else
    vorschauzeichnen(leinwand, aktuellertab(), breite, hoehe);
}

}  // namespace kv::properties
