#include "commands/import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>

#include "app/befehlsrahmen.h"
#include "app/dateibefehle.h"
#include "app/einstellungen_ordner.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/statuszeile.h"
#include "commands/cadbilddienste.h"
#include "commands/farbenhilfe.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/metafileobjekt.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/strukturpruefung.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswerten.h"
#include "files/oeffnendialog.h"
#include "import/dateikonverter.h"
#include "import/importanpassung.h"
#include "import/importoptionen.h"
#include "platform/system.h"
#include "platform/bilddateien.h"
#include "platform/ereignisse.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "core/sichttransformation.h"

namespace kv::commands {

using namespace kv::global;

Cadbilddienste& cadbilddienste() {
  static Cadbilddienste d;
  return d;
}

namespace {
// The CAD files the import reads: DXF, DWG, plot files and metafiles.
const char* const Cadfilter =
    "CAD-Dateien (*.DXF,*.DWG,*.SVG,*.PLT,*.CGM)|*.DWG;*.DWT;*.DXF;*.SVG;*.SVGZ;*.PLT;*.HGL;*.RTL;*.HG;*.PLO;*.HP;*.HP1;"
    "*.HP2;*.HP3;*.HPG;*.HPP;*.HPGL;*.HPGL2;*.GL;*.GL2;*.PRN;*.SPL;*.PCL;*.CGM";
}  // namespace

namespace {
struct Cadendung {
  const char* ext;
  Cadbildart art;
};
const Cadendung Cadendungen[] = {
    {".dxf", Cadbildart::DXF},  {".dwg", Cadbildart::DWG},    {".svg", Cadbildart::SVG},   {".svgz", Cadbildart::SVG},
    {".cgm", Cadbildart::CGM},  {".plt", Cadbildart::HPGL},   {".hgl", Cadbildart::HPGL},  {".rtl", Cadbildart::HPGL},
    {".hg", Cadbildart::HPGL},  {".plo", Cadbildart::HPGL},   {".hp", Cadbildart::HPGL},   {".hp1", Cadbildart::HPGL},
    {".hp2", Cadbildart::HPGL}, {".hpg", Cadbildart::HPGL},   {".hpgl", Cadbildart::HPGL}, {".hpgl2", Cadbildart::HPGL},
    {".gl2", Cadbildart::HPGL}, {".prn", Cadbildart::HPGL},   {".spl", Cadbildart::HPGL},  {".pcl", Cadbildart::HPGL},
    {".hpp", Cadbildart::HPGL}, {".hp3", Cadbildart::HPGL},   {".gl", Cadbildart::HPGL}};
}  // namespace

bool cadartausendung(const std::string& ext, Cadbildart& art) {
  for (const Cadendung& e : Cadendungen)
    if (ext == e.ext) {
      art = e.art;
      return true;
    }
  return false;
}

std::vector<std::string> cadendungen() {
  std::vector<std::string> liste;
  for (const Cadendung& e : Cadendungen) liste.push_back(e.ext);
  return liste;
}

namespace {
// The 1-based place of the entry named `name` in a dialog's filter list
// ("description|masks|description|masks..."); 1 when there is none.
int32_t filtereintrag(const std::string& filter, const std::string& name) {
  int32_t eintrag = 1;
  size_t anfang = 0;
  while (anfang <= filter.size()) {
    const size_t ende = filter.find('|', anfang);
    if (filter.compare(anfang, ende == std::string::npos ? std::string::npos : ende - anfang, name) == 0)
      return eintrag;
    if (ende == std::string::npos) break;
    const size_t weiter = filter.find('|', ende + 1);
    if (weiter == std::string::npos) break;
    anfang = weiter + 1;
    ++eintrag;
  }
  return 1;
}
}  // namespace

Importdialoge::Importdialoge() {
  OpenDialog3.Title = "Grafik importieren";
  OpenDialog3.Filter =
      "BMP-Dateien (*.bmp)|*.bmp|GIF-Dateien (*.gif)|*.gif|JPEG-Dateien (*.jpg)|*.jpg;*.jpeg|"
      "PCX-Dateien (*.pcx)|*.pcx|PCD-Dateien (*.pcd)|*.pcd|PDF-Dateien (*.pdf)|*.pdf|PNG-Dateien (*.png)|*.png|"
      "PSD-Dateien (*.psd)|*.psd|TIFF-Dateien (*.tif)|*.tif;*.tiff|Metafiles (*.wmf)|*.wmf|"
      "Alle Grafikdateien|*.bmp;*.gif;*.jpg;*.jpeg;*.pcx;*.pcd;*.pdf;*.png;*.psd;*.tif;*.tiff;*.wmf";
  // Every picture shown at first; the dialog keeps the entry chosen last.
  OpenDialog3.FilterIndex = filtereintrag(OpenDialog3.Filter, "Alle Grafikdateien");
  OpenDialog3.Options = platform::ofFileMustExist | platform::ofEnableSizing;
  OpenPictureDialog1.Title = "DXF/DWG importieren";
  OpenPictureDialog1.Filter = Cadfilter;
  OpenPictureDialog1.Options = platform::ofFileMustExist | platform::ofEnableSizing;
  OpenPictureDialog2.Title = "HPGL-Plotdateien importieren";
  OpenPictureDialog2.Filter =
      "Plotdateien|*.plt;*.hgl;*.rtl;*.hg;*.plo;*.hp;*.hp1;*.hp2;*.hpg;*.hpgl;*.hpgl2;*.gl2;*.prn;*.spl;*.pcl;*.hpp;"
      "*.hp3;*.gl";
  OpenPictureDialog2.Options = platform::ofFileMustExist | platform::ofEnableSizing;
  OpenPictureDialog3.Title = "Skalierbare Vektorgrafik importieren";
  OpenPictureDialog3.Filter = "SVG-Dateien|*.svg;*.svgz";
  OpenPictureDialog3.DefaultExt = "svg";
  OpenPictureDialog3.Options = platform::ofFileMustExist | platform::ofEnableSizing;
}

Importdialoge& importdialoge() {
  static Importdialoge d;
  return d;
}

int32_t dpiauspixelprometer(int32_t pixelprometer) {
  if (pixelprometer <= 0) return 0;
  return int32_t(std::nearbyint(pixelprometer / 39.370079));
}

double blattanpassung(double breite, double hoehe, double blattbreite, double blatthoehe) {
  double f = 1;
  if (blattbreite > 0) f = std::max(f, (breite / 3) / blattbreite);
  if (blatthoehe > 0) f = std::max(f, (hoehe / 3) / blatthoehe);
  return f;
}

void bildmasse(int32_t breite, int32_t hoehe, int32_t dpi, double blattbreite, double blatthoehe, double& w,
               double& h) {
  if (dpi > 0) {
    w = double(breite) / dpi * 25.4;
    h = double(hoehe) / dpi * 25.4;
    return;
  }
  const double f = blattanpassung(breite, hoehe, blattbreite, blatthoehe);
  w = breite / 3.0 / f;
  h = hoehe / 3.0 / f;
}

namespace {

app::TFenster* importfenster() { return app::Fenster; }

bool dateiwaehlen(platform::FileDialog& d) { return importdateiwahl ? importdateiwahl(d) : d.Execute(); }

std::string importordner(const std::string& datei) { return std::filesystem::path(datei).parent_path().string(); }

std::string endung(const std::string& datei, bool gross) {
  std::string e = std::filesystem::path(datei).extension().string();
  for (char& c : e) {
    if (gross && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!gross && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return e;
}

// The existing selection is cleared and its frame erased.
void auswahlaufheben() {
  if (Markierungaktiv != 1) return;
  core::markierungaufheben();
  if (importfenster()) importfenster()->rahmenloeschen();
}

// The new entry gets its stamps.
void stempeln(int32_t n) {
  core::setzeerstellstempel(n, core::Undoschritt);
  core::setzesicherungsstempel(n, 0);
}

// The new entry is drawn and becomes the selection under the pointer tool.
// It is drawn here, so no repaint frame is left behind: a later repaint of
// another command draws what that one needs.
void alsauswahl(int32_t n) {
  if (importfenster()) importfenster()->objektzeichnen(n, 0);
  if (importfenster())
    importfenster()->pfeilaktiv();
  else
    Funktionscode = 100;
  core::setzemarkierung(n, 1);
  Markierungaktiv = 1;
  edit::markierungauswerten();
  Auswahlrahmen = app::markierungspixelrahmen();
  if (importfenster()) importfenster()->rahmenzeichnen();
  aktuellesObjekt = n;
}

// Adds the picture as a bitmap entry with the corners in world mm (the store
// takes them in pixels of the current zoom); with a mask when given. The new
// entry's number, 0 when the store took nothing.
int32_t bitmaphinzufuegen(platform::Image bild, const platform::Image* maske, double x0, double y0, double w,
                          double h) {
  const int32_t vorher = core::Objektanzahl;
  const double bx = core::pixellaenge(x0), by = core::pixellaenge(y0);
  core::bitmapanlegen(0, std::move(bild), bx, by, bx + core::pixellaenge(w), by, bx, by + core::pixellaenge(h), 0);
  if (core::Objektanzahl == vorher) return 0;
  const int32_t n = core::Objektanzahl;
  // the given corners themselves, not their pixels multiplied back
  core::setzebitmaplage(n, x0, y0, x0 + w, y0, x0, y0 + h);
  stempeln(n);
  if (maske) core::setzebitmapmaske(n, maske);
  return n;
}

int32_t metafilehinzufuegen(platform::Metafile mf, double w, double h) {
  const int32_t vorher = core::Objektanzahl;
  const double bx = core::pixellaenge(Blattx), by = core::pixellaenge(Blatty);
  core::metafileanlegen(0, std::move(mf), bx, by, bx + core::pixellaenge(w), by, bx, by + core::pixellaenge(h));
  if (core::Objektanzahl == vorher) return 0;
  core::setzemetafilelage(core::Objektanzahl, Blattx, Blatty, Blattx + w, Blatty, Blattx, Blatty + h);
  stempeln(core::Objektanzahl);
  return core::Objektanzahl;
}

// Funktionscode 100, the busy flag and (once switched on) the hourglass for a
// command's lifetime; all given back on every way out.
class Importrahmen {
 public:
  Importrahmen() : code_(Funktionscode) {
    Funktionscode = 100;
    Fuellungschalter = 0;
    Beschaeftigt = 1;
  }
  ~Importrahmen() {
    Funktionscode = code_;
    if (sanduhr_) app::wartecursor(0);
    Beschaeftigt = 0;
  }
  void sanduhr() {
    app::wartecursor(1);
    sanduhr_ = true;
  }
  Importrahmen(const Importrahmen&) = delete;
  Importrahmen& operator=(const Importrahmen&) = delete;

 private:
  uint16_t code_;
  bool sanduhr_ = false;
};

// A picture read for the import.
struct Importbild {
  platform::Bilddatei datei;
  bool mitmaske = false;  // PNG: the alpha channel becomes the mask
};

void importmeldung(const std::string& text) {
  platform::messageBox(text, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

}  // namespace

bool grafikdateiimportieren(const std::string& datei) {
  const std::string ext = endung(datei, true);
  if (ext == ".SVG") return false;  // SVG files come in through "SVG..."
  if (ext == ".WMF") {
    platform::Metafile mf;
    std::string fehler;
    if (!mf.loadFromFile(datei, &fehler)) {
      importmeldung(fehler.empty() ? platform::Bildbeschaedigt : fehler);
      return false;
    }
    core::undoschrittanlegen();
    const int32_t n = metafilehinzufuegen(mf, mf.mmWidth() / 100.0, mf.mmHeight() / 100.0);
    if (n == 0) return false;
    alsauswahl(n);
    return true;
  }
  Importbild b;
  if (ext == ".PDF") {
    if (!cadbilddienste().pdfseite) {
      importmeldung(Pdfimportfehlt);
      return false;
    }
    Pdfimportdatei = datei;
    if (!cadbilddienste().pdfseite(datei, b.datei.bild) || b.datei.bild.empty()) return false;
  } else {
    const platform::Bildart art = platform::bildartausname(datei);
    if (art == platform::Bildart::unbekannt) return false;
    std::string fehler;
    if (!platform::bilddateilesen(datei, b.datei, fehler)) {
      importmeldung(fehler);
      return false;
    }
    b.mitmaske = art == platform::Bildart::PNG;
  }
  const int32_t dpi = dpiauspixelprometer(b.datei.pixelprometer);
  core::undoschrittanlegen();
  double w = 0, h = 0;
  bildmasse(b.datei.bild.width(), b.datei.bild.height(), dpi, Blattbreite, Blatthoehe, w, h);
  platform::Image maske;
  if (b.mitmaske) maske = platform::maskenbild(b.datei);
  const int32_t n = bitmaphinzufuegen(std::move(b.datei.bild), b.mitmaske ? &maske : nullptr, Blattx, Blatty, w, h);
  if (n == 0) return false;
  alsauswahl(n);
  return true;
}

void Bitmap2Click() {
  if (app::kontexthilfe(10106)) return;
  Importrahmen rahmen;
  platform::OpenDialog& d = importdialoge().OpenDialog3;
  d.FileName.clear();  // no name of a picture that may be gone since
  d.InitialDir = Bildverzeichnis;
  if (!dateiwaehlen(d)) return;
  rahmen.sanduhr();
  const std::string datei = d.FileName;
  Bildverzeichnis = importordner(datei);
  auswahlaufheben();
  try {
    grafikdateiimportieren(datei);
  } catch (...) {
    // a reader's failure adds nothing
  }
}

void Grafikimportieren1Click() { Bitmap2Click(); }

void makrobitmap(const std::string& datei, double x, double y, double breite, double hoehe) {
  if (app::kontexthilfe(10106)) return;
  Importrahmen rahmen;
  if (datei.empty()) return;
  rahmen.sanduhr();
  auswahlaufheben();
  const platform::Bildart art = platform::bildartausname(datei);
  if (art != platform::Bildart::JPEG && art != platform::Bildart::PNG && art != platform::Bildart::GIF &&
      art != platform::Bildart::BMP)
    return;
  try {
    platform::Bilddatei b;
    std::string fehler;
    if (!platform::bilddateilesen(datei, b, fehler)) return;
    core::undoschrittanlegen();
    platform::Image maske;
    if (art == platform::Bildart::PNG) maske = platform::maskenbild(b);
    const int32_t n = bitmaphinzufuegen(std::move(b.bild), art == platform::Bildart::PNG ? &maske : nullptr, x, y,
                                        breite, hoehe);
    if (n != 0 && importfenster()) importfenster()->objektzeichnen(n, 0);
  } catch (...) {
    // macro pictures fail silently
  }
}

namespace {

enum class Cadbefehl { dxfdwg, hpgl, svg };


// Loads the drawing, draws it into a metafile with 800000 units along its
// longer side and adds that at the sheet's corner, shrunk to fit the sheet.
void cadbildeinfuegen(Cadbildart art, const std::string& datei, bool pausen) {
  Cadbilddienste& dienste = cadbilddienste();
  if (!dienste.laden) {
    app::wartecursor(0);
    importmeldung(Cadformatfehlt);
    return;
  }
  // An Esc pressed before does not stop the drawing.
  platform::asyncKeyState(platform::vk::ESCAPE);
  struct Fortschrittweg {
    ~Fortschrittweg() {
      app::statusfeld(5).clear();
      app::statuszeileaktualisieren();
    }
  } fortschrittweg;
  try {
    if (pausen) app::pause(1);
    std::unique_ptr<Cadbild> bild = dienste.laden(art, datei);
    if (pausen) app::pause(2);
    if (bild && !cadbildplatzieren(*bild)) {
      app::wartecursor(0);
      importmeldung(bild->abgebrochen() ? std::string(Cadbildabgebrochen)
                    : bild->zugross()   ? std::string(Cadbildzugross)
                                        : "Die Datei \"" + std::filesystem::path(datei).filename().string() +
                                              "\" kann nicht als Bild eingefügt werden.");
    }
  } catch (const std::bad_alloc&) {
    // A drawing that cannot be read adds nothing, and the user is told why.
    app::wartecursor(0);
    importmeldung("Die Datei \"" + std::filesystem::path(datei).filename().string() +
                  "\" kann nicht als Bild eingefügt werden: der Arbeitsspeicher reicht für sie nicht aus.");
  } catch (...) {
    app::wartecursor(0);
    importmeldung("Die Datei \"" + std::filesystem::path(datei).filename().string() +
                  "\" kann nicht als Bild eingefügt werden, sie ist beschädigt.");
  }
}

void cadalsbild(Cadbefehl befehl) {
  Importdialoge& dialoge = importdialoge();
  std::string datei;
  Cadbildart art = Cadbildart::DXF;
  if (befehl == Cadbefehl::dxfdwg) {
    platform::OpenDialog& d = dialoge.OpenPictureDialog1;
    d.FileName.clear();
    const std::string titel = d.Title;
    d.Title = "DXF/DWG als Bild importieren";
    const bool gewaehlt = dateiwaehlen(d);
    d.Title = titel;
    if (!gewaehlt) return;
    datei = d.FileName;
    if (!cadartausendung(endung(datei, false), art)) return;
    if (art == Cadbildart::DWG && cadbilddienste().dwgversionpruefen && !cadbilddienste().dwgversionpruefen(datei))
      return;
  } else {
    platform::OpenDialog& d = befehl == Cadbefehl::hpgl ? dialoge.OpenPictureDialog2 : dialoge.OpenPictureDialog3;
    art = befehl == Cadbefehl::hpgl ? Cadbildart::HPGL : Cadbildart::SVG;
    // The dialog starts in the folder last used for pictures, proposing no
    // name: the file of the last import may be gone with its folder.
    d.FileName.clear();
    d.InitialDir = Bildverzeichnis;
    if (!dateiwaehlen(d)) return;
    datei = d.FileName;
    Bildverzeichnis = importordner(datei);
    Beschaeftigt = 1;
  }
  app::wartecursor(1);
  auswahlaufheben();
  cadbildeinfuegen(art, datei, befehl == Cadbefehl::dxfdwg);
  app::wartecursor(0);
  Beschaeftigt = 0;
}

}  // namespace

// The metafile has 800000 units along the drawing's longer side.
bool cadbildplatzieren(Cadbild& bild) {
  const double bw = bild.Width(), bh = bild.Height();
  if (!(bw > 0) || !(bh > 0) || !std::isfinite(bw) || !std::isfinite(bh)) return false;
  constexpr double laengs = 800000;
  const double mw = bw >= bh ? laengs : bw * laengs / bh;
  const double mh = bw >= bh ? bh * laengs / bw : laengs;
  platform::Metafile mf;
  if (!bild.alsmetafile(int32_t(std::lround(std::max(mw, 1.0))), int32_t(std::lround(std::max(mh, 1.0))), mf) ||
      mf.empty())
    return false;
  const double f = blattanpassung(mf.width(), mf.height(), Blattbreite, Blatthoehe);
  core::undoschrittanlegen();
  const int32_t n = metafilehinzufuegen(mf, mf.mmWidth() / 100.0 / f, mf.mmHeight() / 100.0 / f);
  if (n != 0) alsauswahl(n);
  return n != 0;
}

void DXFDWGalsBild1Click() {
  if (app::kontexthilfe(10124)) return;
  cadalsbild(Cadbefehl::dxfdwg);
}

void HPGLPlotdatei1Click() {
  if (app::kontexthilfe(10121)) return;
  cadalsbild(Cadbefehl::hpgl);
}

void SVG1Click() {
  if (app::kontexthilfe(10122)) return;
  cadalsbild(Cadbefehl::svg);
}

// ---- drawings and CAD files converted into drawing objects ----

namespace {

const char* const Zeichnungimportfilter = "Zeichnungen (*.KXZ)|*.KXZ";
const char* const Zeichnungoeffnenfilter =
    "Zeichnungen (*.KXZ)|*.KXZ|FVG-Dateien (*.FVG)|*.FVG|ZOR-Dateien (*.ZOR)|*.ZOR|Backup-Dateien (*.BAK)|*.BAK|"
    "Alle geeigneten Dateien|*.kxz;*.zor;*.fvg;*.bak";

void blattanzeige() {
  element("Edit2").Text = std::to_string(aktuellesBlatt);
  element("Label74").Caption = "/ " + std::to_string(Blattanzahl);
  element("Blattpanel").Visible = Blattanzahl >= 2;
}

void ebenenlistenfuellen() {
  if (!importfenster()) return;
  importfenster()->ebenenlistefuellen();
  importfenster()->unterebenenlistefuellen();
}

}  // namespace

void KartevoZeichnungen1Click() {
  if (app::kontexthilfe(10123)) return;
  if (Dateizugriff == 1) return;
  Importmodus = 1;
  if (importfenster()) importfenster()->toolboxcursor();
  files::TOpenDAZDialog& dialog = files::OpenDAZDialog1();
  dialog.Title = "Zeichnung importieren";
  dialog.Filter = Zeichnungimportfilter;
  dialog.InitialDir = !Letzterzeichnungsordner.empty() ? Letzterzeichnungsordner : Zeichnungsordner;
  Markierungaktiv = 0;
  Einzelobjektaktiv = 0;
  // Whatever happens, the dialog and the switches are given back; a drawing
  // was changed unless the dialog was cancelled (a read that failed part way
  // may have added something).
  struct Ende {
    files::TOpenDAZDialog& dialog;
    bool abgebrochen = false;
    ~Ende() {
      dialog.Filter = Zeichnungoeffnenfilter;
      dialog.Title = "Öffnen";
      Importmodus = 0;
      core::dienstaufrufen(core::fensterdienste().fixstatus);
      if (!abgebrochen) Geaendert = 1;
      blattanzeige();
    }
  } ende{dialog};
  try {
    ende.abgebrochen = !app::zeichnungoeffnen();
    core::datenstrukturpruefen();
    Strukturpruefzeit = int32_t(platform::tickCount());
  } catch (...) {
    // the reader has told the user
  }
  if (importfenster()) importfenster()->pfeilaktiv();
}

void cadimportieren(const std::string& datei) {
  // The driver opens the import's undo step, which after an undo removes the
  // undone entries: the count before follows them out.
  int32_t vorher = core::Objektanzahl;
  Konvertermodus = 0;
  import::Importergebnis ergebnis;
  try {
    const core::Anzahlfolge folge{&vorher};
    ergebnis = cadimporttreiber ? cadimporttreiber(datei) : import::DWG2007Importdialog().importieren(datei);
  } catch (...) {
    // the driver's failures are swallowed (it has told the user about a file
    // it could not read or a format without a reader): what it converted stays
    ergebnis.Status = import::Importstatus::nichtlesbar;
  }
  Beschaeftigt = 0;
  Zeichnensperre = 0;
  // A failed import created no layer: the active one stays.
  if (Importplanteil >= 1 && !Planteilname[Importplanteil].empty() &&
      (ergebnis.Status == import::Importstatus::importiert || core::Objektanzahl != vorher))
    aktuellesPlanteil = Importplanteil;
  if (core::Objektanzahl != vorher && import::importmarkieren(vorher)) {
    Importfaktor = 1;
    if (import::importformatzeigen) import::importformatzeigen();
    import::importeinpassen();
  }
  if (importfenster()) importfenster()->Vollbild();
}

void DXFDWG1Click() {
  if (app::kontexthilfe(10107)) return;
  if (Dateizugriff == 1) return;
  platform::OpenDialog& d = importdialoge().OpenPictureDialog1;
  d.Title = "DXF/DWG importieren";
  d.Filter = Cadfilter;
  if (dateiwaehlen(d)) {
    const std::string datei = d.FileName;
    import::DWG2007Importdialog().checkdwgversion(datei);
    if (Importabbruch == 1) return;
    Beschaeftigt = 1;
    app::wartecursor(1);
    cadimportieren(datei);
    app::wartecursor(0);
  }
  ebenenlistenfuellen();
  Beschaeftigt = 0;
}

void DXF3Click() { DXFDWG1Click(); }

void Zeichnungenkonvertieren1Click() {
  if (app::kontexthilfe(10128)) return;
  // the batch converter's window as the import forms install it, unless a
  // caller put in its own
  const std::function<void()>& zeigen = dateikonverterzeigen ? dateikonverterzeigen : import::dateikonverterformzeigen;
  if (!zeigen) {
    importmeldung(Dateikonverterfehlt);
    return;
  }
  zeigen();
}

void DXFDWGImport1Click() {
  if (import::dxfoptionenzeigen) import::dxfoptionenzeigen();
}

}  // namespace kv::commands
