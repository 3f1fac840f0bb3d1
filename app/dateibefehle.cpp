#include "app/dateibefehle.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "app/befehlsrahmen.h"
#include "app/einstellungen_zeichnung.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "app/fenster_leben.h"
#include "app/fenster_zustand.h"
#include "app/einstellungen_ordner.h"
#include "app/kommandozeile.h"
#include "app/zoom.h"
#include "core/schraffurnamen.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/systemtexte.h"
#include "core/undo.h"
#include "core/objektdaten.h"
#include "files/dateiflags.h"
#include "files/dateinamen.h"
#include "files/export.h"
#include "files/ladeabbruch.h"
#include "files/vazleser.h"
#include "files/zeichnungsdatei.h"
#include "import/vorgaenger.h"
#include "files/zwischenablagekopie.h"
#include "files/oeffnendialog.h"
#include "core/ansichten.h"
#include "core/hauptfenster.h"
#include "core/projektdaten.h"
#include "layers/drawing/zeichnungsinformationen.h"
#include "layers/ebenen.h"
#include "layers/ebenenschalten.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"

namespace kv::app {

using namespace kv::global;
namespace fs = std::filesystem;

namespace {

const char* const Keinezeichnung = "Datei enthält keine gültige Zeichnung oder ist defekt!";
// The open and the save dialog name the drawing choice alike.
const std::string Zeichnungsauswahl = "Kartevo-Zeichnung (*.kxz)";
const std::string Oeffnenfilter = Zeichnungsauswahl +
                                  "|*.kxz;*.zei|DAZ-Dateien (*.DAZ)|*.daz|FVG-Dateien  (*.FVG)|*.fvg|"
                                  "ZOR-Dateien  (*.ZOR)|*.zor|Backup-Dateien (*.BAK)|*.bak|Alle geeigneten Dateien|"
                                  "*.kxz;*.zei;*.daz;*.fvg;*.zor;*.bak;";
const std::string Speichernfilter = Zeichnungsauswahl + "|*.kxz";

// Rows of the title-block variables in the drawing information.
constexpr int ZeileProjDatum = 10;
constexpr int ZeileProjDateiName = 11;
constexpr int ZeileDateiName = 28;

app::TFenster* fenster() { return app::Fenster; }

void sichern1(bool an) {
  if (app::TFenster* f = fenster()) f->el("Sichern1").Enabled = an;
}

void titel(const std::string& text) {
  if (app::TFenster* f = fenster()) f->Caption = text;
}

void dateiwartecursor(uint8_t an) { core::dienstaufrufen(core::wartecursor, an); }

void blattzoomen() {
  if (app::TFenster* f = fenster()) app::blattzoomen(f->zoom);
}

void blattmenuezuruecksetzen() {
  if (app::TFenster* f = fenster()) f->blattmenuezuruecksetzen();
}

// TProjektdaten.clear: the values of the drawing information.
void projektdatenleeren() { layers::Projektdatendialog().clear(); }

std::string dateiteil(const std::string& datei) {
  const size_t p = datei.find_last_of("/\\");
  return p == std::string::npos ? datei : datei.substr(p + 1);
}


// Sets a flag for the duration of a command and clears it at its end, also
// when the command ends by an exception.
struct Beschaeftigung {
  Beschaeftigung() { Beschaeftigt = 1; }
  ~Beschaeftigung() { Beschaeftigt = 0; }
};

void lesefehlermelden() {
  platform::messageBox(core::Ladefehlertext, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// The drawing reader through its service; the report starts empty, so a
// reader that fills none counts as complete.
bool zeichnunglesen(const std::function<void(const std::string&)>& leser, const std::string& datei) {
  files::ladebericht() = {};
  if (!leser) return false;
  leser(datei);
  return true;
}

// After a read that kept what a damaged or cut-short file holds, or that the
// user stopped ("Alles Folgende verwerfen"): tells the user what came in.
// True when the drawing is incomplete; the caller then leaves the save item
// off, so that saving asks for a name and the original is not overwritten by
// what was read of it. A stopped insert took nothing from the drawing's own
// file and is no matter here.
bool unvollstaendiggelesen(const std::string& datei, bool einfuegen = false) {
  const files::Ladebericht& b = files::ladebericht();
  if (!b.unvollstaendig() && (!b.abgebrochen || einfuegen)) return false;
  std::string text = b.unvollstaendig() ? "Die Zeichnung " + datei + " ist unvollständig oder beschädigt.\r"
                                        : "Die Zeichnung " + datei + " wurde nicht ganz geladen.\r";
  if (b.abgebrochen) text += "Das Laden wurde abgebrochen, der Rest der Datei verworfen.\r";
  if (b.ohneende) text += "Die Datei endet vor dem Ende der Zeichnung.\r";
  if (b.uebersprungen > 0)
    text += "Beschädigte Abschnitte wurden übersprungen: " + std::to_string(b.uebersprungen) + "\r";
  if (b.ungueltig > 0)
    text += "Objekte mit ungültigen Koordinaten (unendlich oder keine Zahl) wurden weggelassen: " +
            std::to_string(b.ungueltig) + "\r";
  text += b.objekte == 1 ? std::string("Gelesen wurde 1 Objekt.")
                         : "Gelesen wurden " + std::to_string(b.objekte) + " Objekte.";
  text += "\r\rBeim Speichern wird nach einem neuen Dateinamen gefragt, damit die Originaldatei erhalten bleibt.";
  platform::messageBox(text, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  return true;
}

bool existiert(const std::string& datei) {
  std::error_code ec;
  return !datei.empty() && fs::exists(datei, ec);
}

void loeschen(const std::string& datei) {
  std::error_code ec;
  if (!datei.empty()) fs::remove(datei, ec);
}

// The previous version goes to the backup name. It is linked (or copied),
// not moved, so that the drawing file stays whole until the writer has put
// the new one in its place: a failed save leaves it as it was.
void sicherungskopieanlegen(const std::string& datei, const std::string& sicherung) {
  std::error_code ec;
  fs::remove(sicherung, ec);
  ec.clear();
  // The backup holds the drawing, not a link to the file that the save replaces.
  fs::path quelle(datei);
  if (fs::is_symlink(fs::symlink_status(quelle, ec))) quelle = fs::canonical(quelle, ec);
  if (ec) return;
  fs::create_hard_link(quelle, sicherung, ec);
  if (!ec) return;
  ec.clear();
  fs::copy_file(quelle, sicherung, fs::copy_options::overwrite_existing, ec);
}

// A read through one of the readers: false when there is none.
bool lesen(const std::function<void(const std::string&)>& leser, const std::string& datei) {
  if (!leser) return false;
  leser(datei);
  return true;
}
bool lesen(const std::function<void()>& leser) {
  if (!leser) return false;
  leser();
  return true;
}

// A file that the program cannot read.
void keinezeichnung(bool einfuegen) {
  platform::messageBox(Keinezeichnung, platform::MsgIcon::Error, platform::MsgButtons::OK);
  Ladefehler = 1;
  Geaendert = 0;
  if (!einfuegen) zeichnungschliessen();
}

// Identity of a file on disk: a save that put a new file in place changed it.
struct Dateistand {
  bool vorhanden = false;
  dev_t geraet = 0;
  ino_t knoten = 0;
  struct timespec zeit {};
  bool operator==(const Dateistand& o) const {
    return vorhanden == o.vorhanden && geraet == o.geraet && knoten == o.knoten && zeit.tv_sec == o.zeit.tv_sec &&
           zeit.tv_nsec == o.zeit.tv_nsec;
  }
};
Dateistand dateistand(const std::string& datei) {
  struct stat st {};
  if (::stat(datei.c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_mtim};
}

// The drawing writer; it reports its failures itself and leaves the
// previous file in place, so a file that is there afresh is a written one.
bool zeichnungschreibenundpruefen() {
  const std::string ziel = core::SaveDialog1.FileName;
  const Dateistand vorher = dateistand(ziel);
  files::zeichnungspeichern();
  const Dateistand nachher = dateistand(ziel);
  return nachher.vorhanden && !(nachher == vorher);
}

}  // namespace

std::string ordnervon(const std::string& datei) {
  const size_t p = datei.find_last_of("/\\");
  return p == std::string::npos ? std::string() : datei.substr(0, p + 1);
}

Dateibefehlsdienste& dateibefehlsdienste() {
  static Dateibefehlsdienste d;
  return d;
}

platform::SaveDialog& Speicherdialog() {
  static platform::SaveDialog d = [] {
    platform::SaveDialog s;
    s.Title = "Zeichnung speichern";
    s.Filter = Speichernfilter;
    s.Options = platform::ofOverwritePrompt;
    return s;
  }();
  return d;
}

// ---- names ---------------------------------------------------------------------

std::string sicherungsname(const std::string& datei) {
  return (datei.size() >= 4 ? datei.substr(0, datei.size() - 4) : std::string()) + ".BAK";
}

std::string speichernvorschlag(const std::string& datei) { return files::dateivorschlag("", datei, ".kxz"); }

bool teilzeichnung() { return !Teilgeladen.empty() && Teilgeladen == core::SaveDialog1.FileName; }

std::string teilzeichnungsvorschlag(const std::string& datei) {
  const std::string e = files::endunggross(datei);
  return datei.substr(0, datei.size() - e.size()) + "_unvollständig.kxz";
}

std::string programmzeichnungsname() {
  const std::string programm = app::programmdatei();
  if (programm.empty()) return {};
  const std::string e = files::endunggross(programm);
  return programm.substr(0, programm.size() - e.size()) + ".KXZ";
}

// ---- commands ------------------------------------------------------------------

void zeichnungschliessen() {
  if (Autosaveloeschen == 1 && Notsicherungaktiv == 0) {
    for (const std::string* datei : {&Autosavedatei, &Autosavebackup})
      if (existiert(*datei)) loeschen(*datei);
  }
  neuezeichnung();
}

void neuezeichnung() {
  app::TFenster* f = fenster();
  // 1. Store, undo, marks, drawing information, sheets.
  Makrorahmenmodus = 0;
  if (f) {
    f->blattaktivierenClick(1);
    f->clr();
  }
  core::undozuruecksetzen();
  core::zeichnungleeren();
  core::objektspeicherzuruecksetzen();
  Einzelobjektaktiv = 0;
  Rahmensichtbar = 0;
  projektdatenleeren();
  blattmenuezuruecksetzen();
  // 2. Layer units, the drawing's picture lists.
  Planteileinheit.fill(0);
  core::bildschraffurnamen.clear();
  if (f) f->Zeichnungstexturen.clear();
  blattzoomen();
  // 3. Layers and sub-layers: those of the old drawing go (with 5. and 6.).
  layers::neueebenen();
  // 4. The sheet in the middle of the drawing plane.
  Blattx = int32_t(std::lround(Zeichnungsbreite / 2.0 - Blattbreite / 2.0));
  Blatty = int32_t(std::lround(Zeichnungshoehe / 2.0 - Blatthoehe / 2.0));
  Koordinatenwinkel = 0;
  Rasterwinkel = 0;
  if (f) f->el("Lineal1").Enabled = true;
  Bezugspunktx = Blattx + 20;
  Bezugspunkty = Blatty + Blatthoehe - 20;
  Bezugspunktvorgabex = Bezugspunktx;
  Bezugspunktvorgabey = Bezugspunkty;
  // The old drawing's last entered point goes with it: the snap offers it,
  // the length raster and relative input start from it. The new drawing
  // starts at the plane's origin, as the program does.
  Eingabepunktx = 0;
  Eingabepunkty = 0;
  // 5., 6. Layer 1 with sub-layer 1 (made in 3.).
  if (f) f->clr();
  // 7. One sheet; lists and views.
  aktuellesBlatt = 1;
  Blattanzahl = 1;
  if (f) {
    f->ebenenlistefuellen();
    f->unterebenenlistefuellen();
  }
  core::ansichtenloeschen();
  // 8. Repaint; the drawing is unnamed and unchanged.
  aktuelleFolie = 1;
  if (f) f->Figurzeichnen();
  sichern1(false);
  Geaendert = 0;
  if (f) f->ebenenlistefuellen();
  Bewegungssperre = 1;
  // 9. Caption, name, sheet record, undo buttons, date.
  titel(core::Neuzeichnungstitel);
  core::SaveDialog1.FileName.clear();
  Teilgeladen.clear();
  if (f) {
    f->setblatt();
    for (const char* knopf : {"ToolButton21", "ToolButton22", "Undo1", "Redo1"}) f->el(knopf).Enabled = false;
  }
  core::ToolButton21.Enabled = core::ToolButton22.Enabled = false;
  core::Undo1.Enabled = core::Redo1.Enabled = false;
  core::dienstaufrufen(core::undoschaltergeaendert);
  core::Projektdaten.Zellen[ZeileProjDatum][1] = heute();
}

namespace {

// After a drawing was read: its stored active layer and sub-layer are
// activated, which refills the layer lists.
void gelesenebenenaktivieren() {
  if (aktuellesPlanteil < 1 || Planteilname[aktuellesPlanteil].empty()) return;
  const uint8_t folie = aktuelleFolie;
  layers::Planteilaktivierenklick(aktuellesPlanteil);
  if (folie >= 1) layers::folieaktivierenKlick(folie);
}

}  // namespace

bool zeichnungoeffnen() {
  const Dateibefehlsdienste& d = dateibefehlsdienste();
  Makrorahmenmodus = 0;
  Planteileingeklappt.fill(0);
  Beschaeftigung beschaeftigt;
  struct Ende {
    ~Ende() {
      Ladefehler = 0;
      linienmusterruecksetzen();
    }
  } ende;

  const bool einfuegen = Zeichnungeinfuegen == 1;
  files::TOpenDAZDialog& dialog = files::OpenDAZDialog1();
  // The drawing import has given the dialog its own title, filter and folder.
  if (!einfuegen) {
    dialog.Filter = Oeffnenfilter;
    dialog.InitialDir = !Letzterzeichnungsordner.empty() ? Letzterzeichnungsordner : Zeichnungsordner;
  }
  if (!dialog.Execute()) return false;
  const std::string datei = dialog.FileName;
  core::Tinfo.OpenDAZDialog1.FileName = datei;

  if (!einfuegen) {
    // the next start's open dialog begins in the drawing's folder too
    if (const std::string ordner = ordnervon(datei); !ordner.empty()) Zeichnungsordner = ordner;
    core::ansichtenloeschen();
    blattmenuezuruecksetzen();
    core::SaveDialog1.FileName = datei;
    titel(core::Programmtitel + " - " + datei);
  }
  dateiwartecursor(1);
  if (!einfuegen && Zeichnensperre == 0) core::zeichnungleeren();
  Beschaeftigt = 1;
  Ladefehler = 0;

  // A failed read: the message unless the user discarded the drawing
  // himself, then an empty drawing. An insert keeps the drawing it went
  // into, still marked as changed.
  auto lesefehler = [&] {
    if (Allesverwerfen != 1) lesefehlermelden();
    if (einfuegen) {
      Geaendert = 1;
    } else {
      Geaendert = 0;
      zeichnungschliessen();
    }
  };

  const std::string e = files::endunggross(datei);
  if (!einfuegen) Teilgeladen.clear();
  if (e == ".KXZ" || e == ".ZEI" || e == ".DAZ" || e == ".A11" || e == ".BAK") {
    if (!einfuegen) projektdatenleeren();
    if (!zeichnunglesen(d.zeichnungladen, datei)) Ladefehler = 1;
    if (Ladefehler == 1) {
      lesefehler();
    } else if (unvollstaendiggelesen(datei, einfuegen) && !einfuegen) {
      sichern1(false);
      Teilgeladen = datei;
    } else if (e == ".BAK") {
      sichern1(false);
    } else if (!einfuegen) {
      sichern1(true);
    }
  } else if (e == ".FVG" || e == ".ZOR") {
    if (!einfuegen) projektdatenleeren();
    if (lesen(e == ".FVG" ? d.fvgimport : d.dvgimport)) {
      sichern1(false);
    } else {
      keinezeichnung(einfuegen);
    }
  } else if (e == ".VAZ") {
    if (!lesen(d.vazladen, datei)) keinezeichnung(einfuegen);
  } else {
    keinezeichnung(einfuegen);
  }

  if (Ladefehler == 0) {
    if (!einfuegen) gelesenebenenaktivieren();
    if (app::TFenster* f = fenster()) f->ringspeicher(datei);
    Rahmensichtbar = 0;
    blattzoomen();
    Bewegungssperre = 1;
    const int32_t index = dialog.FilterIndex;
    Speicherdialog().FilterIndex = (index == 1 || index == 2) ? index : 1;
    // What was inserted is not saved yet.
    Geaendert = einfuegen ? 1 : 0;
  }
  dateiwartecursor(0);
  return true;
}

void dateioeffnen(const std::string& datei) {
  const Dateibefehlsdienste& d = dateibefehlsdienste();
  app::TFenster* f = fenster();
  Beschaeftigung beschaeftigt;
  // 1., 2. Views, sheets, names and caption.
  Ladefehler = 0;
  core::ansichtenloeschen();
  blattmenuezuruecksetzen();
  core::Tinfo.OpenDAZDialog1.FileName = datei;
  Speicherdialog().Options = platform::ofOverwritePrompt;
  core::SaveDialog1.FileName = datei;
  titel(core::Programmtitel + " - " + datei);
  // 3. The display list emptied.
  dateiwartecursor(1);
  core::zeichnungleeren();
  Beschaeftigt = 1;

  // A failed read leaves an empty drawing; the message unless the user
  // discarded the drawing himself.
  auto lesefehler = [&] {
    if (Allesverwerfen != 1) lesefehlermelden();
    Geaendert = 0;
    zeichnungschliessen();
  };

  // 4. By extension.
  Teilgeladen.clear();
  const std::string e = files::endunggross(datei);
  if (e == ".KXZ" || e == ".ZEI" || e == ".DAZ" || e == ".BAK") {
    projektdatenleeren();
    if (!zeichnunglesen(d.zeichnungladen, datei)) Ladefehler = 1;
    if (Ladefehler == 1) lesefehler();
    else {
      const bool unvollstaendig = unvollstaendiggelesen(datei);
      sichern1(e != ".BAK" && !unvollstaendig);
      if (unvollstaendig) Teilgeladen = datei;
    }
  } else if (e == ".FVG") {
    projektdatenleeren();
    if (!lesen(d.fvgimport)) Ladefehler = 1;
    if (Ladefehler == 1) lesefehler();
    else sichern1(true);
  } else if (e == ".ZOR") {
    projektdatenleeren();
    if (lesen(d.dvgimport)) {
      sichern1(true);
    } else {
      Ladefehler = 1;
      lesefehler();
    }
  } else if (e == ".VAZ") {
    if (!lesen(d.vazladen, datei)) Ladefehler = 1;
  } else {
    // ".A11" and other files are not read here. Their name must not become
    // a save target of the empty drawing.
    sichern1(false);
  }

  // 5., 6.
  if (Ladefehler == 0) {
    gelesenebenenaktivieren();
    if (f) f->ringspeicher(datei);
    Rahmensichtbar = 0;
    blattzoomen();
  }
  dateiwartecursor(0);
  Geaendert = 0;
  Beschaeftigt = 0;
  Ladefehler = 0;
  core::datenstrukturpruefen();
  if (core::fensterdienste().fixstatus) core::fensterdienste().fixstatus();
  if (f) {
    f->el("Edit2").Text = std::to_string(aktuellesBlatt);
    f->el("Label74").Caption = "/ " + std::to_string(Blattanzahl);
    f->el("Blattpanel").Visible = Blattanzahl >= 2;
  }
}

bool zeichnungsichern() {
  if (core::SaveDialog1.FileName.empty()) return false;  // an unnamed drawing goes through save-as
  Beschaeftigung beschaeftigt;
  struct Ende {
    ~Ende() { dateiwartecursor(0); }
  } ende;
  dateiwartecursor(1);
  // A save that writes nothing changes nothing: name and title stay.
  const std::string namevorher = core::SaveDialog1.FileName;
  const std::string oeffnennamevorher = core::Tinfo.OpenDAZDialog1.FileName;
  const std::string titelvorher = fenster() ? fenster()->Caption : std::string();
  const std::string teilvorher = Teilgeladen;
  const bool teil = teilzeichnung();

  // Forced extension.
  std::string name = zeichnungsname(core::SaveDialog1.FileName);
  core::SaveDialog1.FileName = name;
  const std::string programmdatei = programmzeichnungsname();
  if (name != programmdatei) {
    core::Tinfo.OpenDAZDialog1.FileName = name;
    if (Nurplanteil == 0 && Nurfolie == 0 && Zwischenablagekopie == 0) titel(core::Programmtitel + " - " + name);
  }

  // The automatic save writes a copy beside the drawing or in its folder.
  std::string gemerkt;
  if (Autosavelaeuft == 1) {
    gemerkt = name;
    name = autosavename(name, Autosaveverzeichnis == 1 ? Autosavepfad : std::string());
    core::SaveDialog1.FileName = name;
    Autosavedatei = name;
  }

  if (existiert(name) && Sicherheitskopie == 1 && name != programmdatei) {
    const std::string sicherung = sicherungsname(name);
    if (sicherung.find("_autosave") != std::string::npos) Autosavebackup = sicherung;
    sicherungskopieanlegen(name, sicherung);
  }

  const Dateibefehlsdienste& d = dateibefehlsdienste();
  const bool geschrieben = d.zeichnungschreiben && d.zeichnungschreiben();

  if (Autosavelaeuft == 1) core::SaveDialog1.FileName = gemerkt;
  // the part keeps its name with the forced extension
  if (teil && Autosavelaeuft == 1) Teilgeladen = core::SaveDialog1.FileName;
  // Only a written file makes the drawing saved. The autosave copy does not
  // make the drawing's own file hold it: a drawing whose save item was off
  // (a part of its file) keeps it off.
  if (geschrieben && Zwischenablagekopie == 0) {
    if (app::TFenster* f = fenster()) f->ringspeicher(core::SaveDialog1.FileName);
    files::OpenDAZDialog1().FilterIndex = Speicherdialog().FilterIndex;
    if (Autosavelaeuft != 1) {
      sichern1(true);
      Teilgeladen.clear();
    }
    Geaendert = 0;
  }
  if (!geschrieben) {
    core::SaveDialog1.FileName = namevorher;
    core::Tinfo.OpenDAZDialog1.FileName = oeffnennamevorher;
    if (app::TFenster* f = fenster()) f->Caption = titelvorher;
    Teilgeladen = teilvorher;
  }
  return geschrieben;
}

void speichernunterdialog() {
  platform::SaveDialog& dialog = Speicherdialog();
  const std::string bisher = core::SaveDialog1.FileName;
  // a part of a file is not offered that file's name: one "Ja" to the
  // overwrite question would replace the whole drawing with it
  const std::string vorschlag = teilzeichnung() ? teilzeichnungsvorschlag(bisher) : speichernvorschlag(bisher);
  dialog.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  core::SaveDialog1.FileName = vorschlag;
  dialog.FileName = vorschlag;

  Beschaeftigung beschaeftigt;
  const std::string titelvorher = dialog.Title;
  if (Autosavelaeuft == 1) dialog.Title = "Automatisches Speichern...";
  struct Ende {
    platform::SaveDialog& dialog;
    std::string titel;
    ~Ende() { dialog.Title = titel; }
  } ende{dialog, titelvorher};

  if (dialog.Execute()) {
    Autosavelaeuft = 0;
    core::SaveDialog1.FileName = dialog.FileName;
    auto& zellen = core::Projektdaten.Zellen;
    const std::string projektname = zellen[ZeileProjDateiName][1], dateiname = zellen[ZeileDateiName][1];
    const std::string teil = dateiteil(dialog.FileName);
    if (zellen[ZeileProjDateiName][1].empty())
      zellen[ZeileProjDateiName][1] = teil;
    else
      zellen[ZeileDateiName][1] = teil;
    if (!zeichnungsichern()) {
      // Not written (no right to write, a full disk): the drawing keeps its
      // old name and title, and Strg+S saves where it did before.
      core::SaveDialog1.FileName = bisher;
      zellen[ZeileProjDateiName][1] = projektname;
      zellen[ZeileDateiName][1] = dateiname;
    } else if (const std::string ordner = ordnervon(dialog.FileName); !ordner.empty()) {
      // "Zeichnung öffnen" starts in the folder the drawing went to, also
      // after the next start
      Letzterzeichnungsordner = ordner;
      Zeichnungsordner = ordner;
    }
  } else {
    // A cancelled save-as leaves the name as it was.
    core::SaveDialog1.FileName = bisher;
    Speichernabgebrochen = 1;
  }
}

void dateianzeigeinstallieren() {
  files::Dateianzeige& a = files::dateianzeige();
  a.status = [](const std::string& text) {
    render::statusanzeige = text;
    core::dienstaufrufen(render::fortschrittgeaendert);
  };
  a.fortschritt = [](bool sichtbar, int32_t prozent) {
    if (core::Steuerelemente* el = core::hauptfensterelemente()) {
      auto& g = (*el)("Fortschrittsanzeige");
      g.Visible = sichtbar;
      g.Position = prozent;
    }
    core::dienstaufrufen(render::fortschrittgeaendert);
  };
  a.objektzahl = [](int32_t eintraege) {
    if (core::Steuerelemente* el = core::hauptfensterelemente()) {
      auto& l = (*el)("Label16");
      l.Visible = eintraege >= 0;
      if (eintraege >= 0)
        l.Caption = std::to_string(eintraege) + (core::Objektetext.empty() ? std::string(" Objekte") : core::Objektetext);
    }
    core::dienstaufrufen(render::fortschrittgeaendert);
  };
  // The window takes no input meanwhile (Dateivorgang): the messages draw
  // the progress, and an Esc reaches the key table the reader asks.
  a.nachrichten = [] {
    if (nachrichtenverarbeiten)
      nachrichtenverarbeiten();
    else
      platform::processMessages();
  };
  a.druckername = [] {
    const auto& d = core::fensterdienste().druckername;
    return d ? d() : std::string();
  };
  a.druckerwaehlen = [](const std::string& name) { druckerwaehlen(name); };
}

void dateibefehleinstallieren() {
  core::Fensterdienste& d = core::fensterdienste();
  d.neuezeichnung = [] { neuezeichnung(); };
  d.dateioeffnen = [](const std::string& datei) { dateioeffnen(datei); };
  d.zeichnungoeffnen = [] { zeichnungoeffnen(); };
  d.Sichern1Click = [] { zeichnungsichern(); };
  d.speichernunterdialog = [] { speichernunterdialog(); };
  files::OpenDAZDialog1().Filter = Oeffnenfilter;
  Dateibefehlsdienste& b = dateibefehlsdienste();
  b.zeichnungladen = [](const std::string& datei) { files::zeichnungladen(datei); };
  b.zeichnungschreiben = [] { return zeichnungschreibenundpruefen(); };
  b.vazladen = [](const std::string& datei) { files::mbaladen(datei); };
  b.fvgimport = [] { import::fvgimport(); };
  b.dvgimport = [] { import::dvgimport(); };
  files::vazleserdienste().zeichnungschliessen = [] { zeichnungschliessen(); };
  files::exportdienste().zeichnungsichern = [] { zeichnungsichern(); };
  files::exportdienste().neuzeichnen = [] {
    if (app::Fenster) app::Fenster->Figurzeichnen();
  };
  files::zwischenablagedienste().zeichnungsichern = [] { zeichnungsichern(); };
}

std::string heute() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &tm);
  return text;
}

}  // namespace kv::app
