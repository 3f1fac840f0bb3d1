/*
 * Exports the current drawing as DXF, WMF, VAZ or KXZ. The menu commands at the end go through
 * exportbefehl, which presets the shared save dialog and the scope flags and then runs
 * zeichnungexportieren. That function asks for the target, settles name and extension, and
 * branches on the extension. DXF takes three steps in fixed order: a temporary VAZ file, the
 * transfer file naming the target, then the converter. WMF is recorded and written here, while VAZ
 * and KXZ go to replaceable services. Global flags and SaveDialog1.FileName carry the state
 * between these steps, so guard objects reset them on each way out.
 */
#include "files/export.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/dienste.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "files/vazschreiber.h"
#include "platform/codepage.h"
#include "platform/fehlendedienste.h"
#include "platform/messagebox.h"
#include "platform/metafilecanvas.h"
#include "platform/prozess.h"
#include "platform/sicherdatei.h"
#include "render/renderer.h"
#include "render/renderer_dienste.h"

namespace kv::files {

namespace {

constexpr uint32_t MM_ISOTROPIC = 7;

std::string exportgross(std::string s) {
  // The cast matters for names with umlauts: toupper is undefined for negative values other than
  // EOF, and char may be signed.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The extension of the file part with its dot; empty when none.
std::string endungvon(const std::string& name) {
  const size_t schraegstrich = name.find_last_of("/\\");
  const size_t punkt = name.rfind('.');
  // A dot in a folder name does not count: "a.b/haus" has its last dot before the last slash and
  // gives an empty extension.
  if (punkt == std::string::npos || (schraegstrich != std::string::npos && punkt < schraegstrich)) return {};
  return name.substr(punkt);
}

void wartecursor(uint8_t an) { core::dienstaufrufen(core::wartecursor, an); }

void statuszeigen(const std::string& text) {
  // An installed status service takes the text; otherwise it goes into the renderer's status
  // string and the progress callback announces the change.
  auto& d = exportdienste();
  if (d.statustext) {
    d.statustext(text);
    return;
  }
  render::statusanzeige = text;
  core::dienstaufrufen(render::fortschrittgeaendert);
}

// The transfer file of the converter: the target and the flag "0", each
// line ended by CR LF, through the safe writer. False with the German
// message in `fehler`: the converter would read another export's target.
bool transferdateischreiben(const std::string& ziel, std::string& fehler) {
  // The name is UTF-8 inside the program and is converted to the Windows code page here;
  // zeichnungexportieren has already turned away names that do not fit.
  return platform::dateisicherschreiben(global::Programmpfad + "dxftransfer.dat",
                                        platform::fromUtf8(ziel) + "\r\n" + "0" + "\r\n", &fehler);
}

// The VAZ writer; a file it could not write is reported here (and the
// converter is not started for it).
bool vazschreiben(Exportdienste& dienste) {
  try {
    core::dienstaufrufen(dienste.vazschreiben);
    return true;
  } catch (const std::exception& e) {
    // The wait cursor goes off before the message box opens, and callers rely on that: they return
    // on false without resetting it themselves.
    wartecursor(0);
    const std::string text = e.what();
    platform::messageBox(text.empty() ? "Die Datei " + core::SaveDialog1.FileName + " konnte nicht geschrieben werden."
                                      : text,
                         platform::MsgIcon::Warning, platform::MsgButtons::OK);
    return false;
  }
}

// Flags and the current name given back however the export ends.
struct Exportsicherung {
  // The name is captured at construction, so the guard must exist before the export redirects
  // SaveDialog1. The wait cursor is not covered; an early return added after it is switched on has
  // to switch it off.
  std::string name = core::SaveDialog1.FileName;
  ~Exportsicherung() {
    global::DWGexportaktiv = 0;
    global::Metafileausgabe = 0;
    global::Beschaeftigt = 0;
    core::SaveDialog1.FileName = name;
  }
};

}  // namespace

platform::SaveDialog& SaveDialog4() {
  // One dialog instance serves every export command, so file name and filter index carry over from
  // one call to the next.
  static platform::SaveDialog dialog = [] {
    platform::SaveDialog d;
    d.Title = "Zeichnung exportieren";
    // The order of the filters is a contract: 1 DXF, 2 WMF, 3 VAZ, 4 KXZ. The table in exportname
    // and the numbers passed to exportbefehl depend on it.
    d.Filter =
        "Autocad (*.DXF)|*.DXF|Windows-Metafile (*.WMF)|*.WMF|VAZ-Dateien (*.vaz)|*.VAZ|Zeichnung (*.kxz)|*.KXZ";
    return d;
  }();
  return dialog;
}

Exportdienste& exportdienste() {
  static Exportdienste dienste = [] {
    Exportdienste d;
    // The VAZ writer is preset on first use; since a reference is returned, other code can replace
    // it or fill in the remaining services.
    d.vazschreiben = [] { mbaspeichern(); };
    return d;
  }();
  return dienste;
}

std::string exportname(const std::string& gewaehlt, int32_t filterindex, bool systemexport, std::string& endung) {
  std::string name = gewaehlt;
  if (systemexport) {
    const std::string e = endungvon(name);
    // The comparison is case-sensitive, so "haus.KXZ" is rewritten to "haus.kxz" as well; a name
    // without extension just gains one.
    if (e != ".kxz") name = name.substr(0, name.size() - e.size()) + ".kxz";
  }
  endung = exportgross(endungvon(name));
  // For other extensions the chosen filter decides: "plan.v2" with filter 2 becomes "plan.WMF",
  // and "plan.vaz" stays a VAZ file only under filter 3. An index outside 1 to 4 counts as DXF.
  if (endung != ".DXF" && endung != ".WMF" && endung != ".KXZ") {
    name.erase(name.size() - endung.size());
    static const char* const kFilterendung[5] = {".DXF", ".DXF", ".WMF", ".VAZ", ".KXZ"};
    endung = kFilterendung[filterindex >= 1 && filterindex <= 4 ? filterindex : 1];
    name += endung;
  }
  return name;
}

Metafileabbildung metafileabbildung(double breite, double hoehe) {
  Metafileabbildung a;
  // The longer side gets 32000 logical units and the other follows in proportion. A 420 x 297
  // sheet gives s = 0.013125, W = 32000, H = 22629, a viewport of 1176 x 832 and a frame of 42000
  // x 29700.
  a.s = std::max(breite / 32000.0, hoehe / 32000.0);
  // A sheet of size zero would otherwise lead to a division by zero below.
  if (!(a.s > 0)) a.s = 1.0 / 32000.0;
  a.W = int32_t(std::lround(breite / a.s));
  a.H = int32_t(std::lround(hoehe / a.s));
  a.vpx = int32_t(std::lround(breite * 2.8));
  a.vpy = int32_t(std::lround(hoehe * 2.8));
  a.rahmenx = int32_t(std::lround(breite * 100));
  a.rahmeny = int32_t(std::lround(hoehe * 100));
  return a;
}

platform::Metafile metafilezeichnen(const Metafileabbildung& a, int32_t ursprungx, int32_t ursprungy) {
  platform::Metafile aufnahme;
  {
    // The canvas lives in its own block so that the recording is finished and the canvas gone
    // before the records are read.
    platform::MetafileCanvas leinwand(aufnahme, a.W, a.H);
    render::objektbereichzeichnen(leinwand, 0, core::Objektanzahl, ursprungx, ursprungy, a.W, a.H, 0, 0, a.W, a.H,
                                  a.s, global::Massstab);
    leinwand.finish();
  }
  // The recording in logical units, behind the mapping that shows it at its
  // physical size.
  platform::EmfWriter w;
  auto zwei = [&](uint32_t typ, int32_t x, int32_t y) {
    w.begin(typ);
    w.i32(x);
    w.i32(y);
    w.end();
  };
  w.begin(platform::emr::SETMAPMODE);
  w.u32(MM_ISOTROPIC);
  w.end();
  zwei(platform::emr::SETWINDOWORGEX, 0, 0);
  // In isotropic mode the window extent has to be set before the viewport extent, because the
  // viewport is adjusted to the window's proportions.
  zwei(platform::emr::SETWINDOWEXTEX, a.W, a.H);
  zwei(platform::emr::SETVIEWPORTORGEX, 0, 0);
  zwei(platform::emr::SETVIEWPORTEXTEX, a.vpx, a.vpy);
  for (const platform::MetafileRecord& r : aufnahme.records()) {
    // The new writer produces its own header and end record; copying the recorded ones would put
    // them in the middle of the file.
    if (r.type == platform::emr::HEADER || r.type == platform::emr::EOF_) continue;
    w.begin(r.type);
    // The first 8 bytes of an EMF record are its type and size, which begin and end supply anew.
    w.raw(r.data + 8, r.size - 8);
    w.end();
  }
  // The copied records keep their object handle numbers, so the writer must reserve them. The
  // header's count includes the reserved index 0, hence minus one.
  if (aufnahme.header().handles > 1) w.useHandles(aufnahme.header().handles - 1u);
  // Bounds are inclusive, so a viewport 1176 wide ends at 1175; the lower limit of 0 covers an
  // empty sheet.
  w.addBounds(platform::Rect{0, 0, std::max(a.vpx - 1, 0), std::max(a.vpy - 1, 0)});
  return w.finish(platform::Rect{0, 0, a.rahmenx, a.rahmeny});
}

bool blattmetafileschreiben(const std::string& datei) {
  global::Metafileausgabe = 1;
  platform::Metafile m;
  try {
    m = metafilezeichnen(metafileabbildung(global::Blattbreite, global::Blatthoehe), global::Blattx, global::Blatty);
  } catch (...) {
    // The flag applies to drawing alone and must not stay set when the renderer throws.
    global::Metafileausgabe = 0;
    throw;
  }
  global::Metafileausgabe = 0;
  std::string fehler;
  if (m.saveToFile(datei, &fehler)) return true;
  platform::messageBox(fehler.empty() ? "Die Datei " + datei + " konnte nicht geschrieben werden." : fehler,
                       platform::MsgIcon::Warning, platform::MsgButtons::OK);
  return false;
}

void dxfkonverterstarten(const std::string& /*vazdatei*/, const std::string& ziel) {
  const std::string parameter = ziel + "0";
  try {
    platform::Converter& konverter = platform::dxfConverter();
    // The platform's converter has priority, then export.exe in the program folder. If neither is
    // found, start is still called for its message.
    if (!konverter.available()) {
      // The converter of the program folder, when one lies there.
      const std::string programm = global::Programmpfad + "export.exe";
      std::error_code fehler;
      if (std::filesystem::is_regular_file(programm, fehler) && !platform::findProgram(programm).empty()) {
        platform::startProgram(programm, {parameter});
        return;
      }
    }
    // Without a converter the platform says so in German.
    konverter.start({parameter});
  } catch (...) {
    platform::messageBox("DXF-Export-Error ", platform::MsgIcon::Warning, platform::MsgButtons::OK);
  }
}

void zeichnungexportieren() {
  Exportsicherung sicherung;
  auto& d = SaveDialog4();
  auto& dienste = exportdienste();
  // Offers the previous name without its extension: "haus.DXF" becomes "haus". Names of four
  // characters or fewer give an empty proposal.
  d.FileName = d.FileName.size() > 4 ? d.FileName.substr(0, d.FileName.size() - 4) : std::string();
  global::Beschaeftigt = 1;
  d.Options = platform::ofOverwritePrompt | platform::ofHideReadOnly | platform::ofEnableSizing;
  if (!d.Execute()) return;

  std::string endung;
  const std::string name = exportname(d.FileName, d.FilterIndex, global::Systemexportaktiv != 0, endung);
  // The converter learns the target from its transfer file, which holds the
  // Windows code page; a name outside it would reach the converter as another
  // name, so the export stops before anything is written.
  if (endung == ".DXF" && !platform::fitsCodePage(name)) {
    platform::messageBox("Der Dateiname " + name +
                             " enthält Zeichen, die der DXF-Konverter nicht verarbeiten kann. Bitte wählen Sie einen "
                             "Namen und Ordner ohne diese Zeichen.",
                         platform::MsgIcon::Warning, platform::MsgButtons::OK);
    return;
  }
  global::Beschaeftigt = 1;
  wartecursor(1);
  d.FileName = name;
  core::SaveDialog1.FileName = name;
  if (endung == ".DXF") {
    global::DWGexportaktiv = 1;
    const std::string vaz = global::Programmpfad + "TMPDXF00.VAZ";
    // The VAZ writer is called without a path, so the temporary file is passed through
    // SaveDialog1.FileName, which the error message in vazschreiben also names.
    core::SaveDialog1.FileName = vaz;
    if (!vazschreiben(dienste)) return;
    wartecursor(1);
    statuszeigen(core::Konvertertext.empty() ? "Konverter aktiv, bitte warten." : core::Konvertertext);
    std::string fehler;
    // The transfer file must be complete before the converter starts, as the converter reads its
    // target there.
    if (!transferdateischreiben(name, fehler)) {
      statuszeigen("");
      wartecursor(0);
      global::DWGexportaktiv = 0;
      platform::messageBox(fehler, platform::MsgIcon::Warning, platform::MsgButtons::OK);
      return;
    }
    dxfkonverterstarten(vaz, name);
    statuszeigen("");
    core::SaveDialog1.FileName = name;
    global::DWGexportaktiv = 0;
  } else if (endung == ".KXZ") {
    core::dienstaufrufen(dienste.zeichnungsichern);
  } else if (endung == ".WMF") {
    blattmetafileschreiben(name);
  } else if (endung == ".VAZ") {
    // The VAZ choice writes the drawing as the converters' VAZ file.
    global::DWGexportaktiv = 1;
    vazschreiben(dienste);
    global::DWGexportaktiv = 0;
  }
  global::Beschaeftigt = 0;
  wartecursor(0);
}

namespace {

// One export command: title, filter and a scope flag set around the export.
void exportbefehl(const char* titel, int32_t filter, uint8_t* flag, uint8_t* flag2 = nullptr) {
  auto& d = SaveDialog4();
  const std::string vorher = d.Title;
  // Puts the title back and clears the flags even if the export throws. The flags are set to 0,
  // not to their earlier value.
  struct Zurueck {
    platform::SaveDialog& d;
    std::string titel;
    uint8_t *a, *b;
    ~Zurueck() {
      d.Title = titel;
      if (a) *a = 0;
      if (b) *b = 0;
    }
  } zurueck{d, vorher, flag, flag2};
  if (titel) d.Title = titel;
  d.FilterIndex = filter;
  if (flag) *flag = 1;
  if (flag2) *flag2 = 1;
  zeichnungexportieren();
  // Runs after a cancelled dialog too, since zeichnungexportieren then returns normally.
  core::dienstaufrufen(exportdienste().neuzeichnen);
}

}  // namespace

void DXF2Click() { exportbefehl(nullptr, 1, nullptr); }
void WMF3Click() { exportbefehl(nullptr, 2, nullptr); }
void AktuellenPlanteilspeichern1Click() { exportbefehl("Aktuelle Ebene exportieren", 1, &global::Nurplanteil); }
void AktuelleFoliespeichern1Click() { exportbefehl("Aktuelle Unterebene exportieren", 1, &global::Nurfolie); }
void systemexportieren(const std::string& titel) {
  // Systemexportaktiv makes exportname force ".kxz", whatever filter or extension the user picks.
  exportbefehl(titel.c_str(), 4, &global::Systemexportaktiv, &global::Nurplanteil);
}

}  // namespace kv::files
