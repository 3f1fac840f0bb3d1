// File words: FILEOPEN, FILEREAD, FILEWRITE, FILECLOSE on a read and a write
// channel that stay open across runs until closed.
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "core/global.h"
#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrodateikanaele.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"
#include "platform/codepage.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"

namespace kv::macro {

namespace fs = std::filesystem;

namespace {

struct Lesekanal {
  std::ifstream datei;
  bool offen = false;
};

// The file goes through the safe writer: the target takes the lines only
// when the channel closes and all of them are on the disk.
struct Schreibkanal {
  std::unique_ptr<platform::Sicherdatei> datei;
  bool offen = false;
  std::string fehler;  // why the last open failed
};

Lesekanal& lesekanal() {
  static Lesekanal k;
  return k;
}

Schreibkanal& schreibkanal() {
  static Schreibkanal k;
  return k;
}

// The editor's file dialogs for FILEOPEN with a prompt.
platform::OpenDialog& OpenDialog2() {
  static platform::OpenDialog d;
  return d;
}

platform::SaveDialog& SaveDialog2() {
  static platform::SaveDialog d;
  return d;
}

void fehlerbox(const std::string& text) {
  platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// True when `pfad` is `wurzel` or lies below it (both canonical).
bool liegtunter(const fs::path& pfad, const fs::path& wurzel) {
  auto p = pfad.begin();
  for (auto w = wurzel.begin(); w != wurzel.end(); ++w, ++p) {
    if (w->empty()) continue;  // trailing separator
    if (p == pfad.end() || *p != *w) return false;
  }
  return true;
}

// A name given without a dialog: the completed text (as the macro sees it)
// and the real file, empty when the name leads out of the macro folder.
struct Makrodateiname {
  std::string text;
  fs::path datei;
};

Makrodateiname dateinamebilden(const std::string& name) {
  std::string n = name;
  for (char& c : n)
    if (c == '\\') c = '/';
  std::string ordner = global::Makropfad;
  for (char& c : ordner)
    if (c == '\\') c = '/';
  std::error_code fehler;
  if (ordner.empty()) ordner = fs::current_path(fehler).string();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';

  const auto schnitt = n.rfind('/');
  const std::string ordnerteil = schnitt == std::string::npos ? std::string() : n.substr(0, schnitt + 1);
  Makrodateiname ergebnis;
  ergebnis.text = (ordnerteil.empty() || ordnerteil == "../" || fs::path(n).is_relative()) ? ordner + n : n;

  const fs::path wurzel = fs::weakly_canonical(fs::path(ordner), fehler);
  if (fehler) return ergebnis;
  const fs::path ziel = fs::weakly_canonical(fs::path(ergebnis.text), fehler);
  if (fehler) return ergebnis;
  const bool erlaubt = ordnerteil == "../" ? ziel.parent_path() == wurzel.parent_path() && !liegtunter(wurzel, ziel)
                                            : liegtunter(ziel, wurzel);
  if (erlaubt) ergebnis.datei = ziel;
  return ergebnis;
}

bool lesendoeffnen(const fs::path& datei) {
  auto& k = lesekanal();
  k.datei = std::ifstream(datei, std::ios::binary);
  k.offen = k.datei.is_open();
  return k.offen;
}

// Creates the write channel's file beside its target; the target is replaced
// when the channel closes. False with the German reason in the channel's
// `fehler`.
bool schreibendoeffnen(const fs::path& ziel) {
  auto& k = schreibkanal();
  k.datei = std::make_unique<platform::Sicherdatei>(ziel.string());
  k.fehler = k.datei->fehler();
  k.offen = k.datei->gut();
  if (!k.offen) k.datei.reset();
  return k.offen;
}

void leseschliessen() {
  auto& k = lesekanal();
  k.datei.close();
  k.datei.clear();
  k.offen = false;
}

// Closes the write channel and puts its file in place; false when that fails
// (the target then stays as it was), with the German message in `fehler`.
bool schreibschliessen(std::string* fehler = nullptr) {
  auto& k = schreibkanal();
  const bool gut = k.datei && k.datei->gut() && k.datei->abschliessen();
  if (!gut && fehler) *fehler = k.datei ? k.datei->fehler() : std::string();
  k.datei.reset();
  k.offen = false;
  return gut;
}

void fileopenohnedialog(const std::string& name, bool lesen) {
  const Makrodateiname n = dateinamebilden(name);
  Letzterdateiname = n.text;
  if (lesen ? lesekanal().offen : schreibkanal().offen) {
    psfehler(lesen ? 28 : 27, laufenderBefehl);
    return;
  }
  if (n.datei.empty()) {
    push("Error");
    fehlerbox("Die Datei " + n.text + " liegt außerhalb des Makroordners und wird nicht geöffnet.");
    return;
  }
  std::error_code fehler;
  if (lesen && !fs::is_regular_file(n.datei, fehler)) {
    push("Error");
    fehlerbox("Datei " + n.text + " nicht gefunden");
    return;
  }
  if (lesen ? lesendoeffnen(n.datei) : schreibendoeffnen(n.datei)) {
    push(n.text);
    return;
  }
  push("Error");
  if (!lesen) fehlerbox(schreibkanal().fehler);
}

void fileopenmitdialog(const std::string& name, const std::string& aufforderung, bool lesen) {
  platform::FileDialog& dialog = lesen ? static_cast<platform::FileDialog&>(OpenDialog2())
                                       : static_cast<platform::FileDialog&>(SaveDialog2());
  std::string erweiterung = fs::path(name).extension().string();
  dialog.Title = aufforderung;
  dialog.FileName = name;
  dialog.DefaultExt = erweiterung.empty() ? std::string() : erweiterung.substr(1);
  dialog.Filter = erweiterung == ".*" ? std::string("Alle Dateien|*.*") : erweiterung + "-Dateien|*" + erweiterung;
  if (!dialog.Execute()) return;
  const std::string gewaehlt = dialog.FileName;
  std::error_code fehler;
  if (lesen) {
    if (!fs::exists(gewaehlt, fehler)) return;
    if (lesekanal().offen) {
      psfehler(28, laufenderBefehl);
      return;
    }
  } else if (schreibkanal().offen) {
    psfehler(27, laufenderBefehl);
    return;
  }
  if (lesen ? lesendoeffnen(gewaehlt) : schreibendoeffnen(gewaehlt)) {
    push(gewaehlt);
    return;
  }
  push("Error");
  const std::string grund = lesen ? std::string() : schreibkanal().fehler;
  fehlerbox("Datei: " + gewaehlt + " konnte nicht geöffnet werden" + (grund.empty() ? std::string() : ". " + grund));
}

void fileopen(const std::string&) {
  if (!genugoperanden(3)) return;
  const std::string name = operand(3, 0);
  const std::string aufforderung = operand(3, 1);
  const bool lesen = ganzzahloperand(3, 2) == 0;
  nimm(3);
  if (aufforderung.empty() || aufforderung == " ")
    fileopenohnedialog(name, lesen);
  else
    fileopenmitdialog(name, aufforderung, lesen);
}

void fileclose(const std::string&) {
  if (Stackzeiger < 1) throw core::Konvertierungsfehler("Kein Operand");
  const bool schreiben = ganzzahloperand(1, 0) != 0;
  nimm(1);
  if (schreiben) {
    if (!schreibkanal().offen) {
      psfehler(30, laufenderBefehl);
      return;
    }
    // the run's error carries the reason
    std::string fehler;
    if (!schreibschliessen(&fehler)) psfehler(13, laufenderBefehl, fehler);
  } else {
    if (!lesekanal().offen) {
      psfehler(29, laufenderBefehl);
      return;
    }
    leseschliessen();
  }
}

void fileread(const std::string&) {
  if (!lesekanal().offen) {
    psfehler(29, laufenderBefehl);
    return;
  }
  std::string zeile;
  push(dateizeilelesen(lesekanal().datei, zeile) ? platform::toUtf8(zeile) : std::string("EOF"));
}

void filewrite(const std::string&) {
  if (!genugoperanden(1)) return;
  if (!schreibkanal().offen) {
    psfehler(30, laufenderBefehl);
    return;
  }
  platform::Sicherdatei& datei = *schreibkanal().datei;
  datei.schreiben(platform::fromUtf8(operand(1, 0)) + "\r\n");
  nimm(1);
  if (!datei.gut()) psfehler(13, laufenderBefehl, datei.fehler());
}

bool zwischenraum(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool dateizeilelesen(std::istream& ein, std::string& zeile) {
  zeile.clear();
  int c = ein.get();
  while (c != std::char_traits<char>::eof() && zwischenraum(c)) c = ein.get();
  if (c == std::char_traits<char>::eof()) return false;
  while (c != std::char_traits<char>::eof() && c != '\r' && c != '\n') {
    zeile += char(c);
    c = ein.get();
  }
  if (c == '\r' && ein.peek() == '\n') ein.get();
  return true;
}

bool lesekanaloffen() { return lesekanal().offen; }
bool schreibkanaloffen() { return schreibkanal().offen; }

void makrodateienschliessen() {
  if (lesekanal().offen) leseschliessen();
  if (schreibkanal().offen) schreibschliessen();
}

void dateibefehleinstallieren() {
  befehlregistrieren("FILEOPEN", fileopen);
  befehlregistrieren("FILECLOSE", fileclose);
  befehlregistrieren("FILEREAD", fileread);
  befehlregistrieren("FILEWRITE", filewrite);
}

}  // namespace kv::macro
