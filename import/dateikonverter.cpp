/*
 * Converts a folder of older drawings, symbols or DXF files one after another into KXZ drawings or
 * KXS symbols. The click handlers set the format and folders and refresh the file list.
 * Button1Click then passes each listed name to umwandeln, whose result records bericht turns into
 * text for the user. Conversion runs through the program's own global state: a source is read into
 * the object store, then written out again by the normal save routines. Drawings replace the
 * store's contents, while symbols are added to it, handled by their marking and deleted
 * afterwards.
 */
#include "import/dateikonverter.h"

#include <algorithm>
#include <filesystem>

#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "edit/loeschen.h"
#include "edit/markieren.h"
#include "edit/skalieren.h"
#include "files/ladeabbruch.h"
#include "files/symboldatei.h"
#include "files/vazleser.h"
#include "files/zeichnungsdatei.h"
#include "import/cadimport.h"
#include "import/importzustand.h"
#include "import/vorgaenger.h"
#include "platform/anzahltext.h"
#include "platform/ereignisse.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

namespace kv::import {

using namespace kv::global;
namespace fs = std::filesystem;

namespace {

// While a file is converted the readers' messages go into its report line
// instead of stopping the batch; questions go on to the user.
class Konvertermeldungen : public platform::MessageBoxHandler {
 public:
  // The handler is active for exactly the lifetime of this object, and the destructor puts the
  // previous one back. texte is declared before vorher_, so it already exists when the handler is
  // installed.
  Konvertermeldungen() : vorher_(platform::setMessageBoxHandler(this)) {}
  ~Konvertermeldungen() override { platform::setMessageBoxHandler(vorher_); }
  Konvertermeldungen(const Konvertermeldungen&) = delete;
  Konvertermeldungen& operator=(const Konvertermeldungen&) = delete;
  platform::MsgResult show(const std::string& text, const std::string& caption, platform::MsgIcon icon,
                           platform::MsgButtons buttons) override {
    // Only messages with a lone OK button are collected, joined by blanks and answered at once.
    // Anything offering a choice goes to the previous handler; without one the answer is Cancel.
    if (buttons == platform::MsgButtons::OK) {
      if (!texte.empty()) texte += " ";
      texte += text;
      return platform::MsgResult::OK;
    }
    return vorher_ ? vorher_->show(text, caption, icon, buttons) : platform::MsgResult::Cancel;
  }
  std::string texte;

 private:
  platform::MessageBoxHandler* vorher_;
};

// Formats 0 to 3 are whole drawings, 4 to 6 symbols. This split decides the target extension as
// well as the way umwandeln reads, writes and cleans up.
bool konverterzeichnung(int32_t format) { return format >= 0 && format <= 3; }

// Changes ASCII letters only, which is enough for comparing extensions with the masks; bytes of
// umlauts stay as they are.
std::string konvertergross(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

// The index is Quellformat. The order must match the masks in maske, the limit in
// konverterzeichnung and the reader choice in umwandeln.
const char* const TDateikonverter::Formate[7] = {"ZOR-Zeichnungen", "FVG-Zeichnungen", "VAZ-Zeichnungen",
                                                 "DAZ-Zeichnungen", "SY2-Symbole",     "DET-Symbole",
                                                 "DXF-Symbole"};

const char* TDateikonverter::maske(int32_t format) {
  static const char* const m[7] = {"*.zor", "*.fvg", "*.vaz", "*.daz", "*.SY2", "*.DET", "*.DXF"};
  return format >= 0 && format <= 6 ? m[format] : m[0];
}

// Cuts off the last four characters, so every mask needs a three-letter extension: "plan.DXF" with
// format 6 becomes "plan.KXS". A name of four characters or fewer leaves just the new extension,
// which umwandeln rejects by its length.
std::string konverterzielname(const std::string& quelle, int32_t format) {
  const std::string stamm = quelle.size() > 4 ? quelle.substr(0, quelle.size() - 4) : std::string();
  return stamm + (konverterzeichnung(format) ? ".KXZ" : ".KXS");
}

TDateikonverter::TDateikonverter() { dateienlesen(); }

// Lists plain file names without their folder, subfolders not searched. File system errors go into
// ec instead of being thrown; a failed step ends the listing with the names found so far.
void TDateikonverter::dateienlesen() {
  Dateien.clear();
  std::error_code ec;
  if (!Konverterquelle.empty() && fs::is_directory(Konverterquelle, ec)) {
    // The mask's extension in any case, as on the file system of the files' origin.
    const std::string endung = konvertergross(std::string(maske(Quellformat)).substr(1));
    for (fs::directory_iterator it(Konverterquelle, ec), ende; !ec && it != ende; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      if (name.size() > endung.size() && konvertergross(name.substr(name.size() - endung.size())) == endung)
        Dateien.push_back(name);
    }
  }
  // Directory iteration has no guaranteed order; sorting fixes the order of conversion and report.
  std::sort(Dateien.begin(), Dateien.end());
}

// Must run after every change to the folders or the list, because Button1Click does nothing unless
// this flag is set.
void TDateikonverter::konvertercheck() {
  Konvertierenaktiv = !Konverterquelle.empty() && !Konverterziel.empty() && !Dateien.empty();
}

void TDateikonverter::RadioGroup1Click() {
  Quellformat = std::clamp(Quellformat, 0, 6);
  dateienlesen();
  konvertercheck();
}

// A cancelled folder choice keeps the old source folder and list.
void TDateikonverter::Button2Click() {
  std::string ordner = Konverterquelle;
  if (platform::chooseFolder(ordner, "Quellverzeichnis für die Dateikonvertierung auswählen")) {
    Konverterquelle = ordner;
    dateienlesen();
  }
  konvertercheck();
}

void TDateikonverter::Button3Click() {
  std::string ordner = Konverterziel;
  if (platform::chooseFolder(ordner, "Zielverzeichnis für Dateikonvertierung auswählen")) Konverterziel = ordner;
  konvertercheck();
}

// Asks about an existing target before anything is read, so declining leaves the store untouched.
// Reading and writing have separate try blocks, which tells nichtlesbar from nichtgeschrieben.
// abbrechen is set only when the user cancels, and ends the whole batch.
Konverterdatei TDateikonverter::umwandeln(const std::string& datei, bool& alleersetzen, bool& abbrechen) {
  using E = Konverterdatei::Ergebnis;
  Konverterdatei k;
  k.quelle = datei;
  k.ziel = konverterzielname(datei, Quellformat);
  Label1 = datei;
  Label2 = k.ziel;
  const std::string quelle = (fs::path(Konverterquelle) / datei).string();
  const std::string ziel = (fs::path(Konverterziel) / k.ziel).string();
  if (k.ziel.size() <= 4) {
    k.ergebnis = E::nichtlesbar;
    k.grund = "Der Dateiname ergibt keinen Zielnamen.";
    return k;
  }
  std::error_code ec;
  if (fs::exists(ziel, ec) && !alleersetzen) {
    const platform::MsgResult a = platform::messageBox(
        "Die Datei \"" + ziel + "\" besteht bereits.\r\rSoll sie ersetzt werden?\r(Abbrechen beendet die Konverterdatei.)",
        platform::MsgIcon::Confirmation, platform::MsgButtons::YesNoCancel);
    if (a == platform::MsgResult::Cancel) {
      abbrechen = true;
      k.ergebnis = E::abgebrochen;
      return k;
    }
    if (a != platform::MsgResult::Yes) {
      k.ergebnis = E::nichtersetzt;
      k.grund = "Die vorhandene Datei wurde nicht ersetzt.";
      return k;
    }
  }

  Konvertermeldungen meldungen;
  Ladefehler = 0;
  Allesverwerfen = 0;
  const bool zeichnung = konverterzeichnung(Quellformat);
  bool gelesen = true;
  try {
    if (zeichnung) {
      core::zeichnungleeren();
      core::Tinfo.OpenDAZDialog1.FileName = quelle;
      switch (Quellformat) {
        case 0: dvgimport(); break;
        case 1: fvgimport(); break;
        case 2: files::mbaladen(quelle); break;
        default: files::zeichnungladen(quelle); break;
      }
      gelesen = Ladefehler == 0;
    } else {
      // Old marks must go first: the marked objects are what gets saved as the symbol and deleted
      // at the end.
      core::markierungaufheben();
      // Each reader opens a step, which after an undo removes the undone
      // entries: the count before follows them out.
      int32_t vorher = core::Objektanzahl;
      const core::Anzahlfolge folge{&vorher};
      core::Tinfo.OpenDialog2.FileName = quelle;
      files::SaveDialog2.FileName = quelle;
      if (Quellformat == 4) {
        designsymbolladen();
      } else if (Quellformat == 5) {
        files::symbolladen();
      } else {
        Importmassstab = Dxfmassstab;
        DWG2007Importdialog().importieren(quelle);
        edit::ebenemarkieren(aktuellesPlanteil, 0);
        // only what the import added becomes the symbol: the layer's own
        // objects stay in the drawing and out of the symbol file
        for (int32_t i = 1; i <= std::min(vorher, core::Objektanzahl); ++i)
          if (core::holemarkierung(i) != 0) core::setzemarkierung(i, 0);
        Beschaeftigt = 0;
        Zeichnensperre = 0;
      }
      edit::markierungauswerten();
      // A symbol counts as read only if the store has grown.
      gelesen = core::Objektanzahl > vorher && Ladefehler == 0;
    }
  } catch (const std::exception& e) {
    gelesen = false;
    if (meldungen.texte.empty()) meldungen.texte = e.what();
  }
  if (!gelesen) {
    k.ergebnis = E::nichtlesbar;
    k.grund = meldungen.texte.empty() ? std::string("Die Datei enthält nichts, was sich lesen lässt.") : meldungen.texte;
    // Removes what a failed symbol import may have left marked, so it does not stay in the
    // drawing.
    if (!zeichnung) {
      edit::markierteloeschen();
    }
    return k;
  }

  // Messages from reading must not count here, since any collected text is taken as a write
  // failure for drawings.
  meldungen.texte.clear();
  try {
    if (zeichnung) {
      core::SaveDialog1.FileName = ziel;
      files::zeichnungspeichern();
      // The writer tells a failure in a message box.
      if (!meldungen.texte.empty() || !fs::exists(ziel, ec)) throw std::runtime_error(meldungen.texte);
    } else {
      // Brings the symbol from its import scale to that of the current layer, or to the general
      // scale if the layer has none. With Importmassstab 50 and s 100 the objects shrink by the
      // factor 0.5.
      double s = aktuellesPlanteil <= 250 ? Planteilmassstab[aktuellesPlanteil] : 0;
      if (s == 0) s = Massstab;
      if (s > 0 && Importmassstab > 0 && s != Importmassstab) {
        edit::objekteskalieren(Importmassstab / s, Importmassstab / s);
        edit::markierungauswerten();
      }
      edit::markierungauswerten();
      files::SaveDialog2.FileName = ziel;
      files::symbolspeichern();
      edit::markierteloeschen();
    }
  } catch (const std::exception& e) {
    k.ergebnis = E::nichtgeschrieben;
    k.grund = !meldungen.texte.empty() ? meldungen.texte : std::string(e.what());
    if (k.grund.empty()) k.grund = "Die Zieldatei konnte nicht geschrieben werden.";
    if (!zeichnung) edit::markierteloeschen();
  }
  return k;
}

std::vector<Konverterdatei> TDateikonverter::Button1Click() {
  std::vector<Konverterdatei> ergebnis;
  konvertercheck();
  if (!Konvertierenaktiv) return ergebnis;
  Importaktuellesplanteil = 1;
  bool alleersetzen = false, abbrechen = false;
  // Works on a copy, because processMessages in the loop may run handlers that rebuild Dateien.
  const std::vector<std::string> liste = Dateien;
  for (const std::string& datei : liste) {
    ergebnis.push_back(umwandeln(datei, alleersetzen, abbrechen));
    core::dienstaufrufen(fortschritt);
    platform::processMessages();
    // The cancelled file is already recorded by now, so the report names it; later files do not
    // appear.
    if (abbrechen) break;
  }
  Importaktuellesplanteil = 0;
  Allesverwerfen = 0;
  return ergebnis;
}

std::string TDateikonverter::dateienanzahl(size_t dateien) {
  return platform::anzahltext(int64_t(dateien), "Datei", "Dateien");
}

// Lines are separated by "\r", as in the message boxes. An abgebrochen record carries no reason,
// so it gets a fixed text instead of grund.
std::string TDateikonverter::bericht(const std::vector<Konverterdatei>& k) {
  using E = Konverterdatei::Ergebnis;
  int32_t gut = 0;
  std::string fehler;
  for (const Konverterdatei& e : k) {
    if (e.ergebnis == E::umgewandelt) {
      ++gut;
      continue;
    }
    if (e.ergebnis == E::abgebrochen) {
      fehler += "\r" + e.quelle + ": Konverterdatei abgebrochen.";
      continue;
    }
    fehler += "\r" + e.quelle + ": " + e.grund;
  }
  std::string text = gut == 1 ? std::string("1 Datei wurde konvertiert.")
                              : std::to_string(gut) + " Dateien wurden konvertiert.";
  if (!fehler.empty()) text += "\r\rNicht konvertiert:" + fehler;
  return text;
}

}  // namespace kv::import
